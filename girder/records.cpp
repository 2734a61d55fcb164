#include "girder/records.h"

namespace talvor {

Bieg BIEG;
Hil2 HIL2;

}  // namespace talvor
