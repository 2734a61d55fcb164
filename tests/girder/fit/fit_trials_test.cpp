// Choice of the trial constraint points: start analysis, trial sequence, three-variant comparison, and
// the evaluation and acceptance of a trial.
#include "girder/fit/fit_trials.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "fit_fixture.h"
#include "frame/records.h"
#include "girder/fit/stiffness_fit.h"
#include "girder/records.h"

using namespace talvor;

namespace {

// Fixture for the trial-choice tests, holding the fit reference and trial store the routines fill.
// IB receives the base section that start_analysis reports for the three-variant start. SetUp runs
// once per test, so ref, ch and IB carry over between the cases of one loop.
class FitTrials : public talvor::testing::FitTest {
  protected:
    // Start analysis of the ratios r over the ten standard sections.
    StartMode start(const std::vector<float>& r, int NRKRI, int IST = 1) {
        // Each start lays out the ten standard sections and mirrors them again, so an earlier
        // set_abscissae or inserted section does not leak into the start analysis.
        const int MST = sections();
        mirror(MST);
        set(dist->VNY, r);
        // prepare_distribution is called before start_analysis with the same work arrays and
        // reference, so the start analysis sees the ratios r just set.
        prepare_distribution(MST, dist->ZL, dist->VNY, *work, ref);
        return start_analysis(MST, NRKRI, IST, ref, *work, ch, IB);
    }

    FitReference ref;
    FitChoice ch;
    int IB = 0;
};

// Each case pins four outputs at once: the start mode, the base section IB (0 unless three
// variants), and the midspan and critical reference sections MV and KRV.
TEST_F(FitTrials, StartAnalysisChoosesHowTheConstraintPointsAreFound) {
    struct Case {
        const char* what;
        std::vector<float> r;
        int NRKRI;
        StartMode mode;
        int IB, MV, KRV;
    };
    // A monotone fall with its minimum 0.54 at midspan, shared by several cases that differ only
    // in NRKRI.
    const std::vector<float> falling = {1.0f, 0.9f, 0.82f, 0.75f, 0.69f, 0.64f, 0.6f, 0.57f, 0.55f, 0.54f};
    const std::vector<Case> cases = {
        {"critical section at midspan", falling, 10, StartMode::TrialA, 0, 10, 10},
        {"data rising more than 11 %",
         {1.0f, 1.1f, 1.15f, 1.1f, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f},
         8,
         StartMode::TrialA,
         0,
         10,
         8},
        {"critical ratio less than 30 % below midspan", falling, 8, StartMode::TrialB, 0, 10, 8},
        {"low critical section, base at section 2",
         {1.0f, 0.75f, 0.65f, 0.55f, 0.45f, 0.4f, 0.35f, 0.3f, 0.4f, 0.5f},
         8,
         StartMode::ThreeVariants,
         2,
         10,
         8},
        {"low critical section, base at section 3",
         {1.0f, 0.85f, 0.78f, 0.6f, 0.5f, 0.4f, 0.35f, 0.3f, 0.4f, 0.5f},
         8,
         StartMode::ThreeVariants,
         3,
         10,
         8},
        {"low critical section, no base",
         {1.0f, 0.9f, 0.85f, 0.6f, 0.5f, 0.4f, 0.35f, 0.3f, 0.4f, 0.5f},
         8,
         StartMode::TrialB,
         0,
         10,
         8},
        {"minimum well before midspan: midspan judged through its neighbour",
         {1.0f, 0.85f, 0.7f, 0.55f, 0.42f, 0.4f, 0.45f, 0.5f, 0.6f, 0.7f},
         6,
         StartMode::ThreeVariants,
         3,
         9,
         6},
        {"the same with a smaller rise",
         {1.0f, 0.85f, 0.7f, 0.55f, 0.42f, 0.4f, 0.42f, 0.45f, 0.48f, 0.5f},
         6,
         StartMode::TrialB,
         0,
         9,
         6},
        {"critical reference kept two sections below midspan", falling, 9, StartMode::TrialB, 0, 10, 8},
    };
    // ch is not reset between cases, so the BEST.DFLIT check of 100 must hold after every start
    // analysis in turn, not just the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(start(c.r, c.NRKRI), c.mode);
        EXPECT_EQ(IB, c.IB);
        EXPECT_EQ(ch.MV, c.MV);
        EXPECT_EQ(ch.KRV, c.KRV);
        EXPECT_EQ(ch.BEST.DFLIT, 100.0f);
    }
}

// INDSPR is compared on the ratios truncated to hundredths: 0.95 and 0.859 give 95 and 85, a drop
// of 10 that counts, while 0.959 and 0.86 give 95 and 86, a drop of 9 that does not.
TEST_F(FitTrials, JumpSectionFromDropsInTruncatedHundredths) {
    struct Case {
        const char* what;
        std::vector<float> r;
        int INDSPR;
    };
    const std::vector<Case> cases = {
        {"two drops: the last counts",
         {1.0f, 0.98f, 0.85f, 0.83f, 0.81f, 0.7f, 0.69f, 0.68f, 0.67f, 0.66f},
         6},
        {"0.95 to 0.859 is a drop of 10 hundredths",
         {1.0f, 0.99f, 0.97f, 0.95f, 0.859f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f},
         5},
        {"0.959 to 0.86 is not", {1.0f, 0.99f, 0.97f, 0.959f, 0.86f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f}, 0},
        {"a drop just before midspan is not looked at",
         {1.0f, 0.98f, 0.96f, 0.94f, 0.92f, 0.9f, 0.88f, 0.86f, 0.7f, 0.68f},
         0},
        {"level from section 2 within 10 %",
         {1.0f, 0.95f, 0.94f, 0.93f, 0.92f, 0.91f, 0.9f, 0.9f, 0.9f, 0.9f},
         2},
    };
    // In the first case drops of 13 (0.98 to 0.85 at section 3) and 11 (0.81 to 0.7 at section 6)
    // both qualify; the expected 6 shows the later one is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.r, 10);
        EXPECT_EQ(ch.INDSPR, c.INDSPR);
    }
}

TEST_F(FitTrials, NoStiffnessAtMidspanStartsWithTrialAAndWarns) {
    // A cracked body without torsion plates and without tendons: the torsional stiffness vanishes towards
    // midspan.
    const std::vector<float> r = {1.0f, 0.6f, 0.3f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // IST = 2 selects the second distribution, which is where the warning about the torsional
    // ratio is expected.
    EXPECT_EQ(start(r, 8, 2), StartMode::TrialA);
    EXPECT_EQ(ch.MV, 10);
    EXPECT_EQ(ch.KRV, 8);
    EXPECT_EQ(window(),
              std::vector<std::string>{" ***** Warnung STPROX: Steifigkeitsverhältnis GIt in Feldmitte "
                                       "<= 0, Approximation beginnt mit 3 Zwangspunkten *****"});

    // The whole call then fits both distributions.
    const int MST = sections();
    set(dist->VNY, {1.0f, 0.9f, 0.82f, 0.75f, 0.69f, 0.64f, 0.6f, 0.57f, 0.55f, 0.54f});
    set(dist->VNT, r);
    // run reads VNY and VNT from the fixture's dist, so both are set after sections() has laid out
    // the abscissae again.
    run(MST, 8);
    EXPECT_GT(EINAUS.KRW, 0);
    EXPECT_TRUE(std::isfinite(FABD));
}

// The constraint sets of the general sequence as the family order gives them.
std::vector<std::vector<float>> family_order(const StiffnessFitWork& W, int MST, bool withA) {
    // Reads the mirrored abscissae, so the caller must have run mirror() for this MST first.
    const auto x = [&](int i) { return W.X1(i); };
    std::vector<std::vector<float>> seq;
    if (withA) seq.push_back({0.0f, 0.5f, 1.0f});
    // Each B, C and D set is symmetric about midspan: a point x(j) is always paired with 1 - x(j).
    for (int j = MST - 1; j >= 2; --j) seq.push_back({0.0f, x(j), 1.0f - x(j), 1.0f});
    for (int m = 2; m <= MST - 1; ++m) seq.push_back({0.0f, x(m), 0.5f, 1.0f - x(m), 1.0f});
    for (int p = 2; p <= MST - 3; ++p)
        for (int q = MST - 1; q >= p + 1; --q)
            seq.push_back({0.0f, x(p), x(q), 1.0f - x(q), 1.0f - x(p), 1.0f});
    return seq;
}

TEST_F(FitTrials, GeneralSequenceFitsEveryTrialInFamilyOrder) {
    // Constant stiffness: every trial fits exactly and is accepted, so the store shows the whole sequence.
    struct Case {
        float inserted;
        int NRKRI;  // 0: midspan
        int trials;
    };
    // Inserting 0.33 raises MST from 10 to 11; dropping trial A (critical section not at midspan)
    // removes one set, hence 54/53 and 44/43.
    for (const Case c : {Case{0.33f, 0, 54}, Case{0.0f, 0, 44}, Case{0.33f, 8, 53}, Case{0.0f, 7, 43}}) {
        SCOPED_TRACE(c.trials);
        const int MST = sections(c.inserted);
        // A case NRKRI of 0 is mapped to MST, which makes the critical section midspan and brings
        // trial A into the expected sequence.
        const int NRKRI = c.NRKRI == 0 ? MST : c.NRKRI;
        mirror(MST);
        set(dist->VNY, std::vector<float>(MST, 1.0f));
        TrialFit fit;
        int MPRX = 0;
        fit_distribution(1, MPRX, MST, NRKRI, dist->ZL, dist->VNY, *work, ch, ref, DX, fit);
        ASSERT_GT(EINAUS.KRW, 0);

        const auto expected = family_order(*work, MST, NRKRI == MST);
        ASSERT_EQ(static_cast<int>(expected.size()), c.trials);
        // ITRA counts trials tried and ITER those stored; with constant data both equal the full
        // sequence length.
        EXPECT_EQ(ch.ITRA, c.trials);
        ASSERT_EQ(ch.ITER, c.trials);
        for (int t = 1; t <= ch.ITER; ++t) {
            const Trial& s = ch.T(t);
            EXPECT_EQ(s.LFNR, t);
            EXPECT_EQ(s.IOANZ, 7);
            ASSERT_EQ(s.KXZIT, static_cast<int>(expected[t - 1].size())) << "trial " << t;
            for (int i = 1; i <= s.KXZIT; ++i) EXPECT_EQ(s.XZWIT(i), expected[t - 1][i - 1]) << "trial " << t;
            if (NRKRI == MST) {
                // Every trial is expected to hold DIFKRI = -100 when the critical section is
                // midspan.
                EXPECT_EQ(s.DIFKRI, -100.0f);
            }
        }
    }
}

TEST_F(FitTrials, VariantClassesAndChoice) {
    struct ClassCase {
        float mst, kri;
        int cls;
    };
    // variant_class maps a midspan deviation and a critical deviation to a class; e.g. (2, -3)
    // gives -2 and (2, 3) gives 2, so the sign of the critical deviation alone changes the class
    // here.
    for (const ClassCase c :
         {ClassCase{2.0f, -3.0f, -2}, ClassCase{2.0f, 3.0f, 2}, ClassCase{-4.0f, 8.0f, -1},
          ClassCase{5.4f, 20.0f, 1}, ClassCase{-6.0f, -8.0f, 5}, ClassCase{6.0f, 7.0f, 4},
          ClassCase{9.0f, -7.0f, 3}, ClassCase{5.5f, 0.0f, 1}})
        EXPECT_EQ(variant_class(c.mst, c.kri), c.cls) << c.mst << ", " << c.kri;

    struct ChoiceCase {
        const char* what;
        std::vector<int> cls;
        std::vector<float> fldif;
        int win;
    };
    // In the two-in-class cases the third variant's deviation is scaled by ten before ranking:
    // 0.07 becomes 0.7, above 0.5, so variant 1 wins; 0.05 becomes 0.5, below 0.8, so variant 3
    // wins.
    const std::vector<ChoiceCase> cases = {
        {"one variant in the best class", {2, -2, 1}, {0.1f, 3.0f, 0.2f}, 2},
        {"two: the third ranked with ten times its deviation", {1, 1, 3}, {0.5f, 0.6f, 0.07f}, 1},
        {"two: the third can still rank best", {1, 1, 3}, {0.9f, 0.8f, 0.05f}, 3},
        {"three: the smallest magnitude", {4, 4, 4}, {1.5f, -0.4f, 0.9f}, 2},
        {"three with equal ranks: the first", {2, 2, 2}, {0.31f, -0.29f, 0.9f}, 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        FVec<float, 3> FLDIF;
        FVec<int, 3> MAXDIF;
        for (int v = 1; v <= 3; ++v) {
            FLDIF(v) = c.fldif[v - 1];
            MAXDIF(v) = c.cls[v - 1];
        }
        // In the equal-rank case 0.31 and -0.29 are expected to tie, and the first variant wins.
        EXPECT_EQ(choose_variant(FLDIF, MAXDIF), c.win);
    }
}

TEST_F(FitTrials, ThreeVariantBaseIsTheAbscissaOfTheSectionTested) {
    // The stiffness pass moved section 2 to x/L = 0.11; the variants must still find their base among
    // the data points.
    const int MST = set_abscissae({0.0f, 0.11f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f});
    const std::vector<float> r = {1.0f, 0.75f, 0.65f, 0.55f, 0.45f, 0.4f, 0.35f, 0.3f, 0.4f, 0.5f};
    set(dist->VNY, r);
    set(dist->VNT, r);
    mirror(MST);
    // MPRX = 1 and LFNRA(1) = 17 are expected unchanged afterwards: the three-variant path neither
    // stores trials nor touches the memory.
    HIL1.LFNRA(1) = 17;
    TrialFit fit;
    int MPRX = 1;
    fit_distribution(1, MPRX, MST, 8, dist->ZL, dist->VNY, *work, ch, ref, DX, fit);
    ASSERT_GT(EINAUS.KRW, 0);
    EXPECT_EQ(ch.ITER, 0);  // no trial store in this mode
    EXPECT_EQ(MPRX, 1);
    EXPECT_EQ(HIL1.LFNRA(1), 17);
    // Index 18 is the mirror of section 2: X1(10 + 8) = 1 - X1(2) = 0.89, so both ends of the base
    // pair are constraint points.
    EXPECT_EQ(work->KZW(2), 'Z');
    EXPECT_EQ(work->KZW(18), 'Z');
    EXPECT_EQ(work->NZW(2), 2);

    // The same data then go through the complete STPROX call with both distributions set.
    run(MST, 8);
    EXPECT_GT(EINAUS.KRW, 0);
}

// The moments of the sine square by their recursion, against quadrature.
TEST_F(FitTrials, MomentsOfTheSineSquareAgainstQuadrature) {
    const double ref[13] = {1.0,
                            0.5,
                            0.28267274151216443,
                            0.17400911226824667,
                            0.11407778973968873,
                            0.078512620568810712,
                            0.056168417729190373,
                            0.041472587707616616,
                            0.031436403164167369,
                            0.024363069845565105,
                            0.01924268540293958,
                            0.015449718800709234,
                            0.012583252094138792};
    // The sine-square moments of orders 0 to 12 are checked against tabulated values within 1e-12.
    const auto m = sine_square_moments(1.0 / (std::numbers::pi * std::numbers::pi));
    for (int n = 0; n <= 12; ++n) EXPECT_NEAR(m[static_cast<std::size_t>(n)], ref[n], 1e-12) << "n = " << n;
}

TEST_F(FitTrials, EvaluationWindowOfTheDeviationProfile) {
    struct Case {
        int IMAX, IMIN, INDSPR, MV, lo, hi;
    };
    // Each case gives the extreme positions IMAX and IMIN, the jump section INDSPR (0 for none)
    // and midspan MV, and expects the window bounds lo and hi.
    const std::vector<Case> cases = {
        // jump at or beyond both extremes
        {2, 3, 4, 10, 4, 10},
        {2, 4, 4, 10, 5, 10},
        // jump before both extremes, extremes far apart
        {2, 6, 2, 10, 7, 10},
        {9, 3, 0, 10, 4, 8},
        {8, 1, 0, 10, 3, 7},
        {8, 2, 2, 10, 3, 7},
        // jump before both extremes, extremes close together
        {3, 5, 0, 10, 6, 10},
        {1, 2, 0, 11, 7, 11},
        {3, 4, 2, 10, 5, 10},
        {8, 9, 2, 10, 2, 7},
        {9, 10, 0, 10, 6, 10},
        {8, 9, 7, 10, 7, 10},
        // jump between the extremes
        {6, 2, 4, 10, 7, 10},
        {9, 3, 5, 10, 5, 8},
        // too narrow: from the jump to the midspan reference
        {9, 7, 8, 10, 8, 10},
        {2, 3, 9, 10, 9, 10},
    };
    for (const Case& c : cases) {
        int lo = 0, hi = 0;
        // Bounds are returned through lo and hi, which start at 0 so that a bound left unset would
        // fail.
        evaluation_window(c.IMAX, c.IMIN, c.INDSPR, c.MV, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.IMAX << " " << c.IMIN << " " << c.INDSPR << " " << c.MV;
        EXPECT_EQ(hi, c.hi) << c.IMAX << " " << c.IMIN << " " << c.INDSPR << " " << c.MV;
    }
}

TEST_F(FitTrials, ReferenceSectionsAvoidTheInnerConstraintPoints) {
    struct Case {
        const char* what;
        // Indices run over the 21 mirrored points of eleven sections, with 11 at midspan and 22 -
        // i mirroring i.
        std::vector<int> nzw;  // constraint points in fitting order
        int NRKRI, MVGL, KRVGL;
    };
    const std::vector<Case> cases = {
        {"A", {1, 11, 21}, 8, 10, 8},
        {"C(10)", {1, 10, 11, 12, 21}, 8, 9, 7},
        {"D(7, 8)", {1, 7, 8, 14, 15, 21}, 8, 11, 9},
        {"D(8, 9)", {1, 8, 9, 13, 14, 21}, 8, 11, 8},
        {"A, critical section at midspan", {1, 11, 21}, 11, 10, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FVec<int, 7> NZW;
        for (std::size_t i = 0; i < c.nzw.size(); ++i) NZW(static_cast<int>(i) + 1) = c.nzw[i];
        int MVGL = 0, KRVGL = 0;
        // Eleven sections and the case's critical section are passed, with the count of listed
        // constraint points.
        reference_sections(11, c.NRKRI, static_cast<int>(c.nzw.size()), NZW, 11, c.NRKRI, MVGL, KRVGL);
        EXPECT_EQ(MVGL, c.MVGL);
        EXPECT_EQ(KRVGL, c.KRVGL);
    }
}

// One trial of the general sequence judged on a prepared deviation profile: ten sections, critical
// section 8, trial B(9), no jump, the polynomial falling at the support (no maximum of its own).
class TrialJudgement : public FitTrials {
  protected:
    // Prepared state: a start line falling from 1 to 0.8 at section 2, a polynomial falling at the
    // support (PX(2) < 0), and trial B(9), whose points 0, 0.45, 0.55 and 1 are the mirrored
    // indices 1, 9, 11 and 19.
    void SetUp() override {
        FitTrials::SetUp();
        const int MST = sections();
        mirror(MST);
        work->Y1(2, 1) = 0.8f;  // straight line from the support to section 2: 0.9 at xi = 0.05
        work->YZZ(6, 2) = 0.9f;
        work->PX(2) = -1.0;
        ch = FitChoice{};
        ch.MV = 10;
        ch.KRV = 8;
        ch.BEST.DFLIT = 100.0f;
        set_trial(Family::B, 9, 0, ch, *work);
        // n ends at 4, the number of constraint points of B(9), and keeps NZW consistent with the
        // trial just set.
        for (int i : {1, 9, 11, 19}) work->NZW(++n) = i;
        ref.SGON = -2.0f;
        ref.PMGR = 111.0f;
    }
    // Deviations D(2..10); D(1) follows from the start line.
    Verdict judge(float DIFFL, float ASTNOM, const std::vector<float>& d) {
        for (int i = 2; i <= 10; ++i) work->D1(1, i) = d[static_cast<std::size_t>(i - 2)];
        TrialFit fit;
        fit.DIFFL = DIFFL;
        fit.ASTNOM = ASTNOM;
        // Ten sections, critical section 8; an accepted trial is appended to ch, so each call can
        // change ITER and BEST.
        return evaluate_trial(10, 8, 2, ref, fit, ch, *work);
    }
    int n = 0;
};

TEST_F(TrialJudgement, AcceptanceRules) {
    struct Case {
        const char* what;
        float DIFFL, ASTNOM;
        std::vector<float> d;
        Verdict v;
    };
    // Deviations within ±1 % everywhere, used where only DIFFL or ASTNOM varies.
    const std::vector<float> fine = {1.0f, 0.5f, -0.5f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f};
    const std::vector<Case> cases = {
        {"1: small area deviation, plausible slope",
         0.5f,
         -2.5f,
         {1.0f, 0.5f, -0.5f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -20.0f},
         Verdict::Accepted},
        {"2: area deviation above 5 %", 5.6f, -2.0f, fine, Verdict::Rejected},
        {"4: initial slope too steep", 2.0f, -3.0f, fine, Verdict::Rejected},
        {"5: polynomial above the data at midspan",
         2.0f,
         -2.0f,
         {1.0f, 0.5f, -0.5f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -3.6f},
         Verdict::Rejected},
        {"5: polynomial above the data at the critical section",
         2.0f,
         -2.0f,
         {1.0f, 0.5f, -0.5f, -1.0f, 0.0f, 1.0f, -5.5f, 0.0f, 1.0f},
         Verdict::Rejected},
        {"6: large deviation with an area deviation out of range",
         -1.6f,
         -2.0f,
         {1.0f, 45.0f, -0.5f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f},
         Verdict::Rejected},
        {"7: smallest deviation not below -5 %",
         2.0f,
         -2.0f,
         {1.0f, 0.5f, -4.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f},
         Verdict::Accepted},
        {"8: smallest deviation next to midspan",
         2.0f,
         -2.0f,
         {1.0f, 0.5f, -0.5f, -1.0f, 0.0f, 1.0f, -1.0f, -20.0f, 1.0f},
         Verdict::Rejected},
        {"9: smallest deviation not below -40 %",
         2.0f,
         -2.0f,
         {1.0f, 0.5f, -0.5f, -30.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f},
         Verdict::Accepted},
        {"10: below -40 % with an area deviation above 3 %",
         3.6f,
         -2.0f,
         {1.0f, 0.5f, -0.5f, -45.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f},
         Verdict::Rejected},
        {"10: below -40 % otherwise",
         2.0f,
         -2.0f,
         {1.0f, 0.5f, -0.5f, -45.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f},
         Verdict::Accepted},
    };
    // ch is shared across the cases, so the expected ITER is checked relative to its value before
    // each call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = ch.ITER;
        EXPECT_EQ(judge(c.DIFFL, c.ASTNOM, c.d), c.v);
        EXPECT_EQ(ch.ITER, before + (c.v == Verdict::Accepted ? 1 : 0));
    }
}

TEST_F(TrialJudgement, RisingDataAreJudgedByTheFirstThreeRulesOnly) {
    ref.SGON = 0.3f;
    const std::vector<float> d = {1.0f, 0.5f, -0.5f, -1.0f, 0.0f, -12.0f, -1.0f, -40.0f, -10.0f};
    // A polynomial of 1.0 with a single peak of 1.18 at point 20, above the data's own level.
    for (int i = 1; i <= 51; ++i) work->YZZ(i, 2) = i == 20 ? 1.18f : 1.0f;
    ref.MAXGON = 0;
    EXPECT_EQ(judge(2.0f, 0.2f, d), Verdict::Rejected);  // rule 5 for data that do not rise
    ref.MAXGON = 1;
    EXPECT_EQ(judge(2.0f, 0.2f, d), Verdict::Accepted);
    // POLYMX stores the peak of YZZ, here 1.18.
    EXPECT_EQ(ch.T(1).POLYMX, 1.18f);
    EXPECT_EQ(judge(2.0f, -0.6f, d), Verdict::Rejected);  // rule 3: falling start
    EXPECT_EQ(judge(2.0f, 1.6f, d), Verdict::Rejected);   // rule 3: steeper than five times the data
    EXPECT_EQ(judge(5.6f, 0.2f, d), Verdict::Rejected);   // rule 2
}

TEST_F(TrialJudgement, StoresTheMeasuresOfAnAcceptedTrial) {
    ASSERT_EQ(judge(2.0f, -2.0f, {1.0f, 0.5f, -0.5f, -30.0f, 0.008f, 1.0f, -1.0f, 0.0f, 1.0f}),
              Verdict::Accepted);
    // Trial 1 is the first accepted one, as the store starts empty in this test.
    const Trial& t = ch.T(1);
    EXPECT_EQ(t.KXZIT, 4);
    // 0.45 is X1(9), the abscissa of section 9 laid out by sections().
    EXPECT_EQ(t.XZWIT(2), 0.45f);
    EXPECT_EQ(t.XZWIT(3), 1.0f - 0.45f);
    EXPECT_EQ(t.IOANZ, 7);
    EXPECT_EQ(HIL1.IOANZ(1), 7);
    EXPECT_EQ(t.DFLIT, 2.0f);
    EXPECT_EQ(t.POLYMX, 1.0f);
    EXPECT_EQ(t.SNOM, -2.0f);
    EXPECT_EQ(t.LFNR, ch.ITRA);
    // D(2), D(7) and D(10) all equal 1.0; MAXIT 2 shows the first position of the largest value is
    // kept.
    EXPECT_EQ(t.XMXIT, 1.0f);  // D(2)
    EXPECT_EQ(t.MAXIT, 2);
    EXPECT_EQ(t.XMNIT, -30.0f);
    EXPECT_EQ(t.MINIT, 5);
    EXPECT_EQ(t.DIFMST, 1.0f);   // D(10)
    EXPECT_EQ(t.DIFKRI, -1.0f);  // D(8)
    // Window 6..10 (right of the smallest deviation): its largest 1.0, its smallest -1.0; 0.008 % counts
    // as 0.
    EXPECT_EQ(t.YMXIT, 1.0f);
    EXPECT_EQ(t.YMNIT, -1.0f);
    // The best-area slot holds the trial, and the start deviation stands at point 1.
    EXPECT_EQ(ch.BEST.LFNR, ch.ITRA);
    EXPECT_EQ(work->D1(1, 1), 0.0);

    // Extremes that round to at most 0.01 % are stored as 0.
    ASSERT_EQ(judge(2.0f, -2.0f, {0.012f, 0.0f, -0.5f, -30.0f, -0.013f, -0.011f, -0.016f, 0.0f, 0.0f}),
              Verdict::Accepted);
    EXPECT_EQ(ch.T(2).XMXIT, 0.0f);
    EXPECT_EQ(ch.T(2).MAXIT, 2);
    EXPECT_EQ(ch.T(2).YMXIT, 0.0f);
    EXPECT_EQ(ch.T(2).YMNIT, -0.016f);
}

TEST_F(TrialJudgement, OvershootNearTheSupport) {
    // A polynomial rising from the support: its maximum is judged against the start line.
    work->PX(2) = 0.5;
    for (int i = 1; i <= 51; ++i) work->YZZ(i, 2) = 1.0f;
    work->YZZ(4, 2) = 1.12f;
    const std::vector<float> d = {1.0f, 0.5f, -0.5f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f};
    // 1.12 is rejected and 1.11 accepted, so the limit lies between them; at 1.11 the start
    // deviation is 100 (0.94 - 1.11) / 0.94 ≈ -18.1 %.
    EXPECT_EQ(judge(0.5f, -2.0f, d), Verdict::Rejected);
    // A rejected trial still updates the best-area slot when its area deviation is the smallest so
    // far.
    EXPECT_EQ(ch.BEST.DFLIT, 0.5f);  // still the best area so far
    work->YZZ(4, 2) = 1.11f;
    EXPECT_EQ(judge(0.5f, -2.0f, d), Verdict::Accepted);
    // Start deviation at the maximum: 100 (y0 - 1.11) / y0 with y0 = 1 - 0.2 * 3 / 10.
    EXPECT_FLOAT_EQ(static_cast<float>(work->D1(1, 1)), 100.0f * (0.94f - 1.11f) / 0.94f);
    EXPECT_EQ(ch.T(1).POLYMX, 1.11f);
}

TEST_F(TrialJudgement, TheFirstTrialEntersTheBestAreaSlotWhateverItsDeviation) {
    // A distribution that is practically zero beyond the support has area deviations far above 100 %.
    EXPECT_EQ(judge(350.0f, -2.0f, {1.0f, 0.5f, -0.5f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f}),
              Verdict::Rejected);
    // The slot takes the whole trial (point count and term count as well), not only the area
    // deviation, so the fallback choice has a complete set even when no trial is accepted.
    EXPECT_EQ(ch.BEST.KXZIT, 4);
    EXPECT_EQ(ch.BEST.DFLIT, 350.0f);
    EXPECT_EQ(ch.BEST.IOANZ, 7);
}

}  // namespace
