// Test bodies of the cracked-section torsion values: the compression body of an outline under a plane
// strain state, made by the section equilibrium's own final-body routine. The neutral-axis frame is the
// section frame turned by BETA (ordinate r = z cos BETA - y sin BETA); the strain is AE (r - DY), so with
// AE > 0 the side r < DY is compressed. The body lists, in outline order from corner 1, the compressed
// corners and the points where the neutral axis cuts an edge, cut exactly at the axis; its strain
// ordinates are the corners' r.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "section/compression_body.h"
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

// The compressed part of the outline for the neutral axis r = DY (leaves DIMS ND, ALDI XBD, YBD and IDEX as
// the equilibrium does).
inline Body compression_body(const Corners& outline, float BETA, float DY) {
    const int NB = static_cast<int>(outline.size());
    FVec<float, NBD_ + 1> XB, YB, XBN, YBN;
    FVec<float, NDD_> XD, YD;
    for (int i = 1; i <= NB; ++i) {
        XB(i) = outline[static_cast<std::size_t>(i - 1)].first;
        YB(i) = outline[static_cast<std::size_t>(i - 1)].second;
    }
    KOTR(XB, YB, XBN, YBN, NB, BETA, 0.0f, 0.0f);
    Body b;
    if (!talvor::compression_body(XBN, YBN, NB, BETA, 0.002f, DY, XD, YD)) return b;
    for (int i = 1; i <= DIMS.ND; ++i) {
        b.corners.push_back({XD(i), YD(i)});
        b.r.push_back(ALDI.YBD(i));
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
