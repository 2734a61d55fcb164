// The frame of the stiffness fit: layout of data and plot curves, rounding of the fit input, areas and
// coefficients, an independent refit, the failure exits, and many generated distributions.
#include "girder/fit/stiffness_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fit_fixture.h"
#include "frame/records.h"
#include "girder/records.h"
#include "materials/reference_solvers.h"

using namespace talvor;

namespace {

class StiffnessFit : public talvor::testing::FitTest {};

// The polynomial 1 - sum c_j xi^j of a PARKOF coefficient set.
double ratio(const FVec<double, 6>& c, double xi) {
    double s = 1.0, p = 1.0;
    for (int j = 1; j <= 6; ++j) {
        p *= xi;
        s -= c(j) * p;
    }
    return s;
}

// The value the fit takes for a datum: the nearest multiple of 1e-4 of the 4-byte product.
double rounded(float v) {
    return static_cast<double>(std::lround(10000.0f * v)) * 1.0e-4;
}

TEST_F(StiffnessFit, MirrorsTheHalfSpanAndSamplesEachPolynomialAt51Points) {
    struct Case {
        float inserted;  // critical section inserted at this x/L (0: none)
        int N;           // data points over the span
    };
    for (const Case c : {Case{0.0f, 19}, Case{0.33f, 21}}) {
        SCOPED_TRACE(c.N);
        const int MST = sections(c.inserted);
        set(dist->VNY, falling(MST, 0.5f, 1.5f));
        set(dist->VNT, falling(MST, 0.7f, 0.8f));
        run(MST, MST);
        ASSERT_GT(EINAUS.KRW, 0);

        EXPECT_EQ(work->NXV(1), c.N);
        EXPECT_EQ(work->NXV(2), 51);
        EXPECT_EQ(work->NXV(3), c.N);
        EXPECT_EQ(work->NXV(4), 51);
        EXPECT_FLOAT_EQ(DX, 0.01f);
        for (int col : {2, 4}) {
            EXPECT_EQ(work->XZZ(1, col), 0.0f);
            EXPECT_NEAR(work->XZZ(51, col), 0.5f, 1e-5f);
            EXPECT_FLOAT_EQ(work->YZZ(1, col), 1.0f);
        }
        for (int i = 1; i <= MST - 1; ++i) {
            EXPECT_EQ(work->X1(MST + i), 1.0f - work->X1(MST - i));
            EXPECT_EQ(work->YZZ(MST + i, 1), work->YZZ(MST - i, 1));
            EXPECT_EQ(work->YZZ(MST + i, 3), work->YZZ(MST - i, 3));
        }
        for (int i = 1; i <= c.N; ++i) {
            EXPECT_EQ(work->XZZ(i, 1), work->X1(i));
            EXPECT_EQ(work->XZZ(i, 3), work->X1(i));
        }
        EXPECT_EQ(work->X1(c.N), 1.0f);
        EXPECT_EQ(work->YZZ(c.N, 1), 1.0f);
        EXPECT_EQ(work->YZZ(c.N, 3), 1.0f);
        for (int i = 1; i <= MST; ++i) EXPECT_EQ(HIL1.X1A(i), dist->ZL(i));
    }
}

TEST_F(StiffnessFit, FitsRoundedDataAndMeasuresDeviationsAgainstTheExactData) {
    // Ratios with digits beyond 1e-4 and a critical section at x/L = 0.33333.
    const int MST = sections(0.33333f);
    std::vector<float> r = falling(MST, 0.55f, 1.2f);
    for (std::size_t i = 1; i < r.size(); ++i) r[i] += 0.0000371f;
    set(dist->VNY, r);
    set(dist->VNT, r);
    run(MST, MST);
    ASSERT_GT(EINAUS.KRW, 0);
    const int N = 2 * MST - 1;

    // The design matrix holds the rounded abscissae.
    bool seen = false;
    for (int i = 1; i <= N; ++i)
        if (work->NZW(i) == 7) {
            EXPECT_EQ(work->DUMY(i, 2), 3333.0 * 1.0e-4);
            seen = true;
        }
    EXPECT_TRUE(seen);

    // At the constraint points the polynomial takes the rounded value, and the deviation reported there
    // is the rounding error against the exact value.
    int K = 0;
    for (int i = 1; i <= N; ++i)
        if (work->KZW(i) == 'Z') ++K;
    ASSERT_GE(K, 3);
    for (int i = 2; i <= K - 1; ++i) {
        const int j = work->NZW(i);
        const float y = work->Y1(j, 1);
        const double p = ratio(PARKOF.P6T, rounded(work->X1(j)));
        EXPECT_NEAR(p, rounded(y), 1e-9);
        EXPECT_GT(std::fabs(p - y), 1e-5);
        EXPECT_NEAR(work->D1(1, j), 100.0 * (y - work->Y1(j, 2)) / y, 1e-6);
        EXPECT_NE(work->D1(1, j), 0.0);
    }
}

TEST_F(StiffnessFit, AreasAndCoefficientsOfBothPolynomials) {
    const int MST = sections(0.33f);
    set(dist->VNY, falling(MST, 0.45f, 1.5f));
    set(dist->VNT, falling(MST, 0.75f, 0.7f));
    run(MST, 8);
    ASSERT_GT(EINAUS.KRW, 0);
    EXPECT_EQ(PARKOF.IOB, 6);
    EXPECT_EQ(PARKOF.IOT, 6);

    struct Check {
        const FVec<float, MSDIM_>& r;
        const FVec<double, 6>& c;
        float W, P, A;
    };
    for (const Check& k :
         {Check{dist->VNY, PARKOF.P6B, FIYW, FIYP, FABY}, Check{dist->VNT, PARKOF.P6T, FIDW, FIDP, FABD}}) {
        // Trapezoidal area of the mirrored data over the span.
        double trap = 0.0;
        for (int i = 1; i < MST; ++i) trap += (k.r(i) + k.r(i + 1)) * (dist->ZL(i + 1) - dist->ZL(i));
        EXPECT_NEAR(k.W, trap, 1e-6);
        // Integral of 1 - sum c_j xi^j over 0..1, i.e. with the constant taken as exactly 1.
        double area = 1.0, sum = 0.0;
        for (int j = 1; j <= 6; ++j) {
            area -= k.c(j) / (j + 1);
            sum += k.c(j);
        }
        EXPECT_NEAR(k.P, area, 1e-6);
        EXPECT_NEAR(k.A, 100.0 * (k.W - k.P) / k.W, 1e-4);
        // xi = 0 and xi = 1 are constraint points with the value 1.
        EXPECT_NEAR(sum, 0.0, 1e-9);
    }
}

TEST_F(StiffnessFit, ConstantStiffnessGivesTheConstantPolynomial) {
    for (const float inserted : {0.0f, 0.33f}) {
        const int MST = sections(inserted);
        set(dist->VNY, std::vector<float>(MST, 1.0f));
        set(dist->VNT, std::vector<float>(MST, 1.0f));
        run(MST, MST - 1);
        ASSERT_GT(EINAUS.KRW, 0);
        for (int j = 1; j <= 6; ++j) {
            EXPECT_LT(std::fabs(PARKOF.P6B(j)), 1e-6);
            EXPECT_LT(std::fabs(PARKOF.P6T(j)), 1e-6);
        }
        EXPECT_FLOAT_EQ(FIYW, 1.0f);
        EXPECT_FLOAT_EQ(FIDW, 1.0f);
        EXPECT_EQ(FABY, 0.0f);
        EXPECT_EQ(FABD, 0.0f);
    }
}

TEST_F(StiffnessFit, CoefficientsAgreeWithAnIndependentConstrainedLeastSquares) {
    struct Case {
        float inserted;
        float drop, power;
        int nrkri;  // 0: midspan
    };
    for (const Case c : {Case{0.0f, 0.5f, 1.5f, 0}, Case{0.33f, 0.8f, 0.7f, 8}, Case{0.0f, 0.3f, 3.0f, 7},
                         Case{0.28f, 0.65f, 1.0f, 0}}) {
        const int MST = sections(c.inserted);
        set(dist->VNY, falling(MST, 0.4f, 1.5f));
        set(dist->VNT, falling(MST, c.drop, c.power));
        run(MST, c.nrkri == 0 ? MST : c.nrkri);
        ASSERT_GT(EINAUS.KRW, 0);

        // The GIt fit was the last: its points in fitting order, constraint points first.
        const int N = 2 * MST - 1;
        int K = 0;
        for (int i = 1; i <= N; ++i)
            if (work->KZW(i) == 'Z') ++K;
        std::vector<ref::LD> x, y;
        for (int i = 1; i <= N; ++i) {
            const int j = work->NZW(i);
            x.push_back(rounded(work->X1(j)));
            y.push_back(rounded(work->Y1(j, 1)));
        }
        const std::vector<ref::LD> a = ref::constrained_polyfit(x, y, 7, K);
        EXPECT_NEAR(static_cast<double>(a[0]), 1.0, 1e-10);
        for (int j = 1; j <= 6; ++j) {
            const double expect = -static_cast<double>(a[j]);
            EXPECT_NEAR(PARKOF.P6T(j), expect, 1e-8 * std::fabs(expect)) << "coefficient " << j;
        }
    }
}

TEST_F(StiffnessFit, SizesBeyondTheArraysEndTheCallWithTheTwoBlocks) {
    struct Case {
        int MST;
        bool screen;  // screen output mode: the report is the control window
    };
    for (const Case c : {Case{0, false}, Case{30, false}, Case{0, true}}) {
        SetUp();
        if (c.screen) EINAUS.NDA = EINAUS.KRW;
        set(dist->VNY, std::vector<float>(11, 1.0f));
        run(c.MST, 1);
        EXPECT_LT(EINAUS.KRW, 0);

        const std::string N = c.MST == 0 ? " -1" : " 59";
        const std::vector<std::string> lines = {
            "",
            std::string(25, ' ') + "***** Fehler bei Steifigkeitsapproximation",
            std::string(34, ' ') + "Abbruch im Unterpogramm STPROX    *****",
            "",
            " Dimensionierung wird überschritten oder Wert nicht zulässig !!!",
            " Anzahl der Vorgabewerte    N =" + N + "     zulässig  NDIM =  51",
            " Anzahl der Polynomglieder IO =  7     zulässig IODIM =   7",
            " Anzahl der Zwangspunkte    K =  0     zulässig IO-1",
            std::string(13, ' ') + "Speicherindex IZ =  0     zulässig IZDIM =  15",
            std::string(13, ' ') + "Speicherindex IT =  0     zulässig ITDIM =  60",
        };
        EXPECT_EQ(window(), lines);
        EXPECT_EQ(report(), c.screen ? std::vector<std::string>{} : lines);
    }
}

TEST_F(StiffnessFit, ASingularLeastSquaresEndsTheCallAndKeepsThePolynomials) {
    // All inner sections at midspan: the points give the seven coefficients no unique solution.
    const int MST = set_abscissae({0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    set(dist->VNY, {1.0f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f});
    set(dist->VNT, {1.0f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f});
    PARKOF.IOB = PARKOF.IOT = 6;
    PARKOF.P6B.fill(0.25);
    PARKOF.P6T.fill(0.5);
    HIL1.X1A.fill(-1.0f);
    run(MST, MST);
    EXPECT_LT(EINAUS.KRW, 0);
    const auto w = window();
    EXPECT_NE(std::find(w.begin(), w.end(), " MATRIX IST SINGULÄR "), w.end());
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(PARKOF.P6B(j), 0.25);
        EXPECT_EQ(PARKOF.P6T(j), 0.5);
    }
    EXPECT_EQ(HIL1.X1A(2), -1.0f);
}

TEST_F(StiffnessFit, GeneratedDistributionsAllEndWithPolynomialsThroughTheirConstraintPoints) {
    std::mt19937 gen(20240611u);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int calls = 0;
    int modes[3] = {0, 0, 0};  // how the distributions started: trial A, trial B, three variants
    for (int n = 0; n < 300; ++n) {
        SetUp();
        const bool eleven = n % 2 == 1;
        const int MST = sections(eleven ? 0.26f + 0.2f * u(gen) : 0.0f);
        const int NRKRI = n % 3 == 0 ? MST : MST - 1 - n % 4;
        // Falling to between 0.15 and 1.0, optionally with a jump; every fifth rises up to 1.3 first, and
        // some recover from a low critical section towards midspan.
        std::vector<float> r[2];
        for (auto& v : r) {
            const float end = 0.15f + 0.85f * u(gen);
            const float power = 0.5f + 2.5f * u(gen);
            const int jump = u(gen) < 0.3f ? 2 + static_cast<int>(u(gen) * static_cast<float>(MST - 3)) : 0;
            const float rise = n % 5 == 0 ? 0.3f * u(gen) : 0.0f;
            const float recover = NRKRI != MST && n % 4 != 0 ? 0.8f * u(gen) : 0.0f;
            for (int i = 1; i <= MST; ++i) {
                const float s = std::sin(3.1415927f * dist->ZL(i));
                float y = 1.0f + rise * std::sin(2.0f * 3.1415927f * dist->ZL(i)) -
                          (1.0f - end) * std::pow(s, power);
                if (jump > 0 && i >= jump) y -= 0.15f * (1.0f - end);
                if (i > NRKRI) y += recover * static_cast<float>(i - NRKRI) / static_cast<float>(MST - NRKRI);
                v.push_back(i == 1 ? 1.0f : std::max(y, 0.05f));
            }
        }
        mirror(MST);
        for (const auto& v : r) {
            FitReference ref;
            FitChoice ch;
            int IB = 0;
            set(dist->VNY, v);
            prepare_distribution(MST, dist->ZL, dist->VNY, *work, ref);
            ++modes[static_cast<int>(start_analysis(MST, NRKRI, 1, ref, *work, ch, IB))];
        }
        set(dist->VNY, r[0]);
        set(dist->VNT, r[1]);
        run(MST, NRKRI, n % 7);
        ASSERT_GT(EINAUS.KRW, 0) << "distribution " << n;
        ++calls;

        // Every constraint abscissa of the last fit is a data abscissa, and the polynomial passes through
        // the rounded data there.
        const int N = 2 * MST - 1;
        int K = 0;
        for (int i = 1; i <= N; ++i)
            if (work->KZW(i) == 'Z') ++K;
        ASSERT_GE(K, 3);
        for (int i = 1; i <= K; ++i) {
            const int j = work->NZW(i);
            EXPECT_NEAR(ratio(PARKOF.P6T, rounded(work->X1(j))), rounded(work->Y1(j, 1)), 1e-6)
                << "distribution " << n << ", point " << j;
        }
        EXPECT_TRUE(std::isfinite(FABY) && std::isfinite(FABD));
    }
    EXPECT_EQ(calls, 300);
    for (int m : modes) EXPECT_GT(m, 30) << modes[0] << " " << modes[1] << " " << modes[2];
}

}  // namespace

// A distribution no trial fits by the acceptance rules: EIz/EIz0 drops to 0.118 at x/L = 0.1, rises to
// 0.511 and stays at 1.18 from 0.2 to midspan. The trial of the best area runs far out of the range of
// the data; the fallback takes a trial whose curve stays within it (never below 0) and whose integral with
// sin^2 (the weight of the closed-form solution) comes closest to that of the data, and says so.
TEST_F(StiffnessFit, WithoutAnAcceptedTrialTheCurveStaysWithinTheData) {
    const int MST = sections();
    set(dist->VNY, {1.0f, 0.118f, 0.511f, 1.18f, 1.18f, 1.18f, 1.18f, 1.18f, 1.18f, 1.18f});
    set(dist->VNT, falling(MST, 0.3f, 1.0f));
    mirror(MST);
    FitChoice ch;
    FitReference ref;
    TrialFit fit;
    int MPRX = 0;
    fit_distribution(1, MPRX, MST, MST, dist->ZL, dist->VNY, *work, ch, ref, DX, fit);
    ASSERT_GT(EINAUS.KRW, 0);
    ASSERT_EQ(ch.ITER, 0);
    EXPECT_EQ(fit.FALLBACK, 1);
    // The curve of the final fit over the half span.
    for (int i = 1; i <= 51; ++i) {
        EXPECT_GE(work->YZZ(i, 2), 0.118f - 0.0118f) << i;
        EXPECT_LE(work->YZZ(i, 2), 1.18f + 0.0118f) << i;
    }
    // Its integral against the data's, and that of the trial of the best area fitted again.
    auto integral = [&](int NTERMS) {  // midpoint rule over the span, the coefficients in PX
        double s = 0.0;
        const int n = 2000;
        for (int k = 0; k < n; ++k) {
            const double xi = (k + 0.5) / n;
            double y = 1.0;
            for (int j = 2; j <= NTERMS; ++j) y += work->PX(j) * std::pow(xi, j - 1);
            const double sn = std::sin(3.14159265358979 * xi);
            s += y * 2.0 * sn * sn / n;
        }
        return s;
    };
    const double chosen = std::fabs(integral(fit.NTERMS) - ref.TABINT);
    for (int i = 1; i <= ch.BEST.KXZIT; ++i) work->XZW(i) = ch.BEST.XZWIT(i);
    TrialFit best;
    fit_trial(2 * MST - 1, MST, ch.BEST.KXZIT, ch.BEST.IOANZ, 2, ref.FLW, *work, DX, best);
    EXPECT_LT(chosen, std::fabs(integral(best.NTERMS) - ref.TABINT));
    float lowest = 1.0f;
    for (int i = 1; i <= 51; ++i) lowest = std::min(lowest, work->YZZ(i, 2));
    EXPECT_LT(lowest, 0.0f);  // the best area alone dips below 0
}
