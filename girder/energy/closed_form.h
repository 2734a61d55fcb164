// Closed-form second-order solution of one evaluation pass of the girder analysis.
//
// Lateral deflection and twist are both taken as half sine waves over the span. The lateral bending
// stiffness EIz and the torsional stiffness GIt vary along the span as the stiffness rows of the pass,
// linear between the rows (girder/rows/stiffness_rows.h),
//
//     EIz(xi)/EIz(0) = 1 - B(xi),   GIt(xi)/GIt(0) = 1 - T(xi),   xi = x/L,
//
// and the moment along the span is the uniform-load parabola M(xi) = 4 xi (1 - xi), plus for a duo-pitch
// girder the moment of the triangular self-weight increase MD(xi) = 3 xi - 4 xi^3 (xi <= 1/2, mirrored
// about midspan). For parallel chords PARFAK integrates the stiffness rows against these shapes, and FORMEL
// combines the integrals with the support stiffnesses, the section values of the governing section, the
// load parts, the load heights and the imperfections into the critical moment, its ratio to the acting
// moment, the amplification of the pre-deflection and the second-order twist at midspan, in 4-byte reals.
// The one-term closed form can lie above the girder's own energy where the stiffnesses change sharply
// along the span (it weights EIz arithmetically, the energy through 1/EIz): the critical moment of
// parallel chords is the lower of the closed form and of the energy over the rows
// (girder/energy/twist_energy.h). For a duo-pitch girder, whose stiffnesses change strongly with the depth,
// the critical moment and the second-order twist are the energy's: FORMEL takes the factors of the twist of
// its lowest critical moment, and the second-order twist of the pass from the same energy.
//
// Calling order in a pass: the stiffness rows, PARFAK, FORMEL.
#pragma once

#include "girder/rows/stiffness_rows.h"

namespace talvor {

// The constants of the closed-form solution, formed once by the girder analysis set-up from the 4-byte
// pi of STEU. 8-byte are PIR8, FK5 and FK3; all others are 4-byte.
struct ClosedFormConstants {
    double PIR8 = 0;  // the 4-byte pi widened to 8 bytes (3.1415927410125732)
    float PI1 = 0;    // 2/pi, for the support torque terms
    float PI2 = 0;    // pi^2
    float PI4 = 0;    // pi^4
    float FPI1 = 0;   // 4 pi^4 + 180 = 15 pi^4 * int M^2 sin^2(pi xi) dxi
    float FPI2 = 0;   // pi^2/3 + 1
    float FPI3 = 0;   // pi^2/3 - 1
    double FK5 = 0;   // 1/PIR8^2
    float FK4 = 0;    // 2/3 - 2 FK5 (the 4-byte 2/3 widened)
    double FK3 = 0;   // 1
    float FK2 = 0;    // -FK4
    float FK1 = 0;    // 7.5 pi^4/FPI1, the moment-shape factor k1 of the uniform load
    float WU1 = 0;    // sqrt(FK1)
    float FPI7 = 0;   // FK5 + 1/4
    float FPI8 = 0;   // FK5 + 1/6 (the 4-byte 1/6 widened)
};

// The constants of the closed-form solution.
//   PI   in   pi as the program holds it (STEU.PI, 3.1415927)
// No abort.
ClosedFormConstants closed_form_constants(float PI);

// The integrals of the closed form over the stiffness rows of the pass (girder/rows/stiffness_rows.h), with
// EIz/EIz0 = 1 - B(xi) and GIt/GIt0 = 1 - T(xi) linear between the rows and mirrored about midspan, over
// 0 <= xi <= 1, in 8-byte reals (Gauss quadrature between each pair of rows).
//   FK5     in    1/pi^2 (8-byte, from pi in 8-byte precision)
//   R       in    the rows
//   FPI1PB  out   int B 2 sin^2(pi xi)
//   FPI1PT  out   int T 2 sin^2(pi xi)
//   FPI3P   out   int B [2 M sin^2(pi xi) - M' sin(2 pi xi)/pi]
//   FPI6    out   int B T 2 sin^2(pi xi)
// No abort.
void PARFAK(double FK5, const StiffnessRows& R, double& FPI1PB, double& FPI1PT, double& FPI3P, double& FPI6);

// The critical moment of a pass and what the page tells of it.
struct TwistShape {
    // A duo-pitch girder: the twist of its factors k1 to k5 (girder_twist).
    bool local = false;  // the girder twists locally below the root of the energy: the critical moment is
                         // the moment at which its St. Venant factor vanishes at a section
    float MEIG = 0;      // local only: the energy's root, the moment of the twist of the factors k1 to k5
    float XLOC = 0;      // local only: x/L of that section
    float EIRW = 0;      // EIr of the rows weighted by the twist of the factors (the closed form of the
    float YMW = 0;       // factors takes them for EIr and zM); zM of the rows weighted alike
    // Parallel chords: the closed form and the energy over the rows, the lower of the two decides.
    float MFORM = 0;      // the closed form's critical moment (0: none)
    float MENER = 0;      // the energy's critical moment (0: none)
    bool energy = false;  // the energy's is the lower one: Mm,kr is the energy's
};

// The inputs of the closed-form second-order values of one analysis step. Force unit = MN or kN; moments in
// force unit*m, stiffnesses in force unit*m^2, lengths in m, angles in rad.
struct FormelInput {
    int NH = 0;        // 0 parallel chords, otherwise duo-pitch girder
    float TLVORH = 0;  // span L (> 0)
    float U0 = 0;      // lateral pre-deflection of the shear centre at midspan
    float T0 = 0;      // pre-twist at midspan
    float BRUCHM = 0;  // acting midspan moment of this step (non-zero)
    float EIR = 0;     // EIr of the governing section state (midspan, or the critical section of a
                       // duo-pitch girder): the closed form of parallel chords
    float EIY0 = 0;    // EIz of the girder end in state I (> 0)
    float GID0 = 0;    // GIt of the girder end in state I (> 0)
    float BMUG0 = 0;   // part of BRUCHM from the uniform permanent load
    float BMUGD = 0;   // part of BRUCHM from the triangular self-weight increase (duo-pitch girder)
    float BMUQ0 = 0;   // part of BRUCHM from the variable load
    float YL = 0;      // parallel chords: ordinate of the top edge relative to the shear centre at midspan
    float YLG = 0;     // parallel chords: ordinate of the gross centroid relative to the shear centre
    float YG0 = 0;     // duo-pitch girder: height of the gross centroid (the permanent load) relative to
                       // the shear centre at the girder end
    float YQ0 = 0;     // duo-pitch girder: height of the top edge (the variable load) relative to the shear
                       // centre at the girder end
    float YM = 0;      // shear-centre ordinate relative to the elastic centroid of the governing section:
                       // the closed form of parallel chords
    float DYG = 0;     // duo-pitch girder: change of YG0 from the end to midspan (each section's shear
                       // centre)
    float DYQ = 0;     // duo-pitch girder: change of YQ0 from the end to midspan
    double FPI1PB = 0, FPI1PT = 0, FPI3P = 0, FPI6 = 0;  // the integrals of PARFAK over the rows
    const StiffnessRows* rows = nullptr;                 // the stiffness rows of the pass (not null)
};

// The closed-form second-order values of one analysis step, with the energy of the girder over its rows.
//   in       in    the step (FormelInput)
//   c        in    the constants (closed_form_constants)
//   VM0      out   (BMUG0 + BMUQ0)/BRUCHM
//   VMD      out   BMUGD/BRUCHM
//   FLA      out   parallel chords only: 8 (BMUG0 YLG + BMUQ0 YL), the load-height term
//   F2P, F3P, F4P, F5P   out   factors k2 .. k5 (duo-pitch girder: k3, k4 and k5-0 of its energy)
//   F1H, F2HP, F5DY, F5DM   out   duo-pitch girder only: factors k1, k2, k5-1, k5-2
//   TW       out   how the critical moment was found (TwistShape)
//   FC, FC1  out   factors c and c1 of the critical moment (c = Mm,kr L/sqrt(EIz0 GIt0))
//   AMXK     out   critical moment Myk: parallel chords the lower of the closed form and of the energy over
//                  the rows; a duo-pitch girder the energy's
//   SHFK     out   eta,kr = Myk/BRUCHM
//   ETAKIQ   out   eta,ki = eta,kr^2/(eta,kr^2 - 1), the amplification of the pre-deflection
//   UM       out   amplified pre-deflection vM = U0 eta,ki
//   Z1, Z2, Z3   out   numerator terms of the twist: Z1 from the amplified pre-deflection, Z2 from the
//                  loads on the pre-deflected axis, Z3 from the pre-twist: -FN3 T0 without one, else
//                  ((ETAKIQ - 1) FN1 - FN2 - FN3) T0 (load height and normal stresses on the whole twist,
//                  the lateral bending of My T0 amplified like the pre-deflection). A duo-pitch girder:
//                  the terms of its energy in the shape of the twist of the pass (girder_twist), Z1
//                  from the pre-deflection and the lateral bending of the twist
//   FN1, FN2, FN3   out   denominator terms of the twist
//   T1       out   second-order twist at midspan (Z1 + Z2 + Z3)/(FN1 + FN2 + FN3); where the twist without
//                  Z2 turns the girder more in all (|T0 + T1| larger: a pre-twist against the
//                  pre-deflection), that one, and Z2 = 0
// Outputs a girder shape does not use keep their values.
// Returns true when the step has no finite second-order state; all results are finite all the same:
//   - no real critical moment (a negative radicand of c, or an energy that is not positive at zero
//     moment; parallel chords: either of the two): FC = AMXK = SHFK = 0;
//   - eta,kr^2 = 1 in 4-byte reals (the moment at the critical one): ETAKIQ = UM = T1 = 0;
//   - FN1 + FN2 + FN3 = 0 (no torsional resistance left), or a duo-pitch energy that is singular at the
//     acting moment: T1 = 0.
// The girder analysis treats such a step as eta,kr < 1 (the results page gives its verdict, ERGEBN).
// No abort.
[[nodiscard]] bool FORMEL(const FormelInput& in, const ClosedFormConstants& c, float& VM0, float& VMD,
                          float& FLA, float& F2P, float& F3P, float& F4P, float& F5P, float& F1H, float& F2HP,
                          float& F5DY, float& F5DM, TwistShape& TW, float& FC, float& FC1, float& AMXK,
                          float& SHFK, float& ETAKIQ, float& UM, float& Z1, float& Z2, float& Z3, float& FN1,
                          float& FN2, float& FN3, float& T1);

}  // namespace talvor
