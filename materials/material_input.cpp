#include "materials/material_input.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/faulty_line.h"
#include "frame/input_bounds.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "frame/section_protocol.h"
#include "materials/concrete_classes.h"
#include "materials/creep_record.h"
#include "materials/design_values.h"
#include "materials/fibre_values.h"
#include "materials/given_concrete_laws.h"
#include "materials/law_builders.h"
#include "materials/new_code_readers.h"
#include "materials/old_code_path.h"
#include "materials/records.h"
#include "materials/table_class_laws.h"
#include "materials/torsion_record.h"
#include "platform/errors.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Force unit by KEH: one megapond in the unit, and the unit's text.
constexpr float FAKT[3] = {1.0f, 0.01f, 10.0f};
constexpr const char* KRAFT[3] = {"Mp", "MN", "kN"};

// Strengths of a special concrete [N/mm^2] below this magnitude: the class label has four digits.
constexpr float MAX_STRENGTH = 10000.0f;
// A concrete modulus given [10^3 N/mm^2] lies from MIN_MODULUS to MAX_MODULUS: from a lightweight concrete
// of about 1000 kg/m^3 (DIN EN 1992-1-1, 11.3.2: Ecm times (rho/2200)^2, some 5.5) to beyond UHPFRC (about
// 50) and any high-strength concrete (Table 3.1: at most 44). A modulus ten times its value (350 for 35)
// or a tenth of it (3.3 for 33) lies outside; within them the laws' polynomials and the state-I values stay
// far within 4-byte reals.
constexpr float MIN_MODULUS = 5.0f;
constexpr float MAX_MODULUS = 100.0f;
// The exponent n of the parabola-rectangle diagram of a special concrete: 2.0 up to C50/60, down to 1.4
// for C90/105 (DIN EN 1992-1-1, Table 3.1). A value given lies from 1.0 to 2.5; 20 for 2.0 made the law a
// block and turned a "k e i n e" into an "eingeschränkt".
constexpr float MIN_EXPONENT = 1.0f;
constexpr float MAX_EXPONENT = 2.5f;
// The mean strength of a special concrete lies from its characteristic strength to three times it: fcm =
// fck + 8 N/mm^2 after DIN EN 1992-1-1 (Table 3.1: 1.67 times for C12/15), and after DIN 1045:1988 beta,Wm
// = beta,WN + 5 N/mm^2 over the calculation value beta,R (B 25: 30 over 17.5, 1.7 times; the lower classes
// of that code reach about 2, their values not checked here). fcm ten times its value turned a "k e i n e"
// into an "ausreichend", fcm below fck ended in the message of the limit moment, which blamed alpha_E.
constexpr float MAX_MEAN_STRENGTH_RATIO = 3.0f;
// A creep coefficient given: the final creep coefficients of the codes lie below 7 (DIN EN 1992-1-1,
// Figure 3.1, for a loading at one day in dry air); 20 for 2.0 ran the fit of the concrete law out of its
// points without naming a record.
constexpr float MAX_CREEP = 10.0f;
// Poisson's ratio of concrete: 0.2 in every code (DIN EN 1992-1-1, 3.1.3 (4), which allows 0 for
// cracked concrete; the state-I shear modulus takes the uncracked value). A value given lies from 0.1 to
// 0.5; 0.02 for 0.2 raised the shear modulus by 18 % and turned a "k e i n e" into an "ausreichend".
constexpr float MIN_POISSON = 0.1f;
// The factors of record Nr.4 lie where the codes put them: alpha for fcd 0.85 to 1.0 (DIN 1045:1988: 0.7
// from beta,Wm to beta,P), the factor on fcm and Ecm 0.85 to 1.0, alpha_E of the aggregate 0.7 to 1.2
// (DIN EN 1992-1-1, 3.1.3). A value given outside 0.5 to 1.5 is no value of any code but a slip: a
// record typed five columns to the left reads 25 as alpha_E and no unit weight.
constexpr float MIN_CODE_FACTOR = 0.5f;
constexpr float MAX_CODE_FACTOR = 1.5f;
// Poisson's ratio of an isotropic material: at most 0.5.
constexpr float MAX_POISSON = 0.5f;

// Messages of the material records.
constexpr const char* MSG_4 =
    "( / ' ***> Fehlerhafte Kenndaten für Beton' / 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
// The code selector of record Nr.4 outside its range, named in the message.
constexpr const char* MSG_4_CODE =
    "( / ' ***> Norm KDIN (Spalten 11-12) nicht 0, 1, 2 oder 3' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
constexpr const char* MSG_4_OLD_CODE =
    "( / ' ***> Norm KDIN (Spalten 11-12) 2 oder 3 mit einer Klasse nach' /"
    " 6X 'DIN 1045:1988 (Kennzahl unter 1000): dort nur 0 oder 1' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
// A field of record Nr.4 outside its range, named in the message.
constexpr const char* MSG_4_POISSON =
    "( / ' ***> Querdehnzahl (Spalten 13-20) nicht von 0.1 bis 0.5; 0 heißt 0.2' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
constexpr const char* MSG_4_ALPHA =
    "( / ' ***> Beiwert alpha (Spalten 21-30) nicht zwischen 0.5 und 1.5' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
constexpr const char* MSG_4_MODULUS =
    "( / ' ***> E-Modul EC des Betons (Spalten 31-35) weder 0 noch 1 noch von 5 bis 100:' /"
    " 6X 'in 10^3 N/mm^2 (33.5 für 33 500 N/mm^2); 0 heißt Formel, 1 Tabellenwert' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
constexpr const char* MSG_4_CREEP =
    "( / ' ***> Kriechzahl phi (Spalten 41-45) größer 10; negativ heißt aus Satz Nr.4.3' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
constexpr const char* MSG_4_ALPHA_E =
    "( / ' ***> Beiwert alpha_E (Spalten 51-55) nicht zwischen 0.5 und 1.5; 0 heißt 1.0' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
constexpr const char* MSG_4_FCM =
    "( / ' ***> Faktor auf fcm (Spalten 56-60) nicht zwischen 0.5 und 1.5' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
constexpr const char* MSG_4_WEIGHT =
    "( / ' ***> Negative Wichte des Betons (Spalten 61-70); 0 heißt ohne Eigenlast' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
constexpr const char* MSG_4_HEAVY =
    "( / ' ***> Wichte des Betons (Spalten 61-70) nicht unter 0.1 MN/m^3 (100 kN/m^3)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )";
// Unit weights below 0.5 Mp/m^3 (0.005 MN/m^3, 5 kN/m^3) are no concrete: the lightest lightweight
// concrete of DIN EN 1992-1-1 (density class D1.0, Table 11.1) weighs 8 kN/m^3 and more. A tenth of 25
// kN/m^3 all but took the self weight away and turned a "k e i n e" into an "ausreichend" without a word;
// such a unit weight is computed as given (a girder of nearly no self weight may be a test of the method)
// and every verdict says so. Unit weights from 10 Mp/m^3 on (0.1 MN/m^3, 100 kN/m^3: four times that of
// normal concrete) are no concrete and are refused. Below this bound the self weight of the largest girder
// the input allows (corners within 100 m, a gross area below 4e4 m^2; a span below 1000 m, L^2/8 below
// 1.25e5 m^2), factored by the largest factors (gamma,R of record Nr.6 up to 3, gamma_G of record Nr.K12 up
// to 10), gives a midspan moment below 2e13 kNm: its square, the resultant of two moments, stays far within
// 4-byte reals (3.4e38).
constexpr float MIN_UNIT_WEIGHT_MP = 0.5f;
constexpr float MAX_UNIT_WEIGHT_MP = 10.0f;
constexpr const char* MSG_41 =
    "( / ' ***> Fehlerhafte Daten bei Sonderbeton' / 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.1 <***' / )";
// A field of record Nr.4.1 outside its range: the lines of the message name it and its columns.
std::string special_message(const std::vector<std::string>& lines) {
    std::string layout = "( / ' ***> Sonderbeton: " + lines.front() + "' /";
    for (std::size_t i = 1; i < lines.size(); ++i) layout += " 6X '" + lines[i] + "' /";
    return layout + " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.1 <***' / )";
}
// The first field of record Nr.4.1 that gives no law of a concrete, in the order of the columns, or an
// empty list. A law rises from the origin to a strength: strengths of at least 1 N/mm^2 (the law fits
// take fck in whole N/mm^2 from the class code, and a strength of 0 would divide the design law by zero;
// UHPFRC takes fck = fcm - 12), a mean strength from the characteristic one to MAX_MEAN_STRENGTH_RATIO
// times it, a modulus given that a concrete has (given polynomials need one), a parabola exponent and a
// hyperbola factor k of DIN EN 1992-1-1 given within the codes' range (0: the defaults), and Grasser's a
// of DIN 1045:1988, the initial slope of his hyperbola, positive.
std::vector<std::string> special_concrete_fault(bool oldCode, int KDIN) {
    const Sobe& s = SOBE;
    const auto number = [](float v) {
        char text[24];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
        return std::string(text);
    };
    if (KDIN == 3) {
        if (!above(s.FCM, 12.0))
            return {"fcm (Spalten 11-20) nicht größer 12 N/mm^2:", "beim UHFB ist fck = fcm - 12"};
    } else {
        if (!not_below(s.FCK, 1.0)) return {"fck (Spalten 1-10) unter 1 N/mm^2"};
        if (!(not_below(s.FCM, s.FCK) && not_above(s.FCM, MAX_MEAN_STRENGTH_RATIO * s.FCK)))
            return {
                "fcm (Spalten 11-20) nicht das 1- bis 3-fache",
                "von fck (Spalten 1-10): fcm = " + number(s.FCM) + ", fck = " + number(s.FCK) + " N/mm^2"};
    }
    if (s.ECM == 0.0f && s.VS != 0.0f && KDIN <= 1)
        return {"E-Modul (Spalten 21-30) leer oder 0: die Polynome", "(VS, Spalten 71-80) brauchen ihn"};
    if (s.ECM != 0.0f && !(not_below(s.ECM, MIN_MODULUS) && not_above(s.ECM, MAX_MODULUS)))
        return {"E-Modul (Spalten 21-30) nicht 0 und nicht von 5 bis 100:",
                "in 10^3 N/mm^2 (33.5 für 33 500 N/mm^2)"};
    if (KDIN == 3 || s.VS != 0.0f) return {};
    if (s.HOZ != 0.0f && !(not_below(s.HOZ, MIN_EXPONENT) && not_above(s.HOZ, MAX_EXPONENT)))
        return {"Exponent n (Spalten 31-40) nicht 0 und nicht von 1.0 bis 2.5;", "0 heißt 2.0"};
    if (oldCode && !(s.VA > 0.0f))
        return {"Grasser-Beiwert a (Spalten 41-50) nicht größer 0:",
                "die Anfangssteigung der Hyperbel nach DIN 1045:1988, die ein Betrag",
                "der Betonkennzahl BN (Satz Nr.4, Spalten 1-10) unter 1000 wählt"};
    if (!oldCode && KDIN == 1 && s.VA != 0.0f &&
        !(not_below(s.VA, MIN_CODE_FACTOR) && not_above(s.VA, MAX_CODE_FACTOR)))
        return {"Beiwert k (Spalten 41-50) nicht 0 und nicht von 0.5 bis 1.5:",
                "der Faktor 1.05 in k = 1,05 Ecm |eps,c1| / fcm; 0 heißt 1.05"};
    return {};
}
constexpr const char* MSG_41K_SLOPE =
    "( / ' ***> Polynom des Sonderbetons ohne positive Anfangssteigung c1' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.1      <***' / )";
constexpr const char* MSG_41K =
    "( / ' ***> Fehlerhafte Daten bei Sonderbeton Koeffizienten' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.1      <***' / )";
constexpr const char* MSG_42 =
    "( / ' ***> Fehlerhafte Daten bei U H F B  Faserangaben' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.2 <***' / )";
// f_cft0 of record Nr.4.2 is the number of the fibre performance class (1.5 for L1.5). The classes of the
// UHPFRC guideline lie within 0.5 to 5 N/mm^2; 0 means no fibre action. A value outside is a decimal point
// one place off (15 or 0.15 for 1.5), which raised M_Rd by up to 14 % or took the fibres away.
constexpr float MIN_FIBRE_CLASS = 0.5f;
constexpr float MAX_FIBRE_CLASS = 5.0f;
constexpr const char* MSG_42_CLASS =
    "( / ' ***> f_cft0 (Spalten 1-5) weder 0 noch von 0.5 bis 5.0 N/mm^2:' /"
    " 6X 'die Leistungsklasse der Fasern (1.5 für L1.5)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.2 <***' / )";
// The factors of record Nr.4.2 after f_cft0, in the order of their columns. Each is given or takes its
// default (0, also a blank field), but for alpha_V and alpha_T, which are taken as read (0: no fibre action
// at the support); a negative value is refused like one beyond its range (gamma_cf typed -1.5 was taken as
// blank). Their ranges follow from what they are: alpha_V, alpha_T, alpha_cf, kappa_F, beta, eta_F
// and the factor of f_cftd,M+N reduce a strength and lie at most at 1 (the guideline's values: 1, 0.85,
// 2/3, 0.37, 0.7, 0.95); the partial factor gamma_cf of Table R.1 is at least 1 (1.5; at most 3, as the
// factors of record Nr.6); the crack width w_u is 0.4 mm. The lower bounds of 0.1 (0.1 mm for w_u) lie
// below every value of the guideline and refuse a decimal point one place off (0.067 for 2/3, 0.04 for
// 0.4 mm). A value beyond them was read silently: kappa_F typed 67 (per cent of 2/3) gave f_cftd =
// 75.9 N/mm^2 and turned a "k e i n e" of 0.949 into 2.162; alpha_V = 100 took the stirrups at the support
// away.
struct FibreFactor {
    float value;
    const char* name;
    const char* columns;
    float least, most;
    bool defaulted;       // 0 takes the default; else the value is taken as read
    const char* meaning;  // the second line of the message
};
constexpr const char* MSG_42_FACTOR =
    "( / ' ***> ' A ' (Spalten ' A ') ' A ' von ' F3.1 ' bis ' F3.1 A ':' /"
    " 6X A /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.2 <***' / )";
// The first factor of record Nr.4.2 outside its range, refused naming it and its columns; true when none.
bool fibre_factors_usable() {
    const Fasr& f = FASR;
    const Uhfb& u = UHFB;
    const FibreFactor factors[] = {
        {u.ALFV, "alpha_V", "6-10", 0.0f, 1.0f, false,
         "Faktor auf f_cftd für die Querkraft am Auflager; 0 heißt ohne Fasern"},
        {u.ALFT, "alpha_T", "11-15", 0.0f, 1.0f, false,
         "Faktor auf f_cftd für die Torsion am Auflager; 0 heißt ohne Fasern"},
        {f.ALFACF, "alpha_cf", "16-20", 0.1f, 1.0f, true,
         "Beiwert der Langzeitauswirkung, eine Abminderung; 0 heißt 0.85"},
        {f.GAMACF, "gamma_cf", "21-25", 1.0f, 3.0f, true,
         "Teilsicherheitsbeiwert der Fasern nach Tab. R.1; 0 heißt 1.5"},
        {f.FKAP, "kappa_F", "26-30", 0.1f, 1.0f, true,
         "Beiwert der Faserorientierung (0.67 für 2/3); 0 heißt 2/3"},
        {f.BETA, "beta", "31-35", 0.1f, 1.0f, true, "Beiwert von f_R,1k auf f_cft0 (R.3.30); 0 heißt 0.37"},
        {u.ETAF, "eta_F", "36-40", 0.1f, 1.0f, true,
         "Beitrag der Fasern zum Querkraftwiderstand; 0 heißt 0.7"},
        {u.FCMN, "f_cftd,M+N", "41-45", 0.1f, 1.0f, true,
         "Beiwert des Faserspannungsblocks im GZT; 0 heißt 0.95"},
        {u.WU, "w_u", "46-50", 0.1f, 1.0f, true,
         "Grenzwert der Rissöffnung in mm (0.4 für 0,4 mm); 0 heißt 0.4"},
    };
    for (const FibreFactor& k : factors) {
        if (k.defaulted && k.value == 0.0f) continue;
        if (not_below(k.value, k.least) && not_above(k.value, k.most)) continue;
        refuse_record_naming(EchoLayout::Plain, MSG_42_FACTOR, std::string_view(k.name),
                             std::string_view(k.columns),
                             std::string_view(k.defaulted ? "weder 0 noch" : "nicht"), k.least, k.most,
                             std::string_view(k.name[0] == 'w' ? " mm" : ""), std::string_view(k.meaning));
        return false;
    }
    return true;
}
constexpr const char* MSG_5 =
    "( / ' ***> Fehlerhafte Daten bei Randverzerrungen' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.5    <***' / )";
// Limit strains of record Nr.5, absolute: the steel's positive, from 3 to 100 per mille (the codes give 5,
// DIN 1045:1988, to 50), the concrete's compressive strains negative, from 1 to 20 per mille (DIN EN
// 1992-1-1, Table 3.1: 1.75 to 3.5; the codes give at most 4.5), the strain at the peak of a law not beyond
// its ultimate strain. A strain typed in per mille (-3.5 for -0.0035) or one field of six given alone (the
// others then counted as 0) ended in an equilibrium that gave up; ec2 a tenth of its value (-0.0002) made
// the ultimate law a block and turned a "k e i n e" into an "eingeschränkt"; ec1u a tenth of its value,
// and ec1 and ec1u swapped, ended in the abort of the fit of the law (ZWAPU), which names no field.
constexpr float MIN_STEEL_STRAIN = 0.003f;
constexpr float MAX_STEEL_STRAIN = 0.1f;
constexpr float MAX_COMPRESSIVE_STRAIN = 0.02f;
constexpr float MIN_COMPRESSIVE_STRAIN = 0.001f;
constexpr const char* MSG_5_PARTIAL =
    "( / ' ***> Randverzerrungen unvollständig: ' A ' (Spalten ' A ') leer oder 0;' /"
    " 6X 'die Spalten 1-60 ganz leer lassen (Werte der Norm) oder alle sechs angeben' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.5    <***' / )";
constexpr const char* MSG_5_STEEL =
    "( / ' ***> Randverzerrung ' A ' (Spalten ' A ') nicht von 0.003 bis 0.1:' /"
    " 6X 'Dehnungen des Stahls positiv und absolut (0.025 für 25 Promille)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.5    <***' / )";
constexpr const char* MSG_5_CONCRETE =
    "( / ' ***> Randverzerrung ' A ' (Spalten ' A ') nicht von -0.02 bis -0.001:' /"
    " 6X 'Stauchungen des Betons negativ und absolut (-0.0035 für -3.5 Promille)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.5    <***' / )";
constexpr const char* MSG_5_ORDER =
    "( / ' ***> Randverzerrung ' A ' (Spalten ' A ') dem Betrag nach größer als ' A /"
    " 6X '(Spalten ' A '): die Stauchung beim Spannungsmaximum liegt vor der Bruch-' /"
    " 6X 'stauchung; die beiden Felder vertauscht?' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.5    <***' / )";

// The first field of record Nr.5 that the laws cannot take, refused with its name and columns: none when
// the six are all blank (the code's values), else each must be given and lie in its range, and each law's
// strain at its peak must lie within its ultimate strain.
void limit_strains_usable() {
    if (limit_strains_blank()) return;
    const Dehn& d = DEHN;
    struct Field {
        float value;
        const char* name;
        const char* columns;
        bool steel;
    };
    const Field fields[6] = {{d.EPSZ, "esu", "1-10", true},    {d.EPS2, "ec2", "11-20", false},
                             {d.EPSD, "ec2u", "21-30", false}, {d.EPSZV, "euk", "31-40", true},
                             {d.EPSDV, "ec1", "41-50", false}, {d.EPSDU, "ec1u", "51-60", false}};
    for (const Field& f : fields) {
        if (f.value != 0.0f) continue;
        return refuse_record_naming(EchoLayout::Plain, MSG_5_PARTIAL, std::string_view(f.name),
                                    std::string_view(f.columns));
    }
    for (const Field& f : fields) {
        const bool usable =
            f.steel
                ? not_below(f.value, MIN_STEEL_STRAIN) && not_above(f.value, MAX_STEEL_STRAIN)
                : not_above(f.value, -MIN_COMPRESSIVE_STRAIN) && not_below(f.value, -MAX_COMPRESSIVE_STRAIN);
        if (usable) continue;
        return refuse_record_naming(EchoLayout::Plain, f.steel ? MSG_5_STEEL : MSG_5_CONCRETE,
                                    std::string_view(f.name), std::string_view(f.columns));
    }
    // The peak strain of the ultimate law (ec2) and of the deformation law (ec1) against their ultimate
    // strains (ec2u, ec1u), both negative.
    for (const auto& [peak, ultimate] : {std::pair{fields[1], fields[2]}, std::pair{fields[4], fields[5]}}) {
        if (peak.value >= ultimate.value) continue;
        return refuse_record_naming(EchoLayout::Plain, MSG_5_ORDER, std::string_view(peak.name),
                                    std::string_view(peak.columns), std::string_view(ultimate.name),
                                    std::string_view(ultimate.columns));
    }
}
constexpr const char* MSG_6 =
    "( / ' ***> Fehlerhafte Daten bei Sicherheitsbeiwerten' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.6        <***' / )";
// A factor of record Nr.6 that is given (positive) lies within these bounds: partial factors of the codes
// lie from 1.0 to 1.5 (the safety factors of DIN 1045:1988 up to 2.1), the factors of the mean-value
// method from 0.85 to 1.1, gamma,R at 1.3. A value outside 0.5 to 3.0 is no value of any code but a slip:
// a line of bars read as record Nr.6, when its blank line is missing, gives gamma,s = 12.
constexpr float MIN_SAFETY_FACTOR = 0.5f;
constexpr float MAX_SAFETY_FACTOR = 3.0f;
// Where the factors are partial factors of the check (gamma,R up to 1, and always under DIN 1045:1988) they
// divide the strengths, and none lies below 1.0: the codes put gamma,c at 1.5 (1.2 to 1.3 in accidental
// situations, 1.0 under DIN 1045:1988, whose safety lies on the loads) and gamma,s at 1.15 (1.0), for the
// check as for the deformation state. A factor below 1.0 raised a strength without a word: alpha of fcd
// typed into gamma,c (0.85) turned a "k e i n e" of 0.949 into an "ausreichend" of 1.012, 1/1.15 for the
// tendons' gamma,s 1.179. The factors of the mean-value method keep 0.5 to 3.0.
constexpr float MIN_PARTIAL_FACTOR = 1.0f;
// The field of record Nr.6 outside its range, by its columns: in the mean-value method a factor outside 0.5
// to 3.0, else a partial factor outside 1.0 to 3.0, named with the material.
std::string safety_factor_message(int first, bool partial, bool oldCode) {
    const std::string columns = std::to_string(first) + "-" + std::to_string(first + 9);
    if (first == 61)
        return "( / ' ***> gamma,R (Spalten 61-70) größer 3.0' / 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.6        <***' / )";
    if (!partial)
        return "( / ' ***> Beiwert (Spalten " + columns +
               ") nicht zwischen 0.5 und 3.0' / 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.6        <***' / )";
    const std::string name = first <= 11 ? "gamma,c" : "gamma,s";
    const std::string why = oldCode
                                ? "nach DIN 1045:1988 teilen die Beiwerte die Festigkeiten; 0 heißt 1.0"
                                : "mit gamma,R bis 1 (Spalten 61-70) sind die Beiwerte Teilsicherheits-' /"
                                  " 6X 'beiwerte, die die Festigkeiten teilen; 0 heißt Vorgabe";
    return "( / ' ***> Sicherheitsbeiwert " + name + " (Spalten " + columns +
           ") nicht von 1.0 bis 3.0:' / 6X '" + why +
           "' / 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.6        <***' / )";
}

// The fields of the records read here, in the order of their layouts, for naming the one of a line that
// cannot be read.
constexpr RecordField RECORD_4_FIELDS[] = {
    {"BN", 1, 10, false},    {"KDIN", 11, 2, true},  {"QDZ", 13, 8, false},    {"FBP", 21, 10, false},
    {"EC", 31, 5, false},    {"STW", 36, 5, false},  {"PHIEFF", 41, 5, false}, {"ERED", 46, 5, false},
    {"ALFAE", 51, 5, false}, {"FFCM", 56, 5, false}, {"GBET", 61, 10, false},  {"FG0", 71, 10, false},
};
constexpr RecordField RECORD_41_FIELDS[] = {
    {"FCK", 1, 10, false}, {"FCM", 11, 10, false}, {"ECM", 21, 10, false}, {"HOZ", 31, 10, false},
    {"VA", 41, 10, false}, {"VB", 51, 10, false},  {"VC", 61, 10, false},  {"VS", 71, 10, false},
};
// A special UHPFRC reads five fields of record Nr.4.1.
constexpr RecordField RECORD_41_UHPFRC_FIELDS[] = {
    {"FCK", 1, 10, false},  {"FCM", 11, 10, false}, {"ECM", 21, 10, false},
    {"HOZ", 31, 10, false}, {"VS", 41, 10, false},
};
constexpr RecordField COEFFICIENT_FIELDS[] = {
    {"c1", 1, 20, false}, {"c2", 21, 20, false}, {"c3", 41, 20, false}, {"c4", 61, 20, false}};
constexpr RecordField RECORD_42_FIELDS[] = {
    {"f_cft0", 1, 5, false},    {"alpha_V", 6, 5, false},   {"alpha_T", 11, 5, false},
    {"alpha_cf", 16, 5, false}, {"gamma_cf", 21, 5, false}, {"kappa_F", 26, 5, false},
    {"beta", 31, 5, false},     {"eta_F", 36, 5, false},    {"f_cftd,M+N", 41, 5, false},
    {"w_u", 46, 5, false},
};
constexpr RecordField RECORD_5_FIELDS[] = {
    {"esu", 1, 10, false},  {"ec2", 11, 10, false},  {"ec2u", 21, 10, false},   {"euk", 31, 10, false},
    {"ec1", 41, 10, false}, {"ec1u", 51, 10, false}, {"eps,bz", 61, 10, false},
};
constexpr RecordField RECORD_6_FIELDS[] = {
    {"gamma,c", 1, 10, false},  {"gamma,c", 11, 10, false},           {"gamma,s", 21, 10, false},
    {"gamma,s", 31, 10, false}, {"gamma,s", 41, 10, false},           {"gamma,s", 51, 10, false},
    {"gamma,R", 61, 10, false}, {"gamma,R im Gesetz", 71, 10, false},
};

// A line read, or refused with its message, naming the first field that does not convert.
bool read_ok(recio::Io io, const char* message, std::span<const RecordField> fields) {
    if (io == recio::Io::Ok) return true;
    refuse_unreadable(message, io, fields);
    return false;
}

// The class error: the class code of a class of the tables (not negative) names no class. A class code ten
// times its value (30370 for 3037) or a tenth (303.7), record Nr.4 typed some columns off (5060 1 five
// columns to the left reads as 50601), or -0 for a special concrete name no class. The message names the
// record and the fields that choose the class, with the code as read (its decimal up to 1e15, beyond in
// exponent form), and the echo shows the line.
void refuse_class_code(float BN) {
    char text[32];
    if (std::fabs(BN) < 1.0e15f)
        std::snprintf(text, sizeof text, "%s", given_decimals(as_given(BN), 0).c_str());
    else
        std::snprintf(text, sizeof text, "%g", static_cast<double>(BN));
    refuse_record_naming(EchoLayout::Plain,
                         "( / ' ***> Betonkennzahl BN (Satz Nr.4, Spalten 1-10) = ' A ':' /"
                         " 6X 'keine Klasse der Tabelle bei Satz Nr.4 (3037 für C30/37, 45 für B45,' /"
                         " 6X 'negativ ein Sonderbeton); Kennzahl und Norm KDIN (Spalten 11-12) prüfen' /"
                         " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )",
                         std::string_view(text));
}

}  // namespace

float least_concrete_unit_weight() {
    return MIN_UNIT_WEIGHT_MP * EINH.FKR;
}

void WERKST(int& NH, MainArrays& A, int& KDIN, int& KPHI, float& PHIEFF, int& DINPLO, Chars<32>& LEGBKL,
            int& IZ, int& KEC) {
    const int NDE = EINAUS.NDE;
    Bars& b = A.bars;
    Tendons& t = A.tendons;
    LawPlot& lp = A.lawPlot;

    // Force unit of the example.
    EINH.FKR = FAKT[EINH.KEH];
    EINH.NDK = KRAFT[EINH.KEH];

    // Start values of every example.
    KRZA.ZK = " ";
    KPHI = 0;
    SOBE.VS = 0.0f;
    FASR.F_CFT0 = 0.0f;
    UHFB.FCMN = 0.0f;
    UHFB.F_CFTD = 0.0f;
    UHFB.WU = 0.0f;

    // Record Nr.4: the concrete.
    float BN = 0, QDZ = 0, FBP = 0, EC = 0, STW = 0, ERED = 0, ALFAE = 0, FFCM = 0, GBET = 0, FG0 = 0;
    KDIN = 0;
    PHIEFF = 0.0f;
    if (!read_ok(recio::read(NDE, "( F10.0 I2 F8.0 F10.0 6F5.0 2F10.0 )", BN, KDIN, QDZ, FBP, EC, STW, PHIEFF,
                             ERED, ALFAE, FFCM, GBET, FG0),
                 MSG_4, RECORD_4_FIELDS))
        return;
    // A class code of the tables that names no class, before the fields after it: a record typed some
    // columns off shows first in its class code.
    if (!(BN < 0.0f) && !names_table_class(BN)) {
        refuse_class_code(BN);
        return;
    }
    // Combinations no law exists for are refused with the record, like a line that cannot be read: a
    // code selector outside 0..3 and DIN 1045:1988 (class code below 1000) with a selector other than 0
    // or 1 (its records Nr.4.1 and Nr.4.3 follow the selector as read), each naming the field; a special
    // concrete of the UHPFRC guideline without fibre record (no law builder); a law switch whose
    // whole-number part no integer holds; creep coefficients asked of UHPFRC without fibre record (no
    // creep record and no creep rules for it: a creep coefficient of 0 would be unconservative).
    const bool oldCode = std::fabs(BN) < 1000.0f;
    if (KDIN < 0 || KDIN > 3) {
        refuse_record(MSG_4_CODE);
        return;
    }
    if (oldCode && KDIN > 1) {
        refuse_record(MSG_4_OLD_CODE);
        return;
    }
    // A special concrete takes its modulus from record Nr.4.1: the modulus field of record Nr.4 has no
    // effect there and is refused only where it is no modulus at all.
    const char* combination =
        BN < 0.0f && KDIN == 2          ? "BN (Spalten 1-10) negativ mit KDIN = 2 (Spalten 11-12):' /"
                                          " 6X 'einen Sonder-UHFB gibt es nur mit Fasersatz, KDIN = 3"
        : !(std::fabs(STW) < INT_LIMIT) ? "STW (Spalten 36-40) dem Betrag nach nicht unter 2147483648"
        : KDIN == 2 && PHIEFF < 0.0f
            ? "Kriechzahl phi (Spalten 41-45) negativ mit KDIN = 2 (Spalten 11-12):' /"
              " 6X 'Kriechzahlen nach Satz Nr.4.3 gibt es beim UHFB nur mit Fasersatz, KDIN = 3"
        : BN < 0.0f && (EC < 0.0f || (EC > 0.0f && EC < 1.0f))
            ? "EC (Spalten 31-35) beim Sonderbeton negativ oder zwischen 0 und 1:' /"
              " 6X 'sein E-Modul steht in Satz Nr.4.1"
            : nullptr;
    if (combination != nullptr) {
        refuse_record((std::string("( / ' ***> Fehlerhafte Kenndaten für Beton:' / 6X '") + combination +
                       "' / 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 <***' / )")
                          .c_str());
        return;
    }
    // Fields with a physical range, in the order of their columns. Poisson's ratio, alpha and the factor
    // on fcm count as not given when not positive; alpha_E 0 means 1.0, a negative one would turn the
    // modulus round; the modulus field is a choice (0 the formula, 1 the table) or a modulus.
    const auto in_code_range = [](float v) {
        return not_below(v, MIN_CODE_FACTOR) && not_above(v, MAX_CODE_FACTOR);
    };
    const bool modulus =
        EC == 0.0f || EC == 1.0f || (not_below(EC, MIN_MODULUS) && not_above(EC, MAX_MODULUS)) || BN < 0.0f;
    const char* outside = QDZ > 0.0f && !(not_below(QDZ, MIN_POISSON) && not_above(QDZ, MAX_POISSON))
                              ? MSG_4_POISSON
                          : FBP > 0.0f && !in_code_range(FBP)      ? MSG_4_ALPHA
                          : !modulus                               ? MSG_4_MODULUS
                          : above(PHIEFF, MAX_CREEP)               ? MSG_4_CREEP
                          : ALFAE != 0.0f && !in_code_range(ALFAE) ? MSG_4_ALPHA_E
                          : FFCM > 0.0f && !in_code_range(FFCM)    ? MSG_4_FCM
                                                                   : nullptr;
    if (outside != nullptr) {
        refuse_record(outside);
        return;
    }
    // A negative unit weight is no self weight the girder could carry (it would lift the girder); it was
    // taken as none and left the verdict on the unsafe side. 0 keeps its meaning: no self weight.
    if (GBET < 0.0f) {
        refuse_record(MSG_4_WEIGHT);
        return;
    }
    if (!below(GBET, MAX_UNIT_WEIGHT_MP * EINH.FKR)) {
        // A concrete's unit weight in the other force unit: KEH is named too.
        const float other = other_force_unit_factor();
        const bool unit =
            not_below(GBET, MIN_UNIT_WEIGHT_MP * other) && below(GBET, MAX_UNIT_WEIGHT_MP * other);
        return refuse_record_with(MSG_4_HEAVY, unit ? other_force_unit_line() : "");
    }
    // The switch fields of record Nr.4 that decide which records follow it, with their values and places, for
    // the note of a later refusal: a record they ask for left out moves every record after it by a line.
    const std::string line4 = "(Zeile " + std::to_string(recio::position(NDE)) + ", Spalten ";
    const auto typed = [](float v) {
        char text[24];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return std::string(text);
    };
    BEKO.BN = BN;
    BEKO.EC = EC;
    STEU.QDZ = QDZ;
    STEU.STW = STW;
    STEU.GBET = GBET;
    SICH.ERED = ERED;

    // Origin of the modulus.
    KEC = EC == 0.0f ? 0 : (EC == 1.0f ? 1 : 2);

    // Record Nr.4.1 of a special concrete, with the two coefficient lines of user polynomials.
    if (BN < 0.0f) {
        switched_record("Nr.4.1", "BN = " + typed(BN) + " " + line4 + "1-10)");
        Sobe& s = SOBE;
        if (KDIN <= 1) {
            if (!read_ok(recio::read(NDE, "( 8F10.0 )", s.FCK, s.FCM, s.ECM, s.HOZ, s.VA, s.VB, s.VC, s.VS),
                         MSG_41, RECORD_41_FIELDS))
                return;
        } else if (KDIN == 3) {
            if (!read_ok(recio::read(NDE, "( 8F10.0 )", s.FCK, s.FCM, s.ECM, s.HOZ, s.VS), MSG_41,
                         RECORD_41_UHPFRC_FIELDS))
                return;
            s.VA = s.VB = s.VC = 0.0f;
        }
        // Given polynomials describe the law relative to the strength; its modulus comes from the
        // record, and a law without one would leave the section without stiffness (a special UHPFRC
        // takes the formula modulus instead). The class label and the class code of the fit carry
        // fck and fcm as whole numbers of at most four digits.
        if (!below(std::fabs(s.FCK), MAX_STRENGTH))
            return refuse_record(
                special_message({"fck (Spalten 1-10) dem Betrag nach nicht unter 10000 N/mm^2"}).c_str());
        if (!below(std::fabs(s.FCM), MAX_STRENGTH))
            return refuse_record(
                special_message({"fcm (Spalten 11-20) dem Betrag nach nicht unter 10000 N/mm^2"}).c_str());
        if (const std::vector<std::string> fault = special_concrete_fault(oldCode, KDIN); !fault.empty())
            return refuse_record(special_message(fault).c_str());
        if (s.VS != 0.0f) {
            // Each coefficient line starts with the initial slope c1 of its law.
            if (!read_ok(recio::read(NDE, "( 4F20.0 )", recio::each(s.AA)), MSG_41K, COEFFICIENT_FIELDS))
                return;
            if (!(s.AA(1) > 0.0f)) return refuse_record(MSG_41K_SLOPE);
            if (!read_ok(recio::read(NDE, "( 4F20.0 )", recio::each(s.BB)), MSG_41K, COEFFICIENT_FIELDS))
                return;
            if (!(s.BB(1) > 0.0f)) return refuse_record(MSG_41K_SLOPE);
        }
    }

    // Record Nr.4.2: steel fibres.
    if (KDIN == 3) {
        switched_record("Nr.4.2", "KDIN = 3 " + line4 + "11-12)");
        Fasr& f = FASR;
        Uhfb& u = UHFB;
        if (!read_ok(recio::read(NDE, "( 10F5.0 )", f.F_CFT0, u.ALFV, u.ALFT, f.ALFACF, f.GAMACF, f.FKAP,
                                 f.BETA, u.ETAF, u.FCMN, u.WU),
                     MSG_42, RECORD_42_FIELDS))
            return;
        if (f.F_CFT0 != 0.0f &&
            !(not_below(f.F_CFT0, MIN_FIBRE_CLASS) && not_above(f.F_CFT0, MAX_FIBRE_CLASS)))
            return refuse_record(MSG_42_CLASS);
        if (!fibre_factors_usable()) return;
        // The fibre strengths are rounded to tenths of N/mm^2 as integers. Within the ranges above their
        // tenths always fit an integer; the guard keeps the rounding safe should a range ever widen.
        if (!fibre_record_usable()) return refuse_record(MSG_42);
    }

    // Record Nr.4.3: creep, when the creep coefficients are to be computed.
    if (PHIEFF < 0.0f) {
        // The same switch decides the prestress loss of record Nr.8a after the tendons.
        ZLZA.PHIS = Chars<72>("Kriechzahl phi = " + typed(PHIEFF) + " " + line4 + "41-45)");
        switched_record("Nr.4.3", std::string(ZLZA.PHIS.trimmed_view()));
        read_creep_record(KDIN, KDIN != 3 ? 0.0f : (BN < 0.0f ? SOBE.FCM : uhpfrc_class_mean_strength(BN)),
                          BN < 0.0f ? "Nr.4.1" : "Nr.4");
        if (EINAUS.KRW < 0) return;
        PHIEFF = 0.0f;
        KPHI = 1;
    }

    // Records Nr.5 (limit strains) and Nr.6 (safety factors).
    Dehn& d = DEHN;
    if (!read_ok(recio::read(NDE, "( 8F10.0 )", d.EPSZ, d.EPS2, d.EPSD, d.EPSZV, d.EPSDV, d.EPSDU, d.EPSBZ),
                 MSG_5, RECORD_5_FIELDS))
        return;
    limit_strains_usable();
    if (EINAUS.KRW < 0) return;
    Sich& sf = SICH;
    if (!read_ok(recio::read(NDE, "( 8F10.0 )", sf.SFBU, sf.SFBV, sf.SFSU, sf.SFSV, sf.SFVU, sf.SFVV, sf.SFR,
                             sf.SFRS),
                 MSG_6, RECORD_6_FIELDS))
        return;
    // A factor that is not positive takes its default, and gamma,R up to 1 counts as 1; a partial factor of
    // the check that is given lies from 1.0 on.
    const bool partial = oldCode || !(sf.SFR > 1.0f);
    const float least = partial ? MIN_PARTIAL_FACTOR : MIN_SAFETY_FACTOR;
    const float given[6] = {sf.SFBU, sf.SFBV, sf.SFSU, sf.SFSV, sf.SFVU, sf.SFVV};
    for (int i = 0; i < 6; ++i)
        if (given[i] > 0.0f && !(not_below(given[i], least) && not_above(given[i], MAX_SAFETY_FACTOR)))
            return refuse_record(safety_factor_message(1 + 10 * i, partial, oldCode).c_str());
    if (!not_above(sf.SFR, MAX_SAFETY_FACTOR))
        return refuse_record(safety_factor_message(61, partial, oldCode).c_str());

    // Factors handed to the law builders.
    const int KSTW = INT(std::fabs(STW));
    if (ALFAE == 0.0f) ALFAE = 1.0f;
    BEKO.ALFAE = ALFAE;
    // alpha of the design strength as the builders and the rebuilds of the creep steps see it: a value of
    // 0 or less counts as not given (0.85), as for the scaling, so that no law is built with a negative
    // strength. For DIN 1045:1988 FBP itself defaults to 0.7 later; the builders still get 0.85.
    BEKO.ALFAD = FBP > 0.0f ? FBP : 0.85f;
    keep_mean_value_factors();
    const float ALFAD = BEKO.ALFAD, ALFAR = BEKO.ALFAR, ALFAER = BEKO.ALFAER;
    float A0 = 0.0f;

    // The concrete law.
    if (BN < 0.0f) {
        // Special concrete: its class label from fck.
        for (int i = 1; i <= 7; ++i) BEKO.EPSSOB(i) = 0.0f;
        BEKO.EPSSOB(1) = d.EPSZ;
        BEKO.EPSSOB(2) = d.EPS2;
        BEKO.EPSSOB(3) = d.EPSD;
        BEKO.EPSSOB(4) = d.EPSZV;
        BEKO.EPSSOB(5) = d.EPSDV;
        BEKO.EPSSOB(6) = d.EPSDU;
        BEKO.EPSSOB(7) = d.EPSBZ;
        Chars<4> digits;
        NUM_TO_STR(INT(SOBE.FCK), digits);
        Chars<8> name(std::string("C") + std::string(digits.trimmed_view()));
        LEGBKL = std::string("Festigkeitsklasse ") + std::string(name.trimmed_view());
        if (KDIN <= 1) {
            BEKO_S(BN, BEKO.GAMACS, BEKO.EC, A0, ALFAE, PHIEFF, ALFAR, ALFAD, ALFAER, A.law, KDIN, KSTW,
                   lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), DINPLO, IZ);
        } else {
            BEKO_U(BEKO.EC, PHIEFF, BEKO.GAMACS, lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), DINPLO, IZ);
        }
    } else {
        int NAUS = 0;
        BEKLASSE(BN, NAUS, KDIN, DINPLO, LEGBKL);
        if (NAUS == -100)
            throw ProgrammingError("WERKST: class code " + std::to_string(BN) + " passed record Nr.4");
        if (KDIN == 3 || (KDIN == 2 && DINPLO == 7)) {
            UHFB_CLASS_LAW(PHIEFF, lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), DINPLO, IZ);
        } else {
            BEKOAP(BN, DIMS.NV, BEKO.GAMACS, BEKO.EC, A0, ALFAE, PHIEFF, ALFAR, ALFAD, ALFAER, A.law, KDIN,
                   KSTW, lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), IZ);
        }
    }
    if (EINAUS.KRW < 0) return;

    // Section input protocol.
    Outlines& o = A.outline;
    BQAUSG(NH, o.XB.view(), o.YB.view(), o.XBA.view(), o.YBA.view());

    STEU.FG0 = 0.0f;
    STEU.LU = 0;
    if (STEU.QDZ <= 0.0f) STEU.QDZ = 0.2f;

    auto atLeast = [](float& v, float def) {
        if (v <= 0.0f) v = def;
    };
    if (!oldCode) {
        // The newer codes: defaults of the safety format, then bars, tendons and steel.
        atLeast(FBP, 0.85f);
        atLeast(FFCM, 1.0f);
        if (sf.SFR > 1.0f) {
            atLeast(sf.SFBU, 0.85f);
            atLeast(sf.SFBV, 0.85f);
            atLeast(sf.SFSU, 1.05f);
            atLeast(sf.SFSV, 1.1f);
            atLeast(sf.SFVU, 1.1f);
            atLeast(sf.SFVV, 1.1f);
            STEU.STW = 1.0f;
        } else {
            atLeast(sf.SFBU, 1.5f);
            atLeast(sf.SFBV, 1.5f);
            atLeast(sf.SFSU, 1.15f);
            atLeast(sf.SFSV, 1.15f);
            atLeast(sf.SFVU, 1.15f);
            atLeast(sf.SFVV, 1.15f);
            sf.SFR = 1.0f;
        }
        BEKO.FFCM = FFCM;
        STEU.LZA = 0;
        D1045N(NH, b, t, BN, FBP, FFCM, BEKO.GAMACS, KEC, BEKO.EC, A0, ALFAE, PHIEFF, KDIN, KPHI);
        // The fibre block is written also after an abort of the reinforcement readers.
        if (KDIN == 3) FASERN();
    } else {
        // DIN 1045:1988.
        KDIN = -1;
        sf.SFR = 1.0f;
        UHFB.FCMN = 0.0f;
        UHFB.F_CFTD = 0.0f;
        atLeast(FBP, 0.7f);
        BEKO.ALFAP = FBP;
        atLeast(sf.SFBU, 1.0f);
        atLeast(sf.SFBV, 1.0f);
        atLeast(sf.SFSU, 1.0f);
        atLeast(sf.SFSV, 1.0f);
        atLeast(sf.SFVU, 1.0f);
        atLeast(sf.SFVV, 1.0f);
        if (FFCM <= 0.0f) FFCM = FBP <= 0.8f ? 0.85f : 1.0f;
        BEKO.FFCM = FFCM;
        STEU.LZA = 1;
        D1045A(NH, b, t, BN, FBP, FFCM, EC);
    }
    if (EINAUS.KRW < 0) return;

    torsion_reinforcement();
}

}  // namespace talvor
