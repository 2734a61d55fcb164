#include "run/iteration_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/faulty_line.h"
#include "frame/input_bounds.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Decimal scale and whole count of a tolerance: the scale is 10 times the first power 10^k (k = 1..10)
// at which tolerance * 10^k is a whole number in 4-byte reals (the extra factor 10 only below 10^6), so
// the count carries one decimal more than the tolerance was given with. Counts and scales stay reals:
// scales reach 1e10 and more, far beyond a 4-byte integer.
void tolerance_count(float& tolerance, float& scale) {
    scale = 10.0f;
    for (int k = 1; k <= 10; ++k) {
        float PROD = tolerance * scale;
        float APRO = std::round(PROD);  // halves away from zero, kept as a real
        if (APRO == PROD) break;
        scale = 10.0f * scale;
    }
    if (scale < 1.0e6f) scale = 10.0f * scale;
    // The product of two 4-byte reals is exact in 8 bytes: rounded from there. A count beyond the 4-byte
    // range (a tolerance far beyond the bounds of the record) is held at its largest value.
    const double count = std::round(static_cast<double>(tolerance) * static_cast<double>(scale));
    constexpr double LARGEST = static_cast<double>(std::numeric_limits<float>::max());
    tolerance = static_cast<float>(std::min(count, LARGEST));
}

// The bounds of record Nr.10. The equilibrium of a section is found when the inner moment vector lies
// within the angle tolerance of the outer one and the forces balance within the force tolerance: beyond 1
// degree (ten times the default) or a relative force difference of 0.01 (ten times the default) a state
// is no longer an equilibrium worth the name, and a value like 0.1 rad (the default typed in degrees)
// raised a duo-pitch girder from "keine" to "ausreichend". The deflection limit L/n of the codes and of
// practice lies from L/50 (a generous limit for a stiff girder) to L/500; n outside 50 to 1000 is no
// limit anyone uses but a field typed into the wrong columns (100 two columns to the right reads 10). The
// largest twist is at most 0.5 rad (about 29 degrees), the bound of the pre-twist of record Nr.K12.
constexpr float MAX_ANGLE_TOLERANCE = 0.0175f;
constexpr float MAX_FORCE_TOLERANCE = 0.01f;
// The section states are converged to about a millionth of their forces whatever the tolerance asks; a
// force tolerance finer than 0.00001 would ask the iterations that judge them for what the 4-byte forces of
// a section cannot tell apart.
constexpr float MIN_FORCE_TOLERANCE = 0.00001f;
constexpr float MIN_LIMIT_N = 50.0f;
constexpr float MAX_LIMIT_N = 1000.0f;
constexpr float MAX_TWIST = 0.5f;

constexpr const char* MSG_10 =
    "(/ ' ***> Fehlerhafte Daten bei Iterationsschranken' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.10      <***' /)";
constexpr const char* MSG_10_ANGLE =
    "(/ ' ***> Maximale Winkelabweichung (Spalten 1-10) größer 0.0175 rad (1 Grad);' /"
    " 6X '0 heißt 0.00175 rad (0.1 Grad)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.10      <***' /)";
constexpr const char* MSG_10_FORCE =
    "(/ ' ***> Maximale bezogene Differenz der Kräfte (Spalten 11-20) nicht' /"
    " 6X 'zwischen 0.00001 und 0.01; 0 heißt 0.001' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.10      <***' /)";
constexpr const char* MSG_10_LIMIT =
    "(/ ' ***> Grenze L/n der horizontalen Verformung (Spalten 21-30): n nicht' /"
    " 6X 'zwischen 50 und 1000; 0 heißt L/100' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.10      <***' /)";
constexpr const char* MSG_10_TWIST =
    "(/ ' ***> Größte zulässige Verdrehung (Spalten 31-40) größer 0.5 rad;' /"
    " 6X '0 heißt 0.09 rad' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.10      <***' /)";

// The fields of record Nr.10, for naming the one that cannot be read.
constexpr RecordField RECORD_10_FIELDS[] = {
    {"Maximale Winkelabweichung", 1, 10, false},
    {"Maximale bezogene Differenz der Kräfte", 11, 10, false},
    {"Grenze L/n, n", 21, 10, false},
    {"Größte zulässige Verdrehung", 31, 10, false},
    {"fünftes Feld", 41, 10, false},
};

// The message of the first field of record Nr.10 that is given (positive) and lies outside its bounds;
// null when every field is within them or takes its default.
const char* outside_bounds(const Steu& s, const Ende& e) {
    if (s.DIFW > 0.0f && !not_above(s.DIFW, MAX_ANGLE_TOLERANCE)) return MSG_10_ANGLE;
    if (s.DIFZ > 0.0f && !(not_below(s.DIFZ, MIN_FORCE_TOLERANCE) && not_above(s.DIFZ, MAX_FORCE_TOLERANCE)))
        return MSG_10_FORCE;
    if (e.UMAX > 0.0f && !(not_below(e.UMAX, MIN_LIMIT_N) && not_above(e.UMAX, MAX_LIMIT_N)))
        return MSG_10_LIMIT;
    if (e.TETMAX > 0.0f && !not_above(e.TETMAX, MAX_TWIST)) return MSG_10_TWIST;
    return nullptr;
}

}  // namespace

void ITGRENZE() {
    Steu& s = STEU;
    Ende& e = ENDE;
    recio::Io io = recio::read(EINAUS.NDE, "(8F10.0)", s.DIFW, s.DIFZ, e.UMAX, e.TETMAX, e.DIF2);
    if (io != recio::Io::Ok) {
        refuse_unreadable(MSG_10, io, RECORD_10_FIELDS);
        return;
    }
    if (const char* outside = outside_bounds(s, e)) {
        refuse_record(outside);
        return;
    }
    if (e.UMAX <= 0.0f) e.UMAX = 100.0f;
    if (e.TETMAX <= 0.0f) e.TETMAX = 0.09f;
    if (s.DIFW <= 0.0f) s.DIFW = 0.00175f;
    if (s.DIFZ <= 0.0f) s.DIFZ = 0.001f;

    // The angle in degrees passes through FAKW until its scale is set below.
    s.FAKW = s.DIFW * 180.0f / s.PI;
    reserve_lines(8);
    recio::write(EINAUS.NDA,
                 "(// 6X 'ITERATIONSSCHRANKEN' /"
                 " 6X 19('=') /"
                 " 6X 'Maximale Winkelabweichung' /"
                 " 6X 'zwischen innerem und ' 'äusserem Momentenvektor =' F9.6 ' (' F6.3 ' Grad )' /"
                 " 6X 'Maximale bezogene Differenz' /"
                 " 6X 'beim Gleichgewicht' ' der Kräfte in x-Richtung  =' F9.6)",
                 s.DIFW, s.FAKW, s.DIFZ);

    tolerance_count(s.DIFZ, s.FAKZ);
    tolerance_count(s.DIFW, s.FAKW);
}

void WR_HKRIT() {
    const Ende& e = ENDE;
    float HKRI = RECH.TLVORH / e.UMAX;
    // Irregular budget: a new page repeats the heading of the bounds, and its two lines are counted
    // besides the two lines of the limits.
    if (EINAUS.KSU + 2 > EINAUS.KSGR) {
        SEITNR();
        recio::write(EINAUS.NDA, "(6X 'ITERATIONSGRENZEN FÜR VERFORMUNGEN' / 6X 34('='))");
        EINAUS.KSU += 2;
    }
    // Whole degrees for an I3 field: anything beyond three digits prints as asterisks all the same, so a
    // huge input twist is held there instead of overflowing the integer.
    float degrees = std::round(e.TETMAX * 180.0f / STEU.PI);
    int J = degrees >= 1000.0f ? 1000 : NINT(degrees);
    recio::write(EINAUS.NDA,
                 "(6X '>>> Die HORIZONTALE VERFORMUNG wird auf L/' F4.0 ' (' F6.3 ' m) begrenzt.' /"
                 " 6X '>>> Die maximal zulässige VERDREH' 'UNG beträgt' F7.4 ' rad (etwa' I3 ' Grad).')",
                 e.UMAX, HKRI, e.TETMAX, J);
    EINAUS.KSU += 2;
}

}  // namespace talvor
