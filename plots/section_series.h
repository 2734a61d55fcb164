// The state of a section picture while it is built, and its series: the point sets of the section, the
// series the outline, the reinforcement, the compression body and the strain diagram are stored as, and
// the extents and values that the picture (plots/section_picture.h) and its strain diagram
// (plots/strain_diagram.h) both read. Section coordinates as there: y horizontal, z positive downward [m].
#pragma once

#include "platform/farray.h"
#include "platform/graphics.h"

namespace talvor {

// The point sets of a section picture. Polygon arrays hold one element more than their corners: the
// picture writes the closing point (the first corner) there.
struct SectionSets {
    Vec<float> XB, YB;  // outline drawn (girder end, or the critical section) [m]; closing point written
    Vec<const float> XF, YF;  // bar centres [m]
    Vec<const float> XV, YV;  // tendon centres [m]
    Vec<float> XBM, YBM;      // compression body (ND corners) or midspan outline (NB corners, NH not 0) [m];
                              // closing point written
    Vec<const float> XFM, YFM;  // midspan bar centres [m]
    Vec<float> XBZ, YBZ;        // fibre tension block (NFAS corners) [m]; read only when NFAS > 0; closing
                                // point written
};

// The state of one section picture while it is built; nothing of it survives the call.
struct SectionPicture {
    Mat<double> XDATA, YDATA;  // (IPLD, LDIM): series k in rows 1..NPP(k) of column k, points (y, YMAX - z)
    int LDIM = 0, IPLD = 0;
    int ISET = 0;                                             // series filled so far
    FVec<int, graphics::MAX_SERIES> NPP;                      // points per series
    FVec<graphics::SeriesStyle, graphics::MAX_SERIES> STYLE;  // style per series
    int NDHN = 0;  // strain diagram: 0 not drawn, 1 drawn, -1 suppressed (irregular outline)
    // Extents of the outline: YMAX = 0, YMIN = -(largest z), XMAX, XMIN [m]; VH largest z over the width,
    // JVH = NINT(100 VH), BR the width [m].
    float YMAX = 0.0f, YMIN = 0.0f, XMAX = 0.0f, XMIN = 0.0f, VH = 0.0f, BR = 0.0f;
    long long JVH = 0;
    // Axis ranges and grid spacing of the graph [m].
    float XLO = 0.0f, XHI = 0.0f, YLO = 0.0f, YHI = 0.0f, GRID = 0.0f;
    float XVKM = 0.0f;   // drawn length of the moment vector [m]
    float X_MAX = 0.0f;  // half-width of the x range used by the strain diagram [m] (axis tables A and B)
    // Values taken on the way for the neutral axis and the strain diagram [m].
    float YBMA = 0.0f, YBMI = 0.0f, YQHH = 0.0f;  // largest and smallest z of the outline, its height
    float YDMA = 0.0f, YDMI = 0.0f, XDMA = 0.0f;  // compression body: largest and smallest z, largest y
    float YFMX = 0.0f, YVMX = 0.0f;               // largest z of the bars and of the tendons (0 for none)
    float HZUG = 0.0f;                            // neutral axis to the outermost tension reinforcement
    float BYOG = 0.0f;                            // reference level of the outline
};

// Adds the points (X(i), Y(i)), i = 1..n, as the next series of the picture, stored as (y, YMAX - z),
// in the style given. ISET counts every series; one beyond LDIM is counted but not stored. n beyond the
// rows IPLD is a ProgrammingError.
void add_series(SectionPicture& P, Vec<const float> X, Vec<const float> Y, int n,
                const graphics::SeriesStyle& style);

}  // namespace talvor
