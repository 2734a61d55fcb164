// The evaluation pass of the girder analysis: the head tests of an iteration step, the dispatch of a
// non-positive inner moment, the rotation terms, the fork torques against the integrals they stand for,
// the echo of the equilibrium calls, the final pass that keeps the distributions of the last step, and a
// girder whose critical moment is known in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "girder/girder_fixture.h"
#include "girder/rows/pass_sections.h"
#include "section/equilibrium.h"
#include "torsion/torsional_stiffness.h"

namespace talvor::testing {
namespace {

constexpr double PI_D = 3.14159265358979;

class EvaluationPass : public GirderTest {
  protected:
    // The state of the rotation terms of a pass for the fork-torque tests: a girder of 24 m with parallel
    // chords (nh 0) or a duo-pitch girder (nh 1), its moments, lever arms and the deformations: pre-twist
    // T0 = 0.01, T2 = 0.03, U2 = 0.15 m.
    GirderAnalysis& fork_torque_state(int nh) {
        RECH.TLVORH = 24.0f;
        RECH.V0 = 0.08f;
        RECH.T0 = 0.01f;
        STEU.PI = 3.1415927f;
        NH = nh;
        GirderAnalysis& a = call();
        a.C = closed_form_constants(STEU.PI);
        a.PI1 = a.C.PI1;
        a.FTMD = 24.0f / a.C.PI2;
        a.SHFK = 1.6f;
        a.ETAKIQ = 1.5f;
        a.V0M = 0.06f;
        // Moments: top-chord loads, end self weight, self-weight increase [MN m].
        a.BMUQ0 = 1.2f;
        a.BMUG0 = 0.9f;
        a.BMUGD = nh ? 0.3f : 0.0f;
        a.MBRUCH = a.BMUQ0 + a.BMUG0 + a.BMUGD;
        a.BMKSU = nh ? 2.0f : 0.0f;
        a.SZL = 0.95f;
        // Load heights over the shear centre at the end and their change to midspan [m].
        a.YQ0 = nh ? -0.9f : 0.0f;
        a.DAQ = nh ? -0.5f : 0.0f;
        a.YG0 = 0.2f;
        a.DAG = nh ? -0.25f : 0.0f;
        T2 = 0.03f;
        U2 = 0.15f;
        return a;
    }
};

// An iteration step whose inner moment repeats that of the step before, in truncated hundredths of a kNm
// in either force unit, skips the rest of the pass: the first repeat enters the saturation mode.
TEST_F(EvaluationPass, RepeatedInnerMomentGoesToTheStepDecision) {
    struct Case {
        int KEH;
        float MALT, MBRUCH;
        bool repeat;
    } cases[] = {
        {2, 123.456f, 123.459f, true},      // 12345 hundredths of a kNm both
        {2, 123.456f, 123.466f, false},     // 12345 and 12346
        {1, 0.123456f, 0.1234569f, true},   // the same moments in MN
        {1, 0.123456f, 0.1234661f, false},  //
        {2, -123.456f, -123.451f, true},    // truncation toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.KEH) + " " + std::to_string(c.MBRUCH));
        EINH.FKR = c.KEH == 1 ? 0.01f : 10.0f;
        g.reset();
        GirderAnalysis& a = call();
        a.ITER = -3;
        a.K3 = 2;
        a.MMITTE = 2.0f * c.MBRUCH;
        a.MALT = c.MALT;
        a.MBRUCH = c.MBRUCH;
        a.MALTA = 0.5f;
        a.SHFU = 1.07f;
        a.MDELTA = 3;
        const Stage next = a.head_tests();
        if (!c.repeat) {
            EXPECT_NE(next, Stage::StepDecision);
            EXPECT_EQ(a.MDELTA, 3);
            continue;
        }
        EXPECT_EQ(next, Stage::StepDecision);
        EXPECT_EQ(a.MDEL, 3);
        EXPECT_EQ(a.MDELTA, -1);
        EXPECT_EQ(a.MVORA, 2.0f * c.MBRUCH);
        EXPECT_EQ(a.MALTA, c.MALT);
        EXPECT_EQ(a.MALT, c.MBRUCH);
        EXPECT_EQ(a.MBRUCH, a.MMITTE);
        EXPECT_EQ(HIL0.SHFA, 1.07f);
    }
}

// In saturation mode a repeat of the step before last counts too, and the moment stays the applied one;
// the first step after entering it takes the step size back.
TEST_F(EvaluationPass, SaturationModeHeadTests) {
    EINH.FKR = 10.0f;
    GirderAnalysis& a = call();
    a.ITER = -3;
    a.K3 = 2;
    a.MMITTE = 500.0f;
    a.MALT = 400.0f;
    a.MALTA = 300.0f;
    a.MBRUCH = 300.004f;
    a.MDELTA = -2;
    a.MDEL = 4;
    EXPECT_EQ(a.head_tests(), Stage::MidspanState);  // MDELTA = -2 became MDEL again: no MALTA test
    EXPECT_EQ(a.MDELTA, 4);

    a.MDELTA = -1;
    EXPECT_EQ(a.head_tests(), Stage::StepDecision);  // repeats MALTA
    EXPECT_EQ(a.MBRUCH, 500.0f);
    EXPECT_EQ(a.MDELTA, -1);

    // The final pass in saturation mode takes the moment before the saturation.
    a.K3 = 3;
    a.MVORA = 450.0f;
    a.MBRUCH = 480.0f;
    EXPECT_EQ(a.head_tests(), Stage::MidspanState);
    EXPECT_EQ(a.MBRUCH, 450.0f);

    // Before the iteration mark no head test runs.
    a.ITER = 0;
    a.K3 = 2;
    a.MALT = 480.0f;
    a.MBRUCH = 480.0f;
    EXPECT_EQ(a.head_tests(), Stage::MidspanState);
}

// A non-positive inner moment: an iteration step goes to the return rules, the final pass goes on, and
// the given-load pass ends the call with a line on both units and no deformations.
TEST_F(EvaluationPass, NonPositiveInnerMoment) {
    input(t_beam(2));
    EINAUS.KSU = 10;
    GirderAnalysis& a = call();
    a.ITER = -3;
    a.MDELTA = 1;
    a.MALT = 100.0f;
    a.MBRUCH = -5.0f;
    a.K3 = 2;
    EXPECT_EQ(a.head_tests(), Stage::ReturnRules);
    a.K3 = 3;
    EXPECT_EQ(a.head_tests(), Stage::MidspanState);
    a.ITER = 0;
    a.K3 = 1;
    a.MBRUCH = 0.0f;
    U2 = 0.3f;
    T2 = 0.02f;
    EXPECT_EQ(a.head_tests(), Stage::Return);
    EXPECT_EQ(U2, 0.0f);
    EXPECT_EQ(T2, 0.0f);
    const std::string line =
        "      ***> Iteriertes Moment in Trägermitte nicht positiv (      0.000 kNm): keine Ergebnisse <***";
    EXPECT_EQ(window_since(), Lines{line});
    EXPECT_EQ(analysis(), Lines{line});
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(take_no_results());  // the run's exit status will say so
}

// A midspan state the equilibrium did not find ends the calculation with a line on both units, and one that
// names the section and the likely cause; one found outside its moment tolerance is taken with the note on
// the control window.
TEST_F(EvaluationPass, MidspanStateNotFound) {
    input(t_beam(2));
    EINAUS.KSU = 10;
    for (int LM : {-1, 2}) {
        SCOPED_TRACE(LM);
        g.reset();
        static int lm;
        lm = LM;
        GirderAnalysis& a = call();
        a.equilibriumFake = [](GirderAnalysis&) {
            VERF.TM = 123.0f;
            STEU.LM = lm;
            LOAD_DIRECTION = LoadDirection{};
            LOAD_DIRECTION.least_admissible = 148.0f;
        };
        a.MMITTE = 150.0f;
        const std::size_t r0 = report().size(), w0 = window().size();
        const Stage next = a.iteration_head();
        Lines r;
        for (std::size_t i = r0; i < report().size(); ++i) r.push_back(rtrim(report()[i]));
        const Lines all = window();
        const Lines w(all.begin() + static_cast<std::ptrdiff_t>(w0), all.end());
        const std::string line =
            "***> Kein Gleichgewicht im Querschnitt unter M =    150.000 kNm gefunden: "
            "keine Ergebnisse <***";
        EXPECT_TRUE(has(w, " Probleme bei Gleichgewichts-Iteration in GLGEW"));
        if (LM < 0) {
            EXPECT_EQ(next, Stage::Return);
            EXPECT_TRUE(calculation_aborted());
            EXPECT_TRUE(has(r, "      " + line));
            EXPECT_TRUE(has(w, " " + line));
            const std::string cause =
                "Trägermitte: vermutlich überschreitet die Vorspannung dort die Grenzen (Zustände erst ab   148.000 "
                "kNm)";
            EXPECT_TRUE(has(r, "      " + cause));
            EXPECT_TRUE(has(w, " " + cause));
            restore_units();
        } else {
            EXPECT_NE(next, Stage::Return);
            EXPECT_FALSE(calculation_aborted());
            EXPECT_EQ(a.MBRUCH, 123.0f);
        }
    }
}

// A midspan state below the least moment the section carries within the limits (the prestress takes it
// beyond them unless a moment acts) is shown not to exist: a reported pass gives the verdict naming the
// section, as for a row of the stiffness pass, and a step of the maximum-load iteration is beyond a limit.
// Neither ends the calculation nor says "vermutlich" (which stays for a moment above that least moment).
TEST_F(EvaluationPass, MidspanShownWithoutAStateIsJudgedAsARow) {
    input(t_beam(2));
    EINAUS.KSU = 10;
    for (int K3 : {1, 2}) {
        SCOPED_TRACE(K3);
        g.reset();
        GirderAnalysis& a = call();
        a.equilibriumFake = [](GirderAnalysis&) {
            VERF.TM = 123.0f;
            STEU.LM = -1;
            LOAD_DIRECTION = LoadDirection{};
            LOAD_DIRECTION.least_admissible = 160.0f;
        };
        a.K3 = K3;
        a.ITVTV = 0;
        a.MMITTE = 150.0f;
        const std::size_t r0 = report().size(), w0 = window().size();
        EXPECT_EQ(a.iteration_head(), K3 == 1 ? Stage::NoStatePage : Stage::StatelessStep);
        EXPECT_FALSE(calculation_aborted());
        EXPECT_EQ(a.stateless.kind, RowWithoutState::Kind::None);
        EXPECT_EQ(a.stateless.XI, 0.5f);
        EXPECT_EQ(a.stateless.M, 150.0f);
        EXPECT_EQ(a.stateless.entry, 160.0f);
        for (std::size_t i = r0; i < report().size(); ++i)
            EXPECT_EQ(report()[i].find("vermutlich"), std::string::npos);
        const Lines all = window();
        for (std::size_t i = w0; i < all.size(); ++i) EXPECT_EQ(all[i].find("vermutlich"), std::string::npos);
    }
}

// In a step of the maximum-load iteration a midspan state not found is no judgement: an upper bound of the
// steps, the moment comes down half way to the largest one known to hold, and the calculation goes on.
TEST_F(EvaluationPass, MaximumLoadStepWithoutStateComesDown) {
    input(t_beam(2));
    EINAUS.KSU = 10;
    GirderAnalysis& a = call();
    a.equilibriumFake = [](GirderAnalysis&) { STEU.LM = -1; };
    a.K3 = 2;
    a.ITVTV = 0;
    a.MLOW = 100.0f;
    a.MHIGH = 0.0f;
    a.MMITTE = 150.0f;
    const std::size_t w0 = window().size();
    EXPECT_EQ(a.iteration_head(), Stage::LostStep);
    EXPECT_EQ(a.lost_step(), Stage::IterationHead);
    EXPECT_FALSE(calculation_aborted());
    EXPECT_EQ(a.MHIGH, 150.0f);
    EXPECT_EQ(a.MLOST, 150.0f);
    EXPECT_EQ(a.MLOW, 100.0f);
    EXPECT_EQ(a.MMITTE, 125.0f);
    const Lines all = window();
    const Lines w(all.begin() + static_cast<std::ptrdiff_t>(w0), all.end());
    EXPECT_TRUE(has(w,
                    " Iteration > -M(L/2)=  150.00: kein Gleichgewicht im Querschnitt, Schritt ohne Urteil, "
                    "obere Schranke"));
}

// A moment the steps judged within every limit keeps the state its step found: where the search of the
// midspan state fails when the iteration comes back to MLOW (and in its final pass there), the state of
// that step is given back, and MLOW stays. A step lost below a limit found earlier does not move that
// limit; an iteration that ends below a lost step has no critical load and says why.
TEST_F(EvaluationPass, AMomentJudgedWithinTheLimitsKeepsItsState) {
    input(t_beam(2));
    EINAUS.KSU = 10;
    GirderAnalysis& a = call();
    static bool losing;
    losing = false;
    a.equilibriumFake = [](GirderAnalysis&) {
        if (losing) {
            STEU.LM = -1;
            VERF.TM = 999.0f;  // the last trial plane of a search that failed
            return;
        }
        STEU.LM = 0;
        VERF.TM = LAST.RMX;
        VERF.RD = -0.001f;
    };
    a.K3 = 2;
    a.ITVTV = 0;
    a.MMITTE = 100.0f;
    ASSERT_NE(a.iteration_head(), Stage::LostStep);
    a.stepClass = StepClass::Admissible;
    a.record_step(100.0f);
    ASSERT_EQ(a.MLOW, 100.0f);

    // Back at MLOW, the search fails: the state of the step at MLOW stands for it.
    losing = true;
    VERF.RD = 0.0f;
    a.MMITTE = 100.0f;
    EXPECT_NE(a.iteration_head(), Stage::LostStep);
    EXPECT_FALSE(calculation_aborted());
    EXPECT_EQ(a.MBRUCH, 100.0f);
    EXPECT_EQ(VERF.RD, -0.001f);
    EXPECT_TRUE(has(window_since(),
                    " Kein Gleichgewicht im Querschnitt gefunden: Zustand aus dem Schritt bei "
                    "M(L/2)=  100.00"));

    // Above it a step is lost: MLOW stays, the step bounds the next ones.
    a.MMITTE = 130.0f;
    EXPECT_EQ(a.iteration_head(), Stage::LostStep);
    EXPECT_EQ(a.lost_step(), Stage::IterationHead);
    EXPECT_EQ(a.MLOW, 100.0f);
    EXPECT_EQ(a.MHIGH, 130.0f);
    EXPECT_EQ(a.MMITTE, 115.0f);

    // An iteration that ends at MLOW below the lost step reached no limit: its final pass has no critical
    // load and names the step.
    a.K3 = 3;
    a.MFINAL = 100.0f;
    a.ended = IterationEnd::LostBound;
    EXPECT_FALSE(a.critical_load_admitted());
    a.no_critical_load_lines(EINAUS.KRW, true);
    EXPECT_TRUE(has(window_since(),
                    " ***> Keine kritische Last gefunden: über M(L/2) =    130.000 kNm kein Gleichgewicht "
                    "im Querschnitt <***"));
    a.K3 = 2;

    // Lost at MLOW with no state kept for it: nothing can stand for it, and the calculation ends with the
    // state not found (MLOW is not thrown away and judged beyond a limit).
    a.lowStates[0].words.clear();
    a.MMITTE = 100.0f;
    EXPECT_EQ(a.iteration_head(), Stage::LostStep);
    EXPECT_EQ(a.lost_step(), Stage::Return);
    EXPECT_TRUE(calculation_aborted());
    EXPECT_EQ(a.MLOW, 100.0f);
    restore_units();
}

// Rotation terms need an imperfection, eta,kr of at least 1.00 in whole hundredths, at 1.00 a deflection
// of at most L/10 in whole metres, and a finite second-order state.
TEST_F(EvaluationPass, WhenThereAreRotationTerms) {
    struct Case {
        float V0, T0, SHFK, U2;
        bool noFinite;
        int I;
    } cases[] = {
        {0.05f, 0.0f, 1.005f, 2.05f, false, 0},   // INT(10 U2) = 20 = INT(L)
        {0.05f, 0.0f, 1.005f, 2.15f, false, -1},  // 21 > 20
        {0.05f, 0.0f, 1.01f, 2.15f, false, 0},    // above 1.00: any deflection
        {0.05f, 0.0f, 0.999f, 0.1f, false, -1},   // below 1.00
        {0.0f, 0.0f, 3.0f, 0.0f, false, -1},      // no imperfection: the bifurcation problem
        {0.0f, 0.004f, 3.0f, 0.01f, false, 0},    // a pre-twist alone
        {0.05f, 0.0f, 3.0f, 0.1f, true, -1},      // no finite second-order state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.SHFK) + " " + std::to_string(c.U2));
        RECH.TLVORH = 20.0f;
        RECH.V0 = c.V0;
        RECH.T0 = c.T0;
        g.reset();
        GirderAnalysis& a = call();
        a.SHFK = c.SHFK;
        U2 = c.U2;
        a.noFiniteState = c.noFinite;
        a.MBRUCH = 1000.0f;
        a.SZL = 1.0f;
        a.TOM2 = a.TET2 = 9.0f;
        EXPECT_EQ(a.rotation_terms(), Stage::ResultsPage);
        EXPECT_EQ(a.I, c.I);
        EXPECT_EQ(a.AMKI, a.AMXK);
        EXPECT_EQ(a.ETKI, c.SHFK);
        EXPECT_EQ(a.SFU, 0.0f);
        if (c.I < 0) {
            EXPECT_EQ(a.TOM2, 0.0f);
            EXPECT_EQ(a.TET2, 0.0f);
        } else {
            EXPECT_EQ(a.TOM2, std::max(std::fabs(a.TOMO), std::fabs(a.TOMO_U2)));
            EXPECT_EQ(a.TET2, c.T0 + T2);
        }
    }
}

// Parallel chords with no twist: the fork torque of a uniform load on a sine deflection v is
// q L v/pi = (8/pi) M v/L. TOMO takes the amplified pre-deflection v0M eta,ki, TOMO_U2 the whole bow
// v0M + v,m; the support checks take the larger of the two, either way round.
TEST_F(EvaluationPass, ForkTorqueOfParallelChords) {
    struct Case {
        float ETAKIQ, V0M, U2;
        bool amplifiedGoverns;
    } cases[] = {
        {4.0f / 3.0f, 0.04f, 0.07f, false},    // 0.0533 < 0.11
        {4.0f, 0.04f, 0.07f, true},            // 0.16 > 0.11
        {4.0f / 3.0f, -0.04f, -0.07f, false},  // the same girder bowed the other way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ETAKIQ) + " " + std::to_string(c.V0M));
        RECH.TLVORH = 20.0f;
        RECH.V0 = 0.04f;
        STEU.PI = 3.1415927f;
        g.reset();
        GirderAnalysis& a = call();
        a.PI1 = 2.0f / STEU.PI;
        a.SHFK = std::sqrt(c.ETAKIQ / (c.ETAKIQ - 1.0f));
        a.ETAKIQ = c.ETAKIQ;
        a.V0M = c.V0M;
        a.MBRUCH = 1500.0f;
        T2 = 0.0f;
        U2 = c.U2;
        ASSERT_EQ(a.rotation_terms(), Stage::ResultsPage);
        const double v = static_cast<double>(c.V0M) * c.ETAKIQ;
        EXPECT_NEAR(a.TOMO, 8.0 / PI_D * 1500.0 * v / 20.0, 1e-3);
        EXPECT_NEAR(a.TOMO_U2, 8.0 / PI_D * 1500.0 * (c.V0M + c.U2) / 20.0, 1e-3);
        EXPECT_EQ(a.TOM2, std::fabs(c.amplifiedGoverns ? a.TOMO : a.TOMO_U2));
        EXPECT_EQ(a.support_torque(), a.TOM2);
    }
}

// The duo-pitch fork torques against the integral over the half span of the line loads times the sine
// deflection and the lever arms, turned by the whole twist theta,0 + theta,1, that grow linearly from the
// end to midspan: uniform loads on the top chord and of the end section's self weight, and the
// self-weight increase growing from 0 at the supports.
TEST_F(EvaluationPass, ForkTorquesOfADuoPitchGirderAgainstTheirIntegrals) {
    const double L = 24.0;
    GirderAnalysis& a = fork_torque_state(1);
    ASSERT_EQ(a.rotation_terms(), Stage::ResultsPage);
    ASSERT_EQ(a.I, 0);

    // Simpson's rule over 0 <= x <= L/2 with xi = x/L.
    auto integral = [&](const std::function<double(double)>& f) {
        const int n = 2000;
        const double h = 0.5 / n;
        double s = f(0.0) + f(0.5);
        for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * f(i * h);
        return s * h / 3.0 * L;
    };
    const double T = 0.01 + 0.03;
    auto sine = [](double xi) { return std::sin(PI_D * xi); };
    // q = 8 M/L^2 for the uniform parts, 12 MD/L^2 * 2 xi for the increase; lever arms e = e0 + 2 xi de.
    auto tomo = [&](double V) {
        return integral([&](double xi) {
            const double s = sine(xi);
            const double q = 8.0 * a.BMUQ0 / (L * L), g0 = 8.0 * a.BMUG0 / (L * L);
            const double gd = 12.0 * a.BMUGD / (L * L) * 2.0 * xi;
            const double eq = a.YQ0 + 2.0 * xi * a.DAQ, eg = a.YG0 + 2.0 * xi * a.DAG;
            return q * (V * s - T * s * eq) + (g0 + gd) * (V * s - T * s * eg);
        });
    };
    EXPECT_NEAR(a.TOMO, tomo(0.06 * 1.5), 2e-6);
    EXPECT_NEAR(a.TOMO_U2, tomo(0.06 + 0.15), 2e-6);
    EXPECT_EQ(a.TOM2, a.TOMO_U2);
    // The lateral moment at the critical section.
    EXPECT_FLOAT_EQ(LAST.RMY, (0.03f * 0.95f) * 2.0f + (0.01f * 0.95f) * 2.0f);
}

// Without a load on the top chord (g2 = q = 0) the moment of a pass has no part from it: the iterated
// moment may differ from the self weight's by the tolerance of the section equilibrium, and that
// difference is no load to book (it would also enter the load-height term). With a top-chord load the
// part is the iterated moment less the self weight's.
TEST_F(EvaluationPass, NoTopChordLoadBooksNoMoment) {
    for (const char* K12 : {"       14.        0.        0.      300.     0.005",
                            "       14.        4.        3.      300.     0.005"}) {
        SCOPED_TRACE(K12);
        SetUp();
        input(t_beam(2, K12));
        ASSERT_EQ(stages(Stage::Entry, {Stage::StiffnessReport}), Stage::StiffnessReport);
        GirderAnalysis& a = call();
        a.MBRUCH = a.BMUG1 - 1.407f;  // an equilibrium 1.407 kNm short of the trial moment
        ASSERT_NE(stages(Stage::StiffnessReport, {Stage::RotationTerms}), Stage::Return);
        const float part = a.VMMM > a.BMUG1 ? a.MBRUCH - a.BMUG1 : 0.0f;
        EXPECT_EQ(a.BMUQ0, part);
        EXPECT_EQ(part == 0.0f, std::string(K12).find("0.        0.") != std::string::npos);
        TearDown();
    }
    // A moment below the self weight's (a step of an iteration of a girder with an upward g2): the
    // negative difference is booked as the load on the top chord, so that the moment line and the loads of
    // the pass are one load state.
    SetUp();
    input(t_beam(2));
    ASSERT_EQ(stages(Stage::Entry, {Stage::StiffnessReport}), Stage::StiffnessReport);
    GirderAnalysis& a = call();
    a.VMMM = a.BMUG1 - 50.0f;
    a.MBRUCH = a.VMMM + 0.3f;
    ASSERT_NE(stages(Stage::StiffnessReport, {Stage::RotationTerms}), Stage::Return);
    EXPECT_EQ(a.BMUQ0, a.MBRUCH - a.BMUG1);
    EXPECT_LT(a.BMUQ0, -49.0f);
}

// A pass whose values leave the reals (here a stiffness row of a section state that overflowed, under a
// moment of nearly nothing): nothing of it is printed; the calculation ends with the message on both
// units. (A moment of nearly nothing alone now gives a pass without a critical moment, all of it finite;
// no iteration goes below the permanent loads any more.)
TEST_F(EvaluationPass, MomentOfNearlyNothingEndsTheCalculation) {
    input(t_beam(2));
    ASSERT_EQ(stages(Stage::Entry, {Stage::StiffnessReport}), Stage::StiffnessReport);
    GirderAnalysis& a = call();
    a.MBRUCH = 1.0e-38f;
    A->dist.BIY(3) = std::numeric_limits<float>::infinity();
    const std::size_t r0 = report().size();
    EXPECT_EQ(stages(Stage::StiffnessReport, {Stage::RotationTerms}), Stage::Return);
    EXPECT_LT(EINAUS.NDA, 0);
    restore_units();
    const Lines message = {
        " ***> Rechengang unter M =      0.000 kNm: Werte außerhalb des Zahlenbereichs der",
        "      Rechnung (unendlich oder unbestimmt), keine Ergebnisse <***"};
    EXPECT_TRUE(has_block(window_since(), message));
    Lines r(report().begin() + static_cast<std::ptrdiff_t>(r0), report().end());
    EXPECT_FALSE(has(r, "Inf"));
    EXPECT_FALSE(has(r, "NaN"));
}

// The equilibrium calls of a pass echo their moment only with a trace level on.
TEST_F(EvaluationPass, EchoOnlyWithATraceLevel) {
    input(t_beam(2));
    ASSERT_EQ(stages(Stage::Entry, {Stage::Distributions}), Stage::Distributions);
    EXPECT_FALSE(has(analysis(), "Eingabe : My ="));

    SetUp();
    input(t_beam(2));
    STEU.LM = 1;  // the limit pass traced: the entry keeps it as LIV
    ASSERT_EQ(stages(Stage::Entry, {Stage::GivenLoad}), Stage::GivenLoad);
    const std::size_t before = report().size();
    ASSERT_EQ(stages(Stage::GivenLoad, {Stage::MidspanState}), Stage::MidspanState);
    Lines r(report().begin() + static_cast<std::ptrdiff_t>(before), report().end());
    char echo[100];
    std::snprintf(echo, sizeof echo, "           Eingabe : My =%11.3f kNm  -  Mz =      0.000 kNm",
                  call().MMITTE);
    EXPECT_TRUE(has(r, echo)) << echo;
    EXPECT_EQ(STEU.LM, 1);
}

// A critical section set before the first section of the distributions or beyond midspan has no row of
// its own: the nearest row, mirrored about midspan, stands for it in the fit (which needs one).
TEST_F(EvaluationPass, CriticalSectionWithoutARowOfItsOwn) {
    struct Case {
        const char* STKR;
        float row;  // x/L of the row that stands for the critical section
    } cases[] = {{" 0.05", 0.1f}, {" 0.72", 0.3f}, {" 0.23", 0.23f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.STKR);
        SetUp();
        input(duo_pitch(2, c.STKR));
        ASSERT_EQ(stages(Stage::Entry, {Stage::StiffnessReport}), Stage::StiffnessReport);
        GirderAnalysis& a = call();
        ASSERT_GE(a.NRKRI, 2);
        ASSERT_LE(a.NRKRI, a.MSTT);
        EXPECT_NEAR(A->dist.ZL(a.NRKRI), c.row, 1e-6);
        EXPECT_GT(EINAUS.KRW, 0);
    }
}

// The state equilibrium of the stiffness and deflection passes, counted.
int stateCalls = 0;
void counted(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars, const SectionTendons& tendons,
             const EquilibriumFrames& frames, int& LUMK, int ITS, int IEL, int KNR, int TVR) {
    ++stateCalls;
    GLGEW(XB, YB, bars, tendons, frames, LUMK, ITS, IEL, KNR, TVR);
}

// The final pass of an iteration keeps the distributions and fit of the last step: no stiffness pass and
// no fit, only the deflection pass along the sections.
TEST_F(EvaluationPass, FinalPassKeepsTheDistributionsOfTheLastStep) {
    input(t_beam(2));
    const PassEquilibrium kept = pass_equilibrium;
    pass_equilibrium = &counted;
    stateCalls = 0;
    ASSERT_EQ(stages(Stage::Entry, {Stage::ResultsPage}), Stage::ResultsPage);
    GirderAnalysis& a = call();
    const int sections = a.MSTT - 1;
    EXPECT_EQ(stateCalls, 2 * sections);  // stiffness pass and deflection pass
    const float EIZ = A->dist.BIY(a.MSTT);

    stateCalls = 0;
    a.K3 = 3;
    ASSERT_EQ(stages(Stage::IterationHead, {Stage::ResultsPage}), Stage::ResultsPage);
    pass_equilibrium = kept;
    EXPECT_EQ(stateCalls, sections);  // the deflection pass only
    EXPECT_EQ(a.visits[static_cast<int>(Stage::Distributions)], 1);
    EXPECT_EQ(a.visits[static_cast<int>(Stage::StiffnessReport)], 2);
    EXPECT_EQ(A->dist.BIY(a.MSTT), EIZ);
}

// Torsion values that the first state of the pass does not get: the midspan state.
int torsionCalls = 0;
bool first_without_values(int LZU, int LUMK, Vec<const float> XB, Vec<const float> YB, Vec<const float> XD,
                          Vec<const float> YD, float XST, float YST, float PHIT, float& YMH, float& GIDM) {
    if (++torsionCalls == 1) return false;
    return TORSION_PT(LZU, LUMK, XB, YB, XD, YD, XST, YST, PHIT, YMH, GIDM);
}

// A state of the pass without torsion values has no correction and no stiffness of zero: the calculation
// of the load case ends with the reason on both units, before the state is reported.
TEST_F(EvaluationPass, MidspanStateWithoutTorsionValuesEndsTheCalculation) {
    input(t_beam(2));
    const PassTorsion kept = pass_torsion;
    pass_torsion = &first_without_values;
    torsionCalls = 0;
    const Stage end = stages(Stage::Entry, {Stage::Distributions});
    pass_torsion = kept;
    EXPECT_EQ(end, Stage::Return);
    EXPECT_LT(EINAUS.NDA, 0);
    EXPECT_EQ(torsionCalls, 1);
    const Lines reason = {"      *********** Abbruch in UP STEUKI -> UP TORSION_PT ***********",
                          "      kein Torsionswiderstand des Betondruckkörpers (Trägermitte)"};
    EXPECT_TRUE(has_block(window_since(), reason));
    EXPECT_TRUE(has_block(analysis(), reason));
    EXPECT_FALSE(has(analysis(), "GIt,c ="));
}

// A girder whose critical moment is known in closed form: a rectangle with a linear concrete law whose
// tangent is the state-I modulus, kept compressed by a centric tendon, without imperfections. The results
// page shows the bifurcation problem with the factors of constant stiffness, and the critical moment is
// Myk = sqrt(k1) (pi/L) sqrt(EIz GIt) sqrt(1 + 0.46402 EIr/GIt + k5 FLA/GIt), FLA the load-height term of
// the top-chord load.
TEST_F(EvaluationPass, BifurcationOfAnElasticRectangle) {
    input(linear_rectangle("       30.        0.     0.001"));
    steuki();
    ASSERT_GT(EINAUS.NDA, 0);
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "      Berechnung des Kippverhaltens als Verzweigungsproblem :"));
    EXPECT_TRUE(has(r, "      Faktoren  k1 = 1.2825  k2 =-0.4640  k3 = 1.0000  k4 = 0.4640  k5 = 0.1013"));
    EXPECT_TRUE(has(r, "      Abstand des Schubmittelpunkts vom elastischen Schwerpunkt   zM =-0.000 m"));
    // The values the formula takes, from the report.
    auto value = [&](const std::string& label, std::size_t skip = 0) {
        std::string l = line_with(r, label);
        EXPECT_FALSE(l.empty()) << label;
        return std::stod(l.substr(l.find(label) + label.size() + skip));
    };
    const double EIz = value("EIzo =");
    const double GIt = value("erweiterte Torsionssteifigkeit GIto =");
    const double EIr = value("EIr =");
    const double M = value("Moment aus konstanter Last  q+g2  auf dem Obergurt   =");
    const double YL = value("Abstand der Oberkante des Obergurts  vom  Schubmittelpunkt zOG =");
    const double Myk = value("Myk =");
    const double FLA = 8.0 * (M * YL);
    const double expected = 1.1325 * PI_D / 30.0 * std::sqrt(EIz * GIt) *
                            std::sqrt(1.0 + 0.46402 * EIr / GIt + 0.1013 * FLA / GIt);
    EXPECT_NEAR(Myk, expected, 0.02 * expected);
    EXPECT_LT(EIr, 0.0);  // the prestress: the axial-stress term
}

// The same rectangle with a pre-deflection of L/500: the amplified pre-deflection vM = v0M eta,ki with
// eta,ki = eta,kr^2/(eta,kr^2 - 1) (eta,kr is far above 1 here: the page prints it as asterisks).
TEST_F(EvaluationPass, AmplifiedPreDeflection) {
    input(linear_rectangle("       30.        0.     0.001      500."));
    ASSERT_EQ(stages(Stage::Entry, {Stage::ReturnRules}), Stage::ReturnRules);
    GirderAnalysis& a = call();
    EXPECT_FLOAT_EQ(a.V0M, 0.06f);  // the shear centre of the centric section is the centroid
    const double eta = a.SHFK;
    EXPECT_NEAR(a.ETAKIQ, eta * eta / (eta * eta - 1.0), 1e-6);
    EXPECT_FLOAT_EQ(a.UM, a.V0M * a.ETAKIQ);
    char vM[100];
    std::snprintf(vM, sizeof vM,
                  "      aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki = %6.4f m (für Z1)",
                  0.06 * a.ETAKIQ);
    EXPECT_TRUE(has(analysis(), vM)) << vM;
}

// A slender elastic rectangle 0.10 x 1.20 m over 50 m (a straight special-concrete law with the slope
// Ecm keeps it uncracked: EIz = 2000 kNm^2, GIt = 3158 kNm^2; a centric tendon of 600 kN) under a
// top-chord load at 60 % of its critical moment, with a pre-twist of 0.01 rad and no pre-deflection. The
// elastic solution of the coupled bending and torsion equations (load height, normal stresses, several
// sine terms) gives a twist of 0.00628, a lateral deflection of 0.1887 m and Mz = 1.697 kNm; the
// one-term closed form stays within 15 % of them.
TEST_F(EvaluationPass, PreTwistAgainstTheElasticSolution) {
    input(elastic_rectangle("        0.       0.6        6.      600.",
                            "       50.             0.33322                0.01        1.        1."));
    ASSERT_EQ(stages(Stage::Entry, {Stage::CriticalLoad}), Stage::CriticalLoad);
    GirderAnalysis& a = call();
    ASSERT_EQ(a.I, 0);
    EXPECT_NEAR(a.EIY, 2000.0f, 1.0f);
    EXPECT_NEAR(a.GID, 3158.26f, 1.0f);
    EXPECT_EQ(a.V0M, 0.0f);
    EXPECT_NEAR(T2, 0.00628, 0.15 * 0.00628);
    EXPECT_NEAR(U2, 0.1887, 0.15 * 0.1887);
    EXPECT_NEAR(a.AMY2, 1.697, 0.15 * 1.697);
}

}  // namespace
}  // namespace talvor::testing
