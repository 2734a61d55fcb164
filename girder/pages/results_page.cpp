#include "girder/pages/results_page.h"

#include <cmath>
#include <string_view>

#include "frame/girder_origin.h"
#include "frame/pre_deformation_notes.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/ultimate_check.h"

namespace talvor {

namespace {

// A report line in its kN and its MN form.
struct Form {
    const char* kN;
    const char* MN;
    const char* operator()() const { return EINH.KEH == 1 ? MN : kN; }
};

// ---- heading -------------------------------------------------------------------------------------------

constexpr const char* HEAD =
    "( 6X 'Näherungsberechnung der Verformungen nach Theorie II. Ordnung' /"
    " 6X 'und Grenztragfähigkeitsnachweis im kritischen Schnitt' /"
    " 6X '** Steifigkeitsverläufe aus den Schnitten, linear dazwischen **' /"
    " 6X 63('=') /"
    " 6X 'Vorverformungen des Schubmittelpunkts M in Trägermitte' /"
    " 6X 'Abstand von M von Trägeroberkante' F8.4 ' m' /"
    " 6X 'horizontale Vorverschiebung v0M =' F6.3 ' m, Vorverdrehung teta,0M =' F7.4 /"
    " )";
constexpr const char* HEAD_BIFURCATION =
    "( /"
    " 6X 'Berechnung des Kippverhaltens als Verzweigungsproblem :' /"
    " 6X 55('=') /"
    " 6X 'Es sind keine Vorverformungen vorgegeben' /"
    " )";

// ---- section values and moments, constant height -------------------------------------------------------

constexpr const char* ORDINATES =
    "( 6X 'Lage   des   elastischen   Schwerpunkts  im  Eingabesystem  zS =' F6.3 ' m' /"
    " 6X 'Abstand des Schubmittelpunkts vom elastischen Schwerpunkt   zM =' F6.3 ' m' /"
    " 6X 'Abstand der Oberkante des Obergurts  vom  Schubmittelpunkt zOG =' F6.3 ' m' /"
    " 6X 'Abstand des geometrischen Schwerpunkts  vom Schubmittelpunkt   =' F6.3 ' m' )";
constexpr Form MOMENTS{
    "( /"
    " 6X 'Hauptbiegemoment My =' F10.3 ' kNm' '  ;  davon anteilig :' /"
    " 6X 'Moment aus konstanter Last  q+g2  auf dem Obergurt   =' F10.3 ' kNm' /"
    " 6X 'Moment aus konstanter Eigenlast g1 im geom. Schwerp. =' F10.3 ' kNm' )",
    "( /"
    " 6X 'Hauptbiegemoment My =' F10.6 ' MNm' '  ;  davon anteilig :' /"
    " 6X 'Moment aus konstanter Last  q+g2  auf dem Obergurt   =' F10.6 ' MNm' /"
    " 6X 'Moment aus konstanter Eigenlast g1 im geom. Schwerp. =' F10.6 ' MNm' )"};
constexpr const char* FACTORS =
    "( 6X 'weitere Berechnungswerte:' /"
    " 6X 'Faktoren  k1 =' F7.4 '  k2 =' F7.4 '  k3 =' F7.4 '  k4 =' F7.4 '  k5 =' F7.4 )";
// The critical moment of parallel chords: the lower of the closed form (its factors c1 and c above) and
// of the energy over the section rows, and which one decides.
constexpr Form TWO_MOMENTS{
    "( 6X 'Mm,kr = kleineres Moment aus Formel und Energieansatz über die Schnitte:' /"
    " 6X 'Formel Mk =' F10.3 ' kNm; Energieansatz Me =' F10.3 ' kNm; maßgebend: ' A )",
    "( 6X 'Mm,kr = kleineres Moment aus Formel und Energieansatz über die Schnitte:' /"
    " 6X 'Formel Mk =' F10.6 ' MNm; Energieansatz Me =' F10.6 ' MNm; maßgebend: ' A )"};

// ---- section values and moments, duo-pitch girder -----------------------------------------------------

constexpr const char* ORDINATES_DUO =
    "( 6X 'Lage des Schubmittelpunkts im Eingabesystem       am Auflager =' F6.3 ' m' /"
    " 53X 'in Trägermitte =' F6.3 ' m' /"
    " 6X 'Abstand des Schubmittelpunkts vom Schwerpunkt krit.Schnitt zM =' F6.3 ' m' /"
    " 6X 'Abstand der  Oberkante des Obergurts   vom   Schubmittelpunkt =' F6.3 ' m' /"
    " 40X 'Unterschied zur Trägermitte =' F6.3 ' m' /"
    " 6X 'Abstand   des geometrischen Schwerpunkts vom Schubmittelpunkt =' F6.3 ' m' /"
    " 40X 'Unterschied zur Trägermitte =' F6.3 ' m' )";
constexpr Form MOMENTS_MIDSPAN{
    "( /"
    " 6X 'Hauptbiegemomente  My  in Trägermitte' /"
    " 6X '- aus  konstanter Last  q+g2   auf Obergurt  =' F10.3 ' kNm' /"
    " 6X '- aus    konstantem Teil    der Eigenlast g1 =' F10.3 ' kNm' /"
    " 6X '- aus  dreieckförmigem Teil der Eigenlast g1 =' F10.3 ' kNm' /"
    " 42X 'Summe My =' F10.3 ' kNm' )",
    "( /"
    " 6X 'Hauptbiegemomente  My  in Trägermitte' /"
    " 6X '- aus  konstanter Last  q+g2   auf Obergurt  =' F10.6 ' MNm' /"
    " 6X '- aus    konstantem Teil    der Eigenlast g1 =' F10.6 ' MNm' /"
    " 6X '- aus  dreieckförmigem Teil der Eigenlast g1 =' F10.6 ' MNm' /"
    " 42X 'Summe My =' F10.6 ' MNm' )"};
constexpr Form MOMENTS_TWO_SECTIONS{
    "( /"
    " 6X 'Hauptbiegemomente  My' 19X 'im krit.Schnitt - in Trägermitte' /"
    " 6X '- aus konstanter Last q+g2 auf dem Obergurt =' F10.3 F13.3 ' kNm' /"
    " 6X '- aus konstantem Teil      der Eigenlast g1 =' F10.3 F13.3 ' kNm' /"
    " 6X '- aus dreieckförmigem Teil der Eigenlast g1 =' F10.3 F13.3 ' kNm' /"
    " 41X 'Summe My =' F10.3 F13.3 ' kNm' )",
    "( /"
    " 6X 'Hauptbiegemomente  My' 19X 'im krit.Schnitt - in Trägermitte' /"
    " 6X '- aus konstanter Last q+g2 auf dem Obergurt =' F10.6 F13.6 ' MNm' /"
    " 6X '- aus konstantem Teil      der Eigenlast g1 =' F10.6 F13.6 ' MNm' /"
    " 6X '- aus dreieckförmigem Teil der Eigenlast g1 =' F10.6 F13.6 ' MNm' /"
    " 41X 'Summe My =' F10.6 F13.6 ' MNm' )"};
constexpr const char* MOMENT_RATIOS =
    "( 6X 'Verhältnis Moment aus   konstanter Last zu Gesamtmoment =' F7.4 /"
    " 6X 'Verhältnis Moment aus dreieckförm. Last zu Gesamtmoment =' F7.4 )";
constexpr const char* FACTORS_DUO =
    "( 6X 'weitere Berechnungswerte:' /"
    " 6X 'Faktoren  k1 =' F7.4 '   k2 =' F7.4 '   k3 =' F7.4 '   k4 =' F7.4 /"
    " 27X ' k5-0 =' F7.4 ' k5-1 =' F7.4 ' k5-2 =' F7.4 )";

// The twist of the factors k1 to k5 of a duo-pitch girder: the twist of its lowest critical moment in the
// energy over the elements, with EIr and zM of the rows weighted by it (the factors' closed form takes
// these). Where the girder twists locally below that energy's root (the St. Venant factor GIt + EIr - 2 zM
// My vanishes at a section), the factors are those of the energy's twist and its moment Mk, and the
// critical moment is the lower moment of the local twist.
constexpr Form TWIST_ELEMENTS_LINES{
    "( 6X 'Verdrehung für k1 bis k5: Eigenform zu Mm,kr, linear über 2x1000 Elemente' /"
    " 6X 'mit den Werten der Schnitte gewichtet:  EIr,w =' F11.3 ' kNm^2 ; zM,w =' F7.3 ' m' )",
    "( 6X 'Verdrehung für k1 bis k5: Eigenform zu Mm,kr, linear über 2x1000 Elemente' /"
    " 6X 'mit den Werten der Schnitte gewichtet:  EIr,w =' F11.5 ' MNm^2 ; zM,w =' F7.3 ' m' )"};
constexpr Form TWIST_LOCAL{
    "( 6X 'Verdrehung für k1 bis k5: Eigenform, linear über 2x1000 Elemente,' /"
    " 6X 'mit den Werten der Schnitte gewichtet:  EIr,w =' F11.3 ' kNm^2 ; zM,w =' F7.3 ' m' /"
    " 6X 'zu deren Moment Mk =' F10.3 ' kNm; Mm,kr kleiner: bei x/L =' F5.2 ' wird' /"
    " 6X 'GIt+EIr-2*zM*My = 0 (Werte der Schnitte): der Träger verdrillt sich örtlich' )",
    "( 6X 'Verdrehung für k1 bis k5: Eigenform, linear über 2x1000 Elemente,' /"
    " 6X 'mit den Werten der Schnitte gewichtet:  EIr,w =' F11.5 ' MNm^2 ; zM,w =' F7.3 ' m' /"
    " 6X 'zu deren Moment Mk =' F10.6 ' MNm; Mm,kr kleiner: bei x/L =' F5.2 ' wird' /"
    " 6X 'GIt+EIr-2*zM*My = 0 (Werte der Schnitte): der Träger verdrillt sich örtlich' )"};

// ---- results of the closed-form solution --------------------------------------------------------------

constexpr Form BIFURCATION{
    "( 6X 'weitere Berechnungswerte:' /"
    " 6X 'ERGEBNISSE :  c1 =' F8.5 '  c =' F7.4 '   Myk =' F10.3 ' kNm' /"
    " 20X 'ideeller Kippbeiwert Myk / Miter =' F7.4 /"
    " 54X 8('=') )",
    "( 6X 'weitere Berechnungswerte:' /"
    " 6X 'ERGEBNISSE :  c1 =' F8.5 '  c =' F7.4 '   Myk =' F10.6 ' MNm' /"
    " 20X 'ideeller Kippbeiwert Myk / Miter =' F7.4 /"
    " 54X 8('=') )"};
constexpr Form CRITICAL_MOMENT{
    "( 6X 'Faktoren  c1 =' F8.5 '  c =' F7.4 '  kritisches Moment Mm,kr =' F10.3 ' kNm' )",
    "( 6X 'Faktoren  c1 =' F8.5 '  c =' F7.4 '  kritisches Moment Mm,kr =' F10.6 ' MNm' )"};
constexpr const char* AMPLIFICATION =
    "( 6X 'Beiwerte  eta,kr=Mm,kr/My =' F7.4 ' ; eta,ki=eta,kr^2/(eta,kr^2-1) =' F7.4 )";
// eta,kr at or below 1: eta,ki has no value, and the line says so.
constexpr const char* AMPLIFICATION_NONE =
    "( 6X 'Beiwerte  eta,kr=Mm,kr/My =' F7.4 ' ; eta,ki=eta,kr^2/(eta,kr^2-1) = entfällt' )";

constexpr const char* VERDICT =
    "( /"
    " 6X 'Beiwert eta,kr=Mm,kr/My =' F8.5 ' ist kleiner Eins oder fast Eins' /"
    " 6X 'und berechnete Horizontalverformung wird größer als L/10.' /"
    " /"
    " 6X '****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****' /"
    " 6X '**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****' /"
    " 10X '***********' )";
constexpr const char* VERDICT_WINDOW =
    "( /"
    " ' Beiwert  eta,kr=Mm,kr/My =' F8.5 ' ist kleiner Eins oder fast Eins' /"
    " ' und berechnete Horizontalverformung wird größer als L/10.' /"
    " /"
    " 1X '****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****' /"
    " 1X '**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****' /"
    " 5X '***********' )";

constexpr Form DEFORMATIONS{
    "( 6X 'aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki =' F7.4 ' m (für Z1)' /"
    " 6X 'Formelzähler : Z1 =' F12.4 '  Z2 =' F12.4 '  Z3 =' F12.4 /"
    " 6X 'Formelnenner : N1 =' F12.4 '  N2 =' F12.4 '  N3 =' F12.4 /"
    " 6X 'daraus Verdrehung in Trägermitte teta,1=(Z1+Z2+Z3)/(N1+N2+N3) =' F8.5 /"
    " 6X 'Torsionsmoment an der Gabel' F10.3 ' (mit vM);' F10.3 ' (v0M+v,m)  [kNm]' /"
    " 6X 'mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m =' F7.4 ' m' )",
    "( 6X 'aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki =' F7.4 ' m (für Z1)' /"
    " 6X 'Formelzähler : Z1 =' F12.7 '  Z2 =' F12.7 '  Z3 =' F12.7 /"
    " 6X 'Formelnenner : N1 =' F12.7 '  N2 =' F12.7 '  N3 =' F12.7 /"
    " 6X 'daraus Verdrehung in Trägermitte teta,1=(Z1+Z2+Z3)/(N1+N2+N3) =' F8.5 /"
    " 6X 'Torsionsmoment an der Gabel' F10.6 ' (mit vM);' F10.6 ' (v0M+v,m)  [MNm]' /"
    " 6X 'mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m =' F7.4 ' m' )"};

// A duo-pitch girder: the twist of the pass from the energy of its critical moment, in the same shapes; the
// terms of the balance are those of its own shape.
constexpr Form DEFORMATIONS_DUO{
    "( 6X 'aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki =' F7.4 ' m' /"
    " 6X 'Verdrehung teta,1 aus demselben Energieansatz in denselben Formen;' /"
    " 6X 'Z, N in der Form von teta,1, Z1 mit der Seitenbiegung aus teta,1:' /"
    " 6X 'Formelzähler : Z1 =' F12.4 '  Z2 =' F12.4 '  Z3 =' F12.4 /"
    " 6X 'Formelnenner : N1 =' F12.4 '  N2 =' F12.4 '  N3 =' F12.4 /"
    " 6X 'daraus Verdrehung in Trägermitte teta,1=(Z1+Z2+Z3)/(N1+N2+N3) =' F8.5 /"
    " 6X 'Torsionsmoment an der Gabel' F10.3 ' (mit vM);' F10.3 ' (v0M+v,m)  [kNm]' /"
    " 6X 'mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m =' F7.4 ' m' )",
    "( 6X 'aus Vorverformung v0M folgt Verschiebung vM=v0M*eta,ki =' F7.4 ' m' /"
    " 6X 'Verdrehung teta,1 aus demselben Energieansatz in denselben Formen;' /"
    " 6X 'Z, N in der Form von teta,1, Z1 mit der Seitenbiegung aus teta,1:' /"
    " 6X 'Formelzähler : Z1 =' F12.7 '  Z2 =' F12.7 '  Z3 =' F12.7 /"
    " 6X 'Formelnenner : N1 =' F12.7 '  N2 =' F12.7 '  N3 =' F12.7 /"
    " 6X 'daraus Verdrehung in Trägermitte teta,1=(Z1+Z2+Z3)/(N1+N2+N3) =' F8.5 /"
    " 6X 'Torsionsmoment an der Gabel' F10.6 ' (mit vM);' F10.6 ' (v0M+v,m)  [MNm]' /"
    " 6X 'mittlere horizontale Verschiebung für Mz=My*(teta,0+teta,1) v,m =' F7.4 ' m' )"};

// ---- displacement and rotation warnings ---------------------------------------------------------------

constexpr const char* LIMIT_EXCEEDED =
    "( 6X '***>HORIZ. VERSCHIEBUNG IN TRÄGERMITTE ÜBERSCHREITET L/' F4.0 ' =' F6.3 ' m.<***' )";
constexpr const char* LIMIT_EXCEEDED_WINDOW =
    "( / 1X '***>HORIZ. VERSCHIEBUNG IN TRÄGERMITTE ÜBERSCHREITET L/' F4.0 ' =' F6.3 ' m.<***' )";
constexpr const char* LIMIT_REACHED =
    "( 6X '*****> Horiz. Verschiebung in Trägermitte erreicht L/' F4.0 ' =' F6.3 ' m. <*****' )";
constexpr const char* LIMIT_NEARLY_REACHED =
    "( 6X '****>Horiz. Verschiebung in Trägermitte erreicht fast L/' F4.0 ' =' F6.3 ' m.<****' )";
constexpr const char* ROTATION_SLIGHTLY_LARGE =
    "( 6X 'Berechnete Verdrehung' F8.5 ' wird gering größer als 0,13rad (etwa 7,5 Grad)' )";
constexpr const char* ROTATION_LARGE =
    "( 6X 'Berechnete Verdrehung' F8.5 ' wird größer als 0,13rad (etwa 7,5 Grad) !!' )";

// ---- moments for the ultimate-limit-state check --------------------------------------------------------

constexpr const char* CHECK_HEAD_MIDSPAN =
    "( /"
    " 6X 'Momente für Grenzzustand der Tragfähigkeit in Trägermitte:' )";
constexpr const char* CHECK_HEAD_CRITICAL =
    "( /"
    " 6X 'Momente für Grenzzustand der Tragfähigkeit im krit. Schnitt x/L=' F4.2 ':' /"
    " 6X '(Umrechnungsfaktor sin(pi*x/L) =' F6.3 ')' )";
constexpr Form CHECK_MOMENTS{
    "( 6X 'Hauptbiegemoment My =' F11.3 ' ,  Nebenbiegemoment Mz =' F11.3 ' kNm' /"
    " 18X 'Zusatzmoment aus Vorverdrehung' F8.5 ' : Mz =' F11.3 ' kNm' /"
    " 50X 'gesamtes Mz =' F11.3 ' kNm' )",
    "( 6X 'Hauptbiegemoment My =' F11.6 ' ,  Nebenbiegemoment Mz =' F11.6 ' MNm' /"
    " 18X 'Zusatzmoment aus Vorverdrehung' F8.5 ' : Mz =' F11.6 ' MNm' /"
    " 50X 'gesamtes Mz =' F11.6 ' MNm' )"};

}  // namespace

void ERGEBN(int& I, int NH, float TLVORH, float U0, float T0, float BRUCHM, float BMUQ0, float BMUG0,
            float BMUGD, float VM0, float VMD, float YMA, float YMT, float YM, float YMOG, float YQ0,
            float DYQ, float YG0, float DYG, float YES, float YL, float YLG, float FK1, float F2P, float F3P,
            float F4P, float F5P, float F1H, float F2HP, float F5DY, float F5DM, const TwistShape& TW,
            float FC, float FC1, float AMXK, float SHFK, float Z1, float Z2, float Z3, float FN1, float FN2,
            float FN3, float UM, float U2, float T2, float VKRI, float HTOL, float TOMO, float TOMO_U2,
            float BMT2, float BMT0, float AMY, float BMKQ0, float BMKG0, float BMKGD, float BMKSU, float T0KR,
            float ZLKRI, float SZL) {
    Einaus& E = EINAUS;
    const int NDA = E.NDA;

    // 1. Line budget of the whole page: 33 for constant height and 44 for a duo-pitch girder (46 when it
    //    twists locally), without the warning lines; the bifurcation page counts the same budget although
    //    it is shorter.
    const bool local = NH != 0 && TW.local;
    int n = I == 0 ? 24 : I == -1 ? 18 : I;
    n += NH == 0 ? 9 : local ? 22 : 20;
    need_lines(n);

    // 2. Heading: with pre-deformations a deformation analysis, without them a bifurcation problem.
    const bool predeformed = U0 != 0.0f || T0 != 0.0f;
    if (predeformed)
        recio::write(NDA, HEAD, YMOG, U0, T0);
    else
        recio::write(NDA, HEAD_BIFURCATION);

    // 3. Section ordinates, the parts of the main moment and the factors k.
    if (NH == 0) {
        recio::write(NDA, ORDINATES, input_z(YES), YM, YL, YLG);
        recio::write(NDA, MOMENTS(), BRUCHM, BMUQ0, BMUG0);
        recio::write(NDA, FACTORS, FK1, F2P, F3P, F4P, F5P);
        const char* decides = TW.MFORM > 0.0f && TW.MENER > 0.0f ? (TW.energy ? "Energieansatz" : "Formel")
                                                                 : "kein kritisches Moment";
        recio::write(NDA, TWO_MOMENTS(), TW.MFORM, TW.MENER, std::string_view(decides));
    } else {
        recio::write(NDA, ORDINATES_DUO, input_z(YMA), input_z(YMT), YM, YQ0, DYQ, YG0, DYG);
        if (BMKSU == 0.0f)
            recio::write(NDA, MOMENTS_MIDSPAN(), BMUQ0, BMUG0, BMUGD, BRUCHM);
        else
            recio::write(NDA, MOMENTS_TWO_SECTIONS(), BMKQ0, BMUQ0, BMKG0, BMUG0, BMKGD, BMUGD, BMKSU,
                         BRUCHM);
        recio::write(NDA, MOMENT_RATIOS, VM0, VMD);
        recio::write(NDA, FACTORS_DUO, F1H, F2HP, F3P, F4P, F5P, F5DY, F5DM);
        if (local)
            recio::write(NDA, TWIST_LOCAL(), TW.EIRW, TW.YMW, TW.MEIG, TW.XLOC);
        else
            recio::write(NDA, TWIST_ELEMENTS_LINES(), TW.EIRW, TW.YMW);
    }

    // 4. Bifurcation problem: the critical moment and its ratio to the acting moment only.
    if (!predeformed) {
        recio::write(NDA, BIFURCATION(), FC1, FC, AMXK, SHFK);
        E.KSU += n;
        I = -1;
        return;
    }

    // 5. Critical moment and amplification of the pre-deflection. At eta,kr^2 = 1 the amplification has
    //    no finite value; nor has the twist when its denominator vanishes.
    const float S2 = SHFK * SHFK;
    const bool amplified = S2 - 1.0f != 0.0f;
    const bool finite = amplified && FN1 + FN2 + FN3 != 0.0f;
    recio::write(NDA, CRITICAL_MOMENT(), FC1, FC, AMXK);
    // The amplification eta,ki of the pre-deflection exists above the critical moment's ratio 1 only:
    // below it the formula turns negative (or zero), and the line says that it has no value.
    if (S2 > 1.0f)
        recio::write(NDA, AMPLIFICATION, SHFK, S2 / (S2 - 1.0f));
    else
        recio::write(NDA, AMPLIFICATION_NONE, SHFK);

    // 6. Safety: eta,kr must exceed 1.00, or equal 1.00 (in whole hundredths) with a displacement of at
    //    most L/10 (in whole metres). A state without finite values has no safety either.
    const long long K = INT_SAT(100.0f * SHFK);
    //    The displacement counts either way round, like the twist below.
    const bool safe = finite && (K > 100 || (K == 100 && INT_SAT(TLVORH) >= INT_SAT(10.0f * std::fabs(U2))));
    // The verdict, the notes on a girder without self weight and on pre-deformations the codes would not
    // take beside it, and a blank line.
    if (!safe) {
        recio::write(NDA, VERDICT, SHFK);
        E.KSU += n + 5 + note_without_self_weight(NDA, 6) + note_pre_deformations(NDA, 6);
        recio::write(NDA, "( )");
        I = -1;
        if (E.KRW != NDA) {
            recio::write(E.KRW, VERDICT_WINDOW, SHFK);
            note_without_self_weight(E.KRW, 1);
            note_pre_deformations(E.KRW, 1);
            recio::write(E.KRW, "( )");
        }
        return;
    }

    // 7. Deformation results.
    recio::write(NDA, NH == 0 ? DEFORMATIONS() : DEFORMATIONS_DUO(), UM, Z1, Z2, Z3, FN1, FN2, FN3, T2, TOMO,
                 TOMO_U2, U2);

    // 8. Midspan displacement against the limit L/n, in whole millimetres.
    const float A = static_cast<float>(NINT_SAT(1000.0f * std::fabs(U2)));
    const float B = static_cast<float>(NINT_SAT(1000.0f * VKRI));
    const float C = static_cast<float>(NINT_SAT(900.0f * VKRI));
    const float UMAX = ENDE.UMAX;
    if (A > B + HTOL) {
        recio::write(NDA, LIMIT_EXCEEDED, UMAX, VKRI);
        recio::write(E.KRW, LIMIT_EXCEEDED_WINDOW, UMAX, VKRI);
        STEU.LZA = 3;
        n += 1;
    } else if (A >= B - HTOL) {
        recio::write(NDA, LIMIT_REACHED, UMAX, VKRI);
        STEU.LZA = 2;
        n += 1;
    } else if (A >= C) {
        recio::write(NDA, LIMIT_NEARLY_REACHED, UMAX, VKRI);
        STEU.LZA = 1;
        n += 1;
    }
    E.KSU += n;

    // 9. Twist at midspan: 0.13 rad (about 7.5 degrees) in whole hundredths, in either direction: the
    //    girder with all imperfections reversed is the mirror image of the same girder.
    const long long R = INT_SAT(100.0f * std::fabs(T2));
    if (R == 13) {
        recio::write(NDA, ROTATION_SLIGHTLY_LARGE, T2);
        E.KSU += 1;
    } else if (R > 13) {
        recio::write(NDA, ROTATION_LARGE, T2);
        E.KSU += 1;
    }

    // 10./11. Moments for the ultimate-limit-state check: at midspan, or at the critical section of a
    //    duo-pitch girder.
    I = 0;
    float BY = BRUCHM, TT = T0;
    if (NH == 0 || BMKSU == 0.0f) {
        recio::write(NDA, CHECK_HEAD_MIDSPAN);
    } else {
        BY = BMKSU;
        TT = T0KR;
        recio::write(NDA, CHECK_HEAD_CRITICAL, ZLKRI, SZL);
    }
    recio::write(NDA, CHECK_MOMENTS(), BY, BMT2, TT, BMT0, AMY);
}

}  // namespace talvor
