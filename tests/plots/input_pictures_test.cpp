// The pictures of a whole run: two examples in one run, the first reported to a file, the second on the
// screen. Each picture is on disk, under its temporary name, before the pause that shows it; each example
// numbers its pictures from 01 beside its data file (screen output: in the current directory), and puts
// them in place at its end, removing those of an earlier run that they do not replace; the half-height
// layout of the law diagrams follows from the default window geometry.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/record_io.h"
#include "platform/screen.h"
#include "plots/records.h"
#include "run/main_program.h"
#include "support/work_dir.h"

using namespace talvor;
namespace fs = std::filesystem;

namespace {

using talvor::testing::WorkDir;

// The picture files below the working directory, sorted, with the temporary ones of a set not yet in place.
std::vector<std::string> pictures() {
    std::vector<std::string> v;
    for (const auto& e : fs::recursive_directory_iterator("."))
        if (e.path().extension() == ".png" ||
            (e.path().string().find(".png.") != std::string::npos && e.path().string().ends_with(".tmp")))
            v.push_back(e.path().lexically_relative(".").string());
    std::sort(v.begin(), v.end());
    return v;
}

// The temporary name of a picture while its set is not yet in place.
std::string tmp(const std::string& picture) {
    return files::temporary_name(picture);
}

// The control window: at every line it is asked for, it notes the last line written and the pictures on
// disk.
class Watching : public recio::ScriptedConsole {
  public:
    using recio::ScriptedConsole::ScriptedConsole;
    std::optional<std::string> getLine() override {
        const std::vector<std::string> l = lines();
        reads.push_back({l.empty() ? "" : l.back(), pictures()});
        return recio::ScriptedConsole::getLine();
    }
    struct Read {
        std::string prompt;
        std::vector<std::string> pictures;
    };
    std::vector<Read> reads;
};

// A fresh start of the program's state for a whole run in this process.
void fresh_run() {
    recio::resetUnits();
    screen::reset_overrides();
    graphics::reset();
    EINAUS = Einaus{};
    CONTRL = Contrl{};
}

std::pair<int, int> png_size(const std::string& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    std::pair<int, int> wh{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return wh;
}

TEST(InputPictures, TwoExamplesOfOneRun) {
    fresh_run();
    QWPLOT = Qwplot{};
    MDINIT = Mdinit{};
    WorkDir dir("talvor_pictures");
    fs::create_directory("data");
    fs::copy_file(fs::path(TALVOR_SOURCE_DIR) / "examples/SATTEL.TVR", "data/SATTEL.TVR");
    fs::copy_file(fs::path(TALVOR_SOURCE_DIR) / "examples/TBALKEN.TVR", "data/TBALKEN.TVR");
    // Pictures of an earlier run (SATTEL_04, SATTEL_07 beyond the new set), files that are no pictures of a
    // run (a lone number far beyond, another name), and a picture of another girder of the name in the
    // current folder, which the screen output of data/TBALKEN leaves alone.
    for (const char* stale : {"data/SATTEL_04.png", "data/SATTEL_07.png", "data/SATTEL_100.png",
                              "data/SATTEL_x.png", "TBALKEN_02.png"})
        std::ofstream(stale) << "alt";

    // File output, the two picture pauses, the pause after the stiffness diagrams, the pause of the picture
    // of the critical section and the maximum-load question of the load case, one more example; screen
    // output, the two picture pauses, the two pauses and the question of each of the two load cases, end.
    Watching console({"",
                      "",
                      "",
                      "data/SATTEL",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "j",  //
                      "b",
                      "",
                      "data/TBALKEN",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      "",
                      ""});
    EXPECT_EQ(TALVOR(console), 0);

    // The pauses after the input pictures of each example, and the pictures on disk while the program
    // waited there.
    std::vector<std::vector<std::string>> atPause;
    for (const auto& r : console.reads)
        if (r.prompt.find(" Pause zum Anschauen des Querschnitts") == 0 ||
            r.prompt.find(" Pause zum Anschauen der Bilder") == 0)
            atPause.push_back(r.pictures);
    // Per example the two pauses of the input pictures, then one per load case after the picture of the
    // critical section, which has the same prompt as the section picture.
    ASSERT_EQ(atPause.size(), 7u);
    // The earlier run's pictures stand until the example ends.
    EXPECT_EQ(atPause[0],
              (std::vector<std::string>{"TBALKEN_02.png", tmp("data/SATTEL_01.png"), "data/SATTEL_04.png",
                                        "data/SATTEL_07.png", "data/SATTEL_100.png", "data/SATTEL_x.png"}));
    EXPECT_EQ(atPause[1], (std::vector<std::string>{"TBALKEN_02.png", tmp("data/SATTEL_01.png"),
                                                    tmp("data/SATTEL_02.png"), tmp("data/SATTEL_03.png"),
                                                    "data/SATTEL_04.png", "data/SATTEL_07.png",
                                                    "data/SATTEL_100.png", "data/SATTEL_x.png"}));
    // The stiffness diagrams of SATTEL's load case follow its input pictures, and the critical section
    // follows them.
    EXPECT_EQ(atPause[2], (std::vector<std::string>{
                              "TBALKEN_02.png", tmp("data/SATTEL_01.png"), tmp("data/SATTEL_02.png"),
                              tmp("data/SATTEL_03.png"), "data/SATTEL_04.png", tmp("data/SATTEL_04.png"),
                              tmp("data/SATTEL_05.png"), tmp("data/SATTEL_06.png"), "data/SATTEL_07.png",
                              "data/SATTEL_100.png", "data/SATTEL_x.png"}));
    // SATTEL's set is in place, its stale picture gone (the user's files stay); TBALKEN's first picture,
    // in screen output mode too, waits beside its data file.
    EXPECT_EQ(atPause[3],
              (std::vector<std::string>{"TBALKEN_02.png", "data/SATTEL_01.png", "data/SATTEL_02.png",
                                        "data/SATTEL_03.png", "data/SATTEL_04.png", "data/SATTEL_05.png",
                                        "data/SATTEL_06.png", "data/SATTEL_100.png", "data/SATTEL_x.png",
                                        tmp("data/TBALKEN_01.png")}));
    EXPECT_EQ(pictures(),
              (std::vector<std::string>{
                  "TBALKEN_02.png", "data/SATTEL_01.png", "data/SATTEL_02.png", "data/SATTEL_03.png",
                  "data/SATTEL_04.png", "data/SATTEL_05.png", "data/SATTEL_06.png", "data/SATTEL_100.png",
                  "data/SATTEL_x.png", "data/TBALKEN_01.png", "data/TBALKEN_02.png", "data/TBALKEN_03.png",
                  "data/TBALKEN_04.png", "data/TBALKEN_05.png", "data/TBALKEN_06.png", "data/TBALKEN_07.png",
                  "data/TBALKEN_08.png", "data/TBALKEN_09.png"}));
    std::ifstream other("TBALKEN_02.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "alt");

    // The section picture fills the child (12 corners); the law diagrams are half as high.
    EXPECT_EQ(png_size("data/SATTEL_01.png"), std::make_pair(672, 948 + graphics::caption_strip_height()));
    EXPECT_EQ(png_size("data/SATTEL_03.png"), std::make_pair(672, 463 + graphics::caption_strip_height()));
    // The half-height layout with the default geometry: PLOH = (997 - 8) / 2 = 494, PLOPIY = 494 - 31.
    EXPECT_EQ(QWPLOT.PLOYO, 0);
    EXPECT_EQ(QWPLOT.PLOPIY, 463);
    EXPECT_EQ(QWPLOT.PLOYU, 494);
    // The run ends with the frame closed.
    EXPECT_EQ(CONTRL.CTRL_MDI, 0);
    EXPECT_FALSE(graphics::frame().open);
    recio::resetUnits();
    graphics::reset();
}

// A special UHPFRC whose polynomial switch is 20 has two law curves, but the curve choice draws curves 3
// and 4 in the lower diagram. After an example whose laws filled four curves, the counts of those columns
// are left from it: the lower diagram is drawn empty instead of with the other concrete's curves.
TEST(InputPictures, LawColumnsLeftFromAnEarlierExample) {
    fresh_run();
    WorkDir dir("talvor_pictures");
    fs::copy_file(fs::path(TALVOR_SOURCE_DIR) / "examples/TBALKEN.TVR", "TBALKEN.TVR");
    std::ofstream("UHFB20.TVR") << R"(Sonder-UHFB fcm 150, E-Modul aus Formel, Fasersatz L2.0, MN
         4         2         0         0    0    1         0    0    0
      -0.1       0.8      -0.1        0.       0.1        0.       0.1       0.8
   -150165 3     0.2      0.85   2 0    0    0    0               0.025
      130.      150.         0         0    20
                0.33
                0.33
   2.   1.   1.
     0.025   -0.0026   -0.0026     0.025   -0.0026   -0.0026         0

     -0.05      0.75        16      0.05      0.75        16

    200000       500       525

)";

    // A console that keeps the lower law diagram of the second example when the program pauses after it.
    struct Keeping : recio::ScriptedConsole {
        using recio::ScriptedConsole::ScriptedConsole;
        std::optional<std::string> getLine() override {
            const auto& f = graphics::frame();
            if (f.open && !f.children.empty() && f.children.back().caption.find("UHFB") != std::string::npos)
                lower = f.children.back();
            return recio::ScriptedConsole::getLine();
        }
        graphics::Child lower;
    } console({"", "", "", "TBALKEN", "", "", "", "", "", "", "", "", "j", "", "", "", "UHFB20", "", "", ""});
    EXPECT_EQ(TALVOR(console), 0);
    EXPECT_TRUE(fs::exists("UHFB20_03.png"));
    ASSERT_EQ(console.lower.series.size(), 2u);
    EXPECT_TRUE(console.lower.series[0].x.empty());
    EXPECT_TRUE(console.lower.series[1].x.empty());
    recio::resetUnits();
    graphics::reset();
}

}  // namespace

namespace {

// The titles the law diagrams of a run carry (their texts that name a law).
std::vector<std::string> law_titles(const std::vector<graphics::Child>& children) {
    std::vector<std::string> t;
    for (const graphics::Child& c : children)
        for (const graphics::Primitive& p : c.drawing)
            if (p.shape == graphics::Shape::Text && p.text.find("Maximum") != std::string::npos)
                t.push_back(p.text);
    return t;
}

}  // namespace

// DIN 1045:1988 couples its two laws by the sign of the law switch: with a positive switch (2 here) the
// hyperbola with Beta,P serves the ultimate limit state as well, with a negative one the
// parabola-rectangle law with Beta,R serves the deformations; the law diagrams show the laws used.
TEST(InputPictures, LawDiagramsOfDin1045_1988FollowTheSwitch) {
    const struct {
        const char* STW;
        std::vector<std::string> titles;
    } cases[] = {
        {"    0",
         {"für Verformungen: Hyperbel mit Maximum = Beta,P",
          "für GZT: Parabel-Rechteck mit Maximum = Beta,R"}},
        {"    2",
         {"für Verformungen: Hyperbel mit Maximum = Beta,P", "für GZT: Hyperbel mit Maximum = Beta,P"}},
        {"   -2",
         {"für Verformungen: Parabel-Rechteck mit Maximum = Beta,R",
          "für GZT: Parabel-Rechteck mit Maximum = Beta,R"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.STW);
        fresh_run();
        WorkDir dir("talvor_pictures");
        std::ifstream in(fs::path(TALVOR_SOURCE_DIR) / "examples/BINDER88.TVR");
        std::ofstream out("B88.TVR");
        int n = 0;
        for (std::string l; std::getline(in, l);) {
            if (++n == 4) l.replace(35, 5, c.STW);  // the law switch of record Nr.4 (columns 36-40)
            out << l << '\n';
        }
        out.close();
        // A console that keeps the children of the frame at the pause after the law diagrams.
        struct Keeping : recio::ScriptedConsole {
            using recio::ScriptedConsole::ScriptedConsole;
            std::optional<std::string> getLine() override {
                const auto& f = graphics::frame();
                if (laws.empty() && f.open && f.children.size() >= 2) laws = f.children;
                return recio::ScriptedConsole::getLine();
            }
            std::vector<graphics::Child> laws;
        } console({"", "", "", "B88", "", ""});
        (void)TALVOR(console);
        EXPECT_EQ(law_titles(console.laws), c.titles);
    }
    recio::resetUnits();
    graphics::reset();
}
