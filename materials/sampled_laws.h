// Sampled stress-strain curves of the concrete laws: the table of sample points on which the law
// approximation fits its polynomial, with the class strengths and moduli of the design-code laws.
//
// Strains are in per mille with compression positive; stresses are relative to the strength that
// normalises the law, times the factor D; moduli are in GPa and strengths in N/mm^2.
//
// Law types (IW, IBW) and the meaning of AA, BB, CC, EPSEND:
//   IW <= 0            hyperbola law of a design code: AA modulus (0 = from the class formula), BB peak
//                      strain, CC = 0 for DIN 1045-1 or the factor k on the modulus, EPSEND ultimate strain
//   IW = 1, IBW < 999  hyperbola with given coefficients A = AA, B = BB, C = CC; EPSEND end strain
//   IW = 1, IBW >= 999 linear law (UHPFRC classes): AA mean modulus, BB peak strain, EPSEND end strain
//   IW = 3             parabola-rectangle law: AA plateau stress, BB end of the parabola, CC exponent n
// A creep coefficient PHI stretches the strains by 1 + PHI.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Fills the sample table EPS, SIG, FLA (strain, relative stress, area under the law from 0) from the
// origin on, on a regular grid to the end strain with extra points at the constraint strains XZW(1..K)
// and the peak strain. N returns the number of points; a law that needs more points than the table
// holds stops the walk with N = capacity + 1 (the caller reports it). The other outputs are those of
// the design-code law (left unchanged by the other law types, except ECM of the linear law).
//
//   N         out      number of sample points
//   K         in       number of constraint strains
//   IW, IBW   in       law type and sub-type (see above)
//   ND        in       capacity of the sample table
//   EPS       out      (ND)  strain of each sample [per mille]
//   SIG       out      (ND)  relative stress of each sample
//   FLA       out      (ND)  area under the law from 0
//   EPSEND    in       end strain [per mille]
//   AA, BB, CC   in    law parameters (see above)
//   D         in/out   factor on the stresses
//   A0        out      alpha,i or 1/k of a design-code law
//   XZW       in/out   (K)  constraint strains [per mille], stretched by 1 + PHI
//   ECM, EC0, EC   out   design-code law [GPa]: ECM the mean modulus with alpha,E (state I), EC0 the
//                    modulus of the initial slope with alpha,E, EC the modulus of the class or the
//                    given one without alpha,E (calculation values of DIN EN 1992-1-1: k*alpha,E*Ecm,
//                    and ECM is the class value)
//   ALFAE, ALFAR, ALFAD, ALFAER   in   alpha,E, alpha,R, alpha,D, alpha,ER
//   FC, FCK, FCM   out   strength of the law, fck, fcm [N/mm^2]
//   GAMCS     out      gamma,c'
//   PHI       in       creep coefficient
//   IWA       out      set of code values the report shows
// Aborts (abort_input) on a hyperbola law whose denominator 1 + C*e vanishes or turns negative up to the
// end strain (a pole), with the message on the control window.
void SIGEPS(int& N, int K, int IW, int IBW, int ND, Vec<float> EPS, Vec<float> SIG, Vec<float> FLA,
            float EPSEND, float AA, float BB, float CC, float& D, float& A0, Vec<float> XZW, float& ECM,
            float& EC0, float& EC, float ALFAE, float ALFAR, float ALFAD, float ALFAER, float& FC, float& FCK,
            float& FCM, float& GAMCS, float PHI, int& IWA);

// Area under the hyperbola law sigma = e*(A + B*e)/(1 + C*e) from 0 to e, in double precision: the
// closed form cancels badly for small |C*e|, where a series takes over.
//   A, B, C   in   coefficients of the law
//   e         in   strain up to which the area is taken
// No abort.
double hyperbola_area(double A, double B, double C, double e);

}  // namespace talvor
