// A girder whose prestress takes its bottom flange past the limits near the supports (S12A: an I of C50/60
// with six tendons of 1.8 MN in its bottom flange, L = 14 m), and whose resistance at midspan is reached with
// the whole depth compressed. Under its permanent loads alone (g1 + g2 at their characteristic values) no
// state within the limits of the ultimate law carries its sections from the girder end (where the prestress
// acts alone) to midspan: the girder fails under them, whatever load is given, and its page says so once and
// the same at every load; the verdict never returns to "ausreichend", which it once gave from 0.0110 MN/m on
// although the girder does not carry its own weight.
// The resistance lies on the pivot of the codes' strain domain (an independent strip integration with the
// pivot gives 5.399635 MNm with the exact parabola-rectangle law, 5.4212 MNm with the fitted law the program
// prints).
#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"
#include "support/sanitized.h"

using namespace talvor::e2e;

namespace {

const char* const S12A_FILE = "tests/end_to_end/girders/S12A.TVR";
// S12A with 1.6 MN in each of its six bottom tendons (9.6 MN): its girder end carries the prestress.
const char* const S12A16_FILE = "tests/end_to_end/girders/S12A16.TVR";

struct FlangeRun {
    int status = -1;
    std::string report;
};

FlangeRun flange_run_at(const std::string& q, const std::string& g2 = "", const char* file = S12A_FILE) {
    TempDir dir;
    write_variant(dir, file, "S", Variant{.g2 = g2, .q = q});
    FlangeRun r;
    r.status = run_program(dir.work(), std::vector<std::string>{"", "", "", "S"}).status;
    r.report = slurp(dir.work() / "S.ERG");
    return r;
}

// The verdict of the page: 'k' (k e i n e), 'n' (nur eine eingeschränkte), 'a' (ausreichend), or '?'.
char flange_verdict(const std::string& report) {
    if (report.find("**** k e i n e  ausreichende Sicherheit") != std::string::npos) return 'k';
    if (report.find("**** nur eine eingeschr") != std::string::npos) return 'n';
    if (report.find("eine ausreichende Sicherheit gegen Kippversagen") != std::string::npos) return 'a';
    return '?';
}

// The block of the page that says the girder fails under its permanent loads alone.
std::string permanent_block(const std::string& report) {
    return last_block_to_reason(report, "***> Der Träger versagt bereits unter ständiger Last allein <***");
}

}  // namespace

// At the loads where a row's shear centre once passed its pole (0.0091077, 0.0091532) and at those of the
// verdict's former island: the girder fails under its permanent loads alone, with one block at every load,
// and the midspan resistance lies on the pivot.
TEST(PrestressedFlange, FailsUnderItsPermanentLoadsAloneAndResistanceOnThePivot) {
    std::string first;
    for (const char* q : {"0.0091077", "0.0091532", "0.0110", "0.01722039", "0.01795867", "0.138"}) {
        SCOPED_TRACE(q);
        const FlangeRun r = flange_run_at(q);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(flange_verdict(r.report), 'k');
        const std::string block = permanent_block(r.report);
        EXPECT_NE(block.find("im Schnitt x/L = 0.00"), std::string::npos) << block;
        EXPECT_NE(block.find("insgesamt 13 Schnitte von x/L = 0.00 bis 0.50"), std::string::npos) << block;
        if (first.empty()) first = block;
        EXPECT_EQ(block, first);
        EXPECT_NEAR(number_after(r.report, "GRENZTRAGMOMENT M_Rd =") / 5.399635, 1.0, 0.005);
        EXPECT_NEAR(number_after(r.report, "RANDVERZERRUNGEN eps_c2 ="), -2.713e-3, 0.002e-3);
    }
}

// S12A16 with g2 = 0.07 MN/m carries its permanent loads alone. From q 0.01071 to 0.098 MN/m in steps of 3 %
// (above 0.10, the given moment exceeds the limit moment): no verdict returns to "ausreichend" once it has
// left it (it leaves it after 0.0753 MN/m). S12A itself, with 1.8 MN tendons, left it at the same load, but
// its girder end carries no state under its prestress.
TEST(PrestressedFlange, VerdictChangesAtMostOnceAsTheLoadGrows) {
    std::vector<double> loads;
    // Under the sanitizers, which check memory rather than numbers, every eighth load of the scan.
    int step = 0;
    for (double q = 0.01071; q <= 0.098; q *= 1.03)
        if (!talvor::testing::SANITIZED || step++ % 8 == 0) loads.push_back(q);
    std::vector<std::future<FlangeRun>> runs;
    std::vector<FlangeRun> done;
    for (double q : loads) {
        char text[16];
        std::snprintf(text, sizeof text, "%.8f", q);
        runs.push_back(std::async(std::launch::async, flange_run_at, std::string(text), std::string("0.07"),
                                  S12A16_FILE));
        if (runs.size() == 2) {
            for (auto& f : runs) done.push_back(f.get());
            runs.clear();
        }
    }
    for (auto& f : runs) done.push_back(f.get());
    ASSERT_EQ(done.size(), loads.size());
    bool left = false;
    for (std::size_t i = 0; i < done.size(); ++i) {
        SCOPED_TRACE(loads[i]);
        EXPECT_EQ(done[i].status, 0);
        const char v = flange_verdict(done[i].report);
        EXPECT_NE(v, '?');
        EXPECT_EQ(permanent_block(done[i].report), "");
        if (v != 'a' && i > 0 && flange_verdict(done[i - 1].report) == 'a') left = true;
        if (left) {
            EXPECT_NE(v, 'a');
        }
    }
    EXPECT_EQ(flange_verdict(done.front().report), 'a');
    EXPECT_EQ(flange_verdict(done.back().report), 'k');
}
