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

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_plots_records();

}  // namespace talvor
