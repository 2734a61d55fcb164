// The material records of whole data files run through the program: the complete report of each fixture
// under tests/end_to_end/fixtures compared with its reviewed golden report, and the faulty data files
// under tests/end_to_end/faulty (material records, and values of any record beyond what the program can
// compute with), each of which must end its example with the record's message, the faulty line and
// " *** Fehlerhafte Datendatei *** ", and then let the next example run untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

const std::string ABANDONED = " *** Fehlerhafte Datendatei *** ";
// The girder analysis of a load-case record pair reached its given-load pass; a calculation that ends
// there with its message (such as a given moment above the limit moment) makes the run exit with 1.
const std::string CALCULATION = " ABLAUFKONTROLLE : BERECHNUNG EINGEGEBENER LASTFALL";
const std::string CALCULATION_ENDED = "** Nähere Angaben in der Programmausgabe **";
const std::string NEXT_EXAMPLE = " Soll ein weiteres Beispiel gerechnet werden?";

// Answers of one example: report to a file, no table, no change of the settings, the data file, RETURN
// at the two picture pauses.
std::vector<std::string> example(const std::string& name) {
    return {"", "", "", name, "", ""};
}

class FixtureReport : public ::testing::TestWithParam<const char*> {};

// The input report of a fixture, from the input protocol through the material and reinforcement blocks
// to the iteration bounds, is the reviewed one; the example reaches the girder analysis.
TEST_P(FixtureReport, IsTheReviewedReport) {
    const std::string name = GetParam();
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/fixtures/" + name + ".TVR"), dir.work() / (name + ".TVR"));
    std::vector<std::string> answers = example(name);
    answers.push_back("");  // no further example
    RunResult r = run_program(dir.work(), answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, count(r.transcript, CALCULATION_ENDED) == 0 ? 0 : 1);
    EXPECT_GE(count(r.transcript, CALCULATION), 1u);  // three times with creep
    EXPECT_EQ(count(r.transcript, ABANDONED), 0u);
    expect_golden_input_report(dir.work() / (name + ".ERG"), name + ".ERG");
}

INSTANTIATE_TEST_SUITE_P(MaterialRecords, FixtureReport,
                         ::testing::Values("B35", "SONDALT", "B45SPANN", "POLYALT", "C30DIN", "C30MW",
                                           "SONDER", "SONDERMW", "UHFB", "UHFBSOND"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// A faulty data file and what the control window shows between the opening of its report and the end
// of its example.
struct Faulty {
    const char* name;
    std::vector<std::string> transcript;
};

void PrintTo(const Faulty& f, std::ostream* os) {
    *os << f.name;
}

std::string pad80(const std::string& line) {
    return line + std::string(80 - std::min<std::size_t>(80, line.size()), ' ');
}

// The note after the echo while a record of variable length was read before: a rectangle's outline.
const std::vector<std::string> OUTLINE_NOTE =
    talvor::testing::counted_note("Nr.3", "1 Zeile", "NB = 4 (Zeile 2, Spalten 1-10)");
// The note after a record that a switch of record Nr.4 (line 4, after a rectangle's outline) asked for.
const std::vector<std::string> SPECIAL_NOTE =
    talvor::testing::switched_note("Nr.4.1", "BN = -3037 (Zeile 4, Spalten 1-10)");

// A record refused with its two-line message, the echo of the line read last and the note on the record
// of variable length before it.
std::vector<std::string> refused(const std::vector<std::string>& message, const std::string& line,
                                 const std::vector<std::string>& note = OUTLINE_NOTE) {
    std::vector<std::string> t = {""};
    t.insert(t.end(), message.begin(), message.end());
    for (const std::string& s :
         {std::string(""), std::string(""), std::string(" Die fehlerhafte Datenzeile lautet :"),
          std::string(">").append(pad80(line)), std::string("")})
        t.push_back(s);
    t.insert(t.end(), note.begin(), note.end());
    t.push_back(ABANDONED);
    t.push_back("");
    return t;
}

// The class error: a class code that names no class, named with its record, its columns and its value as
// read, and the echo of the line (it was an abort line that named neither record nor line).
std::vector<std::string> class_message(const std::string& value) {
    return {" ***> Betonkennzahl BN (Satz Nr.4, Spalten 1-10) = " + value + ":",
            "      keine Klasse der Tabelle bei Satz Nr.4 (3037 für C30/37, 45 für B45,",
            "      negativ ein Sonderbeton); Kennzahl und Norm KDIN (Spalten 11-12) prüfen",
            "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};
}

const std::vector<std::string> NR3_RANGE = {" ***> Eckpunkt des Betonquerschnitts außerhalb der Grenzen:",
                                            "      y und z dem Betrag nach unter 100 m",
                                            "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***"};
const std::vector<std::string> NR4 = {" ***> Fehlerhafte Kenndaten für Beton",
                                      "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};
// The code selector named: outside 0..3, or 2 and 3 with a class of DIN 1045:1988.
const std::vector<std::string> NR4_CODE = {" ***> Norm KDIN (Spalten 11-12) nicht 0, 1, 2 oder 3",
                                           "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};
const std::vector<std::string> NR4_OLD_CODE = {
    " ***> Norm KDIN (Spalten 11-12) 2 oder 3 mit einer Klasse nach",
    "      DIN 1045:1988 (Kennzahl unter 1000): dort nur 0 oder 1",
    "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};
const std::vector<std::string> NR41 = {" ***> Fehlerhafte Daten bei Sonderbeton",
                                       "      siehe Benutzeranleitung Kap. 3,Nr.4.1 <***"};
const std::vector<std::string> NR41K = {" ***> Fehlerhafte Daten bei Sonderbeton Koeffizienten",
                                        "      siehe Benutzeranleitung Kap. 3,Nr.4.1      <***"};
const std::vector<std::string> NR42 = {" ***> Fehlerhafte Daten bei U H F B  Faserangaben",
                                       "      siehe Benutzeranleitung Kap. 3,Nr.4.2 <***"};
const std::vector<std::string> NR43 = {" ***> Fehlerhafte Kenndaten bei Zahlen für Kriechen",
                                       "      siehe Benutzeranleitung Kap. 3,Nr.4.3    <***"};
const std::vector<std::string> NR5 = {" ***> Fehlerhafte Daten bei Randverzerrungen",
                                      "      siehe Benutzeranleitung Kap. 3,Nr.5    <***"};
const std::vector<std::string> NR6 = {" ***> Fehlerhafte Daten bei Sicherheitsbeiwerten",
                                      "      siehe Benutzeranleitung Kap. 3,Nr.6        <***"};
const std::vector<std::string> NR9 = {" ***> Fehlerhafte Daten bei Torsionsbewehrung",
                                      "      siehe Benutzeranleitung Kap. 3,Nr.9     <***"};

// A message with the line that names the field before its reference line.
std::vector<std::string> naming(std::vector<std::string> message, const std::string& field) {
    message.insert(message.end() - 1, "      " + field);
    return message;
}

const Faulty FAULTY[] = {
    // A letter in a numeric field of each material record: the field named with its columns.
    {"FEHL4", refused(naming(NR4, "BN (Spalten 1-10) keine Zahl"),
                      "      3O37 1     0.2      0.85    0    0    0    0               0.025")},
    {"FEHL41", refused(naming(NR41, "FCM (Spalten 11-20) keine Zahl"),
                       "       30.      3x.0       33.        2.         0         0         0         0",
                       SPECIAL_NOTE)},
    {"FEHL41K", refused(naming(NR41K, "c2 (Spalten 21-40) keine Zahl"),
                        "                 0.8               -0.l5", SPECIAL_NOTE)},
    {"FEHL42", refused(naming(NR42, "alpha_V (Spalten 6-10) keine Zahl"), "  1.5  l.0",
                       talvor::testing::switched_note("Nr.4.2", "KDIN = 3 (Zeile 4, Spalten 11-12)"))},
    {"FEHL43",
     refused(naming({" ***> Fehlerhafte Kenndaten bei Zahlen für Kriechen:", NR43[1]},
                    "relative Luftfeuchte RH (Spalten 2-10) keine Zahl"),
             "N      7O.    36500.  20.  28.                                            1    0",
             talvor::testing::switched_note("Nr.4.3", "Kriechzahl phi = -1 (Zeile 4, Spalten 41-45)"))},
    {"FEHL5", refused(naming(NR5, "ec2u (Spalten 21-30) keine Zahl"), "     0.025    -0.002   -O.0035")},
    {"FEHL6", refused(naming(NR6, "gamma,s (Spalten 21-30) keine Zahl"), "       1.5       1.5      1.l5")},
    {"FEHL9",
     refused(naming(NR9, "Bügelabstand für Platte 3 (Spalten 51-60) keine Zahl"),
             "         8       0.2        12       0.2        10      0.l5        14         6",
             talvor::testing::counted_note("Nr.9", "2 Zeilen", "NTOB = 2 (Zeile 2, Spalten 51-60)"))},
    // A tab in place of blanks: the echo shows the line as it is, and a note names the tab and its column.
    {"TAB4",
     {"", NR4[0], "      BN (Spalten 1-10) keine Zahl", NR4[1], "", "",
      " Die fehlerhafte Datenzeile lautet :",
      ">" + pad80("  \t3037 1     0.2      0.85    0    0    0    0               0.025"), "",
      " ***> In Spalte  3 der Zeile steht ein Tabulatorzeichen: Felder sind mit",
      "      Leerzeichen zu füllen, siehe Benutzeranleitung Abschnitt 3.1 <***", "", OUTLINE_NOTE[0],
      OUTLINE_NOTE[1], OUTLINE_NOTE[2], OUTLINE_NOTE[3], "", ABANDONED, ""}},
    // A class code that names no class, also one beyond the integer range.
    {"KLASSE3036", refused(class_message("3036"),
                           "      3036 1     0.2      0.85    0    0    0    0               0.025")},
    {"BNGROSS", refused(class_message("10000000000"),
                        "9999999999 1     0.2      0.85    0    0    0    0               0.025")},
    // Record Nr.4 typed five columns to the left (3037 of C30/37 and the code selector read as 30371), and a
    // class code -0 (no special concrete): the class error names the record and the code as read.
    {"KLASSELINKS",
     refused(class_message("30371"), " 3037 1     0.2      0.85    0    0    0    0               0.025")},
    {"KLASSEMINUS0",
     refused(class_message("-0"), "        -0 1     0.2      0.85    0    0    0    0               0.025")},
    // Combinations without a law: DIN 1045:1988 with a UHPFRC selector, a special concrete of the UHPFRC
    // guideline without fibre record, a code selector outside 0..3; a modulus field between 0 and 1, no
    // modulus of a concrete, named.
    {"B35KDIN2",
     refused(NR4_OLD_CODE, "        35 2     0.2              0    0    0    0               0.025")},
    {"B35KDIN3",
     refused(NR4_OLD_CODE, "        35 3     0.2              0    0    0    0               0.025")},
    {"SONDKDIN2", refused({" ***> Fehlerhafte Kenndaten für Beton:",
                           "      BN (Spalten 1-10) negativ mit KDIN = 2 (Spalten 11-12):",
                           "      einen Sonder-UHFB gibt es nur mit Fasersatz, KDIN = 3", NR4[1]},
                          "   -130145 2     0.2      0.85    0    0    0    0               0.025")},
    {"KDINM1", refused(NR4_CODE, "      3037-1     0.2      0.85    0    0    0    0               0.025")},
    {"EC05",
     refused({" ***> E-Modul EC des Betons (Spalten 31-35) weder 0 noch 1 noch von 5 bis 100:",
              "      in 10^3 N/mm^2 (33.5 für 33 500 N/mm^2); 0 heißt Formel, 1 Tabellenwert", NR4[1]},
             "      3037 1     0.2      0.85  0.5    0    0    0               0.025")},
    // Given polynomials without a modulus (not a special UHPFRC), the field named.
    {"POLYOHNEEC", refused({" ***> Sonderbeton: E-Modul (Spalten 21-30) leer oder 0: die Polynome",
                            "      (VS, Spalten 71-80) brauchen ihn", NR41[1]},
                           "       30.       38.         0         0         0         0         0         1",
                           SPECIAL_NOTE)},
    // Values no integer holds where the program needs a whole number of them.
    {"STWGROSS", refused({" ***> Fehlerhafte Kenndaten für Beton:",
                          "      STW (Spalten 36-40) dem Betrag nach nicht unter 2147483648", NR4[1]},
                         "      3037 1     0.2      0.85    0 1E30    0    0               0.025")},
    {"FCKGROSS",
     refused({" ***> Sonderbeton: fck (Spalten 1-10) dem Betrag nach nicht unter 10000 N/mm^2", NR41[1]},
             "      1E30       38.       33.        2.         0         0         0         0",
             SPECIAL_NOTE)},
    {"SLGROSS",
     refused({" ***> Torsionsbewehrung: Längsstäbe, Abstand oder Anzahl (Spalten 31-40)",
              "      als Anzahl zu groß", "      siehe Benutzeranleitung Kap. 3,Nr.9     <***"},
             "        10      0.15        12      4E10     0.035",
             talvor::testing::counted_note("Nr.9", "1 Zeile", "NTOB = 1 (Zeile 2, Spalten 51-60)"))},
    // The file ends inside the material records: the last line is echoed.
    {"EOF5", refused(NR5, "      3037 1     0.2      0.85    0    0    0    0               0.025")},
    // Values beyond anything the program can compute with, refused before they reach an integer: a
    // corner count at the top of the integer range, an outline 10^7 m high, bars of 4.0E9 and 5.6E9 mm
    // (which the symmetry test once took for equal).
    {"NBGRENZE",
     {"", "", "      *** DIMENSIONIERUNG ZU KLEIN ***", "",
      "      NBD = 25  muss größer gleich (NB+1)= 2147483647+1 sein !!!",
      "      NFD = 50  muss größer gleich  NF   =  0   sein !!!",
      "      NVD = 50  muss größer gleich  NV   =  0   sein !!!", "",
      " ***> Fehlerhafte Daten bei Steuerzahlen: NB (Spalten 1-10) zu groß",
      "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", "", "", " Die fehlerhafte Datenzeile lautet :",
      ">" + pad80("2147483647         0         0         0    0    1"), "", ABANDONED, ""}},
    {"HOCHKANT", refused(naming(NR3_RANGE, "Eckpunkt  1 (1. Zeile, Spalten 1-20)"),
                         "     -0.15       1E7     -0.15        0.      0.15        0.      0.15       1E7")},
    {"STABRIESIG",
     {"", " ***> Stab  1: Durchmesser (Spalten 21-30) dem Betrag nach nicht unter 1000 mm",
      "      siehe Benutzeranleitung Kap. 3,Nr.7          <***", "",
      "      Die fehlerhafte Datenzeile lautet :",
      "     >" + pad80("      -0.1      0.75     4.0E9       0.1      0.75     5.6E9"), "",
      " ***> Hinweis: Satz Nr.7 umfasst 1 Zeile, gezählt nach",
      "      NF = 2 und NH = 0 (Zeile 2, Spalten 11-20, 31-40).", OUTLINE_NOTE[2], OUTLINE_NOTE[3], "",
      ABANDONED, ""}},
    // f_cft0 outside the performance classes, named; a limit strain of -1E8 (its law once overflowed the
    // sample table in WGSAPP) named by record Nr.5.
    {"FASERGROSS", refused({" ***> f_cft0 (Spalten 1-5) weder 0 noch von 0.5 bis 5.0 N/mm^2:",
                            "      die Leistungsklasse der Fasern (1.5 für L1.5)",
                            "      siehe Benutzeranleitung Kap. 3,Nr.4.2 <***"},
                           "1E30    1.   1.",
                           talvor::testing::switched_note("Nr.4.2", "KDIN = 3 (Zeile 6, Spalten 11-12)"))},
    {"EPSDGROSS", refused({" ***> Randverzerrung ec2u (Spalten 21-30) nicht von -0.02 bis -0.001:",
                           "      Stauchungen des Betons negativ und absolut (-0.0035 für -3.5 Promille)",
                           "      siehe Benutzeranleitung Kap. 3,Nr.5    <***"},
                          "     0.005    -0.002      -1E8     0.005   -0.0022   -0.0033    0.0001",
                          talvor::testing::switched_note("Nr.4.1", "BN = -35 (Zeile 4, Spalten 1-10)"))},
};

class FaultyDataFile : public ::testing::TestWithParam<Faulty> {};

TEST_P(FaultyDataFile, EndsItsExampleAndTheNextOneRuns) {
    const Faulty& f = GetParam();
    const std::string name = f.name;
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/faulty/" + name + ".TVR"), dir.work() / (name + ".TVR"));
    fs::copy_file(source("tests/end_to_end/fixtures/C30DIN.TVR"), dir.work() / "C30DIN.TVR");
    std::vector<std::string> answers = example(name);
    answers.resize(4);  // no pictures after an input error
    answers.push_back("j");
    for (const auto& a : example("C30DIN")) answers.push_back(a);
    answers.push_back("");
    RunResult r = run_program(dir.work(), answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 1);  // a refused data file makes the run exit with 1

    // The control window from the opening of the report to the end of the example.
    const auto& L = r.lines;
    auto opened = std::find(L.begin(), L.end(), " *****>> Ausgabedatei " + name + ".ERG auf log. Kanalnr. 4");
    ASSERT_NE(opened, L.end());
    auto ended = std::find_if(opened, L.end(), [&](const std::string& l) {
        return l.rfind(" ENDE der Berechnungen für Datendatei : " + name + ".TVR", 0) == 0;
    });
    ASSERT_NE(ended, L.end());
    EXPECT_EQ(std::vector<std::string>(opened + 1, ended), f.transcript);
    // The next example is offered, and it runs as if it were the first.
    ASSERT_LT(ended + 3, L.end());
    EXPECT_EQ(*(ended + 3), NEXT_EXAMPLE);
    EXPECT_EQ(count(r.transcript, ABANDONED), 1u);
    EXPECT_EQ(count(r.transcript, CALCULATION), 1u);
    expect_golden_input_report(dir.work() / "C30DIN.ERG", "C30DIN.ERG");
}

INSTANTIATE_TEST_SUITE_P(MaterialRecords, FaultyDataFile, ::testing::ValuesIn(FAULTY),
                         [](const ::testing::TestParamInfo<Faulty>& i) { return std::string(i.param.name); });

// The class error goes into the report as well, once, and the report ends with the refusal.
TEST(ClassError, EndsTheReport) {
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/faulty/KLASSE3036.TVR"), dir.work() / "KLASSE3036.TVR");
    RunResult r = run_program(dir.work(), {"", "", "", "KLASSE3036", ""});
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> report = split_lines(slurp(dir.work() / "KLASSE3036.ERG"));
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report.back(), "     ***** Berechnung abgebrochen: fehlerhafte Datendatei *****");
    const std::vector<std::string> message = class_message("3036");
    const auto at = std::find(report.begin(), report.end(), message[0]);
    ASSERT_NE(at, report.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 4), message);
    EXPECT_EQ(*(at + 7),
              " >" + pad80("      3036 1     0.2      0.85    0    0    0    0               0.025"));
    const std::string whole = slurp(dir.work() / "KLASSE3036.ERG");
    EXPECT_EQ(count(whole, message[0]), 1u);
    EXPECT_EQ(count(whole, "Abbruch UP BEKLASSE"), 0u);
    EXPECT_EQ(count(whole, "ANDERE BETONFESTIGKEITSKLASSE"), 0u);
}

}  // namespace
