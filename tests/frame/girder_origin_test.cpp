#include "frame/girder_origin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "frame/main_arrays.h"
#include "frame/records.h"

using namespace talvor;

namespace {

class GirderOrigin : public ::testing::Test {
  protected:
    void SetUp() override {
        A = std::make_unique<MainArrays>();
        DIMS = Dims{};
        ZBEZ = Zbez{};
    }
    void TearDown() override {
        DIMS = Dims{};
        ZBEZ = Zbez{};
    }
    // A rectangle 0.4 m wide between the ordinates top and bottom, four corners.
    static void rectangle(Vec<float> Y, Vec<float> Z, float top, float bottom) {
        const float y[] = {-0.2f, -0.2f, 0.2f, 0.2f}, z[] = {bottom, top, top, bottom};
        for (int i = 1; i <= 4; ++i) {
            Y(i) = y[i - 1];
            Z(i) = z[i - 1];
        }
    }
    std::unique_ptr<MainArrays> A;
};

// The girder's ordinates become the differences of the decimals the data file gives, whatever line z is
// measured from: a duo-pitch girder 10 m below the origin (both outlines by the one top, midspan's), and one
// whose top lies 0.6 m above it, compute with the values of the girder measured from its top.
TEST_F(GirderOrigin, EveryOrdinateTakenFromTheTopAsTheDataFileGivesIt) {
    struct Case {
        int NH;
        float end_top, mid_top, bottom, bar, tendon;  // as given
        double top;                                   // expected ZO
        float end_top0, bar0, tendon0, bottom0;       // expected in the girder's own axes
    } cases[] = {
        {2, 10.6f, 10.0f, 11.6f, 11.55f, 11.45f, 10.0, 0.6f, 1.55f, 1.45f, 1.6f},
        {0, -0.6f, -0.6f, 0.6f, 0.55f, 0.45f, -0.6, 0.0f, 1.15f, 1.05f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.NH);
        DIMS.NB = 4, DIMS.NF = 1, DIMS.NV = 1;
        Outlines& o = A->outline;
        rectangle(o.XBA, o.YBA, c.end_top, c.bottom);
        rectangle(o.XB, o.YB, c.mid_top, c.bottom);
        A->bars.YFA(1) = A->bars.YF(1) = A->bars.YFZ(1) = c.bar;
        A->tendons.YV(1) = c.tendon;
        take_top_as_origin(c.NH, o, A->bars, A->tendons);
        EXPECT_EQ(ZBEZ.ZO, c.top);
        EXPECT_EQ(o.YBA(2), c.end_top0);
        EXPECT_EQ(o.YB(2), 0.0f);
        EXPECT_EQ(o.YB(1), c.bottom0);
        EXPECT_EQ(A->bars.YFA(1), c.bar0);
        EXPECT_EQ(A->bars.YF(1), c.bar0);
        EXPECT_EQ(A->bars.YFZ(1), c.NH != 0 ? c.bar0 : c.bar);  // the third list only with its girder
        EXPECT_EQ(A->tendons.YV(1), c.tendon0);
        EXPECT_EQ(input_z(c.bar0), static_cast<double>(c.bar0) + c.top);
    }
}

// A girder whose top lies at z = 0 stays as it is, and its ordinates print as they are, sign of a zero
// included: its report and pictures do not change in a byte.
TEST_F(GirderOrigin, TopAtZeroStaysUntouched) {
    DIMS.NB = 4, DIMS.NF = 1, DIMS.NV = 1;
    rectangle(A->outline.XB, A->outline.YB, 0.0f, 1.2f);
    rectangle(A->outline.XBA, A->outline.YBA, 0.0f, 1.2f);
    A->bars.YF(1) = A->bars.YFA(1) = 1.15f;
    A->tendons.YV(1) = 1.05f;
    const MainArrays before = *A;
    take_top_as_origin(0, A->outline, A->bars, A->tendons);
    EXPECT_EQ(ZBEZ.ZO, 0.0);
    EXPECT_EQ(std::memcmp(&before.outline, &A->outline, sizeof(Outlines)), 0);
    EXPECT_EQ(std::memcmp(&before.bars, &A->bars, sizeof(Bars)), 0);
    EXPECT_EQ(std::memcmp(&before.tendons, &A->tendons, sizeof(Tendons)), 0);
    EXPECT_TRUE(std::signbit(input_z(-0.0f)));
    EXPECT_TRUE(std::signbit(input_turned(-0.0f, 1.0f)));
    EXPECT_TRUE(std::signbit(input_turned_moment(-0.0f, 5.0f, 1.0f)));
}

// In the frame the equilibrium turns by BETA about the origin, the top of the girder lies ZO sin BETA along
// the first axis and ZO cos BETA along the second: ordinates move by that, and a moment about one axis by
// its force times the move along the other.
TEST_F(GirderOrigin, TurnedFrameOfTheEquilibrium) {
    ZBEZ.ZO = 10.0;
    EXPECT_DOUBLE_EQ(input_turned(0.25f, 0.6f),
                     static_cast<double>(0.25f) + 10.0 * static_cast<double>(0.6f));
    EXPECT_DOUBLE_EQ(input_turned_moment(2.0f, -3.0f, 0.8f), 2.0 - 3.0 * 10.0 * static_cast<double>(0.8f));
}

}  // namespace
