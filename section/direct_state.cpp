// Section equilibrium: the direct search of the state under the applied moment, for the states that the
// search of the limit edge strains loses.
//
// That search holds one edge strain on a target and moves the targets by decade steps. It cannot reach a
// plane whose steel edge lies in compression next to the compression edge: a section bent against the load
// by the moment of its prestress, whose frame is turned by half a turn, has its tendon there, and its
// concrete target stays at the peak strain. Such states, and those the search gives up or stalls on, are
// found here from the strain plane itself. Along the signed curvature in the load direction (negative:
// the frame turned by half a turn) the moment rises steadily from the bent-back states through the uniform
// strain to the limit state; for each curvature the strain at the compression edge that balances the normal
// force is found by bisection, the curvature that carries the applied moment by bisection on the moment,
// and the neutral axis is turned until the inner moment points in the load direction. Every plane is
// evaluated by the strain state evaluation of the equilibrium itself.
#include <algorithm>
#include <cmath>

#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// Points of the scan of the compression-edge strain between 0 and the ultimate strain of the law.
constexpr int EDGE_SCAN = 8;
// Bisections of one root; far more than the 4-byte strains can be told apart by.
constexpr int BISECTIONS = 80;
// Doublings of the curvature from the smallest one on; 2^40 times a strain difference of 1e-6 over the
// depth lies far beyond any limit state.
constexpr int DOUBLINGS = 40;
// Secant steps of the neutral-axis angle from the load direction, and the angles of the scan of half a turn.
constexpr int SECANT_STEPS = 6;
constexpr int ANGLE_SCAN = 12;
// Halvings of the angle between one with a state and one without.
constexpr int BOUNDARY_STEPS = 8;
// Trial planes of one direct search: a state is found with a few hundred, across a scan of the angle with
// a few thousand; a search that needs far more than that has not got one to find.
constexpr int DIRECT_BUDGET = 30000;
// Strain difference over the lever of the edge strains of the first curvature tried beside the uniform
// state; the curvatures below it are reached by closing in on the moment.
constexpr float FIRST_SPREAD = 1.0e-6f;

// An angle brought into -pi..pi.
float wrapped(float a, float PI) {
    return std::remainder(a, 2.0f * PI);
}

}  // namespace

// One trial plane in the current frame: the strain rd at the compression edge and the curvature k >= 0.
// A plane whose edge strains are equal in 4-byte reals is the uniform state; every other plane is evaluated
// with its curvature, however small, so that the moment passes through the uniform state without a step
// (a prestressed section whose applied moment the prestress nearly balances has its state there). The
// force residual is left in DIF. false when the evaluation aborted the calculation.
bool EquilibriumCall::direct_plane(float rd, float k) {
    LG += 1;
    --direct_budget;
    const float rz = rd + k * DD;
    edge_state(rd, rz);
    return !calculation_aborted();
}

// Force equilibrium at the curvature k of the current frame: the compression-edge strain between 0 and the
// ultimate strain of the deformation law, the root nearest to 0 (the loading path). 1 found (the state is
// evaluated), 0 no equilibrium at this curvature, -1 calculation aborted.
int EquilibriumCall::direct_force(float k) {
    auto reference = [&]() {
        if (DB != 0.0f) return DB;
        if (Z != 0.0f) return Z;
        return -0.001f * FKR;
    };
    auto balanced = [&](float share) {
        return std::fabs(DIF) <= share * DIFZ / FAKZ * std::fabs(reference());
    };
    if (direct_budget <= 0) return 0;
    float hi = 0.0f;
    if (!direct_plane(hi, k)) return -1;
    float fhi = DIF;
    if (fhi <= 0.0f) return balanced(1.0f) ? 1 : 0;
    float lo = hi, flo = fhi;
    bool bracket = false;
    for (int j = 1; j <= EDGE_SCAN && !bracket; ++j) {
        lo = DEHN.EPSDU * static_cast<float>(j) / static_cast<float>(EDGE_SCAN);
        if (!direct_plane(lo, k)) return -1;
        flo = DIF;
        if (flo <= 0.0f) {
            bracket = true;
        } else {
            hi = lo;
            fhi = flo;
        }
    }
    if (!bracket) return 0;
    if (flo == 0.0f) return 1;
    // Regula falsi with the Illinois halving between hi (tension too large) and lo (compression).
    int side = 0;
    for (int n = 0; n < BISECTIONS; ++n) {
        float x = hi - fhi * (hi - lo) / (fhi - flo);
        if (!(x < hi && x > lo)) x = 0.5f * (hi + lo);
        if (x == hi || x == lo) break;
        if (!direct_plane(x, k)) return -1;
        const float fx = DIF;
        if (balanced(0.1f)) return 1;
        if (fx > 0.0f) {
            hi = x;
            fhi = fx;
            if (side == 1) flo *= 0.5f;
            side = 1;
        } else {
            lo = x;
            flo = fx;
            if (side == -1) fhi *= 0.5f;
            side = -1;
        }
    }
    // The bracket is as narrow as the strains allow: the side with the smaller residual.
    const float x = (std::fabs(fhi) < std::fabs(flo)) ? hi : lo;
    if (!direct_plane(x, k)) return -1;
    return balanced(1.0f) ? 1 : 0;
}

// The state at the neutral-axis angle b and the signed curvature s in the load direction: for s < 0 the
// frame is turned by half a turn. g is the inner moment along the load direction minus RM, dev the angle
// of the inner moment vector from the load direction. Status as direct_force.
int EquilibriumCall::direct_state(float b, float s, float& g, float& dev) {
    BETA = (s < 0.0f) ? wrapped(b + PI, PI) : wrapped(b, PI);
    turn_frame();
    DD = YMAX - YMIN;
    if (DD <= 0.0f) return 0;
    const int status = direct_force(std::fabs(s));
    if (status != 1) return status;
    inner_moments();
    const float theta = BETA + std::atan2(TMY, TMX);
    dev = wrapped(theta - ALFA, PI);
    g = M() * std::cos(dev) - RM;
    return 1;
}

// The curvature at the angle b that carries the applied moment. Status as direct_force; on 1 the state
// at s is evaluated.
int EquilibriumCall::direct_curvature(float b, float& s, float& dev) {
    const float tolerance = DDD / FAKD * RM;
    float g0 = 0.0f;
    s = 0.0f;
    int status = direct_state(b, 0.0f, g0, dev);
    if (status != 1) return status;
    if (std::fabs(g0) <= 0.2f * tolerance) return 1;

    // Outwards from the uniform state in the direction of the missing moment until the moment passes RM.
    const float dir = (g0 < 0.0f) ? 1.0f : -1.0f;
    float s_ok = 0.0f, g_ok = g0, s_far = 0.0f, g_far = 0.0f;
    bool bracket = false;
    float s_bad = 0.0f;
    float trial = dir * 2.0f * FIRST_SPREAD / std::fmax(HH, 0.01f);
    for (int n = 0; n < DOUBLINGS && !bracket && s_bad == 0.0f; ++n, trial *= 2.0f) {
        float g = 0.0f;
        status = direct_state(b, trial, g, dev);
        if (status < 0) return status;
        if (status == 0) {
            s_bad = trial;
        } else if (g * g_ok <= 0.0f) {
            bracket = true;
            s_far = trial;
            g_far = g;
        } else {
            s_ok = trial;
            g_ok = g;
        }
    }
    // Beyond the curvatures with an equilibrium: close in on their end for a moment that passes RM.
    for (int n = 0; n < BISECTIONS && !bracket && s_bad != 0.0f; ++n) {
        const float mid = 0.5f * (s_ok + s_bad);
        if (mid == s_ok || mid == s_bad) break;
        float g = 0.0f;
        status = direct_state(b, mid, g, dev);
        if (status < 0) return status;
        if (status == 0) {
            s_bad = mid;
        } else if (g * g_ok <= 0.0f) {
            bracket = true;
            s_far = mid;
            g_far = g;
        } else {
            s_ok = mid;
            g_ok = g;
        }
    }
    if (!bracket) return 0;

    // Regula falsi with the Illinois halving on the moment between s_ok and s_far.
    float best_s = s_far, best_g = g_far;
    if (std::fabs(g_ok) < std::fabs(best_g)) {
        best_s = s_ok;
        best_g = g_ok;
    }
    int side = 0;
    for (int n = 0; n < BISECTIONS && std::fabs(best_g) > 0.2f * tolerance; ++n) {
        float x = s_ok - g_ok * (s_ok - s_far) / (g_ok - g_far);
        const float lo = std::fmin(s_ok, s_far), hi = std::fmax(s_ok, s_far);
        if (!(x > lo && x < hi)) x = 0.5f * (s_ok + s_far);
        if (x == s_ok || x == s_far) break;
        float g = 0.0f;
        status = direct_state(b, x, g, dev);
        if (status < 0) return status;
        if (status == 0) return 0;
        if (std::fabs(g) < std::fabs(best_g)) {
            best_s = x;
            best_g = g;
        }
        if (g * g_ok > 0.0f) {
            s_ok = x;
            g_ok = g;
            if (side == 1) g_far *= 0.5f;
            side = 1;
        } else {
            s_far = x;
            g_far = g;
            if (side == -1) g_ok *= 0.5f;
            side = -1;
        }
    }
    s = best_s;
    float g = 0.0f;
    status = direct_state(b, s, g, dev);
    if (status != 1) return status;
    return moment_test(g) ? 1 : 0;
}

// The neutral-axis angle b (and the curvature s at it) at which the inner moment points in the load
// direction within the angle tolerance. Status as direct_force; on 1 the state is evaluated.
int EquilibriumCall::direct_angle(float& b, float& s) {
    auto within = [&](float d) { return static_cast<float>(INT_SAT(FAKW * std::fabs(d))) <= DIFWW; };
    float dev = 0.0f;

    // 1. From the load direction by the secant: a few steps where the section is nearly symmetric to it.
    b = ALFA;
    float b_prev = 0.0f, dev_prev = 0.0f;
    for (int n = 0; n < SECANT_STEPS; ++n) {
        const int status = direct_curvature(b, s, dev);
        if (status < 0) return status;
        if (status == 0) break;
        if (within(dev)) return 1;
        float next = b - dev;
        if (n > 0 && dev != dev_prev) next = b - dev * (b - b_prev) / (dev - dev_prev);
        if (!(std::fabs(wrapped(next - ALFA, PI)) <= 0.25f * PI)) break;
        b_prev = b;
        dev_prev = dev;
        b = next;
    }

    // 2. Half a turn in steps of 15 degrees (the other half is the same planes with the curvature turned
    //    round), for a change of sign of the deviation nearest to the load direction; then regula falsi.
    float bj[ANGLE_SCAN + 1], dj[ANGLE_SCAN + 1];
    bool ok[ANGLE_SCAN + 1];
    for (int j = 0; j < ANGLE_SCAN; ++j) {
        bj[j] = ALFA - 0.5f * PI + PI * static_cast<float>(j) / static_cast<float>(ANGLE_SCAN);
        const int status = direct_curvature(bj[j], s, dj[j]);
        if (status < 0) return status;
        ok[j] = status == 1;
        if (ok[j] && within(dj[j])) {
            b = bj[j];
            return 1;
        }
    }
    bj[ANGLE_SCAN] = bj[0] + PI;
    dj[ANGLE_SCAN] = dj[0];
    ok[ANGLE_SCAN] = ok[0];
    // Between an angle with a state and one without, close in on the end of the states: the sign of the
    // deviation may change before it.
    for (int j = 0; j < ANGLE_SCAN; ++j) {
        if (ok[j] == ok[j + 1]) continue;
        float good = ok[j] ? bj[j] : bj[j + 1], bad = ok[j] ? bj[j + 1] : bj[j];
        const float dgood = ok[j] ? dj[j] : dj[j + 1];
        for (int n = 0; n < BOUNDARY_STEPS; ++n) {
            const float mid = 0.5f * (good + bad);
            float d = 0.0f;
            const int status = direct_curvature(mid, s, d);
            if (status < 0) return status;
            if (status == 0) {
                bad = mid;
                continue;
            }
            if (within(d)) {
                b = mid;
                return 1;
            }
            if (d * dgood < 0.0f && std::fabs(d) < 0.5f * PI) {
                // A change of sign before the end: that interval stands for the pair.
                if (ok[j]) {
                    bj[j + 1] = mid;
                    dj[j + 1] = d;
                    ok[j + 1] = true;
                } else {
                    bj[j] = mid;
                    dj[j] = d;
                    ok[j] = true;
                }
                break;
            }
            good = mid;
        }
    }
    int best = -1;
    for (int j = 0; j < ANGLE_SCAN; ++j) {
        if (!ok[j] || !ok[j + 1] || dj[j] * dj[j + 1] >= 0.0f) continue;
        if (std::fabs(dj[j]) > 0.5f * PI || std::fabs(dj[j + 1]) > 0.5f * PI) continue;  // a wrap, not a root
        const float mid = 0.5f * (bj[j] + bj[j + 1]) - ALFA;
        if (best < 0 || std::fabs(mid) < std::fabs(0.5f * (bj[best] + bj[best + 1]) - ALFA)) best = j;
    }
    if (best < 0) return 0;
    float lo = bj[best], flo = dj[best], hi = bj[best + 1], fhi = dj[best + 1];
    int side = 0;
    for (int n = 0; n < BISECTIONS; ++n) {
        float x = lo - flo * (lo - hi) / (flo - fhi);
        if (!(x > lo && x < hi)) x = 0.5f * (lo + hi);
        if (x == lo || x == hi) break;
        const int status = direct_curvature(x, s, dev);
        if (status != 1) return status;
        if (within(dev)) {
            b = x;
            return 1;
        }
        if (dev * flo > 0.0f) {
            lo = x;
            flo = dev;
            if (side == 1) fhi *= 0.5f;
            side = 1;
        } else {
            hi = x;
            fhi = dev;
            if (side == -1) flo *= 0.5f;
            side = -1;
        }
    }
    return 0;
}

// The direct search: true when the state under the applied moment was found and is evaluated, with the
// values the angle iteration leaves on an accepted state. Otherwise the state that the search of the limit
// edge strains left is restored.
bool EquilibriumCall::search_state_directly() {
    // The moment tolerance starts as the force tolerance, as at the start of the applied-moment pass.
    if (FAKD == 0.0f) {
        DDD = DIFZ;
        FAKD = FAKZ;
    }
    // The last state of the search of the limit edge strains, as the final body and the callers read it.
    KeptState kept;
    keep_state(kept);
    const int kept_li = LI;
    LI = 0;  // the trial planes are not traced
    direct_budget = DIRECT_BUDGET;

    float b = ALFA, s = 0.0f;
    const bool found = direct_angle(b, s) == 1;
    LI = kept_li;
    if (calculation_aborted()) return false;
    if (!found) {
        // Back to that state, in its frame: the state was not found, and no trial plane stands for it.
        restore_state(kept);
        return false;
    }

    // The values of an accepted angle state (inner moments and angles as the moment test forms them).
    LUMK = (s < 0.0f) ? 1 : 0;
    angle_values();
    TM = M();
    LR = 5;
    LM = 0;
    write_accepted_block();
    return true;
}

}  // namespace talvor
