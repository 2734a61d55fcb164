#include "plots/section_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "plots/legend.h"
#include "plots/plot_layout.h"
#include "plots/records.h"
#include "plots/strain_diagram.h"
#include "section/records.h"

namespace talvor {

namespace {

// A row of the axis tables: the y range from YLO to 0.01, the x range from -A to +A, the grid spacing,
// the drawn length of the moment vector and the half-width used by the strain diagram [m].
struct AxisRow {
    float bound;
    float YLO, A, GRID, XVKM, X_MAX;
};

// Table A, slender sections (JVH >= 200), by the largest z.
constexpr std::array<AxisRow, 9> TABLE_A = {{{0.65f, -0.65f, 0.16f, 0.1f, 0.15f, 0.16f},
                                             {0.85f, -0.85f, 0.21f, 0.1f, 0.2f, 0.21f},
                                             {1.05f, -1.05f, 0.26f, 0.1f, 0.25f, 0.26f},
                                             {1.25f, -1.26f, 0.31f, 0.1f, 0.3f, 0.31f},
                                             {1.65f, -1.66f, 0.41f, 0.1f, 0.4f, 0.41f},
                                             {2.05f, -2.06f, 0.51f, 0.1f, 0.5f, 0.51f},
                                             {2.45f, -2.46f, 0.61f, 0.2f, 0.6f, 0.61f},
                                             {2.85f, -2.86f, 0.71f, 0.2f, 0.7f, 0.71f},
                                             {0.0f, -4.06f, 1.01f, 0.2f, 1.0f, 1.01f}}};

// Table B, regular outlines (4, 8 or 12 corners) that are not slender, by the width alone.
constexpr std::array<AxisRow, 8> TABLE_B = {{{0.3f, -0.65f, 0.16f, 0.1f, 0.15f, 0.16f},
                                             {0.4f, -0.85f, 0.21f, 0.1f, 0.2f, 0.21f},
                                             {0.5f, -1.05f, 0.26f, 0.1f, 0.25f, 0.26f},
                                             {0.6f, -1.26f, 0.31f, 0.1f, 0.3f, 0.31f},
                                             {0.7f, -1.46f, 0.36f, 0.1f, 0.35f, 0.36f},
                                             {0.8f, -1.66f, 0.41f, 0.1f, 0.4f, 0.41f},
                                             {0.9f, -1.86f, 0.46f, 0.1f, 0.45f, 0.46f},
                                             {0.0f, -2.06f, 0.51f, 0.2f, 0.5f, 0.51f}}};

// Table C, irregular outlines that are not slender, by the largest z: the x range runs from -0.01 to
// RIGHT when the outline lies right of the axis, else from -HALF to +HALF.
struct IrregularRow {
    float bound;
    float YLO, GRID, RIGHT, XVKM_RIGHT, HALF, XVKM_HALF;
};
constexpr std::array<IrregularRow, 4> TABLE_C = {{{1.01f, -1.01f, 0.1f, 1.01f, 1.0f, 0.51f, 0.5f},
                                                  {2.01f, -2.01f, 0.2f, 2.01f, 2.0f, 1.01f, 1.0f},
                                                  {4.01f, -4.01f, 0.2f, 4.01f, 4.0f, 2.01f, 2.0f},
                                                  {0.0f, -10.01f, 0.5f, 10.01f, 10.0f, 5.01f, 5.0f}}};

// The first row whose bound the value does not exceed; the last row takes everything else.
template <class Row, std::size_t N>
const Row& first_row(const std::array<Row, N>& table, float value) {
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (value <= table[i].bound) return table[i];
    return table[N - 1];
}

// Writes the first corner after the last one: the polygon is drawn closed.
void close_polygon(Vec<float> X, Vec<float> Y, int n) {
    X(n + 1) = X(1);
    Y(n + 1) = Y(1);
}

float largest(Vec<const float> v, int n) {
    float m = v(1);
    for (int i = 2; i <= n; ++i) m = std::max(m, v(i));
    return m;
}
float smallest(Vec<const float> v, int n) {
    float m = v(1);
    for (int i = 2; i <= n; ++i) m = std::min(m, v(i));
    return m;
}

// The box that holds every point drawn: y from YLOW to YHIGH, z from ZTOP (highest) to ZBOTTOM [m].
struct Extent {
    float YLOW = 0.0f, YHIGH = 0.0f, ZTOP = 0.0f, ZBOTTOM = 0.0f;
    bool empty = true;
    void add(Vec<const float> X, Vec<const float> Y, int n) {
        for (int i = 1; i <= n; ++i) {
            if (empty) {
                YLOW = YHIGH = X(i);
                ZTOP = ZBOTTOM = Y(i);
                empty = false;
            }
            YLOW = std::min(YLOW, X(i));
            YHIGH = std::max(YHIGH, X(i));
            ZTOP = std::min(ZTOP, Y(i));
            ZBOTTOM = std::max(ZBOTTOM, Y(i));
        }
    }
};

// Every corner, bar, tendon, compression-body and fibre-block point the picture draws.
Extent drawn_extent(int NH, int NB, int ND, int NF, int NV, int NFAS, const SectionSets& S) {
    Extent e;
    e.add(S.XB, S.YB, NB);
    if (NH != 0) e.add(S.XBM, S.YBM, NB);
    if (ND > 0) e.add(S.XBM, S.YBM, ND);
    e.add(S.XF, S.YF, NF);
    if (NH != 0) e.add(S.XFM, S.YFM, NF);
    e.add(S.XV, S.YV, NV);
    if (NFAS > 0) e.add(S.XBZ, S.YBZ, NFAS);
    return e;
}

// Points on the edge of a range count as held up to half a millimetre: the table rows end 0.01 m beyond
// the section sizes they are made for, and the sizes meet the bounds in 4-byte reals.
constexpr float HOLD_TOLERANCE = 0.0005f;
// The margin around everything drawn when the ranges are fitted to it [m].
constexpr double FIT_MARGIN = 0.05;

bool holds(const SectionPicture& P, const Extent& e) {
    return e.YLOW >= P.XLO - HOLD_TOLERANCE && e.YHIGH <= P.XHI + HOLD_TOLERANCE &&
           -e.ZBOTTOM >= P.YLO - HOLD_TOLERANCE && -e.ZTOP <= P.YHI + HOLD_TOLERANCE;
}

// Ranges fitted to everything drawn, for a section the table row does not hold (a wide flange, a deep
// girder that is not slender, a section off the axis or above z = 0): the x range is symmetric about the
// axis, or starts at -0.01 for an irregular outline right of the axis, as in the tables; the y range ends
// 0.01 above z = 0 unless the section reaches higher, and keeps the proportion of the tables: twice the
// x range for the tables of regular and slender sections, once for irregular outlines. The grid is the
// finest of 0.1, 0.2, 0.5, 1, 2, 5, ... m that divides the x range into at most ten steps, and the range
// ends at a multiple of half the grid. The strain diagram and the moment vector span what the section
// needs (its half-width with the margin, or the right end), not the rounded range. Not finite extents keep
// the table row.
void fit_ranges(SectionPicture& P, const Extent& e, bool irregular) {
    const bool right = irregular && P.XMIN > -0.01f;  // the table row of an outline right of the axis
    const double proportion = irregular ? 1.0 : 2.0;  // y range over x range
    const double top = e.ZTOP >= -HOLD_TOLERANCE ? 0.01 : FIT_MARGIN - static_cast<double>(e.ZTOP);
    const double depth = static_cast<double>(e.ZBOTTOM) + FIT_MARGIN + top;
    // The right end a of the x range: -a to a, or -0.01 to a right of the axis.
    double need;
    if (right)
        need = std::max(static_cast<double>(e.YHIGH) + FIT_MARGIN, depth / proportion - 0.01);
    else
        need = std::max(std::max(-static_cast<double>(e.YLOW), static_cast<double>(e.YHIGH)) + FIT_MARGIN,
                        depth / (2.0 * proportion));
    if (!std::isfinite(need) || !std::isfinite(top)) return;
    double a = 0.0, grid = 0.0;
    for (double decade = 0.1; decade < 1.0e30 && grid == 0.0; decade *= 10.0) {
        for (double step : {1.0, 2.0, 5.0}) {
            a = std::ceil(need / (step * decade / 2.0) - 1.0e-9) * (step * decade / 2.0);
            if ((right ? a + 0.01 : 2.0 * a) <= 10.0 * step * decade * (1.0 + 1.0e-9)) {
                grid = step * decade;
                break;
            }
        }
    }
    if (grid == 0.0) return;
    P.XHI = static_cast<float>(a);
    P.XLO = right ? -0.01f : -P.XHI;
    P.GRID = static_cast<float>(grid);
    P.XVKM = static_cast<float>(need) - 0.01f;
    if (!irregular) P.X_MAX = static_cast<float>(need);
    P.YHI = static_cast<float>(top);
    P.YLO = static_cast<float>(top - proportion * (static_cast<double>(P.XHI) - static_cast<double>(P.XLO)));
}

// The ranges of the graph at one scale on both axes, so that the section is drawn true to its shape and
// every angle as it is (a neutral axis at the angle the report prints). The picture must hold: across,
// everything drawn with the margin of the fitted ranges, the half-width of the strain diagram and the
// moment vector (from -0.01 on for an irregular outline right of the axis, else symmetric about it); down
// from the top of the table or fitted range, everything drawn with that margin. The extent that needs the
// coarser scale sets it; the other range grows to fill the plot area at that scale, to the right (or to
// both sides about the axis) and downward. The plot area depends on the tick labels, which depend on the
// ranges, so the ranges are set again until the plot area stays the same. The y range is drawn ZO lower,
// in the input system. The grid is the finest of 0.1, 0.2, 0.5, 1, 2, 5, ... m (not finer than the table's)
// with at most 15 steps over the larger range.
void fit_to_one_scale(graphics::Graph& g, const SectionPicture& P, const Extent& e, double ZO) {
    if (e.empty) return;
    const bool irregular = P.NDHN < 0;
    const bool right = irregular && P.XMIN > -0.01f;
    const double m = FIT_MARGIN;
    const double vector = static_cast<double>(P.XVKM) + 0.01;
    double left = -0.01, across = 0.0;  // x range: left end and width [m]
    if (right) {
        across = std::max(static_cast<double>(e.YHIGH) + m, vector) - left;
    } else {
        double half = std::max(-static_cast<double>(e.YLOW), static_cast<double>(e.YHIGH)) + m;
        half = std::max({half, vector, irregular ? 0.0 : static_cast<double>(P.X_MAX)});
        left = -half;
        across = 2.0 * half;
    }
    const double top = static_cast<double>(P.YHI);
    const double down = top + static_cast<double>(e.ZBOTTOM) + m;  // y range: from top downward [m]
    if (!std::isfinite(across) || !std::isfinite(down) || !(across > 0.0) || !(down > 0.0)) return;

    double width = across, depth = down;
    graphics::PlotArea last{};
    for (int pass = 0; pass < 8; ++pass) {
        // The grid of the ranges in hand.
        const double larger = std::max(width, depth);
        double grid = static_cast<double>(P.GRID);
        for (double decade = 0.1; decade < 1.0e30; decade *= 10.0) {
            bool found = false;
            for (double step : {1.0, 2.0, 5.0}) {
                if (step * decade >= grid * (1.0 - 1.0e-6) &&
                    larger / (step * decade) <= 15.0 * (1.0 + 1.0e-9)) {
                    grid = step * decade;
                    found = true;
                    break;
                }
            }
            if (found) break;
        }
        g.x = {true, right ? left : -width / 2.0, right ? left + width : width / 2.0, grid};
        g.y = {true, top - depth - ZO, top - ZO, grid};
        const graphics::PlotArea a = graphics::plot_area(g);
        if (pass > 0 && a.left == last.left && a.right == last.right && a.top == last.top &&
            a.bottom == last.bottom)
            return;
        last = a;
        // Pixels per metre: the extent that needs the coarser scale sets it.
        const double W = a.right - a.left, H = a.bottom - a.top;
        const double scale = std::min(W / across, H / down);
        width = W / scale;
        depth = H / scale;
    }
}

graphics::SeriesStyle style(graphics::Rgb colour, int width, int pen, graphics::Link link, int symbol,
                            int size) {
    return {colour, width, pen, link, symbol, size};
}

constexpr auto JOINED = graphics::Link::Straight;
constexpr auto MARKS = graphics::Link::None;

}  // namespace

std::string section_caption(int NRP, int NH, int NF, int NV) {
    if (NRP == 1) return pass_caption("Betondruckkörper im GZT");
    std::string caption = NH != 0 ? "Querschnitte am Trägerende und in Trägermitte" : "Querschnitt";
    if (NF > 0 && NV > 0)
        caption += " mit schlaffer und vorgespannter Bewehrung";
    else if (NF > 0)
        caption += " mit schlaffer Bewehrung";
    else if (NV > 0)
        caption += " mit vorgespannter Bewehrung";
    else
        caption += " ohne Bewehrung";
    return caption;
}

void build_section_picture(SectionPicture& P, int NH, int NB, int ND, int NF, int NV, int NFAS,
                           const SectionSets& S, Mat<double> XDATA, Mat<double> YDATA, int LDIM, int IPLD) {
    if (LDIM < 1 || LDIM > graphics::MAX_SERIES)
        throw ProgrammingError("BIQWTO: LDIM " + std::to_string(LDIM) + " series columns");
    P = SectionPicture{};
    P.LDIM = LDIM;
    P.IPLD = IPLD;
    P.XDATA = declared(XDATA, IPLD, LDIM, "BIQWTO XDATA");
    P.YDATA = declared(YDATA, IPLD, LDIM, "BIQWTO YDATA");

    // Start.
    if (ND != 0) {
        P.HZUG = IDEX.DD - IDEX.R;  // R: depth of the compression zone across the neutral axis (HDRU)
        P.BYOG = NB <= 8 ? S.YB(2) : S.YB(4);
    }
    P.XDATA.fill(0.0);
    P.YDATA.fill(0.0);
    for (int k = 1; k <= LDIM; ++k) P.NPP(k) = IPLD;
    P.NDHN = 0;

    // Extents: the depth from the outline that gives the height (the midspan outline of a duo-pitch
    // girder), the width from the outline drawn. The top of the graph is always z = 0.
    const Vec<const float> Z = NH != 0 ? Vec<const float>(S.YBM) : Vec<const float>(S.YB);
    const float zmax = largest(Z, NB);
    P.YMIN = -zmax;
    P.YMAX = 0.0f;
    P.XMAX = largest(S.XB, NB);
    P.XMIN = smallest(S.XB, NB);
    // The input refuses outlines without area, so a width of zero cannot reach this point.
    if (!(P.XMAX > P.XMIN)) throw ProgrammingError("BIQWTO: section outline without width");
    P.VH = (P.YMAX - P.YMIN) / (P.XMAX - P.XMIN);
    P.JVH = NINT_SAT(100.0f * P.VH);  // beyond the integer range still a whole number: slender
    P.BR = P.XMAX - P.XMIN;

    // Axis ranges by the proportions of the section.
    if (P.JVH >= 200 || QWPLOT.NECK == 0) {
        const AxisRow& a = P.JVH >= 200 ? first_row(TABLE_A, zmax) : first_row(TABLE_B, P.BR);
        P.YLO = a.YLO;
        P.XLO = -a.A;
        P.XHI = a.A;
        P.GRID = a.GRID;
        P.XVKM = a.XVKM;
        P.X_MAX = a.X_MAX;
    } else {
        const IrregularRow& c = first_row(TABLE_C, zmax);
        P.YLO = c.YLO;
        P.GRID = c.GRID;
        if (P.XMIN > -0.01f) {
            P.XLO = -0.01f;
            P.XHI = c.RIGHT;
            P.XVKM = c.XVKM_RIGHT;
        } else {
            P.XLO = -c.HALF;
            P.XHI = c.HALF;
            P.XVKM = c.XVKM_HALF;
        }
        P.NDHN = -1;
    }
    P.YHI = 0.01f;
    // A section the table row cuts off gets ranges fitted to all it draws.
    const Extent drawn = drawn_extent(NH, NB, ND, NF, NV, NFAS, S);
    if (!holds(P, drawn)) fit_ranges(P, drawn, P.NDHN < 0);

    // The data sets, each the next series.
    const bool beside = ND > 0 || NH != 0;  // the outline drawn dotted beside another polygon
    close_polygon(S.XB, S.YB, NB);
    add_series(P, S.XB, S.YB, NB + 1, style(BLACK, 2, beside ? 2 : 0, JOINED, beside ? 1 : 6, 3));
    P.YBMA = largest(S.YB, NB);
    P.YBMI = smallest(S.YB, NB);
    P.YQHH = P.YBMA - P.YBMI;
    if (ND > 0) {
        close_polygon(S.XBM, S.YBM, ND);
        add_series(P, S.XBM, S.YBM, ND + 1, style(BLACK, 3, 0, JOINED, 6, 3));
        P.YDMA = S.YBM(IDEX.IMAXDY);
        P.YDMI = S.YBM(IDEX.IMINDY);
        P.XDMA = S.XBM(IDEX.IMAXDX);
    }
    if (NH != 0) {
        close_polygon(S.XBM, S.YBM, NB);
        add_series(P, S.XBM, S.YBM, NB + 1, style(BLACK, 3, 0, JOINED, 6, 3));
    }
    if (NF > 0) {
        add_series(P, S.XF, S.YF, NF, style(BLUE, 3, NH != 0 ? 2 : 0, MARKS, NH != 0 ? 10 : 11, 4));
        P.YFMX = largest(S.YF, NF);
    }
    if (NF > 0 && NH != 0) add_series(P, S.XFM, S.YFM, NF, style(BLUE, 3, 0, MARKS, 11, 2));
    if (NV > 0) {
        add_series(P, S.XV, S.YV, NV, style(RED, 3, 0, MARKS, 9, 4));
        P.YVMX = largest(S.YV, NV);
    }
    if (NFAS > 0) {
        close_polygon(S.XBZ, S.YBZ, NFAS);
        add_series(P, S.XBZ, S.YBZ, NFAS + 1, style(BLUE, 2, 4, JOINED, 7, 3));
    }

    neutral_axis_and_strains(P, S, ND);
}

void BIQWTO(int NH, int NB, int ND, int NF, int NV, int NTOB, int NSMP, int NFAS, const SectionSets& S,
            Mat<double> XDATA, Mat<double> YDATA, int LDIM, int IPLD, int NRP) {
    SectionPicture P;
    build_section_picture(P, NH, NB, ND, NF, NV, NFAS, S, XDATA, YDATA, LDIM, IPLD);

    // More series than the work arrays hold: the picture is given up.
    if (P.ISET > LDIM) {
        recio::write(EINAUS.KRW,
                     "(/ '   Abbruch in BIQWTO_S' /"
                     " ' Es sollen ISET=' I3 ' Datensätze geplottet werden.' /"
                     " ' Es sind aber nur LDIM=' I3 ' Datensätze vorgesehen.')",
                     P.ISET, LDIM);
        abort_input();
        return;
    }

    // The child with its graph.
    graphics::Graph g;
    g.width = QWPLOT.IPIX;
    g.height = QWPLOT.IPIY;
    g.x = {true, static_cast<double>(P.XLO), static_cast<double>(P.XHI), static_cast<double>(P.GRID)};
    // The section is built in the girder's own axes and drawn in the input system, ZBEZ.ZO lower.
    const double ZO = ZBEZ.ZO;
    g.y = {true, static_cast<double>(P.YLO) - ZO, static_cast<double>(P.YHI) - ZO,
           static_cast<double>(P.GRID)};
    g.grid = true;
    g.plotFrame = true;
    g.axisTitles = false;
    g.room = section_picture_room(QWPLOT.IPIX, QWPLOT.IPIY);
    fit_to_one_scale(g, P, drawn_extent(NH, NB, ND, NF, NV, NFAS, S), ZO);
    if (ZO != 0.0)
        for (int k = 1; k <= std::min(P.ISET, LDIM); ++k)
            for (int i = 1; i <= P.NPP(k); ++i) P.YDATA(i, k) -= ZO;
    std::array<graphics::Series, graphics::MAX_SERIES> series;
    for (int k = 1; k <= P.ISET; ++k) {
        graphics::Series& s = series[static_cast<std::size_t>(k - 1)];
        s.style = P.STYLE(k);
        s.x = P.XDATA.col(k);
        s.y = P.YDATA.col(k);
        s.n = P.NPP(k);
    }
    graphics::open_child(CONTRL.CTRL_MDI, QWPLOT.PLOX, QWPLOT.PLOYO, section_caption(NRP, NH, NF, NV), g,
                         std::span<const graphics::Series>(series.data(), static_cast<std::size_t>(P.ISET)));

    LEGEND_Q(NRP, NH, ND, NV, NTOB, NSMP, NFAS, P.NDHN, ALDI.ALF_PL);
}

}  // namespace talvor
