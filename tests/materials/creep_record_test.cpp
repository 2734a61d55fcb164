// The creep record Nr.4.3 as the creep coefficients need it, and the creep request of record Nr.4: values
// the coefficients cannot work with are refused at input with the record's message and the faulty line,
// instead of reaching the formulas (an interval index beyond the five, a cement class without a rule, a
// strength at loading without a logarithm, creep of UHPFRC without fibre record).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "materials/records.h"
#include "run/input_reader.h"
#include "support/input_fixture.h"

using namespace talvor;

namespace {

std::vector<std::string> creep_fixture(const std::string& name) {
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/tests/end_to_end/fixtures/" + name + ".TVR");
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) lines.push_back(s);
    return lines;
}

// Record Nr.4.3 after Annex B: class letter, RH (F9.0), t (F10.0), five (temperature, length) pairs in
// 5 columns each, K1 and K2 (I5).
std::string annex_line(const std::string& ZK, std::vector<std::pair<int, int>> intervals, int K1, int K2) {
    std::string s = ZK + "      50.    36500.";
    char field[16];
    for (std::size_t i = 0; i < 5; ++i) {
        const auto [tc, dt] = i < intervals.size() ? intervals[i] : std::pair<int, int>{0, 0};
        std::snprintf(field, sizeof field, "%4d.%4d.", tc, dt);
        s += field;
    }
    std::snprintf(field, sizeof field, "%5d%5d", K1, K2);
    return s + field;
}

class CreepRecord : public talvor::testing::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        EINAUS.NRS = 1;
        A = std::make_unique<MainArrays>();
    }
    // Reads one example as the main program does.
    void read(std::vector<std::string> lines) {
        data(std::move(lines));
        int NH = 0, DINPLO = 0, IZ = 0, KDIN = 0, KPHI = 0, KEC = 0, KOPFST = 0;
        float PHIEFF = 0.0f;
        Chars<32> LEGBKL;
        DATTVR(NH, *A, DINPLO, LEGBKL, IZ, KDIN, KPHI, KEC, PHIEFF, KOPFST);
    }
    // The record refused with its message, the line naming the field that failed (when given), and the
    // faulty line echoed.
    void expect_refused(const char* message, const char* field, const std::string& line,
                        bool creepRead = true) {
        EXPECT_LT(EINAUS.KRW, 0);
        const std::vector<std::string> w = window();
        ASSERT_GE(w.size(), 7u) << console.transcript();
        EXPECT_EQ(w[1], message);
        if (field != nullptr) {
            EXPECT_EQ(w[2], std::string("      ") + field);
        }
        // The echo, then the note on the switch of record Nr.4 that asked for the creep record (refused
        // before it: on the lines of record Nr.3).
        const std::vector<std::string> echo = {
            " Die fehlerhafte Datenzeile lautet :", std::string(">").append(columns80(line)), ""};
        const auto at = std::search(w.begin(), w.end(), echo.begin(), echo.end());
        ASSERT_NE(at, w.end()) << console.transcript();
        ASSERT_LT(at + 3, w.end());
        if (!creepRead) {
            EXPECT_EQ((at + 3)->rfind(" ***> Hinweis: Satz Nr.3 umfasst ", 0), 0u) << *(at + 3);
            return;
        }
        EXPECT_EQ(*(at + 3), " ***> Hinweis: Satz Nr.4.3 wird gelesen, geschaltet durch");
        ASSERT_LT(at + 4, w.end());
        EXPECT_EQ((at + 4)->rfind("      Kriechzahl phi = -", 0), 0u) << *(at + 4);
    }

    std::unique_ptr<MainArrays> A;
};

constexpr const char* MSG_43 = " ***> Fehlerhafte Kenndaten bei Zahlen für Kriechen:";
constexpr const char* CEMENT = "Zementklasse (Spalte 1) weder S noch N noch R";
constexpr const char* K1 = "K1 (Spalten 71-75) nicht zwischen 1 und 5";
constexpr const char* K2 = "K2 (Spalten 76-80) weder 0 noch eine Zahl von K1+1 bis 5";

}  // namespace

// Record Nr.4.3 after Annex B (the creep line of the C30/37 fixture replaced): the loadings at the end of
// intervals 1 <= K1 < K2 <= 5 (K2 = 0: none) and the cement class S, N or R, a small letter taken as the
// capital.
TEST_F(CreepRecord, IntervalsAndCementClass) {
    const struct {
        std::string line;
        bool accepted;
        const char* ZK;  // accepted: the cement class kept; refused: the field the message names
    } cases[] = {
        {annex_line("N", {{20, 28}}, 1, 0), true, "N"},
        {annex_line("n", {{20, 28}}, 1, 0), true, "N"},
        {annex_line("s", {{20, 7}, {15, 21}}, 1, 2), true, "S"},
        {annex_line("R", {{20, 3}, {20, 4}, {10, 7}, {10, 7}, {5, 30}}, 2, 5), true, "R"},
        {annex_line("R", {{20, 3}, {20, 4}, {10, 7}, {10, 7}, {5, 30}}, 5, 0), true, "R"},
        {annex_line("X", {{20, 28}}, 1, 0), false, CEMENT},
        {annex_line(" ", {{20, 28}}, 1, 0), false, CEMENT},
        {annex_line("N", {{20, 28}}, 0, 0), false, K1},
        {annex_line("N", {{20, 28}}, 6, 0), false, K1},
        {annex_line("N", {{20, 28}, {20, 28}}, 2, 2), false, K2},
        {annex_line("N", {{20, 28}, {20, 28}}, 2, 1), false, K2},
        {annex_line("N", {{20, 28}, {20, 28}}, 1, 6), false, K2},
        {annex_line("N", {{20, 28}, {20, 28}}, 1, -1), false, K2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        std::vector<std::string> lines = creep_fixture("C30MW");
        ASSERT_EQ(lines[4].substr(0, 1), "N");
        lines[4] = c.line;
        read(lines);
        if (c.accepted) {
            EXPECT_GT(EINAUS.KRW, 0) << console.transcript();
            EXPECT_EQ(KRZA.ZK.str(), c.ZK);
        } else {
            expect_refused(MSG_43, c.ZK, c.line);
            EXPECT_EQ(linesRead(), 5u);  // nothing after the creep record
        }
    }
}

// Record Nr.4.3 after Annex B: a relative humidity from 20 to 100 % (not a fraction, not per mille), and for
// each interval up to the last loading a temperature from -20 to 80 °C (B.10 holds from 0 to 80 °C; a
// winter site lies below) and a length of more than 0 days. Intervals after the last loading are not used
// and not checked.
TEST_F(CreepRecord, HumidityTemperaturesAndLengths) {
    const std::string RH = "relative Luftfeuchte RH (Spalten 2-10) nicht von 20 bis 100:";
    const auto with_humidity = [](const char* rh, std::string line) { return line.replace(1, 9, rh); };
    const struct {
        std::string line;
        std::string refused;  // the field the message names; empty: read
    } cases[] = {
        {with_humidity("      20.", annex_line("N", {{20, 28}}, 1, 0)), ""},
        {with_humidity("     100.", annex_line("N", {{20, 28}}, 1, 0)), ""},
        {with_humidity("100.00001", annex_line("N", {{20, 28}}, 1, 0)), ""},  // within the allowance
        {with_humidity(" 100.0011", annex_line("N", {{20, 28}}, 1, 0)), RH},
        {with_humidity("     0.70", annex_line("N", {{20, 28}}, 1, 0)), RH},
        {with_humidity("     700.", annex_line("N", {{20, 28}}, 1, 0)), RH},
        {with_humidity("     19.9", annex_line("N", {{20, 28}}, 1, 0)), RH},
        {annex_line("N", {{-20, 7}, {80, 21}}, 1, 2), ""},
        {annex_line("N", {{20, 7}, {0, 0}, {293, 0}}, 1, 0), ""},  // after the last loading: not used
        {annex_line("N", {{293, 3}, {288, 25}}, 2, 0),
         "Temperatur des 1. Abschnitts (Spalten 21-25) nicht von -20 bis 80 °C"},
        {annex_line("N", {{20, 3}, {-21, 25}}, 1, 2),
         "Temperatur des 2. Abschnitts (Spalten 31-35) nicht von -20 bis 80 °C"},
        {annex_line("N", {{20, -3}, {15, 25}}, 2, 0),
         "Dauer des 1. Abschnitts (Spalten 26-30) nicht größer 0 Tage"},
        {annex_line("N", {{20, 3}, {15, 25}, {15, 0}}, 1, 3),
         "Dauer des 3. Abschnitts (Spalten 46-50) nicht größer 0 Tage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        std::vector<std::string> lines = creep_fixture("C30MW");
        lines[4] = c.line;
        read(lines);
        if (c.refused.empty()) {
            EXPECT_GT(EINAUS.KRW, 0) << console.transcript();
        } else {
            expect_refused(MSG_43, c.refused.c_str(), c.line);
        }
    }
}

// Record Nr.4.3 of UHPFRC (the creep line of the UHPFRC fixture, a C150/165 of fcm = 162 N/mm^2, replaced):
// the strengths at the loadings exceed 12 N/mm^2, so that fck(t0) = fcm(t0) - 12 is a strength, and lie
// from 0.15 to 1.5 times fcm of the class, both ends included (24.3 to 243 N/mm^2), so that a decimal point
// one place off (600 for 60, 16.5 for 165) is refused; the strength at the second loading is 0 where there
// is none. A special UHPFRC bounds them by its fcm of record Nr.4.1, named so.
TEST_F(CreepRecord, StrengthsAtTheLoadingsOfUhpfrc) {
    const std::string RANGE_1 = "Festigkeit fcm(t1) (Spalten 21-25) nicht von 24.3 bis 243.0 N/mm^2:";
    const std::string RANGE_2 = "Festigkeit fcm(t2) (Spalten 31-35) nicht von 24.3 bis 243.0 N/mm^2:";
    const std::string OF_CLASS = "das 0.15- bis 1.5-fache von fcm = 162.0 N/mm^2 des Betons (Satz Nr.4)";
    const struct {
        const char* line;
        std::string refused, why;  // the lines that name the field; empty: read
    } cases[] = {
        {"W      70.    36500. 110.   1. 165.  28.", "", ""},
        {"W      70.    36500. 24.3   1. 243.  28.", "", ""},
        {"W      70.    36500.  60.   3.   0.   0.", "", ""},
        {"W      70.    36500. 600.   1. 165.  28.", RANGE_1, OF_CLASS},
        {"W      70.    36500. 16.5   4.", RANGE_1, OF_CLASS},
        {"W      70.    36500. 24.2   1. 165.  28.", RANGE_1, OF_CLASS},
        {"W      70.    36500. 110.   1. 244.  28.", RANGE_2, OF_CLASS},
        {"W      70.    36500. 110.   1. 1650  28.", RANGE_2, OF_CLASS},
        {"W      70.    36500.  12.   1. 165.  28.",
         "Festigkeit fcm(t1) (Spalten 21-25) nicht größer 12 N/mm^2", ""},
        {"W      70.    36500.  -5.   1.", "Festigkeit fcm(t1) (Spalten 21-25) nicht größer 12 N/mm^2", ""},
        {"W      70.    36500. 110.   1. -165  28.",
         "Festigkeit fcm(t2) (Spalten 31-35) weder 0 noch größer 12 N/mm^2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        std::vector<std::string> lines = creep_fixture("UHFB");
        ASSERT_EQ(lines[7].substr(0, 1), "W");
        lines[7] = c.line;
        read(lines);
        if (c.refused.empty()) {
            EXPECT_GT(EINAUS.KRW, 0) << console.transcript();
            continue;
        }
        expect_refused(MSG_43, c.refused.c_str(), lines[7]);
        if (!c.why.empty()) {
            EXPECT_EQ(window().at(3), "      " + c.why);
        }
    }
    // The special UHPFRC of fcm = 150 N/mm^2 with a creep record.
    for (const auto& [strength, refused] : {std::pair{" 225.", false}, std::pair{" 226.", true}}) {
        SCOPED_TRACE(strength);
        SetUp();
        std::vector<std::string> lines = creep_fixture("UHFBSOND");
        ASSERT_EQ(lines[3].substr(40, 5), "    0");
        lines[3].replace(40, 5, "   -1");
        lines.insert(lines.begin() + 6, std::string("W      70.    36500.") + strength + "   2.");
        read(lines);
        if (!refused) {
            EXPECT_GT(EINAUS.KRW, 0) << console.transcript();
            continue;
        }
        expect_refused(MSG_43,
                       "Festigkeit fcm(t1) (Spalten 21-25) nicht von 22.5 bis 225.0 N/mm^2:", lines[6]);
        EXPECT_EQ(window().at(3),
                  "      das 0.15- bis 1.5-fache von fcm = 150.0 N/mm^2 des Betons (Satz Nr.4.1)");
    }
}

// Record Nr.4.3 of UHPFRC: the ages of the loadings are more than 0 days, the second only when a second
// loading is given (its strength above 0); the humidity has the range of Annex B's record.
TEST_F(CreepRecord, AgesAndHumidityOfUhpfrc) {
    const struct {
        const char* line;
        const char* refused;  // the field the message names; nullptr: read
    } cases[] = {
        {"W      70.    36500. 110.   7.   0.   0.", nullptr},
        {"W      70.    36500. 110.   0. 165.  28.", "Alter t1 (Spalten 26-30) nicht größer 0 Tage"},
        {"W      70.    36500. 110.   7. 165.  -1.", "Alter t2 (Spalten 36-40) nicht größer 0 Tage"},
        {"W     0.70    36500. 110.   7. 165.  28.",
         "relative Luftfeuchte RH (Spalten 2-10) nicht von 20 bis 100:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        std::vector<std::string> lines = creep_fixture("UHFB");
        ASSERT_EQ(lines[7].substr(0, 1), "W");
        lines[7] = c.line;
        read(lines);
        if (c.refused == nullptr) {
            EXPECT_GT(EINAUS.KRW, 0) << console.transcript();
        } else {
            expect_refused(MSG_43, c.refused, lines[7]);
        }
    }
}

// UHPFRC without fibre record (code selector 2) has no creep record and no creep rules: a creep request
// (a negative creep coefficient in record Nr.4) is refused with the message of record Nr.4, naming both
// fields with their columns.
TEST_F(CreepRecord, CreepOfUhpfrcWithoutFibreRecord) {
    std::vector<std::string> lines = creep_fixture("C30MW");
    ASSERT_EQ(lines[3].substr(0, 12), "      3037 1");
    lines[3].replace(0, 12, "    130145 2");
    read(lines);
    expect_refused(" ***> Fehlerhafte Kenndaten für Beton:",
                   "Kriechzahl phi (Spalten 41-45) negativ mit KDIN = 2 (Spalten 11-12):", lines[3], false);
    EXPECT_EQ(linesRead(), 4u);
}
