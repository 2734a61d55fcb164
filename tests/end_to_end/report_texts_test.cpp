// Texts of the report and of the short-form table through whole runs of the bundled examples: every label
// names the value it stands beside, in the words the report uses elsewhere. Each row holds a text the
// file must contain and, where a wrong form was written before, that form, which it must not contain.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

// The report (.ERG) and the table (.TAB) of each bundled example, run once with its answer file for every
// test that reads it (bundled_run).
class ReportTexts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* name : {"BINDER88", "KRIECHZ", "SATTEL", "SPANNTR", "TBALKEN", "UHFBKR"}) {
            const BundledRun& run = bundled_run(name);
            for (const char* ext : {".ERG", ".TAB"}) {
                const fs::path file = run.folder() / (std::string(name) + ext);
                files()[std::string(name) + ext] = fs::exists(file) ? slurp(file) : "";
            }
            statuses()[name] = run.run.status;
        }
    }
    static std::map<std::string, std::string>& files() {
        static std::map<std::string, std::string> f;
        return f;
    }
    static std::map<std::string, int>& statuses() {
        static std::map<std::string, int> s;
        return s;
    }
};

struct TextRow {
    const char* file;     // <example>.ERG or <example>.TAB
    const char* present;  // a text the file holds
    const char* absent;   // a text it must not hold ("" for none)
};

TEST_F(ReportTexts, LabelsNameTheirValues) {
    for (const auto& [name, status] : statuses()) EXPECT_EQ(status, 0) << name;
    const TextRow rows[] = {
        // The table: the shear centre spelt as in the report, the load parts named as the report names them.
        {"SPANNTR.TAB", "Vorverformung des Schubmittelpunkts M in Trägermitte", "Schubmittelspunkts"},
        {"SATTEL.TAB", "Vorverformung des Schubmittelpunkts M in Trägermitte", "Schubmittelspunkts"},
        {"SPANNTR.TAB", "Moment aus konstanter Last  q+g2  auf dem Obergurt   =", "p+g2"},
        {"SPANNTR.TAB", "Moment aus konstanter Eigenlast g1 im geom. Schwerp. =", "Eigenlast g0"},
        // The shear checks: the limit on the compression stress of VRd,c in plain German.
        {"TBALKEN.ERG", "( **> Für VRd,c ist der kleinere Wert von Sig,cd und 0.2fcd maßgebend. <** )",
         "ist kleinere Wert"},
        // ... and where the strut formula gives no inclination, the inclination taken and why, for shear
        // alone and for the combination with torsion: no limit was exceeded.
        {"KRIECHZ.ERG", "     ==> VEd ≤ VRd,cc: Berechnung mit Grenzwert cot(Theta) = 1.0 (45.0°)",
         "Grenzwert überschritten! weitere Berechnung mit cot(Theta) = 1.0"},
        {"KRIECHZ.ERG", "     ==> VEd,T+V ≤ VRd,cc: Berechnung mit Grenzwert cot(Theta) = 1.0 (45.0°)", ""},
        // The stiffnesses of a state, EIr among them, are all in MNm^2.
        {"TBALKEN.ERG", "      Tangentensteifigkeiten in [MN*m^2]\n", "bzw. [MN*m^4]"},
        {"SPANNTR.ERG", "      Sekantensteifigkeiten in [MN*m^2]\n", "bzw. [MN*m^4]"},
        // A strength at loading below the UHPFRC classes has no class to name.
        {"UHFBKR.ERG", "     ---> f_ck(t0) =  98.0 N/mm^2\n", "Betonklasse C  0/  0"},
        {"UHFBKR.ERG", "mit voller Vorspannung und der Betonfestigkeit zum Zeitpunkt t0", "Vorpannung"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(std::string(row.file) + ": " + row.present);
        const std::string& text = files()[row.file];
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.find(row.present), std::string::npos);
        if (*row.absent != '\0') {
            EXPECT_EQ(text.find(row.absent), std::string::npos);
        }
    }
}

// The two shear-centre ordinates of a state name their references, and the numbers bear them out: the
// one in the input system less the elastic centroid ZES of the line above is the one from the centroid.
TEST_F(ReportTexts, ShearCentreOfAStateInBothReferences) {
    const std::string IN_INPUT = "Schubmittelpunkt im Eingabesystem zM =";
    const std::string FROM_CENTROID = "Abstand des Schubmittelpunkts vom elastischen Schwerpunkt zM =";
    std::size_t blocks = 0;
    for (const char* file : {"TBALKEN.ERG", "SATTEL.ERG", "SPANNTR.ERG"}) {
        const std::string& report = files()[file];
        EXPECT_EQ(report.find("Schubmittelpunkt zM ="), std::string::npos) << file;
        for (std::size_t at = report.find(IN_INPUT); at != std::string::npos;
             at = report.find(IN_INPUT, at + 1)) {
            const std::size_t zes = report.rfind("ZES =", at);
            const std::size_t rel = report.find(FROM_CENTROID, at);
            ASSERT_NE(zes, std::string::npos);
            ASSERT_NE(rel, std::string::npos);
            const double zS = std::stod(report.substr(zes + 5, 8));
            const double zInput = std::stod(report.substr(at + IN_INPUT.size(), 8));
            const double zM = std::stod(report.substr(rel + FROM_CENTROID.size(), 9));
            EXPECT_NEAR(zInput - zS, zM, 0.0011) << file << " at " << at;
            ++blocks;
        }
    }
    EXPECT_GT(blocks, 3u);
}

// The coefficients of the concrete laws: a zero term prints as zero, also where the law was scaled by a
// negative strength (the parabola-rectangle law of DIN 1045:1988, the linear UHPFRC law).
TEST_F(ReportTexts, LawCoefficientsWithoutNegativeZeros) {
    std::size_t laws = 0;
    for (const auto& [file, text] : files()) {
        for (const std::string& line : split_lines(text)) {
            if (line.find("Sigma,") == std::string::npos || line.find("E+") == std::string::npos) continue;
            ++laws;
            EXPECT_EQ(line.find("-0.000E+00"), std::string::npos) << file << ": " << line;
        }
    }
    EXPECT_GT(laws, 10u);
    EXPECT_NE(files()["BINDER88.ERG"].find("Sigma,d = 2.508E+07  8.825E+09  1.007E+12  0.000E+00"),
              std::string::npos);
    EXPECT_NE(files()["UHFBKR.ERG"].find("Sigma,d = 3.269E+07  0.000E+00  0.000E+00  0.000E+00"),
              std::string::npos);
}

// Every strut inclination the formula does not give is followed by the line that names the inclination
// taken and the reason, never by a limit said to be exceeded.
TEST_F(ReportTexts, NoStrutInclinationIsFollowedByItsReason) {
    std::size_t seen = 0;
    for (const auto& [file, text] : files()) {
        const std::vector<std::string> lines = split_lines(text);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i].find("cot(Theta) = entfällt") == std::string::npos) continue;
            ++seen;
            EXPECT_EQ(lines[i + 1].rfind("     ==> VEd", 0), 0u)
                << file << " line " << i + 2 << ": " << lines[i + 1];
        }
    }
    EXPECT_GT(seen, 0u);
}

}  // namespace
