#include "torsion/plate_closed_forms.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/geometry_helpers.h"

namespace talvor {

namespace {

constexpr int MAX_CORNERS = 15;

// A polygon in the principal axes: corners in positive orientation.
struct Polygon {
    float x[MAX_CORNERS] = {}, y[MAX_CORNERS] = {};
    int n = 0;
};

// The sides into and out of corner i: their components and lengths.
struct Corner {
    float ax, ay, bx, by, la, lb;
    float cross() const { return ax * by - ay * bx; }
    float dot() const { return ax * bx + ay * by; }
};

Corner corner(const Polygon& p, int i) {
    const int a = (i + p.n - 1) % p.n, b = (i + 1) % p.n;
    Corner c{};
    c.ax = p.x[i] - p.x[a];
    c.ay = p.y[i] - p.y[a];
    c.bx = p.x[b] - p.x[i];
    c.by = p.y[b] - p.y[i];
    c.la = std::hypot(c.ax, c.ay);
    c.lb = std::hypot(c.bx, c.by);
    return c;
}

// Drops the corners at which the contour runs straight on (within an angle of 1.0E-4).
void drop_collinear_corners(Polygon& p) {
    for (bool dropped = true; dropped && p.n > 3;) {
        dropped = false;
        for (int i = 0; i < p.n; ++i) {
            const Corner c = corner(p, i);
            if (c.dot() > 0.0f && std::fabs(c.cross()) <= 1.0E-4f * c.la * c.lb) {
                for (int j = i; j + 1 < p.n; ++j) {
                    p.x[j] = p.x[j + 1];
                    p.y[j] = p.y[j + 1];
                }
                --p.n;
                dropped = true;
                break;
            }
        }
    }
}

bool rectangle(const Polygon& p, float& IT, float& XM, float& YM) {
    if (p.n != 4) return false;
    float side[4] = {};
    for (int i = 0; i < 4; ++i) {
        const Corner c = corner(p, i);
        if (std::fabs(c.dot()) > 1.0E-4f * c.la * c.lb) return false;
        side[i] = c.lb;
    }
    VENANT((side[0] + side[2]) / 2.0f, 0.0f, (side[1] + side[3]) / 2.0f, 0.0f, IT);
    XM = (p.x[0] + p.x[1] + p.x[2] + p.x[3]) / 4.0f;
    YM = (p.y[0] + p.y[1] + p.y[2] + p.y[3]) / 4.0f;
    return true;
}

// A stretch of the plate between two neighbouring corner abscissae u0 < u1, over which both faces are
// straight: lower face a, upper face b at its two ends.
struct Stretch {
    float u0, u1, a0, b0, a1, b1;
    float length() const { return u1 - u0; }
    float t0() const { return b0 - a0; }
    float t1() const { return b1 - a1; }
    float slope_a() const { return (a1 - a0) / length(); }
    float slope_b() const { return (b1 - b0) / length(); }
    float slope_t() const { return slope_b() - slope_a(); }
    // A face more than 45 degrees off the long axis: the stretch belongs to a slanted end.
    bool steep() const { return std::fabs(slope_a()) > 1.0f || std::fabs(slope_b()) > 1.0f; }
    // Integral of t^3 over the stretch (t linear).
    float t3() const { return length() * (t0() + t1()) * (t0() * t0() + t1() * t1()) / 4.0f; }
};

bool thin_plate(const Polygon& p, float& IT, float& XM, float& YM) {
    // Only a convex plate has one thickness at each abscissa.
    for (int i = 0; i < p.n; ++i)
        if (corner(p, i).cross() <= 0.0f) return false;

    // The long axis u, the cross axis w.
    float xmin = p.x[0], xmax = p.x[0], ymin = p.y[0], ymax = p.y[0];
    for (int i = 1; i < p.n; ++i) {
        xmin = std::min(xmin, p.x[i]);
        xmax = std::max(xmax, p.x[i]);
        ymin = std::min(ymin, p.y[i]);
        ymax = std::max(ymax, p.y[i]);
    }
    const bool along_y = ymax - ymin > xmax - xmin;
    float u[MAX_CORNERS] = {}, w[MAX_CORNERS] = {}, cuts[MAX_CORNERS] = {};
    for (int i = 0; i < p.n; ++i) {
        u[i] = along_y ? p.y[i] : p.x[i];
        w[i] = along_y ? p.x[i] : p.y[i];
        cuts[i] = u[i];
    }
    for (int i = 1; i < p.n; ++i)  // corner abscissae in ascending order
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    const float L = cuts[p.n - 1] - cuts[0];
    if (!(L > 0.0f)) return false;

    // The stretches between the corner abscissae; a stretch shorter than a millionth of the length (corners
    // at one abscissa but for rounding) is left out.
    Stretch s[MAX_CORNERS] = {};
    int n = 0;
    float tmax = 0.0f;
    for (int j = 0; j + 1 < p.n; ++j) {
        const float u0 = cuts[j], u1 = cuts[j + 1];
        if (u1 - u0 <= 1.0E-6f * L) continue;
        const float um = (u0 + u1) / 2.0f;
        float at[2][3] = {};  // the two sides over the stretch at u0, u1 and um
        int found = 0;
        for (int i = 0; i < p.n; ++i) {
            const int k = (i + 1) % p.n;
            if (!(std::min(u[i], u[k]) < um && um < std::max(u[i], u[k]))) continue;
            if (found == 2) return false;
            const float slope = (w[k] - w[i]) / (u[k] - u[i]);
            at[found][0] = w[i] + slope * (u0 - u[i]);
            at[found][1] = w[i] + slope * (u1 - u[i]);
            at[found][2] = w[i] + slope * (um - u[i]);
            ++found;
        }
        if (found != 2) return false;
        const int lo = at[0][2] <= at[1][2] ? 0 : 1, hi = 1 - lo;
        s[n] = {u0, u1, at[lo][0], at[hi][0], at[lo][1], at[hi][1]};
        tmax = std::max(tmax, std::max(s[n].t0(), s[n].t1()));
        ++n;
    }
    if (n == 0 || L < THIN_PLATE_RATIO * tmax) return false;

    // The body between the slanted ends.
    int first = 0, last = n - 1;
    while (first <= last && s[first].steep()) ++first;
    while (last >= first && s[last].steep()) --last;
    if (first > last) return false;

    float J0 = 0.0f, S3 = 0.0f, SU = 0.0f, SM = 0.0f;
    for (int j = 0; j < n; ++j) {
        J0 += s[j].t3() / 3.0f;
        // Centroid of t^3 along u and across on the mid-line: three-point Gauss, exact for the
        // fourth-degree integrands of a straight stretch.
        const float h = s[j].length() / 2.0f, c = (s[j].u0 + s[j].u1) / 2.0f;
        const float node[3] = {-0.7745967f, 0.0f, 0.7745967f},
                    weight[3] = {5.0f / 9.0f, 8.0f / 9.0f, 5.0f / 9.0f};
        for (int g = 0; g < 3; ++g) {
            const float f = (1.0f + node[g]) / 2.0f;
            const float a = s[j].a0 + f * (s[j].a1 - s[j].a0), b = s[j].b0 + f * (s[j].b1 - s[j].b0);
            const float t3 = (b - a) * (b - a) * (b - a) * weight[g] * h;
            S3 += t3;
            SU += (c + h * node[g]) * t3;
            SM += (a + b) / 2.0f * t3;
        }
    }
    const float t0 = s[first].t0(), t1 = s[last].t1();
    J0 -= 0.105f * (t0 * t0 * t0 * t0 + t1 * t1 * t1 * t1);
    if (!(J0 > 0.0f) || !(S3 > 0.0f)) return false;

    float J1 = 0.0f;
    for (int j = first; j <= last; ++j) {
        J1 -= 4.0f * s[j].slope_a() * s[j].slope_b() * s[j].t3();
        if (j < last) {
            // The bend of the faces at the corner between this stretch and the next.
            const float t = s[j].t1();
            J1 += t * t * t * t * (s[j + 1].slope_t() - s[j].slope_t());
        }
    }
    J1 /= 12.0f;

    const float ratio = J1 / J0;
    IT = ratio >= 0.0f ? J0 * (1.0f + ratio) : J0 / (1.0f - ratio);
    const float uM = SU / S3, wM = SM / S3;
    XM = along_y ? wM : uM;
    YM = along_y ? uM : wM;
    return true;
}

}  // namespace

PlateForm closed_form_plate(Vec<const float> X, Vec<const float> Y, int N, float& IT, float& XM, float& YM) {
    if (N < 3 || N > MAX_CORNERS) return PlateForm::None;
    Polygon p;
    p.n = N;
    for (int i = 1; i <= N; ++i) {
        p.x[i - 1] = X(i);
        p.y[i - 1] = Y(i);
    }
    drop_collinear_corners(p);
    if (rectangle(p, IT, XM, YM)) return PlateForm::Rectangle;
    if (thin_plate(p, IT, XM, YM)) return PlateForm::ThinPlate;
    return PlateForm::None;
}

}  // namespace talvor
