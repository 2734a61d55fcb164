#include "girder/calculation_control.h"

#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis.h"
#include "girder/creep/creep_step.h"
#include "materials/design_values.h"
#include "materials/given_concrete_laws.h"
#include "materials/old_code_path.h"
#include "materials/records.h"
#include "materials/table_class_laws.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "plots/records.h"

namespace talvor {

namespace {

constexpr const char* STEP_1 =
    "( / 6X '1. Schritt einer näherungsweisen Berechnung mit Kriechen des Betons' /"
    " 6X 'GZG mit 1,0-facher ständiger Last und Kriechzahl phi(t,to) = 0' /"
    " 6X 70('*') / )";
constexpr const char* STEP_2 =
    "( / 6X '2. Schritt einer näherungsweisen Berechnung mit Kriechen des Betons' /"
    " 6X 'GZG mit 1,0-facher ständiger Last und Kriechzahl phi(t,to) =' F6.3 /"
    " 6X 70('*') )";
constexpr const char* ROUNDED = "( 6X '(Die Kriechzahl ist auf zwei Stellen nach dem Komma gerundet.)' )";
constexpr const char* WEIGHTING =
    "( / 6X 'Gewichtung der Kriechzahlen mit den Biegemomenten in Trägermitte:' /"
    " 6X 'aus Eigenlast g1' 21X ': phi,1 =' F6.3 ' ;  Mg1 =' F8.2 1X A2 'm' /"
    " 6X 'aus ständiger Last g2 =' A 1X A2 '/m : phi,2 =' F6.3 ' ;  Mg2 =' F8.2 1X A2 'm' /"
    " 6X 'phi,m = ( (1+phi,1)*Mg1 + (1+phi,2)*Mg2 )/(Mg1+Mg2) - 1' / )";
constexpr const char* WEIGHTING_RELIEVING =
    "( 6X '(g2 < 0 entlastet den Träger: in den Kriechschritten nicht angesetzt, Mg2 = 0)' )";
constexpr const char* STEP_3 =
    "( / 6X '3. Schritt einer näherungsweisen Berechnung mit Kriechen des Betons' /"
    " 6X 'GZT mit' F5.2 '-facher ständiger Last und' /"
    " 6X F5.2 '-facher veränderlicher Last zum Zeitpunkt t=oo' /"
    " 6X 72('*') )";
constexpr const char* CREEP_DEFORMATIONS =
    "( / 6X 'Berechnete Verformungen in Trägermitte (L/2) in halber Querschnittshöhe' /"
    " 6X '- aus 1. Schritt ohne Betonkriechen:' /"
    " 10X 'horizontale Verschiebung =' F8.5 ' m ,  Verdrehung =' F8.5 ' rad' /"
    " 6X '- aus 2. Schritt mit Betonkriechen:' /"
    " 10X 'horizontale Verschiebung =' F8.5 ' m ,  Verdrehung =' F8.5 ' rad' /"
    " 23X 'Differenzen =' F8.5 ' m ,' 13X F8.5 ' rad' /"
    " 6X 'Diese Differenzverformungen werden zusätzlich zu den' /"
    " 6X 'Vorverformungen v0 =' F8.5 ' m  und Teta,0 =' F8.5 ' aufgebracht.' /"
    " 6X 'Damit ergeben sich die neuen Vorverformungen' )";
constexpr const char* NEW_PRE_DEFLECTION =
    "( 6X 'Vorverschiebung  v0,neu =' F8.5 ' m  (entspricht L/' F4.0 ')  und' )";
constexpr const char* NEW_PRE_DEFLECTION_NONE =
    "( 6X 'Vorverschiebung  v0,neu =' F8.5 ' m  (L/v0 entfällt)  und' )";
constexpr const char* NEW_PRE_TWIST =
    "( 6X 'Vorverdrehung Teta0,neu =' F8.5 ' .' /"
    " 6X 'Die weitere Berechnung erfolgt mit gerundeten Werten:' /"
    " 6X 'v0,neu =' F8.5 ' und Teta,0,neu =' F8.5 )";
constexpr const char* STEP_1_DONE = "( ' 1. Schritt abgeschlossen; weiter mit <RETURN>' )";
constexpr const char* STEP_2_DONE = "( ' 2. Schritt abgeschlossen; weiter mit <RETURN>' )";

bool aborted() {
    return calculation_aborted() || input_aborted();
}

// The pause after a step: one line from the control window, whatever it holds.
void pause(const char* layout) {
    recio::write(EINAUS.KRW, layout);
    Chars<1> answer;
    (void)recio::read(EINAUS.KRW, "(A1)", answer);
}

// A value rounded half away from zero to 0.0001, in 4-byte reals.
float to_ten_thousandths(float x) {
    return ANINT(10000.0f * x) / 10000.0f;
}

}  // namespace

GirderAnalysisRun control_girder_analysis = &STEUKI;
CreepStepRun control_creep_step = &KRIECH;

void rebuild_concrete_law(MainArrays& A, float PHI, int& DINPLO, int& IZ, int KDIN, int KC_A, float ECA) {
    Beko& K = BEKO;
    Dehn& D = DEHN;
    LawPlot& lp = A.lawPlot;
    const int KSTW = INT(std::fabs(STEU.STW));
    float A0 = 0.0f;
    if (K.BN < 0.0f) {
        // Special concrete: the builder stretches the deformation strains of DEHN in place by 1 + PHI, so
        // every rebuild starts from the limit strains of record Nr.5.
        D.EPSZ = K.EPSSOB(1);
        D.EPS2 = K.EPSSOB(2);
        D.EPSD = K.EPSSOB(3);
        D.EPSZV = K.EPSSOB(4);
        D.EPSDV = K.EPSSOB(5);
        D.EPSDU = K.EPSSOB(6);
        D.EPSBZ = K.EPSSOB(7);
        if (KDIN == 3)
            BEKO_U(K.EC, PHI, K.GAMACS, lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), DINPLO, IZ);
        else
            BEKO_S(K.BN, K.GAMACS, K.EC, A0, K.ALFAE, PHI, K.ALFAR, K.ALFAD, K.ALFAER, A.law, KDIN, KSTW,
                   lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), DINPLO, IZ);
    } else {
        // A table class: the builder takes its default limit strains for PHI, and the modulus choice of
        // the input.
        D.EPSZ = D.EPS2 = D.EPSD = D.EPSZV = D.EPSDV = D.EPSDU = D.EPSBZ = 0.0f;
        K.EC = ECA;
        if (KDIN == 3 || (KDIN == 2 && DINPLO == 7))
            UHFB_CLASS_LAW(PHI, lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), DINPLO, IZ);
        else
            BEKOAP(K.BN, DIMS.NV, K.GAMACS, K.EC, A0, K.ALFAE, PHI, K.ALFAR, K.ALFAD, K.ALFAER, A.law, KDIN,
                   KSTW, lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), IZ);
    }
    if (input_aborted()) return;
    // The design or mean values of the run, with the material report of the step; DIN 1045:1988 has a
    // scaling of its own.
    if (KDIN < 0)
        scale_old_code_law(K.BN, K.ALFAP);
    else
        BETON(K.BN, K.ALFAD, K.FFCM, K.GAMACS, KC_A, K.EC, A0, K.ALFAE, PHI, KDIN);
}

void STEUKR(MainArrays& A, int& NH, int& LIA, int& LMA, int& LAA, int& DINPLO, int& IZ, int& KDIN, int& KPHI,
            int& KC_A, float& PHIEFF, int& KOPFST) {
    Steu& S = STEU;
    Einaus& E = EINAUS;
    Rech& R = RECH;

    // Entry: the control words of record Nr.K11; the fit reports of the material laws appear only while
    // the input is read.
    S.LI = LIA;
    S.LM = LMA;
    S.LZA = LAA;
    const float ECA = BEKO.EC;
    S.LWGS = 0;
    int IST = 1;

    float ZZ = 0, ZLKRI = 0, BMG1 = 0, BMG2 = 0, BMG1KS = 0;
    auto analysis = [&](float& U2, float& T2) {
        control_girder_analysis(A.outline, A.bars, A.tendons, NH, A.fit, A.dist, A.plot, ZZ, ZLKRI, U2, T2,
                                BMG1, BMG2, BMG1KS, KDIN, KPHI, IST, KOPFST);
        SCROLL();
    };
    auto again = [&] {
        S.LI = LIA;
        S.LM = LMA;
        S.LZA = LAA;
    };

    // The choice: the creep procedure with the coefficients of the creep record, with the coefficient
    // given (above 1.0), or a single run on the law of the material input (which holds a coefficient up to
    // 1.0 already).
    const bool creepRecord = KPHI != 0;
    const bool givenCoefficient = !creepRecord && PHIEFF > 1.0f;
    STBILD.KRSCH = 0;  // the pictures of the calculation name the creep step
    if (!creepRecord && !givenCoefficient) {
        KPHI = 0;
        float U2 = 0, T2 = 0;
        analysis(U2, T2);
        KPHI = 0;
        return;
    }

    // Step 1: the 1.0-fold permanent loads with the coefficient 0, secant stiffnesses.
    KPHI = -1;
    IST = 2;
    SEITNR();
    recio::write(E.NDA, STEP_1);
    E.KSU += 5;
    if (givenCoefficient) {
        rebuild_concrete_law(A, 0.0f, DINPLO, IZ, KDIN, KC_A, ECA);
        if (aborted()) return;
    }
    float HV1 = 0, TET1 = 0;
    STBILD.KRSCH = 1;
    analysis(HV1, TET1);
    if (aborted()) return;
    // Large imperfections, and the girder stable under its factored permanent loads: it was computed under
    // all loads at once, and the procedure ends here; so it does where the girder fails under its permanent
    // loads alone.
    if (KPHI == 0) return;
    pause(STEP_1_DONE);

    // Step 2: the mean creep coefficient, from the creep record or as given.
    float PHIM = 0, PHI1 = 0, PHI2 = 0;
    if (PHIEFF == 0.0f) {
        const bool carried = control_creep_step(A.outline, A.bars, A.tendons, A.law, A.lawPlot, ZZ, ZLKRI,
                                                BMG1, BMG2, BMG1KS, IZ, KDIN, PHI1, PHI2, PHIM);
        if (aborted()) return;
        // The girder fails at the start of loading: its verdict stands, and the procedure ends there.
        if (!carried) return;
        SEITNR();
        recio::write(E.NDA, STEP_2, PHIM);
        recio::write(E.NDA, ROUNDED);
        E.KSU += 5;
        if (PHI2 > 0.0f) {
            // The moments the creep steps apply: a relieving g2 is dropped there, and weighs nothing.
            const bool relieving = BMG2 < 0.0f;
            // g2 in the field F8.3, with the decimals its significant digits need (-0.0045 MN/m not -0.004).
            recio::write(E.NDA, WEIGHTING, PHI1, BMG1, EINH.NDK, significant_field(R.BMG2, 8, 3), EINH.NDK,
                         PHI2, relieving ? 0.0f : BMG2, EINH.NDK);
            E.KSU += 6;
            if (relieving) {
                recio::write(E.NDA, WEIGHTING_RELIEVING);
                E.KSU += 1;
            }
        }
    } else {
        SEITNR();
        recio::write(E.NDA, STEP_2, PHIEFF);
        E.KSU += 4;
        PHIM = PHIEFF;
    }
    rebuild_concrete_law(A, PHIM, DINPLO, IZ, KDIN, KC_A, ECA);
    if (aborted()) return;
    again();
    IST = 2;
    float HV2 = 0, TET2 = 0;
    STBILD.KRSCH = 2;
    analysis(HV2, TET2);
    if (aborted()) return;
    // The girder fails under its permanent loads alone with the creep of step 2: the procedure ends here.
    if (KPHI == 0) return;
    pause(STEP_2_DONE);

    // Step 3: the ultimate limit state at t = infinity. The pre-deformations grow by the creep
    // deformations; V0 is metres here, since the first run converted it.
    SEITNR();
    recio::write(E.NDA, STEP_3, R.SFLG, R.SFLP);
    E.KSU += 5;
    const float HV0 = R.V0;
    const float DV = HV2 - HV1;
    const float DT = TET2 - TET1;
    const float HV = HV0 + DV;
    const float TT = R.T0 + DT;
    R.V0 = to_ten_thousandths(HV);
    const float T00 = to_ten_thousandths(TT);
    recio::write(E.NDA, CREEP_DEFORMATIONS, HV1, TET1, HV2, TET2, DV, DT, HV0, R.T0);
    // L/n of the new pre-deflection; without a pre-deflection there is no n, and the line says so.
    if (HV != 0.0f)
        recio::write(E.NDA, NEW_PRE_DEFLECTION, HV, ANINT(R.TLVORH / HV));
    else
        recio::write(E.NDA, NEW_PRE_DEFLECTION_NONE, HV);
    recio::write(E.NDA, NEW_PRE_TWIST, TT, R.V0, T00);
    E.KSU += 14;
    R.T0 = T00;
    rebuild_concrete_law(A, 0.0f, DINPLO, IZ, KDIN, KC_A, ECA);
    if (aborted()) return;
    again();
    KPHI = 0;
    IST = 1;
    float U2 = 0, T2 = 0;
    STBILD.KRSCH = 3;
    analysis(U2, T2);
}

}  // namespace talvor
