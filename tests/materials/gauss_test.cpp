#include "materials/gauss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/farray.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "reference_solvers.h"
#include "support/units_fixture.h"

using namespace talvor;

namespace {

class Elimination : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override { UnitsTest::SetUp(); }
};

// A random matrix with a dominant diagonal (well conditioned) and random right-hand sides.
ref::Matrix random_matrix(ref::Random& rnd, int n) {
    ref::Matrix a(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a(i, j) = rnd.uniform(-1.0, 1.0) + (i == j ? 2.5 * (i % 2 ? 1 : -1) : 0.0);
    return a;
}

template <class Real, int NDIM, int NNDIM>
void load(FMat<Real, NDIM, NNDIM>& A, const ref::Matrix& a) {
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < a.n; ++j) A(i + 1, j + 1) = static_cast<Real>(a(i, j));
}

double rel(long double got, long double want, long double scale) {
    return static_cast<double>(std::fabs(got - want) / scale);
}

}  // namespace

// Solutions with two right-hand sides, the inverse and the determinant of random systems of order 1..7,
// with and without the check column, against a long-double reference.
TEST_F(Elimination, RandomSystemsAgainstLongDoubleReference) {
    ref::Random rnd(20240501);
    for (int trial = 0; trial < 40; ++trial) {
        const int n = 1 + trial % 7;
        const bool withCheck = trial % 2 == 0;
        ref::Matrix a = random_matrix(rnd, n);
        std::vector<ref::LD> b(static_cast<std::size_t>(n) * 2);
        for (auto& v : b) v = rnd.uniform(-10.0, 10.0);
        ref::LD det = 0;
        std::vector<ref::LD> x = ref::solve(a, b, 2, &det);
        std::vector<ref::LD> unit(static_cast<std::size_t>(n) * n, 0.0L);
        for (int i = 0; i < n; ++i) unit[i * n + i] = 1;
        std::vector<ref::LD> inv = ref::solve(a, unit, n);
        ref::LD xs = 0, is = 0;
        for (auto v : x) xs = std::max(xs, std::fabs(v));
        for (auto v : inv) is = std::max(is, std::fabs(v));
        SCOPED_TRACE("n = " + std::to_string(n) + (withCheck ? " with check column" : ""));

        FMat<double, 7, 15> D;
        FMat<float, 7, 15> S;
        FVec<int, 7> icol, irow;
        // Two right-hand sides.
        load(D, a);
        load(S, a);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < 2; ++j) {
                D(i + 1, n + 1 + j) = static_cast<double>(b[i * 2 + j]);
                S(i + 1, n + 1 + j) = static_cast<float>(b[i * 2 + j]);
            }
        double fd = withCheck ? 1e-10 : 0.0;
        float fs = withCheck ? 1e-10f : 0.0f;
        DGAUSS(n, 2, icol, irow, fd, D, nullptr);
        GAUSS(n, 2, fs, S, icol, irow);
        EXPECT_GT(fd, 0.0);
        EXPECT_GT(fs, 0.0f);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < 2; ++j) {
                EXPECT_LT(rel(D(i + 1, n + 1 + j), x[i * 2 + j], xs), 1e-12);
                EXPECT_LT(rel(S(i + 1, n + 1 + j), x[i * 2 + j], xs), 1e-5);
            }
        // Inverse.
        load(D, a);
        load(S, a);
        fd = withCheck ? 1e-10 : 0.0;
        fs = withCheck ? 1e-10f : 0.0f;
        DGAUSS(n, -1, icol, irow, fd, D);
        GAUSS(n, -1, fs, S, icol, irow);
        EXPECT_GT(fd, 0.0);
        EXPECT_GT(fs, 0.0f);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                EXPECT_LT(rel(D(i + 1, n + 1 + j), inv[i * n + j], is), 1e-12);
                EXPECT_LT(rel(S(i + 1, n + 1 + j), inv[i * n + j], is), 1e-5);
            }
        // Determinant alone.
        load(D, a);
        load(S, a);
        fd = withCheck ? 1e-10 : 0.0;
        fs = withCheck ? 1e-10f : 0.0f;
        DGAUSS(n, 0, icol, irow, fd, D);
        GAUSS(n, 0, fs, S, icol, irow);
        EXPECT_LT(rel(D(1, 1), det, std::fabs(det)), 1e-12);
        EXPECT_LT(rel(S(1, 1), det, std::fabs(det)), 1e-5);
        EXPECT_EQ(std::signbit(S(1, 1)), std::signbit(static_cast<double>(det)));
    }
    EXPECT_TRUE(report().empty());  // regular systems write nothing
}

// The exchange matrix: the first pivot is the 1 in row 1, column 2, and the determinant is -1. With
// equal candidates the first one in row order wins, which the pivot records show.
TEST_F(Elimination, PivotOrderAndDeterminantSign) {
    struct Case {
        double a11, a12, a21, a22;
        double det;
        int icol1, irow1;
    } cases[] = {
        {0, 1, 1, 0, -1.0, 2, 1},
        {1, 2, 2, 1, -3.0, 2, 1},   // |2| twice: row 1, column 2 is found first
        {1, -2, 3, 4, 10.0, 2, 2},  // the 4 at row 2, column 2
    };
    for (const Case& c : cases) {
        FMat<double, 2, 3> D;
        FMat<float, 2, 3> S;
        FVec<int, 2> icol, irow;
        D(1, 1) = c.a11, D(1, 2) = c.a12, D(2, 1) = c.a21, D(2, 2) = c.a22;
        S(1, 1) = float(c.a11), S(1, 2) = float(c.a12), S(2, 1) = float(c.a21), S(2, 2) = float(c.a22);
        double fd = 0;
        DGAUSS(2, 0, icol, irow, fd, D);
        EXPECT_DOUBLE_EQ(D(1, 1), c.det);
        EXPECT_EQ(icol(1), c.icol1);
        EXPECT_EQ(irow(1), c.irow1);
        float fs = 0;
        GAUSS(2, 0, fs, S, icol, irow);
        EXPECT_FLOAT_EQ(S(1, 1), float(c.det));
        EXPECT_GT(fs, 0.0f);
    }
}

TEST_F(Elimination, ZeroMatrixStopsAtFirstStepWithWarning) {
    FMat<double, 3, 5> D;  // zero matrix, one (zero) right-hand side, check column
    FVec<int, 3> icol, irow;
    double f = 1e-10;
    int ks = -1;
    DGAUSS(3, 1, icol, irow, f, D, &ks);
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(ks, 1);
    const std::vector<std::string> want = {
        "",
        "          **BEIM ELIMINIEREN VON SPALTE  1 WURDE FESTGESTELLT,",
        "          DASS DIE MATRIX SINGULÄR ODER SCHLECHT KONDITIONIERT IST**",
        "          NACHFOLGEND SIND DIE INDIZES DER GLIEDER ANGEGEBEN,",
        "          DIE DIE SINGULARITÄT VERURSACHT HABEN...",
        "              1    2    3",
    };
    EXPECT_EQ(report(), want);
}

TEST_F(Elimination, NearlySingularSystemGoesOnWithWarning) {
    FMat<double, 2, 4> D;
    FVec<int, 2> icol, irow;
    D(1, 1) = 1, D(1, 2) = 1, D(2, 1) = 1, D(2, 2) = 1 + 1e-11;
    D(1, 3) = 2, D(2, 3) = 2;
    double f = 0;
    int ks = 0;
    DGAUSS(2, 1, icol, irow, f, D, &ks);
    EXPECT_LT(f, 0.0);
    EXPECT_EQ(ks, 2);
    EXPECT_NEAR(D(1, 3), 2.0, 1e-4);
    EXPECT_NEAR(D(2, 3), 0.0, 1e-4);
    const std::vector<std::string> want = {
        "",
        "          **BEIM ELIMINIEREN VON SPALTE  2 WURDE FESTGESTELLT,",
        "          DASS DIE MATRIX SINGULÄR ODER SCHLECHT KONDITIONIERT IST**",
        "          NACHFOLGEND SIND DIE INDIZES DER GLIEDER ANGEGEBEN,",
        "          DIE DIE SINGULARITÄT VERURSACHT HABEN...",
        "              1",
        "",
        "          DIE LÖSUNG WIRD FORTGESETZT, SOLLTE JEDOCH MIT VORSICHT BEHANDELT WERDEN",
        "",
    };
    EXPECT_EQ(report(), want);
}

// A tiny last pivot: the twins decide by their own stop thresholds (1e-20 and 1e-6 of the entry right of
// the matrix) whether to stop or to go on with a doubtful solution.
TEST_F(Elimination, StopThresholdsOfTheTwins) {
    struct Case {
        double rhs2;
        bool doubleStops, singleStops;
    } cases[] = {
        {1e3, false, true},    // |1e-12 / 1e3| = 1e-15
        {1e-9, false, false},  // |1e-12 / 1e-9| = 1e-3
        {-5.0, false, false},  // a negative entry counts as 1e-20
    };
    for (const Case& c : cases) {
        FMat<double, 2, 3> D;
        FMat<float, 2, 3> S;
        FVec<int, 2> icol, irow;
        D(1, 1) = 1, D(2, 2) = 1e-12, D(1, 3) = 1, D(2, 3) = c.rhs2;
        S(1, 1) = 1, S(2, 2) = 1e-12f, S(1, 3) = 1, S(2, 3) = float(c.rhs2);
        double fd = 0;
        float fs = 0;
        DGAUSS(2, 1, icol, irow, fd, D);
        GAUSS(2, 1, fs, S, icol, irow);
        EXPECT_EQ(fd == 0, c.doubleStops) << c.rhs2;
        EXPECT_EQ(fs == 0, c.singleStops) << c.rhs2;
        if (!c.doubleStops) {
            EXPECT_LT(fd, 0.0);
            EXPECT_NEAR(D(2, 3) / (c.rhs2 * 1e12), 1.0, 1e-12);
        }
        if (!c.singleStops) {
            EXPECT_LT(fs, 0.0f);
        }
    }
}

TEST_F(Elimination, OrderZeroAndArraysTooSmall) {
    FMat<double, 2, 2> D;
    FVec<int, 2> icol, irow;
    double f = 1;
    DGAUSS(0, 1, icol, irow, f, D);
    EXPECT_EQ(f, 0.0);
    // The stop test reads the column right of the matrix, so even the determinant needs n + 1 columns.
    f = 0;
    EXPECT_THROW(DGAUSS(2, 0, icol, irow, f, D), ProgrammingError);
    FMat<float, 2, 4> S;
    float fs = 1;  // check column: 2 + 2 + 1 columns needed for the inverse
    EXPECT_THROW(GAUSS(2, -1, fs, S, icol, irow), ProgrammingError);
    EXPECT_TRUE(report().empty());
}
