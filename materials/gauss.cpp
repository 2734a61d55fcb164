#include "materials/gauss.h"

#include <cmath>
#include <string>

#include "frame/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Working precision of one twin: the reals of the matrix, the reals in which the multiplier and the
// back-substitution sums are held, and the stop threshold of a singular step.
template <class Real>
struct GaussTraits;
template <>
struct GaussTraits<double> {
    using Acc = double;
    static constexpr double stop = 1e-20;
};
template <>
struct GaussTraits<float> {
    using Acc = double;
    static constexpr float stop = 1e-6f;
};

void warn_singular_step(int K, int n, Vec<int> IROW) {
    recio::write(EINAUS.NDA,
                 "( / 10X '**BEIM ELIMINIEREN VON SPALTE' I3 ' WURDE FESTGESTELLT,' /"
                 " 10X 'DASS DIE MATRIX SINGULÄR ODER SCHLECHT KONDITIONIERT IST**' /"
                 " 10X 'NACHFOLGEND SIND DIE INDIZES DER GLIEDER ANGEGEBEN,' /"
                 " 10X 'DIE DIE SINGULARITÄT VERURSACHT HABEN...' /"
                 " ( 10X 10I5 ) )",
                 K, recio::loop(K, n, [&](int i) { return IROW(i); }));
}

void warn_continued() {
    recio::write(EINAUS.NDA,
                 "( / 10X 'DIE LÖSUNG WIRD FORTGESETZT, SOLLTE JEDOCH MIT VORSICHT BEHANDELT WERDEN' / )");
}

template <class Real>
void gauss_elimination(int INP, int INC, Vec<int> ICOL, Vec<int> IROW, Real& FEHLER, Mat<Real> A,
                       int* KSING) {
    using Acc = typename GaussTraits<Real>::Acc;
    const Real tiny = Real(1e-20);
    const Real pivotLimit = Real(1e-10);
    const Real stopLimit = GaussTraits<Real>::stop;

    const int n = INP;
    int m = INC;
    Real FLAG = 1;
    if (KSING) *KSING = 0;
    if (n <= 0) {
        FEHLER = 0;
        return;
    }
    if (INC < 0) m = n;
    const bool check = FEHLER != 0;
    const int L = n + m + (check ? 1 : 0);
    if (n > A.ld() || n > ICOL.size() || n > IROW.size() || L > A.cols() || n + 1 > A.cols())
        throw ProgrammingError("GAUSS: order " + std::to_string(n) + " with " + std::to_string(L) +
                               " columns does not fit the arrays");

    for (int i = 1; i <= n; ++i) IROW(i) = i;
    if (INC < 0) {
        for (int j = n + 1; j <= 2 * n; ++j)
            for (int i = 1; i <= n; ++i) A(i, j) = (i == j - n) ? Real(1) : Real(0);
    }
    if (check) {
        for (int i = 1; i <= n; ++i) {
            Real s = 0;
            for (int j = 1; j <= n + m; ++j) s += A(i, j);
            A(i, L) = -s;
        }
    }

    // First pivot: the element of largest magnitude, the first one found on ties.
    Real BIG = 0;
    int IP = 1, JP = 1;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (std::fabs(A(i, j)) > std::fabs(BIG)) {
                BIG = A(i, j);
                IP = i;
                JP = j;
            }
    const Real RETTE = BIG;
    Real DETER = 1;
    Real XMAX = 0;

    for (int K = 1; K <= n; ++K) {
        std::swap(IROW(K), IROW(IP));

        // A pivot tiny against the largest element of the matrix marks a singular or ill-conditioned step.
        if (RETTE == 0 || std::fabs(BIG / RETTE) < pivotLimit) {
            warn_singular_step(K, n, IROW);
            if (KSING && *KSING == 0) *KSING = K;
            for (int I = K; I <= n; ++I) {
                Real AMA = std::fmax(A(I, n + 1), tiny);
                if (std::fabs(BIG / AMA) < stopLimit) {
                    FEHLER = 0;
                    return;
                }
            }
            FLAG = -1;
            warn_continued();
        }

        XMAX = BIG;
        DETER = DETER * XMAX;
        ICOL(K) = JP;
        if (JP > K) {
            DETER = -DETER;
            for (int i = 1; i <= n; ++i) std::swap(A(i, K), A(i, JP));
        }
        if (IP > K) {
            DETER = -DETER;
            for (int j = K; j <= L; ++j) {
                std::swap(A(K, j), A(IP, j));
                A(K, j) = A(K, j) / XMAX;
            }
        } else {
            for (int j = K + 1; j <= L; ++j) A(K, j) = A(K, j) / XMAX;
        }

        if (K < n) {
            // Eliminate below the pivot and look for the next pivot row by row on the way.
            BIG = 0;
            IP = K + 1;
            JP = K + 1;
            for (int I = K + 1; I <= n; ++I) {
                const Acc q = A(I, K);
                if (q != 0) {
                    for (int J = K + 1; J <= L; ++J)
                        if (A(K, J) != 0) A(I, J) = static_cast<Real>(Acc(A(I, J)) - q * Acc(A(K, J)));
                }
                for (int J = K + 1; J <= n; ++J)
                    if (std::fabs(A(I, J)) > std::fabs(BIG)) {
                        BIG = A(I, J);
                        IP = I;
                        JP = J;
                    }
            }
        }
    }

    // Deviation that the arithmetic left in the check column: each row of the triangular system with
    // its implied unit diagonal sums to zero in exact arithmetic.
    if (check) {
        XMAX = 0;
        for (int I = 1; I <= n; ++I) {
            Real d = 1;
            for (int J = I + 1; J <= L; ++J) d += A(I, J);
            if (std::fabs(d) > std::fabs(XMAX)) XMAX = d;
        }
    }

    if (m > 0) {
        for (int J = n + 1; J <= n + m; ++J) {
            for (int I = n - 1; I >= 1; --I) {
                Acc s = A(I, J);
                for (int k = I + 1; k <= n; ++k) s -= Acc(A(I, k)) * Acc(A(k, J));
                A(I, J) = static_cast<Real>(s);
            }
        }
        // Undo the column exchanges: the unknowns return to their own order.
        for (int K = n - 1; K >= 1; --K) {
            if (ICOL(K) != K)
                for (int J = n + 1; J <= n + m; ++J) std::swap(A(K, J), A(ICOL(K), J));
        }
    }

    A(1, 1) = DETER;
    FEHLER = std::copysign(std::fmax(std::fabs(XMAX), tiny), FLAG);
}

}  // namespace

void DGAUSS(int INP, int INC, Vec<int> ICOL, Vec<int> IROW, double& FEHLER, Mat<double> A, int* KSING) {
    gauss_elimination<double>(INP, INC, ICOL, IROW, FEHLER, A, KSING);
}

void GAUSS(int INP, int INC, float& FEHLER, Mat<float> A, Vec<int> ICOL, Vec<int> IROW, int* KSING) {
    gauss_elimination<float>(INP, INC, ICOL, IROW, FEHLER, A, KSING);
}

}  // namespace talvor
