// A failure state made by hand for the tests of the ultimate-limit-state picture: the compression body
// cut from the outline by a straight neutral axis, and VERF, IDEX and ALDI ALF_PL as the section
// equilibrium and the ultimate-limit-state check leave them. Coordinates y horizontal, z downward [m].
//
// The neutral axis is the line t(y, z) = z cos(BETA) - y sin(BETA) = DY; the compression zone is t <= DY,
// HDRU deep across the axis from the compression edge (the corner of smallest t). With BETA = 0 the
// compression lies at the top, with BETA = pi at the bottom.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "frame/records.h"
#include "platform/farray.h"
#include "section/records.h"

namespace talvor::testing {

using Points2 = std::vector<std::pair<float, float>>;  // (y, z) [m]

struct FailureState {
    FVec<float, 25> XB, YB, XD, YD, XBZ, YBZ;
    FVec<float, 50> XF, YF, XV, YV;
    int NB = 0, ND = 0, NF = 0, NV = 0;
};

// A rectangle b wide from z = top down to z = bottom, clockwise from its bottom-left corner.
inline Points2 rectangle_outline(float b, float top, float bottom) {
    return {{-b / 2, bottom}, {-b / 2, top}, {b / 2, top}, {b / 2, bottom}};
}

// Fills s with the outline, the bars and the tendons, cuts the compression body and sets the records:
// DIMS counts, VERF (RD, RZ, ALFA, BETA, AE, DY), IDEX (extreme corners of the body, extreme bar and
// tendon, the outermost tension reinforcement, R = HDRU, DD) and ALDI ALF_PL = ALFA.
inline void make_failure_state(FailureState& s, const Points2& outline, const Points2& bars,
                               const Points2& tendons, float ALFA, float BETA, float HDRU, float RD) {
    s = FailureState{};
    const double sb = std::sin(static_cast<double>(BETA)), cb = std::cos(static_cast<double>(BETA));
    const auto t = [&](double y, double z) { return z * cb - y * sb; };
    auto put = [](auto& X, auto& Y, const Points2& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            X(static_cast<int>(i + 1)) = p[i].first;
            Y(static_cast<int>(i + 1)) = p[i].second;
        }
        return static_cast<int>(p.size());
    };
    s.NB = put(s.XB, s.YB, outline);
    s.NF = put(s.XF, s.YF, bars);
    s.NV = put(s.XV, s.YV, tendons);

    // Compression edge and neutral axis.
    double tmin = t(outline[0].first, outline[0].second);
    for (const auto& p : outline) tmin = std::min(tmin, t(p.first, p.second));
    const double DY = tmin + static_cast<double>(HDRU);

    // The compression body: the outline clipped to t <= DY.
    Points2 body;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& a = outline[i];
        const auto& b = outline[(i + 1) % outline.size()];
        const double ta = t(a.first, a.second) - DY, tb = t(b.first, b.second) - DY;
        if (ta <= 0.0) body.push_back(a);
        if ((ta < 0.0 && tb > 0.0) || (ta > 0.0 && tb < 0.0)) {
            const double f = ta / (ta - tb);
            body.push_back({static_cast<float>(a.first + f * (b.first - a.first)),
                            static_cast<float>(a.second + f * (b.second - a.second))});
        }
    }
    s.ND = put(s.XD, s.YD, body);

    IDEX = Idex{};
    IDEX.IMAXDX = IDEX.IMAXDY = IDEX.IMINDY = IDEX.NDRK = 1;
    for (int i = 2; i <= s.ND; ++i) {
        if (s.XD(i) > s.XD(IDEX.IMAXDX)) IDEX.IMAXDX = i;
        if (s.YD(i) > s.YD(IDEX.IMAXDY)) IDEX.IMAXDY = i;
        if (s.YD(i) < s.YD(IDEX.IMINDY)) IDEX.IMINDY = i;
        if (t(s.XD(i), s.YD(i)) < t(s.XD(IDEX.NDRK), s.YD(IDEX.NDRK))) IDEX.NDRK = i;
    }
    // The extreme bar and tendon on the tension side; the outermost of both (the tendon wins a tie).
    for (int i = 1; i <= s.NF; ++i)
        if (IDEX.IMAXFY == 0 || t(s.XF(i), s.YF(i)) > t(s.XF(IDEX.IMAXFY), s.YF(IDEX.IMAXFY)))
            IDEX.IMAXFY = i;
    for (int i = 1; i <= s.NV; ++i)
        if (IDEX.IMAXVY == 0 || t(s.XV(i), s.YV(i)) > t(s.XV(IDEX.IMAXVY), s.YV(IDEX.IMAXVY)))
            IDEX.IMAXVY = i;
    double tz = 0.0;
    if (IDEX.IMAXFY > 0) {
        IDEX.KKVF = 1;
        IDEX.NZUG = IDEX.IMAXFY;
        tz = t(s.XF(IDEX.IMAXFY), s.YF(IDEX.IMAXFY));
    }
    if (IDEX.IMAXVY > 0 && (IDEX.IMAXFY == 0 || t(s.XV(IDEX.IMAXVY), s.YV(IDEX.IMAXVY)) >= tz)) {
        IDEX.KKVF = 0;
        IDEX.NZUG = IDEX.IMAXVY;
        tz = t(s.XV(IDEX.IMAXVY), s.YV(IDEX.IMAXVY));
    }
    if (IDEX.NZUG == 0) {  // no reinforcement: the far edge of the outline
        for (const auto& p : outline) tz = std::max(tz, t(p.first, p.second));
    }
    IDEX.R = HDRU;
    IDEX.DD = static_cast<float>(tz - tmin);

    VERF = Verf{};
    VERF.RD = RD;
    VERF.AE = -RD / HDRU;
    VERF.RZ = VERF.AE * (IDEX.DD - HDRU);
    VERF.ALFA = ALFA;
    VERF.BETA = BETA;
    VERF.DY = static_cast<float>(DY);
    ALDI.ALF_PL = ALFA;

    DIMS.NB = s.NB;
    DIMS.ND = s.ND;
    DIMS.NF = s.NF;
    DIMS.NV = s.NV;
}

}  // namespace talvor::testing
