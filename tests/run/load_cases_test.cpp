#include "run/load_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/faulty_line.h"
#include "frame/records.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "support/lines.h"
#include "support/units_fixture.h"

using namespace talvor;
using talvor::testing::fields;
using talvor::testing::join;
using talvor::testing::Lines;

namespace {

const std::string K11 = fields({"1", "0", "2"});
const std::string K12 = fields({"20.0", "0.5", "0.8", "300.", "0.01"});

class LoadCases : public talvor::testing::UnitsTest {
  protected:
    int LZA = -1, LI = -1, LM = -1;
    void SetUp() override {
        UnitsTest::SetUp();
        RECH = Rech{};
        LAST = Last{};
        QBER = Qber{};  // no outline: no depth to hold the span against
        // The force unit of the example (MN): the bounds of the loads are given in it.
        EINH.KEH = 1;
        EINH.FKR = 0.01f;
    }
    // The code family and the code selector of the example (DIN EN 1992-1-1 unless given).
    LoadPair next(int KLB = 0, int KDIN = 1) { return read_load_case_pair(KLB, KDIN, LZA, LI, LM); }
};

TEST_F(LoadCases, PairIsReadWithItsValues) {
    data({K11, fields({"24.5", "0.5", "0.8", "300.", "0.01", "1.2", "1.4", "0.9"})});
    ASSERT_EQ(next(), LoadPair::Read);
    EXPECT_EQ(LZA, 1);
    EXPECT_EQ(LI, 0);
    EXPECT_EQ(LM, 2);
    EXPECT_EQ(RECH.TLVORH, 24.5f);
    EXPECT_EQ(RECH.BMG2, 0.5f);
    EXPECT_EQ(RECH.BMP, 0.8f);
    EXPECT_EQ(RECH.V0, 300.0f);
    EXPECT_EQ(RECH.T0, 0.01f);
    EXPECT_EQ(RECH.SFLG, 1.2f);
    EXPECT_EQ(RECH.SFLP, 1.4f);
    EXPECT_EQ(LAST.GAMVU, 0.9f);
    EXPECT_EQ(LAST.GAMVV, 1.0f);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(LoadCases, PartialAndPrestressFactorsDefaultByCodeFamily) {
    struct Case {
        int KLB;
        const char *sflg, *sflp, *gamp;
        float SFLG, SFLP, GAMVU;
    } cases[] = {
        {0, "", "", "", 1.35f, 1.5f, 1.0f},           {1, "", "", "", 1.75f, 1.75f, 1.0f},
        {0, "-1.", "-0.5", "0.9", 1.35f, 1.5f, 0.9f}, {1, "-2.", "2.1", "1.3", 1.75f, 2.1f, 1.3f},
        {0, "1.1", "1.2", "1.1", 1.1f, 1.2f, 1.1f},
    };
    for (const Case& c : cases) {
        SetUp();
        LAST.GAMVV = 7.0f;
        data({K11, fields({"20.0", "", "", "", "", c.sflg, c.sflp, c.gamp})});
        ASSERT_EQ(next(c.KLB), LoadPair::Read);
        EXPECT_EQ(RECH.SFLG, c.SFLG) << c.KLB << c.sflg;
        EXPECT_EQ(RECH.SFLP, c.SFLP) << c.KLB << c.sflp;
        EXPECT_EQ(LAST.GAMVU, c.GAMVU) << c.gamp;
        EXPECT_EQ(LAST.GAMVV, 1.0f);
    }
}

TEST_F(LoadCases, EndOfTheExample) {
    const std::vector<std::string> files[] = {
        {},            // end of file in place of record Nr.K11
        {""},          // a blank line at the end of the file
        {"", ""},      // two blank lines at the end: no pair without a span
        {"", "", ""},  // and more
    };
    for (const auto& f : files) {
        SetUp();
        data(f);
        EXPECT_EQ(next(), LoadPair::EndOfExample) << f.size();
        EXPECT_TRUE(console.lines().empty());
    }
}

TEST_F(LoadCases, PairsUntilTrailingBlankLines) {
    // A blank record Nr.K11 before a real record Nr.K12 is a pair with all levels 0.
    data({K11, K12, "", K12, "", "  "});
    ASSERT_EQ(next(), LoadPair::Read);
    EXPECT_EQ(LZA, 1);
    ASSERT_EQ(next(), LoadPair::Read);
    EXPECT_EQ(LZA, 0);
    EXPECT_EQ(LM, 0);
    EXPECT_EQ(RECH.TLVORH, 20.0f);
    EXPECT_EQ(recio::position(1), 4u);
    EXPECT_EQ(next(), LoadPair::EndOfExample);
}

const std::string K12_REFERENCE = "      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***";
// A field of record Nr.K11 that cannot be read, named with its columns.
Lines k11_fault(const std::string& field) {
    return {" ***> Fehlerhafte Daten bei Steuerzahlen LZA,LI,LM: " + field + " (Spalten " +
                (field == "LZA"  ? "1-10"
                 : field == "LI" ? "11-20"
                                 : "21-30") +
                ")",
            "      keine ganze Zahl (ohne Dezimalpunkt)",
            "      siehe Eingabe-Beschreibung Kap. 3,Nr.K11     <***"};
}
const Lines K12_FAULT = {" ***> Fehlerhafte Angaben bei Belastungsgrößen: q (Spalten 21-30) keine Zahl",
                         K12_REFERENCE};
const Lines SPAN = {" ***> Stützweite L (Spalten 1-10) nicht von 1 m bis unter 1000 m", K12_REFERENCE};

// What the control window shows for a refused record: its message, the echo of `line`, and the notes.
Lines refusal(const Lines& message, const std::string& line, const Lines& notes = {}) {
    return join(
        {{""},
         message,
         {"", " Die fehlerhafte Datenzeile lautet :", std::string(">").append(utf8_fixed(line, 80)), ""},
         notes});
}

// The note after a blank line read as record Nr.K11: of this pair ("davor") or of the pair before.
Lines blank_k11(const std::string& which) {
    return {" ***> Hinweis: der Satz Nr.K11 " + which + " ist eine leere Zeile;",
            "      sie gilt als Satz Nr.K11 (LZA = LI = LM = 0). Steht zwischen zwei",
            "      Lastfällen eine leere Zeile, liest jeder Satz danach die Zeile",
            "      des Satzes davor <***", ""};
}

TEST_F(LoadCases, FaultyRecordsGiveMessageAndEcho) {
    struct Case {
        std::vector<std::string> file;
        LoadPair result;
        std::string line;  // the echoed line
        Lines message;
        Lines notes = {};
    } cases[] = {
        {{fields({"1", "x"}), K12}, LoadPair::FaultyK11, fields({"1", "x"}), k11_fault("LI")},
        {{K11, fields({"20.0", "0.5", "abc"})},
         LoadPair::FaultyK12,
         fields({"20.0", "0.5", "abc"}),
         K12_FAULT},
        // No span: every later step divides by it.
        {{K11, fields({"0.0", "0.5", "0.8"})}, LoadPair::FaultyK12, fields({"0.0", "0.5", "0.8"}), SPAN},
        {{K11, fields({"-20.", "0.5", "0.8"})}, LoadPair::FaultyK12, fields({"-20.", "0.5", "0.8"}), SPAN},
        // Blank lines that are followed by more data are a pair without a span, and the blank record
        // Nr.K11 is named.
        {{"", "", K11}, LoadPair::FaultyK12, "", SPAN, blank_k11("davor")},
        // A blank line between two load cases: the record Nr.K11 of the next one is read as record Nr.K12.
        {{"", fields({"0", "0", "0"}), K12},
         LoadPair::FaultyK12,
         fields({"0", "0", "0"}),
         SPAN,
         blank_k11("davor")},
        // A record Nr.K11 at the end of a cut file: its record Nr.K12 is missing, the echo shows it.
        {{K11},
         LoadPair::FaultyK12,
         K11,
         {" ***> Satz Nr.K12 fehlt: die Datendatei endet nach Satz Nr.K11", K12_REFERENCE}},
    };
    for (const Case& c : cases) {
        SetUp();
        data(c.file);
        EXPECT_EQ(next(), c.result) << c.line;
        EXPECT_EQ(console.lines(), refusal(c.message, c.line, c.notes)) << c.line;
        EXPECT_EQ(EINAUS.KRW, 5);
    }
}

// A blank record Nr.K11 whose pair was read (a blank line as the record Nr.K11 of a load case, with a span
// of 1 m from the next record Nr.K11): the record Nr.K11 refused after it says so. The count note of the
// records before the first pair is given while that pair is read, and never after.
TEST_F(LoadCases, NotesOfTheRecordsBefore) {
    const Lines note = talvor::testing::counted_note("Nr.9", "2 Zeilen", "NTOB = 2 (Zeile 2, Spalten 51-60)");
    count_lines("Nr.9", 2, "NTOB = 2 (Zeile 2, Spalten 51-60)");
    data({K12});
    EXPECT_EQ(next(), LoadPair::FaultyK11);
    EXPECT_EQ(console.lines(), refusal(k11_fault("LZA"), K12, note));

    SetUp();
    count_lines("Nr.9", 2, "NTOB = 2 (Zeile 2, Spalten 51-60)");
    const std::string K11_AS_K12 = fields({"1", "0", "0"});
    data({"", K11_AS_K12, K12});
    ASSERT_EQ(next(), LoadPair::Read);
    EXPECT_EQ(RECH.TLVORH, 1.0f);
    EXPECT_EQ(next(), LoadPair::FaultyK11);
    EXPECT_EQ(console.lines(), refusal(k11_fault("LZA"), K12, blank_k11("des Lastfalls davor")));
}

// Before the first pair is read whole, the echo of a refused record Nr.K12 names the count of the record of
// variable length before it where the line may be another record's: a field that is no number, a span
// outside 1 to 1000 m (a record Nr.K11 read one line late gives a span of 0). A value read as a number that
// lies outside its bound is a value typed, which no line missing in record Nr.9 explains: its refusal has
// no such note (H140: a span below three depths, gamma_P 0.49999, the pre-deformations).
TEST_F(LoadCases, CountNoteOnlyWhereTheLineMayBeAnotherRecords) {
    const std::string COUNT = "NTOB = 1 (Zeile 2, Spalten 51-60)";
    const struct {
        std::string K12;
        bool note;
    } cases[] = {
        {fields({"20.", "0.5", "abc"}), true},
        {fields({"0", "0", "0"}), true},
        {fields({"1e30", "0.5", "0.8"}), true},
        {fields({"2.2", "0.5", "0.8", "300.", "0.005"}), false},
        {fields({"20.", "0.5", "0.8", "300.", "0.005", "", "", "0.49999"}), false},
        {fields({"20.", "0.5", "0.8", "-6.", "0.005"}), false},
        {fields({"20.", "0.5", "0.8", "300.", "0.6"}), false},
        {fields({"20.", "1e4", "0.8", "300.", "0.005"}), false},
        {fields({"20.", "0.5", "0.8", "300.", "0.005", "0.9"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.K12);
        SetUp();
        QBER.NCOR = 4;
        QBER.ZMINA = QBER.ZMINM = 0.0f;
        QBER.ZMAXA = QBER.ZMAXM = 1.4f;
        count_lines("Nr.9", 1, COUNT);
        data({K11, c.K12});
        EXPECT_EQ(next(), LoadPair::FaultyK12);
        const Lines note = talvor::testing::counted_note("Nr.9", "1 Zeile", COUNT);
        const Lines shown = console.lines();
        EXPECT_EQ(std::search(shown.begin(), shown.end(), note.begin(), note.end()) != shown.end(), c.note);
    }
    QBER = Qber{};
}

// The span from 1 m to below 1000 m, the pre-deformations, and the factors on the loads that the code of
// the example admits: DIN 1045:1988 (KLB 1) none below its global safety factor 1.75, the newer codes
// none below 1.0. Each refused naming its columns, before anything is computed.
TEST_F(LoadCases, SpanAndFactorsOfTheCode) {
    const Lines OLD_G = {" ***> gamma_G (Spalten 51-60) unter 1.75: nach DIN 1045:1988 liegt die",
                         "      Sicherheit im globalen Sicherheitsbeiwert 1.75 auf den Lasten",
                         "      (die Baustoffe werden nicht geteilt); leer heißt 1.75", K12_REFERENCE};
    Lines OLD_Q = OLD_G;
    OLD_Q[0] = " ***> gamma_Q (Spalten 61-70) unter 1.75: nach DIN 1045:1988 liegt die";
    const Lines NEW_G = {" ***> gamma_G (Spalten 51-60) unter 1.0: keine Norm setzt eine",
                         "      ungünstige Last kleiner an; leer heißt 1.35 (gamma_G) und 1.5 (gamma_Q)",
                         K12_REFERENCE};
    Lines NEW_Q = NEW_G;
    NEW_Q[0] = " ***> gamma_Q (Spalten 61-70) unter 1.0: keine Norm setzt eine";
    const Lines DEFORMATIONS = {
        " ***> Vorverformungen außerhalb ihrer Grenzen: Vorverschiebung",
        "      (Spalten 31-40) ab -5 m, Vorverdrehung (Spalten 41-50) von -0.5 bis 0.5 rad", K12_REFERENCE};
    const Lines NONE;
    struct Case {
        int KLB;
        std::string K12;
        const Lines& message;
    } cases[] = {
        {1, fields({"20.", "0.5", "0.8", "", "", "1.35", "1.5"}), OLD_G},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "1.5"}), OLD_Q},
        {1, fields({"20.", "0.5", "0.8", "", "", "1.75", "2.1"}), NONE},
        {0, fields({"20.", "0.5", "0.8", "", "", "0.9"}), NEW_G},
        {0, fields({"20.", "0.5", "0.8", "", "", "1.0", "0.99"}), NEW_Q},
        {0, fields({"20.", "0.5", "0.8", "", "", "1.0", "1.0"}), NONE},
        {0, fields({"1e-38", "0.5", "0.8"}), SPAN},
        {0, fields({"0.999", "0.5", "0.8"}), SPAN},
        {0, fields({"1.0", "0.5", "0.8"}), NONE},
        {0, fields({"999.9", "0.5", "0.8"}), NONE},
        {0, fields({"1000.", "0.5", "0.8"}), SPAN},
        {0, fields({"20.", "0.5", "0.8", "-5.1"}), DEFORMATIONS},
        {0, fields({"20.", "0.5", "0.8", "", "-0.6"}), DEFORMATIONS},
    };
    for (const Case& c : cases) {
        SetUp();
        data({K11, c.K12});
        SCOPED_TRACE(c.K12);
        EXPECT_EQ(next(c.KLB), c.message.empty() ? LoadPair::Read : LoadPair::FaultyK12);
        EXPECT_EQ(console.lines(), c.message.empty() ? Lines{} : refusal(c.message, c.K12));
    }
}

// The lines beside the verdict are judged from the record as typed: a pre-deflection in metres within the
// rounding of its digits is L/300 (P1 at 10 m: 0.0333, L/300 = 0.03333), 0.0330 is not; a line load below
// 0.1 kN/m is named, in the unit of the file (M08: 0.004 and 0.006 typed in MN in a file in kN), and so is a
// negative one.
TEST_F(LoadCases, NotesBesideTheVerdictFromTheRecordAsTyped) {
    const struct {
        int KEH;
        std::string K12;
        Vorf notes;
    } cases[] = {
        {1, fields({"10.", "0.03", "0.07", "0.0333", "0.005"}), {0, 0, 0, 0}},
        {1, fields({"10.", "0.03", "0.07", "0.0330", "0.005"}), {1, 0, 0, 0}},
        {2, fields({"22.", "0.004", "0.006", "300.", "0.005"}), {0, 0, 1, 1}},
        {2, fields({"22.", "4.", "6.", "300.", "-0.005"}), {0, 1, 0, 0}},
        {1, fields({"25.", "-0.004", "0.0140", "300.", "0.005"}), {0, 0, 0, 0, 1, 0}},
        {2, fields({"22.", "4.", "-6.", "300.", "0.005"}), {0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.K12);
        SetUp();
        EINH.KEH = c.KEH;
        EINH.FKR = c.KEH == 1 ? 0.01f : 10.0f;
        data({K11, c.K12});
        ASSERT_EQ(next(c.KEH == 2 ? 1 : 0), LoadPair::Read);
        EXPECT_EQ(VORF.KLEIN, c.notes.KLEIN);
        EXPECT_EQ(VORF.GEGEN, c.notes.GEGEN);
        EXPECT_EQ(VORF.G2KL, c.notes.G2KL);
        EXPECT_EQ(VORF.QKL, c.notes.QKL);
        EXPECT_EQ(VORF.G2NEG, c.notes.G2NEG);
        EXPECT_EQ(VORF.QNEG, c.notes.QNEG);
    }
}

// A girder shorter than three times its depth (of a duo-pitch girder the depth at midspan) is a deep beam
// and refused naming the span's columns, the span and the depth: R2, 0.50 m deep at its ends and 1.40 m at
// midspan, at 2.2 m for 22 m. Three depths themselves are a beam, also where the outlines lie 100 m down.
TEST_F(LoadCases, SpanBelowThreeDepthsIsADeepBeam) {
    const Lines DEEP = {" ***> Stützweite L (Spalten 1-10) =   2.200 m unter dem Dreifachen der",
                        "      Trägerhöhe h =   1.400 m (Satz Nr.3): ein wandartiger Träger nach",
                        "      DIN EN 1992-1-1, 5.3.1 (3), für den die Balkentheorie des Verfahrens",
                        "      nicht gilt", K12_REFERENCE};
    struct Case {
        float top;
        const char* span;
        bool refused;
    } cases[] = {{0.0f, "2.2", true}, {0.0f, "4.19", true}, {0.0f, "4.2", false}, {100.0f, "4.2", false}};
    for (const Case& c : cases) {
        SetUp();
        QBER = Qber{};
        QBER.NCOR = 4;
        QBER.ZMINA = QBER.ZMINM = c.top;
        QBER.ZMAXA = c.top + 0.5f;
        QBER.ZMAXM = c.top + 1.4f;
        const std::string line = fields({c.span, "4.", "6.", "300.", "0.005"});
        SCOPED_TRACE(line);
        data({K11, line});
        EXPECT_EQ(next(0, 1), c.refused ? LoadPair::FaultyK12 : LoadPair::Read);
        if (c.refused && std::string(c.span) == "2.2") {
            EXPECT_EQ(console.lines(), refusal(DEEP, line));
        }
    }
    // Span and depth print with the digits that show the span below three depths: 4.19999 m, not 4.200 m,
    // against 1.400 m; 4.200 m against 1.40001 m.
    const struct {
        const char* span;
        float depth;
        Lines head;
    } digits[] = {
        {"4.19999",
         1.4f,
         {" ***> Stützweite L (Spalten 1-10) = 4.19999 m unter dem Dreifachen der",
          "      Trägerhöhe h =   1.400 m (Satz Nr.3): ein wandartiger Träger nach"}},
        {"4.2",
         1.40001f,
         {" ***> Stützweite L (Spalten 1-10) =   4.200 m unter dem Dreifachen der",
          "      Trägerhöhe h = 1.40001 m (Satz Nr.3): ein wandartiger Träger nach"}},
    };
    for (const auto& d : digits) {
        SetUp();
        QBER = Qber{};
        QBER.NCOR = 4;
        QBER.ZMINA = QBER.ZMINM = 0.0f;
        QBER.ZMAXA = 0.5f;
        QBER.ZMAXM = d.depth;
        data({K11, fields({d.span, "4.", "6.", "300.", "0.005"})});
        EXPECT_EQ(next(0, 1), LoadPair::FaultyK12);
        const Lines shown = console.lines();
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(Lines(shown.begin() + 1, shown.begin() + 3), d.head) << d.span;
    }
    QBER = Qber{};
}

// A span as wide as the eight columns of its field keeps the blank before it, as every value of a message:
// 2.999996 m below three depths of 1 m (it printed "=2.999996 m").
TEST_F(LoadCases, SpanFillingItsFieldKeepsItsBlank) {
    QBER.NCOR = 4;
    QBER.ZMINA = QBER.ZMINM = 0.0f;
    QBER.ZMAXA = QBER.ZMAXM = 1.0f;
    data({K11, fields({"2.999996", "4.", "6.", "300.", "0.005"})});
    EXPECT_EQ(next(0, 1), LoadPair::FaultyK12);
    const Lines shown = console.lines();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1], " ***> Stützweite L (Spalten 1-10) = 2.999996 m unter dem Dreifachen der");
    EXPECT_EQ(shown[2], "      Trägerhöhe h =   1.000 m (Satz Nr.3): ein wandartiger Träger nach");
    QBER = Qber{};
}

// A girder computed after another code than DIN EN 1992-1-1 is held to the same bound of three depths;
// the message names the code of the example and the bound as the program's, taken from DIN EN 1992-1-1
// (a girder after DIN 1045:1988 cited DIN EN 1992-1-1 as its own code).
TEST_F(LoadCases, DeepBeamOfAnotherCodeNamesItsCode) {
    const struct {
        int KLB, KDIN;
        const char* code;
    } codes[] = {{1, 0, "DIN 1045:1988"},
                 {1, 1, "DIN 1045:1988"},
                 {0, 0, "DIN 1045-1"},
                 {0, 2, "die UHFB-Richtlinie"},
                 {0, 3, "die UHFB-Richtlinie"}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        SetUp();
        QBER = Qber{};
        QBER.NCOR = 4;
        QBER.ZMINA = QBER.ZMINM = 0.0f;
        QBER.ZMAXA = 0.5f;
        QBER.ZMAXM = 1.4f;
        const std::string line = fields({"2.2", "4.", "6.", "300.", "0.005"});
        data({K11, line});
        EXPECT_EQ(next(c.KLB, c.KDIN), LoadPair::FaultyK12);
        EXPECT_EQ(console.lines(),
                  refusal({" ***> Stützweite L (Spalten 1-10) =   2.200 m unter dem Dreifachen der",
                           "      Trägerhöhe h =   1.400 m (Satz Nr.3): ein wandartiger Träger, für den",
                           "      die Balkentheorie des Verfahrens nicht gilt (die Grenze des Programms",
                           "      nach DIN EN 1992-1-1, 5.3.1 (3), auch für " + std::string(c.code) + ")",
                           K12_REFERENCE},
                          line));
    }
    QBER = Qber{};
}

// Line loads below 1000 MN/m (1e6 kN/m) either way, given factors on them from 0.01 to 10 and a given
// prestress factor from 0.5 to 1.5, both ends included (within the allowance of frame/input_bounds.h, as
// 1000 excluded takes 999.9999): beyond them the record Nr.K12 is refused with its
// own message and its line; a load factor of 0 or below and a prestress factor of 0 are still not given,
// and a negative prestress factor (which turned the prestress round) is refused.
TEST_F(LoadCases, LoadsAndFactorsWithinTheirBounds) {
    // The first field outside its bounds, named with its columns.
    const auto message = [](const std::string& field) {
        std::vector<std::string> m = {"", " ***> " + field};
        if (field.rfind("gamma_P", 0) == 0)
            m.push_back("      die Normen setzen 1.0 an, in Sonderfällen 0.9 bis 1.3");
        m.push_back("      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***");
        return m;
    };
    const std::string G2 = "g2 (Spalten 11-20) dem Betrag nach nicht unter 1000 MN/m (1000000 kN/m)";
    const std::string Q = "q (Spalten 21-30) dem Betrag nach nicht unter 1000 MN/m (1000000 kN/m)";
    const std::string GAMMA_G = "gamma_G (Spalten 51-60) nicht von 0.01 bis 10 (0 oder leer heißt Vorgabe)";
    const std::string GAMMA_Q = "gamma_Q (Spalten 61-70) nicht von 0.01 bis 10 (0 oder leer heißt Vorgabe)";
    const std::string GAMMA_P = "gamma_P (Spalten 71-80) nicht von 0.5 bis 1.5 (0 heißt 1.0):";
    struct Case {
        int KEH;
        std::string K12;
        std::string refused;  // the field named; empty: read
        float GAMVU = 1.0f;   // the prestress factor taken
    } cases[] = {
        {1, fields({"20.", "999.9", "-999.9", "", "", "10.", "1.0", "1.5"}), "", 1.5f},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "0.5"}), "", 0.5f},
        {1, fields({"20.", "1000.", "0.8"}), G2},
        {1, fields({"20.", "0.5", "-1e30"}), Q},
        {1, fields({"20.", "1000.", "-1e30", "", "", "10.5"}), G2},  // the first of three
        {1, fields({"20.", "0.5", "0.8", "", "", "10.5"}), GAMMA_G},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "0.005"}), GAMMA_Q},
        {1, fields({"20.", "0.5", "0.8", "", "", "-1e30", "-5."}), ""},  // not given: the defaults
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "1e30"}), GAMMA_P},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "10."}), GAMMA_P},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "0.49"}), GAMMA_P},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "1.51"}), GAMMA_P},
        {1, fields({"20.", "0.5", "0.8", "", "", "10.000001", "", "1.5000001"}), "", 1.5000001f},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "0.4999999"}), "", 0.4999999f},
        {1, fields({"20.", "999.9999", "0.8"}), G2},  // within the allowance of the end excluded
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "-1.0"}), GAMMA_P},
        {2, fields({"20.", "999990.", "-999990."}), ""},
        {2, fields({"20.", "-1000000."}), G2},
    };
    for (const Case& c : cases) {
        SetUp();
        EINH.KEH = c.KEH;
        EINH.FKR = c.KEH == 1 ? 0.01f : 10.0f;
        const std::string& K12 = c.K12;
        data({K11, K12});
        SCOPED_TRACE(K12);
        EXPECT_EQ(next(), !c.refused.empty() ? LoadPair::FaultyK12 : LoadPair::Read);
        std::vector<std::string> expected;
        if (!c.refused.empty()) {
            expected = message(c.refused);
            expected.insert(expected.end(), {"", " Die fehlerhafte Datenzeile lautet :",
                                             std::string(">").append(utf8_fixed(K12, 80)), ""});
        }
        EXPECT_EQ(console.lines(), expected);
        if (c.refused.empty()) {
            EXPECT_GE(RECH.SFLG, 1.0f);
            EXPECT_GE(RECH.SFLP, 1.0f);
            EXPECT_EQ(LAST.GAMVU, c.GAMVU);
        }
    }
}

}  // namespace
