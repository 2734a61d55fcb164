#include "materials/sampled_laws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/records.h"
#include "materials/records.h"
#include "platform/farray.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

using namespace talvor;

namespace {

using LD = long double;

// The inputs of one sampling, with the defaults of C30/37 after DIN EN 1992-1-1, mean values.
struct Law {
    int IW = 0, IBW = 3037, K = 3;
    std::vector<float> XZW = {0.0f, 0.1f, 2.2f};
    float EPSEND = 3.5f, AA = 0, BB = 2.2f, CC = 1.05f, D = 1, ALFAE = 1, ALFAR = 0.85f, ALFAD = 0.85f,
          ALFAER = 1, PHI = 0;
};

constexpr float UNSET = -999.0f;

struct Sampled {
    int N = 0;
    FVec<float, 252> EPS, SIG, FLA;  // two guard places after the 250 the table holds
    float D = 0, A0 = UNSET, ECM = UNSET, EC0 = UNSET, EC = UNSET, FC = UNSET, FCK = UNSET, FCM = UNSET,
          GAMCS = UNSET;
    int IWA = 99;
    FVec<float, 7> XZW;
    int index_of(float e) const {
        for (int i = 1; i <= std::min(N, 250); ++i)
            if (EPS(i) == e) return i;
        return 0;
    }
};

std::unique_ptr<Sampled> sample(const Law& law) {
    auto s = std::make_unique<Sampled>();
    for (std::size_t i = 0; i < law.XZW.size(); ++i) s->XZW(static_cast<int>(i) + 1) = law.XZW[i];
    s->EPS.fill(UNSET);
    s->D = law.D;
    const int ND = NINT(10.0f * law.EPSEND);
    SIGEPS(s->N, law.K, law.IW, law.IBW, ND, s->EPS.view().first(250), s->SIG.view().first(250),
           s->FLA.view().first(250), law.EPSEND, law.AA, law.BB, law.CC, s->D, s->A0, s->XZW, s->ECM, s->EC0,
           s->EC, law.ALFAE, law.ALFAR, law.ALFAD, law.ALFAER, s->FC, s->FCK, s->FCM, s->GAMCS, law.PHI,
           s->IWA);
    return s;
}

// Area under a law by composite Simpson in long double, independent of the closed forms.
LD quad(const std::function<LD(LD)>& f, LD b) {
    const int n = 4000;
    const LD h = b / n;
    LD s = f(0) + f(b);
    for (int i = 1; i < n; ++i) s += f(i * h) * (i % 2 ? 4 : 2);
    return s * h / 3;
}

// The published hyperbola: sigma/fc = (k*eta - eta^2)/(1 + (k - 2)*eta), eta = e/ec1, k = E0*ec1/fc.
LD hyperbola(LD e, LD E0, LD fc, LD ec1) {
    const LD k = E0 * ec1 / fc, eta = e / ec1;
    return (k * eta - eta * eta) / (1 + (k - 2) * eta);
}

class SampledLaw : public ::testing::Test {
  protected:
    void SetUp() override {
        recio::resetUnits();
        recio::attachConsole(5, console);
        EINAUS = Einaus{};
    }
    void TearDown() override { recio::resetUnits(); }
    recio::ScriptedConsole console;
};

}  // namespace

// Point counts and inserted must points of the strain walk.
TEST_F(SampledLaw, GridAndMustPoints) {
    struct Case {
        const char* what;
        Law law;
        int N;
        std::vector<std::pair<float, int>> at;  // strain expected at point index
        float last;
    };
    Law creep;
    creep.PHI = 1.0f;
    Law short35;
    short35.EPSEND = 3.45f;
    Law long35;
    long35.EPSEND = 3.54f;
    Law noConstraint;
    noConstraint.K = 0;
    noConstraint.EPSEND = 3.45f;
    Law given;  // Grasser's hyperbola with given coefficients: the peak must point is 2.2 whatever BB is
    given.IW = 1, given.IBW = 350, given.AA = 1.149f, given.BB = -0.2066f, given.CC = 0.24f, given.K = 0;
    given.EPSEND = 3.45f;
    Law parabola;
    parabola.IW = 3, parabola.IBW = 3037, parabola.AA = 1, parabola.BB = 2.0f, parabola.CC = 2.0f;
    parabola.K = 2, parabola.XZW = {0.0f, 0.1f}, parabola.PHI = 0.5f;
    Case cases[] = {
        {"every must point on the grid", Law{}, 36, {{0.1f, 2}, {2.2f, 23}}, 3.4999988f},
        {"creep doubles the strains", creep, 71, {{0.1f, 2}}, 6.9999957f},
        {"0.1 between the first grid strains", short35, 38, {{0.1f, 3}, {2.2f, 25}}, 3.45f},
        {"0.1 inside the first step", long35, 38, {{0.1f, 2}, {2.2f, 24}}, 3.54f},
        {"no constraint: the peak alone", noConstraint, 37, {{2.2f, 24}}, 3.45f},
        {"given coefficients", given, 37, {{2.2f, 24}}, 3.45f},
        {"parabola with creep", parabola, 54, {{0.1f, 2}}, 5.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = sample(c.law);
        EXPECT_EQ(s->N, c.N);
        for (auto [e, i] : c.at) EXPECT_EQ(s->index_of(e), i) << e;
        EXPECT_EQ(s->EPS(s->N), c.last);
        EXPECT_EQ(s->EPS(1), 0.0f);
        EXPECT_EQ(s->SIG(1), 0.0f);
        EXPECT_EQ(s->FLA(1), 0.0f);
        EXPECT_EQ(s->EPS(s->N + 1), UNSET);
        for (int i = 2; i <= s->N; ++i) EXPECT_GT(s->EPS(i), s->EPS(i - 1)) << i;
    }
}

// The grid is the 4-byte accumulation of the step, not j*step.
TEST_F(SampledLaw, GridIsSinglePrecisionAccumulation) {
    auto s = sample(Law{});
    float e = 0.0f;
    const float step = 3.5f / 35.0f;
    for (int j = 1; j <= 35; ++j) {
        e = e + step;
        EXPECT_EQ(s->EPS(j + 1), e) << j;
    }
}

TEST_F(SampledLaw, CreepScalesConstraintStrainsInPlace) {
    Law l;
    l.PHI = 1.0f;
    auto s = sample(l);
    EXPECT_EQ(s->XZW(1), 0.0f);
    EXPECT_EQ(s->XZW(2), 0.1f);  // exactly 0.1 keeps its value
    EXPECT_EQ(s->XZW(3), 4.4f);
    EXPECT_NE(s->index_of(s->EPS(45)), 0);
    EXPECT_NEAR(s->EPS(45), 4.4f, 1e-5f);  // the peak must point falls on the grid

    Law one;
    one.K = 1;
    one.XZW = {0.7f};
    s = sample(one);
    EXPECT_EQ(s->XZW(1), 0.0f);
    EXPECT_EQ(s->N, 36);  // peak 2.2 on the grid
}

// Class values of the design-code hyperbola against the formulas of the codes, evaluated independently.
TEST_F(SampledLaw, ClassValuesOfTheDesignCodes) {
    struct Case {
        const char* what;
        int IBW;
        float CC, D, AA, BB;
        double FCK, ECM, EC0, EC, A0, FC, GAMCS;
        int IWA;
    };
    const double fcm38 = 38.0, e0m38 = 9.5 * std::cbrt(38.0), ai38 = 0.8 + 0.2 * 38.0 / 88.0;
    const double ecmEN = 22.0 * std::pow(3.8, 0.3);
    const double g55 = 1.0 / (1.1 - 55.0 / 500.0);
    const double e0m63 = 9.5 * std::cbrt(63.0);
    Case cases[] = {
        {"DIN 1045-1 mean", 3037, 0, 1, 0, 2.3f, 30, ai38 * e0m38, e0m38, e0m38, ai38, fcm38, UNSET, 0},
        {"DIN 1045-1 mean, given Ec0m", 3037, 0, 1, 30.0f, 2.3f, 30, ai38 * 30, 30, 30, ai38, fcm38, UNSET,
         0},
        {"DIN 1045-1 calculation, C55/67", 5567, 0, 0, 0, 2.65f, 55,
         ai38 * 0 + (0.8 + 0.2 * 63 / 88.0) * e0m63, e0m63, e0m63, 0.8 + 0.2 * 63 / 88.0,
         0.85 * 0.85 * 55 / g55, g55, 1},
        {"DIN 1045-1 calculation, C50/60", 5060, 0, 0, 0, 2.6f, 50, 0, 0, 0, 0.8 + 0.2 * 58 / 88.0,
         0.85 * 0.85 * 50, 1.0, 1},
        {"DIN 1045-1, fcm 88: alpha,i 1", 8095, 0, 1, 0, 2.9f, 80, 0, 0, 0, 1.0, 88, UNSET, 0},
        {"DIN 1045-1, C100/115", 100115, 0, 1, 0, 3.0f, 100, 0, 0, 0, 1.0, 108, UNSET, 0},
        {"DIN EN 1992-1-1 mean", 3037, 1.05f, 1, 0, 2.2f, 30, ecmEN, 1.05 * ecmEN, ecmEN, 1 / 1.05, fcm38,
         UNSET, 2},
        {"DIN EN 1992-1-1 alpha,D fck", 3037, 1.05f, -1, 0, 2.2f, 30, ecmEN, 1.05 * ecmEN, ecmEN, 1 / 1.05,
         0.85 * 30, UNSET, 2},
        {"DIN EN 1992-1-1 calculation", 3037, 1.05f, 0, 0, 2.2f, 30, ecmEN, 1.05 * ecmEN, 1.05 * ecmEN,
         1 / 1.05, 0.85 * 0.85 * 30, UNSET, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Law l;
        l.IBW = c.IBW, l.CC = c.CC, l.D = c.D, l.AA = c.AA, l.BB = c.BB;
        auto s = sample(l);
        EXPECT_EQ(s->IWA, c.IWA);
        EXPECT_EQ(s->D, 1.0f);
        EXPECT_EQ(s->FCK, c.FCK);
        EXPECT_EQ(s->FCM, c.FCK + 8);
        EXPECT_NEAR(s->FC, c.FC, 1e-5 * c.FC);
        EXPECT_NEAR(s->A0, c.A0, 1e-6);
        if (c.ECM != 0) {
            EXPECT_NEAR(s->ECM, c.ECM, 1e-5 * c.ECM);
            EXPECT_NEAR(s->EC0, c.EC0, 1e-5 * c.EC0);
            EXPECT_NEAR(s->EC, c.EC, 1e-5 * c.EC);
        }
        EXPECT_NEAR(s->GAMCS, c.GAMCS, 1e-6);
    }
}

// Stresses against the published laws and areas against a quadrature, point by point.
TEST_F(SampledLaw, StressesAndAreasOfEveryLawType) {
    struct Case {
        const char* what;
        Law law;
        std::function<LD(LD)> sigma;  // the published law, relative stress
    };
    Law din;
    din.CC = 0, din.BB = 2.3f;
    const LD e0m = 9.5L * std::cbrt(38.0L);
    Law en;
    const LD ecm = 22.0L * std::pow(3.8L, 0.3L);
    Law enCalc = en;
    enCalc.D = 0;
    Law enCreep = en;
    enCreep.PHI = 1.5f;
    enCreep.XZW = {0.0f, 0.1f, 2.2f};
    Law grasser;
    grasser.IW = 1, grasser.IBW = 250, grasser.AA = 1.395f, grasser.BB = -0.2066f, grasser.CC = 0.489f;
    Law linear;
    linear.IW = 1, linear.IBW = 13145, linear.AA = 46, linear.BB = 2.6f, linear.EPSEND = 2.6f, linear.K = 0;
    linear.D = 0.8f, linear.PHI = 0.3f;
    Law parabola;
    parabola.IW = 3, parabola.AA = 1, parabola.BB = 2.0f, parabola.CC = 2.0f, parabola.K = 2;
    parabola.XZW = {0.0f, 0.1f};
    Law highStrength = parabola;
    highStrength.BB = 2.1f, highStrength.CC = 1.8f, highStrength.EPSEND = 2.5f;
    Case cases[] = {
        {"DIN 1045-1 hyperbola, mean values", din, [&](LD e) { return hyperbola(e, e0m, 38, 2.3L); }},
        {"DIN EN 1992-1-1 hyperbola, mean values", en,
         [&](LD e) { return hyperbola(e, 1.05L * ecm, 38, 2.2L); }},
        {"DIN EN 1992-1-1 hyperbola, calculation values", enCalc,
         [&](LD e) { return hyperbola(e, 1.05L * ecm, 0.85L * 0.85L * 30, 2.2L); }},
        {"DIN EN 1992-1-1 hyperbola with creep", enCreep,
         [&](LD e) { return hyperbola(e, 1.05L * ecm / 2.5L, 38, 2.2L * 2.5L); }},
        {"given coefficients", grasser, [](LD e) { return e * (1.395L - 0.2066L * e) / (1 + 0.489L * e); }},
        {"linear law", linear, [](LD e) { return 0.8L * e / (2.6L * 1.3L); }},
        {"parabola-rectangle", parabola, [](LD e) { return e < 2 ? 1 - std::pow(1 - e / 2, 2.0L) : 1.0L; }},
        {"parabola-rectangle n = 1.8", highStrength,
         [](LD e) { return e < 2.1L ? 1 - std::pow(1 - e / 2.1L, 1.8L) : 1.0L; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = sample(c.law);
        ASSERT_GT(s->N, 20);
        for (int i = 2; i <= s->N; ++i) {
            const LD e = s->EPS(i);
            const LD sig = c.sigma(e);
            EXPECT_NEAR(s->SIG(i), static_cast<double>(sig), 2e-6) << "at " << s->EPS(i);
            // The kink of the parabola-rectangle law lies inside a quadrature interval: split there.
            const LD kink = c.law.IW == 3 ? static_cast<LD>(c.law.BB) : e;
            const LD area = e <= kink ? quad(c.sigma, e) : quad(c.sigma, kink) + (e - kink) * c.sigma(e);
            EXPECT_NEAR(s->FLA(i), static_cast<double>(area), 1e-6 * static_cast<double>(area))
                << "at " << s->EPS(i);
        }
    }
}

// The closed-form area cancels for small |C*e| (C = -0.00176 for C30/37 after DIN EN 1992-1-1): the
// stored areas keep six digits all the same.
TEST_F(SampledLaw, AreaOfANearlyParabolicHyperbola) {
    auto s = sample(Law{});
    EXPECT_NEAR(s->FLA(2), 0.004468, 5e-7);  // at 0.1 per mille
    EXPECT_NEAR(s->FLA(36), 2.614, 5e-4);    // at 3.5 per mille
    for (double ce : {1e-9, 1e-4, 0.0499, 0.0501, 0.3, -0.3, -0.0499}) {
        const double A = 0.9, B = -0.2, e = 2.0, C = ce / e;
        const LD want = quad([&](LD t) { return t * (A + B * t) / (1 + C * t); }, e);
        EXPECT_NEAR(hyperbola_area(A, B, C, e), static_cast<double>(want),
                    1e-12 * std::fabs(static_cast<double>(want)))
            << ce;
    }
    EXPECT_DOUBLE_EQ(hyperbola_area(0.9, -0.2, 0.0, 2.0), 0.9 * 2 + (-0.2) * 8 / 3);
}

// A law needing more than 250 points: the table is filled to its end, nothing beyond, and the count
// tells the caller.
TEST_F(SampledLaw, LongCreepLawStopsAtTheTableEnd) {
    Law l;
    l.PHI = 10.0f;  // 38.5 per mille in steps of 0.1
    auto s = sample(l);
    EXPECT_EQ(s->N, 251);
    EXPECT_NE(s->EPS(250), UNSET);
    EXPECT_EQ(s->EPS(251), UNSET);
    EXPECT_EQ(EINAUS.KRW, 5);
}

// A hyperbola whose denominator vanishes before the end strain has a pole on the law: rejected, with the
// records the law came from and the fields with their columns: a special concrete's records Nr.4.1 and
// Nr.5, or for a class of the tables the modulus and alpha_E of record Nr.4 (and in the mean-value method
// the factors of record Nr.6).
TEST_F(SampledLaw, HyperbolaWithPoleIsRejected) {
    Law given;  // 1 - 0.4*e vanishes at 2.5 per mille
    given.IW = 1, given.IBW = 350, given.AA = 1.0f, given.BB = -0.2f, given.CC = -0.4f, given.K = 0;
    Law soft;  // DIN 1045-1 with a given Ec0m of 15 GPa: k = 15*2.3/38 < 1
    soft.CC = 0, soft.BB = 2.3f, soft.AA = 15.0f;
    const std::vector<std::string> special = {
        "                         ECM, VA, VC (Nr.4.1, Spalten 21-30, 41-50, 61-70) und",
        "                         eps,c1, eps,c1u (Nr.5, Spalten 41-60) prüfen",
        "                         siehe Benutzeranleitung Kap. 3,Nr.4.1 und Kap. 3,Nr.5"};
    const std::string modulus = "                         E-Modul EC (Spalten 31-35) oder alpha_E";
    const std::string tooSmall = "                         (Spalten 51-55) zu klein für die Festigkeit";
    struct Case {
        Law law;
        float BN, SFR;
        std::string pole;
        std::vector<std::string> cause;
    } cases[] = {
        {given, -35.0f, 1.0f, "    2.500", special},
        {soft, -3037.0f, 1.0f, "    2.106", special},
        {soft,
         3037.0f,
         1.0f,
         "    2.106",
         {modulus, tooSmall, "                         siehe Benutzeranleitung Kap. 3,Nr.4"}},
        {soft,
         3037.0f,
         1.3f,
         "    2.106",
         {modulus, tooSmall, "                         siehe Benutzeranleitung Kap. 3,Nr.4 und Kap. 3,Nr.6"}},
    };
    for (const Case& c : cases) {
        SetUp();
        console.clear();
        BEKO.BN = c.BN;
        SICH.SFR = c.SFR;
        auto s = sample(c.law);
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_EQ(s->N, 1);
        std::vector<std::string> want = {
            "",
            "                         ***** Abbruch in SIGEPS *****",
            "                         WERKSTOFFGESETZ MIT POL BEI  EPS =" + c.pole + " 0/00",
            "                         ENDDEHNUNG DES GESETZES     EPS =    3.500 0/00",
        };
        want.insert(want.end(), c.cause.begin(), c.cause.end());
        want.push_back("");
        EXPECT_EQ(console.lines(), want);
    }
    // Up to the end strain the denominator stays positive: accepted.
    Law fine = given;
    fine.EPSEND = 2.4f;
    SetUp();
    auto s = sample(fine);
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_GT(s->N, 20);
}

// Other law types leave the class outputs as they were (the linear law sets only ECM).
TEST_F(SampledLaw, OtherLawTypesKeepClassOutputs) {
    Law linear;
    linear.IW = 1, linear.IBW = 13145, linear.AA = 46, linear.BB = 2.6f, linear.EPSEND = 2.6f, linear.K = 0;
    auto s = sample(linear);
    EXPECT_EQ(s->ECM, 46.0f);
    EXPECT_EQ(s->IWA, -1);
    for (float v : {s->A0, s->EC0, s->EC, s->FC, s->FCK, s->FCM, s->GAMCS}) EXPECT_EQ(v, UNSET);
    EXPECT_FLOAT_EQ(s->SIG(s->N), 1.0f);
    Law parabola;
    parabola.IW = 3, parabola.AA = 1, parabola.BB = 2.0f, parabola.CC = 2.0f;
    s = sample(parabola);
    EXPECT_EQ(s->IWA, -1);
    for (float v : {s->ECM, s->A0, s->EC0, s->EC, s->FC, s->FCK, s->FCM, s->GAMCS}) EXPECT_EQ(v, UNSET);
}
