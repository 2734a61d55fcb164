#include "girder/energy/twist_energy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace talvor {

namespace {

// The elements of the half span [0, 1/2]: node k at xi = X[k], the twist zero at node 0 (the fork); the
// unknowns are the twists of nodes 1 .. NE, node NE at midspan, where the twist of the whole span, mirrored,
// has no kink.
constexpr int NE = TWIST_ELEMENTS;
constexpr std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// The node abscissae of the elements. Where the factor of theta'^2 under the acting moment all but
// vanishes at a section (the girder twists locally there, or its torsional stiffness drops steeply), the
// slope of the twist, inversely proportional to it, turns over a length that shrinks with the factor, and
// elements of equal length would take that turn as too stiff: the twist would come out too small, on the
// unsafe side. So half of the elements share the span evenly and the other half share the variation of
// the logarithm of the factor evenly: ever shorter where it is small and changes fast, and the mesh moves
// with the moment and the rows continuously, so that no result steps with it.
struct Mesh {
    std::array<double, NE + 1> X{};
};
// Share of the elements that follow the logarithm of the factor.
constexpr double GRADED_SHARE = 0.5;
// Cells per interval between two rows in which the variation of the factor is summed.
constexpr int GRADED_CELLS = 64;

Mesh uniform_mesh() {
    Mesh m;
    for (int k = 0; k <= NE; ++k) m.X[static_cast<std::size_t>(k)] = 0.5 * k / NE;
    return m;
}

// Three Gauss-Legendre points on [0, 1] with their weights: exact for the products of the linear twist
// with the linear rows and the quadratic moment line wherever no row lies inside the element.
constexpr double GX[3] = {0.11270166537925831, 0.5, 0.88729833462074169};
constexpr double GW[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};

// A fitted or computed stiffness that comes near zero would give a lateral stiffness of nothing, and a GIt
// near or below zero a negative St. Venant stiffness: either ratio is taken as at least a thousandth of the
// support's, which leaves the critical moment near zero there.
constexpr double RATIO_MIN = 1.0e-3;

// The moment line m = VM0 M + VMD MD, 1 at midspan, at xi of the first half span (mirrored beyond).
double moment_shape(double VM0, double VMD, double xi) {
    const double xs = std::min(xi, 1.0 - xi);
    return VM0 * 4.0 * xs * (1.0 - xs) + VMD * (3.0 * xs - 4.0 * xs * xs * xs);
}

// ---- tridiagonal matrices over the nodes -----------------------------------------------------------------

using Nodes = std::array<double, NE>;

// A symmetric tridiagonal matrix: d its diagonal, o(i) the coupling of nodes i and i + 1.
struct Tri {
    Nodes d{}, o{};
};

// a^T T b.
double form(const Nodes& a, const Tri& T, const Nodes& b) {
    double s = 0.0;
    for (int i = 0; i < NE; ++i) {
        double r = T.d[at(i)] * b[at(i)];
        if (i > 0) r += T.o[at(i - 1)] * b[at(i - 1)];
        if (i + 1 < NE) r += T.o[at(i)] * b[at(i + 1)];
        s += a[at(i)] * r;
    }
    return s;
}
// T b.
Nodes product(const Tri& T, const Nodes& b) {
    Nodes r{};
    for (int i = 0; i < NE; ++i) {
        r[at(i)] = T.d[at(i)] * b[at(i)];
        if (i > 0) r[at(i)] += T.o[at(i - 1)] * b[at(i - 1)];
        if (i + 1 < NE) r[at(i)] += T.o[at(i)] * b[at(i + 1)];
    }
    return r;
}
double dot(const Nodes& a, const Nodes& b) {
    double s = 0.0;
    for (int i = 0; i < NE; ++i) s += a[at(i)] * b[at(i)];
    return s;
}

// The pivots of the factor L D L^T of a symmetric tridiagonal matrix, or false where the matrix is not
// positive definite (a pivot not positive, or values beyond the reals).
bool factor(const Tri& A, Nodes& pivot) {
    double d = 0.0;
    for (int i = 0; i < NE; ++i) {
        d = i == 0 ? A.d[0] : A.d[at(i)] - A.o[at(i - 1)] * A.o[at(i - 1)] / d;
        if (!(d > 0.0) || !std::isfinite(d)) return false;
        pivot[at(i)] = d;
    }
    return true;
}
// Solves L D L^T x = b with the pivots of `factor`; b becomes x.
void factor_solve(const Tri& A, const Nodes& pivot, Nodes& b) {
    for (int i = 1; i < NE; ++i) b[at(i)] -= A.o[at(i - 1)] / pivot[at(i - 1)] * b[at(i - 1)];
    for (int i = 0; i < NE; ++i) b[at(i)] /= pivot[at(i)];
    for (int i = NE - 2; i >= 0; --i) b[at(i)] -= A.o[at(i)] / pivot[at(i)] * b[at(i + 1)];
}

// Solves A x = b for a symmetric tridiagonal A, positive definite or not, by elimination with partial
// pivoting (a row exchange brings in a second upper diagonal). False, with b as it was, for a matrix that is
// singular to working accuracy (or holds values beyond the reals).
bool solve(const Tri& A, Nodes& b) {
    Nodes dl = A.o, d = A.d, du = A.o, du2{}, x = b;
    double amax = 0.0;
    for (int i = 0; i < NE; ++i) amax = std::max({amax, std::fabs(d[at(i)]), std::fabs(du[at(i)])});
    if (!(amax > 0.0) || !std::isfinite(amax)) return false;
    const double tiny = 1.0e-13 * amax;
    for (int i = 0; i < NE - 1; ++i) {
        if (std::fabs(d[at(i)]) >= std::fabs(dl[at(i)])) {
            if (!(std::fabs(d[at(i)]) > tiny)) return false;
            const double f = dl[at(i)] / d[at(i)];
            d[at(i + 1)] -= f * du[at(i)];
            x[at(i + 1)] -= f * x[at(i)];
        } else {
            // Row i + 1 takes the pivot's place.
            const double f = d[at(i)] / dl[at(i)];
            d[at(i)] = dl[at(i)];
            const double t = d[at(i + 1)];
            d[at(i + 1)] = du[at(i)] - f * t;
            if (i + 2 < NE) {
                du2[at(i)] = du[at(i + 1)];
                du[at(i + 1)] = -f * du2[at(i)];
            }
            du[at(i)] = t;
            const double xt = x[at(i)];
            x[at(i)] = x[at(i + 1)];
            x[at(i + 1)] = xt - f * x[at(i + 1)];
        }
    }
    if (!(std::fabs(d[at(NE - 1)]) > tiny)) return false;
    for (int i = NE - 1; i >= 0; --i) {
        double s = x[at(i)];
        if (i + 1 < NE) s -= du[at(i)] * x[at(i + 1)];
        if (i + 2 < NE) s -= du2[at(i)] * x[at(i + 2)];
        x[at(i)] = s / d[at(i)];
    }
    for (const double v : x)
        if (!std::isfinite(v)) return false;
    b = x;
    return true;
}

// ---- the energy over the elements ------------------------------------------------------------------------

// The quadratic forms of the one-term factors over the whole span (both halves), and the load vectors of
// the pre-deflection: fm_i = int m sin(pi xi) phi_i, fs_i = int sin(pi xi) phi_i, ft_i = int t sin(pi xi)
// phi_i, with phi_i the hat of node i; sine the nodes of sin(pi xi).
struct Forms {
    Tri J, GC, MC, P0, P1, P2, EM, ZC;
    Nodes fm{}, fs{}, ft{}, sine{};
};

// Adds the element matrix [a b; b c] of element k (nodes k and k + 1; node 0 is the fork).
void add(Tri& T, int k, double a, double b, double c) {
    if (k >= 1) {
        T.d[at(k - 1)] += a;
        T.o[at(k - 1)] += b;
    }
    T.d[at(k)] += c;
}
void add(Nodes& v, int k, double a, double b) {
    if (k >= 1) v[at(k - 1)] += a;
    v[at(k)] += b;
}

// sin(pi xi) at the Gauss points of the elements (3 per element, in order), for the pi of the pass and
// the elements of equal length.
struct SineTable {
    double PI = 0.0;
    std::array<double, 3 * NE> s{};
};
const SineTable& sines(double PI) {
    thread_local SineTable t;
    if (t.PI != PI) {
        t.PI = PI;
        const double H = 0.5 / NE;
        for (int k = 0; k < NE; ++k)
            for (int q = 0; q < 3; ++q) t.s[at(3 * k + q)] = std::sin(PI * (k * H + H * GX[q]));
    }
    return t;
}

Forms assemble(double FK5, const StiffnessRows& R, double VM0, double VMD, const Mesh* graded) {
    const double PI = 1.0 / std::sqrt(FK5);
    const SineTable& sine = sines(PI);
    static const Mesh uniform = uniform_mesh();
    const Mesh& mesh = graded != nullptr ? *graded : uniform;
    // The slope and square forms carry 2/pi^2 and count both halves of the span; J and the load vectors
    // count both halves.
    const double SQ = 4.0 * FK5, BOTH = 2.0;
    Forms F;
    RowWalk walk(R);
    for (int k = 0; k < NE; ++k) {
        const double a = mesh.X[at(k)], H = mesh.X[at(k + 1)] - a;
        double gc = 0.0, em = 0.0, zc = 0.0, mc = 0.0;         // int w dxi over the element
        double j[3] = {}, p0[3] = {}, p1[3] = {}, p2[3] = {};  // int w N_a N_a, N_a N_b, N_b N_b
        double fm[2] = {}, fs[2] = {}, ft[2] = {};
        for (int q = 0; q < 3; ++q) {
            const double xi = a + H * GX[q], w = H * GW[q];
            const RowValues v = walk.at(xi);
            const double m = moment_shape(VM0, VMD, xi), t = 2.0 * xi;
            const double e = std::max(v.e, RATIO_MIN), g = std::max(v.g, RATIO_MIN);
            gc += w * g;
            em += w * v.r;
            zc += w * v.z * m;
            mc += w * m;
            const double Na = 1.0 - GX[q], Nb = GX[q];
            const double nn[3] = {Na * Na, Na * Nb, Nb * Nb};
            for (int i = 0; i < 3; ++i) {
                j[i] += w * m * m / e * nn[i];
                p0[i] += w * nn[i];
                p1[i] += w * t * nn[i];
                p2[i] += w * t * t * nn[i];
            }
            const double s = graded != nullptr ? std::sin(PI * xi) : sine.s[at(3 * k + q)];
            fm[0] += w * m * s * Na;
            fm[1] += w * m * s * Nb;
            fs[0] += w * s * Na;
            fs[1] += w * s * Nb;
            ft[0] += w * t * s * Na;
            ft[1] += w * t * s * Nb;
        }
        const double slope = SQ / (H * H);
        add(F.GC, k, slope * gc, -slope * gc, slope * gc);
        add(F.EM, k, slope * em, -slope * em, slope * em);
        add(F.ZC, k, slope * zc, -slope * zc, slope * zc);
        add(F.MC, k, slope * mc, -slope * mc, slope * mc);
        add(F.J, k, BOTH * j[0], BOTH * j[1], BOTH * j[2]);
        add(F.P0, k, SQ * p0[0], SQ * p0[1], SQ * p0[2]);
        add(F.P1, k, SQ * p1[0], SQ * p1[1], SQ * p1[2]);
        add(F.P2, k, SQ * p2[0], SQ * p2[1], SQ * p2[2]);
        add(F.fm, k, BOTH * fm[0], BOTH * fm[1]);
        add(F.fs, k, BOTH * fs[0], BOTH * fs[1]);
        add(F.ft, k, BOTH * ft[0], BOTH * ft[1]);
    }
    for (int i = 0; i < NE; ++i) F.sine[at(i)] = std::sin(PI * mesh.X[at(i + 1)]);
    return F;
}

// The factors of the twist y.
TwistFactors factors(const Forms& F, const Nodes& y) {
    return {form(y, F.J, y),  form(y, F.GC, y), form(y, F.MC, y), form(y, F.P0, y),
            form(y, F.P1, y), form(y, F.P2, y), form(y, F.EM, y), form(y, F.ZC, y)};
}

// The energy over the elements, divided by pi^2 GIt0/(2 L) (the one-term closed form's scale):
// E(mu) = R - mu W - mu^2 C, with R = GC + EM + A (A the load heights), and the forces per unit
// pre-deflection (fv, fq: the moment on the deflected axis, the loads on it) and per unit pre-twist (ft at
// the acting moment).
struct Energy {
    Tri GC, EM, A, R, W, C;
    Nodes fv{}, fq{}, ft{};
    double M = 0.0;
    Tri at_moment(double mu) const {
        Tri E;
        for (int i = 0; i < NE; ++i) {
            E.d[at(i)] = R.d[at(i)] - mu * W.d[at(i)] - mu * mu * C.d[at(i)];
            E.o[at(i)] = R.o[at(i)] - mu * W.o[at(i)] - mu * mu * C.o[at(i)];
        }
        return E;
    }
    // Whether E(mu) is positive definite: the pivots of its factor L D L^T, formed on the way.
    bool positive(double mu) const {
        const double mu2 = mu * mu;
        double d = 0.0;
        for (int i = 0; i < NE; ++i) {
            const std::size_t k = at(i);
            const double a = R.d[k] - mu * W.d[k] - mu2 * C.d[k];
            if (i == 0) {
                d = a;
            } else {
                const double o = R.o[k - 1] - mu * W.o[k - 1] - mu2 * C.o[k - 1];
                d = a - o * o / d;
            }
            if (!(d > 0.0) || !std::isfinite(d)) return false;
        }
        return true;
    }
};

// The factor of theta'^2, GIt + EIr - 2 zM mu m, at a section in units of GIt0: a - mu b.
struct Factor {
    double a, b;
};
Factor factor_at(const GirderEnergy& E, const StiffnessRows& R, double xi) {
    const RowValues v = row_values(R, xi);
    return Factor{std::max(v.g, RATIO_MIN) + v.r, 2.0 / E.GID0 * v.z * moment_shape(E.VM0, E.VMD, xi)};
}

// The least of f between lo and hi by the golden section: its abscissa.
template <class F>
double golden_least(F f, double lo, double hi) {
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = f(x1), f2 = f(x2);
    for (int k = 0; k < 60; ++k) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    return f1 <= f2 ? x1 : x2;
}

// The abscissa of the least of f on the half span: the least of a grid, then the golden section between
// the grid points beside it (midspan with its left neighbour only).
template <class F>
double least_on_half_span(F f) {
    constexpr int GRID = 1000;
    int best = 1;
    double fbest = f(0.5 / GRID);
    for (int k = 2; k <= GRID; ++k) {
        const double v = f(0.5 * k / GRID);
        if (v < fbest) {
            fbest = v;
            best = k;
        }
    }
    const double x = golden_least(f, 0.5 * (best - 1) / GRID, std::min(0.5, 0.5 * (best + 1) / GRID));
    return f(x) <= fbest ? x : 0.5 * best / GRID;
}

// The lowest midspan moment at which the factor a - mu b vanishes at a section, and that section; or no
// moment where the factor falls nowhere. Where it is not positive somewhere at zero moment the girder has
// no critical moment at all.
struct LocalTwist {
    bool stable = true;                                   // the factor is positive at zero moment
    double mu = std::numeric_limits<double>::infinity();  // the moment at which it first vanishes
    double xi = 0.0;                                      // where
};
LocalTwist local_twist(const GirderEnergy& E, const StiffnessRows& R) {
    // The moment at which the factor vanishes (infinite where the moment does not lower it).
    const auto root = [&](double xi) {
        const Factor f = factor_at(E, R, xi);
        return f.b > 0.0 ? f.a / f.b : std::numeric_limits<double>::infinity();
    };
    LocalTwist L;
    constexpr int GRID = 2000;
    for (int k = 1; k < GRID; ++k) {
        const double xi = static_cast<double>(k) / GRID;
        if (!(factor_at(E, R, xi).a > 0.0)) {
            L.stable = false;
            L.xi = xi;
            return L;
        }
    }
    L.xi = least_on_half_span(root);
    L.mu = root(L.xi);
    return L;
}

// The elements for the factor of theta'^2 under the acting moment M, a - M b: false (the elements of equal
// length) where it does not vary along the half span.
bool graded_mesh(const GirderEnergy& E, const StiffnessRows& R, double M, Mesh& mesh) {
    // The logarithm of the factor; where it is not positive (the moment beyond the local twist there),
    // that of a billionth of its largest value.
    double cmax = 0.0;
    for (int k = 0; k <= 1000; ++k) {
        const Factor f = factor_at(E, R, 0.5 * k / 1000);
        cmax = std::max(cmax, f.a - M * f.b);
    }
    if (!(cmax > 0.0) || !std::isfinite(cmax)) return false;
    const double floor = 1.0e-9 * cmax;
    const auto lnc = [&](double xi) {
        const Factor f = factor_at(E, R, xi);
        return std::log(std::max(f.a - M * f.b, floor));
    };
    // The cells: GRADED_CELLS between two rows on the half span, the rows among their ends.
    constexpr int MAXCELLS = GRADED_CELLS * MSDIM_;
    std::array<double, MAXCELLS + 1> x{}, L{}, T{};
    int n = 0;
    for (int r = 0; r + 1 < R.n && R.xi[at(r)] < 0.5; ++r) {
        const double x0 = R.xi[at(r)], x1 = std::min(R.xi[at(r + 1)], 0.5);
        for (int j = 0; j < GRADED_CELLS && n < MAXCELLS; ++j) x[at(n++)] = x0 + (x1 - x0) * j / GRADED_CELLS;
    }
    x[at(n)] = 0.5;
    if (n == 0 || x[0] != 0.0) return false;
    for (int i = 0; i <= n; ++i) L[at(i)] = lnc(x[at(i)]);
    T[0] = 0.0;
    for (int i = 1; i <= n; ++i) T[at(i)] = T[at(i - 1)] + std::fabs(L[at(i)] - L[at(i - 1)]);
    if (!(T[at(n)] > 0.0) || !std::isfinite(T[at(n)])) return false;
    // The share of the span and the share of the variation, from 0 at the fork to 1 at midspan; within a
    // cell the variation of the logarithm, monotone there, at most the cell's.
    const double TT = T[at(n)];
    const auto G = [&](int i, double xi) {
        const double t = std::min(std::fabs(lnc(xi) - L[at(i)]), T[at(i + 1)] - T[at(i)]);
        return (1.0 - GRADED_SHARE) * xi / 0.5 + GRADED_SHARE * (T[at(i)] + t) / TT;
    };
    mesh.X[0] = 0.0;
    mesh.X[at(NE)] = 0.5;
    // Each node by the regula falsi (Illinois) within its cell, where the share grows monotonically.
    int i = 0;
    double Gi = G(0, x[0]), Gn = G(1, x[1]);
    for (int k = 1; k < NE; ++k) {
        const double target = static_cast<double>(k) / NE;
        while (i + 1 < n && Gn <= target) {
            ++i;
            Gi = Gn;
            Gn = G(i + 1, x[at(i + 1)]);
        }
        double a = x[at(i)], b = x[at(i + 1)], fa = Gi - target, fb = Gn - target;
        int side = 0;
        for (int j = 0; j < 60 && b - a > 1.0e-15 * (x[at(i + 1)] - x[at(i)]); ++j) {
            double m = fb != fa ? b - fb * (b - a) / (fb - fa) : 0.5 * (a + b);
            if (!(m > a && m < b)) m = 0.5 * (a + b);
            const double fm = G(i, m) - target;
            if (fm == 0.0) {
                a = b = m;
                break;
            }
            if (fm < 0.0) {
                a = m;
                fa = fm;
                if (side == -1) fb *= 0.5;
                side = -1;
            } else {
                b = m;
                fb = fm;
                if (side == 1) fa *= 0.5;
                side = 1;
            }
            if (std::fabs(fm) < 1.0e-13) break;
        }
        mesh.X[at(k)] = std::fabs(fa) < std::fabs(fb) ? a : b;
    }
    // Every element of some length (where the logarithm turns inside a cell, two nodes could meet).
    for (int k = 1; k < NE; ++k)
        if (!(mesh.X[at(k)] > mesh.X[at(k - 1)] + 1.0e-13)) mesh.X[at(k)] = mesh.X[at(k - 1)] + 1.0e-13;
    return mesh.X[at(NE - 1)] < 0.5;
}

}  // namespace

TwistFactors sine_factors(double FK5, const StiffnessRows& R, double VM0, double VMD) {
    const Forms F = assemble(FK5, R, VM0, VMD, nullptr);
    return factors(F, F.sine);
}

GirderTwist girder_twist(const GirderEnergy& E, const StiffnessRows& R) {
    GirderTwist out;
    const bool valid = E.L > 0.0 && E.EIY0 > 0.0 && E.GID0 > 0.0 && E.BRUCHM != 0.0 && std::isfinite(E.L) &&
                       std::isfinite(E.EIY0) && std::isfinite(E.GID0) && std::isfinite(E.BRUCHM);
    // The elements follow the factor of theta'^2 under the acting moment.
    const LocalTwist local = valid ? local_twist(E, R) : LocalTwist{};
    Mesh graded;
    const bool grade = valid && local.stable && graded_mesh(E, R, std::fabs(E.BRUCHM), graded);
    const Forms F = assemble(E.FK5, R, E.VM0, E.VMD, grade ? &graded : nullptr);
    const Nodes& sine = F.sine;
    out.f = factors(F, sine);
    if (!valid) return out;

    // The energy's matrices and the forces of the pre-deflection.
    Energy G;
    G.M = E.BRUCHM;
    const double WS = 2.0 / E.GID0, CS = 2.0 * E.L * E.L * E.FK5 / (E.EIY0 * E.GID0);
    const auto load = [&](double p0, double p1, double p2) {
        return (8.0 * E.BMUQ0 * (p0 * E.YQ0 + p1 * E.DYQ) + 8.0 * E.BMUG0 * (p0 * E.YG0 + p1 * E.DYG) +
                12.0 * E.BMUGD * (p1 * E.YG0 + p2 * E.DYG)) /
               E.GID0;
    };
    for (int i = 0; i < NE; ++i) {
        const std::size_t k = at(i);
        G.GC.d[k] = F.GC.d[k];
        G.GC.o[k] = F.GC.o[k];
        G.EM.d[k] = F.EM.d[k];
        G.EM.o[k] = F.EM.o[k];
        G.A.d[k] = load(F.P0.d[k], F.P1.d[k], F.P2.d[k]);
        G.A.o[k] = load(F.P0.o[k], F.P1.o[k], F.P2.o[k]);
        G.R.d[k] = G.GC.d[k] + G.EM.d[k] + G.A.d[k];
        G.R.o[k] = G.GC.o[k] + G.EM.o[k] + G.A.o[k];
        G.W.d[k] = WS * F.ZC.d[k];
        G.W.o[k] = WS * F.ZC.o[k];
        G.C.d[k] = CS * F.J.d[k];
        G.C.o[k] = CS * F.J.o[k];
        // (pi/L)^2 M L int m sin(pi xi) phi_i dxi and v0M L int q sin(pi xi) phi_i dxi per unit v0M, over
        // pi^2 GIt0/(2L).
        G.fv[k] = 2.0 * G.M * F.fm[k] / E.GID0;
        G.fq[k] = 2.0 * E.FK5 * (8.0 * (E.BMUQ0 + E.BMUG0) * F.fs[k] + 12.0 * E.BMUGD * F.ft[k]) / E.GID0;
    }
    for (int i = 0; i < NE; ++i)
        if (!std::isfinite(G.R.d[at(i)]) || !std::isfinite(G.R.o[at(i)])) return out;
    // The geometric terms on the pre-twist sin(pi xi): the lateral bending, the load heights, EIr and the
    // shear-centre offset.
    {
        const Nodes c = product(G.C, sine), em = product(G.EM, sine), a = product(G.A, sine),
                    w = product(G.W, sine);
        for (int i = 0; i < NE; ++i)
            G.ft[at(i)] = G.M * G.M * c[at(i)] - em[at(i)] - a[at(i)] + G.M * w[at(i)];
    }

    // The critical moment: the lowest mu at which E(mu) stops being positive definite. The sine's
    // one-term root is an upper bound and starts the bisection.
    Nodes mode{};
    bool moded = false;
    if (local.stable && G.positive(0.0)) {
        const double R0 = form(sine, G.R, sine), W0 = form(sine, G.W, sine), C0 = form(sine, G.C, sine);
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
            // and its factor regular: the twist of the root dominates the solution at once.
            Tri l;
            Nodes pivot{};
            bool factored = false;
            for (double gap = 1.0e-8; gap < 1.0e-2 && !factored; gap *= 10.0) {
                l = G.at_moment(out.MEIG * (1.0 - gap));
                factored = factor(l, pivot);
            }
            if (factored) {
                Nodes y = sine;
                for (int k = 0; k < 3; ++k) {
                    factor_solve(l, pivot, y);
                    const double n = std::sqrt(dot(y, y));
                    for (double& x : y) x /= n;
                }
                const double mid = y[at(NE - 1)];
                if (std::fabs(mid) > 1.0e-6 * std::sqrt(dot(y, y))) {
                    for (double& x : y) x /= mid;
                    mode = y;
                    moded = true;
                    out.f = factors(F, mode);
                }
            }
        }
    }
    if (!moded) mode = sine;
    if (out.f.MC != 0.0) {
        out.EIRW = out.f.EM * E.GID0 / out.f.MC;
        out.YMW = out.f.ZC / out.f.MC;
    }

    // The second-order twist at the acting moment, and the terms of the balance in its shape.
    Nodes b{};
    for (int i = 0; i < NE; ++i) b[at(i)] = G.fv[at(i)] * E.U0 + G.ft[at(i)] * E.T0;
    if (!solve(G.at_moment(G.M), b)) return out;
    const double T1 = b[at(NE - 1)];
    Nodes psi = mode;
    if (T1 != 0.0)
        for (int i = 0; i < NE; ++i) psi[at(i)] = b[at(i)] / T1;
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
