// The critical moment, the second-order twist and the lateral deflection of every evaluation pass of
// cracked duo-pitch girders against references of the same energy on the pass's own fitted stiffness
// polynomials, load parts and heights, pre-deflection and pre-twist: a series of 30 sine terms, and a twist
// linear over 4000 elements. The girders: the bundled SATTEL with its maximum-load iteration, reinforced I
// girders of 25 m and of 35 m, a reinforced I girder of 26 m with an 8 cm web whose torsional stiffness
// falls to a tenth in the span, a reinforced rectangle, a prestressed I girder of 28 m (SB28B) and an
// inverted T in kN after DIN 1045:1988 (DPK), and scans of SATTEL and SB28B over the aggregate factor
// alpha_E, the variable load and the span: among them passes whose critical twist the energy once took
// from noise (a critical moment 7 to 235 times its own).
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

// The data file with the aggregate factor alpha_E of record Nr.4 (line 9, columns 51-55) replaced.
Lines with_alpha_e(Lines l, const std::string& alpha) {
    l[8].replace(50, 5, alpha);
    return l;
}
// The data file with its last line (the record Nr.K12 of its only load case) replaced.
Lines with_loads(Lines l, const std::string& k12) {
    l.back() = k12;
    return l;
}

// The ratio of a pass's polynomial EIz/EIz0 or GIt/GIt0 at xi.
double ratio(const FVec<double, 6>& c, double xi) {
    double p = 0.0;
    for (int j = 6; j >= 1; --j) p = (p + c(j)) * xi;
    return 1.0 - p;
}

struct Pass {
    int K3 = 0;             // 1 given load, 2 iteration step, 3 final pass
    double printed = 0;     // Mm,kr of the pass
    bool local = false;     // the girder twists locally below the series' root
    double factors = 0;     // the moment the closed form gives with the factors k1 to k5 of the pass
    double eigen = 0;       // the moment of the twist of those factors: Mm,kr, or the series' root
    double series = 0;      // the series' critical moment
    double elements = 0;    // the elements' critical moment
    double T0 = 0, T1 = 0;  // pre-twist and printed second-order twist at midspan
    double energy = 0;      // the twist of the energy, (Z1 + Z3)/(N1 + N2 + N3)
    double response = 0;    // the series' second-order twist
    double U2 = 0;          // v,m
    double statics = 0;     // the midspan deflection of the rows' curvature My (T0 + T2) sin(pi x/L)/EIz
};

class DuoPitchPasses : public GirderTest {
  protected:
    // Runs the girder analysis with these answers and returns every pass with a finite second-order state.
    std::vector<Pass> passes(const Lines& data, Lines answers) {
        input(data);
        GirderAnalysis& a = call();
        script(std::move(answers));
        std::vector<Pass> out;
        Stage s = Stage::Entry;
        for (int n = 0; n < 100000 && s != Stage::Return; ++n) {
            const Stage at = s;
            s = a.dispatch(s);
            if (at != Stage::StiffnessReport || a.noFiniteState) continue;
            Pass p;
            p.K3 = a.K3 - a.IU;
            p.printed = a.AMXK;
            p.local = a.TW.local;
            p.eigen = p.local ? a.TW.MEIG : a.AMXK;
            p.T0 = RECH.T0;
            p.T1 = a.T2;
            p.energy = (a.Z1 + a.Z3) / (a.FN1 + a.FN2 + a.FN3);
            p.U2 = a.U2;
            // The deflection of the rows by the trapezoid rule, int_0^(L/2) kappa(x) x dx.
            const double L = RECH.TLVORH;
            double v = 0.0;
            for (int j = 1; j < a.MSTT; ++j) {
                const auto f = [&](int k) {
                    const double xi = a.D.ZL(k);
                    return a.D.BMX(k) * std::sin(STEU.PI * xi) / a.D.BIY(k) * xi;
                };
                v += 0.5 * (a.D.ZL(j + 1) - a.D.ZL(j)) * (f(j) + f(j + 1));
            }
            p.statics = L * L * (RECH.T0 + a.T2) * v;
            if (NH != 0) {
                const Parkof P = PARKOF;
                TaperedGirder G;
                G.L = L;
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
                p.series = series_critical_moment(G, 30);
                p.elements = element_critical_moment(G, 4000);
                p.response = series_response(G, 30);
                // The one-term closed form of the factors printed.
                p.factors = one_term_moment(G, {a.F1H, a.F2HP, a.F3P, a.F4P, a.F5P, a.F5DY, a.F5DM}, STEU.PI);
            }
            out.push_back(p);
        }
        EXPECT_GT(EINAUS.NDA, 0);
        return out;
    }

    // Every pass: the critical moment at most 1 % above the elements' and not more than 2 % below; where
    // the girder does not twist locally, so against the series; the factors printed give the moment of
    // their twist; the twist of the energy is the series' within 1 %, and the printed one, with the loads on
    // the pre-deflected axis (Z2) added, at least 0.98 of it; v,m at least 0.97 of the rows' statics.
    void check(const std::vector<Pass>& all) {
        for (const Pass& p : all) {
            SCOPED_TRACE("pass " + std::to_string(p.K3) + ", Mm,kr " + std::to_string(p.printed));
            EXPECT_LE(p.printed, 1.01 * p.elements);
            EXPECT_GE(p.printed, 0.98 * p.elements);
            if (!p.local) {
                EXPECT_LE(p.printed, 1.01 * p.series);
                EXPECT_GE(p.printed, 0.98 * p.series);
            }
            EXPECT_NEAR(p.factors, p.eigen, 1e-4 * p.eigen);
            EXPECT_NEAR(p.energy, p.response, 0.01 * std::fabs(p.response));
            EXPECT_GE(std::fabs(p.T0 + p.T1), 0.98 * std::fabs(p.T0 + p.response));
            EXPECT_GE(std::fabs(p.U2), 0.97 * (1.0 - 1e-4) * std::fabs(p.statics));
        }
    }
};

TEST_F(DuoPitchPasses, CriticalMomentTwistAndDeflectionOfEveryPassAgainstTheEnergy) {
    const Lines sattel = bundled_example("SATTEL");
    Lines sb28 = girder_data("SB28B");
    sb28.erase(sb28.end() - 4, sb28.end() - 2);  // load case 2 alone
    const struct {
        const char* name;
        Lines data;
        Lines answers;
        bool iteration;
    } cases[] = {
        {"SATTEL", sattel, {"", "", "j"}, true},
        {"DA", girder_data("DA"), {}, false},
        {"DC", girder_data("DC"), {"", "", "j"}, true},
        {"DP2", girder_data("DP2"), {"", "", "j"}, true},
        {"rectangle 30/80/120", duo_pitch(2), {}, false},
        {"DPK, kN", girder_data("DPK"), {"", "", "j"}, true},
        {"SB28B, load case 2", sb28, {}, false},
        {"SB28B, alpha_E 1.19", with_alpha_e(sb28, "1.19 "), {}, false},
        {"SATTEL, alpha_E 1.10", with_alpha_e(sattel, " 1.10"), {}, false},
        {"SATTEL, alpha_E 1.17", with_alpha_e(sattel, " 1.17"), {}, false},
        {"SATTEL, alpha_E 1.30", with_alpha_e(sattel, " 1.30"), {}, false},
        {"SATTEL, q = 4.2 kN/m", with_loads(sattel, "       25.      0.01    0.0042      300."), {}, false},
        {"SATTEL, q = 12 kN/m", with_loads(sattel, "       25.      0.01     0.012      300."), {}, false},
        {"SATTEL, 20 m", with_loads(sattel, "       20.      0.01    0.0075      300."), {}, false},
        {"SATTEL, 28 m", with_loads(sattel, "       28.      0.01    0.0075      300."), {}, false},
        {"SATTEL, 34.5 m, g2 = 1 kN/m",
         with_loads(sattel, "      34.5     0.001    0.0075      300."),
         {},
         false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<Pass> all = passes(c.data, c.answers);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front().K3, 1);
        EXPECT_EQ(all.back().K3 == 3, c.iteration);
        check(all);
        TearDown();
    }
}

// SB28B's load case 2 at alpha_E = 1.20 took its critical twist from noise: Mm,kr 122.9 MNm, eta,kr 42.1.
// The energy's own critical moment is 4.404 MNm (4.416 while alpha_E left the modulus of state I).
TEST_F(DuoPitchPasses, CriticalMomentIsTheEnergysOwn) {
    Lines sb28 = girder_data("SB28B");
    sb28.erase(sb28.end() - 4, sb28.end() - 2);
    const std::vector<Pass> all = passes(sb28, {});
    ASSERT_FALSE(all.empty());
    EXPECT_NEAR(all.front().printed, 4.404, 0.001);
    check(all);
}

// Without pre-deformations only the bifurcation problem is computed: DP2 at 16 m has a critical moment of
// 0.48 times the acting one (the noise of the critical twist once gave 8.7).
TEST_F(DuoPitchPasses, BifurcationOfAGirderThatBucklesUnderItsLoad) {
    input(with_loads(girder_data("DP2"), "      16.0     0.005      0.03        0."));
    steuki({"", ""});
    ASSERT_GT(EINAUS.NDA, 0);
    const Lines r = analysis();
    const auto line = std::find_if(r.begin(), r.end(), [](const std::string& s) {
        return s.find("ideeller Kippbeiwert Myk / Miter =") != std::string::npos;
    });
    ASSERT_NE(line, r.end());
    EXPECT_NEAR(std::stod(line->substr(line->find('=') + 1)), 0.4815, 0.0005);
}

// The bundled SATTEL at 34.5 m with g2 = 1 kN/m: the given load exceeds the critical moment (eta,kr 0.61),
// and the page says so. The noise of the critical twist had given 62.8 MNm and a sufficient safety.
TEST_F(DuoPitchPasses, LongGirderBeyondItsCriticalMomentHasNoSufficientSafety) {
    input(with_loads(bundled_example("SATTEL"), "      34.5     0.001    0.0075      300."));
    steuki({"", ""});
    ASSERT_GT(EINAUS.NDA, 0);
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "      Beiwert eta,kr=Mm,kr/My = 0.60962 ist kleiner Eins oder fast Eins"));
    EXPECT_TRUE(has(r, "      **** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****"));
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

// The lateral deflection of girders of both kinds is never below 0.97 of the statics of the rows: on the
// inverted T DPK, whose midspan is stiffer than the sections beside it (its steel yields at 0.3 to 0.45 L),
// the pinned polynomial of the curvature gave 0.0563 m where the rows give 0.0770 m (0.73) and 0.0881
// where they give 0.0979 at the end of the maximum-load iteration; the parallel chords of TBALKEN keep
// their fit.
TEST_F(DuoPitchPasses, LateralDeflectionObeysTheStaticsOfTheRows) {
    const std::vector<Pass> dpk = passes(girder_data("DPK"), {"", "", "j"});
    ASSERT_GE(dpk.size(), 2u);
    EXPECT_NEAR(dpk.front().U2, 0.0770, 0.0001);
    EXPECT_NEAR(dpk.back().U2, 0.0979, 0.0001);
    TearDown();
    SetUp();
    const std::vector<Pass> tbalken = passes(bundled_example("TBALKEN"), {"", "", "j"});
    ASSERT_FALSE(tbalken.empty());
    for (const Pass& p : tbalken) {
        SCOPED_TRACE("pass " + std::to_string(p.K3));
        EXPECT_GE(std::fabs(p.U2), 0.97 * (1.0 - 1e-4) * std::fabs(p.statics));
    }
}

}  // namespace
}  // namespace talvor::testing
