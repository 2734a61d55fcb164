// Every data file under tests/end_to_end/fixtures run whole: with its answer file NAME.dialog where it has
// one, otherwise with the short-form table and the default answers (no maximum-load iteration). The whole
// report, the table and the decoded pixels of every picture are the reviewed ones under
// tests/end_to_end/golden/runs. With the bundled examples (examples_test.cpp) this guards every result a
// user gets: a change of the analysis, the report or the pictures shows up as a reviewed change of these
// files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "end_to_end/picture_pixels.h"
#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

std::vector<std::string> fixtures() {
    return data_files("tests/end_to_end/fixtures");
}

// Texts of the report that only this fixture reaches, for the fixtures made to reach them:
//   POLYPROT  a rectangle with LWGS = 1: the report of every polynomial fit of a concrete law;
//   TSPANN    a prestressed T whose tendons low in the web compress the bottom: near the supports the top
//             is cracked and the compression body lies away from the flange (its torsion plates);
//   UMKEHRT   a prestressed inverted T: the compression body takes the bottom flange and part of the web;
//   UHFBKRN   a UHPFRC girder with a creep record that is not heat-treated: the final creep coefficients
//             from Table R.3 of the UHPFRC guideline, between its ages and its humidities (at 70 %
//             humidity, C150/165: 1.4 and 1.2 at 7 days give 1.33; at 60 days, between 28 and 90 days,
//             0.797 and 0.697 give 0.76).
const std::map<std::string, std::vector<std::string>>& reaches() {
    static const std::map<std::string, std::vector<std::string>> texts = {
        {"POLYPROT",
         {"POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM GRASSER-HYPERBEL",
          "POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM PARABEL-RECHTECK",
          "VERGLEICH DER FLÄCHENBERECHNUNG FÜR  KLASSE  C 30/ 37 MN/m**2"}},
        {"TSPANN", {"POLYNOM-APPROXIMATION DER STEIFIGKEITSVERLÄUFE"}},
        {"UMKEHRT", {"***> Besondere Querschnittsform: KOPFSTEHENDER T-Querschnitt <***"}},
        {"UHFBKRN",
         {"---> Endkriechzahl phi(oo,t0) = 1.330                         (Tabelle R.3)",
          "---> Endkriechzahl phi(oo,t0) = 0.760                         (Tabelle R.3)"}},
    };
    return texts;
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
    const auto reached = reaches().find(name);
    if (reached != reaches().end()) {
        EXPECT_EQ(r.status, 0);
        const std::string report = slurp(dir.work() / (name + ".ERG"));
        for (const std::string& text : reached->second)
            EXPECT_NE(report.find(text), std::string::npos) << text;
    }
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
