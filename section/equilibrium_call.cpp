// The parts of an equilibrium call that its steps share: the turn of the section into the frame of the
// neutral axis, the residual tests of force, angle and moment, the step limit of the force iteration,
// the copies of the failure and the limit state, and the lines of the trace.
#include "section/equilibrium_call.h"

#include <algorithm>
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

// Steps 2 to 4 of an angle step: the section into the neutral-axis frame of the angle BETA.
void EquilibriumCall::turn_frame() {
    // 2. Outline and the point of the normal force into the neutral-axis frame.
    const int NB = DIMS.NB;
    KOTR(XB, YB, fr.XBN, fr.YBN, NB, BETA, 0.0f, 0.0f);
    KOTR_1(LAST.XGS, LAST.YGS, XNN, YNN, BETA, 0.0f, 0.0f);

    // 3. Compression edge and lowest fibre.
    int IMAX = 0, IMIN = 0;
    MIMA(fr.YBN, NB, HMAX, YMIN, IMAX, IMIN);
    HH = HMAX - YMIN;

    // 4. Bars and tendons into the frame; YMAX is the lowest steel.
    float YFMAX = 0.0f, YFMIN = 0.0f, YVMAX = 0.0f, YVMIN = 0.0f;
    if (DIMS.NF > 0) {
        KOTR(bars.XF, bars.YF, fr.XFN, fr.YFN, DIMS.NF, BETA, 0.0f, 0.0f);
        MIMA(fr.YFN, DIMS.NF, YFMAX, YFMIN, IMAX, IMIN);
    }
    if (DIMS.NV > 0) {
        KOTR(tendons.XV, tendons.YV, fr.XVN, fr.YVN, DIMS.NV, BETA, 0.0f, 0.0f);
        MIMA(fr.YVN, DIMS.NV, YVMAX, YVMIN, IMAX, IMIN);
    }
    if (DIMS.NF > 0 && DIMS.NV > 0)
        YMAX = std::fmax(YFMAX, YVMAX);
    else if (DIMS.NF > 0)
        YMAX = YFMAX;
    else if (DIMS.NV > 0)
        YMAX = YVMAX;
    else
        YMAX = HMAX;
}

int EquilibriumCall::force_step_limit(int steps) const {
    // The decade steps of the force iteration reach a relative force difference of 0.001 within the
    // standard limit; every decade finer takes up to ten steps more.
    const double tolerance = static_cast<double>(DIFZ) / static_cast<double>(FAKZ);
    if (!(tolerance > 0.0) || tolerance >= 0.001) return steps;
    const int decades = static_cast<int>(std::ceil(std::log10(0.001 / tolerance) - 1.0e-6));
    return steps + 10 * std::min(decades, 10);
}

float EquilibriumCall::M() const {
    return std::sqrt(TMX * TMX + TMY * TMY);
}

float EquilibriumCall::r() const {
    return std::fabs(DIF / DQ);
}

bool EquilibriumCall::force_test() const {
    return static_cast<float>(NINT_SAT(FAKZ * r())) <= DIFZ;
}

bool EquilibriumCall::angle_test() const {
    return static_cast<float>(INT_SAT(FAKW * ADWI)) <= DIFWW;
}

bool EquilibriumCall::moment_test(float d) const {
    return static_cast<float>(NINT_SAT(FAKD * std::fabs(d / RM))) <= DDD;
}

// The pivot of the codes' strain domain for the failure states.
EquilibriumCall::StrainPivot EquilibriumCall::strain_pivot() const {
    StrainPivot p;
    const float peak = DEHN.EPS2;
    if (LBR != 0 || !(peak < 0.0f) || !(peak > RDG) || !(HH > 0.0f) || !(DD > 0.0f)) return p;
    p.applies = true;
    p.strain = peak;
    p.depth = (1.0 - static_cast<double>(peak) / static_cast<double>(RDG)) * static_cast<double>(HH);
    return p;
}

EquilibriumCall::PivotPlane EquilibriumCall::pivot_plane(const StrainPivot& p, float lowest) const {
    const double k =
        (static_cast<double>(lowest) - static_cast<double>(p.strain)) / (static_cast<double>(HH) - p.depth);
    const double rd = static_cast<double>(p.strain) - k * p.depth;
    return {static_cast<float>(rd), static_cast<float>(rd + k * static_cast<double>(DD))};
}

double EquilibriumCall::strain_at_pivot(const StrainPivot& p) const {
    if (LZENTR == 1 || !(AE > 0.0f)) return static_cast<double>(RD);
    return static_cast<double>(RD) +
           (static_cast<double>(RZ) - static_cast<double>(RD)) * p.depth / static_cast<double>(DD);
}

bool EquilibriumCall::beyond_strain_domain() const {
    const StrainPivot p = strain_pivot();
    // A rounding of the 4-byte strains is no excess.
    return p.applies && strain_at_pivot(p) < static_cast<double>(p.strain) * (1.0 + 1.0e-4);
}

const char* EquilibriumCall::pass_title() const {
    return (LBR == 0) ? "***** Iterationsschritte für den Bruchzustand *****"
                      : "**** Iterationsschritte für Verformungszustand ****";
}

void EquilibriumCall::trace_page(int n) {
    if (EINAUS.KSU + n > EINAUS.KSGR) {
        SEITNR();
        recio::write(EINAUS.NDA, "(/ 1X A)", pass_title());
        EINAUS.KSU += 2;
    }
}

void EquilibriumCall::write_moment_line(float inner, bool blank_before) {
    const char* label = (LBR == 0) ? "  M_Rd =" : " M_EqS =";
    const char* layout =
        (EINH.KEH == 1) ? "(1X 'M_res =' F12.8 3X A F12.8)" : "(1X 'M_res =' F12.5 3X A F12.5)";
    if (blank_before) recio::write(EINAUS.NDA, "()");
    recio::write(EINAUS.NDA, layout, RM, label, inner);
}

// The failure state of the pass into BRCH, the limit state into GREN.
void EquilibriumCall::copy_failure_state() {
    BRCH.BRUCHM = TM;
    BRCH.BRMX = TMX;
    BRCH.BRMY = TMY;
    BRCH.RDU = RD;
    BRCH.RZU = RZ;
    BRCH.RFU = RBZ;
    BRCH.DBU = DB;
    BRCH.ZU = Z;
    BRCH.ZFU = ZB;
    BRCH.LWU = LW;
    BRCH.LGU = LG;
    BRCH.BETU = BETA;
    BRCH.DIFWU = DIFW;
    BRCH.GAMU = GAMA;
    VERGLM = BRCH.BRUCHM;
    LDUV = LD;
}

void EquilibriumCall::copy_limit_state() {
    GREN.GRENZM = TM;
    GREN.GRMX = TMX;
    GREN.GRMY = TMY;
    GREN.GRD = RD;
    GREN.GRZ = RZ;
    GREN.GBZ = RBZ;
    GREN.GDB = DB;
    GREN.GZ = Z;
    GREN.GZB = ZB;
    GREN.LWV = LW;
    GREN.LGV = LG;
    GREN.BETG = BETA;
    GREN.GAMG = GAMA;
    GREN.DIFG = DIFW;
}

void EquilibriumCall::write_accepted_block() {
    if (!tracing()) return;
    trace_page(4);
    recio::write(EINAUS.NDA, "(/ 1X 69('='))");
    write_moment_line(TM, false);
    recio::write(EINAUS.NDA, "(1X 69('='))");
    EINAUS.KSU += 4;
}

}  // namespace talvor
