/*
 * Builds the concrete stress-strain laws and writes their report block. BETON picks the method
 * from SICH.SFR: above 1 the mean-value method scales the builder's realistic law by fcR and uses
 * it for both states; otherwise the partial-factor method scales the ultimate law WERK.A by fcd
 * and the deformation law WERK.B by fcm, lowers the state-I modulus for creep, and may then make
 * one law serve both states according to STEU.STW. Both paths scale WERK coefficients in place,
 * set the DEHN strain limits, write to the data unit EINAUS.NDA, and return the strength that
 * BETON stores negated in TBEW.FCD. keep_mean_value_factors must run before BETON, because
 * mean_value_law reads BEKO.ALFAR and afterwards overwrites SICH.SFBU and SFBV with 1.
 */
#include "materials/design_values.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "frame/faulty_line.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Origin of the modulus (index KEC + 1) and the code table of the modulus (index NU).
constexpr const char* ERL[3] = {" Formelwert ", "Tabellenwert", "Eingabewert "};
// Indexed by NU - 1: NU 1 gives Table 3.1, NU 2 gives the UHPFRC table R.2; NU 3 only ever indexes
// ERL.
constexpr const char* TAB[2] = {" 3.1", " R.2"};

// The label of a modulus origin. An origin outside 0..2 (a modulus field that is negative or lies
// between 0 and 1) is shown as the nearest defined one, never read past the table.
const char* modulus_origin(int KEC) {
    // A negative origin shows the first label, so no index below 0 is read.
    if (KEC < 0) return ERL[0];
    if (KEC > 2) return ERL[2];
    // KEC 0, 1 and 2 index ERL directly: 0 is the formula value, 1 the table value, 2 the given
    // value.
    return ERL[KEC];
}

// The decimals that show a value as it was given: the first from `least` on that shows it to about six
// significant digits, or -1 when none up to `most` does.
int decimals_given(float v, int least, int most) {
    // Tries each count of decimals in turn; the tolerance is relative, so a float's representation
    // error does not count as a further digit.
    for (int d = least; d <= most; ++d) {
        // Example: 0.025f with least = 5 scales to about 2500.00004; the difference of 4E-5 is
        // below 1E-6 * 2500, so the result is 5.
        const double scaled = static_cast<double>(v) * std::pow(10.0, d);
        if (std::fabs(scaled - std::nearbyint(scaled)) <= 1.0e-6 * std::max(1.0, std::fabs(scaled))) return d;
    }
    // The caller then writes the value in exponent form.
    return -1;
}

// ---- mean-value report --------------------------------------------------------------------------

constexpr const char* MEAN_HEAD_DIN =
    "( // 5X 12('*') ' Werkstoffverhalten nach DIN1045-1:2008-08 ' 13('*') /"
    " 5X '*' 66X '*' /"
    " 5X '* Berechnung mit rechnerischen Mittelwerten der Werkstoffkennwerte *' /"
    " 5X '*' 8X 'einheitlicher Teilsicherheitsbeiwert gamma,R =' F5.2 7X '*' /"
    " 5X 68('*') )";
// The I3 fields take fck and fck,cube (IBW1, IBW2), and A12 takes the label from modulus_origin.
constexpr const char* MEAN_CLASS_DIN =
    "( / 22X 'BETON-WERKSTOFFVERHALTEN FÜR  C' I3 '/' I3 /"
    " 14X 'mit ' A12 ' Ec0m=' F6.3 '*10^3 N/mm^2 nach Tabelle 9' /"
    " 14X 55('=') )";
// A special concrete has no class fck/fck,cube: its line names fck and fcm of the concrete instead.
constexpr const char* MEAN_SPECIAL_DIN =
    "( / 22X 'BETON-WERKSTOFFVERHALTEN FÜR  SONDERBETON' /"
    " 14X 'mit fck =' F5.1 '  fcm =' F5.1 '  Ec0m=' F6.3 '*10^3 N/mm^2' /"
    " 14X 55('=') )";
// Takes ALFAR, ALFA, gamma,c', BEKO.ALFAER and alfa,E; the trailing A takes aggregate_factor_note
// and stays empty where the factor acts.
constexpr const char* MEAN_FACTORS_DIN =
    "( 5X 'Vorfaktor fcR =' F5.2 5X 'Beiwerte: alpha =' F5.2 3X 'gamma,c´ =' F6.3 /"
    " 5X 'für Werkstoffverhalten: E-Modul EcR =' F5.2 '*Ec0m' /"
    " 29X 'Beiwert für Gesteinskörnung alfa,E =' F5.2 A )";

// Same frame as the DIN header; only the name of the code differs.
constexpr const char* MEAN_HEAD_EN =
    "( // 5X 9('*') ' Werkstoffverhalten nach DIN EN 1992-1-1:2011-01 ' 10('*') /"
    " 5X '*' 66X '*' /"
    " 5X '* Berechnung mit rechnerischen Mittelwerten der Werkstoffkennwerte *' /"
    " 5X '*' 8X 'einheitlicher Teilsicherheitsbeiwert gamma,R =' F5.2 7X '*' /"
    " 5X 68('*') )";
// The A4 field takes TAB[0]: the mean-value report always names Table 3.1.
constexpr const char* MEAN_CLASS_EN =
    "( / 22X 'BETON-WERKSTOFFVERHALTEN FÜR  C' I3 '/' I3 /"
    " 13X 'mit ' A12 ' Ecm=' F6.3 '*10^3 N/mm^2 nach Tabelle' A4 /"
    " 13X 56('=') )";
// A special concrete shows its own fck and fcm from SOBE in place of a class.
constexpr const char* MEAN_SPECIAL_EN =
    "( / 22X 'BETON-WERKSTOFFVERHALTEN FÜR  SONDERBETON' /"
    " 13X 'mit fck =' F5.1 '  fcm =' F5.1 '  Ecm=' F6.3 '*10^3 N/mm^2' /"
    " 13X 56('=') )";
// Unlike the DIN variant, there is no gamma,c' field, so one value fewer is passed.
constexpr const char* MEAN_FACTORS_EN =
    "( 5X 'Vorfaktor fcR =' F5.2 5X 'Beiwert alpha =' F5.2 /"
    " 5X 'für Werkstoffverhalten: E-Modul EcR =' F5.2 '*Ecm' /"
    " 29X 'Beiwert für Gesteinskörnung alfa,E =' F5.2 A )";

// Strength line fcR: [unit kN][gamma,R inside the law][gamma,c' > 1].
constexpr const char* MEAN_STRENGTH[2][2][2] = {
    {{"( 5X 'Betonfestigkeit fcR =' F5.2 ' *' F5.2 ' *' F5.0 ' =' F8.3 ' MN/m^2' )",
      "( 5X 'Betonfestigkeit fcR =' F5.2 ' *' F5.2 ' *' F5.0 ' /' F6.3 ' =' F8.3 ' MN/m^2' )"},
     {"( 5X 'Betonfestigkeit fcR =' F5.2 ' *' F5.2 ' *' F5.0 ' /' F5.2 ' =' F8.3 ' MN/m^2' )",
      "( 5X 'Betonfestigkeit fcR =' F5.2 ' *' F5.2 ' *' F5.0 ' /' F6.3 ' /' F5.2 ' =' F8.3 ' MN/m^2' )"}},
    {{"( 5X 'Betonfestigkeit fcR =' F5.2 ' *' F5.2 ' *' F8.0 ' =' F8.0 ' kN/m^2' )",
      "( 5X 'Betonfestigkeit fcR =' F5.2 ' *' F5.2 ' *' F8.0 ' /' F6.3 ' =' F8.0 ' kN/m^2' )"},
     {"( 5X 'Betonfestigkeit fcR =' F5.2 ' *' F5.2 ' *' F8.0 ' /' F5.2 ' =' F8.0 ' kN/m^2' )",
      "( 5X 'Betonfestigkeit fcR =' F5.2 ' *' F5.2 ' *' F8.0 ' /' F6.3 ' /' F5.2 ' =' F8.0 ' kN/m^2' )"}}};

// A2 takes the force-unit label EINH.NDK, which is written in front of "/m^2".
constexpr const char* MEAN_STATE_ONE =
    "( 5X 'für Zustand I: E-Modul Eco =' 1P E10.3 '  G-Modul Gco =' E10.3 1X A2 '/m^2' )";
// The four coefficients of the law, of eps up to eps^4, after law_coefficients_as_printed.
constexpr const char* MEAN_LAW =
    "( / 7X 'Faktor    Eps' 8X 'Eps^2' 6X 'Eps^3' 6X 'Eps^4' /"
    " 5X 52('-') /"
    " 5X 'Sigma,R =' 1P E10.3 3(1X E10.3) ' (Hyperbel mit EcR,fcR)' /"
    " 5X 52('-') )";
// Takes, in order, DEHN.EPSD, EPSDV, EPSZ and EPSBZ.
constexpr const char* MEAN_STRAINS =
    "( 5X 'Zulässige Randverzerrungen' /"
    " 5X 'Druckseite     ecu =' 1P E10.2 ' (Spannungsmaximum bei ec1 =' E10.2 ')' /"
    " 5X 'Zugseite       eu  =' E10.2 /"
    " 5X 'Beton auf Zug  ect =' E10.2 )";

// ---- lines of both reports ----------------------------------------------------------------------

constexpr const char* TENSION_WARNING =
    "( / 6X 12('*') ' VERZERRUNG FÜR BETON AUF ZUG ÜBERPRÜFEN ' 12('*') )";

// ---- partial-factor report ----------------------------------------------------------------------

constexpr const char* PF_HEAD_DIN =
    "( // 5X 16('*') ' Werkstoffverhalten nach DIN1045-1:2008-08 ' 16('*') //"
    " 22X 'BETON-WERKSTOFFVERHALTEN FÜR  C' I3 '/' I3 /"
    " 14X 'mit ' A12 ' Ec0m=' F6.3 '*10^3 N/mm^2 nach Tabelle 9' /"
    " 14X 55('=') )";
// Special DIN concrete given by the parabola exponent HOZ (SOBE.VS = 0).
constexpr const char* PF_SPECIAL_DIN =
    "( // 5X 3(9('*') ' SONDERBETON ') 9('*') /"
    " 12X ' Werkstoffverhalten in Anlehnung an DIN1045-1:2008-08 Tabelle 9' /"
    " 16X 'mit fck =' F5.1 '  fcm =' F5.1 '  Ec0m=' F6.3 '*10^3  [N/mm^2]' /"
    " 16X 'Hochzahl für Parabel-Rechteck-Diagramm n =' F5.2 /"
    " 5X 75('=') )";
// Special DIN concrete given by its own polynomials: AA for the ultimate state, BB for
// deformations.
constexpr const char* PF_SPECIAL_POLY_DIN =
    "( // 5X 3(9('*') ' SONDERBETON ') 9('*') /"
    " 16X 'mit fck =' F5.1 '  fcm =' F5.1 '  Ec0m=' F6.3 '*10^3  [N/mm^2]' /"
    " 5X 'eingelesene Koeffizienten für' /"
    " 5X 'Grenzzustand:' 1P 4E15.7 /"
    " 5X 'Verformungen:' 1P 4E15.7 /"
    " 5X 75('=') )";
// The trailing alfa,i field follows the note's A field, so ALFI is passed after the note.
constexpr const char* PF_FACTORS_DIN =
    "( 5X 'Sicherheitsbeiwert gamma,c für Grenzzustand der Tragfähigkeit =' F5.2 /"
    " 32X 'für Schnittgrößen und Verformungen =' F5.2 /"
    " 5X 'alpha für fcd =' F5.2 '   alpha für fcm und Ecm =' F5.2 '   gamma,c´ =' F6.3 /"
    " 5X 'Beiwert für Gesteinskörnung alfa,E =' F5.2 A /"
    " 5X 'Zur Bestimmung von Ecm aus Ec0m  alfa,i =' F6.3 ' (Tab.9,Zeile 7b,Spalte 16)' )";

// UHPFRC class reached through KDIN 2, or KDIN 1 with fck of 130 or more; the fibre class is
// printed as the fixed L0.
constexpr const char* PF_HEAD_UHPFRC =
    "( // 5X '*** UHFB ***  Werkstoffverhalten nach DIN EN 1992-1-1:2011-01  *** UHFB ***' //"
    " 20X 'BETON-WERKSTOFFVERHALTEN FÜR  C' I3 '/' I3 ' - L0' )";
// KDIN 3: the fibre class comes from FASR.F_CFT0.
constexpr const char* PF_HEAD_UHPFRC_FIBRES =
    "( // 5X '*** UHFB ***  Werkstoffverhalten nach DIN EN 1992-1-1:2011-01  *** UHFB ***' //"
    " 20X 'BETON-WERKSTOFFVERHALTEN FÜR  C' I3 '/' I3 ' - L' F3.1 )";
// Ordinary class of DIN EN 1992-1-1; the modulus line PF_MODULUS_EN follows it.
constexpr const char* PF_HEAD_EN =
    "( // 5X 13('*') ' Werkstoffverhalten nach DIN EN 1992-1-1:2011-01 ' 13('*') //"
    " 22X 'BETON-WERKSTOFFVERHALTEN FÜR  C' I3 '/' I3 )";
// Shared by the class headers of KDIN 1 to 3; A4 takes TAB[NU - 1].
constexpr const char* PF_MODULUS_EN =
    "( 13X 'mit ' A12 ' Ecm=' F6.3 '*10^3 N/mm^2 nach Tabelle' A4 / 13X 56('=') )";
// Special UHPFRC whose law was computed; it is reported this way once, before VS becomes 1.
constexpr const char* PF_SPECIAL_UHPFRC_COMPUTED =
    "( // 5X '*** UHFB *** SONDERBETON *** UHFB *** *** UHFB *** SONDERBETON *** UHFB ***' /"
    " 8X 'mit fck =' F5.1 '  fcm =' F5.1 '  --> ' A12 ' Ecm=' F6.3 '*10^3 [N/mm^2]' /"
    " 5X 'ermittelte Koeffizienten für' /"
    " 5X 'Grenzzustand:' 1P 4E15.7 /"
    " 5X 'Verformungen:' 1P 4E15.7 /"
    " 5X 75('=') )";
// A4 takes TAB[0]; SOBE.VA is printed as the factor on Ecm and HOZ as the exponent n.
constexpr const char* PF_SPECIAL_EN =
    "( // 5X 3(9('*') ' SONDERBETON ') 9('*') /"
    " 8X ' Werkstoffverhalten in Anlehnung an DIN EN 1992-1-1:2011-01 Tabelle' A4 /"
    " 16X 'mit fck =' F5.1 '  fcm =' F5.1 '  Ecm=' F6.3 '*10^3  [N/mm^2]' /"
    " 5X 'Vorfaktor bei Ecm =' F5.2 '; Hochzahl für Parabel-Rechteck-Diagramm n =' F5.2 /"
    " 5X 75('=') )";
// Special UHPFRC with given coefficients, or with a computed law already reported once.
constexpr const char* PF_SPECIAL_UHPFRC_GIVEN =
    "( // 5X '*** UHFB *** SONDERBETON *** UHFB *** *** UHFB *** SONDERBETON *** UHFB ***' /"
    " 8X 'mit fck =' F5.1 '  fcm =' F5.1 '  --> ' A12 ' Ecm=' F6.3 '*10^3 [N/mm^2]' /"
    " 5X 'eingelesene Koeffizienten für' /"
    " 5X 'Grenzzustand:' 1P 4E15.7 /"
    " 5X 'Verformungen:' 1P 4E15.7 /"
    " 5X 75('=') )";
// Special EN concrete given by its own polynomials.
constexpr const char* PF_SPECIAL_POLY_EN =
    "( // 5X 3(9('*') ' SONDERBETON ') 9('*') /"
    " 16X 'mit fck =' F5.1 '  fcm =' F5.1 '  Ecm=' F6.3 '*10^3  [N/mm^2]' /"
    " 5X 'eingelesene Koeffizienten für' /"
    " 5X 'Grenzzustand:' 1P 4E15.7 /"
    " 5X 'Verformungen:' 1P 4E15.7 /"
    " 5X 75('=') )";
// Ends with the note field A, with neither gamma,c' nor alfa,i.
constexpr const char* PF_FACTORS_EN =
    "( 5X 'Sicherheitsbeiwert gamma,c für Grenzzustand der Tragfähigkeit =' F5.2 /"
    " 32X 'für Schnittgrößen und Verformungen =' F5.2 /"
    " 5X 'alpha für fcd =' F5.2 '   alpha für fcm und Ecm =' F5.2 /"
    " 5X 'Beiwert für Gesteinskörnung alfa,E =' F5.2 A )";

// Design values fcd, fcm and the modulus: [unit kN][gamma,c' > 1].
constexpr const char* PF_DESIGN[2][2] = {
    {"( 5X 'Grenzzustand der Tragfähigkeit  fcd =' F5.2 '*' F7.2 ' /' F5.2 ' =' F7.2 ' MN/m^2' /"
     " 5X 'Schnittgrössen und Verformungen fcm =' F5.2 '*' F7.2 ' /' F5.2 ' =' F7.2 ' MN/m^2' /"
     " 5X 'Elastizitätsmodul Ecm =' F5.2 ' *' 2P E10.3 ' /' 0P F5.2 ' =' 2P E10.3 ' MN/m^2' )",
     "( 5X 'Grenzzust. der Tragfähigkeit fcd=' F4.2 '*' F7.2 '/(' F4.2 '*' F4.2 ')=' F7.2 ' MN/m^2' /"
     " 5X 'Schnittgrössen, Verformungen fcm=' F4.2 '*' F7.2 '/(' F4.2 '*' F4.2 ')=' F7.2 ' MN/m^2' /"
     " 5X 'Elastizitätsmodul Ecm =' F5.2 ' *' 2P E10.3 '/(' 0P F4.2 '*' F4.2 ')=' 2P E10.3 ' MN/m^2' )"},
    {"( 5X 'Grenzzustand der Tragfähigkeit  fcd =' F5.2 '*' F8.0 '/' F4.2 ' =' F8.0 ' kN/m^2' /"
     " 5X 'Schnittgrössen und Verformungen fcm =' F5.2 '*' F8.0 '/' F4.2 ' =' F8.0 ' kN/m^2' /"
     " 5X 'Elastizitätsmodul Ecm =' F5.2 ' *' 2P E10.3 ' /' 0P F5.2 ' =' 2P E10.3 ' kN/m^2' )",
     "( 5X 'Grenzzust. der Tragfähigkeit fcd=' F4.2 '*' F8.0 '/(' F4.2 '*' F4.2 ')=' F8.0 'kN/m^2' /"
     " 5X 'Schnittgrössen, Verformungen fcm=' F4.2 '*' F8.0 '/(' F4.2 '*' F4.2 ')=' F8.0 'kN/m^2' /"
     " 5X 'Elastizitätsmodul Ecm =' F5.2 ' *' 2P E10.3 '/(' 0P F4.2 '*' F4.2 ') =' 2P E10.3 ' kN/m^2' )"}};

// Written only when PHIEFF > 0; BETON budgets a line for it.
constexpr const char* PF_CREEP =
    "( 5X '***> Berücksichtigung des Kriechens beim Beton: Kriechzahl phi(t,t0) =' F5.2 )";

// State-I moduli, the form chosen by size against 10 GPa: both large, only EB large, EB small.
constexpr const char* PF_STATE_ONE_LARGE =
    "( 5X 'für Zustand I: E-Modul Eco =' 2P E10.3 '  G-Modul Gco =' E10.3 1X A2 '/m^2' )";
// 2P prints EB with two digits before the point and GB with one.
constexpr const char* PF_STATE_ONE_MIXED =
    "( 5X 'für Zustand I: E-Modul Eco =' 2P E10.3 '  G-Modul Gco =' 1P E10.3 1X A2 '/m^2' )";
// Both moduli in the 1P form, one digit before the point.
constexpr const char* PF_STATE_ONE_SMALL =
    "( 5X 'für Zustand I: E-Modul Eco =' 1P E10.3 '  G-Modul Gco =' E10.3 1X A2 '/m^2' )";

// Column head shared by the three law layouts below.
constexpr const char* PF_LAW_HEAD = "( / 7X 'Faktor    Eps' 8X 'Eps^2' 6X 'Eps^3' 6X 'Eps^4' / 5X 52('-') )";
// |STW| of at most 1: the design law is the parabola-rectangle diagram.
constexpr const char* PF_LAW_PARABOLA =
    "( 5X 'Sigma,d =' 1P E10.3 3(1X E10.3) ' (Parabel-Rechteck,fcd)' /"
    " 5X 52('-') /"
    " 5X 'Sigma,m =' E10.3 3(1X E10.3) ' (Hyperbel mit Ecm,fcm)' /"
    " 5X 52('-') )";
// |STW| equal to 2: the design law is a hyperbola with Ecd and fcd.
constexpr const char* PF_LAW_HYPERBOLA =
    "( 5X 'Sigma,d =' 1P E10.3 3(1X E10.3) ' (Hyperbel mit Ecd,fcd)' /"
    " 5X 52('-') /"
    " 5X 'Sigma,m =' E10.3 3(1X E10.3) ' (Hyperbel mit Ecm,fcm)' /"
    " 5X 52('-') )";
// A polynomial law (SOBE.VS not 0), whatever STW is.
constexpr const char* PF_LAW_POLYNOMIAL =
    "( 5X 'Sigma,d =' 1P E10.3 3(1X E10.3) ' (Grenzzustand)' /"
    " 5X 52('-') /"
    " 5X 'Sigma,m =' E10.3 3(1X E10.3) ' (Verformungszustand)' /"
    " 5X 52('-') )";
// Takes EPSD, EPSDU, EPSZ, EPSZV, EPS2, EPSDV and EPSBZ: the ultimate value and the deformation
// value of each row.
constexpr const char* PF_STRAINS =
    "( 5X 'Zulässige Randverzerrungen für Grenzzustand    für Verformungen' /"
    " 19X 'Druckseite   ec2u =' 1P E10.2 4X 'ec1u =' E10.2 /"
    " 19X 'Zugseite      esu =' E10.2 5X 'euk =' E10.2 /"
    " 19X 'Maximum Druck ec2 =' E10.2 5X 'ec1 =' E10.2 /"
    " 19X 'Beton auf Zug' 21X 'ect =' E10.2 )";

// STW = -1.
constexpr const char* WARN_PARABOLA_FOR_DEFORMATIONS =
    "( / 5X 5('*') ' ACHTUNG : Es wird auch für den Verformungszustand mit dem *****' /"
    " 5X 5('*') 11X 'Parabel-Rechteck-Diagramm (Sigma,d) gerechnet   *****' )";
// STW = -2.
constexpr const char* WARN_HYPERBOLA_FOR_DEFORMATIONS =
    "( / 5X 5('*') ' ACHTUNG : Es wird auch für den Verformungszustand' 6X 5('*') /"
    " 5X 5('*') 11X 'mit der Hyperbel Ecd,fcd (Sigma,d) gerechnet *****' )";
// STW = 1.
constexpr const char* WARN_MEAN_LAW_FOR_ULTIMATE =
    "( / 5X '***** ACHTUNG : Es wird auch für den Grenzzustand der Tragfähigkeit mit' /"
    " 5X 5('*') 11X 'dem wirklichkeitsnahen Betonverhalten (Sigma,m) gerechnet' )";

// What the report says beside alfa,E where the factor does not act: a UHPFRC (its modulus comes from the
// guideline: the table, the formula or the given one), a special concrete given by its own polynomials,
// and the parabola-rectangle diagram for deformations (STW negative), which has no modulus. Empty where it
// acts.
std::string_view aggregate_factor_note(float BN, int KDIN, int IBW1) {
    // BN > 0 with IBW1 of 130 or more is a UHPFRC class (rows 16 to 18 of the class table).
    if (KDIN >= 2 || (KDIN == 1 && BN > 0.0f && IBW1 >= 130)) return "  (wirkt nicht beim UHFB)";
    // A negative BN is a special concrete; VS not 0 means it was given by polynomials.
    if (BN < 0.0f && SOBE.VS != 0.0f) return "  (wirkt nicht bei eigenen Polynomen)";
    // Checked last: the UHPFRC and polynomial notes win over this one.
    if (deformations_take_the_parabola(KDIN)) return "  (wirkt nicht bei STW < 0)";
    return "";
}

// Header and class block of the partial-factor report. NU chooses the code table and, for a special
// UHPFRC, the modulus label. A special UHPFRC whose law was computed counts as a polynomial law after
// its first report (VS := 1).
void partial_factor_header(float BN, float ALFA, float ALFM, float GCS, int KEC, float EC, float ALFI,
                           float ALFE, int KDIN, int IBW1, int IBW2) {
    // Writes only, except that a computed special UHPFRC gets SOBE.VS set to 1.
    const int NDA = EINAUS.NDA;
    Sobe& S = SOBE;
    // KDIN 0 (DIN 1045-1) takes its own header and factor layouts, including alfa,i.
    if (KDIN == 0) {
        // BN > 0: a table class; otherwise a special concrete, given by exponent (VS = 0) or by
        // polynomials.
        if (BN > 0.0f)
            recio::write(NDA, PF_HEAD_DIN, IBW1, IBW2, modulus_origin(KEC), EC);
        else if (S.VS == 0.0f)
            recio::write(NDA, PF_SPECIAL_DIN, S.FCK, S.FCM, S.ECM, S.HOZ);
        else
            recio::write(NDA, PF_SPECIAL_POLY_DIN, S.FCK, S.FCM, S.ECM, recio::each(S.AA), recio::each(S.BB));
        // The argument order follows PF_FACTORS_DIN, with ALFI after the note.
        recio::write(NDA, PF_FACTORS_DIN, SICH.SFBU, SICH.SFBV, ALFA, ALFM, GCS, ALFE,
                     aggregate_factor_note(BN, KDIN, IBW1), ALFI);
        // The DIN report ends here; the EN factor line below is not written for it.
        return;
    }
    // A table class under DIN EN 1992-1-1 or UHPFRC.
    if (BN > 0.0f) {
        int NU = 1;
        // UHPFRC of the 1992 classes: the modulus table is R.2.
        if (KDIN == 2 || (KDIN == 1 && IBW1 >= 130)) {
            NU = 2;
            recio::write(NDA, PF_HEAD_UHPFRC, IBW1, IBW2);
        } else if (KDIN == 3) {
            NU = 2;
            recio::write(NDA, PF_HEAD_UHPFRC_FIBRES, IBW1, IBW2, FASR.F_CFT0);
        } else {
            recio::write(NDA, PF_HEAD_EN, IBW1, IBW2);
        }
        // Written for every table class after its header.
        recio::write(NDA, PF_MODULUS_EN, modulus_origin(KEC), EC, TAB[NU - 1]);
    } else if (S.VS == 0.0f && KDIN >= 2) {
        // The special UHPFRC builder sets VA to 1 for a modulus from its formula, 0 for a given one.
        int NU = 2;
        // VA 0, a given modulus, shows "Eingabewert".
        if (INT(S.VA) == 0) NU = 3;
        // VB 1 overrides either choice with "Formelwert"; otherwise "Tabellenwert" stays.
        if (INT(S.VB) == 1) NU = 1;
        recio::write(NDA, PF_SPECIAL_UHPFRC_COMPUTED, S.FCK, S.FCM, ERL[NU - 1], S.ECM, recio::each(S.AA),
                     recio::each(S.BB));
        // A second report of the same special UHPFRC then takes the given-coefficients branch
        // below.
        S.VS = 1.0f;
    } else if (S.VS == 0.0f) {
        // Special concrete of the EN codes by exponent.
        recio::write(NDA, PF_SPECIAL_EN, TAB[0], S.FCK, S.FCM, S.ECM, S.VA, S.HOZ);
    } else if (KDIN >= 2) {
        // VA 0 gives "Eingabewert", any other value "Tabellenwert".
        const int NU = INT(S.VA) == 0 ? 3 : 2;
        recio::write(NDA, PF_SPECIAL_UHPFRC_GIVEN, S.FCK, S.FCM, ERL[NU - 1], S.ECM, recio::each(S.AA),
                     recio::each(S.BB));
    } else {
        recio::write(NDA, PF_SPECIAL_POLY_EN, S.FCK, S.FCM, S.ECM, recio::each(S.AA), recio::each(S.BB));
    }
    // The common factor line of every EN branch.
    recio::write(NDA, PF_FACTORS_EN, SICH.SFBU, SICH.SFBV, ALFA, ALFM, ALFE,
                 aggregate_factor_note(BN, KDIN, IBW1));
}

// Mean-value method: the realistic law of the builder, scaled with fcR, serves both states.
float mean_value_law(float BN, float ALFA, float GCS, int KEC, float EC, float ALFE, int KDIN, int IBW1,
                     int IBW2, int J) {
    // WERK must hold the unscaled law from its builder: the coefficients are multiplied in place,
    // so a second call without a rebuild scales them twice.
    Werk& W = WERK;
    Dehn& D = DEHN;
    const Sich& F = SICH;
    // fcR = alpha_R * alpha * fck with the factor the law was built with: SICH holds 1.0 after the first
    // call, and a rebuild of the law must come out as the first one.
    const float ALFAR = BEKO.ALFAR;
    // KEH 2 is the kN unit system; it picks the kN row of MEAN_STRENGTH.
    const bool kN = EINH.KEH == 2;

    // Example: BETR 38, ALFAR 0.85, ALFA 0.85, GCS 1 give fcR = 27.455.
    float BRR = W.BETR * ALFAR * ALFA / GCS;
    // With gamma,R acting (SFRS not 0), fcR is also divided by SFR: 27.455 / 1.3 = 21.12.
    if (F.SFRS != 0.0f) BRR = BRR / F.SFR;
    // Each coefficient of the law is scaled by fcR.
    for (int k = 1; k <= 4; ++k) {
        W.B(k) = BRR * W.B(k);
        // A becomes a copy of B, so one law serves the ultimate state and deformations alike.
        W.A(k) = W.B(k);
    }
    // The initial slope of a polynomial in eps is its first coefficient.
    W.EB = W.B(1);
    // G = E / (2 (1 + nu)); with Poisson's ratio QDZ = 0.2, GB = EB / 2.4.
    W.GB = W.EB / (2.0f * STEU.QDZ + 2.0f);
    // The ultimate-state strain limits take the deformation values, as
    // use_deformation_law_for_ultimate_state does.
    D.EPS2 = D.EPSDV;
    D.EPSD = D.EPSDU;
    D.EPSZ = D.EPSZV;

    reserve_lines(J);
    const int NDA = EINAUS.NDA;
    // A special concrete has a class code of zero or below.
    const bool special = BN <= 0.0f;
    if (KDIN == 0) {
        recio::write(NDA, MEAN_HEAD_DIN, F.SFR);
        if (special)
            recio::write(NDA, MEAN_SPECIAL_DIN, SOBE.FCK, SOBE.FCM, EC);
        else
            recio::write(NDA, MEAN_CLASS_DIN, IBW1, IBW2, modulus_origin(KEC), EC);
        recio::write(NDA, MEAN_FACTORS_DIN, ALFAR, ALFA, GCS, BEKO.ALFAER, ALFE,
                     aggregate_factor_note(BN, KDIN, IBW1));
    } else {
        recio::write(NDA, MEAN_HEAD_EN, F.SFR);
        if (special)
            recio::write(NDA, MEAN_SPECIAL_EN, SOBE.FCK, SOBE.FCM, EC);
        else
            recio::write(NDA, MEAN_CLASS_EN, IBW1, IBW2, modulus_origin(KEC), EC, TAB[0]);
        recio::write(NDA, MEAN_FACTORS_EN, ALFAR, ALFA, BEKO.ALFAER, ALFE,
                     aggregate_factor_note(BN, KDIN, IBW1));
    }
    // GCS below 1 writes no strength line.
    if (GCS >= 1.0f) {
        // The layout's field count matches the branch below that writes it.
        const char* layout = MEAN_STRENGTH[kN][F.SFRS != 0.0f][GCS > 1.0f];
        if (F.SFRS == 0.0f) {
            if (GCS == 1.0f)
                recio::write(NDA, layout, ALFAR, ALFA, W.BETR, BRR);
            else
                recio::write(NDA, layout, ALFAR, ALFA, W.BETR, GCS, BRR);
        } else {
            if (GCS == 1.0f)
                recio::write(NDA, layout, ALFAR, ALFA, W.BETR, F.SFR, BRR);
            else
                recio::write(NDA, layout, ALFAR, ALFA, W.BETR, GCS, F.SFR, BRR);
        }
    }
    // Reports the moduli just derived from the scaled law.
    recio::write(NDA, MEAN_STATE_ONE, W.EB, W.GB, EINH.NDK);
    // Both reports call the shared weight line with an indent of 5.
    write_poisson_and_unit_weight(5);
    // Negative zeros print as 0.
    recio::write(NDA, MEAN_LAW, recio::each(law_coefficients_as_printed(W.A)));
    // ecu = EPSD, ec1 = EPSDV, eu = EPSZ, ect = EPSBZ.
    recio::write(NDA, MEAN_STRAINS, D.EPSD, D.EPSDV, D.EPSZ, D.EPSBZ);
    // A tensile strain above 0.1 per mille adds the warning; BETON budgets two lines for it.
    if (D.EPSBZ > 0.0001f) recio::write(NDA, TENSION_WARNING);

    // The later checks apply gamma,R to the resistances and see no partial factor of concrete.
    SICH.SFBU = 1.0f;
    // keep_mean_value_factors, if called after this, would store these ones as ALFAR and ALFAER.
    SICH.SFBV = 1.0f;
    // fcR; BETON stores it negated in TBEW.FCD.
    return BRR;
}

// Partial-factor method: design law for the ultimate state, mean-value law for deformations.
float partial_factor_law(float BN, float ALFA, float ALFM, float GCS, int KEC, float EC, float ALFI,
                         float ALFE, float PHIEFF, int KDIN, int IBW1, int IBW2, int J) {
    // As in mean_value_law, WERK.A and WERK.B are scaled in place and must come unscaled from the
    // builder.
    Werk& W = WERK;
    Dehn& D = DEHN;
    Sich& F = SICH;
    // Sign and size of STW select the design law and the coupling of the laws.
    const float STW = STEU.STW;
    const bool kN = EINH.KEH == 2;

    // On entry EB holds the builder's mean modulus; it is kept for the report before EB is
    // overwritten.
    const float ECM = W.EB;
    // fcd = BETR * alpha / (gamma,c * gamma,c'); for example 30 * 0.85 / 1.5 = 17.0.
    const float BRR = W.BETR * ALFA / (F.SFBU * GCS);
    // The deformation strength uses alpha for fcm and gamma,c for deformations.
    const float BPP = W.BETP * ALFM / (F.SFBV * GCS);
    // The modulus is divided by the same factors as fcm.
    W.EB = ECM * ALFM / (F.SFBV * GCS);
    for (int k = 1; k <= 4; ++k) {
        // The ultimate law scales with fcd, the deformation law with fcm.
        W.A(k) = BRR * W.A(k);
        W.B(k) = BPP * W.B(k);
    }

    // Two lines for the design block; one more for the polynomial header, the DIN alfa,i line and
    // three for a coupling warning.
    J = J + 2;
    if (SOBE.VS != 0.0f) J = J + 1;
    if (KDIN == 0) J = J + 1;
    // STW negative or 1 writes a coupling warning below.
    if (STW < 0.0f || STW == 1.0f) J = J + 3;
    // The budget counts the lines actually written, including the added ones.
    reserve_lines(J);

    // Header and factor lines come from partial_factor_header.
    const int NDA = EINAUS.NDA;
    partial_factor_header(BN, ALFA, ALFM, GCS, KEC, EC, ALFI, ALFE, KDIN, IBW1, IBW2);
    // GCS above 1 shows the product gamma,c * gamma,c'; GCS below 1 writes no design line.
    if (GCS > 1.0f)
        recio::write(NDA, PF_DESIGN[kN][1], ALFA, W.BETR, F.SFBU, GCS, BRR, ALFM, W.BETP, F.SFBV, GCS, BPP,
                     ALFM, ECM, F.SFBV, GCS, W.EB);
    else if (GCS == 1.0f)
        recio::write(NDA, PF_DESIGN[kN][0], ALFA, W.BETR, F.SFBU, BRR, ALFM, W.BETP, F.SFBV, BPP, ALFM, ECM,
                     F.SFBV, W.EB);
    // PHIEFF is also what divides EB below.
    if (PHIEFF > 0.0f) recio::write(NDA, PF_CREEP, PHIEFF);

    // Creep lowers the state-I modulus; the design-value line above shows it undivided.
    W.EB = W.EB / (1.0f + PHIEFF);
    // Shear modulus from the creep-reduced EB.
    W.GB = W.EB / (2.0f * STEU.QDZ + 2.0f);

    // 1E6 in the force unit scaled by EINH.FKR decides the printed form.
    const float TEN_GPA = EINH.FKR * 1000000.0f;
    // Both moduli at least 10 GPa use the 2P form, only EB the mixed one, otherwise 1P.
    if (W.EB >= TEN_GPA && W.GB >= TEN_GPA)
        recio::write(NDA, PF_STATE_ONE_LARGE, W.EB, W.GB, EINH.NDK);
    else if (W.EB >= TEN_GPA)
        recio::write(NDA, PF_STATE_ONE_MIXED, W.EB, W.GB, EINH.NDK);
    else
        recio::write(NDA, PF_STATE_ONE_SMALL, W.EB, W.GB, EINH.NDK);
    // The weight line shows the unscaled STEU values.
    write_poisson_and_unit_weight(5);

    // Law lines follow only for the cases below: polynomial, |STW| of at most 1, or |STW| equal to
    // 2.
    recio::write(NDA, PF_LAW_HEAD);
    // Printed copies; the WERK coefficients themselves stay as they are.
    const FVec<float, 4> A = law_coefficients_as_printed(W.A), B = law_coefficients_as_printed(W.B);
    // The sign of STW chooses only the coupling, not the law's form.
    const float ASTW = std::fabs(STW);
    // Polynomial laws are reported as such whatever STW is.
    if (SOBE.VS != 0.0f)
        recio::write(NDA, PF_LAW_POLYNOMIAL, recio::each(A), recio::each(B));
    else if (ASTW <= 1.0f)
        recio::write(NDA, PF_LAW_PARABOLA, recio::each(A), recio::each(B));
    else if (ASTW == 2.0f)
        recio::write(NDA, PF_LAW_HYPERBOLA, recio::each(A), recio::each(B));
    // The order follows PF_STRAINS.
    recio::write(NDA, PF_STRAINS, D.EPSD, D.EPSDU, D.EPSZ, D.EPSZV, D.EPS2, D.EPSDV, D.EPSBZ);
    // Same bound of 0.1 per mille as in the mean-value report.
    if (D.EPSBZ > 0.0001f) recio::write(NDA, TENSION_WARNING);

    // Coupling of the two laws, after the report.
    if (STW < 0.0f) {
        // The ultimate law serves also for deformations.
        if (STW == -1.0f) recio::write(NDA, WARN_PARABOLA_FOR_DEFORMATIONS);
        // Both negative values copy the ultimate law; any other negative STW copies it without a
        // warning.
        if (STW == -2.0f) recio::write(NDA, WARN_HYPERBOLA_FOR_DEFORMATIONS);
        // Runs after the report, so the report still shows the deformation law as scaled.
        use_ultimate_law_for_deformations();
    } else if (STW == 1.0f) {
        // The mean-value law serves also for the ultimate state.
        recio::write(NDA, WARN_MEAN_LAW_FOR_ULTIMATE);
        // The deformation law, scaled by fcm, becomes the ultimate law too.
        use_deformation_law_for_ultimate_state();
    }
    return BRR;
}

}  // namespace

// Checks the state-I modulus and the deformation law's initial slope after BETON has scaled them.
bool concrete_moduli_usable() {
    // 1E8 Mp/m^2 (1E6 N/mm^2), the bound of the given modulus of record Nr.4 and of the steel moduli:
    // within it every state-I stiffness of the largest section the input allows stays below about 2E18
    // kNm^2 (see the corner bound of record Nr.3).
    const float MAX_MODULUS = 1.0e8f * EINH.FKR;
    // Magnitudes only: a negative modulus is bounded too.
    if (std::fabs(WERK.EB) < MAX_MODULUS && std::fabs(WERK.B(1)) < MAX_MODULUS) return true;
    // Refuses record Nr.6, naming the fields whose values feed the modulus.
    refuse_record(
        "( / ' ***> E-Modul des Betons für Zustand I oder Anfangssteigung seiner Arbeitslinie' /"
        " 6X 'für Verformungen nicht unter 1E6 N/mm^2: E-Modul, alpha_E und Faktor auf' /"
        " 6X 'fcm (Satz Nr.4) und die Beiwerte des Satzes Nr.6 prüfen' /"
        " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.6        <***' / )");
    // Reached only if refuse_record returns.
    return false;
}

// Writes Poisson's ratio and the concrete's unit weight in the force unit of EINH.KEH.
void write_poisson_and_unit_weight(int indent) {
    // Two decimals in kN/m^3 and five in MN/m^3 show the usual weights (25 kN/m^3, 0.025 MN/m^3); a value
    // given with more decimals is shown with them, up to four more, else in the exponent form.
    const bool kN = EINH.KEH == 2;
    // The base count of decimals: 2 in kN/m^3, 5 in MN/m^3.
    const int least = kN ? 2 : 5;
    // At most four decimals more than the base count are tried.
    const int d = decimals_given(STEU.GBET, least, least + 4);
    // The exponent form, used when no count of decimals shows the value.
    std::string weight = "1P E10.3";
    if (d >= 0) {
        weight = "F";
        // Width for four places before the point; 25 kN/m^3 gives F7.2, "  25.00"; 0.025 MN/m^3
        // gives F8.5, " 0.02500".
        weight += std::to_string(d + (kN ? 5 : 3));
        weight += '.';
        weight += std::to_string(d);
    }
    std::string layout = "( ";
    layout += std::to_string(indent);
    layout += "X 'Querdehnungszahl =' F5.2 6X 'Eigenlast des Betons =' ";
    layout += weight;
    layout += kN ? " ' kN/m^3' )" : " ' MN/m^3' )";
    // QDZ fills the F5.2 field, GBET the chosen one.
    recio::write(EINAUS.NDA, layout, STEU.QDZ, STEU.GBET);
}

// The coefficients as the law lines show them.
FVec<float, 4> law_coefficients_as_printed(const FVec<float, 4>& C) {
    FVec<float, 4> P;
    // -0.0 compares equal to 0 and becomes +0.0, so no "-0.000E+00" is printed.
    for (int I = 1; I <= 4; ++I) P(I) = C(I) == 0.0f ? 0.0f : C(I);
    return P;
}

// A negative KDIN never lets the factor act.
bool aggregate_factor_acts(float BN, int KDIN, int IBW1) {
    return KDIN >= 0 && aggregate_factor_note(BN, KDIN, IBW1).empty();
}

// STW negative under the partial-factor method (SFR at most 1): deformations take the design law.
// Under DIN 1045-1 this is always the parabola; otherwise it is the hyperbola when |STW| is 2, so
// STW = -2 with KDIN 1 gives false.
bool deformations_take_the_parabola(int KDIN) {
    const float STW = STEU.STW;
    return STW < 0.0f && SICH.SFR <= 1.0f && (KDIN == 0 || INT(std::fabs(STW)) != 2);
}

// Copies ultimate into deformation: law coefficients, strain limits and the SFSU and SFVU factors.
void use_ultimate_law_for_deformations() {
    for (int k = 1; k <= 4; ++k) WERK.B(k) = WERK.A(k);
    DEHN.EPSDV = DEHN.EPS2;
    DEHN.EPSZV = DEHN.EPSZ;
    DEHN.EPSDU = DEHN.EPSD;
    SICH.SFSV = SICH.SFSU;
    SICH.SFVV = SICH.SFVU;
}

// Mirror of use_ultimate_law_for_deformations, copying deformation into ultimate.
void use_deformation_law_for_ultimate_state() {
    for (int k = 1; k <= 4; ++k) WERK.A(k) = WERK.B(k);
    DEHN.EPS2 = DEHN.EPSDV;
    DEHN.EPSD = DEHN.EPSDU;
    DEHN.EPSZ = DEHN.EPSZV;
    SICH.SFSU = SICH.SFSV;
    SICH.SFVU = SICH.SFVV;
}

// Entry point: decodes the class, builds and reports the law with the chosen method, and keeps
// fcd.
void BETON(float BN, float ALFA, float ALFM, float GCS, int KEC, float EC, float ALFI, float ALFE,
           float PHIEFF, int KDIN) {
    // A gamma,R above 1 selects the mean-value method.
    const bool meanValue = SICH.SFR > 1.0f;

    // Line budget of the report block.
    int J = 26;
    // The creep line is written only by the partial-factor report.
    if (PHIEFF > 0.0f && !meanValue) J = J + 1;
    // Two lines for the tension warning, whose threshold the reports test the same way.
    if (DEHN.EPSBZ > 0.0001f) J = J + 2;

    // fck and fck,cube of a table class (3037 is C30/37, 100115 is C100/115).
    int IBW1 = 0, IBW2 = 0;
    if (BN > 0.0f) {
        // Codes up to 9999 pack fck * 100 + cube (3037 gives 30 and 37); larger ones pack fck *
        // 1000 + cube (100115 gives 100 and 115).
        const int IQ = BN <= 9999.0f ? 100 : 1000;
        const int N = INT(BN);
        IBW1 = N / IQ;
        IBW2 = N - IQ * IBW1;
    }

    const float BRR =
        meanValue ? mean_value_law(BN, ALFA, GCS, KEC, EC, ALFE, KDIN, IBW1, IBW2, J)
                  : partial_factor_law(BN, ALFA, ALFM, GCS, KEC, EC, ALFI, ALFE, PHIEFF, KDIN, IBW1, IBW2, J);
    // The design strength is stored negative, as a compressive stress.
    TBEW.FCD = -BRR;
}

// Must run before BETON: mean_value_law reads BEKO.ALFAR and then sets SICH.SFBU and SFBV to 1.
void keep_mean_value_factors() {
    if (SICH.SFR > 1.0f) {
        // Under the mean-value method SFBU holds alpha_R; 0 or less defaults to 0.85.
        BEKO.ALFAR = SICH.SFBU > 0.0f ? SICH.SFBU : 0.85f;
        BEKO.ALFAER = SICH.SFBV > 0.0f ? SICH.SFBV : 0.85f;
    } else {
        // The partial-factor method uses no alpha_R.
        BEKO.ALFAR = 0.0f;
        BEKO.ALFAER = 0.0f;
    }
}

}  // namespace talvor
