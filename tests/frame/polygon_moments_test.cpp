/*
 * Checks the two polygon-moment routines against closed-form integrals. YPSI fills the global QUER
 * with 28 moments, the integral of X^p Y^q over the polygon for every p + q up to 6. YPSIR8
 * returns the first twelve of them in double precision through reference arguments. Both take
 * corner arrays indexed from 1, with N1 one past the last corner, and write the closing point into
 * slot N1. Each test builds a Poly, calls a routine and then reads QUER through the member-pointer
 * table MEMBERS, so every read follows the call that wrote it.
 */
#include "frame/polygon_moments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frame/records.h"
#include "support/sections.h"

using namespace talvor;

namespace {

// A polygon in arrays with one spare element for the closing point, as the callers hold it.
struct Poly {
    // Corners occupy slots 1 to n1-1 and slot n1 is kept for the closing point, so a capacity of
    // 25 holds at most 24 corners.
    FVec<float, 25> x, y;
    // After construction n1 is the corner count plus one, the N1 the routines expect; three
    // corners give n1 = 4.
    int n1 = 1;
    Poly(std::initializer_list<std::pair<float, float>> corners) {
        for (auto [cx, cy] : corners) {
            x(n1) = cx;
            y(n1) = cy;
            ++n1;
        }
    }
    // Copies the corners last to first, which reverses the direction of travel around the
    // boundary, so every moment of the result is the negative of the original's.
    Poly reversed() const {
        Poly r{};
        for (int i = n1 - 1; i >= 1; --i) {
            r.x(r.n1) = x(i);
            r.y(r.n1) = y(i);
            ++r.n1;
        }
        return r;
    }
    // ly selects the moment groups computed, as GroupSwitch below pins down.
    void ypsi(int ly) { YPSI(x, y, n1, ly); }
};

// Pairs a printed name and a pointer to a Quer member with its powers, so one loop can compare all
// moments with a closed form.
struct Member {
    const char* name;
    float Quer::*m;
    int p, q;  // powers of X and Y
};
// Order matters: group_of in GroupSwitch is indexed by position. The first three entries form
// group 0, the next ten group 1, the next eight group 2 and the last seven group 3.
const Member MEMBERS[] = {
    {"F", &Quer::F, 0, 0},       {"X1", &Quer::X1, 1, 0},     {"Y1", &Quer::Y1, 0, 1},
    {"Y2", &Quer::Y2, 0, 2},     {"Y3", &Quer::Y3, 0, 3},     {"Y4", &Quer::Y4, 0, 4},
    {"Y5", &Quer::Y5, 0, 5},     {"X1Y1", &Quer::X1Y1, 1, 1}, {"X1Y2", &Quer::X1Y2, 1, 2},
    {"X1Y3", &Quer::X1Y3, 1, 3}, {"X1Y4", &Quer::X1Y4, 1, 4}, {"X2", &Quer::X2, 2, 0},
    {"X2Y1", &Quer::X2Y1, 2, 1}, {"X3", &Quer::X3, 3, 0},     {"X4", &Quer::X4, 4, 0},
    {"X5", &Quer::X5, 5, 0},     {"X2Y2", &Quer::X2Y2, 2, 2}, {"X2Y3", &Quer::X2Y3, 2, 3},
    {"X3Y1", &Quer::X3Y1, 3, 1}, {"X3Y2", &Quer::X3Y2, 3, 2}, {"X4Y1", &Quer::X4Y1, 4, 1},
    {"Y6", &Quer::Y6, 0, 6},     {"X1Y5", &Quer::X1Y5, 1, 5}, {"X2Y4", &Quer::X2Y4, 2, 4},
    {"X3Y3", &Quer::X3Y3, 3, 3}, {"X4Y2", &Quer::X4Y2, 4, 2}, {"X5Y1", &Quer::X5Y1, 5, 1},
    {"X6", &Quer::X6, 6, 0},
};

// Closed forms, independent of the edge sums.
// Rectangle [x0, x1] x [y0, y1]: the integral separates into two one-dimensional ones.
double rectangle(double x0, double x1, double y0, double y1, int p, int q) {
    // Example p = 1, q = 0 over [0,2] x [0,3]: (4 - 0)/2 * (3 - 0)/1 = 6.
    return (std::pow(x1, p + 1) - std::pow(x0, p + 1)) / (p + 1) *
           (std::pow(y1, q + 1) - std::pow(y0, q + 1)) / (q + 1);
}
// Right triangle with legs a on X and b on Y at the origin: a^(p+1) b^(q+1) p! q! / (p+q+2)!.
double triangle(double a, double b, int p, int q) {
    // tgamma(n + 1) is n!; for a = 3, b = 2, p = q = 0 this gives 3 * 2 * 1 * 1 / 2 = 3, the
    // triangle's area.
    return std::pow(a, p + 1) * std::pow(b, q + 1) * std::tgamma(p + 1) * std::tgamma(q + 1) /
           std::tgamma(p + q + 3);
}

// The tolerance is relative, so an expected 0 demands an exact 0; moments that vanish by symmetry
// are therefore checked with EXPECT_NEAR instead.
void expect_rel(double actual, double expected, double rel, const std::string& what) {
    EXPECT_LE(std::abs(actual - expected), rel * std::abs(expected))
        << what << ": " << actual << " vs " << expected;
}

}  // namespace

TEST(Ypsi, RectangleAtTheOriginGivesTheClosedFormsAndReverseOrderNegates) {
    // b = 2, h = 3, corners bottom-left first on the drawing (z downward).
    Poly r{{0, 3}, {0, 0}, {2, 0}, {2, 3}};
    // ly 1 covers groups 0 and 1, which hold all six members checked here; for example Y2 = 2 *
    // 3^3 / 3 = 18.
    r.ypsi(1);
    struct {
        const char* name;
        float value;
        double expected;
    } cases[] = {{"F", QUER.F, 6.0},   {"X1", QUER.X1, 6.0},  {"Y1", QUER.Y1, 9.0},
                 {"X2", QUER.X2, 8.0}, {"Y2", QUER.Y2, 18.0}, {"X1Y1", QUER.X1Y1, 9.0}};
    for (auto& c : cases) expect_rel(c.value, c.expected, 1e-6, c.name);

    // Recomputes all four groups before copying QUER, because the reverse comparison runs over all
    // 28 members.
    r.ypsi(3);
    const Quer forward = QUER;
    Poly rev = r.reversed();
    rev.ypsi(3);
    for (const Member& m : MEMBERS)
        expect_rel(QUER.*m.m, -(forward.*m.m), 1e-6, std::string("reversed ") + m.name);
}

TEST(Ypsi, AllTwentyEightMomentsMatchClosedFormsOfAShiftedRectangleAndATriangle) {
    // Shifted rectangle [0.5, 2] x [-1, 3]: mixed signs of Y exercise the cross terms of every edge.
    Poly rect{{0.5f, 3}, {0.5f, -1}, {2, -1}, {2, 3}};
    // Every power of X over [0.5, 2] and of Y over [-1, 3] integrates to a non-zero value, so
    // expect_rel never meets an expected 0 here.
    rect.ypsi(3);
    for (const Member& m : MEMBERS)
        expect_rel(QUER.*m.m, rectangle(0.5, 2, -1, 3, m.p, m.q), 2e-6, std::string("rectangle ") + m.name);

    // Triangle (0,0), (3,0), (0,2): counter-clockwise with X right and Y up, so all moments positive.
    Poly tri{{0, 0}, {3, 0}, {0, 2}};
    tri.ypsi(3);
    for (const Member& m : MEMBERS)
        expect_rel(QUER.*m.m, triangle(3, 2, m.p, m.q), 2e-6, std::string("triangle ") + m.name);
    // Traced through triangle(3, 2, p, q): F = 3, X1 = 9 * 2 / 6 = 3, Y1 = 3 * 4 / 6 = 2, X2 = 27
    // * 2 * 2 / 24 = 4.5, Y2 = 2, X1Y1 = 9 * 4 / 24 = 1.5.
    EXPECT_FLOAT_EQ(QUER.F, 3.0f);
    EXPECT_FLOAT_EQ(QUER.X1, 3.0f);
    EXPECT_FLOAT_EQ(QUER.Y1, 2.0f);
    EXPECT_FLOAT_EQ(QUER.X2, 4.5f);
    EXPECT_FLOAT_EQ(QUER.Y2, 2.0f);
    EXPECT_FLOAT_EQ(QUER.X1Y1, 1.5f);
}

TEST(Ypsi, TSectionWithFlangeOnTopAndInverted) {
    // 0.6 x 0.15 flange, 0.2 web, height 0.8; z downward, bottom-left corner first, clockwise on the drawing.
    Poly t{{-0.1f, 0.8f}, {-0.1f, 0.15f}, {-0.3f, 0.15f}, {-0.3f, 0},
           {0.3f, 0},     {0.3f, 0.15f},  {0.1f, 0.15f},  {0.1f, 0.8f}};
    // The flange gives 0.6 * 0.15 = 0.09 with its centroid at 0.075, and the web gives 0.2 * 0.65
    // = 0.13 at 0.475, so F = 0.22 and Y1 = 0.00675 + 0.06175 = 0.0685.
    t.ypsi(3);
    struct {
        const char* name;
        float value;
        double expected;
        double rel;
    } cases[] = {
        {"F", QUER.F, 0.22, 1e-6},
        {"Y1", QUER.Y1, 0.0685, 1e-6},
        {"Y2", QUER.Y2, 0.0345833333, 1e-6},
        {"X2", QUER.X2, 0.0031333333, 1e-6},
        {"X2Y1", QUER.X2Y1, 0.0004083333, 1e-6},
        {"Y3", QUER.Y3, 0.020530625, 1e-6},
        {"Y4", QUER.Y4, 0.013113275, 1e-6},
        {"X2Y2", QUER.X2Y2, 0.000133278, 1e-5},
        {"Y6", QUER.Y6, 0.00599196, 1e-5},
        {"X6", QUER.X6, 9.39143e-6, 1e-5},
    };
    for (auto& c : cases) expect_rel(c.value, c.expected, c.rel, c.name);
    // Odd powers of X vanish on a section symmetric about the vertical axis.
    for (float v : {QUER.X1, QUER.X1Y1, QUER.X1Y2, QUER.X3, QUER.X3Y3}) EXPECT_NEAR(v, 0.0f, 1e-9f);

    // zs = 0.0685 / 0.22 = 0.3113636, measured from the edge at Y = 0.
    const float zs = QUER.Y1 / QUER.F;
    EXPECT_NEAR(zs, 0.3113636f, 1e-6f);
    EXPECT_NEAR(QUER.Y2 - QUER.F * zs * zs, 0.0132549f, 1e-7f);  // second moment about the centroid axis

    // With the flange at the bottom, Y1 = 0.13 * 0.325 + 0.09 * 0.725 = 0.1075 and zi = 0.4886364,
    // so zs + zi equals the height 0.8; the second moment about the centroid axis must not change
    // when the section is flipped.
    Poly inv{{-0.3f, 0.8f}, {-0.3f, 0.65f}, {-0.1f, 0.65f}, {-0.1f, 0},
             {0.1f, 0},     {0.1f, 0.65f},  {0.3f, 0.65f},  {0.3f, 0.8f}};
    inv.ypsi(1);
    EXPECT_NEAR(QUER.F, 0.22f, 1e-7f);
    EXPECT_NEAR(QUER.Y1, 0.1075f, 1e-7f);
    const float zi = QUER.Y1 / QUER.F;
    EXPECT_NEAR(zi, 0.4886364f, 1e-6f);
    EXPECT_NEAR(QUER.Y2 - QUER.F * zi * zi, 0.0132549f, 1e-7f);
}

TEST(Ypsi, GroupSwitchSetsExactlyTheSelectedGroupsAndClearsTheRest) {
    // The group of each MEMBERS entry, in table order.
    const int group_of[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2,
                            2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
    // LY, last group computed; any value other than 0, 1, 2 computes all four groups.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, 3}, {7, 3}};
    for (auto [ly, last] : cases) {
        Poly p{{0.5f, 3}, {0.5f, 1}, {2, 1}, {2, 3}};  // all moments of this rectangle are non-zero
        p.ypsi(3);                                     // the previous call must leave nothing behind
        p.ypsi(ly);
        for (int i = 0; i < 28; ++i) {
            const Member& m = MEMBERS[i];
            // Members in groups up to last must match the closed form, and all others must be
            // exactly 0, which shows the call clears what it does not compute.
            if (group_of[i] <= last)
                expect_rel(QUER.*m.m, rectangle(0.5, 2, 1, 3, m.p, m.q), 2e-6,
                           "LY " + std::to_string(ly) + " " + m.name);
            else
                EXPECT_EQ(QUER.*m.m, 0.0f) << "LY " << ly << " " << m.name;
        }
    }
}

TEST(Ypsi, ClosingPointIsWrittenAndNoEdgeGivesZero) {
    Poly t{{0, 0}, {3, 0}, {0, 2}};
    // Sentinels in slot N1 = 4 show that it is overwritten with the first corner (0, 0).
    t.x(4) = 99.0f;
    t.y(4) = -99.0f;
    t.ypsi(0);
    EXPECT_EQ(t.x(4), 0.0f);
    EXPECT_EQ(t.y(4), 0.0f);
    EXPECT_EQ(t.x(5), 0.0f);  // nothing beyond N1 is touched

    // Fills QUER first, so the zeros after the N1 = 1 call prove that every member is cleared
    // rather than merely left alone.
    t.ypsi(3);
    FVec<float, 2> x, y;
    x(1) = 4.0f;
    y(1) = 5.0f;
    x(2) = 7.0f;
    YPSI(x, y, 1, 3);  // N1 = 1: no edge at all
    for (const Member& m : MEMBERS) EXPECT_EQ(QUER.*m.m, 0.0f) << m.name;
    // With no edge, neither the first corner nor the slot after it is written.
    EXPECT_EQ(x(1), 4.0f);
    EXPECT_EQ(x(2), 7.0f);
}

// Corner 4 moves off X = 0 by up to 1e-6. These moments must equal the reference bit for bit,
// while 2e-6 must change the area, so a shift of 1e-6 itself is still snapped to zero.
TEST(Ypsi, CoordinatesUpToOneMillionthCountAsZero) {
    auto run = [](float cx, float cy) {
        Poly p{{1, 2}, {1, 0}, {3, 0}, {cx, cy}};
        p.ypsi(3);
        EXPECT_EQ(p.x(4), cx);  // the arrays keep their values
        EXPECT_EQ(p.y(4), cy);
        return QUER;
    };
    const Quer ref_x = run(0.0f, 2.0f);
    struct {
        float cx, cy;
        bool same;
    } cases[] = {
        {5.0e-7f, 2.0f, true}, {1.0e-6f, 2.0f, true}, {-1.0e-6f, 2.0f, true}, {2.0e-6f, 2.0f, false}};
    for (auto& c : cases) {
        const Quer q = run(c.cx, c.cy);
        if (c.same) {
            for (const Member& m : MEMBERS) EXPECT_EQ(q.*m.m, ref_x.*m.m) << c.cx << " " << m.name;
        } else {
            EXPECT_NE(q.F, ref_x.F) << c.cx;
        }
    }
    // The same for the vertical coordinate.
    const Quer ref_y = run(3.0f, 0.0f);
    const Quer q = run(3.0f, 1.0e-6f);
    for (const Member& m : MEMBERS) EXPECT_EQ(q.*m.m, ref_y.*m.m) << m.name;
}

namespace {

// The fields follow the order of YPSIR8's output arguments: groups 0 and 1 without X2Y1.
struct R8 {
    double F, X1, Y1, Y2, Y3, Y4, Y5, X1Y1, X1Y2, X1Y3, X1Y4, X2;
};
const std::pair<const char*, double R8::*> R8_MEMBERS[] = {
    {"F", &R8::F},       {"X1", &R8::X1},     {"Y1", &R8::Y1},     {"Y2", &R8::Y2},
    {"Y3", &R8::Y3},     {"Y4", &R8::Y4},     {"Y5", &R8::Y5},     {"X1Y1", &R8::X1Y1},
    {"X1Y2", &R8::X1Y2}, {"X1Y3", &R8::X1Y3}, {"X1Y4", &R8::X1Y4}, {"X2", &R8::X2},
};

// Widens the float corners into double arrays and passes N1 = p.n1. It can hand the arrays back,
// so a test can see the closing point YPSIR8 wrote.
R8 ypsir8(const Poly& p, FVec<double, 25>* xo = nullptr, FVec<double, 25>* yo = nullptr) {
    FVec<double, 25> x, y;
    for (int i = 1; i < p.n1; ++i) {
        x(i) = p.x(i);
        y(i) = p.y(i);
    }
    R8 r;
    YPSIR8(p.n1, x, y, r.F, r.X1, r.Y1, r.Y2, r.Y3, r.Y4, r.Y5, r.X1Y1, r.X1Y2, r.X1Y3, r.X1Y4, r.X2);
    if (xo) *xo = x;
    if (yo) *yo = y;
    return r;
}

// An unknown name fails the test and yields 0, so a typo cannot pass silently.
float quer_member(const char* name) {
    for (const Member& m : MEMBERS)
        if (std::string(m.name) == name) return QUER.*m.m;
    ADD_FAILURE() << name;
    return 0;
}

}  // namespace

TEST(Ypsir8, DoublePrecisionMatchesClosedFormsAndClosesThePolygon) {
    Poly tri{{0, 0}, {3, 0}, {0, 2}};
    FVec<double, 25> x, y;
    const R8 r = ypsir8(tri, &x, &y);
    // The powers are listed in R8_MEMBERS order, index for index.
    const std::pair<int, int> powers[] = {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4},
                                          {0, 5}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 0}};
    for (int i = 0; i < 12; ++i)
        expect_rel(r.*R8_MEMBERS[i].second, triangle(3, 2, powers[i].first, powers[i].second), 1e-13,
                   R8_MEMBERS[i].first);
    // Slot 4 receives the first corner (0, 0) in double precision as well.
    EXPECT_EQ(x(4), 0.0);
    EXPECT_EQ(y(4), 0.0);

    // Reverse order negates.
    const R8 rr = ypsir8(tri.reversed());
    for (auto& [name, m] : R8_MEMBERS) EXPECT_DOUBLE_EQ(rr.*m, -(r.*m)) << name;
}

TEST(Ypsir8, AgreesWithYpsiOnTheTSection) {
    Poly t{{-0.1f, 0.8f}, {-0.1f, 0.15f}, {-0.3f, 0.15f}, {-0.3f, 0},
           {0.3f, 0},     {0.3f, 0.15f},  {0.1f, 0.15f},  {0.1f, 0.8f}};
    const R8 r = ypsir8(t);
    // ly 1 suffices, because all twelve R8 members lie in groups 0 and 1.
    t.ypsi(1);
    for (auto& [name, m] : R8_MEMBERS) {
        const double q = quer_member(name);
        // Members that vanish by symmetry are compared against the scale of the area.
        EXPECT_LE(std::abs(r.*m - q), 1e-6 * std::max(std::abs(r.*m), 1e-3 * std::abs(r.F))) << name;
    }
}

// The same snapping threshold in double, with N1 = 5 passed directly; x(4) still holds c
// afterwards, so the snapping never writes back to the arrays.
TEST(Ypsir8, CoordinatesUpToOneMillionthCountAsZero) {
    Poly ref{{1, 2}, {1, 0}, {3, 0}, {0, 2}};
    const R8 r0 = ypsir8(ref);
    for (double c : {5.0e-7, 1.0e-6}) {
        FVec<double, 25> x, y;
        const double corners[4][2] = {{1, 2}, {1, 0}, {3, 0}, {c, 2}};
        for (int i = 1; i <= 4; ++i) {
            x(i) = corners[i - 1][0];
            y(i) = corners[i - 1][1];
        }
        R8 r;
        YPSIR8(5, x, y, r.F, r.X1, r.Y1, r.Y2, r.Y3, r.Y4, r.Y5, r.X1Y1, r.X1Y2, r.X1Y3, r.X1Y4, r.X2);
        for (auto& [name, m] : R8_MEMBERS) EXPECT_EQ(r.*m, r0.*m) << c << " " << name;
        EXPECT_EQ(x(4), c);
    }
}

// The shared test sections agree with their hand-worked area values.
TEST(Ypsi, SharedTestSectionsMatchTheirHandValues) {
    // Iy is taken about the centroid as Y2 - F zs^2, while Iz is X2 directly with X1 expected to
    // be 0, so each shared section has its vertical centroid axis at X = 0.
    for (const talvor::testing::TestSection& s :
         {talvor::testing::rectangle_30_60(), talvor::testing::t_section(), talvor::testing::i_section()}) {
        SCOPED_TRACE(s.name);
        FVec<float, NBD_> X, Y;
        s.fill(X, Y);
        // N1 = NB() + 1 matches the Poly convention, and ly 1 yields F, X1, Y1, Y2 and X2.
        YPSI(X.view(), Y.view(), s.NB() + 1, 1);
        const double F = QUER.F, zs = QUER.Y1 / QUER.F;
        EXPECT_NEAR(F, s.area, 1e-6);
        EXPECT_NEAR(zs, s.zs, 1e-6);
        EXPECT_NEAR(QUER.Y2 - F * zs * zs, s.Iy, 1e-6 * s.Iy);
        EXPECT_NEAR(QUER.X2, s.Iz, 1e-6 * s.Iz);
        EXPECT_NEAR(QUER.X1, 0.0, 1e-7);
    }
}
