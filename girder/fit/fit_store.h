// The trials of the stiffness fit and their store, which the choice of the constraint points
// (girder/fit/fit_trials.h) fills and the ranking (girder/fit/fit_ranking.h) judges: the reference values
// of the distribution being fitted, the results of one trial fit, an accepted trial, and the choice state
// of a distribution that holds them. Thresholds are compared on whole numbers taken in 4-byte arithmetic:
// rnd rounds halves away from zero, trn truncates.
#pragma once

#include "platform/farray.h"
#include "platform/intrinsics.h"

namespace talvor {

inline constexpr int FIT_TERMS = 7;  // IO: polynomial terms of every trial (degree 6)
inline constexpr int ITDIM = 60;     // slots of the trial store
inline constexpr int KLDIM = 15;     // entries of one ranking

// Whole numbers of the threshold tests. They saturate instead of failing, so that a ratio blown up by a
// tiny divisor still compares as a large number.
inline long long rnd(float x) {
    return NINT_SAT(x);
}
inline long long trn(float x) {
    return INT_SAT(x);
}

// Reference values of the distribution being fitted.
struct FitReference {
    float FLW = 0;        // area under the data over the whole span (trapezoidal rule)
    float SGON = 0;       // slope of the data between the first two sections
    float GONMAX = 0;     // largest data ratio over the half span
    float GONMIN = 0;     // smallest data ratio over the half span
    int MAXGON = 0;       // 1 when rnd(100 GONMAX) > PMGR: the stiffness rises more than 11 % somewhere
    float PMGR = 111.0f;  // overshoot limit in hundredths of the support value
    // The integral the fallback without an accepted trial compares: int w(xi) y(xi) 2 sin^2(pi xi) over the
    // span, y the data linear between the sections (mirrored), w = 1 - sum WEIGHT(j) xi^j the weight of
    // the distribution: 1 for EIz, the fitted EIz curve for GIt (the EIz and EIz GIt integrals of the
    // closed-form solution).
    double TABINT = 0;
    FVec<double, 6> WEIGHT{};
};

// Results of the last trial fit.
struct TrialFit {
    int NTERMS = 0;    // polynomial terms of the fit
    float FLP = 0;     // area under the polynomial over the span, with the constant taken as 1
    float DIFFL = 0;   // area deviation 100 (FLW - FLP) / FLW [%]
    float ASTNOM = 0;  // initial slope of the polynomial over xi = 0 .. 0.05
    int FALLBACK = 0;  // of the final fit: 0 an accepted trial; without one 1 chosen by the integral within
                       // the range of the data, 2 by the best area (FinalChoice)
};

// One accepted trial (and the best-area slot).
struct Trial {
    FVec<float, 6> XZWIT{};  // constraint abscissae, ascending
    int IOANZ = 0;           // polynomial terms
    int KXZIT = 0;           // number of constraint points
    float DFLIT = 0;         // area deviation [%]
    float POLYMX = 0;        // largest value of the polynomial curve over the half span (1 if not determined)
    float SNOM = 0;          // initial slope of the polynomial
    int LFNR = 0;            // trial number
    float XMXIT = 0;         // largest deviation over the half span [%]
    float XMNIT = 0;         // smallest deviation over the half span [%]
    int MAXIT = 0;           // section of the largest deviation
    int MINIT = 0;           // section of the smallest deviation
    float DIFMST = 0;        // deviation at the midspan reference section [%]
    float DIFKRI = 0;        // deviation at the critical reference section [%]; -100 for a critical midspan
    float YMXIT = 0;         // largest deviation inside the evaluation window [%]
    float YMNIT = 0;         // smallest deviation inside the evaluation window [%]
};

// Trial families: A {0, 0.5, 1}; B(j) {0, x(j), 1-x(j), 1}; C(m) {0, x(m), 0.5, 1-x(m), 1};
// D(p, q) {0, x(p), x(q), 1-x(q), 1-x(p), 1}.
enum class Family { A, B, C, D };

// Choice state of one distribution, started afresh for each.
struct FitChoice {
    int K = 0;               // constraint points of the current trial (their abscissae are in XZW)
    Family FAM = Family::A;  // family of the current trial
    int IP = 0, IQ = 0;      // its section indices: B(IP), C(IP), D(IP, IQ)
    int ITRA = 0;            // trials fitted so far; the current trial's number
    int ITER = 0;            // accepted trials
    int MV = 0;              // midspan reference section: MST or MST - 1
    int KRV = 0;             // critical reference section
    int INDSPR = 0;          // section just after the last stiffness jump; 0 = none
    FVec<Trial, ITDIM> T{};  // accepted trials 1..ITER
    Trial BEST{};            // the fitted trial with the smallest |area deviation| so far
    Trial SAFE{};            // of the fitted trials whose curve stays within the range of the data (never
                             // below 0), the one whose integral TABINT comes closest; KXZIT = 0: none yet
    double SAFEDEV = 0;      // |integral - TABINT| of SAFE
};

}  // namespace talvor
