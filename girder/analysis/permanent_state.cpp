// The girder under its permanent loads alone: the prestress with gamma_P, the self weight and g2 at their
// characteristic values, no q. Every girder passes through that state before it carries any given load, so
// every verdict answers for it. Where the prestress alone crushes a section unless a moment acts (the
// section carries its moment only from a least moment on), the permanent loads relieve it and act with
// their favourable factor 1.0 (DIN EN 1990, Table A.1.2(B): gamma_G,inf); a g2 below 0 lowers the moment
// and acts with gamma_G. The state is judged at the girder's own sections, independent of any given load:
// every section of the grid of the stiffness passes (x/L = 0.10, 0.15, ..., 0.50) in the
// deformation law of the rows, and in the ultimate law of M_Rd, along the load and along the load turned by
// the pre-twist there. A section shown to carry no state under its moment there (the search along the load
// direction found the least moment carried within the limits above it) makes the girder fail under its
// permanent loads: the given-load pass gives way to the page that names the section, and no critical load
// is iterated.
#include <cmath>
#include <string>
#include <string_view>

#include "frame/pre_deformation_notes.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/pages/table_page.h"
#include "girder/records.h"
#include "girder/rows/pass_sections.h"
#include "platform/record_io.h"
#include "section/equilibrium.h"
#include "section/records.h"
#include "section/ultimate_check.h"

namespace talvor {

namespace {

// The sections of the check: the grid of the stiffness pass from x/L = 0.10 to midspan.
constexpr int GRID_SECTIONS = 9;
constexpr float GRID_START = 0.1f, GRID_STEP = 0.05f;

constexpr const char* FAILS_HEAD =
    "( A '***> Der Träger versagt bereits unter ständiger Last allein <***' /"
    " A '     (g1 + g2' F5.2 '-fach, ohne q; Vorspannung mit gamma_P =' F5.2 '):' )";
constexpr const char* FAILS_SECTION_MN =
    "( A '     im Schnitt x/L =' F5.2 ' (x =' F7.3 ' m) trägt kein Dehnungszustand innerhalb' /"
    " A '     der Grenzen der Arbeitslinie ' A ' das Moment' /"
    " A '     My =' F11.6 ' MNm (erst ab' F11.6 ' MNm; darunter überschreitet' /"
    " A '     die Vorspannung die Grenzen)' )";
constexpr const char* FAILS_SECTION_KN =
    "( A '     im Schnitt x/L =' F5.2 ' (x =' F7.3 ' m) trägt kein Dehnungszustand innerhalb' /"
    " A '     der Grenzen der Arbeitslinie ' A ' das Moment' /"
    " A '     My =' F11.3 ' kNm (erst ab' F11.3 ' kNm; darunter überschreitet' /"
    " A '     die Vorspannung die Grenzen)' )";
constexpr int FAILS_LINES = 6;
// The head of the final block of a maximum-load iteration that has no step to make.
constexpr const char* NO_ITERATION =
    "( 6X 'ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE' F7.2 ' m' /"
    " 6X 'ohne Iterationsschritt: kein Moment ab den ständigen Lasten ist tragbar' /"
    " 6X 72('=') )";

}  // namespace

float GirderAnalysis::permanent_alone_moment(float XI) const {
    // The midspan moment of g1 + g2 at their characteristic values (a g2 that lowers it with gamma_G), and
    // its distribution: the uniform part as a parabola, the increase of a duo-pitch girder's self weight
    // towards midspan as the load growing linearly from the supports.
    const float M = BMG1 + (BMG2 < 0.0f ? SFLG : FAVOURABLE_PERMANENT) * BMG2;
    return (M - BMGD) * 4.0f * XI * (1.0f - XI) + BMGD * (3.0f * XI - 4.0f * (XI * XI * XI));
}

bool GirderAnalysis::judge_permanent_section(const PassSections& S, float XI) {
    // One section at x/L = XI: true when it is shown to carry no state under its moment in one of the
    // laws (permanentState then names it). Made for the sections of prestressed girders, whose least
    // carried moment the search along the load direction finds; a section whose state the equilibrium only
    // does not find, without showing that none exists, is not judged here (the passes meet it and name it),
    // and an equilibrium that aborts ends the calculation with its message, as in a pass.
    interpolate_section(S, XI);
    const float M = permanent_alone_moment(XI);
    // One call under the moments RMX, RMY in the pass mode LU (STEU.LU); true when its law leaves the
    // section without a state below the least moment it carries (permanentState then names it).
    const auto shown = [&](int LU, float RMY) {
        STEU.LU = LU;
        STEU.LM = 0;
        VERF.LG = VERF.LW = VERF.LR = 0;
        LAST.RMX = equilibrium_moment(M);
        LAST.RMY = RMY;
        int curvature = 0;
        const bool ultimate = LU > 0;
        if (ultimate)
            pass_section_resistance(S, curvature);
        else
            pass_section_equilibrium(S, curvature);
        if (calculation_aborted() || (ultimate ? STEU.LM != NO_ADMISSIBLE_STATE : STEU.LM == 0)) return false;
        const float load = std::hypot(LAST.RMX, LAST.RMY), entry = LOAD_DIRECTION.least_admissible;
        if (!shown_without_state(load, entry)) return false;
        permanentState = {RowWithoutState::Kind::None, 0, XI, load, entry};
        permanentUltimate = ultimate;
        return true;
    };
    // The ultimate law, as the check of the critical section calls it (the failure state alone under the
    // applied moment): along the load, and turned by the pre-twist at the section, as the deformed girder
    // turns it. Then the deformation law, as the stiffness pass calls it.
    const float twist = RECH.T0 * std::sin(STEU.PI * XI);
    return shown(1, 0.0f) || (twist != 0.0f && shown(1, equilibrium_moment(M) * twist)) || shown(0, 0.0f);
}

void GirderAnalysis::judge_permanent_state() {
    permanentState = RowWithoutState{};
    permanentUltimate = false;
    // Without a prestressing force every section carries any moment from 0 on.
    bool prestressed = false;
    for (int i = 1; i <= DIMS.NV; ++i) prestressed = prestressed || T.ZV(i) != 0.0f;
    if (!prestressed) return;

    // The controls of the calls are the check's own: no traces, the tolerances of the run.
    Steu& St = STEU;
    const int LU = St.LU, LM = St.LM, LI = St.LI;
    const float DIFW = St.DIFW, DIFZ = St.DIFZ;
    const float RMX = LAST.RMX, RMY = LAST.RMY;
    St.LI = 0;
    use_pass_states(PassStates::Forget);
    // The sections of the grid alone, from the support on: the critical section of a duo-pitch girder
    // depends on the given load, and the state of the permanent loads does not.
    const PassSections S = sections();
    for (int k = 0; k < GRID_SECTIONS; ++k)
        if (judge_permanent_section(S, GRID_START + GRID_STEP * static_cast<float>(k)) ||
            calculation_aborted())
            break;
    St.LU = LU;
    St.LM = LM;
    St.LI = LI;
    St.DIFW = DIFW;
    St.DIFZ = DIFZ;
    LAST.RMX = RMX;
    LAST.RMY = RMY;
}

Stage GirderAnalysis::permanent_state() {
    // Once per call: the re-entry at the loads after a stable permanent-load check meets the same state.
    if (!permanentJudged) {
        judge_permanent_state();
        permanentJudged = true;
        if (calculation_aborted()) return Stage::Return;
    }
    return Stage::GivenLoad;
}

void GirderAnalysis::permanent_alone_lines(int unit, int IN) const {
    const std::string in(static_cast<std::size_t>(IN), ' ');
    const RowWithoutState& R = permanentState;
    const bool MN = EINH.KEH == 1;
    const std::string_view law = permanentUltimate ? "für die Tragfähigkeit" : "für Verformungen";
    recio::write(unit, FAILS_HEAD, in, in, FAVOURABLE_PERMANENT, LAST.GAMVU);
    recio::write(unit, MN ? FAILS_SECTION_MN : FAILS_SECTION_KN, in, R.XI, R.XI * RECH.TLVORH, in, law, in,
                 R.M, R.entry, in);
}

std::string GirderAnalysis::permanent_alone_reason() const {
    return "maßgebend: unter ständiger Last allein kein Dehnungszustand im Schnitt x/L =" +
           rendered("(F5.2)", permanentState.XI);
}

void GirderAnalysis::verdict_without_results(SectionLines lines, int N, const std::string& decided) {
    Einaus& E = EINAUS;
    need_lines(N + 7 + pre_deformation_lines());
    recio::write(E.NDA, "( )");
    (this->*lines)(E.NDA, 6);
    if (!screen_mode()) {
        recio::write(E.KRW, "( )");
        (this->*lines)(E.KRW, 1);
    }
    write_no_sufficient_safety();
    recio::write(E.NDA, "( 6X A )", decided);
    if (!screen_mode()) recio::write(E.KRW, "( 1X A )", decided);
    // The lines beside every verdict on an input the codes would not take.
    const int more = note_without_self_weight(E.NDA, 6) + note_pre_deformations(E.NDA, 6);
    if (!screen_mode()) {
        (void)note_without_self_weight(E.KRW, 1);
        (void)note_pre_deformations(E.KRW, 1);
    }
    E.KSU += N + 6 + more;
    // No result of the pass stands for a resistance, a critical moment or a deformation.
    I = -1;
    AMR = AMU = SFU = 0.0f;
    LKRL = false;
}

void GirderAnalysis::table_without_results(SectionLines lines, float BRUCHM, const std::string& relieving,
                                           void (GirderAnalysis::*paragraph)()) {
    Einaus& E = EINAUS;
    if (E.NTB <= 0) return;
    const int NDA = E.NDA, NRS = E.NRS;
    E.NRS = NRSTAB;
    TABELL_HEAD(K3, IU, BRUCHM, relieving);
    recio::write(E.NDA, "( )");
    (this->*lines)(E.NDA, 6);
    if (paragraph != nullptr) (this->*paragraph)();
    NRSTAB = E.NRS;
    E.NDA = NDA;
    E.NRS = NRS;
}

Stage GirderAnalysis::permanent_failure_page() {
    // The section and its moment in place of the given-load pass, the verdict "keine" and what decided, in
    // the report, on the control window and in the short-form table.
    verdict_without_results(&GirderAnalysis::permanent_alone_lines, FAILS_LINES, permanent_alone_reason());
    STEU.KPNR = -1;
    table_without_results(&GirderAnalysis::permanent_alone_lines, MMITTE, relieving_loads_text(), nullptr);
    // Creep steps 1 and 2 and the permanent-load check of large imperfections end here; the creep procedure
    // ends with them (KPHI 0 tells the calculation control so).
    if (KPHI < 0) {
        KPHI = 0;
        return Stage::Return;
    }
    KPHI = 0;
    return Stage::ReturnRules;
}

Stage GirderAnalysis::permanent_failure_final() {
    // The maximum-load iteration of a girder that fails under its permanent loads alone: no step can carry
    // them, and there is no critical load. Its final block says so, with the verdict.
    Einaus& E = EINAUS;
    K3 = 3;
    LPERM = 1;
    permBeyond = LimitBeyond{LimitBeyond::Kind::PermanentAlone, 0.0f, permanentState};
    const auto lines = [&](int unit, int IN) {
        recio::write(unit, "( )");
        permanent_alone_lines(unit, IN);
        recio::write(unit, "( A '     keine kritische Last q,kr' )",
                     std::string(static_cast<std::size_t>(IN), ' '));
    };
    SEITNR();
    recio::write(E.NDA, NO_ITERATION, RECH.TLVORH);
    lines(E.KRW, 1);
    if (!screen_mode()) lines(E.NDA, 6);
    write_no_sufficient_safety();
    recio::write(E.NDA, "( 6X A )", permanent_alone_reason());
    if (!screen_mode()) recio::write(E.KRW, "( 1X A )", permanent_alone_reason());
    E.KSU += 3 + FAILS_LINES + 2 + 5;
    if (E.NTB > 0) {
        const int NDA = E.NDA, NRS = E.NRS;
        E.NRS = NRSTAB;
        TABELL_HEAD(K3, IU, permanent_alone_moment(0.5f));
        lines(E.NDA, 6);
        NRSTAB = E.NRS;
        E.NDA = NDA;
        E.NRS = NRS;
    }
    return Stage::Return;
}

}  // namespace talvor
