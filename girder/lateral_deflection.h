// Lateral deflection at midspan of a girder twisted under its bending moment. A girder twisted by theta
// carries the lateral moment My*theta; its curvature My*theta/EIz, integrated twice over the simply
// supported span, is the deflection. The twist is a half sine wave with the midspan value theta0 + theta1;
// My and EIz vary along the span. EIz comes from the equilibrium state of every section of the stiffness
// pass under its moment, with tangent moduli; the normalised curvature is fitted by a polynomial of degree
// 6 over the span, mirrored about midspan, and integrated in closed form.
#pragma once

#include "frame/main_arrays.h"
#include "girder/pass_sections.h"

namespace talvor {

// The midspan deflection factors c_n = 2 * integral over the span of G(xi) * xi^n, n = 1 .. 6, with
// G(xi) = min(xi, 1 - xi)/2 the midspan deflection of a simply supported unit span per unit curvature at
// xi: U2 = L^2/2 * kappa_m * (theta0 + theta1) * sum c_n * P(n + 1).
inline constexpr double DEFLECTION_FACTORS[6] = {1.0 / 8.0,    7.0 / 96.0,  3.0 / 64.0,
                                                 31.0 / 960.0, 3.0 / 128.0, 127.0 / 7168.0};

// One lateral-deflection pass.
//   IST    in        1 tangent, 2 secant moduli for EIz (the girder analysis passes 1)
//   S      in/work   the sections (see PassSections); on return YB, YF, the body, the shifted copies and
//                    the steel states are those of the last section
//   MST    in        rows of the stiffness pass, 2 .. 50 (the fit takes 2*MST - 1 points)
//   BMY    in  (MST) moment My per row [force unit*m]: the moments of the stiffness pass (its BMX);
//                    BMY(MST) > 0
//   BIZ0   in        EIz of the support row [force unit*m^2]
//   ZL     in  (MST) x/L per row: ZL(1) = 0, increasing, ZL(MST) = 0.5 (the rows of the stiffness pass)
//   W      work      the fit work arrays of the girder analysis: X1 and Y1(., 1) the fit points, PSI, D1,
//                    D2, FX, ICOL, IROW, DUMY, KZW, NZW, XZW as in DLSWC2 and ZWAPU; PX(1 .. 7) out: the
//                    coefficients of 1, xi, ..., xi^6 of the normalised curvature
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
//   - a section used up its attempts without a usable state: its abort line and the section head on the
//     result unit, EINAUS.NDA negative, no fit;
//   - the fit fails (ZWAPU or DLSWC2 negate EINAUS.KRW after their own messages).
// The caller tests both units right after the call. MST outside 2 .. 50 is a fault of the caller
// (ProgrammingError). A simplified second estimate of the deflection from a mean EIz is not formed: the
// girder analysis has no use for it.
void HVERF_ST(int IST, const PassSections& S, int MST, Vec<const float> BMY, float BIZ0, Vec<const float> ZL,
              StiffnessFitWork& W, float T2, float& U2);

}  // namespace talvor
