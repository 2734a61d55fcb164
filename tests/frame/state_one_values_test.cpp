/*
 * Checks the ideal section values that ZUSTD1 leaves in BIEG and QWID for a polygon outline with
 * bars and tendons, and the angle and turned moments of principal_axes. Section gathers the
 * outline and the steel arrays, sets the counts in DIMS and makes the call. The tests compare the
 * results with gross values, with transformed-section sums worked by hand, and with the
 * eigenvalues of the inertia tensor.
 */
#include "frame/state_one_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/records.h"
#include "girder/records.h"
#include "materials/records.h"

using namespace talvor;

namespace {

struct Section {
    std::vector<float> y, z;            // corners, with room for the closing point
    std::vector<float> yf, zf, fe, ef;  // bars
    std::vector<float> yv, zv, fv, ev;  // tendons
    void run() {
        // The counts are taken before the closing point is appended, so NB counts only the real
        // corners. ZUSTD1 writes the closing point into the extra slot, as the second test checks.
        DIMS.NB = static_cast<int>(y.size());
        DIMS.NF = static_cast<int>(yf.size());
        DIMS.NV = static_cast<int>(yv.size());
        y.push_back(0);
        z.push_back(0);
        auto v = [](std::vector<float>& a) {
            // An empty array gets one zero entry so that it has storage to point at. Its count in
            // DIMS stays 0.
            if (a.empty()) a.push_back(0);
            return Vec<const float>(a.data(), static_cast<int>(a.size()));
        };
        ZUSTD1(Vec<float>(y.data(), static_cast<int>(y.size())),
               Vec<float>(z.data(), static_cast<int>(z.size())), v(yf), v(zf), v(fe), v(yv), v(zv), v(fv),
               v(ef), v(ev));
    }
};

// The outline is centred on y = 0 and runs from z = 0 to z = h. For 0.3 x 0.8 the area is 0.24 and
// the centroid height is 0.4, as the first test expects.
Section rectangle(float b, float h) {
    Section s;
    s.y = {-b / 2, -b / 2, b / 2, b / 2};
    s.z = {h, 0, 0, h};
    return s;
}

// The tolerance is relative to the expected value. The 1e-12 floor turns an expected 0 into a
// near-exact comparison.
void expectRel(double got, double want, double tol = 1e-5) {
    EXPECT_NEAR(got, want, tol * std::max(1e-12, std::fabs(want)));
}

}  // namespace

TEST(StateOneValues, WithoutSteelTheIdealValuesAreTheGrossValues) {
    WERK.EB = 3000.0f;
    Section s = rectangle(0.3f, 0.8f);
    s.run();
    expectRel(BIEG.AID, 0.24);
    expectRel(BIEG.YSID, 0.4);
    EXPECT_EQ(BIEG.XSID, 0.0f);
    expectRel(BIEG.TXID, 0.3 * 0.8 * 0.8 * 0.8 / 12);
    expectRel(BIEG.TYID, 0.8 * 0.3 * 0.3 * 0.3 / 12);
    EXPECT_EQ(BIEG.PHI, 0.0f);
    EXPECT_FLOAT_EQ(BIEG.TXSH, BIEG.TXID);
    EXPECT_EQ(QWID.FNS + QWID.FNZ, 0.0f);
    EXPECT_EQ(BIEG.TXS + BIEG.TYS + BIEG.TXYS + BIEG.TXZ + BIEG.TYZ + BIEG.TXYZ, 0.0f);
    EXPECT_EQ(BIEG.TXID, QWID.TXB);
    EXPECT_EQ(BIEG.PHI, QWID.PHIB);
}

TEST(StateOneValues, RectangleWithTwoBarsAndATendonAgainstHandValues) {
    // 0.3 x 0.8 rectangle, two bars d20 at (+-0.1, 0.75), one tendon of 12.5 cm^2 at (0, 0.6).
    WERK.EB = 30000.0f;
    Section s = rectangle(0.3f, 0.8f);
    const double A = 3.14159265 * 0.02 * 0.02 / 4;
    s.yf = {-0.1f, 0.1f};
    s.zf = {0.75f, 0.75f};
    s.fe = {float(A), float(A)};
    s.ef = {200000.0f, 1.0e9f};  // only the first bar's modulus counts
    s.yv = {0.0f};
    s.zv = {0.6f};
    s.fv = {12.5e-4f};
    s.ev = {195000.0f};
    s.run();
    // The concrete area F is gross, so steel enters with n - 1 times its area. Here ns =
    // 200000/30000 - 1 = 5.667 and nz = 5.5.
    const double ns = 200000.0 / 30000 - 1, nz = 195000.0 / 30000 - 1;
    const double F = 0.24, aid = F + ns * 2 * A + nz * 12.5e-4;
    const double ys = (F * 0.4 + ns * 2 * A * 0.75 + nz * 12.5e-4 * 0.6) / aid;
    expectRel(BIEG.AID, aid);
    expectRel(BIEG.YSID, ys);
    EXPECT_NEAR(BIEG.XSID, 0.0, 1e-7);
    const double txs = 2 * A * (0.75 - ys) * (0.75 - ys), txz = 12.5e-4 * (0.6 - ys) * (0.6 - ys);
    expectRel(BIEG.TXS, txs);
    // Both bars lie at y = ±0.1 about a centroid at y = 0, so TYS = 2A * 0.1².
    expectRel(BIEG.TYS, 2 * A * 0.01);
    expectRel(BIEG.TXID, 0.3 * 0.512 / 12 + F * (0.4 - ys) * (0.4 - ys) + ns * txs + nz * txz);
    expectRel(BIEG.TYID, 0.8 * 0.027 / 12 + ns * 2 * A * 0.01);
    EXPECT_NEAR(BIEG.TXYID, 0.0, 1e-9);
    EXPECT_EQ(BIEG.PHI, 0.0f);
    EXPECT_FLOAT_EQ(BIEG.TXSH, BIEG.TXID);
    EXPECT_FLOAT_EQ(BIEG.TYSH, BIEG.TYID);
    // The closing point is written into the outline arrays.
    EXPECT_EQ(s.y[4], s.y[0]);
    EXPECT_EQ(s.z[4], s.z[0]);
}

TEST(StateOneValues, SquareWithSymmetricBarsHasNoPrincipalAngle) {
    // Equal moments about both axes: the angle formula would divide 0 by 0.
    WERK.EB = 30000.0f;
    Section s = rectangle(0.4f, 0.4f);
    s.yf = {-0.15f, 0.15f, 0.15f, -0.15f};
    s.zf = {0.05f, 0.05f, 0.35f, 0.35f};
    s.fe = {3e-4f, 3e-4f, 3e-4f, 3e-4f};
    s.ef = {200000.0f};
    s.run();
    EXPECT_FALSE(std::isnan(BIEG.PHI));
    EXPECT_EQ(BIEG.PHI, 0.0f);
    EXPECT_FALSE(std::isnan(QWID.PHIB));
    EXPECT_FALSE(std::isnan(BIEG.TXSH));
}

TEST(PrincipalAxes, AnglesAndPrincipalMoments) {
    struct Case {
        float tx, ty, txy;
    } cases[] = {{2.0f, 1.0f, 0.3f}, {1.0f, 2.0f, -0.3f}, {1.0f, 1.0f, 0.5f},      {1.0f, 1.0f, -0.5f},
                 {3.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f},  {1.0f, 1.001f, 0.00025f}};
    for (const Case& c : cases) {
        float phi, txh, tyh;
        principal_axes(c.tx, c.ty, c.txy, phi, txh, tyh);
        ASSERT_FALSE(std::isnan(phi));
        // The angle is kept within ±pi/4.
        EXPECT_LE(std::fabs(phi), 0.7853982f);
        // The turned moments are the eigenvalues of the inertia tensor, unless a tiny angle was dropped.
        double s = 0.5 * (c.tx + c.ty), r = std::hypot(0.5 * (c.tx - c.ty), double(c.txy));
        EXPECT_NEAR(txh + tyh, c.tx + c.ty, 1e-5);
        // The eigenvalue comparison is skipped where a small angle was dropped while the product
        // moment was not zero. In that case the moments stay unturned, and only their sum is
        // checked.
        if (phi != 0.0f || c.txy == 0.0f) {
            EXPECT_NEAR(std::max(txh, tyh), s + r, 1e-5) << c.tx << " " << c.ty << " " << c.txy;
            EXPECT_NEAR(std::min(txh, tyh), s - r, 1e-5);
        }
    }
    float phi, a, b;
    principal_axes(1.0f, 1.0f, 0.5f, phi, a, b);
    EXPECT_FLOAT_EQ(phi, 0.78539819f);
    principal_axes(1.0f, 1.0f, -0.5f, phi, a, b);
    EXPECT_FLOAT_EQ(phi, -0.78539819f);
    // An angle of 0.0005 rad is dropped, 0.002 rad is kept with its sign.
    // A product moment at the level of 4-byte rounding is no rotation.
    principal_axes(0.00228633452f, 0.00228633359f, -9.9341084e-11f, phi, a, b);
    EXPECT_EQ(phi, 0.0f);
    principal_axes(1.0f, 2.0f, 0.0005f, phi, a, b);
    EXPECT_EQ(phi, 0.0f);
    principal_axes(1.0f, 2.0f, 0.002f, phi, a, b);
    EXPECT_NEAR(phi, 0.002f, 1e-6);
    principal_axes(1.0f, 2.0f, -0.002f, phi, a, b);
    EXPECT_NEAR(phi, -0.002f, 1e-6);
}
