#include "section/clipping.h"

#include <cmath>

#include "platform/intrinsics.h"

namespace talvor {

namespace {

// Offset or length on the grid of 0.0001 m; saturating, since a line far outside the outline gives
// offsets whose scaled value exceeds any integer.
long long grid(float d) {
    return INT_SAT(std::fabs(d) * 10000.0f);
}

// The result polygon with its capacity: a corner is stored only while room for the closing point stays.
struct Result {
    Vec<float> XD, YD;
    int& ND;
    bool overflow = false;

    void append(float x, float y) {
        if (overflow) return;
        if (ND + 2 > XD.size() || ND + 2 > YD.size()) {
            overflow = true;
            return;
        }
        ++ND;
        XD(ND) = x;
        YD(ND) = y;
    }
    bool finish() {
        if (overflow) ND = 0;
        return !overflow;
    }
};

// Closes the input polygon in element N + 1.
void close_polygon(Vec<float> X, Vec<float> Y, int N) {
    if (N + 1 > X.size() || N + 1 > Y.size())
        throw ProgrammingError("polygon cut: input arrays have no room for the closing corner");
    X(N + 1) = X(1);
    Y(N + 1) = Y(1);
}

// Abscissa where the edge from corner I to I+1 crosses the line; DY1 is the offset of corner I.
float crossing(Vec<const float> X, Vec<const float> Y, int I, float DY1) {
    return X(I) + DY1 * (X(I + 1) - X(I)) / (Y(I) - Y(I + 1));
}

}  // namespace

bool BDKR1(Vec<float> X, Vec<float> Y, int N, float DY, Vec<float> XD, Vec<float> YD, int& ND) {
    ND = 0;
    if (N <= 0) return true;
    close_polygon(X, Y, N);
    Result out{XD, YD, ND};
    for (int I = 1; I <= N; ++I) {
        const float DY1 = Y(I) - DY;
        float DY2 = Y(I + 1) - DY;
        if (grid(DY2) <= 0) DY2 = 0.0f;
        if (grid(DY1) <= 0) {
            // Corner in the line: kept, and no crossing on its edge.
            out.append(X(I), Y(I));
            continue;
        }
        if (DY1 < 0.0f) {
            out.append(X(I), Y(I));
            if (DY2 > 0.0f) out.append(crossing(X, Y, I, DY1), DY);
        } else if (DY2 < 0.0f) {
            out.append(crossing(X, Y, I, DY1), DY);
        }
    }
    return out.finish();
}

bool BDKR3(Vec<float> X, Vec<float> Y, int N, float DY, Vec<float> XD, Vec<float> YD, int& ND) {
    ND = 0;
    if (N <= 0) return true;
    close_polygon(X, Y, N);
    Result out{XD, YD, ND};
    float DY0 = 0.0f;
    for (int I = 1; I <= N; ++I) {
        float DY1 = Y(I) - DY;
        float DY2 = Y(I + 1) - DY;
        if (grid(DY1) <= 0) DY1 = 0.0f;
        if (grid(DY2) <= 0) DY2 = 0.0f;
        if (DY1 == 0.0f) {
            // A corner that only touches the line from the cut-off side is not part of the kept side.
            if (!(DY0 < 0.0f && DY2 < 0.0f)) out.append(X(I), Y(I));
        } else if (DY1 > 0.0f) {
            out.append(X(I), Y(I));
            if (DY2 < 0.0f) out.append(crossing(X, Y, I, DY1), DY);
        } else if (DY2 > 0.0f) {
            out.append(crossing(X, Y, I, DY1), DY);
        }
        DY0 = DY1;
    }
    const bool fits = out.finish();
    if (ND <= 2) ND = 0;
    return fits;
}

bool BDKR2(Vec<float> X, Vec<float> Y, int N, float DY, float SDY, float SDL, Vec<float> XD, Vec<float> YD,
           int& ND) {
    ND = 0;
    if (N <= 0) return true;
    const long long ISDY = NINT_SAT(SDY * 10000.0f);
    const long long ISDL = NINT_SAT(SDL * 10000.0f);
    auto in_line = [&](float d) { return grid(d) <= ISDY; };
    auto strictly_in_line = [&](float d) { return grid(d) < ISDY; };
    auto shorter = [&](float dx, float dy) { return grid(std::sqrt(dx * dx + dy * dy)) < ISDL; };

    close_polygon(X, Y, N);
    Result out{XD, YD, ND};
    float DY0 = 0.0f, DY00 = 0.0f;
    float DY1 = 0.0f, DY2 = 0.0f;
    for (int I = 1; I <= N; ++I) {
        bool IPU = false;
        const float DY3 = (I <= N - 1) ? Y(I + 2) - DY : 0.0f;
        DY2 = Y(I + 1) - DY;
        if (in_line(DY2)) DY2 = 0.0f;
        DY1 = Y(I) - DY;
        if (in_line(DY1)) {
            out.append(X(I), Y(I));
            DY1 = 0.0f;
        } else if (DY1 < 0.0f) {
            // Corner on the kept side; right after a crossing it replaces a stored point closer than SDL.
            if (DY0 > 0.0f && ND >= 1 && shorter(X(I) - XD(ND), Y(I) - YD(ND))) {
                XD(ND) = X(I);
                YD(ND) = Y(I);
                IPU = true;
            } else {
                out.append(X(I), Y(I));
            }
            if (DY2 > 0.0f) {
                const float XS = crossing(X, Y, I, DY1);
                const float DX = XS - X(I);
                const bool long_enough = !shorter(DX, DY1);
                if (N > 8) {
                    if (long_enough && !IPU) {
                        out.append(XS, DY);
                    } else {
                        if (DY3 * DY00 == 0.0f && I != N && ND != 0) --ND;
                        if (ND <= 0) DY1 = 0.0f;
                    }
                } else if (long_enough) {
                    out.append(XS, DY);
                }
            }
        } else if (DY1 > 0.0f && DY2 < 0.0f) {
            // Corner beyond the line with the next corner on the kept side: a crossing closer than SDL
            // (along x) to the last stored point is replaced by the corner itself, which then counts as
            // lying in the line.
            const float XS = crossing(X, Y, I, DY1);
            if (DY0 < 0.0f && ND >= 1 && grid(XS - XD(ND)) < ISDL) {
                XD(ND) = X(I);
                YD(ND) = Y(I);
                DY1 = 0.0f;
            } else {
                out.append(XS, DY);
            }
        }
        DY00 = DY0;
        DY0 = DY1;
    }
    if (!out.finish()) return false;

    // Seam between the last and the first corner: a crossing there closer than SDL to the first stored
    // point is dropped, and the first stored point becomes corner 1 of the input.
    if (DY2 * DY1 < 0.0f && ND >= 2 && shorter(XD(ND) - XD(1), YD(ND) - YD(1))) {
        --ND;
        XD(1) = X(1);
        YD(1) = Y(1);
    }

    // Corners in the line at the seam are thinned out.
    if (ND >= 3) {
        auto strict = [&](int k) { return strictly_in_line(YD(k) - DY); };
        auto on = [&](int k) { return in_line(YD(k) - DY); };
        if (strict(1)) {
            if (strict(2)) {
                if (strict(ND)) {
                    for (int k = 1; k <= ND - 1; ++k) {
                        XD(k) = XD(k + 1);
                        YD(k) = YD(k + 1);
                    }
                    --ND;
                    if (ND >= 2 && on(ND - 1)) --ND;
                }
            } else if (on(ND) && on(ND - 1)) {
                --ND;
            }
        } else if (on(ND) && on(ND - 1) && on(ND - 2)) {
            XD(ND - 1) = XD(ND);
            YD(ND - 1) = YD(ND);
            --ND;
        }
    }
    return true;
}

}  // namespace talvor
