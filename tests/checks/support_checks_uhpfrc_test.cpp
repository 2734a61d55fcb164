#include "checks/support_checks_uhpfrc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support_fixture.h"

using namespace talvor;
using talvor::testing::SupportResults;

namespace {

class QktUhfb : public talvor::testing::SupportTest {
  protected:
    // The E1 rectangle of C150/165: fcd 85 N/mm^2, f_cftd 3.0, f_cftd,V 1.5, f_cftd,T 1.2 N/mm^2, eta_F 0.7.
    void rectangle() {
        e1();
        concrete(17, 150, 85000.0f);
        UHFB.F_CFTD = 3000.0f;
        UHFB.ALFV = 1500.0f;
        UHFB.ALFT = 1200.0f;
        UHFB.ETAF = 0.7f;
    }
    // The number after the last "=" of a line.
    static double value(const std::string& line) { return std::stod(line.substr(line.rfind('=') + 1)); }
};

}  // namespace

TEST_F(QktUhfb, RectangleByHand) {
    rectangle();
    const SupportResults r = run(QKT_UHFB, 1);
    const double AK = 0.204 * 0.904, TEF = 0.3 / 2.6;
    const double cot = 1.2, nu = 0.75 * (1.1 - 150.0 / 500.0);
    const double TRDM = 2 * 0.525 * 85000 * AK * TEF / (cot + 1 / cot);
    const double VRDM = 85000 * nu * 0.3 * 0.846 / (cot + 1 / cot);
    const double TRDFW = 2 * 1200 * AK * TEF * cot, TRDFL = 2 * 1200 * AK * TEF / cot;
    EXPECT_NEAR(r.VRDM, VRDM, 1e-4 * VRDM);
    EXPECT_EQ(r.VRDMTV, r.VRDM);
    EXPECT_FLOAT_EQ(r.COTT, 1.2f);
    EXPECT_NEAR(r.TRDM1, 2 * 0.525 * 85000 * AK * TEF / 2.0, 1e-4 * r.TRDM1);
    EXPECT_NEAR(r.TRDM2, TRDM, 1e-4 * TRDM);
    EXPECT_NEAR(r.VTV, 20.0 / TRDM + 461.25 / VRDM, 1e-4);
    // VRd,f = f_cftd,V eta_F h bw; the second-pass fibre torques with cot(theta) = 1.2.
    EXPECT_TRUE(has("VRd,f = 315.000 kN"));
    EXPECT_NEAR(value(with("T_Rd,fw =")[3]), TRDFW, 1e-3);
    EXPECT_NEAR(value(with("T_Rd,fl =")[1]), TRDFL, 1e-3);
    // Shear alone: cot(theta) 1.2 at 39.8 degrees; stirrups for VEd - VRd,f.
    EXPECT_EQ(with("cot(Theta) =")[0],
              "     Neigung der Druckstreben    cot(Theta) = 1.200 (39.8°)         Gl.(R.6.7)");
    // (430.70 - 315)*1e4/(fyd*0.846*1.2) = 2.621 cm^2/m
    EXPECT_TRUE(has("erforderliche Bügelbewehrung Asw/s =  2.62 cm^2/m"));
    // No NA.6.31 conditions; the cracking torque with TEFF.
    EXPECT_FALSE(has("NA.6.31"));
    EXPECT_TRUE(has("TRd,c = 118.262 kNm"));
}

TEST_F(QktUhfb, ReportOfATSectionInMegaNewtons) {
    t_section();
    use_mn();
    concrete(17, 150, 85.0f);
    TBEW.FYD = 434.783f;
    EG0 = EG = 0.0095f;
    G2 = 0.010f;
    QOG = 0.015f;
    TOMO = 0.080f;
    UHFB.F_CFTD = 3.0f;
    UHFB.ALFV = 1.5f;
    UHFB.ALFT = 1.2f;
    UHFB.ETAF = 0.7f;
    torsion_bars(1, 10.0f, 0.15f, 16.0f, 4.0f, 0.03f);
    run(QKT_UHFB, 1);
    EXPECT_EQ(section(), golden("uhfb_t_mn.txt"));
}

TEST_F(QktUhfb, StrutInclinationOfShear) {
    // Tension from tendons pushes 1.2 + 1.4 sigma/fcd below 1: cot(theta) 1, the limit line, and report mode
    // ends after the combined block.
    rectangle();
    tendon(0.85f, 7.0e-4f, -5000.0f);
    const SupportResults r = run(QKT_UHFB, 1);
    EXPECT_FLOAT_EQ(r.COTT, 1.0f);
    EXPECT_TRUE(has("==> Grenzwert überschritten! weitere Berechnung mit cot(Theta) = 1.0 (45.0°)"));
    EXPECT_EQ(report().back(),
              "     *****>  Der Nachweis für cot(Theta)=1. (45°) ist bereits erfolgt.  <*****");
    EXPECT_EQ(r.TRDM2, r.TRDM1);
    EXPECT_EQ(r.VRDMTV, r.VRDM);
    EXPECT_EQ(r.VTV, r.VTV1);
    // Silent mode runs the second pass all the same; with cot(theta) = 1 it gives the same ratio.
    const SupportResults s = run(QKT_UHFB, 0);
    EXPECT_EQ(s.VTV, r.VTV);
    EXPECT_EQ(s.TRDM2, r.TRDM1);

    // A tension that turns 1.2 + 1.4 sigma/fcd negative leaves no inclination at all: the limit 1.0, and
    // the line says why instead of reporting a limit exceeded.
    SetUp();
    rectangle();
    tendon(0.85f, 7.0e-4f, -25000.0f);
    EXPECT_FLOAT_EQ(run(QKT_UHFB, 1).COTT, 1.0f);
    EXPECT_TRUE(has("Neigung der Druckstreben    cot(Theta) = entfällt"));
    EXPECT_TRUE(has("     ==> Formelwert ≤ 0: Berechnung mit Grenzwert cot(Theta) = 1.0 (45.0°)"));
    EXPECT_FALSE(has("Grenzwert überschritten"));

    // A large compression: cot(theta) above 3, used as computed.
    SetUp();
    rectangle();
    tendon(0.85f, 7.0e-4f, 40000.0f);
    const SupportResults big = run(QKT_UHFB, 0);
    EXPECT_NEAR(big.COTT, 1.2 + 1.4 * (40000.0 / 0.3) / 85000.0, 1e-4);
    EXPECT_GT(big.COTT, 3.0f);
}

TEST_F(QktUhfb, FibresCarryingTheTorqueLeaveNoReinforcement) {
    rectangle();
    UHFB.ALFT = 6000.0f;
    torsion_bars(0, 10.0f, 0.0f, 16.0f, 0.0f, 0.03f);
    run(QKT_UHFB, 1);
    EXPECT_EQ(with("Asw/sw =")[0], "      erforderliche Bügelbewehrung Asw/sw =  0.00 cm^2/m     (R.6.28.5)");
    EXPECT_EQ(with("Asl/Uk =")[0], "      erforderliche Längsbewehrung Asl/Uk =  0.00 cm^2/m     (R.6.28.3)");
    EXPECT_FALSE(has("erforderlicher Abstand"));

    // Given bars are judged together with the fibres: weak stirrups, strong fibres, no warning.
    SetUp();
    rectangle();
    TOMO = 120.0f;
    torsion_bars(1, 10.0f, 0.15f, 16.0f, 0.15f, 0.03f);
    run(QKT_UHFB, 1);
    EXPECT_FALSE(has("NICHT AUSREICHEND"));
    UHFB.ALFT = 0.0f;
    SetUp();
    rectangle();
    UHFB.ALFT = 0.0f;
    TOMO = 120.0f;
    torsion_bars(1, 10.0f, 0.15f, 16.0f, 0.15f, 0.03f);
    run(QKT_UHFB, 1);
    EXPECT_TRUE(has("NICHT AUSREICHEND"));
}

TEST_F(QktUhfb, LongitudinalRatioUpToSixPercent) {
    rectangle();
    bar(0.94f, 120.0e-4f);  // 132.6 cm^2: rho,l 0.047
    run(QKT_UHFB, 1);
    EXPECT_TRUE(has("rho,l = 0.0470"));
    SetUp();
    rectangle();
    bar(0.94f, 200.0e-4f);
    run(QKT_UHFB, 1);
    EXPECT_TRUE(has("rho,l = 0.0600"));
}

TEST_F(QktUhfb, SilentModeMatchesReportMode) {
    for (int shape = 0; shape < 2; ++shape) {
        const auto [rep, sil] = report_then_silent(
            QKT_UHFB,
            [&] {
                rectangle();
                if (shape == 1) tendon(0.85f, 7.0e-4f, 1000.0f);
            },
            9);
        EXPECT_EQ(sil.VTV, rep.VTV);
        EXPECT_EQ(sil.TRDM2, rep.TRDM2);
        EXPECT_EQ(sil.COTT, rep.COTT);
        EXPECT_EQ(sil.TOMST, -1.0f);
    }
}

TEST_F(QktUhfb, ChecksThatCannotBeMadeOrShown) {
    // A class row outside the UHPFRC rows has no f_ctd: the ratio (6.31) is not formed.
    rectangle();
    concrete(15, 100, 56667.0f);
    run(QKT_UHFB, 1);
    EXPECT_TRUE(has("Gl.(6.31) nicht auswertbar"));
    // No tension steel, and an outline without plates.
    SetUp();
    rectangle();
    DIMS.NF = 0;
    EXPECT_EQ(run(QKT_UHFB, 1).VTV, 0.0f);
    EXPECT_TRUE(has("fehlt die Zugbewehrung"));
    SetUp();
    rectangle();
    outline({{-0.15f, 1.0f}, {-0.15f, 0.0f}, {0.0f, -0.1f}, {0.15f, 0.0f}, {0.15f, 1.0f}, {0.0f, 1.1f}});
    EXPECT_EQ(run(QKT_UHFB, 0).VTV, 0.0f);
}

TEST_F(QktUhfb, ResistanceFactorInsideTheLawDividesOnce) {
    rectangle();
    SICH.SFR = 1.3f;
    const SupportResults a = run(QKT_UHFB, 1);
    EXPECT_TRUE(has("gamma,R = 1.30"));
    SetUp();
    rectangle();
    SICH.SFR = 1.3f;
    SICH.SFRS = 1.0f;
    TBEW.FCD = 85000.0f / 1.3f;
    const SupportResults b = run(QKT_UHFB, 1);
    EXPECT_NEAR(b.TRDM1, a.TRDM1, 1e-3);
    EXPECT_NEAR(b.VRDM, a.VRDM, 0.1);
    EXPECT_NEAR(b.VTV, a.VTV, 1e-5);
}
