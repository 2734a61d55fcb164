#include "frame/load_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "support/lines.h"
#include "support/units_fixture.h"

using namespace talvor;
using talvor::testing::fields;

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
        // The force unit of the example (MN): the bounds of the loads are given in it.
        EINH.KEH = 1;
        EINH.FKR = 0.01f;
    }
    LoadPair next(int KLB = 0) { return read_load_case_pair(KLB, LZA, LI, LM); }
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
        {0, "", "", "", 1.35f, 1.5f, 1.0f},
        {1, "", "", "", 1.75f, 1.75f, 1.0f},
        {0, "-1.", "-0.5", "0.9", 1.35f, 1.5f, 0.9f},
        {1, "-2.", "1.3", "-0.5", 1.75f, 1.3f, -0.5f},  // a negative prestress factor is used as read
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

TEST_F(LoadCases, FaultyRecordsGiveMessageAndEcho) {
    struct Case {
        std::vector<std::string> file;
        LoadPair result;
        std::string line;                                                        // the echoed line
        std::string message = " ***> Fehlerhafte Angaben bei Belastungsgrößen";  // of a record Nr.K12
    } cases[] = {
        {{fields({"1", "x"}), K12}, LoadPair::FaultyK11, fields({"1", "x"})},
        {{K11, fields({"20.0", "0.5", "abc"})}, LoadPair::FaultyK12, fields({"20.0", "0.5", "abc"})},
        // No span: every later step divides by it.
        {{K11, fields({"0.0", "0.5", "0.8"})}, LoadPair::FaultyK12, fields({"0.0", "0.5", "0.8"})},
        {{K11, fields({"-20.", "0.5", "0.8"})}, LoadPair::FaultyK12, fields({"-20.", "0.5", "0.8"})},
        // Blank lines that are followed by more data are a pair without a span.
        {{"", "", K11}, LoadPair::FaultyK12, ""},
        // A record Nr.K11 at the end of a cut file: its record Nr.K12 is missing, the echo shows it.
        {{K11}, LoadPair::FaultyK12, K11, " ***> Satz Nr.K12 fehlt: die Datendatei endet nach Satz Nr.K11"},
    };
    for (const Case& c : cases) {
        SetUp();
        data(c.file);
        EXPECT_EQ(next(), c.result) << c.line;
        std::vector<std::string> expected;
        if (c.result == LoadPair::FaultyK11)
            expected = {"", " ***> Fehlerhafte Daten bei Steuerzahlen LZA,LI,LM",
                        "      siehe Eingabe-Beschreibung Kap. 3,Nr.K11     <***"};
        else
            expected = {"", c.message, "      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***"};
        expected.insert(expected.end(), {"", " Die fehlerhafte Datenzeile lautet :",
                                         std::string(">").append(utf8_fixed(c.line, 80)), ""});
        EXPECT_EQ(console.lines(), expected) << c.line;
        EXPECT_EQ(EINAUS.KRW, 5);
    }
}

// Line loads below 1000 MN/m (1e6 kN/m) either way, given factors on them from 0.01 to 10 and a given
// prestress factor of 0.01 to 10 either way: beyond them the record Nr.K12 is refused with its own message
// and its line; a load factor of 0 or below and a prestress factor of 0 are still not given, and a
// negative prestress factor is still taken as it stands.
TEST_F(LoadCases, LoadsAndFactorsWithinTheirBounds) {
    const std::vector<std::string> message = {
        "",
        " ***> Lasten oder Teilsicherheitsbeiwerte außerhalb ihrer Grenzen:",
        "      g2 und q dem Betrag nach unter 1000 MN/m (1000000 kN/m),",
        "      angegebene gamma_G und gamma_Q von 0.01 bis 10,",
        "      gamma_P (außer 0) dem Betrag nach von 0.01 bis 10",
        "      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***"};
    struct Case {
        int KEH;
        std::string K12;
        bool refused;
        float GAMVU = 1.0f;  // the prestress factor taken
    } cases[] = {
        {1, fields({"20.", "999.9", "-999.9", "", "", "10.", "0.01", "10."}), false, 10.0f},
        {1, fields({"20.", "1000.", "0.8"}), true},
        {1, fields({"20.", "0.5", "-1e30"}), true},
        {1, fields({"20.", "0.5", "0.8", "", "", "10.5"}), true},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "0.005"}), true},
        {1, fields({"20.", "0.5", "0.8", "", "", "-1e30", "-5."}), false},  // not given: the defaults
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "1e30"}), true},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "0.005"}), true},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "-10.5"}), true},
        {1, fields({"20.", "0.5", "0.8", "", "", "", "", "-0.01"}), false, -0.01f},
        {2, fields({"20.", "999999.", "-999999."}), false},
        {2, fields({"20.", "-1000000."}), true},
    };
    for (const Case& c : cases) {
        SetUp();
        EINH.KEH = c.KEH;
        EINH.FKR = c.KEH == 1 ? 0.01f : 10.0f;
        const std::string& K12 = c.K12;
        data({K11, K12});
        SCOPED_TRACE(K12);
        EXPECT_EQ(next(), c.refused ? LoadPair::FaultyK12 : LoadPair::Read);
        std::vector<std::string> expected;
        if (c.refused) {
            expected = message;
            expected.insert(expected.end(), {"", " Die fehlerhafte Datenzeile lautet :",
                                             std::string(">").append(utf8_fixed(K12, 80)), ""});
        }
        EXPECT_EQ(console.lines(), expected);
        if (!c.refused) {
            EXPECT_GE(RECH.SFLG, 0.01f);
            EXPECT_GE(RECH.SFLP, 0.01f);
            EXPECT_EQ(LAST.GAMVU, c.GAMVU);
        }
    }
}

}  // namespace
