#include "girder/creep/uhpfrc_creep.h"

#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/records.h"
#include "materials/concrete_classes.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// The words of HIL2 as KRZ_UHFB reads them; words 8 to 15 stay untouched.
struct UhpfrcWords {
    float& T0 = HIL2.W(1);      // loading age t0(R) of the loading last computed, whole days
    float& FCM = HIL2.W(2);     // fcm of the girder's concrete law at the first call [N/mm^2]
    float& FCKT = HIL2.W(3);    // fck(t0) = fcm(t0) - 12 of the first loading [N/mm^2]
    float& PHI1NL = HIL2.W(4);  // nonlinear creep coefficient of the first loading; 0 when none
    float& RR_C = HIL2.W(5);    // relative strength R of the loading last computed
    float& B_T0 = HIL2.W(6);    // factor b(t0)
    float& BCT_T0 = HIL2.W(7);  // time factor beta_c(t,t0)
};

// Two decimals, halves away from zero.
float two_decimals(float x) {
    return ANINT(100.0f * x) / 100.0f;
}

// ---- report blocks --------------------------------------------------------------------------------

constexpr const char* U1 =
    "( 5X 'Bestimmung der Kriechzahl phi(t,t0) nach DIN EN 1992-1-1:2011-01' /"
    " 25X 'UHFB-Richtlinie 22.12.2022' /"
    " 5X 64('=') /"
    " 5X '- Betondruckfestigkeit fcm =' F7.1 ' N/mm^2 (Kennwert)' /"
    " 5X '- relative Luftfeuchte RH =' F5.1 ' %' )";
constexpr const char* U2_HEATED = "( 5X '- UHFB ist WÄRMEBEHANDELT.' )";
constexpr const char* U2_NOT_HEATED = "( 5X '- UHFB ist NICHT wärmebehandelt.' )";
constexpr const char* U3 =
    "( /"
    " 5X '+++++  Erste Belastung am Tag' I4 '  +++++' /"
    " 5X '- angegebene mittlere Betondruckfestigkeit' F7.1 ' N/mm^2' /"
    " 5X '- relative Festigkeit R des Betons' F8.2 21X 'Gl.(R.3.7.5)' )";
constexpr const char* U4 =
    "( /"
    " 5X 'Anpassung des Betonalters t0 bei Belastungsbeginn:' /"
    " 5X '---> Betonalter t0(R) =' I4 ' Tag(e)' 29X 'Gl.(R.3.7.4)' /"
    " 5X '---> Beiwert    b(t0) =' F6.3 34X 'Gl.(R.3.7.3)' )";
constexpr const char* U5 =
    "( /"
    " 5X 'Zeitliche Entwicklung des Kriechens nach Belastungsbeginn:' /"
    " 5X '- Betonalter zum betrachteten Zeitpunkt: t =' I6 ' Tage' /"
    " 5X '- angepasstes Betonalter bei Belastungsbeginn: t0(R) =' I4 ' Tag(e)' /"
    " 5X '---> Beiwert beta,c(t,t0) =' F6.3 30X 'Gl.(R.3.7.2)' /"
    " 5X '---> Endkriechzahl phi(oo,t0) =' F6.3 25X '(Tabelle R.3)' /"
    " 5X '***> Kriechzahl phi(t,t0) =' F6.3 30X 'Gl.(R.3.7.1)' )";
constexpr const char* U6 =
    "( /"
    " 5X 'Überprüfung auf nichtlineares Kriechen:' /"
    " 5X '---> f_cm(t0) =' F6.1 ' N/mm^2 (Eingabewert)' /"
    " 5X '---> f_ck(t0) =' F6.1 ' N/mm^2' )";
constexpr const char* U7 = "( 5X '(entspricht etwa Betonklasse C' I3 '/' I3 ')' )";
constexpr const char* U8 =
    "( /"
    " 10X 'Für diese Betonklasse ergibt sich mit dem Moment aus Eigenlast' )";
constexpr const char* U9_KN =
    "( 10X 'M_g1 =' F8.2 ' kNm' ' eine Betonrandspannung Sigma_c =' F5.1 ' N/mm^2.' )";
constexpr const char* U9_MN =
    "( 10X 'M_g1 =' F8.5 ' MNm' ' eine Betonrandspannung Sigma_c =' F5.1 ' N/mm^2.' )";
constexpr const char* U10 =
    "( 5X '---> Sigma_c/f_ck(t0) =' F6.3 '  < 0.45 oder = 0.45' /"
    " 5X '---> KEIN nichtlineares Kriechen !' )";
constexpr const char* U11 =
    "( 5X '---> Sigma_c/f_ck(t0) =' F6.3 '  > 0.45' /"
    " 5X '***> Kriechzahl phi_nl(t,t0) =' F6.3 '*' F5.3 ' =' F6.3 17X 'Gl.(3.7)' )";
constexpr const char* U12 =
    "( /"
    " 5X '+++++  Zweite Belastung am Tag' I5 '  +++++' /"
    " 5X '- angegebene mittlere Betondruckfestigkeit' F7.1 ' N/mm^2' /"
    " 5X '- relative Festigkeit R des Betons' F8.2 21X 'Gl.(R.3.7.5)' )";

constexpr const char* NO_INTERVAL = "( ' Fehler bei Berechnung Endkriechzahl (TAB_R3' )";

// Loading N (1 or 2): relative strength R (R.3.7.5), loading age t0(R) (R.3.7.4), b(t0) (R.3.7.3),
// beta_c(t,t0) (R.3.7.2) and the coefficient PHI (R.3.7.1) with its final value PHIT0 from Table R.3.
// Returns false after the abort when the age considered does not lie after t0(R).
bool loading(int N, UhpfrcWords& H, float& PHIT0, float& PHI) {
    const Krza& K = KRZA;
    float R = two_decimals(K.TC(N) / H.FCM);
    if (R > 1.16f) R = 1.16f;
    H.RR_C = R;
    const float D = 1.0f - 5.0f * std::log(R);
    H.T0 = ANINT(27.5f / (D * D) + 0.5f);
    if (!(K.T > H.T0)) {
        creep_age_not_after_loading(
            K.T, H.T0,
            N == 1 ? "der Festigkeit fcm(t1) (Spalten 21-25)" : "der Festigkeit fcm(t2) (Spalten 31-35)");
        return false;
    }
    H.B_T0 = 12.0f * H.T0 / (H.T0 + 10.0f);
    const float TP = std::pow(K.T - H.T0, 0.52f);
    H.BCT_T0 = TP / (H.B_T0 + TP);
    TAB_R3(N, BEKL.IKLS - 15, PHIT0);
    PHI = H.BCT_T0 * PHIT0;
    return true;
}

// Blocks U4 and U5 of the loading last computed, with its coefficient PHI.
void write_loading(const UhpfrcWords& H, float PHIT0, float PHI) {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, U4, whole_days(H.T0), H.B_T0);
    recio::write(NDA, U5, whole_days(KRZA.T), whole_days(H.T0), H.BCT_T0, PHIT0, PHI);
}

}  // namespace

void KRZ_UHFB(float& PHI1, float& PHI2, float& CKL_, float SIGC, float BMG1, int& KL1, int& KL2, int& KLC_,
              CreepCall CALL) {
    const Krza& K = KRZA;
    UhpfrcWords H;
    const int NDA = EINAUS.NDA;

    if (CALL == CreepCall::First) {
        H.PHI1NL = 0.0f;
        PHI1 = 0.0f;
        PHI2 = 0.0f;
        KLC_ = 0;
        CKL_ = 0.0f;
        H.FCM = -WERK.BETP;
        if (EINH.KEH == 2) H.FCM = H.FCM / 1000.0f;

        SEITNR();
        recio::write(NDA, U1, H.FCM, K.RH);
        EINAUS.KSU += 5;

        float PHIT0 = 0.0f;
        const char ZK = K.ZK.view()[0];
        if (!loading(1, H, PHIT0, PHI1)) return;
        recio::write(NDA, ZK == 'W' || ZK == 'w' ? U2_HEATED : U2_NOT_HEATED);
        EINAUS.KSU += 1;
        recio::write(NDA, U3, whole_days(K.DTC(1)), K.TC(1), H.RR_C);
        write_loading(H, PHIT0, PHI1);
        EINAUS.KSU += 15;

        if (whole_days(K.DTC(1)) < 28) {
            // Loaded before the 28th day: nonlinear creep with fck(t0) = fcm(t0) - 12; its class, or the
            // law from fcm(t0) below the lowest UHPFRC class.
            H.FCKT = K.TC(1) - 12.0f;
            if (whole_days(H.FCKT) >= 120) {
                C_KLASSE(H.FCKT, CKL_, KL1, KL2, KLC_);
            } else {
                float GAMC = 0.0f;
                UHFBT0(CKL_, 0.0f, GAMC);
                SOBE.VA = 0.0f;
                SOBE.VS = 0.0f;
                SOBE.VB = 1.0f;
                KL1 = 0;
                KL2 = 0;
                KLC_ = 1;
            }
            recio::write(NDA, U6, K.TC(1), H.FCKT);
            EINAUS.KSU += 4;
            // A strength below the lowest class (or none found) has no class to name.
            if (KL1 != 0) {
                recio::write(NDA, U7, KL1, KL2);
                EINAUS.KSU += 1;
            }
            return;
        }
    } else {
        // Nonlinear creep under a high stress at t0 (DIN EN 1992-1-1 (3.7)).
        const float KSIG = SIGC / H.FCKT;
        float FAKT = 0.0f;
        if (KSIG > 0.45f) {
            FAKT = std::exp(1.5f * (KSIG - 0.45f));
            H.PHI1NL = FAKT * PHI1;
        }
        if (whole_days(K.DTC(1)) < 28) {
            recio::write(NDA, U8);
            recio::write(NDA, EINH.KEH == 2 ? U9_KN : U9_MN, BMG1, SIGC);
            if (KSIG > 0.45f)
                recio::write(NDA, U11, KSIG, PHI1, FAKT, H.PHI1NL);
            else
                recio::write(NDA, U10, KSIG);
            EINAUS.KSU += 5;
        }
    }

    // Both loadings end here: the first takes its nonlinear coefficient, the second follows.
    if (H.PHI1NL > 0.0f) PHI1 = H.PHI1NL;
    if (K.TC(2) <= 0.0f) return;
    float PHIT0 = 0.0f;
    if (!loading(2, H, PHIT0, PHI2)) return;
    need_lines(15);
    recio::write(NDA, U12, whole_days(K.DTC(2)), K.TC(2), H.RR_C);
    write_loading(H, PHIT0, PHI2);
    EINAUS.KSU += 15;
}

void TAB_R3(int NRT0, int KLC_, float& PHI_T0) {
    using namespace table_r3;
    const Krza& K = KRZA;
    const char ZK = K.ZK.view()[0];
    if (ZK == 'W' || ZK == 'w') {
        PHI_T0 = 0.4f;
        return;
    }
    float T = K.DTC(NRT0);
    if (T >= 365.0f) {
        PHI_T0 = 0.5f;
        return;
    }
    // A loading before the first tabulated day takes the 1-day value.
    if (T < T0[0]) T = T0[0];

    // Between 65 % and 80 % humidity linear in RH.
    auto humid = [&](float P65, float P80) {
        if (K.RH <= 65.0f) return P65;
        if (K.RH >= 80.0f) return P80;
        return P80 + (P65 - P80) * (80.0f - K.RH) / 15.0f;
    };

    for (int I = 0; I < AGES - 1; ++I) {
        if (T == T0[I]) {
            if (KLC_ == 1)
                PHI_T0 = two_decimals(humid(RHI1[I], RHA1[I]));
            else if (KLC_ == 2)
                PHI_T0 = two_decimals(humid(RHI2[I], RHA2[I]));
            else
                PHI_T0 = RHA3[I];
            return;
        }
    }
    for (int I = 0; I < AGES - 1; ++I) {
        if (T0[I] <= T && T <= T0[I + 1]) {
            // Linear in the age between the tabulated ages I and I + 1.
            auto age = [&](const float* P) {
                return P[I + 1] + (T0[I + 1] - T) * (P[I] - P[I + 1]) / (T0[I + 1] - T0[I]);
            };
            float P65 = 0.0f, P80 = 0.0f;
            if (KLC_ == 1) {
                P65 = age(RHI1);
                P80 = age(RHA1);
            } else if (KLC_ == 2) {
                P65 = age(RHI2);
                P80 = age(RHA2);
            } else {
                P80 = age(RHA3);
                P65 = P80;
            }
            PHI_T0 = two_decimals(humid(P65, P80));
            return;
        }
    }
    // Only an age that is no number at all finds no interval.
    recio::write(EINAUS.NDA, NO_INTERVAL);
    PHI_T0 = 0.0f;
}

void UHFBT0(float& CKLN, float PHI, float& GAMC) {
    CKLN = 0.0f;
    GAMC = 1.0f;
    const float EPSC2U = 2.6f;  // ultimate strain [per mille]
    Werk& W = WERK;
    Sobe& S = SOBE;
    for (int k = 2; k <= 4; ++k) {
        W.A(k) = 0.0f;
        W.B(k) = 0.0f;
    }
    S.FCM = KRZA.TC(1);
    S.FCK = S.FCM - 12.0f;
    S.ECM = 20.8f * std::pow(S.FCM / 10.0f, 0.3f);
    const float EC = S.ECM / (1.0f + PHI);
    // sigma/fc = A1*eps reaches 1 at eps = -2.6 per mille; the same line in the per-mille variable.
    W.A(1) = -1000.0f / EPSC2U;
    W.B(1) = W.A(1);
    S.AA(1) = 1.0f / EPSC2U;
    S.BB(1) = 1.0f / EPSC2U;
    W.BETP = -EINH.FKR * S.FCM * 100.0f;
    W.BETR = -EINH.FKR * S.FCK * 100.0f;
    W.EB = EINH.FKR * EC * 100000.0f;
    W.GB = W.EB / (2.0f * STEU.QDZ + 2.0f);
    Dehn& D = DEHN;
    D.EPSZ = 0.025f;
    D.EPSZV = 0.025f;
    D.EPSDV = -EPSC2U / 1000.0f;
    D.EPSDU = D.EPSDV;
    D.EPSD = D.EPSDV;
    D.EPS2 = D.EPSDV;
}

}  // namespace talvor
