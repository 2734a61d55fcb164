// Heavily prestressed girders whose prestress crushes a flange unless a moment acts: at their girder ends,
// where it acts alone, no state within the limits of the ultimate law carries them, and they fail under
// their permanent loads alone. The least moments and resistances were checked against a strip integration
// of the sections.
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
const char* const FAILS_ALONE = "***> Der Träger versagt bereits unter ständiger Last allein <***";
const char* const Q_KR = "krit. Gleichstreckenlast auf dem OG  q,kr =";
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

// N4 and R11A (parallel chords) and H6L24 and H6 carry no state at their girder ends, where the prestress
// acts alone: the least moment their sections carry within the limits of the ultimate law is 0.00167 MNm
// (N4, R11A; 0.0015 with the exact parabola-rectangle law and 0.0018 with the fitted law the program prints,
// by an independent strip integration) and 0.0619 MNm (H6, H6L24; 0.0601 and 0.0621). They fail under their
// permanent loads alone, from the given load and in the maximum-load iteration alike, with the midspan
// resistance unchanged (6.1174 and 4.9651 MNm; the strips give 6.1220 and 4.9606). Their critical sections,
// whose load direction also meets a state at the strain limits turned by half a turn, are checked in the
// test of the search along the load direction (girder/analysis).
TEST(PrestressedResistance, HeavilyPrestressedGirderEndsCarryNoState) {
    struct Girder {
        const char* file;
        double least, MRd;
    };
    for (const Girder& g : {Girder{N4, 0.001670, 6.117404}, Girder{R11A, 0.001670, 6.117404},
                            Girder{H6L24, 0.061881, 4.965145}, Girder{H6, 0.061881, 4.965145}}) {
        SCOPED_TRACE(g.file);
        const Given r = given(g.file);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count(r.report, NONE), 1u);
        EXPECT_EQ(check_block(r.report), "");
        const std::string block = last_block_to_reason(r.report, FAILS_ALONE);
        EXPECT_NE(block.find("im Schnitt x/L = 0.00 (x =  0.000 m)"), std::string::npos) << block;
        EXPECT_NEAR(number_after(block, "(erst ab"), g.least, 2e-6);
        EXPECT_NEAR(number_after(r.report, "GRENZTRAGMOMENT M_Rd =") / g.MRd, 1.0, 1e-6);

        TempDir dir;
        write_variant(dir, g.file, "V", {});
        const RunResult m = run_to_the_maximum_load(dir, "V", 6);
        EXPECT_EQ(m.status, 0);
        const std::string report = slurp(dir.work() / "V.ERG");
        EXPECT_EQ(count(report, Q_KR), 0u);
        EXPECT_EQ(count(report, FAILS_ALONE), 2u);
    }
}

// N4P's tendons crush its flange unless a moment acts: under its permanent loads alone no section up to
// midspan carries its moment within the limits of the ultimate law, the girder end (no moment) and x/L =
// 0.10 (0.047 MNm) needing 0.284 MNm, so the page says that the girder fails under them in place of the
// given-load pass (whose critical section once showed the same in its own load direction, from 0.291 MNm).
TEST(PrestressedResistance, NoStateWithinTheLimitsCarriesThePermanentLoads) {
    const Given p = given(N4P);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(check_block(p.report), "");
    EXPECT_EQ(count(p.report, FAILS_ALONE), 1u);
    EXPECT_NEAR(number_after(p.report, "(erst ab"), 0.2837, 0.001);
    EXPECT_EQ(count(p.report, "insgesamt 13 Schnitte von x/L = 0.00 bis 0.50"), 1u);
    EXPECT_EQ(count(p.report, NONE), 1u);
    for (const std::string* text : {&p.report, &p.transcript})
        EXPECT_EQ(
            count(*text, "maßgebend: unter ständiger Last allein kein Dehnungszustand im Schnitt x/L = 0.00"),
            1u);
}
