// Plot-area layout of the results frame, the opening and closing of the frame, and the text placement
// shared by the curve plots (the material-law and stiffness diagrams).
//
// Hand-drawn texts are placed in pixels of a child's graph area, from its top-left corner with y downward;
// a position is the left end of the text's baseline. h is the system font height, queried at each call,
// and w = h / 2 the estimated width of one character; all pixel arithmetic is integer and truncates.
#pragma once

#include <string>
#include <string_view>

#include "platform/farray.h"
#include "platform/graphics.h"
#include "platform/intrinsics.h"

namespace talvor {

// Colours of the pictures.
inline constexpr graphics::Rgb BLACK{0, 0, 0}, BLUE{0, 0, 255}, RED{255, 0, 0}, ORANGE{255, 153, 51},
    GREY{160, 160, 160};

// Section layout of the plot area before a section picture.
//   XB, YB (NB of DIMS)  in   corner coordinates of the section outline, horizontal and vertical [m]
//   DELH                 in   height added to the vertical extent of the outline [m] (0 for the input
//                             picture)
// Writes QWPLOT except PLOYU: PLOPIX = WINB - DPXF, PLOPIY = FENHH - DPYV, PLOX = PLOYO = 0, NECK = 0 for
// 4, 8 or 12 corners (else 1), and the graph size IPIX x IPIY of the section picture by the aspect ratio
// JVH = NINT(100 * height / width): the whole child for JVH >= 200 or NECK = 0, else a square as wide as
// the child when WINB >= 500, else the frame goes back to its first width and place (WINB = WINBA,
// WINX = WINXA, for the rest of the run) and the graph is a square as high as the child.
// Never aborts. An outline without width is refused at input; meeting one here is a ProgrammingError.
void WINMDI(Vec<const float> XB, Vec<const float> YB, float DELH);

// Closes the results frame with all its plot children: its state variable CTRL_MDI becomes 0 and the
// window layer updates (the pictures not yet on disk are written).
void close_results_frame();

// Opens the results frame for the pictures that follow: the frame open so far closes with its children,
// then the frame opens at (WINX, WINY) of MDINIT with the client size WINB x WINH, captioned
// "Darstellung der Berechnungsergebnisse"; CTRL_MDI is its state variable.
void open_results_frame();

// The caption of a picture of the calculation: WHAT, then the pass it belongs to after STBILD, for example
// "WHAT – Lastfall 1, Kriechschritt 2, Iteration der größten Traglast, Schritt 3": the load case (when
// set), the creep step (with creep), and the pass: "gegebene Last" (all loads) or "ständige Last" (the
// permanent loads only), or the iteration ("Iteration der größten Traglast", with the permanent loads only
// "Iteration der kritischen ständigen Last", "Nachiteration der Druckstreben") with its step or "letzter
// Rechengang". Never aborts.
std::string pass_caption(std::string_view WHAT);

// ---- text placement of the curve plots -----------------------------------------------------------------

// Baselines of the three text rows of a curve plot: h, 2h, 3h when PLOPIY < 350, else (5h) / 4 and its
// multiples.
struct TextRows {
    int row0, row1, row2;
};
TextRows curve_text_rows(int PLOPIY, int h);

// The pixels at the edges of a curve plot's graph area that its hand-drawn texts take (title rows above,
// the axis texts left and below); the graph's tick labels go inside them.
graphics::Room curve_plot_room(int PLOPIX, int PLOPIY, int h);

// Left end of a text of n characters centred in the width W.
int centred(int W, int n, int h);

// The legend pair of a curve plot on row 1: A in red, B in blue, 10 pixels apart, centred as a pair in
// PLOPIX.
void draw_legend_pair(std::string_view A, std::string_view B, int PLOPIX, int row1, int h);

// The axis texts of a curve plot, both black: the x-axis text centred at y = PLOPIY * 96 / 100, then the
// y-axis text turned by 90 degrees (reading upward) at x = PLOPIX * 85 / 1000, y = (PLOPIY + n * w) / 2.
// The text angle stays at 90 degrees: nothing more is drawn in the child.
void draw_axis_texts(std::string_view XTEXT, std::string_view YTEXT, int PLOPIX, int PLOPIY, int h);

// The caller's plot array seen with the dimensions the routine declares for it (rows x cols, column
// after column over the same storage). Dimensions the storage cannot hold are a ProgrammingError.
template <class T>
Mat<T> declared(Mat<T> a, int rows, int cols, const char* what) {
    if (rows < 0 || cols < 1 || static_cast<long>(rows) * cols > static_cast<long>(a.ld()) * a.cols())
        throw ProgrammingError(std::string(what) + ": array of " + std::to_string(a.ld()) + " x " +
                               std::to_string(a.cols()) + " declared as " + std::to_string(rows) + " x " +
                               std::to_string(cols));
    return Mat<T>(a.data(), rows, cols);
}

}  // namespace talvor
