// Ideal section values of the uncracked section (state I).
#pragma once

#include "platform/farray.h"

namespace talvor {

// Ideal area, centroid, second moments, principal-axis angle and principal moments of the concrete
// outline with the bars and the tendons added by their modular ratios (EF(1)/EB and EV(1)/EB, EB from
// WERK). Counts NB, NF, NV from DIMS. Results in BIEG (state-I members) and QWID; QUER holds the outline's
// moments afterwards.
//   XB, YB   in/out  (NB + 1)  outline corners [m]; element NB + 1 receives the closing point
//   XF, YF   in      (NF)      bar positions [m]
//   FE       in      (NF)      bar areas [m^2]
//   XV, YV   in      (NV)      tendon positions [m]
//   FV       in      (NV)      tendon areas [m^2]
//   EF       in      (1)       modulus of the first bar [force unit/m^2]
//   EV       in      (1)       modulus of the first tendon [force unit/m^2]
// No abort.
void ZUSTD1(Vec<float> XB, Vec<float> YB, Vec<const float> XF, Vec<const float> YF, Vec<const float> FE,
            Vec<const float> XV, Vec<const float> YV, Vec<const float> FV, Vec<const float> EF,
            Vec<const float> EV);

// Principal axes of a section from its second moments about centroid axes.
//   TX, TY, TXY   in    second moments and product moment [m^4]
//   PHI           out   principal-axis angle [rad], 0 when at most 0.001 in magnitude
//   TXH, TYH      out   second moments about the axes turned by PHI [m^4]
// No abort.
void principal_axes(float TX, float TY, float TXY, float& PHI, float& TXH, float& TYH);

}  // namespace talvor
