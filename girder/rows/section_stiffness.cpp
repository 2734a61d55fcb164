#include "girder/rows/section_stiffness.h"

#include <cmath>
#include <string>

#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "girder/records.h"
#include "materials/records.h"
#include "platform/errors.h"
#include "section/records.h"

namespace talvor {

namespace {

// A cubic in the ordinate, m0 + m1*y + m2*y^2 + m3*y^3.
struct Cubic {
    float m0, m1, m2, m3;
};

// A modulus a + b*u + p*u^2 + q*u^3 in u = c*y - D (the powers of the strain gradient already in b, p, q)
// as a cubic in y.
Cubic along_ordinate(float a, float b, float p, float q, float D, float c) {
    return {a - b * D + p * (D * D) - q * (D * D * D), c * (b - 2.0f * p * D + 3.0f * q * (D * D)),
            (c * c) * (p - 3.0f * q * D), (c * c * c) * q};
}

}  // namespace

bool BSTEIF(int IST, Vec<float> XD, Vec<float> YD, Vec<const float> XF, Vec<const float> YF,
            Vec<const float> FE, Vec<const float> XV, Vec<const float> YV, Vec<const float> FV,
            Vec<float> XDH, Vec<float> YDH, Vec<float> XFH, Vec<float> YFH, Vec<float> XVH, Vec<float> YVH,
            Mat<const float> EMF, Vec<const float> SIGE, Mat<const float> EMV, Vec<const float> SIGV) {
    if (IST != 1 && IST != 2) throw ProgrammingError("BSTEIF: modulus kind IST = " + std::to_string(IST));
    const int ND = DIMS.ND, NF = DIMS.NF, NV = DIMS.NV;
    const float AE = VERF.AE, DY = VERF.DY, RD = VERF.RD;
    const float c = std::cos(VERF.BETA);
    const float B1 = WERK.B(1), B2 = WERK.B(2), B3 = WERK.B(3), B4 = WERK.B(4);
    const bool uniform = AE == 0.0f;

    // 1. Elastic centroid, steel part: secant moduli of every bar and tendon.
    float ASV = 0.0f, S = 0.0f;
    for (int I = 1; I <= NF; ++I) {
        ASV += EMF(I, 2) * FE(I);
        S += YF(I) * EMF(I, 2) * FE(I);
    }
    for (int I = 1; I <= NV; ++I) {
        ASV += EMV(I, 2) * FV(I);
        S += YV(I) * EMV(I, 2) * FV(I);
    }

    // 2.-3. Concrete part from the area moments of the body: the secant modulus at the edge strain for a
    // uniform strain, else as a cubic in the ordinate.
    YPSI(XD, YD, ND + 1, 1);
    const Quer Q = QUER;
    float E0 = 0.0f;  // secant modulus of a uniform strain
    float ET = 0.0f;  // modulus of the chosen kind at that strain: the limit of the curved states
    if (uniform) {
        E0 = B1 + B2 * RD + B3 * (RD * RD) + B4 * (RD * RD * RD);
        ET = IST == 1 ? B1 + 2.0f * B2 * RD + 3.0f * B3 * (RD * RD) + 4.0f * B4 * (RD * RD * RD) : E0;
        ASV += Q.F * E0;
        S += Q.Y1 * E0;
    } else {
        const Cubic s = along_ordinate(B1, AE * B2, (AE * AE) * B3, (AE * AE * AE) * B4, DY, c);
        ASV += Q.F * s.m0 + Q.Y1 * s.m1 + Q.Y2 * s.m2 + Q.Y3 * s.m3;
        S += Q.Y1 * s.m0 + Q.Y2 * s.m1 + Q.Y3 * s.m2 + Q.Y4 * s.m3;
    }

    // 4. Centroid; a state without stiffness has none and keeps the ordinate held before.
    const bool centroid = ASV > 0.0f;
    const float YES = centroid ? S / ASV : BIEG.YSID;

    // 5. The body measured from the centroid.
    for (int I = 1; I <= ND + 1; ++I) {
        XDH(I) = XD(I);
        YDH(I) = YD(I) - YES;
    }

    // 6. Concrete stiffnesses and stress integral from the moments of the shifted body.
    float EIXST = 0.0f, EIYST = 0.0f, SINTB = 0.0f;
    if (uniform) {
        YPSI(XDH, YDH, ND + 1, 2);
        const Quer R = QUER;
        EIXST = R.Y2 * ET;
        EIYST = R.X2 * ET;
        SINTB = RD * E0 * (R.Y2 + R.X2);
    } else {
        YPSI(XDH, YDH, ND + 1, 3);
        const Quer R = QUER;
        const float Ds = DY - YES * c;
        // Stress as a quartic in the shifted ordinate.
        const float a = AE * B1, b = (AE * AE) * B2, p = (AE * AE * AE) * B3, q = (AE * AE * AE * AE) * B4;
        const float D2 = Ds * Ds, D3 = Ds * Ds * Ds, D4 = Ds * Ds * Ds * Ds;
        const float t0 = -a * Ds + b * D2 - p * D3 + q * D4;
        const float t1 = c * (a - 2.0f * b * Ds + 3.0f * p * D2 - 4.0f * q * D3);
        const float t2 = (c * c) * (b - 3.0f * p * Ds + 6.0f * q * D2);
        const float t3 = (c * c * c) * (p - 4.0f * q * Ds);
        const float t4 = (c * c * c * c) * q;
        SINTB = t0 * (R.Y2 + R.X2) + t1 * (R.Y3 + R.X2Y1) + t2 * (R.Y4 + R.X2Y2) + t3 * (R.Y5 + R.X2Y3) +
                t4 * (R.Y6 + R.X2Y4);
        // Modulus of the chosen kind as a cubic in the shifted ordinate.
        const Cubic e = IST == 1 ? along_ordinate(B1, 2.0f * AE * B2, 3.0f * (AE * AE) * B3,
                                                  4.0f * (AE * AE * AE) * B4, Ds, c)
                                 : along_ordinate(B1, AE * B2, (AE * AE) * B3, (AE * AE * AE) * B4, Ds, c);
        EIYST = R.X2 * e.m0 + R.X2Y1 * e.m1 + R.X2Y2 * e.m2 + R.X2Y3 * e.m3;
        EIXST = R.Y2 * e.m0 + R.Y3 * e.m1 + R.Y4 * e.m2 + R.Y5 * e.m3;
    }

    // 7. Bars: the stress integral of every bar, the stiffness of those with a positive modulus.
    float SINTE = 0.0f, EIYE = 0.0f;
    for (int I = 1; I <= NF; ++I) {
        XFH(I) = XF(I);
        YFH(I) = YF(I) - YES;
        SINTE += SIGE(I) * FE(I) * (XFH(I) * XFH(I) + YFH(I) * YFH(I));
        if (EMF(I, IST) > 0.0f) {
            const float Z = EMF(I, IST) * FE(I);
            EIYE += Z * (XFH(I) * XFH(I));
            EIXST += Z * (YFH(I) * YFH(I));
        }
    }

    // 8. Tendons likewise.
    float SINTV = 0.0f;
    for (int I = 1; I <= NV; ++I) {
        XVH(I) = XV(I);
        YVH(I) = YV(I) - YES;
        SINTV += SIGV(I) * FV(I) * (XVH(I) * XVH(I) + YVH(I) * YVH(I));
        if (EMV(I, IST) > 0.0f) {
            const float Z = EMV(I, IST) * FV(I);
            EIYE += Z * (XVH(I) * XVH(I));
            EIXST += Z * (YVH(I) * YVH(I));
        }
    }

    // Without a centroid the state has no stiffness to offer.
    if (!centroid) EIXST = EIYST = SINTB = SINTE = SINTV = EIYE = 0.0f;

    Bieg& B = BIEG;
    B.AID = ASV;
    B.YSID = YES;
    B.TYID = EIYE;
    B.TXS = SINTB;
    B.TYS = SINTE;
    B.TXYS = SINTV;
    B.TXZ = EIXST;
    B.TYZ = EIYST;
    return centroid;
}

}  // namespace talvor
