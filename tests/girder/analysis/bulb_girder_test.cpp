// A prestressed T girder with a widened foot (10 corners) whose neutral axis lies in the top flange near
// the supports: its compression body is a non-convex polygon with oblique sides. The torsional stiffness
// of every section of the stiffness pass against the membrane analogy of its torsion plates.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "girder/girder_fixture.h"
#include "girder/rows/pass_sections.h"
#include "support/prandtl_reference.h"
#include "torsion/plate_values.h"
#include "torsion/torsional_stiffness.h"

namespace talvor::testing {
namespace {

Lines bulb_girder() {
    return {"Spannbeton-T mit Fussverbreiterung (10 Ecken) 2,00/0,16/0,60, h = 1,60, L = 20 m",
            "        10         4         6         0    0    1         0    0    0",
            "      -0.3       1.6     -0.08      1.35     -0.08      0.15       -1.      0.15",
            "       -1.        0.        1.        0.        1.      0.15      0.08      0.15",
            "      0.08      1.35       0.3       1.6",
            "      5060 1     0.2      0.85    0    0    0    0   1.          0.025",
            "",
            "",
            "      -0.2      1.55       14.       0.2      1.55       14.",
            "      -0.8      0.05       14.       0.8      0.05       14.",
            "",
            "    200000       500       540",
            "      -0.2      1.52       5.6       0.6        0.      1.52       5.6       0.6",
            "       0.2      1.52       5.6       0.6      -0.1      1.46       5.6       0.6",
            "        0.      1.46       5.6       0.6       0.1      1.46       5.6       0.6",
            "",
            "    195000      1500      1770",
            "",
            "         0         0         0",
            "       20.     0.002     0.002      300."};
}

// What one call of the torsion values left: the plates with their polygons, constants and moduli.
struct PlateRecord {
    RefPolygon polygon;
    double TW, ET;
};
struct StateRecord {
    bool found;
    float GIDM;
    std::vector<PlateRecord> plates;
};
std::vector<StateRecord> states;

bool recorded(int LZU, int LUMK, Vec<const float> XB, Vec<const float> YB, Vec<const float> XD,
              Vec<const float> YD, float XST, float YST, float PHIT, float& YMH, float& GIDM) {
    StateRecord s{TORSION_PT(LZU, LUMK, XB, YB, XD, YD, XST, YST, PHIT, YMH, GIDM), GIDM, {}};
    for (int k = 1; k <= 3; ++k) {
        PlateRef p = plate(k);
        if (p.TW == 0.0f) continue;
        PlateRecord r{{}, p.TW, p.ET};
        for (int i = 1; i <= static_cast<int>(p.ZN); ++i) r.polygon.push_back({p.XZ(i), p.YZ(i)});
        s.plates.push_back(r);
    }
    states.push_back(s);
    return s.found;
}

class BulbGirder : public GirderTest {};

// Every state of the given-load pass (midspan and the nine sections of the stiffness pass) gets its torsion
// values: G*I_T = sum of the plate constants times their tangent moduli over 2 (1 + nu), each constant
// within 3 % of the membrane analogy of its plate (grid 1 cm: sixteen cells across the web). Near the
// supports the bodies are the web with the foot (6 corners), then the whole section less a slice of the top
// flange (10 corners, GIt,c was 0 at x/l = 0.20 to 0.35), from 0.40 on the section is compressed
// throughout and splits into flange, web and foot.
TEST_F(BulbGirder, StiffnessTableAgainstTheMembraneAnalogy) {
    input(bulb_girder());
    const PassTorsion kept = pass_torsion;
    pass_torsion = &recorded;
    states.clear();
    const Stage end = stages(Stage::Entry, {Stage::StiffnessReport});
    pass_torsion = kept;
    ASSERT_EQ(end, Stage::StiffnessReport);
    const GirderAnalysis& a = call();
    ASSERT_EQ(a.MSTT, 10);
    ASSERT_EQ(states.size(), 10u);
    for (int j = 2; j <= a.MSTT; ++j) EXPECT_GT(A->dist.TIDB(j), 0.0f) << "row " << j;

    std::vector<std::pair<RefPolygon, double>> known;  // the reference of each polygon met so far
    auto reference = [&](const RefPolygon& p) {
        for (const auto& [q, J] : known)
            if (q == p) return J;
        known.push_back({p, prandtl_constant(p, 0.01)});
        return known.back().second;
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i == 0 ? std::string("midspan") : "row " + std::to_string(i + 1));
        const StateRecord& s = states[i];
        ASSERT_TRUE(s.found);
        ASSERT_FALSE(s.plates.empty());
        double GIt = 0.0;
        for (const PlateRecord& p : s.plates) GIt += reference(p.polygon) * p.ET / (2.0 * STEU.QDZ + 2.0);
        EXPECT_NEAR(s.GIDM / GIt, 1.0, 0.03);
        if (i > 0) {
            EXPECT_EQ(A->dist.TIDB(static_cast<int>(i) + 1), s.GIDM);
        }
    }
}

}  // namespace
}  // namespace talvor::testing
