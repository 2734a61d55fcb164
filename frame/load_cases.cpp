#include "frame/load_cases.h"

#include <cmath>

#include "frame/faulty_line.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"
#include "section/records.h"

namespace talvor {

namespace {

constexpr float MAX_SPAN = 1000.0f;         // [m]
constexpr float MAX_PRE_DEFLECTION = 5.0f;  // [m], as the largest one given in metres
constexpr float MAX_PRE_TWIST = 0.5f;       // [rad]
// Line loads g2 and q from 1e5 Mp/m on either way (1000 MN/m, 1e6 kN/m) are far beyond any girder, and a
// given partial factor on the loads lies from 0.01 to 10 (the moments are divided by it in the maximum-load
// iteration). Within them, together with the bound of the unit weight of record Nr.4, the factored
// midspan moment of every load of the largest girder the input allows stays below 1e15 kNm, and its
// square within 4-byte reals (see the unit weight in materials/material_input.cpp).
constexpr float MAX_LINE_LOAD_MP = 1.0e5f;  // [Mp/m], times EINH.FKR in the force unit
constexpr float MIN_LOAD_FACTOR = 0.01f;
constexpr float MAX_LOAD_FACTOR = 10.0f;

// A partial factor outside its bounds (or not a number); a factor of 0 or below is not given (the
// default applies).
bool factor_out_of_bounds(float gamma) {
    return !(gamma <= 0.0f) && !(gamma >= MIN_LOAD_FACTOR && gamma <= MAX_LOAD_FACTOR);
}

// The factor on the prestress in the failure state: 0 is not given (1.0); any other value is taken as
// given, a negative one too, and so its magnitude lies within the bounds of the load factors (it
// multiplies the tendon forces and their strains in every failure state).
bool prestress_factor_out_of_bounds(float gamma) {
    return gamma != 0.0f && !(std::fabs(gamma) >= MIN_LOAD_FACTOR && std::fabs(gamma) <= MAX_LOAD_FACTOR);
}

// True when the line just read is blank and nothing but blank lines follows it up to the end of the
// file. The data unit is left where it was.
bool only_blank_lines_left() {
    const int unit = EINAUS.NDE;
    Chars<80> line;
    recio::backspace(unit);
    int taken = 0;
    bool blank = true;
    while (recio::read(unit, "(A80)", line) == recio::Io::Ok) {
        ++taken;
        if (!line.blank(1, 80)) {
            blank = false;
            break;
        }
    }
    // Back to just behind the line that was read when called.
    for (int k = 1; k < taken; ++k) recio::backspace(unit);
    return blank;
}

// A faulty load-case record: its message (with the chapter in its one integer field) and the echo of the
// line on the control window; the pair is refused as the given one.
LoadPair refused(const char* message, LoadPair faulty) {
    recio::write(EINAUS.KRW, message, INPUT_CHAPTER);
    echo_faulty_line();
    SCROLL();
    return faulty;
}

}  // namespace

LoadPair read_load_case_pair(int KLB, int& LZA, int& LI, int& LM) {
    const int NDE = EINAUS.NDE;
    recio::Io io = recio::read(NDE, "(8I10)", LZA, LI, LM);
    if (io == recio::Io::End) return LoadPair::EndOfExample;
    // The output level is 0 or more: the girder analysis takes a negative one as its own mark of a pass
    // without report, and the ultimate check and the verdict of the load case would be left out.
    if (io == recio::Io::Error || LZA < 0) {
        return refused(
            "(/ ' ***> Fehlerhafte Daten bei Steuerzahlen LZA,LI,LM' /"
            " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K11     <***')",
            LoadPair::FaultyK11);
    }
    // Blank lines left at the end of a file would otherwise read as a pair without a span.
    if (only_blank_lines_left()) return LoadPair::EndOfExample;

    Rech& r = RECH;
    float GAMP = 0.0f;
    io = recio::read(NDE, "(8F10.0)", r.TLVORH, r.BMG2, r.BMP, r.V0, r.T0, r.SFLG, r.SFLP, GAMP);
    // A record Nr.K11 without its record Nr.K12: the data file was cut, and a load case would be lost
    // without a word. It is refused like a record Nr.K12 that cannot be read; the echo shows the record
    // Nr.K11, the last line of the file.
    if (io == recio::Io::End) {
        return refused(
            "(/ ' ***> Satz Nr.K12 fehlt: die Datendatei endet nach Satz Nr.K11' /"
            " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
            LoadPair::FaultyK12);
    }
    // Every later step divides by the span: a span of 0 or less is a faulty record.
    if (io == recio::Io::Error || !(r.TLVORH > 0.0f)) {
        return refused(
            "(/ ' ***> Fehlerhafte Angaben bei Belastungsgrößen' /"
            " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
            LoadPair::FaultyK12);
    }

    // Bounds of a girder the approximate second-order analysis can carry: a span below 1000 m, a
    // pre-deflection given in metres of at most 5 m either way (a value above 5 is n of L/n) and a
    // pre-twist of at most 0.5 rad either way.
    if (!(r.TLVORH < MAX_SPAN) || r.V0 < -MAX_PRE_DEFLECTION || !(std::fabs(r.T0) <= MAX_PRE_TWIST)) {
        return refused(
            "(/ ' ***> Stützweite oder Vorverformungen außerhalb ihrer Grenzen:' /"
            " 6X 'L unter 1000 m, Vorverschiebung ab -5 m, Vorverdrehung von -0.5 bis 0.5 rad' /"
            " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
            LoadPair::FaultyK12);
    }

    // Loads and their factors within the bounds under which every product of them stays finite.
    const float MAX_LOAD = MAX_LINE_LOAD_MP * EINH.FKR;
    if (!(std::fabs(r.BMG2) < MAX_LOAD) || !(std::fabs(r.BMP) < MAX_LOAD) || factor_out_of_bounds(r.SFLG) ||
        factor_out_of_bounds(r.SFLP) || prestress_factor_out_of_bounds(GAMP)) {
        return refused(
            "(/ ' ***> Lasten oder Teilsicherheitsbeiwerte außerhalb ihrer Grenzen:' /"
            " 6X 'g2 und q dem Betrag nach unter 1000 MN/m (1000000 kN/m),' /"
            " 6X 'angegebene gamma_G und gamma_Q von 0.01 bis 10,' /"
            " 6X 'gamma_P (außer 0) dem Betrag nach von 0.01 bis 10' /"
            " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
            LoadPair::FaultyK12);
    }

    if (KLB <= 0) {
        if (r.SFLG <= 0.0f) r.SFLG = 1.35f;
        if (r.SFLP <= 0.0f) r.SFLP = 1.5f;
    } else {
        if (r.SFLG <= 0.0f) r.SFLG = 1.75f;
        if (r.SFLP <= 0.0f) r.SFLP = 1.75f;
    }
    LAST.GAMVU = GAMP == 0.0f ? 1.0f : GAMP;
    LAST.GAMVV = 1.0f;
    return LoadPair::Read;
}

}  // namespace talvor
