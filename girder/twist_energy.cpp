#include "girder/twist_energy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "girder/records.h"

namespace talvor {

namespace {

// Gauss-Legendre nodes and weights of 16 points on [-1, 1] (the positive half; the rule is symmetric).
constexpr double GL_X[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274, 0.6178762444026438,
                            0.7554044083550030, 0.8656312023878318, 0.9445750230732326, 0.9894009349916499};
constexpr double GL_W[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025, 0.1495959888165767,
                            0.1246289712555339, 0.0951585116824928, 0.0622535239386479, 0.0271524594117541};

// The 16-point rule on [-1, 1] in ascending order of its nodes.
constexpr double gl_node(int k) {
    return k < 8 ? -GL_X[7 - k] : GL_X[k - 8];
}
constexpr double gl_weight(int k) {
    return k < 8 ? GL_W[7 - k] : GL_W[k - 8];
}

// The twist series: sin(k_i pi xi) with k_i = 2 i + 1, i = 0 .. N - 1. A product of two of them is a sum of
// the cosines cos(2 q pi xi), q = |i - j| and i + j + 1, so q runs from 0 to 2 N - 1; so does the product of
// their slopes.
constexpr int N = TWIST_TERMS;
constexpr int WAVES = 2 * N;
constexpr double odd(int i) {
    return 2.0 * i + 1.0;
}
// sin(k_i pi/2): the midspan value of term i.
constexpr double midspan(int i) {
    return i % 2 == 0 ? 1.0 : -1.0;
}

// The rule of the half span [0, 1/2]: 16 Gauss points on each of 16 panels. The highest cosine,
// cos(2 (2N - 1) pi xi), turns through under 12 rad on a panel, which the 16 points integrate to far below
// the accuracy of the reals the pass carries. The weights and moment shapes are symmetric about midspan
// apart from the fitted stiffness curves, whose two halves are added at each node, so the half span serves
// the whole; the moment line and the triangle have their kink at midspan, the panels' end.
constexpr int PANELS = 16;
constexpr int NODES = 16 * PANELS;
struct HalfRule {
    std::array<double, NODES> xi{}, w{};
};
HalfRule half_rule() {
    HalfRule r;
    const double h = 0.5 / PANELS;
    for (int p = 0; p < PANELS; ++p)
        for (int k = 0; k < 16; ++k) {
            const std::size_t n = static_cast<std::size_t>(16 * p + k);
            r.xi[n] = h * (p + 0.5 * (gl_node(k) + 1.0));
            r.w[n] = 0.5 * h * gl_weight(k);
        }
    return r;
}

// A fitted stiffness ratio 1 - sum c_j xi^j.
double stiffness_ratio(const FVec<double, 6>& c, double xi) {
    double p = 0.0;
    for (int j = 6; j >= 1; --j) p = (p + c(j)) * xi;
    return 1.0 - p;
}

// A fitted EIz curve that comes near zero would give a lateral stiffness of nothing, and a GIt curve that
// comes near or below zero a negative St. Venant stiffness: either ratio is taken as at least a thousandth
// of the support's, which leaves the critical moment near zero there.
constexpr double RATIO_MIN = 1.0e-3;
double lateral_ratio(double xi) {
    return std::max(stiffness_ratio(PARKOF.P6B, xi), RATIO_MIN);
}
double torsional_ratio(double xi) {
    return std::max(stiffness_ratio(PARKOF.P6T, xi), RATIO_MIN);
}

// The moment line m = VM0 M + VMD MD, 1 at midspan, at xi of the first half span (mirrored beyond).
double moment_shape(double VM0, double VMD, double xi) {
    const double xs = std::min(xi, 1.0 - xi);
    return VM0 * 4.0 * xs * (1.0 - xs) + VMD * (3.0 * xs - 4.0 * xs * xs * xs);
}

// The cosine moments Q_w(q) = int_0^1 w(xi) cos(2 q pi xi) dxi of the weights of the energy, for
// q < waves (the others stay 0).
enum Weight : std::size_t { BENDING, TORSION, MOMENT, UNIT, TRIANGLE, TRIANGLE2, WEIGHTS };
using Moments = std::array<std::array<double, WAVES>, WEIGHTS>;
Moments cosine_moments(double PI, double VM0, double VMD, std::size_t waves = WAVES) {
    const HalfRule r = half_rule();
    Moments Q{};
    for (std::size_t n = 0; n < NODES; ++n) {
        const double xi = r.xi[n];
        const double m = moment_shape(VM0, VMD, xi), t = 2.0 * xi;
        // Each weight with its mirror about midspan added: the integral over the whole span.
        std::array<double, WEIGHTS> w{};
        w[BENDING] = m * m * (1.0 / lateral_ratio(xi) + 1.0 / lateral_ratio(1.0 - xi));
        w[TORSION] = torsional_ratio(xi) + torsional_ratio(1.0 - xi);
        w[MOMENT] = 2.0 * m;
        w[UNIT] = 2.0;
        w[TRIANGLE] = 2.0 * t;
        w[TRIANGLE2] = 2.0 * t * t;
        for (double& x : w) x *= r.w[n];
        // cos(2 q pi xi) by its three-term recurrence.
        const double c1 = std::cos(2.0 * PI * xi);
        double cm = 1.0, c = 1.0;
        for (std::size_t q = 0; q < waves; ++q) {
            for (std::size_t k = 0; k < WEIGHTS; ++k) Q[k][q] += w[k] * c;
            const double next = q == 0 ? c1 : 2.0 * c1 * c - cm;
            cm = c;
            c = next;
        }
    }
    return Q;
}

// ---- the energy over the series --------------------------------------------------------------------------

// Matrices and vectors over the series (row-major). The coordinates are y_i = k_i c_i for the twist
// sum c_i sin(k_i pi xi): in them the slopes of the terms have equal norms, and the energy is well scaled.
using SeriesMat = std::array<double, N * N>;
using SeriesVec = std::array<double, N>;
constexpr std::size_t at(int i, int j) {
    return static_cast<std::size_t>(i * N + j);
}
constexpr std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

double dot(const SeriesVec& a, const SeriesVec& b) {
    double s = 0.0;
    for (int i = 0; i < N; ++i) s += a[at(i)] * b[at(i)];
    return s;
}
// a^T M b.
double form(const SeriesVec& a, const SeriesMat& M, const SeriesVec& b) {
    double s = 0.0;
    for (int i = 0; i < N; ++i) {
        double r = 0.0;
        for (int j = 0; j < N; ++j) r += M[at(i, j)] * b[at(j)];
        s += a[at(i)] * r;
    }
    return s;
}
// The midspan value of the twist of the coordinates y.
double midspan_value(const SeriesVec& y) {
    double s = 0.0;
    for (int i = 0; i < N; ++i) s += midspan(i) * y[at(i)] / odd(i);
    return s;
}

// The Cholesky factor of a symmetric matrix (its lower triangle), or false where the matrix is not
// positive definite (a pivot not positive, or values beyond the reals).
bool cholesky(SeriesMat& a) {
    for (int j = 0; j < N; ++j) {
        double d = a[at(j, j)];
        for (int k = 0; k < j; ++k) d -= a[at(j, k)] * a[at(j, k)];
        if (!(d > 0.0) || !std::isfinite(d)) return false;
        d = std::sqrt(d);
        a[at(j, j)] = d;
        for (int i = j + 1; i < N; ++i) {
            double s = a[at(i, j)];
            for (int k = 0; k < j; ++k) s -= a[at(i, k)] * a[at(j, k)];
            a[at(i, j)] = s / d;
        }
    }
    return true;
}
// Solves L L^T x = b with the Cholesky factor L; b becomes x.
void cholesky_solve(const SeriesMat& l, SeriesVec& b) {
    for (int i = 0; i < N; ++i) {
        double s = b[at(i)];
        for (int k = 0; k < i; ++k) s -= l[at(i, k)] * b[at(k)];
        b[at(i)] = s / l[at(i, i)];
    }
    for (int i = N - 1; i >= 0; --i) {
        double s = b[at(i)];
        for (int k = i + 1; k < N; ++k) s -= l[at(k, i)] * b[at(k)];
        b[at(i)] = s / l[at(i, i)];
    }
}

// Solves a x = b by elimination with partial pivoting. False, with b as it was, for a matrix that is
// singular to working accuracy (or holds values beyond the reals).
bool solve(SeriesMat a, SeriesVec& b) {
    SeriesVec x = b;
    double amax = 0.0;
    for (const double v : a) amax = std::max(amax, std::fabs(v));
    if (!(amax > 0.0) || !std::isfinite(amax)) return false;
    for (int c = 0; c < N; ++c) {
        int p = c;
        for (int r = c + 1; r < N; ++r)
            if (std::fabs(a[at(r, c)]) > std::fabs(a[at(p, c)])) p = r;
        if (!(std::fabs(a[at(p, c)]) > 1.0e-13 * amax)) return false;
        if (p != c) {
            for (int k = 0; k < N; ++k) std::swap(a[at(c, k)], a[at(p, k)]);
            std::swap(x[at(c)], x[at(p)]);
        }
        for (int r = c + 1; r < N; ++r) {
            const double f = a[at(r, c)] / a[at(c, c)];
            for (int k = c; k < N; ++k) a[at(r, k)] -= f * a[at(c, k)];
            x[at(r)] -= f * x[at(c)];
        }
    }
    for (int r = N - 1; r >= 0; --r) {
        double s = x[at(r)];
        for (int k = r + 1; k < N; ++k) s -= a[at(r, k)] * x[at(k)];
        x[at(r)] = s / a[at(r, r)];
    }
    for (const double v : x)
        if (!std::isfinite(v)) return false;
    b = x;
    return true;
}

// The integrals of the one-term factors of the pair of terms i and j, in the coordinates y.
DuoPitchFactors pair_factors(const Moments& Q, double FK5, int i, int j) {
    const std::size_t d = static_cast<std::size_t>(std::abs(i - j)), s = static_cast<std::size_t>(i + j + 1);
    const double kk = odd(i) * odd(j);
    return {0.5 * (Q[BENDING][d] - Q[BENDING][s]) / kk,
            Q[TORSION][d] + Q[TORSION][s],
            Q[MOMENT][d] + Q[MOMENT][s],
            FK5 * (Q[UNIT][d] - Q[UNIT][s]) / kk,
            FK5 * (Q[TRIANGLE][d] - Q[TRIANGLE][s]) / kk,
            FK5 * (Q[TRIANGLE2][d] - Q[TRIANGLE2][s]) / kk};
}
// The same for every pair of terms.
struct FactorMatrices {
    SeriesMat J{}, GC{}, MC{}, P0{}, P1{}, P2{};
};
FactorMatrices factor_matrices(const Moments& Q, double FK5) {
    FactorMatrices F;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            const DuoPitchFactors f = pair_factors(Q, FK5, i, j);
            F.J[at(i, j)] = f.J;
            F.GC[at(i, j)] = f.GC;
            F.MC[at(i, j)] = f.MC;
            F.P0[at(i, j)] = f.P0;
            F.P1[at(i, j)] = f.P1;
            F.P2[at(i, j)] = f.P2;
        }
    return F;
}
// The factors of the twist of the coordinates y.
DuoPitchFactors combined_factors(const FactorMatrices& F, const SeriesVec& y) {
    return {form(y, F.J, y),  form(y, F.GC, y), form(y, F.MC, y),
            form(y, F.P0, y), form(y, F.P1, y), form(y, F.P2, y)};
}

// The energy over the series, divided by pi^2 GIt0/(2 L) (the one-term closed form's scale):
// E(mu) = R - mu W - mu^2 C, with R = GC + EIr/GIt0 MC + A (A the load heights), and the forces per unit
// pre-deflection (fv, fq: the moment on the deflected axis, the loads on it) and per unit pre-twist (ft
// at the acting moment).
struct Energy {
    SeriesMat GC{}, EM{}, A{}, R{}, W{}, C{};
    SeriesVec fv{}, fq{}, ft{};
    double M = 0.0;
    SeriesMat at_moment(double mu) const {
        SeriesMat E{};
        for (std::size_t k = 0; k < E.size(); ++k) E[k] = R[k] - mu * W[k] - mu * mu * C[k];
        return E;
    }
    bool positive(double mu) const {
        SeriesMat E = at_moment(mu);
        return cholesky(E);
    }
};

// The lowest midspan moment at which the factor of theta'^2, GIt + EIr m - 2 zM mu m, vanishes at a
// section (in units of GIt0: a(xi) - mu b(xi)), and that section; or no moment where the factor falls
// nowhere. Where it is not positive somewhere at zero moment the girder has no critical moment at all.
struct LocalTwist {
    bool stable = true;                                   // the factor is positive at zero moment
    double mu = std::numeric_limits<double>::infinity();  // the moment at which it first vanishes
    double xi = 0.0;                                      // where
};
LocalTwist local_twist(const DuoPitchEnergy& E) {
    const double ER = E.EIR / E.GID0, ZM = 2.0 * E.YM / E.GID0;
    const auto a = [&](double xi) { return torsional_ratio(xi) + ER * moment_shape(E.VM0, E.VMD, xi); };
    const auto b = [&](double xi) { return ZM * moment_shape(E.VM0, E.VMD, xi); };
    // The moment at which the factor vanishes at xi (infinite where the moment does not lower it).
    const auto root = [&](double xi) {
        const double bx = b(xi);
        return bx > 0.0 ? a(xi) / bx : std::numeric_limits<double>::infinity();
    };
    LocalTwist L;
    constexpr int GRID = 2000;
    int best = 0;
    for (int k = 1; k < GRID; ++k) {
        const double xi = static_cast<double>(k) / GRID;
        if (!(a(xi) > 0.0)) {
            L.stable = false;
            L.xi = xi;
            return L;
        }
        const double mu = root(xi);
        if (mu < L.mu) {
            L.mu = mu;
            best = k;
        }
    }
    if (best == 0) return L;
    // The least of the moments between the grid points beside the best one, by golden section.
    double lo = static_cast<double>(best - 1) / GRID, hi = static_cast<double>(best + 1) / GRID;
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = root(x1), f2 = root(x2);
    for (int k = 0; k < 60; ++k) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = root(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = root(x2);
        }
    }
    L.xi = f1 <= f2 ? x1 : x2;
    L.mu = std::min({L.mu, f1, f2});
    return L;
}

}  // namespace

DuoPitchFactors duo_pitch_factors(double FK5, float VM0, float VMD) {
    // The sine with itself takes the moments of q = 0 and 1 alone.
    const Moments Q =
        cosine_moments(1.0 / std::sqrt(FK5), static_cast<double>(VM0), static_cast<double>(VMD), 2);
    return pair_factors(Q, FK5, 0, 0);
}

DuoPitchTwist duo_pitch_twist(const DuoPitchEnergy& E) {
    DuoPitchTwist out;
    const double PI = 1.0 / std::sqrt(E.FK5);
    const Moments Q = cosine_moments(PI, E.VM0, E.VMD);
    const FactorMatrices F = factor_matrices(Q, E.FK5);
    SeriesVec sine{};
    sine[0] = 1.0;
    out.f = combined_factors(F, sine);
    const bool valid = E.L > 0.0 && E.EIY0 > 0.0 && E.GID0 > 0.0 && E.BRUCHM != 0.0 && std::isfinite(E.L) &&
                       std::isfinite(E.EIY0) && std::isfinite(E.GID0) && std::isfinite(E.BRUCHM);
    if (!valid) return out;

    // The energy's matrices and the forces of the pre-deflection.
    Energy G;
    G.M = E.BRUCHM;
    const double WS = 2.0 * E.YM / E.GID0, CS = 2.0 * E.L * E.L * E.FK5 / (E.EIY0 * E.GID0);
    for (std::size_t k = 0; k < G.R.size(); ++k) {
        const double load = 8.0 * E.BMUQ0 * (F.P0[k] * E.YQ0 + F.P1[k] * E.DYQ) +
                            8.0 * E.BMUG0 * (F.P0[k] * E.YG0 + F.P1[k] * E.DYG) +
                            12.0 * E.BMUGD * (F.P1[k] * E.YG0 + F.P2[k] * E.DYG);
        G.GC[k] = F.GC[k];
        G.EM[k] = F.MC[k] * E.EIR / E.GID0;
        G.A[k] = load / E.GID0;
        G.R[k] = G.GC[k] + G.EM[k] + G.A[k];
        G.W[k] = WS * F.MC[k];
        G.C[k] = CS * F.J[k];
    }
    for (int i = 0; i < N; ++i) {
        const std::size_t lo = at(i), hi = at(i + 1);
        // (pi/L)^2 M L int m sin(pi xi) phi_i dxi and v0M L int q sin(pi xi) phi_i dxi per unit v0M, over
        // pi^2 GIt0/(2L): int f sin(pi xi) sin(k_i pi xi) dxi = (Q_f(i) - Q_f(i + 1))/2.
        G.fv[at(i)] = G.M * (Q[MOMENT][lo] - Q[MOMENT][hi]) / E.GID0 / odd(i);
        G.fq[at(i)] = E.FK5 *
                      (8.0 * (E.BMUQ0 + E.BMUG0) * (Q[UNIT][lo] - Q[UNIT][hi]) +
                       12.0 * E.BMUGD * (Q[TRIANGLE][lo] - Q[TRIANGLE][hi])) /
                      E.GID0 / odd(i);
        // The geometric terms on the pre-twist sin(pi xi): the lateral bending, the load heights, EIr and
        // the shear-centre offset.
        G.ft[at(i)] = G.M * G.M * G.C[at(i, 0)] - G.EM[at(i, 0)] - G.A[at(i, 0)] + G.M * G.W[at(i, 0)];
    }
    for (const double x : G.R)
        if (!std::isfinite(x)) return out;

    // The critical moment of the series: the lowest mu at which E(mu) stops being positive definite. The
    // sine's one-term root is an upper bound and starts the bisection.
    SeriesVec mode{};
    const LocalTwist local = local_twist(E);
    if (local.stable && G.positive(0.0)) {
        const double R0 = G.R[0], W0 = G.W[0], C0 = G.C[0];
        double hi = (-W0 + std::sqrt(W0 * W0 + 4.0 * C0 * R0)) / (2.0 * C0);
        if (!(hi > 0.0) || !std::isfinite(hi)) hi = std::fabs(G.M);
        for (int k = 0; k < 400 && G.positive(hi); ++k) hi *= 2.0;
        double lo = 0.0;
        for (int k = 0; k < 200 && hi - lo > 1.0e-12 * hi; ++k) {
            const double mid = 0.5 * (lo + hi);
            (G.positive(mid) ? lo : hi) = mid;
        }
        if (std::isfinite(hi) && !G.positive(hi)) {
            out.critical = true;
            out.MEIG = 0.5 * (lo + hi);
            out.MKR = out.MEIG;
            if (local.mu < out.MEIG) {
                out.MKR = local.mu;
                out.local = true;
                out.XLOC = local.xi;
            }
            // Its twist by inverse iteration a relative 1e-8 below the root, where E is positive definite
            // and its Cholesky factor regular: the twist of the root dominates the solution at once.
            SeriesMat l{};
            bool factored = false;
            for (double gap = 1.0e-8; gap < 1.0e-2 && !factored; gap *= 10.0) {
                l = G.at_moment(out.MEIG * (1.0 - gap));
                factored = cholesky(l);
            }
            if (factored) {
                SeriesVec y{};
                for (int i = 0; i < N; ++i) y[at(i)] = 1.0 / odd(i);  // a start with every term
                for (int k = 0; k < 3; ++k) {
                    cholesky_solve(l, y);
                    const double n = std::sqrt(dot(y, y));
                    for (double& x : y) x /= n;
                }
                const double mid = midspan_value(y);
                if (std::fabs(mid) > 1.0e-6 * std::sqrt(dot(y, y))) {
                    for (double& x : y) x /= mid;
                    mode = y;
                    out.f = combined_factors(F, mode);
                }
            }
        }
    }
    if (!out.critical || midspan_value(mode) == 0.0) mode = sine;

    // The second-order twist at the acting moment, and the terms of the balance in its shape.
    SeriesVec b{};
    for (int i = 0; i < N; ++i) b[at(i)] = G.fv[at(i)] * E.U0 + G.ft[at(i)] * E.T0;
    if (!solve(G.at_moment(G.M), b)) return out;
    const double T1 = midspan_value(b);
    SeriesVec psi = mode;
    if (T1 != 0.0)
        for (int i = 0; i < N; ++i) psi[at(i)] = b[at(i)] / T1;
    const double S0 = E.GID0 / (2.0 * E.L * E.FK5);  // pi^2 GIt0/(2 L)
    out.T1 = T1;
    out.N1 = S0 * form(psi, G.GC, psi);
    out.N2 = S0 * (form(psi, G.EM, psi) - G.M * form(psi, G.W, psi));
    out.N3 = S0 * form(psi, G.A, psi);
    out.Z1 = S0 * (E.U0 * dot(psi, G.fv) + G.M * G.M * form(psi, G.C, psi) * T1);
    out.Z2 = S0 * E.U0 * dot(psi, G.fq);
    out.Z3 = S0 * E.T0 * dot(psi, G.ft);
    // The pass carries them as 4-byte reals.
    out.response = true;
    for (const double x : {out.T1, out.N1, out.N2, out.N3, out.Z1, out.Z2, out.Z3})
        if (!(std::fabs(x) < 1.0e30)) out.response = false;
    return out;
}

}  // namespace talvor
