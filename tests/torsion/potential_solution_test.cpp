// The elimination on the influence matrix and the row control of the potential method.
#include "torsion/potential_solution.h"

#include <cmath>
#include <random>
#include <sstream>

#include "torsion/potential_method.h"
#include "torsion/records.h"
#include "torsion_fixture.h"

namespace talvor::testing {
namespace {

class PotentialSolution : public TorsionTest {};

// Gaussian elimination with partial pivoting in double precision, the reference solve.
std::vector<double> solve_double(std::vector<std::vector<double>> a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::abs(a[r][c]) > std::abs(a[p][c])) p = r;
        std::swap(a[p], a[c]);
        std::swap(b[p], b[c]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (std::size_t c = n; c-- > 0;) {
        double s = b[c];
        for (std::size_t k = c + 1; k < n; ++k) s -= a[c][k] * x[k];
        x[c] = s / a[c][c];
    }
    return x;
}

TEST_F(PotentialSolution, OneTriangulationSolvesFourRightHandSides) {
    constexpr int N = 99;
    std::mt19937 gen(4711);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int trial = 0; trial < 3; ++trial) {
        std::vector<std::vector<double>> a(N, std::vector<double>(N));
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j) {
                // Diagonally weighted, rows in shuffled magnitude so that the pivot search has work to do.
                const float v = u(gen) + (i == j ? 8.0f : 0.0f);
                MATR.A(i + 1, j + 1) = v;
                a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = v;
            }
        }
        std::vector<std::vector<double>> rhs(4, std::vector<double>(N));
        FVec<float, 185> R[4];
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < N; ++i) {
                const float v = u(gen);
                R[k](i + 1) = v;
                rhs[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = v;
            }

        int ID = -5;
        BTRIAN(N, R[0], 0.0f, ID);
        EXPECT_EQ(ID, 0);
        FVec<float, 185> X;
        for (int k = 0; k < 4; ++k) {
            if (k > 0) BNEURS(N, R[k]);
            BRUECK(N, R[k], X);
            const auto x = solve_double(a, rhs[static_cast<std::size_t>(k)]);
            double worst = 0.0, largest = 0.0;
            for (int i = 0; i < N; ++i) {
                worst = std::max(worst, std::abs(X(i + 1) - x[static_cast<std::size_t>(i)]));
                largest = std::max(largest, std::abs(x[static_cast<std::size_t>(i)]));
            }
            EXPECT_LT(worst / largest, 1e-5) << "trial " << trial << ", right-hand side " << k;
        }
        // The replayed reductions leave the pivot bookkeeping as the triangulation left it.
        for (int c = 1; c <= N; ++c) ASSERT_TRUE(MATR.KONTR(c) >= 1 && MATR.KONTR(c) <= N);
    }
}

TEST_F(PotentialSolution, ZeroColumnIsCountedAsOneDefect) {
    constexpr int N = 5;
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j)
            MATR.A(i, j) = (j == 3) ? 0.0f : (i == j ? 4.0f : 1.0f / static_cast<float>(i + j));
    FVec<float, 185> R;
    int ID = -5;
    BTRIAN(N, R, 0.0f, ID);
    EXPECT_EQ(ID, 1);
}

TEST_F(PotentialSolution, SquareSeesItsContourUnderTwoPiAndEachStripUnderNearlyPi) {
    STEU.LZA = 4;
    potential_polygon({{0.0f, 0.3f}, {0.0f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.3f}});
    TORPOT();
    // The reported row sums and diagonal elements, fifteen to a line.
    const auto& r = report();
    std::size_t k = 0;
    while (k < r.size() && r[k] != "      Zeilenkontrolle der Koeffizientenmatrix") ++k;
    ASSERT_LT(k + 10, r.size());
    auto values = [&](std::size_t first) {
        std::vector<double> v;
        for (std::size_t l = first; l < first + 4; ++l) {
            std::istringstream in(r[l]);
            for (double x; in >> x;) v.push_back(x);
        }
        return v;
    };
    const auto sums = values(k + 1), diagonal = values(k + 7);
    ASSERT_EQ(sums.size(), 60u);
    ASSERT_EQ(diagonal.size(), 60u);
    for (double s : sums) EXPECT_NEAR(s / (2.0 * 3.14159265), 1.0, 0.001);
    for (double d : diagonal) EXPECT_NEAR(d, 3.14159265, 0.05);
}

TEST_F(PotentialSolution, SideThroughAStripEndGivesFiniteConstants) {
    // A side of this polygon runs through an end of one of its strips, in 4-byte reals exactly: the area
    // integral's terms there have the limit 0 (not 0/0).
    potential_polygon(
        {{-0.1f, 0.587f}, {-0.1f, 0.0f}, {0.1f, 0.0f}, {0.1f, 0.65f}, {0.3f, 0.65f}, {0.3f, 0.733f}});
    TORPOT();
    ASSERT_TRUE(std::isfinite(TOST.TWS));
    ASSERT_TRUE(std::isfinite(TOST.TWM));
    EXPECT_NEAR(TOST.TWS / TOST.TWM, 1.0, 0.001);
}

}  // namespace
}  // namespace talvor::testing
