// Stiffness of a section in a strain state (BSTEIF): closed-form values of a rectangle under a linear law,
// a quartic law against a quadrature of the defining integrals, also on the compression body of a state
// whose neutral axis lies just inside a wide flange, bars and tendons, the words of BIEG it keeps, and a
// state without stiffness.
#include "girder/rows/section_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include "frame/records.h"
#include "girder/records.h"
#include "materials/records.h"
#include "section/compression_body.h"
#include "section/records.h"

namespace talvor::testing {
namespace {

class SectionStiffness : public ::testing::Test {
  protected:
    void SetUp() override {
        DIMS = Dims{};
        VERF = Verf{};
        WERK = Werk{};
        BIEG = Bieg{};
    }

    // The body from its corners (y, z), bottom-left first, clockwise as drawn.
    void body(const std::vector<std::pair<float, float>>& corners) {
        DIMS.ND = static_cast<int>(corners.size());
        for (int i = 1; i <= DIMS.ND; ++i) {
            XD(i) = corners[static_cast<std::size_t>(i - 1)].first;
            YD(i) = corners[static_cast<std::size_t>(i - 1)].second;
        }
    }
    // The body 0.40 wide and 1.00 deep, top edge at z = 0.
    void rectangle() { body({{-0.2f, 1.0f}, {-0.2f, 0.0f}, {0.2f, 0.0f}, {0.2f, 1.0f}}); }

    void law(float B1, float B2 = 0.0f, float B3 = 0.0f, float B4 = 0.0f) {
        WERK.B(1) = B1;
        WERK.B(2) = B2;
        WERK.B(3) = B3;
        WERK.B(4) = B4;
    }
    void strain(float AE, float DY, float BETA, float RD) {
        VERF.AE = AE;
        VERF.DY = DY;
        VERF.BETA = BETA;
        VERF.RD = RD;
    }

    bool run(int IST) {
        return BSTEIF(IST, XD, YD, XF, YF, FE, XV, YV, FV, XDH, YDH, XFH, YFH, XVH, YVH, EMF, SIGE, EMV,
                      SIGV);
    }
    static double EIz() { return static_cast<double>(BIEG.TYID) + BIEG.TYZ; }

    FVec<float, NDD_> XD, YD, XDH, YDH;
    FVec<float, NFD_> XF, YF, FE, XFH, YFH, SIGE;
    FVec<float, NVD_> XV, YV, FV, XVH, YVH, SIGV;
    FMat<float, NFD_, 2> EMF;
    FMat<float, NVD_, 2> EMV;
};

TEST_F(SectionStiffness, RectangleUnderALinearLawHasItsClosedFormValues) {
    // E = 30e6: EIz = E*1.0*0.4^3/12, EIy = E*0.4*1.0^3/12, SINTB = eps*E*(0.4/12 + 0.4^3/12) at the strain
    // of the centroid. A linear law makes all four independent of the gradient: the same centroid strain
    // -0.001 uniform and from AE = 0.001/m with the neutral axis at 1.5 m.
    law(30.0e6f);
    rectangle();
    struct Case {
        float AE, DY, RD;
    } cases[] = {{0.0f, 0.0f, -0.001f}, {0.001f, 1.5f, -0.0015f}};
    for (const Case& c : cases)
        for (int IST : {1, 2}) {
            strain(c.AE, c.DY, 0.0f, c.RD);
            ASSERT_TRUE(run(IST));
            SCOPED_TRACE(::testing::Message() << "AE " << c.AE << " IST " << IST);
            EXPECT_NEAR(BIEG.YSID, 0.5, 1e-6);
            EXPECT_NEAR(EIz(), 160000.0, 0.02);
            EXPECT_NEAR(BIEG.TXZ, 1.0e6, 0.1);
            EXPECT_NEAR(BIEG.TXS, -1160.0, 1e-3);
            EXPECT_NEAR(BIEG.AID, 30.0e6 * 0.4, 1.0);
            // Without steel the steel words are 0 and EIz is the concrete's.
            EXPECT_EQ(BIEG.TYS, 0.0f);
            EXPECT_EQ(BIEG.TXYS, 0.0f);
            EXPECT_EQ(BIEG.TYID, 0.0f);
        }
}

// Brute-force integrals over a quadrilateral body with a sloped lower edge (as a turned neutral axis
// leaves it): for every ordinate z the body spans y from -0.2 to yr(z). Composite Simpson in z (split at
// the corner z = 0.45), the y-integrals of 1 and y^2 exact.
struct Quadrature {
    double AE, DY, c;
    double B[4];

    double eps(double z) const { return AE * (z * c - DY); }
    double sigma(double z) const {
        const double e = eps(z);
        return B[0] * e + B[1] * e * e + B[2] * e * e * e + B[3] * e * e * e * e;
    }
    double secant(double z) const {
        const double e = eps(z);
        return B[0] + B[1] * e + B[2] * e * e + B[3] * e * e * e;
    }
    double tangent(double z) const {
        const double e = eps(z);
        return B[0] + 2 * B[1] * e + 3 * B[2] * e * e + 4 * B[3] * e * e * e;
    }
    static double yr(double z) { return z <= 0.45 ? 0.2 : 0.2 - (z - 0.45) * 0.4 / 0.15; }
    static double width(double z) { return yr(z) + 0.2; }
    static double y2(double z) { return (std::pow(yr(z), 3) + 0.008) / 3.0; }

    static double integrate(const std::function<double(double)>& f) {
        auto simpson = [&](double a, double b) {
            const int n = 4000;
            const double h = (b - a) / n;
            double s = f(a) + f(b);
            for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * f(a + i * h);
            return s * h / 3.0;
        };
        return simpson(0.0, 0.45) + simpson(0.45, 0.6);
    }
};

TEST_F(SectionStiffness, QuarticLawAgreesWithAQuadratureOfTheDefiningIntegrals) {
    const float B[4] = {31000.0f, 6.0e6f, 4.0e8f, 5.0e10f};
    law(B[0], B[1], B[2], B[3]);
    body({{-0.2f, 0.6f}, {-0.2f, 0.0f}, {0.2f, 0.0f}, {0.2f, 0.45f}});
    for (float BETA : {0.0f, 0.3f})
        for (int IST : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "BETA " << BETA << " IST " << IST);
            strain(0.004f, 0.75f, BETA, -0.003f);
            ASSERT_TRUE(run(IST));
            Quadrature q{0.004, 0.75, std::cos(static_cast<double>(BETA)), {B[0], B[1], B[2], B[3]}};
            const double ASV =
                Quadrature::integrate([&](double z) { return q.secant(z) * Quadrature::width(z); });
            const double YES =
                Quadrature::integrate([&](double z) { return q.secant(z) * z * Quadrature::width(z); }) / ASV;
            auto E = [&](double z) { return IST == 1 ? q.tangent(z) : q.secant(z); };
            const double EIZ = Quadrature::integrate([&](double z) { return E(z) * Quadrature::y2(z); });
            const double EIY = Quadrature::integrate(
                [&](double z) { return E(z) * (z - YES) * (z - YES) * Quadrature::width(z); });
            const double SINTB = Quadrature::integrate([&](double z) {
                return q.sigma(z) * (Quadrature::y2(z) + (z - YES) * (z - YES) * Quadrature::width(z));
            });
            EXPECT_NEAR(BIEG.AID / ASV, 1.0, 1e-5);
            EXPECT_NEAR(BIEG.YSID / YES, 1.0, 1e-5);
            EXPECT_NEAR(EIz() / EIZ, 1.0, 1e-5);
            EXPECT_NEAR(BIEG.TXZ / EIY, 1.0, 1e-5);
            EXPECT_NEAR(BIEG.TXS / SINTB, 1.0, 1e-5);
        }
}

// The inverted T of N11G (web 0.22 m, flange 0.70 m from z = 0.98 to 1.20) with its neutral axis 0.2 mm,
// 1 mm and 5 mm inside the flange: the stiffnesses of the final compression body are the integrals over
// the outline up to the axis. The strip of the flange stays in the body however thin (below 1 cm it was
// dropped: EIz 0.9 %, 4.5 % and 19 % low).
TEST_F(SectionStiffness, BodyOfAStateWhoseAxisLiesJustInsideAWideFlange) {
    const float B[4] = {36000.0f, 8.0e6f, 6.0e8f, 5.0e10f};
    law(B[0], B[1], B[2], B[3]);
    FVec<float, NBD_ + 1> XBN, YBN;
    const float outline[8][2] = {{-0.35f, 1.2f}, {-0.35f, 0.98f}, {-0.11f, 0.98f}, {-0.11f, 0.0f},
                                 {0.11f, 0.0f},  {0.11f, 0.98f},  {0.35f, 0.98f},  {0.35f, 1.2f}};
    for (int i = 1; i <= 8; ++i) XBN(i) = outline[i - 1][0], YBN(i) = outline[i - 1][1];
    DIMS.NB = 8;
    for (float inside : {0.0002f, 0.001f, 0.005f}) {
        SCOPED_TRACE(inside);
        const float DY = 0.98f + inside;
        strain(0.0015f, DY, 0.0f, -0.0015f * DY);
        ASSERT_TRUE(compression_body(XBN, YBN, 8, 0.0f, VERF.AE, DY, XD, YD));
        ASSERT_TRUE(run(1));
        // Simpson over the web and over the strip of the flange, each 2000 intervals.
        Quadrature q{0.0015, DY, 1.0, {B[0], B[1], B[2], B[3]}};
        auto integral = [&](const std::function<double(double, double)>& f) {  // f(z, width)
            double sum = 0.0;
            for (const auto& [a, b, w] : {std::tuple{0.0, 0.98, 0.22}, std::tuple{0.98, double(DY), 0.70}}) {
                const int n = 2000;
                const double h = (b - a) / n;
                double part = f(a, w) + f(b, w);
                for (int i = 1; i < n; ++i) part += (i % 2 ? 4.0 : 2.0) * f(a + i * h, w);
                sum += part * h / 3.0;
            }
            return sum;
        };
        const double ASV = integral([&](double z, double w) { return q.secant(z) * w; });
        const double YES = integral([&](double z, double w) { return q.secant(z) * z * w; }) / ASV;
        const double EIZ = integral([&](double z, double w) { return q.tangent(z) * w * w * w / 12.0; });
        const double EIY =
            integral([&](double z, double w) { return q.tangent(z) * (z - YES) * (z - YES) * w; });
        EXPECT_NEAR(BIEG.YSID / YES, 1.0, 1e-5);
        EXPECT_NEAR(EIz() / EIZ, 1.0, 1e-5);
        EXPECT_NEAR(BIEG.TXZ / EIY, 1.0, 1e-5);
    }
}

TEST_F(SectionStiffness, BarsAndTendonsCountBySecantInTheCentroidAndByTheChosenModulusInTheStiffness) {
    law(30.0e6f);
    rectangle();
    strain(0.0f, 0.0f, 0.0f, -0.001f);
    // A yielded bar (tangent 0, secant 8.7e7) and a tendon in its elastic range, both at y = 0.1.
    DIMS.NF = 1;
    XF(1) = 0.1f, YF(1) = 0.9f, FE(1) = 0.001f;
    EMF(1, 1) = 0.0f, EMF(1, 2) = 8.7e7f, SIGE(1) = 435000.0f;
    DIMS.NV = 1;
    XV(1) = -0.1f, YV(1) = 0.8f, FV(1) = 0.0005f;
    EMV(1, 1) = EMV(1, 2) = 1.95e8f, SIGV(1) = 900000.0f;

    const double Ec = 30.0e6, Ac = 0.4, Es = 8.7e7, As = 0.001, Ep = 1.95e8, Ap = 0.0005;
    const double ASV = Ec * Ac + Es * As + Ep * Ap;
    const double YES = (Ec * Ac * 0.5 + Es * As * 0.9 + Ep * Ap * 0.8) / ASV;
    const double EIYc = Ec * (0.4 / 12.0 + Ac * (0.5 - YES) * (0.5 - YES));
    for (int IST : {1, 2}) {
        SCOPED_TRACE(IST);
        ASSERT_TRUE(run(IST));
        EXPECT_NEAR(BIEG.AID / ASV, 1.0, 1e-6);
        EXPECT_NEAR(BIEG.YSID, YES, 1e-6);
        const double bar = IST == 2 ? Es * As : 0.0;  // the yielded bar leaves both stiffnesses under IST 1
        EXPECT_NEAR(BIEG.TYID / (bar * 0.01 + Ep * Ap * 0.01), 1.0, 1e-6);
        EXPECT_NEAR(BIEG.TYZ, Ec * 0.4 * 0.4 * 0.4 / 12.0, 0.02);
        const double EIY = EIYc + bar * (0.9 - YES) * (0.9 - YES) + Ep * Ap * (0.8 - YES) * (0.8 - YES);
        EXPECT_NEAR(BIEG.TXZ / EIY, 1.0, 1e-6);
        // The stress integrals count every bar and tendon.
        EXPECT_NEAR(BIEG.TYS / (435000.0 * As * (0.01 + (0.9 - YES) * (0.9 - YES))), 1.0, 1e-6);
        EXPECT_NEAR(BIEG.TXYS / (900000.0 * Ap * (0.01 + (0.8 - YES) * (0.8 - YES))), 1.0, 1e-6);
        // The copies measured from the centroid; the body closed with its first corner.
        EXPECT_EQ(XFH(1), 0.1f);
        EXPECT_FLOAT_EQ(YFH(1), YF(1) - BIEG.YSID);
        EXPECT_EQ(XVH(1), -0.1f);
        EXPECT_FLOAT_EQ(YVH(1), YV(1) - BIEG.YSID);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(XDH(i), XD(i));
            EXPECT_FLOAT_EQ(YDH(i), YD(i) - BIEG.YSID);
        }
        EXPECT_EQ(XDH(5), XDH(1));
        EXPECT_EQ(YDH(5), YDH(1));
    }
}

TEST_F(SectionStiffness, KeepsTheGirderEndWordsBitForBit) {
    law(30.0e6f, 2.0e9f);
    rectangle();
    strain(0.002f, 1.2f, 0.1f, -0.0024f);
    float* w = &BIEG.AID;
    for (int i = 0; i < 17; ++i) w[i] = 0.1f * static_cast<float>(i + 1) + 1.0e-7f;
    const Bieg before = BIEG;
    ASSERT_TRUE(run(1));
    const float* b = &before.AID;
    for (int word : {2, 3, 5, 6, 8, 9, 10, 11, 17})
        EXPECT_EQ(std::memcmp(&w[word - 1], &b[word - 1], sizeof(float)), 0) << "word " << word;
    for (int word : {1, 4, 7, 12, 13, 14, 15, 16}) EXPECT_NE(w[word - 1], b[word - 1]) << "word " << word;
}

TEST_F(SectionStiffness, StateWithoutSecantStiffnessHasNoCentroid) {
    // No compression body, and the only bar has no secant modulus: no elastic centroid.
    law(30.0e6f);
    strain(0.0f, 0.0f, 0.0f, 0.0f);
    DIMS.ND = 0;
    DIMS.NF = 1;
    XF(1) = 0.1f, YF(1) = 0.9f, FE(1) = 0.001f, SIGE(1) = 435000.0f;
    BIEG.YSID = 0.37f;
    BIEG.TYID = BIEG.TYZ = BIEG.TXZ = BIEG.TXS = BIEG.TYS = BIEG.TXYS = 5.0f;
    EXPECT_FALSE(run(1));
    EXPECT_EQ(BIEG.AID, 0.0f);
    EXPECT_EQ(BIEG.YSID, 0.37f);
    EXPECT_EQ(EIz(), 0.0);
    EXPECT_EQ(BIEG.TXZ, 0.0f);
    EXPECT_EQ(BIEG.TXS, 0.0f);
    EXPECT_EQ(BIEG.TYS, 0.0f);
    EXPECT_EQ(BIEG.TXYS, 0.0f);
    EXPECT_FLOAT_EQ(YFH(1), 0.9f - 0.37f);
    EXPECT_TRUE(std::isfinite(YFH(1)));

    // A body under a law whose secant modulus is negative at that strain has none either.
    rectangle();
    law(1000.0f, 2.0e6f);
    strain(0.0f, 0.0f, 0.0f, -0.003f);
    DIMS.NF = 0;
    EXPECT_FALSE(run(2));
    EXPECT_EQ(BIEG.YSID, 0.37f);
    EXPECT_EQ(EIz(), 0.0);
}

// A uniform strain is the limit of the curved states around it: with tangent moduli its stiffnesses are
// those of the tangent of the law at its strain, with secant moduli those of the secant, and both equal the
// stiffnesses of a state whose curvature tends to zero (the whole rectangle compressed, the neutral axis far
// below it). So is the stress integral, which takes the stress of the strain either way. Before, a uniform
// state took the secant for the tangent: here EIz 27 % above its curved neighbours.
TEST_F(SectionStiffness, UniformStrainIsTheLimitOfTheCurvedStates) {
    const float RD = -0.0008f;
    for (const int IST : {1, 2}) {
        SCOPED_TRACE(IST);
        double uniform[4] = {}, curved[4] = {};
        for (const bool flat : {true, false}) {
            SetUp();
            rectangle();
            law(3.0e7f, 8.0e9f, 1.0e12f, -5.0e14f);
            // The curved state: a strain gradient of 1e-7 per metre, RD at the top edge z = 0.
            const float AE = 1.0e-7f;
            if (flat)
                strain(0.0f, 1.0e10f, 0.0f, RD);
            else
                strain(AE, -RD / AE, 0.0f, RD);
            ASSERT_TRUE(run(IST));
            double* v = flat ? uniform : curved;
            v[0] = EIz();
            v[1] = BIEG.TXZ;
            v[2] = BIEG.TXS;
            v[3] = BIEG.AID;
        }
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(uniform[k] / curved[k], 1.0, 2e-4) << k;
        // The modulus itself: the tangent B1 + 2 B2 e + 3 B3 e^2 + 4 B4 e^3, or the secant.
        const double e = RD, t = 3.0e7 + 2.0 * 8.0e9 * e + 3.0 * 1.0e12 * e * e + 4.0 * -5.0e14 * e * e * e,
                     sec = 3.0e7 + 8.0e9 * e + 1.0e12 * e * e + -5.0e14 * e * e * e;
        EXPECT_NEAR(uniform[0] / ((IST == 1 ? t : sec) * 0.4 * 0.4 * 0.4 / 12.0), 1.0, 1e-5);
    }
}

}  // namespace
}  // namespace talvor::testing
