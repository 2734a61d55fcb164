// Reinforcing bars of the data file: positions and diameters of the non-prestressed bars in the girder's
// sections, their areas, and the bar table of the report.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Reads the bar lists of the NF bars and writes the bar table. NH is the girder shape switch: 0 one
// section; 1 start/end and midspan; above 1 start, midspan and end; below 0 start and end.
// Fills XF, YF (second or only section), XFA, YFA (start section), DE [mm] and FE [m^2]; XFE, YFE (end
// section) only for NH >= 1. On a faulty or missing line the message and the line go to the control
// window, KRW is negated and nothing is reported.
void BEWSLF(int NF, int NH, Vec<float> XF, Vec<float> YF, Vec<float> FE, Vec<float> DE, Vec<float> XFA,
            Vec<float> YFA, Vec<float> XFE, Vec<float> YFE);

}  // namespace talvor
