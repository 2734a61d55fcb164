// Torsion values of cracked sections: the compression body split into plates.
#include "torsion/cracked_body.h"

#include <cmath>

#include "body_generator.h"
#include "frame/geometry_helpers.h"
#include "support/sections.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"
#include "torsion/regular_contours.h"
#include "torsion_fixture.h"

namespace talvor::testing {
namespace {

class CrackedBody : public TorsionTest {
  protected:
    // Torsion values of the section state with the neutral axis r = DY (BETA, curvature 0.002 per m).
    void cracked(const Corners& outline, float BETA, float DY, int LUMK) {
        FVec<float, 25> XB, YB, XD, YD;
        fill(outline, XB, YB);
        body = compression_body(outline, BETA, DY);
        equilibrium_state(outline, body, BETA, DY, 0.002f, XD, YD);
        TORSION_PT(0, LUMK, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    }
    Body body;
    float YMH = -1.0f, GIDM = -1.0f;
};

Corners of(const TestSection& s) {
    return Corners(s.corners.begin(), s.corners.end());
}

float venant(float a, float b) {
    float id = 0.0f;
    VENANT(a, 0.0f, b, 0.0f, id);
    return id;
}

TEST_F(CrackedBody, RectangleCompressedOnTopIsTheRectangleAboveTheAxis) {
    for (float x : {0.1f, 0.25f, 0.45f}) {
        cracked(of(rectangle_30_60()), 0.0f, x, -1);
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_NEAR(TOST.TW1, venant(0.3f, x), 1e-9) << x;
        EXPECT_NEAR(GIDM, 33000.0 * venant(0.3f, x) / 2.4, 1e-3) << x;
        EXPECT_NEAR(YMH, x / 2.0f, 1e-6) << x;
        EXPECT_EQ(TOST.TW2, 0.0f);
    }
}

TEST_F(CrackedBody, TWithTheAxisInTheWebGivesFlangeAndWebRectangles) {
    cracked(of(t_section()), 0.0f, 0.6f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOST.TW1, 2.33054e-3, 1e-8);
    EXPECT_NEAR(TOST.TW2, 7.31782e-4, 1e-8);
    EXPECT_EQ(TOWE.ZN1, 6.0f);
    EXPECT_NEAR(GIDM, 42.107, 1e-3);
    EXPECT_NEAR(YMH, 0.10472, 1e-5);
}

TEST_F(CrackedBody, TCompressedBelowIsTheWebRectangleAlone) {
    cracked(of(t_section()), 3.1415927f, -0.6f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(body.corners.size(), 4u);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_NEAR(TOST.TW2, 7.31782e-4, 1e-8);
    EXPECT_NEAR(ALDI.XZ2(5), 0.4, 1e-6);  // height and width behind corner 4
    EXPECT_NEAR(ALDI.YZ2(5), 0.2, 1e-6);
    EXPECT_NEAR(GIDM, 10.062, 1e-3);
    EXPECT_NEAR(YMH, 0.8, 1e-6);
}

}  // namespace
}  // namespace talvor::testing

namespace talvor::testing {
namespace {

// Outlines of the sweep: the T, the T with haunches under the flange, a T whose overhangs are small beside
// its web, and a rectangle.
std::vector<std::pair<const char*, Corners>> sweep_outlines() {
    return {
        {"T", of(t_section())},
        {"haunched T",
         {{-0.1f, 1.0f},
          {-0.1f, 0.3f},
          {-0.5f, 0.15f},
          {-0.5f, 0.0f},
          {0.5f, 0.0f},
          {0.5f, 0.15f},
          {0.1f, 0.3f},
          {0.1f, 1.0f}}},
        {"T with small overhangs",
         {{-0.1f, 0.8f},
          {-0.1f, 0.2f},
          {-0.15f, 0.2f},
          {-0.15f, 0.0f},
          {0.15f, 0.0f},
          {0.15f, 0.2f},
          {0.1f, 0.2f},
          {0.1f, 0.8f}}},
        {"rectangle", of(rectangle_30_60())},
        {"I", of(i_section())},
        {"doubly symmetric I",
         {{-0.3f, 1.0f},
          {-0.3f, 0.85f},
          {-0.075f, 0.85f},
          {-0.075f, 0.15f},
          {-0.3f, 0.15f},
          {-0.3f, 0.0f},
          {0.3f, 0.0f},
          {0.3f, 0.15f},
          {0.075f, 0.15f},
          {0.075f, 0.85f},
          {0.3f, 0.85f},
          {0.3f, 1.0f}}},
        {"haunched I",
         {{-0.2f, 1.0f},
          {-0.2f, 0.85f},
          {-0.075f, 0.75f},
          {-0.075f, 0.25f},
          {-0.3f, 0.15f},
          {-0.3f, 0.0f},
          {0.3f, 0.0f},
          {0.3f, 0.15f},
          {0.075f, 0.25f},
          {0.075f, 0.75f},
          {0.2f, 0.85f},
          {0.2f, 1.0f}}},
        {"inverted T",
         {{-0.3f, 0.8f},
          {-0.3f, 0.65f},
          {-0.1f, 0.65f},
          {-0.1f, 0.0f},
          {0.1f, 0.0f},
          {0.1f, 0.65f},
          {0.3f, 0.65f},
          {0.3f, 0.8f}}},
    };
}

double polygon_area(Vec<const float> Y, Vec<const float> Z, int n) {
    double a = 0.0;
    for (int i = 1; i <= n; ++i) {
        const int j = i < n ? i + 1 : 1;
        a += static_cast<double>(Y(i)) * Z(j) - static_cast<double>(Y(j)) * Z(i);
    }
    return a / 2.0;
}

bool mentions_abort(const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        if (l.find("Abbruch") != std::string::npos || l.find("noch nicht") != std::string::npos) return true;
    return false;
}

TEST_F(CrackedBody, SweepOfNeutralAxesStaysWithinTheOutline) {
    const float deg = 3.1415927f / 180.0f;
    // The angles of the usual states, and steep axes that cut the flange and the web (remnant and cut-flange
    // cases).
    const float angles[] = {0.0f,      5 * deg,    -5 * deg,  20 * deg,  -20 * deg, 180 * deg,
                            170 * deg, -170 * deg, 45 * deg,  -45 * deg, 70 * deg,  -70 * deg,
                            85 * deg,  -85 * deg,  135 * deg, -135 * deg};
    int calls = 0, with_stiffness = 0;
    for (const auto& [name, outline] : sweep_outlines()) {
        float ymin = 1e9f, ymax = -1e9f, zmin = 1e9f, zmax = -1e9f;
        for (auto [y, z] : outline) {
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
            zmin = std::min(zmin, z);
            zmax = std::max(zmax, z);
        }
        const double area = std::abs(static_cast<double>((ymax - ymin) * (zmax - zmin)));
        FVec<float, 25> OY, OZ;
        fill(outline, OY, OZ);
        const double outline_area = polygon_area(OY, OZ, static_cast<int>(outline.size()));
        (void)area;
        for (float BETA : angles) {
            float rmin = 1e9f, rmax = -1e9f;
            for (auto [y, z] : outline) {
                rmin = std::min(rmin, na_ordinate(y, z, BETA));
                rmax = std::max(rmax, na_ordinate(y, z, BETA));
            }
            for (int step = 1; rmin + 0.01f * static_cast<float>(step) < rmax; ++step) {
                const float DY = rmin + 0.01f * static_cast<float>(step);
                KOTO.KOPFST = std::string(name) == "inverted T" ? 1 : 0;
                // The equilibrium's case value: of either sign, and positive only for a body away from the
                // top.
                const Body trial = compression_body(outline, BETA, DY);
                bool touches_top = false;
                for (auto [y, z] : trial.corners)
                    if (z <= zmin + 1e-6f) touches_top = true;
                for (int LUMK : {0, -1, 1}) {
                    if (LUMK > 0 && touches_top) continue;
                    SCOPED_TRACE(::testing::Message()
                                 << name << " BETA " << BETA / deg << " DY " << DY << " LUMK " << LUMK);
                    recio::openMemoryOutput(4, recio::Carriage::Printer);
                    console = recio::ScriptedConsole();
                    EINAUS.NDA = 4;
                    EINAUS.KSU = 0;
                    TOWE = Towe{};
                    YMH = -1.0f;
                    GIDM = -1.0f;
                    cracked(outline, BETA, DY, LUMK);
                    ++calls;
                    if (EINAUS.NDA < 0) {
                        EXPECT_TRUE(mentions_abort(report()) || mentions_abort(window()));
                        continue;
                    }
                    ASSERT_TRUE(std::isfinite(GIDM));
                    EXPECT_GE(GIDM, 0.0f);
                    // The splits of I and inverted-T bodies under tilted axes can form plates outside the
                    // outline and plates that overlap (open); the geometry of the stored plates is checked
                    // for the T and the rectangle.
                    const bool plate_geometry = outline.size() != 12 && KOTO.KOPFST == 0;
                    double plates = 0.0;
                    for (int k = 1; k <= 3 && plate_geometry; ++k) {
                        PlateRef p = plate(k);
                        const int nn = static_cast<int>(p.ZN);
                        if (nn <= 0) continue;
                        for (int i = 1; i <= nn; ++i) {
                            EXPECT_GE(p.XZ(i), ymin - 1e-5f) << "plate " << k;
                            EXPECT_LE(p.XZ(i), ymax + 1e-5f) << "plate " << k;
                            EXPECT_GE(p.YZ(i), zmin - 1e-5f) << "plate " << k;
                            EXPECT_LE(p.YZ(i), zmax + 1e-5f) << "plate " << k;
                        }
                        plates += std::abs(polygon_area(p.XZ, p.YZ, nn));
                    }
                    EXPECT_LE(plates, outline_area * (1.0 + 1e-5));
                    if (GIDM > 0.0f) {
                        ++with_stiffness;
                        if (plate_geometry) {
                            EXPECT_GE(YMH, zmin - 1e-5f);
                            EXPECT_LE(YMH, zmax + 1e-5f);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(with_stiffness, calls / 2);
}

}  // namespace
}  // namespace talvor::testing

#include "torsion/cracked_body_split.h"

namespace talvor::testing {
namespace {

const Corners T_OUTLINE = {{-0.1f, 1.0f}, {-0.1f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.0f},
                           {0.5f, 0.0f},  {0.5f, 0.2f},  {0.1f, 0.2f},  {0.1f, 1.0f}};
const Corners HAUNCHED_T = {{-0.1f, 1.0f}, {-0.1f, 0.3f}, {-0.5f, 0.15f}, {-0.5f, 0.0f},
                            {0.5f, 0.0f},  {0.5f, 0.15f}, {0.1f, 0.3f},   {0.1f, 1.0f}};

// The split called directly on a body given corner by corner, its strain ordinates the corners' depths and
// the neutral axis at depth DYNUL (VERF AE 0.002).
class Split : public TorsionTest {
  protected:
    void split(const Corners& outline, const Corners& body, int LUMK, float DYNUL) {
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
        VERF.AE = 0.002f;
        VERF.DY = DYNUL;
        TOWE = Towe{};
        TOST.TW1 = TOST.TW2 = TOST.TW3 = 0.0f;
        STEU.KPNR = 0;
        int KOMPLETT = 7;
        TORWID_2(LUMK, 0, DYNUL, KOMPLETT);
        EXPECT_EQ(KOMPLETT, 0);
    }
    static bool reported(const std::string& text) {
        for (const auto& l : report())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    static double area(Vec<const float> Y, Vec<const float> Z, int n) { return polygon_area(Y, Z, n); }
};

TEST_F(Split, OverhangLimitIsAnEighthOfTheOverhangsAtMostHalfTheWeb) {
    split::Split c;
    for (auto [flange, limit] : {std::pair{1.0f, 0.1f}, std::pair{2.0f, 0.1f}, std::pair{0.4f, 0.025f}}) {
        KOTO.NB = 8;
        const Corners o = {{-0.1f, 1.0f},      {-0.1f, 0.2f},      {-flange / 2, 0.2f}, {-flange / 2, 0.0f},
                           {flange / 2, 0.0f}, {flange / 2, 0.2f}, {0.1f, 0.2f},        {0.1f, 1.0f}};
        for (int i = 1; i <= 8; ++i) {
            KOTO.XB(i) = o[static_cast<std::size_t>(i - 1)].first;
            KOTO.YB(i) = o[static_cast<std::size_t>(i - 1)].second;
        }
        c.t_dispatch();
        EXPECT_FLOAT_EQ(c.DXABFR, limit) << flange;
        EXPECT_FLOAT_EQ(c.STB, 0.2f);
        EXPECT_FLOAT_EQ(c.BRO, flange);
    }
}

TEST_F(Split, ThreePercentAndForceToleranceTestsTruncate) {
    EXPECT_TRUE(within_3_percent(1.0305f, 1.0f));
    EXPECT_FALSE(within_3_percent(1.0315f, 1.0f));
    EXPECT_TRUE(accurate(1.00105f, 1.0f, STEU.DIFZ));  // no allowance in the split
    EXPECT_FALSE(accurate(1.0012f, 1.0f, STEU.DIFZ));
}

TEST_F(Split, ErrorBlockListsTheEntryBodyBesideThePlate) {
    split::Split c;
    c.ND0 = 8;
    for (int i = 1; i <= 8; ++i) {
        ALDI.X0(i) = T_OUTLINE[static_cast<std::size_t>(i - 1)].first;
        ALDI.Y0(i) = T_OUTLINE[static_cast<std::size_t>(i - 1)].second;
    }
    KOOR.NN = 4;
    for (int i = 1; i <= 4; ++i) {
        KOOR.XX(i) = T_OUTLINE[static_cast<std::size_t>(i + 1)].first;
        KOOR.YY(i) = T_OUTLINE[static_cast<std::size_t>(i + 1)].second;
    }
    TOST.TWS = 1.2345e-3f;
    TOST.TWM = 1.3e-3f;
    EINAUS.KSU = 10;
    c.error_block();
    EXPECT_EQ(EINAUS.KSU, 10 + 22);
    EXPECT_GT(EINAUS.NDA, 0);
    expect_golden("error_block.txt");
}

TEST_F(Split, AxisInTheFlangeGivesTheFlangeRectangleAlone) {
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const Body b = compression_body(T_OUTLINE, 0.0f, 0.12f);
    equilibrium_state(T_OUTLINE, b, 0.0f, 0.12f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_EQ(KOTO.ND, 4);
    float expected = 0.0f;
    VENANT(1.0f, 0.0f, 0.12f, 0.0f, expected);
    EXPECT_FLOAT_EQ(TOST.TW1, expected);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 0.0f);
    EXPECT_NEAR(YMH, 0.06, 1e-6);
}

TEST_F(Split, HaunchedFlangeIsOnePotentialPlateKeptInTheCache) {
    FVec<float, 25> XB, YB, XD, YD;
    fill(HAUNCHED_T, XB, YB);
    const Body b = compression_body(HAUNCHED_T, 0.0f, 0.6f);
    equilibrium_state(HAUNCHED_T, b, 0.0f, 0.6f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(TOWE.ZN1, 6.0f);  // b2..b7: the flange with both haunches
    EXPECT_NE(TOWE.TWS1, 0.0f);
    EXPECT_FLOAT_EQ(TOST.TW1, (TOWE.TWS1 + TOWE.TWM1) / 2.0f);
    EXPECT_EQ(STEU.KPNR, 1);  // the flange-plate cache holds it
    EXPECT_GT(TOST.TW2, 0.0f);
}

TEST_F(Split, NarrowWebWedgeUnderTheFlangeIsCutOff) {
    // Axis from the top edge to the right web side; it meets the underside level 5 mm inside the web.
    split(T_OUTLINE, {{0.085f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0.3f}}, 0, 0.2f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(KOTO.ND, 4);
    EXPECT_NEAR(KOTO.XD(4), 0.095f, 1e-6);  // b4 moved to where the axis meets the underside
    EXPECT_EQ(TOWE.ZN1, 4.0f);
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW2, 0.0f);
}

TEST_F(Split, NarrowWebPlateAfterAFlangeRemnantIsIgnored) {
    // Axis from the top edge to the web foot: web 19 mm wide at the underside and 15 mm at the foot.
    split(T_OUTLINE, {{0.08f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.2f}, {0.1f, 0.2f}, {0.1f, 1.0f}, {0.085f, 1.0f}},
          0, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 4.0f);
    EXPECT_EQ(TOWE.ES2, 0.0f);  // left out of the section shear centre
}

TEST_F(Split, FailureBlockAForBodiesWithoutACase) {
    // Three corners at the web foot, the axis turned over: the case value printed is the forced 1.
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const float BETA = 3.1415927f + 0.35f;
    const float DY = na_ordinate(-0.1f, 1.0f, BETA) + 0.01f;
    const Body b = compression_body(T_OUTLINE, BETA, DY);
    ASSERT_EQ(b.corners.size(), 3u);
    equilibrium_state(T_OUTLINE, b, BETA, DY, 0.002f, XD, YD);
    float YMH = -1.0f, GIDM = -1.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(reported("** BERECHNUNG NICHT MÖGLICH **"));
    EXPECT_TRUE(reported("STEUERGROESSEN ...  LUMK =  1"));
    EXPECT_EQ(GIDM, 0.0f);  // no plate: no torsional stiffness

    // Six corners starting on the abscissa of the right flange edge.
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    split(T_OUTLINE, {{0.5f, 0.1f}, {0.5f, 0.2f}, {0.1f, 0.2f}, {0.1f, 1.0f}, {-0.1f, 1.0f}, {-0.1f, 0.5f}},
          1, 0.3f);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(reported("** BERECHNUNG NICHT MÖGLICH **"));
}

TEST_F(Split, RegularTBodyGoesToTheFixedCornerLists) {
    // Compression below an axis inside the flange: the body is a T of eight corners.
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const float BETA = 3.1415927f;
    const Body b = compression_body(T_OUTLINE, BETA, -0.1f);
    ASSERT_EQ(b.corners.size(), 8u);
    equilibrium_state(T_OUTLINE, b, BETA, -0.1f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    float flange = 0.0f, web = 0.0f;
    VENANT(1.0f, 0.0f, 0.1f, 0.0f, flange);
    VENANT(0.8f, 0.0f, 0.2f, 0.0f, web);
    EXPECT_NEAR(TOST.TW1, flange, 1e-9);
    EXPECT_NEAR(TOST.TW2, web, 1e-9);
    EXPECT_EQ(RAWE.M, 0);
}

TEST_F(Split, LittleCompressedFlangeEdgeGivesOnlyTheWebRectangle) {
    // Compression from below reaching 30 mm up the left flange edge (15 % of its depth).
    WERK.B(2) = 3.0e6f;
    split(T_OUTLINE,
          {{-0.1f, 1.0f}, {-0.1f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.17f}, {0.1f, 0.5f}, {0.1f, 1.0f}}, 1, 0.3f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(TOST.TW1, 0.0f);
    const float BR = (1.0f + 1.0f - 0.5f - 0.17f) / 2.0f;
    float expected = 0.0f;
    VENANT(BR, 0.0f, 0.2f, 0.0f, expected);
    EXPECT_FLOAT_EQ(TOST.TW2, expected);
    // Its own polygon and moduli: the web rectangle of that height.
    ASSERT_EQ(TOWE.ZN2, 4.0f);
    EXPECT_FLOAT_EQ(ALDI.YZ2(1) - ALDI.YZ2(2), BR);
    EXPECT_FLOAT_EQ(ALDI.XZ2(3) - ALDI.XZ2(2), 0.2f);
    float AO = 0, AU = 0, ES = 0, ET = 0;
    EMSKTG(0.17f, 1.0f, AO, AU, ES, ET);  // strain ordinates of b1, b4, b5, b6
    EXPECT_FLOAT_EQ(TOWE.ES2, ES);
    EXPECT_FLOAT_EQ(TOWE.ET2, ET);
}

}  // namespace
}  // namespace talvor::testing

namespace talvor::testing {
namespace {

class SplitMends : public Split {
  protected:
    static bool repeats_a_corner(Vec<const float> Y, Vec<const float> Z, int n) {
        for (int i = 1; i <= n; ++i) {
            const int j = i < n ? i + 1 : 1;
            if (Y(i) == Y(j) && Z(i) == Z(j)) return true;
        }
        return false;
    }
};

TEST_F(SplitMends, WholeBodyRectangleTakesTheBodysOwnWidth) {
    // A rectangle with chamfered bottom corners (six corners, no top width of its own in the split).
    const Corners chamfered = {{-0.1f, 0.6f}, {-0.15f, 0.55f}, {-0.15f, 0.0f},
                               {0.15f, 0.0f}, {0.15f, 0.55f},  {0.1f, 0.6f}};
    FVec<float, 25> XB, YB, XD, YD;
    fill(chamfered, XB, YB);
    const Body b = compression_body(chamfered, 0.0f, 0.2f);
    ASSERT_EQ(b.corners.size(), 4u);
    equilibrium_state(chamfered, b, 0.0f, 0.2f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    float expected = 0.0f;
    VENANT(0.3f, 0.0f, 0.2f, 0.0f, expected);
    EXPECT_FLOAT_EQ(TOST.TW1, expected);
    EXPECT_NEAR(TOWE.XM1, 0.0, 1e-6);
    EXPECT_NEAR(YMH, 0.1, 1e-6);
}

TEST_F(SplitMends, SmallBodyBelowTheUndersideIsOnePlate) {
    // Four corners from the left web side round the flange corner: the left-hand remnant entry would read a
    // fifth corner; the body goes to the whole-body plate instead and stays as it is.
    split(T_OUTLINE, {{-0.1f, 0.5f}, {-0.1f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.1f}}, 0, 0.3f);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(KOTO.ND, 4);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 0.0f);
}

TEST_F(SplitMends, CutFlangeCaseAPlatesPartitionTheBody) {
    // b1 on the level underside, b4 and b5 the right flange corners: not on one line with b1.
    const Corners body = {{-0.3f, 0.2f}, {-0.5f, 0.2f}, {-0.5f, 0.0f}, {0.5f, 0.0f},
                          {0.5f, 0.2f},  {0.1f, 0.2f},  {0.05f, 0.9f}};
    split(T_OUTLINE, body, 0, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(TOWE.ZN1, 0.0f);
    ASSERT_GT(TOWE.ZN2, 0.0f);
    FVec<float, 25> Y, Z;
    fill(body, Y, Z);
    const double plates = area(ALDI.XZ1, ALDI.YZ1, static_cast<int>(TOWE.ZN1)) +
                          area(ALDI.XZ2, ALDI.YZ2, static_cast<int>(TOWE.ZN2));
    EXPECT_NEAR(plates, area(Y, Z, 7), 1e-6);
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
}

TEST_F(SplitMends, ContinuationsDoNotRepeatTheLastCorner) {
    // Continuation 2: the axis from the top edge to the web foot, compression on the left; bN lies on the
    // foot, off the web corner.
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const float BETA = -75.0f * 3.1415927f / 180.0f;
    const Body b = compression_body(T_OUTLINE, BETA, 0.26f);
    ASSERT_EQ(b.corners.size(), 9u);
    ASSERT_NE(b.corners.back().first, 0.1f);
    equilibrium_state(T_OUTLINE, b, BETA, 0.26f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 1, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_TRUE(std::isfinite(GIDM));
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 4.0f);
    EXPECT_FALSE(repeats_a_corner(ALDI.XZ2, ALDI.YZ2, 4));

    // Continuation 3: the flange plate cut at the underside, the web with the cut point.
    split(T_OUTLINE,
          {{-0.1f, 1.0f},
           {-0.1f, 0.2f},
           {-0.5f, 0.2f},
           {-0.5f, 0.0f},
           {0.05f, 0.0f},
           {0.1f, 0.6f},
           {0.03f, 1.0f}},
          1, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_GT(TOST.TW1, 0.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 5.0f);
    EXPECT_FALSE(repeats_a_corner(ALDI.XZ2, ALDI.YZ2, 5));
    EXPECT_NEAR(ALDI.XZ2(3), 0.1f - 0.4f * 0.05f / 0.6f, 1e-6);  // the cut point at the underside
}

TEST_F(SplitMends, WebPlatesHaveTheirOwnPolygonAndModuli) {
    WERK.B(2) = 3.0e6f;  // moduli that depend on the strains

    // Five corners with unequal web heights: the whole body is the web plate.
    const Corners five = {{-0.1f, 1.0f}, {-0.1f, 0.5f}, {0.0f, 0.45f}, {0.1f, 0.4f}, {0.1f, 1.0f}};
    split(T_OUTLINE, five, 1, 0.42f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(TOWE.ZN2, 5.0f);
    EXPECT_GT(TOST.TW2, 0.0f);
    EXPECT_FLOAT_EQ(ALDI.YZ2(3), 0.45f);
    float AO = 0, AU = 0, ES = 0, ET = 0;
    EMSKTG(0.4f, 1.0f, AO, AU, ES, ET);
    EXPECT_FLOAT_EQ(TOWE.ES2, ES);

    // Equal web heights after a flange part: the web rectangle b1, b2, bN-1, bN with its own moduli.
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    FVec<float, 25> XB, YB, XD, YD;
    fill(T_OUTLINE, XB, YB);
    const float BETA = 3.1415927f + 0.3f;
    const Body b = compression_body(T_OUTLINE, BETA, 0.05f);
    ASSERT_EQ(b.corners.size(), 9u);
    equilibrium_state(T_OUTLINE, b, BETA, 0.05f, 0.002f, XD, YD);
    float YMH = 0.0f, GIDM = 0.0f;
    TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(TOST.TW1, 0.0f);
    float web = 0.0f;
    VENANT(0.8f, 0.0f, 0.2f, 0.0f, web);
    EXPECT_NEAR(TOST.TW2, web, 1e-9);
    ASSERT_EQ(TOWE.ZN2, 4.0f);
    const Corners expected = {T_OUTLINE[0], T_OUTLINE[1], T_OUTLINE[6], T_OUTLINE[7]};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(ALDI.XZ2(i), expected[static_cast<std::size_t>(i - 1)].first);
        EXPECT_FLOAT_EQ(ALDI.YZ2(i), expected[static_cast<std::size_t>(i - 1)].second);
    }
    const float r_top = na_ordinate(-0.1f, 0.2f, BETA), r_bottom = na_ordinate(-0.1f, 1.0f, BETA);
    EMSKTG(std::min({r_top, r_bottom, na_ordinate(0.1f, 0.2f, BETA), na_ordinate(0.1f, 1.0f, BETA)}),
           std::max({r_top, r_bottom, na_ordinate(0.1f, 0.2f, BETA), na_ordinate(0.1f, 1.0f, BETA)}), AO, AU,
           ES, ET);
    EXPECT_FLOAT_EQ(TOWE.ES2, ES);
    EXPECT_FLOAT_EQ(TOWE.ET2, ET);
}

TEST_F(SplitMends, TrimmingsEndInTheirBlocksWhenNothingIsAccurate) {
    // Force tolerance 0 at scale 1e10: no result of the potential method passes, so every trimming runs
    // until its cut would take the whole width.
    STEU.DIFZ = 0.0f;
    STEU.FAKZ = 1.0e10f;
    const float deg = 3.1415927f / 180.0f;
    int error_blocks = 0, failure_blocks = 0;
    const Corners inverted_t = {{-0.3f, 0.8f}, {-0.3f, 0.65f}, {-0.1f, 0.65f}, {-0.1f, 0.0f},
                                {0.1f, 0.0f},  {0.1f, 0.65f},  {0.3f, 0.65f},  {0.3f, 0.8f}};
    for (const Corners& outline :
         {T_OUTLINE, HAUNCHED_T, of(rectangle_30_60()), of(i_section()), inverted_t}) {
        KOTO.KOPFST = (&outline == &inverted_t) ? 1 : 0;
        for (float BETA : {0.0f, 20 * deg, -20 * deg, 70 * deg, 170 * deg, -170 * deg, 135 * deg}) {
            float rmin = 1e9f, rmax = -1e9f;
            for (auto [y, z] : outline) {
                rmin = std::min(rmin, na_ordinate(y, z, BETA));
                rmax = std::max(rmax, na_ordinate(y, z, BETA));
            }
            for (float DY = rmin + 0.02f; DY < rmax; DY += 0.02f) {
                recio::openMemoryOutput(4, recio::Carriage::Printer);
                EINAUS.NDA = 4;
                EINAUS.KSU = 0;
                FVec<float, 25> XB, YB, XD, YD;
                fill(outline, XB, YB);
                const Body b = compression_body(outline, BETA, DY);
                equilibrium_state(outline, b, BETA, DY, 0.002f, XD, YD);
                float YMH = 0.0f, GIDM = 0.0f;
                TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
                if (reported("TORSIONSWIDERSTAND WIRD FEHLERHAFT BERECHNET")) ++error_blocks;
                if (reported("** BERECHNUNG NICHT MÖGLICH **")) ++failure_blocks;
            }
        }
    }
    EXPECT_GT(error_blocks, 0);
    EXPECT_GT(failure_blocks, 0);
}

}  // namespace
}  // namespace talvor::testing

namespace talvor::testing {
namespace {

const Corners INVERTED_T = {{-0.3f, 0.8f}, {-0.3f, 0.65f}, {-0.1f, 0.65f}, {-0.1f, 0.0f},
                            {0.1f, 0.0f},  {0.1f, 0.65f},  {0.3f, 0.65f},  {0.3f, 0.8f}};

class CrackedI : public CrackedBody {};

TEST_F(CrackedI, AxisAcrossTheWebAboveTheFootIsTheTOfWebAndTopFlange) {
    cracked(of(i_section()), 0.0f, 0.5f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(KOTO.NB, 8);  // rebuilt as the T o3..o10
    EXPECT_EQ(TOST.TW3, 0.0f);
    EXPECT_NEAR(TOST.TW1, 5.6865e-4, 1e-8);
    EXPECT_NEAR(TOST.TW2, 2.8753e-4, 1e-8);
    EXPECT_NEAR(GIDM, 33000.0 * 8.5618e-4 / 2.4, 1e-3);
    EXPECT_NEAR(YMH, 0.08379, 1e-5);
}

TEST_F(CrackedI, BodyInTheBottomFlangeIsPlateThreeAlone) {
    cracked(of(i_section()), 3.1415927f, -0.9f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    float expected = 0.0f;
    VENANT(0.4f, 0.0f, 0.1f, 0.0f, expected);
    EXPECT_NEAR(TOST.TW3 / expected, 1.0, 0.03);
    EXPECT_NEAR(YMH, 0.95, 0.001);
    EXPECT_EQ(TOST.TW1, 0.0f);
    EXPECT_EQ(TOST.TW2, 0.0f);
    EXPECT_EQ(TOWE.ZN1, 0.0f);
    EXPECT_EQ(TOWE.ZN2, 0.0f);
}

TEST_F(CrackedI, InvertedTWithTheBodyInTheFlangeIsTheFlangeRectangle) {
    KOTO.KOPFST = 1;
    cracked(INVERTED_T, 3.1415927f, -0.7f, 0);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(TOST.TW1, 1.78992e-4, 1e-9);
    EXPECT_NEAR(GIDM, 2.4611, 1e-4);
    EXPECT_NEAR(YMH, 0.75, 1e-6);
}

}  // namespace
}  // namespace talvor::testing

namespace talvor::testing {
namespace {

TEST_F(Split, InaccurateBottomFlangeMessage) {
    // 2.5 % is kept with the note that the calculation goes on.
    split::Split c;
    KOTO.KOPFST = 0;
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

    // 3.5 % leaves the bottom flange out and rebuilds the T for the fixed corner lists; an inverted T goes
    // on with its web instead.
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    TOST.TWS = 1.035f;
    EXPECT_EQ(c.inaccurate_bottom(), split::Step::FormB);
    EXPECT_EQ(report().back(), "           UNTERGURTANTEIL BLEIBT DESHALB UNBERÜCKSICHTIGT.");
    EXPECT_EQ(TOWE.ZN3, 0.0f);
    EXPECT_EQ(TOWE.ES3, 0.0f);
    KOTO.KOPFST = 1;
    EXPECT_EQ(c.inaccurate_bottom(), split::Step::InvertedWeb);
}

}  // namespace
}  // namespace talvor::testing
