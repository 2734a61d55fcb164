// Whole data files read by the input reader (the end-to-end fixtures under tests/end_to_end/fixtures):
// the records the calculation works with checked member by member afterwards, files that end inside a
// material record, and an example read after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "materials/material_input_fixture.h"

using namespace talvor;
using namespace talvor::testing;

namespace {

// The stress of a scaled law (coefficients of the signed strain) at the strain eps.
double stress(const FVec<float, 4>& c, double eps) {
    return c(1) * eps + c(2) * eps * eps + c(3) * eps * eps * eps + c(4) * eps * eps * eps * eps;
}

// One member after the input and its expected value (a number, or another member it must equal), with
// the tolerance of the comparison (0: equal as 4-byte reals, within a few units in the last place).
using Member = double (*)(const Input&, const MainArrays&);
struct Value {
    const char* member;
    Member get;
    Member want;
    double tol;
};
#define MEMBER(expr)                                     \
    [](const Input& in, const MainArrays& a) -> double { \
        (void)in;                                        \
        (void)a;                                         \
        return (expr);                                   \
    }
#define V(expr, want)                          \
    Value {                                    \
#expr, MEMBER(expr), MEMBER(want), 0.0 \
    }
#define NEAR(expr, want, tol)                  \
    Value {                                    \
#expr, MEMBER(expr), MEMBER(want), tol \
    }

struct FixtureValues {
    const char* file;
    const char* legend;  // LEGBKL without its trailing blanks
    const char* unit;    // NDK
    std::vector<Value> values;
};

// Bar area of a diameter in mm [m^2].
double area(double d) {
    return static_cast<float>(3.1415927f * static_cast<float>(d) * static_cast<float>(d) * 2.5e-7f);
}

const FixtureValues EXPECTED[] = {
    {"B35",
     "Festigkeitsklasse B35",
     "MN",
     {
         V(EINH.FKR, 0.01f),
         V(in.KDIN, -1),
         V(STEU.LZA, 1),
         V(in.DINPLO, 2),
         V(in.IZ, 4),
         V(in.KEC, 0),
         V(in.KPHI, 0),
         V(in.PHIEFF, 0.0f),
         // Record Nr.6 blank: every factor 1.0; FBP blank: alpha 0.85 for the builders, FFCM 0.85.
         V(SICH.SFR, 1.0f),
         V(SICH.SFBU, 1.0f),
         V(SICH.SFBV, 1.0f),
         V(SICH.SFSU, 1.0f),
         V(SICH.SFSV, 1.0f),
         V(SICH.SFVU, 1.0f),
         V(SICH.SFVV, 1.0f),
         V(BEKO.ALFAD, 0.85f),
         V(BEKO.FFCM, 0.85f),
         V(BEKO.ALFAE, 1.0f),
         V(BEKO.ALFAR, 0.0f),
         V(BEKO.ALFAER, 0.0f),
         V(BEKO.EC, 1.0f),
         V(STEU.QDZ, 0.2f),
         V(STEU.GBET, 0.025f),
         // betaR 23, betaWm 35 + 5; the laws scaled by betaR and 0.7*betaWm = 28 reach them at their peaks.
         V(WERK.BETR, -23.0f),
         V(WERK.BETP, -40.0f),
         NEAR(stress(WERK.A, -0.002), -23.0, 0.2),
         NEAR(stress(WERK.B, -0.0022), -28.0, 0.2),
         V(WERK.EB, WERK.B(1)),
         V(WERK.GB, WERK.EB / 2.4f),
         NEAR(WERK.EB, 31770.0, 5.0),
         // The code's limit strains.
         V(DEHN.EPSZ, 0.005f),
         V(DEHN.EPS2, -0.002f),
         V(DEHN.EPSD, -0.0035f),
         V(DEHN.EPSZV, 0.005f),
         V(DEHN.EPSDV, -0.0022f),
         V(DEHN.EPSDU, -0.0033f),
         V(DEHN.EPSBZ, 0.0f),
         V(DEHN.EPSFSU, 420.0f / 210000.0f),
         V(DEHN.EPSFSV, 420.0f / 210000.0f),
         // Bars and their steel; no tendons.
         V(a.bars.FE(1), area(20)),
         V(a.bars.EF(1), 210000.0f),
         V(a.bars.BETF(2), 420.0f),
         V(a.bars.BFU(2), 500.0f),
         V(a.tendons.EV(1), 0.0f),
         // Record Nr.9 of a rectangle: one plate.
         V(TBEW.NTOB, 1),
         V(TBEW.DBU(1), 8.0f),
         V(TBEW.SW(1), 0.2f),
         V(TBEW.DLL(1), 12.0f),
         V(TBEW.SL(1), 0.15f),
         V(TBEW.CB, 0.03f),
         V(TBEW.DBU(2), 0.0f),
     }},
    {"SONDALT",
     "Festigkeitsklasse C23",
     "MN",
     {
         // The special concrete with the values of B35 has B35's laws.
         V(in.KDIN, -1),
         V(in.DINPLO, 5),
         V(SOBE.VB, -0.2066f),
         V(SOBE.BB(1), -0.2066f),
         V(SOBE.BB(4), -0.2066f),
         V(WERK.BETR, -23.0f),
         V(WERK.BETP, -40.0f),
         NEAR(WERK.EB, 31770.0, 5.0),
         V(WERK.A(4), 0.0f),
         V(BEKO.EPSSOB(6), -0.0033f),
         V(BEKO.EPSSOB(7), 0.0001f),
         V(DEHN.EPSBZ, 0.0001f),
     }},
    {"B45SPANN",
     "Festigkeitsklasse B45",
     "MN",
     {
         // With tendons betaR is 0.6*betaWN; FBP 0.9 above 0.8 gives FFCM 1.0.
         V(WERK.BETR, -27.0f),
         V(WERK.BETP, -50.0f),
         V(BEKO.FFCM, 1.0f),
         V(BEKO.ALFAD, 0.9f),
         NEAR(stress(WERK.B, -0.0022), -45.0, 0.3),
         // Law switch 1: the deformation law with its strains and steel factors serves the ultimate state.
         V(WERK.A(1), WERK.B(1)),
         V(WERK.A(4), WERK.B(4)),
         V(DEHN.EPS2, -0.0022f),
         V(DEHN.EPSD, -0.0031f),
         V(DEHN.EPSZ, 0.005f),
         V(DEHN.EPSBZ, 0.00015f),
         V(SICH.SFSU, SICH.SFSV),
         V(SICH.SFVU, SICH.SFVV),
         // Tendons: areas in m^2, the yield stress in both columns, no prestress-loss record.
         V(a.tendons.FV(2), 6.0e-4f),
         V(a.tendons.ZV(2), 0.6f),
         V(a.tendons.EV(1), 195000.0f),
         V(a.tendons.BETV(1, 1), 1350.0f),
         V(a.tendons.BETV(1, 2), 1350.0f),
         V(a.tendons.BVU(1), 1570.0f),
         V(a.tendons.FCSR, 0.0f),
         V(DEHN.EPSFVU, 1350.0f / 195000.0f),
         // Record Nr.9 per plate of an I section; the steel as given.
         V(TBEW.DBU(1), 10.0f),
         V(TBEW.SL(1), 4.0f),
         V(TBEW.DBU(2), 8.0f),
         V(TBEW.SW(2), 0.2f),
         V(TBEW.SL(2), 0.2f),
         V(TBEW.DBU(3), 10.0f),
         V(TBEW.SL(3), 6.0f),
         V(TBEW.CB, 0.035f),
         V(TBEW.EMTB, 200000.0f),
         V(TBEW.FYD, 500.0f),
     }},
    {"C30DIN",
     "Festigkeitsklasse C30/37",
     "MN",
     {
         V(in.KDIN, 0),
         V(STEU.LZA, 0),
         V(in.DINPLO, 0),
         V(in.IZ, 4),
         V(in.KEC, 1),
         // Record Nr.6 blank in the partial-factor method; FFCM and ALFAE left 0 become 1.0.
         V(SICH.SFR, 1.0f),
         V(SICH.SFBU, 1.5f),
         V(SICH.SFBV, 1.5f),
         V(SICH.SFSU, 1.15f),
         V(SICH.SFSV, 1.15f),
         V(SICH.SFVU, 1.15f),
         V(SICH.SFVV, 1.15f),
         V(BEKO.FFCM, 1.0f),
         V(BEKO.ALFAE, 1.0f),
         V(BEKO.ALFAD, 0.85f),
         V(BEKO.GAMACS, 1.0f),
         NEAR(BEKO.EC, 31.9, 1e-5),
         V(WERK.BETR, -30.0f),
         V(WERK.BETP, -38.0f),
         NEAR(TBEW.FCD, 17.0, 1e-5),
         NEAR(WERK.EB, 28270.0 / 1.5, 5.0),
         V(WERK.GB, WERK.EB / 2.4f),
         V(DEHN.EPSZ, 0.025f),
         V(DEHN.EPS2, -0.002f),
         V(DEHN.EPSD, -0.0035f),
         V(DEHN.EPSZV, 0.025f),
         V(DEHN.EPSDV, -0.0023f),
         V(DEHN.EPSDU, -0.0035f),
         // Two steel groups.
         V(a.bars.BFU(2), 525.0f),
         V(a.bars.BFU(3), 540.0f),
         V(a.bars.FE(3), area(12)),
         // Record Nr.9 of a T section: both plates get the line; its steel replaces the bars' values.
         V(TBEW.DBU(2), 10.0f),
         V(TBEW.SL(2), 4.0f),
         V(TBEW.DBU(3), 0.0f),
         V(TBEW.EMTB, 200000.0f),
         NEAR(TBEW.FYD, 434.78, 0.005),
     }},
    {"C30MW",
     "Festigkeitsklasse C30/37",
     "MN",
     {
         V(in.KDIN, 1),
         V(in.DINPLO, 1),
         V(in.KEC, 2),
         V(BEKO.EC, 33.5f),
         // Mean-value method: SFR and SFRS as read, the law switch 1, the factors 0.85 for the law.
         V(SICH.SFR, 1.3f),
         V(SICH.SFRS, 1.0f),
         V(STEU.STW, 1.0f),
         V(BEKO.ALFAR, 0.85f),
         V(BEKO.ALFAER, 0.85f),
         // The material report and the reader sequence leave factors of 1.0 behind.
         V(SICH.SFBU, 1.0f),
         V(SICH.SFBV, 1.0f),
         V(SICH.SFSU, 1.0f),
         V(SICH.SFSV, 1.0f),
         V(SICH.SFVU, 1.0f),
         V(SICH.SFVV, 1.0f),
         NEAR(TBEW.FCD, 0.85 * 0.85 * 30.0 / 1.3, 1e-4),
         V(WERK.A(1), WERK.B(1)),
         V(WERK.A(3), WERK.B(3)),
         V(WERK.EB, WERK.B(1)),
         V(DEHN.EPS2, -0.0022f),
         V(DEHN.EPSD, -0.0035f),
         V(DEHN.EPSZ, 0.025f),
         // Creep record: coefficients to be computed.
         V(in.KPHI, 1),
         V(in.PHIEFF, 0.0f),
         V(KRZA.RH, 70.0f),
         V(KRZA.T, 36500.0f),
         V(KRZA.TC(1), 20.0f),
         V(KRZA.DTC(1), 28.0f),
         V(KRZA.TC(2), 0.0f),
         V(KRZA.K1, 1),
         V(KRZA.K2, 0),
         // Steel strengths of the mean-value method, divided by gamma,R = 1.3 as it acts inside the law,
         // with the yield strains that follow; the loss of the prestress-loss record.
         NEAR(a.bars.BETF(1), 550.0 / 1.3, 1e-3),
         NEAR(a.bars.BFU(1), 577.5 / 1.3, 1e-3),
         NEAR(DEHN.EPSFSU, 550.0 / 1.3 / 200000.0, 1e-8),
         NEAR(a.tendons.BETV(2, 2), 1650.0 / 1.3, 1e-3),
         NEAR(a.tendons.BETV(2, 1), 1650.0 / 1.3, 1e-3),
         NEAR(a.tendons.BVU(2), 1947.0 / 1.3, 1e-3),
         NEAR(DEHN.EPSFVU, 1650.0 / 1.3 / 195000.0, 1e-8),
         V(a.tendons.FCSR, 0.15f),
         V(a.tendons.FV(1), 4.2e-4f),
         // No record Nr.9.
         V(TBEW.NTOB, 0),
         V(TBEW.DBU(1), 0.0f),
         V(TBEW.SL(1), 0.0f),
         V(TBEW.CB, 0.0f),
         NEAR(TBEW.FYD, 550.0 / 1.3, 1e-3),
         V(TBEW.EMTB, 200000.0f),
     }},
    {"SONDER",
     "Festigkeitsklasse C35",
     "kN",
     {
         V(EINH.FKR, 10.0f),
         V(in.KDIN, 1),
         V(in.DINPLO, 4),
         V(in.PHIEFF, 1.5f),
         V(in.KPHI, 0),
         V(SOBE.VA, 1.05f),
         V(BEKL.IKLS, 6),
         V(WERK.BETR, -35000.0f),
         V(WERK.BETP, -43000.0f),
         NEAR(TBEW.FCD, 0.85 * 35000.0 / 1.5, 0.01),
         // phi = 1.5 divides the state-I modulus by 2.5.
         NEAR(WERK.EB, 34.0e6 / 1.5 / 2.5, 1.0),
         V(WERK.GB, WERK.EB / 2.4f),
         // Record Nr.5 kept for the rebuilds; law switch -1: the ultimate law serves deformations too.
         V(BEKO.EPSSOB(1), 0.025f),
         V(BEKO.EPSSOB(5), -0.00225f),
         V(BEKO.EPSSOB(6), -0.0035f),
         V(WERK.B(1), WERK.A(1)),
         V(WERK.B(4), WERK.A(4)),
         V(DEHN.EPSDV, -0.002f),
         V(DEHN.EPSDU, -0.0035f),
     }},
    {"SONDERMW",
     "Festigkeitsklasse C40",
     "MN",
     {
         V(in.KDIN, 0),
         V(in.DINPLO, 3),
         V(SICH.SFR, 1.2f),
         V(STEU.STW, 1.0f),
         V(BEKO.ALFAR, 0.85f),
         V(BEKO.ALFAER, 0.85f),
         V(SICH.SFBU, 1.0f),
         NEAR(TBEW.FCD, 0.85 * 0.85 * 40.0, 1e-4),
         V(WERK.A(2), WERK.B(2)),
     }},
    {"POLYALT",
     "Festigkeitsklasse C27",
     "MN",
     {
         V(in.KDIN, -1),
         V(in.DINPLO, 6),
         V(in.IZ, 2),
         V(SOBE.VS, 1.0f),
         V(SOBE.AA(2), -0.25f),
         V(SOBE.BB(1), 0.8f),
         V(WERK.BETR, -27.0f),
         V(WERK.BETP, -50.0f),
         // The given polynomials scaled by betaR and 0.7*betaWm; the modulus is the initial slope.
         NEAR(WERK.EB, 28000.0, 0.01),
         NEAR(WERK.GB, 28000.0 / 2.4, 0.01),
         NEAR(WERK.A(1), 27000.0, 0.01),
         NEAR(WERK.A(2), 6.75e6, 1.0),
         V(WERK.B(1), WERK.A(1)),
         V(DEHN.EPSDV, -0.002f),
         // No bars and no tendons.
         V(a.bars.EF(1), 0.0f),
         V(a.tendons.EV(1), 0.0f),
     }},
    {"UHFB",
     "Festigkeitsklasse C150/165",
     "kN",
     {
         V(in.KDIN, 3),
         V(in.DINPLO, 7),
         V(in.IZ, 2),
         V(SOBE.VS, 1.0f),
         V(BEKO.EC, 48.0f),
         NEAR(SOBE.AA(1), 1.0 / 2.6, 1e-6),
         NEAR(SOBE.BB(1), 48.0 / 162.0, 1e-6),  // the slope of the state-I modulus: fcm at fcm/Ec
         V(SOBE.AA(2), 0.0f),
         NEAR(WERK.EB, 48.0e6 / 1.5, 1.0),
         NEAR(TBEW.FCD, 85000.0, 0.01),
         // The short creep record.
         V(in.KPHI, 1),
         V(KRZA.RH, 70.0f),
         V(KRZA.TC(1), 110.0f),
         V(KRZA.DTC(1), 1.0f),
         V(KRZA.TC(2), 165.0f),
         V(KRZA.DTC(2), 28.0f),
         V(KRZA.TC(3), 0.0f),
         V(KRZA.DTC(5), 0.0f),
         V(KRZA.K1, 1),
         V(KRZA.K2, 2),
         V(a.tendons.FCSR, 0.12f),
         // The fibre record with its defaults; design values in kN/m^2.
         V(FASR.F_CFT0, 1.5f),
         V(FASR.ALFACF, 0.85f),
         V(FASR.GAMACF, 1.5f),
         V(FASR.FKAP, 0.6666667f),
         V(FASR.BETA, 0.37f),
         V(UHFB.FCMN, 0.95f),
         V(UHFB.WU, 0.4f),
         V(UHFB.ETAF, 0.7f),
         NEAR(UHFB.F_CFTD, 600.0, 1e-3),
         NEAR(UHFB.ALFV, 600.0, 1e-3),
         NEAR(UHFB.ALFT, 480.0, 1e-3),
     }},
    {"UHFBSOND",
     "Festigkeitsklasse C130",
     "MN",
     {
         V(in.KDIN, 3),
         V(in.DINPLO, 7),
         V(BEKL.IKLS, 16),
         V(SOBE.FCK, 138.0f),
         V(SOBE.VA, 1.0f),
         V(SOBE.VB, 0.0f),
         V(SOBE.VC, 0.0f),
         V(SOBE.VS, 1.0f),
         NEAR(SOBE.ECM, 20.8 * std::pow(15.0, 0.3), 1e-4),
         NEAR(TBEW.FCD, 0.85 * 138.0 / 1.5, 1e-4),
         NEAR(UHFB.F_CFTD, 0.7, 1e-6),
         NEAR(UHFB.ALFV, 0.7, 1e-6),
         V(UHFB.FCMN, 0.95f),
     }},
};

}  // namespace

TEST_F(MaterialInput, RecordsAfterTheInputOfEachFixture) {
    for (const auto& f : EXPECTED) {
        SCOPED_TRACE(f.file);
        SetUp();
        Input in = readFixture(f.file);
        EXPECT_EQ(in.LEGBKL.view(), utf8_fixed(f.legend, 32));
        EXPECT_EQ(EINH.NDK.view(), f.unit);
        for (const auto& v : f.values) {
            const double got = v.get(in, *A), want = v.want(in, *A);
            if (v.tol == 0.0)
                EXPECT_FLOAT_EQ(static_cast<float>(got), static_cast<float>(want)) << v.member;
            else
                EXPECT_NEAR(got, want, v.tol) << v.member;
        }
    }
}

// A data file that ends inside a material record: the record's message, the last line of the file as
// the faulty line, and the input abandoned.
TEST_F(MaterialInput, EndOfFileInsideAMaterialRecord) {
    const struct {
        const char* file;
        std::size_t keep;  // lines of the fixture left
        const char* message;
    } cases[] = {
        {"SONDER", 4, " ***> Fehlerhafte Daten bei Sonderbeton"},
        {"POLYALT", 5, " ***> Fehlerhafte Daten bei Sonderbeton Koeffizienten"},
        {"POLYALT", 6, " ***> Fehlerhafte Daten bei Sonderbeton Koeffizienten"},
        {"UHFB", 6, " ***> Fehlerhafte Daten bei U H F B  Faserangaben"},
        {"C30MW", 4, " ***> Fehlerhafte Kenndaten bei Zahlen für Kriechen"},
        {"C30DIN", 5, " ***> Fehlerhafte Daten bei Randverzerrungen"},
        {"C30DIN", 6, " ***> Fehlerhafte Daten bei Sicherheitsbeiwerten"},
        {"B45SPANN", 15, " ***> Fehlerhafte Daten bei Torsionsbewehrung"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " cut after line " + std::to_string(c.keep));
        SetUp();
        std::vector<std::string> lines = fixture(c.file);
        lines.resize(c.keep);
        read(lines);
        EXPECT_LT(EINAUS.KRW, 0);
        const std::vector<std::string> w = window();
        ASSERT_GE(w.size(), 7u);
        EXPECT_EQ(w[1], c.message);
        // The echo, then the note on the record of variable length before (the outline, the steel groups).
        const std::vector<std::string> echo = {
            " Die fehlerhafte Datenzeile lautet :", std::string(">").append(columns80(lines.back())), ""};
        const auto at = std::search(w.begin(), w.end(), echo.begin(), echo.end());
        ASSERT_NE(at, w.end()) << console.transcript();
        ASSERT_LT(at + 3, w.end());
        EXPECT_EQ((at + 3)->rfind(" ***> Hinweis: Satz Nr.", 0), 0u) << *(at + 3);
    }
}

// An example read after another gives the same law, limit strains, factors and fibre values as when it
// is read first: nothing of the earlier example is left in what the calculation uses. (The yield strains
// of tendons stay from an earlier example when there are none; nothing reads them then.)
TEST_F(MaterialInput, ExampleAfterAnotherReadsAsIfFirst) {
    const struct {
        const char* first;
        const char* then;
    } cases[] = {{"UHFB", "B35"},
                 {"POLYALT", "C30DIN"},
                 {"C30MW", "SONDER"},
                 {"UHFBSOND", "C30MW"},
                 {"SONDERMW", "UHFB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.then);
        SetUp();
        readFixture(c.then);
        const Werk W = WERK;
        float D[8];
        for (int i = 1; i <= 7; ++i) D[i] = strain(i);
        const Sich S = SICH;
        const Uhfb U = UHFB;
        const float VS = SOBE.VS;
        SetUp();
        readFixture(c.first);
        recio::resetUnits();
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        recio::attachConsole(5, console);
        EINAUS.KSU = 0;
        readFixture(c.then);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(WERK.A(k), W.A(k));
            EXPECT_EQ(WERK.B(k), W.B(k));
        }
        EXPECT_EQ(WERK.EB, W.EB);
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(strain(i), D[i]) << "DEHN member " << i;
        EXPECT_EQ(SICH.SFBU, S.SFBU);
        EXPECT_EQ(SICH.SFSU, S.SFSU);
        EXPECT_EQ(SICH.SFVV, S.SFVV);
        EXPECT_EQ(SICH.SFR, S.SFR);
        EXPECT_EQ(SOBE.VS, VS);
        EXPECT_EQ(UHFB.FCMN, U.FCMN);
        EXPECT_EQ(UHFB.F_CFTD, U.F_CFTD);
    }
}
