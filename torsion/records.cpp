#include "torsion/records.h"

namespace talvor {

Koor KOOR;
Tost TOST;
Teil TEIL;
Rawe RAWE;
Matr MATR;
Koto KOTO;
Towe TOWE;

void reset_torsion_records() {
    KOOR = Koor{};
    TOST = Tost{};
    TEIL = Teil{};
    RAWE = Rawe{};
    // The influence matrix is cleared in place: a fresh copy would be a large temporary.
    MATR.A.fill(0.0f);
    MATR.KONTR.fill(0);
    MATR.DIAG.fill(0.0f);
    KOTO = Koto{};
    TOWE = Towe{};
}

}  // namespace talvor
