// Every bundled example under examples/ runs as the README tells a user to run it: from the directory
// above examples/, with its dialogue answer file on standard input. Each must read without an input
// error, write its report beside the data file and carry its loads through the girder analysis; its report,
// its table and the decoded pixels of its pictures are the reviewed ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "end_to_end/picture_pixels.h"
#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

std::vector<std::string> bundled_examples() {
    return data_files("examples");
}

class BundledExample : public ::testing::TestWithParam<std::string> {};

TEST_P(BundledExample, RunsThroughTheGirderAnalysis) {
    const std::string name = GetParam();
    ASSERT_TRUE(fs::is_regular_file(source("examples/" + name + ".dialog")))
        << "every example has its dialogue answer file";

    const BundledRun& run = bundled_run(name);
    const RunResult& r = run.run;
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.transcript.find(" *** Fehlerhafte Datendatei *** "), std::string::npos);
    EXPECT_EQ(r.transcript.find(" ***> "), std::string::npos);  // no input message
    EXPECT_NE(r.transcript.find(" *****>> Eingabedatei examples/" + name + ".TVR auf log. Kanalnr. 1"),
              std::string::npos);
    EXPECT_NE(r.transcript.find(" ABLAUFKONTROLLE : BERECHNUNG EINGEGEBENER LASTFALL"), std::string::npos);
    // A prestressed girder's maximum-load iteration states the combinations of its permanent loads alone that
    // the given-load pass judged before its first step.
    if (name == "SATTEL") {
        EXPECT_NE(r.transcript.find(
                      " Ständige Lasten g1 + g2 1.00-fach, ohne q > -M(L/2)= 1.37109: beim Rechengang"),
                  std::string::npos);
    }
    EXPECT_NE(r.transcript.find(" Pause zum Anschauen der Steifigkeitsverläufe, weiter mit RETURN"),
              std::string::npos);
    EXPECT_EQ(r.transcript.find("** Nähere Angaben in der Programmausgabe **"), std::string::npos);
    EXPECT_NE(r.transcript.find(" ENDE der Berechnungen für Datendatei : examples/" + name + ".TVR"),
              std::string::npos);
    ASSERT_FALSE(r.lines.empty());
    auto last =
        std::find_if(r.lines.rbegin(), r.lines.rend(), [](const std::string& l) { return !l.empty(); });
    EXPECT_EQ(*last, "                         ***** Ende des Programms *****");
    // The report lies beside the data file and holds the whole input; the whole report is the reviewed one.
    const std::string report = slurp(run.folder() / (name + ".ERG"));
    EXPECT_NE(report.find("PROTOKOLL DER EINGABEWERTE"), std::string::npos);
    EXPECT_NE(report.find("ITERATIONSSCHRANKEN"), std::string::npos);
    expect_golden_report(run.folder() / (name + ".ERG"), name + ".ERG");
    // The short-form table, for the examples whose answers ask for it.
    if (fs::exists(run.folder() / (name + ".TAB")))
        expect_golden_report(run.folder() / (name + ".TAB"), name + ".TAB");
    else
        EXPECT_FALSE(fs::exists(source("tests/end_to_end/golden/" + name + ".TAB")));
    expect_golden_pictures(run.folder(), name, name + ".pictures");
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledExample, ::testing::ValuesIn(bundled_examples()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The README lists every bundled example, and the example files it names exist.
TEST(BundledExamples, AreTheOnesTheReadmeNames) {
    const std::string readme = slurp(source("README.md"));
    for (const auto& name : bundled_examples())
        EXPECT_NE(readme.find("examples/" + name + ".TVR"), std::string::npos) << name;
    static const std::regex named("examples/([A-Za-z0-9_]+)\\.(TVR|dialog)");
    for (std::sregex_iterator m(readme.begin(), readme.end(), named), end; m != end; ++m)
        EXPECT_TRUE(fs::is_regular_file(source(m->str()))) << m->str();
}

// Standard input closed from the start, in the folder above the bundled examples' inputs: every answer
// reads as RETURN, so the empty name of the data file ends the run normally.
TEST(BundledExamples, StandardInputClosed) {
    TempDir dir;
    fs::create_directory(dir.work() / "examples");
    for (const auto& name : bundled_examples()) copy_example_inputs(name, dir.work() / "examples");
    const fs::path transcript = dir.base() / "transcript";
    const std::string cmd = "cd '" + dir.work().string() + "' && timeout 60 '" + std::string(TALVOR_EXE) +
                            "' <&- > '" + transcript.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    EXPECT_NE(slurp(transcript).find("***** Ende des Programms *****"), std::string::npos);
}

}  // namespace
