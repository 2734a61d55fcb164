// Set-up of the girder analysis: run controls and constants, the pre-deformations with their echo and
// the permanent-load check, the loads in use, the self weight, and state I at the support section with
// the first row of the distributions. Here too the output mode and the yes/no answers of the control
// window that every stage asks.
#include <cmath>
#include <string>

#include "frame/geometry_helpers.h"
#include "frame/girder_origin.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "frame/state_one_values.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/energy/closed_form.h"
#include "girder/records.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "torsion/torsional_stiffness.h"

namespace talvor {

namespace {

constexpr const char* ECHO_HEAD =
    "( / 6X 'Weitere Eingabewerte' /"
    " 6X 20('=') /"
    " 6X '- Trägerlänge L =' F6.2 ' m' /"
    " 6X '- Vorverformungen in Trägermitte bei L/2' )";
constexpr const char* ECHO_V0_N4 =
    "( 8X '- mittlere horizontale Vorverschiebung v0 = L/' F4.0 '( =' F7.4 ' m)' )";
constexpr const char* ECHO_V0_N5 =
    "( 8X '- mittlere horizontale Vorverschiebung v0 = L/' F5.0 '( =' F7.4 ' m)' )";
constexpr const char* ECHO_V0_M = "( 8X '- mittlere horizontale Vorverschiebung v0 =' F7.4 ' m' )";
constexpr const char* ECHO_T0 = "( 6X '- Vorverdrehung Teta,0 =' F7.4 ' rad' )";
constexpr const char* ECHO_EDGES =
    "( 10X 'Bei einer Trägerhöhe H =' F6.3 ' m ergeben sich eine' /"
    " 10X 'horizontale Vorverschiebung an der Oberkante v1 =' F7.4 ' m' /"
    " 33X 'und an der Unterkante v2 =' F7.4 ' m' )";
constexpr const char* PERMANENT_LOAD_WARNING =
    "( / 5X '****> Achtung : Die Vorverschiebung wird größer als L/100.  oder     <****' /"
    " 5X '****>' 11X 'die Vorverdrehung wird größer als 0.1 .' 14X '<****' /"
    " 5X '****> Es wird deshalb zuerst überprüft, ob der Träger nur unter den  <****' /"
    " 5X '****>' F5.2 '-fachen ständigen Lasten noch ein stabiles Verhalten zeigt.<****' / )";

// The loads and their moments go in as texts of at least three significant digits (significant_field),
// in the fields F7.2 and F10.3 (kN), F9.6 and F10.6 (MN) where those show them.
constexpr const char* LOADS =
    "( / 6X 'Vorgegebene Belastung auf dem Obergurt' /"
    " 6X '-     ständige  Last' A 1X A2 '/m ; Biegemoment bei L/2 =' A 1X A2 'm' /"
    " 6X '- veränderliche Last' A 1X A2 '/m ; Biegemoment bei L/2 =' A 1X A2 'm' )";

constexpr const char* SELF_WEIGHT_HEAD =
    "( // 6X 'Berechnete Eigenlast' /"
    " 6X 20('=') )";
// Likewise the self weight: F7.2 and F9.3 (kN), F8.5 and F10.6 (MN).
constexpr const char* SELF_WEIGHT_UNIFORM_KN =
    "( 6X 'Gleichlast g =' A 1X A2 '/m  im geom. Schwerpunkt  ys =' F7.3 1X 'm' /"
    " 56X 'zs =' F7.3 ' m' /"
    " 6X 'Biegemoment aus Eigenlast bei L/2 =' A 1X A2 'm' )";
constexpr const char* SELF_WEIGHT_UNIFORM_MN =
    "( 6X 'Gleichlast g =' A 1X A2 '/m  im geom. Schwerpunkt ys =' F7.3 1X 'm' /"
    " 56X 'zs =' F7.3 ' m' /"
    " 6X 'Biegemoment aus Eigenlast bei L/2 =' A 1X A2 'm' )";
constexpr const char* SELF_WEIGHT_PITCHED_KN =
    "( 6X 'Anf./Ende g =' A 1X A2 '/m  im geom. Schwerpunkt ys =' F7.3 ', zs =' F7.3 ' m' /"
    " 9X 'Mitte  g =' A 1X A2 '/m  im geom. Schwerpunkt ys =' F7.3 ', zs =' F7.3 ' m' /"
    " 6X 'Biegemoment aus Eigenlast bei L/2 =' A '  +' A '  =' A 1X A2 'm' )";
constexpr const char* SELF_WEIGHT_PITCHED_MN =
    "( 6X 'Anf./Ende g =' A 1X A2 '/m im geom. Schwerpunkt ys =' F7.3 ', zs =' F7.3 ' m' /"
    " 9X 'Mitte  g =' A 1X A2 '/m im geom. Schwerpunkt ys =' F7.3 ', zs =' F7.3 ' m' /"
    " 6X 'Biegemoment aus Eigenlast bei L/2 =' A ' +' A ' =' A 1X A2 'm' )";

constexpr const char* STATE_ONE =
    "( / 6X 'IDEELLE QUERSCHNITTSWERTE ZUSTAND I' /"
    " 6X 35('=') /"
    " 6X 'bezogen auf die Eingabeachsen :' /"
    " 6X 'Schwerpunkt ys =' F7.4 '   zs =' F7.4 ' m    Drehung =' F9.5 /"
    " 6X 'Schubmittelpunkt zMo =' F7.4 ' m' /"
    " /"
    " 6X 'bezogen auf die Hauptachsen :' /"
    " 6X 'Trägheitsmomente Iyo =' 1P E12.5 '   Izo =' E12.5 ' m^4' /"
    " 6X 'Torsionsträgheitsmoment Ito =' E12.5 ' m^4' /"
    " 6X 'Schubmittelpunkt zMo =' 0P F7.4 ' m' /"
    " 6X 'E-Modul nach DIN  Eco =' 1P E12.5 '   Gleitmodul Gco =' E12.5 1X A2 '/m^2' /"
    " 6X 'Biege-Steifigkeiten  EIyo =' E12.5 '   EIzo =' E12.5 1X A2 '*m^2' /"
    " 6X 'Torsionssteifigkeit  GIto =' E12.5 1X A2 '*m^2 (nur Beton)' )";
constexpr const char* STATE_ONE_TENDONS =
    "( 6X 'zuzüglich Anteil aus Spannbewehrung =' 1P E12.5 1X A2 '*m^2' /"
    " 6X 'erweiterte Torsionssteifigkeit GIto =' E12.5 1X A2 '*m^2' )";

// The permanent-load check: a pre-deflection beyond L/100 or a pre-twist beyond 0.095 rad, either way
// round (a girder with both pre-deformations mirrored is the mirror image of the same girder).
bool large_imperfections(float V0, float T0, float TLVORH) {
    return std::fabs(V0) > TLVORH / 100.0f || std::fabs(T0) > 0.095f;
}

}  // namespace

Stage GirderAnalysis::entry() {
    Steu& S = STEU;
    Rech& R = RECH;
    const int NDA = EINAUS.NDA;

    // 1. Run controls.
    LDA = S.LZA;
    LIV = S.LM;
    DIFWW = S.DIFW;
    H0.SCHR = S.DIFZ;
    NRSTAB = LVSG = MPRX = 0;
    VLSG = 0.0f;
    // No normal force in any section of the girder.
    LAST.ANK = LAST.XGS = LAST.YGS = 0.0f;
    // With the uniform factor gamma_R acting on the resistances every load moment carries it instead.
    SFR = 1.0f;
    if (SICH.SFRS == 0.0f) SFR = SICH.SFR;
    SFRcall = SFR;
    ISTF = KST;
    // Under the gamma_R method the maximum-load iteration judges its steps five times as coarsely.
    FSR = SICH.SFR > 1.0f ? 5.0f : 1.0f;
    NRIT = 0;

    // 2. Constants of the closed-form solution and of the fork torques.
    C = closed_form_constants(S.PI);
    PI1 = C.PI1;
    // The fork torque of the self weight that grows linearly from 0 at the supports to its increase dg at
    // midspan, with the sine deflection v*sin(pi x/L): int_0^{L/2} dg (2x/L) v sin(pi x/L) dx
    // = dg v L * int_0^{1/2} 2 xi sin(pi xi) dxi = (2/pi^2) dg v L; with dg = 12 BMUGD/L^2 this is
    // (24/pi^2) BMUGD v/L.
    FTMD = 24.0f / C.PI2;

    // 3. Counters and the deflection limit L/n with its tolerance band in whole millimetres.
    VTV = DRTRF = MDRTRF = GIDB = 0.0f;
    ITER = ITVTV = KRIH = KRHH = 0;
    K3 = -1;
    IU = 0;
    HKRI = R.TLVORH / ENDE.UMAX;
    HTOL = ANINT(10.0f * HKRI);
    if (HTOL > 5.0f) HTOL = 5.0f;
    DELZL = 0.05f;
    MST = 10;

    // 4. Pre-deformations and their echo; the page check counts the load block as well.
    KBW = R.T0 != 0.0f ? 14 : 11;
    need_lines(KBW);
    recio::write(NDA, ECHO_HEAD, R.TLVORH);
    if (R.V0 > LARGEST_PRE_DEFLECTION_LENGTH) {
        // Given as n of L/n: from here on, also for the caller and later calls, V0 is metres.
        const float FN = R.V0;
        R.V0 = R.TLVORH / FN;
        recio::write(NDA, FN < 1000.0f ? ECHO_V0_N4 : ECHO_V0_N5, FN, R.V0);
    } else {
        recio::write(NDA, ECHO_V0_M, R.V0);
    }
    for (int J = 1; J <= MST; ++J) D.DYO(J) = 0.0f;
    int IMAX = 0, IMIN = 0;
    MIMA(O.YB.view(), DIMS.NB, YMAX, YOG, IMAX, IMIN);
    D.HH(MST) = YMAX - YOG;
    H = D.HH(MST);
    if (NH == 0) D.HH(1) = D.HH(MST);
    V1 = R.V0 + R.T0 * H / 2.0f;
    V2 = R.V0 - R.T0 * H / 2.0f;
    recio::write(NDA, ECHO_T0, R.T0);
    if (R.T0 != 0.0f) recio::write(NDA, ECHO_EDGES, H, V1, V2);

    // The permanent-load check: large imperfections are first checked under the factored permanent loads
    // alone, whatever the caller asked for.
    warned = false;
    if (large_imperfections(R.V0, R.T0, R.TLVORH)) {
        // The factor of the load case: the factors of the call (SFLG, SFLQ) follow from KPHI in loads().
        recio::write(NDA, PERMANENT_LOAD_WARNING, R.SFLG);
        warned = true;
        KBW += 6;
        KPHI = 1;
    }
    return Stage::Loads;
}

Stage GirderAnalysis::loads() {
    const Rech& R = RECH;
    const float L = R.TLVORH;
    const float FKR = EINH.FKR;
    TL8 = L * L / 8.0f;
    // The loads in use: a vanishing variable load (one millionth of a megapond per metre) while only the
    // permanent loads are considered.
    if (KPHI < 0) {
        SFLG = 1.0f;
        SFLQ = 1.0f;
        QOG = 1.0e-6f * FKR;
    } else if (KPHI == 0) {
        SFLG = R.SFLG;
        SFLQ = R.SFLP;
        QOG = R.BMP;
    } else {
        SFLG = R.SFLG;
        SFLQ = 1.0f;
        QOG = 1.0e-6f * FKR;
    }
    G2 = R.BMG2;
    BMQ = TL8 * QOG;
    BMG2 = TL8 * G2;
    // Each load with the factor of the combination the codes require for it (frame/load_factors.h): the
    // given load is the downward combination, the iterated loads take the permanent loads alike and a
    // downward q.
    passLoads = downward_factors(G2, QOG, SFLG, SFLQ);
    iterated = combination_factors(PermanentSide::Unfavourable, true, G2, 0.0f, SFLG, SFLQ);
    // A load not applied contributes a plain 0 (no -0 on the page).
    BMUG2 = passLoads.g2 != 0.0f ? SFR * passLoads.g2 * BMG2 : 0.0f;
    BMUQ = passLoads.q != 0.0f ? SFR * passLoads.q * BMQ : 0.0f;
    BMUGQ = BMUG2 + BMUQ;
    if (passLoads.dropped || L <= 0.0f) {
        BMUGQ = 0.0f;
        ITER = -1;
        BMUG2 = BMUQ = 0.0f;
    }

    const bool MN = EINH.KEH == 1;
    const Chars<2>& NDK = EINH.NDK;
    const auto load = [MN](float v) { return MN ? significant_field(v, 9, 6) : significant_field(v, 7, 2); };
    const auto moment = [MN](float v) {
        return MN ? significant_field(v, 10, 6) : significant_field(v, 10, 3);
    };
    // The vanishing variable load while only the permanent loads are considered is no load of the girder:
    // the page shows none.
    const float Q = KPHI == 0 ? QOG : 0.0f, MQ = KPHI == 0 ? BMQ : 0.0f;
    recio::write(EINAUS.NDA, LOADS, load(G2), NDK, moment(BMG2), NDK, load(Q), NDK, moment(MQ), NDK);
    EINAUS.KSU += KBW;
    return Stage::SelfWeight;
}

std::string GirderAnalysis::relieving_loads_text() const {
    // The variable load of the given load (none while only the permanent loads are considered).
    const bool q = KPHI == 0 && passLoads.qRelieves;
    if (!passLoads.g2Relieves && !q) return {};
    if (passLoads.dropped) return "g2 und q entlasten den Träger insgesamt: beide nicht angesetzt (Faktor 0)";
    std::string text = "günstig wirkend:";
    if (passLoads.g2Relieves) text += " g2 < 0 mit gamma_G,inf =" + rendered("(F5.2)", passLoads.g2);
    if (q) text += std::string(passLoads.g2Relieves ? "," : "") + " q < 0 nicht angesetzt (Faktor 0)";
    return text;
}

Stage GirderAnalysis::self_weight() {
    const float L = RECH.TLVORH;
    const float GBET = STEU.GBET;
    const int NB = DIMS.NB;

    // Gross area and centroid of the end and of the midspan section.
    YPSI(O.XB.view(), O.YBA.view(), NB + 1, 0);
    const float A0 = QUER.F;
    XSG0 = QUER.X1 / A0;
    YSG0 = QUER.Y1 / A0;
    EG0 = GBET > 0.0f ? A0 * GBET : 0.0f;
    YPSI(O.XB.view(), O.YB.view(), NB + 1, 0);
    const float AM = QUER.F;
    XSG = QUER.X1 / AM;
    YSG = QUER.Y1 / AM;
    EG = GBET > 0.0f ? AM * GBET : 0.0f;
    DEG = EG - EG0;
    DYG = YSG - YSG0;

    // Midspan moments: the end section's weight as a uniform load, and on a duo-pitch girder the increase
    // towards midspan as a load growing linearly from 0 at the supports to DEG at midspan.
    BMG0 = TL8 * EG0;
    BMGD = NH != 0 ? L * L * DEG / 12.0f : 0.0f;
    BMG1 = BMG0 + BMGD;
    BMUG1 = SFR * SFLG * BMG1;
    BMUG0 = SFR * SFLG * BMG0;
    BMUGD = SFR * SFLG * BMGD;
    MKRS = BMUGQ + BMUG1;

    if (GBET > 0.0f) {
        const int NDA = EINAUS.NDA;
        const bool MN = EINH.KEH == 1;
        const Chars<2>& NDK = EINH.NDK;
        const auto load = [MN](float v) {
            return MN ? significant_field(v, 8, 5) : significant_field(v, 7, 2);
        };
        const auto moment = [MN](float v) {
            return MN ? significant_field(v, 10, 6) : significant_field(v, 9, 3);
        };
        reserve_lines(7);
        recio::write(NDA, SELF_WEIGHT_HEAD);
        if (NH == 0)
            recio::write(NDA, MN ? SELF_WEIGHT_UNIFORM_MN : SELF_WEIGHT_UNIFORM_KN, load(EG), NDK, XSG,
                         input_z(YSG), moment(BMG1), NDK);
        else
            recio::write(NDA, MN ? SELF_WEIGHT_PITCHED_MN : SELF_WEIGHT_PITCHED_KN, load(EG0), NDK, XSG0,
                         input_z(YSG0), load(EG), NDK, XSG, input_z(YSG), moment(BMG0), moment(BMGD),
                         moment(BMG1), NDK);
    }
    return Stage::StateOne;
}

SupportIntegrals GirderAnalysis::support_stress_integrals() {
    // The prestress compresses the concrete and the bars of the support section as much as it pulls the
    // tendons. In state I it acts on the ideal section, its force P at the resultant's height yp:
    // sigma_c = -P/A_i - P (yp - ys) y'/I_i in the concrete (y' from the ideal centroid, x as given), the
    // bars' and tendons' stress change that times their modular ratio. The concrete and the bars give the
    // stress integral int sigma (x^2 + y'^2) dA, which lowers the torsional stiffness; the tendons raise it
    // by their force times r^2, with the force each has in that state, as every section of the girder
    // takes it: the initial force less the elastic shortening of the concrete at the tendon. The tendons
    // lie symmetric about the vertical axis, so their resultant bends about the horizontal axis alone.
    const Bieg& b = BIEG;
    const int NB = DIMS.NB, NF = DIMS.NF, NV = DIMS.NV;
    SupportIntegrals out;
    float PS = 0.0f, MP = 0.0f;
    for (int i = 1; i <= NV; ++i) {
        const float y = T.YV(i) - b.YSID, x = T.XV(i);
        PS += T.ZV(i);
        MP += T.ZV(i) * y;
        out.tendons += T.ZV(i) * (x * x + y * y);
    }
    if (PS == 0.0f || !(b.AID > 0.0f) || !(b.TXID > 0.0f)) return out;
    const float S0 = -PS / b.AID, S1 = -MP / b.TXID;  // sigma_c = S0 + S1 y'

    // The concrete outline about the ideal centroid.
    FVec<float, NBD_> X, Y;
    for (int i = 1; i <= NB; ++i) {
        X(i) = O.XB(i);
        Y(i) = O.YBA(i) - b.YSID;
    }
    YPSI(X.view(), Y.view(), NB + 1, 1);
    const Quer& q = QUER;
    out.concrete = S0 * (q.X2 + q.Y2) + S1 * (q.X2Y1 + q.Y3);
    for (int i = 1; i <= NF; ++i) {
        const float y = B.YFA(i) - b.YSID, x = B.XF(i);
        out.concrete += B.EF(i) / WERK.EB * (S0 + S1 * y) * B.FE(i) * (x * x + y * y);
    }
    for (int i = 1; i <= NV; ++i) {
        const float y = T.YV(i) - b.YSID, x = T.XV(i);
        out.tendons += T.EV(i) / WERK.EB * (S0 + S1 * y) * T.FV(i) * (x * x + y * y);
    }
    return out;
}

bool GirderAnalysis::state_one_values() {
    const int NB = DIMS.NB;
    Bieg& b = BIEG;

    // Ideal section values of the support section.
    ZUSTD1(O.XB.view(), O.YBA.view(), B.XF.view(), B.YFA.view(), B.FE.view(), T.XV.view(), T.YV.view(),
           T.FV.view(), B.EF.view(), T.EV.view());
    YS0 = b.YSID;
    XS0 = b.XSID;
    EIX0 = b.TXSH * WERK.EB;
    EIY0 = b.TYSH * WERK.EB;

    // Torsion values of the gross section: the outline is the body.
    DIMS.ND = NB;
    for (int i = 1; i <= NB; ++i) {
        O.XD(i) = O.XB(i);
        O.YD(i) = O.YBA(i);
    }
    TORSION_PT(1, 0, O.XB.view(), O.YBA.view(), O.XD.view(), O.YD.view(), XS0, YS0, 0.0f, YM0, GIDB0);
    if (calculation_aborted()) return false;

    // The prestress terms of the torsional stiffness: the tendons' force times r^2, and the stress integral
    // of the concrete and the bars.
    const SupportIntegrals integrals = support_stress_integrals();
    b.TXYS = integrals.tendons;
    TW0 = GIDB0 / WERK.GB;
    D.TZV(1) = integrals.tendons;
    GID0 = GIDB0 + D.TZV(1);
    const float EIR0 = integrals.concrete;

    // Row 1 of the distributions: the support section in state I.
    D.ZL(1) = 0.0f;
    D.ZZL(1) = 0.0f;
    D.YYS(1) = b.YSID;
    D.YMM(1) = YM0 - b.YSID;
    D.BMX(1) = 0.0f;
    D.BIY(1) = EIY0;
    D.BIX(1) = EIX0;
    D.TID(1) = GID0;
    D.TIDB(1) = GIDB0;
    D.BIR(1) = EIR0;
    D.KLIM(1) = 0;
    D.KTOL(1) = 0;
    D.VNY(1) = 1.0f;
    D.VNT(1) = 1.0f;
    return true;
}

Stage GirderAnalysis::state_one() {
    if (!state_one_values()) return Stage::Return;
    const int NV = DIMS.NV;
    const Bieg& b = BIEG;
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    reserve_lines(NV > 0 ? 16 : 14);
    recio::write(NDA, STATE_ONE, XS0, input_z(YS0), b.PHI, input_z(YM0), b.TXSH, b.TYSH, TW0, D.YMM(1),
                 WERK.EB, WERK.GB, NDK, EIX0, EIY0, NDK, GIDB0, NDK);
    if (NV > 0) recio::write(NDA, STATE_ONE_TENDONS, D.TZV(1), NDK, GID0, NDK);
    return Stage::MidspanResistance;
}

bool screen_mode() {
    return EINAUS.NDA == EINAUS.KRW;
}

}  // namespace talvor
