#include "checks/support_checks_en.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "checks/support_lines.h"
#include "support_fixture.h"

using namespace talvor;
using talvor::testing::SupportResults;

namespace {

class QktEn : public talvor::testing::SupportTest {
  protected:
    SupportResults report_mode() { return run(QKT_EN, 1); }
    SupportResults silent() { return run(QKT_EN, 0); }

    // Records on the last page, its header included: the line count the page frame must hold.
    static int lines_on_last_page() {
        const auto& r = report();
        const auto last = std::find(r.rbegin(), r.rend(), std::string("1"));
        return static_cast<int>(last - r.rbegin());
    }
    // The E2 girder in MN.
    void e2_mn() {
        e2();
        use_mn();
        EG0 = EG = 0.0075f;
        G2 = 0.010f;
        QOG = 0.015f;
        TOMO = 0.030f;
        TBEW.FCD = 22.6667f;
        TBEW.FYD = 434.783f;
        ZV(1) = 1.0f;
    }
};

}  // namespace

TEST_F(QktEn, E1RectangleReferenceValuesAndReport) {
    e1();
    const SupportResults r = report_mode();
    // Hand values from the published formulas (cot(theta) = 1 first, then the combined 1.7755).
    EXPECT_NEAR(r.VLAG, 461.25, 1e-3);
    EXPECT_NEAR(r.VRDM, 1240.85, 0.05);
    EXPECT_NEAR(r.TOMST, 20.0, 1e-5);
    EXPECT_NEAR(r.TRDM1, 158.008, 2e-3);
    EXPECT_NEAR(r.VTV1, 0.15420, 1e-4);
    EXPECT_NEAR(r.COTT, 1.7755, 2e-4);
    EXPECT_NEAR(r.VRDMTV, 1383.62, 0.15);
    EXPECT_NEAR(r.TRDM2, 135.121, 0.01);
    EXPECT_NEAR(r.VTV, 0.1330, 1e-4);
    EXPECT_EQ(section(), golden("en_e1_kn.txt"));
    // Every line written on the second page is counted.
    EXPECT_EQ(EINAUS.KSU, lines_on_last_page());
}

TEST_F(QktEn, E2PrestressedInMegaNewtons) {
    e2_mn();
    const SupportResults r = report_mode();
    EXPECT_NEAR(r.VLAG, 0.576563, 1e-6);
    EXPECT_NEAR(r.VRDM, 1.57957, 2e-5);
    EXPECT_EQ(section(), golden("en_e2_mn.txt"));
}

TEST_F(QktEn, E3LowerLimitOfTheStrutInclination) {
    e1();
    RECH.TLVORH = 8.0f;
    const SupportResults r = report_mode();
    EXPECT_NEAR(r.VLAG, 184.5, 1e-4);
    EXPECT_NEAR(r.VRDM, 1617.97, 0.02);
    // VEd 153.95 < VRd,cc 189.27: the formula gives no inclination (it would be -5.231 at -10.8°), then
    // the limit 1.0, with the reason: no limit is exceeded.
    EXPECT_EQ(with("Neigung der Druckstreben")[0],
              "     Neigung der Druckstreben   cot(Theta) = entfällt             Gl.(NA.6.7a)");
    EXPECT_EQ(with("Grenzwert")[0],
              "     ==> VEd ≤ VRd,cc: Berechnung mit Grenzwert cot(Theta) = 1.0 (45.0°)");
    // Asw/s = VEd/(fyd z) = 4.1855 cm^2/m.
    EXPECT_EQ(with("Asw/s =")[0],
              "     erforderliche Bügelbewehrung Asw/s =  4.19 cm^2/m            Gl.(6.8)");
    // The combined inclination 3.13 is limited to 3.
    EXPECT_EQ(with("Grenzwert")[1],
              "     ==> Grenzwert überschritten! weitere Berechnung mit cot(Theta) = 3.0 (18.4°)");
    EXPECT_FLOAT_EQ(r.COTT, 3.0f);
}

TEST_F(QktEn, E4TSectionGovernedByTheWeb) {
    t_section();
    const SupportResults r = report_mode();
    EXPECT_NEAR(r.TOMST, 15.573, 2e-3);
    EXPECT_NEAR(r.TRDM1, 175.49, 0.01);
    EXPECT_EQ(with("Obergurt :")[0],
              "     Obergurt : b = 1.000 m; h = 0.200 m; It = 0.00233053 m^4; Tog =   4.427 kNm");
    EXPECT_EQ(with("TRd,max =")[0],
              "                aufnehmbares Torsionsmoment TRd,max =  80.553 kNm       Gl.(6.30)");
    EXPECT_EQ(EINAUS.KSU, lines_on_last_page());
}

TEST_F(QktEn, ClassRowsSetStrutFactorSpacingAndTensileStrength) {
    struct Case {
        int IKLS, fck;
        const char* nue2;
        const char* uk8;
    };
    const Case cases[] = {
        {10, 55, "nü2 = 0.9900", "Bügelabstand Uk/8 = 0.277 m nach Abschnitt 9.2.3 ist zu gross !!"},
        {9, 50, "nü2 = 1.0000", "maximaler Bügelabstand Uk/8 = 0.277 m  nach Abschnitt 9.2.3"},
    };
    for (const Case& c : cases) {
        SetUp();
        e1();
        torsion_bars(0, 10.0f, 0.0f, 16.0f, 0.0f, 0.03f);
        concrete(c.IKLS, c.fck, 17000.0f);
        report_mode();
        EXPECT_TRUE(has(c.nue2)) << c.fck;
        EXPECT_TRUE(has(c.uk8)) << c.fck;
    }
    // C70/85: fctd 1.81 N/mm^2 in kN/m^2.
    SetUp();
    e1();
    concrete(12, 70, 17000.0f);
    report_mode();
    EXPECT_EQ(with("f_ctd =")[0],
              "      Bemessungswert der Betonzugfestigkeit f_ctd =   1810. kN/m^2   Gl.(3.16)");
}

TEST_F(QktEn, ShearSpacingFollowsTheUtilisationInWholePercent) {
    // fcd chosen so that VEd/VRd,max = 0.604 and 0.606 with the E1 shear values.
    const double cot = 1.2 / (1.0 - 189.2715 / 430.70);
    for (const auto& [ratio, spacing] : {std::pair{0.604, "0.300"}, std::pair{0.606, "0.200"}}) {
        SetUp();
        e1();
        TBEW.FCD = static_cast<float>(430.70 * (cot + 1.0 / cot) / (ratio * 0.75 * 0.3 * 0.846));
        report_mode();
        EXPECT_NE(with("sl,max =")[0].find(spacing), std::string::npos) << ratio;
    }
}

TEST_F(QktEn, GivenLongitudinalBarsAsSpacingOrCount) {
    // 16 mm bars: A = 2.0106 cm^2; TRd,sy = 2 fyd Ak (As/s or n As/uk) / cot(theta) at cot(theta) = 1.
    const double A = 3.14159265 / 4.0 * 2.56e-4, AK = 0.184416;
    struct Case {
        float SL;
        const char* heading;
        double TRDSYL;
    };
    const Case cases[] = {
        {0.15f,
         "      für gewählte Längsbewehrung d = 16.0mm im Abstand 15.0 cm :", 2 * 434783 * AK * A / 0.15},
        {4.0f, "      für gewählte Längsbewehrung  4 d = 16.0mm (Asl =  8.04 cm^2) :",
         2 * 434783 * AK * 4 * A / 2.216},
        {1.0f,
         "      für gewählte Längsbewehrung  1 d = 16.0mm (Asl =  2.01 cm^2) :", 2 * 434783 * AK * A / 2.216},
    };
    for (const Case& c : cases) {
        SetUp();
        e1();
        torsion_bars(1, 10.0f, 0.15f, 16.0f, c.SL, 0.03f);
        report_mode();
        EXPECT_EQ(with("für gewählte Längsbewehrung")[0], c.heading);
        const std::string cap = with("T_Rd,sy =")[0];
        EXPECT_NEAR(std::stod(cap.substr(cap.find('=') + 1)), c.TRDSYL, 1e-3 * c.TRDSYL) << c.SL;
    }
}

TEST_F(QktEn, RequiredAreasOnlyWithoutGivenReinforcement) {
    // NTOB = 0: the required areas are printed in both passes.
    e1();
    torsion_bars(0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    report_mode();
    EXPECT_EQ(with("erforderliche Bügelbewehrung Asw/sw").size(), 2u);

    // Given stirrups too weak for the torque: the required area appears in the insufficiency block only.
    SetUp();
    e1();
    TOMO = 100.0f;
    torsion_bars(1, 10.0f, 0.15f, 16.0f, 0.15f, 0.03f);
    report_mode();
    const auto req = with("erforderliche Bügelbewehrung Asw/sw");
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0], "      erforderliche Bügelbewehrung Asw/sw =  6.24 cm^2/m");
    EXPECT_EQ(with("NICHT AUSREICHEND").size(), 1u);

    // No design yield stress: no reinforcement is designed.
    SetUp();
    e1();
    torsion_bars(0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    TBEW.FYD = 0.0f;
    report_mode();
    EXPECT_EQ(with("--> Es sind KEINE Angaben für eine Bewehrung vorhanden!!").size(), 4u);
    EXPECT_FALSE(has("Asw/s ="));
}

TEST_F(QktEn, MinimumReinforcementConditionsOnlyForOnePlate) {
    e1();
    report_mode();
    EXPECT_EQ(with("Gl.(6.31)").size(), 1u);
    EXPECT_EQ(with("Gl.(NA.6.31.2)").size(), 1u);
    for (int shape = 0; shape < 2; ++shape) {
        SetUp();
        shape == 0 ? t_section() : i_section();
        report_mode();
        EXPECT_FALSE(has("Gl.(6.31)"));
        EXPECT_FALSE(has("NA.6.31"));
    }
}

TEST_F(QktEn, SilentModeComputesTheSameAndWritesNothing) {
    for (int shape = 0; shape < 3; ++shape) {
        const auto girder = [&] { shape == 0 ? e1() : shape == 1 ? e2() : i_section(); };
        const auto [rep, sil] = report_then_silent(QKT_EN, girder, 23);
        EXPECT_EQ(sil.VLAG, rep.VLAG);
        EXPECT_EQ(sil.VRDM, rep.VRDM);
        EXPECT_EQ(sil.COTT, rep.COTT);
        EXPECT_EQ(sil.TRDM2, rep.TRDM2);
        EXPECT_EQ(sil.VRDMTV, rep.VRDMTV);
        EXPECT_EQ(sil.VTV, rep.VTV);
        // The first pass's ratio is the strut post-iteration's as well: silent mode gives it too.
        EXPECT_EQ(sil.VTV1, rep.VTV1);
        // The report-mode results keep the caller's values.
        EXPECT_EQ(sil.TOMST, -1.0f);
        EXPECT_EQ(sil.TRDM1, -1.0f);
    }
}

TEST_F(QktEn, StrutNotesOfTheTwoInteractions) {
    struct Case {
        float VTV;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {0.99f, "", ""},
        {1.004f, "geringfügig", ""},
        {1.03f, "deutlich", "geringfügig"},
        {1.04f, "deutlich", "deutlich"},
    };
    for (const Case& c : cases) {
        SetUp();
        const int n1 = write_strut_note_first(c.VTV);
        const int n2 = write_strut_note_final(c.VTV);
        const auto& r = report();
        ASSERT_EQ(static_cast<int>(r.size()), n1 + n2);
        const std::string first = n1 ? r[0] : "", last = n2 ? r[static_cast<std::size_t>(n1)] : "";
        EXPECT_EQ(first.find(c.first) != std::string::npos && (n1 > 0) == (*c.first != 0), true) << c.VTV;
        EXPECT_EQ(last.find(c.last) != std::string::npos && (n2 > 0) == (*c.last != 0), true) << c.VTV;
        if (std::string(c.first) == "deutlich") {
            EXPECT_EQ(r[1], "     " + std::string(74, '*'));
        }
    }
}

// ---- sections that cannot be checked, and the resistance factor -------------------------------------

TEST_F(QktEn, OutlineWithoutPlateModelIsRefused) {
    e1();
    outline({{-0.15f, 1.0f}, {-0.15f, 0.0f}, {0.0f, -0.1f}, {0.15f, 0.0f}, {0.15f, 1.0f}, {0.0f, 1.1f}});
    for (int MAUS : {1, 0}) {
        const SupportResults r = run(QKT_EN, MAUS);
        EXPECT_EQ(r.VTV, 0.0f);
        EXPECT_EQ(r.COTT, 0.0f);
        EXPECT_EQ(r.VRDM, 0.0f);
        EXPECT_EQ(r.VRDMTV, 0.0f);
        EXPECT_EQ(r.TRDM2, 0.0f);
    }
    const auto s = section();
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[9],
              "     ***> Kein Nachweis am Auflager: für einen Umriss mit  6 Eckpunkten gibt es keine "
              "Torsionsplatten <***");
}

TEST_F(QktEn, NoTensionSteelSkipsShearButReportsTorsion) {
    t_section();
    DIMS.NF = 0;
    bar(0.1f, 12.566e-4f);  // above the limit 0.9 of the T
    const SupportResults r = report_mode();
    EXPECT_EQ(r.VTV, 0.0f);
    EXPECT_EQ(r.VRDM, 0.0f);
    EXPECT_NEAR(r.TRDM1, 175.49, 0.01);
    EXPECT_TRUE(has("fehlt die Zugbewehrung"));
    EXPECT_TRUE(has("Nachweis für Torsion allein"));
    EXPECT_FALSE(has("Querkraft allein"));
    EXPECT_FALSE(has("kombinierte"));
    EXPECT_FALSE(has("Verhältniswert"));
    EXPECT_EQ(silent().VTV, 0.0f);
}

TEST_F(QktEn, NoShearBeyondTheConcreteShareTakesTheLowerLimit) {
    // No loads at all: VEd = 0 leaves the strut formula without a value.
    e1();
    EG0 = EG = G2 = QOG = 0.0f;
    const SupportResults r = report_mode();
    EXPECT_EQ(with("Neigung der Druckstreben").size(), 1u);  // the combined check only
    EXPECT_EQ(with("Grenzwert")[0],
              "     ==> VEd ≤ VRd,cc: Berechnung mit Grenzwert cot(Theta) = 1.0 (45.0°)");
    // NA.6.31.2 takes its limit 4.5 TEd/bw = 300.
    EXPECT_NE(with("VEd*(1+4,5*TEd/(VEd*bw)) = 300.000")[0].size(), 0u);
    EXPECT_TRUE(std::isfinite(r.VTV));
    EXPECT_FLOAT_EQ(r.COTT, 1.0f);

    // A span too short for the distance d: VEd < 0 also takes cot(theta) = 1.
    SetUp();
    e1();
    RECH.TLVORH = 1.0f;
    const SupportResults s = silent();
    EXPECT_FLOAT_EQ(s.COTT, 1.0f);
    EXPECT_NEAR(s.VRDM, 17000.0 * 0.75 * 0.3 * 0.846 / 2.0, 0.05);
}

TEST_F(QktEn, ConcreteWithoutTensileStrengthCannotShowTheCrackingRatio) {
    e1();
    concrete(16, 130, 73700.0f);
    report_mode();
    EXPECT_EQ(with("Gl.(6.31) nicht")[0],
              "      --> Gl.(6.31) nicht auswertbar: f_ctd ist für diesen Beton nicht verfügbar");
    EXPECT_FALSE(has("soll < 1 sein !"));
}

TEST_F(QktEn, NoSpacingLineWithoutRequiredArea) {
    // A stirrup diameter without spacing and no torque: nothing is required, no spacing is shown.
    e1();
    TOMO = 0.0f;
    torsion_bars(1, 10.0f, 0.0f, 16.0f, 0.0f, 0.03f);
    report_mode();
    EXPECT_FALSE(has("erforderlicher Abstand"));
    SetUp();
    e1();
    torsion_bars(1, 10.0f, 0.0f, 16.0f, 0.0f, 0.03f);
    report_mode();
    EXPECT_EQ(with("erforderlicher Abstand").size(), 4u);
}

TEST_F(QktEn, ResistanceFactorDividesTheStrutCapacitiesOnce) {
    // gamma_R applied to the resistances: fcd undivided, TRd,max divided by gamma_R, and the header says so.
    e1();
    SICH.SFR = 1.3f;
    SICH.SFRS = 0.0f;
    const SupportResults a = report_mode();
    EXPECT_NEAR(a.TRDM1, 158.008 / 1.3, 2e-3);
    EXPECT_TRUE(has("****>> Widerstandswerte TRd,VRd werden durch gamma,R = 1.30 geteilt <<*****"));
    const std::string vrdc = with("VRd,c =")[0];
    // gamma_R inside the concrete law: fcd already divided, the capacities on fcd are not divided again;
    // the other resistances still are.
    SetUp();
    e1();
    SICH.SFR = 1.3f;
    SICH.SFRS = 1.0f;
    TBEW.FCD = 17000.0f / 1.3f;
    const SupportResults b = report_mode();
    EXPECT_NEAR(b.TRDM1, 158.008 / 1.3, 2e-3);
    EXPECT_NEAR(b.VRDM, a.VRDM, 0.05);
    EXPECT_NEAR(b.VRDMTV, a.VRDMTV, 0.05);
    EXPECT_FALSE(has("gamma,R"));
    EXPECT_EQ(with("VRd,c =")[0], vrdc);
}
