// The guards of the girder analysis's iterations on their own: the revisit of a state and the picture
// bound, each for one iteration and again after the start of the next.
#include "girder/analysis/iteration_guard.h"

#include <gtest/gtest.h>

namespace talvor {
namespace {

TEST(IterationGuard, RevisitOfAStateIsFoundUntilTheNextStart) {
    IterationGuard g;
    g.start();
    const auto state = [](float M, int MDELTA) { return (Fingerprint{} << M << MDELTA).value(); };
    EXPECT_FALSE(g.revisited(state(1.0f, 0)));
    EXPECT_FALSE(g.revisited(state(1.1f, 0)));
    EXPECT_FALSE(g.revisited(state(1.0f, 1)));  // the same moment with another step state
    EXPECT_TRUE(g.revisited(state(1.1f, 0)));
    g.start();
    EXPECT_FALSE(g.revisited(state(1.1f, 0)));
    // Signed zeros are different states only by their bits; equal bits are one state.
    EXPECT_NE(state(0.0f, 0), state(-0.0f, 0));
}

TEST(IterationGuard, PicturesOfTheFirstStepsOnly) {
    IterationGuard g;
    g.start();
    bool first = true;
    for (int k = 1; k <= IterationGuard::STEPS_WITH_PICTURES; ++k) {
        EXPECT_TRUE(g.pictures_allowed(first)) << k;
        EXPECT_FALSE(first);
    }
    EXPECT_FALSE(g.pictures_allowed(first));
    EXPECT_TRUE(first);  // the note is written once
    EXPECT_FALSE(g.pictures_allowed(first));
    EXPECT_FALSE(first);
    g.start();
    EXPECT_TRUE(g.pictures_allowed(first));
}

}  // namespace
}  // namespace talvor
