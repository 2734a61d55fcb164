// The ultimate-limit-state picture: the strain texts, the legend rows of the fibre block, the moment
// vector and the edge strains, and the picture in its fresh results frame with the pause and the layout
// restored for the stiffness diagrams. Legend positions worked out by hand for h = 16 (w = 8, row unit
// r = 17) on a graph of 672 x 948 pixels: x0 = 136, x1 = 344, the moment-vector row at ym = 5r = 85.
#include "plots/limit_state_picture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/record_io.h"
#include "plots/legend.h"
#include "plots/plot_layout.h"
#include "plots/records.h"
#include "plots/stiffness_diagram.h"
#include "section/records.h"
#include "support/failure_state.h"
#include "support/plot_fixture.h"

using namespace talvor;
using talvor::graphics::Point;
using talvor::graphics::Primitive;
using talvor::graphics::Shape;
using talvor::testing::FailureState;
using talvor::testing::make_failure_state;
using talvor::testing::rectangle_outline;
namespace fs = std::filesystem;

namespace {

TEST(StrainText, PerMilleWithFourDigits) {
    struct Case {
        float DEHN;
        const char* text;
    } cases[] = {
        {0.0f, " +0.000 "},
        {-0.0000004f, " -0.000 "},  // the sign of the value before rounding
        {0.0035f, " +3.500 "},
        {-0.0035f, " -3.500 "},
        {0.0099996f, " +10.00 "},  // rounds to 10 per mille: the second form
        {0.0123456f, " +12.34 "},  // the last digit dropped, not rounded
        {-0.0123456f, " -12.34 "},
        {0.0999949f, " +99.99 "},
        // From 100 per mille on the four digits have no room.
        {0.1f, " +**.** "},
        {-0.25f, " -**.** "},
        {std::numeric_limits<float>::infinity(), " +**.** "},
        {std::numeric_limits<float>::quiet_NaN(), " +**.** "},
    };
    for (const Case& c : cases) {
        Chars<8> STRG;
        EPS_TO_STR(c.DEHN, STRG);
        EXPECT_EQ(STRG.str(), c.text) << c.DEHN;
    }
}

class LimitStateLegend : public talvor::testing::PlotTest {
  protected:
    // The legend of the ultimate-limit-state picture on a graph of 672 x 948 pixels.
    void legend(int NV, int NFAS, int NDHN, float ALFA) {
        const double v[] = {0.0};
        graphics::Series s{{}, Vec<const double>(v, 1), Vec<const double>(v, 1), 1};
        graphics::Graph g;
        g.width = QWPLOT.IPIX;
        g.height = QWPLOT.IPIY;
        graphics::open_child(CONTRL.CTRL_MDI, 0, 0, "Bild", g, std::span(&s, 1));
        LEGEND_Q(1, 0, 4, NV, 0, 0, NFAS, NDHN, ALFA);
    }
    static std::vector<Primitive> shapes(Shape shape, graphics::Rgb colour) {
        std::vector<Primitive> v;
        for (const auto& p : child().drawing)
            if (p.shape == shape && p.colour == colour) v.push_back(p);
        return v;
    }
};

// The fibre row stands below the bars, or below the tendons when there are any.
TEST_F(LimitStateLegend, FibreRow) {
    legend(0, 4, 0, 0.0f);
    EXPECT_EQ(at("Spannungsblock Fasern"), (Point{399, 34}));
    EXPECT_EQ(text("Spannungsblock Fasern").colour, BLUE);
    const auto dashes = shapes(Shape::FilledRectangle, BLUE);
    ASSERT_EQ(dashes.size(), 9u);
    EXPECT_EQ(dashes[0].points, (std::vector<Point>{{339, 26}, {343, 28}}));
    EXPECT_EQ(dashes[1].points, (std::vector<Point>{{347, 26}, {349, 28}}));
    EXPECT_EQ(dashes[8].points, (std::vector<Point>{{393, 26}, {395, 28}}));
    const auto triangle = shapes(Shape::FilledPolygon, BLUE);
    ASSERT_EQ(triangle.size(), 1u);
    EXPECT_EQ(triangle[0].points, (std::vector<Point>{{365, 30}, {368, 24}, {371, 30}}));

    legend(2, 4, 0, 0.0f);
    EXPECT_EQ(at("vorgespannte Bewehrung"), (Point{354, 34}));
    EXPECT_EQ(at("Spannungsblock Fasern"), (Point{399, 51}));

    legend(2, 0, 0, 0.0f);
    EXPECT_FALSE(drawn("Spannungsblock Fasern"));
}

// The moment-vector row only for a positive angle, at ym.
TEST_F(LimitStateLegend, MomentVectorRow) {
    legend(0, 0, 0, 0.3f);
    EXPECT_EQ(at("Richtung des einwirkenden Momentenvektors"), (Point{266, 85}));
    const auto dashes = shapes(Shape::FilledRectangle, GREY);
    ASSERT_EQ(dashes.size(), 10u);
    EXPECT_EQ(dashes[0].points, (std::vector<Point>{{156, 77}, {166, 79}}));
    EXPECT_EQ(dashes[1].points, (std::vector<Point>{{170, 77}, {172, 79}}));
    EXPECT_EQ(dashes[9].points, (std::vector<Point>{{250, 77}, {252, 79}}));
    for (float ALFA : {0.0f, -0.3f}) {
        legend(0, 0, 0, ALFA);
        EXPECT_FALSE(drawn("Richtung des einwirkenden Momentenvektors"));
    }
}

// The strain row: its texts at their character positions, each moved right as far as the text before it
// reaches as drawn, the subscripts with their letters and the unit in the small font, the font back to the
// system height after each.
TEST_F(LimitStateLegend, StrainRow) {
    VERF.RD = -0.0035f;
    VERF.RZ = 0.02f;
    legend(0, 0, 1, 0.0f);
    struct Piece {
        std::string text;
        Point at;
        int font;
    };
    std::vector<Piece> drawnRow;
    for (const auto& p : texts())
        if (p.colour == ORANGE) drawnRow.push_back({p.text, p.points[0], p.fontHeight});
    // The places counted in character widths of w = 8.
    const std::vector<Piece> counted = {
        {"Nulllinie ", {191, 68}, 16}, {"Dehnungen", {287, 68}, 16}, {" e   =", {362, 68}, 16},
        {"   c2", {362, 71}, 13},      {" -3.500 ", {396, 68}, 16},  {"  e  =", {442, 68}, 16},
        {"    s1", {442, 71}, 13},     {" +20.00 ", {474, 68}, 16},  {" in o/oo", {530, 67}, 13},
    };
    ASSERT_EQ(drawnRow.size(), counted.size());
    int end = 0;  // where the last text of the system height ends, as drawn
    for (std::size_t i = 0; i < counted.size(); ++i) {
        const Piece& d = drawnRow[i];
        SCOPED_TRACE(counted[i].text);
        EXPECT_EQ(d.text, counted[i].text);
        EXPECT_EQ(d.font, counted[i].font);
        EXPECT_EQ(d.at.y, counted[i].at.y);
        EXPECT_GE(d.at.x, counted[i].at.x);
        if (d.font == 13 && i + 1 < counted.size()) {
            EXPECT_EQ(d.at.x, drawnRow[i - 1].at.x);  // a subscript under its letter
            continue;
        }
        EXPECT_GE(d.at.x, end);
        const std::string trimmed = d.text.substr(0, d.text.find_last_not_of(' ') + 1);
        end = d.at.x + graphics::text_width(trimmed, d.font);
    }
    // The first two keep their places; "Dehnungen" is wider than nine estimated characters, and the
    // edge strain that follows it moves right, its letter a blank after the word.
    EXPECT_EQ(drawnRow[0].at.x, 191);
    EXPECT_EQ(drawnRow[1].at.x, 287);
    EXPECT_GT(graphics::text_width("Dehnungen", 16), 9 * 8);
    EXPECT_EQ(drawnRow[2].at.x, 287 + graphics::text_width("Dehnungen", 16));
    EXPECT_LE(drawnRow.back().at.x + graphics::text_width(" in o/oo", 13), QWPLOT.IPIX);
    EXPECT_EQ(child().fontHeight, 16);
    // The symbol: a black line 2 pixels thick under nine orange dashes; the line between the texts.
    const auto lines = shapes(Shape::Line, ORANGE);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{250, 63}, {285, 63}}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{250, 62}, {285, 62}}));
    EXPECT_EQ(shapes(Shape::FilledRectangle, ORANGE).size(), 9u);

    for (int NDHN : {0, -1}) {
        legend(0, 0, NDHN, 0.0f);
        EXPECT_FALSE(drawn("Dehnungen"));
    }
}

// A control window that notes, at every line it is asked for, the picture files on disk.
class WatchingTheCheck : public recio::ScriptedConsole {
  public:
    using recio::ScriptedConsole::ScriptedConsole;
    std::optional<std::string> getLine() override {
        std::vector<std::string> files;
        if (!dir.empty())
            for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        atRead.push_back(files);
        return recio::ScriptedConsole::getLine();
    }
    fs::path dir;
    std::vector<std::vector<std::string>> atRead;
};

class LimitStatePicture : public talvor::testing::PlotTest {
  protected:
    void SetUp() override {
        PlotTest::SetUp();
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        talvor::testing::window_of_680_pixels();
        recio::attachConsole(5, watching);
        // A rectangle 0.3 x 0.8 with two bars and no tendons, its compression body a triangle: the strain
        // diagram is one polygon of 6 points.
        make_failure_state(s, rectangle_outline(0.3f, 0.0f, 0.8f), {{-0.1f, 0.58f}, {0.1f, 0.58f}}, {}, 0.3f,
                           0.8f, 0.2f, -0.0035f);
        for (int i = 1; i <= 50; ++i) {
            XDATA(i, 1) = 0.01 * (i - 1);
            YDATA(i, 1) = YDATA(i, 2) = 1.0;
        }
    }
    void TearDown() override {
        PlotTest::TearDown();
        if (!dir.empty()) fs::remove_all(dir);
    }
    void gzt_plot(float DHKR = 0.0f) {
        GZT_PLOT(s.XB.view(), s.YB.view(), s.XF.view(), s.YF.view(), s.XV.view(), s.YV.view(), s.XD.view(),
                 s.YD.view(), s.XBZ.view(), s.YBZ.view(), DHKR);
    }
    void stiffness_diagrams() {
        BI_EI_GI(XDATA.view(), YDATA.view(), 51, 1);
        BI_EI_GI(XDATA.view(), YDATA.view(), 51, 2);
    }
    // A fresh directory for picture files named <dir>/TRAEGER_NN.png.
    void pictures_on_disk() {
        std::string tmpl = (fs::temp_directory_path() / "talvor_uls_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        watching.dir = dir;
        graphics::begin_pictures((dir / "TRAEGER").string());
    }

    FailureState s;
    WatchingTheCheck watching{{"weiter", "noch etwas"}};
    FMat<double, 250, 15> XDATA, YDATA;
    fs::path dir;
};

// The frame with the earlier pictures closes; the fresh one holds the picture of the critical section
// alone, and the stiffness diagrams that follow go into it in the half-height layout.
TEST_F(LimitStatePicture, StandsAloneInAFreshFrame) {
    stiffness_diagrams();
    ASSERT_EQ(graphics::frame().children.size(), 2u);
    QWPLOT.PLOPIX = 1;
    gzt_plot();

    const graphics::Frame& f = graphics::frame();
    EXPECT_TRUE(f.open);
    EXPECT_EQ(f.caption, "Darstellung der Berechnungsergebnisse");
    EXPECT_EQ(f.x, 539);
    EXPECT_EQ(f.width, 680);
    ASSERT_EQ(f.children.size(), 1u);
    const graphics::Child& c = f.children[0];
    EXPECT_EQ(c.caption, "Betondruckkörper im GZT – gegebene Last");
    EXPECT_EQ(c.graph.width, 672);
    EXPECT_EQ(c.graph.height, 948);
    // Outline, compression body, bars, neutral axis, the strain polygon of 6 points, the moment vector.
    ASSERT_EQ(c.series.size(), 6u);
    EXPECT_EQ(c.series[4].x.size(), 6u);
    EXPECT_EQ(s.XB(5), s.XB(1));
    EXPECT_EQ(s.YD(4), s.YD(1));
    EXPECT_TRUE(std::any_of(c.drawing.begin(), c.drawing.end(), [](const Primitive& p) {
        return p.text == "Richtung des einwirkenden Momentenvektors";
    }));

    // The pause: an empty line and the prompt, one line read (the answer echoed by the console).
    EXPECT_EQ(
        watching.lines(),
        (std::vector<std::string>{"", " Pause zum Anschauen des Querschnitts, weiter mit RETURN", "weiter"}));
    EXPECT_EQ(watching.answersLeft(), 1u);

    // The half-height layout restored: PLOH = (997 - 8) / 2 = 494; the width from the section layout.
    EXPECT_EQ(QWPLOT.PLOYO, 0);
    EXPECT_EQ(QWPLOT.PLOPIY, 463);
    EXPECT_EQ(QWPLOT.PLOYU, 494);
    EXPECT_EQ(QWPLOT.PLOPIX, 672);

    stiffness_diagrams();
    ASSERT_EQ(f.children.size(), 3u);
    EXPECT_EQ(f.children[1].y, 0);
    EXPECT_EQ(f.children[2].y, 494);
    EXPECT_EQ(f.children[2].graph.height, 463);
}

// Every section picture is drawn at one scale on both axes, fitted to the extent of the section that needs
// the coarser scale: the neutral axis stands at the angle the report prints (within a degree), also on a
// T with a steep axis and on a 2.50 m flange, whose x range is then the flange with its margin of 0.05 m.
TEST_F(LimitStatePicture, OneScaleDrawsTheNeutralAxisAtItsAngle) {
    const auto tee = [](float b, float hf, float bw, float h) {
        return talvor::testing::Points2{{-bw / 2, h},  {-bw / 2, hf}, {-b / 2, hf}, {-b / 2, 0.0f},
                                        {b / 2, 0.0f}, {b / 2, hf},   {bw / 2, hf}, {bw / 2, h}};
    };
    const float DEG = 3.1415927f / 180.0f;
    struct Case {
        const char* what;
        talvor::testing::Points2 outline, bars;
        float BETA, HDRU;
        double across;  // the x range when the width sets the scale; 0 when the depth does
    } cases[] = {
        {"TBALKEN, axis at 75.9 degrees",
         tee(1.2f, 0.2f, 0.3f, 1.3f),
         {{-0.5f, 0.05f}, {0.5f, 0.05f}, {-0.09f, 1.24f}, {0.09f, 1.24f}},
         75.9f * DEG,
         0.25f,
         0.0},
        {"2.50 m flange",
         tee(2.5f, 0.25f, 0.4f, 1.3f),
         {{-1.1f, 0.05f}, {1.1f, 0.05f}, {-0.15f, 1.25f}},
         2.0f * DEG,
         0.08f,
         2.6},
        {"slender rectangle",
         rectangle_outline(0.3f, 0.0f, 0.8f),
         {{-0.1f, 0.58f}, {0.1f, 0.58f}},
         0.8f,
         0.2f,
         0.0},
        {"wide rectangle, axis at 30 degrees",
         rectangle_outline(1.6f, 0.0f, 0.5f),
         {{-0.7f, 0.45f}, {0.7f, 0.45f}},
         30.0f * DEG,
         0.3f,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_failure_state(s, c.outline, c.bars, {}, 0.3f, c.BETA, c.HDRU, -0.0035f);
        gzt_plot();
        const graphics::Child& child = graphics::frame().children.back();
        const graphics::PlotArea a = graphics::plot_area(child);
        const double perX = (a.xmax - a.xmin) / (a.right - a.left),
                     perY = (a.ymax - a.ymin) / (a.bottom - a.top);
        EXPECT_NEAR(perX / perY, 1.0, 0.002);  // metres per pixel alike
        if (c.across > 0.0) {
            EXPECT_NEAR(a.xmax - a.xmin, c.across, 1.0e-6);
        }
        for (const auto& [y, z] : c.outline) {
            EXPECT_GE(y, a.xmin);
            EXPECT_LE(y, a.xmax);
            EXPECT_GE(-z, a.ymin);
        }
        // The neutral axis: orange, dashed, 3 pixels wide.
        const auto axis = std::find_if(child.series.begin(), child.series.end(), [](const auto& p) {
            return p.style == graphics::SeriesStyle{ORANGE, 3, 1, graphics::Link::Straight, 0, 0};
        });
        ASSERT_NE(axis, child.series.end());
        const double dx = a.px(axis->x[1]) - a.px(axis->x[0]), dy = a.py(axis->y[1]) - a.py(axis->y[0]);
        EXPECT_NEAR(std::atan2(std::fabs(dy), std::fabs(dx)) * 180.0 / 3.141592653589793,
                    static_cast<double>(c.BETA / DEG), 1.0);
    }
}

// The picture is on disk (under its temporary name until the run ends) before the pause reads, numbered
// after the stiffness diagrams of its example, and the next stiffness diagrams are numbered on.
TEST_F(LimitStatePicture, NumberedBetweenTheStiffnessDiagrams) {
    pictures_on_disk();
    stiffness_diagrams();
    gzt_plot();
    stiffness_diagrams();
    recio::closeAll();
    ASSERT_EQ(watching.atRead.size(), 1u);
    EXPECT_EQ(watching.atRead[0], (std::vector<std::string>{files::temporary_name("TRAEGER_01.png"),
                                                            files::temporary_name("TRAEGER_02.png"),
                                                            files::temporary_name("TRAEGER_03.png")}));
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"TRAEGER_01.png", "TRAEGER_02.png", "TRAEGER_03.png",
                                               "TRAEGER_04.png", "TRAEGER_05.png"}));
}

// The corner count of the fibre tension block stands in element NDD of its ordinates; a block with more
// corners than any other count sizes the work arrays for its closed polygon. End of input at the pause
// ends the pause.
TEST_F(LimitStatePicture, FibreBlockSizesTheWorkArrays) {
    // An octagonal block below the neutral axis: 8 corners, 9 points closed.
    const float y[] = {-0.15f, -0.15f, -0.1f, 0.0f, 0.1f, 0.15f, 0.15f, 0.0f};
    const float z[] = {0.8f, 0.5f, 0.45f, 0.42f, 0.45f, 0.5f, 0.8f, 0.8f};
    for (int i = 1; i <= 8; ++i) {
        s.XBZ(i) = y[i - 1];
        s.YBZ(i) = z[i - 1];
    }
    s.YBZ(25) = 8.0f;
    recio::ScriptedConsole silent;
    recio::attachConsole(5, silent);
    ASSERT_NO_THROW(gzt_plot());
    const graphics::Child& c = child();
    const auto block = std::find_if(c.series.begin(), c.series.end(),
                                    [](const graphics::PlottedSeries& p) { return p.style.symbol == 7; });
    ASSERT_NE(block, c.series.end());
    EXPECT_EQ(block->x.size(), 9u);
    EXPECT_EQ(s.XBZ(9), s.XBZ(1));
    EXPECT_TRUE(drawn("Spannungsblock Fasern"));
    EXPECT_EQ(EINAUS.KRW, 5);

    // Without a block (element NDD is 0) neither series nor legend row.
    s.YBZ(25) = 0.0f;
    gzt_plot();
    EXPECT_FALSE(drawn("Spannungsblock Fasern"));
    EXPECT_EQ(child().series.size(), 6u);
}

}  // namespace
