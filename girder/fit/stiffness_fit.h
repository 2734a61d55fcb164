// Polynomial fit of the stiffness distributions of the girder: the bending stiffness ratio EIz(x)/EIz(0)
// and the torsional stiffness ratio GIt(x)/GIt(0), given per section over the half span, are mirrored
// about midspan and each approximated over the whole span as
//
//     ratio(xi) = 1 - sum_{j=1..6} c_j xi^j,   xi = x/L,
//
// by constrained least squares through constraint points that always include xi = 0 and xi = 1. Which
// constraint points are used is found by fitting and judging a sequence of trials (girder/fit/fit_trials.h)
// and ranking the acceptable ones (girder/fit/fit_ranking.h). The coefficients go to PARKOF.
#pragma once

#include "frame/main_arrays.h"
#include "girder/fit/fit_trials.h"
#include "platform/farray.h"

namespace talvor {

// The stiffness fit of one evaluation pass of the girder analysis.
//   MPRX   in/out  0 = choose the constraint points freely; non-zero = keep the previous call's choice
//                  where the trial numbered like it was accepted again. Set to 0 when the section
//                  abscissae differ from those of the last successful call.
//   MST    in      sections over the half span (10, or 11 with the critical section inserted)
//   NRKRI  in      index of the critical section among them (MST when it lies at midspan)
//   dist   in      ZL(1..MST) section abscissae x/L (0 .. 0.5, ascending), VNY(1..MST) EIz ratios,
//                  VNT(1..MST) GIt ratios, both 1 at the support
//   W      out     X1 (2 MST - 1) the mirrored abscissae; XZZ, YZZ, NXV the plot curves: column 1 EIz data
//                  (N points), 2 EIz polynomial (51 points over xi = 0 .. 0.5), 3 GIt data, 4 GIt
//                  polynomial; KZW, NZW the constraint points and fitting order of the GIt fit; the rest
//                  is work
//   DX     out     step of the plot abscissae (0.01)
//   FIYW, FIYP, FABY  out  EIz: area under the data and under the polynomial over the span, deviation [%]
//   FIDW, FIDP, FABD  out  GIt: the same
//   KFALL  out     (2) per distribution (EIz, GIt): 0 an accepted trial was fitted; no trial was accepted:
//                  1 the trial within the range of the data whose integral with sin^2 comes closest,
//                  2 none within the range: the trial of the best area
// Effects: PARKOF (EIz part as soon as the EIz fit is finished), HIL1 (remembered choice, section
// abscissae at the end of a successful call).
// Abort: EINAUS.KRW negative on return:
//   - sizes (2 MST - 1 <= 0 or above NXDIM, the accepted trials above ITDIM, curve columns above IZDIM):
//     the two blocks of the dimension failure on the control window and, when it differs, the result unit;
//   - a failed least squares (DLSWC2 writes its own message); the fit ends at once.
// MST outside 6..11 (with 2 MST - 1 within NXDIM) or NRKRI outside 1..MST are faults of the caller
// (ProgrammingError).
void STPROX(int& MPRX, int MST, int NRKRI, const Distributions& dist, StiffnessFitWork& W, float& DX,
            float& FIYW, float& FIYP, float& FABY, float& FIDW, float& FIDP, float& FABD,
            FVec<int, 2>& KFALL);

// Fits one distribution: preparation, start analysis, then either the three-variant comparison or the
// general trial sequence with its ranking, and the final fit; fills the data and polynomial plot curves.
//   IST    in      1 = EIz (curve columns 1 and 2), 2 = GIt (columns 3 and 4)
//   MPRX, MST, NRKRI  as for STPROX
//   ZL     in      (MST) section abscissae
//   r      in      (MST) stiffness ratios of the distribution
//   W      in/out  X1 (mirrored abscissae) in; everything else as for STPROX
//   ch     out     choice state of the distribution (trial store, counters)
//   ref    out     reference values of the distribution
//   DX     out     step of the plot abscissae
//   fit    out     results of the final fit (PX holds its coefficients)
// Abort: as for STPROX; after an abort nothing of the distribution is usable.
void fit_distribution(int IST, int& MPRX, int MST, int NRKRI, Vec<const float> ZL, Vec<const float> r,
                      StiffnessFitWork& W, FitChoice& ch, FitReference& ref, float& DX, TrialFit& fit);

// Preparation of a distribution: Y1(i, 1) = r(i) over the half span and mirrored about midspan,
// Y1(MST+i, 1) = Y1(MST-i, 1), and its reference values.
//   MST   in   number of sections over the half span
//   ZL    in   (MST) section abscissae x/L, ZL(1) = 0, ZL(MST) = 0.5
//   r     in   (MST) stiffness ratio per section, r(1) = 1
//   W     out  Y1 column 1 (2 MST - 1 points)
//   ref   out  FLW, SGON, GONMAX, GONMIN, MAXGON; PMGR set to 111
void prepare_distribution(int MST, Vec<const float> ZL, Vec<const float> r, StiffnessFitWork& W,
                          FitReference& ref);

// One trial fit through the K constraint abscissae XZW(1..K) of the work arrays (ascending, 0 first and
// 1 last) with NTERMS polynomial terms over the N data points X1, Y1(., 1).
//   N       in   data points over the whole span, 2 MST - 1
//   MST     in   sections over the half span
//   K       in   constraint points
//   NTERMS  in   polynomial terms
//   c       in   plot-curve column of the polynomial (2 or 4)
//   FLW     in   area under the data
//   W       in/out  XZW, X1, Y1 in; KZW, NZW (fitting order, constraint points first), Y1(., 2) fitted
//                 values, D1(1, i) deviation per data point [%], PX coefficients of 1, xi, xi^2, ...,
//                 XZZ(., c), YZZ(., c) the polynomial at the plot points; the rest is work
//   DX      out  step of the plot abscissae
//   fit     out  FLP, DIFFL, ASTNOM, NTERMS
// Abort: a constraint abscissa without a data point (ZWAPU) or a failed least squares (DLSWC2) leave
// EINAUS.KRW negative; the caller returns at once.
void fit_trial(int N, int MST, int K, int NTERMS, int c, float FLW, StiffnessFitWork& W, float& DX,
               TrialFit& fit);

// The two blocks of the dimension failure, on the control window and (when it differs) on the result
// unit, then EINAUS.KRW negated. N data points, IO terms, K constraint points, IZ curve columns and IT
// accepted trials, each printed beside its limit.
void fit_dimension_failure(int N, int IO, int K, int IZ, int IT);

}  // namespace talvor
