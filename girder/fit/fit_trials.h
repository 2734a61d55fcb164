// Choice of the constraint points of the stiffness fit: the reference values of one distribution, the
// single trial fit, the start analysis, the three-variant comparison, the general trial sequence and the
// evaluation and acceptance of each trial, with the store of the accepted trials.
//
// Notation of the comments: sections i = 1..MST over the half span with abscissae x(i) = X1(i)
// (x(1) = 0, x(MST) = 0.5) and data ratios y(i) = Y1(i, 1); D(i) = D1(1, i) is the deviation in % at data
// point i after the last trial fit, positive where the data lie above the polynomial; c is the plot-curve
// column of the distribution (2 for EIz, 4 for GIt). Thresholds are compared on whole numbers taken in
// 4-byte arithmetic: rnd rounds halves away from zero, trn truncates.
#pragma once

#include "frame/main_arrays.h"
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

// How the constraint points of a distribution are found.
enum class StartMode { TrialA, TrialB, ThreeVariants };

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

// Start analysis of a distribution: resets the choice state, finds the stiffness jump INDSPR and the
// reference sections MV and KRV, and decides how the constraint points are found.
//   MST, NRKRI  in   sections; index of the critical section (MST when it lies at midspan)
//   IST         in   1 = EIz, 2 = GIt (names the distribution in the warning below)
//   ref         in   reference values
//   W           in   X1, Y1(., 1)
//   ch          out  reset state with MV, KRV, INDSPR
//   IB          out  for ThreeVariants: the section (2 or 3) whose abscissa is the base of the variants
// A midspan ratio y(MST) <= 0 leaves no relative measure at midspan: the analysis then starts the general
// sequence with trial A and writes a warning line to the control window.
StartMode start_analysis(int MST, int NRKRI, int IST, const FitReference& ref, const StiffnessFitWork& W,
                         FitChoice& ch, int& IB);

// Sets the constraint points of a trial of a family into XZW and K and gives the trial its number.
void set_trial(Family FAM, int IP, int IQ, FitChoice& ch, StiffnessFitWork& W);

// Sets the trial that follows the current one in the general sequence; false when the sequence ends.
bool next_trial(int MST, FitChoice& ch, StiffnessFitWork& W);

// Sets the constraint points of three-variant v (1..3) with base abscissa x(IB).
void set_variant(int v, int IB, int MST, FitChoice& ch, StiffnessFitWork& W);

// Class of a three-variant fit from its two check deviations [%]; the smallest class is best
// (-2, -1, 1, 2, 3, 4, 5).
int variant_class(float DIFMST, float DIFKRI);

// The winning variant (1..3) from the area deviations FLDIF and the classes MAXDIF of the three variants.
// FLDIF is work: with two variants in the best class the third's entry is replaced by 10 |FLDIF|.
int choose_variant(Vec<float> FLDIF, Vec<const int> MAXDIF);

// Evaluation window lo..hi of the deviation profile over the half span: clear of the sections of the
// largest (IMAX) and smallest (IMIN) deviation and of the stiffness jump INDSPR, up to the midspan
// reference MV. A window narrower than three sections is not evaluated (lo + 2 > hi).
void evaluation_window(int IMAX, int IMIN, int INDSPR, int MV, int& lo, int& hi);

// Reference sections of a trial moved off its inner constraint points NZW(2..K-1), where the deviation
// is 0 by construction: the midspan reference MVGL from MV downward, and (for a critical section off
// midspan) the critical reference KRVGL from KRV, kept at least two sections below MVGL.
void reference_sections(int MST, int NRKRI, int K, Vec<const int> NZW, int MV, int KRV, int& MVGL,
                        int& KRVGL);

enum class Verdict { Rejected, Accepted, StoreFull };

// Evaluation of a trial of the general sequence after its fit: the best-area slot, the polynomial
// maximum and start deviation D(1), the deviation profile, the evaluation window, the reference sections
// off the constraint points and the acceptance rules; an accepted trial is stored as trial ITER.
//   MST, NRKRI  in   sections; index of the critical section
//   c           in   plot-curve column of the polynomial
//   ref         in   reference values
//   fit         in   results of the trial fit
//   ch          in/out  choice state: BEST, ITER and the store
//   W           in/out  D1(1, 1) takes the start deviation; X1, Y1, NZW, XZW, PX, YZZ(., c) in
// Returns StoreFull when the accepted trials exceed ITDIM (the caller's dimension failure).
Verdict evaluate_trial(int MST, int NRKRI, int c, const FitReference& ref, const TrialFit& fit, FitChoice& ch,
                       StiffnessFitWork& W);

}  // namespace talvor
