// The critical moment and the second-order twist of every evaluation pass of cracked duo-pitch girders (the
// bundled SATTEL with its maximum-load iteration, reinforced I girders of 25 m and of 35 m, a reinforced I
// girder of 26 m with an 8 cm web whose torsional stiffness falls to a tenth in the span, a reinforced
// rectangle) against a series of 30 sine terms of the same energy on the pass's own fitted stiffness
// polynomials, load parts and heights, pre-deflection and pre-twist.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "girder/girder_fixture.h"
#include "girder/twist_series_reference.h"

namespace talvor::testing {
namespace {

// A data file of tests/girder/data.
Lines girder_data(const std::string& name) {
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/tests/girder/data/" + name + ".TVR");
    Lines l;
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
}

// The ratio of a pass's polynomial EIz/EIz0 or GIt/GIt0 at xi.
double ratio(const FVec<double, 6>& c, double xi) {
    double p = 0.0;
    for (int j = 6; j >= 1; --j) p = (p + c(j)) * xi;
    return 1.0 - p;
}

struct DuoPass {
    int K3 = 0;              // 1 given load, 2 iteration step, 3 final pass
    double printed = 0;      // Mm,kr of the pass
    double series = 0;       // the series' critical moment
    bool following = false;  // twists that follow the stiffnesses are among the shapes of the pass
    double g = 0;            // GIt/GIt0 at midspan
    double T0 = 0, T1 = 0;   // pre-twist and printed second-order twist at midspan
    double energy = 0;       // the twist of the energy, (Z1 + Z3)/(N1 + N2 + N3)
    double response = 0;     // the series' second-order twist
};

class DuoPitchPasses : public GirderTest {
  protected:
    // Runs the girder analysis with these answers and returns every pass with a critical moment.
    std::vector<DuoPass> passes(const Lines& data, Lines answers) {
        input(data);
        GirderAnalysis& a = call();
        script(std::move(answers));
        std::vector<DuoPass> out;
        Stage s = Stage::Entry;
        for (int n = 0; n < 100000 && s != Stage::Return; ++n) {
            const Stage at = s;
            s = a.dispatch(s);
            if (at != Stage::StiffnessReport || a.noFiniteState) continue;
            const Parkof P = PARKOF;
            TaperedGirder G;
            G.L = RECH.TLVORH;
            G.EIY0 = a.EIY0;
            G.GID0 = a.GID0;
            G.EIR = a.EIR;
            G.YM = a.YM;
            G.M = a.MBRUCH;
            G.U0 = a.V0M;
            G.T0 = RECH.T0;
            G.VM0 = a.VM0;
            G.VMD = a.VMD;
            G.BMUQ0 = a.BMUQ0;
            G.BMUG0 = a.BMUG0;
            G.BMUGD = a.BMUGD;
            G.YQ0 = a.YQ0;
            G.YG0 = a.YG0;
            G.DYQ = a.DAQ;
            G.DYG = a.DAG;
            G.e = [P](double xi) { return ratio(P.P6B, xi); };
            G.g = [P](double xi) { return ratio(P.P6T, xi); };
            out.push_back({a.K3 - a.IU, a.AMXK, series_critical_moment(G, 30), a.TW.following,
                           ratio(P.P6T, 0.5), RECH.T0, a.T2, (a.Z1 + a.Z3) / (a.FN1 + a.FN2 + a.FN3),
                           series_response(G, 30)});
        }
        EXPECT_GT(EINAUS.NDA, 0);
        return out;
    }
};

// Every pass lies at most 1 % above the series and not more than 2 % below, with the twists that follow
// the stiffnesses among its shapes: the sine alone lay 4 to 6 % above it on these girders. The twist of the
// energy is the series' within 1 %, and the printed one, with the loads on the pre-deflected axis (Z2)
// added, at least 0.98 of it: the sine's twist was 0.74 to 0.87 of it on the 26 m girder.
TEST_F(DuoPitchPasses, CriticalMomentAndTwistOfEveryPassAgainstASineSeries) {
    const struct {
        const char* name;
        Lines data;
        Lines answers;
        bool iteration;
    } cases[] = {{"SATTEL", bundled_example("SATTEL"), {"", "", "j"}, true},
                 {"DA", girder_data("DA"), {}, false},
                 {"DC", girder_data("DC"), {"", "", "j"}, true},
                 {"DP2", girder_data("DP2"), {"", "", "j"}, true},
                 {"rectangle 30/80/120", duo_pitch(2), {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<DuoPass> all = passes(c.data, c.answers);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front().K3, 1);
        EXPECT_EQ(all.back().K3 == 3, c.iteration);
        for (const DuoPass& p : all) {
            SCOPED_TRACE("pass " + std::to_string(p.K3) + ", Mm,kr " + std::to_string(p.printed));
            EXPECT_LT(p.g, 0.75);  // cracked in the span
            EXPECT_TRUE(p.following);
            EXPECT_LE(p.printed, 1.01 * p.series);
            EXPECT_GE(p.printed, 0.98 * p.series);
            EXPECT_NEAR(p.energy, p.response, 0.01 * std::fabs(p.response));
            EXPECT_GE(std::fabs(p.T0 + p.T1), 0.98 * std::fabs(p.T0 + p.response));
        }
        TearDown();
    }
}

// The 26 m girder with a variable load of 1.8 kN/m: its twist from the energy takes the midspan deflection
// beyond L/100 and the section beyond its resistance. With the sine's twist (0.74 to 0.87 of the energy's on
// this girder) the page had found a sufficient safety.
TEST_F(DuoPitchPasses, GirderThatFailsHasNoSufficientSafety) {
    Lines data = girder_data("DP2");
    ASSERT_EQ(data.back(), "       26.     0.002     0.001      300.");
    data.back() = "       26.     0.002    0.0018      300.";
    input(data);
    steuki({"", ""});
    ASSERT_GT(EINAUS.NDA, 0);
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "      **** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****"));
    EXPECT_FALSE(has(r, "      ****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****"));
}

}  // namespace
}  // namespace talvor::testing
