#include "section/records.h"

namespace talvor {

Last LAST;
Aldi ALDI;

}  // namespace talvor
