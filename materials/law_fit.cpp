#include "materials/law_fit.h"

#include <cmath>

#include "frame/report_frame.h"
#include "materials/fit_report.h"
#include "materials/least_squares.h"
#include "materials/sampled_laws.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

constexpr float YSCAL = 1.0f;                  // factor on the plotted stresses
constexpr const char* UNIT_TEXT = "MN/m**2 ";  // unit of the class label in the report

// Deviation of `approx` from `exact` in percent; a zero exact value counts 0 when matched, else -100.
float deviation(float exact, float approx) {
    if (exact != 0.0f) return (exact - approx) * 100.0f / exact;
    return approx == 0.0f ? 0.0f : -100.0f;
}

}  // namespace

void WGSAPP(int LAUS, int IW, int IBW, int IO, int K, float EPSEND, float& A, float B, float C, float& D,
            float& A0, float ALFAE, float PHI, float ALFAR, float ALFAD, float ALFAER, float& GAMCS,
            LawFitWork& W, float& ECM, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& IZ) {
    const int NWDIM = W.X1.rows();
    const int IODIM = W.P.size();
    Mat<float> X1 = W.X1, Y1 = W.Y1, FLA = W.FLA, D1 = W.D1, DUMY = W.DUMY;
    Vec<float> F = W.F, P = W.P;
    Vec<int> NZW = W.NZW;

    // The sample table of the law: grid steps of 0.1 per mille. An end strain with more steps than the
    // table holds samples is cut to one step more than that: the table then overflows below and the law
    // is refused as too long, as it would be with the full count, without rounding a count no integer
    // holds.
    const float steps = 10.0f * EPSEND;
    const float MAX_STEPS = static_cast<float>(NWDIM + 1);
    const int ND = std::fabs(steps) <= MAX_STEPS ? NINT(steps) : NINT(std::copysign(MAX_STEPS, steps));
    int N = 0;
    float EC0 = 0, EC = 0, FC = 0, FCK = 0, FCM = 0;
    int IWA = -1;
    SIGEPS(N, K, IW, IBW, ND, X1.col(1), Y1.col(1), FLA.col(1), EPSEND, A, B, C, D, A0, W.XZW, ECM, EC0, EC,
           ALFAE, ALFAR, ALFAD, ALFAER, FC, FCK, FCM, GAMCS, PHI, IWA);
    if (EINAUS.KRW < 0) return;
    if (K == 1) W.XZW(1) = 0.0f;

    // A law with more samples than the arrays hold is not fitted.
    if (N > NWDIM) {
        // On the control window, and in the report where one is open (a law rebuilt in a creep step, with
        // its creep coefficient stretching the strains): the run must not end without it there.
        for (const int unit : {EINAUS.KRW, EINAUS.NDA}) {
            if (unit <= 0 || (unit == EINAUS.NDA && EINAUS.NDA == EINAUS.KRW)) continue;
            recio::write(unit,
                         "( / 25X '***** Abbruch in WGSAPP *****' /"
                         " 25X 'DIMENSIONIERUNG WIRD ÜBERSCHRITTEN !!!' /"
                         " 25X 'VORHANDEN  N =' I4 '    ZULÄSSIG  NDIM =' I4 /"
                         " 25X 'Die Arbeitslinie (Kriechzahl' F6.2 ') hat mehr Stützstellen' /"
                         " 25X 'von 0.1 o/oo, als das Programm hält.' / )",
                         N, NWDIM, PHI);
        }
        abort_input();
        return;
    }

    // Constraint points among the samples and the fitting order.
    ZWAPU(N, K, X1.col(1), W.XZW, W.KZW, NZW);
    if (EINAUS.KRW < 0) return;

    for (int I = 1; I <= N; ++I) {
        X1(I, 2) = X1(I, 1);
        const int J = NZW(I);
        D1(1, I) = X1(J, 1);
        F(I) = Y1(J, 1);
    }
    for (int J = 1; J <= IODIM; ++J) P(J) = 0.0f;

    // The report prints the number of constraint points requested; the fit may lower its own count.
    int KK = K;
    LSWC2(N, IO, 0, KK, W.D2, W.ICOL, W.IROW, W.PHIM, F, P, D1, DUMY);
    if (EINAUS.KRW < 0) return;

    // Fitted values, back in sampling order.
    for (int I = 1; I <= N; ++I) {
        float s = 0.0f;
        for (int J = 1; J <= IO; ++J) s += DUMY(I, J) * P(J);
        F(I) = s;
        Y1(NZW(I), 2) = s;
    }
    for (int I = 1; I <= N; ++I) D1(1, I) = deviation(Y1(I, 1), Y1(I, 2));

    // Areas: the exact integral of the polynomial against the law's area.
    FLA(1, 2) = 0.0f;
    FLA(1, 3) = 0.0f;
    for (int I = 2; I <= N; ++I) {
        const float x = X1(I, 1);
        float s = 0.0f, xj = 1.0f;
        for (int J = 1; J <= IO; ++J) {
            xj = xj * x;
            s += P(J) * xj / static_cast<float>(J);
        }
        FLA(I, 2) = s;
        FLA(I, 3) = deviation(FLA(I, 1), FLA(I, 2));
    }

    if (LAUS == 1) {
        EINAUS.KSU = EINAUS.KSGR;  // the report opens a new page
        AUSGAB(N, IO, K, X1.col(1), Y1.col(1), Y1.col(2), FLA, P, D1, W.KZW, IW, IBW, UNIT_TEXT, A, B, C, D,
               A0, EPSEND, ECM, EC0, EC, ALFAE, ALFAR, ALFAD, ALFAER, FC, FCK, FCM, GAMCS, PHI, IWA);
    }

    // Modulus handed back to the law builder.
    if (IWA == 0 || IWA == 1 || IWA == 2)
        A = EC;
    else if (IWA == 3)
        A = ECM;

    // Plot curves: the sampled law and its polynomial.
    IZ = IZ + 1;
    NXV(IZ - 1) = N;
    NXV(IZ) = N;
    for (int I = 1; I <= N; ++I) {
        XZZ(I, IZ - 1) = X1(I, 1);
        YZZ(I, IZ - 1) = YSCAL * Y1(I, 1);
        XZZ(I, IZ) = X1(I, 2);
        YZZ(I, IZ) = YSCAL * Y1(I, 2);
    }
}

}  // namespace talvor
