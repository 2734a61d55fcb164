// Law approximation: one concrete stress-strain law sampled, fitted by a polynomial through its
// constraint points, compared with its fit, reported, and handed back with its two plot curves.
//
// The polynomial is p(x) = P(1) + P(2)*x + ... + P(IO)*x^(IO-1) with x the strain in per mille,
// compression positive, and p the stress relative to the strength of the law. The law builders convert
// the coefficients to the signed absolute strain of WERK (x = -1000*e): A1 = -1000*P(2), A2 = 1e6*P(3),
// A3 = -1e9*P(4), A4 = 1e12*P(5).
#pragma once

#include "frame/records.h"
#include "platform/farray.h"

namespace talvor {

// The work arrays of the law fits, owned by the main program and handed down through the law builders.
struct LawFitWork {
    FMat<float, NWDIM_, 3> FLA;        // per sample: area under the law, under the polynomial, deviation [%]
    FMat<float, NWDIM_, 2> X1;         // strain of each sample, in both columns
    FMat<float, NWDIM_, 2> Y1;         // per sample: law stress, polynomial value
    FMat<float, NWDIM_, IODIM_> PHIM;  // design matrix of the fit
    FMat<float, IODIM_, NWDIM_> D1;  // abscissae of the fit; on return D1(1, I) the deviation of sample I [%]
    FMat<float, IODIM_, MMDIM_> D2;  // work matrix of the fit
    FVec<float, NWDIM_> F;           // ordinates of the fit, then polynomial values, in fitting order
    FVec<float, IODIM_> P;           // coefficients P(1..IO); P(IO+1..) are 0
    FVec<int, IODIM_> ICOL, IROW;    // pivot records of the fit
    FMat<float, NWDIM_, IODIM_> DUMY;  // basis values x_I^(J-1) in fitting order
    FVec<char, NWDIM_> KZW;            // "Z" for a sample that carries a constraint, blank otherwise
    FVec<int, NWDIM_> NZW;             // fitting order: sample index of the I-th fitted point
    FVec<float, IODIM_> XZW;           // constraint strains [per mille]; scaled in place for creep
    FVec<float, NWDIM_> EMT, EMS;      // scratch
};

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
