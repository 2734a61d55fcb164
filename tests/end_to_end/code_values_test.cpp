// Values no girder can have and values the codes would not take, in whole runs of four girders of
// tests/end_to_end/girders: G1K (a prestressed I girder C50/60 after DIN 1045-1, L = 30 m, in MN, "k e i n e"
// at 0.952), U2 (a heat-treated UHPFRC girder C150/165 in kN with computed creep), A2base (U2 not
// heat-treated, loaded at 60 N/mm^2 after 3 days, q = 12.0 kN/m: "k e i n e" at 0.977, v,m beyond L/100)
// and S12P (a prestressed I girder C45/55 after DIN EN 1992-1-1, L = 22 m, in MN).
//   - A value no girder has is refused, the message naming its record, field and columns (and KEH where
//     the value lies in the range of the other force unit): once read silently into a better verdict.
//   - A value at the documented end of its bound is accepted.
//   - A pre-deformation smaller than the code's, or one against the other, is computed, and every verdict
//     names it with its record and columns.
//   - A corner within the outline tolerance of its level is symmetric, and the girder computes as before.
//   - The four girders themselves keep their verdicts and values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;
using talvor::testing::Lines;
using talvor::testing::rtrim;

namespace code_values {

const std::string VERDICT_LINE = "Sicherheit gegen Kippversagen vorhanden";
const std::string RATIO = "Verhältnis M_Rd/M_Ed,res =";

Lines girder(const std::string& name) {
    return split_lines(slurp(source("tests/end_to_end/girders/" + name + ".TVR")));
}

// The girder with lines replaced (line from 1, as typed), or with its load cases left out (an input check).
struct Edit {
    int line;
    std::string typed;
};
Lines edited(const std::string& base, const std::vector<Edit>& edits, bool inputOnly = false) {
    Lines data = girder(base);
    for (const Edit& e : edits) data.at(static_cast<std::size_t>(e.line - 1)) = e.typed;
    if (inputOnly) data.resize(data.size() - 2);
    return data;
}

// The lines of a transcript, trailing blanks dropped.
Lines trimmed(const RunResult& r) {
    Lines lines;
    for (const std::string& l : r.lines) lines.push_back(rtrim(l));
    return lines;
}

// The ratios M_Rd/M_Ed,res of the checks in the critical section, in the order of the report.
std::vector<double> ratios(const std::string& report) {
    std::vector<double> v;
    for (std::size_t p = report.find(RATIO); p != std::string::npos; p = report.find(RATIO, p + 1))
        v.push_back(std::stod(report.substr(p + RATIO.size(), 10)));
    return v;
}

// A value refused by its record, or accepted (its data file read to the end of its input without a message).
struct Input {
    const char* name;
    Lines data;
    Lines message;  // the message of the refusal, from its first line; empty: accepted
};

void PrintTo(const Input& c, std::ostream* os) {
    *os << c.name;
}

const Lines G1K = girder("G1K");
const std::string G1K_LOADS = G1K.at(23);  // record Nr.K12: 30 m, L/300, 0.005 rad

const Lines CREEP_BOUNDS = {" ***> Fehlerhafte Kenndaten bei Zahlen für Kriechen:",
                            "      Festigkeit fcm(t1) (Spalten 21-25) nicht von 24.3 bis 243.0 N/mm^2:",
                            "      das 0.15- bis 1.5-fache von fcm = 162.0 N/mm^2 des Betons (Satz Nr.4)",
                            "      siehe Benutzeranleitung Kap. 3,Nr.4.3    <***"};

const Input INPUTS[] = {
    // Record Nr.4.3: the strength at the first loading of A2base ten times its value (600 for 60: R at its
    // cap, the loading age from 1 to 414 days, no check for nonlinear creep, "ausreichend" at 1.008), and
    // that of U2 a tenth of it (16.5 for 165: the first creep step ended in an equilibrium that gave up).
    {"A2FestigkeitZehnfach", edited("A2base", {{8, "R      65.    36500. 600.   3."}}), CREEP_BOUNDS},
    {"U2FestigkeitZehntel", edited("U2", {{8, "W      65.    36500. 16.5   4."}}), CREEP_BOUNDS},
    // Record Nr.K12: gamma_P of G1K ten times its value ("ausreichend" at 1.013).
    {"G1KGammaP10",
     edited("G1K", {{24, G1K_LOADS + "                           10."}}),
     {" ***> gamma_P (Spalten 71-80) nicht von 0.5 bis 1.5 (0 heißt 1.0):",
      "      die Normen setzen 1.0 an, in Sonderfällen 0.9 bis 1.3",
      "      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***"}},
    // The force unit of record Nr.2 other than the data file's: G1K (MN) with KEH 2 is refused by its steel
    // modulus, U2 (kN) with KEH 1 by its unit weight; each names KEH.
    {"G1KInKN",
     edited("G1K", {{2, "        12         4        12         0    0    2         1    0    0"}}),
     {" ***> Satz Nr.7a, Gruppe 1 (Stäbe 1 bis 4):",
      "      E-Modul (Spalten 1-10) nicht von 1E5 bis 3E5 MN/m^2",
      "      (1E8 bis 3E8 kN/m^2), 100 bis 300 GPa",
      "      in MN läge der Wert im Bereich: KEH (Satz Nr.2, Spalten 46-50) prüfen",
      "      siehe Benutzeranleitung Kap. 3,Nr.7a    <***"}},
    {"U2InMN",
     edited("U2", {{2, "        12         2         8         0    0    1         1    0    0"}}),
     {" ***> Wichte des Betons (Spalten 61-70) nicht unter 0.1 MN/m^3 (100 kN/m^3)",
      "      in kN läge der Wert im Bereich: KEH (Satz Nr.2, Spalten 46-50) prüfen",
      "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"}},
    // Bounds that keep their ends: a yield strain of exactly 0.001 (E 200 000, fy 200, ft 210), and a
    // prestress of exactly a tenth of fp0,1k (P 0.12 MN on Ap 8 cm^2 with fp0,1k 1500 N/mm^2).
    {"G1KFliessdehnung0001", edited("G1K", {{12, "    200000       200       210"}}, true), {}},
    {"G1KSpannungZehntel",
     edited("G1K",
            {{13, "     -0.15      1.33        8.      0.12      -0.1      1.33        8.      0.12"},
             {14, "     -0.05      1.33        8.      0.12      0.05      1.33        8.      0.12"},
             {15, "       0.1      1.33        8.      0.12      0.15      1.33        8.      0.12"},
             {16, "     -0.15      1.26        8.      0.12      -0.1      1.26        8.      0.12"},
             {17, "     -0.05      1.26        8.      0.12      0.05      1.26        8.      0.12"},
             {18, "       0.1      1.26        8.      0.12      0.15      1.26        8.      0.12"}},
            true),
     {}},
    // Just beyond those ends: refused.
    {"G1KFliessdehnungDarunter",
     edited("G1K", {{12, "    200000    199.99       210"}}, true),
     {" ***> Satz Nr.7a, Gruppe 1 (Stäbe 1 bis 4):",
      "      Fließspannung fyk (Spalten 11-20) gibt mit dem E-Modul (Spalten 1-10)",
      "      die Fließdehnung fy/E = 0.00099995, nicht von 0.001 bis 0.01:",
      "      500 MN/m^2 für 500 N/mm^2 (ein Dezimalpunkt verrutscht?)",
      "      siehe Benutzeranleitung Kap. 3,Nr.7a    <***"}},
};

class ValueOfARecord : public ::testing::TestWithParam<Input> {};

// A refused value ends the example (a load case the run) with its message and the echo of its line; an
// accepted one reads to the end of the input without any message.
TEST_P(ValueOfARecord, IsRefusedNamingItsFieldOrAccepted) {
    const Input& c = GetParam();
    TempDir dir;
    const RunResult r = run_lines(dir, "WERT", c.data);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(count(r.transcript, VERDICT_LINE), 0u);
    if (c.message.empty()) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count(r.transcript, " ***> "), 0u);
        EXPECT_EQ(count(r.transcript, "Fehlerhafte Datendatei"), 0u);
        return;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(count(r.transcript, " Die fehlerhafte Datenzeile lautet :"), 1u);
    const Lines lines = trimmed(r);
    EXPECT_NE(std::search(lines.begin(), lines.end(), c.message.begin(), c.message.end()), lines.end())
        << "message not found, starting with [" << c.message.front() << "]";
}

INSTANTIATE_TEST_SUITE_P(CodeValues, ValueOfARecord, ::testing::ValuesIn(INPUTS),
                         [](const ::testing::TestParamInfo<Input>& i) { return std::string(i.param.name); });

// G1K with a pre-deflection of L/3000 (load case 1, "ausreichend" at 1.091) and with a pre-twist of -0.005
// against its pre-deflection of L/300 (load case 2, 1.023): both may be meant and are computed, and each
// verdict, in the report and on the control window, names what the codes would not take with its record
// and columns. G1K itself, with L/300 and +0.005 rad, has no such line.
TEST(PreDeformations, SmallerThanTheCodesOrAgainstEachOtherAreNamedBesideTheVerdict) {
    Lines data = G1K;
    data.back() = "       30.     0.003    0.0071     3000.     0.005";
    data.push_back("         0         0         0");
    data.push_back("       30.     0.003    0.0071      300.    -0.005");
    TempDir dir;
    const RunResult r = run_lines(dir, "VORVERF", data);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    const std::string smaller = "mit Vorverformung kleiner als L/300 gerechnet (Satz Nr.K12, Spalten 31-40)";
    const std::string against = "mit Vorverdrehung gegen v0 gerechnet (Satz Nr.K12, Spalten 41-50)";
    const std::string report = slurp(dir.work() / "VORVERF.ERG");
    for (const std::string& text : {r.transcript, report}) {
        EXPECT_EQ(count(text, "eine ausreichende Sicherheit gegen Kippversagen vorhanden"), 2u);
        EXPECT_EQ(count(text, smaller), 1u);
        EXPECT_EQ(count(text, against), 1u);
        // Each line stands after the verdict of its own load case.
        const std::size_t first = text.find(VERDICT_LINE), second = text.find(VERDICT_LINE, first + 1);
        EXPECT_LT(first, text.find(smaller));
        EXPECT_LT(text.find(smaller), second);
        EXPECT_LT(second, text.find(against));
    }
    const std::vector<double> v = ratios(report);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0], 1.091, 0.0005);
    EXPECT_NEAR(v[1], 1.023, 0.0005);
}

// The four girders as they are: their verdicts, the ratios of their checks in the critical section, and
// the creep coefficients of the UHPFRC girders, without any line on their input.
TEST(CodeValueGirders, KeepTheirVerdictsAndValues) {
    struct Girder {
        const char* name;
        std::vector<double> ratios;
        std::size_t insufficient;  // verdicts "k e i n e"
        std::string creep;         // the creep coefficient line of the report; empty: none
    } girders[] = {
        {"G1K", {0.952}, 1, ""},
        {"U2",
         {5.484, 5.463, 1.050},
         0,
         "Berücksichtigung des Kriechens beim Beton: Kriechzahl phi(t,t0) = 0.38"},
        {"A2base",
         {5.484, 5.361, 0.977},
         1,
         "Berücksichtigung des Kriechens beim Beton: Kriechzahl phi(t,t0) = 2.27"},
        {"S12P", {3.252}, 0, ""},
    };
    for (const Girder& g : girders) {
        SCOPED_TRACE(g.name);
        TempDir dir;
        const RunResult r = run_lines(dir, g.name, girder(g.name));
        EXPECT_EQ(r.status, 0) << r.transcript;
        const std::string report = slurp(dir.work() / (std::string(g.name) + ".ERG"));
        const std::vector<double> v = ratios(report);
        ASSERT_EQ(v.size(), g.ratios.size());
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], g.ratios[i], 0.0005) << i;
        EXPECT_EQ(count(r.transcript, VERDICT_LINE), g.ratios.size());
        EXPECT_EQ(count(r.transcript, "k e i n e  ausreichende Sicherheit"), g.insufficient);
        EXPECT_EQ(count(r.transcript, " gerechnet (Satz Nr."), 0u);
        EXPECT_EQ(count(r.transcript, " ***> "), 0u);
        if (!g.creep.empty()) {
            EXPECT_EQ(count(report, g.creep), 1u);
        }
    }
}

// S12P with corner 6 (line 4, columns 31-40) typed 0.00001 for 0: within the outline tolerance of 0.01 mm of
// its level, the top edge ends at it, and the girder is symmetric and computes as with 0 (M_Rd/M_Ed,res
// 3.252, the corner 0.01 mm lower shifting it by a thousandth at most). The exact comparison of the levels
// took the flange side for the top edge and refused it as unsymmetric.
TEST(CornerWithinTheTolerance, OfItsLevelComputesAsOnTheLevel) {
    Lines data = girder("S12P");
    ASSERT_EQ(data.at(3).substr(30, 10), "        0.");
    data.at(3).replace(30, 10, "   0.00001");
    TempDir dir;
    const RunResult r = run_lines(dir, "S12E", data);
    EXPECT_EQ(r.status, 0) << r.transcript;
    EXPECT_EQ(count(r.transcript, " ***> "), 0u) << r.transcript;
    EXPECT_EQ(count(r.transcript, "eine ausreichende Sicherheit gegen Kippversagen vorhanden"), 1u);
    const std::vector<double> v = ratios(slurp(dir.work() / "S12E.ERG"));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0], 3.252, 0.0015);
}

}  // namespace code_values
