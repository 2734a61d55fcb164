/*
 * Draws one normalised stiffness diagram, with the computed values as a red straight line and the
 * polynomial as a blue smooth line over the same x column. The top of the y axis is taken from a
 * table by the largest value in the whole YDATA array. NOU then picks the upper or lower child
 * position and the title, and the legend, title and axis texts are placed by the system font
 * height.
 */
#include "plots/stiffness_diagram.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "frame/records.h"
#include "platform/graphics.h"
#include "platform/intrinsics.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "plots/plot_layout.h"
#include "plots/records.h"

namespace talvor {

namespace {

constexpr std::string_view USCH = "Steifigkeitsverläufe";
constexpr std::array<std::string_view, 2> TITL = {"seitliche Biegesteifigkeit EI_z",
                                                  "Torsionssteifigkeit GI_t"};
constexpr std::string_view TYAX = "normierte Steifigkeit [-]";
constexpr std::string_view TXAX = "Trägerlängsrichtung x/L [-]";
constexpr std::string_view TXRT = "Berechnete Steifigkeitswerte";
constexpr std::string_view TXBL = "Polynomapproximation";

// Top of the stiffness axis by the largest value M: the first row whose 4-byte bound M does not exceed;
// above the last bound the axis ends at 5.0.
struct StiffnessAxis {
    float bound;
    double ymax;
};
constexpr std::array<StiffnessAxis, 9> STIFFNESS_AXES = {{{1.001f, 1.0},
                                                          {1.105f, 1.1},
                                                          {1.205f, 1.2},
                                                          {1.305f, 1.3},
                                                          {1.405f, 1.4},
                                                          {1.505f, 1.5},
                                                          {2.005f, 2.0},
                                                          {3.005f, 3.0},
                                                          {4.005f, 4.0}}};

}  // namespace

void BI_EI_GI(Mat<const double> XDATA, Mat<const double> YDATA, int IST, int NOU) {
    // Checking NOU first keeps the title index NOU - 1 at 0 or 1.
    if (NOU != 1 && NOU != 2) throw ProgrammingError("BI_EI_GI: NOU " + std::to_string(NOU));
    Mat<const double> X = declared(XDATA, DIMX.NWDIM, DIMX.KU, "BI_EI_GI XDATA");
    Mat<const double> Y = declared(YDATA, DIMX.NWDIM, DIMX.KU, "BI_EI_GI YDATA");
    const Qwplot& q = QWPLOT;

    // The y range from the largest value of the whole array; the bounds are 4-byte reals, widened for the
    // comparison with the 8-byte value.
    double M = Y(1, 1);
    // Every element counts, including rows beyond IST and unused columns, so uncleared leftovers
    // can raise the axis.
    for (double v : Y.flat()) M = std::max(M, v);
    double ymax = 5.0;
    for (const StiffnessAxis& a : STIFFNESS_AXES) {
        if (M <= static_cast<double>(a.bound)) {
            ymax = a.ymax;
            break;
        }
    }

    graphics::Graph g;
    g.width = q.PLOPIX;
    g.height = q.PLOPIY;
    // x is fixed to the half span, 0 to 0.5 of x/L; y runs from 0 to the table top.
    g.x = {true, 0.0, 0.5, 0.0};
    g.y = {true, 0.0, ymax, 0.1};
    g.grid = true;
    g.axisTitles = false;
    const int h = screen::system_font_height();
    g.room = curve_plot_room(q.PLOPIX, q.PLOPIY, h);

    graphics::Series s[2];
    s[0].style = {RED, 2, 0, graphics::Link::Straight, 0, 0};
    s[0].y = Y.col(1);
    s[1].style = {BLUE, 2, 2, graphics::Link::Smooth, 11, 2};
    s[1].y = Y.col(2);
    // Both series share column 1 of XDATA as x and draw IST points; NOU 1 opens at PLOYO and NOU 2
    // at PLOYU.
    graphics::open_child_shared_x(CONTRL.CTRL_MDI, q.PLOX, NOU == 1 ? q.PLOYO : q.PLOYU, pass_caption(USCH),
                                  g, X.col(1), IST, s);

    const TextRows rows = curve_text_rows(q.PLOPIY, h);
    draw_legend_pair(TXRT, TXBL, q.PLOPIX, rows.row1, h);
    const std::string_view title = TITL[static_cast<std::size_t>(NOU - 1)];
    graphics::text(centred(q.PLOPIX, static_cast<int>(utf8_length(title)), h), rows.row0, title, BLACK);
    draw_axis_texts(TXAX, TYAX, q.PLOPIX, q.PLOPIY, h);
}

}  // namespace talvor
