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

}  // namespace talvor
