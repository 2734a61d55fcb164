// An independent reference for the critical moment and the second-order twist of a girder: the same
// energy as the program's (lateral bending with EIz under My^2 after v is eliminated,
// GIt + EIr - 2 zM My under the twist's slope squared, EIr and zM of each section or EIr m and a constant zM,
// the loads at their heights above the shear centre of each section at the acting loads, the moment line m =
// VM0 M + VMD MD, the stiffness ratios at least a thousandth), on the same stiffness curves, with the twist
// as a series of odd sine terms. The energy over the series is K - mu Z - mu^2 G for the midspan moment mu;
// the critical moment is the lowest mu at which it stops being positive definite, found by bisection with a
// Cholesky test. The second-order twist at the acting moment M solves (K - M Z - M^2 G) b = f, with the
// pre-deflection v0M sin(pi x/L) acting through the moment on the deflected axis, f_i = (pi/L)^2 v0M int M m
// sin(pi x/L) phi_i dx, and the geometric terms on the pre-twist theta0M sin(pi x/L), f_i += [M^2 G - (K -
// K_GIt) + M Z]_i1 theta0M (the St. Venant stiffness acts on the twist of the load only); theta1 = sum b_n
// sin(n pi/2). The loads set on the pre-deflected axis a second time (the program's Z2) are not in it.
// Integrals by Simpson's rule on a fine grid, apart from the program's quadrature.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace talvor::testing {

struct ReferenceGirder {
    double L = 0, EIY0 = 0, GID0 = 0, EIR = 0, YM = 0;
    double M = 0, U0 = 0, T0 = 0;               // acting midspan moment, pre-deflection, pre-twist
    double VM0 = 1, VMD = 0;                    // moment shape: shares of the uniform and triangular loads
    double BMUQ0 = 0, BMUG0 = 0, BMUGD = 0;     // midspan moments of the load parts at the acting load
    double YQ0 = 0, YG0 = 0, DYQ = 0, DYG = 0;  // load heights at the support and their change to midspan
    std::function<double(double)> e, g;         // EIz/EIz0 and GIt/GIt0 along xi = x/L
    // EIr [force unit*m^2] and zM [m] of each section along xi; where not given, EIR m and YM.
    std::function<double(double)> r, z;
    double eir(double xi, double m) const { return r ? r(xi) : EIR * m; }
    double zm(double xi) const { return z ? z(xi) : YM; }
};

// A function given at rows 0 = x_0 < x_1 < ... < x_n = 1/2, linear between them, mirrored about midspan.
struct RowFunction {
    std::vector<double> x, y;
    double operator()(double xi) const {
        const double xs = std::min(xi, 1.0 - xi);
        std::size_t k = 0;
        while (k + 2 < x.size() && x[k + 1] <= xs) ++k;
        const double s = std::clamp((xs - x[k]) / (x[k + 1] - x[k]), 0.0, 1.0);
        return y[k] + s * (y[k + 1] - y[k]);
    }
};

namespace twist_series_detail {

// True when the symmetric matrix (row-major, n x n) is positive definite.
inline bool positive_definite(std::vector<double> a, int n) {
    for (int j = 0; j < n; ++j) {
        double d = a[static_cast<std::size_t>(j * n + j)];
        for (int k = 0; k < j; ++k)
            d -= a[static_cast<std::size_t>(j * n + k)] * a[static_cast<std::size_t>(j * n + k)];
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

// The energy over `terms` odd sine terms: K (with the load heights), KG (its St. Venant part), Z, G
// (row-major), and the pre-deflection's force per unit v0M and unit moment, fv.
struct SeriesEnergy {
    int n = 0;
    std::vector<double> K, KG, Z, G, fv;
};

inline SeriesEnergy series_energy(const ReferenceGirder& T, int terms) {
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
        const double w = (k == 0 || k == N ? 1.0 : k % 2 ? 4.0 : 2.0) * h / 3.0;
        const double xs = std::min(xi, 1.0 - xi);
        const double m = T.VM0 * 4.0 * xs * (1.0 - xs) + T.VMD * (3.0 * xs - 4.0 * xs * xs * xs);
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
        const double zd = w * 2.0 * T.zm(xi) * m / T.L, qv = w * T.L * m * m / (T.EIY0 * e);
        for (int i = 0; i < n; ++i) {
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
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
            for (std::vector<double>* a : {&S.K, &S.KG, &S.Z, &S.G})
                (*a)[static_cast<std::size_t>(j * n + i)] = (*a)[static_cast<std::size_t>(i * n + j)];
    return S;
}

// The critical midspan moment of the girder with `terms` odd sine terms of the twist.
inline double series_critical_moment(const ReferenceGirder& G, int terms) {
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

// The second-order twist at midspan of the girder at its acting moment, with `terms` odd sine terms,
// from its pre-deflection and pre-twist (without the loads set on the pre-deflected axis a second time).
inline double series_response(const ReferenceGirder& G, int terms) {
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
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[static_cast<std::size_t>(r * n + c)]) >
                std::fabs(a[static_cast<std::size_t>(p * n + c)]))
                p = r;
        for (int k = 0; k < n; ++k)
            std::swap(a[static_cast<std::size_t>(c * n + k)], a[static_cast<std::size_t>(p * n + k)]);
        std::swap(b[static_cast<std::size_t>(c)], b[static_cast<std::size_t>(p)]);
        for (int r = c + 1; r < n; ++r) {
            const double f = a[static_cast<std::size_t>(r * n + c)] / a[static_cast<std::size_t>(c * n + c)];
            for (int k = c; k < n; ++k)
                a[static_cast<std::size_t>(r * n + k)] -= f * a[static_cast<std::size_t>(c * n + k)];
            b[static_cast<std::size_t>(r)] -= f * b[static_cast<std::size_t>(c)];
        }
    }
    double theta = 0.0;
    for (int r = n - 1; r >= 0; --r) {
        double s = b[static_cast<std::size_t>(r)];
        for (int k = r + 1; k < n; ++k)
            s -= a[static_cast<std::size_t>(r * n + k)] * b[static_cast<std::size_t>(k)];
        b[static_cast<std::size_t>(r)] = s / a[static_cast<std::size_t>(r * n + r)];
        theta += b[static_cast<std::size_t>(r)] * (r % 2 == 0 ? 1.0 : -1.0);  // sin((2r+1) pi/2)
    }
    return theta;
}

// The energy of the girder with a twist linear between `elements` + 1 equally spaced nodes over the span
// (zero at both forks), the energy's coefficients taken at the middle of each element: a discretisation
// apart from any series, which follows a twist as short as an element. Tridiagonal matrices over the inner
// nodes: K (with the load heights), its St. Venant part KG, Z and G, each by its diagonal d and its
// coupling o of node i with i + 1; and the pre-deflection's force per unit v0M and unit moment, fv.
struct ElementEnergy {
    int n = 0;  // inner nodes
    std::vector<double> kd, ko, kgd, kgo, zd, zo, gd, go, fv;
};

inline ElementEnergy element_energy(const ReferenceGirder& T, int elements) {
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
        const double f = PI * PI / T.L * m * std::sin(PI * xi) * h / 2.0;
        for (int side = 0; side < 2; ++side) {
            const int node = e - 1 + side;  // inner node index of this end
            if (node < 0 || node >= E.n) continue;
            const std::size_t i = static_cast<std::size_t>(node);
            E.kd[i] += k + 2.0 * q;
            E.kgd[i] += kg;
            E.zd[i] += z;
            E.gd[i] += 2.0 * c;
            E.fv[i] += f;
        }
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

// The critical midspan moment of the girder over `elements` elements. Where the factor of theta'^2,
// GIt + EIr - 2 zM mu m, vanishes at a section as the moment rises, the twist gathers there, and this
// moment tends to the one at which it vanishes; a sine series of a fixed length stays above it. Each
// Cholesky test of the tridiagonal matrix costs a pass over the nodes.
inline double element_critical_moment(const ReferenceGirder& T, int elements) {
    const ElementEnergy E = element_energy(T, elements);
    const auto positive = [&](double mu) {
        double d = 0.0, o = 0.0;
        for (int i = 0; i < E.n; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            const double a = E.kd[u] - mu * E.zd[u] - mu * mu * E.gd[u];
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

// The second-order twist at midspan of the girder at its acting moment over `elements` elements, from its
// pre-deflection and pre-twist (without the loads set on the pre-deflected axis a second time):
// (K - M Z - M^2 G) b = f as for the series, solved by elimination of the tridiagonal system.
inline double element_response(const ReferenceGirder& T, int elements) {
    const double PI = 3.14159265358979323846;
    const ElementEnergy E = element_energy(T, elements);
    const int n = E.n;
    const double h = 1.0 / elements, M = T.M;
    const std::size_t un = static_cast<std::size_t>(n);
    // The pre-twist's nodes and the geometric terms on it.
    std::vector<double> s0(un), b(un), ad(un), ao(un);
    for (int i = 0; i < n; ++i) s0[static_cast<std::size_t>(i)] = std::sin(PI * (i + 1) * h);
    const auto geo_d = [&](std::size_t a) { return M * M * E.gd[a] - (E.kd[a] - E.kgd[a]) + M * E.zd[a]; };
    const auto geo_o = [&](std::size_t a) { return M * M * E.go[a] - (E.ko[a] - E.kgo[a]) + M * E.zo[a]; };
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
        const double f = ao[u - 1] / ad[u - 1];
        ad[u] -= f * ao[u - 1];
        b[u] -= f * b[u - 1];
    }
    b[un - 1] /= ad[un - 1];
    for (int i = n - 2; i >= 0; --i) {
        const std::size_t u = static_cast<std::size_t>(i);
        b[u] = (b[u] - ao[u] * b[u + 1]) / ad[u];
    }
    return b[static_cast<std::size_t>(elements / 2 - 1)];
}

// The one-term factors k1 to k5 of a duo-pitch twist, as the results page prints them (k2 = -k4).
struct OneTermFactors {
    double k1 = 0, k2 = 0, k3 = 0, k4 = 0, k50 = 0, k51 = 0, k52 = 0;
};

// The midspan moment that the one-term closed form gives with these factors for the girder, with EIr and
// zM as the page prints them beside the factors (of the rows, weighted by the twist of the factors):
// c1 = sqrt(k1) k2 zM pi/L sqrt(EIz0/GIt0), H the load-height term,
// c = sqrt(k1) pi (c1 + sqrt(k3 + c1^2 + k4 EIr/GIt0 + H/GIt0)), M = c sqrt(EIz0 GIt0)/L.
inline double one_term_moment(const ReferenceGirder& T, const OneTermFactors& k, double PI, double EIR,
                              double YM) {
    const double W = std::sqrt(k.k1);
    const double c1 = W * k.k2 * YM * PI / T.L * std::sqrt(T.EIY0 / T.GID0);
    const double H = 8.0 * T.BMUQ0 * (k.k50 * T.YQ0 + k.k51 * T.DYQ) +
                     8.0 * T.BMUG0 * (k.k50 * T.YG0 + k.k51 * T.DYG) +
                     12.0 * T.BMUGD * (k.k51 * T.YG0 + k.k52 * T.DYG);
    const double rad = k.k3 + c1 * c1 + k.k4 * EIR / T.GID0 + H / T.GID0;
    return W * PI * (c1 + std::sqrt(rad)) * std::sqrt(T.EIY0 * T.GID0) / T.L;
}

}  // namespace talvor::testing
