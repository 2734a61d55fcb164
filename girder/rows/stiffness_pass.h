// The stiffness distributions along the half span for one second-order step of the girder analysis: the
// bending and torsional stiffnesses of sections at x/L = 0.1, 0.15, ..., 0.5 under the moment distribution
// of the step, each from the equilibrium state of its section, with the critical section of a duo-pitch
// girder inserted where it falls between two of them. Row 1, the support in state I, is the caller's.
#pragma once

#include "frame/main_arrays.h"
#include "girder/rows/pass_sections.h"

namespace talvor {

// One stiffness pass.
//   S       in/work  the sections (see PassSections); on return YB, YF, the body XD, YD, the shifted copies
//                    XDZ ... YVZ and the steel states are those of the last section
//   D       in/out   the distributions, one row per section: rows 1 of BIY and TID in (the state-I support
//                    values, both positive: the ratios divide by them); rows 2 .. MST out:
//                      ZL x/L, ZZL x [m], BMX moment My [force unit*m], BIY EIz = EIYE + EIYST, BIX EIy =
//                      EIXST, BIR EIr = SINTB + SINTE, TIDB GIt of the concrete, TZV GIt of the tendons =
//                      SINTV, TID GIt = TIDB + TZV [force unit*m^2], VNY = BIY/BIY(1), VNT = TID/TID(1),
//                      YYS elastic centroid [m], YMM shear centre below the elastic centroid [m], HH height
//                      of the section [m], DYO its top edge below YOG [m]
//   MVORH   in       midspan moment of the load distribution [force unit*m]
//   BMUGD   in       its part from the triangular self weight of a duo-pitch top chord (0 for parallel
//                    chords) [force unit*m]
//   YOG     in       least ordinate (top edge) of the midspan outline [m]
//   DELZL   in       step of the section abscissae (0.05)
//   ZLKRI   in       x/L of the critical section (0.5 for parallel chords)
//   NRKRI   in/out   the row of the critical section: the inserted row, or the row within 0.001 or within
//                    0.5 % of ZLKRI, judged on the abscissa the row was scheduled at (a correction that
//                    shifts the row does not unmark it); unchanged when there is none (ZLKRI below 0.099)
//   MST0    in       rows without an inserted section (10: the support and nine sections)
//   MST     out      rows of this pass, MST0 or MST0 + 1
//   IST     in       1 tangent, 2 secant moduli for the stiffnesses
//   ROW     out      the section without a state where the pass ended early (see RowWithoutState); kind
//                    Found when every row has its state
// Records: reads RECH.TLVORH, EINH, STEU.LI and LM (the trace level on entry), BIEG words 5 and 9; writes
// STEU.LU (0), LM (outcome of the last equilibrium, 0 after a normal pass), LI (0 after a section that used
// up its attempts), VERF.LG, LW, LR, LAST.RMX, RMY, BIEG (BSTEIF), EINAUS.KSU.
// Every state the pass solves is kept for the lateral-deflection pass that follows (use_pass_states).
// A section whose equilibrium fails (or whose state has no elastic centroid) is tried again at x/L + 0.01
// and x/L - 0.01 (towards the support at midspan), with a message on the control window per failure; the
// count of failures runs over the whole pass. A row computed at a shifted abscissa keeps that abscissa,
// except at midspan, which keeps its own. When the attempts are used up the last state is taken when the
// equilibrium marks it usable (VERF.LR = 7); the row then carries the section's own abscissa. Otherwise the
// pass ends there without an abort: ROW names the section (kind Lost, its own abscissa and moment), the
// control window says " Korrektur nicht erfolgreich!", and rows from that section on are not of this pass.
// A failed state whose moment lies below the least moment that the section carries within the limits of
// the deformation law in the load direction (LOAD_DIRECTION.least_admissible of the equilibrium call, whose
// stiffness mode searches that direction for the deformation law only) has no state to be found: the pass
// ends at once with ROW of kind None, without further attempts and without an abort.
// A state whose compression body gets no torsion values (TORSION_PT false) is a failed state as well: the
// same attempts beside the section, with its own message on the control window.
// Abort (EINAUS.NDA negative; the caller returns at once and fits nothing):
//   - the equilibrium aborts;
//   - the torsion values abort, or a section used up its attempts without torsion values: the pass adds its
//     abort line and the section head on the result unit;
// MST0 outside 1 .. MSDIM - 1 is a fault of the caller (ProgrammingError).
void STEIFK(const PassSections& S, Distributions& D, float MVORH, float BMUGD, float YOG, float DELZL,
            float ZLKRI, int& NRKRI, int MST0, int& MST, int IST, RowWithoutState& ROW);

}  // namespace talvor
