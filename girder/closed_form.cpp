#include "girder/closed_form.h"

#include <algorithm>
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

void PARFAK(double FK5, double& FPI1PB, double& FPI1PT, double& FPI3P, double& FPI6) {
    const Parkof& P = PARKOF;
    const std::array<double, 13> m = sine_square_moments(FK5);

    // Powers of 1/pi^2.
    const double P2 = FK5, P4 = FK5 * FK5, P6 = P4 * FK5, P8 = P6 * FK5;

    // Coefficient of c_j in each integral (j = 1..6): the moment-shape integrals of xi^j, in closed form.
    // Uniform-load moment with its derivative term.
    const double K3[6] = {1.0 / 3.0 - P2,
                          1.0 / 5.0 - P2,
                          2.0 / 15.0 - P2,
                          2.0 / 21.0 - P2 - P4 + 15.0 * P6,
                          1.0 / 14.0 - P2 - 5.0 / 2.0 * P4 + 75.0 / 2.0 * P6,
                          1.0 / 18.0 - P2 - 9.0 / 2.0 * P4 + 195.0 / 2.0 * P6 - 315.0 * P8};
    FPI1PB = FPI1PT = FPI3P = 0.0;
    for (int j = 1; j <= 6; ++j) {
        const double b = P.P6B(j), t = P.P6T(j);
        const double mj = m[static_cast<std::size_t>(j)];
        const std::size_t k = static_cast<std::size_t>(j - 1);
        FPI1PB += b * mj;
        FPI1PT += t * mj;
        FPI3P += b * K3[k];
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

namespace {

// Gauss-Legendre nodes and weights of 16 points on [-1, 1] (the positive half; the rule is symmetric).
constexpr double GL_X[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274, 0.6178762444026438,
                            0.7554044083550030, 0.8656312023878318, 0.9445750230732326, 0.9894009349916499};
constexpr double GL_W[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025, 0.1495959888165767,
                            0.1246289712555339, 0.0951585116824928, 0.0622535239386479, 0.0271524594117541};

// A fitted stiffness ratio 1 - sum c_j xi^j.
double stiffness_ratio(const FVec<double, 6>& c, double xi) {
    double p = 0.0;
    for (int j = 6; j >= 1; --j) p = (p + c(j)) * xi;
    return 1.0 - p;
}

}  // namespace

DuoPitchFactors duo_pitch_factors(double FK5, float VM0, float VMD) {
    const Parkof& P = PARKOF;
    const double PI = 1.0 / std::sqrt(FK5);
    // A fitted EIz curve that comes near zero would give a lateral stiffness of nothing: the ratio is taken
    // as at least a thousandth of the support's, which leaves the critical moment near zero there.
    constexpr double EMIN = 1.0e-3;
    DuoPitchFactors f;
    // The moment shape and the triangle have a kink at midspan: each half span gets its own rule.
    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k < 16; ++k) {
            const double u = k < 8 ? -GL_X[k] : GL_X[k - 8];
            const double w = 0.25 * GL_W[k < 8 ? k : k - 8];
            const double xi = 0.25 * (u + 1.0) + 0.5 * half;
            const double xs = half == 0 ? xi : 1.0 - xi;  // the same shapes mirrored about midspan
            const double m = static_cast<double>(VM0) * 4.0 * xs * (1.0 - xs) +
                             static_cast<double>(VMD) * (3.0 * xs - 4.0 * xs * xs * xs);
            const double s = std::sin(PI * xi), c = std::cos(PI * xi);
            const double e = std::max(stiffness_ratio(P.P6B, xi), EMIN);
            const double g = stiffness_ratio(P.P6T, xi);
            f.J += w * m * m * s * s / e;
            f.GC += w * g * 2.0 * c * c;
            f.MC += w * m * 2.0 * c * c;
        }
    }
    return f;
}

bool FORMEL(int NH, float TLVORH, float U0, float T0, float BRUCHM, float EIR, float EIY0, float GID0,
            float BMUG0, float BMUGD, float BMUQ0, float YL, float YLG, float YG0, float YQ0, float YM,
            float DYG, float DYQ, float PI, float PI2, float FPI2, float FPI3, double FPI6, float FPI7,
            float FPI8, float WU1, float FK2, double FK3, double FK5, double FPI1PB, double FPI1PT,
            double FPI3P, float& VM0, float& VMD, float& FLA, float& F2P, float& F3P, float& F4P, float& F5P,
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
        // 4. Duo-pitch girder: the one-term energy of the tapered girder by quadrature along the span.
        //    The lateral stiffness enters where the second-order term has it, as 1/EIz under My^2, and
        //    the St. Venant stiffness where the twist changes, under cos^2; the normal-stress terms (EIr
        //    and the shear-centre offset) follow the combined moment shape. The loads act at their heights
        //    above the shear centre of each section, which change linearly with the triangle t from the
        //    end to midspan (YQ0 + DYQ t, YG0 + DYG t); the factors k5 are the sine-square integrals of
        //    1, t and t^2 over pi^2. A girder of constant stiffness under the uniform-load moment gets
        //    the factors of parallel chords.
        const DuoPitchFactors q = duo_pitch_factors(FK5, VM0, VMD);
        // A moment shape without any moment (or a number beyond the reals) has no critical moment.
        const bool shape = q.J > 1.0e-30 && q.J < 1.0e30;
        F1H = shape ? static_cast<float>(0.5 / q.J) : 0.0f;
        W = std::sqrt(F1H);
        F3P = static_cast<float>(q.GC);
        F4P = static_cast<float>(q.MC);
        F2HP = -F4P;
        F5P = static_cast<float>(FK5);
        F5DY = static_cast<float>(FK5 * static_cast<double>(2.0f * FPI7));
        F5DM = static_cast<float>(FK5 * static_cast<double>(2.0f * FPI8));
        FN1 = GID0 * PI2 * 0.5f / L * F3P;
        FN2 = PI2 * 0.5f * F4P * (EIR - 2.0f * YM * BRUCHM) / L;
        FN3 = (8.0f * BMUQ0 * (FPI7 * DYQ + 0.5f * YQ0) + 8.0f * BMUG0 * (FPI7 * DYG + 0.5f * YG0) +
               12.0f * BMUGD * (FPI7 * YG0 + FPI8 * DYG)) /
              L;
        Z1 = BRUCHM / L * (VMD * (5.0f * PI2 / 16.0f + 3.0f / PI2 + 0.75f) + VM0 * FPI2);
        Z2 = U0 / L * (4.0f * (BMUG0 + BMUQ0) + 12.0f * BMUGD * FPI7);
        const float H = 8.0f * BMUQ0 * (F5P * YQ0 + F5DY * DYQ) + 8.0f * BMUG0 * (F5P * YG0 + F5DY * DYG) +
                        12.0f * BMUGD * (F5DY * YG0 + F5DM * DYG);
        FC1 = W * F2HP * YM * PI / L * std::sqrt(EIY0 / GID0);
        RAD = shape ? F3P + FC1 * FC1 + F4P * EIR / GID0 + H / GID0 : -1.0f;
    }
    // Without positive support stiffnesses (a tendon force that turns the torsional stiffness of the
    // support negative) the girder has no critical moment.
    if (!(EIY0 > 0.0f && GID0 > 0.0f)) {
        FC1 = 0.0f;
        RAD = -1.0f;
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
        // Z2 sets the loads on the pre-deflected axis a second time. Where the pre-deflection and the
        // pre-twist turn the girder the same way that errs on the safe side; where they oppose each other
        // it would turn the twist the wrong way. The twist is the one of the two, with Z2 and without it,
        // that turns the girder more in all.
        const float T1N = (Z1 + Z3) / DEN;
        if (std::fabs(T0 + T1N) > std::fabs(T0 + T1)) {
            Z2 = 0.0f;
            T1 = T1N;
        }
    } else {
        T1 = 0.0f;
        if (DEN == 0.0f) nofinite = true;
    }
    return nofinite;
}

}  // namespace talvor
