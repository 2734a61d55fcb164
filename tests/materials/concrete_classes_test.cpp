/*
 * Checks the concrete class table and the routines that use it. BEKLASSE turns a class code into a
 * table row, a legend and an output flag, or a seven-line refusal in the report. C_KLASSE turns a
 * strength into a row, a code and the two table strengths. NUM_TO_STR writes an integer into four
 * characters. The fixture clears EINH and BEKL and sets KEH to 1, and each looped case calls SetUp
 * again, so no case sees what the one before it set.
 */
#include "materials/concrete_classes.h"

#include <gtest/gtest.h>

#include <limits>

#include "frame/records.h"
#include "materials/records.h"
#include "platform/record_io.h"
#include "support/units_fixture.h"

using namespace talvor;

namespace {

class ConcreteClasses : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        // Zeroed first and then KEH set to 1, so a case that changes KEH starts from the same unit
        // setting as every other.
        EINH = Einh{};
        EINH.KEH = 1;
        BEKL = Bekl{};
    }
};

}  // namespace

// The class table against the published classes (fck / fck,cube in N/mm^2): DIN EN 1992-1-1 Table 3.1,
// DIN 1045-1 Table 9 and the UHPFRC classes.
TEST(ClassTable, RowsAreThePublishedClasses) {
    const struct {
        const char* label;
        int fck, cube;
    } published[NCLASS] = {{"C12/15", 12, 15},     {"C16/20", 16, 20},     {"C20/25", 20, 25},
                           {"C25/30", 25, 30},     {"C30/37", 30, 37},     {"C35/45", 35, 45},
                           {"C40/50", 40, 50},     {"C45/55", 45, 55},     {"C50/60", 50, 60},
                           {"C55/67", 55, 67},     {"C60/75", 60, 75},     {"C70/85", 70, 85},
                           {"C80/95", 80, 95},     {"C90/105", 90, 105},   {"C100/115", 100, 115},
                           {"C130/145", 130, 145}, {"C150/165", 150, 165}, {"C175/190", 175, 190}};
    // The table index starts at 0, while the row numbers that BEKLASSE and C_KLASSE report start
    // at 1: row 5 is index 4, C30/37.
    for (int i = 0; i < NCLASS; ++i) {
        EXPECT_EQ(Chars<8>(CKL[i]).trimmed_view(), published[i].label);
        EXPECT_EQ(KLC[i], published[i].fck);
        EXPECT_EQ(KLC2[i], published[i].cube);
    }
}

TEST_F(ConcreteClasses, ClassCodes) {
    const struct {
        float BN;
        int KDIN, KEH;
        int naus, row, dinplo;
        const char* legend;
    } cases[] = {
        {3037, 1, 1, 0, 5, 1, "Festigkeitsklasse C30/37"},
        {3037.9f, 0, 1, 0, 5, 0, "Festigkeitsklasse C30/37"},
        {8095, 1, 1, 0, 13, 1, "Festigkeitsklasse C80/95"},
        {90105, 1, 1, 0, 14, 1, "Festigkeitsklasse C90/105"},
        {100115, 1, 1, 0, 15, 1, "Festigkeitsklasse C100/115"},
        {130145, 1, 1, 0, 16, 7, "Festigkeitsklasse C130/145"},
        {130145, 0, 1, 0, 16, 0, "Festigkeitsklasse C130/145"},
        {3037, 2, 2, 0, 5, 7, "Festigkeitsklasse C30/37"},
        {55, 1, 1, 0, 1, 2, "Festigkeitsklasse B55"},
        {35, 1, 2, 0, 3, 2, "Festigkeitsklasse B35"},
        {550, 0, 0, 0, 1, 2, "Festigkeitsklasse B55"},
        {9105, 1, 1, -100, 0, -1, nullptr},
        {3030, 1, 1, -100, 0, -1, nullptr},
        {550, 1, 1, -100, 0, 2, nullptr},
        {40, 1, 1, -100, 0, 2, nullptr},
        {0, 1, 1, -100, 0, 2, nullptr},
        // A code too large for an integer names no class (and does not stop the program).
        {9.999e9f, 1, 1, -100, 0, -1, nullptr},
    };
    for (const auto& c : cases) {
        SetUp();
        EINH.KEH = c.KEH;
        // Both start at values that no case expects, so each case shows that the routine wrote
        // them.
        int naus = 99, dinplo = -1;
        Chars<32> leg;
        BEKLASSE(c.BN, naus, c.KDIN, dinplo, leg);
        EXPECT_EQ(naus, c.naus) << c.BN;
        EXPECT_EQ(dinplo, c.dinplo) << c.BN;
        // A class that is accepted gives naus 0, its 1-based row in BEKL.IKLS and no report lines.
        // A fractional code such as 3037.9 still gives C30/37.
        if (c.legend) {
            EXPECT_EQ(BEKL.IKLS, c.row) << c.BN;
            EXPECT_EQ(leg.view(), utf8_fixed(c.legend, 32));
            EXPECT_TRUE(report().empty());
        } else {
            const auto& r = report();
            ASSERT_EQ(r.size(), 7u) << c.BN;
            // F8.0: the value with its point, or its exponent form with a blank before it when it does
            // not fit.
            char field[40];
            // F8.0 worked through: 3030 becomes "   3030.", eight characters. 9.999e9 has too many
            // digits, so the %8.1E form " 1.0E+10" is used instead.
            std::snprintf(field, sizeof field, "%7.0f.", c.BN);
            if (std::string(field).size() > 8) std::snprintf(field, sizeof field, "%8.1E", c.BN);
            EXPECT_EQ(r[4], std::string("     ANDERE BETONFESTIGKEITSKLASSE EINGEBEN - vorhandener Wert =") +
                                field);
            EXPECT_EQ(r[3], "     " + std::string(67, '*'));
            // The refusal goes to the console as well as to the report.
            EXPECT_NE(console.transcript().find("vorhandener Wert ="), std::string::npos);
        }
    }
}

TEST_F(ConcreteClasses, StrengthBrackets) {
    const struct {
        float f;
        int row;
        float code;
    } cases[] = {{12, 0, 0},        {13.9f, 0, 0},     {14, 2, 1620},        {18, 2, 1620},
                 {30, 5, 3037},     {95, 14, 90105},   {105, 15, 100115},    {110, 0, 0},
                 {120, 16, 130145}, {140, 16, 130145}, {162.5f, 17, 150165}, {187.5f, 18, 175190},
                 {190, 0, 0}};
    for (const auto& c : cases) {
        float ckl = -1;
        int k1 = -1, k2 = -1, kl = -1;
        // The outputs start at -1, so a row of 0 shows the routine set no class. 13.9 finds none,
        // and 14 gets row 2, C16/20.
        C_KLASSE(c.f, ckl, k1, k2, kl);
        EXPECT_EQ(kl, c.row) << c.f;
        EXPECT_EQ(ckl, c.code) << c.f;
        if (c.row) {
            EXPECT_EQ(k1, KLC[c.row - 1]);
            EXPECT_EQ(k2, KLC2[c.row - 1]);
        } else {
            // With no class both table strengths must be zero. Checking the sum covers both, since
            // a strength from the table is never negative.
            EXPECT_EQ(k1 + k2, 0);
        }
    }
    // The message is checked once, after all cases, and at least one case has no class.
    EXPECT_NE(console.transcript().find("     UP C_KLASSE: keine Betonklasse bestimmbar!"),
              std::string::npos);
}

TEST(NumToStr, DigitsLeftAligned) {
    const struct {
        int n;
        const char* s;
    } cases[] = {{5, "5   "},      {45, "45  "},
                 {150, "150 "},    {1000, "1000"},
                 {2005, "2005"},   {-30, "30  "},
                 {0, "0   "},      {12345, "****"},
                 {-12345, "****"}, {std::numeric_limits<int>::min(), "****"}};
    for (const auto& c : cases) {
        Chars<4> s;
        // The digits are left-aligned and the sign is dropped, so -30 gives "30  ". Five or more
        // digits, including the int minimum, give "****".
        NUM_TO_STR(c.n, s);
        EXPECT_EQ(s.view(), c.s) << c.n;
    }
}
