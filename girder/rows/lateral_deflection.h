// Lateral deflection at midspan of a girder twisted under its bending moment. A girder twisted by theta
// carries the lateral moment My*theta; its curvature My*theta/EIz, integrated twice over the simply
// supported span, is the deflection. The twist is a half sine wave with the midspan value theta0 + theta1;
// My and EIz vary along the span. EIz comes from the equilibrium state of every section of the stiffness
// pass under its moment, with tangent moduli, linear between the sections; the curvature is integrated
// over the rows themselves, mirrored about midspan.
#pragma once

#include "frame/main_arrays.h"
#include "girder/rows/pass_sections.h"

namespace talvor {

// One lateral-deflection pass.
//   IST    in        1 tangent, 2 secant moduli for EIz (the girder analysis passes 1)
//   S      in/work   the sections (see PassSections); on return YB, YF, the body, the shifted copies and
//                    the steel states are those of the last section
//   MST    in        rows of the stiffness pass, 2 .. 50
//   BMY    in  (MST) moment My per row [force unit*m]: the moments of the stiffness pass (its BMX);
//                    BMY(MST) > 0
//   BIZ0   in        EIz of the support row [force unit*m^2]
//   ZL     in  (MST) x/L per row: ZL(1) = 0, increasing, ZL(MST) = 0.5 (the rows of the stiffness pass)
//   BMUGD  in        midspan moment of the triangular self-weight increase of a duo-pitch girder (0 for
//                    parallel chords): the moment line between the rows is the uniform-load parabola
//                    with the rest of the midspan row's moment plus this part's cubic
//   T2     in        second-order twist theta1 at midspan [rad]
//   U2     out       lateral deflection at midspan [m]; unchanged after an abort
// Records: reads RECH.TLVORH, T0 (pre-twist theta0), STEU.PI, LI and LM (the outcome of the stiffness
// pass's last equilibrium: the trace level of this pass), EINH; writes STEU.LU (0), LM (outcome of the
// last equilibrium), LI (0 after a section that used up its attempts), VERF.LG, LW, LR, LAST.RMX, RMY,
// BIEG (BSTEIF), EINAUS.KSU.
// A section state that the stiffness pass before it solved under inputs identical bit for bit is taken from
// that pass instead of solved again (use_pass_states); the kept states are forgotten when the pass ends.
// A section whose equilibrium fails, whose state has no elastic centroid or whose EIz is not positive is
// computed again at the same abscissa, up to two more times, with a message on the control window per
// failure; the count of failures runs over the whole pass. When the attempts are used up the last state
// is taken when the equilibrium marks it usable (VERF.LR = 7).
// Abort:
//   - the equilibrium aborts (EINAUS.NDA negative);
//   - a section used up its attempts without a usable state: its abort line, the section head and the
//     likely cause on the result unit (abort_row_lost), EINAUS.NDA negative, no deflection.
// The caller tests both units right after the call. MST outside 2 .. 50 is a fault of the caller
// (ProgrammingError). A simplified second estimate of the deflection from a mean EIz is not formed: the
// girder analysis has no use for it.
void HVERF_ST(int IST, const PassSections& S, int MST, Vec<const float> BMY, float BIZ0, Vec<const float> ZL,
              float BMUGD, float T2, float& U2);

}  // namespace talvor
