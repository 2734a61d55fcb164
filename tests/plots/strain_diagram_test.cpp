// The neutral axis, the strain diagram and the moment vector of the ultimate-limit-state picture, checked on
// the picture's series for failure states made by hand on a rectangle 0.3 m wide and 0.8 m deep (axis
// table A: X_MAX 0.21 m, moment vector 0.2 m long).
#include "plots/strain_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "frame/records.h"
#include "plots/plot_layout.h"
#include "plots/records.h"
#include "plots/section_picture.h"
#include "section/records.h"
#include "support/failure_state.h"
#include "support/plot_fixture.h"

using namespace talvor;
using talvor::graphics::Link;
using talvor::graphics::SeriesStyle;
using talvor::testing::FailureState;
using talvor::testing::make_failure_state;
using talvor::testing::Points2;
using talvor::testing::rectangle_outline;

namespace {

const SeriesStyle AXIS{ORANGE, 3, 1, Link::Straight, 0, 0};
const SeriesStyle POLYGON{ORANGE, 2, 0, Link::Straight, 0, 0};
const SeriesStyle EDGE_LINE{ORANGE, 2, 1, Link::Straight, 0, 0};
const SeriesStyle VECTOR{GREY, 2, 3, Link::Straight, 11, 1};

const Points2 BARS_075 = {{-0.1f, 0.75f}, {0.1f, 0.75f}};

class StrainDiagram : public talvor::testing::PlotTest {
  protected:
    void SetUp() override {
        PlotTest::SetUp();
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        QWPLOT.NECK = 0;
    }
    void state(const Points2& bars, const Points2& tendons, float ALFA, float BETA, float HDRU = 0.2f,
               float RD = -0.0035f, float top = 0.0f) {
        make_failure_state(s, rectangle_outline(0.3f, top, top + 0.8f), bars, tendons, ALFA, BETA, HDRU, RD);
    }
    SectionSets sets() {
        return {s.XB.view(), s.YB.view(), s.XF.view(), s.YF.view(), s.XV.view(),  s.YV.view(),
                s.XD.view(), s.YD.view(), s.XF.view(), s.YF.view(), s.XBZ.view(), s.YBZ.view()};
    }
    // The picture up to its drawing, with its series.
    SectionPicture picture(int LDIM = 15) {
        SectionPicture P;
        build_section_picture(P, 0, s.NB, s.ND, s.NF, s.NV, 0, sets(), XPLOT.view(), YPLOT.view(), LDIM, 250);
        return P;
    }
    StrainConstruction construction() {
        const SectionPicture P = picture();
        return strain_construction(P, sets(), s.ND);
    }
    // Series k as drawn: (y, -z) per point.
    static std::vector<std::pair<double, double>> points(const SectionPicture& P, int k) {
        std::vector<std::pair<double, double>> v;
        for (int i = 1; i <= P.NPP(k); ++i) v.push_back({P.XDATA(i, k), P.YDATA(i, k)});
        return v;
    }
    // True when the point (y, -z) as drawn lies on the neutral axis z cos(BETA) - y sin(BETA) = DY.
    static bool on_neutral_axis(double y, double mz) {
        const double b = static_cast<double>(VERF.BETA);
        return std::fabs(-mz * std::cos(b) - y * std::sin(b) - static_cast<double>(VERF.DY)) < 2e-5;
    }
    // Where the segments p1-p2 and q1-q2 (as drawn) cross.
    static std::pair<double, double> crossing(std::pair<double, double> p1, std::pair<double, double> p2,
                                              std::pair<double, double> q1, std::pair<double, double> q2) {
        const double rx = p2.first - p1.first, ry = p2.second - p1.second;
        const double sx = q2.first - q1.first, sy = q2.second - q1.second;
        const double t = ((q1.first - p1.first) * sy - (q1.second - p1.second) * sx) / (rx * sy - ry * sx);
        return {p1.first + t * rx, p1.second + t * ry};
    }

    FailureState s;
    FMat<double, 250, 15> XPLOT, YPLOT;
};

double d(float x) {
    return static_cast<double>(x);
}

// Moment vector at angle 0: compression at the top. The strain scales of the documented case, the axis
// at the lower edge of the compression body, one polygon of 5 points; no moment vector.
TEST_F(StrainDiagram, UniaxialSagging) {
    state(BARS_075, {}, 0.0f, 0.0f);
    VERF.RZ = 0.02f;
    const StrainConstruction c = construction();
    EXPECT_FLOAT_EQ(c.RZPL, 0.189f);
    EXPECT_FLOAT_EQ(c.RDPL, 0.033075f);
    EXPECT_FLOAT_EQ(c.X0PL, 0.1575f);  // 0.75 X_MAX beats the body's half-width 0.15

    const SectionPicture P = picture();
    EXPECT_EQ(P.NDHN, 1);
    ASSERT_EQ(P.ISET, 5);  // outline, compression body, bars, axis, strain polygon
    EXPECT_EQ(P.STYLE(4), AXIS);
    EXPECT_EQ(points(P, 4),
              (std::vector<std::pair<double, double>>{{-d(c.X0PL), -d(0.2f)}, {d(c.X0PL), -d(0.2f)}}));
    EXPECT_EQ(P.STYLE(5), POLYGON);
    EXPECT_EQ(points(P, 5),
              (std::vector<std::pair<double, double>>{
                  {0.0, 0.0}, {-d(c.RDPL), 0.0}, {d(c.RZPL), -d(0.75f)}, {0.0, -d(0.75f)}, {0.0, 0.0}}));
    EXPECT_EQ(ALDI.ALF_PL, 0.0f);

    // With the tension strain of the same strain plane, the strain line crosses the vertical axis at the
    // depth of the neutral axis: the diagram agrees with the axis.
    state(BARS_075, {}, 0.0f, 0.0f);
    const SectionPicture Q = picture();
    const auto x = crossing(points(Q, 5)[1], points(Q, 5)[2], {0.0, 0.0}, {0.0, -1.0});
    EXPECT_NEAR(x.second, -0.2, 1e-6);
}

// Moment vector at angle pi: compression at the bottom, the tension strain at the higher of the extreme
// bar and tendon; a kind the section lacks (index 0) does not count, and with neither the tension strain
// lies at the top edge of the outline. Only the 4-byte pi itself counts as uniaxial.
TEST_F(StrainDiagram, UniaxialHogging) {
    const float PI = STEU.PI;
    struct Case {
        const char* what;
        Points2 bars, tendons;
        float YRZ;
    } cases[] = {
        {"bars and tendons, the bar higher", {{-0.1f, 0.05f}, {0.1f, 0.05f}}, {{0.0f, 0.1f}}, 0.05f},
        {"bars and tendons, the tendon higher", {{-0.1f, 0.1f}}, {{0.0f, 0.04f}}, 0.04f},
        {"no tendons", {{-0.1f, 0.05f}, {0.1f, 0.07f}}, {}, 0.05f},
        {"no bars", {}, {{0.0f, 0.08f}}, 0.08f},
        {"neither", {}, {}, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        state(k.bars, k.tendons, PI, PI);
        const StrainConstruction c = construction();
        EXPECT_EQ(c.form, StrainForm::Hogging);
        EXPECT_EQ(c.YRZ, k.YRZ);
        const SectionPicture P = picture();
        const int axis = P.ISET - 2;  // the axis, the polygon, the moment vector
        EXPECT_EQ(points(P, axis),
                  (std::vector<std::pair<double, double>>{{-d(c.X0PL), -d(s.YD(IDEX.IMINDY))},
                                                          {d(c.X0PL), -d(s.YD(IDEX.IMINDY))}}));
        EXPECT_EQ(points(P, axis + 1), (std::vector<std::pair<double, double>>{{0.0, -d(0.8f)},
                                                                               {-d(c.RDPL), -d(0.8f)},
                                                                               {d(c.RZPL), -d(k.YRZ)},
                                                                               {0.0, -d(k.YRZ)},
                                                                               {0.0, -d(0.8f)}}));
        // The moment vector points to the left.
        EXPECT_EQ(P.STYLE(P.ISET), VECTOR);
        EXPECT_EQ(P.XDATA(2, P.ISET), d(0.2f * std::cos(PI)));
    }

    // An angle one step below the program's pi is biaxial bending.
    state({{-0.1f, 0.05f}}, {}, std::nextafter(PI, 0.0f), PI);
    EXPECT_NE(construction().form, StrainForm::Hogging);
    // Compression at the top without any reinforcement: the tension strain at the bottom edge.
    state({}, {}, 0.0f, 0.0f);
    EXPECT_EQ(construction().YRZ, 0.8f);
}

TEST_F(StrainDiagram, StrainScale) {
    ASSERT_EQ(500.0f * (0.0025f + 0.0025f), 2.5f);
    ASSERT_EQ(500.0f * (0.0015f + 0.0015f), 1.5f);
    struct Case {
        float RD, RZ, FAKD;
    } cases[] = {
        {-0.0025f, 0.0025f, 80.0f}, {-0.0015f, 0.0015f, 100.0f}, {-0.0035f, 0.02f, 50.0f},
        {-0.0015f, 0.0016f, 80.0f}, {-0.0025f, 0.0026f, 50.0f},  {0.0f, 0.0f, 100.0f},
    };
    for (const Case& k : cases) EXPECT_EQ(strain_scale(k.RD, k.RZ), k.FAKD) << k.RD << " " << k.RZ;
}

// Through the section from YDIF = 0.01 on; beyond a right angle the difference counts reversed; a
// horizontal neutral axis always lies beside.
TEST_F(StrainDiagram, LayoutBesideOrThrough) {
    struct Case {
        float YDIF, BETA;
        int JPLO;
    } cases[] = {
        {0.009f, 0.3f, 0},  {0.011f, 0.3f, 1}, {-0.011f, 0.3f, 0}, {0.011f, 2.0f, 0},
        {-0.011f, 2.0f, 1}, {0.011f, 0.0f, 0}, {5.0f, 0.0f, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(strain_layout(k.YDIF, k.BETA), k.JPLO) << k.YDIF << " " << k.BETA;
}

// The three biaxial forms, each from a state that reaches it, with the point counts of their series.
TEST_F(StrainDiagram, BiaxialForms) {
    struct Case {
        const char* what;
        float zb, ALFA, BETA, top;
        StrainForm form;
        int JPLO;
        std::vector<int> npp;  // the strain series
        std::vector<SeriesStyle> styles;
    } cases[] = {
        {"two polygons beside, the compression polygon closed by its last point",
         0.75f,
         0.3f,
         0.8f,
         0.0f,
         StrainForm::TwoPolygons,
         0,
         {5, 6},
         {POLYGON, POLYGON}},
        {"two polygons beside, the compression polygon closed by its first corner again",
         0.85f,
         0.3f,
         -0.6f,
         0.1f,
         StrainForm::TwoPolygons,
         0,
         {6, 6},
         {POLYGON, POLYGON}},
        {"one polygon of 6 points", 0.58f, 0.3f, 0.8f, 0.0f, StrainForm::SinglePolygon, 0, {6}, {POLYGON}},
        {"three series through the section",
         0.75f,
         0.3f,
         0.3f,
         0.0f,
         StrainForm::ThreeSeries,
         1,
         {2, 2, 5},
         {EDGE_LINE, EDGE_LINE, POLYGON}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        state({{-0.1f, k.zb}, {0.1f, k.zb}}, {}, k.ALFA, k.BETA, 0.2f, -0.0035f, k.top);
        const StrainConstruction c = construction();
        EXPECT_EQ(c.form, k.form);
        EXPECT_EQ(c.JPLO, k.JPLO);
        // Through the section the diagram of this small tilt is laid off on the section's axis, with the
        // larger strain 0.9 X_MAX long (see below); beside it, 50 m per unit strain.
        EXPECT_FLOAT_EQ(c.FAKD, k.JPLO == 1 ? 0.9f * 0.21f / std::max(0.0035f, VERF.RZ) : 50.0f);
        const SectionPicture P = picture();
        EXPECT_EQ(P.NDHN, 1);
        const int first = 5;  // after outline, body, bars and the axis
        ASSERT_EQ(P.ISET, first + static_cast<int>(k.npp.size()));
        for (std::size_t i = 0; i < k.npp.size(); ++i) {
            EXPECT_EQ(P.NPP(first + static_cast<int>(i)), k.npp[i]);
            EXPECT_EQ(P.STYLE(first + static_cast<int>(i)), k.styles[i]);
        }
        // The neutral axis runs from the level z = 0 to the bottom edge of the outline.
        EXPECT_EQ(P.STYLE(4), AXIS);
        EXPECT_TRUE(on_neutral_axis(P.XDATA(1, 4), P.YDATA(1, 4)));
        EXPECT_TRUE(on_neutral_axis(P.XDATA(2, 4), P.YDATA(2, 4)));
        EXPECT_EQ(P.YDATA(1, 4), 0.0);
        EXPECT_EQ(P.YDATA(2, 4), -d(s.YB(1)));
        if (k.ALFA > 0.0f) {
            EXPECT_EQ(P.STYLE(P.ISET), VECTOR);
            EXPECT_EQ(points(P, P.ISET),
                      (std::vector<std::pair<double, double>>{
                          {0.0, 0.0}, {d(P.XVKM * std::cos(k.ALFA)), -d(P.XVKM * std::sin(k.ALFA))}}));
        }
    }
}

// In the layout through the section the strain polygon is laid across the section through a reference
// point on the neutral axis: its strain line crosses its base line on the neutral axis, and the base line
// spans the compression zone and the distance to the tension reinforcement. A steep axis keeps the
// reference point and the strain scale of the construction. Under a small tilt that reference point lies
// far beside the section, where the diagram would not be seen: the base line then has its middle on the
// vertical axis of the section and the larger strain is drawn 0.9 X_MAX long. Either way the polygon lies
// within the x range of the picture.
TEST_F(StrainDiagram, DiagramThroughTheSectionAgreesWithTheAxis) {
    struct Case {
        float BETA;
        bool moved;
    } cases[] = {{0.3f, true}, {0.05f, true}, {1.4f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.BETA);
        state(BARS_075, {}, 0.3f, k.BETA);
        const StrainConstruction c = construction();
        ASSERT_EQ(c.form, StrainForm::ThreeSeries);
        ASSERT_EQ(c.JPLO, 1);
        EXPECT_EQ(c.across, k.moved);
        EXPECT_TRUE(on_neutral_axis(d(c.XBEZ), -d(c.YBEZ)));
        const float scale = k.moved ? 0.9f * 0.21f / std::max(0.0035f, VERF.RZ) : 50.0f;
        EXPECT_FLOAT_EQ(c.FAKD, scale);
        const SectionPicture P = picture();
        const auto poly = points(P, 7);  // XDR4, XDR3, XZG3, XZG4, XDR4
        const auto x = crossing(poly[0], poly[3], poly[1], poly[2]);
        EXPECT_TRUE(on_neutral_axis(x.first, x.second));
        const double base = std::hypot(poly[2].first - poly[1].first, poly[2].second - poly[1].second);
        EXPECT_NEAR(base, d(IDEX.DD), 1e-5);
        if (k.moved) {
            EXPECT_NEAR(poly[1].first + poly[2].first, 0.0, 1e-6);  // the middle of the base line
        }
        EXPECT_NEAR(std::hypot(poly[0].first - poly[1].first, poly[0].second - poly[1].second),
                    d(scale) * 0.0035, 1e-5);
        EXPECT_NEAR(std::hypot(poly[3].first - poly[2].first, poly[3].second - poly[2].second),
                    d(scale) * d(VERF.RZ), 1e-5);
        for (const auto& [y, mz] : poly) EXPECT_LE(std::fabs(y), d(P.X_MAX)) << y << " " << mz;
    }
}

// A steep neutral axis (|tan BETA| of 9.5 or more) puts the reference point at mid-height of the outline.
TEST_F(StrainDiagram, ReferencePointOfASteepAxis) {
    ASSERT_GE(std::tan(1.4669f), 9.5f);
    ASSERT_LT(std::tan(1.4649f), 9.5f);
    state(BARS_075, {}, 0.3f, 1.4669f);
    EXPECT_EQ(construction().YBEZ, 0.4f);
    state(BARS_075, {}, 0.3f, 1.4649f);
    EXPECT_NE(construction().YBEZ, 0.4f);
}

// The moment vector takes a free slot only; with every slot used the legend must not announce it. An
// irregular outline gets neither axis nor diagram, but the vector.
TEST_F(StrainDiagram, MomentVector) {
    state(BARS_075, {}, 0.3f, 0.3f);  // 7 series before the vector
    SectionPicture P = picture(8);
    EXPECT_EQ(P.ISET, 8);
    EXPECT_EQ(P.STYLE(8), VECTOR);
    EXPECT_EQ(ALDI.ALF_PL, 0.3f);
    P = picture(7);
    EXPECT_EQ(P.ISET, 7);
    EXPECT_EQ(ALDI.ALF_PL, 0.0f);

    for (float ALFA : {0.0f, -0.3f}) {
        state(BARS_075, {}, ALFA, -0.3f);
        P = picture();
        EXPECT_NE(P.STYLE(P.ISET), VECTOR);
        EXPECT_EQ(ALDI.ALF_PL, ALFA);
    }

    const Points2 hexagon = {{-0.1f, 1.5f}, {-0.4f, 0.3f}, {-0.4f, 0.0f},
                             {0.4f, 0.0f},  {0.4f, 0.3f},  {0.1f, 1.5f}};
    make_failure_state(s, hexagon, {{0.0f, 1.4f}}, {}, 0.3f, 0.3f, 0.2f, -0.0035f);
    QWPLOT.NECK = 1;
    P = picture();
    EXPECT_EQ(P.NDHN, -1);
    ASSERT_EQ(P.ISET, 4);  // outline, body, bars, vector
    EXPECT_EQ(P.STYLE(4), VECTOR);
    EXPECT_EQ(P.XDATA(2, 4), d(1.0f * std::cos(0.3f)));  // table C across the axis: 1.0 m long
}

// Degenerate states: a picture must neither stop nor draw a point that is not finite.
TEST_F(StrainDiagram, DegenerateStates) {
    // No reinforcement under biaxial bending: the neutral axis alone, no strain row in the legend.
    state({}, {}, 0.3f, 0.3f);
    SectionPicture P = picture();
    EXPECT_EQ(P.NDHN, 0);
    ASSERT_EQ(P.ISET, 4);  // outline, body, axis, vector
    EXPECT_EQ(P.STYLE(3), AXIS);

    // No strain at all: no neutral axis exists.
    state(BARS_075, {}, 0.3f, 0.3f);
    VERF.RD = VERF.RZ = 0.0f;
    P = picture();
    EXPECT_EQ(P.NDHN, 0);
    EXPECT_EQ(P.ISET, 4);  // outline, body, bars, vector

    // No compression edge strain: the ratio of the edge strains does not exist.
    state(BARS_075, {}, 0.3f, 0.3f);
    VERF.RD = 0.0f;
    P = picture();
    EXPECT_EQ(P.NDHN, 0);
    EXPECT_EQ(P.STYLE(4), AXIS);

    // A horizontal neutral axis under an inclined moment: the layout beside the section, the axis drawn
    // horizontally at its depth.
    state(BARS_075, {}, 0.3f, 0.0f);
    const StrainConstruction c = construction();
    EXPECT_EQ(c.JPLO, 0);
    P = picture();
    EXPECT_EQ(P.NDHN, 1);
    EXPECT_EQ(points(P, 4),
              (std::vector<std::pair<double, double>>{{-d(c.X0PL), -d(0.2f)}, {d(c.X0PL), -d(0.2f)}}));

    // Angles that leave only huge or no differences: every point stored is finite.
    for (float BETA : {0.0f, 1.0e-38f, -1.0e-38f, 1.5707964f, 3.1415927f}) {
        SCOPED_TRACE(BETA);
        state(BARS_075, {{0.0f, 0.7f}}, 0.3f, BETA);
        P = picture();
        for (int k = 1; k <= P.ISET; ++k)
            for (int i = 1; i <= P.NPP(k); ++i) {
                EXPECT_TRUE(std::isfinite(P.XDATA(i, k)));
                EXPECT_TRUE(std::isfinite(P.YDATA(i, k)));
            }
    }
}

}  // namespace
