#include "checks/support_checks_din.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "checks/support_checks_en.h"
#include "support_fixture.h"

using namespace talvor;
using talvor::testing::SupportResults;

namespace {

class Schuto : public talvor::testing::SupportTest {};

}  // namespace

TEST_F(Schuto, E1AgreesWithTheEuropeanCheckWhereTheRulesCoincide) {
    // sigma,cd = 0, fck <= 50, nu2 = 1 and alpha,c = 0.75: the same numbers as after DIN EN 1992-1-1.
    e1();
    const SupportResults d = run(SCHUTO, 1);
    EXPECT_NEAR(d.VLAG, 461.25, 1e-3);
    EXPECT_NEAR(d.VRDM, 1240.85, 0.05);
    EXPECT_NEAR(d.TRDM1, 158.008, 2e-3);
    EXPECT_NEAR(d.VTV1, 0.1542, 1e-4);
    EXPECT_NEAR(d.COTT, 1.7755, 2e-4);
    EXPECT_NEAR(d.VRDMTV, 1383.62, 0.15);
    EXPECT_NEAR(d.TRDM2, 135.121, 0.01);
    EXPECT_NEAR(d.VTV, 0.1330, 1e-4);
    EXPECT_EQ(with("VRd,c =")[0],
              "     aufnehmbare Querkraft VRd,c = 189.27 kN                    DIN Gl.(74)");
    EXPECT_EQ(with("VRd,ct =")[0],
              "     ohne Bewehrung aufnehmbare Querkraft VRd,ct =  97.80 kN    DIN Gl.(70)");
    EXPECT_EQ(with(" Tog =")[0], "      b = 0.300 m; h = 1.000 m; It = 0.00729843 m^4; Tog =  20.000 kNm");
    SetUp();
    e1();
    const SupportResults e = run(QKT_EN, 0);
    EXPECT_FLOAT_EQ(d.VTV, e.VTV);
    EXPECT_FLOAT_EQ(d.VRDMTV, e.VRDMTV);
}

TEST_F(Schuto, ReportWithTheResistanceFactor) {
    e1();
    SICH.SFR = 1.3f;
    run(SCHUTO, 1);
    EXPECT_EQ(section(), golden("din_e1_kn_gamma_r.txt"));
    // fyd in exponent form, fcd with a reset scale factor.
    EXPECT_TRUE(has("Fliessspannung fyd = 4.3478E+05 kN/m^2; Betonspannung fcd = 17000. kN/m^2"));
}

TEST_F(Schuto, LowerBoundOfTheStrutInclination) {
    // VEd 153.95 < VRd,c 189.27: the formula gives no inclination, the limit line gives 0.58 and why.
    e1();
    RECH.TLVORH = 8.0f;
    const SupportResults r = run(SCHUTO, 1);
    EXPECT_EQ(with("Neigung der Druckstreben")[0],
              "     Neigung der Druckstreben   cot(Theta) = entfällt           DIN Gl.(73)");
    EXPECT_EQ(with("Grenzwert")[0], "     ==> VEd ≤ VRd,c: Berechnung mit Grenzwert cot(Theta) = 0.580");
    EXPECT_NEAR(r.VRDM, 1404.41, 0.05);
    // Asw/sw = VEd/(fyd z cot) = 7.217 cm^2/m.
    EXPECT_EQ(with("Asw/sw =")[1],
              "     erforderliche Bügelbewehrung Asw/sw =  7.22 cm^2/m         DIN Gl.(75)");
    // At VEd = VRd,c and below, no division by zero: the limit 0.58 with no computed value.
    SetUp();
    e1();
    EG0 = EG = G2 = QOG = 0.0f;
    const SupportResults z = run(SCHUTO, 1);
    EXPECT_FLOAT_EQ(z.VRDM, 17000.0f * 0.75f * 0.3f * 0.846f / (0.58f + 1.0f / 0.58f));
    // Shear alone shows no computed value; the combination (VEd,T+V = VEd,T > 0) does.
    EXPECT_EQ(with("Neigung der Druckstreben").size(), 1u);
    EXPECT_EQ(with("Grenzwert").size(), 2u);
}

TEST_F(Schuto, Edges) {
    // Without prestress and VEd above VRd,c: cot(theta) = 1.2/(1 - VRd,c/VEd).
    e1();
    run(SCHUTO, 1);
    EXPECT_EQ(with("Neigung der Druckstreben")[0],
              "     Neigung der Druckstreben   cot(Theta) = 2.141              DIN Gl.(73)");
    // A strength that is none of the table values: min rho,w 0.
    SetUp();
    e1();
    WERK.BETR = -33000.0f;
    run(SCHUTO, 1);
    EXPECT_TRUE(has("mit  min rho,w = 1.0*0.00 o/oo"));
    // fck above 50: uk/8 limited to 0.20 m.
    SetUp();
    e1();
    WERK.BETR = -55000.0f;
    TBEW.FCD = 31167.0f;
    run(SCHUTO, 1);
    EXPECT_TRUE(has("***> maximal zulässig nach DIN Tabelle 31: sw = 0.200 m <***"));
    // NINT(100 VEd/VRd,max) above 60: shear spacing 0.20 m.
    SetUp();
    e1();
    TBEW.FCD = 9000.0f;
    run(SCHUTO, 1);
    EXPECT_TRUE(has("****> maximaler Bügelabstand nach DIN Tabelle 31: sw = 0.200 m  <****"));
    // A longitudinal value of exactly 1 is one bar.
    SetUp();
    e1();
    torsion_bars(1, 10.0f, 0.15f, 16.0f, 1.0f, 0.03f);
    run(SCHUTO, 1);
    EXPECT_EQ(with("für gewählte Längsbewehrung")[0],
              "      für gewählte Längsbewehrung  1 d = 16.0mm (Asl =  2.01 cm^2) :");
}

TEST_F(Schuto, SilentModeWritesNothingAndKeepsTheReportResults) {
    const auto [rep, sil] = report_then_silent(
        SCHUTO,
        [&] {
            e2();
            WERK.BETR = -40000.0f;
        },
        12);
    EXPECT_EQ(sil.VTV, rep.VTV);
    EXPECT_EQ(sil.VRDMTV, rep.VRDMTV);
    EXPECT_EQ(sil.COTT, rep.COTT);
    EXPECT_EQ(sil.VRDM, rep.VRDM);
    EXPECT_EQ(sil.TRDM2, -1.0f);
    EXPECT_EQ(sil.TOMST, -1.0f);
    EXPECT_EQ(sil.TRDM1, -1.0f);
    // The first pass's ratio is the strut post-iteration's as well: silent mode gives it too.
    EXPECT_EQ(sil.VTV1, rep.VTV1);
}

TEST_F(Schuto, WithoutYieldStressNoReinforcementIsDesigned) {
    e1();
    TBEW.FYD = 0.0f;
    const SupportResults r = run(SCHUTO, 1);
    EXPECT_FALSE(has("erforderliche Bügelbewehrung"));
    EXPECT_FALSE(has("TRd,sy"));
    EXPECT_EQ(with("KEINE Angaben").size(), 4u);  // two torsion blocks, shear, combination
    EXPECT_NEAR(r.VTV, 0.1330, 1e-4);
}

TEST_F(Schuto, PlateWithoutCoreIsNotChecked) {
    // A T web exactly twice the bar axis thick: no core, Ak = 0. The support has no thin-walled torsion
    // model: the check says so and computes nothing (it printed a wall shear of 0 and, for a thinner web,
    // a negative core area).
    t_section();
    outline({{-0.048f, 1.2f},
             {-0.048f, 0.2f},
             {-0.5f, 0.2f},
             {-0.5f, 0.0f},
             {0.5f, 0.0f},
             {0.5f, 0.2f},
             {0.048f, 0.2f},
             {0.048f, 1.2f}});
    const SupportResults r = run(SCHUTO, 1);
    EXPECT_TRUE(with("VEd,T =").empty());
    EXPECT_TRUE(has("Kein Nachweis am Auflager: im Steg bleibt kein Kern, die Längsbewehrung"));
    EXPECT_TRUE(has("der Torsion liegt  0.048 m vom Rand, mindestens die halbe Dicke <***"));
    EXPECT_FALSE(has("Fläche Ak"));
    EXPECT_EQ(r.VTV, 0.0f);
}

TEST_F(Schuto, SectionsThatCannotBeChecked) {
    e1();
    outline({{-0.15f, 1.0f}, {-0.15f, 0.0f}, {0.0f, -0.1f}, {0.15f, 0.0f}, {0.15f, 1.0f}, {0.0f, 1.1f}});
    EXPECT_EQ(run(SCHUTO, 1).VTV, 0.0f);
    EXPECT_TRUE(has("für einen Umriss mit  6 Eckpunkten"));
    SetUp();
    t_section();
    DIMS.NF = 0;
    bar(0.1f, 12.566e-4f);
    const SupportResults r = run(SCHUTO, 1);
    EXPECT_EQ(r.VTV, 0.0f);
    EXPECT_TRUE(has("fehlt die Zugbewehrung"));
    EXPECT_TRUE(has("Steg :"));
    EXPECT_FALSE(has("Querkraft allein"));
    EXPECT_EQ(run(SCHUTO, 0).VTV, 0.0f);
}

TEST_F(Schuto, ResistanceFactorInsideTheLawDividesOnce) {
    e1();
    SICH.SFR = 1.3f;
    const SupportResults a = run(SCHUTO, 1);
    EXPECT_NEAR(a.TRDM1, 158.008 / 1.3, 2e-3);
    SetUp();
    e1();
    SICH.SFR = 1.3f;
    SICH.SFRS = 1.0f;
    TBEW.FCD = 17000.0f / 1.3f;
    const SupportResults b = run(SCHUTO, 1);
    EXPECT_NEAR(b.TRDM1, a.TRDM1, 2e-3);
    EXPECT_NEAR(b.VRDM, a.VRDM, 0.05);
    EXPECT_NEAR(b.VRDMTV, a.VRDMTV, 0.05);
    EXPECT_NEAR(b.TRDM2, a.TRDM2, 2e-3);
    EXPECT_FALSE(has("gamma,R"));
}
