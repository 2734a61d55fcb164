#include "girder/records.h"

namespace talvor {

Bieg BIEG;

}  // namespace talvor
