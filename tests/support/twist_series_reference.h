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
bool positive_definite(std::vector<double> a, int n);

}  // namespace twist_series_detail

// The energy over `terms` odd sine terms: K (with the load heights), KG (its St. Venant part), Z, G
// (row-major), and the pre-deflection's force per unit v0M and unit moment, fv.
struct SeriesEnergy {
    int n = 0;
    std::vector<double> K, KG, Z, G, fv;
};

SeriesEnergy series_energy(const ReferenceGirder& T, int terms);

// The critical midspan moment of the girder with `terms` odd sine terms of the twist.
double series_critical_moment(const ReferenceGirder& G, int terms);

// The second-order twist at midspan of the girder at its acting moment, with `terms` odd sine terms,
// from its pre-deflection and pre-twist (without the loads set on the pre-deflected axis a second time).
double series_response(const ReferenceGirder& G, int terms);

// The energy of the girder with a twist linear between `elements` + 1 equally spaced nodes over the span
// (zero at both forks), the energy's coefficients taken at the middle of each element: a discretisation
// apart from any series, which follows a twist as short as an element. Tridiagonal matrices over the inner
// nodes: K (with the load heights), its St. Venant part KG, Z and G, each by its diagonal d and its
// coupling o of node i with i + 1; and the pre-deflection's force per unit v0M and unit moment, fv.
struct ElementEnergy {
    int n = 0;  // inner nodes
    std::vector<double> kd, ko, kgd, kgo, zd, zo, gd, go, fv;
};

ElementEnergy element_energy(const ReferenceGirder& T, int elements);

// The critical midspan moment of the girder over `elements` elements. Where the factor of theta'^2,
// GIt + EIr - 2 zM mu m, vanishes at a section as the moment rises, the twist gathers there, and this
// moment tends to the one at which it vanishes; a sine series of a fixed length stays above it. Each
// Cholesky test of the tridiagonal matrix costs a pass over the nodes.
double element_critical_moment(const ReferenceGirder& T, int elements);

// The second-order twist at midspan of the girder at its acting moment over `elements` elements, from its
// pre-deflection and pre-twist (without the loads set on the pre-deflected axis a second time):
// (K - M Z - M^2 G) b = f as for the series, solved by elimination of the tridiagonal system.
double element_response(const ReferenceGirder& T, int elements);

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
