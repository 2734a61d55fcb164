// The page of the short-form table file: the pre-deformation, the section values and load parts, the
// k-factors, the critical moment, the deflection and the strut check of one reported pass.
#include "girder/pages/table_page.h"

#include <cmath>

#include "frame/girder_origin.h"
#include "frame/pre_deformation_notes.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Title of the given-load pass in kN layouts: the F10.3 field takes the midspan moment BRUCHM,
// F7.2 the girder length. The MN twin below differs only in F10.6 and its unit text, so a moment
// of 0.012345 MNm keeps its six decimals instead of printing as 0.012.
constexpr const char* TITLE_GIVEN_KN =
    "( / 6X 'ERGEBNISZUSAMMENSTELLUNG DER NÄHERUNGSBERECHNUNG FÜR' /"
    " 6X 'DAS BIEGEMOMENT' F10.3 ' kNm IN L/2 UND EINE TRÄGERLÄNGE' F7.2 ' m' /"
    " 6X 66('=') )";
constexpr const char* TITLE_GIVEN_MN =
    "( / 6X 'ERGEBNISZUSAMMENSTELLUNG DER NÄHERUNGSBERECHNUNG FÜR' /"
    " 6X 'DAS BIEGEMOMENT' F10.6 ' MNm IN L/2 UND EINE TRÄGERLÄNGE' F7.2 ' m' /"
    " 6X 66('=') )";
// Title of every other pass: TABELL_HEAD picks it whenever K3 - IU is not 1, and it prints only
// the length, since the moment is what the iteration seeks.
constexpr const char* TITLE_FINAL =
    "( / 6X 'ERGEBNISZUSAMMENSTELLUNG DER NÄHERUNGSBERECHNUNG' /"
    " 6X 'FÜR EINE ITERATION DES BIEGEMOMENTS BEI EINER TRÄGERLÄNGE' F7.2 ' m' /"
    " 6X 66('=') )";
// Two F5.2 fields, the permanent and the variable load factor, as TABELL_HEAD resolves them from
// its arguments or the load record.
constexpr const char* LOAD_FACTORS =
    "( 6X 'Teilsicherheitsbeiwerte für ständige Last =' F5.2 '; veränderl. Last =' F5.2 )";
// Picked when SICH.SFR exceeds 1; the trailing slash leaves a blank line before the page goes on,
// as the alternative below does too.
constexpr const char* MEAN_VALUES =
    "( 6X 'Berechnung mit Werkstoffmittelwerten - Sicherheitsbeiwert gamma,R =' F5.2 / )";
constexpr const char* MATERIAL_FACTORS =
    "( 6X 'Teilsicherheitsbeiwerte für Werkstoffe Beton =' F5.2 ' und Bewehrung =' F5.2 / )";
// Takes the half span, YMOG, V0M and RECH.T0 in this order; a 24 m girder prints 12.00 in the
// first field.
constexpr const char* PRE_DEFORMATION =
    "( 6X 'Vorverformung des Schubmittelpunkts M in Trägermitte (0.5*L =' F6.2 ' m)' /"
    " 6X 'mit Abstand von M von Trägeroberkante' F8.4 ' m :' /"
    " 6X 'horizontale Vorverschiebung v0M =' F6.3 ' m, Vorverdrehung Teta,0M =' F7.4 / )";

// Parallel chords.
constexpr const char* AXES_PARALLEL =
    "( 6X 'Lage   des   elastischen  Schwerpunkts  im  Eingabesystem  zS =' F6.3 ' m' /"
    " 6X 'Abstand des Schubmittelpunkts vom elastischen Schwerpunkt  zM =' F6.3 ' m' /"
    " 6X 'Abstand der Oberkante des Obergurts  vom Schubmittelpunkt zOG =' F6.3 ' m' /"
    " 6X 'Abstand des geometrischen Schwerpunkts  vom Schubmittelpunkt  =' F6.3 ' m' )";
// Parallel chords: the total My (BRUCHM) followed by its parts from q+g2 (BMUQ0) and from g1
// (BMUG0).
constexpr const char* MOMENTS_PARALLEL_KN =
    "( / 6X 'Hauptbiegemoment My =' F10.3 ' kNm  ;  davon anteilig :' /"
    " 6X 'Moment aus konstanter Last  q+g2  auf dem Obergurt   =' F10.3 ' kNm' /"
    " 6X 'Moment aus konstanter Eigenlast g1 im geom. Schwerp. =' F10.3 ' kNm' )";
constexpr const char* MOMENTS_PARALLEL_MN =
    "( / 6X 'Hauptbiegemoment My =' F10.6 ' MNm  ;  davon anteilig :' /"
    " 6X 'Moment aus konstanter Last  q+g2  auf dem Obergurt   =' F10.6 ' MNm' /"
    " 6X 'Moment aus konstanter Eigenlast g1 im geom. Schwerp. =' F10.6 ' MNm' )";
// F8.0 in kN against F8.3 in MN: a stiffness of 12345.6 kNm^2 prints as 12346, while 12.3456 MNm^2
// prints as 12.346.
constexpr const char* STIFFNESSES_KN =
    "( / 6X 'berechnete Steifigkeiten in [kN*m^2] :' /"
    " 11X 'am Auflager EIz0 =' F8.0 ' ; GIt0 =' F8.0 /"
    " 6X 'im krit. Schnitt EIz  =' F8.0 ' ; GIt  =' F8.0 ' ; EIr  =' F8.0 )";
constexpr const char* STIFFNESSES_MN =
    "( / 6X 'berechnete Steifigkeiten in [MN*m^2] :' /"
    " 11X 'am Auflager EIz0 =' F8.3 ' ; GIt0 =' F8.3 /"
    " 6X 'im krit. Schnitt EIz  =' F8.3 ' ; GIt  =' F8.3 ' ; EIr  =' F8.3 )";
// Six values: FK1, F2P to F5P, then the load factor FLA of k5.
constexpr const char* K_FACTORS_PARALLEL =
    "( 6X 'k-Faktoren für Parallelgurtträger :' /"
    " 6X 'k1 =' F7.4 '  k2 =' F7.4 '  k3 =' F7.4 '  k4 =' F7.4 '  k5 =' F7.4 /"
    " 6X 'Faktor aus Last =' F12.4 ' (für k5)' )";
// Each of the four A2 fields takes the two-character force unit EINH.NDK; the repeat group 3(...)
// uses three of them after the first.
constexpr const char* RESULT_HEAD_PARALLEL =
    "( / 14X 'Myk    Eta,yk  Teta,m     Mz' 4X 'M_Ed,res   M_Rd  M_Rd/M_Ed,res' /"
    " 13X '[' A2 'm]    [-]     [rad]' 3(4X '[' A2 'm]') 5X '[-]' / )";
// Seven values, from AMKI to SFU; the MN twin widens the three moment fields from two to five
// decimals.
constexpr const char* RESULT_PARALLEL_KN = "( 8X F11.3 F8.4 F9.5 3F9.2 F9.5 )";
constexpr const char* RESULT_PARALLEL_MN = "( 8X F11.6 F8.4 F9.5 3F9.5 F9.5 )";
// Nine stars starting one column after the resistance-ratio field of the row above begins
// (8+11+8+9+27 = 63 columns precede it).
constexpr const char* RESULT_STARS_PARALLEL = "( 64X 9('*') )";

// Duo-pitch girders.
constexpr const char* AXES_PITCHED =
    "( 6X 'Lage des Schubmittelpunkts im Eingabesystem       am Auflager =' F6.3 ' m' /"
    " 53X 'in Trägermitte =' F6.3 ' m' /"
    " 6X 'Abstand des Schubmittelpunkts vom Schwerpunkt krit.Schnitt zM =' F6.3 ' m' /"
    " 6X 'Abstand der  Oberkante des Obergurts  vom   Schubmittelpunkt  =' F6.3 ' m' /"
    " 40X 'Unterschied zur Trägermitte =' F6.3 ' m' /"
    " 6X 'Abstand  des geometrischen Schwerpunkts vom Schubmittelpunkt  =' F6.3 ' m' /"
    " 40X 'Unterschied zur Trägermitte =' F6.3 ' m' )";
// The x/L of the critical section (ZLKRI), its x in m (ZZ) and the pre-twist there (T0KR).
constexpr const char* CRITICAL_SECTION =
    "( / 6X 'im kritischen Schnitt bei' F5.2 '*L = ' F5.2 ' m : Vorverdrehung Teta,o =' F7.4 )";
// Pairs of values, critical section first and midspan second, for each load part and for the sum;
// used only when BMKSU is not 0.
constexpr const char* MOMENTS_PITCHED_KN =
    "( / 6X 'Hauptbiegemomente  My' 19X 'im krit.Schnitt und in Trägermitte' /"
    " 6X '- aus  konstanter Last  q+g2  auf Obergurt  =' F10.3 F14.3 ' kNm' /"
    " 6X '- aus  konstantem Teil     der Eigenlast g1 =' F10.3 F14.3 ' kNm' /"
    " 6X '- aus dreieckförmigem Teil der Eigenlast g1 =' F10.3 F14.3 ' kNm' /"
    " 41X 'Summe My =' F10.3 F14.3 ' kNm' )";
constexpr const char* MOMENTS_PITCHED_MN =
    "( / 6X 'Hauptbiegemomente  My' 19X 'im krit.Schnitt und in Trägermitte' /"
    " 6X '- aus  konstanter Last  q+g2  auf Obergurt  =' F10.6 F14.6 ' MNm' /"
    " 6X '- aus  konstantem Teil     der Eigenlast g1 =' F10.6 F14.6 ' MNm' /"
    " 6X '- aus dreieckförmigem Teil der Eigenlast g1 =' F10.6 F14.6 ' MNm' /"
    " 41X 'Summe My =' F10.6 F14.6 ' MNm' )";
// The midspan-only form, used when the sum at the critical section BMKSU is 0.
constexpr const char* MOMENTS_MIDSPAN_KN =
    "( / 6X 'Hauptbiegemomente  My  in Trägermitte' /"
    " 6X '- aus  konstanter Last  q+g2  auf Obergurt  =' F10.3 ' kNm' /"
    " 6X '- aus  konstantem Teil     der Eigenlast g1 =' F10.3 ' kNm' /"
    " 6X '- aus dreieckförmigem Teil der Eigenlast g1 =' F10.3 ' kNm' /"
    " 41X 'Summe My =' F10.3 ' kNm' )";
constexpr const char* MOMENTS_MIDSPAN_MN =
    "( / 6X 'Hauptbiegemomente  My  in Trägermitte' /"
    " 6X '- aus  konstanter Last  q+g2  auf Obergurt  =' F10.6 ' MNm' /"
    " 6X '- aus  konstantem Teil     der Eigenlast g1 =' F10.6 ' MNm' /"
    " 6X '- aus dreieckförmigem Teil der Eigenlast g1 =' F10.6 ' MNm' /"
    " 41X 'Summe My =' F10.6 ' MNm' )";
// VM0 and VMD: the shares of the constant and of the triangular load in the total moment.
constexpr const char* MOMENT_RATIOS =
    "( 6X 'Verhältnis Moment aus konstanter Last zu Gesamtmoment =' F7.4 /"
    " 6X 'Verhältnis Moment aus dreieckf.  Last zu Gesamtmoment =' F7.4 )";
// Seven k-factors: F1H, F2HP, F3P, F4P, then the three k5 parts F5P, F5DY and F5DM.
constexpr const char* K_FACTORS_PITCHED =
    "( 6X 'k-Faktoren für Satteldachträger :' /"
    " 6X 'k1 =' F7.4 '   k2 =' F7.4 '   k3 =' F7.4 '   k4 =' F7.4 /"
    " 17X ' k5-0 =' F7.4 ' k5-1 =' F7.4 ' k5-2 =' F7.4 )";
constexpr const char* RESULT_HEAD_PITCHED =
    "( / 9X 'Myk    Eta,yk  Teta,m   Teta,kr    Mz' 4X 'M_Ed,res   M_Rd  M_Rd/M_Ed,res' /"
    " 8X '[' A2 'm]    [-]     [rad]    [rad]' 3(4X '[' A2 'm]') 5X '[-]' )";
// Eight values; compared with the parallel row, TEKR, the twist at the critical section, follows
// TET2.
constexpr const char* RESULT_PITCHED_KN = "( 3X F11.3 F8.4 2F9.5 3F9.2 F9.5 )";
constexpr const char* RESULT_PITCHED_MN = "( 3X F11.6 F8.4 2F9.5 3F9.5 F9.5 )";
constexpr const char* RESULT_STARS_PITCHED = "( 68X 9('*') )";

// Written only on the given-load pass.
constexpr const char* REQUIRED_FACTOR = "( 6X 'Der geforderte Mindestfaktor für M_Rd/M_Ed,res beträgt 1.0' )";
constexpr const char* DEFLECTION =
    "( 6X 'mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m =' F7.4 ' m' )";
// TABELL writes this when the twist at midspan, scaled to hundredths, exceeds 13.
constexpr const char* LARGE_TWIST =
    "( 5X '> Berechnete Verdrehung' F8.5 ' wird grösser als 0,13rad (etwa 7,5 Grad) <' )";
constexpr const char* SMALL_ETA =
    "( 5X '> Teilsicherheit Eta,yk =' F8.5 ' ist kleiner Eins oder fast Eins <' )";
// Written when the resistance ratio SFU, in hundredths, is below 99.
constexpr const char* NO_SAFETY =
    "( / 6X '****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****' /"
    " 6X '**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****' /"
    " 10X 11('*') / )";

// Headings of the strut check, chosen by KDIN: 0 this one, 1 the next, any other value the third.
constexpr const char* STRUT_DIN = "( / 6X 'Druckstrebentragfähigkeit nach DIN 1045-1:2008-08 Gl.(94)' )";
constexpr const char* STRUT_EN =
    "( / 6X 'Druckstrebentragfähigkeit nach DIN EN 1992-1-1/NA:2011-01 Gl.(NA.6.29.1)' )";
constexpr const char* STRUT_UHFB =
    "( / 6X 'Druckstrebentragfähigkeit nach DIN EN 1992-1-1/NA:2011-01 Gl.(6.29)' /"
    " 6X 'unter Beachtung der U H F B - Richtlinie' )";
constexpr const char* FORK_KN =
    "( 6X 'Torsionsmoment an der Gabel =' F9.3 ' kNm; Auflagerkraft =' F7.2 ' kN' /"
    " 6X 'vereinfachter Nachweis für cot(theta)=1' )";
constexpr const char* FORK_MN =
    "( 6X 'Torsionsmoment an der Gabel =' F9.6 ' MNm; Auflagerkraft =' F9.6 ' MN' /"
    " 6X 'vereinfachter Nachweis für cot(theta)=1' )";
// Quadratic interaction of torque and shear: TOMST over a torsional resistance, VLAG over a shear
// resistance, then the sum printed as given.
constexpr const char* RATIO_SQUARE_KN =
    "( 6X '(' F7.3 '/' F7.3 ')^2 + (' F7.2 '/' F7.2 ')^2 =' F5.2 ', soll <1, maximal =1 sein!' )";
constexpr const char* RATIO_SQUARE_MN =
    "( 6X '(' F8.6 '/' F8.6 ')^2 + (' F8.6 '/' F8.6 ')^2 =' F5.2 ', soll <1, maximal =1 sein!' )";
// Linear interaction, taking the same five values in the same order as the quadratic form.
constexpr const char* RATIO_LINEAR_KN =
    "( 6X '(' F7.3 '/' F7.3 ') + (' F7.2 '/' F7.2 ') =' F5.2 ', soll <1, maximal =1 sein!' )";
constexpr const char* RATIO_LINEAR_MN =
    "( 6X '(' F8.6 '/' F8.6 ') + (' F8.6 '/' F8.6 ') =' F5.2 ', soll <1, maximal =1 sein!' )";
// The cot(theta) of the combined check, placed between the two interaction lines.
constexpr const char* COMBINED = "( 6X 'kombinierte Torsion + Querkraft mit cot(theta)=' F6.3 )";

}  // namespace

void TABELL_HEAD(int K3, int IU, float BRUCHM, const std::string& RELIEVING, float GAMMAG, float GAMMAQ) {
    Einaus& E = EINAUS;
    const Rech& R = RECH;
    const Sich& S = SICH;
    // KEH = 1 selects the MN formats and any other value the kN ones.
    const bool MN = EINH.KEH == 1;
    const float L = R.TLVORH;

    // 1. The page on the table unit.
    E.NDA = E.NTB;
    const int NDA = E.NDA;
    SEITNR();

    // 2.-4. Title and factors.
    if (K3 - IU == 1)
        recio::write(NDA, MN ? TITLE_GIVEN_MN : TITLE_GIVEN_KN, BRUCHM, L);
    else
        recio::write(NDA, TITLE_FINAL, L);
    // A negative gamma defers to the load record: gammaG = -1 prints RECH.SFLG, while 1.35 prints
    // itself.
    recio::write(NDA, LOAD_FACTORS, GAMMAG < 0.0f ? R.SFLG : GAMMAG, GAMMAQ < 0.0f ? R.SFLP : GAMMAQ);
    // An empty text writes no line, so the page loses nothing but that line.
    if (!RELIEVING.empty()) recio::write(NDA, "( 6X A )", RELIEVING);
    // The lines beside every verdict of the load case (the combination that decides stands above).
    (void)note_pre_deformations(NDA, 6, false);
    if (S.SFR > 1.0f)
        recio::write(NDA, MEAN_VALUES, S.SFR);
    else
        recio::write(NDA, MATERIAL_FACTORS, S.SFBV, S.SFSV);
    // Resetting KSU to KSGR makes the next block of the report start on a fresh page.
    E.KSU = E.KSGR;
}

void TABELL(const TableValues& V) {
    Einaus& E = EINAUS;
    const Rech& R = RECH;
    const bool MN = EINH.KEH == 1;
    const Chars<2>& NDK = EINH.NDK;
    const float L = R.TLVORH;

    // 1.-4. The page on the table unit, its title and factors; 5. the pre-deformation of the shear centre.
    TABELL_HEAD(V.K3, V.IU, V.BRUCHM, V.relieving, V.gammaG, V.gammaQ);
    // E.NDA is read only after TABELL_HEAD, since the head is what points it at the table unit.
    const int NDA = E.NDA;
    recio::write(NDA, PRE_DEFORMATION, 0.5f * L, V.YMOG, V.V0M, R.T0);

    // 6.-7. Section values, k-factors and the critical moment with the resistance ratio.
    if (V.NH == 0) {
        // Only YES goes through input_z, as its label gives a position in the input system; the
        // three distances print as they are.
        recio::write(NDA, AXES_PARALLEL, input_z(V.YES), V.YM, V.YL, V.YLG);
        recio::write(NDA, MN ? MOMENTS_PARALLEL_MN : MOMENTS_PARALLEL_KN, V.BRUCHM, V.BMUQ0, V.BMUG0);
        recio::write(NDA, MN ? STIFFNESSES_MN : STIFFNESSES_KN, V.EIZ0, V.GIT0, V.EIZ, V.GIT, V.EIR);
        recio::write(NDA, K_FACTORS_PARALLEL, V.FK1, V.F2P, V.F3P, V.F4P, V.F5P, V.FLA);
        recio::write(NDA, RESULT_HEAD_PARALLEL, NDK, NDK, NDK, NDK);
        recio::write(NDA, MN ? RESULT_PARALLEL_MN : RESULT_PARALLEL_KN, V.AMKI, V.ETKI, V.TET2, V.AMY2, V.AMR,
                     V.AMU, V.SFU);
        recio::write(NDA, RESULT_STARS_PARALLEL);
    } else {
        recio::write(NDA, AXES_PITCHED, input_z(V.YMA), input_z(V.YMT), V.YM, V.YQ0, V.DAQ, V.YG0, V.DAG);
        recio::write(NDA, CRITICAL_SECTION, V.ZLKRI, V.ZZ, V.T0KR);
        // A sum of 0 at the critical section falls back to the midspan-only moments, so no column
        // of zeros appears.
        if (V.BMKSU != 0.0f)
            recio::write(NDA, MN ? MOMENTS_PITCHED_MN : MOMENTS_PITCHED_KN, V.BMKQ0, V.BMUQ0, V.BMKG0,
                         V.BMUG0, V.BMKGD, V.BMUGD, V.BMKSU, V.BRUCHM);
        else
            recio::write(NDA, MN ? MOMENTS_MIDSPAN_MN : MOMENTS_MIDSPAN_KN, V.BMUQ0, V.BMUG0, V.BMUGD,
                         V.BRUCHM);
        recio::write(NDA, MOMENT_RATIOS, V.VM0, V.VMD);
        recio::write(NDA, MN ? STIFFNESSES_MN : STIFFNESSES_KN, V.EIZ0, V.GIT0, V.EIZ, V.GIT, V.EIR);
        recio::write(NDA, K_FACTORS_PITCHED, V.F1H, V.F2HP, V.F3P, V.F4P, V.F5P, V.F5DY, V.F5DM);
        recio::write(NDA, RESULT_HEAD_PITCHED, NDK, NDK, NDK, NDK);
        recio::write(NDA, MN ? RESULT_PITCHED_MN : RESULT_PITCHED_KN, V.AMKI, V.ETKI, V.TET2, V.TEKR, V.AMY2,
                     V.AMR, V.AMU, V.SFU);
        recio::write(NDA, RESULT_STARS_PITCHED);
    }

    // 8.-10. The required factor, the deflection and its warnings; a twist counts either way round.
    if (V.K3 - V.IU == 1) recio::write(NDA, REQUIRED_FACTOR);
    recio::write(NDA, DEFLECTION, V.U2);
    // The magnitude is taken so that a twist of -0.2 rad warns like +0.2 rad; the comparison is
    // made in hundredths as an integer.
    if (INT_SAT(100.0f * std::fabs(V.TET2)) > 13) recio::write(NDA, LARGE_TWIST, V.TET2);
    // ETKI and SFU are compared in hundredths as integers too, SFU through NINT_SAT and the others
    // through INT_SAT.
    if (INT_SAT(100.0f * V.ETKI) < 100) recio::write(NDA, SMALL_ETA, V.ETKI);
    if (NINT_SAT(100.0f * V.SFU) < 99) recio::write(NDA, NO_SAFETY);

    // 11.-12. The strut check at the support, when the checks ran for this pass.
    if (V.checked) {
        recio::write(NDA, V.KDIN == 0 ? STRUT_DIN : V.KDIN == 1 ? STRUT_EN : STRUT_UHFB);
        // KDIN 0 and 1 use the quadratic interaction; other codes use the linear one.
        const bool square = V.KDIN <= 1;
        const char* ratio =
            square ? (MN ? RATIO_SQUARE_MN : RATIO_SQUARE_KN) : (MN ? RATIO_LINEAR_MN : RATIO_LINEAR_KN);
        recio::write(NDA, MN ? FORK_MN : FORK_KN, V.TOM2, V.VLAG);
        // The first check uses TRDM1, VRDM and VTV1; the same format, after the line with COTT,
        // repeats it with TRDM2, VRDMTV and VTV.
        recio::write(NDA, ratio, V.TOMST, V.TRDM1, V.VLAG, V.VRDM, V.VTV1);
        recio::write(NDA, COMBINED, V.COTT);
        recio::write(NDA, ratio, V.TOMST, V.TRDM2, V.VLAG, V.VRDMTV, V.VTV);
    }

    // 13. The next block of the report begins a new page.
    E.KSU = E.KSGR;
}

}  // namespace talvor
