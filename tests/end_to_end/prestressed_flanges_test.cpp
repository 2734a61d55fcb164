// A girder whose prestress takes its bottom flange past the peak of the deformation law near the supports
// (S12A: an I of C50/60 with 7.2 MN in its bottom flange, L = 14 m), and whose resistance at midspan is
// reached with the whole depth compressed. A flange past the peak adds no lateral stiffness to the shear
// centre, so no row's shear centre passes a pole as the load grows and the verdict changes at most once;
// the resistance lies on the pivot of the codes' strain domain (an independent strip integration with
// the pivot gives 5.399635 MNm with the exact parabola-rectangle law, 5.4212 MNm with the fitted law the
// program prints).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"
#include "support/sanitized.h"

using namespace talvor::e2e;

namespace {

const char* const S12A_FILE = "tests/end_to_end/girders/S12A.TVR";

struct FlangeRun {
    int status = -1;
    std::string report;
};

FlangeRun flange_run_at(const std::string& q) {
    TempDir dir;
    write_variant(dir, S12A_FILE, "S", Variant{.q = q});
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

// zeS and zM (the shear centre below the elastic centroid) of every row of every table of section values.
std::vector<std::pair<double, double>> flange_shear_centres(const std::string& report) {
    std::vector<std::pair<double, double>> rows;
    std::istringstream in(report);
    std::string line;
    bool table = false;
    while (std::getline(in, line)) {
        if (line.find("x/l   x     h     dh      My     zeS    zM") != std::string::npos) {
            table = true;
            continue;
        }
        if (!table) continue;
        double xl, x, h, dh, my, zes, zm;
        if (std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %lf", &xl, &x, &h, &dh, &my, &zes, &zm) == 7)
            rows.emplace_back(zes, zm);
        else if (!rows.empty() && line.find_first_not_of(' ') != std::string::npos)
            table = false;
    }
    return rows;
}

}  // namespace

// At the loads where a row's shear centre passed its pole (0.0091077 -> 0.0091532: +51.5 m -> -737.8 m
// at x/L 0.25) and at those of the verdict's island: every shear centre lies within the 1.40 m deep
// section, and the midspan resistance lies on the pivot.
TEST(PrestressedFlange, ShearCentreWithinTheSectionAndResistanceOnThePivot) {
    for (const char* q : {"0.0091077", "0.0091532", "0.0110", "0.01722039"}) {
        SCOPED_TRACE(q);
        const FlangeRun r = flange_run_at(q);
        EXPECT_EQ(r.status, 0);
        const auto rows = flange_shear_centres(r.report);
        EXPECT_EQ(rows.size(), 10u);
        for (auto [zes, zm] : rows) {
            EXPECT_GE(zes + zm, 0.0) << zes << " " << zm;
            EXPECT_LE(zes + zm, 1.40) << zes << " " << zm;
        }
        EXPECT_NEAR(number_after(r.report, "GRENZTRAGMOMENT M_Rd =") / 5.399635, 1.0, 0.005);
        EXPECT_NEAR(number_after(r.report, "RANDVERZERRUNGEN eps_c2 ="), -2.713e-3, 0.002e-3);
    }
}

// From q 0.01071 to 0.138 MN/m in steps of 3 % (and at the island's ends 0.01722039, 0.0172721 and
// 0.01795867, once "ausreichend", "k e i n e" and "ausreichend"): no verdict returns to "ausreichend"
// once it has left it.
TEST(PrestressedFlange, VerdictChangesAtMostOnceAsTheLoadGrows) {
    std::vector<double> loads = {0.01722039, 0.0172721, 0.01795867};
    // Under the sanitizers, which check memory rather than numbers, every eighth load of the scan.
    int step = 0;
    for (double q = 0.01071; q <= 0.138; q *= 1.03)
        if (!talvor::testing::SANITIZED || step++ % 8 == 0) loads.push_back(q);
    std::sort(loads.begin(), loads.end());
    std::vector<std::future<FlangeRun>> runs;
    std::vector<FlangeRun> done;
    for (double q : loads) {
        char text[16];
        std::snprintf(text, sizeof text, "%.8f", q);
        runs.push_back(std::async(std::launch::async, flange_run_at, std::string(text)));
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
        if (v != 'a' && i > 0 && flange_verdict(done[i - 1].report) == 'a') left = true;
        if (left) {
            EXPECT_NE(v, 'a');
        }
    }
    EXPECT_EQ(flange_verdict(done[std::find(loads.begin(), loads.end(), 0.01722039) - loads.begin()].report),
              flange_verdict(done[std::find(loads.begin(), loads.end(), 0.01795867) - loads.begin()].report));
}
