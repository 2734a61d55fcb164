// Section equilibrium: the state under the applied moment. After the limit state the target edge strains
// of the force iteration are moved (here and in the limit-strain search VERZER) until the inner moment of
// the accepted angle state matches the applied moment RM within the moment tolerance DDD/FAKD.
#include <cmath>

#include "platform/intrinsics.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// The band of the limit moment: NINT(1.0E4 * |RM/GRENZM - 1|) <= 10, the default force tolerance.
constexpr float LIMIT_MOMENT_SCALE = 1.0e4f;
constexpr long long LIMIT_MOMENT_BAND = 10;

long long quarter_distance(float b, float PI) {
    return INT_SAT(1000.0f * std::fabs(std::fabs(b) / PI - 0.5f));
}

}  // namespace

// The converged limit state as the state of the call: the applied moment is the limit moment, or above it.
void EquilibriumCall::take_refined_limit_state() {
    TOLG.ZUS = TOLG.GRE;
    if (!limit_refined) return;
    const int lw = LW, lg = LG, lr = LR;
    restore_state(refined_limit);
    LW = lw;
    LG = lg;
    LR = lr;
}

// S1. Entry after the limit state.
Step EquilibriumCall::stepS1() {
    LDUV = LD;
    DDD = DIFZ;
    FAKD = FAKZ;
    const float GRENZM = GREN.GRENZM;
    // The applied moment within a thousandth of the limit moment is the limit moment, whatever the
    // tolerances of the input: both are converged far more closely, so whether a section stands at its
    // limit or beyond it depends on the section and its moment alone.
    if (NINT_SAT(LIMIT_MOMENT_SCALE * std::fabs(RM / GRENZM - 1.0f)) <= LIMIT_MOMENT_BAND) {
        take_refined_limit_state();
        return Step::S4;
    }
    if (GRENZM < RM) {
        take_refined_limit_state();
        return Step::B1;
    }
    if (!(RZ == DEHN.EPSZV && RD <= DEHN.EPSDV)) RDD = RDG = RDV = DEHN.EPSDV;

    // The stiffness passes coarsen the moment tolerance for small moments.
    if (TVR == 2) {
        const long long B = INT_SAT(BRCH.BRUCHM / FKR);
        auto Rk = [&](float k) { return INT_SAT(k * RM / FKR); };
        auto five_percent = [&]() {
            if (static_cast<float>(DIFZ) <= static_cast<float>(INT_SAT(0.025f * FAKZ))) {
                DDD = 50.0f;
                FAKD = 1000.0f;
            }
        };
        auto double_rule = [&]() {
            if (static_cast<float>(INT_SAT(0.01f * FAKZ)) >= DIFZ) {
                DDD = 2.0f * DIFZ;
                FAKD = FAKZ;
            }
        };
        if (std::fabs(BRCH.BETU) >= 3.0f && ZMX * BMX < 0.0f)
            five_percent();
        else if (B >= Rk(10.0f) && Rk(20.0f) <= B)
            five_percent();
        else if (B >= Rk(10.0f))
            double_rule();
        else if (Rk(8.0f) <= B)
            double_rule();
    }
    if (LD >= 0) return Step::S2;
    reset_angle_flags();
    return Step::S7;
}

// NINT(FAKD*|d|) <= DDD for a relative moment deviation d.
bool EquilibriumCall::moment_test_ratio(float d) const {
    return static_cast<float>(NINT_SAT(FAKD * std::fabs(d))) <= DDD;
}

// S3d. Adoption of an achieved angle difference kept by the best-angle record; false when the angle
// iteration has to go on with its step ladder.
bool EquilibriumCall::adopt_achieved_angle(bool set_difw) {
    if (DIFWZZ == DIFWZ) return true;
    DIFWZ = DIFWZZ;
    DIFWI = DIFWZ / FAKW + 0.0001f;
    DIFWW = AINT(FAKW * DIFWI);
    if (static_cast<float>(INT_SAT(FAKW * ADWI)) <= DIFWZZ) {
        if (set_difw) DIFW = DIFWZ;
        return true;
    }
    return false;
}

// S2. The moment of the accepted state while the concrete target is stepped here.
Step EquilibriumCall::stepS2() {
    DIF = TM - RM;
    if (moment_test_ratio(RM / GREN.GRENZM - 1.0f)) return Step::S3c;
    if (DIF > 0.0f) return Step::S3;
    if (DIF == 0.0f) return Step::S3c;
    // The moment is still too small: the concrete target moves a tenth of a step base further.
    if (!adopt_achieved_angle(false)) {
        LWK = 3;
        return Step::A7c;
    }
    if (same_ratio(RDD, DEHN.EPSDU, 0.0001f)) return Step::S3;
    if (!same_ratio(RDD, DEHN.EPSDV, 0.001f))
        RDD = RDD + 0.1f * EPSDK;
    else
        RDD = 0.0001f * static_cast<float>(INT_SAT(10000.0f * DEHN.EPSDV)) + 0.1f * EPSDK;
    if (RDD < DEHN.EPSDU) RDD = DEHN.EPSDU;
    RDG = RDD;
    reset_angle_flags();
    return Step::S7;
}

// S3. Residual tests.
Step EquilibriumCall::stepS3() {
    const int NV = DIMS.NV;
    if (TMA == 0.0f) {
        // Section without load.
        bool s3e = false;
        if (NV > 0 && (TM * TMX >= 0.0f || LUMK != 0)) {
            if (LUMK > 0 && ZMX * BMX < 0.0f) {
                DIF = -TMX;
                return Step::S5b;
            }
            if (LUMK > 0 && TMV <= TM) {
                LIT = 2;
                TM = TMV;
                LIR = 1;
                DIF = -TMX;
                return Step::S5b;
            }
            if (LIR != 0) {
                DIF = -TMX;
                return Step::S5b;
            }
            DIF = TM;
            s3e = true;
        } else {
            DIF = TMX;
            s3e = true;
        }
        if (s3e) return (INT_SAT(1000.0f * std::fabs(TMV - TM) / FKR) <= 10) ? Step::S5b : Step::S5c;
    }
    DIF = TM - RM;
    const long long n = NINT_SAT(FAKD * std::fabs(DIF / RM));
    if (LUMK <= 0) {
        // The axis within about 5 degrees of a quarter turn and away from the load direction.
        if (BETA != 0.0f && std::fabs(ALFA / BETA - 1.0f) > 0.0001f && LAST.RMX != 0.0f &&
            quarter_distance(BETA, PI) <= 27) {
            if (static_cast<float>(n) <= 2.0f * DDD) return Step::S3c;
            if (static_cast<float>(n) <= 3.0f * DDD) return Step::S5;
            return Step::S5d;
        }
        if (moment_test(DIF)) return Step::S3c;
        if (NINT_SAT(FAKD / DDD) >= 1000 && RD * RZ > 0.0f) {
            if (static_cast<float>(n) <= 2.0f * DDD) return Step::S3c;
        } else if (NV > 0 && INT_SAT(100.0f * std::fabs(DIF) / FKR) <= 15) {
            return Step::S3c;
        }
        if (IFAKGR >= 3 && DIF * DAFGRM < 0.0f) {
            if (LRTM != 0) return Step::S5b;
            if (INT_SAT(100.0f * std::fabs(DIF / RM)) <= 3 || INT_SAT(100.0f * std::fabs(DIF) / FKR) <= 50)
                return Step::S3c;
        }
        return Step::S5;
    }
    // Reversed section.
    if (moment_test(DIF)) return Step::S3c;
    const bool near_zero = (LR > 1) ? RD >= 1.1f * EPSZK * FAK : RD >= -1.1f * EPSDK * FAK;
    if (NTM <= 0) return Step::S6b;
    if (near_zero && RZ <= 0.0001f && static_cast<float>(n) <= 3.0f * DDD) return Step::S3c;
    return (INT_SAT(100.0f * std::fabs(DIF) / FKR) <= 15) ? Step::S3c : Step::S5;
}

// S3c. The state counts as found.
Step EquilibriumCall::stepS3c() {
    if (!adopt_achieved_angle(true)) {
        LWK = 3;
        return Step::A7c;
    }
    if (NINT_SAT(FAKD / DDD) >= 1000 && RD * RZ > 0.0f &&
        static_cast<float>(NINT_SAT(FAKD * std::fabs(DIF / RM))) <= 2.0f * DDD)
        return Step::S4;
    if (DIF >= 0.0f && LRTM == 0) return Step::S4;
    if (INT_SAT(DDD / 5.0f) >= INT_SAT(FAKD * std::fabs(DIF / RM))) return Step::S4;
    return Step::S5b;
}

// S4. End of the search.
Step EquilibriumCall::stepS4() {
    LR = (LM >= 1) ? 7 : 5;
    // An end before the failure or limit pass has copied its state (a section without load turned by the
    // sign of its moment about the other axis) leaves the accepted state there too, as the normal end does.
    if (LBR <= 0) {
        TM = M();
        if (LBR == 0) copy_failure_state();
        if (STEU.LU <= 0) copy_limit_state();
    }
    return Step::FinalBody;
}

// S5. Not yet found.
Step EquilibriumCall::stepS5() {
    if (MNEG < 0) {
        if (DIF == 0.0f) return Step::S4;
        if (DIF < 0.0f) {
            MNEG = 1;
            DIFDBZ = DB + Z + ZB - LAST.ANK;
        }
    }
    if (INT_SAT(VERGLM / FKR) >= INT_SAT(10.0f * RM / FKR))
        return (INT_SAT(1000.0f * std::fabs(TMV - TM) / FKR) <= 10) ? Step::S5b : Step::S5c;
    if (std::fabs(TM) > 1.0e-6f * FKR && INT_SAT(10000.0f * std::fabs(TMV / TM - 1.0f)) <= 10)
        return Step::S5b;
    return Step::S5c;
}

// S5b. The moment hardly changed against the last accepted state.
Step EquilibriumCall::stepS5b() {
    if (LRTM == 0) LDIFA = LDIF - 1;
    LRTM += 1;
    if (RD * RZ <= 0.0f && DOFDBZ == 0.0f) DOFDBZ = DB + Z;
    if (LRTM + LDIFA != LDIF) return Step::S5c;
    if (LRTM <= 3 || (LR == 4 && LRTM <= LRTMGR)) return Step::S5d;
    if (std::fabs(DAFGRM) <= std::fabs(DIF)) {
        // The search has stalled and the residual no longer shrinks: accept the state.
        LR = 6;
        // Beyond the window in which the residual tests take a state as found it is not the state sought.
        const float D = TM - RM;
        stall_off = TMA != 0.0f && static_cast<float>(NINT_SAT(FAKD * std::fabs(D / RM))) > 3.0f * DDD &&
                    !(DIMS.NV > 0 && INT_SAT(100.0f * std::fabs(D) / FKR) <= 15);
        return Step::FinalBody;
    }
    return Step::S5d;
}

Step EquilibriumCall::stepS5c() {
    LRTM = 0;
    DOFDBZ = 0.0f;
    return Step::S5d;
}

Step EquilibriumCall::stepS5d() {
    TMV = TM;
    BETAV = BETA;
    if (DIFWZZ != DIFWZ && (NINT_SAT(100.0f * DIF / RM) <= 10 || quarter_distance(BETA, PI) <= 50)) {
        if (!adopt_achieved_angle(false)) {
            LWK = 3;
            return Step::A7c;
        }
    }
    return Step::S6;
}

// S6. Call of the limit-strain search.
Step EquilibriumCall::stepS6() {
    if (LD == 0) {
        if (LR < 0) LD = LDUV;
        if (LR == 0) return Step::B6;
    }
    if (LUMK <= 0) return Step::S6d;
    return (LUMV != 0) ? Step::S6c : Step::S6b;
}

Step EquilibriumCall::stepS6b() {
    if (LR < 1) return Step::S6c;
    if (LR > 1)
        RDZ = RDD;
    else
        RDD = RDZ;
    return Step::S6d;
}

// S6c. The call with a cleared curvature case.
Step EquilibriumCall::stepS6c() {
    LUMV = LUMK;
    int cleared = 0;
    VERZER(cleared, ITS, IEL, KNR, TVR);
    LUMK = LUMV;
    return (LM < 0) ? Step::S6e : Step::S7;
}

// S6d. The direct call.
Step EquilibriumCall::stepS6d() {
    VERZER(LUMK, ITS, IEL, KNR, TVR);
    if (LM < 0) return Step::S6e;
    if (LM > 0) return Step::S7;
    return (LUMK > 0) ? Step::S6f : Step::S7;
}

// S6e. The limit-strain search gave up.
Step EquilibriumCall::stepS6e() {
    if (RM == RMNULL) {
        LM = 0;
        return Step::S4;
    }
    return Step::FinalBody;
}

// S6f. New targets for the reversed section: the two targets swap their roles.
Step EquilibriumCall::stepS6f() {
    LDV = LD;
    if (LR > 1) {
        RDD = RDZ;
        if (RDD < DEHN.EPSDV) return Step::B7;
        if (RZ < 0.0f)
            RDZ = 0.0f;
        else if (RZ <= 0.0018f)
            RDZ = 0.002f;
        else
            RDZ = DEHN.EPSZV;
    } else {
        RDZ = RDD;
        if (RDZ > DEHN.EPSZV) return Step::B7;
        RDD = (RD <= -0.0009f) ? DEHN.EPSDV : -0.001f;
    }
    return Step::S7;
}

// S7. Reset of the angle flags and restart.
Step EquilibriumCall::stepS7() {
    reset_angle_flags();
    if (LUMK > 0) return Step::ForceHead;
    if (LUMK < 0 && std::fabs(std::fabs(BETA - ALFA) / PI - 1.0f) <= 1.0e-5f) {
        BETA = BETAV;
        LW += 1;
        return Step::AngleHead;
    }
    if (BETA == 0.0f || same_ratio(BETA, ALFA, 1.0e-5f) || LAST.RMX == 0.0f) return Step::ForceHead;
    const long long d = quarter_distance(BETA, PI);
    if (d <= 12) {
        if (LBR == -1) {
            BETA = ALFA;
            return Step::AngleHead;
        }
        LWK = (d <= 5) ? 1 : 2;
    }
    if (same_ratio(BETA, BETAV, 1.0e-5f)) return Step::AngleHead;
    return Step::ForceHead;
}

}  // namespace talvor
