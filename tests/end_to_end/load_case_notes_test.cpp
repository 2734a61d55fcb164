// Loads typed in the other unit and a span a tenth of its value, in whole runs of R2, a duo-pitch girder of
// DIN 1045:1988 in kN (25/90-140, 22 m): its second load case with g2 = 4 and q = 6 kN/m has no sufficient
// safety (eta,kr 0.84); typed in MN (0.004, 0.006) it gave "eine ausreichende" at 2.224 without a word, and
// at 2.2 m for 22 m a deep beam gave 97.7. The lines beside a verdict match the batch recipe's grep of
// "computed with a note".
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace load_case_notes {

// R2 with its load cases as their records Nr.K12 give them.
std::vector<std::string> r2(const std::vector<std::string>& loads) {
    std::vector<std::string> data = {
        "R2 Stahlbeton-Satteldachbinder B35 DIN 1045:1988, 25/90-140, L=22 m, kN",
        "         4         8         0         1    0    2         0    0    0",
        "    -0.125      1.40    -0.125      0.50     0.125      0.50     0.125      1.40",
        "    -0.125      1.40    -0.125       0.0     0.125       0.0     0.125      1.40",
        "        35 0     0.2         0    0    0    0    0    0    0       25.",
        "",
        "",
        "     -0.09      1.35        25    -0.035      1.35        25",
        "     0.035      1.35        25      0.09      1.35        25",
        "     -0.09      1.29        25      0.09      1.29        25",
        "     -0.08      0.55        14      0.08      0.55        14",
        "     -0.09      1.35    -0.035      1.35     0.035      1.35      0.09      1.35",
        "     -0.09      1.29      0.09      1.29     -0.08      0.05      0.08      0.05",
        "",
        "     2.1E8    500000    550000",
        ""};
    for (const std::string& l : loads) {
        data.push_back("         0         0         0");
        data.push_back(l);
    }
    return data;
}

// The recipe's pattern of a line beside a verdict (README, "Many data files").
const std::regex NOTE_PATTERN(R"(^ *(mit|ohne) .* gerechnet \((Satz Nr\.|Wichte 0 in Satz Nr\.4\)))");

// One run: R2's second load case typed in MN (M08), then at 2.2 m for 22 m. Beside the verdict of the first,
// in the report and on the console, one line for each load with its columns; the second is a deep beam,
// refused before anything is computed, naming the span's columns, the span and the depth.
TEST(LoadCaseNotes, LoadsInTheOtherUnitNamedAndASpanBelowThreeDepthsRefused) {
    TempDir dir;
    const RunResult r = run_lines(dir, "M08",
                                  r2({"       22.     0.004     0.006      300.     0.005",
                                      "       2.2        4.        6.      300.     0.005"}));
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 1);
    const std::string report = slurp(dir.work() / "M08.ERG");
    const std::string G2 = "mit g2 unter 0.1 kN/m gerechnet (Satz Nr.K12, Spalten 11-20)";
    const std::string Q = "mit q unter 0.1 kN/m gerechnet (Satz Nr.K12, Spalten 21-30)";
    for (const std::string& text : {report, r.transcript}) {
        // Beside the verdict of the check in the critical section ("ausreichend": the results page gives
        // none), right below it.
        EXPECT_EQ(count(text, G2), 1u);
        EXPECT_EQ(count(text, Q), 1u);
        EXPECT_LT(text.find("Sicherheit gegen Kippversagen"), text.find(G2));
        EXPECT_LT(text.find(G2), text.find(Q));
        EXPECT_EQ(count(text, " ***> Stützweite L (Spalten 1-10) =   2.200 m unter dem Dreifachen der"), 1u);
        EXPECT_EQ(count(text, "      Trägerhöhe h =   1.400 m (Satz Nr.3): ein wandartiger Träger nach"), 1u);
    }
    EXPECT_TRUE(std::regex_search("      " + G2, NOTE_PATTERN));
    EXPECT_TRUE(std::regex_search("      " + Q, NOTE_PATTERN));
}

}  // namespace load_case_notes
