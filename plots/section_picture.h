// The picture of the cross-section: outlines, bars, tendons and, after an equilibrium, the compression
// zone, as a child window of the results frame.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Opens a section picture at (PLOX, PLOYO) with the graph size IPIX x IPIY of QWPLOT: girder-end outline
// XB, YB with bars XF, YF and tendons XV, YV; midspan outline XBM, YBM with bars XFM, YFM; the tension
// zone XBZ, YBZ when NFAS > 0; curve storage XDATA, YDATA (LDIM curves); IPLD the largest point count;
// NRP selects the caption. Gives up with a negative KRW when it would need more than LDIM curves.
void BIQWTO(int NH, int NB, int ND, int NF, int NV, int NTOB, int NSMP, int NFAS, Vec<const float> XB,
            Vec<const float> YB, Vec<const float> XF, Vec<const float> YF, Vec<const float> XV,
            Vec<const float> YV, Vec<const float> XBM, Vec<const float> YBM, Vec<const float> XFM,
            Vec<const float> YFM, Vec<const float> XBZ, Vec<const float> YBZ, Mat<double> XDATA,
            Mat<double> YDATA, int LDIM, int IPLD, int NRP);

}  // namespace talvor
