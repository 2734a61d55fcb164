// The checks that close a reported pass (the given-load pass and every final pass): the check of the
// critical section in the ultimate limit state with the verdicts under permanent loads, the critical line
// load that the iterated midspan moment leaves, the new calculation with all loads once the girder has
// proved stable under its permanent loads, and the shear and torsion checks at the support with the
// trigger of the strut post-iteration.
#include <cmath>
#include <string>
#include <string_view>

#include "checks/support_checks_din.h"
#include "checks/support_checks_en.h"
#include "checks/support_checks_uhpfrc.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis_call.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "section/ultimate_check.h"

namespace talvor {

namespace {

constexpr const char* STABLE =
    "( 6X '****> Der Träger bleibt unter' F5.2 '-fachen ständigen Lasten stabil. <*****' )";
constexpr const char* NEW_CALCULATION =
    "( 6X 'Neue Berechnung mit ständiger  u n d  veränderlicher Last' /"
    " 6X 57('=') )";
// A final pass whose section refuses the iterated moment, or whose deflection lies beyond L/n and its
// band, has no critical load to report (the strut post-iteration: no load of the used-up struts).
constexpr const char* NO_CRITICAL_LOAD =
    "( / A '***> Keine kritische Last gefunden: M_Rd/M_Ed,res =' F6.3 ' < 1 <***' )";
constexpr const char* NO_STRUT_LOAD =
    "( / A '***> Keine Last bei ausgenutzten Druckstreben: M_Rd/M_Ed,res =' F6.3 ' < 1 <***' )";
constexpr const char* NO_CRITICAL_LOAD_DEFLECTION =
    "( / A '***> Keine kritische Last gefunden: v,m =' F7.4 ' m > L/' A ' =' F6.3 ' m <***' )";
// The final pass at the moment of the permanent loads of a girder (or of struts at its supports) that
// fail there.
constexpr const char* FAILS_PERMANENT_KN =
    "( / A '***> ' A ' <***' / A '     My in L/2 =' F11.3 ' kNm aus ' A ':' / A '     keine ' A )";
constexpr const char* FAILS_PERMANENT_MN =
    "( / A '***> ' A ' <***' / A '     My in L/2 =' F11.6 ' MNm aus ' A ':' / A '     keine ' A )";
constexpr const char* STRUT_DONE =
    "( 5X 10('>') ' Nachiteration zur Erfüllung der Bedingung für' /"
    " 16X 'die Druckstrebentragfähigkeit ist bereits erfolgt.   <<<<<<<<<<' )";

// The three forms of the critical-load report: the critical variable load with the uniform factor
// gamma,R on the load moments, the same with the two partial factors alone, and the critical permanent
// load g2 when only the permanent loads were considered.
enum class CriticalLoadForm { GammaR, PartialFactors, Permanent };

// The report in one form on one unit. The report file indents by six blanks and puts its closing
// asterisks at column 61, the control window by one blank and at column 56; the MN form of the gamma,R
// variant has its formula, load and asterisk lines the other way round.
void critical_load_lines(int unit, CriticalLoadForm form, bool window, bool strut, float SFR, float SFLG,
                         float SFLQ, float MBRUCH, float BMG1, float BMG2, float MMITTE, float PKRIT) {
    const bool MN = EINH.KEH == 1;
    // The load of the strut post-iteration is that of the struts at the supports, used up: not the
    // critical load of the girder, and named apart from it.
    const std::string moment = strut ? "das Moment" : "das kritische Moment";
    const std::string Mq = strut ? (form == CriticalLoadForm::Permanent ? "Mg2,Str" : "Mq,Str ") : "krit Mq";
    const std::string load = strut ? (form == CriticalLoadForm::Permanent
                                          ? "Daraus folgt die Last bei ausgenutzten Druckstreben g2,Str ="
                                          : "Daraus folgt die Last bei ausgenutzten Druckstreben q,Str =")
                                   : (form == CriticalLoadForm::Permanent
                                          ? "Daraus folgt für krit. Gleichstreckenlast auf dem OG  g2,kr ="
                                          : "Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr =");
    const Chars<2>& NDK = EINH.NDK;
    const std::string in = window ? "1X" : "6X";
    const std::string stars = window ? "55X" : "60X";
    const std::string fin = (form == CriticalLoadForm::GammaR && MN) ? (window ? "6X" : "1X") : in;
    const std::string fstars = (form == CriticalLoadForm::GammaR && MN) ? (window ? "60X" : "55X") : stars;
    switch (form) {
        case CriticalLoadForm::GammaR:
            recio::write(unit,
                         "( / " + in + " 'Aus dem iterierten Biegemoment in L/2 ergibt sich mit dem' / " +
                             in + " 'einheitlichen Teilsicherheitsbeiwert gamma,R =' F5.2 ' und den' / " +
                             in + " 'Teilsicherheitsbeiwerten für Momente aus ständiger Last =' F5.2 / " +
                             in + " 'und für Momente aus veränderlicher Last  =' F5.2 '  ' A )",
                         SFR, SFLG, SFLQ, moment);
            recio::write(
                unit,
                MN ? "( " + fin +
                         " A ' = (' F8.5 '/' F4.2 '-(' F8.5 '+' F8.5 ')*' F4.2 ')/' F4.2 ' =' F8.5 1X A2 'm' "
                         "/ " +
                         fin + " A F8.5 1X A2 '/m' / " + fstars + " 18('*') )"
                   : "( " + fin +
                         " A ' = (' F8.2 '/' F4.2 ' - (' F8.2 ' +' F8.2 ')*' F4.2 ')/' F4.2 ' =' F8.2 1X A2 "
                         "'m' / " +
                         fin + " A F7.2 1X A2 '/m' / " + fstars + " 18('*') )",
                Mq, MBRUCH, SFR, BMG1, BMG2, SFLG, SFLQ, MMITTE, NDK, load, PKRIT, NDK);
            break;
        case CriticalLoadForm::PartialFactors:
            recio::write(unit,
                         "( / " + in + " 'Aus dem iterierten Biegemoment in L/2 ergibt sich mit den' / " +
                             in +
                             " 'Teilsicherheitsbeiwerten für Momente aus ständiger Last =' F5.2 '  und' / " +
                             in + " 'für Momente aus veränderlicher Last =' F5.2 '  ' A )",
                         SFLG, SFLQ, moment);
            recio::write(
                unit,
                MN ? "( " + in +
                         " A ' = (' F8.5 ' - (' F8.5 ' +' F8.5 ' )*' F5.2 ' ) /' F5.2 ' =' F8.5 1X A2 'm' / " +
                         in + " A F8.5 1X A2 '/m' / " + stars + " 19('*') )"
                   : "( " + in +
                         " A ' = (' F8.2 ' - (' F8.2 ' +' F8.2 ' )*' F5.2 ' ) /' F5.2 ' =' F8.2 1X A2 'm' / " +
                         in + " A F7.2 1X A2 '/m' / " + stars + " 18('*') )",
                Mq, MBRUCH, BMG1, BMG2, SFLG, SFLQ, MMITTE, NDK, load, PKRIT, NDK);
            break;
        case CriticalLoadForm::Permanent:
            recio::write(unit,
                         "( / " + in + " 'Aus dem iterierten Biegemoment in L/2 ergibt sich mit dem' / " +
                             in + " 'Teilsicherheitsbeiwert für Momente aus ständiger Last =' F5.2 / " + in +
                             " A )",
                         SFLG, moment);
            recio::write(unit,
                         MN ? "( " + in +
                                  " A ' = (' F8.5 ' - ' F8.5 ' *' F5.2 ' ) /' F5.2 ' =' F8.5 1X A2 'm' / " +
                                  in + " A F8.5 1X A2 '/m' / " + stars + " 19('*') )"
                            : "( " + in + " A ' = (' F8.2 '" + (window ? " - (" : " - ") +
                                  "' F8.2 ' *' F5.2 ' ) /' F5.2 ' =' F8.2 1X A2 'm' / " + in +
                                  " A F7.2 1X A2 '/m' / " + stars + " 19('*') )",
                         Mq, MBRUCH, BMG1, SFLG, SFLG, MMITTE, NDK, load, PKRIT, NDK);
            break;
    }
}

constexpr const char* FAILS_UNDER_PERMANENT =
    "( / 5X '***> Der Träger versagt bereits unter' F5.2 '-facher ständiger Belastung. <***' / )";

constexpr const char* FAILS_WITH_CREEP_REPORT =
    "( / 5X '***> Der Träger versagt bereits unter' F5.2 '-facher ständiger Belastung <***' /"
    " 5X '***>' 7X 'und Kriecheinfluß am Ende des betrachteten Zeitraums.' 6X '<***' / )";

constexpr const char* FAILS_WITH_CREEP_WINDOW =
    "( / 1X '***> Der Träger versagt bereits unter' F5.2 '-facher ständiger Belastung <***' /"
    " 1X '***>' 7X 'und Kriecheinfluß am Ende des betrachteten Zeitraums.' 6X '<***' / )";

}  // namespace

void GirderAnalysis::critical_section_check() {
    if (sectionCheckFake != nullptr) {
        sectionCheckFake(*this);
        return;
    }
    const SectionBars bars{B.XF.view(),   B.YFK.view(), B.FE.view(),  B.EF.view(),
                           B.BETF.view(), B.BFU.view(), B.EMF.view(), B.SIGE.view()};
    const SectionTendons tendons{T.XV.view(),   T.YV.view(),  T.FV.view(),  T.ZV.view(),  T.EV.view(),
                                 T.BETV.view(), T.BVU.view(), T.EMV.view(), T.SIGV.view()};
    const EquilibriumFrames frames{O.XD.view(),  O.YD.view(),  O.XDZ.view(), O.YDZ.view(),
                                   B.XFZ.view(), B.YFZ.view(), T.XVZ.view(), T.YVZ.view()};
    // The verdict of the given-load pass follows a displacement beyond L/n at every output level, and its
    // block names v,m and L/n.
    LAUFGL(O.XB.view(), O.YBK.view(), bars, tendons, frames, DHKR,
           ExceededDeflection{K3 == 1 && LVSG == 3, VLSG, HKRI, ENDE.UMAX});
}

bool GirderAnalysis::support_check(float TSUP) {
    // An inverted T would be split into the plates of a T: its strut ratio would mean nothing.
    if (KOPFST != 0 || KDIN < 0) return false;
    TOMOS = TSUP;
    if (supportCheckFake != nullptr) {
        supportCheckFake(*this);
        return true;
    }
    // The loads on the top chord as the girder carries them: when their factored moments add up to 0 or
    // less, the girder drops both (the stage of the loads), and the support checks do as well.
    const float BMUG2S = SFR * SFLG * (TL8 * G2), BMUQS = SFR * SFLQ * (TL8 * QOG);
    const bool dropped = !(BMUG2S + BMUQS > 0.0f);
    const float G2S = dropped ? 0.0f : G2, QOGS = dropped ? 0.0f : QOG;
    auto* check = KDIN == 0 ? &SCHUTO : KDIN == 1 ? &QKT_EN : &QKT_UHFB;
    check(O.XB.view(), O.YBA.view(), O.XDZ.view(), O.YDZ.view(), O.XD.view(), O.YD.view(), B.FE.view(),
          B.YFA.view(), T.YV.view(), T.FV.view(), T.ZV.view(), EG0, EG, G2S, QOGS, TSUP, VLAG, TOMST, TRDM1,
          VRDM, VTV1, COTT, TRDM2, VRDMTV, VTV, MAUS);
    return true;
}

bool GirderAnalysis::strut_final() const {
    return K3 == IU + 3 && LSTR;
}

bool GirderAnalysis::critical_load_admitted() const {
    // The final pass at the largest moment whose step kept every limit: that step judged it.
    if (K3 == IU + 3 && !strut_final() && MLOW > 0.0f && MFINAL == MLOW) return true;
    // M_Rd/M_Ed,res of the pass at least 1 within the tolerance of the maximum-load iteration, and
    // (the critical load) the deflection within L/n and its band.
    if (SFU < 1.0f && !within_iteration_tolerance(1.0f - SFU)) return false;
    return strut_final() || !beyond_deflection_limit(U2);
}

void GirderAnalysis::no_critical_load_lines(int unit, bool window) const {
    const std::string in = window ? " " : "      ";
    const bool resistance = SFU < 1.0f && !within_iteration_tolerance(1.0f - SFU);
    if (resistance)
        recio::write(unit, strut_final() ? NO_STRUT_LOAD : NO_CRITICAL_LOAD, in, SFU);
    else
        recio::write(unit, NO_CRITICAL_LOAD_DEFLECTION, in, std::fabs(U2), limit_name(ENDE.UMAX), HKRI);
}

void GirderAnalysis::permanent_failure_lines(int unit, int IN) const {
    const std::string in(static_cast<std::size_t>(IN), ' ');
    const bool weight = KPHI != 0;  // only the permanent loads are considered: g1 is the floor
    const char* what = LPERM == 2
                           ? (weight ? "Die Druckstreben am Auflager versagen bereits unter der Eigenlast"
                                     : "Die Druckstreben am Auflager versagen bereits unter ständiger Last")
                           : (weight ? "Der Träger versagt bereits unter seiner Eigenlast"
                                     : "Der Träger versagt bereits unter ständiger Last");
    const char* loads =
        weight ? "g1 mit ihrem Teilsicherheitsbeiwert" : "g1 + g2 mit ihren Teilsicherheitsbeiwerten";
    const char* none = LPERM == 2 ? "Last bei ausgenutzten Druckstreben"
                                  : (weight ? "kritische Last g2,kr" : "kritische Last q,kr");
    recio::write(unit, EINH.KEH == 1 ? FAILS_PERMANENT_MN : FAILS_PERMANENT_KN, in, std::string_view(what),
                 in, MPERM, std::string_view(loads), in, std::string_view(none));
}

void GirderAnalysis::critical_load_report() {
    if (LPERM != 0) {
        permanent_failure_lines(EINAUS.KRW, 1);
        if (screen_mode()) return;
        need_lines(4);
        permanent_failure_lines(EINAUS.NDA, 6);
        EINAUS.KSU += 4;
        return;
    }
    if (!critical_load_admitted()) {
        no_critical_load_lines(EINAUS.KRW, true);
        if (screen_mode()) return;
        need_lines(2);
        no_critical_load_lines(EINAUS.NDA, false);
        EINAUS.KSU += 2;
        return;
    }
    const CriticalLoadForm form = KPHI != 0    ? CriticalLoadForm::Permanent
                                  : SFR > 1.0f ? CriticalLoadForm::GammaR
                                               : CriticalLoadForm::PartialFactors;
    const bool strut = strut_final();
    critical_load_lines(EINAUS.KRW, form, true, strut, SFR, SFLG, SFLQ, MBRUCH, BMG1, BMG2, MMITTE, PKRIT);
    lost_bound_line(EINAUS.KRW, true);
    if (screen_mode()) return;
    const int n = (form == CriticalLoadForm::Permanent ? 8 : 7) + (lost_bound() ? 1 : 0);
    need_lines(n);
    critical_load_lines(EINAUS.NDA, form, false, strut, SFR, SFLG, SFLQ, MBRUCH, BMG1, BMG2, MMITTE, PKRIT);
    lost_bound_line(EINAUS.NDA, false);
    EINAUS.KSU += n;
}

bool GirderAnalysis::lost_bound() const {
    return !strut_final() && MLOST > 0.0f && MHIGH == MLOST && MFINAL == MLOW && MLOW > 0.0f;
}

void GirderAnalysis::lost_bound_line(int unit, bool window) const {
    if (!lost_bound()) return;
    const std::string in = window ? "( 1X " : "( 6X ";
    recio::write(
        unit,
        in + (EINH.KEH == 1 ? "'(nach oben begrenzt durch M(L/2) =' F10.6 ' MNm: dort kein Gleichgewicht "
                              "im Querschnitt gefunden)' )"
                            : "'(nach oben begrenzt durch M(L/2) =' F10.3 ' kNm: dort kein Gleichgewicht "
                              "im Querschnitt gefunden)' )"),
        MLOST);
}

void GirderAnalysis::critical_load_paragraph() {
    if (LPERM != 0) {
        permanent_failure_lines(EINAUS.NDA, 6);
        return;
    }
    if (!critical_load_admitted()) {
        no_critical_load_lines(EINAUS.NDA, false);
        return;
    }
    const CriticalLoadForm form = SFR > 1.0f ? CriticalLoadForm::GammaR : CriticalLoadForm::PartialFactors;
    critical_load_lines(EINAUS.NDA, form, false, strut_final(), SFR, SFLG, SFLQ, MBRUCH, BMG1, BMG2, MMITTE,
                        PKRIT);
    lost_bound_line(EINAUS.NDA, false);
}

Stage GirderAnalysis::critical_load() {
    Steu& S = STEU;
    // 1.-3. The load moments of the critical section: M_y of the pass, and the lateral M_z that its
    //       rotation terms left in LAST.RMY. The verdict selector: in the given-load pass at output level 0
    //       the verdict without details, or "keine" once a results page found the deflection limit exceeded.
    //       Output level 3 asks for more report detail (the shear-centre block), not for the verdict of an
    //       exceeded deflection limit that the selector 3 stands for: it gets the details of level 1. At
    //       every output level a deflection limit exceeded in the given-load pass gives "keine" (the check
    //       takes it apart from the selector).
    LAST.RMX = MKRS;
    S.LZA = LDA == 3 ? 1 : LDA;
    if (K3 == 1 && LDA == 0) S.LZA = LVSG != 0 ? LVSG : 2;
    S.LU = 1;
    S.KPNR = 0;
    // 4.-5.
    check_echo();
    critical_section_check();
    S.LZA = LDA;
    // A failure state given up ends the calculation with its message: no verdict rests on it.
    if (input_aborted() || calculation_aborted()) return Stage::Return;
    const int LTV = S.KPNR;

    // 6. Failure under permanent loads.
    if (LTV == -1) {
        if (KPHI > 0) fails_under_permanent_loads();
        if (KPHI < 0) {
            fails_with_creep();
            return Stage::Return;
        }
    }

    // 7. The resistance ratio of the critical section for the table page and the return rules.
    AMR = VERF.RM;
    AMU = BRCH.BRUCHM;
    SFU = AMR != 0.0f ? AMU / AMR : 0.0f;

    // 8. The critical moment: the share of the iterated midspan moment left for the variable load, or for
    //    the permanent line load g2 when only the permanent loads are considered.
    if (KPHI == 0)
        MMITTE = (MBRUCH / SFR - SFLG * (BMG1 + BMG2)) / SFLQ;
    else
        MMITTE = (MBRUCH / SFR - SFLG * BMG1) / SFLG;
    PKRIT = MMITTE / TL8;
    LKRL = true;

    // 9.-12. A final pass at the moment of the permanent loads of a girder that fails there has no
    //        critical load: it says so, and no support check rests on a load the girder does not carry.
    if (K3 != 1 && LPERM == 1) {
        critical_load_report();
        if (KPHI != 0) {
            abort_calculation();
            return Stage::Return;
        }
        return Stage::TablePage;
    }
    if (LTV == -1) return Stage::TablePage;
    if (K3 != 1) {
        critical_load_report();
        if (KPHI != 0) {
            // The critical permanent load is the result of the calculation; it ends here.
            abort_calculation();
            return Stage::Return;
        }
        // The support checks of the final pass carry the variable load of the iterated moment, the
        // critical one when the section admits it.
        QOG = PKRIT;
    }

    // 13. Creep steps 1 and 2 end with the check.
    if (KPHI < 0) return Stage::Return;

    // 14. Stable under the factored permanent loads: the whole analysis again with all loads.
    if (KPHI == 1) {
        recio::write(EINAUS.NDA, STABLE, RECH.SFLG);
        SFLG = RECH.SFLG;
        SFLQ = RECH.SFLP;
        QOG = RECH.BMP;
        KPHI = 0;
        SEITNR();
        recio::write(EINAUS.NDA, NEW_CALCULATION);
        KBW = 6;
        return Stage::Loads;
    }

    // 15.
    return Stage::SupportChecks;
}

Stage GirderAnalysis::support_checks() {
    MAUS = 1;
    if (support_check(TOM2)) LSCH = true;
    if (calculation_aborted()) return Stage::Return;

    // The strut trigger: the post-iteration runs at most once per call.
    const long long NV = NINT_SAT(100.0f * VTV);
    if (K3 == 3 && ITVTV > 0) return Stage::TablePage;
    if (NV <= 103) {
        DRTRF = VTV;
        MDRTRF = D.BMX(MSTT);
        return Stage::TablePage;
    }
    if (ITVTV < 0) {
        recio::write(EINAUS.NDA, STRUT_DONE);
        return Stage::TablePage;
    }
    if (DRTRF > 0.0f) return Stage::StrutStart;
    if (K3 == 1) {
        DRTRF = VTV;
        MDRTRF = D.BMX(MSTT);
        return Stage::StrutStart;
    }
    return Stage::TablePage;
}

void GirderAnalysis::fails_under_permanent_loads() {
    recio::write(EINAUS.NDA, FAILS_UNDER_PERMANENT, RECH.SFLG);
    EINAUS.KSU += 3;
}

void GirderAnalysis::fails_with_creep() {
    if (!screen_mode()) recio::write(EINAUS.NDA, FAILS_WITH_CREEP_REPORT, SFLG);
    recio::write(EINAUS.KRW, FAILS_WITH_CREEP_WINDOW, SFLG);
    abort_calculation();
}

}  // namespace talvor
