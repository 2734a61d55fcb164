// Torsional stiffness and shear centre of gross and fully compressed sections, split by fixed corner lists;
// the plate moduli; the failure and abort paths of the split.
#include "torsion/torsional_stiffness.h"

#include <cmath>
#include <utility>

#include "frame/geometry_helpers.h"
#include "support/sections.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"
#include "torsion/regular_contours.h"
#include "torsion_fixture.h"

namespace talvor::testing {
namespace {

class TorsionalStiffness : public TorsionTest {};

// T with a bottom bulb of the given height and half width at the foot of a 0.2 web (10 corners).
Corners bulb_t(float height, float half_width) {
    const float foot = 1.0f - height;
    return {{-half_width, 1.0f}, {-0.1f, foot}, {-0.1f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.0f},
            {0.5f, 0.0f},        {0.5f, 0.2f},  {0.1f, 0.2f},  {0.1f, foot},  {half_width, 1.0f}};
}

TEST_F(TorsionalStiffness, GrossRectangleByTheSeriesWithoutPotentialMethod) {
    float YMH = 0.0f, GIDM = 0.0f;
    gross(of(rectangle_30_60()), YMH, GIDM);
    EXPECT_NEAR(GIDM, 33000.0 / 2.4 * 3.7046e-3, 0.01);
    EXPECT_NEAR(YMH, 0.30, 1e-6);
    EXPECT_EQ(TOST.TWS, 0.0f);
    EXPECT_EQ(TOST.TWM, 0.0f);
    EXPECT_EQ(RAWE.M, 0);  // no strips: the potential method did not run
    EXPECT_EQ(TOWE.ZN1, 4.0f);
}

TEST_F(TorsionalStiffness, GrossTAndIArePlateSums) {
    float YMH = 0.0f, GIDM = 0.0f;
    gross(of(t_section()), YMH, GIDM);
    EXPECT_NEAR(TOST.TW1, 2.33054e-3, 1e-8);
    EXPECT_NEAR(TOST.TW2, 1.79720e-3, 1e-8);
    EXPECT_EQ(TOST.TW3, 0.0f);
    EXPECT_NEAR(YMH, 0.11550, 1e-5);
    EXPECT_NEAR(GIDM, 33000.0 / 2.4 * (2.33054e-3 + 1.79720e-3), 0.01);

    gross(of(i_section()), YMH, GIDM);
    EXPECT_NEAR(TOST.TW1, 5.6865e-4, 1e-8);
    EXPECT_NEAR(TOST.TW2, 6.8115e-4, 1e-8);
    EXPECT_NEAR(TOST.TW3, 3.4369e-4, 1e-8);
    EXPECT_NEAR(TOST.TW1 + TOST.TW2 + TOST.TW3, 1.59349e-3, 1e-8);
    EXPECT_NEAR(YMH, 0.28157, 1e-5);
}

TEST_F(TorsionalStiffness, OnePlateBodiesThatAreNoRectangleGoToThePotentialMethod) {
    const Corners trapezoid = {{-0.2f, 0.6f}, {-0.1f, 0.0f}, {0.1f, 0.0f}, {0.2f, 0.6f}};
    const Corners six = {{-0.15f, 0.6f}, {-0.15f, 0.2f}, {-0.3f, 0.0f},
                         {0.3f, 0.0f},   {0.15f, 0.2f},  {0.15f, 0.6f}};
    for (const Corners& c : {trapezoid, six}) {
        float YMH = 0.0f, GIDM = 0.0f;
        gross(c, YMH, GIDM);
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_GT(RAWE.M, 0);
        EXPECT_NE(TOST.TWS, 0.0f);
        EXPECT_FLOAT_EQ(TOST.TW1, (TOST.TWS + TOST.TWM) / 2.0f);
        EXPECT_EQ(TOWE.ZN1, static_cast<float>(c.size()));
        EXPECT_NEAR(YMH, TOST.YME, 1e-6);  // one plate: its own shear centre
    }
}

TEST_F(TorsionalStiffness, ShallowBottomFlangeHaunchBecomesTheRectangleOfItsArea) {
    // The bottom flange's top rises by 10 mm to the web: below the 21 mm of a haunch of its own.
    Corners c = of(i_section());
    c[2].second = 0.84f;  // web foot, left
    c[9].second = 0.84f;  // web foot, right
    float YMH = 0.0f, GIDM = 0.0f;
    gross(c, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    const double area = 0.4 * 0.15 + 0.5 * (0.4 + 0.15) * 0.01;  // flange below 0.85 and the sloped strip
    EXPECT_NEAR(TOST.TW3, venant(0.4f, static_cast<float>(area / 0.4)), 2e-7);
    EXPECT_EQ(TOWE.TWS3, 0.0f);
    EXPECT_NEAR(TOWE.XM3, 0.0, 1e-6);
    EXPECT_GT(TOWE.YM3, 0.845f);
    EXPECT_LT(TOWE.YM3, 0.925f);
}

TEST_F(TorsionalStiffness, LowOrFlatBulbHasNoConstantButWeighsInAtItsCentroid) {
    // Mend of a stale plate-3 shear centre: whatever an earlier call left in XM3, YM3, the bulb without a
    // constant of its own takes part in the weighting at its centroid.
    const Corners low = bulb_t(0.02f, 0.2f);   // 20 mm high
    const Corners flat = bulb_t(0.03f, 0.5f);  // 30 mm high, 33 times as wide
    for (const Corners& c : {low, flat}) {
        float first = 0.0f, second = 0.0f, GIDM = 0.0f;
        TOWE.XM3 = 0.0f;
        TOWE.YM3 = 0.0f;
        gross(c, first, GIDM);
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_EQ(TOST.TW3, 0.0f);
        EXPECT_EQ(TOWE.ZN3, 4.0f);
        EXPECT_GT(TOWE.YM3, 1.0f - 0.03f);  // in the bulb
        EXPECT_NEAR(TOWE.XM3, 0.0, 1e-6);
        TOWE.XM3 = 3.0f;
        TOWE.YM3 = -7.0f;
        gross(c, second, GIDM);
        EXPECT_EQ(first, second);
    }
    // A bulb of 31 mm and 13 times as wide gets its constant.
    float YMH = 0.0f, GIDM = 0.0f;
    gross(bulb_t(0.031f, 0.2f), YMH, GIDM);
    EXPECT_GT(TOST.TW3, 0.0f);
}

TEST_F(TorsionalStiffness, NineOrElevenCornersEndInTheFailureBlock) {
    for (int n : {9, 11}) {
        EINAUS.NDA = 4;
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        Corners c;
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            c.push_back({0.3f * std::sin(a), 0.5f + 0.3f * std::cos(a)});
        }
        float YMH = 0.0f, GIDM = -1.0f;
        gross(c, YMH, GIDM);
        EXPECT_LT(EINAUS.NDA, 0) << n;
        EXPECT_EQ(GIDM, -1.0f);  // left unchanged
        const auto& r = report();
        ASSERT_GT(r.size(), 10u);
        EXPECT_NE(std::find(r.begin(), r.end(), "                      ***** Abbruch in UP TORWID_1 *****"),
                  r.end());
        EXPECT_NE(std::find(r.begin(), r.end(), "      ** BERECHNUNG ZU UNGENAU oder NICHT MÖGLICH **"),
                  r.end());
    }
    EXPECT_EQ(window().back(), "      ***** Abbruch in UP TORWID_1 *****");
}

TEST_F(TorsionalStiffness, AccuracyOfThePotentialMethodIsItsOwnAtEveryForceTolerance) {
    // 0.12 % for the regular contours, counted in 1.0E-4 whatever the force tolerance of the input.
    for (const auto& [scale, count] :
         {std::pair{1.0e4f, 10.0f}, {1.0e5f, 10.0f}, {1.0e6f, 30.0f}, {1.0e4f, 100.0f}}) {
        STEU.FAKZ = scale;
        STEU.DIFZ = count;
        EXPECT_EQ(regular_accuracy_limit(), 12.0f);
        EXPECT_TRUE(accurate(1.00125f, 1.0f, regular_accuracy_limit()));
        EXPECT_FALSE(accurate(1.00131f, 1.0f, regular_accuracy_limit()));  // 1.0013 rounds to 12.9998
        EXPECT_FALSE(accurate(-10.0f, -1.0f, regular_accuracy_limit()));   // the failed solution
        EXPECT_FALSE(accurate(1.0f, 0.0f, regular_accuracy_limit()));
        EXPECT_FALSE(accurate(0.0f, 0.0f, regular_accuracy_limit()));
    }
}

TEST_F(TorsionalStiffness, NegativePlateConstantAbortsWithMessagesOnBothUnits) {
    // A flat pentagon 50 times as wide as high, its middle corner a little dented (not convex, so no closed
    // form): in 4-byte reals the potential method agrees with itself on a negative constant.
    float YMH = 0.0f, GIDM = 0.0f;
    gross({{0.0f, 0.0f}, {0.25f, -0.02f}, {0.5f, -0.019f}, {0.75f, -0.02f}, {1.0f, 0.0f}}, YMH, GIDM);
    ASSERT_LT(TOST.TW1, 0.0f);
    EXPECT_LT(EINAUS.NDA, 0);
    const std::vector<std::string> lines = {" ***Berechnung des gesamten Betonquerschnitts***",
                                            " **** Abbruch UP LAUFTO-TORWID_1 TW1,TW2 oder TW3 neg.****"};
    EXPECT_EQ(report(), lines);
    EXPECT_EQ(window(), lines);
}

TEST_F(TorsionalStiffness, BodyOfMoreThanFifteenCornersIsRefused) {
    FVec<float, 25> XB, YB, XD, YD;
    const Corners outline = of(rectangle_30_60());
    fill(outline, XB, YB);
    DIMS.NB = 4;
    DIMS.ND = 16;
    for (int i = 1; i <= 16; ++i) {
        XD(i) = 0.01f * static_cast<float>(i);
        YD(i) = 0.02f * static_cast<float>(i % 3);
    }
    VERF.RZM = 0.001f;
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    EXPECT_LT(EINAUS.NDA, 0);
    const auto& r = report();
    EXPECT_NE(std::find(r.begin(), r.end(), "                        16       0.160       0.020"), r.end());
}

TEST_F(TorsionalStiffness, PlateModuliOfACubicLaw) {
    WERK.B(1) = 30000.0f;
    WERK.B(2) = 2.0e6f;
    WERK.B(3) = 1.0e8f;
    WERK.B(4) = 0.0f;
    VERF.AE = 0.01f;
    VERF.DY = 0.5f;
    auto secant = [](double e) { return 30000.0 + 2.0e6 * e + 1.0e8 * e * e; };
    auto tangent = [](double e) { return 30000.0 + 4.0e6 * e + 3.0e8 * e * e; };
    struct Case {
        float RO, RU;
        double AO, AU, ES, ET;
    } cases[] = {
        // both edges compressed
        {0.1f, 0.3f, -0.004, -0.002, (secant(-0.004) + secant(-0.002)) / 2,
         (tangent(-0.004) + tangent(-0.002)) / 2},
        // the lower edge in tension: taken at zero strain
        {0.1f, 0.7f, -0.004, 0.002, (secant(-0.004) + 30000.0) / 2, (tangent(-0.004) + 30000.0) / 2},
        // the upper edge not compressed: the initial moduli
        {0.6f, 0.7f, 0.001, 0.002, 33000.0, 30000.0},
        // the lower edge on the neutral axis within 0.1 %
        {0.1f, 0.5004f, -0.004, 0.0, (secant(-0.004) + 30000.0) / 2, (tangent(-0.004) + 30000.0) / 2},
    };
    for (const Case& c : cases) {
        float AO = 9, AU = 9, ES = 9, ET = 9;
        EMSKTG(c.RO, c.RU, AO, AU, ES, ET);
        EXPECT_NEAR(AO, c.AO, 1e-8) << c.RO << " " << c.RU;
        EXPECT_NEAR(AU, c.AU, 1e-8) << c.RO << " " << c.RU;
        EXPECT_NEAR(ES, c.ES, 0.01) << c.RO << " " << c.RU;
        EXPECT_NEAR(ET, c.ET, 0.01) << c.RO << " " << c.RU;
    }
}

TEST_F(TorsionalStiffness, CompressedThroughoutSplitsTheWholeOutline) {
    // Strain ordinates of the equilibrium (axis horizontal): -1.5 per mille at the top, -0.5 at z = 1.0.
    WERK.B(2) = 3.0e6f;  // softening law: the tangent modulus falls with the compression
    VERF.AE = 0.001f;
    VERF.DY = 1.5f;
    VERF.RZM = -0.0005f;
    STEU.LZA = 3;

    FVec<float, 25> XB, YB;
    const Corners t = of(t_section());
    fill(t, XB, YB);
    DIMS.NB = 8;
    DIMS.ND = 3;  // the body the equilibrium left is not read
    for (int i = 1; i <= 8; ++i) ALDI.YBD(i) = YB(i);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, -1, XB, YB, XB, YB, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(KOTO.ND, 8);
    EXPECT_NEAR(TOST.TW1, 2.33054e-3, 1e-8);
    EXPECT_NEAR(TOST.TW2, 1.79720e-3, 1e-8);
    // Flange between -1.5 and -1.3, web between -1.3 and -0.5 per mille.
    EXPECT_NEAR(TOWE.ET1, 33000.0 + 6.0e6 * (-0.0015 - 0.0013) / 2, 0.05);
    EXPECT_NEAR(TOWE.ET2, 33000.0 + 6.0e6 * (-0.0013 - 0.0005) / 2, 0.05);
    EXPECT_NEAR(GIDM, (TOST.TW1 * TOWE.ET1 + TOST.TW2 * TOWE.ET2) / 2.4, 1e-4);
    const auto& r = report();
    EXPECT_NE(std::find(r.begin(), r.end(), "      Berechnung mit Tangentenmoduln"), r.end());
    EXPECT_EQ(EINAUS.KSU, EINAUS.KSGR);  // the next block starts on a new page

    // A rectangle is weighted without moduli.
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    fill(of(rectangle_30_60()), XB, YB);
    DIMS.NB = 4;
    for (int i = 1; i <= 4; ++i) ALDI.YBD(i) = YB(i);
    TORSION_PT(0, -1, XB, YB, XB, YB, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NE(std::find(report().begin(), report().end(), "      Berechnung ohne E-Modul"), report().end());
    EXPECT_NEAR(YMH, 0.30, 1e-6);
    EXPECT_NEAR(GIDM, TOST.TW1 * TOWE.ET1 / 2.4, 1e-4);
}

// A law that softens past its peak within the flange: the flange's mean tangent modulus is negative. It
// adds neither to the torsional stiffness nor to the shear centre, which stays at the web's own (a mean
// with a negative weight would lie outside the plates, at a pole where the weights cancel).
TEST_F(TorsionalStiffness, PlatePastThePeakOfItsLawAddsNoStiffness) {
    WERK.B(2) = 15.0e6f;
    VERF.AE = 0.001f;
    VERF.DY = 1.5f;
    VERF.RZM = -0.0005f;
    FVec<float, 25> XB, YB;
    fill(of(t_section()), XB, YB);
    DIMS.NB = 8;
    DIMS.ND = 3;
    for (int i = 1; i <= 8; ++i) ALDI.YBD(i) = YB(i);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, -1, XB, YB, XB, YB, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOWE.ET1, 33000.0 - 30.0e6 * 0.0014, 0.05);  // flange: -9000
    EXPECT_NEAR(TOWE.ET2, 33000.0 - 30.0e6 * 0.0009, 0.05);  // web: 6000
    EXPECT_NEAR(GIDM, TOST.TW2 * TOWE.ET2 / 2.4, 1e-4);
    EXPECT_NEAR(YMH, TOWE.YM2, 1e-6);
}

TEST_F(TorsionalStiffness, NoQualifyingPlateLeavesTheMeansAndGivesZeroOrdinate) {
    TOST.XM = 1.0f;
    TOST.YM = 2.0f;
    TOST.XME = 3.0f;
    TOST.YME = 4.0f;
    EXPECT_FALSE(SCHUB_MP(1));
    EXPECT_EQ(TOST.XM, 1.0f);
    EXPECT_EQ(TOST.YM, 2.0f);
    EXPECT_EQ(TOST.XME, 3.0f);
    EXPECT_EQ(TOST.YME, 4.0f);

    // A gross section of a concrete without modulus: constants but no plate in the weighting.
    WERK.EB = 0.0f;
    float YMH = 9.0f, GIDM = 9.0f;
    gross(of(t_section()), YMH, GIDM);
    EXPECT_EQ(YMH, 0.0f);
    EXPECT_EQ(GIDM, 0.0f);
}

TEST_F(TorsionalStiffness, OutputLevelThreeWritesTheShearCentreBlockOnAPageOfItsOwn) {
    STEU.LZA = 3;
    EINAUS.NRS = 4;
    EINAUS.KSU = 30;
    float YMH = 0.0f, GIDM = 0.0f;
    gross(of(t_section()), YMH, GIDM);
    expect_golden("shear_centre_level3.txt");
    EXPECT_EQ(EINAUS.KSU, 7);  // without moduli the block's lines are not counted
    gross(of(t_section()), YMH, GIDM);
    EXPECT_EQ(EINAUS.NRS, 6);  // every call starts a page
}

}  // namespace
}  // namespace talvor::testing
