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

// The compressed part of the outline for the neutral axis r = DY.
inline Body compression_body(const Corners& outline, float BETA, float DY) {
    Body b;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto [y1, z1] = outline[i];
        const auto [y2, z2] = outline[(i + 1) % n];
        const float r1 = na_ordinate(y1, z1, BETA), r2 = na_ordinate(y2, z2, BETA);
        if (r1 <= DY) {
            b.corners.push_back({y1, z1});
            b.r.push_back(r1);
        }
        if ((r1 < DY && r2 > DY) || (r1 > DY && r2 < DY)) {
            const float t = (DY - r1) / (r2 - r1);
            b.corners.push_back({y1 + t * (y2 - y1), z1 + t * (z2 - z1)});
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
