// The combinations of a prestressed girder's given load. A reinforced girder's verdict is monotone in its
// load: more moment takes more of its resistance and softens it more, so the downward combination of the
// given load (the permanent loads with gamma_G, q with gamma_Q) decides it. A prestressed girder's is not:
// its prestress crushes the sections of little moment and bends them sideways, and a smaller moment may be
// the worse one (a girder whose v,m lies beyond L/100 without q and within it with q). Its verdict therefore
// covers every combination of the two sides of the permanent loads (gamma_G and 1.0, a g2 < 0 the other way
// round) with those of q (gamma_Q and none), each judged by a pass with every limit the given-load pass
// has: eta,kr, the deflection against L/n, M_Rd/M_Ed,res in the critical section (placed anew for its
// loads), and a state in every section.
//
// The given-load pass of the downward combination comes first, with its page. Where its verdict is
// "keine", no other combination can make it worse, and none is computed. Otherwise the others follow, each
// as a silent pass, the least moments first, up to the first whose verdict is "keine"; one that is worse
// than the downward combination (the first "keine", else one with a restricted safety where the downward
// one has a sufficient one) decides, and its page follows, headed by its name, with the shear and
// torsion checks at the supports of the combination judged that presses the struts most. Where none is
// worse, a line says which were judged. Each combination is computed once and only where it can decide:
// loads that equal those of another (gamma_G or gamma_Q typed 1.0, g2 = q = 0) are one combination. A
// combination that bends the girder upward at midspan has no pass: its sections were judged by the check
// of the least moments, and its lateral buckling lies outside the method. A straight girder (no
// pre-deformations) has the bifurcation problem alone, which the downward combination decides.
//
// The mean-value method with gamma_R on the resistances takes the combinations of the favourable side (the
// permanent loads at 1.0) with the laws divided by gamma_R and their moments without it, as with gamma_R
// inside the laws: a moment that lies below what a prestressed section needs is no safer for being made
// larger (materials/gamma_r_laws.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/pages/table_page.h"
#include "girder/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "section/ultimate_check.h"

namespace talvor {

namespace {

constexpr const char* DECIDING_HEAD =
    "( / 6X 'MASSGEBENDE LASTKOMBINATION:  ' A /"
    " 6X 29('=') /"
    " 6X 'Sie ergibt ein ungünstigeres Urteil als die Last nach unten' /"
    " 6X '(' A '); die folgenden Werte gelten für sie.' )";
// The other combinations judged where none is worse than the downward one.
constexpr const char* JUDGED_TOO =
    "( / 6X 'Ebenso beurteilt, ohne ungünstigeres Urteil als die Last nach unten:' )";
// The combinations of the permanent loads alone that a maximum-load iteration states before its first step.
constexpr const char* PERMANENT_STATED_KN =
    "( ' Ständige Lasten ' A ' > -M(L/2)=' F8.2 ': beim Rechengang der gegebenen Last eingehalten' )";
constexpr const char* PERMANENT_STATED_MN =
    "( ' Ständige Lasten ' A ' > -M(L/2)=' F8.5 ': beim Rechengang der gegebenen Last eingehalten' )";
constexpr const char* NO_ITERATION =
    "( 6X 'ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE' F7.2 ' m' /"
    " 6X 'ohne Iterationsschritt: die ständigen Lasten allein überschreiten eine Grenze' /"
    " 6X 72('=') )";
constexpr const char* FAILS_COMBINATION_KN =
    "( / A '***> Der Träger versagt bereits unter ständiger Last <***' /"
    " A '     My in L/2 =' F11.3 ' kNm aus ' A ':' / A '     keine kritische Last q,kr' )";
constexpr const char* FAILS_COMBINATION_MN =
    "( / A '***> Der Träger versagt bereits unter ständiger Last <***' /"
    " A '     My in L/2 =' F11.6 ' MNm aus ' A ':' / A '     keine kritische Last q,kr' )";

}  // namespace

// Every value of the critical section, kept and live side by side, in one list: F(kept, live) for each.
template <class Values, class Live, class F>
void each_critical_value(Values& v, Live& a, F f) {
    f(v.ZLKRI, a.ZLKRI);
    f(v.ZZ, a.ZZ);
    f(v.SZL, a.SZL);
    f(v.FMQ, a.FMQ);
    f(v.FMD, a.FMD);
    f(v.DHKR, a.DHKR);
    f(v.MKRU, a.MKRU);
    f(v.MKRIT, a.MKRIT);
    f(v.YOGKR, a.YOGKR);
    f(v.HKR, a.HKR);
    f(v.ZL_KRI, a.ZL_KRI);
    f(v.BMG1KS, a.BMG1KS);
    for (int i = 1; i <= DIMS.NB; ++i) f(v.YBK(i), a.O.YBK(i));
    for (int i = 1; i <= DIMS.NF; ++i) f(v.YFK(i), a.B.YFK(i));
}

void GirderAnalysis::keep_critical_section(CriticalSectionValues& v) const {
    v = CriticalSectionValues{};
    each_critical_value(v, *this, [](float& kept, const float& live) { kept = live; });
}

void GirderAnalysis::give_critical_section(const CriticalSectionValues& v) {
    each_critical_value(v, *this, [](const float& kept, float& live) { live = kept; });
}

float GirderAnalysis::moment_factor(const LoadFactors& F) const {
    return F.side == PermanentSide::Favourable && SFRcall > 1.0f ? 1.0f : SFRcall;
}

bool GirderAnalysis::use_divided_laws(bool on) {
    // SFRcall exceeds 1 only with gamma_R on the resistances.
    const bool divide = on && SFRcall > 1.0f;
    if (divide == dividing) return true;
    dividing = divide;
    if (divide)
        dividedLaws.emplace(B, T);
    else
        dividedLaws.reset();
    SFR = divide ? 1.0f : SFRcall;
    return state_one_values();
}

bool GirderAnalysis::apply_combination(const LoadFactors& F, bool place) {
    // The laws of the combination (divided by gamma_R for the favourable side in the mean-value method
    // with gamma_R on the resistances), then its loads as every stage of a pass takes them: the self
    // weight with its factor (and gamma_R), the loads on the top chord with theirs, the total at midspan.
    if (!use_divided_laws(F.side == PermanentSide::Favourable)) return false;
    passLoads = F;
    BMUG1 = SFR * F.g1 * BMG1;
    BMUG0 = SFR * F.g1 * BMG0;
    BMUGD = SFR * F.g1 * BMGD;
    BMUG2 = F.g2 != 0.0f ? SFR * F.g2 * BMG2 : 0.0f;
    BMUQ = F.q != 0.0f ? SFR * F.q * BMQ : 0.0f;
    BMUGQ = BMUG2 + BMUQ;
    if (F.dropped) BMUGQ = BMUG2 = BMUQ = 0.0f;
    MKRS = BMUGQ + BMUG1;
    // The critical section of a duo-pitch girder lies where its ratio is least under these loads.
    if (place && NH != 0 && (!place_critical_section(false) || !critical_resistance_values())) return false;
    BMKG0 = BMUG0 * FMQ;
    BMKGD = BMUGD * FMD;
    return true;
}

Stage GirderAnalysis::combinations() {
    if (combinationsJudged) return Stage::GivenLoad;
    downward = passLoads;
    deciding = -1;
    NCOMB = 0;
    combinationsPending = leastPending = false;
    // Only the full load is judged in its combinations: the check under the factored permanent loads of a
    // girder with large pre-deformations (KPHI 1) and the creep steps under permanent loads (KPHI -1) are
    // no given load. The full load after a stable check under the factored permanent loads enters here
    // once more and is judged then.
    if (KPHI != 0) return Stage::GivenLoad;
    combinationsJudged = true;
    const Rech& R = RECH;
    bool prestressed = false;
    for (int i = 1; i <= DIMS.NV; ++i) prestressed = prestressed || T.ZV(i) != 0.0f;
    // The given load of a prestressed girder with pre-deformations, whose sections carry the least
    // moments, and whose downward moment stays within the limit moment (else the given load ends there).
    if (!prestressed || permanentState.any() || (R.V0 == 0.0f && R.T0 == 0.0f) || !(MKRS > 0.0f) ||
        MKRS > MGRENZ)
        return Stage::GivenLoad;
    const float Q = R.BMP;
    // Two combinations are one where their factored line loads are equal and they are judged alike: the
    // downward one and another where gamma_G or gamma_Q is typed 1.0, and any two where g2 and q are 0 (the
    // downward one dropped then, its g2 and q at a factor 0). The favourable side judged with the laws
    // divided by gamma_R is a judgement of its own, also where its loads are the downward ones.
    const auto loads = [&](const LoadFactors& F) {
        return std::array<float, 4>{F.g1, F.g2 * G2, F.qApplied ? F.q * Q : 0.0f, moment_factor(F)};
    };
    const auto add = [&](PermanentSide side, bool withQ) {
        if (withQ && Q == 0.0f) return;  // q absent anyway
        const LoadFactors F = combination_factors(side, withQ, G2, Q, SFLG, SFLQ);
        if (loads(F) == loads(downward)) return;
        for (int k = 0; k < NCOMB; ++k)
            if (loads(F) == loads(combos[k].F)) return;
        Combination& c = combos[NCOMB++];
        c = Combination{};
        c.F = F;
        c.M = moment_factor(F) * factored_moment(F, BMG1, BMG2, BMQ);
    };
    add(PermanentSide::Favourable, false);
    add(PermanentSide::Unfavourable, false);
    add(PermanentSide::Favourable, true);
    add(PermanentSide::Unfavourable, true);
    if (NCOMB == 0) return Stage::GivenLoad;
    keep_critical_section(downwardSection);
    combinationsPending = true;
    return Stage::GivenLoad;
}

Stage GirderAnalysis::judge_combinations() {
    // After the page of the downward combination (and a strut post-iteration it started): what the return
    // rules and the maximum-load iteration read of it is kept while the other passes run.
    combinationsPending = false;
    givenKept = {SFU, VMMM, MBRUCH, STEU.KPNR, ITVTV};
    afterProbes = Stage::ReturnRules;
    probe = -1;
    probeEnd = NCOMB;
    // A girder that fails under its permanent loads alone, or whose downward combination is "keine", has
    // no other combination that could decide. The permanent loads alone at 1.0 are judged still where a
    // maximum-load iteration asks whether they stand (least_for_iteration).
    if (permanentState.any()) return Stage::ReturnRules;
    if (givenVerdict == 3) {
        leastPending = true;
        return Stage::ReturnRules;
    }
    return next_probe();
}

Stage GirderAnalysis::least_for_iteration() {
    // The combination of the permanent loads alone at 1.0, judged before a maximum-load iteration of a
    // girder whose downward combination was "keine": the iteration has no step where they fail.
    leastPending = false;
    givenKept = {SFU, VMMM, MBRUCH, STEU.KPNR, ITVTV};
    afterProbes = Stage::CommonStart;
    for (int k = 0; k < NCOMB; ++k) {
        const Combination& c = combos[k];
        if (c.F.side == PermanentSide::Favourable && !c.F.qApplied) {
            probe = k - 1;
            probeEnd = k + 1;
            return next_probe();
        }
    }
    return Stage::CommonStart;
}

Stage GirderAnalysis::next_probe() {
    for (++probe; probe < probeEnd; ++probe) {
        Combination& c = combos[probe];
        // A combination that bends the girder upward at midspan has no pass.
        if (!(c.M > 0.0f)) continue;
        if (!apply_combination(c.F, true)) return Stage::Return;
        // A silent pass under its midspan moment, judged as a step is, evaluated whatever it repeats.
        probing = true;
        MMITTE = MKRS;
        K3 = 2;
        ITVTV = 0;
        freshPass = true;
        repeatEntry = false;
        stepClass = StepClass::Unknown;
        MALT = MALTA = 0.0f;
        MDELTA = 0;
        U2 = 0.0f;
        STEU.DIFW = DIFWW;
        STEU.DIFZ = H0.SCHR;
        return Stage::IterationHead;
    }
    return combinations_done();
}

Stage GirderAnalysis::probe_step() {
    // The limits of the given-load pass, by the rules of its verdict: eta,kr (no rotation terms below 1.00
    // in whole hundredths, or at 1.00 with a deflection beyond L/10, or without a finite state), the
    // deflection against L/n and its band, no state within the limits carrying M_Ed,res in the critical
    // section, and M_Rd/M_Ed,res in whole hundredths at the output level's selector.
    repeatEntry = false;
    const long long K = INT_SAT(100.0f * SHFK);
    if (noFiniteState || K < 100 || (K == 100 && INT_SAT(RECH.TLVORH) < INT_SAT(10.0f * std::fabs(U2))))
        return probe_judged(3, LimitBeyond{LimitBeyond::Kind::Stability, SHFK, {}});
    // The fork torque at the supports under the combination's loads: the page of a combination that decides
    // shows the shear and torsion checks of the one that presses the struts most.
    combos[probe].torque = support_torque();
    combos[probe].hasTorque = true;
    step_section_check();
    if (SHFU == 0.0f && !LOAD_DIRECTION.admissible)
        return probe_judged(
            3, LimitBeyond{LimitBeyond::Kind::NoResistance, LOAD_DIRECTION.least_admissible, {}});
    if (beyond_deflection_limit(U2))
        return probe_judged(3, LimitBeyond{LimitBeyond::Kind::Deflection, std::fabs(U2), {}});
    const int selector = LDA == 0 ? 2 : (LDA == 3 ? 1 : LDA);
    const int rule = safety_verdict(SHFU, selector);
    const int verdict = rule <= 3 ? 3 : rule;
    return probe_judged(verdict,
                        verdict < 5 ? LimitBeyond{LimitBeyond::Kind::Resistance, SHFU, {}} : LimitBeyond{});
}

Stage GirderAnalysis::probe_end() {
    // A section shown to have no state gives "keine"; a state not found, or no positive inner moment, no
    // judgement.
    if (stateless.kind == RowWithoutState::Kind::None)
        return probe_judged(3, LimitBeyond{LimitBeyond::Kind::Row, 0.0f, stateless});
    return probe_judged(0, LimitBeyond{});
}

Stage GirderAnalysis::probe_judged(int verdict, const LimitBeyond& limit) {
    Combination& c = combos[probe];
    c.verdict = verdict;
    c.limit = limit;
    c.judged = verdict > 0;
    c.twist = T2;
    probing = false;
    // The least moments once more along the moment turned by the whole twist of the pass, as the deformed
    // girder turns it: near its threshold a section that carries the moment turned by the pre-twist alone
    // may not carry it turned further. That failure, or a combination whose verdict is "keine", ends the
    // passes: no later one can be worse.
    if ((c.judged && turned_sections_fail(c.F)) || verdict == 3) probe = probeEnd;
    if (calculation_aborted()) return Stage::Return;
    return next_probe();
}

bool GirderAnalysis::give_back_downward() {
    give_critical_section(downwardSection);
    if (!apply_combination(downward, false)) return false;
    SFU = givenKept.SFU;
    VMMM = givenKept.VMMM;
    MBRUCH = givenKept.MBRUCH;
    STEU.KPNR = givenKept.KPNR;
    ITVTV = givenKept.ITVTV;
    return true;
}

Stage GirderAnalysis::combinations_done() {
    probing = false;
    probe = -1;
    if (!give_back_downward()) return Stage::Return;
    K3 = 1;
    freshPass = false;
    ITER = downward.dropped ? -1 : 0;
    stateless = RowWithoutState{};
    stepClass = StepClass::Unknown;
    rowsComplete = false;
    STEU.DIFW = DIFWW;
    STEU.DIFZ = H0.SCHR;
    if (afterProbes != Stage::ReturnRules) return afterProbes;

    // A girder whose sections fail under the least moments turned by a combination's twist: its page.
    if (permanentState.any()) return Stage::PermanentFailurePage;

    // The combination that decides: the first whose verdict is "keine" (the downward one is not, or no
    // combination was computed), else the first with a restricted safety where the downward one has a
    // sufficient one.
    deciding = -1;
    for (int k = 0; k < NCOMB && deciding < 0; ++k)
        if (combos[k].verdict == 3) deciding = k;
    for (int k = 0; k < NCOMB && deciding < 0 && givenVerdict == 5; ++k)
        if (combos[k].verdict == 4) deciding = k;
    if (deciding < 0) return combinations_judged_line();

    // Its loads and critical section, and the page that names it before the moments of its pass.
    const Combination& c = combos[deciding];
    if (!apply_combination(c.F, true)) return Stage::Return;
    VORF.KOMB = 1 + (c.F.side == PermanentSide::Favourable ? 0 : 1) + (c.F.qApplied ? 2 : 0);
    SEITNR();
    recio::write(EINAUS.NDA, DECIDING_HEAD, combination_name(c.F), combination_name(downward));
    EINAUS.KSU += 5;
    if (NH != 0) critical_resistance_block();
    return Stage::GivenLoad;
}

Stage GirderAnalysis::combinations_judged_line() {
    // No combination is worse than the downward one: the report names those judged beside it.
    int n = 0;
    for (int k = 0; k < NCOMB; ++k) n += combos[k].judged ? 1 : 0;
    if (n == 0 || screen_mode()) return Stage::ReturnRules;
    need_lines(2 + n);
    recio::write(EINAUS.NDA, JUDGED_TOO);
    for (int k = 0; k < NCOMB; ++k)
        if (combos[k].judged) recio::write(EINAUS.NDA, "( 8X A )", combination_name(combos[k].F));
    EINAUS.KSU += 2 + n;
    return Stage::ReturnRules;
}

int GirderAnalysis::failing_permanent_combination() const {
    // The favourable side: the iteration's own first step judges the unfavourable one (its floor), with a
    // final pass there when the girder fails.
    for (int k = 0; k < NCOMB; ++k) {
        const Combination& c = combos[k];
        if (!c.F.qApplied && c.F.side == PermanentSide::Favourable && c.verdict == 3) return k;
    }
    return -1;
}

Stage GirderAnalysis::combination_failure_final(int k) {
    // The maximum-load iteration of a girder whose permanent loads alone (without q) fail a limit in one of
    // their combinations: no step can carry them, and there is no critical load.
    Einaus& E = EINAUS;
    const Combination& c = combos[k];
    K3 = 3;
    LPERM = 1;
    permBeyond = c.limit;
    const std::string name = combination_name(c.F), reason = permanent_reason();
    const bool MN = EINH.KEH == 1;
    const auto lines = [&](int unit, int IN) {
        const std::string in(static_cast<std::size_t>(IN), ' ');
        recio::write(unit, MN ? FAILS_COMBINATION_MN : FAILS_COMBINATION_KN, in, in, c.M, name, in);
        if (!reason.empty()) recio::write(unit, "( A '     ' A )", in, reason);
    };
    SEITNR();
    recio::write(E.NDA, NO_ITERATION, RECH.TLVORH);
    lines(E.KRW, 1);
    if (!screen_mode()) lines(E.NDA, 6);
    write_no_sufficient_safety();
    if (!reason.empty()) {
        recio::write(E.NDA, "( 6X A )", reason);
        if (!screen_mode()) recio::write(E.KRW, "( 1X A )", reason);
    }
    E.KSU += 3 + 5 + 5 + 1;
    if (E.NTB > 0) {
        const int NDA = E.NDA, NRS = E.NRS;
        E.NRS = NRSTAB;
        TABELL_HEAD(K3, IU, c.M);
        lines(E.NDA, 6);
        NRSTAB = E.NRS;
        E.NDA = NDA;
        E.NRS = NRS;
    }
    return Stage::Return;
}

void GirderAnalysis::state_permanent_combinations() const {
    // Before the first step of the maximum-load iteration: the combinations of the permanent loads alone
    // that the given-load pass judged, with their moments.
    if (screen_mode()) return;
    for (int k = 0; k < NCOMB; ++k) {
        const Combination& c = combos[k];
        if (c.F.qApplied || !c.judged) continue;
        recio::write(EINAUS.KRW, EINH.KEH == 1 ? PERMANENT_STATED_MN : PERMANENT_STATED_KN,
                     combination_name(c.F), c.M);
    }
}

}  // namespace talvor
