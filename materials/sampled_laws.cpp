#include "materials/sampled_laws.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "frame/faulty_line.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// x lies within `limit` ten-thousandths of ref (the truncated relative deviation, as whole counts).
bool within(float x, float ref, float limit) {
    return std::trunc(10000.0f * std::fabs(x / ref - 1.0f)) <= limit;
}

}  // namespace

double hyperbola_area(double A, double B, double C, double e) {
    // sigma = A*e + (B - A*C)*e^2/(1 + C*e), so the area is A*e^2/2 + (B - A*C)*I with
    // I = integral of t^2/(1 + C*t) = (Z^2/2 - 2*Z + ln Z + 3/2)/C^3 with Z = 1 + C*e, which is
    // (ln(1 + C*e) - C*e + (C*e)^2/2)/C^3.
    const double b = B - A * C;
    const double ce = C * e;
    double I;
    if (std::fabs(ce) < 0.05) {
        // I = e^3 * sum_k (-C*e)^k/(k + 3); the terms fall by at least 20 per step.
        double term = 1, s = 0;
        for (int k = 0; k < 40 && std::fabs(term) > 1e-18; ++k) {
            s += term / (k + 3);
            term *= -ce;
        }
        I = e * e * e * s;
    } else {
        I = (std::log1p(ce) - ce + ce * ce / 2) / (C * C * C);
    }
    return A * e * e / 2 + b * I;
}

void SIGEPS(int& N, int K, int IW, int IBW, int ND, Vec<float> EPS, Vec<float> SIG, Vec<float> FLA,
            float EPSEND, float AA, float BB, float CC, float& D, float& A0, Vec<float> XZW, float& ECM,
            float& EC0, float& EC, float ALFAE, float ALFAR, float ALFAD, float ALFAER, float& FC, float& FCK,
            float& FCM, float& GAMCS, float PHI, int& IWA) {
    constexpr int MUSS_MAX = 11;
    if (K < 0 || K > XZW.size() || K >= MUSS_MAX)
        throw ProgrammingError("SIGEPS: " + std::to_string(K) + " constraint strains");
    if (IW == 2 || IW > 3) throw ProgrammingError("SIGEPS: law type " + std::to_string(IW));
    const int capacity = std::min({EPS.size(), SIG.size(), FLA.size()});

    // Preparation: creep stretches the peak and end strains; with creep the grid step is 0.1.
    IWA = -1;
    const float FP = 1.0f + PHI;
    float EPSC1 = BB * FP;
    const float EPSC1U = EPSEND * FP;
    float DEPS;
    if (PHI == 0.0f) {
        DEPS = EPSEND / static_cast<float>(ND);
    } else {
        DEPS = 0.1f;
        for (int i = 1; i <= K; ++i)
            if (XZW(i) > 0.1f) XZW(i) = XZW(i) * FP;
    }
    N = 1;
    if (capacity >= 1) EPS(1) = SIG(1) = FLA(1) = 0.0f;
    if (K == 1) XZW(1) = 0.0f;

    // Law set-up.
    float A = 0, B = 0, C = 0;
    if (IW <= 0) {
        FCK = static_cast<float>(IBW <= 9999 ? IBW / 100 : IBW / 1000);
        FCM = FCK + 8.0f;
        // alpha,E of the aggregate scales the modulus of the class (or the given one) wherever the law
        // uses it: in the initial slope of the law and in the mean modulus that state I takes. EC hands
        // the modulus of the class back unscaled, so that a rebuild of the law (creep steps, the design
        // hyperbola) that takes it as given applies alpha,E once again, not twice.
        if (CC == 0.0f) {  // DIN 1045-1
            const float EC0M = AA != 0.0f ? AA : 9.5f * std::pow(FCM, 1.0f / 3.0f);
            A0 = std::min(0.8f + 0.2f * FCM / 88.0f, 1.0f);
            EC = EC0M;
            EC0 = ALFAE * EC0M;
            ECM = A0 * EC0;
            FC = FCM;
            IWA = 0;
            if (D == 0.0f) {  // calculation values
                GAMCS = FCK > 51.0f ? 1.0f / (1.1f - FCK / 500.0f) : 1.0f;
                FC = ALFAR * ALFAD * FCK / GAMCS;
                EC0 = ALFAER * EC0;
                D = 1.0f;
                IWA = 1;
            }
        } else {  // DIN EN 1992-1-1
            const float ECMK = AA != 0.0f ? AA : 22.0f * std::pow(FCM / 10.0f, 0.3f);
            EC = ECMK;
            ECM = ALFAE * ECMK;
            EC0 = CC * ECM;
            A0 = 1.0f / CC;
            FC = FCM;
            IWA = 2;
            if (D < 0.0f) {
                FC = ALFAD * FCK;
                D = 1.0f;
            } else if (D == 0.0f) {  // calculation values; state I takes the initial slope of the law
                FC = ALFAR * ALFAD * FCK;
                ECM = ECMK;
                EC = CC * ALFAE * ECMK;
                EC0 = ALFAER * EC;
                D = 1.0f;
                IWA = 3;
            }
        }
        A = EC0 / (FC * FP);
        B = -1.0f / ((BB * FP) * (BB * FP));
        C = A - 2.0f / (BB * FP);
    } else if (IW == 1) {
        if (IBW < 999) {  // given coefficients; the peak stays at 2.2 per mille
            A = AA;
            B = BB;
            C = CC;
            EPSC1 = 2.2f;
        } else {  // linear law, reaching 1 at the end strain
            ECM = AA;
            A = 1.0f / (EPSEND * FP);
        }
    }

    // The hyperbola must stay finite up to the end strain: 1 + C*e is 1 at the origin and linear in e.
    // The message names the records the law was made from: a special concrete has its values and strains
    // in records Nr.4.1 and Nr.5; a class of the tables has its strains from the code, so its law has a
    // pole only with a modulus too small for its strength (EC or alpha_E of record Nr.4 against alpha,
    // and in the mean-value method the factors of record Nr.6).
    if (IW <= 1 && C != 0.0f && !(1.0f + C * EPSC1U > 0.0f)) {
        constexpr const char* POLE =
            "( / 25X '***** Abbruch in SIGEPS *****' /"
            " 25X 'WERKSTOFFGESETZ MIT POL BEI  EPS =' F9.3 ' 0/00' /"
            " 25X 'ENDDEHNUNG DES GESETZES     EPS =' F9.3 ' 0/00' )";
        recio::write(EINAUS.KRW, POLE, -1.0f / C, EPSC1U);
        if (BEKO.BN < 0.0f)
            recio::write(EINAUS.KRW,
                         "( 25X 'ECM, VA, VC (Nr.4.1, Spalten 21-30, 41-50, 61-70) und' /"
                         " 25X 'eps,c1, eps,c1u (Nr.5, Spalten 41-60) prüfen' /"
                         " 25X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4.1 und Kap.' I2 ',Nr.5' / )",
                         INPUT_CHAPTER, INPUT_CHAPTER);
        else if (SICH.SFR > 1.0f)
            recio::write(EINAUS.KRW,
                         "( 25X 'E-Modul EC (Spalten 31-35) oder alpha_E' /"
                         " 25X '(Spalten 51-55) zu klein für die Festigkeit' /"
                         " 25X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4 und Kap.' I2 ',Nr.6' / )",
                         INPUT_CHAPTER, INPUT_CHAPTER);
        else
            recio::write(EINAUS.KRW,
                         "( 25X 'E-Modul EC (Spalten 31-35) oder alpha_E' /"
                         " 25X '(Spalten 51-55) zu klein für die Festigkeit' /"
                         " 25X 'siehe Benutzeranleitung Kap.' I2 ',Nr.4' / )",
                         INPUT_CHAPTER);
        abort_input();
        return;
    }

    // Must points: the non-zero constraint strains in order with the peak strain in its place.
    std::array<float, MUSS_MAX + 1> XMUSS{};
    int MUPU = 0;
    if (K == 0 || (K == 1 && XZW(1) == 0.0f)) {
        XMUSS[++MUPU] = EPSC1;
    } else {
        bool placed = false;
        for (int i = 1; i <= K; ++i) {
            const float x = XZW(i);
            if (x == 0.0f) continue;
            if (!placed) {
                if (within(x, EPSC1, 50.0f)) {
                    placed = true;
                } else if (x >= EPSC1) {
                    XMUSS[++MUPU] = EPSC1;
                    placed = true;
                }
            }
            XMUSS[++MUPU] = x;
        }
        if (MUPU == 0) {
            XMUSS[++MUPU] = EPSC1;
        } else if (XMUSS[MUPU] <= EPSC1 && !within(XMUSS[MUPU], EPSC1, 50.0f)) {
            XMUSS[++MUPU] = EPSC1;
        }
    }

    // One sample point at strain e; beyond the table's capacity only the count goes on.
    auto put = [&](float e) {
        ++N;
        if (N > capacity) return;
        EPS(N) = e;
        if (IW == 3) {
            if (std::fabs(e) < std::fabs(BB)) {
                SIG(N) = D * AA * (1.0f - std::pow(1.0f - e / BB, CC));
                const double r = 1.0 - double(e) / double(BB);
                FLA(N) = static_cast<float>(
                    double(D) * double(AA) *
                    (double(e) - double(BB) / (double(CC) + 1) * (1 - std::pow(r, double(CC) + 1.0))));
            } else {
                SIG(N) = D * AA;
                FLA(N) =
                    static_cast<float>(double(D) * double(AA) * (double(e) - double(BB) / (double(CC) + 1)));
            }
        } else {
            SIG(N) = D * e * (A + B * e) / (1.0f + C * e);
            FLA(N) = static_cast<float>(double(D) * hyperbola_area(A, B, C, e));
        }
    };

    // The walk: grid strains by repeated addition in 4-byte reals, must points inserted where no grid
    // strain lies within 0.1 % of them, the last step shortened to end at the end strain.
    float E = 0.0f;
    int cur = 1;
    for (;;) {
        E = E + DEPS;
        if (E > EPSC1U) E = EPSC1U;
        while (cur <= MUPU) {
            const float m = XMUSS[cur];
            if (within(m, E, 10.0f)) {
                ++cur;  // the grid strain stands for the must point
            } else if (m < E) {
                put(m);
                ++cur;
            } else {
                break;
            }
        }
        put(E);
        if (within(E, EPSC1U, 10.0f) || N > capacity) break;
    }
    if (N > capacity) N = capacity + 1;
}

}  // namespace talvor
