// The control stretch around the evaluation pass: the given-load pass with its report and the stop above
// the limit moment, the hand-off of a reported pass to the results page with the verdicts under permanent
// loads and the pause, and to the page of the short-form table (its own page counter, and the
// critical-load paragraph of a final pass), the return rules with the maximum-load question, the start of
// the strut post-iteration, and the common start of the iterations.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/pages/results_page.h"
#include "girder/pages/table_page.h"
#include "girder/records.h"
#include "materials/design_values.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"

namespace talvor {

namespace {

constexpr const char* NO_GIVEN_LOAD =
    "( / 1X 47('*') /"
    " ' *****  Es wird die max. Traglast iteriert *****' /"
    " 1X 47('*') )";
constexpr const char* TRACE_GIVEN_LOAD = "( ' ABLAUFKONTROLLE : BERECHNUNG EINGEGEBENER LASTFALL' )";

constexpr const char* GIVEN_HEAD =
    "( / 6X 'QUERSCHNITTSWERTE FÜR GEGEBENES BIEGEMOMENT UND TRÄGERLÄNGE' F7.2 ' m' /"
    " 6X 68('=') /"
    " 6X 'Teilsicherheitsbeiwerte: ständige Last =' F5.2 '; veränderliche Last =' F5.2 /"
    " )";
constexpr const char* MEAN_VALUES_FACTOR =
    "( 6X 'Berechnung mit Werkstoffmittelwerten - Sicherheitsbeiwert gamma,R =' F5.2 )";

// Midspan moments, unfactored and factored: with the load-moment factor gamma_R, or with the partial
// factors alone. The moments go in as texts of at least three significant digits (significant_field), in
// the field F8.2 (kN) or F8.5 (MN) where that shows them.
constexpr const char* MIDSPAN_MEAN_KN =
    "( 6X 'Biegemomente in Trägermitte :' /"
    " 6X '-aus   Eigenlast ' A ' kNm *Sicherheitsbeiwerte' F5.2 '*' F4.2 ' =' A ' kNm' /"
    " 6X '-aus  ständ. Last' A ' kNm *Sicherheitsbeiwerte' F5.2 '*' F4.2 ' =' A ' kNm' /"
    " 6X '-aus veränd. Last' A ' kNm *Sicherheitsbeiwerte' F5.2 '*' F4.2 ' =' A ' kNm' /"
    " 51X 'gesamtes Moment =' A ' kNm' )";
constexpr const char* MIDSPAN_MEAN_MN =
    "( 6X 'Biegemomente in Trägermitte :' /"
    " 6X '-aus   Eigenlast ' A ' MNm *Sicherheitsbeiwerte' F5.2 '*' F4.2 ' =' A ' MNm' /"
    " 6X '-aus  ständ. Last' A ' MNm *Sicherheitsbeiwerte' F5.2 '*' F4.2 ' =' A ' MNm' /"
    " 6X '-aus veränd. Last' A ' MNm *Sicherheitsbeiwerte' F5.2 '*' F4.2 ' =' A ' MNm' /"
    " 51X 'gesamtes Moment =' A ' MNm' )";
constexpr const char* MIDSPAN_KN =
    "( 6X 'Biegemomente in Trägermitte :' /"
    " 6X '- aus   Eigenlast ' A ' kNm  mal Sicherheitsbeiwert' F5.2 ' =' A ' kNm' /"
    " 6X '- aus  ständ. Last' A ' kNm  mal Sicherheitsbeiwert' F5.2 ' =' A ' kNm' /"
    " 6X '- aus veränd. Last' A ' kNm  mal Sicherheitsbeiwert' F5.2 ' =' A ' kNm' /"
    " 50X 'gesamtes Moment =' A ' kNm' )";
constexpr const char* MIDSPAN_MN =
    "( 6X 'Biegemomente in Trägermitte :' /"
    " 6X '- aus   Eigenlast ' A ' MNm  mal Sicherheitsbeiwert' F5.2 ' =' A ' MNm' /"
    " 6X '- aus  ständ. Last' A ' MNm  mal Sicherheitsbeiwert' F5.2 ' =' A ' MNm' /"
    " 6X '- aus veränd. Last' A ' MNm  mal Sicherheitsbeiwert' F5.2 ' =' A ' MNm' /"
    " 50X 'gesamtes Moment =' A ' MNm' )";

// Moments at the critical section of a duo-pitch girder: factor(s), midspan moment, shape ratio, result.
constexpr const char* CRITICAL_HEAD =
    "( / 6X 'Biegemoment im kritischen Schnitt x =' F6.2 ' m  =' F5.2 '*L' )";
constexpr const char* CRITICAL_MEAN_KN =
    "( 6X '-aus konstantem Teil   Eigenlast  :' F5.2 '*' F4.2 '*' A '*' F5.3 ' =' A ' kNm' /"
    " 6X '-aus dreieckigem Teil  Eigenlast  :' F5.2 '*' F4.2 '*' A '*' F5.3 ' =' A ' kNm' /"
    " 6X '-aus ständiger Last auf Obergurt  :' F5.2 '*' F4.2 '*' A '*' F5.3 ' =' A ' kNm' /"
    " 6X '-aus veränderl. Last auf Obergurt :' F5.2 '*' F4.2 '*' A '*' F5.3 ' =' A ' kNm' /"
    " 51X 'gesamtes Moment =' A ' kNm' )";
constexpr const char* CRITICAL_MEAN_MN =
    "( 6X '-aus konstantem Teil   Eigenlast  :' F5.2 '*' F4.2 '*' A '*' F5.3 ' =' A ' MNm' /"
    " 6X '-aus dreieckigem Teil  Eigenlast  :' F5.2 '*' F4.2 '*' A '*' F5.3 ' =' A ' MNm' /"
    " 6X '-aus ständiger Last auf Obergurt  :' F5.2 '*' F4.2 '*' A '*' F5.3 ' =' A ' MNm' /"
    " 6X '-aus veränderl. Last auf Obergurt :' F5.2 '*' F4.2 '*' A '*' F5.3 ' =' A ' MNm' /"
    " 51X 'gesamtes Moment =' A ' MNm' )";
constexpr const char* CRITICAL_KN =
    "( 6X '-aus konstantem Teil  der  Eigenlast :' F5.2 '*' A '*' F5.3 ' =' A ' kNm' /"
    " 6X '-aus dreieckigem Teil der  Eigenlast :' F5.2 '*' A '*' F5.3 ' =' A ' kNm' /"
    " 6X '-aus ständiger Last auf dem Obergurt :' F5.2 '*' A '*' F5.3 ' =' A ' kNm' /"
    " 6X '-aus veränderlicher Last auf Obergurt:' F5.2 '*' A '*' F5.3 ' =' A ' kNm' /"
    " 49X 'gesamtes Moment =' A ' kNm' )";
constexpr const char* CRITICAL_MN =
    "( 6X '-aus konstantem Teil  der  Eigenlast :' F5.2 '*' A '*' F5.3 ' =' A ' MNm' /"
    " 6X '-aus dreieckigem Teil der  Eigenlast :' F5.2 '*' A '*' F5.3 ' =' A ' MNm' /"
    " 6X '-aus ständiger Last auf dem Obergurt :' F5.2 '*' A '*' F5.3 ' =' A ' MNm' /"
    " 6X '-aus veränderlicher Last auf Obergurt:' F5.2 '*' A '*' F5.3 ' =' A ' MNm' /"
    " 49X 'gesamtes Moment =' A ' MNm' )";
constexpr const char* MATERIAL_FACTORS =
    "( / 6X 'Teilsicherheitsbeiwerte für Werkstoffe Beton =' F5.2 ' und Bewehrung =' F5.2 )";

constexpr const char* ABOVE_LIMIT_REPORT_KN =
    "( / 6X 'VORH. MOMENT =' F11.3 '  IST GRÖSSER ALS GRENZMOMENT =' F11.3 )";
constexpr const char* ABOVE_LIMIT_REPORT_MN =
    "( / 6X 'VORH. MOMENT =' F11.6 '  IST GRÖSSER ALS GRENZMOMENT =' F11.6 )";
constexpr const char* ABOVE_LIMIT_WINDOW_KN =
    "( / 2X 'VORH. MOMENT =' F11.3 '  IST GRÖSSER ALS GRENZMOMENT =' F11.3 )";
constexpr const char* ABOVE_LIMIT_WINDOW_MN =
    "( / 2X 'VORH. MOMENT =' F11.6 '  IST GRÖSSER ALS GRENZMOMENT =' F11.6 )";
// The same in exponent form, for the moments of a girder whose section is so small (a few cm^2 pass the
// bound of record Nr.3) that the fixed form would print them as zeros.
constexpr const char* ABOVE_LIMIT_REPORT_SMALL =
    "( / 6X 'VORH. MOMENT =' 1P E11.3 '  IST GRÖSSER ALS GRENZMOMENT =' E11.3 )";
constexpr const char* ABOVE_LIMIT_WINDOW_SMALL =
    "( / 2X 'VORH. MOMENT =' 1P E11.3 '  IST GRÖSSER ALS GRENZMOMENT =' E11.3 )";
// A moment given (not 0) below this magnitude [MNm] has fewer than four significant digits in the fixed
// form of either unit (1 kNm).
constexpr float SMALL_MOMENT_MN = 1.0e-3f;
// A given moment ten times the limit moment or more is no load any design meant: a load typed in kN in a
// data file in MN (P1 with g2 = 30. for 0.03 MN/m: 507.66 against 2.55 MNm), or a decimal point off. The
// lines name the load fields and, in a data file in MN, the force unit KEH, as the refusal of a unit
// weight in the other unit does.
constexpr float FAR_ABOVE_LIMIT = 10.0f;
constexpr const char* FAR_ABOVE_LIMIT_MN =
    "( 1X A 'das ' A '-fache des Grenzmoments: g2, q (Satz Nr.K12, Spalten 11-30) in kN' /"
    " 1X A 'statt in MN? KEH (Satz Nr.2, Spalten 46-50) prüfen' )";
constexpr const char* FAR_ABOVE_LIMIT_KN =
    "( 1X A 'das ' A '-fache des Grenzmoments: g2, q (Satz Nr.K12, Spalten 11-30) prüfen' /"
    " 1X A '(ein Dezimalpunkt verrutscht?)' )";
// Where the self weight alone exceeds the limit moment, no load on the top chord is to blame: the span
// (the moments grow with L^2) is typed too long, a decimal point off (H140, 25 m typed 250.: the given
// moment 65 times the limit moment, the self weight alone 27 times), in either unit.
constexpr const char* FAR_ABOVE_LIMIT_SPAN =
    "( 1X A 'das ' A '-fache des Grenzmoments, die Eigenlast allein das ' A '-fache:' /"
    " 1X A 'Stützweite L (Satz Nr.K12, Spalten 1-10) prüfen' )";

// The limit moment of the deformation law well below the failure moment of the ultimate law: the law, not
// the load, ends the calculation. A sound hyperbola of the codes (fcm/gamma,c above alpha*fck/gamma,c)
// carries about M_Rd or more; one whose modulus is small for its strength (alpha_E or EC of record Nr.4)
// falls after its peak before its end strain, and with it the limit moment (to a sixth with alpha_E 0.7
// to 0.8). The linear laws of UHPFRC end at their own strains and may carry a little less than M_Rd.
constexpr float COLLAPSED_LIMIT_SHARE = 0.95f;
constexpr const char* LAW_COLLAPSED_MN =
    "( / 1X A '***> Grenzmoment M_Rm =' F11.6 ' MNm der Arbeitslinie für Verformungen' /"
    " 1X A '     (Sigma,m) unter M_Rd =' F11.6 ' MNm: die Arbeitslinie fällt vor ihrer' /"
    " 1X A '     Bruchstauchung ab, ihr E-Modul ist für die Festigkeit zu klein' /"
    " 1X A '     (alpha_E =' F5.2 ' und E-Modul EC in Satz Nr.4); das gegebene Moment' F11.6 /"
    " 1X A '     MNm übersteigt M_Rm. Siehe Benutzeranleitung Abschnitt 4.1,' /"
    " 1X A '     Grenzmoment unter M_Rd <***' )";
constexpr const char* LAW_COLLAPSED_KN =
    "( / 1X A '***> Grenzmoment M_Rm =' F11.3 ' kNm der Arbeitslinie für Verformungen' /"
    " 1X A '     (Sigma,m) unter M_Rd =' F11.3 ' kNm: die Arbeitslinie fällt vor ihrer' /"
    " 1X A '     Bruchstauchung ab, ihr E-Modul ist für die Festigkeit zu klein' /"
    " 1X A '     (alpha_E =' F5.2 ' und E-Modul EC in Satz Nr.4); das gegebene Moment' F11.3 /"
    " 1X A '     kNm übersteigt M_Rm. Siehe Benutzeranleitung Abschnitt 4.1,' /"
    " 1X A '     Grenzmoment unter M_Rd <***' )";

constexpr const char* PAUSE_STIFFNESS =
    "( ' Pause zum Anschauen der Steifigkeitsverläufe, weiter mit RETURN' )";

// Yes/no questions (answer_yes): <RETURN> alone or blanks alone are no.
constexpr const char* ASK_MAXIMUM_LOAD =
    "( ' Soll die max. Traglast berechnet werden ?' /"
    " ' Drücken der RETURN-Taste ohne Eingabe oder nur Leerzeichen heisst NEIN !' /"
    " ' Jedes beliebige andere Zeichen heisst Ja >: ' ) \\";
constexpr const char* ASK_STOP =
    "( ' Soll nach jedem Iterationsschritt angehalten werden ?' /"
    " ' Drücken der RETURN-Taste ohne Eingabe oder nur Leerzeichen heisst NEIN !' /"
    " ' Jedes beliebige andere Zeichen heisst Ja >:' ) \\";
constexpr const char* STRUT_START =
    "( // ' Nachiteration zur Erfüllung der Bedingung für die Druckstrebentragfähigkeit' )";
constexpr const char* TRACE_MEAN_VALUES =
    "( 11X '* Berechnung mit rechn. Werkstoffmittelwerten Gamma,R =' F5.2 ' *' /"
    " 11X 62('*') )";
constexpr const char* TRACE_START_KN = "( ' Iteration > -M(L/2)=' F8.2 )";
constexpr const char* TRACE_START_MN = "( ' Iteration > -M(L/2)=' F8.5 )";
// The step at the factored permanent loads that the maximum-load iteration judges first.
constexpr const char* TRACE_PERMANENT_KN = "( ' Ständige Lasten > -M(L/2)=' F8.2 )";
constexpr const char* TRACE_PERMANENT_MN = "( ' Ständige Lasten > -M(L/2)=' F8.5 )";

}  // namespace

Stage GirderAnalysis::given_load() {
    const int NDA = EINAUS.NDA, KRW = EINAUS.KRW;
    const bool MN = EINH.KEH == 1;
    const Sich& S = SICH;

    // 1. No given load: straight to the maximum-load iteration, with the stop question only.
    if (MKRS <= 0.0f && KPHI == 0) {
        JIS = 2;
        NRIT += 1;
        recio::write(KRW, NO_GIVEN_LOAD);
        return Stage::CommonStart;
    }

    // 2. The given-load pass.
    MMITTE = MKRS;
    K3 = 1;
    JIS = 0;
    if (!screen_mode()) recio::write(KRW, TRACE_GIVEN_LOAD);

    // 3.-6. The report of the factored moments.
    // A load that relieves the girder is named with the factor it was taken with, below the moments.
    const std::string relieving = relieving_loads_text();
    need_lines((NH != 0 ? 43 : 22) + (relieving.empty() ? 0 : 1));
    // The partial factors of the loads: those of the load case, or of the combination whose page this is.
    if (deciding >= 0)
        recio::write(NDA, GIVEN_HEAD, RECH.TLVORH, passLoads.g1, passLoads.qApplied ? passLoads.q : 0.0f);
    else
        recio::write(NDA, GIVEN_HEAD, RECH.TLVORH, SFLG, SFLQ);
    const auto M = [MN](float v) { return MN ? significant_field(v, 8, 5) : significant_field(v, 8, 2); };
    // The vanishing variable load while only the permanent loads are considered is no load of the girder:
    // the page shows none.
    const float BMQP = KPHI == 0 ? BMQ : 0.0f, BMUQP = KPHI == 0 ? BMUQ : 0.0f;
    if (SFR > 1.0f) {
        recio::write(NDA, MEAN_VALUES_FACTOR, SFR);
        recio::write(NDA, MN ? MIDSPAN_MEAN_MN : MIDSPAN_MEAN_KN, M(BMG1), SFR, passLoads.g1, M(BMUG1),
                     M(BMG2), SFR, passLoads.g2, M(BMUG2), M(BMQP), SFR, passLoads.q, M(BMUQP), M(MKRS));
    } else {
        recio::write(NDA, MN ? MIDSPAN_MN : MIDSPAN_KN, M(BMG1), passLoads.g1, M(BMUG1), M(BMG2),
                     passLoads.g2, M(BMUG2), M(BMQP), passLoads.q, M(BMUQP), M(MKRS));
    }
    if (!relieving.empty()) recio::write(NDA, "( 6X A )", relieving);
    if (NH != 0) {
        // The factored moment at the critical section.
        const float G2K = BMUG2 * FMQ, QK = BMUQ * FMQ, QKP = BMUQP * FMQ;
        MKRS = BMKG0 + BMKGD + G2K + QK;
        recio::write(NDA, CRITICAL_HEAD, ZZ, ZLKRI);
        if (SFR > 1.0f)
            recio::write(NDA, MN ? CRITICAL_MEAN_MN : CRITICAL_MEAN_KN, SFR, passLoads.g1, M(BMG0), FMQ,
                         M(BMKG0), SFR, passLoads.g1, M(BMGD), FMD, M(BMKGD), SFR, passLoads.g2, M(BMG2), FMQ,
                         M(G2K), SFR, passLoads.q, M(BMQP), FMQ, M(QKP), M(MKRS));
        else
            recio::write(NDA, MN ? CRITICAL_MN : CRITICAL_KN, passLoads.g1, M(BMG0), FMQ, M(BMKG0),
                         passLoads.g1, M(BMGD), FMD, M(BMKGD), passLoads.g2, M(BMG2), FMQ, M(G2K),
                         passLoads.q, M(BMQP), FMQ, M(QKP), M(MKRS));
        EINAUS.KSU += 7;
    }
    if (S.SFR <= 1.0f)
        recio::write(NDA, MATERIAL_FACTORS, S.SFBV, S.SFSV);
    else if (S.SFRS != 0.0f)
        recio::write(NDA, MATERIAL_FACTORS, S.SFR, S.SFR);
    else
        recio::write(NDA, "( )");
    EINAUS.KSU += 12 + (relieving.empty() ? 0 : 1);

    // The girder does not stand under its permanent loads alone: no given load can be reached.
    if (permanentState.any()) return Stage::PermanentFailurePage;

    // 7. The given moment within the limit moment: the evaluation pass.
    if (MGRENZ >= MMITTE) return Stage::IterationHead;

    // 8. Otherwise the calculation stops here: for the load, or, where the limit moment of the deformation
    //    law lies below the failure moment, for the law.
    if (MGRENZ < COLLAPSED_LIMIT_SHARE * MBRUCH && aggregate_factor_acts(BEKO.BN, KDIN, BEKL.IBW1)) {
        need_lines(7);
        const auto write = [&](int unit, const char* indent) {
            recio::write(unit, MN ? LAW_COLLAPSED_MN : LAW_COLLAPSED_KN, std::string_view(indent), MGRENZ,
                         std::string_view(indent), MBRUCH, std::string_view(indent), std::string_view(indent),
                         BEKO.ALFAE, MMITTE, std::string_view(indent), std::string_view(indent));
        };
        if (!screen_mode()) write(NDA, "     ");
        write(KRW, "");
        EINAUS.KSU += 7;
        abort_calculation();
        return Stage::Return;
    }
    const bool far = MGRENZ > 0.0f && MMITTE >= FAR_ABOVE_LIMIT * MGRENZ;
    const bool span = far && BMUG1 > MGRENZ;
    char times[32] = "", selfTimes[32] = "";
    if (far) std::snprintf(times, sizeof times, "%.0f", static_cast<double>(MMITTE / MGRENZ));
    // The self weight's share in whole times, below ten with a decimal (1.4, not 1).
    if (span) {
        const double share = static_cast<double>(BMUG1 / MGRENZ);
        std::snprintf(selfTimes, sizeof selfTimes, share < 10.0 ? "%.1f" : "%.0f", share);
    }
    const auto farLines = [&](int unit, std::string_view indent) {
        if (span)
            recio::write(unit, FAR_ABOVE_LIMIT_SPAN, indent, std::string_view(times),
                         std::string_view(selfTimes), indent);
        else
            recio::write(unit, MN ? FAR_ABOVE_LIMIT_MN : FAR_ABOVE_LIMIT_KN, indent, std::string_view(times),
                         indent);
    };
    need_lines(far ? 4 : 2);
    const float small = SMALL_MOMENT_MN * (MN ? 1.0f : 1000.0f);
    const auto tiny = [&](float m) { return m != 0.0f && std::fabs(m) < small; };
    const bool exponent = tiny(MMITTE) || tiny(MGRENZ);
    if (!screen_mode()) {
        recio::write(
            NDA, exponent ? ABOVE_LIMIT_REPORT_SMALL : (MN ? ABOVE_LIMIT_REPORT_MN : ABOVE_LIMIT_REPORT_KN),
            MMITTE, MGRENZ);
        if (far) farLines(NDA, "     ");
    }
    recio::write(KRW,
                 exponent ? ABOVE_LIMIT_WINDOW_SMALL : (MN ? ABOVE_LIMIT_WINDOW_MN : ABOVE_LIMIT_WINDOW_KN),
                 MMITTE, MGRENZ);
    if (far) farLines(KRW, " ");
    EINAUS.KSU += far ? 4 : 2;
    abort_calculation();
    return Stage::Return;
}

Stage GirderAnalysis::results_page() {
    const int KRW = EINAUS.KRW;
    // A given load that is itself a combination of least moment (gamma_G = 1.0 typed and q <= 0, or a
    // creep step under the permanent loads alone) has no silent pass of its own: its sections are judged
    // along the moment turned by the twist of this pass before its results stand.
    if (K3 == 1 && deciding < 0 && turned_sections_fail(passLoads)) return Stage::PermanentFailurePage;
    if (calculation_aborted()) return Stage::Return;

    // 1. The results page decides its flag itself: 0 in, 0 or -1 out.
    I = 0;
    const Rech& R = RECH;
    // The page marks a displacement beyond, at or near L/n by STEU.LZA = 3, 2, 1 and leaves it alone
    // otherwise; it starts from 0, so that an output level of 3 is not taken for the mark.
    const int LZA0 = STEU.LZA;
    STEU.LZA = 0;
    ERGEBN(I, NH, R.TLVORH, V0M, R.T0, MBRUCH, BMUQ0, BMUG0, BMUGD, VM0, VMD, YMA, YMT, YM, YMOG, YQ0, DAQ,
           YG0, DAG, YES, YL, YLG, C.FK1, F2P, F3P, F4P, F5P, F1H, F2HP, F5DY, F5DM, TW, FC, FC1, AMXK, SHFK,
           Z1, Z2, Z3, FN1, FN2, FN3, UM, U2, T2, HKRI, HTOL, TOMO, TOMO_U2, BMT2, BMT0, LAST.RMY, BMKQ0,
           BMKG0, BMKGD, BMKSU, T0KR, ZLKRI, SZL);

    // 2. A deflection beyond L/n is remembered for the verdict of the check in the critical section.
    if (STEU.LZA == 3) {
        LVSG = 3;
        VLSG = std::fabs(U2);
    }
    if (STEU.LZA == 0) STEU.LZA = LZA0;

    // 3.-4. Verdicts under permanent loads. A girder without pre-deformations gets the bifurcation page,
    //       which has no deformations either way: it fails only when eta,kr is below 1.00 (in whole
    //       hundredths, as for a deformed girder without deflection) or has no finite value.
    const bool stableStraight =
        V0M == 0.0f && R.T0 == 0.0f && !noFiniteState && INT_SAT(100.0f * SHFK) >= 100;
    const bool fails = I < 0 && !stableStraight;
    if (fails && K3 == 1 && KPHI == 0 && deciding < 0) givenVerdict = 3;
    if (KPHI > 0 && fails && LPERM == 0) fails_under_permanent_loads();
    if (KPHI < 0 && fails) {
        fails_with_creep();
        return Stage::Return;
    }

    // 5. The user looks at the stiffness diagrams.
    recio::write(KRW, PAUSE_STIFFNESS);
    Chars<1> answer;
    (void)recio::read(KRW, "(A1)", answer);

    // A final pass at the moment of the permanent loads of a girder that fails there without results says
    // so; with only the permanent loads considered, that is the verdict of the load case: it ends with it
    // (no abort: the girder was computed), and a creep procedure with it (KPHI 0 tells the control).
    if (K3 == IU + 3 && LPERM != 0 && I < 0) {
        critical_load_report();
        if (KPHI != 0 && LPERM == 1) KPHI = 0;
    }

    // 6. With results: the check of the critical section; without: the table page. A creep step of a
    //    girder without pre-deformations ends with its bifurcation page: it leaves no deformations to the
    //    next step, and its checks are those of the ultimate limit state in the last step.
    if (KPHI < 0 && I < 0) return Stage::Return;
    return I == 0 ? Stage::CriticalLoad : Stage::TablePage;
}

Stage GirderAnalysis::table_page() {
    Einaus& E = EINAUS;
    if (E.NTB <= 0) return Stage::ReturnRules;

    // The table has a page counter of its own, which starts again with every call.
    const int NDA = E.NDA, NRS = E.NRS;
    E.NRS = NRSTAB;
    TableValues V;
    V.NST = 0;
    V.K3 = K3;
    V.IU = IU;
    V.NH = NH;
    V.ZLKRI = ZLKRI;
    V.ZZ = ZZ;
    V.T0KR = T0KR;
    V.BRUCHM = MBRUCH;
    V.BMUQ0 = BMUQ0;
    V.BMUG0 = BMUG0;
    V.BMUGD = BMUGD;
    V.VM0 = VM0;
    V.VMD = VMD;
    V.BMKQ0 = BMKQ0;
    V.BMKG0 = BMKG0;
    V.BMKGD = BMKGD;
    V.BMKSU = BMKSU;
    V.EIZ0 = EIY0;
    V.GIT0 = GID0;
    V.EIZ = EIY;
    V.GIT = GID;
    V.EIR = EIR;
    V.FLA = FLA;
    V.YMA = YMA;
    V.YMT = YMT;
    V.YM = YM;
    V.YQ0 = YQ0;
    V.DAQ = DAQ;
    V.YG0 = YG0;
    V.DAG = DAG;
    V.YES = YES;
    V.YL = YL;
    V.YLG = YLG;
    V.YMOG = YMOG;
    V.V0M = V0M;
    V.FK1 = C.FK1;
    V.F2P = F2P;
    V.F3P = F3P;
    V.F4P = F4P;
    V.F5P = F5P;
    V.F1H = F1H;
    V.F2HP = F2HP;
    V.F5DY = F5DY;
    V.F5DM = F5DM;
    V.AMKI = AMKI;
    V.ETKI = ETKI;
    V.U2 = U2;
    V.TET2 = TET2;
    V.TEKR = TEKR;
    V.AMY2 = AMY2;
    V.AMR = AMR;
    V.AMU = AMU;
    V.SFU = SFU;
    V.TOM2 = TOM2;
    V.VLAG = VLAG;
    V.TOMST = TOMST;
    V.TRDM1 = TRDM1;
    V.VRDM = VRDM;
    V.VTV1 = VTV1;
    V.COTT = COTT;
    V.TRDM2 = TRDM2;
    V.VRDMTV = VRDMTV;
    V.VTV = VTV;
    V.KDIN = KDIN;
    V.checked = LSCH;
    if (K3 - IU == 1) {
        V.relieving = relieving_loads_text();
        if (deciding >= 0) {
            V.relieving = "maßgebende Lastkombination: " + combination_name(passLoads) +
                          (V.relieving.empty() ? "" : "; " + V.relieving);
            V.gammaG = passLoads.g1;
            V.gammaQ = passLoads.qApplied ? passLoads.q : 0.0f;
        }
    }
    TABELL(V);
    NRSTAB = E.NRS;

    // A final pass adds the critical load it computed, or that the girder fails under its permanent loads.
    if (K3 - IU >= 2 && (LKRL || LPERM != 0)) critical_load_paragraph();

    E.NDA = NDA;
    E.NRS = NRS;
    return Stage::ReturnRules;
}

Stage GirderAnalysis::return_rules() {
    // 0. The other combinations of a prestressed girder's given load follow its page; after the page of
    //    one that decides, the downward combination is back for what follows.
    if (combinationsPending) return judge_combinations();
    if (deciding >= 0) {
        if (!give_back_downward()) return Stage::Return;
        deciding = -1;
        VORF.KOMB = 0;
    }
    // 1. The given load is already the bearable load: M_Rd/M_Ed,res from 0.99 up to below 1.02.
    if (NRIT == 0 && STEU.KPNR == 0) {
        const float A = AINT(100.0f * SFU);
        if (A >= 99.0f && A <= 101.0f) return Stage::Return;
    }
    // 2. At most one maximum-load iteration per call.
    NRIT += 1;
    if (NRIT > 1) return Stage::Return;
    // 3. The user decides.
    JIS = 0;
    recio::write(EINAUS.KRW, ASK_MAXIMUM_LOAD);
    if (answer_yes()) JIS = 2;
    if (JIS == 0) return Stage::Return;
    // The permanent loads alone at 1.0 of a girder whose downward combination was "keine": the iteration
    // has no step where they fail.
    if (leastPending) return least_for_iteration();
    return Stage::CommonStart;
}

Stage GirderAnalysis::common_start() {
    // 1. Stop after every step?
    H0.ITA = 0;
    recio::write(EINAUS.KRW, ASK_STOP);
    if (answer_yes()) H0.ITA = 1;
    // A girder that fails under its permanent loads alone has no critical load. One whose given load fails
    // only with its suction leading has: the iteration raises the downward load, in which a suction has
    // no part.
    if (aloneFailure.any()) return permanent_failure_final();
    VORF.KOMB = 0;
    // A combination of the permanent loads alone (without q) beyond a limit: no load can be added.
    if (const int k = failing_permanent_combination(); k >= 0) return combination_failure_final(k);
    state_permanent_combinations();

    // 2. Start moment: the failure moment (at the critical section of a duo-pitch girder) over 1.2, or
    // below the given moment when the given-load pass was already insufficient.
    // A reported pass ran: the given-load pass, or the final pass of a strut post-iteration after it.
    MMITTE = (NH != 0 ? MKRU : MBRUCH) / 1.2f;
    if (K3 >= 1 && SFU < 1.0f && VMMM < MMITTE) MMITTE = 0.9f * VMMM;
    // Never below the permanent loads: below them the moment would stand for a load that pulls upwards.
    MMITTE = std::max(MMITTE, iteration_floor_moment());
    // The step at the permanent loads is judged first.
    floorPending = true;
    floorJudged = StepClass::Unknown;
    return Stage::IterationStart;
}

Stage GirderAnalysis::strut_start() {
    // An inverted T has no support checks that could have asked for it.
    if (KOPFST != 0) return Stage::Return;
    const int KRW = EINAUS.KRW;
    recio::write(KRW, STRUT_START);
    // From the midspan moment of the pass whose strut ratio was the reference.
    MMITTE = MDRTRF;
    ITVTV = 1;
    strutLowM = strutLowV = strutHighM = strutHighV = 0.0f;
    strutMoved = 0;
    floorPending = false;
    floorJudged = StepClass::Unknown;
    MPRX = 0;
    H0.ITA = 0;
    LANZ = 0;
    recio::write(KRW, ASK_STOP);
    if (answer_yes()) H0.ITA = 1;
    return Stage::IterationStart;
}

Stage GirderAnalysis::iteration_start() {
    // 3. Resets; the tolerances widened by earlier equilibrium calls are reset as well.
    ITPASS = 0;
    guard.start();
    MALT = MALTA = 0.0f;
    MDELTA = 0;
    DELMOM = DAF = 0.0f;
    H0.SHFA = 0.0f;
    SHFU = 0.0f;
    K3 = 2;
    ITER = -3;
    STEU.DIFW = DIFWW;
    STEU.DIFZ = H0.SCHR;
    U2 = 0.0f;
    MVORA = 0.0f;
    MUNST = 0.0f;
    VDIF = 0.0f;
    // The bounds of the iteration: none yet, and the moment of the permanent loads as its floor, with the
    // judgement of the step there when the maximum-load iteration made it first.
    MLOW = MHIGH = MFINAL = MLOST = 0.0f;
    lowAtLimit = false;
    for (int k = 0; k < 2; ++k) stepStates[k].M = lowStates[k].M = 0.0f;
    MPERM = iteration_floor_moment();
    LPERM = 0;
    stepClass = StepClass::Unknown;
    floorClass = floorJudged;
    repeatEntry = endAtLow = freshPass = false;
    ended = endHow = IterationEnd::AtLimit;
    endPasses = 0;
    stepBeyond = permBeyond = LimitBeyond{};

    // The step at the permanent loads before the maximum-load iteration proper: a girder beyond a limit
    // there fails under them, from whatever given load the iteration starts. It is evaluated anew, whatever
    // inner moment it repeats, and draws no diagrams.
    floorStep = floorPending && MPERM > 0.0f;
    floorPending = false;
    if (floorStep) {
        floorReturn = MMITTE;
        MMITTE = MPERM;
        freshPass = true;
    }

    // 4. Trace on the control window.
    if (!screen_mode()) {
        const int KRW = EINAUS.KRW;
        if (SICH.SFR > 1.0f && !floorStep) recio::write(KRW, TRACE_MEAN_VALUES, SFR);
        if (floorStep)
            recio::write(KRW, EINH.KEH == 1 ? TRACE_PERMANENT_MN : TRACE_PERMANENT_KN, MMITTE);
        else
            recio::write(KRW, EINH.KEH == 1 ? TRACE_START_MN : TRACE_START_KN, MMITTE);
    }
    return Stage::IterationHead;
}

}  // namespace talvor
