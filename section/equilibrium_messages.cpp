// Section equilibrium: the message blocks and aborts, the hand-over to the limit-strain search, and the
// final compression body that the report, the section picture and the torsion values read.
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/compression_body.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// The abort of an iteration: the report names the section of the guide with its causes and remedies, and
// the control window learns of it, with the section, when the report goes elsewhere.
Step abort_iteration() {
    constexpr const char* GUIDE =
        "siehe Benutzeranleitung Abschnitt 4.1, Abbruch der Gleichgewichtsiteration";
    recio::write(EINAUS.NDA, "(/ 1X A)", GUIDE);
    if (EINAUS.KRW != EINAUS.NDA)
        recio::write(EINAUS.KRW, "('  UP GLGEW Gleichgewichtsiteration abgebrochen' / 2X A)", GUIDE);
    SCROLL();
    abort_calculation();
    return Step::Return;
}

}  // namespace

// B1. The applied moment exceeds the limit moment (TM still holds it).
Step EquilibriumCall::blockB1() {
    const float PROZ = (RM / TM - 1.0f) * 100.0f;
    if (ANINT(FAKZ * std::fabs(RM / TM - 1.0f)) > 1.1f * DIFZ) LM = 2;
    const bool screen = TVR == 2;
    const int unit = screen ? EINAUS.KRW : EINAUS.NDA;
    if (!screen) reserve_lines(5);
    const bool MN = EINH.KEH == 1;
    // Over a limit moment of zero (a section that carries no moment) the excess has no percentage.
    if (std::isfinite(PROZ))
        recio::write(unit,
                     MN ? "(1X 'Vorhandenes Moment M_Ed,res =' F12.8 '   ist um' F7.3 ' % GRÖSSER')"
                        : "(1X 'Vorhandenes Moment M_Ed,res =' F12.5 '   ist um' F7.3 ' % GRÖSSER')",
                     RM, PROZ);
    else
        recio::write(unit,
                     MN ? "(1X 'Vorhandenes Moment M_Ed,res =' F12.8 '   ist GRÖSSER')"
                        : "(1X 'Vorhandenes Moment M_Ed,res =' F12.5 '   ist GRÖSSER')",
                     RM);
    recio::write(unit,
                 MN ? "(1X 'als    ' A20 ' =' F12.8 '   mit Hyperbel-Verlauf und f_cm')"
                    : "(1X 'als    ' A20 ' =' F12.5 '   mit Hyperbel-Verlauf und f_cm')",
                 "GRENZTRAGMOMENT M_Gr", TM);
    recio::write(unit, "(1X 'Verzerrungszustand   eps_c2 =' 1P E12.4 3X 'eps_s1 =' E12.4)", RD, RZ);
    recio::write(unit, "(1X 'Drehung der Nulllinie  BETA =' 0P F11.7 /)", BETA);
    if (screen || EINAUS.NDA == EINAUS.KRW) SCROLL();
    LR = (LM == 2) ? 7 : 6;
    return Step::FinalBody;
}

// B2, B3. A reported problem: the last state is returned with its final body. The control window learns
// of it there, unless the direct search under the applied moment still finds the state.
Step EquilibriumCall::blockB2() {
    LM = -2;
    problem_note = true;
    return Step::FinalBody;
}

Step EquilibriumCall::blockB3() {
    LM = -1;
    problem_note = true;
    return Step::FinalBody;
}

// B4. Abort of the tension-strain iteration.
Step EquilibriumCall::blockB4() {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, "(/ 1X 'ITERATION DER ZUGVERZERRUNGEN ABGEBROCHEN NACH SCHRITT' I5 ' +' I3 /)", LG, L);
    recio::write(NDA, "(1X 'RANDVERZERRUNGEN..' 3X 'e_c2 =' 1P E12.4 3X 'e_s1 =' E12.4 '  (ist)')", RD, RZ);
    recio::write(NDA, "(1X 18X 3X ' e_c =' 1P E12.4 3X ' e_s =' E12.4 '  (soll)' /)", RDD, RDZ);
    return abort_iteration();
}

// B6. The force iteration ran out of steps or reached a dead end.
Step EquilibriumCall::blockB6() {
    if (LBR == 1) {
        if (LZENTR == -1) return Step::HandOver;
        // Under the applied moment the state is given up, not aborted: the caller sees LM = -1 and gets the
        // last state with its body in section axes, and retries.
        LW = L;
        LM = -1;
        return Step::FinalBody;
    }
    if (Step next = Step::Return; settle_by_load_direction(next)) return next;
    const int NDA = EINAUS.NDA;
    recio::write(NDA, "(/ 1X 'ITERATION GRENZZUSTAND ABGEBROCHEN NACH SCHRITT' I5 ' +' I3 /)", LG, L);
    recio::write(NDA, "(1X 'RANDVERZERRUNGEN..' 3X 'e_c2 =' 1P E12.4 3X 'e_s1 =' E12.4)", RD, RZ);
    return abort_iteration();
}

// B7. A new limit edge strain beyond the admissible one.
Step EquilibriumCall::blockB7() {
    const int NDA = EINAUS.NDA;
    reserve_lines(12);
    recio::write(NDA, "(/ 1X 'ABBRUCH DER ITERATION NACH KRÜMMUNGSWECHSEL' /)");
    recio::write(NDA, "(1X 'DIE NEUE GRENZRANDVERZERRUNG' 1P E14.4 '  WIRD GRÖSSER ALS' /)", RDD);
    recio::write(NDA, "(1X 'ZULÄSSIG. LETZTER STAND DER RECHNUNG ..' /)");
    recio::write(NDA, "(1X 'e_c2 =' 1P E12.4 3X 'e_s1 =' E12.4 /)", RD, RZ);
    const char* label = (LBR == 0) ? "  M_Rd =" : " M_EqS =";
    recio::write(
        NDA, (EINH.KEH == 1) ? "(1X 'M_res =' F12.8 3X A F12.8 //)" : "(1X 'M_res =' F12.5 3X A F12.5 //)",
        RM, label, TM);
    LM = -1;
    return Step::FinalBody;
}

// B8. The angle iteration at its smallest step of 0.001 degrees.
Step EquilibriumCall::blockB8() {
    if (Step next = Step::Return; LBR == 0 && settle_by_load_direction(next)) return next;
    const int NDA = EINAUS.NDA;
    reserve_lines(5);
    recio::write(NDA, "(/ 1X 'WINKELITERATION ABGEBROCHEN - KLEINSTE SCHRITTWEITE = 0.001 GRAD')");
    recio::write(NDA, "(1X 'LETZTER STAND DER RECHNUNG :')");
    recio::write(NDA, "(1X 'WINKEL     ALFA =' F12.7 3X 'BETA =' F12.7)", ALFA, BETA);
    recio::write(NDA, "(1X 'WINKELDIFFERENZ  IST =' F12.7 3X 'SOLL =' F12.7)", DWI, DIFWI);
    if (LBR == 0) {
        recio::write(NDA, "(/ 1X 'ITERATION GRENZZUSTAND ABGEBROCHEN NACH SCHRITT' I5 ' +' I3 /)", LG, L);
        recio::write(NDA, "(1X 'RANDVERZERRUNGEN..' 3X 'e_c2 =' 1P E12.4 3X 'e_s1 =' E12.4)", RD, RZ);
        return abort_iteration();
    }
    TM = M();
    recio::write(NDA,
                 (EINH.KEH == 1) ? "(1X 'MOMENTE     IST =' F12.8 3X 'SOLL =' F12.8)"
                                 : "(1X 'MOMENTE     IST =' F12.5 3X 'SOLL =' F12.5)",
                 TM, RM);
    recio::write(NDA, "(1X 'RANDVERZERRUNGEN  RD =' 1P E12.4 3X 'RZ =' E12.4)", RD, RZ);
    EINAUS.KSU += 2;
    if (MPI >= 0) return Step::A10;
    LM = -1;
    return Step::FinalBody;
}

// Hand-over to the limit-strain search.
Step EquilibriumCall::hand_over() {
    LIT = 1;
    RDV = RDD;
    DIF = TMV - RM;
    if (DIMS.NV == 0) return Step::S6d;
    if (MNEG < 0) {
        const float step = POWI(0.1f, IFAKGR) * FKORGR;
        if (NINT_SAT(step / 0.001f) < 1 && M() > RM &&
            (TMX * TMA >= 0.0f || INT_SAT(std::fabs(ALFA - BETA) * 100.0f) > 17)) {
            // Back to the load direction with the deformation limits as targets.
            BETA = ALFA;
            LR = -1;
            RDD = DEHN.EPSDV;
            RDZ = DEHN.EPSZV;
            LUMK = 4;
            return Step::AngleHead;
        }
    }
    if (MNEG != 0) LDV = LD;
    if (BETA * BETAV < 0.0f || LUMK == -1 || INT_SAT(std::fabs(100.0f * DIF / RM)) <= 10) {
        BETA = BETAV;
        LW += 1;
    }
    return Step::S6;
}

// The final compression body, the governing tension steel and the effective tension zone, in section axes.
Step EquilibriumCall::final_body() {
    // A state under the applied moment that the search of the limit edge strains gave up or stalled on is
    // searched directly; when that finds it too it is the state of the call.
    if (LBR == 1 && (LM < 0 || stall_off)) {
        if (search_state_directly()) stall_off = problem_note = false;
        if (calculation_aborted()) return Step::Return;
        if (stall_off) {
            LM = -1;
            problem_note = true;
        }
    }
    // A found state under the applied moment is converged beyond the tolerance band it was accepted in.
    if (LBR == 1 && LM == 0 && !stall_off) {
        refine_state(RefineKind::Applied);
        if (calculation_aborted()) return Step::Return;
    }
    // The limit-strain search reports why it gave up only when the state of the call stays given up: a
    // state found after all rests on no give-up.
    if (LM < 0)
        report_limit_search_abort(TVR);
    else
        forget_limit_search_abort();
    if (problem_note) recio::write(EINAUS.KRW, "(' Probleme bei Gleichgewichts-Iteration in GLGEW')");
    const int NDD = DIMS.NDD;
    const int NB = DIMS.NB;
    if (AE == 0.0f) {
        // Uniform strain: the whole outline is compressed; there is no effective tension zone.
        RZM = RD;
        ND = NB;
        for (int I = 1; I <= NB; ++I) {
            fr.XD(I) = XB(I);
            fr.YD(I) = YB(I);
        }
        fr.YBN(NDD) = 0.0f;
        return Step::Return;
    }

    // Governing tension steel: the lowest bar or tendon in the neutral-axis frame; only kinds of steel
    // that exist compete, and a tie goes to the tendon.
    float VMAX = 0.0f, VMIN = 0.0f, YFNMAX = 0.0f, YVNMAX = 0.0f;
    int IMIN = 0;
    IDEX.IMAXFY = 0;
    IDEX.IMAXVY = 0;
    if (DIMS.NF > 0) {
        MIMA(fr.YFN, DIMS.NF, VMAX, VMIN, IDEX.IMAXFY, IMIN);
        YFNMAX = VMAX;
    }
    if (DIMS.NV > 0) {
        MIMA(fr.YVN, DIMS.NV, VMAX, VMIN, IDEX.IMAXVY, IMIN);
        YVNMAX = VMAX;
    }
    const bool bar_governs = DIMS.NF > 0 && (DIMS.NV == 0 || YVNMAX < YFNMAX);
    IDEX.NZUG = bar_governs ? IDEX.IMAXFY : IDEX.IMAXVY;
    IDEX.KKVF = bar_governs ? 1 : 0;

    if (!compression_body(fr.XBN, fr.YBN, NB, BETA, AE, DY, fr.XD.first(NDD), fr.YD.first(NDD)))
        return dimension_error();

    // The effective tension zone of the last evaluation, with its corner count in YBN(NDD).
    fr.YBN(NDD) = 0.0f;
    if (DYZ != 0.0f) {
        KOTR(ALDI.XBZ.view(), ALDI.YBZ.view(), fr.XBN, fr.YBN, NZ, -BETA, 0.0f, 0.0f);
        fr.YBN(NDD) = static_cast<float>(NZ);
    }
    if (STEU.LU > 0) return Step::Return;

    // Strain at the lowest fibre; concrete tension reaches it when it stays below EPSBZ.
    RZM = AE * (HMAX - DY);
    if (RZM <= 0.0f) {
        RBZ = 0.0f;
        DYZ = 0.0f;
    } else if (RZM < DEHN.EPSBZ) {
        RBZ = RZM;
        DYZ = HMAX - DY;
    }
    return Step::Return;
}

}  // namespace talvor
