// Normalised concrete laws of the table classes of every design code: the deformation law (WERK B) and
// the ultimate law (WERK A), each fitted by a polynomial through its constraint points, with the class
// strengths, the moduli and the code's limit strains.
//
// The builders are called during the material input and again by the creep procedure for every creep
// step; they depend only on their arguments and the named records, never on an earlier call.
#pragma once

#include <initializer_list>

#include "materials/law_fit.h"
#include "platform/farray.h"

namespace talvor {

// Whether the first six limit strains of record Nr.5 (members 1 to 6 of DEHN) are all 0, the record left
// blank: the builders then put in the code's strains. Each is tested, so that strains given whose sum
// vanishes count as given. No abort.
bool limit_strains_blank();

// DIN 1045-1 Table 9, rows 1..15 (C12/15 .. C100/115): tangent modulus Ec0m [GPa], peak and ultimate
// strain of the hyperbola, exponent n and the strains of the parabola-rectangle law [per mille], and the
// number of constraint points of the parabola-rectangle fit.
namespace din1045_1 {
inline constexpr int ROWS = 15;
inline constexpr float EC0M[ROWS] = {25.8f, 27.4f, 28.8f, 30.5f, 31.9f, 33.3f, 34.5f, 35.7f,
                                     36.8f, 37.8f, 38.8f, 40.6f, 42.3f, 43.8f, 45.2f};
inline constexpr float EC1[ROWS] = {1.8f, 1.9f,  2.1f, 2.2f, 2.3f, 2.4f,  2.5f, 2.55f,
                                    2.6f, 2.65f, 2.7f, 2.8f, 2.9f, 2.95f, 3.0f};
inline constexpr float EC1U[ROWS] = {3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f,
                                     3.5f, 3.4f, 3.3f, 3.2f, 3.1f, 3.0f, 3.0f};
inline constexpr float HOZ[ROWS] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f,
                                    2.0f, 2.0f, 1.9f, 1.8f, 1.7f, 1.6f, 1.55f};
inline constexpr float EC2[ROWS] = {2.0f, 2.0f,  2.0f,  2.0f, 2.0f,  2.0f,  2.0f, 2.0f,
                                    2.0f, 2.03f, 2.06f, 2.1f, 2.14f, 2.17f, 2.2f};
inline constexpr float EC2U[ROWS] = {3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f,
                                     3.5f, 3.1f, 2.7f, 2.5f, 2.4f, 2.3f, 2.2f};
inline constexpr int KPR[ROWS] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 2, 2};
}  // namespace din1045_1

// DIN EN 1992-1-1 Table 3.1 with the national annex (rows 1..15) and the UHPFRC classes (rows 16..18):
// mean modulus Ecm [GPa], eps_c1, eps_cu1, n, eps_c2, eps_cu2 [per mille] and the number of constraint
// points of the parabola-rectangle fit.
namespace en1992 {
inline constexpr int ROWS = 18;
inline constexpr float ENECM[ROWS] = {27, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 41, 42, 44, 45, 46, 48, 50};
inline constexpr float ENC1[ROWS] = {1.8f, 1.9f, 2.0f, 2.1f, 2.2f, 2.25f, 2.3f, 2.4f, 2.45f,
                                     2.5f, 2.6f, 2.7f, 2.8f, 2.8f, 2.8f,  2.6f, 2.6f, 2.6f};
inline constexpr float ENC1U[ROWS] = {3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f,
                                      3.2f, 3.0f, 2.8f, 2.8f, 2.8f, 2.8f, 2.6f, 2.6f, 2.6f};
inline constexpr float ENHZ[ROWS] = {2.0f,  2.0f, 2.0f,  2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f,
                                     1.75f, 1.6f, 1.45f, 1.4f, 1.4f, 1.4f, 1.0f, 1.0f, 1.0f};
inline constexpr float ENC2[ROWS] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f,
                                     2.2f, 2.3f, 2.4f, 2.5f, 2.6f, 2.6f, 2.6f, 2.6f, 2.6f};
inline constexpr float ENC2U[ROWS] = {3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f,
                                      3.1f, 2.9f, 2.7f, 2.6f, 2.6f, 2.6f, 2.6f, 2.6f, 2.6f};
inline constexpr float ENKPR[ROWS] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2};
inline constexpr int FIRST_UHPFRC_ROW = 16;
}  // namespace en1992

// DIN 1045:1988, rows 1..4 (B55, B45, B35, B25): Grasser's a and c (b = -0.2066 for every row), the
// ultimate strain eps_u [per mille], beta_R [N/mm^2] and the moduli E and G [10^4 N/mm^2]. FKB, indexed
// by the unit system KEH, brings the class code to kp/cm^2.
namespace din1045_1988 {
inline constexpr int ROWS = 4;
inline constexpr float AGR[ROWS] = {0.828f, 0.97f, 1.149f, 1.395f};
inline constexpr float BGR = -0.2066f;
inline constexpr float CGR[ROWS] = {-0.081f, 0.061f, 0.24f, 0.489f};
inline constexpr float EAC1U[ROWS] = {2.9f, 3.1f, 3.3f, 3.5f};
inline constexpr float BR[ROWS] = {30.0f, 27.0f, 23.0f, 17.5f};
inline constexpr float EMB[ROWS] = {3.9f, 3.7f, 3.4f, 3.0f};
inline constexpr float GMB[ROWS] = {1.6f, 1.5f, 1.4f, 1.3f};
inline constexpr float FKB[3] = {1.0f, 10.0f, 10.0f};
}  // namespace din1045_1988

// Law builder of the table classes. The class is the one identified in BEKL; BN is its class code (below
// 1000 selects DIN 1045:1988), NV the number of tendons, KDIN the code selector (0 DIN 1045-1, any other
// value DIN EN 1992-1-1) and KSTW = 2 asks for the ultimate law as hyperbola with design values.
// EC is the modulus choice on entry (0 formula, 1 table, other given) and the modulus of the class or
// the given one on return, without alpha,E (the law and state I carry alpha,E; a rebuild that takes EC
// as given gets the same law); GAMCS returns gamma,c', A0 alpha,i or 1/k. AE, PHI, AR, AD, AER are alpha,E,
// the creep coefficient, alpha,R, alpha,D and alpha,ER. The UHPFRC rows (DIN EN 1992-1-1) take the law of
// the UHPFRC guideline (uhpfrc_class_law: the modulus choice as there, alpha,E does not act, SOBE.AA, BB
// and VS = 1 written). Writes WERK, the default limit strains of DEHN (members 1 to 6, when all six are
// 0), SOBE.VS for the UHPFRC rows and SOBE.BB on the DIN 1045:1988 path;
// the law and its polynomial become plot curves 1 and 2 (deformation) and 3 and 4 (ultimate), IZ the last.
//
//   BN        in       class code
//   NV        in       number of tendons
//   GAMCS     out      gamma,c'
//   EC        in/out   modulus choice on entry, modulus of the class on return [10^3 N/mm^2]
//   A0        out      alpha,i or 1/k
//   AE, PHI, AR, AD, AER   in   alpha,E, creep coefficient, alpha,R, alpha,D, alpha,ER
//   W         work     law-fit work arrays
//   KDIN      in       code selector
//   KSTW      in       2: ultimate law as hyperbola with design values
//   XZZ, YZZ  out      (NWDIM, KU)  plot curves 1 to 4
//   NXV       out      (KU)  points per plot curve
//   IZ        out      last plot curve written
// Aborts (abort_input), with a message, on a class that has no row in the tables of the code (no class, a
// UHPFRC class under DIN 1045-1), on a UHPFRC class in the mean-value method, and on every failure of a
// fit; the caller tests the sign right after the call.
void BEKOAP(float BN, int NV, float& GAMCS, float& EC, float& A0, float AE, float PHI, float AR, float AD,
            float AER, LawFitWork& W, int KDIN, int KSTW, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV,
            int& IZ);

// Helpers shared by the law builders.

// WERK coefficients of the signed absolute strain (compression negative) from the per-mille coefficients
// c(1..4) of the compressive strain: out(1) = -1e3*c(1), out(2) = 1e6*c(2), out(3) = -1e9*c(3),
// out(4) = 1e12*c(4).
//   c     in    (4)  per-mille coefficients
//   out   out   (4)  coefficients of the signed absolute strain
// No abort.
void werk_from_per_mille(Vec<const float> c, Vec<float> out);

// Loads the constraint strains of the next fit into W.XZW (the rest 0). A fit stretches them in place for
// creep, so every fit gets a fresh copy of the unstretched list.
//   W         out   law-fit work arrays; XZW written
//   strains   in    constraint strains [per mille]
// No abort.
void load_constraints(LawFitWork& W, std::initializer_list<float> strains);

// Refuses a class for which a builder has no table row: the class message on the result unit and the
// control window, then the abort.
//   value    in   class code shown in the message
//   reason   in   optional reason line (null for none)
// Aborts always (abort_input).
void refuse_class(float value, const char* reason);

}  // namespace talvor
