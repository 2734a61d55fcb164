#include "materials/creep_record.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <span>
#include <string>

#include "frame/faulty_line.h"
#include "frame/input_bounds.h"
#include "frame/records.h"
#include "materials/records.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

constexpr const char* MSG_43 =
    "( / ' ***> Fehlerhafte Kenndaten bei Zahlen für Kriechen' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.3    <***' / )";
// Record Nr.4.3 read, but a field the creep coefficients cannot work with: the second line of the message
// names it and its columns.
std::string creep_message(const std::string& field) {
    return "( / ' ***> Fehlerhafte Kenndaten bei Zahlen für Kriechen:' / 6X '" + field +
           "' / 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.3    <***' / )";
}
// The relative humidity in per cent: Annex B of DIN EN 1992-1-1 takes RH in per cent (B.3a, B.3b; Figure
// 3.1 shows inside air of 50 % and outside air of 80 %), the UHPFRC guideline's Table R.3 has columns for 65
// and 80 %. No girder stands in air below 20 %; a fraction (0.70 for 70 %) gave phi = 2.531 and a failure
// under the permanent loads for the wrong cause, 700 gave phi,RH = -7.067 and a concrete law no fit could
// follow.
constexpr float MIN_HUMIDITY = 20.0f;
constexpr float MAX_HUMIDITY = 100.0f;
// The temperatures of the hardening periods [°C]: B.10 adjusts the age for temperatures from 0 to 80 °C;
// down to -20 °C it holds what a winter site needs (below 0 °C the age hardly grows), and 273 °C below
// zero it divides by zero. Temperatures in kelvin (293 for 20 °C) gave a loading age of 19 131 days and a
// third of the creep coefficient.
constexpr float MIN_TEMPERATURE = -20.0f;
constexpr float MAX_TEMPERATURE = 80.0f;
// The strengths at the loadings of a UHPFRC, fcm(t1) and fcm(t2), lie from 0.15 to 1.5 times the mean
// strength fcm of its class (of record Nr.4.1 for a special UHPFRC). A concrete's strength grows by the
// factor beta,cc(t) = exp(s (1 - (28/t)^0.5)) of DIN EN 1992-1-1, 3.1.2 (6), Eq. (3.2): with the slowest
// cement (s = 0.38) it is 0.20 at one day and never more than exp(0.38) = 1.46; the relative strength R of
// the guideline's Eq. (R.3.7.5) is taken to at most 1.16 anyway. The two bounds lie a factor of ten apart,
// so that a strength ten times or a tenth of a value within them lies outside: 600 for 60 N/mm^2 (a
// C150/165, fcm = 162) was read silently, took R to its cap and the loading age from 1 to 414 days, left
// out the check for nonlinear creep (fck(t0) = 588 N/mm^2 has no class) and turned a "k e i n e" of 0.977
// into an "ausreichend" of 1.008; 16.5 for 165 ended the first creep step in an equilibrium that gave up.
// Above 12 N/mm^2 in any case: fck(t0) = fcm(t0) - 12 is a strength.
constexpr double MIN_LOADING_STRENGTH = 0.15;
constexpr double MAX_LOADING_STRENGTH = 1.5;
constexpr float LEAST_LOADING_STRENGTH = 12.0f;

// The fields of record Nr.4.3 in the order of its layout, for naming the one that cannot be read: after
// DIN 1045-1, DIN EN 1992-1-1 and DIN 1045:1988, and for UHPFRC. The flag of column 1 is read as a text.
constexpr RecordField ANNEX_B_FIELDS[] = {
    {"relative Luftfeuchte RH", 2, 9, false},
    {"Betonalter t", 11, 10, false},
    {"Temperatur des 1. Abschnitts", 21, 5, false},
    {"Dauer des 1. Abschnitts", 26, 5, false},
    {"Temperatur des 2. Abschnitts", 31, 5, false},
    {"Dauer des 2. Abschnitts", 36, 5, false},
    {"Temperatur des 3. Abschnitts", 41, 5, false},
    {"Dauer des 3. Abschnitts", 46, 5, false},
    {"Temperatur des 4. Abschnitts", 51, 5, false},
    {"Dauer des 4. Abschnitts", 56, 5, false},
    {"Temperatur des 5. Abschnitts", 61, 5, false},
    {"Dauer des 5. Abschnitts", 66, 5, false},
    {"K1", 71, 5, true},
    {"K2", 76, 5, true},
};
constexpr RecordField UHPFRC_FIELDS[] = {
    {"relative Luftfeuchte RH", 2, 9, false}, {"Betonalter t", 11, 10, false},
    {"Festigkeit fcm(t1)", 21, 5, false},     {"Alter t1", 26, 5, false},
    {"Festigkeit fcm(t2)", 31, 5, false},     {"Alter t2", 36, 5, false},
};

// A number with one decimal, for the texts of the messages.
std::string one_decimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The strength at loading n (1 or 2) of a UHPFRC outside its bounds, or an empty text: above 12 N/mm^2,
// and with the mean strength FCM of the concrete known (not 0) from 0.15 to 1.5 times it; FROM names the
// record of FCM. The strength at
// the second loading is 0 where there is none.
std::string loading_strength_fault(int n, float FCM, const char* FROM) {
    const float value = KRZA.TC(n);
    const std::string field =
        "Festigkeit fcm(t" + std::to_string(n) + ") (Spalten " + (n == 1 ? "21-25" : "31-35") + ")";
    if (n == 2 && value == 0.0f) return "";
    if (!above(value, LEAST_LOADING_STRENGTH))
        return creep_message(field + (n == 2 ? " weder 0 noch größer 12 N/mm^2" : " nicht größer 12 N/mm^2"));
    const double fcm = FCM;
    if (FCM > 0.0f &&
        !(not_below(value, MIN_LOADING_STRENGTH * fcm) && not_above(value, MAX_LOADING_STRENGTH * fcm)))
        return creep_message(field + " nicht von " + one_decimal(MIN_LOADING_STRENGTH * fcm) + " bis " +
                             one_decimal(MAX_LOADING_STRENGTH * fcm) +
                             " N/mm^2:' / 6X 'das 0.15- bis 1.5-fache von fcm = " + one_decimal(fcm) +
                             " N/mm^2 des Betons (Satz " + FROM + ")");
    return "";
}

// Values of record Nr.4.3 the creep coefficients can work with, in this order: the cement class S, N or R
// (a lower-case letter is taken as its capital; UHPFRC: any flag), the relative humidity, Annex B: the
// loadings at the end of intervals K1 < K2 of the five (K2 = 0: no second loading), and for each interval
// up to the last loading a temperature within the range of B.10 and a length of more than 0 days; UHPFRC:
// the strengths at the loadings within their bounds (loading_strength_fault), and the ages of the loadings
// given (more than 0 days). Returns the layout of the message that names the first field that fails, or an
// empty text.
std::string creep_record_fault(int KDIN, float FCM, const char* FROM) {
    Krza& k = KRZA;
    if (KDIN != 3) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(k.ZK.view()[0])));
        if (up != 'S' && up != 'N' && up != 'R')
            return creep_message("Zementklasse (Spalte 1) weder S noch N noch R");
        k.ZK = std::string(1, up);
    }
    if (!(not_below(k.RH, MIN_HUMIDITY) && not_above(k.RH, MAX_HUMIDITY)))
        return creep_message(
            "relative Luftfeuchte RH (Spalten 2-10) nicht von 20 bis 100:' / 6X 'in Prozent, 70. für 70 %");
    if (KDIN == 3) {
        if (std::string fault = loading_strength_fault(1, FCM, FROM); !fault.empty()) return fault;
        if (!(k.DTC(1) > 0.0f)) return creep_message("Alter t1 (Spalten 26-30) nicht größer 0 Tage");
        if (std::string fault = loading_strength_fault(2, FCM, FROM); !fault.empty()) return fault;
        if (k.TC(2) > 0.0f && !(k.DTC(2) > 0.0f))
            return creep_message("Alter t2 (Spalten 36-40) nicht größer 0 Tage");
        return "";
    }
    if (k.K1 < 1 || k.K1 > 5) return creep_message("K1 (Spalten 71-75) nicht zwischen 1 und 5");
    if (k.K2 != 0 && (k.K2 <= k.K1 || k.K2 > 5))
        return creep_message("K2 (Spalten 76-80) weder 0 noch eine Zahl von K1+1 bis 5");
    for (int i = 1; i <= std::max(k.K1, k.K2); ++i) {
        const int first = 11 + 10 * i;
        const std::string period = std::to_string(i) + ". Abschnitts (Spalten ";
        if (!(not_below(k.TC(i), MIN_TEMPERATURE) && not_above(k.TC(i), MAX_TEMPERATURE)))
            return creep_message("Temperatur des " + period + std::to_string(first) + "-" +
                                 std::to_string(first + 4) + ") nicht von -20 bis 80 °C");
        if (!(k.DTC(i) > 0.0f))
            return creep_message("Dauer des " + period + std::to_string(first + 5) + "-" +
                                 std::to_string(first + 9) + ") nicht größer 0 Tage");
    }
    return "";
}
bool read_ok(recio::Io io, std::span<const RecordField> fields) {
    if (io == recio::Io::Ok) return true;
    const RecordField* f = io == recio::Io::Error ? unreadable_field(fields) : nullptr;
    if (f == nullptr) {
        refuse_record(MSG_43);
    } else {
        refuse_record(creep_message(unreadable_text(*f)).c_str());
    }
    return false;
}

}  // namespace

void read_creep_record(int KDIN, float FCM, const char* FROM) {
    const int NDE = EINAUS.NDE;
    Krza& k = KRZA;
    if (KDIN <= 1) {
        if (!read_ok(recio::read(NDE, "( A1 F9.0 F10.0 5(2F5.0) 2I5 )", k.ZK, k.RH, k.T,
                                 recio::loop(1, 5, [&](int i) { return recio::refs(k.TC(i), k.DTC(i)); }),
                                 k.K1, k.K2),
                     ANNEX_B_FIELDS))
            return;
    } else {
        if (!read_ok(recio::read(NDE, "( A1 F9.0 F10.0 2(2F5.0) )", k.ZK, k.RH, k.T, k.TC(1), k.DTC(1),
                                 k.TC(2), k.DTC(2)),
                     UHPFRC_FIELDS))
            return;
        for (int i = 3; i <= 5; ++i) k.TC(i) = k.DTC(i) = 0.0f;
        k.K1 = 1;
        k.K2 = 2;
    }
    if (const std::string fault = creep_record_fault(KDIN, FCM, FROM); !fault.empty())
        refuse_record(fault.c_str());
}

}  // namespace talvor
