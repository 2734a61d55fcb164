#include "girder/closed_form.h"

#include <cmath>

#include "girder/records.h"

namespace talvor {

ClosedFormConstants closed_form_constants(float PI) {
    ClosedFormConstants c;
    c.PIR8 = static_cast<double>(PI);
    c.PI1 = 2.0f / PI;
    c.PI2 = PI * PI;
    c.PI4 = c.PI2 * c.PI2;
    c.FPI1 = 4.0f * c.PI4 + 180.0f;
    c.FPI2 = c.PI2 / 3.0f + 1.0f;
    c.FPI3 = c.PI2 / 3.0f - 1.0f;
    c.FPI1V = 61.0f * c.PI4 / 8.0f + 1800.0f / c.PI2 + 180.0f;
    // 15 pi^4 times the integral of MD^2 sin^2(pi xi) over the span: 51 pi^4/14 + 1350/pi^2 + 45 (= 536.63),
    // the squared triangular-load term of the moment-shape factor of a duo-pitch girder.
    constexpr float FPI2V_MIDDLE = 1350.0f;
    c.FPI2V = 51.0f * c.PI4 / 14.0f + FPI2V_MIDDLE / c.PI2 + 45.0f;
    c.FPI3V = 6.0f / c.PI4 + 1.5f / c.PI2 - 0.625f;
    c.FK5 = 1.0 / (c.PIR8 * c.PIR8);
    c.FK4 = static_cast<float>(static_cast<double>(2.0f / 3.0f) - 2.0 * c.FK5);
    c.FK3 = 1.0;
    c.FK2 = -c.FK4;
    c.FK1 = 7.5f * c.PI4 / c.FPI1;
    c.WU1 = std::sqrt(c.FK1);
    c.FPI7 = static_cast<float>(c.FK5 + 0.25);
    c.FPI8 = static_cast<float>(c.FK5 + static_cast<double>(1.0f / 6.0f));
    return c;
}

std::array<double, 13> sine_square_moments(double FK5) {
    const double R2PI = 0.5 * std::sqrt(FK5);  // 1/(2 pi)
    std::array<double, 13> m{};
    double C = 0.0, S = 0.0;  // C_0, S_0
    m[0] = 1.0 - C;
    for (int n = 1; n <= 12; ++n) {
        const double Cn = -n * S * R2PI;
        const double Sn = -R2PI + n * C * R2PI;
        C = Cn;
        S = Sn;
        m[static_cast<std::size_t>(n)] = 1.0 / (n + 1) - C;
    }
    return m;
}

void PARFAK(double FK5, double& FPI1PB, double& FPI1PT, double& FPI3P, double& FPI4P, double& FPI5P,
            double& FPI6P, double& FPI6) {
    const Parkof& P = PARKOF;
    const std::array<double, 13> m = sine_square_moments(FK5);

    // Powers of 1/pi^2.
    const double P2 = FK5, P4 = FK5 * FK5, P6 = P4 * FK5, P8 = P6 * FK5, P10 = P8 * FK5;

    // Coefficient of c_j in each integral (j = 1..6): the moment-shape integrals of xi^j, in closed form.
    // Uniform-load moment with its derivative term.
    const double K3[6] = {1.0 / 3.0 - P2,
                          1.0 / 5.0 - P2,
                          2.0 / 15.0 - P2,
                          2.0 / 21.0 - P2 - P4 + 15.0 * P6,
                          1.0 / 14.0 - P2 - 5.0 / 2.0 * P4 + 75.0 / 2.0 * P6,
                          1.0 / 18.0 - P2 - 9.0 / 2.0 * P4 + 195.0 / 2.0 * P6 - 315.0 * P8};
    // Triangular-load moment with its derivative term.
    const double K4[6] = {
        5.0 / 16.0 - 3.0 / 4.0 * P2 - 3.0 * P4,
        89.0 / 480.0 - 3.0 / 4.0 * P2 - 3.0 * P4 + 6.0 * P6,
        39.0 / 320.0 - 3.0 / 4.0 * P2 - 3.0 * P4 + 9.0 * P6,
        769.0 / 8960.0 - 3.0 / 4.0 * P2 - 63.0 / 16.0 * P4 + 81.0 / 4.0 * P6 + 45.0 * P8,
        683.0 / 10752.0 - 3.0 / 4.0 * P2 - 171.0 / 32.0 * P4 + 285.0 / 8.0 * P6 + 225.0 / 2.0 * P8,
        5249.0 / 107520.0 - 3.0 / 4.0 * P2 - 459.0 / 64.0 * P4 + 1215.0 / 16.0 * P6 + 675.0 / 4.0 * P8 -
            1890.0 * P10};
    // Triangle t.
    const double K5[6] = {
        1.0 / 4.0 + P2,
        7.0 / 48.0 + 3.0 / 4.0 * P2 - 3.0 * P4,
        3.0 / 32.0 + 5.0 / 8.0 * P2 - 9.0 / 2.0 * P4,
        31.0 / 480.0 + 9.0 / 16.0 * P2 - 27.0 / 4.0 * P4 + 15.0 * P6,
        3.0 / 64.0 + 17.0 / 32.0 * P2 - 75.0 / 8.0 * P4 + 75.0 / 2.0 * P6,
        127.0 / 3584.0 + 33.0 / 64.0 * P2 - 405.0 / 32.0 * P4 + 675.0 / 8.0 * P6 - 315.0 / 2.0 * P8};
    // Triangle squared t^2.
    const double K6[6] = {
        1.0 / 6.0 + P2,
        11.0 / 120.0 + 1.0 / 2.0 * P2,
        13.0 / 240.0 + 1.0 / 4.0 * P2,
        19.0 / 560.0 + 1.0 / 8.0 * P2 + 3.0 / 2.0 * P4 - 15.0 * P6,
        5.0 / 224.0 + 1.0 / 16.0 * P2 + 15.0 / 4.0 * P4 - 75.0 / 2.0 * P6,
        247.0 / 16128.0 + 1.0 / 32.0 * P2 + 99.0 / 16.0 * P4 - 375.0 / 4.0 * P6 + 315.0 * P8};

    FPI1PB = FPI1PT = FPI3P = FPI4P = FPI5P = FPI6P = 0.0;
    for (int j = 1; j <= 6; ++j) {
        const double b = P.P6B(j), t = P.P6T(j);
        const double mj = m[static_cast<std::size_t>(j)];
        const std::size_t k = static_cast<std::size_t>(j - 1);
        FPI1PB += b * mj;
        FPI1PT += t * mj;
        FPI3P += b * K3[k];
        FPI4P += b * K4[k];
        FPI5P += b * K5[k];
        FPI6P += b * K6[k];
    }

    // B T = sum_k Z_k xi^k with Z_k = sum_{i+j=k} c_i^B c_j^T, k = 2..12.
    FPI6 = 0.0;
    for (int k = 2; k <= 12; ++k) {
        double Z = 0.0;
        for (int i = 1; i <= 6; ++i) {
            const int j = k - i;
            if (j >= 1 && j <= 6) Z += P.P6B(i) * P.P6T(j);
        }
        FPI6 += Z * m[static_cast<std::size_t>(k)];
    }
}

bool FORMEL(int NH, float TLVORH, float U0, float T0, float BRUCHM, float EIR, float EIY0, float GID0,
            float BMUG0, float BMUGD, float BMUQ0, float YL, float YLG, float YG0, float YQ0, float YM,
            float DYG, float DYQ, float PI, float PI2, float PI4, float FPI1, float FPI2, float FPI3,
            double FPI6, float FPI7, float FPI8, float WU1, float FK2, double FK3, double FK5, double FPI1PB,
            double FPI1PT, double FPI3P, double FPI4P, double FPI5P, double FPI6P, float FPI1V, float FPI2V,
            float FPI3V, float& VM0, float& VMD, float& FLA, float& F2P, float& F3P, float& F4P, float& F5P,
            float& F1H, float& F2HP, float& F5DY, float& F5DM, float& FC, float& FC1, float& AMXK,
            float& SHFK, float& ETAKIQ, float& UM, float& Z1, float& Z2, float& Z3, float& FN1, float& FN2,
            float& FN3, float& T1) {
    const float L = TLVORH;
    bool nofinite = false;

    // 1. Shares of the uniform and of the triangular load in the midspan moment.
    VM0 = (BMUG0 + BMUQ0) / BRUCHM;
    VMD = BMUGD / BRUCHM;

    // 2. Stiffness factors: F3P = int (1 - B)(1 - T) 2 sin^2, F5P = int (1 - B) 2 sin^2 / pi^2,
    //    -FK2 = int 2 M cos^2; the torsional resistance of the girder FN1.
    F2P = static_cast<float>(FPI3P + static_cast<double>(FK2));
    F3P = static_cast<float>(FK3 + FPI6 - FPI1PT - FPI1PB);
    F4P = -F2P;
    F5P = static_cast<float>(FK5 * (1.0 - FPI1PB));
    FN1 = static_cast<float>(static_cast<double>(GID0 * PI2 * 0.5f / L) * (1.0 - FPI1PT));

    // The radicand of c; a negative one has no real critical moment.
    float RAD = 0.0f;
    float W = 0.0f;  // square root of the moment-shape factor k1
    if (NH == 0) {
        // 3. Parallel chords: uniform moment shape.
        FLA = 8.0f * (BMUG0 * YLG + BMUQ0 * YL);
        FN2 = FPI3 * (EIR - 2.0f * YM * BRUCHM) / L;
        FN3 = 0.5f * FLA / L;
        Z1 = FPI2 * BRUCHM / L;
        Z2 = 4.0f * U0 * BRUCHM / L;
        FC1 = WU1 * F2P * YM * PI / L * std::sqrt(EIY0 / GID0);
        RAD = F3P + FC1 * FC1 + F4P * EIR / GID0 + F5P * FLA / GID0;
        W = WU1;
    } else {
        // 4. Duo-pitch girder: uniform and triangular moment shape combined. The EIr terms keep the
        //    uniform-load factors, the shear-centre terms take the combined ones.
        F1H = 7.5f * PI4 / (FPI1 * (VM0 * VM0) + FPI1V * VMD * VM0 + FPI2V * (VMD * VMD));
        W = std::sqrt(F1H);
        FN2 = (EIR * FPI3 -
               2.0f * YM * (BMUGD * (5.0f * PI2 / 16.0f - 3.0f / PI2 - 0.75f) + FPI3 * (BMUG0 + BMUQ0))) /
              L;
        FN3 = (8.0f * BMUQ0 * (FPI7 * DYQ + 0.5f * YQ0) + 8.0f * BMUG0 * (FPI7 * DYG + 0.5f * YG0) +
               12.0f * BMUGD * (FPI7 * YG0 + FPI8 * DYG)) /
              L;
        Z1 = BRUCHM / L * (VMD * (5.0f * PI2 / 16.0f + 3.0f / PI2 + 0.75f) + VM0 * FPI2);
        Z2 = U0 / L * (4.0f * (BMUG0 + BMUQ0) + 12.0f * BMUGD * FPI7);
        F2HP = static_cast<float>(static_cast<double>(VM0) * (FPI3P + static_cast<double>(FK2)) +
                                  static_cast<double>(VMD) * (FPI4P + static_cast<double>(FPI3V)));
        F5DY = static_cast<float>(FK5 * (static_cast<double>(2.0f * FPI7) - FPI5P));
        F5DM = static_cast<float>(FK5 * (static_cast<double>(2.0f * FPI8) - FPI6P));
        const float H = 8.0f * BMUQ0 * (F5P * YQ0 + F5DY * DYQ) + 8.0f * BMUG0 * (F5P * YG0 + F5DY * DYG) +
                        12.0f * BMUGD * (F5DY * YG0 + F5DM * DYG);
        FC1 = W * F2HP * YM * PI / L * std::sqrt(EIY0 / GID0);
        RAD = F3P + FC1 * FC1 + F4P * EIR / GID0 + H / GID0;
    }
    if (RAD >= 0.0f) {
        FC = NH == 0 ? W * (FC1 + std::sqrt(RAD)) * PI : W * PI * (FC1 + std::sqrt(RAD));
        // 5. Critical moment and its ratio to the acting moment.
        AMXK = FC / L * std::sqrt(EIY0 * GID0);
        SHFK = AMXK / BRUCHM;
    } else {
        FC = AMXK = SHFK = 0.0f;
        nofinite = true;
    }

    // Amplification of the pre-deflection and the second-order twist at midspan.
    const float S2 = SHFK * SHFK;
    const float S2M1 = S2 - 1.0f;
    if (S2M1 != 0.0f) {
        ETAKIQ = S2 / S2M1;
        UM = U0 * ETAKIQ;
    } else {
        ETAKIQ = UM = 0.0f;
        nofinite = true;
    }
    Z1 = Z1 * UM;
    // The pre-twist term. The load height and the normal stresses (N3, N2) act on the whole twist
    // theta,0 + theta,1, and the lateral bending My*theta,0/EIz adds to the lateral deflection, amplified
    // like the pre-deflection: in the one-term balance that gives (eta,ki - 1) N1 theta,0 besides
    // -(N2 + N3) theta,0. Without a pre-twist the term is the load-height term alone.
    Z3 = -FN3 * T0;
    if (T0 != 0.0f && S2M1 != 0.0f) Z3 = ((ETAKIQ - 1.0f) * FN1 - FN2 - FN3) * T0;
    const float DEN = FN1 + FN2 + FN3;
    if (S2M1 != 0.0f && DEN != 0.0f) {
        T1 = (Z1 + Z2 + Z3) / DEN;
    } else {
        T1 = 0.0f;
        if (DEN == 0.0f) nofinite = true;
    }
    return nofinite;
}

}  // namespace talvor
