// Plot-area layout of the results frame.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Fits the plot area to a section outline (midspan corners XB, YB; DIMS.NB of them) before a section
// picture: child size, graph size of the section picture and the irregular-outline flag in QWPLOT. For a
// narrow frame and a squat section of irregular outline it sets the frame back to its first geometry.
// DELH is a height offset added to the section height (0 for the input picture).
void WINMDI(Vec<const float> XB, Vec<const float> YB, float DELH);

}  // namespace talvor
