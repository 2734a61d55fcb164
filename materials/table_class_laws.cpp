#include "materials/table_class_laws.h"

#include <array>
#include <string>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/design_values.h"
#include "materials/given_concrete_laws.h"
#include "materials/law_builders.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Grasser's hyperbola for deformations and the parabola-rectangle law 2 / 3.5 per mille for the
// ultimate state of DIN 1045:1988 (row = the class row 1..4).
void old_code_laws(float BN, int NV, float& GAMCS, float& EC, float& A0, float AE, float PHI, float AR,
                   float AD, float AER, LawFitWork& W, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& IZ,
                   int row) {
    using namespace din1045_1988;
    const int r = row - 1;

    // Deformation law: Grasser's hyperbola through the origin, 2.2 per mille and eps_u.
    EC = AGR[r];
    for (int k = 1; k <= 4; ++k) SOBE.BB(k) = BGR;
    float CC = CGR[r];
    float D = 1.0f;
    const float E1U = EAC1U[r];
    IZ = 1;
    load_constraints(W, {0.0f, 2.2f, EAC1U[r]});
    float ECM = 0.0f;
    WGSAPP(STEU.LWGS, 1, BEKL.IBW, 5, 3, E1U, EC, SOBE.BB(1), CC, D, A0, AE, PHI, AR, AD, AER, GAMCS, W, ECM,
           XZZ, YZZ, NXV, IZ);
    if (EINAUS.KRW < 0) return;
    werk_from_per_mille(W.P.from(2), WERK.B);

    // Strengths and moduli of the row; beta_Wm = beta_WN + 5 N/mm^2, with tendons beta_R = 0.6 beta_WN.
    if (EINH.KEH < 0 || EINH.KEH > 2)
        throw ProgrammingError("BEKOAP: unit system " + std::to_string(EINH.KEH));
    const float FKR = EINH.FKR;
    const float fkb = FKB[EINH.KEH];
    WERK.BETR = -FKR * BR[r] * 100.0f;
    WERK.EB = FKR * EMB[r] * 1.0e6f;
    WERK.GB = FKR * GMB[r] * 1.0e6f;
    WERK.BETP = -10.0f * FKR * fkb * (BN + 50.0f / fkb);
    if (NV != 0) WERK.BETR = -6.0f * FKR * BN * fkb;

    if (limit_strains_blank()) {
        DEHN.EPS2 = -0.002f;
        DEHN.EPSD = -0.0035f;
        DEHN.EPSZ = 0.005f;
        DEHN.EPSDU = -EAC1U[r] * 0.001f;
        DEHN.EPSDV = -0.0022f;
        DEHN.EPSZV = 0.005f;
    }

    // Ultimate law: the parabola-rectangle law of row 1 of DIN 1045-1, fitted by a cubic through the origin.
    EC = 1.0f;
    D = 1.0f;
    IZ = IZ + 1;
    load_constraints(W, {0.0f});
    WGSAPP(STEU.LWGS, 3, BEKL.IBW, 4, 1, din1045_1::EC2U[0], EC, din1045_1::EC2[0], din1045_1::HOZ[0], D, A0,
           AE, PHI, AR, AD, AER, GAMCS, W, ECM, XZZ, YZZ, NXV, IZ);
    if (EINAUS.KRW < 0) return;
    werk_from_per_mille(W.P.from(2), WERK.A);
    WERK.A(4) = 0.0f;
}

}  // namespace

void BEKOAP(float BN, int NV, float& GAMCS, float& EC, float& A0, float AE, float PHI, float AR, float AD,
            float AER, LawFitWork& W, int KDIN, int KSTW, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV,
            int& IZ) {
    GAMCS = 1.0f;
    W.XZW.fill(0.0f);
    const int row = BEKL.IKLS;

    // A class code below 1000 is a class of DIN 1045:1988. A class code of 0 (no class found, for
    // example for the strength at an early loading age) has no row in any table.
    if (BN < 1000.0f) {
        if (!(BN > 0.0f) || row < 1 || row > din1045_1988::ROWS) {
            refuse_class(BN, nullptr);
            return;
        }
        old_code_laws(BN, NV, GAMCS, EC, A0, AE, PHI, AR, AD, AER, W, XZZ, YZZ, NXV, IZ, row);
        return;
    }

    const bool din = KDIN == 0;
    if (row < 1 || row > (din ? din1045_1::ROWS : en1992::ROWS)) {
        refuse_class(BN, din && row > din1045_1::ROWS && row <= en1992::ROWS
                             ? "Nach DIN 1045-1 sind nur die Klassen C12/15 bis C100/115 vorgesehen."
                             : nullptr);
        return;
    }
    const int r = row - 1;
    const bool uhpfrc = !din && row >= en1992::FIRST_UHPFRC_ROW;
    const bool meanValues = SICH.SFR > 1.0f;

    // The linear law of the UHPFRC classes has no variant with calculation values: in the mean-value
    // method it would become a law of zero stresses.
    if (uhpfrc && meanValues) {
        tell_both(
            "( /// 5X 67( '*' ) /"
            " 5X 'UHFB-KLASSE C' I3 '/' I3 ' NICHT MIT RECHNERISCHEN MITTELWERTEN' /"
            " 5X 'DER WERKSTOFFKENNWERTE (gamma,R =' F5.2 ') - TEILSICHERHEITSBEIWERTE EINGEBEN' /"
            " 5X 67( '*' ) / )",
            BEKL.IBW1, BEKL.IBW2, SICH.SFR);
        abort_input();
        return;
    }
    // A UHPFRC class takes the law of the UHPFRC guideline under DIN EN 1992-1-1 too: linear up to eps_c2
    // for the ultimate state, and for deformations rising with the modulus of state I (the modulus choice
    // of record Nr.4). The linear law of the table (fcm at eps_c1 = 2.6 per mille, 62 GPa for C150/165
    // against 48 GPa in state I) gave an uncracked girder stiffnesses EIz/EIz0 of 1.29 and a critical
    // moment a quarter above that of the same girder under the guideline.
    if (uhpfrc) {
        uhpfrc_class_law(EC, PHI, GAMCS, XZZ, YZZ, NXV, IZ);
        A0 = 1.0f;
        return;
    }
    // Deformations with the parabola-rectangle diagram (STW negative), a law without a modulus: alpha_E
    // would act on state I alone and make a girder with a smaller alpha_E the stiffer one along its span
    // (SB28B: Mm,kr 3.647 MNm with 0.8 against 3.595 with 1.0). It is left out of state I as well.
    if (deformations_take_the_parabola(KDIN)) AE = 1.0f;

    // Constraint strains of the deformation law: the origin, 0.1 per mille and eps_c1 (in the mean-value
    // method for the low classes a point further up the rising branch and 2.5 or 3.2 per mille).
    std::array<float, 4> zw = {0.0f, 0.1f, 0.0f, 0.0f};
    int IW = 0, IO = 5, K = 3, KKPR = 0;
    float CC = 0.0f, D = 1.0f, E1 = 0, E1U = 0, E2 = 0, E2U = 0, HZ = 0;
    if (din) {
        using namespace din1045_1;
        if (row >= 10) GAMCS = 1.0f / (1.1f - static_cast<float>(BEKL.IBW1) / 500.0f);
        zw[2] = EC1[r];
        zw[3] = EC1U[r];
        if (EC == 1.0f) EC = EC0M[r];
        E1 = EC1[r];
        E1U = EC1U[r];
        E2 = EC2[r];
        E2U = EC2U[r];
        HZ = HOZ[r];
        KKPR = KPR[r];
        if (meanValues) {
            D = 0.0f;
            zw[3] = 2.5f;
            if (row <= 2) {
                zw[1] = 1.0f;
                K = 4;
            } else if (row <= 4) {
                zw[1] = 0.9f;
                K = 4;
            }
            if (AER == 1.0f && row == 5) {
                zw[1] = 0.9f;
                zw[3] = 3.2f;
                K = 4;
            }
        }
    } else {
        using namespace en1992;
        zw[2] = ENC1[r];
        zw[3] = ENC1U[r];
        CC = 1.05f;
        if (EC == 1.0f) EC = ENECM[r];
        E1 = ENC1[r];
        E1U = ENC1U[r];
        E2 = ENC2[r];
        E2U = ENC2U[r];
        HZ = ENHZ[r];
        KKPR = INT(ENKPR[r]);
        if (meanValues) {
            D = 0.0f;
            zw[3] = 2.5f;
            if (row <= 4) {
                zw[1] = 1.0f;
                K = 4;
            }
            if (AER == 1.0f && (row == 5 || row == 6)) {
                zw[1] = 0.9f;
                zw[3] = 3.2f;
                K = 4;
            }
        }
    }

    // Deformation law; EC comes back as the modulus of the class, ECM as the mean modulus with alpha,E.
    IZ = 1;
    load_constraints(W, {zw[0], zw[1], zw[2], zw[3]});
    float ECM = 0.0f;
    WGSAPP(STEU.LWGS, IW, BEKL.IBW, IO, K, E1U, EC, E1, CC, D, A0, AE, PHI, AR, AD, AER, GAMCS, W, ECM, XZZ,
           YZZ, NXV, IZ);
    if (EINAUS.KRW < 0) return;
    werk_from_per_mille(W.P.from(2), WERK.B);

    const float FKR = EINH.FKR;
    const float fcm = static_cast<float>(BEKL.IBW1) + (KDIN <= 1 ? 8.0f : 12.0f);
    WERK.BETP = -FKR * fcm * 100.0f;
    WERK.BETR = -FKR * static_cast<float>(BEKL.IBW1) * 100.0f;
    WERK.EB = FKR * ECM * 1.0e5f;
    WERK.GB = WERK.EB / (2.0f * STEU.QDZ + 2.0f);

    if (limit_strains_blank()) {
        const float c1 = din ? din1045_1::EC1[r] : en1992::ENC1[r];
        const float c1u = din ? din1045_1::EC1U[r] : en1992::ENC1U[r];
        const float c2 = din ? din1045_1::EC2[r] : en1992::ENC2[r];
        const float c2u = din ? din1045_1::EC2U[r] : en1992::ENC2U[r];
        DEHN.EPSZ = 0.025f;
        DEHN.EPSZV = 0.025f;
        DEHN.EPSDV = -c1 * (1.0f + PHI) * 0.001f;
        DEHN.EPSDU = -c1u * (1.0f + PHI) * 0.001f;
        DEHN.EPSD = -c2u * 0.001f;
        DEHN.EPS2 = -c2 * 0.001f;
    }

    // Ultimate law as hyperbola with design values (DIN EN 1992-1-1): the same law normalised to
    // alpha_D*fck.
    if (!din && KSTW == 2) {
        D = -1.0f;
        IZ = IZ + 1;
        load_constraints(W, {zw[0], zw[1], zw[2], zw[3]});
        WGSAPP(STEU.LWGS, IW, BEKL.IBW, IO, K, E1U, EC, E1, CC, D, A0, AE, PHI, AR, AD, AER, GAMCS, W, ECM,
               XZZ, YZZ, NXV, IZ);
        if (EINAUS.KRW < 0) return;
        werk_from_per_mille(W.P.from(2), WERK.A);
        DEHN.EPSD = -en1992::ENC1U[r] * 0.001f;
        DEHN.EPS2 = -en1992::ENC1[r] * 0.001f;
        return;
    }

    // In the mean-value method the scaling step takes the deformation law for both states.
    if (meanValues) return;

    // Ultimate law: parabola-rectangle law with plateau 1, no creep, through the origin (and 0.1 per
    // mille when the row asks for two constraint points).
    float ECC = 1.0f;
    const float PHIPR = 0.0f;
    D = 1.0f;
    IZ = IZ + 1;
    load_constraints(W, {0.0f, 0.1f});
    WGSAPP(STEU.LWGS, 3, BEKL.IBW, IO, KKPR, E2U, ECC, E2, HZ, D, A0, AE, PHIPR, AR, AD, AER, GAMCS, W, ECM,
           XZZ, YZZ, NXV, IZ);
    if (EINAUS.KRW < 0) return;
    werk_from_per_mille(W.P.from(2), WERK.A);
}

}  // namespace talvor
