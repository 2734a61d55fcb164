// Girders whose second-order state is known apart from the program: slender elastic rectangles (a straight
// special-concrete law with the slope Ecm keeps them uncracked) against an independent elastic solution
// of the fork-supported beam (coupled bending and torsion, load height, normal stresses, 30 sine terms per
// field), and the fork torque against the statics of the loads on the deflected and twisted girder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

constexpr double PI_E = 3.14159265358979;

// The T-beam of the examples with a pre-twist and no pre-deflection: its self weight hangs below the
// shear centre, its top-chord load above it.
Lines t_beam_pre_twist() {
    Lines l = bundled_example("TBALKEN");
    while (!l.empty() && l.back().find("0         0         0") == std::string::npos) l.pop_back();
    l.push_back("       20.     0.002     0.002                0.01");
    return l;
}

class ElasticGirders : public GirderTest {
  protected:
    // The given-load pass up to its critical load: the rotation terms and the fork torques are set.
    GirderAnalysis& given_load_pass(const Lines& lines) {
        input(lines);
        EXPECT_EQ(stages(Stage::Entry, {Stage::CriticalLoad}), Stage::CriticalLoad);
        GirderAnalysis& a = call();
        EXPECT_EQ(a.I, 0);
        return a;
    }
};

// The fork torque of a girder of parallel chords from the statics of its loads: every line load q_i at
// its lever arm e_i(x) = v(x) - a_i theta(x) about the line through the forks, v = (v0M + v,m) sin and
// theta = (theta,0 + theta,1) sin, integrated over the half span (Simpson's rule). a_i are the heights of
// the top edge and of the gross centroid relative to the shear centre (negative above it).
double fork_torque_by_statics(const GirderAnalysis& a, float T0, float T2, float U2) {
    const double L = RECH.TLVORH;
    const double q = 8.0 * a.BMUQ0 / (L * L), g = 8.0 * a.BMUG0 / (L * L);
    const double v = static_cast<double>(a.V0M) + U2, theta = static_cast<double>(T0) + T2;
    auto f = [&](double xi) {
        const double s = std::sin(PI_E * xi);
        return q * (v * s - a.YL * theta * s) + g * (v * s - a.YLG * theta * s);
    };
    const int n = 1000;
    const double h = 0.5 / n;
    double sum = f(0.0) + f(0.5);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4.0 : 2.0) * f(i * h);
    return sum * h / 3.0 * L;
}

// The loads lie at their heights above the shear centre turned by the whole twist theta,0 + theta,1: the
// fork torque is the statics of the loads within 1 %, and the support takes it, on elastic rectangles
// with a pre-twist (E6: 30 % of Mcr, theta,0 = 0.02; E5: 60 %, theta,0 = 0.01) and on the T-beam whose
// self weight hangs below the shear centre. The elastic solution gives 0.376 and 1.026 kNm for E6 and
// E5.
TEST_F(ElasticGirders, ForkTorqueTurnsWithThePreTwist) {
    const struct {
        const char* name;
        Lines lines;
        double elastic;  // support torque of the elastic solution; 0: none
    } cases[] = {
        {"E6",
         elastic_rectangle("        0.       0.6        3.      300.",
                           "       50.             0.16755                0.02        1.        1."),
         0.376},
        {"E5",
         elastic_rectangle("        0.       0.6        6.      600.",
                           "       50.             0.33322                0.01        1.        1."),
         1.026},
        {"T-beam", t_beam_pre_twist(), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GirderAnalysis& a = given_load_pass(c.lines);
        const double statics = fork_torque_by_statics(a, RECH.T0, T2, U2);
        EXPECT_NEAR(a.TOMO_U2, statics, 0.01 * std::fabs(statics));
        EXPECT_GE(a.TOM2, std::fabs(a.TOMO_U2));
        if (c.elastic > 0.0) {
            EXPECT_NEAR(a.TOM2, c.elastic, 0.03 * c.elastic);
        }
        TearDown();
    }
}

// A pre-twist against the pre-deflection (v0 = 0.1 m, theta,0 = -0.01, 60 % of Mcr): counting the loads
// on the pre-deflected axis a second time (Z2) would turn the twist the wrong way; the twist that turns
// the girder more in all is taken. The elastic solution gives Mz = -1.203 kNm; the mirror image the same
// with the other sign. Pre-deflection and pre-twist of one sign keep Z2 and the result they had.
TEST_F(ElasticGirders, PreTwistAgainstThePreDeflection) {
    const std::string tendon = "        0.       0.6        6.      600.";
    GirderAnalysis& same = given_load_pass(
        elastic_rectangle(tendon, "       50.             0.33322       0.1      0.01        1.        1."));
    EXPECT_GT(same.Z2, 0.0f);
    EXPECT_NEAR(same.AMY2, 2.422, 0.0005);
    TearDown();

    SetUp();
    GirderAnalysis& opposite = given_load_pass(
        elastic_rectangle(tendon, "       50.             0.33322       0.1     -0.01        1.        1."));
    EXPECT_EQ(opposite.Z2, 0.0f);
    EXPECT_LT(T2, 0.0f);
    const float Mz = opposite.AMY2;
    EXPECT_LE(Mz, -0.95 * 1.203);
    TearDown();

    SetUp();
    GirderAnalysis& mirror = given_load_pass(
        elastic_rectangle(tendon, "       50.             0.33322      -0.1      0.01        1.        1."));
    EXPECT_FLOAT_EQ(mirror.AMY2, -Mz);
}

// A UHPFRC rectangle kept uncracked by a centric tendon has one stiffness along the whole girder: the
// deformation law rises with the state-I modulus of the support, the table value (EC = 1) or one entered
// (40 GPa).
TEST_F(ElasticGirders, UncrackedUhpfrcHasTheStiffnessOfTheSupport) {
    for (const char* EC : {"    1", "   40"}) {
        SCOPED_TRACE(EC);
        SetUp();
        input({"UHFB-Rechteck 0.10/1.20 C150/165, zentrisch vorgespannt",
               "         4         0         1         0    0    2         0    0    0",
               "     -0.05       1.2     -0.05        0.      0.05        0.      0.05       1.2",
               std::string("    150165 3     0.2      0.85") + EC + "    0    0    0   1.            25.",
               "  1.5   1.   1.", "", "", "        0.       0.6       20.     2000.", "",
               " 195000000   1500000   1770000", "", "         0         0         0",
               "       20.        0.        2.      300."});
        ASSERT_EQ(stages(Stage::Entry, {Stage::StiffnessReport}), Stage::StiffnessReport);
        const GirderAnalysis& a = call();
        for (int j = 2; j <= a.MSTT; ++j) {
            EXPECT_NEAR(A->dist.VNY(j), 1.0f, 0.005f) << "section " << j;
            EXPECT_NEAR(A->dist.VNT(j), 1.0f, 0.005f) << "section " << j;
        }
        TearDown();
    }
}

}  // namespace
}  // namespace talvor::testing
