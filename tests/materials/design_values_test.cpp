/*
 * Tests of the concrete design-value step: each test fills the shared law records (WERK, DEHN,
 * SICH, STEU, SOBE, BEKO) through the fixture helpers, calls BETON with a class code and factors,
 * then checks three things against worked values: the report lines, the line counter EINAUS.KSU
 * and the scaled law coefficients. The free helpers write laws in per mille and turn them into
 * absolute-strain coefficients, so expected scalings can be checked coefficient by coefficient.
 * SetUp resets the records and the report, so every looped case calls it first. mean_values must
 * run before c30_37_mean_values, because the second reads the BEKO factors the first stores.
 */
#include "materials/design_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "materials/reader_fixture.h"

using namespace talvor;

namespace {

// Per-mille law coefficients (x = -1000*eps, compression positive) into WERK's absolute-strain form.
void to_absolute(const float c[4], FVec<float, 4>& w) {
    // Each coefficient is multiplied by (-1000)^k, because x = -1000*eps. Parabola with xc2 = 2 as
    // an example: c = {1, -0.25} gives w(1) = -1000 and w(2) = -250000. Scaled by -fcd = -17,
    // these are the 1.700E+04 and 4.250E+06 of the Sigma,d line.
    w(1) = -1000.0f * c[0];
    w(2) = 1.0e6f * c[1];
    w(3) = -1.0e9f * c[2];
    w(4) = 1.0e12f * c[3];
}

// Fourth-order expansion of the normalised hyperbola law sigma/fc = x(a + b x)/(1 + c x) with a = E0/fc,
// b = -1/xc1^2, c = a - 2/xc1 (x, xc1 in per mille, E0 in GPa, fc in N/mm^2).
void hyperbola(float E0, float fc, float xc1, FVec<float, 4>& w) {
    // With E0 = 31.9, fc = 38 and xc1 = 2.3: a = 0.8395, b = -0.1890 and c = 0.8395 - 0.8696 =
    // -0.0301. So |c x| stays near 0.1 even at x = 3.5, and four terms of the series are close.
    const float a = E0 / fc, b = -1.0f / (xc1 * xc1), c = a - 2.0f / xc1;
    // These are the terms of x(a + bx) * (1 - cx + c^2x^2 - ...) up to x^4. For C30/37, k =
    // {0.8395, -0.1638, ...}, which become w(1) = -839.5 and w(2) = -163775. Scaled by -38/1.5,
    // these give the 2.127E+04 and 4.149E+06 of the Sigma,m line.
    const float k[4] = {a, b - a * c, (a * c - b) * c, (b - a * c) * c * c};
    to_absolute(k, w);
}

// Parabola of the parabola-rectangle law with n = 2 up to xc2: sigma/fc = 2 x/xc2 - (x/xc2)^2.
void parabola(float xc2, FVec<float, 4>& w) {
    // For xc2 = 2 the law reaches sigma/fc = 1 at x = 2 with zero slope, since 2*1 - 1 = 1.
    const float k[4] = {2.0f / xc2, -1.0f / (xc2 * xc2), 0.0f, 0.0f};
    to_absolute(k, w);
}

// Gives each test a fresh reader, report and records. The helpers below are static because they
// only write the shared records.
class DesignValues : public talvor::testing::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // Reset the records to value-initialised objects, so a case never sees the laws or factors
        // of the case before it.
        WERK = Werk{};
        SOBE = Sobe{};
        BEKO = Beko{};
        TBEW = Tbew{};
        FASR = Fasr{};
        // Poisson's ratio 0.2 and unit weight 0.025 appear as the "Querdehnungszahl = 0.20 ...
        // 0.02500 MN/m^3" line. use_kN replaces the weight with 25.
        STEU.QDZ = 0.2f;
        STEU.GBET = 0.025f;
    }

    // C30/37 of DIN 1045-1 as the table-class builder leaves it with the table modulus Ec0m = 31.9 GPa:
    // parabola-rectangle law, hyperbola law with fcm = 38, Ecm = alpha,i * Ec0m, the default strains.
    static void c30_37_partial_factors() {
        // Ultimate law: the parabola up to xc2 = 2 per mille, still unscaled. BETON multiplies it
        // by -fcd.
        parabola(2.0f, WERK.A);
        // Deformation law: the hyperbola with E0 = Ec0m = 31.9 and fcm = 38. Ec0m is used here
        // rather than alpha,i * Ec0m.
        hyperbola(31.9f, 38.0f, 2.3f, WERK.B);
        // EINH.FKR * 100 converts N/mm^2 into the report unit. The report shows -30.00 MN/m^2 and,
        // with FKR = 10, -30000. kN/m^2. Compression is negative.
        WERK.BETR = -EINH.FKR * 30.0f * 100.0f;
        WERK.BETP = -EINH.FKR * 38.0f * 100.0f;
        // Ecm = 0.886 * 31.9 = 28.27 GPa, shown as 28.27E+03 MN/m^2. BETON later divides it by
        // gamma,c.
        WERK.EB = EINH.FKR * (ALFI * 31.9f) * 1.0e5f;
        // G = E / (2 * (1 + 0.2)), which is consistent with the Poisson's ratio of SetUp. Example:
        // 18.85E+03 / 2.4 = 7.854E+03.
        WERK.GB = WERK.EB / 2.4f;
        // Strains are absolute: 25 per mille in tension; -2.3, -3.5 and -2.0 per mille in
        // compression. They reappear in the "Zulässige Randverzerrungen" lines.
        DEHN.EPSZ = DEHN.EPSZV = 0.025f;
        DEHN.EPSDV = -0.0023f;
        DEHN.EPSDU = -0.0035f;
        DEHN.EPS2 = -0.002f;
        DEHN.EPSD = -0.0035f;
    }
    // alpha,i = 0.8 + 0.2 * fcm/88 = 0.886 for fcm = 38, the value printed beside Tabelle 9.
    static constexpr float ALFI = 0.8f + 0.2f * 38.0f / 88.0f;

    static void partial_factors() {
        // SFR = 1 selects the partial-factor method: keep_mean_value_factors then stores ALFAR =
        // ALFAER = 0 (first case of MeanValueFactorsForTheLawBuilders).
        SICH.SFBU = SICH.SFBV = 1.5f;
        SICH.SFSU = SICH.SFSV = SICH.SFVU = SICH.SFVV = 1.15f;
        SICH.SFR = 1.0f;
    }

    // The mean-value law of C30/37 as a builder makes it from the factors it is handed: the hyperbola
    // with EcR = alpha_E,R * Ec0m and fcR = alpha_R * alpha * fck. A rebuild of the creep procedure hands
    // the builder the factors kept in BEKO.
    static void c30_37_mean_values() {
        const float ALFA = 0.85f;
        // fcR = ALFAR * 0.85 * 30. With the 0.85 kept from SFBU this is 21.675 N/mm^2. EcR = 0.85
        // * 31.9 = 27.115 GPa, shown as Eco = 2.711E+04.
        hyperbola(BEKO.ALFAER * 31.9f, BEKO.ALFAR * ALFA * 30.0f, 2.3f, WERK.B);
        WERK.A = FVec<float, 4>{};  // the builder writes no ultimate law in the mean-value method
        WERK.BETR = -EINH.FKR * 30.0f * 100.0f;
        WERK.BETP = -EINH.FKR * 38.0f * 100.0f;
        WERK.EB = EINH.FKR * (ALFI * 31.9f) * 1.0e5f;
        // The reset clears every strain, EPSBZ included. A test that wants the tension warning
        // sets EPSBZ after this call.
        DEHN = Dehn{};
        DEHN.EPSZ = DEHN.EPSZV = 0.025f;
        DEHN.EPSDV = -0.0023f;
        DEHN.EPSDU = -0.0035f;
        DEHN.EPS2 = -0.002f;
        DEHN.EPSD = -0.0035f;
    }
    static void mean_values(float SFR, float SFRS) {
        // In the mean-value method SFBU and SFBV carry the factors for fcR and EcR.
        // keep_mean_value_factors copies them into BEKO.ALFAR and BEKO.ALFAER.
        SICH.SFBU = SICH.SFBV = 0.85f;
        SICH.SFSU = 1.05f;
        SICH.SFSV = SICH.SFVU = SICH.SFVV = 1.1f;
        SICH.SFR = SFR;
        SICH.SFRS = SFRS;
        // STW = 1 makes BETON use the mean-value law for the ultimate state too (MeanForBoth in
        // LawSwitchCouplesTheTwoLaws). This is why MeanValueMethodReport finds WERK.A equal to
        // WERK.B.
        STEU.STW = 1.0f;
        // Must follow the writes to SICH, because it reads SFR, SFBU and SFBV from there.
        keep_mean_value_factors();
    }

    static void use_kN() {
        EINH.KEH = 2;
        // FKR = 10 turns N/mm^2 * 100 into kN/m^2: 30 becomes 30000. The unit weight becomes 25
        // kN/m^3, the same as 0.025 MN/m^3.
        EINH.FKR = 10.0f;
        EINH.NDK = "kN";
        STEU.GBET = 25.0f;
    }

    // Report lines first .. first + n - 1 (0-based).
    static std::vector<std::string> lines(std::size_t first, std::size_t n) {
        const auto& r = report();
        // Out of range, the helper returns a one-line note instead of reading past the end.
        // EXPECT_EQ then fails with a readable value.
        if (first + n > r.size()) return {"report has only " + std::to_string(r.size()) + " lines"};
        return {r.begin() + first, r.begin() + first + n};
    }
};

std::string rule(int indent, int n, char c) {
    return std::string(indent, ' ') + std::string(n, c);
}

// The rule above and below the coefficient lines of the two laws.
const std::string DASHES = rule(5, 52, '-');

}  // namespace

TEST_F(DesignValues, PartialFactorReportOfC30_37InBothUnits) {
    // DIN 1045-1, alpha = 0.85, gamma,c = 1.5, gamma,c' = 1: fcd = 0.85 * 30 / 1.5 = 17 N/mm^2.
    struct Case {
        bool kN;
        float FCD;
        std::vector<std::string> design, tail;
    } cases[] = {
        {false,
         17.0f,
         {"     Grenzzustand der Tragfähigkeit  fcd = 0.85* -30.00 / 1.50 = -17.00 MN/m^2",
          "     Schnittgrössen und Verformungen fcm = 1.00* -38.00 / 1.50 = -25.33 MN/m^2",
          "     Elastizitätsmodul Ecm = 1.00 * 28.27E+03 / 1.50 = 18.85E+03 MN/m^2",
          "     für Zustand I: E-Modul Eco = 18.85E+03  G-Modul Gco = 7.854E+03 MN/m^2",
          "     Querdehnungszahl = 0.20      Eigenlast des Betons = 0.02500 MN/m^3"},
         {"     Sigma,d = 1.700E+04  4.250E+06  0.000E+00  0.000E+00 (Parabel-Rechteck,fcd)", DASHES,
          "     Sigma,m = 2.127E+04  4.149E+06 -1.248E+08  3.757E+09 (Hyperbel mit Ecm,fcm)", DASHES}},
        {true,
         17000.0f,
         {"     Grenzzustand der Tragfähigkeit  fcd = 0.85* -30000./1.50 = -17000. kN/m^2",
          "     Schnittgrössen und Verformungen fcm = 1.00* -38000./1.50 = -25333. kN/m^2",
          "     Elastizitätsmodul Ecm = 1.00 * 28.28E+06 / 1.50 = 18.85E+06 kN/m^2",
          "     für Zustand I: E-Modul Eco = 18.85E+06  G-Modul Gco = 7.854E+06 kN/m^2",
          "     Querdehnungszahl = 0.20      Eigenlast des Betons =  25.00 kN/m^3"},
         {"     Sigma,d = 1.700E+07  4.250E+09  0.000E+00  0.000E+00 (Parabel-Rechteck,fcd)", DASHES,
          "     Sigma,m = 2.127E+07  4.149E+09 -1.248E+11  3.757E+12 (Hyperbel mit Ecm,fcm)", DASHES}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kN ? "kN" : "MN");
        SetUp();
        if (c.kN) use_kN();
        partial_factors();
        c30_37_partial_factors();
        // Saved before BETON scales the laws in place, so the checks below can recompute each
        // scaling from the unscaled value.
        const float A1 = WERK.A(1), B1 = WERK.B(1), BETP = WERK.BETP, EB = WERK.EB;
        // The class code 3037 appears as "C 30/ 37" and 31.9 as Ec0m. The 1.0 in fourth place is
        // gamma,c' and the 0.0 in ninth place is phi, as HighStrengthConcreteWithCreep shows with
        // its values.
        BETON(3037.0f, 0.85f, 1.0f, 1.0f, 1, 31.9f, ALFI, 1.0f, 0.0f, 0);

        // Twelve head lines, then five design-value lines, three table-head lines, four law lines
        // and five strain lines, 29 in all.
        std::vector<std::string> expected = {
            "",
            "",
            "     **************** Werkstoffverhalten nach DIN1045-1:2008-08 ****************",
            "",
            "                      BETON-WERKSTOFFVERHALTEN FÜR  C 30/ 37",
            "              mit Tabellenwert Ec0m=31.900*10^3 N/mm^2 nach Tabelle 9",
            rule(14, 55, '='),
            "     Sicherheitsbeiwert gamma,c für Grenzzustand der Tragfähigkeit = 1.50",
            "                                für Schnittgrößen und Verformungen = 1.50",
            "     alpha für fcd = 0.85   alpha für fcm und Ecm = 1.00   gamma,c´ = 1.000",
            "     Beiwert für Gesteinskörnung alfa,E = 1.00",
            "     Zur Bestimmung von Ecm aus Ec0m  alfa,i = 0.886 (Tab.9,Zeile 7b,Spalte 16)"};
        expected.insert(expected.end(), c.design.begin(), c.design.end());
        expected.insert(expected.end(),
                        {"", "       Faktor    Eps        Eps^2      Eps^3      Eps^4", DASHES});
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        expected.insert(expected.end(),
                        {"     Zulässige Randverzerrungen für Grenzzustand    für Verformungen",
                         "                   Druckseite   ec2u = -3.50E-03    ec1u = -3.50E-03",
                         "                   Zugseite      esu =  2.50E-02     euk =  2.50E-02",
                         "                   Maximum Druck ec2 = -2.00E-03     ec1 = -2.30E-03",
                         "                   Beton auf Zug                     ect =  0.00E+00"});
        EXPECT_EQ(report(), expected);
        // KSU starts at 10 after SetUp and grows by each report line: 10 + 29.
        EXPECT_EQ(EINAUS.KSU, 10 + 29);

        // fcd scales the ultimate law, fcm/gamma,c the deformation law; the state-I modulus is Ecm/gamma,c.
        EXPECT_FLOAT_EQ(TBEW.FCD, c.FCD);
        EXPECT_FLOAT_EQ(WERK.A(1), -c.FCD * A1);
        // The deformation law is scaled by fcm/gamma,c = -38/1.5 = -25.33, the value the second
        // design line prints.
        EXPECT_FLOAT_EQ(WERK.B(1), BETP / 1.5f * B1);
        EXPECT_FLOAT_EQ(WERK.EB, EB / 1.5f);
        EXPECT_FLOAT_EQ(WERK.GB, WERK.EB / 2.4f);
        EXPECT_EQ(SICH.SFBU, 1.5f);  // the partial factors stay
    }
}

TEST_F(DesignValues, HighStrengthConcreteWithCreep) {
    // C60/75 of DIN 1045-1: gamma,c' = 1/(1.1 - 60/500). phi = 2 divides the state-I modulus by 3 after the
    // design-value lines, which show it undivided.
    struct Case {
        bool kN;
        std::vector<std::string> expected;
    } cases[] = {
        {false,
         {"     Grenzzust. der Tragfähigkeit fcd=0.85* -60.00/(1.50*1.02)= -33.32 MN/m^2",
          "     Schnittgrössen, Verformungen fcm=1.00* -68.00/(1.50*1.02)= -44.43 MN/m^2",
          "     Elastizitätsmodul Ecm = 1.00 * 37.04E+03/(1.50*1.02)= 24.20E+03 MN/m^2",
          "     ***> Berücksichtigung des Kriechens beim Beton: Kriechzahl phi(t,t0) = 2.00",
          "     für Zustand I: E-Modul Eco = 8.066E+03  G-Modul Gco = 3.361E+03 MN/m^2"}},
        {true,
         {"     Grenzzust. der Tragfähigkeit fcd=0.85* -60000./(1.50*1.02)= -33320.kN/m^2",
          "     Schnittgrössen, Verformungen fcm=1.00* -68000./(1.50*1.02)= -44427.kN/m^2",
          "     Elastizitätsmodul Ecm = 1.00 * 37.04E+06/(1.50*1.02) = 24.20E+06 kN/m^2",
          "     ***> Berücksichtigung des Kriechens beim Beton: Kriechzahl phi(t,t0) = 2.00",
          "     für Zustand I: E-Modul Eco = 8.066E+06  G-Modul Gco = 3.361E+06 kN/m^2"}},
    };
    // gamma,c' = 1/(1.1 - 0.12) = 1.0204. It divides fcd, fcm and Ecm together with gamma,c and is
    // printed as 1.02.
    const float GCS = 1.0f / (1.1f - 60.0f / 500.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kN ? "kN" : "MN");
        SetUp();
        if (c.kN) use_kN();
        partial_factors();
        c30_37_partial_factors();
        WERK.BETR = -EINH.FKR * 60.0f * 100.0f;
        WERK.BETP = -EINH.FKR * 68.0f * 100.0f;
        // alpha,i = 0.8 + 0.2 * 68/88 = 0.9545, so Ecm = 0.9545 * 38.8 = 37.04 GPa, the value
        // printed before division.
        const float Ecm = EINH.FKR * (0.8f + 0.2f * 68.0f / 88.0f) * 38.8f * 1.0e5f;
        WERK.EB = Ecm;
        // The 2.0 in ninth place is phi. It adds the creep line and divides the state-I modulus by
        // 1 + phi = 3: 24.20E+03 / 3 = 8.066E+03.
        BETON(6075.0f, 0.85f, 1.0f, GCS, 1, 38.8f, 0.9545f, 1.0f, 2.0f, 0);

        EXPECT_EQ(lines(12, 5), c.expected);
        EXPECT_EQ(report()[4], "                      BETON-WERKSTOFFVERHALTEN FÜR  C 60/ 75");
        EXPECT_EQ(EINAUS.KSU, 10 + 30);  // the creep line counts
        // fcd = 0.85 * fck / (1.5 * 1.0204) = 33.32 N/mm^2, times 100 * FKR in the unit used.
        EXPECT_FLOAT_EQ(TBEW.FCD, 0.85f * 6000.0f * EINH.FKR / (1.5f * GCS));
        EXPECT_FLOAT_EQ(WERK.EB, Ecm / (1.5f * GCS) / 3.0f);
        EXPECT_FLOAT_EQ(WERK.GB, WERK.EB / 2.4f);
    }
}

TEST_F(DesignValues, MeanValueMethodReport) {
    // gamma,R = 1.3 applied to the resistances (SFRS = 0): fcR = 0.85 * 0.85 * 30 = 21.675 N/mm^2, and
    // the realistic law with EcR = 0.85 * Ec0m serves both states.
    mean_values(1.3f, 0.0f);
    c30_37_mean_values();
    // Above the warning threshold seen in TensileStrainWarning, so the report ends with the two
    // warning lines.
    DEHN.EPSBZ = 0.00015f;
    // phi = 1.5 is passed, yet the report has no creep line and EB keeps EcR. The checks below
    // rely on that.
    BETON(3037.0f, 0.85f, 1.0f, 1.0f, 1, 31.9f, ALFI, 1.0f, 1.5f, 0);

    const std::vector<std::string> expected = {
        "",
        "",
        "     ************ Werkstoffverhalten nach DIN1045-1:2008-08 *************",
        "     *                                                                  *",
        "     * Berechnung mit rechnerischen Mittelwerten der Werkstoffkennwerte *",
        "     *        einheitlicher Teilsicherheitsbeiwert gamma,R = 1.30       *",
        rule(5, 68, '*'),
        "",
        "                      BETON-WERKSTOFFVERHALTEN FÜR  C 30/ 37",
        "              mit Tabellenwert Ec0m=31.900*10^3 N/mm^2 nach Tabelle 9",
        rule(14, 55, '='),
        "     Vorfaktor fcR = 0.85     Beiwerte: alpha = 0.85   gamma,c´ = 1.000",
        "     für Werkstoffverhalten: E-Modul EcR = 0.85*Ec0m",
        "                             Beiwert für Gesteinskörnung alfa,E = 1.00",
        "     Betonfestigkeit fcR = 0.85 * 0.85 * -30. = -21.675 MN/m^2",
        "     für Zustand I: E-Modul Eco = 2.711E+04  G-Modul Gco = 1.130E+04 MN/m^2",
        "     Querdehnungszahl = 0.20      Eigenlast des Betons = 0.02500 MN/m^3",
        "",
        "       Faktor    Eps        Eps^2      Eps^3      Eps^4",
        DASHES,
        "     Sigma,R = 2.711E+04  1.444E+07  5.507E+09  2.101E+12 (Hyperbel mit EcR,fcR)",
        DASHES,
        "     Zulässige Randverzerrungen",
        "     Druckseite     ecu = -3.50E-03 (Spannungsmaximum bei ec1 = -2.30E-03)",
        "     Zugseite       eu  =  2.50E-02",
        "     Beton auf Zug  ect =  1.50E-04",
        "",
        "      ************ VERZERRUNG FÜR BETON AUF ZUG ÜBERPRÜFEN ************",
    };
    EXPECT_EQ(report(), expected);
    // 26 lines of the mean-value block plus the two warning lines.
    EXPECT_EQ(EINAUS.KSU, 10 + 26 + 2);  // phi adds no line in this method

    EXPECT_FLOAT_EQ(TBEW.FCD, 0.85f * 0.85f * 30.0f);
    // STW = 1 copied the mean-value law into the ultimate law, coefficient by coefficient.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(WERK.A(k), WERK.B(k)) << k;
    // The initial slope of the scaled law is EcR; creep does not divide it again.
    EXPECT_EQ(WERK.EB, WERK.B(1));
    EXPECT_NEAR(WERK.EB, 0.85f * 31900.0f, 0.1f);
    EXPECT_FLOAT_EQ(WERK.GB, WERK.EB / 2.4f);
    // The ultimate state takes the strains of the deformation law.
    EXPECT_EQ(DEHN.EPS2, -0.0023f);
    EXPECT_EQ(DEHN.EPSD, -0.0035f);
    EXPECT_EQ(DEHN.EPSZ, 0.025f);
    // The checks see no partial factor of concrete; the steel factors are not touched here.
    EXPECT_EQ(SICH.SFBU, 1.0f);
    EXPECT_EQ(SICH.SFBV, 1.0f);
    EXPECT_EQ(SICH.SFSU, 1.05f);
    EXPECT_EQ(SICH.SFSV, 1.1f);
}

TEST_F(DesignValues, MeanValueStrengthLine) {
    struct Case {
        float SFRS, GCS;
        bool kN;
        std::string line;  // empty: no strength line
        float fcR;         // N/mm^2
    } cases[] = {
        {0.0f, 1.0f, false, "     Betonfestigkeit fcR = 0.85 * 0.85 * -30. = -21.675 MN/m^2", 21.675f},
        {1.0f, 1.0f, false, "     Betonfestigkeit fcR = 0.85 * 0.85 * -30. / 1.30 = -16.673 MN/m^2",
         21.675f / 1.3f},
        {0.0f, 1.25f, false, "     Betonfestigkeit fcR = 0.85 * 0.85 * -30. / 1.250 = -17.340 MN/m^2",
         21.675f / 1.25f},
        {1.0f, 1.25f, false, "     Betonfestigkeit fcR = 0.85 * 0.85 * -30. / 1.250 / 1.30 = -13.338 MN/m^2",
         21.675f / 1.25f / 1.3f},
        {0.0f, 1.0f, true, "     Betonfestigkeit fcR = 0.85 * 0.85 * -30000. = -21675. kN/m^2", 21.675f},
        {1.0f, 1.25f, true,
         "     Betonfestigkeit fcR = 0.85 * 0.85 * -30000. / 1.250 / 1.30 = -13338. kN/m^2",
         21.675f / 1.25f / 1.3f},
        {0.0f, 0.9f, false, "", 21.675f / 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        if (c.kN) use_kN();
        mean_values(1.3f, c.SFRS);
        c30_37_mean_values();
        BETON(3037.0f, 0.85f, 1.0f, c.GCS, 1, 31.9f, ALFI, 1.0f, 0.0f, 0);
        if (c.line.empty())
            EXPECT_EQ(report()[14].rfind("     für Zustand I: E-Modul", 0), 0u);
        else
            EXPECT_EQ(report()[14], c.line);
        // TBEW.FCD is kept in the unit of the report. In MN the value equals fcR in N/mm^2; in kN
        // it is 1000 times that.
        EXPECT_FLOAT_EQ(TBEW.FCD, c.fcR * 100.0f * EINH.FKR);
        // No case here adds lines: phi is 0 and EPSBZ stays 0 after the DEHN reset.
        EXPECT_EQ(EINAUS.KSU, 10 + 26);
    }
}

TEST_F(DesignValues, RebuildWithoutCreepReproducesTheMeanValueLaw) {
    // The creep procedure builds the law again for each step and scales it again. With phi = 0 the
    // rebuilt law must be the law of the input, although the first scaling set SFBU and SFBV to 1.0:
    // fcR = 0.85 * alpha * fck and EcR = 0.85 * Ec0m in both.
    mean_values(1.3f, 0.0f);
    c30_37_mean_values();
    BETON(3037.0f, 0.85f, 1.0f, 1.0f, 1, 31.9f, ALFI, 1.0f, 0.0f, 0);
    // Snapshots of the first build's results, to compare after the second build.
    const Werk first = WERK;
    const float FCD = TBEW.FCD;
    const std::vector<std::string> firstReport = report();
    // Precondition of the test: without this reset to 1.0 in SICH, a rebuild would simply reuse
    // 0.85 and the test would prove nothing.
    ASSERT_EQ(SICH.SFBU, 1.0f);

    // The rebuild reads BEKO.ALFAR and BEKO.ALFAER, which still hold 0.85. That is why the law
    // comes out the same.
    c30_37_mean_values();
    BETON(3037.0f, 0.85f, 1.0f, 1.0f, 1, 31.9f, ALFI, 1.0f, 0.0f, 0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(WERK.A(k), first.A(k)) << k;
        EXPECT_EQ(WERK.B(k), first.B(k)) << k;
    }
    EXPECT_EQ(WERK.BETR, first.BETR);
    EXPECT_EQ(WERK.BETP, first.BETP);
    EXPECT_EQ(WERK.EB, first.EB);
    EXPECT_EQ(WERK.GB, first.GB);
    EXPECT_EQ(TBEW.FCD, FCD);
    EXPECT_FLOAT_EQ(FCD, 0.85f * 0.85f * 30.0f);
    EXPECT_NEAR(WERK.EB, 0.85f * 31900.0f, 0.1f);
    // The second report shows the factors the law was built with, not the 1.0 left in SICH.
    const std::vector<std::string> second = lines(firstReport.size(), firstReport.size());
    EXPECT_EQ(second, firstReport);
}

TEST_F(DesignValues, MeanValueFactorsForTheLawBuilders) {
    struct Case {
        float SFR, SFBU, SFBV, ALFAR, ALFAER;
    } cases[] = {
        {1.0f, 1.5f, 1.5f, 0.0f, 0.0f},      // partial factors: no mean-value law
        {1.3f, 0.9f, 0.8f, 0.9f, 0.8f},      // given factors
        {1.3f, 0.0f, 0.0f, 0.85f, 0.85f},    // blank factors
        {1.3f, -0.5f, -1.0f, 0.85f, 0.85f},  // no meaning below 0: as blank
    };
    // No SetUp is needed: each call rewrites both BEKO factors, and the first case's expected
    // zeros prove that it does.
    for (const Case& c : cases) {
        SICH.SFR = c.SFR;
        SICH.SFBU = c.SFBU;
        SICH.SFBV = c.SFBV;
        keep_mean_value_factors();
        // Given factors go through unchanged. Factors of 0 or below become 0.85.
        EXPECT_EQ(BEKO.ALFAR, c.ALFAR) << c.SFR << " " << c.SFBU;
        EXPECT_EQ(BEKO.ALFAER, c.ALFAER) << c.SFR << " " << c.SFBV;
        // Only BEKO is written; the factors in SICH keep the input.
        EXPECT_EQ(SICH.SFBU, c.SFBU);
    }
}

TEST_F(DesignValues, LawSwitchCouplesTheTwoLaws) {
    const std::vector<std::string> PARABOLA_FOR_DEFORMATIONS = {
        "", "     ***** ACHTUNG : Es wird auch für den Verformungszustand mit dem *****",
        "     *****           Parabel-Rechteck-Diagramm (Sigma,d) gerechnet   *****"};
    const std::vector<std::string> HYPERBOLA_FOR_DEFORMATIONS = {
        "", "     ***** ACHTUNG : Es wird auch für den Verformungszustand      *****",
        "     *****           mit der Hyperbel Ecd,fcd (Sigma,d) gerechnet *****"};
    const std::vector<std::string> MEAN_LAW_FOR_ULTIMATE = {
        "", "     ***** ACHTUNG : Es wird auch für den Grenzzustand der Tragfähigkeit mit",
        "     *****           dem wirklichkeitsnahen Betonverhalten (Sigma,m) gerechnet"};
    // Which law BETON copies onto the other after printing: none, the ultimate law onto the
    // deformation law, or the reverse.
    enum Coupling { None, UltimateForBoth, MeanForBoth };
    struct Case {
        float STW;
        const char* lawLabel;  // of the Sigma,d line; nullptr: no coefficient lines
        std::vector<std::string> warning;
        Coupling coupling;
        int extra;  // lines of the budget beyond 29
    } cases[] = {
        {0.0f, " (Parabel-Rechteck,fcd)", {}, None, 0},
        {-1.0f, " (Parabel-Rechteck,fcd)", PARABOLA_FOR_DEFORMATIONS, UltimateForBoth, 3},
        {-2.0f, " (Hyperbel mit Ecd,fcd)", HYPERBOLA_FOR_DEFORMATIONS, UltimateForBoth, 3},
        {-0.5f, " (Parabel-Rechteck,fcd)", {}, UltimateForBoth, 3},
        {1.0f, " (Parabel-Rechteck,fcd)", MEAN_LAW_FOR_ULTIMATE, MeanForBoth, 3},
        {3.0f, nullptr, {}, None, 0},
        {2.0f, " (Hyperbel mit Ecd,fcd)", {}, None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.STW);
        SetUp();
        partial_factors();
        // These factors differ from SFSU and SFVU (1.15), so a copy in either direction is
        // visible.
        SICH.SFSV = 1.0f;
        SICH.SFVV = 1.05f;
        c30_37_partial_factors();
        STEU.STW = c.STW;
        BETON(3037.0f, 0.85f, 1.0f, 1.0f, 1, 31.9f, ALFI, 1.0f, 0.0f, 0);
        // Snapshot taken after scaling and coupling. The coupled side is compared with the other
        // side of this snapshot.
        const Werk scaled = WERK;

        // The report shows both laws as scaled, before the coupling.
        const auto& r = report();
        // 0-based report index of the Sigma,d line: 12 head lines, 5 design lines, then the blank
        // line, table head and rule.
        const std::size_t law = 20;
        ASSERT_GT(r.size(), law);
        if (c.lawLabel) {
            EXPECT_EQ(r[law].substr(0, 15), "     Sigma,d = ");
            // Columns 57 onward hold the label after the four coefficients. STW = -2 and 2 print
            // the ultimate law as a hyperbola with Ecd and fcd.
            EXPECT_EQ(r[law].substr(57), c.lawLabel);
            EXPECT_EQ(r[law + 2].substr(57), " (Hyperbel mit Ecm,fcm)");
        } else {
            EXPECT_EQ(r[law], "     Zulässige Randverzerrungen für Grenzzustand    für Verformungen");
        }
        // STW = 3 drops the four lines of the two laws and their rules. Each warning adds its
        // three lines.
        const std::size_t size = (c.lawLabel ? 29 : 25) + c.warning.size();
        ASSERT_EQ(r.size(), size);
        EXPECT_EQ(lines(size - c.warning.size(), c.warning.size()), c.warning);
        // Every coupling case adds 3 to the budget. This includes STW = -0.5, which prints no
        // warning.
        EXPECT_EQ(EINAUS.KSU, 10 + 29 + c.extra);

        switch (c.coupling) {
            case None:
                EXPECT_NE(WERK.A(1), WERK.B(1));
                EXPECT_EQ(DEHN.EPSDV, -0.0023f);
                EXPECT_EQ(DEHN.EPS2, -0.002f);
                EXPECT_EQ(SICH.SFSV, 1.0f);
                EXPECT_EQ(SICH.SFSU, 1.15f);
                break;
            case UltimateForBoth:
                // Coupling onto the ultimate law also gives the deformation state its compression
                // strain EPS2 (-0.002) and its steel factors 1.15.
                for (int k = 1; k <= 4; ++k) EXPECT_EQ(WERK.B(k), scaled.A(k));
                EXPECT_EQ(DEHN.EPSDV, -0.002f);
                EXPECT_EQ(DEHN.EPSDU, -0.0035f);
                EXPECT_EQ(DEHN.EPSZV, 0.025f);
                EXPECT_EQ(SICH.SFSV, 1.15f);
                EXPECT_EQ(SICH.SFVV, 1.15f);
                break;
            case MeanForBoth:
                // Coupling onto the mean-value law gives the ultimate state the deformation
                // strains -2.3 and -3.5 per mille and the factors 1.0 and 1.05.
                for (int k = 1; k <= 4; ++k) EXPECT_EQ(WERK.A(k), scaled.B(k));
                EXPECT_EQ(DEHN.EPS2, -0.0023f);
                EXPECT_EQ(DEHN.EPSD, -0.0035f);
                EXPECT_EQ(SICH.SFSU, 1.0f);
                EXPECT_EQ(SICH.SFVU, 1.05f);
                break;
        }
        // fcd is the design strength of the ultimate law before any coupling.
        EXPECT_FLOAT_EQ(TBEW.FCD, 17.0f);
    }
}

TEST_F(DesignValues, TensileStrainWarning) {
    struct Case {
        float EPSBZ;
        bool warned;
    } cases[] = {{0.0001f, false}, {0.00011f, true}, {-0.001f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.EPSBZ);
        SetUp();
        partial_factors();
        c30_37_partial_factors();
        DEHN.EPSBZ = c.EPSBZ;
        BETON(3037.0f, 0.85f, 1.0f, 1.0f, 1, 31.9f, ALFI, 1.0f, 0.0f, 0);
        const std::vector<std::string> warning = {
            "", "      ************ VERZERRUNG FÜR BETON AUF ZUG ÜBERPRÜFEN ************"};
        EXPECT_EQ(report().size(), c.warned ? 31u : 29u);
        EXPECT_EQ(lines(29, 2) == warning, c.warned);
        EXPECT_EQ(EINAUS.KSU, 10 + 29 + (c.warned ? 2 : 0));
    }
}

TEST_F(DesignValues, PageBreakBeforeTheBlock) {
    struct Case {
        int used;
        bool newPage;
    } cases[] = {{37, false}, {38, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        SetUp();
        EINAUS.KSU = c.used;
        partial_factors();
        c30_37_partial_factors();
        BETON(3037.0f, 0.85f, 1.0f, 1.0f, 1, 31.9f, ALFI, 1.0f, 0.0f, 0);
        EXPECT_EQ(report()[0] == "1", c.newPage);
        EXPECT_EQ(EINAUS.KSU, (c.newPage ? 7 : c.used) + 29);
    }
}

TEST_F(DesignValues, ClassBlockOfThePartialFactorReport) {
    // Table classes of DIN EN 1992-1-1 and UHPFRC, and special concretes (negative class code) with
    // computed (VS = 0) or given (VS = 1) polynomials. A special UHPFRC whose law was computed is
    // labelled by the origin of its modulus and counts as a polynomial law from then on.
    const std::vector<std::string> EN_FACTORS = {
        "     Sicherheitsbeiwert gamma,c für Grenzzustand der Tragfähigkeit = 1.50",
        "                                für Schnittgrößen und Verformungen = 1.50",
        "     alpha für fcd = 0.85   alpha für fcm und Ecm = 1.00",
        "     Beiwert für Gesteinskörnung alfa,E = 1.00"};
    const std::vector<std::string> DIN_FACTORS = {
        "     Sicherheitsbeiwert gamma,c für Grenzzustand der Tragfähigkeit = 1.50",
        "                                für Schnittgrößen und Verformungen = 1.50",
        "     alpha für fcd = 0.85   alpha für fcm und Ecm = 1.00   gamma,c´ = 1.000",
        "     Beiwert für Gesteinskörnung alfa,E = 1.00",
        "     Zur Bestimmung von Ecm aus Ec0m  alfa,i = 0.886 (Tab.9,Zeile 7b,Spalte 16)"};
    const std::string UHPFRC_HEAD =
        "     *** UHFB ***  Werkstoffverhalten nach DIN EN 1992-1-1:2011-01  *** UHFB ***";
    const std::string SPECIAL_HEAD =
        "     ********* SONDERBETON ********* SONDERBETON ********* SONDERBETON *********";
    const std::string SPECIAL_UHPFRC_HEAD =
        "     *** UHFB *** SONDERBETON *** UHFB *** *** UHFB *** SONDERBETON *** UHFB ***";
    const std::string GIVEN_AA =
        "     Grenzzustand:  5.0000000E-01  1.0000000E+00  1.5000000E+00  2.0000000E+00";
    const std::string GIVEN_BB =
        "     Verformungen: -2.5000000E-01 -5.0000000E-01 -7.5000000E-01 -1.0000000E+00";
    const std::string EN_RULE = rule(13, 56, '=');
    const std::string LONG_RULE = rule(5, 75, '=');
    struct Case {
        float BN;
        int KDIN, KEC;
        float VS, VA, VB;
        std::vector<std::string> block;
        bool din;
        float VSafter;
    } cases[] = {
        {3037.0f,
         1,
         0,
         0,
         0,
         0,
         {"", "", "     ************* Werkstoffverhalten nach DIN EN 1992-1-1:2011-01 *************", "",
          "                      BETON-WERKSTOFFVERHALTEN FÜR  C 30/ 37",
          "             mit  Formelwert  Ecm=33.000*10^3 N/mm^2 nach Tabelle 3.1", EN_RULE},
         false,
         0},
        {130145.0f,
         1,
         1,
         1,
         0,
         0,
         {"", "", UHPFRC_HEAD, "", "                    BETON-WERKSTOFFVERHALTEN FÜR  C130/145 - L0",
          "             mit Tabellenwert Ecm=33.000*10^3 N/mm^2 nach Tabelle R.2", EN_RULE},
         false,
         1},
        {130145.0f,
         2,
         2,
         1,
         0,
         0,
         {"", "", UHPFRC_HEAD, "", "                    BETON-WERKSTOFFVERHALTEN FÜR  C130/145 - L0",
          "             mit Eingabewert  Ecm=33.000*10^3 N/mm^2 nach Tabelle R.2", EN_RULE},
         false,
         1},
        {150165.0f,
         3,
         1,
         1,
         0,
         0,
         {"", "", UHPFRC_HEAD, "", "                    BETON-WERKSTOFFVERHALTEN FÜR  C150/165 - L1.5",
          "             mit Tabellenwert Ecm=33.000*10^3 N/mm^2 nach Tabelle R.2", EN_RULE},
         false,
         1},
        {-3037.0f,
         0,
         2,
         0,
         0,
         0,
         {"", "", SPECIAL_HEAD, "             Werkstoffverhalten in Anlehnung an DIN1045-1:2008-08 Tabelle 9",
          "                mit fck = 30.0  fcm = 38.0  Ec0m=33.000*10^3  [N/mm^2]",
          "                Hochzahl für Parabel-Rechteck-Diagramm n = 2.00", LONG_RULE},
         true,
         0},
        {-3037.0f,
         0,
         2,
         1,
         0,
         0,
         {"", "", SPECIAL_HEAD, "                mit fck = 30.0  fcm = 38.0  Ec0m=33.000*10^3  [N/mm^2]",
          "     eingelesene Koeffizienten für", GIVEN_AA, GIVEN_BB, LONG_RULE},
         true,
         1},
        {-3037.0f,
         1,
         2,
         0,
         1.05f,
         0,
         {"", "", SPECIAL_HEAD,
          "         Werkstoffverhalten in Anlehnung an DIN EN 1992-1-1:2011-01 Tabelle 3.1",
          "                mit fck = 30.0  fcm = 38.0  Ecm=33.000*10^3  [N/mm^2]",
          "     Vorfaktor bei Ecm = 1.05; Hochzahl für Parabel-Rechteck-Diagramm n = 2.00", LONG_RULE},
         false,
         0},
        {-3037.0f,
         1,
         2,
         1,
         0,
         0,
         {"", "", SPECIAL_HEAD, "                mit fck = 30.0  fcm = 38.0  Ecm=33.000*10^3  [N/mm^2]",
          "     eingelesene Koeffizienten für", GIVEN_AA, GIVEN_BB, LONG_RULE},
         false,
         1},
        {-3037.0f,
         3,
         0,
         0,
         1,
         0,
         {"", "", SPECIAL_UHPFRC_HEAD,
          "        mit fck = 30.0  fcm = 38.0  --> Tabellenwert Ecm=33.000*10^3 [N/mm^2]",
          "     ermittelte Koeffizienten für", GIVEN_AA, GIVEN_BB, LONG_RULE},
         false,
         1},
        {-3037.0f,
         3,
         0,
         0,
         0,
         0,
         {"", "", SPECIAL_UHPFRC_HEAD,
          "        mit fck = 30.0  fcm = 38.0  --> Eingabewert  Ecm=33.000*10^3 [N/mm^2]",
          "     ermittelte Koeffizienten für", GIVEN_AA, GIVEN_BB, LONG_RULE},
         false,
         1},
        {-3037.0f,
         3,
         0,
         1,
         0,
         0,
         {"", "", SPECIAL_UHPFRC_HEAD,
          "        mit fck = 30.0  fcm = 38.0  --> Eingabewert  Ecm=33.000*10^3 [N/mm^2]",
          "     eingelesene Koeffizienten für", GIVEN_AA, GIVEN_BB, LONG_RULE},
         false,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.BN << " KDIN " << c.KDIN << " VS " << c.VS << " VA " << c.VA);
        SetUp();
        partial_factors();
        c30_37_partial_factors();
        // Only the KDIN = 3 UHPFRC case shows this value, as "L1.5". The other UHPFRC cases show
        // L0.
        FASR.F_CFT0 = 1.5f;
        SOBE.FCK = 30.0f;
        SOBE.FCM = 38.0f;
        SOBE.ECM = 33.0f;
        SOBE.HOZ = 2.0f;
        SOBE.VS = c.VS;
        SOBE.VA = c.VA;
        SOBE.VB = c.VB;
        // Known polynomials: AA = 0.5, 1.0, 1.5, 2.0 and BB = -0.25 to -1.0. They appear in the
        // GIVEN_AA and GIVEN_BB lines whenever coefficients are printed.
        for (int k = 1; k <= 4; ++k) {
            SOBE.AA(k) = 0.5f * k;
            SOBE.BB(k) = -0.25f * k;
        }
        // The KEC cases label the modulus Formelwert (0), Tabellenwert (1) or Eingabewert (2). For
        // a special UHPFRC the label follows VA instead: Tabellenwert for 1, Eingabewert for 0.
        BETON(c.BN, 0.85f, 1.0f, 1.0f, c.KEC, 33.0f, ALFI, 1.0f, 0.0f, c.KDIN);
        std::vector<std::string> expected = c.block;
        const auto& factors = c.din ? DIN_FACTORS : EN_FACTORS;
        expected.insert(expected.end(), factors.begin(), factors.end());
        // Beside alfa,E: it does not act on a UHPFRC (a class under any code, or a special UHPFRC) nor on
        // a special concrete given by its own polynomials.
        std::string& alfaE = expected[c.block.size() + 3];
        ASSERT_EQ(alfaE, "     Beiwert für Gesteinskörnung alfa,E = 1.00");
        if (c.KDIN >= 2 || c.BN >= 130000.0f)
            alfaE += "  (wirkt nicht beim UHFB)";
        else if (c.BN < 0.0f && c.VS != 0.0f)
            alfaE += "  (wirkt nicht bei eigenen Polynomen)";
        EXPECT_EQ(lines(0, expected.size()), expected);
        EXPECT_EQ(report()[expected.size()].substr(0, 20), "     Grenzzustand de");
        // VS ends at 1 for the UHPFRC classes and for a special UHPFRC. Other special concretes
        // keep their input.
        EXPECT_EQ(SOBE.VS, c.VSafter);
        // A polynomial law shows its coefficients as the laws of the two states.
        const std::string label = SOBE.VS != 0.0f ? " (Grenzzustand)" : " (Parabel-Rechteck,fcd)";
        EXPECT_EQ(report()[expected.size() + 8].substr(57), label);
        // 28 lines, plus one for a polynomial law, plus one for the alpha,i line that only the DIN
        // 1045-1 codes (KDIN = 0) print.
        const int J = 28 + (c.VS != 0.0f ? 1 : 0) + (c.KDIN == 0 ? 1 : 0);
        EXPECT_EQ(EINAUS.KSU, 10 + J);
    }
}

TEST_F(DesignValues, ModulusOriginOutsideItsRangeIsLabelledSafely) {
    // A modulus field that is negative or between 0 and 1 leaves no defined origin: the label is the
    // nearest defined one, never a text from beyond the table.
    struct Case {
        int KEC;
        std::string line;
    } cases[] = {
        {-1, "              mit  Formelwert  Ec0m=33.000*10^3 N/mm^2 nach Tabelle 9"},
        {5, "              mit Eingabewert  Ec0m=33.000*10^3 N/mm^2 nach Tabelle 9"},
    };
    for (const Case& c : cases) {
        SetUp();
        partial_factors();
        c30_37_partial_factors();
        // KEC = -1 gets the label of 0 and KEC = 5 the label of 2.
        BETON(3037.0f, 0.85f, 1.0f, 1.0f, c.KEC, 33.0f, ALFI, 1.0f, 0.0f, 0);
        EXPECT_EQ(report()[5], c.line) << c.KEC;
    }
}

TEST_F(DesignValues, SpecialConcreteInTheMeanValueMethodNamesItsStrengths) {
    // A special concrete has no class fck/fck,cube: its class block shows fck and fcm instead.
    struct Case {
        int KDIN;
        std::vector<std::string> block;
    } cases[] = {
        {0,
         {"", "                      BETON-WERKSTOFFVERHALTEN FÜR  SONDERBETON",
          "              mit fck = 32.0  fcm = 41.0  Ec0m=33.000*10^3 N/mm^2", rule(14, 55, '=')}},
        {1,
         {"", "                      BETON-WERKSTOFFVERHALTEN FÜR  SONDERBETON",
          "             mit fck = 32.0  fcm = 41.0  Ecm=33.000*10^3 N/mm^2", rule(13, 56, '=')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KDIN);
        SetUp();
        mean_values(1.3f, 0.0f);
        c30_37_mean_values();
        SOBE.FCK = 32.0f;
        SOBE.FCM = 41.0f;
        SOBE.ECM = 33.0f;
        // A negative class code marks a special concrete. KDIN = 0 names Ec0m with a 55-character
        // rule, KDIN = 1 names Ecm with a 56-character rule.
        BETON(-3032.0f, 0.85f, 1.0f, 1.0f, 2, 33.0f, 1.0f, 1.0f, 0.0f, c.KDIN);
        EXPECT_EQ(lines(7, 4), c.block);
        EXPECT_EQ(EINAUS.KSU, 10 + 26);
    }
}

// The unit weight of record Nr.4 shows the decimals it was given with: two in kN/m^3 and five in MN/m^3 for
// the usual values, more when it has more (0.025 kN/m^3 read 0.03), the exponent form past four more.
TEST_F(DesignValues, UnitWeightShowsTheDecimalsItWasGivenWith) {
    const struct {
        bool kN;
        float GBET;
        const char* field;
    } cases[] = {
        {true, 25.0f, "  25.00 kN/m^3"},    {true, 24.99f, "  24.99 kN/m^3"},
        {true, 0.025f, "   0.025 kN/m^3"},  {true, 1.0f / 3.0f, " 3.333E-01 kN/m^3"},
        {false, 0.025f, " 0.02500 MN/m^3"}, {false, 2.5e-5f, " 0.000025 MN/m^3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        SetUp();
        if (c.kN) use_kN();
        STEU.QDZ = 0.2f;
        STEU.GBET = c.GBET;
        write_poisson_and_unit_weight(5);
        EXPECT_EQ(lines(0, 1),
                  std::vector<std::string>{
                      std::string("     Querdehnungszahl = 0.20      Eigenlast des Betons =") + c.field});
    }
}
