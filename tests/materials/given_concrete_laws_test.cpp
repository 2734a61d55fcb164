#include "materials/given_concrete_laws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "law_builder_fixture.h"
#include "materials/concrete_classes.h"
#include "platform/intrinsics.h"

using namespace talvor;
using talvor::testing::Curves;
using talvor::testing::hyperbola;
using talvor::testing::law;
using talvor::testing::parabola_rectangle;

namespace {

// The arguments of the special-concrete builder as the material input passes them.
struct LawInput {
    float BN = -3037;
    int KDIN = 1;
    float PHI = 0;
    int KSTW = 1;
    float AE = 1, AR = 0, AD = 0.85f, AER = 0;
};

struct Output {
    Curves c;
    float GAMCS = 0, EC = 0, A0 = 0;
    int DINPLO = -1;
};

// Record Nr.5 of a special concrete: ultimate and deformation strains.
void record5(float EPS2, float EPSD, float EPSDV, float EPSDU) {
    DEHN = Dehn{};
    DEHN.EPSZ = 0.02f;
    DEHN.EPS2 = EPS2;
    DEHN.EPSD = EPSD;
    DEHN.EPSZV = 0.02f;
    DEHN.EPSDV = EPSDV;
    DEHN.EPSDU = EPSDU;
}

void special(float FCK, float FCM, float ECM) {
    SOBE = Sobe{};
    SOBE.FCK = FCK;
    SOBE.FCM = FCM;
    SOBE.ECM = ECM;
}

class SpecialConcreteLaws : public talvor::testing::LawBuilderTest {
  protected:
    void build(const LawInput& in, Output& out) {
        BEKO_S(in.BN, out.GAMCS, out.EC, out.A0, in.AE, in.PHI, in.AR, in.AD, in.AER, *out.c.W, in.KDIN,
               in.KSTW, *out.c.XZZ, *out.c.YZZ, out.c.NXV, out.DINPLO, out.c.IZ);
    }
};

const float AA[4] = {1.1f, -0.3f, 0.03f, -0.002f};
const float BB[4] = {0.9f, -0.2f, 0.02f, -0.001f};

void user_polynomials() {
    SOBE.VS = 1.0f;
    for (int k = 1; k <= 4; ++k) {
        SOBE.AA(k) = AA[k - 1];
        SOBE.BB(k) = BB[k - 1];
    }
}

}  // namespace

// User polynomials: the per-mille coefficients become those of the absolute strain, the deformation law
// is stretched in strain by 1 + phi (B(k) divided by (1 + phi)^k) together with its limit strains, and
// the moduli follow from the given modulus (times alpha_i for DIN 1045-1, where it is Ec0m).
TEST_F(SpecialConcreteLaws, UserPolynomials) {
    const struct {
        int KDIN;
        float PHI;
        double alpha;
    } cases[] = {{0, 1.0f, 0.8 + 0.2 * 38 / 88.0}, {1, 1.0f, 1.0}, {1, 0.0f, 1.0}};
    const double conv[4] = {-1e3, 1e6, -1e9, 1e12};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "KDIN " << c.KDIN << " phi " << c.PHI);
        special(30, 38, 31.9f);
        user_polynomials();
        record5(-0.002f, -0.0035f, -0.0022f, -0.0035f);
        LawInput in;
        in.KDIN = c.KDIN;
        in.PHI = c.PHI;
        Output out;
        build(in, out);
        ASSERT_GT(EINAUS.KRW, 0);
        const double fp = 1.0 + c.PHI;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_FLOAT_EQ(WERK.A(k), conv[k - 1] * AA[k - 1]);
            EXPECT_FLOAT_EQ(WERK.B(k), conv[k - 1] * BB[k - 1] / std::pow(fp, k));
        }
        EXPECT_FLOAT_EQ(DEHN.EPSDV, -0.0022 * fp);
        EXPECT_FLOAT_EQ(DEHN.EPSDU, -0.0035 * fp);
        EXPECT_FLOAT_EQ(DEHN.EPSD, -0.0035f);
        EXPECT_FLOAT_EQ(WERK.BETP, -38.0f);
        EXPECT_FLOAT_EQ(WERK.BETR, -30.0f);
        EXPECT_NEAR(WERK.EB, 31.9 * c.alpha * 1000.0, 0.01);
        EXPECT_FLOAT_EQ(WERK.GB, WERK.EB / 2.4f);
        EXPECT_NEAR(out.A0, c.alpha, 1e-6);
        EXPECT_EQ(out.DINPLO, 6);
        // The plot curves of the user polynomials, not fitted ones.
        EXPECT_EQ(out.c.IZ, 2);
        EXPECT_EQ(out.c.NXV(2), 36);
        EXPECT_NEAR((*out.c.XZZ)(36, 2), 3.5, 1e-5);
    }
}

// A special concrete of the newer codes: its law fitted to its own strengths, modulus and record Nr.5
// strains (hyperbola through 0.1 per mille and eps_c1, parabola-rectangle law through 0.1 per mille), fck
// carried in the class code fck*1000, the class row of its strength bracket.
TEST_F(SpecialConcreteLaws, FittedLawOfTheNewerCodes) {
    const struct {
        int KDIN;
        float fck, fcm, Ec;
        int dinplo, row;
        double E0, gamma;
    } cases[] = {
        {1, 30, 38, 33, 4, 5, 1.05 * 33, 1.0},
        {0, 30, 38, 31.9f, 3, 5, 31.9, 1.0},
        {0, 60, 68, 38.8f, 3, 11, 38.8, 1.0 / (1.1 - 60 / 500.0)},
        {0, 54.9f, 62.9f, 37.8f, 3, 10, 37.8, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "KDIN " << c.KDIN << " fck " << c.fck);
        special(c.fck, c.fcm, c.Ec);
        record5(-0.0021f, -0.0034f, -0.0024f, -0.0036f);
        LawInput in;
        in.KDIN = c.KDIN;
        in.PHI = 0.5f;
        Output out;
        build(in, out);
        ASSERT_GT(EINAUS.KRW, 0);
        EXPECT_EQ(out.DINPLO, c.dinplo);
        EXPECT_EQ(BEKL.IBW, INT(1000.0f * c.fck));
        EXPECT_EQ(BEKL.IKLS, c.row);
        EXPECT_NEAR(out.GAMCS, c.gamma, 1e-6);
        if (c.KDIN != 0) {
            EXPECT_EQ(SOBE.VA, 1.05f);
        }
        EXPECT_FLOAT_EQ(out.EC, c.Ec);
        // The deformation law stretched by creep, with its limit strains.
        const double fcm = static_cast<int>(c.fck) + 8.0;  // the fit reads fck back from the class code
        auto ref = [&](double x) { return hyperbola(x / 1.5, c.E0, 2.4, fcm); };
        EXPECT_NEAR(law(WERK.B, 0.1), ref(0.1), 1e-5);
        EXPECT_NEAR(law(WERK.B, 3.6), 1.0, 1e-5);
        EXPECT_FLOAT_EQ(DEHN.EPSDV, -0.0036f);
        EXPECT_FLOAT_EQ(DEHN.EPSDU, -0.0054f);
        // The ultimate law without creep.
        auto pr = [](double x) { return parabola_rectangle(x, 2.0, 2.1); };
        EXPECT_NEAR(law(WERK.A, 0.1), pr(0.1), 1e-5);
        EXPECT_NEAR(law(WERK.A, 2.1), 1.0, 0.01);
        EXPECT_FLOAT_EQ(WERK.BETP, -0.01f * c.fcm * 100.0f);
        EXPECT_FLOAT_EQ(WERK.BETR, -0.01f * c.fck * 100.0f);
        EXPECT_EQ(out.c.IZ, 4);
    }
}

// With the hyperbola with design values the ultimate law takes the deformation law's strains (after the
// creep stretching), so the ultimate strains of record Nr.5 may be left 0.
TEST_F(SpecialConcreteLaws, DesignHyperbolaTakesTheDeformationStrains) {
    special(30, 38, 33);
    record5(0.0f, 0.0f, -0.0022f, -0.0035f);
    LawInput in;
    in.KSTW = 2;
    in.PHI = 1.0f;
    Output out;
    build(in, out);
    ASSERT_GT(EINAUS.KRW, 0);
    EXPECT_FLOAT_EQ(DEHN.EPS2, -0.0044f);
    EXPECT_FLOAT_EQ(DEHN.EPSD, -0.007f);
    EXPECT_NEAR(law(WERK.A, 4.4), 1.0, 1e-5);
    EXPECT_NEAR(law(WERK.A, 0.1), hyperbola(0.05, 1.05 * 33, 2.2, 0.85 * 30), 1e-5);
}

// A strength in no class bracket: the class message, row 0, the law built all the same.
TEST_F(SpecialConcreteLaws, StrengthWithoutClass) {
    const struct { float fck, Ec, epsc1, epsc1u; } cases[] = {{12, 27, 1.8f, 3.5f}, {110, 45, 2.8f, 2.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fck);
        const std::size_t before = window().size();
        special(c.fck, c.fck + 8, c.Ec);
        record5(-0.002f, -0.0035f, -c.epsc1 / 1000, -c.epsc1u / 1000);
        LawInput in;
        Output out;
        build(in, out);
        EXPECT_GT(EINAUS.KRW, 0);
        EXPECT_EQ(BEKL.IKLS, 0);
        EXPECT_NE(window().find("keine Betonklasse bestimmbar", before), std::string::npos);
        EXPECT_NEAR(law(WERK.B, c.epsc1), 1.0, 1e-5);
    }
}

// DIN 1045:1988: Grasser's hyperbola with the record's a, b (default -0.2066), c through eps_c1 and
// eps_c1u, the parabola-rectangle law by a cubic; the modulus choice becomes 1.
TEST_F(SpecialConcreteLaws, OldCodeSpecialConcrete) {
    special(23, 40, 34);
    SOBE.VA = 1.149f;
    SOBE.VC = 0.24f;
    record5(-0.002f, -0.0035f, -0.0022f, -0.0033f);
    LawInput in;
    in.BN = -35;
    in.KDIN = -1;
    in.PHI = 0;
    Output out;
    build(in, out);
    ASSERT_GT(EINAUS.KRW, 0);
    EXPECT_EQ(SOBE.VB, -0.2066f);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(SOBE.BB(k), -0.2066f);
    EXPECT_EQ(BEKL.IBW, 35);
    EXPECT_EQ(out.DINPLO, 5);
    EXPECT_EQ(out.EC, 1.0f);
    auto grasser = [](double x) { return x * (1.149 - 0.2066 * x) / (1.0 + 0.24 * x); };
    for (double x : {2.2, 3.3}) EXPECT_NEAR(law(WERK.B, x), grasser(x), 1e-5);
    EXPECT_EQ(WERK.A(4), 0.0f);
    EXPECT_NEAR(law(WERK.A, 2.0), 1.0, 0.02);
    EXPECT_FLOAT_EQ(WERK.EB, 34000.0f);
    EXPECT_FLOAT_EQ(WERK.BETR, -23.0f);
    EXPECT_FLOAT_EQ(WERK.BETP, -40.0f);
}

// Special UHPFRC: fck = fcm - 12, Ecm = 20.8*(fcm/10)^0.3 unless given (VA tells which); the ultimate law
// linear up to EPSD, the deformation law with the slope Ecm/(1 + phi) of state I, reaching fcm at
// fcm/Ecm*(1 + phi); the same lines in per mille in AA and BB; user polynomials keep only their linear
// terms.
TEST_F(SpecialConcreteLaws, SpecialUhpfrc) {
    const double E0 = 20.8 * std::pow(15.0, 0.3);
    const struct {
        float ECM, PHI, VS;
        double Ec, VA, a1, b1;
    } cases[] = {
        {0, 0, 0, E0, 1, -1000 / 2.6, -E0 / 150 * 1000},
        {45, 1, 0, 45, 0, -1000 / 2.6, -45.0 / 150 * 1000 / 2},
        {45, 1, 1, 45, 0, -1100, -900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ECM " << c.ECM << " phi " << c.PHI << " VS " << c.VS);
        special(150, 150, c.ECM);
        if (c.VS != 0) user_polynomials();
        record5(-0.0026f, -0.0026f, -0.0026f, -0.0026f);
        WERK.A(3) = WERK.B(2) = 5.0f;
        Output out;
        float EC = 0, GCS = 0;
        int DINPLO = 0;
        BEKO_U(EC, c.PHI, GCS, *out.c.XZZ, *out.c.YZZ, out.c.NXV, DINPLO, out.c.IZ);
        ASSERT_GT(EINAUS.KRW, 0);
        EXPECT_EQ(SOBE.FCK, 138.0f);
        EXPECT_EQ(BEKL.IKLS, 16);
        EXPECT_EQ(BEKL.IBW1, 138);
        EXPECT_NEAR(EC, c.Ec, 1e-4);
        EXPECT_NEAR(SOBE.ECM, c.Ec, 1e-4);
        EXPECT_EQ(SOBE.VA, c.VA);
        EXPECT_NEAR(WERK.A(1), c.a1, 0.01);
        EXPECT_NEAR(WERK.B(1), c.b1, 0.01);
        for (int k = 2; k <= 4; ++k)
            EXPECT_TRUE(WERK.A(k) == 0 && WERK.B(k) == 0 && SOBE.AA(k) == 0 && SOBE.BB(k) == 0);
        EXPECT_NEAR(SOBE.AA(1), -WERK.A(1) / 1000, 1e-7);
        EXPECT_NEAR(SOBE.BB(1), -WERK.B(1) / 1000, 1e-7);
        EXPECT_NEAR(WERK.EB, c.Ec * 1000, 0.01);
        EXPECT_FLOAT_EQ(WERK.BETP, -150.0f);
        EXPECT_FLOAT_EQ(WERK.BETR, -138.0f);
        EXPECT_EQ(GCS, 1.0f);
        EXPECT_EQ(DINPLO, 7);
        EXPECT_EQ(out.c.IZ, 2);
    }
    EXPECT_NEAR(20.8 * std::pow(15.0, 0.3), 46.87, 0.005);
}

// The UHPFRC classes: the ultimate law linear up to 2.6 per mille; the deformation law with the slope of
// the state-I modulus, reaching fcm at fcm/Ec*(1 + phi); fcm = fck + 12; the modulus from the guideline's
// formula, its table, or as given; the default strains only for a blank record Nr.5.
TEST_F(SpecialConcreteLaws, UhpfrcClassLaw) {
    const struct {
        float BN, EC, PHI;
        double Ec, fck;
    } cases[] = {
        {150165, 1, 1, 48, 150},
        {150165, 0, 0, 20.8 * std::pow(16.2, 0.3), 150},
        {175190, 47.5f, 0.5f, 47.5, 175},
        {130145, 1, 0, 46, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.BN);
        int NAUS = 0, DINPLO = 0;
        Chars<32> LEGBKL;
        BEKLASSE(c.BN, NAUS, 2, DINPLO, LEGBKL);
        DEHN = Dehn{};
        float EC = c.EC, GAMC = 0;
        UHFB_LAW(EC, c.PHI, GAMC);
        ASSERT_GT(EINAUS.KRW, 0);
        EXPECT_NEAR(EC, c.Ec, 1e-4);
        EXPECT_NEAR(WERK.A(1), -1000 / 2.6, 0.01);
        const double eps_c1 = (c.fck + 12) / c.Ec;  // per mille
        EXPECT_NEAR(WERK.B(1), -1000 / (eps_c1 * (1 + c.PHI)), 0.01);
        EXPECT_FLOAT_EQ(WERK.BETP, -(c.fck + 12));
        EXPECT_FLOAT_EQ(WERK.BETR, -c.fck);
        EXPECT_NEAR(WERK.EB, c.Ec * 1000, 0.01);
        EXPECT_FLOAT_EQ(WERK.GB, WERK.EB / 2.4f);
        EXPECT_EQ(GAMC, 1.0f);
        EXPECT_FLOAT_EQ(DEHN.EPS2, -0.0026f);
        EXPECT_FLOAT_EQ(DEHN.EPSD, -0.0026f);
        EXPECT_NEAR(DEHN.EPSDV, -0.001 * eps_c1 * (1 + c.PHI), 1e-8);
        EXPECT_EQ(DEHN.EPSDU, DEHN.EPSDV);
        EXPECT_FLOAT_EQ(DEHN.EPSZ, 0.025f);
    }
    record5(-0.002f, -0.0025f, -0.002f, -0.0025f);
    float EC = 1, GAMC = 0;
    UHFB_LAW(EC, 1.0f, GAMC);
    EXPECT_EQ(DEHN.EPSDV, -0.002f);
    EXPECT_EQ(DEHN.EPSZ, 0.02f);
}

// The plot curves of user polynomials: steps of about 0.1 per mille to the end strain, the peak strain
// inserted where a step passes it, values of the per-mille polynomial.
TEST_F(SpecialConcreteLaws, PolynomialCurves) {
    const struct {
        float EPSDV;
        int points;
    } cases[] = {{-0.002f, 36}, {-0.00205f, 37}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.EPSDV);
        user_polynomials();
        record5(-0.002f, -0.0035f, c.EPSDV, -0.0035f);
        Curves cv;
        POLYNOM(*cv.XZZ, *cv.YZZ, cv.NXV, cv.IZ);
        ASSERT_GT(EINAUS.KRW, 0);
        EXPECT_EQ(cv.IZ, 2);
        EXPECT_EQ(cv.NXV(1), c.points);
        EXPECT_EQ(cv.NXV(2), 36);
        const auto& X = *cv.XZZ;
        const auto& Y = *cv.YZZ;
        EXPECT_EQ(X(1, 1), 0.0f);
        EXPECT_NEAR(X(c.points, 1), 3.5, 1e-5);
        for (int j = 2; j <= c.points; ++j) EXPECT_GT(X(j, 1), X(j - 1, 1));
        if (c.points == 37) {
            EXPECT_FLOAT_EQ(X(21, 1), 2.0f);
            EXPECT_FLOAT_EQ(X(22, 1), 2.05f);
            EXPECT_FLOAT_EQ(X(23, 1), 2.1f);
        }
        const double x = X(10, 1);
        EXPECT_NEAR(Y(10, 1), BB[0] * x + BB[1] * x * x + BB[2] * x * x * x + BB[3] * x * x * x * x, 1e-5);
        const double u = X(10, 2);
        EXPECT_NEAR(Y(10, 2), AA[0] * u + AA[1] * u * u + AA[2] * u * u * u + AA[3] * u * u * u * u, 1e-5);
    }
}

// The creep procedure rebuilds a special concrete with the creep coefficient of a step and then, after
// restoring record Nr.5 from its copy, without creep: that gives the law of the input exactly.
TEST_F(SpecialConcreteLaws, RebuildWithoutCreepGivesTheInputLaw) {
    const struct {
        float BN;
        int KDIN, KSTW;
        bool polynomials;
        float Ec;
    } cases[] = {{-3037, 1, 1, false, 33},
                 {-3037, 1, 2, false, 33},
                 {-6075, 0, 1, false, 45},
                 {-3037, 0, 1, true, 33},
                 {-35, -1, 1, false, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.BN << " KSTW " << c.KSTW << " polynomials " << c.polynomials);
        if (c.BN == -35) {
            special(23, 40, 34);
            SOBE.VA = 1.149f;
            SOBE.VC = 0.24f;
        } else {
            special(-c.BN / 100, -c.BN / 100 + 8, c.Ec);
        }
        if (c.polynomials) user_polynomials();
        record5(-0.002f, -0.0035f, -0.0022f, -0.0035f);
        const Dehn record = DEHN;
        LawInput in;
        in.BN = c.BN;
        in.KDIN = c.KDIN;
        in.KSTW = c.KSTW;
        Output input;
        build(in, input);
        ASSERT_GT(EINAUS.KRW, 0);
        const Werk law0 = WERK;
        const Dehn strains0 = DEHN;

        Output rebuilt;
        in.PHI = 2.1f;
        build(in, rebuilt);
        ASSERT_GT(EINAUS.KRW, 0);
        DEHN = record;
        rebuilt.c.W->XZW.fill(9.0f);
        in.PHI = 0.0f;
        build(in, rebuilt);
        ASSERT_GT(EINAUS.KRW, 0);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(WERK.A(k), law0.A(k));
            EXPECT_EQ(WERK.B(k), law0.B(k));
        }
        EXPECT_EQ(WERK.BETP, law0.BETP);
        EXPECT_EQ(WERK.BETR, law0.BETR);
        EXPECT_EQ(WERK.EB, law0.EB);
        EXPECT_EQ(WERK.GB, law0.GB);
        EXPECT_EQ(DEHN.EPS2, strains0.EPS2);
        EXPECT_EQ(DEHN.EPSD, strains0.EPSD);
        EXPECT_EQ(DEHN.EPSDV, strains0.EPSDV);
        EXPECT_EQ(DEHN.EPSDU, strains0.EPSDU);
        EXPECT_EQ(rebuilt.EC, input.EC);
    }
}

// A fit that fails (Grasser's hyperbola with a pole inside the law) stops the build before its
// coefficients are taken.
TEST_F(SpecialConcreteLaws, FailedFitStopsTheBuild) {
    special(23, 40, 34);
    SOBE.VA = 1.149f;
    SOBE.VC = -1.0f;
    record5(-0.002f, -0.0035f, -0.0022f, -0.0033f);
    WERK.A(1) = WERK.B(1) = 77.0f;
    LawInput in;
    in.BN = -35;
    in.KDIN = -1;
    Output out;
    build(in, out);
    EXPECT_LT(EINAUS.KRW, 0);
    EXPECT_EQ(WERK.B(1), 77.0f);
    EXPECT_EQ(WERK.A(1), 77.0f);
}

// Limit strains a special concrete cannot be built from, classes the UHPFRC law has no row for, and plot
// curves that cannot be drawn are refused with a message and the unit-sign abort; nothing runs on.
TEST_F(SpecialConcreteLaws, UnusableInputIsRefused) {
    enum class Call { SpecialFitted, SpecialOldCode, SpecialPolynomials, SpecialUhpfrc, UhpfrcClass, Curves };
    const struct {
        const char* what;
        Call call;
        float EPS2, EPSD, EPSDV, EPSDU;
        int IKLS, IBW;
        const char* text;
    } cases[] = {
        {"blank record Nr.5", Call::SpecialFitted, 0, 0, 0, 0, 0, 0,
         "STAUCHUNGEN DER RANDVERZERRUNGEN (Nr.5)"},
        {"end strain below 0.05", Call::SpecialFitted, -0.002f, -0.0035f, -0.0022f, -0.00004f, 0, 0,
         "EPSDU = -4.00E-05"},
        {"positive peak", Call::SpecialFitted, 0.002f, -0.0035f, -0.0022f, -0.0035f, 0, 0,
         "EPS2 =  2.00E-03"},
        {"old code, no ultimate strain", Call::SpecialOldCode, -0.002f, 0, -0.0022f, -0.0033f, 0, 0,
         "STAUCHUNGEN DER RANDVERZERRUNGEN"},
        {"polynomials, blank", Call::SpecialPolynomials, 0, 0, 0, 0, 0, 0,
         "STAUCHUNGEN DER RANDVERZERRUNGEN"},
        {"UHPFRC, no peak", Call::SpecialUhpfrc, 0, -0.0026f, -0.0026f, -0.0026f, 0, 0,
         "STAUCHUNGEN DER RANDVERZERRUNGEN"},
        {"UHPFRC law for C30/37", Call::UhpfrcClass, 0, 0, 0, 0, 5, 3037, "vorhandener Wert =   3037."},
        {"UHPFRC law for B35", Call::UhpfrcClass, 0, 0, 0, 0, 3, 35,
         "Klassen C130/145, C150/165 und C175/190"},
        {"UHPFRC law without class", Call::UhpfrcClass, 0, 0, 0, 0, 0, 0, "vorhandener Wert =      0."},
        {"curve without end strain", Call::Curves, -0.002f, -0.0035f, -0.002f, 0, 0, 0,
         "KLEINER ALS 0.05 0/00"},
        {"curve longer than the plot arrays", Call::Curves, -0.002f, -0.0035f, -0.002f, -0.03f, 0, 0,
         "DIMENSIONIERUNG WIRD ÜBERSCHRITTEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EINAUS.KRW = 5;
        special(30, 38, 33);
        record5(c.EPS2, c.EPSD, c.EPSDV, c.EPSDU);
        BEKL = Bekl{};
        BEKL.IKLS = c.IKLS;
        BEKL.IBW = c.IBW;
        WERK = Werk{};
        WERK.A(1) = WERK.B(1) = 77.0f;
        const std::size_t before = window().size();
        LawInput in;
        Output out;
        float EC = 1, GCS = 0;
        int DINPLO = 0;
        switch (c.call) {
            case Call::SpecialFitted:
                build(in, out);
                break;
            case Call::SpecialOldCode:
                in.BN = -35;
                in.KDIN = -1;
                build(in, out);
                break;
            case Call::SpecialPolynomials:
                user_polynomials();
                build(in, out);
                break;
            case Call::SpecialUhpfrc:
                BEKO_U(EC, 0, GCS, *out.c.XZZ, *out.c.YZZ, out.c.NXV, DINPLO, out.c.IZ);
                break;
            case Call::UhpfrcClass:
                UHFB_LAW(EC, 0, GCS);
                break;
            case Call::Curves:
                POLYNOM(*out.c.XZZ, *out.c.YZZ, out.c.NXV, out.c.IZ);
                break;
        }
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_NE(window().find(c.text, before), std::string::npos) << window().substr(before);
        if (c.call != Call::Curves) {
            EXPECT_EQ(WERK.A(1), 77.0f);
            EXPECT_EQ(WERK.B(1), 77.0f);
        }
        EXPECT_EQ(out.c.IZ, 0);
    }
}
