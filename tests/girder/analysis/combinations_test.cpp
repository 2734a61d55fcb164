// The combinations of a prestressed girder's given load: each side of the permanent loads with q and
// without, judged by a silent pass after the page of the downward one; the page of one that decides
// follows it.
#include <gtest/gtest.h>

#include <string>

#include "frame/records.h"
#include "girder/girder_fixture.h"
#include "section/records.h"

namespace talvor::testing {
namespace {

// A check of the critical section whose ratio M_Rd/M_Ed,res falls to combination_low (0.90: "keine")
// below a moment: the passes of the combinations whose moments lie below it fail, those above hold.
float combination_threshold = 0.0f;
float combination_low = 0.90f;
void combination_check(GirderAnalysis&) {
    const float ratio = LAST.RMX < combination_threshold ? combination_low : 2.0f;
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
        combination_low = 0.90f;
        input(girder_data("N11G"));
        GirderAnalysis& a = call();
        a.sectionCheckFake = &combination_check;
        script(maximum ? Lines{"", "", "j", "", "", "", "", "", "", "", "", "", "", ""} : Lines{"", "", ""});
        A->dist = Distributions{};
        a.run(Stage::Entry);
        return a;
    }
};

// The permanent loads at 1.0 without q fail (their moment lies below the threshold) where the downward
// combination holds: the page of the downward one comes first, then the page of theirs, named in a block
// before the moments, with their factors in the head line and on the moment lines. No other combination
// is computed after the one that is "keine".
// The maximum-load iteration raises the downward load, and a girder whose permanent loads alone fail has
// no critical load: its block says so, with the limit.
TEST_F(CombinationChoice, ACombinationWorseThanTheDownwardOneIsReported) {
    GirderAnalysis& a = run(0.9f, false);
    EXPECT_EQ(a.givenVerdict, 5);
    EXPECT_EQ(a.combos[0].verdict, 3);
    EXPECT_EQ(a.combos[0].F.side, PermanentSide::Favourable);
    EXPECT_FALSE(a.combos[0].F.qApplied);
    for (int k = 1; k < a.NCOMB; ++k) EXPECT_FALSE(a.combos[k].judged) << k;
    const Lines r = analysis();
    const std::size_t head = index_of(r, "      MASSGEBENDE LASTKOMBINATION:  g1 + g2 1.00-fach, ohne q");
    ASSERT_LT(head, r.size());
    // The downward combination's page before it, with the factors of the load case.
    EXPECT_LT(index_of(r, "Teilsicherheitsbeiwerte: ständige Last = 1.35; veränderliche Last = 1.50"), head);
    const Lines page(r.begin() + static_cast<std::ptrdiff_t>(head), r.end());
    EXPECT_TRUE(has(page, "Teilsicherheitsbeiwerte: ständige Last = 1.00; veränderliche Last = 0.00"));
    EXPECT_TRUE(has(page, "mal Sicherheitsbeiwert 1.00"));
    EXPECT_NE(line_with(page, "- aus veränd. Last").find("mal Sicherheitsbeiwert 0.00"), std::string::npos)
        << line_with(page, "- aus veränd. Last");
    // The downward combination is back once the page is done.
    EXPECT_EQ(a.deciding, -1);
    EXPECT_EQ(a.passLoads.g1, a.downward.g1);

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
// verdict; each of the three others was judged sufficient, and the report names them.
TEST_F(CombinationChoice, TheDownwardOneIsReportedWhereNoneIsWorse) {
    GirderAnalysis& a = run(0.0f, false);
    EXPECT_EQ(a.deciding, -1);
    EXPECT_EQ(VORF.KOMB, 0);
    const Lines r = analysis();
    EXPECT_FALSE(has(r, "MASSGEBENDE LASTKOMBINATION"));
    for (int k = 0; k < a.NCOMB; ++k) EXPECT_EQ(a.combos[k].verdict, 5) << k;
    EXPECT_EQ(a.NCOMB, 3);
    const std::size_t judged =
        index_of(r, "      Ebenso beurteilt, ohne ungünstigeres Urteil als die Last nach unten:");
    ASSERT_LT(judged + 3, r.size());
    EXPECT_EQ(r[judged + 1], "        g1 + g2 1.00-fach, ohne q");
}

// X160R: a prestressed duo-pitch I girder of DIN 1045-1 in kN over 32 m, g2 3 and q 2 kN/m, whose struts
// at the support are overloaded under the downward load (its strut post-iteration gives q,Str), with a
// check of the critical section whose ratio falls to 0.97 below 1800 kNm: the permanent loads at 1.0
// (1377.55 kNm at the critical section) have a restricted safety where the downward load (2213.58 kNm) has
// a sufficient one. Its page prints the shear and torsion checks at the support of the combination judged
// that presses the struts most, the downward one, named; q,Str stands on the page of the downward load.
TEST_F(CombinationChoice, TheSupportChecksOfTheCombinationThatPressesTheStrutsMost) {
    combination_threshold = 1800.0f;
    combination_low = 0.97f;
    input(girder_data("X160R"));
    GirderAnalysis& a = call();
    a.sectionCheckFake = &combination_check;
    script(Lines(30, ""));
    A->dist = Distributions{};
    a.run(Stage::Entry);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(a.givenVerdict, 5);
    ASSERT_GE(a.NCOMB, 1);
    EXPECT_EQ(a.combos[0].verdict, 4);
    const Lines r = analysis();
    const std::size_t head = index_of(r, "      MASSGEBENDE LASTKOMBINATION:  g1 + g2 1.00-fach, ohne q");
    ASSERT_LT(head, r.size());
    const std::size_t strut = index_of(r, "Daraus folgt die Last bei ausgenutzten Druckstreben q,Str =");
    EXPECT_LT(strut, head);
    const Lines page(r.begin() + static_cast<std::ptrdiff_t>(head), r.end());
    EXPECT_FALSE(has(page, "q,Str ="));
    const std::size_t named =
        index_of(page, "      Nachweise am Auflager für die beurteilte Lastkombination mit der größten");
    ASSERT_LT(named + 1, page.size());
    EXPECT_EQ(page[named + 1], "      Druckstrebenausnutzung: g1 + g2 1.35-fach, q 1.50-fach");
    // The checks printed are those of the downward load (its torque and its loads on the top chord).
    EXPECT_TRUE(has(Lines(page.begin() + static_cast<std::ptrdiff_t>(named), page.end()),
                    "Nachweise auf Schub und Torsion am Auflager"));
    EXPECT_GT(a.givenStrut, a.combos[0].strut);
}

}  // namespace
}  // namespace talvor::testing
