// Named global records of the plots that the main program touches.
#pragma once

namespace talvor {

// Plot child geometry [pixels].
struct Qwplot {
    int PLOPIX = 0;  // width of the graph area of a curve-plot child
    int PLOPIY = 0;  // height of the graph area of a curve-plot child
    int PLOX = 0;    // x position of every plot child; always 0
    int PLOYO = 0;   // y position of the upper (or only) child; always 0
    int PLOYU = 0;   // y position of the lower child
    int IPIX = 0;    // width of the graph area of the section picture
    int IPIY = 0;    // height of the graph area of the section picture
    int NECK = 0;    // 0 when the outline has 4, 8 or 12 corners, else 1
};
extern Qwplot QWPLOT;

// What the pictures of the calculation belong to, for their captions: the load-case loop, the creep
// procedure and each evaluation pass set it before the pass draws its stiffness diagrams and its
// compression zone.
struct Stbild {
    int LFNR = 0;   // load case of the example, counted from 1 in the order of the data file
    int KRSCH = 0;  // step 1 to 3 of the creep procedure; 0 without creep
    int ITART = 0;  // pass: 0 the given load, 1 the maximum-load iteration, 2 the strut post-iteration
    int ITSCH = 0;  // step of that iteration, counted from 1 at its start; 0 its final pass
    int KPHI = 0;   // load set of the girder analysis: 0 all loads, not 0 the permanent loads only
};
extern Stbild STBILD;

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_plots_records();

}  // namespace talvor
