// States of prestressed sections under the applied moment, from a moment that leaves the whole section
// compressed (or bent back by an eccentric prestress) up to nearly the limit moment: each state is found
// within the moment tolerance, and its strain plane, integrated again over strips, balances the normal
// force and carries the applied moment in the load direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "equilibrium_fixture.h"
#include "frame/report_frame.h"
#include "strip_reference.h"

namespace talvor::testing {
namespace {

class PrestressedStates : public EquilibriumTest {
  protected:
    // Section k (0 the rectangle, 1 the T, 2 the I) with the C30/37 laws and one tendon, at the centroid
    // or 0.1 m above the bottom, prestressed by a share of fcd*A (fcd = 17 MN/m^2); its area keeps the
    // largest prestress at about 1000 MN/m^2.
    void fixture(int k, bool eccentric, float share) {
        SetUp();
        c30_37_laws();
        const TestSection s = (k == 0) ? rectangle_30_60() : (k == 1) ? t_section() : i_section();
        section(s);
        const float depth = (k == 0) ? 0.6f : 1.0f;
        const auto A = static_cast<float>(s.area);
        tendon(0.0f, eccentric ? depth - 0.1f : static_cast<float>(s.zs), 0.6f * 17.0f * A / 1000.0f,
               share * 17.0f * A);
    }

    float limit_moment() {
        const Last load = LAST;
        LAST.RMX = 0.001f;
        glgew(-1);
        EXPECT_FALSE(calculation_aborted());
        LAST = load;
        return GREN.GRENZM;
    }

    // The section integrated over strips for the ultimate (failure) or the deformation law (limit and
    // applied-moment states).
    Corners outline() const {
        Corners corners;
        for (int i = 1; i <= DIMS.NB; ++i) corners.emplace_back(a.XB(i), a.YB(i));
        return corners;
    }
    std::vector<RefSteel> steel(bool failure) const {
        std::vector<RefSteel> s;
        const double eps_u = failure ? DEHN.EPSZ : DEHN.EPSZV, gamma = failure ? LAST.GAMVU : LAST.GAMVV;
        for (int i = 1; i <= DIMS.NV; ++i) {
            const double E = a.EV(i), fyd = a.BETV(i, 2) / 1.15, e0 = gamma * a.ZV(i) / (E * a.FV(i));
            s.push_back(
                {a.XV(i), a.YV(i), a.FV(i), e0, E, fyd, (a.BVU(i) / 1.15 - fyd) / (eps_u + e0 - fyd / E)});
        }
        return s;
    }
    static void law(bool failure, double c[4]) {
        for (int i = 0; i < 4; ++i) c[i] = failure ? WERK.A(i + 1) : WERK.B(i + 1);
    }

    // The failure and the limit state of the pass just run balance the normal force and carry their moment.
    void expect_resistances_check_out() const {
        double c[4];
        law(true, c);
        const RefState f = reference_state(outline(), steel(true), BRCH.BETU, BRCH.RDU, BRCH.RZU, c);
        EXPECT_LE(std::fabs(f.N), 2.0 * STEU.DIFZ / STEU.FAKZ * std::fabs(BRCH.DBU) + 1e-5);
        EXPECT_NEAR(f.M / BRCH.BRUCHM, 1.0, 1e-3);
        law(false, c);
        const RefState g = reference_state(outline(), steel(false), GREN.BETG, GREN.GRD, GREN.GRZ, c);
        EXPECT_LE(std::fabs(g.N), 2.0 * STEU.DIFZ / STEU.FAKZ * std::fabs(GREN.GDB) + 1e-5);
        EXPECT_NEAR(g.M / GREN.GRENZM, 1.0, 1e-3);
    }

    // The returned plane of the state under the applied moment: normal force and the moment vector
    // (magnitude and angle in section axes).
    RefState reintegrated() const {
        double c[4];
        law(false, c);
        if (VERF.AE == 0.0f) return uniform_state(outline(), steel(false), VERF.RD, c);
        return plane_state(outline(), steel(false), VERF.BETA, VERF.AE, VERF.DY, c);
    }
};

TEST_F(PrestressedStates, EveryMomentUpToTheLimitMomentIsFound) {
    for (int k = 0; k < 3; ++k) {
        for (bool eccentric : {false, true}) {
            for (float share : {0.0f, 0.2f, 0.4f, 0.6f}) {
                fixture(k, eccentric, share);
                const float G = limit_moment();
                {
                    SCOPED_TRACE(::testing::Message()
                                 << "section " << k << (eccentric ? ", eccentric" : ", centric")
                                 << ", P/(fcd A) " << share << ", resistances");
                    expect_resistances_check_out();
                }
                float last_curvature = -1e30f;
                for (float f : {0.05f, 0.35f, 0.65f, 0.95f}) {
                    fixture(k, eccentric, share);
                    SCOPED_TRACE(::testing::Message()
                                 << "section " << k << (eccentric ? ", eccentric" : ", centric")
                                 << ", P/(fcd A) " << share << ", M/M_lim " << f);
                    LAST.RMX = f * G;
                    glgew(0);
                    ASSERT_FALSE(calculation_aborted());
                    EXPECT_EQ(STEU.LM, 0);
                    EXPECT_TRUE(VERF.LR == 5 || VERF.LR == 6) << VERF.LR;
                    // The moment tolerance of the search: three force tolerances, and 0.16 megapond-metres
                    // for a prestressed section.
                    const double tolerance = std::max(3.0 * STEU.DIFZ / STEU.FAKZ * VERF.RM, 0.16 * EINH.FKR);
                    EXPECT_LE(std::fabs(VERF.TM - VERF.RM), tolerance);

                    const RefState r = reintegrated();
                    EXPECT_LE(std::fabs(r.N), 2.0 * STEU.DIFZ / STEU.FAKZ * std::fabs(VERF.DB) + 1e-5);
                    EXPECT_LE(std::fabs(r.M - VERF.RM), tolerance + 1e-4 * VERF.RM);
                    double d = r.angle - VERF.ALFA;
                    while (d > M_PI) d -= 2 * M_PI;
                    while (d < -M_PI) d += 2 * M_PI;
                    EXPECT_LE(std::fabs(d), 0.002);

                    // The compression body, which the stiffnesses and torsion values read, in section axes.
                    ASSERT_GE(DIMS.ND, 3);
                    for (int i = 1; i <= DIMS.ND; ++i) {
                        EXPECT_GE(a.YD(i), -1e-5f);
                        EXPECT_LE(a.YD(i), (k == 0 ? 0.6f : 1.0f) + 1e-5f);
                        EXPECT_LE(std::fabs(a.XD(i)), (k == 0 ? 0.15f : k == 1 ? 0.5f : 0.3f) + 1e-5f);
                    }

                    // One moment-curvature path: the curvature in the load direction grows with the moment
                    // (a frame turned by half a turn bends the other way).
                    const float curvature = VERF.AE * std::cos(VERF.BETA - VERF.ALFA);
                    EXPECT_GE(curvature, last_curvature - 1e-7f);
                    last_curvature = curvature;
                }
            }
        }
    }
}

}  // namespace
}  // namespace talvor::testing
