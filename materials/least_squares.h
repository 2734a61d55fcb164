// Polynomial least squares through constraint points, in 8-byte (DLSWC2) and 4-byte (LSWC2) reals.
//
// The fit finds p(x) = A(1) + A(2)*x + ... + A(N)*x^(N-1) for M points (x_i, y_i). The first KK points are
// constraint points that p passes through exactly; over the other points p minimises the unweighted sum
// of squared deviations. ZWAPU prepares a fit: it finds the constraint abscissae among the points and
// gives the order in which the caller hands the points over, constraint points first.
//
// A caller runs a fit in this order: constraint abscissae into XZW; ZWAPU; points in fitting order
// D1(1, i) = X(NZW(i)), F(i) = Y(NZW(i)); DLSWC2 or LSWC2 with KK = K; test the sign of EINAUS.KRW at once
// and return when it is negative; fitted values p(x_i) = sum_j DUMY(i, j)*A(j) in fitting order.
//
// Arrays are the caller's, with their declared sizes carried by the views:
//   PHI, DUMY (MDIM, NDIM)   design matrix (work) and its copy x_i^(j-1) left for the caller
//   F (MDIM)                 ordinates (in), then work
//   A (NDIM)                 coefficients (out)
//   D1 (NDIM, MDIM)          D1(1, i) abscissa x_i (in), then work
//   D2 (NDIM, NNDIM)         work of the two eliminations
//   ICOL, IROW (NDIM)        pivot records of the eliminations
// KK returns the number of constraint points the fit kept: dependent constraint points (a singular
// constraint block) become ordinary points with a note on the result unit. NX != 0 writes the trace blocks
// of the matrices to the result unit.
//
// Failures are reported on the result unit and the control window and negate EINAUS.KRW: KK < 0, a final
// system the elimination cannot solve, and sizes the arrays cannot hold (M <= MDIM, N <= NDIM,
// KK <= min(N, M), and D2 wide enough for the inverse of the constraint block and for the final system:
// 2*KK+1 and N+2 columns in 8-byte reals, 2*KK and N+1 in 4-byte reals).
#pragma once

#include "platform/farray.h"

namespace talvor {

// Matches the K constraint abscissae XZW (given in the order in which their points occur) to the N
// points X within a relative 0.5 %, marks them "Z" in KZW (blank otherwise), and returns the fitting
// order in NZW: NZW(1..K) the constraint points, NZW(K+1..N) the others in their own order. A constraint
// abscissa that finds no point (or sizes the arrays cannot hold) is reported and negates EINAUS.KRW: that
// order must not be used.
void ZWAPU(int N, int K, Vec<const float> X, Vec<const float> XZW, Vec<char> KZW, Vec<int> NZW);

void DLSWC2(int M, int N, int NX, int& KK, Vec<int> ICOL, Vec<int> IROW, Mat<double> D2, Mat<double> PHI,
            Vec<double> F, Vec<double> A, Mat<double> D1, Mat<double> DUMY);
void LSWC2(int M, int N, int NX, int& KK, Mat<float> D2, Vec<int> ICOL, Vec<int> IROW, Mat<float> PHI,
           Vec<float> F, Vec<float> A, Mat<float> D1, Mat<float> DUMY);

// One basis row A(1..N) = 1, D, D^2, ..., D^(N-1) by repeated multiplication.
void DLSWC3(Vec<double> A, double D, int N);
void LSWC3(Vec<float> A, float D, int N);

// The cores, called by DLSWC2 and LSWC2 right after the design matrix is built.
void DLSWC4(int M, int N, int NX, int& KK, Vec<int> ICOL, Vec<int> IROW, Mat<double> D2, Mat<double> PHI,
            Vec<double> F, Vec<double> A, Mat<double> D1);
void LSWC4(int M, int N, int NX, int& KK, Mat<float> D2, Vec<int> ICOL, Vec<int> IROW, Mat<float> PHI,
           Vec<float> F, Vec<float> A, Mat<float> D1);

}  // namespace talvor
