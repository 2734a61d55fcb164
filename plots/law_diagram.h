// The diagram of a concrete law: the sampled law after the design code and its polynomial approximation,
// normalised stress over strain.
#pragma once

#include "platform/farray.h"
#include "platform/text.h"

namespace talvor {

// One material-law diagram as a plot child of the results frame, at (PLOX, PLOYO) for NOU = 1 or
// (PLOX, PLOYU) for NOU = 2, with the graph size PLOPIX x PLOPIY of QWPLOT (the half-height layout).
//   WINTIT              in    code family 0..7: the child caption ("Betonwerkstoffverhalten nach ...")
//   NTX                 in    description row 1..10: the plot title ("für Verformungen: ...") of the
//                             newer codes; the families of DIN 1045:1988 (WINTIT 2, 5) name the law
//                             drawn instead: curves 1, 2 Grasser's hyperbola with Beta,P, curves 3, 4
//                             the parabola-rectangle law with Beta,R, for deformations (NOU = 1) or the
//                             ultimate limit state (NOU = 2)
//   XDATA, YDATA        work  (IPLD, LDIM) 8-byte plot points; columns 1 and 2 are overwritten
//   XZ, YZ              in    (NDIM, LDIM) sampled curves: strain [per mille], stress / strength [-]
//   LEGBKL              in    concrete class line drawn under the legend ("Festigkeitsklasse ...")
//   IA, IE              in    first and last column of XZ, YZ to draw, IA <= IE <= IA + 1: the law and
//                             its polynomial (IA = IE: the law alone)
//   NDIM, LDIM          in    declared dimensions of XZ, YZ (LDIM also of XDATA, YDATA and NXV)
//   NXV (LDIM)          in    points per column
//   IPLD                in    declared rows of XDATA, YDATA; at least every NXV(k) drawn
//   NOU                 in    1 upper child, 2 lower child
// The x range follows the largest strain drawn (0 to 3 ... 0 to 25 per mille; above 25 the graph scales
// itself), the y range is 0 to 1.03. Never aborts; arguments outside these conditions are a
// ProgrammingError.
void BILD2F(int WINTIT, int NTX, Mat<double> XDATA, Mat<double> YDATA, Mat<const float> XZ,
            Mat<const float> YZ, const Chars<32>& LEGBKL, int IA, int IE, int NDIM, int LDIM,
            Vec<const int> NXV, int IPLD, int NOU);

}  // namespace talvor
