// One pass of the second-order evaluation of the girder under the trial midspan moment MMITTE: the section
// states at midspan and (duo-pitch girders) at the critical section with their stiffnesses and torsion
// values, the stiffness distributions along the half span with their polynomial fit and report, the
// closed-form second-order solution, the lateral deflection with its test against L/n, and the rotation
// terms with the fork torques. The phase K3 decides what runs: 1 the given-load pass, 2 a silent step of an
// iteration, 3 the final pass of an iteration, which keeps the distributions and fit of the last step.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "frame/girder_origin.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "frame/section_listing.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/energy/closed_form.h"
#include "girder/fit/stiffness_fit.h"
#include "girder/pages/stiffness_report.h"
#include "girder/records.h"
#include "girder/rows/lateral_deflection.h"
#include "girder/rows/pass_sections.h"
#include "girder/rows/section_stiffness.h"
#include "girder/rows/stiffness_pass.h"
#include "girder/rows/stiffness_rows.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "plots/records.h"
#include "section/equilibrium.h"
#include "section/records.h"

namespace talvor {

namespace {

constexpr const char* STATE_PROBLEMS = "( ' Probleme bei Gleichgewichts-Iteration in GLGEW' )";
constexpr const char* NO_MORE_PICTURES =
    "( ' ***> Die Steifigkeitsverläufe werden nach' I3 ' Iterationsschritten nicht mehr gezeichnet <***' )";

constexpr const char* MIDSPAN_HEAD = "( / 6X 'Für die Trägermitte gilt :' )";
constexpr const char* CRITICAL_HEAD = "( / 6X 'Im kritischen Schnitt' F5.2 '*L =' F7.3 ' m  gilt :' )";
constexpr const char* MOMENT_KN =
    "( / 6X 'ITERIERTES MOMENT =' F11.3 1X A2 'm , RANDVERZERRUNGEN eps_c2 =' 1P E10.3 /"
    " 6X 34('-') 20X 'eps_s1 =' E10.3 )";
constexpr const char* MOMENT_MN =
    "( / 6X 'ITERIERTES MOMENT =' F11.8 1X A2 'm , Randverzerrungen eps_c2 =' 1P E10.3 /"
    " 6X 34('-') 20X 'eps_s1 =' E10.3 )";
// The shear centre of the state twice: its ordinate in the input system beside the elastic centroid, and
// after the stiffnesses its distance from the elastic centroid (the zM of the second-order solution).
constexpr const char* CENTROID_DETAILED =
    "( 6X 'Alle Koordinaten beziehen sich auf den elastischen Schwerpunkt' /"
    " 6X '( im Eingabesystem : YES =' F7.3 ' ,  ZES =' F7.3 ' m )' /"
    " 6X 'Schubmittelpunkt im Eingabesystem zM =' F7.3 ' m' )";
constexpr const char* CENTROID =
    "( 6X 'Koordinaten des elastischen Schwerpunkts' /"
    " 6X 'im Eingabesystem : YES =' F7.3 ' ,  ZES =' F7.3 ' m' /"
    " 6X 'Schubmittelpunkt im Eingabesystem zM =' F7.3 ' m' )";
constexpr const char* STIFFNESS =
    "( 6X A 'steifigkeiten in [' A2 '*m^2]' /"
    " 6X 'EIz =' 1P E13.6 '  EIy =' E13.6 '  EIr =' E13.6 /"
    " 6X 'GIt =' E13.6 '  GIt,c =' E13.6 '  GIT,p =' E13.6 /"
    " 6X 'Abstand des Schubmittelpunkts vom elastischen Schwerpunkt zM =' 0P F8.4 ' m' )";

// m(M): a moment in truncated hundredths of a kNm, whatever the force unit, for tests that must ignore
// rounding noise.
long long hundredths(float M) {
    return INT_SAT(1000.0f * M / EINH.FKR);
}

// Lines of the section listing of a compression body.
int listing_lines() {
    const int NF = DIMS.NF, NV = DIMS.NV, ND = DIMS.ND;
    int n = 0;
    if (NF > 0)
        n = 5 + std::max(NF, ND) + (NV >= 12 ? 5 + NV / 2 : 5 + NV);
    else
        n = 5 + std::max(NV, ND);
    if (NF > 0 && NV > 0) n += 1;
    return n;
}

// A state of the pass whose compression body got no torsion values: the pass has no correction for it and
// cannot go on with it (a torsional stiffness of zero and a shear centre at the origin would be wrong and
// unsafe), so the calculation of the load case ends with the reason on both units.
Stage state_without_torsion_values(const char* where) {
    if (!calculation_aborted()) reserve_lines(3);
    tell_both(
        "( / 6X 11('*') ' Abbruch in UP STEUKI -> UP TORSION_PT ' 11('*') /"
        " 6X 'kein Torsionswiderstand des Betondruckkörpers (' A ')' )",
        std::string_view(where));
    abort_calculation();
    return Stage::Return;
}

// Whether every value is a finite number.
bool finite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Whether the rows 1..MST of the distributions hold finite numbers only: they decide the pass.
bool rows_finite(const Distributions& D, int MST) {
    for (int i = 1; i <= MST; ++i)
        if (!finite({D.ZZL(i), D.YMM(i), D.BMX(i), D.BIY(i), D.BIX(i), D.TID(i), D.BIR(i), D.DYO(i), D.HH(i),
                     D.YYS(i), D.VNY(i), D.VNT(i), D.TIDB(i), D.TZV(i)}))
            return false;
    return true;
}

// The polynomial of one distribution (coefficients, term count, its area, the deviation and its curve in
// column c of the plot points) is only drawn and printed: one with a value that is no finite number is
// replaced by the constant 1, and the report says so (KFALL 3).
void drop_non_finite_fit(FVec<double, 6>& P, int& IO, float FLW, float& FLP, float& FAB, int& fallback,
                         StiffnessFitWork& W, int c) {
    bool ok = finite({FLP, FAB});
    for (int j = 1; j <= 6; ++j) ok = ok && std::isfinite(P(j));
    const int M = std::min(W.NXV(c), W.YZZ.rows());
    for (int k = 1; k <= M; ++k) ok = ok && std::isfinite(W.YZZ(k, c));
    if (ok) return;
    P.fill(0.0);
    IO = 0;
    FLP = 1.0f;
    FAB = std::isfinite(FLW) && FLW != 0.0f ? 100.0f * (FLW - FLP) / FLW : 0.0f;
    fallback = 3;
    for (int k = 1; k <= M; ++k) W.YZZ(k, c) = 1.0f;
}

// A state given back from the step at MLOW, where its search failed this time.
constexpr const char* STATE_FROM_STEP_KN =
    "( ' Kein Gleichgewicht im Querschnitt gefunden: Zustand aus dem Schritt bei M(L/2)=' F8.2 )";
constexpr const char* STATE_FROM_STEP_MN =
    "( ' Kein Gleichgewicht im Querschnitt gefunden: Zustand aus dem Schritt bei M(L/2)=' F8.5 )";

constexpr const char* NO_POSITIVE_MOMENT_KN =
    "( 6X '***> Iteriertes Moment in Trägermitte nicht positiv (' F11.3 ' kNm): keine Ergebnisse <***' )";

constexpr const char* NO_POSITIVE_MOMENT_MN =
    "( 6X '***> Iteriertes Moment in Trägermitte nicht positiv (' F11.6 ' MNm): keine Ergebnisse <***' )";

}  // namespace

PassSections GirderAnalysis::sections() {
    return PassSections{.XB = O.XB.view(),
                        .YBM = O.YB.view(),
                        .YB = O.XBA.view(),
                        .YBA = O.YBA.view(),
                        .XF = B.XF.view(),
                        .YFM = B.YF.view(),
                        .FF = B.FE.view(),
                        .YF = B.XFA.view(),
                        .YFA = B.YFA.view(),
                        .XV = T.XV.view(),
                        .YV = T.YV.view(),
                        .FV = T.FV.view(),
                        .ZV = T.ZV.view(),
                        .XD = O.XD.view(),
                        .YD = O.YD.view(),
                        .XDZ = O.XDZ.view(),
                        .YDZ = O.YDZ.view(),
                        .XFZ = B.XFZ.view(),
                        .YFZ = B.YFZ.view(),
                        .XVZ = T.XVZ.view(),
                        .YVZ = T.YVZ.view(),
                        .EF = B.EF.view(),
                        .BETF = B.BETF.view(),
                        .BFU = B.BFU.view(),
                        .EMF = B.EMF.view(),
                        .SIGF = B.SIGE.view(),
                        .EV = T.EV.view(),
                        .BETV = T.BETV.view(),
                        .BVU = T.BVU.view(),
                        .EMV = T.EMV.view(),
                        .SIGV = T.SIGV.view()};
}

bool GirderAnalysis::state_equilibrium(float M, Vec<const float> YBS, Vec<const float> YFS, bool step,
                                       int section) {
    VERF.LG = VERF.LW = VERF.LR = 0;
    STEU.LU = 0;
    LAST.RMX = M;
    LAST.RMY = 0.0f;
    equilibrium_echo();
    section_equilibrium(YBS, YFS);
    // A state found outside the moment tolerance is taken as the equilibrium left it, with a note. A state
    // the equilibrium did not find at all holds only its last trial plane: nothing of it may stand for the
    // section, so the calculation of the load case ends with that message; a step of the maximum-load
    // iteration is no judgement then, and the moment comes down (lost_step).
    if (STEU.LM != 0) recio::write(EINAUS.KRW, STATE_PROBLEMS);
    bool lost = STEU.LM < 0;
    STEU.LM = LIV;
    if (calculation_aborted()) return !lost;
    // The maximum-load iteration (its steps and its final pass): a moment its steps judged within every
    // limit keeps the state its step found, whatever a later search of it gives.
    const bool iterating = ITVTV <= 0 && (K3 == 2 || K3 == 3);
    KeptSection& low = lowStates[section];
    if (lost && iterating && MLOW > 0.0f && MMITTE == MLOW && low.M == MLOW && !low.words.empty()) {
        give_section_state(low.words, YFS);
        STEU.LM = LIV;
        recio::write(EINAUS.KRW, EINH.KEH == 1 ? STATE_FROM_STEP_MN : STATE_FROM_STEP_KN, MLOW);
        lost = false;
    }
    if (!lost && K3 == 2 && ITVTV <= 0) {
        KeptSection& kept = stepStates[section];
        kept.M = MMITTE;
        keep_section_state(kept.words, YFS);
    }
    if (lost) lostSection = section;
    stateTolerance = !lost && TOLG.ZUS != 0;
    if (!lost) return true;
    // Below the least moment the section carries within the limits of the law (the prestress takes it
    // beyond them unless a moment acts) it is shown to have no state: a section without a state, as a row
    // of the stiffness pass would be, which the caller judges (a step beyond a limit, the verdict of a
    // reported pass).
    const float entry = LOAD_DIRECTION.least_admissible;
    if (shown_without_state(M, entry)) {
        stateless = {RowWithoutState::Kind::None, section == 0 ? MST : NRKRI, section == 0 ? 0.5f : ZLKRI, M,
                     entry};
        return false;
    }
    if (step) return false;
    abort_state_lost(M, section == 0 ? "Trägermitte" : "kritischer Schnitt", entry);
    return false;
}

void GirderAnalysis::state_lines(float TM, float XS, float YS, float YMABS) {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, EINH.KEH == 1 ? MOMENT_MN : MOMENT_KN, TM, EINH.NDK, VERF.RD, VERF.RZ);
    recio::write(NDA, LDA > 0 ? CENTROID_DETAILED : CENTROID, XS, input_z(YS), input_z(YMABS));
    EINAUS.KSU += 6;
    if (stateTolerance) {
        recio::write(NDA, TOLERANCE_ONLY);
        EINAUS.KSU += 1;
    }
}

void GirderAnalysis::stiffness_lines(float ZM) {
    need_lines(5);
    const Bieg& b = BIEG;
    const float SINTV = b.TXYS;
    recio::write(EINAUS.NDA, STIFFNESS, ISTF == 1 ? "Tangenten" : "Sekanten", EINH.NDK, EIY, EIX, EIR, GID,
                 GIDB, SINTV, ZM);
    EINAUS.KSU += 4;
}

Stage GirderAnalysis::after_state_reports() {
    // The final pass keeps the distributions and their fit of the last iteration step. An iteration that
    // ended before any of its steps reached its distributions, or at a step whose stiffness pass ended at a
    // section without a state, leaves none to keep: the final pass then computes them for its own state.
    return K3 == 3 && MSTT > 0 && rowsComplete ? Stage::StiffnessReport : Stage::Distributions;
}

Stage GirderAnalysis::without_state() {
    if (calculation_aborted()) return Stage::Return;
    // A section shown to have no state: an iteration step is beyond a limit, a reported pass gets the
    // verdict naming the section. One whose state was only not found: a step without a judgement.
    if (stateless.kind == RowWithoutState::Kind::None) {
        rowsComplete = false;
        return K3 == 2 ? Stage::StatelessStep : Stage::NoStatePage;
    }
    return Stage::LostStep;
}

Stage GirderAnalysis::iteration_head() {
    // 1. State at midspan under the trial moment. Nothing of the checks of an earlier pass belongs to
    //    this one.
    ++NPASS;
    LSCH = false;
    LKRL = false;
    VMMM = MMITTE;
    stateless = RowWithoutState{};
    if (!state_equilibrium(MMITTE, O.YB.view(), B.YF.view(), maximum_load_step())) return without_state();
    if (calculation_aborted()) return Stage::Return;
    MBRUCH = VERF.TM;
    return head_tests();
}

Stage GirderAnalysis::head_tests() {
    // 2. Head tests of the iterations; not for a step that goes back to the largest moment found within
    //    every limit: that step is evaluated anew.
    const bool fresh = freshPass;
    freshPass = false;
    if (ITER == -3 && !fresh) {
        if (K3 == 3) {
            // Final pass in saturation mode: the moment before the saturation.
            if (MDELTA < 0) MBRUCH = MVORA;
        } else if (K3 == 2) {
            // A repeat: the inner moment did not change, the section is saturated.
            bool repeat = hundredths(MBRUCH) == hundredths(MALT);
            if (!repeat) {
                if (MDELTA == -2) MDELTA = MDEL;
                if (MDELTA < 0 && hundredths(MBRUCH) == hundredths(MALTA)) repeat = true;
            }
            if (repeat) {
                repeatEntry = true;
                if (MDELTA < 0) {
                    MBRUCH = MMITTE;
                } else {
                    // Entry into saturation mode.
                    MDEL = MDELTA;
                    MDELTA = -1;
                    MVORA = MMITTE;
                    MALTA = MALT;
                    MALT = MBRUCH;
                    MBRUCH = MMITTE;
                    H0.SHFA = SHFU;
                }
                // The step decision with the deflection, twist and stiffnesses of the previous step.
                return Stage::StepDecision;
            }
        }
    }

    // 3. No positive inner moment.
    if (MBRUCH <= 0.0f) {
        if (K3 == 2) return probing ? Stage::ProbeEnd : Stage::ReturnRules;
        if (K3 == 1) return no_positive_moment();
    }
    return Stage::MidspanState;
}

Stage GirderAnalysis::midspan_state() {
    const Bieg& b = BIEG;
    // 4. Stiffnesses and torsion values of the midspan state. A state without an elastic centroid leaves
    //    its stiffnesses 0; the stiffness pass that follows meets the same section and ends the call.
    (void)BSTEIF(ISTF, O.XD.view(), O.YD.view(), B.XF.view(), B.YF.view(), B.FE.view(), T.XV.view(),
                 T.YV.view(), T.FV.view(), O.XDZ.view(), O.YDZ.view(), B.XFZ.view(), B.YFZ.view(),
                 T.XVZ.view(), T.YVZ.view(), B.EMF.view(), B.SIGE.view(), T.EMV.view(), T.SIGV.view());
    const bool found = pass_torsion(0, LUMK, O.XB.view(), O.YB.view(), O.XD.view(), O.YD.view(), b.XSID,
                                    b.YSID, b.PHI, YMP, GIDB);
    if (calculation_aborted()) return Stage::Return;
    if (!found) return state_without_torsion_values("Trägermitte");
    YES = b.YSID;
    XES = b.XSID;
    YM = YMP - YES;
    EIY = b.TYID + b.TYZ;
    EIX = b.TXZ;
    EIR = b.TXS + b.TYS;
    GID = b.TXYS + GIDB;
    if (!state_finite()) return not_finite();
    if (K3 == 2) return NH != 0 ? Stage::CriticalState : Stage::Distributions;

    // Report of the midspan state.
    if (NH != 0) {
        recio::write(EINAUS.NDA, MIDSPAN_HEAD);
        EINAUS.KSU += 2;
    }
    state_lines(MBRUCH, XES, YES, YMP);
    if (LDA > 0)
        XYAUSG(0, O.XDZ.view(), O.YDZ.view(), B.XFZ.view(), B.YFZ.view(), B.FE.view(), T.XVZ.view(),
               T.YVZ.view(), T.FV.view(), T.ZV.view());
    stiffness_lines(YM);
    return NH != 0 ? Stage::CriticalState : after_state_reports();
}

Stage GirderAnalysis::critical_state() {
    const Bieg& b = BIEG;
    // 5. State of the critical section under its share of the trial moment, at most its limit moment.
    STEU.LU = 0;
    MKRS = FMQ * (MMITTE - BMUGD) + BMUGD * FMD;
    if (MKRS > MKRIT) MKRS = MKRIT;
    if (!state_equilibrium(MKRS, O.YBK.view(), B.YFK.view(), maximum_load_step(), 1)) return without_state();
    if (calculation_aborted()) return Stage::Return;
    (void)BSTEIF(ISTF, O.XD.view(), O.YD.view(), B.XF.view(), B.YFK.view(), B.FE.view(), T.XV.view(),
                 T.YV.view(), T.FV.view(), O.XDZ.view(), O.YDZ.view(), B.XFZ.view(), B.YFZ.view(),
                 T.XVZ.view(), T.YVZ.view(), B.EMF.view(), B.SIGE.view(), T.EMV.view(), T.SIGV.view());
    const bool found = pass_torsion(0, LUMK, O.XB.view(), O.YBK.view(), O.XD.view(), O.YD.view(), b.XSID,
                                    b.YSID, b.PHI, YMP, GIDB);
    if (calculation_aborted()) return Stage::Return;
    if (!found) return state_without_torsion_values("kritischer Schnitt");
    YES = b.YSID;
    XES = b.XSID;
    YMK = YMP - b.YSID;
    YMKR = YMP - YOGKR;
    EIY = b.TYID + b.TYZ;
    EIR = b.TXS + b.TYS;
    GID = b.TXYS + GIDB;
    YM = YMK;
    if (!state_finite() || !finite({YMKR})) return not_finite();
    if (K3 == 2) return Stage::Distributions;

    // Report of the critical-section state.
    EIX = b.TXZ;
    need_lines(8 + (stateTolerance ? 1 : 0) + (LDA > 0 ? listing_lines() : 0));
    recio::write(EINAUS.NDA, CRITICAL_HEAD, ZLKRI, ZZ);
    state_lines(VERF.TM, XES, YES, YMP);
    EINAUS.KSU += 2;
    if (LDA > 0)
        XYAUSG(0, O.XDZ.view(), O.YDZ.view(), B.XFZ.view(), B.YFZ.view(), B.FE.view(), T.XVZ.view(),
               T.YVZ.view(), T.FV.view(), T.ZV.view());
    stiffness_lines(YMK);
    return after_state_reports();
}

Stage GirderAnalysis::distributions() {
    // 6. Stiffness distributions along the half span; row 1 holds the support in state I.
    if (STEU.LI != 0 || LIV != 0) STEU.LM = LIV;
    NRKRI = 0;
    STEIFK(sections(), D, MMITTE, BMUGD, YOG, DELZL, ZLKRI, NRKRI, MST, MSTT, ISTF, stateless);
    if (calculation_aborted()) return Stage::Return;
    rowsComplete = !stateless.any();
    if (stateless.any()) {
        // A section without a state under its moment: an iteration step judges it (beyond a limit, or lost);
        // a reported pass gives its verdict where the section is shown to have none, and ends the
        // calculation, naming the section, where its state was only not found.
        if (K3 == 2) return Stage::StatelessStep;
        if (stateless.kind == RowWithoutState::Kind::None) return Stage::NoStatePage;
        abort_row_lost("STEIFK", "GLGEW", stateless);
        return Stage::Return;
    }
    // A critical section set before the first section or beyond midspan has no row of its own: the row
    // nearest to it (mirrored about midspan) stands for it in the fit.
    if (NRKRI < 1 || NRKRI > MSTT) {
        const float XK = ZLKRI <= 0.5f ? ZLKRI : 1.0f - ZLKRI;
        NRKRI = 2;
        for (int j = 3; j <= MSTT; ++j)
            if (std::fabs(D.ZL(j) - XK) < std::fabs(D.ZL(NRKRI) - XK)) NRKRI = j;
    }
    STPROX(MPRX, MSTT, NRKRI, D, W, DX, FIYW, FIYP, FABY, FIDW, FIDP, FABD, KFALL);
    if (input_aborted()) return Stage::Return;
    return Stage::StiffnessReport;
}

Stage GirderAnalysis::stiffness_report() {
    const Rech& R = RECH;
    // Report and diagrams of the distributions, the integrals of their polynomials.
    // An iteration step draws its diagrams within the picture bound of the iteration only; the step at the
    // permanent loads that the maximum-load iteration judges first and the silent passes of the combinations
    // of the given load draw none.
    bool diagrams = true, first = false;
    if (K3 == IU + 2) diagrams = !floorStep && !probing && guard.pictures_allowed(first);
    // The pictures of the pass name it: the given load, or the iteration with its step or its final pass.
    // A strut post-iteration counts its steps with ITVTV; its final pass has ITVTV = -1 when it ran before
    // any maximum-load iteration (NRIT = 0).
    STBILD.ITART = K3 == IU + 1 ? 0 : (ITVTV > 0 || NRIT == 0 ? 2 : 1);
    STBILD.ITSCH = K3 == IU + 2 ? ITPASS + 1 : 0;
    STBILD.KPHI = KPHI;
    if (!rows_finite(D, MSTT)) return not_finite();
    drop_non_finite_fit(PARKOF.P6B, PARKOF.IOB, FIYW, FIYP, FABY, KFALL(1), W, 2);
    drop_non_finite_fit(PARKOF.P6T, PARKOF.IOT, FIDW, FIDP, FABD, KFALL(2), W, 4);
    if (first) recio::write(EINAUS.KRW, NO_MORE_PICTURES, IterationGuard::STEPS_WITH_PICTURES);
    FLAPLO(MSTT, K3, IU, DX, D, W.NZW.view(), W.YZZ.view(), P.XPLOT.view(), P.YPLOT.view(), FIYW, FIYP, FABY,
           FIDW, FIDP, FABD, KFALL, diagrams);
    // Everything that decides the pass is integrated over the rows of the distributions, linear between
    // two rows; the polynomials above are the approximation the report prints and draws.
    ROWS = stiffness_rows(D, MSTT);
    PARFAK(C.FK5, ROWS, FPI1PB, FPI1PT, FPI3P, FPI6);

    // Load geometry: the part of the moment from the loads on the top chord, and the heights of the loads
    // over the shear centre. A pass without a load on the top chord (g2 = q = 0, or only the vanishing
    // variable load of a pass under permanent loads) books none: the difference of the iterated moment
    // from the self weight's is then the tolerance of the section equilibrium, not a load. A moment below
    // the self weight's (a negative g2) books the negative difference: the moment line and the loads of
    // the pass are one load state.
    BMUQ0 = std::fabs(VMMM - BMUG1) > 1.0e-5f * std::fabs(VMMM) ? MBRUCH - BMUG1 : 0.0f;
    YL = YOG - YM - YES;
    YLG = YSG - YM - YES;
    YMT = D.YYS(MSTT) + D.YMM(MSTT);
    if (NH == 0) {
        // Parallel chords take the heights at midspan (YL, YLG).
        YQ0 = YG0 = DAQ = DAG = 0.0f;
        YOG0 = 0.0f;
        YOGKR = 0.0f;
    } else {
        // A duo-pitch girder: the heights of the top edge and of the gross centroid above the shear centre
        // of each section, from the support (state I) to midspan (the state of the pass), linear in
        // between like the depth.
        YMA = D.YYS(1) + D.YMM(1);
        YQ0 = YOG0 - YMA;
        YG0 = YSG0 - YMA;
        DAQ = YOG - YMT - YQ0;
        DAG = YSG - YMT - YG0;
    }
    YMOG = YMT - YOG;
    // Pre-deflection of the shear centre.
    V0M = V1 - YMOG * R.T0;

    // The closed-form second-order solution; the twist at midspan comes back in T2.
    noFiniteState = FORMEL({.NH = NH,
                            .TLVORH = R.TLVORH,
                            .U0 = V0M,
                            .T0 = R.T0,
                            .BRUCHM = MBRUCH,
                            .EIR = EIR,
                            .EIY0 = EIY0,
                            .GID0 = GID0,
                            .BMUG0 = BMUG0,
                            .BMUGD = BMUGD,
                            .BMUQ0 = BMUQ0,
                            .YL = YL,
                            .YLG = YLG,
                            .YG0 = YG0,
                            .YQ0 = YQ0,
                            .YM = YM,
                            .DYG = DAG,
                            .DYQ = DAQ,
                            .FPI1PB = FPI1PB,
                            .FPI1PT = FPI1PT,
                            .FPI3P = FPI3P,
                            .FPI6 = FPI6,
                            .rows = &ROWS},
                           C, VM0, VMD, FLA, F2P, F3P, F4P, F5P, F1H, F2HP, F5DY, F5DM, TW, FC, FC1, AMXK,
                           SHFK, ETAKIQ, UM, Z1, Z2, Z3, FN1, FN2, FN3, T2);

    // Moments at the critical section of a duo-pitch girder.
    BMKSU = 0.0f;
    if (NH != 0) {
        BMKQ0 = BMUQ0 * FMQ;
        BMKSU = BMKQ0 + BMKG0 + BMKGD;
    }

    // Lateral deflection at midspan, always with tangent stiffnesses.
    if (NRIT != 0) VALT = U2;
    HVERF_ST(1, sections(), MSTT, D.BMX.view(), D.BIY(1), D.ZL.view(), BMUGD, T2, U2);
    if (calculation_aborted() || input_aborted()) return Stage::Return;
    if (!finite({VM0,  VMD,    FLA, F2P, F3P, F4P, F5P, F1H, F2HP, F5DY, F5DM, FC,  FC1, AMXK,
                 SHFK, ETAKIQ, UM,  Z1,  Z2,  Z3,  FN1, FN2, FN3,  T2,   U2,   V0M, YL,  YLG}))
        return not_finite();
    return K3 == 2 ? Stage::StepDecision : Stage::RotationTerms;
}

bool GirderAnalysis::state_finite() const {
    const Bieg& b = BIEG;
    return finite({XES, YES, YM, EIY, b.TXZ, EIR, GID, GIDB, b.TXYS});
}

Stage GirderAnalysis::not_finite() {
    abort_not_finite(MBRUCH);
    return Stage::Return;
}

float GirderAnalysis::fork_torque(float V) const {
    const float L = RECH.TLVORH;
    // The loads lie at their heights above the shear centre turned by the whole twist, the pre-twist
    // and the twist of the pass.
    const float TT = RECH.T0 + T2;
    if (NH == 0) return 4.0f * PI1 * (V * MBRUCH - TT * (YLG * BMUG0 + YL * BMUQ0)) / L;
    // The uniform loads (top-chord load and the constant self weight) and the self-weight increase that
    // grows linearly towards midspan, each with its lever arm about the shear centre.
    const float UNIFORM = BMUQ0 * (YQ0 + PI1 * DAQ) + BMUG0 * (YG0 + PI1 * DAG);
    const float TRIANGLE = YG0 + DAG * (2.0f - 2.0f * PI1);
    return (PI1 * 4.0f * (V * (MBRUCH - BMUGD) - TT * UNIFORM) + FTMD * BMUGD * (V - TT * TRIANGLE)) / L;
}

float GirderAnalysis::support_torque() const {
    // The loads act on the whole lateral bow of the girder, the pre-deflection included. Two estimates of
    // it: the pre-deflection amplified by eta,ki (which has a meaning only while eta,kr exceeds 1), and the
    // pre-deflection plus the deflection of the pass. The support takes the larger torque, either way
    // round.
    const float TV = std::fabs(fork_torque(V0M + U2));
    if (noFiniteState || !(SHFK > 1.0f)) return TV;
    return std::max(TV, std::fabs(fork_torque(V0M * ETAKIQ)));
}

Stage GirderAnalysis::rotation_terms() {
    const Rech& R = RECH;
    const float L = R.TLVORH;
    // 7. Critical moment of the pass.
    AMKI = AMXK;
    ETKI = SHFK;
    AMR = AMU = SFU = 0.0f;

    // No rotation terms without imperfection (the bifurcation problem), for eta,kr below 1.00 in whole
    // hundredths, at 1.00 with a deflection beyond L/10, or without a finite second-order state.
    const long long K = INT_SAT(100.0f * SHFK);
    if ((R.V0 == 0.0f && R.T0 == 0.0f) || K < 100 ||
        (K == 100 && INT_SAT(L) < INT_SAT(10.0f * std::fabs(U2))) || noFiniteState) {
        TET2 = TEKR = AMY2 = TOM2 = 0.0f;
        I = -1;
        return Stage::ResultsPage;
    }

    // Twists and the lateral moment M_z at the critical section.
    T0KR = R.T0 * SZL;
    T2KR = T2 * SZL;
    MKRS = NH == 0 ? MBRUCH : BMKSU;
    BMT2 = T2KR * MKRS;
    BMT0 = T0KR * MKRS;
    LAST.RMY = BMT2 + BMT0;
    TET2 = R.T0 + T2;
    TEKR = T0KR + T2KR;
    AMY2 = LAST.RMY;
    const float VM_R = V0M * ETAKIQ;  // amplified pre-deflection
    const float VM_U = V0M + U2;      // pre-deflection and the deflection from the deflection pass

    // Fork torsion moments at the support from the loads on the deflected and twisted girder: with the
    // amplified pre-deflection, and with the pre-deflection plus the deflection of the pass. The support
    // checks take the larger of the two.
    TOMO = fork_torque(VM_R);
    TOMO_U2 = fork_torque(VM_U);
    TOM2 = support_torque();
    I = 0;
    return Stage::ResultsPage;
}

Stage GirderAnalysis::no_positive_moment() {
    // No second-order state exists for a non-positive moment: the deformations of this call are none.
    reserve_lines(1);
    tell_both(EINH.KEH == 1 ? NO_POSITIVE_MOMENT_MN : NO_POSITIVE_MOMENT_KN, MBRUCH);
    note_no_results();
    U2 = 0.0f;
    T2 = 0.0f;
    return Stage::Return;
}

bool GirderAnalysis::beyond_deflection_limit(float U) const {
    return static_cast<float>(NINT_SAT(1000.0f * std::fabs(U))) >
           static_cast<float>(NINT_SAT(1000.0f * HKRI)) + HTOL;
}

}  // namespace talvor
