#include "checks/support_plates.h"

#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "materials/records.h"

namespace talvor {

namespace {

// Sum of the NN edge lengths of a polygon whose closing corner is stored in element NN+1.
float perimeter(Vec<const float> X, Vec<const float> Y, int NN) {
    float U = 0.0f;
    for (int i = 1; i <= NN; ++i) {
        const float DX = X(i + 1) - X(i);
        const float DY = Y(i + 1) - Y(i);
        U += std::sqrt(DX * DX + DY * DY);
    }
    return U;
}

// The corners K(1..NN) of the outline into the plate polygon.
template <int NN>
void take_corners(Vec<const float> XB, Vec<const float> YBA, const int (&K)[NN], Vec<float> XX,
                  Vec<float> YY) {
    for (int i = 1; i <= NN; ++i) {
        XX(i) = XB(K[i - 1]);
        YY(i) = YBA(K[i - 1]);
    }
}

// The first plate of the last TORWID call whose inset left no core (0: every plate has one).
int plate_without_core = 0;

// Notes plate I when its inset polygon left no core (AK_UK gives it the area 0).
void note_core(int I, float AK) {
    if (!(AK > 0.0f) && plate_without_core == 0) plate_without_core = I;
}

// Values of a flange (or of the rectangle) whose polygon is in XX, YY: width BR given, height from the
// area, effective thickness limited by half the height.
void flange_values(int I, int NN, int IST, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD,
                   Vec<float> BR, Vec<float> HH, Vec<float> TI, Vec<float> AK, Vec<float> UK, Vec<float> TEFF,
                   Vec<float> TEF1, Vec<const float> TEH) {
    float AU = 0.0f, UU = 0.0f;
    AK_UK(NN, IST, XX, YY, XD, YD, TEH(I), AK(I), UK(I), AU, UU);
    note_core(I, AK(I));
    HH(I) = AU / BR(I);
    VENANT(BR(I), 0.0f, HH(I), 0.0f, TI(I));
    TEFF(I) = 2.0f * TEH(I);
    if (2.0f * TEFF(I) > HH(I)) TEFF(I) = HH(I) / 2.0f;
    TEF1(I) = AU / UU;
}

// Values of the web whose quadrilateral is in XX, YY, with BR and HH set: effective thickness limited by
// half the web thickness.
void web_values(Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD, Vec<float> BR, Vec<float> HH,
                Vec<float> TI, Vec<float> AK, Vec<float> UK, Vec<float> TEFF, Vec<float> TEF1,
                Vec<const float> TEH, float& AU) {
    float UU = 0.0f;
    VENANT(BR(2), 0.0f, HH(2), 0.0f, TI(2));
    TEFF(2) = 2.0f * TEH(2);
    if (2.0f * TEFF(2) > BR(2)) TEFF(2) = BR(2) / 2.0f;
    AK_UK(4, 0, XX, YY, XD, YD, TEH(2), AK(2), UK(2), AU, UU);
    note_core(2, AK(2));
    TEF1(2) = AU / UU;
}

// The top flange of a T (o = 0) or of an I (o = 2, the bottom flange's corners 1 and 2 come first): a
// quadrilateral, or a hexagon when the junction with the web lies lower than the flange end.
void top_flange(int o, Vec<const float> XB, Vec<const float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD,
                Vec<float> YD, Vec<float> BR, Vec<float> HH, Vec<float> TI, Vec<float> AK, Vec<float> UK,
                Vec<float> TEFF, Vec<float> TEF1, Vec<const float> TEH) {
    BR(1) = XB(5 + o) - XB(4 + o);
    if (YBA(2 + o) == YBA(3 + o)) {
        take_corners(XB, YBA, {3 + o, 4 + o, 5 + o, 6 + o}, XX, YY);
        flange_values(1, 4, 0, XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH);
    } else {
        take_corners(XB, YBA, {2 + o, 3 + o, 4 + o, 5 + o, 6 + o, 7 + o}, XX, YY);
        flange_values(1, 6, 0, XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH);
    }
}

}  // namespace

void TORWID(int& IS, Vec<const float> XB, Vec<const float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD,
            Vec<float> YD, Vec<float> BR, Vec<float> HH, Vec<float> TI, Vec<float> AK, Vec<float> UK,
            Vec<float> TEFF, Vec<float> TEF1, Vec<float> ASW, Vec<float> ASL, Vec<float> TEH) {
    const float PI4 = 3.1415927f / 4.0f;
    plate_without_core = 0;
    for (int I = 1; I <= 3; ++I) {
        const float DB = TBEW.DBU(I), DL = TBEW.DLL(I);
        ASW(I) = PI4 * 1.0e-6f * DB * DB;
        ASL(I) = PI4 * 1.0e-6f * DL * DL;
        TEH(I) = TBEW.CB + (DB + DL / 2.0f) / 1000.0f;
        if (TEH(I) <= 0.0f) TEH(I) = 0.04f;
    }

    const int NB = DIMS.NB;
    float AU = 0.0f;
    if (NB == 4) {
        IS = 1;
        take_corners(XB, YBA, {1, 2, 3, 4}, XX, YY);
        BR(1) = XB(3) - XB(2);
        flange_values(1, 4, 0, XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH);
        TI(2) = 0.0f;
        TI(3) = 0.0f;
    } else if (NB == 8) {
        IS = 2;
        top_flange(0, XB, YBA, XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH);
        // Web from its bottom up to the mid-plane of the flange.
        const float YM = (YBA(3) + YBA(4)) / 2.0f;
        BR(2) = XB(8) - XB(1);
        HH(2) = YBA(1) - YM;
        XX(1) = XB(1);
        YY(1) = YBA(1);
        XX(2) = XB(2);
        YY(2) = YM;
        XX(3) = XB(7);
        YY(3) = YM;
        XX(4) = XB(8);
        YY(4) = YBA(8);
        web_values(XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH, AU);
        TI(3) = 0.0f;
    } else if (NB == 12) {
        IS = 3;
        top_flange(2, XB, YBA, XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH);
        // Web between the mid-planes of the two flanges.
        const float YB = (YBA(1) + YBA(2)) / 2.0f;
        const float YT = (YBA(5) + YBA(6)) / 2.0f;
        BR(2) = XB(10) - XB(3);
        HH(2) = YB - YT;
        XX(1) = XB(3);
        YY(1) = YB;
        XX(2) = XB(4);
        YY(2) = YT;
        XX(3) = XB(9);
        YY(3) = YT;
        XX(4) = XB(10);
        YY(4) = YB;
        web_values(XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH, AU);
        if (AK(2) <= 0.0f) AK(2) = AU;
        // Bottom flange, its sloped edges at the top when it has a haunch.
        BR(3) = XB(12) - XB(1);
        if (YBA(2) == YBA(3)) {
            take_corners(XB, YBA, {1, 2, 11, 12}, XX, YY);
            flange_values(3, 4, 1, XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH);
        } else {
            take_corners(XB, YBA, {1, 2, 3, 10, 11, 12}, XX, YY);
            flange_values(3, 6, 1, XX, YY, XD, YD, BR, HH, TI, AK, UK, TEFF, TEF1, TEH);
        }
    } else {
        // No plate model for this outline: the checks refuse the section.
        IS = 0;
        for (int I = 1; I <= 3; ++I) TI(I) = 0.0f;
    }
}

namespace {

// Offsets of the inset corners on a sloped edge of run DX and rise DY, inset by CNOM: B = CNOM / cos, the
// vertical shift DB = CNOM tan and the horizontal shift C = (B - CNOM) / tan (0 on a level edge).
struct SlopedInset {
    float B, DB, C;
};

// Whether the inset polygon XD, YD keeps every edge of the plate polygon XX, YY in its direction: a core
// remains. Where the plate is thinner than twice the inset, the inset edges of its two faces cross and turn
// round; the polygon then encloses no core, whatever area its corners give (two sides turned round give a
// positive one, 33 m^2 for a cover of 3 m in a flange of 0.056 m^2).
bool inset_keeps_core(int NN, Vec<const float> XX, Vec<const float> YY, Vec<const float> XD,
                      Vec<const float> YD) {
    for (int i = 1; i <= NN; ++i) {
        const int k = i == NN ? 1 : i + 1;
        const float DX = XX(k) - XX(i), DY = YY(k) - YY(i);
        if (DX == 0.0f && DY == 0.0f) continue;
        if (!((XD(k) - XD(i)) * DX + (YD(k) - YD(i)) * DY > 0.0f)) return false;
    }
    return true;
}

SlopedInset sloped_inset(float DX, float DY, float CNOM) {
    const float L = std::sqrt(DX * DX + DY * DY);
    const float CA = DX / L;
    const float TA = DY / DX;
    const float B = CNOM / CA;
    const float DB = TA * CNOM;
    const float C = (TA != 0.0f) ? (B - CNOM) / TA : 0.0f;
    return {B, DB, C};
}

}  // namespace

void AK_UK(int NN, int IST, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD, float CNOM, float& AK,
           float& UK, float& AU, float& UU) {
    if (NN == 4) {
        XD(1) = XX(1) + CNOM;
        XD(2) = XX(2) + CNOM;
        XD(3) = XX(3) - CNOM;
        XD(4) = XX(4) - CNOM;
        YD(1) = YY(1) - CNOM;
        YD(2) = YY(2) + CNOM;
        YD(3) = YY(3) + CNOM;
        YD(4) = YY(4) - CNOM;
    } else if (IST == 0) {
        // Sloped edges 1-2 and 5-6 below the flange: the inset corners on them move along the slope.
        const auto [B, DB, C] = sloped_inset(XX(1) - XX(2), YY(1) - YY(2), CNOM);
        XD(1) = XX(1) + C;
        XD(2) = XX(2) + CNOM;
        XD(3) = XX(3) + CNOM;
        XD(4) = XX(4) - CNOM;
        XD(5) = XX(5) - CNOM;
        XD(6) = XX(6) - C;
        YD(1) = YY(1) - CNOM;
        YD(2) = YY(2) + DB - B;
        YD(3) = YY(3) + CNOM;
        YD(4) = YY(4) + CNOM;
        YD(5) = YY(5) + DB - B;
        YD(6) = YY(6) - CNOM;
    } else {
        // Sloped edges 2-3 and 4-5 above the bottom flange.
        const auto [B, DB, C] = sloped_inset(XX(3) - XX(2), YY(2) - YY(3), CNOM);
        XD(1) = XX(1) + CNOM;
        XD(2) = XX(2) + CNOM;
        XD(3) = XX(3) + C;
        XD(4) = XX(4) - C;
        XD(5) = XX(5) - CNOM;
        XD(6) = XX(6) - CNOM;
        YD(1) = YY(1) - CNOM;
        YD(2) = YY(2) + B - DB;
        YD(3) = YY(3) + CNOM;
        YD(4) = YY(4) + CNOM;
        YD(5) = YY(5) + B - DB;
        YD(6) = YY(6) - CNOM;
    }
    YPSI(XD, YD, NN + 1, 0);
    AK = inset_keeps_core(NN, XX, YY, XD, YD) ? QUER.F : 0.0f;
    UK = perimeter(XD, YD, NN);
    YPSI(XX, YY, NN + 1, 0);
    AU = QUER.F;
    UU = perimeter(XX, YY, NN);
}

int last_plate_without_core() {
    return plate_without_core;
}

void STNUHO(Vec<const float> YB, Vec<const float> YF, Vec<const float> FF, Vec<const float> YV,
            Vec<const float> FV, float& SHD, float& ASL, float& TRH) {
    float YMAX = 0.0f, YMIN = 0.0f;
    int IMAX = 1, IMIN = 1;
    MIMA(YB, DIMS.NB, YMAX, YMIN, IMAX, IMIN);
    TRH = YMAX - YMIN;
    const float YLIM = (DIMS.NB == 8) ? YMIN + 0.75f * TRH : YB(3);

    float SUM = 0.0f;
    ASL = 0.0f;
    if (DIMS.NV > 0) {
        for (int I = 1; I <= DIMS.NV; ++I) {
            if (YV(I) >= YLIM) {
                ASL += FV(I);
                SUM += FV(I) * YV(I);
            }
        }
    } else {
        for (int I = 1; I <= DIMS.NF; ++I) {
            if (YF(I) >= YLIM) {
                ASL += FF(I);
                SUM += FF(I) * YF(I);
            }
        }
    }
    // Without tension steel there is no effective depth; the checks refuse such a section.
    SHD = (ASL > 0.0f) ? SUM / ASL - YMIN : 0.0f;
}

}  // namespace talvor
