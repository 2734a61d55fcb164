// The picture of a cross-section as a plot child of the results frame: the concrete outline, the bars,
// the tendons and, in the ultimate-limit-state picture, the compression body and the fibre tension
// block, with the neutral axis, the strain diagram and the moment vector, a legend and axis captions.
//
// Section coordinates: the arrays whose names begin with X hold the horizontal ordinate y, those whose
// names begin with Y the vertical ordinate z, positive downward, in metres, in the girder's own axes (its
// top at z = 0). A point (y, z) is drawn at (y, -(z + ZBEZ.ZO)), upright and where the input system has it.
#pragma once

#include <string>

#include "platform/farray.h"
#include "platform/graphics.h"
#include "plots/section_series.h"

namespace talvor {

// The caption of a section picture: for the ultimate-limit-state picture (NRP = 1) "Betondruckkörper im
// GZT" with the pass it belongs to (pass_caption); for the input picture what it shows, the section (NH
// not 0: the sections at the girder end and at midspan) with its bars (NF) and tendons (NV), for example
// "Querschnitt mit schlaffer und vorgespannter Bewehrung". Never aborts.
std::string section_caption(int NRP, int NH, int NF, int NV);

// The section picture up to its drawing: start values, extents, axis ranges, the data sets as series
// (with the closing elements of the polygons written) and the neutral-axis step. The axis ranges come from
// the tables by the proportions of the section; when the table row does not hold every corner, bar,
// tendon and fibre-block point, they are fitted to all of them with a margin. Arguments as for BIQWTO;
// P receives the state. Never aborts: more series than LDIM are counted in ISET and not stored.
void build_section_picture(SectionPicture& P, int NH, int NB, int ND, int NF, int NV, int NFAS,
                           const SectionSets& S, Mat<double> XDATA, Mat<double> YDATA, int LDIM, int IPLD);

// The section picture, opened at (PLOX, PLOYO) of QWPLOT with the graph size IPIX x IPIY; the results
// frame must be open and QWPLOT set by WINMDI for the outline that gives the height. The picture is drawn
// at one scale on both axes: the extent of the section (with the margin of the fitted ranges, the strain
// diagram and the moment vector) that needs the coarser scale sets it, and the other axis range grows to
// fill the plot area, so that shapes and angles are drawn true.
//   NH            in    0: one section; not 0: duo-pitch girder, whose midspan outline (XBM, YBM, NB
//                       corners) and midspan bars (XFM, YFM) are drawn as well
//   NB            in    corners of the outline XB, YB (and of a midspan outline), at most NBD - 1
//   ND            in    corners of the compression body in XBM, YBM; 0 = none (input picture)
//   NF, NV        in    bars in XF, YF (and XFM, YFM); tendons in XV, YV
//   NTOB, NSMP    in    handed on to the legend (both callers pass 0)
//   NFAS          in    corners of the fibre tension block in XBZ, YBZ; 0 = none
//   S             in/out  the point sets (see SectionSets); the closing elements of the polygons drawn
//                       are written
//   XDATA, YDATA  out   8-byte work arrays, declared (IPLD, LDIM): series k in column k
//   LDIM          in    series columns, 1 to 15
//   IPLD          in    rows per column: at least the largest point count of any series
//   NRP           in    1 ultimate-limit-state picture; else the input picture (captions: section_caption)
// Reads QWPLOT, CONTRL, ZBEZ, the failure state in VERF and IDEX, STEU PI, and ALDI ALF_PL (the moment-vector
// angle; set to 0 when no series slot is left for the vector, and handed to the legend).
// Abort: more series than LDIM writes "Abbruch in BIQWTO_S" with ISET and LDIM to the control window and
// negates KRW; no child is opened and no legend drawn. An outline without width, LDIM outside 1..15 or
// counts beyond the arrays are a ProgrammingError.
void BIQWTO(int NH, int NB, int ND, int NF, int NV, int NTOB, int NSMP, int NFAS, const SectionSets& S,
            Mat<double> XDATA, Mat<double> YDATA, int LDIM, int IPLD, int NRP);

}  // namespace talvor
