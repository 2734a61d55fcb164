/*
 * Cuts polygonal parts out of a compression body and turns each one into a torsion plate. A Part
 * holds up to 16 corners, each with a strain ordinate. clip keeps the part on one side of a
 * straight line, and cleaned removes corners that repeat or lie on a straight line. evaluate_part
 * copies the part into the shared KOOR and ALDI records and then tries three ways in turn: an
 * axis-aligned rectangle, the potential method, and finally the equivalent rectangle.
 */
#include "torsion/body_parts.h"

#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "section/records.h"
#include "torsion/plate_values.h"
#include "torsion/potential_method.h"
#include "torsion/records.h"

namespace talvor::split {

namespace {

// The part into KOOR with its strain ordinates into ALDI YYD.
void load(const Part& p) {
    // The records count from 1, so corner i goes to slot i + 1.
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
    // The signed area follows the corner order, so its absolute value is checked; the centroid
    // divides by the signed area, which works for either winding.
    const float F = std::fabs(QUER.F);
    if (!(F > 0.0f) || !(width > 0.0f)) return false;
    store_rectangle(k, width, F / width, QUER.X1 / QUER.F, QUER.Y1 / QUER.F);
    return true;
}

}  // namespace

void Part::add(float yv, float zv, float rv) {
    // Corners past the sixteenth are dropped without notice.
    if (n >= 16) return;
    y[n] = yv;
    z[n] = zv;
    r[n] = rv;
    ++n;
}

Part clip(const Part& in, Along along, float vc, bool below) {
    auto value = [&](int i) { return along == Along::Y ? in.y[i] : (along == Along::Z ? in.z[i] : in.r[i]); };
    auto inside = [&](float v) { return below ? v <= vc : v >= vc; };
    Part p;
    for (int i = 0; i < in.n; ++i) {
        // For i = 0, the previous corner wraps around to the last one, which closes the polygon.
        const int j = (i == 0) ? in.n - 1 : i - 1;  // the edge from corner j to corner i
        const bool in_j = inside(value(j)), in_i = inside(value(i));
        if (in_j != in_i) {
            // The two ends lie on opposite sides of the line, so their values differ and the
            // division is defined. For example, ends at 0 and 4 with vc = 1 give t = 0.25.
            const float t = (vc - value(j)) / (value(i) - value(j));
            p.add(in.y[j] + t * (in.y[i] - in.y[j]), in.z[j] + t * (in.z[i] - in.z[j]),
                  in.r[j] + t * (in.r[i] - in.r[j]));
        }
        // The crossing point goes in before corner i, which keeps the corner order and the
        // winding.
        if (in_i) p.add(in.y[i], in.z[i], in.r[i]);
    }
    return p;
}

Part cleaned(const Part& in, float size) {
    const float tol = 1.0e-6f * size;
    Part p;
    for (int i = 0; i < in.n; ++i) {
        if (p.n > 0 && std::fabs(in.y[i] - p.y[p.n - 1]) <= tol && std::fabs(in.z[i] - p.z[p.n - 1]) <= tol)
            continue;
        p.add(in.y[i], in.z[i], in.r[i]);
    }
    // A last corner that repeats the first one is dropped, and this repeats until they differ.
    while (p.n > 1 && std::fabs(p.y[0] - p.y[p.n - 1]) <= tol && std::fabs(p.z[0] - p.z[p.n - 1]) <= tol)
        --p.n;
    for (bool dropped = true; dropped && p.n >= 3;) {
        dropped = false;
        for (int i = 0; i < p.n && !dropped; ++i) {
            const int a = (i + p.n - 1) % p.n, b = (i + 1) % p.n;
            auto d = [](float v) { return static_cast<double>(v); };
            const double cross = (d(p.y[i]) - d(p.y[a])) * (d(p.z[b]) - d(p.z[i])) -
                                 (d(p.z[i]) - d(p.z[a])) * (d(p.y[b]) - d(p.y[i]));
            // The cross product is twice the triangle's area. With size 2, tol is 2e-6 and the
            // limit is 4e-6.
            if (std::fabs(cross) > static_cast<double>(tol) * static_cast<double>(size)) continue;
            // After each drop the scan starts again from the first corner, and it stops once fewer
            // than 3 corners remain.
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
    // The part counts as a rectangle only if it has 4 corners and each lies on an extreme in both
    // y and z.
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
    // The result is accepted only if both constants are positive and they agree within the
    // accuracy or within 3 %. The plate then takes their mean.
    if (TOST.TWS > 0.0f && TOST.TWM > 0.0f &&
        (accurate(TOST.TWS, TOST.TWM, TORSION_ACCURACY) || within_3_percent(TOST.TWS, TOST.TWM))) {
        plate(k).TW = (TOST.TWS + TOST.TWM) / 2.0f;
        store_potential_plate(k);
        return true;
    }
    // The part is loaded again so the fallback reads its own corners from KOOR.
    load(p);
    (void)equivalent_rectangle(k, w);
    // A part without area still returns true; only an abort returns false.
    return true;
}

}  // namespace talvor::split
