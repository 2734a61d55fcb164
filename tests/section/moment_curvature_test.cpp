// States under growing applied moments, as the stiffness passes and the girder analysis ask for them:
// each returned state checked from outside, with its compression body in section axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equilibrium_fixture.h"
#include "frame/polygon_moments.h"
#include "frame/report_frame.h"
#include "strip_reference.h"

namespace talvor::testing {
namespace {

class MomentCurvature : public EquilibriumTest {
  protected:
    // Section k with the C30/37 laws: the rectangle with two bars, a T with bars, and a prestressed I
    // (one tendon, bars at top and bottom).
    void fixture(int k) {
        SetUp();
        c30_37_laws();
        switch (k) {
            case 0:
                section(rectangle_30_60());
                bar(-0.1f, 0.55f, 0.0006f);
                bar(0.1f, 0.55f, 0.0006f);
                break;
            case 1:
                section(t_section());
                bar(-0.05f, 0.95f, 0.0008f);
                bar(0.05f, 0.95f, 0.0008f);
                bar(-0.4f, 0.05f, 0.0002f);
                bar(0.4f, 0.05f, 0.0002f);
                break;
            default:
                section(i_section());
                tendon(0.0f, 0.9f, 0.0010f, 1.0f);
                bar(-0.15f, 0.95f, 0.0003f);
                bar(0.15f, 0.95f, 0.0003f);
                bar(-0.25f, 0.05f, 0.0002f);
                bar(0.25f, 0.05f, 0.0002f);
                break;
        }
    }

    float limit_moment(int k, float sign) {
        fixture(k);
        LAST.RMX = sign * 0.001f;
        glgew(-1);
        EXPECT_FALSE(calculation_aborted());
        return GREN.GRENZM;
    }

    Corners outline() const {
        Corners c;
        for (int i = 1; i <= DIMS.NB; ++i) c.emplace_back(a.XB(i), a.YB(i));
        return c;
    }

    // Every corner of the returned body lies in the outline (section axes), within 0.1 mm.
    void expect_body_in_section_axes() const {
        const Corners c = outline();
        ASSERT_GE(DIMS.ND, 3);
        for (int i = 1; i <= DIMS.ND; ++i) {
            const double px = a.XD(i), py = a.YD(i);
            bool inside = false, on_edge = false;
            for (std::size_t j = 0, k = c.size() - 1; j < c.size(); k = j++) {
                auto [xj, yj] = c[j];
                auto [xk, yk] = c[k];
                if ((yj > py) != (yk > py) && px < (xk - xj) * (py - yj) / (yk - yj) + xj) inside = !inside;
                const double len = std::hypot(xk - xj, yk - yj);
                const double dist = std::fabs((xk - xj) * (yj - py) - (xj - px) * (yk - yj)) / len;
                const double t = ((px - xj) * (xk - xj) + (py - yj) * (yk - yj)) / (len * len);
                on_edge = on_edge || (dist < 1e-4 && t > -1e-4 && t < 1 + 1e-4);
            }
            EXPECT_TRUE(inside || on_edge) << "body corner " << i << " (" << px << ", " << py << ")";
        }
    }

    // The returned plane (BETA, AE, DY) integrated independently: its moment is the returned one, and
    // the returned body covers its compression zone.
    void expect_plane_checks_out(double tolerance) const {
        std::vector<RefSteel> steel;
        for (int i = 1; i <= DIMS.NF; ++i) {
            const double fyd = a.BETF(i) / 1.15,
                         slope = (a.BFU(i) / 1.15 - fyd) / (DEHN.EPSZV - fyd / a.EF(i));
            steel.push_back({a.XF(i), a.YF(i), a.FE(i), 0.0, a.EF(i), fyd, slope});
        }
        for (int i = 1; i <= DIMS.NV; ++i) {
            const double E = a.EV(i), fyd = a.BETV(i, 2) / 1.15, e0 = LAST.GAMVV * a.ZV(i) / (E * a.FV(i));
            steel.push_back({a.XV(i), a.YV(i), a.FV(i), e0, E, fyd,
                             (a.BVU(i) / 1.15 - fyd) / (DEHN.EPSZV + e0 - fyd / E)});
        }
        const double law[4] = {WERK.B(1), WERK.B(2), WERK.B(3), WERK.B(4)};
        const RefState r = plane_state(outline(), steel, VERF.BETA, VERF.AE, VERF.DY, law);
        EXPECT_LE(std::fabs(r.M - std::fabs(VERF.TM)), tolerance * VERF.RM + 1e-5);

        FVec<double, 26> X, Y;
        for (int i = 1; i <= DIMS.ND; ++i) X(i) = a.XD(i), Y(i) = a.YD(i);
        double F, X1, Y1, Y2, Y3, Y4, Y5, X1Y1, X1Y2, X1Y3, X1Y4, X2;
        YPSIR8(DIMS.ND + 1, X, Y, F, X1, Y1, Y2, Y3, Y4, Y5, X1Y1, X1Y2, X1Y3, X1Y4, X2);
        const double zone = compression_area(outline(), VERF.BETA, VERF.DY);
        EXPECT_NEAR(F, zone, 0.02 * zone + 0.001);
    }
};

TEST_F(MomentCurvature, GrowingMomentsUpToTheLimitMoment) {
    for (int k = 0; k < 3; ++k) {
        const float G = limit_moment(k, 1.0f);
        for (int TVR : {1, 2}) {
            float last_curvature = -1e30f;
            for (int step = 1; step <= 19; ++step) {
                fixture(k);
                SCOPED_TRACE(::testing::Message()
                             << "section " << k << ", TVR " << TVR << ", " << 5 * step << " %");
                LAST.RMX = 0.05f * static_cast<float>(step) * G;
                glgew(0, TVR);
                ASSERT_FALSE(calculation_aborted());
                EXPECT_EQ(STEU.LM, 0);
                EXPECT_TRUE(VERF.LR == 5 || VERF.LR == 6) << VERF.LR;
                // The working tolerance: the force tolerance, 5 % for small moments of the stiffness
                // passes; a prestressed section is also taken within 0.15 megapond-metres.
                const double tolerance = (TVR == 2) ? 0.05 : 0.001;
                EXPECT_LE(std::fabs(VERF.TM - VERF.RM), std::max(3.0 * tolerance * VERF.RM, 0.16 * EINH.FKR));
                // The curvature in the load direction: a frame turned by half a turn bends the other way.
                const float curvature = VERF.AE * std::cos(VERF.BETA - VERF.ALFA);
                EXPECT_GE(curvature, last_curvature - 1e-7f);
                last_curvature = curvature;
                expect_body_in_section_axes();
                expect_plane_checks_out(tolerance);
            }
        }
    }
}

// Negative moments on the prestressed I (against the prestress), and moments about both axes: each
// call ends converged or with the state given up, always with its body in section axes.
TEST_F(MomentCurvature, NegativeAndSkewMomentsOnThePrestressedSection) {
    const float G = limit_moment(2, 1.0f);
    const float Gneg = limit_moment(2, -1.0f);
    for (int TVR : {1, 2}) {
        for (int step = 1; step <= 19; step += 2) {
            for (bool skew : {false, true}) {
                fixture(2);
                SCOPED_TRACE(::testing::Message() << "TVR " << TVR << ", " << 5 * step << " %"
                                                  << (skew ? ", skew" : ", negative"));
                const float f = 0.05f * static_cast<float>(step);
                LAST.RMX = skew ? f * G : -f * Gneg;
                LAST.RMY = skew ? 0.3f * LAST.RMX : 0.0f;
                glgew(0, TVR);
                ASSERT_FALSE(calculation_aborted());
                EXPECT_TRUE(STEU.LM == 0 || STEU.LM == 2 || STEU.LM < 0) << STEU.LM;
                expect_body_in_section_axes();
            }
        }
    }
}

}  // namespace
}  // namespace talvor::testing
