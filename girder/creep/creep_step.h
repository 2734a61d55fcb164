// The creep step between step 1 and step 2 of the creep procedure: the creep coefficients of the self
// weight g1 and the permanent load g2 from the creep record, and their mean weighted by the midspan
// moments. For a first loading before 28 days the concrete edge stress at t0 in the critical section
// under the 1.0-fold self weight decides on nonlinear creep; it comes from the section equilibrium with
// the concrete law of the class of fck(t0) and the full prestress.
#pragma once

#include "frame/main_arrays.h"
#include "platform/farray.h"

namespace talvor {

// The section equilibrium as the creep step calls it, with the arguments of GLGEW in their order: outline
// XB, YB; bars XF, YF, areas FE; tendons XV, YV, areas FV, forces ZV; compression body XD, YD (out); the
// outline, bars and tendons in the neutral-axis frame XBN, YBN, XFN, YFN, XVN, YVN (work); bar data EF,
// BETF, BFU, moduli EMF (NFD, 2) and stresses SIGE (out); tendon data EV, BETV (NVD, 2), BVU, moduli EMV
// (NVD, 2) and stresses SIGV (out); LUMK (out); ITS, IEL, KNR (0 here) and the calling mode TVR.
using SectionEquilibrium = void (*)(Vec<float> XB, Vec<float> YB, Vec<float> XF, Vec<float> YF, Vec<float> FE,
                                    Vec<float> XV, Vec<float> YV, Vec<float> FV, Vec<float> ZV, Vec<float> XD,
                                    Vec<float> YD, Vec<float> XBN, Vec<float> YBN, Vec<float> XFN,
                                    Vec<float> YFN, Vec<float> XVN, Vec<float> YVN, Vec<float> EF,
                                    Vec<float> BETF, Vec<float> BFU, Mat<float> EMF, Vec<float> SIGE,
                                    Vec<float> EV, Mat<float> BETV, Vec<float> BVU, Mat<float> EMV,
                                    Vec<float> SIGV, int& LUMK, int ITS, int IEL, int KNR, int TVR);

// The equilibrium the creep step calls: the section equilibrium GLGEW. Tests put their own equilibrium
// here and put the previous one back afterwards.
extern SectionEquilibrium creep_equilibrium;

// Creep coefficients of the creep step.
//   O      in/work  outlines: XB and YBK the outline of the critical section [m] (element NB + 1 receives
//                   the closing corner); XD, YD, XDZ, YDZ work of the section equilibrium
//   B      in/work  bars: XF, YFK positions at the critical section [m], FE areas [m^2], EF, BETF, BFU
//                   steel data; XFZ, YFZ, EMF, SIGE work of the section equilibrium
//   T      in/work  tendons: XV, YV, FV, the forces ZV (changed during the step and restored up to
//                   rounding), EV, BETV, BVU steel data; XVZ, YVZ, EMV, SIGV work; FCSR the loss of
//                   prestress by creep, shrinkage and relaxation (fraction, 0 <= FCSR < 1, the input
//                   refuses other values)
//   W      work     the work arrays of the law fit
//   LP     out      the plot curves of the rebuilt law
//   ZZ     in       position x of the critical section [m]
//   ZLKRI  in       position of the critical section as x/L
//   BMG1   in       moment of the self weight g1 at midspan [force unit * m]
//   BMG2   in       moment of the permanent load g2 at midspan [force unit * m]
//   BMG1KS in       moment of the self weight at the critical section [force unit * m]
//   IZ     in/out   plot-curve counter of the law builder
//   KDIN   in       code family: 0 DIN 1045-1, 1 DIN EN 1992-1-1 (and below 0 the older code, which
//                   takes the same coefficients), 3 UHPFRC with fibre record
//   PHI1   out      creep coefficient of the self weight
//   PHI2   out      creep coefficient of the permanent load; 0 when there is none
//   PHIM   in/out   in: creep coefficient of the law at t0 (the control passes 0); out: the mean creep
//                   coefficient, to two decimals
// Sets STEU.LWGS = 0 and LU = 0, VERF.LG, LW, LR and LAST.RMX, RMY. Restores BEKL, BEKO.EC, SOBE and the
// tendon forces; leaves WERK and DEHN with the law at t0, which the control rebuilds with PHIM.
// Abort: the creep coefficients refuse an age considered that does not lie after a loading age, and the
// equilibrium may fail: both negate NDA, and the step then writes nothing more, restores the records and
// returns; a state under the self-weight moment that the equilibrium gave up (STEU.LM negative) ends the
// step the same way, with the message "Kein Gleichgewicht im Querschnitt unter M = ..." on both units; a
// law builder that refuses the class at t0 negates KRW and the step returns the same way.
// Returns false where the critical section is shown to carry no state under the self-weight moment at t0
// (below the least moment its section carries with the full prestress on the young concrete): the girder
// fails at the start of loading, the step writes that verdict ("k e i n e", with the lines beside every
// verdict) in the report and on the control window, restores the records and returns without an abort;
// the creep procedure ends there. True otherwise, also where the step ended with an abort: the units tell
// an abort (NDA or KRW negative), so the caller tests both right after the call, before the result.
bool KRIECH(Outlines& O, Bars& B, Tendons& T, LawFitWork& W, LawPlot& LP, float ZZ, float ZLKRI, float BMG1,
            float BMG2, float BMG1KS, int& IZ, int KDIN, float& PHI1, float& PHI2, float& PHIM);

// The mean creep coefficient of the two stages weighted by the midspan moments the creep steps apply, to
// two decimals: ((1 + PHI1)*BMG1 + (1 + PHI2)*BMG2)/(BMG1 + BMG2) - 1 when PHI2 > 0, else PHI1; a BMG2
// below 0 (a relieving g2, which the steps drop) weighs nothing; also PHI1 when the moments add up to
// nothing (a second stage without self weight and without g2).
float mean_creep_coefficient(float PHI1, float PHI2, float BMG1, float BMG2);

}  // namespace talvor
