// Torsion values of cracked sections: the compression body of T sections and rectangles split into plates.
#include <cmath>

#include "frame/geometry_helpers.h"
#include "split_fixture.h"
#include "support/prandtl_reference.h"
#include "torsion/cracked_body_split.h"
#include "torsion/plate_values.h"

namespace talvor::testing {
namespace {

TEST_F(CrackedBody, RectangleCompressedOnTopIsTheRectangleAboveTheAxis) {
    for (float x : {0.1f, 0.25f, 0.45f}) {
        cracked(of(rectangle_30_60()), 0.0f, x, -1);
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_NEAR(TOST.TW1, venant(0.3f, x), 1e-9) << x;
        EXPECT_NEAR(GIDM, 33000.0 * venant(0.3f, x) / 2.4, 1e-3) << x;
        EXPECT_NEAR(YMH, x / 2.0f, 1e-6) << x;
        EXPECT_EQ(TOST.TW2, 0.0f);
    }
}

TEST_F(CrackedBody, TWithTheAxisInTheWebGivesFlangeAndWebRectangles) {
    cracked(of(t_section()), 0.0f, 0.6f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOST.TW1, 2.33054e-3, 1e-8);
    EXPECT_NEAR(TOST.TW2, 7.31782e-4, 1e-8);
    EXPECT_EQ(TOWE.ZN1, 6.0f);
    EXPECT_NEAR(GIDM, 42.107, 1e-3);
    EXPECT_NEAR(YMH, 0.10472, 1e-5);
}

TEST_F(CrackedBody, TCompressedBelowIsTheWebRectangleAlone) {
    cracked(of(t_section()), 3.1415927f, -0.6f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(body.corners.size(), 4u);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_NEAR(TOST.TW2, 7.31782e-4, 1e-8);
    EXPECT_NEAR(ALDI.XZ2(5), 0.4, 1e-6);  // height and width behind corner 4
    EXPECT_NEAR(ALDI.YZ2(5), 0.2, 1e-6);
    EXPECT_NEAR(GIDM, 10.062, 1e-3);
    EXPECT_NEAR(YMH, 0.8, 1e-6);
}

// The T with a foot turned over (compression at the foot), its axis 1 mm inside the flange: one plate of
// the potential method does not resolve the strip of the flange along the axis, so the strip and the web
// with the foot are two plates, each against an independent value: the membrane analogy of the web with
// the foot (grid 5 mm, 20 cells across the web) and the thin rectangle b t^3/3 (1 - 0.63 t/b). The shear
// centre is their centres weighted by their second moments about the vertical axis.
TEST_F(CrackedBody, StripOfTheFlangeAlongTheAxisIsAPlateOfItsOwn) {
    cracked(T_WITH_FOOT, 3.1415927f, -0.119f, 1);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_TRUE(found);
    RefPolygon rest;
    for (int i = 1; i <= static_cast<int>(TOWE.ZN1); ++i) rest.push_back({plate(1).XZ(i), plate(1).YZ(i)});
    ASSERT_EQ(rest.size(), 6u);
    EXPECT_NEAR(TOST.TW1 / prandtl_constant(rest, 0.005), 1.0, 0.03);
    const double strip = 0.5 * 1e-9 / 3.0 * (1.0 - 0.63 * 0.001 / 0.5);
    EXPECT_NEAR(TOST.TW2 / strip, 1.0, 0.01);
    EXPECT_NEAR(GIDM, 33000.0 * (TOST.TW1 + TOST.TW2) / 2.4, 1e-3 * GIDM);
    // The foot (0.45 wide at the bottom) outweighs the strip (0.50 wide, 1 mm) and the web.
    EXPECT_GT(YMH, 1.3f);
    EXPECT_LT(YMH, 1.6f);
    EXPECT_TRUE(report().empty() || !reported("DEFEKTE MATRIXZEILE"));
}

TEST_F(Split, OverhangLimitIsAnEighthOfTheOverhangsAtMostHalfTheWeb) {
    split::Split c;
    for (auto [flange, limit] : {std::pair{1.0f, 0.1f}, std::pair{2.0f, 0.1f}, std::pair{0.4f, 0.025f}}) {
        KOTO.NB = 8;
        const Corners o = {{-0.1f, 1.0f},      {-0.1f, 0.2f},      {-flange / 2, 0.2f}, {-flange / 2, 0.0f},
                           {flange / 2, 0.0f}, {flange / 2, 0.2f}, {0.1f, 0.2f},        {0.1f, 1.0f}};
        for (int i = 1; i <= 8; ++i) {
            KOTO.XB(i) = o[static_cast<std::size_t>(i - 1)].first;
            KOTO.YB(i) = o[static_cast<std::size_t>(i - 1)].second;
        }
        c.t_dispatch();
        EXPECT_FLOAT_EQ(c.DXABFR, limit) << flange;
        EXPECT_FLOAT_EQ(c.STB, 0.2f);
        EXPECT_FLOAT_EQ(c.BRO, flange);
    }
}

TEST_F(Split, ThreePercentAndAccuracyTestsTruncate) {
    EXPECT_TRUE(within_3_percent(1.0305f, 1.0f));
    EXPECT_FALSE(within_3_percent(1.0315f, 1.0f));
    EXPECT_TRUE(accurate(1.00105f, 1.0f, TORSION_ACCURACY));  // no allowance in the split
    EXPECT_FALSE(accurate(1.0012f, 1.0f, TORSION_ACCURACY));
}

TEST_F(Split, ErrorBlockListsTheEntryBodyBesideThePlate) {
    split::Split c;
    c.ND0 = 8;
    for (int i = 1; i <= 8; ++i) {
        ALDI.X0(i) = T_OUTLINE[static_cast<std::size_t>(i - 1)].first;
        ALDI.Y0(i) = T_OUTLINE[static_cast<std::size_t>(i - 1)].second;
    }
    KOOR.NN = 4;
    for (int i = 1; i <= 4; ++i) {
        KOOR.XX(i) = T_OUTLINE[static_cast<std::size_t>(i + 1)].first;
        KOOR.YY(i) = T_OUTLINE[static_cast<std::size_t>(i + 1)].second;
    }
    TOST.TWS = 1.2345e-3f;
    TOST.TWM = 1.3e-3f;
    EINAUS.KSU = 10;
    c.error_block();
    EXPECT_EQ(EINAUS.KSU, 10 + 22);
    EXPECT_GT(EINAUS.NDA, 0);
    expect_golden("error_block.txt");
}

TEST_F(Split, AxisInTheFlangeGivesTheFlangeRectangleAlone) {
    cracked(T_OUTLINE, 0.0f, 0.12f, 0);
    ASSERT_EQ(KOTO.ND, 4);
    float expected = 0.0f;
    VENANT(1.0f, 0.0f, 0.12f, 0.0f, expected);
    EXPECT_FLOAT_EQ(TOST.TW1, expected);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 0.0f);
    EXPECT_NEAR(YMH, 0.06, 1e-6);
}

TEST_F(Split, HaunchedFlangeIsOnePotentialPlateKeptInTheCache) {
    cracked(HAUNCHED_T, 0.0f, 0.6f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(TOWE.ZN1, 6.0f);  // b2..b7: the flange with both haunches
    EXPECT_NE(TOWE.TWS1, 0.0f);
    EXPECT_FLOAT_EQ(TOST.TW1, (TOWE.TWS1 + TOWE.TWM1) / 2.0f);
    EXPECT_EQ(STEU.KPNR, 1);  // the flange-plate cache holds it
    EXPECT_GT(TOST.TW2, 0.0f);
}

TEST_F(Split, NarrowWebWedgeUnderTheFlangeIsCutOff) {
    // Axis from the top edge to the right web side; it meets the underside level 5 mm inside the web.
    split(T_OUTLINE, {{0.085f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.3f}}, 0, 0.2f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(KOTO.ND, 4);
    EXPECT_NEAR(KOTO.XD(4), 0.095f, 1e-6);  // b4 moved to where the axis meets the underside
    EXPECT_EQ(TOWE.ZN1, 4.0f);
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW2, 0.0f);
}

TEST_F(Split, NarrowWebPlateAfterAFlangeRemnantIsIgnored) {
    // Axis from the top edge to the web foot: web 19 mm wide at the underside and 15 mm at the foot.
    split(T_OUTLINE, {{0.08f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.2f}, {0.1f, 0.2f}, {0.1f, 1.0f}, {0.085f, 1.0f}},
          0, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 4.0f);
    EXPECT_EQ(TOWE.ES2, 0.0f);  // left out of the section shear centre
}

TEST_F(Split, FailureBlockAForBodiesWithoutACase) {
    // Three corners at the web foot, the axis turned over: the case value printed is the forced 1.
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const float BETA = 3.1415927f + 0.35f;
    const float DY = na_ordinate(-0.1f, 1.0f, BETA) + 0.01f;
    const Body b = compression_body(T_OUTLINE, BETA, DY);
    ASSERT_EQ(b.corners.size(), 3u);
    equilibrium_state(T_OUTLINE, b, BETA, DY, 0.002f, XD, YD);
    float YMH = -1.0f, GIDM = -1.0f;
    EXPECT_FALSE(TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM));
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(reported("** BERECHNUNG NICHT MÖGLICH **"));
    EXPECT_TRUE(reported("STEUERGROESSEN ...  LUMK =  1"));
    // No plate of a body with area: no torsion values (a failed state), not a torsional stiffness of zero.
    EXPECT_EQ(GIDM, -1.0f);
    EXPECT_EQ(YMH, -1.0f);

    // Six corners starting on the abscissa of the right flange edge.
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    split(T_OUTLINE, {{0.5f, 0.1f}, {0.5f, 0.2f}, {0.1f, 0.2f}, {0.1f, 1.0f}, {-0.1f, 1.0f}, {-0.1f, 0.5f}},
          1, 0.3f);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(reported("** BERECHNUNG NICHT MÖGLICH **"));
}

TEST_F(Split, WholeBodyThatStaysInaccurateLeavesTheSplitIncomplete) {
    // A six-corner outline takes its body as one plate; a sliver boomerang fails the potential method (its
    // defective matrix row is the only line). The split gives up on the plate without a block of its own:
    // it reports itself incomplete, and the torsion values of such a state (a body with area) are none, not
    // a torsional stiffness of zero.
    const Corners outline = {{-0.6f, 0.3f}, {-0.6f, 0.0f}, {0.6f, 0.0f},
                             {0.6f, 0.3f},  {0.2f, 0.4f},  {-0.2f, 0.4f}};
    const Corners boomerang = {{0.0f, 0.1f}, {0.5f, 0.098f}, {1.0f, 0.1f}, {0.5f, 0.09f}};
    split(outline, boomerang, 0, 0.2f);
    EXPECT_EQ(komplett, 0);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_FALSE(reported("BERECHNUNG"));
    EXPECT_FALSE(reported("TORSIONSWIDERSTAND"));

    FVec<float, 25> XB, YB, XD, YD;
    fill(outline, XB, YB);
    fill(boomerang, XD, YD);
    DIMS.NB = 6;
    DIMS.ND = 4;
    VERF.RZM = 0.001f;
    float YMH = -1.0f, GIDM = -1.0f;
    EXPECT_FALSE(TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM));
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(GIDM, -1.0f);
}

TEST_F(Split, RegularTBodyGoesToTheFixedCornerLists) {
    // Compression below an axis inside the flange: the body is a T of eight corners.
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const float BETA = 3.1415927f;
    const Body b = compression_body(T_OUTLINE, BETA, -0.1f);
    ASSERT_EQ(b.corners.size(), 8u);
    equilibrium_state(T_OUTLINE, b, BETA, -0.1f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    float flange = 0.0f, web = 0.0f;
    VENANT(1.0f, 0.0f, 0.1f, 0.0f, flange);
    VENANT(0.8f, 0.0f, 0.2f, 0.0f, web);
    EXPECT_NEAR(TOST.TW1, flange, 1e-9);
    EXPECT_NEAR(TOST.TW2, web, 1e-9);
    EXPECT_EQ(RAWE.M, 0);
}

TEST_F(Split, LittleCompressedFlangeEdgeGivesOnlyTheWebRectangle) {
    // Compression from below reaching 30 mm up the left flange edge (15 % of its depth).
    WERK.B(2) = 3.0e6f;
    split(T_OUTLINE,
          {{-0.1f, 1.0f}, {-0.1f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.17f}, {0.1f, 0.5f}, {0.1f, 1.0f}}, 1, 0.3f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(TOST.TW1, 0.0f);
    const float BR = (1.0f + 1.0f - 0.5f - 0.17f) / 2.0f;
    float expected = 0.0f;
    VENANT(BR, 0.0f, 0.2f, 0.0f, expected);
    EXPECT_FLOAT_EQ(TOST.TW2, expected);
    // Its own polygon and moduli: the web rectangle of that height.
    ASSERT_EQ(TOWE.ZN2, 4.0f);
    EXPECT_FLOAT_EQ(ALDI.YZ2(1) - ALDI.YZ2(2), BR);
    EXPECT_FLOAT_EQ(ALDI.XZ2(3) - ALDI.XZ2(2), 0.2f);
    float AO = 0, AU = 0, ES = 0, ET = 0;
    EMSKTG(0.17f, 1.0f, AO, AU, ES, ET);  // strain ordinates of b1, b4, b5, b6
    EXPECT_FLOAT_EQ(TOWE.ES2, ES);
    EXPECT_FLOAT_EQ(TOWE.ET2, ET);
}

class SplitMends : public Split {
  protected:
    static bool repeats_a_corner(Vec<const float> Y, Vec<const float> Z, int n) {
        for (int i = 1; i <= n; ++i) {
            const int j = i < n ? i + 1 : 1;
            if (Y(i) == Y(j) && Z(i) == Z(j)) return true;
        }
        return false;
    }
};

TEST_F(SplitMends, WholeBodyRectangleTakesTheBodysOwnWidth) {
    // A rectangle with chamfered bottom corners (six corners, no top width of its own in the split).
    const Corners chamfered = {{-0.1f, 0.6f}, {-0.15f, 0.55f}, {-0.15f, 0.0f},
                               {0.15f, 0.0f}, {0.15f, 0.55f},  {0.1f, 0.6f}};
    FVec<float, 25> XB, YB, XD, YD;
    fill(chamfered, XB, YB);
    const Body b = compression_body(chamfered, 0.0f, 0.2f);
    ASSERT_EQ(b.corners.size(), 4u);
    equilibrium_state(chamfered, b, 0.0f, 0.2f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    float expected = 0.0f;
    VENANT(0.3f, 0.0f, 0.2f, 0.0f, expected);
    EXPECT_FLOAT_EQ(TOST.TW1, expected);
    EXPECT_NEAR(TOWE.XM1, 0.0, 1e-6);
    EXPECT_NEAR(YMH, 0.1, 1e-6);
}

TEST_F(SplitMends, SmallBodyBelowTheUndersideIsOnePlate) {
    // Four corners from the left web side round the flange corner: the left-hand remnant entry would read a
    // fifth corner; the body goes to the whole-body plate instead and stays as it is.
    split(T_OUTLINE, {{-0.1f, 0.5f}, {-0.1f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.1f}}, 0, 0.3f);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(KOTO.ND, 4);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 0.0f);
}

TEST_F(SplitMends, CutFlangeCaseAPlatesPartitionTheBody) {
    // b1 on the level underside, b4 and b5 the right flange corners: not on one line with b1.
    const Corners body = {{-0.3f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.0f}, {0.5f, 0.0f},
                          {0.5f, 0.2f},  {0.1f, 0.2f},  {0.05f, 0.9f}};
    split(T_OUTLINE, body, 0, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(TOWE.ZN1, 0.0f);
    ASSERT_GT(TOWE.ZN2, 0.0f);
    FVec<float, 25> Y, Z;
    fill(body, Y, Z);
    const double plates = area(ALDI.XZ1, ALDI.YZ1, static_cast<int>(TOWE.ZN1)) +
                          area(ALDI.XZ2, ALDI.YZ2, static_cast<int>(TOWE.ZN2));
    EXPECT_NEAR(plates, area(Y, Z, 7), 1e-6);
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
}

TEST_F(SplitMends, ContinuationsDoNotRepeatTheLastCorner) {
    // Continuation 2: the axis from the top edge to the web foot, compression on the left; bN lies on the
    // foot, off the web corner.
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const float BETA = -75.0f * 3.1415927f / 180.0f;
    const Body b = compression_body(T_OUTLINE, BETA, 0.26f);
    ASSERT_EQ(b.corners.size(), 9u);
    ASSERT_NE(b.corners.back().first, 0.1f);
    equilibrium_state(T_OUTLINE, b, BETA, 0.26f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 1, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(std::isfinite(GIDM));
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 4.0f);
    EXPECT_FALSE(repeats_a_corner(ALDI.XZ2, ALDI.YZ2, 4));

    // Continuation 3: the flange plate cut at the underside, the web with the cut point.
    split(T_OUTLINE,
          {{-0.1f, 1.0f},
           {-0.1f, 0.2f},
           {-0.5f, 0.2f},
           {-0.5f, 0.0f},
           {0.05f, 0.0f},
           {0.1f, 0.6f},
           {0.03f, 1.0f}},
          1, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 5.0f);
    EXPECT_FALSE(repeats_a_corner(ALDI.XZ2, ALDI.YZ2, 5));
    EXPECT_NEAR(ALDI.XZ2(3), 0.1f - 0.4f * 0.05f / 0.6f, 1e-6);  // the cut point at the underside
}

TEST_F(SplitMends, WebPlatesHaveTheirOwnPolygonAndModuli) {
    WERK.B(2) = 3.0e6f;  // moduli that depend on the strains

    // Five corners with unequal web heights: the whole body is the web plate.
    const Corners five = {{-0.1f, 1.0f}, {-0.1f, 0.5f}, {0.0f, 0.45f}, {0.1f, 0.4f}, {0.1f, 1.0f}};
    split(T_OUTLINE, five, 1, 0.42f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(TOWE.ZN2, 5.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
    EXPECT_FLOAT_EQ(ALDI.YZ2(3), 0.45f);
    float AO = 0, AU = 0, ES = 0, ET = 0;
    EMSKTG(0.4f, 1.0f, AO, AU, ES, ET);
    EXPECT_FLOAT_EQ(TOWE.ES2, ES);

    // Equal web heights after a flange part: the web rectangle b1, b2, bN-1, bN with its own moduli.
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const float BETA = 3.1415927f + 0.3f;
    const Body b = compression_body(T_OUTLINE, BETA, 0.05f);
    ASSERT_EQ(b.corners.size(), 9u);
    equilibrium_state(T_OUTLINE, b, BETA, 0.05f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(TOST.TW1, 0.0f);
    float web = 0.0f;
    VENANT(0.8f, 0.0f, 0.2f, 0.0f, web);
    EXPECT_NEAR(TOST.TW2, web, 1e-9);
    ASSERT_EQ(TOWE.ZN2, 4.0f);
    const Corners expected = {T_OUTLINE[0], T_OUTLINE[1], T_OUTLINE[6], T_OUTLINE[7]};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(ALDI.XZ2(i), expected[static_cast<std::size_t>(i - 1)].first);
        EXPECT_FLOAT_EQ(ALDI.YZ2(i), expected[static_cast<std::size_t>(i - 1)].second);
    }
    const float r_top = na_ordinate(-0.1f, 0.2f, BETA), r_bottom = na_ordinate(-0.1f, 1.0f, BETA);
    EMSKTG(std::min({r_top, r_bottom, na_ordinate(0.1f, 0.2f, BETA), na_ordinate(0.1f, 1.0f, BETA)}),
           std::max({r_top, r_bottom, na_ordinate(0.1f, 0.2f, BETA), na_ordinate(0.1f, 1.0f, BETA)}), AO, AU,
           ES, ET);
    EXPECT_FLOAT_EQ(TOWE.ES2, ES);
    EXPECT_FLOAT_EQ(TOWE.ET2, ET);
}

// The moduli of a plate under a uniform strain are those of the law at that strain, the limit of a plate
// under a strain gradient that tends to zero (before: the moduli at zero strain, whatever the strain).
TEST(PlateModuli, UniformStrainIsTheLimitOfTheCurvedStates) {
    WERK = Werk{};
    WERK.EB = 3.3e7f;
    WERK.B(1) = 3.0e7f;
    WERK.B(2) = 8.0e9f;
    WERK.B(3) = 1.0e12f;
    WERK.B(4) = -5.0e14f;
    float AO = 0, AU = 0, ES = 0, ET = 0, aO = 0, aU = 0, es = 0, et = 0;
    VERF = Verf{};
    VERF.AE = 0.0f;
    VERF.DY = 1.0e10f;
    VERF.RD = -0.0008f;
    EMSKTG(0.0f, 1.0f, AO, AU, ES, ET);
    // A gradient of 1e-7 per metre with -0.0008 at the top edge.
    VERF.AE = 1.0e-7f;
    VERF.DY = 0.0008f / 1.0e-7f;
    EMSKTG(0.0f, 1.0f, aO, aU, es, et);
    EXPECT_FLOAT_EQ(AO, -0.0008f);
    EXPECT_FLOAT_EQ(AU, -0.0008f);
    EXPECT_NEAR(ES / es, 1.0, 5e-5);
    EXPECT_NEAR(ET / et, 1.0, 5e-5);
    const double e = -0.0008;
    EXPECT_NEAR(ET, 3.0e7 + 2.0 * 8.0e9 * e + 3.0 * 1.0e12 * e * e + 4.0 * -5.0e14 * e * e * e, 1.0);
}

}  // namespace
}  // namespace talvor::testing
