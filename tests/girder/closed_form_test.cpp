// The closed-form second-order solution: the constants and the integral table against quadrature of
// their defining integrals, the classical critical moment of a rectangular girder of constant stiffness
// (against the textbook formula with C1 and C2), duo-pitch girders against a sine series of their energy,
// and the guards of the states without a finite second-order solution.
#include "girder/closed_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "frame/geometry_helpers.h"
#include "girder/records.h"
#include "girder/twist_energy.h"
#include "girder/twist_series_reference.h"

using namespace talvor;
using talvor::testing::element_critical_moment;
using talvor::testing::one_term_moment;
using talvor::testing::series_critical_moment;
using talvor::testing::series_response;
using talvor::testing::TaperedGirder;

namespace {

constexpr float PI4B = 3.1415927f;
constexpr double FK5_EXACT = 1.0 / (std::numbers::pi * std::numbers::pi);

// Relative agreement of a 4-byte result with a reference.
::testing::AssertionResult near_rel(double value, double ref, double tol = 2e-5) {
    if (std::fabs(value - ref) <= tol * std::fabs(ref)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << value << " differs from " << ref << " by more than " << tol << " relative";
}

// Every input and output of one FORMEL call, with the constants of the program's pi and the integrals
// of the current PARKOF.
struct Step {
    int NH = 0;
    float TLVORH = 30, U0 = 0, T0 = 0, BRUCHM = 1, EIR = 0, EIY0 = 0, GID0 = 0, BMUG0 = 0, BMUGD = 0,
          BMUQ0 = 0, YL = 0, YLG = 0, YG0 = 0, YQ0 = 0, YM = 0, DYG = 0, DYQ = 0;
    float VM0 = 0, VMD = 0, FLA = -9, F2P = 0, F3P = 0, F4P = 0, F5P = 0, F1H = -9, F2HP = -9, F5DY = -9,
          F5DM = -9, FC = 0, FC1 = 0, AMXK = 0, SHFK = 0, ETAKIQ = 0, UM = 0, Z1 = 0, Z2 = 0, Z3 = 0, FN1 = 0,
          FN2 = 0, FN3 = 0, T1 = 0;
    TwistShape TW{};
    bool nofinite = false;

    void run() {
        const ClosedFormConstants c = closed_form_constants(PI4B);
        double FPI1PB, FPI1PT, FPI3P, FPI6;
        PARFAK(c.FK5, FPI1PB, FPI1PT, FPI3P, FPI6);
        nofinite = FORMEL(NH, TLVORH, U0, T0, BRUCHM, EIR, EIY0, GID0, BMUG0, BMUGD, BMUQ0, YL, YLG, YG0, YQ0,
                          YM, DYG, DYQ, PI4B, c.PI2, c.FPI2, c.FPI3, FPI6, c.FPI7, c.FPI8, c.WU1, c.FK2,
                          c.FK3, c.FK5, FPI1PB, FPI1PT, FPI3P, VM0, VMD, FLA, F2P, F3P, F4P, F5P, F1H, F2HP,
                          F5DY, F5DM, TW, FC, FC1, AMXK, SHFK, ETAKIQ, UM, Z1, Z2, Z3, FN1, FN2, FN3, T1);
    }
    bool all_finite() const {
        for (float v : {VM0, VMD,  FLA,  F2P,    F3P, F4P, F5P, F1H, F2HP, F5DY, F5DM, FC,
                        FC1, AMXK, SHFK, ETAKIQ, UM,  Z1,  Z2,  Z3,  FN1,  FN2,  FN3,  T1})
            if (!std::isfinite(v)) return false;
        return true;
    }
};

// The reference girder: a rectangle 0.4 m wide and 1.6 m high, E = 33e6 kN/m^2, nu = 0.2, L = 30 m, of
// constant stiffness, loaded at the shear centre.
Step reference_girder() {
    Step s;
    const float E = 33.0e6f, G = E / (2.0f * 1.2f);
    float It = 0;
    VENANT(0.4f, 0.0f, 1.6f, 0.0f, It);
    s.EIY0 = E * (1.6f * 0.4f * 0.4f * 0.4f / 12.0f);
    s.GID0 = G * It;
    s.TLVORH = 30.0f;
    return s;
}

class ClosedForm : public ::testing::Test {
  protected:
    void SetUp() override { reset_girder_records(); }
    void TearDown() override { reset_girder_records(); }
};

// ---- constants ----------------------------------------------------------------------------------------

TEST(ClosedFormConstants, MomentShapeConstantsEqualTheirIntegrals) {
    const ClosedFormConstants c = closed_form_constants(PI4B);
    // 15 pi^4 int M^2 sin^2 (quadrature).
    EXPECT_TRUE(near_rel(c.FPI1, 569.63636413600975, 1e-6));
    // int t sin^2 and int t^2 sin^2 of the triangle.
    EXPECT_TRUE(near_rel(c.FPI7, 0.35132118364233777, 1e-6));
    EXPECT_TRUE(near_rel(c.FPI8, 0.26798785030900444, 1e-6));
}

TEST(ClosedFormConstants, PrecisionOfEachConstant) {
    const ClosedFormConstants c = closed_form_constants(PI4B);
    EXPECT_EQ(c.PIR8, 3.1415927410125732);
    EXPECT_EQ(c.FK5, 1.0 / (3.1415927410125732 * 3.1415927410125732));
    EXPECT_EQ(c.FK3, 1.0);
    // The 4-byte 2/3 and 1/6 widened, not the 8-byte ones.
    EXPECT_EQ(c.FK4, static_cast<float>(0.6666666865348816 - 2.0 * c.FK5));
    EXPECT_EQ(c.FK2, -c.FK4);
    EXPECT_EQ(c.FPI8, static_cast<float>(c.FK5 + 0.1666666716337204));
    EXPECT_TRUE(near_rel(c.FK1, 1.28252, 5e-6));
    EXPECT_TRUE(near_rel(c.WU1, 1.1324826, 2e-6));
    EXPECT_TRUE(near_rel(c.PI1, 2.0 / std::numbers::pi, 1e-6));
    EXPECT_TRUE(near_rel(c.FPI2, std::numbers::pi * std::numbers::pi / 3.0 + 1.0, 1e-6));
    EXPECT_TRUE(near_rel(c.FPI3, std::numbers::pi * std::numbers::pi / 3.0 - 1.0, 1e-6));
}

// ---- integrals ----------------------------------------------------------------------------------------

TEST_F(ClosedForm, MomentsOfTheSineSquareAgainstQuadrature) {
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
    const auto m = sine_square_moments(FK5_EXACT);
    for (int n = 0; n <= 12; ++n) EXPECT_NEAR(m[static_cast<std::size_t>(n)], ref[n], 1e-12) << "n = " << n;
}

// Each coefficient of the table is the integral of xi^j against its shape: a unit coefficient c_j alone
// gives it. Columns: 2 sin^2; 2 M sin^2 - M' sin(2 pi xi)/pi (numeric quadrature).
TEST_F(ClosedForm, EveryTableCoefficientAgainstQuadrature) {
    const double ref[6][2] = {{0.5, 0.23201214969099557},
                              {0.28267274151216443, 0.098678816357662222},
                              {0.17400911226824667, 0.032012149690995563},
                              {0.11407778973968873, -0.00074664855948908412},
                              {0.078512620568810712, -0.016551512601882718},
                              {0.056168417729190373, -0.023744777957366629}};
    for (int j = 1; j <= 6; ++j) {
        reset_girder_records();
        PARKOF.P6B(j) = 1.0;
        PARKOF.P6T(j) = 1.0;
        double FPI1PB, FPI1PT, FPI3P, FPI6;
        PARFAK(FK5_EXACT, FPI1PB, FPI1PT, FPI3P, FPI6);
        const double* r = ref[j - 1];
        EXPECT_NEAR(FPI1PB, r[0], 1e-12) << "j = " << j;
        EXPECT_NEAR(FPI1PT, r[0], 1e-12) << "j = " << j;
        EXPECT_NEAR(FPI3P, r[1], 1e-12) << "j = " << j;
        // B T = xi^(2j): the moment m_2j.
        EXPECT_NEAR(FPI6, sine_square_moments(FK5_EXACT)[static_cast<std::size_t>(2 * j)], 1e-15);
    }
}

// A full pair of polynomials: the integrals of B and T by quadrature.
TEST_F(ClosedForm, MixedPolynomialsAgainstQuadrature) {
    const double b[6] = {0.3, -0.2, 0.5, 0, 0.1, -0.05}, t[6] = {0.1, 0.4, -0.3, 0.2, 0, 0.02};
    for (int j = 1; j <= 6; ++j) {
        PARKOF.P6B(j) = b[j - 1];
        PARKOF.P6T(j) = t[j - 1];
    }
    double FPI1PB, FPI1PT, FPI3P, FPI6;
    PARFAK(FK5_EXACT, FPI1PB, FPI1PT, FPI3P, FPI6);
    EXPECT_NEAR(FPI1PB, 0.18551284900211198, 1e-12);
    EXPECT_NEAR(FPI1PT, 0.13480528922691334, 1e-12);
    EXPECT_NEAR(FPI3P, 0.065406044118944059, 1e-12);
    EXPECT_NEAR(FPI6, 0.032277778664629331, 1e-12);
}

// The one-term energy integrals of a duo-pitch girder against adaptive quadrature of their definitions:
// EIz/EIz0 = 1 + 1.6 xi (1 - xi), a GIt curve of degree 5, 30 % of the moment from the triangular load.
TEST_F(ClosedForm, DuoPitchIntegralsAgainstQuadrature) {
    const double b[6] = {-1.6, 1.6, 0, 0, 0, 0}, t[6] = {-1.2, 1.2, 0.3, -0.6, 0.3, 0};
    for (int j = 1; j <= 6; ++j) {
        PARKOF.P6B(j) = b[j - 1];
        PARKOF.P6T(j) = t[j - 1];
    }
    // The shares 0.7 and 0.3 are 4-byte reals: agreement to their precision.
    const DuoPitchFactors f = duo_pitch_factors(FK5_EXACT, 0.7f, 0.3f);
    EXPECT_NEAR(f.J, 0.28044476909754845, 1e-8);
    EXPECT_NEAR(f.GC, 1.1365171358219013, 1e-12);
    EXPECT_NEAR(f.MC, 0.44824370886990994, 1e-8);
}

TEST_F(ClosedForm, LinearBendingPolynomialAloneHasNoProductTerm) {
    PARKOF.P6B(1) = 1.0;
    double FPI1PB, FPI1PT, FPI3P, FPI6;
    PARFAK(FK5_EXACT, FPI1PB, FPI1PT, FPI3P, FPI6);
    EXPECT_DOUBLE_EQ(FPI1PB, 0.5);
    EXPECT_EQ(FPI1PT, 0.0);
    EXPECT_EQ(FPI6, 0.0);
}

// ---- constant stiffness, parallel chords ---------------------------------------------------------------

TEST_F(ClosedForm, ConstantStiffnessFactors) {
    double I[4];
    PARFAK(closed_form_constants(PI4B).FK5, I[0], I[1], I[2], I[3]);
    for (double v : I) EXPECT_EQ(v, 0.0);

    Step s = reference_girder();
    s.BRUCHM = 20000;
    s.BMUQ0 = 20000;
    s.run();
    EXPECT_FALSE(s.nofinite);
    EXPECT_EQ(s.F3P, 1.0f);
    EXPECT_TRUE(near_rel(s.F5P, 0.101321, 1e-5));
    EXPECT_TRUE(near_rel(s.F2P, -0.464025, 1e-5));
    EXPECT_EQ(s.F4P, -s.F2P);
    EXPECT_EQ(s.FLA, 0.0f);
    EXPECT_TRUE(near_rel(s.FC, 1.1324826 * std::numbers::pi));
    EXPECT_EQ(s.F1H, -9.0f);  // duo-pitch factors untouched
    EXPECT_EQ(s.F5DM, -9.0f);
}

// The classical critical moment of the rectangle, M_cr = C1 pi/L sqrt(EIz GIt) (C1 = 1.1325 for the
// parabolic moment), with the load height through C2 = 4 C1/pi^2 (textbook values, computed apart).
TEST_F(ClosedForm, ClassicalCriticalMomentOfARectangle) {
    Step s = reference_girder();
    EXPECT_TRUE(near_rel(s.EIY0, 281600.0, 1e-6));
    EXPECT_TRUE(near_rel(s.GID0, 395384.68, 2e-6));

    // Load at the shear centre.
    s.BRUCHM = s.BMUQ0 = 20000;
    s.run();
    EXPECT_TRUE(near_rel(s.AMXK, 39571.853));

    // Load on the top chord, 0.8 m above the shear centre: eta,kr = 1 at the textbook M_cr.
    s.YL = -0.8f;
    s.BRUCHM = s.BMUQ0 = 38308.570f;
    s.run();
    EXPECT_TRUE(near_rel(s.SHFK, 1.0));
    EXPECT_TRUE(near_rel(s.AMXK, 38308.570));

    // Shear centre 0.1 m below the elastic centroid.
    s.YL = 0;
    s.YM = 0.1f;
    s.BRUCHM = s.BMUQ0 = 20000;
    s.run();
    EXPECT_TRUE(near_rel(s.AMXK, 39388.502));
}

TEST_F(ClosedForm, PreDeflectionAtHalfTheCriticalMoment) {
    Step s = reference_girder();
    s.U0 = 30.0f / 500.0f;
    s.BRUCHM = s.BMUQ0 = 0.5f * 39571.853f;
    s.run();
    EXPECT_FALSE(s.nofinite);
    EXPECT_TRUE(near_rel(s.SHFK, 2.0));
    EXPECT_TRUE(near_rel(s.ETAKIQ, 4.0 / 3.0));
    EXPECT_TRUE(near_rel(s.UM, 0.08));
    EXPECT_TRUE(near_rel(s.T1, 0.0059139338));
    EXPECT_EQ(s.Z3, 0.0f);
}

// A pre-twist alone at half the critical moment, loaded at the shear centre: the lateral bending of
// My theta,0 is amplified like a pre-deflection, so theta,1 = (eta,ki - 1) theta,0 = theta,0/3.
TEST_F(ClosedForm, PreTwistAtHalfTheCriticalMoment) {
    Step s = reference_girder();
    s.T0 = 0.01f;
    s.BRUCHM = s.BMUQ0 = 0.5f * 39571.853f;
    s.run();
    EXPECT_FALSE(s.nofinite);
    EXPECT_TRUE(near_rel(s.ETAKIQ, 4.0 / 3.0));
    EXPECT_EQ(s.UM, 0.0f);
    EXPECT_TRUE(near_rel(s.T1, 0.01 / 3.0, 1e-4));
}

TEST_F(ClosedForm, FarBelowTheCriticalMomentThePreDeflectionStays) {
    Step s = reference_girder();
    s.U0 = 0.06f;
    s.BRUCHM = s.BMUQ0 = 39.571853f;
    s.run();
    EXPECT_TRUE(near_rel(s.ETAKIQ, 1.000001, 1e-6));
    EXPECT_TRUE(near_rel(s.UM, 0.06, 1e-5));
}

// ---- duo-pitch girders ----------------------------------------------------------------------------------

// Stiffness ratios 1 - a1 u - a2 u^2 - a3 u^3 with u = 4 xi (1 - xi) (symmetric, 1 at the supports) as
// the coefficients of PARKOF, and the same curve as a function.
struct Ratio {
    double a1 = 0, a2 = 0, a3 = 0;
    void coefficients(FVec<double, 6>& c) const {
        const double k[6] = {4 * a1,   -4 * a1 + 16 * a2, -32 * a2 + 64 * a3, 16 * a2 - 192 * a3,
                             192 * a3, -64 * a3};
        for (int j = 1; j <= 6; ++j) c(j) = k[j - 1];
    }
    double operator()(double xi) const {
        const double u = 4.0 * xi * (1.0 - xi);
        return 1.0 - a1 * u - a2 * u * u - a3 * u * u * u;
    }
};

// The girder of a duo-pitch step as the series reference takes it.
TaperedGirder tapered(const Step& s, const Ratio& e, const Ratio& g) {
    TaperedGirder G;
    G.L = s.TLVORH;
    G.EIY0 = s.EIY0;
    G.GID0 = s.GID0;
    G.EIR = s.EIR;
    G.YM = s.YM;
    G.M = s.BRUCHM;
    G.U0 = s.U0;
    G.T0 = s.T0;
    G.VM0 = s.VM0;
    G.VMD = s.VMD;
    G.BMUQ0 = s.BMUQ0;
    G.BMUG0 = s.BMUG0;
    G.BMUGD = s.BMUGD;
    G.YQ0 = s.YQ0;
    G.YG0 = s.YG0;
    G.DYQ = s.DYQ;
    G.DYG = s.DYG;
    G.e = e;
    G.g = g;
    return G;
}

// The moment that the one-term closed form gives with the factors k1 to k5 of a duo-pitch step as the
// page prints them.
double closed_form_of_factors(const Step& s, const TaperedGirder& G) {
    return one_term_moment(G, {s.F1H, s.F2HP, s.F3P, s.F4P, s.F5P, s.F5DY, s.F5DM}, PI4B);
}

// The critical moment and the second-order twist of duo-pitch girders whose stiffnesses fall into the span
// (cracked girders) or rise to it (a tapered elastic girder), or stay (a girder of constant stiffness with
// half its moment from the triangular load), with the shear centre above and below the centroid, against
// two references of the same energy on the same curves: a series of 30 sine terms, and a twist linear
// over 4000 elements, which follows a twist as short as an element. The critical moment lies at most 1 %
// above the elements' and not more than 2 % below; where the girder does not twist locally, so it does
// against the series. Where the shear centre lies below the centroid and the St. Venant factor
// GIt + EIr m - 2 zM My vanishes in the span (GIt falling to about a tenth, EIr negative), the twist
// gathers there and the series stays far above the elements (up to twice): the critical moment is then the
// moment at which the factor vanishes. The factors printed give the series' root in the closed form. The
// twist of the energy, (Z1 + Z3)/(N1 + N2 + N3), is the series' within 1 %, and the printed one, with Z2
// added, at least 0.98 of it.
TEST_F(ClosedForm, DuoPitchCriticalMomentAndTwistAgainstASineSeriesOfTheSameEnergy) {
    const struct {
        const char* girder;
        Ratio e, g;
        float YM, U0, T0;
        float EIR = 4000.0f;  // EIr; relative to GIt0 where `relative`
        bool relative = false;
        bool local = false;  // the girder twists locally below the series' root
    } cases[] = {
        {"T girder, GIt falls to a tenth, late", {0, 0.4, 0}, {0, 0, 0.9}, -0.15f, 0.06f, 0.0f},
        {"T girder, GIt falls to a tenth, early", {0, 0.43, 0}, {0, 0.9, 0}, -0.15f, 0.06f, 0.0f},
        {"GIt to a tenth over most of the span", {0.4, 0, 0}, {1.5, -0.6, 0}, -0.15f, 0.06f, 0.01f},
        {"prestressed I girder", {0, 0.42, 0}, {0, 0.44, 0}, -0.15f, 0.06f, 0.0f},
        {"reinforced rectangle", {0.47, 0, 0}, {0, 0.68, 0}, -0.15f, 0.06f, 0.0f},
        {"tapered, uncracked", {-0.4, 0, 0}, {-0.45, 0, 0}, -0.15f, 0.06f, 0.0f},
        {"lateral stiffness falls to 0.3, torsional stiffness constant",
         {0, 0.7, 0},
         {},
         -0.15f,
         0.06f,
         0.0f},
        {"lateral stiffness falls to 0.3, torsional stiffness to 0.7",
         {0, 0.7, 0},
         {0, 0.3, 0},
         -0.15f,
         0.06f,
         0.0f},
        {"constant stiffness, pre-twist against the pre-deflection", {}, {}, -0.15f, 0.06f, -0.01f},
        {"shear centre below the centroid, GIt to a tenth", {0, 0.4, 0}, {0, 0, 0.9}, 0.15f, 0.06f, 0.0f},
        {"shear centre far below the centroid, reinforced rectangle",
         {0.47, 0, 0},
         {0, 0.68, 0},
         0.3f,
         0.06f,
         0.01f},
        {"shear centre below, GIt to 0.11, EIr = -0.08 GIt0: twists locally just below the series' root",
         {0, 0.33, 0},
         {0, 0, 0.887},
         0.35f,
         0.06f,
         0.0f,
         -0.08f,
         true,
         true},
        {"shear centre 0.38 m below, GIt to 0.12, EIr = -0.11 GIt0: twists locally",
         {0, 0.484, 0},
         {0, 0, 0.879},
         0.38f,
         0.06f,
         0.0f,
         -0.11f,
         true,
         true},
        {"shear centre 0.25 m below, GIt to 0.18 early, EIr = -0.18 GIt0: twists locally",
         {0, 0.109, 0},
         {0, 0.819, 0},
         0.245f,
         0.06f,
         0.005f,
         -0.179f,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.girder);
        reset_girder_records();
        c.e.coefficients(PARKOF.P6B);
        c.g.coefficients(PARKOF.P6T);
        Step s = reference_girder();
        s.NH = 1;
        s.U0 = c.U0;
        s.T0 = c.T0;
        s.YM = c.YM;
        s.EIR = c.relative ? c.EIR * s.GID0 : c.EIR;
        s.BMUQ0 = 5000;
        s.BMUG0 = 3000;
        s.BMUGD = 2000;
        s.BRUCHM = s.BMUQ0 + s.BMUG0 + s.BMUGD;
        s.YQ0 = -0.5f;
        s.DYQ = -0.2f;
        s.YG0 = 0.2f;
        s.DYG = -0.05f;
        s.run();
        TaperedGirder G = tapered(s, c.e, c.g);
        // The acting moment at 80 % of the critical moment, where the twist is amplified fivefold.
        const float scale = static_cast<float>(0.8 * element_critical_moment(G, 4000) / s.BRUCHM);
        for (float* m : {&s.BMUQ0, &s.BMUG0, &s.BMUGD, &s.BRUCHM}) *m *= scale;
        s.run();
        ASSERT_FALSE(s.nofinite);
        G = tapered(s, c.e, c.g);
        const double elements = element_critical_moment(G, 4000), series = series_critical_moment(G, 30);
        EXPECT_LE(s.AMXK, 1.01 * elements);
        EXPECT_GE(s.AMXK, 0.98 * elements);
        EXPECT_EQ(s.TW.local, c.local);
        if (c.local) {
            EXPECT_LT(s.AMXK, series);
            EXPECT_TRUE(near_rel(s.TW.MEIG, series, 0.01));
        } else {
            EXPECT_LE(s.AMXK, 1.01 * series);
            EXPECT_GE(s.AMXK, 0.98 * series);
        }
        // The factors printed give the series' root, and c is that of the critical moment.
        EXPECT_TRUE(near_rel(closed_form_of_factors(s, G), c.local ? s.TW.MEIG : s.AMXK, 1e-4));
        EXPECT_TRUE(near_rel(s.FC * std::sqrt(s.EIY0 * s.GID0) / s.TLVORH, s.AMXK, 1e-5));
        const double twist = series_response(G, 30);
        const double energy = (s.Z1 + s.Z3) / (s.FN1 + s.FN2 + s.FN3);
        EXPECT_NEAR(energy, twist, 0.01 * std::fabs(twist));
        EXPECT_GE(std::fabs(s.T1 + s.T0), 0.98 * std::fabs(twist + s.T0));
    }
}

// A duo-pitch girder of constant stiffness under the uniform-load moment alone, with its loads at constant
// heights, has the energy of a girder with parallel chords: the series finds a critical moment a little
// below the closed form's one-term sine (0.5 % for the parabolic moment), and the twist is that of the
// series.
TEST_F(ClosedForm, DuoPitchOfConstantStiffnessAgainstItsParallelChordTwin) {
    Step p = reference_girder();
    p.U0 = 0.06f;
    p.YM = 0.1f;
    p.EIR = 5000.0f;
    p.BRUCHM = 20000;
    p.BMUQ0 = 12000;
    p.BMUG0 = 8000;
    p.YL = -0.8f;
    p.YLG = 0.1f;
    p.run();
    Step d = p;
    d.NH = 1;
    d.YQ0 = p.YL;
    d.YG0 = p.YLG;
    d.run();
    EXPECT_EQ(d.VM0, 1.0f);
    EXPECT_EQ(d.VMD, 0.0f);
    EXPECT_FALSE(d.TW.local);
    EXPECT_LT(d.AMXK, p.AMXK);
    EXPECT_GT(d.AMXK, 0.99 * p.AMXK);
    const TaperedGirder G = tapered(d, Ratio{}, Ratio{});
    EXPECT_TRUE(near_rel(d.AMXK, series_critical_moment(G, 30), 1e-4));
    EXPECT_TRUE(near_rel((d.Z1 + d.Z3) / (d.FN1 + d.FN2 + d.FN3), series_response(G, 30), 1e-3));
}

// The energy of a duo-pitch girder that is not positive without moment (a shear centre below the
// centroid with a negative EIr where the torsional stiffness has fallen to a tenth: the twist at midspan
// costs nothing) has no critical moment, never a negative one; nor has one whose St. Venant factor
// GIt + EIr m is not positive at a section alone (a twist that short costs nothing either, which the
// elements find and a series of 30 sines does not); nor has a girder with parallel chords whose one-term
// energy is not positive without moment. A fitted GIt curve that falls below zero inside the span counts as
// a thousandth of the support's there: a small positive critical moment, as the elements find it, every
// result a number.
TEST_F(ClosedForm, EnergyWithoutMomentDecidesWhetherThereIsACriticalMoment) {
    const struct {
        const char* girder;
        int NH;
        Ratio g;
        float EIR;  // over GIt0
        bool critical;
    } cases[] = {
        {"duo-pitch, GIt to a tenth, EIr = -0.4 GIt0", 1, {1.5, -0.6, 0}, -0.4f, false},
        {"duo-pitch, GIt to a tenth at midspan, EIr = -0.102 GIt0", 1, {0, 0, 0.9}, -0.102f, false},
        {"parallel chords, EIr = -3 GIt0", 0, {}, -3.0f, false},
        {"duo-pitch, GIt falls below zero at midspan", 1, {0, 0, 1.2}, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.girder);
        reset_girder_records();
        c.g.coefficients(PARKOF.P6T);
        Step s = reference_girder();
        s.NH = c.NH;
        s.U0 = 0.06f;
        s.YM = 0.3f;
        s.EIR = c.EIR * s.GID0;
        s.BRUCHM = s.BMUQ0 = 2000;
        s.run();
        EXPECT_TRUE(s.all_finite());
        EXPECT_GE(s.AMXK, 0.0f);
        EXPECT_EQ(s.nofinite, !c.critical);
        EXPECT_EQ(s.AMXK > 0.0f, c.critical);
        if (c.NH == 0) continue;
        const TaperedGirder G = tapered(s, Ratio{}, c.g);
        const double elements = element_critical_moment(G, 4000);
        EXPECT_EQ(elements > 0.0, c.critical);
        if (c.critical) {
            EXPECT_TRUE(near_rel(s.AMXK, elements, 0.01));
        }
    }
}

// ---- states without a finite second-order solution --------------------------------------------------

TEST_F(ClosedForm, NegativeRadicandGivesNoCriticalMoment) {
    // A load far above the shear centre: 1 + F5P FLA/GIt < 0.
    Step s = reference_girder();
    s.U0 = 0.06f;
    s.YL = -20.0f;
    s.BRUCHM = s.BMUQ0 = 30000;
    s.run();
    EXPECT_TRUE(s.nofinite);
    EXPECT_TRUE(s.all_finite());
    EXPECT_EQ(s.FC, 0.0f);
    EXPECT_EQ(s.AMXK, 0.0f);
    EXPECT_EQ(s.SHFK, 0.0f);
}

// A torsional stiffness of the support that a pulling tendon force turns negative: no critical moment,
// and every result a number, for both girder shapes.
TEST_F(ClosedForm, NegativeSupportStiffnessGivesNoCriticalMoment) {
    for (int NH : {0, 1}) {
        SCOPED_TRACE(NH);
        Step s = reference_girder();
        s.NH = NH;
        s.GID0 = -s.GID0;
        s.U0 = 0.06f;
        s.YM = 0.1f;
        s.BRUCHM = s.BMUQ0 = 20000;
        s.run();
        EXPECT_TRUE(s.nofinite);
        EXPECT_TRUE(s.all_finite());
        EXPECT_EQ(s.AMXK, 0.0f);
        EXPECT_EQ(s.FC1, 0.0f);
    }
}

TEST_F(ClosedForm, MomentExactlyAtTheCriticalOneHasNoAmplification) {
    Step s = reference_girder();
    s.U0 = 0.06f;
    s.BRUCHM = s.BMUQ0 = 20000;
    s.run();
    s.BRUCHM = s.BMUQ0 = s.AMXK;  // eta,kr = 1 exactly in 4-byte reals
    s.run();
    ASSERT_EQ(s.SHFK, 1.0f);
    EXPECT_TRUE(s.nofinite);
    EXPECT_TRUE(s.all_finite());
    EXPECT_EQ(s.ETAKIQ, 0.0f);
    EXPECT_EQ(s.UM, 0.0f);
    EXPECT_EQ(s.T1, 0.0f);
}

TEST_F(ClosedForm, NoTorsionalResistanceLeftGivesNoTwist) {
    // A permanent load below the shear centre whose load-height term N3 = 4 g1 zg/L cancels the
    // torsional resistance N1 = GIt pi^2/(2 L) exactly: 8 M_g1 zg = -GIt pi^2 (in 4-byte reals).
    Step s = reference_girder();
    s.U0 = 0.06f;
    s.T0 = 0.01f;
    s.BRUCHM = 20000;
    s.BMUG0 = 1;
    s.BMUQ0 = 19999;
    s.YLG = -(s.GID0 * closed_form_constants(PI4B).PI2) / 8.0f;
    s.run();
    ASSERT_EQ(s.FN1 + s.FN2 + s.FN3, 0.0f);
    EXPECT_TRUE(s.nofinite);
    EXPECT_TRUE(s.all_finite());
    EXPECT_EQ(s.T1, 0.0f);
}

}  // namespace
