#include "frame/pre_deformation_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/records.h"
#include "support/units_fixture.h"

using namespace talvor;

namespace {

class PreDeformationNotes : public talvor::testing::UnitsTest {};

}  // namespace

// A pre-deflection smaller than L/300, as n of L/n (above 5) or in metres, either way round, and a pre-twist
// of the other sign than the pre-deflection: L/300 itself, also in metres, has no line.
TEST_F(PreDeformationNotes, SmallerThanTheCodesOrAgainstEachOther) {
    struct Case {
        float L, V0, T0;
        int smaller, against;
    } cases[] = {
        {30.0f, 300.0f, 0.005f, 0, 0},  {30.0f, 3000.0f, 0.005f, 1, 0}, {30.0f, 300.5f, 0.0f, 1, 0},
        {30.0f, 120.0f, 0.0f, 0, 0},    {30.0f, 0.1f, 0.0f, 0, 0},      {30.0f, -0.1f, -0.005f, 0, 0},
        {30.0f, 0.0999f, 0.0f, 1, 0},   {22.0f, 5.0f, 0.0f, 0, 0},      {30.0f, 0.0f, 0.005f, 1, 0},
        {30.0f, 300.0f, -0.005f, 0, 1}, {30.0f, -0.1f, 0.005f, 0, 1},   {30.0f, 3000.0f, -0.005f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.L) + " " + std::to_string(c.V0) + " " + std::to_string(c.T0));
        RECH = Rech{};
        RECH.TLVORH = c.L;
        RECH.V0 = c.V0;
        RECH.T0 = c.T0;
        judge_pre_deformations();
        EXPECT_EQ(VORF.KLEIN, c.smaller);
        EXPECT_EQ(VORF.GEGEN, c.against);
        EXPECT_EQ(pre_deformation_lines(), c.smaller + c.against);
    }
}

// A value within the rounding of its typed digits is L/300: 0.0333 m at 10 m (L/300 = 0.03333) and
// 0.033, but not 0.0330 or 0.0332; n 300.00 but not 300.4. A pre-deflection of 0 is none, however typed.
TEST_F(PreDeformationNotes, LThreeHundredWithinTheDigitsTyped) {
    struct Case {
        const char* typed;
        float L;
        int smaller;
    } cases[] = {
        {"    0.0333", 10.0f, 0}, {"     0.033", 10.0f, 0}, {"    0.0330", 10.0f, 1},
        {"    0.0332", 10.0f, 1}, {"   3.33E-2", 10.0f, 0}, {"    300.00", 10.0f, 0},
        {"     300.4", 10.0f, 1}, {"       0.1", 30.0f, 0}, {"    0.0999", 30.0f, 1},
        {"        0.", 10.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RECH = Rech{};
        RECH.TLVORH = c.L;
        RECH.V0 = std::stof(c.typed);
        RECH.T0 = 0.005f;
        judge_pre_deformations(typed_half_unit(c.typed));
        EXPECT_EQ(VORF.KLEIN, c.smaller);
    }
    EXPECT_EQ(typed_half_unit("   0.0333 "), 0.00005);
    EXPECT_EQ(typed_half_unit("      300."), 0.5);
    EXPECT_EQ(typed_half_unit("       300"), 0.5);
    EXPECT_DOUBLE_EQ(typed_half_unit("  -3.33D-2"), 0.00005);
    EXPECT_EQ(typed_half_unit("          "), 0.0);
}

// A line load not 0 but below 0.1 kN/m either way, in the unit of the file (1e-4 MN/m), is named; 0.1
// kN/m itself and 0 are not (M08: the loads 4 and 6 kN/m of R2 typed in MN in its file in kN). A negative
// g2 or q is named whatever its size (W140: g2 and q typed in each other's columns, X140: the sign of g2
// lost), -0 is none.
TEST_F(PreDeformationNotes, LineLoadsBelowATenthOfAKilonewtonPerMetreOrNegative) {
    struct Case {
        bool kN;
        float g2, q;
        int g2small, qsmall, g2negative, qnegative;
    } cases[] = {
        {true, 0.004f, 0.006f, 1, 1, 0, 0},     {true, 4.0f, 0.0f, 0, 0, 0, 0},
        {true, 0.1f, -0.1f, 0, 0, 0, 1},        {true, -0.05f, 0.0999f, 1, 1, 1, 0},
        {false, 0.0001f, 0.00009f, 0, 1, 0, 0}, {false, 0.004f, 0.0f, 0, 0, 0, 0},
        {false, -0.004f, 0.014f, 0, 0, 1, 0},   {false, -0.014f, -0.004f, 0, 0, 1, 1},
        {false, -0.0f, -0.00005f, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.g2) + " " + std::to_string(c.q) + (c.kN ? " kN" : " MN"));
        c.kN ? use_kn() : use_mn();
        RECH = Rech{};
        RECH.TLVORH = 22.0f;
        RECH.V0 = 300.0f;
        RECH.BMG2 = c.g2;
        RECH.BMP = c.q;
        judge_pre_deformations();
        EXPECT_EQ(VORF.G2KL, c.g2small);
        EXPECT_EQ(VORF.QKL, c.qsmall);
        EXPECT_EQ(VORF.G2NEG, c.g2negative);
        EXPECT_EQ(VORF.QNEG, c.qnegative);
        EXPECT_EQ(pre_deformation_lines(), c.g2small + c.qsmall + c.g2negative + c.qnegative);
    }
}

// The lines beside a verdict, one each, indented as the verdict.
TEST_F(PreDeformationNotes, LinesNameRecordAndColumns) {
    VORF = Vorf{1, 1, 1, 1, 1, 1};
    EXPECT_EQ(note_pre_deformations(4, 6), 6);
    EXPECT_EQ(report(),
              (std::vector<std::string>{
                  "      mit Vorverformung kleiner als L/300 gerechnet (Satz Nr.K12, Spalten 31-40)",
                  "      mit Vorverdrehung gegen v0 gerechnet (Satz Nr.K12, Spalten 41-50)",
                  "      mit g2 unter 0.1 kN/m gerechnet (Satz Nr.K12, Spalten 11-20)",
                  "      mit q unter 0.1 kN/m gerechnet (Satz Nr.K12, Spalten 21-30)",
                  "      mit negativem g2 gerechnet (Satz Nr.K12, Spalten 11-20)",
                  "      mit negativem q gerechnet (Satz Nr.K12, Spalten 21-30)"}));
    VORF = Vorf{};
    EXPECT_EQ(note_pre_deformations(4, 6), 0);
    EXPECT_EQ(report().size(), 6u);
}
