// Test bodies of the cracked-section torsion values: the compression body of an outline under a plane
// strain state as the section equilibrium leaves it. The neutral-axis frame is the section frame turned by
// BETA (ordinate r = z cos BETA - y sin BETA); the strain is AE (r - DY), so with AE > 0 the side r < DY is
// compressed. The body lists, in outline order from corner 1, the compressed corners and the points where the
// neutral axis cuts an edge; its strain ordinates are the corners' r (DY at a cut point).
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "frame/records.h"
#include "section/records.h"
#include "torsion_fixture.h"

namespace talvor::testing {

struct Body {
    Corners corners;
    std::vector<float> r;  // strain ordinates
};

inline float na_ordinate(float y, float z, float BETA) {
    return std::cos(BETA) * z - std::sin(BETA) * y;
}

// The compressed part of the outline for the neutral axis r = DY, with the tolerances of the equilibrium's
// final cut: a corner within 1 mm of the axis lies on it (kept, and the edges to it get no cut point), and a
// cut point closer than 1 cm to the kept corner of its edge is left out, so that the body has no edge
// shorter than that at a cut.
inline Body compression_body(const Corners& outline, float BETA, float DY) {
    Body b;
    const std::size_t n = outline.size();
    auto offset = [&](float y, float z) {
        const float d = na_ordinate(y, z, BETA) - DY;
        return std::fabs(d) <= 0.001f ? 0.0f : d;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const auto [y1, z1] = outline[i];
        const auto [y2, z2] = outline[(i + 1) % n];
        const float r1 = na_ordinate(y1, z1, BETA), r2 = na_ordinate(y2, z2, BETA);
        const float d1 = offset(y1, z1), d2 = offset(y2, z2);
        if (d1 <= 0.0f) {
            b.corners.push_back({y1, z1});
            b.r.push_back(r1);
        }
        if ((d1 < 0.0f && d2 > 0.0f) || (d1 > 0.0f && d2 < 0.0f)) {
            const float t = (DY - r1) / (r2 - r1);
            const float yc = y1 + t * (y2 - y1), zc = z1 + t * (z2 - z1);
            const auto [yk, zk] = d1 < 0.0f ? outline[i] : outline[(i + 1) % n];
            if (std::hypot(yc - yk, zc - zk) < 0.01f) continue;
            b.corners.push_back({yc, zc});
            b.r.push_back(DY);
        }
    }
    return b;
}

// Leaves in DIMS, VERF and ALDI what the equilibrium leaves for the torsion values: the body's corner count,
// the strain state (AE, DY, BETA, RZM) and the strain ordinates; the body itself goes to XD, YD.
inline void equilibrium_state(const Corners& outline, const Body& b, float BETA, float DY, float AE,
                              FVec<float, 25>& XD, FVec<float, 25>& YD) {
    DIMS.NB = static_cast<int>(outline.size());
    DIMS.ND = static_cast<int>(b.corners.size());
    VERF.BETA = BETA;
    VERF.DY = DY;
    VERF.AE = AE;
    float rmax = -1e30f;
    for (const auto& [y, z] : outline) rmax = std::max(rmax, na_ordinate(y, z, BETA));
    VERF.RZM = AE * (rmax - DY);
    for (std::size_t i = 0; i < b.corners.size() && i < 25; ++i) {
        XD(static_cast<int>(i) + 1) = b.corners[i].first;
        YD(static_cast<int>(i) + 1) = b.corners[i].second;
        if (i < 30) ALDI.YBD(static_cast<int>(i) + 1) = b.r[i];
    }
}

}  // namespace talvor::testing
