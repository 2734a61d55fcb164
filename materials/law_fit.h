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

// Approximates one law (law type IW, class code or sub-type IBW, parameters A, B, C, D and EPSEND as the
// sampling describes them) by a polynomial of IO coefficients through the K constraint strains W.XZW.
// LAUS = 1 writes the fit report. A returns the modulus for the law builder (the design-code laws; kept
// otherwise), A0, GAMCS, ECM and D the values the sampling derived. The sampled law and its polynomial
// become plot curves IZ and IZ + 1 of XZZ, YZZ with NXV points each; IZ returns one more.
//
// A failure is reported, negates EINAUS.KRW and returns at once, without report and plot curves, with A
// unchanged and no valid coefficients in P: a law with more samples than the arrays hold, a law with a
// pole, a constraint strain not among the samples, or a singular fit. Callers test the sign right after
// the call and must not use P then.
void WGSAPP(int LAUS, int IW, int IBW, int IO, int K, float EPSEND, float& A, float B, float C, float& D,
            float& A0, float ALFAE, float PHI, float ALFAR, float ALFAD, float ALFAER, float& GAMCS,
            LawFitWork& W, float& ECM, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& IZ);

}  // namespace talvor
