#include "section/records.h"

namespace talvor {

Last LAST;
Verf VERF;
Brch BRCH;
Gren GREN;
Idex IDEX;
Aldi ALDI;

}  // namespace talvor
