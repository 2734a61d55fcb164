// The factors of the loads in each combination of actions, decided in one place.
#include "frame/load_factors.h"

#include <gtest/gtest.h>

namespace talvor {
namespace {

// Each load takes the factor that is unfavourable for the combination's side: on the unfavourable side
// (the moment at its largest) g1 and a pressing g2 gamma_G, a relieving g2 1.0; on the favourable side the
// other way round. q takes gamma_Q or nothing. The downward combination of a given load drops both loads
// on the top chord where they add up to 0 or less; no other combination drops anything. Whether a load
// relieves is a field, also where gamma_G is 1.0 and the factors look alike.
TEST(LoadFactorsDecision, EveryLoadTakesTheFactorOfItsSide) {
    struct Case {
        const char* name;
        LoadFactors F;
        float g1, g2, q;
        bool g2Relieves, qRelieves, dropped, withSelfWeight;
    } cases[] = {
        {"downward, both pressing", downward_factors(0.01f, 0.02f, 1.35f, 1.5f), 1.35f, 1.35f, 1.5f, false,
         false, false, true},
        {"downward, relieving g2", downward_factors(-0.004f, 0.07f, 1.35f, 1.5f), 1.35f, 1.0f, 1.5f, true,
         false, false, false},
        {"downward, suction", downward_factors(0.13f, -0.02f, 1.35f, 1.5f), 1.35f, 1.35f, 0.0f, false, true,
         false, true},
        {"downward, relieving as a whole", downward_factors(-0.03f, 0.01f, 1.35f, 1.5f), 1.35f, 0.0f, 0.0f,
         true, false, true, false},
        {"downward, no load on the top chord", downward_factors(0.0f, 0.0f, 1.35f, 1.5f), 1.35f, 0.0f, 0.0f,
         false, false, true, false},
        {"downward, relieving g2 at gamma_G 1.0", downward_factors(-0.004f, 0.07f, 1.0f, 1.5f), 1.0f, 1.0f,
         1.5f, true, false, false, false},
        {"favourable, alone",
         combination_factors(PermanentSide::Favourable, false, 0.01f, 0.02f, 1.35f, 1.5f), 1.0f, 1.0f, 0.0f,
         false, false, false, true},
        {"favourable, relieving g2",
         combination_factors(PermanentSide::Favourable, false, -0.004f, 0.0f, 1.35f, 1.5f), 1.0f, 1.35f, 0.0f,
         true, false, false, false},
        {"favourable, suction leading",
         combination_factors(PermanentSide::Favourable, true, -0.03f, -0.02f, 1.35f, 1.5f), 1.0f, 1.35f, 1.5f,
         true, true, false, false},
        {"unfavourable, suction with gamma_Q",
         combination_factors(PermanentSide::Unfavourable, true, 0.01f, -0.02f, 1.35f, 1.5f), 1.35f, 1.35f,
         1.5f, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.F.g1, c.g1);
        EXPECT_EQ(c.F.g2, c.g2);
        EXPECT_EQ(c.F.q, c.q);
        EXPECT_EQ(c.F.g2Relieves, c.g2Relieves);
        EXPECT_EQ(c.F.qRelieves, c.qRelieves);
        EXPECT_EQ(c.F.dropped, c.dropped);
        EXPECT_EQ(c.F.g2WithSelfWeight(), c.withSelfWeight);
    }
}

// The factored moment sums g2 with the self weight before the factor where it takes the self weight's
// factor (as the page and the support force have always formed it), and apart where it relieves.
TEST(LoadFactorsDecision, FactoredMomentKeepsTheFormOfItsLoads) {
    const LoadFactors down = downward_factors(0.13f, 0.0f, 1.35f, 1.5f);
    EXPECT_EQ(factored_moment(down, 0.0725f, 1.625f, 0.0f), 1.35f * (0.0725f + 1.625f));
    const LoadFactors relieving = downward_factors(-0.004f, 0.07f, 1.35f, 1.5f);
    EXPECT_EQ(factored_moment(relieving, 0.0725f, -0.05f, 0.875f),
              1.35f * 0.0725f + 1.0f * -0.05f + 1.5f * 0.875f);
}

}  // namespace
}  // namespace talvor
