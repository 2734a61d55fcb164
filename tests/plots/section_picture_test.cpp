// The section picture: axis ranges by the proportions of the section, the data sets with their styles,
// the series check, and the legend with its captions. Legend positions worked out by hand for h = 16
// (w = 8, row unit r = 17).
#include "plots/section_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frame/records.h"
#include "platform/intrinsics.h"
#include "plots/legend.h"
#include "plots/plot_layout.h"
#include "section/records.h"
#include "support/plot_fixture.h"

using namespace talvor;
using talvor::graphics::Link;
using talvor::graphics::Point;
using talvor::graphics::SeriesStyle;
using Corners = std::vector<std::pair<float, float>>;  // (y, z) [m]

namespace {

// A rectangle b wide from z = top down to z = bottom, clockwise from its bottom-left corner.
Corners rectangle(float b, float top, float bottom) {
    return {{-b / 2, bottom}, {-b / 2, top}, {b / 2, top}, {b / 2, bottom}};
}

class SectionPictureTest : public talvor::testing::PlotTest {
  protected:
    void SetUp() override {
        PlotTest::SetUp();
        IDEX = Idex{};
        ALDI.ALF_PL = 0.0f;
    }

    template <int N>
    static void put(FVec<float, N>& X, FVec<float, N>& Y, const Corners& c) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            X(static_cast<int>(i + 1)) = c[i].first;
            Y(static_cast<int>(i + 1)) = c[i].second;
        }
    }
    SectionSets sets() {
        return {XB.view(),  YB.view(),  XF.view(),  YF.view(),  XV.view(),  YV.view(),
                XBM.view(), YBM.view(), XFM.view(), YFM.view(), XBZ.view(), YBZ.view()};
    }
    SectionPicture build(int NH, int NB, int ND, int NF, int NV, int NFAS) {
        SectionPicture P;
        build_section_picture(P, NH, NB, ND, NF, NV, NFAS, sets(), XPLOT.view(), YPLOT.view(), 15, 250);
        return P;
    }

    FVec<float, 25> XB, YB, XBM, YBM, XBZ, YBZ;
    FVec<float, 50> XF, YF, XV, YV, XFM, YFM;
    FMat<double, 250, 15> XPLOT, YPLOT;
};

TEST_F(SectionPictureTest, AxisRangesByProportions) {
    const Corners lshape = {{0.0f, 0.5f}, {0.0f, 0.0f}, {0.6f, 0.0f},
                            {0.6f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.5f}};
    const Corners hexagon = {{-0.1f, 1.5f}, {-0.4f, 0.3f}, {-0.4f, 0.0f},
                             {0.4f, 0.0f},  {0.4f, 0.3f},  {0.1f, 1.5f}};
    const Corners slender6 = {{-0.1f, 0.9f}, {-0.1f, 0.0f}, {0.1f, 0.0f},
                              {0.1f, 0.9f},  {0.05f, 1.0f}, {-0.05f, 1.0f}};
    const Corners wide_lshape = {{0.0f, 0.5f}, {0.0f, 0.0f}, {1.5f, 0.0f},
                                 {1.5f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.5f}};
    struct Case {
        const char* what;
        Corners outline;
        int neck;
        int JVH;
        float YLO, YHI, XLO, XHI, GRID, XVKM, X_MAX;
        int NDHN;
    } cases[] = {
        {"0.3 x 0.8: table A", rectangle(0.3f, 0.0f, 0.8f), 0, 267, -0.85f, 0.01f, -0.21f, 0.21f, 0.1f, 0.2f,
         0.21f, 0},
        {"0.4 x 0.7: table B by the width", rectangle(0.4f, 0.0f, 0.7f), 0, 175, -0.85f, 0.01f, -0.21f, 0.21f,
         0.1f, 0.2f, 0.21f, 0},
        {"width exactly 0.3: first row of B", rectangle(0.3f, 0.0f, 0.5f), 0, 167, -0.65f, 0.01f, -0.16f,
         0.16f, 0.1f, 0.15f, 0.16f, 0},
        {"zmax exactly 1.25", rectangle(0.5f, 0.0f, 1.25f), 0, 250, -1.26f, 0.01f, -0.31f, 0.31f, 0.1f, 0.3f,
         0.31f, 0},
        {"top below z = 0: the largest z over the width", rectangle(0.4f, 0.5f, 1.0f), 0, 250, -1.05f, 0.01f,
         -0.26f, 0.26f, 0.1f, 0.25f, 0.26f, 0},
        {"wide regular outline: last row of B", rectangle(0.95f, 0.0f, 0.3f), 0, 32, -2.06f, 0.01f, -0.51f,
         0.51f, 0.2f, 0.5f, 0.51f, 0},
        // Sections the table row cuts off. The x range holds them with a margin of 0.05 and ends at a
        // multiple of half the grid, the grid being the finest of 0.1, 0.2, 0.5 ... that makes at most ten
        // steps; the y range ends 0.01 above z = 0 (or 0.05 above a higher top) and is twice as long as
        // the x range (as long for an irregular outline).
        // The strain diagram and the moment vector span what the section needs, not the rounded range.
        {"wider than table B", rectangle(1.2f, 0.0f, 0.3f), 0, 25, 0.01f - 2.8f, 0.01f, -0.7f, 0.7f, 0.2f,
         0.64f, 0.65f, 0},
        {"top above z = 0", rectangle(0.4f, -0.5f, 0.5f), 0, 125, -0.65f, 0.55f, -0.3f, 0.3f, 0.1f, 0.265f,
         0.275f, 0},
        {"6 corners right of the axis: table C", lshape, 1, 83, -1.01f, 0.01f, -0.01f, 1.01f, 0.1f, 1.0f,
         0.0f, -1},
        {"6 corners across the axis: table C", hexagon, 1, 188, -2.01f, 0.01f, -1.01f, 1.01f, 0.2f, 1.0f,
         0.0f, -1},
        {"6 corners right of the axis, wider than table C", wide_lshape, 1, 33, 0.01f - 1.61f, 0.01f, -0.01f,
         1.6f, 0.2f, 1.54f, 0.0f, -1},
        {"6 slender corners: table A", slender6, 1, 500, -1.05f, 0.01f, -0.26f, 0.26f, 0.1f, 0.25f, 0.26f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(XB, YB, c.outline);
        QWPLOT.NECK = c.neck;
        const int NB = static_cast<int>(c.outline.size());
        const SectionPicture P = build(0, NB, 0, 0, 0, 0);
        EXPECT_EQ(P.JVH, c.JVH);
        EXPECT_FLOAT_EQ(P.YLO, c.YLO);
        EXPECT_FLOAT_EQ(P.YHI, c.YHI);
        EXPECT_FLOAT_EQ(P.XLO, c.XLO);
        EXPECT_FLOAT_EQ(P.XHI, c.XHI);
        EXPECT_FLOAT_EQ(P.GRID, c.GRID);
        EXPECT_FLOAT_EQ(P.XVKM, c.XVKM);
        EXPECT_FLOAT_EQ(P.X_MAX, c.X_MAX);
        EXPECT_EQ(P.NDHN, c.NDHN);
        EXPECT_EQ(P.YMAX, 0.0f);
    }
}

// Wide and deep sections: the drawn ranges of the input picture and of the ultimate-limit-state picture
// (with the compression body in the flange) hold every corner, bar and tendon with a margin, and the grid
// divides the x range into three to ten steps.
TEST_F(SectionPictureTest, RangesHoldEverySectionPoint) {
    // A T: flange b wide and hf thick, web bw wide, h deep, clockwise from the bottom left.
    const auto tee = [](float b, float hf, float bw, float h) {
        return Corners{{-bw / 2, h},  {-bw / 2, hf}, {-b / 2, hf}, {-b / 2, 0.0f},
                       {b / 2, 0.0f}, {b / 2, hf},   {bw / 2, hf}, {bw / 2, h}};
    };
    // A 3.0 m deep I with a 1.6 m top flange, a 0.3 m web and a 0.8 m bottom flange.
    const Corners deep_i = {{-0.4f, 3.0f},  {-0.4f, 2.75f}, {-0.15f, 2.75f}, {-0.15f, 0.25f},
                            {-0.8f, 0.25f}, {-0.8f, 0.0f},  {0.8f, 0.0f},    {0.8f, 0.25f},
                            {0.15f, 0.25f}, {0.15f, 2.75f}, {0.4f, 2.75f},   {0.4f, 3.0f}};
    struct Case {
        const char* what;
        Corners outline, bars, tendons;
        float flange;  // depth of the compression body [m]
    } cases[] = {
        {"TBALKEN: 1.20 m flange",
         tee(1.2f, 0.2f, 0.3f, 1.3f),
         {{-0.5f, 0.05f}, {-0.2f, 0.05f}, {0.2f, 0.05f}, {0.5f, 0.05f}, {-0.09f, 1.24f}, {0.09f, 1.24f}},
         {},
         0.09f},
        {"2.50 m flange with outer bars at 1.10 m",
         tee(2.5f, 0.25f, 0.4f, 1.3f),
         {{-1.1f, 0.05f}, {1.1f, 0.05f}, {-0.15f, 1.25f}, {0.15f, 1.25f}},
         {},
         0.12f},
        {"3.0 m deep I",
         deep_i,
         {{-0.7f, 0.05f}, {0.7f, 0.05f}},
         {{-0.3f, 2.9f}, {0.0f, 2.9f}, {0.3f, 2.9f}},
         0.2f},
    };
    for (const Case& c : cases) {
        const int NB = static_cast<int>(c.outline.size());
        const int NF = static_cast<int>(c.bars.size()), NV = static_cast<int>(c.tendons.size());
        put(XB, YB, c.outline);
        put(XF, YF, c.bars);
        put(XV, YV, c.tendons);
        const float half = c.outline[4].first;  // the right end of the top edge
        put(XBM, YBM, {{-half, c.flange}, {-half, 0.0f}, {half, 0.0f}, {half, c.flange}});
        IDEX.IMAXDY = 4;  // the body's lowest, highest and rightmost corners
        IDEX.IMINDY = 2;
        IDEX.IMAXDX = 3;
        QWPLOT.NECK = 0;
        for (int ND : {0, 4}) {
            SCOPED_TRACE(std::string(c.what) + (ND == 0 ? ", input picture" : ", limit-state picture"));
            const SectionPicture P = build(0, NB, ND, NF, NV, 0);
            Corners all = c.outline;
            all.insert(all.end(), c.bars.begin(), c.bars.end());
            all.insert(all.end(), c.tendons.begin(), c.tendons.end());
            for (const auto& [y, z] : all) {
                EXPECT_GE(y, P.XLO + 0.04f) << y << " " << z;
                EXPECT_LE(y, P.XHI - 0.04f) << y << " " << z;
                EXPECT_GE(-z, P.YLO + 0.04f) << y << " " << z;
                EXPECT_LE(-z, P.YHI) << y << " " << z;
            }
            const float steps = (P.XHI - P.XLO) / P.GRID;
            EXPECT_GE(steps, 3.0f);
            EXPECT_LE(steps, 10.0f + 1.0e-4f);
            EXPECT_FLOAT_EQ(P.YHI - P.YLO, 2.0f * (P.XHI - P.XLO));  // the proportion of the tables
            // The strain diagram spans the section with its margin, within the x range.
            EXPECT_LE(P.X_MAX, P.XHI);
            EXPECT_GE(P.X_MAX, half + 0.05f - 1.0e-6f);
        }
    }
}

// The caption names what the picture shows: the section (both sections of a duo-pitch girder) with the
// reinforcement it has, or the compression body of the pass.
TEST_F(SectionPictureTest, CaptionsNameWhatIsDrawn) {
    struct Case {
        int NRP, NH, NF, NV;
        const char* caption;
    } cases[] = {
        {0, 0, 3, 0, "Querschnitt mit schlaffer Bewehrung"},
        {0, 0, 0, 2, "Querschnitt mit vorgespannter Bewehrung"},
        {0, 1, 4, 2,
         "Querschnitte am Trägerende und in Trägermitte mit schlaffer und vorgespannter Bewehrung"},
        {0, 0, 0, 0, "Querschnitt ohne Bewehrung"},
        {1, 0, 3, 2, "Betondruckkörper im GZT – gegebene Last"},
    };
    for (const Case& c : cases) EXPECT_EQ(section_caption(c.NRP, c.NH, c.NF, c.NV), c.caption);
}

TEST_F(SectionPictureTest, InputPictureOfOneSection) {
    put(XB, YB, rectangle(0.3f, 0.0f, 0.8f));
    put(XF, YF, {{-0.1f, 0.75f}, {0.1f, 0.75f}, {0.0f, 0.05f}});
    BIQWTO(0, 4, 0, 3, 0, 0, 0, 0, sets(), XPLOT.view(), YPLOT.view(), 15, 5, 0);

    const graphics::Child& c = child();
    EXPECT_EQ(c.caption, "Querschnitt mit schlaffer Bewehrung");
    EXPECT_EQ(c.graph.width, 672);
    EXPECT_EQ(c.graph.height, 948);
    // One scale on both axes: the depth from 0.01 above the top to 0.05 below the bottom needs the coarser
    // scale and sets it, the x range grows about the axis to fill the plot area.
    EXPECT_NEAR(c.graph.y.max, 0.01, 1.0e-6);
    EXPECT_NEAR(c.graph.y.min, -0.85, 1.0e-6);
    const graphics::PlotArea a = graphics::plot_area(c);
    EXPECT_NEAR((c.graph.x.max - c.graph.x.min) / (a.right - a.left), 0.86 / (a.bottom - a.top), 1.0e-9);
    EXPECT_EQ(c.graph.x.min, -c.graph.x.max);
    EXPECT_GT(c.graph.x.max, 0.2);
    EXPECT_EQ(c.graph.x.tick, 0.1);
    EXPECT_EQ(c.graph.y.tick, 0.1);
    EXPECT_TRUE(c.graph.grid);
    EXPECT_TRUE(c.graph.plotFrame);
    EXPECT_FALSE(c.graph.axisTitles);
    ASSERT_EQ(c.series.size(), 2u);
    EXPECT_EQ(c.series[0].style, (SeriesStyle{BLACK, 2, 0, Link::Straight, 6, 3}));
    EXPECT_EQ(c.series[1].style, (SeriesStyle{BLUE, 3, 0, Link::None, 11, 4}));
    // The outline closed in the caller's arrays and drawn upright: (y, -z).
    EXPECT_EQ(XB(5), XB(1));
    EXPECT_EQ(YB(5), YB(1));
    ASSERT_EQ(c.series[0].y.size(), 5u);
    EXPECT_EQ(c.series[0].x[0], static_cast<double>(-0.15f));
    EXPECT_EQ(c.series[0].x[4], static_cast<double>(-0.15f));
    EXPECT_EQ(c.series[0].y[0], static_cast<double>(-0.8f));
    EXPECT_EQ(c.series[0].y[1], 0.0);
    EXPECT_EQ(c.series[1].y, (std::vector<double>{static_cast<double>(-0.75f), static_cast<double>(-0.75f),
                                                  static_cast<double>(-0.05f)}));
    // The work arrays are taken as declared, 5 rows per column: bar 3 is element 5 + 3.
    EXPECT_EQ(XPLOT.data()[5 + 2], 0.0);
    EXPECT_EQ(YPLOT.data()[5 + 2], static_cast<double>(-0.05f));
    EXPECT_EQ(XPLOT.data()[5], static_cast<double>(-0.1f));

    // The values kept for the strain diagram.
    SectionPicture P = build(0, 4, 0, 3, 0, 0);
    EXPECT_EQ(P.YBMA, 0.8f);
    EXPECT_EQ(P.YBMI, 0.0f);
    EXPECT_EQ(P.YQHH, 0.8f);
    EXPECT_EQ(P.YFMX, 0.75f);
    EXPECT_EQ(P.YVMX, 0.0f);
    EXPECT_EQ(P.ISET, 2);
    // Without bars and tendons there is only the outline, and no depth of bars.
    P = build(0, 4, 0, 0, 0, 0);
    EXPECT_EQ(P.ISET, 1);
    EXPECT_EQ(P.YFMX, 0.0f);
}

// A girder measured from a line 10 m above its top is built in its own axes and drawn where the input
// system has it: the y range and every point 10 m lower, at the scale and with the ticks of the girder
// measured from its top.
TEST_F(SectionPictureTest, InputPictureOfAGirderMeasuredFromAbove) {
    put(XB, YB, rectangle(0.3f, 0.0f, 0.8f));
    put(XF, YF, {{-0.1f, 0.75f}, {0.1f, 0.75f}, {0.0f, 0.05f}});
    BIQWTO(0, 4, 0, 3, 0, 0, 0, 0, sets(), XPLOT.view(), YPLOT.view(), 15, 5, 0);
    const graphics::Child own = child();
    put(XB, YB, rectangle(0.3f, 0.0f, 0.8f));
    ZBEZ.ZO = 10.0;
    BIQWTO(0, 4, 0, 3, 0, 0, 0, 0, sets(), XPLOT.view(), YPLOT.view(), 15, 5, 0);
    ZBEZ = Zbez{};
    const graphics::Child& c = child();
    EXPECT_NEAR(c.graph.y.max, own.graph.y.max - 10.0, 1.0e-9);
    EXPECT_NEAR(c.graph.y.min, own.graph.y.min - 10.0, 1.0e-9);
    EXPECT_EQ(c.graph.y.tick, own.graph.y.tick);
    const graphics::PlotArea a = graphics::plot_area(c), b = graphics::plot_area(own);
    EXPECT_NEAR((c.graph.y.max - c.graph.y.min) / (a.bottom - a.top),
                (own.graph.y.max - own.graph.y.min) / (b.bottom - b.top), 1.0e-9);
    ASSERT_EQ(c.series.size(), own.series.size());
    for (std::size_t k = 0; k < c.series.size(); ++k) {
        EXPECT_EQ(c.series[k].x, own.series[k].x);
        for (std::size_t i = 0; i < c.series[k].y.size(); ++i)
            EXPECT_EQ(c.series[k].y[i], own.series[k].y[i] - 10.0);
    }
}

TEST_F(SectionPictureTest, DuoPitchGirder) {
    put(XB, YB, rectangle(0.4f, 0.6f, 1.6f));    // girder end
    put(XBM, YBM, rectangle(0.4f, 0.0f, 1.6f));  // midspan
    put(XF, YF, {{-0.15f, 1.55f}, {0.15f, 1.55f}});
    put(XFM, YFM, {{-0.15f, 0.05f}, {0.15f, 0.05f}});
    put(XV, YV, {{0.0f, 1.45f}});
    BIQWTO(1, 4, 0, 2, 1, 0, 0, 0, sets(), XPLOT.view(), YPLOT.view(), 15, 5, 0);
    const graphics::Child& c = child();
    ASSERT_EQ(c.series.size(), 5u);
    EXPECT_EQ(c.series[0].style, (SeriesStyle{BLACK, 2, 2, Link::Straight, 1, 3}));  // end outline, dotted
    EXPECT_EQ(c.series[1].style, (SeriesStyle{BLACK, 3, 0, Link::Straight, 6, 3}));  // midspan outline
    EXPECT_EQ(c.series[2].style, (SeriesStyle{BLUE, 3, 2, Link::None, 10, 4}));      // end bars
    EXPECT_EQ(c.series[3].style, (SeriesStyle{BLUE, 3, 0, Link::None, 11, 2}));      // midspan bars
    EXPECT_EQ(c.series[4].style, (SeriesStyle{RED, 3, 0, Link::None, 9, 4}));        // tendons
    EXPECT_EQ(c.series[1].y[1], 0.0);                                                // the midspan top
    EXPECT_EQ(XBM(5), XBM(1));
    EXPECT_EQ(YBM(5), YBM(1));
    // The height comes from the midspan outline, 1.6 deep: with its margin it sets the scale.
    EXPECT_NEAR(c.graph.y.min, 0.01 - 1.66, 1.0e-6);
}

TEST_F(SectionPictureTest, CompressionBodyAndFibreBlock) {
    put(XB, YB, rectangle(0.3f, 0.0f, 0.8f));
    put(XBM, YBM, {{-0.15f, 0.2f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.25f}});
    put(XF, YF, {{-0.1f, 0.75f}, {0.1f, 0.75f}});
    put(XBZ, YBZ, {{-0.15f, 0.8f}, {-0.15f, 0.6f}, {0.15f, 0.8f}});
    IDEX.IMAXDY = 4;
    IDEX.IMINDY = 2;
    IDEX.IMAXDX = 3;
    IDEX.DD = 0.75f;
    IDEX.R = 0.2f;

    for (int NFAS : {0, 3}) {
        SCOPED_TRACE(NFAS);
        const SectionPicture P = build(0, 4, 4, 2, 0, NFAS);
        ASSERT_EQ(P.ISET, NFAS == 0 ? 3 : 4);
        EXPECT_EQ(P.STYLE(1), (SeriesStyle{BLACK, 2, 2, Link::Straight, 1, 3}));  // outline beside the body
        EXPECT_EQ(P.STYLE(2), (SeriesStyle{BLACK, 3, 0, Link::Straight, 6, 3}));
        EXPECT_EQ(P.NPP(2), 5);
        EXPECT_EQ(P.STYLE(3), (SeriesStyle{BLUE, 3, 0, Link::None, 11, 4}));
        EXPECT_EQ(P.YDMA, 0.25f);
        EXPECT_EQ(P.YDMI, 0.0f);
        EXPECT_EQ(P.XDMA, 0.15f);
        EXPECT_FLOAT_EQ(P.HZUG, 0.55f);
        EXPECT_EQ(P.BYOG, 0.0f);  // YB(2) for up to 8 corners
    }
    const SectionPicture P = build(0, 4, 4, 2, 0, 3);
    EXPECT_EQ(P.STYLE(4), (SeriesStyle{BLUE, 2, 4, Link::Straight, 7, 3}));
    EXPECT_EQ(P.NPP(4), 4);
    EXPECT_EQ(XBZ(4), XBZ(1));
    EXPECT_EQ(YBZ(4), YBZ(1));
    EXPECT_EQ(YPLOT(4, 4), static_cast<double>(-0.8f));
}

TEST_F(SectionPictureTest, MoreSeriesThanColumns) {
    put(XB, YB, rectangle(0.3f, 0.0f, 0.8f));
    put(XF, YF, {{-0.1f, 0.75f}, {0.1f, 0.75f}});
    const std::size_t before = graphics::frame().children.size();
    BIQWTO(0, 4, 0, 2, 0, 0, 0, 0, sets(), XPLOT.view(), YPLOT.view(), 1, 5, 0);
    EXPECT_EQ(EINAUS.KRW, -5);
    EXPECT_EQ(graphics::frame().children.size(), before);  // no child, no legend
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"", "   Abbruch in BIQWTO_S",
                                        " Es sollen ISET=  2 Datensätze geplottet werden.",
                                        " Es sind aber nur LDIM=  1 Datensätze vorgesehen."}));
    EXPECT_EQ(XB(5), XB(1));  // the outline was closed on the way
    EXPECT_EQ(XPLOT(1, 1), static_cast<double>(-0.15f));
}

class Legend : public SectionPictureTest {
  protected:
    // The legend on a graph of IPIX x IPIY pixels.
    void legend(int IPIX, int IPIY, int NRP, int NH, int NV) {
        QWPLOT.IPIX = IPIX;
        QWPLOT.IPIY = IPIY;
        const double v[] = {0.0};
        graphics::Series s{{}, Vec<const double>(v, 1), Vec<const double>(v, 1), 1};
        graphics::Graph g;
        g.width = IPIX;
        g.height = IPIY;
        graphics::open_child(CONTRL.CTRL_MDI, 0, 0, "Bild", g, std::span(&s, 1));
        LEGEND_Q(NRP, NH, 0, NV, 0, 0, 0, 0, 0.0f);
    }
};

TEST_F(Legend, RowsByPicture) {
    // One section: a single left row, the bars on row 1, the tendons on row 2 only with tendons.
    legend(672, 948, 0, 0, 0);
    EXPECT_EQ(at("Betonquerschnitt"), (Point{191, 17}));
    EXPECT_EQ(at("schlaffe Bewehrung"), (Point{354, 17}));
    EXPECT_EQ(text("schlaffe Bewehrung").colour, BLUE);
    EXPECT_FALSE(drawn("Betonquerschnitt Anfang"));
    EXPECT_FALSE(drawn("vorgespannte Bewehrung"));
    EXPECT_EQ(child().angle, 0);

    legend(672, 948, 0, 0, 2);
    EXPECT_EQ(at("vorgespannte Bewehrung"), (Point{354, 34}));
    EXPECT_EQ(text("vorgespannte Bewehrung").colour, RED);
    const auto& d = child().drawing;
    const auto diamond = std::find_if(
        d.begin(), d.end(), [](const auto& p) { return p.shape == graphics::Shape::FilledPolygon; });
    ASSERT_NE(diamond, d.end());
    EXPECT_EQ(diamond->points, (std::vector<Point>{{340, 26}, {345, 31}, {350, 26}, {345, 21}, {340, 26}}));

    // Two sections: SL = 22w + 55, SR = 25w + 13, REST = 76, x0 = 101, x1 = 357.
    legend(672, 948, 0, 1, 1);
    EXPECT_EQ(at("Betonquerschnitt Mitte"), (Point{156, 17}));
    EXPECT_EQ(at("Betonquerschnitt Anfang"), (Point{156, 34}));
    EXPECT_EQ(at("schlaffe Bewehrung Mitte"), (Point{367, 17}));
    EXPECT_EQ(at("schlaffe Bewehrung Anfang"), (Point{367, 34}));
    EXPECT_EQ(at("vorgespannte Bewehrung"), (Point{367, 51}));
    EXPECT_FALSE(drawn("schlaffe Bewehrung"));

    // The ultimate-limit-state picture.
    legend(672, 948, 1, 0, 0);
    EXPECT_EQ(at("Betondruckkörper"), (Point{191, 17}));
    EXPECT_EQ(at("Beton gerissen"), (Point{191, 34}));
    EXPECT_EQ(at("schlaffe Bewehrung"), (Point{354, 17}));
    EXPECT_EQ(child().angle, 0);
}

TEST_F(Legend, ColumnsShareTheRestOfTheWidth) {
    // One section: SL = 183, SR = 191; REST = (IPIX - 374) / 3.
    struct Case {
        int IPIX, x0, x1;
    } cases[] = {{672, 136, 344}, {452, 26, 234}, {449, 25, 233}, {434, 20, 223}, {300, -24, 135}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.IPIX);
        legend(c.IPIX, 948, 0, 0, 0);
        EXPECT_EQ(at("Betonquerschnitt").x, c.x0 + 55);
        EXPECT_EQ(at("schlaffe Bewehrung").x, c.x1 + 10);
    }
}

TEST_F(Legend, CaptionsByGraphSize) {
    struct Case {
        int IPIX, IPIY;
        Point xcaption, ycaption, erl;
    } cases[] = {
        {672, 700, {280, 656}, {96, 430}, {16, 670}},  // large: not square and 700 high
        {700, 700, {294, 676}, {56, 430}, {16, 670}},  // square
        {672, 699, {280, 675}, {56, 429}, {16, 669}},
        {672, 300, {280, 276}, {56, 230}, {16, 295}},  // the turned lines end 5 pixels above the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.IPIX) + " x " + std::to_string(c.IPIY));
        legend(c.IPIX, c.IPIY, 0, 0, 0);
        EXPECT_EQ(at("Querschnittsbreite [m]"), c.xcaption);
        EXPECT_EQ(text("Querschnittsbreite [m]").angle, 0);
        EXPECT_EQ(at("Querschnittshöhe [m]"), c.ycaption);
        EXPECT_EQ(text("Querschnittshöhe [m]").angle, 90);
        const graphics::Primitive erl1 =
            text("Für die Querschnittshöhe verläuft die (+z)-Berechnungsachse von oben nach unten.");
        EXPECT_EQ(erl1.points[0], c.erl);
        EXPECT_EQ(erl1.angle, 90);
        EXPECT_EQ(at("Das entspricht einer (-y)-Zeichnungsachse, woraus negative Höhenordinaten folgen!"),
                  (Point{32, c.erl.y}));
        EXPECT_EQ(text("Betonquerschnitt").angle, 0);
        EXPECT_EQ(child().angle, 0);
    }
}

// A needle a ten-millionth of its height wide: its ratio leaves the integer range and still counts as
// slender.
TEST_F(SectionPictureTest, NeedleCountsAsSlender) {
    put(XB, YB, rectangle(1.0e-7f, 0.0f, 100.0f));
    const SectionPicture P = build(0, 4, 0, 0, 0, 0);
    EXPECT_GT(P.JVH, 2147483647LL);
    EXPECT_EQ(P.NDHN, 0);  // slender: table A, whose last row ends at 4.06 m; the ranges are fitted
    EXPECT_LE(P.YLO, -100.05f);
    EXPECT_FLOAT_EQ(P.XHI, 30.0f);
}

TEST_F(SectionPictureTest, OutlineWithoutWidthIsAFaultOfTheProgram) {
    put(XB, YB, rectangle(0.0f, 0.0f, 0.8f));
    EXPECT_THROW(build(0, 4, 0, 0, 0, 0), ProgrammingError);
}

TEST_F(SectionPictureTest, PictureWithoutBarsShowsTheBarRow) {
    put(XB, YB, rectangle(0.3f, 0.0f, 0.8f));
    BIQWTO(0, 4, 0, 0, 0, 0, 0, 0, sets(), XPLOT.view(), YPLOT.view(), 15, 5, 0);
    EXPECT_EQ(child().series.size(), 1u);
    EXPECT_TRUE(drawn("schlaffe Bewehrung"));
    EXPECT_TRUE(drawn("Betonquerschnitt"));
}

}  // namespace
