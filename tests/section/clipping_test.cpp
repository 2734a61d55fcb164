// Polygon cuts at a line of the neutral-axis frame, and the bilinear steel law.
#include "section/clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "frame/geometry_helpers.h"
#include "frame/polygon_moments.h"
#include "section/steel_law.h"
#include "support/sections.h"

namespace talvor {
namespace {

using Corners = std::vector<std::pair<float, float>>;

enum class Cut { Lower, Upper, Exact };  // BDKR1, BDKR3, exact_cut

struct Clipped {
    bool fits = false;
    Corners corners;
};

Clipped cut(Cut which, const Corners& polygon, float DY, int capacity = 30) {
    FVec<float, 40> X, Y;
    FVec<float, 40> XD, YD;
    const int N = static_cast<int>(polygon.size());
    for (int i = 1; i <= N; ++i) {
        X(i) = polygon[static_cast<std::size_t>(i - 1)].first;
        Y(i) = polygon[static_cast<std::size_t>(i - 1)].second;
    }
    int ND = -1;
    Clipped c;
    Vec<float> xd = XD.view().first(capacity), yd = YD.view().first(capacity);
    switch (which) {
        case Cut::Lower:
            c.fits = BDKR1(X.view().first(N + 1), Y.view().first(N + 1), N, DY, xd, yd, ND);
            break;
        case Cut::Upper:
            c.fits = BDKR3(X.view().first(N + 1), Y.view().first(N + 1), N, DY, xd, yd, ND);
            break;
        case Cut::Exact:
            c.fits = exact_cut(X.view().first(N + 1), Y.view().first(N + 1), N, DY, xd, yd, ND);
            break;
    }
    for (int i = 1; i <= ND; ++i) c.corners.emplace_back(XD(i), YD(i));
    // Nothing is written behind the capacity.
    for (int i = capacity + 1; i <= 40; ++i) EXPECT_EQ(XD(i), 0.0f);
    return c;
}

const Corners RECT = {{-0.15f, 0.6f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.6f}};

TEST(Clipping, EdgeCasesOfTheThreeCuts) {
    // A triangle whose corner 2 touches the line y = 0.5 from above (the side BDKR3 cuts off).
    const Corners TOUCH = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
    // A flat triangle with its apex at the top: its crossings lie far from the apex.
    const Corners FLAT = {{-10.0f, 0.1f}, {0.5f, 0.0f}, {11.0f, 0.1f}};
    struct Case {
        const char* what;
        Cut which;
        Corners polygon;
        float DY;
        Corners expected;
    };
    const std::vector<Case> cases = {
        {"rectangle at mid-height, upper side",
         Cut::Lower,
         RECT,
         0.3f,
         {{-0.15f, 0.3f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.3f}}},
        {"rectangle at mid-height, lower side",
         Cut::Upper,
         RECT,
         0.3f,
         {{-0.15f, 0.6f}, {-0.15f, 0.3f}, {0.15f, 0.3f}, {0.15f, 0.6f}}},
        // 0.00009 m from the top edge lies in the line: no crossing, only the two top corners.
        {"top corners 0.00009 above the line", Cut::Lower, RECT, 0.00009f, {{-0.15f, 0.0f}, {0.15f, 0.0f}}},
        {"top corners 0.0002 above the line",
         Cut::Lower,
         RECT,
         0.0002f,
         {{-0.15f, 0.0002f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.0002f}}},
        {"lower side, top corners 0.00009 off", Cut::Upper, RECT, 0.00009f, RECT},
        {"lower side, top corners 0.0002 off",
         Cut::Upper,
         RECT,
         0.0002f,
         {{-0.15f, 0.6f}, {-0.15f, 0.0002f}, {0.15f, 0.0002f}, {0.15f, 0.6f}}},
        // The exact cut has no band: an apex 1.05 mm or 0.02 mm above the line is a triangle of its own, a
        // strip 0.5 mm deep along a face stays, and only a crossing within a millionth of the polygon's size
        // of a corner repeats it (a strip of 0.1 micrometre keeps two corners and no area).
        {"exact cut, apex 0.00105 off",
         Cut::Exact,
         FLAT,
         0.00105f,
         {{0.38975f, 0.00105f}, {0.5f, 0.0f}, {0.61025f, 0.00105f}}},
        {"exact cut, apex 0.00002 off",
         Cut::Exact,
         FLAT,
         0.00002f,
         {{0.4979f, 0.00002f}, {0.5f, 0.0f}, {0.5021f, 0.00002f}}},
        {"exact cut, strip 0.0005 deep",
         Cut::Exact,
         RECT,
         0.0005f,
         {{-0.15f, 0.0005f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.0005f}}},
        {"exact cut, strip of a millionth", Cut::Exact, RECT, 1.0e-7f, {{-0.15f, 1.0e-7f}, {0.15f, 0.0f}}},
        {"line below every corner, upper side", Cut::Lower, RECT, 0.7f, RECT},
        {"line below every corner, exact cut", Cut::Exact, RECT, 0.7f, RECT},
        {"line below every corner, lower side", Cut::Upper, RECT, 0.7f, {}},
        {"corner touching from above: kept by BDKR1", Cut::Lower, TOUCH, 0.5f, TOUCH},
        {"corner touching from above: dropped by BDKR3", Cut::Upper, TOUCH, 0.5f, {}},
        // The bottom edge in the line: two corners are no polygon.
        {"two corners are discarded", Cut::Upper, RECT, 0.6f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Clipped r = cut(c.which, c.polygon, c.DY);
        EXPECT_TRUE(r.fits);
        ASSERT_EQ(r.corners.size(), c.expected.size());
        for (std::size_t i = 0; i < r.corners.size(); ++i) {
            EXPECT_NEAR(r.corners[i].first, c.expected[i].first, 1e-5) << "corner " << i + 1;
            EXPECT_NEAR(r.corners[i].second, c.expected[i].second, 1e-6) << "corner " << i + 1;
        }
    }
}

// The two sides of every cut make up the whole outline: turned outlines of up to 12 corners cut at lines
// anywhere between their top and bottom; the exact cut also at lines within 0.01 mm of a corner.
TEST(Clipping, BothSidesAddUpToTheOutline) {
    const testing::TestSection trapezoid{
        "trapezoid", {{-0.2f, 0.8f}, {-0.4f, 0.0f}, {0.4f, 0.0f}, {0.2f, 0.8f}}, 0.48, 0, 0, 0};
    std::mt19937 rng(4711);
    std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f), unit(0.0f, 1.0f);
    for (const testing::TestSection& s : {testing::t_section(), testing::i_section(), trapezoid}) {
        SCOPED_TRACE(s.name);
        for (int trial = 0; trial < 200; ++trial) {
            const int N = s.NB();
            FVec<float, 25> X, Y;
            s.fill(X, Y);
            const float beta = angle(rng);
            KOTR(X, Y, X, Y, N, beta, 0.0f, 0.0f);
            float ymin = Y(1), ymax = Y(1);
            for (int i = 2; i <= N; ++i) ymin = std::fmin(ymin, Y(i)), ymax = std::fmax(ymax, Y(i));
            // Every fourth line passes within 0.01 mm of a corner.
            const float DY = trial % 4 == 0 ? Y(1 + trial / 4 % N) + (unit(rng) - 0.5f) * 2.0e-5f
                                            : ymin + unit(rng) * (ymax - ymin);
            auto area = [](Vec<float> x, Vec<float> y, int n) {
                FVec<double, 40> XR, YR;
                for (int i = 1; i <= n; ++i) XR(i) = x(i), YR(i) = y(i);
                double F, X1, Y1, Y2, Y3, Y4, Y5, X1Y1, X1Y2, X1Y3, X1Y4, X2;
                YPSIR8(n + 1, XR, YR, F, X1, Y1, Y2, Y3, Y4, Y5, X1Y1, X1Y2, X1Y3, X1Y4, X2);
                return F;
            };
            FVec<float, 30> XU, YU, XL, YL;
            int NU = 0, NL = 0;
            // The exact cut of the outline and of its mirror image at the mirrored line, whatever the line.
            FVec<float, 25> XM, YM;
            for (int i = 1; i <= N; ++i) XM(i) = X(N + 1 - i), YM(i) = -Y(N + 1 - i);
            ASSERT_TRUE(exact_cut(X, Y, N, DY, XU, YU, NU));
            ASSERT_TRUE(exact_cut(XM, YM, N, -DY, XL, YL, NL));
            EXPECT_NEAR((area(XU, YU, NU) + area(XL, YL, NL)) / s.area, 1.0, 2e-6)
                << "beta " << beta << " DY " << DY;
            // A corner within the 0.0001 m grid of the line belongs to both sides of BDKR1 and BDKR3.
            bool near_corner = false;
            for (int i = 1; i <= N; ++i) near_corner = near_corner || std::fabs(Y(i) - DY) < 0.0002f;
            if (near_corner) continue;
            ASSERT_TRUE(BDKR1(X, Y, N, DY, XU, YU, NU));
            ASSERT_TRUE(BDKR3(X, Y, N, DY, XL, YL, NL));
            const double sum = area(XU, YU, NU) + area(XL, YL, NL);
            EXPECT_NEAR(sum / s.area, 1.0, 1e-6) << "beta " << beta << " DY " << DY;
        }
    }
}

// A comb whose ten teeth reach below the line: each tooth tip becomes two crossings, so the upper side
// has 34 corners from an outline of 24. The cut stops at the capacity of its output instead of writing
// beyond it (the arrays sit in 40-element storage; the capacity is the view handed in).
TEST(Clipping, ACutBeyondTheCapacityReportsTheOverflow) {
    Corners comb = {{0.0f, 0.5f}, {0.0f, 0.0f}, {2.1f, 0.0f}, {2.1f, 0.5f}};
    for (int i = 1; i <= 10; ++i) {
        comb.emplace_back(2.1f - (2 * i - 1) * 0.1f, 0.8f);  // tooth tip
        comb.emplace_back(2.1f - 2 * i * 0.1f, 0.5f);        // root between teeth
    }
    ASSERT_EQ(comb.size(), 24u);
    const Clipped roomy = cut(Cut::Lower, comb, 0.6f, 40);
    EXPECT_TRUE(roomy.fits);
    EXPECT_EQ(roomy.corners.size(), 34u);
    for (Cut which : {Cut::Lower, Cut::Exact}) {
        const Clipped tight = cut(which, comb, 0.6f, 30);
        EXPECT_FALSE(tight.fits);
        EXPECT_TRUE(tight.corners.empty());
    }
    // The lower side holds the ten tips: 30 corners need 31 places.
    EXPECT_FALSE(cut(Cut::Upper, comb, 0.6f, 30).fits);
    EXPECT_TRUE(cut(Cut::Upper, comb, 0.6f, 31).fits);
}

TEST(SteelLaw, ElasticRangePlateauAndHardening) {
    struct Case {
        const char* what;
        float EPS, BETAS, BETAU, EPSU, ERED;
        float SIG, EMT, EMS;
    };
    const float ES = 200000.0f, SF = 1.15f;
    const float fyd = 500.0f / 1.15f;  // 434.78
    const float slope = (550.0f / 1.15f - fyd) / (0.025f - fyd / ES);
    const std::vector<Case> cases = {
        {"zero strain", 0.0f, 500, 500, 0.025f, 0, 0.0f, ES, ES},
        {"elastic, full modulus", 0.002f, 500, 500, 0.025f, 0, 400.0f, ES, ES},
        {"yield strain BETAS/(SF*ES) with ERED = 0", 0.0022f, 500, 500, 0.025f, 0, fyd, 0.0f, fyd / 0.0022f},
        {"reduced modulus ES/SF with ERED != 0", 0.002f, 500, 500, 0.025f, 1, 0.002f * ES / SF, ES / SF,
         ES / SF},
        {"reduced modulus keeps the yield strain BETAS/ES", 0.00249f, 500, 500, 0.025f, 1, 0.00249f * ES / SF,
         ES / SF, ES / SF},
        {"reduced modulus, beyond BETAS/ES", 0.0026f, 500, 500, 0.025f, 1, fyd, 0.0f, fyd / 0.0026f},
        {"plateau", 0.01f, 500, 500, 0.025f, 0, fyd, 0.0f, fyd / 0.01f},
        {"hardening", 0.01f, 500, 550, 0.025f, 0, fyd + slope * (0.01f - fyd / ES), slope, 0.0f},
        {"hardening, compression", -0.01f, 500, 550, 0.025f, 0, -(fyd + slope * (0.01f - fyd / ES)), slope,
         0.0f},
        {"beyond EPSU the line goes on", 0.03f, 500, 550, 0.025f, 0, fyd + slope * (0.03f - fyd / ES), slope,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float SIG = 0, EMT = 0, EMS = 0;
        BEWEHR(c.EPS, c.BETAS, ES, c.EPSU, c.BETAU, SF, c.ERED, SIG, EMT, EMS);
        EXPECT_NEAR(SIG, c.SIG, 1e-4f * std::fabs(c.SIG) + 1e-6f);
        EXPECT_NEAR(EMT, c.EMT, 1e-4f * std::fabs(c.EMT) + 1e-6f);
        const float ems = (c.EMS != 0.0f) ? c.EMS : std::fabs(c.SIG / c.EPS);
        EXPECT_NEAR(EMS, ems, 1e-4f * ems);
    }
}

}  // namespace
}  // namespace talvor
