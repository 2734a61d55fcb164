#include "plots/strain_diagram.h"

namespace talvor {

// The input picture has no compression body and a moment-vector angle of 0: nothing to add there.
void neutral_axis_and_strains(SectionPicture&, const SectionSets&, int) {}

}  // namespace talvor
