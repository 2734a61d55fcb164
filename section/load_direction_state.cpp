// Section equilibrium: the failure or limit state in the direction of the load, found from the section
// alone.
//
// For every direction b of the neutral axis the section has one state at its strain limits: the strain
// plane of that direction whose forces balance the normal force and whose governing edge lies on its limit
// (the concrete edge on its limit strain while the lowest steel stays within its own, else the steel edge
// on its limit). The resistance in the load direction ALFA is the state among these whose inner moment
// points along the load. On thin webs under a small share of weak-axis bending the direction of that
// moment turns only slowly with b: every state within the angle tolerance of the iteration may lie tens
// of degrees of b apart and differ by per cents in its moment. So the state is searched over the whole
// turn of b, starting at the load direction, by the sign of the inner moment across the load; every
// change of sign is closed in on, and of the states found the smallest moment is the resistance (a
// non-convex section may have more than one; the smaller is on the safe side). The tolerances of the
// iteration play no part in it: the search depends on the section, its strain limits and the load
// direction only.
#include <algorithm>
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/report_frame.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// Directions of the neutral axis looked at over the whole turn.
constexpr int SCAN_DIRECTIONS = 24;
// Steps of the searches on one edge strain and on the direction; each halves its bracket at least every
// second step, so both end on neighbouring 4-byte reals long before.
constexpr int EDGE_STEPS = 100;
constexpr int DIRECTION_STEPS = 100;
// Width [rad] of the direction bracket at which the search ends: about the spacing of the 4-byte angle.
constexpr double DIRECTION_WIDTH = 2.0e-7;
constexpr double TWO_PI = 2.0 * 3.14159265358979323846;

// A root of f on [a, b] with f(a) <= 0 <= f(b) by regula falsi with the Illinois modification, in 4-byte
// values of the variable: it ends when f vanishes or the bracket holds no 4-byte real between its ends.
// f returns false when its state cannot be evaluated. The result is the end with the smaller |f|.
template <class Fn>
bool falsi(Fn&& f, float a, float b, double fa, double fb, float& x, double& fx) {
    double ta = fa, tb = fb;  // the residuals at the ends; fa, fb are the weights of the interpolation
    int side = 0;
    for (int n = 0; n < EDGE_STEPS; ++n) {
        double t = fa / (fa - fb);
        if (!(t > 0.0 && t < 1.0)) t = 0.5;
        float c = static_cast<float>(static_cast<double>(a) +
                                     t * (static_cast<double>(b) - static_cast<double>(a)));
        if (!(c > a && c < b))
            c = static_cast<float>(0.5 * (static_cast<double>(a) + static_cast<double>(b)));
        if (!(c > a && c < b)) break;  // the ends are neighbouring reals
        double fc = 0.0;
        if (!f(c, fc)) return false;
        if (fc == 0.0) {
            x = c;
            fx = 0.0;
            return true;
        }
        if (fc < 0.0) {
            a = c;
            fa = ta = fc;
            if (side == -1) fb *= 0.5;  // the same end moved twice: the other end weighs less
            side = -1;
        } else {
            b = c;
            fb = tb = fc;
            if (side == 1) fa *= 0.5;
            side = 1;
        }
    }
    if (std::fabs(ta) <= std::fabs(tb)) {
        x = a;
        fx = ta;
    } else {
        x = b;
        fx = tb;
    }
    return true;
}

}  // namespace

bool EquilibriumCall::evaluate_edges(float b, float rd, float rz) {
    BETA = b;
    turn_frame();
    DD = YMAX - YMIN;
    if (!(DD > 0.0f)) return false;
    edge_state(rd, rz);
    if (calculation_aborted()) return false;
    inner_moments();
    return std::isfinite(DIF) && std::isfinite(TMX) && std::isfinite(TMY);
}

EquilibriumCall::EdgeSolution EquilibriumCall::limit_state_at(float b) {
    EdgeSolution s;
    s.beta = b;
    // The force residual of a plane of this direction; tension positive, it grows with either edge strain.
    auto force = [&](float rd, float rz, double& f) {
        if (!evaluate_edges(b, rd, rz)) return false;
        f = static_cast<double>(DIF);
        return true;
    };
    double at_limits = 0.0;
    if (!force(RDG, RZG, at_limits)) return s;
    float rd = RDG, rz = RZG;
    double f = at_limits;
    if (at_limits > 0.0) {
        // The concrete edge governs: on its limit, the lowest steel short of its own.
        double uniform = 0.0;
        if (!force(RDG, RDG, uniform) || uniform > 0.0) return s;
        if (!falsi([&](float x, double& fx) { return force(RDG, x, fx); }, RDG, RZG, uniform, at_limits, rz,
                   f))
            return s;
    } else if (at_limits < 0.0) {
        // The steel edge governs: on its limit, the concrete edge short of its own, between its limit and no
        // strain at all (the concrete takes no tension: a plane stretched beyond that has no compression).
        double unstrained = 0.0;
        if (!force(0.0f, RZG, unstrained) || unstrained < 0.0) return s;
        if (!falsi([&](float x, double& fx) { return force(x, RZG, fx); }, RDG, 0.0f, at_limits, unstrained,
                   rd, f))
            return s;
    }
    if (!evaluate_edges(b, rd, rz) || !(RZ > RD)) return s;
    const double c = std::cos(static_cast<double>(BETA)), sn = std::sin(static_cast<double>(BETA));
    const double mgx = static_cast<double>(TMX) * c - static_cast<double>(TMY) * sn;
    const double mgy = static_cast<double>(TMX) * sn + static_cast<double>(TMY) * c;
    const double a = ALFA;
    s.rd = rd;
    s.rz = rz;
    s.across = -mgx * std::sin(a) + mgy * std::cos(a);
    s.along = mgx * std::cos(a) + mgy * std::sin(a);
    s.ok = true;
    return s;
}

bool EquilibriumCall::mirror_symmetric() const {
    const int NB = DIMS.NB, NF = DIMS.NF, NV = DIMS.NV;
    if (NB < 3) return false;
    float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
    int imax = 0, imin = 0;
    MIMA(XB, NB, xmax, xmin, imax, imin);
    MIMA(YB, NB, ymax, ymin, imax, imin);
    const float xs = 0.5f * (xmin + xmax);
    const float tol = 1.0e-5f * std::fmax(xmax - xmin, ymax - ymin);
    auto mirrored = [&](int n, auto x, auto y, auto same) {
        for (int I = 1; I <= n; ++I) {
            bool found = false;
            for (int J = 1; J <= n && !found; ++J)
                found = std::fabs(x(J) - (2.0f * xs - x(I))) <= tol && std::fabs(y(J) - y(I)) <= tol &&
                        same(I, J);
            if (!found) return false;
        }
        return true;
    };
    auto any = [](int, int) { return true; };
    return mirrored(NB, XB, YB, any) &&
           mirrored(NF, bars.XF, bars.YF, [&](int I, int J) { return bars.FE(I) == bars.FE(J); }) &&
           mirrored(NV, tendons.XV, tendons.YV, [&](int I, int J) {
               return tendons.FV(I) == tendons.FV(J) && tendons.ZV(I) == tendons.ZV(J);
           });
}

bool EquilibriumCall::state_in_load_direction() {
    // A uniform failure or limit state has no governing edge apart from the other.
    if (LZENTR == 1 || !(AE > 0.0f) || !(DD > 0.0f)) return false;

    KeptState kept;
    keep_state(kept);
    const int kept_li = LI;
    LI = 0;  // the trial planes are not traced
    auto give_up = [&]() {
        LI = kept_li;
        if (!calculation_aborted()) restore_state(kept);
        return false;
    };

    const double alfa = ALFA;
    auto wrap = [](double b) { return static_cast<float>(std::remainder(b, TWO_PI)); };
    EdgeSolution best;
    auto take = [&](const EdgeSolution& s) {
        if (s.ok && s.along > 0.0 && (!best.ok || s.along < best.along)) best = s;
    };

    // A section symmetric about its vertical axis under a moment about its horizontal axis has its state
    // in the load direction itself; states beside it come in mirrored pairs of equal moments.
    if (std::sin(alfa) == 0.0 && mirror_symmetric()) {
        const EdgeSolution s = limit_state_at(ALFA);
        if (calculation_aborted()) return give_up();
        if (s.ok && s.along > 0.0) {
            best = s;
            best.across = 0.0;
        }
    }
    if (!best.ok) {
        EdgeSolution scan[SCAN_DIRECTIONS];
        double scale = 0.0;
        for (int k = 0; k < SCAN_DIRECTIONS; ++k) {
            scan[k] = limit_state_at(wrap(alfa + TWO_PI * k / SCAN_DIRECTIONS));
            if (calculation_aborted()) return give_up();
            if (scan[k].ok) scale = std::max(scale, std::fabs(scan[k].along));
        }
        for (int k = 0; k < SCAN_DIRECTIONS; ++k) {
            const EdgeSolution& lo = scan[k];
            const EdgeSolution& hi = scan[(k + 1) % SCAN_DIRECTIONS];
            if (!lo.ok || !hi.ok || !(lo.along > 0.0 || hi.along > 0.0)) continue;
            if (lo.across == 0.0) {
                take(lo);
                continue;
            }
            if (!((lo.across < 0.0) != (hi.across < 0.0)) || hi.across == 0.0) continue;
            // Close in on the change of sign: regula falsi with the Illinois modification on the direction.
            double a = alfa + TWO_PI * k / SCAN_DIRECTIONS, bb = a + TWO_PI / SCAN_DIRECTIONS;
            EdgeSolution sa = lo, sb = hi, root;
            int side = 0;
            double fa = sa.across, fb = sb.across;
            for (int n = 0; n < DIRECTION_STEPS && bb - a > DIRECTION_WIDTH; ++n) {
                double t = fa / (fa - fb);
                if (!(t > 0.0 && t < 1.0)) t = 0.5;
                const double c = a + t * (bb - a);
                const EdgeSolution sc = limit_state_at(wrap(c));
                if (calculation_aborted()) return give_up();
                if (!sc.ok) break;
                root = sc;
                if (sc.across == 0.0 || std::fabs(sc.across) <= 1.0e-9 * scale) break;
                if ((sc.across < 0.0) == (sa.across < 0.0)) {
                    a = c;
                    sa = sc;
                    fa = sc.across;
                    if (side == -1) fb *= 0.5;
                    side = -1;
                } else {
                    bb = c;
                    sb = sc;
                    fb = sc.across;
                    if (side == 1) fa *= 0.5;
                    side = 1;
                }
                root = std::fabs(sa.across) <= std::fabs(sb.across) ? sa : sb;
            }
            if (!root.ok) root = std::fabs(sa.across) <= std::fabs(sb.across) ? sa : sb;
            take(root);
        }
    }
    if (!best.ok) return give_up();

    // The state found becomes the state of the call.
    if (!evaluate_edges(best.beta, best.rd, best.rz)) return give_up();
    LI = kept_li;
    // The curvature case follows the frame: turned by half a turn against the load direction or not.
    const bool turned = std::cos(static_cast<double>(BETA) - alfa) < 0.0;
    if (turned)
        LUMK = std::max(LUMK, 1);
    else if (LUMK > 0)
        LUMK = 0;
    angle_values();
    TM = M();
    return true;
}

}  // namespace talvor
