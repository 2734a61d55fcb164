// Results that no setting of record Nr.10 moves: the tolerances steer the searches of the section
// equilibrium, never the verdict, the resistance, the rows or whether a run completes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

const char* const S10A1 = "tests/end_to_end/girders/S10A1.TVR";  // duo-pitch I, lightly prestressed, kN
const char* const R10A = "tests/end_to_end/girders/R10A.TVR";    // duo-pitch I, thin web, RC, MN
const char* const R10E = "tests/end_to_end/girders/R10E.TVR";    // inverted T, heavily prestressed
const char* const RVA1 = "tests/end_to_end/girders/RVA1.TVR";    // duo-pitch UHPFRC I, prestressed
const char* const RVA2 = "tests/end_to_end/girders/RVA2.TVR";    // duo-pitch inverted T, RC
const char* const RVA3 = "tests/end_to_end/girders/RVA3.TVR";    // prestressed T with a sloped foot

// The given-load run of a variant: report, exit status.
struct GivenRun {
    int status = -1;
    std::string report;
};

GivenRun given_load(const std::string& file, const Variant& v) {
    TempDir dir;
    write_variant(dir, file, "V", v);
    GivenRun g;
    g.status = run_program(dir.work(), std::vector<std::string>{"", "", "", "V"}).status;
    g.report = slurp(dir.work() / "V.ERG");
    return g;
}

// The verdict line of a report, from its first star on.
std::string verdict(const std::string& report) {
    std::smatch m;
    static const std::regex line(R"(\*\*\*\* [^\n]*Sicherheit gegen Kippversagen vorhanden +\*\*\*\*)");
    return std::regex_search(report, m, line) ? m.str() : std::string();
}

// Columns of the first row that starts with `head` after the first `after` in the report (a table of the
// stiffness report after its heading).
std::vector<double> row(const std::string& report, const std::string& head, const std::string& after = "") {
    const std::size_t at = report.find(after);
    if (at == std::string::npos) return {};
    std::istringstream in(report.substr(at));
    for (std::string l; std::getline(in, l);) {
        if (l.rfind(head, 0) != 0) continue;
        std::istringstream cols(l);
        std::vector<double> v;
        for (double x; cols >> x;) v.push_back(x);
        return v;
    }
    return {};
}

}  // namespace

// The ratio M_Rd/M_Ed,res counts in whole hundredths, 0.99 as 1.00, at every force tolerance: the
// resistance and the moment are converged far more closely than the tolerance.
TEST(Tolerances, OneVerdictAtEveryForceTolerance) {
    const std::string restricted =
        "**** nur eine eingeschränkte Sicherheit gegen Kippversagen vorhanden ****";
    const std::string sufficient =
        "****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****";
    struct Load {
        const char* q;  // kN/m
        double ratio;
        const std::string& verdict;
    };
    for (const Load& l : {Load{"11.4", 0.984, restricted}, Load{"11.34", 0.994, sufficient}}) {
        for (const char* force : {"0.00001", "0.0001", "", "0.002", "0.01"}) {
            SCOPED_TRACE(std::string("q ") + l.q + " force tolerance " + force);
            const GivenRun g = given_load(S10A1, {.q = l.q, .force = force});
            ASSERT_EQ(g.status, 0);
            EXPECT_NEAR(number_after(g.report, "Verhältnis M_Rd/M_Ed,res ="), l.ratio, 0.0015);
            EXPECT_EQ(verdict(g.report), l.verdict);
        }
    }
}

// The failure state is the one whose inner moment points along the load, found from the section and the
// load direction alone: on the thin web of R10A a change of the moment's direction within the angle
// tolerance turns the neutral axis by 20 degrees.
TEST(Tolerances, ResistanceFollowsTheLoadDirectionAlone) {
    struct Case {
        const char* q;
        double MRd;  // MNm
        std::vector<Variant> settings;
    };
    const std::vector<Case> cases = {
        {"0.0057", 0.998111, {{.angle = ""}, {.angle = "0.0175"}, {.angle = "0.0175", .force = "0.002"}}},
        {"0.0056",
         1.007094,
         {{.angle = "0.00175"}, {.angle = "0.005"}, {.angle = "0.01"}, {.angle = "0.0175"}}},
    };
    for (const Case& c : cases) {
        double first = c.MRd;
        std::string first_verdict;
        for (Variant v : c.settings) {
            v.q = c.q;
            SCOPED_TRACE(std::string("q ") + c.q + " angle " + v.angle + " force " + v.force);
            const GivenRun g = given_load(R10A, v);
            ASSERT_EQ(g.status, 0);
            EXPECT_NEAR(number_after(g.report, "Grenztragmoment M_Rd ="), first, 2e-6);
            if (first_verdict.empty()) first_verdict = verdict(g.report);
            EXPECT_EQ(verdict(g.report), first_verdict);
        }
    }
}

// Every force tolerance that record Nr.10 admits completes a run that completes at the default, with the
// same critical load: a section state not found in a step of the maximum-load iteration is a step beyond a
// limit, a state near the prestress's own moment is found, and the torsion values have an accuracy of
// their own.
TEST(Tolerances, EveryAdmittedForceToleranceCompletes) {
    struct Case {
        const char* file;
        std::vector<const char*> tolerances;
    };
    // The first tolerance of each girder is the default (an empty field).
    for (const Case& c : {Case{RVA1, {"", "0.0001", "0.00003"}}, Case{RVA2, {"", "0.00001"}}}) {
        double at_default = 0.0;
        for (const char* force : c.tolerances) {
            SCOPED_TRACE(std::string(c.file) + " force tolerance " + force);
            TempDir dir;
            write_variant(dir, c.file, "J", {.force = force});
            const RunResult r = run_to_the_maximum_load(dir, "J", 8);
            EXPECT_EQ(r.status, 0);
            const std::string report = slurp(dir.work() / "J.ERG");
            const double qkr = number_after(report, "q,kr =");
            ASSERT_GT(qkr, 0.0);
            if (at_default == 0.0) at_default = qkr;
            EXPECT_NEAR(qkr / at_default, 1.0, 0.01);
        }
    }
    for (const char* force : {"0.00003", "0.00001"}) {
        SCOPED_TRACE(std::string("RVA3 force tolerance ") + force);
        const GivenRun g = given_load(RVA3, {.force = force});
        EXPECT_EQ(g.status, 0);
        EXPECT_FALSE(verdict(g.report).empty());
        EXPECT_EQ(talvor::e2e::count(g.report, "Abbruch in UP TORWID_1"), 0u);
    }
}

// Where the neutral axis of the heavily prestressed inverted T enters its bottom edge, the cracked body is
// split as the uncracked one: the torsional stiffness and the shear centre at midspan move by no more than
// the sweep around it.
TEST(Tolerances, TorsionBodyOfTheInvertedTMovesWithoutAJump) {
    double gi = 0.0, zm = 0.0, largest = 0.0, largest_zm = 0.0;
    for (int k = 0; k <= 20; ++k) {
        char q[16];
        std::snprintf(q, sizeof q, "%.5f", 0.0207 + 0.00001 * k);
        SCOPED_TRACE(q);
        const GivenRun g = given_load(R10E, {.q = q});
        ASSERT_EQ(g.status, 0);
        const std::vector<double> bending = row(g.report, "      0.50 13.50");
        const std::vector<double> torsion = row(g.report, "      0.50", "GIt,c   GIt,p   GIt");
        ASSERT_GE(bending.size(), 7u);
        ASSERT_GE(torsion.size(), 7u);
        if (gi > 0.0) {
            largest = std::max(largest, std::abs(torsion[6] / gi - 1.0));
            largest_zm = std::max(largest_zm, std::abs(bending[6] - zm));
        }
        gi = torsion[6];
        zm = bending[6];
    }
    EXPECT_LE(largest, 0.005);
    EXPECT_LE(largest_zm, 0.005);
}

// A row whose section stands beyond its limit moment is tried again beside it whatever the force
// tolerance, and carries the abscissa of the section computed.
TEST(Tolerances, RowsAtTheirLimitByTheSectionAlone) {
    const GivenRun d = given_load(R10A, {.q = "0.006927"});
    const GivenRun f = given_load(R10A, {.q = "0.006927", .force = "0.0001"});
    ASSERT_EQ(d.status, 0);
    ASSERT_EQ(f.status, 0);
    const double at_default = number_after(d.report, "kritisches Moment Mm,kr =");
    EXPECT_NEAR(number_after(f.report, "kritisches Moment Mm,kr =") / at_default, 1.0, 0.001);
    // The row tried at 0.35, 0.36 and 0.34 holds the section at 0.34 (height 1.22 m).
    const std::vector<double> r = row(d.report, "      0.34  7.48");
    ASSERT_GE(r.size(), 3u);
    EXPECT_DOUBLE_EQ(r[2], 1.22);
}

// A state that no refinement converges beyond the loosest tolerances stands as the iteration accepted it,
// and the report says so beside what rests on it: BINDER88 (a rectangle after DIN 1045:1988) at q 2.4
// kN/m with the tolerances ten times the defaults, its midspan state and the midspan row of its stiffness
// table. With the default tolerances the same girder has no such state.
TEST(Tolerances, StatesAcceptedOnlyToTheTolerancesAreNamed) {
    const char* const BINDER88 = "examples/BINDER88.TVR";
    const std::string note = "      (Zustand nur auf die Toleranzen des Satzes Nr.10 genau)\n";
    const GivenRun loose = given_load(BINDER88, {.q = "2.4", .angle = "0.0175", .force = "0.01"});
    ASSERT_EQ(loose.status, 0);
    EXPECT_NE(loose.report.find("      Schubmittelpunkt im Eingabesystem zM =  0.176 m\n" + note),
              std::string::npos);
    EXPECT_EQ(talvor::e2e::count(loose.report, note), 1u);
    const std::size_t row = loose.report.find("      0.50  9.00  1.40  0.00   1197.8");
    ASSERT_NE(row, std::string::npos);
    const std::size_t end = loose.report.find('\n', row);
    EXPECT_EQ(loose.report.substr(end - 2, 2), " +");
    EXPECT_EQ(
        talvor::e2e::count(loose.report,
                           "      + Zustand des Schnitts nur auf die Toleranzen des Satzes Nr.10 genau\n"),
        1u);
    const GivenRun standard = given_load(BINDER88, {.q = "2.4"});
    ASSERT_EQ(standard.status, 0);
    EXPECT_EQ(talvor::e2e::count(standard.report, "Toleranzen des Satzes"), 0u);
}
