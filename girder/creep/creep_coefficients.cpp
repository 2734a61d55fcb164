#include "girder/creep/creep_coefficients.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/faulty_line.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/records.h"
#include "materials/concrete_classes.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// The words of HIL2 as KRZAHL reads them.
struct AnnexWords {
    float& T0 = HIL2.W(1);                   // adjusted loading age of the stage last computed [days]
    float& FCKT = HIL2.W(2);                 // fck(t0) of the first stage [N/mm^2]
    float& PHI1NL = HIL2.W(3);               // nonlinear creep coefficient of the first stage; 0 when none
    float& DT1 = HIL2.W(4);                  // sum of the interval lengths up to the first loading [days]
    float& T0T = HIL2.W(5);                  // temperature-adjusted age summed over the intervals [days]
    float& PHIRH = HIL2.W(6);                // phi_RH
    float& BETFCM = HIL2.W(7);               // beta(fcm)
    float& BETT0 = HIL2.W(8);                // beta(t0)
    float& BETH = HIL2.W(9);                 // beta_H
    float& BETC = HIL2.W(10);                // beta_c(t,t0)
    Vec<float> TT = HIL2.W.view().from(11);  // temperature-adjusted length of each interval [days]
};

// ---- report blocks --------------------------------------------------------------------------------

constexpr const char* R1 =
    "( 5X 'Bestimmung der Kriechzahl phi(t,t0) nach DIN EN 1992-1-1:2011-01,Anhang B' /"
    " 5X 73('=') /"
    " 13X '(zugrunde gelegter Querschnitt bei x =' F6.2 ' m;  x/L=' F4.2 ')' )";
constexpr const char* R2 =
    "( /"
    " 5X 'Berücksichtigung der relativen Luftfeuchte RH, der Betondruckfestigkeit fcm' /"
    " 5X 'und der wirksamen Bauteildicke h0:' /"
    " 5X '- Betondruckfestigkeit fcm =' F5.1 ' N/mm^2' /"
    " 5X '---> Beiwert beta(fcm) =' F6.3 37X 'Gl.(B.4)' /"
    " 5X '---> Beiwerte alfa1 =' F6.3 '; alfa2 =' F6.3 '; alfa3 =' F6.3 9X 'Gl.(B.8c)' )";
constexpr const char* R3 =
    "( 5X '- Fläche des Betonquerschnitts Ac =' F10.6 ' m^2' /"
    " 13X 'Umfang des Querschnitts u =' F7.3 ' m' /"
    " 5X '---> wirksame Bauteildicke h0 =' F6.0 ' mm' 27X 'Gl.(B.6)' /"
    " 5X '- relative Luftfeuchte RH =' F5.1 ' %' /"
    " 5X '---> Beiwert beta,H =' F7.1 26X 'Gl.(B.8a) oder (B.8b)' /"
    " 5X '---> Beiwert phi,RH =' F6.3 27X 'Gl.(B.3a) oder (B.3b)' )";
constexpr const char* R4 =
    "( /"
    " 5X 'Erster Belastungsabschnitt von' I4 ' Tag(e)  bis' I7 ' Tage' /"
    " 5X 58('+') )";
constexpr const char* R5 =
    "( /"
    " 5X 'Auswirkung der Temperatur T =' F4.0 ' Grad Celsius auf die Aushärtung des Betons:' /"
    " 5X '- Anzahl der Tage, an denen Temperatur T herrscht: dt =' F5.1 ' Tag(e)' /"
    " 5X '---> temperaturangepasstes Betonalter t,T =' F5.1 ' Tag(e)' 11X 'Gl.(B.10)' )";
// R6 is written line by line: each list line holds the values of the intervals up to the loading.
constexpr const char* R6_HEAD =
    "( /"
    " 5X 'Auswirkung der Temperaturen auf die Aushärtung des Betons:' )";
constexpr const char* R6_TC = "( 7X 'Temperaturen T in Grad Celsius  :' 5F8.0 )";
constexpr const char* R6_DTC = "( 7X 'Zeitintervalle dt in Tagen .... :' 5F8.0 )";
constexpr const char* R6_TT = "( 7X 'angepasstes Betonalter in Tagen :' 5F8.2 )";
constexpr const char* R6_SUMS =
    "( 5X '- Summe der Tage, an denen Temperaturen T herrschen: dt =' F5.1 ' Tag(e)' /"
    " 5X '---> Summe temperaturangepasstes Betonalter t,T =' F5.1 ' Tag(e)' 5X 'Gl.(B.10)' )";
// The ages at loading: the actual one (the days of the periods up to the loading), the one adjusted for
// the temperatures (B.10) in R5/R6, and t0, adjusted for the cement as well (B.9), with which every
// coefficient of the stage is computed.
constexpr const char* R7 =
    "( /"
    " 5X 'Auswirkung der Zementart Klasse' A2 ' auf die Kriechzahl des Betons durch' /"
    " 5X 'Anpassung des Betonalters t0 bei Belastungsbeginn:' /"
    " 5X '---> angepasstes Betonalter t0 =' F5.1 ' Tag(e)' 23X 'Gl.(B.9)' /"
    " 5X '---> Beiwert  beta(t0) =' F6.3 37X 'Gl.(B.5)' )";
constexpr const char* R8 =
    "( /"
    " 5X 'Zeitliche Entwicklung des Kriechens nach Belastungsbeginn:' /"
    " 5X '- Betonalter zum betrachteten Zeitpunkt: t =' F9.1 ' Tage' /"
    " 5X '- tatsächliches Betonalter bei Belastungsbeginn:' F8.1 ' Tag(e)' /"
    " 5X '- angepasstes Betonalter bei Belastungsbeginn: t0 =' F5.1 ' Tag(e)' 4X 'Gl.(B.9)' /"
    " 5X '---> Beiwert beta,c(t,t0) =' F6.3 34X 'Gl.(B.7)' /"
    " 5X '---> Grundzahl des Kriechens phi,0 =' F6.3 25X 'Gl.(B.2)' /"
    " 5X '***> Kriechzahl phi(t,t0) =' F6.3 34X 'Gl.(B.1)' )";
constexpr const char* R9 =
    "( 5X 'Überprüfung auf nichtlineares Kriechen:' /"
    " 5X '---> Beiwert beta_cc(t0) =' F6.3 ' mit s =' F5.2 22X 'Gl.(3.2)' /"
    " 5X '---> f_cm(t0) =' F5.1 ' N/mm^2' 40X 'Gl.(3.1)' /"
    " 5X '---> f_ck(t0) =' F5.1 ' N/mm^2 (entspricht etwa Betonklasse C' I3 '/' I3 ')' )";
// The same for a strength at loading that has no class.
constexpr const char* R9_NO_CLASS =
    "( 5X 'Überprüfung auf nichtlineares Kriechen:' /"
    " 5X '---> Beiwert beta_cc(t0) =' F6.3 ' mit s =' F5.2 22X 'Gl.(3.2)' /"
    " 5X '---> f_cm(t0) =' F5.1 ' N/mm^2' 40X 'Gl.(3.1)' /"
    " 5X '---> f_ck(t0) =' F5.1 ' N/mm^2' )";
constexpr const char* R10 =
    "( /"
    " /"
    " 10X 'Für diese Betonklasse ergibt sich mit dem Moment aus Eigenlast' )";
constexpr const char* R11_KN =
    "( 10X 'M_g1 =' F8.2 ' kNm' ' eine Betonrandspannung Sigma_c =' F5.1 ' N/mm^2.' )";
constexpr const char* R11_MN =
    "( 10X 'M_g1 =' F8.5 ' MNm' ' eine Betonrandspannung Sigma_c =' F5.1 ' N/mm^2.' )";
constexpr const char* R12 =
    "( 5X '---> Sigma_c/f_ck(t0) =' F6.3 '  < 0.45 oder = 0.45' /"
    " 5X '---> KEIN nichtlineares Kriechen !' )";
constexpr const char* R13 =
    "( 5X '---> Sigma_c/f_ck(t0) =' F6.3 '  > 0.45' /"
    " 5X '***> Kriechzahl phi_nl(t,t0) =' F6.3 '*' F5.3 ' =' F6.3 17X 'Gl.(3.7)' )";
constexpr const char* R14 =
    "( /"
    " 5X 'Zweiter Belastungsabschnitt von' I4 ' Tag(e)  bis' I7 ' Tage' /"
    " 5X 59('+') )";

constexpr const char* AGE_NOT_AFTER_LOADING =
    "( /"
    " ' ***> Kriechzahl nicht bestimmbar: das betrachtete Betonalter t =' F11.1 ' Tage' /"
    " 6X '(Spalten 11-20) liegt nicht nach dem angepassten Betonalter bei' /"
    " 6X 'Belastungsbeginn t0 =' F7.1 ' Tag(e) aus ' A /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.3 <***' / )";

// Block R6 over the intervals 1..K with the sum of their lengths DT.
void write_intervals(int K, float DT, const AnnexWords& H) {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, R6_HEAD);
    recio::write(NDA, R6_TC, recio::each(KRZA.TC.view().first(K)));
    recio::write(NDA, R6_DTC, recio::each(KRZA.DTC.view().first(K)));
    recio::write(NDA, R6_TT, recio::each(H.TT.first(K)));
    recio::write(NDA, R6_SUMS, DT, H.T0T);
}

// Blocks R7 and R8 of a stage with its actual age at loading AGE [days] and its coefficient PHI. 13 lines.
void write_stage(const AnnexWords& H, float AGE, float PHI0, float PHI) {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, R7, KRZA.ZK, H.T0, H.BETT0);
    recio::write(NDA, R8, KRZA.T, AGE, H.T0, H.BETC, PHI0, PHI);
}

// Adjusted age and coefficient of a stage whose temperature-adjusted age stands in H.T0T. Returns false
// after the abort when the age considered does not lie after that loading age.
bool stage(AnnexWords& H, const CreepBasics& B, CreepAtAge& C, bool second) {
    H.T0 = cement_adjusted_age(H.T0T, KRZA.ZK.view()[0]);
    if (!(KRZA.T > H.T0)) {
        creep_age_not_after_loading(KRZA.T, H.T0,
                                    second ? "den Abschnitten 1 bis K2 (Spalten 1, 21-70, 76-80)"
                                           : "den Abschnitten 1 bis K1 (Spalten 1, 21-75)");
        return false;
    }
    C = creep_at_age(B, H.T0, KRZA.T);
    H.BETC = C.BETC;
    H.BETT0 = C.BETT0;
    return true;
}

}  // namespace

CreepBasics creep_basics(float FCM, float H0, float RH) {
    CreepBasics B;
    const float Q = 35.0f / FCM;
    B.ALFA1 = std::pow(Q, 0.7f);
    B.ALFA2 = std::pow(Q, 0.2f);
    B.ALFA3 = std::pow(Q, 0.5f);
    const float BETH0 = 1.5f * H0 * (1.0f + POWI(0.012f * RH, 18));
    if (FCM < 35.0f)
        B.BETH = std::min(BETH0 + 250.0f, 1500.0f);
    else
        B.BETH = std::min(BETH0 + 250.0f * B.ALFA3, 1500.0f * B.ALFA3);
    const float DRY = (1.0f - RH / 100.0f) / (0.1f * std::pow(H0, 1.0f / 3.0f));
    if (FCM <= 35.0f)
        B.PHIRH = 1.0f + DRY;
    else
        B.PHIRH = (1.0f + B.ALFA1 * DRY) * B.ALFA2;
    B.BETFCM = 16.8f / std::sqrt(FCM);
    return B;
}

float temperature_adjusted_length(float TC, float DTC) {
    const float HZ = TC == 20.0f ? 0.0f : 13.65f - 4000.0f / (TC + 273.0f);
    return std::exp(HZ) * DTC;
}

float cement_adjusted_age(float T0T, char ZK) {
    const float F = 9.0f / (2.0f + std::pow(T0T, 1.2f)) + 1.0f;
    float T0 = 0.0f;
    switch (ZK) {
        case 'S':
            T0 = T0T / F;
            break;
        case 'N':
            T0 = T0T;
            break;
        case 'R':
            T0 = T0T * F;
            break;
        default:
            // The creep record is refused at input for any other letter.
            throw ProgrammingError(std::string("cement class '") + ZK + "' reached the creep coefficients");
    }
    return std::max(T0, 0.5f);
}

CreepAtAge creep_at_age(const CreepBasics& B, float T0, float T) {
    CreepAtAge C;
    C.BETC = std::pow((T - T0) / (B.BETH + T - T0), 0.3f);
    C.BETT0 = 1.0f / (0.1f + std::pow(T0, 0.2f));
    C.PHI0 = B.PHIRH * B.BETFCM * C.BETT0;
    C.PHI = C.BETC * C.PHI0;
    return C;
}

int whole_days(float D) {
    const long long v = INT_SAT(D);
    return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
}

void creep_age_not_after_loading(float T, float T0, const char* from) {
    tell_both(AGE_NOT_AFTER_LOADING, T, T0, std::string_view(from), INPUT_CHAPTER);
    abort_calculation();
}

void KRZAHL(Vec<float> YB, Vec<float> ZB, float ZLKRI, float ZZ, float& PHI1, float& PHI2, float& CKL_,
            float SIGC, float BMG1, int& KL1, int& KL2, int& KLC_, CreepCall CALL) {
    const Krza& K = KRZA;
    AnnexWords H;
    const int NDA = EINAUS.NDA;

    if (CALL == CreepCall::First) {
        PHI2 = 0.0f;
        // Mean strength of the girder's concrete law [N/mm^2].
        float FCM = -WERK.BETP;
        if (EINH.KEH == 2) FCM = FCM / 1000.0f;

        // Notional size h0 = 2 Ac/u from the whole outline of the critical section (B.6).
        const int NB = DIMS.NB;
        YPSI(YB, ZB, NB + 1, 0);
        const float AC = QUER.F;
        float U = 0.0f;
        for (int I = 1; I <= NB; ++I) {
            const float DY = YB(I + 1) - YB(I);
            const float DZ = ZB(I + 1) - ZB(I);
            U += std::sqrt(DY * DY + DZ * DZ);
        }
        const float H0 = 2000.0f * AC / U;

        const CreepBasics B = creep_basics(FCM, H0, K.RH);
        H.PHIRH = B.PHIRH;
        H.BETFCM = B.BETFCM;
        H.BETH = B.BETH;

        SEITNR();
        recio::write(NDA, R1, ZZ, ZLKRI);
        recio::write(NDA, R2, FCM, B.BETFCM, B.ALFA1, B.ALFA2, B.ALFA3);
        recio::write(NDA, R3, AC, U, H0, K.RH, B.BETH, B.PHIRH);
        EINAUS.KSU += 15;

        // Temperature-adjusted age at the first loading (B.10).
        H.T0T = 0.0f;
        H.DT1 = 0.0f;
        for (int I = 1; I <= K.K1; ++I) {
            H.TT(I) = temperature_adjusted_length(K.TC(I), K.DTC(I));
            H.T0T += H.TT(I);
            H.DT1 += K.DTC(I);
        }
        CreepAtAge C;
        if (!stage(H, B, C, false)) return;

        need_lines(H.T0 < 28.0f ? 28 : 20);
        if (K.K2 > 0) {
            recio::write(NDA, R4, whole_days(H.DT1), whole_days(K.T));
            EINAUS.KSU += 3;
        }
        if (K.K1 == 1) {
            recio::write(NDA, R5, K.TC(1), H.DT1, H.T0T);
            EINAUS.KSU += 4;
        } else {
            write_intervals(K.K1, H.DT1, H);
            EINAUS.KSU += 7;
        }
        PHI1 = C.PHI;
        write_stage(H, H.DT1, C.PHI0, PHI1);
        EINAUS.KSU += 13;

        H.PHI1NL = 0.0f;
        KLC_ = 0;
        if (H.T0 < 28.0f) {
            // Loaded before 28 days: strength at t0 (3.1, 3.2) and its class, for the stress at t0.
            const char ZK = K.ZK.view()[0];
            const float S = ZK == 'S' ? 0.38f : (ZK == 'R' ? 0.20f : 0.25f);
            const float BETCC = std::exp(S * (1.0f - std::sqrt(28.0f / H.T0)));
            const float FCMT = FCM * BETCC;
            H.FCKT = FCMT - 8.0f;
            C_KLASSE(H.FCKT, CKL_, KL1, KL2, KLC_);
            if (KL1 != 0)
                recio::write(NDA, R9, BETCC, S, FCMT, H.FCKT, KL1, KL2);
            else
                recio::write(NDA, R9_NO_CLASS, BETCC, S, FCMT, H.FCKT);
            EINAUS.KSU += 4;
            H.PHI1NL = 0.0f;
            return;
        }
    } else {
        // Nonlinear creep under a high stress at t0 (3.7): made for k_sigma = sigma_c/f_ck(t0) above 0.45 up
        // to the concrete stress at transfer the code admits (0.6 to 0.7, 5.10.2.2); above (up to 1, and
        // beyond where the stress of the young section exceeds its strength) the same formula extrapolates,
        // exp(1.5 * 0.55) = 2.28 at 1, and the report prints k_sigma beside the factor.
        const float KSIG = SIGC / H.FCKT;
        float FAKT = 0.0f;
        if (KSIG > 0.45f) {
            FAKT = std::exp(1.5f * (KSIG - 0.45f));
            H.PHI1NL = FAKT * PHI1;
        }
        if (H.T0 < 28.0f) {
            recio::write(NDA, R10);
            recio::write(NDA, EINH.KEH == 2 ? R11_KN : R11_MN, BMG1, SIGC);
            if (KSIG > 0.45f)
                recio::write(NDA, R13, KSIG, PHI1, FAKT, H.PHI1NL);
            else
                recio::write(NDA, R12, KSIG);
            EINAUS.KSU += 6;
        }
    }

    // Both stages end here: the first stage takes its nonlinear coefficient, the second stage follows.
    if (H.PHI1NL > 0.0f) PHI1 = H.PHI1NL;
    PHI2 = 0.0f;
    if (K.K2 <= 0) return;

    float DT2 = H.DT1;
    for (int I = K.K1 + 1; I <= K.K2; ++I) {
        H.TT(I) = temperature_adjusted_length(K.TC(I), K.DTC(I));
        H.T0T += H.TT(I);
        DT2 += K.DTC(I);
    }
    CreepBasics B;
    B.PHIRH = H.PHIRH;
    B.BETFCM = H.BETFCM;
    B.BETH = H.BETH;
    CreepAtAge C;
    if (!stage(H, B, C, true)) return;
    PHI2 = C.PHI;

    need_lines(23);
    recio::write(NDA, R14, whole_days(DT2), whole_days(K.T));
    write_intervals(K.K2, DT2, H);
    write_stage(H, DT2, C.PHI0, PHI2);
    EINAUS.KSU += 23;
}

}  // namespace talvor
