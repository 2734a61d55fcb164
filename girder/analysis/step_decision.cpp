// The step decision of the maximum-load iteration and of the strut post-iteration, after every silent
// evaluation pass (phase 2): the loads of the step with the silent support check, the guards of the first
// steps, the silent check of the critical section with the progress lines, the rise of a step whose twist
// is small, the criterion of the lateral deflection against its limit L/n, the stepping of the midspan
// moment by the resistance of the critical section, and the strut step that brings the strut ratio at the
// support to 1. Every step of the maximum-load iteration is judged against the limits of the girder before
// its moment moves, the rising steps of a small twist included; the bounds of the iteration and its ends
// are in iteration_end.cpp. The strut post-iteration moves by the strut ratio alone: down while it is over
// 1, up while it is under.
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

// The unit of the displacement steps relative to the moment, the iteration's own tolerance (10 at 10000):
// the steps past the twentieth are no smaller than its multiple.
constexpr float STANDARD_STEP_UNIT = 1.0e-3f;

constexpr const char* STOP = "( 'Für weiteren Iterationsschritt <RETURN> drücken !' )";
// Twenty strut steps without the ratio 1: the post-iteration ends at its last step, with no load of
// used-up struts.
constexpr const char* STRUT_CAP =
    "( / ' Nachiteration nach 20 Schritten abgebrochen: Druckstrebentragfähigkeit' F6.3 ' nicht bei 1,' /"
    " ' keine Last bei ausgenutzten Druckstreben' / )";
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

// The steps of the decision as the iteration names them.
enum class Step {
    Loads,             // A: loads and the silent support check of the step
    Guards,            // B1, B2: a small eta,kr, a large twist in the first steps
    SectionCheck,      // C: silent check of the critical section, and the judgement of the step
    SmallTwist,        // B3: a small twist at a clearly stable girder that keeps every limit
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

void GirderAnalysis::iteration_stop() {
    if (H0.ITA != 1) return;
    recio::write(EINAUS.KRW, STOP);
    Chars<1> answer;
    (void)recio::read(EINAUS.KRW, "(A1)", answer);
}

Decision GirderAnalysis::decide() {
    const Rech& R = RECH;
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
                // The guards are those of the maximum-load iteration: the strut post-iteration moves its
                // moment by the strut ratio alone.
                if (ITVTV > 0) {
                    step = Step::SectionCheck;
                    break;
                }
                // B1. eta,kr below 1, or about 1 with a deflection beyond L/10: the moment is too large.
                if (unstable_step()) {
                    recio::write(KRW, MN ? GUARD_SMALL_ETA_MN : GUARD_SMALL_ETA_KN, MMITTE, SHFK);
                    if (!repeatEntry) {
                        stepClass = StepClass::Inadmissible;
                        stepBeyond = {LimitBeyond::Kind::Stability, SHFK, {}};
                    }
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
                step = Step::SectionCheck;
                break;
            }

            case Step::SectionCheck:
                step_section_check();
                classify_step();
                step = Step::SmallTwist;
                break;

            case Step::SmallTwist: {
                // B3. A small twist (the whole twist below 0.013 rad) at a clearly stable girder before the
                //     first moment step: the moment goes up by a tenth towards the limit moment. Only from a
                //     step that keeps every limit, its section check included: a step beyond one comes down
                //     by the rules below, and the iteration ends at the first limit, M_Rd/M_Ed,res = 1
                //     included. At the limit moment itself lateral-torsional buckling does not govern.
                const bool holds = ratio_holds(SHFU);
                if (ITVTV <= 0 && INT_SAT(1000.0f * std::fabs(R.T0 + T2)) < 13 && DAF == 0.0f &&
                    SHFK > 1.5f && stepClass != StepClass::Inadmissible && holds) {
                    if (MMITTE == MGRENZ) {
                        recio::write(KRW, NOT_AT_RISK);
                    } else {
                        MMITTE = std::min(1.1f * MMITTE, MGRENZ);
                        if (!screen_mode())
                            recio::write(KRW, MN ? GUARD_SMALL_TWIST_MN : GUARD_SMALL_TWIST_KN, T2, MMITTE);
                        return Decision::Next;
                    }
                }
                step = Step::Deflection;
                break;
            }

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
                // limit. Its step is the reference of a later strut post-iteration.
                DRTRF = strut_ratio();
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
                // The step whose strut ratio (the one the post-iteration follows) came closest to 1 is the
                // reference of a later post-iteration.
                if (const float VS = strut_ratio();
                    std::fabs(1.0f - VS) < std::fabs(1.0f - DRTRF) || DRTRF == 0.0f) {
                    DRTRF = VS;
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
                // G. The strut ratio at 1 from the safe side, to a thousandth (STRUT_TOLERANCE, the
                //    post-iteration's own): a step in [0.999, 1] ends the post-iteration, so that the load
                //    of used-up struts is one the struts carry. The steps keep the moment between the
                //    largest step at or below 1 and the least one above; once both are known the next step
                //    interpolates between them (regula falsi) towards the middle of the band below 1, and
                //    where they lie closer than a thousandth of the moment the post-iteration ends at the
                //    lower one. A ratio that bends with the moment (the quadratic interaction squares the
                //    shear, the fork torque grows faster than the load) keeps plain regula falsi on one
                //    side: each step replaces the same end and creeps up on 1 by a constant share. So where
                //    a step replaces the end that the step before replaced, the other end's distance from
                //    the ratio aimed at is weighted by 1 - f/f0 (f, f0: the distances of the new step and
                //    of the end it replaces; the Anderson-Bjoerck step), which takes the next step about as
                //    far as the creeping steps would have gone together. A weight outside (0, 1), from a
                //    ratio that did not come closer, is taken as 1/2 (the Illinois step). Made for a strut
                //    ratio that grows with the moment; where it does not, every step still narrows the
                //    bracket (a step above 1 lies below its upper end, one at or below 1 above its lower
                //    end), and the twenty steps end the post-iteration.
                const float M = MMITTE;
                const float VS = strut_ratio();
                const float target = 1.0f - 0.5f * STRUT_TOLERANCE;
                const bool inside = strutLowM > 0.0f && strutHighM > strutLowM;  // this step interpolated
                int moved = 0;
                float replaced = 0.0f;  // the ratio of the end the step replaces
                if (VS <= 1.0f) {
                    if (M >= strutLowM) {
                        replaced = strutLowV;
                        strutLowM = M;
                        strutLowV = VS;
                        moved = -1;
                    }
                } else if (strutHighM == 0.0f || M <= strutHighM) {
                    replaced = strutHighV;
                    strutHighM = M;
                    strutHighV = VS;
                    moved = 1;
                }
                if (inside && moved != 0 && moved == strutMoved) {
                    float weight = 1.0f - (VS - target) / (replaced - target);
                    if (!(weight > 0.0f && weight < 1.0f)) weight = 0.5f;
                    float& stays = moved < 0 ? strutHighV : strutLowV;
                    stays = target + weight * (stays - target);
                }
                if (moved != 0) strutMoved = moved;
                if (strut_ratio_at_one(VS)) return Decision::StrutConverged;
                const bool bracket = strutLowM > 0.0f && strutHighM > strutLowM;
                if (bracket && strutHighM - strutLowM <= STRUT_TOLERANCE * strutHighM) {
                    MMITTE = strutLowM;
                    return Decision::StrutConverged;
                }
                DIF = 1.0f - VS;
                if (DAF == 0.0f) FFM = NINT_SAT(std::fabs(100.0f * DIF)) <= 10 ? 0.01f : 0.05f;
                if (DIF * DAF < 0.0f) {
                    FFM = 0.2f * FFM;
                    ++LANZ;
                }
                if (LANZ >= 2) MPRX = 1;
                DELMOM = FFM * MDRTRF;
                MALT = MMITTE;
                // Up at most to the largest moment of a step: struts not used up there are not used up
                // below the limits of the girder, and the post-iteration ends at that step.
                if (DIF > 0.0f && MALT >= top_moment() * (1.0f - STRUT_TOLERANCE)) return Decision::StrutTop;
                if (bracket) {
                    float t = (target - strutLowV) / (strutHighV - strutLowV);
                    if (!(t > 0.0f && t < 1.0f)) t = 0.5f;
                    MMITTE = strutLowM + t * (strutHighM - strutLowM);
                } else {
                    MMITTE = DIF >= 0.0f ? std::min(MALT + std::fabs(DELMOM), top_moment())
                                         : MALT - std::fabs(DELMOM);
                }
                DAF = DIF;
                ++ITVTV;
                if (ITVTV <= 20) return Decision::Next;
                // Twenty steps without the ratio 1: the post-iteration ends at the largest step it found at
                // or below 1, else at the last step it evaluated.
                MMITTE = strutLowM > 0.0f ? strutLowM : MALT;
                recio::write(KRW, STRUT_CAP, VS);
                return Decision::StrutCapped;
            }
        }
    }
}

bool GirderAnalysis::unstable_step() const {
    // eta,kr below 1, or about 1 with a deflection beyond L/10, either way round.
    const long long K = INT_SAT(100.0f * SHFK);
    return SHFK < 1.0f || (K == 100 && INT_SAT(RECH.TLVORH) < INT_SAT(10.0f * std::fabs(U2)));
}

Stage GirderAnalysis::floor_step() {
    // The step at the permanent loads is judged (its loads, eta,kr, its critical section, its deflection),
    // not stepped from.
    repeatEntry = false;
    stepClass = StepClass::Unknown;
    step_loads();
    if (unstable_step()) {
        stepClass = StepClass::Inadmissible;
        stepBeyond = {LimitBeyond::Kind::Stability, SHFK, {}};
    }
    step_section_check();
    classify_step();
    return floor_judged();
}

Stage GirderAnalysis::step_decision() {
    const float M = MMITTE;  // the moment of the step in hand

    if (probing) return probe_step();
    if (floorStep) return floor_step();
    // The step at MLOW after a forced end: the final pass follows at once.
    if (endAtLow) {
        endAtLow = false;
        repeatEntry = false;
        return converged(low_at_limit() ? IterationEnd::AtLimit : endHow);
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
        endPasses = ITPASS;
        return forced_end(M, IterationEnd::Cycle);
    }

    stepClass = StepClass::Unknown;
    const Decision d = decide();
    repeatEntry = false;
    if (ITVTV > 0) {
        // The strut post-iteration: its own rules, not below the permanent loads.
        if (d == Decision::StrutConverged) return strut_converged(IterationEnd::AtLimit);
        if (d == Decision::StrutCapped) return strut_converged(IterationEnd::StrutCap);
        if (d == Decision::StrutTop) return strut_converged(IterationEnd::StrutTop);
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
      << H0.SHFA << SHFU << MUNST << MLOW << MHIGH << strutLowM << strutLowV << strutHighM << strutHighV
      << strutMoved;
    return f.value();
}

}  // namespace talvor
