// The stiffness rows of an evaluation pass as the second-order analysis integrates them along the span.
//
// The section equilibrium gives the stiffnesses of the girder at its stations: the rows of the stiffness
// table, the support in state I, x/L = 0.10, 0.15, ..., 0.50 and the critical section of a duo-pitch
// girder. Every integral along the span that decides a result of the pass (the critical moment, the
// second-order twist and its terms, the factors of the closed form, the lateral deflection) is taken over
// these rows: each value linear between two neighbouring rows and mirrored about midspan. The polynomials
// fitted through the rows are printed and drawn as the approximation of the stiffness distributions, but
// nothing is computed from them, so a result moves with the rows and never with the choice of the fit.
#pragma once

#include <array>

#include "frame/main_arrays.h"

namespace talvor {

// The rows of a pass in 8-byte reals, support first, midspan last, in increasing x/L.
struct StiffnessRows {
    int n = 0;                        // number of rows (at least 2: the support and midspan)
    std::array<double, MSDIM_> xi{};  // x/L of the row
    std::array<double, MSDIM_> e{};   // EIz/EIz0
    std::array<double, MSDIM_> g{};   // GIt/GIt0 (GIt = GIt,c + GIt,p)
    std::array<double, MSDIM_> r{};   // EIr/GIt0 (the stress integral of concrete and bars)
    std::array<double, MSDIM_> z{};   // zM [m]: the shear centre from the elastic centroid of the row
};

// Eight Gauss-Legendre points on [0, 1] with their weights: between two rows every integrand of the
// analysis is smooth, and eight points take it to the accuracy of the reals.
inline constexpr double ROW_GAUSS_X[8] = {0.019855071751231856, 0.10166676129318664, 0.23723379504183550,
                                          0.40828267875217510,  0.59171732124782490, 0.76276620495816450,
                                          0.89833323870681336,  0.98014492824876814};
inline constexpr double ROW_GAUSS_W[8] = {0.050614268145188130, 0.11119051722668724, 0.15685332293894364,
                                          0.18134189168918100,  0.18134189168918100, 0.15685332293894364,
                                          0.11119051722668724,  0.050614268145188130};

// The values of the rows at one abscissa.
struct RowValues {
    double e = 1, g = 1, r = 0, z = 0;
};

// The rows of the distributions of a pass.
//   D     in   the distributions: ZL x/L, VNY EIz/EIz0, VNT GIt/GIt0, BIR EIr, YMM zM, TID GIt (row 1:
//              the support, GIt0)
//   MST   in   rows 1 .. MST (2 .. MSDIM); row MST at midspan
// Rows whose x/L does not exceed the one before (a section computed beside its place) are left out: the
// interpolation needs increasing abscissae. No abort.
StiffnessRows stiffness_rows(const Distributions& D, int MST);

// The rows of a girder of constant section values along the span: e = g = 1, r and z constant.
StiffnessRows constant_rows(double r, double z);

// The values at xi (0 <= xi <= 1; mirrored about midspan), linear between the two rows around it.
RowValues row_values(const StiffnessRows& R, double xi);

// A walk along the half span in increasing xi: row_values at each step without searching from the support.
class RowWalk {
  public:
    explicit RowWalk(const StiffnessRows& R) : R_(R) {}
    // The values at xi, 0 <= xi <= 1/2, xi not below the previous call's.
    RowValues at(double xi);

  private:
    const StiffnessRows& R_;
    int k_ = 0;  // the row at or before the last abscissa
};

}  // namespace talvor
