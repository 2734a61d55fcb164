// How the iterations end, in whole runs: a girder that its factored permanent loads do not carry fails under
// them from whatever given load the maximum-load iteration starts, naming the limit; a section of the
// stiffness pass without a state under its moment gives the verdict that names it; and the strut
// post-iteration follows the strut ratio down to the load at which the struts at the support are used up.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

const char* const ENDS_S12A = "tests/end_to_end/girders/S12A.TVR";  // heavily prestressed I, C50/60, L = 14 m
const char* const ENDS_S12B =
    "tests/end_to_end/girders/S12B.TVR";  // heavily prestressed T, C45/55, kN, L = 16 m
const char* const ENDS_N4P = "tests/end_to_end/girders/N4P.TVR";
const char* const ENDS_A1 = "tests/end_to_end/girders/A1.TVR";  // prestressed I, C30/37, L = 5 m, q 0.25 MN/m

const std::string ENDS_FAILS = "***> Der Träger versagt bereits unter ständiger Last allein <***";

// The last message of a girder that fails under its permanent loads alone in a text (the one of the
// maximum-load iteration, after the one of the given load).
std::string ends_failure_message(const std::string& text) {
    return last_block_to_reason(text, ENDS_FAILS);
}

struct EndsRun {
    RunResult run;
    std::string report, table;
};

// The maximum-load run of a girder of the source tree with its first load case, the variable load q given
// (empty: the file's), the material record's concrete class replaced where `concrete` is given.
EndsRun ends_maximum_load(const std::string& file, const std::string& q, std::size_t ask,
                          const std::string& concrete = "") {
    TempDir dir;
    write_first_load_case(dir, file, "R", "", q);
    if (!concrete.empty()) {
        std::string data = slurp(dir.work() / "R.TVR");
        const std::size_t at = data.find("      3037 0");
        if (at != std::string::npos) data.replace(at, 12, "      " + concrete + " 0");
        std::ofstream(dir.work() / "R.TVR", std::ios::binary) << data;
    }
    EndsRun m;
    m.run = run_to_the_maximum_load(dir, "R", ask);
    m.report = slurp(dir.work() / "R.ERG");
    m.table = slurp(dir.work() / "R.TAB");
    return m;
}

// S12C (S12A with its variable load given) does not carry its permanent loads alone: under them (g1 + g2
// at their characteristic values, the prestress with gamma_P) no state within the limits of the ultimate
// law carries its sections from the girder end (x/L = 0.00, where the prestress acts alone) to x/L = 0.10
// and beyond. The given-load page says so, and from every given load the
// maximum-load iteration says it again, with the same block, in the report, the table and on the control
// window, and gives no critical load; from 0.0090 MN/m it once gave q,kr = 0.07709 MN/m at a load within
// every limit, from 0.0110 0.13800 MN/m, and the block it gave changed with the start. N4P and the A1
// girder as C12/15 at q = 0.06 MN/m fail there alike (their rows near the supports, their critical section
// once: steps that went past M_Rd into an abort).
TEST(IterationEnds, GirderItsPermanentLoadsDoNotCarryFailsFromEveryStart) {
    const std::string reason =
        "maßgebend: unter ständiger Last allein kein Dehnungszustand im Schnitt x/L = 0.00";
    std::vector<std::string> messages;
    for (const auto& [q, ask] :
         {std::pair<const char*, std::size_t>{"0.0090", 6}, {"0.0110", 6}, {"0.0150", 6}, {"0.0500", 6}}) {
        SCOPED_TRACE(q);
        const EndsRun m = ends_maximum_load(ENDS_S12A, q, ask);
        EXPECT_EQ(m.run.status, 0);
        for (const std::string* text : {&m.report, &m.table, &m.run.transcript}) {
            EXPECT_EQ(count(*text, ENDS_FAILS), 2u);
            EXPECT_EQ(count(*text, "keine kritische Last q,kr"), 1u);
            EXPECT_EQ(count(*text, "q,kr ="), 0u);
            EXPECT_EQ(count(*text, "Abbruch"), 0u);
        }
        messages.push_back(ends_failure_message(m.report));
        ASSERT_FALSE(messages.back().empty()) << m.run.transcript;
        EXPECT_NE(messages.back().find(reason), std::string::npos);
        EXPECT_EQ(ends_failure_message(m.run.transcript), messages.back());
    }
    for (const std::string& m : messages) EXPECT_EQ(m, messages.front());

    struct Other {
        const char* file;
        const char* q;
        std::size_t ask;
        const char* concrete;
    } others[] = {{ENDS_N4P, "", 6, ""}, {ENDS_A1, "0.06", 6, "1215"}};
    for (const Other& o : others) {
        SCOPED_TRACE(o.file);
        const EndsRun m = ends_maximum_load(o.file, o.q, o.ask, o.concrete);
        EXPECT_EQ(m.run.status, 0);
        EXPECT_NE(ends_failure_message(m.report).find(reason), std::string::npos) << m.run.transcript;
        EXPECT_EQ(count(m.run.transcript, "Abbruch"), 0u);
    }
}

// S12B's prestress takes its sections beyond the limits: under its permanent loads alone no state within the
// limits of the ultimate law carries the girder end (no moment there; 120.2 kNm at x/L = 0.10), the least
// moment carried being 717.3 kNm, nor any other section up to midspan. In place of the given-load pass the
// page gives the verdict "keine" naming the section nearest the support, its moment and the prestress as
// the cause, and the extent of the others, in the report, the table and on the control window; once the
// given-load pass ended there with an abort naming no cause, and later at its row without a state. No
// value of a state given up stands in the report.
TEST(IterationEnds, SectionWithoutAStateUnderThePermanentLoadsGivesTheVerdictNamingIt) {
    TempDir dir;
    fs::copy_file(source(ENDS_S12B), dir.work() / "S12B.TVR");
    const RunResult r = run_program(dir.work(), std::vector<std::string>{"", "1", "", "S12B"});
    EXPECT_EQ(r.status, 0);
    const std::string report = slurp(dir.work() / "S12B.ERG");
    const std::string table = slurp(dir.work() / "S12B.TAB");
    const std::vector<std::string> section = {
        ENDS_FAILS,
        "(g1 + g2 1.00-fach, ohne q; Vorspannung mit gamma_P = 1.00):",
        "im Schnitt x/L = 0.00 (x =  0.000 m) trägt kein Dehnungszustand innerhalb",
        "der Grenzen der Arbeitslinie für die Tragfähigkeit das Moment",
        "My =      0.000 kNm (erst ab    717.331 kNm; darunter überschreitet",
        "insgesamt 13 Schnitte von x/L = 0.00 bis 0.50"};
    for (const std::string* text : {&report, &table, &r.transcript})
        for (const std::string& l : section) EXPECT_EQ(count(*text, l), 1u) << l;
    for (const std::string* text : {&report, &r.transcript}) {
        EXPECT_EQ(count(*text, "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****"),
                  1u);
        EXPECT_EQ(
            count(*text, "maßgebend: unter ständiger Last allein kein Dehnungszustand im Schnitt x/L = 0.00"),
            1u);
        EXPECT_EQ(count(*text, "Abbruch"), 0u);
    }
    for (const char* negative : {"EIz =-", "GIt =-", "GIt,c =-"}) EXPECT_EQ(count(report, negative), 0u);
}

// A1 run at the given variable load q alone, with its strut post-iteration: the transcript, the report up
// to the final pass of the post-iteration (given) and that pass (final, empty without one).
struct StrutRun {
    RunResult run;
    std::string given, final;
};

StrutRun a1_strut_run(const char* q) {
    TempDir dir;
    write_first_load_case(dir, ENDS_A1, "R", "", q);
    StrutRun s;
    s.run = run_program(dir.work(), std::vector<std::string>{"", "", "", "R"});
    const std::string report = slurp(dir.work() / "R.ERG");
    const std::size_t last =
        report.find("NACHITERATION zur Erfüllung der Bedingung für die DRUCKSTREBENTRAGFÄHIGKEIT");
    s.given = report.substr(0, last);
    if (last != std::string::npos) s.final = report.substr(last);
    return s;
}

// A1 at q = 0.25 and 0.30 MN/m: the given-load pass holds (M_Rd/M_Ed,res 2.3), but its struts at the
// support are overloaded (1.35 and 1.89). The strut post-iteration lowers the moment by the strut ratio
// alone (it climbed by 10 % steps of the small twist before, to a load of 0.40 MN/m whose own strut check
// read 3.29) and ends where the ratio is 1: the same load of used-up struts from both loads, below them, its
// final strut check within 1.03.
TEST(IterationEnds, StrutPostIterationFollowsTheStrutRatioDown) {
    std::vector<double> loads;
    for (const char* q : {"0.25", "0.30"}) {
        SCOPED_TRACE(q);
        const StrutRun s = a1_strut_run(q);
        EXPECT_EQ(s.run.status, 0);
        ASSERT_FALSE(s.final.empty());
        loads.push_back(number_after(s.final, "Daraus folgt die Last bei ausgenutzten Druckstreben q,Str ="));
        EXPECT_LT(loads.back(), std::stod(q));
        // The strut check of the final pass: its combined ratio, the last one of the page.
        const std::size_t ratio = s.final.rfind(" soll < 1 !");
        ASSERT_NE(ratio, std::string::npos);
        EXPECT_LE(std::stod(s.final.substr(s.final.rfind('=', ratio) + 1)), 1.03);
        const std::size_t post = s.run.transcript.find("Nachiteration zur Erfüllung der Bedingung");
        EXPECT_EQ(count(s.run.transcript.substr(post), "wird kleiner als 0,01rad"), 0u);
        EXPECT_EQ(count(s.run.transcript, "Nachiteration nach 20 Schritten"), 0u);
    }
    EXPECT_NEAR(loads[0], loads[1], 0.005 * loads[0]);
}

// The interaction ratios of the strut checks in a text, in their order: the first (the strut inclination of
// shear alone) and the combined one of each support check.
std::vector<double> strut_interactions(const std::string& text) {
    std::vector<double> ratios;
    for (const std::string& l : split_lines(text))
        if (const std::size_t at = l.find(")^2 ="); at != std::string::npos)
            ratios.push_back(std::stod(l.substr(at + 5)));
    return ratios;
}

// A1 at q = 0.216 MN/m: the first interaction of the given-load pass reads 1.04, the combined one 1.03. The
// post-iteration starts on the larger of the two, the ratio it brings to 1: before, the pass said
// "deutlich überschritten" and no load of used-up struts followed. Its final pass names q,Str below the given
// load, with both interactions at or below 1 and no note on the struts.
TEST(IterationEnds, StrutPostIterationStartsOnTheFirstInteraction) {
    const StrutRun s = a1_strut_run("0.216");
    EXPECT_EQ(s.run.status, 0);
    EXPECT_EQ(strut_interactions(s.given), (std::vector<double>{1.04, 1.03}));
    ASSERT_FALSE(s.final.empty());
    const double load = number_after(s.final, "Daraus folgt die Last bei ausgenutzten Druckstreben q,Str =");
    EXPECT_LT(load, 0.216);
    EXPECT_GT(load, 0.2);
    const std::vector<double> ratios = strut_interactions(s.final);
    EXPECT_EQ(ratios.size(), 2u);
    for (double v : ratios) EXPECT_LE(v, 1.0);
    EXPECT_EQ(count(s.final, "überschritten"), 0u);
}

}  // namespace
