/*
 * Builds the girder analysis for one call and runs it as a chain of stages. STEUKI rejects a span
 * that is not positive, empties the distributions and constructs a GirderAnalysis over the
 * caller's records, work arrays and result values, then starts it at Stage::Entry. run hands each
 * stage to dispatch and takes the stage that method returns as the next one, until one returns
 * Stage::Return. dispatch only maps a Stage to its member method, so the order of stages is
 * decided inside those methods.
 */
#include "girder/analysis/girder_analysis.h"

#include <string>

#include "frame/records.h"
#include "girder/analysis/girder_analysis_call.h"
#include "platform/errors.h"

namespace talvor {

namespace {

// Dispatched stages per call beyond which a debug or sanitizer build stops with a ProgrammingError: an
// evaluation pass visits about ten stages, and the iterations of a call are bounded far below this.
constexpr long STAGE_BUDGET = 1000000;

}  // namespace

GirderAnalysis::GirderAnalysis(Outlines& O_, Bars& B_, Tendons& T_, int NH_, StiffnessFitWork& W_,
                               Distributions& D_, PlotCurves& P_, float& ZZ_, float& ZLKRI_, float& U2_,
                               float& T2_, float& BMG1_, float& BMG2_, float& BMG1KS_, int KDIN_, int& KPHI_,
                               int KST_, int KOPFST_)
    : O(O_),
      B(B_),
      T(T_),
      NH(NH_),
      W(W_),
      D(D_),
      P(P_),
      ZZ(ZZ_),
      ZLKRI(ZLKRI_),
      U2(U2_),
      T2(T2_),
      BMG1(BMG1_),
      BMG2(BMG2_),
      BMG1KS(BMG1KS_),
      KDIN(KDIN_),
      KPHI(KPHI_),
      KST(KST_),
      KOPFST(KOPFST_),
      H0(HIL0) {}

void GirderAnalysis::run(Stage first) {
    Stage s = first;
#ifdef TALVOR_BOUNDS_CHECK
    // Counted down once per dispatched stage. Only when TALVOR_BOUNDS_CHECK is defined does a
    // cycle of stages that never reaches Return end in a ProgrammingError instead of looping
    // forever.
    long budget = STAGE_BUDGET;
#endif
    while (s != Stage::Return) {
#ifdef TALVOR_BOUNDS_CHECK
        if (--budget < 0)
            throw ProgrammingError("STEUKI: stage budget of " + std::to_string(STAGE_BUDGET) + " exceeded");
#endif
        // Counted before the stage runs, so a stage that ends the call still has its visit
        // recorded.
        ++visits[static_cast<int>(s)];
        // The returned stage is the whole hand-over: no other state decides which method runs
        // next.
        s = dispatch(s);
    }
}

// Return maps to itself, so dispatching it is harmless; run never does, since its loop stops
// first.
Stage GirderAnalysis::dispatch(Stage s) {
    switch (s) {
        case Stage::Entry:
            return entry();
        case Stage::Loads:
            return loads();
        case Stage::SelfWeight:
            return self_weight();
        case Stage::StateOne:
            return state_one();
        case Stage::MidspanResistance:
            return midspan_resistance();
        case Stage::CriticalSection:
            return critical_section();
        case Stage::CriticalResistance:
            return critical_resistance();
        case Stage::PermanentState:
            return permanent_state();
        case Stage::Combinations:
            return combinations();
        case Stage::GivenLoad:
            return given_load();
        case Stage::PermanentFailurePage:
            return permanent_failure_page();
        case Stage::IterationHead:
            return iteration_head();
        case Stage::MidspanState:
            return midspan_state();
        case Stage::CriticalState:
            return critical_state();
        case Stage::Distributions:
            return distributions();
        case Stage::StiffnessReport:
            return stiffness_report();
        case Stage::RotationTerms:
            return rotation_terms();
        case Stage::ResultsPage:
            return results_page();
        case Stage::NoStatePage:
            return no_state_page();
        case Stage::CriticalLoad:
            return critical_load();
        case Stage::SupportChecks:
            return support_checks();
        case Stage::StrutStart:
            return strut_start();
        case Stage::TablePage:
            return table_page();
        case Stage::StepDecision:
            return step_decision();
        case Stage::LostStep:
            return lost_step();
        case Stage::StatelessStep:
            return stateless_step();
        case Stage::ProbeEnd:
            return probe_end();
        case Stage::ReturnRules:
            return return_rules();
        case Stage::CommonStart:
            return common_start();
        case Stage::IterationStart:
            return iteration_start();
        case Stage::Return:
            return Stage::Return;
    }
    // Reached only when s holds a value outside the listed enumerators. The switch has no default
    // branch, so a compiler can still warn about a stage left unlisted.
    throw ProgrammingError("STEUKI: unknown stage");
}

void STEUKI(Outlines& O, Bars& B, Tendons& T, int NH, StiffnessFitWork& W, Distributions& D, PlotCurves& P,
            float& ZZ, float& ZLKRI, float& U2, float& T2, float& BMG1, float& BMG2, float& BMG1KS, int KDIN,
            int& KPHI, int KST, int KOPFST) {
    // The negated comparison also rejects NaN: !(NaN > 0) is true. The span divides the fork
    // torques (… / L), so 0 would yield no finite torque.
    if (!(RECH.TLVORH > 0.0f)) throw ProgrammingError("STEUKI: a span of 0 or less passed the input");
    // The distributions start empty: every row a pass reads was written in this call.
    D = Distributions{};
    GirderAnalysis g(O, B, T, NH, W, D, P, ZZ, ZLKRI, U2, T2, BMG1, BMG2, BMG1KS, KDIN, KPHI, KST, KOPFST);
    // Every exit of the call comes through a stage returning Stage::Return; STEUKI itself returns
    // nothing.
    g.run(Stage::Entry);
}

}  // namespace talvor
