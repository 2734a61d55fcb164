// Independent references for the elimination and fit tests: a dense solver in long double with partial
// pivoting, the constrained least-squares solution from its optimality (KKT) system, and a reproducible
// random source.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace ref {

using LD = long double;

// Dense row-major square matrix.
struct Matrix {
    int n = 0;
    std::vector<LD> a;
    explicit Matrix(int n_) : n(n_), a(static_cast<std::size_t>(n_) * n_, 0.0L) {}
    LD& operator()(int i, int j) { return a[static_cast<std::size_t>(i) * n + j]; }  // 0-based
    LD operator()(int i, int j) const { return a[static_cast<std::size_t>(i) * n + j]; }
};

// LU with partial pivoting; solves A x = b for every column of B (n x k, row-major) and gives det(A).
inline std::vector<LD> solve(Matrix A, std::vector<LD> B, int k, LD* det = nullptr) {
    const int n = A.n;
    LD d = 1;
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A(r, c)) > std::fabs(A(p, c))) p = r;
        if (p != c) {
            d = -d;
            for (int j = 0; j < n; ++j) std::swap(A(c, j), A(p, j));
            for (int j = 0; j < k; ++j) std::swap(B[c * k + j], B[p * k + j]);
        }
        d *= A(c, c);
        for (int r = c + 1; r < n; ++r) {
            LD q = A(r, c) / A(c, c);
            for (int j = c; j < n; ++j) A(r, j) -= q * A(c, j);
            for (int j = 0; j < k; ++j) B[r * k + j] -= q * B[c * k + j];
        }
    }
    for (int j = 0; j < k; ++j)
        for (int r = n - 1; r >= 0; --r) {
            LD s = B[r * k + j];
            for (int c = r + 1; c < n; ++c) s -= A(r, c) * B[c * k + j];
            B[r * k + j] = s / A(r, r);
        }
    if (det) *det = d;
    return B;
}

// Coefficients c(0..n-1) of the polynomial sum c_j x^j that passes through the first kk points and
// minimises the squared deviations over the others: the KKT system
//   [ 2 P2'P2  C' ] [c     ]   [ 2 P2'y2 ]
//   [ C        0  ] [lambda] = [ y1      ]
// with C the basis rows of the constraint points and P2 those of the ordinary points.
inline std::vector<LD> constrained_polyfit(const std::vector<LD>& x, const std::vector<LD>& y, int n,
                                           int kk) {
    const int m = static_cast<int>(x.size());
    Matrix K(n + kk);
    std::vector<LD> rhs(n + kk, 0.0L);
    auto basis = [&](int i, int j) { return std::pow(x[i], static_cast<LD>(j)); };
    for (int i = kk; i < m; ++i)
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) K(r, c) += 2 * basis(i, r) * basis(i, c);
            rhs[r] += 2 * basis(i, r) * y[i];
        }
    for (int i = 0; i < kk; ++i) {
        for (int c = 0; c < n; ++c) {
            K(n + i, c) = basis(i, c);
            K(c, n + i) = basis(i, c);
        }
        rhs[n + i] = y[i];
    }
    std::vector<LD> sol = solve(K, rhs, 1);
    sol.resize(n);
    return sol;
}

inline LD polyval(const std::vector<LD>& c, LD x) {
    LD s = 0;
    for (int j = static_cast<int>(c.size()) - 1; j >= 0; --j) s = s * x + c[j];
    return s;
}

// Reproducible uniform reals from the standard 32-bit Mersenne twister (its output sequence is fixed).
class Random {
  public:
    explicit Random(std::uint32_t seed) : g_(seed) {}
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(g_()) / 4294967296.0);
    }
    int integer(int lo, int hi) {
        return lo + static_cast<int>(g_() % static_cast<std::uint32_t>(hi - lo + 1));
    }

  private:
    std::mt19937 g_;
};

}  // namespace ref
