// Section equilibrium: the state that the iterations accept, converged to an accuracy of its own.
//
// The iterations accept the first state whose residuals of force, moment and angle lie within the
// tolerances of the input. Where in that band a state lands jumps from one input to the next, and the
// stiffnesses of a cracked or prestressed section react far more strongly than the residuals do: the
// stiffness rows of neighbouring sections or loads would differ by more than the physics. So the accepted
// state is converged further, to an accuracy that depends on no input: Newton steps on the strain plane
//     eps(x, y) = e0 + kx * (x - xc) + ky * (y - yc)
// in section axes (xc, yc the middle of the outline's bounding box), whose three unknowns are smooth
// through the uniform strain as well, against the three equations of the state. A state under the applied
// moment balances the normal force and carries the applied moment vector (both components); a failure or
// limit state keeps its governing edge strain on its target and balances the normal force with the inner
// moment pointing in the load direction. Every plane is evaluated by the strain state evaluation of the
// equilibrium itself, so the converged state is the same kind of state, only nearer to the equilibrium.
// A refinement that does not converge near the accepted state leaves that state as it was.
#include <algorithm>
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"
#include "section/equilibrium_call.h"

namespace talvor {

namespace {

// Newton steps of one refinement; the accepted state lies within a few per mille of the equilibrium, so a
// handful of steps reach the evaluation's own accuracy.
constexpr int REFINE_STEPS = 12;
// Halvings of a Newton step that does not lower the residual.
constexpr int STEP_HALVINGS = 6;
// Relative residual at which the state counts as converged: far below every tolerance of the input and
// above the rounding of the 4-byte forces and strains.
constexpr double CONVERGED = 2.0e-6;
// Relative residual beyond which a refined state is not taken: the evaluation's rounding lies below it.
constexpr double ACCEPTABLE = 2.0e-5;
// Change of the edge strains, relative to the largest of them, beyond which the refined state is no
// longer the neighbour of the accepted one (another branch of the equilibrium).
constexpr double NEIGHBOUR = 0.25;
// Relative finite-difference step of the Jacobian.
constexpr double DIFFERENCE_STEP = 1.0e-4;
// Angle [rad] within which the converged neutral axis is taken in the accepted direction or square to the
// load: a section under a load along its axis of symmetry keeps its neutral axis square to the load, and
// the converged direction differs from it only by the rounding of the reals.
constexpr double SNAP_ANGLE = 1.0e-5;

struct Plane {
    double e0 = 0, kx = 0, ky = 0;
};

// Gauss elimination with partial pivoting of a 3x3 system; false when it is singular.
bool solve3(double A[3][3], double b[3], double x[3]) {
    int p[3] = {0, 1, 2};
    for (int c = 0; c < 3; ++c) {
        int best = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::fabs(A[p[r]][c]) > std::fabs(A[p[best]][c])) best = r;
        std::swap(p[c], p[best]);
        const double piv = A[p[c]][c];
        if (!(std::fabs(piv) > 0.0) || !std::isfinite(piv)) return false;
        for (int r = c + 1; r < 3; ++r) {
            const double f = A[p[r]][c] / piv;
            for (int k = c; k < 3; ++k) A[p[r]][k] -= f * A[p[c]][k];
            b[p[r]] -= f * b[p[c]];
        }
    }
    for (int c = 2; c >= 0; --c) {
        double s = b[p[c]];
        for (int k = c + 1; k < 3; ++k) s -= A[p[c]][k] * x[k];
        x[c] = s / A[p[c]][c];
        if (!std::isfinite(x[c])) return false;
    }
    return true;
}

double norm(const double r[3]) {
    return std::max({std::fabs(r[0]), std::fabs(r[1]), std::fabs(r[2])});
}

}  // namespace

// The last state of the call, as the final body and the callers read it, kept while trial planes are
// evaluated and restored when none of them stands for it.
void EquilibriumCall::keep_state(KeptState& k) const {
    k.verf = VERF;
    k.aldi = ALDI;
    k.lumk = LUMK;
    k.lzentr = LZENTR;
    k.nz = NZ;
    k.nd = ND;
    k.r = R;
    k.dd = DD;
    k.bmx = BMX;
    k.bmy = BMY;
    const int NDD = std::min(DIMS.NDD, NDD_), NF = DIMS.NF, NV = DIMS.NV;
    for (int I = 1; I <= NDD; ++I) {
        k.XD[I - 1] = fr.XD(I);
        k.YD[I - 1] = fr.YD(I);
    }
    for (int I = 1; I <= NF; ++I) {
        k.SIGE[I - 1] = bars.SIGE(I);
        k.EMF1[I - 1] = bars.EMF(I, 1);
        k.EMF2[I - 1] = bars.EMF(I, 2);
    }
    for (int I = 1; I <= NV; ++I) {
        k.SIGV[I - 1] = tendons.SIGV(I);
        k.EMV1[I - 1] = tendons.EMV(I, 1);
        k.EMV2[I - 1] = tendons.EMV(I, 2);
    }
}

void EquilibriumCall::restore_state(const KeptState& k) {
    VERF = k.verf;
    ALDI = k.aldi;
    LUMK = k.lumk;
    LZENTR = k.lzentr;
    NZ = k.nz;
    ND = k.nd;
    R = k.r;
    DD = k.dd;
    BMX = k.bmx;
    BMY = k.bmy;
    turn_frame();
    const int NDD = std::min(DIMS.NDD, NDD_), NF = DIMS.NF, NV = DIMS.NV;
    for (int I = 1; I <= NDD; ++I) {
        fr.XD(I) = k.XD[I - 1];
        fr.YD(I) = k.YD[I - 1];
    }
    for (int I = 1; I <= NF; ++I) {
        bars.SIGE(I) = k.SIGE[I - 1];
        bars.EMF(I, 1) = k.EMF1[I - 1];
        bars.EMF(I, 2) = k.EMF2[I - 1];
    }
    for (int I = 1; I <= NV; ++I) {
        tendons.SIGV(I) = k.SIGV[I - 1];
        tendons.EMV(I, 1) = k.EMV1[I - 1];
        tendons.EMV(I, 2) = k.EMV2[I - 1];
    }
}

// One plane of the refinement, given in section axes about (xc, yc): the frame of its gradient, its edge
// strains and their evaluation. A plane whose edge strains are equal in 4-byte reals is the uniform state
// at that strain; every other plane is evaluated with its curvature, however small, so that the states
// pass through the uniform one without a step. false when the plane has no lever or the evaluation
// aborted the calculation.
bool EquilibriumCall::evaluate_plane(double e0, double kx, double ky, double xc, double yc) {
    const double ae = std::hypot(kx, ky);
    if (ae > 0.0) {
        // The angle is counted from the accepted one, so that it stays on the same side of the half turns
        // the iterations compare it with; or it is the direction the final plane is given.
        const double d = std::remainder(std::atan2(-kx, ky) - static_cast<double>(refine_beta0),
                                        2.0 * 3.14159265358979323846);
        BETA = refine_direction ? refine_beta : static_cast<float>(static_cast<double>(refine_beta0) + d);
    }
    turn_frame();
    DD = YMAX - YMIN;
    if (!(DD > 0.0f)) return false;
    const double c = std::cos(static_cast<double>(BETA)), s = std::sin(static_cast<double>(BETA));
    const double ycn = c * yc - s * xc;  // the reference point's ordinate in the frame
    const float rd = static_cast<float>(e0 + ae * (static_cast<double>(YMIN) - ycn));
    const float rz = static_cast<float>(e0 + ae * (static_cast<double>(YMAX) - ycn));
    if (!std::isfinite(rd) || !std::isfinite(rz)) return false;
    edge_state(rd, rz);
    if (calculation_aborted()) return false;
    inner_moments();
    return true;
}

int& EquilibriumCall::tolerance_flag() {
    return LBR == 0 ? TOLG.BRU : LBR < 0 ? TOLG.GRE : TOLG.ZUS;
}

void EquilibriumCall::note_not_converged(double residual) {
    tolerance_flag() = 1;
    const float value = static_cast<float>(std::min(residual, 1.0e30));
    recio::write(EINAUS.KRW,
                 "( ' Hinweis: Zustand des Querschnitts nur auf die Toleranzen genau, Restfehler' 1P E9.2 )",
                 value);
}

bool EquilibriumCall::refine_state(RefineKind kind) {
    // A state under the applied moment that stands at the limit moment, or a pass with a state given up,
    // has no equilibrium near it to converge to.
    if (AE < 0.0f || DD <= 0.0f) return false;
    // A uniform failure or limit state has no governing edge apart from the other.
    if (kind == RefineKind::Limit && (LZENTR == 1 || AE == 0.0f)) return false;
    tolerance_flag() = 0;
    const int NB = DIMS.NB;
    float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
    int imax = 0, imin = 0;
    MIMA(XB, NB, xmax, xmin, imax, imin);
    MIMA(YB, NB, ymax, ymin, imax, imin);
    const double xc = 0.5 * static_cast<double>(xmin + xmax), yc = 0.5 * static_cast<double>(ymin + ymax);

    // The accepted plane in section axes.
    const double c0 = std::cos(static_cast<double>(BETA)), s0 = std::sin(static_cast<double>(BETA));
    const double ae0 = static_cast<double>(AE);
    const double ycn0 = c0 * yc - s0 * xc;
    Plane p0;
    p0.kx = -ae0 * s0;
    p0.ky = ae0 * c0;
    p0.e0 = static_cast<double>(RD) + ae0 * (ycn0 - static_cast<double>(YMIN));
    const float beta0 = BETA;
    refine_beta0 = BETA;
    const double rd0 = RD, rz0 = RZ;

    // The governing edge of a failure or limit state: its strain stays on its target.
    const bool held_concrete = kind == RefineKind::Limit && LD == -1;
    const double held = held_concrete ? rd0 : rz0;

    KeptState kept;
    keep_state(kept);
    const int kept_li = LI;
    LI = 0;  // the trial planes are not traced

    // Scales: the forces of the state, the moment of the load or of the forces over the depth.
    const double Nref =
        std::max({std::fabs(static_cast<double>(DB)), std::fabs(static_cast<double>(Z)),
                  std::fabs(static_cast<double>(ZB)), std::fabs(static_cast<double>(LAST.ANK)),
                  1.0e-3 * static_cast<double>(FKR)});
    const double Mref =
        std::max(static_cast<double>(TMA == 0.0f ? 0.0f : RM), 0.1 * Nref * static_cast<double>(HH));
    const double estrain = std::max({std::fabs(rd0), std::fabs(rz0), 1.0e-4});
    const double scale[3] = {estrain, estrain / static_cast<double>(HH), estrain / static_cast<double>(HH)};
    const double RMX = LAST.RMX, RMY = LAST.RMY;
    const double alfa = ALFA;

    // Residuals of a plane: force, and either both moment components or the held edge and the direction.
    auto residual = [&](const Plane& p, double r[3]) -> bool {
        if (!evaluate_plane(p.e0, p.kx, p.ky, xc, yc)) return false;
        const double b = BETA, tmx = TMX, tmy = TMY;
        const double mgx = tmx * std::cos(b) - tmy * std::sin(b);
        const double mgy = tmx * std::sin(b) + tmy * std::cos(b);
        r[0] = static_cast<double>(DIF) / Nref;
        if (kind == RefineKind::Applied) {
            r[1] = (mgx - (TMA == 0.0f ? 0.0 : RMX)) / Mref;
            r[2] = (mgy - (TMA == 0.0f ? 0.0 : RMY)) / Mref;
        } else {
            // Perpendicular component of the inner moment to the load direction, and the held edge strain;
            // a failure state compressed over its whole depth holds the pivot strain instead (the codes'
            // domain: the nearer of the two bounds to being passed is the one held).
            r[1] = (-mgx * std::sin(alfa) + mgy * std::cos(alfa)) / Mref;
            double edge = (held_concrete ? static_cast<double>(RD) : static_cast<double>(RZ)) - held;
            if (held_concrete) {
                const StrainPivot pv = strain_pivot();
                if (pv.applies) edge = std::min(edge, strain_at_pivot(pv) - static_cast<double>(pv.strain));
            }
            r[2] = edge / estrain;
        }
        return std::isfinite(r[0]) && std::isfinite(r[1]) && std::isfinite(r[2]);
    };

    Plane p = p0, best = p0;
    double r[3];
    bool ok = residual(p, r);
    bool moved = false;
    double best_norm = ok ? norm(r) : 1.0e30;
    const double accepted_norm = best_norm;
    for (int n = 0; ok && n < REFINE_STEPS && norm(r) > CONVERGED; ++n) {
        // Jacobian by forward differences.
        double J[3][3];
        bool jac = true;
        for (int k = 0; k < 3 && jac; ++k) {
            Plane q = p;
            const double h = DIFFERENCE_STEP * scale[k];
            (k == 0 ? q.e0 : k == 1 ? q.kx : q.ky) += h;
            double rq[3];
            if (!residual(q, rq)) {
                jac = false;
                break;
            }
            for (int i = 0; i < 3; ++i) J[i][k] = (rq[i] - r[i]) / h;
        }
        if (!jac) break;
        double rhs[3] = {-r[0], -r[1], -r[2]}, d[3];
        if (!solve3(J, rhs, d)) break;
        double t = 1.0;
        bool lowered = false;
        for (int h = 0; h <= STEP_HALVINGS; ++h, t *= 0.5) {
            Plane q{p.e0 + t * d[0], p.kx + t * d[1], p.ky + t * d[2]};
            double rq[3];
            if (residual(q, rq) && norm(rq) < norm(r)) {
                p = q;
                moved = true;
                for (int i = 0; i < 3; ++i) r[i] = rq[i];
                lowered = true;
                break;
            }
        }
        if (!lowered) break;
        if (norm(r) < best_norm) {
            best_norm = norm(r);
            best = p;
        }
    }
    if (calculation_aborted()) {
        LI = kept_li;
        return false;
    }
    // Converged as it was accepted: the state stays exactly as it is. A state that no step brought
    // nearer stays too, and the control window says that it holds only to the tolerances.
    if (!moved) {
        LI = kept_li;
        restore_state(kept);
        if (accepted_norm > ACCEPTABLE) note_not_converged(accepted_norm);
        return false;
    }

    // The refined state stands when it is converged and the neighbour of the accepted one. Its neutral
    // axis takes the accepted direction or that square to the load where it lies within SNAP_ANGLE of it
    // and the state stays converged so.
    bool taken = best_norm <= ACCEPTABLE;
    if (taken) {
        const double full = 2.0 * 3.14159265358979323846;
        const double b = static_cast<double>(beta0) +
                         std::remainder(std::atan2(-best.kx, best.ky) - static_cast<double>(beta0), full);
        const double k = std::hypot(best.kx, best.ky);
        bool snapped = false;
        for (const float c : {beta0, ALFA, ALFA + PI, ALFA - PI}) {
            if (!(k > 0.0) || !(std::fabs(std::remainder(b - static_cast<double>(c), full)) < SNAP_ANGLE))
                continue;
            refine_direction = true;
            refine_beta = c;
            snapped = residual({best.e0, -k * std::sin(static_cast<double>(c)),
                                k * std::cos(static_cast<double>(c))},
                               r) &&
                      norm(r) <= ACCEPTABLE;
            refine_direction = false;
            break;
        }
        taken = snapped || residual(best, r);
    }
    if (taken) {
        const double spread =
            std::max(std::fabs(static_cast<double>(RD) - rd0), std::fabs(static_cast<double>(RZ) - rz0));
        taken = spread <= NEIGHBOUR * estrain;
    }
    LI = kept_li;
    if (!taken) {
        restore_state(kept);
        if (accepted_norm > ACCEPTABLE) note_not_converged(accepted_norm);
        return false;
    }
    // The curvature case follows the frame: turned by half a turn against the load direction or not.
    if (AE > 0.0f && std::cos(static_cast<double>(BETA - beta0)) < 0.0) {
        const bool turned = std::cos(static_cast<double>(BETA) - alfa) < 0.0;
        LUMK = turned ? std::max(LUMK, 1) : 0;
    }
    if (LZENTR == 1) AE = 0.0f;
    angle_values();
    TM = M();
    return true;
}

}  // namespace talvor
