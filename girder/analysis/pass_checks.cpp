// The checks that close a reported pass (the given-load pass and every final pass): the check of the
// critical section in the ultimate limit state with the verdicts under permanent loads, the critical line
// load that the iterated midspan moment leaves, the new calculation with all loads once the girder has
// proved stable under its permanent loads, and the shear and torsion checks at the support with the
// trigger of the strut post-iteration.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "checks/support_checks_din.h"
#include "checks/support_checks_en.h"
#include "checks/support_checks_uhpfrc.h"
#include "frame/pre_deformation_notes.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/pages/table_page.h"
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
// The final pass at the moment of the permanent loads of a girder (or of struts at its supports) that
// fail there.
constexpr const char* FAILS_PERMANENT_KN =
    "( / A '***> ' A ' <***' / A '     My in L/2 =' F11.3 ' kNm aus ' A ':' / A '     keine ' A )";
constexpr const char* FAILS_PERMANENT_MN =
    "( / A '***> ' A ' <***' / A '     My in L/2 =' F11.6 ' MNm aus ' A ':' / A '     keine ' A )";
// The pass of a stiffness pass that ended at a section shown to have no state.
constexpr const char* NO_STATE_MN =
    "( A 'Im Schnitt x/L =' F5.2 ' (x =' F7.3 ' m) trägt kein Dehnungszustand innerhalb der Grenzen' /"
    " A 'der Arbeitslinie für Verformungen das Moment My =' F11.6 ' MNm' )";
constexpr const char* NO_STATE_KN =
    "( A 'Im Schnitt x/L =' F5.2 ' (x =' F7.3 ' m) trägt kein Dehnungszustand innerhalb der Grenzen' /"
    " A 'der Arbeitslinie für Verformungen das Moment My =' F11.3 ' kNm' )";
constexpr const char* NO_STATE_ENTRY_MN =
    "( A '(erst ab' F11.6 ' MNm; darunter überschreitet die Vorspannung die Grenzen):' )";
constexpr const char* NO_STATE_ENTRY_KN =
    "( A '(erst ab' F11.3 ' kNm; darunter überschreitet die Vorspannung die Grenzen):' )";
constexpr const char* NO_STATE_RESULTS =
    "( A 'keine Steifigkeitsverläufe und keine Verformungen nach Theorie II. Ordnung' )";
// The page of a combination that decides: the combination whose shear and torsion checks at the supports
// it shows.
constexpr const char* SUPPORT_COMBINATION =
    "( / 6X 'Nachweise am Auflager für die beurteilte Lastkombination mit der größten' /"
    " 6X 'Druckstrebenausnutzung: ' A )";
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
// What the load of a final pass is: the critical load of the maximum-load iteration, the load of used-up
// struts of the strut post-iteration, or the load of the last step of a strut post-iteration that ended
// without the strut ratio 1.
enum class LoadName { Critical, Struts, LastStrutStep };

// The edit descriptor of a load of the final pass (q,kr, g2,kr, the load of used-up struts or of the last
// strut step): the field of its unit (F7.2 in kN/m, F8.5 in MN/m) with four significant digits at least,
// so that a load below 1 kN/m is not printed to 3 % of itself (0.33).
std::string load_descriptor(float load, bool MN) {
    return significant_descriptor(load, MN ? 8 : 7, MN ? 5 : 2, 4);
}

void critical_load_lines(int unit, CriticalLoadForm form, bool window, LoadName name, float SFR,
                         const LoadFactors& F, float MBRUCH, float BMG1, float BMG2, float MMITTE,
                         float PKRIT) {
    const float SFLG = F.g1, FG2 = F.g2, SFLQ = F.q;
    const bool MN = EINH.KEH == 1;
    const std::string P = load_descriptor(PKRIT, MN);
    // The load of the strut post-iteration is that of the struts at the supports, used up: not the
    // critical load of the girder, and named apart from it; where the post-iteration did not reach the
    // strut ratio 1, it is only the load of its last step.
    const bool permanent = form == CriticalLoadForm::Permanent;
    const std::string moment = name == LoadName::Critical ? "das kritische Moment" : "das Moment";
    const std::string Mq = name == LoadName::Critical ? (permanent ? "krit Mg2" : "krit Mq")
                           : name == LoadName::Struts ? (permanent ? "Mg2,Str" : "Mq,Str ")
                                                      : (permanent ? "Mg2    " : "Mq     ");
    const std::string load =
        name == LoadName::Critical
            ? (permanent ? "Daraus folgt für krit. Gleichstreckenlast auf dem OG  g2,kr ="
                         : "Daraus folgt für krit. Gleichstreckenlast auf dem OG  q,kr =")
        : name == LoadName::Struts
            ? (permanent ? "Daraus folgt die Last bei ausgenutzten Druckstreben g2,Str ="
                         : "Daraus folgt die Last bei ausgenutzten Druckstreben q,Str =")
            : (permanent ? "Daraus folgt die Last des letzten Nachiterationsschritts g2 ="
                         : "Daraus folgt die Last des letzten Nachiterationsschritts q =");
    const Chars<2>& NDK = EINH.NDK;
    const std::string in = window ? "1X" : "6X";
    const std::string stars = window ? "55X" : "60X";
    const std::string fin = (form == CriticalLoadForm::GammaR && MN) ? (window ? "6X" : "1X") : in;
    const std::string fstars = (form == CriticalLoadForm::GammaR && MN) ? (window ? "60X" : "55X") : stars;
    // A relieving g2 (below 0) has a factor of its own (gamma_G,inf): the formula shows each permanent load
    // with its factor, g2 by its magnitude after a minus.
    const bool relieving = F.g2Relieves;
    const std::string M = MN ? "F8.5" : "F8.2";
    switch (form) {
        case CriticalLoadForm::GammaR:
            recio::write(unit,
                         "( / " + in + " 'Aus dem iterierten Biegemoment in L/2 ergibt sich mit dem' / " +
                             in + " 'einheitlichen Teilsicherheitsbeiwert gamma,R =' F5.2 ' und den' / " +
                             in + " 'Teilsicherheitsbeiwerten für Momente aus ständiger Last =' F5.2 / " +
                             in + " 'und für Momente aus veränderlicher Last  =' F5.2 '  ' A )",
                         SFR, SFLG, SFLQ, moment);
            if (relieving)
                recio::write(unit,
                             "( " + fin + " A ' = (' " + M + " '/' F4.2 ' - (' " + M + " '*' F4.2 ' -' " + M +
                                 " '*' F4.2 '))/' F4.2 ' =' " + M + " 1X A2 'm' / " + fin + " A " + P +
                                 " 1X A2 '/m' / " + fstars + " 18('*') )",
                             Mq, MBRUCH, SFR, BMG1, SFLG, -BMG2, FG2, SFLQ, MMITTE, NDK, load, PKRIT, NDK);
            else
                recio::write(
                    unit,
                    MN ? "( " + fin +
                             " A ' = (' F8.5 '/' F4.2 '-(' F8.5 '+' F8.5 ')*' F4.2 ')/' F4.2 ' =' F8.5 1X A2 'm' "
                             "/ " +
                             fin + " A " + P + " 1X A2 '/m' / " + fstars + " 18('*') )"
                       : "( " + fin +
                             " A ' = (' F8.2 '/' F4.2 ' - (' F8.2 ' +' F8.2 ')*' F4.2 ')/' F4.2 ' =' F8.2 1X A2 "
                             "'m' / " +
                             fin + " A " + P + " 1X A2 '/m' / " + fstars + " 18('*') )",
                    Mq, MBRUCH, SFR, BMG1, BMG2, SFLG, SFLQ, MMITTE, NDK, load, PKRIT, NDK);
            break;
        case CriticalLoadForm::PartialFactors:
            recio::write(unit,
                         "( / " + in + " 'Aus dem iterierten Biegemoment in L/2 ergibt sich mit den' / " +
                             in +
                             " 'Teilsicherheitsbeiwerten für Momente aus ständiger Last =' F5.2 '  und' / " +
                             in + " 'für Momente aus veränderlicher Last =' F5.2 '  ' A )",
                         SFLG, SFLQ, moment);
            if (relieving)
                recio::write(unit,
                             "( " + in + " A ' = (' " + M + " ' - (' " + M + " ' *' F5.2 ' -' " + M +
                                 " ' *' F5.2 ' ) ) /' F5.2 ' =' " + M + " 1X A2 'm' / " + in + " A " + P +
                                 " 1X A2 '/m' / " + stars + " 19('*') )",
                             Mq, MBRUCH, BMG1, SFLG, -BMG2, FG2, SFLQ, MMITTE, NDK, load, PKRIT, NDK);
            else
                recio::write(
                    unit,
                    MN ? "( " + in +
                             " A ' = (' F8.5 ' - (' F8.5 ' +' F8.5 ' )*' F5.2 ' ) /' F5.2 ' =' F8.5 1X A2 'm' / " +
                             in + " A " + P + " 1X A2 '/m' / " + stars + " 19('*') )"
                       : "( " + in +
                             " A ' = (' F8.2 ' - (' F8.2 ' +' F8.2 ' )*' F5.2 ' ) /' F5.2 ' =' F8.2 1X A2 'm' / " +
                             in + " A " + P + " 1X A2 '/m' / " + stars + " 18('*') )",
                    Mq, MBRUCH, BMG1, BMG2, SFLG, SFLQ, MMITTE, NDK, load, PKRIT, NDK);
            break;
        case CriticalLoadForm::Permanent:
            recio::write(unit,
                         "( / " + in + " 'Aus dem iterierten Biegemoment in L/2 ergibt sich mit dem' / " +
                             in + " 'Teilsicherheitsbeiwert für Momente aus ständiger Last =' F5.2 / " + in +
                             " A )",
                         SFLG, moment);
            recio::write(
                unit,
                MN ? "( " + in + " A ' = (' F8.5 ' - ' F8.5 ' *' F5.2 ' ) /' F5.2 ' =' F8.5 1X A2 'm' / " +
                         in + " A " + P + " 1X A2 '/m' / " + stars + " 19('*') )"
                   : "( " + in + " A ' = (' F8.2 ' - ' F8.2 ' *' F5.2 ' ) /' F5.2 ' =' F8.2 1X A2 'm' / " +
                         in + " A " + P + " 1X A2 '/m' / " + stars + " 19('*') )",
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

bool GirderAnalysis::support_check(float TSUP, const LoadFactors& F) {
    // An inverted T would be split into the plates of a T: its strut ratio would mean nothing.
    if (KOPFST != 0 || KDIN < 0) return false;
    TOMOS = TSUP;
    supportLoads = F;
    if (supportCheckFake != nullptr) {
        supportCheckFake(*this);
        return true;
    }
    const float G2S = F.dropped ? 0.0f : G2, QOGS = F.dropped || !F.qApplied ? 0.0f : QOG;
    auto* check = KDIN == 0 ? &SCHUTO : KDIN == 1 ? &QKT_EN : &QKT_UHFB;
    check(O.XB.view(), O.YBA.view(), O.XDZ.view(), O.YDZ.view(), O.XD.view(), O.YD.view(), B.FE.view(),
          B.YFA.view(), T.YV.view(), T.FV.view(), T.ZV.view(), EG0, EG, G2S, F, QOGS, TSUP, VLAG, TOMST,
          TRDM1, VRDM, VTV1, COTT, TRDM2, VRDMTV, VTV, MAUS);
    return true;
}

bool GirderAnalysis::strut_final() const {
    return K3 == IU + 3 && LSTR;
}

bool GirderAnalysis::strut_open() const {
    return strut_final() && !stateless.any() &&
           (ended == IterationEnd::StrutCap || ended == IterationEnd::StrutTop ||
            ended == IterationEnd::PassCap || ended == IterationEnd::Cycle);
}

void GirderAnalysis::no_state_lines(int unit, int IN) const {
    const std::string in(static_cast<std::size_t>(IN), ' ');
    const bool MN = EINH.KEH == 1;
    const RowWithoutState& R = stateless;
    recio::write(unit, MN ? NO_STATE_MN : NO_STATE_KN, in, R.XI, R.XI * RECH.TLVORH, in, R.M);
    if (R.entry > 0.0f) recio::write(unit, MN ? NO_STATE_ENTRY_MN : NO_STATE_ENTRY_KN, in, R.entry);
    recio::write(unit, NO_STATE_RESULTS, in);
}

Stage GirderAnalysis::no_state_page() {
    const RowWithoutState& R = stateless;
    if (K3 == 1 && KPHI == 0 && deciding < 0) givenVerdict = 3;
    // The section and its moment in place of the stiffness distributions, the verdict "keine" and what
    // decided, in the report and on the control window.
    verdict_without_results(
        [this](int unit, int IN) { no_state_lines(unit, IN); }, R.entry > 0.0f ? 4 : 3,
        "maßgebend: kein Dehnungszustand innerhalb der Grenzen im Schnitt x/L =" + rendered("(F5.2)", R.XI));

    // The verdicts under the permanent loads, as on a results page without results.
    if (KPHI > 0 && LPERM == 0) fails_under_permanent_loads();
    if (KPHI < 0) {
        fails_with_creep();
        return Stage::Return;
    }
    if (K3 == IU + 3) {
        critical_load_report();
        // With only the permanent loads considered, a girder that fails under them ends its load case with
        // this verdict (no abort), and a creep procedure with it.
        if (KPHI != 0 && LPERM == 1) KPHI = 0;
    }
    // The page of the short-form table: its head, the section, and what a final pass adds.
    table_without_results(
        [this](int unit, int IN) { no_state_lines(unit, IN); }, MBRUCH, {},
        K3 - IU >= 2 ? std::function<void()>([this] { critical_load_paragraph(); }) : nullptr);
    return Stage::ReturnRules;
}

bool GirderAnalysis::critical_load_admitted() const {
    // A pass without the states of all its sections, or an iteration that ended without reaching a limit,
    // has no load to report.
    if (stateless.any() || ended != IterationEnd::AtLimit) return false;
    // The final pass at the largest moment whose step kept every limit: that step judged it.
    if (K3 == IU + 3 && !strut_final() && MLOW > 0.0f && MFINAL == MLOW) return true;
    // M_Rd/M_Ed,res of the pass at least 1 within the tolerance of the maximum-load iteration, and
    // (the critical load) the deflection within L/n and its band.
    if (SFU < 1.0f && !within_iteration_tolerance(1.0f - SFU)) return false;
    return strut_final() || !beyond_deflection_limit(U2);
}

std::vector<std::string> GirderAnalysis::no_critical_load_text() const {
    const bool strut = strut_final();
    const bool MN = EINH.KEH == 1;
    const std::string none =
        strut ? "***> Keine Last bei ausgenutzten Druckstreben: " : "***> Keine kritische Last gefunden: ";
    const std::string ratio = rendered("(F6.3)", strut_ratio());
    const std::string noStrutLoad = "     keine Last bei ausgenutzten Druckstreben <***";
    if (stateless.any())
        return {none + "kein Zustand im Schnitt x/L =" + rendered("(F5.2)", stateless.XI) + " <***"};
    switch (ended) {
        case IterationEnd::AtLimit:
            break;
        case IterationEnd::StrutCap:
            return {"***> Nachiteration nach 20 Schritten abgebrochen: Druckstrebentragfähigkeit" + ratio +
                        " nicht bei 1,",
                    noStrutLoad};
        case IterationEnd::StrutTop:
            return {"***> Druckstreben bis zum größten Moment nicht ausgenutzt (Druckstrebentragfähigkeit" +
                        ratio + "),",
                    noStrutLoad};
        case IterationEnd::Stateless:
            return {"***> Nachiteration endet über einem Moment ohne Zustand im Schnitt x/L =" +
                        rendered("(F5.2)", stepBeyond.row.XI) + ",",
                    "     Druckstrebentragfähigkeit" + ratio + " nicht bei 1, keine Last bei ausgenutzten",
                    "     Druckstreben <***"};
        case IterationEnd::LostBound:
            return {none + "über M(L/2) =" + rendered(MN ? "(F11.6)" : "(F11.3)", MLOST) +
                    (MN ? " MNm" : " kNm") + " kein Gleichgewicht im Querschnitt <***"};
        case IterationEnd::PassCap:
        case IterationEnd::Cycle:
        case IterationEnd::Saturation:
            if (strut)
                return {"***> Nachiteration ohne das Verhältnis 1 beendet (Druckstrebentragfähigkeit" +
                            ratio + "),",
                        noStrutLoad};
            return {none + "die Iteration endete ohne eine Grenze zu erreichen <***"};
    }
    if (SFU < 1.0f && !within_iteration_tolerance(1.0f - SFU))
        return {none + "M_Rd/M_Ed,res =" + rendered("(F6.3)", SFU) + " < 1 <***"};
    return {none + "v,m =" + rendered("(F7.4)", std::fabs(U2)) + " m > L/" + limit_name(ENDE.UMAX) + " =" +
            rendered("(F6.3)", HKRI) + " m <***"};
}

void GirderAnalysis::no_critical_load_lines(int unit, bool window) const {
    const std::string in = window ? "( 1X A )" : "( 6X A )";
    recio::write(unit, "( )");
    for (const std::string& line : no_critical_load_text()) recio::write(unit, in, line);
}

std::string GirderAnalysis::permanent_reason() const {
    const bool MN = EINH.KEH == 1;
    const char* M = MN ? "(F11.6)" : "(F11.3)";
    const std::string unit = MN ? " MNm" : " kNm";
    const LimitBeyond& b = permBeyond;
    switch (b.kind) {
        case LimitBeyond::Kind::Nothing:
            return {};
        case LimitBeyond::Kind::Stability:
            return "maßgebend: eta,kr = Mm,kr/My =" + rendered("(F7.4)", b.value) + " < 1";
        case LimitBeyond::Kind::Deflection:
            return "maßgebend: v,m =" + rendered("(F7.4)", b.value) + " m > L/" + limit_name(ENDE.UMAX) +
                   " =" + rendered("(F6.3)", HKRI) + " m";
        case LimitBeyond::Kind::Resistance:
            return "maßgebend: M_Rd/M_Ed,res =" + rendered("(F6.3)", b.value) + " < 1";
        case LimitBeyond::Kind::NoResistance:
            return "maßgebend: kein Dehnungszustand innerhalb der Grenzen trägt M_Ed,res" +
                   (b.value > 0.0f ? " (erst ab" + rendered(M, b.value) + unit + ")" : std::string());
        case LimitBeyond::Kind::Row:
            return "maßgebend: kein Dehnungszustand im Schnitt x/L =" + rendered("(F5.2)", b.row.XI) +
                   " unter My =" + rendered(M, b.row.M) + unit + " (erst ab" + rendered(M, b.row.entry) +
                   unit + ")";
        case LimitBeyond::Kind::Struts:
            return "maßgebend: Druckstrebentragfähigkeit =" + rendered("(F6.3)", b.value) + " > 1";
        case LimitBeyond::Kind::PermanentAlone:
            return permanent_alone_reason();
    }
    return {};
}

int GirderAnalysis::permanent_failure_count() const {
    return 4 + (permanent_reason().empty() ? 0 : 1);
}

void GirderAnalysis::permanent_failure_lines(int unit, int IN) const {
    const std::string in(static_cast<std::size_t>(IN), ' ');
    const bool weight = KPHI != 0;  // only the permanent loads are considered: g1 is the floor
    const bool alone = permBeyond.kind == LimitBeyond::Kind::PermanentAlone;
    const char* what = alone ? "Der Träger versagt bereits unter ständiger Last allein"
                       : LPERM == 2
                           ? (weight ? "Die Druckstreben am Auflager versagen bereits unter der Eigenlast"
                                     : "Die Druckstreben am Auflager versagen bereits unter ständiger Last")
                           : (weight ? "Der Träger versagt bereits unter seiner Eigenlast"
                                     : "Der Träger versagt bereits unter ständiger Last");
    const char* loads = alone    ? "g1 + g2 1,0-fach mit der Vorspannung"
                        : weight ? "g1 mit ihrem Teilsicherheitsbeiwert"
                                 : "g1 + g2 mit ihren Teilsicherheitsbeiwerten";
    const char* none = LPERM == 2 ? "Last bei ausgenutzten Druckstreben"
                                  : (weight ? "kritische Last g2,kr" : "kritische Last q,kr");
    recio::write(unit, EINH.KEH == 1 ? FAILS_PERMANENT_MN : FAILS_PERMANENT_KN, in, std::string_view(what),
                 in, MPERM, std::string_view(loads), in, std::string_view(none));
    const std::string reason = permanent_reason();
    if (!reason.empty()) recio::write(unit, "( A '     ' A )", in, reason);
}

void GirderAnalysis::critical_load_report() {
    if (LPERM != 0) {
        permanent_failure_lines(EINAUS.KRW, 1);
        if (screen_mode()) return;
        const int n = permanent_failure_count();
        need_lines(n);
        permanent_failure_lines(EINAUS.NDA, 6);
        EINAUS.KSU += n;
        return;
    }
    // A strut post-iteration that ended without the strut ratio 1 shows the load of its last step beside
    // the note that it is none of used-up struts.
    const bool open = strut_open();
    if (!critical_load_admitted() && !open) {
        no_critical_load_lines(EINAUS.KRW, true);
        if (screen_mode()) return;
        const int n = 1 + static_cast<int>(no_critical_load_text().size());
        need_lines(n);
        no_critical_load_lines(EINAUS.NDA, false);
        EINAUS.KSU += n;
        return;
    }
    const CriticalLoadForm form = KPHI != 0    ? CriticalLoadForm::Permanent
                                  : SFR > 1.0f ? CriticalLoadForm::GammaR
                                               : CriticalLoadForm::PartialFactors;
    const LoadName name = open            ? LoadName::LastStrutStep
                          : strut_final() ? LoadName::Struts
                                          : LoadName::Critical;
    const std::vector<std::string> note = open ? no_critical_load_text() : std::vector<std::string>{};
    critical_load_lines(EINAUS.KRW, form, true, name, SFR, iterated, MBRUCH, BMG1, BMG2, MMITTE, PKRIT);
    for (const std::string& line : note) recio::write(EINAUS.KRW, "( 1X A )", line);
    if (screen_mode()) return;
    const int n = (form == CriticalLoadForm::Permanent ? 8 : 7) + static_cast<int>(note.size());
    need_lines(n);
    critical_load_lines(EINAUS.NDA, form, false, name, SFR, iterated, MBRUCH, BMG1, BMG2, MMITTE, PKRIT);
    for (const std::string& line : note) recio::write(EINAUS.NDA, "( 6X A )", line);
    EINAUS.KSU += n;
}

void GirderAnalysis::critical_load_paragraph() {
    if (LPERM != 0) {
        permanent_failure_lines(EINAUS.NDA, 6);
        return;
    }
    const bool open = strut_open();
    if (!critical_load_admitted() && !open) {
        no_critical_load_lines(EINAUS.NDA, false);
        return;
    }
    const CriticalLoadForm form = SFR > 1.0f ? CriticalLoadForm::GammaR : CriticalLoadForm::PartialFactors;
    const LoadName name = open            ? LoadName::LastStrutStep
                          : strut_final() ? LoadName::Struts
                                          : LoadName::Critical;
    critical_load_lines(EINAUS.NDA, form, false, name, SFR, iterated, MBRUCH, BMG1, BMG2, MMITTE, PKRIT);
    if (open)
        for (const std::string& line : no_critical_load_text()) recio::write(EINAUS.NDA, "( 6X A )", line);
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
    reset_written_verdict();
    critical_section_check();
    S.LZA = LDA;
    // A failure state given up ends the calculation with its message: no verdict rests on it.
    if (input_aborted() || calculation_aborted()) return Stage::Return;
    const int LTV = S.KPNR;
    // The verdict of the downward combination's given-load pass, for the other combinations that follow.
    if (K3 == 1 && KPHI == 0 && deciding < 0)
        givenVerdict = written_verdict() != 0 ? written_verdict() : (LTV == -1 ? 3 : 5);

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
        MMITTE = (MBRUCH / SFR - factored_permanent_moment()) / SFLQ;
    else
        MMITTE = (MBRUCH / SFR - SFLG * BMG1) / SFLG;
    PKRIT = MMITTE / TL8;
    LKRL = true;

    // 9.-12. A final pass at the moment of the permanent loads of a girder that fails there has no
    //        critical load: it says so, and no support check rests on a load the girder does not carry.
    if (K3 != 1 && LPERM == 1) {
        critical_load_report();
        // With only the permanent loads considered, the load case ends with this verdict (no abort), and a
        // creep procedure with it.
        KPHI = 0;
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
        recio::write(EINAUS.NDA, STABLE, SFLG);
        // The loads of the full load case follow from KPHI 0 (loads()).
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
    // The loads on the top chord as the girder carries them, each with the factor of its combination: the
    // given load's in the given-load pass, those of the load of an iterated moment in a final pass (the
    // downward combination of that load: both dropped where they add up to 0 or less).
    LoadFactors F = K3 == 1 ? passLoads : downward_factors(G2, QOG, SFLG, SFLQ);
    float torque = TOM2;
    // The checks take the laws of the load case, also on the page of a combination judged with the laws
    // divided by gamma_R: gamma_R acts on them as on the downward combination.
    if (dividing) dividedLaws.reset();
    if (K3 == 1 && deciding >= 0) {
        // The page of a combination that decides: the checks of the combination judged (the downward one
        // among them) whose loads and fork torque press the struts most, named. Each combination's own
        // checks run silently first, with the torque of its pass.
        int worst = -1;
        float strut = givenChecked ? givenStrut : 0.0f;
        MAUS = 0;
        for (int k = 0; k < NCOMB; ++k) {
            Combination& c = combos[k];
            if (!c.judged || !c.hasTorque) continue;
            c.checked = support_check(c.torque, c.F);
            if (calculation_aborted()) return Stage::Return;
            c.strut = strut_ratio();
            if (c.checked && c.strut > strut) {
                strut = c.strut;
                worst = k;
            }
        }
        MAUS = 1;
        if (worst >= 0 || givenChecked) {
            F = worst >= 0 ? combos[worst].F : downward;
            torque = worst >= 0 ? combos[worst].torque : givenTorque;
            need_lines(3);
            recio::write(EINAUS.NDA, SUPPORT_COMBINATION, combination_name(F));
            EINAUS.KSU += 3;
        }
    }
    const bool checked = support_check(torque, F);
    if (dividing) dividedLaws.emplace(B, T);
    if (checked) LSCH = true;
    if (calculation_aborted()) return Stage::Return;
    if (K3 == 1 && KPHI == 0 && deciding < 0) {
        givenChecked = checked;
        givenStrut = strut_ratio();
        givenTorque = TOM2;
    }

    // The strut trigger: the post-iteration runs at most once per call, and follows the downward load (not
    // another combination that the given-load pass reports). It starts on the ratio it brings to 1, the
    // larger of the two interactions, beyond 1.03 in whole hundredths: either one overloaded that far has
    // its load of used-up struts.
    if (K3 == 1 && deciding >= 0) return Stage::TablePage;
    const float VS = strut_ratio();
    const long long NV = NINT_SAT(100.0f * VS);
    if (K3 == 3 && ITVTV > 0) return Stage::TablePage;
    if (NV <= 103) {
        DRTRF = VS;
        MDRTRF = D.BMX(MSTT);
        return Stage::TablePage;
    }
    if (ITVTV < 0) {
        recio::write(EINAUS.NDA, STRUT_DONE);
        return Stage::TablePage;
    }
    if (DRTRF > 0.0f) return Stage::StrutStart;
    if (K3 == 1) {
        DRTRF = VS;
        MDRTRF = D.BMX(MSTT);
        return Stage::StrutStart;
    }
    return Stage::TablePage;
}

void GirderAnalysis::fails_under_permanent_loads() {
    recio::write(EINAUS.NDA, FAILS_UNDER_PERMANENT, SFLG);
    EINAUS.KSU += 3;
}

void GirderAnalysis::fails_with_creep() {
    if (!screen_mode()) recio::write(EINAUS.NDA, FAILS_WITH_CREEP_REPORT, SFLG);
    recio::write(EINAUS.KRW, FAILS_WITH_CREEP_WINDOW, SFLG);
    // A verdict, not an abort: the creep procedure ends with it (KPHI 0 tells the calculation control).
    KPHI = 0;
}

}  // namespace talvor
