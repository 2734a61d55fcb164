#include "torsion/records.h"

namespace talvor {

Koor KOOR;
Tost TOST;
Teil TEIL;
Rawe RAWE;
Matr MATR;
Koto KOTO;
Towe TOWE;

}  // namespace talvor
