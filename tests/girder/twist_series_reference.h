// An independent reference for the critical moment of a duo-pitch girder: the same energy as the
// program's (lateral bending with EIz under My^2 after v is eliminated, GIt + EIr m - 2 zM My under the
// twist's slope squared, the loads at their heights above the shear centre of each section at the acting
// loads, the moment line m = VM0 M + VMD MD), on the same stiffness curves, with the twist as a series of
// odd sine terms. The energy over the series is K - mu Z - mu^2 G for the midspan moment mu; the critical
// moment is the lowest mu at which it stops being positive definite, found by bisection with a Cholesky
// test. Integrals by Simpson's rule on a fine grid, apart from the program's quadrature.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace talvor::testing {

struct TaperedGirder {
    double L = 0, EIY0 = 0, GID0 = 0, EIR = 0, YM = 0;
    double VM0 = 1, VMD = 0;                    // moment shape: shares of the uniform and triangular loads
    double BMUQ0 = 0, BMUG0 = 0, BMUGD = 0;     // midspan moments of the load parts at the acting load
    double YQ0 = 0, YG0 = 0, DYQ = 0, DYG = 0;  // load heights at the support and their change to midspan
    std::function<double(double)> e, g;         // EIz/EIz0 and GIt/GIt0 along xi = x/L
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

// The critical midspan moment of the girder with `terms` odd sine terms of the twist.
inline double series_critical_moment(const TaperedGirder& G, int terms) {
    using twist_series_detail::positive_definite;
    const double PI = 3.14159265358979323846;
    const int N = 6000;  // Simpson intervals over the span (even; midspan is a node)
    const double h = 1.0 / N;
    const int n = terms;
    const std::size_t nn = static_cast<std::size_t>(n * n);
    std::vector<double> K(nn, 0.0), Z(nn, 0.0), Q(nn, 0.0);
    std::vector<double> v(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
    for (int k = 0; k <= N; ++k) {
        const double xi = k * h;
        const double w = (k == 0 || k == N ? 1.0 : k % 2 ? 4.0 : 2.0) * h / 3.0;
        const double xs = std::min(xi, 1.0 - xi);
        const double m = G.VM0 * 4.0 * xs * (1.0 - xs) + G.VMD * (3.0 * xs - 4.0 * xs * xs * xs);
        const double t = 2.0 * xs;
        const double e = std::max(G.e(xi), 1.0e-3), g = G.g(xi);
        const double load = 8.0 * G.BMUQ0 * (G.YQ0 + G.DYQ * t) + 8.0 * G.BMUG0 * (G.YG0 + G.DYG * t) +
                            12.0 * G.BMUGD * t * (G.YG0 + G.DYG * t);
        for (int i = 0; i < n; ++i) {
            const double a = (2 * i + 1) * PI;
            v[static_cast<std::size_t>(i)] = std::sin(a * xi);
            d[static_cast<std::size_t>(i)] = a * std::cos(a * xi);
        }
        // x-derivatives are d/L; dx = L dxi.
        const double kd = w * (G.GID0 * g + G.EIR * m) / G.L, kv = w * load / G.L;
        const double zd = w * 2.0 * G.YM * m / G.L, qv = w * G.L * m * m / (G.EIY0 * e);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j <= i; ++j) {
                const std::size_t ij = static_cast<std::size_t>(i * n + j);
                const double dd = d[static_cast<std::size_t>(i)] * d[static_cast<std::size_t>(j)];
                const double vv = v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(j)];
                K[ij] += kd * dd + kv * vv;
                Z[ij] += zd * dd;
                Q[ij] += qv * vv;
            }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) {
            K[static_cast<std::size_t>(j * n + i)] = K[static_cast<std::size_t>(i * n + j)];
            Z[static_cast<std::size_t>(j * n + i)] = Z[static_cast<std::size_t>(i * n + j)];
            Q[static_cast<std::size_t>(j * n + i)] = Q[static_cast<std::size_t>(i * n + j)];
        }
    const auto at = [&](double mu) {
        std::vector<double> a(nn);
        for (std::size_t k = 0; k < nn; ++k) a[k] = K[k] - mu * Z[k] - mu * mu * Q[k];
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

}  // namespace talvor::testing
