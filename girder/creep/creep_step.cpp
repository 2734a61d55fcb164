#include "girder/creep/creep_step.h"

#include <cmath>
#include <string>

#include "frame/pre_deformation_notes.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/creep/creep_coefficients.h"
#include "girder/creep/uhpfrc_creep.h"
#include "girder/rows/pass_sections.h"
#include "materials/design_values.h"
#include "materials/given_concrete_laws.h"
#include "materials/records.h"
#include "materials/table_class_laws.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/equilibrium.h"
#include "section/records.h"
#include "section/ultimate_check.h"

namespace talvor {

namespace {

// ---- report blocks --------------------------------------------------------------------------------

constexpr const char* HEAD =
    "( /"
    " 5X '++++ Zwischenschritt zur Bestimmung der Betonspannung zum Zeitpunkt t0 ++++' )";
constexpr const char* HEAD_MOMENT_KN =
    "( 5X '++++   für das 1,0-fache Biegemoment infolge g1: M_g1 =' F8.2 ' kNm    ++++' )";
constexpr const char* HEAD_MOMENT_MN =
    "( 5X '++++   für das 1,0-fache Biegemoment infolge g1: M_g1 =' F8.5 ' MNm    ++++' )";
constexpr const char* HEAD_CLASS = "( 5X '++++' 19X 'mit einer Betonklasse C' I3 '/' I3 18X '++++' )";
constexpr const char* HEAD_CLASS_PRESTRESSED =
    "( 5X '++++' 7X 'mit voller Vorspannung und einer Betonklasse C' I3 '/' I3 7X '++++' )";
// A strength at t0 below the lowest UHPFRC class has no class: the law is built from the strength itself.
constexpr const char* HEAD_STRENGTH =
    "( 5X '++++' 13X 'mit der Betonfestigkeit zum Zeitpunkt t0' 14X '++++' )";
constexpr const char* HEAD_STRENGTH_PRESTRESSED =
    "( 5X '++++' 2X 'mit voller Vorspannung und der Betonfestigkeit zum Zeitpunkt t0' 2X '++++' )";
constexpr const char* HEAD_END = "( 5X 75('+') )";
constexpr const char* PRESTRESS_WARNING =
    "( 5X 'ACHTUNG :' /"
    " 5X 'Wegen fehlender Angabe wird bei der Vorspannung MIT c+s+r-Verlust gerechnet' )";

constexpr const char* STATE_MOMENTS_MN =
    "( /"
    " 6X 'M_Ed,res =' F10.6 ' MNm   M_iter =' F10.6 ' MNm   M_iter/M_Ed,res =' F5.2 )";
constexpr const char* STATE_MOMENTS_KN =
    "( /"
    " 6X 'M_Ed,res =' F10.3 ' kNm   M_iter =' F10.3 ' kNm   M_iter/M_Ed,res =' F5.2 )";
constexpr const char* STATE_FORCE_MN = "( 13X 'N =' F10.6 ' MN' )";
constexpr const char* STATE_FORCE_KN = "( 13X 'N =' F10.3 ' kN' )";
constexpr const char* STATE_ITERATIONS = "( 6X 'nach' I5 ' Iterationen:' )";
constexpr const char* STATE_STRAINS =
    "( 6X 'VERZERRUNGEN eps_c2 =' 1P E11.3 '  eps_s1 =' E11.3 '  eps_ct =' E11.3 )";
constexpr const char* STATE_STRESS_MN = "( 6X 'BETONRANDSPANNUNG   =' F8.3 ' MN/m^2' )";
constexpr const char* STATE_STRESS_KN = "( 6X 'BETONRANDSPANNUNG   =' F8.0 ' kN/m^2' )";
constexpr const char* STATE_STRESSES_MN =
    "( 6X 'BETONRANDSPANNUNG   =' F8.3 ' MN/m^2  und' F8.3 '  bei eps_c1 =' 1P E11.3 )";
constexpr const char* STATE_STRESSES_KN =
    "( 6X 'BETONRANDSPANNUNG   =' F8.0 ' kN/m^2  und' F8.0 '  bei eps_c1 =' 1P E11.3 )";
constexpr const char* STATE_ANGLES_HEAD = "( 6X 'Winkel nach' I4 ' Änderungen in Bogenmass und Grad :' )";
constexpr const char* STATE_ANGLES = "( 6X 'BETA =' F9.6 '(' F6.1 ')  GAMMA =' F9.6 '(' F6.1 ')' )";

// Stress of the deformation law in WERK at the strain E [force unit per m^2].
float deformation_stress(float E) {
    const Werk& Wk = WERK;
    return Wk.B(1) * E + Wk.B(2) * (E * E) + Wk.B(3) * (E * E * E) + Wk.B(4) * (E * E * E * E);
}

// What the creep step changes and gives back.
struct Saved {
    Bekl BEKL_A;
    float EC_A = 0;
    Sobe SOBE_A;
};

void restore(const Saved& S) {
    BEKL = S.BEKL_A;
    BEKO.EC = S.EC_A;
    SOBE = S.SOBE_A;
}

// The verdict of a girder whose critical section carries no state under its self-weight moment at the
// start of loading (the young concrete of the class at t0, the full prestress before any loss), in the
// report and on the control window.
constexpr const char* FAILS_AT_T0_MN =
    "( / A '***> Der Träger versagt bereits bei Belastungsbeginn t0 unter seiner Eigenlast <***' /"
    " A '     im kritischen Schnitt x/L =' F5.2 ' (x =' F7.3 ' m) trägt mit dem Beton zum Zeitpunkt t0' /"
    " A '     und der Vorspannung ohne Verluste kein Dehnungszustand innerhalb der Grenzen das' /"
    " A '     Moment My =' F11.6 ' MNm (erst ab' F11.6 ' MNm; darunter überschreitet' /"
    " A '     die Vorspannung die Grenzen)' )";
constexpr const char* FAILS_AT_T0_KN =
    "( / A '***> Der Träger versagt bereits bei Belastungsbeginn t0 unter seiner Eigenlast <***' /"
    " A '     im kritischen Schnitt x/L =' F5.2 ' (x =' F7.3 ' m) trägt mit dem Beton zum Zeitpunkt t0' /"
    " A '     und der Vorspannung ohne Verluste kein Dehnungszustand innerhalb der Grenzen das' /"
    " A '     Moment My =' F11.3 ' kNm (erst ab' F11.3 ' kNm; darunter überschreitet' /"
    " A '     die Vorspannung die Grenzen)' )";

void fails_at_loading_age(float ZLKRI, float ZZ, float M, float entry) {
    const bool MN = EINH.KEH == 1;
    const std::string reason =
        "maßgebend: bei Belastungsbeginn t0 kein Dehnungszustand im kritischen Schnitt x/L =" +
        rendered("(F5.2)", ZLKRI);
    const int NDA = EINAUS.NDA, KRW = EINAUS.KRW;
    const bool screen = NDA == KRW;
    need_lines(6 + 5 + 1 + pre_deformation_lines() + 1);
    recio::write(NDA, MN ? FAILS_AT_T0_MN : FAILS_AT_T0_KN, std::string(6, ' '), std::string(6, ' '), ZLKRI,
                 ZZ, std::string(6, ' '), std::string(6, ' '), M, entry, std::string(6, ' '));
    if (!screen)
        recio::write(KRW, MN ? FAILS_AT_T0_MN : FAILS_AT_T0_KN, std::string(1, ' '), std::string(1, ' '),
                     ZLKRI, ZZ, std::string(1, ' '), std::string(1, ' '), M, entry, std::string(1, ' '));
    write_no_sufficient_safety();
    recio::write(NDA, "( 6X A )", reason);
    if (!screen) recio::write(KRW, "( 1X A )", reason);
    const int more = note_without_self_weight(NDA, 6) + note_pre_deformations(NDA, 6);
    if (!screen) {
        (void)note_without_self_weight(KRW, 1);
        (void)note_pre_deformations(KRW, 1);
    }
    EINAUS.KSU += 6 + 5 + 1 + more;
}

}  // namespace

SectionEquilibrium creep_equilibrium = static_cast<SectionEquilibrium>(&GLGEW);

float mean_creep_coefficient(float PHI1, float PHI2, float BMG1, float BMG2) {
    // The moments the creep steps apply: a g2 that relieves the girder is dropped there (the loads on the
    // top chord never relieve it of its self weight), so it has no share; weighted with it, the mean ran
    // away as g1 + g2 went to 0 (2.05, 4.06, 7.91).
    const float M2 = BMG2 > 0.0f ? BMG2 : 0.0f;
    float PHM = PHI1;
    if (PHI2 > 0.0f && BMG1 + M2 > 0.0f)
        PHM = (BMG1 * (1.0f + PHI1) + M2 * (1.0f + PHI2)) / (BMG1 + M2) - 1.0f;
    // Two decimals, halves away from zero (as NINT, without its integer range).
    return ANINT(100.0f * PHM) / 100.0f;
}

bool KRIECH(Outlines& O, Bars& B, Tendons& T, LawFitWork& W, LawPlot& LP, float ZZ, float ZLKRI, float BMG1,
            float BMG2, float BMG1KS, int& IZ, int KDIN, float& PHI1, float& PHI2, float& PHIM) {
    const float FCSR = T.FCSR;
    if (!(FCSR >= 0.0f && FCSR < 1.0f))
        throw ProgrammingError("KRIECH: a prestress loss outside [0, 1) passed the input");
    if (KDIN == 2) throw ProgrammingError("KRIECH: creep of UHPFRC without fibre record passed the input");
    const int NV = DIMS.NV;

    // 1. No fit reports from the law rebuild; the records the step changes are saved.
    STEU.LWGS = 0;
    float SIGC = 0.0f;
    Saved S{BEKL, BEKO.EC, SOBE};

    // 2. First call of the creep coefficients: the first stage and the class at t0.
    float CKLN = 0.0f;
    int KL1 = 0, KL2 = 0, KLC = 0;
    const bool uhpfrc = KDIN == 3;
    auto coefficients = [&](CreepCall CALL) {
        if (uhpfrc)
            KRZ_UHFB(PHI1, PHI2, CKLN, SIGC, BMG1KS, KL1, KL2, KLC, CALL);
        else
            KRZAHL(O.XB.view(), O.YBK.view(), ZLKRI, ZZ, PHI1, PHI2, CKLN, SIGC, BMG1KS, KL1, KL2, KLC, CALL);
    };
    coefficients(CreepCall::First);
    if (calculation_aborted()) {
        restore(S);
        return true;
    }

    // 3. Loaded before 28 days with a class at t0: the concrete stress at t0 decides on nonlinear creep.
    if (KLC != 0) {
        const bool prestressed = NV > 0;
        const bool warn = prestressed && FCSR == 0.0f;
        const int NDA = EINAUS.NDA;
        need_lines(warn ? 43 : 41);
        recio::write(NDA, HEAD);
        recio::write(NDA, EINH.KEH == 2 ? HEAD_MOMENT_KN : HEAD_MOMENT_MN, BMG1KS);
        if (KL1 != 0)
            recio::write(NDA, prestressed ? HEAD_CLASS_PRESTRESSED : HEAD_CLASS, KL1, KL2);
        else
            recio::write(NDA, prestressed ? HEAD_STRENGTH_PRESTRESSED : HEAD_STRENGTH);
        recio::write(NDA, HEAD_END);
        EINAUS.KSU += 5;
        if (warn) {
            recio::write(NDA, PRESTRESS_WARNING);
            EINAUS.KSU += 2;
        }

        // The law of the class at t0, with the builder's default limit strains and the formula modulus.
        Dehn& D = DEHN;
        D.EPSZ = D.EPS2 = D.EPSD = D.EPSZV = D.EPSDV = D.EPSDU = D.EPSBZ = 0.0f;
        BEKO.EC = 0.0f;
        BEKL.IKLS = KLC;
        BEKL.IBW = INT(CKLN);
        BEKL.IBW1 = KL1;
        BEKL.IBW2 = KL2;
        float GAMACS = 0.0f, A0 = 0.0f;
        if (!uhpfrc) {
            BEKOAP(CKLN, NV, GAMACS, BEKO.EC, A0, BEKO.ALFAE, PHIM, BEKO.ALFAR, BEKO.ALFAD, BEKO.ALFAER, W,
                   KDIN, 1, LP.XZP.view(), LP.YZP.view(), LP.NZP.view(), IZ);
        } else if (CKLN == 0.0f) {
            UHFBT0(CKLN, PHIM, GAMACS);
        } else {
            UHFB_LAW(BEKO.EC, PHIM, GAMACS);
        }
        if (input_aborted()) {
            restore(S);
            return true;
        }
        BETON(CKLN, BEKO.ALFAD, BEKO.FFCM, GAMACS, 0, BEKO.EC, A0, BEKO.ALFAE, PHIM, KDIN);

        // Full prestress: the forces of the input include the loss.
        const float KEEP = 1.0f - FCSR;
        for (int I = 1; I <= NV; ++I) T.ZV(I) = T.ZV(I) / KEEP;

        // State of the critical section under the 1.0-fold self-weight moment.
        STEU.LU = 0;
        VERF.LG = 0;
        VERF.LW = 0;
        VERF.LR = 0;
        LAST.RMX = BMG1KS;
        LAST.RMY = 0.0f;
        int LUMK = 0;
        creep_equilibrium(O.XB.view(), O.YBK.view(), B.XF.view(), B.YFK.view(), B.FE.view(), T.XV.view(),
                          T.YV.view(), T.FV.view(), T.ZV.view(), O.XD.view(), O.YD.view(), O.XDZ.view(),
                          O.YDZ.view(), B.XFZ.view(), B.YFZ.view(), T.XVZ.view(), T.YVZ.view(), B.EF.view(),
                          B.BETF.view(), B.BFU.view(), B.EMF.view(), B.SIGE.view(), T.EV.view(),
                          T.BETV.view(), T.BVU.view(), T.EMV.view(), T.SIGV.view(), LUMK, 0, 0, 0, 1);
        // A state given up does not carry the self-weight moment: no edge stress, and no creep coefficient
        // of the load case, may rest on it.
        if (calculation_aborted() || STEU.LM < 0) {
            for (int I = 1; I <= NV; ++I) T.ZV(I) = T.ZV(I) * KEEP;
            restore(S);
            if (calculation_aborted()) return true;
            // Below the least moment the section carries within the limits, with the full prestress on the
            // young concrete: shown to have no state, the girder fails at the start of loading.
            const float entry = LOAD_DIRECTION.least_admissible;
            if (shown_without_state(BMG1KS, entry)) {
                fails_at_loading_age(ZLKRI, ZZ, BMG1KS, entry);
                return false;
            }
            abort_state_lost(BMG1KS);
            return true;
        }

        const Verf& V = VERF;
        const float SHF = V.TM / V.RM;
        const float SIGRD = deformation_stress(V.RD);
        const float SIGRZM = V.RZM < 0.0f ? deformation_stress(V.RZM) : 0.0f;
        const float BETAG = V.BETA * 180.0f / STEU.PI;
        const float GAMAG = V.GAMA * 180.0f / STEU.PI;

        const bool MN = EINH.KEH == 1;
        if (MN) {
            recio::write(NDA, STATE_MOMENTS_MN, V.RM, V.TM, SHF);
            recio::write(NDA, STATE_FORCE_MN, LAST.ANK);
        } else {
            recio::write(NDA, STATE_MOMENTS_KN, V.RM, V.TM, SHF);
            recio::write(NDA, STATE_FORCE_KN, LAST.ANK);
        }
        recio::write(NDA, STATE_ITERATIONS, V.LG);
        recio::write(NDA, STATE_STRAINS, V.RD, V.RZ, V.RBZ);
        if (V.RZM >= 0.0f)
            recio::write(NDA, MN ? STATE_STRESS_MN : STATE_STRESS_KN, SIGRD);
        else
            recio::write(NDA, MN ? STATE_STRESSES_MN : STATE_STRESSES_KN, SIGRD, SIGRZM, V.RZM);
        recio::write(NDA, STATE_ANGLES_HEAD, V.LW);
        recio::write(NDA, STATE_ANGLES, V.BETA, BETAG, V.GAMA, GAMAG);
        EINAUS.KSU += 8;
        if (TOLG.ZUS != 0) {
            recio::write(NDA, TOLERANCE_ONLY);
            EINAUS.KSU += 1;
        }

        for (int I = 1; I <= NV; ++I) T.ZV(I) = T.ZV(I) * KEEP;
        restore(S);
        // Edge stress in N/mm^2, compression positive.
        SIGC = EINH.KEH == 2 ? -SIGRD / 1000.0f : -SIGRD;

        // 4. Second call: nonlinear creep with that stress, and the second stage.
        coefficients(CreepCall::Second);
        if (calculation_aborted()) return true;
    }

    // 5. Mean creep coefficient of the two stages.
    PHIM = mean_creep_coefficient(PHI1, PHI2, BMG1, BMG2);
    return true;
}

}  // namespace talvor
