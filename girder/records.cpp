#include "girder/records.h"

namespace talvor {

Bieg BIEG;
Parkof PARKOF;
Hil1 HIL1;

}  // namespace talvor
