#include "checks/support_plates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "support_fixture.h"

using namespace talvor;

namespace {

using Corners = std::vector<std::pair<double, double>>;

double shoelace(const Corners& p) {
    double a = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& [x1, y1] = p[i];
        const auto& [x2, y2] = p[(i + 1) % p.size()];
        a += x1 * y2 - x2 * y1;
    }
    return a / 2.0;
}

double perimeter(const Corners& p) {
    double u = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& [x1, y1] = p[i];
        const auto& [x2, y2] = p[(i + 1) % p.size()];
        u += std::hypot(x2 - x1, y2 - y1);
    }
    return u;
}

// Inward offset of a convex polygon by c, by intersecting its edges moved parallel: an independent
// reference for the inset formulas of the plates.
Corners inset(const Corners& p, double c) {
    const std::size_t n = p.size();
    const double s = shoelace(p) > 0.0 ? 1.0 : -1.0;
    std::vector<std::pair<double, double>> nrm(n), pt(n), dir(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& [x1, y1] = p[i];
        const auto& [x2, y2] = p[(i + 1) % n];
        const double L = std::hypot(x2 - x1, y2 - y1);
        dir[i] = {(x2 - x1) / L, (y2 - y1) / L};
        nrm[i] = {-s * dir[i].second, s * dir[i].first};  // points into the polygon
        pt[i] = {x1 + c * nrm[i].first, y1 + c * nrm[i].second};
    }
    Corners q(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + n - 1) % n;  // the edge before corner i
        // pt[j] + t dir[j] = pt[i] + u dir[i]
        const double det = dir[j].first * (-dir[i].second) + dir[i].first * dir[j].second;
        const double rx = pt[i].first - pt[j].first, ry = pt[i].second - pt[j].second;
        const double t = (rx * (-dir[i].second) + dir[i].first * ry) / det;
        q[i] = {pt[j].first + t * dir[j].first, pt[j].second + t * dir[j].second};
    }
    return q;
}

class Plates : public talvor::testing::SupportTest {
  protected:
    void split() { TORWID(IS, XB, YBA, XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, ASW, ASL, TEH); }
    Corners corners(std::initializer_list<int> k) const {
        Corners c;
        for (int i : k) c.emplace_back(XB(i), YBA(i));
        return c;
    }
    int IS = -1;
    FVec<float, 3> BR, HH, TI, AK, UK, TEFF, TEF1, ASW, ASL, TEH;
};

}  // namespace

TEST_F(Plates, RectangleIsOnePlateInsetByTheBarAxis) {
    e1();
    split();
    // Cover 30 mm + stirrup 10 mm + half the 16 mm bar.
    EXPECT_EQ(IS, 1);
    EXPECT_FLOAT_EQ(TEH(1), 0.048f);
    EXPECT_FLOAT_EQ(TEFF(1), 0.096f);
    EXPECT_NEAR(AK(1), 0.204 * 0.904, 1e-6);
    EXPECT_NEAR(UK(1), 2.0 * (0.204 + 0.904), 1e-5);
    EXPECT_NEAR(TEF1(1), 0.30 / 2.6, 1e-6);
    EXPECT_FLOAT_EQ(BR(1), 0.3f);
    EXPECT_FLOAT_EQ(HH(1), 1.0f);
    EXPECT_NEAR(ASW(1), 3.14159265 / 4.0 * 1e-4, 1e-9);
    EXPECT_NEAR(ASL(1), 3.14159265 / 4.0 * 2.56e-4, 1e-9);
    EXPECT_GT(TI(1), 0.0f);
    EXPECT_EQ(TI(2), 0.0f);
    EXPECT_EQ(TI(3), 0.0f);
}

TEST_F(Plates, TSectionSplitsIntoFlangeAndWeb) {
    t_section();
    split();
    EXPECT_EQ(IS, 2);
    // Flange 1.00 x 0.20; web 0.30 wide from its bottom to the flange mid-plane, 1.10 high.
    EXPECT_FLOAT_EQ(HH(1), 0.2f);
    EXPECT_FLOAT_EQ(BR(2), 0.3f);
    EXPECT_FLOAT_EQ(HH(2), 1.1f);
    EXPECT_NEAR(TI(1), 2.3305e-3, 2e-7);
    EXPECT_NEAR(TI(2), 8.1984e-3, 2e-7);
    EXPECT_EQ(TI(3), 0.0f);
    EXPECT_NEAR(AK(1), 0.904 * 0.104, 1e-6);
    EXPECT_NEAR(AK(2), 0.204 * 1.004, 1e-6);
    EXPECT_NEAR(UK(1), 2.016, 1e-5);
    EXPECT_NEAR(UK(2), 2.416, 1e-5);
}

TEST_F(Plates, HaunchesMakeHexagonsInsetAlongTheirSlopes) {
    // T with a haunch: the flange is the hexagon of corners 2 to 7.
    outline({{-0.15f, 1.2f},
             {-0.15f, 0.3f},
             {-0.5f, 0.2f},
             {-0.5f, 0.0f},
             {0.5f, 0.0f},
             {0.5f, 0.2f},
             {0.15f, 0.3f},
             {0.15f, 1.2f}});
    torsion_bars(1, 10.0f, 0.15f, 16.0f, 0.0f, 0.03f);
    split();
    const Corners flange = corners({2, 3, 4, 5, 6, 7});
    EXPECT_NEAR(HH(1), 0.265, 1e-6);  // area 0.2 + 2*0.0175 + 0.03 over the width 1.0
    EXPECT_NEAR(AK(1), shoelace(inset(flange, 0.048)), 1e-6);
    EXPECT_NEAR(UK(1), perimeter(inset(flange, 0.048)), 1e-5);

    // I section with haunches on both flanges: top hexagon 4 to 9, bottom hexagon 1, 2, 3, 10, 11, 12.
    outline({{-0.2f, 1.0f},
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
             {0.2f, 1.0f}});
    split();
    EXPECT_EQ(IS, 3);
    EXPECT_NEAR(AK(1), shoelace(inset(corners({4, 5, 6, 7, 8, 9}), 0.048)), 1e-6);
    EXPECT_NEAR(AK(3), shoelace(inset(corners({1, 2, 3, 10, 11, 12}), 0.048)), 1e-6);
    EXPECT_NEAR(UK(1), perimeter(inset(corners({4, 5, 6, 7, 8, 9}), 0.048)), 1e-5);
    EXPECT_NEAR(UK(3), perimeter(inset(corners({1, 2, 3, 10, 11, 12}), 0.048)), 1e-5);
}

TEST_F(Plates, EdgeCases) {
    // No diameters and no cover: the bar axis lies 0.04 m inside.
    e1();
    torsion_bars(0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    split();
    EXPECT_FLOAT_EQ(TEH(1), 0.04f);
    EXPECT_NEAR(AK(1), 0.22 * 0.92, 1e-6);

    // Plates of at most 4*TEH: tef is half the flange height, half the web width.
    t_section();
    outline({{-0.09f, 1.2f},
             {-0.09f, 0.18f},
             {-0.5f, 0.18f},
             {-0.5f, 0.0f},
             {0.5f, 0.0f},
             {0.5f, 0.18f},
             {0.09f, 0.18f},
             {0.09f, 1.2f}});
    split();
    EXPECT_FLOAT_EQ(TEFF(1), 0.09f);
    EXPECT_FLOAT_EQ(TEFF(2), 0.09f);
    // A tall narrow rectangle keeps 2*TEH: its clamp is against the height.
    e1();
    outline({{-0.05f, 1.0f}, {-0.05f, 0.0f}, {0.05f, 0.0f}, {0.05f, 1.0f}});
    split();
    EXPECT_FLOAT_EQ(TEFF(1), 0.096f);
    EXPECT_NEAR(AK(1), (0.1 - 0.096) * 0.904, 1e-6);
    EXPECT_EQ(last_plate_without_core(), 0);
    // A plate thinner than twice the bar axis: the inset turns over, no core remains, and its area is 0
    // (it was the negative area of the turned polygon), the plate noted as the first without a core.
    outline({{-0.04f, 1.0f}, {-0.04f, 0.0f}, {0.04f, 0.0f}, {0.04f, 1.0f}});
    split();
    EXPECT_EQ(AK(1), 0.0f);
    EXPECT_EQ(last_plate_without_core(), 1);
    // Both sides turned over (a cover of 3 m in a plate of 0.1 x 1.0 m) gave a positive area of the turned
    // polygon, 33 m^2 and more: no core either.
    const float cover = TBEW.CB;
    TBEW.CB = 3.0f;
    split();
    EXPECT_EQ(AK(1), 0.0f);
    EXPECT_EQ(last_plate_without_core(), 1);
    TBEW.CB = cover;

    // Only the web of an I section takes its own area for an inset of 0 or less.
    outline({{-0.2f, 1.0f},
             {-0.2f, 0.85f},
             {-0.04f, 0.85f},
             {-0.04f, 0.15f},
             {-0.3f, 0.15f},
             {-0.3f, 0.0f},
             {0.3f, 0.0f},
             {0.3f, 0.15f},
             {0.04f, 0.15f},
             {0.04f, 0.85f},
             {0.2f, 0.85f},
             {0.2f, 1.0f}});
    split();
    EXPECT_NEAR(AK(2), 0.08 * 0.85, 1e-6);
    EXPECT_EQ(last_plate_without_core(), 2);  // the web had no core before it took its own area

    // An outline of six corners has no plate model.
    outline({{-0.15f, 1.0f}, {-0.15f, 0.0f}, {0.0f, -0.1f}, {0.15f, 0.0f}, {0.15f, 1.0f}, {0.0f, 1.1f}});
    split();
    EXPECT_EQ(IS, 0);
    EXPECT_EQ(TI(1) + TI(2) + TI(3), 0.0f);
}

TEST_F(Plates, EffectiveDepthFromTheTensionSteel) {
    float SHD = 0, ASL_ = 0, TRH = 0;
    // Rectangle: every bar counts.
    e1();
    bar(0.06f, 4.0e-4f);
    STNUHO(YBA, YFA, FF, YV, FV, SHD, ASL_, TRH);
    EXPECT_FLOAT_EQ(TRH, 1.0f);
    EXPECT_NEAR(ASL_, 16.566e-4, 1e-8);
    EXPECT_NEAR(SHD, (12.566e-4 * 0.94 + 4.0e-4 * 0.06) / 16.566e-4, 1e-6);

    // Tendons replace the bars.
    tendon(0.85f, 7.0e-4f, 1000.0f);
    STNUHO(YBA, YFA, FF, YV, FV, SHD, ASL_, TRH);
    EXPECT_NEAR(ASL_, 7.0e-4, 1e-9);
    EXPECT_FLOAT_EQ(SHD, 0.85f);

    // T section of height 1.2: the limit lies 0.75 h below the top, a bar on it counts, one above not.
    t_section();
    DIMS.NF = 0;
    DIMS.NV = 0;
    const float YLIM = 0.0f + 0.75f * 1.2f;
    bar(YLIM, 3.0e-4f);
    bar(std::nextafter(YLIM, 0.0f), 5.0e-4f);
    STNUHO(YBA, YFA, FF, YV, FV, SHD, ASL_, TRH);
    EXPECT_FLOAT_EQ(ASL_, 3.0e-4f);
    EXPECT_FLOAT_EQ(SHD, YLIM);

    // No tension steel: no effective depth.
    DIMS.NF = 0;
    bar(0.1f, 3.0e-4f);
    STNUHO(YBA, YFA, FF, YV, FV, SHD, ASL_, TRH);
    EXPECT_EQ(ASL_, 0.0f);
    EXPECT_EQ(SHD, 0.0f);
}
