// The diagram of a concrete law: the sampled law and its polynomial, normalised stress over strain.
#pragma once

#include "platform/farray.h"
#include "platform/text.h"

namespace talvor {

// Opens a law diagram at (PLOX, PLOYO) for NOU = 1 or (PLOX, PLOYU) for NOU = 2, captioned with the
// code-family title WINTIT (0..7) and the description row NTX (1..10), with the legend LEGBKL; draws the
// curves IA..IE of XZ, YZ (NXV points each; strains in per mille, normalised stresses) through the curve
// storage XDATA, YDATA.
void BILD2F(int WINTIT, int NTX, Mat<double> XDATA, Mat<double> YDATA, Mat<const float> XZ,
            Mat<const float> YZ, const Chars<32>& LEGBKL, int IA, int IE, int NDIM, int LDIM,
            Vec<const int> NXV, int IPLD, int NOU);

}  // namespace talvor
