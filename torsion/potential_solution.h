// Solution of the potential method for one polygon in its principal axes: influence matrix of the strips at
// the collocation points with its row control, one triangulation for four right-hand sides, the area
// integrals of the strip potentials, and from them the shear centre and the two torsion constants.
// The strips and boundary values come from TEILEN (torsion/potential_method.h); the matrix lives in MATR.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Shear centre and torsion constants of the polygon prepared by TORPOT and TEILEN.
//   in:  RAWE (strips, collocation points, RX, RY, RWX, RWY, M); KOOR NN, X, Y; the principal-axis
//        moments in QUER (F, X2, Y2, X1Y2, X2Y1)
//   out: TOST XM, YM (shear centre in principal axes [m]), TWS, TWM [m^4]; RAWE QX, QY; RX, RY overwritten
// Failure (no abort): a row of the influence matrix fails its control, or the matrix is singular:
// a message line on the result unit (none with tell = false, for a caller that evaluates the polygon
// otherwise then) and TWS = -10, TWM = -1 (XM, YM not written).
// Report: output level STEU LZA >= 4 row sums, diagonal and the integrals; LZA >= 5 also charges and
// boundary values (all outside the page budget, except the 3 lines of a defective row).
void LOESEN(bool tell = true);

// Gauss elimination of MATR A(1..N, 1..N) with a pivot search in each column; reduces R alongside.
//   in:     N number of equations; EPS pivot magnitude up to which a pivot counts as zero
//   in/out: R(N) right-hand side, reduced in place (indexed by row)
//   out:    ID number of pivots of magnitude EPS or less (0 for a regular matrix); MATR A holds the
//           multipliers and the triangle, KONTR(c) the pivot row of column c, DIAG the pivots
// No failure signal: a zero pivot leaves its column uneliminated and is counted in ID.
void BTRIAN(int N, Vec<float> R, float EPS, int& ID);

// Back substitution in pivot order on the triangle left by BTRIAN.
//   in:  N; R(N) reduced right-hand side (indexed by row)
//   out: X(N) solution (indexed by column)
void BRUECK(int N, Vec<const float> R, Vec<float> X);

// Reduces a further right-hand side with the multipliers stored by BTRIAN; KONTR is left unchanged.
//   in:     N
//   in/out: R(N)
void BNEURS(int N, Vec<float> R);

// Area integrals over the polygon KOOR NN, X, Y of the strip potentials (the angle under which each strip
// is seen), weighted by the strip charges RAWE QX and QY.
//   out: VOLX, VOLY
void VOLUM(float& VOLX, float& VOLY);

}  // namespace talvor
