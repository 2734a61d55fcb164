// St. Venant torsion constant of a polygon by finite differences, the reference the torsion tests measure
// the program's constants against. It shares nothing with the program's methods: the Prandtl stress function
// phi solves -laplace(phi) = 2 inside the polygon with phi = 0 on its contour (the membrane analogy), and
// J = 2 * integral of phi over the section.
//
// The grid has the spacing h in both directions and is shifted off the corners by irrational fractions of h.
// A node next to the contour takes the Shortley-Weller stencil with the true distance to the contour along
// each grid line, so the error is of order h^2 (always from below); the integral weights every node with the
// area of the polygon within its cell. The system is solved by successive over-relaxation. With sixteen
// cells across the thinnest part of a section the constant comes out within about 0.5 %.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace talvor::testing {

using RefPolygon = std::vector<std::pair<double, double>>;

namespace prandtl_detail {

inline bool inside(const RefPolygon& P, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, n = P.size(); i < n; ++i) {
        const auto [x1, y1] = P[i];
        const auto [x2, y2] = P[(i + 1) % n];
        if ((y1 > y) != (y2 > y) && x1 + (y - y1) * (x2 - x1) / (y2 - y1) > x) in = !in;
    }
    return in;
}

// Distance from (x, y) along the grid line in direction dir (0 +x, 1 -x, 2 +y, 3 -y) to the contour, at most
// h.
inline double to_contour(const RefPolygon& P, double x, double y, int dir, double h) {
    double best = h;
    for (std::size_t i = 0, n = P.size(); i < n; ++i) {
        const auto [x1, y1] = P[i];
        const auto [x2, y2] = P[(i + 1) % n];
        double t = 0.0;
        if (dir < 2) {
            if ((y1 > y) == (y2 > y)) continue;
            const double xc = x1 + (y - y1) * (x2 - x1) / (y2 - y1);
            t = dir == 0 ? xc - x : x - xc;
        } else {
            if ((x1 > x) == (x2 > x)) continue;
            const double yc = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
            t = dir == 2 ? yc - y : y - yc;
        }
        if (t > 0.0 && t < best) best = t;
    }
    return best;
}

inline double distance_to_contour(const RefPolygon& P, double x, double y) {
    double best = 1e300;
    for (std::size_t i = 0, n = P.size(); i < n; ++i) {
        const auto [x1, y1] = P[i];
        const auto [x2, y2] = P[(i + 1) % n];
        const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
        const double t = l2 > 0.0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / l2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - x1 - t * dx, y - y1 - t * dy));
    }
    return best;
}

// Area of the polygon within the box [x0, x1] x [y0, y1] (the polygon cut by the four sides in turn; each
// cut adds at most one corner per side).
inline double area_in_box(const RefPolygon& P, double x0, double x1, double y0, double y1) {
    constexpr std::size_t CAP = 256;
    double ax[CAP], ay[CAP], bx[CAP], by[CAP];
    std::size_t n = std::min(P.size(), CAP / 16);
    for (std::size_t i = 0; i < n; ++i) {
        ax[i] = P[i].first;
        ay[i] = P[i].second;
    }
    auto cut = [&](bool along_x, double c, bool keep_above) {
        std::size_t m = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const double dp = (along_x ? ax[i] : ay[i]) - c, dq = (along_x ? ax[j] : ay[j]) - c;
            const bool ip = keep_above ? dp >= 0.0 : dp <= 0.0, iq = keep_above ? dq >= 0.0 : dq <= 0.0;
            if (ip) {
                bx[m] = ax[i];
                by[m++] = ay[i];
            }
            if (ip != iq) {
                const double t = dp / (dp - dq);
                bx[m] = ax[i] + t * (ax[j] - ax[i]);
                by[m++] = ay[i] + t * (ay[j] - ay[i]);
            }
        }
        n = m;
        std::copy(bx, bx + n, ax);
        std::copy(by, by + n, ay);
    };
    cut(true, x0, true);
    cut(true, x1, false);
    cut(false, y0, true);
    cut(false, y1, false);
    double twice = 0.0;
    for (std::size_t i = 0; i < n; ++i) twice += ax[i] * ay[(i + 1) % n] - ax[(i + 1) % n] * ay[i];
    return std::abs(twice) / 2.0;
}

}  // namespace prandtl_detail

// The torsion constant of the polygon (corners in either orientation) on a grid of spacing h [m^4].
inline double prandtl_constant(const RefPolygon& P, double h) {
    using namespace prandtl_detail;
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const auto& [x, y] : P) {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    const double ox = xmin + 0.3535534 * h, oy = ymin + 0.2886751 * h;
    const int nx = static_cast<int>((xmax - ox) / h) + 2, ny = static_cast<int>((ymax - oy) / h) + 2;
    struct Node {
        double x, y, c[4], diag, weight;
        int next[4];
    };
    std::vector<int> id(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), -1);
    std::vector<Node> nodes;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const double x = ox + i * h, y = oy + j * h;
            if (!inside(P, x, y)) continue;
            id[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i)] =
                static_cast<int>(nodes.size());
            nodes.push_back({x, y, {}, 0.0, 0.0, {-1, -1, -1, -1}});
        }
    const int di[4] = {1, -1, 0, 0}, dj[4] = {0, 0, 1, -1};
    for (auto& n : nodes) {
        const int i = static_cast<int>(std::lround((n.x - ox) / h)),
                  j = static_cast<int>(std::lround((n.y - oy) / h));
        double d[4];
        for (int k = 0; k < 4; ++k) {
            d[k] = to_contour(P, n.x, n.y, k, h);
            if (d[k] >= h)
                n.next[k] = id[static_cast<std::size_t>(j + dj[k]) * static_cast<std::size_t>(nx) +
                               static_cast<std::size_t>(i + di[k])];
        }
        // Shortley-Weller: -phi'' from the two neighbours (or contour points) at their true distances.
        for (int k = 0; k < 4; ++k) n.c[k] = 2.0 / (d[k] * (d[k] + d[k ^ 1]));
        n.diag = n.c[0] + n.c[1] + n.c[2] + n.c[3];
        n.weight = distance_to_contour(P, n.x, n.y) > 0.7072 * h
                       ? h * h
                       : area_in_box(P, n.x - h / 2, n.x + h / 2, n.y - h / 2, n.y + h / 2);
    }
    // Over-relaxation until the largest change is 1e-9 of phi, with the factor of a square as wide as four
    // times the area over the perimeter (the side of a square, twice the thickness of a thin part).
    double twice_area = 0.0, perimeter = 0.0;
    for (std::size_t i = 0, n = P.size(); i < n; ++i) {
        const auto [x1, y1] = P[i];
        const auto [x2, y2] = P[(i + 1) % n];
        twice_area += x1 * y2 - x2 * y1;
        perimeter += std::hypot(x2 - x1, y2 - y1);
    }
    const double width = 2.0 * std::abs(twice_area) / perimeter;
    const double omega = 2.0 / (1.0 + std::sin(3.14159265358979 * h / width));
    std::vector<double> phi(nodes.size(), 0.0);
    for (int sweep = 0; sweep < 100000; ++sweep) {
        double change = 0.0, largest = 0.0;
        for (std::size_t m = 0; m < nodes.size(); ++m) {
            const Node& n = nodes[m];
            double s = 2.0;
            for (int k = 0; k < 4; ++k)
                if (n.next[k] >= 0) s += n.c[k] * phi[static_cast<std::size_t>(n.next[k])];
            const double delta = s / n.diag - phi[m];
            phi[m] += omega * delta;
            change = std::max(change, std::abs(delta));
            largest = std::max(largest, std::abs(phi[m]));
        }
        if (change <= 1e-9 * largest) break;
    }
    double J = 0.0;
    for (std::size_t m = 0; m < nodes.size(); ++m) J += 2.0 * phi[m] * nodes[m].weight;
    return J;
}

}  // namespace talvor::testing
