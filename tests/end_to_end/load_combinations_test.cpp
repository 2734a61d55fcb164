// The combinations of a girder's actions that every verdict answers for, in whole runs: a load on the top
// chord that relieves the girder acts with its favourable factor (a negative q not at all, a negative g2 at
// its characteristic value), and the girder under its permanent loads alone (g1 + g2 at 1.0 with the
// prestress) is judged at every section before any given load, the same from every start of the
// maximum-load iteration. And the strut post-iteration ends from the safe side.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "end_to_end/program_run.h"
#include "support/sanitized.h"

using namespace talvor::e2e;

namespace {

// W0: a prestressed I of C40/50, L = 10 m, g2 0.13 MN/m, q 0 ("k e i n e", 0.938).
const char* const COMBO_W0 = "tests/end_to_end/girders/W0.TVR";
// S13E: a 30 m duo-pitch I of C50/60 with six tendons of 1.9 MN in its bottom flange; S13E165 and S13E175
// the same with 1.65 and 1.75 MN per tendon.
const char* const COMBO_S13E = "tests/end_to_end/girders/S13E.TVR";
const char* const COMBO_S13E165 = "tests/end_to_end/girders/S13E165.TVR";
const char* const COMBO_S13E175 = "tests/end_to_end/girders/S13E175.TVR";
// PS1: W0's section as C12/15 with twelve strands of 0.20 MN and no added load.
const char* const COMBO_PS1 = "tests/end_to_end/girders/PS1.TVR";
const char* const COMBO_A1 = "tests/end_to_end/girders/A1.TVR";

const std::string COMBO_FAILS = "***> Der Träger versagt bereits unter ständiger Last allein <***";
const std::string COMBO_NONE = "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****";

using ComboRun = VariantRun;

// The given-load run of a girder of the source tree with its first load case and the fields of `v`.
ComboRun combo_given(const std::string& file, const Variant& v = {}) {
    return run_variant(file, v);
}

// The maximum-load run of the same; the maximum-load question is the answer number `ask`.
ComboRun combo_maximum_load(const std::string& file, const Variant& v, std::size_t ask = 6) {
    TempDir dir;
    write_variant(dir, file, "C", v);
    const RunResult r = run_to_the_maximum_load(dir, "C", ask);
    return ComboRun{r.status, slurp(dir.work() / "C.ERG"), r.transcript};
}

// The last block that says the girder fails under its permanent loads alone.
std::string combo_permanent_block(const std::string& text) {
    return last_block_to_reason(text, COMBO_FAILS);
}

}  // namespace

// A suction on the top chord (q = -0.02 MN/m) left W0 with 1.154 "ausreichend": 1.5 * 0.25 MNm were set
// against the load. It acts with 0 now: W0's moment and verdict, and the line that says so. A negative g2
// with q (L4: g2 -0.004, q 0.07 MN/m) acts at its characteristic value: 1.35 * 0.0725 - 1.0 * 0.05 +
// 1.5 * 0.875 = 1.36038 MNm, and the support force (1.35 * 0.0058 - 1.0 * 0.004 + 1.5 * 0.07) * 5 =
// 0.54415 MN (0.53765 MN with 1.35). A DIN 1045:1988 girder in kN with q = -3 kN/m has the moment of q = 0
// (it had q times 1.75 set against its loads). The critical load q,kr of L4 takes g2 with 1.0 as well.
TEST(LoadCombinations, RelievingLoadsActWithTheirFavourableFactor) {
    const ComboRun w0 = combo_given(COMBO_W0);
    const ComboRun ws = combo_given(COMBO_W0, {.q = "-0.02"});
    for (const ComboRun* r : {&w0, &ws}) EXPECT_EQ(r->status, 0);
    EXPECT_NEAR(number_after(w0.report, "gesamtes Moment ="), 2.29163, 1e-5);
    EXPECT_EQ(number_after(ws.report, "gesamtes Moment ="), number_after(w0.report, "gesamtes Moment ="));
    EXPECT_EQ(count(w0.report, COMBO_NONE), 1u);
    EXPECT_EQ(count(ws.report, COMBO_NONE), 1u);
    EXPECT_EQ(number_after(ws.report, "Verhältnis M_Rd/M_Ed,res ="),
              number_after(w0.report, "Verhältnis M_Rd/M_Ed,res ="));
    EXPECT_EQ(count(ws.report, "günstig wirkend: q < 0 nicht angesetzt (Faktor 0)"), 1u);
    EXPECT_EQ(count(w0.report, "günstig wirkend"), 0u);

    const ComboRun l4 = combo_given(COMBO_W0, {.g2 = "-0.004", .q = "0.07"});
    EXPECT_EQ(l4.status, 0);
    EXPECT_NEAR(number_after(l4.report, "gesamtes Moment ="), 1.36038, 2e-5);
    EXPECT_EQ(count(l4.report, "- aus  ständ. Last -0.05000 MNm  mal Sicherheitsbeiwert 1.00 = -0.05000 MNm"),
              1u);
    EXPECT_EQ(count(l4.report, "günstig wirkend: g2 < 0 mit gamma_G,inf = 1.00"), 1u);
    EXPECT_NEAR(number_after(l4.report, "Auflagerkraft ="), 0.54415, 2e-6);
    EXPECT_GE(count(l4.report, "g2 entlastet: in der Auflagerkraft mit dem Faktor 1.00 (gamma_G,inf)"), 1u);
    // The critical load and the load of used-up struts take g2 with the same factor, and their formulas
    // (krit Mq, Mq,Str) show it. (A number, not memory: not under the sanitizers, where this run with a
    // strut post-iteration and a maximum-load iteration takes seconds.)
    if (!talvor::testing::SANITIZED) {
        const ComboRun l4max = combo_maximum_load(COMBO_W0, {.g2 = "-0.004", .q = "0.07"}, 11);
        EXPECT_EQ(l4max.status, 0);
        EXPECT_EQ(count(l4max.report, "- ( 0.07250 * 1.35 - 0.05000 * 1.00 ) ) / 1.50 ="), 2u);
        EXPECT_NEAR(number_after(l4max.report, "q,kr ="), 0.11333, 2e-5);
    }

    const ComboRun din0 = combo_given("examples/BINDER88.TVR", {.q = "0."});
    const ComboRun dinq = combo_given("examples/BINDER88.TVR", {.q = "-3."});
    EXPECT_EQ(dinq.status, 0);
    EXPECT_EQ(number_after(dinq.report, "gesamtes Moment ="), number_after(din0.report, "gesamtes Moment ="));
}

// S13E at q = 0.006 MN/m was "ausreichend" (3.107) and "k e i n e" at q = 0: under its permanent loads
// alone no state within the limits carries its sections near the supports. At the girder end, where the
// prestress acts alone, the section needs 0.986 MNm; from there to x/L = 0.20 (0.491 MNm at x/L = 0.10,
// where the section needs 0.969 MNm) none carries its moment. S13E165 needs 0.558 MNm at the end, and its
// sections up to x/L = 0.10 carry none (there it needs 0.530 MNm, between its permanent moment at 1.0 and
// at 1.35, 0.663 MNm, so that the factored permanent loads carried it and the check at gamma_G passed it).
// Both fail under their permanent loads alone from every given load, exit status 0, the section nearest the
// support, its moment and the least moment named, with the extent of the others.
TEST(LoadCombinations, PermanentLoadsAloneDecideEveryVerdict) {
    struct Case {
        const char* file;
        const char* q;
        double least;
        const char* extent;
    } cases[] = {{COMBO_S13E, "0.006", 0.985968, "insgesamt  7 Schnitte von x/L = 0.00 bis 0.20"},
                 {COMBO_S13E, "0.", 0.985968, "insgesamt  7 Schnitte von x/L = 0.00 bis 0.20"},
                 {COMBO_S13E165, "0.006", 0.558042, "insgesamt  5 Schnitte von x/L = 0.00 bis 0.10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " q " + c.q);
        const ComboRun r = combo_given(c.file, {.q = c.q});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count(r.report, COMBO_NONE), 1u);
        EXPECT_EQ(count(r.report, "eine ausreichende"), 0u);
        const std::string block = combo_permanent_block(r.report);
        EXPECT_NE(block.find("im Schnitt x/L = 0.00 (x =  0.000 m) trägt kein Dehnungszustand"),
                  std::string::npos)
            << block;
        EXPECT_EQ(number_after(block, "My ="), 0.0);
        EXPECT_NEAR(number_after(block, "(erst ab"), c.least, 2e-5);
        EXPECT_EQ(count(block, c.extent), 1u) << block;
        EXPECT_EQ(combo_permanent_block(r.transcript), block);
    }
}

// With the maximum-load iteration the block is one and the same from every start, and there is no critical
// load: S13E from 0.001, 0.006 and 0.02 MN/m (it once changed with the start: "erst ab" 1.308821, 2.427409
// and 2.367077 MNm), S13E175 from 0.002 and 0.02 (it once gave q,kr 0.03007 and 0.03005 MN/m, judging its
// permanent loads at the critical section of the start load, where they are carried).
TEST(LoadCombinations, PermanentBlockIsTheSameFromEveryStart) {
    struct Case {
        const char* file;
        std::vector<const char*> starts;
    } cases[] = {{COMBO_S13E, {"0.001", "0.006", "0.02"}}, {COMBO_S13E175, {"0.002", "0.02"}}};
    for (const Case& c : cases) {
        std::string first;
        for (const char* q : c.starts) {
            SCOPED_TRACE(std::string(c.file) + " from " + q);
            const ComboRun r = combo_maximum_load(c.file, {.q = q});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(count(r.report, "ITERATION DES BIEGEMOMENTS"), 1u);
            EXPECT_EQ(count(r.report, COMBO_FAILS), 2u);  // the given load and the maximum-load iteration
            EXPECT_EQ(count(r.report, "keine kritische Last q,kr"), 1u);
            EXPECT_EQ(count(r.report, "q,kr ="), 0u);
            const std::string block = combo_permanent_block(r.report);
            ASSERT_FALSE(block.empty()) << r.transcript;
            if (first.empty()) first = block;
            EXPECT_EQ(block, first);
        }
    }
}

// PS1's prestress crushes its section unless a moment acts: the run ended with "Kein Gleichgewicht im
// Querschnitt unter M = 0.097875 MNm gefunden" and "vermutlich überschreitet die Vorspannung dort die
// Grenzen", exit status 1, though the moment lay below the least moment found. Now: "k e i n e", the
// section named, exit status 0, no "vermutlich".
TEST(LoadCombinations, SectionShownWithoutAStateGivesAVerdict) {
    const ComboRun r = combo_given(COMBO_PS1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.report, COMBO_NONE), 1u);
    EXPECT_NE(combo_permanent_block(r.report).find("im Schnitt x/L = 0.00"), std::string::npos);
    for (const std::string* text : {&r.report, &r.transcript}) {
        EXPECT_EQ(count(*text, "vermutlich"), 0u);
        EXPECT_EQ(count(*text, "Kein Gleichgewicht"), 0u);
    }
}

// A1's strut post-iteration ended above its limit: "q,Str = 0.21396 MN/m" with its support check at 1.02
// and 1.01 and "Druckstrebentragfähigkeit wird geringfügig überschritten". It ends at or below 1 to a
// thousandth in both interactions the check prints, so the pass that names q,Str shows the struts within
// their capacity.
TEST(LoadCombinations, StrutPostIterationEndsFromTheSafeSide) {
    const ComboRun r = combo_given(COMBO_A1);
    EXPECT_EQ(r.status, 0);
    const std::size_t last = r.report.find("NACHITERATION zur Erfüllung der Bedingung für die DRUCKSTREBEN");
    ASSERT_NE(last, std::string::npos);
    const std::string pass = r.report.substr(last);
    EXPECT_NEAR(number_after(pass, "q,Str ="), 0.21139, 1e-5);
    EXPECT_EQ(count(pass, "überschritten"), 0u);
    std::size_t checks = 0;
    for (const std::string& l : split_lines(pass)) {
        const std::size_t at = l.find(")^2 =");
        if (at == std::string::npos) continue;
        ++checks;
        EXPECT_LE(std::stod(l.substr(at + 5)), 1.0) << l;
    }
    EXPECT_EQ(checks, 2u);
}

namespace {

// X160_1005: P14E's section with tendons of 1050 kN, q 2 kN/m, v0 = L/100.5, theta0 0.010, the deflection
// limit L/160 (tests/end_to_end/fixtures). Its load record with v0 = L/N and theta0 as given.
ComboRun x160(const std::string& N, const std::string& theta0) {
    TempDir dir;
    std::vector<std::string> lines = split_lines(slurp(source("tests/end_to_end/fixtures/X160_1005.TVR")));
    std::string& load = lines.back();
    load.replace(30, 10, std::string(10 - N.size(), ' ') + N);
    load.replace(40, 10, std::string(10 - theta0.size(), ' ') + theta0);
    {
        std::ofstream out(dir.work() / "X.TVR");
        for (const std::string& l : lines) out << l << '\n';
    }
    const RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "X"});
    return ComboRun{r.status, slurp(dir.work() / "X.ERG"), r.transcript};
}

// The verdict a run ends with: the last one of its report.
std::string last_verdict(const std::string& report) {
    const std::size_t none = report.rfind(COMBO_NONE);
    const std::size_t some = report.rfind("eine ausreichende Sicherheit gegen Kippversagen");
    if (none == std::string::npos && some == std::string::npos) return "";
    if (some == std::string::npos || (none != std::string::npos && none > some)) return "keine";
    return "ausreichend";
}

}  // namespace

// A girder with large pre-deformations (v0 beyond L/100 or theta0 beyond 0.095 rad) is first checked under
// its factored permanent loads; that check used up the judgement of the combinations, and the full load
// that followed judged the downward combination alone. X160_1005 (L/100.5) was "k e i n e" by its
// permanent loads at 1.0 (v,m 0.2044 m > 0.200 m), X160_995 (L/99.5, a larger imperfection) "ausreichend",
// and over v0 = L/105 ... L/95 the verdict went back and forth. Now the combinations are judged after every
// check of the full load: from L/101 on "k e i n e", named beside the verdict, also across theta0 = 0.095.
TEST(LoadCombinations, LargePreDeformationsHaveTheirCombinationsJudged) {
    const struct {
        const char* N;
        const char* theta0;
        const char* verdict;
    } cases[] = {{"102.", "0.010", "ausreichend"}, {"100.5", "0.010", "keine"},
                 {"99.5", "0.010", "keine"},       {"95.", "0.010", "keine"},
                 {"100.5", "0.0949", "keine"},     {"100.5", "0.0951", "keine"}};
    ComboRun r;
    for (const auto& c : cases) {
        // Under the sanitizers, which check memory and not numbers, the two runs on either side of L/100.
        const bool sides = std::string(c.N) == "102." || std::string(c.N) == "99.5";
        if (talvor::testing::SANITIZED && !sides) continue;
        SCOPED_TRACE(std::string("v0 = L/") + c.N + ", theta0 " + c.theta0);
        ComboRun run = x160(c.N, c.theta0);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(last_verdict(run.report), c.verdict);
        if (std::string(c.N) == "99.5") r = std::move(run);
    }
    EXPECT_EQ(count(r.report, "****> Der Träger bleibt unter 1.35-fachen ständigen Lasten stabil. <*****"),
              1u);
    EXPECT_EQ(count(r.report, "MASSGEBENDE LASTKOMBINATION:  g1 + g2 1.00-fach, ohne q"), 1u);
    EXPECT_EQ(count(r.report, "maßgebende Lastkombination: g1 + g2 1.00-fach, ohne q"), 1u);
    EXPECT_EQ(count(r.transcript, "maßgebende Lastkombination: g1 + g2 1.00-fach, ohne q"), 1u);
    EXPECT_NEAR(number_after(r.report, "maßgebend: v,m ="), 0.2061, 5e-5);
}

// S34M: a prestressed duo-pitch roof girder in kN whose suction (q -12 kN/m) bends it upward beyond M_Rd:
// its given load fails, correctly. With the maximum-load iteration it printed "ohne Iterationsschritt: kein
// Moment ab den ständigen Lasten ist tragbar", though its permanent loads alone are carried. The iteration
// raises the downward load, in which the suction has no part: it finds q,kr.
TEST(LoadCombinations, SuctionThatFailsUpwardStillHasItsCriticalLoad) {
    const ComboRun r = combo_maximum_load("tests/end_to_end/girders/S34M.TVR", {});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.report, "***> Der Träger versagt unter ständiger Last mit Sog q < 0 <***"), 1u);
    EXPECT_EQ(count(r.report + r.transcript, "kein Moment ab den ständigen Lasten ist tragbar"), 0u);
    EXPECT_EQ(count(r.report, "ITERATION DES BIEGEMOMENTS"), 1u);
    EXPECT_GT(number_after(r.report, "q,kr ="), 1.4);
}
