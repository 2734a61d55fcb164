// The creep step with a stand-in for the section equilibrium: the mean creep coefficient, the stress step
// and its report blocks in both force units, the full prestress, the records given back as they came,
// and the guards against a failed equilibrium, SOBE left at the loading age, a second call without
// stress, a mean without moments and an age considered not after the loading.
#include "girder/creep/creep_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "creep_fixture.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/equilibrium.h"

using namespace talvor;

namespace {

// The stand-in for the section equilibrium: the state it hands back, and what it was handed.
struct FakeEquilibrium {
    bool fail = false;
    bool lost = false;   // the state is given up (STEU.LM = -1)
    float entry = 0.0f;  // the least moment along the load it reports (0: none known)
    float TMF = 0.998f;  // inner moment as a fraction of the applied one
    float RD = -0.00045f, RZ = 0.0006f, RBZ = 0.0001f, RZM = 0.0005f, BETA = 0.0123f, GAMA = -0.0045f;
    int LG = 17, LW = 4;

    int calls = 0;
    float RMX = 0, RMY = 0;
    int LU = -9, LG_in = -9, LW_in = -9, LR_in = -9, ITS = -9, IEL = -9, KNR = -9, TVR = -9;
    std::vector<float> ZV;
    float BETP = 0;  // the law in use while the equilibrium runs
};
FakeEquilibrium fake;

void fake_equilibrium(Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>,
                      Vec<float>, Vec<float> ZV, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>,
                      Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Mat<float>,
                      Vec<float>, Vec<float>, Mat<float>, Vec<float>, Mat<float>, Vec<float>, int& LUMK,
                      int ITS, int IEL, int KNR, int TVR) {
    FakeEquilibrium& f = fake;
    ++f.calls;
    f.RMX = LAST.RMX;
    f.RMY = LAST.RMY;
    f.LU = STEU.LU;
    f.LG_in = VERF.LG;
    f.LW_in = VERF.LW;
    f.LR_in = VERF.LR;
    f.ITS = ITS;
    f.IEL = IEL;
    f.KNR = KNR;
    f.TVR = TVR;
    f.ZV.assign(ZV.begin(), ZV.begin() + DIMS.NV);
    f.BETP = WERK.BETP;
    LUMK = 1;
    STEU.LM = f.lost ? -1 : 0;
    LOAD_DIRECTION.least_admissible = f.entry;
    if (f.fail) {
        recio::write(EINAUS.NDA, "( '  UP GLGEW Gleichgewichtsiteration abgebrochen' )");
        abort_calculation();
        return;
    }
    VERF.RM = std::max(std::fabs(LAST.RMX), 0.001f * EINH.FKR);  // as the equilibrium reports no moment
    VERF.TM = f.TMF * VERF.RM;
    VERF.RD = f.RD;
    VERF.RZ = f.RZ;
    VERF.RBZ = f.RBZ;
    VERF.RZM = f.RZM;
    VERF.BETA = f.BETA;
    VERF.GAMA = f.GAMA;
    VERF.LG = f.LG;
    VERF.LW = f.LW;
}

class Kriech : public talvor::testing::CreepTest {
  protected:
    void SetUp() override {
        CreepTest::SetUp();
        fake = FakeEquilibrium{};
        saved_equilibrium = creep_equilibrium;
        creep_equilibrium = &fake_equilibrium;
        EINAUS.KSGR = 20000;  // the blocks of one step on one page

        // Girder of C30/37 after DIN EN 1992-1-1, partial factors; its law has fcm = 38.
        KDIN = 1;
        rectangle(0.4f, 1.0f);
        girder_fcm(38.0f);
        BEKL = Bekl{5, 3037, 30, 37};
        BEKO.BN = 3037.0f;
        BEKO.EC = 33.0f;
        BEKO.ALFAD = 0.85f;
        BEKO.ALFAE = 1.0f;
        BEKO.FFCM = 1.0f;
        SICH = Sich{1.5f, 1.5f, 1.15f, 1.15f, 1.15f, 1.15f, 0.0f, 1.0f, 0.0f};
        SOBE.FCM = 99.0f;  // words the step must give back as they came
        SOBE.ECM = 44.0f;
        SOBE.VA = 0.5f;
        SOBE.AA(2) = 0.25f;
        DEHN.EPSBZ = 0.0001f;
        STEU.LWGS = 1;
        VERF.LG = VERF.LW = VERF.LR = 7;
        // Loaded after 7 days at 20 degrees (class N: fck(t0) = 21.6, class C20/25), g2 after 21 more.
        annex_record('N', 50.0f, 36500.0f, {{20, 7}, {20, 21}}, 1, 2);
    }
    void TearDown() override {
        creep_equilibrium = saved_equilibrium;
        CreepTest::TearDown();
    }

    // Tendons: n of them with force 2.0 each (MN).
    void tendons(int n, float FCSR) {
        DIMS.NV = n;
        for (int i = 1; i <= n; ++i) {
            A->tendons.XV(i) = 0.0f;
            A->tendons.YV(i) = 0.9f;
            A->tendons.FV(i) = 0.001f;
            A->tendons.ZV(i) = 1.9f + 0.1f * static_cast<float>(i);
        }
        A->tendons.FCSR = FCSR;
    }

    void run() {
        KRIECH(A->outline, A->bars, A->tendons, A->law, A->lawPlot, 10.0f, 0.5f, BMG1, BMG2, BMG1KS, IZ, KDIN,
               PHI1, PHI2, PHIM);
    }

    // The lines of the stress step: block 1 from its heading on.
    std::vector<std::string> from_heading() const {
        const auto& r = report();
        for (std::size_t i = 0; i + 1 < r.size(); ++i)
            if (r[i + 1].find("Zwischenschritt zur Bestimmung") != std::string::npos) return report_from(i);
        return {};
    }
    // The lines from the first one that starts with `text` on.
    static std::vector<std::string> from_line(const std::string& text) {
        const auto& r = report();
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i].rfind(text, 0) == 0) return report_from(i);
        return {};
    }
    static std::vector<std::string> first(const std::vector<std::string>& v, std::size_t n) {
        return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size()))};
    }

    SectionEquilibrium saved_equilibrium = nullptr;
    int KDIN = 1, IZ = 0;
    float BMG1 = 2.0f, BMG2 = 1.0f, BMG1KS = 1.5f;
    float PHI1 = 0, PHI2 = 0, PHIM = 0;
};

void expect_same(const Sobe& a, const Sobe& b) {
    EXPECT_EQ(a.FCK, b.FCK);
    EXPECT_EQ(a.FCM, b.FCM);
    EXPECT_EQ(a.ECM, b.ECM);
    EXPECT_EQ(a.HOZ, b.HOZ);
    EXPECT_EQ(a.VA, b.VA);
    EXPECT_EQ(a.VB, b.VB);
    EXPECT_EQ(a.VC, b.VC);
    EXPECT_EQ(a.VS, b.VS);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(a.AA(k), b.AA(k)) << k;
        EXPECT_EQ(a.BB(k), b.BB(k)) << k;
    }
}
void expect_same(const Bekl& a, const Bekl& b) {
    EXPECT_EQ(a.IKLS, b.IKLS);
    EXPECT_EQ(a.IBW, b.IBW);
    EXPECT_EQ(a.IBW1, b.IBW1);
    EXPECT_EQ(a.IBW2, b.IBW2);
}

}  // namespace

// The mean creep coefficient to two decimals, halves away from zero; weighted by the midspan moments when
// a second stage exists, and the first stage's coefficient when the moments add up to nothing.
TEST(MeanCreepCoefficient, WeightedAndRounded) {
    const struct {
        float PHI1, PHI2, BMG1, BMG2, mean;
    } cases[] = {
        {1.234f, 0.0f, 2.0f, 1.0f, 1.23f},  // no second stage
        {0.125f, 0.0f, 2.0f, 1.0f, 0.13f},  // a half rounds away from zero
        {2.0f, 1.0f, 2.0f, 1.0f, 1.67f},    // (2*3 + 1*2)/3 - 1
        {2.0f, 1.0f, 0.0f, 0.0f, 2.0f},     // no self weight and no g2: not 0/0
        {2.0f, 1.0f, 0.0f, 3.0f, 1.0f},     // only g2
        {2.0f, -0.5f, 2.0f, 1.0f, 2.0f},    // no positive second stage
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.PHI1) + " " + std::to_string(c.PHI2));
        const float m = mean_creep_coefficient(c.PHI1, c.PHI2, c.BMG1, c.BMG2);
        EXPECT_FLOAT_EQ(m, c.mean);
        EXPECT_FALSE(std::isnan(m));
    }
}

// A first loading at 28 days: no stress step. No line of blocks 1 and 2, no equilibrium, the law and
// the class records untouched; the mean from the first call alone.
TEST_F(Kriech, NoStressStepWithoutClassAtLoading) {
    annex_record('N', 50.0f, 36500.0f, {{20, 28}}, 1, 0);
    const Werk law = WERK;
    run();
    EXPECT_EQ(fake.calls, 0);
    EXPECT_FALSE(report_has("Zwischenschritt"));
    EXPECT_FALSE(report_has("M_Ed,res"));
    EXPECT_FALSE(report_has("Werkstoffverhalten"));
    expect_same(BEKL, Bekl{5, 3037, 30, 37});
    EXPECT_EQ(BEKO.EC, 33.0f);
    EXPECT_EQ(WERK.BETP, law.BETP);
    EXPECT_EQ(WERK.B(1), law.B(1));
    EXPECT_NEAR(PHI1, 2.236, 1e-3);
    EXPECT_EQ(PHI2, 0.0f);
    EXPECT_EQ(PHIM, 2.24f);
    EXPECT_EQ(STEU.LWGS, 0);
}

// The stress step of a girder without tendons in MN: block 1 with the class line after 19 blanks and no
// warning, the law of C20/25 at t0, the equilibrium under the 1.0-fold self-weight moment, block 2, and
// the stress -sigma(RD) handed to the second call. Every record the step borrows is given back.
TEST_F(Kriech, StressStepInMN) {
    const Sobe sobe = SOBE;
    run();
    ASSERT_EQ(fake.calls, 1);
    EXPECT_EQ(fake.RMX, 1.5f);
    EXPECT_EQ(fake.RMY, 0.0f);
    EXPECT_EQ(fake.LU, 0);
    EXPECT_EQ(fake.LG_in + fake.LW_in + fake.LR_in, 0);
    EXPECT_EQ(fake.ITS + fake.IEL + fake.KNR, 0);
    EXPECT_EQ(fake.TVR, 1);
    EXPECT_EQ(fake.BETP, -28.0f);  // the law of C20/25 (fcm = 28) during the equilibrium

    const std::vector<std::string> block1 = {
        "",
        "     ++++ Zwischenschritt zur Bestimmung der Betonspannung zum Zeitpunkt t0 ++++",
        "     ++++   für das 1,0-fache Biegemoment infolge g1: M_g1 = 1.50000 MNm    ++++",
        "     ++++                   mit einer Betonklasse C 20/ 25                  ++++",
        "     +++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++",
        "",
        "",
        "     ************* Werkstoffverhalten nach DIN EN 1992-1-1:2011-01 *************",
    };
    EXPECT_EQ(first(from_heading(), block1.size()), block1);
    const std::vector<std::string> block2 = {
        "",
        "      M_Ed,res =  1.500000 MNm   M_iter =  1.497000 MNm   M_iter/M_Ed,res = 1.00",
        "             N =  0.000000 MN",
        "      nach   17 Iterationen:",
        "      VERZERRUNGEN eps_c2 = -4.500E-04  eps_s1 =  6.000E-04  eps_ct =  1.000E-04",
        "      BETONRANDSPANNUNG   =  -8.053 MN/m^2",
        "      Winkel nach   4 Änderungen in Bogenmass und Grad :",
        "      BETA = 0.012300(   0.7)  GAMMA =-0.004500(  -0.3)",
        "",
        "",
        "          Für diese Betonklasse ergibt sich mit dem Moment aus Eigenlast",
        "          M_g1 = 1.50000 MNm eine Betonrandspannung Sigma_c =  8.1 N/mm^2.",
        "     ---> Sigma_c/f_ck(t0) = 0.373  < 0.45 oder = 0.45",
    };
    EXPECT_EQ(first(from_line("      M_Ed,res"), block2.size() - 1),
              std::vector<std::string>(block2.begin() + 1, block2.end()));
    // The stress is that of the deformation law at t0, which WERK still holds.
    const float e = -0.00045f;
    const double sigma =
        WERK.B(1) * e + WERK.B(2) * e * e + WERK.B(3) * e * e * e + WERK.B(4) * e * e * e * e;
    EXPECT_NEAR(sigma, -8.053, 5e-4);

    expect_same(BEKL, Bekl{5, 3037, 30, 37});
    EXPECT_EQ(BEKO.EC, 33.0f);
    expect_same(SOBE, sobe);
    EXPECT_EQ(STEU.LWGS, 0);
    // phi_m = (2*(1 + phi1) + 1*(1 + phi2))/3 - 1 with phi1 = 2.905 (linear), phi2 = 2.236.
    EXPECT_NEAR(PHI1, 2.905, 1e-3);
    EXPECT_NEAR(PHI2, 2.236, 1e-3);
    EXPECT_EQ(PHIM, 2.68f);
}

// The same step in kN with the whole depth in compression: the kN forms of both blocks and the two-stress
// form of the stress line.
TEST_F(Kriech, StressStepInKNWholeDepthInCompression) {
    units(2);
    girder_fcm(38.0f);
    BMG1KS = 150.0f;
    fake.RZM = -0.0001f;
    run();
    const std::vector<std::string> block1 = {
        "",
        "     ++++ Zwischenschritt zur Bestimmung der Betonspannung zum Zeitpunkt t0 ++++",
        "     ++++   für das 1,0-fache Biegemoment infolge g1: M_g1 =  150.00 kNm    ++++",
        "     ++++                   mit einer Betonklasse C 20/ 25                  ++++",
        "     +++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++",
    };
    EXPECT_EQ(first(from_heading(), block1.size()), block1);
    const std::vector<std::string> block2 = {
        "      M_Ed,res =   150.000 kNm   M_iter =   149.700 kNm   M_iter/M_Ed,res = 1.00",
        "             N =     0.000 kN",
        "      nach   17 Iterationen:",
        "      VERZERRUNGEN eps_c2 = -4.500E-04  eps_s1 =  6.000E-04  eps_ct =  1.000E-04",
        "      BETONRANDSPANNUNG   =  -8053. kN/m^2  und  -2026.  bei eps_c1 = -1.000E-04",
        "      Winkel nach   4 Änderungen in Bogenmass und Grad :",
        "      BETA = 0.012300(   0.7)  GAMMA =-0.004500(  -0.3)",
        "",
        "",
        "          Für diese Betonklasse ergibt sich mit dem Moment aus Eigenlast",
        "          M_g1 =  150.00 kNm eine Betonrandspannung Sigma_c =  8.1 N/mm^2.",
    };
    EXPECT_EQ(first(from_line("      M_Ed,res"), block2.size()), block2);
    // Both stresses are those of the deformation law at t0 [kN/m^2].
    auto sigma = [](double e) {
        return WERK.B(1) * e + WERK.B(2) * e * e + WERK.B(3) * e * e * e + WERK.B(4) * e * e * e * e;
    };
    EXPECT_NEAR(sigma(-0.00045), -8053.0, 0.5);
    EXPECT_NEAR(sigma(-0.0001), -2026.0, 0.5);
}

// Tendons: the step works with the full prestress, the forces divided by 1 - FCSR for the equilibrium
// and multiplied back after it; without a given loss the forces of the input count as full, with the
// warning that they include the loss.
TEST_F(Kriech, FullPrestress) {
    const struct {
        float FCSR;
        bool warning;
    } cases[] = {{0.12f, false}, {0.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FCSR);
        SetUp();
        tendons(3, c.FCSR);
        const std::vector<float> ZV = {A->tendons.ZV(1), A->tendons.ZV(2), A->tendons.ZV(3)};
        run();
        ASSERT_EQ(fake.ZV.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(fake.ZV[static_cast<std::size_t>(i)],
                            ZV[static_cast<std::size_t>(i)] / (1.0f - c.FCSR));
            EXPECT_FLOAT_EQ(A->tendons.ZV(i + 1), ZV[static_cast<std::size_t>(i)]);
        }
        const std::vector<std::string> h = from_heading();
        ASSERT_GE(h.size(), 7u);
        EXPECT_EQ(h[3], "     ++++       mit voller Vorspannung und einer Betonklasse C 20/ 25       ++++");
        if (c.warning) {
            EXPECT_EQ(h[5], "     ACHTUNG :");
            EXPECT_EQ(h[6],
                      "     Wegen fehlender Angabe wird bei der Vorspannung MIT c+s+r-Verlust gerechnet");
        } else {
            EXPECT_FALSE(report_has("ACHTUNG :"));
        }
    }
}

// A failed equilibrium ends the step at once: nothing more is written (the result unit is negative), and
// the tendon forces, the class records, the modulus choice and the special-concrete words are given back.
// A state the equilibrium gave up ends it the same way, with its line on both units: no edge stress and no
// creep coefficient rests on a state that does not carry the self-weight moment.
TEST_F(Kriech, FailedEquilibrium) {
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "given up" : "aborted");
        SetUp();
        tendons(2, 0.12f);
        const std::vector<float> ZV = {A->tendons.ZV(1), A->tendons.ZV(2)};
        const Sobe sobe = SOBE;
        fake.fail = !lost;
        fake.lost = lost;
        fake.entry = 0.0f;
        recio::resetDiagnostics();
        run();
        EXPECT_LT(EINAUS.NDA, 0);
        const std::string line =
            "***> Kein Gleichgewicht im Querschnitt unter M =   1.500000 MNm gefunden: "
            "keine Ergebnisse <***";
        EXPECT_EQ(report().back(), lost ? "      " + line : "  UP GLGEW Gleichgewichtsiteration abgebrochen");
        EXPECT_FALSE(report_has("M_iter"));  // no state lines
        if (lost) {
            EXPECT_EQ(window().back(), " " + line);
        }
        EXPECT_EQ(recio::diagnostics().negativeWrites, 0);
        EXPECT_FLOAT_EQ(A->tendons.ZV(1), ZV[0]);
        EXPECT_FLOAT_EQ(A->tendons.ZV(2), ZV[1]);
        expect_same(BEKL, Bekl{5, 3037, 30, 37});
        EXPECT_EQ(BEKO.EC, 33.0f);
        expect_same(SOBE, sobe);
        EXPECT_EQ(PHIM, 0.0f);  // no mean: the control stops at the negative unit
        TearDown();
    }
}

// The state given up lies below the least moment its section carries (2.0 MNm, the self-weight moment being
// 1.5 MNm): with the full prestress on the young concrete the critical section is shown to have no state at
// the start of loading. The girder fails there: the verdict "keine" with the section, its moment and the
// least moment, in the report and on the control window, without an abort; the step says so to the control
// (false), and gives back the tendon forces and the records.
TEST_F(Kriech, NoStateAtTheStartOfLoadingIsAVerdict) {
    tendons(2, 0.12f);
    const std::vector<float> ZV = {A->tendons.ZV(1), A->tendons.ZV(2)};
    fake.lost = true;
    fake.entry = 2.0f;
    const bool carried = KRIECH(A->outline, A->bars, A->tendons, A->law, A->lawPlot, 10.0f, 0.5f, BMG1, BMG2,
                                BMG1KS, IZ, KDIN, PHI1, PHI2, PHIM);
    EXPECT_FALSE(carried);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(
        report_has("***> Der Träger versagt bereits bei Belastungsbeginn t0 unter seiner Eigenlast <***"));
    EXPECT_TRUE(report_has("Moment My =   1.500000 MNm (erst ab   2.000000 MNm; darunter überschreitet"));
    EXPECT_TRUE(report_has("**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****"));
    EXPECT_TRUE(report_has(
        "maßgebend: bei Belastungsbeginn t0 kein Dehnungszustand im kritischen Schnitt x/L = 0.50"));
    EXPECT_FALSE(report_has("Kein Gleichgewicht"));
    EXPECT_FLOAT_EQ(A->tendons.ZV(1), ZV[0]);
    EXPECT_FLOAT_EQ(A->tendons.ZV(2), ZV[1]);
    expect_same(BEKL, Bekl{5, 3037, 30, 37});
}

// UHPFRC: the law at t0 comes from fcm(t0) (below the lowest class) or from the UHPFRC class of fck(t0).
// The heading names the class, or the strength at t0 where there is none. Either rebuild writes the
// special-concrete words; the step gives them back, so that the control's rebuild of a special UHPFRC
// reads the strength and modulus of the girder, not those at loading.
TEST_F(Kriech, UhpfrcGivesTheSpecialConcreteWordsBack) {
    const struct {
        float TC1;
        const char* classLine;
        float fcmAtLoading;  // of the law during the equilibrium [N/mm^2]
    } cases[] = {
        {100.0f, "     ++++             mit der Betonfestigkeit zum Zeitpunkt t0              ++++", 100.0f},
        {150.0f, "     ++++                   mit einer Betonklasse C130/145                  ++++", 142.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TC1);
        SetUp();
        KDIN = 3;
        BEKL = Bekl{16, -1, 130, 145};  // a special UHPFRC counts as C130/145
        BEKO.BN = -130145.0f;
        BEKO.EC = 0.0f;
        girder_fcm(162.0f);
        SOBE.FCK = 150.0f;
        SOBE.FCM = 162.0f;
        SOBE.ECM = 49.0f;
        SOBE.VS = 1.0f;
        SOBE.AA(1) = SOBE.BB(1) = 1.0f / 2.6f;
        const Sobe sobe = SOBE;
        uhpfrc_record('N', 65.0f, 36500.0f, c.TC1, 7.0f);
        run();
        ASSERT_EQ(fake.calls, 1);
        EXPECT_FLOAT_EQ(fake.BETP, -c.fcmAtLoading);
        EXPECT_EQ(from_heading().at(3), c.classLine);
        expect_same(SOBE, sobe);
        expect_same(BEKL, Bekl{16, -1, 130, 145});
        EXPECT_EQ(BEKO.EC, 0.0f);
        EXPECT_GT(PHIM, 0.0f);
    }
}

// A girder without self weight and without prestress: the stress at t0 is exactly 0. The second call
// still is the second call (no nonlinear creep, then the second stage), and the mean of a second stage
// without moments is the first stage's coefficient instead of 0/0.
TEST_F(Kriech, NoSelfWeightNoPrestress) {
    BMG1 = 0.0f;
    BMG2 = 0.0f;
    BMG1KS = 0.0f;
    fake.RD = fake.RZ = fake.RBZ = fake.RZM = 0.0f;
    run();
    // -sigma(0) is a negative zero, printed with its sign.
    EXPECT_TRUE(report_has("          M_g1 = 0.00000 MNm eine Betonrandspannung Sigma_c = -0.0 N/mm^2."));
    EXPECT_TRUE(report_has("     ---> Sigma_c/f_ck(t0) =-0.000  < 0.45 oder = 0.45"));
    EXPECT_TRUE(report_has("M_iter/M_Ed,res = 1.00"));
    EXPECT_TRUE(report_has("     Zweiter Belastungsabschnitt von  28 Tag(e)  bis  36500 Tage"));
    int pages = 0;
    for (const auto& l : report())
        if (l.find("Bestimmung der Kriechzahl") != std::string::npos) ++pages;
    EXPECT_EQ(pages, 1);
    EXPECT_GT(PHI2, 0.0f);
    EXPECT_EQ(PHIM, ANINT(100.0f * PHI1) / 100.0f);
}

// An age considered before the loading: the coefficients refuse it, and the step returns at once.
TEST_F(Kriech, AgeConsideredBeforeTheLoading) {
    annex_record('N', 50.0f, 5.0f, {{20, 7}}, 1, 0);
    run();
    EXPECT_LT(EINAUS.NDA, 0);
    EXPECT_EQ(fake.calls, 0);
    EXPECT_FALSE(report_has("Zwischenschritt"));
    EXPECT_EQ(PHIM, 0.0f);
    expect_same(BEKL, Bekl{5, 3037, 30, 37});
}

// A prestress loss outside [0, 1) and UHPFRC without fibre record are refused at input; reaching the
// step with either is a fault of the program.
TEST_F(Kriech, RefusedInputIsAProgrammingError) {
    tendons(1, 1.0f);
    EXPECT_THROW(run(), ProgrammingError);
    tendons(1, -0.1f);
    EXPECT_THROW(run(), ProgrammingError);
    tendons(1, 0.1f);
    KDIN = 2;
    EXPECT_THROW(run(), ProgrammingError);
}
