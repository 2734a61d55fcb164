// The ultimate-limit-state check in the critical section: the verdict rules, the whole check on a beam
// whose failure moment is known by hand, the selectors, the equilibrium problems and aborts, the result
// block, the summary on the control window and the pause at the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "critical_fixture.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "plots/records.h"
#include "support/plot_fixture.h"

namespace talvor::testing {
namespace {

const std::string HEADING = "****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****";
const std::string NONE = "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****";
const std::string RESTRICTED = "**** nur eine eingeschränkte Sicherheit gegen Kippversagen vorhanden ****";
const std::string SUFFICIENT = "****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****";
const std::string PAUSE = " Pause zum Anschauen des Querschnitts, weiter mit RETURN";

// The verdict as the report shows it, and as the control window shows it.
Lines report_verdict(const std::string& text) {
    const bool sufficient = text == SUFFICIENT;
    return {"", "      " + HEADING, "      " + text,
            std::string(sufficient ? 13 : 10, ' ') + std::string(sufficient ? 30 : 36, '*')};
}
Lines window_verdict(const std::string& text) {
    const bool sufficient = text == SUFFICIENT;
    return {"", " " + HEADING, " " + text,
            std::string(sufficient ? 8 : 5, ' ') + std::string(sufficient ? 30 : 36, '*')};
}

bool contains(const Lines& lines, const Lines& block) {
    return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}
bool has_line(const Lines& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// What the picture was handed.
struct PictureCall {
    int calls = 0;
    float DHKR = 0, ALF_PL = 0;
    const float *XB = nullptr, *XD = nullptr, *XBZ = nullptr;
};
PictureCall picture;
void record_picture(Vec<float> XB, Vec<float>, Vec<const float>, Vec<const float>, Vec<const float>,
                    Vec<const float>, Vec<float> XD, Vec<float>, Vec<float> XBZ, Vec<float>, float DHKR) {
    picture = {picture.calls + 1, DHKR, ALDI.ALF_PL, XB.data(), XD.data(), XBZ.data()};
}

class UltimateCheck : public CriticalSectionTest {
  protected:
    void SetUp() override {
        CriticalSectionTest::SetUp();
        BEKL = Bekl{};
        BEKL.IKLS = 5;
        SICH.SFR = 1.0f;
        STEU.LU = 1;
        STEU.KPNR = 0;
        STEU.LZA = 2;
        STEU.GBET = 0.025f;  // a girder with the self weight of its concrete
        picture = PictureCall{};
        // The results frame of a screen 680 pixels wide, pictures kept in memory.
        graphics::reset();
        screen::reset_overrides();
        DIMX = Dimx{};
        CONTRL = Contrl{};
        QWPLOT = Qwplot{};
        talvor::testing::window_of_680_pixels();
    }
    void TearDown() override {
        CriticalSectionTest::TearDown();
        graphics::reset();
        screen::reset_overrides();
    }

    // The beam with the stand-in equilibrium and picture: the failure state has the ratio given.
    void fake_beam(float SHF) {
        beam();
        resistance_equilibrium = &FakeEquilibrium::call;
        laufgl_picture = &record_picture;
        FakeEquilibrium::ratio = [SHF](float, bool) { return SHF; };
    }
    void laufgl(float DHKR = 0.0f, const ExceededDeflection& VLIM = {}) {
        LAUFGL(a.XB, a.YB, a.bars(), a.tendons(), a.frames(), DHKR, VLIM);
    }
};

TEST_F(UltimateCheck, VerdictRules) {
    struct Case {
        float SHF;
        int selector;
        float DIFZ;  // at FAKZ = 10000
        int rule;
    };
    const std::vector<Case> cases = {
        {0.909f, 1, 10, 2}, {0.909f, 2, 10, 2}, {0.909f, 3, 10, 1},  // P = 90
        {0.909f, 4, 10, 2}, {0.909f, 5, 10, 2},                      //
        {0.95f, 2, 10, 3},  {0.96f, 2, 10, 4},                       // P = 95, 96 in 4-byte reals
        {0.985f, 2, 10, 4}, {0.985f, 2, 20, 4}, {0.985f, 2, 1, 4},   // 0.99 counts as 1.00 at every
        {0.99f, 2, 10, 5},  {0.99f, 2, 20, 5},  {0.99f, 2, 1, 5},    // force tolerance
        {1.5f, 3, 10, 1},                                            // the displacement limit
        {0.93f, 1, 10, 3},  {0.93f, 4, 10, 3},  {0.93f, 5, 10, 3},   // levels 4, 5 act as 1
        {0.93f, 3, 10, 1},  {1.2f, 1, 10, 5},
    };
    STEU.FAKZ = 10000.0f;
    for (const Case& c : cases) {
        STEU.DIFZ = c.DIFZ;
        EXPECT_EQ(safety_verdict(c.SHF, c.selector), c.rule) << c.SHF << " selector " << c.selector;
    }
}

// The whole check on the beam at three ratios well inside their bands, and with the output levels that
// act as selector 1.
TEST_F(UltimateCheck, ChecksOfTheBeam) {
    struct Case {
        float ratio;
        int selector;
        const std::string& verdict;
        int LTV;
        int lines;
    };
    const std::vector<Case> cases = {
        {0.93f, 2, NONE, -1, 14}, {0.97f, 2, RESTRICTED, 0, 14}, {1.2f, 2, SUFFICIENT, 0, 14},
        {1.2f, 3, NONE, -1, 14},  {0.93f, 4, NONE, -1, 24},      {0.93f, 5, NONE, -1, 24},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(std::to_string(c.ratio) + " selector " + std::to_string(c.selector));
        beam();
        answers({""});
        STEU.LZA = c.selector;
        STEU.LM = 0;
        LAST.RMX = 0.25693f / c.ratio;
        laufgl(0.1f);
        ASSERT_FALSE(calculation_aborted());
        EXPECT_NEAR(BRCH.BRUCHM / VERF.RM, c.ratio, 0.003f);
        EXPECT_EQ(STEU.KPNR, c.LTV);
        EXPECT_EQ(STEU.LZA, c.selector);
        EXPECT_EQ(STEU.LM, 0);
        EXPECT_TRUE(contains(report(), report_verdict(c.verdict)));
        EXPECT_TRUE(contains(window(), window_verdict(c.verdict)));
        EXPECT_EQ(has_line(report(), "Erläuterungen zur Ergebnisausgabe"), c.selector >= 4);
        EXPECT_EQ(EINAUS.KSU, c.lines);
        // The pause, and the half-height layout of the stiffness diagrams afterwards.
        EXPECT_EQ(console.answersLeft(), 0u);
        const Lines w = window();
        ASSERT_GE(w.size(), 2u);
        EXPECT_EQ(w[w.size() - 2], PAUSE);
        EXPECT_EQ(QWPLOT.PLOYO, 0);
        EXPECT_EQ(QWPLOT.PLOYU, 494);
        EXPECT_EQ(QWPLOT.PLOPIY, 463);
        ASSERT_EQ(graphics::frame().children.size(), 1u);
        EXPECT_EQ(graphics::frame().children[0].caption.rfind("Betondruckkörper im GZT – ", 0), 0u);
    }
}

// What decided stands below the verdict where the ratio printed with three decimals does not tell it:
// v,m beyond L/n (then the verdict is "keine" whatever the ratio), or the ratio in whole hundredths where
// the printed one rounds across a bound of the rule; and a girder without the self weight of its concrete
// says so. In the report and on the control window, each one line more in the page budget.
TEST_F(UltimateCheck, VerdictNamesWhatDecided) {
    const ExceededDeflection beyond{true, 0.3914f, 0.26f, 100.0f};
    const struct {
        float ratio, DIFZ, GBET;
        ExceededDeflection VLIM;
        const std::string& verdict;
        Lines notes;  // without their indent
    } cases[] = {
        {0.959752f,
         10,
         0.025f,
         {},
         NONE,
         {"maßgebend: M_Rd/M_Ed,res = 0.95975, in ganzen Hundertsteln 0.95"}},
        {0.989952f,
         10,
         0.025f,
         {},
         RESTRICTED,
         {"maßgebend: M_Rd/M_Ed,res = 0.98995, in ganzen Hundertsteln 0.98"}},
        {0.989952f,
         20,
         0.025f,
         {},
         RESTRICTED,
         {"maßgebend: M_Rd/M_Ed,res = 0.98995, in ganzen Hundertsteln 0.98"}},  // the same at a coarse
                                                                                // tolerance
        {0.960402f, 10, 0.025f, {}, RESTRICTED, {}},  // printed 0.960 as the rule reads it
        {0.964f, 10, 0.025f, beyond, NONE, {"maßgebend: v,m = 0.3914 m > L/100 = 0.260 m"}},
        {1.2f,
         10,
         0.025f,
         ExceededDeflection{true, 0.2555f, 0.2533f, 150.5f},
         NONE,
         {"maßgebend: v,m = 0.2555 m > L/150.5 = 0.253 m"}},
        {0.97f, 10, 0.0f, {}, RESTRICTED, {"ohne Eigenlast des Betons gerechnet (Wichte 0 in Satz Nr.4)"}},
    };
    for (const auto& c : cases) {
        SetUp();
        SCOPED_TRACE(std::to_string(c.ratio) + " DIFZ " + std::to_string(c.DIFZ));
        fake_beam(c.ratio);
        answers({""});
        STEU.FAKZ = 10000.0f;
        STEU.DIFZ = c.DIFZ;
        STEU.GBET = c.GBET;
        LAST.RMX = 0.25f;
        laufgl(0.0f, c.VLIM);
        ASSERT_FALSE(calculation_aborted());
        Lines inReport = report_verdict(c.verdict), inWindow = window_verdict(c.verdict);
        for (const std::string& n : c.notes) {
            inReport.push_back("      " + n);
            inWindow.push_back(" " + n);
        }
        inWindow.push_back("");  // the summary follows
        EXPECT_TRUE(contains(report(), inReport));
        EXPECT_TRUE(contains(window(), inWindow));
        EXPECT_EQ(EINAUS.KSU, 14 + static_cast<int>(c.notes.size()));
    }
}

// Selector 0 reports the block, the summary and the picture without a verdict; a negative selector (the
// maximum-load iteration) only computes.
TEST_F(UltimateCheck, ReportOnlyAndSilent) {
    beam();
    answers({""});
    STEU.LZA = 0;
    LAST.RMX = 0.25693f / 0.93f;
    laufgl();
    EXPECT_EQ(STEU.KPNR, 0);
    EXPECT_FALSE(has_line(report(), HEADING));
    EXPECT_EQ(report().size(), 10u);
    EXPECT_TRUE(
        has_line(window(), "Die Sicherheit gegen Werkstoffversagen beträgt M_Rd/M_Ed,res =  0.930 ."));
    EXPECT_TRUE(has_line(window(), "Nachweis des GZT im KRITISCHEN SCHNITT"));
    EXPECT_FALSE(has_line(window(), HEADING));
    EXPECT_EQ(console.answersLeft(), 0u);

    SetUp();
    beam();
    answers({""});
    STEU.LZA = -1;
    LAST.RMX = 0.25693f / 0.93f;
    laufgl();
    EXPECT_NEAR(BRCH.BRUCHM / 0.25693f, 1.0f, 0.002f);
    EXPECT_EQ(STEU.KPNR, 0);
    EXPECT_TRUE(report().empty());
    EXPECT_TRUE(window().empty());
    EXPECT_EQ(console.answersLeft(), 1u);
}

// A failure state that the equilibrium gave up is no failure state of the section: a silent check (a step
// of an iteration) finds no resistance and writes nothing; a check that reports has neither result block
// nor verdict nor picture, says so on both units and ends the calculation. The trace level of the
// load-control record comes back either way.
TEST_F(UltimateCheck, FailureStateGivenUp) {
    const Lines message = {"",
                           "      ***> Kein Gleichgewicht im Bruchzustand des kritischen Schnitts gefunden:",
                           "           ohne Grenztragmoment M_Rd kein Urteil über die Kippsicherheit <***"};
    for (int selector : {-1, 0, 2}) {
        SetUp();
        SCOPED_TRACE(selector);
        fake_beam(1.2f);
        FakeEquilibrium::fails = [](float, int) { return true; };
        answers({""});
        STEU.LZA = selector;
        STEU.LM = 3;
        laufgl();
        EXPECT_EQ(STEU.LM, 3);
        EXPECT_EQ(STEU.KPNR, -1);
        EXPECT_EQ(calculation_aborted(), selector >= 0);
        EXPECT_EQ(picture.calls, 0);
        EXPECT_EQ(console.answersLeft(), 1u);
        if (selector < 0) {
            EXPECT_TRUE(report().empty());
            EXPECT_TRUE(window().empty());
        } else {
            EXPECT_EQ(report(), message);
            EXPECT_EQ(window(), message);
        }
    }
}

// An equilibrium abort does not end the run: no safety, the verdict "keine" in a reported call, and
// nothing else: no summary of another section's state and no pause, also not in a silent call.
TEST_F(UltimateCheck, EquilibriumAbort) {
    const std::string guide = "siehe Benutzeranleitung Abschnitt 4.1, Abbruch der Gleichgewichtsiteration";
    const Lines abort_text = {"", " ITERATION GRENZZUSTAND ABGEBROCHEN NACH SCHRITT    6 +  7",
                              "", " RANDVERZERRUNGEN..   e_c2 = -2.0000E-03   e_s1 = -5.0000E-03",
                              "", " " + guide};
    const Lines abort_lines = {"  UP GLGEW Gleichgewichtsiteration abgebrochen", "  " + guide};
    for (int selector : {2, -1}) {
        SetUp();
        SCOPED_TRACE(selector);
        beam();
        answers({""});
        LAST.ANK = -4.0f;  // beyond the squash load of 3.58 MN
        LAST.RMX = 0.2f;
        STEU.LZA = selector;
        STEU.LM = 3;
        laufgl();
        EXPECT_FALSE(calculation_aborted());
        EXPECT_EQ(EINAUS.NDA, 4);
        EXPECT_EQ(STEU.KPNR, -1);
        EXPECT_EQ(STEU.LM, 3);
        EXPECT_EQ(console.answersLeft(), 1u);
        if (selector < 0) {
            EXPECT_EQ(report(), abort_text);
            EXPECT_EQ(window(), abort_lines);
        } else {
            EXPECT_EQ(report(), join({abort_text, report_verdict(NONE)}));
            EXPECT_EQ(window(), join({abort_lines, window_verdict(NONE)}));
            EXPECT_EQ(EINAUS.KSU, 4);
        }
    }
}

// The result block of a reinforced-concrete section with a tendon and the uniform factor gamma_R on the
// resistances, with the details of selector 1 and a widened angle tolerance (MN); and of a UHPFRC
// section with its fibre strain and force (kN).
TEST_F(UltimateCheck, ResultBlocks) {
    fake_beam(0.97f);
    tendon(0.0f, 0.5f, 0.0005f, 0.3f);
    LAST.GAMVU = 0.9f;
    LAST.RMX = 0.25f;
    LAST.RMY = 0.05f;
    SICH.SFR = 1.1f;
    SICH.SFRS = 0.0f;
    STEU.LZA = 1;
    FakeEquilibrium::widened = 2500.0f;
    EINAUS.KSU = 60;
    laufgl(0.25f);
    Lines got;
    for (const std::string& l : report()) got.push_back(rtrim(l));
    expect_golden_file("section", "result_block_din_mn.txt", got);
    EXPECT_EQ(EINAUS.KSU, 7 + 27);
    EXPECT_EQ(picture.calls, 1);
    EXPECT_EQ(picture.DHKR, 0.25f);
    EXPECT_EQ(picture.ALF_PL, VERF.ALFA);
    EXPECT_EQ(picture.XB, a.XB.data());
    EXPECT_EQ(picture.XD, a.XD.data());
    EXPECT_EQ(picture.XBZ, a.XBN.data());

    SetUp();
    use_kn();
    STEU.GBET = 25.0f;  // kN/m^3
    parabola_law(1000.0f);
    fake_beam(1.2f);
    BEKL.IKLS = 16;
    LAST.RMX = 250.0f;
    FakeEquilibrium::RFU = 0.0045f;
    FakeEquilibrium::ZFU = 85.5f;
    STEU.LZA = 1;
    laufgl();
    got.clear();
    for (const std::string& l : report()) got.push_back(rtrim(l));
    expect_golden_file("section", "result_block_uhpfrc_kn.txt", got);
}

// The summary on the control window, with the warning when M_Rd/M_Ed,res lies below 0.99 in whole
// hundredths, as the verdict reads it, at every force tolerance.
TEST_F(UltimateCheck, Summary) {
    const Lines head = {"", " Nachweis des GZT im KRITISCHEN SCHNITT",
                        " vorhandener Lastfall mit folgender Belastung:"};
    const std::string warning = " *****> ACHTUNG: GZT wird überschritten! <*****";
    auto state = [](float M, float BRUCHM) {
        LAST.RMX = M;
        LAST.RMY = 0.0f;
        VERF.RM = M;
        VERF.ALFA = 0.0f;
        BRCH.BRUCHM = BRUCHM;
        BRCH.BETU = 0.0f;
        BRCH.RDU = -0.0035f;
        BRCH.RZU = 0.0123f;
    };
    struct Case {
        float M, BRUCHM;
        bool warns;
    };
    for (const float DIFZ : {10.0f, 100.0f}) {                          // force tolerances 0.001 and 0.01
        for (const Case& c : std::vector<Case>{{1.005f, 1.0f, false},   // 0.995
                                               {1.0112f, 1.0f, true},   // 0.989
                                               {1.0005f, 1.0f, false},  // 0.9995
                                               {0.9f, 1.0f, false},
                                               {0.5f, 0.0f, true}}) {
            SetUp();
            STEU.DIFZ = DIFZ;
            SCOPED_TRACE(std::to_string(c.M) + " against " + std::to_string(c.BRUCHM) + " at " +
                         std::to_string(DIFZ));
            state(c.M, c.BRUCHM);
            WR_KRW();
            EXPECT_EQ(window().back() == warning, c.warns);
        }
    }

    SetUp();
    state(0.5f, 0.5f);
    LAST.RMY = 0.1f;
    VERF.RM = std::sqrt(0.26f);
    VERF.ALFA = std::atan2(0.1f, 0.5f);
    BRCH.BETU = 0.2f;
    BRCH.RFU = 0.0045f;
    DIMS.NV = 1;
    LAST.GAMVU = 0.9f;
    WR_KRW();
    EXPECT_EQ(window(),
              join({head,
                    {" MOMENTE My =   0.500000 MNm    Mz =   0.100000 MNm",
                     " Resultierendes Moment M_Ed =   0.509902 MNm,Neigungswinkel = 0.1974 ( 11.3Grad)",
                     " GZT:", " M_Rd =   0.500000 MNm, Neigungswinkel der Nulllinie = 0.2000 (  11.5Grad)",
                     " Dehnungen: eps_c2u = -3.500E-03; eps_s1 = 1.230E-02; eps_fs =  4.500E-03",
                     " >>> Einwirkungsfaktor für Vorspannung  gamma_p,fav = 0.900 <<<",
                     " Für diese Belastung ergibt sich der nebenstehende Betondruckkörper.", warning}}));

    SetUp();
    use_kn();
    state(500.0f, 505.0f);
    LAST.RMY = -20.0f;
    WR_KRW();
    EXPECT_EQ(window(),
              join({head,
                    {" MOMENTE My =    500.000 kNm    Mz =    -20.000 kNm",
                     " Resultierendes Moment M_Ed =    500.000 kNm,Neigungswinkel = 0.0000 (  0.0Grad)",
                     " GZT:", " M_Rd =    505.000 kNm, Neigungswinkel der Nulllinie = 0.0000 (   0.0Grad)",
                     " Dehnungen: eps_c2u = -3.500E-03; eps_s1 = 1.230E-02",
                     " Für diese Belastung ergibt sich der nebenstehende Betondruckkörper."}}));
}

}  // namespace
}  // namespace talvor::testing
