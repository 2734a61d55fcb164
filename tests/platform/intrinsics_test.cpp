/*
 * Checks the numeric intrinsics and fixed-size arrays of the platform layer. Conversions to
 * integers round halves away from zero or truncate, in the precision of their argument. A
 * conversion with no int result, such as NaN, infinity or 3.0e9, throws ProgrammingError, while
 * the _SAT forms saturate to long long. FMat and its views are 1-based and column-major, and views
 * share storage with their array.
 */
#include "platform/intrinsics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/farray.h"

using namespace talvor;

// 0.49999997f is the float just below 0.5, and adding 0.5f to it rounds to 1.0f in float
// arithmetic, so the expected 0 shows that NINT does not round by adding a half and truncating.
TEST(Intrinsics, NintRoundsHalvesAwayFromZero) {
    struct Case {
        float x;
        int expected;
    } cases[] = {{0.5f, 1}, {-0.5f, -1}, {1.5f, 2}, {2.5f, 3}, {-2.5f, -3}, {0.49999997f, 0}, {614.4f, 614}};
    for (const auto& c : cases) EXPECT_EQ(NINT(c.x), c.expected) << c.x;
    EXPECT_EQ(NINT(2.5), 3);
    EXPECT_EQ(NINT(-2.5), -3);
}

TEST(Intrinsics, SinglePrecisionProductsStaySingle) {
    // 100 * 1.025 is 102.5 (exactly representable neighbourhood) in float, 102.49999... in double.
    float f = 1.025f;
    EXPECT_EQ(NINT(100.0f * f), 103);
    EXPECT_EQ(NINT(100.0 * 1.025), 102);
    // 100 * 0.29 truncates to 29 in float, 28 in double.
    float g = 0.29f;
    EXPECT_EQ(INT(100.0f * g), 29);
    EXPECT_EQ(INT(100.0 * 0.29), 28);
}

TEST(Intrinsics, IntTruncatesModAndSign) {
    EXPECT_EQ(INT(-1.9f), -1);
    EXPECT_EQ(INT(1.9), 1);
    EXPECT_EQ(MOD(-7, 3), -1);
    EXPECT_EQ(MOD(7, -3), 1);
    EXPECT_FLOAT_EQ(MOD(-7.5f, 2.0f), -1.5f);
    EXPECT_EQ(SIGN(3, -1), -3);
    EXPECT_EQ(SIGN(-3, 0), 3);
    EXPECT_EQ(SIGN(2.0f, -0.0f), -2.0f);
    EXPECT_EQ(SIGN(-2.0, 1.0), 2.0);
}

TEST(Intrinsics, ImpossibleConversionsAreProgrammingErrors) {
    EXPECT_THROW(NINT(std::numeric_limits<float>::quiet_NaN()), ProgrammingError);
    EXPECT_THROW(INT(3.0e9), ProgrammingError);
    EXPECT_THROW(NINT(std::numeric_limits<double>::infinity()), ProgrammingError);
    // 2147483647.0 is exactly the largest int, so the range check lets the limit itself through
    // while 3.0e9 above it throws.
    EXPECT_EQ(INT(2147483647.0), 2147483647);
    EXPECT_THROW(MOD(1, 0), ProgrammingError);
}

TEST(FArray, ColumnMajorWithDeclaredLeadingDimension) {
    FMat<float, 50, 2> m;
    for (int i = 1; i <= 50; ++i) {
        m(i, 1) = static_cast<float>(i);
        m(i, 2) = static_cast<float>(100 + i);
    }
    // Column 2 of an array declared (50, 2) starts at element 51 of the storage.
    Vec<float> flat = m.flat();
    // Element (i, j) of a (50, 2) array sits at flat position (j - 1) * 50 + i, so m(1, 2) is
    // flat(51) = 101.
    EXPECT_EQ(flat(51), 101.0f);
    Vec<float> c2 = m.col(2);
    EXPECT_EQ(c2(1), 101.0f);
    EXPECT_EQ(c2.size(), 50);
    // A view from element k on shares storage.
    Vec<float> tail = flat.from(50);
    // tail starts at flat element 50, so its element 2 is flat(51), which is m(1, 2).
    tail(2) = -1.0f;
    EXPECT_EQ(m(1, 2), -1.0f);
    Mat<float> right = m.view().cols_from(2);
    EXPECT_EQ(right(1, 1), -1.0f);
    // from(3, 2) starts a flat view at m(3, 2), which still holds 100 + 3.
    EXPECT_EQ(m.view().from(3, 2)(1), 103.0f);
}

#ifdef TALVOR_BOUNDS_CHECK
TEST(FArray, BoundsAreCheckedInCheckedBuilds) {
    FVec<int, 3> v;
    EXPECT_THROW(v(4), IndexError);
    EXPECT_THROW(v(0), IndexError);
    FMat<double, 7, 2> m;
    EXPECT_THROW(m(8, 1), IndexError);
    EXPECT_THROW(m(1, 3), IndexError);
}
#endif

TEST(Intrinsics, WholeRealsSaturatingCountsPowersAndRatios) {
    EXPECT_EQ(AINT(-2.7f), -2.0f);
    EXPECT_EQ(AINT(2.7), 2.0);
    EXPECT_EQ(ANINT(-2.5f), -3.0f);
    EXPECT_EQ(ANINT(2.5), 3.0);
    // Counts of scaled residuals: exact inside the range, saturating beyond it, NaN never passes.
    EXPECT_EQ(INT_SAT(1.0e4f * 0.00149f), 14);
    EXPECT_EQ(NINT_SAT(-14.5f), -15);
    EXPECT_EQ(INT_SAT(3.0e9f), 3000000000LL);
    EXPECT_EQ(INT_SAT(1.0e30f), std::numeric_limits<long long>::max());
    EXPECT_EQ(NINT_SAT(-1.0e30), std::numeric_limits<long long>::min());
    EXPECT_EQ(INT_SAT(std::nanf("")), std::numeric_limits<long long>::max());
    EXPECT_EQ(NINT_SAT(std::numeric_limits<float>::infinity()), std::numeric_limits<long long>::max());
    // Powers by repeated multiplication in 4-byte reals.
    EXPECT_EQ(POWI(-0.1f, 0), 1.0f);
    EXPECT_EQ(POWI(-0.1f, 3), (-0.1f * -0.1f) * -0.1f);
    EXPECT_EQ(POWI(2.0f, -2), 0.25f);
    // Ratio equality, with b = 0 equal only to a = 0.
    EXPECT_TRUE(same_ratio(1.00009f, 1.0f, 0.0001f));
    EXPECT_FALSE(same_ratio(1.0002f, 1.0f, 0.0001f));
    EXPECT_TRUE(same_ratio(0.0f, 0.0f, 0.0001f));
    EXPECT_FALSE(same_ratio(1e-9f, 0.0f, 0.0001f));
}
