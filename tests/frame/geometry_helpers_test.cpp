/*
 * Tests the frame's plane geometry helpers. KOTR, and its one-point form KOTR_1, subtract a shift
 * (dx, dy) and then turn points by wi. MIMA, MAMI and MIMA_ABS find the extremes of the first N
 * entries together with their 1-based indices. VENANT gives a rectangle's torsion constant from
 * its two ordinates along each side. Each test pins worked values and edge cases: in-place calls,
 * counts of zero or below, ties between equal values, and sides of zero length.
 */
#include "frame/geometry_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace talvor;

TEST(Kotr, ShiftsThenTurnsFromXTowardsY) {
    // In float the cosine of this angle is not exactly zero, which is why results are compared
    // within 1e-6 rather than exactly.
    const float half_pi = 1.5707964f;
    // Worked case: (2, 3) minus the shift (1, 1) gives (1, 2); then x' = cos·x + sin·y = 2 and y'
    // = cos·y − sin·x = −1.
    struct {
        float x, y, wi, dx, dy;
        float ex, ey;
    } cases[] = {
        {1.0f, 2.0f, 0.0f, 0.5f, -1.0f, 0.5f, 3.0f},     // shift only
        {1.0f, 0.0f, half_pi, 0.0f, 0.0f, 0.0f, -1.0f},  // the old X axis is the new -Y axis
        {0.0f, 1.0f, half_pi, 0.0f, 0.0f, 1.0f, 0.0f},   // the old Y axis is the new X axis
        {2.0f, 3.0f, half_pi, 1.0f, 1.0f, 2.0f, -1.0f},  // shift first, then turn
    };
    for (auto& c : cases) {
        // Vectors are indexed from 1. Only entry 1 is used here, with a count of 1.
        FVec<float, 3> x1, y1, x2, y2;
        x1(1) = c.x;
        y1(1) = c.y;
        KOTR(x1, y1, x2, y2, 1, c.wi, c.dx, c.dy);
        EXPECT_NEAR(x2(1), c.ex, 1e-6f) << c.x << "," << c.y << " wi " << c.wi;
        EXPECT_NEAR(y2(1), c.ey, 1e-6f) << c.x << "," << c.y << " wi " << c.wi;
        float px = 0, py = 0;
        KOTR_1(c.x, c.y, px, py, c.wi, c.dx, c.dy);
        // Exact equality is required: the one-point form must give the same bits as the array
        // form.
        EXPECT_EQ(px, x2(1));
        EXPECT_EQ(py, y2(1));
    }
}

TEST(Kotr, InPlaceEqualsOutOfPlaceAndZeroCountWritesNothing) {
    FVec<float, 4> x, y, xo, yo;
    const float px[] = {0.3f, -0.2f, 1.1f, 0.0f}, py[] = {0.8f, 0.15f, -0.4f, 2.0f};
    for (int i = 1; i <= 4; ++i) {
        x(i) = px[i - 1];
        y(i) = py[i - 1];
    }
    KOTR(x, y, xo, yo, 4, 0.3f, 0.1f, 0.2f);
    // The same arrays are passed as input and output. The result must equal the out-of-place call,
    // so each coordinate pair has to be read in full before it is written.
    KOTR(x, y, x, y, 4, 0.3f, 0.1f, 0.2f);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(x(i), xo(i)) << i;
        EXPECT_EQ(y(i), yo(i)) << i;
        // Turning is a rigid motion: the distance from the new origin is kept.
        EXPECT_NEAR(std::hypot(x(i), y(i)), std::hypot(px[i - 1] - 0.1f, py[i - 1] - 0.2f), 1e-6f);
    }

    float a = 2.0f, b = 3.0f;
    KOTR_1(a, b, a, b, 0.3f, 0.0f, 0.0f);  // one point, in place
    EXPECT_NEAR(a, std::cos(0.3f) * 2.0f + std::sin(0.3f) * 3.0f, 1e-6f);
    EXPECT_NEAR(b, std::cos(0.3f) * 3.0f - std::sin(0.3f) * 2.0f, 1e-6f);

    FVec<float, 2> u, v, w, z;
    u(1) = 1.0f;
    w(1) = 42.0f;
    z(1) = -42.0f;
    // Counts of 0 and −1 must leave the preset 42 and −42 in place.
    for (int n : {0, -1}) {
        KOTR(u, v, w, z, n, 0.5f, 1.0f, 1.0f);
        EXPECT_EQ(w(1), 42.0f);
        EXPECT_EQ(z(1), -42.0f);
    }
}

TEST(Mima, ExtremesWithTheirFirstIndices) {
    struct {
        std::vector<float> z;
        int n;
        float zmax, zmin;
        int imax, imin;
    } cases[] = {
        {{3, 7, 7, 1, 1}, 5, 7, 1, 2, 4},
        {{5, 4, 3}, 3, 5, 3, 1, 3},
        {{-2, -9, 4, -9}, 4, 4, -9, 3, 2},
        {{6, 100}, 1, 6, 6, 1, 1},  // only the first N entries count
    };
    // Ties keep the first index. In {3,7,7,1,1} the maximum 7 is reported at 2, not 3, and the
    // minimum 1 at 4, not 5. In the last case N = 1, so the 100 is never seen.
    for (auto& c : cases) {
        float zmax = 0, zmin = 0;
        int imax = 0, imin = 0;
        MIMA(Vec<const float>(c.z.data(), static_cast<int>(c.z.size())), c.n, zmax, zmin, imax, imin);
        EXPECT_EQ(zmax, c.zmax);
        EXPECT_EQ(zmin, c.zmin);
        EXPECT_EQ(imax, c.imax);
        EXPECT_EQ(imin, c.imin);

        // The same data converted to int must give the same extremes and indices through MAMI.
        std::vector<int> iz(c.z.begin(), c.z.end());
        int maxz = 0, minz = 0;
        imax = imin = 0;
        MAMI(Vec<const int>(iz.data(), static_cast<int>(iz.size())), c.n, maxz, minz, imax, imin);
        EXPECT_EQ(maxz, static_cast<int>(c.zmax));
        EXPECT_EQ(minz, static_cast<int>(c.zmin));
        EXPECT_EQ(imax, c.imax);
        EXPECT_EQ(imin, c.imin);
    }
}

TEST(Mima, AbsoluteValuesKeepTheFirstOfEqualMagnitudes) {
    const float z[] = {-5, 2, 5};
    float zmax = 0, zmin = 0;
    int imax = 0, imin = 0;
    // |−5| and |5| tie, and index 1 is kept. Outputs are magnitudes, so the maximum is reported as
    // 5, not −5.
    MIMA_ABS(Vec<const float>(z, 3), 3, zmax, zmin, imax, imin);
    EXPECT_EQ(zmax, 5.0f);
    EXPECT_EQ(imax, 1);
    EXPECT_EQ(zmin, 2.0f);
    EXPECT_EQ(imin, 2);

    const float neg[] = {-3, -1, -4};
    MIMA_ABS(Vec<const float>(neg, 3), 3, zmax, zmin, imax, imin);
    EXPECT_EQ(zmax, 4.0f);
    EXPECT_EQ(imax, 3);
    EXPECT_EQ(zmin, 1.0f);
    EXPECT_EQ(imin, 2);
}

TEST(Mima, EmptyCountLeavesEveryResultUntouched) {
    const float z[] = {1, 2};
    const int iz[] = {1, 2};
    // All three routines share imax and imin. The preset values show that none of them writes any
    // output when the count is empty.
    for (int n : {0, -3}) {
        float zmax = 11, zmin = 22;
        int imax = 33, imin = 44;
        MIMA(Vec<const float>(z, 2), n, zmax, zmin, imax, imin);
        MIMA_ABS(Vec<const float>(z, 2), n, zmax, zmin, imax, imin);
        EXPECT_EQ(zmax, 11.0f);
        EXPECT_EQ(zmin, 22.0f);
        int maxz = 55, minz = 66;
        MAMI(Vec<const int>(iz, 2), n, maxz, minz, imax, imin);
        EXPECT_EQ(maxz, 55);
        EXPECT_EQ(minz, 66);
        EXPECT_EQ(imax, 33);
        EXPECT_EQ(imin, 44);
    }
}

TEST(Venant, TorsionFactorOverTheSideRatio) {
    // beta of the series solution for side ratios 1, 2, 3 and 10; either side may be the width.
    struct {
        float r;
        float beta;
    } cases[] = {{1.0f, 0.140577f}, {2.0f, 0.228682f}, {3.0f, 0.263317f}, {10.0f, 0.312325f}};
    // For ratio 3, beta·b·h³ = 0.263317 × 0.6 × 0.2³ ≈ 1.26392e-3, which is the value checked for
    // the 0.6 × 0.2 rectangle below.
    for (auto& c : cases) {
        float wide = 0, tall = 0;
        VENANT(c.r, 0.0f, 1.0f, 0.0f, wide);  // width r, height 1
        VENANT(1.0f, 0.0f, c.r, 0.0f, tall);  // width 1, height r
        EXPECT_NEAR(wide / c.r, c.beta, 2e-6f) << c.r;
        EXPECT_EQ(wide, tall) << c.r;
    }
    float id = 0;
    VENANT(0.6f, 0.0f, 0.2f, 0.0f, id);
    EXPECT_NEAR(id, 1.26392e-3f, 1e-8f);
    // Corners anywhere: only the side lengths count.
    float shifted = 0;
    // Only the absolute differences count: |3.2 − 2.6| = 0.6 and |−0.1 − 0.1| = 0.2.
    VENANT(3.2f, 2.6f, -0.1f, 0.1f, shifted);
    EXPECT_NEAR(shifted, id, 1e-8f);
}

TEST(Venant, RectangleWithASideOfZeroHasNoTorsionConstant) {
    const float sides[][2] = {{0.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
    for (auto& s : sides) {
        // The −1 preset shows that a zero side still writes 0 to the output rather than leaving it
        // untouched.
        float id = -1.0f;
        VENANT(s[0], 0.0f, s[1], 0.0f, id);
        EXPECT_EQ(id, 0.0f) << s[0] << " x " << s[1];
    }
}
