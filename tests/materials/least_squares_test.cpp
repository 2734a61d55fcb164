#include "materials/least_squares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/farray.h"
#include "platform/record_io.h"
#include "reference_solvers.h"
#include "support/units_fixture.h"

using namespace talvor;

namespace {

// The work arrays of one fit with the sizes the callers pass (MDIM = 250, NDIM = 7, NNDIM = 14).
template <class Real>
struct FitArrays {
    FMat<Real, 250, 7> PHI, DUMY;
    FVec<Real, 250> F;
    FVec<Real, 7> A;
    FMat<Real, 7, 250> D1;
    FMat<Real, 7, 14> D2;
    FVec<int, 7> ICOL, IROW;
};

// Runs one fit over the points in the given order (constraint points first).
template <class Real>
std::vector<double> fit(FitArrays<Real>& w, const std::vector<double>& x, const std::vector<double>& y, int N,
                        int& KK, int NX = 0) {
    const int M = static_cast<int>(x.size());
    for (int i = 1; i <= M; ++i) {
        w.D1(1, i) = static_cast<Real>(x[i - 1]);
        w.F(i) = static_cast<Real>(y[i - 1]);
    }
    if constexpr (std::is_same_v<Real, double>)
        DLSWC2(M, N, NX, KK, w.ICOL, w.IROW, w.D2, w.PHI, w.F, w.A, w.D1, w.DUMY);
    else
        LSWC2(M, N, NX, KK, w.D2, w.ICOL, w.IROW, w.PHI, w.F, w.A, w.D1, w.DUMY);
    std::vector<double> a;
    for (int j = 1; j <= N; ++j) a.push_back(w.A(j));
    return a;
}

class ConstrainedFit : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override { UnitsTest::SetUp(); }
};

// Random abscissae in [0, 3.5] with ordinates of a smooth law plus noise; the first kk points (taken
// from among the data) are the constraint points.
void random_points(ref::Random& rnd, int M, std::vector<double>& x, std::vector<double>& y) {
    x.resize(M);
    y.resize(M);
    for (int i = 0; i < M; ++i) {
        x[i] = rnd.uniform(0.0, 3.5);
        y[i] = x[i] * (0.9 - 0.2 * x[i]) / (1 - 0.03 * x[i]) + 0.05 * rnd.uniform(-1.0, 1.0);
    }
}

double max_rel(const std::vector<double>& a, const std::vector<ref::LD>& want) {
    ref::LD scale = 0, err = 0;
    for (std::size_t j = 0; j < want.size(); ++j) {
        scale = std::max(scale, std::fabs(want[j]));
        err = std::max(err, std::fabs(static_cast<ref::LD>(a[j]) - want[j]));
    }
    return static_cast<double>(err / scale);
}

}  // namespace

TEST_F(ConstrainedFit, RandomFitsAgainstKktSolution) {
    ref::Random rnd(7151);
    auto w = std::make_unique<FitArrays<double>>();
    for (int trial = 0; trial < 60; ++trial) {
        const int M = rnd.integer(20, 250);
        const int N = 2 + trial % 6;
        const int kk0 = trial % (std::min(N, 6) + 1);
        std::vector<double> x, y;
        random_points(rnd, M, x, y);
        int KK = kk0;
        std::vector<double> a = fit(*w, x, y, N, KK);
        SCOPED_TRACE("M = " + std::to_string(M) + ", N = " + std::to_string(N) +
                     ", KK = " + std::to_string(kk0));
        ASSERT_EQ(KK, kk0);
        ASSERT_GT(EINAUS.KRW, 0);
        std::vector<ref::LD> xl(x.begin(), x.end()), yl(y.begin(), y.end());
        EXPECT_LT(max_rel(a, ref::constrained_polyfit(xl, yl, N, kk0)), 1e-8);
        std::vector<ref::LD> al(a.begin(), a.end());
        for (int i = 0; i < kk0; ++i) EXPECT_NEAR(static_cast<double>(ref::polyval(al, xl[i])), y[i], 1e-12);
        // The design matrix copy stays in the order the points were handed over.
        for (int i = 1; i <= M; i += 37)
            for (int j = 1; j <= N; ++j) EXPECT_DOUBLE_EQ(w->DUMY(i, j), std::pow(x[i - 1], j - 1));
    }
    EXPECT_TRUE(report().empty());
}

TEST_F(ConstrainedFit, SinglePrecisionTwinAgainstKktSolution) {
    // The law fits use up to five coefficients and constraint points spread over the strain range. The
    // normal equations are formed and solved in 4-byte reals, so coefficients of degree four agree to
    // about 1e-3 and the fitted values to about 1e-4 of the ordinates.
    ref::Random rnd(90210);
    auto w = std::make_unique<FitArrays<float>>();
    for (int trial = 0; trial < 40; ++trial) {
        const int M = rnd.integer(20, 250);
        const int N = 2 + trial % 4;
        const int kk0 = trial % (N + 1);
        std::vector<double> x, y;
        random_points(rnd, M, x, y);
        for (int i = 0; i < kk0; ++i) x[i] = 3.5 * i / std::max(kk0 - 1, 1);
        for (auto& v : x) v = static_cast<float>(v);
        for (auto& v : y) v = static_cast<float>(v);
        int KK = kk0;
        std::vector<double> a = fit(*w, x, y, N, KK);
        SCOPED_TRACE("M = " + std::to_string(M) + ", N = " + std::to_string(N) +
                     ", KK = " + std::to_string(kk0));
        ASSERT_EQ(KK, kk0);
        std::vector<ref::LD> xl(x.begin(), x.end()), yl(y.begin(), y.end());
        std::vector<ref::LD> want = ref::constrained_polyfit(xl, yl, N, kk0);
        EXPECT_LT(max_rel(a, want), 1e-3);
        std::vector<ref::LD> al(a.begin(), a.end());
        for (int i = 0; i < M; ++i)
            EXPECT_NEAR(static_cast<double>(ref::polyval(al, xl[i])),
                        static_cast<double>(ref::polyval(want, xl[i])), 2.5e-4);
        for (int i = 0; i < kk0; ++i) EXPECT_NEAR(static_cast<double>(ref::polyval(al, xl[i])), y[i], 1e-5);
    }
}

// Special shapes of the fit: interpolation when every coefficient is constrained, the mean for a
// constant, an exact zero constant term for a constraint at the origin, and N = 7 with two constraint
// points where the free part is larger than the constrained one.
TEST_F(ConstrainedFit, InterpolationMeanOriginAndWideFreePart) {
    auto w = std::make_unique<FitArrays<double>>();
    std::vector<double> x = {0.4, 1.1, 2.0, 2.7, 3.3, 0.1, 0.9, 1.7, 2.2, 3.0, 3.4, 0.6};
    std::vector<double> y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) y[i] = std::sin(x[i]) + 0.01 * static_cast<double>(i % 3);
    std::vector<ref::LD> xl(x.begin(), x.end()), yl(y.begin(), y.end());

    // KK = N: the Vandermonde system of the five constraint points alone.
    int KK = 5;
    std::vector<double> a = fit(*w, x, y, 5, KK);
    ref::Matrix V(5);
    std::vector<ref::LD> rhs(5);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) V(i, j) = std::pow(xl[i], static_cast<ref::LD>(j));
        rhs[i] = yl[i];
    }
    EXPECT_LT(max_rel(a, ref::solve(V, rhs, 1)), 1e-10);

    // N = 1 without constraints: the mean.
    KK = 0;
    a = fit(*w, x, y, 1, KK);
    double mean = 0;
    for (double v : y) mean += v;
    EXPECT_NEAR(a[0], mean / static_cast<double>(y.size()), 1e-14);

    // One constraint point at the origin: the constant term is exactly 0.
    std::vector<double> x0 = x, y0 = y;
    x0[0] = 0, y0[0] = 0;
    for (int N : {2, 5, 7}) {
        KK = 1;
        a = fit(*w, x0, y0, N, KK);
        EXPECT_EQ(a[0], 0.0) << N;
        auto wf = std::make_unique<FitArrays<float>>();
        KK = 1;
        EXPECT_EQ(fit(*wf, x0, y0, std::min(N, 5), KK)[0], 0.0) << N;
    }

    // N = 7 with two constraint points, the first at 0.25.
    std::vector<double> x2 = x, y2 = y;
    x2[0] = 0.25;
    y2[0] = std::sin(0.25);
    KK = 2;
    a = fit(*w, x2, y2, 7, KK);
    std::vector<ref::LD> x2l(x2.begin(), x2.end()), y2l(y2.begin(), y2.end());
    EXPECT_LT(max_rel(a, ref::constrained_polyfit(x2l, y2l, 7, 2)), 1e-8);
    std::vector<ref::LD> al(a.begin(), a.end());
    EXPECT_NEAR(static_cast<double>(ref::polyval(al, 0.25L)), y2[0], 1e-13);
    EXPECT_NEAR(static_cast<double>(ref::polyval(al, x2l[1])), y2[1], 1e-13);
    EXPECT_TRUE(report().empty());
}

// Two constraint points on one abscissa: the constraint block is singular at its second step, the second
// point becomes an ordinary point, the count drops to 1, and the fit passes through the first point.
TEST_F(ConstrainedFit, DuplicateConstraintAbscissaIsDemoted) {
    std::vector<double> x = {0.25, 0.25, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0};
    std::vector<double> y = {0.3, 0.5, 0.55, 0.8, 1.0, 1.1, 1.05, 0.95};
    std::vector<ref::LD> xl(x.begin(), x.end()), yl(y.begin(), y.end());
    const std::vector<std::string> demotion = {"", "", " DIE ZAHL DER ZWANGSPUNKTE WURDE AUF  1 VERMINDERT",
                                               "", ""};
    {
        auto w = std::make_unique<FitArrays<double>>();
        int KK = 2;
        std::vector<double> a = fit(*w, x, y, 4, KK);
        EXPECT_EQ(KK, 1);
        EXPECT_GT(EINAUS.KRW, 0);
        EXPECT_LT(max_rel(a, ref::constrained_polyfit(xl, yl, 4, 1)), 1e-10);
        ASSERT_GE(report().size(), demotion.size());
        EXPECT_EQ(report()[1], "          **BEIM ELIMINIEREN VON SPALTE  2 WURDE FESTGESTELLT,");
        EXPECT_EQ(report()[5], "              2");
        EXPECT_EQ(std::vector<std::string>(report().end() - 5, report().end()), demotion);
    }
    recio::resetUnits();
    SetUp();
    {
        auto w = std::make_unique<FitArrays<float>>();
        int KK = 2;
        std::vector<double> a = fit(*w, x, y, 4, KK);
        EXPECT_EQ(KK, 1);
        EXPECT_LT(max_rel(a, ref::constrained_polyfit(xl, yl, 4, 1)), 1e-4);
        ASSERT_GE(report().size(), demotion.size());
        EXPECT_EQ(std::vector<std::string>(report().end() - 5, report().end()), demotion);
    }
}

// Three constraint points of which the first and the third coincide: the elimination lists the third,
// which must be found as a point and demoted, leaving the other two as constraint points.
TEST_F(ConstrainedFit, DemotionFindsTheListedPoint) {
    std::vector<double> x = {0.5, 2.0, 0.5, 1.0, 1.5, 2.5, 3.0, 0.2};
    std::vector<double> y = {0.4, 1.1, 0.6, 0.8, 1.0, 1.05, 0.95, 0.2};
    auto w = std::make_unique<FitArrays<double>>();
    int KK = 3;
    std::vector<double> a = fit(*w, x, y, 4, KK);
    EXPECT_EQ(KK, 2);
    std::vector<ref::LD> xl = {0.5L, 2.0L, 0.5L, 1.0L, 1.5L, 2.5L, 3.0L, 0.2L};
    std::vector<ref::LD> yl(y.begin(), y.end());
    EXPECT_LT(max_rel(a, ref::constrained_polyfit(xl, yl, 4, 2)), 1e-10);
}

TEST_F(ConstrainedFit, NegativeConstraintCountAborts) {
    std::vector<double> x = {0, 1, 2, 3}, y = {0, 1, 2, 3};
    for (bool single : {false, true}) {
        SetUp();
        console.clear();
        int KK = -1;
        if (single) {
            auto w = std::make_unique<FitArrays<float>>();
            fit(*w, x, y, 2, KK);
        } else {
            auto w = std::make_unique<FitArrays<double>>();
            fit(*w, x, y, 2, KK);
        }
        const std::vector<std::string> want = {
            " MATRIX IST SINGULÄR ",
            single ? " ***** Abbruch in UP LSWC4 *****" : " ***** Abbruch in UP DLSWC4 *****"};
        EXPECT_EQ(report(), want);
        EXPECT_EQ(console.lines(), want);
        EXPECT_EQ(EINAUS.KRW, -5);
    }
}

// Fewer ordinary points than free coefficients: the final system is singular and the fit aborts.
TEST_F(ConstrainedFit, SingularFinalSystemAborts) {
    auto w = std::make_unique<FitArrays<double>>();
    std::vector<double> x = {0, 1, 1, 1}, y = {0, 1, 1, 1};
    int KK = 1;
    fit(*w, x, y, 4, KK);
    EXPECT_LT(EINAUS.KRW, 0);
    ASSERT_GE(report().size(), 2u);
    EXPECT_EQ(report().back(), " ***** Abbruch in UP DLSWC4 *****");
}

// Sizes the arrays cannot hold end the fit cleanly, before anything is stored.
TEST_F(ConstrainedFit, SizesBeyondTheArraysAbort) {
    struct Case {
        int M, N, KK, d2cols;
    } cases[] = {
        {251, 3, 1, 14},  // more points than rows
        {20, 8, 1, 14},   // more coefficients than columns
        {20, 3, 4, 14},   // more constraint points than coefficients
        {2, 3, 3, 14},    // more constraint points than points
        {20, 7, 7, 14},   // inverse with check column needs 15 columns
        {20, 7, 3, 8},    // final system with check column needs 9 columns
        {0, 3, 0, 14},    // no points
    };
    for (const Case& c : cases) {
        SetUp();
        console.clear();
        auto w = std::make_unique<FitArrays<double>>();
        w->PHI(1, 1) = 42;
        int KK = c.KK;
        Mat<double> D2(w->D2.data(), 7, c.d2cols);
        DLSWC2(c.M, c.N, 0, KK, w->ICOL, w->IROW, D2, w->PHI, w->F, w->A, w->D1, w->DUMY);
        EXPECT_EQ(EINAUS.KRW, -5) << c.M << " " << c.N << " " << c.KK;
        EXPECT_EQ(w->PHI(1, 1), 42.0);
        ASSERT_EQ(report().size(), 2u);
        EXPECT_EQ(report()[1], " ***** Abbruch in UP DLSWC2 *****");
        EXPECT_EQ(console.lines().size(), 2u);
    }
    // The single twin has no check column: seven constraint points of seven coefficients fit.
    SetUp();
    auto w = std::make_unique<FitArrays<float>>();
    std::vector<double> x = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, y = {0, 0.4, 0.7, 0.9, 1, 0.95, 0.9, 0.8};
    int KK = 7;
    fit(*w, x, y, 7, KK);
    EXPECT_EQ(KK, 7);
    EXPECT_EQ(EINAUS.KRW, 5);
}

TEST_F(ConstrainedFit, TraceBlocks) {
    auto w = std::make_unique<FitArrays<double>>();
    std::vector<double> x = {0, 1, 2}, y = {0, 1, 3};
    int KK = 1;
    std::vector<double> a = fit(*w, x, y, 2, KK, 1);
    EXPECT_EQ(a[0], 0.0);
    EXPECT_DOUBLE_EQ(a[1], 1.4);  // minimises (a - 1)^2 + (2a - 3)^2
    const std::vector<std::string> want = {
        "",
        "",
        "",
        " PHI-MATRIX",
        "",
        " ZEILE NR. ",
        "",
        "     1   1.00000E+00   0.00000E+00",
        "     2   1.00000E+00   1.00000E+00",
        "     3   1.00000E+00   2.00000E+00",
        "",
        "",
        "",
        "",
        " NEUE PHI-MATRIX",
        "",
        " ZEILE NR.",
        "     2   1.00000D+00",
        "     3   2.00000D+00",
        "",
        "",
        "",
        "",
        " PRODUKT AUS PHI-TRANSP.*PHI (SPALTE(1-N)) UND PHI-TRANSP.*ABHÄNGIGENVEKTOR (SPALTE(N+1))",
        "",
        " ZEILE NR.",
        "     1   1.00000D+00   0.00000D+00   0.00000D+00",
        "     2   0.00000D+00   7.14286D-01   1.00000D+00",
    };
    EXPECT_EQ(report(), want);
}

TEST(ConstraintMatching, OrderAndTolerance) {
    struct Case {
        std::vector<float> x;
        std::vector<float> xzw;
        std::string kzw;
        std::vector<int> nzw;
    } cases[] = {
        {{0.0f, 0.5f, 1.0f}, {}, "   ", {1, 2, 3}},                          // K = 0: identity
        {{0.0f, 0.5f, 1.00508f, 2.0f}, {0.0f, 1.0f}, "Z Z ", {1, 3, 2, 4}},  // 0.508 % above matches
        {{0.0f, 0.5f, 0.99492f, 2.0f}, {0.0f, 1.0f}, "Z Z ", {1, 3, 2, 4}},  // 0.508 % below matches
        {{0.0f, 1.00512f, 1.0f}, {0.0f, 1.0f}, "Z Z", {1, 3, 2}},            // 0.512 % above does not
        {{0.0f, 0.99488f, 1.0f}, {0.0f, 1.0f}, "Z Z", {1, 3, 2}},            // 0.512 % below does not
        {{0.5f, 1.0f, 1.0f, 2.0f}, {1.0f, 2.0f}, " Z Z", {2, 4, 1, 3}},  // a second point on a found abscissa
        {{0.0f, 0.001f, 0.5f}, {0.001f}, " Z ", {2, 1, 3}},  // zero never matches a non-zero abscissa
    };
    for (const Case& c : cases) {
        const int N = static_cast<int>(c.x.size()), K = static_cast<int>(c.xzw.size());
        std::vector<float> x = c.x, xzw = c.xzw;
        std::vector<char> kzw(N, '?');
        std::vector<int> nzw(N, -1);
        EINAUS = Einaus{};
        ZWAPU(N, K, Vec<const float>(x.data(), N), Vec<const float>(xzw.data(), K), Vec<char>(kzw.data(), N),
              Vec<int>(nzw.data(), N));
        EXPECT_EQ(std::string(kzw.begin(), kzw.end()), c.kzw);
        EXPECT_EQ(nzw, c.nzw);
        EXPECT_EQ(EINAUS.KRW, 5);
    }
}

// A constraint abscissa that finds no point: the order is void, nothing is written beyond N, and the
// fit is aborted by the unit sign.
TEST(ConstraintMatching, UnfoundAbscissaAborts) {
    recio::resetUnits();
    recio::ScriptedConsole console;
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    recio::attachConsole(5, console);
    EINAUS = Einaus{};
    EINAUS.NDA = 4;
    std::vector<float> x = {0.0f, 0.1f, 0.2f, 0.3f}, xzw = {0.0f, 0.1f, 0.45f};
    std::vector<char> kzw(4, '?');
    std::vector<int> nzw(6, -1);  // two guard places after N = 4
    ZWAPU(4, 3, Vec<const float>(x.data(), 4), Vec<const float>(xzw.data(), 3), Vec<char>(kzw.data(), 4),
          Vec<int>(nzw.data(), 6));
    EXPECT_EQ(EINAUS.KRW, -5);
    EXPECT_EQ(nzw[4], -1);
    EXPECT_EQ(nzw[5], -1);
    const std::vector<std::string> want = {" ZWANGSPUNKT NR. 3 BEI X =  4.5000E-01 IST KEIN DATENPUNKT",
                                           " ***** Abbruch in UP ZWAPU *****"};
    EXPECT_EQ(recio::memoryRecords(4), want);
    EXPECT_EQ(console.lines(), want);
    recio::resetUnits();
}
