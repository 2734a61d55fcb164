// The results page of a second-order pass: the paths (bifurcation, verdict of insufficient safety,
// deformation results with their warnings), the thresholds in 4-byte whole numbers, the page budget,
// screen output mode, and complete pages in both force units for both girder shapes.
#include "girder/pages/results_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/records.h"
#include "support/lines.h"
#include "support/units_fixture.h"

using namespace talvor;
using talvor::testing::Lines;

namespace {

// Every argument of ERGEBN. The defaults are a parallel-chord girder of 30 m in kN with an eta,kr of 2.
struct Page {
    int I = 0, NH = 0;
    // The defaults agree with one another: BRUCHM = BMUQ0 + BMUG0 = 12000 + 7785.93, and AMXK is
    // about twice BRUCHM, matching SHFK, so eta,kr prints 2.0000 and eta,ki = 4/(4-1) = 1.3333. UM
    // = U0 * 4/3 = 0.06 * 1.3333 = 0.08. YL and YLG are the negatives of YMOG and YM. U2 = 0.0845
    // stays below VKRI = 0.3 and T2 below 0.13, so the default page has no warning and adds
    // exactly 33 to KSU.
    float TLVORH = 30, U0 = 0.06f, T0 = 0.005f, BRUCHM = 19785.93f, BMUQ0 = 12000.0f, BMUG0 = 7785.93f,
          BMUGD = 0, VM0 = 1, VMD = 0, YMA = 0, YMT = 0, YM = 0.012f, YMOG = 0.812f, YQ0 = 0, DYQ = 0,
          YG0 = 0, DYG = 0, YES = 0.788f, YL = -0.812f, YLG = -0.012f, FK1 = 1.282517f, F2P = -0.4640253f,
          F3P = 1.0f, F4P = 0.4640253f, F5P = 0.1013212f, F1H = 0, F2HP = 0, F5DY = 0, F5DM = 0,
          FC = 3.412345f, FC1 = -0.00234f, AMXK = 39571.85f, SHFK = 2.0000003f, Z1 = 171.3395f,
          Z2 = 158.2874f, Z3 = -16.3123f, FN1 = 65038.17f, FN2 = -18.4567f, FN3 = 3262.46f, UM = 0.08f,
          U2 = 0.0845f, T2 = 0.0045678f, VKRI = 0.3f, HTOL = 3, TOMO = 12.345f, TOMO_U2 = 13.0456f,
          BMT2 = 90.3775f, BMT0 = 98.9297f, AMY = 189.3072f, BMKQ0 = 0, BMKG0 = 0, BMKGD = 0, BMKSU = 0,
          T0KR = 0, ZLKRI = 0, SZL = 0;
    // Value-initialised, so energy is false and the parallel pages compare MFORM against MENER;
    // duo_kN fills it by brace order, and DUO_KN shows those five values printed as Mk, x/L, EIr,w
    // and zM,w.
    TwistShape TW{};

    void run() {
        ERGEBN(I, NH, TLVORH, U0, T0, BRUCHM, BMUQ0, BMUG0, BMUGD, VM0, VMD, YMA, YMT, YM, YMOG, YQ0, DYQ,
               YG0, DYG, YES, YL, YLG, FK1, F2P, F3P, F4P, F5P, F1H, F2HP, F5DY, F5DM, TW, FC, FC1, AMXK,
               SHFK, Z1, Z2, Z3, FN1, FN2, FN3, UM, U2, T2, VKRI, HTOL, TOMO, TOMO_U2, BMT2, BMT0, AMY, BMKQ0,
               BMKG0, BMKGD, BMKSU, T0KR, ZLKRI, SZL);
    }
};

// ERGEBN writes to the globals EINAUS, EINH, ENDE and STEU, and the base fixture collects report()
// and window(). Loops therefore call SetUp() again before each case so that all of these start
// over.
class Ergebn : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override {
        // The base fixture's reset runs first; the globals set below would otherwise be
        // overwritten by it.
        UnitsTest::SetUp();
        // NRS is the page count, which PageBudget expects to rise to 2 on a page break. KSU = 10
        // is the number of lines already used on the page, out of the 66 that fit.
        EINAUS.NRS = 1;
        EINAUS.KSU = 10;
        // 2 prints forces in kN and moments in kNm, 1 in MN and MNm, as the golden file names pair
        // them.
        EINH.KEH = 2;
        // The whole record is replaced, so a UMAX of 350 or 500 set by a page builder cannot carry
        // over into the next case. STEU is replaced the same way below.
        ENDE = Ende{};
        // The n of L/n: with TLVORH = 20 m the limit is 20/100 = 0.200 m, the value
        // DisplacementLimit passes as VKRI.
        ENDE.UMAX = 100;
        STEU = Steu{};
        // The page sets it to 1 (nearly reached), 2 (reached) or 3 (exceeded), and the cases
        // without a displacement warning expect it still to be 7.
        STEU.LZA = 7;       // the output level the page may overwrite
        // With 0 here the verdict gains the note that the concrete's self weight was left out, as
        // VerdictBlocks checks.
        STEU.GBET = 25.0f;  // a girder with the self weight of its concrete
    }
    // Screen output mode: the report is the control window.
    static void screen() {
        // Making the report unit the window unit means the report lines and their window copies
        // land in one place, so window() sees both.
        EINAUS.NDA = EINAUS.KRW;
        EINAUS.KSGR = 20000;
    }
    // Counts lines that contain text anywhere, not lines equal to it; the marker constants below
    // rely on that.
    static int count(const Lines& lines, const std::string& text) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != l.npos; }));
    }
    static int in_report(const std::string& text) { return count(report(), text); }
    int in_window(const std::string& text) const { return count(window(), text); }
};

// The markers are chosen to exclude each other as substrings. REACHED needs "erreicht" directly
// before "L/", which the "erreicht fast L/" line does not have. R2 needs "wird größer", which the
// "wird gering größer" line does not contain.
constexpr const char* BIFURCATION_HEAD = "Berechnung des Kippverhaltens als Verzweigungsproblem";
constexpr const char* VERDICT = "k e i n e  ausreichende Sicherheit";
constexpr const char* DEFORMATIONS = "aus Vorverformung v0M folgt";
// Upper case, because only the exceeded warning is printed in capitals.
constexpr const char* EXCEEDED = "ÜBERSCHREITET L/";
constexpr const char* REACHED = "Trägermitte erreicht L/";
constexpr const char* NEARLY = "erreicht fast L/";
constexpr const char* R1 = "wird gering größer als 0,13rad";
constexpr const char* R2 = "wird größer als 0,13rad";

// ---- paths ----------------------------------------------------------------------------------------------

TEST_F(Ergebn, WithoutPreDeformationsABifurcationProblem) {
    // Both layouts without pre-deformation: 21 report lines for parallel chords and 29 for the
    // duo-pitch girder.
    for (int NH : {0, 1}) {
        SetUp();
        Page p;
        p.NH = NH;
        // Both pre-deformations at zero is what selects the bifurcation path.
        p.U0 = p.T0 = 0;
        p.run();
        EXPECT_EQ(p.I, -1);
        EXPECT_EQ(STEU.LZA, 7);
        // NH = 0 books 33 lines and NH = 1 books 44, although only 21 or 29 are written.
        EXPECT_EQ(EINAUS.KSU, 10 + (NH == 0 ? 33 : 44));  // the full budget, although the page is shorter
        EXPECT_EQ(report().size(), NH == 0 ? 21u : 29u);
        EXPECT_EQ(in_report(BIFURCATION_HEAD), 1);
        // SHFK = 2.0000003 prints rounded to four decimals.
        EXPECT_EQ(in_report("ideeller Kippbeiwert Myk / Miter = 2.0000"), 1);
        EXPECT_EQ(in_report("Näherungsberechnung"), 0);
        EXPECT_EQ(in_report("Beiwerte  eta,kr"), 0);
        EXPECT_TRUE(window().empty());
    }
    // A pre-twist alone is a pre-deformation.
    SetUp();
    Page p;
    p.U0 = 0;
    p.run();
    EXPECT_EQ(p.I, 0);
    EXPECT_EQ(in_report(BIFURCATION_HEAD), 0);
}

// eta,kr in whole hundredths (4-byte): above 100 the page goes on; at 100 only while v,m <= L/10 in whole
// metres; below it, the verdict.
TEST_F(Ergebn, SafetyAgainstLateralTorsionalFailure) {
    // K = INT(100 * SHFK). 0.999 and 1.004 give 99.9 and 100.4, which truncate to 99 and 100
    // without landing near a rounding edge. At K = 100 the page compares INT(TLVORH) with INT(10 *
    // |U2|): 2.05 gives 20 <= 20, so it goes on; 2.15 gives 21 > 20, so the verdict. A negative
    // SHFK gives the verdict as well.
    const struct {
        float SHFK, TLVORH, U2;
        bool verdict;
    } cases[] = {
        {0.999f, 30.0f, 0.08f, true},   // K = 99
        {1.004f, 20.0f, 2.05f, false},  // K = 100, INT(20.0) = 20 >= INT(20.5) = 20
        {1.004f, 20.0f, 2.15f, true},   // INT(21.5) = 21
        {1.004f, 20.0f, -2.15f, true},  // the same displacement to the other side
        {1.02f, 20.0f, 5.0f, false},    // K = 101, whatever the displacement
        {-2.0f, 30.0f, 0.08f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.SHFK) + " " + std::to_string(c.U2));
        SetUp();
        Page p;
        p.SHFK = c.SHFK;
        p.TLVORH = c.TLVORH;
        p.U2 = c.U2;
        p.VKRI = 100.0f;  // no displacement warning
        p.run();
        EXPECT_EQ(p.I, c.verdict ? -1 : 0);
        EXPECT_EQ(in_report(VERDICT), c.verdict ? 1 : 0);
        EXPECT_EQ(in_report(DEFORMATIONS), c.verdict ? 0 : 1);
        EXPECT_EQ(in_window(VERDICT), c.verdict ? 1 : 0);
        // The verdict books 5 extra lines on top of the 33, although VerdictBlocks shows 8 lines
        // written.
        EXPECT_EQ(EINAUS.KSU, 10 + 33 + (c.verdict ? 5 : 0));
        EXPECT_EQ(STEU.LZA, 7);
    }
}

// The midspan displacement against L/n = 0.200 m with a tolerance of 2 mm, in whole millimetres, in either
// direction.
TEST_F(Ergebn, DisplacementLimit) {
    // Limit 0.200 m, HTOL = 2 mm: 198 to 202 mm is reached (LZA 2), 203 mm exceeded (LZA 3), 180
    // to 197 mm nearly (LZA 1), and 179 mm gives no line with LZA left at 7. The negative cases
    // mirror these because only the magnitude counts.
    const struct {
        float U2;
        const char* line;
        int LZA;
    } cases[] = {
        {0.202f, REACHED, 2}, {0.203f, EXCEEDED, 3}, {0.198f, REACHED, 2},   {0.197f, NEARLY, 1},
        {0.180f, NEARLY, 1},  {0.179f, nullptr, 7},  {-0.203f, EXCEEDED, 3}, {-0.198f, REACHED, 2},
        {-0.180f, NEARLY, 1}, {-0.179f, nullptr, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.U2));
        SetUp();
        Page p;
        p.TLVORH = 20;
        p.VKRI = 0.2f;
        p.HTOL = 2;
        p.U2 = c.U2;
        p.run();
        EXPECT_EQ(STEU.LZA, c.LZA);
        // Comparing pointers works because the cases hold the same constants, and a nullptr line
        // matches none of them.
        for (const char* l : {REACHED, EXCEEDED, NEARLY}) EXPECT_EQ(in_report(l), l == c.line ? 1 : 0) << l;
        // Each warning books one line.
        EXPECT_EQ(EINAUS.KSU, 10 + 33 + (c.line ? 1 : 0));
        EXPECT_EQ(p.I, 0);
        // Only the exceeded limit is repeated on the control window, after an empty line.
        if (c.line == EXCEEDED) {
            // The window copy prints the limit VKRI, not the displacement, and begins with one
            // space where the report line begins with six.
            EXPECT_EQ(
                window(),
                (Lines{"", " ***>HORIZ. VERSCHIEBUNG IN TRÄGERMITTE ÜBERSCHREITET L/100. = 0.200 m.<***"}));
        } else {
            EXPECT_TRUE(window().empty());
        }
    }
}

// The twist at midspan in whole hundredths, in either direction.
TEST_F(Ergebn, RotationWarnings) {
    // In hundredths, 0.129 lies below 13, 0.135 between 13 and 14 and 0.140 at 14. This gives no
    // line, the "slightly larger" line R1 and the larger line R2, with the same result for either
    // sign.
    const struct {
        float T2;
        const char* line;
    } cases[] = {{0.135f, R1},  {0.140f, R2},  {0.129f, nullptr},
                 {-0.140f, R2}, {-0.135f, R1}, {-0.129f, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.T2));
        SetUp();
        Page p;
        p.T2 = c.T2;
        p.run();
        EXPECT_EQ(in_report(R1), c.line == R1 ? 1 : 0);
        EXPECT_EQ(in_report(R2), c.line == R2 ? 1 : 0);
        EXPECT_EQ(EINAUS.KSU, 10 + 33 + (c.line ? 1 : 0));
        EXPECT_EQ(p.I, 0);
        // Comparing against the same literal is exact. The expected text shows the minus sign
        // filling the space after "Verdrehung".
        if (c.T2 == -0.140f) {
            EXPECT_EQ(
                in_report("      Berechnete Verdrehung-0.14000 wird größer als 0,13rad (etwa 7,5 Grad) !!"),
                1);
        }
    }
}

// VKRI = 0.05 with U2 = 0.0845 exceeds the limit. In screen mode the exceeded line is counted
// twice in the window (page line and its copy) and LZA becomes 3.
TEST_F(Ergebn, ScreenOutputMode) {
    screen();
    Page p;
    p.VKRI = 0.05f;  // v,m = 0.0845 exceeds it
    p.run();
    EXPECT_EQ(in_window(EXCEEDED), 2);
    EXPECT_EQ(STEU.LZA, 3);

    // SetUp() restores the normal units, so screen() is applied again, and Page{} brings back
    // every default argument.
    SetUp();
    screen();
    p = Page{};
    // SHFK = 0.5 gives K = 50 and thus the verdict. Unlike the exceeded warning, the verdict shows
    // up in the window only once in screen mode.
    p.SHFK = 0.5f;
    p.run();
    EXPECT_EQ(in_window(VERDICT), 1);
    EXPECT_EQ(p.I, -1);
}

TEST_F(Ergebn, PageBudget) {
    // A constant-height page that does not fit starts a new page before its first line.
    EINAUS.KSU = 34;  // 34 + 33 > 66
    Page p;
    p.run();
    EXPECT_EQ(EINAUS.NRS, 2);
    EXPECT_EQ(report()[0], "1");
    EXPECT_EQ(EINAUS.KSU, 7 + 33);
    EXPECT_EQ(report()[8], "      Näherungsberechnung der Verformungen nach Theorie II. Ordnung");

    // One that fits exactly does not.
    SetUp();
    // 33 + 33 = 66 fits exactly, so there is no page break and KSU ends at 66.
    EINAUS.KSU = 33;
    p = Page{};
    p.run();
    EXPECT_EQ(EINAUS.NRS, 1);
    EXPECT_EQ(EINAUS.KSU, 66);

    // Other budget codes on entry: -1 counts 18, any other value itself.
    SetUp();
    p = Page{};
    // With I = -1 the budget books 18, and the test expects 9 more above the starting 10. With I =
    // 20 and NH = 1 it books 20, and 20 more are expected.
    p.I = -1;
    p.run();
    EXPECT_EQ(EINAUS.KSU, 10 + 18 + 9);
    SetUp();
    p = Page{};
    p.I = 20;
    p.NH = 1;
    p.run();
    EXPECT_EQ(EINAUS.KSU, 10 + 20 + 20);
}

// A duo-pitch girder without a critical section apart from midspan: the midspan forms of the moment
// block and of the check block.
TEST_F(Ergebn, DuoPitchWithoutCriticalSection) {
    // The zero BMK* defaults mean no critical section, so both blocks use their midspan forms. 43
    // lines are written against a budget of 44.
    Page p;
    p.NH = 1;
    p.run();
    EXPECT_EQ(in_report("Hauptbiegemomente  My  in Trägermitte"), 1);
    EXPECT_EQ(in_report("im krit.Schnitt"), 0);
    EXPECT_EQ(in_report("Tragfähigkeit in Trägermitte:"), 1);
    EXPECT_EQ(EINAUS.KSU, 10 + 44);
    EXPECT_EQ(report().size(), 43u);
}

// ---- states without a finite second-order solution ------------------------------------------------------

// eta,kr = 1 exactly: eta,ki has no value ("entfällt"), and the page ends with the verdict although the
// displacement is small; likewise when the twist has no denominator.
TEST_F(Ergebn, NoFiniteSecondOrderStateEndsWithTheVerdict) {
    // eta,kr = 1 makes eta,kr^2 - 1 zero, so eta,ki prints "entfällt". The page ends with the
    // verdict and I = -1 although U2 = 0.01 is small.
    Page p;
    p.SHFK = 1.0f;
    p.U2 = 0.01f;
    p.run();
    EXPECT_EQ(p.I, -1);
    EXPECT_EQ(in_report("      Beiwerte  eta,kr=Mm,kr/My = 1.0000 ; eta,ki=eta,kr^2/(eta,kr^2-1) = entfällt"),
              1);
    EXPECT_EQ(in_report(VERDICT), 1);

    SetUp();
    p = Page{};
    // N1 + N2 + N3 = 100 - 50 - 50 = 0, so the twist has no denominator. eta,kr stays 2, so eta,ki
    // still prints 1.3333, yet the verdict follows.
    p.FN1 = 100.0f;
    p.FN2 = -50.0f;
    p.FN3 = -50.0f;
    p.run();
    EXPECT_EQ(p.I, -1);
    EXPECT_EQ(in_report(VERDICT), 1);
    EXPECT_EQ(in_report("eta,ki=eta,kr^2/(eta,kr^2-1) = 1.3333"), 1);

    // No critical moment at all (eta,kr = 0): no amplification either.
    SetUp();
    p = Page{};
    // SHFK = 0 gives K = 0, the verdict, and eta,ki printed as "entfällt".
    p.SHFK = 0.0f;
    p.run();
    EXPECT_EQ(p.I, -1);
    EXPECT_EQ(in_report("eta,ki=eta,kr^2/(eta,kr^2-1) = entfällt"), 1);
}

// ---- complete pages -------------------------------------------------------------------------------------

// Parallel chords in kN: v,m reaches L/350, the twist is slightly above 0.13 rad.
Page parallel_kN() {
    // VKRI = 30/350 = 0.0857143 m. U2 = 0.0861 lies within HTOL = 1 mm of it, so the line is
    // "reached" (LZA 2). T2 = 0.1345 gives R1, and the budget is 33 + 2 = 35.
    Page p;
    // The builders write globals, so each must be called after SetUp(), as CompletePages does.
    ENDE.UMAX = 350;
    p.VKRI = 0.0857143f;
    p.HTOL = 1;
    p.U2 = 0.0861f;
    p.T2 = 0.1345f;
    p.TW.MFORM = 39571.85f;  // the closed form decides
    p.TW.MENER = 41000.5f;
    return p;
}
// The same girder in MN: v,m exceeds L/500, the twist, negative, is above 0.13 rad.
Page parallel_MN() {
    // Dividing each moment by 1000 keeps the MN page numerically the same girder. The float
    // quotients appear in the expected text, for example 19.785931 and 65.0381699.
    EINH.KEH = 1;
    Page p;
    for (float* f : {&p.BRUCHM, &p.BMUQ0, &p.BMUG0, &p.AMXK, &p.Z1, &p.Z2, &p.Z3, &p.FN1, &p.FN2, &p.FN3,
                     &p.TOMO, &p.TOMO_U2, &p.BMT2, &p.BMT0, &p.AMY})
        *f /= 1000.0f;
    // The limit becomes 30/500 = 0.06 m. The default U2 = 0.0845 exceeds it (LZA 3), and T2 =
    // -0.1523 gives R2, again 35 lines.
    ENDE.UMAX = 500;
    p.VKRI = 0.06f;
    p.HTOL = 1;
    p.T2 = -0.1523f;
    // MENER below MFORM with energy set: the page names the energy approach as governing and uses
    // 39.571850 as Mm,kr.
    p.TW.MFORM = 40.1234f;  // the energy decides
    p.TW.MENER = 39.57185f;
    p.TW.energy = true;
    return p;
}
// A duo-pitch girder in kN with its critical section at 0.35 L: v,m nearly reaches L/100.
Page duo_kN() {
    // The parts sum up: 9000 + 6000 + 10000 = 25000 = BRUCHM, VM0 = (9000 + 6000)/25000 = 0.6, VMD
    // = 10000/25000 = 0.4, and BMKSU = 8100.5 + 5400.25 + 8640.75 = 22141.5. U2 = 0.275 against
    // 0.300 is "nearly" (LZA 1).
    Page p;
    p.NH = 1;
    p.BRUCHM = 25000;
    p.BMUQ0 = 9000;
    p.BMUG0 = 6000;
    p.BMUGD = 10000;
    p.VM0 = 0.6f;
    p.VMD = 0.4f;
    p.YMA = 1.835f;
    p.YMT = 1.5f;
    p.YM = 0.035f;
    p.YMOG = 0.935f;
    p.YQ0 = -0.935f;
    p.DYQ = 0.21f;
    p.YG0 = -0.14f;
    p.DYG = 0.08f;
    p.F1H = 1.305765f;
    p.F2HP = -0.4512f;
    p.F3P = 0.9123f;
    p.F4P = 0.4512f;
    p.F5P = 0.0954f;
    p.F5DY = 0.0689f;
    p.F5DM = 0.0521f;
    p.TW = {true, 41234.5f, 0.5f, 1234.567f, 0.042f};  // twists locally below the energy's root
    p.BMKQ0 = 8100.5f;
    p.BMKG0 = 5400.25f;
    p.BMKGD = 8640.75f;
    p.BMKSU = 22141.5f;
    // A non-zero critical section selects the two-column moment block and the check heading at x/L
    // = 0.35; SZL = 0.891 is sin(0.35 pi).
    p.T0KR = 0.00476f;
    p.ZLKRI = 0.35f;
    p.SZL = 0.891f;
    p.U2 = 0.275f;
    return p;
}
// The same girder in MN without a critical section apart from midspan.
Page duo_MN() {
    // Built from duo_kN, so only the unit, the scaled moments, the zeroed critical section, the
    // twist shape and U2 differ. Unlike parallel_MN, BMUGD is scaled too.
    Page p = duo_kN();
    EINH.KEH = 1;
    for (float* f : {&p.BRUCHM, &p.BMUQ0, &p.BMUG0, &p.BMUGD, &p.AMXK, &p.Z1, &p.Z2, &p.Z3, &p.FN1, &p.FN2,
                     &p.FN3, &p.TOMO, &p.TOMO_U2, &p.BMT2, &p.BMT0, &p.AMY})
        *f /= 1000.0f;
    // With all four critical-section moments at zero, the page falls back to the midspan block.
    p.BMKQ0 = p.BMKG0 = p.BMKGD = p.BMKSU = 0;
    p.TW = TwistShape{};  // the critical moment is the energy's root
    p.TW.EIRW = 1.234567f;
    p.TW.YMW = -0.0421f;
    // 0.0845 m stays below 90 per cent of the 0.300 m limit, so no warning appears and LZA stays
    // 7.
    p.U2 = 0.0845f;
    return p;
}

// The pages, written by the record runtime and checked field by field against the same layouts
// printed by a Fortran compiler.
const Lines PARALLEL_KN = {
    "      Näherungsberechnung der Verformungen nach Theorie II. Ordnung",
    "      und Grenztragfähigkeitsnachweis im kritischen Schnitt",
    "      ** Steifigkeitsverläufe aus den Schnitten, linear dazwischen **",
    "      ===============================================================",
    "      Vorverformungen des Schubmittelpunkts M in Trägermitte",
    "      Abstand von M von Trägeroberkante  0.8120 m",
    "      horizontale Vorverschiebung v0M = 0.060 m, Vorverdrehung teta,0M = 0.0050",
    "",
    "      Lage   des   elastischen   Schwerpunkts  im  Eingabesystem  zS = 0.788 m",
    "      Abstand des Schubmittelpunkts vom elastischen Schwerpunkt   zM = 0.012 m",
    "      Abstand der Oberkante des Obergurts  vom  Schubmittelpunkt zOG =-0.812 m",
    "      Abstand des geometrischen Schwerpunkts  vom Schubmittelpunkt   =-0.012 m",
    "",
    "      Hauptbiegemoment My = 19785.930 kNm  ;  davon anteilig :",
    "      Moment aus konstanter Last  q+g2  auf dem Obergurt   = 12000.000 kNm",
    "      Moment aus konstanter Eigenlast g1 im geom. Schwerp. =  7785.930 kNm",
    "      weitere Berechnungswerte:",
    "      Faktoren  k1 = 1.2825  k2 =-0.4640  k3 = 1.0000  k4 = 0.4640  k5 = 0.1013",
    "      Mm,kr = kleineres Moment aus Formel und Energieansatz über die Schnitte:",
    "      Formel Mk = 39571.852 kNm; Energieansatz Me = 41000.500 kNm; maßgebend: Formel",
    "      Faktoren  c1 =-0.00234  c = 3.4123  kritisches Moment Mm,kr = 39571.852 kNm",
    "      Beiwerte  eta,kr=Mm,kr/My = 2.0000 ; eta,ki=eta,kr^2/(eta,kr^2-1) = 1.3333",
    "      aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki = 0.0800 m (für Z1)",
    "      Formelzähler : Z1 =    171.3395  Z2 =    158.2874  Z3 =    -16.3123",
    "      Formelnenner : N1 =  65038.1719  N2 =    -18.4567  N3 =   3262.4600",
    "      daraus Verdrehung in Trägermitte teta,1=(Z1+Z2+Z3)/(N1+N2+N3) = 0.13450",
    "      Torsionsmoment an der Gabel    12.345 (mit vM);    13.046 (v0M+v,m)  [kNm]",
    "      mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m = 0.0861 m",
    "      *****> Horiz. Verschiebung in Trägermitte erreicht L/350. = 0.086 m. <*****",
    "      Berechnete Verdrehung 0.13450 wird gering größer als 0,13rad (etwa 7,5 Grad)",
    "",
    "      Momente für Grenzzustand der Tragfähigkeit in Trägermitte:",
    "      Hauptbiegemoment My =  19785.930 ,  Nebenbiegemoment Mz =     90.378 kNm",
    "                  Zusatzmoment aus Vorverdrehung 0.00500 : Mz =     98.930 kNm",
    "                                                  gesamtes Mz =    189.307 kNm",
};

// The kN layout with moments to six decimals in MNm. Where it differs from the kN page it shows
// the exceeded warning in capitals and the larger-twist line with its "!!".
const Lines PARALLEL_MN = {
    "      Näherungsberechnung der Verformungen nach Theorie II. Ordnung",
    "      und Grenztragfähigkeitsnachweis im kritischen Schnitt",
    "      ** Steifigkeitsverläufe aus den Schnitten, linear dazwischen **",
    "      ===============================================================",
    "      Vorverformungen des Schubmittelpunkts M in Trägermitte",
    "      Abstand von M von Trägeroberkante  0.8120 m",
    "      horizontale Vorverschiebung v0M = 0.060 m, Vorverdrehung teta,0M = 0.0050",
    "",
    "      Lage   des   elastischen   Schwerpunkts  im  Eingabesystem  zS = 0.788 m",
    "      Abstand des Schubmittelpunkts vom elastischen Schwerpunkt   zM = 0.012 m",
    "      Abstand der Oberkante des Obergurts  vom  Schubmittelpunkt zOG =-0.812 m",
    "      Abstand des geometrischen Schwerpunkts  vom Schubmittelpunkt   =-0.012 m",
    "",
    "      Hauptbiegemoment My = 19.785931 MNm  ;  davon anteilig :",
    "      Moment aus konstanter Last  q+g2  auf dem Obergurt   = 12.000000 MNm",
    "      Moment aus konstanter Eigenlast g1 im geom. Schwerp. =  7.785930 MNm",
    "      weitere Berechnungswerte:",
    "      Faktoren  k1 = 1.2825  k2 =-0.4640  k3 = 1.0000  k4 = 0.4640  k5 = 0.1013",
    "      Mm,kr = kleineres Moment aus Formel und Energieansatz über die Schnitte:",
    "      Formel Mk = 40.123402 MNm; Energieansatz Me = 39.571850 MNm; maßgebend: Energieansatz",
    "      Faktoren  c1 =-0.00234  c = 3.4123  kritisches Moment Mm,kr = 39.571850 MNm",
    "      Beiwerte  eta,kr=Mm,kr/My = 2.0000 ; eta,ki=eta,kr^2/(eta,kr^2-1) = 1.3333",
    "      aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki = 0.0800 m (für Z1)",
    "      Formelzähler : Z1 =   0.1713395  Z2 =   0.1582874  Z3 =  -0.0163123",
    "      Formelnenner : N1 =  65.0381699  N2 =  -0.0184567  N3 =   3.2624600",
    "      daraus Verdrehung in Trägermitte teta,1=(Z1+Z2+Z3)/(N1+N2+N3) =-0.15230",
    "      Torsionsmoment an der Gabel  0.012345 (mit vM);  0.013046 (v0M+v,m)  [MNm]",
    "      mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m = 0.0845 m",
    "      ***>HORIZ. VERSCHIEBUNG IN TRÄGERMITTE ÜBERSCHREITET L/500. = 0.060 m.<***",
    "      Berechnete Verdrehung-0.15230 wird größer als 0,13rad (etwa 7,5 Grad) !!",
    "",
    "      Momente für Grenzzustand der Tragfähigkeit in Trägermitte:",
    "      Hauptbiegemoment My =  19.785931 ,  Nebenbiegemoment Mz =   0.090378 MNm",
    "                  Zusatzmoment aus Vorverdrehung 0.00500 : Mz =   0.098930 MNm",
    "                                                  gesamtes Mz =   0.189307 MNm",
};

// The two-column moment block, the weighted twist shape with the local-twist lines, the "nearly"
// warning and the x/L = 0.35 check block.
const Lines DUO_KN = {
    "      Näherungsberechnung der Verformungen nach Theorie II. Ordnung",
    "      und Grenztragfähigkeitsnachweis im kritischen Schnitt",
    "      ** Steifigkeitsverläufe aus den Schnitten, linear dazwischen **",
    "      ===============================================================",
    "      Vorverformungen des Schubmittelpunkts M in Trägermitte",
    "      Abstand von M von Trägeroberkante  0.9350 m",
    "      horizontale Vorverschiebung v0M = 0.060 m, Vorverdrehung teta,0M = 0.0050",
    "",
    "      Lage des Schubmittelpunkts im Eingabesystem       am Auflager = 1.835 m",
    "                                                     in Trägermitte = 1.500 m",
    "      Abstand des Schubmittelpunkts vom Schwerpunkt krit.Schnitt zM = 0.035 m",
    "      Abstand der  Oberkante des Obergurts   vom   Schubmittelpunkt =-0.935 m",
    "                                        Unterschied zur Trägermitte = 0.210 m",
    "      Abstand   des geometrischen Schwerpunkts vom Schubmittelpunkt =-0.140 m",
    "                                        Unterschied zur Trägermitte = 0.080 m",
    "",
    "      Hauptbiegemomente  My                   im krit.Schnitt - in Trägermitte",
    "      - aus konstanter Last q+g2 auf dem Obergurt =  8100.500     9000.000 kNm",
    "      - aus konstantem Teil      der Eigenlast g1 =  5400.250     6000.000 kNm",
    "      - aus dreieckförmigem Teil der Eigenlast g1 =  8640.750    10000.000 kNm",
    "                                         Summe My = 22141.500    25000.000 kNm",
    "      Verhältnis Moment aus   konstanter Last zu Gesamtmoment = 0.6000",
    "      Verhältnis Moment aus dreieckförm. Last zu Gesamtmoment = 0.4000",
    "      weitere Berechnungswerte:",
    "      Faktoren  k1 = 1.3058   k2 =-0.4512   k3 = 0.9123   k4 = 0.4512",
    "                            k5-0 = 0.0954 k5-1 = 0.0689 k5-2 = 0.0521",
    "      Verdrehung für k1 bis k5: Eigenform, linear über 2x1000 Elemente,",
    "      mit den Werten der Schnitte gewichtet:  EIr,w =   1234.567 kNm^2 ; zM,w =  0.042 m",
    "      zu deren Moment Mk = 41234.500 kNm; Mm,kr kleiner: bei x/L = 0.50 wird",
    "      GIt+EIr-2*zM*My = 0 (Werte der Schnitte): der Träger verdrillt sich örtlich",
    "      Faktoren  c1 =-0.00234  c = 3.4123  kritisches Moment Mm,kr = 39571.852 kNm",
    "      Beiwerte  eta,kr=Mm,kr/My = 2.0000 ; eta,ki=eta,kr^2/(eta,kr^2-1) = 1.3333",
    "      aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki = 0.0800 m",
    "      Verdrehung teta,1 aus demselben Energieansatz in denselben Formen;",
    "      Z, N in der Form von teta,1, Z1 mit der Seitenbiegung aus teta,1:",
    "      Formelzähler : Z1 =    171.3395  Z2 =    158.2874  Z3 =    -16.3123",
    "      Formelnenner : N1 =  65038.1719  N2 =    -18.4567  N3 =   3262.4600",
    "      daraus Verdrehung in Trägermitte teta,1=(Z1+Z2+Z3)/(N1+N2+N3) = 0.00457",
    "      Torsionsmoment an der Gabel    12.345 (mit vM);    13.046 (v0M+v,m)  [kNm]",
    "      mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m = 0.2750 m",
    "      ****>Horiz. Verschiebung in Trägermitte erreicht fast L/100. = 0.300 m.<****",
    "",
    "      Momente für Grenzzustand der Tragfähigkeit im krit. Schnitt x/L=0.35:",
    "      (Umrechnungsfaktor sin(pi*x/L) = 0.891)",
    "      Hauptbiegemoment My =  22141.500 ,  Nebenbiegemoment Mz =     90.378 kNm",
    "                  Zusatzmoment aus Vorverdrehung 0.00476 : Mz =     98.930 kNm",
    "                                                  gesamtes Mz =    189.307 kNm",
};

// The single-column midspan block, the eigenform twist text without the local-twist lines, no
// warning line, and the midspan check block.
const Lines DUO_MN = {
    "      Näherungsberechnung der Verformungen nach Theorie II. Ordnung",
    "      und Grenztragfähigkeitsnachweis im kritischen Schnitt",
    "      ** Steifigkeitsverläufe aus den Schnitten, linear dazwischen **",
    "      ===============================================================",
    "      Vorverformungen des Schubmittelpunkts M in Trägermitte",
    "      Abstand von M von Trägeroberkante  0.9350 m",
    "      horizontale Vorverschiebung v0M = 0.060 m, Vorverdrehung teta,0M = 0.0050",
    "",
    "      Lage des Schubmittelpunkts im Eingabesystem       am Auflager = 1.835 m",
    "                                                     in Trägermitte = 1.500 m",
    "      Abstand des Schubmittelpunkts vom Schwerpunkt krit.Schnitt zM = 0.035 m",
    "      Abstand der  Oberkante des Obergurts   vom   Schubmittelpunkt =-0.935 m",
    "                                        Unterschied zur Trägermitte = 0.210 m",
    "      Abstand   des geometrischen Schwerpunkts vom Schubmittelpunkt =-0.140 m",
    "                                        Unterschied zur Trägermitte = 0.080 m",
    "",
    "      Hauptbiegemomente  My  in Trägermitte",
    "      - aus  konstanter Last  q+g2   auf Obergurt  =  9.000000 MNm",
    "      - aus    konstantem Teil    der Eigenlast g1 =  6.000000 MNm",
    "      - aus  dreieckförmigem Teil der Eigenlast g1 = 10.000000 MNm",
    "                                          Summe My = 25.000000 MNm",
    "      Verhältnis Moment aus   konstanter Last zu Gesamtmoment = 0.6000",
    "      Verhältnis Moment aus dreieckförm. Last zu Gesamtmoment = 0.4000",
    "      weitere Berechnungswerte:",
    "      Faktoren  k1 = 1.3058   k2 =-0.4512   k3 = 0.9123   k4 = 0.4512",
    "                            k5-0 = 0.0954 k5-1 = 0.0689 k5-2 = 0.0521",
    "      Verdrehung für k1 bis k5: Eigenform zu Mm,kr, linear über 2x1000 Elemente",
    "      mit den Werten der Schnitte gewichtet:  EIr,w =    1.23457 MNm^2 ; zM,w = -0.042 m",
    "      Faktoren  c1 =-0.00234  c = 3.4123  kritisches Moment Mm,kr = 39.571850 MNm",
    "      Beiwerte  eta,kr=Mm,kr/My = 2.0000 ; eta,ki=eta,kr^2/(eta,kr^2-1) = 1.3333",
    "      aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki = 0.0800 m",
    "      Verdrehung teta,1 aus demselben Energieansatz in denselben Formen;",
    "      Z, N in der Form von teta,1, Z1 mit der Seitenbiegung aus teta,1:",
    "      Formelzähler : Z1 =   0.1713395  Z2 =   0.1582874  Z3 =  -0.0163123",
    "      Formelnenner : N1 =  65.0381699  N2 =  -0.0184567  N3 =   3.2624600",
    "      daraus Verdrehung in Trägermitte teta,1=(Z1+Z2+Z3)/(N1+N2+N3) = 0.00457",
    "      Torsionsmoment an der Gabel  0.012345 (mit vM);  0.013046 (v0M+v,m)  [MNm]",
    "      mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m = 0.0845 m",
    "",
    "      Momente für Grenzzustand der Tragfähigkeit in Trägermitte:",
    "      Hauptbiegemoment My =  25.000000 ,  Nebenbiegemoment Mz =   0.090378 MNm",
    "                  Zusatzmoment aus Vorverdrehung 0.00500 : Mz =   0.098930 MNm",
    "                                                  gesamtes Mz =   0.189307 MNm",
};

// Each case compares the whole report exactly, then the result in I, the output level and the
// lines booked.
TEST_F(Ergebn, CompletePages) {
    const struct {
        Page (*make)();
        const Lines& page;
        int LZA, KSU;  // the duo-pitch budget of 44 (46 where the girder twists locally) counts the
                       // critical-section heading line
    } cases[] = {{parallel_kN, PARALLEL_KN, 2, 10 + 35},
                 {parallel_MN, PARALLEL_MN, 3, 10 + 35},
                 {duo_kN, DUO_KN, 1, 10 + 47},
                 {duo_MN, DUO_MN, 7, 10 + 44}};
    // SetUp() must come before make(), since the builders set EINH and ENDE.
    for (const auto& c : cases) {
        SetUp();
        Page p = c.make();
        p.run();
        EXPECT_EQ(report(), c.page);
        EXPECT_EQ(p.I, 0);
        EXPECT_EQ(STEU.LZA, c.LZA);
        EXPECT_EQ(EINAUS.KSU, c.KSU);
    }
}

// SHFK = 0.98765 gives K = 98 and the verdict. The first 20 lines match PARALLEL_KN. eta,kr is
// printed to four decimals at index 21 and to five in the verdict block, which follows from index
// 22 and makes 22 + 8 = 30 lines.
TEST_F(Ergebn, VerdictBlocks) {
    Page p = parallel_kN();
    p.SHFK = 0.98765f;
    p.run();
    const Lines verdict = {"",
                           "      Beiwert eta,kr=Mm,kr/My = 0.98765 ist kleiner Eins oder fast Eins",
                           "      und berechnete Horizontalverformung wird größer als L/10.",
                           "",
                           "      ****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****",
                           "      **** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****",
                           "          ***********",
                           ""};
    ASSERT_EQ(report().size(), 30u);
    EXPECT_EQ(Lines(report().begin(), report().begin() + 20),
              Lines(PARALLEL_KN.begin(), PARALLEL_KN.begin() + 20));
    // eta,ki = -39.737 does not fit its field.
    EXPECT_EQ(report()[21],
              "      Beiwerte  eta,kr=Mm,kr/My = 0.9876 ; eta,ki=eta,kr^2/(eta,kr^2-1) = entfällt");
    EXPECT_EQ(Lines(report().begin() + 22, report().end()), verdict);
    // The window gets the verdict block with one leading space in place of six.
    EXPECT_EQ(window(), (Lines{"", " Beiwert  eta,kr=Mm,kr/My = 0.98765 ist kleiner Eins oder fast Eins",
                               " und berechnete Horizontalverformung wird größer als L/10.", "",
                               " ****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****",
                               " **** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****",
                               "     ***********", ""}));
    EXPECT_EQ(EINAUS.KSU, 10 + 33 + 5);

    // Without the self weight of the concrete the verdict says so.
    SetUp();
    // With the concrete's self weight at zero, the note is inserted just before the block's
    // closing empty line. The report grows to 31 lines, the budget to 33 + 6, and the window ends
    // with the note and an empty line.
    STEU.GBET = 0.0f;
    Page again = parallel_kN();
    again.SHFK = 0.98765f;
    again.run();
    ASSERT_EQ(report().size(), 31u);
    const std::string note = "ohne Eigenlast des Betons gerechnet (Wichte 0 in Satz Nr.4)";
    Lines withNote = verdict;
    withNote.insert(withNote.end() - 1, "      " + note);
    EXPECT_EQ(Lines(report().begin() + 22, report().end()), withNote);
    const Lines w = window();
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(Lines(w.end() - 2, w.end()), (Lines{" " + note, ""}));
    EXPECT_EQ(EINAUS.KSU, 10 + 33 + 6);
}

// duo_MN without pre-deformations takes the bifurcation path. BMKSU alone being non-zero brings
// back the critical-section heading at index 13. With SHFK = 0.98765 the bifurcation page ends
// with the ideal coefficient 0.9876 and no verdict, and it still books 44 lines for 29 written.
TEST_F(Ergebn, BifurcationBlocks) {
    Page p = duo_MN();
    p.U0 = p.T0 = 0;
    p.BMKSU = 22.1415f;
    p.SHFK = 0.98765f;
    p.run();
    const Lines& r = report();
    ASSERT_EQ(r.size(), 29u);
    EXPECT_EQ(Lines(r.begin(), r.begin() + 5),
              (Lines{"", "      Berechnung des Kippverhaltens als Verzweigungsproblem :",
                     "      =======================================================",
                     "      Es sind keine Vorverformungen vorgegeben", ""}));
    EXPECT_EQ(r[13], "      Hauptbiegemomente  My                   im krit.Schnitt - in Trägermitte");
    EXPECT_EQ(Lines(r.end() - 4, r.end()),
              (Lines{"      weitere Berechnungswerte:",
                     "      ERGEBNISSE :  c1 =-0.00234  c = 3.4123   Myk = 39.571850 MNm",
                     "                    ideeller Kippbeiwert Myk / Miter = 0.9876",
                     "                                                      ========"}));
    EXPECT_EQ(EINAUS.KSU, 10 + 44);
}

}  // namespace
