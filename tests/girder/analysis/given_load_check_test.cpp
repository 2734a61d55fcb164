// The control stretch around the evaluation pass: the given-load pass and its report, the stop above the
// limit moment, the verdicts under permanent loads after the results page, the return rules with their
// two questions, and the common start of the maximum-load iteration.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

const std::string MAXIMUM_LOAD_QUESTION = " Soll die max. Traglast berechnet werden ?";
const std::string STOP_QUESTION = " Soll nach jedem Iterationsschritt angehalten werden ?";

class GivenLoadCheck : public GirderTest {
  protected:
    // Number of control-window lines since the input that begin with the text.
    std::size_t count_since(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : window_since()) n += l.rfind(text, 0) == 0;
        return n;
    }
};

// Without any given load the maximum-load iteration starts at once: no given-load report, only the stop
// question, and the start moment is the midspan failure moment over 1.2.
TEST_F(GivenLoadCheck, NoGivenLoad) {
    Lines d = t_beam(2, "       14.");
    d[4] = "      3037 1     0.2      0.85    0    0    0    0    0    0";  // no self weight
    input(d);
    script({""});
    ASSERT_EQ(stages(Stage::Entry, {Stage::IterationStart}), Stage::IterationStart);
    GirderAnalysis& a = call();
    EXPECT_EQ(a.MKRS, 0.0f);
    EXPECT_EQ(a.JIS, 2);
    EXPECT_EQ(a.NRIT, 1);
    EXPECT_FLOAT_EQ(a.MMITTE, a.MBRUCH / 1.2f);
    EXPECT_EQ(a.MBRUCH, BRCH.BRUCHM);
    EXPECT_FALSE(has(analysis(), "QUERSCHNITTSWERTE FÜR GEGEBENES BIEGEMOMENT"));
    EXPECT_TRUE(has_block(window_since(),
                          {"", " " + std::string(47, '*'), " *****  Es wird die max. Traglast iteriert *****",
                           " " + std::string(47, '*')}));
    EXPECT_EQ(count_since(MAXIMUM_LOAD_QUESTION), 0u);
    EXPECT_EQ(count_since(STOP_QUESTION), 1u);
    EXPECT_EQ(count_since(" ABLAUFKONTROLLE"), 0u);
}

// The given-load report of a parallel-chord girder with partial factors.
TEST_F(GivenLoadCheck, GivenLoadReport) {
    input(t_beam(2));
    ASSERT_EQ(stages(Stage::Entry, {Stage::GivenLoad}), Stage::GivenLoad);
    const std::size_t before = report().size();
    const int KSU = EINAUS.KSU;
    ASSERT_EQ(stages(Stage::GivenLoad, {Stage::IterationHead}), Stage::IterationHead);
    GirderAnalysis& a = call();
    EXPECT_EQ(a.K3, 1);
    EXPECT_EQ(a.MMITTE, a.MKRS);
    Lines r;
    for (std::size_t i = before; i < report().size(); ++i) r.push_back(rtrim(report()[i]));
    const Lines expected = {
        "",
        "      QUERSCHNITTSWERTE FÜR GEGEBENES BIEGEMOMENT UND TRÄGERLÄNGE  14.00 m",
        "      ====================================================================",
        "      Teilsicherheitsbeiwerte: ständige Last = 1.35; veränderliche Last = 1.50",
        "",
        "      Biegemomente in Trägermitte :",
        "      - aus   Eigenlast   260.93 kNm  mal Sicherheitsbeiwert 1.35 =  352.25 kNm",
        "      - aus  ständ. Last   98.00 kNm  mal Sicherheitsbeiwert 1.35 =  132.30 kNm",
        "      - aus veränd. Last   73.50 kNm  mal Sicherheitsbeiwert 1.50 =  110.25 kNm",
        "                                                  gesamtes Moment =  594.80 kNm",
        "",
        "      Teilsicherheitsbeiwerte für Werkstoffe Beton = 1.50 und Bewehrung = 1.15",
    };
    EXPECT_EQ(r, expected);
    EXPECT_EQ(EINAUS.KSU, KSU + 12);
    EXPECT_EQ(count_since(" ABLAUFKONTROLLE : BERECHNUNG EINGEGEBENER LASTFALL"), 1u);
}

// A given moment above the limit moment ends the calculation: the message in the report and, with two
// leading blanks, on the control window, and the result unit negated.
TEST_F(GivenLoadCheck, GivenMomentAboveTheLimitMoment) {
    input(t_beam(1, "       14.     0.015      0.02      300."));
    ASSERT_EQ(stages(Stage::Entry, {Stage::IterationHead}), Stage::Return);
    GirderAnalysis& a = call();
    ASSERT_GT(a.MMITTE, a.MGRENZ);
    EXPECT_LT(EINAUS.NDA, 0);
    char line[120];
    std::snprintf(line, sizeof line, "VORH. MOMENT =%11.6f  IST GRÖSSER ALS GRENZMOMENT =%11.6f", a.MMITTE,
                  a.MGRENZ);
    EXPECT_EQ(analysis().back(), "      " + std::string(line));
    EXPECT_EQ(window_since().back(), "  " + std::string(line));
}

// A given moment ten times the limit moment or more is a load in the wrong unit: the lines below the
// message name the load fields, and in a data file in MN the force unit KEH (g2 typed in kN, 15.0 for
// 0.015 MN/m); in kN a decimal point. Below ten times: no such line. Where the self weight alone exceeds
// the limit moment, no load is to blame: the lines name the span (140. typed for 14. m, in either unit).
TEST_F(GivenLoadCheck, MomentFarAboveTheLimitNamesTheUnitOfTheLoadsOrTheSpan) {
    const std::string SPAN = "  Stützweite L (Satz Nr.K12, Spalten 1-10) prüfen";
    const struct {
        int KEH;
        const char* K12;
        Lines lines;  // on the control window, after the message
    } cases[] = {
        {1,
         "       14.       15.      0.02      300.",
         {"  statt in MN? KEH (Satz Nr.2, Spalten 46-50) prüfen"}},
        {2, "       14.    15000.       20.      300.", {"  (ein Dezimalpunkt verrutscht?)"}},
        {1, "       14.     0.015      0.02      300.", {}},
        {1, "      140.     0.015      0.02      300.", {SPAN}},
        {2, "      140.       15.       20.      300.", {SPAN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.K12);
        SetUp();
        input(t_beam(c.KEH, c.K12));
        ASSERT_EQ(stages(Stage::Entry, {Stage::IterationHead}), Stage::Return);
        GirderAnalysis& a = call();
        const Lines w = window_since();
        if (c.lines.empty()) {
            ASSERT_LT(a.MMITTE, 10.0f * a.MGRENZ);
            EXPECT_EQ(w.back().find("  VORH. MOMENT ="), 0u);
            TearDown();
            continue;
        }
        char times[32], selfWeight[32];
        std::snprintf(times, sizeof times, "%.0f", static_cast<double>(a.MMITTE / a.MGRENZ));
        std::snprintf(selfWeight, sizeof selfWeight, "%.0f", static_cast<double>(a.BMUG1 / a.MGRENZ));
        const bool span = c.lines.front() == SPAN;
        // The self weight alone beyond the limit moment where the span is named, and only there.
        EXPECT_EQ(a.BMUG1 > a.MGRENZ, span);
        const std::string first =
            std::string("  das ") + times +
            (span ? std::string("-fache des Grenzmoments, die Eigenlast allein das ") + selfWeight + "-fache:"
                  : std::string("-fache des Grenzmoments: g2, q (Satz Nr.K12, ") +
                        (c.KEH == 1 ? "Spalten 11-30) in kN" : "Spalten 11-30) prüfen"));
        ASSERT_GE(w.size(), 3u);
        EXPECT_EQ(w.end()[-3].find("  VORH. MOMENT ="), 0u);
        EXPECT_EQ(w.end()[-2], first);
        EXPECT_EQ(w.back(), c.lines.front());
        EXPECT_EQ(analysis().back(), "    " + c.lines.front());
        TearDown();
    }
}

// The verdicts under permanent loads after the bifurcation page of a girder without pre-deformations:
// with eta,kr below 1 the permanent-load check reports and goes on to the table page, and in the creep
// steps the load case ends with that verdict, without an abort (KPHI 0 ends the creep procedure). A girder
// that stays stable (eta,kr 1.5) fails in neither: the permanent-load check goes on without a message, and a
// creep step ends with its page, leaving no deformations.
TEST_F(GivenLoadCheck, FailureUnderPermanentLoads) {
    input(t_beam(2));
    RECH.V0 = 0.0f;
    RECH.T0 = 0.0f;
    EINAUS.KSU = 10;
    for (float SHFK : {0.8f, 1.5f}) {
        for (int kphi : {0, 1, -1}) {
            SCOPED_TRACE(std::to_string(SHFK) + " " + std::to_string(kphi));
            g.reset();
            KPHI = kphi;
            script({""});
            const std::size_t r0 = report().size(), w0 = window().size();
            GirderAnalysis& a = call();
            // The factor of the call: gamma_G under the factored permanent loads, 1.0 otherwise.
            a.SFLG = kphi > 0 ? RECH.SFLG : 1.0f;
            a.SHFK = SHFK;
            const Stage next = a.results_page();
            EXPECT_EQ(a.I, -1);
            Lines r;
            for (std::size_t i = r0; i < report().size(); ++i) r.push_back(rtrim(report()[i]));
            const Lines all = window();
            Lines w(all.begin() + static_cast<std::ptrdiff_t>(w0), all.end());
            const bool pause = has(w, " Pause zum Anschauen der Steifigkeitsverläufe, weiter mit RETURN");
            const bool fails = SHFK < 1.0f;
            if (kphi == 0 || (kphi > 0 && !fails)) {
                EXPECT_EQ(next, Stage::TablePage);
                EXPECT_FALSE(has(r, "versagt bereits"));
                EXPECT_TRUE(pause);
            } else if (kphi > 0) {
                EXPECT_EQ(next, Stage::TablePage);
                EXPECT_TRUE(has_block(
                    r,
                    {"", "     ***> Der Träger versagt bereits unter 1.35-facher ständiger Belastung. <***",
                     ""}));
                EXPECT_TRUE(pause);
            } else if (!fails) {
                EXPECT_EQ(next, Stage::Return);
                EXPECT_GT(EINAUS.NDA, 0);
                EXPECT_FALSE(has(r, "versagt bereits"));
                EXPECT_FALSE(
                    has(w, " ***> Der Träger versagt bereits unter 1.00-facher ständiger Belastung <***"));
                EXPECT_TRUE(pause);
            } else {
                EXPECT_EQ(next, Stage::Return);
                EXPECT_GT(EINAUS.NDA, 0);
                EXPECT_EQ(KPHI, 0);
                const Lines message = {
                    "     ***> Der Träger versagt bereits unter 1.00-facher ständiger Belastung <***",
                    "     ***>       und Kriecheinfluß am Ende des betrachteten Zeitraums.      <***"};
                EXPECT_TRUE(has_block(r, message));
                EXPECT_TRUE(has_block(
                    w, {" ***> Der Träger versagt bereits unter 1.00-facher ständiger Belastung <***",
                        " ***>       und Kriecheinfluß am Ende des betrachteten Zeitraums.      <***"}));
                EXPECT_FALSE(pause);
                restore_units();
            }
        }
    }
}

// The return rules: a given load that is already the bearable load ends the call; otherwise the user is
// asked once per call, and a blank answer ends it.
TEST_F(GivenLoadCheck, ReturnRules) {
    struct Case {
        float SFU;
        int LTV;
        int NRIT;
        bool asks;
    } cases[] = {
        {0.995f, 0, 0, false},  // AINT(99.5) = 99
        {0.99f, 0, 0, false},   //
        {1.019f, 0, 0, false},  // AINT(101.9) = 101
        {1.02f, 0, 0, true},    // 102
        {0.98f, 0, 0, true},    // 98
        {0.995f, -1, 0, true},  // insufficient in the check: the maximum load is asked for
        {0.0f, 0, 0, true},     // no check ran
        {1.5f, 0, 1, false},    // the second arrival
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.SFU) + " " + std::to_string(c.LTV) + " " + std::to_string(c.NRIT));
        SetUp();
        input(t_beam(2));
        GirderAnalysis& a = call();
        a.SFU = c.SFU;
        a.NRIT = c.NRIT;
        STEU.KPNR = c.LTV;
        script({""});
        EXPECT_EQ(a.return_rules(), Stage::Return);
        EXPECT_EQ(count_since(MAXIMUM_LOAD_QUESTION), c.asks ? 1u : 0u);
        EXPECT_EQ(count_since(STOP_QUESTION), 0u);  // a blank answer: no stop question
    }
}

// Yes to the maximum-load question: the stop question, whose answer sets the stop switch, and the start
// moment below the given moment when the given-load pass was insufficient; the iteration judges the step at
// the factored permanent loads first.
TEST_F(GivenLoadCheck, CommonStart) {
    struct Case {
        const char* stop;
        int ITA;
        float SFU, VMMM;     // VMMM in units of MBRUCH
        bool below;          // the start moment is 0.9 VMMM, else MBRUCH/1.2
        bool floor = false;  // the start moment is that of the factored permanent loads (484.5 kNm)
    } cases[] = {
        {"", 0, 1.05f, 0.5f, false},      // sufficient: the moment over 1.2
        {"x", 1, 0.9f, 0.75f, true},      // insufficient and below it: 0.9 of the given moment
        {"j", 1, 0.9f, 0.95f, false},     // insufficient but above it
        {" ", 0, 0.9f, 0.75f, true},      // a blank is no
        {"", 0, 0.9f, 0.5f, true, true},  // 0.9 of the given moment lies below the permanent loads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        SetUp();
        input(t_beam(2));
        ASSERT_EQ(stages(Stage::Entry, {Stage::GivenLoad}), Stage::GivenLoad);
        GirderAnalysis& a = call();
        a.K3 = 1;  // a given-load pass ran
        a.SFU = c.SFU;
        a.VMMM = c.VMMM * a.MBRUCH;
        STEU.DIFW = 123.0f;
        STEU.DIFZ = 77.0f;
        script({"j", c.stop});
        ASSERT_EQ(a.return_rules(), Stage::CommonStart);
        ASSERT_EQ(a.common_start(), Stage::IterationStart);
        EXPECT_EQ(HIL0.ITA, c.ITA);
        EXPECT_FLOAT_EQ(a.MMITTE, c.floor ? a.BMUG1 + a.BMUG2 : c.below ? 0.9f * a.VMMM : a.MBRUCH / 1.2f);
        EXPECT_NEAR(a.BMUG1 + a.BMUG2, 484.55f, 0.01f);
        // The first step is the one at the factored permanent loads; the iteration proper starts from the
        // start moment after it.
        const float start = a.MMITTE;
        ASSERT_EQ(a.iteration_start(), Stage::IterationHead);
        EXPECT_EQ(a.K3, 2);
        EXPECT_EQ(a.ITER, -3);
        EXPECT_EQ(STEU.DIFW, a.DIFWW);
        EXPECT_EQ(STEU.DIFZ, HIL0.SCHR);
        EXPECT_EQ(U2, 0.0f);
        EXPECT_TRUE(a.floorStep);
        EXPECT_EQ(a.floorReturn, start);
        EXPECT_EQ(a.MMITTE, a.MPERM);
        char trace[40];
        std::snprintf(trace, sizeof trace, " Ständige Lasten > -M(L/2)=%8.2f", a.MPERM);
        EXPECT_EQ(window().back(), trace);
    }
}

// Screen output mode: the given-load pass writes no trace line on the control window, and the common
// start none either.
TEST_F(GivenLoadCheck, ScreenOutputWritesNoTraceLines) {
    EINAUS.NDA = 5;
    input(t_beam(2));
    ASSERT_EQ(stages(Stage::Entry, {Stage::IterationHead}), Stage::IterationHead);
    GirderAnalysis& a = call();
    EXPECT_TRUE(has(window_since(), "QUERSCHNITTSWERTE FÜR GEGEBENES BIEGEMOMENT"));
    EXPECT_EQ(count_since(" ABLAUFKONTROLLE"), 0u);
    const std::size_t w0 = window().size();
    a.iteration_start();
    EXPECT_EQ(window().size(), w0);
}

}  // namespace
}  // namespace talvor::testing
