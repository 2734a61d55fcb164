// Inside of the girder analysis STEUKI: the values of one call and its stages.
//
// The girder analysis is a sequence of stages that jump into each other: the re-entry at the loads after
// a girder was found stable under its permanent loads, the iteration head of every evaluation pass, the
// common start of the iterations (from the return rules and from the strut post-iteration), and the
// return rules (from the table page and from the pass). Each stage is a member function of the per-call
// context that returns the stage to run next; run() dispatches until Stage::Return. Every value of the
// call is a member, zero at entry unless its start value is given; the values keep the names of the
// engineering description.
//
// Internal: included by the girder analysis's own files and by its tests, not by other subsystems.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/load_factors.h"
#include "frame/main_arrays.h"
#include "girder/analysis/iteration_guard.h"
#include "girder/energy/closed_form.h"
#include "girder/records.h"
#include "girder/rows/pass_sections.h"
#include "materials/gamma_r_laws.h"
#include "platform/intrinsics.h"

namespace talvor {

// The maximum-load iteration judges its steps to a thousandth, five with the mean-value method (FSR): the
// ratio M_Rd/M_Ed,res = 1, the closeness of the bounds of the moment, the steps towards L/n; a whole count
// at the scale 1.0E4, whatever the force tolerance of record Nr.10. That tolerance steers the section
// equilibrium, whose states are converged far beyond it; it must not decide where an iteration ends.
inline constexpr float ITERATION_SCALE = 1.0e4f;
inline constexpr float ITERATION_COUNT = 10.0f;

// The tolerance of the strut post-iteration, its own and the same with every method of the materials and
// every record Nr.10: it ends at a step whose strut ratio lies in [1 - STRUT_TOLERANCE, 1], or between two
// steps closer than STRUT_TOLERANCE of the moment, at the lower one.
inline constexpr float STRUT_TOLERANCE = 1.0e-3f;

enum class Stage {
    // Set-up.
    Entry,       // run controls, constants, counters, the pre-deformations and their echo
    Loads,       // the loads in use and their report; re-entered after a stable permanent-load check
    SelfWeight,  // self weight at the end and at midspan
    StateOne,    // state I and torsion values of the support section, row 1 of the distributions
    // Resistances.
    MidspanResistance,   // failure and limit moment at midspan
    CriticalSection,     // position of the critical section and its geometry
    CriticalResistance,  // failure and limit moment at the critical section (duo-pitch girders)
    PermanentState,      // the sections under the combinations of least moment with the prestress
    Combinations,        // the other combinations of a prestressed girder's given load, each a silent pass
    // Given-load check.
    GivenLoad,             // the factored moments of the given loads, the limit-moment test
    PermanentFailurePage,  // the verdict of a girder with a section that carries no state under its
                           // permanent loads alone, in place of the given-load pass
    // Evaluation pass.
    IterationHead,    // state at midspan under the trial moment, the head tests of the iterations
    MidspanState,     // stiffnesses and torsion values at midspan, their report
    CriticalState,    // the same at the critical section (duo-pitch girders)
    Distributions,    // stiffness distributions along the half span and their polynomial fit
    StiffnessReport,  // report and diagrams of the distributions, closed-form solution, deflection
    RotationTerms,    // rotation terms and fork torques
    ResultsPage,      // results page, verdicts under permanent loads, the pause
    NoStatePage,      // the verdict of a reported pass with a section that has no state under its moment
    // Checks of a reported pass and the iterations.
    CriticalLoad,   // ultimate-limit-state check of the critical section and the critical load
    SupportChecks,  // shear and torsion checks at the supports and the strut trigger
    StrutStart,     // start of the strut post-iteration
    TablePage,      // short-form table page
    StepDecision,   // step decision of the maximum-load and strut iterations
    LostStep,       // a step of the maximum-load iteration whose section state was not found
    StatelessStep,  // an iteration step with a section of its stiffness pass that has no state
    ProbeEnd,       // the silent pass of a combination of the given load that ended without its judgement
                    // of the limits (a section without a state, or a state not found)
    // Return rules and the start of the iterations.
    ReturnRules,     // whether the call ends or the maximum-load iteration runs
    CommonStart,     // stop question and start moment of the maximum-load iteration
    IterationStart,  // resets of the iterations (also the start of the strut post-iteration)
    Return
};

// Number of stages, for the visit counts.
inline constexpr int STAGE_COUNT = static_cast<int>(Stage::Return) + 1;

// Evaluation passes of one iteration (maximum-load iteration or strut post-iteration) after which it ends
// as converged whatever its state: its own bounds end it far earlier, this only keeps a run from hanging.
inline constexpr int PASS_CAP = 1000;

struct GirderAnalysis;

// How an evaluated step of the maximum-load iteration stands to the limits of the girder: eta,kr at least
// 1, the lateral deflection within L/n and its band, M_Rd/M_Ed,res at least 1 within the iteration's
// tolerance and a state in every section (Admissible), or not (Inadmissible); Unknown where the step did
// not look at all of them (a guard lowered the moment before the check of the critical section, or the
// inner moment of a saturated section was repeated); Lost where a section state of the step was not found
// (an upper bound of the steps that is no limit of the girder).
enum class StepClass { Unknown, Admissible, Inadmissible, Lost };

// The limit a step is beyond, with the value that shows it, for the message of a girder that fails under
// its permanent loads.
struct LimitBeyond {
    enum class Kind {
        Nothing,
        Stability,      // eta,kr below 1 (value: eta,kr)
        Deflection,     // v,m beyond L/n and its band (value: |v,m| [m])
        Resistance,     // M_Rd/M_Ed,res below 1 (value: the ratio)
        NoResistance,   // no state within the limits carries M_Ed,res (value: the least moment that is
                        // carried in its direction, 0: none)
        Row,            // a section of the stiffness pass without a state (row)
        Struts,         // the struts at the support overloaded (value: the strut ratio)
        PermanentAlone  // a section without a state under the permanent loads alone (row: the section)
    };
    Kind kind = Kind::Nothing;
    float value = 0.0f;
    RowWithoutState row{};
};

// How an iteration ended, for what its final pass says: at a limit of the girder (or of the struts), or
// without one, and why.
enum class IterationEnd {
    AtLimit,     // at a limit the iteration reached (the critical load, or the load of used-up struts)
    PassCap,     // its pass cap
    Cycle,       // a state it had been in before
    LostBound,   // the bounds closed below a step whose section state was not found
    Saturation,  // the inner moment repeated (a saturated section) without a step at a limit
    StrutCap,    // the strut post-iteration after its twenty steps, the ratio not at 1
    StrutTop,    // the strut post-iteration at the largest moment, the struts not used up
    Stateless    // the strut post-iteration below a moment at which a section has no state
};

// What the rules of the step decision ask for: the next step at MMITTE, the end of the maximum-load
// iteration at the step in hand, or the end of the strut post-iteration at the step in hand: with the
// strut ratio at 1, after its twenty steps, or at the largest moment with the struts not used up.
enum class Decision { Next, Converged, StrutConverged, StrutCapped, StrutTop };

// The stress integrals int sigma (x^2 + y'^2) dA of the support section in state I under the prestress.
struct SupportIntegrals {
    float concrete = 0;  // concrete and bars: EIr of the support row [force unit*m^2]
    float tendons = 0;   // tendons, with their force after the elastic shortening of the concrete: GIt,p
};

// How the sections of the girder fail under a combination whose moments are least (the permanent loads
// alone, or with a suction leading): the section named (the one nearest the support, or for an upward
// moment above M_Rd the one furthest above it), how, and how many others.
struct LeastMomentFailure {
    enum class Why {
        BelowLeast,       // below the least moment the section carries along the moment's direction
        NoneInDirection,  // no moment along the moment's direction is carried within the limits
        AboveResistance   // a moment that bends the girder upward, above M_Rd in its direction
    };
    RowWithoutState row{};  // kind None: the section named, its x/L, moment and least moment carried
    Why why = Why::BelowLeast;
    bool ultimate = false;          // in the ultimate law of M_Rd (else the deformation law of the rows)
    float resistance = 0;           // AboveResistance: M_Rd along the moment's direction [force unit*m]
    float firstXI = 0, lastXI = 0;  // the first and the last section from the support on that fail
    int count = 0;                  // the sections without a state under that combination
    // Where the failing sections are the girder end and the sections next to it alone: x/L from which on
    // the sections carry the combination (its moment reaches the least moment they need), found between
    // the last that fails and the first that carries; -1 where it is not determined.
    float carriedFrom = -1;
    bool any() const { return row.any(); }
};

// The upward moment of a combination of least moment that a section carries nearest to M_Rd in its
// direction: x/L, the moment and M_Rd, both with the sign of the moment; MRD 0: none recorded.
struct UpwardMoment {
    float XI = 0, M = 0, MRD = 0;
};

// A check in place of the real one. The support check leaves its results (the strut ratio VTV and the
// values the table page prints) in the context, in report mode (MAUS = 1) or silently; the check of the
// critical section leaves BRCH.BRUCHM, VERF.RM, VERF.ALFA and its verdict in STEU.KPNR as LAUFGL does.
// Tests put their own here to drive the stages with tables of results.
using CheckFake = void (*)(GirderAnalysis&);

// True when the report goes to the control window (screen output mode).
bool screen_mode();

struct GirderAnalysis {
    GirderAnalysis(Outlines& O, Bars& B, Tendons& T, int NH, StiffnessFitWork& W, Distributions& D,
                   PlotCurves& P, float& ZZ, float& ZLKRI, float& U2, float& T2, float& BMG1, float& BMG2,
                   float& BMG1KS, int KDIN, int& KPHI, int KST, int KOPFST);

    // Dispatches from a stage until the call returns.
    void run(Stage first);
    Stage dispatch(Stage s);

    // ---- arguments ----
    Outlines& O;
    Bars& B;
    Tendons& T;
    int NH;
    StiffnessFitWork& W;
    Distributions& D;
    PlotCurves& P;
    float& ZZ;
    float& ZLKRI;
    float& U2;
    float& T2;
    float& BMG1;
    float& BMG2;
    float& BMG1KS;
    int KDIN;
    int& KPHI;
    int KST;
    int KOPFST;

    // ---- the private record of the call ----
    Hil0& H0;

    // Visits per stage in this call (the tests read them; no stage reads them).
    int visits[STAGE_COUNT] = {};
    // Evaluation passes of this call, and iteration steps decided since the start of the current iteration.
    int NPASS = 0;
    int ITPASS = 0;
    // The revisit guard and the picture bound of the iteration in hand.
    IterationGuard guard;
    // Replacements of the checks (tests only); null: the real checks.
    CheckFake supportCheckFake = nullptr;
    CheckFake sectionCheckFake = nullptr;
    CheckFake equilibriumFake = nullptr;  // in place of the section equilibrium of the pass

    // ---- run controls of the set-up ----
    int LDA = 0;          // output level STEU.LZA at entry
    int LIV = 0;          // STEU.LM at entry: trace level of the limit pass
    float DIFWW = 0;      // STEU.DIFW at entry
    int NRSTAB = 0;       // page counter of the table file
    int LVSG = 0;         // 3 once a results page of this call reported the deflection limit exceeded
    float VLSG = 0;       // |v,m| of that results page [m]
    int MPRX = 0;         // 1 = the stiffness fit keeps its previous polynomial variant
    int NRIT = 0;         // maximum-load iterations started in this call
    float SFR = 0;        // factor on every load moment: gamma_R when it acts on the resistances, else 1
    float FSR = 0;        // factor on the tolerance of the maximum-load iteration
    int ISTF = 0;         // stiffness kind of the distributions (KST)
    int KBW = 0;          // lines of the block of pre-deformations and loads
    bool warned = false;  // the permanent-load warning was written

    // ---- constants of the closed-form solution and the fork torques ----
    ClosedFormConstants C;
    float PI1 = 0;   // 2/pi
    float FTMD = 0;  // 24/pi^2: fork torque of the triangular self weight per BMUGD*v/L

    // ---- counters and limits ----
    float VTV = 0, DRTRF = 0, MDRTRF = 0, GIDB = 0;
    int ITER = 0, ITVTV = 0, KRIH = 0, KRHH = 0;
    int K3 = -1;      // phase: 1 given-load pass, 2 iteration step, 3 final pass
    int IU = 0;       // base of the phase code
    float HKRI = 0;   // deflection limit L/n [m]
    float HTOL = 0;   // its tolerance band [mm], at most 5
    float DELZL = 0;  // x/L step of the stiffness sections
    int MST = 0;      // stiffness sections without an inserted critical section

    // ---- pre-deformations ----
    float YMAX = 0;  // bottom edge of the section in hand [m]
    float YOG = 0;   // top edge at midspan [m]
    float H = 0;     // midspan height [m]
    float V1 = 0;    // pre-deflection of the top edge at midspan [m]
    float V2 = 0;    // pre-deflection of the bottom edge at midspan [m]

    // ---- loads ----
    float TL8 = 0;  // L^2/8
    // The partial factors of the loads of the call (1.0 while only the permanent loads at 1.0 are
    // considered, gamma_Q 1.0 under the factored permanent loads alone): the one place every stage reads
    // them. RECH.SFLG and SFLP, the load case's, are read only where a check belongs to the load case as a
    // whole (the combinations of least moment, judged alike in every call, and the permanent-load warning).
    float SFLG = 0;                        // partial factor of the permanent loads in use
    float SFLQ = 0;                        // partial factor of the variable load in use
    float QOG = 0;                         // variable line load in use
    float G2 = 0;                          // permanent line load g2
    float BMQ = 0;                         // unfactored midspan moment of QOG
    float BMUG2 = 0, BMUQ = 0, BMUGQ = 0;  // factored midspan moments of g2, of q, of both
    // The factors of the loads, decided once each (frame/load_factors.h): those of the given load (the
    // downward combination of the load case, both loads on the top chord dropped where they relieve the
    // girder as a whole), and those of the loads the maximum-load iteration and the strut post-iteration
    // put on it (the permanent loads as in the given load, never dropped; a downward q with SFLQ).
    LoadFactors passLoads{}, iterated{};

    // ---- self weight ----
    float EG0 = 0, EG = 0, DEG = 0;              // self weight per metre at the end, at midspan, difference
    float XSG0 = 0, YSG0 = 0, XSG = 0, YSG = 0;  // gross centroids at the end and at midspan
    float DYG = 0;                               // YSG - YSG0
    float BMG0 = 0, BMGD = 0;                    // unfactored moments of the constant and increasing part
    float BMUG0 = 0, BMUGD = 0, BMUG1 = 0;       // the same and their sum, factored
    float MKRS = 0;                              // factored total moment of the given loads

    // ---- state I at the support ----
    float XS0 = 0, YS0 = 0;              // ideal centroid
    float EIX0 = 0, EIY0 = 0;            // EIy and EIz
    float YM0 = 0, GIDB0 = 0, GID0 = 0;  // shear centre, GIt of the concrete, with the tendon term
    float TW0 = 0;                       // torsion constant

    // ---- resistances ----
    float MBRUCH = 0;  // failure moment at midspan; later the iterated midspan moment of a pass
    float MGRENZ = 0;  // limit moment at midspan
    float MMITTE = 0;  // trial midspan moment
    float YOG0 = 0;    // top edge at the girder end
    float DYQ = 0;     // YOG - YOG0
    float ZLKR0 = 0;   // x/L of the critical section by the height formula, unrounded
    float ZL_KRI = 0;  // x/L of the least resistance ratio of the scan
    float SZL = 0, FMQ = 0, FMD = 0;  // sin(pi x/L) and the moment-shape factors at the critical section
    float BMKG0 = 0, BMKGD = 0;       // factored self-weight moments at the critical section
    float DHKR = 0;                   // top edge at the critical section below the one at midspan
    float MKRU = 0, MKRIT = 0;        // failure and limit moment at the critical section
    float YOGKR = 0, HKR = 0;         // top edge and height of the critical section
    int NRKRI = 0;                    // index of the critical section among the sections

    // ---- evaluation pass ----
    float VMMM = 0;                   // MMITTE at the head of the pass
    float MALT = 0, MALTA = 0;        // inner moments of the previous two steps
    int MDELTA = 0, MDEL = 0;         // step-size state and its copy
    float MVORA = 0;                  // applied moment before the last change
    float MUNST = 0;                  // least moment of the iteration found with eta,kr below 1 (0: none)
    int LUMK = 0;                     // curvature case of the last equilibrium
    float YMP = 0;                    // shear-centre ordinate of the section state of the pass [m]
    float YES = 0, XES = 0;           // stiffness centroid
    float YM = 0, YMK = 0, YMKR = 0;  // shear centre from the centroid; at the critical section; from its top
    float EIY = 0, EIX = 0, EIR = 0, GID = 0;  // EIz, EIy, EIr, GIt with the tendon term
    int MSTT = 0;                              // sections of the distributions in use
    float DX = 0, FIYW = 0, FIYP = 0, FABY = 0, FIDW = 0, FIDP = 0, FABD = 0;  // fit plot step, areas
    FVec<int, 2> KFALL{};                                // how the fit chose its polynomials (STPROX)
    double FPI1PB = 0, FPI1PT = 0, FPI3P = 0, FPI6 = 0;  // integrals of the stiffness polynomials
    float BMUQ0 = 0;                                     // factored moment of the loads on the top chord
    float YL = 0, YLG = 0, YQ0 = 0, YG0 = 0, YMOG = 0;   // lever arms
    float DAQ = 0, DAG = 0;  // duo-pitch girder: change of the load heights YQ0, YG0 from the end to midspan
    float YMA = 0, YMT = 0;  // shear centre at the support (state I) and at midspan, in the input system
    float V0M = 0;           // pre-deflection of the shear centre
    float VM0 = 0, VMD = 0, FLA = 0, F2P = 0, F3P = 0, F4P = 0, F5P = 0, F1H = 0, F2HP = 0, F5DY = 0,
          F5DM = 0, FC = 0, FC1 = 0, AMXK = 0, SHFK = 0, ETAKIQ = 0, UM = 0, Z1 = 0, Z2 = 0, Z3 = 0, FN1 = 0,
          FN2 = 0, FN3 = 0;      // results of the closed-form solution
    TwistShape TW{};             // how the critical moment was found: the energy's twist, the closed form
    StiffnessRows ROWS{};        // the stiffness rows of the pass, as its integrals take them
    bool noFiniteState = false;  // the closed-form solution found no finite second-order state
    float BMKQ0 = 0, BMKSU = 0;  // moments at the critical section
    float VALT = 0;              // deflection of the previous step
    float T0KR = 0, T2KR = 0, BMT0 = 0, BMT2 = 0, TET2 = 0, TEKR = 0, AMY2 = 0;  // rotation terms
    // Fork torques: with the amplified pre-deflection vM = v0M eta,ki (TOMO; in an iteration step the
    // torque of the step's support check), with v0M + v,m (TOMO_U2), and the one the support checks of the
    // pass take (TOM2), the larger of the two in magnitude.
    float TOMO = 0, TOMO_U2 = 0, TOM2 = 0;
    float AMKI = 0, ETKI = 0, AMR = 0, AMU = 0, SFU = 0;
    int I = 0;  // flag of the results page: 0 results with rotation terms, -1 none

    // ---- given-load check, return rules and iterations ----
    int JIS = 0;               // answer to the maximum-load question: 0 no, 2 yes
    float DELMOM = 0;          // moment step
    float DIF = 0, DAF = 0;    // deviation of this and of the previous step
    float VDIF = 0, VDAF = 0;  // U2 - HKRI of this and of the previous step
    float SHFU = 0;            // M_Rd/M_Ed,res of the critical section in the deformed state
    float MNEU = 0, FKRI = 0, DBM = 0, BMNEU = 0, FFM = 0;
    int LANZ = 0;
    // The bounds of the maximum-load iteration: the largest moment of its steps at which the girder kept
    // every limit (MLOW), the least moment above it at which it did not (MHIGH), 0 while there is none;
    // and the moment of the factored permanent loads (MPERM, 0: none), below which no step of either
    // iteration goes.
    float MLOW = 0, MHIGH = 0, MPERM = 0;
    // The bracket of the strut post-iteration: the largest moment of its steps with the strut ratio at or
    // below 1 and the least above 1 (0: none yet), with the strut ratios its interpolation takes for them
    // (their own; that of an end that stayed while the other moved twice running drawn towards the ratio
    // aimed at); and the end that the last step to replace one replaced (-1 the lower, +1 the upper, 0 none).
    float strutLowM = 0, strutLowV = 0, strutHighM = 0, strutHighV = 0;
    int strutMoved = 0;
    // MHIGH where it is a step whose section state was not found (0 otherwise): the critical load then says
    // that it is bounded by that search, not by a limit of the girder.
    float MLOST = 0;
    // The section states (midspan, critical section) of the step in hand and of the step at MLOW, each with
    // the midspan moment of its step: a moment judged within every limit keeps its state, even where a
    // later search of it fails.
    struct KeptSection {
        float M = 0;
        std::vector<std::uint32_t> words;
    };
    KeptSection stepStates[2], lowStates[2];
    // The step at MLOW stands at a limit by its own values (M_Rd/M_Ed,res = 1 or v,m at L/n within their
    // tolerances, or the largest moment).
    bool lowAtLimit = false;
    // How the iteration in hand ended (its final pass), and the pass count of a forced end.
    IterationEnd ended = IterationEnd::AtLimit;
    IterationEnd endHow = IterationEnd::AtLimit;  // how a forced end ends, once its step at MLOW is in hand
    int endPasses = 0;
    // The step at the permanent loads that a maximum-load iteration judges first (MPERM): pending until its
    // start, in hand while it is evaluated; the start moment it goes on from when the girder carries them.
    bool floorPending = false, floorStep = false;
    float floorReturn = 0;
    StepClass floorJudged = StepClass::Unknown;  // how that step stood, for the iteration proper
    // The limit the step in hand is beyond, and the one of the step that shows the girder fails under its
    // permanent loads (the final pass at MPERM says it).
    LimitBeyond stepBeyond{}, permBeyond{};
    // The section of the pass in hand that has no state under its moment (kind Found when every row has
    // one); and whether the distributions hold the complete rows of the latest stiffness pass (a pass that
    // ended at such a section leaves them incomplete: a final pass then computes its own).
    RowWithoutState stateless{};
    bool rowsComplete = false;
    int lostSection = 0;  // the section whose state a step lost: 0 midspan, 1 the critical section
    // The moment of the final pass of the maximum-load iteration (0 before it): at MLOW it keeps every limit,
    // as its step was judged.
    float MFINAL = 0;
    StepClass stepClass = StepClass::Unknown;   // how the step in hand stands to the limits
    StepClass floorClass = StepClass::Unknown;  // how the latest judged step at MPERM stood to them
    bool repeatEntry = false;  // the step decision follows a pass that found the inner moment repeated
    bool endAtLow = false;     // the step in hand ends the iteration (it stands at MLOW after a forced end)
    bool freshPass = false;    // the next step goes back to MLOW: its pass is evaluated whatever it repeats
    bool stateTolerance = false;  // the state of the last state_equilibrium holds only to the tolerances
    // The final pass stands at MPERM because the girder fails there: 1 the maximum-load iteration (no
    // critical load), 2 the strut post-iteration (the struts are overloaded under the permanent loads).
    int LPERM = 0;
    bool LSTR = false;  // the final pass in hand ends the strut post-iteration (not the maximum-load one)
    float PKRIT = 0;    // critical line load
    int MAUS = 0;       // 1 = the support checks write their report
    float VLAG = 0, TOMST = 0, TRDM1 = 0, VRDM = 0, VTV1 = 0, COTT = 0, TRDM2 = 0, VRDMTV = 0;
    // The strut ratio the post-iteration brings to 1: the larger of the two interactions the support check
    // prints (with the strut inclination of shear alone, and with the combined one), so that its last pass
    // shows the struts within their capacity in both.
    float strut_ratio() const { return VTV1 > VTV ? VTV1 : VTV; }
    // The moment of g1 and g2 with the factors of the iterated loads, without gamma_R: a relieving g2 counts
    // with its own factor. The load an iterated moment leaves for q (or for g2) is the rest of it.
    float factored_permanent_moment() const { return factored_moment(iterated, BMG1, BMG2, 0.0f); }
    float TOMOS = 0;             // fork torque handed to the latest support check
    LoadFactors supportLoads{};  // the combination whose loads the latest support check took
    bool LSCH = false;           // the support checks ran for the pass in hand (its table page prints them)
    bool LKRL = false;  // the pass in hand computed its critical load (its table page gets the paragraph)
    // The combinations whose moments are least, judged once per call before any given load at the girder's
    // own sections (permanent_state.cpp): the permanent loads alone and, under a suction (q < 0), with the
    // suction leading; how their sections fail (none: every section carries them); and the section of the
    // first that fails (kind None: its x/L, moment and least moment carried; Found where every section
    // carries them).
    LoadFactors leastAlone{}, leastSuction{};
    LeastMomentFailure aloneFailure{}, suctionFailure{};
    RowWithoutState permanentState{};
    bool permanentJudged = false;

    // The combinations a prestressed girder's verdict covers besides the downward one of its given load
    // (combinations.cpp): each side of the permanent loads, with q (gamma_Q) and without, each judged once
    // per call by a silent pass before the given-load pass. The given-load pass then reports the one that
    // decides: the first whose verdict is "keine", else one with a restricted safety where the downward
    // one has more, else the downward one.
    struct Combination {
        LoadFactors F{};
        float M = 0;          // its midspan moment with gamma_R [force unit*m]; a pass only where above 0
        int verdict = 0;      // the verdict its pass gives (3 keine, 4 restricted, 5 sufficient; 0 none)
        LimitBeyond limit{};  // the limit it is beyond, where its verdict is not sufficient
        float twist = 0;      // the twist of its pass at midspan (T2)
        bool judged = false;  // its pass ran to a judgement
        // The fork torque at the supports of its pass (hasTorque: its pass came so far), for the shear and
        // torsion checks of the page of a combination that decides; and the strut ratio of those checks
        // under its loads (checked: they ran).
        bool hasTorque = false, checked = false;
        float torque = 0, strut = 0;
    };
    static constexpr int COMBINATIONS = 5;
    Combination combos[COMBINATIONS]{};
    int NCOMB = 0;
    int probe = -1;                    // the combination whose silent pass is next or in hand (-1: none)
    int probeEnd = 0;                  // the passes run up to the combination before this one
    bool probing = false;              // a silent pass of a combination is in hand
    int deciding = -1;                 // the combination whose page follows the downward one's (-1: none)
    bool combinationsJudged = false;   // the combinations of the call are listed
    bool combinationsPending = false;  // their passes follow the page of the downward combination
    bool leastPending = false;  // the permanent loads alone at 1.0 are judged before a maximum-load iteration
    Stage afterProbes = Stage::ReturnRules;  // where the stages go once the passes are done
    LoadFactors downward{};                  // the downward combination of the given load
    // The verdict of the given-load pass of the downward combination (3 keine, 4 restricted, 5 sufficient;
    // 0 none), the strut ratio and fork torque of its support checks (where they ran), and what the return
    // rules and the maximum-load iteration read of its pass, kept while the other passes run.
    int givenVerdict = 0;
    bool givenChecked = false;
    float givenStrut = 0, givenTorque = 0;
    struct KeptGiven {
        float SFU = 0, VMMM = 0, MBRUCH = 0;
        int KPNR = 0, ITVTV = 0;  // ITVTV -1: its strut post-iteration ran
    } givenKept{};
    // The laws divided by gamma_R while a combination of the favourable side is in hand (the mean-value
    // method with gamma_R on the resistances: dividing, with SFR 1 and the state-I values of those laws),
    // and the factor on the load moments of the call. The support checks lift the division for their own
    // checks (dividedLaws empty while dividing holds).
    bool dividing = false;
    std::optional<LawsDividedByGammaR> dividedLaws;
    float SFRcall = 0;
    // The critical section of the downward combination, kept while other combinations place their own.
    struct CriticalSectionValues {
        float ZLKRI = 0, ZZ = 0, SZL = 0, FMQ = 0, FMD = 0, DHKR = 0, MKRU = 0, MKRIT = 0, YOGKR = 0, HKR = 0,
              ZL_KRI = 0, BMG1KS = 0;
        FVec<float, NBD_> YBK{};
        FVec<float, NFD_> YFK{};
    };
    CriticalSectionValues downwardSection{};

    // ---- stages ----
    Stage entry();
    Stage loads();
    Stage self_weight();
    // The stress integrals of the support section in state I under the prestress (both 0 without
    // tendons).
    SupportIntegrals support_stress_integrals();
    Stage state_one();
    // The state-I values of the support section under the laws in use (ideal section, torsion values,
    // the prestress terms) and row 1 of the distributions, without a report; false where the torsion
    // values ended the calculation.
    bool state_one_values();
    Stage midspan_resistance();
    Stage critical_section();
    Stage critical_resistance();
    // The critical section of a duo-pitch girder for the loads in hand (BMUGQ, BMUG0, BMUGD), its position,
    // shape factors, geometry and the self-weight moments there; with REPORT its scan's report. The failure
    // and limit moments there (false: the calculation ended), and their block in the report.
    bool place_critical_section(bool report);
    bool critical_resistance_values();
    void critical_resistance_block();
    Stage permanent_state();
    // Lists the other combinations of a prestressed girder's given load with pre-deformations (once per
    // call, in the full load: KPHI 0), whose sections carry the least moments and whose downward moment
    // stays within the limit moment; sets downward, combos, NCOMB and combinationsPending. Computes nothing:
    // their passes follow the page of the downward combination (judge_combinations).
    Stage combinations();
    Stage given_load();
    Stage permanent_failure_page();
    Stage iteration_head();
    Stage head_tests();
    Stage midspan_state();
    Stage critical_state();
    Stage distributions();
    Stage stiffness_report();
    Stage rotation_terms();
    Stage results_page();
    Stage critical_load();
    Stage support_checks();
    Stage strut_start();
    Stage table_page();
    Stage step_decision();
    Stage return_rules();
    Stage common_start();
    Stage iteration_start();

    // ---- pieces of the stages ----
    // The combinations of least moment: the moment of the combination F at x/L = XI (no gamma_R); the
    // judgement of the section at XI under it (true: shown without a state, counted and perhaps named in
    // FAILS; with TWIST, the twist of a pass at midspan, only along the moment turned by it and the
    // pre-twist; CARRIED, where given, keeps the upward moment carried nearest to M_Rd), of all sections and
    // combinations; the lines of the combinations that fail (on the unit,
    // indented by IN blanks) and their number, the line of what decided, and the final block of a
    // maximum-load iteration of a girder that fails there.
    float least_moment_at(const LoadFactors& F, float XI) const;
    bool judge_least_section(const PassSections& S, const LoadFactors& F, float XI, LeastMomentFailure& fails,
                             float twist = 0.0f, UpwardMoment* carried = nullptr);
    void judge_permanent_state();
    // For a combination whose failing sections are the girder end and those next to it alone (FAILS), x/L
    // from which on the sections carry it, to a millimetre of the span, into
    // FAILS.carriedFrom; made for the sections as judge_least_section judges them, whose state between two
    // sections of the grid turns once from without to with a state (the moment grows from the support
    // faster than the least moment a section needs). Leaves carriedFrom -1 for any other pattern.
    void find_carried_from(const PassSections& S, const LoadFactors& F, LeastMomentFailure& fails);
    // The sections of a combination of least moment F judged once more along the moment turned by the
    // pre-twist and the twist TWIST of its pass at midspan (sin(pi x/L) along the girder); true: one fails.
    bool judge_turned_sections(const LoadFactors& F, float twist, LeastMomentFailure& fails);
    // Whether the loads of the combination F are those of a combination of least moment (factor by
    // factor: a combination with gamma_G = 1.0 typed, or the given load of q <= 0 at gamma_G 1.0, is one),
    // and where its failure is kept (aloneFailure, suctionFailure; null: none). Made for any combination;
    // changes nothing.
    LeastMomentFailure* least_combination(const LoadFactors& F);
    // A pass under the combination F whose twist T2 is in hand: where F is a combination of least moment,
    // its sections judged along the moment turned by the pre-twist and that twist; true where one fails
    // (permanentState then names it, as the check before the given load does). False without a twist,
    // for any other combination, and once the girder is known to fail under its permanent loads.
    bool turned_sections_fail(const LoadFactors& F);
    void permanent_alone_lines(int unit, int IN) const;
    int permanent_alone_count() const;
    std::string permanent_alone_reason() const;
    Stage permanent_failure_final();
    // The lines of a section without a state on the unit, indented by IN blanks (no_state_lines,
    // permanent_alone_lines).
    using SectionLines = std::function<void(int unit, int IN)>;
    // The verdict "keine" of a pass without results in the report and on the control window: a blank line,
    // the N lines of LINES, the verdict, the line DECIDED and the notes beside every verdict; no result of
    // the pass stands for a resistance, a critical moment or a deformation. And its page of the short-form
    // table: head (the midspan moment BRUCHM, the line RELIEVING), a blank line, the lines, and what a final
    // pass adds (PARAGRAPH, null for none).
    void verdict_without_results(const SectionLines& lines, int N, const std::string& decided);
    void table_without_results(const SectionLines& lines, float BRUCHM, const std::string& relieving,
                               const std::function<void()>& paragraph);
    // The line that names the loads on the top chord that relieve the girder and the factor each was taken
    // with in the given load (empty when none relieves).
    std::string relieving_loads_text() const;
    // The sections of the stiffness and deflection passes, as views into the arrays of the call.
    PassSections sections();
    // The state equilibrium of the pass under the moment M on the section with the corner ordinates YBS
    // and the bar ordinates YFS, with its trace echo and the note on a state that was not found.
    // The state of a section under M; false when the equilibrium did not find it. That ends the calculation
    // with its message, but for a step of the maximum-load iteration (step), which comes down instead.
    // section: 0 midspan, 1 the critical section of a duo-pitch girder. In the maximum-load iteration the
    // state found is kept for its step, and a state not found at MLOW is given back from that step.
    bool state_equilibrium(float M, Vec<const float> YBS, Vec<const float> YFS, bool step = false,
                           int section = 0);
    // Where a pass goes when the state of its midspan or critical section was not found (state_equilibrium
    // false): the calculation ended, a section shown to have no state (stateless), or a lost step.
    Stage without_state();
    // A step of the maximum-load iteration (not its final pass, not the strut post-iteration).
    bool maximum_load_step() const { return K3 == 2 && ITVTV <= 0; }
    // A step whose section state was not found: no judgement, an upper bound of the steps; the moment
    // comes down towards MLOW.
    Stage lost_step();
    // An iteration step whose stiffness pass ended at a section without a state: a section shown to have
    // none puts the step beyond a limit, one whose state was not found is a lost step.
    Stage stateless_step();
    // The verdict of a reported pass whose stiffness pass ended at a section shown to have no state (a
    // section whose state was not found ends the calculation, naming it).
    Stage no_state_page();
    // The lines of a section shown to have no state, on the unit, indented by IN blanks.
    void no_state_lines(int unit, int IN) const;
    // The judgement of the step at the permanent loads (MPERM) before the maximum-load iteration: the final
    // pass there when the girder fails under them, else the start of the iteration proper.
    Stage floor_judged();
    // The lines of the state of a pass: iterated moment and edge strains, elastic centroid and shear
    // centre (6 lines, and a seventh where the state holds only to the tolerances, stateTolerance); and the
    // stiffness lines with the shear centre ZM from the centroid (4 lines).
    void state_lines(float TM, float XS, float YS, float YMABS);
    void stiffness_lines(float ZM);
    // Where the pass goes after the reports of its section states.
    Stage after_state_reports();
    // Whether the values of the state just found (centroid, shear centre, stiffnesses) are finite numbers.
    bool state_finite() const;
    // A pass whose values are no finite numbers ends the calculation (abort_not_finite).
    Stage not_finite();
    // The section equilibrium of STEUKI's own calls (resistance and state calls) on the section with the
    // corner ordinates YBS and the bar ordinates YFS; the controls are set by the caller.
    void section_equilibrium(Vec<const float> YBS, Vec<const float> YFS);
    // The state of the section with the bar ordinates YFS that the records and arrays hold, kept as words,
    // and given back from them.
    void keep_section_state(std::vector<std::uint32_t>& words, Vec<const float> YFS);
    void give_section_state(std::vector<std::uint32_t>& words, Vec<const float> YFS);
    // The trace echo of an equilibrium call with the applied moments LAST.RMX, RMY.
    void equilibrium_echo();
    // After a resistance call of the section equilibrium: a failure or limit state that it gave up holds
    // no resistance of the section, so the calculation of the load case ends with the message on both
    // units, naming the section (WHERE). true when it did.
    bool resistance_lost(const char* WHERE);
    // Report of the failure and limit moments (Block A); with the title of the midspan section or without.
    // Right after their call: each moment whose state holds only to the tolerances (TOLG) gets the line
    // that says so.
    void resistance_block(bool title, float MRD, float MGR);
    // The given-load pass ended with a non-positive iterated moment.
    Stage no_positive_moment();
    // The messages of a girder that fails under its permanent loads: of the permanent-load check (the run
    // goes on), and of the creep steps (the load case ends with that verdict, without an abort: KPHI 0
    // ends the creep procedure; the caller returns).
    void fails_under_permanent_loads();
    void fails_with_creep();
    // The trace echo of a check of the critical section with the load moments LAST.RMX, RMY.
    void check_echo();
    // The echo line of the load moments LAST.RMX, RMY itself, with its page guard.
    void load_echo();
    // The check of the critical section in the ultimate limit state (LAUFGL) with the selector the
    // caller left in STEU.LZA.
    void critical_section_check();
    // The shear and torsion checks at the support of the code KDIN (none below 0 and for an inverted T),
    // with the fork torque TSUP (kept in TOMOS), the loads of the combination F and the report switch MAUS;
    // true when a check ran. The line loads G2 and QOG go to the check as the girder carries them: none
    // when they are dropped, q none where F does not apply it.
    bool support_check(float TSUP, const LoadFactors& F);
    // The fork torque at the support for the midspan deflection V of the shear centre and the twist T2 of
    // the pass, with its lever arms and moment parts.
    float fork_torque(float V) const;
    // The fork torque the support checks take: the larger magnitude of the torques with the amplified
    // pre-deflection v0M eta,ki (while eta,kr exceeds 1) and with the whole deflection v0M + v,m.
    float support_torque() const;
    // Pieces of the step decision: the loads and the silent support check of the step (A), the silent
    // check of the critical section with its progress lines (C).
    void step_loads();
    void step_section_check();
    // The fingerprint of the state of an iteration step, at the start of its decision.
    std::uint64_t step_state() const;
    // The rules of the step decision (steps A to G) for the step in hand; they leave its class in
    // stepClass and the moment of a next step in MMITTE.
    Decision decide();
    // Whether eta,kr of the pass is below 1, or about 1 with a deflection beyond L/10 (guard B1).
    bool unstable_step() const;
    // The judgement of the step at the permanent loads before the maximum-load iteration proper.
    Stage floor_step();
    // The combinations of the given load.
    // apply_combination: makes F the combination of the pass in hand (passLoads): its laws (divided by
    // gamma_R for the favourable side in the mean-value method with gamma_R on the resistances, with SFR and
    // the state-I values of those laws), the factored moments BMUG1, BMUG0, BMUGD, BMUG2, BMUQ, BMUGQ and
    // MKRS, and at the critical section BMKG0, BMKGD; with PLACE, a duo-pitch girder's critical section
    // placed anew for these loads, silently (its position, shape factors, geometry and resistances). Made
    // for the combinations of the load case in hand (combination_factors, downward_factors) in a call with
    // its loads set up (Loads, SelfWeight); false where the state-I torsion values or the resistances at
    // the critical section ended the calculation.
    // next_probe: the next combination's silent pass (a step of phase 2, evaluated whatever it repeats),
    // up to probeEnd; a combination that bends the girder upward has none; after the last, the choice.
    // probe_judged: the verdict VERDICT (3 keine, 4 restricted, 5 sufficient, 0 none) and LIMIT of the
    // combination in hand, its twist, the turned least moments where it is a combination of least moment;
    // ends the passes at a "keine" or at a section that fails; made for the end of a silent pass.
    // combinations_done: the downward combination and its pass's values back, then the choice of the one
    // that decides, with its page; the critical section of the downward combination kept and given back;
    // the final block of a maximum-load iteration of a girder whose permanent loads alone fail a limit.
    bool apply_combination(const LoadFactors& F, bool place);
    // The factor on the load moments of the combination F: 1 where it is judged with the laws divided by
    // gamma_R (the favourable side in the mean-value method with gamma_R on the resistances), else the
    // call's (gamma_R on the resistances, or 1). No state changed.
    float moment_factor(const LoadFactors& F) const;
    // The laws of the combination in hand: divided by gamma_R (ON) or as the load case has them, with the
    // factor on the load moments and the state-I values of the support row that go with them. Made for
    // the mean-value method with gamma_R on the resistances; in any other safety format it changes nothing.
    // False where the state-I torsion values ended the calculation.
    bool use_divided_laws(bool on);
    // The passes of the other combinations after the page of the downward one, and the single pass of the
    // permanent loads alone before a maximum-load iteration of a girder whose downward combination is
    // "keine"; the line that names the combinations judged where none decides.
    Stage judge_combinations();
    // The downward combination back after other passes: its loads, laws and critical section, and what the
    // return rules and the maximum-load iteration read of its page (givenKept). False where the state-I
    // torsion values ended the calculation.
    bool give_back_downward();
    Stage least_for_iteration();
    Stage combinations_judged_line();
    Stage next_probe();
    Stage probe_judged(int verdict, const LimitBeyond& limit);
    Stage probe_step();
    Stage probe_end();
    Stage combinations_done();
    void keep_critical_section(CriticalSectionValues& v) const;
    void give_critical_section(const CriticalSectionValues& v);
    int failing_permanent_combination() const;
    Stage combination_failure_final(int c);
    void state_permanent_combinations() const;
    // The floor of the iterations: the moment of the factored permanent loads with gamma_R, g1 + g2 with
    // the factors of the iterated loads (a relieving g2 never below the self weight: the loads on the top
    // chord never relieve it), or g1 alone when only the permanent loads are considered (the critical load
    // is then g2,kr); 0 when it is none.
    float iteration_floor_moment() const;
    // The moment at which the moment at the critical section of a duo-pitch girder reaches its limit
    // moment, and the limit moment at midspan: the largest moment an iteration step takes.
    float top_moment() const;
    // The relative tolerance of the moment of the maximum-load iteration (a thousandth, five with the
    // mean-value method), whatever the force tolerance of record Nr.10.
    float moment_tolerance() const;
    // Whether the deflection U of a step or pass lies beyond L/n and its band.
    bool beyond_deflection_limit(float U) const;
    // The class of the step in hand after the check of its critical section.
    void classify_step();
    // MLOW and MHIGH after a step at the moment M of the class stepClass.
    void record_step(float M);
    // Whether the values of the step in hand stand at a limit: M_Rd/M_Ed,res = 1 or the deflection at L/n
    // within their tolerances.
    bool own_values_at_limit() const;
    // Whether a step beyond a limit (not a lost one) lies no further above M than the tolerance; whether
    // eta,kr below 1 was found so close above M.
    bool bound_closes(float M) const;
    bool unstable_above(float M) const;
    // Whether the admissible step at M stands at a limit: its own values, the largest moment, eta,kr below 1
    // or a step beyond a limit within the iteration's tolerance above it. The same for the step at MLOW.
    bool at_a_limit(float M) const;
    bool low_at_limit() const;
    // The next moment above a step at M that keeps every limit and stands at none: a tenth up, at most the
    // largest moment, below a step beyond a limit.
    float raised(float M) const;
    // The step at MLOW anew (M: the step in hand), and the end of the iteration once it is in hand.
    Stage back_to_low(float M);
    // The end of the maximum-load iteration with the step at M (Converged) or the next step (Next), within
    // the bounds MLOW, MHIGH and MPERM.
    Stage bounded(float M, Decision d);
    // The end of an iteration by its pass cap or a revisited state (HOW).
    Stage forced_end(float M, IterationEnd how);
    // The end of an iteration at its pass cap, with its line on both units.
    Stage pass_cap_end(float M);
    // A relative difference d within the tolerance of the iteration: NINT(ITERATION_SCALE * d) <= FSR *
    // ITERATION_COUNT (d signed as the caller forms it).
    bool within_iteration_tolerance(float d) const {
        return static_cast<float>(NINT_SAT(ITERATION_SCALE * d)) <= FSR * ITERATION_COUNT;
    }
    // Whether the strut ratio V ends the strut post-iteration: at or below 1, by at most STRUT_TOLERANCE.
    // Made for any ratio; one that is no number ends nothing.
    static bool strut_ratio_at_one(float V) { return V <= 1.0f && 1.0f - V <= STRUT_TOLERANCE; }
    // The ratio M_Rd/M_Ed,res holds: 1 or more, or short of 1 within the tolerance of the iteration.
    bool ratio_holds(float r) const { return r >= 1.0f || within_iteration_tolerance(1.0f - r); }
    // The final pass at MPERM of a girder that fails under its permanent loads (LPERM).
    Stage fails_at_permanent_moment(float M);
    // The iteration stop: a pause after the step when the user asked for it.
    void iteration_stop();
    // The end of the maximum-load iteration (H1) and of the strut post-iteration (H2), as HOW says:
    // heading, material line, and the final pass at MMITTE.
    Stage converged(IterationEnd how);
    Stage strut_converged(IterationEnd how);
    void material_line();
    // Whether the final pass has a critical load to report: its iteration ended at a limit, its section
    // admits the iterated moment, with M_Rd/M_Ed,res at least 1 within the tolerance of the maximum-load
    // iteration, and (but for the final pass of the strut post-iteration) its deflection lies within L/n
    // and its band.
    bool critical_load_admitted() const;
    // The lines that a final pass has no critical load (or no load of used-up struts), naming the limit it
    // is beyond or why its iteration ended without one; and the same on the unit, after a blank line.
    std::vector<std::string> no_critical_load_text() const;
    void no_critical_load_lines(int unit, bool window) const;
    // The critical-load report of a final pass in its variant, on the control window and in the report;
    // a line that no critical load was found when the section does not admit it.
    void critical_load_report();
    // The critical-load paragraph of a final pass on the table unit, or that line.
    void critical_load_paragraph();
    // Whether the final pass in hand is the one of the strut post-iteration.
    bool strut_final() const;
    // Whether it is, and its post-iteration ended without the strut ratio 1 (after its twenty steps, at the
    // largest moment, or forced): its load is that of its last step, none of used-up struts.
    bool strut_open() const;
    // The message of a final pass at MPERM (LPERM) on the unit, indented by IN blanks, with the limit the
    // girder (or the struts) is beyond there; and the number of its lines.
    void permanent_failure_lines(int unit, int IN) const;
    int permanent_failure_count() const;
    // The line that names the limit of permBeyond ("maßgebend: ..."), empty for none.
    std::string permanent_reason() const;
};

}  // namespace talvor
