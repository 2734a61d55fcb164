// The lateral deflection at midspan (HVERF_ST) with the scripted equilibrium: the closed-form deflection of
// a girder of constant EIz under a parabolic moment and under the moment of a duo-pitch girder, the statics
// of rows whose EIz changes, the corrections and the aborts.
#include "girder/rows/lateral_deflection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "pass_fixture.h"

namespace talvor::testing {
namespace {

// Composite Simpson over [0, 1], split at midspan where G has its kink.
double integrate(const std::function<double(double)>& f) {
    auto simpson = [&](double a, double b) {
        const int n = 2000;
        const double h = (b - a) / n;
        double s = f(a) + f(b);
        for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * f(a + i * h);
        return s * h / 3.0;
    };
    return simpson(0.0, 0.5) + simpson(0.5, 1.0);
}
// Midspan deflection of a simply supported unit span per unit curvature at xi.
double G(double xi) {
    return std::min(xi, 1.0 - xi) / 2.0;
}
const double PI = 3.14159265358979;

class LateralDeflection : public PassTest {
  protected:
    void SetUp() override {
        PassTest::SetUp();
        // EIz = 1.875e8 * 0.4^3/12 = 1e6 kNm^2 in every section state.
        WERK.B(1) = 1.875e8f;
        WERK.B(2) = 0.0f;
    }

    // Rows of the stiffness pass: the support, 0.1 ... 0.5, optionally a section inserted; moment
    // (M0 - MD) 4 xi (1 - xi) + MD (3 xi - 4 xi^3). Returns MST.
    int rows(float M0, float inserted = 0.0f, float MD = 0.0f) {
        std::vector<float> zl = {0.0f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f};
        if (inserted > 0.0f) zl.insert(std::upper_bound(zl.begin(), zl.end(), inserted), inserted);
        for (std::size_t i = 0; i < zl.size(); ++i) {
            const int j = static_cast<int>(i) + 1;
            const float x = zl[i];
            D().ZL(j) = x;
            D().BMX(j) = (M0 - MD) * 4.0f * x * (1.0f - x) + MD * (3.0f * x - 4.0f * x * x * x);
        }
        return static_cast<int>(zl.size());
    }
    void run(int MST, float T2, float BIZ0 = 1.0e6f, float MD = 0.0f) {
        HVERF_ST(1, sections(), MST, D().BMX, BIZ0, D().ZL, MD, T2, U2);
    }
    static std::vector<std::string> attempt(const std::string& place) {
        return {" Probleme bei Gleichgewichtsiteration im UP GLGEW",
                " (Aufruf aus UP HVERF_ST - Stelle" + place, "  Es wird versucht intern zu korrigieren.)"};
    }

    float U2 = -123.0f;
};

TEST_F(LateralDeflection, ConstantStiffnessUnderAParabolicMoment) {
    // U2 = L^2 (M0/EIz) (T0 + T2) * integral of G(xi) 4 xi (1 - xi) sin(pi xi).
    const double K = integrate([](double x) { return G(x) * 4.0 * x * (1.0 - x) * std::sin(PI * x); });
    EXPECT_NEAR(K, 0.089692, 5e-7);
    RECH.T0 = 0.004f;
    for (float inserted : {0.0f, 0.23f}) {
        SCOPED_TRACE(inserted);
        SCRIPT = Script{};
        const int MST = rows(1000.0f, inserted);
        run(MST, 0.006f);
        ASSERT_GT(EINAUS.NDA, 0);
        ASSERT_GT(EINAUS.KRW, 0);
        EXPECT_EQ(SCRIPT.calls.size(), static_cast<std::size_t>(MST - 1));
        EXPECT_NEAR(U2 / (K * 400.0 * (1000.0 / 1.0e6) * 0.01), 1.0, 1e-6);
    }
}

// The moment line of a duo-pitch girder, 30 % of it from the triangular self-weight increase: between the
// rows the moment follows the parabola and the cubic, not a chord.
TEST_F(LateralDeflection, ConstantStiffnessUnderTheMomentOfADuoPitchGirder) {
    const auto m = [](double x) {
        const double xs = std::min(x, 1.0 - x);
        return 0.7 * 4.0 * xs * (1.0 - xs) + 0.3 * (3.0 * xs - 4.0 * xs * xs * xs);
    };
    const double K = integrate([&](double x) { return G(x) * m(x) * std::sin(PI * x); });
    run(rows(1000.0f, 0.0f, 300.0f), 0.01f, 1.0e6f, 300.0f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(U2 / (K * 400.0 * (1000.0 / 1.0e6) * 0.01), 1.0, 1e-6);
}

TEST_F(LateralDeflection, NoTwistNoDeflection) {
    RECH.T0 = 0.004f;
    run(rows(1000.0f), -0.004f);
    EXPECT_EQ(U2, 0.0f);
}

TEST_F(LateralDeflection, VaryingStiffnessFollowsTheSections) {
    // EIz of a section 1 - 2e-4 * My of the state-I value (the tangent of the scripted law with B2 = 3e9 in
    // fixture units), linear between the rows: the deflection is the statics of the rows' curvature.
    WERK.B(1) = 30.0e6f;
    WERK.B(2) = 3.0e9f;
    const int MST = rows(1000.0f);
    run(MST, 0.01f, 160000.0f);
    ASSERT_GT(EINAUS.NDA, 0);
    auto EIz = [](double M) { return 160000.0 * (1.0 - 2.0e-4 * M); };
    const auto stiffness = [&](double x) {
        const double xs = std::min(x, 1.0 - x);
        int j = 1;
        while (j + 1 < MST && D().ZL(j + 1) <= xs) ++j;
        const double a = D().ZL(j), b = D().ZL(j + 1);
        const double ea = j == 1 ? 160000.0 : EIz(D().BMX(j)), eb = EIz(D().BMX(j + 1));
        return ea + (xs - a) / (b - a) * (eb - ea);
    };
    const double K = integrate(
        [&](double x) { return G(x) * 1000.0 * 4.0 * x * (1.0 - x) * std::sin(PI * x) / stiffness(x); });
    EXPECT_NEAR(U2 / (400.0 * 0.01 * K), 1.0, 2e-5);
}

TEST_F(LateralDeflection, FailedSectionIsComputedAgainAtItsAbscissa) {
    SCRIPT.outcomes = {{}, {}, {-1, 5}};
    const int MST = rows(1000.0f);
    run(MST, 0.01f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(window(), attempt("  4; z/l = 0.20"));
    ASSERT_EQ(SCRIPT.calls.size(), 10u);
    EXPECT_EQ(SCRIPT.calls[3].RMX, SCRIPT.calls[2].RMX);
    EXPECT_EQ(SCRIPT.calls[3].LM, 0);
    EXPECT_NEAR(U2, 3.588e-4, 1e-7);

    // Attempts used up, the last state usable: the pass goes on with it.
    SCRIPT = Script{};
    SCRIPT.outcomes = {{}, {}, {2, 7}, {2, 7}, {2, 7}};
    console.clear();
    STEU.LI = 1;
    U2 = -123.0f;
    run(MST, 0.01f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(window().size(), 11u);
    EXPECT_EQ(window()[9], " Korrektur nicht erfolgreich!");
    EXPECT_EQ(window()[10], " Es wird mit den Werten an Stelle  4; z/l = 0.20 weitergerechnet.)");
    EXPECT_EQ(STEU.LI, 0);
    EXPECT_NEAR(U2, 3.588e-4, 1e-7);
}

TEST_F(LateralDeflection, SectionWithoutAUsableStateEndsThePass) {
    const Outcome cases[] = {{-1, 5}, {0, 5, true}};
    for (const Outcome& c : cases) {
        SCRIPT = Script{};
        SCRIPT.outcomes = {{}, {}, c, c, c};
        EINAUS.NDA = 4;
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        run(rows(1000.0f), 0.01f);
        EXPECT_LT(EINAUS.NDA, 0);
        EXPECT_GT(EINAUS.KRW, 0);
        EXPECT_EQ(U2, -123.0f);
        EXPECT_EQ(SCRIPT.calls.size(), 5u);
        const std::vector<std::string> abort = {
            "",
            "      *********** Abbruch in UP HVERF_ST -> UP GLGEW ***********",
            "",
            "      ********** Schnitt 4 z/L=  0.20 **********",
            "           Eingabe : My =    640.000 kNm  -  Mz =      0.000 kNm",
            "      vermutlich gab die Gleichgewichtsiteration auf (Benutzeranleitung Abschnitt 4.1, Gleichgewicht "
            "aufgegeben)"};
        EXPECT_EQ(report(), abort);
    }
}

TEST_F(LateralDeflection, AbortOfTheEquilibriumLeavesTheDeflection) {
    SCRIPT.outcomes = {{}, {0, 5, false, true}};
    run(rows(1000.0f), 0.01f);
    EXPECT_LT(EINAUS.NDA, 0);
    EXPECT_EQ(SCRIPT.calls.size(), 2u);
    EXPECT_EQ(U2, -123.0f);
    EXPECT_TRUE(report().empty());
}

// The support and midspan alone: the statics of the two rows.
TEST_F(LateralDeflection, TwoRowsGiveTheirStatics) {
    D().ZL(1) = 0.0f, D().ZL(2) = 0.5f;
    D().BMX(1) = 0.0f, D().BMX(2) = 1000.0f;
    run(2, 0.01f);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_GT(EINAUS.KRW, 0);
    EXPECT_NEAR(U2, 3.588e-4, 1e-7);
}

TEST_F(LateralDeflection, TraceListingHeadsEverySection) {
    STEU.LM = 1;  // the stiffness pass's last outcome switches the listing on
    EINAUS.KSU = 10;
    run(rows(1000.0f), 0.01f);
    const auto& r = report();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], "      ********** Schnitt 2 z/L=  0.10 **********");
    EXPECT_EQ(r[2], "           Eingabe : My =    360.000 kNm  -  Mz =      0.000 kNm");
    for (const auto& call : SCRIPT.calls) EXPECT_EQ(call.LM, 1);
}

}  // namespace
}  // namespace talvor::testing
