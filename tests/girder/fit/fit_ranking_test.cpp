// Ranking of the accepted trials: ranks and bands, scores, narrowing, tie-break, fallbacks and the
// memory of the previous choice.
#include "girder/fit/fit_ranking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fit_fixture.h"
#include "frame/records.h"
#include "girder/fit/stiffness_fit.h"
#include "girder/records.h"

using namespace talvor;

namespace {

std::vector<int> ranks(const std::vector<float>& v, int ISTEU) {
    FVec<float, 15> FEIN, FAUS, FNEU;
    FVec<int, 15> IND;
    const int n = static_cast<int>(v.size());
    for (int i = 1; i <= n; ++i) FEIN(i) = v[static_cast<std::size_t>(i - 1)];
    SORTIR_S(n, FEIN, FAUS, FNEU, IND, ISTEU);
    return std::vector<int>(IND.data(), IND.data() + n);
}

TEST(FitRanks, RanksByMagnitude) {
    struct Case {
        std::vector<float> v;
        std::vector<int> competition, dense;
    };
    const std::vector<Case> cases = {
        {{0.3f, 0.3f, 0.7f}, {1, 1, 3}, {1, 1, 2}},
        {{0.3f, 0.5f, 0.7f}, {1, 3, 4}, {1, 3, 4}},  // after a single best value the next rank is 3
        {{0.7f, 0.3f, 0.5f}, {4, 1, 3}, {4, 1, 3}},
        {{-0.3f, 0.31f, -0.7f}, {1, 1, 3}, {1, 1, 2}},  // tenths: 3, 3, 7
        {{1.2f, 1.3f, 2.6f}, {1, 3, 4}, {1, 3, 4}},     // close values in tenths
        {{1.2f, 1.3f, 2.9f}, {1, 1, 3}, {1, 1, 2}},     // spread values in whole units
        {{5.0f, 5.0f, 5.0f, 7.0f, 7.0f, 9.0f}, {1, 1, 1, 4, 4, 6}, {1, 1, 1, 2, 2, 3}},
        {{-100.0f, 2.0f, 3.0f}, {9, 1, 3}, {9, 1, 3}},  // a missing deviation ranks five places lower
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ranks(c.v, 0), c.competition) << ::testing::PrintToString(c.v);
        EXPECT_EQ(ranks(c.v, 1), c.dense) << ::testing::PrintToString(c.v);
    }
}

// Places and band bounds of SORTGW for the given values.
void banded(const std::vector<float>& v, std::vector<int>& place, std::vector<int>& bound) {
    FVec<float, 15> FEIN;
    FVec<int, 15> KPLZ, KLASSE, NUMMER, IND;
    const int n = static_cast<int>(v.size());
    for (int i = 1; i <= n; ++i) FEIN(i) = v[static_cast<std::size_t>(i - 1)];
    SORTGW(n, FEIN, KPLZ, KLASSE, NUMMER, IND);
    place.assign(KPLZ.data(), KPLZ.data() + n);
    bound.assign(KLASSE.data(), KLASSE.data() + n);
}

TEST(FitRanks, BandBoundsOfTheCriteria) {
    struct Case {
        float v;
        int bound;  // 0 with place 100: in no band
        bool inBand;
    };
    const std::vector<Case> cases = {
        {0.05f, 0, true},      {0.1f, 10, true},      {0.5f, 50, true},    {0.505f, 60, true},
        {3.0f, 300, true},     {3.006f, 310, true},   {5.0f, 500, true},   {10.0f, 1000, true},
        {10.3f, 0, false},     {10.6f, 1100, true},   {20.0f, 2000, true}, {20.4f, 2000, true},
        {20.6f, 2100, true},   {50.0f, 5000, true},   {51.0f, 0, false},   {-0.1f, -10, true},
        {-1.5f, -150, true},   {-1.506f, -160, true}, {-3.0f, -300, true}, {-5.0f, -500, true},
        {-10.0f, -1000, true}, {-15.0f, -1500, true}, {-15.3f, 0, false},  {-15.6f, -1600, true},
        {-35.0f, -3500, true}, {-36.0f, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<int> place, bound;
        banded({c.v}, place, bound);
        EXPECT_EQ(bound[0], c.bound) << c.v;
        EXPECT_EQ(place[0], c.inBand ? 1 : 100) << c.v;
    }
}

TEST(FitRanks, BandedPlaces) {
    std::vector<int> place, bound;
    // Values of one band share the place of its first value.
    banded({0.05f, 0.06f, 0.2f, 0.15f}, place, bound);
    EXPECT_EQ(place, (std::vector<int>{1, 1, 3, 3}));
    EXPECT_EQ(bound, (std::vector<int>{0, 0, 20, 20}));
    banded({0.25f, 0.05f, -0.3f, 0.7f}, place, bound);
    EXPECT_EQ(place, (std::vector<int>{3, 1, 5, 4}));

    // The range -10 .. -5 is searched twice; a value found again keeps its later place, and once as many
    // entries as values exist the search ends.
    banded({-6.0f, -7.0f, -12.0f}, place, bound);
    EXPECT_EQ(place, (std::vector<int>{4, 3, 100}));
    EXPECT_EQ(bound, (std::vector<int>{-600, -700, 0}));
}

// A store of accepted trials with given area deviations and otherwise equal measures.
class FitRanking : public talvor::testing::FitTest {
  protected:
    void SetUp() override {
        FitTest::SetUp();
        ref = FitReference{};
        ref.SGON = -2.0f;
        ref.GONMAX = 1.0f;
        ref.GONMIN = 0.5f;
        ch = FitChoice{};
        ch.BEST.DFLIT = 100.0f;
        MST = sections();
        mirror(MST);
    }
    // Trial t: constraint set B(11 - t) (distinct per trial), the given area deviation, no deviations.
    Trial& add(float dflit) {
        Trial& t = ch.T(++ch.ITER);
        t = Trial{};
        t.KXZIT = 4;
        t.IOANZ = 7;
        const int j = std::max(2, 11 - ch.ITER);
        t.XZWIT(1) = 0.0f;
        t.XZWIT(2) = work->X1(j);
        t.XZWIT(3) = 1.0f - work->X1(j);
        t.XZWIT(4) = 1.0f;
        t.DFLIT = dflit;
        t.POLYMX = 1.0f;
        t.SNOM = ref.SGON;
        t.LFNR = 10 + ch.ITER;
        return t;
    }
    int rank(int NRKRI = 8) { return rank_trials(MST, NRKRI, ref, ch, E); }

    FitReference ref;
    FitChoice ch;
    RankingEntries E;
    int MST = 0;
};

TEST_F(FitRanking, BandsOfTheAreaDeviation) {
    struct Case {
        float d;
        int bound, weight;  // weight -1: not ranked
    };
    const std::vector<Case> cases = {
        {0.05f, 0, 0},   {0.095f, 0, 0},    {0.1f, 10, 1},     {0.5f, 50, 1},     {0.505f, 60, 2},
        {1.1f, 110, 2},  {1.105f, 120, 4},  {2.0f, 200, 4},    {2.006f, 210, 7},  {3.0f, 300, 7},
        {4.0f, 400, 8},  {5.0f, 500, 10},   {10.0f, 1000, 11}, {10.01f, 0, -1},   {-0.1f, -10, 3},
        {-0.5f, -50, 3}, {-0.505f, -60, 5}, {-1.0f, -100, 5},  {-1.01f, -110, 9}, {-2.0f, -200, 9},
        {-2.01f, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        add(0.0f);
        add(c.d);
        rank();
        if (c.weight < 0) {
            EXPECT_EQ(E.KLS, 1) << c.d;
            continue;
        }
        ASSERT_EQ(E.KLS, 2) << c.d;
        EXPECT_EQ(E.NUMER(2), 2) << c.d;
        EXPECT_EQ(E.KLASSE(2), c.bound) << c.d;
        EXPECT_EQ(E.KLIT(2), c.weight) << c.d;
    }
}

TEST_F(FitRanking, ScoresFromBandsAndThePolynomialMaximum) {
    // Bands: the first scores 1, every further band the next of 3, 4, 5, plus its weight; every entry also
    // gets place 1 of the (equal) slope criterion.
    add(0.05f);
    add(0.3f);
    add(-0.3f);
    add(0.7f);
    EXPECT_EQ(rank(), 1);
    ASSERT_EQ(E.KLS, 4);
    EXPECT_EQ(E.MAXIT(1), 1 + 0 + 1);
    EXPECT_EQ(E.MAXIT(2), 3 + 1 + 1);
    EXPECT_EQ(E.MAXIT(3), 4 + 3 + 1);
    EXPECT_EQ(E.MAXIT(4), 5 + 2 + 1);

    // An overshoot beyond the data's own maximum of 1.05 adds the more the further it goes; no maximum of
    // its own (1.0) adds the largest addition plus 2.
    SetUp();
    ref.GONMAX = 1.05f;
    for (float p : {1.0f, 1.03f, 1.06f, 1.10f}) add(0.05f).POLYMX = p;
    EXPECT_EQ(rank(), 2);
    ASSERT_EQ(E.KLS, 4);
    EXPECT_EQ(E.MAXIT(1), 2 + 17);
    EXPECT_EQ(E.MAXIT(2), 2 + 1);
    EXPECT_EQ(E.MAXIT(3), 2 + 2);
    EXPECT_EQ(E.MAXIT(4), 2 + 15);

    // Rising data: the higher maximum is preferred.
    SetUp();
    ref.MAXGON = 1;
    ref.GONMAX = 1.2f;
    for (float p : {1.15f, 1.2f, 1.15f}) add(0.05f).POLYMX = p;
    EXPECT_EQ(rank(), 2);
    EXPECT_EQ(E.MAXIT(1), 2 + 2);
    EXPECT_EQ(E.MAXIT(2), 2 + 1);
    EXPECT_EQ(E.MAXIT(3), 2 + 2);
}

TEST_F(FitRanking, RisingDataStopTheBandsAfterTheThirdOnceFiveTrialsAreFound) {
    for (const float d : {0.05f, 0.2f, 0.3f, -0.2f, -0.3f, 0.7f}) add(d);
    rank();
    EXPECT_EQ(E.KLS, 6);
    ref.MAXGON = 1;
    rank();
    EXPECT_EQ(E.KLS, 5);
}

TEST_F(FitRanking, CriteriaThatRepeatAnotherAreNotCountedTwice) {
    // The window minimum equal to the critical deviation, the window maximum equal to the midspan
    // deviation, in every trial: those window columns are cleared.
    for (int t = 1; t <= 3; ++t) {
        Trial& s = add(0.3f);
        s.YMNIT = s.DIFKRI = -1.0f - static_cast<float>(t);
        s.YMXIT = s.DIFMST = 1.0f + static_cast<float>(t);
        s.XMNIT = -2.0f;
    }
    rank();
    for (int e = 1; e <= E.KLS; ++e) {
        EXPECT_EQ(E.VV(e, 5), 0.0f);
        EXPECT_EQ(E.VV(e, 4), 0.0f);
        EXPECT_NE(E.VV(e, 6), 0.0f);
        EXPECT_NE(E.VV(e, 1), 0.0f);
    }
    // Equal in some trials only: kept.
    ch.T(2).YMNIT = -7.0f;
    rank();
    bool kept = false;
    for (int e = 1; e <= E.KLS; ++e) kept = kept || E.VV(e, 5) != 0.0f;
    EXPECT_TRUE(kept);
}

TEST_F(FitRanking, NarrowsToTheNearBestAndRanksThemAgain) {
    for (int t = 1; t <= 4; ++t) add(0.05f + 0.001f * static_cast<float>(t));
    for (float d : {4.5f, 4.6f}) {
        Trial& t = add(d);
        const float s = d > 4.55f ? 1.0f : 0.0f;
        t.DIFMST = 5.0f + s;
        t.XMXIT = 6.0f + s;
        t.XMNIT = -7.0f - s;
        t.YMXIT = 8.0f + s;
        t.YMNIT = -9.0f - s;
        t.DIFKRI = 10.0f + s;
    }
    EXPECT_EQ(rank(), 1);
    // Scores 8, 8, 8, 8, 44, 51 in the first pass; the four near the best are ranked again on their own.
    ASSERT_EQ(E.KLS, 4);
    for (int e = 1; e <= 4; ++e) {
        EXPECT_EQ(E.NUMER(e), e);
        EXPECT_EQ(E.MAXIT(e), 2);
    }
}

TEST_F(FitRanking, OnlyTrialsOfPracticallyNoAreaDeviationWhenThereAreMoreThanFive) {
    for (int t = 1; t <= 6; ++t) add(0.01f * static_cast<float>(t)).DIFMST = -2.0f;
    add(0.3f);
    add(0.4f);
    EXPECT_EQ(rank(), 1);  // the smallest area deviation among equals
    ASSERT_EQ(E.KLS, 6);
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(E.NUMER(e), e);
}

TEST_F(FitRanking, EqualScoresAndCriteriaKeepTheEarlierTrial) {
    add(0.2f);
    add(0.2f);
    EXPECT_EQ(rank(), 1);
    EXPECT_EQ(E.MAXIT(1), E.MAXIT(2));
}

TEST_F(FitRanking, TieBreakVotes) {
    // Equal scores: trial 1 has the smaller largest deviation, trial 2 the smaller smallest one.
    Trial& a = add(0.3f);
    Trial& b = add(0.29f);
    a.XMXIT = 1.0f;
    b.XMXIT = 2.0f;
    a.XMNIT = -2.0f;
    b.XMNIT = -1.0f;
    struct Case {
        const char* what;
        float dflA, dflB, snomA, snomB;
        int chosen;
    };
    const std::vector<Case> cases = {
        {"the smaller area deviation within the band", 0.3f, 0.29f, -2.0f, -2.0f, 2},
        {"the same, the other way round", 0.28f, 0.29f, -2.0f, -2.0f, 1},
        {"then the initial slope nearer the data's", 0.3f, 0.3f, -2.04f, -2.02f, 2},
        {"the same, the other way round", 0.3f, 0.3f, -2.02f, -2.04f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.DFLIT = c.dflA;
        b.DFLIT = c.dflB;
        a.SNOM = c.snomA;
        b.SNOM = c.snomB;
        EXPECT_EQ(rank(), c.chosen);
        EXPECT_EQ(E.MAXIT(1), E.MAXIT(2));
    }
}

TEST_F(FitRanking, LevelStartSlopeIsComparedAsADifference) {
    // Data level between the first two sections: the relative slope difference has no value; the plain
    // difference ranks the trials instead.
    ref.SGON = 0.0f;
    add(0.2f).SNOM = -0.3f;
    add(0.2f).SNOM = 0.1f;
    EXPECT_EQ(rank(), 2);
    EXPECT_FLOAT_EQ(E.VV(1, 7), 0.3f);
    EXPECT_FLOAT_EQ(E.VV(2, 7), 0.1f);

    // A whole fit of such data.
    SetUp();
    set(dist->VNY, {1.0f, 1.0f, 0.95f, 0.88f, 0.8f, 0.72f, 0.66f, 0.61f, 0.58f, 0.57f});
    set(dist->VNT, {1.0f, 1.0f, 0.9f, 0.75f, 0.6f, 0.5f, 0.42f, 0.37f, 0.34f, 0.33f});
    run(MST, 8);
    EXPECT_GT(EINAUS.KRW, 0);
    for (int j = 1; j <= 6; ++j) EXPECT_TRUE(std::isfinite(PARKOF.P6B(j)) && std::isfinite(PARKOF.P6T(j)));
}

TEST_F(FitRanking, FallbacksForFewAcceptedTrials) {
    FinalChoice out;
    int MPRX = 0;
    // None accepted: the trial with the smallest area deviation of the sequence, remembered.
    ch.BEST.KXZIT = 3;
    ch.BEST.IOANZ = 7;
    ch.BEST.XZWIT(2) = 0.5f;
    ch.BEST.XZWIT(3) = 1.0f;
    ch.BEST.DFLIT = 7.5f;
    ch.BEST.LFNR = 33;
    choose_constraints(1, MPRX, MST, 8, work->X1, ref, ch, out);
    EXPECT_EQ(out.K, 3);
    EXPECT_EQ(out.NTERMS, 7);
    EXPECT_EQ(out.XZW(2), 0.5f);
    EXPECT_EQ(HIL1.NRI(1), 60);
    EXPECT_EQ(HIL1.LFNRA(1), 33);

    // One accepted: chosen without ranking, even outside every band.
    add(-3.0f);
    choose_constraints(2, MPRX, MST, 8, work->X1, ref, ch, out);
    EXPECT_EQ(out.K, 4);
    EXPECT_EQ(out.XZW(2), ch.T(1).XZWIT(2));
    EXPECT_EQ(HIL1.NRI(2), 1);

    // Several, none in a band: the best area decides, and the memory is left alone.
    add(12.0f);
    HIL1 = Hil1{};
    HIL1.X1A(2) = -1.0f;
    MPRX = 1;
    EXPECT_EQ(rank(), 0);
    choose_constraints(1, MPRX, MST, 8, work->X1, ref, ch, out);
    EXPECT_EQ(out.K, 3);
    EXPECT_EQ(out.XZW(2), 0.5f);
    EXPECT_EQ(MPRX, 1);
    EXPECT_EQ(HIL1.NRI(1), 0);
    EXPECT_EQ(HIL1.LFNRA(1), 0);
}

class FitMemory : public FitRanking {
  protected:
    void SetUp() override {
        FitRanking::SetUp();
        add(0.3f);
        add(0.05f);  // ranks best
        add(0.3f);
        for (int i = 1; i <= MST; ++i) HIL1.X1A(i) = work->X1(i);
        remember(3);
    }
    // The previous call chose trial t of this store.
    void remember(int t) {
        const Trial& s = ch.T(t);
        HIL1.NRI(1) = t;
        HIL1.IANZ(1) = 7;
        HIL1.KANZ(1) = s.KXZIT;
        for (int i = 1; i <= s.KXZIT; ++i) HIL1.ZWP(i, 1) = s.XZWIT(i);
        HIL1.LFNRA(1) = s.LFNR;
    }
    FinalChoice out;
};

TEST_F(FitMemory, KeepsThePreviousChoiceWhileItsTrialIsAcceptedAgain) {
    int MPRX = 1;
    choose_constraints(1, MPRX, MST, 8, work->X1, ref, ch, out);
    EXPECT_EQ(out.XZW(2), ch.T(3).XZWIT(2));
    EXPECT_EQ(MPRX, 1);
    EXPECT_EQ(HIL1.NRI(1), 3);
}

TEST_F(FitMemory, ChoosesAfreshOtherwise) {
    struct Case {
        const char* what;
        int MPRX;
        bool moved;     // the section abscissae differ from the last call's
        bool accepted;  // the remembered trial number is among the accepted trials
        int MPRXafter;
    };
    for (const Case c :
         {Case{"free choice asked for", 0, false, true, 0}, Case{"sections moved", 1, true, true, 0},
          Case{"remembered trial not accepted again", 1, false, false, 1}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.moved) HIL1.X1A(3) = 0.16f;
        if (!c.accepted) HIL1.LFNRA(1) = 99;
        int MPRX = c.MPRX;
        choose_constraints(1, MPRX, MST, 8, work->X1, ref, ch, out);
        EXPECT_EQ(MPRX, c.MPRXafter);
        EXPECT_EQ(out.XZW(2), ch.T(2).XZWIT(2));
        EXPECT_EQ(HIL1.NRI(1), 2);
        EXPECT_EQ(HIL1.LFNRA(1), ch.T(2).LFNR);
        EXPECT_EQ(HIL1.ZWP(2, 1), ch.T(2).XZWIT(2));
        EXPECT_EQ(HIL1.SDFL(1), 0.05f);
    }
}

TEST_F(FitMemory, AWholeCallFitsTheRememberedPointsAndResetsWhenTheSectionsMove) {
    const int M = sections(0.33f);
    const std::vector<float> r = falling(M, 0.5f, 1.5f);
    set(dist->VNY, r);
    set(dist->VNT, r);
    mirror(M);

    // The free choice and another accepted trial of the same data.
    FitChoice free;
    FitReference fr;
    TrialFit fit;
    int MPRX = 0;
    fit_distribution(1, MPRX, M, M, dist->ZL, dist->VNY, *work, free, fr, DX, fit);
    ASSERT_GT(EINAUS.KRW, 0);
    const int chosen = HIL1.NRI(1);
    int other = chosen == 1 ? 2 : 1;
    while (free.T(other).XZWIT(2) == free.T(chosen).XZWIT(2)) ++other;
    ASSERT_LE(other, free.ITER);
    const Trial o = free.T(other);

    for (int ist = 1; ist <= 2; ++ist) {
        HIL1.IANZ(ist) = 7;
        HIL1.KANZ(ist) = o.KXZIT;
        for (int i = 1; i <= o.KXZIT; ++i) HIL1.ZWP(i, ist) = o.XZWIT(i);
        HIL1.LFNRA(ist) = o.LFNR;
        HIL1.NRI(ist) = other;
    }
    for (int i = 1; i <= M; ++i) HIL1.X1A(i) = dist->ZL(i);
    run(M, M, 1);
    ASSERT_GT(EINAUS.KRW, 0);
    EXPECT_EQ(mprx, 1);
    const std::vector<float> remembered(o.XZWIT.data(), o.XZWIT.data() + o.KXZIT);
    EXPECT_EQ(constraint_abscissae(2 * M - 1), remembered);
    EXPECT_EQ(HIL1.NRI(1), other);
    EXPECT_EQ(HIL1.NRI(2), other);

    // Sections moved since the last call: the memory is dropped and the free choice fitted.
    HIL1.X1A(5) = 0.26f;
    run(M, M, 1);
    ASSERT_GT(EINAUS.KRW, 0);
    EXPECT_EQ(mprx, 0);
    const Trial& c = free.T(chosen);
    EXPECT_EQ(constraint_abscissae(2 * M - 1), std::vector<float>(c.XZWIT.data(), c.XZWIT.data() + c.KXZIT));
    EXPECT_EQ(HIL1.NRI(2), chosen);
}

}  // namespace
