// Law approximation: one concrete stress-strain law sampled, fitted by a polynomial through its
// constraint points, compared with its fit, reported, and handed back with its two plot curves.
//
// The polynomial is p(x) = P(1) + P(2)*x + ... + P(IO)*x^(IO-1) with x the strain in per mille,
// compression positive, and p the stress relative to the strength of the law. The law builders convert
// the coefficients to the signed absolute strain of WERK (x = -1000*e): A1 = -1000*P(2), A2 = 1e6*P(3),
// A3 = -1e9*P(4), A4 = 1e12*P(5).
#pragma once

#include "frame/main_arrays.h"
#include "platform/farray.h"

namespace talvor {

// Approximates one law by a polynomial through its constraint strains; the sampled law and its polynomial
// become two plot curves.
//   LAUS      in       1: write the fit report
//   IW, IBW   in       law type and class code or sub-type, as the sampling describes them
//   IO        in       number of polynomial coefficients
//   K         in       number of constraint strains in W.XZW
//   EPSEND    in       end strain of the law [per mille]
//   A         in/out   law parameter; on return the modulus for the law builder (design-code laws: the
//                      modulus of the class or the given one, without alpha,E; kept otherwise)
//   B, C      in       law parameters
//   D         in/out   law parameter; the factor the sampling derived
//   A0        out      alpha,i or 1/k the sampling derived
//   ALFAE, PHI, ALFAR, ALFAD, ALFAER   in   alpha,E, creep coefficient, alpha,R, alpha,D, alpha,ER
//   GAMCS     out      gamma,c' the sampling derived
//   W         in/work  law-fit work arrays: XZW (K) constraint strains in; P (IO) the coefficients out
//   ECM       out      mean modulus the sampling derived [GPa], with alpha,E (calculation values of
//                      DIN EN 1992-1-1: without)
//   XZZ, YZZ  out      (NWDIM, KU)  plot curves IZ and IZ + 1
//   NXV       out      (KU)  points per plot curve
//   IZ        in/out   the curve to write first; returns one more
// Aborts (abort_input) and returns at once, without report and plot curves, with A unchanged and no valid
// coefficients in P: a law with more samples than the arrays hold, a law with a pole, a constraint strain
// not among the samples, or a singular fit. Callers test the sign right after the call and must not use
// P then.
void WGSAPP(int LAUS, int IW, int IBW, int IO, int K, float EPSEND, float& A, float B, float C, float& D,
            float& A0, float ALFAE, float PHI, float ALFAR, float ALFAD, float ALFAER, float& GAMCS,
            LawFitWork& W, float& ECM, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& IZ);

}  // namespace talvor
