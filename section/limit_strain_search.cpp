// The limit-strain search VERZER: the target edge strains of the force iteration under the applied
// moment, moved by decade steps that reverse, one decade finer, at every change of sign of the moment
// residual. Phase 1 steps the concrete target, phase 2 the steel target, phase 3 sets the steel target to
// the yield strain and phase 4 steps it around the yield strain. The search never judges convergence; the
// equilibrium does.
#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

enum class Outcome { Done, GiveUp, BadControlWord };

// Repetitions of a step towards the yield strain; a step lost in the rounding never gets there.
constexpr int STEP_REPEAT_LIMIT = 1000;

struct Search {
    int& LUMK;
    Rand& r = RAND;
    Hilf& h = HILF;
    int& LR = VERF.LR;
    int& IFAK = RAND.IFAKGR;
    float& FKOR = RAND.FKORGR;
    float& DAF = RAND.DAFGRM;
    float& DIF = RAND.DIF;
    float& RDD = RAND.RDD;
    float& RDZ = RAND.RDZ;
    float& EPSZK = DEHN.EPSZK;
    const float EPSDK = DEHN.EPSDK;
    const float EPSDV = DEHN.EPSDV, EPSDU = DEHN.EPSDU, EPSZV = DEHN.EPSZV, EPSFSV = DEHN.EPSFSV;
    const float RD = VERF.RD, RZ = VERF.RZ, TM = VERF.TM, TMX = VERF.TMX, RM = VERF.RM;

    static float clean(float x) { return std::fabs(x) <= 1.0e-8f ? 0.0f : x; }
    float step_d() const { return POWI(h.FAKTOR, IFAK) * FKOR * EPSDK; }
    float step_z() const { return POWI(h.FAKTOR, IFAK) * FKOR * EPSZK; }
    long long percent() const { return NINT_SAT(100.0f * std::fabs(DIF / RM)); }
    bool tendons() const { return r.LZG == 1; }

    // One decade finer (keeping FKOR in FKV); too many refinements give up.
    bool refine(bool keep_fkv) {
        if (keep_fkv) h.FKV = FKOR;
        IFAK += 1;
        return h.KORF + IFAK <= h.IFAKGR;
    }

    Outcome run();
    Outcome start();
    Outcome phase1();
    Outcome step_back_concrete();
    Outcome concrete_step();  // V2e
    Outcome phase1_near_zero();
    Outcome phase1_reverse();
    Outcome phase1_p();
    Outcome phase1_q();
    Outcome phase1_t();
    Outcome phase3();
    Outcome phase2_start();  // V4a
    Outcome phase2();
    Outcome phase2_g();
    Outcome phase2_n();
    Outcome steel_step();           // V4e
    Outcome concrete_with_steel();  // V4h
    Outcome phase4();
    Outcome phase4_b();
    Outcome phase4_e();
};

Outcome Search::run() {
    if (LR >= 1 && (h.LRR < 0 || h.LRT < 0 || r.LZG < 0 || IFAK < 1 || r.NTM < -2 || r.NTM > 1))
        return Outcome::BadControlWord;
    if (LR < 1) return start();
    if (LR == 1) return phase1();
    if (LR == 2) return phase2();
    if (LR == 3) return phase3();
    return phase4();
}

// V1. Start of the search.
Outcome Search::start() {
    IFAK = 1;
    h.FAKTOR = -0.1f;
    FKOR = 1.0f;
    h.IFAKGR = 5;
    h.KORF = 0;
    if (r.LD < 0) {
        // The steel edge moved while the concrete edge sat on its target: step the concrete target.
        LR = 1;
        h.LRR = 0;
        h.RV = EPSDK * h.FAKTOR;
        if (same_ratio(RDD, EPSDV, 0.001f)) {
            RDD = 0.1f * EPSDK * static_cast<float>(INT_SAT(10.001f * EPSDV / EPSDK));
            if (!same_ratio(RDD, EPSDV, 0.001f)) {
                DAF = DIF;
                RDZ = EPSZV;
                return Outcome::Done;
            }
        }
        return concrete_step();
    }
    if (LUMK <= 0) {
        h.IRZA = 0;
        h.EPSZKF = EPSZK;
        if (std::fabs(DIF) - 0.1f * TM > 0.0f && std::fabs(DIF) - 0.11f * TM > 0.0f) {
            LR = 3;
            DAF = DIF;
            RDZ = EPSFSV;
            return Outcome::Done;
        }
        LR = 4;
        FKOR = 1.0f;
        h.KORF = 0;
        return phase4_b();
    }
    return phase2_start();
}

// V2. Phase 1: the concrete target.
Outcome Search::phase1() {
    if (r.LIT > 0) return step_back_concrete();
    const long long pct = percent();
    const float s = DIF * DAF;
    if (pct > 10) {
        if (s < 0.0f) return refine(true) ? concrete_step() : Outcome::GiveUp;
        if (s == 0.0f) return Outcome::Done;
        if (LUMK <= 0) return phase1_near_zero();
        if (r.NTM < 0) return phase1_reverse();
        if (r.NTM > 0) return concrete_step();
        return (pct <= 20) ? phase1_near_zero() : concrete_step();
    }
    if (LUMK <= 0) {
        if (s < 0.0f) IFAK += 1;
        if (IFAK == 1) {
            if (h.LRR == 1 || std::fabs(RDD + h.RV) <= 1.0e-6f) {
                h.LRR = 1;
                FKOR = 0.01f;
            } else {
                FKOR = 0.1f;
            }
            h.KORF = 1;
            r.LIT = -1;
        } else if (IFAK == 2 && std::fabs(RDD + h.RV) <= 1.0e-6f) {
            FKOR = 0.1f;
            h.KORF = 1;
            r.LIT = -1;
        }
        return concrete_step();
    }
    if (s <= 0.0f) {
        IFAK += 1;
        h.FKV = FKOR;
        return phase1_q();
    }
    if (r.NTM < 0) return phase1_reverse();
    if (r.NTM > 0) return phase1_p();
    if (IFAK < 2) return phase1_p();
    if (IFAK == 2) return step_back_concrete();
    return Outcome::GiveUp;
}

// V2, item 1: step back with the current step, then on one decade finer or with a tenth of the step.
Outcome Search::step_back_concrete() {
    RDD = clean(RDD - step_d());
    if (r.LIT == 2) {
        r.LIT = 0;
        return refine(true) ? concrete_step() : Outcome::GiveUp;
    }
    FKOR = 0.1f * FKOR;
    h.KORF = 1;
    r.LIT = 0;
    if (std::fabs(FKOR) <= 9.0e-5f) return Outcome::GiveUp;
    RDD = clean(RDD + step_d());
    DAF = DIF;
    RDZ = EPSZV;
    return Outcome::Done;
}

Outcome Search::phase1_p() {
    if (h.LRR == 1 || RDD >= 0.0f) return (IFAK >= 2) ? concrete_step() : phase1_t();
    return phase1_q();
}

Outcome Search::phase1_q() {
    return (IFAK <= 2) ? phase1_t() : concrete_step();
}

Outcome Search::phase1_t() {
    if (NINT_SAT(1000.0f * std::fabs(DIF / RM)) <= 20 && std::fabs(step_d()) > 1.0e-5f) {
        FKOR = 0.1f * FKOR;
        h.KORF = 1;
        r.LIT = -1;
    }
    return concrete_step();
}

// V2n. Near zero: the target one first step from zero continues ten times finer.
Outcome Search::phase1_near_zero() {
    if (std::fabs(RDD + h.RV) <= 1.0e-6f) {
        h.LRR = 1;
        FKOR = 0.1f;
        h.KORF = 1;
        r.LIT = -1;
    }
    return concrete_step();
}

// V2r. After a stall (NTM = -1) reverse; after the moment moved away (NTM <= -2) undo and step back.
Outcome Search::phase1_reverse() {
    if (r.NTM == -1) {
        FKOR = -FKOR;
        return concrete_step();
    }
    if (IFAK > 1) {
        FKOR = h.FKV;
        IFAK -= 1;
    }
    LUMK = -1;
    DIF = TMX - RM;
    return step_back_concrete();
}

// V2e. The concrete step, with the steel target that goes with it.
Outcome Search::concrete_step() {
    RDD = clean(RDD + step_d());
    DAF = DIF;
    RDZ = EPSZV;
    if (RZ <= 0.9f * EPSFSV) RDZ = EPSFSV;
    if (RZ <= 0.0018f) RDZ = 0.002f;
    return Outcome::Done;
}

// V3. Phase 3: the steel target at the yield strain.
Outcome Search::phase3() {
    const float yield = 0.001f * static_cast<float>(INT_SAT(1000.0f * EPSFSV));
    if (DIF * DAF < 0.0f) {
        LR = 4;
        FKOR = -1.0f;
        h.KORF = 0;
        RDD = EPSDV;
        RDZ = clean(yield + step_z());
        h.EPSZKF = EPSZK;
        return phase4_e();
    }
    if (INT_SAT(100.0f * std::fabs(yield / EPSFSV - 1.0f)) != 0) {
        RDZ = yield;
        LR = 2;
        h.LRR = 0;
        h.LRT = 0;
        h.RV = EPSZK * h.FAKTOR;
        h.EPSZKV = EPSZK;
        return Outcome::Done;
    }
    return phase2_start();
}

// V4a. Start of phase 2.
Outcome Search::phase2_start() {
    LR = 2;
    h.LRR = 0;
    h.LRT = 0;
    h.RV = EPSZK * h.FAKTOR;
    h.EPSZKV = EPSZK;
    if (percent() <= 10) {
        FKOR = 0.1f;
        h.KORF = 1;
        r.LIT = -1;
    }
    return steel_step();
}

// V4. Phase 2: the steel target.
Outcome Search::phase2() {
    EPSZK = h.EPSZKV;
    if (r.LIT > 0) {
        h.RDZR = RDZ;
        h.FKV = FKOR;
        RDZ = clean(RDZ - step_z());
        if (r.LIT == 2) {
            r.LIT = 0;
            return refine(false) ? steel_step() : Outcome::GiveUp;
        }
        FKOR = 0.1f * FKOR;
        h.KORF = 1;
        h.LRT = 1;
        r.LIT = 0;
        if (std::fabs(FKOR) <= 9.0e-5f) return Outcome::GiveUp;
        RDZ = clean(RDZ + step_z());
        DAF = DIF;
        RDD = EPSDU;
        return Outcome::Done;
    }
    const float s = DIF * DAF;
    auto v4f = [&]() {
        FKOR = 0.1f;
        h.KORF = 1;
        r.LIT = -1;
        return steel_step();
    };
    auto v4k = [&]() {
        FKOR = 0.01f;
        h.KORF = 1;
        r.LIT = -1;
        return steel_step();
    };
    if (percent() > 10) {
        if (LUMK <= 0) {
            if (s < 0.0f) return refine(false) ? steel_step() : Outcome::GiveUp;
            if (s == 0.0f) return Outcome::Done;
            return phase2_n();
        }
        if (r.NTM <= 0) return steel_step();
        if (h.LRT == 1) {
            h.LRT = 0;
            if (RDZ * h.RDZR < 0.0f) {
                FKOR = 1.0f;
                h.KORF = 0;
                return phase2_g();
            }
            if (s >= 0.0f) {
                FKOR = h.FKV;
                RDZ = h.RDZR;
                DAF = DIF;
                return concrete_with_steel();
            }
            return refine(false) ? steel_step() : Outcome::GiveUp;
        }
        return phase2_g();
    }
    if (tendons()) {
        if (s < 0.0f) return refine(false) ? steel_step() : Outcome::GiveUp;
        if (IFAK == 1) {
            if (INT_SAT(1000.0f * std::fabs(DIF / RM)) <= 50 || FKOR >= 0.09f)
                return (h.LRT == 0) ? v4f() : v4k();
            return steel_step();
        }
        if (IFAK == 2) return (LUMK > 0 || (h.LRR != 0 && FKOR >= 0.09f)) ? v4f() : steel_step();
        return steel_step();
    }
    if (s < 0.0f) IFAK += 1;
    if (IFAK == 1) {
        if (h.LRR == 1) return v4k();
        if (std::fabs(RDZ + h.RV) <= 1.0e-6f) {
            h.LRR = 1;
            return v4k();
        }
        return v4f();
    }
    if (IFAK == 2) return (std::fabs(RDZ + h.RV) <= 1.0e-6f) ? v4f() : steel_step();
    return steel_step();
}

Outcome Search::phase2_g() {
    const float s = DIF * DAF;
    if (s < 0.0f) return refine(false) ? steel_step() : Outcome::GiveUp;
    if (s > 0.0f) return steel_step();
    return Outcome::Done;
}

// V4n. Near zero.
Outcome Search::phase2_n() {
    if (h.LRR == 0) {
        if (std::fabs(RDZ + h.RV) <= 1.0e-6f) {
            h.LRR = 1;
            if (!tendons()) {
                FKOR = 0.1f;
                h.KORF = 1;
                r.LIT = -1;
            }
        }
        return steel_step();
    }
    if (tendons() && std::fabs(RDZ - h.RV) <= 1.0e-6f) h.LRR = 0;
    return steel_step();
}

// V4e. The steel step.
Outcome Search::steel_step() {
    RDZ = clean(RDZ + step_z());
    DAF = DIF;
    return concrete_with_steel();
}

// V4h. The concrete target that goes with a steel target.
Outcome Search::concrete_with_steel() {
    RDD = EPSDU;
    if (RD > 0.9f * EPSDV) RDD = EPSDV;
    if (RD > -0.0009f) RDD = -0.001f;
    return Outcome::Done;
}

// V5. Phase 4: the steel target around the yield strain.
Outcome Search::phase4() {
    const float s = DIF * DAF;
    if (s < 0.0f) {
        if (!refine(false)) return Outcome::GiveUp;
    } else if (s == 0.0f) {
        return Outcome::Done;
    }
    return phase4_b();
}

Outcome Search::phase4_b() {
    h.RZDEL = POWI(h.FAKTOR, IFAK) * h.EPSZKF * FKOR;
    if (h.IRZA == 1) {
        RDZ = h.RZALT;
        h.IRZA = 0;
        if (DIF * DAF > 0.0f) return phase4_e();
        for (int repeat = 0;; ++repeat) {
            if (repeat >= STEP_REPEAT_LIMIT) return Outcome::GiveUp;
            RDZ = clean(RDZ + h.RZDEL);
            if (RDZ < 0.0f || RDZ > EPSZV) return Outcome::GiveUp;
            const bool near_side =
                (IFAK == 2 && RDZ <= EPSFSV) || (IFAK == 3 && RDZ >= EPSFSV) || (IFAK == 4 && RDZ <= EPSFSV);
            if (!near_side) break;
        }
        return phase4_e();
    }
    const float previous = RDZ;
    RDZ = clean(RDZ + h.RZDEL);
    const bool on_yield = INT_SAT(1000000.0f * std::fabs(RDZ - EPSFSV)) == 0 ||
                          INT_SAT(1000000.0f * std::fabs(previous - EPSFSV)) == 0;
    if (!on_yield && (previous - EPSFSV) * (RDZ - EPSFSV) <= 0.0f) {
        // The step crossed the yield strain: the target exactly at the yield strain comes first.
        h.RZALT = RDZ;
        RDZ = EPSFSV;
        h.IRZA = 1;
    }
    return phase4_e();
}

Outcome Search::phase4_e() {
    DAF = DIF;
    if (IFAK == 1) return Outcome::Done;
    return concrete_with_steel();
}

// The reason of the last give-up of the search, kept until the equilibrium knows whether the state stays
// given up: the words of the search and the state it ended on as they were when it gave up.
struct GiveUpNote {
    bool kept = false;
    Outcome outcome = Outcome::Done;
    Rand r;
    Hilf h;
    int LR = 0;
    float RD = 0, RZ = 0, TM = 0, RM = 0;
};
GiveUpNote note;

}  // namespace

void VERZER(int& LUMK, int ITT, int IEL, int KNO, int TVR) {
    (void)ITT;
    (void)IEL;
    (void)KNO;
    (void)TVR;
    Search search{LUMK};
    const Outcome outcome = search.run();
    if (outcome == Outcome::Done) return;

    if (outcome == Outcome::GiveUp)
        STEU.LM = (VERF.RD <= 0.0f && VERF.RZ <= 0.0f) ? -2 : -1;
    else
        STEU.LM = -1;
    // The reason goes to the report only when the equilibrium does not find the state by other means.
    note = GiveUpNote{true, outcome, RAND, HILF, VERF.LR, VERF.RD, VERF.RZ, VERF.TM, VERF.RM};
}

void forget_limit_search_abort() {
    note.kept = false;
}

void report_limit_search_abort(int TVR) {
    if (!note.kept) return;
    note.kept = false;
    // In the resistance checks the caller sees only LM; the stiffness passes report the reason.
    if (TVR != 2) return;
    const Rand& r = note.r;
    const Hilf& h = note.h;
    const bool gave_up = note.outcome == Outcome::GiveUp;
    const int NDA = EINAUS.NDA;
    need_lines(gave_up ? 15 : 12);
    recio::write(NDA, "(/// 6X 'Unterprogramm  VERZER  abgebrochen' / 6X 34('=') /)");
    if (gave_up) {
        recio::write(
            NDA, "(6X 'ABBRUCH BEI   IFAK =' I2 '   IFAKGR =' I2 '   UND   FKOR =' F8.5 '   KORF =' I2 /)",
            r.IFAKGR, h.IFAKGR, r.FKORGR, h.KORF);
        recio::write(NDA, "(6X 'GRENZRANDVERZERRUNGEN' 5X 'RDD =' E12.4 3X 'RDZ =' E12.4 /)", r.RDD, r.RDZ);
        recio::write(NDA, "(6X 'LETZTER VERZERRUNGSZUSTAND   RD =' E12.4 3X 'RZ =' E12.4 /)", note.RD,
                     note.RZ);
        recio::write(NDA,
                     (EINH.KEH == 1) ? "(6X 'IST-MOMENT  TM =' F12.8 3X 'SOLL-MOMENT  RM =' F12.8)"
                                     : "(6X 'IST-MOMENT  TM =' F12.5 3X 'SOLL-MOMENT  RM =' F12.5)",
                     note.TM, note.RM);
        EINAUS.KSU += 13;
    } else {
        recio::write(NDA, "(6X 'EINE DER FOLGENDEN STEUERGROESSEN HAT UNZULÄSSIGEN WERT' /)");
        recio::write(NDA, "(6X 'LD =' I2 5X 'LR =' I2)", r.LD, note.LR);
        recio::write(NDA, "(6X 'LRR =' I2 4X 'LRT =' I2)", h.LRR, h.LRT);
        recio::write(NDA, "(6X 'LIT =' I2 4X 'LZG =' I2)", r.LIT, r.LZG);
        recio::write(NDA, "(6X 'NTM =' I2)", r.NTM);
        EINAUS.KSU += 12;
    }
}

}  // namespace talvor
