#include "frame/report_frame.h"

#include <gtest/gtest.h>

#include "frame/records.h"
#include "platform/clock.h"
#include "platform/record_io.h"
#include "support/units_fixture.h"

using namespace talvor;

namespace {

class ReportFrame : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        TEXT.ZK1 = "Musterbuero";
        TEXT.ZK2 = "Projekt 4711";
        TEXT.KDATUM = "05.03.2024";
        TEXT.KZEIT = "12:34:56";
        TEXT.VERS = "TALVOR 1.0";
        TEXT.PROJ = "Testtraeger";
    }
};

std::string head(const char* lead, const std::string& tail) {
    return std::string(lead) + utf8_fixed("Musterbuero", 56) + "   " + tail;
}

}  // namespace

TEST_F(ReportFrame, PageHeaderCasesByPageNumberAndLinesUsed) {
    struct Case {
        int nrs, ksu;
        int nrsAfter;
        bool eject;
        std::string line1;
    } cases[] = {
        {0, 0, 1, false, head("      ", "SEITE     1")},   {1, 50, 2, true, head("     ", "SEITE     2")},
        {12, 0, 13, false, head("      ", "SEITE    13")}, {-1, 0, -1, false, head("      ", "SEITE")},
        {-1, 30, -2, true, head("     ", "SEITE")},
    };
    for (const Case& c : cases) {
        SetUp();
        EINAUS.NRS = c.nrs;
        EINAUS.KSU = c.ksu;
        SEITNR();
        const auto& r = report();
        std::size_t i = 0;
        if (c.eject) {
            EXPECT_EQ(r[i++], "1");
        }
        ASSERT_EQ(r.size(), i + 7) << c.nrs;
        EXPECT_EQ(r[i], c.line1);
        EXPECT_EQ(r[i + 1], "      " + utf8_fixed("Projekt 4711", 56) + "   DATUM 05.03.2024");
        EXPECT_EQ(r[i + 2], "      " + std::string(TEXT.PNAM.view()) + "   ZEIT   12:34:56");
        EXPECT_EQ(r[i + 3], "      " + std::string(TEXT.VERS.view()));
        EXPECT_EQ(r[i + 4], "");
        EXPECT_EQ(r[i + 5], "      " + std::string(TEXT.PROJ.view()));
        EXPECT_EQ(r[i + 6], "");
        EXPECT_EQ(EINAUS.NRS, c.nrsAfter);
        EXPECT_EQ(EINAUS.KSU, 7);
        EXPECT_EQ(recio::diagnostics().carriageViolations, 0);
    }
}

TEST_F(ReportFrame, ScreenModeWritesNothing) {
    EINAUS.NDA = EINAUS.KRW;
    EINAUS.NRS = 3;
    EINAUS.KSU = 40;
    SEITNR();
    EXPECT_TRUE(report().empty());
    EXPECT_EQ(EINAUS.NRS, 3);
    EXPECT_EQ(EINAUS.KSU, 40);
}

TEST_F(ReportFrame, PageBudget) {
    EINAUS.NRS = 1;
    EINAUS.KSU = 7;
    reserve_lines(59);  // 66 lines fit exactly
    EXPECT_TRUE(report().empty());
    EXPECT_EQ(EINAUS.KSU, 66);
    EINAUS.KSU = 7;
    reserve_lines(60);  // one line too many: new page first
    EXPECT_EQ(report().front(), "1");
    EXPECT_EQ(EINAUS.KSU, 67);
    EXPECT_EQ(EINAUS.NRS, 2);
}

TEST_F(ReportFrame, DateTexts) {
    struct Case {
        clock::Date d;
        const char* zif;
        const char* str;
    } cases[] = {{{5, 3, 2024}, "05.03.2024", "05-März-2024"},
                 {{9, 11, 2024}, "09.11.2024", "09-Nov-2024 "},
                 {{30, 6, 1999}, "30.06.1999", "30-Juni-1999"},
                 {{1, 1, 2027}, "01.01.2027", "01-Jan-2027 "}};
    for (const Case& c : cases) {
        clock::set_fixed_date(c.d);
        Chars<12> s;
        Chars<10> z;
        DATUM(s, z);
        EXPECT_EQ(z.view(), c.zif);
        EXPECT_EQ(s.view(), c.str);
    }
    clock::set_fixed_date(std::nullopt);
}

// Loads and moments keep at least three significant digits: the field as the report prints it where that
// shows them, more decimals below, each with a column more; a load of 0.004 kN/m typed for 4 kN/m no longer
// prints as 0.00. A negative value that fills its field takes a column more for its sign (a relieving load
// ran into its text: "Last-0.37500"); the loads of a critical load keep four digits in the same routine.
TEST(SignificantField, ThreeSignificantDigitsInTheReportsFields) {
    struct Case {
        float v;
        int w, d;
        const char* text;
    } cases[] = {{4.0f, 7, 2, "   4.00"},      {242.0f, 10, 3, "   242.000"}, {0.47f, 7, 2, "   0.470"},
                 {0.004f, 7, 2, "   0.00400"}, {0.006f, 9, 6, " 0.006000"},   {0.0f, 7, 2, "   0.00"},
                 {-0.375f, 8, 5, " -0.37500"}, {-0.05f, 7, 3, " -0.0500"},    {1.0e-12f, 7, 2, "   0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(significant_field(c.v, c.w, c.d), c.text);
    }
    EXPECT_EQ(significant_descriptor(0.33118f, 7, 2, 4), "F9.4");
    EXPECT_EQ(significant_descriptor(0.0079684f, 8, 5, 4), "F9.6");
    EXPECT_EQ(significant_descriptor(10.924f, 7, 2, 4), "F7.2");
    EXPECT_EQ(significant_descriptor(1.0e-8f, 8, 5, 4), "F13.10");
}
