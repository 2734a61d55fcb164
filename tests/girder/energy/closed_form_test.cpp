// The closed-form second-order solution over the stiffness rows of a pass: the constants, the integrals
// of the closed form against quadrature of their defining integrals, the classical critical moment of a
// rectangular girder of constant stiffness (against the textbook formula with C1 and C2), the lower of the
// closed form and the energy for parallel chords, duo-pitch girders against two references of the same
// energy on the same rows (a sine series and a finely divided twist), and the guards of the states without
// a finite second-order solution.
#include "girder/energy/closed_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "frame/geometry_helpers.h"
#include "girder/energy/twist_energy.h"
#include "girder/records.h"
#include "support/twist_series_reference.h"

using namespace talvor;
using talvor::testing::element_critical_moment;
using talvor::testing::element_response;
using talvor::testing::one_term_moment;
using talvor::testing::ReferenceGirder;
using talvor::testing::RowFunction;
using talvor::testing::series_critical_moment;

namespace {

constexpr float PI4B = 3.1415927f;
constexpr double FK5_EXACT = 1.0 / (std::numbers::pi * std::numbers::pi);

// Relative agreement of a 4-byte result with a reference.
::testing::AssertionResult near_rel(double value, double ref, double tol = 2e-5) {
    if (std::fabs(value - ref) <= tol * std::fabs(ref)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << value << " differs from " << ref << " by more than " << tol << " relative";
}

using Curve = std::function<double(double)>;

// The uniform-load moment shape, 1 at midspan.
double parabola(double xi) {
    return 4.0 * xi * (1.0 - xi);
}

// Rows at x/L = 0, 0.01, ..., 0.5 of the ratios e and g, of EIr/GIt0 r and of zM z.
StiffnessRows rows_of(const Curve& e, const Curve& g, const Curve& r, const Curve& z) {
    StiffnessRows R;
    R.n = 51;
    for (int k = 0; k < 51; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const double xi = 0.01 * k;
        R.xi[i] = xi;
        R.e[i] = e(xi);
        R.g[i] = g(xi);
        R.r[i] = r(xi);
        R.z[i] = z(xi);
    }
    return R;
}

// The same rows as functions, linear between them, for the references.
RowFunction row_function(const StiffnessRows& R, const std::array<double, MSDIM_>& v, double scale = 1.0) {
    RowFunction f;
    for (int k = 0; k < R.n; ++k) {
        f.x.push_back(R.xi[static_cast<std::size_t>(k)]);
        f.y.push_back(scale * v[static_cast<std::size_t>(k)]);
    }
    return f;
}

// Every input and output of one FORMEL call, with the constants of the program's pi and the integrals
// of PARFAK over the rows. The rows are those of the curves e and g, with EIr = EIR m and zM = YM along the
// span.
struct Step {
    int NH = 0;
    float TLVORH = 30, U0 = 0, T0 = 0, BRUCHM = 1, EIR = 0, EIY0 = 0, GID0 = 0, BMUG0 = 0, BMUGD = 0,
          BMUQ0 = 0, YL = 0, YLG = 0, YG0 = 0, YQ0 = 0, YM = 0, DYG = 0, DYQ = 0;
    float VM0 = 0, VMD = 0, FLA = -9, F2P = 0, F3P = 0, F4P = 0, F5P = 0, F1H = -9, F2HP = -9, F5DY = -9,
          F5DM = -9, FC = 0, FC1 = 0, AMXK = 0, SHFK = 0, ETAKIQ = 0, UM = 0, Z1 = 0, Z2 = 0, Z3 = 0, FN1 = 0,
          FN2 = 0, FN3 = 0, T1 = 0;
    TwistShape TW{};
    bool nofinite = false;
    Curve e = [](double) { return 1.0; }, g = [](double) { return 1.0; };
    StiffnessRows rows{};

    void run() {
        const double er = GID0 != 0.0f ? static_cast<double>(EIR) / GID0 : 0.0, z = YM;
        rows = rows_of(
            e, g, [er](double xi) { return er * parabola(xi); }, [z](double) { return z; });
        const ClosedFormConstants c = closed_form_constants(PI4B);
        FormelInput in{.NH = NH,
                       .TLVORH = TLVORH,
                       .U0 = U0,
                       .T0 = T0,
                       .BRUCHM = BRUCHM,
                       .EIR = EIR,
                       .EIY0 = EIY0,
                       .GID0 = GID0,
                       .BMUG0 = BMUG0,
                       .BMUGD = BMUGD,
                       .BMUQ0 = BMUQ0,
                       .YL = YL,
                       .YLG = YLG,
                       .YG0 = YG0,
                       .YQ0 = YQ0,
                       .YM = YM,
                       .DYG = DYG,
                       .DYQ = DYQ,
                       .rows = &rows};
        PARFAK(c.FK5, rows, in.FPI1PB, in.FPI1PT, in.FPI3P, in.FPI6);
        nofinite = FORMEL(in, c, VM0, VMD, FLA, F2P, F3P, F4P, F5P, F1H, F2HP, F5DY, F5DM, TW, FC, FC1, AMXK,
                          SHFK, ETAKIQ, UM, Z1, Z2, Z3, FN1, FN2, FN3, T1);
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

// Simpson's rule over the span on a fine grid: the integral of f.
double simpson(const Curve& f) {
    const int N = 20000;
    double s = 0.0;
    for (int k = 0; k <= N; ++k)
        s += (k == 0 || k == N ? 1.0 : k % 2 ? 4.0 : 2.0) * f(static_cast<double>(k) / N);
    return s / (3.0 * N);
}

// The integrals of the closed form over rows of a cracked girder (EIz falls to 0.55, GIt to 0.55 with a
// rise near the support, a row inserted beside the critical section), against Simpson's rule on the same
// rows, linear between them; rows of constant stiffness give none.
TEST_F(ClosedForm, IntegralsOverTheRowsAgainstQuadrature) {
    StiffnessRows R;
    const double xs[11] = {0.0, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.38, 0.4, 0.45, 0.5};
    const double es[11] = {1.0, 0.99, 0.88, 0.60, 0.57, 0.56, 0.55, 0.55, 0.555, 0.56, 0.577};
    const double gs[11] = {1.0, 1.04, 0.82, 0.61, 0.56, 0.546, 0.553, 0.564, 0.573, 0.605, 0.649};
    R.n = 11;
    for (int k = 0; k < 11; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        R.xi[i] = xs[k];
        R.e[i] = es[k];
        R.g[i] = gs[k];
    }
    const RowFunction e = row_function(R, R.e), g = row_function(R, R.g);
    const double PI = std::numbers::pi;
    const auto s2 = [PI](double xi) { return 2.0 * std::sin(PI * xi) * std::sin(PI * xi); };
    double FPI1PB, FPI1PT, FPI3P, FPI6;
    PARFAK(FK5_EXACT, R, FPI1PB, FPI1PT, FPI3P, FPI6);
    EXPECT_NEAR(FPI1PB, simpson([&](double x) { return (1.0 - e(x)) * s2(x); }), 1e-9);
    EXPECT_NEAR(FPI1PT, simpson([&](double x) { return (1.0 - g(x)) * s2(x); }), 1e-9);
    EXPECT_NEAR(FPI3P, simpson([&](double x) {
                    return (1.0 - e(x)) *
                           (parabola(x) * s2(x) - 4.0 * (1.0 - 2.0 * x) * std::sin(2.0 * PI * x) / PI);
                }),
                1e-9);
    EXPECT_NEAR(FPI6, simpson([&](double x) { return (1.0 - e(x)) * (1.0 - g(x)) * s2(x); }), 1e-9);

    PARFAK(FK5_EXACT, constant_rows(0.0, 0.0), FPI1PB, FPI1PT, FPI3P, FPI6);
    for (double v : {FPI1PB, FPI1PT, FPI3P, FPI6}) EXPECT_EQ(v, 0.0);
}

// The one-term energy integrals of the half sine wave over the rows against quadrature of their
// definitions: EIz/EIz0 = 1 + 1.6 xi (1 - xi), a GIt curve falling to 0.7, EIr and zM varying, 30 % of the
// moment from the triangular load.
TEST_F(ClosedForm, SineFactorsOverTheRowsAgainstQuadrature) {
    const StiffnessRows R =
        rows_of([](double x) { return 1.0 + 1.6 * x * (1.0 - x); },
                [](double x) { return 1.0 - 1.2 * x * (1.0 - x); },
                [](double x) { return -0.3 * parabola(x); }, [](double x) { return 0.1 - x; });
    const RowFunction e = row_function(R, R.e), g = row_function(R, R.g), r = row_function(R, R.r),
                      z = row_function(R, R.z);
    const double PI = std::numbers::pi, VM0 = 0.7, VMD = 0.3;
    const auto m = [&](double x) {
        const double xs = std::min(x, 1.0 - x);
        return VM0 * parabola(xs) + VMD * (3.0 * xs - 4.0 * xs * xs * xs);
    };
    const auto t = [](double x) { return 2.0 * std::min(x, 1.0 - x); };
    const auto th2 = [PI](double x) { return std::sin(PI * x) * std::sin(PI * x); };
    const auto d2 = [PI](double x) { return std::cos(PI * x) * std::cos(PI * x); };  // theta'^2/pi^2
    const TwistFactors f = sine_factors(FK5_EXACT, R, VM0, VMD);
    EXPECT_TRUE(near_rel(f.J, simpson([&](double x) { return m(x) * m(x) * th2(x) / e(x); }), 1e-5));
    EXPECT_TRUE(near_rel(f.GC, simpson([&](double x) { return g(x) * 2.0 * d2(x); }), 1e-5));
    EXPECT_TRUE(near_rel(f.MC, simpson([&](double x) { return m(x) * 2.0 * d2(x); }), 1e-5));
    EXPECT_TRUE(near_rel(f.EM, simpson([&](double x) { return r(x) * 2.0 * d2(x); }), 1e-5));
    EXPECT_TRUE(near_rel(f.ZC, simpson([&](double x) { return z(x) * m(x) * 2.0 * d2(x); }), 1e-4));
    EXPECT_TRUE(near_rel(f.P0, simpson([&](double x) { return 2.0 * th2(x) * FK5_EXACT; }), 1e-5));
    EXPECT_TRUE(near_rel(f.P1, simpson([&](double x) { return t(x) * 2.0 * th2(x) * FK5_EXACT; }), 1e-5));
    EXPECT_TRUE(
        near_rel(f.P2, simpson([&](double x) { return t(x) * t(x) * 2.0 * th2(x) * FK5_EXACT; }), 1e-5));
}

// ---- constant stiffness, parallel chords ---------------------------------------------------------------

TEST_F(ClosedForm, ConstantStiffnessFactors) {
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
    EXPECT_TRUE(near_rel(s.TW.MFORM * s.TLVORH / std::sqrt(s.EIY0 * s.GID0), 1.1324826 * std::numbers::pi));
    EXPECT_EQ(s.F1H, -9.0f);  // duo-pitch factors untouched
    EXPECT_EQ(s.F5DM, -9.0f);
}

// The classical critical moment of the rectangle, M_cr = C1 pi/L sqrt(EIz GIt) (C1 = 1.1325 for the
// parabolic moment in the one-term sine), with the load height through C2 = 4 C1/pi^2 (textbook values,
// computed apart): the closed form. The girder's energy, whose twist is not bound to the sine, lies 0.5 %
// lower for the parabolic moment (C1 = 1.127), and is the critical moment; with the load on the top chord
// too, and with the shear centre below the centroid.
TEST_F(ClosedForm, ClassicalCriticalMomentOfARectangle) {
    Step s = reference_girder();
    EXPECT_TRUE(near_rel(s.EIY0, 281600.0, 1e-6));
    EXPECT_TRUE(near_rel(s.GID0, 395384.68, 2e-6));
    const auto check = [&s](double textbook) {
        EXPECT_TRUE(near_rel(s.TW.MFORM, textbook));
        EXPECT_TRUE(s.TW.energy);
        EXPECT_EQ(s.AMXK, s.TW.MENER);
        EXPECT_LT(s.AMXK, 0.997 * textbook);
        EXPECT_GT(s.AMXK, 0.99 * textbook);
        EXPECT_TRUE(near_rel(s.FC * std::sqrt(s.EIY0 * s.GID0) / s.TLVORH, s.AMXK, 1e-5));
    };

    // Load at the shear centre: C1 = 1.127 of the energy.
    s.BRUCHM = s.BMUQ0 = 20000;
    s.run();
    check(39571.853);
    EXPECT_TRUE(near_rel(s.AMXK / (std::numbers::pi / s.TLVORH * std::sqrt(s.EIY0 * s.GID0)), 1.127, 5e-4));

    // Load on the top chord, 0.8 m above the shear centre.
    s.YL = -0.8f;
    s.BRUCHM = s.BMUQ0 = 38308.570f;
    s.run();
    check(38308.570);

    // Shear centre 0.1 m below the elastic centroid.
    s.YL = 0;
    s.YM = 0.1f;
    s.BRUCHM = s.BMUQ0 = 20000;
    s.run();
    check(39388.502);
}

// Parallel chords whose lateral stiffness drops sharply at midspan (yielding steel: EIz/EIz0 0.14 along the
// span and 0.023 at midspan): the closed form weights EIz arithmetically and lies far above the girder's
// energy, which weights it through 1/EIz. The critical moment is the energy's, never above it, and the
// page names it.
TEST_F(ClosedForm, ParallelChordsNeverAboveTheirEnergy) {
    Step s = reference_girder();
    s.U0 = 0.03f;
    s.BRUCHM = s.BMUQ0 = 2000;
    s.e = [](double x) {
        const double xs = std::min(x, 1.0 - x);
        return xs < 0.4 ? 1.0 - 0.86 * xs / 0.4 : 0.14 - 0.117 * (xs - 0.4) / 0.1;
    };
    s.run();
    ASSERT_FALSE(s.nofinite);
    ReferenceGirder G;
    G.L = s.TLVORH;
    G.EIY0 = s.EIY0;
    G.GID0 = s.GID0;
    G.M = s.BRUCHM;
    G.e = row_function(s.rows, s.rows.e);
    G.g = row_function(s.rows, s.rows.g);
    const double elements = element_critical_moment(G, 4000);
    EXPECT_GT(s.TW.MFORM, 1.3 * elements);
    EXPECT_TRUE(s.TW.energy);
    EXPECT_TRUE(near_rel(s.AMXK, elements, 2e-3));
    EXPECT_LE(s.AMXK, elements * (1.0 + 1e-5));
}

TEST_F(ClosedForm, PreDeflectionAtHalfTheCriticalMoment) {
    Step s = reference_girder();
    s.BRUCHM = s.BMUQ0 = 20000;
    s.run();
    const float MKR = s.AMXK;
    s.U0 = 30.0f / 500.0f;
    s.BRUCHM = s.BMUQ0 = 0.5f * MKR;
    s.run();
    EXPECT_FALSE(s.nofinite);
    EXPECT_TRUE(near_rel(s.SHFK, 2.0));
    EXPECT_TRUE(near_rel(s.ETAKIQ, 4.0 / 3.0));
    EXPECT_TRUE(near_rel(s.UM, 0.08));
    EXPECT_TRUE(near_rel(s.T1, 0.0059139338 * 0.5f * MKR / (0.5f * 39571.853f), 2e-4));
    EXPECT_EQ(s.Z3, 0.0f);
}

// A pre-twist alone at half the critical moment, loaded at the shear centre: the lateral bending of
// My theta,0 is amplified like a pre-deflection, so theta,1 = (eta,ki - 1) theta,0 = theta,0/3.
TEST_F(ClosedForm, PreTwistAtHalfTheCriticalMoment) {
    Step s = reference_girder();
    s.BRUCHM = s.BMUQ0 = 20000;
    s.run();
    s.T0 = 0.01f;
    s.BRUCHM = s.BMUQ0 = 0.5f * s.AMXK;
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

// Stiffness ratios 1 - a1 u - a2 u^2 - a3 u^3 with u = 4 xi (1 - xi) (symmetric, 1 at the supports).
struct Ratio {
    double a1 = 0, a2 = 0, a3 = 0;
    double operator()(double xi) const {
        const double u = 4.0 * xi * (1.0 - xi);
        return 1.0 - a1 * u - a2 * u * u - a3 * u * u * u;
    }
};

// The girder of a step as the references take it: its rows, linear between them.
ReferenceGirder reference_of(const Step& s) {
    ReferenceGirder G;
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
    if (s.NH == 0) {
        G.YQ0 = s.YL;
        G.YG0 = s.YLG;
        G.DYQ = G.DYG = 0.0;
    }
    G.e = row_function(s.rows, s.rows.e);
    G.g = row_function(s.rows, s.rows.g);
    G.r = row_function(s.rows, s.rows.r, s.GID0);
    G.z = row_function(s.rows, s.rows.z);
    return G;
}

// The moment that the one-term closed form gives with the factors k1 to k5 of a duo-pitch step and EIr and
// zM weighted by their twist, as the page prints them.
double closed_form_of_factors(const Step& s, const ReferenceGirder& G) {
    return one_term_moment(G, {s.F1H, s.F2HP, s.F3P, s.F4P, s.F5P, s.F5DY, s.F5DM}, PI4B, s.TW.EIRW,
                           s.TW.YMW);
}

// The critical moment and the second-order twist of duo-pitch girders whose stiffnesses fall into the span
// (cracked girders) or rise to it (a tapered elastic girder), or stay (a girder of constant stiffness with
// half its moment from the triangular load), with the shear centre above and below the centroid, against
// two references of the same energy on the same rows: a twist linear over 4000 elements, which follows a
// twist as short as an element and is converged, and a series of 30 sine terms. The critical moment lies
// within 0.5 % of the elements' (the series stays above both where the twist gathers at a section). Where
// the shear centre lies below the centroid and the St. Venant factor GIt + EIr - 2 zM My vanishes in the
// span (GIt falling to about a tenth, EIr negative), the critical moment is the moment at which the factor
// vanishes. The factors printed, with EIr and zM weighted by their twist, give the energy's root in the
// closed form. The twist of the energy, (Z1 + Z3)/(N1 + N2 + N3), is the elements' within 1 %, and the
// printed one, with Z2 added, at least 0.98 of it.
TEST_F(ClosedForm, DuoPitchCriticalMomentAndTwistAgainstTheSameEnergy) {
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
        {"shear centre below, GIt to 0.11, EIr = -0.08 GIt0: the series' root above the local twist, the "
         "energy's below it",
         {0, 0.33, 0},
         {0, 0, 0.887},
         0.35f,
         0.06f,
         0.0f,
         -0.08f,
         true,
         false},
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
        Step s = reference_girder();
        s.e = c.e;
        s.g = c.g;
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
        ReferenceGirder G = reference_of(s);
        // The acting moment at 80 % of the critical moment, where the twist is amplified fivefold.
        const float scale = static_cast<float>(0.8 * element_critical_moment(G, 4000) / s.BRUCHM);
        for (float* m : {&s.BMUQ0, &s.BMUG0, &s.BMUGD, &s.BRUCHM}) *m *= scale;
        s.run();
        ASSERT_FALSE(s.nofinite);
        G = reference_of(s);
        const double elements = element_critical_moment(G, 4000), series = series_critical_moment(G, 30);
        EXPECT_TRUE(near_rel(s.AMXK, elements, 0.005));
        EXPECT_LE(s.AMXK, 1.001 * series);
        EXPECT_EQ(s.TW.local, c.local);
        if (c.local) {
            EXPECT_LT(s.AMXK, s.TW.MEIG);
        }
        // The factors printed give the energy's root, and c is that of the critical moment.
        EXPECT_TRUE(near_rel(closed_form_of_factors(s, G), c.local ? s.TW.MEIG : s.AMXK, 1e-4));
        EXPECT_TRUE(near_rel(s.FC * std::sqrt(s.EIY0 * s.GID0) / s.TLVORH, s.AMXK, 1e-5));
        const double twist = element_response(G, 4000);
        const double energy = (s.Z1 + s.Z3) / (s.FN1 + s.FN2 + s.FN3);
        EXPECT_NEAR(energy, twist, 0.01 * std::fabs(twist));
        EXPECT_GE(std::fabs(s.T1 + s.T0), 0.98 * std::fabs(twist + s.T0));
    }
}

// A duo-pitch girder of constant stiffness under the uniform-load moment alone, with its loads at constant
// heights, has the energy of a girder with parallel chords: both take the energy's critical moment, a
// little below the closed form's one-term sine (0.5 % for the parabolic moment), and the duo-pitch twist is
// the elements'.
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
    EXPECT_TRUE(p.TW.energy);
    EXPECT_EQ(d.AMXK, p.AMXK);
    EXPECT_LT(p.AMXK, p.TW.MFORM);
    EXPECT_GT(p.AMXK, 0.99 * p.TW.MFORM);
    const ReferenceGirder G = reference_of(d);
    EXPECT_TRUE(near_rel(d.AMXK, element_critical_moment(G, 4000), 1e-4));
    EXPECT_TRUE(near_rel((d.Z1 + d.Z3) / (d.FN1 + d.FN2 + d.FN3), element_response(G, 4000), 1e-3));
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
        Step s = reference_girder();
        s.g = c.g;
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
        const ReferenceGirder G = reference_of(s);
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

// Girders that twist locally: where the factor of theta'^2, GIt + EIr - 2 zM My, all but vanishes at a
// section, the twist turns sharply there, and elements of equal length took the turn as too stiff (theta,1
// up to 20 % low just below the moment of the local twist, 5 % low at a fifth of it where GIt falls to 2 %
// at a row). Rows drawn at random (a fixed seed), with the shear centre below the centroid and GIt falling
// at some rows to a few per cent of the support's: theta,1 of every girder that twists locally, from a fifth
// of that moment to just below it, lies within 1 % of 100 000 elements of the reference.
TEST_F(ClosedForm, TwistOfGirdersThatTwistLocallyAgainstFineElements) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int girders = 0;
    for (int t = 0; t < 400 && girders < 6; ++t) {
        StiffnessRows R;
        R.n = 10;
        for (std::size_t k = 0; k < 10; ++k) {
            R.xi[k] = k == 0 ? 0.0 : 0.05 + 0.05 * static_cast<double>(k);
            R.e[k] = k == 0 ? 1.0 : 0.5 + 0.5 * u(rng);
            R.g[k] = k == 0 ? 1.0 : 0.02 + 0.9 * u(rng) * u(rng);
            R.r[k] = -0.05 * u(rng);
            R.z[k] = 0.1 + 0.6 * u(rng);
        }
        GirderEnergy E;
        E.FK5 = 1.0 / (std::numbers::pi * std::numbers::pi);
        E.L = 20.0 + 20.0 * u(rng);
        E.EIY0 = 100.0 + 100.0 * u(rng);
        E.GID0 = 10.0 + 20.0 * u(rng);
        E.VM0 = 1.0;
        E.U0 = E.L / 300.0;
        E.T0 = 0.005;
        E.YQ0 = 0.6;
        E.YG0 = 0.2;
        E.BRUCHM = 1.0;
        E.BMUQ0 = 0.3;
        E.BMUG0 = 0.7;
        const GirderTwist w = girder_twist(E, R);
        if (!w.critical || !w.local) continue;
        ++girders;
        RowFunction e, g, r, z;
        for (std::size_t k = 0; k < 10; ++k) {
            for (RowFunction* f : {&e, &g, &r, &z}) f->x.push_back(R.xi[k]);
            e.y.push_back(R.e[k]);
            g.y.push_back(R.g[k]);
            r.y.push_back(R.r[k] * E.GID0);
            z.y.push_back(R.z[k]);
        }
        for (const double f : {0.2, 0.6, 0.98}) {
            SCOPED_TRACE(::testing::Message() << "girder " << t << ", " << f << " of the local moment");
            E.BRUCHM = f * w.MKR;
            E.BMUQ0 = 0.3 * E.BRUCHM;
            E.BMUG0 = 0.7 * E.BRUCHM;
            const GirderTwist a = girder_twist(E, R);
            ASSERT_TRUE(a.response);
            ReferenceGirder G;
            G.L = E.L;
            G.EIY0 = E.EIY0;
            G.GID0 = E.GID0;
            G.M = E.BRUCHM;
            G.U0 = E.U0;
            G.T0 = E.T0;
            G.BMUQ0 = E.BMUQ0;
            G.BMUG0 = E.BMUG0;
            G.YQ0 = E.YQ0;
            G.YG0 = E.YG0;
            G.e = e;
            G.g = g;
            G.r = r;
            G.z = z;
            EXPECT_NEAR(a.T1 / element_response(G, 100000), 1.0, 0.01);
        }
    }
    EXPECT_EQ(girders, 6);
}

}  // namespace
