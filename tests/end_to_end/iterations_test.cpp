// The iterations of the girder analysis in whole runs: a girder whose struts at the support are overloaded
// under the given load runs the strut post-iteration to its final pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

// Runs the fixture NAME.TVR of tests/end_to_end/fixtures in `dir` with the dialogue `answers`.
RunResult run_fixture(const TempDir& dir, const std::string& name, const std::vector<std::string>& answers) {
    fs::copy_file(source("tests/end_to_end/fixtures/" + name + ".TVR"), dir.work() / (name + ".TVR"));
    return run_program(dir.work(), answers);
}

// A T-beam with a web of 9 cm over 10 m (stirrups of 8 mm and longitudinal bars of 8 mm at a cover of
// 2 cm: a core of 4 cm), pre-deflected by L/100: the fork torque of its bow and the support force overload
// the struts of its web, the strut ratio of the given-load pass is 1.13, so the moment is lowered by 5 %
// of the reference moment per step; once the ratio has crossed 1 the steps interpolate between the closest
// steps on either side, until the ratio lies at or below 1 within a thousandth (it took seven steps to
// within 1 %, on either side); the final pass is reported in full, and no second post-iteration follows.
// (The whole report is the reviewed one of tests/end_to_end/golden/runs, checked by the whole runs of the
// fixtures.)
TEST(Iterations, StrutPostIterationAfterTheGivenLoadPass) {
    TempDir dir;
    // File output, no table, the settings, the name, the two input pictures; the given-load pass (stiffness
    // diagrams, critical section), the stop question of the post-iteration, the final pass (stiffness
    // diagrams, critical section), the maximum-load question, no further example.
    const std::vector<std::string> answers = {"", "", "", "STREBE", "", "", "", "", "", "", "", "", ""};
    RunResult r = run_fixture(dir, "STREBE", answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        count(r.transcript, " Nachiteration zur Erfüllung der Bedingung für die Druckstrebentragfähigkeit"),
        1u);
    EXPECT_EQ(count(r.transcript, " Iteration > -M(L/2)="), 6u);  // the start and five steps
    EXPECT_EQ(count(r.transcript, " Soll die max. Traglast berechnet werden ?"), 1u);
    const std::string report = slurp(dir.work() / "STREBE.ERG");
    EXPECT_EQ(count(report, "NACHITERATION zur Erfüllung der Bedingung für die DRUCKSTREBENTRAGFÄHIGKEIT"),
              1u);
    EXPECT_EQ(count(report, "Nachiteration zur Erfüllung der Bedingung für"), 0u);  // not "bereits erfolgt"
}

// A rectangle of 0.10 x 1.20 m with a tendon at mid-depth prestressed by 1300 kN stays compressed over
// its whole depth under its given load, its tendon shortened by it: the state at midspan and along the
// span is found, the midspan state with the given moment, and the run ends with its results.
TEST(Iterations, WhollyCompressedPrestressedGirder) {
    TempDir dir;
    // File output, no table, the settings, the name, the two input pictures, the stiffness diagrams, the
    // critical section, the maximum-load question, no further example.
    const std::vector<std::string> answers = {"", "", "", "VSDRUCK", "", "", "", "", "", ""};
    RunResult r = run_fixture(dir, "VSDRUCK", answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.transcript, "Probleme bei Gleichgewicht"), 0u);
    EXPECT_EQ(count(r.transcript, " Soll die max. Traglast berechnet werden ?"), 1u);
    const std::string report = slurp(dir.work() / "VSDRUCK.ERG");
    const double given = number_after(report, "gesamtes Moment =");
    const double found = number_after(report, "ITERIERTES MOMENT =");
    EXPECT_NEAR(given, 146.83, 0.005);
    EXPECT_LE(std::abs(found / given - 1.0), 0.001);  // the force tolerance of the run
}

// A rectangle without reinforcement of a concrete without tensile strength carries no moment: the maximum-
// load iteration finds no section state, returns to a state it has been in before and ends after two
// steps, before any step reached its stiffness distributions. The final pass computes them for its own
// state instead of keeping none, and the calculation ends with its messages and exit status 1; the excess
// over a limit moment of zero is stated without a percentage.
TEST(Iterations, MaximumLoadIterationEndedBeforeAnyDistributions) {
    TempDir dir;
    // File output, no table, the settings, the name, the two input pictures, the maximum-load question,
    // then RETURN to whatever follows.
    std::vector<std::string> answers = {"", "", "", "OHNEBEW", "", "", "j"};
    answers.resize(answers.size() + 40);
    RunResult r = run_fixture(dir, "OHNEBEW", answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(count(r.transcript, "sie kehrt zum Zustand von"), 1u);
    EXPECT_EQ(count(r.transcript, "interner Fehler"), 0u);
    const std::string report = slurp(dir.work() / "OHNEBEW.ERG");
    for (const std::string& text : {r.transcript, report}) {
        EXPECT_EQ(text.find("Inf"), std::string::npos);
        EXPECT_EQ(text.find("NaN"), std::string::npos);
    }
}

// A data file of the source tree (a bundled example, or a fixture) as R.TVR in `dir` with other
// pre-deformations: columns 31 to 50 (pre-deflection and pre-twist) of the given load-case records (line
// numbers from 1) replaced by `fields`.
void write_variant(const TempDir& dir, const std::string& file, const std::vector<std::size_t>& lines,
                   const std::string& fields = std::string(20, ' ')) {
    std::vector<std::string> data = split_lines(slurp(source(file)));
    std::ofstream f(dir.work() / "R.TVR");
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::string l = data[i];
        if (std::find(lines.begin(), lines.end(), i + 1) != lines.end()) {
            l.resize(std::max<std::size_t>(l.size(), 50), ' ');
            l.replace(30, 20, fields);
        }
        f << l << '\n';
    }
}

// The duo-pitch girder of the examples without its pre-deflection stays straight: the analysis is the
// bifurcation problem, and the maximum-load iteration looks for the moment at which eta,kr reaches 1 (its
// section holds with a reserve). It ends close below that moment after a few dozen steps, with eta,kr of
// its final pass at least 1, not at the pass cap with a moment beyond it. Near that moment the stiffness
// fit of a step may take other constraint points than its neighbour's, and the critical moment of the
// duo-pitch girder follows the fitted EIz curve: eta,kr of neighbouring steps differs by up to 2 %.
TEST(Iterations, StraightGirderEndsAtItsCriticalMoment) {
    TempDir dir;
    write_variant(dir, "examples/SATTEL.TVR", {25});
    // File output, no table, the settings, the name, the two input pictures, the stiffness diagrams, the
    // maximum-load question, then RETURN to whatever follows.
    std::vector<std::string> answers = {"", "", "", "R", "", "", "", "j"};
    answers.resize(answers.size() + 40);
    RunResult r = run_program(dir.work(), answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(count(r.transcript, " Iteration > -M(L/2)="), 100u);
    EXPECT_EQ(count(r.transcript, "Rechengängen"), 0u);
    const std::string report = slurp(dir.work() / "R.ERG");
    const std::size_t final = report.find("ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE");
    ASSERT_NE(final, std::string::npos);
    EXPECT_EQ(count(report.substr(final), "Es sind keine Vorverformungen vorgegeben"), 1u);
    const double eta = number_after(report.substr(final), "ideeller Kippbeiwert Myk / Miter =");
    EXPECT_GE(eta, 1.0);
    EXPECT_LE(eta, 1.02);
}

// The T-beam of the creep example without its pre-deformations: each creep step has the bifurcation page
// only (eta,kr 11 to 31, far from failure), leaves no creep deformations, and both load cases run through
// their three steps to the ultimate limit state; no step reports a failure under the permanent loads.
TEST(Iterations, StraightGirderThroughTheCreepProcedure) {
    TempDir dir;
    write_variant(dir, "examples/KRIECHEN.TVR", {19, 21});
    std::vector<std::string> answers = {"", "", "", "R"};
    answers.resize(answers.size() + 40);
    RunResult r = run_program(dir.work(), answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.transcript, "versagt bereits"), 0u);
    const std::string report = slurp(dir.work() / "R.ERG");
    EXPECT_EQ(count(report, "versagt bereits"), 0u);
    EXPECT_EQ(count(report, "3. Schritt einer näherungsweisen Berechnung mit Kriechen des Betons"), 2u);
    EXPECT_EQ(count(report, "Vorverschiebung  v0,neu = 0.00000 m  (L/v0 entfällt)"), 2u);
    EXPECT_EQ(count(report, "Es sind keine Vorverformungen vorgegeben"), 6u);
}

// The duo-pitch girder pre-deflected by 5 cm to the one side and to the other is the same girder, mirrored:
// the maximum-load iteration measures its deflection against L/n either way round and ends at the same
// critical load (and so does the strut post-iteration that follows it).
TEST(Iterations, MirrorImageHasTheSameCriticalLoad) {
    std::vector<std::string> loads;
    for (const char* v0 : {"      0.05          ", "     -0.05          "}) {
        SCOPED_TRACE(v0);
        TempDir dir;
        write_variant(dir, "examples/SATTEL.TVR", {25}, v0);
        // File output, no table, the settings, the name, the two input pictures, the stiffness diagrams,
        // the critical section, the maximum-load question, then RETURN to whatever follows.
        std::vector<std::string> answers = {"", "", "", "R", "", "", "", "", "j"};
        answers.resize(answers.size() + 40);
        RunResult r = run_program(dir.work(), answers);
        EXPECT_EQ(r.status, 0);
        const std::string report = slurp(dir.work() / "R.ERG");
        // The critical load of the iteration, and of the strut post-iteration where one follows.
        const std::string label = "krit. Gleichstreckenlast auf dem OG  q,kr =";
        ASSERT_GE(count(report, label), 1u);
        std::string all;
        for (std::size_t at = report.find(label); at != std::string::npos; at = report.find(label, at + 1))
            all += report.substr(at, label.size() + 12) + "\n";
        loads.push_back(all);
    }
    EXPECT_EQ(loads[0], loads[1]);
}

// The prestressed rectangle of the wholly compressed states, pre-deflected by L/150: near its critical
// moment the deflection grows so fast that the displacement steps of the maximum-load iteration overshoot
// the limit L/100 again and again. After twenty of them the iteration ends at a step within the limit and
// its band of 5 mm, not at one beyond it (which gave a critical load 5 % too high, at v,m = 0.599 m against
// 0.500 m).
TEST(Iterations, DisplacementStepsEndWithinTheLimit) {
    TempDir dir;
    write_variant(dir, "tests/end_to_end/fixtures/VSDRUCK.TVR", {15}, "      150.          ");
    // File output, no table, the settings, the name, the two input pictures, the stiffness diagrams, the
    // critical section, the maximum-load question, then RETURN to whatever follows.
    std::vector<std::string> answers = {"", "", "", "R", "", "", "", "", "j"};
    answers.resize(answers.size() + 40);
    RunResult r = run_program(dir.work(), answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    const std::string report = slurp(dir.work() / "R.ERG");
    const std::size_t final = report.find("ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE");
    ASSERT_NE(final, std::string::npos);
    const std::string last = report.substr(final);
    EXPECT_EQ(count(last, "ÜBERSCHREITET L/"), 0u);
    EXPECT_LE(number_after(last, "mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m ="), 0.505);
    EXPECT_NEAR(number_after(last, "krit. Gleichstreckenlast auf dem OG  q,kr ="), 0.40, 0.005);
}

}  // namespace

// The verdict of the given-load pass does not depend on how much report detail is asked for: a rectangle
// of 0.18 x 0.80 m over 20 m, pre-deflected by L/300, deflects by 25.5 mm at midspan: beyond L/1000 (the
// strictest limit record Nr.10 takes) it has no sufficient safety at output levels 0, 1 and 3 alike, and
// within L/100 it has sufficient safety at each (its section holds with M_Rd/M_Ed,res = 1.385).
TEST(Iterations, DeflectionVerdictAtEveryOutputLevel) {
    for (const char* n : {"1000.", "100."}) {
        for (const char* level : {"0", "1", "3"}) {
            SCOPED_TRACE(std::string("L/") + n + ", output level " + level);
            TempDir dir;
            std::ofstream(dir.work() / "R.TVR")
                << "Rechteckbalken 18/80, C30/37, zwei Stabstahl d20 unten\n"
                   "         4         2         0         0         1\n"
                   "     -0.09       0.8     -0.09        0.      0.09        0.      0.09       0.8\n"
                   "     3037. 1\n\n\n"
                   "     -0.05      0.75       20.      0.05      0.75       20.\n\n"
                   "   200000.      500.      525.\n"
                   "                    "
                << std::string(10 - std::string(n).size(), ' ') << n << "\n"
                << "         " << level << "\n"
                << "      20.0     0.001     0.001      300.\n";
            RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "R"});
            EXPECT_EQ(r.status, 0);
            const std::string report = slurp(dir.work() / "R.ERG");
            const bool beyond = std::string(n) == "1000.";
            EXPECT_EQ(count(report, "ÜBERSCHREITET L/"), beyond ? 1u : 0u);
            EXPECT_EQ(count(report, "k e i n e  ausreichende Sicherheit"), beyond ? 1u : 0u);
            EXPECT_EQ(count(report, "eine ausreichende Sicherheit gegen Kippversagen"), beyond ? 0u : 1u);
        }
    }
}
