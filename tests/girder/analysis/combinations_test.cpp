// The combinations of a prestressed girder's given load: each side of the permanent loads with q and
// without, judged by a silent pass before the given-load pass, which reports the one that decides.
#include <gtest/gtest.h>

#include <string>

#include "frame/records.h"
#include "girder/girder_fixture.h"
#include "section/records.h"

namespace talvor::testing {
namespace {

// A check of the critical section whose ratio M_Rd/M_Ed,res falls to 0.90 below a moment: the passes of
// the combinations whose moments lie below it fail, those above hold.
float combination_threshold = 0.0f;
void combination_check(GirderAnalysis&) {
    const float ratio = LAST.RMX < combination_threshold ? 0.90f : 2.0f;
    VERF.RM = LAST.RMX;
    VERF.ALFA = 0.0f;
    BRCH.BRUCHM = ratio * LAST.RMX;
    // "keine" where the check writes its verdict (the silent check of a step leaves 0: its ratio tells).
    STEU.KPNR = STEU.LZA >= 0 && ratio < 0.95f ? -1 : 0;
}

class CombinationChoice : public GirderTest {
  protected:
    // N11G, a prestressed inverted T over 22 m (its combinations: the permanent loads at 1.0 without q
    // 0.801 MNm, with gamma_G 1.081 MNm, at 1.0 with q 1.527 MNm, and the downward one), with the check
    // failing below THRESHOLD, through its given-load pass and, with `maximum`, its maximum-load iteration.
    GirderAnalysis& run(float threshold, bool maximum) {
        combination_threshold = threshold;
        input(girder_data("N11G"));
        GirderAnalysis& a = call();
        a.sectionCheckFake = &combination_check;
        script(maximum ? Lines{"", "j", "", "", "", "", "", "", "", "", "", "", "", ""} : Lines{"", "", ""});
        A->dist = Distributions{};
        a.run(Stage::Entry);
        return a;
    }
};

// The permanent loads at 1.0 without q fail (their moment lies below the threshold) where the downward
// combination holds: the given-load pass reports them, named in a block before the moments, with their
// factors on the moment lines, and the line beside the verdict names them. The maximum-load iteration
// raises the downward load, and a girder whose permanent loads alone fail has no critical load: its block
// says so, with the limit.
TEST_F(CombinationChoice, ACombinationWorseThanTheDownwardOneIsReported) {
    GirderAnalysis& a = run(0.9f, false);
    ASSERT_GE(a.deciding, 0);
    EXPECT_EQ(a.combos[a.deciding].F.side, PermanentSide::Favourable);
    EXPECT_FALSE(a.combos[a.deciding].F.qApplied);
    EXPECT_EQ(VORF.KOMB, 1);
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "      MASSGEBENDE LASTKOMBINATION:  g1 + g2 1.00-fach, ohne q"));
    EXPECT_TRUE(has(r, "mal Sicherheitsbeiwert 1.00"));
    EXPECT_NE(line_with(r, "- aus veränd. Last").find("mal Sicherheitsbeiwert 0.00"), std::string::npos)
        << line_with(r, "- aus veränd. Last");
    EXPECT_EQ(STEU.KPNR, -1);

    TearDown();
    SetUp();
    GirderAnalysis& m = run(0.9f, true);
    const Lines rm = analysis();
    EXPECT_TRUE(has(rm, "ohne Iterationsschritt: die ständigen Lasten allein überschreiten eine Grenze"));
    EXPECT_TRUE(has(rm, "aus g1 + g2 1.00-fach, ohne q:"));
    EXPECT_TRUE(has(rm, "maßgebend: M_Rd/M_Ed,res = 0.900 < 1"));
    EXPECT_FALSE(has(rm, "q,kr ="));
    EXPECT_EQ(m.LPERM, 1);
}

// No combination fails: the downward one is reported, without a block and without a line beside its
// verdict; each of the three others was judged sufficient.
TEST_F(CombinationChoice, TheDownwardOneIsReportedWhereNoneIsWorse) {
    GirderAnalysis& a = run(0.0f, false);
    EXPECT_EQ(a.deciding, -1);
    EXPECT_EQ(VORF.KOMB, 0);
    EXPECT_FALSE(has(analysis(), "MASSGEBENDE LASTKOMBINATION"));
    for (int k = 0; k < a.NCOMB; ++k) EXPECT_EQ(a.combos[k].verdict, 5) << k;
    EXPECT_EQ(a.NCOMB, 3);
}

}  // namespace
}  // namespace talvor::testing
