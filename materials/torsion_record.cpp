#include "materials/torsion_record.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "frame/faulty_line.h"
#include "frame/input_bounds.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "materials/steel_properties.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Labels of the torsion plates.
constexpr const char* OGSTUG[3] = {"Obergurt :", "    Steg :", "Untergurt:"};
constexpr const char* MSG_9 =
    "( / ' ***> Fehlerhafte Daten bei Torsionsbewehrung' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.9     <***' / )";
// A field of record Nr.9 outside its range, named with its columns (and the plate of the second line).
constexpr const char* MSG_9_FIELD =
    "( / ' ***> Torsionsbewehrung' A ': ' A ' (Spalten ' A ')' /"
    " 6X A /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.9     <***' / )";
constexpr const char* MSG_9_MODULUS =
    "( / ' ***> E-Modul der Torsionsbewehrung (Spalten 51-60) nicht zwischen 1E5 und' /"
    " 6X '3E5 MN/m^2 (1E8 und 3E8 kN/m^2), 100 bis 300 GPa; 0 heißt wie der erste Stab' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.9     <***' / )";
// The cover [m] of the torsion reinforcement from this magnitude on is refused, as the corner coordinates
// of record Nr.3 are; so is a yield stress from 1E7 Mp/m^2 on (1E5 MN/m^2), as the strengths of the steel
// records are. A spacing given (not 0) leaves the clear distance of the bars (least_bar_spacing): the
// resistances of the support checks take the bar area per spacing, and a spacing a tenth of its value
// (0.015 for 0.15 m) took "NICHT AUSREICHEND" from them.
constexpr float MAX_COVER = 100.0f;
constexpr float MAX_YIELD_STRESS_MP = 1.0e7f;
// A diameter [mm] given lies from MIN_DIAMETER, the thinnest reinforcing bar (4 mm), to below
// MAX_BAR_DIAMETER, beyond the largest bar (40 mm) and the largest bundle (55 mm, DIN EN 1992-1-1, 8.9.1);
// a stirrup ten times its diameter (100 for 10 mm) lies beyond. A cover [m]
// given lies at MIN_COVER or more, the least cover of DIN EN 1992-1-1, 4.4.1.2 (Eq. 4.2: never below 10
// mm). Below them a diameter or a cover a tenth of its value (1.0 for 10 mm, 0.003 for 0.03 m) widened the
// core of a plate and took "NICHT AUSREICHEND" from the support checks.
constexpr float MIN_DIAMETER = 4.0f;
constexpr float MAX_BAR_DIAMETER = 60.0f;
constexpr float MIN_COVER = 0.01f;

// The fields of the two lines of record Nr.9, for naming the one that cannot be read.
constexpr RecordField FIRST_LINE[] = {
    {"Bügeldurchmesser", 1, 10, false},
    {"Bügelabstand", 11, 10, false},
    {"Durchmesser der Längsstäbe", 21, 10, false},
    {"Längsstäbe, Abstand oder Anzahl", 31, 10, false},
    {"Betondeckung", 41, 10, false},
    {"E-Modul", 51, 10, false},
    {"Fließspannung", 61, 10, false},
};
constexpr RecordField SECOND_LINE[] = {
    {"Bügeldurchmesser für Platte 2", 1, 10, false},
    {"Bügelabstand für Platte 2", 11, 10, false},
    {"Durchmesser der Längsstäbe für Platte 2", 21, 10, false},
    {"Längsstäbe für Platte 2", 31, 10, false},
    {"Bügeldurchmesser für Platte 3", 41, 10, false},
    {"Bügelabstand für Platte 3", 51, 10, false},
    {"Durchmesser der Längsstäbe für Platte 3", 61, 10, false},
    {"Längsstäbe für Platte 3", 71, 10, false},
};

// A line read, or refused naming the first field that does not convert.
bool read_ok(recio::Io io, std::span<const RecordField> fields) {
    if (io == recio::Io::Ok) return true;
    refuse_unreadable(MSG_9, io, fields);
    return false;
}

}  // namespace

// Torsion reinforcement of record Nr.9 and its report.
void torsion_reinforcement() {
    Tbew& t = TBEW;
    int IS = 1;
    if (DIMS.NB == 8) IS = 2;
    if (DIMS.NB == 12) IS = 3;
    for (int i = 1; i <= 3; ++i) t.DBU(i) = t.SW(i) = t.DLL(i) = t.SL(i) = 0.0f;
    t.CB = 0.0f;
    if (t.NTOB <= 0) return;

    // Values of a plate the torsion check can carry, field by field: a diameter given (not 0) from the
    // thinnest bar of MIN_DIAMETER to below MAX_BAR_DIAMETER; no negative spacing or
    // number of bars (0 asks for the required spacing), and a spacing given that leaves the clear distance
    // between the bars of DIN EN 1992-1-1, 8.2 (2): the bar's diameter and at least 20 mm; a number of
    // longitudinal bars (SL of 1 or more) that an integer holds, also in a plate the section does not have
    // (not `present`: the count alone), and that the core of its plate takes at that distance (checked with
    // the plates after record Nr.10). The four fields of plate i stand from column `first` on; the message
    // names the plate of the second line.
    auto plate_usable = [&](int i, int first, const char* plate, bool present) {
        const char* DIAMETER = "nicht 0 und nicht von 4 bis unter 60 mm (0 heißt ohne Angabe)";
        const float v[4] = {t.DBU(i), t.SW(i), t.DLL(i), t.SL(i)};
        const auto diameter_usable = [](float d) {
            return d == 0.0f || (not_below(d, MIN_DIAMETER) && below(d, MAX_BAR_DIAMETER));
        };
        const auto spacing_usable = [](float s, float d) {
            return s == 0.0f || (s > 0.0f && not_below(s, least_bar_spacing(d)));
        };
        const auto spacing_range = [](float d) {
            char text[120];
            std::snprintf(text, sizeof text,
                          "negativ oder unter %.3f m (Durchmesser und %.0f mm); 0 heißt erforderlich",
                          static_cast<double>(least_bar_spacing(d)),
                          static_cast<double>(1000.0f * least_bar_spacing(d) - d));
            return std::string(text);
        };
        const char* names[4] = {"Bügeldurchmesser", "Bügelabstand", "Durchmesser der Längsstäbe",
                                "Längsstäbe, Abstand oder Anzahl"};
        const std::string range[4] = {
            diameter_usable(v[0]) ? "" : DIAMETER, spacing_usable(v[1], v[0]) ? "" : spacing_range(v[0]),
            diameter_usable(v[2]) ? "" : DIAMETER,
            v[3] == 0.0f || (v[3] >= 1.0f && v[3] < INT_LIMIT) || (v[3] < 1.0f && spacing_usable(v[3], v[2]))
                ? ""
                : (v[3] < INT_LIMIT ? spacing_range(v[2]) : std::string("als Anzahl zu groß"))};
        for (int k = present ? 0 : 3; k < 4; ++k) {
            if (range[k].empty() || (!present && v[3] < INT_LIMIT)) continue;
            const std::string columns =
                std::to_string(first + 10 * k) + "-" + std::to_string(first + 10 * k + 9);
            refuse_record_naming(EchoLayout::Plain, MSG_9_FIELD, std::string_view(plate),
                                 std::string_view(names[k]), std::string_view(columns),
                                 std::string_view(range[k]));
            return false;
        }
        return true;
    };
    // The first line, plate 1 or all plates; NTOB decides whether a second line follows.
    count_lines("Nr.9", t.NTOB > 1 ? 2 : 1, control_fields("NTOB", t.NTOB, "51-60"));
    float EMB = 0.0f, FYK = 0.0f;
    if (!read_ok(recio::read(EINAUS.NDE, "(8F10.0)", t.DBU(1), t.SW(1), t.DLL(1), t.SL(1), t.CB, EMB, FYK),
                 FIRST_LINE))
        return;
    if (!plate_usable(1, 1, "", true)) return;
    // No negative cover, which would widen the core beyond the section, and a cover and a yield stress
    // within the bounds of the outline and the steel of the other records (a yield stress of 0 keeps the
    // first bar's); a modulus given (not 0) is that of a steel, as in records Nr.7a and Nr.8b.
    if (!(t.CB == 0.0f || (not_below(t.CB, MIN_COVER) && below(t.CB, MAX_COVER))))
        return refuse_record_naming(EchoLayout::Plain, MSG_9_FIELD, std::string_view(""),
                                    std::string_view("Betondeckung"), std::string_view("41-50"),
                                    std::string_view("nicht 0 und nicht von 0.01 bis unter 100 m"));
    if (EMB != 0.0f && !steel_modulus_in_range(EMB))
        return refuse_record_with(MSG_9_MODULUS,
                                  steel_modulus_in_other_unit(EMB) ? other_force_unit_line() : "");
    if (FYK < 0.0f || !below(FYK, MAX_YIELD_STRESS_MP * EINH.FKR))
        return refuse_record_naming(EchoLayout::Plain, MSG_9_FIELD, std::string_view(""),
                                    std::string_view("Fließspannung"), std::string_view("61-70"),
                                    std::string_view("negativ oder nicht unter 1E5 MN/m^2 (1E8 kN/m^2)"));
    // A yield stress given has the bounds of the steel records Nr.7a and Nr.8b: with the modulus of the
    // record (or that of the first bar, which a modulus of 0 keeps) a yield strain from 0.001 to 0.01.
    // 500 typed in a data file in kN (meant as MN/m^2) was read as 0.5 N/mm^2 and asked 7133 cm^2/m of
    // stirrups; 4200000 kN/m^2 for 420000 (fy/E = 0.02) took the only "NICHT AUSREICHEND" of a support
    // check away.
    const float EYK = EMB != 0.0f ? EMB : (t.EMTB > 0.0f ? t.EMTB : default_steel_modulus());
    if (FYK != 0.0f && !yield_strain_in_range(FYK, EYK)) {
        const std::string hint =
            EINH.KEH == 2 ? "Fließdehnung fy/E nicht von 0.001 bis 0.01 (500000 kN/m^2 für 500 N/mm^2)"
                          : "Fließdehnung fy/E nicht von 0.001 bis 0.01 (500 MN/m^2 für 500 N/mm^2)";
        return refuse_record_naming(EchoLayout::Plain, MSG_9_FIELD, std::string_view(""),
                                    std::string_view("Fließspannung"), std::string_view("61-70"),
                                    std::string_view(hint));
    }
    if (t.NTOB > 1) {
        if (!read_ok(recio::read(EINAUS.NDE, "(8F10.0)", t.DBU(2), t.SW(2), t.DLL(2), t.SL(2), t.DBU(3),
                                 t.SW(3), t.DLL(3), t.SL(3)),
                     SECOND_LINE))
            return;
        if (!plate_usable(2, 1, " für Platte 2 (Steg)", IS >= 2)) return;
        if (!plate_usable(3, 41, " für Platte 3 (Untergurt)", IS >= 3)) return;
    }
    // Modulus and yield stress as read; 0 keeps the values of the first reinforcing bar. With gamma,R
    // inside the law the yield stress is divided by it like the steel of the bars.
    if (FYK != 0.0f) {
        t.FYD = FYK / SICH.SFSU;
        if (SICH.SFR > 1.0f && SICH.SFRS != 0.0f) t.FYD = t.FYD / SICH.SFR;
    }
    if (EMB != 0.0f) t.EMTB = EMB;

    const int NDA = EINAUS.NDA;
    if (t.NTOB == 1) {
        for (int i = 2; i <= IS; ++i) {
            t.DBU(i) = t.DBU(1);
            t.SW(i) = t.SW(1);
            t.DLL(i) = t.DLL(1);
            t.SL(i) = t.SL(1);
        }
        reserve_lines(12);
        recio::write(NDA, "( // 35X 'TORSIONSBEWEHRUNG' / 35X 17('=') / )");
        recio::write(NDA, "( 18X 'Bügelbewehrung Durchmesser' F5.1 ' mm , Abstand' 2P F6.2 ' cm' )", t.DBU(1),
                     t.SW(1));
        if (t.SL(1) < 1.0f) {
            recio::write(NDA, "( 18X 'Längsbewehrung Durchmesser' F5.1 ' mm , Abstand' 2P F6.2 ' cm' )",
                         t.DLL(1), t.SL(1));
        } else {
            int JSL = NINT(t.SL(1));
            recio::write(NDA, "( 18X 'Längsbewehrung Durchmesser' F5.1 ' mm , Anzahl =' I3 )", t.DLL(1), JSL);
        }
        recio::write(NDA,
                     "( 18X 'Betonüberdeckung der Bügel' 2P F6.2 ' cm' /"
                     " 18X 'E-Modul der Torsionsbewehrung' 1P E9.2 1X A2 '/m^2' /"
                     " 18X 'Fliessspannung der Torsionsbewehrung' E9.2 1X A2 '/m^2' )",
                     t.CB, EMB, EINH.NDK, FYK, EINH.NDK);
        if (DIMS.NF > 0)
            recio::write(NDA, "( 18X '(wenn 0., werden Werte der schlaffen Bewehrung genommen)' )");
        if (DIMS.NB > 6)
            recio::write(NDA, "( 18X 'Diese Werte gelten für Obergurt, Steg und ggf. Untergurt' )");
    } else {
        reserve_lines(2 * IS + 10);
        recio::write(NDA, "( // 35X 'TORSIONSBEWEHRUNG' / 35X 17('=') / )");
        for (int I = 1; I <= IS; ++I) {
            if (t.SL(I) < 1.0f) {
                recio::write(NDA,
                             "( 8X A10 ' Bügelbewehrung Durchmesser' F5.1 ' mm , Abstand' 2P F6.2 ' cm' /"
                             " 19X 'Längsbewehrung Durchmesser' 0P F5.1 ' mm , Abstand' 2P F6.2 ' cm' )",
                             OGSTUG[I - 1], t.DBU(I), t.SW(I), t.DLL(I), t.SL(I));
            } else {
                int JSL = NINT(t.SL(I));
                recio::write(NDA,
                             "( 8X A10 ' Bügelbewehrung Durchmesser' F5.1 ' mm , Abstand' 2P F6.2 ' cm' /"
                             " 19X 'Längsbewehrung Durchmesser' 0P F5.1 ' mm , Anzahl =' I3 )",
                             OGSTUG[I - 1], t.DBU(I), t.SW(I), t.DLL(I), JSL);
            }
        }
        recio::write(NDA,
                     "( / 19X 'Betonüberdeckung der Bügel' 2P F6.2 ' cm' /"
                     " 19X 'E-Modul der Torsionsbewehrung' 1P E9.2 1X A2 '/m^2' /"
                     " 19X 'Fliessspannung der Torsionsbewehrung' E9.2 1X A2 '/m^2' )",
                     t.CB, EMB, EINH.NDK, FYK, EINH.NDK);
        if (DIMS.NF > 0)
            recio::write(NDA, "( 19X '(wenn 0., werden Werte der schlaffen Bewehrung genommen)' )");
    }
}
}  // namespace talvor
