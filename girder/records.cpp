#include "girder/records.h"

namespace talvor {

Bieg BIEG;
Hil2 HIL2;

void reset_girder_records() {
    BIEG = Bieg{};
    HIL2 = Hil2{};
}

}  // namespace talvor
