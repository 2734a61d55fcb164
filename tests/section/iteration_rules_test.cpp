// Rules of the force and angle iterations, observed through the trace of the iterations and through the
// per-call context. The calls run the failure and the limit pass (LU = -1): a call of the failure state
// alone under a load searches the state in the load direction before any iteration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equilibrium_fixture.h"
#include "frame/report_frame.h"

namespace talvor::testing {
namespace {

class IterationRules : public EquilibriumTest {
  protected:
    // The edge strains of the force steps in the trace, as printed, up to the first moment block.
    std::vector<std::string> first_force_iteration() const {
        std::vector<std::string> steps;
        for (const std::string& l : report()) {
            if (l.rfind(" Winkel M_EqS", 0) == 0) break;
            if (l.rfind(" L =", 0) == 0) steps.push_back(l.substr(9, 42));
        }
        return steps;
    }
    // DB + Z of a strain state of the failure pass.
    float section_force(float RD, float RZ) {
        EquilibriumCall c = context();
        c.setup();
        c.angle_head();
        c.force_head();
        VERF.RD = RD;
        VERF.RZ = RZ;
        c.evaluate();
        return VERF.DB + VERF.Z;
    }
};

TEST_F(IterationRules, AFirstResidualWithinTheToleranceNeedsNoStep) {
    beam();
    LAST.ANK = section_force(-0.002f, 0.025f);
    glgew(-1, 1, 1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(first_force_iteration(),
              std::vector<std::string>{"   e_c2 = -2.0000E-03   e_s1 =  2.5000E-02"});
    EXPECT_EQ(BRCH.LGU, 0);
    EXPECT_FLOAT_EQ(BRCH.RZU, 0.025f);
}

TEST_F(IterationRules, AStepAcrossTheYieldStrainEvaluatesTheYieldStrainFirst) {
    beam();
    LAST.ANK = -0.3f;
    glgew(-1, 1, 1);
    ASSERT_FALSE(calculation_aborted());
    const std::vector<std::string> steps = first_force_iteration();
    ASSERT_GE(steps.size(), 7u);
    EXPECT_EQ(steps[4], "   e_c2 = -2.0000E-03   e_s1 =  5.0000E-03");
    EXPECT_EQ(steps[5], "   e_c2 = -2.0000E-03   e_s1 =  2.1740E-03");  // the bars' yield strain
}

// The edges meet with the residual of one sign: the uniform state, then back from the remembered
// concrete strain one decade finer until the plane has a curvature again.
TEST_F(IterationRules, UniformStateAndTheStepBackOneDecadeFiner) {
    section(rectangle_30_60());
    LAST.ANK = -1.40f;  // between the forces at (-0.6, -0.5) and the uniform -0.5 per mille
    STEU.LI = 1;
    EquilibriumCall c = context();
    c.setup();
    c.angle_head();
    RAND.RDD = -0.002f;
    RAND.RDZ = -0.0005f;
    c.run(Step::ForceHead);
    const std::vector<std::string> steps = first_force_iteration();
    const auto at = std::find(steps.begin(), steps.end(), "   e_c2 = -5.0000E-04   e_s1 = -5.0000E-04");
    ASSERT_NE(at, steps.end()) << "no uniform state";
    ASSERT_GE(at - steps.begin(), 1);
    EXPECT_EQ(*(at - 1), "   e_c2 = -6.0000E-04   e_s1 = -5.0000E-04");
    ASSERT_NE(at + 1, steps.end());
    EXPECT_EQ(*(at + 1), "   e_c2 = -5.2000E-04   e_s1 = -5.0000E-04");
}

TEST_F(IterationRules, AConcreteStepAboveZeroEndsAtZero) {
    beam();
    EquilibriumCall c = context();
    c.setup();
    RAND.LD = 1;
    c.IFAK = 1;
    c.FKOR = 1.0f;
    c.LDD = 1;
    c.RV = DEHN.EPSDK * HI_G.FAK;
    VERF.RD = -0.00015f;
    EXPECT_EQ(c.stepF8(), Step::F10);
    EXPECT_EQ(VERF.RD, 0.0f);
}

// The limit pass starts from the ultimate strain of the deformation law; a first residual of 10 to 50
// tolerances moves the concrete edge to that strain cut to a multiple of 0.1*EPSDK.
TEST_F(IterationRules, LimitPassStartsBelowTheUltimateStrain) {
    beam();
    DEHN.EPSDU = -0.0035f;
    EquilibriumCall c = context();
    c.setup();
    c.set_limit_pass_values();
    c.angle_head();
    c.force_head();
    VERF.RD = -0.0035f;
    VERF.RZ = 0.025f;
    c.evaluate();
    // A residual of 3 % of the concrete force (30 tolerances).
    LAST.ANK = VERF.DB + VERF.Z + 0.03f * std::fabs(VERF.DB);
    glgew(-1, 1, 0, 1);
    ASSERT_FALSE(calculation_aborted());
    const std::vector<std::string>& r = report();
    const auto title = std::find(r.begin(), r.end(), " **** Iterationsschritte für Verformungszustand ****");
    ASSERT_NE(title, r.end());
    std::vector<std::string> steps;
    for (auto l = title; l != r.end(); ++l)
        if (l->rfind(" L =", 0) == 0) steps.push_back(l->substr(9, 42));
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "   e_c2 = -3.5000E-03   e_s1 =  2.5000E-02");
    EXPECT_EQ(steps[1], "   e_c2 = -3.4000E-03   e_s1 =  2.5000E-02");
}

// A trace level 3 switches the trace on in the first force iteration after three force steps.
TEST_F(IterationRules, TraceLevelCountsForceSteps) {
    beam();
    const float a20 = 20.0f * 3.1415927f / 180.0f;
    LAST.RMX = 0.1f * std::cos(a20);
    LAST.RMY = 0.1f * std::sin(a20);
    glgew(-1, 1, 3);
    ASSERT_FALSE(calculation_aborted());
    const std::vector<std::string>& r = report();
    const auto first =
        std::find_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind(" LW =", 0) == 0; });
    ASSERT_NE(first, r.end());
    EXPECT_EQ(first->substr(0, 10), " LW =    1");
}

// Three changes of sign of the angle difference in consecutive angle steps at the half-difference level
// raise the angle tolerance by a quarter; the raised count goes with the failure state, and STEU.DIFW keeps
// the count of the last state accepted (here the limit state's).
TEST_F(IterationRules, OscillatingAngleRelaxesTheTolerance) {
    section(rectangle_30_60());
    bar(0.0876310319f, 0.449360818f, 0.000821867317f);
    LAST.RMX = 0.00520437723f;
    LAST.RMY = -0.0998644829f;
    STEU.DIFW = 1850.0f;
    glgew(-1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(BRCH.DIFWU, 2312.0f);
    EXPECT_EQ(STEU.DIFW, GREN.DIFG);
}

// A section without load turned by the sign of its moment about the other axis ends the call at the
// third change of sign; the accepted state goes into BRCH (and GREN for the limit state) as on the
// normal end, so no caller reads the state of an earlier section.
TEST_F(IterationRules, ZeroLoadAngleSearchLeavesItsState) {
    for (int LU : {1, -1}) {
        SetUp();
        SCOPED_TRACE(LU);
        section(rectangle_30_60());
        bar(0.1f, 0.55f, 0.0008f);
        BRCH = Brch{99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
        GREN = Gren{99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
        STEU.LU = LU;
        EquilibriumCall c = context();
        c.setup();
        c.angle_head();
        c.force_head();
        VERF.RD = -0.002f;
        VERF.RZ = 0.006f;
        c.evaluate();
        c.moments();
        ASSERT_NE(VERF.TMY, 0.0f);
        LUMK = 1;
        c.LWK = 1;
        c.TYA = -VERF.TMY;
        c.run(Step::A1);
        ASSERT_FALSE(calculation_aborted());
        EXPECT_EQ(VERF.LR, 5);
        EXPECT_FLOAT_EQ(BRCH.BRUCHM, std::hypot(VERF.TMX, VERF.TMY));
        EXPECT_EQ(BRCH.RDU, -0.002f);
        EXPECT_EQ(BRCH.RZU, 0.006f);
        EXPECT_EQ(BRCH.DBU, VERF.DB);
        EXPECT_EQ(BRCH.LGU, VERF.LG);
        if (LU < 0) {
            EXPECT_EQ(GREN.GRENZM, BRCH.BRUCHM);
            EXPECT_EQ(GREN.GRD, -0.002f);
        } else {
            EXPECT_EQ(GREN.GRENZM, 99.0f);
        }
    }
}

}  // namespace
}  // namespace talvor::testing
