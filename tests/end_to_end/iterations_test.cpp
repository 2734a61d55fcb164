// The iterations of the girder analysis in whole runs: a girder whose struts at the support are overloaded
// under the given load runs the strut post-iteration to its final pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// A T-beam with a web of 9 cm over 10 m, pre-deflected by L/100: the fork torque of its bow overloads the
// struts of its web, the strut ratio of the given-load pass is 2.04, so the moment is lowered by 5 % of
// the reference moment per step, and by a fifth of that once the ratio has crossed 1, until the ratio is
// 1 within 1 %; the final pass is reported in full, and no second post-iteration follows.
TEST(Iterations, StrutPostIterationAfterTheGivenLoadPass) {
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/fixtures/STREBE.TVR"), dir.work() / "STREBE.TVR");
    // File output, no table, the settings, the name, the two input pictures; the given-load pass (stiffness
    // diagrams, critical section), the stop question of the post-iteration, the final pass (stiffness
    // diagrams, critical section), the maximum-load question, no further example.
    const std::vector<std::string> answers = {"", "", "", "STREBE", "", "", "", "", "", "", "", "", ""};
    RunResult r = run_program(dir.work(), answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        count(r.transcript, " Nachiteration zur Erfüllung der Bedingung für die Druckstrebentragfähigkeit"),
        1u);
    EXPECT_EQ(count(r.transcript, " Iteration > -M(L/2)="), 13u);  // the start and twelve steps
    EXPECT_EQ(count(r.transcript, " Soll die max. Traglast berechnet werden ?"), 1u);
    const std::string report = slurp(dir.work() / "STREBE.ERG");
    EXPECT_EQ(count(report, "NACHITERATION zur Erfüllung der Bedingung für die DRUCKSTREBENTRAGFÄHIGKEIT"),
              1u);
    EXPECT_EQ(count(report, "Nachiteration zur Erfüllung der Bedingung für"), 0u);  // not "bereits erfolgt"
    expect_golden_report(dir.work() / "STREBE.ERG", "STREBE.ERG");
}

// The number that follows a label on the first line of a report that holds it.
double number_after(const std::string& report, const std::string& label) {
    const std::size_t p = report.find(label);
    if (p == std::string::npos) return -1.0;
    return std::stod(report.substr(p + label.size(), 20));
}

// A rectangle of 0.10 x 1.20 m with a tendon at mid-depth prestressed by 1300 kN stays compressed over
// its whole depth under its given load, its tendon shortened by it: the state at midspan and along the
// span is found, the midspan state with the given moment, and the run ends with its results.
TEST(Iterations, WhollyCompressedPrestressedGirder) {
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/fixtures/VSDRUCK.TVR"), dir.work() / "VSDRUCK.TVR");
    // File output, no table, the settings, the name, the two input pictures, the stiffness diagrams, the
    // critical section, the maximum-load question, no further example.
    const std::vector<std::string> answers = {"", "", "", "VSDRUCK", "", "", "", "", "", ""};
    RunResult r = run_program(dir.work(), answers);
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

}  // namespace
