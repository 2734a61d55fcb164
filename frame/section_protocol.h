// Input protocol of the section: counts of corners, bars and tendons, the girder shape and the corner
// coordinates of the outline(s) as the data file gave them.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Writes the protocol on a page of its own to the result unit and counts its NB + 16 lines in KSU. Counts
// NB, NF, NV from DIMS.
//   NH         in        0: constant height, one outline (XB, YB); otherwise a duo-pitch girder, the
//                        girder-end outline beside the midspan outline
//   XB, YB     in  (NB)  midspan outline [m]
//   XBA, YBA   in  (NB)  girder-end outline [m]
// No abort.
void BQAUSG(int NH, Vec<const float> XB, Vec<const float> YB, Vec<const float> XBA, Vec<const float> YBA);

}  // namespace talvor
