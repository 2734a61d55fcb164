// Whole examples run as a user runs them: a data file in a fresh directory, the answers piped to standard
// input, and the control window and the result file compared line by line with what the run must show,
// the date, the time and the working directory masked. The fixture is a 0.30 x 0.80 m rectangle of
// C30/37 with two bars d20, without self weight, under a permanent line load of 2 kN/m that it carries;
// the variants change single records of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"
#include "frame/records.h"
#include "platform/text.h"

using namespace talvor::e2e;
using Lines = std::vector<std::string>;

namespace {

const fs::path DATA = fs::path(TALVOR_SOURCE_DIR) / "tests" / "end_to_end" / "example_data";

// Records of the fixture, numbered as the lines of RECHTECK.TVR.
constexpr int CONTROL = 2;  // Nr.2
constexpr int CORNERS = 3;  // Nr.3
constexpr int BARS = 7;     // Nr.7
constexpr int K12 = 12;     // the first record Nr.K12

Lines fixture() {
    Lines lines;
    std::ifstream f(DATA / "RECHTECK.TVR");
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
}

// The fixture with record line `n` (1-based) replaced.
Lines with_line(Lines lines, int n, const std::string& line) {
    lines.at(n - 1) = line;
    return lines;
}

// The fixture with further load-case record pairs after the first, one record Nr.K12 each.
Lines with_pairs(Lines lines, const Lines& spans) {
    for (const auto& span : spans) {
        lines.push_back("");
        lines.push_back(span);
    }
    return lines;
}

std::string today() {
    std::time_t t = std::time(nullptr);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d.%m.%Y", std::localtime(&t));
    return buf;
}

// Position of the first line equal to `text` at or after `from`; lines.size() when there is none.
std::size_t find(const Lines& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == text) return i;
    return lines.size();
}

std::size_t count_lines(const Lines& lines, const std::string& part) {
    std::size_t n = 0;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

// The lines from the first one equal to `first` to the end.
Lines tail_from(const Lines& lines, const std::string& first) {
    std::size_t at = find(lines, first);
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end());
}

// The lines strictly between the first line equal to `after` and the next line equal to `before`.
Lines between(const Lines& lines, const std::string& after, const std::string& before) {
    std::size_t a = find(lines, after);
    std::size_t b = find(lines, before, a + 1);
    if (a == lines.size()) return {};
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(a) + 1,
                 lines.begin() + static_cast<std::ptrdiff_t>(b));
}

// `block` stands in `lines` as consecutive lines.
::testing::AssertionResult has_block(const Lines& lines, const Lines& block) {
    for (std::size_t at = find(lines, block.front()); at < lines.size();
         at = find(lines, block.front(), at + 1)) {
        if (at + block.size() <= lines.size() &&
            std::equal(block.begin(), block.end(), lines.begin() + static_cast<std::ptrdiff_t>(at)))
            return ::testing::AssertionSuccess();
    }
    std::string text;
    for (const auto& l : block) text += "[" + l + "]\n";
    return ::testing::AssertionFailure() << "block not found:\n" << text;
}

// Pages of a result file: split at the page-eject records "1".
std::vector<Lines> pages(const Lines& erg) {
    std::vector<Lines> out(1);
    for (const auto& l : erg) {
        if (l == "1") {
            out.emplace_back();
            continue;
        }
        out.back().push_back(l);
    }
    return out;
}

const std::string PAUSE_SECTION = " Pause zum Anschauen des Querschnitts, weiter mit RETURN";
const std::string PAUSE_PICTURES = " Pause zum Anschauen der Bilder, weiter mit RETURN";
const std::string OUTPUT_FILE = " *****>> Ausgabedatei RECHTECK.ERG auf log. Kanalnr. 4";
const std::string ITERATION_BOUNDS = "      ITERATIONSSCHRANKEN";
const std::string DEFORMATION_LIMIT =
    "      >>> Die HORIZONTALE VERFORMUNG wird auf L/100. ( 0.200 m) begrenzt.";

// The end of an example and of the run when the user wants no further example.
const Lines END_OF_EXAMPLE = {
    " ENDE der Berechnungen für Datendatei : RECHTECK.TVR",
    "",
    "",
    " Soll ein weiteres Beispiel gerechnet werden?",
    " Ein beliebiges Zeichen außer Leerzeichen bedeutet JA",
    " <RETURN> heißt  PROGRAMM beenden!  :>",
    "",
    CLOSING,
    "",
};

// The end of the input report: iteration bounds and deformation limits of the first pair (L = 20 m).
const Lines REPORT_END = {
    ITERATION_BOUNDS,
    "      ===================",
    "      Maximale Winkelabweichung",
    "      zwischen innerem und äusserem Momentenvektor = 0.001750 ( 0.100 Grad )",
    "      Maximale bezogene Differenz",
    "      beim Gleichgewicht der Kräfte in x-Richtung  = 0.001000",
    DEFORMATION_LIMIT,
    "      >>> Die maximal zulässige VERDREHUNG beträgt 0.0900 rad (etwa  5 Grad).",
};

// Answers of a default file-output run of RECHTECK: output mode, table, settings, name, two pauses; the
// pause after the stiffness diagrams, the maximum-load question and the next-example question then read
// the end of input as empty answers.
const Lines DEFAULT_RUN = {"", "", "", "RECHTECK", "", ""};

class ExampleRun : public ::testing::Test {
  protected:
    void put(const std::string& name, const Lines& lines) {
        std::ofstream f(work_ / name);
        for (const auto& l : lines) f << l << '\n';
    }
    // Runs the program with these answers; returns the exit status. The control window lands in window_.
    int run(const Lines& answers) {
        RunResult r = run_program(work_, answers);
        window_ = masked_lines(r.transcript);
        return r.status;
    }
    Lines file(const std::string& name) const { return read_masked(work_ / name); }
    bool exists(const std::string& name) const { return fs::exists(work_ / name); }

    // The control window from the line after the output-file line to the end.
    Lines window_after_opening() const {
        Lines t = tail_from(window_, OUTPUT_FILE);
        return t.empty() ? t : Lines(t.begin() + 1, t.end());
    }

    TempDir dir_;
    fs::path work_ = dir_.work();
    Lines window_;
};

TEST_F(ExampleRun, RectangleFromDataFileToTheCalculationControl) {
    put("RECHTECK.TVR", fixture());
    const std::string before = today();
    ASSERT_EQ(run(DEFAULT_RUN), 0);
    const std::string after = today();

    // The control window: start-up, dialogue, opening of the files, the two pauses ...
    Lines expected = read_masked(DATA / "RECHTECK.window");
    ASSERT_GE(window_.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(window_[i], expected[i]) << "window line " << i + 1;
    // ... then the calculation of the pair, and the end of the example and of the run.
    EXPECT_EQ(count_lines(window_, " ABLAUFKONTROLLE : BERECHNUNG EINGEGEBENER LASTFALL"), 1u);
    EXPECT_EQ(tail_from(window_, END_OF_EXAMPLE.front()), END_OF_EXAMPLE);

    // The result file: page header with the date of the run and the title of the data file.
    std::ifstream raw(work_ / "RECHTECK.ERG");
    std::string line1, line2;
    std::getline(raw, line1);
    std::getline(raw, line2);
    EXPECT_EQ(line1, "      " + talvor::utf8_fixed(talvor::DEFAULT_ZK1, 56) + "   SEITE     1");
    EXPECT_TRUE(line2.ends_with("DATUM " + before) || line2.ends_with("DATUM " + after)) << line2;
    Lines erg = file("RECHTECK.ERG");
    ASSERT_GE(erg.size(), 7u);
    EXPECT_EQ(erg[5], "      " + fixture()[0]);

    // The input protocol of the section ...
    EXPECT_TRUE(has_block(erg, {
                                   "                 Anzahl der Eckpunkte des Betonquerschnitts  NB =  4",
                                   "                 Anzahl der nicht vorgesp. Bewehrungsstäbe   NF =  2",
                                   "                 Anzahl der vorgespannten  Bewehrungsstäbe   NV =  0",
                                   "",
                                   "                  * * * * * Der Träger hat konstante Höhe * * * * *",
                                   "",
                                   "                          KOORDINATEN DES BETONQUERSCHNITTS",
                                   "                          =================================",
                                   "",
                                   "                             Punkt      yc(I)      zc(I)",
                                   "                                         [m]        [m]",
                                   "",
                                   "                               1      -0.1500     0.8000",
                                   "                               2      -0.1500     0.0000",
                                   "                               3       0.1500     0.0000",
                                   "                               4       0.1500     0.8000",
                               }));
    // ... and, after the materials, the iteration bounds and the deformation limits close the input report,
    // the girder analysis follows: a section given as the system wants it is neither renumbered nor shifted.
    EXPECT_TRUE(has_block(erg, REPORT_END));
    EXPECT_TRUE(has_block(erg, {REPORT_END.back(), "", "      Weitere Eingabewerte"}));
    EXPECT_EQ(count_lines(erg, "UMSORTIER"), 0u);
    EXPECT_EQ(count_lines(window_, "FALSCH EINGEGEBEN"), 0u);
}

TEST_F(ExampleRun, DeformationLimitsOnceWithTheFirstSpan) {
    put("RECHTECK.TVR", with_pairs(fixture(), {"      25.0     0.001", "      30.0     0.001"}));
    ASSERT_EQ(run(DEFAULT_RUN), 0);
    Lines erg = file("RECHTECK.ERG");
    EXPECT_EQ(count_lines(erg, "HORIZONTALE VERFORMUNG"), 1u);
    EXPECT_EQ(count_lines(erg, "      - Trägerlänge L ="), 3u);
    EXPECT_TRUE(has_block(erg, REPORT_END));
    EXPECT_EQ(tail_from(window_, END_OF_EXAMPLE.front()), END_OF_EXAMPLE);
}

// An outline given from another corner is renumbered; the notice goes to the control window and to the
// report, where the corner table follows it.
TEST_F(ExampleRun, OutlineStartingTopLeftIsRenumbered) {
    put("RECHTECK.TVR",
        with_line(fixture(), CORNERS,
                  "     -0.15        0.      0.15        0.      0.15       0.8     -0.15       0.8"));
    ASSERT_EQ(run(DEFAULT_RUN), 0);
    const Lines notice = {
        "",
        "",
        "      KOORDINATEN DER ECKPUNKTE SIND FALSCH EINGEGEBEN.",
        "      PUNKT MIN =  1   PUNKT MAX =  4",
        "",
        "      -> EINGABE MUSS SO ERFOLGEN, DASS ECKPUNKT UNTEN LINKS",
        "         ZUERST EINGEGEBEN WIRD.",
        "      -> PUNKTFOLGE MUSS IM UHRZEIGERSINN LAUFEN.",
        "      -> SYMMETRIEACHSE SOLL VERTIKALE ACHSE SEIN.",
        "",
        "      DIE ECKPUNKTE WERDEN ENTSPRECHEND UMSORTIERT UND",
        "      ALLE KOORDINATEN SO UMGERECHNET, DASS V-ACHSE = SYMMETRIEACHSE !!!",
        "",
    };
    Lines beforePause = notice;
    beforePause.push_back("");
    EXPECT_EQ(between(window_, OUTPUT_FILE, PAUSE_SECTION), beforePause);

    Lines withTable(notice.begin() + 2, notice.end());
    for (const char* l : {"", "", "               UMSORTIERTE KOORDINATEN DES BETONQUERSCHNITTS",
                          "               =============================================", "",
                          "                      Punkt        yc(I)      zc(I)",
                          "                     alt neu        [m]        [m]", "",
                          "                      4   1      -0.1500     0.8000",
                          "                      1   2      -0.1500     0.0000",
                          "                      2   3       0.1500     0.0000",
                          "                      3   4       0.1500     0.8000", DEFORMATION_LIMIT.c_str()})
        withTable.push_back(l);
    EXPECT_TRUE(has_block(file("RECHTECK.ERG"), withTable));
}

// A section whose axis is not at y = 0 is shifted: the corner table keeps the numbers and the bar table
// shows the bars about the axis. Nothing goes to the control window.
TEST_F(ExampleRun, ShiftedRectangleIsMovedOntoTheAxis) {
    Lines data =
        with_line(fixture(), CORNERS,
                  "      0.35       0.8      0.35        0.      0.65        0.      0.65       0.8");
    data = with_line(data, BARS, "      0.40      0.75       20.      0.60      0.75       20.");
    put("RECHTECK.TVR", data);
    ASSERT_EQ(run(DEFAULT_RUN), 0);
    EXPECT_EQ(between(window_, OUTPUT_FILE, PAUSE_SECTION), Lines{""});
    EXPECT_TRUE(
        has_block(file("RECHTECK.ERG"), {
                                            "                      Punkt        yc(I)      zc(I)",
                                            "                     alt neu        [m]        [m]",
                                            "",
                                            "                      1   1      -0.1500     0.8000",
                                            "                      2   2      -0.1500     0.0000",
                                            "                      3   3       0.1500     0.0000",
                                            "                      4   4       0.1500     0.8000",
                                            "",
                                            "",
                                            "            NEUE KOORDINATEN DER NICHT VORGESPANNTEN BEWEHRUNG",
                                            "            ==================================================",
                                            "",
                                            "                        Punkt      ys(I)      zs(I)",
                                            "                                    [m]        [m]",
                                            "",
                                            "                          1      -0.1000     0.7500",
                                            "                          2       0.1000     0.7500",
                                            DEFORMATION_LIMIT,
                                        }));
}

// Faulty input: the reader's message, " *** Fehlerhafte Datendatei *** " and the next-example question,
// without pictures and pauses.
TEST_F(ExampleRun, FaultyInputEndsTheExample) {
    struct Case {
        const char* what;
        int record;
        std::string line;
        Lines message;
    } cases[] = {
        {"force unit 3",
         CONTROL,
         "         4         2         0         0         3",
         {"", " >>> Als Krafteinheit KEH muss kN (KEH=2) oder MN (KEH=1) gewählt werden !! <<<",
          "      KEH (Spalten 46-50) =    3: 1 für MN, 2 für kN; leer gilt als 0",
          "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", "", "",
          " Die fehlerhafte Datenzeile lautet :", ">         4         2         0         0         3", ""}},
        {"25 corners",
         CONTROL,
         "        25         2         0         0         1",
         {"", "", "      *** DIMENSIONIERUNG ZU KLEIN ***", "",
          "      NBD = 25  muss größer gleich (NB+1)= 25+1 sein !!!",
          "      NFD = 50  muss größer gleich  NF   =  2   sein !!!",
          "      NVD = 50  muss größer gleich  NV   =  0   sein !!!", "",
          " ***> Fehlerhafte Daten bei Steuerzahlen: NB (Spalten 1-10) zu groß",
          "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", "", "",
          " Die fehlerhafte Datenzeile lautet :", ">        25         2         0         0         1", ""}},
        {"letter in the corner count",
         CONTROL,
         "         X         2         0         0         1",
         {"", " ***> Fehlerhafte Daten bei Steuerzahlen: NB (Spalten 1-10)",
          "      keine ganze Zahl (ohne Dezimalpunkt, rechtsbündig im Feld)",
          "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", "", "",
          " Die fehlerhafte Datenzeile lautet :", ">         X         2         0         0         1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("RECHTECK.TVR", with_line(fixture(), c.record, c.line));
        ASSERT_EQ(run(DEFAULT_RUN), 1);
        Lines expected = c.message;
        expected.push_back(" *** Fehlerhafte Datendatei ***");
        expected.push_back("");
        expected.insert(expected.end(), END_OF_EXAMPLE.begin(), END_OF_EXAMPLE.end());
        EXPECT_EQ(window_after_opening(), expected);
    }
}

// A faulty record Nr.K12 after a good pair ends the whole run at once; the report holds the first pair
// complete, then the message, the echo of the faulty line and the line that the calculation was refused.
TEST_F(ExampleRun, FaultySecondPairEndsTheRunWithTheReportKept) {
    put("RECHTECK.TVR", fixture());
    ASSERT_EQ(run(DEFAULT_RUN), 0);
    const Lines onePair = file("RECHTECK.ERG");

    put("RECHTECK.TVR", with_pairs(fixture(), {"       1,5", "      30.0"}));
    ASSERT_EQ(run(DEFAULT_RUN), 1);
    const Lines expectedEnd = {
        " ***> Fehlerhafte Angaben bei Belastungsgrößen: L (Spalten 1-10) keine Zahl",
        "      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***",
        "",
        " Die fehlerhafte Datenzeile lautet :",
        ">       1,5",
        "",
        "",
        CLOSING,
        "",
    };
    EXPECT_EQ(tail_from(window_, expectedEnd.front()), expectedEnd);
    EXPECT_EQ(count_lines(window_, "Soll ein weiteres Beispiel"), 0u);
    EXPECT_EQ(count_lines(window_, "ENDE der Berechnungen"), 0u);
    Lines withRefusal = onePair;
    for (const char* line :
         {"", " ***> Fehlerhafte Angaben bei Belastungsgrößen: L (Spalten 1-10) keine Zahl",
          "      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***", "", " Die fehlerhafte Datenzeile lautet :",
          " >       1,5", "", "", "     ***** Berechnung abgebrochen: fehlerhafte Datendatei *****"})
        withRefusal.push_back(line);
    EXPECT_EQ(file("RECHTECK.ERG"), withRefusal);
}

// Two examples in one run; the second changes the settings: continued page numbers and 80 lines a page.
TEST_F(ExampleRun, SecondExampleWithContinuedNumbersAndLongerPages) {
    put("RECHTECK.TVR", fixture());
    put("ZWEITER.TVR", with_line(fixture(), 1, "Zweiter Balken"));
    // Each example: the two picture pauses, the pause after the stiffness diagrams, the maximum-load
    // question.
    ASSERT_EQ(run({"", "",  "", "RECHTECK", "",   "",        "", "", "j", "",
                   "", "j", "", "7",        "80", "ZWEITER", "", "", "",  ""}),
              0);

    const std::vector<Lines> first = pages(file("RECHTECK.ERG"));
    const std::vector<Lines> second = pages(file("ZWEITER.ERG"));
    const std::string header = "      " + talvor::utf8_fixed(talvor::DEFAULT_ZK1, 56) + "   SEITE";
    char number[16];
    std::snprintf(number, sizeof number, "%6zu", first.size() + 1);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0][0], header + number);
    EXPECT_EQ(second[0][5], "      Zweiter Balken");
    // The first example filled its first page to 66 lines; the second breaks its pages at 80 (fewer than 66
    // lines are refused, frame/report_frame.h), its first page beyond 66.
    EXPECT_EQ(first[0].size(), 66u);
    for (const Lines& page : second) EXPECT_LE(page.size(), 80u);
    EXPECT_GT(second[0].size(), 66u);
    EXPECT_GT(second.size(), 1u);
    EXPECT_EQ(window_.end()[-2], CLOSING);
}

// Screen output: the report goes to the control window, without page headers and page ejects.
TEST_F(ExampleRun, ScreenOutput) {
    put("RECHTECK.TVR", fixture());
    ASSERT_EQ(run({"b", "", "RECHTECK", "", ""}), 0);
    EXPECT_FALSE(exists("RECHTECK.ERG"));
    EXPECT_TRUE(has_block(window_, {"                            * PROTOKOLL DER EINGABEWERTE *",
                                    "                            ******************************"}));
    EXPECT_TRUE(has_block(window_, Lines(REPORT_END.begin(), REPORT_END.end() - 2)));
    EXPECT_TRUE(has_block(window_, {PAUSE_PICTURES, "", DEFORMATION_LIMIT}));
    EXPECT_EQ(count_lines(window_, "SEITE"), 0u);
    EXPECT_EQ(count_lines(window_, "DATUM"), 0u);
    EXPECT_EQ(find(window_, "1"), window_.size());
    EXPECT_EQ(tail_from(window_, END_OF_EXAMPLE.front()), END_OF_EXAMPLE);
}

// A data file without load-case record pairs ends after the pictures, with no calculation: an input
// check, which the control window and the report say.
TEST_F(ExampleRun, DataFileWithoutPairs) {
    Lines data = fixture();
    data.resize(K12 - 2);
    put("RECHTECK.TVR", data);
    ASSERT_EQ(run(DEFAULT_RUN), 0);
    const Lines noLoadCase = {"", "     ***** Kein Lastfall angegeben (Sätze Nr.K11 und Nr.K12): *****",
                              "     ***** nur die Eingabe wurde geprüft, nichts berechnet      *****"};
    Lines expected = {"", PAUSE_SECTION, "", "", PAUSE_PICTURES, ""};
    expected.insert(expected.end(), noLoadCase.begin(), noLoadCase.end());
    expected.push_back("");
    expected.insert(expected.end(), END_OF_EXAMPLE.begin(), END_OF_EXAMPLE.end());
    EXPECT_EQ(window_after_opening(), expected);
    Lines erg = file("RECHTECK.ERG");
    EXPECT_EQ(count_lines(erg, "VERFORMUNG"), 0u);
    Lines end(REPORT_END.begin(), REPORT_END.end() - 2);
    end.insert(end.end(), noLoadCase.begin(), noLoadCase.end());
    EXPECT_EQ(tail_from(erg, ITERATION_BOUNDS), end);
}

// A data file cut after a record Nr.K11: the load case is refused like a faulty record Nr.K12, with the
// record Nr.K11 echoed, whether it is the only one or follows a computed load case; exit status 1.
TEST_F(ExampleRun, DataFileCutAfterARecordK11) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "after a computed load case" : "the only load case");
        const std::string K11 = "         1         0         0";
        Lines data = fixture();
        if (!second) data.resize(K12 - 2);
        data.push_back(K11);
        put("RECHTECK.TVR", data);
        EXPECT_EQ(run(DEFAULT_RUN), 1);
        EXPECT_TRUE(has_block(window_, {" ***> Satz Nr.K12 fehlt: die Datendatei endet nach Satz Nr.K11",
                                        "      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***", "",
                                        " Die fehlerhafte Datenzeile lautet :", ">" + data.back()}));
        const Lines erg = file("RECHTECK.ERG");
        EXPECT_EQ(count_lines(erg, "***** Berechnung abgebrochen: fehlerhafte Datendatei *****"), 1u);
        EXPECT_EQ(count_lines(erg, "VERFORMUNG") > 0, second);
    }
}

}  // namespace
