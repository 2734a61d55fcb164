// The material input as the input reader drives it: whole data files (the end-to-end fixtures under
// tests/end_to_end/fixtures) read in memory, and the records the calculation works with checked member
// by member afterwards; the law path of DIN 1045:1988 with its page budget; data files that end inside
// a material record; and the law rebuild of the creep steps, which must reproduce the law of the input.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/input_reader.h"
#include "frame/main_arrays.h"
#include "frame/records.h"
#include "materials/design_values.h"
#include "materials/given_concrete_laws.h"
#include "materials/old_code_path.h"
#include "materials/records.h"
#include "materials/table_class_laws.h"
#include "platform/intrinsics.h"
#include "support/input_fixture.h"
#include "torsion/records.h"

using namespace talvor;

namespace {

std::vector<std::string> fixture(const std::string& name) {
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/tests/end_to_end/fixtures/" + name + ".TVR");
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) lines.push_back(s);
    return lines;
}

// What the input reader hands back to the main program besides the records.
struct Input {
    int NH = 0, DINPLO = 0, IZ = 0, KDIN = 0, KPHI = 0, KEC = 0, KOPFST = 0;
    float PHIEFF = 0.0f;
    Chars<32> LEGBKL;
};

class MaterialInput : public talvor::testing::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        EINAUS.NRS = 1;
        A = std::make_unique<MainArrays>();
    }

    // Reads one example from the given lines, as the main program does.
    Input read(std::vector<std::string> lines) {
        data(std::move(lines));
        Input in;
        DATTVR(in.NH, *A, in.DINPLO, in.LEGBKL, in.IZ, in.KDIN, in.KPHI, in.KEC, in.PHIEFF, in.KOPFST);
        return in;
    }
    Input readFixture(const std::string& name) {
        Input in = read(fixture(name));
        EXPECT_GT(EINAUS.KRW, 0) << name << "\n" << console.transcript();
        return in;
    }
    bool reportHas(const std::string& text) const {
        for (const auto& l : report())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<MainArrays> A;
};

// The stress of a scaled law (coefficients of the signed strain) at the strain eps.
double stress(const FVec<float, 4>& c, double eps) {
    return c(1) * eps + c(2) * eps * eps + c(3) * eps * eps * eps + c(4) * eps * eps * eps * eps;
}

// One member after the input and its expected value (a number, or another member it must equal), with
// the tolerance of the comparison (0: equal as 4-byte reals, within a few units in the last place).
using Member = std::function<double(const Input&, const MainArrays&)>;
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
         // Steel strengths of the mean-value method; the loss of the prestress-loss record.
         NEAR(a.bars.BETF(1), 550.0, 1e-3),
         NEAR(a.bars.BFU(1), 577.5, 1e-3),
         NEAR(a.tendons.BETV(2, 2), 1650.0, 1e-3),
         NEAR(a.tendons.BETV(2, 1), 1650.0, 1e-3),
         NEAR(a.tendons.BVU(2), 1947.0, 1e-3),
         V(a.tendons.FCSR, 0.15f),
         V(a.tendons.FV(1), 4.2e-4f),
         // No record Nr.9.
         V(TBEW.NTOB, 0),
         V(TBEW.DBU(1), 0.0f),
         V(TBEW.SL(1), 0.0f),
         V(TBEW.CB, 0.0f),
         NEAR(TBEW.FYD, 550.0, 1e-3),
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
         NEAR(SOBE.BB(1), 1.0 / 2.6, 1e-6),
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

// The special concrete of DIN 1045:1988 given with the values of B35 builds exactly B35's laws.
TEST_F(MaterialInput, SpecialConcreteWithTheValuesOfB35HasItsLaws) {
    readFixture("B35");
    const Werk b35 = WERK;
    SetUp();
    readFixture("SONDALT");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(WERK.A(k), b35.A(k)) << k;
        EXPECT_EQ(WERK.B(k), b35.B(k)) << k;
    }
    EXPECT_EQ(WERK.EB, b35.EB);
    EXPECT_EQ(WERK.GB, b35.GB);
}

namespace {

// Fixed-column fields of a data line.
std::string fields(std::initializer_list<std::pair<double, int>> values) {
    std::string s;
    char buf[32];
    for (const auto& [v, w] : values) {
        std::snprintf(buf, sizeof buf, "%*g", w, v);
        s += buf;
    }
    return s;
}
std::string f10(std::initializer_list<double> values) {
    std::string s;
    char buf[32];
    for (double v : values) {
        std::snprintf(buf, sizeof buf, "%10g", v);
        s += buf;
    }
    return s;
}
// Record Nr.2: corners, bars, tendons, girder shape 0, force unit and torsion switch.
std::string control(int NB, int NF, int NV, int KEH, int NTOB) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%5d%5d%10d", NB, NF, NV, 0, 0, KEH, NTOB);
    return buf;
}
// Record Nr.4: class code, code selector, Poisson's ratio, alpha, modulus choice, law switch, creep
// coefficient; alpha,E, FFCM and the unit weight (0.025 MN/m^3) follow.
std::string concrete(double BN, int KDIN, double FBP, double EC, double STW, double PHIEFF) {
    return fields({{BN, 10},
                   {double(KDIN), 2},
                   {0.2, 8},
                   {FBP, 10},
                   {EC, 5},
                   {STW, 5},
                   {PHIEFF, 5},
                   {0, 5},
                   {0, 5},
                   {0, 5},
                   {0.025, 10}});
}

const std::vector<std::string> RECTANGLE = {f10({-0.15, 0.8, -0.15, 0, 0.15, 0, 0.15, 0.8})};
const std::vector<std::string> T_SECTION = {f10({-0.15, 1.0, -0.15, 0.18, -0.5, 0.18, -0.5, 0}),
                                            f10({0.5, 0, 0.5, 0.18, 0.15, 0.18, 0.15, 1.0})};
const std::vector<std::string> I_SECTION = {f10({-0.25, 1.2, -0.25, 1.0, -0.08, 1.0, -0.08, 0.15}),
                                            f10({-0.3, 0.15, -0.3, 0, 0.3, 0, 0.3, 0.15}),
                                            f10({0.08, 0.15, 0.08, 1.0, 0.25, 1.0, 0.25, 1.2})};
// Records Nr.7 and 7a: two bars of 20 mm, steel 200000 / 500 / 525 MN/m^2.
const std::vector<std::string> BARS = {f10({-0.1, 0.75, 20, 0.1, 0.75, 20}), "", f10({200000, 500, 525})};
// Record Nr.10 and one load-case pair.
const std::vector<std::string> END = {"", f10({0, 0, 0}), f10({12, 0.008, 0.005, 300})};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

// Negative partial factors of concrete in the mean-value method count as not given, for the scaling as
// for the law: fcR = 0.85 * alpha * fck and a law with compression negative.
TEST_F(MaterialInput, NegativeConcreteFactorsOfTheMeanValueMethodTakeTheirDefaults) {
    readFixture("C30MW");
    const Werk given = WERK;
    const float fcd = TBEW.FCD;
    SetUp();
    read(join({{"Mittelwerte, negative Beiwerte", control(4, 2, 0, 1, 0)},
               RECTANGLE,
               {concrete(3037, 1, 0.85, 33.5, 0, 0), "", f10({-0.5, -1.0, 0, 0, 0, 0, 1.3, 1.0})},
               BARS,
               END}));
    ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
    EXPECT_EQ(BEKO.ALFAR, 0.85f);
    EXPECT_EQ(BEKO.ALFAER, 0.85f);
    EXPECT_EQ(TBEW.FCD, fcd);
    EXPECT_GT(fcd, 0.0f);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(WERK.B(k), given.B(k)) << k;
}

// Which records the material input reads, by class code and code selector; the line after them is
// record Nr.5 (here the first line that a further read would take).
TEST_F(MaterialInput, RecordsReadBySelectorAndClass) {
    const struct {
        const char* name;
        std::vector<std::string> material;  // Nr.4 to Nr.6
        int linesOfMaterial;                // lines the material input reads of them
        int KPHI, DINPLO;
    } cases[] = {
        // A UHPFRC class under DIN EN 1992-1-1 without fibre action reads no fibre record.
        {"C130/145 KDIN 1", {concrete(130145, 1, 0.85, 0, 0, 0), "", ""}, 3, 0, 7},
        // No fibre record and no creep record for KDIN 2 (a creep request is refused there).
        {"C130/145 KDIN 2", {concrete(130145, 2, 0.85, 1, 0, 0), "", ""}, 3, 0, 7},
        // The short creep record for KDIN 3, after the fibre record.
        {"C130/145 KDIN 3, phi < 0",
         {concrete(130145, 3, 0.85, 1, 0, -1), "  1.5", "W     70.0   36500.0  110.   1.0  165.  28.0", "",
          ""},
         5,
         1,
         7},
        // Special UHPFRC: five values in record Nr.4.1 and the fibre record; given polynomials need no
        // modulus of their own, the formula gives it.
        {"special UHPFRC with polynomials",
         {concrete(-130145, 3, 0.85, 0, 0, 0), f10({130, 150, 0, 0, 1}), fields({{1.0 / 2.6, 20}}),
          fields({{1.0 / 2.6, 20}}), "  1.5", f10({0.025, -0.0026, -0.0026, 0.025, -0.0026, -0.0026}), ""},
         7,
         0,
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Input in = read(join({{c.name, control(4, 2, 0, 1, 0)}, RECTANGLE, c.material, BARS, END}));
        ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
        EXPECT_EQ(in.KPHI, c.KPHI);
        EXPECT_EQ(in.PHIEFF, 0.0f);
        EXPECT_EQ(in.DINPLO, c.DINPLO);
        // Nr.1, Nr.2, the outline, the material records, bars and steel, Nr.10.
        EXPECT_EQ(linesRead(), std::size_t(2 + 1 + c.linesOfMaterial + 3 + 1)) << console.transcript();
    }
    // The special UHPFRC took the modulus of the formula.
    EXPECT_NEAR(SOBE.ECM, 20.8 * std::pow(15.0, 0.3), 1e-4);
}

// Record Nr.9: the steel of the first bar when the record gives none; two lines for a rectangle report
// only its one plate.
TEST_F(MaterialInput, TorsionReinforcementOfOnePlate) {
    read(join({{"Nr.9 ohne Stahl, zwei Zeilen", control(4, 2, 0, 1, 2)},
               RECTANGLE,
               {concrete(3037, 1, 0.85, 0, 0, 0), "", ""},
               BARS,
               {f10({10, 0.15, 12, 0.999, 0.035}), f10({8, 0.2, 12, 4, 8, 0.2, 12, 4})},
               END}));
    ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
    EXPECT_FLOAT_EQ(TBEW.FYD, 500.0f / 1.15f);
    EXPECT_EQ(TBEW.EMTB, 200000.0f);
    EXPECT_EQ(TBEW.DBU(2), 8.0f);
    EXPECT_EQ(TBEW.SL(3), 4.0f);
    EXPECT_TRUE(reportHas("        Obergurt : Bügelbewehrung Durchmesser 10.0 mm , Abstand 15.00 cm"));
    // 0.999 is still a spacing.
    EXPECT_TRUE(reportHas("                   Längsbewehrung Durchmesser 12.0 mm , Abstand 99.90 cm"));
    EXPECT_FALSE(reportHas("Steg :"));
    EXPECT_TRUE(reportHas("                   Fliessspannung der Torsionsbewehrung 0.00E+00 MN/m^2"));
}

// The torsion block counts 12 lines for one line of record Nr.9 and 2*plates + 10 for two lines.
TEST_F(MaterialInput, TorsionBlockLineBudget) {
    const struct {
        const char* name;
        std::vector<std::string> outline;
        int NB, NTOB, lines;
    } cases[] = {
        {"rectangle, one line", RECTANGLE, 4, 1, 12},   {"T section, one line", T_SECTION, 8, 1, 12},
        {"rectangle, two lines", RECTANGLE, 4, 2, 12},  {"T section, two lines", T_SECTION, 8, 2, 14},
        {"I section, two lines", I_SECTION, 12, 2, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ksu = [&](int NTOB) {
            SetUp();
            EINAUS.KSGR = 20000;  // no page breaks
            std::vector<std::string> torsion;
            if (NTOB >= 1) torsion.push_back(f10({10, 0.15, 12, 4, 0.035}));
            if (NTOB >= 2) torsion.push_back(f10({8, 0.2, 12, 4, 8, 0.2, 12, 4}));
            read(join({{c.name, control(c.NB, 2, 0, 1, NTOB)},
                       c.outline,
                       {concrete(3037, 1, 0.85, 0, 0, 0), "", ""},
                       BARS,
                       torsion,
                       END}));
            EXPECT_GT(EINAUS.KRW, 0) << console.transcript();
            return EINAUS.KSU;
        };
        EXPECT_EQ(ksu(c.NTOB) - ksu(0), c.lines);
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
        EXPECT_EQ(w[w.size() - 3], " Die fehlerhafte Datenzeile lautet :");
        EXPECT_EQ(w[w.size() - 2], std::string(">").append(columns80(lines.back())));
    }
}

namespace {

// DEHN members 1 to 7, the limit strains of record Nr.5.
float& strain(int i) {
    float* m[7] = {&DEHN.EPSZ, &DEHN.EPS2, &DEHN.EPSD, &DEHN.EPSZV, &DEHN.EPSDV, &DEHN.EPSDU, &DEHN.EPSBZ};
    return *m[i - 1];
}

}  // namespace

// The creep steps rebuild the law of the example from the input records with the builder of the class
// and the scaling step. With a creep coefficient of 0 the rebuilt law must be the law of the input, also
// after a second rebuild: a factor lost between the input and the rebuild (alpha_R, alpha_E,R, alpha) or
// a law scaled twice shows here.
TEST_F(MaterialInput, LawRebuiltWithoutCreepIsTheLawOfTheInput) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"C30/37 DIN 1045-1, table modulus", fixture("C30DIN")},
        {"C30/37 EN, mean values, given modulus", fixture("C30MW")},
        {"special concrete DIN 1045-1, mean values", fixture("SONDERMW")},
        {"UHPFRC class", fixture("UHFB")},
        {"special UHPFRC", fixture("UHFBSOND")},
        {"C45/55 EN, hyperbola with design values, alpha not given",
         join({{"C45/55 STW=2", control(4, 2, 0, 1, 0)},
               RECTANGLE,
               {concrete(4555, 1, -0.5, 0, 2, 0), "", ""},
               BARS,
               END})},
        {"C30/37 EN, law switch -1, formula modulus", join({{"C30/37 STW=-1", control(4, 2, 0, 1, 0)},
                                                            RECTANGLE,
                                                            {concrete(3037, 1, 0.85, 0, -1, 0), "", ""},
                                                            BARS,
                                                            END})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Input in = read(c.lines);
        ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
        ASSERT_EQ(in.PHIEFF, 0.0f);
        const Werk input = WERK;
        const float EC = BEKO.EC;  // the creep procedure keeps the modulus of the input

        for (int step = 1; step <= 2; ++step) {
            SCOPED_TRACE("rebuild " + std::to_string(step));
            int KDIN = in.KDIN, DINPLO = in.DINPLO, IZ = 0;
            float A0 = 0.0f;
            const int KSTW = INT(std::fabs(STEU.STW));
            LawPlot& lp = A->lawPlot;
            if (BEKO.BN < 0.0f) {
                // A special concrete is rebuilt from its record Nr.5 strains (as before the last step).
                if (step == 2)
                    for (int i = 1; i <= 7; ++i) strain(i) = BEKO.EPSSOB(i);
                BEKO_S(BEKO.BN, BEKO.GAMACS, BEKO.EC, A0, BEKO.ALFAE, 0.0f, BEKO.ALFAR, BEKO.ALFAD,
                       BEKO.ALFAER, A->law, KDIN, KSTW, lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), DINPLO,
                       IZ);
            } else {
                // A table class gets the code's strains anew.
                for (int i = 1; i <= 7; ++i) strain(i) = 0.0f;
                BEKO.EC = EC;
                if (KDIN <= 1)
                    BEKOAP(BEKO.BN, DIMS.NV, BEKO.GAMACS, BEKO.EC, A0, BEKO.ALFAE, 0.0f, BEKO.ALFAR,
                           BEKO.ALFAD, BEKO.ALFAER, A->law, KDIN, KSTW, lp.XZP.view(), lp.YZP.view(),
                           lp.NZP.view(), IZ);
                else
                    UHFB_LAW(BEKO.EC, 0.0f, BEKO.GAMACS);
            }
            ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
            BETON(BEKO.BN, BEKO.ALFAD, BEKO.FFCM, BEKO.GAMACS, in.KEC, BEKO.EC, A0, BEKO.ALFAE, 0.0f, KDIN);
            for (int k = 1; k <= 4; ++k) {
                EXPECT_FLOAT_EQ(WERK.A(k), input.A(k)) << "A(" << k << ")";
                EXPECT_FLOAT_EQ(WERK.B(k), input.B(k)) << "B(" << k << ")";
            }
            EXPECT_FLOAT_EQ(WERK.BETR, input.BETR);
            EXPECT_FLOAT_EQ(WERK.BETP, input.BETP);
            EXPECT_FLOAT_EQ(WERK.EB, input.EB);
            EXPECT_FLOAT_EQ(WERK.GB, input.GB);
        }
    }
}

// B35 with tendons: betaR is 0.6*betaWN = 21 N/mm^2.
TEST_F(MaterialInput, OldCodeClassWithTendons) {
    read(join({{"B35 mit Spannglied", control(4, 2, 1, 1, 0)},
               RECTANGLE,
               {concrete(35, 0, 0, 0, 0, 0), "", ""},
               BARS,
               {f10({0, 0.7, 5.0, 0.4}), "", f10({195000, 1350, 1570})},
               END}));
    ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
    EXPECT_FLOAT_EQ(WERK.BETR, -21.0f);
    EXPECT_TRUE(reportHas("       für    Grenzzustand    Beta,R = -21.00/1.00 = -21.00 MN/m^2"));
    // The tendon's ultimate-state stress is its yield stress.
    EXPECT_EQ(A->tendons.BETV(1, 1), 1350.0f);
    EXPECT_EQ(A->tendons.BVU(1), 1570.0f);
}

// A faulty bar record on the path of DIN 1045:1988: neither the steel groups nor the tendons are read.
TEST_F(MaterialInput, OldCodeStopsAtAFaultyBarRecord) {
    read(join({{"B35 mit fehlerhaftem Stab", control(4, 2, 1, 1, 0)},
               RECTANGLE,
               {concrete(35, 0, 0, 0, 0, 0), "", ""},
               {"      -0.1      0.7x"},
               {"", f10({200000, 500, 525}), f10({0, 0.7, 5.0, 0.4}), "", f10({195000, 1350, 1570})},
               END}));
    EXPECT_LT(EINAUS.KRW, 0);
    EXPECT_EQ(linesRead(), 7u);  // title, control, outline, Nr.4 to Nr.6, the faulty bar line
    EXPECT_NE(console.transcript().find("schlaffer Bewehrung"), std::string::npos);
}

namespace {

// The state the law builders leave for a class of DIN 1045:1988, without bars and tendons.
void normalised_old_law(float STW, float VS, float EPSBZ) {
    EINH.KEH = 1;
    EINH.FKR = 0.01f;
    EINH.NDK = "MN";
    for (int k = 1; k <= 4; ++k) {
        WERK.A(k) = 1000.0f / static_cast<float>(k);
        WERK.B(k) = 900.0f / static_cast<float>(k);
    }
    WERK.BETR = -23.0f;
    WERK.BETP = -40.0f;
    SICH.SFBU = SICH.SFBV = SICH.SFSU = SICH.SFSV = SICH.SFVU = SICH.SFVV = SICH.SFR = 1.0f;
    STEU.QDZ = 0.2f;
    STEU.STW = STW;
    SOBE.VS = VS;
    SOBE.FCK = 23.0f;
    SOBE.FCM = 40.0f;
    SOBE.ECM = 34.0f;
    DEHN.EPSBZ = EPSBZ;
    DIMS.NF = 0;
    DIMS.NV = 0;
}

}  // namespace

// The material block of DIN 1045:1988 counts 25 lines, 3 more for a coupling notice, 1 more for given
// polynomials and 2 more for the tension warning; it starts a new page when it does not fit.
TEST_F(MaterialInput, OldCodeMaterialBlockLineBudget) {
    const struct {
        float BN, STW, VS, EPSBZ;
        int J;
    } cases[] = {
        {35, 0, 0, 0, 25},  {35, 1, 0, 0, 28},       {35, -1, 0, 0, 28},       {35, 2, 0, 0, 28},
        {-35, 0, 1, 0, 26}, {35, 0, 0, 0.0001f, 25}, {35, 0, 0, 0.00015f, 27}, {-35, -1, 1, 0.0002f, 31},
    };
    for (const auto& c : cases) {
        for (bool fits : {true, false}) {
            SCOPED_TRACE(std::to_string(c.J) + (fits ? " lines, fits" : " lines, new page"));
            SetUp();
            normalised_old_law(c.STW, c.VS, c.EPSBZ);
            EINAUS.KSU = EINAUS.KSGR - c.J + (fits ? 0 : 1);
            Bars& b = A->bars;
            Tendons& t = A->tendons;
            D1045A(0, b.NZ.view(), c.BN, 0.7f, 0.85f, b.XF.view(), b.YF.view(), b.FE.view(), b.SIGE.view(),
                   b.XFA.view(), b.YFA.view(), b.XFZ.view(), b.YFZ.view(), t.XV.view(), t.YV.view(),
                   t.FV.view(), t.ZV.view(), t.XVZ.view(), t.YVZ.view(), b.EF.view(), b.BETF.view(),
                   b.BFU.view(), t.EV.view(), t.BETV.view(), t.BVU.view());
            EXPECT_EQ(EINAUS.KSU, fits ? EINAUS.KSGR : 7 + c.J);
            EXPECT_EQ(reportHas("SEITE"), !fits);
            // The block itself never needs more than its budget (a new page adds the form-feed record and
            // the seven header lines).
            const std::size_t header = fits ? 0 : 8;
            EXPECT_LE(report().size(), header + static_cast<std::size_t>(c.J));
        }
    }
}

// The fibre block of the UHPFRC guideline is written also when the reinforcement readers have given up.
TEST_F(MaterialInput, FibreBlockAlsoAfterAFaultyBarRecord) {
    std::vector<std::string> lines = fixture("UHFB");
    lines[10] = "     -0.15      0.0x";  // the first bar line
    read(lines);
    EXPECT_LT(EINAUS.KRW, 0);
    EXPECT_TRUE(reportHas("Angaben zur Stahlfaserbewehrung der Leistungsklasse L1.5"));
    EXPECT_FALSE(reportHas("TORSIONSBEWEHRUNG"));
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
