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

bool exact_cut(Vec<float> X, Vec<float> Y, int N, float DY, Vec<float> XD, Vec<float> YD, int& ND) {
    ND = 0;
    if (N <= 0) return true;
    close_polygon(X, Y, N);
    float xmin = X(1), xmax = X(1), ymin = Y(1), ymax = Y(1);
    for (int I = 2; I <= N; ++I) {
        xmin = std::fmin(xmin, X(I));
        xmax = std::fmax(xmax, X(I));
        ymin = std::fmin(ymin, Y(I));
        ymax = std::fmax(ymax, Y(I));
    }
    const float tol = 1.0e-6f * std::fmax(xmax - xmin, ymax - ymin);
    Result out{XD, YD, ND};
    auto repeats = [&](float x, float y, int k) {
        return std::fabs(x - XD(k)) <= tol && std::fabs(y - YD(k)) <= tol;
    };
    for (int I = 1; I <= N; ++I) {
        const float DY1 = Y(I) - DY, DY2 = Y(I + 1) - DY;
        if (DY1 <= 0.0f && !(ND >= 1 && repeats(X(I), Y(I), ND))) out.append(X(I), Y(I));
        if ((DY1 < 0.0f && DY2 > 0.0f) || (DY1 > 0.0f && DY2 < 0.0f)) {
            const float XS = crossing(X, Y, I, DY1);
            if (!(ND >= 1 && repeats(XS, DY, ND))) out.append(XS, DY);
        }
    }
    if (!out.finish()) return false;
    // A last corner that repeats the first (a crossing beside corner 1, or corner N + 1 = corner 1 reached
    // through a crossing) closes nothing.
    if (ND >= 2 && repeats(XD(ND), YD(ND), 1)) --ND;
    return true;
}

}  // namespace talvor
