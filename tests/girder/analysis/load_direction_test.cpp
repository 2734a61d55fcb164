// The failure state in the load direction on whole girders' sections: a heavily prestressed section with
// two states at its limits along the load, of which the load leaves the admissible moments at one; a load
// below the least admissible moment; and the states in the load direction of the symmetric sections,
// taken directly, against the scan over every direction.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "girder/girder_fixture.h"
#include "section/equilibrium.h"
#include "section/equilibrium_call.h"
#include "section/strip_reference.h"

namespace talvor::testing {
namespace {

// A girder of the end-to-end tests (tests/end_to_end/girders/NAME.TVR) as its lines.
Lines end_to_end_girder(const std::string& name) {
    Lines lines;
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/tests/end_to_end/girders/" + name + ".TVR");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class LoadDirectionSearch : public GirderTest {
  protected:
    // The failure state alone of the midspan section under My, Mz, as the check of a section calls it.
    void failure_state(float My, float Mz, int LU = 1) {
        Outlines& O = A->outline;
        Bars& B = A->bars;
        Tendons& T = A->tendons;
        const SectionBars bars{B.XF, B.YF, B.FE, B.EF, B.BETF, B.BFU, B.EMF, B.SIGE};
        const SectionTendons tendons{T.XV, T.YV, T.FV, T.ZV, T.EV, T.BETV, T.BVU, T.EMV, T.SIGV};
        const EquilibriumFrames frames{O.XD, O.YD, O.XDZ, O.YDZ, B.XFZ, B.YFZ, T.XVZ, T.YVZ};
        LAST.RMX = My;
        LAST.RMY = Mz;
        LAST.ANK = LAST.XGS = LAST.YGS = 0.0f;
        STEU.LU = LU;
        STEU.LI = STEU.LM = 0;
        VERF.LG = VERF.LW = VERF.LR = 0;
        int LUMK = 0;
        GLGEW(O.XB, O.YB, bars, tendons, frames, LUMK, 0, 0, 0, 1);
    }

    // The midspan section, its bars and tendons with their design laws, for the strip integration.
    void reference(Corners& corners, std::vector<RefSteel>& steel, double law[4]) const {
        const Outlines& O = A->outline;
        const Bars& B = A->bars;
        const Tendons& T = A->tendons;
        for (int i = 1; i <= DIMS.NB; ++i) corners.emplace_back(O.XB(i), O.YB(i));
        const double eu = DEHN.EPSZ;
        auto bilinear = [&](double x, double y, double A, double eps0, double E, double fy, double fu,
                            double sf) {
            const double fyd = fy / sf, slope = fu > fy ? (fu / sf - fyd) / (eu + eps0 - fyd / E) : 0.0;
            steel.push_back({x, y, A, eps0, E, fyd, slope});
        };
        for (int i = 1; i <= DIMS.NF; ++i)
            bilinear(B.XF(i), B.YF(i), B.FE(i), 0.0, B.EF(i), B.BETF(i), B.BFU(i), SICH.SFSU);
        for (int i = 1; i <= DIMS.NV; ++i)
            bilinear(T.XV(i), T.YV(i), T.FV(i), LAST.GAMVU * T.ZV(i) / (T.EV(i) * T.FV(i)), T.EV(i),
                     T.BETV(i, 2), T.BVU(i), SICH.SFVU);
        for (int k = 0; k < 4; ++k) law[k] = WERK.A(k + 1);
    }
};

// N4: an I girder of 30 m with six tendons of 0.95 MN in its 0.45 m flange. At its critical section the
// load leans by 1.95 degrees. Two states at the limits have their moments along the load: the failure state
// of the load's own curvature (neutral axis turned by 74 degrees, 5.59 MNm) and, turned by half a turn
// against it, the prestressed flange crushed under a moment of 0.0018 MNm. Below that moment the prestress
// alone takes the section beyond its limits; the load enters the admissible moments there and leaves them
// at 5.59 MNm, the resistance.
TEST_F(LoadDirectionSearch, AHeavilyPrestressedSectionLeavesWhereTheLoadLeaves) {
    input(girder_data("N4"));
    ASSERT_EQ(stages(Stage::Entry, {Stage::GivenLoad}), Stage::GivenLoad);
    const float My = 2.799140f, Mz = 0.095144f;  // the critical section's load moments
    failure_state(My, Mz);
    ASSERT_FALSE(calculation_aborted());
    ASSERT_EQ(STEU.LM, 0);
    ASSERT_TRUE(LOAD_DIRECTION.admissible);
    EXPECT_NEAR(BRCH.BRUCHM / 5.589905, 1.0, 0.001);  // the build before the scan, and the strips below
    EXPECT_GT(LOAD_DIRECTION.least_admissible, 0.0f);
    EXPECT_LT(LOAD_DIRECTION.least_admissible, 0.01f);
    const double alfa = std::atan2(Mz, My);
    EXPECT_LT(std::fabs(std::remainder(BRCH.BETU - alfa, 2 * M_PI)), M_PI / 2);

    // The state checked by the strip integration: its forces balance and its moment points along the load.
    Corners corners;
    std::vector<RefSteel> steel;
    double law[4];
    reference(corners, steel, law);
    const RefState r = reference_state(corners, steel, BRCH.BETU, BRCH.RDU, BRCH.RZU, law);
    EXPECT_LE(std::fabs(r.N), 2e-4 * std::fabs(BRCH.DBU));
    EXPECT_NEAR(r.M / BRCH.BRUCHM, 1.0, 5e-4);
    EXPECT_NEAR(std::remainder(r.angle - alfa, 2 * M_PI), 0.0, 1e-3);

    // The same direction under a moment below the least admissible one: no state carries it.
    const float small = 0.5f * LOAD_DIRECTION.least_admissible / std::hypot(My, Mz);
    failure_state(small * My, small * Mz);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(STEU.LM, NO_ADMISSIBLE_STATE);
    EXPECT_FALSE(LOAD_DIRECTION.admissible);
    EXPECT_EQ(BRCH.BRUCHM, 0.0f);
}

// H6: a T with a widened foot whose tendons keep every moment it carries within its limits closer than 6.8
// degrees to the strong axis; its critical section's load leans by 7.2 degrees. No state within the limits
// carries a moment in that direction: the call of the failure state alone and the call of the failure and
// limit states (whose iteration accepts a state of its own at a relaxed tolerance) say so alike, with no
// resistance.
TEST_F(LoadDirectionSearch, NoStateInTheLoadDirectionIsNoResistanceInEveryCall) {
    input(end_to_end_girder("H6"));
    ASSERT_EQ(stages(Stage::Entry, {Stage::GivenLoad}), Stage::GivenLoad);
    for (int LU : {1, -1}) {
        SCOPED_TRACE(LU);
        BRCH.BRUCHM = 9.0f;
        failure_state(2.081144f, 0.262645f, LU);
        ASSERT_FALSE(calculation_aborted());
        EXPECT_EQ(STEU.LM, NO_ADMISSIBLE_STATE);
        EXPECT_FALSE(LOAD_DIRECTION.admissible);
        EXPECT_EQ(BRCH.BRUCHM, 0.0f);
    }
}

// P14DH: a prestressed I of C45/55 whose six tendons of 0.9 MN crush its bottom flange unless a downward
// moment acts. Its states within the limits carry downward moments from 0.1267 MNm to 3.252 MNm only (an
// independent strip integration of the section with the law the program prints and the pivot of the
// codes' strain domain: 0.1266 and 3.255 MNm),
// so no state carries an upward moment at all: the two states at the limits in line with the load point
// against it. The failure state alone under an upward moment says so, with no least moment and no abort
// (the angle iteration it once fell back to ran out of its force steps); the downward one keeps its
// resistance and least moment.
TEST_F(LoadDirectionSearch, PrestressedFlangeCarriesNoUpwardMomentAtAll) {
    input(end_to_end_girder("P14DH"));
    ASSERT_EQ(stages(Stage::Entry, {Stage::MidspanResistance}), Stage::MidspanResistance);
    for (const float My : {-0.05f, -1.0f}) {
        SCOPED_TRACE(My);
        failure_state(My, 0.0f);
        ASSERT_FALSE(calculation_aborted());
        EXPECT_EQ(STEU.LM, NO_ADMISSIBLE_STATE);
        EXPECT_FALSE(LOAD_DIRECTION.admissible);
        EXPECT_EQ(LOAD_DIRECTION.least_admissible, 0.0f);
    }
    failure_state(1.0f, 0.0f);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(STEU.LM, 0);
    EXPECT_NEAR(BRCH.BRUCHM / 3.255, 1.0, 0.002);
    EXPECT_NEAR(LOAD_DIRECTION.least_admissible, 0.126745f, 2e-6f);
}

// A section mirrored about its vertical axis under a moment about its horizontal axis keeps its state
// symmetric: the state in the load direction, taken directly, is the one the scan over every direction finds
// on that axis, for the failure state and the limit state of the deformation law alike.
TEST_F(LoadDirectionSearch, TheSymmetricStateTakenDirectlyIsTheScannedOne) {
    for (const char* name :
         {"TBALKEN", "SPANNTR", "SATTEL", "UHFBTR", "BINDER88", "KRIECHEN", "KRIECHZ", "UHFBKR"}) {
        SCOPED_TRACE(name);
        float direct[4] = {}, scanned[4] = {};
        for (bool scan : {false, true}) {
            SetUp();
            load_direction_scan_always = scan;
            input(bundled_example(name));
            const Stage s = stages(Stage::Entry, {Stage::GivenLoad});
            load_direction_scan_always = false;
            ASSERT_EQ(s, Stage::GivenLoad);
            GirderAnalysis& a = call();
            float* m = scan ? scanned : direct;
            m[0] = a.MBRUCH;
            m[1] = a.MGRENZ;
            m[2] = a.MKRU;  // the critical section of a duo-pitch girder
            m[3] = a.MKRIT;
        }
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(scanned[k], direct[k], 2e-6f * std::fabs(direct[0]));
    }
}

}  // namespace
}  // namespace talvor::testing
