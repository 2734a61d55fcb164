#include "materials/least_squares.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/gauss.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Writes an abort message (one layout) to the control window and the report and negates the
// control-window unit: the unit-sign abort of a fitting failure.
template <class... Items>
void fit_abort(const char* layout, const Items&... items) {
    tell_both(layout, items...);
    abort_input();
}

// What differs between the two precisions of the fit.
template <class Real>
struct FitTraits;

template <>
struct FitTraits<double> {
    static constexpr const char* entry = "DLSWC2";
    static constexpr double checkSwitch = 1e-10;  // DGAUSS carries its check column
    static constexpr int checkColumns = 1;
    static constexpr const char* traceRow = "( I6, 1P, 7D14.5 / ( 6X, 7D14.5 ) )";
    static constexpr const char* abortLines =
        "( ' MATRIX IST SINGULÄR ' / ' ***** Abbruch in UP DLSWC4 *****' )";
    static void solve(int n, int inc, Vec<int> ICOL, Vec<int> IROW, double& fehler, Mat<double> D2, int* ks) {
        DGAUSS(n, inc, ICOL, IROW, fehler, D2, ks);
    }
};

template <>
struct FitTraits<float> {
    static constexpr const char* entry = "LSWC2";
    static constexpr float checkSwitch = 0.0f;  // GAUSS without check column
    static constexpr int checkColumns = 0;
    static constexpr const char* traceRow = "( I6, 1P, 7E14.5 / ( 6X, 7E14.5 ) )";
    static constexpr const char* abortLines =
        "( ' MATRIX IST SINGULÄR ' / ' ***** Abbruch in UP LSWC4 *****' )";
    static void solve(int n, int inc, Vec<int> ICOL, Vec<int> IROW, float& fehler, Mat<float> D2, int* ks) {
        GAUSS(n, inc, fehler, D2, ICOL, IROW, ks);
    }
};

// The limits the arrays impose on one fit. A negative KK is left to the core, which aborts on it.
template <class Real>
bool fit_fits_arrays(int M, int N, int KK, Vec<int> ICOL, Vec<int> IROW, Mat<Real> D2, Mat<Real> PHI,
                     Vec<Real> F, Vec<Real> A, Mat<Real> D1) {
    const int c = FitTraits<Real>::checkColumns;
    int d2cols = N + 1 + c;  // final system with its right-hand side (and check column)
    if (KK > 0) d2cols = std::max({d2cols, 2 * KK + c, KK + N});  // inverse, then elimination matrix
    return M >= 1 && N >= 1 && KK <= N && KK <= M && M <= PHI.ld() && N <= PHI.cols() && M <= F.size() &&
           N <= A.size() && N <= D1.ld() && M <= D1.cols() && N <= D2.ld() && d2cols <= D2.cols() &&
           N <= ICOL.size() && N <= IROW.size();
}

void abort_dimensions(const char* routine, int M, int N, int KK) {
    fit_abort(
        "( ' DIMENSIONIERUNG WIRD ÜBERSCHRITTEN :  M =' I5 '   N =' I3 '   KK =' I3 /"
        " ' ***** Abbruch in UP ' A ' *****' )",
        M, N, KK, routine);
}

template <class Real>
void basis_row(Vec<Real> A, Real D, int N) {
    A(1) = 1;
    for (int j = 2; j <= N; ++j) A(j) = D * A(j - 1);
}

// Dependent constraint points become ordinary points. The elimination listed them as rows of the
// constraint block as it was passed in; each is found at its current place (an earlier exchange may have
// moved it) and exchanged, basis row and ordinate together, with the last point still counted as a
// constraint point. ICOL serves as the record of which point stands at which place.
template <class Real>
void demote_constraint_points(int first, int N, int& KK, Vec<int> ICOL, Vec<int> IROW, Mat<Real> PHI,
                              Vec<Real> F) {
    const int listedTo = KK;
    for (int p = 1; p <= KK; ++p) ICOL(p) = p;
    for (int r = first; r <= listedTo; ++r) {
        const int point = IROW(r);
        int p = 1;
        while (p <= KK && ICOL(p) != point) ++p;
        if (p > KK) continue;  // already demoted
        if (p != KK) {
            for (int j = 1; j <= N; ++j) std::swap(PHI(p, j), PHI(KK, j));
            std::swap(F(p), F(KK));
            std::swap(ICOL(p), ICOL(KK));
        }
        --KK;
    }
    recio::write(EINAUS.NDA, "( // ' DIE ZAHL DER ZWANGSPUNKTE WURDE AUF' I3 ' VERMINDERT' // )", KK);
}

template <class Real>
void trace_rows(const char* layout, int from, int to, Mat<Real> S, int c1, int c2) {
    for (int i = from; i <= to; ++i)
        recio::write(EINAUS.NDA, layout, i, recio::loop(c1, c2, [&](int j) { return S(i, j); }));
}

template <class Real>
void fit_core(int M, int N, int NX, int& KK, Vec<int> ICOL, Vec<int> IROW, Mat<Real> D2, Mat<Real> PHI,
              Vec<Real> F, Vec<Real> A, Mat<Real> D1) {
    using Traits = FitTraits<Real>;
    if (!fit_fits_arrays<Real>(M, N, KK, ICOL, IROW, D2, PHI, F, A, D1)) {
        abort_dimensions(Traits::entry, M, N, KK);
        return;
    }

    for (;;) {
        if (KK < 0) {
            fit_abort(Traits::abortLines);
            return;
        }
        const int nf = N - KK;  // free coefficients
        if (KK > 0) {
            // Inverse of the constraint block P11 in columns KK+1..2*KK of D2.
            for (int j = 1; j <= KK; ++j)
                for (int i = 1; i <= KK; ++i) D2(i, j) = PHI(i, j);
            Real fehler = Traits::checkSwitch;
            int singularStep = 0;
            Traits::solve(KK, -1, ICOL, IROW, fehler, D2, &singularStep);
            if (!(fehler > 0)) {
                if (singularStep == 0)
                    throw ProgrammingError("constraint block rejected without a singular step");
                demote_constraint_points(singularStep, N, KK, ICOL, IROW, PHI, F);
                continue;
            }
            auto inv = [&](int i, int j) -> Real& { return D2(i, KK + j); };

            // Particular solution through the constraint points and residual ordinates of the others.
            for (int i = 1; i <= KK; ++i) {
                Real s = 0;
                for (int j = 1; j <= KK; ++j) s += inv(i, j) * F(j);
                A(i) = s;
            }
            for (int i = KK + 1; i <= N; ++i) A(i) = 0;
            for (int i = KK + 1; i <= M; ++i) {
                Real s = F(i);
                for (int j = 1; j <= N; ++j) s -= PHI(i, j) * A(j);
                F(i) = s;
            }

            // Elimination matrix T: every coefficient vector through the constraint points is A + T*z with
            // the free coefficients z. Its upper KK rows stand beside the inverse, in columns
            // 2*KK+1..KK+N of D2; its lower rows are the unit matrix and are not stored.
            auto T = [&](int i, int j) -> Real& { return D2(i, 2 * KK + j); };
            for (int j = 1; j <= nf; ++j)
                for (int i = 1; i <= KK; ++i) {
                    Real s = 0;
                    for (int k = 1; k <= KK; ++k) s += inv(i, k) * PHI(k, KK + j);
                    T(i, j) = -s;
                }

            // Reduced design matrix Q = P(KK+1..M, :)*T over PHI(KK+1..M, KK+1..N), from a transposed copy
            // of those rows of P in D1.
            for (int i = KK + 1; i <= M; ++i)
                for (int k = 1; k <= N; ++k) D1(k, i) = PHI(i, k);
            for (int i = KK + 1; i <= M; ++i)
                for (int j = 1; j <= nf; ++j) {
                    Real s = 0;
                    for (int k = 1; k <= KK; ++k) s += D1(k, i) * T(k, j);
                    s += D1(KK + j, i);
                    PHI(i, KK + j) = s;
                }
            if (NX != 0) {
                recio::write(EINAUS.NDA, "( //// ' NEUE PHI-MATRIX' // ' ZEILE NR.' )");
                trace_rows(Traits::traceRow, KK + 1, M, PHI, KK + 1, N);
            }
        }

        // Normal equations of the free coefficients in rows KK+1..N of the final system S (in D2), each
        // row scaled by the largest magnitude of its column of Q; the sums are kept in 8-byte reals.
        Mat<Real> S = D2;
        for (int j = 1; j <= nf; ++j) {
            Real sj = 0;
            for (int i = KK + 1; i <= M; ++i) sj = std::max(sj, Real(std::fabs(PHI(i, KK + j))));
            auto scaled = [&](int i) -> Real { return sj != 0 ? PHI(i, KK + j) / sj : PHI(i, KK + j); };
            for (int l = 1; l <= nf; ++l) {
                double s = 0;
                for (int i = KK + 1; i <= M; ++i) s += double(scaled(i)) * double(PHI(i, KK + l));
                S(KK + j, KK + l) = static_cast<Real>(s);
            }
            double s = 0;
            for (int i = KK + 1; i <= M; ++i) s += double(scaled(i)) * double(F(i));
            S(KK + j, N + 1) = static_cast<Real>(s);
            for (int l = 1; l <= KK; ++l) S(KK + j, l) = 0;
        }
        // The constraint equations themselves in rows 1..KK.
        for (int i = 1; i <= KK; ++i) {
            for (int j = 1; j <= N; ++j) S(i, j) = PHI(i, j);
            S(i, N + 1) = F(i);
        }
        // Row equilibration.
        for (int i = 1; i <= N; ++i) {
            Real r = 0;
            for (int j = 1; j <= N + 1; ++j) r = std::max(r, Real(std::fabs(S(i, j))));
            if (r != 0)
                for (int j = 1; j <= N + 1; ++j) S(i, j) = S(i, j) / r;
        }
        if (NX != 0) {
            recio::write(
                EINAUS.NDA,
                "( //// ' PRODUKT AUS PHI-TRANSP.*PHI (SPALTE(1-N)) UND PHI-TRANSP.*ABHÄNGIGENVEKTOR "
                "(SPALTE(N+1))' // ' ZEILE NR.' )");
            trace_rows(Traits::traceRow, 1, N, S, 1, N + 1);
        }

        // One elimination yields the constrained and the free coefficients together.
        Real fehler = Traits::checkSwitch;
        Traits::solve(N, 1, ICOL, IROW, fehler, S, nullptr);
        if (fehler == 0) {
            fit_abort(Traits::abortLines);
            return;
        }
        for (int j = 1; j <= N; ++j) A(j) = S(j, N + 1);
        return;
    }
}

template <class Real>
void fit_entry(int M, int N, int NX, int& KK, Vec<int> ICOL, Vec<int> IROW, Mat<Real> D2, Mat<Real> PHI,
               Vec<Real> F, Vec<Real> A, Mat<Real> D1, Mat<Real> DUMY) {
    using Traits = FitTraits<Real>;
    if (!fit_fits_arrays<Real>(M, N, KK, ICOL, IROW, D2, PHI, F, A, D1) || M > DUMY.ld() || N > DUMY.cols()) {
        abort_dimensions(Traits::entry, M, N, KK);
        return;
    }
    for (int i = 1; i <= M; ++i) {
        basis_row<Real>(A, D1(1, i), N);
        for (int j = 1; j <= N; ++j) {
            PHI(i, j) = A(j);
            DUMY(i, j) = A(j);
        }
    }
    if (NX != 0) {
        recio::write(EINAUS.NDA, "( /// ' PHI-MATRIX' // ' ZEILE NR. ' / )");
        trace_rows("( I6, 1P, 5E14.5 / ( 6X, 5E14.5 ) )", 1, M, PHI, 1, N);
    }
    fit_core<Real>(M, N, NX, KK, ICOL, IROW, D2, PHI, F, A, D1);
}

}  // namespace

void ZWAPU(int N, int K, Vec<const float> X, Vec<const float> XZW, Vec<char> KZW, Vec<int> NZW) {
    if (N < 0 || K < 0 || N > X.size() || N > KZW.size() || N > NZW.size() || K > XZW.size()) {
        fit_abort(
            "( ' DIMENSIONIERUNG WIRD ÜBERSCHRITTEN :  N =' I5 '   K =' I3 /"
            " ' ***** Abbruch in UP ZWAPU *****' )",
            N, K);
        return;
    }
    const float DIFX = 50.0f;
    for (int i = 1; i <= N; ++i) KZW(i) = ' ';
    int J = 1;
    for (int i = 1; i <= N; ++i) {
        bool match = false;
        if (J <= K) {
            if (XZW(J) != 0.0f)
                match = std::trunc(10000.0f * std::fabs(X(i) / XZW(J) - 1.0f)) <= DIFX;
            else
                match = X(i) == 0.0f;
        }
        if (match) {
            NZW(J) = i;
            KZW(i) = 'Z';
            ++J;
        } else {
            // Ordinary points follow the constraint positions in their own order. While a constraint
            // abscissa is still missing this place would lie beyond N: such an order is void anyway.
            const int place = K + i - J + 1;
            if (place <= N) NZW(place) = i;
        }
    }
    if (J <= K) {
        fit_abort(
            "( ' ZWANGSPUNKT NR.' I2 ' BEI X =' 1P E12.4 ' IST KEIN DATENPUNKT' /"
            " ' ***** Abbruch in UP ZWAPU *****' )",
            J, XZW(J));
    }
}

void DLSWC3(Vec<double> A, double D, int N) {
    basis_row<double>(A, D, N);
}
void LSWC3(Vec<float> A, float D, int N) {
    basis_row<float>(A, D, N);
}

void DLSWC2(int M, int N, int NX, int& KK, Vec<int> ICOL, Vec<int> IROW, Mat<double> D2, Mat<double> PHI,
            Vec<double> F, Vec<double> A, Mat<double> D1, Mat<double> DUMY) {
    fit_entry<double>(M, N, NX, KK, ICOL, IROW, D2, PHI, F, A, D1, DUMY);
}

void LSWC2(int M, int N, int NX, int& KK, Mat<float> D2, Vec<int> ICOL, Vec<int> IROW, Mat<float> PHI,
           Vec<float> F, Vec<float> A, Mat<float> D1, Mat<float> DUMY) {
    fit_entry<float>(M, N, NX, KK, ICOL, IROW, D2, PHI, F, A, D1, DUMY);
}

void DLSWC4(int M, int N, int NX, int& KK, Vec<int> ICOL, Vec<int> IROW, Mat<double> D2, Mat<double> PHI,
            Vec<double> F, Vec<double> A, Mat<double> D1) {
    fit_core<double>(M, N, NX, KK, ICOL, IROW, D2, PHI, F, A, D1);
}

void LSWC4(int M, int N, int NX, int& KK, Mat<float> D2, Vec<int> ICOL, Vec<int> IROW, Mat<float> PHI,
           Vec<float> F, Vec<float> A, Mat<float> D1) {
    fit_core<float>(M, N, NX, KK, ICOL, IROW, D2, PHI, F, A, D1);
}

}  // namespace talvor
