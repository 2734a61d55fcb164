// Inside of the section equilibrium GLGEW: the locals of one call and its labelled steps.
//
// The equilibrium is a set of numbered steps that jump into each other across the set-up, the strain
// state evaluation, the force iteration on the edge strains, the angle iteration on the neutral axis, the
// state under the applied moment and the message blocks. Each step is a member function of the per-call
// context that returns the step to run next; run() dispatches until Step::Return. Values keep the names of
// the engineering description; members that live in named global records are references into them.
//
// Internal: included by the equilibrium's own files and by its tests, not by other subsystems.
#pragma once

#include "frame/records.h"
#include "materials/records.h"
#include "section/equilibrium.h"
#include "section/equilibrium_records.h"
#include "section/records.h"

namespace talvor {

// Clock of the progress note, in seconds of a steady clock. Tests inject a fake one; nullptr restores the
// steady clock of the program.
using EquilibriumClock = double (*)();
void set_equilibrium_clock(EquilibriumClock clock);

// Dispatched steps per call beyond which a debug or sanitizer build stops with a ProgrammingError: no
// correct call comes near it, so reaching it means an endless jump cycle.
inline constexpr long EQUILIBRIUM_STEP_BUDGET = 2000000;

// Restarts of the force iteration per call beyond which the call ends as a force iteration that ran out
// of steps (an abort in the failure and limit passes, a state given up under the applied moment).
inline constexpr int FORCE_RESTART_LIMIT = 1000;

enum class Step {
    // The failure state alone under an applied moment: the search in the load direction first.
    LoadDirectionFirst,
    // Heads of an angle step and of a force iteration, the strain state evaluation.
    AngleHead,
    ForceHead,
    Evaluate,
    EvaluateUniform,
    // Inner moments and the moment test.
    Moments,
    MomentTest,
    MomentTest4,
    MomentTest42,
    MomentTest4Zero,
    MomentRemember,
    MomentTest5,
    MomentTest6,
    // Force iteration on the edge strains.
    F1,
    F2,
    F3,
    F4,
    F4Stall,
    F5,
    F5Other,
    F6,
    F6a,
    F7,
    F8,
    F9,
    F10,
    F10b,
    F10Count,
    F11,
    F11a,
    F11b,
    F12,
    // Angle iteration.
    A1,
    A2,
    A2a,
    A2b,
    A2c,
    A2d,
    A2Cross,
    A2Sign,
    A2Closer,
    A2Trend,
    A3,
    A3a,
    A3Return,
    A4,
    A4b,
    A5,
    A5Secant,
    A6,
    A6Back,
    A6b,
    A6Half,
    A7,
    A7a,
    A7b,
    A7c,
    A7d,
    A7e,
    A7g,
    Level0,
    LevelM1,
    LevelM2,
    LevelM3,
    A8,
    A8Moment,
    A8Quarter,
    A8Axis,
    A8a,
    A8c,
    A9,
    A9b,
    A9a,
    A10,
    A10a,
    A10b,
    A10c,
    A11,
    A11Limit,
    // State under the applied moment.
    S1,
    S2,
    S3,
    S3c,
    S4,
    S5,
    S5b,
    S5c,
    S5d,
    S6,
    S6b,
    S6c,
    S6d,
    S6e,
    S6f,
    S7,
    // Messages, aborts, hand-over to the limit-strain search and the final compression body.
    B1,
    B2,
    B3,
    B4,
    B6,
    B7,
    B8,
    HandOver,
    FinalBody,
    Return
};

// How the search of the state in the load direction ended: the state found is the state of the call; no
// state at the limits was found, and the iteration's own state stays; or no state within the limits carries
// the applied moment (the ray of the load direction meets no admissible moment, or only beyond it).
enum class LoadDirectionState { Found, NotFound, NotAdmissible };

// A state at the strain limits whose inner moment points along the load: its moment along the load and the
// sense of the crossing, +1 where the ray of the load direction leaves the admissible moments, -1 where it
// enters them.
struct RayCrossing {
    double along = 0;
    int sense = 0;
};
inline constexpr int RAY_CROSSINGS_MAX = 64;

// The resistance among the crossings of the ray: where the load, going out from no load, leaves the
// admissible moments first.
struct RayExit {
    int index = -1;           // the crossing of the resistance; -1 when the ray leaves nothing
    bool admissible = false;  // the applied moment lies at or above the least admissible moment
    double entry = 0;         // the least admissible moment along the load; 0 when no load is admissible
};

// The first exit of the ray of the load direction from the admissible moments.
//   crossings   in: (n) the crossings, in any order (at most RAY_CROSSINGS_MAX are read)
//   n           in: their count
//   applied     in: the applied moment along the load; 0 for a resistance without a load
//   accuracy    in: moments closer than this are one crossing, and an applied moment this far below the
//               least admissible one is admissible still
// No abort.
RayExit first_ray_exit(const RayCrossing* crossings, int n, double applied, double accuracy);

// Tests only: the symmetric section under a moment about its horizontal axis is scanned over the whole
// turn like every other, not only in the load direction and against it.
extern bool load_direction_scan_always;

struct EquilibriumCall {
    EquilibriumCall(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars,
                    const SectionTendons& tendons, const EquilibriumFrames& frames, int& LUMK, int ITS,
                    int IEL, int KNR, int TVR);

    // Set-up of the call; the first step to dispatch.
    Step setup();
    // Dispatches from a step until the call returns.
    void run(Step first);
    Step dispatch(Step s);

    // ---- arguments ----
    Vec<const float> XB, YB;
    SectionBars bars;
    SectionTendons tendons;
    EquilibriumFrames fr;
    int& LUMK;
    int ITS, IEL, KNR, TVR;

    // ---- named global records under their names ----
    float &RM, &TM, &TMX, &TMY, &RD, &RZ, &RBZ, &RZM, &DB, &Z, &ZB, &ALFA, &BETA, &GAMA, &AE, &DY, &DYZ;
    int &LG, &LW, &LR;
    int &LZG, &LD, &LIT, &IFAKGR;
    float &FKORGR, &RDZ, &RDD;
    int& NTM;
    float &DIF, &DAFGRM;
    float &FAK, &FAKWW, &DIFWZ, &DIFWW, &DIFWZZ, &DIFWI, &DWA, &DWU, &ADWI, &TMA, &TMAA, &TMV, &TMM, &DELWI;
    float &DIFZ, &FAKZ, &DIFW, &FAKW;
    int& LM;
    float &EPSZK, &EPSDK;
    float &R, &DD;
    int& ND;
    float FKR = 0;     // one megapond in the force unit
    float PI = 0;      // STEU.PI
    float RMNULL = 0;  // the resultant moment that marks a section without load, 0.001 * FKR

    // ---- trace levels ----
    int LI = 0, LIV = 0, LGG = 0;

    // ---- working values of the pass ----
    int LBR = 0;                           // pass: 0 failure, -1 limit, 1 applied moment
    float A1 = 0, A2 = 0, A3 = 0, A4 = 0;  // law coefficients
    float RDG = 0, RZG = 0;                // concrete and steel limit strains
    float TSS = 0, TSV = 0;                // bar and tendon factors
    float FLIS = 0;                        // yield strain of the bars
    float GAMP = 0;                        // prestress factor
    int LFS = 0;                           // fibre action
    int LGRENZ = 50;                       // force step limit
    float FCFT = 0, EPSFAS = 0, ECFU = 0;  // fibre stress, fibre strain limit, ultimate fibre strain
    float DIFZGR = 0;                      // relaxed force tolerance

    // ---- geometry of the angle step ----
    float HMAX = 0, YMIN = 0, HH = 0, YMAX = 0, XNN = 0, YNN = 0;
    float DFS1 = 0, RFS1 = 0;
    int NDZ = 0, NZ = 0;

    // ---- one evaluation ----
    double AER8 = 0, DYR8 = 0, F1 = 0, F2 = 0, F3 = 0, F4 = 0, DY2 = 0, DY3 = 0, DY4 = 0;
    double F = 0, X1 = 0, Y1 = 0, Y2 = 0, Y3 = 0, Y4 = 0, Y5 = 0, X1Y1 = 0, X1Y2 = 0, X1Y3 = 0, X1Y4 = 0,
           X2 = 0;
    float ZBX = 0, ZBY = 0, ZMX = 0, ZMY = 0, BMX = 0, BMY = 0;
    float DWI = 0;

    // ---- force iteration ----
    int L = 1, IFAK = 1, LDD = 0, LZENTR = 0, IRZA = 0, LDV = 0, LDBZ = 0, MDIF = 0;
    bool uniform_at_limit = false;  // the uniform state was entered with the concrete edge at its limit
    float FKOR = 1, DAF = 0, RZALT = 0, RVV = 0, RV = 0, DQ = 0, DIFALT = 0;

    // ---- moment-controlled continuation, angle window, stall counts ----
    float DIFM = 0, DAFM = 0, DOFM = 0, DAFDBZ = 0, DOFDBZ = 0, DIFDBZ = 0;
    int LDIFM = 0, MNEG = 0, MWIN = 0, MPI = 0, LWW = 0, LDIF = 0, LDIFA = 0, LRTM = 0, LRTMGR = 10;
    float ALTWI = 0, RDW = 0, RZW = 0, DWW = 0, TMW = 0, TMB = 0, DWZ = 0, BETAW = 0;
    int LLL = 0, LLW = 0;

    // ---- angle iteration ----
    int LWK = 3, LW1 = 0, LWA = 0, LDWU = 0, LDWI = 0, LIR = 0, LUMV = 0, LDUV = 0, LULU = 0;
    float ADWIT = 0, BETWIT = 0, TYA = 0;
    bool at_best_angle = false;  // the force iteration runs again at the best angle before acceptance
    bool stall_off = false;      // a stalled search ended on a state outside the moment tolerance
    bool problem_note = false;   // blocks B2, B3: the control window is told with the final body
    int restarts = 0;            // restarts of the force iteration in the call

    // ---- applied-moment pass and the last valid state ----
    float DIFV = 0;  // moment residual of the last accepted state (before a step of the applied pass)
    float DDD = 0, FAKD = 0, VERGLM = 0, BETAV = 0, RDV = 0, RZTM = 0;
    float BETALV = 0, RDLV = 0, RZLV = 0, TMLV = 0, FKORLV = 0;
    int IFAKLV = 0;

    // ---- progress note ----
    double T0 = 0, T1 = 0;
    float TTT = 0;

    // ---- helpers ----
    float M() const;                        // resultant inner moment sqrt(TMX^2 + TMY^2)
    int force_step_limit(int steps) const;  // the force step limit for the force tolerance of the call
    float r() const;                        // relative force residual |DIF/DQ|
    bool force_test() const;                // NINT(FAKZ*r) <= DIFZ
    bool angle_test() const;                // INT(FAKW*ADWI) <= DIFWW
    bool moment_test(float d) const;        // NINT(FAKD*|d/RM|) <= DDD
    bool moment_test_ratio(float d) const;  // NINT(FAKD*|d|) <= DDD
    bool tracing() const { return LI > 0; }
    const char* pass_title() const;
    void trace_page(int n);  // page check of a trace block with the pass title on a new page
    void write_moment_line(float inner, bool blank_before);
    void trace_moment_line(float inner, bool blank_before);  // with trace on, page check and count
    void write_accepted_block();
    void copy_failure_state();
    void copy_limit_state();
    void set_limit_pass_values();
    void reset_angle_flags();
    void turn_frame();     // the section into the neutral-axis frame of the angle BETA
    void inner_moments();  // TMX, TMY of the evaluated state

    // ---- the last state kept while trial planes are evaluated ----
    struct KeptState {
        Verf verf;
        Aldi aldi;
        int lumk, lzentr, nz, nd;
        float r, dd, bmx, bmy;
        float XD[NDD_], YD[NDD_];
        float SIGE[NFD_], EMF1[NFD_], EMF2[NFD_], SIGV[NVD_], EMV1[NVD_], EMV2[NVD_];
    };
    void keep_state(KeptState& k) const;
    void restore_state(const KeptState& k);
    // The converged limit state, while the pass under the applied moment goes on from the state the
    // iteration accepted: the state of the call where that pass ends at the limit moment.
    KeptState refined_limit;
    bool limit_refined = false;
    void take_refined_limit_state();

    // ---- the accepted state converged to an accuracy of its own ----
    enum class RefineKind {
        Applied,  // under the applied moment: force and both moment components
        Limit     // failure or limit state: force, direction of the inner moment, governing edge on target
    };
    bool refine_state(RefineKind kind);  // true when the converged state replaced the accepted one
    // The control window learns of a state that stays as accepted, not converged beyond the tolerances
    // (its largest relative residual).
    void note_not_converged(double residual);
    // The mark in TOLG of the state of the pass in hand (LBR): failure, limit or applied moment.
    int& tolerance_flag();
    bool evaluate_plane(double e0, double kx, double ky, double xc, double yc);
    float refine_beta0 = 0;         // the neutral-axis angle of the state being refined
    bool refine_direction = false;  // evaluate_plane takes the neutral-axis angle refine_beta
    float refine_beta = 0;

    // ---- the failure or limit state in the load direction, from the section alone ----
    struct EdgeSolution {
        bool ok = false;
        float beta = 0, rd = 0, rz = 0;  // direction and edge strains of the state
        double across = 0, along = 0;    // inner moment across and along the load direction
    };
    // The pivot of the codes' strain domain for failure states (DIN EN 1992-1-1, 6.1 (6) and Figure 6.1;
    // DIN 1045-1 and DIN 1045:1988 alike): once the whole depth HH of the section is compressed, the
    // strain at the depth (1 - EPS2/EPSD)*HH below the compression edge is the peak strain EPS2 of the
    // ultimate law. It applies to the failure pass, whose law has its peak before its ultimate strain;
    // with EPS2 = EPSD (a linear law) the pivot is the edge itself.
    struct StrainPivot {
        bool applies = false;
        float strain = 0;  // EPS2
        double depth = 0;  // below the compression edge, in the frame of the current direction [m]
    };
    StrainPivot strain_pivot() const;  // of the current frame (HH of the last turn)
    struct PivotPlane {
        float rd = 0, rz = 0;
    };
    // The plane through the pivot and the strain `lowest` at the lowest concrete fibre: its strains at the
    // compression edge and at the lowest steel, in 8-byte reals, rounded to 4 bytes at the end.
    // Made for a pivot that applies (strain_pivot) and `lowest` from the pivot's strain (the uniform state)
    // to 0 (the whole depth compressed, its edge at the limit EPSD): the planes of the codes' domain
    // beyond the first. The pivot lies above the lowest concrete fibre (HH > depth: EPS2 above EPSD); with
    // `lowest` beyond that range the plane goes on turning about the pivot, out of the domain (a lowest
    // fibre in tension, or the edge beyond EPSD), which no caller asks for. No failure.
    PivotPlane pivot_plane(const StrainPivot& p, float lowest) const;
    // The strain of the current state (RD, RZ over the depth DD of the current frame) at the depth of the
    // pivot, in 8-byte reals: linear between the edges, RD itself for a uniform strain (LZENTR = 1 or no
    // curvature). Made for a pivot of the current frame (its depth within DD); a depth beyond DD
    // extrapolates the plane linearly. No failure.
    double strain_at_pivot(const StrainPivot& p) const;
    // The current state of the failure pass lies beyond the codes' domain: its strain at the pivot exceeds
    // the peak strain in compression.
    bool beyond_strain_domain() const;
    bool evaluate_edges(float b, float rd, float rz);  // the plane of direction b through rd and rz
    // The state of direction b at the strain limits RDG, RZG of the pass, the force balanced: the concrete
    // edge on its limit with the lowest steel short of its own, or the lowest steel on its limit with the
    // concrete edge between its limit and 0, each found by regula falsi on the other edge strain; in the
    // failure pass a state compressed over its whole depth is turned about the codes' pivot instead
    // (strain_pivot), by regula falsi on the strain of the lowest concrete fibre.
    // Made for laws that do not fall within their limits, whose force residual (tension positive) then
    // grows with either edge strain: every bracket holds one root. On the pivot's family (the lowest fibre
    // from the peak strain EPS2 to 0) the residual is convex where the ultimate law is the codes'
    // parabola-rectangle diagram (its quartic fit follows it closely): the concrete below the pivot lies on
    // the concave rising part, whose tangent grows as the plane turns, the concrete above it on the
    // plateau, and the steel above the pivot, pressed harder as the plane turns, passes from its
    // elastic to its flatter hardening branch; a convex residual from <= 0 at the uniform state to > 0 at the
    // edge state has one root, also where elastic steel above the pivot makes it fall near the uniform
    // state. What would break it: a tendon above the pivot prestrained (gamma_P P/(Ep Ap)) beyond its design
    // yield strain, which the turn takes back onto its steeper elastic branch: gamma_P sigma,p0 above
    // fp0,1k/gamma_s (0.87 fp0,1k), beyond the 0.85 fp0,1k the codes allow after transfer unless gamma_P
    // lies above 1. There, and for the deformation law of the limit pass, which falls beyond its peak
    // before its limit strain, the search takes the root its bracket closes on.
    // Returns ok = false where the direction has no such state (the uniform state at the limit is in
    // tension, or a plane cannot be evaluated).
    EdgeSolution limit_state_at(float b);
    bool mirror_symmetric() const;  // outline, bars and tendons mirrored about a vertical axis
    // The states at the limits whose moments point along the load, with the sense of each crossing
    // (found, sense: RAY_CROSSINGS_MAX each), and the largest moment of the scan; -1 after an abort.
    int ray_crossings(EdgeSolution* found, int* sense, double& scale);
    // The search from the iteration's accepted failure or limit state; Found: it replaced that state.
    LoadDirectionState state_in_load_direction();
    LoadDirectionState search_load_direction();  // the search itself, from any state
    Step failure_state_first();  // a call of the failure state alone: the search before the iteration
    // The call ends without a failure (or limit) state: no state within the limits carries a moment in the
    // load direction (STEU LM = NO_ADMISSIBLE_STATE, BRCH or GREN cleared).
    Step no_admissible_state(bool failure);
    // Where the failure or limit pass gives up: the search in the load direction instead of the abort.
    // true with the next step (A11 or A11Limit with its state, or the end without a state); false where it
    // finds nothing either, or has been asked once in the call already.
    bool settle_by_load_direction(Step& next);
    bool settled_by_search = false;

    // ---- direct search of the state under the applied moment ----
    bool search_state_directly();
    int direct_budget = 0;  // trial planes left to the direct search
    int direct_angle(float& b, float& s);
    int direct_curvature(float b, float& s, float& dev);
    int direct_state(float b, float s, float& g, float& dev);
    int direct_force(float k);
    bool direct_plane(float rd, float k);
    bool adopt_achieved_angle(bool set_difw);  // false: the angle iteration goes on from its start level

    // ---- steps ----
    Step angle_head();
    Step force_head();
    Step evaluate();
    Step evaluate_plane_strains();  // evaluate() for any plane with RZ > RD
    Step evaluate_uniform();
    void uniform_state(float rd);  // the whole outline at the strain rd, evaluated
    // The plane through the edge strains rd and rz in the current frame, evaluated: the uniform state where
    // they are equal in 4-byte reals, every other plane with its curvature, however small.
    void edge_state(float rd, float rz);
    // GAMA, DWI and ADWI of the evaluated state: the angle of its inner moment vector in the neutral-axis
    // frame (turned by half a turn for LUMK > 0) and its deviation from the load direction.
    void angle_values();
    void steel_forces();
    void write_force_trace();
    Step moments();
    Step moment_test_1_3();
    Step moment_test_4();
    Step moment_test_42();
    Step moment_test_4_zero();
    Step moment_remember();
    Step moment_test_5();
    Step moment_test_6();

    Step stepF1();
    Step stepF2();
    Step stepF3();
    Step stepF4();
    Step stepF4Stall();
    Step stepF5();
    Step stepF5Other();
    Step stepF6();
    Step stepF6a();
    Step stepF7();
    Step stepF8();
    Step stepF9();
    Step stepF10();
    Step stepF10b();
    Step stepF10Count();
    Step stepF11();
    Step stepF11a();
    Step stepF11b();
    Step restore_last_valid();

    Step stepA1();
    Step stepA2();
    Step stepA2a();
    Step stepA2b();
    Step stepA2c();
    Step stepA2d();
    Step stepA2Cross();
    Step stepA2Sign();
    Step stepA2Closer();
    Step stepA2Trend();
    Step stepA3();
    Step stepA3a();
    Step stepA3Return();
    Step stepA4();
    Step stepA4b();
    Step stepA5();
    Step stepA5Secant();
    Step stepA6();
    Step stepA6Back();
    Step stepA6b();
    Step stepA6Half();
    Step stepA7();
    Step stepA7a();
    Step stepA7b();
    Step stepA7c();
    Step stepA7d();
    Step stepA7e();
    Step stepA7g();
    Step level(int k);
    Step stepA8();
    Step stepA8Moment();
    Step stepA8Quarter();
    Step stepA8Axis();
    Step stepA8a();
    Step stepA8c();
    Step stepA9(bool backwards);
    Step stepA9a();
    Step stepA10();
    Step stepA10a();
    Step stepA10b();
    Step stepA10c();
    Step stepA11();
    Step stepA11Limit();

    Step stepS1();
    Step stepS2();
    Step stepS3();
    Step stepS3c();
    Step stepS4();
    Step stepS5();
    Step stepS5b();
    Step stepS5c();
    Step stepS5d();
    Step stepS6();
    Step stepS6b();
    Step stepS6c();
    Step stepS6d();
    Step stepS6e();
    Step stepS6f();
    Step stepS7();

    Step blockB1();
    Step blockB2();
    Step blockB3();
    Step blockB4();
    Step blockB6();
    Step blockB7();
    Step blockB8();
    Step hand_over();
    Step final_body();
    Step dimension_error();
};

// The limit-strain search: the next target edge strains RAND.RDD / RDZ of the applied-moment pass.
//   LUMK            in/out: curvature case of the equilibrium (its sign is read; may become -1)
//   ITT, IEL, KNO   in: outer iteration numbers; 0 from every caller
//   TVR             in: calling mode of the equilibrium (not read: report_limit_search_abort decides)
// Reads and writes RAND, HILF, DEHN (EPSZK), VERF (LR), STEU (LM: -1 or -2 when it gives up). It writes
// nothing: when it gives up it keeps the reason, with its words and the state it ended on, for
// report_limit_search_abort (the direct search may still find the state).
// No abort.
void VERZER(int& LUMK, int ITT, int IEL, int KNO, int TVR);

// The reason of the last give-up of the limit-strain search into the report ("Unterprogramm VERZER
// abgebrochen" with the words or the control word at fault), then forgotten; nothing when none is kept.
//   TVR   in: calling mode of the equilibrium; only the stiffness passes (2) report it, the resistance and
//         state calls see STEU.LM alone
// Reads EINH.KEH; writes EINAUS.KSU. No abort.
void report_limit_search_abort(int TVR);

// Forgets a kept give-up of the limit-strain search: at the start of a call, and when the state of the
// call was found after all. No abort.
void forget_limit_search_abort();

}  // namespace talvor
