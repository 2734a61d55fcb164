// Split of the cracked compression body of an inverted T by one rule, whatever the neutral axis: the part
// of the body below the flange's upper face is the flange plate (plate 3), the part above it the web plate
// (plate 2). A body of the whole outline gives the flange and the web of the uncracked section, and a crack
// of small depth takes small parts off them, so that the torsion constant and the shear centre of the
// section move continuously with the neutral axis, also where it enters the outline. The body is the
// outline cut by the neutral axis of the state itself: the final compression body of the equilibrium takes
// corners within a millimetre of the neutral axis as lying on it, and a crack would open there by that
// millimetre at once.
//
// Each part is evaluated as a rectangle in closed form where it is one, and otherwise by the potential
// method (which takes thin plates in closed form itself); a part whose potential method stays inaccurate
// beyond 3 % takes the rectangle of its area and width at its centroid.
#include <algorithm>
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "section/records.h"
#include "torsion/cracked_body_split.h"
#include "torsion/plate_values.h"
#include "torsion/potential_method.h"
#include "torsion/records.h"

namespace talvor::split {

namespace {

// Corners of one part of the body, with the strain ordinates of the body (linear along every edge, so the
// point where an edge crosses the flange's upper face takes the value between its ends).
struct Part {
    int n = 0;
    float y[16] = {}, z[16] = {}, r[16] = {};
    void add(float yv, float zv, float rv) {
        if (n >= 16) return;
        y[n] = yv;
        z[n] = zv;
        r[n] = rv;
        ++n;
    }
};

// The polygon clipped to the side of a line where the value v (linear over the plane, one of y, z and the
// strain ordinate r) lies on the side of vc that `below` names. Where an edge crosses the line, the new
// corner takes the values between the edge's ends.
Part clip(const Part& in, int which, float vc, bool below) {
    auto value = [&](int i) { return which == 0 ? in.y[i] : (which == 1 ? in.z[i] : in.r[i]); };
    auto inside = [&](float v) { return below ? v <= vc : v >= vc; };
    Part p;
    for (int i = 0; i < in.n; ++i) {
        const int j = (i == 0) ? in.n - 1 : i - 1;  // the edge from corner j to corner i
        const bool in_j = inside(value(j)), in_i = inside(value(i));
        if (in_j != in_i) {
            const float t = (vc - value(j)) / (value(i) - value(j));
            p.add(in.y[j] + t * (in.y[i] - in.y[j]), in.z[j] + t * (in.z[i] - in.z[j]),
                  in.r[j] + t * (in.r[i] - in.r[j]));
        }
        if (in_i) p.add(in.y[i], in.z[i], in.r[i]);
    }
    return p;
}

// The part without repeated corners and without corners on the straight line of their neighbours.
Part cleaned(const Part& in, float size) {
    const float tol = 1.0e-6f * size;
    Part p;
    for (int i = 0; i < in.n; ++i) {
        if (p.n > 0 && std::fabs(in.y[i] - p.y[p.n - 1]) <= tol && std::fabs(in.z[i] - p.z[p.n - 1]) <= tol)
            continue;
        p.add(in.y[i], in.z[i], in.r[i]);
    }
    while (p.n > 1 && std::fabs(p.y[0] - p.y[p.n - 1]) <= tol && std::fabs(p.z[0] - p.z[p.n - 1]) <= tol)
        --p.n;
    for (bool dropped = true; dropped && p.n >= 3;) {
        dropped = false;
        for (int i = 0; i < p.n && !dropped; ++i) {
            const int a = (i + p.n - 1) % p.n, b = (i + 1) % p.n;
            auto d = [](float v) { return static_cast<double>(v); };
            const double cross = (d(p.y[i]) - d(p.y[a])) * (d(p.z[b]) - d(p.z[i])) -
                                 (d(p.z[i]) - d(p.z[a])) * (d(p.y[b]) - d(p.y[i]));
            if (std::fabs(cross) > static_cast<double>(tol) * static_cast<double>(size)) continue;
            for (int k = i; k + 1 < p.n; ++k) {
                p.y[k] = p.y[k + 1];
                p.z[k] = p.z[k + 1];
                p.r[k] = p.r[k + 1];
            }
            --p.n;
            dropped = true;
        }
    }
    return p;
}

// The part into KOOR with its strain ordinates into ALDI YYD.
void load(const Part& p) {
    KOOR.NN = p.n;
    for (int i = 0; i < p.n; ++i) {
        KOOR.XX(i + 1) = p.y[i];
        KOOR.YY(i + 1) = p.z[i];
        ALDI.YYD(i + 1) = p.r[i];
    }
}

// The rectangle of the part's area and width at its centroid, in closed form; false for a part without area.
bool equivalent_rectangle(int k, float width) {
    YPSI(KOOR.XX, KOOR.YY, KOOR.NN + 1, 0);
    const float F = std::fabs(QUER.F);
    if (!(F > 0.0f) || !(width > 0.0f)) return false;
    store_rectangle(k, width, F / width, QUER.X1 / QUER.F, QUER.Y1 / QUER.F);
    return true;
}

// Plate k from the part: moduli on its strain ordinates, then its constant and shear centre. false after
// an abort of the potential method.
bool evaluate_part(int k, const Part& p) {
    load(p);
    plate_moduli(k);
    float ymax = 0.0f, ymin = 0.0f, zmax = 0.0f, zmin = 0.0f;
    int imax = 0, imin = 0;
    MIMA(KOOR.XX, p.n, ymax, ymin, imax, imin);
    MIMA(KOOR.YY, p.n, zmax, zmin, imax, imin);
    const float w = ymax - ymin, t = zmax - zmin;
    // A rectangle with sides along the axes: the series, as for the flange and the web of the uncracked
    // section.
    const float tol = 1.0e-5f * std::fmax(w, t);
    auto near = [&](float a, float b) { return std::fabs(a - b) <= tol; };
    bool rectangle = p.n == 4;
    for (int i = 0; i < p.n && rectangle; ++i)
        rectangle = (near(p.y[i], ymin) || near(p.y[i], ymax)) && (near(p.z[i], zmin) || near(p.z[i], zmax));
    if (rectangle) {
        store_rectangle(k, w, t, 0.5f * (ymin + ymax), 0.5f * (zmin + zmax));
        return true;
    }
    // Any other part by the potential method, which takes thin plates in closed form itself.
    TORPOT();
    if (calculation_aborted()) return false;
    if (TOST.TWS > 0.0f && TOST.TWM > 0.0f &&
        (accurate(TOST.TWS, TOST.TWM, TORSION_ACCURACY) || within_3_percent(TOST.TWS, TOST.TWM))) {
        plate(k).TW = (TOST.TWS + TOST.TWM) / 2.0f;
        store_potential_plate(k);
        return true;
    }
    load(p);
    (void)equivalent_rectangle(k, w);
    return true;
}

}  // namespace

Step Split::inverted_t() {
    BRO = 0.0f;
    STB = yb(6) - yb(3);
    // The outline with the strain ordinates of its corners (their ordinates in the neutral-axis frame), cut
    // by the neutral axis: the compression side lies above it in that frame.
    Part outline;
    for (int i = 1; i <= KOTO.NB; ++i) {
        float xn = 0.0f, yn = 0.0f;
        KOTR_1(yb(i), zb(i), xn, yn, VERF.BETA, 0.0f, 0.0f);
        outline.add(yb(i), zb(i), yn);
    }
    const Part body = clip(outline, 2, DYNUL, true);
    // The flange's upper face: outline corners o2, o3, o6 and o7.
    const float level = zb(3);
    const float size = std::fmax(yb(8) - yb(1), zb(1) - zb(4));
    const Part flange = cleaned(clip(body, 1, level, false), size);
    const Part web = cleaned(clip(body, 1, level, true), size);
    TOST.TW1 = 0.0f;
    TOWE.ZN1 = 0.0f;
    if (flange.n >= 3 && !evaluate_part(3, flange)) return Step::End;
    if (web.n >= 3 && !evaluate_part(2, web)) return Step::End;
    return Step::End;
}

}  // namespace talvor::split
