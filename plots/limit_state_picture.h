// The picture of the critical section in the ultimate limit state, shown alone in a fresh results frame.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Shows the critical section in the ultimate limit state: lays the plot area out for the section, closes
// the results frame with every earlier picture and opens a fresh one, draws the outline with its bars and
// tendons, the final compression body, the fibre tension block, the neutral axis with the strain
// diagram and the moment vector (section picture "Betondruckkörper im GZT"), pauses on the control
// window until RETURN, and restores the half-height layout for the stiffness diagrams that follow.
//   XB, YB (NBD)    in/out  corners of the critical-section outline, DIMS NB of them [m]; element NB + 1
//                           receives the first corner (the closed polygon)
//   XF, YF (NFD)    in      bar centres, DIMS NF of them [m]
//   XV, YV (NVD)    in      tendon centres, DIMS NV of them [m]
//   XD, YD (NDD)    in/out  the final compression body of the failure state, DIMS ND corners [m]; element
//                           ND + 1 receives the first corner
//   XBZ, YBZ (NDD)  in/out  the fibre tension block [m]; element NDD of YBZ holds its corner count as a
//                           real number (0: no fibre tension block); element count + 1 receives the
//                           first corner
//   DHKR            in      height added to the vertical extent of the outline for the layout [m]: the
//                           smallest vertical ordinate of the critical-section outline minus that of the
//                           midspan outline
// Before the call the caller sets ALDI ALF_PL to the angle of the acting moment vector (VERF ALFA) and
// leaves VERF and IDEX as the failure state of the critical section gave them; the picture may set
// ALF_PL to 0 when no series slot is left for the vector. Reads DIMS, DIMX, MDINIT, WINSET; writes
// QWPLOT (PLOPIX keeps the value of the section layout; PLOYO = 0, PLOPIY = PLOH - DPYC, PLOYU = PLOH
// with PLOH = (FENHH - DPYF) / 2) and CONTRL CTRL_MDI; the pause writes an empty line and " Pause zum
// Anschauen des Querschnitts, weiter mit RETURN" to the control window and reads one line, which is not
// used (end of input included).
// Abort: none that the failure state can cause. Should the section picture give up (more series than
// IZDIM, which its at most ten series do not reach), KRW is negative on return, without pause; the caller
// tests input_aborted() right after the call.
void GZT_PLOT(Vec<float> XB, Vec<float> YB, Vec<const float> XF, Vec<const float> YF, Vec<const float> XV,
              Vec<const float> YV, Vec<float> XD, Vec<float> YD, Vec<float> XBZ, Vec<float> YBZ, float DHKR);

}  // namespace talvor
