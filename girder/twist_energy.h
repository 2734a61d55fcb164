// The energy of lateral-torsional buckling of a duo-pitch girder along its span, its lowest critical
// moment and the second-order twist of a pass from the same energy.
//
// The stiffnesses of a duo-pitch girder change strongly with the depth and with the cracking along the
// span, so no single twist shape serves every girder: a girder whose torsional stiffness falls to a tenth
// in the span buckles and twists where it is soft. The twist is therefore taken as a combination of a few
// shapes, all symmetric about midspan and zero at both forks:
//   - the half sine waves sin(n pi xi), n = 1, 3, 5, 7;
//   - three twists that follow the fitted stiffness curves, theta' = w' (GIt0/GIt(xi))^p with
//     w'' = -sin(pi xi) (EIz0/EIz(xi))^p and w'(1/2) = 0, for p = 0.5, 1 and 2 (built on the first half span
//     and mirrored). For constant stiffnesses they are the sine and drop out.
// A shape that the others already span (within a ten-thousandth of its norm of the twist's slope) is
// dropped, so the energy stays well conditioned however close the shapes come.
//
// The energy over these shapes, with xi = x/L, the lateral deflection eliminated through
// EIz v'' = -My m theta, is for the midspan moment mu
//
//     E(mu) = K - mu W - mu^2 C,
//     K = int (GIt + EIr m) theta'^2 dx + int q a theta^2 dx,   W = int 2 zM m theta'^2 dx,
//     C = int m^2 theta^2 / EIz dx,
//
// with the moment line m = VM0 M + VMD MD (1 at midspan), the loads q at their heights a above the shear
// centre of each section at the acting loads (linear in the triangle t from the support to midspan), and
// the stiffness ratios of the fitted polynomials of PARKOF, each taken as at least a thousandth of the
// support's (a fitted curve that falls to or below zero inside the span is a stiffness of a thousandth
// there, which leaves the critical moment near zero). The critical moment is the lowest mu at which E
// stops being positive definite (bisection with a Cholesky test); where E is not positive definite at zero
// moment the girder has no critical moment. The twist of the critical moment (its eigenvector, 1 at
// midspan) has one-term factors k1 to k5 with which the closed form gives the same critical moment.
//
// The second-order twist of a pass at the acting midspan moment M is the solution of
//
//     E(M) b = v0M f_v + theta0M f_t,
//     f_v,i = (pi/L)^2 int M m sin(pi x/L) phi_i dx,
//     f_t,i = [M^2 C - (K - K_GIt - M W)]_i,sine,
//
// (the pre-deflection v0M sin(pi x/L) of the shear centre acts through the moment on the curvature of the
// deflected axis; the geometric terms act on the whole twist theta0 + theta1, the St. Venant stiffness on
// theta1 only), theta1 = sum b_i phi_i(1/2). In the twist's own shape psi (1 at midspan) the balance reads
// like the one-term closed form, theta1 = (Z1 + Z3)/(N1 + N2 + N3) with
//     N1 = int GIt psi'^2 dx,  N2 = int (EIr m - 2 zM M m) psi'^2 dx,  N3 = int q a psi^2 dx,
//     Z1 = v0M psi.f_v + M^2 (psi.C.psi) theta1   (the pre-deflection and the lateral bending of theta1),
//     Z3 = theta0M psi.f_t,
// and the loads set on the pre-deflected axis add Z2 = v0M int q sin(pi x/L) psi dx, unamplified, as the
// closed form has it.
#pragma once

namespace talvor {

// The integrals of the one-term energy of a duo-pitch girder for one twist shape theta(xi), 1 at
// midspan: the lateral deflection follows from EIz v'' = -My theta, so the second-order term is
// int My^2 theta^2/EIz, the St. Venant term int GIt theta'^2, the normal-stress term int My theta'^2 and
// the load-height terms int q a theta^2. The moment shape is m = VM0 M + VMD MD (1 at midspan), t the
// triangle of the self-weight increase (1 at midspan), the stiffness ratios those of PARKOF (e = 1 - B,
// g = 1 - T, each at least 0.001). Each half span by 16-point Gauss-Legendre quadrature in 8-byte reals.
// For theta = sin(pi xi) P0, P1 and P2 are the constants FK5, 2 FK5 FPI7 and 2 FK5 FPI8.
struct DuoPitchFactors {
    double J = 0;   // int m^2 theta^2/e dxi; the moment-shape factor k1 = 1/(2 J)
    double GC = 0;  // int g 2 theta'^2/pi^2 dxi, the factor k3 of the St. Venant stiffness
    double MC = 0;  // int m 2 theta'^2/pi^2 dxi, the factor k4 of the normal-stress terms
    double P0 = 0;  // int 2 theta^2/pi^2 dxi, the load-height factor k5-0
    double P1 = 0;  // int t 2 theta^2/pi^2 dxi, k5-1
    double P2 = 0;  // int t^2 2 theta^2/pi^2 dxi, k5-2
};

// The integrals of the one-term energy of a duo-pitch girder whose twist is the half sine wave
// theta = sin(pi xi), for the current PARKOF.
//   FK5   in   1/pi^2 (8-byte)
//   VM0   in   share of the uniform-load moment in the midspan moment
//   VMD   in   share of the triangular-load moment
// No abort.
DuoPitchFactors duo_pitch_factors(double FK5, float VM0, float VMD);

// What the energy of a duo-pitch girder takes besides the stiffness polynomials of PARKOF: the inputs of
// FORMEL of the same names, widened to 8 bytes.
struct DuoPitchEnergy {
    double FK5 = 0;     // 1/pi^2
    double L = 0;       // span (m)
    double EIY0 = 0;    // EIz of the girder end in state I
    double GID0 = 0;    // GIt of the girder end in state I
    double EIR = 0;     // EIr of the governing section state
    double YM = 0;      // shear-centre ordinate zM relative to the elastic centroid of the governing section
    double BRUCHM = 0;  // acting midspan moment
    double VM0 = 0;     // share of the uniform-load moment in BRUCHM
    double VMD = 0;     // share of the triangular-load moment in BRUCHM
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

// The critical moment of a duo-pitch girder, its twist, and the second-order twist of the pass.
struct DuoPitchTwist {
    bool critical = false;   // the energy is positive definite at zero moment: a critical moment exists
    double MKR = 0;          // the lowest critical midspan moment
    DuoPitchFactors f{};     // the one-term factors of its twist, 1 at midspan (without a critical moment
                             // those of sin(pi xi))
    bool following = false;  // a twist that follows the stiffnesses is among the shapes kept
    int shapes = 0;          // number of shapes kept
    bool response = false;   // the energy at the acting moment is regular: the twist below has a value
    double T1 = 0;           // second-order twist at midspan from v0M and theta0M (without Z2)
    // The terms of the balance in the shape of that twist (of the critical twist where it is zero), in
    // force unit*m: theta1 = (Z1 + Z3)/(N1 + N2 + N3), and Z2 of the loads on the pre-deflected axis.
    double N1 = 0, N2 = 0, N3 = 0, Z1 = 0, Z2 = 0, Z3 = 0;
};

// The energy of the duo-pitch girder over its twist shapes, for the current PARKOF.
//   E   in   the girder's values (DuoPitchEnergy)
// Returns the critical moment with the factors of its twist and the second-order twist at the acting
// moment. Without positive L, EIY0, GID0, or with values beyond the reals, there is neither (the factors
// are the sine's). No abort.
DuoPitchTwist duo_pitch_twist(const DuoPitchEnergy& E);

}  // namespace talvor
