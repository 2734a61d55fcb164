// Independent reference of the concrete forces of a strain plane: the compression body of a polygon,
// turned into the neutral-axis frame, integrated over thin strips parallel to the neutral axis with the
// stress at each strip's mid-ordinate. Separate from the program's closed-form polygon integration.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace talvor::testing {

struct StripForces {
    double DB = 0;   // integral of sigma dA
    double BMX = 0;  // integral of sigma * y dA (neutral-axis frame)
    double BMY = 0;  // integral of sigma * x dA
};

// Corners in section axes (x, y downward); the frame is turned by beta as the program turns it:
// x' = cos(b) x + sin(b) y, y' = cos(b) y - sin(b) x. Strain eps = ae*(y' - dy); compression for y' < dy.
// sigma = c1*eps + c2*eps^2 + c3*eps^3 + c4*eps^4.
inline StripForces strip_forces(const std::vector<std::pair<double, double>>& corners, double beta, double ae,
                                double dy, const double c[4], int strips = 2000) {
    std::vector<std::pair<double, double>> p;
    for (auto [x, y] : corners)
        p.emplace_back(std::cos(beta) * x + std::sin(beta) * y, std::cos(beta) * y - std::sin(beta) * x);
    // Between the ordinates of the corners the chord is linear: strips within each such band.
    std::vector<double> cuts = {dy};
    double ymin = p[0].second;
    for (auto& q : p) ymin = std::min(ymin, q.second);
    for (auto& q : p)
        if (q.second < dy) cuts.push_back(q.second);
    std::sort(cuts.begin(), cuts.end());
    StripForces f;
    if (dy <= ymin) return f;
    const std::size_t n = p.size();
    for (std::size_t band = 0; band + 1 < cuts.size(); ++band) {
        const double y0 = cuts[band], y1b = cuts[band + 1];
        if (y1b <= y0) continue;
        const int m = std::max(1, static_cast<int>(strips * (y1b - y0) / (dy - ymin)) + 1);
        const double h = (y1b - y0) / m;
        for (int k = 0; k < m; ++k) {
            const double y = y0 + (k + 0.5) * h;
            std::vector<double> xs;
            for (std::size_t i = 0; i < n; ++i) {
                auto [x1, y1] = p[i];
                auto [x2, y2] = p[(i + 1) % n];
                if ((y1 <= y && y < y2) || (y2 <= y && y < y1))
                    xs.push_back(x1 + (y - y1) * (x2 - x1) / (y2 - y1));
            }
            std::sort(xs.begin(), xs.end());
            double width = 0, first = 0;
            for (std::size_t j = 0; j + 1 < xs.size(); j += 2) {
                width += xs[j + 1] - xs[j];
                first += 0.5 * (xs[j + 1] * xs[j + 1] - xs[j] * xs[j]);
            }
            const double e = ae * (y - dy);
            const double s = c[0] * e + c[1] * e * e + c[2] * e * e * e + c[3] * e * e * e * e;
            f.DB += s * width * h;
            f.BMX += s * y * width * h;
            f.BMY += s * first * h;
        }
    }
    return f;
}

}  // namespace talvor::testing
