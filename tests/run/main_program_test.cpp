#include "run/main_program.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/clock.h"
#include "platform/record_io.h"
#include "platform/screen.h"
#include "support/work_dir.h"

using namespace talvor;
namespace fs = std::filesystem;

namespace {

using talvor::testing::WorkDir;

void reset_records() {
    recio::resetUnits();
    screen::reset_overrides();
    EINAUS = Einaus{};
    TEXT = Text{};
    DIMS = Dims{};
    DIMX = Dimx{};
    STEU = Steu{};
    CONTRL = Contrl{};
}

class MainProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_records();
        clock::set_fixed_date(clock::Date{5, 3, 2024});
        clock::set_fixed_time("12:34:56");
    }
    void TearDown() override {
        recio::resetUnits();
        clock::set_fixed_date(std::nullopt);
        clock::set_fixed_time(std::nullopt);
    }
};

std::string padded(const std::string& s) {
    return utf8_fixed(s, 56);
}

}  // namespace

TEST_F(MainProgramTest, PageHeaderLinesFromFile) {
    const std::string long60(60, 'L');
    struct Case {
        const char* what;
        bool present;
        std::vector<std::string> lines;
        std::string zk1, zk2;
    } cases[] = {
        {"three lines", true, {"x", "A", "B"}, padded("A"), padded("B")},
        {"line 3 missing", true, {"x", "A"}, padded("A"), padded(DEFAULT_ZK2)},
        {"only line 1", true, {"x"}, padded(DEFAULT_ZK1), padded(DEFAULT_ZK2)},
        {"empty file", true, {}, padded(DEFAULT_ZK1), padded(DEFAULT_ZK2)},
        {"long lines are cut", true, {"x", long60, "Büro Ä"}, std::string(56, 'L'), padded("Büro Ä")},
        {"no file", false, {}, padded(DEFAULT_ZK1), padded(DEFAULT_ZK2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_records();
        WorkDir dir("talvor_main");
        if (c.present) dir.file("SEITENKOPF.TXT", c.lines);
        recio::ScriptedConsole console;
        recio::attachConsole(5, console);
        read_page_header_lines();
        EXPECT_EQ(TEXT.ZK1.view(), c.zk1);
        EXPECT_EQ(TEXT.ZK2.view(), c.zk2);
        EXPECT_EQ(console.transcript().find("Kopfzeilen von Eingabedatei  SEITENKOPF.TXT  gelesen") !=
                      std::string::npos,
                  c.present);
        EXPECT_FALSE(recio::isOpen(1));
    }
}

// The refusal of a number of lines per page below the least the report is made for.
const std::string LEAST_LINES_REFUSAL =
    " ------->  Mindestens 66 Zeilen pro Seite: so viele brauchen die längsten\n"
    "           Blöcke des Protokolls mit dem Seitenkopf\n"
    " Anzahl der Zeilen pro Seite = 66\n";

// Date, first page and lines per page. A malformed number and the end of input read as an empty answer; a
// number of lines per page from 1 to below LEAST_LINES_PER_PAGE (frame/report_frame.h) is refused and asked
// again: with fewer lines the longest blocks of the report would run over their pages.
TEST_F(MainProgramTest, SettingsDialogue) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        int nrsa;
        std::string kdatum;
        int nrs, ksgr;
    } cases[] = {
        {"all defaults", {"", "", ""}, 12, "05.03.2024", 0, 66},
        {"typed date, continued numbering", {"01-SEPT-88", "7", "80"}, 12, "01-SEPT-88", 12, 80},
        {"lines below the least asked again", {"", "", "5", "65", "66"}, 0, "05.03.2024", 0, 66},
        {"lines below the least, then kept", {"", "", "55", ""}, 0, "05.03.2024", 0, 66},
        {"lines below the least, then more", {"", "", "65", "70"}, 0, "05.03.2024", 0, 70},
        {"lines read with I3", {"", "", "1234"}, 0, "05.03.2024", 0, 123},
        {"numbering off", {"01.09.1988", "-1", ""}, 12, "01.09.1988", -1, 66},
        {"date cut to 10 characters", {"01.09.1988 morgens", "", ""}, 0, "01.09.1988", 0, 66},
        {"blank date start", {"    7.5.", "", ""}, 0, "05.03.2024", 0, 66},
        {"malformed numbers", {"", "abc", "x1"}, 12, "05.03.2024", 0, 66},
        {"negative or zero lines keep the count", {"", "", "-5"}, 0, "05.03.2024", 0, 66},
        {"end of input", {}, 12, "05.03.2024", 0, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_records();
        recio::ScriptedConsole console(c.answers);
        recio::attachConsole(5, console);
        MainProgram m;
        m.NRSA = c.nrsa;
        EINAUS.NRS = 0;
        EINAUS.KSGR = 66;
        settings_dialogue(m);
        EXPECT_EQ(TEXT.KDATUM.view(), c.kdatum);
        EXPECT_EQ(EINAUS.NRS, c.nrs);
        EXPECT_EQ(EINAUS.KSGR, c.ksgr);
        EXPECT_NE(console.transcript().find(" Anzahl der Zeilen pro Seite = 66\n"), std::string::npos);
        // A number of lines from 1 to below the least is refused, once for each, and asked again.
        std::size_t below = 0;
        for (std::size_t a = 2; a < c.answers.size(); ++a) {
            const int n = std::atoi(c.answers[a].c_str());
            if (n > 0 && n < LEAST_LINES_PER_PAGE) ++below;
        }
        const std::string& t = console.transcript();
        std::size_t refusals = 0;
        for (std::size_t at = t.find(LEAST_LINES_REFUSAL); at != std::string::npos;
             at = t.find(LEAST_LINES_REFUSAL, at + 1))
            ++refusals;
        EXPECT_EQ(refusals, below);
    }
}

// A whole run of two examples: the state that start-up leaves, the date of the first example kept for
// the second, and every unit closed at the end.
TEST_F(MainProgramTest, RunOfTwoExamples) {
    WorkDir dir("talvor_main");
    dir.file("BALKEN.TVR", {"Titel"});
    dir.file("TRAEGER.TVR", {"Titel"});
    recio::ScriptedConsole console({"", "", "", "BALKEN", "j", "", "1", "", "TRAEGER", ""});
    CONTRL.CTRL_MDI = 7;            // a results frame left open
    EXPECT_EQ(TALVOR(console), 1);  // both data files hold only a title: refused

    EXPECT_EQ(TEXT.VERS.view(), utf8_fixed(std::string(VER1) + VER2, 75));
    EXPECT_EQ(DIMS.NBD, 25);
    EXPECT_EQ(DIMS.NVD, 50);
    EXPECT_EQ(DIMX.NWDIM, 250);
    EXPECT_EQ(STEU.KPNR, 3);
    EXPECT_EQ(STEU.KIQW, 1);
    EXPECT_EQ(EINAUS.NROW, 1);
    EXPECT_EQ(EINAUS.LINES, 1040 / 16);
    EXPECT_EQ(TEXT.KDATUM.view(), "05.03.2024");
    EXPECT_EQ(TEXT.KZEIT.view(), "12:34:56");
    EXPECT_EQ(EINAUS.NTB, 9);  // the second example asked for a table
    EXPECT_EQ(CONTRL.CTRL_MDI, 0);
    for (int unit : {1, 4, 5, 9}) EXPECT_FALSE(recio::isOpen(unit)) << unit;
    EXPECT_TRUE(fs::exists("BALKEN.ERG"));
    EXPECT_TRUE(fs::exists("TRAEGER.ERG"));
    // Nothing was computed: no table, neither a new one nor an old one.
    EXPECT_FALSE(fs::exists("TRAEGER.TAB"));
    EXPECT_FALSE(fs::exists("BALKEN.TAB"));
    EXPECT_EQ(console.answersLeft(), 0u);
}
