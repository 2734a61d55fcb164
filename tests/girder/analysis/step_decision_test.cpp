// The step decision of the maximum-load iteration and of the strut post-iteration, driven by tables of
// pass results: the pass gives the inner moment, the deflection, the twist and eta,kr; two stand-in checks
// give the resistance ratio of the critical section and the strut ratio at the support. The context is
// that of the T-beam after its resistances, so every limit and factor is a real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

// What the stand-in checks answer.
struct StepAnswers {
    float SHFU = 1.5f;  // M_Rd/M_Ed,res of the critical section
    float VTV = 0.5f;   // strut ratio at the support (the interaction with the combined strut inclination)
    float VTV1 = 0.0f;  // the interaction with the strut inclination of shear alone
    float MRD = 0.0f;   // M_Rd in place of the ratio SHFU where it is not 0
    // A strut ratio that follows the midspan moment of the step in place of VTV where curveM is not 0:
    // (M / curveM)^curveExponent, 1 at curveM.
    float curveM = 0.0f, curveExponent = 0.0f;
    int supportCalls = 0;
    int sectionCalls = 0;
};
StepAnswers STEP_FAKE;

void step_fake_support(GirderAnalysis& a) {
    ++STEP_FAKE.supportCalls;
    a.VTV = STEP_FAKE.curveM > 0.0f ? std::pow(a.MBRUCH / STEP_FAKE.curveM, STEP_FAKE.curveExponent)
                                    : STEP_FAKE.VTV;
    a.VTV1 = STEP_FAKE.VTV1;
}
// The failure moment in the direction of the load: M_Rd = SHFU * M_Ed, so DIF has the sign of SHFU - 1.
void step_fake_section(GirderAnalysis&) {
    ++STEP_FAKE.sectionCalls;
    VERF.RM = LAST.RMX;
    VERF.ALFA = 0.0f;
    BRCH.BRUCHM = STEP_FAKE.MRD > 0.0f ? STEP_FAKE.MRD : STEP_FAKE.SHFU * LAST.RMX;
    STEU.KPNR = 0;
}

// The results of one evaluation pass.
struct StepPass {
    float U2 = 0.02f;   // deflection [m]
    float T2 = 0.02f;   // twist [rad]
    float SHFK = 1.3f;  // eta,kr
};

class StepDecision : public GirderTest {
  protected:
    void SetUp() override {
        GirderTest::SetUp();
        STEP_FAKE = StepAnswers{};
    }
    // The T-beam at the start of a maximum-load iteration at the moment M0 (a share of its limit moment).
    GirderAnalysis& start(float share = 0.6f, int KEH = 2) {
        input(t_beam(KEH));
        EXPECT_EQ(stages(Stage::Entry, {Stage::GivenLoad}), Stage::GivenLoad);
        GirderAnalysis& a = call();
        a.supportCheckFake = &step_fake_support;
        a.sectionCheckFake = &step_fake_section;
        a.MMITTE = share * a.MGRENZ;
        EXPECT_EQ(a.iteration_start(), Stage::IterationHead);
        // The T-beam's factored permanent loads (g1 + g2 = 484.5 kNm) lie close below the start: the
        // rules of the steps are looked at on their own here, without that floor.
        a.MPERM = 0.0f;
        a.MSTT = 10;
        A->dist.BMX(10) = a.MMITTE;
        script({});
        return a;
    }
    // One evaluated step at the current moment, the section not saturated (inner = applied moment).
    Stage step(GirderAnalysis& a, const StepPass& p) {
        a.MBRUCH = a.MMITTE;
        A->dist.BMX(a.MSTT) = a.MMITTE;
        U2 = p.U2;
        T2 = p.T2;
        a.SHFK = p.SHFK;
        return a.step_decision();
    }
    // The least M_Rd/M_Ed,res of the steps, from their progress lines on the control window.
    float least_ratio_of_the_steps() const {
        float least = 1.0e9f;
        for (const auto& l : window_since())
            if (const std::size_t at = l.find("-Faktor="); at != std::string::npos)
                least = std::min(least, std::stof(l.substr(at + 8)));
        return least;
    }
    std::size_t window_count(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : window_since()) n += l.find(text) != std::string::npos;
        return n;
    }
};

// Guard B1: eta,kr below 1 in the first step lowers the moment by 1.2 and tries again; in a later step
// it forces a decrease through the moment stepping.
TEST_F(StepDecision, SmallEtaKr) {
    GirderAnalysis& a = start();
    const float M0 = a.MMITTE;
    EXPECT_EQ(step(a, {.SHFK = 0.8f}), Stage::IterationHead);
    EXPECT_FLOAT_EQ(a.MMITTE, M0 / 1.2f);
    char trace[40];
    std::snprintf(trace, sizeof trace, " Iteration > -M(L/2)=%8.2f", M0);
    EXPECT_TRUE(has_block(window_since(),
                          {trace, "", "      Teilsicherheit Myk/MMITTE = 0.80000 ist kleiner oder fast Eins",
                           "      und berechnete Horizontalverformung wird grösser als L/10."}));
    EXPECT_EQ(STEP_FAKE.sectionCalls, 0);

    // A later step: the moment comes down below the smaller of applied and inner moment.
    a.MALT = 0.9f * a.MMITTE;
    const float M1 = a.MMITTE;
    EXPECT_EQ(step(a, {.SHFK = 0.8f}), Stage::IterationHead);
    EXPECT_LT(a.MMITTE, M1);
    EXPECT_EQ(a.DAF, -1.0f);
}

// Guard B2: a twist above 0.13 rad, either way round, lowers the start moment by 1.2 until it is at most
// 0.13 rad; the twist here grows with the moment.
TEST_F(StepDecision, LargeTwistLowersTheStartMoment) {
    for (float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        SetUp();
        GirderAnalysis& a = start();
        const float M0 = a.MMITTE;
        int lowered = 0;
        for (;;) {
            const float r = a.MMITTE / M0;
            const float before = a.MMITTE;
            ASSERT_EQ(step(a, {.T2 = sign * 0.2f * r}), Stage::IterationHead);
            if (STEP_FAKE.sectionCalls > 0) break;
            EXPECT_FLOAT_EQ(a.MMITTE, before / 1.2f);
            ASSERT_LT(++lowered, 10);
        }
        // 0.2 and 0.167 rad lower the moment; at 0.139 rad (INT 13) the step goes on to the check of the
        // critical section.
        EXPECT_EQ(lowered, 2);
        EXPECT_EQ(window_count("wird grösser als 0,13rad (etwa 7,5 grad) !!"), 2u);
        TearDown();
    }
}

// Guard B3: a small twist (either way round) at eta,kr 2 raises the moment by 10 % per step towards the
// limit moment, every step with the check of its critical section. A section that holds up to the limit
// moment ends the iteration there: the girder is not at risk (the message, then the final pass). A section
// whose resistance lies below the limit moment stops the rise at the first step it refuses; the moment
// comes down, the iteration ends at M_Rd/M_Ed,res = 1, and the message is not written.
TEST_F(StepDecision, SmallTwistRaisesTheMomentUntilALimit) {
    const Lines message = {"      Grenzmoment ist erreicht und",
                           "      berechnete Verdrehung bleibt  kleiner als 0,01rad (etwa 0,5 grad) !!",
                           "      DER TRÄGER IST NICHT KIPPGEFÄHRDET !!"};
    for (bool weak : {false, true}) {
        for (float sign : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::to_string(weak) + " " + std::to_string(sign));
            SetUp();
            GirderAnalysis& a = start(0.5f);
            if (weak) STEP_FAKE.MRD = 0.8f * a.MGRENZ;
            RECH.T0 = 0.0f;
            int steps = 0;
            float highest = 0.0f;
            while (a.K3 == 2 && steps < 100) {
                highest = std::max(highest, a.MMITTE);
                ASSERT_EQ(step(a, {.T2 = sign * 0.005f, .SHFK = 2.0f}), Stage::IterationHead);
                ++steps;
            }
            EXPECT_EQ(a.K3, 3);
            EXPECT_EQ(STEP_FAKE.sectionCalls, steps);  // every step, the rising ones included
            if (!weak) {
                EXPECT_EQ(steps, 9);  // 0.5 * 1.1^8 > 1: eight raises, then the limit moment itself
                EXPECT_EQ(a.MMITTE, a.MGRENZ);
                EXPECT_TRUE(has_block(window_since(), message));
            } else {
                // The rise ends at 0.5 * 1.1^5 = 0.805 of the limit moment, the first step beyond M_Rd.
                EXPECT_LE(highest, 0.8053f * a.MGRENZ);
                EXPECT_NEAR(a.MMITTE, STEP_FAKE.MRD, 0.0011f * STEP_FAKE.MRD);
                EXPECT_EQ(window_count("DER TRÄGER IST NICHT KIPPGEFÄHRDET !!"), 0u);
            }
            EXPECT_TRUE(has(analysis(), "ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE  14.00 m"));
            TearDown();
        }
    }
}

// Whole maximum-load iterations with the real checks end at a load the section check admits. A
// reinforced rectangle loaded on one side, stable against lateral-torsional buckling, has the critical
// load of M_Rd/M_Ed,res = 1 (0.01480 MN/m), not that of the limit moment (0.01671 MN/m, a ratio of 0.952):
// its twist stays below 0.013 rad, and its rising steps stop at the first one whose section refuses the
// moment. The bundled DIN 1045:1988 girder and the T-beam (its first load case) likewise end with a ratio
// of 1, each within the iteration's tolerance of a thousandth.
TEST_F(StepDecision, MaximumLoadEndsAtALoadTheSectionAdmits) {
    const Lines edgeBeam = {
        "Randunterzug 25/100 C30/37 DIN EN 1992-1-1, L = 12,0 m, einseitig belastet, MN",
        "         4         8         0         0    0    1         1    0    0",
        "    -0.125       1.0    -0.125       0.0     0.125       0.0     0.125       1.0",
        "      3037 1     0.2      0.85    0    0    0    0    0    0     0.025",
        "",
        "",
        "   -0.0725     0.945        25       0.0     0.945        25",
        "    0.0725     0.945        25   -0.0725     0.895        25",
        "       0.0     0.895        25    0.0725     0.895        25",
        "   -0.0725      0.05        16    0.0725      0.05        16",
        "",
        "    200000       500       525",
        "        10      0.15        12         4      0.03",
        "",
        "         0         0         0",
        "       12.    0.0194    0.0108      300.        0."};
    struct Case {
        const char* name;
        Lines data;
        float PKRIT;  // the critical load where it is known, else 0
    } cases[] = {{"edge beam", edgeBeam, 0.01480f},
                 {"BINDER88", bundled_example("BINDER88"), 0.0f},
                 {"TBALKEN", bundled_example("TBALKEN"), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        input(c.data);
        GirderAnalysis& a = call();
        script({"", "", "j"});  // the pause and the picture of the given-load pass, then the maximum load
        a.run(Stage::Entry);
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_EQ(a.K3, 3);
        EXPECT_TRUE(a.LKRL);
        EXPECT_GE(a.SFU, 0.9989f);  // NINT(10000 |SHFU - 1|) <= 10
        EXPECT_LE(a.SFU, 1.0011f);
        EXPECT_TRUE(has(analysis(), "Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr ="));
        EXPECT_FALSE(has(analysis(), "Keine kritische Last"));
        if (c.PKRIT > 0.0f) {
            EXPECT_NEAR(a.PKRIT, c.PKRIT, 0.005f * c.PKRIT);
            // No step rose past the first one whose section refused its moment (1.0747 MNm, a ratio of
            // 0.947): the least ratio of the steps.
            EXPECT_GE(least_ratio_of_the_steps(), 0.947f);
        }
        TearDown();
    }
}

// The deflection criterion with v_krit = 0.2 m (L = 20 m, n = 100): tolerance 2 mm, NK = 200. Before
// the step: moment M, the previous inner moment 0.9 M, deflection 0.19 m, ratio SHFA, no moment step yet.
// The mirror image of the girder (deflections and twist to the other side) decides alike, and so does a
// maximum-load iteration after a strut post-iteration of the given-load pass (ITVTV = -1): it, too, ends
// at the first limit the girder reaches.
TEST_F(StepDecision, DeflectionCriterion) {
    struct Case {
        float U2, SHFU, SHFA;
        bool converged;
        float ratio;  // new moment over M
        float FKRI;   // factor of the displacement step; 0: a moment step
    } cases[] = {
        {0.2019f, 1.0f, 1.05f, true, 1.0f, 0.0f},  // NU 202 inside; raised moment, falling ratio, growing v
        {0.2019f, 0.995f, 0.99f, false, 0.9f, 0.0f},  // inside, the ratio rises: a moment step of 10 %
        {0.1979f, 1.0f, 1.05f, true, 1.0f, 0.0f},     // NU 198: the lower edge of the band
        {0.1969f, 1.02f, 1.05f, false, 1.1f, 0.0f},   // NU 197: below, no displacement step yet: moment step
        {0.25f, 1.02f, 1.05f, false, 0.99f, 10.0f},   // above: NINT(25) >= NINT(22), 250 >= 202: -1 %
        {0.21f, 1.02f, 1.05f, false, 0.999f, 1.0f},   // above, not 10 % above: -0.1 %
        {0.15f, 1.02f, 1.05f, false, 1.1f, 0.0f},     // below, no displacement step yet: moment stepping
    };
    for (int ITVTV : {0, -1}) {
        for (float side : {1.0f, -1.0f}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::to_string(ITVTV) + " " + std::to_string(side * c.U2));
                SetUp();
                GirderAnalysis& a = start();
                a.ITVTV = ITVTV;
                a.HKRI = 0.2f;
                a.HTOL = 2.0f;
                a.MALT = 0.9f * a.MMITTE;
                HIL0.SHFA = c.SHFA;
                a.VALT = side * 0.19f;
                STEP_FAKE.SHFU = c.SHFU;
                STEP_FAKE.VTV = 0.8f;
                const float M = a.MMITTE;
                EXPECT_EQ(step(a, {.U2 = side * c.U2, .T2 = side * 0.02f}), Stage::IterationHead);
                EXPECT_EQ(a.K3, c.converged ? 3 : 2);
                if (!c.converged) {
                    EXPECT_NEAR(a.MMITTE / M, c.ratio, 1e-5);
                    EXPECT_EQ(a.KRIH, c.FKRI != 0.0f ? 1 : 0);
                    if (c.FKRI != 0.0f) {
                        EXPECT_EQ(a.FKRI, c.FKRI);
                        EXPECT_EQ(a.DRTRF, 0.8f);  // the strut reference of the step
                    }
                }
                TearDown();
            }
        }
    }
}

// After a displacement step from above, a deflection below the limit: a quarter of the step back when the
// limit was crossed, else a step of the same size up. Where the distance to the limit hardly changed, the
// rules would end the iteration there, but the step stands at no limit (v,m 50 mm below L/n, M_Rd/M_Ed,res
// 1.02): it has no critical load, and the moment goes on up, by a tenth, or half way to a step found beyond
// a limit.
TEST_F(StepDecision, DisplacementStepsBelowTheLimit) {
    struct Case {
        float VDIF;   // U2 - HKRI of the step before
        float MHIGH;  // a step beyond a limit above, in units of the moment; 0: none
        float next;   // the new moment in units of the moment
        float FKRI;   // the factor of a displacement step; 0: none
    } cases[] = {{-0.0501f, 0.0f, 1.1f, 0.0f},
                 {-0.0501f, 1.04f, 1.02f, 0.0f},
                 {0.01f, 0.0f, 1.0025f, 2.5f},
                 {-0.08f, 0.0f, 1.01f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.VDIF) + " " + std::to_string(c.MHIGH));
        SetUp();
        GirderAnalysis& a = start();
        a.HKRI = 0.2f;
        a.HTOL = 2.0f;
        a.KRIH = 1;
        a.FKRI = 10.0f;
        a.DBM = 0.001f * a.MMITTE;
        a.VDIF = c.VDIF;
        a.DAF = 0.5f;
        STEP_FAKE.SHFU = 1.02f;
        const float M = a.MMITTE;
        a.MHIGH = c.MHIGH * M;
        EXPECT_EQ(step(a, {.U2 = 0.15f}), Stage::IterationHead);
        EXPECT_EQ(a.K3, 2);
        EXPECT_NEAR(a.MMITTE / M, c.next, 1e-5);
        EXPECT_EQ(a.KRIH, c.FKRI != 0.0f ? 2 : 1);
        if (c.FKRI != 0.0f) {
            EXPECT_EQ(a.FKRI, c.FKRI);
        }
        TearDown();
    }
}

// Convergence by the resistance of the critical section: NINT(FAKZ |SHFU - 1|) <= SCHR (10 at 10000).
TEST_F(StepDecision, ConvergedByTheResistance) {
    for (float SHFU : {1.0004f, 0.9996f, 1.0011f}) {
        SCOPED_TRACE(SHFU);
        SetUp();
        GirderAnalysis& a = start();
        STEP_FAKE.SHFU = SHFU;
        EXPECT_EQ(step(a, {}), Stage::IterationHead);
        EXPECT_EQ(a.K3, SHFU == 1.0011f ? 2 : 3);
        TearDown();
    }
}

// The strut step: a step of 5 % of the reference moment, 1 % close to 1, a fifth of it after a change of
// sign; with the strut ratio in [0.999, 1] the post-iteration ends with its heading.
TEST_F(StepDecision, StrutSteps) {
    struct Case {
        float VTV;
        float DAF;
        float change;  // of the moment in units of MDRTRF; 0: converged
        int LANZ;
    } cases[] = {
        {1.15f, 0.0f, -0.05f, 0},
        {1.08f, 0.0f, -0.01f, 0},
        {0.85f, 0.0f, 0.05f, 0},
        {1.15f, 0.1f, -0.01f, 1},  // the ratio crossed 1 since the step before
        // Converged only at or below 1, to a thousandth: 1.009 and 1.0003 lie above, 0.998 too far below,
        // and so does 0.99896, a thousandth once rounded to whole tenths of a thousandth.
        {1.009f, 0.0f, -0.01f, 0},
        {1.0003f, 0.0f, -0.01f, 0},
        {0.998f, 0.0f, 0.01f, 0},
        {0.99896f, 0.0f, 0.01f, 0},
        {0.999f, 0.0f, 0.0f, 0},
        {0.9995f, 0.0f, 0.0f, 0},
        {1.0f, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.VTV);
        SetUp();
        GirderAnalysis& a = start();
        a.ITVTV = 1;
        a.MDRTRF = 1000.0f;
        a.DAF = c.DAF;
        a.FFM = 0.05f;
        STEP_FAKE.VTV = c.VTV;
        const float M = a.MMITTE;
        EXPECT_EQ(step(a, {.T2 = 0.02f}), Stage::IterationHead);
        if (c.change == 0.0f) {
            EXPECT_EQ(a.K3, 3);
            EXPECT_TRUE(has(analysis(),
                            "NACHITERATION zur Erfüllung der Bedingung für die DRUCKSTREBENTRAGFÄHIGKEIT"));
            EXPECT_EQ(a.ITVTV, -1);  // no maximum-load iteration ran in this call
            continue;
        }
        EXPECT_EQ(a.K3, 2);
        EXPECT_FLOAT_EQ(a.MMITTE, M + c.change * 1000.0f);
        EXPECT_EQ(a.ITVTV, 2);
        EXPECT_EQ(a.LANZ, c.LANZ);
        TearDown();
    }
}

// Once a strut step lies at or below 1 and another above, the next step interpolates between them towards
// the middle of the band below 1 (0.9995); where they lie closer than a thousandth of the moment, the
// post-iteration ends at the lower one, so that its last pass shows the struts within their capacity. The
// larger of the two interactions the check prints is the ratio (here the first one, with the strut
// inclination of shear alone).
TEST_F(StepDecision, StrutStepsCloseInFromTheSafeSide) {
    {
        GirderAnalysis& a = start();
        a.ITVTV = 3;
        a.MDRTRF = 1000.0f;
        a.DAF = -0.1f;
        a.FFM = 0.01f;
        const float M = a.MMITTE;
        a.strutLowM = M - 100.0f;
        a.strutLowV = 0.9f;
        STEP_FAKE.VTV = 1.05f;
        STEP_FAKE.VTV1 = 1.1f;
        EXPECT_EQ(step(a, {.T2 = 0.02f}), Stage::IterationHead);
        EXPECT_EQ(a.K3, 2);
        EXPECT_EQ(a.strutHighM, M);
        EXPECT_FLOAT_EQ(a.strutHighV, 1.1f);
        EXPECT_NEAR(a.MMITTE, M - 100.0f + 100.0f * (0.9995f - 0.9f) / 0.2f, 1e-3f * M);
        TearDown();
    }
    SetUp();
    GirderAnalysis& a = start();
    a.ITVTV = 5;
    a.MDRTRF = 1000.0f;
    a.DAF = -0.01f;
    a.FFM = 0.002f;
    const float M = a.MMITTE;
    a.strutLowM = M * (1.0f - 5.0e-4f);
    a.strutLowV = 0.997f;
    STEP_FAKE.VTV = 1.002f;
    STEP_FAKE.VTV1 = 0.0f;
    EXPECT_EQ(step(a, {.T2 = 0.02f}), Stage::IterationHead);
    EXPECT_EQ(a.K3, 3);
    EXPECT_EQ(a.MMITTE, a.strutLowM);
}

// The band of the strut post-iteration is its own: [0.999, 1] and a thousandth of the moment between its
// bracket's ends with the mean-value method too, where the maximum-load iteration judges its steps five
// times as coarsely (the band was [0.995, 1] there, and ends 0.3 % of the moment apart closed the bracket
// at a lower end with the ratio 0.99).
TEST_F(StepDecision, StrutBandIsTheSameWithMeanValues) {
    struct Case {
        float FSR;
        float VTV;
        bool bracket;  // a step at or below 1 three thousandths of the moment below, at 0.99
        bool ends;
    } cases[] = {
        {1.0f, 0.997f, false, false}, {5.0f, 0.997f, false, false}, {1.0f, 0.9992f, false, true},
        {5.0f, 0.9992f, false, true}, {1.0f, 1.002f, true, false},  {5.0f, 1.002f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.FSR << " " << c.VTV);
        SetUp();
        GirderAnalysis& a = start();
        a.FSR = c.FSR;
        a.ITVTV = 3;
        a.MDRTRF = a.MMITTE;
        a.DAF = -0.01f;
        a.FFM = 0.01f;
        const float M = a.MMITTE;
        if (c.bracket) {
            a.strutLowM = M * (1.0f - 3.0e-3f);
            a.strutLowV = 0.99f;
        }
        STEP_FAKE.VTV = c.VTV;
        EXPECT_EQ(step(a, {.T2 = 0.02f}), Stage::IterationHead);
        EXPECT_EQ(a.K3, c.ends ? 3 : 2);
        if (c.ends) {
            EXPECT_EQ(a.MMITTE, M);
        } else if (c.bracket) {
            EXPECT_GT(a.MMITTE, a.strutLowM);
            EXPECT_LT(a.MMITTE, M);
        }
        TearDown();
    }
}

// A strut ratio that bends with the moment: plain regula falsi replaced the lower end step by step and crept
// up on 1 from below (SATTEL: 0.944, 0.993, 0.9989, 0.9994). Where a step replaces the end the step before
// replaced, the other end is drawn towards the ratio aimed at: from a start at 1.5 with 5 % steps, the
// post-iteration ends within two steps of the bracket, in [0.999, 1], for a ratio that grows with the
// square of the moment up to one that grows with its twelfth power (the fork torque near instability).
TEST_F(StepDecision, StrutStepsMoveBothEndsOfTheBracket) {
    for (float exponent : {2.0f, 4.0f, 8.0f, 12.0f}) {
        SCOPED_TRACE(exponent);
        SetUp();
        GirderAnalysis& a = start();
        a.ITVTV = 1;
        a.MDRTRF = a.MMITTE;
        STEP_FAKE.curveExponent = exponent;
        STEP_FAKE.curveM = a.MMITTE / std::pow(1.5f, 1.0f / exponent);
        int steps = 0, bracketed = 0;
        while (a.K3 == 2 && steps < 30) {
            if (a.strutLowM > 0.0f && a.strutHighM > a.strutLowM) ++bracketed;
            ASSERT_EQ(step(a, {}), Stage::IterationHead);
            ++steps;
        }
        EXPECT_EQ(a.K3, 3);
        EXPECT_EQ(a.ended, IterationEnd::AtLimit);
        EXPECT_LE(bracketed, 2);
        const float V = std::pow(a.MMITTE / STEP_FAKE.curveM, exponent);
        EXPECT_LE(V, 1.0f);
        EXPECT_GE(V, 0.999f);
        TearDown();
    }
}

// The progress line of a strut step shows the ratio it follows with four decimals in MN as in kN: 0.9990
// and 1.0049 both read "1.00" with two.
TEST_F(StepDecision, StrutProgressLineHasFourDecimals) {
    for (int KEH : {1, 2}) {
        SCOPED_TRACE(KEH);
        SetUp();
        GirderAnalysis& a = start(0.6f, KEH);
        a.ITVTV = 1;
        a.MDRTRF = a.MMITTE;
        STEP_FAKE.VTV = 1.0049f;
        STEP_FAKE.VTV1 = 0.9990f;
        EXPECT_EQ(step(a, {}), Stage::IterationHead);
        EXPECT_EQ(window_count("Druckstrebentragfähigkeit= 1.0049"), 1u);
        TearDown();
    }
}

// The displacement steps end the iteration only at a step whose deflection is within the limit. Here the
// deflection jumps beyond the limit above the moment MJ (as a stiffness fit that changes its polynomials
// makes it jump), so no step lands in the band of L/n: from above, the moment comes down in displacement
// steps to a step within the limit; then the interval between the largest moment within the limit and the
// least beyond it is halved until it is narrower than the force tolerance, and the iteration ends at its
// lower end, from a step within the limit. With a force tolerance of 1e-6 the displacement steps past the
// twentieth are those of the standard tolerance, and the interval closes to 1e-6 of the moment. A
// deflection beyond the limit down to the moment of the permanent loads: the girder fails under them, and
// the final pass stands there. The strut steps end after 20 with the note on the control window, at the
// last step they evaluated.
TEST_F(StepDecision, TwentyStepCaps) {
    // The steps and the end of the iteration are the same at every force tolerance: it judges its steps to a
    // thousandth of the moment whatever record Nr.10 says.
    float ends[2] = {0.0f, 0.0f};
    int n = 0;
    for (float DIFZ : {10.0f, 1.0e-6f}) {
        SCOPED_TRACE(DIFZ);
        SetUp();
        GirderAnalysis& a = start();
        a.HKRI = 0.2f;
        a.HTOL = 2.0f;
        STEU.DIFZ = DIFZ;
        HIL0.SCHR = DIFZ;
        STEP_FAKE.SHFU = 1.02f;
        const float MJ = 0.8f * a.MMITTE;
        int steps = 0;
        while (a.K3 == 2 && steps < 200) {
            ASSERT_EQ(step(a, {.U2 = a.MMITTE > MJ ? 0.3f : 0.15f}), Stage::IterationHead);
            ++steps;
        }
        EXPECT_EQ(a.K3, 3);
        EXPECT_GT(a.KRIH, 20);
        EXPECT_LT(steps, 80);  // about 20 displacement steps, then halvings
        const float tol = ITERATION_COUNT / ITERATION_SCALE;
        EXPECT_LE(a.MMITTE, MJ);
        EXPECT_GE(a.MMITTE, MJ * (1.0f - 1.01f * tol));
        EXPECT_EQ(a.LPERM, 0);
        ends[n++] = a.MMITTE;
        TearDown();
    }
    EXPECT_EQ(ends[0], ends[1]);
    {
        SetUp();
        GirderAnalysis& a = start();
        a.HKRI = 0.2f;
        a.HTOL = 2.0f;
        STEP_FAKE.SHFU = 1.02f;
        a.MPERM = 0.9f * a.MMITTE;
        int steps = 0;
        while (a.K3 == 2 && steps < 100) {
            ASSERT_EQ(step(a, {.U2 = 0.3f}), Stage::IterationHead);
            ++steps;
        }
        EXPECT_EQ(a.K3, 3);
        EXPECT_LT(steps, 60);
        EXPECT_EQ(a.MMITTE, a.MPERM);
        EXPECT_EQ(a.LPERM, 1);
        TearDown();
    }
    SetUp();
    GirderAnalysis& a = start();
    a.ITVTV = 1;
    a.MDRTRF = a.MMITTE;
    STEP_FAKE.VTV = 1.5f;
    int steps = 0;
    float last = 0.0f;  // the moment of the last step evaluated
    while (a.K3 == 2 && steps < 30) {
        last = a.MMITTE;
        ASSERT_EQ(step(a, {}), Stage::IterationHead);
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    // The post-iteration ends at its last step, which did not bring the ratio to 1: no load of used-up
    // struts.
    EXPECT_TRUE(has_block(
        window_since(),
        {"", " Nachiteration nach 20 Schritten abgebrochen: Druckstrebentragfähigkeit 1.500 nicht bei 1,",
         " keine Last bei ausgenutzten Druckstreben", ""}));
    EXPECT_TRUE(
        has(analysis(), "NACHITERATION zur Erfüllung der Bedingung für die DRUCKSTREBENTRAGFÄHIGKEIT"));
    EXPECT_EQ(a.MMITTE, last);
    EXPECT_EQ(a.ended, IterationEnd::StrutCap);
    EXPECT_TRUE(a.strut_open());
}

// A saturated section (the inner moment stays at the applied one): each step goes one count deeper into
// the saturation mode, and at -9 the rules end the iteration. The step keeps every limit and stands at none
// (M_Rd/M_Ed,res 1.1): it has no critical load, and the moment goes on up, to the limit moment.
TEST_F(StepDecision, SaturationModeEndsOnlyAtALimit) {
    GirderAnalysis& a = start();
    a.MDELTA = -1;
    a.DELMOM = 0.01f * a.MMITTE;
    STEP_FAKE.SHFU = 1.1f;
    int steps = 0;
    while (a.K3 == 2 && a.MDELTA > -9 && steps < 20) {
        ASSERT_EQ(step(a, {}), Stage::IterationHead);
        ++steps;
        EXPECT_EQ(a.MDELTA, -1 - steps);
    }
    EXPECT_EQ(steps, 8);
    while (a.K3 == 2 && steps < 40) {
        ASSERT_EQ(step(a, {}), Stage::IterationHead);
        ++steps;
    }
    EXPECT_EQ(a.K3, 3);
    EXPECT_EQ(a.MMITTE, a.MGRENZ);
    EXPECT_EQ(a.ended, IterationEnd::AtLimit);
}

// Screen output mode: no messages of the guards B2 and B3, but every progress line.
TEST_F(StepDecision, ScreenOutputKeepsOnlyTheProgressLines) {
    EINAUS.NDA = 5;
    GirderAnalysis& a = start();
    const float M0 = a.MMITTE;
    EXPECT_EQ(step(a, {.T2 = 0.2f}), Stage::IterationHead);
    EXPECT_FLOAT_EQ(a.MMITTE, M0 / 1.2f);
    RECH.T0 = 0.0f;
    EXPECT_EQ(step(a, {.T2 = 0.005f, .SHFK = 2.0f}), Stage::IterationHead);
    EXPECT_EQ(window_count("Berechnete Verdrehung"), 0u);
    EXPECT_EQ(step(a, {}), Stage::IterationHead);
    // The rising step and the next are checked, each with its progress lines.
    EXPECT_EQ(window_count(" Iteration > -M(L/2)="), 2u);
    EXPECT_EQ(window_count("q auf OG ="), 2u);
    EXPECT_EQ(window_count("h-Verformung bei L/2  v_m="), 2u);
}

// An iteration that comes back to a state it has been in ends at once, with its message: here a small
// twist raises the moment by 1.1 up to the limit moment, where a large twist would lower it by 1.2, below
// the largest moment that kept every limit: it goes up again to the limit moment. The final pass stands at
// that largest moment; it stands at no limit, so there is no critical load.
TEST_F(StepDecision, RevisitedStateEndsTheIteration) {
    GirderAnalysis& a = start();
    RECH.T0 = 0.0f;
    const float MGRENZ = a.MGRENZ;
    a.MMITTE = MGRENZ / 1.2f;
    auto pass = [&] {
        return a.MMITTE < MGRENZ ? StepPass{.T2 = 0.005f, .SHFK = 2.0f} : StepPass{.T2 = 0.2f};
    };
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(step(a, pass()), Stage::IterationHead);
        ASSERT_EQ(a.K3, 2);
    }
    EXPECT_EQ(a.MMITTE, MGRENZ);
    EXPECT_EQ(step(a, pass()), Stage::IterationHead);
    // The message names the cycle: step 4 is back at the state of step 3.
    const Lines warning = {
        "      ***> Iteration nach    4 Rechengängen beendet: sie kehrt zum Zustand von",
        "           Schritt    3 zurück und liefe von dort an im Kreis; Ergebnis ist der Schritt",
        "           mit dem größten Moment, bei dem der Träger alle Grenzen einhielt. <***"};
    EXPECT_TRUE(has_block(analysis(), warning));
    EXPECT_TRUE(has_block(window_since(), warning));
    EXPECT_EQ(a.K3, 2);  // the step at the largest moment within every limit, anew
    EXPECT_EQ(a.MMITTE, a.MLOW);
    EXPECT_EQ(step(a, pass()), Stage::IterationHead);
    EXPECT_EQ(a.K3, 3);  // the final pass
    EXPECT_TRUE(has(analysis(), "ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE"));
    EXPECT_EQ(a.ended, IterationEnd::Cycle);
    EXPECT_FALSE(a.critical_load_admitted());
    EXPECT_EQ(
        a.no_critical_load_text(),
        std::vector<std::string>{"***> Keine kritische Last gefunden: die Iteration endete ohne eine Grenze "
                                 "zu erreichen <***"});
}

// An iteration that never converges (eta,kr stays below 1, so the start moment is lowered for ever) ends
// after PASS_CAP steps as converged, with a warning in the report and on the control window.
TEST_F(StepDecision, PassCap) {
    GirderAnalysis& a = start();
    int steps = 0;
    while (a.K3 == 2 && steps < 2 * PASS_CAP) {
        // A deflection that differs from step to step: the iteration never comes back to a state.
        ASSERT_EQ(step(a, {.U2 = 0.02f + 1.0e-5f * static_cast<float>(steps), .SHFK = 0.5f}),
                  Stage::IterationHead);
        ++steps;
    }
    EXPECT_EQ(steps, PASS_CAP);
    const std::string warning =
        "      ***> Iteration nach 1000 Rechengängen beendet; der letzte Schritt gilt als Ergebnis. <***";
    EXPECT_TRUE(has(analysis(), warning));
    EXPECT_TRUE(has(window_since(), warning));
    EXPECT_TRUE(has(analysis(), "ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE"));
}

// An iteration ended by its pass cap after a step beyond a limit, with a step within every limit at a
// lower moment MLOW: the step at MLOW is evaluated once more and the final pass follows from it.
TEST_F(StepDecision, PassCapEndsAtTheLargestMomentWithinTheLimits) {
    GirderAnalysis& a = start();
    const float M = a.MMITTE;
    a.MLOW = 0.9f * M;
    a.MHIGH = M;
    a.ITPASS = PASS_CAP - 1;
    ASSERT_EQ(step(a, {.SHFK = 0.5f}), Stage::IterationHead);
    EXPECT_TRUE(has_block(
        analysis(), {"      ***> Iteration nach 1000 Rechengängen beendet; Ergebnis ist der Schritt mit dem",
                     "           größten Moment, bei dem der Träger alle Grenzen einhielt. <***"}));
    EXPECT_EQ(a.K3, 2);
    EXPECT_EQ(a.MMITTE, 0.9f * M);
    EXPECT_TRUE(a.freshPass);  // evaluated anew, whatever inner moment it repeats
    ASSERT_EQ(step(a, {}), Stage::IterationHead);
    EXPECT_EQ(a.K3, 3);
    EXPECT_EQ(a.MMITTE, 0.9f * M);
    EXPECT_TRUE(has(analysis(), "ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE"));
}

// No step of either iteration goes below the moment of the factored permanent loads (here 0.9 of the
// start moment). A girder that is beyond a limit there (eta,kr below 1 at every moment) fails under its
// permanent loads: the final pass stands at that moment and says so (LPERM 1), the critical load is none.
// Struts at the supports overloaded at every moment end the strut post-iteration there alike (LPERM 2).
TEST_F(StepDecision, NotBelowThePermanentLoads) {
    for (bool strut : {false, true}) {
        SCOPED_TRACE(strut);
        SetUp();
        GirderAnalysis& a = start();
        const float MPERM = 0.9f * a.MMITTE;
        a.MPERM = MPERM;
        if (strut) {
            a.ITVTV = 1;
            a.MDRTRF = a.MMITTE;
            STEP_FAKE.VTV = 1.5f;
        }
        int steps = 0;
        float lowest = a.MMITTE;
        while (a.K3 == 2 && steps < 30) {
            ASSERT_EQ(step(a, {.SHFK = strut ? 1.3f : 0.5f}), Stage::IterationHead);
            lowest = std::min(lowest, a.MMITTE);
            ++steps;
        }
        EXPECT_EQ(a.K3, 3);
        EXPECT_LE(steps, 4);
        EXPECT_EQ(lowest, MPERM);
        EXPECT_EQ(a.MMITTE, MPERM);
        EXPECT_EQ(a.LPERM, strut ? 2 : 1);
        EXPECT_EQ(a.LSTR, strut);
        TearDown();
    }
}

// A girder without pre-deformations stays straight up to its critical moment MCR, where eta,kr reaches 1,
// and its section holds with a reserve: the deflection never reaches L/n, and the moment steps, ten times
// smaller at every crossing, would go on crossing MCR. The iteration ends at the first step that is stable
// and no more than the force tolerance below a moment found unstable: on the safe side of MCR and close to
// it, without the pass cap or a revisited state.
TEST_F(StepDecision, StraightGirderEndsAtItsCriticalMoment) {
    GirderAnalysis& a = start();
    RECH.T0 = 0.0f;
    RECH.V0 = 0.0f;
    const float MCR = 0.7f * a.MGRENZ;
    int steps = 0;
    while (a.K3 == 2 && steps < 200) {
        ASSERT_EQ(step(a, {.U2 = 0.0f, .T2 = 0.0f, .SHFK = MCR / a.MMITTE}), Stage::IterationHead);
        ++steps;
    }
    EXPECT_EQ(a.K3, 3);  // the final pass
    EXPECT_LT(steps, 30);
    EXPECT_LE(a.MMITTE, MCR);
    EXPECT_GE(a.MMITTE, MCR * (1.0f - a.FSR * HIL0.SCHR / STEU.FAKZ));
    EXPECT_FALSE(has(analysis(), "Rechengängen"));
    EXPECT_TRUE(has(analysis(), "ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE"));
}

// The maximum-load iteration judges the step at the factored permanent loads first. Beyond a limit there
// (the section refuses the moment, or eta,kr is below 1) the girder fails under them: the final pass stands
// there and names the limit. Within every limit the iteration proper starts from its start moment, with the
// step at the permanent loads judged.
TEST_F(StepDecision, StepAtThePermanentLoadsIsJudgedFirst) {
    struct Case {
        float SHFU, SHFK;
        LimitBeyond::Kind beyond;  // Nothing: carried
    } cases[] = {{0.9f, 1.3f, LimitBeyond::Kind::Resistance},
                 {1.5f, 0.8f, LimitBeyond::Kind::Stability},
                 {1.5f, 1.3f, LimitBeyond::Kind::Nothing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.beyond));
        SetUp();
        GirderAnalysis& a = start();
        const float M0 = a.MMITTE;
        a.MPERM = 0.5f * M0;
        a.floorStep = true;
        a.floorReturn = M0;
        a.MMITTE = a.MPERM;
        STEP_FAKE.SHFU = c.SHFU;
        const Stage next = step(a, {.SHFK = c.SHFK});
        EXPECT_EQ(STEP_FAKE.sectionCalls, 1);
        EXPECT_FALSE(a.floorStep);
        if (c.beyond == LimitBeyond::Kind::Nothing) {
            EXPECT_EQ(next, Stage::IterationStart);
            EXPECT_EQ(a.MMITTE, M0);
            EXPECT_EQ(a.floorJudged, StepClass::Admissible);
            EXPECT_EQ(a.iteration_start(), Stage::IterationHead);
            EXPECT_FALSE(a.floorStep);
            EXPECT_EQ(a.floorClass, StepClass::Admissible);
            EXPECT_EQ(a.MMITTE, M0);
        } else {
            EXPECT_EQ(next, Stage::IterationHead);
            EXPECT_EQ(a.K3, 3);
            EXPECT_EQ(a.LPERM, 1);
            EXPECT_EQ(a.MMITTE, a.MPERM);
            EXPECT_EQ(a.permBeyond.kind, c.beyond);
        }
        TearDown();
    }
}

// A step whose stiffness pass ended at a section shown to have no state is beyond a limit: the moment comes
// down half way to the largest moment known to hold, and the step bounds the later ones from above. At the
// permanent loads the girder fails under them, naming the section.
TEST_F(StepDecision, StepWithASectionWithoutAStateIsBeyondALimit) {
    for (bool floor : {false, true}) {
        SCOPED_TRACE(floor);
        SetUp();
        GirderAnalysis& a = start();
        const float M = a.MMITTE;
        a.MLOW = 0.8f * M;
        a.stateless = {RowWithoutState::Kind::None, 2, 0.1f, 0.36f * M, 0.5f * M};
        a.floorStep = floor;
        if (floor) a.MPERM = M;
        EXPECT_EQ(a.stateless_step(), Stage::IterationHead);
        EXPECT_EQ(STEP_FAKE.sectionCalls, 0);
        EXPECT_EQ(a.stepBeyond.kind, LimitBeyond::Kind::Row);
        if (floor) {
            EXPECT_EQ(a.K3, 3);
            EXPECT_EQ(a.LPERM, 1);
            EXPECT_EQ(a.permBeyond.kind, LimitBeyond::Kind::Row);
            EXPECT_FLOAT_EQ(a.permBeyond.row.XI, 0.1f);
        } else {
            EXPECT_EQ(a.K3, 2);
            EXPECT_EQ(a.MHIGH, M);
            EXPECT_FLOAT_EQ(a.MMITTE, 0.9f * M);
            EXPECT_TRUE(has(window_since(), ": kein Zustand im Schnitt x/L = 0.10 unter My ="));
        }
        TearDown();
    }
}

// The silent support check of a step: not for an inverted T (its strut ratio would mean nothing), and none
// for the 1988 codes.
TEST_F(StepDecision, SilentSupportCheck) {
    struct Case {
        int KOPFST, KDIN, calls;
    } cases[] = {{0, 1, 1}, {1, 1, 0}, {0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KOPFST);
        SetUp();
        input(t_beam(2));
        KOTO.KOPFST = c.KOPFST;
        KDIN = c.KDIN;
        ASSERT_EQ(stages(Stage::Entry, {Stage::GivenLoad}), Stage::GivenLoad);
        GirderAnalysis& a = call();
        a.supportCheckFake = &step_fake_support;
        STEP_FAKE.VTV = 1.5f;
        a.step_loads();
        EXPECT_EQ(STEP_FAKE.supportCalls, c.calls);
        EXPECT_EQ(a.VTV, c.calls ? 1.5f : 0.0f);
        EXPECT_EQ(a.MAUS, 0);
        TearDown();
    }
}

// The iteration stop after a moment step when the user asked for it.
TEST_F(StepDecision, IterationStop) {
    GirderAnalysis& a = start();
    HIL0.ITA = 1;
    script({""});
    EXPECT_EQ(step(a, {}), Stage::IterationHead);
    EXPECT_EQ(window_count("Für weiteren Iterationsschritt <RETURN> drücken !"), 1u);
}

}  // namespace
}  // namespace talvor::testing
