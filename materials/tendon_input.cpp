#include "materials/tendon_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "frame/faulty_line.h"
#include "frame/input_bounds.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/bar_input.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

constexpr const char* TENDON_FAULT =
    "(/ ' ***> Fehlerhafte Koordinaten, Fläche oder Vorspannkraft' /"
    " '      der vorgespannten Bewehrung' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
// Tendon areas [cm^2] from this magnitude on are refused: a tendon of 1 m^2 is far beyond any tendon. Below
// it the fifty tendons the input holds add to a stiffness of the section no more than the bars of record
// Nr.7 do.
constexpr float MAX_AREA = 1.0e4f;
// Prestressing forces [Mp] from this magnitude on are refused in the same way: 1E7 MN or 1E10 kN, far
// beyond any tendon, and beyond the forces whose sums over the tendons, times their squared lever arms,
// the torsional stiffness and the section equilibrium keep in 4-byte reals. The bound is one force in
// every unit, as the other bounds are.
constexpr float MAX_FORCE_MP = 1.0e9f;
// A tendon runs straight through the whole girder: its centre lies within both outlines, not on an outer
// face.
constexpr const char* OUTSIDE_FAULT =
    "(/ ' ***> Spannglied' I3 ': Mittelpunkt y, z (Spalten ' A ') außerhalb des Umrisses' /"
    " 6X A ' oder auf seinem äußeren Rand' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
// A tendon's area [cm^2] below this value is none: the thinnest wire has 0.07 cm^2. An area left empty
// reads as 0, and a tendon without area would carry its force on nothing.
constexpr float MIN_AREA = 0.01f;
// Corners of the mirrored tendon of a symmetric layout within 0.01 mm, as the symmetry check of the
// section takes them; their forces equal within 0.1 %.
constexpr float MIRROR_TOLERANCE = 1.0e-5f;
constexpr float FORCE_TOLERANCE = 1.0e-3f;
// The prestress of a tendon after all losses, sigma,p0 = P/Ap, lies below the 0.1 % proof stress of its
// steel (the codes allow at most 0.9 fp0,1k at stressing, 0.65 fpk for long) and, for any tendon that is
// stressed at all, at a tenth of it or above: after all losses a tendon keeps well over half of its
// stress at stressing (DIN EN 1992-1-1, 5.10.3: at most 0.85 fp0,1k after transfer, losses of some 10 to
// 25 %). Outside, a force or an area is typed in the wrong unit or one decimal place off: a force in kN in
// a data file in MN gives a thousand times the stress, one in MN in a data file in kN a thousandth, an
// area in m^2 ten thousand times; an area ten times its value (14.0 cm^2 for 1.40) or a force a tenth of
// it gives less than a tenth of the largest stress after transfer, and it turned a "k e i n e" of 0.960
// into an "ausreichend" of 1.844. A strand stressed only to hold it in place has no prestress worth the
// name: it is entered as a bar (record Nr.7).
// Both ends lie inside (frame/input_bounds.h): P 0.12 MN on Ap 8 cm^2 with fp0,1k 1500 N/mm^2 is a tenth.
constexpr double MIN_STRESS_SHARE = 0.1;
// Bars and tendons together take at most this share of the concrete area of the smaller outline. The
// codes allow at most 8 % in beams (DIN EN 1992-1-1 with the national annex 9.2.1.1, DIN 1045-1
// 13.1.1) and 9 % in columns at laps; more than 10 % is no girder of any code, but an area typed in mm^2
// for cm^2 or a diameter typed in tenths of a mm, a hundred times its area.
constexpr float MAX_STEEL_SHARE = 0.1f;

constexpr const char* AREA_BOUND_FAULT =
    "(/ ' ***> Spannglied' I3 ': Fläche Ap (Spalten ' A ') dem Betrag nach' /"
    " 6X 'nicht unter 10000 cm^2 (1 m^2)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
constexpr const char* FORCE_BOUND_FAULT =
    "(/ ' ***> Spannglied' I3 ': Vorspannkraft P (Spalten ' A ') dem Betrag nach' /"
    " 6X 'nicht unter 1E7 MN (1E10 kN)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
constexpr const char* AREA_FAULT =
    "(/ ' ***> Spannglied' I3 ': Fläche Ap (Spalten ' A ') leer oder unter 0.01 cm^2' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
constexpr const char* FORCE_FAULT =
    "(/ ' ***> Spannglied' I3 ': Vorspannkraft P (Spalten ' A ') leer, 0 oder negativ' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
// A force unlike the force at the mirror image: both tendons with their lines and force columns, their
// prestress sigma,p0 = P/Ap beside that of the other tendons, and the tendon whose sigma,p0 stands apart
// from it, most likely the one typed wrong (a force in kN in a data file in MN, a decimal point off).
constexpr const char* MIRROR_FAULT =
    "(/ ' ***> Vorspannkraft P ungleich der Kraft am Spiegelbild zur senkrechten Achse:' /"
    " 6X 'Spannglied' I3 ' (Zeile' I4 ', Spalten ' A '), sigma,p0 = P/Ap =' F11.1 ' N/mm^2,' /"
    " 6X 'Spannglied' I3 ' (Zeile' I4 ', Spalten ' A '), sigma,p0 = P/Ap =' F11.1 ' N/mm^2;' /"
    " 6X A /"
    " 6X A /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
// Two prestresses closer than this ratio to the others' are equally far from them.
constexpr double APART_RATIO = 1.001;
// sigma,p0 and fp0,1k as the fields F10.1 (F10.3 below a tenth) and F7.1 would print them, with the digits
// that show sigma,p0 outside its bounds (frame/input_bounds.h).
constexpr const char* STRESS_HIGH_FAULT =
    "(/ ' ***> Spannglied' I3 ': sigma,p0 = P/Ap =' A ' N/mm^2 über' /"
    " 6X 'fp0,1k =' A ' N/mm^2: Vorspannkraft P (Spalten ' A ') in ' A2 ' und' /"
    " 6X 'Fläche Ap (Spalten ' A ') in cm^2 prüfen' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
constexpr const char* STRESS_LOW_FAULT =
    "(/ ' ***> Spannglied' I3 ': sigma,p0 = P/Ap =' A ' N/mm^2 unter 10 % von' /"
    " 6X 'fp0,1k =' A ' N/mm^2: Vorspannkraft P (Spalten ' A ') in ' A2 ' und' /"
    " 6X 'Fläche Ap (Spalten ' A ') in cm^2 prüfen (ein Dezimalpunkt verrutscht?);' /"
    " 6X 'ein Spannglied ohne nennenswerte Kraft gehört als Stab in Satz Nr.7' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
constexpr const char* SHARE_FAULT =
    "(/ ' ***> Stäbe und Spannglieder zusammen' F6.1 ' % der Betonfläche, mehr als 10 %:' /"
    " 6X 'As =' F9.2 ' cm^2, Ap =' F9.2 ' cm^2, Ac =' F9.2 ' cm^2; Fläche Ap' /"
    " 6X '(Spalten 21-30, 61-70) in cm^2 und Durchmesser der Stäbe' /"
    " 6X '(Satz Nr.7, Spalten 21-30, 51-60) in mm prüfen' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
constexpr const char* BAR_SHARE_FAULT =
    "(/ ' ***> Stäbe zusammen' F6.1 ' % der Betonfläche, mehr als 10 %:' /"
    " 6X 'As =' F9.2 ' cm^2, Ac =' F9.2 ' cm^2; Durchmesser' /"
    " 6X '(Spalten 21-30, 51-60) in mm prüfen' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7' 10X '<***' /)";

// Columns of the area and of the force of tendon i: two tendons per line, four fields of ten columns each.
const char* area_columns(int i) {
    return i % 2 == 1 ? "21-30" : "61-70";
}
const char* force_columns(int i) {
    return i % 2 == 1 ? "31-40" : "71-80";
}
const char* position_columns(int i) {
    return i % 2 == 1 ? "1-20" : "41-60";
}

// Steps the data unit back so that the line of index `line` (from 0) is the one just read: the echo of a
// refusal shows it.
void step_back_to(std::size_t line) {
    while (recio::position(EINAUS.NDE) > line + 1) recio::backspace(EINAUS.NDE);
}

// Steps the data unit back from the last line of the list of NV tendons (two a line) to the line of
// tendon i, so that the echo of a refusal shows it.
void step_back_to_tendon(int i, int NV) {
    for (int back = (NV - 1) / 2 - (i - 1) / 2; back > 0; --back) recio::backspace(EINAUS.NDE);
}

// The message of a tendon (its items, then the chapter), the echo of the line just read, the abort.
template <typename... Items>
void refuse_tendon(const char* message, const Items&... items) {
    refuse_record_naming(EchoLayout::Indented, message, items...);
}

// The same for a value of the list read whole, which lies outside its bound: the tendon list has the lines
// its count gives, and the note on that count (or on the steel groups of record Nr.8b read after it) would
// send the user looking for a line that is not missing.
template <typename... Items>
void refuse_tendon_value(const char* message, const Items&... items) {
    refuse_value_naming(EchoLayout::Indented, message, items...);
}

// Stress in N/mm^2 of a force per m^2 in the force unit of the example (MN/m^2 = N/mm^2).
double in_n_per_mm2(double stress) {
    return EINH.KEH == 1 ? stress : stress * 1.0e-3;
}

constexpr const char* LOSS_FAULT =
    "(/ ' ***> Spannkraftverlust infolge C+S+R (Spalten 1-10) nicht lesbar oder' /"
    " 6X 'nicht von 0 bis unter 1: ein Anteil, 0.15 für 15 %' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8a' 18X '<***' /)";

// Whether the line just read as the prestress loss is in truth the first count line of the tendon
// steel: it reads as a whole number and the line after it is a value line (one that does not read as a
// whole number, having decimal points, or one with a modulus and a yield stress). The data unit is left
// where it was.
bool loss_line_is_count_line(int NV) {
    const int NDE = EINAUS.NDE;
    int count = 0;
    recio::backspace(NDE);
    if (recio::read(NDE, "(I10)", count) != recio::Io::Ok) return false;
    recio::Io next = recio::read(NDE, "(I10)", count);
    if (next == recio::Io::End) return false;
    const bool valueLine = next == recio::Io::Error || last_line_is_value_line(NV);
    recio::backspace(NDE);
    return valueLine;
}

// The area [cm^2] and the force of a tendon as the data file gives them.
struct TypedTendon {
    double area = 0.0, force = 0.0;
};

// The areas and forces of the NV tendons as the data file gives them: the tendon list, which starts at the
// line of index `firstLine` (from 0), read once more into 8-byte reals. BEWSPN keeps them as 4-byte reals,
// the areas turned into m^2, and their roundings (some 1e-7 of a value) are none of the digits typed. Where
// the list cannot be read again, the values kept. The data unit is left where it was.
//   FV, ZV   in   (NV)  the areas [m^2] and forces kept
std::vector<TypedTendon> typed_tendons(int NV, Vec<const float> FV, Vec<const float> ZV,
                                       std::size_t firstLine) {
    const int NDE = EINAUS.NDE;
    const std::size_t at = recio::position(NDE);
    std::vector<TypedTendon> typed(static_cast<std::size_t>(NV));
    std::vector<double> y(typed.size()), z(typed.size());
    while (recio::position(NDE) > firstLine) recio::backspace(NDE);
    const auto k = [](int i) { return static_cast<std::size_t>(i - 1); };
    const recio::Io io =
        recio::read(NDE, "(8F10.0)", recio::loop(1, NV, [&](int i) {
                        return recio::refs(y[k(i)], z[k(i)], typed[k(i)].area, typed[k(i)].force);
                    }));
    if (io != recio::Io::Ok)
        for (int i = 1; i <= NV; ++i) typed[k(i)] = {1.0e4 * as_given(FV(i)), as_given(ZV(i))};
    Chars<80> line;
    while (recio::position(NDE) < at && recio::read(NDE, "(A80)", line) == recio::Io::Ok) {
    }
    while (recio::position(NDE) > at) recio::backspace(NDE);
    return typed;
}

}  // namespace

bool last_line_is_value_line(int NANZ) {
    const int NDE = EINAUS.NDE;
    float modulus = 0.0f, yield = 0.0f;
    recio::backspace(NDE);
    const bool values = recio::read(NDE, "(2F10.0)", modulus, yield) == recio::Io::Ok;
    return values && modulus > static_cast<float>(NANZ) && yield > 0.0f;
}

void warn_missing_prestress_loss() {
    recio::write(EINAUS.KRW,
                 "(/ ' ***> ACHTUNG : Angabe des Spannkraftverlustes infolge C+S+R fehlt' /"
                 " 6X 'Die Zeile wird als Anzahl der ersten Stahlgruppe gelesen,' /"
                 " 6X 'der Spannkraftverlust gilt als nicht angegeben' /"
                 " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 19X '<***' /)",
                 INPUT_CHAPTER);
}

void BEWSPN(int NV, int /*NS*/, Vec<float> XV, Vec<float> YV, Vec<float> FV, Vec<float> ZV,
            Vec<float> /*XVM*/, Vec<float> /*YVM*/, int KPHI, float& FCSR) {
    const int NDE = EINAUS.NDE;
    FCSR = 0.0f;

    // Four values per tendon, two tendons per line, so NV decides the lines; the end of the file inside
    // the list is as faulty as a field that cannot be converted.
    count_lines("Nr.8", (NV + 1) / 2, control_fields("NV", NV, "21-30"));
    const std::size_t before = recio::position(NDE);
    if (const recio::Io io =
            recio::read(NDE, "(8F10.0)",
                        recio::loop(1, NV, [&](int i) { return recio::refs(XV(i), YV(i), FV(i), ZV(i)); }));
        io != recio::Io::Ok) {
        static constexpr const char* TENDON[] = {"y", "z", "Fläche Ap", "Vorspannkraft P"};
        refuse_unreadable_list(
            TENDON_FAULT, io, before, "Spannglied", 2, TENDON,
            "die Datendatei endet in den Spanngliedern, die NV (Satz Nr.2, Spalten 21-30) zählt",
            EchoLayout::Indented);
        return;
    }
    // Tendon areas [cm^2] from MAX_AREA on are refused, with the line of that tendon (two per line), and so
    // are forces from MAX_FORCE_MP on, each naming its field.
    const float MAX_FORCE = MAX_FORCE_MP * EINH.FKR;
    for (int i = 1; i <= NV; ++i) {
        const bool area = below(std::fabs(FV(i)), MAX_AREA);
        if (area && below(std::fabs(ZV(i)), MAX_FORCE)) continue;
        step_back_to_tendon(i, NV);
        if (!area)
            refuse_tendon(AREA_BOUND_FAULT, i, std::string_view(area_columns(i)));
        else
            refuse_tendon(FORCE_BOUND_FAULT, i, std::string_view(force_columns(i)));
        return;
    }

    // Every tendon has an area and carries a force: a field left empty reads as 0. The line of the first
    // tendon without either is shown.
    for (int i = 1; i <= NV; ++i) {
        const bool area = not_below(FV(i), MIN_AREA), force = ZV(i) > 0.0f;
        if (area && force) continue;
        step_back_to_tendon(i, NV);
        if (!area)
            refuse_tendon(AREA_FAULT, i, std::string_view(area_columns(i)));
        else
            refuse_tendon(FORCE_FAULT, i, std::string_view(force_columns(i)));
        return;
    }

    // A tendon runs straight over the whole girder: it lies inside both outlines.
    const Qber& q = QBER;
    for (int i = 1; i <= NV; ++i) {
        const bool end = inside_section(false, XV(i), YV(i)), mid = inside_section(true, XV(i), YV(i));
        if (end && mid) continue;
        step_back_to_tendon(i, NV);
        bool same = true;  // one outline for the whole girder
        for (int k = 1; k <= q.NCOR; ++k) same = same && q.YA(k) == q.YM(k) && q.ZA(k) == q.ZM(k);
        const char* section = same  ? "des Querschnitts"
                              : end ? "des Querschnitts in Feldmitte"
                                    : "des Querschnitts am Trägerende";
        refuse_tendon(OUTSIDE_FAULT, i, std::string_view(position_columns(i)), std::string_view(section));
        return;
    }

    // Symmetric prestress: the tendons at a corner carry together the force of those at its mirror image
    // about the vertical axis (the middle of the extent of the girder-end outline). Positions and areas
    // are checked with the section; a force left out or mistyped on one side turns the girder sideways.
    // The tendon that completes the pair is named, with its line.
    const float AXIS = (q.YMINA + q.YMAXA) / 2.0f;
    auto force_at = [&](float Y, float Z, int& first) {
        float P = 0.0f;
        first = 0;
        for (int k = 1; k <= NV; ++k) {
            if (std::fabs(XV(k) - Y) > MIRROR_TOLERANCE || std::fabs(YV(k) - Z) > MIRROR_TOLERANCE) continue;
            P += ZV(k);
            if (first == 0) first = k;
        }
        return P;
    };
    const auto prestress = [&](int k) {
        return in_n_per_mm2(static_cast<double>(ZV(k)) / (static_cast<double>(FV(k)) * 1.0e-4));
    };
    for (int i = 1; i <= NV; ++i) {
        int own = 0, mirror = 0;
        const float P = force_at(XV(i), YV(i), own);
        const float PM = force_at(2.0f * AXIS - XV(i), YV(i), mirror);
        if (mirror == 0 || mirror > i || std::fabs(P - PM) <= FORCE_TOLERANCE * std::max(P, PM)) continue;
        // The prestress of the other tendons, those at neither of the two places: its median is what the
        // girder's tendons carry, and the one of the two that lies farther from it stands apart.
        std::vector<double> others;
        for (int k = 1; k <= NV; ++k) {
            int at = 0;
            (void)force_at(XV(k), YV(k), at);
            if (at != own && at != mirror) others.push_back(prestress(k));
        }
        int apart = 0;
        double median = 0.0;
        if (!others.empty()) {
            std::sort(others.begin(), others.end());
            const std::size_t n = others.size();
            median = n % 2 == 1 ? others[n / 2] : (others[n / 2 - 1] + others[n / 2]) / 2.0;
            const double off = std::fabs(std::log(prestress(mirror) / median)),
                         offI = std::fabs(std::log(prestress(i) / median));
            if (std::fabs(off - offI) > std::log(APART_RATIO)) apart = off > offI ? mirror : i;
        }
        char rest[128];
        char check[128];
        const std::string unit(EINH.NDK.view());
        if (apart != 0) {
            std::snprintf(rest, sizeof rest,
                          "bei den übrigen Spanngliedern %.1f N/mm^2: Kraft P (in %s) und Fläche", median,
                          unit.c_str());
            std::snprintf(check, sizeof check,
                          "Ap (in cm^2) von Spannglied %d prüfen (ein Dezimalpunkt verrutscht?)", apart);
        } else {
            std::snprintf(rest, sizeof rest, "%s: Kraft P (in %s) und Fläche",
                          others.empty() ? "keine übrigen Spannglieder" : "beide gleich weit von den übrigen",
                          unit.c_str());
            std::snprintf(check, sizeof check, "Ap (in cm^2) beider Spannglieder prüfen");
        }
        // The echo shows the line of the tendon that stands apart, else that of the later one.
        step_back_to_tendon(apart != 0 ? apart : i, NV);
        const auto line = [&](int k) { return static_cast<int>(before) + (k - 1) / 2 + 1; };
        refuse_tendon(MIRROR_FAULT, mirror, line(mirror), std::string_view(force_columns(mirror)),
                      prestress(mirror), i, line(i), std::string_view(force_columns(i)), prestress(i),
                      std::string_view(rest), std::string_view(check));
        return;
    }

    if (KPHI != 0) {
        switched_record("Nr.8a", std::string(ZLZA.PHIS.trimmed_view()));
        if (recio::read(NDE, "(F10.0)", FCSR) != recio::Io::Ok) {
            FCSR = 0.0f;
            refuse_record(LOSS_FAULT, EchoLayout::Indented);
            return;
        }
        // The creep procedure divides the prestressing forces by 1 - FCSR: a loss of 100 % or more
        // would divide by zero or turn the prestress round, a negative one would raise it.
        if (FCSR < 0.0f || FCSR >= 1.0f) {
            if (loss_line_is_count_line(NV)) {
                // The loss line is missing: the steel groups start on this line.
                FCSR = 0.0f;
                recio::backspace(NDE);
                warn_missing_prestress_loss();
            } else {
                FCSR = 0.0f;
                refuse_record(LOSS_FAULT, EchoLayout::Indented);
                return;
            }
        }
    }

    // Tendon table: eight heading records, one row per tendon, the closing line, the loss line when a
    // loss is given, one blank record.
    const int J = FCSR != 0.0f ? 12 : 11;
    reserve_lines(NV + J);
    const int NDA = EINAUS.NDA;
    // Beside each tendon its prestress sigma,p0 = P/Ap in N/mm^2, to be read against fp0,1k of its steel.
    recio::write(NDA,
                 "(// 11X 'KOORDINATEN,QUERSCHNITTE UND VORSPANNKRÄFTE DER SPANNBEWEHRUNG' /"
                 " 11X 62('=') //"
                 " 17X 'Punkt' 6X 'yp(I)' 6X 'zp(I)' 6X 'Ap(I)' 6X 'P(I)' 2X 'sigma,p0' /"
                 " 29X '[m]' 8X '[m]' 6X '[cm**2]' 5X '[' A2 ']' 2X '[N/mm**2]' /)",
                 EINH.NDK);
    const char* row =
        EINH.KEH == 1 ? "(I20 2X 2F11.4 F11.3 F12.6 F10.1)" : "(I20 2X 2F11.4 F11.3 F12.3 F10.1)";
    for (int i = 1; i <= NV; ++i) {
        const double sigma = in_n_per_mm2(static_cast<double>(ZV(i)) / (static_cast<double>(FV(i)) * 1.0e-4));
        recio::write(NDA, row, i, XV(i), YV(i), FV(i), ZV(i), sigma);
        FV(i) = FV(i) * 1.0E-4f;  // cm^2 -> m^2
    }
    recio::write(NDA, "(/ 11X 'Die Spannbewehrung verläuft ohne Neigung parallel zur Längsachse x')");
    if (FCSR != 0.0f)
        recio::write(NDA, "(18X 'Der berücksichtigte Spannkraftverlust beträgt' 2P F5.1 '%.')", FCSR);
    recio::write(NDA, "(1X)");
}

bool reinforcement_share_usable(int NF, Vec<const float> FE, int NV, Vec<const float> FV,
                                std::size_t firstLine) {
    double AS = 0.0, AP = 0.0;
    for (int i = 1; i <= NF; ++i) AS += static_cast<double>(FE(i));
    for (int i = 1; i <= NV; ++i) AP += static_cast<double>(FV(i));
    const double AC = static_cast<double>(QBER.ACMIN);
    if (not_above(AS + AP, static_cast<double>(MAX_STEEL_SHARE) * AC)) return true;
    step_back_to(firstLine);
    const double share = 100.0 * (AS + AP) / AC;
    if (NV > 0)
        refuse_tendon_value(SHARE_FAULT, share, 1.0e4 * AS, 1.0e4 * AP, 1.0e4 * AC);
    else
        refuse_tendon_value(BAR_SHARE_FAULT, share, 1.0e4 * AS, 1.0e4 * AC);
    return false;
}

bool prestress_within_steel(int NV, Vec<const float> FV, Vec<const float> ZV, Vec<const float> FP,
                            std::size_t firstLine) {
    // sigma,p0 of the decimals typed, against fp0,1k as typed: one rule at the ends, as at every bound.
    const std::vector<TypedTendon> typed = typed_tendons(NV, FV, ZV, firstLine);
    for (int i = 1; i <= NV; ++i) {
        const TypedTendon& t = typed[static_cast<std::size_t>(i - 1)];
        const double sigma = t.force / (t.area * 1.0e-4);
        const double proof = as_given(FP(i));
        const bool high = !not_above(sigma, proof);
        if (!high && not_below(sigma, MIN_STRESS_SHARE * proof)) continue;
        // sigma,p0 with the digits that show it outside, in N/mm^2 as its bounds.
        const double low = in_n_per_mm2(MIN_STRESS_SHARE * proof), up = in_n_per_mm2(proof);
        const std::string stress = in_field(outside_decimals(in_n_per_mm2(sigma), low, up, high ? 1 : 3), 10);
        const std::string steel = in_field(given_decimals(up, 1), 7);
        step_back_to(firstLine + static_cast<std::size_t>((i - 1) / 2));
        refuse_tendon_value(high ? STRESS_HIGH_FAULT : STRESS_LOW_FAULT, i, std::string_view(stress),
                            std::string_view(steel), std::string_view(force_columns(i)),
                            std::string_view(EINH.NDK.view()), std::string_view(area_columns(i)));
        return false;
    }
    return true;
}

}  // namespace talvor
