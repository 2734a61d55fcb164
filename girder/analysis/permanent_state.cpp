// The combinations of a load case whose moments are least, judged at the girder's own sections before any
// given load: the permanent loads alone (g1 and g2 on their favourable side, frame/load_factors.h: a g2 >= 0
// at 1.0, a g2 < 0 with gamma_G; no q), and under a suction (q < 0) the same with the suction leading
// (gamma_Q). Every girder passes through these states, and every verdict answers for them; a prestressed
// one may fail there, since its prestress (in full over the whole length: the tendons are straight and
// bonded from end to end) crushes a section unless a moment acts, and any girder whose moment turns upward
// is judged against the resistance in that direction.
//
// The sections: the girder end (x = 0, where the prestress acts alone), x/L = 0.025, 0.05 and 0.075, which
// follow the rising depth of a duo-pitch girder near its support, and the grid of the stiffness passes
// (x/L = 0.10, 0.15, ..., 0.50). In each, in the ultimate law of M_Rd (with gamma_P, as the check of the
// critical section calls it: the failure state alone under the applied moment), along the moment and along
// the moment turned by the pre-twist there (as the deformed girder turns it); and where the moment bends
// the girder downward, in the deformation law of the rows (as the stiffness pass calls it). A section shown
// to carry no state (the search along the moment's direction finds the least moment carried above it, or
// none at all in that direction), or whose upward moment lies above M_Rd in its direction, makes the girder
// fail under that combination: the given-load pass gives way to the page that names the section, and no
// critical load is iterated.
//
// The mean-value method has no load moment here to carry gamma_R: a moment below what the section needs
// made gamma_R-fold would carry the section more easily, and with gamma_R on the resistances the laws
// would meet the prestress with their undivided strengths, without any safety. These combinations are
// therefore judged with the laws divided by gamma_R in both variants of record Nr.6
// (materials/gamma_r_laws.h), an upward moment against M_Rd of those laws: the prestress alone then meets
// fcR/gamma_R as it meets fcd with partial factors.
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
#include "materials/gamma_r_laws.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/equilibrium.h"
#include "section/records.h"
#include "section/ultimate_check.h"

namespace talvor {

namespace {

// The sections of the check, from the girder end to midspan.
constexpr float SECTIONS[] = {0.0f,  0.025f, 0.05f, 0.075f, 0.10f, 0.15f, 0.20f,
                              0.25f, 0.30f,  0.35f, 0.40f,  0.45f, 0.50f};

// An upward moment counts as above M_Rd beyond this share of it (the failure state is converged far
// closer).
constexpr float RESISTANCE_ACCURACY = 1.0e-6f;

constexpr const char* FAILS_HEAD_ALONE =
    "( A '***> Der Träger versagt bereits unter ständiger Last allein <***' /"
    " A '     (' A '; Vorspannung mit gamma_P =' F5.2 '):' )";
constexpr const char* FAILS_HEAD_SUCTION =
    "( A '***> Der Träger versagt unter ständiger Last mit Sog q < 0 <***' /"
    " A '     (' A '; Vorspannung mit gamma_P =' F5.2 '):' )";
// The mean-value method: what the laws of these combinations are.
constexpr const char* GAMMA_R_LAWS =
    "( A '     Festigkeiten der Arbeitslinien durch gamma,R =' F5.2 ' geteilt' )";
constexpr const char* BELOW_LEAST_MN =
    "( A '     im Schnitt x/L =' A ' (x =' F7.3 ' m) trägt kein Dehnungszustand innerhalb' /"
    " A '     der Grenzen der Arbeitslinie ' A ' das Moment' /"
    " A '     My =' F11.6 ' MNm (' A F11.6 ' MNm; darunter überschreitet' /"
    " A '     die Vorspannung die Grenzen)' )";
constexpr const char* BELOW_LEAST_KN =
    "( A '     im Schnitt x/L =' A ' (x =' F7.3 ' m) trägt kein Dehnungszustand innerhalb' /"
    " A '     der Grenzen der Arbeitslinie ' A ' das Moment' /"
    " A '     My =' F11.3 ' kNm (' A F11.3 ' kNm; darunter überschreitet' /"
    " A '     die Vorspannung die Grenzen)' )";
constexpr const char* NONE_IN_DIRECTION_MN =
    "( A '     im Schnitt x/L =' A ' (x =' F7.3 ' m) trägt kein Dehnungszustand innerhalb' /"
    " A '     der Grenzen der Arbeitslinie ' A ' das Moment' /"
    " A '     My =' F11.6 ' MNm: in dessen Richtung trägt der Schnitt' /"
    " A '     kein Moment innerhalb der Grenzen' )";
constexpr const char* NONE_IN_DIRECTION_KN =
    "( A '     im Schnitt x/L =' A ' (x =' F7.3 ' m) trägt kein Dehnungszustand innerhalb' /"
    " A '     der Grenzen der Arbeitslinie ' A ' das Moment' /"
    " A '     My =' F11.3 ' kNm: in dessen Richtung trägt der Schnitt' /"
    " A '     kein Moment innerhalb der Grenzen' )";
constexpr const char* ABOVE_RESISTANCE_MN =
    "( A '     im Schnitt x/L =' A ' (x =' F7.3 ' m) übersteigt das nach oben' /"
    " A '     biegende Moment My =' F11.6 ' MNm' /"
    " A '     das Grenztragmoment in seiner Richtung' /"
    " A '     M_Rd =' F11.6 ' MNm' )";
constexpr const char* ABOVE_RESISTANCE_KN =
    "( A '     im Schnitt x/L =' A ' (x =' F7.3 ' m) übersteigt das nach oben' /"
    " A '     biegende Moment My =' F11.3 ' kNm' /"
    " A '     das Grenztragmoment in seiner Richtung' /"
    " A '     M_Rd =' F11.3 ' kNm' )";
constexpr const char* EXTENT = "( A '     insgesamt' I3 ' Schnitte von x/L =' A ' bis' A )";
// Where the girder end and the sections next to it alone fail: how far from the support the sections carry.
constexpr const char* CARRIED_FROM =
    "( A '     die Schnitte tragen erst ab x =' F7.3 ' m vom Auflager (x/L =' F7.4 ')' )";
constexpr int FAILS_LINES = 6;
// The head of the final block of a maximum-load iteration that has no step to make.
constexpr const char* NO_ITERATION =
    "( 6X 'ITERATION DES BIEGEMOMENTS FÜR GEGEBENE TRÄGERLÄNGE' F7.2 ' m' /"
    " 6X 'ohne Iterationsschritt: kein Moment ab den ständigen Lasten ist tragbar' /"
    " 6X 72('=') )";

// The controls of the section equilibrium the check sets for its own calls (no traces, the tolerances of
// the run, no state kept for a pass), given back as the check found them when it ends.
class OwnControls {
  public:
    OwnControls()
        : LU(STEU.LU),
          LM(STEU.LM),
          LI(STEU.LI),
          DIFW(STEU.DIFW),
          DIFZ(STEU.DIFZ),
          RMX(LAST.RMX),
          RMY(LAST.RMY) {
        STEU.LI = 0;
        use_pass_states(PassStates::Forget);
    }
    ~OwnControls() {
        STEU.LU = LU;
        STEU.LM = LM;
        STEU.LI = LI;
        STEU.DIFW = DIFW;
        STEU.DIFZ = DIFZ;
        LAST.RMX = RMX;
        LAST.RMY = RMY;
    }
    OwnControls(const OwnControls&) = delete;
    OwnControls& operator=(const OwnControls&) = delete;

  private:
    int LU, LM, LI;
    float DIFW, DIFZ, RMX, RMY;
};

// x/L of a section as the page names it: two decimals, three between them (0.025).
std::string section_name(float XI) {
    return rendered(NINT_SAT(1000.0f * XI) % 10 != 0 ? "(F6.3)" : "(F5.2)", XI);
}

}  // namespace

float GirderAnalysis::least_moment_at(const LoadFactors& F, float XI) const {
    // The midspan moment of the three loads with the factors of the combination (q of the load case, also
    // in a call that considers only the permanent loads), and its distribution: the uniform part as a
    // parabola, the increase of a duo-pitch girder's self weight towards midspan as the load growing
    // linearly from the supports. Made for 0 <= XI <= 0.5, the half span from the support (the term
    // 3 XI - 4 XI^3 is the moment of that load there only; the moments are symmetric about midspan).
    const float G = F.g1 * BMGD;
    float M = F.g1 * BMG1 + F.g2 * BMG2;
    if (F.q != 0.0f) M += F.q * TL8 * RECH.BMP;
    return (M - G) * 4.0f * XI * (1.0f - XI) + G * (3.0f * XI - 4.0f * (XI * XI * XI));
}

bool GirderAnalysis::judge_least_section(const PassSections& S, const LoadFactors& F, float XI,
                                         LeastMomentFailure& fails, float twist, UpwardMoment* carried) {
    // One section at x/L = XI under the combination F: true when it is shown to carry no state, or an
    // upward moment above M_Rd in its direction (FAILS then counts it, and names it where it is the first
    // from the support, or the one furthest above M_Rd). Made for the sections of prestressed girders,
    // whose least carried moment the search along the moment's direction finds, and for the upward moments
    // of any girder; a section whose state the equilibrium only does not find, without showing that none
    // exists, is not judged here (the passes meet it and name it), and an equilibrium that aborts ends the
    // calculation with its message, as in a pass.
    const float M = least_moment_at(F, XI);
    const float applied = equilibrium_moment(std::fabs(M));
    const bool upward = M < 0.0f && applied > 0.0f;
    bool prestressed = false;
    for (int i = 1; i <= DIMS.NV; ++i) prestressed = prestressed || T.ZV(i) != 0.0f;
    // Without a prestressing force every section carries any downward moment from 0 on.
    if (!prestressed && !upward) return false;
    interpolate_section(S, XI);
    const float RMX = upward ? -applied : applied;
    using Why = LeastMomentFailure::Why;
    const auto fail = [&](Why why, bool ultimate, float load, float entry, float MRD) {
        const float sign = upward ? -1.0f : 1.0f;
        // The first section from the support is named; of upward moments above M_Rd, the one furthest
        // above it.
        const bool name = !fails.any() || (why == Why::AboveResistance && fails.why == Why::AboveResistance &&
                                           load * std::fabs(fails.resistance) > std::fabs(fails.row.M) * MRD);
        if (name) {
            fails.row = {RowWithoutState::Kind::None, 0, XI, sign * load, sign * entry};
            fails.why = why;
            fails.ultimate = ultimate;
            fails.resistance = sign * MRD;
        }
        if (fails.count == 0) fails.firstXI = XI;
        fails.lastXI = XI;
        ++fails.count;
        return true;
    };
    // One call under the moments RMX, RMY in the pass mode LU (STEU.LU).
    const auto shown = [&](int LU, float RMY) {
        STEU.LU = LU;
        STEU.LM = 0;
        VERF.LG = VERF.LW = VERF.LR = 0;
        LAST.RMX = RMX;
        LAST.RMY = RMY;
        int curvature = 0;
        const bool ultimate = LU > 0;
        if (ultimate)
            pass_section_resistance(S, curvature);
        else
            pass_section_equilibrium(S, curvature);
        if (calculation_aborted()) return false;
        const float load = std::hypot(LAST.RMX, LAST.RMY), entry = LOAD_DIRECTION.least_admissible;
        if (!ultimate)
            return STEU.LM != 0 && shown_without_state(load, entry) &&
                   fail(Why::BelowLeast, false, load, entry, 0.0f);
        if (STEU.LM == NO_ADMISSIBLE_STATE) {
            // No state within the limits carries the moment: below the least one carried along its
            // direction, or none is carried there at all.
            if (shown_without_state(load, entry)) return fail(Why::BelowLeast, true, load, entry, 0.0f);
            return entry == 0.0f && fail(Why::NoneInDirection, true, load, 0.0f, 0.0f);
        }
        if (STEU.LM != 0) return false;
        // Without a moment the state of the prestress alone is asked for: carried only where the least
        // moment along the direction searched is 0.
        if (load == 0.0f)
            return shown_without_state(0.0f, entry) && fail(Why::BelowLeast, true, 0.0f, entry, 0.0f);
        // An upward moment against the resistance in its direction (of the laws divided by gamma_R in the
        // mean-value method).
        const float MRD = BRCH.BRUCHM;
        if (upward && load > MRD * (1.0f + RESISTANCE_ACCURACY))
            return fail(Why::AboveResistance, true, load, 0.0f, MRD);
        if (upward && carried != nullptr && MRD > 0.0f &&
            (carried->MRD == 0.0f || load * std::fabs(carried->MRD) > std::fabs(carried->M) * MRD))
            *carried = {XI, -load, -MRD};
        return false;
    };
    // The ultimate law along the moment, and turned by the pre-twist at the section, as the deformed girder
    // turns it. Then, for a downward moment of a prestressed girder, the deformation law, as the stiffness
    // pass calls it. With the twist of a pass, the ultimate law along the moment turned by the whole twist
    // alone (the rest was judged before).
    if (twist != 0.0f) {
        const float turned = (RECH.T0 + twist) * std::sin(STEU.PI * XI);
        return RMX != 0.0f && shown(1, RMX * turned);
    }
    const float pre = RECH.T0 * std::sin(STEU.PI * XI);
    return shown(1, 0.0f) || (pre != 0.0f && RMX != 0.0f && shown(1, RMX * pre)) ||
           (prestressed && !upward && shown(0, 0.0f));
}

bool GirderAnalysis::judge_turned_sections(const LoadFactors& F, float twist, LeastMomentFailure& fails) {
    const OwnControls controls;
    const LawsDividedByGammaR laws(B, T);
    const PassSections S = sections();
    for (const float XI : SECTIONS) {
        (void)judge_least_section(S, F, XI, fails, twist);
        if (calculation_aborted()) break;
    }
    return fails.any();
}

LeastMomentFailure* GirderAnalysis::least_combination(const LoadFactors& F) {
    // The loads of the combination, compared factor by factor: q counts where it is applied with a factor
    // to the full load (the vanishing q of a call under the permanent loads alone, or q = 0, is none).
    const bool full = KPHI == 0 && RECH.BMP != 0.0f;
    const auto q = [full](const LoadFactors& a) { return full && a.qApplied && a.q != 0.0f; };
    const auto same = [&](const LoadFactors& a, const LoadFactors& b) {
        return !a.dropped && a.g1 == b.g1 && a.g2 == b.g2 && q(a) == q(b) && (!q(a) || a.q == b.q);
    };
    if (same(F, leastAlone)) return &aloneFailure;
    if (RECH.BMP < 0.0f && same(F, leastSuction)) return &suctionFailure;
    return nullptr;
}

bool GirderAnalysis::turned_sections_fail(const LoadFactors& F) {
    LeastMomentFailure* fails = least_combination(F);
    if (fails == nullptr || T2 == 0.0f || permanentState.any()) return false;
    if (!judge_turned_sections(F, T2, *fails)) return false;
    permanentState = aloneFailure.any() ? aloneFailure.row : suctionFailure.row;
    return true;
}

void GirderAnalysis::judge_permanent_state() {
    permanentState = RowWithoutState{};
    aloneFailure = suctionFailure = LeastMomentFailure{};
    const Rech& R = RECH;
    // The factors of the two combinations are those of the load case (record Nr.K12), whatever the call
    // considers: every call of a load case judges them alike.
    leastAlone = combination_factors(PermanentSide::Favourable, false, R.BMG2, R.BMP, R.SFLG, R.SFLP);
    leastSuction = combination_factors(PermanentSide::Favourable, true, R.BMG2, R.BMP, R.SFLG, R.SFLP);
    const bool suction = R.BMP < 0.0f;
    // A combination that bends the girder upward at midspan: its lateral-torsional buckling (the bottom
    // chord pressed) lies outside the method, and a line beside every verdict says so, naming the load.
    const bool aloneUp = least_moment_at(leastAlone, 0.5f) < 0.0f;
    const bool suctionUp = suction && least_moment_at(leastSuction, 0.5f) < 0.0f;
    // A suction that lifts the girder only together with a negative g2 needs both loads: the line names
    // the columns of both.
    LoadFactors withoutG2 = leastSuction;
    withoutG2.g2 = 0.0f;
    const bool needsG2 = suctionUp && R.BMG2 < 0.0f && !(least_moment_at(withoutG2, 0.5f) < 0.0f);
    VORF.HEBT = (aloneUp || needsG2 ? 2 : 0) + (suctionUp ? 1 : 0);
    VORF.HEBTXI = VORF.HEBTM = VORF.HEBTMR = 0.0f;

    const OwnControls controls;
    const LawsDividedByGammaR laws(B, T);
    // The sections of the girder alone, from the support on: the critical section of a duo-pitch girder
    // depends on the given load, and the states of these combinations do not.
    const PassSections S = sections();
    UpwardMoment aloneCarried, suctionCarried;
    for (const float XI : SECTIONS) {
        (void)judge_least_section(S, leastAlone, XI, aloneFailure, 0.0f, &aloneCarried);
        if (!calculation_aborted() && suction)
            (void)judge_least_section(S, leastSuction, XI, suctionFailure, 0.0f, &suctionCarried);
        if (calculation_aborted()) break;
    }
    // The upward moment carried nearest to M_Rd, beside every verdict, where no section fails.
    const UpwardMoment& up = suctionUp ? suctionCarried : aloneCarried;
    if (VORF.HEBT != 0 && !aloneFailure.any() && !suctionFailure.any() && up.MRD != 0.0f) {
        VORF.HEBTXI = up.XI;
        VORF.HEBTM = up.M;
        VORF.HEBTMR = up.MRD;
    }
    if (!calculation_aborted()) find_carried_from(S, leastAlone, aloneFailure);
    if (!calculation_aborted() && suction) find_carried_from(S, leastSuction, suctionFailure);
    permanentState = aloneFailure.any() ? aloneFailure.row : suctionFailure.row;
}

void GirderAnalysis::find_carried_from(const PassSections& S, const LoadFactors& F,
                                       LeastMomentFailure& fails) {
    constexpr int N = static_cast<int>(sizeof(SECTIONS) / sizeof(SECTIONS[0]));
    const int n = fails.count;
    if (!fails.any() || fails.firstXI != 0.0f || n >= N || fails.lastXI != SECTIONS[n - 1]) return;
    // The girder end and the sections next to it fail, the section after them carries: the turn lies
    // between them, closed in on by halving.
    float lo = SECTIONS[n - 1], hi = SECTIONS[n];
    const float step = 1.0e-3f / RECH.TLVORH;  // a millimetre
    while (hi - lo > step) {
        const float mid = 0.5f * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        LeastMomentFailure there;
        const bool failsThere = judge_least_section(S, F, mid, there);
        if (calculation_aborted()) return;
        (failsThere ? lo : hi) = mid;
    }
    fails.carriedFrom = hi;
}

Stage GirderAnalysis::permanent_state() {
    // Once per call: the re-entry at the loads after a stable permanent-load check meets the same state.
    if (!permanentJudged) {
        judge_permanent_state();
        permanentJudged = true;
        if (calculation_aborted()) return Stage::Return;
    }
    return Stage::Combinations;
}

int GirderAnalysis::permanent_alone_count() const {
    int n = 0;
    for (const LeastMomentFailure* f : {&aloneFailure, &suctionFailure})
        if (f->any())
            n += FAILS_LINES + (f->count > 1 ? 1 : 0) + (SICH.SFR > 1.0f ? 1 : 0) +
                 (f->carriedFrom >= 0.0f ? 1 : 0);
    return n;
}

void GirderAnalysis::permanent_alone_lines(int unit, int IN) const {
    const std::string in(static_cast<std::size_t>(IN), ' ');
    const bool MN = EINH.KEH == 1;
    for (const bool suction : {false, true}) {
        const LeastMomentFailure& how = suction ? suctionFailure : aloneFailure;
        if (!how.any()) continue;
        const LoadFactors& F = suction ? leastSuction : leastAlone;
        recio::write(unit, suction ? FAILS_HEAD_SUCTION : FAILS_HEAD_ALONE, in, in, combination_name(F),
                     LAST.GAMVU);
        if (SICH.SFR > 1.0f) recio::write(unit, GAMMA_R_LAWS, in, SICH.SFR);
        const RowWithoutState& R = how.row;
        const std::string XI = section_name(R.XI);
        const float X = R.XI * RECH.TLVORH;
        const std::string_view law = how.ultimate ? "für die Tragfähigkeit" : "für Verformungen";
        using Why = LeastMomentFailure::Why;
        switch (how.why) {
            case Why::BelowLeast:
                // An upward moment needs a larger one in its direction: "dem Betrag nach".
                recio::write(unit, MN ? BELOW_LEAST_MN : BELOW_LEAST_KN, in, XI, X, in, law, in, R.M,
                             std::string_view(R.M < 0.0f ? "dem Betrag nach erst ab" : "erst ab"), R.entry,
                             in);
                break;
            case Why::NoneInDirection:
                recio::write(unit, MN ? NONE_IN_DIRECTION_MN : NONE_IN_DIRECTION_KN, in, XI, X, in, law, in,
                             R.M, in);
                break;
            case Why::AboveResistance:
                recio::write(unit, MN ? ABOVE_RESISTANCE_MN : ABOVE_RESISTANCE_KN, in, XI, X, in, R.M, in, in,
                             how.resistance);
                break;
        }
        if (how.count > 1)
            recio::write(unit, EXTENT, in, how.count, section_name(how.firstXI), section_name(how.lastXI));
        if (how.carriedFrom >= 0.0f)
            recio::write(unit, CARRIED_FROM, in, how.carriedFrom * RECH.TLVORH, how.carriedFrom);
    }
}

std::string GirderAnalysis::permanent_alone_reason() const {
    const bool suction = !aloneFailure.any();
    const LeastMomentFailure& how = suction ? suctionFailure : aloneFailure;
    const std::string where = " im Schnitt x/L =" + section_name(how.row.XI);
    const std::string combination = suction ? "unter ständiger Last mit Sog" : "unter ständiger Last allein";
    if (how.why == LeastMomentFailure::Why::AboveResistance)
        return "maßgebend: " + combination + " Moment nach oben über M_Rd" + where;
    return "maßgebend: " + combination + " kein Dehnungszustand" + where;
}

Stage GirderAnalysis::permanent_failure_page() {
    // The section and its moment in place of the given-load pass, the verdict "keine" and what decided, in
    // the report, on the control window and in the short-form table.
    const SectionLines lines = [this](int unit, int IN) { permanent_alone_lines(unit, IN); };
    verdict_without_results(lines, permanent_alone_count(), permanent_alone_reason());
    STEU.KPNR = -1;
    table_without_results(lines, MMITTE, relieving_loads_text(), nullptr);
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
    // The maximum-load iteration of a girder that fails under a combination of least moment: no step can
    // carry its permanent loads, and there is no critical load. Its final block says so, with the verdict.
    Einaus& E = EINAUS;
    K3 = 3;
    LPERM = 1;
    permBeyond = LimitBeyond{LimitBeyond::Kind::PermanentAlone, 0.0f, permanentState};
    const int N = permanent_alone_count();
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
    E.KSU += 3 + N + 2 + 5;
    if (E.NTB > 0) {
        const int NDA = E.NDA, NRS = E.NRS;
        E.NRS = NRSTAB;
        TABELL_HEAD(K3, IU, least_moment_at(aloneFailure.any() ? leastAlone : leastSuction, 0.5f));
        lines(E.NDA, 6);
        NRSTAB = E.NRS;
        E.NDA = NDA;
        E.NRS = NRS;
    }
    return Stage::Return;
}

}  // namespace talvor
