#include "materials/tendon_input.h"

#include <algorithm>
#include <cmath>

#include "frame/faulty_line.h"
#include "frame/records.h"
#include "frame/report_frame.h"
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
constexpr const char* OUTSIDE_FAULT =
    "(/ ' ***> Spannglied außerhalb des Betonquerschnitts: y oder z liegt' /"
    " '      nicht zwischen den Koordinaten der Eckpunkte der Querschnitte' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 17X '<***' /)";
constexpr const char* LOSS_FAULT =
    "(/ ' ***> Fehlerhafte Eingabe der Spannkraftverlustes infolge C+S+R' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8' 19X '<***' /)";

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

    // Four values per tendon, two tendons per line; the end of the file inside the list is as faulty
    // as a field that cannot be converted.
    if (recio::read(NDE, "(8F10.0)", recio::loop(1, NV, [&](int i) {
                        return recio::refs(XV(i), YV(i), FV(i), ZV(i));
                    })) != recio::Io::Ok) {
        refuse_record(TENDON_FAULT, EchoLayout::Indented);
        return;
    }
    // Tendon areas [cm^2] from MAX_AREA on are refused, with the line of that tendon (two per line), and so
    // are forces from MAX_FORCE_MP on.
    const float MAX_FORCE = MAX_FORCE_MP * EINH.FKR;
    for (int i = 1; i <= NV; ++i) {
        if (std::fabs(FV(i)) < MAX_AREA && std::fabs(ZV(i)) < MAX_FORCE) continue;
        for (int back = (NV - 1) / 2 - (i - 1) / 2; back > 0; --back) recio::backspace(NDE);
        refuse_record(TENDON_FAULT, EchoLayout::Indented);
        return;
    }

    // A tendon runs straight over the whole girder: it lies within the extent of both outlines.
    const Qber& q = QBER;
    for (int i = 1; i <= NV; ++i) {
        const float Y = XV(i), Z = YV(i);
        if (std::max(q.YMINA, q.YMINM) <= Y && Y <= std::min(q.YMAXA, q.YMAXM) &&
            std::max(q.ZMINA, q.ZMINM) <= Z && Z <= std::min(q.ZMAXA, q.ZMAXM))
            continue;
        for (int back = (NV - 1) / 2 - (i - 1) / 2; back > 0; --back) recio::backspace(NDE);
        refuse_record(OUTSIDE_FAULT, EchoLayout::Indented);
        return;
    }

    if (KPHI != 0) {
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
    recio::write(NDA,
                 "(// 11X 'KOORDINATEN,QUERSCHNITTE UND VORSPANNKRÄFTE DER SPANNBEWEHRUNG' /"
                 " 11X 62('=') //"
                 " 17X 'Punkt' 6X 'yp(I)' 6X 'zp(I)' 6X 'Ap(I)' 6X 'P(I)' /"
                 " 29X '[m]' 8X '[m]' 6X '[cm**2]' 5X '[' A2 ']' /)",
                 EINH.NDK);
    const char* row = EINH.KEH == 1 ? "(I20 2X 2F11.4 F11.3 F12.6)" : "(I20 2X 2F11.4 F11.3 F12.3)";
    for (int i = 1; i <= NV; ++i) {
        recio::write(NDA, row, i, XV(i), YV(i), FV(i), ZV(i));
        FV(i) = FV(i) * 1.0E-4f;  // cm^2 -> m^2
    }
    recio::write(NDA, "(/ 11X 'Die Spannbewehrung verläuft ohne Neigung parallel zur Längsachse x')");
    if (FCSR != 0.0f)
        recio::write(NDA, "(18X 'Der berücksichtigte Spannkraftverlust beträgt' 2P F5.1 '%.')", FCSR);
    recio::write(NDA, "(1X)");
}

}  // namespace talvor
