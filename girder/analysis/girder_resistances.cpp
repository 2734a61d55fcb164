// Section resistances of the girder analysis: failure and limit moment at midspan, the critical section of
// a duo-pitch girder (height formula, scan and the choice between them), the quantities of the critical
// section that every later stage reads, and its failure and limit moment.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "frame/geometry_helpers.h"
#include "frame/girder_origin.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "frame/section_listing.h"
#include "girder/analysis/girder_analysis_call.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/critical_section.h"
#include "section/equilibrium.h"
#include "section/records.h"

namespace talvor {

namespace {

constexpr const char* MIDSPAN_TITLE =
    "( // 6X 'TRAGVERHALTEN DES QUERSCHNITTS IN TRÄGERMITTE' ' (Trägerhöhe =' F5.2 ' m)' /"
    " 6X 45('=') )";
constexpr const char* MEAN_VALUES_KN =
    "( 6X 'mit rechnerischen Mittelwerten der Werkstoffkennwerte' /"
    " 6X 'TRAGMOMENT M_Rd =' F11.3 1X A2 'm , RANDVERZERRUNGEN eps_c2 =' 1P E10.3 /"
    " 6X 32('-') 20X 'eps_s1 =' E10.3 )";
constexpr const char* MEAN_VALUES_MN =
    "( 6X 'mit rechnerischen Mittelwerten der Werkstoffkennwerte' /"
    " 6X 'TRAGMOMENT M_Rd =' F11.6 1X A2 'm , RANDVERZERRUNGEN eps_c2 =' 1P E10.3 /"
    " 6X 32('-') 20X 'eps_s1 =' E10.3 )";
constexpr const char* LAW_TENDONS =
    "( 6X 'mit Betonwerkstoffbeziehung für Sigma,' A1 ' (gamma_p,fav=' F5.3 ') :' )";
constexpr const char* LAW = "( 6X 'mit Betonwerkstoffbeziehung für Sigma,' A1 ' :' )";
constexpr const char* MOMENT_KN =
    "( 6X 'GRENZTRAGMOMENT M_R' A1 ' =' F11.3 1X A2 'm, RANDVERZERRUNGEN eps_c2 =' 1P E10.3 /"
    " 6X 37('-') 19X 'eps_s1 =' E10.3 )";
constexpr const char* MOMENT_MN =
    "( 6X 'GRENZTRAGMOMENT M_R' A1 ' =' F11.6 1X A2 'm, RANDVERZERRUNGEN eps_c2 =' 1P E10.3 /"
    " 6X 37('-') 19X 'eps_s1 =' E10.3 )";
constexpr const char* FIBRE_STRAIN = "( 47X 'Dehnung Fasern eps_cf =' 1P E10.3 )";

constexpr const char* CRITICAL_SET =
    "( 7X '>>>>>>>>> Kritischer Schnitt gesetzt bei x/L =' F5.2 ' (' F5.2 ' m). <<<<<<<<<' )";
constexpr const char* CRITICAL_TITLE =
    "( // 6X 'TRAGVERHALTEN DES QUERSCHNITTS IM KRITISCHEN SCHNITT x =' F6.2 ' m  =' F5.2 '*L' /"
    " 6X 74('=') /"
    " 6X 'Trägerhöhe =' F6.3 ' m' /"
    " )";
constexpr const char* NOT_PITCHED =
    "( / 6X '***> Satteldachträger: Die Oberkante in Trägermitte (z =' F8.4 ' m) liegt nicht über' /"
    " 6X '***> der Oberkante am Trägerende (z =' F8.4 ' m); kein kritischer Schnitt bestimmbar.' )";

// A failure or limit state given up by the section equilibrium.
constexpr const char* RESISTANCE_LOST =
    "( / 6X '***> Kein Gleichgewicht im Bruch- oder Grenzzustand des Querschnitts ' A ' gefunden:' /"
    " 6X '     kein Grenztragmoment, keine Ergebnisse <***' )";

// No state within the strain limits has its moment in the load direction: the prestress alone takes the
// section beyond them, and no load in that direction brings it back.
constexpr const char* NO_STATE_IN_LOAD_DIRECTION =
    "( / 6X '***> Kein Dehnungszustand innerhalb der Grenzen trägt den Querschnitt ' A ' in' /"
    " 6X '     Lastrichtung (Vorspannung): kein Grenztragmoment, keine Ergebnisse <***' )";

}  // namespace

bool GirderAnalysis::resistance_lost(const char* WHERE) {
    if (STEU.LM >= 0) return false;
    reserve_lines(3);
    tell_both(STEU.LM == NO_ADMISSIBLE_STATE ? NO_STATE_IN_LOAD_DIRECTION : RESISTANCE_LOST,
              std::string_view(WHERE));
    abort_calculation();
    return true;
}

void GirderAnalysis::resistance_block(bool title, float MRD, float MGR) {
    const int NDA = EINAUS.NDA;
    const bool MN = EINH.KEH == 1;
    const Chars<2>& NDK = EINH.NDK;
    const Brch& R = BRCH;
    if (SICH.SFR > 1.0f) {
        // Mean material values with the uniform factor gamma_R: the failure moment only.
        reserve_lines((title ? 7 : 3) + TOLG.BRU);
        if (title) recio::write(NDA, MIDSPAN_TITLE, D.HH(MST));
        recio::write(NDA, MN ? MEAN_VALUES_MN : MEAN_VALUES_KN, MRD, NDK, R.RDU, R.RZU);
        if (TOLG.BRU != 0) recio::write(NDA, TOLERANCE_ONLY);
        return;
    }
    const bool tendons = DIMS.NV > 0;
    reserve_lines((KDIN > 2 ? 8 : 7) + (title ? 4 : 0) + TOLG.BRU + TOLG.GRE);
    if (title) recio::write(NDA, MIDSPAN_TITLE, D.HH(MST));
    // "d": the ultimate law in the failure state; "m": the deformation law in the limit state.
    if (tendons)
        recio::write(NDA, LAW_TENDONS, "d", LAST.GAMVU);
    else
        recio::write(NDA, LAW, "d");
    recio::write(NDA, MN ? MOMENT_MN : MOMENT_KN, "d", MRD, NDK, R.RDU, R.RZU);
    if (KDIN > 2) recio::write(NDA, FIBRE_STRAIN, R.RFU);
    if (TOLG.BRU != 0) recio::write(NDA, TOLERANCE_ONLY);
    if (tendons) {
        recio::write(NDA, "( )");
        recio::write(NDA, LAW_TENDONS, "m", LAST.GAMVV);
    } else {
        recio::write(NDA, LAW, "m");
    }
    recio::write(NDA, MN ? MOMENT_MN : MOMENT_KN, "m", MGR, NDK, GREN.GRD, GREN.GRZ);
    if (TOLG.GRE != 0) recio::write(NDA, TOLERANCE_ONLY);
}

Stage GirderAnalysis::midspan_resistance() {
    // Failure state and limit state of the midspan section.
    STEU.LU = -1;
    VERF.LG = VERF.LW = VERF.LR = 0;
    LAST.RMX = LAST.RMY = 0.0f;
    equilibrium_echo();
    section_equilibrium(O.YB.view(), B.YF.view());
    if (calculation_aborted() || resistance_lost("in Trägermitte")) return Stage::Return;
    MBRUCH = BRCH.BRUCHM;
    MGRENZ = GREN.GRENZM;
    resistance_block(true, MBRUCH, MGRENZ);
    return Stage::CriticalSection;
}

Stage GirderAnalysis::critical_section() {
    MMITTE = MKRS;
    if (!place_critical_section(true)) return Stage::Return;
    return NH != 0 ? Stage::CriticalResistance : Stage::PermanentState;
}

bool GirderAnalysis::place_critical_section(bool report) {
    const int NB = DIMS.NB, NF = DIMS.NF;
    const float L = RECH.TLVORH;
    DYQ = 0.0f;
    ZLKRI = 0.5f;

    // A duo-pitch girder: every NH other than 0, since the input reads a midspan outline for all of them.
    if (NH != 0) {
        int IMAX = 0, IMIN = 0;
        MIMA(O.YBA.view(), NB, YMAX, YOG0, IMAX, IMIN);
        DYQ = YOG - YOG0;
        D.DYO(1) = -DYQ;
        D.HH(1) = YMAX - YOG0;

        // Height formula: the x/L where the moment of a uniform load over a section height growing
        // linearly from the end to midspan is largest. It needs the midspan top above the end's top.
        const float DH = YOG0 > YOG ? (YMAX - YOG) / (YOG0 - YOG) : 0.0f;
        if (!(YOG0 > YOG) || !std::isfinite(DH * DH)) {
            reserve_lines(3);
            tell_both(NOT_PITCHED, input_z(YOG), input_z(YOG0));
            abort_calculation();
            return false;
        }
        ZLKR0 = 0.5f * (1.0f - DH + std::sqrt(DH * DH - 1.0f));
        ZLKRI = ANINT(100.0f * ZLKR0) / 100.0f;

        // The scan of the half span for the least M_Rd/M_Ed under the loads in hand, in the distribution
        // arrays it borrows; its grid step and grid count are its own copies.
        float DZL = 0.05f, VB_KRI = 0.0f, VKRI = 0.0f;
        int MSCAN = 9, NRSCAN = 0;
        KRIT_TVR(O, B, T, D.BMX.view(), D.VNY.view(), D.VNT.view(), D.ZL.view(), DZL, BMUGQ, BMUG0, BMUGD,
                 ZLKRI, NRSCAN, MSCAN, ZL_KRI, VB_KRI, VKRI, report);
        if (calculation_aborted()) return false;

        // The choice between the formula position and the scan minimum.
        const float STKR = STEU.STKR;
        if (STKR == 0.0f) {
            ZLKRI = ZL_KRI;
        } else if (STKR > 0.0f && STKR < 1.0f) {
            ZLKRI = STKR;
            if (report) recio::write(EINAUS.NDA, CRITICAL_SET, ZLKRI, ANINT(100.0f * L * ZLKRI) / 100.0f);
        }
        // Row 1 of the arrays the scan borrowed.
        D.ZL(1) = 0.0f;
        D.BMX(1) = 0.0f;
        D.VNY(1) = 1.0f;
        D.VNT(1) = 1.0f;
    }

    // Position, moment-shape factors and self-weight moments of the critical section.
    ZZ = L * ZLKRI;
    SZL = std::sin(STEU.PI * ZLKRI);
    FMQ = 4.0f * (ZLKRI - ZLKRI * ZLKRI);
    FMD = 3.0f * ZLKRI - 4.0f * (ZLKRI * ZLKRI * ZLKRI);
    BMKG0 = BMUG0 * FMQ;
    BMKGD = BMUGD * FMD;
    BMG1KS = BMG0 * FMQ + BMGD * FMD;

    // Its outline and bars, interpolated between the end and midspan.
    for (int i = 1; i <= NB; ++i) O.YBK(i) = O.YBA(i) + 2.0f * ZLKRI * (O.YB(i) - O.YBA(i));
    for (int i = 1; i <= NF; ++i) B.YFK(i) = B.YFA(i) + 2.0f * ZLKRI * (B.YF(i) - B.YFA(i));
    float topK = O.YBK(1), topM = O.YB(1);
    for (int i = 2; i <= NB; ++i) {
        topK = std::min(topK, O.YBK(i));
        topM = std::min(topM, O.YB(i));
    }
    DHKR = topK - topM;
    return true;
}

bool GirderAnalysis::critical_resistance_values() {
    const int NB = DIMS.NB;
    STEU.LU = -1;
    VERF.LG = VERF.LW = VERF.LR = 0;
    LAST.RMX = LAST.RMY = 0.0f;
    equilibrium_echo();
    section_equilibrium(O.YBK.view(), B.YFK.view());
    if (calculation_aborted() || resistance_lost("im kritischen Schnitt")) return false;
    MKRU = BRCH.BRUCHM;
    MKRIT = GREN.GRENZM;
    int IMAX = 0, IMIN = 0;
    MIMA(O.YBK.view(), NB, YMAX, YOGKR, IMAX, IMIN);
    HKR = YMAX - YOGKR;
    return true;
}

Stage GirderAnalysis::critical_resistance() {
    if (!critical_resistance_values()) return Stage::Return;
    critical_resistance_block();
    return Stage::PermanentState;
}

void GirderAnalysis::critical_resistance_block() {
    const int NB = DIMS.NB, NF = DIMS.NF, NV = DIMS.NV;
    // Lines of the block: title and moments, and with an output level the section listing.
    int lines = 9;
    if (SICH.SFR <= 1.0f) lines += 4;
    if (LDA != 0) {
        if (NV * NF != 0) lines += 1;
        if (NF > 0)
            lines += std::max(NF, NB) + 5 + (NV >= 12 ? NV / 2 + 5 : NV + 5);
        else
            lines += std::max(NV, NB) + 5;
    }
    need_lines(lines);
    recio::write(EINAUS.NDA, CRITICAL_TITLE, ZZ, ZLKRI, HKR);
    EINAUS.KSU += 6;
    if (LDA != 0)
        XYAUSG(1, O.XB.view(), O.YBK.view(), B.XF.view(), B.YFK.view(), B.FE.view(), T.XV.view(), T.YV.view(),
               T.FV.view(), T.ZV.view());
    resistance_block(false, MKRU, MKRIT);
}

}  // namespace talvor
