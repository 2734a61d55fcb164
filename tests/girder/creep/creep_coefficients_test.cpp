// Creep coefficients after Annex B: the worked examples of the routine's description as report text,
// published values evaluated independently from Annex B, the edges of the rules, a second call without
// stress, and an age considered that does not lie after the loading.
#include "girder/creep/creep_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creep_fixture.h"

using namespace talvor;

namespace {

class Krzahl : public talvor::testing::CreepTest {
  protected:
    void call(CreepCall CALL, float SIGC = 0.0f) {
        KRZAHL(A->outline.XB.view(), A->outline.YBK.view(), 0.5f, 10.0f, PHI1, PHI2, CKL, SIGC, BMG1, KL1,
               KL2, KLC, CALL);
    }
    // Example 1 of the description: rectangle 0.4 x 1.0 m, fcm 38, RH 50, t = 36500 days.
    void example(char ZK, std::vector<std::pair<float, float>> intervals, int K1, int K2) {
        rectangle(0.4f, 1.0f);
        girder_fcm(38.0f);
        annex_record(ZK, 50.0f, 36500.0f, std::move(intervals), K1, K2);
    }

    float PHI1 = 0, PHI2 = 0, CKL = 0, BMG1 = 1.2345f;
    int KL1 = 0, KL2 = 0, KLC = 0;
};

}  // namespace

// Example 1: one interval of 28 days at 20 degrees, cement class N. No nonlinear check (t0 = 28), no
// second stage. Every digit of the report as the blocks print it, and the lines counted.
TEST_F(Krzahl, Example1ReportAndCoefficient) {
    example('N', {{20, 28}}, 1, 0);
    call(CreepCall::First);
    const std::vector<std::string> expected = {
        "     Bestimmung der Kriechzahl phi(t,t0) nach DIN EN 1992-1-1:2011-01,Anhang B",
        "     =========================================================================",
        "             (zugrunde gelegter Querschnitt bei x = 10.00 m;  x/L=0.50)",
        "",
        "     Berücksichtigung der relativen Luftfeuchte RH, der Betondruckfestigkeit fcm",
        "     und der wirksamen Bauteildicke h0:",
        "     - Betondruckfestigkeit fcm = 38.0 N/mm^2",
        "     ---> Beiwert beta(fcm) = 2.725                                     Gl.(B.4)",
        "     ---> Beiwerte alfa1 = 0.944; alfa2 = 0.984; alfa3 = 0.960         Gl.(B.8c)",
        "     - Fläche des Betonquerschnitts Ac =  0.400000 m^2",
        "             Umfang des Querschnitts u =  2.800 m",
        "     ---> wirksame Bauteildicke h0 =  286. mm                           Gl.(B.6)",
        "     - relative Luftfeuchte RH = 50.0 %",
        "     ---> Beiwert beta,H =  668.5                          Gl.(B.8a) oder (B.8b)",
        "     ---> Beiwert phi,RH = 1.689                           Gl.(B.3a) oder (B.3b)",
        "",
        "     Auswirkung der Temperatur T = 20. Grad Celsius auf die Aushärtung des Betons:",
        "     - Anzahl der Tage, an denen Temperatur T herrscht: dt = 28.0 Tag(e)",
        "     ---> temperaturangepasstes Betonalter t,T = 28.0 Tag(e)           Gl.(B.10)",
        "",
        "     Auswirkung der Zementart Klasse N auf die Kriechzahl des Betons durch",
        "     Anpassung des Betonalters t0 bei Belastungsbeginn:",
        "     ---> angepasstes Betonalter t0 = 28.0 Tag(e)                       Gl.(B.9)",
        "     ---> Beiwert  beta(t0) = 0.488                                     Gl.(B.5)",
        "",
        "     Zeitliche Entwicklung des Kriechens nach Belastungsbeginn:",
        "     - Betonalter zum betrachteten Zeitpunkt: t =  36500.0 Tage",
        "     - tatsächliches Betonalter bei Belastungsbeginn:    28.0 Tag(e)",
        "     - angepasstes Betonalter bei Belastungsbeginn: t0 = 28.0 Tag(e)    Gl.(B.9)",
        "     ---> Beiwert beta,c(t,t0) = 0.995                                  Gl.(B.7)",
        "     ---> Grundzahl des Kriechens phi,0 = 2.248                         Gl.(B.2)",
        "     ***> Kriechzahl phi(t,t0) = 2.236                                  Gl.(B.1)",
    };
    ASSERT_EQ(report().size(), HEADER + expected.size());
    EXPECT_EQ(report().front(), "1");  // a new page, always
    EXPECT_EQ(report_from(HEADER), expected);
    EXPECT_EQ(EINAUS.KSU, 7 + 15 + 4 + 13);
    EXPECT_NEAR(PHI1, 2.236, 1e-3);
    EXPECT_EQ(PHI2, 0.0f);
    EXPECT_EQ(KLC, 0);
}

// Example 2: 7 days at 20 degrees, cement class S. t0 = 7/(9/(2 + 7^1.2) + 1) = 4.05 days; the strength
// at t0 fck(t0) = 38*0.538 - 8 = 12.5 has no class: the class message, KLC = 0, no class named beside
// the strength, no second stage.
TEST_F(Krzahl, Example2StrengthAtLoadingWithoutClass) {
    example('S', {{20, 7}}, 1, 0);
    call(CreepCall::First);
    EXPECT_NEAR(HIL2.W(1), 4.05, 5e-3);  // the adjusted loading age t0
    const std::vector<std::string> tail = {
        "",
        "     UP C_KLASSE: keine Betonklasse bestimmbar!",
        "     Überprüfung auf nichtlineares Kriechen:",
        "     ---> Beiwert beta_cc(t0) = 0.538 mit s = 0.38                      Gl.(3.2)",
        "     ---> f_cm(t0) = 20.5 N/mm^2                                        Gl.(3.1)",
        "     ---> f_ck(t0) = 12.5 N/mm^2",
    };
    const std::vector<std::string> r = report();
    ASSERT_GE(r.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(r.end() - static_cast<std::ptrdiff_t>(tail.size()), r.end()), tail);
    EXPECT_NE(console.transcript().find("UP C_KLASSE: keine Betonklasse bestimmbar!"), std::string::npos);
    // The class message is not counted; R9 is.
    EXPECT_EQ(EINAUS.KSU, 7 + 15 + 4 + 13 + 4);
    EXPECT_EQ(KLC, 0);
    EXPECT_EQ(PHI2, 0.0f);
    EXPECT_NEAR(PHI1, 3.218, 1e-3);
}

// Annex B evaluated independently: a published worked example (C35/45 box, h0 = 2*17.43/28.64 m), the
// coefficients at 50 years for three concretes, and a square of 3.2 m through the whole routine.
TEST_F(Krzahl, PublishedValues) {
    const struct {
        const char* name;
        float H0, FCM, RH, T0T;
        char ZK;
        float T;
        double phi0, phi;  // a negative value is not checked
    } cases[] = {
        {"C35/45 box, 28 days", 1217.2f, 43, 70, 28, 'N', 1.0e9f, 1.493, -1},
        {"fcm 43, RH 50, class R, 7 days", 138.5f, 43, 50, 7, 'R', 18263, -1, 2.567},
        {"fcm 38, RH 55, class N, 7 days", 136.5f, 38, 55, 7, 'N', 18263, -1, 3.083},
        {"fcm 28, RH 55, class N, 7 days", 136.5f, 28, 55, 7, 'N', 18263, -1, 3.748},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CreepBasics B = creep_basics(c.FCM, c.H0, c.RH);
        const CreepAtAge a = creep_at_age(B, cement_adjusted_age(c.T0T, c.ZK), c.T);
        if (c.phi0 > 0) {
            EXPECT_NEAR(a.PHI0, c.phi0, 1e-3);
        }
        if (c.phi > 0) {
            EXPECT_NEAR(a.PHI, c.phi, 1e-3);
        }
    }
    EXPECT_NEAR(cement_adjusted_age(7, 'R'), 12.11, 5e-3);

    rectangle(3.2f, 3.2f);  // h0 = 2*10.24/12.8 m = 1600 mm
    girder_fcm(38.0f);
    annex_record('N', 70.0f, 1.0e6f, {{20, 7}}, 1, 0);
    call(CreepCall::First);
    EXPECT_TRUE(report_has("     ---> wirksame Bauteildicke h0 = 1600. mm"));
    EXPECT_TRUE(report_has("     ---> Grundzahl des Kriechens phi,0 = 2.113"));
    EXPECT_NEAR(PHI1, 2.112, 1e-3);
}

// Edges of the rules: the temperature factor at and next to 20 degrees, phi_RH at 100 % humidity on both
// sides of fcm = 35, and a loading age below half a day.
TEST_F(Krzahl, EdgesOfTheRules) {
    EXPECT_EQ(temperature_adjusted_length(20.0f, 1.0f), 1.0f);
    EXPECT_NEAR(temperature_adjusted_length(19.99f, 1.0f), 0.998, 5e-4);
    EXPECT_NEAR(temperature_adjusted_length(19.99f, 1.0f), std::exp(13.65 - 4000.0 / 292.99), 1e-5);

    EXPECT_FLOAT_EQ(creep_basics(30.0f, 300.0f, 100.0f).PHIRH, 1.0f);
    const CreepBasics high = creep_basics(50.0f, 300.0f, 100.0f);
    EXPECT_FLOAT_EQ(high.PHIRH, high.ALFA2);
    EXPECT_NEAR(high.ALFA2, std::pow(35.0 / 50.0, 0.2), 1e-6);

    // 0.3 days at 20 degrees: t0 is raised to 0.5 and printed so.
    example('N', {{20, 0.3f}}, 1, 0);
    call(CreepCall::First);
    EXPECT_EQ(HIL2.W(1), 0.5f);
    EXPECT_TRUE(report_has("     ---> angepasstes Betonalter t0 =  0.5 Tag(e)"));
}

// The second call with the stress at t0: nonlinear creep above 0.45*fck(t0) with the factor
// e^(1.5*(k - 0.45)), none at 0.45 exactly; then the second stage with its blocks.
TEST_F(Krzahl, SecondCallNonlinearCreepAndSecondStage) {
    const struct {
        float SIGC;
        std::vector<std::string> lines;  // R10 to R13
        double factor;
    } cases[] = {
        {9.0f,
         {"", "", "          Für diese Betonklasse ergibt sich mit dem Moment aus Eigenlast",
          "          M_g1 = 1.23450 MNm eine Betonrandspannung Sigma_c =  9.0 N/mm^2.",
          "     ---> Sigma_c/f_ck(t0) = 0.450  < 0.45 oder = 0.45",
          "     ---> KEIN nichtlineares Kriechen !"},
         1.0},
        {12.0f,
         {"", "", "          Für diese Betonklasse ergibt sich mit dem Moment aus Eigenlast",
          "          M_g1 = 1.23450 MNm eine Betonrandspannung Sigma_c = 12.0 N/mm^2.",
          "     ---> Sigma_c/f_ck(t0) = 0.600  > 0.45",
          "     ***> Kriechzahl phi_nl(t,t0) = 2.905*1.252 = 3.638                 Gl.(3.7)"},
         std::exp(0.225)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SIGC);
        SetUp();
        EINAUS.KSGR = 20000;  // one page
        // 7 days at 20 degrees, then 21 days at 10 degrees before g2; class N: t0 = 7 days, fck(t0) =
        // 38*e^(0.25*(1 - 2)) - 8 = 21.6, class C20/25.
        example('N', {{20, 7}, {10, 21}}, 1, 2);
        call(CreepCall::First);
        ASSERT_EQ(KLC, 3);
        EXPECT_EQ(CKL, 2025.0f);
        EXPECT_EQ(PHI2, 0.0f);
        const float linear = PHI1;
        HIL2.W(2) = 20.0f;  // fck(t0) carried from the first call: a round value for the ratio
        const std::size_t before = report().size();
        const int ksu = EINAUS.KSU;
        call(CreepCall::Second, c.SIGC);
        const std::vector<std::string> r = report_from(before);
        ASSERT_GE(r.size(), c.lines.size());
        EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + 6), c.lines);
        EXPECT_NEAR(PHI1, linear * c.factor, 1e-5);
        // The second stage: 7 days at 20 and 21 days at 10 degrees, adjusted to 7 + 21*e^(13.65 - 4000/283).
        const float tt2 = 21.0f * std::exp(13.65f - 4000.0f / 283.0f);
        EXPECT_NEAR(HIL2.W(5), 7.0f + tt2, 1e-4);
        EXPECT_EQ(r[6], "");
        EXPECT_EQ(r[7], "     Zweiter Belastungsabschnitt von  28 Tag(e)  bis  36500 Tage");
        EXPECT_EQ(r[10], "     Auswirkung der Temperaturen auf die Aushärtung des Betons:");
        EXPECT_EQ(r[11], "       Temperaturen T in Grad Celsius  :     20.     10.");
        EXPECT_EQ(r[12], "       Zeitintervalle dt in Tagen .... :      7.     21.");
        EXPECT_EQ(r.size(), 6u + 23u);
        EXPECT_EQ(EINAUS.KSU, ksu + 6 + 23);
        const CreepAtAge second =
            creep_at_age(creep_basics(38.0f, 2000.0f * 0.4f / 2.8f, 50.0f), 7.0f + tt2, 36500.0f);
        EXPECT_NEAR(PHI2, second.PHI, 1e-5);
        EXPECT_GT(PHI2, 0.0f);
    }
}

// First stage with one interval (R5) and a second stage (R4 before it, R6 in the second stage), all in
// the first call when the first loading is at 28 days or later.
TEST_F(Krzahl, SecondStageInTheFirstCall) {
    EINAUS.KSGR = 20000;
    example('R', {{20, 28}, {20, 62}}, 1, 2);
    call(CreepCall::First);
    EXPECT_EQ(KLC, 0);
    EXPECT_TRUE(report_has("     Erster Belastungsabschnitt von  28 Tag(e)  bis  36500 Tage"));
    EXPECT_TRUE(
        report_has("     Auswirkung der Temperatur T = 20. Grad Celsius auf die Aushärtung des Betons:"));
    EXPECT_TRUE(report_has("       angepasstes Betonalter in Tagen :   28.00   62.00"));
    const float f = 9.0f / (2.0f + std::pow(90.0f, 1.2f)) + 1.0f;
    EXPECT_NEAR(HIL2.W(1), 90.0f * f, 1e-3);  // class R raises the age
    EXPECT_GT(PHI2, 0.0f);
    EXPECT_LT(PHI2, PHI1);
}

// Told apart by the phase, not by the stress: a girder without self weight and prestress has a stress
// of exactly 0 at t0; its second call checks for nonlinear creep and finishes the second stage instead
// of repeating the first call's pages.
TEST_F(Krzahl, SecondCallWithoutStress) {
    EINAUS.KSGR = 20000;
    example('N', {{20, 7}, {20, 21}}, 1, 2);
    call(CreepCall::First);
    const float linear = PHI1;
    const std::size_t before = report().size();
    call(CreepCall::Second, 0.0f);
    const std::vector<std::string> r = report_from(before);
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[4], "     ---> Sigma_c/f_ck(t0) = 0.000  < 0.45 oder = 0.45");
    EXPECT_EQ(r[7], "     Zweiter Belastungsabschnitt von  28 Tag(e)  bis  36500 Tage");
    for (const auto& l : r) EXPECT_EQ(l.find("Bestimmung der Kriechzahl"), std::string::npos);
    EXPECT_EQ(PHI1, linear);
    EXPECT_GT(PHI2, 0.0f);
}

// An age considered that does not lie after the adjusted loading age has no creep coefficient: the
// message names both ages with the columns of the fields they come from, and the calculation is aborted.
// The first stage, and a second stage whose loading comes after the age considered.
TEST_F(Krzahl, AgeConsideredNotAfterTheLoading) {
    const struct {
        const char* name;
        float T;
        std::vector<std::pair<float, float>> intervals;
        int K2;
        const char* ages;
        const char* from;
    } cases[] = {
        {"first stage",
         28.0f,
         {{20, 28}},
         0,
         " ***> Kriechzahl nicht bestimmbar: das betrachtete Betonalter t =       28.0 Tage",
         "      Belastungsbeginn t0 =   28.0 Tag(e) aus den Abschnitten 1 bis K1 (Spalten 1, 21-75)"},
        {"second stage",
         60.0f,
         {{20, 28}, {20, 40}},
         2,
         " ***> Kriechzahl nicht bestimmbar: das betrachtete Betonalter t =       60.0 Tage",
         "      Belastungsbeginn t0 =   68.0 Tag(e) aus den Abschnitten 1 bis K2 (Spalten 1, 21-70, 76-80)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rectangle(0.4f, 1.0f);
        girder_fcm(38.0f);
        annex_record('N', 50.0f, c.T, c.intervals, 1, c.K2);
        call(CreepCall::First);
        EXPECT_LT(EINAUS.NDA, 0);
        const std::vector<std::string> w = window();
        ASSERT_GE(w.size(), 5u);
        EXPECT_EQ(w[1], c.ages);
        EXPECT_EQ(w[2], "      (Spalten 11-20) liegt nicht nach dem angepassten Betonalter bei");
        EXPECT_EQ(w[3], c.from);
        EXPECT_EQ(w[4], "      siehe Benutzeranleitung Kap. 3,Nr.4.3 <***");
        EXPECT_EQ(PHI2, 0.0f);
    }
}
