// The critical moment of every evaluation pass of cracked duo-pitch girders (the bundled SATTEL with its
// maximum-load iteration, reinforced I girders of 25 m and of 35 m, a reinforced rectangle) against a series
// of 30 sine terms of the same energy on the pass's own fitted stiffness polynomials, load parts and heights.
#include <gtest/gtest.h>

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
    bool following = false;  // the twist of the pass follows the stiffnesses
    double g = 0;            // GIt/GIt0 at midspan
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
            out.push_back(
                {a.K3 - a.IU, a.AMXK, series_critical_moment(G, 30), a.TW.following, ratio(P.P6T, 0.5)});
        }
        EXPECT_GT(EINAUS.NDA, 0);
        return out;
    }
};

// Every pass lies at most 1 % above the series and not more than 2 % below, with the twist that follows
// the stiffnesses: the sine lay 4 to 6 % above it on these girders (its one term, the series of one term,
// is what the program printed before).
TEST_F(DuoPitchPasses, CriticalMomentOfEveryPassAgainstASineSeries) {
    const struct {
        const char* name;
        Lines data;
        Lines answers;
        bool iteration;
    } cases[] = {{"SATTEL", bundled_example("SATTEL"), {"", "", "j"}, true},
                 {"DA", girder_data("DA"), {}, false},
                 {"DC", girder_data("DC"), {"", "", "j"}, true},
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
        }
        TearDown();
    }
}

}  // namespace
}  // namespace talvor::testing
