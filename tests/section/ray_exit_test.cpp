// The resistance among the states at the strain limits whose moments point along the load: where the ray
// of the load direction, going out from no load, leaves the moments the section carries within its limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "section/equilibrium_call.h"

namespace talvor::testing {
namespace {

struct RayCase {
    std::string name;
    std::vector<RayCrossing> crossings;
    double applied;
    int exit;  // index of the resistance; -1 none
    bool admissible;
    double entry;
};

TEST(RayExit, TheFirstExitFromTheAdmissibleMoments) {
    const std::vector<RayCase> cases = {
        {"one exit: a section that carries no load within its limits", {{5.0, 1}}, 3.0, 0, true, 0.0},
        {"an applied moment beyond the exit keeps the exit: M_Rd below M_Ed", {{5.0, 1}}, 7.0, 0, true, 0.0},
        // A heavily prestressed section: the state turned by half a turn enters the admissible moments at
        // 0.0018, the failure state of the load's own curvature leaves them at 5.59.
        {"the exit beyond an entry", {{0.0018, -1}, {5.59, 1}}, 2.8, 1, true, 0.0018},
        {"the crossings in any order", {{5.59, 1}, {0.0018, -1}}, 2.8, 0, true, 0.0018},
        {"below the entry no state carries the load", {{0.3, -1}, {6.1, 1}}, 0.25, 1, false, 0.3},
        {"a resistance without an applied moment", {{0.3, -1}, {6.1, 1}}, 0.0, 1, true, 0.3},
        // A fold of the curve: two states turned either way leave at 6.9125, the state in the load direction
        // itself enters at 6.9214; the moments between are carried (the curve winds round them), and the
        // ray leaves them at 6.9214.
        {"a fold: the exit where the winding ends",
         {{6.9125, 1}, {6.9125 + 1e-9, 1}, {6.9214, -1}},
         3.0,
         2,
         true,
         0.0},
        // Mirror images of one state are one crossing.
        {"a mirrored pair is one crossing",
         {{0.5, -1}, {7.2, 1}, {7.2 + 1e-9, 1}, {6.8, -1}},
         3.0,
         1,
         true,
         0.5},
        {"no crossing: the ray meets no admissible moment", {}, 2.0, -1, false, 0.0},
        // Two admissible stretches: the load leaves the first one first.
        {"two stretches along the ray", {{1.0, 1}, {2.0, -1}, {3.0, 1}}, 2.5, 0, true, 0.0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RayExit r =
            first_ray_exit(c.crossings.data(), static_cast<int>(c.crossings.size()), c.applied, 1e-6);
        EXPECT_EQ(r.index, c.exit);
        if (r.index < 0) continue;
        EXPECT_EQ(r.admissible, c.admissible);
        EXPECT_DOUBLE_EQ(r.entry, c.entry);
    }
}

}  // namespace
}  // namespace talvor::testing
