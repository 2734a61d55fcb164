#include "frame/geometry_helpers.h"

#include <algorithm>
#include <cmath>

namespace talvor {

void KOTR(Vec<const float> X1, Vec<const float> Y1, Vec<float> X2, Vec<float> Y2, int N, float WI, float DX,
          float DY) {
    if (N <= 0) return;
    const float CO = std::cos(WI);
    const float SI = std::sin(WI);
    for (int I = 1; I <= N; ++I) {
        const float X = X1(I) - DX;
        const float Y = Y1(I) - DY;
        X2(I) = CO * X + SI * Y;
        Y2(I) = CO * Y - SI * X;
    }
}

void KOTR_1(float X1, float Y1, float& X2, float& Y2, float WI, float DX, float DY) {
    const float CO = std::cos(WI);
    const float SI = std::sin(WI);
    const float X = X1 - DX;
    const float Y = Y1 - DY;
    X2 = CO * X + SI * Y;
    Y2 = CO * Y - SI * X;
}

namespace {

// Extremes of v(1..N) with strict comparisons, so each index stays at the first occurrence on ties.
template <class T, class V>
void extremes(V v, int N, T& vmax, T& vmin, int& IMAX, int& IMIN) {
    if (N <= 0) return;
    vmax = vmin = v(1);
    IMAX = IMIN = 1;
    for (int I = 2; I <= N; ++I) {
        const T x = v(I);
        if (x > vmax) {
            vmax = x;
            IMAX = I;
        } else if (x < vmin) {
            vmin = x;
            IMIN = I;
        }
    }
}

}  // namespace

void MIMA(Vec<const float> Z, int N, float& ZMAX, float& ZMIN, int& IMAX, int& IMIN) {
    extremes<float>([&](int I) { return Z(I); }, N, ZMAX, ZMIN, IMAX, IMIN);
}

void MIMA_ABS(Vec<const float> Z, int N, float& ZMAX, float& ZMIN, int& IMAX, int& IMIN) {
    extremes<float>([&](int I) { return std::abs(Z(I)); }, N, ZMAX, ZMIN, IMAX, IMIN);
}

void MAMI(Vec<const int> IZ, int N, int& MAXZ, int& MINZ, int& IMAX, int& IMIN) {
    extremes<int>([&](int I) { return IZ(I); }, N, MAXZ, MINZ, IMAX, IMIN);
}

void VENANT(float X1, float X2, float Y1, float Y2, float& ID) {
    const float D = std::abs(Y1 - Y2);  // height
    const float B = std::abs(X2 - X1);  // width
    // A degenerate rectangle has no torsional stiffness (the side ratio below would divide by 0).
    if (D == 0.0f || B == 0.0f) {
        ID = 0.0f;
        return;
    }
    const float R = (B <= D) ? D / B : B / D;  // side ratio >= 1
    const float PI = 3.1415927f;
    const float PI5 = PI * PI * PI * PI * PI;
    const float E = 64.0f / (R * PI5);
    float SUM = 0.0f;
    for (int n = 1; n <= 21; n += 2) {
        const float FN = static_cast<float>(n);
        SUM += std::tanh(R * PI * FN / 2.0f) / (FN * FN * FN * FN * FN);
    }
    const float DRITTEL = 1.0f / 3.0f;
    const float BETA = DRITTEL - E * SUM;
    ID = (B <= D) ? BETA * D * B * B * B : BETA * B * D * D * D;
}

bool within_outline(Vec<const float> Y, Vec<const float> Z, int N, float y, float z, float tolerance) {
    if (N < 3) return false;
    const double py = y, pz = z, m = tolerance;
    bool inside = false;
    for (int i = 1; i <= N; ++i) {
        const int k = i == N ? 1 : i + 1;
        const double y1 = Y(i), z1 = Z(i), y2 = Y(k), z2 = Z(k);
        // On the edge: within the tolerance of its nearest point (a corner where the foot lies beyond it).
        const double dy = y2 - y1, dz = z2 - z1, length2 = dy * dy + dz * dz;
        const double t =
            length2 > 0.0 ? std::clamp(((py - y1) * dy + (pz - z1) * dz) / length2, 0.0, 1.0) : 0.0;
        if (std::hypot(py - (y1 + t * dy), pz - (z1 + t * dz)) <= m) return true;
        // Crossings of the horizontal ray from the point towards +y (each edge counts once at a corner).
        if ((z1 > pz) != (z2 > pz) && py < y1 + (pz - z1) * dy / dz) inside = !inside;
    }
    return inside;
}

}  // namespace talvor
