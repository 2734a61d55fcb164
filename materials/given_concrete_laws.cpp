#include "materials/given_concrete_laws.h"

#include <algorithm>
#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/class_tables.h"
#include "materials/concrete_classes.h"
#include "materials/design_values.h"
#include "materials/law_builders.h"
#include "materials/law_fit.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// A compressive strain of DEHN as a positive per-mille value.
float per_mille(float eps) {
    return -1000.0f * eps;
}

// A peak strain must be compressive; an end strain must give the sample grid at least one step
// (NINT(10*x) >= 1).
bool peak_strain_ok(float eps) {
    return per_mille(eps) > 0.0f;
}
bool end_strain_ok(float eps) {
    return 10.0f * per_mille(eps) >= 0.5f;
}

// The limit strains of record Nr.5 that a special concrete's laws need: those of the deformation law
// always, those of the ultimate law when it is built from them. A refusal is reported with all four.
bool special_strains_usable(bool ultimate) {
    bool ok = peak_strain_ok(DEHN.EPSDV) && end_strain_ok(DEHN.EPSDU);
    if (ultimate) ok = ok && peak_strain_ok(DEHN.EPS2) && end_strain_ok(DEHN.EPSD);
    if (ok) return true;
    const char* layout =
        "( /// 5X 67( '*' ) /"
        " 5X 'SONDERBETON: STAUCHUNGEN DER RANDVERZERRUNGEN (Nr.5) UNZULÄSSIG' /"
        " 5X 'EPS2 =' 1P E10.2 '  EPSD =' E10.2 '  EPSDV =' E10.2 '  EPSDU =' E10.2 /"
        " 5X 'Stauchungen negativ, Bruchstauchungen mindestens 0.05 0/00 eingeben' /"
        " 5X 67( '*' ) / )";
    tell_both(layout, DEHN.EPS2, DEHN.EPSD, DEHN.EPSDV, DEHN.EPSDU);
    abort_input();
    return false;
}

void state_one_moduli(float modulus) {
    WERK.EB = EINH.FKR * modulus * 1.0e5f;
    WERK.GB = WERK.EB / (2.0f * STEU.QDZ + 2.0f);
}

void special_strengths() {
    WERK.BETP = -EINH.FKR * SOBE.FCM * 100.0f;
    WERK.BETR = -EINH.FKR * SOBE.FCK * 100.0f;
}

// The largest magnitude of sigma/f that a user polynomial may reach within its strains.
constexpr float MAX_STRESS_RATIO = 10.0f;

// One plot curve of a user polynomial c(1..4) (per mille): from the origin to the end strain in NINT(10*EU)
// equal steps, with the peak strain inserted where a step passes it. False after a refusal.
bool polynomial_curve(int curve, float peak, float end, const FVec<float, 4>& c, Mat<float> XZZ,
                      Mat<float> YZZ, int& points) {
    const float E1 = std::fabs(1000.0f * peak);
    const float EU = std::fabs(1000.0f * end);
    auto p = [&](float x) { return c(1) * x + c(2) * x * x + c(3) * x * x * x + c(4) * x * x * x * x; };
    auto overflow = [&]() {
        recio::write(EINAUS.KRW,
                     "( / 25X '***** Abbruch in POLYNOM *****' /"
                     " 25X 'DIMENSIONIERUNG WIRD ÜBERSCHRITTEN !!!' /"
                     " 25X 'ENDDEHNUNG =' F10.2 ' 0/00    ZULÄSSIG  NDIM =' I4 / )",
                     EU, XZZ.rows());
        abort_input();
        return false;
    };
    if (!(EU < 1.0e6f)) return overflow();
    const int ND = NINT(10.0f * EU);
    if (ND < 1) {
        recio::write(EINAUS.KRW,
                     "( / 25X '***** Abbruch in POLYNOM *****' /"
                     " 25X 'ENDDEHNUNG =' F8.3 ' 0/00 KLEINER ALS 0.05 0/00' / )",
                     EU);
        abort_input();
        return false;
    }
    const float DEPS = EU / static_cast<float>(ND);

    int J = 1;
    XZZ(1, curve) = 0.0f;
    YZZ(1, curve) = 0.0f;
    auto put = [&](float x) {
        if (J >= XZZ.rows()) return false;
        ++J;
        XZZ(J, curve) = x;
        YZZ(J, curve) = p(x);
        return true;
    };
    // A law whose stress reaches ten times its strength within its strains is no concrete law (f is the
    // strength): a slip of the keyboard in a coefficient. Within the bound the stresses of every section,
    // their forces and moments stay far within 4-byte reals.
    auto beyond = [&]() {
        const float ratio = YZZ(J, curve);
        if (std::fabs(ratio) < MAX_STRESS_RATIO) return false;
        recio::write(EINAUS.KRW,
                     "( / 25X '***** Abbruch in POLYNOM *****' /"
                     " 25X 'ARBEITSLINIE ÜBERSCHREITET DAS ZEHNFACHE DER FESTIGKEIT' /"
                     " 25X 'SIGMA/F =' 1P E10.2 '  BEI EPS =' 0P F9.3 ' 0/00' / )",
                     ratio, XZZ(J, curve));
        abort_input();
        return true;
    };
    float EJ = 0.0f, DAF = 0.0f;
    for (;;) {
        EJ = std::min(EJ + DEPS, EU);
        float DIF = EJ - E1;
        if (std::trunc(10000.0f * std::fabs(E1 / EJ - 1.0f)) <= 10.0f) DIF = 0.0f;
        if (DAF * DIF < 0.0f) {  // the step has passed the peak
            if (!put(E1)) return overflow();
            if (beyond()) return false;
        }
        if (!put(EJ)) return overflow();
        if (beyond()) return false;
        DAF = DIF;
        if (std::trunc(10000.0f * std::fabs(EJ / EU - 1.0f)) <= 10.0f) break;
    }
    points = J;
    return true;
}

}  // namespace

void BEKO_S(float BN, float& GAMCS, float& EC, float& A0, float AE, float PHI, float AR, float AD, float AER,
            LawFitWork& W, int KDIN, int KSTW, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& DINPLO,
            int& IZ) {
    const bool newCodes = BN <= -1000.0f;
    const bool polynomials = SOBE.VS != 0.0f;
    // The hyperbola with design values takes its limit strains from the deformation law.
    const bool designHyperbola = newCodes && !polynomials && KDIN != 0 && KSTW == 2;
    if (!special_strains_usable(!designHyperbola)) return;

    GAMCS = 1.0f;
    BEKL.IBW1 = INT(SOBE.FCK);
    float ckl = 0.0f;
    int kl1 = 0, kl2 = 0, klc = 0;
    C_KLASSE(SOBE.FCK, ckl, kl1, kl2, klc);
    BEKL.IKLS = klc;
    const float FP = 1.0f + PHI;

    if (polynomials) {
        special_strengths();
        A0 = 1.0f;
        if (KDIN == 0) A0 = std::min(0.8f + 0.2f * SOBE.FCM / 88.0f, 1.0f);  // alpha_i: ECM is Ec0m
        WERK.EB = EINH.FKR * SOBE.ECM * A0 * 1.0e5f;
        WERK.GB = WERK.EB / (2.0f * STEU.QDZ + 2.0f);
        werk_from_per_mille(SOBE.AA, WERK.A);
        werk_from_per_mille(SOBE.BB, WERK.B);
        if (PHI > 0.0f) {  // the deformation law stretched in strain by 1 + phi
            float f = 1.0f;
            for (int k = 1; k <= 4; ++k) {
                f = f * FP;
                WERK.B(k) = WERK.B(k) / f;
            }
            DEHN.EPSDV = DEHN.EPSDV * FP;
            DEHN.EPSDU = DEHN.EPSDU * FP;
        }
        DINPLO = 6;
        POLYNOM(XZZ, YZZ, NXV, IZ);
        return;
    }

    W.XZW.fill(0.0f);
    // Deformations with the parabola-rectangle diagram have no modulus: alpha_E is left out of state I.
    if (deformations_take_the_parabola(KDIN)) AE = 1.0f;
    const float E1 = per_mille(DEHN.EPSDV);
    const float E1U = per_mille(DEHN.EPSDU);
    const float E2 = per_mille(DEHN.EPS2);
    const float E2U = per_mille(DEHN.EPSD);
    const float HZ = SOBE.HOZ != 0.0f ? SOBE.HOZ : 2.0f;
    float ECM = 0.0f;

    if (newCodes) {
        // The class code carries fck for the fit: fck*1000.
        BEKL.IBW = INT(1000.0f * SOBE.FCK);
        float D = 1.0f, CC = 0.0f;
        EC = SOBE.ECM;
        if (KDIN == 0) {
            DINPLO = 3;
            if (SOBE.FCK >= 55.0f) GAMCS = 1.0f / (1.1f - SOBE.FCK / 500.0f);
        } else {
            DINPLO = 4;
            if (SOBE.VA == 0.0f) SOBE.VA = 1.05f;
            CC = SOBE.VA;
        }

        // Deformation law through the origin, 0.1 per mille and eps_c1.
        IZ = 1;
        load_constraints(W, {0.0f, 0.1f, E1, E1U});
        WGSAPP(STEU.LWGS, 0, BEKL.IBW, 5, 3, E1U, EC, E1, CC, D, A0, AE, PHI, AR, AD, AER, GAMCS, W, ECM, XZZ,
               YZZ, NXV, IZ);
        if (EINAUS.KRW < 0) return;
        werk_from_per_mille(W.P.from(2), WERK.B);
        special_strengths();
        state_one_moduli(ECM);
        DEHN.EPSDV = DEHN.EPSDV * FP;
        DEHN.EPSDU = DEHN.EPSDU * FP;

        if (designHyperbola) {
            D = -1.0f;
            IZ = IZ + 1;
            load_constraints(W, {0.0f, 0.1f, E1, E1U});
            WGSAPP(STEU.LWGS, 0, BEKL.IBW, 5, 3, E1U, EC, E1, CC, D, A0, AE, PHI, AR, AD, AER, GAMCS, W, ECM,
                   XZZ, YZZ, NXV, IZ);
            if (EINAUS.KRW < 0) return;
            werk_from_per_mille(W.P.from(2), WERK.A);
            DEHN.EPSD = DEHN.EPSDU;
            DEHN.EPS2 = DEHN.EPSDV;
            return;
        }

        // Ultimate law: parabola-rectangle law without creep, also in the mean-value method.
        float ECC = 1.0f;
        const float PHIPR = 0.0f;
        D = 1.0f;
        IZ = IZ + 1;
        load_constraints(W, {0.0f, 0.1f});
        WGSAPP(STEU.LWGS, 3, BEKL.IBW, 5, 2, E2U, ECC, E2, HZ, D, A0, AE, PHIPR, AR, AD, AER, GAMCS, W, ECM,
               XZZ, YZZ, NXV, IZ);
        if (EINAUS.KRW < 0) return;
        werk_from_per_mille(W.P.from(2), WERK.A);
        return;
    }

    // DIN 1045:1988: Grasser's hyperbola with the record's a, b, c through the origin, eps_c1 and eps_c1u.
    DINPLO = 5;
    BEKL.IBW = INT(SOBE.FCM - 5.0f);
    EC = SOBE.VA;
    if (SOBE.VB == 0.0f) SOBE.VB = din1045_1988::BGR;
    for (int k = 1; k <= 4; ++k) SOBE.BB(k) = SOBE.VB;
    float CC = SOBE.VC;
    float D = 1.0f;
    IZ = 1;
    load_constraints(W, {0.0f, E1, E1U});
    WGSAPP(STEU.LWGS, 1, BEKL.IBW, 5, 3, E1U, EC, SOBE.BB(1), CC, D, A0, AE, PHI, AR, AD, AER, GAMCS, W, ECM,
           XZZ, YZZ, NXV, IZ);
    if (EINAUS.KRW < 0) return;
    werk_from_per_mille(W.P.from(2), WERK.B);
    special_strengths();
    state_one_moduli(SOBE.ECM);

    // Ultimate law: parabola-rectangle law fitted by a cubic through the origin.
    EC = 1.0f;
    D = 1.0f;
    IZ = IZ + 1;
    load_constraints(W, {0.0f});
    WGSAPP(STEU.LWGS, 3, BEKL.IBW, 4, 1, E2U, EC, E2, HZ, D, A0, AE, PHI, AR, AD, AER, GAMCS, W, ECM, XZZ,
           YZZ, NXV, IZ);
    if (EINAUS.KRW < 0) return;
    werk_from_per_mille(W.P.from(2), WERK.A);
    WERK.A(4) = 0.0f;
}

void BEKO_U(float& EC, float PHI, float& GCS, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& DINPLO,
            int& IZ) {
    if (!special_strains_usable(true)) return;
    GCS = 1.0f;
    IZ = 1;
    DINPLO = 7;
    SOBE.FCK = SOBE.FCM - 12.0f;
    BEKL.IBW1 = INT(SOBE.FCK);
    BEKL.IKLS = en1992::FIRST_UHPFRC_ROW;

    // Only linear laws remain, also of user polynomials.
    for (int k = 2; k <= 4; ++k) {
        WERK.A(k) = 0.0f;
        WERK.B(k) = 0.0f;
        SOBE.AA(k) = 0.0f;
        SOBE.BB(k) = 0.0f;
    }
    if (SOBE.ECM <= 0.0f) {  // modulus from fcm; VA marks it for the report
        SOBE.ECM = 20.8f * std::pow(SOBE.FCM / 10.0f, 0.3f);
        SOBE.VA = 1.0f;
    } else {
        SOBE.VA = 0.0f;
    }
    EC = SOBE.ECM;

    if (SOBE.VS == 0.0f) {
        // The ultimate law reaches 1 at EPSD. The deformation law rises with the state-I modulus Ecm
        // (stretched by 1 + phi), like the support section in state I: it reaches fcm at fcm/Ecm.
        const float FP = 1.0f + PHI;
        const float EPSC1 = -0.001f * SOBE.FCM / SOBE.ECM;
        WERK.A(1) = 1.0f / DEHN.EPSD;
        WERK.B(1) = 1.0f / (EPSC1 * FP);
        SOBE.AA(1) = -0.001f / DEHN.EPSD;
        SOBE.BB(1) = -0.001f / (EPSC1 * FP);
    } else {
        WERK.A(1) = -1000.0f * SOBE.AA(1);
        WERK.B(1) = -1000.0f * SOBE.BB(1);
    }
    special_strengths();
    state_one_moduli(EC);
    POLYNOM(XZZ, YZZ, NXV, IZ);
}

// Builder of the UHPFRC class law (the routine UHFB; the record of that name holds the fibre values).
void UHFB_LAW(float& EC, float PHI, float& GAMC) {
    const int KL = BEKL.IKLS - (en1992::FIRST_UHPFRC_ROW - 1);
    if (KL < 1 || KL > uhpfrc::ROWS) {
        refuse_class(static_cast<float>(BEKL.IBW),
                     "Nach UHFB-Richtlinie sind nur die Klassen C130/145, C150/165 und C175/190 vorgesehen.");
        return;
    }
    const int r = KL - 1;
    GAMC = 1.0f;
    for (int k = 2; k <= 4; ++k) {
        WERK.A(k) = 0.0f;
        WERK.B(k) = 0.0f;
    }
    const float fck = static_cast<float>(BEKL.IBW1);
    const float fcm = fck + 12.0f;
    if (EC == 0.0f)
        EC = 20.8f * std::pow(fcm / 10.0f, 0.3f);
    else if (EC == 1.0f)
        EC = uhpfrc::ENECM[r];

    // The ultimate law is linear up to eps_c2. The deformation law rises with the state-I modulus (the
    // table value, the formula or the modulus entered), stretched by 1 + phi, like the support section in
    // state I: it reaches fcm at eps_c1 = fcm/Ecm (per mille).
    const float ENC1 = fcm / EC;
    WERK.A(1) = -1000.0f / uhpfrc::ENC2U[r];
    WERK.B(1) = -1000.0f / (ENC1 * (1.0f + PHI));
    WERK.BETP = -EINH.FKR * (fck + 12.0f) * 100.0f;
    WERK.BETR = -EINH.FKR * fck * 100.0f;
    state_one_moduli(EC);

    if (limit_strains_blank()) {
        DEHN.EPSZ = 0.025f;
        DEHN.EPSZV = 0.025f;
        DEHN.EPSD = -0.001f * uhpfrc::ENC2U[r];
        DEHN.EPS2 = -0.001f * uhpfrc::ENC2[r];
        DEHN.EPSDV = -0.001f * ENC1 * (1.0f + PHI);
        DEHN.EPSDU = DEHN.EPSDV;
    }
}

void uhpfrc_class_law(float& EC, float PHI, float& GAMC, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV,
                      int& IZ) {
    UHFB_LAW(EC, PHI, GAMC);
    if (EINAUS.KRW < 0) return;
    // The linear law is kept as the per-mille polynomial of a given law.
    SOBE.VS = 1.0f;
    for (int k = 2; k <= 4; ++k) {
        SOBE.AA(k) = WERK.A(k);
        SOBE.BB(k) = WERK.B(k);
    }
    IZ = 1;
    SOBE.AA(1) = -0.001f * WERK.A(1);
    SOBE.BB(1) = -0.001f * WERK.B(1);
    WERK.EB = EINH.FKR * EC * 100000.0f;
    WERK.GB = WERK.EB / (2.0f * STEU.QDZ + 2.0f);
    POLYNOM(XZZ, YZZ, NXV, IZ);
}

void UHFB_CLASS_LAW(float PHI, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& DINPLO, int& IZ) {
    uhpfrc_class_law(BEKO.EC, PHI, BEKO.GAMACS, XZZ, YZZ, NXV, IZ);
    if (EINAUS.KRW < 0) return;
    DINPLO = 7;
}

void POLYNOM(Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& IZ) {
    int n1 = 0, n2 = 0;
    if (!polynomial_curve(1, DEHN.EPSDV, DEHN.EPSDU, SOBE.BB, XZZ, YZZ, n1)) return;
    if (!polynomial_curve(2, DEHN.EPS2, DEHN.EPSD, SOBE.AA, XZZ, YZZ, n2)) return;
    NXV(1) = n1;
    NXV(2) = n2;
    IZ = 2;
}

}  // namespace talvor
