// The tables of the concrete classes of every design code: their moduli, strains and law parameters by
// class row, which the builders of the table-class laws (materials/table_class_laws.h) and of the given
// and UHPFRC laws (materials/given_concrete_laws.h) read.
#pragma once

namespace talvor {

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

}  // namespace talvor
