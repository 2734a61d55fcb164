// Gauss elimination with complete pivoting: solutions for several right-hand sides, the inverse, or the
// determinant alone, in 8-byte (DGAUSS) and 4-byte (GAUSS) reals.
//
// A(1..n, 1..n) holds the matrix; INC > 0 right-hand sides stand in columns n+1..n+INC, INC < 0 asks for
// the inverse (the routine writes the unit matrix into columns n+1..2n itself), INC = 0 for the
// determinant only. A non-zero FEHLER on entry carries a check column through the elimination (one more
// column). On return the solutions or the inverse stand in columns n+1.., in the unknowns' own order, and
// A(1, 1) holds the determinant. FEHLER returns the verdict: > 0 regular, < 0 a singular or
// ill-conditioned step was passed after a warning (solution doubtful), 0 stopped at a singular step (or
// n <= 0; nothing valid). The warnings go to the result unit.
//
// KSING (optional) receives the first singular step K (0 when none): the rows that caused it are
// IROW(K..n) on return, as passed in. The fit uses them to demote dependent constraint points.
//
// Sizes: n <= rows of A and of ICOL, IROW; the columns of A must hold n + m (+1 with the check column)
// and at least n + 1 (the stop test of a singular step reads column n + 1). A violation is a programming
// error of the caller and throws ProgrammingError.
//
// Arguments of both routines (in the order of each):
//   INP          in       n, the order of the system
//   INC          in       right-hand sides m (> 0), inverse (< 0), determinant only (0)
//   ICOL, IROW   work     (n)  pivot columns and rows; IROW as above after a singular step
//   FEHLER       in/out   check-column switch on entry, the verdict on return
//   A            in/out   (n, n + m [+1])  matrix and right-hand sides; solutions or inverse, determinant
//   KSING        out      optional: first singular step, 0 when none
// No unit-sign abort: a singular system is reported by FEHLER and a warning on the result unit.
#pragma once

#include "platform/farray.h"

namespace talvor {

void DGAUSS(int INP, int INC, Vec<int> ICOL, Vec<int> IROW, double& FEHLER, Mat<double> A,
            int* KSING = nullptr);

void GAUSS(int INP, int INC, float& FEHLER, Mat<float> A, Vec<int> ICOL, Vec<int> IROW, int* KSING = nullptr);

}  // namespace talvor
