#include "frame/state_one_values.h"

#include <cmath>

#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "girder/records.h"
#include "materials/records.h"

namespace talvor {

void principal_axes(float TX, float TY, float TXY, float& PHI, float& TXH, float& TYH) {
    // PHI = 1/2 atan(2 Txy / (Ty - Tx)), the principal value. The sections are symmetric about the
    // vertical axis, so their product moment vanishes; what the 4-byte sums leave of it (a few units of
    // the last digit of the moments) must not turn the axes: with nearly equal moments the quotient of two
    // such remainders would give an arbitrary angle, and with exactly equal ones 0/0. A product moment
    // below 1e-6 of the moments counts as 0. Equal moments with a real product moment turn the axes by
    // 45 degrees towards the sign of Txy.
    if (std::fabs(TXY) <= 1.0e-6f * (std::fabs(TX) + std::fabs(TY))) {
        PHI = 0.0f;
    } else if (TY - TX == 0.0f) {
        PHI = std::copysign(0.78539819f, TXY);
    } else {
        PHI = 0.5f * std::atan(2.0f * TXY / (TY - TX));
    }
    if (std::fabs(PHI) <= 0.001f) PHI = 0.0f;
    float FF = 0.5f * std::cos(2.0f * PHI) * (TX - TY) - TXY * std::sin(2.0f * PHI);
    float SUMME = 0.5f * (TX + TY);
    TXH = SUMME + FF;
    TYH = SUMME - FF;
}

void ZUSTD1(Vec<float> XB, Vec<float> YB, Vec<const float> XF, Vec<const float> YF, Vec<const float> FE,
            Vec<const float> XV, Vec<const float> YV, Vec<const float> FV, Vec<const float> EF,
            Vec<const float> EV) {
    Qwid& q = QWID;
    Bieg& b = BIEG;
    const int NF = DIMS.NF, NV = DIMS.NV;
    q.FNS = q.AS = q.SXS = q.SYS = 0.0f;
    q.FNZ = q.AZ = q.SXZ = q.SYZ = 0.0f;
    b.TXS = b.TYS = b.TXYS = b.TXZ = b.TYZ = b.TXYZ = 0.0f;

    // Gross concrete section.
    YPSI(XB, YB, DIMS.NB + 1, 1);
    const float F = QUER.F;
    q.XSB = QUER.X1 / F;
    q.YSB = QUER.Y1 / F;
    q.TXB = QUER.Y2 - F * q.YSB * q.YSB;
    q.TYB = QUER.X2 - F * q.XSB * q.XSB;
    q.TXYB = QUER.X1Y1 - F * q.XSB * q.YSB;
    principal_axes(q.TXB, q.TYB, q.TXYB, q.PHIB, q.TXBH, q.TYBH);

    // Bars and tendons, each with the modular ratio of its first member.
    if (NF > 0) {
        q.FNS = EF(1) / WERK.EB - 1.0f;
        for (int I = 1; I <= NF; ++I) {
            q.AS += FE(I);
            q.SXS += FE(I) * YF(I);
            q.SYS += FE(I) * XF(I);
        }
    }
    if (NV > 0) {
        q.FNZ = EV(1) / WERK.EB - 1.0f;
        for (int I = 1; I <= NV; ++I) {
            q.AZ += FV(I);
            q.SXZ += FV(I) * YV(I);
            q.SYZ += FV(I) * XV(I);
        }
    }

    // Ideal area, first moments and centroid.
    b.AID = F + q.FNZ * q.AZ + q.FNS * q.AS;
    b.SXID = QUER.Y1 + q.FNZ * q.SXZ + q.FNS * q.SXS;
    b.SYID = QUER.X1 + q.FNZ * q.SYZ + q.FNS * q.SYS;
    b.YSID = b.SXID / b.AID;
    b.XSID = b.SYID / b.AID;

    // Steel about the ideal centroid (plain areas), then the ideal moments with the concrete shifted.
    for (int I = 1; I <= NF; ++I) {
        float dy = YF(I) - b.YSID, dx = XF(I) - b.XSID;
        b.TXS += FE(I) * dy * dy;
        b.TYS += FE(I) * dx * dx;
        b.TXYS += FE(I) * dx * dy;
    }
    for (int I = 1; I <= NV; ++I) {
        float dy = YV(I) - b.YSID, dx = XV(I) - b.XSID;
        b.TXZ += FV(I) * dy * dy;
        b.TYZ += FV(I) * dx * dx;
        b.TXYZ += FV(I) * dx * dy;
    }
    const float DX = q.XSB - b.XSID;
    const float DY = q.YSB - b.YSID;
    b.TXID = q.TXB + q.FNS * b.TXS + q.FNZ * b.TXZ + F * DY * DY;
    b.TYID = q.TYB + q.FNS * b.TYS + q.FNZ * b.TYZ + F * DX * DX;
    b.TXYID = q.TXYB + q.FNS * b.TXYS + q.FNZ * b.TXYZ + F * DX * DY;
    principal_axes(b.TXID, b.TYID, b.TXYID, b.PHI, b.TXSH, b.TYSH);
}

}  // namespace talvor
