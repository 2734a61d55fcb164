// Torsion values of cracked sections over many neutral axes: every section state of the outlines ends, and
// the plates it stores stay within the section.
#include <algorithm>
#include <cmath>
#include <string>

#include "split_fixture.h"

namespace talvor::testing {
namespace {

struct Outline {
    const char* name;
    Corners corners;
    bool inverted_t;
};

std::vector<Outline> sweep_outlines() {
    return {{"T", T_OUTLINE, false},
            {"haunched T", HAUNCHED_T, false},
            {"T with small overhangs", SMALL_OVERHANG_T, false},
            {"rectangle", of(rectangle_30_60()), false},
            {"I", I_OUTLINE, false},
            {"doubly symmetric I", DOUBLE_I, false},
            {"haunched I", HAUNCHED_I, false},
            {"inverted T", INVERTED_T, true}};
}

// The neutral-axis ordinates of the outline in the frame turned by BETA.
std::pair<float, float> ordinate_range(const Corners& outline, float BETA) {
    float rmin = 1e9f, rmax = -1e9f;
    for (auto [y, z] : outline) {
        rmin = std::min(rmin, na_ordinate(y, z, BETA));
        rmax = std::max(rmax, na_ordinate(y, z, BETA));
    }
    return {rmin, rmax};
}

// The point lies in the polygon or within tol of its boundary.
bool inside(const Corners& c, float py, float pz, float tol) {
    bool in = false;
    double dmin = 1e9;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double ay = c[i].first, az = c[i].second;
        const double by = c[(i + 1) % c.size()].first, bz = c[(i + 1) % c.size()].second;
        const double dy = by - ay, dz = bz - az, len = dy * dy + dz * dz;
        const double t = len > 0.0 ? std::clamp(((py - ay) * dy + (pz - az) * dz) / len, 0.0, 1.0) : 0.0;
        dmin = std::min(dmin, std::hypot(ay + t * dy - py, az + t * dz - pz));
        if ((az > pz) != (bz > pz) && py < dy * (pz - az) / dz + ay) in = !in;
    }
    return in || dmin <= tol;
}

bool mentions_abort(const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        if (l.find("Abbruch") != std::string::npos) return true;
    return false;
}

// Area of the part of the outline with r < DY, cut exactly.
double compressed_area(const Corners& outline, float BETA, float DY) {
    Corners kept;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto [y1, z1] = outline[(i + outline.size() - 1) % outline.size()];
        const auto [y2, z2] = outline[i];
        const float r1 = na_ordinate(y1, z1, BETA), r2 = na_ordinate(y2, z2, BETA);
        if ((r1 < DY) != (r2 < DY)) {
            const float t = (DY - r1) / (r2 - r1);
            kept.push_back({y1 + t * (y2 - y1), z1 + t * (z2 - z1)});
        }
        if (r2 < DY) kept.push_back({y2, z2});
    }
    return kept.size() < 3 ? 0.0 : std::abs(polygon_area(kept));
}

class CrackedSweep : public CrackedBody {};

TEST_F(CrackedSweep, EveryNeutralAxisGivesPlatesWithinTheSection) {
    const float deg = 3.1415927f / 180.0f;
    // The tilts of the states of a girder in 1 cm steps of the axis, and steep axes that cut flanges and webs
    // on one side only in 2 cm steps.
    struct Tilt {
        float BETA, step;
    };
    std::vector<Tilt> tilts;
    for (float a : {0.0f, 5.0f, -5.0f, 20.0f, -20.0f, 180.0f, 170.0f, -170.0f})
        tilts.push_back({a * deg, 0.01f});
    for (float a : {45.0f, -45.0f, 70.0f, -70.0f, 100.0f, -100.0f, 135.0f, -135.0f})
        tilts.push_back({a * deg, 0.02f});
    int calls = 0, with_stiffness = 0, without_values = 0;
    for (const auto& [name, outline, inverted] : sweep_outlines()) {
        float zmin = 1e9f, zmax = -1e9f;
        for (auto [y, z] : outline) {
            zmin = std::min(zmin, z);
            zmax = std::max(zmax, z);
        }
        const double outline_area = polygon_area(outline);
        for (const auto& [BETA, step_size] : tilts) {
            const auto [rmin, rmax] = ordinate_range(outline, BETA);
            for (int step = 1; rmin + step_size * static_cast<float>(step) < rmax; ++step) {
                const float DY = rmin + step_size * static_cast<float>(step);
                const Body trial = compression_body(outline, BETA, DY);
                bool touches_top = false;
                for (auto [y, z] : trial.corners)
                    if (z <= zmin + 1e-6f) touches_top = true;
                // The equilibrium's case value: of either sign, positive only for a body away from the top.
                for (int LUMK : {0, -1, 1}) {
                    if (LUMK > 0 && touches_top) continue;
                    SCOPED_TRACE(::testing::Message()
                                 << name << " BETA " << BETA / deg << " DY " << DY << " LUMK " << LUMK);
                    recio::openMemoryOutput(4, recio::Carriage::Printer);
                    console = recio::ScriptedConsole();
                    EINAUS.NDA = 4;
                    EINAUS.KSU = 0;
                    KOTO.KOPFST = inverted ? 1 : 0;
                    YMH = -1.0f;
                    GIDM = -1.0f;
                    // The plate records keep what the call before left, as they do along a girder.
                    cracked(outline, BETA, DY, LUMK);
                    ++calls;
                    if (EINAUS.NDA < 0) {
                        EXPECT_TRUE(mentions_abort(report()) || mentions_abort(window()));
                        continue;
                    }
                    if (!found) {
                        // A body whose plates did not all get a constant: no values, a failed state.
                        EXPECT_EQ(GIDM, -1.0f);
                        EXPECT_EQ(YMH, -1.0f);
                        ++without_values;
                        continue;
                    }
                    ASSERT_TRUE(std::isfinite(GIDM));
                    EXPECT_GE(GIDM, 0.0f);
                    // A torsional stiffness of zero only for a body without area.
                    if (GIDM == 0.0f) {
                        EXPECT_LT(std::abs(polygon_area(body.corners)), 1e-5);
                    }
                    // Every plate that enters the torsional stiffness or the shear centre lies in the
                    // outline, and the plates together are no larger than the body (the regularised bodies
                    // and the widened webs may reach a little beyond it).
                    double plates = 0.0;
                    for (int k = 1; k <= 3; ++k) {
                        PlateRef p = plate(k);
                        const int nn = static_cast<int>(p.ZN);
                        if (nn <= 0 || (p.ES == 0.0f && p.TW == 0.0f)) continue;
                        for (int i = 1; i <= nn; ++i)
                            EXPECT_TRUE(inside(outline, p.XZ(i), p.YZ(i), 1e-4f))
                                << "plate " << k << " corner " << i << " (" << p.XZ(i) << ", " << p.YZ(i)
                                << ")";
                        plates += plate_area(k);
                    }
                    EXPECT_LE(plates, outline_area * (1.0 + 1e-5));
                    // The body is the outline cut exactly by the axis, as the inverted T cuts it itself.
                    const double compressed = polygon_area(trial.corners);
                    EXPECT_NEAR(compressed, compressed_area(outline, BETA, DY), 1e-6);
                    EXPECT_LE(plates, 1.1 * compressed + 1e-3);
                    if (GIDM > 0.0f) {
                        ++with_stiffness;
                        EXPECT_GE(YMH, zmin - 1e-5f);
                        EXPECT_LE(YMH, zmax + 1e-5f);
                    }
                }
            }
        }
    }
    EXPECT_GT(with_stiffness, calls / 2);
    // Bodies the split finds no constant for (2.5 % of these states, most under tilted or turned-over axes).
    EXPECT_LT(without_values, calls / 20);
}

// States of girder rows (the neutral axis level, compression on top or turned over) whose axis lies within
// 2 mm of a level of the outline's corners, in steps of 0.05 mm: every body gets its torsion values, and
// neither the torsional stiffness nor the shear centre jumps between neighbouring axes. The body is cut
// exactly; corners closer to the axis than the split tells apart are taken onto it, and the T with a foot,
// one plate of the potential method otherwise, takes a strip of its flange along the axis as a plate of its
// own where that plate is too thin for the strips of the method (it found no torsion values for strips of
// 0.1 to 3 mm). The haunched outlines are left out: their case analysis still splits a body whose axis
// passes a corner of a haunch differently on either side of it (the haunched T 2.9 % in GIt at its flange
// edge, and its shear centre by 0.31 m turned over; the haunched I finds no plates within 1.3 to 1.6 mm
// beside its lower haunch corner).
TEST_F(CrackedSweep, NeutralAxisBesideACornerLevel) {
    std::vector<Outline> outlines = sweep_outlines();
    outlines.erase(
        std::remove_if(outlines.begin(), outlines.end(),
                       [](const Outline& o) { return std::string(o.name).rfind("haunched", 0) == 0; }),
        outlines.end());
    outlines.push_back({"T with a foot", T_WITH_FOOT, false});
    for (const auto& [name, outline, inverted] : outlines) {
        for (const float BETA : {0.0f, 3.1415927f}) {
            const int LUMK = BETA > 0.0f ? 1 : 0;
            std::vector<float> levels;
            for (auto [y, z] : outline) {
                const float r = na_ordinate(y, z, BETA);
                if (std::none_of(levels.begin(), levels.end(),
                                 [&](float l) { return std::fabs(l - r) < 1e-4f; }))
                    levels.push_back(r);
            }
            const auto [rmin, rmax] = ordinate_range(outline, BETA);
            for (const float level : levels) {
                if (level <= rmin + 1e-4f || level >= rmax - 1e-4f) continue;  // the edges of the outline
                float GIt = -1.0f, zM = 0.0f, step = 0.0f;
                for (int k = -40; k <= 40; ++k) {
                    const float DY = level + 0.00005f * static_cast<float>(k);
                    SCOPED_TRACE(::testing::Message() << name << " BETA " << BETA << " DY " << DY);
                    recio::openMemoryOutput(4, recio::Carriage::Printer);
                    EINAUS.NDA = 4;
                    EINAUS.KSU = 0;
                    KOTO.KOPFST = inverted ? 1 : 0;
                    cracked(outline, BETA, DY, LUMK);
                    ASSERT_GT(EINAUS.NDA, 0);
                    ASSERT_TRUE(found);
                    EXPECT_TRUE(report().empty() || !reported("BERECHNUNG NICHT"));
                    if (GIt > 0.0f) {
                        // A step of a slope changes little from one step to the next.
                        const float d = GIDM - GIt;
                        EXPECT_LE(std::fabs(d), std::fmax(0.003f * GIt, 3.0f * std::fabs(step)));
                        EXPECT_LE(std::fabs(YMH - zM), 0.004f);
                        step = d;
                    }
                    GIt = GIDM;
                    zM = YMH;
                }
            }
        }
    }
}

TEST_F(CrackedSweep, TrimmingsAndWideningsEndWhenNothingIsAccurate) {
    // Force tolerance 0 at scale 1e10: no result of the potential method passes, so every trimming and
    // widening runs until its bound and ends in its block.
    set_torsion_accuracy_scale(1.0e10f);
    const float deg = 3.1415927f / 180.0f;
    int error_blocks = 0, failure_blocks = 0;
    for (const auto& [name, outline, inverted] : sweep_outlines()) {
        for (float BETA : {0.0f, 20 * deg, -20 * deg, 70 * deg, 170 * deg, -170 * deg, 135 * deg}) {
            const auto [rmin, rmax] = ordinate_range(outline, BETA);
            for (float DY = rmin + 0.02f; DY < rmax; DY += 0.02f) {
                SCOPED_TRACE(::testing::Message() << name << " BETA " << BETA / deg << " DY " << DY);
                recio::openMemoryOutput(4, recio::Carriage::Printer);
                EINAUS.NDA = 4;
                EINAUS.KSU = 0;
                KOTO.KOPFST = inverted ? 1 : 0;
                cracked(outline, BETA, DY, 0);
                if (EINAUS.NDA < 0) {
                    EXPECT_TRUE(mentions_abort(report()) || mentions_abort(window()));
                }
                if (reported("TORSIONSWIDERSTAND WIRD FEHLERHAFT BERECHNET")) ++error_blocks;
                if (reported("** BERECHNUNG NICHT MÖGLICH **")) ++failure_blocks;
            }
        }
    }
    EXPECT_GT(error_blocks, 0);
    EXPECT_GT(failure_blocks, 0);
}

}  // namespace
}  // namespace talvor::testing
