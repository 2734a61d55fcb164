// The curve plots: the material-law diagram and the stiffness-distribution diagram, checked on the model
// of the results frame. Positions worked out by hand for h = 16 (w = 8), PLOPIX = 672, PLOPIY = 463.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/records.h"
#include "plots/law_diagram.h"
#include "plots/plot_layout.h"
#include "plots/stiffness_diagram.h"
#include "support/plot_fixture.h"

using namespace talvor;
using talvor::graphics::Link;
using talvor::graphics::Point;
using talvor::graphics::SeriesStyle;

namespace {

// Fills the 1-based arrays and calls BILD2F with 250 rows by 15 columns, then reads the drawing
// back through the PlotTest helpers child(), texts() and drawn().
class LawDiagram : public talvor::testing::PlotTest {
  protected:
    // Column 1 the law, column 2 its polynomial, n points each from 0 to xmax1 and xmax2 [per mille].
    void curves(int n, float xmax1, float xmax2) {
        for (int k = 1; k <= 2; ++k) {
            NZP(k) = n;
            for (int j = 1; j <= n; ++j) {
                // Row 1 is strain 0 and row n is xmax, so n = 21 with xmax 3.5 gives steps of
                // 0.175; n = 1 would divide by zero.
                XZP(j, k) = (k == 1 ? xmax1 : xmax2) * static_cast<float>(j - 1) / static_cast<float>(n - 1);
                // Stress rises as j/n, so the last point of each column is 1.0, under the y
                // maximum of 1.03.
                YZP(j, k) = static_cast<float>(j) / static_cast<float>(n);
            }
        }
    }
    // The defaults give WINTIT 1 with NTX 4 and NOU 1; IA and IE are the first and last column
    // drawn.
    void draw(int IA, int IE, int NOU = 1, int WINTIT = 1, int NTX = 4) {
        BILD2F(WINTIT, NTX, XPLOT.view(), YPLOT.view(), XZP.view(), YZP.view(),
               Chars<32>("Festigkeitsklasse C30/37"), IA, IE, 250, 15, NZP.view(), 250, NOU);
    }
    FMat<double, 250, 15> XPLOT, YPLOT;
    FMat<float, 250, 15> XZP, YZP;
    FVec<int, 15> NZP;
};

TEST_F(LawDiagram, StrainAxisFollowsTheLargestStrain) {
    struct Case {
        float xmax1, xmax2;
        bool fixed;
        double xmax, dx, dy;
    } cases[] = {
        {3.0f, 2.0f, true, 3.0, 0.5, 0.1},    {2.9f, 3.2f, true, 3.5, 0.5, 0.1},
        {10.0f, 9.0f, true, 10.0, 0.5, 0.1},  {10.5f, 10.0f, true, 11.0, 1.0, 0.1},
        {25.0f, 24.0f, true, 25.0, 1.0, 0.1}, {25.5f, 25.0f, false, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xmax1);
        // Both columns are drawn, so the larger xmax sets the axis: up to 10 it rounds up to the
        // next 0.5 with ticks of 0.5 (3.2 gives 3.5), above 10 to the next whole number with ticks
        // of 1 (10.5 gives 11), and 25.5 leaves the axis unfixed.
        curves(21, c.xmax1, c.xmax2);
        draw(1, 2);
        const graphics::Graph& g = child().graph;
        EXPECT_EQ(g.x.fixed, c.fixed);
        if (c.fixed) {
            EXPECT_EQ(g.x.min, 0.0);
            EXPECT_EQ(g.x.max, c.xmax);
            EXPECT_EQ(g.x.tick, c.dx);
        }
        EXPECT_TRUE(g.y.fixed);
        EXPECT_EQ(g.y.min, 0.0);
        // The stress axis stays 0 to 1.03 with ticks of 0.1 whatever the strains.
        EXPECT_EQ(g.y.max, 1.03);
        EXPECT_EQ(g.y.tick, c.dy);
        EXPECT_TRUE(g.grid);
        EXPECT_FALSE(g.axisTitles);
        EXPECT_EQ(g.width, 672);
        EXPECT_EQ(g.height, 463);
    }
}

TEST_F(LawDiagram, LawAndPolynomial) {
    curves(21, 3.5f, 3.5f);
    // The polynomial column is cut to 15 points, so the two series differ in length.
    NZP(2) = 15;
    // NOU 2 places the child at y = 494 with the caption; with NOU 1 in OneCurveAlone it sits at y
    // = 0.
    draw(1, 2, 2);
    const graphics::Child& c = child();
    EXPECT_EQ(c.caption, "Betonwerkstoffverhalten nach DIN EN 1992-1-1:2011-01");
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 494);
    ASSERT_EQ(c.series.size(), 2u);
    EXPECT_FALSE(c.sharedX);
    // The law is drawn plain in red, the polynomial in blue with markers.
    EXPECT_EQ(c.series[0].style, (SeriesStyle{RED, 2, 0, Link::Smooth, 0, 0}));
    EXPECT_EQ(c.series[1].style, (SeriesStyle{BLUE, 2, 2, Link::Smooth, 11, 2}));
    EXPECT_EQ(c.series[0].x.size(), 21u);
    EXPECT_EQ(c.series[1].x.size(), 15u);
    // Series count from 0 and the arrays from 1: x[20] is row 21, 3.5 * 20 / 20 = 3.5.
    EXPECT_EQ(c.series[0].x[20], 3.5);
    // y[14] is row 15 of column 2, the float 15/21 widened to double.
    EXPECT_EQ(c.series[1].y[14], static_cast<double>(YZP(15, 2)));
    EXPECT_EQ(XPLOT(15, 2), static_cast<double>(XZP(15, 2)));  // the plot arrays hold the points

    const auto t = texts();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].text, "Originalverlauf nach DIN");
    // With w = 8 the two legend texts are centred as a pair with a 10 pixel gap: 192 + 10 + 160 =
    // 362, (672 - 362) / 2 = 155, and the second starts at 155 + 192 + 10 = 357.
    EXPECT_EQ(t[0].points[0], (Point{155, 40}));
    EXPECT_EQ(t[0].colour, RED);
    EXPECT_EQ(t[1].text, "Polynomapproximation");
    EXPECT_EQ(t[1].points[0], (Point{357, 40}));
    EXPECT_EQ(t[1].colour, BLUE);
    EXPECT_EQ(t[2].text, "für GZT: Parabel-Rechteck mit Maximum = f_cd");
    // Titles are centred by character count, ü counted once: 44 characters give (672 - 352) / 2 =
    // 160, 24 give 240; rows 20, 40 and 60 are those of curve_text_rows(463, 16).
    EXPECT_EQ(t[2].points[0], (Point{160, 20}));
    EXPECT_EQ(t[3].text, "Festigkeitsklasse C30/37");
    EXPECT_EQ(t[3].points[0], (Point{240, 60}));
    EXPECT_EQ(t[4].text, "Verzerrung in [o/oo]");
    // 20 characters: (672 - 160) / 2 = 256.
    EXPECT_EQ(t[4].points[0], (Point{256, 444}));
    EXPECT_EQ(t[4].angle, 0);
    EXPECT_EQ(t[5].text, "normierte Spannung [-]");
    // The rotated label is centred on the plot height: (463 + 22 * 8) / 2 = 319.
    EXPECT_EQ(t[5].points[0], (Point{57, 319}));
    EXPECT_EQ(t[5].angle, 90);
    EXPECT_EQ(t[5].colour, BLACK);
}

TEST_F(LawDiagram, OneCurveAlone) {
    curves(21, 2.6f, 9.0f);
    draw(1, 1);
    const graphics::Child& c = child();
    ASSERT_EQ(c.series.size(), 1u);
    // A curve drawn alone takes the marker style the polynomial has beside the law.
    EXPECT_EQ(c.series[0].style, (SeriesStyle{RED, 2, 2, Link::Smooth, 11, 2}));
    EXPECT_EQ(c.graph.x.max, 3.0);  // only the column drawn counts
    EXPECT_EQ(c.y, 0);
    // With IE equal to IA no legend is drawn, leaving the title, the class and the two axis
    // labels.
    EXPECT_FALSE(drawn("Originalverlauf nach DIN"));
    EXPECT_FALSE(drawn("Polynomapproximation"));
    EXPECT_EQ(texts().size(), 4u);
    EXPECT_TRUE(drawn("für GZT: Parabel-Rechteck mit Maximum = f_cd"));
    EXPECT_TRUE(drawn("Festigkeitsklasse C30/37"));
    EXPECT_TRUE(drawn("Verzerrung in [o/oo]"));
    EXPECT_TRUE(drawn("normierte Spannung [-]"));
}

// The laws of DIN 1045:1988 are normalised to Beta,P (Grasser's hyperbola, curves 1 and 2) and Beta,R
// (the parabola-rectangle law, curves 3 and 4): the title names the law drawn and its strength, whatever
// row the newer codes would take, for the standard and the special concrete of that code.
TEST_F(LawDiagram, OldCodeTitlesNameTheLawDrawn) {
    // In these cases the law named follows IA (1 the hyperbola with Beta,P, 3 the
    // parabola-rectangle with Beta,R) and the prefix follows NOU ("für Verformungen" with 1, "für
    // GZT" with 2).
    struct Case {
        int WINTIT, NTX, IA, NOU;
        const char* title;
    } cases[] = {
        {2, 1, 1, 1, "für Verformungen: Hyperbel mit Maximum = Beta,P"},
        {2, 4, 3, 2, "für GZT: Parabel-Rechteck mit Maximum = Beta,R"},
        {5, 3, 3, 1, "für Verformungen: Parabel-Rechteck mit Maximum = Beta,R"},  // STW < 0
        {2, 5, 1, 2, "für GZT: Hyperbel mit Maximum = Beta,P"},                   // STW = 1
        {2, 6, 3, 2, "für GZT: Parabel-Rechteck mit Maximum = Beta,R"},           // STW = 2 draws curves 3, 4
        {1, 4, 3, 2, "für GZT: Parabel-Rechteck mit Maximum = f_cd"},             // the newer codes keep NTX
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        curves(21, 3.5f, 3.5f);
        // Columns 3 and 4 copy 1 and 2 so that IA = 3 finds points.
        for (int k = 3; k <= 4; ++k) {
            NZP(k) = 21;
            for (int j = 1; j <= 21; ++j) {
                XZP(j, k) = XZP(j, k - 2);
                YZP(j, k) = YZP(j, k - 2);
            }
        }
        draw(c.IA, c.IA + 1, c.NOU, c.WINTIT, c.NTX);
        EXPECT_TRUE(drawn(c.title));
        // Two columns are drawn in every case, so the legend appears even with NOU 1.
        EXPECT_TRUE(drawn("Originalverlauf nach DIN"));
    }
}

// BI_EI_GI gets the whole 250 by 15 arrays and a point count; column 1 of YPLOT holds the computed
// values and column 2 the polynomial, both over the x of column 1.
class StiffnessDiagram : public talvor::testing::PlotTest {
  protected:
    // 11 points over the half span; the computed values and the polynomial both at `value`.
    void distribution(double value) {
        // Zeroing first keeps an earlier case's values out of the next one, since the axis maximum
        // is taken over the whole array.
        XPLOT.fill(0.0);
        YPLOT.fill(0.0);
        for (int j = 1; j <= 11; ++j) {
            // x runs 0, 0.05 … 0.5 over the 11 rows, the fixed x axis.
            XPLOT(j, 1) = 0.05 * (j - 1);
            YPLOT(j, 1) = value;
            YPLOT(j, 2) = value;
        }
    }
    FMat<double, 250, 15> XPLOT, YPLOT;
};

TEST_F(StiffnessDiagram, StiffnessAxisFollowsTheLargestValue) {
    // Up to the float 1.001 the axis stays 1.0 and the next float gives 1.1; 1.2 and 1.5 stay,
    // 1.505 gives 2.0, 4.006 gives 5.0, 7.0 is held to 5.0 and 0.93 is raised to 1.0.
    const double justAbove = static_cast<double>(std::nextafter(1.001f, 2.0f));
    struct Case {
        double largest;
        double ymax;
    } cases[] = {
        {1.001, 1.0},     {static_cast<double>(1.001f), 1.0},
        {justAbove, 1.1}, {1.2, 1.2},
        {1.505, 2.0},     {1.5, 1.5},
        {3.0, 3.0},       {4.006, 5.0},
        {7.0, 5.0},       {0.93, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        distribution(0.9);
        // Only this row can exceed 0.9, so it alone sets the axis.
        YPLOT(3, 2) = c.largest;
        BI_EI_GI(XPLOT.view(), YPLOT.view(), 11, 1);
        const graphics::Graph& g = child().graph;
        EXPECT_EQ(g.y.max, c.ymax);
        EXPECT_EQ(g.y.min, 0.0);
        EXPECT_EQ(g.y.tick, 0.1);
        EXPECT_TRUE(g.x.fixed);
        EXPECT_EQ(g.x.min, 0.0);
        EXPECT_EQ(g.x.max, 0.5);
        EXPECT_EQ(g.x.tick, 0.0);  // dx is left to the graph
        EXPECT_TRUE(g.grid);
        EXPECT_FALSE(g.axisTitles);
    }
    // The whole array counts, not only the rows drawn.
    distribution(0.9);
    // Row 200 of column 9 is outside the 11 rows and 2 columns drawn, yet 2.5 lifts the axis to
    // 3.0.
    YPLOT(200, 9) = 2.5;
    BI_EI_GI(XPLOT.view(), YPLOT.view(), 11, 1);
    EXPECT_EQ(child().graph.y.max, 3.0);
}

TEST_F(StiffnessDiagram, SeriesAndTexts) {
    distribution(1.0);
    YPLOT(4, 2) = 0.8;
    // The last argument 2 gives the title GI_t; with 1, as in TextRowsByPlotHeight, it is EI_z.
    BI_EI_GI(XPLOT.view(), YPLOT.view(), 11, 2);
    const graphics::Child& c = child();
    EXPECT_EQ(c.caption, "Steifigkeitsverläufe – gegebene Last");
    EXPECT_EQ(c.y, 494);
    EXPECT_TRUE(c.sharedX);
    ASSERT_EQ(c.series.size(), 2u);
    // Computed values are joined straight without markers, the polynomial smooth with markers, and
    // the two share the x column.
    EXPECT_EQ(c.series[0].style, (SeriesStyle{RED, 2, 0, Link::Straight, 0, 0}));
    EXPECT_EQ(c.series[1].style, (SeriesStyle{BLUE, 2, 2, Link::Smooth, 11, 2}));
    EXPECT_EQ(c.series[1].x.size(), 11u);
    EXPECT_EQ(c.series[1].x[10], 0.5);
    // y[3] is row 4, the one set to 0.8.
    EXPECT_EQ(c.series[1].y[3], 0.8);

    const auto t = texts();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, "Berechnete Steifigkeitswerte");
    // Legend pair as in the law diagram: 224 + 10 + 160 = 394, (672 - 394) / 2 = 139, second at
    // 139 + 224 + 10 = 373.
    EXPECT_EQ(t[0].points[0], (Point{139, 40}));
    EXPECT_EQ(t[1].text, "Polynomapproximation");
    EXPECT_EQ(t[1].points[0], (Point{373, 40}));
    EXPECT_EQ(t[2].text, "Torsionssteifigkeit GI_t");
    EXPECT_EQ(t[2].points[0], (Point{240, 20}));
    EXPECT_EQ(t[3].text, "Trägerlängsrichtung x/L [-]");
    // 27 characters, ä counted once: (672 - 216) / 2 = 228.
    EXPECT_EQ(t[3].points[0], (Point{228, 444}));
    EXPECT_EQ(t[4].text, "normierte Steifigkeit [-]");
    // (463 + 25 * 8) / 2 = 331.
    EXPECT_EQ(t[4].points[0], (Point{57, 331}));
    EXPECT_EQ(t[4].angle, 90);

    // More points than the arrays hold is a fault of the caller.
    EXPECT_THROW(BI_EI_GI(XPLOT.view(), YPLOT.view(), 251, 1), ProgrammingError);
}

TEST_F(StiffnessDiagram, TextRowsByPlotHeight) {
    struct Case {
        int PLOPIY, h, row0, row1, row2;
    } cases[] = {{349, 16, 16, 32, 48}, {350, 16, 20, 40, 60}, {350, 14, 17, 34, 51}, {463, 15, 18, 36, 54}};
    for (const Case& c : cases) {
        const TextRows r = curve_text_rows(c.PLOPIY, c.h);
        EXPECT_EQ(r.row0, c.row0) << c.PLOPIY << " " << c.h;
        EXPECT_EQ(r.row1, c.row1);
        EXPECT_EQ(r.row2, c.row2);
    }
    // The font height is asked for at each call.
    screen::set_system_font_height(14);
    // A height of 349 keeps row 0 at the font height, so the title sits at 14 and the legend at
    // 28.
    QWPLOT.PLOPIY = 349;
    distribution(1.0);
    BI_EI_GI(XPLOT.view(), YPLOT.view(), 11, 1);
    // 31 characters at w = 7 for h = 14: (672 - 217) / 2 = 227.
    EXPECT_EQ(at("seitliche Biegesteifigkeit EI_z"), (Point{(672 - 31 * 7) / 2, 14}));
    EXPECT_EQ(at("Berechnete Steifigkeitswerte").y, 28);
    // The y label follows the height set here: (349 + 175) / 2 = 262.
    EXPECT_EQ(at("normierte Steifigkeit [-]"), (Point{57, (349 + 25 * 7) / 2}));
}

}  // namespace
