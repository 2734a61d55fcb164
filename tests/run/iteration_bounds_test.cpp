#include "run/iteration_bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/record_io.h"
#include "support/lines.h"
#include "support/units_fixture.h"

using namespace talvor;
using talvor::testing::fields;

namespace {

std::string sp(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

class IterationBounds : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        EINAUS.KSU = 20;
        EINAUS.NRS = 1;
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        ENDE = Ende{};
        RECH = Rech{};
    }
};

TEST_F(IterationBounds, BlankRecordTakesTheDefaultsAndReportsThem) {
    data({""});
    ITGRENZE();
    const std::vector<std::string> expected = {
        "",
        "",
        "      ITERATIONSSCHRANKEN",
        "      ===================",
        "      Maximale Winkelabweichung",
        "      zwischen innerem und äusserem Momentenvektor = 0.001750 ( 0.100 Grad )",
        "      Maximale bezogene Differenz",
        "      beim Gleichgewicht der Kräfte in x-Richtung  = 0.001000",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 28);
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(STEU.DIFW, 1750.0f);
    EXPECT_EQ(STEU.FAKW, 1.0e6f);
    EXPECT_EQ(STEU.DIFZ, 10.0f);
    EXPECT_EQ(STEU.FAKZ, 1.0e4f);
    EXPECT_EQ(ENDE.UMAX, 100.0f);
    EXPECT_EQ(ENDE.TETMAX, 0.09f);
}

TEST_F(IterationBounds, GivenValuesAreKeptAndNonPositiveOnesDefaulted) {
    data({fields({"0.002", "-1.", "300.", "0.05", "7."})});
    ITGRENZE();
    EXPECT_EQ(STEU.DIFW, 20.0f);  // 0.002 at scale 1e4
    EXPECT_EQ(STEU.FAKW, 1.0e4f);
    EXPECT_EQ(STEU.DIFZ, 10.0f);  // default 0.001
    EXPECT_EQ(STEU.FAKZ, 1.0e4f);
    EXPECT_EQ(ENDE.UMAX, 300.0f);
    EXPECT_EQ(ENDE.TETMAX, 0.05f);
    EXPECT_EQ(ENDE.DIF2, 7.0f);
}

TEST_F(IterationBounds, ToleranceBecomesCountAtDecimalScale) {
    struct Case {
        const char* tolerance;
        float scale, count;
        bool angle;  // given as the angle tolerance (the force tolerance is 0.00001 at least)
    } cases[] = {
        {"0.0025", 1.0e5f, 250.0f, false},
        {"0.01", 1.0e3f, 10.0f, false},
        {"0.005", 1.0e4f, 50.0f, false},
        {"0.000123", 1.0e7f, 1230.0f, false},
        // Tiny tolerances: the scales pass any 4-byte integer.
        {"1E-10", 1.0e10f, 1.0f, true},
        {"1.5E-10", 10.0f * 1.0e10f, 15.0f, true},  // no whole product up to 1e10: the scale ten steps leave
    };
    for (const Case& c : cases) {
        SetUp();
        data({c.angle ? fields({c.tolerance}) : fields({"", c.tolerance})});
        ITGRENZE();
        EXPECT_EQ(c.angle ? STEU.FAKW : STEU.FAKZ, c.scale) << c.tolerance;
        EXPECT_EQ(c.angle ? STEU.DIFW : STEU.DIFZ, c.count) << c.tolerance;
    }
}

// A field given outside its bounds refuses the record with a message naming the field and its columns:
// the angle typed in degrees (0.1 for 0.1 degree) or beyond 1 degree, a force difference beyond 0.01 (the
// 1E38 whose count no 4-byte real held) or below 0.00001, n of L/n read from a field typed two or three
// columns to the right (10 or 1 for 100), or beyond 1000, and a twist beyond 0.5 rad. The bounds themselves
// are taken, also typed with a seventh digit within the allowance of their ends.
TEST_F(IterationBounds, FieldsOutsideTheirBoundsAreRefusedByName) {
    const std::string angle = " ***> Maximale Winkelabweichung (Spalten 1-10) größer 0.0175 rad (1 Grad);";
    const std::string force = " ***> Maximale bezogene Differenz der Kräfte (Spalten 11-20) nicht";
    const std::string limit = " ***> Grenze L/n der horizontalen Verformung (Spalten 21-30): n nicht";
    const std::string twist = " ***> Größte zulässige Verdrehung (Spalten 31-40) größer 0.5 rad;";
    const struct {
        std::vector<const char*> fields;  // right-aligned in ten columns each
        std::string message;              // empty: accepted
    } cases[] = {
        {{"0.1"}, angle},
        {{"0.0176"}, angle},
        {{"1e38"}, angle},
        {{"0.0175", "0.01", "50.", "0.5"}, ""},
        {{"", "0.1"}, force},
        {{"", "1E38"}, force},
        {{"", "0.000009"}, force},
        {{"", "0.00001"}, ""},
        {{"", "", "10."}, limit},
        {{"", "", "1."}, limit},
        {{"", "", "49.9"}, limit},
        {{"", "", "1001."}, limit},
        {{"", "", "1000."}, ""},
        {{"", "", "", "0.6"}, twist},
        // Within the allowance of 1e-6 of an end, the end (frame/input_bounds.h); 1e-5 beyond it, not.
        {{"", "", "1000.0001"}, ""},
        {{"", "", "1000.01"}, limit},
        {{"", "", "49.99999"}, ""},
        {{"", "", "", "0.5000001"}, ""},
    };
    for (const auto& c : cases) {
        SetUp();
        std::string line;
        for (const char* f : c.fields) line += sp(10 - static_cast<int>(std::string(f).size())) + f;
        SCOPED_TRACE(line);
        data({line});
        ITGRENZE();
        if (c.message.empty()) {
            EXPECT_EQ(EINAUS.KRW, 5);
            continue;
        }
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_TRUE(report().empty());
        const auto lines = console.lines();
        ASSERT_GE(lines.size(), 8u);
        EXPECT_EQ(lines[1], c.message);
        EXPECT_EQ(lines[3], "      siehe Benutzeranleitung Kap. 3,Nr.10      <***");
        EXPECT_EQ(lines[lines.size() - 2], std::string(">").append(utf8_fixed(line, 80)));
    }
}

// A field that does not convert is named with its columns.
TEST_F(IterationBounds, FaultyLineGivesMessageEchoAndAbort) {
    const std::string line = fields({"0.00x", "0.001"});
    data({line, "next"});
    ITGRENZE();
    EXPECT_EQ(EINAUS.KRW, -5);
    const std::vector<std::string> expected = {
        "",
        " ***> Fehlerhafte Daten bei Iterationsschranken",
        "      Maximale Winkelabweichung (Spalten 1-10) keine Zahl",
        "      siehe Benutzeranleitung Kap. 3,Nr.10      <***",
        "",
        "",
        " Die fehlerhafte Datenzeile lautet :",
        std::string(">").append(utf8_fixed(line, 80)),
        "",
    };
    EXPECT_EQ(console.lines(), expected);
    EXPECT_TRUE(report().empty());
    EXPECT_EQ(recio::position(1), 1u);
}

TEST_F(IterationBounds, MissingRecordIsReportedWithoutAnotherLine) {
    data({});
    ITGRENZE();
    EXPECT_EQ(EINAUS.KRW, -5);
    const auto lines = console.lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], " ***> Fehlerhafte Daten bei Iterationsschranken");
    EXPECT_EQ(lines[6], ">" + sp(80));
}

TEST_F(IterationBounds, BlockStartsNewPageWhenItDoesNotFit) {
    data({""});
    EINAUS.KSU = 59;
    ITGRENZE();
    EXPECT_EQ(report().front(), "1");
    EXPECT_EQ(EINAUS.KSU, 7 + 8);
}

TEST_F(IterationBounds, DeformationLimitLines) {
    struct Case {
        float span, umax, tetmax;
        std::string first, second;
    } cases[] = {
        {20.0f, 100.0f, 0.09f, "      >>> Die HORIZONTALE VERFORMUNG wird auf L/100. ( 0.200 m) begrenzt.",
         "      >>> Die maximal zulässige VERDREHUNG beträgt 0.0900 rad (etwa  5 Grad)."},
        {24.5f, 300.0f, 0.09f, "      >>> Die HORIZONTALE VERFORMUNG wird auf L/300. ( 0.082 m) begrenzt.",
         "      >>> Die maximal zulässige VERDREHUNG beträgt 0.0900 rad (etwa  5 Grad)."},
        // A twist too large for its fields is shown in a form that fits (the record refuses such a value).
        {20.0f, 100.0f, 1.0e9f, "      >>> Die HORIZONTALE VERFORMUNG wird auf L/100. ( 0.200 m) begrenzt.",
         "      >>> Die maximal zulässige VERDREHUNG beträgt 1.0E+09 rad (etwa 1000 Grad)."},
    };
    for (const Case& c : cases) {
        SetUp();
        RECH.TLVORH = c.span;
        ENDE.UMAX = c.umax;
        ENDE.TETMAX = c.tetmax;
        WR_HKRIT();
        EXPECT_EQ(report(), (std::vector<std::string>{c.first, c.second}));
        EXPECT_EQ(EINAUS.KSU, 22);
    }
}

TEST_F(IterationBounds, DeformationLimitsOnNewPageGetTheirHeading) {
    RECH.TLVORH = 20.0f;
    ENDE.UMAX = 100.0f;
    ENDE.TETMAX = 0.09f;
    EINAUS.KSU = EINAUS.KSGR - 1;
    WR_HKRIT();
    const auto& r = report();
    ASSERT_EQ(r.size(), 1u + 7u + 4u);
    EXPECT_EQ(r[0], "1");
    EXPECT_EQ(r[8], "      ITERATIONSGRENZEN FÜR VERFORMUNGEN");
    EXPECT_EQ(r[9], "      ==================================");
    EXPECT_EQ(r[10], "      >>> Die HORIZONTALE VERFORMUNG wird auf L/100. ( 0.200 m) begrenzt.");
    EXPECT_EQ(EINAUS.KSU, 11);
    EXPECT_EQ(recio::diagnostics().carriageViolations, 0);
}

}  // namespace
