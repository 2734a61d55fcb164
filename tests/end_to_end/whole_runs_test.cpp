// Every data file under tests/end_to_end/fixtures run whole: with its answer file NAME.dialog where it has
// one, otherwise with the short-form table and the default answers (no maximum-load iteration). The whole
// report, the table and the decoded pixels of every picture are the reviewed ones under
// tests/end_to_end/golden/runs. With the bundled examples (examples_test.cpp) this guards every result a
// user gets: a change of the analysis, the report or the pictures shows up as a reviewed change of these
// files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "end_to_end/picture_pixels.h"
#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

std::vector<std::string> fixtures() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(source("tests/end_to_end/fixtures")))
        if (e.path().extension() == ".TVR") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WholeRun : public ::testing::TestWithParam<std::string> {};

TEST_P(WholeRun, ReportTableAndPicturesAreTheReviewedOnes) {
    const std::string name = GetParam();
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/fixtures/" + name + ".TVR"), dir.work() / (name + ".TVR"));
    const fs::path dialog = source("tests/end_to_end/fixtures/" + name + ".dialog");
    // Without an answer file: report to a file, the short-form table, the default settings, the data file;
    // every later question reads the end of input as RETURN.
    RunResult r = fs::exists(dialog) ? run_program(dir.work(), dialog)
                                     : run_program(dir.work(), std::vector<std::string>{"", "1", "", name});
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_NE(r.transcript.find("***** Ende des Programms *****"), std::string::npos);
    expect_golden_report(dir.work() / (name + ".ERG"), "runs/" + name + ".ERG");
    if (fs::exists(dir.work() / (name + ".TAB")))
        expect_golden_report(dir.work() / (name + ".TAB"), "runs/" + name + ".TAB");
    else
        EXPECT_FALSE(fs::exists(source("tests/end_to_end/golden/runs/" + name + ".TAB")));
    expect_golden_pictures(dir.work(), name, "runs/" + name + ".pictures");
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, WholeRun, ::testing::ValuesIn(fixtures()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
