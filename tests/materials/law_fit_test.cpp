#include "materials/law_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/records.h"
#include "materials/records.h"
#include "platform/farray.h"
#include "platform/record_io.h"
#include "reference_solvers.h"
#include "support/units_fixture.h"

using namespace talvor;

namespace {

// One call of the driver with the law parameters of a builder.
struct Fit {
    int LAUS = 0, IW = 0, IBW = 3037, IO = 5, K = 3;
    std::vector<float> XZW = {0.0f, 0.1f, 2.2f};
    float EPSEND = 3.5f, A = 0, B = 2.2f, C = 1.05f, D = 1, ALFAE = 1, PHI = 0, ALFAR = 0.85f, ALFAD = 0.85f,
          ALFAER = 1;
    int IZ = 1;
};

struct Result {
    std::unique_ptr<LawFitWork> W = std::make_unique<LawFitWork>();
    std::unique_ptr<FMat<float, 250, 15>> XZZ = std::make_unique<FMat<float, 250, 15>>();
    std::unique_ptr<FMat<float, 250, 15>> YZZ = std::make_unique<FMat<float, 250, 15>>();
    FVec<int, 15> NXV;
    float A = 0, D = 0, A0 = 0, GAMCS = 0, ECM = 0;
    int IZ = 0;
    int N() const { return NXV(IZ); }
};

std::unique_ptr<Result> run(const Fit& f, float pFill = 0.0f) {
    auto r = std::make_unique<Result>();
    for (std::size_t i = 0; i < f.XZW.size(); ++i) r->W->XZW(static_cast<int>(i) + 1) = f.XZW[i];
    r->W->P.fill(pFill);
    r->A = f.A;
    r->D = f.D;
    r->IZ = f.IZ;
    r->GAMCS = 1;
    WGSAPP(f.LAUS, f.IW, f.IBW, f.IO, f.K, f.EPSEND, r->A, f.B, f.C, r->D, r->A0, f.ALFAE, f.PHI, f.ALFAR,
           f.ALFAD, f.ALFAER, r->GAMCS, *r->W, r->ECM, *r->XZZ, *r->YZZ, r->NXV, r->IZ);
    return r;
}

class LawFit : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override { UnitsTest::SetUp(); }
};

Fit din1045() {
    Fit f;
    f.C = 0;
    f.B = 2.3f;
    f.XZW = {0.0f, 0.1f, 2.3f};
    return f;
}

}  // namespace

// The samples as the report prints them, refitted independently with the same constraint points: the
// coefficients agree to the precision of the 4-byte fit, the fitted values, deviations and areas follow
// from them, and the curves carry law and polynomial.
TEST_F(LawFit, RefitOfTheSamplesAgrees) {
    Fit creepEN;
    creepEN.PHI = 0.8f;
    Fit parabola;
    parabola.IW = 3, parabola.A = 1, parabola.B = 2.0f, parabola.C = 2.0f, parabola.K = 2, parabola.IO = 4;
    parabola.XZW = {0.0f, 0.1f};
    Fit grasser;
    grasser.IW = 1, grasser.IBW = 350, grasser.A = 1.149f, grasser.B = -0.2066f, grasser.C = 0.24f;
    grasser.XZW = {0.0f, 2.2f, 3.3f}, grasser.EPSEND = 3.3f;
    struct Case {
        const char* what;
        Fit f;
    } cases[] = {{"DIN 1045-1 mean values", din1045()},
                 {"DIN EN 1992-1-1 mean values", Fit{}},
                 {"DIN EN 1992-1-1 with creep", creepEN},
                 {"parabola-rectangle", parabola},
                 {"Grasser's hyperbola", grasser}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = run(c.f);
        ASSERT_EQ(EINAUS.KRW, 5);
        const LawFitWork& W = *r->W;
        const int N = r->N();
        // Samples in the order of the report, constraint points (marked Z) first for the reference.
        std::vector<ref::LD> x, y;
        for (int i = 1; i <= N; ++i)
            if (W.KZW(i) == 'Z') x.push_back(W.X1(i, 1)), y.push_back(W.Y1(i, 1));
        ASSERT_EQ(static_cast<int>(x.size()), c.f.K);
        for (int i = 1; i <= N; ++i)
            if (W.KZW(i) != 'Z') x.push_back(W.X1(i, 1)), y.push_back(W.Y1(i, 1));
        const std::vector<ref::LD> want = ref::constrained_polyfit(x, y, c.f.IO, c.f.K);
        std::vector<ref::LD> p;
        for (int j = 1; j <= c.f.IO; ++j) p.push_back(W.P(j));
        for (int j = 0; j < c.f.IO; ++j)
            EXPECT_NEAR(static_cast<double>(p[j]), static_cast<double>(want[j]),
                        2e-4 * std::fabs(want[1]) + 1e-7)
                << "P(" << j + 1 << ")";
        for (int j = c.f.IO + 1; j <= 7; ++j) EXPECT_EQ(W.P(j), 0.0f);
        for (int i = 1; i <= N; ++i) {
            const ref::LD xi = W.X1(i, 1);
            EXPECT_EQ(W.X1(i, 2), W.X1(i, 1));
            EXPECT_NEAR(W.Y1(i, 2), static_cast<double>(ref::polyval(p, xi)), 2e-6);
            EXPECT_NEAR(W.Y1(i, 2), static_cast<double>(ref::polyval(want, xi)), 1e-4);
            if (W.KZW(i) == 'Z') {
                EXPECT_NEAR(W.Y1(i, 2), W.Y1(i, 1), 2e-6);
            }
            if (W.Y1(i, 1) != 0.0f) {
                EXPECT_NEAR(W.D1(1, i), (W.Y1(i, 1) - W.Y1(i, 2)) * 100.0 / W.Y1(i, 1), 1e-3);
            }
            if (i > 1) {
                ref::LD area = 0;
                for (int j = c.f.IO - 1; j >= 0; --j) area = area * xi + p[j] / (j + 1);
                area *= xi;
                EXPECT_NEAR(W.FLA(i, 2), static_cast<double>(area), 2e-6 * std::max(1.0L, std::fabs(area)));
                EXPECT_NEAR(W.FLA(i, 3), (W.FLA(i, 1) - W.FLA(i, 2)) * 100.0 / W.FLA(i, 1), 1e-3);
            }
            EXPECT_EQ((*r->XZZ)(i, 1), W.X1(i, 1));
            EXPECT_EQ((*r->YZZ)(i, 1), W.Y1(i, 1));
            EXPECT_EQ((*r->XZZ)(i, 2), W.X1(i, 2));
            EXPECT_EQ((*r->YZZ)(i, 2), W.Y1(i, 2));
        }
        EXPECT_EQ(W.FLA(1, 2), 0.0f);
        EXPECT_EQ(W.FLA(1, 3), 0.0f);
        EXPECT_EQ(r->IZ, 2);
        EXPECT_EQ(r->NXV(1), N);
        EXPECT_EQ(r->NXV(2), N);
    }
    EXPECT_TRUE(report().empty());
}

// The modulus handed back to the law builder for each set of code values: that of the class (or the
// given one) without alpha,E, so that a rebuild taking it as given applies alpha,E once. The mean modulus
// of the laws with mean values carries alpha,E (state I takes it): alpha,i*alpha,E*Ec0m, alpha,E*Ecm.
TEST_F(LawFit, ModulusForTheLawBuilder) {
    const double e0m = 9.5 * std::cbrt(38.0), ecm = 22.0 * std::pow(3.8, 0.3), ai = 0.8 + 0.2 * 38.0 / 88.0;
    struct Case {
        const char* what;
        float C, D, ALFAE, A;
        double modulus, mean;
    } cases[] = {
        {"DIN 1045-1 mean values", 0, 1, 1, 0, e0m, ai * e0m},
        {"DIN 1045-1 mean values, alpha,E 0.9", 0, 1, 0.9f, 0, e0m, ai * 0.9 * e0m},
        {"DIN 1045-1 mean values, given Ec0m", 0, 1, 0.9f, 33, 33, ai * 0.9 * 33},
        {"DIN 1045-1 calculation values", 0, 0, 0.9f, 0, e0m, ai * 0.9 * e0m},
        {"DIN EN 1992-1-1 mean values", 1.05f, 1, 0.9f, 0, ecm, 0.9 * ecm},
        {"DIN EN 1992-1-1 alpha,D fck", 1.05f, -1, 0.9f, 0, ecm, 0.9 * ecm},
        {"DIN EN 1992-1-1 calculation values", 1.05f, 0, 0.9f, 0, ecm, ecm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fit f = din1045();
        f.C = c.C, f.D = c.D, f.ALFAE = c.ALFAE, f.A = c.A;
        auto r = run(f);
        EXPECT_NEAR(r->A, c.modulus, 2e-6 * c.modulus);
        EXPECT_NEAR(r->ECM, c.mean, 2e-6 * c.mean);
        EXPECT_EQ(r->D, 1.0f);
    }
    EXPECT_NEAR(run(din1045())->A, 31.94, 0.005);
    // Other laws keep the entry value.
    Fit parabola;
    parabola.IW = 3, parabola.A = 1, parabola.B = 2.0f, parabola.C = 2.0f, parabola.K = 2, parabola.IO = 4;
    parabola.XZW = {0.0f, 0.1f};
    EXPECT_EQ(run(parabola)->A, 1.0f);
}

TEST_F(LawFit, ReportSwitchChangesNothingButTheReport) {
    Fit quiet = din1045();
    Fit loud = quiet;
    loud.LAUS = 1;
    auto a = run(quiet);
    EXPECT_TRUE(report().empty());
    auto b = run(loud);
    EXPECT_EQ(report().size(), 111u);
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(a->W->P(j), b->W->P(j));
    for (int i = 1; i <= a->N(); ++i) {
        EXPECT_EQ((*a->YZZ)(i, 2), (*b->YZZ)(i, 2));
        EXPECT_EQ(a->W->FLA(i, 3), b->W->FLA(i, 3));
    }
    EXPECT_EQ(a->A, b->A);
}

// The second law of a builder becomes curves 3 and 4; curves before them stay as they were.
TEST_F(LawFit, LaterCurvesLeaveEarlierOnes) {
    Fit f = din1045();
    f.IZ = 3;
    auto r = run(f);
    EXPECT_EQ(r->IZ, 4);
    EXPECT_EQ(r->NXV(3), 36);
    EXPECT_EQ(r->NXV(4), 36);
    EXPECT_EQ(r->NXV(2), 0);
    EXPECT_EQ((*r->XZZ)(36, 2), 0.0f);
    EXPECT_EQ((*r->XZZ)(36, 3), (*r->XZZ)(36, 4));
}

// The origin row: deviation 0 when the origin is a constraint point, -100 when the free polynomial
// misses it; a free straight line for the linear law.
TEST_F(LawFit, OriginDeviationAndFreeFits) {
    Fit parabola;
    parabola.IW = 3, parabola.A = 1, parabola.B = 2.0f, parabola.C = 2.0f, parabola.IO = 4;
    parabola.K = 1, parabola.XZW = {0.7f};
    auto r = run(parabola);
    EXPECT_EQ(r->W->XZW(1), 0.0f);
    EXPECT_EQ(r->W->P(1), 0.0f);
    EXPECT_EQ(r->W->D1(1, 1), 0.0f);
    EXPECT_EQ(r->W->KZW(1), 'Z');
    parabola.K = 0;
    r = run(parabola, 99.0f);
    EXPECT_NE(r->W->P(1), 0.0f);
    EXPECT_EQ(r->W->D1(1, 1), -100.0f);
    EXPECT_EQ(r->W->KZW(1), ' ');
    for (int j = 5; j <= 7; ++j) EXPECT_EQ(r->W->P(j), 0.0f);

    Fit linear;
    linear.IW = 1, linear.IBW = 13145, linear.A = 46, linear.B = 2.6f, linear.C = 0, linear.EPSEND = 2.6f;
    linear.K = 0, linear.IO = 2, linear.XZW = {};
    r = run(linear);
    EXPECT_EQ(r->ECM, 46.0f);
    EXPECT_NEAR(r->W->P(1), 0.0f, 1e-6f);
    EXPECT_NEAR(r->W->P(2), 1.0f / 2.6f, 1e-6f);
}

// Failures stop the driver at once: nothing of the law is reported or plotted (the overflow's message
// stands in an open report too, for a law rebuilt in a creep step), the modulus keeps its entry value, and
// the control-window unit is negative for the callers' sign test.
TEST_F(LawFit, FailuresAbortWithoutReport) {
    Fit overflow;  // 38.5 per mille in steps of 0.1
    overflow.PHI = 10.0f, overflow.LAUS = 1;
    Fit unfound;  // a constraint strain beyond the end strain is never sampled
    unfound.XZW = {0.0f, 0.1f, 4.0f}, unfound.LAUS = 1, unfound.K = 3;
    Fit pole;
    pole.IW = 1, pole.IBW = 350, pole.A = 1.0f, pole.B = -0.2f, pole.C = -0.4f, pole.LAUS = 1;
    Fit singular;  // one sample besides the origin for four free coefficients
    singular.EPSEND = 0.1f, singular.K = 1, singular.XZW = {0.0f}, singular.LAUS = 1;
    struct Case {
        const char* what;
        Fit f;
        std::vector<std::string> console;
    } cases[] = {
        {"more samples than the arrays hold",
         overflow,
         {"", "                         ***** Abbruch in WGSAPP *****",
          "                         DIMENSIONIERUNG WIRD ÜBERSCHRITTEN !!!",
          "                         VORHANDEN  N = 251    ZULÄSSIG  NDIM = 250",
          "                         Die Arbeitslinie (Kriechzahl 10.00) hat mehr Stützstellen",
          "                         von 0.1 o/oo, als das Programm hält.", ""}},
        {"constraint strain not sampled",
         unfound,
         {" ZWANGSPUNKT NR. 3 BEI X =  4.0000E+00 IST KEIN DATENPUNKT", " ***** Abbruch in UP ZWAPU *****"}},
        {"law with a pole",
         pole,
         {"", "                         ***** Abbruch in SIGEPS *****",
          "                         WERKSTOFFGESETZ MIT POL BEI  EPS =    2.500 0/00",
          "                         ENDDEHNUNG DES GESETZES     EPS =    3.500 0/00",
          "                         ECM, VA, VC (Nr.4.1, Spalten 21-30, 41-50, 61-70) und",
          "                         eps,c1, eps,c1u (Nr.5, Spalten 41-60) prüfen",
          "                         siehe Benutzeranleitung Kap. 3,Nr.4.1 und Kap. 3,Nr.5", ""}},
        {"singular fit", singular, {" MATRIX IST SINGULÄR ", " ***** Abbruch in UP LSWC4 *****"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        console.clear();
        BEKO.BN = -35.0f;  // a special concrete of DIN 1045:1988, whose law the pole message traces back
        auto r = run(c.f);
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_EQ(console.lines(), c.console);
        for (const std::string& line : report())
            EXPECT_EQ(line.find("POLYNOMAPPROXIMATION"), std::string::npos);
        // The overflow, which a creep step can reach with a large creep coefficient, stands in the report.
        bool inReport = false;
        for (const std::string& line : report())
            inReport = inReport || line.find("Abbruch in WGSAPP") != std::string::npos;
        EXPECT_EQ(inReport, std::string(c.what) == "more samples than the arrays hold");
        EXPECT_EQ(r->A, c.f.A);
        EXPECT_EQ(r->IZ, 1);
        EXPECT_EQ(r->NXV(1), 0);
        EXPECT_EQ((*r->XZZ)(2, 1), 0.0f);
    }
}
