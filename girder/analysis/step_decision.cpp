// The step decision of the maximum-load iteration and of the strut post-iteration, after every silent
// evaluation pass (phase 2): the loads of the step with the silent support check, the guards of the first
// steps, the silent check of the critical section with the progress lines, the criterion of the lateral
// deflection against its limit L/n, the stepping of the midspan moment by the resistance of the critical
// section, and the strut step that brings the strut ratio at the support to 1. Around these rules the
// maximum-load iteration keeps its bounds: the largest moment of its steps within every limit and the
// least above it beyond one, between which every later step lies and at which it ends once they are closer
// than the iteration's own tolerance (a thousandth, whatever record Nr.10 says), so that it ends at the
// first limit the girder reaches. No step of either
// iteration goes below the factored permanent loads; a girder beyond a limit there fails under them. A
// converged iteration ends with its heading and a final pass with the full report.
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

constexpr const char* GUARD_SMALL_ETA_KN =
    "( ' Iteration > -M(L/2)=' F8.2 //"
    " 6X 'Teilsicherheit Myk/MMITTE =' F8.5 ' ist kleiner oder fast Eins' /"
    " 6X 'und berechnete Horizontalverformung wird grösser als L/10.' )";
constexpr const char* GUARD_SMALL_ETA_MN =
    "( ' Iteration > -M(L/2)=' F8.5 //"
    " 6X 'Teilsicherheit Myk/MMITTE =' F8.5 ' ist kleiner oder fast Eins' /"
    " 6X 'und berechnete Horizontalverformung wird grösser als L/10.' )";
constexpr const char* GUARD_LARGE_TWIST_KN =
    "( ' Berechnete Verdrehung' F8.5 ' wird grösser als 0,13rad (etwa 7,5 grad) !!' //"
    " ' Iteration > -M(L/2)=' F8.2 )";
constexpr const char* GUARD_LARGE_TWIST_MN =
    "( ' Berechnete Verdrehung' F8.5 ' wird grösser als 0,13rad (etwa 7,5 grad) !!' //"
    " ' Iteration > -M(L/2)=' F8.5 )";
constexpr const char* NOT_AT_RISK =
    "( 6X 'Grenzmoment ist erreicht und' /"
    " 6X 'berechnete Verdrehung bleibt  kleiner als 0,01rad (etwa 0,5 grad) !!' /"
    " 6X 'DER TRÄGER IST NICHT KIPPGEFÄHRDET !!' / )";
constexpr const char* GUARD_SMALL_TWIST_KN =
    "( 6X 'Berechnete Verdrehung' F8.5 ' wird kleiner als 0,01rad (etwa 0,5 grad) !!' //"
    " ' Iteration > -M(L/2)=' F8.2 )";
constexpr const char* GUARD_SMALL_TWIST_MN =
    "( 6X 'Berechnete Verdrehung' F8.5 ' wird kleiner als 0,01rad (etwa 0,5 grad) !!' //"
    " ' Iteration > -M(L/2)=' F8.5 )";

constexpr const char* PROGRESS_KN =
    "( ' Iteration > -M(L/2)=' F8.2 '  M_krs=' F8.2 ' Miter=' F8.2 ' -Faktor=' F9.6 )";
constexpr const char* PROGRESS_MN =
    "( ' Iteration > -M(L/2)=' F8.5 '  M_krs=' F8.5 ' Miter=' F8.5 ' -Faktor=' F9.6 )";
constexpr const char* PROGRESS_LOADS_KN =
    "( 13X 'q auf OG =' F6.2 '  T=' F8.2 '  Druckstrebentragfähigkeit=' F7.4 )";
constexpr const char* PROGRESS_LOADS_MN =
    "( 11X 'q auf OG =' F8.5 '  T=' F8.5 '  Druckstrebentragfähigkeit=' F5.2 )";
constexpr const char* PROGRESS_DEFLECTION = "( 13X 'h-Verformung bei L/2  v_m=' F7.3 '; v_krit=' F7.3 )";

// The unit of the displacement steps relative to the moment, the iteration's own tolerance (10 at 10000):
// the steps past the twentieth are no smaller than its multiple.
constexpr float STANDARD_STEP_UNIT = 1.0e-3f;

constexpr const char* LOST_STEP_KN =
    "( ' Iteration > -M(L/2)=' F8.2 ': kein Gleichgewicht im Querschnitt, Schritt ohne Urteil,"
    " obere Schranke' )";
constexpr const char* LOST_STEP_MN =
    "( ' Iteration > -M(L/2)=' F8.5 ': kein Gleichgewicht im Querschnitt, Schritt ohne Urteil,"
    " obere Schranke' )";

constexpr const char* STOP = "( 'Für weiteren Iterationsschritt <RETURN> drücken !' )";
constexpr const char* STRUT_CAP = "( / ' Nachiteration nach 20 Schritten abgebrochen' / )";
constexpr const char* PASS_CAP_REACHED =
    "( / 6X '***> Iteration nach' I5 ' Rechengängen beendet; der letzte Schritt gilt als Ergebnis. <***' )";
constexpr const char* PASS_CAP_REACHED_LOW =
    "( / 6X '***> Iteration nach' I5 ' Rechengängen beendet; Ergebnis ist der Schritt mit dem' /"
    " 6X '     größten Moment, bei dem der Träger alle Grenzen einhielt. <***' )";
// A cycle: the step comes back to the state of an earlier step, from which the same steps would follow
// again.
constexpr const char* STATE_REVISITED =
    "( / 6X '***> Iteration nach' I5 ' Rechengängen beendet: sie kehrt zum Zustand von' /"
    " 6X '     Schritt' I5 ' zurück und liefe von dort an im Kreis;' /"
    " 6X '     der letzte Schritt gilt als Ergebnis. <***' )";
constexpr const char* STATE_REVISITED_LOW =
    "( / 6X '***> Iteration nach' I5 ' Rechengängen beendet: sie kehrt zum Zustand von' /"
    " 6X '     Schritt' I5 ' zurück und liefe von dort an im Kreis; Ergebnis ist der Schritt' /"
    " 6X '     mit dem größten Moment, bei dem der Träger alle Grenzen einhielt. <***' )";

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

// The steps of the decision as the iteration names them.
enum class Step {
    Loads,             // A: loads and the silent support check of the step
    Guards,            // B: first steps with a small eta,kr, a large or a small twist
    SectionCheck,      // C: silent check of the critical section
    Deflection,        // D: the lateral deflection against its limit
    DeflectionStep,    // E: a moment step driven by the deflection
    Stepping,          // F1-F5: iteration stop, strut step, strut reference, convergence, dispatch
    SignOfDeviation,   // F5a
    Refine,            // F6
    NewMoment,         // F7-F9
    SaturationRepeat,  // F10
    SaturationStep,    // F11
    Strut              // G
};

}  // namespace

void GirderAnalysis::step_loads() {
    // A. The variable line load that belongs to the iterated moment, and the fork torque of the step.
    QOG = ((MBRUCH / SFR - SFLG * (BMG1 + BMG2)) / SFLQ) / TL8;
    TOMO = support_torque();
    MAUS = 0;
    (void)support_check(TOMO);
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

    const int KRW = EINAUS.KRW;
    const bool MN = EINH.KEH == 1;
    recio::write(KRW, MN ? PROGRESS_MN : PROGRESS_KN, MBRUCH, MKRS, MNEU, SHFU);
    if (KPHI == 0 && KDIN >= 0) recio::write(KRW, MN ? PROGRESS_LOADS_MN : PROGRESS_LOADS_KN, QOG, TOMO, VTV);
    recio::write(KRW, PROGRESS_DEFLECTION, U2, HKRI);
}

void GirderAnalysis::iteration_stop() {
    if (H0.ITA != 1) return;
    recio::write(EINAUS.KRW, STOP);
    Chars<1> answer;
    (void)recio::read(EINAUS.KRW, "(A1)", answer);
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

Stage GirderAnalysis::converged() {
    // H1. The final pass of the maximum-load iteration.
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

Stage GirderAnalysis::strut_converged() {
    // H2. The final pass of the strut post-iteration.
    LSTR = true;
    SEITNR();
    recio::write(EINAUS.NDA, STRUT_CONVERGED);
    material_line();
    EINAUS.KSU += 5;
    K3 = 3;
    if (NRIT == 0) ITVTV = -1;
    return Stage::IterationHead;
}

float GirderAnalysis::permanent_moment() const {
    const float M = KPHI == 0 ? BMUG1 + BMUG2 : BMUG1;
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
    const bool holds = SHFU >= 1.0f || within_iteration_tolerance(1.0f - SHFU);
    stepClass = holds && !beyond_deflection_limit(U2) && !noFiniteState ? StepClass::Admissible
                                                                        : StepClass::Inadmissible;
}

void GirderAnalysis::record_step(float M) {
    if (stepClass == StepClass::Admissible) {
        if (M > MLOW) {
            MLOW = M;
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
            MHIGH = M;
        } else if (M > MLOW && (MHIGH == 0.0f || M < MHIGH)) {
            MHIGH = M;
        }
    }
}

bool GirderAnalysis::at_a_limit(float M) const {
    if (MHIGH == 0.0f) return true;  // nothing found beyond a limit above it
    if (within_iteration_tolerance(std::fabs(SHFU - 1.0f))) return true;
    const float NU = static_cast<float>(NINT_SAT(1000.0f * std::fabs(U2)));
    const float NK = static_cast<float>(NINT_SAT(1000.0f * HKRI));
    if (NU >= NK - HTOL) return true;  // within the band of L/n (the step is not beyond it)
    return M >= top_moment() * (1.0f - moment_tolerance());
}

Stage GirderAnalysis::bounded(float M, Decision d) {
    const float tol = moment_tolerance();
    // A step at the permanent loads that repeats the inner moment of a saturated section stands as the
    // step there that was judged.
    const StepClass cls =
        stepClass == StepClass::Unknown && MPERM > 0.0f && M <= MPERM ? floorClass : stepClass;
    // The bounds closer than the iteration's tolerance: the limit lies between them, and the iteration ends
    // at the lower, from the step at MLOW itself (its distributions go to the final pass).
    if (cls != StepClass::Unknown && MLOW > 0.0f && MHIGH > 0.0f && MHIGH - MLOW <= tol * MHIGH) {
        MDELTA = 0;
        if (M == MLOW) {
            MMITTE = M;
            return converged();
        }
        MMITTE = MLOW;
        freshPass = true;
        return Stage::IterationHead;
    }
    if (d == Decision::Converged) {
        // The rules end the iteration here: at a step that keeps every limit and stands at one of them
        // (or nothing beyond a limit is known above it), or at a step the rules alone can judge.
        if (cls == StepClass::Unknown) return converged();
        if (cls == StepClass::Admissible) {
            if (at_a_limit(M)) return converged();
            // Every limit kept, none reached, and beyond one at MHIGH: the limit lies between.
            MMITTE = 0.5f * (MLOW + MHIGH);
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
    // rules asking for less end the iteration there.
    if (MLOW > 0.0f && MHIGH == 0.0f && next < MLOW) {
        MDELTA = 0;
        if (M == MLOW) {
            MMITTE = M;
            return converged();
        }
        MMITTE = MLOW;
        freshPass = true;
        return Stage::IterationHead;
    }
    // Not below the permanent loads: a girder beyond a limit there fails under them; one that keeps every
    // limit there carries them and nothing more.
    if (MPERM > 0.0f && next < MPERM) {
        if (M <= MPERM && cls == StepClass::Inadmissible) return fails_at_permanent_moment(M);
        if (M <= MPERM && cls == StepClass::Admissible) {
            MMITTE = M;
            MDELTA = 0;
            return converged();
        }
        // Not judged there yet: the step at the permanent loads is evaluated, whatever it repeats.
        if (M <= MPERM) freshPass = true;
        next = MPERM;
    }
    MMITTE = next;
    return Stage::IterationHead;
}

Stage GirderAnalysis::fails_at_permanent_moment(float M) {
    LPERM = ITVTV > 0 ? 2 : 1;
    MMITTE = M;
    MDELTA = 0;
    return ITVTV > 0 ? strut_converged() : converged();
}

Stage GirderAnalysis::forced_end(float M) {
    if (ITVTV > 0) return strut_converged();
    // The step with the largest moment that kept every limit, evaluated once more for the final pass.
    if (MLOW > 0.0f && M != MLOW) {
        endAtLow = true;
        MMITTE = MLOW;
        MDELTA = 0;
        freshPass = true;
        return Stage::IterationHead;
    }
    return converged();
}

Stage GirderAnalysis::pass_cap_end(float M) {
    const bool low = ITVTV <= 0 && MLOW > 0.0f && M != MLOW;
    reserve_lines(low ? 3 : 2);
    tell_both(low ? PASS_CAP_REACHED_LOW : PASS_CAP_REACHED, ITPASS);
    return forced_end(M);
}

Stage GirderAnalysis::lost_step() {
    // A section whose state the equilibrium does not find carries no result of this step, and no
    // judgement either: the step bounds the steps from above without being a limit of the girder, the
    // moment comes down towards the largest one known to hold (which stays), and where the bounds close the
    // iteration ends there. The cap of the steps holds here too.
    const float M = MMITTE;
    recio::write(EINAUS.KRW, EINH.KEH == 1 ? LOST_STEP_MN : LOST_STEP_KN, M);
    repeatEntry = false;
    if (++ITPASS >= PASS_CAP) return pass_cap_end(M);
    stepClass = StepClass::Lost;
    record_step(M);
    // At MLOW without a state kept for it, or with nothing below it known to hold down to the permanent
    // loads: no step can go on from here, and the calculation ends with the state that was not found.
    if ((MLOW > 0.0f && M <= MLOW) || (MLOW == 0.0f && MPERM > 0.0f && M <= MPERM)) {
        abort_state_lost(M);
        return Stage::Return;
    }
    return bounded(M, Decision::Converged);
}

Stage GirderAnalysis::step_decision() {
    const float M = MMITTE;  // the moment of the step in hand

    // The step at MLOW after a forced end: the final pass follows at once.
    if (endAtLow) {
        endAtLow = false;
        repeatEntry = false;
        return converged();
    }
    // However the iteration behaves, it ends: after PASS_CAP steps it counts as converged.
    if (++ITPASS >= PASS_CAP) {
        repeatEntry = false;
        return pass_cap_end(M);
    }
    // A state the iteration has been in before: the steps would go round the same states.
    if (const int earlier = guard.revisited(step_state()); earlier > 0) {
        repeatEntry = false;
        const bool low = ITVTV <= 0 && MLOW > 0.0f && M != MLOW;
        reserve_lines(4);
        tell_both(low ? STATE_REVISITED_LOW : STATE_REVISITED, ITPASS, earlier);
        return forced_end(M);
    }

    stepClass = StepClass::Unknown;
    const Decision d = decide();
    repeatEntry = false;
    if (ITVTV > 0) {
        // The strut post-iteration: its own rules, not below the permanent loads.
        if (d == Decision::StrutConverged) return strut_converged();
        if (d == Decision::Converged) return converged();
        if (MPERM > 0.0f && MMITTE < MPERM) {
            if (M <= MPERM) return fails_at_permanent_moment(M);
            MMITTE = MPERM;
        }
        return Stage::IterationHead;
    }
    record_step(M);
    if (MPERM > 0.0f && M <= MPERM && stepClass != StepClass::Unknown) floorClass = stepClass;
    return bounded(M, d);
}

Decision GirderAnalysis::decide() {
    const Rech& R = RECH;
    const float L = R.TLVORH;
    const bool MN = EINH.KEH == 1;
    const int KRW = EINAUS.KRW;

    // The lateral deflection either way round: the girder with all imperfections reversed is the mirror
    // image of the same girder, and its deflection counts against the same limits.
    const float UA = std::fabs(U2);
    long long NU = 0, NK = 0;  // deflection and its limit in whole millimetres
    Step step = Step::Loads;
    for (;;) {
        switch (step) {
            case Step::Loads:
                step_loads();
                step = Step::Guards;
                break;

            case Step::Guards: {
                // B1. eta,kr below 1, or about 1 with a deflection beyond L/10: the moment is too large.
                const long long K = INT_SAT(100.0f * SHFK);
                if (SHFK < 1.0f || (K == 100 && INT_SAT(L) < INT_SAT(10.0f * UA))) {
                    recio::write(KRW, MN ? GUARD_SMALL_ETA_MN : GUARD_SMALL_ETA_KN, MMITTE, SHFK);
                    if (!repeatEntry) stepClass = StepClass::Inadmissible;
                    if (MUNST == 0.0f || MMITTE < MUNST) MUNST = MMITTE;
                    if (MALT == 0.0f) {
                        MMITTE = MMITTE / 1.2f;
                        return Decision::Next;
                    }
                    DIF = -1.0f;
                    step = Step::SignOfDeviation;
                    break;
                }
                // B2. A large twist before the first moment step: the start moment comes down. The twist
                //     counts either way round. Not below the moment of the permanent loads: there the
                //     limits decide.
                if (INT_SAT(100.0f * std::fabs(T2)) > 13 && DAF == 0.0f &&
                    !(MPERM > 0.0f && MMITTE <= MPERM)) {
                    MMITTE = MMITTE / 1.2f;
                    if (!screen_mode())
                        recio::write(KRW, MN ? GUARD_LARGE_TWIST_MN : GUARD_LARGE_TWIST_KN, T2, MMITTE);
                    return Decision::Next;
                }
                // B3. A small twist at a clearly stable girder: the moment goes up towards the limit moment.
                //     There lateral-torsional buckling does not govern; the section check decides from here
                //     on, so that the iteration ends at a moment the section admits.
                if (INT_SAT(1000.0f * std::fabs(R.T0 + T2)) < 13 && DAF == 0.0f && SHFK > 1.5f) {
                    if (MMITTE == MGRENZ) {
                        recio::write(KRW, NOT_AT_RISK);
                        step = Step::SectionCheck;
                        break;
                    }
                    MMITTE = std::min(1.1f * MMITTE, MGRENZ);
                    if (!screen_mode())
                        recio::write(KRW, MN ? GUARD_SMALL_TWIST_MN : GUARD_SMALL_TWIST_KN, T2, MMITTE);
                    return Decision::Next;
                }
                step = Step::SectionCheck;
                break;
            }

            case Step::SectionCheck:
                step_section_check();
                classify_step();
                step = Step::Deflection;
                break;

            case Step::Deflection: {
                // D. Not during a strut post-iteration, which seeks the strut ratio 1 alone. A maximum-load
                //    iteration looks at the deflection also after a post-iteration of the given-load pass:
                //    it ends at the first limit the girder reaches.
                if (ITVTV > 0) {
                    step = Step::Stepping;
                    break;
                }
                VDAF = VDIF;
                VDIF = UA - HKRI;
                NU = NINT_SAT(1000.0f * UA);
                NK = NINT_SAT(1000.0f * HKRI);
                const float FNU = static_cast<float>(NU), FNK = static_cast<float>(NK);
                const bool inside = FNK - HTOL <= FNU && FNU <= FNK + HTOL;
                if (!inside) {
                    step = Step::DeflectionStep;
                    break;
                }
                if (KRHH != 0) {
                    if (NK > NU) {
                        ++KRHH;
                        step = Step::DeflectionStep;
                        break;
                    }
                    return Decision::Converged;
                }
                if (KRIH != 0) {
                    if (FNU == FNK + HTOL && NK < NU) {
                        ++KRHH;
                        step = Step::DeflectionStep;
                        break;
                    }
                    return Decision::Converged;
                }
                if (MALT < MMITTE && SHFU < H0.SHFA && UA > std::fabs(VALT) && NINT_SAT(100.0f * SHFU) >= 99)
                    return Decision::Converged;
                step = Step::Stepping;
                break;
            }

            case Step::DeflectionStep: {
                // E. The moment steps by a multiple of the iteration's tolerance towards the deflection
                // limit.
                DRTRF = VTV;
                MDRTRF = D.BMX(MSTT);
                MVORA = MMITTE;
                if (KRIH == 0) {
                    FKRI = 1.0f;
                    DBM = MMITTE * ITERATION_COUNT / ITERATION_SCALE;
                }
                const bool holds = NINT_SAT(100.0f * SHFU) >= 99;
                bool newMoment = false;
                if (UA > HKRI && holds) {
                    if (NINT_SAT(100.0f * UA) >= NINT_SAT(110.0f * HKRI) &&
                        static_cast<float>(NU) >= static_cast<float>(NK) + HTOL)
                        FKRI = 10.0f;
                    newMoment = true;
                } else if (UA < HKRI && holds) {
                    if (KRIH == 0) {
                        step = Step::Stepping;
                        break;
                    }
                    if (KRHH != 0) return Decision::Converged;
                    if (std::fabs(VDAF / VDIF - 1.0f) <= 0.01f) return Decision::Converged;
                    if (VDAF * VDIF < 0.0f) FKRI = FKRI / 4.0f;
                    newMoment = true;
                } else {
                    if (KRIH == 0) {
                        step = Step::Stepping;
                        break;
                    }
                    if (KRHH != 0) return Decision::Converged;
                    newMoment = true;
                }
                if (newMoment) {
                    // At most 20 displacement steps. The iteration ends there only at a step whose deflection
                    // is within the limit: a step beyond it would make the critical load one that the girder
                    // carries only with a deflection beyond L/n. From above, the steps go on down to it, none
                    // smaller than those of the iteration's tolerance, for at most twenty more steps; a
                    // limit that is not reached by then (one of a few micrometres) is looked for between the
                    // bounds of the iteration (bounded).
                    float size = std::fabs(FKRI * DBM);
                    if (KRIH > 19) {
                        const bool within = static_cast<float>(NU) <= static_cast<float>(NK) + HTOL;
                        if (within || KRIH > 39) return Decision::Converged;
                        size = std::max(size, std::fabs(FKRI * STANDARD_STEP_UNIT * MMITTE));
                    }
                    BMNEU = UA < HKRI ? MMITTE + size : MMITTE - size;
                    MMITTE = BMNEU;
                    ++KRIH;
                    iteration_stop();
                    return Decision::Next;
                }
                break;
            }

            case Step::Stepping:
                // F1-F5.
                iteration_stop();
                if (ITVTV > 0) {
                    step = Step::Strut;
                    break;
                }
                // The step whose strut ratio came closest to 1 is the reference of a later post-iteration.
                if (std::fabs(1.0f - VTV) < std::fabs(1.0f - DRTRF) || DRTRF == 0.0f) {
                    DRTRF = VTV;
                    MDRTRF = D.BMX(MSTT);
                }
                // Converged when M_Rd/M_Ed,res is 1 within the tolerance of the iteration.
                if (within_iteration_tolerance(std::fabs(SHFU - 1.0f))) return Decision::Converged;
                // The section holds with a reserve, and the girder is stable (eta,kr at least 1) at this
                // moment but was found unstable at a moment above it by no more than the same tolerance:
                // the moment of the loss of stability is found as closely as the iteration can find it,
                // and this step lies on its safe side. A girder without pre-deformations has no other
                // end: its lateral deflection stays zero, and steps of ever smaller size would go on
                // crossing that moment, above which eta,kr drops below 1.
                if (DIF > 0.0f && MUNST > 0.0f && MMITTE > 0.0f &&
                    within_iteration_tolerance((MUNST - MMITTE) / MMITTE))
                    return Decision::Converged;
                step = MDELTA < -1    ? Step::SaturationRepeat
                       : MDELTA == -1 ? Step::SaturationStep
                                      : Step::SignOfDeviation;
                break;

            case Step::SignOfDeviation: {
                // F5a. The deviation changed its sign: a tenfold smaller step.
                MALTA = MALT;
                const float S = DIF * DAF;
                if (S < 0.0f) {
                    DELMOM = 0.1f * DELMOM;
                    if (MDELTA >= 0) ++MDELTA;
                    step = Step::NewMoment;
                } else if (S == 0.0f) {
                    // The first moment step.
                    DELMOM = std::max(0.1f * std::fabs(DIF), 0.1f * MBRUCH);
                    MDELTA = 0;
                    step = Step::Refine;
                } else {
                    step = Step::Refine;
                }
                break;
            }

            case Step::Refine:
                // F6. Close to the resistance and to eta,kr: the first step is made finer.
                if (MDELTA == 0 && INT_SAT(10.0f * SHFU) < 19 && INT_SAT(100.0f * SHFK) <= 125) {
                    DELMOM = 0.1f * DELMOM;
                    ++MDELTA;
                }
                step = Step::NewMoment;
                break;

            case Step::NewMoment: {
                // At the limit moment with a section that holds there the moment can rise no further: the
                // girder carries its limit moment.
                if (DIF > 0.0f && MMITTE >= MGRENZ) return Decision::Converged;
                // F7. The new moment beyond the larger (or below the smaller) of the applied and the inner
                //     moment, at most the limit moment.
                MVORA = MMITTE;
                if (DIF > 0.0f)
                    MMITTE = std::max(MBRUCH, MVORA) + std::fabs(DELMOM);
                else if (DIF < 0.0f)
                    MMITTE = std::min(MBRUCH, MVORA) - std::fabs(DELMOM);
                MMITTE = std::min(MMITTE, MGRENZ);
                // F8.
                DAF = DIF;
                MALT = MBRUCH;
                H0.SHFA = SHFU;
                const long long NS = NINT_SAT(100.0f * SHFU);
                if (MDELTA >= 2 || (MDELTA >= 1 && 95 < NS && NS < 105)) MPRX = 1;
                // F9. The moment at the critical section is held at its limit moment.
                if (NH != 0) {
                    MKRS = FMQ * (MMITTE - BMUGD) + BMUGD * FMD;
                    if (MKRS > MKRIT) MMITTE = BMUGD + (MKRIT - BMUGD * FMD) / FMQ;
                }
                return Decision::Next;
            }

            case Step::SaturationRepeat:
                // F10.
                if (MDELTA <= -9) return Decision::Converged;
                if (MMITTE == MBRUCH) {
                    step = Step::SaturationStep;
                    break;
                }
                MDEL = MDELTA;
                MDELTA = -1;
                MVORA = MMITTE;
                MALTA = MALT;
                MALT = MBRUCH;
                MBRUCH = MMITTE;
                H0.SHFA = SHFU;
                // The decision again, without a new evaluation.
                step = Step::Loads;
                break;

            case Step::SaturationStep:
                // F11.
                --MDELTA;
                MMITTE = DIF >= 0.0f ? MMITTE + std::fabs(DELMOM) : MMITTE - std::fabs(DELMOM);
                H0.SHFA = SHFU;
                return Decision::Next;

            case Step::Strut: {
                // G. Converged when the strut ratio is 1 within ten times the iteration's tolerance (a
                //    hundredth).
                if (static_cast<float>(NINT_SAT(ITERATION_SCALE * std::fabs(VTV - 1.0f))) <=
                    10.0f * ITERATION_COUNT)
                    return Decision::StrutConverged;
                DIF = 1.0f - VTV;
                if (DAF == 0.0f) FFM = NINT_SAT(std::fabs(100.0f * DIF)) <= 10 ? 0.01f : 0.05f;
                if (DIF * DAF < 0.0f) {
                    FFM = 0.2f * FFM;
                    ++LANZ;
                }
                if (LANZ >= 2) MPRX = 1;
                DELMOM = FFM * MDRTRF;
                MALT = MMITTE;
                MMITTE = DIF >= 0.0f ? MALT + std::fabs(DELMOM) : MALT - std::fabs(DELMOM);
                DAF = DIF;
                ++ITVTV;
                if (ITVTV <= 20) return Decision::Next;
                recio::write(KRW, STRUT_CAP);
                return Decision::StrutConverged;
            }
        }
    }
}

std::uint64_t GirderAnalysis::step_state() const {
    // Everything the step decision reads and keeps: the moment of the pass and its results, the variables
    // of both iterations with their step counters, and the bounds of the maximum-load iteration. Two steps
    // with equal states decide alike and lead to equal passes. The strut ratio VTV is left out: every step
    // computes it anew (step A) before it reads it. Steps that differ in a counter alone are not the same
    // state: the counter takes the iteration to its cap, where the steps change. The memory of the stiffness
    // fit is no part of it: the fit only shapes the printed polynomials, and the rows decide the passes.
    Fingerprint f;
    f << MMITTE << MBRUCH << U2 << T2 << SHFK << MALT << MALTA << MVORA << MDELTA << MDEL << DELMOM << DIF
      << DAF << VDIF << VDAF << VALT << KRIH << KRHH << FKRI << DBM << ITVTV << LANZ << FFM << DRTRF << MDRTRF
      << H0.SHFA << SHFU << MUNST << MLOW << MHIGH;
    return f.value();
}

}  // namespace talvor
