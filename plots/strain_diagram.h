// The neutral axis, the strain diagram and the moment vector of the ultimate-limit-state picture.
#pragma once

#include "plots/section_picture.h"

namespace talvor {

// Adds the neutral axis, the strain diagram (when NDHN >= 0 and a compression body is drawn, ND not 0)
// and the moment vector to the section picture P as further series, from the failure state of the
// section equilibrium; sets NDHN to 1 when the diagram is drawn and may set ALDI ALF_PL to 0.
//   P    in/out  the picture state after the outline, bar, tendon and fibre series
//   S    in      the point sets of the picture
//   ND   in      corners of the compression body in S.XBM, S.YBM
// Never aborts. The construction comes with the ultimate-limit-state picture; until then this step adds
// no series.
void neutral_axis_and_strains(SectionPicture& P, const SectionSets& S, int ND);

}  // namespace talvor
