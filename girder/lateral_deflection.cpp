#include "girder/lateral_deflection.h"

#include <cmath>
#include <string>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/records.h"
#include "materials/least_squares.h"
#include "platform/errors.h"
#include "platform/intrinsics.h"
#include "section/records.h"

namespace talvor {

namespace {

constexpr int MAXROWS = 50;  // rows of the EIz work list
constexpr int TERMS = 7;     // polynomial of degree 6
// The least share of the rows' own deflection that the fitted curvature must give.
constexpr double ROWS_SHARE = 0.97;

}  // namespace

void HVERF_ST(int IST, const PassSections& S, int MST, Vec<const float> BMY, float BIZ0, Vec<const float> ZL,
              StiffnessFitWork& W, float T2, float& U2) {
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
            write_correction_failed(j, XI);
            if (VERF.LR == 7 && stiffness(j)) break;
            abort_pass("HVERF_ST", "GLGEW", j, XI);
            return;
        }
    }

    // 11. Curvature normalised at midspan, times the half sine wave of the twist, mirrored about midspan.
    const float KM = BMY(MST) / EIZ(MST);
    for (int j = 1; j <= MST; ++j) {
        W.Y1(j, 1) = BMY(j) * std::sin(STEU.PI * ZL(j)) / EIZ(j) / KM;
        W.X1(j) = ZL(j);
    }
    for (int i = 1; i <= MST - 1; ++i) {
        W.Y1(MST + i, 1) = W.Y1(MST - i, 1);
        W.X1(MST + i) = 1.0f - W.X1(MST - i);
    }

    // 12.-14. Polynomial of degree 6 through the supports and midspan, least squares through the rest.
    const int N = 2 * MST - 1;
    W.XZW(1) = 0.0f;
    W.XZW(2) = 0.5f;
    W.XZW(3) = 1.0f;
    ZWAPU(N, 3, W.X1, W.XZW, W.KZW, W.NZW);
    if (input_aborted()) return;
    // Abscissae and values rounded to four decimals (as a real: a very soft section may give a curvature
    // ratio beyond the integer range, which the rounding must not turn into a fault).
    for (int i = 1; i <= N; ++i) {
        const int p = W.NZW(i);
        W.D1(1, i) = static_cast<double>(ANINT(10000.0f * W.X1(p))) * 1.0e-4;
        W.FX(i) = static_cast<double>(ANINT(10000.0f * W.Y1(p, 1))) * 1.0e-4;
    }
    int KK = 3;
    DLSWC2(N, TERMS, 0, KK, W.ICOL, W.IROW, W.D2, W.PSI, W.FX, W.PX, W.D1, W.DUMY);
    if (input_aborted()) return;

    // 15. Midspan deflection of the fitted curvature; the constant term is 0 through the support point.
    double sum = 0.0;
    for (int n = 1; n <= 6; ++n) sum += DEFLECTION_FACTORS[n - 1] * W.PX(n + 1);

    // 16. The statics of the rows themselves: the midspan deflection of a simply supported span is
    //     int_0^(L/2) kappa(x) x dx for a curvature symmetric about midspan, here by the trapezoid rule
    //     over the rows (in the units of sum: twice the integral over xi). Where midspan is stiffer than
    //     the sections beside it (steel yielding off midspan) the polynomial pinned at midspan cannot
    //     follow the rows and lies well below them; a deflection below 0.97 of the rows' is not taken,
    //     the rows' is.
    double rows = 0.0;
    for (int j = 1; j < MST; ++j)
        rows += static_cast<double>(ZL(j + 1) - ZL(j)) *
                (static_cast<double>(W.Y1(j, 1) * ZL(j)) + static_cast<double>(W.Y1(j + 1, 1) * ZL(j + 1)));
    if (rows > 0.0 && sum < ROWS_SHARE * rows) sum = rows;
    const float L = RECH.TLVORH;
    const float f = 0.5f * (L * L) * KM * (RECH.T0 + T2);
    U2 = static_cast<float>(static_cast<double>(f) * sum);
}

}  // namespace talvor
