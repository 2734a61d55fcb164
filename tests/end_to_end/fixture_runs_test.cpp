// Whole runs of the fixtures that reach what no bundled example reaches, each with its answer file and
// its reviewed golden report:
//   POLYPROT  a rectangle with LWGS = 1: the report of every polynomial fit of a concrete law;
//   TSPANN    a prestressed T whose tendons low in the web compress the bottom: near the supports the top
//             is cracked and the compression body lies away from the flange (its torsion plates);
//   UMKEHRT   a prestressed inverted T: the compression body takes the bottom flange and part of the web;
//   UHFBKRN   a UHPFRC girder with a creep record that is not heat-treated: the final creep coefficients
//             from Table R.3 of the UHPFRC guideline, between its ages and its humidities.
#include <gtest/gtest.h>

#include <string>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

struct Fixture {
    const char* name;
    std::vector<std::string> shows;  // texts of the report that only this fixture reaches
};

void PrintTo(const Fixture& f, std::ostream* os) {
    *os << f.name;
}

class FixtureRun : public ::testing::TestWithParam<Fixture> {};

TEST_P(FixtureRun, IsTheReviewedReport) {
    const std::string name = GetParam().name;
    TempDir dir;
    for (const char* ext : {".TVR", ".dialog"})
        fs::copy_file(source("tests/end_to_end/fixtures/" + name + ext), dir.work() / (name + ext));
    RunResult r = run_program(dir.work(), dir.work() / (name + ".dialog"));
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.transcript.find(" *** Fehlerhafte Datendatei *** "), std::string::npos);
    EXPECT_EQ(r.transcript.find("** Nähere Angaben in der Programmausgabe **"), std::string::npos);
    EXPECT_NE(r.transcript.find("***** Ende des Programms *****"), std::string::npos);
    const std::string report = slurp(dir.work() / (name + ".ERG"));
    for (const std::string& text : GetParam().shows) EXPECT_NE(report.find(text), std::string::npos) << text;
    expect_golden_report(dir.work() / (name + ".ERG"), name + ".ERG");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FixtureRun,
    ::testing::Values(
        Fixture{"POLYPROT",
                {"POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM GRASSER-HYPERBEL",
                 "POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM PARABEL-RECHTECK",
                 "VERGLEICH DER FLÄCHENBERECHNUNG FÜR  KLASSE  C 30/ 37 MN/m**2"}},
        Fixture{"TSPANN", {"POLYNOM-APPROXIMATION DER STEIFIGKEITSVERLÄUFE"}},
        Fixture{"UMKEHRT", {"***> Besondere Querschnittsform: KOPFSTEHENDER T-Querschnitt <***"}},
        // Table R.3 at 70 % humidity, C150/165: 1.4 and 1.2 at 7 days give 1.33; at 60 days, between
        // 28 and 90 days, 0.797 and 0.697 give 0.76.
        Fixture{"UHFBKRN",
                {"---> Endkriechzahl phi(oo,t0) = 1.330                         (Tabelle R.3)",
                 "---> Endkriechzahl phi(oo,t0) = 0.760                         (Tabelle R.3)"}}),
    [](const ::testing::TestParamInfo<Fixture>& i) { return std::string(i.param.name); });

}  // namespace
