/*
 * Defines the one global instance of each material record, and a reset that replaces all ten with
 * default-constructed records.
 */
#include "materials/records.h"

namespace talvor {

Werk WERK;
Dehn DEHN;
Sobe SOBE;
Bekl BEKL;
Beko BEKO;
Sich SICH;
Krza KRZA;
Fasr FASR;
Uhfb UHFB;
Tbew TBEW;

void reset_materials_records() {
    WERK = Werk{};
    DEHN = Dehn{};
    SOBE = Sobe{};
    BEKL = Bekl{};
    BEKO = Beko{};
    SICH = Sich{};
    KRZA = Krza{};
    FASR = Fasr{};
    UHFB = Uhfb{};
    TBEW = Tbew{};
}

}  // namespace talvor
