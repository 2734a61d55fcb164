// Set-up of an equilibrium call, one strain state, the inner moments and the moment test, through the
// per-call context.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "equilibrium_fixture.h"
#include "frame/report_frame.h"
#include "section/steel_law.h"
#include "strip_reference.h"

namespace talvor::testing {
namespace {

class StrainState : public EquilibriumTest {
  protected:
    // The context after the set-up and the head of the first angle step and force iteration.
    EquilibriumCall& prepared(EquilibriumCall& c) {
        c.setup();
        c.angle_head();
        c.force_head();
        return c;
    }
    // One strain state through the edge strains, with its inner moments.
    void evaluate(EquilibriumCall& c, float RD, float RZ) {
        VERF.RD = RD;
        VERF.RZ = RZ;
        ASSERT_EQ(c.evaluate(), Step::F1);
    }
};

TEST_F(StrainState, ResultantMomentOfTheLoad) {
    section(rectangle_30_60());
    const float PI = STEU.PI;
    struct Row {
        float RMX, RMY, RM, ALFA, TMA;
    };
    const std::vector<Row> rows = {
        {0.2f, 0.0f, 0.2f, 0.0f, 0.2f},           {-0.2f, 0.0f, 0.2f, PI, 0.2f},
        {0.0f, 0.3f, 0.3f, PI / 2.0f, 0.3f},      {0.0f, -0.3f, 0.3f, -PI / 2.0f, 0.3f},
        {0.0f, 0.0f, 0.001f * 0.01f, 0.0f, 0.0f}, {0.3f, -0.4f, 0.5f, std::atan2(-0.4f, 0.3f), 0.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.RMX << " " << r.RMY);
        LAST.RMX = r.RMX;
        LAST.RMY = r.RMY;
        EquilibriumCall c = context();
        c.setup();
        EXPECT_FLOAT_EQ(VERF.RM, r.RM);
        EXPECT_FLOAT_EQ(VERF.ALFA, r.ALFA);
        EXPECT_FLOAT_EQ(HI_G.TMA, r.TMA);
        EXPECT_EQ(VERF.BETA, VERF.ALFA);
        EXPECT_EQ(c.BETAV, VERF.ALFA);
        EXPECT_EQ(HI_G.TMV, VERF.RM);
    }
}

TEST_F(StrainState, NegativeMomentWithoutPrestressOfTheSameSign) {
    section(rectangle_30_60());
    LAST.RMX = -0.2f;
    struct Case {
        const char* what;
        float ZV, YV;  // one tendon (no tendon when ZV = 0)
        int MNEG;
    };
    // A tendon moment ZV*YV of the same sign above a tenth of |RMX| keeps MNEG = 0.
    for (const Case& k :
         {Case{"no tendons", 0.0f, 0.0f, -1}, Case{"opposite sign", 0.5f, 0.5f, -1},
          Case{"same sign, 10 %", 0.2f, -0.1f, -1}, Case{"same sign, above 10 %", 0.5f, -0.1f, 0}}) {
        SCOPED_TRACE(k.what);
        DIMS.NV = 0;
        if (k.ZV != 0.0f) tendon(0.0f, k.YV, 0.001f, k.ZV);
        EquilibriumCall c = context();
        c.setup();
        EXPECT_EQ(c.MNEG, k.MNEG);
        EXPECT_FLOAT_EQ(VERF.ALFA, STEU.PI);
    }
}

TEST_F(StrainState, TolerancesAndStepBasesOfTheFailurePass) {
    section(rectangle_30_60());
    struct Angle {
        float DIFW, FAKW, DIFWW;
    };
    for (const Angle& t : {Angle{175.0f, 1.0e5f, 185.0f}, Angle{1750.0f, 1.0e6f, 1850.0f},
                           Angle{0.02f * 1.0e6f, 1.0e6f, 20000.0f}}) {
        STEU.DIFW = t.DIFW;
        STEU.FAKW = t.FAKW;
        EquilibriumCall c = context();
        c.setup();
        EXPECT_EQ(HI_G.DIFWW, t.DIFWW) << t.DIFW;
        EXPECT_EQ(HI_G.DIFWZ, t.DIFW);
    }
    struct Force {
        float DIFZ, DIFZGR;
    };
    for (const Force& f : {Force{10.0f, 15.0f}, Force{600.0f, 600.0f}}) {
        STEU.DIFZ = f.DIFZ;
        EquilibriumCall c = context();
        c.setup();
        EXPECT_EQ(c.DIFZGR, f.DIFZGR) << f.DIFZ;
    }
    struct Concrete {
        float EPSD, EPSDK;
    };
    for (const Concrete& k : {Concrete{-0.0035f, -0.005f}, Concrete{-0.002f, -0.002f}}) {
        DEHN.EPSD = k.EPSD;
        EquilibriumCall c = context();
        c.setup();
        EXPECT_EQ(DEHN.EPSDK, k.EPSDK) << k.EPSD;
    }
    // Without bars the bar yield strains are 0, and the lowest fibre stands for the lowest steel.
    EquilibriumCall c = context();
    prepared(c);
    EXPECT_EQ(DEHN.EPSFSU, 0.0f);
    EXPECT_EQ(DEHN.EPSFSV, 0.0f);
    EXPECT_FLOAT_EQ(c.YMAX, c.HMAX);
    EXPECT_FLOAT_EQ(IDEX.DD, 0.6f);
}

double fake_time = 0.0;
double fake_step = 0.0;
double fake_clock() {
    fake_time += fake_step;
    return fake_time;
}

TEST_F(StrainState, ProgressNoteAtMostOncePerThirtySeconds) {
    section(rectangle_30_60());
    set_equilibrium_clock(&fake_clock);
    fake_time = 0.0;
    fake_step = 31.0;
    EquilibriumCall c = context();
    c.setup();
    c.angle_head();
    VERF.LW = 4;
    VERF.LG = 17;
    c.angle_head();
    const std::vector<std::string> expected = {
        " Iteration    Bruchzustand     Rechenzeit     31. sec :",
        " Winkel-It.  Schritt     0 ; Kräfte-It.  Schritt     0",
        " Iteration    Bruchzustand     Rechenzeit     62. sec :",
        " Winkel-It.  Schritt     4 ; Kräfte-It.  Schritt    17",
    };
    EXPECT_EQ(window(), expected);

    console.clear();
    fake_time = 0.0;
    fake_step = 29.0;
    EquilibriumCall d = context();
    d.setup();
    d.angle_head();
    EXPECT_TRUE(window().empty());
}

// Rectangle 0.30 x 0.60 without steel: RD = -2 per mille at the top, RZ = +2 per mille at the bottom.
TEST_F(StrainState, OneStrainStateOfARectangleByHand) {
    section(rectangle_30_60());
    EquilibriumCall c = context();
    prepared(c);
    evaluate(c, -0.002f, 0.002f);
    EXPECT_FLOAT_EQ(IDEX.DD, 0.6f);
    EXPECT_FLOAT_EQ(VERF.AE, 0.004f / 0.6f);
    EXPECT_FLOAT_EQ(IDEX.R, 0.3f);
    EXPECT_FLOAT_EQ(VERF.DY, 0.3f);
    // Mean stress of the parabola between 0 and -2 per mille: 2/3 of -17.
    EXPECT_NEAR(VERF.DB, -17.0 * 2.0 / 3.0 * 0.30 * 0.30, 1e-5);
    EXPECT_EQ(VERF.Z, 0.0f);
    EXPECT_EQ(VERF.ZB, 0.0f);
    c.moments();
    // The resultant lies 3/8 of the compression depth below the top.
    EXPECT_NEAR(c.BMX, VERF.DB * 0.1125, 1e-6);
    EXPECT_NEAR(c.BMY, 0.0, 1e-7);

    // The uniform state at -1 per mille.
    c.LZENTR = 1;
    VERF.RD = VERF.RZ = -0.001f;
    ASSERT_EQ(c.evaluate_uniform(), Step::F1);
    EXPECT_NEAR(VERF.DB, 0.18 * -12.75, 1e-5);
    EXPECT_NEAR(c.BMX, 0.18 * 0.3 * -12.75, 1e-5);
    EXPECT_EQ(VERF.AE, 0.0f);
}

// Strain planes at three angles on a T and an I with bars and a tendon, against strips and hand sums.
TEST_F(StrainState, ForcesAgreeWithAnIndependentIntegration) {
    const double law[4] = {17000.0, 4.25e6, 0.0, 0.0};
    for (const TestSection& s : {t_section(), i_section()}) {
        for (float degrees : {0.0f, 10.0f, 30.0f}) {
            SCOPED_TRACE(::testing::Message() << s.name << " at " << degrees << " degrees");
            DIMS.NF = DIMS.NV = 0;
            section(s);
            bar(-0.05f, 0.95f, 0.0005f);
            bar(0.05f, 0.95f, 0.0005f);
            bar(0.0f, 0.05f, 0.0002f);
            tendon(0.0f, 0.9f, 0.0010f, 1.0f, 1500.0f, 1500.0f);
            LAST.GAMVU = 1.1f;
            EquilibriumCall c = context();
            c.setup();
            VERF.BETA = degrees * STEU.PI / 180.0f;
            c.angle_head();
            c.force_head();
            evaluate(c, -0.0025f, 0.004f);
            c.moments();

            std::vector<std::pair<double, double>> corners;
            for (auto [x, y] : s.corners) corners.emplace_back(x, y);
            const StripForces f = strip_forces(corners, VERF.BETA, VERF.AE, VERF.DY, law);
            EXPECT_NEAR(VERF.DB / f.DB, 1.0, 1e-5);
            EXPECT_NEAR(c.BMX / f.BMX, 1.0, 1e-5);
            if (degrees == 0.0f)
                EXPECT_NEAR(c.BMY, 0.0, 1e-6 * std::fabs(f.BMX));
            else
                EXPECT_NEAR(c.BMY / f.BMY, 1.0, 1e-5);

            // Bars and the tendon by hand: the strain from the plane, the prestrain 1.1*P/(Ep*Ap).
            double Z = 0, ZMX = 0, ZMY = 0;
            const double cb = std::cos(VERF.BETA), sb = std::sin(VERF.BETA);
            auto add = [&](double x, double y, double A, double eps0, double E, double fy) {
                const double xn = cb * x + sb * y, yn = cb * y - sb * x;
                const double eps = VERF.AE * (yn - VERF.DY) + eps0;
                const double fyd = fy / 1.15,
                             sig = std::fabs(eps * E) <= fyd ? eps * E : std::copysign(fyd, eps);
                Z += sig * A;
                ZMX += sig * A * yn;
                ZMY += sig * A * xn;
            };
            add(-0.05, 0.95, 0.0005, 0.0, 200000.0, 500.0);
            add(0.05, 0.95, 0.0005, 0.0, 200000.0, 500.0);
            add(0.0, 0.05, 0.0002, 0.0, 200000.0, 500.0);
            add(0.0, 0.9, 0.0010, 1.1 / (195000.0 * 0.0010), 195000.0, 1500.0);
            EXPECT_NEAR(VERF.Z, Z, 1e-5 * std::fabs(Z));
            EXPECT_NEAR(c.ZMX, ZMX, 1e-5 * std::fabs(ZMX));
            EXPECT_NEAR(c.ZMY, ZMY, 1e-5 * std::fabs(ZMX));
            EXPECT_FLOAT_EQ(RAND.DIF, VERF.DB + VERF.Z);
            EXPECT_EQ(RAND.LZG, 1);
        }
    }
}

TEST_F(StrainState, EffectiveTensionZone) {
    section(rectangle_30_60());
    struct Case {
        const char* what;
        float FCMN, RD, RZ;
        bool zone_to_bottom;
    };
    // Without fibres there is no zone; with fibres and a lowest-fibre strain below 5 per mille the zone
    // reaches the lowest fibre; a neutral axis within 0.0001 m of the lowest fibre has none.
    for (const Case& k :
         {Case{"no fibres", 0.0f, -0.002f, 0.002f, false}, Case{"fibres", 1.0f, -0.002f, 0.002f, true},
          Case{"neutral axis at the lowest fibre", 1.0f, -0.002f, 0.0000003f, false}}) {
        SCOPED_TRACE(k.what);
        UHFB.FCMN = k.FCMN;
        UHFB.F_CFTD = 5.0f;
        UHFB.WU = 0.0f;
        EquilibriumCall c = context();
        prepared(c);
        evaluate(c, k.RD, k.RZ);
        if (!k.zone_to_bottom) {
            EXPECT_EQ(c.NZ, 0);
            EXPECT_EQ(VERF.ZB, 0.0f);
            if (k.FCMN == 0.0f) {
                EXPECT_EQ(VERF.RBZ, 0.0f);
                EXPECT_EQ(VERF.DYZ, 0.0f);
            }
            continue;
        }
        EXPECT_FLOAT_EQ(VERF.RBZ, c.RFS1);
        EXPECT_NEAR(VERF.DYZ, 0.3f, 1e-6);
        ASSERT_GT(c.NZ, 0);
        float lowest = 0.0f;
        for (int i = 1; i <= c.NZ; ++i) lowest = std::fmax(lowest, ALDI.YBZ(i));
        EXPECT_FLOAT_EQ(lowest, 0.6f);
        EXPECT_NEAR(VERF.ZB, 0.3 * 0.3 * 5.0, 1e-5);
    }
}

// With gamma,R inside the laws of the mean-value method the fibre stress of the tension zone is divided by
// it like every other strength of the laws; with gamma,R on the resistances it stays.
TEST_F(StrainState, FibreStressOfTheMeanValueMethod) {
    section(rectangle_30_60());
    UHFB.FCMN = 1.0f;
    UHFB.F_CFTD = 5.0f;
    UHFB.WU = 0.0f;
    SICH.SFR = 1.3f;
    for (float SFRS : {0.0f, 1.0f}) {
        SCOPED_TRACE(SFRS);
        SICH.SFRS = SFRS;
        EquilibriumCall c = context();
        prepared(c);
        evaluate(c, -0.002f, 0.002f);
        EXPECT_NEAR(VERF.ZB, 0.3 * 0.3 * 5.0 / (SFRS != 0.0f ? 1.3 : 1.0), 1e-5);
    }
}

TEST_F(StrainState, FullyCompressedFailureState) {
    section(rectangle_30_60());
    UHFB.FCMN = 1.0f;
    UHFB.F_CFTD = 5.0f;
    EquilibriumCall c = context();
    prepared(c);
    evaluate(c, -0.003f, -0.001f);
    EXPECT_GT(IDEX.R, c.HH);
    EXPECT_FLOAT_EQ(VERF.RBZ, c.RFS1);
    EXPECT_LT(VERF.RBZ, 0.0f);
    EXPECT_FLOAT_EQ(VERF.DYZ, c.HH - IDEX.R);
    EXPECT_EQ(c.NZ, 0);
    EXPECT_EQ(DIMS.ND, 4);
    const double law[4] = {17000.0, 4.25e6, 0.0, 0.0};
    std::vector<std::pair<double, double>> corners;
    for (auto [x, y] : rectangle_30_60().corners) corners.emplace_back(x, y);
    EXPECT_NEAR(VERF.DB / strip_forces(corners, 0.0, VERF.AE, VERF.DY, law).DB, 1.0, 1e-5);
}

TEST_F(StrainState, PrestressedTendonAtTheNeutralAxis) {
    section(rectangle_30_60());
    tendon(0.0f, 0.3f, 0.0010f, 1.0f);
    LAST.GAMVU = 1.1f;
    for (float ERED : {0.0f, 1.0f}) {
        SICH.ERED = ERED;
        EquilibriumCall c = context();
        prepared(c);
        // The plane through 0 at y = 0.3, the tendon ordinate.
        evaluate(c, -0.002f, 0.002f * (c.YMAX - 0.3f) / 0.3f);
        EXPECT_NEAR(VERF.DY, 0.3f, 1e-6);
        EXPECT_NEAR(a.SIGV(1), 1.1f * 1.0f / 0.0010f, 0.01f) << ERED;
    }
}

TEST_F(StrainState, InnerMomentsAndAngleDifference) {
    section(rectangle_30_60());
    EquilibriumCall c = context();
    prepared(c);
    // A state without inner moments is accepted as it is.
    c.LZENTR = 1;
    c.BMX = c.BMY = c.ZMX = c.ZMY = c.ZBX = c.ZBY = 0.0f;
    EXPECT_EQ(c.moments(), Step::A10);
    EXPECT_EQ(VERF.TM, 0.000001f);
    EXPECT_EQ(VERF.GAMA, 0.0f);
    // A reversed frame measures the angle difference against the load turned by half a turn.
    c.BMX = 0.1f;
    c.BMY = -0.02f;
    LUMK = 2;
    VERF.BETA = 3.0f;
    c.moments();
    EXPECT_FLOAT_EQ(VERF.GAMA, std::atan2(-0.02f, -0.1f));
    EXPECT_FLOAT_EQ(c.DWI, 3.0f + VERF.GAMA - STEU.PI);
}

// Before the applied-moment pass sets it, the moment tolerance is 0 (no division 0/0).
TEST_F(StrainState, MomentToleranceBeforeItIsSet) {
    section(rectangle_30_60());
    LAST.RMX = 0.1f;
    EquilibriumCall c = context();
    prepared(c);
    ASSERT_EQ(c.FAKD, 0.0f);
    VERF.TM = VERF.RM;
    EXPECT_EQ(c.moment_test_4(), Step::A5);
    VERF.TM = 1.01f * VERF.RM;
    EXPECT_NE(c.moment_test_4(), Step::A5);
}

// A large inner moment skips the moment steps the same way whether forces are in MN or kN.
TEST_F(StrainState, LargeMomentThresholdDoesNotDependOnTheForceUnit) {
    section(rectangle_30_60());
    for (bool kn : {false, true}) {
        SCOPED_TRACE(kn ? "kN" : "MN");
        const float f = kn ? 1000.0f : 1.0f;
        if (kn)
            use_kn();
        else
            use_mn();
        LAST.RMX = 0.03f * f;
        EquilibriumCall c = context();
        prepared(c);
        VERF.TM = 0.08f * f;
        c.DQ = -1.0f * f;
        RAND.DIF = 0.01f * f;
        EXPECT_EQ(c.moment_test_4_zero(), Step::A5);
        VERF.TM = 0.05f * f;
        EXPECT_EQ(c.moment_test_4_zero(), Step::MomentRemember);
    }
}

// The ultimate fibre strain divides by R*(1 - R/HH): at the compression edge and at the lowest fibre the
// state stays finite.
TEST_F(StrainState, NoNaNWithTheNeutralAxisAtAnEdge) {
    section(rectangle_30_60());
    for (float FCMN : {0.0f, 1.0f}) {
        UHFB.FCMN = FCMN;
        UHFB.F_CFTD = 5.0f;
        UHFB.WU = 0.3f;
        for (auto [RD, RZ] : {std::pair{0.0f, 0.002f}, std::pair{-0.002f, 0.0f}}) {
            SCOPED_TRACE(::testing::Message() << "FCMN " << FCMN << " RD " << RD << " RZ " << RZ);
            EquilibriumCall c = context();
            prepared(c);
            evaluate(c, RD, RZ);
            c.moments();
            for (float v :
                 {VERF.RM, VERF.TM, VERF.TMX, VERF.TMY, VERF.RD, VERF.RZ, VERF.RBZ, VERF.RZM, VERF.DB, VERF.Z,
                  VERF.ZB, VERF.ALFA, VERF.BETA, VERF.GAMA, VERF.AE, VERF.DY, VERF.DYZ})
                EXPECT_FALSE(std::isnan(v));
            EXPECT_FALSE(std::isnan(c.ECFU));
            EXPECT_FLOAT_EQ(VERF.RBZ, FCMN != 0.0f ? c.RFS1 : std::fmin(0.0f, c.RFS1));
        }
    }
}

// The compression body of a comb outline needs more corners than the body arrays hold: the call ends
// with the dimension message and the calculation abort instead of writing past the arrays.
TEST_F(StrainState, CompressionBodyBeyondTheArrays) {
    comb_section();
    EquilibriumCall c = context();
    prepared(c);
    VERF.RD = -0.002f;
    VERF.RZ = 0.0005f;  // neutral axis at 0.64: every tooth is cut
    EXPECT_EQ(c.evaluate(), Step::Return);
    EXPECT_TRUE(calculation_aborted());
    const std::vector<std::string> expected = {
        "",
        "",
        "",
        " UP GLGEW --> BDKR1-BDKR3 :",
        " DIMENSIONIERUNG FÜR ECKPUNKTE DES BETONDRUCKKÖRPERS ZU KLEIN",
        "",
        "",
        ""};
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(window(), std::vector<std::string>{" Abbruch in UP GLGEW-BDKR2 - Dimensionierung zu klein"});
}

}  // namespace
}  // namespace talvor::testing
