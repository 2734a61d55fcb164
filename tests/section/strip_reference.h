// Independent reference of the section forces of a strain plane: the compression body of a polygon,
// turned into the neutral-axis frame, integrated over thin strips parallel to the neutral axis with the
// stress at each strip's mid-ordinate; bars and tendons on a bilinear law. Separate from the program's
// closed-form polygon integration and its steel law.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace talvor::testing {

using Corners = std::vector<std::pair<double, double>>;

// Corners in section axes (x, y downward) turned by beta as the program turns them:
// x' = cos(b) x + sin(b) y, y' = cos(b) y - sin(b) x.
inline Corners turned(const Corners& corners, double beta) {
    Corners p;
    for (auto [x, y] : corners)
        p.emplace_back(std::cos(beta) * x + std::sin(beta) * y, std::cos(beta) * y - std::sin(beta) * x);
    return p;
}

// Calls fn(y, width, first moment of the chord, strip height) for the strips of the turned polygon above
// the line y' = dy. Between the ordinates of the corners the chord is linear: strips within each band.
template <class Fn>
void for_strips(const Corners& p, double dy, int strips, Fn fn) {
    std::vector<double> cuts = {dy};
    double ymin = p[0].second;
    for (auto& q : p) ymin = std::min(ymin, q.second);
    if (dy <= ymin) return;
    for (auto& q : p)
        if (q.second < dy) cuts.push_back(q.second);
    std::sort(cuts.begin(), cuts.end());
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
            fn(y, width, first, h);
        }
    }
}

struct StripForces {
    double DB = 0;   // integral of sigma dA
    double BMX = 0;  // integral of sigma * y dA (neutral-axis frame)
    double BMY = 0;  // integral of sigma * x dA
};

// Strain eps = ae*(y' - dy), compression for y' < dy; sigma = c1*eps + c2*eps^2 + c3*eps^3 + c4*eps^4.
inline StripForces strip_forces(const Corners& corners, double beta, double ae, double dy, const double c[4],
                                int strips = 2000) {
    StripForces f;
    for_strips(turned(corners, beta), dy, strips, [&](double y, double width, double first, double h) {
        const double e = ae * (y - dy);
        const double s = c[0] * e + c[1] * e * e + c[2] * e * e * e + c[3] * e * e * e * e;
        f.DB += s * width * h;
        f.BMX += s * y * width * h;
        f.BMY += s * first * h;
    });
    return f;
}

// Area of the part of the polygon above the line y' = dy of the turned frame.
inline double compression_area(const Corners& corners, double beta, double dy) {
    double area = 0;
    for_strips(turned(corners, beta), dy, 2000,
               [&](double, double width, double, double h) { area += width * h; });
    return area;
}

// A bar or tendon for the reference: position, area, prestrain, modulus, design yield stress and the
// hardening slope beyond it.
struct RefSteel {
    double x, y, A, eps0, E, fyd, slope;
};

// Forces and moments of a strain plane in the neutral-axis frame as the equilibrium forms them, the
// resultant and the angle of the inner moment vector in section axes.
struct RefState {
    double AE = 0, DY = 0, N = 0, MX = 0, MY = 0, M = 0, angle = 0;
};

// The plane by its gradient ae and the ordinate dy of the neutral axis in the frame turned by beta.
inline RefState plane_state(const Corners& corners, const std::vector<RefSteel>& steel, double beta,
                            double ae, double dy, const double law[4], double ank = 0.0) {
    const double cb = std::cos(beta), sb = std::sin(beta);
    RefState r;
    r.AE = ae;
    r.DY = dy;
    const StripForces c = strip_forces(corners, beta, ae, dy, law, 4000);
    double Z = 0, ZMX = 0, ZMY = 0;
    for (const RefSteel& s : steel) {
        const double xn = cb * s.x + sb * s.y, yn = cb * s.y - sb * s.x;
        const double eps = ae * (yn - dy) + s.eps0;
        const double e = std::fabs(eps), fy = s.fyd / s.E;
        const double sig = std::copysign(e <= fy ? s.E * e : s.fyd + s.slope * (e - fy), eps);
        Z += sig * s.A;
        ZMX += sig * s.A * yn;
        ZMY += sig * s.A * xn;
    }
    r.N = c.DB + Z - ank;
    r.MX = ZMX + c.BMX;
    r.MY = -c.BMY - ZMY;
    r.M = std::hypot(r.MX, r.MY);
    r.angle = beta + std::atan2(r.MY, r.MX);
    return r;
}

// The uniform strain eps over the whole section (a plane without curvature), in section axes.
inline RefState uniform_state(const Corners& corners, const std::vector<RefSteel>& steel, double eps,
                              const double law[4], double ank = 0.0) {
    // Area and first moments of the outline, whichever way it runs.
    double A = 0, Sx = 0, Sy = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        auto [xi, yi] = corners[i];
        auto [xj, yj] = corners[(i + 1) % corners.size()];
        const double c = xi * yj - xj * yi;
        A += c / 2;
        Sx += (xi + xj) * c / 6;
        Sy += (yi + yj) * c / 6;
    }
    if (A < 0) A = -A, Sx = -Sx, Sy = -Sy;
    const double sig =
        law[0] * eps + law[1] * eps * eps + law[2] * eps * eps * eps + law[3] * eps * eps * eps * eps;
    RefState r;
    double N = sig * A, MX = sig * Sy, MY = -sig * Sx;
    for (const RefSteel& s : steel) {
        const double e = eps + s.eps0, fy = s.fyd / s.E;
        const double sg =
            std::copysign(std::fabs(e) <= fy ? s.E * std::fabs(e) : s.fyd + s.slope * (std::fabs(e) - fy), e);
        N += sg * s.A;
        MX += sg * s.A * s.y;
        MY -= sg * s.A * s.x;
    }
    r.N = N - ank;
    r.MX = MX;
    r.MY = MY;
    r.M = std::hypot(MX, MY);
    r.angle = std::atan2(MY, MX);
    return r;
}

// The plane through rd at the top of the turned outline and rz at the lowest steel (the lowest fibre
// without steel), as the equilibrium derives it from the edge strains.
inline RefState reference_state(const Corners& corners, const std::vector<RefSteel>& steel, double beta,
                                double rd, double rz, const double law[4], double ank = 0.0) {
    const double cb = std::cos(beta), sb = std::sin(beta);
    double ymin = 1e30, ymax = -1e30, hmax = -1e30;
    for (auto [x, y] : corners) {
        const double yn = cb * y - sb * x;
        ymin = std::min(ymin, yn);
        hmax = std::max(hmax, yn);
    }
    for (const RefSteel& s : steel) ymax = std::max(ymax, cb * s.y - sb * s.x);
    if (steel.empty()) ymax = hmax;
    const double ae = (rz - rd) / (ymax - ymin);
    return plane_state(corners, steel, beta, ae, ymin - rd / ae, law, ank);
}

}  // namespace talvor::testing
