// Whole runs of slender elastic girders (tests/end_to_end/elastic: a straight special-concrete law with
// the slope Ecm and a tendon keep every section uncracked) against an independent elastic solution of the
// fork-supported beam whose depth varies along the span: a sine series of 30 terms per field with the
// lateral and St. Venant stiffness, the load height above the shear centre of each section, the normal
// stresses of the prestress and the moment distribution all as functions of x.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

// Runs the data file NAME of tests/end_to_end/elastic with the default answers and returns its report.
std::string elastic_run(const std::string& name) {
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/elastic/" + name + ".TVR"), dir.work() / (name + ".TVR"));
    std::vector<std::string> answers = {"", "", "", name};
    answers.resize(answers.size() + 40);
    RunResult r = run_program(dir.work(), answers);
    EXPECT_EQ(r.status, 0) << r.transcript;
    return slurp(dir.work() / (name + ".ERG"));
}

// Duo-pitch girders 0.10 m wide, 1.00 m deep at the ends and 1.40 m at midspan (D5: 0.90 and 1.50 m),
// at 30 to 90 % of their critical moment: the one-term energy of the tapered girder lies at most 2 %
// above the elastic critical moment and not more than 1 % below it.
TEST(ElasticGirders, CriticalMomentOfDuoPitchGirders) {
    const struct {
        const char* name;
        double elastic;  // kNm
    } cases[] = {{"D1", 195.49}, {"D2", 194.75}, {"D3", 218.46}, {"D4", 194.83}, {"D5", 194.59}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double Mkr = number_after(elastic_run(c.name), "kritisches Moment Mm,kr =");
        EXPECT_LE(Mkr, 1.02 * c.elastic);
        EXPECT_GE(Mkr, 0.99 * c.elastic);
    }
}

// D4 at 90 % of its critical moment: the deflection, the twist and the fork torque are at least those of
// the elastic solution (0.6212 m, 0.04229 rad, 7.775 kNm) less 5 %. Its deflection exceeds L/100, so the
// verdict leaves the support checks out; the torque is the larger of the two on the results page.
TEST(ElasticGirders, DeformationsOfADuoPitchGirderNearItsCriticalMoment) {
    const std::string report = elastic_run("D4");
    EXPECT_GE(number_after(report, "(teta,0+teta,1) v,m ="), 0.95 * 0.6212);
    EXPECT_GE(number_after(report, "teta,1=(Z1+Z2+Z3)/(N1+N2+N3) ="), 0.95 * 0.04229);
    const double torque = std::max(std::fabs(number_after(report, "Torsionsmoment an der Gabel")),
                                   std::fabs(number_after(report, "(mit vM);")));
    EXPECT_GE(torque, 0.95 * 7.775);
}

// A duo-pitch girder whose depth grows by 1 mm to midspan (S1) is its parallel-chord twin (P1): both take
// the critical moment of the same energy over their rows, 0.5 % below the closed form's one-term sine (a
// series of 30 sine terms of the energy gives 176.76 kNm), the deeper girder a little above its twin; its
// twist, deflection and fork torque, from that energy, lie within 3 % of the closed form's of the twin.
TEST(ElasticGirders, DuoPitchGirderOfNearlyEqualDepthsIsItsParallelChordTwin) {
    const std::string duo = elastic_run("S1"), parallel = elastic_run("P1");
    const double Md = number_after(duo, "kritisches Moment Mm,kr ="),
                 Mp = number_after(parallel, "kritisches Moment Mm,kr =");
    EXPECT_GE(Md, Mp);
    EXPECT_LE(Md, 1.002 * Mp);
    EXPECT_LT(Mp, 176.76);
    for (const char* label : {"teta,1=(Z1+Z2+Z3)/(N1+N2+N3) =", "(teta,0+teta,1) v,m =", "(mit vM);"}) {
        SCOPED_TRACE(label);
        const double p = number_after(parallel, label);
        EXPECT_GT(p, 0.0);
        EXPECT_NEAR(number_after(duo, label), p, 0.03 * p);
    }
}

// The fork torque the support checks take is the larger of the two the results page prints, to the
// printed digits, in every reviewed report (the bundled examples and the fixtures): a checking engineer
// recomputes the checks from the page.
TEST(ForkTorque, SupportChecksTakeTheLargerPrintedTorque) {
    std::vector<fs::path> reports;
    for (const auto& dir : {"tests/end_to_end/golden", "tests/end_to_end/golden/runs"})
        for (const auto& e : fs::directory_iterator(source(dir)))
            if (e.path().extension() == ".ERG") reports.push_back(e.path());
    int pairs = 0;
    for (const fs::path& p : reports) {
        SCOPED_TRACE(p.filename().string());
        const std::vector<std::string> lines = split_lines(slurp(p));
        double printed = -1.0;  // the larger torque of the last results page without its checks yet
        for (const std::string& l : lines) {
            if (l.find("Torsionsmoment an der Gabel ") != std::string::npos &&
                l.find("(mit vM)") != std::string::npos) {
                printed = std::max(std::fabs(number_after(l, "Torsionsmoment an der Gabel")),
                                   std::fabs(number_after(l, "(mit vM);")));
            } else if (l.find("Torsionsmoment am Auflager:") != std::string::npos && printed >= 0.0) {
                EXPECT_NEAR(number_after(l, "Torsionsmoment am Auflager:"), printed, 0.5e-6 + 1e-9 * printed)
                    << l;
                printed = -1.0;
                ++pairs;
            }
        }
    }
    EXPECT_GT(pairs, 10);
}

}  // namespace
