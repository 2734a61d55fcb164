#include "torsion/records.h"

namespace talvor {

Koto KOTO;

void reset_torsion_records() {
    KOTO = Koto{};
}

}  // namespace talvor
