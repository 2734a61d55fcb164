// The captions of the pictures of a whole run: each picture of the calculation names the load case and the
// pass it belongs to, so that the many stiffness diagrams of a run with the maximum-load iteration and the
// strut post-iteration tell apart; the first picture names the section with its reinforcement.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/graphics.h"
#include "platform/record_io.h"
#include "platform/screen.h"
#include "plots/records.h"
#include "run/main_program.h"
#include "support/work_dir.h"

using namespace talvor;

namespace {

// The control window: at every line it is asked for, it notes the caption of every picture of the open
// frame by its file name (the frame keeps its pictures until the next one opens).
class CaptionWatch : public recio::ScriptedConsole {
  public:
    using recio::ScriptedConsole::ScriptedConsole;
    std::optional<std::string> getLine() override {
        for (const graphics::Child& c : graphics::frame().children) captions[c.file] = c.caption;
        return recio::ScriptedConsole::getLine();
    }
    std::map<std::string, std::string> captions;  // by picture file
};

TEST(RunCaptions, EveryPassOfADuoPitchRunWithIterationsIsNamed) {
    recio::resetUnits();
    screen::reset_overrides();
    graphics::reset();
    graphics::encode_pictures(false);
    EINAUS = Einaus{};
    CONTRL = Contrl{};
    QWPLOT = Qwplot{};
    MDINIT = Mdinit{};
    talvor::testing::WorkDir dir("talvor_captions");
    std::filesystem::copy_file(std::filesystem::path(TALVOR_SOURCE_DIR) / "examples/SATTEL.TVR",
                               "SATTEL.TVR");
    // The answers of examples/SATTEL.dialog: the table, the maximum-load iteration.
    CaptionWatch console({"", "1", "", "SATTEL", "", "", "", "", "j", "", "", "", ""});
    EXPECT_EQ(TALVOR(console), 0);
    graphics::encode_pictures(true);

    ASSERT_EQ(console.captions.size(), 38u);
    EXPECT_EQ(console.captions["SATTEL_01.png"],
              "Querschnitte am Trägerende und in Trägermitte mit schlaffer und vorgespannter Bewehrung");
    EXPECT_EQ(console.captions["SATTEL_04.png"], "Steifigkeitsverläufe – Lastfall 1, gegebene Last");
    EXPECT_EQ(console.captions["SATTEL_06.png"], "Betondruckkörper im GZT – Lastfall 1, gegebene Last");
    EXPECT_EQ(console.captions["SATTEL_07.png"],
              "Steifigkeitsverläufe – Lastfall 1, Iteration der größten Traglast, Schritt 1");
    EXPECT_EQ(console.captions["SATTEL_27.png"],
              "Betondruckkörper im GZT – Lastfall 1, Iteration der größten Traglast, letzter Rechengang");
    EXPECT_EQ(console.captions["SATTEL_38.png"],
              "Betondruckkörper im GZT – Lastfall 1, Nachiteration der Druckstreben, letzter Rechengang");
    // The two stiffness diagrams of a pass share its caption; no two passes do (the pictures from 04 on:
    // the two law diagrams before them share the caption of the code, each with its own title).
    std::map<std::string, int> uses;
    for (const auto& [file, caption] : console.captions)
        if (file >= "SATTEL_04.png") ++uses[caption];
    for (const auto& [caption, n] : uses)
        EXPECT_EQ(n, caption.starts_with("Steifigkeitsverläufe") ? 2 : 1) << caption;
    recio::resetUnits();
    graphics::reset();
}

}  // namespace
