// Section equilibrium: the failure or limit state in the direction of the load, found from the section
// alone.
//
// For every direction b of the neutral axis the section has one state at its strain limits: the strain
// plane of that direction whose forces balance the normal force and whose governing edge lies on its limit
// (the concrete edge on its limit strain while the lowest steel stays within its own, else the steel edge
// on its limit). As b turns once, the inner moments of these states run once round the moments that the
// section carries within its limits (counter-clockwise, as b does); the moments inside that curve are
// admissible. Along the ray of the load direction ALFA the curve is crossed where a state's inner moment
// points along the load: there the ray leaves the admissible moments where the moment of the states turns
// across the ray in the sense of b, and enters them where it turns against it. A heavily prestressed
// section has both: beside its failure state in the sense of the load, a state turned by about half a turn
// whose compression edge is the prestressed edge and whose small moment, the prestress's moment less the
// resistance to the other sense, points along the load too; below it the prestress alone takes the section
// beyond its limits.
//
// So the direction is scanned over the whole turn, starting at the load direction, by the sign of the inner
// moment across the load; every change of sign is closed in on and judged as an exit or an entry by its
// sense. Counted from outside, the exits less the entries beyond a moment on the ray are how often the curve
// winds round it, and a moment round which it winds is carried within the limits. The resistance is the
// first moment on the ray, going out from no load, where that count falls to zero: where the load leaves
// the admissible moments it reached first. Where the applied moment lies below the first entry (the
// prestress alone, or with too little load, crushes an edge), or no state crosses the ray at all, no state
// within the limits carries the load and there is no resistance. The tolerances of the iteration play no
// part: the search depends on the section, its strain limits and the load direction only.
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
// Accuracy of a crossing, relative to the largest moment of the scan: a closed-in state whose moment
// points further across the load is no crossing. Crossings whose moments along the load lie as close
// together are one crossing (mirror images of each other in a symmetric section).
constexpr double CROSSING_ACCURACY = 1.0e-6;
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

RayExit first_ray_exit(const RayCrossing* crossings, int n, double applied, double accuracy) {
    RayExit result;
    int order[RAY_CROSSINGS_MAX];
    n = std::min(n, RAY_CROSSINGS_MAX);
    // A moment round which the curve winds, in either sense, is carried: the moments of the states within
    // the limits are a continuous image of those states, and a point round which the image of their
    // boundary winds a non-zero number of times (a fold of the boundary winds clockwise) is the image of
    // some state inside. Only where the count is zero is no state known to carry it.
    int winding = 0;  // round a moment just above no load: exits less entries over the whole ray
    for (int i = 0; i < n; ++i) {
        order[i] = i;
        winding += crossings[i].sense;
    }
    std::sort(order, order + n, [&](int i, int j) { return crossings[i].along < crossings[j].along; });
    double entry = 0.0;  // the least moment carried within the limits: none when no load is carried
    for (int k = 0; k < n;) {
        // One crossing: the states whose moments along the load lie within the accuracy of the first.
        const double at = crossings[order[k]].along;
        int end = k, sense = 0;
        while (end < n && crossings[order[end]].along - at <= accuracy)
            sense += crossings[order[end++]].sense;
        const int beyond = winding - sense;
        if (winding == 0 && beyond != 0) entry = at;
        if (winding != 0 && beyond == 0) {
            // The ray leaves the admissible moments: of the states of the crossing the one that leaves
            // them, else the first.
            int pick = order[k];
            for (int i = k; i < end; ++i)
                if (crossings[order[i]].sense > 0) {
                    pick = order[i];
                    break;
                }
            result.index = pick;
            result.admissible = !(applied > 0.0 && applied < entry - accuracy);
            result.entry = entry;
            return result;
        }
        winding = beyond;
        k = end;
    }
    return result;
}

bool EquilibriumCall::evaluate_edges(float b, float rd, float rz) {
    BETA = b;
    turn_frame();
    DD = YMAX - YMIN;
    if (!(DD > 0.0f)) return false;
    edge_state(rd, rz);
    ++LG;
    if (calculation_aborted()) return false;
    inner_moments();
    return std::isfinite(DIF) && std::isfinite(TMX) && std::isfinite(TMY);
}

EquilibriumCall::EdgeSolution EquilibriumCall::limit_state_at(float b) {
    EdgeSolution s;
    s.beta = b;
    ++LW;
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
        // A failure state compressed over its whole depth lies beyond the codes' strain domain: there the
        // plane turns about the pivot, the strain at the pivot staying at the peak strain of the law, and
        // the strain of the lowest concrete fibre runs from 0 to that strain (the uniform state).
        const StrainPivot pivot = strain_pivot();
        const float rz_whole =
            pivot.applies ? static_cast<float>(static_cast<double>(RDG) *
                                               (1.0 - static_cast<double>(DD) / static_cast<double>(HH)))
                          : 0.0f;
        if (pivot.applies && rz < rz_whole) {
            double whole = 0.0;  // the edge on its limit and the lowest fibre at zero strain
            if (!force(RDG, rz_whole, whole)) return s;
            if (!(whole > 0.0)) {
                rz = rz_whole;  // the rounding of the root: the plane at the bound balances
            } else {
                double peak = 0.0;  // the whole section at the peak strain
                if (!force(pivot.strain, pivot.strain, peak) || peak > 0.0) return s;
                float lowest = 0.0f;
                if (!falsi(
                        [&](float x, double& fx) {
                            const PivotPlane p = pivot_plane(pivot, x);
                            return force(p.rd, p.rz, fx);
                        },
                        pivot.strain, 0.0f, peak, whole, lowest, f))
                    return s;
                const PivotPlane p = pivot_plane(pivot, lowest);
                rd = p.rd;
                rz = p.rz;
            }
        }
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

bool load_direction_scan_always = false;
LoadDirection LOAD_DIRECTION;

int EquilibriumCall::ray_crossings(EdgeSolution* found, int* sense, double& scale) {
    const double alfa = ALFA;
    auto wrap = [](double b) { return static_cast<float>(std::remainder(b, TWO_PI)); };
    int n = 0;
    auto keep = [&](const EdgeSolution& s, int sn) {
        if (n < RAY_CROSSINGS_MAX) {
            found[n] = s;
            sense[n++] = sn;
        }
    };
    scale = 0.0;

    // A section mirrored about its vertical axis under a moment about its horizontal axis (ALFA 0 or a half
    // turn): its other states come in mirrored pairs of equal moments, each of which also bends the section
    // about its vertical axis, which the load does not. The load keeps the state symmetric: the ray of the
    // load meets the admissible moments only at the state in its own direction (where it leaves them) and
    // at the state turned by half a turn (where it enters them), each where it points along the load. Both
    // may point against it: a section whose prestress bends it downward beyond any state that a strain plane
    // curved the other way reaches (a prestressed bottom flange under an upward moment) carries no moment
    // in the load's direction at all, and the ray meets no state (none found, with the scale of the two).
    // Made for sections whose two states carry a moment; a state without one leaves the crossings unknown
    // (the angle iteration searches then, as for an unsymmetric section whose scan has a gap).
    const bool symmetric = std::fabs(std::sin(alfa)) < 1.0e-6 && mirror_symmetric();
    if (symmetric && !load_direction_scan_always) {
        EdgeSolution along = limit_state_at(ALFA);
        if (calculation_aborted()) return -1;
        const EdgeSolution against = limit_state_at(wrap(alfa + 0.5 * TWO_PI));
        if (calculation_aborted()) return -1;
        if (!along.ok) return -1;
        if (!(along.along > 0.0)) {
            // Both states clearly against the load: the ray meets none. Any other state that does not point
            // along it (no moment at all, as a section without steel and tensile strength has) leaves the
            // crossings unknown.
            if (!(along.along < 0.0 && against.ok && against.along < 0.0)) return -1;
            scale = std::max(-along.along, -against.along);
            return 0;
        }
        along.across = 0.0;
        scale = along.along;
        keep(along, 1);
        if (against.ok && against.along > 0.0) {
            EdgeSolution s = against;
            s.across = 0.0;
            keep(s, -1);
        }
        return n;
    }

    EdgeSolution scan[SCAN_DIRECTIONS];
    for (int k = 0; k < SCAN_DIRECTIONS; ++k) {
        scan[k] = limit_state_at(wrap(alfa + TWO_PI * k / SCAN_DIRECTIONS));
        if (calculation_aborted()) return -1;
        // A direction without a state leaves a gap in the curve: how often it winds is not known.
        if (!scan[k].ok) return -1;
        scale = std::max(scale, std::hypot(scan[k].along, scan[k].across));
    }
    for (int k = 0; k < SCAN_DIRECTIONS; ++k) {
        const EdgeSolution& lo = scan[k];
        const EdgeSolution& hi = scan[(k + 1) % SCAN_DIRECTIONS];
        if (!(lo.along > 0.0 || hi.along > 0.0)) continue;
        // A change of sign of the moment across the load; a moment exactly along it counts as turned to the
        // positive side, so that it lies in one bracket.
        if ((lo.across < 0.0) == (hi.across < 0.0)) continue;
        // Close in on it: regula falsi with the Illinois modification on the direction.
        double a = alfa + TWO_PI * k / SCAN_DIRECTIONS, bb = a + TWO_PI / SCAN_DIRECTIONS;
        EdgeSolution sa = lo, sb = hi;
        int side = 0;
        double fa = sa.across, fb = sb.across;
        for (int step = 0; step < DIRECTION_STEPS && bb - a > DIRECTION_WIDTH; ++step) {
            double t = fa / (fa - fb);
            if (!(t > 0.0 && t < 1.0)) t = 0.5;
            const double c = a + t * (bb - a);
            const EdgeSolution sc = limit_state_at(wrap(c));
            if (calculation_aborted()) return -1;
            if (!sc.ok) return -1;
            if (sc.across == 0.0 || std::fabs(sc.across) <= 1.0e-9 * scale) {
                sa = sb = sc;
                break;
            }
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
        }
        const EdgeSolution& root = std::fabs(sa.across) <= std::fabs(sb.across) ? sa : sb;
        if (!(root.along > 0.0)) continue;  // the crossing of the ray against the load
        // A crossing not closed in on to its accuracy (the moment jumps across the ray) is no state that
        // points along the load.
        if (std::fabs(root.across) > CROSSING_ACCURACY * scale) return -1;
        if (symmetric) {
            // The scan of a symmetric section (tests): the states of the symmetric load path alone.
            const double turn = std::remainder(static_cast<double>(root.beta) - alfa, TWO_PI);
            if (std::fabs(std::sin(turn)) > 1.0e-3) continue;
            keep(root, std::cos(turn) > 0.0 ? 1 : -1);
            continue;
        }
        // Its moment turns across the ray in the sense of b: the ray leaves the admissible moments there.
        keep(root, lo.across < 0.0 ? 1 : -1);
    }
    return n;
}

LoadDirectionState EquilibriumCall::state_in_load_direction() {
    // A uniform failure or limit state has no governing edge apart from the other.
    if (LZENTR == 1 || !(AE > 0.0f) || !(DD > 0.0f)) return LoadDirectionState::NotFound;
    const int kept_lw = LW, kept_lg = LG;
    const LoadDirectionState found = search_load_direction();
    // The counts stay those of the iteration whose state was replaced.
    LW = kept_lw;
    LG = kept_lg;
    return found;
}

LoadDirectionState EquilibriumCall::search_load_direction() {
    KeptState kept;
    keep_state(kept);
    const int kept_li = LI;
    LI = 0;  // the trial planes are not traced
    auto give_up = [&](LoadDirectionState outcome) {
        LI = kept_li;
        if (!calculation_aborted()) restore_state(kept);
        return outcome;
    };

    EdgeSolution found[RAY_CROSSINGS_MAX];
    RayCrossing crossings[RAY_CROSSINGS_MAX];
    int sense[RAY_CROSSINGS_MAX];
    double scale = 0.0;
    const int n = ray_crossings(found, sense, scale);
    if (n < 0) return give_up(LoadDirectionState::NotFound);
    for (int i = 0; i < n; ++i) crossings[i] = RayCrossing{found[i].along, sense[i]};
    // Only a call of the failure state alone asks whether its applied moment is carried: the other calls
    // take the resistance of the section in the load direction.
    const bool loaded = STEU.LU > 0 && !(LAST.RMX == 0.0f && LAST.RMY == 0.0f);
    const double applied = loaded ? static_cast<double>(RM) : 0.0;
    const RayExit exit = first_ray_exit(crossings, n, applied, CROSSING_ACCURACY * scale);
    LOAD_DIRECTION.least_admissible = static_cast<float>(exit.entry);
    // No state of the scan crosses the ray while the states all round were found: the load direction lies
    // beyond every moment the section carries within its limits.
    if (exit.index < 0)
        return give_up(n == 0 && scale > 0.0 ? LoadDirectionState::NotAdmissible
                                             : LoadDirectionState::NotFound);
    if (!exit.admissible) return give_up(LoadDirectionState::NotAdmissible);

    // The state found becomes the state of the call.
    const EdgeSolution& best = found[exit.index];
    if (!evaluate_edges(best.beta, best.rd, best.rz)) return give_up(LoadDirectionState::NotFound);
    LI = kept_li;
    // The curvature case follows the frame: turned by half a turn against the load direction or not.
    const bool turned = std::cos(static_cast<double>(BETA) - static_cast<double>(ALFA)) < 0.0;
    if (turned)
        LUMK = std::max(LUMK, 1);
    else if (LUMK > 0)
        LUMK = 0;
    angle_values();
    TM = M();
    return LoadDirectionState::Found;
}

Step EquilibriumCall::failure_state_first() {
    // The failure state alone, under an applied moment: the search in the load direction needs no state
    // of the angle iteration, and it decides also where the iteration would wander or run out of steps.
    // Its counts are the directions and the trial planes it looked at. Where it finds no state at the
    // limits, the angle iteration searches from its start.
    LW = LG = 0;
    LZENTR = 0;
    const LoadDirectionState found = search_load_direction();
    if (calculation_aborted()) return Step::Return;
    if (found == LoadDirectionState::NotFound) {
        // The iteration's own search, from its start.
        LW = LG = 0;
        BETA = ALFA;
        return Step::AngleHead;
    }
    LR = -1;
    LBR = -1;
    if (found == LoadDirectionState::NotAdmissible) {
        // No state within the limits carries the load: no failure state, no compression body.
        return no_admissible_state(true);
    }
    copy_failure_state();
    return Step::FinalBody;
}

bool EquilibriumCall::settle_by_load_direction(Step& next) {
    // The search from the section alone decides where the iteration gives up: a state it finds is the
    // state of the pass, and where no state within the limits has its moment in the load direction the
    // pass has none. Once per call: a state it found that the iteration then gives up on ends in the abort.
    if (TVR == 2 || (LBR != 0 && LBR != -1) || settled_by_search) return false;
    settled_by_search = true;
    const LoadDirectionState found = state_in_load_direction();
    if (calculation_aborted()) {
        next = Step::Return;
        return true;
    }
    if (found == LoadDirectionState::NotAdmissible) {
        next = no_admissible_state(LBR == 0);
        return true;
    }
    if (found == LoadDirectionState::Found) {
        next = LBR == 0 ? Step::A11 : Step::A11Limit;
        return true;
    }
    return false;
}

Step EquilibriumCall::no_admissible_state(bool failure) {
    LOAD_DIRECTION.admissible = false;
    if (failure) {
        BRCH = Brch{};
        BRCH.BETU = ALFA;
    } else {
        GREN = Gren{};
        GREN.BETG = ALFA;
    }
    LR = -1;
    LBR = failure ? -1 : 1;
    LM = NO_ADMISSIBLE_STATE;
    return Step::Return;
}

}  // namespace talvor
