// The potential method on polygons with known torsion constants, its contour subdivision and its
// treatment of polygons it cannot subdivide.
#include "torsion/potential_method.h"

#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "support/sections.h"
#include "torsion/records.h"
#include "torsion_fixture.h"

namespace talvor::testing {
namespace {

class PotentialMethod : public TorsionTest {
  protected:
    // The potential method gave up on the polygon: the failure marks -10 and -1 in TWS and TWM, the shear
    // centre abscissa XME as it was before, and the run goes on.
    static void expect_failed_solution(float XME) {
        EXPECT_EQ(TOST.TWS, -10.0f);
        EXPECT_EQ(TOST.TWM, -1.0f);
        EXPECT_EQ(TOST.XME, XME);
        EXPECT_GT(EINAUS.NDA, 0);
    }
};

Corners square(float a) {
    return {{0.0f, a}, {0.0f, 0.0f}, {a, 0.0f}, {a, a}};
}

// Distance of a point from the line through (y1, z1) and (y2, z2).
double distance_from_line(double y, double z, double y1, double z1, double y2, double z2) {
    return std::abs((y2 - y1) * (z - z1) - (z2 - z1) * (y - y1)) / std::hypot(y2 - y1, z2 - z1);
}

// The polygon into KOOR's principal-axis corners, for the subdivision on its own.
void principal_polygon(const Corners& c) {
    KOOR.NN = static_cast<int>(c.size());
    for (int i = 1; i <= KOOR.NN; ++i) {
        KOOR.X(i) = c[static_cast<std::size_t>(i - 1)].first;
        KOOR.Y(i) = c[static_cast<std::size_t>(i - 1)].second;
    }
}

TEST_F(PotentialMethod, SquareIsDividedIntoSixtyEqualStripsOnAnOffsetContour) {
    principal_polygon(square(0.3f));
    TEILEN();
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(RAWE.M, 60);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(TEIL.KK(i), 15) << "side " << i;
    const double D = 0.01 * 1.2 / 60.0;
    // Side 1 in principal axes runs from corner 1 to corner 2; its strips lie at D beside it, 0.02 wide.
    for (int m = 1; m <= 15; ++m) {
        EXPECT_NEAR(distance_from_line(RAWE.UL(m), RAWE.VL(m), KOOR.X(1), KOOR.Y(1), KOOR.X(2), KOOR.Y(2)), D,
                    1e-7);
        EXPECT_NEAR(RAWE.BR(m), 0.02 * (0.3 + 2 * D) / 0.3, 1e-6);
        EXPECT_NEAR(distance_from_line(RAWE.UR(m), RAWE.VR(m), KOOR.X(1), KOOR.Y(1), KOOR.X(2), KOOR.Y(2)),
                    0.0, 1e-6);
    }
}

TEST_F(PotentialMethod, ShortSidesRaiseTheStripCountUntilTheyGetTwoStrips) {
    // Perimeter 2.02: at 90 strips the 0.01 sides would get none and are given two.
    principal_polygon({{0.0f, 0.01f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.01f}});
    TEILEN();
    EXPECT_EQ(TEIL.KK(1), 2);
    EXPECT_EQ(TEIL.KK(2), 45);  // 1.0 / (2.02 / 90) = 44.6
    EXPECT_EQ(TEIL.KK(3), 2);
    EXPECT_EQ(TEIL.KK(4), 45);
    EXPECT_EQ(RAWE.M, 94);
}

TEST_F(PotentialMethod, PolygonNeedingMoreThan99StripsAbortsWithItsSideTable) {
    // 3.0 x 0.5 with nine extra corners 1 cm apart along the top edge, the last 1 mm below it (so that the
    // polygon is no rectangle): 106 strips.
    Corners c = {{0.0f, 0.5f}, {0.0f, 0.0f}};
    for (int i = 1; i <= 9; ++i) c.push_back({0.01f * static_cast<float>(i), i == 9 ? 0.001f : 0.0f});
    c.push_back({3.0f, 0.0f});
    c.push_back({3.0f, 0.5f});
    potential_polygon(c);
    TOST.TWS = 7.0f;
    TOST.TWM = 7.0f;
    TORPOT();
    EXPECT_LT(EINAUS.NDA, 0);
    EXPECT_EQ(TOST.TWS, 7.0f);  // returned without solving
    EXPECT_EQ(TOST.TWM, 7.0f);
    const auto& r = report();
    ASSERT_EQ(r.size(), 5u + 2u + 13u);
    EXPECT_EQ(r[2], "              ***** Abbruch im UP TEILEN *****");
    EXPECT_EQ(r[3], "      DIMENSIONIERUNG FÜR KONTURUNTERTEILUNG ZU KLEIN");
    EXPECT_EQ(r[4], "      VORGESEHEN = 99, VORHANDEN = 106");
    EXPECT_EQ(r[7], "       1     0.5000        6        0.08333");
    EXPECT_EQ(r[19], "      13     3.0000       39        0.07692");
}

TEST_F(PotentialMethod, NearlyEqualPrincipalMomentsLeaveTheAngleToTheProductMoment) {
    // A square about its centre: no product moment, no rotation.
    potential_polygon({{-0.15f, 0.15f}, {-0.15f, -0.15f}, {0.15f, -0.15f}, {0.15f, 0.15f}});
    TORPOT();
    EXPECT_EQ(TOST.PHIT, 0.0f);

    // 0.300 x 0.302 turned by +30 and -30 degrees: the moments about y and z differ by less than 1 % but
    // the product moment does not vanish, so the axes turn by 45 degrees with its sign.
    float signs[2] = {};
    int n = 0;
    for (float turn : {0.5235988f, -0.5235988f}) {
        Corners c;
        for (auto [y, z] : Corners{{-0.15f, 0.151f}, {-0.15f, -0.151f}, {0.15f, -0.151f}, {0.15f, 0.151f}})
            c.push_back({std::cos(turn) * y - std::sin(turn) * z, std::sin(turn) * y + std::cos(turn) * z});
        potential_polygon(c);
        TORPOT();
        EXPECT_FLOAT_EQ(std::abs(TOST.PHIT), 3.1415927f / 4.0f) << turn;
        signs[n++] = TOST.PHIT;
        float reference = 0.0f;
        VENANT(0.3f, 0.0f, 0.302f, 0.0f, reference);
        EXPECT_NEAR(mean_constant() / reference, 1.0, 0.005);
    }
    EXPECT_LT(signs[0] * signs[1], 0.0f);  // the two turns have product moments of opposite sign
}

TEST_F(PotentialMethod, FailedSolutionLeavesTheShearCentre) {
    // A sliver boomerang: collocation points of one side see the strips of the other at close range.
    potential_polygon({{0.0f, 0.0f}, {0.5f, -0.002f}, {1.0f, 0.0f}, {0.5f, -0.01f}});
    TOST.XME = 0.25f;
    TOST.YME = 0.75f;
    TORPOT();
    expect_failed_solution(0.25f);
    EXPECT_EQ(TOST.YME, 0.75f);
    ASSERT_EQ(report().size(), 3u);
    EXPECT_EQ(report()[1].substr(0, 29), "      DEFEKTE MATRIXZEILE NR.");
}

struct KnownConstant {
    const char* name;
    Corners corners;
    double constant;   // [m^4]
    double tolerance;  // relative
};

TEST_F(PotentialMethod, ConstantsAgreeWithClosedFormsAndFiniteDifferences) {
    const float h = 0.5f * std::sqrt(3.0f) / 2.0f;
    const KnownConstant cases[] = {
        {"square a = 0.3", square(0.3f), 0.140577 * std::pow(0.3, 4), 0.01},
        {"equilateral triangle a = 0.5",
         {{-0.25f, h}, {0.0f, 0.0f}, {0.25f, h}},
         std::sqrt(3.0) * std::pow(0.5, 4) / 80,
         0.01},
        {"right isosceles triangle a = 0.5",
         {{0.0f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.5f}},
         0.02609 * std::pow(0.5, 4),
         0.01},
        {"T", of(t_section()), 4.76e-3, 0.03},
        {"mono-symmetric I", of(i_section()), 1.99e-3, 0.03},
    };
    for (const auto& c : cases) {
        potential_polygon(c.corners);
        TORPOT();
        ASSERT_GT(EINAUS.NDA, 0) << c.name;
        EXPECT_NEAR(mean_constant() / c.constant, 1.0, c.tolerance) << c.name;
        EXPECT_LT(deviation(), 0.0015) << c.name;  // |TWS/TWM - 1|
    }
}

TEST_F(PotentialMethod, ShearCentreLiesOnTheAxesOfSymmetry) {
    // Equilateral triangle: at its centroid.
    const float h = 0.5f * std::sqrt(3.0f) / 2.0f;
    potential_polygon({{-0.25f, h}, {0.0f, 0.0f}, {0.25f, h}});
    TORPOT();
    EXPECT_NEAR(TOST.XME, 0.0, 1e-5);
    EXPECT_NEAR(TOST.YME, 2.0 * h / 3.0, 5e-5);

    // Symmetric polygons: on the vertical axis; the doubly symmetric I (and the channel, by its horizontal
    // axis) at mid-height, which needs the flanges to see each other correctly.
    const Corners doubly_i = {{-0.3f, 1.0f},   {-0.3f, 0.85f},  {-0.075f, 0.85f}, {-0.075f, 0.15f},
                              {-0.3f, 0.15f},  {-0.3f, 0.0f},   {0.3f, 0.0f},     {0.3f, 0.15f},
                              {0.075f, 0.15f}, {0.075f, 0.85f}, {0.3f, 0.85f},    {0.3f, 1.0f}};
    for (const Corners& c : {of(t_section()), of(i_section()), doubly_i}) {
        potential_polygon(c);
        TORPOT();
        EXPECT_NEAR(TOST.XME, 0.0, 1e-5);
    }
    potential_polygon(doubly_i);
    TORPOT();
    EXPECT_NEAR(TOST.YME, 0.5, 1e-4);
    EXPECT_LT(deviation(), 1e-4);
    const Corners channel = {{-0.3f, 1.0f},   {-0.3f, 0.0f},   {0.3f, 0.0f},  {0.3f, 0.15f},
                             {-0.15f, 0.15f}, {-0.15f, 0.85f}, {0.3f, 0.85f}, {0.3f, 1.0f}};
    potential_polygon(channel);
    TORPOT();
    EXPECT_NEAR(TOST.YME, 0.5, 1e-4);
    EXPECT_LT(deviation(), 0.002);
    EXPECT_LT(TOST.XME, -0.3f);  // a channel's shear centre lies outside, behind its web
}

TEST_F(PotentialMethod, RepeatedCornersSpikesAndReversedOrderGiveTheSquaresValues) {
    potential_polygon(square(0.3f));
    TORPOT();
    const float TWS = TOST.TWS, TWM = TOST.TWM, XME = TOST.XME, YME = TOST.YME;

    const Corners repeated = {{0.0f, 0.3f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                              {0.3f, 0.0f}, {0.3f, 0.3f}, {0.0f, 0.3f}};
    const Corners reversed = {{0.3f, 0.3f}, {0.3f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.3f}};
    // A spike without area along the top edge: out to 0.5 and straight back.
    const Corners spike = {{0.0f, 0.3f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.3f}};
    for (const Corners& c : {repeated, reversed, spike}) {
        potential_polygon(c);
        TORPOT();
        EXPECT_EQ(KOOR.NN, static_cast<int>(c.size()));  // the caller's list stays as handed in
        EXPECT_NEAR(TOST.TWS, TWS, 1e-6 * TWS);
        EXPECT_NEAR(TOST.TWM, TWM, 1e-6 * TWM);
        EXPECT_NEAR(TOST.XME, XME, 1e-6);
        EXPECT_NEAR(TOST.YME, YME, 1e-6);
    }
}

TEST_F(PotentialMethod, PolygonsItCannotHoldOrSubdivideGiveTheFailedValues) {
    Corners fourteen = {{0.0f, 0.5f}, {0.0f, 0.0f}};
    for (int i = 1; i <= 10; ++i) fourteen.push_back({0.1f * static_cast<float>(i), 0.0f});
    fourteen.push_back({1.5f, 0.0f});
    fourteen.push_back({1.5f, 0.5f});
    const Corners cases[] = {
        fourteen,
        {{0.0f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.0f}, {0.0f, 0.0f}},  // two distinct corners
        {{0.0f, 0.0f}, {0.1f, 0.1f}, {0.2f, 0.2f}},                // no area
    };
    for (const Corners& c : cases) {
        potential_polygon(c);
        TOST.XME = 0.5f;
        TORPOT();
        expect_failed_solution(0.5f);
    }
}

TEST_F(PotentialMethod, OutputLevelFourReportsSubdivisionAndPrincipalAxes) {
    STEU.LZA = 4;
    potential_polygon({{-0.25f, 0.433f}, {0.0f, 0.0f}, {0.25f, 0.433f}});
    TORPOT();
    ASSERT_FALSE(report().empty());
    EXPECT_EQ(report()[0], "1");  // a new printer page without page header
    EXPECT_EQ(EINAUS.KSU, 0);     // outside the page budget
    expect_golden("potential_method_level4.txt");
}

}  // namespace
}  // namespace talvor::testing
