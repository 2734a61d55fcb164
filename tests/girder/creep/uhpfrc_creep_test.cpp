// Creep of UHPFRC: Table R.3 with its interpolations (also between 1 and 3 days, where the table must
// not fail), the loading age from the relative strength, the nonlinear check before day 28 with the law
// built from fcm(t0), the second loading, and an age considered that does not lie after the loading.
#include "girder/creep/uhpfrc_creep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creep_fixture.h"

using namespace talvor;

namespace {

class Uhpfrc : public talvor::testing::CreepTest {
  protected:
    void SetUp() override {
        CreepTest::SetUp();
        BEKL.IKLS = 17;  // C150/165: column 2 of Table R.3
        girder_fcm(162.0f);
    }
    void call(CreepCall CALL, float SIGC = 0.0f) {
        KRZ_UHFB(PHI1, PHI2, CKL, SIGC, BMG1, KL1, KL2, KLC, CALL);
    }

    float PHI1 = 0, PHI2 = 0, CKL = 0, BMG1 = 0.5f;
    int KL1 = 0, KL2 = 0, KLC = 0;
};

}  // namespace

// Table R.3: heat treatment, an age of a year or more, the tabulated ages with the humidity between
// 65 % and 80 %, ages between the tabulated ones, the C175/190 column for every other column number,
// and ages below 3 days, which interpolate like the others (below 1 day: the 1-day value).
TEST_F(Uhpfrc, TableR3) {
    const struct {
        char ZK;
        float RH, age;
        int column;
        float phi;
    } cases[] = {
        {'W', 50, 3, 1, 0.4f},     {'w', 90, 400, 2, 0.4f},  {'N', 50, 365, 1, 0.5f},
        {'N', 85, 1000, 3, 0.5f},  {'N', 50, 10, 1, 1.27f},  {'N', 72.5f, 28, 2, 0.85f},
        {'N', 65, 28, 2, 0.9f},    {'N', 80, 28, 2, 0.8f},   {'N', 65, 7, 3, 1.1f},
        {'N', 50, 7, 0, 1.1f},     {'N', 70, 90, 1, 0.7f},   {'N', 72.5f, 1, 1, 2.5f},
        {'N', 65, 1.5f, 1, 2.55f}, {'N', 80, 2.5f, 2, 1.8f}, {'N', 80, 0.5f, 1, 2.3f},
        {'N', 65, 200, 1, 0.62f},  {'N', 80, 200, 2, 0.56f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.ZK) + " RH " + std::to_string(c.RH) + " age " + std::to_string(c.age) +
                     " column " + std::to_string(c.column));
        uhpfrc_record(c.ZK, c.RH, 36500.0f, 150.0f, c.age);
        float phi = -1.0f;
        TAB_R3(1, c.column, phi);
        EXPECT_FLOAT_EQ(phi, c.phi);
    }
    // No age between 0 and 365 days is without an interval.
    EXPECT_TRUE(report().empty());
}

// The loading age from the relative strength: R = 0.8 gives 27.5/(1 - 5 ln 0.8)^2 + 0.5 = 6.64, taken
// as 7 days, and b(t0) = 84/17; a strength of 1.3*fcm is limited to R = 1.16 and gives 414 days. The
// whole report of a first loading after day 28: no nonlinear check, no class.
TEST_F(Uhpfrc, LoadingAgeFromTheRelativeStrength) {
    uhpfrc_record('N', 70.0f, 36500.0f, 0.8f * 162.0f, 30.0f);
    call(CreepCall::First);
    EXPECT_EQ(KLC, 0);
    EXPECT_EQ(HIL2.W(1), 7.0f);
    EXPECT_NEAR(HIL2.W(6), 84.0 / 17.0, 1e-5);
    const float betac = std::pow(36493.0f, 0.52f) / (84.0f / 17.0f + std::pow(36493.0f, 0.52f));
    // Column 2 at 30 days: 0.7 + 60*0.2/62 at RH 65 and 0.6 + 60*0.2/62 at RH 80, at RH 70 0.86.
    EXPECT_NEAR(PHI1, betac * 0.86f, 1e-6);
    const std::vector<std::string> expected = {
        "     Bestimmung der Kriechzahl phi(t,t0) nach DIN EN 1992-1-1:2011-01",
        "                         UHFB-Richtlinie 22.12.2022",
        "     ================================================================",
        "     - Betondruckfestigkeit fcm =  162.0 N/mm^2 (Kennwert)",
        "     - relative Luftfeuchte RH = 70.0 %",
        "     - UHFB ist NICHT wärmebehandelt.",
        "",
        "     +++++  Erste Belastung am Tag  30  +++++",
        "     - angegebene mittlere Betondruckfestigkeit  129.6 N/mm^2",
        "     - relative Festigkeit R des Betons    0.80                     Gl.(R.3.7.5)",
        "",
        "     Anpassung des Betonalters t0 bei Belastungsbeginn:",
        "     ---> Betonalter t0(R) =   7 Tag(e)                             Gl.(R.3.7.4)",
        "     ---> Beiwert    b(t0) = 4.941                                  Gl.(R.3.7.3)",
        "",
        "     Zeitliche Entwicklung des Kriechens nach Belastungsbeginn:",
        "     - Betonalter zum betrachteten Zeitpunkt: t = 36500 Tage",
        "     - angepasstes Betonalter bei Belastungsbeginn: t0(R) =   7 Tag(e)",
        "     ---> Beiwert beta,c(t,t0) = 0.979                              Gl.(R.3.7.2)",
        "     ---> Endkriechzahl phi(oo,t0) = 0.860                         (Tabelle R.3)",
        "     ***> Kriechzahl phi(t,t0) = 0.842                              Gl.(R.3.7.1)",
    };
    EXPECT_EQ(report_from(HEADER), expected);
    EXPECT_EQ(EINAUS.KSU, 7 + 5 + 1 + 15);

    SetUp();
    uhpfrc_record('N', 70.0f, 36500.0f, 1.3f * 162.0f, 30.0f);
    call(CreepCall::First);
    EXPECT_EQ(HIL2.W(5), 1.16f);
    EXPECT_EQ(HIL2.W(1), 414.0f);
    EXPECT_TRUE(report_has("     ---> Betonalter t0(R) = 414 Tag(e)"));
}

// A first loading on day 30 with a second loading: both in the first call, no nonlinear check.
TEST_F(Uhpfrc, SecondLoadingInTheFirstCall) {
    EINAUS.KSGR = 20000;
    uhpfrc_record('N', 80.0f, 36500.0f, 162.0f, 30.0f, 170.0f, 90.0f);
    call(CreepCall::First);
    EXPECT_EQ(KLC, 0);
    EXPECT_FALSE(report_has("nichtlineares Kriechen"));
    EXPECT_TRUE(report_has("     +++++  Zweite Belastung am Tag   90  +++++"));
    // R = 170/162 = 1.05 gives 27.5/(1 - 5 ln 1.05)^2 + 0.5 = 48.6, 49 days; Table R.3 at 90 days and
    // RH 80: 0.6.
    EXPECT_EQ(HIL2.W(1), 49.0f);
    const float tp = std::pow(36500.0f - 49.0f, 0.52f);
    const float b = 12.0f * 49.0f / 59.0f;
    EXPECT_NEAR(PHI2, tp / (b + tp) * 0.6f, 1e-6);
    EXPECT_EQ(EINAUS.KSU, 7 + 5 + 1 + 15 + 15);
}

// fcm(t0) = 100 before day 28: fck(t0) = 88 lies below the lowest UHPFRC class, so the law at t0 is built
// from fcm(t0) (Ecm = 20.8*10^0.3 = 41.5 GPa), KLC = 1 and the class numbers 0/0, which the report does
// not name as a class; the second call then checks for nonlinear creep with the stress.
TEST_F(Uhpfrc, NonlinearCheckWithTheLawFromTheStrengthAtLoading) {
    EINAUS.KSGR = 20000;
    uhpfrc_record('N', 65.0f, 36500.0f, 100.0f, 7.0f);
    call(CreepCall::First);
    EXPECT_EQ(KLC, 1);
    EXPECT_EQ(CKL, 0.0f);
    EXPECT_EQ(KL1, 0);
    EXPECT_EQ(KL2, 0);
    EXPECT_NEAR(SOBE.ECM, 41.5, 0.05);
    EXPECT_NEAR(SOBE.ECM, 20.8 * std::pow(10.0, 0.3), 1e-4);
    EXPECT_EQ(SOBE.FCM, 100.0f);
    EXPECT_EQ(SOBE.FCK, 88.0f);
    EXPECT_EQ(SOBE.VA, 0.0f);
    EXPECT_EQ(SOBE.VS, 0.0f);
    EXPECT_EQ(SOBE.VB, 1.0f);
    const std::vector<std::string> r = report();
    const std::vector<std::string> tail = {
        "",
        "     Überprüfung auf nichtlineares Kriechen:",
        "     ---> f_cm(t0) = 100.0 N/mm^2 (Eingabewert)",
        "     ---> f_ck(t0) =  88.0 N/mm^2",
    };
    EXPECT_EQ(std::vector<std::string>(r.end() - 4, r.end()), tail);
    EXPECT_FALSE(report_has("entspricht etwa Betonklasse"));

    const float linear = PHI1;
    const std::size_t before = report().size();
    call(CreepCall::Second, 0.6f * 88.0f);
    EXPECT_NEAR(PHI1, linear * std::exp(0.225), 1e-5);
    const std::vector<std::string> second = report_from(before);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[2], "          M_g1 = 0.50000 MNm eine Betonrandspannung Sigma_c = 52.8 N/mm^2.");
    EXPECT_EQ(second[3], "     ---> Sigma_c/f_ck(t0) = 0.600  > 0.45");
    EXPECT_EQ(PHI2, 0.0f);
}

// The law at the loading age in both force units: strengths and modulus in the force unit per m^2, the
// modulus reduced by 1 + phi, linear up to 2.6 per mille.
TEST_F(Uhpfrc, LawAtTheLoadingAge) {
    for (int KEH : {1, 2}) {
        SCOPED_TRACE(KEH);
        SetUp();
        units(KEH);
        STEU.QDZ = 0.2f;
        uhpfrc_record('N', 65.0f, 36500.0f, 100.0f, 7.0f);
        float CKLN = -1.0f, GAMC = 0.0f;
        UHFBT0(CKLN, 1.0f, GAMC);
        const double f = KEH == 1 ? 1.0 : 1000.0;  // N/mm^2 in the force unit per m^2
        EXPECT_EQ(CKLN, 0.0f);
        EXPECT_EQ(GAMC, 1.0f);
        EXPECT_NEAR(WERK.BETP, -100.0 * f, 1e-6 * f);
        EXPECT_NEAR(WERK.BETR, -88.0 * f, 1e-6 * f);
        EXPECT_NEAR(WERK.EB, 20.8 * std::pow(10.0, 0.3) / 2.0 * 1000.0 * f, 1e-2 * f);
        EXPECT_NEAR(WERK.GB, WERK.EB / 2.4, 1e-3 * f);
        EXPECT_NEAR(WERK.A(1) * -0.0026, 1.0, 1e-6);
        EXPECT_EQ(WERK.B(1), WERK.A(1));
        EXPECT_EQ(WERK.A(2) + WERK.A(3) + WERK.A(4) + WERK.B(2) + WERK.B(3) + WERK.B(4), 0.0f);
        EXPECT_NEAR(SOBE.AA(1) * 2.6, 1.0, 1e-6);
        EXPECT_EQ(DEHN.EPSDV, -0.0026f);
        EXPECT_EQ(DEHN.EPS2, DEHN.EPSDV);
        EXPECT_EQ(DEHN.EPSD, DEHN.EPSDV);
        EXPECT_EQ(DEHN.EPSDU, DEHN.EPSDV);
        EXPECT_EQ(DEHN.EPSZ, 0.025f);
        EXPECT_EQ(DEHN.EPSZV, 0.025f);
    }
}

// Heat-treated UHPFRC: the report says so and the final coefficient is 0.4.
TEST_F(Uhpfrc, HeatTreated) {
    uhpfrc_record('W', 50.0f, 36500.0f, 162.0f, 28.0f);
    call(CreepCall::First);
    EXPECT_TRUE(report_has("     - UHFB ist WÄRMEBEHANDELT."));
    EXPECT_TRUE(report_has("     ---> Endkriechzahl phi(oo,t0) = 0.400"));
}

// An age considered that does not lie after t0(R) (here 414 days) has no creep coefficient.
TEST_F(Uhpfrc, AgeConsideredNotAfterTheLoading) {
    uhpfrc_record('N', 70.0f, 300.0f, 1.3f * 162.0f, 30.0f);
    call(CreepCall::First);
    EXPECT_LT(EINAUS.NDA, 0);
    EXPECT_NE(console.transcript().find(
                  "      Belastungsbeginn t0 =  414.0 Tag(e) aus der Festigkeit fcm(t1) (Spalten 21-25)"),
              std::string::npos);
    EXPECT_EQ(PHI1, 0.0f);
    EXPECT_EQ(KLC, 0);
}
