// Both passes along the girder with the real section equilibrium and torsion values on a reinforced
// rectangle: the rows a cracked girder must show, and the deflection between the bounds that the least and
// the largest section stiffness give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "frame/records.h"
#include "girder/rows/lateral_deflection.h"
#include "girder/rows/pass_sections.h"
#include "girder/rows/stiffness_pass.h"
#include "pass_fixture.h"
#include "section/equilibrium.h"
#include "section/records.h"
#include "torsion/torsional_stiffness.h"

namespace talvor::testing {
namespace {

class RealPasses : public PassTest {};

TEST_F(RealPasses, CrackedRectangleUnderSixTenthsOfItsLimitMoment) {
    real_rectangle(1.0f);
    const float MVORH = 0.6f * limit_moment(0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(MVORH, 0.1f);

    // Row 1 in state I: the gross concrete with its initial modulus, the gross torsion values.
    D().BIY(1) = 17000.0f * 0.4f * 0.4f * 0.4f / 12.0f;
    float YM = 0.0f, GIT = 0.0f;
    TORSION_PT(1, 0, A->outline.XB, A->outline.YB, A->outline.XB, A->outline.YB, 0.0f, 0.5f, 0.0f, YM, GIT);
    ASSERT_GT(GIT, 0.0f);
    D().TID(1) = GIT;

    int NRKRI = 0, MST = 0;
    RowWithoutState ROW;
    STEIFK(sections(), D(), MVORH, 0.0f, 0.0f, 0.05f, 0.5f, NRKRI, 10, MST, 1, ROW);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(STEU.LM, 0);
    EXPECT_EQ(MST, 10);
    EXPECT_EQ(NRKRI, 10);
    EXPECT_TRUE(window().empty());
    for (int j = 2; j <= MST; ++j) {
        SCOPED_TRACE(j);
        // Cracked: stiffer than nothing, softer than state I, and softer the larger the moment.
        EXPECT_GT(D().BIY(j), 0.0f);
        EXPECT_LT(D().VNY(j), 1.0f);
        if (j > 2) {
            EXPECT_LT(D().BIY(j), D().BIY(j - 1));
        }
        EXPECT_GT(D().BIX(j), 0.0f);
        EXPECT_GT(D().TIDB(j), 0.0f);
        EXPECT_LT(D().VNT(j), 1.0f);
        EXPECT_EQ(D().TZV(j), 0.0f);
        EXPECT_EQ(D().TID(j), D().TIDB(j));
        // The elastic centroid lies between the compressed top and the bars.
        EXPECT_GT(D().YYS(j), 0.0f);
        EXPECT_LT(D().YYS(j), 0.95f);
        EXPECT_EQ(D().HH(j), 1.0f);
        EXPECT_TRUE(std::isfinite(D().YMM(j)));
    }

    // Constant stiffness EI gives U2 = 0.089692 L^2 M/EI (T0 + T2): the real stiffness lies between the
    // largest and the least of the sections (tangent moduli in both passes).
    RECH.T0 = 0.002f;
    float U2 = 0.0f;
    HVERF_ST(1, sections(), MST, D().BMX, D().BIY(1), D().ZL, 0.0f, 0.008f, U2);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(EINAUS.KRW, 0);
    const double f = 0.089692 * 400.0 * MVORH * 0.01;
    EXPECT_GT(U2, 0.99 * f / D().BIY(2));
    EXPECT_LT(U2, 1.01 * f / D().BIY(MST));
}

// The lateral-deflection pass meets the states of the stiffness pass again: it takes them instead of solving
// them, and its deflection and the state it leaves are bit for bit those of a pass that solves
// every state.
TEST_F(RealPasses, LateralDeflectionPassTakesTheStatesOfTheStiffnessPassUnchanged) {
    struct Run {
        long solved = 0;
        float U2 = 0.0f;
        Verf verf;
        Brch brch;
        Bieg bieg;
        std::vector<float> body;
    };
    auto run = [&](bool reuse) {
        A = std::make_unique<MainArrays>();
        real_rectangle(1.0f);
        const float MVORH = 0.6f * limit_moment(0.5f);
        D().BIY(1) = 17000.0f * 0.4f * 0.4f * 0.4f / 12.0f;
        D().TID(1) = 5000.0f;
        RECH.T0 = 0.002f;
        set_pass_state_reuse(reuse);
        int NRKRI = 0, MST = 0;
        RowWithoutState ROW;
        STEIFK(sections(), D(), MVORH, 0.0f, 0.0f, 0.05f, 0.5f, NRKRI, 10, MST, 1, ROW);
        Run r;
        const long calls = equilibrium_calls();
        HVERF_ST(1, sections(), MST, D().BMX, D().BIY(1), D().ZL, 0.0f, 0.008f, r.U2);
        set_pass_state_reuse(true);
        EXPECT_GT(EINAUS.NDA, 0);
        r.solved = equilibrium_calls() - calls;
        r.verf = VERF;
        r.brch = BRCH;
        r.bieg = BIEG;
        for (int i = 1; i <= DIMS.ND; ++i)
            r.body.push_back(A->outline.XD(i)), r.body.push_back(A->outline.YD(i));
        return r;
    };
    const Run solved = run(false);
    const Run taken = run(true);
    EXPECT_EQ(solved.solved, 9);
    EXPECT_LE(taken.solved, 1);
    EXPECT_EQ(std::memcmp(&taken.U2, &solved.U2, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&taken.verf, &solved.verf, sizeof(Verf)), 0);
    EXPECT_EQ(std::memcmp(&taken.brch, &solved.brch, sizeof(Brch)), 0);
    EXPECT_EQ(std::memcmp(&taken.bieg, &solved.bieg, sizeof(Bieg)), 0);
    EXPECT_EQ(taken.body, solved.body);
}

}  // namespace
}  // namespace talvor::testing
