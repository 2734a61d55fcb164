#include "girder/rows/lateral_deflection.h"

#include <cmath>
#include <string>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/records.h"
#include "girder/rows/stiffness_rows.h"
#include "platform/errors.h"
#include "platform/intrinsics.h"
#include "section/records.h"

namespace talvor {

namespace {

constexpr int MAXROWS = 50;  // rows of the EIz work list

}  // namespace

void HVERF_ST(int IST, const PassSections& S, int MST, Vec<const float> BMY, float BIZ0, Vec<const float> ZL,
              float BMUGD, float T2, float& U2) {
    if (MST < 2 || MST > MAXROWS) throw ProgrammingError("HVERF_ST: rows MST = " + std::to_string(MST));
    Steu& St = STEU;
    // The states of the stiffness pass before it are taken where this pass meets them again, and forgotten
    // when it ends, however it ends.
    use_pass_states(PassStates::Recall);
    struct Forget {
        ~Forget() { use_pass_states(PassStates::Forget); }
    } forget;

    // 1. EIz per row; row 1 is the support value of the caller.
    int T = St.LM;
    int k = 0;  // failed equilibria of this pass; reset only after a section used up its attempts
    FVec<float, MAXROWS> EIZ;
    EIZ(1) = BIZ0;

    // The stiffness of the state just found, when it offers one.
    auto stiffness = [&](int j) {
        if (!pass_section_stiffness(IST, S)) return false;
        EIZ(j) = BIEG.TYID + BIEG.TYZ;
        return EIZ(j) > 0.0f;
    };

    // 2.-10. The sections of the stiffness pass under their moments.
    for (int j = 2; j <= MST; ++j) {
        const float XI = ZL(j);
        for (;;) {
            interpolate_section(S, XI);
            St.LU = 0;
            VERF.LG = VERF.LW = VERF.LR = 0;
            St.LM = 0;
            LAST.RMX = equilibrium_moment(BMY(j));
            LAST.RMY = 0.0f;
            if (St.LI != 0 || T != 0) {
                list_pass_section(S, j, XI);
                St.LM = T;
            }
            int LUMK = 0;
            pass_section_equilibrium(S, LUMK);
            if (calculation_aborted()) return;
            if (St.LM == 0 && stiffness(j)) break;

            // A failed state: the same section again, up to two more times.
            write_correction_attempt("HVERF_ST", j, XI);
            ++k;
            St.LM = 0;
            if (k <= 2) continue;
            k = 0;
            St.LI = 0;
            T = 0;
            const bool usable = VERF.LR == 7 && stiffness(j);
            write_correction_failed(j, XI, usable);
            if (usable) break;
            abort_row_lost("HVERF_ST", "GLGEW",
                           {RowWithoutState::Kind::Lost, j, XI, BMY(j), LOAD_DIRECTION.least_admissible});
            return;
        }
    }

    // 11. The statics of the rows: the midspan deflection of a simply supported span under a curvature
    //     symmetric about midspan is int_0^(L/2) kappa(x) x dx. The curvature is My(x) (theta0 + theta1)
    //     sin(pi x/L)/EIz(x), with the moment line of the rows' loads (the uniform part and the
    //     triangular self-weight increase, its midspan value that of the midspan row) and EIz linear
    //     between two rows; eight Gauss points between each pair of rows.
    const double PI = static_cast<double>(STEU.PI);
    const auto mq = [](double xi) { return 4.0 * xi * (1.0 - xi); };
    const auto md = [](double xi) { return 3.0 * xi - 4.0 * xi * xi * xi; };
    const double XM = static_cast<double>(ZL(MST)), MD = static_cast<double>(BMUGD);
    const double MQ = mq(XM) > 0.0 ? (static_cast<double>(BMY(MST)) - MD * md(XM)) / mq(XM) : 0.0;
    double sum = 0.0;
    for (int j = 1; j < MST; ++j) {
        const double x0 = static_cast<double>(ZL(j)), dx = static_cast<double>(ZL(j + 1)) - x0;
        if (!(dx > 0.0)) continue;
        const double e0 = static_cast<double>(EIZ(j)), e1 = static_cast<double>(EIZ(j + 1));
        for (int q = 0; q < 8; ++q) {
            const double s = ROW_GAUSS_X[q], xi = x0 + s * dx;
            const double EI = e0 + s * (e1 - e0);
            sum += dx * ROW_GAUSS_W[q] * (MQ * mq(xi) + MD * md(xi)) * std::sin(PI * xi) / EI * xi;
        }
    }
    const float L = RECH.TLVORH;
    const float f = (L * L) * (RECH.T0 + T2);
    U2 = static_cast<float>(static_cast<double>(f) * sum);
}

}  // namespace talvor
