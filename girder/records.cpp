/*
 * Defines the five girder records and resets each to its default-constructed start values.
 */
#include "girder/records.h"

namespace talvor {

Bieg BIEG;
Parkof PARKOF;
Hil1 HIL1;
Hil2 HIL2;
Hil0 HIL0;

void reset_girder_records() {
    BIEG = Bieg{};
    PARKOF = Parkof{};
    HIL1 = Hil1{};
    HIL2 = Hil2{};
    HIL0 = Hil0{};
}

}  // namespace talvor
