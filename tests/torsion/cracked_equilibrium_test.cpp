// Torsion values of cracked sections in the states the section equilibrium finds under applied moments,
// each called right after the equilibrium of its section, as the stiffness passes of the girder do.
#include <algorithm>
#include <cmath>

#include "section/equilibrium_fixture.h"
#include "torsion/records.h"
#include "torsion/torsional_stiffness.h"

namespace talvor::testing {
namespace {

class CrackedEquilibrium : public EquilibriumTest {
  protected:
    // Section k with the C30/37 laws: a T with bars, the prestressed mono-symmetric I, an inverted T with
    // bars in its flange.
    void fixture(int k) {
        // The fixture is rebuilt from a fresh SetUp with KOTO, TOWE and TOST reset, so no corner
        // list or plate value of an earlier section or load step carries into this one.
        SetUp();
        KOTO = Koto{};
        TOWE = Towe{};
        TOST = Tost{};
        c30_37_laws();
        switch (k) {
            case 0:
                section(t_section());
                bar(-0.05f, 0.95f, 0.0008f);
                bar(0.05f, 0.95f, 0.0008f);
                bar(-0.4f, 0.05f, 0.0002f);
                bar(0.4f, 0.05f, 0.0002f);
                break;
            case 1:
                section(i_section());
                tendon(0.0f, 0.9f, 0.0010f, 1.0f);
                bar(-0.15f, 0.95f, 0.0003f);
                bar(0.15f, 0.95f, 0.0003f);
                bar(-0.25f, 0.05f, 0.0002f);
                bar(0.25f, 0.05f, 0.0002f);
                break;
            default:
                section({"inverted T",
                         {{-0.3f, 0.8f},
                          {-0.3f, 0.65f},
                          {-0.1f, 0.65f},
                          {-0.1f, 0.0f},
                          {0.1f, 0.0f},
                          {0.1f, 0.65f},
                          {0.3f, 0.65f},
                          {0.3f, 0.8f}},
                         0.0,
                         0.0,
                         0.0,
                         0.0});
                // Only the inverted T sets KOPFST, as the cracked inverted-T tests do before
                // splitting that outline.
                KOTO.KOPFST = 1;
                bar(-0.25f, 0.75f, 0.0008f);
                bar(0.25f, 0.75f, 0.0008f);
                bar(0.0f, 0.05f, 0.0002f);
                break;
        }
    }

    // Runs glgew(-1) under a small moment about x and returns GREN.GRENZM, which the test then
    // treats as the scale for its load steps.
    float limit_moment(int k) {
        fixture(k);
        LAST.RMX = 0.001f;
        glgew(-1);
        EXPECT_FALSE(calculation_aborted());
        return GREN.GRENZM;
    }
};

TEST_F(CrackedEquilibrium, StatesUnderGrowingMomentsHaveTorsionalStiffness) {
    for (int k = 0; k < 3; ++k) {
        const float G = limit_moment(k);
        // Steps 2, 6, 10, 14 and 18 load the section with 10, 30, 50, 70 and 90 % of the limit
        // moment.
        for (int step = 2; step <= 18; step += 4) {
            for (bool skew : {false, true}) {
                // Each load step starts again from the bare fixture, so the equilibrium never
                // begins from the state a previous run left behind.
                fixture(k);
                SCOPED_TRACE(::testing::Message()
                             << "section " << k << ", " << 5 * step << " %" << (skew ? ", skew" : ""));
                // For example, step 10 gives RMX = 0.05 · 10 · G = 0.5 G.
                LAST.RMX = 0.05f * static_cast<float>(step) * G;
                // The skew case adds a moment about y of a tenth of RMX and tilts the neutral
                // axis.
                LAST.RMY = skew ? 0.1f * LAST.RMX : 0.0f;
                glgew(0, 2);
                ASSERT_FALSE(calculation_aborted());
                // The −1 starting values make a GIDM that TORSION_PT never writes fail the
                // positive check below.
                float YMH = -1.0f, GIDM = -1.0f;
                TORSION_PT(0, LUMK, a.XB, a.YB, a.XD, a.YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
                ASSERT_FALSE(calculation_aborted());
                ASSERT_TRUE(std::isfinite(GIDM));
                EXPECT_GT(GIDM, 0.0f);
                // YMH must lie between the smallest and largest outline ordinate YB(1..NB).
                float zmin = 1e9f, zmax = -1e9f;
                for (int i = 1; i <= DIMS.NB; ++i) {
                    zmin = std::min(zmin, a.YB(i));
                    zmax = std::max(zmax, a.YB(i));
                }
                EXPECT_GE(YMH, zmin);
                EXPECT_LE(YMH, zmax);
            }
        }
    }
}

}  // namespace
}  // namespace talvor::testing
