// The elimination on the influence matrix and the row control of the potential method.
#include "torsion/potential_solution.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <vector>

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

TEST_F(PotentialSolution, RhombusSeesItsContourUnderTwoPiAndEachStripUnderNearlyPi) {
    STEU.LZA = 4;
    // Sides of 0.3 m at 80 degrees: sixty strips of 0.02 m.
    const float c = 0.3f * std::cos(1.3962634f), s = 0.3f * std::sin(1.3962634f);
    potential_polygon({{c, s}, {0.0f, 0.0f}, {0.3f, 0.0f}, {0.3f + c, s}});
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

// Integral over the polygon (u, v in the axes of a strip of half width BI on v = 0) of the angle under which
// the strip is seen, atan((u + BI)/v) - atan((u - BI)/v), by quadrature. Along each line v = const the angle
// is integrated over the polygon's chords in closed form (an antiderivative in u is
// w atan(w/v) - v/2 ln(w^2 + v^2) with w = u -+ BI); across the lines by 20-point Gauss-Legendre on the
// bands between the corners' levels and the strip's line, each band cut into intervals that grow
// geometrically away from the strip's line, where the integrand is singular.
double angle_quadrature(const std::vector<double>& u, const std::vector<double>& v, double BI) {
    // 20-point Gauss-Legendre: the positive nodes and their weights.
    static const double X[10] = {
        0.0765265211334973, 0.2277858511416451, 0.3737060887154195, 0.5108670019508271, 0.6360536807265150,
        0.7463319064601508, 0.8391169718222189, 0.9122344282513259, 0.9639719272779138, 0.9931285991850949};
    static const double W[10] = {
        0.1527533871307260, 0.1491729864726038, 0.1420961093183822, 0.1316886384491765, 0.1181945319615183,
        0.1019301198172405, 0.0832767415767047, 0.0626720483341090, 0.0406014298003870, 0.0176140071391523};
    const std::size_t n = u.size();
    auto H = [](double w, double vv) { return w * std::atan(w / vv) - 0.5 * vv * std::log(w * w + vv * vv); };
    auto chords = [&](double vv) {
        std::vector<double> cuts;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            if ((v[i] <= vv && vv < v[j]) || (v[j] <= vv && vv < v[i]))
                cuts.push_back(u[i] + (vv - v[i]) * (u[j] - u[i]) / (v[j] - v[i]));
        }
        std::sort(cuts.begin(), cuts.end());
        double sum = 0.0;
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2)
            sum +=
                H(cuts[k + 1] + BI, vv) - H(cuts[k + 1] - BI, vv) - H(cuts[k] + BI, vv) + H(cuts[k] - BI, vv);
        return sum;
    };
    auto gauss = [&](double a, double b) {
        const double m = 0.5 * (a + b), h = 0.5 * (b - a);
        double sum = 0.0;
        for (int k = 0; k < 10; ++k) sum += W[k] * (chords(m - h * X[k]) + chords(m + h * X[k]));
        return h * sum;
    };
    // A band 0 <= a < b on one side of the strip's line (s = +1 in front, -1 behind).
    auto band = [&](double a, double b, double s) {
        double lo = a > 0.0 ? a : 1e-14 * b, sum = 0.0;
        while (lo < b) {
            const double hi = std::min(b, 2.0 * lo);
            sum += s > 0.0 ? gauss(lo, hi) : gauss(-hi, -lo);
            lo = hi;
        }
        return sum;
    };
    std::vector<double> levels(v);
    levels.push_back(0.0);
    std::sort(levels.begin(), levels.end());
    double total = 0.0;
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
        const double a = levels[k], b = levels[k + 1];
        if (b <= a) continue;
        total += a >= 0.0 ? band(a, b, 1.0) : band(-b, -a, -1.0);
    }
    return total;
}

TEST_F(PotentialSolution, AreaIntegralOfEveryStripAgreesWithAQuadratureOfTheAngle) {
    // Non-convex polygons with oblique sides that cross the lines through the ends of strips behind them:
    // a T with a widened foot, an I with haunched flanges, a chevron and a stepped 13-corner body.
    const Corners cases[] = {
        t_with_widened_foot_body(),
        haunched_i_body(),
        {{0.0f, 0.0f}, {0.6f, 0.3f}, {1.2f, 0.0f}, {1.2f, 0.25f}, {0.6f, 0.55f}, {0.0f, 0.25f}},
        stepped_13_corner_body(),
    };
    int crossing_strips = 0;
    for (const Corners& c : cases) {
        potential_polygon(c);
        TORPOT();
        ASSERT_GT(EINAUS.NDA, 0);
        const int NN = KOOR.NN, M = RAWE.M;
        for (int i = 1; i <= M; ++i) RAWE.QY(i) = 0.0f;
        double worst = 0.0;
        for (int s = 1; s <= M; ++s) {
            // The strip's own integral: unit charge on strip s, none on the others.
            for (int i = 1; i <= M; ++i) RAWE.QX(i) = i == s ? 1.0f : 0.0f;
            float VOLX = 0.0f, VOLY = 0.0f;
            VOLUM(VOLX, VOLY);
            std::vector<double> u(static_cast<std::size_t>(NN)), v(static_cast<std::size_t>(NN));
            const double CA = RAWE.CA(s), SA = RAWE.SA(s), BI = RAWE.BR(s) / 2.0;
            bool crosses = false;
            for (int k = 1; k <= NN; ++k) {
                const double x = KOOR.X(k) - static_cast<double>(RAWE.UL(s));
                const double y = KOOR.Y(k) - static_cast<double>(RAWE.VL(s));
                u[static_cast<std::size_t>(k - 1)] = CA * x + SA * y;
                v[static_cast<std::size_t>(k - 1)] = CA * y - SA * x;
            }
            for (std::size_t k = 0; k < u.size(); ++k) {
                const std::size_t l = (k + 1) % u.size();
                for (double e : {-BI, BI}) {
                    const double a = u[k] - e, b = u[l] - e;
                    if (a * b < 0.0 && v[k] + a / (a - b) * (v[l] - v[k]) < 0.0) crosses = true;
                }
            }
            crossing_strips += crosses ? 1 : 0;
            const double reference = angle_quadrature(u, v, BI);

            worst = std::max(worst, std::abs(VOLX - reference));
        }
        // Relative to the integral's bound, pi times the area. In 4-byte reals the closed form's terms for a
        // shallow side far behind the strip cancel from magnitudes near 20 to the last digits, which leaves
        // about 1e-6 of noise on strips that no cut touches as well.
        EXPECT_LT(worst / (3.14159265 * QUER.F), 1e-5) << "polygon of " << c.size() << " corners";
    }
    EXPECT_GT(crossing_strips, 20);  // the cases do reach the cut lines
}

}  // namespace
}  // namespace talvor::testing
