// The window layer: the results frame and its children in memory, and the pictures read back from their
// PNG files.
#include "platform/graphics.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "support/picture_dir.h"

using namespace talvor;
using talvor::testing::PictureDir;
namespace g = talvor::graphics;
namespace fs = std::filesystem;

namespace {

// A PNG file read back with cairo.
class Image {
  public:
    explicit Image(const fs::path& file) : s_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Image() { cairo_surface_destroy(s_); }
    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    // The colour of a pixel of the graph area (below the caption strip).
    g::Rgb at(int x, int y) const {
        const unsigned char* d = cairo_image_surface_get_data(s_);
        const int stride = cairo_image_surface_get_stride(s_);
        const auto* p =
            reinterpret_cast<const std::uint32_t*>(d + (y + g::caption_strip_height()) * stride) + x;
        return {static_cast<int>((*p >> 16) & 0xFF), static_cast<int>((*p >> 8) & 0xFF),
                static_cast<int>(*p & 0xFF)};
    }
    bool ink(int x, int y) const {
        g::Rgb c = at(x, y);
        return c.r + c.g + c.b < 600;
    }
    // Inked pixels of the graph area in the rectangle [x1, x2] x [y1, y2].
    int ink_in(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += ink(x, y) ? 1 : 0;
        return n;
    }

  private:
    cairo_surface_t* s_;
};

std::string bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

g::Graph graph(int width, int height) {
    g::Graph gr;
    gr.width = width;
    gr.height = height;
    gr.x = {true, 0.0, 1.0, 0.5};
    gr.y = {true, 0.0, 1.0, 0.5};
    return gr;
}

class Graphics : public ::testing::Test {
  protected:
    void SetUp() override {
        g::reset();
        screen::reset_overrides();
    }
    void TearDown() override {
        g::reset();
        files::abandon_staged();
    }

    // The pictures written so far put in place, as the program does with the result set of an example,
    // with the removal of the earlier pictures that the set does not replace.
    static void put_in_place() {
        g::write_pending();
        EXPECT_TRUE(g::stage_stale_pictures());
        files::SetFailure failed;
        EXPECT_TRUE(files::put_staged_in_place(failed)) << failed.file;
    }

    // A child with one series of n points from x and y.
    void child(const std::vector<double>& x, const std::vector<double>& y, g::SeriesStyle st = {},
               const g::Graph& gr = graph(200, 100)) {
        g::Series s{st, Vec<const double>(x.data(), static_cast<int>(x.size())),
                    Vec<const double>(y.data(), static_cast<int>(y.size())), static_cast<int>(x.size())};
        g::open_child(state, 0, 0, "Bild", gr, std::span<const g::Series>(&s, 1));
    }

    int state = 0;
};

TEST_F(Graphics, FrameAndChildren) {
    const std::vector<double> x{0.0, 1.0};
    // No frame: a child is refused.
    EXPECT_THROW(child(x, x), ProgrammingError);

    g::open_frame(state, 5, 6, 680, 981, "Darstellung der Berechnungsergebnisse");
    EXPECT_NE(state, 0);
    EXPECT_TRUE(g::frame().open);
    EXPECT_EQ(g::frame().caption, "Darstellung der Berechnungsergebnisse");
    child(x, x);
    child(x, x);
    EXPECT_EQ(g::frame().children.size(), 2u);
    EXPECT_THROW(g::open_child(state + 1, 0, 0, "fremd", graph(10, 10), {}), ProgrammingError);

    // An update with the state variable still set leaves the frame open; set to 0, it closes with all
    // its children, and no child attaches any more.
    g::update_windows();
    EXPECT_TRUE(g::frame().open);
    state = 0;
    g::update_windows();
    EXPECT_FALSE(g::frame().open);
    EXPECT_TRUE(g::frame().children.empty());
    EXPECT_THROW(child(x, x), ProgrammingError);
    EXPECT_THROW(g::text(1, 1, "ohne Bild", {}), ProgrammingError);
}

TEST_F(Graphics, SeriesCountsAndArrays) {
    g::open_frame(state, 0, 0, 100, 100, "F");
    std::vector<double> x{0.0, 0.5, 1.0}, y1{0.1, 0.2, 0.3}, y2{1.0, 2.0};
    Vec<const double> vx(x.data(), 3), vy1(y1.data(), 3), vy2(y2.data(), 2);
    std::vector<g::Series> s(16, g::Series{{}, vx, vy1, 3});
    EXPECT_NO_THROW(g::open_child(state, 0, 0, "1", graph(50, 50), std::span(s.data(), 1)));
    EXPECT_NO_THROW(g::open_child(state, 0, 0, "15", graph(50, 50), std::span(s.data(), 15)));
    EXPECT_EQ(g::current_child().series.size(), 15u);
    EXPECT_THROW(g::open_child(state, 0, 0, "16", graph(50, 50), std::span(s.data(), 16)), ProgrammingError);
    EXPECT_THROW(g::open_child(state, 0, 0, "0", graph(50, 50), std::span(s.data(), 0)), ProgrammingError);
    // A count beyond its array, an unknown pen style or symbol.
    s[0].n = 4;
    EXPECT_THROW(g::open_child(state, 0, 0, "n", graph(50, 50), std::span(s.data(), 1)), ProgrammingError);
    s[0].n = 3;
    s[0].style.pen = 5;
    EXPECT_THROW(g::open_child(state, 0, 0, "pen", graph(50, 50), std::span(s.data(), 1)), ProgrammingError);
    s[0].style.pen = 0;
    s[0].style.symbol = 12;
    EXPECT_THROW(g::open_child(state, 0, 0, "sym", graph(50, 50), std::span(s.data(), 1)), ProgrammingError);
    s[0].style.symbol = 0;

    // Per-series x arrays with their own counts.
    g::Series own[2] = {{{}, vx, vy1, 3}, {{}, Vec<const double>(y2.data(), 2), vy2, 2}};
    g::open_child(state, 0, 0, "eigene", graph(50, 50), own);
    const g::Child& c = g::current_child();
    EXPECT_FALSE(c.sharedX);
    EXPECT_EQ(c.series[0].x, x);
    EXPECT_EQ(c.series[1].x, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(c.series[1].y, y2);

    // One x array for both series: the shared count holds for each, and each y array must hold it.
    g::Series shared[2] = {{{}, {}, vy1, 0}, {{}, {}, vy1, 0}};
    g::open_child_shared_x(state, 0, 0, "gemeinsam", graph(50, 50), vx, 2, shared);
    EXPECT_TRUE(g::current_child().sharedX);
    EXPECT_EQ(g::current_child().series[1].x, (std::vector<double>{0.0, 0.5}));
    EXPECT_EQ(g::current_child().series[1].y, (std::vector<double>{0.1, 0.2}));
    shared[1].y = vy2;
    EXPECT_THROW(g::open_child_shared_x(state, 0, 0, "kurz", graph(50, 50), vx, 3, shared), ProgrammingError);
}

TEST_F(Graphics, PictureReadBack) {
    PictureDir dir;
    g::begin_pictures(dir.stem("BILD"));
    g::open_frame(state, 0, 0, 400, 300, "F");
    g::Graph gr = graph(300, 200);
    gr.grid = true;
    const std::vector<double> x{0.5}, y{0.25};
    child(x, y, {{255, 0, 0}, 1, 0, g::Link::None, 11, 4}, gr);
    const g::PlotArea area = g::plot_area(g::current_child());
    g::text(100, 150, "HHHH", {0, 0, 0});
    g::set_text_angle(90);
    g::text(250, 120, "HHHHHH", {0, 0, 0});
    g::set_text_angle(0);
    // Positions outside the graph area draw without error and leave no trace.
    g::text(-40, -5, "links oben", {0, 0, 0});
    g::filled_rectangle(-50, -50, -10, -10, {0, 0, 255});
    g::line(-20, 500, 800, 500, {0, 0, 255});
    put_in_place();

    Image im(dir / "BILD_01.png");
    ASSERT_TRUE(im.ok());
    EXPECT_EQ(im.width(), 300);
    EXPECT_EQ(im.height(), 200 + g::caption_strip_height());
    EXPECT_EQ(im.at(1, 1), (g::Rgb{255, 255, 255}));
    EXPECT_EQ(im.at(299, 199), (g::Rgb{255, 255, 255}));

    // The red point covers the pixel it maps to.
    const int px = static_cast<int>(area.px(0.5)), py = static_cast<int>(area.py(0.25));
    EXPECT_EQ(im.at(px, py), (g::Rgb{255, 0, 0}));

    // Horizontal text: ink just above its baseline, none below the descender line.
    EXPECT_GT(im.ink_in(100, 138, 140, 149), 40);
    EXPECT_EQ(im.ink_in(100, 152, 140, 160), 0);
    EXPECT_EQ(im.ink_in(80, 138, 98, 149), 0);
    // Turned text reads upward: it runs from its position toward the top, its ink left of the baseline.
    EXPECT_GT(im.ink_in(238, 70, 249, 119), 80);
    EXPECT_EQ(im.ink_in(238, 122, 249, 140), 0);
    EXPECT_EQ(im.ink_in(252, 70, 260, 119), 0);
}

// A line of slope 1e-4 whose ends lie a billion plot widths outside is drawn where it crosses the graph,
// as a series and as a hand-drawn line.
TEST_F(Graphics, LinesWithEndsFarOutsideAreDrawnWhereTheyCross) {
    PictureDir dir;
    g::begin_pictures(dir.stem("WEIT"));
    g::open_frame(state, 0, 0, 400, 300, "F");
    const std::vector<double> x{-1.0e9, 1.0e9}, y{0.5 - 1.0e5, 0.5 + 1.0e5};
    child(x, y, {{255, 0, 0}, 2, 0, g::Link::Straight, 0, 0}, graph(300, 200));
    const g::PlotArea area = g::plot_area(g::current_child());
    g::line(-2000000000, 20, 2000000000, 20, {0, 0, 255});
    put_in_place();

    Image im(dir / "WEIT_01.png");
    ASSERT_TRUE(im.ok());
    const int px = static_cast<int>(area.px(0.5)), py = static_cast<int>(area.py(0.5));
    EXPECT_GT(im.ink_in(px - 2, py - 2, px + 2, py + 2), 0);
    EXPECT_GT(im.ink_in(100, 19, 110, 21), 0);
}

// An axis without a fixed range takes a round range that holds all points; a fixed one keeps its range
// and, without a spacing of its own, gets round ticks.
TEST_F(Graphics, AxisRanges) {
    g::open_frame(state, 0, 0, 100, 100, "F");
    g::Graph gr = graph(300, 200);
    gr.x = {false, 0.0, 0.0, 0.0};
    gr.y = {true, -0.85, 0.01, 0.0};
    child({0.0, 12.0, 25.5}, {-0.8, -0.2, 0.0}, {}, gr);
    g::PlotArea a = g::plot_area(g::current_child());
    EXPECT_EQ(a.xmin, 0.0);
    EXPECT_EQ(a.xmax, 30.0);
    EXPECT_EQ(a.dx, 5.0);
    EXPECT_EQ(a.ymin, -0.85);
    EXPECT_EQ(a.ymax, 0.01);
    EXPECT_EQ(a.dy, 0.2);
    // The plot area lies inside the graph area, below and right of the room kept for texts.
    gr = graph(300, 200);
    gr.room = {60, 50, 10, 40};
    child({0.0, 1.0}, {0.0, 1.0}, {}, gr);
    a = g::plot_area(g::current_child());
    EXPECT_GT(a.left, 60);
    EXPECT_GE(a.top, 50);
    EXPECT_LE(a.right, 290);
    EXPECT_LT(a.bottom, 160);
    EXPECT_EQ(a.px(0.0), a.left);
    EXPECT_EQ(a.py(1.0), a.top);
}

TEST_F(Graphics, FileNamesAndStalePictures) {
    PictureDir dir;
    // Pictures of an earlier run stay until the new set is in place; then those it does not replace go, and
    // files that only resemble them stay: other names, numbers the program never writes (TR_7, TR_0099), a
    // lone number far beyond the set (TR_2024). Temporary pictures left by a killed run are found for the
    // recovery of the set, and a user's file that only resembles one is not.
    for (const char* f :
         {"TR_01.png", "TR_7.png", "TR_100.png", "TR_101.png", "TR_01a.png", "TR_.png", "TR_01.png.bak",
          "TR.png", "TRX_01.png", "AB_01.png", "TR_05.png.tmp", "TR_0099.png", "TR_2024.png", "TR_7.png.tmp"})
        std::ofstream(dir / f) << "x";
    for (const char* f : {"TR_05.png", "TR_100.png"}) EXPECT_TRUE(g::picture_file(dir.stem("TR"), f)) << f;
    for (const char* f : {"TR_7.png", "TR_0099.png", "TR_01a.png", "TRX_01.png", "TR_01.png.bak"})
        EXPECT_FALSE(g::picture_file(dir.stem("TR"), f)) << f;
    files::SetNames names;
    names.reports = {dir.stem("TR") + ".ERG"};
    names.picture = [&](std::string_view f) { return g::picture_file(dir.stem("TR"), f); };
    files::Recovered recovered;
    EXPECT_EQ(files::recover_set(names, recovered), files::Recovery::Done);
    g::begin_pictures(dir.stem("TR"));
    const std::vector<std::string> lookAlikes{"AB_01.png",     "TR.png",      "TRX_01.png",  "TR_.png",
                                              "TR_01.png.bak", "TR_01a.png",  "TR_0099.png", "TR_2024.png",
                                              "TR_7.png",      "TR_7.png.tmp"};
    std::vector<std::string> old = lookAlikes;
    for (const char* f : {"TR_01.png", "TR_100.png", "TR_101.png"}) old.push_back(f);
    std::sort(old.begin(), old.end());
    EXPECT_EQ(dir.files(), old);

    g::open_frame(state, 0, 0, 100, 100, "F");
    const std::vector<double> x{0.0, 1.0};
    for (int k = 1; k <= 100; ++k) child(x, x, {}, graph(8, 8));
    g::write_pending();
    EXPECT_TRUE(fs::exists(files::temporary_name((dir / "TR_99.png").string())));
    EXPECT_FALSE(fs::exists(dir / "TR_99.png"));
    EXPECT_EQ(bytes(dir / "TR_01.png"), "x");
    put_in_place();
    EXPECT_TRUE(fs::exists(dir / "TR_01.png"));
    EXPECT_TRUE(fs::exists(dir / "TR_99.png"));
    EXPECT_TRUE(fs::exists(dir / "TR_100.png"));
    EXPECT_NE(bytes(dir / "TR_100.png"), "x");
    EXPECT_FALSE(fs::exists(dir / "TR_101.png"));
    EXPECT_TRUE(fs::exists(dir / "TR_7.png"));
    EXPECT_FALSE(fs::exists(files::temporary_name((dir / "TR_99.png").string())));
    EXPECT_EQ(g::current_child().file, dir.stem("TR") + "_100.png");

    // The next example counts from 01 again; with one picture, its set leaves only that one.
    g::begin_pictures(dir.stem("TR"));
    child(x, x);
    EXPECT_EQ(g::current_child().file, dir.stem("TR") + "_01.png");
    put_in_place();
    EXPECT_FALSE(fs::exists(dir / "TR_100.png"));
    std::vector<std::string> now = lookAlikes;
    now.push_back("TR_01.png");
    std::sort(now.begin(), now.end());
    EXPECT_EQ(dir.files(), now);

    // Without a stem the pictures stay in memory.
    g::begin_pictures("");
    child(x, x);
    g::write_pending();
    EXPECT_EQ(g::current_child().file, "");
    EXPECT_FALSE(fs::exists(dir / "TR_02.png"));
}

// Where an earlier set ends: a gap (pictures deleted by hand, or left by an older removal that was cut
// short) does not strand the pictures after it when at least as many follow it without a gap as are
// missing in it; a lone number far beyond, a link and a picture named the user's way stay.
TEST_F(Graphics, StalePicturesBeyondAGap) {
    const struct {
        const char* name;
        int count;                 // pictures of the new set
        std::vector<int> earlier;  // numbers of the earlier pictures
        std::vector<int> stay;     // earlier numbers beyond the new set that stay
    } cases[] = {
        {"one deleted by hand", 3, {1, 2, 3, 4, 5, 7, 8, 9, 10}, {}},
        {"several gaps", 2, {1, 2, 4, 5, 6, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20}, {}},
        {"a removal cut short",
         7,
         {1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33},
         {}},
        {"a lone number beyond", 5, {1, 2, 3, 4, 5, 6, 7, 8, 50}, {50}},
        {"a year", 42, {1, 2, 3, 2024}, {2024}},
        {"a short block beyond a long gap", 4, {1, 2, 3, 4, 5, 6, 20, 21}, {20, 21}},
    };
    g::encode_pictures(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureDir dir;
        for (int k : c.earlier) std::ofstream(g::picture_name(dir.stem("S"), k)) << "alt";
        fs::create_symlink("anderswo", g::picture_name(dir.stem("S"), 99));  // not the program's: stays
        std::ofstream(dir / "S_013.png") << "eigen";
        // The earlier set, as the example checks it when it opens: from 01 to its end, which its regular
        // files fix; the link beyond is none of it.
        std::vector<std::string> earlier;
        ASSERT_TRUE(g::earlier_pictures(dir.stem("S"), earlier));
        EXPECT_EQ(earlier.size(), c.earlier.size() - c.stay.size());
        EXPECT_EQ(std::count(earlier.begin(), earlier.end(), g::picture_name(dir.stem("S"), 99)), 0);
        g::begin_pictures(dir.stem("S"));
        g::open_frame(state, 0, 0, 100, 100, "F");
        const std::vector<double> x{0.0, 1.0};
        for (int k = 1; k <= c.count; ++k) child(x, x, {}, graph(8, 8));
        put_in_place();
        std::vector<std::string> expected{"S_013.png", "S_99.png"};
        for (int k : c.earlier)
            if (k <= c.count || std::find(c.stay.begin(), c.stay.end(), k) != c.stay.end())
                expected.push_back(fs::path(g::picture_name("S", k)).string());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dir.files(), expected);
        g::reset();
    }
    g::encode_pictures(true);
}

// A picture that cannot be written throws WriteError naming it; nothing of it is left.
TEST_F(Graphics, PictureThatCannotBeWrittenThrows) {
    PictureDir dir;
    g::begin_pictures(dir.stem("FEHLT/B"));  // a folder that does not exist
    g::open_frame(state, 0, 0, 100, 100, "F");
    const std::vector<double> x{0.0, 1.0};
    child(x, x);
    try {
        g::write_pending();
        FAIL() << "no WriteError";
    } catch (const recio::WriteError& e) {
        EXPECT_EQ(e.file, dir.stem("FEHLT/B") + "_01.png");
    }
    g::discard_pending();
    state = 0;
    g::update_windows();  // closing the frame writes nothing more
    EXPECT_EQ(dir.files(), std::vector<std::string>{});
}

// The picture is written, under its temporary name, when the next child opens or the frame closes, and
// before the control window blocks for a line; drawn on again, it is written again.
TEST_F(Graphics, PicturesOnDiskBeforeTheProgramWaits) {
    PictureDir dir;
    g::begin_pictures(dir.stem("W"));
    g::open_frame(state, 0, 0, 100, 100, "F");
    const std::vector<double> x{0.0, 1.0};
    const auto tmp = [&](const char* f) { return fs::path(files::temporary_name((dir / f).string())); };
    child(x, x);
    EXPECT_FALSE(fs::exists(tmp("W_01.png")));
    child(x, x);
    EXPECT_TRUE(fs::exists(tmp("W_01.png")));
    EXPECT_FALSE(fs::exists(tmp("W_02.png")));

    // A console that looks for the picture when the program asks for a line.
    struct Looking : recio::ScriptedConsole {
        explicit Looking(fs::path f) : file(std::move(f)) {}
        std::optional<std::string> getLine() override {
            seen = fs::exists(file);
            return recio::ScriptedConsole::getLine();
        }
        fs::path file;
        bool seen = false;
    } console(tmp("W_02.png"));
    recio::resetUnits();
    recio::attachConsole(5, console);
    Chars<1> answer;
    EXPECT_EQ(recio::read(5, "(A)", answer), recio::Io::Ok);  // end of input: an empty answer
    EXPECT_TRUE(console.seen);
    recio::resetUnits();

    const std::string before = bytes(tmp("W_02.png"));
    g::text(1, 5, "nachgetragen", {0, 0, 0});
    state = 0;
    g::update_windows();
    EXPECT_NE(bytes(tmp("W_02.png")), before);
    EXPECT_TRUE(g::frame().children.empty());
    put_in_place();
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"W_01.png", "W_02.png"}));
}

TEST_F(Graphics, WritesNothingToStandardOutput) {
    PictureDir dir;
    ::testing::internal::CaptureStdout();
    g::begin_pictures(dir.stem("S"));
    g::open_frame(state, 0, 0, 100, 100, "F");
    const std::vector<double> x{0.0, 0.3, 1.0}, y{0.0, 0.9, 0.2};
    for (int pen = 0; pen <= 4; ++pen) child(x, y, {{0, 0, 255}, 2, pen, g::Link::Smooth, 2 * pen + 1, 3});
    g::text(5, 20, "Umlaute äöü ß", {0, 0, 0});
    state = 0;
    g::update_windows();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(dir.files().size(), 5u);
}

// The test switch for whole runs in numbers: children are drawn as always, no file is written; switched
// on again, pictures are files again.
TEST_F(Graphics, EncodingSwitchedOffWritesNoFile) {
    PictureDir dir;
    g::encode_pictures(false);
    g::begin_pictures(dir.stem("S"));
    g::open_frame(state, 0, 0, 100, 100, "F");
    const std::vector<double> x{0.0, 1.0}, y{0.0, 1.0};
    child(x, y, {{0, 0, 255}, 1, 0, g::Link::Straight, 0, 0});
    g::text(5, 20, "Text", {0, 0, 0});
    g::write_pending();
    EXPECT_EQ(g::current_child().drawing.size(), 1u);
    EXPECT_EQ(dir.files(), std::vector<std::string>{});
    g::encode_pictures(true);
    child(x, y, {{0, 0, 255}, 1, 0, g::Link::Straight, 0, 0});
    state = 0;
    g::update_windows();
    put_in_place();
    EXPECT_EQ(dir.files(), std::vector<std::string>{"S_02.png"});
}

}  // namespace
