#include "girder/energy/closed_form.h"

#include <cmath>

#include "girder/energy/twist_energy.h"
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

void PARFAK(double FK5, const StiffnessRows& R, double& FPI1PB, double& FPI1PT, double& FPI3P, double& FPI6) {
    const double PI = 1.0 / std::sqrt(FK5);
    FPI1PB = FPI1PT = FPI3P = FPI6 = 0.0;
    // Between each pair of rows the ratios are linear and the integrands smooth: eight Gauss points take
    // them to the accuracy of the reals. The integrands are symmetric about midspan (M' and sin(2 pi xi)
    // both change sign there), so twice the half span is the whole.
    for (int k = 0; k + 1 < R.n; ++k) {
        const std::size_t a = static_cast<std::size_t>(k), b = a + 1;
        const double x0 = R.xi[a], dx = R.xi[b] - R.xi[a];
        for (int q = 0; q < 8; ++q) {
            const double s = ROW_GAUSS_X[q], w = 2.0 * dx * ROW_GAUSS_W[q];
            const double xi = x0 + s * dx;
            const double B = 1.0 - (R.e[a] + s * (R.e[b] - R.e[a]));
            const double T = 1.0 - (R.g[a] + s * (R.g[b] - R.g[a]));
            const double sn = std::sin(PI * xi);
            const double S2 = 2.0 * sn * sn;
            const double M = 4.0 * xi * (1.0 - xi), MP = 4.0 * (1.0 - 2.0 * xi);
            FPI1PB += w * B * S2;
            FPI1PT += w * T * S2;
            FPI3P += w * B * (M * S2 - MP * std::sin(2.0 * PI * xi) / PI);
            FPI6 += w * B * T * S2;
        }
    }
}

bool FORMEL(const FormelInput& in, const ClosedFormConstants& c, float& VM0, float& VMD, float& FLA,
            float& F2P, float& F3P, float& F4P, float& F5P, float& F1H, float& F2HP, float& F5DY, float& F5DM,
            TwistShape& TW, float& FC, float& FC1, float& AMXK, float& SHFK, float& ETAKIQ, float& UM,
            float& Z1, float& Z2, float& Z3, float& FN1, float& FN2, float& FN3, float& T1) {
    const float L = in.TLVORH, BRUCHM = in.BRUCHM, EIR = in.EIR, EIY0 = in.EIY0, GID0 = in.GID0;
    const float BMUG0 = in.BMUG0, BMUGD = in.BMUGD, BMUQ0 = in.BMUQ0, YM = in.YM, U0 = in.U0, T0 = in.T0;
    const float PI = static_cast<float>(c.PIR8), PI2 = c.PI2, FPI2 = c.FPI2, FPI3 = c.FPI3, WU1 = c.WU1;
    const double FK5 = c.FK5;
    const StiffnessRows& R = *in.rows;
    bool nofinite = false;
    TW = TwistShape{};

    // 1. Shares of the uniform and of the triangular load in the midspan moment.
    VM0 = (BMUG0 + BMUQ0) / BRUCHM;
    VMD = BMUGD / BRUCHM;

    // 2. Stiffness factors: F3P = int (1 - B)(1 - T) 2 sin^2, F5P = int (1 - B) 2 sin^2 / pi^2,
    //    -FK2 = int 2 M cos^2; the torsional resistance of the girder FN1.
    F2P = static_cast<float>(in.FPI3P + static_cast<double>(c.FK2));
    F3P = static_cast<float>(c.FK3 + in.FPI6 - in.FPI1PT - in.FPI1PB);
    F4P = -F2P;
    F5P = static_cast<float>(FK5 * (1.0 - in.FPI1PB));
    FN1 = static_cast<float>(static_cast<double>(GID0 * PI2 * 0.5f / L) * (1.0 - in.FPI1PT));

    // The energy of the girder over its rows: the critical moment of a duo-pitch girder, the check of the
    // closed form of parallel chords. Parallel chords carry their loads at constant heights.
    GirderEnergy E{.FK5 = FK5,
                   .L = L,
                   .EIY0 = EIY0,
                   .GID0 = GID0,
                   .BRUCHM = BRUCHM,
                   .VM0 = VM0,
                   .VMD = VMD,
                   .BMUQ0 = BMUQ0,
                   .BMUG0 = BMUG0,
                   .BMUGD = BMUGD,
                   .YQ0 = in.NH == 0 ? in.YL : in.YQ0,
                   .YG0 = in.NH == 0 ? in.YLG : in.YG0,
                   .DYQ = in.NH == 0 ? 0.0f : in.DYQ,
                   .DYG = in.NH == 0 ? 0.0f : in.DYG,
                   .U0 = U0,
                   .T0 = T0};
    const GirderTwist tw = girder_twist(E, R);
    const bool energy = tw.critical && tw.MKR < 1.0e30 && EIY0 > 0.0f && GID0 > 0.0f;

    bool twist = true;  // the second-order twist has a value (a duo-pitch girder: its energy is regular)
    if (in.NH == 0) {
        // 3. Parallel chords: uniform moment shape.
        FLA = 8.0f * (BMUG0 * in.YLG + BMUQ0 * in.YL);
        FN2 = FPI3 * (EIR - 2.0f * YM * BRUCHM) / L;
        FN3 = 0.5f * FLA / L;
        Z1 = FPI2 * BRUCHM / L;
        Z2 = 4.0f * U0 * BRUCHM / L;
        FC1 = WU1 * F2P * YM * PI / L * std::sqrt(EIY0 / GID0);
        // The radicand of c; a negative one has no real critical moment. Without positive support
        // stiffnesses (a tendon force that turns the torsional stiffness of the support negative), or
        // where the energy without moment, R0 (over pi^2 GIt0/(2 L)), is not positive (the girder would
        // turn without load), the girder has no critical moment: the root would be negative.
        float RAD = F3P + FC1 * FC1 + F4P * EIR / GID0 + F5P * FLA / GID0;
        const float R0 = F3P + F4P * EIR / GID0 + F5P * FLA / GID0;
        if (!(EIY0 > 0.0f && GID0 > 0.0f) || !(R0 > 0.0f)) {
            FC1 = 0.0f;
            RAD = -1.0f;
        }
        if (RAD >= 0.0f) {
            FC = WU1 * (FC1 + std::sqrt(RAD)) * PI;
            TW.MFORM = FC / L * std::sqrt(EIY0 * GID0);
        }
        TW.MENER = energy ? static_cast<float>(tw.MKR) : 0.0f;
        // 5. The critical moment: the lower of the closed form and of the energy over the rows; a girder
        //    that has none in either has none.
        if (RAD >= 0.0f && energy) {
            TW.energy = TW.MENER < TW.MFORM;
            AMXK = TW.energy ? TW.MENER : TW.MFORM;
            if (TW.energy) FC = AMXK * L / std::sqrt(EIY0 * GID0);
            SHFK = AMXK / BRUCHM;
        } else {
            FC = AMXK = SHFK = 0.0f;
            nofinite = true;
        }
    } else {
        // 4. Duo-pitch girder: the energy of the tapered girder along the span over its rows
        //    (girder_twist). The lateral stiffness enters where the second-order term has it, as 1/EIz
        //    under My^2, and the St. Venant stiffness where the twist changes, under theta'^2, with EIr and
        //    the shear-centre offset of each row; the normal-stress terms follow the combined moment shape.
        //    The loads act at their heights above the shear centre of each section, which change linearly
        //    with the triangle t from the end to midspan (YQ0 + DYQ t, YG0 + DYG t). The critical moment is
        //    the energy's own; the factors k1 to k5 are those of the twist of its root, with which the closed
        //    form gives that root (EIr and zM of the rows weighted by the same twist), and c follows from
        //    the critical moment. The terms of the second-order twist are those of the twist of the pass,
        //    from the same energy.
        const TwistFactors& f = tw.f;
        TW.local = tw.local;
        TW.MEIG = tw.local ? static_cast<float>(tw.MEIG) : 0.0f;
        TW.XLOC = tw.local ? static_cast<float>(tw.XLOC) : 0.0f;
        TW.EIRW = static_cast<float>(tw.EIRW);
        TW.YMW = static_cast<float>(tw.YMW);
        // A moment shape without any moment (or a number beyond the reals) has no critical moment.
        const bool moment = f.J > 1.0e-30 && f.J < 1.0e30;
        F1H = moment ? static_cast<float>(0.5 / f.J) : 0.0f;
        const float W = std::sqrt(F1H);
        F3P = static_cast<float>(f.GC);
        F4P = static_cast<float>(f.MC);
        F2HP = -F4P;
        F5P = static_cast<float>(f.P0);
        F5DY = static_cast<float>(f.P1);
        F5DM = static_cast<float>(f.P2);
        FC1 = W * F2HP * TW.YMW * PI / L * std::sqrt(EIY0 / GID0);
        if (energy && moment) {
            // 5. Critical moment, its factor c and its ratio to the acting moment.
            AMXK = static_cast<float>(tw.MKR);
            FC = AMXK * L / std::sqrt(EIY0 * GID0);
            SHFK = AMXK / BRUCHM;
        } else {
            FC1 = FC = AMXK = SHFK = 0.0f;
            nofinite = true;
        }
        twist = tw.response;
        if (twist) {
            FN1 = static_cast<float>(tw.N1);
            FN2 = static_cast<float>(tw.N2);
            FN3 = static_cast<float>(tw.N3);
            Z1 = static_cast<float>(tw.Z1);
            Z2 = static_cast<float>(tw.Z2);
            Z3 = static_cast<float>(tw.Z3);
        } else {
            FN1 = FN2 = FN3 = Z1 = Z2 = Z3 = 0.0f;
        }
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
    if (in.NH == 0) {
        Z1 = Z1 * UM;
        // The pre-twist term. The load height and the normal stresses (N3, N2) act on the whole twist
        // theta,0 + theta,1, and the lateral bending My*theta,0/EIz adds to the lateral deflection,
        // amplified like the pre-deflection: in the one-term balance that gives (eta,ki - 1) N1 theta,0
        // besides -(N2 + N3) theta,0. Without a pre-twist the term is the load-height term alone.
        Z3 = -FN3 * T0;
        if (T0 != 0.0f && S2M1 != 0.0f) Z3 = ((ETAKIQ - 1.0f) * FN1 - FN2 - FN3) * T0;
    }
    const float DEN = FN1 + FN2 + FN3;
    if (S2M1 != 0.0f && twist && DEN != 0.0f) {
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
        if (DEN == 0.0f || !twist) nofinite = true;
    }
    return nofinite;
}

}  // namespace talvor
