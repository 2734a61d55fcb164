// Ranking of the accepted trials of the stiffness fit and the final choice of its constraint points:
// band classification of the area deviations, scores from the bands, the polynomial maximum and up to
// seven criteria, narrowing to the near-best trials with a second pass, a pairwise tie-break, the
// fallbacks for fewer than two accepted trials and the memory of the previous call's choice (HIL1).
//
// Whole numbers of the band and rank tests are taken as in girder/fit/fit_store.h (rnd, trn).
#pragma once

#include "girder/fit/fit_store.h"
#include "platform/farray.h"

namespace talvor {

// Band classification: appends an entry (IGL = index of the value, IBR = signed band bound in hundredths)
// for every value of VEKTOR(1..ITER) in the bands searched, band after band and, within a band, in the
// order of the values. Returns as soon as KLS reaches KDIM.
//   KDIM   in      capacity of IGL and IBR
//   ISUCH  in      0: the one band trn(10 |v|) = II (with II = 0: |v| < 0.1), bound II;
//                  > 0: bands of width 0.1 upward from II, rnd(100 v) in (II0, II], bound II; when II = 0
//                  on entry the first band is 0.1 <= v with rnd(100 v) <= 10 and counts as the first of JE;
//                  < 0: the same downward, -II <= rnd(100 v) < -II0, bound -II
//   JE     in      number of bands
//   II     in/out  running band bound in hundredths
//   ITER   in      number of values; the search also returns after a band when KLS = ITER
//   KLS    in/out  number of entries
//   VEKTOR in      (ITER) values
//   IGL, IBR  out  (KDIM) entries
void SUCHEN(int KDIM, int ISUCH, int JE, int& II, int ITER, int& KLS, Vec<const float> VEKTOR, Vec<int> IGL,
            Vec<int> IBR);

// The same with bands of width 1 on rnd(v), all JE bands alike: ISUCH > 0: rnd(v) in (II0, II], bound
// 100 II; ISUCH <= 0: -II <= rnd(v) < -II0, bound -100 II.
void SUCHGZ(int KDIM, int ISUCH, int JE, int& II, int ITER, int& KLS, Vec<const float> VEKTOR, Vec<int> IGL,
            Vec<int> IBR);

// Banded places of the values FEIN(1..KLS): values in the same band share a place; values in no band keep
// place 100.
//   KLS     in   number of values
//   FEIN    in   (KLS) values
//   KPLZ    out  (KLS) place per value
//   KLASSE  out  (KLS) band bound per value (0 for none)
//   NUMMER, IND  work (KLS) entries of the band search
void SORTGW(int KLS, Vec<const float> FEIN, Vec<int> KPLZ, Vec<int> KLASSE, Vec<int> NUMMER, Vec<int> IND);

// Ranks of the values FEIN(1..ITER) by absolute value, in tenths when the values are small and close.
//   ITER   in   number of values
//   FEIN   in   (ITER) values
//   FAUS, FNEU  work (ITER): the rounded magnitudes and the same sorted
//   IND    out  (ITER) rank per value: equal values share a rank; with ISTEU = 0 each further group's rank
//               is the previous rank plus the previous group's size, with ISTEU != 0 one more, and after a
//               single best value the next rank is 3 either way. A value of exactly -100 (a deviation that
//               does not exist) has 5 added to its rank.
//   ISTEU  in   0 = competition ranks, otherwise dense ranks
void SORTIR_S(int ITER, Vec<const float> FEIN, Vec<float> FAUS, Vec<float> FNEU, Vec<int> IND, int ISTEU);

// The entries of one ranking, one per accepted trial in a band of the area deviation.
struct RankingEntries {
    int KLS = 0;                  // number of entries
    FVec<int, KLDIM> NUMER{};     // trial number
    FVec<int, KLDIM> KLASSE{};    // signed band bound of the area deviation [1/100 %], 0 around zero
    FVec<int, KLDIM> KLIT{};      // band weight
    FVec<float, KLDIM> POLYIT{};  // largest value of the polynomial curve
    FVec<float, KLDIM> FLDIF{};   // area deviation [%]
    FVec<float, KLDIM> SNIT{};    // initial slope of the polynomial
    FMat<float, KLDIM, 7> VV{};   // criteria: deviations at midspan, largest, smallest, largest and
                                  // smallest in the window, at the critical section, and the relative
                                  // initial slope
    FVec<int, KLDIM> MAXIT{};     // score; lower is better
};

// Ranks the ITER >= 2 accepted trials of ch and returns the number of the chosen trial, or 0 when no
// trial lies in a band of the area deviation (the best-area slot decides then).
//   MST, NRKRI  in   sections; index of the critical section
//   ref         in   reference values of the distribution
//   ch          in   trial store
//   E           out  the entries as the last pass left them
int rank_trials(int MST, int NRKRI, const FitReference& ref, const FitChoice& ch, RankingEntries& E);

// Constraint points of the final fit.
struct FinalChoice {
    int NTERMS = 0;      // polynomial terms
    int K = 0;           // constraint points
    FVec<float, 7> XZW;  // their abscissae
    int FALLBACK = 0;    // 0 an accepted trial; no accepted trial: 1 the trial within the range of the data
                         // whose integral comes closest (ch.SAFE), 2 none within it: the best area
};

// Choice after the general sequence: the fallbacks for fewer than two accepted trials, the ranking, and
// the memory of the previous choice for distribution IST.
//   IST    in      1 = EIz, 2 = GIt
//   MPRX   in/out  see STPROX; set to 0 here when X1(1..MST) differs from HIL1 X1A
//   MST, NRKRI  in  sections; index of the critical section
//   X1     in      (MST) section abscissae
//   ref, ch  in    reference values and trial store
//   out    out     terms, constraint points and abscissae of the final fit
// Effect: HIL1 takes the choice for IST unless the previous choice is kept or the best-area slot decides
// after the ranking found no trial in a band.
void choose_constraints(int IST, int& MPRX, int MST, int NRKRI, Vec<const float> X1, const FitReference& ref,
                        const FitChoice& ch, FinalChoice& out);

}  // namespace talvor
