// Section equilibrium: the force iteration on the two edge strains. One edge is held at its target while
// the other moves in decade steps that reverse, one decade finer, at every change of sign of the force
// residual; the loop also passes through the uniform strain state, clamps the steel edge at the yield
// strain, and reverses the curvature (the neutral-axis frame turned by 180 degrees).
#include <cmath>

#include "platform/intrinsics.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// Repetitions of a decade step towards a bound; far more than any step needs to get there. A step that
// is lost in the rounding of the strain it is added to never gets there: the iteration is at a dead end.
constexpr int STEP_REPEAT_LIMIT = 1000;

}  // namespace

// F1. Reference force of the relative residual.
Step EquilibriumCall::stepF1() {
    DQ = DB;
    if (DB == 0.0f) {
        DQ = Z;
        if (Z == 0.0f) DQ = -0.001f * FKR;
    }
    return Step::F2;
}

// F2. Force test.
Step EquilibriumCall::stepF2() {
    // A uniform state entered with the concrete edge at its limit strain only shows on which side the
    // equilibrium lies; it is never the state sought.
    if (LZENTR == 1 && uniform_at_limit) return Step::F3;
    const bool passes = force_test();
    if (LBR <= 0) {
        if (!passes) {
            if (IFAK < 3 || (IFAK == 3 && FKOR == 1.0f)) return Step::F3;
            if (std::fabs(DAF) <= std::fabs(DIF) && static_cast<float>(NINT_SAT(FAKZ * r())) <= DIFZGR)
                return Step::F12;
            return Step::F3;
        }
        if (LDWU == 0 && LWK != -3) return Step::F12;
        if (DIF * DAFDBZ >= 0.0f) return Step::F12;
        return Step::F5;
    }

    // Pass under the applied moment.
    if (!passes) {
        auto step_4b = [&]() {
            if (INT_SAT(1000.0f * std::fabs(DAFM / DIFM - 1.0f)) > 0) return Step::A5;
            if (DIF * DAFDBZ >= 0.0f) return Step::A5;
            return Step::F3;
        };
        auto step_4a = [&]() {
            if (MWIN != 0) {
                if (LWW < 0) return Step::F12;
                if (LWW > 0) return Step::A3Return;
                return Step::A5;
            }
            return step_4b();
        };
        if (RM == RMNULL) {
            if (DIFM == 0.0f) return Step::F3;
            if (INT_SAT(std::fabs(10.0f * TM / FKR)) <= 5) return step_4b();
            return Step::A5;
        }
        if (DIFM == 0.0f) return Step::F3;
        if (DIFM > 0.0f) return step_4a();
        if (INT_SAT(1000.0f * std::fabs(DIFM / DAFM - 1.0f)) > 0) return step_4a();
        if (INT_SAT(std::fabs(100.0f * DIFM / RM)) <= 10) return step_4b();
        return Step::A5;
    }
    if (LRTM != 0 && DIF * DOFDBZ < 0.0f) return Step::F3;
    if (LWW < 0) return Step::F12;
    const int s = MNEG * DIMS.NV;
    if (s < 0) {
        // A negative moment on a prestressed section.
        if (INT_SAT(100.0f * TM / VERGLM) > 25 || INT_SAT(100.0f * RM / VERGLM) > 15) return Step::F12;
        if (INT_SAT(10000.0f * r()) <= 50) {
            MDIF = 1;
            return Step::F12;
        }
        if (L - LDIFM == 1) {
            MDIF = 1;
            return Step::F12;
        }
        if (IFAK < 4) return Step::F3;
        if (FKOR != 1.0f) {
            MDIF = 0;
            return Step::F12;
        }
        return Step::F7;
    }
    if (s > 0) {
        if (INT_SAT(10000.0f * r()) <= 50) {
            MDIF = 1;
            return Step::F12;
        }
        if (DIF * DIFDBZ > 0.0f) {
            MDIF = -1;
            return Step::F12;
        }
        if (IFAK <= 2) return Step::F3;
        if (L - LDIFM == 1) {
            MDIF = 1;
            return Step::F12;
        }
        return Step::F3;
    }
    if (IFAKGR >= 3) MDIF = 1;
    return Step::F12;
}

// F3. Continue the search, by the state of the uniform strain.
Step EquilibriumCall::stepF3() {
    const float s = DIF * DAF;
    if (LZENTR == 0) return Step::F5;
    if (LZENTR == 1) {
        if (s < 0.0f) return Step::F10b;
        // Even the whole section at the limit strain leaves the residual on the same side: there is no
        // equilibrium with the concrete edge at its limit. The iteration ends with the step that left
        // the range, as it did before that uniform state was evaluated.
        if (uniform_at_limit) {
            L -= 1;
            LG -= 1;
            if (LD == -1)
                RZ = RVV;
            else
                RD = RVV;
            return Step::B6;
        }
        if (s == 0.0f) return Step::F12;
        return Step::F4;
    }
    LZENTR = 0;
    if (s < 0.0f) {
        IFAK += 2;
        return Step::F7;
    }
    if (s > 0.0f) {
        IFAK += 1;
        return Step::F7;
    }
    return Step::F12;
}

// F4. The uniform state keeps the sign of the residual.
Step EquilibriumCall::stepF4() {
    const bool within_three = static_cast<float>(NINT_SAT(FAKZ * r())) <= 3.0f * DIFZ;
    if (LUMK <= 0) {
        if (within_three) return Step::F12;
        const long long limit = (LR <= 1) ? 20 : 15;
        if (INT_SAT(100.0f * r()) <= 10 && INT_SAT(100.0f * std::fabs(TM - RM) / RM) <= limit && LUMK == 0)
            return Step::HandOver;
        return Step::F11;
    }
    if ((LUMK == 1 || LUMK == 2) && RD < -1.1f * EPSDK * FAK) return Step::F4Stall;
    if (within_three) return Step::F12;
    return Step::F4Stall;
}

// F4, item 3: count the uniform states in which the residual does not shrink.
Step EquilibriumCall::stepF4Stall() {
    const float s = DIF * DIFALT;
    if (s < 0.0f) {
        DIFALT = 0.0f;
        return Step::F11;
    }
    if (s == 0.0f) {
        LDBZ = 1;
        DIFALT = DIF;
        return Step::F11;
    }
    if (std::fabs(DIF) < std::fabs(DIFALT)) {
        DIFALT = DIF;
        return Step::F11;
    }
    LDBZ += 1;
    if (LDBZ < 2) {
        DIFALT = DIF;
        return Step::F11;
    }
    if (LDBZ == 2) {
        DIFALT = DIF;
        LIT = 2;
        NTM = 1;
        return Step::F11;
    }
    if (LR < 1) return Step::B3;
    if (LR == 1) {
        NTM = -1;
        RDD = RZTM;
        DIF = TMV - RM;
        return Step::S6d;
    }
    if ((TMLV - RM) * (TM - RM) < 0.0f) return restore_last_valid();
    return Step::B6;
}

// Back to the last valid state saved before a reversal of the curvature, then the limit-strain search.
Step EquilibriumCall::restore_last_valid() {
    LUMK = -3;
    LDBZ = 0;
    LIT = 1;
    LDV = 0;
    DIF = TMLV - RM;
    TMA = TMAA;
    RDZ = RZLV;
    RDD = RDLV;
    RDV = RDD;
    BETAV = BETALV;
    IFAKGR = IFAKLV;
    FKORGR = FKORLV;
    return Step::S6d;
}

// F5. First step of a restart: choose the iterated edge by the sign of the first residual.
Step EquilibriumCall::stepF5() {
    if (LD != 0) return Step::F6;
    if (DIF <= 0.0f) {
        // The compression force is too large: move the concrete edge.
        LD = 1;
        RV = EPSDK * FAK;
        if (LDV < 0) return Step::F5Other;
        if (RDD == DEHN.EPSD || RDD != DEHN.EPSDU) return Step::F8;
        // The limit pass starting at the ultimate strain of the deformation law.
        const long long n = NINT_SAT(FAKZ * r());
        if (static_cast<float>(n) < 10.0f * DIFZ) return Step::F8;
        if (static_cast<float>(n) < 50.0f * DIFZ) {
            RD = 0.1f * EPSDK * static_cast<float>(INT_SAT(10.0f * DEHN.EPSDU / EPSDK));
            return (RD == DEHN.EPSDU) ? Step::F8 : Step::F10;
        }
        RD = DEHN.EPSDV;
        return Step::F10;
    }
    // The tension force is too large: move the steel edge.
    LD = -1;
    RV = EPSZK * FAK;
    if (LDV > 0) return Step::F5Other;
    if (RDZ == DEHN.EPSZ || RDZ != FLIS) return Step::F9;
    RZ = 0.1f * EPSZK * static_cast<float>(INT_SAT(10.0f * FLIS / EPSZK));
    return (RZ != FLIS) ? Step::F10 : Step::F9;
}

// F5, item 3: the previous angle step demanded the other edge; move a target and restart.
Step EquilibriumCall::stepF5Other() {
    auto move_steel_target = [&]() {  // 3a
        if (RDZ < FLIS) {
            RDZ = FLIS;
            return Step::ForceHead;
        }
        if (RDZ > FLIS) return Step::B3;
        RDZ = DEHN.EPSZV;
        LDV = 0;
        return Step::ForceHead;
    };
    auto move_concrete_target = [&]() {  // 3b
        if (RDD < DEHN.EPSDV) return Step::B3;
        RDD = (RDD > DEHN.EPSDV) ? DEHN.EPSDV : DEHN.EPSDU;
        LDV = 0;
        return Step::ForceHead;
    };
    if (LUMK > 0) {
        if (LR < 1) return Step::B6;
        return (LR == 1) ? move_concrete_target() : move_steel_target();
    }
    if (LUMK < 0) {
        if (LR < 1) return Step::B6;
        return (LR == 1) ? move_steel_target() : move_concrete_target();
    }
    if (LR == 1) return move_steel_target();
    if (LR > 1) return move_concrete_target();
    // 3c
    if (LD == -1) {
        RDD = DEHN.EPSDU;
    } else {
        RDZ = DEHN.EPSZV;
    }
    LDV = 0;
    return Step::ForceHead;
}

// F6. Refinement test.
Step EquilibriumCall::stepF6() {
    return (DIF * DAF < 0.0f) ? Step::F6a : Step::F7;
}

// F6a. The residual changed sign: one decade finer, reversed.
Step EquilibriumCall::stepF6a() {
    IFAK += 1;
    return Step::F7;
}

// F7. Step of the iterated edge.
Step EquilibriumCall::stepF7() {
    if (LD == 1) return Step::F8;
    if (LD == -1) return Step::F9;
    return Step::B6;
}

// F8. Step of the concrete edge.
Step EquilibriumCall::stepF8() {
    if (IFAK <= 1) {
        if (INT_SAT(100.0f * std::fabs(RD / (FKOR * RV) - 1.0f)) == 0) FKOR *= 0.1f;
        if (LDD == 0 && static_cast<float>(NINT_SAT(0.011f * FAKZ)) >= DIFZ &&
            static_cast<float>(NINT_SAT(FAKZ * r())) <= 10.0f * DIFZ) {
            FKOR *= 0.1f;
            LDD = 1;
        }
        if (FKOR < 0.0005f) return Step::B6;
    }
    RD = RD + POWI(FAK, IFAK) * FKOR * EPSDK;
    // The concrete edge never becomes a tension strain.
    if (std::fabs(RD) <= 1.0e-8f || RD > 0.0f) RD = 0.0f;
    return Step::F10;
}

// F9. Step of the steel edge, with the state at exactly the yield strain evaluated first.
Step EquilibriumCall::stepF9() {
    if (IFAK <= 1) {
        if (LZG == 0 && INT_SAT(100.0f * std::fabs(RZ / (FKOR * RV) - 1.0f)) == 0) FKOR *= 0.1f;
        if (LDD == 0 && static_cast<float>(NINT_SAT(0.011f * FAKZ)) >= DIFZ &&
            static_cast<float>(NINT_SAT(FAKZ * r())) <= 10.0f * DIFZ && RZ < FLIS) {
            FKOR *= 0.1f;
            LDD = 1;
        }
        if (FKOR < 0.0005f) return Step::B6;
    }
    const float step = POWI(FAK, IFAK) * FKOR * EPSZK;
    if (IRZA == 1) {
        // After the clamp at the yield strain, from the unclamped value on.
        RZ = RZALT;
        IRZA = 0;
        if (DIF * DAF > 0.0f) return Step::F10;
        for (int repeat = 0;; ++repeat) {
            if (repeat >= STEP_REPEAT_LIMIT) return Step::B4;
            RZ = RZ + step;
            if (RZ < 0.0f || RZ > DEHN.EPSZV) return Step::B4;
            const bool near_side =
                (IFAK == 2 && RZ <= FLIS) || (IFAK == 3 && RZ >= FLIS) || (IFAK == 4 && RZ <= FLIS);
            if (!near_side) break;
        }
        return Step::F10;
    }
    const float previous = RZ;
    RZ = RZ + step;
    if (std::fabs(RZ) <= 1.0e-8f) RZ = 0.0f;
    if (INT_SAT(1000000.0f * std::fabs(RZ - FLIS)) == 0 ||
        INT_SAT(1000000.0f * std::fabs(previous - FLIS)) == 0)
        return Step::F10;
    if ((previous - FLIS) * (RZ - FLIS) <= 0.0f) {
        RZALT = RZ;
        RZ = FLIS;
        IRZA = 1;
    }
    return Step::F10;
}

// F10. Crossing test: a strain plane without positive curvature enters the uniform state. A step of the
// steel edge past a concrete edge held at its limit strain ends there too: the uniform state at that
// strain is evaluated, and when the residual changes sign the equilibrium lies between it and the last
// plane (a section compressed far down, as a strongly prestressed one is), found one decade finer.
Step EquilibriumCall::stepF10() {
    DAF = DIF;
    if (RZ - RD <= 1.0e-7f) {
        uniform_at_limit = RD <= RDG;
        if (LD == -1) {
            RVV = RZ;
            RZ = RD;
        } else if (LD == 1) {
            RVV = RD;
            RD = RZ;
        } else {
            return Step::B6;
        }
        L += 1;
        LG += 1;
        LZENTR = 1;
        DY = 1.0e10f;
        R = 1.0e10f;
        return Step::EvaluateUniform;
    }
    return Step::F10Count;
}

// F10b. Leaving the uniform state: back from the remembered edge strain one decade finer until the
// strain plane has a positive curvature again.
Step EquilibriumCall::stepF10b() {
    LZENTR = -1;
    DAF = DIF;
    if (LD == 0) return Step::B6;
    const float step = POWI(FAK, IFAK + 1) * FKOR * (LD == -1 ? EPSZK : EPSDK);
    if (LD == -1)
        RZ = RVV;
    else
        RD = RVV;
    for (int repeat = 0; RZ - RD <= 1.0e-7f; ++repeat) {
        if (repeat >= STEP_REPEAT_LIMIT) return Step::B6;
        if (LD == -1)
            RZ = RZ + step;
        else
            RD = RD + step;
    }
    return Step::F10Count;
}

// F10, item 3: count the step and evaluate the new strain state.
Step EquilibriumCall::stepF10Count() {
    L += 1;
    LG += 1;
    if (L <= LGRENZ) return Step::Evaluate;
    return Step::B6;
}

// F11. Curvature reversal.
Step EquilibriumCall::stepF11() {
    if (DIMS.NV == 0) return Step::HandOver;
    if (LR <= 1) {
        if (MNEG < 0) return Step::HandOver;
        if (LUMK > 0) return Step::S3;
        if (LUMK == -1) return Step::F11b;
        if (LUMK < -1) {
            TM = TMV;
            return Step::F11b;
        }
        // The neutral axis lies within about 18 degrees of square to the load direction.
        if (0.65f * TM <= RM &&
            INT_SAT(1000.0f * std::fabs(2.0f * std::fabs(ALFA - BETA) / PI - 1.0f)) <= 200)
            LUMK = -1;
        return Step::F11a;
    }
    if (LUMK > 0) return Step::S3;
    if (LUMK < 0) {
        if (LUMK == -1) LUMK = 1;
        return Step::F11a;
    }
    if (MNEG < 0) return Step::HandOver;
    if (RM >= 0.645f * TM) LUMK = -1;
    return Step::F11a;
}

// F11a. Save the last valid state before the reversal.
Step EquilibriumCall::stepF11a() {
    BETALV = BETAV;
    RDLV = RDD;
    RZLV = RDZ;
    TMLV = TMV;
    TMAA = TMX;
    IFAKLV = IFAKGR;
    FKORLV = FKORGR;
    if (LUMK == -1) return Step::HandOver;
    return Step::F11b;
}

// F11b. Turn the axis by 180 degrees and restart the angle loop with new targets.
Step EquilibriumCall::stepF11b() {
    BETA = (ALFA <= 0.0f) ? ALFA + PI : ALFA - PI;
    LW += 1;
    DWA = 0.0f;
    if (MNEG < 0) BETA = ALFA;
    if (LUMK == -1 || LUMK == 0)
        LUMK = 1;
    else if (LUMK < -1)
        LUMK = 3;
    LDV = 0;
    if (LR > 1 && RDZ >= 0.0f) {
        LR = -1;
        RDD = DEHN.EPSDV;
        RDZ = DEHN.EPSZV;
        LUMK = 4;
        LULU = 0;
    } else if (LR > 1) {
        RDD = RDZ;
        RDZ = DEHN.EPSZV;
    } else {
        RDZ = RDD;
        RDD = DEHN.EPSDV;
    }
    return Step::AngleHead;
}

}  // namespace talvor
