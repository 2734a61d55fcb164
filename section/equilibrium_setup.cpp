// Section equilibrium: entry, set-up of a call, the heads of an angle step and of a force iteration, and
// the dispatch of the labelled steps.
#include <chrono>
#include <cmath>
#include <string>

#include "frame/geometry_helpers.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// Returns seconds since the first reading. The static start is fixed at the first call, so that
// call returns about 0 and later calls return the time elapsed since then.
double steady_seconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Clock that setup and angle_head read for the 30 s progress notes; set_equilibrium_clock can
// replace it.
EquilibriumClock equilibrium_clock = &steady_seconds;

// Counts GLGEW entries over the program's run; equilibrium_calls returns it.
long calls_of_GLGEW = 0;

}  // namespace

// A null clock brings back the steady clock, so equilibrium_clock is never null when setup and
// angle_head call it.
void set_equilibrium_clock(EquilibriumClock clock) {
    equilibrium_clock = clock ? clock : &steady_seconds;
}

// Each member bound here is a reference into a shared record (VERF, RAND, HI_G, STEU, DEHN, IDEX,
// DIMS) or to the caller's LUMK. Every assignment through these names therefore writes the record
// itself and stays after the call ends. The step methods share state through these references and
// through the call's own members.
EquilibriumCall::EquilibriumCall(Vec<const float> XB_, Vec<const float> YB_, const SectionBars& bars_,
                                 const SectionTendons& tendons_, const EquilibriumFrames& frames_, int& LUMK_,
                                 int ITS_, int IEL_, int KNR_, int TVR_)
    : XB(XB_),
      YB(YB_),
      bars(bars_),
      tendons(tendons_),
      fr(frames_),
      LUMK(LUMK_),
      ITS(ITS_),
      IEL(IEL_),
      KNR(KNR_),
      TVR(TVR_),
      RM(VERF.RM),
      TM(VERF.TM),
      TMX(VERF.TMX),
      TMY(VERF.TMY),
      RD(VERF.RD),
      RZ(VERF.RZ),
      RBZ(VERF.RBZ),
      RZM(VERF.RZM),
      DB(VERF.DB),
      Z(VERF.Z),
      ZB(VERF.ZB),
      ALFA(VERF.ALFA),
      BETA(VERF.BETA),
      GAMA(VERF.GAMA),
      AE(VERF.AE),
      DY(VERF.DY),
      DYZ(VERF.DYZ),
      LG(VERF.LG),
      LW(VERF.LW),
      LR(VERF.LR),
      LZG(RAND.LZG),
      LD(RAND.LD),
      LIT(RAND.LIT),
      IFAKGR(RAND.IFAKGR),
      FKORGR(RAND.FKORGR),
      RDZ(RAND.RDZ),
      RDD(RAND.RDD),
      NTM(RAND.NTM),
      DIF(RAND.DIF),
      DAFGRM(RAND.DAFGRM),
      FAK(HI_G.FAK),
      FAKWW(HI_G.FAKWW),
      DIFWZ(HI_G.DIFWZ),
      DIFWW(HI_G.DIFWW),
      DIFWZZ(HI_G.DIFWZZ),
      DIFWI(HI_G.DIFWI),
      DWA(HI_G.DWA),
      DWU(HI_G.DWU),
      ADWI(HI_G.ADWI),
      TMA(HI_G.TMA),
      TMAA(HI_G.TMAA),
      TMV(HI_G.TMV),
      TMM(HI_G.TMM),
      DELWI(HI_G.DELWI),
      DIFZ(STEU.DIFZ),
      FAKZ(STEU.FAKZ),
      DIFW(STEU.DIFW),
      FAKW(STEU.FAKW),
      LM(STEU.LM),
      EPSZK(DEHN.EPSZK),
      EPSDK(DEHN.EPSDK),
      R(IDEX.R),
      DD(IDEX.DD),
      ND(DIMS.ND) {}

// Resets the iteration records and work polygons, derives the applied resultant moment and its
// angle, and loads the failure-pass strains and laws. It returns the first step for run:
// LoadDirectionFirst or AngleHead.
Step EquilibriumCall::setup() {
    FKR = EINH.FKR;
    PI = STEU.PI;
    // Threshold moment in the current force units; it stands in as RM when no moment is applied,
    // so RM is never zero.
    RMNULL = 0.001f * FKR;

    // 1. Work polygons and the steel in the neutral-axis frame start empty.
    ALDI.XBZ.fill(0.0f);
    ALDI.YBZ.fill(0.0f);
    ALDI.XBD.fill(0.0f);
    ALDI.YBD.fill(0.0f);
    // Each loop stops at the smallest of the record count and the two array sizes, so a frame
    // array shorter than NFD or NVD is cleared only up to its own size.
    for (int I = 1; I <= DIMS.NFD && I <= fr.XFN.size() && I <= fr.YFN.size(); ++I)
        fr.XFN(I) = fr.YFN(I) = 0.0f;
    for (int I = 1; I <= DIMS.NVD && I <= fr.XVN.size() && I <= fr.YVN.size(); ++I)
        fr.XVN(I) = fr.YVN(I) = 0.0f;

    // 2. Trace levels: LI for the failure pass, LM at entry for the limit pass; LM becomes the outcome.
    LI = STEU.LI;
    // LIV keeps the entry value of LM before LM is zeroed below to receive the outcome.
    LIV = STEU.LM;
    LGG = LI;
    LM = 0;
    LG = 0;

    // 3. Counters and flags of the iterations; no give-up of the limit-strain search is kept, nor what an
    //    earlier search in the load direction found.
    forget_limit_search_abort();
    // Default-constructed records drop any load-direction result and tolerance state left by an
    // earlier call.
    LOAD_DIRECTION = LoadDirection{};
    LBR = 0;
    TOLG = Tolg{};
    LUMK = 0;
    LZG = 0;
    LIT = 0;
    IFAKGR = 0;
    FKORGR = 0.0f;
    DAFGRM = 0.0f;

    // 4. Angle-iteration record.
    FAK = -0.1f;
    DWA = DWU = 0.0f;
    TMM = 0.0f;
    DELWI = 0.0f;
    // All angle tolerance counts start from STEU.DIFW, and DIFWI turns the count into radians. For
    // example, DIFW = 100 with FAKW = 10000 gives 0.01 rad.
    DIFWZ = DIFWW = DIFWZZ = DIFW;
    FAKWW = FAKW;
    DIFWI = DIFW / FAKW;

    // 5. Moment tolerance of the applied-moment pass, force step limit.
    DDD = FAKD = 0.0f;
    LGRENZ = force_step_limit(50);
    ECFU = 0.0f;

    // 6. Without bars there is no yield strain of bars.
    if (DIMS.NF == 0) DEHN.EPSFSU = DEHN.EPSFSV = 0.0f;

    // 7. Relaxed force tolerance for force tolerances below about 5 %.
    DIFZGR = DIFZ;
    // AINT truncates toward zero. With FAKZ = 1000 and DIFZ = 20, AINT(50) = 50 exceeds 20 and
    // DIFZGR becomes AINT(30) = 30, while DIFZ = 60 keeps DIFZGR at 60.
    if (AINT(0.05f * FAKZ) > DIFZ) DIFZGR = AINT(1.5f * DIFZ);

    // 8. An angle tolerance of a degree or less is widened by 0.0001 rad.
    if (DIFWI <= 0.01745f) {
        DIFWI = DIFWI + 0.0001f;
        DIFWW = AINT(FAKW * DIFWI);
    }

    // A negative M_y without a prestress moment of the same sign steers the force iteration (MNEG = -1).
    const float RMX = LAST.RMX, RMY = LAST.RMY;
    if (RMX < 0.0f) {
        bool same_sign_prestress = false;
        // Without tendons the prestress test stays false, so MNEG is set whenever RMX is negative.
        if (DIMS.NV > 0) {
            float ZMXV = 0.0f;
            for (int I = 1; I <= DIMS.NV; ++I) ZMXV += tendons.ZV(I) * tendons.YV(I);
            // ZMXV sums ZV times YV over the tendons, and a sum of at most a tenth of |RMX| counts
            // as zero. With RMX = -100, ZMXV = -5 is zeroed and MNEG becomes -1. ZMXV = -20 has
            // the same sign as RMX, so MNEG and DIFDBZ keep their values.
            if (std::fabs(ZMXV) <= 0.1f * std::fabs(RMX)) ZMXV = 0.0f;
            same_sign_prestress = RMX * ZMXV > 0.0f;
        }
        if (!same_sign_prestress) {
            MNEG = -1;
            DIFDBZ = 0.0f;
        }
    }

    // Resultant applied moment and the angle of its vector to the y axis.
    if (RMX != 0.0f && RMY != 0.0f) {
        RM = std::sqrt(RMX * RMX + RMY * RMY);
        ALFA = std::atan2(RMY, RMX);
    } else if (RMX > 0.0f) {
        RM = RMX;
        ALFA = 0.0f;
    } else if (RMX < 0.0f) {
        RM = -RMX;
        ALFA = PI;
    } else if (RMY > 0.0f) {
        RM = RMY;
        ALFA = PI / 2.0f;
    } else if (RMY < 0.0f) {
        RM = -RMY;
        ALFA = -PI / 2.0f;
    } else {
        // With no applied moment, RM takes the small RMNULL and the angle is 0.
        RM = RMNULL;
        ALFA = 0.0f;
    }
    // TMA = 0 marks a section without applied moment; otherwise TMA starts as the resultant RM.
    // BETA, BETAV and TMV all start from the applied values.
    TMA = (RMX == 0.0f && RMY == 0.0f) ? 0.0f : RM;
    BETA = ALFA;
    BETAV = ALFA;
    TMV = RM;

    // Working values of the failure pass: ultimate law and strains.
    // The fibre stress of the tension zone; with gamma,R inside the laws of the mean-value method it is
    // divided by gamma,R like every other strength of the laws.
    FCFT = UHFB.FCMN * UHFB.F_CFTD;
    // The division is made only when SFR exceeds 1 and SFRS is nonzero; otherwise FCFT stays FCMN
    // times F_CFTD.
    if (SICH.SFR > 1.0f && SICH.SFRS != 0.0f) FCFT = FCFT / SICH.SFR;
    // A nonzero FCMN switches on the tension-zone fibre law: LFS = 1 and a strain limit of 0.005.
    // LFS = 1 also adds one line to the trace header.
    if (UHFB.FCMN != 0.0f) {
        EPSFAS = 0.005f;
        LFS = 1;
    } else {
        EPSFAS = 0.0f;
        LFS = 0;
    }
    RDD = DEHN.EPSD;
    RDZ = DEHN.EPSZ;
    RBZ = EPSFAS;
    RDG = DEHN.EPSD;
    RZG = DEHN.EPSZ;
    // EPSDK is -0.005 when EPSD/-0.00349 reaches at least 1, otherwise -0.002. For example, EPSD =
    // -0.0035 gives a quotient of about 1.003 and -0.005, while EPSD = -0.0030 gives about 0.86
    // and -0.002.
    EPSDK = (INT_SAT(DEHN.EPSD / -0.00349f) >= 1) ? -0.005f : -0.002f;
    A1 = WERK.A(1);
    A2 = WERK.A(2);
    A3 = WERK.A(3);
    A4 = WERK.A(4);
    TSS = SICH.SFSU;
    TSV = SICH.SFVU;
    FLIS = DEHN.EPSFSU;
    GAMP = LAST.GAMVU;
    // T0 starts the timing of the progress notes, and TTT collects the reported seconds.
    T0 = equilibrium_clock();
    TTT = 0.0f;
    // The failure state alone under an applied moment (the check of a section under its load) is searched
    // in the load direction first.
    if (STEU.LU > 0 && TVR == 1 && !(RMX == 0.0f && RMY == 0.0f)) return Step::LoadDirectionFirst;
    return Step::AngleHead;
}

// Head of each angle step: writes a progress note when one is due, turns the frame through
// turn_frame and always continues with a new force iteration.
Step EquilibriumCall::angle_head() {
    // 1. Progress note on the control window, at most once per 30 s of computing.
    T1 = equilibrium_clock();
    // TTT adds the interval up to the note, and T0 is reset only after writing, so the time spent
    // writing is not counted. For example, a first note after 31 s reports 31, and the next note
    // comes no sooner than 30 s later.
    if (T1 - T0 >= 30.0) {
        TTT += static_cast<float>(T1 - T0);
        // LBR selects the pass named in the note: 0 for the failure state, otherwise the
        // deformation state.
        const char* text = (LBR == 0) ? "Iteration    Bruchzustand     Rechenzeit"
                                      : "Iteration Verformungszustand  Rechenzeit";
        recio::write(EINAUS.KRW, "(1X A40 F8.0 ' sec :')", text, TTT);
        recio::write(EINAUS.KRW, "(' Winkel-It.  Schritt' I6 ' ; Kräfte-It.  Schritt' I6)", LW, LG);
        SCROLL();
        T0 = equilibrium_clock();
    }
    turn_frame();
    return Step::ForceHead;
}

// Head of each force iteration: restores the target edge strains and resets the step factors and
// residual memories. It then counts the restart, sets the steel step base and lever, decides
// tracing and writes the trace header before Evaluate.
Step EquilibriumCall::force_head() {
    // 1.-3. Step state of a new force iteration from the target edge strains.
    LD = 0;
    LDD = 0;
    NTM = 0;
    MDIF = 0;
    LZENTR = 0;
    // RD and RZ start from the targets RDD and RDZ, which setup loaded and later steps may move.
    RD = RDD;
    RZ = RDZ;
    IFAK = 1;
    FKOR = 1.0f;
    L = 1;
    // DIFW returns to its entry count DIFWZ at each restart, and ALTWI converts the working count
    // back to radians with the scale in use.
    DIFW = DIFWZ;
    DAF = DAFM = DIFM = DOFM = 0.0f;
    LDIFM = 0;
    ALTWI = DIFWW / FAKWW;
    DWW = 0.0f;
    LWW = 0;
    IRZA = 0;

    // The angle and target searches restart the force iteration a few dozen times in a call, about a
    // hundred in the hardest cases. Far beyond that they are going round in circles: the iteration has run
    // out like a force iteration out of steps.
    if (++restarts > FORCE_RESTART_LIMIT) return Step::B6;

    // 4. Step base of the steel edge and the lever of the edge strains.
    EPSZK = 0.005f;
    // DD is the vertical extent YMAX - YMIN, printed under d in the trace header.
    DD = YMAX - YMIN;
    if (RDZ > 0.0099f) EPSZK = 0.05f;

    // 5. Trace decision.
    if (LI >= 2) {
        LI = 0;
    } else if (LI == 0) {
        if (LGG > 0 && LG >= LGG) LI = 1;
    } else if (LI < 0) {
        if (LI + LW >= 0) LI = 1;
    }

    // 6. Trace header.
    if (tracing()) {
        // A new page begins when the header's lines plus sixteen would pass KSGR; KSU then
        // advances by 11 + LFS.
        if (LFS + EINAUS.KSU + 16 > EINAUS.KSGR) SEITNR();
        const int NDA = EINAUS.NDA;
        recio::write(NDA, "(/ 1X A)", pass_title());
        recio::write(NDA, "(/ 1X 73('X'))");
        recio::write(NDA, "(1X 'Neigungswinkel:     für M_res' 7X 'für Nulllinie')");
        recio::write(NDA, "(1X 'LW =' I5 3X 'ALFA =' F12.7 3X 'BETA =' F12.7)", LW, ALFA, BETA);
        recio::write(NDA,
                     "(1X 'Querschnittshöhe h =' F6.3 ';  Lage der untersten Bewehrung  d =' F6.3 ' [m]')",
                     HH, DD);
        recio::write(NDA,
                     "(1X 'r = senkrechter Abstand der Nulllinie vom Koordinatennullpunkt' / "
                     "1X 'x = Höhe der Druckzone (R)' 9X 'x_t = Höhe der mitwirkenden Zugzone' / "
                     "1X 'h_t = Höhe der gesamten Zugzone     e_c1 = max. Rand-Dehnung der Zugzone')");
        // The fibre-law line appears only when LFS is 1, matching the LFS term in the page count.
        if (LFS == 1)
            recio::write(NDA, "(1X 'e_cfu = UHFB Richtlinie Gl.(R.6.0b) mit w_u =' F5.2 ' [mm]')", UHFB.WU);
        recio::write(NDA, "(1X 73('X'))");
        EINAUS.KSU += 11 + LFS;
    }
    return Step::Evaluate;
}

// ---- dispatch ----

void EquilibriumCall::run(Step first) {
    // Runs steps until one returns Return. Each step method returns the next step, so the control
    // flow lives in their return values.
    Step s = first;
#ifdef TALVOR_BOUNDS_CHECK
    // In bounds-checked builds, a call that dispatches more than EQUILIBRIUM_STEP_BUDGET steps
    // throws instead of looping without end.
    long budget = EQUILIBRIUM_STEP_BUDGET;
#endif
    while (s != Step::Return) {
#ifdef TALVOR_BOUNDS_CHECK
        if (--budget < 0)
            throw ProgrammingError("GLGEW: step budget of " + std::to_string(EQUILIBRIUM_STEP_BUDGET) +
                                   " dispatched steps exceeded");
#endif
        s = dispatch(s);
    }
}

// Maps each step to its method. F12 re-enters moments, A9 and A9b share stepA9 with a flag, and
// the level steps pass 0 to -3 to level. A value outside the switch throws.
Step EquilibriumCall::dispatch(Step s) {
    switch (s) {
        case Step::LoadDirectionFirst:
            return failure_state_first();
        case Step::AngleHead:
            return angle_head();
        case Step::ForceHead:
            return force_head();
        case Step::Evaluate:
            return evaluate();
        case Step::EvaluateUniform:
            return evaluate_uniform();
        case Step::Moments:
            return moments();
        case Step::MomentTest:
            return moment_test_1_3();
        case Step::MomentTest4:
            return moment_test_4();
        case Step::MomentTest42:
            return moment_test_42();
        case Step::MomentTest4Zero:
            return moment_test_4_zero();
        case Step::MomentRemember:
            return moment_remember();
        case Step::MomentTest5:
            return moment_test_5();
        case Step::MomentTest6:
            return moment_test_6();
        case Step::F1:
            return stepF1();
        case Step::F2:
            return stepF2();
        case Step::F3:
            return stepF3();
        case Step::F4:
            return stepF4();
        case Step::F4Stall:
            return stepF4Stall();
        case Step::F5:
            return stepF5();
        case Step::F5Other:
            return stepF5Other();
        case Step::F6:
            return stepF6();
        case Step::F6a:
            return stepF6a();
        case Step::F7:
            return stepF7();
        case Step::F8:
            return stepF8();
        case Step::F9:
            return stepF9();
        case Step::F10:
            return stepF10();
        case Step::F10b:
            return stepF10b();
        case Step::F10Count:
            return stepF10Count();
        case Step::F11:
            return stepF11();
        case Step::F11a:
            return stepF11a();
        case Step::F11b:
            return stepF11b();
        case Step::F12:
            return moments();
        case Step::A1:
            return stepA1();
        case Step::A2:
            return stepA2();
        case Step::A2a:
            return stepA2a();
        case Step::A2b:
            return stepA2b();
        case Step::A2c:
            return stepA2c();
        case Step::A2d:
            return stepA2d();
        case Step::A2Cross:
            return stepA2Cross();
        case Step::A2Sign:
            return stepA2Sign();
        case Step::A2Closer:
            return stepA2Closer();
        case Step::A2Trend:
            return stepA2Trend();
        case Step::A3:
            return stepA3();
        case Step::A3a:
            return stepA3a();
        case Step::A3Return:
            return stepA3Return();
        case Step::A4:
            return stepA4();
        case Step::A4b:
            return stepA4b();
        case Step::A5:
            return stepA5();
        case Step::A5Secant:
            return stepA5Secant();
        case Step::A6:
            return stepA6();
        case Step::A6Back:
            return stepA6Back();
        case Step::A6b:
            return stepA6b();
        case Step::A6Half:
            return stepA6Half();
        case Step::A7:
            return stepA7();
        case Step::A7a:
            return stepA7a();
        case Step::A7b:
            return stepA7b();
        case Step::A7c:
            return stepA7c();
        case Step::A7d:
            return stepA7d();
        case Step::A7e:
            return stepA7e();
        case Step::A7g:
            return stepA7g();
        case Step::Level0:
            return level(0);
        case Step::LevelM1:
            return level(-1);
        case Step::LevelM2:
            return level(-2);
        case Step::LevelM3:
            return level(-3);
        case Step::A8:
            return stepA8();
        case Step::A8Moment:
            return stepA8Moment();
        case Step::A8Quarter:
            return stepA8Quarter();
        case Step::A8Axis:
            return stepA8Axis();
        case Step::A8a:
            return stepA8a();
        case Step::A8c:
            return stepA8c();
        case Step::A9:
            return stepA9(false);
        case Step::A9b:
            return stepA9(true);
        case Step::A9a:
            return stepA9a();
        case Step::A10:
            return stepA10();
        case Step::A10a:
            return stepA10a();
        case Step::A10b:
            return stepA10b();
        case Step::A10c:
            return stepA10c();
        case Step::A11:
            return stepA11();
        case Step::A11Limit:
            return stepA11Limit();
        case Step::S1:
            return stepS1();
        case Step::S2:
            return stepS2();
        case Step::S3:
            return stepS3();
        case Step::S3c:
            return stepS3c();
        case Step::S4:
            return stepS4();
        case Step::S5:
            return stepS5();
        case Step::S5b:
            return stepS5b();
        case Step::S5c:
            return stepS5c();
        case Step::S5d:
            return stepS5d();
        case Step::S6:
            return stepS6();
        case Step::S6b:
            return stepS6b();
        case Step::S6c:
            return stepS6c();
        case Step::S6d:
            return stepS6d();
        case Step::S6e:
            return stepS6e();
        case Step::S6f:
            return stepS6f();
        case Step::S7:
            return stepS7();
        case Step::B1:
            return blockB1();
        case Step::B2:
            return blockB2();
        case Step::B3:
            return blockB3();
        case Step::B4:
            return blockB4();
        case Step::B6:
            return blockB6();
        case Step::B7:
            return blockB7();
        case Step::B8:
            return blockB8();
        case Step::HandOver:
            return hand_over();
        case Step::FinalBody:
            return final_body();
        case Step::Return:
            return Step::Return;
    }
    throw ProgrammingError("GLGEW: unknown step");
}

// Counts the call, builds a call object over the arrays and records, and runs it from the step
// that setup chooses. The results stay in the shared records, the output arrays and LUMK.
void GLGEW(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars, const SectionTendons& tendons,
           const EquilibriumFrames& frames, int& LUMK, int ITS, int IEL, int KNR, int TVR) {
    ++calls_of_GLGEW;
    EquilibriumCall call(XB, YB, bars, tendons, frames, LUMK, ITS, IEL, KNR, TVR);
    call.run(call.setup());
}

// Number of GLGEW entries so far; a successful recall in EquilibriumStore does not enter GLGEW and
// so is not counted.
long equilibrium_calls() {
    return calls_of_GLGEW;
}

// Loose-array form: packs the bar, tendon and frame arrays into their bundles and forwards them to
// the bundled GLGEW.
void GLGEW(Vec<float> XB, Vec<float> YB, Vec<float> XF, Vec<float> YF, Vec<float> FE, Vec<float> XV,
           Vec<float> YV, Vec<float> FV, Vec<float> ZV, Vec<float> XD, Vec<float> YD, Vec<float> XBN,
           Vec<float> YBN, Vec<float> XFN, Vec<float> YFN, Vec<float> XVN, Vec<float> YVN, Vec<float> EF,
           Vec<float> BETF, Vec<float> BFU, Mat<float> EMF, Vec<float> SIGE, Vec<float> EV, Mat<float> BETV,
           Vec<float> BVU, Mat<float> EMV, Vec<float> SIGV, int& LUMK, int ITS, int IEL, int KNR, int TVR) {
    GLGEW(XB, YB, SectionBars{XF, YF, FE, EF, BETF, BFU, EMF, SIGE},
          SectionTendons{XV, YV, FV, ZV, EV, BETV, BVU, EMV, SIGV},
          EquilibriumFrames{XD, YD, XBN, YBN, XFN, YFN, XVN, YVN}, LUMK, ITS, IEL, KNR, TVR);
}

}  // namespace talvor
