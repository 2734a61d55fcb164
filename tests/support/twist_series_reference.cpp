// The reference energy of a girder's twist (twist_series_reference.h), compiled with optimisation in the
// test support library: its Simpson sums over thousands of nodes and dozens of terms took three quarters
// of the duo-pitch tests when compiled unoptimised with them.
#include "support/twist_series_reference.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace talvor::testing {

namespace twist_series_detail {

// Tests by Cholesky factorisation in place; `a` is taken by value, so the caller's matrix is
// untouched. Only the lower triangle is read (row j up to column j, then column j below it), so
// the upper triangle may hold anything. An empty matrix (n = 0) counts as positive definite.
bool positive_definite(std::vector<double> a, int n) {
    for (int j = 0; j < n; ++j) {
        double d = a[static_cast<std::size_t>(j * n + j)];
        for (int k = 0; k < j; ++k)
            d -= a[static_cast<std::size_t>(j * n + k)] * a[static_cast<std::size_t>(j * n + k)];
        // The negated test also rejects a NaN pivot, which `d <= 0.0` would let through into the
        // square root.
        if (!(d > 0.0)) return false;
        d = std::sqrt(d);
        a[static_cast<std::size_t>(j * n + j)] = d;
        for (int i = j + 1; i < n; ++i) {
            double s = a[static_cast<std::size_t>(i * n + j)];
            for (int k = 0; k < j; ++k)
                s -= a[static_cast<std::size_t>(i * n + k)] * a[static_cast<std::size_t>(j * n + k)];
            a[static_cast<std::size_t>(i * n + j)] = s / d;
        }
    }
    return true;
}

}  // namespace twist_series_detail

// Sums the energy at every node of one Simpson grid over xi = x/L, with term i as sin((2i+1) pi
// xi) and its xi-derivative (2i+1) pi cos((2i+1) pi xi). Only the lower triangle is summed; the
// upper one is copied in at the end.
SeriesEnergy series_energy(const ReferenceGirder& T, int terms) {
    const double PI = 3.14159265358979323846;
    const int N = 6000;  // Simpson intervals over the span (even; midspan is a node)
    const double h = 1.0 / N;
    const int n = terms;
    const std::size_t nn = static_cast<std::size_t>(n * n);
    SeriesEnergy S;
    S.n = n;
    S.K.assign(nn, 0.0);
    S.KG = S.Z = S.G = S.K;
    S.fv.assign(static_cast<std::size_t>(n), 0.0);
    std::vector<double> v(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
    for (int k = 0; k <= N; ++k) {
        const double xi = k * h;
        // Simpson weights h/3 times 1, 4, 2, 4, ..., 4, 1: the ends take 1, odd k take 4, even
        // inner k take 2.
        const double w = (k == 0 || k == N ? 1.0 : k % 2 ? 4.0 : 2.0) * h / 3.0;
        // Mirrors the span about midspan, so every curve of xs is symmetric; xi = 0.8 gives xs =
        // 0.2. At xs = 0.5 both moment shapes are 1, so m there is VM0 + VMD (1 with the
        // defaults).
        const double xs = std::min(xi, 1.0 - xi);
        const double m = T.VM0 * 4.0 * xs * (1.0 - xs) + T.VMD * (3.0 * xs - 4.0 * xs * xs * xs);
        // t rises from 0 at the supports to 1 at midspan, carrying the load heights from YQ0, YG0
        // to YQ0 + DYQ, YG0 + DYG.
        const double t = 2.0 * xs;
        const double e = std::max(T.e(xi), 1.0e-3), g = std::max(T.g(xi), 1.0e-3);
        const double load = 8.0 * T.BMUQ0 * (T.YQ0 + T.DYQ * t) + 8.0 * T.BMUG0 * (T.YG0 + T.DYG * t) +
                            12.0 * T.BMUGD * t * (T.YG0 + T.DYG * t);
        for (int i = 0; i < n; ++i) {
            const double a = (2 * i + 1) * PI;
            v[static_cast<std::size_t>(i)] = std::sin(a * xi);
            d[static_cast<std::size_t>(i)] = a * std::cos(a * xi);
        }
        // x-derivatives are d/L; dx = L dxi.
        const double kd = w * (T.GID0 * g + T.eir(xi, m)) / T.L, kg = w * T.GID0 * g / T.L,
                     kv = w * load / T.L;
        // zd feeds Z (the 2 zM m term under the slope squared); qv feeds G with m^2 over the local
        // EIz, scaled by L from dx = L dxi.
        const double zd = w * 2.0 * T.zm(xi) * m / T.L, qv = w * T.L * m * m / (T.EIY0 * e);
        for (int i = 0; i < n; ++i) {
            // The pre-deflection's force on term i, the Simpson sum of (pi^2/L) m sin(pi xi)
            // sin((2i+1) pi xi).
            S.fv[static_cast<std::size_t>(i)] +=
                w * PI * PI / T.L * m * std::sin(PI * xi) * v[static_cast<std::size_t>(i)];
            for (int j = 0; j <= i; ++j) {
                const std::size_t ij = static_cast<std::size_t>(i * n + j);
                const double dd = d[static_cast<std::size_t>(i)] * d[static_cast<std::size_t>(j)];
                const double vv = v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(j)];
                S.K[ij] += kd * dd + kv * vv;
                S.KG[ij] += kg * dd;
                S.Z[ij] += zd * dd;
                S.G[ij] += qv * vv;
            }
        }
    }
    // Copies each lower entry (i, j) into (j, i) for all four matrices, making them full symmetric
    // row-major matrices.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
            for (std::vector<double>* a : {&S.K, &S.KG, &S.Z, &S.G})
                (*a)[static_cast<std::size_t>(j * n + i)] = (*a)[static_cast<std::size_t>(i * n + j)];
    return S;
}

// Finds the first mu at which K - mu Z - mu^2 G stops being positive definite: 0 if it already
// fails at mu = 0, otherwise hi doubles from 1 until the test fails, then 100 halvings narrow [lo,
// hi], far beyond double precision.
double series_critical_moment(const ReferenceGirder& G, int terms) {
    using twist_series_detail::positive_definite;
    const SeriesEnergy S = series_energy(G, terms);
    const int n = S.n;
    const std::size_t nn = static_cast<std::size_t>(n * n);
    const auto at = [&](double mu) {
        std::vector<double> a(nn);
        for (std::size_t k = 0; k < nn; ++k) a[k] = S.K[k] - mu * S.Z[k] - mu * mu * S.G[k];
        return a;
    };
    if (!positive_definite(at(0.0), n)) return 0.0;
    double lo = 0.0, hi = 1.0;
    while (positive_definite(at(hi), n)) hi *= 2.0;
    for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (lo + hi);
        (positive_definite(at(mid), n) ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The right side uses column 0 of G, K, KG and Z (index i*n), the coupling of term i with sin(pi
// xi), which is the pre-twist's shape; this equals row 0 because the matrices were mirrored.
double series_response(const ReferenceGirder& G, int terms) {
    const SeriesEnergy S = series_energy(G, terms);
    const int n = S.n;
    const double M = G.M;
    std::vector<double> a(static_cast<std::size_t>(n * n)), b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::size_t i1 = static_cast<std::size_t>(i * n);
        b[static_cast<std::size_t>(i)] = G.U0 * M * S.fv[static_cast<std::size_t>(i)] +
                                         G.T0 * (M * M * S.G[i1] - (S.K[i1] - S.KG[i1]) + M * S.Z[i1]);
        for (int j = 0; j < n; ++j) {
            const std::size_t ij = static_cast<std::size_t>(i * n + j);
            a[ij] = S.K[ij] - M * S.Z[ij] - M * M * S.G[ij];
        }
    }
    // Gaussian elimination with partial pivoting.
    for (int c = 0; c < n; ++c) {
        // Partial pivoting: takes the row with the largest magnitude in column c at or below the
        // diagonal.
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[static_cast<std::size_t>(r * n + c)]) >
                std::fabs(a[static_cast<std::size_t>(p * n + c)]))
                p = r;
        for (int k = 0; k < n; ++k)
            std::swap(a[static_cast<std::size_t>(c * n + k)], a[static_cast<std::size_t>(p * n + k)]);
        std::swap(b[static_cast<std::size_t>(c)], b[static_cast<std::size_t>(p)]);
        // Clears column c below the pivot; columns left of c are already zero and are skipped.
        for (int r = c + 1; r < n; ++r) {
            const double f = a[static_cast<std::size_t>(r * n + c)] / a[static_cast<std::size_t>(c * n + c)];
            for (int k = c; k < n; ++k)
                a[static_cast<std::size_t>(r * n + k)] -= f * a[static_cast<std::size_t>(c * n + k)];
            b[static_cast<std::size_t>(r)] -= f * b[static_cast<std::size_t>(c)];
        }
    }
    // Back substitution replaces b by the solution; theta sums each term's midspan value as soon
    // as it is final.
    double theta = 0.0;
    for (int r = n - 1; r >= 0; --r) {
        double s = b[static_cast<std::size_t>(r)];
        for (int k = r + 1; k < n; ++k)
            s -= a[static_cast<std::size_t>(r * n + k)] * b[static_cast<std::size_t>(k)];
        b[static_cast<std::size_t>(r)] = s / a[static_cast<std::size_t>(r * n + r)];
        // sin((2r+1) pi/2) is +1 for even r and -1 for odd r, e.g. r = 1 gives sin(3 pi/2) = -1.
        theta += b[static_cast<std::size_t>(r)] * (r % 2 == 0 ? 1.0 : -1.0);  // sin((2r+1) pi/2)
    }
    return theta;
}

// Assembles linear elements with the coefficients at each element's middle; nodes 0 and `elements`
// are the forks and hold no unknown, so E.n = elements - 1. Stiffness adds k to each inner end and
// -k to the coupling; the load-height and G terms use the mass matrix, 2q or 2c on the diagonal
// and q or c on the coupling.
ElementEnergy element_energy(const ReferenceGirder& T, int elements) {
    const double PI = 3.14159265358979323846;
    ElementEnergy E;
    E.n = elements - 1;
    const double h = 1.0 / elements;
    const std::size_t un = static_cast<std::size_t>(E.n);
    for (std::vector<double>* v : {&E.kd, &E.ko, &E.kgd, &E.kgo, &E.zd, &E.zo, &E.gd, &E.go, &E.fv})
        v->assign(un, 0.0);
    for (int e = 0; e < elements; ++e) {
        const double xi = (e + 0.5) * h, xs = std::min(xi, 1.0 - xi);
        const double m = T.VM0 * 4.0 * xs * (1.0 - xs) + T.VMD * (3.0 * xs - 4.0 * xs * xs * xs);
        const double t = 2.0 * xs;
        const double ev = std::max(T.e(xi), 1.0e-3), g = std::max(T.g(xi), 1.0e-3);
        const double load = 8.0 * T.BMUQ0 * (T.YQ0 + T.DYQ * t) + 8.0 * T.BMUG0 * (T.YG0 + T.DYG * t) +
                            12.0 * T.BMUGD * t * (T.YG0 + T.DYG * t);
        // Element matrices in xi (slopes 1/h): stiffness [1 -1; -1 1]/h, mass [2 1; 1 2] h/6.
        const double k = (T.GID0 * g + T.eir(xi, m)) / T.L / h, kg = T.GID0 * g / T.L / h;
        const double z = 2.0 * T.zm(xi) * m / T.L / h;
        const double q = load / T.L * h / 6.0, c = T.L * m * m / (T.EIY0 * ev) * h / 6.0;
        // The hat function of each end integrates to h/2 over the element, so f gives each end
        // half the element's load taken at its middle.
        const double f = PI * PI / T.L * m * std::sin(PI * xi) * h / 2.0;
        for (int side = 0; side < 2; ++side) {
            // Element e joins full nodes e and e+1, which are inner nodes e - 1 and e; with 4
            // elements, element 0 adds only to inner node 0 and element 3 only to inner node 2.
            const int node = e - 1 + side;  // inner node index of this end
            if (node < 0 || node >= E.n) continue;
            const std::size_t i = static_cast<std::size_t>(node);
            E.kd[i] += k + 2.0 * q;
            E.kgd[i] += kg;
            E.zd[i] += z;
            E.gd[i] += 2.0 * c;
            E.fv[i] += f;
        }
        // Only elements 1 to elements - 2 have two inner ends; with 4 elements, elements 1 and 2
        // give the couplings of nodes (0, 1) and (1, 2).
        if (e >= 1 && e < E.n) {  // both ends inner: the coupling of nodes e - 1 and e
            const std::size_t i = static_cast<std::size_t>(e - 1);
            E.ko[i] += -k + q;
            E.kgo[i] += -kg;
            E.zo[i] += -z;
            E.go[i] += c;
        }
    }
    return E;
}

// Same bracketing and bisection as the series, but positive definiteness comes from the pivots of
// the tridiagonal LDL^T factorisation, one pass over the nodes.
double element_critical_moment(const ReferenceGirder& T, int elements) {
    const ElementEnergy E = element_energy(T, elements);
    const auto positive = [&](double mu) {
        double d = 0.0, o = 0.0;
        for (int i = 0; i < E.n; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            const double a = E.kd[u] - mu * E.zd[u] - mu * mu * E.gd[u];
            // Pivot recurrence d_i = a_i - o_{i-1}^2 / d_{i-1}, with o the coupling kept from the
            // previous node; the first node takes its diagonal alone.
            d = i == 0 ? a : a - o * o / d;
            if (!(d > 0.0)) return false;
            o = E.ko[u] - mu * E.zo[u] - mu * mu * E.go[u];
        }
        return true;
    };
    if (!positive(0.0)) return 0.0;
    double lo = 0.0, hi = 1.0;
    while (positive(hi)) hi *= 2.0;
    for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (lo + hi);
        (positive(mid) ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Builds the tridiagonal system at the acting moment M and solves it by forward elimination and
// back substitution (Thomas algorithm).
double element_response(const ReferenceGirder& T, int elements) {
    const double PI = 3.14159265358979323846;
    const ElementEnergy E = element_energy(T, elements);
    const int n = E.n;
    const double h = 1.0 / elements, M = T.M;
    const std::size_t un = static_cast<std::size_t>(n);
    // The pre-twist's nodes and the geometric terms on it.
    std::vector<double> s0(un), b(un), ad(un), ao(un);
    // Inner node i is full node i + 1 at xi = (i+1) h, so s0 is the pre-twist sin(pi xi) sampled
    // at the nodes.
    for (int i = 0; i < n; ++i) s0[static_cast<std::size_t>(i)] = std::sin(PI * (i + 1) * h);
    const auto geo_d = [&](std::size_t a) { return M * M * E.gd[a] - (E.kd[a] - E.kgd[a]) + M * E.zd[a]; };
    const auto geo_o = [&](std::size_t a) { return M * M * E.go[a] - (E.ko[a] - E.kgo[a]) + M * E.zo[a]; };
    // gs is row u of the tridiagonal geometric matrix times s0, using the couplings to the left
    // and right neighbours where they exist.
    for (int i = 0; i < n; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        double gs = geo_d(u) * s0[u];
        if (i > 0) gs += geo_o(u - 1) * s0[u - 1];
        if (i + 1 < n) gs += geo_o(u) * s0[u + 1];
        b[u] = T.U0 * M * E.fv[u] + T.T0 * gs;
        ad[u] = E.kd[u] - M * E.zd[u] - M * M * E.gd[u];
        ao[u] = E.ko[u] - M * E.zo[u] - M * M * E.go[u];
    }
    // Elimination without pivoting (the system is regular below the critical moment).
    for (int i = 1; i < n; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        // Symmetry lets ao[u - 1] serve as both the sub-diagonal entry eliminated here and the
        // super-diagonal entry that updates ad[u].
        const double f = ao[u - 1] / ad[u - 1];
        ad[u] -= f * ao[u - 1];
        b[u] -= f * b[u - 1];
    }
    b[un - 1] /= ad[un - 1];
    for (int i = n - 2; i >= 0; --i) {
        const std::size_t u = static_cast<std::size_t>(i);
        b[u] = (b[u] - ao[u] * b[u + 1]) / ad[u];
    }
    // Inner index elements/2 - 1 is full node elements/2; for an even count, e.g. 8 elements,
    // index 3 is full node 4 at xi = 0.5.
    return b[static_cast<std::size_t>(elements / 2 - 1)];
}

}  // namespace talvor::testing
