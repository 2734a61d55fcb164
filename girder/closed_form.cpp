#include "girder/closed_form.h"

#include <algorithm>
#include <cmath>

#include "girder/records.h"

namespace talvor {

ClosedFormConstants closed_form_constants(float PI) {
    ClosedFormConstants c;
    c.PIR8 = static_cast<double>(PI);
    c.PI1 = 2.0f / PI;
    c.PI2 = PI * PI;
    c.PI4 = c.PI2 * c.PI2;
    c.FPI1 = 4.0f * c.PI4 + 180.0f;
    c.FPI2 = c.PI2 / 3.0f + 1.0f;
    c.FPI3 = c.PI2 / 3.0f - 1.0f;
    c.FK5 = 1.0 / (c.PIR8 * c.PIR8);
    c.FK4 = static_cast<float>(static_cast<double>(2.0f / 3.0f) - 2.0 * c.FK5);
    c.FK3 = 1.0;
    c.FK2 = -c.FK4;
    c.FK1 = 7.5f * c.PI4 / c.FPI1;
    c.WU1 = std::sqrt(c.FK1);
    c.FPI7 = static_cast<float>(c.FK5 + 0.25);
    c.FPI8 = static_cast<float>(c.FK5 + static_cast<double>(1.0f / 6.0f));
    return c;
}

std::array<double, 13> sine_square_moments(double FK5) {
    const double R2PI = 0.5 * std::sqrt(FK5);  // 1/(2 pi)
    std::array<double, 13> m{};
    double C = 0.0, S = 0.0;  // C_0, S_0
    m[0] = 1.0 - C;
    for (int n = 1; n <= 12; ++n) {
        const double Cn = -n * S * R2PI;
        const double Sn = -R2PI + n * C * R2PI;
        C = Cn;
        S = Sn;
        m[static_cast<std::size_t>(n)] = 1.0 / (n + 1) - C;
    }
    return m;
}

void PARFAK(double FK5, double& FPI1PB, double& FPI1PT, double& FPI3P, double& FPI6) {
    const Parkof& P = PARKOF;
    const std::array<double, 13> m = sine_square_moments(FK5);

    // Powers of 1/pi^2.
    const double P2 = FK5, P4 = FK5 * FK5, P6 = P4 * FK5, P8 = P6 * FK5;

    // Coefficient of c_j in each integral (j = 1..6): the moment-shape integrals of xi^j, in closed form.
    // Uniform-load moment with its derivative term.
    const double K3[6] = {1.0 / 3.0 - P2,
                          1.0 / 5.0 - P2,
                          2.0 / 15.0 - P2,
                          2.0 / 21.0 - P2 - P4 + 15.0 * P6,
                          1.0 / 14.0 - P2 - 5.0 / 2.0 * P4 + 75.0 / 2.0 * P6,
                          1.0 / 18.0 - P2 - 9.0 / 2.0 * P4 + 195.0 / 2.0 * P6 - 315.0 * P8};
    FPI1PB = FPI1PT = FPI3P = 0.0;
    for (int j = 1; j <= 6; ++j) {
        const double b = P.P6B(j), t = P.P6T(j);
        const double mj = m[static_cast<std::size_t>(j)];
        const std::size_t k = static_cast<std::size_t>(j - 1);
        FPI1PB += b * mj;
        FPI1PT += t * mj;
        FPI3P += b * K3[k];
    }

    // B T = sum_k Z_k xi^k with Z_k = sum_{i+j=k} c_i^B c_j^T, k = 2..12.
    FPI6 = 0.0;
    for (int k = 2; k <= 12; ++k) {
        double Z = 0.0;
        for (int i = 1; i <= 6; ++i) {
            const int j = k - i;
            if (j >= 1 && j <= 6) Z += P.P6B(i) * P.P6T(j);
        }
        FPI6 += Z * m[static_cast<std::size_t>(k)];
    }
}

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
// comes near zero a twist of infinite slope: either ratio is taken as at least a thousandth of the
// support's where it divides, which leaves the critical moment near zero there.
constexpr double RATIO_MIN = 1.0e-3;

// The distributions along the span at the nodes of the span rule: the moment shape m = VM0 M + VMD MD
// (1 at midspan), the triangle t of the self-weight increase (0 at the supports, 1 at midspan) and the
// stiffness ratios e = EIz/EIz0 (floored) and g = GIt/GIt0.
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
        s.g[n] = stiffness_ratio(P.P6T, xi);
    }
    return s;
}

// The integral of f over [a, b], 16-point Gauss-Legendre.
template <class F>
double segment_integral(const F& f, double a, double b) {
    double sum = 0.0;
    for (int k = 0; k < 16; ++k) sum += gl_weight(k) * f(0.5 * (a + b) + 0.5 * (b - a) * gl_node(k));
    return 0.5 * (b - a) * sum;
}

// A twist shape at the nodes of the span rule: its value and its slope d/dxi.
struct Shape {
    std::array<double, NODES> v{}, d{};
};

// The half sine wave sin(pi xi).
Shape sine_shape(const SpanRule& r, double PI) {
    Shape s;
    for (std::size_t n = 0; n < NODES; ++n) {
        s.v[n] = std::sin(PI * r.xi[n]);
        s.d[n] = PI * std::cos(PI * r.xi[n]);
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

// The critical midspan moment of one twist shape: the root of the one-term energy
// R - mu W - mu^2 C = 0 that the closed form takes, with R, W and C over GIt0 pi^2/(2 L): R the St. Venant
// stiffness, EIr and the loads at their heights (at the acting loads), W the shear-centre offset, C the
// lateral bending. NaN where the shape has no real critical moment.
double shape_critical_moment(const DuoPitchFactors& f, const DuoPitchEnergy& E) {
    const double H = 8.0 * E.BMUQ0 * (f.P0 * E.YQ0 + f.P1 * E.DYQ) +
                     8.0 * E.BMUG0 * (f.P0 * E.YG0 + f.P1 * E.DYG) +
                     12.0 * E.BMUGD * (f.P1 * E.YG0 + f.P2 * E.DYG);
    const double R = f.GC + f.MC * E.EIR / E.GID0 + H / E.GID0;
    const double W = 2.0 * E.YM / E.GID0 * f.MC;
    const double C = 2.0 * E.L * E.L * E.FK5 / (E.EIY0 * E.GID0) * f.J;
    const double D = W * W + 4.0 * C * R;
    if (!(C > 0.0) || !(D >= 0.0)) return std::nan("");
    return (-W + std::sqrt(D)) / (2.0 * C);
}

}  // namespace

DuoPitchFactors duo_pitch_factors(double FK5, float VM0, float VMD) {
    const SpanRule r = span_rule();
    const SpanValues s = span_values(r, static_cast<double>(VM0), static_cast<double>(VMD));
    const Shape sine = sine_shape(r, 1.0 / std::sqrt(FK5));
    return shape_factors(r, s, sine, sine, FK5);
}

DuoPitchTwist duo_pitch_twist(const DuoPitchEnergy& E) {
    DuoPitchTwist out;
    const SpanRule r = span_rule();
    const SpanValues s = span_values(r, E.VM0, E.VMD);
    const double PI = 1.0 / std::sqrt(E.FK5);
    const Shape S = sine_shape(r, PI);
    out.sine = out.f = shape_factors(r, s, S, S, E.FK5);
    if (!(E.L > 0.0 && E.EIY0 > 0.0 && E.GID0 > 0.0 && E.BRUCHM > 0.0)) return out;
    const double MS = shape_critical_moment(out.f, E);
    if (std::isnan(MS)) return out;

    // Every member of the family gives an upper bound of the energy's lowest critical moment: the
    // exponent of the lowest, by golden-section search over 0 <= p <= P_MAX. A member without a real
    // critical moment (its energy is not positive at any moment) counts as the lowest.
    const FollowingFamily family(r, PI);
    const auto moment = [&](double p, DuoPitchFactors& f) {
        const Shape F = family.shape(p);
        f = shape_factors(r, s, F, F, E.FK5);
        const double M = shape_critical_moment(f, E);
        return std::isnan(M) ? -1.0 : M;
    };
    constexpr double P_MAX = 4.0, GOLD = 0.6180339887498949;
    double lo = 0.0, hi = P_MAX;
    double p1 = hi - GOLD * (hi - lo), p2 = lo + GOLD * (hi - lo);
    DuoPitchFactors f1, f2;
    double m1 = moment(p1, f1), m2 = moment(p2, f2);
    for (int k = 0; k < 16; ++k) {
        if (m1 <= m2) {
            hi = p2;
            p2 = p1;
            m2 = m1;
            f2 = f1;
            p1 = hi - GOLD * (hi - lo);
            m1 = moment(p1, f1);
        } else {
            lo = p1;
            p1 = p2;
            m1 = m2;
            f1 = f2;
            p2 = lo + GOLD * (hi - lo);
            m2 = moment(p2, f2);
        }
    }
    const bool first = m1 <= m2;
    const double MF = first ? m1 : m2;
    // The sine stands unless the family lowers the critical moment by more than a millionth (the
    // quadratures of the two differ by less).
    if (!(MF < MS * (1.0 - 1.0e-6))) return out;
    out.f = first ? f1 : f2;
    out.P = first ? p1 : p2;
    out.following = true;
    return out;
}

bool FORMEL(int NH, float TLVORH, float U0, float T0, float BRUCHM, float EIR, float EIY0, float GID0,
            float BMUG0, float BMUGD, float BMUQ0, float YL, float YLG, float YG0, float YQ0, float YM,
            float DYG, float DYQ, float PI, float PI2, float FPI2, float FPI3, double FPI6, float FPI7,
            float FPI8, float WU1, float FK2, double FK3, double FK5, double FPI1PB, double FPI1PT,
            double FPI3P, float& VM0, float& VMD, float& FLA, float& F2P, float& F3P, float& F4P, float& F5P,
            float& F1H, float& F2HP, float& F5DY, float& F5DM, TwistShape& TW, float& FC, float& FC1,
            float& AMXK, float& SHFK, float& ETAKIQ, float& UM, float& Z1, float& Z2, float& Z3, float& FN1,
            float& FN2, float& FN3, float& T1) {
    const float L = TLVORH;
    bool nofinite = false;

    // 1. Shares of the uniform and of the triangular load in the midspan moment.
    VM0 = (BMUG0 + BMUQ0) / BRUCHM;
    VMD = BMUGD / BRUCHM;

    // 2. Stiffness factors: F3P = int (1 - B)(1 - T) 2 sin^2, F5P = int (1 - B) 2 sin^2 / pi^2,
    //    -FK2 = int 2 M cos^2; the torsional resistance of the girder FN1.
    F2P = static_cast<float>(FPI3P + static_cast<double>(FK2));
    F3P = static_cast<float>(FK3 + FPI6 - FPI1PT - FPI1PB);
    F4P = -F2P;
    F5P = static_cast<float>(FK5 * (1.0 - FPI1PB));
    FN1 = static_cast<float>(static_cast<double>(GID0 * PI2 * 0.5f / L) * (1.0 - FPI1PT));

    // The radicand of c; a negative one has no real critical moment.
    float RAD = 0.0f;
    float W = 0.0f;  // square root of the moment-shape factor k1
    if (NH == 0) {
        // 3. Parallel chords: uniform moment shape.
        FLA = 8.0f * (BMUG0 * YLG + BMUQ0 * YL);
        FN2 = FPI3 * (EIR - 2.0f * YM * BRUCHM) / L;
        FN3 = 0.5f * FLA / L;
        Z1 = FPI2 * BRUCHM / L;
        Z2 = 4.0f * U0 * BRUCHM / L;
        FC1 = WU1 * F2P * YM * PI / L * std::sqrt(EIY0 / GID0);
        RAD = F3P + FC1 * FC1 + F4P * EIR / GID0 + F5P * FLA / GID0;
        W = WU1;
    } else {
        // 4. Duo-pitch girder: the one-term energy of the tapered girder by quadrature along the span.
        //    The lateral stiffness enters where the second-order term has it, as 1/EIz under My^2, and
        //    the St. Venant stiffness where the twist changes, under theta'^2; the normal-stress terms (EIr
        //    and the shear-centre offset) follow the combined moment shape. The loads act at their heights
        //    above the shear centre of each section, which change linearly with the triangle t from the
        //    end to midspan (YQ0 + DYQ t, YG0 + DYG t); the factors k5 are the integrals of 1, t and t^2
        //    under theta^2. The twist is the shape of the lower critical moment of that energy, the sine
        //    or the member of the family that follows the stiffnesses (duo_pitch_twist); every factor is
        //    that shape's. A girder of constant stiffness under the uniform-load moment gets the factors
        //    of parallel chords.
        const DuoPitchTwist shape = duo_pitch_twist({.FK5 = FK5,
                                                     .L = L,
                                                     .EIY0 = EIY0,
                                                     .GID0 = GID0,
                                                     .EIR = EIR,
                                                     .YM = YM,
                                                     .BRUCHM = BRUCHM,
                                                     .VM0 = VM0,
                                                     .VMD = VMD,
                                                     .BMUQ0 = BMUQ0,
                                                     .BMUG0 = BMUG0,
                                                     .BMUGD = BMUGD,
                                                     .YQ0 = YQ0,
                                                     .YG0 = YG0,
                                                     .DYQ = DYQ,
                                                     .DYG = DYG});
        const DuoPitchFactors &q = shape.sine, &f = shape.f;
        TW.following = shape.following;
        TW.P = static_cast<float>(shape.P);
        TW.F3S = static_cast<float>(q.GC);
        TW.F4S = static_cast<float>(q.MC);
        // A moment shape without any moment (or a number beyond the reals) has no critical moment.
        const bool moment = f.J > 1.0e-30 && f.J < 1.0e30;
        F1H = moment ? static_cast<float>(0.5 / f.J) : 0.0f;
        W = std::sqrt(F1H);
        F3P = static_cast<float>(f.GC);
        F4P = static_cast<float>(f.MC);
        F2HP = -F4P;
        if (shape.following) {
            F5P = static_cast<float>(f.P0);
            F5DY = static_cast<float>(f.P1);
            F5DM = static_cast<float>(f.P2);
        } else {
            F5P = static_cast<float>(FK5);
            F5DY = static_cast<float>(FK5 * static_cast<double>(2.0f * FPI7));
            F5DM = static_cast<float>(FK5 * static_cast<double>(2.0f * FPI8));
        }
        // The second-order twist of the pass keeps the sine: its torsional resistance and normal-stress
        // terms take the sine's factors.
        FN1 = GID0 * PI2 * 0.5f / L * TW.F3S;
        FN2 = PI2 * 0.5f * TW.F4S * (EIR - 2.0f * YM * BRUCHM) / L;
        FN3 = (8.0f * BMUQ0 * (FPI7 * DYQ + 0.5f * YQ0) + 8.0f * BMUG0 * (FPI7 * DYG + 0.5f * YG0) +
               12.0f * BMUGD * (FPI7 * YG0 + FPI8 * DYG)) /
              L;
        Z1 = BRUCHM / L * (VMD * (5.0f * PI2 / 16.0f + 3.0f / PI2 + 0.75f) + VM0 * FPI2);
        Z2 = U0 / L * (4.0f * (BMUG0 + BMUQ0) + 12.0f * BMUGD * FPI7);
        const float H = 8.0f * BMUQ0 * (F5P * YQ0 + F5DY * DYQ) + 8.0f * BMUG0 * (F5P * YG0 + F5DY * DYG) +
                        12.0f * BMUGD * (F5DY * YG0 + F5DM * DYG);
        FC1 = W * F2HP * YM * PI / L * std::sqrt(EIY0 / GID0);
        RAD = moment ? F3P + FC1 * FC1 + F4P * EIR / GID0 + H / GID0 : -1.0f;
    }
    // Without positive support stiffnesses (a tendon force that turns the torsional stiffness of the
    // support negative) the girder has no critical moment.
    if (!(EIY0 > 0.0f && GID0 > 0.0f)) {
        FC1 = 0.0f;
        RAD = -1.0f;
    }
    if (RAD >= 0.0f) {
        FC = NH == 0 ? W * (FC1 + std::sqrt(RAD)) * PI : W * PI * (FC1 + std::sqrt(RAD));
        // 5. Critical moment and its ratio to the acting moment.
        AMXK = FC / L * std::sqrt(EIY0 * GID0);
        SHFK = AMXK / BRUCHM;
    } else {
        FC = AMXK = SHFK = 0.0f;
        nofinite = true;
    }

    // Amplification of the pre-deflection and the second-order twist at midspan.
    const float S2 = SHFK * SHFK;
    const float S2M1 = S2 - 1.0f;
    if (S2M1 != 0.0f) {
        ETAKIQ = S2 / S2M1;
        UM = U0 * ETAKIQ;
    } else {
        ETAKIQ = UM = 0.0f;
        nofinite = true;
    }
    Z1 = Z1 * UM;
    // The pre-twist term. The load height and the normal stresses (N3, N2) act on the whole twist
    // theta,0 + theta,1, and the lateral bending My*theta,0/EIz adds to the lateral deflection, amplified
    // like the pre-deflection: in the one-term balance that gives (eta,ki - 1) N1 theta,0 besides
    // -(N2 + N3) theta,0. Without a pre-twist the term is the load-height term alone.
    Z3 = -FN3 * T0;
    if (T0 != 0.0f && S2M1 != 0.0f) Z3 = ((ETAKIQ - 1.0f) * FN1 - FN2 - FN3) * T0;
    const float DEN = FN1 + FN2 + FN3;
    if (S2M1 != 0.0f && DEN != 0.0f) {
        T1 = (Z1 + Z2 + Z3) / DEN;
        // Z2 sets the loads on the pre-deflected axis a second time. Where the pre-deflection and the
        // pre-twist turn the girder the same way that errs on the safe side; where they oppose each other
        // it would turn the twist the wrong way. The twist is the one of the two, with Z2 and without it,
        // that turns the girder more in all.
        const float T1N = (Z1 + Z3) / DEN;
        if (std::fabs(T0 + T1N) > std::fabs(T0 + T1)) {
            Z2 = 0.0f;
            T1 = T1N;
        }
    } else {
        T1 = 0.0f;
        if (DEN == 0.0f) nofinite = true;
    }
    return nofinite;
}

}  // namespace talvor
