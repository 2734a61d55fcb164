#include "girder/fit/stiffness_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/fit/fit_ranking.h"
#include "girder/records.h"
#include "materials/least_squares.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

void fit_dimension_failure(int N, int IO, int K, int IZ, int IT) {
    auto blocks = [&](int unit) {
        recio::write(unit,
                     "( /"
                     " 25X '***** Fehler bei Steifigkeitsapproximation' /"
                     " 34X 'Abbruch im Unterpogramm STPROX    *****' )");
        recio::write(unit,
                     "( /"
                     " ' Dimensionierung wird überschritten oder Wert nicht ' 'zulässig !!!' /"
                     " ' Anzahl der Vorgabewerte    N =' I3 '     zulässig  NDIM =' I4 /"
                     " ' Anzahl der Polynomglieder' ' IO =' I3 '     zulässig IODIM =' I4 /"
                     " ' Anzahl der ' 'Zwangspunkte    K =' I3 '     zulässig IO-1' /"
                     " 13X 'Speicherindex IZ =' I3 '     zulässig IZDIM =' I4 /"
                     " 13X 'Speicherindex IT =' I3 '     zulässig ITDIM =' I4 )",
                     N, DIMX.NXDIM, IO, DIMX.IODIM, K, IZ, DIMX.IZDIM, IT, ITDIM);
    };
    blocks(EINAUS.KRW);
    SCROLL();
    if (EINAUS.NDA != EINAUS.KRW) blocks(EINAUS.NDA);
    abort_input();
}

void prepare_distribution(int MST, Vec<const float> ZL, Vec<const float> r, StiffnessFitWork& W,
                          FitReference& ref) {
    for (int i = 1; i <= MST; ++i) W.Y1(i, 1) = r(i);
    for (int i = 1; i <= MST - 1; ++i) W.Y1(MST + i, 1) = W.Y1(MST - i, 1);

    // Twice the trapezoidal area of the half span: the area of the whole span.
    float FLW = 0.0f;
    for (int i = 1; i <= MST - 1; ++i) FLW += (r(i) + r(i + 1)) * (ZL(i + 1) - ZL(i));
    ref.FLW = FLW;
    ref.SGON = (r(2) - r(1)) / (ZL(2) - ZL(1));
    int imax = 0, imin = 0;
    MIMA(r, MST, ref.GONMAX, ref.GONMIN, imax, imin);
    ref.PMGR = 111.0f;
    ref.MAXGON = static_cast<float>(rnd(100.0f * ref.GONMAX)) > ref.PMGR ? 1 : 0;
}

void fit_trial(int N, int MST, int K, int NTERMS, int c, float FLW, StiffnessFitWork& W, float& DX,
               TrialFit& fit) {
    // Data points in fitting order, constraint points first.
    ZWAPU(N, K, W.X1, W.XZW, W.KZW, W.NZW);
    if (input_aborted()) return;

    // Abscissae and ratios enter the least squares at the nearest multiple of 1e-4.
    for (int i = 1; i <= N; ++i) {
        const int j = W.NZW(i);
        W.D1(1, i) = static_cast<double>(NINT(10000.0f * W.X1(j))) * 1.0e-4;
        W.FX(i) = static_cast<double>(NINT(10000.0f * W.Y1(j, 1))) * 1.0e-4;
    }
    int KK = K;
    DLSWC2(N, NTERMS, 0, KK, W.ICOL, W.IROW, W.D2, W.PSI, W.FX, W.PX, W.D1, W.DUMY);
    if (input_aborted()) return;

    // Fitted values, back in data order in Y1(., 2).
    for (int i = 1; i <= N; ++i) {
        double s = 0.0;
        for (int j = 1; j <= NTERMS; ++j) s += W.DUMY(i, j) * W.PX(j);
        W.FX(i) = s;
        W.Y1(W.NZW(i), 2) = static_cast<float>(s);
    }

    // Deviations in % against the exact data, positive where the data lie above the polynomial.
    for (int i = 1; i <= N; ++i) {
        const float y = W.Y1(i, 1);
        const float p = W.Y1(i, 2);
        float d;
        if (y != 0.0f)
            d = 100.0f * (y - p) / y;
        else
            d = p == 0.0f ? 0.0f : -100.0f;
        W.D1(1, i) = static_cast<double>(d);
    }

    // Exact area under the polynomial over the span, with the constant term taken as 1.
    double area = 1.0;
    for (int j = 2; j <= NTERMS; ++j) area += W.PX(j) / static_cast<double>(j);
    fit.NTERMS = NTERMS;
    fit.FLP = static_cast<float>(area);
    fit.DIFFL = 100.0f * (FLW - fit.FLP) / FLW;

    // The polynomial at M equidistant plot points over the half span, again with the constant 1.
    const int M = std::max(DIMX.NXDIM, N);
    float xmax = 0.0f, xmin = 0.0f;
    int imax = 0, imin = 0;
    MIMA(W.X1, MST, xmax, xmin, imax, imin);
    DX = (xmax - xmin) / static_cast<float>(M - 1);
    W.XZZ(1, c) = xmin;
    for (int i = 1; i <= M; ++i) {
        const float x = W.XZZ(i, c);
        double s = 1.0;
        for (int j = 2; j <= NTERMS; ++j) s += W.PX(j) * static_cast<double>(POWI(x, j - 1));
        W.YZZ(i, c) = static_cast<float>(s);
        if (i < M) W.XZZ(i + 1, c) = x + DX;
    }
    // Initial slope over the first five plot steps (xi = 0 .. 0.05).
    fit.ASTNOM = (W.YZZ(6, c) - W.YZZ(1, c)) / (W.XZZ(6, c) - W.XZZ(1, c));
}

namespace {

// int w(xi) y(xi) 2 sin^2(pi xi) over the span: the data y linear between the sections ZL(1..MST) of the
// half span and mirrored about midspan, w = 1 - sum c_j xi^j; 8-point Gauss-Legendre per section interval.
double tabulated_integral(int MST, Vec<const float> ZL, Vec<const float> r, const FVec<double, 6>& c) {
    constexpr double X[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    constexpr double G[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    const double PI = static_cast<double>(STEU.PI);
    double sum = 0.0;
    for (int i = 1; i < MST; ++i) {
        const double x0 = static_cast<double>(ZL(i)), x1 = static_cast<double>(ZL(i + 1));
        const double y0 = static_cast<double>(r(i)), y1 = static_cast<double>(r(i + 1));
        const double h = 0.5 * (x1 - x0);
        for (int k = 0; k < 8; ++k) {
            const double u = k < 4 ? -X[k] : X[k - 4];
            const double x = x0 + h * (u + 1.0);
            const double y = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
            for (const double xi : {x, 1.0 - x}) {  // the interval and its mirror
                double p = 0.0;
                for (int j = 6; j >= 1; --j) p = (p + c(j)) * xi;
                const double s = std::sin(PI * xi);
                sum += h * G[k < 4 ? k : k - 4] * (1.0 - p) * y * 2.0 * s * s;
            }
        }
    }
    return sum;
}

}  // namespace

void fit_distribution(int IST, int& MPRX, int MST, int NRKRI, Vec<const float> ZL, Vec<const float> r,
                      StiffnessFitWork& W, FitChoice& ch, FitReference& ref, float& DX, TrialFit& fit) {
    const int N = 2 * MST - 1;
    const int IZ = 2 * IST - 1;  // data curve column; the polynomial curve follows it
    const int c = IZ + 1;
    if (c > DIMX.IZDIM) {
        fit_dimension_failure(N, FIT_TERMS, 0, c, 0);
        return;
    }

    prepare_distribution(MST, ZL, r, W, ref);
    // The integral of the fallback without an accepted trial: EIz alone, GIt weighted with the EIz curve
    // already fitted.
    ref.WEIGHT.fill(0.0);
    if (IST == 2) ref.WEIGHT = PARKOF.P6B;
    ref.TABINT = tabulated_integral(MST, ZL, r, ref.WEIGHT);
    fit.FALLBACK = 0;
    int IB = 0;
    const StartMode mode = start_analysis(MST, NRKRI, IST, ref, W, ch, IB);

    if (mode == StartMode::ThreeVariants) {
        // Three fixed variants; the best by class and area deviation is the fit.
        FVec<float, 3> FLDIF;
        FVec<int, 3> MAXDIF;
        for (int v = 1; v <= 3; ++v) {
            set_variant(v, IB, MST, ch, W);
            fit_trial(N, MST, ch.K, FIT_TERMS, c, ref.FLW, W, DX, fit);
            if (input_aborted()) return;
            // The check deviations are taken at the two of the sections MST-2, MST-1, MST that are not
            // constraint points of the variant.
            const auto D = [&](int i) { return static_cast<float>(W.D1(1, i)); };
            float DIFMST = 0.0f, DIFKRI = 0.0f;
            if (v == 1) {
                DIFMST = D(MST - 1);
                DIFKRI = D(MST - 2);
            } else if (v == 2) {
                DIFMST = D(MST);
                DIFKRI = D(MST - 2);
            } else {
                DIFMST = D(MST);
                DIFKRI = D(MST - 1);
            }
            FLDIF(v) = fit.DIFFL;
            MAXDIF(v) = variant_class(DIFMST, DIFKRI);
        }
        const int win = choose_variant(FLDIF, MAXDIF);
        if (win != 3) {
            // The last fit was variant 3; any other winner is fitted again.
            set_variant(win, IB, MST, ch, W);
            fit_trial(N, MST, ch.K, FIT_TERMS, c, ref.FLW, W, DX, fit);
            if (input_aborted()) return;
        }
    } else {
        // General sequence: every trial fitted and judged, the accepted ones stored and ranked.
        set_trial(mode == StartMode::TrialA ? Family::A : Family::B, MST - 1, 0, ch, W);
        for (;;) {
            fit_trial(N, MST, ch.K, FIT_TERMS, c, ref.FLW, W, DX, fit);
            if (input_aborted()) return;
            if (evaluate_trial(MST, NRKRI, c, ref, fit, ch, W) == Verdict::StoreFull) {
                fit_dimension_failure(N, FIT_TERMS, ch.K, c, ch.ITER);
                return;
            }
            if (!next_trial(MST, ch, W)) break;
        }
        FinalChoice chosen;
        choose_constraints(IST, MPRX, MST, NRKRI, W.X1, ref, ch, chosen);
        for (int i = 1; i <= chosen.K; ++i) W.XZW(i) = chosen.XZW(i);
        ch.K = chosen.K;
        fit_trial(N, MST, chosen.K, chosen.NTERMS, c, ref.FLW, W, DX, fit);
        if (input_aborted()) return;
        fit.FALLBACK = chosen.FALLBACK;
    }

    // Data curve beside the polynomial curve left by the last fit.
    W.NXV(IZ) = N;
    for (int i = 1; i <= N; ++i) {
        W.XZZ(i, IZ) = W.X1(i);
        W.YZZ(i, IZ) = W.Y1(i, 1);
    }
    W.NXV(c) = std::max(DIMX.NXDIM, N);
}

void STPROX(int& MPRX, int MST, int NRKRI, const Distributions& dist, StiffnessFitWork& W, float& DX,
            float& FIYW, float& FIYP, float& FABY, float& FIDW, float& FIDP, float& FABD,
            FVec<int, 2>& KFALL) {
    const int N = 2 * MST - 1;
    if (N <= 0 || N > DIMX.NXDIM || FIT_TERMS > DIMX.IODIM) {
        fit_dimension_failure(N, FIT_TERMS, 0, 0, 0);
        return;
    }
    KFALL.fill(0);
    // The stiffness pass gives 10 or 11 sections; the trial families need at least six, and the memory
    // of the section abscissae holds eleven.
    if (MST < 6 || MST > HIL1.X1A.size() || NRKRI < 1 || NRKRI > MST)
        throw ProgrammingError("STPROX: " + std::to_string(MST) + " sections, critical section " +
                               std::to_string(NRKRI));

    // Abscissae of the sections and of their mirrors about midspan.
    for (int i = 1; i <= MST; ++i) W.X1(i) = dist.ZL(i);
    for (int i = 1; i <= MST - 1; ++i) W.X1(MST + i) = 1.0f - W.X1(MST - i);

    FitChoice ch;
    FitReference ref;
    TrialFit fit;

    fit_distribution(1, MPRX, MST, NRKRI, dist.ZL, dist.VNY, W, ch, ref, DX, fit);
    if (input_aborted()) return;
    FIYW = ref.FLW;
    FIYP = fit.FLP;
    FABY = fit.DIFFL;
    KFALL(1) = fit.FALLBACK;
    PARKOF.P6B.fill(0.0);
    PARKOF.IOB = fit.NTERMS - 1;
    for (int j = 1; j <= PARKOF.IOB; ++j) PARKOF.P6B(j) = -W.PX(j + 1);

    ch = FitChoice{};
    fit_distribution(2, MPRX, MST, NRKRI, dist.ZL, dist.VNT, W, ch, ref, DX, fit);
    if (input_aborted()) return;
    PARKOF.IOT = fit.NTERMS - 1;
    PARKOF.P6T.fill(0.0);
    for (int j = 1; j <= PARKOF.IOT; ++j) PARKOF.P6T(j) = -W.PX(j + 1);
    FIDW = ref.FLW;
    FIDP = fit.FLP;
    FABD = fit.DIFFL;
    KFALL(2) = fit.FALLBACK;

    // The section abscissae of this call, for the memory of the next.
    for (int i = 1; i <= MST; ++i) HIL1.X1A(i) = W.X1(i);
}

}  // namespace talvor
