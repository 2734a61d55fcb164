// The checks that close a reported pass: the check of the critical section with its verdict selector,
// the verdicts under permanent loads, the critical load and its report, the new calculation after a
// stable permanent-load check, and the support checks with the trigger of the strut post-iteration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

// What the stand-in checks answer.
struct Answers {
    float SHFU = 1.2f;  // M_Rd/M_Ed,res
    int LTV = 0;        // verdict
    float VTV = 0.5f;   // strut ratio (the interaction with the combined strut inclination)
    float VTV1 = 0.0f;  // the interaction with the strut inclination of shear alone
    int supportCalls = 0;
    int supportMAUS = -1;
};
Answers FAKE;

void fake_section(GirderAnalysis&) {
    VERF.RM = LAST.RMX;
    VERF.ALFA = 0.0f;
    BRCH.BRUCHM = FAKE.SHFU * LAST.RMX;
    STEU.KPNR = FAKE.LTV;
}
void fake_support(GirderAnalysis& a) {
    ++FAKE.supportCalls;
    FAKE.supportMAUS = a.MAUS;
    a.VTV = FAKE.VTV;
    a.VTV1 = FAKE.VTV1;
}

class PassChecks : public GirderTest {
  protected:
    void SetUp() override {
        GirderTest::SetUp();
        FAKE = Answers{};
    }
    // The T-beam after its given-load pass, at the check of the critical section.
    GirderAnalysis& at_the_check(int KEH = 2, const std::string& K12 = "") {
        input(t_beam(KEH, K12));
        script({"", ""});
        EXPECT_EQ(stages(Stage::Entry, {Stage::CriticalLoad}), Stage::CriticalLoad);
        script({""});  // the pause of the picture
        return call();
    }
    Lines since(std::size_t r0) const {
        Lines r;
        for (std::size_t i = r0; i < report().size(); ++i) r.push_back(rtrim(report()[i]));
        return r;
    }
};

// The verdict selector of the check: in the given-load pass at output level 0 the verdict without the
// details, or "keine" whatever the ratio once a results page found the deflection limit exceeded; in a
// final pass at level 0 no verdict, and the critical load instead.
TEST_F(PassChecks, VerdictSelector) {
    struct Case {
        int K3, LVSG;
        const char* verdict;  // nullptr: none
        int LTV;
        Stage next;
        int LDA = 0;  // output level
    } cases[] = {
        {1, 0, "****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****", 0,
         Stage::SupportChecks},
        {1, 3, "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****", -1,
         Stage::TablePage},
        {3, 3, nullptr, 0, Stage::SupportChecks},
        // Output levels 1 and 3 are more report detail: with the deflection limit exceeded the verdict
        // stays "keine" and the details of level 1 are written; within the limit the verdict of the ratio.
        {1, 3, "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****", -1,
         Stage::TablePage, 3},
        {1, 3, "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****", -1,
         Stage::TablePage, 1},
        {1, 0, "****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****", 0,
         Stage::SupportChecks, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.K3 * 10 + c.LVSG);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.K3 = c.K3;
        a.LVSG = c.LVSG;
        a.LDA = c.LDA;
        const std::size_t r0 = report().size();
        EXPECT_EQ(a.critical_load(), c.next);
        const Lines r = since(r0);
        EXPECT_EQ(STEU.KPNR, c.LTV);
        EXPECT_EQ(STEU.LZA, c.LDA);                           // the output level is back
        EXPECT_EQ(has(r, "Kräfte-Iterationen"), c.LDA != 0);  // the details of level 1
        if (c.verdict != nullptr)
            EXPECT_TRUE(has(r, c.verdict));
        else
            EXPECT_FALSE(has(r, "Sicherheit gegen Kippversagen vorhanden"));
        // The ratio of the check in the real T-beam, and the critical load of every pass.
        EXPECT_NEAR(a.SFU, 1.388f, 0.001f);
        EXPECT_FLOAT_EQ(a.PKRIT, a.MMITTE / a.TL8);
        EXPECT_EQ(has(r, "krit Mq = ("), c.K3 == 3);
        if (c.K3 == 3) {
            EXPECT_EQ(a.QOG, a.PKRIT);
        }
        TearDown();
    }
}

// The critical moment and load: M_Rd 1000 kNm at midspan, gamma_G 1.35, gamma_Q 1.5, M_g1 200 and M_g2
// 100 kNm, L = 20 m: krit Mq = (1000 - 300 * 1.35)/1.5 = 396.67 kNm, q,kr = 396.67/50 = 7.933 kN/m.
TEST_F(PassChecks, CriticalLoadNumbers) {
    GirderAnalysis& a = at_the_check();
    a.sectionCheckFake = &fake_section;
    a.K3 = 3;
    a.MBRUCH = 1000.0f;
    a.SFR = 1.0f;
    a.SFLG = 1.35f;
    a.SFLQ = 1.5f;
    BMG1 = 200.0f;
    BMG2 = 100.0f;
    a.TL8 = 50.0f;
    const std::size_t r0 = report().size();
    EXPECT_EQ(a.critical_load(), Stage::SupportChecks);
    EXPECT_NEAR(a.MMITTE, 396.67f, 0.005f);
    EXPECT_NEAR(a.PKRIT, 7.93f, 0.005f);
    const Lines expected = {
        "",
        "      Aus dem iterierten Biegemoment in L/2 ergibt sich mit den",
        "      Teilsicherheitsbeiwerten für Momente aus ständiger Last = 1.35  und",
        "      für Momente aus veränderlicher Last = 1.50  das kritische Moment",
        "      krit Mq = ( 1000.00 - (  200.00 +  100.00 )* 1.35 ) / 1.50 =  396.67 kNm",
        "      Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr =   7.933 kN/m",
        "                                                            ******************",
    };
    EXPECT_TRUE(has_block(since(r0), expected));
    // The control window carries the same with one blank in front.
    EXPECT_TRUE(
        has(window_since(), " krit Mq = ( 1000.00 - (  200.00 +  100.00 )* 1.35 ) / 1.50 =  396.67 kNm"));
}

// The other forms of the report: gamma,R in MN with the formula lines indented the other way round, and
// the critical permanent load, which ends the calculation; in screen output mode the report once.
TEST_F(PassChecks, CriticalLoadForms) {
    {
        GirderAnalysis& a = at_the_check(1);
        a.SFR = 1.2f;
        a.SFU = 1.0f;
        a.MBRUCH = 1.0f;
        a.MMITTE = 0.3f;
        a.PKRIT = 0.006f;
        a.critical_load_report();
        const Lines w = window_since();
        EXPECT_TRUE(has(w, " einheitlichen Teilsicherheitsbeiwert gamma,R = 1.20 und den"));
        const std::string formula = line_with(w, "krit Mq");
        EXPECT_EQ(formula.substr(0, 17), "      krit Mq = (");
        EXPECT_EQ(line_with(analysis(), "krit Mq").substr(0, 12), " krit Mq = (");
        EXPECT_EQ(line_with(analysis(), "Aus dem iterierten").substr(0, 9), "      Aus");
        TearDown();
    }
    {
        // Permanent loads only (a final pass after a failed permanent-load check), also with gamma,R:
        // the critical permanent load g2,kr is the result and the calculation ends with it.
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.sectionCheckFake = &fake_section;
        a.K3 = 3;
        KPHI = 1;
        a.SFR = 1.2f;
        EXPECT_EQ(a.critical_load(), Stage::Return);
        EXPECT_LT(EINAUS.NDA, 0);
        restore_units();
        EXPECT_TRUE(has(analysis(), "      Daraus folgt für krit. Gleichstreckenlast auf dem OG  g2,kr ="));
        EXPECT_FALSE(has(analysis(), "q,kr ="));
        EXPECT_FALSE(has(analysis(), "bleibt unter"));
        TearDown();
    }
    SetUp();
    EINAUS.NDA = 5;
    GirderAnalysis& a = at_the_check();
    a.K3 = 3;
    a.SFU = 1.0f;
    a.critical_load_report();
    std::size_t n = 0;
    for (const auto& l : window()) n += l.find("krit Mq") != std::string::npos;
    EXPECT_EQ(n, 1u);
}

// A relieving g2 shows its own factor after a minus in the critical load's formula, whatever gamma_G is
// typed: with gamma_G = 1.0 the factor of g2 equals it, and the formula once switched to the form of a g2
// that takes gamma_G, (g1 + g2) * gamma_G, since whether g2 relieved was found by comparing the two factors.
TEST_F(PassChecks, RelievingG2KeepsItsFormulaAtEveryGammaG) {
    for (const char* gammaG : {"", "       1.0"}) {
        SCOPED_TRACE(gammaG);
        SetUp();
        GirderAnalysis& a =
            at_the_check(2, std::string("       14.       -2.        3.      300.     0.005") + gammaG);
        a.K3 = 3;
        a.SFU = 1.0f;
        a.critical_load_report();
        const std::string line = line_with(window_since(), "krit Mq");
        EXPECT_NE(line.find(gammaG[0] == '\0' ? "* 1.35 -   49.00 * 1.00 ) ) / 1.50"
                                              : "* 1.00 -   49.00 * 1.00 ) ) / 1.50"),
                  std::string::npos)
            << line;
        TearDown();
    }
}

// The load of a final pass carries four significant digits at least, in either unit: 0.3312 kN/m, not
// 0.33 (a 3 % resolution, at which 1.02 q,kr was still "ausreichend"); 0.007968 MN/m, not 0.00797; 7.931
// kN/m, not 7.93; from 10 kN/m (0.01 MN/m) on the decimals of the unit give four. The critical permanent
// load's formula closes what it opens.
TEST_F(PassChecks, CriticalLoadWithFourSignificantDigits) {
    const struct {
        int KEH;
        float PKRIT;
        const char* line;
    } cases[] = {
        {2, 0.33118f, " Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr =   0.3312 kN/m"},
        {2, 7.9312f, " Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr =   7.931 kN/m"},
        {2, 10.924f, " Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr =  10.92 kN/m"},
        {2, 0.012345f, " Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr =   0.01235 kN/m"},
        {1, 0.0079684f, " Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr = 0.007968 MN/m"},
        {1, 0.035251f, " Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr = 0.03525 MN/m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        GirderAnalysis& a = at_the_check(c.KEH);
        a.K3 = 3;
        a.SFU = 1.0f;
        a.PKRIT = c.PKRIT;
        a.critical_load_report();
        EXPECT_TRUE(has(window_since(), c.line));
        TearDown();
    }
    SetUp();
    GirderAnalysis& a = at_the_check();
    a.K3 = 3;
    a.SFU = 1.0f;
    KPHI = 1;
    a.MBRUCH = 903.69f;
    BMG1 = 466.35f;
    a.SFLG = 1.75f;
    a.iterated = combination_factors(PermanentSide::Unfavourable, true, 0.0f, 0.0f, 1.75f, 1.0f);
    a.MMITTE = 50.04f;
    a.PKRIT = 0.8274f;
    a.critical_load_report();
    EXPECT_TRUE(has(window_since(), " krit Mg2 = (  903.69 -   466.35 * 1.75 ) / 1.75 =   50.04 kNm"));
    EXPECT_TRUE(
        has(window_since(), " Daraus folgt für krit. Gleichstreckenlast auf dem OG  g2,kr =   0.8274 kN/m"));
}

// Failure under permanent loads: in the creep steps the load case ends after the message on both units,
// with that verdict and without an abort (KPHI 0 ends the creep procedure); a sufficient section in a creep
// step returns right after the check.
TEST_F(PassChecks, PermanentLoadVerdicts) {
    struct Case {
        int KPHI, LTV;
        Stage next;
        bool creepMessage;
    } cases[] = {
        {-1, -1, Stage::Return, true}, {-1, 0, Stage::Return, false}, {1, -1, Stage::TablePage, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KPHI * 10 + c.LTV);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.sectionCheckFake = &fake_section;
        a.supportCheckFake = &fake_support;
        FAKE.LTV = c.LTV;
        KPHI = c.KPHI;
        EXPECT_EQ(a.critical_load(), c.next);
        EXPECT_GT(EINAUS.NDA, 0);
        if (c.creepMessage) {
            EXPECT_EQ(KPHI, 0);
        }
        restore_units();
        EXPECT_EQ(FAKE.supportCalls, 0);
        EXPECT_EQ(has(analysis(), "***> Der Träger versagt bereits unter"), c.LTV == -1);
        EXPECT_EQ(has(window_since(),
                      " ***>       und Kriecheinfluß am Ende des betrachteten Zeitraums.      <***"),
                  c.creepMessage);
        TearDown();
    }
}

// A check of the critical section that found no failure state ended the calculation with its message:
// the pass stops there, with no critical load and no support checks.
TEST_F(PassChecks, FailureStateGivenUpEndsThePass) {
    GirderAnalysis& a = at_the_check();
    a.sectionCheckFake = [](GirderAnalysis&) {
        STEU.KPNR = -1;
        abort_calculation();
    };
    a.supportCheckFake = &fake_support;
    a.K3 = 3;
    const std::size_t r0 = report().size();
    EXPECT_EQ(a.critical_load(), Stage::Return);
    EXPECT_TRUE(calculation_aborted());
    restore_units();
    EXPECT_FALSE(has(since(r0), "krit Mq"));
    EXPECT_EQ(FAKE.supportCalls, 0);
}

// The support checks take the loads on the top chord as the girder does, each with the factor of its
// combination: a relieving q not at all, a relieving g2 at its characteristic value (once q = -10 kN/m was
// set against 4 kN/m of g2 with 1.5, and g2 = -1 kN/m against q with 1.35); when the factored loads still
// add up to 0 or less the girder drops both, and the checks see none (they took a girder lifted by the
// suction and squared its negative shear force).
TEST_F(PassChecks, SupportChecksDropANetNegativeLoadAsTheGirderDoes) {
    struct Case {
        const char* K12;
        float G2, FG2, Q;  // the loads the check takes [kN/m], and the factor of g2
    } cases[] = {
        // A relieving q is not applied; g2 keeps gamma_G.
        {"       14.        4.      -10.      300.     0.005", 4.0f, 1.35f, 0.0f},
        // A relieving g2 at its characteristic value.
        {"       14.       -1.        3.      300.     0.005", -1.0f, 1.0f, 3.0f},
        // Both relieve the girder as a whole: both dropped.
        {"       14.       -4.        1.      300.     0.005", 0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.K12);
        SetUp();
        GirderAnalysis& a = at_the_check(2, c.K12);
        const std::size_t r0 = report().size();
        (void)a.support_checks();
        const float g = (a.EG0 + a.EG) / 2.0f;
        const float V = c.FG2 == 1.35f ? RECH.TLVORH * (1.5f * c.Q + 1.35f * (c.G2 + g)) / 2.0f
                                       : RECH.TLVORH * (1.5f * c.Q + c.FG2 * c.G2 + 1.35f * g) / 2.0f;
        EXPECT_FLOAT_EQ(a.VLAG, V);
        char line[100];
        std::snprintf(line, sizeof line,
                      "     ständige Last auf OG:%7.3f kN/m; veränderliche Last auf OG :%7.3f kN/m", c.G2,
                      c.Q);
        EXPECT_TRUE(has(since(r0), line)) << line;
        EXPECT_EQ(has(since(r0), "     g2 entlastet: in der Auflagerkraft mit dem Faktor 1.00 (gamma_G,inf)"),
                  c.G2 < 0.0f);
        TearDown();
    }
}

// Large imperfections: the factored permanent loads first; the girder is stable under them, so the whole
// analysis runs again with the record's factors and its variable load, and the caller sees KPHI 0.
TEST_F(PassChecks, StablePermanentLoadCheckStartsANewCalculation) {
    input(t_beam(2, "       14.        4.        3.       50.     0.005"));
    steuki({"", "", "", ""});
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(KPHI, 0);
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "****> Der Träger bleibt unter 1.35-fachen ständigen Lasten stabil. <*****"));
    EXPECT_TRUE(has_block(r, {"      Neue Berechnung mit ständiger  u n d  veränderlicher Last",
                              "      " + std::string(57, '=')}));
    // The first analysis without, the second with the variable load.
    std::size_t loads = 0, factors = 0;
    for (const auto& l : r) {
        loads += l.find("- veränderliche Last   3.00 kN/m") != std::string::npos;
        factors += l.find("Teilsicherheitsbeiwerte: ständige Last = 1.35; veränderliche Last = 1.50") !=
                   std::string::npos;
    }
    EXPECT_EQ(loads, 1u);
    EXPECT_EQ(factors, 1u);
    EXPECT_EQ(line_with(r, "Neue Berechnung").find("Neue"), 6u);
}

// A final pass reports a critical load only when its section admits the iterated moment: M_Rd/M_Ed,res at
// least 1 within the force tolerance of the iteration (0.001 here). Otherwise a line says that none was
// found, in the report and on the control window, in both forms of the report.
TEST_F(PassChecks, CriticalLoadOnlyWhereTheSectionAdmitsIt) {
    struct Case {
        float SHFU;
        int KPHI;
        bool admitted;
    } cases[] = {
        {1.05f, 0, true}, {0.9995f, 0, true}, {0.998f, 0, false}, {0.95f, 0, false}, {0.95f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.SHFU) + " " + std::to_string(c.KPHI));
        SetUp();
        FAKE.SHFU = c.SHFU;
        GirderAnalysis& a = at_the_check();
        ASSERT_FLOAT_EQ(a.FSR * HIL0.SCHR / STEU.FAKZ, 0.001f);
        a.sectionCheckFake = &fake_section;
        a.K3 = 3;
        KPHI = c.KPHI;
        const std::size_t r0 = report().size();
        const Stage next = a.critical_load();
        EXPECT_EQ(next, c.KPHI != 0 ? Stage::Return : Stage::SupportChecks);
        restore_units();
        const Lines r = since(r0);
        EXPECT_EQ(has(r, "Daraus folgt für krit. Gleichstreckenlast"), c.admitted);
        char line[100];
        std::snprintf(line, sizeof line, "***> Keine kritische Last gefunden: M_Rd/M_Ed,res =%6.3f < 1 <***",
                      c.SHFU);
        EXPECT_EQ(has(r, std::string("      ") + line), !c.admitted) << line;
        EXPECT_EQ(has(window_since(), std::string(" ") + line), !c.admitted);
        TearDown();
    }
}

// A final pass whose deflection lies beyond L/n and its band has no critical load either, whatever its
// section holds: the girder carries that load only with a deflection beyond the limit. The final pass of
// the strut post-iteration names its load apart from the critical load: the load at which the struts at
// the supports are used up, whatever the deflection.
TEST_F(PassChecks, CriticalLoadWithinTheDeflectionLimitAndTheStrutLoadApart) {
    struct Case {
        bool strut;
        float U2;  // [m], against L/n = 14/100 m with its band of 1 mm
        const char* line;
    } cases[] = {
        {false, 0.1414f, "      Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr ="},
        {false, -0.1416f, "      ***> Keine kritische Last gefunden: v,m = 0.1416 m > L/100 = 0.140 m <***"},
        {true, 0.1416f, "      Daraus folgt die Last bei ausgenutzten Druckstreben q,Str ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.sectionCheckFake = &fake_section;
        a.K3 = 3;
        a.LSTR = c.strut;
        U2 = c.U2;
        ASSERT_NEAR(a.HKRI, 0.14f, 1e-6);
        ASSERT_EQ(a.HTOL, 1.0f);
        const std::size_t r0 = report().size();
        EXPECT_EQ(a.critical_load(), Stage::SupportChecks);
        const Lines r = since(r0);
        EXPECT_TRUE(has(r, c.line));
        EXPECT_EQ(has(r, "q,kr ="), !c.strut && c.U2 > 0.0f);
        EXPECT_EQ(has(r, "krit Mq = ("), !c.strut && c.U2 > 0.0f);
        EXPECT_EQ(has(r, "Mq,Str  = ("), c.strut);
        EXPECT_EQ(
            has(window_since(), c.strut ? " Daraus folgt die Last bei ausgenutzten Druckstreben q,Str ="
                                        : " Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr ="),
            c.U2 > 0.0f);
        TearDown();
    }
}

// The final pass at the moment of the permanent loads of a girder that fails there: the message on both
// units with that moment, no critical load and no support check; with the permanent loads alone (g2,kr)
// the load case ends with that verdict (no abort). Struts that fail there: the message, then the support
// checks of the pass.
TEST_F(PassChecks, FailureUnderThePermanentLoads) {
    struct Case {
        int LPERM, KPHI;
        Stage next;
        Lines message;
    } cases[] = {
        {1,
         0,
         Stage::TablePage,
         {"      ***> Der Träger versagt bereits unter ständiger Last <***",
          "           My in L/2 =    484.549 kNm aus g1 + g2 mit ihren Teilsicherheitsbeiwerten:",
          "           keine kritische Last q,kr"}},
        {1,
         1,
         Stage::TablePage,
         {"      ***> Der Träger versagt bereits unter seiner Eigenlast <***",
          "           My in L/2 =    484.549 kNm aus g1 mit ihrem Teilsicherheitsbeiwert:",
          "           keine kritische Last g2,kr"}},
        {2,
         0,
         Stage::SupportChecks,
         {"      ***> Die Druckstreben am Auflager versagen bereits unter ständiger Last <***",
          "           My in L/2 =    484.549 kNm aus g1 + g2 mit ihren Teilsicherheitsbeiwerten:",
          "           keine Last bei ausgenutzten Druckstreben"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message[0]);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.sectionCheckFake = &fake_section;
        a.K3 = 3;
        a.LPERM = c.LPERM;
        a.LSTR = c.LPERM == 2;
        KPHI = c.KPHI;
        a.MPERM = 484.549f;
        const std::size_t r0 = report().size();
        EXPECT_EQ(a.critical_load(), c.next);
        // A verdict, no abort: with only the permanent loads considered, the load case ends with it.
        EXPECT_GT(EINAUS.NDA, 0);
        EXPECT_EQ(KPHI, 0);
        restore_units();
        const Lines r = since(r0);
        EXPECT_TRUE(has_block(r, c.message));
        Lines w = c.message;
        for (std::string& l : w) l = l.substr(5);
        EXPECT_TRUE(has_block(window_since(), w));
        EXPECT_FALSE(has(r, ",kr ="));
        EXPECT_FALSE(has(r, ",Str ="));
        TearDown();
    }
}

// The limit that a girder failing under its permanent loads is beyond, named below the message: the one its
// step there was judged beyond.
TEST_F(PassChecks, FailureUnderThePermanentLoadsNamesTheLimit) {
    RowWithoutState row;
    row.kind = RowWithoutState::Kind::None;
    row.XI = 0.1f;
    row.M = 170.847f;
    row.entry = 296.838f;
    struct Case {
        LimitBeyond beyond;
        const char* line;
    } cases[] = {
        {{LimitBeyond::Kind::Stability, 0.8347f, {}}, "maßgebend: eta,kr = Mm,kr/My = 0.8347 < 1"},
        {{LimitBeyond::Kind::Deflection, 0.1416f, {}}, "maßgebend: v,m = 0.1416 m > L/100 = 0.140 m"},
        {{LimitBeyond::Kind::Resistance, 0.947f, {}}, "maßgebend: M_Rd/M_Ed,res = 0.947 < 1"},
        {{LimitBeyond::Kind::NoResistance, 295.677f, {}},
         "maßgebend: kein Dehnungszustand innerhalb der Grenzen trägt M_Ed,res (erst ab    295.677 kNm)"},
        {{LimitBeyond::Kind::NoResistance, 0.0f, {}},
         "maßgebend: kein Dehnungszustand innerhalb der Grenzen trägt M_Ed,res"},
        {{LimitBeyond::Kind::Row, 0.0f, row},
         "maßgebend: kein Dehnungszustand im Schnitt x/L = 0.10 unter My =    170.847 kNm (erst ab    296.838 "
         "kNm)"},
        {{LimitBeyond::Kind::Struts, 1.35f, {}}, "maßgebend: Druckstrebentragfähigkeit = 1.350 > 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.sectionCheckFake = &fake_section;
        a.K3 = 3;
        a.LPERM = c.beyond.kind == LimitBeyond::Kind::Struts ? 2 : 1;
        a.LSTR = a.LPERM == 2;
        a.MPERM = 484.549f;
        a.permBeyond = c.beyond;
        EXPECT_EQ(a.permanent_reason(), c.line);
        const std::size_t r0 = report().size();
        (void)a.critical_load();
        const Lines r = since(r0);
        EXPECT_TRUE(has(r, "           " + std::string(c.line)));
        EXPECT_TRUE(has(window_since(), "      " + std::string(c.line)));
        TearDown();
    }
}

// A strut post-iteration that did not bring the strut ratio to 1 (after its twenty steps, or at the largest
// moment): its final pass shows the load of its last step, says why beside it, and claims no load of used-up
// struts, in the report, on the control window and in the table's paragraph.
TEST_F(PassChecks, StrutPostIterationWithoutTheRatioOneClaimsNoStrutLoad) {
    struct Case {
        IterationEnd ended;
        Lines note;
    } cases[] = {
        {IterationEnd::StrutCap,
         {"***> Nachiteration nach 20 Schritten abgebrochen: Druckstrebentragfähigkeit 1.290 nicht bei 1,",
          "     keine Last bei ausgenutzten Druckstreben <***"}},
        {IterationEnd::StrutTop,
         {"***> Druckstreben bis zum größten Moment nicht ausgenutzt (Druckstrebentragfähigkeit 1.290),",
          "     keine Last bei ausgenutzten Druckstreben <***"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note[0]);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.sectionCheckFake = &fake_section;
        a.K3 = 3;
        a.LSTR = true;
        a.ended = c.ended;
        a.VTV = 1.29f;
        EXPECT_TRUE(a.strut_open());
        const std::size_t r0 = report().size();
        EXPECT_EQ(a.critical_load(), Stage::SupportChecks);
        Lines in6 = c.note, in1 = c.note;
        for (std::string& l : in6) l = "      " + l;
        for (std::string& l : in1) l = " " + l;
        for (const Lines& text : {since(r0), window_since()}) {
            EXPECT_TRUE(has(text, "Daraus folgt die Last des letzten Nachiterationsschritts q ="));
            EXPECT_TRUE(has(text, "Mq      = ("));
            EXPECT_FALSE(has(text, "q,Str ="));
            EXPECT_FALSE(has(text, "q,kr ="));
        }
        EXPECT_TRUE(has_block(since(r0), in6));
        EXPECT_TRUE(has_block(window_since(), in1));
        const std::size_t r1 = report().size();
        a.critical_load_paragraph();
        EXPECT_TRUE(has_block(since(r1), in6));
        TearDown();
    }
}

// A reported pass whose stiffness pass ended at a section shown to have no state: the section, its moment
// and the least moment it carries within the limits stand in place of the distributions, with the verdict
// "keine" and what decided, in the report and on the control window; no result of the pass stands for a
// resistance. The given-load pass goes on to the return rules; the final pass at the permanent loads of a
// girder that fails there adds its message.
TEST_F(PassChecks, SectionWithoutAStateGivesTheVerdict) {
    const Lines lines = {
        "      Im Schnitt x/L = 0.10 (x =  1.400 m) trägt kein Dehnungszustand innerhalb der Grenzen",
        "      der Arbeitslinie für Verformungen das Moment My =    170.847 kNm",
        "      (erst ab    296.838 kNm; darunter überschreitet die Vorspannung die Grenzen):",
        "      keine Steifigkeitsverläufe und keine Verformungen nach Theorie II. Ordnung",
        "",
        "      ****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****",
        "      **** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****",
        "          ************************************",
        "      maßgebend: kein Dehnungszustand innerhalb der Grenzen im Schnitt x/L = 0.10"};
    for (int K3 : {1, 3}) {
        SCOPED_TRACE(K3);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.K3 = K3;
        a.stateless = {RowWithoutState::Kind::None, 2, 0.1f, 170.847f, 296.838f};
        a.SFU = 1.5f;
        if (K3 == 3) {
            a.LPERM = 1;
            a.MPERM = 484.549f;
            a.permBeyond = {LimitBeyond::Kind::Row, 0.0f, a.stateless};
        }
        const std::size_t r0 = report().size();
        EXPECT_EQ(a.no_state_page(), Stage::ReturnRules);
        const Lines r = since(r0);
        EXPECT_TRUE(has_block(r, lines));
        Lines w = lines;
        for (std::string& l : w)
            if (!l.empty()) l = l.substr(5);
        EXPECT_TRUE(has_block(window_since(), w));
        EXPECT_EQ(STEU.KPNR, -1);
        EXPECT_EQ(a.SFU, 0.0f);
        EXPECT_EQ(a.I, -1);
        EXPECT_EQ(has(r, "***> Der Träger versagt bereits unter ständiger Last <***"), K3 == 3);
        EXPECT_FALSE(has(r, "q,kr ="));
        TearDown();
    }
}

// The trigger of the strut post-iteration, rule by rule. It starts on the ratio it brings to 1, the larger
// of the two interactions the check prints: a first interaction beyond 1.03 beside a combined one within
// starts it as well (it had "deutlich überschritten" and no load of used-up struts), and the reference
// is that ratio.
TEST_F(PassChecks, StrutTrigger) {
    struct Case {
        const char* name;
        int K3, ITVTV;
        float DRTRF, VTV1, VTV;
        Stage next;
        float DRTRFafter;  // the reference afterwards
        bool newReference;
    } cases[] = {
        {"1.025 is 103 in 4-byte reals", 1, 0, 0.0f, 0.0f, 1.025f, Stage::TablePage, 1.025f, true},
        {"given-load pass above 1.03", 1, 0, 0.0f, 0.0f, 1.04f, Stage::StrutStart, 1.04f, true},
        {"first interaction above 1.03, the combined within", 1, 0, 0.0f, 1.04f, 1.02f, Stage::StrutStart,
         1.04f, true},
        {"combined interaction above 1.03, the first within", 1, 0, 0.0f, 1.02f, 1.04f, Stage::StrutStart,
         1.04f, true},
        {"both within 1.03: the larger is the reference", 1, 0, 0.0f, 1.03f, 1.01f, Stage::TablePage, 1.03f,
         true},
        {"after a post-iteration of the given-load pass", 3, -1, 0.0f, 0.0f, 1.04f, Stage::TablePage, 0.0f,
         false},
        {"final pass with a reference", 3, 0, 0.98f, 0.0f, 1.04f, Stage::StrutStart, 0.98f, false},
        {"final pass with a reference, its first interaction above 1.03", 3, 0, 0.98f, 1.04f, 0.9f,
         Stage::StrutStart, 0.98f, false},
        {"final pass of a post-iteration after the maximum load", 3, 5, 0.98f, 0.0f, 1.04f, Stage::TablePage,
         0.98f, false},
        {"final pass without a reference", 3, 0, 0.0f, 0.0f, 1.04f, Stage::TablePage, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.supportCheckFake = &fake_support;
        a.K3 = c.K3;
        a.ITVTV = c.ITVTV;
        a.DRTRF = c.DRTRF;
        a.MDRTRF = 777.0f;
        FAKE.VTV = c.VTV;
        FAKE.VTV1 = c.VTV1;
        const std::size_t r0 = report().size();
        EXPECT_EQ(a.support_checks(), c.next);
        EXPECT_EQ(FAKE.supportMAUS, 1);
        EXPECT_TRUE(a.LSCH);
        EXPECT_EQ(a.DRTRF, c.DRTRFafter);
        EXPECT_EQ(a.MDRTRF, c.newReference ? A->dist.BMX(a.MSTT) : 777.0f);
        const bool done = c.ITVTV < 0;
        EXPECT_EQ(
            has_block(since(r0),
                      {"     >>>>>>>>>> Nachiteration zur Erfüllung der Bedingung für",
                       "                die Druckstrebentragfähigkeit ist bereits erfolgt.   <<<<<<<<<<"}),
            done);
        TearDown();
    }
}

// The 1988 codes have no support checks: no report section and never a post-iteration; the same for an
// inverted T, which then never starts one either.
TEST_F(PassChecks, NoSupportChecks) {
    for (int kopfst : {0, 1}) {
        SCOPED_TRACE(kopfst);
        SetUp();
        GirderAnalysis& a = at_the_check();
        a.KDIN = kopfst == 0 ? -1 : 1;
        a.KOPFST = kopfst;
        a.VTV = 0.0f;
        const std::size_t r0 = report().size();
        EXPECT_EQ(a.support_checks(), Stage::TablePage);
        EXPECT_FALSE(a.LSCH);
        EXPECT_FALSE(has(since(r0), "Nachweise auf Schub und Torsion"));
        EXPECT_EQ(a.strut_start(), kopfst != 0 ? Stage::Return : Stage::IterationStart);
        TearDown();
    }
}

// The start of the strut post-iteration: from the reference moment, with the stop question.
TEST_F(PassChecks, StrutStart) {
    GirderAnalysis& a = at_the_check();
    a.MDRTRF = 555.0f;
    a.MPRX = 1;
    script({"x"});
    EXPECT_EQ(a.strut_start(), Stage::IterationStart);
    EXPECT_EQ(a.MMITTE, 555.0f);
    EXPECT_EQ(a.ITVTV, 1);
    EXPECT_EQ(a.MPRX, 0);
    EXPECT_EQ(HIL0.ITA, 1);
    EXPECT_TRUE(
        has_block(window_since(),
                  {"", "", " Nachiteration zur Erfüllung der Bedingung für die Druckstrebentragfähigkeit"}));
    EXPECT_TRUE(has(window_since(), " Soll nach jedem Iterationsschritt angehalten werden ?"));
    EXPECT_FALSE(has(window_since(), " Soll die max. Traglast berechnet werden ?"));
}

// Every support check, reported or silent, in the given-load pass, the steps and the final pass of the
// maximum-load iteration and of the strut post-iteration: the torque it takes, and the fork torques of
// the pass with the amplified pre-deflection v0M eta,ki (while eta,kr exceeds 1) and with the whole bow
// v0M + v,m.
struct SupportCall {
    int K3, MAUS, ITVTV;
    float T, amplified, whole;
};
std::vector<SupportCall> SUPPORT_CALLS;

void spy_support(GirderAnalysis& a) {
    const bool amplified = !a.noFiniteState && a.SHFK > 1.0f;
    SUPPORT_CALLS.push_back({a.K3, a.MAUS, a.ITVTV, a.TOMOS,
                             amplified ? std::fabs(a.fork_torque(a.V0M * a.ETAKIQ)) : 0.0f,
                             std::fabs(a.fork_torque(a.V0M + a.U2))});
    // The real check.
    a.supportCheckFake = nullptr;
    (void)a.support_check(a.TOMOS, a.supportLoads);
    a.supportCheckFake = &spy_support;
}

// The bundled girders whose support torque left out the pre-deflection: a T-beam (first load case), a
// prestressed I-girder, a UHPFRC girder, and a duo-pitch girder with the maximum-load iteration, whose
// final pass overloads the struts and starts the strut post-iteration. Every support check takes the
// torque of the whole lateral bow, never less than either estimate of it.
TEST_F(PassChecks, EverySupportCheckTakesTheTorqueOfTheWholeBow) {
    struct Case {
        const char* name;
        Lines answers;
        bool iterations;
    } cases[] = {{"TBALKEN", {}, false},
                 {"SPANNTR", {}, false},
                 {"UHFBTR", {}, false},
                 {"SATTEL", {"", "", "j"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SUPPORT_CALLS.clear();
        input(bundled_example(c.name));
        GirderAnalysis& a = call();
        a.supportCheckFake = &spy_support;
        script(c.answers);
        a.run(Stage::Entry);
        ASSERT_GT(EINAUS.NDA, 0);
        int reported = 0, steps = 0, strutSteps = 0;
        for (const SupportCall& s : SUPPORT_CALLS) {
            SCOPED_TRACE(std::to_string(s.K3) + " " + std::to_string(s.MAUS) + " " + std::to_string(s.T));
            EXPECT_GT(s.T, 0.0f);
            EXPECT_GE(s.T, s.amplified);
            EXPECT_GE(s.T, s.whole);
            reported += s.MAUS == 1;
            steps += s.MAUS == 0;
            strutSteps += s.MAUS == 0 && s.ITVTV > 0;
        }
        EXPECT_GE(reported, c.iterations ? 2 : 1);
        EXPECT_EQ(steps > 0, c.iterations);
        EXPECT_EQ(strutSteps > 0, c.iterations);
        TearDown();
    }
}

}  // namespace
}  // namespace talvor::testing
