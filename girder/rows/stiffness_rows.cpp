/*
 * Turns the distributions of a pass into stiffness rows and reads values between them.
 * stiffness_rows copies the ratios of rows 1 to MST, keeping only rows with increasing x/L.
 * constant_rows gives a two-row table for a uniform girder. row_values mirrors xi about midspan,
 * finds the row before it and interpolates linearly. RowWalk keeps that row index between calls,
 * so it never searches back.
 */
#include "girder/rows/stiffness_rows.h"

#include <algorithm>

namespace talvor {

StiffnessRows stiffness_rows(const Distributions& D, int MST) {
    StiffnessRows R;
    const int n = std::clamp(MST, 0, MSDIM_);
    const double GIT0 = static_cast<double>(D.TID(1));
    for (int j = 1; j <= n; ++j) {
        const double xi = static_cast<double>(D.ZL(j));
        // A row at or before the last kept abscissa is dropped, so the interval width used in
        // between is never zero.
        if (R.n > 0 && !(xi > R.xi[static_cast<std::size_t>(R.n - 1)])) continue;
        const std::size_t k = static_cast<std::size_t>(R.n++);
        R.xi[k] = xi;
        R.e[k] = static_cast<double>(D.VNY(j));
        R.g[k] = static_cast<double>(D.VNT(j));
        // A zero support GIt, row 1 of TID, gives 0.
        R.r[k] = GIT0 != 0.0 ? static_cast<double>(D.BIR(j)) / GIT0 : 0.0;
        R.z[k] = static_cast<double>(D.YMM(j));
    }
    return R;
}

StiffnessRows constant_rows(double r, double z) {
    StiffnessRows R;
    R.n = 2;
    R.xi = {0.0, 0.5};
    R.e = {1.0, 1.0};
    R.g = {1.0, 1.0};
    R.r = {r, r};
    R.z = {z, z};
    return R;
}

namespace {

// The values between rows k and k + 1 (or at the row k where it stands alone).
RowValues between(const StiffnessRows& R, int k, double xi) {
    const std::size_t a = static_cast<std::size_t>(k);
    if (k + 1 >= R.n) return {R.e[a], R.g[a], R.r[a], R.z[a]};
    const std::size_t b = a + 1;
    // Clamping holds the end values outside the pair; with rows at 0.10 and 0.15, xi = 0.12 gives
    // s = 0.4.
    const double s = std::clamp((xi - R.xi[a]) / (R.xi[b] - R.xi[a]), 0.0, 1.0);
    const auto lin = [s](double u, double v) { return u + s * (v - u); };
    return {lin(R.e[a], R.e[b]), lin(R.g[a], R.g[b]), lin(R.r[a], R.r[b]), lin(R.z[a], R.z[b])};
}

}  // namespace

RowValues row_values(const StiffnessRows& R, double xi) {
    if (R.n <= 0) return {};
    // xi = 0.7 reads the value at 0.3.
    const double xs = std::min(xi, 1.0 - xi);
    int k = 0;
    while (k + 1 < R.n - 1 && R.xi[static_cast<std::size_t>(k + 1)] <= xs) ++k;
    return between(R, k, xs);
}

RowValues RowWalk::at(double xi) {
    if (R_.n <= 0) return {};
    while (k_ + 1 < R_.n - 1 && R_.xi[static_cast<std::size_t>(k_ + 1)] <= xi) ++k_;
    return between(R_, k_, xi);
}

}  // namespace talvor
