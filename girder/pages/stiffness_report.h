// The report of the stiffness distributions of one evaluation pass and their two diagrams: the section
// values over the half span, the computed stiffness ratios beside the fitted polynomials, the polynomial
// coefficients and the area comparison; then the diagrams of the lateral bending stiffness EIz and of the
// torsional stiffness GIt, computed curve and polynomial. The polynomials are the approximation the report
// prints and draws; the results of the pass are integrated over the section values themselves.
#pragma once

#include "frame/main_arrays.h"
#include "platform/farray.h"

namespace talvor {

// Report and diagrams of the stiffness distributions, called once per evaluation pass right after the
// stiffness fit returned without an abort. Force unit = MN or kN after EINH.KEH (1 = MN layouts, any
// other value kN layouts).
//   MST    in    sections over the half span, support first, midspan last (10 on the standard grid, 11
//                with the critical section inserted)
//   K3     in    phase code of the girder analysis: IU+1 given-load pass, IU+2 maximum-load iteration (no
//                report, diagrams only), IU+3 final pass
//   IU     in    base of the phase code (0)
//   DX     in    step in x/L of the fit's plot points (STPROX), normally 0.01
//   dist   in/out  the distributions, rows 1..MST (dimension MSDIM): in ZL x/L, ZZL x [m], YMM zM [m],
//                BMX My [force unit*m], BIY EIz, BIX EIy, TID GIt, BIR EIr, TIDB GIt,c, TZV GIt,p
//                [force unit*m^2], DYO dh [m], HH h [m], YYS zeS [m], VNY EIz/EIz0 and VNT GIt/GIt0
//                (1 at the support); out VPY, VPT the EIz and GIt polynomials of PARKOF at the sections
//   KT     work  (MPDIM) plot sub-steps between sections I and I+1
//   YZZ    in    (NXDIM, IZDIM) the fit's plot values: column 2 the EIz polynomial, column 4 the GIt
//                polynomial, row k at x/L = ZL(1) + (k-1) DX
//   XPLOT  work  (NWDIM, KU) x/L of the diagram points in column 1
//   YPLOT  work  (NWDIM, KU) computed ratio in column 1, polynomial in column 2
//   FIYW, FIYP, FABY   in   EIz: area under the computed ratios and under the polynomial over the span,
//                           their deviation [%]
//   FIDW, FIDP, FABD   in   GIt: the same
//   KFALL              in   (2) EIz, GIt: how the fit chose its polynomial (STPROX); a distribution fitted
//                           without an accepted trial (1, 2), or whose polynomial with a value that is no
//                           finite number was replaced by the constant 1 (3), gets three lines that say so
//   diagrams           in   false: no diagrams (an iteration step beyond the picture bound)
// Effects: the report on the control window and, unless that is the result unit, on the result unit
// under the page rule (KSU grows by 2 MST + 25 for its 2 MST + 27 lines, by the three lines of each
// distribution without an accepted trial, and by the line below the section values where a row holds the
// state at the limit moment of its section, KLIM, and by the line below them where a row's state holds only
// to the tolerances of record Nr.10, KTOL, its row marked '+'); two diagrams of the results frame
// (BI_EI_GI). More diagram points than the fit's plot values (NXDIM) draw no diagram: a message on
// the control window, the report stays, the pass goes on.
// No abort. MST outside 1..MSDIM, a polynomial of more than six terms and sections not in increasing
// order are faults of the caller (ProgrammingError).
void FLAPLO(int MST, int K3, int IU, float DX, Distributions& dist, Vec<int> KT, Mat<const float> YZZ,
            Mat<double> XPLOT, Mat<double> YPLOT, float FIYW, float FIYP, float FABY, float FIDW, float FIDP,
            float FABD, const FVec<int, 2>& KFALL, bool diagrams = true);

}  // namespace talvor
