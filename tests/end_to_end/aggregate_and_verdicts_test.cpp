// The aggregate factor alpha_E and what a verdict rests on, in whole runs: SB28B (a prestressed duo-pitch I
// girder C50/60, load case 1 without loads and uncracked) under both codes with alpha_E 1.0 and 1.2, and
// with the parabola-rectangle diagram for deformations; the law of a UHPFRC class under DIN EN 1992-1-1
// (S8DK1); a deformation law whose limit moment collapses (DP2 with alpha_E 0.76); single slips of the
// keyboard in good data files (SB28B, UHB26 and A1QKR in MN, UHFBTR in kN, bundled examples), each of
// which ends in a message naming the field instead of a verdict, while the good files themselves run to
// their verdicts; and DP2 at q = 1.8 kN/m, whose verdict the deflection limit decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;
using talvor::testing::join;
using talvor::testing::Lines;
using talvor::testing::rtrim;

namespace aggregate_and_verdicts {

const std::string VERDICT_LINE = "Sicherheit gegen Kippversagen vorhanden";

Lines read_data(const std::string& relative) {
    return split_lines(slurp(source(relative)));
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
// acts nowhere: SB28B gives the same critical moments and ratios with alpha_E 0.8 and 1.0 (3.735 MNm on its
// section rows; when alpha_E acted on state I alone, 0.8 gave a larger Mm,kr and ratio than 1.0), and the
// report says so.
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
                3.735, 0.001);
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
        " ***> Grenzmoment M_Rm =   0.076813 MNm der Arbeitslinie für Verformungen",
        "      (Sigma,m) unter M_Rd =   1.898685 MNm: die Arbeitslinie fällt vor ihrer",
        "      Bruchstauchung ab, ihr E-Modul ist für die Festigkeit zu klein",
        "      (alpha_E = 0.76 und E-Modul EC in Satz Nr.4); das gegebene Moment   1.083269",
        "      MNm übersteigt M_Rm. Siehe Benutzeranleitung Abschnitt 4.1,",
        "      Grenzmoment unter M_Rd <***"};
    Lines lines;
    for (const std::string& l : r.lines) lines.push_back(rtrim(l));
    EXPECT_NE(std::search(lines.begin(), lines.end(), message.begin(), message.end()), lines.end());
    EXPECT_EQ(count(slurp(dir.work() / "DP2AE.ERG"), "(alpha_E = 0.76 und E-Modul EC in Satz Nr.4)"), 1u);
}

// PB80 ("k e i n e", 0.960) with its unit weight a tenth of its value, 2.5 for 25 kN/m^3: no concrete weighs
// so little, and the verdict turned "ausreichend" without a word. The girder is computed as given (one of
// nearly no self weight may be a test of the method), and every verdict says so, in the report and on the
// control window, as it says that a unit weight of 0 leaves the self weight out.
TEST(UnitWeight, BelowAnyConcreteIsNamedBesideEveryVerdict) {
    Lines data = read_data("tests/end_to_end/girders/PB80.TVR");
    data.at(8).replace(60, 10, "       2.5");
    TempDir dir;
    const RunResult r = run_lines(dir, "LEICHT", data);
    EXPECT_EQ(r.status, 0) << r.transcript;
    const std::string note = "mit einer Wichte unter 5 kN/m^3 gerechnet (Satz Nr.4, Spalten 61-70)";
    const std::size_t verdicts = count(r.transcript, VERDICT_LINE);
    EXPECT_EQ(verdicts, 2u);
    EXPECT_EQ(count(r.transcript, note), verdicts);
    EXPECT_EQ(count(slurp(dir.work() / "LEICHT.ERG"), note), verdicts);
}

// TBALKEN with its first corner 0.005 mm beside its mirror image, within the position tolerance of the
// outline check: its exactly mirrored bars keep their mirror images about the axis the corners give, and
// the girder runs to the verdicts of the bundled example (it was refused by the symmetry check of the bars,
// naming a bar).
TEST(GoodDataFile, CornerWithinTheToleranceRunsToItsVerdicts) {
    Lines data = read_data("examples/TBALKEN.TVR");
    data.at(2).replace(0, 10, " -0.150005");
    TempDir dir;
    const RunResult r = run_lines(dir, "ECKE5", data);
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(count(r.transcript, " ***> "), 0u) << r.transcript;
    EXPECT_EQ(count(r.transcript, "UNSYMMETRISCH"), 0u);
    EXPECT_EQ(count(r.transcript, "eine ausreichende Sicherheit gegen Kippversagen vorhanden"), 2u);
}

// One slip of the keyboard in a good data file
struct Slip {
    const char* name;
    const char* base;                // the good data file
    int line;                        // its first line (from 1) the slip changes
    std::vector<std::string> typed;  // the lines from there as typed; none: the line is left out
    Lines message;                   // the message that ends the example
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
const std::string NR8 = "      siehe Benutzeranleitung Kap. 3,Nr.8                 <***";
const std::string NR9 = "      siehe Benutzeranleitung Kap. 3,Nr.9     <***";
const std::string NR10 = "      siehe Benutzeranleitung Kap. 3,Nr.10      <***";
// The slip that tendons and bars take more than a tenth of the concrete.
Lines share(const std::string& percent, const std::string& areas) {
    return {" ***> Stäbe und Spannglieder zusammen " + percent + " % der Betonfläche, mehr als 10 %:",
            "      " + areas + "; Fläche Ap",
            "      (Spalten 21-30, 61-70) in cm^2 und Durchmesser der Stäbe",
            "      (Satz Nr.7, Spalten 21-30, 51-60) in mm prüfen", NR8};
}
// The cover of record Nr.9 that leaves a plate no core: the cover and the diameters of the plate named
// with their columns ("1. Zeile" for the cover of a record of two lines), the distance of the bars.
Lines core(const std::string& cover, const std::string& distance, const std::string& plate) {
    return {" ***> Betondeckung (" + cover + ") zu groß: mit Bügeldurchmesser",
            "      (Spalten 1-10) und halbem Längsstabdurchmesser",
            "      (Spalten 21-30) liegt die Torsionslängsbewehrung " + distance + " m",
            "      vom Rand, " + plate + " bleibt kein Kern", NR9};
}
const Lines CORE_A1QKR = core("Spalten 41-50", " 3.016", "im Obergurt");
const Lines LIMIT_N = {" ***> Grenze L/n der horizontalen Verformung (Spalten 21-30): n nicht",
                       "      zwischen 50 und 1000; 0 heißt L/100", NR10};

const char* const UHB26 = "tests/end_to_end/girders/UHB26.TVR";
const char* const A1QKR = "tests/end_to_end/girders/A1QKR.TVR";

const Slip SLIPS[] = {
    // Record Nr.4 typed with Poisson's ratio and alpha left empty and the rest five columns to the left:
    // alpha_E read 25 and the unit weight 0, and load case 2 went from 0.289 "keine" to 1.931 "ausreichend".
    {"Nr4FuenfSpaltenLinks", "SB28", 9, {"      5060 1    0    0    0    0    0    0     0.025"}, ALPHA_E},
    // The same slip in a DIN 1045:1988 data file.
    {"Nr4FuenfSpaltenLinks1988",
     "examples/BINDER88.TVR",
     4,
     {"        35 0    0    0    0    0    0    0        25."},
     ALPHA_E},
    // alpha_E 3.0, beyond any aggregate (DIN EN 1992-1-1: 0.7 to 1.2).
    {"AlphaE3",
     "SB28",
     9,
     {"      5060 1     0.2      0.85    0    0    0    0 3.00    0     0.025"},
     ALPHA_E},
    // A code selector of 4: the field named (the message named only the record).
    {"Kdin4",
     A1QKR,
     9,
     {"      4555 4     0.2      0.85    0    0    0    0  0.9    0     0.025"},
     {" ***> Norm KDIN (Spalten 11-12) nicht 0, 1, 2 oder 3",
      "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"}},
    // The blank line of record Nr.5 left out: record Nr.6 reads the first line of bars, gamma,c = 0.75 for
    // deformations (and gamma,s = 12).
    {"LeerzeileVorNr6Fehlt",
     "SB28",
     10,
     {},
     {" ***> Sicherheitsbeiwert gamma,c (Spalten 11-20) nicht von 1.0 bis 3.0:",
      "      mit gamma,R bis 1 (Spalten 61-70) sind die Beiwerte Teilsicherheits-",
      "      beiwerte, die die Festigkeiten teilen; 0 heißt Vorgabe",
      "      siehe Benutzeranleitung Kap. 3,Nr.6        <***"}},
    // A line of corners typed one column to the right.
    {"EckeEineSpalteVersetzt",
     "SB28",
     4,
     {"      -0.25      0.85     -0.25      0.70      0.25      0.70      0.25      0.85"},
     {" ***> Fehlerhafte Koordinaten bei Betonquerschnitt",
      "      Eckpunkt  6 am Trägerende: y (Spalten 21-30) keine Zahl",
      "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***"}},
    // Record Nr.8 in MN, the forces typed in kN (160. for 0.16): NEd = 1280 MN, "k e i n e" became
    // "ausreichend".
    {"KraftInKNStattMN",
     UHB26,
     14,
     {"     -0.09     0.955      1.40      160.     -0.03     0.955      1.40      160.",
      "      0.03     0.955      1.40      160.      0.09     0.955      1.40      160.",
      "     -0.09     0.915      1.40      160.     -0.03     0.915      1.40      160.",
      "      0.03     0.915      1.40      160.      0.09     0.915      1.40      160."},
     {" ***> Spannglied  1: sigma,p0 = P/Ap = 1142857.1 N/mm^2 über",
      "      fp0,1k = 1500.0 N/mm^2: Vorspannkraft P (Spalten 31-40) in MN und",
      "      Fläche Ap (Spalten 21-30) in cm^2 prüfen", NR8}},
    // Record Nr.8 in MN, the areas typed in mm^2 (140 for 1.40 cm^2): 1120 cm^2 of strand in 1320 cm^2 of
    // concrete, M_Rd 4.51 for 1.65 MNm, "k e i n e" became "ausreichend".
    {"FlaecheInMm2",
     UHB26,
     14,
     {"     -0.09     0.955      140.      0.16     -0.03     0.955      140.      0.16",
      "      0.03     0.955      140.      0.16      0.09     0.955      140.      0.16",
      "     -0.09     0.915      140.      0.16     -0.03     0.915      140.      0.16",
      "      0.03     0.915      140.      0.16      0.09     0.915      140.      0.16"},
     share(" 85.2", "As =     4.52 cm^2, Ap =  1120.00 cm^2, Ac =  1320.00 cm^2")},
    // Record Nr.8, the areas typed in m^2 (1.4e-4 for 1.40 cm^2).
    {"FlaecheInM2",
     UHB26,
     14,
     {"     -0.09     0.955    1.4e-4      0.16     -0.03     0.955    1.4e-4      0.16",
      "      0.03     0.955    1.4e-4      0.16      0.09     0.955    1.4e-4      0.16",
      "     -0.09     0.915    1.4e-4      0.16     -0.03     0.915    1.4e-4      0.16",
      "      0.03     0.915    1.4e-4      0.16      0.09     0.915    1.4e-4      0.16"},
     {" ***> Spannglied  1: Fläche Ap (Spalten 21-30) leer oder unter 0.01 cm^2", NR8}},
    // Record Nr.8 in kN (UHFBTR), the forces typed in MN (0.32 for 320.), and in N (320000.).
    {"KraftInMNStattKN",
     "examples/UHFBTR.TVR",
     14,
     {"     -0.12      1.15       2.8      0.32        0.      1.15       2.8      0.32",
      "      0.12      1.15       2.8      0.32     -0.12       1.1       2.8      0.32",
      "        0.       1.1       2.8      0.32      0.12       1.1       2.8      0.32"},
     {" ***> Spannglied  1: sigma,p0 = P/Ap =     1.143 N/mm^2 unter 10 % von",
      "      fp0,1k = 1500.0 N/mm^2: Vorspannkraft P (Spalten 31-40) in kN und",
      "      Fläche Ap (Spalten 21-30) in cm^2 prüfen (ein Dezimalpunkt verrutscht?);",
      "      ein Spannglied ohne nennenswerte Kraft gehört als Stab in Satz Nr.7", NR8}},
    {"KraftInNStattKN",
     "examples/UHFBTR.TVR",
     14,
     {"     -0.12      1.15       2.8   320000.        0.      1.15       2.8   320000.",
      "      0.12      1.15       2.8   320000.     -0.12       1.1       2.8   320000.",
      "        0.       1.1       2.8   320000.      0.12       1.1       2.8   320000."},
     {" ***> Spannglied  1: sigma,p0 = P/Ap = 1142857.1 N/mm^2 über",
      "      fp0,1k = 1500.0 N/mm^2: Vorspannkraft P (Spalten 31-40) in kN und",
      "      Fläche Ap (Spalten 21-30) in cm^2 prüfen", NR8}},
    // Record Nr.8 in kN, the areas typed in mm^2 (280. for 2.8 cm^2).
    {"FlaecheInMm2KN",
     "examples/UHFBTR.TVR",
     14,
     {"     -0.12      1.15      280.      320.        0.      1.15      280.      320.",
      "      0.12      1.15      280.      320.     -0.12       1.1      280.      320.",
      "        0.       1.1      280.      320.      0.12       1.1      280.      320."},
     share(" 94.8", "As =     4.52 cm^2, Ap =  1680.00 cm^2, Ac =  1776.00 cm^2")},
    // One force of A1QKR left empty: the prestress no longer symmetric, and the verdict flipped.
    {"KraftLeer",
     A1QKR,
     22,
     {"     -0.10      1.32      0.93     0.100    -0.035      1.32      0.93"},
     {" ***> Spannglied  8: Vorspannkraft P (Spalten 71-80) leer, 0 oder negativ", NR8}},
    // The first count line of record Nr.8b typed as a letter after the loss line of record Nr.8a: its
    // message and that line (the echo showed the loss line, without a message).
    {"AnzahlzeileNachVerlust",
     "examples/SPANNTR.TVR",
     18,
     {"         x"},
     {" ***> Satz Nr.8b, Gruppe 1 (ab Spannglied 1):",
      "      Anzahlzeile (Spalten 1-10) keine ganze Zahl: die Nummer",
      "      des letzten Spannglieds der Gruppe, ohne Dezimalpunkt",
      "      siehe Benutzeranleitung Kap. 3,Nr.8b    <***", "",
      " Die fehlerhafte Datenzeile lautet :", ">         x"}},
    // The stirrup cover of record Nr.9 typed in cm (3.0 for 0.030): a core of 33 m^2 in a flange of
    // 0.056 m^2, and every warning of the support checks gone; a cover of 8 cm in the web of 12 cm.
    {"DeckungInCm", A1QKR, 26, {"        10      0.20        12         4       3.0"}, CORE_A1QKR},
    {"Deckung8cm",
     A1QKR,
     26,
     {"        10      0.20        12         4     0.080"},
     core("Spalten 41-50", " 0.096", "im Obergurt")},
    // The same in a record Nr.9 of two lines (SPANNTR, NTOB = 2): the first line, which holds the cover.
    {"DeckungInCmZweiZeilen",
     "examples/SPANNTR.TVR",
     20,
     {"         8       0.2        12         4       3.0         0         0"},
     join({core("1. Zeile, Spalten 41-50", " 3.014", "im Obergurt"),
           {"", "", " Die fehlerhafte Datenzeile lautet :",
            ">         8       0.2        12         4       3.0         0         0"}})},
    // Record Nr.10: 100. two and three columns to the right (n = 10, 1: "keine" became "ausreichend"),
    // the angle tolerance typed in degrees (0.1 for 0.1 degree, 5.7 degrees: a duo-pitch girder with the
    // limit L/50 went from "keine" to "ausreichend") and a force tolerance of 0.1.
    {"GrenzeZweiSpaltenRechts", A1QKR, 27, {"                            100."}, LIMIT_N},
    {"GrenzeDreiSpaltenRechts", A1QKR, 27, {"                             100."}, LIMIT_N},
    {"WinkelInGrad",
     "examples/SATTEL.TVR",
     23,
     {"       0.1"},
     {" ***> Maximale Winkelabweichung (Spalten 1-10) größer 0.0175 rad (1 Grad);",
      "      0 heißt 0.00175 rad (0.1 Grad)", NR10}},
    {"KraefteToleranz",
     "examples/SATTEL.TVR",
     23,
     {"                 0.1"},
     {" ***> Maximale bezogene Differenz der Kräfte (Spalten 11-20) nicht",
      "      zwischen 0.00001 und 0.01; 0 heißt 0.001", NR10}},
};

// The good data files of the slips run to their verdicts (the bundled examples in examples_test).
TEST(GoodDataFile, RunsToItsVerdicts) {
    for (const char* base : {UHB26, A1QKR}) {
        SCOPED_TRACE(base);
        TempDir dir;
        const RunResult r = run_lines(dir, "GOOD", read_data(base));
        EXPECT_EQ(r.status, 0);
        EXPECT_GE(count(r.transcript, VERDICT_LINE), 1u);
        EXPECT_EQ(count(r.transcript, " ***> "), 0u) << r.transcript;
    }
}

class SingleSlip : public ::testing::TestWithParam<Slip> {};

// The slip ends the example with its message and the echo of its line: exit status 1, no verdict.
TEST_P(SingleSlip, EndsInAMessageNotAVerdict) {
    const Slip& s = GetParam();
    Lines data = std::string(s.base) == "SB28" ? sb28() : read_data(s.base);
    if (s.typed.empty()) data.erase(data.begin() + (s.line - 1));
    for (std::size_t i = 0; i < s.typed.size(); ++i)
        data.at(static_cast<std::size_t>(s.line - 1) + i) = s.typed[i];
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

// DP2 at q = 1.2 kN/m: M_Rd/M_Ed,res alone (1.044) would give a sufficient safety, but v,m exceeds L/100;
// the verdict block says that this decided, in the report and on the control window.
TEST(DeflectionLimit, DecidesTheVerdictAndIsNamed) {
    Lines data = read_data("tests/girder/data/DP2.TVR");
    ASSERT_EQ(rtrim(data.back()), "       26.     0.002     0.001      300.");
    data.back() = "       26.     0.002    0.0012      300.";
    TempDir dir;
    const RunResult r = run_lines(dir, "DP2Q", data);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    const std::string report = slurp(dir.work() / "DP2Q.ERG");
    EXPECT_GE(number_after(report, "Verhältnis M_Rd/M_Ed,res ="), 1.0);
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
