// The failure and limit passes of the section equilibrium: resistances checked by hand and from outside,
// the return rules, the aborts and the final compression body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "equilibrium_fixture.h"
#include "frame/report_frame.h"
#include "strip_reference.h"

namespace talvor::testing {
namespace {

class FailureState : public EquilibriumTest {
  protected:
    void load(float RMX, float RMY) {
        LAST.RMX = RMX;
        LAST.RMY = RMY;
    }

    std::vector<std::pair<double, double>> corners() const {
        std::vector<std::pair<double, double>> c;
        for (int i = 1; i <= DIMS.NB; ++i) c.emplace_back(a.XB(i), a.YB(i));
        return c;
    }
    // The steel of the section for the reference (bars with their plateau, tendons with hardening).
    std::vector<RefSteel> steel(float SF = 1.15f) const {
        std::vector<RefSteel> s;
        for (int i = 1; i <= DIMS.NF; ++i) {
            const double fyd = a.BETF(i) / SF, fy = fyd / a.EF(i);
            const double slope = (a.BFU(i) / SF - fyd) / (DEHN.EPSZ - fy);
            s.push_back({a.XF(i), a.YF(i), a.FE(i), 0.0, a.EF(i), fyd, slope});
        }
        for (int i = 1; i <= DIMS.NV; ++i) {
            const double E = a.EV(i), fyd = a.BETV(i, 2) / SF, e0 = LAST.GAMVU * a.ZV(i) / (E * a.FV(i));
            const double slope = (a.BVU(i) / SF - fyd) / (DEHN.EPSZ + e0 - fyd / E);
            s.push_back({a.XV(i), a.YV(i), a.FV(i), e0, E, fyd, slope});
        }
        return s;
    }
    // The failure state re-integrated independently: forces balance and the moment vector has the
    // magnitude BRUCHM in the direction of the load.
    void expect_failure_state_checks_out() {
        const double law[4] = {WERK.A(1), WERK.A(2), WERK.A(3), WERK.A(4)};
        const RefState r = reference_state(corners(), steel(), BRCH.BETU, BRCH.RDU, BRCH.RZU, law, LAST.ANK);
        EXPECT_LE(std::fabs(r.N), 1.05 * STEU.DIFZ / STEU.FAKZ * std::fabs(BRCH.DBU));
        EXPECT_NEAR(r.M / BRCH.BRUCHM, 1.0, 2e-4);
        double d = r.angle - VERF.ALFA;
        while (d > M_PI) d -= 2 * M_PI;
        while (d < -M_PI) d += 2 * M_PI;
        // The working count of the angle tolerance is the given one widened by 0.0001 rad.
        EXPECT_LE(std::fabs(d), BRCH.DIFWU / STEU.FAKW + 0.0001 + 1e-6);
    }
};

TEST_F(FailureState, UltimateMomentOfARectangleByHand) {
    // Parabola to -2 per mille (alpha_R = 2/3, k_a = 3/8): T = 0.52174 MN, x = 0.15345 m,
    // eps_s = 5.168 per mille, M_Rd = T*(d - 0.375*x) = 0.25693 MNm.
    beam();
    glgew(1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_NEAR(BRCH.BRUCHM / 0.25693, 1.0, 0.002);
    EXPECT_FLOAT_EQ(BRCH.RDU, -0.002f);
    EXPECT_NEAR(BRCH.RZU, 0.005168, 0.00002);
    EXPECT_NEAR(BRCH.DBU, -0.5217, 0.0005);
    EXPECT_EQ(BRCH.BETU, 0.0f);
    EXPECT_EQ(STEU.LM, 0);
    EXPECT_EQ(VERF.LR, -1);
    EXPECT_EQ(BRCH.LWU, 0);
    EXPECT_EQ(BRCH.LGU, VERF.LG);
}

TEST_F(FailureState, UltimateMomentWithTheFittedLawOfTheBuilders) {
    // C30/37 parabola-rectangle law (fcd 17.0, eps_c2 -2, eps_cu2 -3.5 per mille) as the material input
    // builds it: alpha_R = 0.80952, k_a = 0.41597, x = 0.12637 m, eps_s = 11.73 per mille,
    // M_Rd = 0.25953 MNm.
    c30_37_laws();
    ASSERT_FLOAT_EQ(DEHN.EPSD, -0.0035f);
    ASSERT_FLOAT_EQ(DEHN.EPSZ, 0.025f);
    beam();
    glgew(1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_NEAR(BRCH.BRUCHM / 0.25953, 1.0, 0.02);
    EXPECT_NEAR(BRCH.RZU / 0.01173, 1.0, 0.1);
    EXPECT_EQ(BRCH.BETU, 0.0f);
}

// A failure state compressed over its whole depth turns about the pivot of the codes' strain domain (the
// strain eps_c2 = -2 per mille at 3/7 of the depth below the compression edge) instead of holding its edge
// at eps_cu2 = -3.5 per mille; under a normal force that leaves the lowest fibre in tension the edge stays on
// its limit. Both checked from outside, by strips.
TEST_F(FailureState, WholeDepthCompressedTurnsAboutThePivot) {
    for (const float N : {-2.9f, -1.0f}) {
        SetUp();
        SCOPED_TRACE(N);
        c30_37_laws();
        beam();
        LAST.ANK = N;
        LAST.XGS = 0.0f;
        LAST.YGS = 0.3f;
        load(0.05f, 0.0f);
        glgew(1);
        ASSERT_FALSE(calculation_aborted());
        const double rd = BRCH.RDU, rz = BRCH.RZU;
        // The lowest steel lies 0.55 below the top of the 0.60 deep section.
        const auto at = [&](double depth) { return rd + (rz - rd) * depth / 0.55; };
        if (N < -2.0f) {
            EXPECT_LT(at(0.60), 0.0);                         // the whole depth compressed
            EXPECT_NEAR(at(0.60 * 3.0 / 7.0), -0.002, 2e-6);  // on the pivot
            EXPECT_GT(rd, -0.0035);
        } else {
            EXPECT_GT(at(0.60), 0.0);
            EXPECT_FLOAT_EQ(BRCH.RDU, -0.0035f);
        }
        const double law[4] = {WERK.A(1), WERK.A(2), WERK.A(3), WERK.A(4)};
        const RefState r = reference_state(corners(), steel(), BRCH.BETU, rd, rz, law, N);
        EXPECT_LE(std::fabs(r.N), 2e-4 * std::fabs(N));
        // The moment about the point of the normal force.
        EXPECT_NEAR((r.MX - N * 0.3) / BRCH.BRUCHM, 1.0, 5e-4);
    }
}

TEST_F(FailureState, BiaxialBendingOfASquareIsSymmetric) {
    const TestSection square{
        "square 0.40", {{-0.2f, 0.4f}, {-0.2f, 0.0f}, {0.2f, 0.0f}, {0.2f, 0.4f}}, 0.16, 0.2, 0, 0};
    float moments[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        SetUp();
        section(square);
        for (float x : {-0.15f, 0.15f})
            for (float y : {0.05f, 0.35f}) bar(x, y, 0.0005f);
        const float a45 = (k == 0 ? 1.0f : -1.0f) * STEU.PI / 4.0f;
        load(0.1f * std::cos(a45), 0.1f * std::sin(a45));
        glgew(1);
        ASSERT_FALSE(calculation_aborted());
        moments[k] = BRCH.BRUCHM;
        EXPECT_LE(std::fabs(BRCH.BETU - a45), BRCH.DIFWU / STEU.FAKW + 0.0001f);
        expect_failure_state_checks_out();
    }
    EXPECT_NEAR(moments[0] / moments[1], 1.0, 1e-5);
}

TEST_F(FailureState, SkewLoadsCheckedFromOutside) {
    const float a20 = 20.0f * 3.1415927f / 180.0f;
    for (int k = 0; k < 2; ++k) {
        SetUp();
        SCOPED_TRACE(k == 0 ? "rectangle" : "T");
        if (k == 0) {
            beam();
        } else {
            reinforced_t();
        }
        load(0.1f * std::cos(a20), 0.1f * std::sin(a20));
        glgew(1);
        ASSERT_FALSE(calculation_aborted());
        expect_failure_state_checks_out();
    }
}

TEST_F(FailureState, LimitStateReturnsRightAfterItsCopy) {
    beam();
    load(-0.05f, 0.0f);  // hogging: the neutral-axis frame is turned by half a turn
    IDEX = Idex{77, 77, 77, 77, 77, 77, 77, 77, 7.7f, 7.7f};
    VERF.RZM = 9.9f;
    glgew(-1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(VERF.LR, -1);
    EXPECT_EQ(STEU.LM, 0);
    EXPECT_GT(BRCH.BRUCHM, 0.0f);
    EXPECT_FLOAT_EQ(GREN.GRENZM, VERF.TM);
    EXPECT_FLOAT_EQ(GREN.GRD, VERF.RD);
    EXPECT_EQ(GREN.LWV, VERF.LW);
    EXPECT_EQ(GREN.LGV, VERF.LG);
    // No final body: the body stays in the neutral-axis frame (the compressed bottom is on top there).
    for (int i = 1; i <= DIMS.ND; ++i) EXPECT_LE(a.YD(i), 0.0f);
    const Idex& x = IDEX;
    for (int v : {x.IMAXDX, x.IMAXDY, x.IMINDY, x.IMAXFY, x.IMAXVY, x.KKVF, x.NZUG, x.NDRK}) EXPECT_EQ(v, 77);
    EXPECT_NE(x.R, 7.7f);
    EXPECT_NE(x.DD, 7.7f);
    EXPECT_EQ(VERF.RZM, 9.9f);
}

TEST_F(FailureState, LimitStateIsTheFailureStateForTheLawsThatServeBoth) {
    for (float STW : {-2.0f, 1.0f, -1.0f}) {
        SetUp();
        SCOPED_TRACE(STW);
        STEU.STW = STW;
        beam();
        glgew(-1);
        ASSERT_FALSE(calculation_aborted());
        EXPECT_EQ(GREN.GRENZM, BRCH.BRUCHM);
        EXPECT_EQ(GREN.GRD, BRCH.RDU);
        EXPECT_EQ(GREN.GRZ, BRCH.RZU);
        EXPECT_EQ(GREN.GDB, BRCH.DBU);
        EXPECT_EQ(GREN.BETG, BRCH.BETU);
        EXPECT_EQ(GREN.LWV, 0);
        EXPECT_EQ(GREN.LGV, 0);
        EXPECT_EQ(BRCH.LGU, 15);
    }
}

// A compressive normal force beyond the squash load (3.58 MN) cannot be balanced.
TEST_F(FailureState, NormalForceBeyondTheSquashLoadAborts) {
    // The message in the report, with the section of the guide that lists causes and remedies; the
    // control window learns of it and of the section when the report goes elsewhere.
    const std::vector<std::string> text = {
        "", " ITERATION GRENZZUSTAND ABGEBROCHEN NACH SCHRITT    6 +  7",
        "", " RANDVERZERRUNGEN..   e_c2 = -2.0000E-03   e_s1 = -5.0000E-03",
        "", " siehe Benutzeranleitung Abschnitt 4.1, Abbruch der Gleichgewichtsiteration"};
    for (bool screen : {false, true}) {
        SetUp();
        SCOPED_TRACE(screen ? "screen" : "file");
        if (screen) EINAUS.NDA = EINAUS.KRW;
        beam();
        LAST.ANK = -4.0f;
        glgew(1);
        EXPECT_TRUE(calculation_aborted());
        if (screen) {
            EXPECT_EQ(window(), text);
        } else {
            EXPECT_EQ(report(), text);
            EXPECT_EQ(window(),
                      (std::vector<std::string>{
                          "  UP GLGEW Gleichgewichtsiteration abgebrochen",
                          "  siehe Benutzeranleitung Abschnitt 4.1, Abbruch der Gleichgewichtsiteration"}));
        }
    }
}

// The final body of a failure state: in section axes inside the outline, with its extreme corners.
TEST_F(FailureState, FinalBodyAfterTheFailurePass) {
    beam();
    const float a20 = 20.0f * 3.1415927f / 180.0f;
    load(0.1f * std::cos(a20), 0.1f * std::sin(a20));
    IDEX = Idex{77, 77, 77, 77, 77, 77, 77, 77, 7.7f, 7.7f};
    VERF.RZM = 9.9f;
    glgew(1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(VERF.RZM, 9.9f);
    const int ND = DIMS.ND;
    ASSERT_GE(ND, 3);
    for (int i = 1; i <= ND; ++i) {
        EXPECT_GE(a.XD(i), -0.15f - 1e-5f);
        EXPECT_LE(a.XD(i), 0.15f + 1e-5f);
        EXPECT_GE(a.YD(i), -1e-5f);
        EXPECT_LE(a.YD(i), 0.6f + 1e-5f);
    }
    float xmax = -1, ymax = -1, ymin = 1;
    for (int i = 1; i <= ND; ++i)
        xmax = std::fmax(xmax, a.XD(i)), ymax = std::fmax(ymax, a.YD(i)), ymin = std::fmin(ymin, a.YD(i));
    EXPECT_EQ(a.XD(IDEX.IMAXDX), xmax);
    EXPECT_EQ(a.YD(IDEX.IMAXDY), ymax);
    EXPECT_EQ(a.YD(IDEX.IMINDY), ymin);
    EXPECT_EQ(IDEX.KKVF, 1);
    EXPECT_EQ(a.YFN(IDEX.NZUG), std::fmax(a.YFN(1), a.YFN(2)));
    // No effective tension zone without fibres.
    EXPECT_EQ(a.YBN(DIMS.NDD), 0.0f);
    // The body in the frame of the neutral axis holds the strain ordinates: none below the axis.
    for (int i = 1; i <= ND; ++i) EXPECT_LE(ALDI.YBD(i), VERF.DY + 0.0011f);
}

TEST_F(FailureState, FinalBodyOfAUniformStateAndTheGoverningSteel) {
    beam();
    tendon(0.0f, 0.55f, 0.0005f, 0.3f);  // at the ordinate of the bars: the tendon governs
    EquilibriumCall c = context();
    c.setup();
    c.angle_head();
    c.force_head();
    VERF.RD = -0.002f;
    VERF.RZ = 0.004f;
    ASSERT_EQ(c.evaluate(), Step::F1);
    STEU.LU = 1;
    a.YBN(DIMS.NDD) = 5.0f;
    EXPECT_EQ(c.final_body(), Step::Return);
    EXPECT_EQ(IDEX.KKVF, 0);
    EXPECT_EQ(IDEX.NZUG, 1);
    EXPECT_EQ(a.YBN(DIMS.NDD), 0.0f);

    // A uniform strain: the whole outline in section axes, RZM = RD.
    VERF.AE = 0.0f;
    VERF.RD = -0.001f;
    a.YBN(DIMS.NDD) = 5.0f;
    EXPECT_EQ(c.final_body(), Step::Return);
    EXPECT_EQ(DIMS.ND, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(a.XD(i), a.XB(i));
        EXPECT_EQ(a.YD(i), a.YB(i));
    }
    EXPECT_EQ(VERF.RZM, -0.001f);
    EXPECT_EQ(a.YBN(DIMS.NDD), 0.0f);
}

// Only the kinds of steel that exist compete for the governing tension steel, also where every ordinate
// of the frame is negative.
TEST_F(FailureState, GoverningSteelWithOneKindOfSteel) {
    beam(-1.0f);  // outline from z = -1.0 to -0.4, bars at -0.45
    glgew(1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_NEAR(BRCH.BRUCHM / 0.25693, 1.0, 0.002);
    EXPECT_EQ(IDEX.KKVF, 1);
    EXPECT_EQ(IDEX.NZUG, 1);

    SetUp();
    section(rectangle_30_60(), -1.0f);
    tendon(0.0f, -0.45f, 0.0006f, 0.2f);
    glgew(1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(IDEX.KKVF, 0);
    EXPECT_EQ(IDEX.NZUG, 1);
}

// The final body is checked against its arrays like the bodies of the iterations.
TEST_F(FailureState, FinalBodyBeyondTheArrays) {
    comb_section();
    EquilibriumCall c = context();
    c.setup();
    c.angle_head();
    VERF.AE = 0.001f;
    VERF.DY = 0.6f;
    STEU.LU = 1;
    EXPECT_EQ(c.final_body(), Step::Return);
    EXPECT_TRUE(calculation_aborted());
    EXPECT_EQ(window(), std::vector<std::string>{" Abbruch in UP GLGEW-BDKR2 - Dimensionierung zu klein"});
}

// The equilibrium with its arguments one by one gives the same state.
TEST_F(FailureState, ArgumentsOneByOne) {
    beam();
    STEU.LU = 1;
    using Flat = void (*)(Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>,
                          Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>,
                          Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Mat<float>,
                          Vec<float>, Vec<float>, Mat<float>, Vec<float>, Mat<float>, Vec<float>, int&, int,
                          int, int, int);
    const Flat flat = &GLGEW;
    flat(a.XB, a.YB, a.XF, a.YF, a.FE, a.XV, a.YV, a.FV, a.ZV, a.XD, a.YD, a.XBN, a.YBN, a.XFN, a.YFN, a.XVN,
         a.YVN, a.EF, a.BETF, a.BFU, a.EMF, a.SIGE, a.EV, a.BETV, a.BVU, a.EMV, a.SIGV, LUMK, 0, 0, 0, 1);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_NEAR(BRCH.BRUCHM / 0.25693, 1.0, 0.002);
}

}  // namespace
}  // namespace talvor::testing
