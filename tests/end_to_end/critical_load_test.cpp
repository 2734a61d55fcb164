// The critical load q,kr of the maximum-load iteration in whole runs: the iteration ends at the first limit
// the girder reaches, also after a strut post-iteration, whatever the given load it starts from; its final
// pass keeps the deflection limit L/n; a girder that cannot carry its factored permanent loads says so;
// and the load of the strut post-iteration is named apart from q,kr.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

// The final pass of the maximum-load iteration in a report: from its heading to the heading of a strut
// post-iteration that follows it, or to the end.
std::string final_pass_of_the_maximum_load(const std::string& report) {
    const std::size_t at = report.find("ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE");
    if (at == std::string::npos) return {};
    const std::size_t strut = report.find("NACHITERATION zur Erfüllung", at);
    return report.substr(at, strut == std::string::npos ? std::string::npos : strut - at);
}

// The deflection limit L/n [m] as the report of the input states it.
double deflection_limit(const std::string& report) {
    const std::size_t at = report.find("Die HORIZONTALE VERFORMUNG wird auf L/");
    if (at == std::string::npos) return -1.0;
    return number_after(report.substr(at), "(");
}

// Whether v,m [m] lies beyond L/n [m] and its band: NINT(10 L/n) millimetres, at most 5, compared in
// whole millimetres.
bool beyond_the_band(double VM, double LIMIT) {
    const double band = std::min(5.0, std::round(10.0 * LIMIT));
    return std::round(1000.0 * VM) > std::round(1000.0 * LIMIT) + band;
}

// The verdict of a given-load run: "keine", or the verdict text of a sufficient or restricted safety.
bool no_sufficient_safety(const std::string& report) {
    return count(report, "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****") > 0;
}

// A girder of the tests with the number of the answer to the maximum-load question.
struct GirderRun {
    const char* name;
    const char* file;
    const char* g2;
    const char* q;
    std::size_t ask;
};

// The checks of the critical load share the maximum-load run of each girder: it is made once, when a check
// first asks for it, for all tests of the suite (ctest runs the suite in one process, CMakeLists.txt).
class CriticalLoad : public ::testing::Test {
  protected:
    // The girders whose maximum-load runs several checks read: the duo-pitch precast roof girder A1QKR
    // (its given-load pass runs a strut post-iteration first), and with g2 = 0 from the given load
    // q = 10.5 kN/m, the bundled duo-pitch girder, the prestressed duo-pitch girder S8B340 and the T-beam
    // with overloaded struts.
    static constexpr GirderRun A1QKR{"A1QKR", "tests/end_to_end/girders/A1QKR.TVR", "", "", 11};
    static constexpr GirderRun A1QKR_G0{"G0Q105", "tests/end_to_end/girders/A1QKR.TVR", "0.", "0.0105", 11};
    static constexpr GirderRun SATTEL{"SATTEL", "examples/SATTEL.TVR", "", "", 8};
    static constexpr GirderRun S8B340{"S8B340", "tests/end_to_end/girders/S8B340.TVR", "", "", 8};
    static constexpr GirderRun STREBE{"STREBE", "tests/end_to_end/fixtures/STREBE.TVR", "", "", 11};

    // A maximum-load run of a girder and what the checks read of it: the run, its report and short-form
    // table, and the final pass of the iteration in the report.
    struct IterationRun {
        RunResult run;
        std::string report, table, last;
    };

    static const IterationRun& maximum_load_run(const GirderRun& g) {
        static std::map<std::string, IterationRun> runs;
        const auto found = runs.find(g.name);
        if (found != runs.end()) return found->second;
        TempDir dir;
        write_first_load_case(dir, g.file, g.name, g.g2, g.q);
        IterationRun m;
        m.run = run_to_the_maximum_load(dir, g.name, g.ask);
        m.report = slurp(dir.work() / (std::string(g.name) + ".ERG"));
        m.table = slurp(dir.work() / (std::string(g.name) + ".TAB"));
        m.last = final_pass_of_the_maximum_load(m.report);
        return runs.emplace(g.name, std::move(m)).first->second;
    }

    // The maximum-load iteration of a girder, then its critical load q,kr as the given load: the verdict
    // of that run is not "keine".
    static void expect_critical_load_carried(const GirderRun& g) {
        SCOPED_TRACE(g.name);
        const double qkr =
            number_after(maximum_load_run(g).last, "krit. Gleichstreckenlast auf dem OG  q,kr =");
        ASSERT_GT(qkr, 0.0);
        char q[16];
        std::snprintf(q, sizeof q, "%.5f", qkr);
        TempDir dir;
        write_first_load_case(dir, g.file, "GIVEN", g.g2, q);
        const RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "GIVEN"});
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(no_sufficient_safety(slurp(dir.work() / "GIVEN.ERG"))) << "q = " << q;
    }
};

// The girders whose maximum-load iteration ends at the deflection limit or at the resistance: A1QKR, the
// bundled duo-pitch girder, S8B340 and the T-beam with overloaded struts. The final pass of every one keeps
// L/n and its band and gives a critical load of 0 or more; its deflection is not reported beyond L/n. It
// stands at a limit: M_Rd/M_Ed,res at 1 within the iteration's tolerance, or v,m within the band of L/n.
TEST_F(CriticalLoad, FinalPassKeepsTheDeflectionLimit) {
    for (const GirderRun& g : {A1QKR, SATTEL, S8B340, STREBE}) {
        SCOPED_TRACE(g.name);
        const IterationRun& m = maximum_load_run(g);
        EXPECT_EQ(m.run.status, 0);
        ASSERT_FALSE(m.last.empty()) << m.run.transcript;
        const double LIMIT = deflection_limit(m.report);
        ASSERT_GT(LIMIT, 0.0);
        const double VM =
            number_after(m.last, "mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m =");
        EXPECT_FALSE(beyond_the_band(VM, LIMIT)) << VM << " against " << LIMIT;
        const double band = std::min(5.0, std::round(10.0 * LIMIT));
        const bool atDeflection = std::round(1000.0 * VM) >= std::round(1000.0 * LIMIT) - band;
        const double ratio = number_after(m.last, "Verhältnis M_Rd/M_Ed,res =");
        EXPECT_TRUE(atDeflection || std::abs(ratio - 1.0) <= 0.0011) << VM << " " << ratio;
        EXPECT_EQ(count(m.last, "ÜBERSCHREITET L/"), 0u);
        EXPECT_GE(number_after(m.last, "krit. Gleichstreckenlast auf dem OG  q,kr ="), 0.0);
        EXPECT_EQ(count(m.last, "Rechengängen beendet"), 0u);
    }
}

// A1QKR with g2 = 0: the iteration from the given loads q = 0, 10.0, 10.5 and 10.8 kN/m ends at the same
// q,kr within 1 % (the steps pass a jump of the deflection over L/n, which the iteration brackets and
// halves), each final pass within L/n and its band. The verdict of given-load runs changes from
// "ausreichend" to "keine" within 1 % of it: 1 % below q,kr the girder has sufficient safety, 1 % above
// it has none.
TEST_F(CriticalLoad, SameFromEveryStartingLoad) {
    const GirderRun starts[] = {{"G0Q0", A1QKR.file, "0.", "0.", 8},
                                {"G0Q100", A1QKR.file, "0.", "0.0100", 11},
                                A1QKR_G0,
                                {"G0Q108", A1QKR.file, "0.", "0.0108", 11}};
    std::vector<double> loads;
    for (const GirderRun& g : starts) {
        SCOPED_TRACE(g.name);
        const IterationRun& m = maximum_load_run(g);
        EXPECT_EQ(m.run.status, 0);
        loads.push_back(number_after(m.last, "krit. Gleichstreckenlast auf dem OG  q,kr ="));
        ASSERT_GT(loads.back(), 0.0) << m.run.transcript;
        const double VM =
            number_after(m.last, "mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m =");
        EXPECT_FALSE(beyond_the_band(VM, deflection_limit(m.report))) << VM;
    }
    const auto [low, high] = std::minmax_element(loads.begin(), loads.end());
    EXPECT_LE(*high / *low, 1.01);
    for (double factor : {0.99, 1.01}) {
        SCOPED_TRACE(factor);
        TempDir dir;
        char q[16];
        std::snprintf(q, sizeof q, "%.6f", factor * *low);
        write_first_load_case(dir, A1QKR.file, "SCAN", "0.", q);
        const RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "SCAN"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(no_sufficient_safety(slurp(dir.work() / "SCAN.ERG")), factor > 1.0);
    }
}

// q,kr of the bundled duo-pitch girder run as a given load has sufficient safety.
TEST_F(CriticalLoad, CriticalLoadRunAsGivenLoadIsCarried) {
    expect_critical_load_carried(SATTEL);
}

// q,kr of A1QKR (g2 = 6 and 0 kN/m) and of S8B340 run as a given load: not "keine". The deciding numbers of
// a pass come from its section rows, so the given-load pass at q,kr gives what the iteration's final pass
// gave at the same rows (with the fitted polynomials deciding, the two passes took different polynomials:
// A1QKR v,m 0.221 against 0.262 m at one moment, S8B340 Mm,kr 3935 against 3806 kNm).
TEST_F(CriticalLoad, CriticalLoadRunAsGivenLoadIsNotKeine) {
    expect_critical_load_carried(A1QKR);
    expect_critical_load_carried(A1QKR_G0);
    expect_critical_load_carried(S8B340);
}

// The strut post-iteration of A1QKR's given-load pass ends at the load at which the struts at the supports
// are used up (4.49 kN/m, below the given 5.1 kN/m): it is named q,Str, in the report, on the control
// window and in the short-form table, and q,kr is only the critical load of the maximum-load iteration.
TEST_F(CriticalLoad, StrutLoadIsNamedApartFromTheCriticalLoad) {
    const IterationRun& m = maximum_load_run(A1QKR);
    EXPECT_EQ(m.run.status, 0);
    for (const std::string& text : {m.report, m.run.transcript, m.table}) {
        EXPECT_EQ(count(text, "Daraus folgt die Last bei ausgenutzten Druckstreben q,Str = 0.004489 MN/m"),
                  1u);
        EXPECT_EQ(count(text, "Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr ="), 1u);
    }
    EXPECT_GT(m.report.find("q,kr ="), m.report.find("q,Str ="));  // the maximum-load iteration follows
}

// A girder that cannot carry its factored permanent loads: S8B340 over 44 m has eta,kr 0.84 under them.
// The maximum-load iteration goes no lower; its final pass stands there and the report, the control
// window and the short-form table say that the girder fails under its permanent loads, with no q,kr (the
// iteration went down to a negative q,kr of -2.42 kN/m before, with a final pass of two load states).
// With only the permanent loads considered, the floor is the self weight (g2,kr). STREBNULL, a rectangle
// of a concrete of fck = 1 N/mm^2 twisted by 0.2 rad, has overloaded struts at its supports under the
// permanent loads alone: the strut post-iteration ends there (it went down to a moment of nearly nothing
// before) and says so.
TEST_F(CriticalLoad, FailureUnderThePermanentLoadsIsNamed) {
    {
        TempDir dir;
        write_first_load_case(dir, "tests/end_to_end/girders/S8B340.TVR", "S8B44", "2.", "2.", "44.");
        const RunResult r = run_to_the_maximum_load(dir, "S8B44", 7);
        EXPECT_EQ(r.status, 0);
        const std::string report = slurp(dir.work() / "S8B44.ERG");
        const std::string table = slurp(dir.work() / "S8B44.TAB");
        for (const std::string& text : {report, r.transcript, table}) {
            EXPECT_EQ(count(text, "***> Der Träger versagt bereits unter ständiger Last <***"), 1u);
            EXPECT_EQ(
                count(text, "My in L/2 =   3662.307 kNm aus g1 + g2 mit ihren Teilsicherheitsbeiwerten:"),
                1u);
            EXPECT_EQ(count(text, "keine kritische Last q,kr"), 1u);
            EXPECT_EQ(count(text, "q,kr ="), 0u);
        }
        // The final pass stands at the permanent loads, one load state: at midspan its part from the loads
        // on the top chord is the factored g2 (1.35 * 484 kNm, with the tolerance of the equilibrium).
        const std::string last = final_pass_of_the_maximum_load(report);
        std::istringstream parts(
            last.substr(last.find("- aus konstanter Last q+g2 auf dem Obergurt =") + 45));
        double atCritical = 0.0, atMidspan = 0.0;
        parts >> atCritical >> atMidspan;
        EXPECT_NEAR(atMidspan, 1.35 * 484.0, 2.0);
    }
    {
        // With the permanent loads alone (a pre-twist of 0.10 rad): the rectangle of the batch recipe fails
        // under them, and the maximum-load iteration for g2,kr finds that it fails under its self weight
        // already; that is the verdict of its load case, which ends with it, exit status 0 (it ended with an
        // abort before, exit status 1, and the batch recipe listed it among the aborted calculations).
        TempDir dir;
        fs::copy_file(source("tests/batch/STAENDIG.TVR"), dir.work() / "STAENDIG.TVR");
        const RunResult r = run_to_the_maximum_load(dir, "STAENDIG", 8);
        EXPECT_EQ(r.status, 0);
        const std::string report = slurp(dir.work() / "STAENDIG.ERG");
        for (const std::string& text : {report, r.transcript}) {
            EXPECT_EQ(count(text, "***> Der Träger versagt bereits unter seiner Eigenlast <***"), 1u);
            EXPECT_EQ(count(text, "keine kritische Last g2,kr"), 1u);
            EXPECT_EQ(count(text, "g2,kr ="), 0u);
        }
    }
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/girders/STREBNULL.TVR"), dir.work() / "STREBNULL.TVR");
    const RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "STREBNULL"});
    EXPECT_EQ(r.status, 0);
    const std::string report = slurp(dir.work() / "STREBNULL.ERG");
    for (const std::string& text : {report, r.transcript}) {
        EXPECT_EQ(count(text, "***> Die Druckstreben am Auflager versagen bereits unter ständiger Last <***"),
                  1u);
        EXPECT_EQ(count(text, "keine Last bei ausgenutzten Druckstreben"), 1u);
        EXPECT_EQ(count(text, "q,Str ="), 0u);
        EXPECT_EQ(text.find("NaN"), std::string::npos);
        EXPECT_EQ(text.find("Inf"), std::string::npos);
    }
}

}  // namespace
