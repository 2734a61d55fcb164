#include "materials/fibre_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "materials/reader_fixture.h"

using namespace talvor;

namespace {

class FibreValues : public talvor::testing::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        FASR = Fasr{};
        UHFB = Uhfb{};
    }
};

// A value rounded to 0.1 by hand, halves away from zero.
float tenth(double x) {
    return static_cast<float>(std::floor(10.0 * x + 0.5) / 10.0);
}

}  // namespace

TEST_F(FibreValues, PerformanceClassL1_5WithDefaults) {
    // Only f_cft0 = 1.5 and the support factors given: beta 0.37, kappa_F 2/3, alpha_cf 0.85,
    // gamma_cf 1.5 by default. f_R,1k = 1.5/0.37 = 4.05 -> 4.1, f_cftk = 1.0, f_cftd = 0.85/1.5 -> 0.6.
    FASR.F_CFT0 = 1.5f;
    UHFB.ALFV = 0.5f;
    UHFB.ALFT = 0.25f;
    FASERN();

    const std::vector<std::string> expected = {
        "",
        "",
        "               Angaben zur Stahlfaserbewehrung der Leistungsklasse L1.5",
        "               " + std::string(56, '='),
        "",
        "     - charakteristischer Wert",
        "       der Nachrissbiegezugfestigkeit        f_R,1k =  4.1 N/mm^2",
        "     - Beiwert zur Ermittlung des Grundwerts",
        "       der zentrischen Nachrisszugfestigkeit   beta = 0.37",
        "     - Grundwert",
        "       der zentrischen Nachrisszugfestigkeit f_cft0 =  1.5 N/mm^2     (R.3.30)",
        "     - Beiwert zur Berücksichtigung der Faserorientierung kappa_F = 0.67",
        "     - charakteristischer Wert",
        "       der zentrischen Nachrisszugfestigkeit f_cftk =  1.0 N/mm^2     (R.3.31)",
        "     - Teilsicherheitsbeiwert nach Tab. R.1  gamma_CF = 1.50",
        "     - Beiwert zur Berücksichtigung der Langzeitauswirkung alfa_cf = 0.85",
        "     - Bemessungswert",
        "       der zentrischen Nachrisszugfestigkeit f_cftd =  0.6 N/mm^2     (R.3.32)",
        "",
        "     - Für den Spannungsblock der Fasern beim Nachweis des",
        "       GZT nach Bild R.2 wird folgender Beiwert angesetzt:",
        "       - zur Bestimmung der effektiven Festigkeit f_cftd,M+N   0.95",
        "       - Grenzwert der Rissöffnung",
        "         bei der Bestimmung der Biegetragfähigkeit w_u = 0.40 mm",
        "",
        "     - Am Auflager gilt für die Faserwirkung beim Nachweis der",
        "        - Querkraft-Tragfähigkeit f_cftd,V = 0.500* 0.600 =  0.300 N/mm^2",
        "        - Torsionstragfähigkeit   f_cftd,T = 0.250* 0.600 =  0.150 N/mm^2",
        "     - Beiwert zur Berücksichtigung",
        "       des Beitrages der Fasern zum Querkraftwiderstand  eta_F = 0.70",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 31);

    // MN: N/mm^2 are MN/m^2.
    EXPECT_FLOAT_EQ(UHFB.F_CFTD, 0.6f);
    EXPECT_FLOAT_EQ(UHFB.ALFV, 0.3f);
    EXPECT_FLOAT_EQ(UHFB.ALFT, 0.15f);
    EXPECT_FLOAT_EQ(FASR.ALFACF, 0.85f);
    EXPECT_FLOAT_EQ(FASR.GAMACF, 1.5f);
    EXPECT_FLOAT_EQ(FASR.FKAP, 0.6666667f);
    EXPECT_FLOAT_EQ(FASR.BETA, 0.37f);
    EXPECT_FLOAT_EQ(UHFB.FCMN, 0.95f);
    EXPECT_FLOAT_EQ(UHFB.WU, 0.4f);
    EXPECT_FLOAT_EQ(UHFB.ETAF, 0.7f);
}

TEST_F(FibreValues, DesignValuesFollowTheHandFormulas) {
    struct Case {
        float F_CFT0, BETA, FKAP, ALFACF, GAMACF, ALFV, ALFT;
        bool kN;
    } cases[] = {
        {1.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.25f, true},    // the defaults, in kN: f_cftd = 600 kN/m^2
        {2.5f, 0.45f, 0.8f, 0.9f, 1.25f, 0.6f, 1.0f, false},  // given values
        {4.0f, -1.0f, 0.5f, 1.0f, 1.3f, 1.0f, 0.5f, true},    // a negative beta takes the default
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.25f, false},   // no fibre action: zeros whatever the factors
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.F_CFT0);
        SetUp();
        if (c.kN) {
            EINH.KEH = 2;
            EINH.FKR = 10.0f;
            EINH.NDK = "kN";
        }
        FASR.F_CFT0 = c.F_CFT0;
        FASR.BETA = c.BETA;
        FASR.FKAP = c.FKAP;
        FASR.ALFACF = c.ALFACF;
        FASR.GAMACF = c.GAMACF;
        UHFB.ALFV = c.ALFV;
        UHFB.ALFT = c.ALFT;
        FASERN();

        const double beta = c.BETA > 0 ? c.BETA : 0.37, kappa = c.FKAP > 0 ? c.FKAP : 2.0 / 3.0;
        const double alpha = c.ALFACF > 0 ? c.ALFACF : 0.85, gamma = c.GAMACF > 0 ? c.GAMACF : 1.5;
        const float fR1k = tenth(c.F_CFT0 / beta);
        const float fcftk = tenth(kappa * c.F_CFT0);
        const float fcftd = tenth(alpha * fcftk / gamma);
        const float unit = c.kN ? 1000.0f : 1.0f;
        EXPECT_FLOAT_EQ(UHFB.F_CFTD, fcftd * unit);
        EXPECT_FLOAT_EQ(UHFB.ALFV, fcftd * c.ALFV * unit);
        EXPECT_FLOAT_EQ(UHFB.ALFT, fcftd * c.ALFT * unit);
        // The block shows N/mm^2 in both units.
        char line[96];
        std::snprintf(line, sizeof line, "       der Nachrissbiegezugfestigkeit        f_R,1k =%5.1f N/mm^2",
                      fR1k);
        EXPECT_EQ(report()[6], line);
        std::snprintf(line, sizeof line,
                      "       der zentrischen Nachrisszugfestigkeit f_cftd =%5.1f N/mm^2     (R.3.32)",
                      fcftd);
        EXPECT_EQ(report()[17], line);
    }
}

// Record Nr.4.2 is usable when each strength FASERN rounds to tenths of N/mm^2 has its tenths inside the
// 4-byte integer range, with the defaults FASERN sets; a usable record is computed without a fault.
TEST_F(FibreValues, RecordUsableWhenTheTenthsOfEveryStrengthAreIntegers) {
    struct Case {
        float F_CFT0, BETA, FKAP, ALFACF, GAMACF;
        bool usable;
    } cases[] = {
        {1.5f, 0.0f, 0.0f, 0.0f, 0.0f, true},
        {1.0e30f, 1.0f, 1.0f, 1.0f, 1.0f, false},   // f_cft0 far beyond any fibre concrete
        {1.0e8f, 1.0f, 1.0f, 1.0f, 1.0f, true},     // 1E9 tenths: every strength fits
        {1.0e8f, 0.0f, 1.0f, 1.0f, 1.0f, false},    // the default beta 0.37 makes f_R,1k too large
        {1.0f, 1.0e-30f, 1.0f, 1.0f, 1.0f, false},  // a vanishing beta
        {-1.0e8f, 1.0f, 1.0f, 1.0f, 1.0f, true},    // negative values the same way
        {1.0e8f, 1.0f, 1.0f, 1.0f, 0.01f, false},   // f_cftd = alpha*f_cftk/gamma beyond the range
        {1.0e8f, 1.0f, 30.0f, 1.0f, 1.0f, false},   // f_cftk = kappa*f_cft0 beyond the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.F_CFT0) + " " + std::to_string(c.BETA));
        SetUp();
        FASR.F_CFT0 = c.F_CFT0;
        FASR.BETA = c.BETA;
        FASR.FKAP = c.FKAP;
        FASR.ALFACF = c.ALFACF;
        FASR.GAMACF = c.GAMACF;
        EXPECT_EQ(fibre_record_usable(), c.usable);
        EXPECT_EQ(FASR.BETA, c.BETA);  // the test leaves the record as read
        if (c.usable) {
            EXPECT_NO_THROW(FASERN());
        }
    }
}
