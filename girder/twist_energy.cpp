#include "girder/twist_energy.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// The span rule: 16 points on each half span (the moment shape and the triangle have a kink at
// midspan), ascending; the nodes of the second half are the mirrors of the first's.
constexpr int NODES = 32;
struct SpanRule {
    std::array<double, NODES> xi{}, w{};
};
SpanRule span_rule() {
    SpanRule r;
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k < 16; ++k) {
            const std::size_t n = static_cast<std::size_t>(16 * half + k);
            r.xi[n] = 0.25 * (gl_node(k) + 1.0) + 0.5 * half;
            r.w[n] = 0.25 * gl_weight(k);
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
// comes near or below zero a twist of infinite slope or a negative St. Venant stiffness: either ratio is
// taken as at least a thousandth of the support's, alike in the energy and in the shapes that follow the
// stiffnesses, which leaves the critical moment near zero there.
constexpr double RATIO_MIN = 1.0e-3;

// The distributions along the span at the nodes of the span rule: the moment shape m = VM0 M + VMD MD
// (1 at midspan), the triangle t of the self-weight increase (0 at the supports, 1 at midspan) and the
// stiffness ratios e = EIz/EIz0 and g = GIt/GIt0, each at least RATIO_MIN.
struct SpanValues {
    std::array<double, NODES> m{}, t{}, e{}, g{};
};
SpanValues span_values(const SpanRule& r, double VM0, double VMD) {
    const Parkof& P = PARKOF;
    SpanValues s;
    for (std::size_t n = 0; n < NODES; ++n) {
        const double xi = r.xi[n];
        const double xs = xi <= 0.5 ? xi : 1.0 - xi;  // the shapes are symmetric about midspan
        s.m[n] = VM0 * 4.0 * xs * (1.0 - xs) + VMD * (3.0 * xs - 4.0 * xs * xs * xs);
        s.t[n] = 2.0 * xs;
        s.e[n] = std::max(stiffness_ratio(P.P6B, xi), RATIO_MIN);
        s.g[n] = std::max(stiffness_ratio(P.P6T, xi), RATIO_MIN);
    }
    return s;
}

// A twist shape at the nodes of the span rule: its value and its slope d/dxi.
struct Shape {
    std::array<double, NODES> v{}, d{};
};

// The sine wave sin(k pi xi) of k half waves (k odd: symmetric about midspan).
Shape sine_shape(const SpanRule& r, double PI, int k) {
    Shape s;
    const double a = k * PI;
    for (std::size_t n = 0; n < NODES; ++n) {
        s.v[n] = std::sin(a * r.xi[n]);
        s.d[n] = a * std::cos(a * r.xi[n]);
    }
    return s;
}

// The twists that follow the stiffnesses of the girder, a family in the exponent p >= 0. The slope of a
// member is that of a twist w whose curvature is -sin(pi xi) (EIz0/EIz(xi))^p, taken by the torsional
// stiffness: theta' = w' (GIt0/GIt(xi))^p with w'(1/2) = 0. Where the lateral stiffness falls the twist
// curves more (the lateral bending of a sine-shaped twist under a constant moment), where the torsional
// stiffness falls it turns more (the torque of that twist, taken by the stiffness there); p sets how
// strongly. p = 0, and every p for constant stiffnesses, gives the sine. Each member is built on the first
// half span and mirrored about midspan, so that it vanishes at both forks whatever the fitted curves do;
// 1 at midspan.
//
// With f = sin(pi xi) (EIz0/EIz)^p and F its integral from the support, w' = F(1/2) - F(xi). The family
// keeps what its members share: the points of the nested quadrature (16 Gauss points in each interval
// between the nodes of the span rule's first half and midspan, and 16 in each part of such an interval
// from its start), with the sine and the logarithms of the ratios there (at least 0.001).
class FollowingFamily {
  public:
    FollowingFamily(const SpanRule& r, double PI) {
        const Parkof& P = PARKOF;
        const auto lnE = [&](double x) { return std::log(std::max(stiffness_ratio(P.P6B, x), RATIO_MIN)); };
        const auto lnG = [&](double x) { return std::log(std::max(stiffness_ratio(P.P6T, x), RATIO_MIN)); };
        for (std::size_t k = 0; k < SEG; ++k) {
            a_[k] = k == 0 ? 0.0 : r.xi[k - 1];
            b_[k] = k < 16 ? r.xi[k] : 0.5;
            for (std::size_t j = 0; j < 16; ++j) {
                const double y = point(a_[k], b_[k], j);
                ySin_[k][j] = std::sin(PI * y);
                yLe_[k][j] = lnE(y);
                yLg_[k][j] = lnG(y);
                for (std::size_t l = 0; l < 16; ++l) {
                    const double z = point(a_[k], y, l);
                    zSin_[k][j][l] = std::sin(PI * z);
                    zLe_[k][j][l] = lnE(z);
                }
            }
        }
        for (std::size_t n = 0; n < 16; ++n) nLg_[n] = lnG(r.xi[n]);
    }

    // The member of exponent p.
    Shape shape(double p) const {
        // F at the segment starts and at midspan.
        std::array<double, SEG + 1> Fa{};
        for (std::size_t k = 0; k < SEG; ++k) {
            double sum = 0.0;
            for (std::size_t j = 0; j < 16; ++j) sum += weight(j) * ySin_[k][j] * std::exp(-p * yLe_[k][j]);
            Fa[k + 1] = Fa[k] + 0.5 * (b_[k] - a_[k]) * sum;
        }
        const double FH = Fa[SEG];
        // The twist, node to node, and at midspan.
        std::array<double, SEG + 1> v{};
        for (std::size_t k = 0; k < SEG; ++k) {
            double sum = 0.0;
            for (std::size_t j = 0; j < 16; ++j) {
                const double y = point(a_[k], b_[k], j);
                double fz = 0.0;
                for (std::size_t l = 0; l < 16; ++l)
                    fz += weight(l) * zSin_[k][j][l] * std::exp(-p * zLe_[k][j][l]);
                const double F = Fa[k] + 0.5 * (y - a_[k]) * fz;
                sum += weight(j) * (FH - F) * std::exp(-p * yLg_[k][j]);
            }
            v[k + 1] = v[k] + 0.5 * (b_[k] - a_[k]) * sum;
        }
        const double mid = v[SEG];
        Shape s;
        for (std::size_t n = 0; n < 16; ++n) {
            const std::size_t mirror = NODES - 1 - n;
            s.v[n] = s.v[mirror] = v[n + 1] / mid;
            s.d[n] = (FH - Fa[n + 1]) * std::exp(-p * nLg_[n]) / mid;
            s.d[mirror] = -s.d[n];
        }
        return s;
    }

  private:
    static constexpr std::size_t SEG = 17;  // intervals from the support over the 16 nodes to midspan
    static double point(double a, double b, std::size_t j) {
        return 0.5 * (a + b) + 0.5 * (b - a) * gl_node(static_cast<int>(j));
    }
    static double weight(std::size_t j) { return gl_weight(static_cast<int>(j)); }

    std::array<double, SEG> a_{}, b_{};
    std::array<std::array<double, 16>, SEG> ySin_{}, yLe_{}, yLg_{};
    std::array<std::array<std::array<double, 16>, 16>, SEG> zSin_{}, zLe_{};
    std::array<double, 16> nLg_{};
};

// The factor integrals of one twist shape (or of the product of two, a and b).
DuoPitchFactors shape_factors(const SpanRule& r, const SpanValues& s, const Shape& a, const Shape& b,
                              double FK5) {
    DuoPitchFactors f;
    for (std::size_t n = 0; n < NODES; ++n) {
        const double w = r.w[n];
        const double vv = a.v[n] * b.v[n], dd = a.d[n] * b.d[n] * FK5;  // slopes over pi
        f.J += w * s.m[n] * s.m[n] * vv / s.e[n];
        f.GC += w * s.g[n] * 2.0 * dd;
        f.MC += w * s.m[n] * 2.0 * dd;
        f.P0 += w * 2.0 * vv * FK5;
        f.P1 += w * s.t[n] * 2.0 * vv * FK5;
        f.P2 += w * s.t[n] * s.t[n] * 2.0 * vv * FK5;
    }
    return f;
}

// ---- the energy over the twist shapes -------------------------------------------------------------------

// The shapes: the sines of 1, 3, 5 and 7 half waves, and the twists that follow the stiffnesses for three
// exponents. The sine comes first: the pre-deflection and the pre-twist have its shape.
constexpr int SINES = 4;
constexpr std::array<double, 3> FOLLOW_P = {0.5, 1.0, 2.0};
constexpr int SHAPES = SINES + static_cast<int>(FOLLOW_P.size());

// Dense matrices and vectors over the shapes (row-major), and the midspan values of the shapes.
using ShapeMat = std::array<double, SHAPES * SHAPES>;
using ShapeVec = std::array<double, SHAPES>;
constexpr std::size_t at(int i, int j) {
    return static_cast<std::size_t>(i * SHAPES + j);
}
constexpr std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}
constexpr ShapeVec MIDSPAN = {1.0, -1.0, 1.0, -1.0, 1.0, 1.0, 1.0};  // sin(k pi/2); the others are 1 there

// True when the symmetric matrix a (its leading n x n block) is positive definite: a Cholesky
// factorisation whose every pivot is positive.
bool positive_definite(ShapeMat a, int n) {
    for (int j = 0; j < n; ++j) {
        double d = a[at(j, j)];
        for (int k = 0; k < j; ++k) d -= a[at(j, k)] * a[at(j, k)];
        if (!(d > 0.0)) return false;
        d = std::sqrt(d);
        a[at(j, j)] = d;
        for (int i = j + 1; i < n; ++i) {
            double s = a[at(i, j)];
            for (int k = 0; k < j; ++k) s -= a[at(i, k)] * a[at(j, k)];
            a[at(i, j)] = s / d;
        }
    }
    return true;
}

// Solves a x = b over the leading n x n block by elimination with partial pivoting; b becomes x. False
// for a matrix that is singular to working accuracy (or holds values beyond the reals).
bool solve(ShapeMat a, ShapeVec& b, int n) {
    double amax = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) amax = std::max(amax, std::fabs(a[at(i, j)]));
    if (!(amax > 0.0) || !std::isfinite(amax)) return false;
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[at(r, c)]) > std::fabs(a[at(p, c)])) p = r;
        if (!(std::fabs(a[at(p, c)]) > 1.0e-13 * amax)) return false;
        if (p != c) {
            for (int k = 0; k < n; ++k) std::swap(a[at(c, k)], a[at(p, k)]);
            std::swap(b[at(c)], b[at(p)]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = a[at(r, c)] / a[at(c, c)];
            for (int k = c; k < n; ++k) a[at(r, k)] -= f * a[at(c, k)];
            b[at(r)] -= f * b[at(c)];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        double s = b[at(r)];
        for (int k = r + 1; k < n; ++k) s -= a[at(r, k)] * b[at(k)];
        b[at(r)] = s / a[at(r, r)];
    }
    for (int r = 0; r < n; ++r)
        if (!std::isfinite(b[at(r)])) return false;
    return true;
}

double dot(const ShapeVec& a, const ShapeVec& b) {
    double s = 0.0;
    for (int i = 0; i < SHAPES; ++i) s += a[at(i)] * b[at(i)];
    return s;
}
// a^T M b over all shapes.
double form(const ShapeVec& a, const ShapeMat& M, const ShapeVec& b) {
    double s = 0.0;
    for (int i = 0; i < SHAPES; ++i)
        for (int j = 0; j < SHAPES; ++j) s += a[at(i)] * M[at(i, j)] * b[at(j)];
    return s;
}

// The factors of the twist sum c_i phi_i from the factors of the shape pairs.
DuoPitchFactors combined_factors(const std::array<DuoPitchFactors, SHAPES * SHAPES>& F, const ShapeVec& c) {
    DuoPitchFactors f;
    for (int i = 0; i < SHAPES; ++i)
        for (int j = 0; j < SHAPES; ++j) {
            const double w = c[at(i)] * c[at(j)];
            const DuoPitchFactors& p = F[at(i, j)];
            f.J += w * p.J;
            f.GC += w * p.GC;
            f.MC += w * p.MC;
            f.P0 += w * p.P0;
            f.P1 += w * p.P1;
            f.P2 += w * p.P2;
        }
    return f;
}

// The energy over the shapes, divided by pi^2 GIt0/(2 L) (the one-term closed form's scale):
// E(mu) = R - mu W - mu^2 C, with R = GC + EIr/GIt0 MC + A (A the load heights), and the forces per unit
// pre-deflection (fv, fq: the moment on the deflected axis, the loads on it) and per unit pre-twist (ft
// at the acting moment). The shapes enter through an orthonormal basis of their slopes (columns of T,
// over the shapes; r of them), which drops a shape the others already span.
struct Energy {
    ShapeMat GC{}, EM{}, A{}, R{}, W{}, C{};
    ShapeVec fv{}, fq{}, ft{};
    std::array<ShapeVec, SHAPES> T{};
    int r = 0;
    double M = 0.0;
    ShapeMat RT{}, WT{}, CT{};  // R, W and C in the orthonormal basis

    // Forms the matrices of the orthonormal basis.
    void reduce() {
        for (int a = 0; a < r; ++a)
            for (int b = 0; b <= a; ++b) {
                RT[at(a, b)] = RT[at(b, a)] = form(T[at(a)], R, T[at(b)]);
                WT[at(a, b)] = WT[at(b, a)] = form(T[at(a)], W, T[at(b)]);
                CT[at(a, b)] = CT[at(b, a)] = form(T[at(a)], C, T[at(b)]);
            }
    }
    // E(mu) in the orthonormal basis.
    ShapeMat reduced(double mu) const {
        ShapeMat E{};
        for (std::size_t k = 0; k < E.size(); ++k) E[k] = RT[k] - mu * WT[k] - mu * mu * CT[k];
        return E;
    }
    // The twist over the shapes from coordinates y in the orthonormal basis.
    ShapeVec expand(const ShapeVec& y) const {
        ShapeVec c{};
        for (int a = 0; a < r; ++a)
            for (int i = 0; i < SHAPES; ++i) c[at(i)] += y[at(a)] * T[at(a)][at(i)];
        return c;
    }
};

// Gram-Schmidt of the shapes in the inner product of their slopes, D_ij = int phi_i' phi_j' dxi (twice,
// for accuracy); a shape whose part outside the others' span is below a ten-thousandth of its own norm is
// dropped.
void orthonormal_basis(const ShapeMat& D, Energy& E) {
    const auto inner = [&](const ShapeVec& a, const ShapeVec& b) { return form(a, D, b); };
    E.r = 0;
    for (int j = 0; j < SHAPES; ++j) {
        ShapeVec c{};
        c[at(j)] = 1.0;
        const double n0 = std::sqrt(D[at(j, j)]);
        for (int pass = 0; pass < 2; ++pass)
            for (int a = 0; a < E.r; ++a) {
                const double p = inner(E.T[at(a)], c);
                for (int i = 0; i < SHAPES; ++i) c[at(i)] -= p * E.T[at(a)][at(i)];
            }
        const double n = std::sqrt(std::max(inner(c, c), 0.0));
        if (!(n > 1.0e-4 * n0)) continue;
        for (double& x : c) x /= n;
        E.T[at(E.r++)] = c;
    }
}

}  // namespace

DuoPitchFactors duo_pitch_factors(double FK5, float VM0, float VMD) {
    const SpanRule r = span_rule();
    const SpanValues s = span_values(r, static_cast<double>(VM0), static_cast<double>(VMD));
    const Shape sine = sine_shape(r, 1.0 / std::sqrt(FK5), 1);
    return shape_factors(r, s, sine, sine, FK5);
}

DuoPitchTwist duo_pitch_twist(const DuoPitchEnergy& E) {
    DuoPitchTwist out;
    const SpanRule r = span_rule();
    const SpanValues s = span_values(r, E.VM0, E.VMD);
    const double PI = 1.0 / std::sqrt(E.FK5);

    // The shapes at the nodes of the span rule.
    std::array<Shape, SHAPES> S;
    for (int k = 0; k < SINES; ++k) S[at(k)] = sine_shape(r, PI, 2 * k + 1);
    out.f = shape_factors(r, s, S[0], S[0], E.FK5);
    const bool valid = E.L > 0.0 && E.EIY0 > 0.0 && E.GID0 > 0.0 && E.BRUCHM != 0.0 && std::isfinite(E.L) &&
                       std::isfinite(E.EIY0) && std::isfinite(E.GID0) && std::isfinite(E.BRUCHM);
    if (!valid) return out;
    const FollowingFamily family(r, PI);
    for (std::size_t k = 0; k < FOLLOW_P.size(); ++k) S[SINES + k] = family.shape(FOLLOW_P[k]);

    // The factors of every pair of shapes, the energy's matrices, the slopes' inner products and the
    // forces of the pre-deflection.
    std::array<DuoPitchFactors, SHAPES * SHAPES> F{};
    Energy G;
    ShapeMat D{};
    G.M = E.BRUCHM;
    const double WS = 2.0 * E.YM / E.GID0, CS = 2.0 * E.L * E.L * E.FK5 / (E.EIY0 * E.GID0);
    for (int i = 0; i < SHAPES; ++i)
        for (int j = 0; j <= i; ++j) {
            const DuoPitchFactors f = shape_factors(r, s, S[at(i)], S[at(j)], E.FK5);
            const double load = 8.0 * E.BMUQ0 * (f.P0 * E.YQ0 + f.P1 * E.DYQ) +
                                8.0 * E.BMUG0 * (f.P0 * E.YG0 + f.P1 * E.DYG) +
                                12.0 * E.BMUGD * (f.P1 * E.YG0 + f.P2 * E.DYG);
            double d = 0.0;
            for (std::size_t n = 0; n < NODES; ++n) d += r.w[n] * S[at(i)].d[n] * S[at(j)].d[n];
            for (const std::size_t k : {at(i, j), at(j, i)}) {
                F[k] = f;
                G.GC[k] = f.GC;
                G.EM[k] = f.MC * E.EIR / E.GID0;
                G.A[k] = load / E.GID0;
                G.R[k] = G.GC[k] + G.EM[k] + G.A[k];
                G.W[k] = WS * f.MC;
                G.C[k] = CS * f.J;
                D[k] = d;
            }
        }
    for (int i = 0; i < SHAPES; ++i) {
        double v = 0.0, q = 0.0;
        for (std::size_t n = 0; n < NODES; ++n) {
            const double w = r.w[n] * S[0].v[n] * S[at(i)].v[n];
            v += w * s.m[n];
            q += w * (8.0 * (E.BMUQ0 + E.BMUG0) + 12.0 * E.BMUGD * s.t[n]);
        }
        // (pi/L)^2 M L int m sin phi_i dxi and v0M L int q sin phi_i dxi per unit v0M, over pi^2 GIt0/(2L).
        G.fv[at(i)] = 2.0 * G.M * v / E.GID0;
        G.fq[at(i)] = 2.0 * E.FK5 * q / E.GID0;
        // The geometric terms on the pre-twist sin(pi xi): the lateral bending, the load heights, EIr and
        // the shear-centre offset.
        G.ft[at(i)] = G.M * G.M * G.C[at(i, 0)] - G.EM[at(i, 0)] - G.A[at(i, 0)] + G.M * G.W[at(i, 0)];
    }
    for (double x : G.R)
        if (!std::isfinite(x)) return out;
    orthonormal_basis(D, G);
    if (G.r == 0) return out;
    G.reduce();
    out.shapes = G.r;
    for (int a = 0; a < G.r; ++a)
        for (int k = SINES; k < SHAPES; ++k)
            if (G.T[at(a)][at(k)] != 0.0) out.following = true;

    // The critical moment: the lowest mu at which E(mu) stops being positive definite. Every shape gives an
    // upper bound (its one-term root); the sine's starts the bisection.
    ShapeVec mode{};
    if (positive_definite(G.reduced(0.0), G.r)) {
        const double R0 = G.R[0], W0 = G.W[0], C0 = G.C[0];
        double hi = (-W0 + std::sqrt(W0 * W0 + 4.0 * C0 * R0)) / (2.0 * C0);
        if (!(hi > 0.0) || !std::isfinite(hi)) hi = std::fabs(G.M);
        for (int k = 0; k < 400 && positive_definite(G.reduced(hi), G.r); ++k) hi *= 2.0;
        double lo = 0.0;
        for (int k = 0; k < 200 && hi - lo > 1.0e-14 * hi; ++k) {
            const double mid = 0.5 * (lo + hi);
            (positive_definite(G.reduced(mid), G.r) ? lo : hi) = mid;
        }
        if (std::isfinite(hi) && !positive_definite(G.reduced(hi), G.r)) {
            out.critical = true;
            out.MKR = 0.5 * (lo + hi);
            // Its twist by inverse iteration just below it, from the sine.
            const ShapeMat A = G.reduced(lo);
            ShapeVec y{};
            y[0] = 1.0;
            for (int k = 0; k < 4; ++k) {
                if (!solve(A, y, G.r)) break;
                const double n = std::sqrt(dot(y, y));
                for (double& x : y) x /= n;
            }
            mode = G.expand(y);
            const double mid = dot(mode, MIDSPAN);
            const double scale = std::fabs(mid) > 1.0e-6 * std::sqrt(dot(mode, mode)) ? mid : 1.0;
            for (double& x : mode) x /= scale;
            out.f = combined_factors(F, mode);
        }
    }
    if (!out.critical) mode[0] = 1.0;

    // The second-order twist at the acting moment, and the terms of the balance in its shape.
    ShapeVec y{};
    for (int a = 0; a < G.r; ++a) y[at(a)] = dot(G.T[at(a)], G.fv) * E.U0 + dot(G.T[at(a)], G.ft) * E.T0;
    if (!solve(G.reduced(G.M), y, G.r)) return out;
    const ShapeVec b = G.expand(y);
    const double T1 = dot(b, MIDSPAN);
    ShapeVec psi = mode;
    if (T1 != 0.0)
        for (int i = 0; i < SHAPES; ++i) psi[at(i)] = b[at(i)] / T1;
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
