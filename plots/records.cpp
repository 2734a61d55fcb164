#include "plots/records.h"

namespace talvor {

Qwplot QWPLOT;

}  // namespace talvor
