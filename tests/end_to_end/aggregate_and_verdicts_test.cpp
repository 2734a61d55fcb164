// The aggregate factor alpha_E and what a verdict rests on, in whole runs: SB28B (a prestressed duo-pitch I
// girder C50/60, load case 1 without loads and uncracked) under both codes with alpha_E 1.0 and 1.2; single
// slips of the keyboard in one good data file, each of which ends in a message instead of a verdict; and DP2
// at q = 1.8 kN/m, whose verdict the deflection limit decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;
using talvor::testing::Lines;
using talvor::testing::rtrim;

namespace aggregate_and_verdicts {

const std::string VERDICT_LINE = "Sicherheit gegen Kippversagen vorhanden";

Lines read_data(const std::string& relative) {
    return split_lines(slurp(source(relative)));
}

// Runs a data file given by its lines under `name` with the default answers (file output, no table, the
// settings, RETURN at every pause, no maximum-load iteration).
RunResult run_lines(const TempDir& dir, const std::string& name, const Lines& data) {
    {
        std::ofstream f(dir.work() / (name + ".TVR"));
        for (const std::string& l : data) f << l << '\n';
    }
    return run_program(dir.work(), {"", "", "", name});
}

// SB28B with its record Nr.4 (line 9) changed: the code digit in column 12 and alpha_E in columns 51-55.
Lines sb28b(char code, const std::string& alphaE) {
    Lines data = read_data("tests/end_to_end/girders/SB28B.TVR");
    std::string& nr4 = data.at(8);
    nr4[11] = code;
    nr4.replace(50, 5, alphaE);
    return data;
}

// EIz/EIz0 at x/L = 0.10 in the first stiffness table of a report (load case 1); -1 when there is none.
double stiffness_ratio_near_support(const std::string& report) {
    const std::size_t table = report.find("EIz/EIz0");
    if (table == std::string::npos) return -1.0;
    const std::size_t row = report.find("\n      0.10 ", table);
    if (row == std::string::npos) return -1.0;
    std::istringstream in(report.substr(row + 1, 80));
    double xl = 0, EIz = 0, ratio = -1;
    in >> xl >> EIz >> ratio;
    return ratio;
}

// alpha_E scales the modulus alike in state I and in the deformation law, under DIN EN 1992-1-1 (code
// digit 1) and DIN 1045-1 (0): the uncracked girder's EIz/EIz0 near the support keeps its value of
// alpha_E = 1.0 within 3 % (it was 1.212 for 1.034 under DIN EN 1992-1-1 and 0.890 for 1.056 under
// DIN 1045-1), and alpha_E = 1.2 is computed to its verdicts. The material report shows the modulus of
// the class in its heading and, once, the modulus with alpha_E that it uses.
TEST(AggregateFactor, ScalesStateOneAndTheDeformationLawAlike) {
    const struct {
        char code;
        const char* heading;
        const char* used;
    } codes[] = {
        {'1', "mit  Formelwert  Ecm=37.278*10^3 N/mm^2",
         "Elastizitätsmodul Ecm = 1.00 * 44.73E+03 / 1.50 = 29.82E+03"},
        {'0', "mit  Formelwert  Ec0m=36.773*10^3 N/mm^2",
         "Elastizitätsmodul Ecm = 1.00 * 41.12E+03 / 1.50 = 27.41E+03"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(std::string("code digit ") + c.code);
        TempDir dir;
        const RunResult plain = run_lines(dir, "PLAIN", sb28b(c.code, "1.00 "));
        const RunResult scaled = run_lines(dir, "SCALED", sb28b(c.code, "1.20 "));
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(scaled.status, 0);
        EXPECT_EQ(count(scaled.transcript, VERDICT_LINE), 2u);
        const std::string report = slurp(dir.work() / "SCALED.ERG");
        const double ratio0 = stiffness_ratio_near_support(slurp(dir.work() / "PLAIN.ERG"));
        const double ratio = stiffness_ratio_near_support(report);
        ASSERT_GT(ratio0, 0.0);
        EXPECT_NEAR(ratio / ratio0, 1.0, 0.03) << ratio << " against " << ratio0;
        EXPECT_EQ(count(report, c.heading), 1u);
        EXPECT_EQ(count(report, c.used), 1u);
    }
}

// The largest EIz/EIz0 of the first stiffness table of a report (load case 1): every row from x/L = 0 to
// 0.50; -1 when there is none.
double largest_stiffness_ratio(const std::string& report) {
    const std::size_t table = report.find("EIz/EIz0");
    if (table == std::string::npos) return -1.0;
    double largest = -1.0;
    for (const char* xl : {"0.00", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50"}) {
        const std::size_t row = report.find(std::string("\n      ") + xl + " ", table);
        if (row == std::string::npos) continue;
        std::istringstream in(report.substr(row + 1, 80));
        double x = 0, EIz = 0, ratio = -1;
        in >> x >> EIz >> ratio;
        largest = std::max(largest, ratio);
    }
    return largest;
}

// A UHPFRC class takes the law of the UHPFRC guideline under DIN EN 1992-1-1 too: S8DK1 (a duo-pitch
// girder C150/165, uncracked under its load) and its twin under the guideline with fibres (record Nr.4
// `150165 3` and the fibre record `  1.5   1.   1.`) have the same critical moment within 1 % and the
// stiffness of state I along the span (EIz/EIz0 at most 1.02; with the linear law of the table under
// code 1 they were 1.29 and Mm,kr 5.388 against 4.294 MNm, and the verdict "ausreichend" against
// "k e i n e"). The report says that alpha_E does not act.
TEST(UhpfrcLaw, IsTheSameUnderEveryCode) {
    const Lines code1 = read_data("tests/end_to_end/girders/S8DK1.TVR");
    Lines code3 = code1;
    ASSERT_EQ(code3.at(8).substr(0, 12), "    150165 1");
    code3.at(8)[11] = '3';
    code3.insert(code3.begin() + 9, "  1.5   1.   1.");
    TempDir dir;
    const RunResult r1 = run_lines(dir, "CODE1", code1);
    const RunResult r3 = run_lines(dir, "CODE3", code3);
    EXPECT_EQ(r1.status, 0);
    EXPECT_EQ(r3.status, 0);
    const std::string report1 = slurp(dir.work() / "CODE1.ERG"), report3 = slurp(dir.work() / "CODE3.ERG");
    const double M1 = number_after(report1, "kritisches Moment Mm,kr =");
    const double M3 = number_after(report3, "kritisches Moment Mm,kr =");
    EXPECT_NEAR(M1 / M3, 1.0, 0.01) << M1 << " against " << M3;
    for (const std::string* report : {&report1, &report3}) {
        const double ratio = largest_stiffness_ratio(*report);
        EXPECT_GT(ratio, 0.99);
        EXPECT_LE(ratio, 1.02);
        EXPECT_EQ(count(*report, "Beiwert für Gesteinskörnung alfa,E = 1.00  (wirkt nicht beim UHFB)"), 1u);
    }
    EXPECT_EQ(count(report1, "k e i n e  ausreichende Sicherheit"),
              count(report3, "k e i n e  ausreichende Sicherheit"));
}

// With the parabola-rectangle diagram for deformations (STW = -1 in columns 36-40 of record Nr.4) alpha_E
// acts nowhere: SB28B gives the same critical moments and ratios with alpha_E 0.8 and 1.0 (with 0.8 it
// acted on state I alone: Mm,kr 3.647 MNm and 0.997 against 3.595 and 0.986), and the report says so.
TEST(AggregateFactor, ActsNowhereWithTheParabolaForDeformations) {
    auto with = [](const std::string& alphaE) {
        Lines data = sb28b('1', alphaE);
        data.at(8).replace(35, 5, "  -1.");
        return data;
    };
    TempDir dir;
    const RunResult low = run_lines(dir, "LOW", with("0.80 "));
    const RunResult one = run_lines(dir, "ONE", with("1.00 "));
    EXPECT_EQ(low.status, 0);
    EXPECT_EQ(one.status, 0);
    const std::string a = slurp(dir.work() / "LOW.ERG"), b = slurp(dir.work() / "ONE.ERG");
    EXPECT_EQ(count(a, "alfa,E = 0.80  (wirkt nicht bei STW < 0)"), 1u);
    for (const char* label : {"kritisches Moment Mm,kr =", "Verhältnis M_Rd/M_Ed,res ="}) {
        // Load case 2, the loaded one: the last value of the report.
        const std::size_t atA = a.rfind(label), atB = b.rfind(label);
        ASSERT_NE(atA, std::string::npos);
        ASSERT_NE(atB, std::string::npos);
        EXPECT_EQ(number_after(a.substr(atA), label), number_after(b.substr(atB), label)) << label;
    }
    EXPECT_NEAR(number_after(b.substr(b.rfind("kritisches Moment Mm,kr =")), "kritisches Moment Mm,kr ="),
                3.595, 0.001);
}

// A deformation law whose limit moment collapses (DP2, C35/45, with alpha_E 0.76: M_Rm 0.077 against M_Rd
// 1.899 MNm) ends the calculation with a message that names the law and alpha_E, not the load.
TEST(LimitMoment, OfACollapsedLawIsNamedWithTheLaw) {
    Lines data = read_data("tests/girder/data/DP2.TVR");
    ASSERT_EQ(data.at(8).substr(50, 5), "   1.");
    data.at(8).replace(50, 5, "0.76 ");
    TempDir dir;
    const RunResult r = run_lines(dir, "DP2AE", data);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(count(r.transcript, VERDICT_LINE), 0u);
    EXPECT_EQ(count(r.transcript, "IST GRÖSSER ALS GRENZMOMENT"), 0u);
    const Lines message = {
        " ***> Grenzmoment M_Rm =   0.077462 MNm der Arbeitslinie für Verformungen",
        "      (Sigma,m) unter M_Rd =   1.899179 MNm: die Arbeitslinie fällt vor ihrer",
        "      Bruchstauchung ab, ihr E-Modul ist für die Festigkeit zu klein",
        "      (alpha_E = 0.76 und E-Modul EC in Satz Nr.4); das gegebene Moment   1.083269",
        "      MNm übersteigt M_Rm. Siehe Benutzeranleitung Abschnitt 4.1,",
        "      Grenzmoment unter M_Rd <***"};
    Lines lines;
    for (const std::string& l : r.lines) lines.push_back(rtrim(l));
    EXPECT_NE(std::search(lines.begin(), lines.end(), message.begin(), message.end()), lines.end());
    EXPECT_EQ(count(slurp(dir.work() / "DP2AE.ERG"), "(alpha_E = 0.76 und E-Modul EC in Satz Nr.4)"), 1u);
}

// One slip of the keyboard in a good data file
struct Slip {
    const char* name;
    const char* base;   // the good data file
    int line;           // its line (from 1) the slip changes
    std::string typed;  // the line as typed; empty: the line is left out
    Lines message;      // the message that ends the example
};

void PrintTo(const Slip& s, std::ostream* os) {
    *os << s.name;
}

// SB28: SB28B with a top flange of 50 cm (lines 3 to 8), the girder the slips were made in.
Lines sb28() {
    Lines data = read_data("tests/end_to_end/girders/SB28B.TVR");
    for (int i = 2; i < 8; ++i)
        for (std::size_t p = data[i].find("0.30"); p != std::string::npos; p = data[i].find("0.30", p))
            data[i].replace(p, 4, "0.25");
    return data;
}

const Lines ALPHA_E = {" ***> Beiwert alpha_E (Spalten 51-55) nicht zwischen 0.5 und 1.5; 0 heißt 1.0",
                       "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};

const Slip SLIPS[] = {
    // Record Nr.4 typed with Poisson's ratio and alpha left empty and the rest five columns to the left:
    // alpha_E read 25 and the unit weight 0, and load case 2 went from 0.289 "keine" to 1.931 "ausreichend".
    {"Nr4FuenfSpaltenLinks", "SB28", 9, "      5060 1    0    0    0    0    0    0     0.025", ALPHA_E},
    // The same slip in a DIN 1045:1988 data file.
    {"Nr4FuenfSpaltenLinks1988", "examples/BINDER88.TVR", 4,
     "        35 0    0    0    0    0    0    0        25.", ALPHA_E},
    // alpha_E 3.0, beyond any aggregate (DIN EN 1992-1-1: 0.7 to 1.2).
    {"AlphaE3", "SB28", 9, "      5060 1     0.2      0.85    0    0    0    0 3.00    0     0.025", ALPHA_E},
    // The blank line of record Nr.5 left out: record Nr.6 reads the first line of bars, gamma,s = 12.
    {"LeerzeileVorNr6Fehlt",
     "SB28",
     10,
     "",
     {" ***> Beiwert (Spalten 21-30) nicht zwischen 0.5 und 3.0",
      "      siehe Benutzeranleitung Kap. 3,Nr.6        <***"}},
    // A line of corners typed one column to the right.
    {"EckeEineSpalteVersetzt",
     "SB28",
     4,
     "      -0.25      0.85     -0.25      0.70      0.25      0.70      0.25      0.85",
     {" ***> Fehlerhafte Koordinaten bei Betonquerschnitt",
      "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***"}},
};

class SingleSlip : public ::testing::TestWithParam<Slip> {};

// The slip ends the example with its message and the echo of its line: exit status 1, no verdict.
TEST_P(SingleSlip, EndsInAMessageNotAVerdict) {
    const Slip& s = GetParam();
    Lines data = std::string(s.base) == "SB28" ? sb28() : read_data(s.base);
    if (s.typed.empty())
        data.erase(data.begin() + (s.line - 1));
    else
        data.at(static_cast<std::size_t>(s.line - 1)) = s.typed;
    TempDir dir;
    const RunResult r = run_lines(dir, "SLIP", data);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(count(r.transcript, VERDICT_LINE), 0u);
    EXPECT_EQ(count(r.transcript, " *** Fehlerhafte Datendatei ***"), 1u);
    Lines lines;
    for (const std::string& l : r.lines) lines.push_back(rtrim(l));
    EXPECT_NE(std::search(lines.begin(), lines.end(), s.message.begin(), s.message.end()), lines.end())
        << "message not found, starting with [" << s.message.front() << "]";
}

INSTANTIATE_TEST_SUITE_P(GoodDataFile, SingleSlip, ::testing::ValuesIn(SLIPS),
                         [](const ::testing::TestParamInfo<Slip>& i) { return std::string(i.param.name); });

// DP2 at q = 1.8 kN/m: M_Rd/M_Ed,res alone would give a restricted safety, but v,m exceeds L/100; the
// verdict block says that this decided, in the report and on the control window.
TEST(DeflectionLimit, DecidesTheVerdictAndIsNamed) {
    Lines data = read_data("tests/girder/data/DP2.TVR");
    ASSERT_EQ(rtrim(data.back()), "       26.     0.002     0.001      300.");
    data.back() = "       26.     0.002    0.0018      300.";
    TempDir dir;
    const RunResult r = run_lines(dir, "DP2Q", data);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    const std::string report = slurp(dir.work() / "DP2Q.ERG");
    for (const std::string& text : {report, r.transcript}) {
        EXPECT_EQ(count(text, "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****"),
                  1u);
        const std::string named = "maßgebend: v,m = ";
        const std::size_t at = text.find(named);
        ASSERT_NE(at, std::string::npos);
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find(" m > L/100 = 0.260 m"), std::string::npos) << line;
        EXPECT_GT(number_after(line, named), 0.260) << line;
    }
}

}  // namespace aggregate_and_verdicts
