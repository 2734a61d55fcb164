// The diagram of a normalised stiffness distribution over the half span: computed values and the fitted
// polynomial.
#pragma once

#include "platform/farray.h"

namespace talvor {

// One stiffness-distribution diagram as a plot child of the results frame, at (PLOX, PLOYO) for NOU = 1
// or (PLOX, PLOYU) for NOU = 2, with the graph size PLOPIX x PLOPIY of QWPLOT (the half-height layout),
// captioned with the pass it belongs to (pass_caption, after STBILD).
//   XDATA (NWDIM, KU)   in   column 1: x/L [-] of the plot points
//   YDATA (NWDIM, KU)   in   column 1: computed normalised stiffness [-]; column 2: the polynomial at the
//                            same points; the y range (0 to 1.0 ... 0 to 5.0) follows the largest value of
//                            the whole array, so the caller clears what it does not fill
//   IST                 in   number of points, at most NWDIM
//   NOU                 in   1 lateral bending stiffness EI_z (upper child), 2 torsional stiffness GI_t
//                            (lower child)
// Never aborts; IST beyond NWDIM or another NOU is a ProgrammingError.
void BI_EI_GI(Mat<const double> XDATA, Mat<const double> YDATA, int IST, int NOU);

}  // namespace talvor
