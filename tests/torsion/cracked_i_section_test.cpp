// Torsion values of cracked sections: the compression body of I sections and of the inverted T split into
// plates.
#include <cmath>

#include "split_fixture.h"
#include "torsion/cracked_body_split.h"
#include "torsion/plate_values.h"

namespace talvor::testing {
namespace {

// The neutral axis through two points, the compressed side above it (smaller z) or below it; the state for
// the body generator.
struct Axis {
    float BETA, DY;
};
Axis axis(float y1, float z1, float y2, float z2, bool compressed_above) {
    const float theta = std::atan2(z2 - z1, y2 - y1);
    const float BETA = compressed_above ? theta : 3.1415927f + theta;
    return {BETA, na_ordinate(y1, z1, BETA)};
}

// The plates that enter the torsional stiffness or the shear centre cover the body exactly.
void expect_partition(const Corners& body) {
    double plates = 0.0;
    for (int k = 1; k <= 3; ++k) {
        PlateRef p = plate(k);
        if (p.ES != 0.0f || p.TW != 0.0f) plates += plate_area(k);
    }
    EXPECT_NEAR(plates, polygon_area(body), 1e-6);
}

void expect_plate(int k, const Corners& corners) {
    PlateRef p = plate(k);
    ASSERT_EQ(p.ZN, static_cast<float>(corners.size())) << "plate " << k;
    for (int i = 1; i <= static_cast<int>(p.ZN); ++i) {
        EXPECT_NEAR(p.XZ(i), corners[static_cast<std::size_t>(i - 1)].first, 1e-5)
            << "plate " << k << " " << i;
        EXPECT_NEAR(p.YZ(i), corners[static_cast<std::size_t>(i - 1)].second, 1e-5)
            << "plate " << k << " " << i;
    }
}

// Outline corners o1..o12 of the mono-symmetric I.
std::pair<float, float> o(int i) {
    return I_OUTLINE[static_cast<std::size_t>(i - 1)];
}

// The split context on an outline and a body given corner by corner (strain ordinates: the depths), for the
// blocks tested on their own.
split::Split context(const Corners& outline, const Corners& body) {
    KOTO.NB = static_cast<int>(outline.size());
    for (int i = 1; i <= KOTO.NB; ++i) {
        KOTO.XB(i) = outline[static_cast<std::size_t>(i - 1)].first;
        KOTO.YB(i) = outline[static_cast<std::size_t>(i - 1)].second;
    }
    KOTO.ND = static_cast<int>(body.size());
    for (int i = 1; i <= KOTO.ND; ++i) {
        KOTO.XD(i) = body[static_cast<std::size_t>(i - 1)].first;
        KOTO.YD(i) = body[static_cast<std::size_t>(i - 1)].second;
        ALDI.YBD(i) = KOTO.YD(i);
    }
    split::Split c;
    c.ND0 = KOTO.ND;
    return c;
}

// ---- Closed forms: the linear law, every tangent modulus 33000 ----

class CrackedI : public Split {};

TEST_F(CrackedI, AxisAcrossTheWebAboveTheFootIsTheTOfWebAndTopFlange) {
    cracked(I_OUTLINE, 0.0f, 0.5f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(KOTO.NB, 8);  // rebuilt as the T o3..o10
    EXPECT_EQ(TOST.TW3, 0.0f);
    EXPECT_NEAR(TOST.TW1, 5.6865e-4, 1e-8);
    EXPECT_NEAR(TOST.TW2, 2.8753e-4, 1e-8);
    EXPECT_NEAR(GIDM, 33000.0 * 8.5618e-4 / 2.4, 1e-3);
    EXPECT_NEAR(YMH, 0.08379, 1e-5);
}

TEST_F(CrackedI, BodyInTheBottomFlangeIsPlateThreeAlone) {
    cracked(I_OUTLINE, 3.1415927f, -0.9f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOST.TW3 / venant(0.4f, 0.1f), 1.0, 0.03);
    EXPECT_NEAR(YMH, 0.95, 0.001);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN1, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 0.0f);
}

TEST_F(CrackedI, BodyReachingIntoTheTopFlangeFromBelowIsTheRegularI) {
    // Twelve corners, corners 4 and 9 at the levels of o4 and o9: the fixed corner lists, all three plates
    // rectangles by the series.
    cracked(I_OUTLINE, 3.1415927f, -0.1f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(body.corners.size(), 12u);
    EXPECT_NEAR(TOST.TW1, venant(0.6f, 0.05f), 1e-9);
    EXPECT_NEAR(TOST.TW2, venant(0.7f, 0.15f), 1e-9);
    EXPECT_NEAR(TOST.TW3, venant(0.4f, 0.15f), 1e-9);
    EXPECT_EQ(RAWE.M, 0);  // no potential method
}

TEST_F(CrackedI, AxisAlongTheBottomFlangeFaceGivesAFiniteShearCentre) {
    // The body is the T of web and top flange with a bottom bulb of no height: the bulb has no area, no
    // constant and no weight in the shear centre.
    cracked(I_OUTLINE, 0.0f, 0.85f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(TOST.TW3, 0.0f);
    EXPECT_NEAR(GIDM, 33000.0 * (venant(0.6f, 0.15f) + venant(0.7f, 0.15f)) / 2.4, 1e-3);
    ASSERT_TRUE(std::isfinite(YMH));
    EXPECT_GT(YMH, 0.0f);
    EXPECT_LT(YMH, 0.85f);
}

// ---- Inverted T: the part of the body below the flange's upper face is plate 3, the part above it plate 2
// ----

TEST_F(CrackedI, InvertedTWithTheBodyInTheFlangeIsTheFlangeRectangle) {
    KOTO.KOPFST = 1;
    cracked(INVERTED_T, 3.1415927f, -0.7f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOST.TW3, venant(0.6f, 0.1f), 1e-9);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_NEAR(GIDM, 2.4611, 1e-4);
    EXPECT_NEAR(YMH, 0.75, 1e-6);
}

TEST_F(CrackedI, InvertedTCompressedInTheWebAloneIsTheWebRectangle) {
    // The usual state of an inverted T: the top of the web compressed, nothing of the flange.
    KOTO.KOPFST = 1;
    cracked(INVERTED_T, 0.0f, 0.3f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOST.TW2, venant(0.2f, 0.3f), 1e-9);
    EXPECT_NEAR(GIDM, 33000.0 * venant(0.2f, 0.3f) / 2.4, 1e-3);
    EXPECT_NEAR(YMH, 0.15, 1e-6);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW3, 0.0f);
}

TEST_F(CrackedI, InvertedTAxisAcrossTheWebGivesTheFlangeAndTheWebBelowIt) {
    // Compression below an axis across the web at z = 0.4: the whole flange and the web from 0.4 down to
    // the flange, both rectangles by the series.
    KOTO.KOPFST = 1;
    cracked(INVERTED_T, 3.1415927f, -0.4f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOST.TW3, venant(0.6f, 0.15f), 1e-9);
    EXPECT_NEAR(TOST.TW2, venant(0.2f, 0.25f), 1e-9);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_EQ(RAWE.M, 0);  // no potential method
}

TEST_F(CrackedI, InvertedTInclinedAxisSplitsTheBodyAtTheFlangeFace) {
    // The axis from the left web side down to the right flange edge: the flange part and the web part
    // together are the body, each within its own zone.
    KOTO.KOPFST = 1;
    const Axis a = axis(-0.1f, 0.587f, 0.3f, 0.733f, true);
    cracked(INVERTED_T, a.BETA, a.DY, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_GT(TOST.TW2, 0.0f);
    EXPECT_GT(TOST.TW3, 0.0f);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_NEAR(plate_area(2) + plate_area(3), std::abs(polygon_area(body.corners)), 1e-6);
    for (int k : {2, 3}) {
        const PlateRef p = plate(k);
        for (int i = 1; i <= static_cast<int>(p.ZN); ++i) {
            if (k == 3) {
                EXPECT_GE(p.YZ(i), 0.65f - 1e-6f);
            } else {
                EXPECT_LE(p.YZ(i), 0.65f + 1e-6f);
            }
        }
    }
    EXPECT_GT(YMH, 0.0f);
    EXPECT_LT(YMH, 0.8f);
}

TEST_F(CrackedI, InvertedTTorsionValuesMoveSmoothlyWhereTheAxisEntersTheOutline) {
    // The neutral axis rises from below the bottom edge (the uncracked section) into the flange, level and
    // tilted: no step of the torsional stiffness or the shear centre beyond those of the sweep around it.
    KOTO.KOPFST = 1;
    for (float BETA : {0.0f, 0.02f, -0.05f}) {
        SCOPED_TRACE(BETA);
        float gi = -1.0f, ym = 0.0f;
        double largest = 0.0, largest_ym = 0.0;
        for (int n = 0; n <= 80; ++n) {
            // From 2 mm below the lowest corner up by half a millimetre.
            const float rmax = std::max(na_ordinate(-0.3f, 0.8f, BETA), na_ordinate(0.3f, 0.8f, BETA));
            const float DY = rmax + 0.002f - 0.0005f * static_cast<float>(n);
            cracked(INVERTED_T, BETA, DY, 0);
            ASSERT_GT(EINAUS.NDA, 0);
            ASSERT_TRUE(found);
            if (gi > 0.0f) {
                largest = std::max(largest, std::abs(GIDM / gi - 1.0));
                largest_ym = std::max(largest_ym, std::abs(static_cast<double>(YMH - ym)));
            }
            gi = GIDM;
            ym = YMH;
        }
        EXPECT_LT(largest, 0.005);
        EXPECT_LT(largest_ym, 0.002);
    }
}

// ---- I with the body on the top-flange side ----

TEST_F(CrackedI, AxisFromTheBottomFlangeEdgeIntoTheWebGivesUpTheBottomCorners) {
    // b1 on the left bottom-flange edge less than a quarter of the flange depth below o2, bN on the right
    // web side, three corners at or below the web foot. The axis meets the web-foot level 12.5 mm inside
    // the web: the first two corners are given up without a plate 3, and where the crossing lies more than
    // 10.5 mm left of bN a corner is appended there.
    struct Case {
        float z_last;    // ordinate of bN on the right web side
        float y_append;  // abscissa of the appended corner (0: none)
    };
    for (const Case& t : {Case{0.84f, -0.0625f}, Case{0.8498f, 0.0f}}) {
        Corners b = {{-0.2f, 0.86f}};
        for (int i = 2; i <= 9; ++i) b.push_back(o(i));
        b.push_back({0.075f, t.z_last});
        split(I_OUTLINE, b, 0, 0.85f);
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_EQ(TOST.TW3, 0.0f);
        EXPECT_EQ(TOWE.ZN3, 0.0f);
        EXPECT_EQ(KOTO.NB, 8);
        EXPECT_FLOAT_EQ(KOTO.XD(1), o(3).first);
        EXPECT_FLOAT_EQ(KOTO.YD(1), o(3).second);
        if (t.y_append != 0.0f) {
            ASSERT_EQ(KOTO.ND, 9);
            EXPECT_NEAR(KOTO.XD(9), t.y_append, 1e-5);
            EXPECT_FLOAT_EQ(KOTO.YD(9), 0.85f);
        } else {
            ASSERT_EQ(KOTO.ND, 8);
            EXPECT_FLOAT_EQ(KOTO.YD(8), t.z_last);
        }
        EXPECT_GT(TOST.TW1, 0.0f);
    }
}

TEST_F(CrackedI, BodyRightOfTheWebInBothFlangesIsPlateThreeAndAFourCornerT) {
    split(I_OUTLINE,
          {{0.1f, 0.0f},
           {0.3f, 0.0f},
           {0.3f, 0.15f},
           {0.1f, 0.15f},
           {0.1f, 0.85f},
           {0.2f, 0.85f},
           {0.2f, 1.0f},
           {0.1f, 1.0f}},
          0, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    expect_plate(3, {{0.1f, 0.85f}, {0.2f, 0.85f}, {0.2f, 1.0f}, {0.1f, 1.0f}});
    EXPECT_NEAR(TOST.TW3 / venant(0.1f, 0.15f), 1.0, 0.01);
    EXPECT_EQ(KOTO.NB, 8);
    EXPECT_EQ(KOTO.ND, 4);  // the top-flange part, one plate
    EXPECT_NEAR(TOST.TW1 / venant(0.2f, 0.15f), 1.0, 0.01);
}

TEST_F(CrackedI, InaccurateBottomFlange) {
    // A body from the bottom-flange edges up: b3..b10 are o3..o10.
    Corners from_edges = {{-0.2f, 0.9f}};
    for (int i = 2; i <= 11; ++i) from_edges.push_back(o(i));
    from_edges.push_back({0.2f, 0.9f});

    // 2.5 % is kept with the note that the calculation goes on.
    split::Split c = context(I_OUTLINE, from_edges);
    TOST.TWS = 1.025f;
    TOST.TWM = 1.0f;
    TOWE.ES3 = 33000.0f;
    TOWE.ZN3 = 4.0f;
    EXPECT_EQ(c.inaccurate_bottom(), split::Step::Plate3Store);
    const std::vector<std::string> kept = {
        "",
        "           Der TORSIONSWIDERSTAND DES UNTERGURTS ist im Rahmen der",
        "           geforderten Iterationsschranke (0.10%) NUMERISCH UNGENAU.",
        "           ABWEICHUNG zwischen TWS und TWM beträgt  2.50%.",
        "",
        "           ES WIRD NORMAL WEITERGERECHNET."};
    EXPECT_EQ(report(), kept);
    EXPECT_EQ(TOWE.ZN3, 4.0f);

    // 3.5 % leaves the bottom flange out; the T o3..o10 with its web down to the mean of the end ordinates
    // is evaluated by the fixed corner lists.
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    TOST.TWS = 1.035f;
    ASSERT_EQ(c.inaccurate_bottom(), split::Step::FormB);
    EXPECT_EQ(report().back(), "           UNTERGURTANTEIL BLEIBT DESHALB UNBERÜCKSICHTIGT.");
    EXPECT_EQ(TOWE.ZN3, 0.0f);
    EXPECT_EQ(TOWE.ES3, 0.0f);
    EXPECT_EQ(c.rebuild_for_torwid1('B'), split::Step::End);
    EXPECT_EQ(KOTO.NB, 8);
    EXPECT_EQ(KOTO.ND, 8);
    EXPECT_NEAR(TOST.TW1, venant(0.6f, 0.15f), 1e-9);
    EXPECT_NEAR(TOST.TW2, venant(0.75f, 0.15f), 1e-9);

    // A body that starts on a web side is no T from b3 on: the split goes on without plate 3.
    Corners from_web = {{-0.075f, 0.8f}};
    for (int i = 4; i <= 11; ++i) from_web.push_back(o(i));
    from_web.push_back({0.2f, 0.9f});
    c = context(I_OUTLINE, from_web);
    EXPECT_EQ(c.inaccurate_bottom(), split::Step::Plate3Dispatch);
    EXPECT_EQ(TOWE.ZN3, 0.0f);
}

// ---- I with the body on the bottom-flange side ----

TEST_F(CrackedI, WebTriangleAboveANarrowCutIsLeftOut) {
    // The axis from high up the right web side down into the bottom flange: it meets the flange face |DX|
    // left of the web side. Below 0.4 web widths the triangle above the cut is left out.
    struct Case {
        float y_bottom;  // where the axis meets the bottom edge
        bool triangle;
    };
    for (const Case& t : {Case{0.0241f, false}, Case{-0.0141f, true}}) {
        split(I_OUTLINE, {{0.075f, 0.3f}, o(10), o(11), o(12), {t.y_bottom, 1.0f}}, 1, 0.2f);
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_EQ(TOWE.ZN3, 5.0f);
        EXPECT_GT(TOST.TW3, 0.0f);
        EXPECT_EQ(TOST.TW2 > 0.0f, t.triangle) << t.y_bottom;
        EXPECT_EQ(TOWE.ZN2 > 0.0f, t.triangle) << t.y_bottom;
    }
}

TEST_F(CrackedI, TopFlangePlateOfTheCountersIsAcceptedWithoutAccuracyTest) {
    set_torsion_accuracy_scale(1.0e10f);
    Corners b;
    for (int i = 1; i <= 12; ++i) b.push_back(i == 6 ? std::pair{-0.3f, 0.05f} : o(i));
    b.insert(b.begin() + 6, {-0.2f, 0.0f});
    split::Split c = context(I_OUTLINE, b);
    c.classify();
    c.IZ = 3;
    ASSERT_EQ(c.NOG, 5);
    EXPECT_EQ(c.top_flange_counters(), split::Step::End);
    expect_plate(1, {o(5), {-0.3f, 0.05f}, {-0.2f, 0.0f}, o(7), o(8)});
    EXPECT_FLOAT_EQ(TOST.TW1, (TOWE.TWS1 + TOWE.TWM1) / 2.0f);
    EXPECT_GT(TOST.TW1, 0.0f);
}

TEST_F(CrackedI, TopFlangeCornersAreTheCornersBetweenTheWebsUpperEnds) {
    // Compression from below, the corner o6 cut off: thirteen corners. The web plate is o3, o4, o9, o10;
    // the top-flange plate the five corners between o4 and o9; with the bottom flange they cover the body.
    const Axis a = axis(-0.3f, 0.05f, -0.1f, 0.0f, false);
    cracked(I_OUTLINE, a.BETA, a.DY, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(body.corners.size(), 13u);
    expect_plate(2, {o(3), o(4), o(9), o(10)});
    EXPECT_EQ(TOWE.ZN1, 5.0f);
    expect_partition(body.corners);
}

TEST_F(CrackedI, TopFlangeCornerAfterTheHandOverAsATIsItsOwnPlate) {
    // Compression from below, the axis through the web and the right top-flange corner o8: the body handed
    // over as a T has no flange plate of its own; the top-flange plate is the corner triangle.
    const Axis a = axis(-0.075f, 0.2f, 0.3f, 0.13f, false);
    cracked(I_OUTLINE, a.BETA, a.DY, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(body.corners.size(), 11u);
    expect_plate(1, {body.corners[4], body.corners[5], body.corners[6]});
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
    EXPECT_GT(TOST.TW3, 0.0f);
}

TEST_F(CrackedI, WebRectangleOnTheFootHasItsOwnPolygonAndModuli) {
    WERK.B(2) = 3.0e6f;  // moduli that depend on the strains
    // Haunched I from below, the axis from the left haunch of the top flange to the right web side: the web
    // rectangle on the foot o3, as high as the mean of the two cut points.
    const Axis a = axis(-0.1638f, 0.2105f, 0.075f, 0.28f, false);
    cracked(HAUNCHED_I, a.BETA, a.DY, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(body.corners.size(), 9u);  // o1..o4, the cut points on the haunch and the web, o10..o12
    const float BR = 0.75f - (body.corners[4].second + body.corners[5].second) / 2.0f;
    EXPECT_NEAR(TOST.TW2, venant(BR, 0.15f), 1e-8);
    expect_plate(2, {{-0.075f, 0.75f}, {-0.075f, 0.75f - BR}, {0.075f, 0.75f - BR}, {0.075f, 0.75f}});
    EXPECT_NEAR(TOWE.YM2, 0.75f - BR / 2.0f, 1e-6);
    float AO = 0, AU = 0, ES = 0, ET = 0;
    EMSKTG(body.r[2], a.DY, AO, AU, ES, ET);  // the foot o3 and the two cut points on the axis
    EXPECT_FLOAT_EQ(TOWE.ES2, ES);
    EXPECT_FLOAT_EQ(TOWE.ET2, ET);

    // A corner of the top flange left in the body on the axis between the cut points: the cut points on the
    // web sides give the height.
    const float DYNUL = 0.3f;
    split(I_OUTLINE, {o(1), o(2), o(3), {-0.075f, 0.5f}, o(8), {0.075f, 0.45f}, o(10), o(11), o(12)}, 1,
          DYNUL, {0.5f, 0.4f, 0.4f, DYNUL, DYNUL - 0.005f, DYNUL, 0.4f, 0.4f, 0.5f});
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOST.TW2, venant(0.85f - 0.475f, 0.15f), 1e-8);
}

TEST_F(CrackedI, WholeBottomPlateAfterAPreparedTopFlangeIsFollowedByTheTopFlange) {
    // The axis steeply through the right part of both flanges and the right web side: the top-flange part
    // b1..b4 is prepared, the rest is one plate 3, then the top flange is evaluated as plate 1.
    const Axis a = axis(0.1f, 0.15f, 0.075f, 0.5f, true);
    cracked(I_OUTLINE, a.BETA, a.DY, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(body.corners.size(), 9u);
    EXPECT_EQ(TOWE.ZN3, 5.0f);
    EXPECT_GT(TOST.TW3, 0.0f);
    expect_plate(1, {body.corners[0], body.corners[1], body.corners[2], body.corners[3]});
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW2, 0.0f);
}

TEST_F(CrackedI, PreparedTopFlangeKeepsAllItsCorners) {
    // Three corners in the top-flange zone: the prepared polygon and its plate have three corners (an
    // accuracy test of 1 % passes the triangle).
    set_torsion_accuracy_scale(1.0e3f);
    split::Split c = context(I_OUTLINE, {{0.1f, 0.0f},
                                         {0.3f, 0.0f},
                                         {0.3f, 0.1f},
                                         {0.075f, 0.3f},
                                         {0.075f, 0.85f},
                                         {0.2f, 0.85f},
                                         {0.2f, 1.0f},
                                         {0.0f, 1.0f},
                                         {0.0f, 0.9f}});
    c.classify();
    ASSERT_EQ(c.NOG, 3);
    EXPECT_EQ(c.prepare_top_flange(0), split::Step::WholeBodyTest);
    EXPECT_EQ(c.NO, 3);
    EXPECT_EQ(c.top_flange_prepared(), split::Step::End);
    expect_plate(1, {{0.1f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.1f}});
    EXPECT_GT(TOST.TW1, 0.0f);
}

// ---- Inverted T ----

// ---- Mends ----

TEST_F(CrackedI, RotationOfADegenerateBodyEnds) {
    // Twelve corners at one point, at o1's abscissa and level with o2: every rotation gives the same body.
    split(I_OUTLINE, Corners(12, o(2)), 0, 0.5f);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(reported("** BERECHNUNG NICHT MÖGLICH **"));
}

TEST_F(CrackedI, WebTriangleWideningEndsAtTheWebWidth) {
    set_torsion_accuracy_scale(1.0e10f);
    split::Split c = context(I_OUTLINE, {{0.075f, 0.3f}, o(10), o(11), o(12), {-0.0141f, 1.0f}});
    c.STB = 0.15f;
    c.JUMP = 1;
    c.IZ = 1;
    c.DDX = (-0.0141f - 0.075f) / 0.7f;
    // A triangle about four times as deep as wide and its cut-off widenings: no closed form, so the
    // potential method's (forced) inaccuracy drives the widening.
    c.DX = c.DDX;
    EXPECT_EQ(c.web_triangle(), split::Step::FailureA);
}

TEST_F(CrackedI, CommitATakesTheCornersAtOrBelowTheWebFoot) {
    // Five corners at or below the web foot, not only the first three and the last.
    const Corners b = {o(1), o(2), o(3), {-0.075f, 0.5f}, {0.075f, 0.3f}, o(10), {0.1f, 0.9f}};
    split::Split c = context(I_OUTLINE, b);
    c.classify();
    c.IZ = 3;
    c.IZZ = 3;
    EXPECT_EQ(c.commit_a(), split::Step::RebuildT);
    expect_plate(3, {o(1), o(2), o(3), o(10), {0.1f, 0.9f}});
}

TEST_F(CrackedI, CommitWithoutASolvablePlateThreeGoesOnWithoutIt) {
    // A steep axis leaves two corners below the web foot: no plate of them, and no abort.
    split(I_OUTLINE, {{-0.2f, 0.866f}, o(2), {-0.075f, 0.522f}, o(4), o(5), o(6), {0.115f, 0.0f}}, 0, 0.3f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(TOST.TW3, 0.0f);
    EXPECT_EQ(TOWE.ZN3, 0.0f);
    EXPECT_GT(TOST.TW1, 0.0f);
}

TEST_F(CrackedI, OutlineAsTheBodyTakesTheOutlinesStrainOrdinates) {
    WERK.B(2) = 3.0e6f;
    VERF.BETA = 0.1f;
    VERF.AE = 0.002f;
    VERF.DY = 2.0f;
    Corners b(I_OUTLINE);
    b.insert(b.begin() + 5, {-0.3f, 0.1f});
    b.insert(b.begin() + 9, {0.3f, 0.1f});
    split::Split c = context(I_OUTLINE, b);
    for (int i = 1; i <= 14; ++i) ALDI.YBD(i) = 99.0f;  // stale ordinates of the body's own corners
    EXPECT_EQ(c.regularise_r14(), split::Step::End);
    ASSERT_EQ(KOTO.ND, 12);
    for (int i = 1; i <= 12; ++i)
        EXPECT_FLOAT_EQ(ALDI.YBD(i), o(i).second * std::cos(0.1f) - o(i).first * std::sin(0.1f)) << i;
    // Plate 1 (corners 4..9) has the moduli of its own strains.
    float rmin = 1e9f, rmax = -1e9f;
    for (int i = 4; i <= 9; ++i) {
        rmin = std::min(rmin, ALDI.YBD(i));
        rmax = std::max(rmax, ALDI.YBD(i));
    }
    float AO = 0, AU = 0, ES = 0, ET = 0;
    EMSKTG(rmin, rmax, AO, AU, ES, ET);
    EXPECT_FLOAT_EQ(TOWE.ES1, ES);
}

TEST_F(CrackedI, BottomLeftCornerCutOffIsTheRegularIAsTheBodyCame) {
    // The outline without its corner o1: the selection turns the body twice, and the regularisation of the
    // turned body would mix up the flanges. The body as it came holds the web corners at b3, b4, b9, b10.
    const Axis a = axis(-0.2f, 0.93f, 0.0f, 1.0f, true);
    cracked(I_OUTLINE, a.BETA, a.DY, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(body.corners.size(), 13u);
    EXPECT_EQ(TOWE.ZN3, 7.0f);
    expect_partition(body.corners);
}

TEST_F(CrackedI, ProbeCutPointLiesWhereTheAxisMeetsTheWebFoot) {
    // Axis from the left web side to the right bottom-flange edge: the probe's plate starts where the axis
    // meets the web-foot level, and the body handed on as a T ends there.
    Corners b = {{-0.075f, 0.8f}};
    for (int i = 4; i <= 11; ++i) b.push_back(o(i));
    b.push_back({0.2f, 0.9f});
    split(I_OUTLINE, b, 0, 0.85f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(TOWE.ZN3, 0.0f);
    EXPECT_NEAR(ALDI.XZ3(1), 0.0625f, 1e-6);
    EXPECT_FLOAT_EQ(ALDI.YZ3(1), 0.85f);
    ASSERT_EQ(KOTO.ND, 9);
    EXPECT_NEAR(KOTO.XD(9), 0.0625f, 1e-6);
}

TEST_F(CrackedI, PartialBottomFlangeNeedsItsCornerOnAWebSide) {
    // A steep axis past the web leaves a top-flange corner in the body where the cut expects the web side.
    split(I_OUTLINE, {o(1), o(2), {-0.176f, 0.85f}, o(5), {-0.149f, 1.0f}}, 1, 0.3f);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(reported("** BERECHNUNG NICHT MÖGLICH **"));
    EXPECT_EQ(TOWE.ZN2, 0.0f);
    EXPECT_EQ(TOWE.ZN3, 0.0f);
}

TEST_F(CrackedI, TwoSidedTrimmingOfAPieceOutsideTheWebEnds) {
    // A piece of the flange handed over as the body of a T: its trimming would cut outside the web.
    set_torsion_accuracy_scale(1.0e10f);
    split(T_OUTLINE, {{0.45f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.2f}, {0.42f, 0.2f}}, 1, 0.1f);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(reported("** BERECHNUNG NICHT MÖGLICH **"));
    EXPECT_EQ(TOWE.ZN2, 0.0f);
}

TEST_F(CrackedI, PlateLeftWithoutPolygonDoesNotTakeAnEarlierSectionsPolygon) {
    // With the force tolerance 0 the web of a slightly tilted axis stays inaccurate and ends in the error
    // block after its moduli have been evaluated; the web plate the call before stored must not weigh in
    // with its polygon.
    auto tilted = [&] {
        set_torsion_accuracy_scale(1.0e10f);
        const Axis a = axis(-0.075f, 0.4f, 0.075f, 0.43f, true);
        cracked(I_OUTLINE, a.BETA, a.DY, 0);
        return YMH;
    };
    cracked(I_OUTLINE, 0.0f, 0.5f, 0);
    ASSERT_EQ(TOWE.ZN2, 4.0f);
    const float after_another = tilted();
    ASSERT_TRUE(reported("TORSIONSWIDERSTAND WIRD FEHLERHAFT BERECHNET"));
    ASSERT_NE(TOWE.ES2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 0.0f);
    TOWE = Towe{};
    EXPECT_FLOAT_EQ(after_another, tilted());
}

}  // namespace
}  // namespace talvor::testing
