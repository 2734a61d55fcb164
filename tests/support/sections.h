// Test sections of the equilibrium, torsion and support tests, with their area values worked out by hand
// from rectangles. Coordinates y horizontal, z downward [m]; each outline starts at its bottom-left corner
// and runs clockwise as drawn with z downward (positive area); the top edge lies at z = 0.
#pragma once

#include <utility>
#include <vector>

#include "platform/farray.h"

namespace talvor::testing {

struct TestSection {
    const char* name;
    std::vector<std::pair<float, float>> corners;  // (y, z)
    double area;                                   // [m^2]
    double zs;                                     // depth of the centroid below the top edge [m]
    double Iy;                                     // second moment about the horizontal centroid axis [m^4]
    double Iz;                                     // second moment about the vertical axis of symmetry [m^4]

    int NB() const { return static_cast<int>(corners.size()); }

    // The corners into outline arrays (room for the closing point is the caller's array size).
    template <int N>
    void fill(FVec<float, N>& X, FVec<float, N>& Y) const {
        for (int i = 1; i <= NB(); ++i) {
            X(i) = corners[static_cast<std::size_t>(i - 1)].first;
            Y(i) = corners[static_cast<std::size_t>(i - 1)].second;
        }
    }
};

// Second moment of a rectangle b x h about an axis at distance a from its centre, parallel to b.
constexpr double rect_I(double b, double h, double a) {
    return b * h * h * h / 12.0 + b * h * a * a;
}

// Rectangle 0.30 wide and 0.60 deep.
inline TestSection rectangle_30_60() {
    return {"rectangle 0.30 x 0.60",
            {{-0.15f, 0.6f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.6f}},
            0.18,
            0.30,
            rect_I(0.30, 0.60, 0.0),
            rect_I(0.60, 0.30, 0.0)};
}

// T: flange 1.0 x 0.2 on top, web 0.2 x 0.8, 1.0 deep.
inline TestSection t_section() {
    constexpr double A1 = 1.0 * 0.2, A2 = 0.2 * 0.8;
    constexpr double zs = (A1 * 0.1 + A2 * 0.6) / (A1 + A2);
    return {"T 1.0/0.2 + 0.2/0.8",
            {{-0.1f, 1.0f},
             {-0.1f, 0.2f},
             {-0.5f, 0.2f},
             {-0.5f, 0.0f},
             {0.5f, 0.0f},
             {0.5f, 0.2f},
             {0.1f, 0.2f},
             {0.1f, 1.0f}},
            A1 + A2,
            zs,
            rect_I(1.0, 0.2, 0.1 - zs) + rect_I(0.2, 0.8, 0.6 - zs),
            rect_I(0.2, 1.0, 0.0) + rect_I(0.8, 0.2, 0.0)};
}

// Mono-symmetric I: top flange 0.6 x 0.15, web 0.15 x 0.7, bottom flange 0.4 x 0.15, 1.0 deep, 12 corners.
inline TestSection i_section() {
    constexpr double A1 = 0.6 * 0.15, A2 = 0.15 * 0.7, A3 = 0.4 * 0.15;
    constexpr double zs = (A1 * 0.075 + A2 * 0.5 + A3 * 0.925) / (A1 + A2 + A3);
    return {"I 0.6/0.15 + 0.15/0.7 + 0.4/0.15",
            {{-0.2f, 1.0f},
             {-0.2f, 0.85f},
             {-0.075f, 0.85f},
             {-0.075f, 0.15f},
             {-0.3f, 0.15f},
             {-0.3f, 0.0f},
             {0.3f, 0.0f},
             {0.3f, 0.15f},
             {0.075f, 0.15f},
             {0.075f, 0.85f},
             {0.2f, 0.85f},
             {0.2f, 1.0f}},
            A1 + A2 + A3,
            zs,
            rect_I(0.6, 0.15, 0.075 - zs) + rect_I(0.15, 0.7, 0.5 - zs) + rect_I(0.4, 0.15, 0.925 - zs),
            rect_I(0.15, 0.6, 0.0) + rect_I(0.7, 0.15, 0.0) + rect_I(0.15, 0.4, 0.0)};
}

}  // namespace talvor::testing
