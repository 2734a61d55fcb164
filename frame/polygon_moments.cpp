#include "frame/polygon_moments.h"

#include <cmath>

#include "frame/records.h"

namespace talvor {

namespace {

constexpr int MAXORD = 6;

constexpr int binomial(int n, int k) {
    int c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Weight of the term a_x^k b_x^(p-k) a_y^l b_y^(q-l) in the edge sum S(p, q):
// C(k+l, l) * C(p+q-k-l, q-l).
constexpr int weight(int p, int q, int k, int l) {
    return binomial(k + l, l) * binomial(p + q - k - l, q - l);
}

// Divisor of the moment with X-power p and Y-power q: (p+q+1)(p+q+2) C(p+q, p).
constexpr int divisor(int p, int q) {
    return (p + q + 1) * (p + q + 2) * binomial(p + q, p);
}

// Weights and divisors of every moment up to the sixth order, as a table built at compile time.
struct Weights {
    int w[MAXORD + 1][MAXORD + 1][MAXORD + 1][MAXORD + 1] = {};
    int d[MAXORD + 1][MAXORD + 1] = {};
    constexpr Weights() {
        for (int p = 0; p <= MAXORD; ++p)
            for (int q = 0; p + q <= MAXORD; ++q) {
                d[p][q] = divisor(p, q);
                for (int k = 0; k <= p; ++k)
                    for (int l = 0; l <= q; ++l) w[p][q][k][l] = weight(p, q, k, l);
            }
    }
};
constexpr Weights WEIGHTS;

static_assert(divisor(0, 0) == 2 && divisor(1, 1) == 24 && divisor(2, 2) == 180 && divisor(3, 3) == 1120);
static_assert(weight(1, 1, 1, 1) == 2 && weight(1, 1, 0, 1) == 1 && weight(3, 3, 3, 3) == 20);

// The powers and cross products of one edge from a = (ax, ay) to b = (bx, by), formed once and shared by
// all moments of the edge: px[p][k] = ax^k bx^(p-k) up to the X-power MX, py[q][l] = ay^l by^(q-l) up to
// the Y-power MY.
template <class T, int MX, int MY>
struct Edge {
    T delf;  // twice the signed area of the triangle origin, a, b
    T px[MX + 1][MX + 1];
    T py[MY + 1][MY + 1];

    Edge(T ax, T ay, T bx, T by) {
        delf = ax * by - ay * bx;
        T pax[MX + 1], pbx[MX + 1], pay[MY + 1], pby[MY + 1];
        pax[0] = pbx[0] = pay[0] = pby[0] = T(1);
        for (int i = 1; i <= MX; ++i) {
            pax[i] = pax[i - 1] * ax;
            pbx[i] = pbx[i - 1] * bx;
        }
        for (int i = 1; i <= MY; ++i) {
            pay[i] = pay[i - 1] * ay;
            pby[i] = pby[i - 1] * by;
        }
        for (int p = 0; p <= MX; ++p)
            for (int k = 0; k <= p; ++k) px[p][k] = pax[k] * pbx[p - k];
        for (int q = 0; q <= MY; ++q)
            for (int l = 0; l <= q; ++l) py[q][l] = pay[l] * pby[q - l];
    }

    // The edge's contribution DELF * S(p, q) / D(p, q) to the moment X^p Y^q. Always inlined: with powers
    // known at the call the loops unroll and the weights become constants.
    [[gnu::always_inline]] T contribution(int p, int q) const {
        T s = T(0);
        for (int k = p; k >= 0; --k)
            for (int l = q; l >= 0; --l) s += T(WEIGHTS.w[p][q][k][l]) * px[p][k] * py[q][l];
        return delf * s / T(WEIGHTS.d[p][q]);
    }
};

// Coordinates at or below this magnitude count as exactly 0 in the edge sums
// (1.0E-6 as a 4-byte real in the 4-byte routine, as an 8-byte real in the 8-byte one).
inline float clean(float v) {
    const float SCHR = 1.0E-6f;
    return std::abs(v) <= SCHR ? 0.0f : v;
}
inline double clean(double v) {
    const double SCHR = 1.0E-6;
    return std::abs(v) <= SCHR ? 0.0 : v;
}

struct QuerMoment {
    float Quer::*member;
    int p, q;  // powers of X and Y
    int group;
};

// The members of QUER in their fixed order, with powers and group.
constexpr QuerMoment QUER_MOMENTS[] = {
    {&Quer::F, 0, 0, 0},    {&Quer::X1, 1, 0, 0},   {&Quer::Y1, 0, 1, 0},   {&Quer::Y2, 0, 2, 1},
    {&Quer::Y3, 0, 3, 1},   {&Quer::Y4, 0, 4, 1},   {&Quer::Y5, 0, 5, 1},   {&Quer::X1Y1, 1, 1, 1},
    {&Quer::X1Y2, 1, 2, 1}, {&Quer::X1Y3, 1, 3, 1}, {&Quer::X1Y4, 1, 4, 1}, {&Quer::X2, 2, 0, 1},
    {&Quer::X2Y1, 2, 1, 1}, {&Quer::X3, 3, 0, 2},   {&Quer::X4, 4, 0, 2},   {&Quer::X5, 5, 0, 2},
    {&Quer::X2Y2, 2, 2, 2}, {&Quer::X2Y3, 2, 3, 2}, {&Quer::X3Y1, 3, 1, 2}, {&Quer::X3Y2, 3, 2, 2},
    {&Quer::X4Y1, 4, 1, 2}, {&Quer::Y6, 0, 6, 3},   {&Quer::X1Y5, 1, 5, 3}, {&Quer::X2Y4, 2, 4, 3},
    {&Quer::X3Y3, 3, 3, 3}, {&Quer::X4Y2, 4, 2, 3}, {&Quer::X5Y1, 5, 1, 3}, {&Quer::X6, 6, 0, 3},
};
static_assert(sizeof(QUER_MOMENTS) / sizeof(QUER_MOMENTS[0]) == sizeof(Quer) / sizeof(float));

}  // namespace

void YPSI(Vec<float> X, Vec<float> Y, int N1, int LY) {
    for (const QuerMoment& m : QUER_MOMENTS) QUER.*m.member = 0.0f;
    X(N1) = X(1);
    Y(N1) = Y(1);
    const int last_group = (LY == 0 || LY == 1 || LY == 2) ? LY : 3;
    for (int i = 1; i <= N1 - 1; ++i) {
        const Edge<float, MAXORD, MAXORD> e(clean(X(i)), clean(Y(i)), clean(X(i + 1)), clean(Y(i + 1)));
        for (const QuerMoment& m : QUER_MOMENTS)
            if (m.group <= last_group) QUER.*m.member += e.contribution(m.p, m.q);
    }
}

void YPSIR8(int N1, Vec<double> X, Vec<double> Y, double& F, double& X1, double& Y1, double& Y2, double& Y3,
            double& Y4, double& Y5, double& X1Y1, double& X1Y2, double& X1Y3, double& X1Y4, double& X2) {
    // The equilibrium iterations evaluate this for every strain state they try: the twelve moments are
    // written out with their powers fixed, which the compiler turns into straight-line code.
    double f = 0, x1 = 0, y1 = 0, y2 = 0, y3 = 0, y4 = 0, y5 = 0, x1y1 = 0, x1y2 = 0, x1y3 = 0, x1y4 = 0,
           x2 = 0;
    X(N1) = X(1);
    Y(N1) = Y(1);
    for (int i = 1; i <= N1 - 1; ++i) {
        const Edge<double, 2, 5> e(clean(X(i)), clean(Y(i)), clean(X(i + 1)), clean(Y(i + 1)));
        f += e.contribution(0, 0);
        x1 += e.contribution(1, 0);
        y1 += e.contribution(0, 1);
        y2 += e.contribution(0, 2);
        y3 += e.contribution(0, 3);
        y4 += e.contribution(0, 4);
        y5 += e.contribution(0, 5);
        x1y1 += e.contribution(1, 1);
        x1y2 += e.contribution(1, 2);
        x1y3 += e.contribution(1, 3);
        x1y4 += e.contribution(1, 4);
        x2 += e.contribution(2, 0);
    }
    F = f;
    X1 = x1;
    Y1 = y1;
    Y2 = y2;
    Y3 = y3;
    Y4 = y4;
    Y5 = y5;
    X1Y1 = x1y1;
    X1Y2 = x1y2;
    X1Y3 = x1y3;
    X1Y4 = x1y4;
    X2 = x2;
}

}  // namespace talvor
