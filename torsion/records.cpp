#include "torsion/records.h"

namespace talvor {

Koto KOTO;

}  // namespace talvor
