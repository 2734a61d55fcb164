// The energy of lateral-torsional buckling of a girder along its span, its lowest critical moment and the
// second-order twist of a pass from the same energy, over the stiffness rows of the pass.
//
// The stiffnesses of a concrete girder change strongly along the span with the cracking and, on a
// duo-pitch girder, with the depth: a girder whose torsional stiffness falls to a tenth in the span buckles
// and twists where it is soft. The twist is therefore taken linear over TWIST_ELEMENTS elements of equal
// length on each half of the span, symmetric about midspan and zero at both forks; a twist that short
// follows a girder that twists locally, over a length as short as it likes, as closely as a smooth one.
//
// The energy, with xi = x/L, the lateral deflection eliminated through EIz v'' = -My m theta, is for the
// midspan moment mu
//
//     E(mu) = K - mu W - mu^2 C,
//     K = int (GIt + EIr) theta'^2 dx + int q a theta^2 dx,   W = int 2 zM m theta'^2 dx,
//     C = int m^2 theta^2 / EIz dx,
//
// with EIz, GIt, EIr (the stress integral of concrete and bars of the state of each section, the prestress
// and the moment of the pass in it) and zM (the shear centre from the elastic centroid of each section)
// from the rows of the stiffness table, linear between two rows and mirrored about midspan
// (girder/rows/stiffness_rows.h); the ratios EIz/EIz0 and GIt/GIt0 each taken as at least a thousandth. The
// moment line is m = VM0 M + VMD MD (1 at midspan), the loads q act at their heights a above the shear
// centre of each section at the acting loads (linear in the triangle t from the support to midspan).
// Integrals by three Gauss points on every element.
//
// The critical moment is the lowest mu at which E stops being positive definite (bisection with a Cholesky
// test of the tridiagonal matrix). The factor of theta'^2, GIt + EIr - 2 zM mu m, falls with the moment
// where the shear centre lies below the centroid (zM > 0); where it reaches zero at a section the girder
// can twist there alone, and the critical moment is at most the lowest moment at which that factor vanishes
// somewhere along the span (the girder twists locally). Where the factor is not positive at zero moment, or
// where E is not positive definite there, the girder has no critical moment.
//
// The twist of the root (its eigenvector, 1 at midspan) comes from inverse iteration with a Cholesky factor
// a relative 1e-8 below the root; its one-term factors k1 to k5, with EIr and zM of the rows weighted by
// the same twist, give that root in the closed form.
//
// The second-order twist of a pass at the acting midspan moment M is the solution of
//
//     E(M) b = v0M f_v + theta0M f_t,
//     f_v,i = (pi/L)^2 int M m sin(pi x/L) phi_i dx,
//     f_t,i = [M^2 C - (K - K_GIt) + M W]_i,sine,
//
// (the pre-deflection v0M sin(pi x/L) of the shear centre acts through the moment on the curvature of the
// deflected axis; the geometric terms act on the whole twist theta0 + theta1, the St. Venant stiffness on
// theta1 only), theta1 = b at midspan. In the twist's own shape psi (1 at midspan) the balance reads like
// the one-term closed form, theta1 = (Z1 + Z3)/(N1 + N2 + N3) with
//     N1 = int GIt psi'^2 dx,  N2 = int (EIr - 2 zM M m) psi'^2 dx,  N3 = int q a psi^2 dx,
//     Z1 = v0M psi.f_v + M^2 (psi.C.psi) theta1   (the pre-deflection and the lateral bending of theta1),
//     Z3 = theta0M psi.f_t,
// and the loads set on the pre-deflected axis add Z2 = v0M int q sin(pi x/L) psi dx, unamplified, as the
// closed form has it.
#pragma once

#include "girder/rows/stiffness_rows.h"

namespace talvor {

// The number of elements of the twist on each half of the span.
inline constexpr int TWIST_ELEMENTS = 1000;

// The integrals of the one-term energy of a girder for one twist shape theta(xi), 1 at midspan: the
// lateral deflection follows from EIz v'' = -My theta, so the second-order term is int My^2 theta^2/EIz,
// the St. Venant term int GIt theta'^2, the normal-stress terms int EIr theta'^2 and int zM My theta'^2 and
// the load-height terms int q a theta^2. The moment shape is m = VM0 M + VMD MD (1 at midspan), t the
// triangle of the self-weight increase (1 at midspan), the stiffnesses those of the rows (e = EIz/EIz0,
// g = GIt/GIt0, each at least 0.001). In 8-byte reals.
// For theta = sin(pi xi) and constant rows P0, P1 and P2 are the constants FK5, 2 FK5 FPI7 and 2 FK5 FPI8.
struct TwistFactors {
    double J = 0;   // int m^2 theta^2/e dxi; the moment-shape factor k1 = 1/(2 J)
    double GC = 0;  // int g 2 theta'^2/pi^2 dxi, the factor k3 of the St. Venant stiffness
    double MC = 0;  // int m 2 theta'^2/pi^2 dxi, the factor k4 of the normal-stress terms
    double P0 = 0;  // int 2 theta^2/pi^2 dxi, the load-height factor k5-0
    double P1 = 0;  // int t 2 theta^2/pi^2 dxi, k5-1
    double P2 = 0;  // int t^2 2 theta^2/pi^2 dxi, k5-2
    double EM = 0;  // int EIr/GIt0 2 theta'^2/pi^2 dxi: EIr of the rows under the twist
    double ZC = 0;  // int zM m 2 theta'^2/pi^2 dxi [m]: zM of the rows under the twist
};

// What the energy of a girder takes besides its rows: the inputs of FORMEL of the same names, widened to
// 8 bytes. A girder with parallel chords has VMD = BMUGD = 0 and its load heights constant (DYQ = DYG =
// 0).
struct GirderEnergy {
    double FK5 = 0;     // 1/pi^2
    double L = 0;       // span (m)
    double EIY0 = 0;    // EIz of the girder end in state I
    double GID0 = 0;    // GIt of the girder end in state I
    double BRUCHM = 0;  // acting midspan moment
    double VM0 = 0;     // share of the uniform-load moment in BRUCHM
    double VMD = 0;     // share of the triangular-load moment
    double BMUQ0 = 0;   // midspan moment of the variable load (on the top edge)
    double BMUG0 = 0;   // midspan moment of the uniform permanent load (at the gross centroid)
    double BMUGD = 0;   // midspan moment of the triangular self-weight increase
    double YQ0 = 0;     // height of the top edge above the shear centre at the support
    double YG0 = 0;     // height of the gross centroid above the shear centre at the support
    double DYQ = 0;     // change of YQ0 from the support to midspan
    double DYG = 0;     // change of YG0 from the support to midspan
    double U0 = 0;      // lateral pre-deflection v0M of the shear centre at midspan
    double T0 = 0;      // pre-twist theta0M at midspan
};

// The critical moment of a girder, its twist, and the second-order twist of the pass.
struct GirderTwist {
    bool critical = false;  // the girder has a critical moment (positive)
    double MKR = 0;         // the critical midspan moment: the energy's root, or the moment at which the
                            // girder twists locally where that is lower
    double MEIG = 0;        // the energy's root, the moment of the twist of the factors below
    bool local = false;     // the girder twists locally below the energy's root: MKR < MEIG
    double XLOC = 0;        // x/L of the section where it twists locally (local only)
    TwistFactors f{};       // the one-term factors of the twist of MEIG, 1 at midspan (without a critical
                            // moment those of sin(pi xi))
    double EIRW = 0;        // EIr of the rows weighted by that twist: EM GIt0/MC
    double YMW = 0;         // zM of the rows weighted by that twist: ZC/MC
    bool response = false;  // the energy at the acting moment is regular: the twist below has a value
    double T1 = 0;          // second-order twist at midspan from v0M and theta0M (without Z2)
    // The terms of the balance in the shape of that twist (of the critical twist where it is zero), in
    // force unit*m: theta1 = (Z1 + Z3)/(N1 + N2 + N3), and Z2 of the loads on the pre-deflected axis.
    double N1 = 0, N2 = 0, N3 = 0, Z1 = 0, Z2 = 0, Z3 = 0;
};

// The one-term factors of the half sine wave theta = sin(pi xi) over the rows, integrated by three
// Gauss points on each of the TWIST_ELEMENTS elements of the uniform mesh of the half span, the rows
// linear between their abscissae.
//   FK5   in   1/pi^2 (8-byte)
//   R     in   the rows
//   VM0   in   share of the uniform-load moment in the midspan moment
//   VMD   in   share of the triangular-load moment
// Made for FK5 = 1/pi^2 (another value is another wave, 1/sqrt(FK5) its pi), rows from the support (xi 0)
// to midspan (xi 1/2) with increasing abscissae (stiffness_rows), and shares VM0 + VMD = 1 of a midspan
// moment that is positive. Stiffness ratios e, g below a thousandth are taken at a thousandth
// (RATIO_MIN), so that a row without lateral or torsional stiffness leaves the factors finite; rows ending
// before midspan hold the values of their last row beyond it. The Gauss points integrate the rows and the
// moment line exactly on an element without a row inside (the sine to the accuracy of the reals on an
// element of 1/2000 of the span); an element with a row inside errs by the kink of the rows over it.
// No abort.
TwistFactors sine_factors(double FK5, const StiffnessRows& R, double VM0, double VMD);

// The energy of the girder over its twist elements, on its rows.
//   E   in   the girder's values (GirderEnergy)
//   R   in   its stiffness rows
// Returns the critical moment with the factors of its twist and the second-order twist at the acting
// moment. Without positive L, EIY0, GID0, or with values beyond the reals, there is neither (the factors
// are the sine's). No abort.
GirderTwist girder_twist(const GirderEnergy& E, const StiffnessRows& R);

}  // namespace talvor
