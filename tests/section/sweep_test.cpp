// Failure states all around the section: every call ends converged, checked from outside, in one of the
// abort blocks with its text, or finding that no state within the limits carries the load; never with a
// NaN or an endless jump cycle (the step budget of debug and sanitizer builds).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "equilibrium_fixture.h"
#include "frame/report_frame.h"
#include "strip_reference.h"

namespace talvor::testing {
namespace {

class Sweep : public EquilibriumTest {
  protected:
    // Fixture k: the rectangle with two bars, a T and an I with bars, a T with one tendon. Returns the
    // squash load (concrete at 17, bars at their design yield stress).
    float fixture(int k) {
        switch (k) {
            case 0:
                beam();
                return 0.18f * 17.0f + 0.0012f * 434.78f;
            case 1:
                reinforced_t();
                return 0.36f * 17.0f + 0.002f * 434.78f;
            case 2:
                section(i_section());
                bar(-0.15f, 0.95f, 0.0005f);
                bar(0.15f, 0.95f, 0.0005f);
                bar(-0.25f, 0.05f, 0.0002f);
                bar(0.25f, 0.05f, 0.0002f);
                return 0.255f * 17.0f + 0.0014f * 434.78f;
            default:
                section(t_section());
                tendon(0.0f, 0.9f, 0.0010f, 1.0f);
                return 0.36f * 17.0f;
        }
    }

    void expect_converged_state() {
        std::vector<std::pair<double, double>> corners;
        for (int i = 1; i <= DIMS.NB; ++i) corners.emplace_back(a.XB(i), a.YB(i));
        std::vector<RefSteel> steel;
        for (int i = 1; i <= DIMS.NF; ++i)
            steel.push_back({a.XF(i), a.YF(i), a.FE(i), 0.0, 200000.0, 434.78, 0.0});
        for (int i = 1; i <= DIMS.NV; ++i) {
            const double e0 = a.ZV(i) / (a.EV(i) * a.FV(i)), fyd = 1500.0 / 1.15;
            const double slope = (1770.0 / 1.15 - fyd) / (DEHN.EPSZ + e0 - fyd / a.EV(i));
            steel.push_back({a.XV(i), a.YV(i), a.FV(i), e0, a.EV(i), fyd, slope});
        }
        const double law[4] = {17000.0, 4.25e6, 0.0, 0.0};
        const RefState r = reference_state(corners, steel, BRCH.BETU, BRCH.RDU, BRCH.RZU, law, LAST.ANK);
        // After three refinements the force iteration accepts a residual within the relaxed tolerance
        // (1.5 times the given one, rounded to whole counts).
        const double relaxed = std::trunc(1.5 * STEU.DIFZ) + 0.5;
        EXPECT_LE(std::fabs(r.N), 1.01 * relaxed / STEU.FAKZ * std::fabs(BRCH.DBU));
        EXPECT_NEAR(r.M / BRCH.BRUCHM, 1.0, 5e-4);
        double d = r.angle - VERF.ALFA;
        while (d > M_PI) d -= 2 * M_PI;
        while (d < -M_PI) d += 2 * M_PI;
        EXPECT_LE(std::fabs(d), BRCH.DIFWU / STEU.FAKW + 0.0001 + 1e-5);
    }

    void expect_abort_block() {
        bool found = false;
        for (const std::string& l : report())
            found = found || l == " ITERATION GRENZZUSTAND ABGEBROCHEN NACH SCHRITT" ||
                    l.rfind(" ITERATION GRENZZUSTAND ABGEBROCHEN NACH SCHRITT", 0) == 0 ||
                    l.rfind(" ITERATION DER ZUGVERZERRUNGEN ABGEBROCHEN NACH SCHRITT", 0) == 0 ||
                    l == " WINKELITERATION ABGEBROCHEN - KLEINSTE SCHRITTWEITE = 0.001 GRAD" ||
                    l == " DIMENSIONIERUNG FÜR ECKPUNKTE DES BETONDRUCKKÖRPERS ZU KLEIN";
        EXPECT_TRUE(found);
        EXPECT_EQ(report().back(),
                  " siehe Benutzeranleitung Abschnitt 4.1, Abbruch der Gleichgewichtsiteration");
        EXPECT_EQ(window(),
                  (std::vector<std::string>{
                      "  UP GLGEW Gleichgewichtsiteration abgebrochen",
                      "  siehe Benutzeranleitung Abschnitt 4.1, Abbruch der Gleichgewichtsiteration"}));
    }
};

TEST_F(Sweep, FailureStatesAllAroundTheSection) {
    int converged = 0, none = 0;
    for (int k = 0; k < 4; ++k) {
        for (float share : {0.0f, -0.2f, 0.1f}) {
            for (int degrees = 0; degrees < 360; degrees += 15) {
                SetUp();
                SCOPED_TRACE(::testing::Message()
                             << "fixture " << k << ", N/squash " << share << ", " << degrees << " degrees");
                LAST.ANK = share * fixture(k);
                const float a = static_cast<float>(degrees) * STEU.PI / 180.0f;
                LAST.RMX = (degrees == 90 || degrees == 270) ? 0.0f : 0.1f * std::cos(a);
                LAST.RMY = (degrees == 0 || degrees == 180) ? 0.0f : 0.1f * std::sin(a);
                glgew(1);
                for (float v : {VERF.TM, VERF.RD, VERF.RZ, VERF.DB, VERF.Z, VERF.BETA, VERF.AE, VERF.DY,
                                BRCH.BRUCHM, BRCH.RDU, BRCH.RZU})
                    ASSERT_FALSE(std::isnan(v));
                if (calculation_aborted()) {
                    expect_abort_block();
                } else if (STEU.LM == NO_ADMISSIBLE_STATE) {
                    // Only where the tendon's prestress or a tension force through the bars alone takes
                    // the moments carried within the limits away from no load; then no state is kept.
                    ++none;
                    EXPECT_TRUE(k == 3 || share > 0.0f);
                    EXPECT_FALSE(LOAD_DIRECTION.admissible);
                    EXPECT_EQ(BRCH.BRUCHM, 0.0f);
                } else {
                    ++converged;
                    EXPECT_EQ(STEU.LM, 0);
                    expect_converged_state();
                }
            }
        }
    }
    EXPECT_GT(converged, 0);
    EXPECT_GT(none, 0);
}

}  // namespace
}  // namespace talvor::testing
