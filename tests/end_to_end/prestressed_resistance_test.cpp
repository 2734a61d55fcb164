// The resistance in the critical section of heavily prestressed girders, whose load direction also meets a
// state at the strain limits turned by half a turn (the prestressed flange crushed under a small moment):
// the resistance is where the load leaves the admissible moments; where no state within the limits carries
// the load, the page says so and gives no M_Rd. The M_Rd and q,kr figures were checked against a strip
// integration of the sections (to 0.1 %).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

const char* const N4 = "tests/girder/data/N4.TVR";               // I, six tendons of 0.95 MN, L = 30 m
const char* const R11A = "tests/end_to_end/girders/R11A.TVR";    // N4 at 28 m, q 6 kN/m
const char* const H6L24 = "tests/end_to_end/girders/H6L24.TVR";  // T with a widened foot, L = 24 m
const char* const H6 = "tests/end_to_end/girders/H6.TVR";        // the same at 36 m: v,m beyond L/100
const char* const N4P = "tests/end_to_end/girders/N4P.TVR";      // N4's section with 1.10 MN tendons, L = 9 m

const char* const CRITICAL_MRD = "Grenztragmoment M_Rd =";
const char* const NO_MRD = "Grenztragmoment M_Rd = entfällt: kein Dehnungszustand innerhalb der Grenzen";
const char* const NONE_DECIDES = "maßgebend: kein Dehnungszustand innerhalb der Grenzen trägt M_Ed,res";
const char* const Q_KR = "krit. Gleichstreckenlast auf dem OG  q,kr =";
const std::string SUFFICIENT = "****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****";
const std::string NONE = "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****";

struct Given {
    int status = -1;
    std::string report, transcript;
};

Given given(const std::string& file, const Variant& v = {}) {
    TempDir dir;
    write_variant(dir, file, "V", v);
    Given g;
    const RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "V"});
    g.status = r.status;
    g.transcript = r.transcript;
    g.report = slurp(dir.work() / "V.ERG");
    return g;
}

// The block of the check in the critical section, from its heading to the verdict's stars.
std::string check_block(const std::string& report) {
    const std::size_t from = report.find("Momente für Grenzzustand der Tragfähigkeit");
    const std::size_t to = report.find("Sicherheit gegen Kippversagen vorhanden", from);
    if (from == std::string::npos || to == std::string::npos) return "";
    return report.substr(from, to - from);
}

}  // namespace

// N4 and R11A at their loads: the exit, "ausreichend"; with the maximum-load iteration q,kr and no failure
// under the permanent loads (with the smaller state both said "versagt bereits unter ständiger Last").
TEST(PrestressedResistance, HeavilyPrestressedGirdersKeepTheirResistance) {
    struct Girder {
        const char* file;
        double MRd, qkr;
    };
    for (const Girder& g : {Girder{N4, 5.589905, 0.01142}, Girder{R11A, 5.749948, 0.01664}}) {
        SCOPED_TRACE(g.file);
        const Given r = given(g.file);
        EXPECT_EQ(r.status, 0);
        EXPECT_NEAR(number_after(check_block(r.report), CRITICAL_MRD) / g.MRd, 1.0, 0.005);
        EXPECT_EQ(count(r.report, SUFFICIENT), 1u);

        TempDir dir;
        write_variant(dir, g.file, "V", {});
        const RunResult m = run_to_the_maximum_load(dir, "V", 8);
        EXPECT_EQ(m.status, 0);
        const std::string report = slurp(dir.work() / "V.ERG");
        EXPECT_NEAR(number_after(report, Q_KR) / g.qkr, 1.0, 0.01);
        EXPECT_EQ(count(report, "versagt bereits"), 0u);
    }
    const Given h = given(H6L24);
    EXPECT_NEAR(number_after(check_block(h.report), CRITICAL_MRD) / 4.3534, 1.0, 0.005);
    EXPECT_EQ(count(h.report, SUFFICIENT), 1u);
}

// No state within the limits carries the load: H6's load leans by 7.2 degrees, beyond every moment its
// section carries within its limits (all lie within 6.8 degrees of the strong axis). The page and the
// control window say so in place of an M_Rd, "k e i n e" at every angle tolerance. N4P's tendons crush its
// flange unless a moment acts: under its permanent loads alone the 0.047 MNm at x/L = 0.10 lie below the
// 0.284 MNm that a state within the limits of the ultimate law needs there, so the page says that the girder
// fails under them in place of the given-load pass (whose critical section once showed the same in its own
// load direction, from 0.291 MNm).
TEST(PrestressedResistance, NoStateWithinTheLimitsCarriesTheLoad) {
    const Given h6 = given(H6);
    const Given h6wide = given(H6, {.angle = "0.0175"});
    for (const Given* g : {&h6, &h6wide}) {
        EXPECT_EQ(g->status, 0);
        const std::string block = check_block(g->report);
        EXPECT_NE(block.find(NO_MRD), std::string::npos);
        EXPECT_NE(block.find("(kein Zustand an den Dehnungsgrenzen hat sein Moment in dieser Richtung)"),
                  std::string::npos);
        EXPECT_EQ(count(block, "Verhältnis M_Rd/M_Ed,res ="), 0u);
        EXPECT_EQ(count(g->report, NONE), 1u);
        EXPECT_EQ(count(g->report, NONE_DECIDES), 1u);
        EXPECT_EQ(count(g->report, "ABGEBROCHEN"), 0u);
        EXPECT_EQ(
            count(g->transcript, "M_Rd entfällt: kein Dehnungszustand innerhalb der Grenzen trägt M_Ed"), 1u);
    }
    EXPECT_EQ(check_block(h6.report), check_block(h6wide.report));

    const Given p = given(N4P);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(check_block(p.report), "");
    EXPECT_EQ(count(p.report, "***> Der Träger versagt bereits unter ständiger Last allein <***"), 1u);
    EXPECT_NEAR(number_after(p.report, "(erst ab"), 0.2837, 0.001);
    EXPECT_EQ(count(p.report, NONE), 1u);
    for (const std::string* text : {&p.report, &p.transcript})
        EXPECT_EQ(
            count(*text, "maßgebend: unter ständiger Last allein kein Dehnungszustand im Schnitt x/L = 0.10"),
            1u);
}
