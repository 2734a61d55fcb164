// Ideal section values of the uncracked section (state I).
#pragma once

#include "platform/farray.h"

namespace talvor {

// Ideal area, centroid, second moments, principal-axis angle and principal moments of the concrete
// outline XB, YB (DIMS.NB corners; element NB+1 receives the closing point) with the bars XF, YF, FE and
// the tendons XV, YV, FV added by their modular ratios (EF(1)/EB and EV(1)/EB, EB from WERK). Results in
// BIEG (state-I members) and QWID; QUER holds the outline's moments afterwards.
void ZUSTD1(Vec<float> XB, Vec<float> YB, Vec<const float> XF, Vec<const float> YF, Vec<const float> FE,
            Vec<const float> XV, Vec<const float> YV, Vec<const float> FV, Vec<const float> EF,
            Vec<const float> EV);

// Principal axes of a section from its second moments Tx, Ty and product moment Txy about centroid axes:
// the angle PHI (0 when at most 0.001 in magnitude) and the second moments TXH, TYH about the axes turned
// by PHI.
void principal_axes(float TX, float TY, float TXY, float& PHI, float& TXH, float& TYH);

}  // namespace talvor
