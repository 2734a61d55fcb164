// Values the laws and sections cannot carry, refused by their records: each data file of
// tests/end_to_end/faulty below changes one record of a bundled example or fixture. The example ends with
// the record's message and the echo of its line (a load-case record ends the run), the exit status is 1,
// and nothing the run wrote shows NaN or an infinity.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;
using talvor::testing::counted_note;
using talvor::testing::join;
using talvor::testing::rtrim;
using talvor::testing::switched_note;

namespace input_bounds {

const std::string ABANDONED = " *** Fehlerhafte Datendatei ***";

struct Bound {
    const char* name;
    std::vector<std::string> block;  // consecutive lines of the control window (trailing blanks dropped)
};

void PrintTo(const Bound& b, std::ostream* os) {
    *os << b.name;
}

// The message lines of a record, the blank lines after them and the echo of the faulty line.
std::vector<std::string> refused(std::vector<std::string> message, const std::string& echo,
                                 bool indented = false, bool gap = true) {
    message.push_back("");
    if (gap) message.push_back("");
    message.push_back(indented ? "      Die fehlerhafte Datenzeile lautet :"
                               : " Die fehlerhafte Datenzeile lautet :");
    message.push_back((indented ? "     >" : ">") + echo);
    return message;
}

const std::string NR3_REFERENCE = "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***";
// Record Nr.3: a corner outside the bounds, named with its line and columns.
std::vector<std::string> nr3(const std::string& corner) {
    return {" ***> Eckpunkt des Betonquerschnitts außerhalb der Grenzen:",
            "      y und z dem Betrag nach unter 100 m", "      " + corner, NR3_REFERENCE};
}
// Record Nr.4: the field outside its range, named.
std::vector<std::string> nr4(const std::string& field) {
    return {" ***> " + field, "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};
}
const std::vector<std::string> NR4_MODULUS = {
    " ***> E-Modul EC des Betons (Spalten 31-35) weder 0 noch 1 noch von 5 bis 100:",
    "      in 10^3 N/mm^2 (33.5 für 33 500 N/mm^2); 0 heißt Formel, 1 Tabellenwert",
    "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};
const std::vector<std::string> NR4_ALPHA = nr4("Beiwert alpha (Spalten 21-30) nicht zwischen 0.5 und 1.5");
const std::vector<std::string> NR4_ALPHA_E =
    nr4("Beiwert alpha_E (Spalten 51-55) nicht zwischen 0.5 und 1.5; 0 heißt 1.0");
const std::vector<std::string> NR4_FCM = nr4("Faktor auf fcm (Spalten 56-60) nicht zwischen 0.5 und 1.5");
const std::vector<std::string> NR4_POISSON =
    nr4("Querdehnzahl (Spalten 13-20) nicht von 0.1 bis 0.5; 0 heißt 0.2");
const std::vector<std::string> NR4_WEIGHT = {
    " ***> Negative Wichte des Betons (Spalten 61-70); 0 heißt ohne Eigenlast",
    "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};
const std::vector<std::string> NR4_HEAVY = {
    " ***> Wichte des Betons (Spalten 61-70) nicht unter 0.1 MN/m^3 (100 kN/m^3)",
    "      siehe Benutzeranleitung Kap. 3,Nr.4 <***"};
// Record Nr.4.1: the field outside its range, named.
std::vector<std::string> nr41(std::vector<std::string> lines) {
    lines[0] = " ***> Sonderbeton: " + lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) lines[i] = "      " + lines[i];
    lines.push_back("      siehe Benutzeranleitung Kap. 3,Nr.4.1 <***");
    return lines;
}
const std::vector<std::string> NR41_GRASSER =
    nr41({"Grasser-Beiwert a (Spalten 41-50) nicht größer 0:",
          "die Anfangssteigung der Hyperbel nach DIN 1045:1988, die ein Betrag",
          "der Betonkennzahl BN (Satz Nr.4, Spalten 1-10) unter 1000 wählt"});
const std::vector<std::string> NR42 = {" ***> Fehlerhafte Daten bei U H F B  Faserangaben",
                                       "      siehe Benutzeranleitung Kap. 3,Nr.4.2 <***"};
// Record Nr.5: the strain at the peak of a law beyond its ultimate strain (the two fields swapped).
std::vector<std::string> nr5_swapped(const std::string& peak, const std::string& ultimate,
                                     const std::string& columns) {
    return {" ***> Randverzerrung " + peak + " dem Betrag nach größer als " + ultimate,
            "      (Spalten " + columns + "): die Stauchung beim Spannungsmaximum liegt vor der Bruch-",
            "      stauchung; die beiden Felder vertauscht?",
            "      siehe Benutzeranleitung Kap. 3,Nr.5    <***"};
}
// Record Nr.4.2: a factor outside its range, named with its columns, and the line that says what it is.
std::vector<std::string> nr42(const std::string& field, const std::string& meaning) {
    return {" ***> " + field, "      " + meaning, "      siehe Benutzeranleitung Kap. 3,Nr.4.2 <***"};
}
// Record Nr.4.3: the field the creep coefficients cannot work with, named with its columns.
std::vector<std::string> nr43(std::vector<std::string> field) {
    std::vector<std::string> m = {" ***> Fehlerhafte Kenndaten bei Zahlen für Kriechen:"};
    for (const std::string& f : field) m.push_back("      " + f);
    m.push_back("      siehe Benutzeranleitung Kap. 3,Nr.4.3    <***");
    return m;
}
const std::vector<std::string> NR43_HUMIDITY =
    nr43({"relative Luftfeuchte RH (Spalten 2-10) nicht von 20 bis 100:", "in Prozent, 70. für 70 %"});
// Record Nr.6: a partial factor of the check outside its range, named with its material and columns.
std::vector<std::string> nr6(const std::string& factor) {
    return {" ***> Sicherheitsbeiwert " + factor + " nicht von 1.0 bis 3.0:",
            "      mit gamma,R bis 1 (Spalten 61-70) sind die Beiwerte Teilsicherheits-",
            "      beiwerte, die die Festigkeiten teilen; 0 heißt Vorgabe",
            "      siehe Benutzeranleitung Kap. 3,Nr.6        <***"};
}
const std::string NR7_REFERENCE = "      siehe Benutzeranleitung Kap. 3,Nr.7          <***";
const std::string NR8_REFERENCE = "      siehe Benutzeranleitung Kap. 3,Nr.8                 <***";
// Records Nr.7 and Nr.8: a bar or tendon outside its section, named with the columns of its position.
std::vector<std::string> outside(const std::string& which, const std::string& section,
                                 const std::string& reference) {
    return {" ***> " + which + " außerhalb des Umrisses",
            "      " + section + " oder auf seinem äußeren Rand", reference};
}
// Record Nr.8: the force of a tendon beyond any tendon, named.
std::vector<std::string> nr8_force(const std::string& tendon) {
    return {" ***> Spannglied " + tendon + " dem Betrag nach", "      nicht unter 1E7 MN (1E10 kN)",
            NR8_REFERENCE};
}
// Records Nr.7a and Nr.8b: the group of bars or tendons and the field it gives outside its range.
std::vector<std::string> steel(const std::string& record, const std::string& group,
                               std::vector<std::string> lines) {
    std::vector<std::string> m = {" ***> Satz " + record + ", Gruppe 1 (" + group + "):"};
    for (const std::string& l : lines) m.push_back("      " + l);
    m.push_back("      siehe Benutzeranleitung Kap. 3," + record + "    <***");
    return m;
}
const std::vector<std::string> STEEL_MODULUS =
    steel("Nr.7a", "Stäbe 1 bis 6",
          {"E-Modul (Spalten 1-10) nicht von 1E5 bis 3E5 MN/m^2", "(1E8 bis 3E8 kN/m^2), 100 bis 300 GPa"});
// The ratio of the tensile strength to the yield stress outside 1.0 to 1.6.
std::vector<std::string> strength_ratio(const std::string& record, const std::string& group,
                                        const std::string& names, const std::string& ratio) {
    const bool bars = record == "Nr.7a";
    return steel(record, group,
                 {"Zugfestigkeit " + std::string(bars ? "ftk" : "fpk") + " (Spalten 21-30) das " + ratio +
                      "-fache der",
                  "Fließspannung " + names + " (Spalten 11-20), nicht das 1.0- bis 1.6-fache;",
                  "0 heißt ohne Verfestigung"});
}

// Record Nr.9: a field outside its range, named with its columns.
std::vector<std::string> nr9(const std::string& field, const std::string& range) {
    return {" ***> Torsionsbewehrung: " + field, "      " + range,
            "      siehe Benutzeranleitung Kap. 3,Nr.9     <***"};
}
// A modulus of a steel in the other force unit: KEH is named too.
const std::vector<std::string> NR9_MODULUS = {
    " ***> E-Modul der Torsionsbewehrung (Spalten 51-60) nicht zwischen 1E5 und",
    "      3E5 MN/m^2 (1E8 und 3E8 kN/m^2), 100 bis 300 GPa; 0 heißt wie der erste Stab",
    "      in kN läge der Wert im Bereich: KEH (Satz Nr.2, Spalten 46-50) prüfen",
    "      siehe Benutzeranleitung Kap. 3,Nr.9     <***"};
// Record Nr.9: the cover with the stirrup and half the longitudinal bar leaves the named plate no core.
std::vector<std::string> nr9_core(const std::string& distance, const std::string& plate) {
    return {" ***> Betondeckung (Spalten 41-50) zu groß: mit Bügeldurchmesser",
            "      (Spalten 1-10) und halbem Längsstabdurchmesser",
            "      (Spalten 21-30) liegt die Torsionslängsbewehrung " + distance + " m",
            "      vom Rand, " + plate + " bleibt kein Kern",
            "      siehe Benutzeranleitung Kap. 3,Nr.9     <***"};
}
const std::string DIAMETER_9 = "nicht 0 und nicht von 4 bis unter 60 mm (0 heißt ohne Angabe)";
// Record Nr.K11: the output level LZA negative, or not a whole number (a record Nr.K12 in its place).
std::vector<std::string> k11(const std::string& why) {
    return {" ***> Fehlerhafte Daten bei Steuerzahlen LZA,LI,LM: LZA (Spalten 1-10)", "      " + why,
            "      siehe Eingabe-Beschreibung Kap. 3,Nr.K11     <***"};
}
const std::string K12_REFERENCE = "      siehe Eingabe-Beschreibung Kap. 3,Nr.K12   <***";
const std::vector<std::string> K12_SPAN = {" ***> Stützweite L (Spalten 1-10) nicht von 1 m bis unter 1000 m",
                                           K12_REFERENCE};
const std::vector<std::string> K12_DEFORMATIONS = {
    " ***> Vorverformungen außerhalb ihrer Grenzen: Vorverschiebung",
    "      (Spalten 31-40) ab -5 m, Vorverdrehung (Spalten 41-50) von -0.5 bis 0.5 rad", K12_REFERENCE};
// Record Nr.K12: a load or a factor outside its bounds, named with its columns, and a line of why.
std::vector<std::string> k12(const std::string& field, const std::string& why = "") {
    if (why.empty()) return {" ***> " + field, K12_REFERENCE};
    return {" ***> " + field, "      " + why, K12_REFERENCE};
}

const Bound BOUNDS[] = {
    // Record Nr.3: a rectangle of 8000 m x 9999 m over a span of 999 m (the products of its stiffnesses left
    // the range of 4-byte reals: "Mm,kr = Infinity", NaN on the results page, a verdict and exit status 0).
    {"GEOGROSS", refused(nr3("Eckpunkt  1 (1. Zeile, Spalten 1-20)"),
                         "    -4000.     9999.    -4000.        0.     4000.        0.     4000.     9999.")},
    // Record Nr.4: a given modulus of 1e30, alpha for fcd of 1e30, a negative alpha_E (whose law once
    // ended in a pole message that named no record).
    {"ECGROSS",
     refused(NR4_MODULUS, "      3037 1     0.2      0.85 1e30    0    0    0   1.          0.025")},
    {"ALFAGROSS",
     refused(NR4_ALPHA, "      3037 1     0.2      1e30    0    0    0    0   1.          0.025")},
    {"ALFAENEG",
     refused(NR4_ALPHA_E, "      3545 1     0.2      0.85    0    0   2.    0   -1    0     0.025")},
    // Record Nr.4: fields that no code gives so: the factor on fcm typed 85 for 0.85, Poisson's ratio typed
    // 2 for 0.2.
    {"FCMFAKTOR", refused(NR4_FCM, "      3545 1     0.2      0.85    0    0   2.    0    0   85     0.025")},
    {"QUERDEHN",
     refused(NR4_POISSON, "      3545 1      2.      0.85    0    0   2.    0    0    0     0.025")},
    // Record Nr.4: a negative unit weight (taken as none, it left the girder without self weight and its
    // verdict on the unsafe side, with exit status 0).
    {"WICHTENEG",
     refused(NR4_WEIGHT, "        35 0     0.2              0    0    0    0                -25.")},
    // Record Nr.4: a unit weight of 3e38 (its self-weight moment printed as Infinity).
    {"WICHTEGROSS",
     refused(NR4_HEAVY, "        35 0     0.2              0    0    0    0                3e38")},
    // Record Nr.4: the modulus 999 (10^3 N/mm^2) with alpha_E and the factor on fcm of 1.5 and gamma,c =
    // 1.0 for deformations, a modulus of 2.2*10^6 N/mm^2 in a section of 200 m (with the factors at 100 and
    // 0.01 its critical moment printed as Infinity, with a verdict and exit status 0): refused by the
    // modulus of record Nr.4, which lies from 5 to 100 (10^3 N/mm^2); the bound of record Nr.6 on the
    // modulus with its factors stays as a guard.
    {"EMODULGROSS",
     refused(NR4_MODULUS, "    100115 1     0.2           999.                1.5  1.5        25.")},
    // Record Nr.4.1: a special concrete of fck = fcm = 0.01 N/mm^2 (its design hyperbola printed NaN).
    {"SONDFCK", refused(nr41({"fck (Spalten 1-10) unter 1 N/mm^2"}), "      0.01      0.01       33.")},
    // Record Nr.4.1: a polynomial with c4 = 1e30 (its law printed -Infinity).
    {"POLYGROSS",
     {"                         ***** Abbruch in POLYNOM *****",
      "                         ARBEITSLINIE ÜBERSCHREITET DAS ZEHNFACHE DER FESTIGKEIT",
      "                         SIGMA/F =  1.00E+26  BEI EPS =    0.100 0/00", "", ABANDONED}},
    // Record Nr.4.1: Grasser's a blank with b = 1 (a law of modulus 0, once an internal error) and with
    // b = 24 (a negative modulus); a special UHPFRC with fcm = 0 (its modulus from fcm was NaN).
    {"GRASSERA0", refused(NR41_GRASSER, "       23.       40.       34.                            1.")},
    {"GRASSERB24", refused(NR41_GRASSER, "       23.       40.       34.                           24.")},
    {"UHFBFCM0",
     refused(nr41({"fcm (Spalten 11-20) nicht größer 12 N/mm^2:", "beim UHFB ist fck = fcm - 12"}),
             "      130.        0.         0         0         0")},
    // A Grasser law with its pole before its end strain: the message names the records.
    {"GRASSERPOL",
     {"                         ***** Abbruch in SIGEPS *****",
      "                         WERKSTOFFGESETZ MIT POL BEI  EPS =    1.000 0/00",
      "                         ENDDEHNUNG DES GESETZES     EPS =    3.300 0/00",
      "                         ECM, VA, VC (Nr.4.1, Spalten 21-30, 41-50, 61-70) und",
      "                         eps,c1, eps,c1u (Nr.5, Spalten 41-60) prüfen",
      "                         siehe Benutzeranleitung Kap. 3,Nr.4.1 und Kap. 3,Nr.5", "", ABANDONED}},
    // A class of the tables with a given modulus too small for its strength (EC = 20 for C30/37): its law
    // has a pole before its end strain, and the message names the modulus of record Nr.4 (it named the
    // special concrete's records).
    {"ECKLEIN",
     {"                         ***** Abbruch in SIGEPS *****",
      "                         WERKSTOFFGESETZ MIT POL BEI  EPS =    2.805 0/00",
      "                         ENDDEHNUNG DES GESETZES     EPS =    3.500 0/00",
      "                         E-Modul EC (Spalten 31-35) oder alpha_E",
      "                         (Spalten 51-55) zu klein für die Festigkeit",
      "                         siehe Benutzeranleitung Kap. 3,Nr.4", "", ABANDONED}},
    // Record Nr.4.2: alpha_V of 1e30.
    {"FASERALFA", refused(nr42("alpha_V (Spalten 6-10) nicht von 0.0 bis 1.0:",
                               "Faktor auf f_cftd für die Querkraft am Auflager; 0 heißt ohne Fasern"),
                          "  1.5 1e30   1.")},
    // Record Nr.6: a steel factor of a millionth (it printed as the divisor 0.00).
    {"SICHKLEIN", refused(nr6("gamma,s (Spalten 21-30)"), "                          1e-6")},
    // Records Nr.7 and Nr.8: a bar and a tendon 1e30 m down.
    {"STABAUSSEN",
     refused(outside("Stab 10: Mittelpunkt y, z (Spalten 31-50)", "seines Querschnitts", NR7_REFERENCE),
             "       0.2      0.05        12       0.5      1e30        12", true, false)},
    {"SPANNAUSSEN",
     refused(outside("Spannglied  1: Mittelpunkt y, z (Spalten 1-20)", "des Querschnitts am Trägerende",
                     NR8_REFERENCE),
             "      -0.1      1e30       4.2      0.45       0.1      1.49       4.2      0.45", true,
             false)},
    // Record Nr.8: a force of -1e30 kN on the fourth tendon (c1 was NaN, with exit status 0): the line of
    // that tendon is shown.
    {"SPANNKRAFT", refused(nr8_force(" 4: Vorspannkraft P (Spalten 71-80)"),
                           "      0.12      1.15       2.8      320.     -0.12       1.1       2.8     -1e30",
                           true, false)},
    // Record Nr.8: SPANNTR with a force of 2e7 MN, the bound of 1e10 kN in its own unit (the bound was 1e10
    // in either unit).
    {"SPANNKRAFTMN",
     refused(nr8_force(" 1: Vorspannkraft P (Spalten 31-40)"),
             "     -0.15      1.52       5.6       2e7        0.      1.52       5.6       0.6", true,
             false)},
    // Record Nr.7a: a modulus of 1e-6, of 1e30 and of 20000 MN/m^2 (a zero left out: 20 GPa, and yield
    // strains five times the real ones, accepted), and a negative yield stress, each naming the group.
    {"STAHLEKLEIN", refused(STEEL_MODULUS, "      1e-6       500       540", false, false)},
    {"STAHLEGROSS", refused(STEEL_MODULUS, "      1e30       500       540", false, false)},
    {"STAHLE20000", refused(STEEL_MODULUS, "     20000       500       525", false, false)},
    {"STAHLFYNEG",
     refused(steel("Nr.7a", "Stäbe 1 bis 6", {"Fließspannung fyk (Spalten 11-20) nicht größer 0"}),
             "    200000        -1       525", false, false)},
    // Records Nr.7a and Nr.8b: in UHFBKR the bars' fyk typed 5000000 for 500000 kN/m^2 (the steel law
    // yielded beyond its strength, the limit-strain search gave up in the stiffness passes and the run
    // ended with verdicts and exit status 0), a yield strain of no steel; in UHFBTR the tendons' fp0,1k
    // 1800000 above fpk 1770000.
    {"STAHLFTK", refused(steel("Nr.7a", "Stäbe 1 bis 4",
                               {"Fließspannung fyk (Spalten 11-20) gibt mit dem E-Modul (Spalten 1-10)",
                                "die Fließdehnung fy/E = 0.02500, nicht von 0.001 bis 0.01:",
                                "500000 kN/m^2 für 500 N/mm^2 (ein Dezimalpunkt verrutscht?)"}),
                         " 200000000   5000000    540000", false, false)},
    {"SPANNFPK", refused(strength_ratio("Nr.8b", "Spannglieder 1 bis 6", "fp0,1k", "0.98"),
                         " 195000000   1800000   1770000", false, false)},
    // Record Nr.7a: a modulus of 1e30 with a yield stress of 1e27 (its yield strain within bounds, it was
    // taken, and the equilibrium gave up).
    {"STAHLEMAX", refused(steel("Nr.7a", "Stäbe 1 bis 10",
                                {"E-Modul (Spalten 1-10) nicht von 1E5 bis 3E5 MN/m^2",
                                 "(1E8 bis 3E8 kN/m^2), 100 bis 300 GPa"}),
                          "      1e30      1e27      1e27", false, false)},
    // Record Nr.9: a negative cover.
    {"DECKUNGNEG", refused(nr9("Betondeckung (Spalten 41-50)", "nicht 0 und nicht von 0.01 bis unter 100 m"),
                           "         6       0.1        10         4        -1         0         0")},
    // Record Nr.9: stirrups of 999999 mm 1e-30 m apart (TRd,sy printed as Infinity, with exit status 0).
    {"BUEGELDICHT", refused(nr9("Bügeldurchmesser (Spalten 1-10)", DIAMETER_9),
                            "    999999     1e-30        12         4     0.035         0         0")},
    // Record Nr.9: TBALKEN (MN) with the modulus of the torsion reinforcement in kN/m^2.
    {"TORSIONEMOD",
     refused(NR9_MODULUS, "        10      0.15        12         4     0.035     2.0e8         0")},
    // Record Nr.9: UHFBKR with a cover of 2.9 cm, stirrups of 6 mm and longitudinal bars of 10 mm: the bars
    // of the 8 cm flange lie 4 cm from its faces, its core has no area (the required reinforcement was
    // printed as Inf with exit status 0, then the calculation ended after its verdict).
    {"KERNNULL", refused(nr9_core(" 0.040", "im Obergurt"),
                         "         6       0.1        10         4     0.029         0         0")},
    // Record Nr.3: the duo-pitch girder with one midspan corner moved 4 cm (the edge mid-points stay), named
    // with its mirror partner, before the bars and tendons are placed.
    {"SATTELECKE",
     refused({" ***> Querschnitt in Feldmitte nicht symmetrisch zur senkrechten Achse y =  0.0000:",
              "      Eckpunkt  4 (1. Zeile, Spalten 61-80): y = -0.0300, z =  0.1500 und",
              "      Eckpunkt  9 (3. Zeile, Spalten 1-20): y =  0.0700, z =  0.1500",
              "      ohne Spiegelbild", NR3_REFERENCE},
             "      0.07      0.15      0.07       1.4       0.2       1.4       0.2       1.6")},
    // Record Nr.3 of UB14: the last corner left empty, and typed with y and z swapped. Both were refused
    // as a tendon outside the outline (record Nr.8); the outline is refused, naming the corners, and the
    // swapped one as such.
    {"ECKELEER", refused({" ***> Querschnitt nicht symmetrisch zur senkrechten Achse y =  0.0000:",
                          "      Eckpunkt  1 (1. Zeile, Spalten 1-20): y = -0.1800, z =  1.0000 und",
                          "      Eckpunkt 12 (3. Zeile, Spalten 61-80): y =  0.0000, z =  0.0000",
                          "      ohne Spiegelbild", NR3_REFERENCE},
                         "      0.04       0.1      0.04      0.88      0.18      0.88")},
    {"ECKETAUSCH",
     refused({" ***> Querschnitt nicht symmetrisch zur senkrechten Achse y =  0.0000:",
              "      Eckpunkt  1 (1. Zeile, Spalten 1-20): y = -0.1800, z =  1.0000 und",
              "      Eckpunkt 12 (3. Zeile, Spalten 61-80): y =  1.0000, z =  0.1800",
              "      ohne Spiegelbild", "      Eckpunkt 12 hat vielleicht y und z vertauscht", NR3_REFERENCE},
             "      0.04       0.1      0.04      0.88      0.18      0.88       1.0      0.18")},
    // Record Nr.3 of SPANNTR with corner 3 typed with y and z swapped: the outline runs the other way round
    // and is wider, and about the middle of its extent two correct corners (1 and 12) were named. About the
    // middle of the other corners the swapped corner and its partner lack their mirror image; the echo
    // shows the line of the swapped one.
    {"ECKEDREHT",
     refused({" ***> Querschnitt nicht symmetrisch zur senkrechten Achse y =  0.0000:",
              "      Eckpunkt  3 (1. Zeile, Spalten 41-60): y =  1.3500, z = -0.0800 und",
              "      Eckpunkt 10 (3. Zeile, Spalten 21-40): y =  0.0800, z =  1.3500",
              "      ohne Spiegelbild", "      Eckpunkt  3 hat vielleicht y und z vertauscht", NR3_REFERENCE},
             "     -0.25       1.6     -0.25      1.35      1.35     -0.08     -0.08      0.18")},
    // Record Nr.K11: an output level of -1 (the analysis's own mark of a pass without report: the load case
    // ran without its ultimate check and verdict, exit status 0): the run ends.
    {"LZANEG", refused(k11("negativ: die Ausgabestufe ist 0 oder mehr"), "        -1         0         0",
                       false, false)},
    // Record Nr.K12: a span of 1e30 m and a pre-twist of 350 rad (which once ran its maximum-load
    // iteration 1000 passes long): the run ends.
    {"SPANNWEITE", refused(K12_SPAN, "      1e30     0.002     0.002      300.", false, false)},
    {"VERDREHUNG",
     refused(K12_DEFORMATIONS, "       30.     0.008     0.006      300.      350.", false, false)},
    // Record Nr.K12: KRIECHEN with q = -1e30 (the girder dropped the net negative load, the support check
    // took it: "( -1.5E+31/2.087016)^2 =  Inf" with exit status 0): the run ends.
    {"LASTGROSS", refused(k12("q (Spalten 21-30) dem Betrag nach nicht unter 1000 MN/m (1000000 kN/m)"),
                          "       20.     0.002    -1e30      300.", false, false)},
    // Record Nr.K12: UHFBTR with gamma_P = 1e30 ("gamma_p,fav = 1.0E+30", a verdict and exit status 0).
    {"GAMMAPGROSS",
     refused(k12("gamma_P (Spalten 71-80) nicht von 0.5 bis 1.5 (0 heißt 1.0):",
                 "die Normen setzen 1.0 an, in Sonderfällen 0.9 bis 1.3"),
             "       30.        3.        2.      300.                                    1e30", false,
             false)},

    // Slips read silently into another verdict, from the bases SDR20, PIB24 and R1 (tests/end_to_end/girders)
    // and the bundled examples. Record Nr.K12 of SDR20 (DIN 1045:1988) with the partial factors 1.35 and 1.5
    // of the newer codes: "k e i n e" (0.937) became "ausreichend" (1.169).
    {"FAKTOR88",
     refused({" ***> gamma_G (Spalten 51-60) unter 1.75: nach DIN 1045:1988 liegt die",
              "      Sicherheit im globalen Sicherheitsbeiwert 1.75 auf den Lasten",
              "      (die Baustoffe werden nicht geteilt); leer heißt 1.75", K12_REFERENCE},
             "       20.     0.004    0.0075      300.     0.005      1.35       1.5", false, false)},
    // Record Nr.7 of PIB24: a pair of bars with both diameters empty (two bars without area), the same pair
    // with its depths empty (on the top face, "ausreichend" 0.994 became "k e i n e" 0.938 and 0.957).
    {"STABOHNED", refused({" ***> Stab  5: Durchmesser (Spalten 21-30) leer oder unter 1 mm", NR7_REFERENCE},
                          "     -0.15      1.20                0.15      1.20", true, false)},
    {"STABOHNEZ",
     refused(outside("Stab  5: Mittelpunkt y, z (Spalten 1-20)", "seines Querschnitts", NR7_REFERENCE),
             "     -0.15                  12      0.15                  12", true, false)},
    // Record Nr.8 of PIB24: a tendon's depth empty (the principal axes turned: 1.568 became 1.360).
    {"SPANNOHNEZ",
     refused(outside("Spannglied  1: Mittelpunkt y, z (Spalten 1-20)", "des Querschnitts", NR8_REFERENCE),
             "     -0.15                1.50      150.     -0.05      1.19      1.50      150.", true,
             false)},
    // Record Nr.4.2 of UHFBTR: 15 typed for L1.5 (f_cftd = 5.7 N/mm^2, M_Rd up to 14 % higher).
    {"FASERL15", refused({" ***> f_cft0 (Spalten 1-5) weder 0 noch von 0.5 bis 5.0 N/mm^2:",
                          "      die Leistungsklasse der Fasern (1.5 für L1.5)",
                          "      siehe Benutzeranleitung Kap. 3,Nr.4.2 <***"},
                         "   15   1.   1.")},
    // Record Nr.4.2 of UB14 (a prestressed UHPFRC I girder of L2.0 in kN, "k e i n e" 0.949): kappa_F typed
    // 67 (per cent of 2/3; f_cftd 75.9 N/mm^2, "ausreichend" 2.162), alpha_cf typed 85 (2.141), gamma_cf
    // 0.15 (M_Rd +21 %), alpha_V 100 (f_cftd,V 70 N/mm^2, no stirrups required at the support).
    {"UK67", refused(nr42("kappa_F (Spalten 26-30) weder 0 noch von 0.1 bis 1.0:",
                          "Beiwert der Faserorientierung (0.67 für 2/3); 0 heißt 2/3"),
                     "  2.0   1.   1.             67")},
    {"UA85", refused(nr42("alpha_cf (Spalten 16-20) weder 0 noch von 0.1 bis 1.0:",
                          "Beiwert der Langzeitauswirkung, eine Abminderung; 0 heißt 0.85"),
                     "  2.0   1.   1.   85")},
    {"GAMMACF015", refused(nr42("gamma_cf (Spalten 21-25) weder 0 noch von 1.0 bis 3.0:",
                                "Teilsicherheitsbeiwert der Fasern nach Tab. R.1; 0 heißt 1.5"),
                           "  2.0   1.   1.      0.15")},
    {"ALFAV100", refused(nr42("alpha_V (Spalten 6-10) nicht von 0.0 bis 1.0:",
                              "Faktor auf f_cftd für die Querkraft am Auflager; 0 heißt ohne Fasern"),
                         "  2.0 100.   1.")},
    // Record Nr.6 of UB14: gamma,c typed 0.85 (alpha of fcd; "ausreichend" 1.012), the tendons' gamma,s
    // typed 0.87 (1/1.15; 1.179).
    {"UG085", refused(nr6("gamma,c (Spalten 1-10)"), "      0.85")},
    {"UGP087", refused(nr6("gamma,s (Spalten 41-50)"), "                                              0.87")},
    // Record Nr.4.3 of PB30 (a prestressed I girder after DIN 1045-1 with computed creep, step 3 "nur eine
    // eingeschränkte" 0.971): the temperatures of the hardening periods in kelvin (a loading age of 19 131
    // days, "ausreichend" 1.173), the relative humidity as a fraction (phi 2.531, a failure under the
    // permanent loads for the wrong cause) and typed 700 (phi,RH -7.067, an abort in the fit of the
    // concrete law that named no field), a negative length of a period.
    {"PK30", refused(nr43({"Temperatur des 1. Abschnitts (Spalten 21-25) nicht von -20 bis 80 °C"}),
                     "R      70.    36500. 293.   3. 288.  25.                                  2    0")},
    {"FEUCHTE070",
     refused(NR43_HUMIDITY,
             "R     0.70    36500.  20.   3.  15.  25.                                  2    0")},
    {"FEUCHTE700",
     refused(NR43_HUMIDITY,
             "R     700.    36500.  20.   3.  15.  25.                                  2    0")},
    {"DAUERNEG", refused(nr43({"Dauer des 1. Abschnitts (Spalten 26-30) nicht größer 0 Tage"}),
                         "R      70.    36500.  20.  -3.  15.  25.                                  2    0")},
    // A record that a switch of record Nr.4 asks for, left out: the fibre record Nr.4.2 of UB14 (record Nr.6
    // reads the first bar line, gamma,c = 0.05), the creep record Nr.4.3 of PB30 (it reads the blank record
    // Nr.5). Both were blamed with the count of the outline; the note names the switch.
    {"OHNENR42", join({refused(nr6("gamma,c (Spalten 11-20)"),
                               "      -0.2      0.05        12     -0.08      0.05        12"),
                       {""},
                       switched_note("Nr.4.2", "KDIN = 3 (Zeile 6, Spalten 11-12)")})},
    {"OHNENR43", join({refused(nr43({"Zementklasse (Spalte 1) weder S noch N noch R"}), ""),
                       {""},
                       switched_note("Nr.4.3", "Kriechzahl phi = -1 (Zeile 6, Spalten 41-45)")})},
    // Record Nr.5 of TBALKEN: one strain given alone, and the strains in per mille (both ended in an
    // equilibrium that gave up, whose guide entry sent the user to alpha_E and the modulus).
    {"RANDEINZELN",
     refused({" ***> Randverzerrungen unvollständig: ec2 (Spalten 11-20) leer oder 0;",
              "      die Spalten 1-60 ganz leer lassen (Werte der Norm) oder alle sechs angeben",
              "      siehe Benutzeranleitung Kap. 3,Nr.5    <***"},
             "     0.025")},
    {"RANDPROMILLE", refused({" ***> Randverzerrung esu (Spalten 1-10) nicht von 0.003 bis 0.1:",
                              "      Dehnungen des Stahls positiv und absolut (0.025 für 25 Promille)",
                              "      siehe Benutzeranleitung Kap. 3,Nr.5    <***"},
                             "       25.       -2.      -3.5       25.       -2.      -3.5")},
    // A line missing or one too many, named by the count that decided the lines of the record before:
    // TBALKEN with NF = 11 for ten bars and with a bar line missing (both once blamed on the steel values of
    // record Nr.7a), with NTOB = 2 and one line of record Nr.9 (blamed on record Nr.K11); SATTEL with NH = 2
    // and no third bar list (a bar outside, echoing a blank line) and with its midspan outline a line short
    // (a corner beyond the bounds, echoing record Nr.4).
    {"NFZUGROSS",
     join({refused({" ***> Stab 11: Durchmesser (Spalten 21-30) leer oder unter 1 mm", NR7_REFERENCE}, "",
                   true, false),
           {""},
           counted_note("Nr.7", "6 Zeilen", "NF = 11 und NH = 0 (Zeile 2, Spalten 11-20, 31-40)")})},
    {"STABZEILE",
     join({refused({" ***> Stab  9: Durchmesser (Spalten 21-30) leer oder unter 1 mm", NR7_REFERENCE}, "",
                   true, false),
           {""},
           counted_note("Nr.7", "5 Zeilen", "NF = 10 und NH = 0 (Zeile 2, Spalten 11-20, 31-40)")})},
    {"NTOBZWEI", join({refused(k11("keine ganze Zahl (ohne Dezimalpunkt)"),
                               "       20.     0.002     0.002      300.", false, false),
                       {""},
                       counted_note("Nr.9", "2 Zeilen", "NTOB = 2 (Zeile 2, Spalten 51-60)")})},
    {"NHZWEI", join({refused(outside("Stab  1: Mittelpunkt y, z (Spalten 1-20)",
                                     "des Querschnitts am Trägerende", NR7_REFERENCE),
                             "", true, false),
                     {""},
                     counted_note("Nr.7", "7 Zeilen", "NF = 6 und NH = 2 (Zeile 2, Spalten 11-20, 31-40)")})},
    {"MITTEKURZ",
     join({refused(nr3("Eckpunkt  9 in Feldmitte (3. Zeile, Spalten 1-20)"),
                   "      4555 1     0.2      0.85    0    0    0    0   1.          0.025"),
           {""},
           counted_note("Nr.3", "6 Zeilen", "NB = 12 und NH = 1 (Zeile 2, Spalten 1-10, 31-40)")})},
    // Record Nr.K12 of SATTEL with a span of 1e-38 m (5 to 24 s to a page with "L = 0.00 m" and exit status
    // 0) and of 0.05 m (an abort that named no field).
    {"SPANNWINZIG", refused(K12_SPAN, "     1e-38      0.01    0.0075      300.", false, false)},
    {"SPANNKURZ", refused(K12_SPAN, "      0.05      0.01    0.0075      300.", false, false)},
    // Record Nr.9 of R1 (kN): a stirrup of 1000 mm, a spacing of 0.00099 m (below the diameter and a clear
    // distance of 20 mm), a cover of 100 m, a yield stress of 1e8 kN/m^2, each once refused with one
    // message for all fields.
    {"BUEGEL1000", refused(nr9("Bügeldurchmesser (Spalten 1-10)", DIAMETER_9),
                           "     1000.      0.15       12.      0.15      0.03        0.        0.")},
    {"BUEGELABSTAND", refused(nr9("Bügelabstand (Spalten 11-20)",
                                  "negativ oder unter 0.030 m (Durchmesser und 20 mm); 0 heißt erforderlich"),
                              "       10.   0.00099       12.      0.15      0.03        0.        0.")},
    {"DECKUNG100", refused(nr9("Betondeckung (Spalten 41-50)", "nicht 0 und nicht von 0.01 bis unter 100 m"),
                           "       10.      0.15       12.      0.15      100.        0.        0.")},
    {"FLIESS1E8",
     refused(nr9("Fließspannung (Spalten 61-70)", "negativ oder nicht unter 1E5 MN/m^2 (1E8 kN/m^2)"),
             "       10.      0.15       12.      0.15      0.03        0.       1e8")},
    // Record Nr.9 of R1 (kN): a yield stress of 500, meant as MN/m^2 (read as 0.5 N/mm^2, 7133 cm^2/m of
    // stirrups required).
    {"FLIESS500KN", refused(nr9("Fließspannung (Spalten 61-70)",
                                "Fließdehnung fy/E nicht von 0.001 bis 0.01 (500000 kN/m^2 für 500 N/mm^2)"),
                            "       10.      0.15       12.      0.15      0.03        0.      500.")},
    // Record Nr.3 of R1 without area (the bar share was printed as "Inf %").
    {"OHNEFLAECHE",
     refused({" ***> Betonquerschnitt ohne Fläche: die Eckpunkte",
              "      umschließen weniger als 1 cm^2 (Fläche  0.0000 cm^2): y und z der Eckpunkte",
              "      (Spalten 1-80 der Zeilen  3 bis  3 der Datendatei) prüfen",
              "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***"},
             "     -0.15        1.     -0.15        1.      0.15        1.      0.15        1.")},

    // Decimal slips of the material and prestress records, each read into a better verdict or a support
    // check passed without a word: RB00095 ("k e i n e", 0.911) with the bars' ftk 6000 for 600 (1.256
    // "ausreichend"); PB80 (DIN 1045:1988 in kN, "k e i n e", 0.960) with fpk 15700000 for 1570000 (1.633)
    // and with every tendon area 14.0 for 1.40 cm^2 (sigma,p0 = 100 N/mm^2, 1.844); A9base with the torsion
    // steel's yield stress 4200000 for 420000 kN/m^2 (its one "NICHT AUSREICHEND" gone); RB00095's special
    // concrete with k typed 105. for 1.05 (1.143); a class of the tables with EC 350. for 35 (1.124).
    {"A7b", refused(strength_ratio("Nr.7a", "Stäbe 1 bis 6", "fyk", "10.91"),
                    "    205000       550      6000", false, false)},
    {"A8b", refused(strength_ratio("Nr.8b", "Spannglieder 1 bis 6", "fp0,1k", "11.06"),
                    " 205000000   1420000  15700000", false, false)},
    {"A8e",
     refused({" ***> Spannglied  1: sigma,p0 = P/Ap =   100.000 N/mm^2 unter 10 % von",
              "      fp0,1k = 1420.0 N/mm^2: Vorspannkraft P (Spalten 31-40) in kN und",
              "      Fläche Ap (Spalten 21-30) in cm^2 prüfen (ein Dezimalpunkt verrutscht?);",
              "      ein Spannglied ohne nennenswerte Kraft gehört als Stab in Satz Nr.7", NR8_REFERENCE},
             "     -0.08      1.45      14.0      140.       0.0      1.45      14.0      140.", true,
             false)},
    {"A9", refused(nr9("Fließspannung (Spalten 61-70)",
                       "Fließdehnung fy/E nicht von 0.001 bis 0.01 (500000 kN/m^2 für 500 N/mm^2)"),
                   "         8       0.2        10         4     0.025             4200000")},
    {"A41f", refused(nr41({"Beiwert k (Spalten 41-50) nicht 0 und nicht von 0.5 bis 1.5:",
                           "der Faktor 1.05 in k = 1,05 Ecm |eps,c1| / fcm; 0 heißt 1.05"}),
                     "       42.       50.       33.        2.      105.")},
    {"RBT350",
     refused(NR4_MODULUS, "      4050 1     0.2      0.85 350.    0    0    0    0    0     0.025")},
    // RB00095 with its steel groups in descending order (8 before 6: the first took every bar, and the
    // second was refused two records later as an angle tolerance of record Nr.10), with fcm below fck
    // (refused as a limit moment below M_Rd that blamed alpha_E), with ec2 and ec2u swapped (computed,
    // M_Rd 1.263 -> 0.957 MNm) and with ec1 and ec1u swapped (an abort of the fit that named no field).
    {"GRUPPEN",
     join({refused(steel("Nr.7a", "Stäbe 1 bis 8",
                         {"Anzahl 8 (Spalten 1-10, Zeile 13) erreicht den letzten Stab,",
                          "es folgt aber eine weitere Gruppe (Anzahl 6): die Gruppen nach",
                          "aufsteigenden Nummern ihrer Stäbe ordnen"}),
                   "         8", false, false),
           {""},
           counted_note("Nr.7a", "2 Zeilen", "der Anzahl 8 der letzten Gruppe (Zeile 13, Spalten 1-10)")})},
    {"FCMKLEIN", refused(nr41({"fcm (Spalten 11-20) nicht das 1- bis 3-fache",
                               "von fck (Spalten 1-10): fcm = 40.0, fck = 42.0 N/mm^2"}),
                         "       42.       40.       33.        2.")},
    {"EC2TAUSCH", refused(nr5_swapped("ec2 (Spalten 11-20)", "ec2u", "21-30"),
                          "     0.025   -0.0035    -0.002     0.025   -0.0023   -0.0035")},
    {"EC1TAUSCH", refused(nr5_swapped("ec1 (Spalten 41-50)", "ec1u", "51-60"),
                          "     0.025    -0.002   -0.0035     0.025   -0.0035   -0.0023")},
    // A9base with 40 longitudinal torsion bars for 4, more than the core of the flange takes (its "NICHT
    // AUSREICHEND" gone), and UB14 with gamma_cf -1.5 (taken as blank, the default 1.5).
    {"LAENGS40", refused({" ***> Längsstäbe (Spalten 31-40): Anzahl  40 zu groß: je Stab",
                          "      0.030 m (Durchmesser 10.0 mm und lichter Abstand, mindestens 20 mm),",
                          "      der Umfang Uk des Kerns im Obergurt hat  0.976 m",
                          "      siehe Benutzeranleitung Kap. 3,Nr.9     <***"},
                         "         8       0.2        10        40     0.025              420000")},
    {"GAMMACFNEG", refused(nr42("gamma_cf (Spalten 21-25) weder 0 noch von 1.0 bis 3.0:",
                                "Teilsicherheitsbeiwert der Fasern nach Tab. R.1; 0 heißt 1.5"),
                           "  2.0   1.   1.      -1.5")},
};

class InputBound : public ::testing::TestWithParam<Bound> {};

TEST_P(InputBound, IsRefusedByItsRecord) {
    const Bound& b = GetParam();
    const std::string name = b.name;
    TempDir dir;
    fs::copy_file(source("tests/end_to_end/faulty/" + name + ".TVR"), dir.work() / (name + ".TVR"));
    // File output, no table, the settings, the name, the maximum-load iteration asked for; RETURN after.
    RunResult r = run_program(dir.work(), {"", "", "", name, "", "", "", "", "j"});
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> lines;
    for (const auto& l : r.lines) lines.push_back(rtrim(l));
    bool found = false;
    for (std::size_t i = 0; !found && i + b.block.size() <= lines.size(); ++i)
        found = std::equal(b.block.begin(), b.block.end(), lines.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_TRUE(found) << "block not found, starting with [" << b.block.front() << "]";
    const std::string report = slurp(dir.work() / (name + ".ERG"));
    for (const std::string& text : {r.transcript, report}) {
        EXPECT_EQ(text.find("NaN"), std::string::npos);
        EXPECT_EQ(text.find("Inf"), std::string::npos);
    }
    // Refused before any load case was computed: no verdict.
    EXPECT_EQ(r.transcript.find("Sicherheit gegen Kippversagen"), std::string::npos);
}

// The bases of the slips above, realistic girders, are accepted with a verdict for every load case (every
// creep step), the last one as given: SDR20 (reinforced duo-pitch T girder after DIN 1045:1988), PIB24
// (prestressed I girder in kN, two load cases), R1 (reinforced rectangle in kN), UB14 (prestressed UHPFRC I
// girder with fibres), PB30 (prestressed I girder with computed creep in three steps), RB00095 (inverted T
// of a special concrete after DIN EN 1992-1-1), PB80 (prestressed duo-pitch girder after DIN 1045:1988 and
// DIN 4227 in kN) and A9base (the same after DIN EN 1992-1-1, one support check not sufficient).
TEST(SlipBases, AreAcceptedWithTheirVerdicts) {
    const struct {
        std::string name;
        std::size_t verdicts;
        std::string last;
        int notSufficient = -1;  // support checks "NICHT AUSREICHEND" in the report; -1: not counted
    } bases[] = {{"SDR20", 1, ""},
                 {"PIB24", 2, ""},
                 {"R1", 1, ""},
                 {"UB14", 1, "**** k e i n e  ausreichende Sicherheit"},
                 {"PB30", 3, "**** nur eine eingeschränkte Sicherheit"},
                 {"RB00095", 1, "**** k e i n e  ausreichende Sicherheit"},
                 {"PB80", 2, "**** k e i n e  ausreichende Sicherheit"},
                 {"A9base", 1, "****    eine ausreichende Sicherheit", 1}};
    for (const auto& b : bases) {
        SCOPED_TRACE(b.name);
        TempDir dir;
        fs::copy_file(source("tests/end_to_end/girders/" + b.name + ".TVR"), dir.work() / (b.name + ".TVR"));
        RunResult r = run_program(dir.work(), {"", "", "", b.name});
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_EQ(r.transcript.find(" ***> "), std::string::npos);
        EXPECT_EQ(count(r.transcript, "Sicherheit gegen Kippversagen vorhanden"), b.verdicts);
        const std::size_t last = r.transcript.rfind("Sicherheit gegen Kippversagen vorhanden");
        if (!b.last.empty() && last != std::string::npos) {
            EXPECT_NE(r.transcript.rfind(b.last, last), std::string::npos) << b.last;
        }
        if (b.notSufficient >= 0) {
            EXPECT_EQ(
                count(slurp(dir.work() / (b.name + ".ERG")), "gewählte BEWEHRUNG ist NICHT AUSREICHEND"),
                static_cast<std::size_t>(b.notSufficient));
        }
    }
}

// sigma,p0 = P/Ap at either end of its bounds takes the allowance of every input bound
// (frame/input_bounds.h), on the decimals typed: DR30, a prestressed duo-pitch girder of C50/60 after DIN EN
// 1992-1-1 in kN, fp0,1k = 1500 N/mm^2, with every tendon's force on 1.40 cm^2 changed. At 210.0002 kN
// (1500.0014 N/mm^2, a millionth above fp0,1k less a twentieth) it is computed to its verdicts, as
// at 20.99998 kN (a millionth below a tenth); both were refused, the area in m^2 as a 4-byte real adding its
// rounding. At 210.0004 kN (1500.0029 N/mm^2) and at 20.99996 kN it is refused, sigma,p0 printed with the
// digits that show it outside (both printed 1500.0 beside fp0,1k = 1500.0), and without the note on the count
// of the steel groups of record Nr.8b read after the tendons: the tendon list was read whole, and the note
// sent the user looking for a line that is not missing.
TEST(PrestressAtItsBounds, TakesTheAllowanceOfEveryBound) {
    const std::vector<std::string> base = split_lines(slurp(source("tests/end_to_end/girders/DR30.TVR")));
    const auto with_force = [&](const std::string& P) {
        std::vector<std::string> data = base;
        for (std::string& l : data)
            for (std::size_t at = l.find("      140."); at != std::string::npos; at = l.find("      140."))
                l.replace(at, 10, std::string(10 - P.size(), ' ') + P);
        return data;
    };
    for (const std::string P : {"210.0002", "20.99998"}) {
        SCOPED_TRACE(P);
        TempDir dir;
        const RunResult r = run_lines(dir, "DR", with_force(P));
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_EQ(r.transcript.find(" ***> "), std::string::npos);
        EXPECT_EQ(count(r.transcript, "Sicherheit gegen Kippversagen vorhanden"), 3u);
    }
    const struct {
        std::string P;
        std::vector<std::string> message;
    } outside[] = {
        {"210.0004",
         {" ***> Spannglied  1: sigma,p0 = P/Ap =  1500.003 N/mm^2 über",
          "      fp0,1k = 1500.0 N/mm^2: Vorspannkraft P (Spalten 31-40) in kN und",
          "      Fläche Ap (Spalten 21-30) in cm^2 prüfen", NR8_REFERENCE}},
        {"20.99996",
         {" ***> Spannglied  1: sigma,p0 = P/Ap =  149.9997 N/mm^2 unter 10 % von",
          "      fp0,1k = 1500.0 N/mm^2: Vorspannkraft P (Spalten 31-40) in kN und",
          "      Fläche Ap (Spalten 21-30) in cm^2 prüfen (ein Dezimalpunkt verrutscht?);",
          "      ein Spannglied ohne nennenswerte Kraft gehört als Stab in Satz Nr.7", NR8_REFERENCE}},
    };
    for (const auto& o : outside) {
        SCOPED_TRACE(o.P);
        TempDir dir;
        const RunResult r = run_lines(dir, "DR", with_force(o.P));
        EXPECT_EQ(r.status, 1);
        const std::string P10 = std::string(10 - o.P.size(), ' ') + o.P;
        std::vector<std::string> block = refused(
            o.message, "     -0.15      1.85      1.40" + P10 + "     -0.05      1.85      1.40" + P10, true,
            false);
        // Right after the echo the example ends: no note.
        block.push_back("");
        block.push_back(ABANDONED);
        std::vector<std::string> lines;
        for (const auto& l : r.lines) lines.push_back(rtrim(l));
        EXPECT_NE(std::search(lines.begin(), lines.end(), block.begin(), block.end()), lines.end())
            << r.transcript;
        EXPECT_EQ(count(r.transcript, "Hinweis"), 0u);
        EXPECT_EQ(count(r.transcript, "Sicherheit gegen Kippversagen"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, InputBound, ::testing::ValuesIn(BOUNDS),
                         [](const ::testing::TestParamInfo<Bound>& i) { return std::string(i.param.name); });

}  // namespace input_bounds
