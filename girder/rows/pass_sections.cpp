/*
 * The steps that the stiffness pass and the lateral-deflection pass share: the section geometry is
 * interpolated, the equilibrium is solved directly or through a store of kept states, stiffness
 * values are taken from the state, and the trace, correction and abort messages are written. The
 * file-level state is the store, its mode and the reuse flag, and these persist between passes. A
 * stiffness pass selects Keep, the next pass selects Recall, and Forget clears the store at the
 * end. Tests may swap pass_equilibrium and pass_torsion; a swapped equilibrium always bypasses the
 * store.
 */
#include "girder/rows/pass_sections.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "frame/section_listing.h"
#include "girder/rows/section_stiffness.h"
#include "platform/record_io.h"
#include "section/equilibrium_store.h"
#include "section/records.h"
#include "torsion/torsional_stiffness.h"

namespace talvor {

// The same cast of GLGEW is compared in pass_section_equilibrium, so only the real equilibrium can
// be kept or recalled.
PassEquilibrium pass_equilibrium = static_cast<PassEquilibrium>(&GLGEW);
PassTorsion pass_torsion = &TORSION_PT;

namespace {

// Kept states survive from one pass to the next. Only use_pass_states (with Keep or Forget) and
// set_pass_state_reuse empty the store.
EquilibriumStore pass_states;
// The mode starts at Forget, so every section is solved until a pass asks for Keep.
PassStates pass_states_use = PassStates::Forget;
bool pass_state_reuse = true;

// write_pass_section_head picks between the two head layouts with EINH.KEH == 1. The MN layout
// prints the moments with six decimals instead of three.
constexpr const char* SECTION_HEAD_KN =
    "( /"
    " 6X 10('*') ' Schnitt' I2 ' z/L= ' F5.2 1X 10('*') /"
    " 11X 'Eingabe : My =' F11.3 ' kNm  -  Mz =' F11.3 ' kNm' )";
constexpr const char* SECTION_HEAD_MN =
    "( /"
    " 6X 10('*') ' Schnitt' I2 ' z/L= ' F5.2 1X 10('*') /"
    " 11X 'Eingabe : My =' F11.6 ' MNm  -  Mz =' F11.6 ' MNm' )";

constexpr const char* ATTEMPT =
    "( ' Probleme bei Gleichgewichtsiteration im UP GLGEW' /"
    " ' (Aufruf aus UP ' A ' - Stelle' I3 '; z/l =' F5.2 /"
    " '  Es wird versucht intern zu korrigieren.)' )";
constexpr const char* TORSION_ATTEMPT =
    "( ' Kein Torsionswiderstand des Betondruckkörpers im UP TORSION_PT' /"
    " ' (Aufruf aus UP ' A ' - Stelle' I3 '; z/l =' F5.2 /"
    " '  Es wird versucht intern zu korrigieren.)' )";
constexpr const char* ATTEMPTS_FAILED =
    "( ' Korrektur nicht erfolgreich!' /"
    " ' Es wird mit den ' 'Werten an Stelle' I3 '; z/l =' F5.2 ' weitergerechnet.)' )";

constexpr const char* NO_STATE_LEFT =
    "( ' Korrektur nicht erfolgreich!' /"
    " ' An Stelle' I3 '; z/l =' F5.2 ' kein Zustand gefunden.' )";

// The two A fields take the pass and the callee, which are passed as string_views.
constexpr const char* PASS_ABORT = "( / 6X 11('*') ' Abbruch in UP ' A ' -> ' 'UP ' A ' ' 11('*') )";

constexpr const char* STATE_LOST_MN =
    "( / 6X '***> Kein Gleichgewicht im Querschnitt unter M =' F11.6 ' MNm gefunden: keine Ergebnisse <***' )";
constexpr const char* STATE_LOST_KN =
    "( / 6X '***> Kein Gleichgewicht im Querschnitt unter M =' F11.3 ' kNm gefunden: keine Ergebnisse <***' )";
constexpr const char* STATE_LOST_WINDOW_MN =
    "( / 1X '***> Kein Gleichgewicht im Querschnitt unter M =' F11.6 ' MNm gefunden: keine Ergebnisse <***' )";
constexpr const char* STATE_LOST_WINDOW_KN =
    "( / 1X '***> Kein Gleichgewicht im Querschnitt unter M =' F11.3 ' kNm gefunden: keine Ergebnisse <***' )";

constexpr const char* NOT_FINITE_MN =
    "( / 6X '***> Rechengang unter M =' F11.6 ' MNm: Werte außerhalb des Zahlenbereichs der' /"
    " 6X '     Rechnung (unendlich oder unbestimmt), keine Ergebnisse <***' )";
constexpr const char* NOT_FINITE_KN =
    "( / 6X '***> Rechengang unter M =' F11.3 ' kNm: Werte außerhalb des Zahlenbereichs der' /"
    " 6X '     Rechnung (unendlich oder unbestimmt), keine Ergebnisse <***' )";
constexpr const char* NOT_FINITE_WINDOW_MN =
    "( / 1X '***> Rechengang unter M =' F11.6 ' MNm: Werte außerhalb des Zahlenbereichs der' /"
    " 1X '     Rechnung (unendlich oder unbestimmt), keine Ergebnisse <***' )";
constexpr const char* NOT_FINITE_WINDOW_KN =
    "( / 1X '***> Rechengang unter M =' F11.3 ' kNm: Werte außerhalb des Zahlenbereichs der' /"
    " 1X '     Rechnung (unendlich oder unbestimmt), keine Ergebnisse <***' )";

}  // namespace

bool shown_without_state(float M, float ENTRY) {
    // Relative margin below the least moment within which a moment still counts as reaching it.
    constexpr float ENTRY_ACCURACY = 1.0e-6f;
    // ENTRY = 0 always gives false. With ENTRY = 100 the bound is 99.9999, so M = 99.99995 still
    // counts as reaching the entry, while M = 99.9 is shown without a state.
    return ENTRY > 0.0f && M < ENTRY * (1.0f - ENTRY_ACCURACY);
}

void interpolate_section(const PassSections& S, float XI) {
    // Where XI = 0 the result is the end ordinate YBA. Where XI = 0.5 the factor 2*XI is 1 and the
    // result is YBM. Where XI = 0.25 the result lies halfway between the two.
    for (int I = 1; I <= DIMS.NB; ++I) S.YB(I) = S.YBA(I) + 2.0f * XI * (S.YBM(I) - S.YBA(I));
    for (int I = 1; I <= DIMS.NF; ++I) S.YF(I) = S.YFA(I) + 2.0f * XI * (S.YFM(I) - S.YFA(I));
}

float equilibrium_moment(float M) {
    // The comparison is strict, so a moment exactly at the threshold becomes 0, and so does any
    // negative moment.
    return M > 1.0e-4f * EINH.FKR ? M : 0.0f;
}

void use_pass_states(PassStates use) {
    // Only Recall leaves the store filled, so that states kept earlier can be found. Keep and
    // Forget both empty it, which means Keep starts from nothing.
    if (use != PassStates::Recall) pass_states.clear();
    pass_states_use = use;
}

void set_pass_state_reuse(bool on) {
    pass_state_reuse = on;
    // Emptying the store when the flag is switched stops states kept under one setting from being
    // answered under the other.
    pass_states.clear();
}

long pass_states_recalled() {
    return pass_states.recalled();
}

void pass_section_resistance(const PassSections& S, int& LUMK) {
    const SectionBars bars{S.XF, S.YF, S.FF, S.EF, S.BETF, S.BFU, S.EMF, S.SIGF};
    const SectionTendons tendons{S.XV, S.YV, S.FV, S.ZV, S.EV, S.BETV, S.BVU, S.EMV, S.SIGV};
    const EquilibriumFrames frames{S.XD, S.YD, S.XDZ, S.YDZ, S.XFZ, S.YFZ, S.XVZ, S.YVZ};
    // TVR = 1 sends this call straight to the routine and never through the store.
    pass_equilibrium(S.XB, S.YB, bars, tendons, frames, LUMK, 0, 0, 0, 1);
}

void pass_section_equilibrium(const PassSections& S, int& LUMK) {
    const SectionBars bars{S.XF, S.YF, S.FF, S.EF, S.BETF, S.BFU, S.EMF, S.SIGF};
    const SectionTendons tendons{S.XV, S.YV, S.FV, S.ZV, S.EV, S.BETV, S.BVU, S.EMV, S.SIGV};
    const EquilibriumFrames frames{S.XD, S.YD, S.XDZ, S.YDZ, S.XFZ, S.YFZ, S.XVZ, S.YVZ};
    // A direct solve happens when reuse is off, when a substitute routine is installed, or when
    // the mode is Forget.
    if (!pass_state_reuse || pass_equilibrium != static_cast<PassEquilibrium>(&GLGEW) ||
        pass_states_use == PassStates::Forget) {
        pass_equilibrium(S.XB, S.YB, bars, tendons, frames, LUMK, 0, 0, 0, 2);
    } else if (pass_states_use == PassStates::Keep) {
        pass_states.solve_and_keep(S.XB, S.YB, bars, tendons, frames, LUMK, 0, 0, 0, 2);
    } else {
        pass_states.recall_or_solve(S.XB, S.YB, bars, tendons, frames, LUMK, 0, 0, 0, 2);
    }
}

bool pass_section_stiffness(int IST, const PassSections& S) {
    return BSTEIF(IST, S.XD, S.YD, S.XF, S.YF, S.FF, S.XV, S.YV, S.FV, S.XDZ, S.YDZ, S.XFZ, S.YFZ, S.XVZ,
                  S.YVZ, S.EMF, S.SIGF, S.EMV, S.SIGV);
}

void write_pass_section_head(int unit, int j, float XI) {
    // The moments come from LAST, so callers set LAST.RMX and RMY before they call this.
    recio::write(unit, EINH.KEH == 1 ? SECTION_HEAD_MN : SECTION_HEAD_KN, j, XI, LAST.RMX, LAST.RMY);
}

void list_pass_section(const PassSections& S, int j, float XI) {
    // Ten lines are reserved first, so the three-line head and the start of the listing land on
    // the same page.
    need_lines(10);
    write_pass_section_head(EINAUS.NDA, j, XI);
    EINAUS.KSU += 3;
    // When the result unit is the control window, SCROLL is called before the geometry listing.
    if (EINAUS.NDA == EINAUS.KRW) SCROLL();
    XYAUSG(1, S.XB, S.YB, S.XF, S.YF, S.FF, S.XV, S.YV, S.FV, S.ZV);
}

void write_correction_attempt(const char* ROUTINE, int j, float XI) {
    recio::write(EINAUS.KRW, ATTEMPT, std::string_view(ROUTINE), j, XI);
}

void write_torsion_correction_attempt(const char* ROUTINE, int j, float XI) {
    recio::write(EINAUS.KRW, TORSION_ATTEMPT, std::string_view(ROUTINE), j, XI);
}

void write_correction_failed(int j, float XI, bool usable) {
    if (usable)
        recio::write(EINAUS.KRW, ATTEMPTS_FAILED, j, XI);
    else
        recio::write(EINAUS.KRW, NO_STATE_LEFT, j, XI);
}

void abort_pass(const char* ROUTINE, const char* CALLEE, int j, float XI) {
    // After an abort of the callee the unit is negative already and the page is not counted any more.
    if (!calculation_aborted()) reserve_lines(5);
    const int unit = std::abs(EINAUS.NDA);
    recio::write(unit, PASS_ABORT, std::string_view(ROUTINE), std::string_view(CALLEE));
    write_pass_section_head(unit, j, XI);
    abort_calculation();
}

namespace {

// A moment up to this multiple of the least moment carried within the limits lies near enough to it for
// the prestress to be the likely cause of a state not found.
constexpr float NEAR_ENTRY = 1.05f;

}  // namespace

void write_likely_cause(int unit, int IN, float M, float ENTRY, const char* WHERE) {
    const std::string where(WHERE);
    // The format prefix holds IN blanks, followed by the quoted label "WHERE: " only when WHERE is
    // not empty.
    const std::string in = "( " + std::to_string(IN) + "X " + (where.empty() ? "" : "'" + where + ": ' ");
    // With ENTRY = 100, a moment of 104 lies below 105 and blames the prestress, while 106 blames
    // the equilibrium iteration. ENTRY = 0 always blames the equilibrium.
    if (ENTRY > 0.0f && M < NEAR_ENTRY * ENTRY)
        recio::write(unit,
                     in + "'vermutlich überschreitet die Vorspannung dort die Grenzen (Zustände erst ab' " +
                         (EINH.KEH == 1 ? "F10.6 ' MNm)' )" : "F10.3 ' kNm)' )"),
                     ENTRY);
    else
        recio::write(unit, in +
                               "'vermutlich gab die Gleichgewichtsiteration auf (Benutzeranleitung Abschnitt "
                               "4.1, Gleichgewicht aufgegeben)' )");
}

void abort_row_lost(const char* ROUTINE, const char* CALLEE, const RowWithoutState& ROW) {
    if (!calculation_aborted()) reserve_lines(6);
    const int unit = std::abs(EINAUS.NDA);
    recio::write(unit, PASS_ABORT, std::string_view(ROUTINE), std::string_view(CALLEE));
    // LAST is set from the row's own moment, so the head shows M for this row even when the last
    // solve was of another section.
    LAST.RMX = equilibrium_moment(ROW.M);
    LAST.RMY = 0.0f;
    write_pass_section_head(unit, ROW.j, ROW.XI);
    write_likely_cause(unit, 6, ROW.M, ROW.entry);
    // The cause is written to the control window as well only when that is a different unit, so it
    // never appears twice.
    if (EINAUS.KRW != unit) write_likely_cause(EINAUS.KRW, 1, ROW.M, ROW.entry);
    abort_calculation();
}

namespace {

// The message of a pass that ends under the moment M, in the layouts of the force unit: in the report
// (its n lines counted) when the report is not the screen, and on the control window; then the unit-sign
// abort.
void end_pass(const char* reportMN, const char* reportKN, const char* windowMN, const char* windowKN, int n,
              float M) {
    const bool MN = EINH.KEH == 1;
    // The report copy is skipped when the report is the screen, because the window line below
    // already shows it. n counts the leading blank line of the format, so it is 2 for the state
    // lines and 3 for the not-finite lines.
    if (EINAUS.NDA != EINAUS.KRW) {
        need_lines(n);
        recio::write(EINAUS.NDA, MN ? reportMN : reportKN, M);
        EINAUS.KSU += n;
    }
    recio::write(EINAUS.KRW, MN ? windowMN : windowKN, M);
    abort_calculation();
}

}  // namespace

void abort_state_lost(float M) {
    end_pass(STATE_LOST_MN, STATE_LOST_KN, STATE_LOST_WINDOW_MN, STATE_LOST_WINDOW_KN, 2, M);
}

void abort_state_lost(float M, const char* WHERE, float ENTRY) {
    // Three lines are reserved before end_pass asks for its own two, which leaves room for the
    // cause line on the same page.
    if (EINAUS.NDA != EINAUS.KRW) need_lines(3);
    abort_state_lost(M);
    // By this point end_pass has made NDA negative, so the report unit is taken as its absolute
    // value.
    const int report = std::abs(EINAUS.NDA);
    if (report != EINAUS.KRW) {
        write_likely_cause(report, 6, M, ENTRY, WHERE);
        EINAUS.KSU += 1;
    }
    write_likely_cause(EINAUS.KRW, 1, M, ENTRY, WHERE);
}

void abort_not_finite(float M) {
    end_pass(NOT_FINITE_MN, NOT_FINITE_KN, NOT_FINITE_WINDOW_MN, NOT_FINITE_WINDOW_KN, 3, M);
}

}  // namespace talvor
