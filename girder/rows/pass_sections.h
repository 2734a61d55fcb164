// The sections of the passes along the girder: the stiffness pass (girder/rows/stiffness_pass.h) and the
// lateral-deflection pass (girder/rows/lateral_deflection.h) walk sections between the support and midspan
// and run the same steps in each: the section geometry interpolated between the girder end and midspan, the
// section equilibrium under the section's moment, the optional trace listing and the messages when an
// equilibrium fails. This file holds those shared steps and the arrays both passes hand down.
#pragma once

#include "platform/farray.h"
#include "section/equilibrium.h"

namespace talvor {

// The section data of the passes, as views into the main program's arrays, under the names of the passes.
// Abscissae and the tendons are the same in every section; the ordinates of the outline and of the bars
// grow linearly from the girder end to midspan. The main program hands its own arrays in as the calculation
// control names them (YBM is its midspan outline YB, the work ordinates YB its XBA, YFM its bars YF, the
// work bar ordinates YF its XFA).
struct PassSections {
    Vec<const float> XB;             // in   (NB) outline abscissae [m]
    Vec<const float> YBM;            // in   (NB) outline ordinates at midspan [m]
    Vec<float> YB;                   // work (NB) outline ordinates of the section being evaluated [m]
    Vec<const float> YBA;            // in   (NB) outline ordinates at the girder end [m]
    Vec<const float> XF;             // in   (NF) bar abscissae [m]
    Vec<const float> YFM;            // in   (NF) bar ordinates at midspan [m]
    Vec<const float> FF;             // in   (NF) bar areas [m^2]
    Vec<float> YF;                   // work (NF) bar ordinates of the section being evaluated [m]
    Vec<const float> YFA;            // in   (NF) bar ordinates at the girder end [m]
    Vec<const float> XV, YV;         // in   (NV) tendon positions [m]
    Vec<const float> FV;             // in   (NV) tendon areas [m^2]
    Vec<const float> ZV;             // in   (NV) prestressing forces [force unit]
    Vec<float> XD, YD;               // out  (NDD) compression body of the last section state [m]
    Vec<float> XDZ, YDZ;             // work (NDD) for the equilibrium; out: the body from the elastic
                                     //      centroid (BSTEIF)
    Vec<float> XFZ, YFZ;             // work (NFD) likewise for the bars
    Vec<float> XVZ, YVZ;             // work (NVD) likewise for the tendons
    Vec<const float> EF, BETF, BFU;  // in   (NF) bar moduli, yield and tensile strengths
    Mat<float> EMF;                  // out  (NFD, 2) bar tangent and secant moduli of the state
    Vec<float> SIGF;                 // out  (NF) bar stresses of the state
    Vec<const float> EV;             // in   (NV) tendon moduli
    Mat<const float> BETV;           // in   (NVD, 2) tendon yield stresses
    Vec<const float> BVU;            // in   (NV) tendon tensile strengths
    Mat<float> EMV;                  // out  (NVD, 2) tendon tangent and secant moduli of the state
    Vec<float> SIGV;                 // out  (NV) tendon stresses of the state
};

// A section of a stiffness pass that has no state under its moment: where the pass ended.
struct RowWithoutState {
    // None: it is shown that no state within the limits of the deformation law carries the moment: the
    // search along the load direction found the least moment carried within them (entry) above it; the
    // prestress alone, or with too little load, takes the section beyond the limits there. Lost: no state
    // was found, the attempts beside the section included, and none of them was shown not to exist.
    enum class Kind { Found, None, Lost };
    Kind kind = Kind::Found;
    int j = 0;           // row
    float XI = 0.0f;     // x/L of the section: the attempt shown without a state, or the row's own
    float M = 0.0f;      // its moment My [force unit*m]
    float entry = 0.0f;  // the least moment along the load carried within the limits there; 0: not known
    bool any() const { return kind != Kind::Found; }
};

// The section equilibrium as the passes call it: the grouped form of GLGEW.
using PassEquilibrium = void (*)(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars,
                                 const SectionTendons& tendons, const EquilibriumFrames& frames, int& LUMK,
                                 int ITS, int IEL, int KNR, int TVR);
// The torsion values of a cracked state as the passes call them (the stiffness pass, and the states at
// midspan and at the critical section of the evaluation pass): TORSION_PT (false: the state has no torsion
// values).
using PassTorsion = bool (*)(int LZU, int LUMK, Vec<const float> XB, Vec<const float> YB, Vec<const float> XD,
                             Vec<const float> YD, float XST, float YST, float PHIT, float& YMH, float& GIDM);

// The routines the passes call: GLGEW and TORSION_PT. Tests put their own here and put the previous ones
// back afterwards.
extern PassEquilibrium pass_equilibrium;
extern PassTorsion pass_torsion;

// What pass_section_equilibrium does with the states it solves. The lateral-deflection pass solves the
// sections of the stiffness pass that ran just before it under the same moments: the stiffness pass keeps
// the states it solves (Keep), and the lateral-deflection pass takes a kept state whose inputs are identical
// bit for bit to those of its own call in place of solving it again (Recall; see
// section/equilibrium_store.h for what "inputs" and "outputs" cover), so every number stays what a new
// solve gives. Forget drops the kept states; every state is then solved. Keep starts from no kept state.
// Only the real equilibrium is kept: with another routine in pass_equilibrium every call goes to it.
enum class PassStates { Keep, Recall, Forget };
void use_pass_states(PassStates use);

// The reuse of kept states on (the default) or off (every state solved, for benchmarks and tests).
void set_pass_state_reuse(bool on);

// Calls of pass_section_equilibrium answered from kept states so far.
long pass_states_recalled();

// Whether the moment M [force unit * m] lies below the least moment ENTRY its section carries within the
// limits of its law (LOAD_DIRECTION.least_admissible; 0: none known) by more than the accuracy of the search
// along the load direction: the section is shown to have no state under M. No abort.
bool shown_without_state(float M, float ENTRY);

// Ordinates of the outline and of the bars of the section at x/L = XI, interpolated between the girder end
// (XI = 0) and midspan (XI = 0.5) into S.YB (NB) and S.YF (NF). No abort.
void interpolate_section(const PassSections& S, float XI);

// The moment handed to the equilibrium: M, or 0 when it is not greater than 1.0E-4 * EINH.FKR (a section
// next to the support carries practically nothing). [force unit * m]
float equilibrium_moment(float M);

// One call of the section equilibrium on the section in S (outline XB, YB; bars XF, YF; the tendons) under
// LAST.RMX, RMY in the stiffness mode (TVR = 2); STEU.LU, LM and VERF.LG, LW, LR are the caller's. The
// state is kept or recalled as use_pass_states last said.
//   LUMK   out   curvature case of the state, handed on to the torsion values
// Abort: those of GLGEW (EINAUS.NDA negative).
void pass_section_equilibrium(const PassSections& S, int& LUMK);

// The same in the mode of the resistance and state calls (TVR = 1), as the check of the critical section
// calls it (with STEU.LU > 0 the failure state alone under the applied moment); never kept or recalled.
//   LUMK   out   curvature case of the state
// Abort: those of GLGEW (EINAUS.NDA negative).
void pass_section_resistance(const PassSections& S, int& LUMK);

// Stiffness values of the section state in S into BIEG (BSTEIF with S's arrays, the shifted copies into
// XDZ ... YVZ). Returns false when the state has no elastic centroid. No abort.
bool pass_section_stiffness(int IST, const PassSections& S);

// Trace listing of a section before its equilibrium: a new page when fewer than 10 lines are left, the
// three-line section head, then the outline, bars and tendons of the section (XYAUSG). No abort.
//   S    in   the section (outline XB, YB)
//   j    in   row of the section
//   XI   in   x/L of the section
void list_pass_section(const PassSections& S, int j, float XI);

// The three-line section head on a unit: a blank line, the row j and x/L = XI, the moments LAST.RMX, RMY
// in the force unit of EINH. Counts nothing. No abort.
void write_pass_section_head(int unit, int j, float XI);

// Message on the control window that the equilibrium of section j at x/L = XI failed and a correction is
// tried; ROUTINE names the pass ("STEIFK" or "HVERF_ST"). No abort.
void write_correction_attempt(const char* ROUTINE, int j, float XI);

// The same when the compression body of the state of section j at x/L = XI got no torsion values. No abort.
void write_torsion_correction_attempt(const char* ROUTINE, int j, float XI);

// Message on the control window that the corrections of section j (own abscissa XI) failed: that the pass
// goes on with the last state (usable), or that none is left. No abort.
void write_correction_failed(int j, float XI, bool usable);

// End of a pass at section j, x/L = XI: the line naming the pass ROUTINE and the routine CALLEE that left
// no usable state, and the section head, on the result unit (its absolute value, since the callee may
// have negated it already), then the unit-sign abort (EINAUS.NDA negative).
void abort_pass(const char* ROUTINE, const char* CALLEE, int j, float XI);

// End of a pass whose section ROW (kind Lost) has no state: the abort line naming the pass ROUTINE and the
// routine CALLEE, the section head with the section's own moment, and the likely cause (the least moment
// carried within the limits near its moment: the prestress; else the equilibrium), on the result unit and
// the cause on the control window; then the unit-sign abort (EINAUS.NDA negative).
void abort_row_lost(const char* ROUTINE, const char* CALLEE, const RowWithoutState& ROW);

// The likely cause why no state of a section was found under the moment M, with the least moment ENTRY
// carried within the limits of the deformation law in its load direction (0: not known): one line on the
// unit, indented by IN blanks, after the name of the section WHERE (none when empty). No abort.
void write_likely_cause(int unit, int IN, float M, float ENTRY, const char* WHERE = "");

// A section state that the equilibrium gave up under the moment M [force unit * m] (STEU.LM negative): it
// does not carry M, and nothing of it may stand for the section. The line "Kein Gleichgewicht im
// Querschnitt unter M = ... gefunden: keine Ergebnisse" on the control window, and in the report when the
// report is not the screen; then the unit-sign abort (EINAUS.NDA negative).
void abort_state_lost(float M);

// The same, naming the section WHERE of the state ("Trägermitte", "kritischer Schnitt") and the likely cause
// (write_likely_cause with ENTRY) in a line of its own on both units.
void abort_state_lost(float M, const char* WHERE, float ENTRY);

// A pass whose values are no finite numbers (a product beyond the range of 4-byte reals, or a quotient by
// a moment that all but vanished) under the midspan moment M [force unit * m]: nothing of it may be
// printed. The two lines "Rechengang unter M = ...: Werte außerhalb des Zahlenbereichs der Rechnung
// (unendlich oder unbestimmt), keine Ergebnisse" on the control window, and in the report when the report
// is not the screen; then the unit-sign abort (EINAUS.NDA negative).
void abort_not_finite(float M);

}  // namespace talvor
