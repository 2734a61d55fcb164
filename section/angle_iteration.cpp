// Section equilibrium: the angle iteration of the neutral axis. The axis is turned by a ladder of step
// sizes until the inner moment vector points in the direction of the applied one; the tolerance is
// relaxed where the iteration oscillates, a secant step on the moment refines the angle near the applied
// moment, and the section without load is turned by the sign of its moment about the other axis. At the
// end of a pass the state is copied into BRCH or GREN and the next pass starts.
#include <cmath>

#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// Distance of an angle from a quarter turn in thousandths of a half turn: INT(1000*| |b|/pi - 0.5 |).
long long quarter_distance(float b, float PI) {
    return INT_SAT(1000.0f * std::fabs(std::fabs(b) / PI - 0.5f));
}

}  // namespace

// A1. Section without load: turn by the sign of the moment about the other axis.
Step EquilibriumCall::stepA1() {
    const float s = TMY * TYA;
    auto turn = [&]() {
        BETA = BETA + DELWI;
        TYA = TMY;
        return Step::A9a;
    };
    if (s == 0.0f) {
        DELWI = PI / 36.0f;
        return turn();
    }
    if (s > 0.0f) {
        if (std::fabs(TMY) <= std::fabs(TYA)) return turn();
        return Step::A10;
    }
    if (LWK == 3) {
        DELWI = -PI / 90.0f;
        LWK = 2;
        return turn();
    }
    if (LWK == 2) {
        DELWI = PI / 360.0f;
        LWK = 1;
        return turn();
    }
    return Step::S4;
}

// A2. Moment-controlled continuation of the force iteration.
Step EquilibriumCall::stepA2() {
    if (DAFM * DIFM == 0.0f) return Step::MomentTest4Zero;
    const float s = DIFM * DOFM;
    if (s == 0.0f) return Step::S4;
    if (s < 0.0f) return Step::A2Cross;
    if (std::fabs(DOFM) <= std::fabs(DIFM)) return Step::A10;
    if (std::fabs(DOFM) - std::fabs(DIFM) >= 0.2f) return Step::A2b;
    if (INT_SAT(std::fabs(10.0f * TM / FKR)) <= 5) return Step::A2b;
    return Step::A10;
}

Step EquilibriumCall::stepA2a() {
    DOFM = DIFM;
    LDIFM = L;
    return Step::F6a;
}

Step EquilibriumCall::stepA2b() {
    DOFM = DIFM;
    LDIFM = L;
    return Step::F7;
}

// A2, item 3: after a change of sign of the moment difference.
Step EquilibriumCall::stepA2Cross() {
    if (L - LDIFM < 1) return Step::B6;
    if (L - LDIFM == 1) return Step::A2a;
    return Step::A2b;
}

Step EquilibriumCall::stepA2c() {
    return (DIF * DAFDBZ >= 0.0f) ? Step::A2Sign : Step::A2Closer;
}

Step EquilibriumCall::stepA2d() {
    if (L - LDIFM > 7) return Step::MomentRemember;
    if (DIF * DAFDBZ >= 0.0f || DIFM * DOFM >= 0.0f) return Step::A2Sign;
    return Step::A2Trend;
}

// A2, item 6.
Step EquilibriumCall::stepA2Sign() {
    const float s = DIFM * DOFM;
    if (s < 0.0f) return Step::A2a;
    if (s == 0.0f) return Step::A5;
    return Step::A2Closer;
}

// A2, item 7.
Step EquilibriumCall::stepA2Closer() {
    if (std::fabs(DOFM) <= std::fabs(DIFM)) return Step::A5;
    if (MDIF < 0) {
        if (INT_SAT(std::fabs(std::fabs(10.0f * DIFM) - RM) / FKR) <= 0 && r() <= 0.0065f) return Step::A2b;
        return Step::A5;
    }
    return Step::A2Trend;
}

// A2, item 8.
Step EquilibriumCall::stepA2Trend() {
    if (INT_SAT(10000.0f * std::fabs(DOFM / DAFM - 1.0f)) <= 10 ||
        INT_SAT(100.0f * std::fabs((DIFM - DOFM) / DAFM)) > 11 ||
        INT_SAT(100.0f * std::fabs((DOFM - DAFM) / DAFM)) > 11)
        return Step::A2b;
    return Step::A5;
}

// A3. Angle window during the continuation.
Step EquilibriumCall::stepA3() {
    MWIN = 1;
    return Step::A3a;
}

Step EquilibriumCall::stepA3a() {
    if (angle_test()) {
        if (ALTWI >= ADWI) {
            LWW = 1;
            LLL = L;
            ALTWI = ADWI;
            RDW = RD;
            RZW = RZ;
        }
        DWW = DWI;
        return Step::MomentTest42;
    }
    if (LWW < 0) return Step::A5;
    if (LWW > 0) return Step::A3Return;
    const float s = DWW * DWI;
    if (s < 0.0f || (s > 0.0f && std::fabs(DWW) <= ADWI)) return Step::A4b;
    DWW = DWI;
    return Step::MomentTest42;
}

// A3a, item 2: back to the state kept within the window, evaluated again.
Step EquilibriumCall::stepA3Return() {
    LWW = -1;
    L = LLL;
    RD = RDW;
    RZ = RZW;
    if (tracing()) {
        trace_page(1);
        recio::write(EINAUS.NDA, "(1X 69('-'))");
        EINAUS.KSU += 1;
    }
    return Step::Evaluate;
}

// A4. Best-angle moment check.
Step EquilibriumCall::stepA4() {
    TM = M();
    if (static_cast<float>(NINT_SAT(FAKD * std::fabs(TM / RM - 1.0f))) <= DDD ||
        INT_SAT(std::fabs(100.0f * (TM - RM) / FKR)) <= 9)
        return Step::MomentTest6;
    trace_moment_line(TM, false);
    auto keep_best = [&]() {
        MWIN = -1;
        LLW = LW;
        TMW = TM;
        TMB = TMX;
        DWZ = DWI;
        BETAW = BETA;
        return Step::A7;
    };
    if (MWIN == 0) return Step::A10a;
    if (MWIN == 1) return keep_best();
    if (DWI * DWZ >= 0.0f) {
        if (std::fabs(DWZ) <= ADWI) return Step::A10a;
        return keep_best();
    }
    if (INT_SAT(FAKW * ADWI) <= INT_SAT(0.75f * DIFWW)) return Step::A7;
    return Step::A10a;
}

// A4b. Back to the kept best state of the window.
Step EquilibriumCall::stepA4b() {
    if (MWIN >= 0) return Step::A5;
    BETA = BETAW;
    TMA = TMB;
    TM = TMW;
    if (tracing()) {
        trace_page(3);
        recio::write(EINAUS.NDA, "(1X 69('X'))");
        recio::write(EINAUS.NDA, "(1X 'LW =' I5 '  ALFA =' F12.7 '  BETA =' F12.7)", LLW, ALFA, BETA);
        recio::write(EINAUS.NDA, "(1X 69('X'))");
        EINAUS.KSU += 3;
    }
    return Step::A10b;
}

// A5. Angle convergence test, with the secant refinement of the failure and limit passes.
Step EquilibriumCall::stepA5() {
    if (LBR == 1) return Step::A6;
    if (ALFA == 0.0f && ADWI == 0.0f) return Step::A10;
    if (LDWU == 0 && INT_SAT(1000.0f * ADWI) <= 10 && INT_SAT(1000.0f * (M() / RM - 1.0f)) <= 50) LDWU = -1;
    if (!angle_test()) {
        if (LDWU == 1) return Step::A5Secant;
        if (LDWU == 3) return Step::A9;
        return (DWA * DWI < 0.0f) ? Step::A7a : Step::A7b;
    }
    TM = M();
    if (static_cast<float>(NINT_SAT(std::fabs(FAKZ * (TM / RM - 1.0f)))) <= DIFZ || LDWU == 0 || LDWU >= 2)
        return Step::A10;
    const bool crossing = (TM - RM) * (TMM - RM) <= 0.0f;
    if (LDWU == -1) {
        const bool closer =
            INT_SAT(1000.0f * std::fabs(TMM - RM) / FKR) > INT_SAT(1000.0f * std::fabs(TM - RM) / FKR);
        if (!((crossing || closer) && INT_SAT(1000.0f * std::fabs(TM / RM - 1.0f)) <= 30)) return Step::A10;
        LDWU = 1;
        DWU = DWI;
        DAFDBZ = DIF;
        if (LWK < 1) return Step::A9;
        if (!crossing) {
            DELWI = 0.5f * ADWI;
            LWK = 1;
            return (DWA * DWI <= 0.0f) ? Step::A9b : Step::A9;
        }
        DELWI = DELWI * std::fabs((TM - RM) / (TM - TMM));
        LWK = -3;
        return (DWA * DWI <= 0.0f) ? Step::A9 : Step::A9b;
    }
    // LDWU = 1, angle test passing.
    if (crossing) {
        DELWI = 0.5f * DELWI;
        return (DWU * DWI >= 0.0f) ? Step::A9b : Step::A9;
    }
    if (std::fabs(TMM - RM) < std::fabs(TM - RM)) return Step::A10;
    if ((DWA < DWI && DWI < 0.0f) || (0.0f < DWI && DWI < DWA)) return Step::A9;
    return Step::A9b;
}

// A5, item 8: the refinement with the angle test failing.
Step EquilibriumCall::stepA5Secant() {
    LDWU = 2;
    TM = M();
    if ((TM - RM) * (TMM - RM) < 0.0f) {
        DELWI = DELWI * std::fabs((TM - RM) / (TM - TMM));
        LDWU = 3;
    }
    return Step::A9;
}

// A6. Angle tests of the pass under the applied moment.
Step EquilibriumCall::stepA6() {
    const float tolerance = (FAKD != 0.0f) ? DDD / FAKD : 0.0f;
    if (LUMK == 1) {
        // The section was found bent the other way.
        if (TMX * TMA == 0.0f) return Step::A10;
        TM = (TMX > 0.0f) ? -M() : M();
        NTM = 1;
        RZTM = RDZ;
        DIFALT = 0.0f;
        const float dev = std::fabs(TM / RM - 1.0f);
        bool take = TM >= RM || INT_SAT(100.0f * (dev - tolerance)) <= 0 || INT_SAT(1000.0f * dev) <= 50;
        if (!take) {
            bool general = true;
            if (BETAV != 0.0f && LAST.RMY != 0.0f && LAST.RMX == 0.0f) return Step::A6Back;
            if (BETAV != 0.0f && LAST.RMY != 0.0f && LAST.RMX != 0.0f) {
                if (quarter_distance(BETA, PI) <= 27) {
                    take = true;
                    general = false;
                } else if (std::fabs(BETAV - ALFA) <= 0.785f) {
                    return Step::A6Back;
                }
            }
            if (general) {
                take = (TM + TMV) / 2.0f > RM && INT_SAT(100.0f * std::fabs((TM + TMV) / RM - 2.0f)) > 25;
                if (!take) return Step::A6Back;
            }
        }
        LUMK = 2;
        LULU = (LR >= 2) ? 0 : 1;
        return Step::A10a;
    }
    if (LUMK > 1) return Step::A10c;
    const float s = TMX * TMA;
    if (s == 0.0f) return Step::A10;
    if (s < 0.0f) return Step::A6b;
    if (static_cast<float>(NINT_SAT(FAKW * ADWI)) > DIFWW) return Step::A7;
    const float MM = M();
    if (INT_SAT(18000.0f * DIFWW / FAKW / PI) <= 10 || (ALFA == 0.0f && BETA == 0.0f && GAMA == 0.0f) ||
        static_cast<float>(NINT_SAT(FAKD * std::fabs(MM - RM) / RM)) <= DDD ||
        INT_SAT(100.0f * std::fabs(MM - RM) / RM) > 5)
        return Step::A10;
    if (LDWI == 0 && DWA == 0.0f) return Step::A6Half;
    if (LDWI <= 0) return Step::A10;
    if ((TMM - RM) * (MM - RM) < 0.0f) return Step::A7;
    if (std::fabs(MM - RM) < std::fabs(TMM - RM)) return (LDWI == 1) ? Step::A6Half : Step::A7;
    return Step::A8c;
}

// A6, item 3: back to the last valid state and on with the limit-strain search.
Step EquilibriumCall::stepA6Back() {
    LUMK = -2;
    LIT = 1;
    LDV = 0;
    TM = TMV;
    DIF = TMV - RM;
    RDZ = RZLV;
    RDD = RDLV;
    RDV = RDD;
    BETAV = BETALV;
    IFAKGR = IFAKLV;
    trace_moment_line(TM, false);
    return Step::S6d;
}

// A6b. Inner moment against the load.
Step EquilibriumCall::stepA6b() {
    if (DIMS.NV == 0) return Step::HandOver;
    if (INT_SAT(100.0f * std::fabs(2.0f * ALFA / PI - 1.0f)) > 0) return Step::F11;
    // A load about the vertical axis: once with a moment tolerance of 5 %, then give up.
    if (MPI == 0) {
        MPI = 1;
        DDD = 50.0f;
        FAKD = 1000.0f;
        return Step::HandOver;
    }
    MPI = -1;
    return Step::B8;
}

// A6, item 7: half a step towards the best angle.
Step EquilibriumCall::stepA6Half() {
    if (INT_SAT(FAKW * (ADWI - PI / 18000.0f)) < 0 || INT_SAT(1000.0f * std::fabs(TMM / M() - 1.0f)) == 0)
        return Step::A10;
    DELWI = 0.5f * ADWI;
    LWK = 1;
    return Step::A8a;
}

// A7. Angle step in the pass under the applied moment.
Step EquilibriumCall::stepA7() {
    const float s = DWA * DWI;
    if (s < 0.0f) {
        if (LDWI == 0) LDWI = -1;
        return Step::A7a;
    }
    if (s == 0.0f) return Step::A7b;
    if (LDWI == 0 && ADWI >= 0.35f && (INT_SAT(1000.0f * RM / GREN.GRENZM) > 10 || ADWI >= std::fabs(DWA)))
        return Step::A6b;
    return Step::A7b;
}

// A7a. Change of sign of the angle difference: the next finer level.
Step EquilibriumCall::stepA7a() {
    switch (LWK) {
        case 3:
            // The 5-degree steps of the start level end at the first change of sign: repeated, they would
            // jump back and forth over the angle for ever when the difference on both sides stays large.
            return Step::A7d;
        case 2:
            return Step::A7e;
        case 0:
            return Step::LevelM1;
        case -1:
            return Step::LevelM2;
        case -2:
            return Step::LevelM3;
        case -3:
            return Step::B8;
        default:
            break;
    }
    // Level 1: three changes of sign in consecutive angle steps relax the tolerance by a quarter.
    if (LW1 == 0) LWA = LW - 1;
    LW1 += 1;
    if (LWA + LW1 != LW) {
        LW1 = 0;
        return Step::A7e;
    }
    if (LW1 <= 2) return Step::A7e;
    DIFW = AINT(1.25f * DIFW);
    if (static_cast<float>(INT_SAT(FAKW * ADWI)) <= DIFW) return Step::A10;
    return Step::Level0;
}

// A7b. No change of sign: keep the level (both edges at their limits relax the tolerance by a tenth).
Step EquilibriumCall::stepA7b() {
    const float SR = RD + RZ - RZG - RDG;
    if (std::fabs(SR) <= 1.0e-6f && static_cast<float>(INT_SAT(FAKW * ADWI)) <= AINT(1.1f * DIFW)) {
        DIFW = AINT(1.1f * DIFW);
        return Step::A10;
    }
    switch (LWK) {
        case 3:
            return Step::A7c;
        case 2:
            return Step::A7d;
        case 1:
            return Step::A7g;
        case 0:
            return Step::Level0;
        case -1:
            return Step::LevelM1;
        case -2:
            return Step::LevelM2;
        default:
            return Step::LevelM3;
    }
}

// A7c. Start level: steps of 5 degrees, 2 degrees near a quarter turn.
Step EquilibriumCall::stepA7c() {
    if (ADWI >= DIFWW / FAKW + 0.01f) {
        const float step5 = PI / 36.0f;
        if (quarter_distance(BETA - SIGN(step5, DWI), PI) <= 27) {
            DELWI = PI / 90.0f;
            LWK = 2;
        } else {
            DELWI = step5;
        }
        return Step::A8;
    }
    return Step::A7d;
}

// A7d. Steps of 2 degrees, or half the difference near a quarter turn.
Step EquilibriumCall::stepA7d() {
    if (ADWI >= DIFWW / FAKW + 0.005f) {
        const float step2 = PI / 90.0f;
        if (quarter_distance(BETA - SIGN(step2, DWI), PI) <= 13 && 0.5f * ADWI < step2) return Step::A7g;
        DELWI = step2;
        LWK = 2;
        return Step::A8;
    }
    return Step::A7e;
}

Step EquilibriumCall::stepA7e() {
    if (ADWI >= PI / 90.0f) return Step::Level0;
    if (LWK < 0) return Step::LevelM2;
    if (LWK > 0) return Step::A7g;
    return Step::LevelM1;
}

Step EquilibriumCall::stepA7g() {
    DELWI = 0.5f * ADWI;
    LWK = 1;
    return Step::A8;
}

// Fixed step levels: 0.4, 0.05, 0.01 and 0.001 degrees.
Step EquilibriumCall::level(int k) {
    switch (k) {
        case 0:
            DELWI = PI / 450.0f;
            break;
        case -1:
            DELWI = PI / 3600.0f;
            break;
        case -2:
            DELWI = PI / 18000.0f;
            break;
        default:
            DELWI = PI / 180000.0f;
            if (DAFDBZ == 0.0f) DAFDBZ = DIF;
            break;
    }
    LWK = k;
    return Step::A8;
}

// A8. Before the step: in the applied-moment pass a prestressed section may keep its angle.
Step EquilibriumCall::stepA8() {
    if (LBR != 1) return Step::A9;
    if (!(LUMK <= 0 && LZG > 0 && LD != 0)) return Step::A9;
    if (LD == 1) return Step::A8Axis;
    const float MM = M();
    if (LIT < 0 || RDD < RDV) {
        DIF = MM - RM;
        return moment_test(DIF) ? Step::A8Axis : Step::A9;
    }
    if (ADWI > 0.035f) return Step::A9;
    DIF = MM - RM;
    DIFV = TMV - RM;
    if (DIF * DIFV < 0.0f && LDWI == -1) return Step::A9;
    if (DIF > 0.0f) {
        if (INT_SAT(100.0f * std::fabs(DIF / RM)) <= 10 && INT_SAT(100.0f * std::fabs((TM - RM) / RM)) <= 25)
            return Step::A8Quarter;
        return Step::A9;
    }
    if (moment_test(DIF)) {
        if (ALFA == PI / 2.0f || ALFA == -PI / 2.0f) return Step::HandOver;
        if (quarter_distance(BETA, PI) <= 27) return Step::A8Quarter;
        if (ADWI <= 0.0105f) return Step::A8a;
    }
    return Step::A8Moment;
}

// A8, item 3.
Step EquilibriumCall::stepA8Moment() {
    if (DIF * DIFV < 0.0f && NINT_SAT(100.0f * std::fabs(DIF / DIFV)) > 10 && MNEG == 0)
        return Step::HandOver;
    return Step::A9;
}

// A8, item 4: the axis would turn past a quarter turn.
Step EquilibriumCall::stepA8Quarter() {
    const float RMX = LAST.RMX;
    const float half = PI / 2.0f;
    if (BETA * DWI < 0.0f && ((RMX > 0.0f && std::fabs(BETA) - half + DELWI >= 0.0f) ||
                              (RMX < 0.0f && std::fabs(BETA) - half - DELWI <= 0.0f)))
        return Step::HandOver;
    return Step::A9;
}

// A8, item 5.
Step EquilibriumCall::stepA8Axis() {
    if (ALFA == PI / 2.0f || ALFA == -PI / 2.0f || quarter_distance(BETA, PI) > 27) return Step::A9;
    return (ADWI <= 0.0105f) ? Step::A8a : Step::A8c;
}

// A8a. Record of the best angle.
Step EquilibriumCall::stepA8a() {
    TMM = M();
    trace_moment_line(TMM, true);
    if (LDWI < 0 || (LDWI == 0 && DWA == 0.0f)) {
        LDWI = 1;
        ADWIT = ADWI;
        BETWIT = BETA;
    } else if (LDWI > 0) {
        if (ADWIT > ADWI) {
            ADWIT = ADWI;
            BETWIT = BETA;
        }
    } else {
        DIFWZZ = AINT(FAKW * ADWI);
        return Step::A10;
    }
    return Step::A9;
}

// A8c. Back to the best angle, or relax on divergence.
Step EquilibriumCall::stepA8c() {
    if (LDWI > 0) {
        // The state at the best angle is computed again (the last one evaluated belongs to another angle)
        // and accepted when its angle difference is within the working tolerance.
        LDWI = 0;
        BETA = BETWIT;
        TMM = M();
        trace_moment_line(TMM, true);
        at_best_angle = true;
        return Step::AngleHead;
    }
    if (DWA * DWI > 0.0f && std::fabs(DWI) > std::fabs(DWA) &&
        INT_SAT(10000.0f * std::fabs(DWA / DWI - 1.0f)) > 10) {
        TMM = M();
        if (INT_SAT(1000.0f * std::fabs(TMM / RM - 1.0f)) <= 32 &&
            INT_SAT(10.0f * FAKW * ADWI / DIFWW) <= 14) {
            DIFW = AINT(FAKW * ADWI);
            TM = TMM;
            write_accepted_block();
            return Step::S4;
        }
        if (TMM <= RM) {
            if (FKORGR <= 0.09f) {
                RDZ = RZLV;
                RDD = RDLV;
                TMV = TMLV;
                TMX = TMAA;
                LUMK = 3;
                IFAKGR = IFAKLV;
                FKORGR = FKORLV;
                return Step::F11b;
            }
            return Step::HandOver;
        }
    }
    return Step::A9;
}

// A9. Turn forwards (against the sign of the angle difference), A9b backwards.
Step EquilibriumCall::stepA9(bool backwards) {
    // A turn by nothing accepts the state, backwards as forwards: the refinement that starts with half
    // an angle difference of 0 would otherwise evaluate the same angle for ever.
    if (DWI == 0.0f || DELWI == 0.0f) return Step::A10;
    BETA = backwards ? BETA + SIGN(std::fabs(DELWI), DWI) : BETA - SIGN(std::fabs(DELWI), DWI);
    return Step::A9a;
}

// A9a. Next angle step.
Step EquilibriumCall::stepA9a() {
    DWA = DWI;
    LW += 1;
    TMM = M();
    if (LUMK > 0) return Step::AngleHead;
    if (std::fabs(BETA - ALFA) > PI / 2.0f || TMX * TMA < 0.0f) {
        // The axis has turned too far, or the inner moment opposes the load: reverse the curvature.
        LW -= 1;
        if (LUMK == -1 || LUMK == 0) return Step::F11a;
        TM = TMV;
        return Step::F11b;
    }
    if (TMX * TMA > 0.0f) TMA = TMX;
    // New targets for the next force iteration.
    if (LR == 0 && std::fabs(BETA) >= 1.4f) {
        RDZ = RZG;
        RDD = RDG;
        LDV = 0;
    } else if (LD == -1 && RZ <= 0.0015f) {
        RDZ = 0.002f;
        LDV = -1;
    } else if (LD == 1 && LR != 0) {
        if (RD < -0.002f) {
            RDD = DEHN.EPSDU;
            LDV = 0;
        } else if (RD > -0.0008f) {
            RDD = -0.001f;
            LDV = 1;
        } else {
            RDD = DEHN.EPSDV;
            LDV = 1;
        }
    } else if (LD == 1) {
        if (RD > -0.0005f) {
            RDD = -0.001f;
            LDV = 1;
        } else if (RD > -0.0015f) {
            RDD = -0.002f;
            LDV = 1;
        } else {
            RDD = RDG;
            LDV = 0;
        }
    }
    return Step::AngleHead;
}

// A10. Accept the angle state.
Step EquilibriumCall::stepA10() {
    TM = M();
    return (TMA != 0.0f) ? Step::A10a : Step::A10b;
}

Step EquilibriumCall::stepA10a() {
    // The inner moment of the accepted state is the new sign reference. A state without inner moment
    // about x (such as the unstrained section) keeps the old one: a reference of 0 would mark the
    // applied moment as missing for the rest of the call.
    if (TMX != 0.0f) TMA = TMX;
    return Step::A10b;
}

Step EquilibriumCall::stepA10b() {
    NTM = 1;
    LDIF += 1;
    DIFALT = 0.0f;
    DAFDBZ = 0.0f;
    write_accepted_block();
    if (LDBZ == 2) {
        if ((TMLV - RM) * (TM - RM) < 0.0f) return restore_last_valid();
        if (NINT_SAT(TM / FKR) <= NINT_SAT(TMV / FKR)) return Step::B2;
    }
    return Step::A11;
}

// A10c. A reversed section in the applied-moment pass.
Step EquilibriumCall::stepA10c() {
    TM = -TMX;
    if (TMA == 0.0f) return Step::A10b;
    if (LULU == 0) return Step::A10a;
    if ((TMV - RM) * (TM - RM) <= 0.0f) {
        LULU = 0;
        return Step::A10a;
    }
    if (std::fabs(TM - RM) > std::fabs(TMV - RM) && INT_SAT(10000.0f * std::fabs(TMV / TM - 1.0f)) > 10) {
        // The moment moved away from the applied one.
        NTM = -2;
        RDZ = RZLV;
        RDD = RDLV;
        RDV = RDD;
        BETAV = BETALV;
        LDV = 0;
        TMA = -TMX;
        TMX = TMLV;
        DIF = TMV - RM;
        write_accepted_block();
        return Step::S6d;
    }
    return Step::A10a;
}

// A11. Outcome dispatch and the switch from the failure to the limit pass.
Step EquilibriumCall::stepA11() {
    if (LR == 0 || (LR < 0 && LBR == 0)) {
        // The failure state, converged beyond the band it was accepted in: the resistance is a function of
        // the section and its load direction alone. The limit pass goes on from the state the iteration
        // accepted, as it always did. The stiffness passes read no resistance from it.
        KeptState accepted;
        keep_state(accepted);
        const LoadDirectionState found = TVR != 2 ? state_in_load_direction() : LoadDirectionState::NotFound;
        if (calculation_aborted()) return Step::Return;
        // No state within the limits has its moment in the load direction: the iteration's own state (at a
        // relaxed tolerance, or off the limits) carries no resistance either, as in a call of the failure
        // state alone.
        if (found == LoadDirectionState::NotAdmissible) return no_admissible_state(true);
        bool refined = TVR != 2 && (found == LoadDirectionState::Found || refine_state(RefineKind::Limit));
        if (calculation_aborted()) return Step::Return;
        // A failure state the iteration left beyond the codes' strain domain (the whole depth compressed
        // with the edge on its limit) is taken at its direction on the domain's bound.
        if (TVR != 2 && beyond_strain_domain()) {
            const EdgeSolution bound = limit_state_at(BETA);
            if (calculation_aborted()) return Step::Return;
            if (bound.ok && evaluate_edges(bound.beta, bound.rd, bound.rz)) {
                angle_values();
                TM = M();
                refined = true;
            }
            if (calculation_aborted()) return Step::Return;
        }
        LR = -1;
        LBR = -1;
        copy_failure_state();
        if (STEU.LU > 0) return Step::FinalBody;
        if (refined) {
            restore_state(accepted);
            LR = -1;
        }
        LG = 0;
        LW = 0;
        LI = LIV;
        LGG = LIV;
        DAFDBZ = 0.0f;
        const float STW = STEU.STW;
        if (std::fabs(STW) == 1.0f || STW == -2.0f) return Step::A11Limit;
        set_limit_pass_values();
        return Step::S7;
    }
    if (LR < 0 && LBR < 0) return Step::A11Limit;
    if (LR < 0 && LBR == 1) return Step::S2;
    return Step::S3;
}

// A11, item 5: the limit state.
Step EquilibriumCall::stepA11Limit() {
    // The limit state of the deformation law likewise (after the failure state it is that state already);
    // the pass under the applied moment goes on from the state the iteration accepted.
    KeptState accepted;
    keep_state(accepted);
    const LoadDirectionState found = LBR == -1 ? state_in_load_direction() : LoadDirectionState::NotFound;
    if (calculation_aborted()) return Step::Return;
    // No state within the deformation law's limits has its moment in the load direction: no moment in it,
    // the applied one included, is carried within them.
    if (found == LoadDirectionState::NotAdmissible) return no_admissible_state(false);
    const bool refined = LBR == -1 && (found == LoadDirectionState::Found || refine_state(RefineKind::Limit));
    if (calculation_aborted()) return Step::Return;
    LBR = 1;
    copy_limit_state();
    if (STEU.LU < 0) return Step::Return;
    limit_refined = refined;
    if (refined) {
        keep_state(refined_limit);
        restore_state(accepted);
    }
    return Step::S1;
}

// Working values of the limit and applied-moment passes: the deformation law and its strains.
void EquilibriumCall::set_limit_pass_values() {
    A1 = WERK.B(1);
    A2 = WERK.B(2);
    A3 = WERK.B(3);
    A4 = WERK.B(4);
    RDD = RDG = DEHN.EPSDU;
    RDZ = RZG = DEHN.EPSZV;
    RBZ = DEHN.EPSBZ;
    EPSDK = -0.002f;
    RDV = DEHN.EPSDU;
    TSS = SICH.SFSV;
    TSV = SICH.SFVV;
    FLIS = DEHN.EPSFSV;
    GAMP = LAST.GAMVV;
    ECFU = 0.0f;
    LFS = 0;
    if (DEHN.EPSDU < -0.0035f) LGRENZ = force_step_limit(200);
}

void EquilibriumCall::reset_angle_flags() {
    DWA = 0.0f;
    DWU = 0.0f;
    LWK = 3;
    LW1 = 0;
    LDWI = 0;
    LDWU = 0;
    MWIN = 0;
}

void EquilibriumCall::trace_moment_line(float inner, bool blank_before) {
    if (!tracing()) return;
    const int n = blank_before ? 2 : 1;
    trace_page(n);
    write_moment_line(inner, blank_before);
    EINAUS.KSU += n;
}

}  // namespace talvor
