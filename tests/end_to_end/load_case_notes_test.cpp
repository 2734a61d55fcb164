// Loads typed in the other unit and a span a tenth of its value, in whole runs of R2, a duo-pitch girder of
// DIN 1045:1988 in kN (25/90-140, 22 m): its second load case with g2 = 4 and q = 6 kN/m has no sufficient
// safety (eta,kr 0.84); typed in MN (0.004, 0.006) it gave "eine ausreichende" at 2.224 without a word, and
// at 2.2 m for 22 m a deep beam gave 97.7. In whole runs of H140, a prestressed duo-pitch roof girder: a
// negative load named beside the verdict, a span typed ten times too long named below the stop, the
// refusals of its record Nr.K12 without the hint on record Nr.9. The lines beside a verdict match the
// batch recipe's grep of "computed with a note".
#include <gtest/gtest.h>

#include <algorithm>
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
        EXPECT_EQ(count(text, "      Trägerhöhe h =   1.400 m (Satz Nr.3): ein wandartiger Träger, für den"),
                  1u);
        // R2 is computed after DIN 1045:1988: its code is named, and the bound of three depths as the
        // program's, taken from DIN EN 1992-1-1 (the message cited DIN EN 1992-1-1 as R2's code).
        EXPECT_EQ(count(text, "      nach DIN EN 1992-1-1, 5.3.1 (3), auch für DIN 1045:1988)"), 1u);
    }
    EXPECT_TRUE(std::regex_search("      " + G2, NOTE_PATTERN));
    EXPECT_TRUE(std::regex_search("      " + Q, NOTE_PATTERN));
}

// H140, a prestressed duo-pitch roof girder of DIN 1045-1 in MN (25 m, 1.725 m deep at midspan, one line
// of torsion reinforcement in record Nr.9), with its record Nr.K12 as given.
std::vector<std::string> h140(const std::string& loads) {
    return {"DB25 Spannbeton-Satteldachbinder C50/60 DIN 1045-1, L=25 m, Dach, MN",
            "        12         4         8         1    0    1         1    0    0",
            "     -0.18     1.725     -0.18     1.505     -0.07     1.505     -0.07     0.785",
            "    -0.225     0.785    -0.225     0.625     0.225     0.625     0.225     0.785",
            "      0.07     0.785      0.07     1.505      0.18     1.505      0.18     1.725",
            "     -0.18     1.725     -0.18     1.505     -0.07     1.505     -0.07      0.16",
            "    -0.225      0.16    -0.225         0     0.225         0     0.225      0.16",
            "      0.07      0.16      0.07     1.505      0.18     1.505      0.18     1.725",
            "      5060 0                                                     0.025",
            "",
            "",
            "     -0.15      1.68        16      0.15      1.68        16",
            "     -0.17     0.675        14      0.17     0.675        14",
            "     -0.15      1.68      0.15      1.68     -0.17      0.05      0.17      0.05",
            "         4",
            "    200000       500       525",
            "     -0.11     1.665      1.40      0.14     -0.05     1.665      1.40      0.14",
            "      0.05     1.665      1.40      0.14      0.11     1.665      1.40      0.14",
            "     -0.11     1.605      1.40      0.14     -0.05     1.605      1.40      0.14",
            "      0.05     1.605      1.40      0.14      0.11     1.605      1.40      0.14",
            "         8",
            "    195000      1500      1770",
            "         8      0.20        12         6      0.03",
            "",
            "         0         0         0",
            loads};
}

// A negative load makes a verdict better: H140 with g2 and q typed in each other's columns (W140: 1.150
// "eine ausreichende" for 0.984 "k e i n e"), with the sign of g2 lost (X140: 3.424), and QS1 (g2 0.0125,
// snow 0.003, "k e i n e") with the snow typed negative (1.159 "ausreichend"). The only trace was the line
// "günstig wirkend" under the moments, pages before the verdict. Beside each verdict, in the report and in
// the log, a line names the negative load and its columns, and the batch recipe lists the girder.
TEST(LoadCaseNotes, NegativeLoadsNamedBesideTheVerdict) {
    const std::string G2 = "mit negativem g2 gerechnet (Satz Nr.K12, Spalten 11-20)";
    const std::string Q = "mit negativem q gerechnet (Satz Nr.K12, Spalten 21-30)";
    const std::regex VERDICT(R"(^ *\*\*\*\* .*Sicherheit gegen Kippversagen vorhanden +\*\*\*\*$)");
    const struct {
        const char* name;
        const char* loads;
        std::vector<std::string> notes;
    } cases[] = {
        {"W140", "       25.    -0.004    0.0140      300.     0.005", {G2}},
        {"X140", "       25.    -0.014    -0.004      300.     0.005", {G2, Q}},
        {"QS1M", "       25.    0.0125    -0.003      300.     0.005", {Q}},
        {"QS1", "       25.    0.0125     0.003      300.     0.005", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const RunResult r = run_lines(dir, c.name, h140(c.loads));
        EXPECT_EQ(r.status, 0) << r.transcript;
        const std::string report = slurp(dir.work() / (std::string(c.name) + ".ERG"));
        for (const std::string& text : {report, r.transcript}) {
            // Each verdict (the results page's and the critical section's) is followed by its notes, after
            // the lines that close it (stars, "maßgebend").
            const std::vector<std::string> lines = split_lines(text);
            std::size_t verdicts = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (!std::regex_search(lines[i], VERDICT)) continue;
                ++verdicts;
                std::size_t k = i + 1;
                while (k < lines.size() && (lines[k].find("*****") != std::string::npos ||
                                            lines[k].find("maßgebend") != std::string::npos))
                    ++k;
                std::vector<std::string> beside;
                for (; k < lines.size() && std::regex_search(lines[k], NOTE_PATTERN); ++k)
                    beside.push_back(lines[k].substr(lines[k].find("mit ")));
                EXPECT_EQ(beside, c.notes) << lines[i];
            }
            EXPECT_GE(verdicts, 1u);
        }
        // The recipe's grep of "computed with a note" over the log, line by line.
        const std::vector<std::string> log = split_lines(r.transcript);
        EXPECT_EQ(std::any_of(log.begin(), log.end(),
                              [](const std::string& l) { return std::regex_search(l, NOTE_PATTERN); }),
                  !c.notes.empty());
    }
}

// H140 with its span typed ten times too long (250. for 25., g2 0.00375, q 0.0064): the moment grows with
// L^2, and the self weight alone exceeds the limit moment. The lines below the stop name the span, not the
// loads and KEH, which are right.
TEST(LoadCaseNotes, TenfoldSpanNamesTheSpan) {
    TempDir dir;
    const RunResult r = run_lines(dir, "L250", h140("      250.   0.00375    0.0064      300.     0.005"));
    SCOPED_TRACE(r.transcript);
    EXPECT_EQ(r.status, 1);
    const std::string report = slurp(dir.work() / "L250.ERG");
    for (const std::string& text : {report, r.transcript}) {
        EXPECT_NE(text.find("-fache des Grenzmoments, die Eigenlast allein das "), std::string::npos);
        EXPECT_EQ(count(text, "Stützweite L (Satz Nr.K12, Spalten 1-10) prüfen"), 1u);
        EXPECT_EQ(text.find("g2, q (Satz Nr.K12, Spalten 11-30)"), std::string::npos);
        EXPECT_EQ(text.find("KEH (Satz Nr.2"), std::string::npos);
    }
}

// A value of H140's first record Nr.K12 read as a number and outside its bound: a span below three depths
// (5.17499 m against 1.725 m, printed so), gamma_P 0.49999, a pre-deflection below -5 m, a pre-twist above
// 0.5 rad. The echo stands without the hint on record Nr.9, whose count no such value follows from; a span
// of 0 (the line of a record Nr.K11 read one line late) keeps it.
TEST(LoadCaseNotes, NoCountHintAfterABoundOfRecordK12) {
    const std::string HINT = " ***> Hinweis: Satz Nr.9 umfasst 1 Zeile";
    const struct {
        const char* loads;
        const char* message;
        bool hint;
    } cases[] = {
        {"   5.17499    0.0140    -0.004      300.     0.005",
         " ***> Stützweite L (Spalten 1-10) = 5.17499 m unter dem Dreifachen der", false},
        {"       25.    0.0140    -0.004      300.     0.005                       0.49999",
         " ***> gamma_P (Spalten 71-80) nicht von 0.5 bis 1.5 (0 heißt 1.0):", false},
        {"       25.    0.0140    -0.004       -6.     0.005",
         " ***> Vorverformungen außerhalb ihrer Grenzen", false},
        {"       25.    0.0140    -0.004      300.       0.6",
         " ***> Vorverformungen außerhalb ihrer Grenzen", false},
        {"         0         0         0", " ***> Stützweite L (Spalten 1-10) nicht von 1 m bis unter 1000 m",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loads);
        TempDir dir;
        const RunResult r = run_lines(dir, "K12", h140(c.loads));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(count(r.transcript, c.message), 1u) << r.transcript;
        EXPECT_EQ(count(r.transcript, " Die fehlerhafte Datenzeile lautet :"), 1u);
        EXPECT_EQ(count(r.transcript, HINT), c.hint ? 1u : 0u) << r.transcript;
    }
}

}  // namespace load_case_notes
