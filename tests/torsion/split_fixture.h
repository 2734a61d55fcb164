// Fixtures of the tests of the cracked-body split: the outlines, the torsion values of a section state made
// by the body generator, the split called directly on a body given corner by corner, and polygon areas.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "body_generator.h"
#include "frame/geometry_helpers.h"
#include "support/sections.h"
#include "torsion/cracked_body.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"
#include "torsion_fixture.h"

namespace talvor::testing {

// T: flange 1.0 x 0.2, web 0.2 x 0.8; the same with haunches under the flange; a T whose overhangs are small
// beside its web.
inline const Corners T_OUTLINE = {{-0.1f, 1.0f}, {-0.1f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.0f},
                                  {0.5f, 0.0f},  {0.5f, 0.2f},  {0.1f, 0.2f},  {0.1f, 1.0f}};
inline const Corners HAUNCHED_T = {{-0.1f, 1.0f}, {-0.1f, 0.3f}, {-0.5f, 0.15f}, {-0.5f, 0.0f},
                                   {0.5f, 0.0f},  {0.5f, 0.15f}, {0.1f, 0.3f},   {0.1f, 1.0f}};
inline const Corners SMALL_OVERHANG_T = {{-0.1f, 0.8f}, {-0.1f, 0.2f}, {-0.15f, 0.2f}, {-0.15f, 0.0f},
                                         {0.15f, 0.0f}, {0.15f, 0.2f}, {0.1f, 0.2f},   {0.1f, 0.8f}};
// The mono-symmetric I (top flange 0.6 x 0.15, web 0.15 x 0.7, bottom flange 0.4 x 0.15), a doubly
// symmetric I, and an I with haunches (sloped flange faces) at both flanges.
inline const Corners I_OUTLINE = of(i_section());
inline const Corners DOUBLE_I = {{-0.3f, 1.0f},   {-0.3f, 0.85f},  {-0.075f, 0.85f}, {-0.075f, 0.15f},
                                 {-0.3f, 0.15f},  {-0.3f, 0.0f},   {0.3f, 0.0f},     {0.3f, 0.15f},
                                 {0.075f, 0.15f}, {0.075f, 0.85f}, {0.3f, 0.85f},    {0.3f, 1.0f}};
inline const Corners HAUNCHED_I = {{-0.2f, 1.0f},   {-0.2f, 0.85f},  {-0.075f, 0.75f}, {-0.075f, 0.25f},
                                   {-0.3f, 0.15f},  {-0.3f, 0.0f},   {0.3f, 0.0f},     {0.3f, 0.15f},
                                   {0.075f, 0.25f}, {0.075f, 0.75f}, {0.2f, 0.85f},    {0.2f, 1.0f}};
// A T with a foot (10 corners): flange 0.50 x 0.12, web 0.10, a foot widening from the web at 1.35 m to
// 0.45 m at the bottom edge 1.60 m down.
inline const Corners T_WITH_FOOT = {{-0.225f, 1.6f}, {-0.05f, 1.35f}, {-0.05f, 0.12f}, {-0.25f, 0.12f},
                                    {-0.25f, 0.0f},  {0.25f, 0.0f},   {0.25f, 0.12f},  {0.05f, 0.12f},
                                    {0.05f, 1.35f},  {0.225f, 1.6f}};
// Inverted T: flange 0.6 x 0.15 at the bottom, web 0.2 x 0.65.
inline const Corners INVERTED_T = {{-0.3f, 0.8f}, {-0.3f, 0.65f}, {-0.1f, 0.65f}, {-0.1f, 0.0f},
                                   {0.1f, 0.0f},  {0.1f, 0.65f},  {0.3f, 0.65f},  {0.3f, 0.8f}};

// Signed area of the polygon of n corners (positive in the outline's order).
inline double polygon_area(Vec<const float> Y, Vec<const float> Z, int n) {
    double a = 0.0;
    for (int i = 1; i <= n; ++i) {
        const int j = i < n ? i + 1 : 1;
        a += static_cast<double>(Y(i)) * Z(j) - static_cast<double>(Y(j)) * Z(i);
    }
    return a / 2.0;
}

inline double polygon_area(const Corners& c) {
    double a = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const auto [y1, z1] = c[i];
        const auto [y2, z2] = c[(i + 1) % c.size()];
        a += static_cast<double>(y1) * z2 - static_cast<double>(y2) * z1;
    }
    return a / 2.0;
}

// Area of the stored polygon of plate k (0 without one).
inline double plate_area(int k) {
    PlateRef p = plate(k);
    return p.ZN > 0.0f ? std::abs(polygon_area(p.XZ, p.YZ, static_cast<int>(p.ZN))) : 0.0;
}

// Torsion values of the section state whose neutral axis is r = DY in the frame turned by BETA (curvature
// 0.002 per m), with the compression body the generator makes.
class CrackedBody : public TorsionTest {
  protected:
    void cracked(const Corners& outline, float BETA, float DY, int LUMK) {
        FVec<float, 25> XB, YB, XD, YD;
        fill(outline, XB, YB);
        body = compression_body(outline, BETA, DY);
        equilibrium_state(outline, body, BETA, DY, 0.002f, XD, YD);
        found = TORSION_PT(0, LUMK, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    }
    bool found = true;  // TORSION_PT found the torsion values of the state
    static bool reported(const std::string& text) { return !report_lines_with(text).empty(); }
    Body body;
    float YMH = -1.0f, GIDM = -1.0f;
};

// The split called directly on a body given corner by corner. Its strain ordinates are the corners' depths
// unless given, the neutral axis lies at the strain ordinate DYNUL (VERF AE 0.002, so the body side below it
// is under tension strain and has the initial modulus).
class Split : public CrackedBody {
  protected:
    void split(const Corners& outline, const Corners& corners, int LUMK, float DYNUL,
               const std::vector<float>& r = {}) {
        KOTO.NB = static_cast<int>(outline.size());
        for (int i = 1; i <= KOTO.NB; ++i) {
            KOTO.XB(i) = outline[static_cast<std::size_t>(i - 1)].first;
            KOTO.YB(i) = outline[static_cast<std::size_t>(i - 1)].second;
        }
        KOTO.ND = static_cast<int>(corners.size());
        for (int i = 1; i <= KOTO.ND; ++i) {
            KOTO.XD(i) = corners[static_cast<std::size_t>(i - 1)].first;
            KOTO.YD(i) = corners[static_cast<std::size_t>(i - 1)].second;
            ALDI.YBD(i) = r.empty() ? KOTO.YD(i) : r[static_cast<std::size_t>(i - 1)];
        }
        VERF.AE = 0.002f;
        VERF.DY = DYNUL;
        TOWE = Towe{};
        TOST.TW1 = TOST.TW2 = TOST.TW3 = 0.0f;
        STEU.KPNR = 0;
        int KOMPLETT = 7;
        TORWID_2(LUMK, 0, DYNUL, KOMPLETT);
        EXPECT_TRUE(KOMPLETT == 0 || KOMPLETT == 1);
        komplett = KOMPLETT;
    }
    int komplett = -1;  // the split's completeness flag of the last call
    static double area(Vec<const float> Y, Vec<const float> Z, int n) { return polygon_area(Y, Z, n); }
};

}  // namespace talvor::testing
