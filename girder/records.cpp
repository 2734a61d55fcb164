#include "girder/records.h"

namespace talvor {

Bieg BIEG;

void reset_girder_records() {
    BIEG = Bieg{};
}

}  // namespace talvor
