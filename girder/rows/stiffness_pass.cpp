#include "girder/rows/stiffness_pass.h"

#include <cmath>
#include <string>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/records.h"
#include "platform/errors.h"
#include "platform/intrinsics.h"
#include "section/records.h"

namespace talvor {

void STEIFK(const PassSections& S, Distributions& D, float MVORH, float BMUGD, float YOG, float DELZL,
            float ZLKRI, int& NRKRI, int MST0, int& MST, int IST, RowWithoutState& ROW) {
    if (MST0 < 1 || MST0 + 1 > D.ZL.size())
        throw ProgrammingError("STEIFK: rows without an inserted section MST0 = " + std::to_string(MST0));
    Steu& St = STEU;
    // The states of this pass are kept for the lateral-deflection pass that follows on the same sections.
    use_pass_states(PassStates::Keep);
    ROW = RowWithoutState{};
    // The moment of the load distribution at x/L = X.
    auto moment = [&](float X) {
        return (MVORH - BMUGD) * 4.0f * X * (1.0f - X) + BMUGD * (3.0f * X - 4.0f * (X * X * X));
    };

    // 1. The trace level of the caller, the first section, no insertion yet.
    int T = St.LM;
    int k = 0;  // failed states of this pass; reset only after a section used up its attempts

    // 20. After a failed state of section j: another attempt beside the section (XI moved, true), up to two
    // more; or the attempts are used up (false; the caller writes what follows).
    auto another_attempt = [&](int j, float XIN, float& XI) -> bool {
        ++k;
        St.LM = 0;
        if (k <= 1)
            XI = j == MST ? XI - 0.01f : XI + 0.01f;
        else if (k == 2)
            XI = j == MST ? XI - 0.01f : XIN - 0.01f;
        if (k <= 2) return true;
        k = 0;
        St.LI = 0;
        T = 0;
        return false;
    };
    // A section whose attempts are used up without a usable state: the pass ends there.
    auto lost = [&](int j, float XIN) {
        write_correction_failed(j, XIN, false);
        ROW = {RowWithoutState::Kind::Lost, j, XIN, moment(XIN), LOAD_DIRECTION.least_admissible};
        St.LM = 0;
    };

    // One section j scheduled at x/L = XIN, steps 10 to 20; false when the pass ends with an abort.
    auto section = [&](int j, float XIN) -> bool {
        float XI = XIN;  // abscissa of the attempt
        for (;;) {
            // 10.-12. Geometry, controls of the equilibrium, moment of the load distribution.
            interpolate_section(S, XI);
            St.LU = 0;
            VERF.LG = VERF.LW = VERF.LR = 0;
            St.LM = 0;
            D.BMX(j) = moment(XI);
            LAST.RMX = equilibrium_moment(D.BMX(j));
            LAST.RMY = 0.0f;

            // 13. Trace listing.
            if (St.LI != 0 || T != 0) {
                list_pass_section(S, j, XI);
                St.LM = T;
            }

            // 14.-16. Equilibrium and stiffness of the state.
            int LUMK = 0;
            pass_section_equilibrium(S, LUMK);
            if (calculation_aborted()) return false;
            // A row carries the abscissa of the section whose state it holds; midspan keeps its own
            // whatever attempt found its state: the fits mirror the rows about midspan and hold a
            // constraint point there.
            const float XROW = j == MST ? XIN : XI;
            bool last_state = false;  // the attempts are used up: this state is the last one
            if (St.LM != 0 || !pass_section_stiffness(IST, S)) {
                // No state within the limits of the deformation law carries the moment here (the call's
                // search along the load direction found the least one that is carried above it): there is
                // nothing to correct, and the pass ends with the section named.
                const float entry = LOAD_DIRECTION.least_admissible;
                if (shown_without_state(D.BMX(j), entry)) {
                    ROW = {RowWithoutState::Kind::None, j, XI, D.BMX(j), entry};
                    St.LM = 0;
                    return false;
                }
                // 20. A failed state: try again beside the section, up to two more times.
                write_correction_attempt("STEIFK", j, XI);
                if (another_attempt(j, XIN, XI)) continue;
                // Attempts used up: the last state when the equilibrium marks it usable, else the end.
                if (VERF.LR != 7 || !pass_section_stiffness(IST, S)) {
                    lost(j, XIN);
                    return false;
                }
                write_correction_failed(j, XIN, true);
                last_state = true;
            }

            // 17. Torsional stiffness and shear centre of the same state, about the elastic centroid.
            float YM = 0.0f, GIDB = 0.0f;
            const bool found =
                pass_torsion(0, LUMK, S.XB, S.YB, S.XD, S.YD, BIEG.XSID, BIEG.YSID, BIEG.PHI, YM, GIDB);
            if (calculation_aborted()) {
                abort_pass("STEIFK", "TORSION_PT", j, XI);
                return false;
            }
            if (!found) {
                // A compression body without torsion values is a failed state as well (never a torsional
                // stiffness of zero): tried again beside the section; the pass ends when none is left.
                if (!last_state) {
                    write_torsion_correction_attempt("STEIFK", j, XI);
                    if (another_attempt(j, XIN, XI)) continue;
                    write_correction_failed(j, XIN, false);
                }
                LAST.RMX = equilibrium_moment(moment(XIN));
                abort_pass("STEIFK", "TORSION_PT", j, XIN);
                return false;
            }

            // 18. The rows of the section.
            const float YES = BIEG.YSID, EIYE = BIEG.TYID, EIYST = BIEG.TYZ, EIXST = BIEG.TXZ;
            const float SINTB = BIEG.TXS, SINTE = BIEG.TYS, SINTV = BIEG.TXYS;
            D.YMM(j) = YM - YES;
            D.YYS(j) = YES;
            D.BIY(j) = EIYE + EIYST;
            D.BIR(j) = SINTB + SINTE;
            D.TIDB(j) = GIDB;
            D.TZV(j) = SINTV;
            D.TID(j) = D.TIDB(j) + D.TZV(j);
            D.BIX(j) = EIXST;
            D.VNY(j) = D.BIY(j) / D.BIY(1);
            D.VNT(j) = D.TID(j) / D.TID(1);

            // 19. Height and top edge of the section, its abscissa.
            float YMAX = 0.0f, YMIN = 0.0f;
            int IMAX = 0, IMIN = 0;
            MIMA(S.YB, DIMS.NB, YMAX, YMIN, IMAX, IMIN);
            D.DYO(j) = YMIN - YOG;
            D.HH(j) = YMAX - YMIN;
            D.ZL(j) = XROW;
            D.ZZL(j) = RECH.TLVORH * XROW;
            D.KLIM(j) = last_state ? 1 : 0;
            D.KTOL(j) = TOLG.ZUS;
            return true;
        }
    };

    // 1.-9. The walk over the sections 0.1, 0.1 + DELZL, ..., with the critical section inserted after the
    // last section before it (unless it lies within 0.001 of one of them, which is then marked instead).
    float XIR = 0.1f;  // regular abscissa of the grid
    float XI = XIR;    // abscissa of the next section
    int j = 1;
    MST = MST0;
    bool pending = false;  // a regular abscissa waits behind the inserted critical section
    float XIP = 0.0f;
    float DP = 0.0f;  // distance of the previous section from the critical section
    float d = 0.0f;
    bool resume = false;  // the next section is the one that waited
    for (;;) {
        bool at_critical = false;  // the section stands for the critical section
        if (!resume) {
            // 2.-3. Distance to the critical section; insertion when it changes sign.
            d = XI - ZLKRI;
            if (INT(1000.0f * std::fabs(d)) == 0) {
                d = 0.0f;
                at_critical = true;
            }
            if (d * DP < 0.0f) {
                pending = true;
                XIP = XI;
                XI = ZLKRI;
                d = 0.0f;
                at_critical = true;
                MST = MST + 1;
            }
        }
        // 4.-6. The row of the critical section: the one within 0.5 % of it, or the one that stands for it
        // (next to x/L = 0.1 and 0.15 a section within 0.001 may lie more than 0.5 % away).
        j = j + 1;
        if (!section(j, XI)) return;
        DP = d;
        if (at_critical || NINT(100.0f * std::fabs(1.0f - ZLKRI / XI)) == 0) NRKRI = j;
        // 7.-9.
        if (pending) {
            XI = XIP;
            pending = false;
            resume = true;
            continue;
        }
        resume = false;
        XIR = XIR + DELZL;
        XI = XIR;
        if (j >= MST) return;
    }
}

}  // namespace talvor
