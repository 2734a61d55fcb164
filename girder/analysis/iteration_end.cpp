// The judgement of the steps of the maximum-load iteration and the ends of both iterations. Every evaluated
// step has its loads with the silent support check and the silent check of its critical section; the step
// is then within every limit of the girder (eta,kr at least 1, the lateral deflection within L/n and its
// band, M_Rd/M_Ed,res at least 1 within the iteration's tolerance, a state in every section) or beyond one.
// The iteration keeps its bounds: the largest moment of its steps within every limit and the least above
// it beyond one, between which every later step lies, and at which it ends once they are closer than the
// iteration's own tolerance (a thousandth, whatever record Nr.10 says). It ends only at a limit the girder
// reaches: M_Rd/M_Ed,res = 1 or v,m at L/n within their tolerances, eta,kr at 1 (a moment found unstable
// within the tolerance above), the largest moment of a step, or the bounds closed; where the rules of the
// steps end it at a step within every limit that stands at none, the moment goes on up. An end without a
// limit (the pass cap, a state reached again) has no critical load, and the final pass says why. Before the
// iteration proper, the step at the factored permanent loads is judged: a girder beyond a limit there fails
// under them, from whatever given load the iteration starts. No step of either iteration goes below them.
#include <algorithm>
#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/records.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"

namespace talvor {

namespace {

constexpr const char* PROGRESS_KN =
    "( ' Iteration > -M(L/2)=' F8.2 '  M_krs=' F8.2 ' Miter=' F8.2 ' -Faktor=' F9.6 )";
constexpr const char* PROGRESS_MN =
    "( ' Iteration > -M(L/2)=' F8.5 '  M_krs=' F8.5 ' Miter=' F8.5 ' -Faktor=' F9.6 )";
constexpr const char* PROGRESS_LOADS_KN =
    "( 13X 'q auf OG =' F6.2 '  T=' F8.2 '  Druckstrebentragfähigkeit=' F7.4 )";
constexpr const char* PROGRESS_LOADS_MN =
    "( 11X 'q auf OG =' F8.5 '  T=' F8.5 '  Druckstrebentragfähigkeit=' F7.4 )";
constexpr const char* PROGRESS_DEFLECTION = "( 13X 'h-Verformung bei L/2  v_m=' F7.3 '; v_krit=' F7.3 )";

constexpr const char* LOST_STEP_KN =
    "( ' Iteration > -M(L/2)=' F8.2 ': kein Gleichgewicht im Querschnitt, Schritt ohne Urteil,"
    " obere Schranke' )";
constexpr const char* LOST_STEP_MN =
    "( ' Iteration > -M(L/2)=' F8.5 ': kein Gleichgewicht im Querschnitt, Schritt ohne Urteil,"
    " obere Schranke' )";
// A step with a section of its stiffness pass shown to have no state.
constexpr const char* NO_STATE_STEP_KN =
    "( ' Iteration > -M(L/2)=' F8.2 ': kein Zustand im Schnitt x/L =' F5.2 ' unter My =' F10.3 ' kNm' /"
    " 22X 'innerhalb der Grenzen (erst ab' F10.3 ' kNm), jenseits einer Grenze' )";
constexpr const char* NO_STATE_STEP_MN =
    "( ' Iteration > -M(L/2)=' F8.5 ': kein Zustand im Schnitt x/L =' F5.2 ' unter My =' F10.6 ' MNm' /"
    " 22X 'innerhalb der Grenzen (erst ab' F10.6 ' MNm), jenseits einer Grenze' )";

constexpr const char* PASS_CAP_REACHED =
    "( / 6X '***> Iteration nach' I5 ' Rechengängen beendet; der letzte Schritt gilt als Ergebnis. <***' )";
constexpr const char* PASS_CAP_REACHED_LOW =
    "( / 6X '***> Iteration nach' I5 ' Rechengängen beendet; Ergebnis ist der Schritt mit dem' /"
    " 6X '     größten Moment, bei dem der Träger alle Grenzen einhielt. <***' )";

constexpr const char* CONVERGED =
    "( 6X 'ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE' F7.2 ' m' /"
    " 6X 'Querschnittswerte im letzten Iterationsschritt' /"
    " 6X 72('=') )";
constexpr const char* STRUT_CONVERGED =
    "( 6X 'NACHITERATION zur Erfüllung der Bedingung für die DRUCKSTREBENTRAGFÄHIGKEIT' /"
    " 6X 'Querschnittswerte im letzten Iterationsschritt' /"
    " 6X 75('=') )";
constexpr const char* MATERIAL_FACTORS =
    "( 6X 'Teilsicherheitsbeiwerte für Werkstoffe Beton =' F5.2 ' und Bewehrung =' F5.2 / )";
constexpr const char* MEAN_VALUES =
    "( 6X 'Berechnung mit Werkstoffmittelwerten - Sicherheitsbeiwert gamma,R =' F5.2 / )";

// The moment of a step that kept every limit and stands at none rises by this factor (at most to the
// largest moment, and below a step found beyond a limit).
constexpr float RAISE = 1.1f;

}  // namespace

void GirderAnalysis::step_loads() {
    // A. The variable line load that belongs to the iterated moment, and the fork torque of the step.
    QOG = ((MBRUCH / SFR - factored_permanent_moment()) / SFLQ) / TL8;
    TOMO = support_torque();
    MAUS = 0;
    // The loads of an iterated moment: the downward combination of that load (both loads on the top chord
    // dropped where they add up to 0 or less).
    (void)support_check(TOMO, downward_factors(G2, QOG, SFLG, SFLQ));
}

void GirderAnalysis::step_section_check() {
    const Rech& R = RECH;
    Steu& S = STEU;
    // C. The moments of the critical section for the iterated midspan moment and the twist of the step.
    MKRS = FMQ * (MBRUCH - BMUGD) + BMUGD * FMD;
    LAST.RMX = MKRS;
    LAST.RMY = LAST.RMX * SZL * (R.T0 + T2);
    S.LZA = -1;
    S.LU = 1;
    S.KPNR = 0;
    check_echo();
    critical_section_check();
    S.LZA = LDA;
    if (S.KPNR == -1) {
        // The failure state of the section was not found (the equilibrium aborted or gave up): it has no
        // resistance to offer, and the moment has to come down. No printed result rests on that state.
        SHFU = 0.0f;
        MNEU = 0.0f;
    } else {
        SHFU = BRCH.BRUCHM / VERF.RM;
        MNEU = BRCH.BRUCHM * std::cos(VERF.ALFA);
    }
    DIF = MNEU - MKRS;

    // The silent passes of the combinations of the given load print no progress.
    if (probing) return;
    const int KRW = EINAUS.KRW;
    const bool MN = EINH.KEH == 1;
    recio::write(KRW, MN ? PROGRESS_MN : PROGRESS_KN, MBRUCH, MKRS, MNEU, SHFU);
    // The strut ratio the post-iteration follows (the larger of the two interactions), else that of the
    // check.
    if (KPHI == 0 && KDIN >= 0)
        recio::write(KRW, MN ? PROGRESS_LOADS_MN : PROGRESS_LOADS_KN, QOG, TOMO,
                     ITVTV > 0 ? strut_ratio() : VTV);
    recio::write(KRW, PROGRESS_DEFLECTION, U2, HKRI);
}

void GirderAnalysis::material_line() {
    const Sich& S = SICH;
    if (S.SFR <= 1.0f)
        recio::write(EINAUS.NDA, MATERIAL_FACTORS, S.SFBU, S.SFSU);
    else if (S.SFRS != 0.0f)
        recio::write(EINAUS.NDA, MATERIAL_FACTORS, S.SFR, S.SFR);
    else
        recio::write(EINAUS.NDA, MEAN_VALUES, S.SFR);
}

Stage GirderAnalysis::converged(IterationEnd how) {
    // H1. The final pass of the maximum-load iteration.
    ended = how;
    LSTR = false;
    SEITNR();
    recio::write(EINAUS.NDA, CONVERGED, RECH.TLVORH);
    material_line();
    EINAUS.KSU += 5;
    K3 = 3;
    if (MDELTA < 0) {
        // Saturated: the applied moment before the saturation.
        if (MMITTE == MBRUCH) MMITTE = MVORA;
        MVORA = MBRUCH;
    }
    MFINAL = MMITTE;
    return Stage::IterationHead;
}

Stage GirderAnalysis::strut_converged(IterationEnd how) {
    // H2. The final pass of the strut post-iteration.
    ended = how;
    LSTR = true;
    SEITNR();
    recio::write(EINAUS.NDA, STRUT_CONVERGED);
    material_line();
    EINAUS.KSU += 5;
    K3 = 3;
    if (NRIT == 0) ITVTV = -1;
    return Stage::IterationHead;
}

float GirderAnalysis::iteration_floor_moment() const {
    // g2 with the factor the girder takes it with; a relieving g2 never relieves the self weight.
    const float M = KPHI == 0 ? BMUG1 + std::max(0.0f, SFR * iterated.g2 * BMG2) : BMUG1;
    return M > 0.0f ? M : 0.0f;
}

float GirderAnalysis::top_moment() const {
    float M = MGRENZ;
    if (NH != 0 && FMQ > 0.0f) M = std::min(M, BMUGD + (MKRIT - BMUGD * FMD) / FMQ);
    return M;
}

float GirderAnalysis::moment_tolerance() const {
    // Not finer than a few steps of the 4-byte moment itself.
    return std::max(FSR * ITERATION_COUNT / ITERATION_SCALE, 1.0e-6f);
}

void GirderAnalysis::classify_step() {
    // Once per step, and not for a step that repeats the inner moment of a saturated section: its
    // deflection and twist are those of the step before.
    if (repeatEntry || stepClass != StepClass::Unknown) return;
    const bool holds = ratio_holds(SHFU);
    // No state within the limits carries M_Ed,res of the critical section: the silent check found none.
    const bool none = SHFU == 0.0f && !LOAD_DIRECTION.admissible;
    stepClass = StepClass::Inadmissible;
    if (noFiniteState)
        stepBeyond = {LimitBeyond::Kind::Stability, SHFK, {}};
    else if (none)
        stepBeyond = {LimitBeyond::Kind::NoResistance, LOAD_DIRECTION.least_admissible, {}};
    else if (!holds)
        stepBeyond = {LimitBeyond::Kind::Resistance, SHFU, {}};
    else if (beyond_deflection_limit(U2))
        stepBeyond = {LimitBeyond::Kind::Deflection, std::fabs(U2), {}};
    else
        stepClass = StepClass::Admissible;
}

bool GirderAnalysis::own_values_at_limit() const {
    if (within_iteration_tolerance(std::fabs(SHFU - 1.0f))) return true;
    // Within the band of L/n (the step is not beyond it).
    const float NU = static_cast<float>(NINT_SAT(1000.0f * std::fabs(U2)));
    const float NK = static_cast<float>(NINT_SAT(1000.0f * HKRI));
    return NU >= NK - HTOL;
}

void GirderAnalysis::record_step(float M) {
    if (stepClass == StepClass::Admissible) {
        if (M > MLOW) {
            MLOW = M;
            lowAtLimit = own_values_at_limit();
            // Its section states stay with it.
            for (int k = 0; k < 2; ++k)
                if (stepStates[k].M == M) lowStates[k] = stepStates[k];
        }
        // A moment above one found beyond a limit kept every limit: that bound no longer holds.
        if (MHIGH > 0.0f && MHIGH <= MLOW) MHIGH = 0.0f;
        if (MLOST > 0.0f && MLOST <= MLOW) MLOST = 0.0f;
    } else if (stepClass == StepClass::Lost) {
        // No judgement: an upper bound of the steps above MLOW, which stays a moment within every limit.
        if (M > MLOW && (MHIGH == 0.0f || M < MHIGH)) MHIGH = MLOST = M;
    } else if (stepClass == StepClass::Inadmissible) {
        if (M == MLOW) {
            // The step at MLOW again, now beyond a limit: nothing below is known to hold any more.
            MLOW = 0.0f;
            lowAtLimit = false;
            MHIGH = M;
        } else if (M > MLOW && (MHIGH == 0.0f || M < MHIGH)) {
            MHIGH = M;
        }
        if (MLOST > 0.0f && MHIGH != MLOST) MLOST = 0.0f;
    }
}

bool GirderAnalysis::bound_closes(float M) const {
    // A step beyond a limit (not one whose state was not found) no further above than the tolerance.
    return MHIGH > 0.0f && MHIGH != MLOST && MHIGH >= M && MHIGH - M <= moment_tolerance() * MHIGH;
}

bool GirderAnalysis::unstable_above(float M) const {
    // eta,kr below 1 found at a moment no further above than the tolerance: the loss of stability.
    return MUNST > 0.0f && MUNST >= M && M > 0.0f && within_iteration_tolerance((MUNST - M) / M);
}

bool GirderAnalysis::at_a_limit(float M) const {
    return own_values_at_limit() || M >= top_moment() * (1.0f - moment_tolerance()) || unstable_above(M) ||
           bound_closes(M);
}

bool GirderAnalysis::low_at_limit() const {
    if (!(MLOW > 0.0f)) return false;
    return lowAtLimit || MLOW >= top_moment() * (1.0f - moment_tolerance()) || unstable_above(MLOW) ||
           bound_closes(MLOW);
}

float GirderAnalysis::raised(float M) const {
    // Up by a tenth, at most to the largest moment; below a step beyond a limit, half way to it.
    const float from = std::max(M, MLOW);
    float next = std::min(RAISE * from, top_moment());
    if (MHIGH > 0.0f && next >= MHIGH) next = 0.5f * (from + MHIGH);
    return next > from ? next : top_moment();
}

Stage GirderAnalysis::back_to_low(float M) {
    // The step at MLOW is evaluated anew (its distributions go to the final pass) and decides again.
    MDELTA = 0;
    if (M == MLOW) {
        MMITTE = M;
        return converged(low_at_limit() ? IterationEnd::AtLimit
                                        : (MLOST > 0.0f && MHIGH == MLOST ? IterationEnd::LostBound
                                                                          : IterationEnd::Saturation));
    }
    MMITTE = MLOW;
    freshPass = true;
    return Stage::IterationHead;
}

Stage GirderAnalysis::bounded(float M, Decision d) {
    const float tol = moment_tolerance();
    // A step at the permanent loads that repeats the inner moment of a saturated section stands as the
    // step there that was judged.
    const StepClass cls =
        stepClass == StepClass::Unknown && MPERM > 0.0f && M <= MPERM ? floorClass : stepClass;
    // The bounds closer than the iteration's tolerance: the limit lies between them, and the iteration ends
    // at the lower, from the step at MLOW itself (its distributions go to the final pass).
    if (cls != StepClass::Unknown && MLOW > 0.0f && MHIGH > 0.0f && MHIGH - MLOW <= tol * MHIGH)
        return back_to_low(M);
    if (d == Decision::Converged) {
        // The rules end the iteration here. At a step they did not judge (a repeated inner moment) it ends
        // at the largest moment judged within every limit, with no critical load unless that stands at a
        // limit.
        if (cls == StepClass::Unknown) {
            if (MLOW > 0.0f) return back_to_low(M);
            return converged(IterationEnd::Saturation);
        }
        if (cls == StepClass::Admissible) {
            // At a step that keeps every limit and stands at one of them.
            if (at_a_limit(M)) return converged(IterationEnd::AtLimit);
            // Every limit kept, none reached: the limit lies above, between the bounds or higher.
            MMITTE = raised(M);
            return Stage::IterationHead;
        }
        // Beyond a limit (or not judged) the iteration may not end: the critical load would be one the
        // girder carries only beyond it. The moment comes down, half way to the largest moment known to
        // hold (or to the permanent loads).
        if (MPERM > 0.0f && M <= MPERM && cls == StepClass::Inadmissible) return fails_at_permanent_moment(M);
        const float lower = MLOW > 0.0f ? MLOW : MPERM;
        if (lower > 0.0f)
            MMITTE = M - lower <= tol * M ? lower : 0.5f * (lower + M);
        else
            MMITTE = M / 1.2f;
        return Stage::IterationHead;
    }
    // The next step, strictly between the bounds once there are both.
    float next = MMITTE;
    if (MLOW > 0.0f && MHIGH > 0.0f && (next <= MLOW || next >= MHIGH)) next = 0.5f * (MLOW + MHIGH);
    // Never below the largest moment that kept every limit: with nothing known beyond a limit above it, the
    // rules asking for less end the iteration there where it stands at a limit; else the limit lies above.
    if (MLOW > 0.0f && MHIGH == 0.0f && next < MLOW) {
        if (low_at_limit()) return back_to_low(M);
        next = raised(M);
    }
    // Not below the permanent loads: a girder beyond a limit there fails under them; one that keeps every
    // limit there and stands at one carries them and nothing more; else the limit lies above them.
    if (MPERM > 0.0f && next < MPERM) {
        if (M <= MPERM && cls == StepClass::Inadmissible) return fails_at_permanent_moment(M);
        if (M <= MPERM && cls == StepClass::Admissible) {
            if (at_a_limit(M)) {
                MMITTE = M;
                MDELTA = 0;
                return converged(IterationEnd::AtLimit);
            }
            next = raised(M);
        } else {
            // Not judged there yet: the step at the permanent loads is evaluated, whatever it repeats.
            if (M <= MPERM) freshPass = true;
            next = MPERM;
        }
    }
    MMITTE = next;
    return Stage::IterationHead;
}

Stage GirderAnalysis::fails_at_permanent_moment(float M) {
    LPERM = ITVTV > 0 ? 2 : 1;
    permBeyond = ITVTV > 0 ? LimitBeyond{LimitBeyond::Kind::Struts, strut_ratio(), {}} : stepBeyond;
    MMITTE = M;
    MDELTA = 0;
    return ITVTV > 0 ? strut_converged(IterationEnd::AtLimit) : converged(IterationEnd::AtLimit);
}

Stage GirderAnalysis::forced_end(float M, IterationEnd how) {
    // The strut post-iteration at the step in hand; it has no load of used-up struts.
    if (ITVTV > 0) return strut_converged(how);
    // The step with the largest moment that kept every limit, evaluated once more for the final pass.
    if (MLOW > 0.0f && M != MLOW) {
        endAtLow = true;
        endHow = how;
        MMITTE = MLOW;
        MDELTA = 0;
        freshPass = true;
        return Stage::IterationHead;
    }
    const bool limit = MLOW > 0.0f ? low_at_limit() : stepClass == StepClass::Admissible && at_a_limit(M);
    return converged(limit ? IterationEnd::AtLimit : how);
}

Stage GirderAnalysis::pass_cap_end(float M) {
    const bool low = ITVTV <= 0 && MLOW > 0.0f && M != MLOW;
    reserve_lines(low ? 3 : 2);
    tell_both(low ? PASS_CAP_REACHED_LOW : PASS_CAP_REACHED, ITPASS);
    endPasses = ITPASS;
    return forced_end(M, IterationEnd::PassCap);
}

Stage GirderAnalysis::lost_step() {
    // A section whose state the equilibrium does not find carries no result of this step, and no
    // judgement either: the step bounds the steps from above without being a limit of the girder, the
    // moment comes down towards the largest one known to hold (which stays), and where the bounds close the
    // iteration ends there. The cap of the steps holds here too.
    const float M = MMITTE;
    // The silent pass of a combination of the given load has no judgement then.
    if (probing) return Stage::ProbeEnd;
    recio::write(EINAUS.KRW, EINH.KEH == 1 ? LOST_STEP_MN : LOST_STEP_KN, M);
    repeatEntry = false;
    // The step at the permanent loads before the iteration proper is no judgement either: the iteration
    // starts as if it had not been.
    if (floorStep) {
        stepClass = StepClass::Lost;
        return floor_judged();
    }
    if (++ITPASS >= PASS_CAP) return pass_cap_end(M);
    stepClass = StepClass::Lost;
    record_step(M);
    // At MLOW without a state kept for it, or with nothing below it known to hold down to the permanent
    // loads: no step can go on from here, and the calculation ends with the state that was not found.
    if ((MLOW > 0.0f && M <= MLOW) || (MLOW == 0.0f && MPERM > 0.0f && M <= MPERM)) {
        if (stateless.kind == RowWithoutState::Kind::Lost)
            abort_row_lost("STEIFK", "GLGEW", stateless);
        else
            abort_state_lost(M, lostSection == 1 ? "kritischer Schnitt" : "Trägermitte",
                             LOAD_DIRECTION.least_admissible);
        return Stage::Return;
    }
    return bounded(M, Decision::Converged);
}

Stage GirderAnalysis::stateless_step() {
    // The silent pass of a combination of the given load: a section shown to have no state gives "keine".
    if (probing) return Stage::ProbeEnd;
    if (stateless.kind == RowWithoutState::Kind::Lost) {
        // A strut step has no bounds to come down to: the calculation ends, naming the section.
        if (ITVTV > 0) {
            abort_row_lost("STEIFK", "GLGEW", stateless);
            return Stage::Return;
        }
        return lost_step();
    }
    // A section of the step shown to have no state within the limits under its moment: the step is beyond
    // a limit of the girder (the prestress takes the section beyond the limits of the deformation law).
    const float M = MMITTE;
    const RowWithoutState& R = stateless;
    recio::write(EINAUS.KRW, EINH.KEH == 1 ? NO_STATE_STEP_MN : NO_STATE_STEP_KN, M, R.XI, R.M, R.entry);
    repeatEntry = false;
    stepClass = StepClass::Inadmissible;
    stepBeyond = {LimitBeyond::Kind::Row, 0.0f, R};
    if (ITVTV > 0) {
        // The strut post-iteration has come below the moments the girder carries: it ends at its step
        // before, where the struts are still overloaded.
        MMITTE = MALT > 0.0f ? MALT : M;
        return strut_converged(IterationEnd::Stateless);
    }
    if (floorStep) return floor_judged();
    if (++ITPASS >= PASS_CAP) return pass_cap_end(M);
    record_step(M);
    if (MPERM > 0.0f && M <= MPERM) floorClass = stepClass;
    return bounded(M, Decision::Converged);
}

Stage GirderAnalysis::floor_judged() {
    floorStep = false;
    floorPending = false;
    if (stepClass == StepClass::Inadmissible) return fails_at_permanent_moment(MMITTE);
    // The girder carries its permanent loads (or the step there was not judged): the iteration proper
    // starts from its start moment, as if the step had not been.
    floorJudged = stepClass == StepClass::Admissible ? StepClass::Admissible : StepClass::Unknown;
    MMITTE = floorReturn;
    return Stage::IterationStart;
}

}  // namespace talvor
