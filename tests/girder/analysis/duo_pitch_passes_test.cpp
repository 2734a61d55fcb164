// The critical moment, the second-order twist and the lateral deflection of every evaluation pass of
// cracked duo-pitch girders against references of the same energy on the page's own section rows (EIz,
// GIt, EIr and zM, linear between the rows), load parts and heights, pre-deflection and pre-twist: a series
// of 30 sine terms, and a twist linear over 4000 elements. The girders: the bundled SATTEL with its
// maximum-load iteration, reinforced I girders of 25 m and of 35 m, a reinforced I girder of 26 m with an 8
// cm web whose torsional stiffness falls to a tenth in the span, a reinforced rectangle, a prestressed I
// girder of 28 m (SB28B) and an inverted T in kN after DIN 1045:1988 (DPK), and scans of SATTEL and SB28B
// over the aggregate factor alpha_E, the variable load and the span: among them passes whose critical twist
// the energy once took from noise (a critical moment 7 to 235 times its own).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "girder/girder_fixture.h"
#include "support/twist_series_reference.h"

namespace talvor::testing {
namespace {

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

// A column of the rows of the distributions of a pass as a function of x/L, linear between the rows and
// mirrored about midspan; rows whose x/L does not increase are left out.
RowFunction row_column(const Distributions& D, int MST, const FVec<float, MSDIM_>& v) {
    RowFunction f;
    for (int j = 1; j <= MST; ++j) {
        if (!f.x.empty() && !(D.ZL(j) > f.x.back())) continue;
        f.x.push_back(D.ZL(j));
        f.y.push_back(v(j));
    }
    return f;
}

struct Pass {
    int K3 = 0;             // 1 given load, 2 iteration step, 3 final pass
    int NH = 0;             // 0 parallel chords
    double printed = 0;     // Mm,kr of the pass
    bool local = false;     // the girder twists locally below the energy's root
    double factors = 0;     // the moment the closed form gives with the factors k1 to k5 of the pass
    double eigen = 0;       // the moment of the twist of those factors: Mm,kr, or the energy's root
    double series = 0;      // the critical moment of a series of 30 sines on the rows
    double elements = 0;    // the elements' critical moment on the rows
    double T0 = 0, T1 = 0;  // pre-twist and printed second-order twist at midspan
    double energy = 0;      // the twist of the energy, (Z1 + Z3)/(N1 + N2 + N3)
    double response = 0;    // the elements' second-order twist on the rows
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
            // The passes of the given load and of the iterations; not the silent passes that judge the other
            // combinations of the given load before it.
            if (at != Stage::StiffnessReport || a.noFiniteState || a.probing) continue;
            Pass p;
            p.K3 = a.K3 - a.IU;
            p.NH = NH;
            p.printed = a.AMXK;
            p.local = a.TW.local;
            p.eigen = p.local ? a.TW.MEIG : a.AMXK;
            p.T0 = RECH.T0;
            p.T1 = a.T2;
            p.energy = (a.Z1 + a.Z3) / (a.FN1 + a.FN2 + a.FN3);
            p.U2 = a.U2;
            // The deflection of the rows, int_0^(L/2) kappa(x) x dx, EIz linear between the rows (Simpson).
            const double L = RECH.TLVORH;
            const RowFunction E = row_column(a.D, a.MSTT, a.D.BIY);
            const double MD = a.BMUGD, MQ = a.D.BMX(a.MSTT) - MD;
            double v = 0.0;
            const int N = 4000;
            for (int k = 0; k <= N; ++k) {
                const double xi = 0.5 * k / N;
                const double M = MQ * 4.0 * xi * (1.0 - xi) + MD * (3.0 * xi - 4.0 * xi * xi * xi);
                v += (k == 0 || k == N ? 1.0 : k % 2 ? 4.0 : 2.0) * M * std::sin(STEU.PI * xi) / E(xi) * xi;
            }
            p.statics = L * L * (RECH.T0 + a.T2) * v * 0.5 / (3.0 * N);
            ReferenceGirder G;
            G.L = L;
            G.EIY0 = a.EIY0;
            G.GID0 = a.GID0;
            G.M = a.MBRUCH;
            G.U0 = a.V0M;
            G.T0 = RECH.T0;
            G.VM0 = a.VM0;
            G.VMD = a.VMD;
            G.BMUQ0 = a.BMUQ0;
            G.BMUG0 = a.BMUG0;
            G.BMUGD = a.BMUGD;
            G.YQ0 = NH != 0 ? a.YQ0 : a.YL;
            G.YG0 = NH != 0 ? a.YG0 : a.YLG;
            G.DYQ = NH != 0 ? a.DAQ : 0.0f;
            G.DYG = NH != 0 ? a.DAG : 0.0f;
            G.e = row_column(a.D, a.MSTT, a.D.VNY);
            G.g = row_column(a.D, a.MSTT, a.D.VNT);
            G.r = row_column(a.D, a.MSTT, a.D.BIR);
            G.z = row_column(a.D, a.MSTT, a.D.YMM);
            p.series = series_critical_moment(G, 30);
            p.elements = element_critical_moment(G, 4000);
            p.response = element_response(G, 4000);
            // The one-term closed form of the factors printed.
            if (NH != 0)
                p.factors = one_term_moment(G, {a.F1H, a.F2HP, a.F3P, a.F4P, a.F5P, a.F5DY, a.F5DM}, STEU.PI,
                                            a.TW.EIRW, a.TW.YMW);
            out.push_back(p);
        }
        EXPECT_GT(EINAUS.NDA, 0);
        return out;
    }

    // The passes of a girder that several tests check, run once for all tests of the suite (ctest runs the
    // suite in one process, CMakeLists.txt): `key` names the girder with its answers.
    const std::vector<Pass>& shared_passes(const std::string& key, const Lines& data, Lines answers) {
        static std::map<std::string, std::vector<Pass>> runs;
        const auto found = runs.find(key);
        if (found != runs.end()) return found->second;
        return runs.emplace(key, passes(data, std::move(answers))).first->second;
    }

    // Every pass against the energy on the page's own rows: the critical moment within 0.5 % of the
    // converged elements and within -2/+1 % of a series of 30 sines (which stays above where the twist
    // gathers at a section); parallel chords at or below the elements. A duo-pitch girder's factors give the
    // moment of their twist; its twist of the energy is the elements' within 1 %, and the printed one, with
    // the loads on the pre-deflected axis (Z2) added, at least 0.98 of it. v,m is the statics of the rows.
    void check(const std::vector<Pass>& all) {
        for (const Pass& p : all) {
            SCOPED_TRACE("pass " + std::to_string(p.K3) + ", Mm,kr " + std::to_string(p.printed));
            EXPECT_LE(p.printed, 1.01 * p.series);
            EXPECT_GE(p.printed, 0.98 * p.series);
            if (p.NH == 0) {
                EXPECT_LE(p.printed, (1.0 + 1e-4) * p.elements);
                EXPECT_NEAR(p.U2, p.statics, 1e-3 * std::fabs(p.statics));
                continue;
            }
            EXPECT_NEAR(p.printed, p.elements, 0.005 * p.elements);
            EXPECT_NEAR(p.factors, p.eigen, 1e-4 * p.eigen);
            EXPECT_NEAR(p.energy, p.response, 0.01 * std::fabs(p.response));
            EXPECT_GE(std::fabs(p.T0 + p.T1), 0.98 * std::fabs(p.T0 + p.response));
            EXPECT_NEAR(p.U2, p.statics, 1e-3 * std::fabs(p.statics));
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
        const std::vector<Pass>& all = shared_passes(c.name, c.data, c.answers);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front().K3, 1);
        EXPECT_EQ(all.back().K3 == 3, c.iteration);
        check(all);
        TearDown();
    }
}

// SB28B's load case 2 at alpha_E = 1.20 took its critical twist from noise: Mm,kr 122.9 MNm, eta,kr 42.1.
// The energy's own critical moment on its section rows, with the prestress terms of each row, is
// 4.473 MNm.
TEST_F(DuoPitchPasses, CriticalMomentIsTheEnergysOwn) {
    Lines sb28 = girder_data("SB28B");
    sb28.erase(sb28.end() - 4, sb28.end() - 2);
    const std::vector<Pass>& all = shared_passes("SB28B, load case 2", sb28, {});
    ASSERT_FALSE(all.empty());
    EXPECT_NEAR(all.front().printed, 4.473, 0.001);
    check(all);
}

// Without pre-deformations only the bifurcation problem is computed: DP2 at 16 m has a critical moment of
// 0.37 times the acting one on its rows, whose torsional stiffness falls to 0.3 % of the support's at the
// critical section (the fitted polynomial had 4 % there and gave 0.48; the noise of the critical twist
// once gave 8.7; elements of equal length that do not gather where the stiffness falls gave 0.3679; rows at
// their limit moment that carried the abscissa of their grid point, not that of the section tried beside
// it, gave 0.3697).
TEST_F(DuoPitchPasses, BifurcationOfAGirderThatBucklesUnderItsLoad) {
    input(with_loads(girder_data("DP2"), "      16.0     0.005      0.03        0."));
    steuki({"", ""});
    ASSERT_GT(EINAUS.NDA, 0);
    const Lines r = analysis();
    const auto line = std::find_if(r.begin(), r.end(), [](const std::string& s) {
        return s.find("ideeller Kippbeiwert Myk / Miter =") != std::string::npos;
    });
    ASSERT_NE(line, r.end());
    EXPECT_NEAR(std::stod(line->substr(line->find('=') + 1)), 0.3746, 0.0005);
}

// The bundled SATTEL at 34.5 m with g2 = 1 kN/m: the given load exceeds the critical moment (eta,kr 0.60),
// and the page says so. The noise of the critical twist had given 62.8 MNm and a sufficient safety.
TEST_F(DuoPitchPasses, LongGirderBeyondItsCriticalMomentHasNoSufficientSafety) {
    input(with_loads(bundled_example("SATTEL"), "      34.5     0.001    0.0075      300."));
    steuki({"", ""});
    ASSERT_GT(EINAUS.NDA, 0);
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "      Beiwert eta,kr=Mm,kr/My = 0.59805 ist kleiner Eins oder fast Eins"));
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

// The lateral deflection of girders of both kinds is the statics of their rows: on the inverted T DPK, whose
// midspan is stiffer than the sections beside it (its steel yields at 0.3 to 0.45 L), a polynomial pinned at
// midspan gave 0.0563 m for the given load; the rows give 0.0601 m, and 0.0858 m at the end of the
// maximum-load iteration (0.0885 m while the resistance of the critical section had its neutral axis up
// to 3 degrees off the equilibrium, as far as the angle tolerance left it); on the parallel chords of
// TBALKEN alike.
TEST_F(DuoPitchPasses, LateralDeflectionObeysTheStaticsOfTheRows) {
    const std::vector<Pass>& dpk = shared_passes("DPK, kN", girder_data("DPK"), {"", "", "j"});
    ASSERT_GE(dpk.size(), 2u);
    EXPECT_NEAR(dpk.front().U2, 0.0601, 0.0001);
    EXPECT_NEAR(dpk.back().U2, 0.0858, 0.0001);
    TearDown();
    SetUp();
    const std::vector<Pass> tbalken = passes(bundled_example("TBALKEN"), {"", "", "j"});
    ASSERT_FALSE(tbalken.empty());
    for (const Pass& p : tbalken) {
        SCOPED_TRACE("pass " + std::to_string(p.K3));
        EXPECT_NEAR(p.U2, p.statics, 1e-3 * std::fabs(p.statics));
    }
}

// The verdict of the given load and its critical moment as the page prints them, with every pass checked
// against the energy on its rows.
struct Verdict {
    bool sufficient = false;  // "eine ausreichende Sicherheit"
    double Mkr = 0;           // Mm,kr of the given-load pass
};

class DuoPitchScans : public DuoPitchPasses {
  protected:
    Verdict given_load(const Lines& data) {
        SetUp();
        const std::vector<Pass> all = passes(data, {});
        Verdict v;
        EXPECT_FALSE(all.empty());
        if (!all.empty()) v.Mkr = all.front().printed;
        check(all);
        const Lines r = analysis();
        v.sufficient =
            has(r, "      ****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****");
        EXPECT_NE(v.sufficient, has(r, "k e i n e  ausreichende Sicherheit"));
        TearDown();
        return v;
    }
    // The critical load q,kr of the maximum-load iteration [kN/m].
    double critical_load(const Lines& data) {
        SetUp();
        input(data);
        steuki(Lines(40, "j"));  // every pause, and yes to the maximum load
        EXPECT_GT(EINAUS.NDA, 0);
        const std::string l = line_with(analysis(), "krit. Gleichstreckenlast auf dem OG  q,kr =");
        TearDown();
        return l.empty() ? 0.0 : std::stod(l.substr(l.find('=') + 1));
    }
};

// The duo-pitch girder S8B340 (kN, L = 36 m, light prestress) under a variable load from 3.20 to 3.50 kN/m
// in steps of 0.02 kN/m: its rows change little from step to step, and so does Mm,kr (at most 1.5 %; the
// fitted polynomials once made it jump by 5 %); the verdict changes once, from sufficient to "k e i n e",
// where v,m passes L/100.
TEST_F(DuoPitchScans, VerdictChangesOnceAsTheLoadRises) {
    const Lines s8b = girder_data("S8B340");
    std::vector<Verdict> v;
    for (int k = 0; k <= 15; ++k) {
        char q[16];
        std::snprintf(q, sizeof q, "%.2f", 3.20 + 0.02 * k);
        SCOPED_TRACE(q);
        char k12[48];
        std::snprintf(k12, sizeof k12, "%10s%10s%10s%10s", "36.", "2.", q, "300");
        v.push_back(given_load(with_loads(s8b, k12)));
    }
    int changes = 0;
    for (std::size_t k = 1; k < v.size(); ++k) {
        changes += v[k].sufficient != v[k - 1].sufficient;
        EXPECT_NEAR(v[k].Mkr / v[k - 1].Mkr, 1.0, 0.015) << "step " << k;
    }
    EXPECT_TRUE(v.front().sufficient);
    EXPECT_FALSE(v.back().sufficient);
    EXPECT_EQ(changes, 1);
}

// The maximum-load iteration of S8B340 reaches the same critical load from any given load it starts at
// (within 1 %), the load at which its given-load verdict changes (3.24 to 3.26 kN/m).
TEST_F(DuoPitchScans, CriticalLoadDoesNotDependOnTheStart) {
    const Lines s8b = girder_data("S8B340");
    std::vector<double> qkr;
    for (const char* q : {"      1.0", "      3.0", "      4.5", "      7.3"}) {
        SCOPED_TRACE(q);
        qkr.push_back(critical_load(with_loads(s8b, std::string("       36.        2.") + q + "       300")));
    }
    for (double q : qkr) {
        EXPECT_NEAR(q, qkr.front(), 0.01 * qkr.front());
        EXPECT_NEAR(q, 3.25, 0.04);
    }
}

// S8L, a short girder with a wide thin bottom flange and its shear centre below the centroid, over the
// aggregate factor alpha_E from 1.20 to 1.40: Mm,kr follows the energy of its rows in every pass (the fitted
// GIt polynomial once fell to 0.21 at midspan where the row had 0.52, and Mm,kr dropped from 4.05 to 0.99
// MNm and back).
TEST_F(DuoPitchScans, AggregateFactorMovesTheCriticalMomentAsItsRows) {
    const Lines s8l = girder_data("S8L");
    std::vector<double> Mkr;
    for (const char* a : {" 1.20", " 1.25", " 1.30", " 1.35", " 1.40"}) {
        SCOPED_TRACE(a);
        Mkr.push_back(given_load(with_alpha_e(s8l, a)).Mkr);
    }
    for (std::size_t k = 1; k < Mkr.size(); ++k) EXPECT_NEAR(Mkr[k] / Mkr[k - 1], 1.0, 0.06) << k;
}

// S8DP7, a prestressed UHPFRC duo-pitch girder with a wide thin top flange (ten tendons of 0.7 MN): the
// prestress enters each row with the tendons' P r^2 and the concrete's opposing share, at the support too,
// where EIr was 0. Mm,kr 4.363 MNm, theta,1 0.184 and v,m 0.522 m beyond L/100: no sufficient safety
// (before: 4.528 MNm, 0.153 and 0.433 m, sufficient; 4.383 MNm, 0.180 and 0.510 m with the tendons of
// the support row at their initial force and the section states where they entered the tolerance band).
TEST_F(DuoPitchScans, PrestressOfEveryRowDecides) {
    SetUp();
    const std::vector<Pass> all = passes(girder_data("S8DP7"), {});
    ASSERT_FALSE(all.empty());
    check(all);
    EXPECT_NEAR(all.front().printed, 4.363, 0.005);
    EXPECT_NEAR(all.front().T1, 0.184, 0.002);
    EXPECT_LT(A->dist.BIR(1), -0.08f * A->dist.TID(1));
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "      **** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****"));
    EXPECT_TRUE(has(r, "      maßgebend: v,m = 0.5220 m > L/100 = 0.450 m"));
}

// The data file with the force tolerance of record Nr.10 (columns 11-20 of its line, the blank line before
// the first record Nr.K11) given.
Lines with_force_tolerance(Lines l, const std::string& tolerance) {
    for (std::size_t k = 1; k < l.size(); ++k)
        if (l[k] == "         0         0         0" && l[k - 1].empty()) {
            l[k - 1] = std::string(10, ' ') + std::string(10 - tolerance.size(), ' ') + tolerance;
            break;
        }
    return l;
}

// A number printed after a label in the report; 0 when the label is not there.
double printed(const Lines& r, const std::string& label) {
    for (const std::string& l : r)
        if (const auto at = l.find(label); at != std::string::npos)
            return std::stod(l.substr(at + label.size()));
    return 0.0;
}

// Every row of the stiffness table is the state of its own section, converged beyond the tolerance band of
// record Nr.10: where in the band an iteration stopped jumped from one input to the next, and the
// stiffnesses of a cracked or prestressed section react some twenty times more strongly than the residual.
class ConvergedRows : public DuoPitchScans {
  protected:
    struct Given {
        double Mkr = 0, T1 = 0, vm = 0;
        bool sufficient = false;
        double rowRatioMax = 0;   // the largest GIt/GIt0 of the field rows
        double supportShare = 0;  // EIr + GIt,p of the support row
        double GIt0 = 0;
    };
    // The given-load pass of the girder. With `passOnly` the judgements before it are taken as made, of its
    // sections under the combinations of least moment and of the other combinations of its given load: N4Q
    // and N3Q fail the first at their girder ends, where the prestress acts alone (the end-to-end tests say
    // so), and the rows of their given-load passes are what is under test here.
    Given run(const Lines& data, bool passOnly = false) {
        SetUp();
        input(data);
        if (passOnly) {
            script({"", ""});
            A->dist = Distributions{};
            call().permanentJudged = true;
            call().combinationsJudged = true;
            call().run(Stage::Entry);
        } else {
            steuki({"", ""});
        }
        EXPECT_GT(EINAUS.NDA, 0);
        const Lines r = analysis();
        Given g;
        g.Mkr = printed(r, "kritisches Moment Mm,kr =");
        g.T1 = printed(r, "teta,1=(Z1+Z2+Z3)/(N1+N2+N3) =");
        g.vm = printed(r, "v,m =");
        g.sufficient =
            has(r, "      ****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****");
        EXPECT_NE(g.sufficient,
                  has(r, "      **** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****"));
        const Distributions& D = A->dist;
        for (int j = 2; j <= 10; ++j) g.rowRatioMax = std::max(g.rowRatioMax, static_cast<double>(D.VNT(j)));
        g.supportShare = static_cast<double>(D.BIR(1)) + D.TZV(1);
        g.GIt0 = D.TID(1);
        TearDown();
        return g;
    }
    // Steps between neighbours and the saw-tooth (second difference over twice the value), both relative.
    static void smooth(const std::vector<double>& v, double step, double tooth) {
        for (std::size_t k = 1; k < v.size(); ++k) EXPECT_NEAR(v[k] / v[k - 1], 1.0, step) << "step " << k;
        for (std::size_t k = 1; k + 1 < v.size(); ++k)
            EXPECT_LE(std::fabs(v[k + 1] - 2.0 * v[k] + v[k - 1]) / (2.0 * std::fabs(v[k])), tooth)
                << "at " << k;
    }
};

// S8L over alpha_E from 1.15 to 1.45 in steps of 0.01 at the default tolerances: Mm,kr moves smoothly (it
// went 3.859 / 4.047 / 3.948 / 3.841 / 4.044 MNm over the first five, steps up to 6.7 %).
TEST_F(ConvergedRows, CriticalMomentOverTheAggregateFactor) {
    const Lines s8l = girder_data("S8L");
    std::vector<double> Mkr;
    for (int k = 0; k <= 30; ++k) {
        char a[8];
        std::snprintf(a, sizeof a, " %.2f", 1.15 + 0.01 * k);
        SCOPED_TRACE(a);
        Mkr.push_back(run(with_alpha_e(s8l, a)).Mkr);
    }
    smooth(Mkr, 0.01, 0.0075);
    // The finest force tolerance record Nr.10 admits is reached: at alpha_E 1.214 and 0.00001 the limit
    // state ran out of its 50 force steps ("ITERATION GRENZZUSTAND ABGEBROCHEN NACH SCHRITT 50 + 51").
    const Given fine = run(with_force_tolerance(with_alpha_e(s8l, "1.214"), "0.00001"));
    EXPECT_GT(fine.Mkr, Mkr[6]);
    EXPECT_LT(fine.Mkr, Mkr[7]);
}

// N4Q, a parallel-chord I girder with six tendons of 0.95 MN over 30 m, over the variable load from 11.57 to
// 11.70 kN/m at the force tolerances 0.001, 0.0001 and 0.00001: no sufficient safety throughout, and no
// row stiffer in torsion under load than the support. A section whose load moment balanced its prestress
// was taken as a uniform strain with the secant modulus and the plate moduli at zero strain (GIt/GIt0 1.03
// under load), and gave "ausreichend" at 11.645 kN/m between two "k e i n e".
TEST_F(ConvergedRows, PrestressedGirderOverTheLoadAtThreeTolerances) {
    const Lines n4q = girder_data("N4Q");
    for (const char* tolerance : {"", "0.0001", "0.00001"}) {
        for (const char* q : {"  0.011570", "  0.011645", "  0.011700"}) {
            SCOPED_TRACE(std::string("tolerance ") + tolerance + ", q =" + q);
            const Given g =
                run(with_force_tolerance(
                        with_loads(n4q, std::string("       30.     0.005") + q + "      300."), tolerance),
                    true);
            EXPECT_FALSE(g.sufficient);
            EXPECT_LE(g.rowRatioMax, 1.0);
        }
    }
}

// N3Q, a prestressed duo-pitch I girder over 38 m: the support row takes its tendons with the force after
// the elastic shortening of the concrete, as every field row does (-1.023 + 2.239 - 0.646 = 0.570 MNm^2
// by an independent transformed section), and v,m then lies beyond L/100 (0.3818 m and "ausreichend" with
// the tendons at their initial force). Its twist over the load in steps of 0.5 % has no saw-tooth (0.6 to
// 2 % before).
TEST_F(ConvergedRows, PrestressedDuoPitchGirder) {
    const Lines n3q = girder_data("N3Q");
    std::vector<double> T1;
    for (int k = -3; k <= 3; ++k) {
        char q[16];
        std::snprintf(q, sizeof q, "%10.7f", 0.006922 * (1.0 + 0.005 * k));
        SCOPED_TRACE(q);
        const Given g = run(with_loads(n3q, std::string("       38.     0.004") + q + "      300."), true);
        T1.push_back(g.T1);
        if (k != 0) continue;
        EXPECT_NEAR(g.supportShare, 0.570, 0.008 * g.GIt0);
        EXPECT_FALSE(g.sufficient);
        EXPECT_GT(g.vm, 0.380);
    }
    smooth(T1, 0.02, 0.006);
}

// The maximum-load iteration and its final pass judge by one ratio, solved as finely as any tolerance of
// record Nr.10 asks: S8L at alpha_E 0.95 with the force tolerance 0.0001 ended at a step within it and lost
// its critical load in the final pass ("Keine kritische Last gefunden: M_Rd/M_Ed,res = 1.000 < 1"); N8B,
// a prestressed UHPFRC duo-pitch girder over 36 m, stepped below its own bound and ended without one.
TEST_F(ConvergedRows, CriticalLoadsThatWereLost) {
    const Lines s8l = with_alpha_e(girder_data("S8L"), " 0.95");
    const double standard = critical_load(s8l);
    const double fine = critical_load(with_force_tolerance(s8l, "0.0001"));
    EXPECT_GT(standard, 0.0);
    EXPECT_NEAR(fine, standard, 0.003 * standard);
    EXPECT_NEAR(critical_load(girder_data("N8B")), 0.0032, 0.0001);
}

}  // namespace
}  // namespace talvor::testing
