// The girder analysis of one load-case record pair, or of one step of the creep procedure: the
// approximate second-order verification of a fork-supported single-span girder against lateral-torsional
// buckling.
//
// One call sets up the loads, the self weight and the state-I values of the support section, finds the
// resistances at midspan and (duo-pitch girders) at the critical section, and runs the given-load pass:
// section states, stiffness distributions along the half span with their polynomial fit, the closed-form
// second-order solution, the lateral deflection and the fork torques, reported on the results page. The
// critical section is checked in the ultimate limit state, the critical line load follows from the
// iterated moment, and the shear and torsion checks at the supports close the pass; the short-form table
// gets a page. On request the midspan moment is then iterated up to the maximum bearable load, and a strut
// post-iteration brings overloaded struts at the supports back to their capacity; each ends with a final
// pass reported like the given-load pass.
#pragma once

#include "frame/main_arrays.h"

namespace talvor {

// The girder analysis.
//   O       in/work  outlines: XB corner abscissae of every section (element NB + 1 receives the closing
//                    point), YB the midspan ordinates, YBA those at the girder end, YBK out: those at the
//                    critical section; XBA work: the ordinates of the section in hand (the girder-end
//                    abscissae are not read again after the input); XD, YD, XDZ, YDZ work of the section
//                    equilibrium and the torsion values [m]
//   B       in/work  bars: XF, YF (midspan), YFA (girder end) positions [m], FE areas [m^2], EF, BETF,
//                    BFU steel data; YFK out: ordinates at the critical section; XFA work: the ordinates
//                    of the section in hand; XFZ, YFZ, EMF, SIGE work of the section equilibrium
//   T       in/work  tendons: XV, YV positions [m], FV areas [m^2], ZV prestressing forces, EV, BETV, BVU
//                    steel data; XVZ, YVZ, EMV, SIGV work of the section equilibrium
//   NH      in       girder shape: 0 parallel chords; any other value a duo-pitch girder (the input reads a
//                    midspan outline for every NH other than 0)
//   W       work     work arrays of the stiffness fits and of the deflection fit
//   D       in/out   distributions along the half span (row 1 the support, filled here)
//   P       work     plot curves of the stiffness diagrams
//   ZZ      out      x of the critical section [m]
//   ZLKRI   out      x/L of the critical section (0.5 for parallel chords)
//   U2      out      horizontal deflection at midspan, half section height, of the last evaluation [m]
//   T2      out      twist at midspan of the last evaluation [rad]
//   BMG1    out      unfactored self-weight moment at midspan [force unit * m]
//   BMG2    out      unfactored moment of the permanent line load g2 at midspan [force unit * m]
//   BMG1KS  out      unfactored self-weight moment at the critical section [force unit * m]
//   KDIN    in       code of the support checks: -1 DIN 1045:1988, 0 DIN 1045-1, 1 DIN EN 1992-1-1, 2 and 3
//                    the UHPFRC guideline
//   KPHI    in/out   loads of the call: -1 the 1.0-fold permanent loads (creep steps 1 and 2), 0 all
//                    factored loads; set to 1 here when the pre-deformations are large (the factored
//                    permanent loads are checked first), back to 0 when the girder is stable under them
//   KST     in       stiffness kind of the distributions: 1 tangent, 2 secant moduli
//   KOPFST  in       1 = inverted T section
// Records: RECH (V0 is rewritten in metres when it was given as n of L/n), STEU, EINH, SICH, WERK, ENDE,
// DIMS, EINAUS, LAST, VERF, BRCH, GREN, BIEG, PARKOF, HIL0.
// Dialogue: the pause after the stiffness diagrams and after the picture of the critical section, the
// question about the maximum bearable load, the stop question of the iterations and, when asked for, the
// stop after every iteration step, each one line from the control window (a blank answer is no).
// Abort (EINAUS.NDA negative on return; the caller returns at once): a failed section equilibrium or
// torsion value, a duo-pitch girder whose midspan top edge does not lie above the top edge at its ends,
// a given moment above the limit moment, failure under the permanent loads in creep steps 1 and 2, and
// the critical permanent load g2,kr of a final pass under permanent loads alone, or its failure under the
// self weight (the result that ends the calculation), a pass whose state, distributions or second-order
// values are no finite numbers (abort_not_finite) and a support check whose required torsion
// reinforcement is none (a plate core without area); EINAUS.KRW negative: a failed stiffness or
// deflection fit or picture.
void STEUKI(Outlines& O, Bars& B, Tendons& T, int NH, StiffnessFitWork& W, Distributions& D, PlotCurves& P,
            float& ZZ, float& ZLKRI, float& U2, float& T2, float& BMG1, float& BMG2, float& BMG1KS, int KDIN,
            int& KPHI, int KST, int KOPFST);

}  // namespace talvor
