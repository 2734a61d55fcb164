// Choice of the constraint points of the stiffness fit: the reference values of one distribution, the
// single trial fit, the start analysis, the three-variant comparison, the general trial sequence and the
// evaluation and acceptance of each trial into the store of the accepted trials (girder/fit/fit_store.h).
//
// Notation of the comments: sections i = 1..MST over the half span with abscissae x(i) = X1(i)
// (x(1) = 0, x(MST) = 0.5) and data ratios y(i) = Y1(i, 1); D(i) = D1(1, i) is the deviation in % at data
// point i after the last trial fit, positive where the data lie above the polynomial; c is the plot-curve
// column of the distribution (2 for EIz, 4 for GIt). Thresholds are compared on whole numbers taken in
// 4-byte arithmetic: rnd rounds halves away from zero, trn truncates.
#pragma once

#include <array>

#include "frame/main_arrays.h"
#include "girder/fit/fit_store.h"
#include "platform/farray.h"

namespace talvor {

// How the constraint points of a distribution are found.
enum class StartMode { TrialA, TrialB, ThreeVariants };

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

// The moments m_n = int_0^1 xi^n 2 sin^2(pi xi) dxi for n = 0..12 (the integral of a trial polynomial
// against the sine square, which its acceptance compares with the data's), by the recursion of the cosine
// and sine moments C_n, S_n of 2 pi xi: m_n = 1/(n+1) - C_n, C_n = -n S_{n-1}/(2 pi),
// S_n = -1/(2 pi) + n C_{n-1}/(2 pi), C_0 = S_0 = 0.
//   FK5   in   1/pi^2 (8-byte); pi enters only through it
// Returns m_0 .. m_12 at the index n. No abort.
std::array<double, 13> sine_square_moments(double FK5);

}  // namespace talvor
