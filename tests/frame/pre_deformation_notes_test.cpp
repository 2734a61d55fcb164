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

// The lines beside a verdict, one each, indented as the verdict.
TEST_F(PreDeformationNotes, LinesNameRecordAndColumns) {
    VORF = Vorf{1, 1};
    EXPECT_EQ(note_pre_deformations(4, 6), 2);
    EXPECT_EQ(report(),
              (std::vector<std::string>{
                  "      mit Vorverformung kleiner als L/300 gerechnet (Satz Nr.K12, Spalten 31-40)",
                  "      mit Vorverdrehung gegen v0 gerechnet (Satz Nr.K12, Spalten 41-50)"}));
    VORF = Vorf{};
    EXPECT_EQ(note_pre_deformations(4, 6), 0);
    EXPECT_EQ(report().size(), 2u);
}
