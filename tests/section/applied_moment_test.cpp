// The state under the applied moment: the search of the limit edge strains, its messages and the state it
// hands to the stiffness passes, the creep step and the torsion values of the cracked section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equilibrium_fixture.h"
#include "frame/polygon_moments.h"
#include "frame/report_frame.h"
#include "strip_reference.h"
#include "support/lines.h"

namespace talvor::testing {
namespace {

// The words of the limit-strain search in phase 1 with a change of sign at the largest exponent: one
// refinement too many, and the search gives up.
void words_that_give_up() {
    VERF.LR = 1;
    RAND.IFAKGR = 5;
    RAND.FKORGR = 1.0f;
    RAND.DIF = 0.02f;
    RAND.DAFGRM = -0.03f;
}

class AppliedMoment : public EquilibriumTest {
  protected:
    // The beam under 0.05 MNm, one strain state (-1 and 2 per mille) evaluated in a frame turned by half a
    // turn (the body must come back in section axes), and the curvature reversed (LBR = 1): the start of
    // the ends of a force iteration.
    EquilibriumCall turned_state(int TVR = 1) {
        beam();
        LAST.RMX = 0.05f;
        EquilibriumCall c = context(TVR);
        c.setup();
        VERF.BETA = 3.1415927f;
        c.angle_head();
        c.force_head();
        VERF.RD = -0.001f;
        VERF.RZ = 0.002f;
        c.evaluate();
        c.LBR = 1;
        return c;
    }
    // The rectangle with its two bars kept elastic and the linear deformation law E = 33000.
    void cracked_beam() {
        beam(0.0f, 5000.0f);
        DEHN.EPSFSU = DEHN.EPSFSV = 5000.0f / 1.15f / 200000.0f;
        WERK.B(1) = 33000.0f;
        WERK.B(2) = WERK.B(3) = WERK.B(4) = 0.0f;
        DEHN.EPSBZ = 0.0f;
        DEHN.EPSDV = -0.002f;
        DEHN.EPSDU = -0.0035f;
        DEHN.EPSZV = 0.025f;
    }
    // The limit moment of the section as it stands.
    float limit_moment() {
        const Last load = LAST;
        glgew(-1);
        EXPECT_FALSE(calculation_aborted());
        LAST = load;
        return GREN.GRENZM;
    }
};

// State II of the rectangle by hand: n = 6.0606, x = n*As/b*(sqrt(1 + 2*b*d/(n*As)) - 1) = 0.14085 m,
// I_cr = 1.4969e-3 m^4, kappa = M/(Ec*I_cr) = 2.0244e-3 1/m.
TEST_F(AppliedMoment, CrackedElasticSectionByHand) {
    cracked_beam();
    LAST.RMX = 0.10f;
    glgew(0);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_NEAR(VERF.RD / -2.851e-4, 1.0, 0.005);
    EXPECT_NEAR(VERF.RZ / 8.283e-4, 1.0, 0.005);
    EXPECT_NEAR(VERF.AE / 2.0244e-3, 1.0, 0.005);
    EXPECT_EQ(STEU.LM, 0);
    // The moment comes within the force tolerance in steps that each change it by less than 0.1 %:
    // the search counts them as stalled and accepts the state with LR = 6.
    EXPECT_EQ(VERF.LR, 6);
    EXPECT_NEAR(VERF.TM / 0.1, 1.0, 0.001);
    // The body is the top 0.14085 m of the section, in section axes.
    ASSERT_EQ(DIMS.ND, 4);
    float ymax = 0.0f;
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GE(a.YD(i), -1e-6f);
        EXPECT_NEAR(std::fabs(a.XD(i)), 0.15f, 1e-6f);
        ymax = std::fmax(ymax, a.YD(i));
    }
    EXPECT_NEAR(ymax / 0.14085, 1.0, 0.005);
    EXPECT_NEAR(VERF.RZM, VERF.AE * (0.6f - VERF.DY), 1e-7f);
}

TEST_F(AppliedMoment, LimitStateAsTheAppliedState) {
    beam();
    LAST.RMX = limit_moment();
    const Gren limit = GREN;
    glgew(0);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(VERF.LR, 5);
    EXPECT_EQ(STEU.LM, 0);
    EXPECT_EQ(VERF.TM, limit.GRENZM);
    EXPECT_EQ(VERF.RD, limit.GRD);
    EXPECT_EQ(VERF.RZ, limit.GRZ);
}

TEST_F(AppliedMoment, AppliedMomentAboveTheLimitMoment) {
    beam();
    const float G = limit_moment();
    struct Case {
        float factor;
        int TVR;
        bool message;
        int LM, LR;
    };
    // ANINT(FAKZ*|RM/GRENZM - 1|) against 1.1*DIFZ = 11 and the moment test NINT(...) <= 10.
    for (const Case& c : {Case{1.05f, 1, true, 2, 7}, Case{1.0011f, 1, true, 0, 6},
                          Case{1.001f, 1, false, 0, 5}, Case{1.05f, 2, true, 2, 7}}) {
        SCOPED_TRACE(::testing::Message() << c.factor << " TVR " << c.TVR);
        SetUp();
        beam();
        LAST.RMX = c.factor * G;
        glgew(0, c.TVR);
        ASSERT_FALSE(calculation_aborted());
        EXPECT_EQ(STEU.LM, c.LM);
        EXPECT_EQ(VERF.LR, c.LR);
        const std::vector<std::string>& where = (c.TVR == 2) ? window() : report();
        const std::vector<std::string>& elsewhere = (c.TVR == 2) ? report() : window();
        if (!c.message) {
            EXPECT_TRUE(report().empty());
            EXPECT_TRUE(window().empty());
            continue;
        }
        ASSERT_EQ(where.size(), 5u);
        EXPECT_TRUE(elsewhere.empty());
        EXPECT_EQ(where[0].substr(0, 31), " Vorhandenes Moment M_Ed,res = ");
        EXPECT_EQ(where[0].substr(42),
                  "   ist um  " + std::string(c.factor == 1.05f ? "5.000" : "0.110") + " % GRÖSSER");
        EXPECT_EQ(where[1].substr(0, 31), " als    GRENZTRAGMOMENT M_Gr = ");
        EXPECT_EQ(where[1].substr(42), "   mit Hyperbel-Verlauf und f_cm");
        EXPECT_EQ(where[2].substr(0, 30), " Verzerrungszustand   eps_c2 =");
        EXPECT_EQ(where[3].substr(0, 30), " Drehung der Nulllinie  BETA =");
        EXPECT_EQ(where[4], "");
        if (c.TVR == 1) {
            EXPECT_EQ(EINAUS.KSU, 5);
        }
    }
}

// In the stiffness passes a small moment (up to about BRUCHM/20) with a force tolerance of 1 % is
// accepted within 5 %.
TEST_F(AppliedMoment, StiffnessPassesCoarsenTheMomentTolerance) {
    beam();
    STEU.DIFZ = 100.0f;
    for (int TVR : {1, 2}) {
        EquilibriumCall c = context(TVR);
        c.setup();
        BRCH.BRUCHM = 0.26f;
        GREN.GRENZM = 0.28f;
        VERF.RM = 0.012f;  // below BRUCHM/20
        RAND.LD = 1;
        c.stepS1();
        EXPECT_EQ(c.DDD, TVR == 2 ? 50.0f : 100.0f);
        EXPECT_EQ(c.FAKD, TVR == 2 ? 1000.0f : 10000.0f);
    }
    LAST.RMX = 0.012f;
    glgew(0, 2);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(STEU.LM, 0);
    EXPECT_LE(std::fabs(VERF.TM / VERF.RM - 1.0f), 0.05f);
}

// The search of the limit edge strains on its own, with prepared words.
class LimitStrainSearch : public EquilibriumTest {
  protected:
    void SetUp() override {
        EquilibriumTest::SetUp();
        DEHN.EPSDK = -0.002f;
        DEHN.EPSZK = 0.005f;
        DEHN.EPSDV = -0.002f;
        DEHN.EPSDU = -0.0035f;
        DEHN.EPSZV = 0.025f;
        DEHN.EPSFSV = 0.002174f;
        VERF.RM = 0.1f;
        VERF.TM = 0.12f;
        VERF.RD = -0.001f;
        VERF.RZ = 0.003f;
    }
};

TEST_F(LimitStrainSearch, PhaseOneStartsWithAStepFromAPeakOnTheGrid) {
    struct Case {
        float EPSDV, RDD;
    };
    // -2.0 per mille lies on the grid of 0.1*EPSDK: a step of 0.2 per mille; -2.3 is cut to -2.2 first.
    for (const Case& c : {Case{-0.002f, -0.0018f}, Case{-0.0023f, -0.0022f}}) {
        DEHN.EPSDV = c.EPSDV;
        VERF.LR = -1;
        RAND.LD = -1;
        RAND.RDD = c.EPSDV;
        RAND.DIF = 0.02f;
        int LUMK = 0;
        VERZER(LUMK, 0, 0, 0, 1);
        EXPECT_EQ(VERF.LR, 1);
        EXPECT_FLOAT_EQ(RAND.RDD, c.RDD) << c.EPSDV;
    }
}

TEST_F(LimitStrainSearch, SteelTargetStepsToTheYieldStrainFirst) {
    VERF.LR = 4;
    RAND.IFAKGR = 1;
    RAND.FKORGR = 1.0f;
    RAND.DIF = 0.02f;
    RAND.DAFGRM = 0.03f;
    RAND.RDZ = 0.005f;
    RAND.LZG = 0;
    HILF.EPSZKF = 0.005f;
    HILF.IRZA = 0;
    int LUMK = 0;
    VERZER(LUMK, 0, 0, 0, 1);  // 0.005 - 0.0005 does not reach the yield strain
    EXPECT_FLOAT_EQ(RAND.RDZ, 0.0045f);
    HILF.EPSZKF = 0.05f;
    VERZER(LUMK, 0, 0, 0, 1);  // 0.0045 - 0.005 crosses it: the target is the yield strain
    EXPECT_FLOAT_EQ(RAND.RDZ, 0.002174f);
    EXPECT_EQ(HILF.IRZA, 1);
    EXPECT_NEAR(HILF.RZALT, -0.0005f, 1e-9f);
}

TEST_F(LimitStrainSearch, GivingUpAndItsReport) {
    // Both messages open with three empty lines and the name of the routine.
    const Lines head = {
        "", "", "", "      Unterprogramm  VERZER  abgebrochen", "      ==================================",
        "",
    };
    const Lines give_up =
        join({head,
              {
                  "      ABBRUCH BEI   IFAK = 6   IFAKGR = 5   UND   FKOR = 1.00000   KORF = 0",
                  "",
                  "      GRENZRANDVERZERRUNGEN     RDD = -0.2000E-02   RDZ =  0.2500E-01",
                  "",
                  "      LETZTER VERZERRUNGSZUSTAND   RD = -0.1000E-02   RZ =  0.3000E-02",
                  "",
                  "      IST-MOMENT  TM =  0.12000000   SOLL-MOMENT  RM =  0.10000000",
              }});
    const Lines bad_word = join({head,
                                 {
                                     "      EINE DER FOLGENDEN STEUERGROESSEN HAT UNZULÄSSIGEN WERT",
                                     "",
                                     "      LD = 0     LR = 1",
                                     "      LRR = 0    LRT = 0",
                                     "      LIT = 0    LZG = 0",
                                     "      NTM = 5",
                                 }});
    for (int TVR : {1, 2}) {
        for (bool both_compressed : {false, true}) {
            SetUp();
            SCOPED_TRACE(::testing::Message() << "TVR " << TVR << (both_compressed ? ", compressed" : ""));
            if (both_compressed) VERF.RZ = -0.0005f;
            words_that_give_up();
            RAND.RDD = -0.002f;
            RAND.RDZ = 0.025f;
            int LUMK = 0;
            VERZER(LUMK, 0, 0, 0, TVR);
            EXPECT_EQ(STEU.LM, both_compressed ? -2 : -1);
            // The search writes nothing itself; the reason goes to the report once, and with the words
            // of the moment it gave up even when they changed since.
            EXPECT_TRUE(report().empty());
            RAND.IFAKGR = 1;
            VERF.TM = 0.5f;
            report_limit_search_abort(TVR);
            if (TVR == 1) {
                EXPECT_TRUE(report().empty());
            } else if (!both_compressed) {
                EXPECT_EQ(report(), give_up);
                EXPECT_EQ(EINAUS.KSU, 13);
            } else {
                EXPECT_EQ(report().size(), 13u);
            }
            report_limit_search_abort(TVR);
            EXPECT_EQ(report().size(), TVR == 1 ? 0u : 13u);
        }
        SetUp();
        VERF.LR = 1;
        RAND.IFAKGR = 1;
        RAND.NTM = 5;
        int LUMK = 0;
        VERZER(LUMK, 0, 0, 0, TVR);
        EXPECT_EQ(STEU.LM, -1);
        report_limit_search_abort(TVR);
        if (TVR == 1) {
            EXPECT_TRUE(report().empty());
        } else {
            EXPECT_EQ(report(), bad_word);
            EXPECT_EQ(EINAUS.KSU, 12);
        }
        // A give-up forgotten (the state was found after all) is not reported.
        SetUp();
        VERF.LR = 1;
        RAND.IFAKGR = 1;
        RAND.NTM = 5;
        VERZER(LUMK, 0, 0, 0, TVR);
        forget_limit_search_abort();
        report_limit_search_abort(TVR);
        EXPECT_TRUE(report().empty());
    }
}

// In a stiffness pass the reason why the limit-strain search gave up stands in the report only when the
// state stays given up: the direct search that finds it after all leaves no message of an abort in front
// of the results that rest on that state.
TEST_F(AppliedMoment, GiveUpOfTheLimitStrainSearchIsReportedOnlyForAStateLost) {
    for (bool reachable : {true, false}) {
        SetUp();
        SCOPED_TRACE(reachable ? "found directly" : "not found");
        EquilibriumCall c = turned_state(2);
        if (!reachable) DEHN.EPSDU = -0.00005f;
        STEU.LU = 0;
        words_that_give_up();
        c.run(Step::S6d);
        EXPECT_EQ(STEU.LM, reachable ? 0 : -1);
        const Lines r = report();
        const bool reported =
            std::find(r.begin(), r.end(), "      Unterprogramm  VERZER  abgebrochen") != r.end();
        EXPECT_EQ(reported, !reachable);
        if (reachable) {
            EXPECT_NEAR(VERF.TM / 0.05f, 1.0f, 0.001f);
        }
    }
}

// A force iteration that runs out under the applied moment hands the state to the direct search, which
// finds it. When that finds no plane either (here the ultimate strain of the law leaves none that carries
// the moment) the state is given up (LM = -1) as the last state of the iteration, not as another one. Both
// leave their final body in section axes.
TEST_F(AppliedMoment, ForceIterationOutOfStepsUnderTheAppliedMoment) {
    for (bool reachable : {true, false}) {
        SetUp();
        SCOPED_TRACE(reachable ? "found directly" : "not found");
        EquilibriumCall c = turned_state();
        if (!reachable) DEHN.EPSDU = -0.00005f;
        c.LZENTR = 0;
        STEU.LU = 0;
        c.run(Step::B6);
        if (reachable) {
            EXPECT_EQ(STEU.LM, 0);
            EXPECT_EQ(VERF.LR, 5);
            EXPECT_NEAR(VERF.TM / 0.05f, 1.0f, 0.001f);
            EXPECT_EQ(LUMK, 0);  // bent with the load, in its frame
            EXPECT_EQ(VERF.BETA, 0.0f);
        } else {
            EXPECT_EQ(STEU.LM, -1);
            EXPECT_EQ(VERF.RD, -0.001f);
            EXPECT_EQ(VERF.RZ, 0.002f);
            EXPECT_EQ(VERF.BETA, 3.1415927f);
        }
        ASSERT_GE(DIMS.ND, 3);
        for (int i = 1; i <= DIMS.ND; ++i) {
            EXPECT_GE(a.YD(i), -1e-6f);
            EXPECT_LE(a.YD(i), 0.6f + 1e-5f);
        }
    }
}

// A search that stalls keeps its last state only within the window in which the residual tests take a
// state as found (three moment tolerances); beyond it the state is searched directly.
TEST_F(AppliedMoment, StalledSearchKeepsOnlyAStateWithinTheMomentTolerance) {
    for (float inner : {0.05008f, 0.06f}) {
        SetUp();
        SCOPED_TRACE(inner);
        EquilibriumCall c = turned_state();
        STEU.LU = 0;
        c.DDD = 10.0f;
        c.FAKD = 10000.0f;
        VERF.TM = inner;
        VERF.LR = 2;
        RAND.DIF = inner - 0.05f;
        RAND.DAFGRM = 0.0f;
        HI_G.TMA = 0.05f;
        c.LRTM = 3;  // the fourth stalled state in a row
        c.LDIFA = 0;
        c.LDIF = 4;
        c.run(Step::S5b);
        EXPECT_EQ(STEU.LM, 0);
        if (inner == 0.05008f) {
            EXPECT_EQ(VERF.LR, 6);
            EXPECT_EQ(VERF.TM, inner);
        } else {
            EXPECT_EQ(VERF.LR, 5);
            EXPECT_NEAR(VERF.TM / 0.05f, 1.0f, 0.001f);
        }
    }
}

// A new limit edge strain beyond the admissible one gives the search up with its message; the state found
// directly after it has its body, which the torsion values read, in section axes in both calling modes.
TEST_F(AppliedMoment, LimitEdgeStrainBeyondTheAdmissibleOne) {
    for (int TVR : {1, 2}) {
        SetUp();
        EquilibriumCall c = turned_state(TVR);
        VERF.TM = 0.04f;
        RAND.RDD = -0.004f;
        STEU.LU = 0;
        c.run(Step::B7);
        // The search is given up with its message; the state is then found directly.
        EXPECT_EQ(STEU.LM, 0);
        EXPECT_NEAR(VERF.TM / 0.05f, 1.0f, 0.001f);
        const std::vector<std::string> expected = {
            "", " ABBRUCH DER ITERATION NACH KRÜMMUNGSWECHSEL",
            "", " DIE NEUE GRENZRANDVERZERRUNG   -4.0000E-03  WIRD GRÖSSER ALS",
            "", " ZULÄSSIG. LETZTER STAND DER RECHNUNG ..",
            "", " e_c2 = -1.0000E-03   e_s1 =  2.0000E-03",
            "", " M_res =  0.05000000    M_EqS =  0.04000000",
            "", ""};
        EXPECT_EQ(report(), expected);
        EXPECT_EQ(EINAUS.KSU, 12);
        for (int i = 1; i <= DIMS.ND; ++i) EXPECT_GE(a.YD(i), 0.0f);
    }
}

}  // namespace
}  // namespace talvor::testing
