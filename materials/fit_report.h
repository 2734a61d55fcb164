// Report of one law approximation on the result unit: the law's constants, the sample points with law
// stress, polynomial value and deviation, the constraint note, the polynomial coefficients and, on a page
// of its own, the comparison of the areas under the law and under the polynomial.
#pragma once

#include <string_view>

#include "platform/farray.h"

namespace talvor {

// Writes the report of one law approximation. Follows the page budget; changes nothing but the line count
// EINAUS.KSU.
//   N1       in             number of samples
//   IO       in             number of polynomial coefficients
//   K        in             constraint points requested
//   EPS      in   (N1)      strain of each sample [per mille]
//   SIG      in   (N1)      law stress of each sample [relative]
//   F        in   (N1)      polynomial value of each sample [relative]
//   FLA      in   (N1, 3)   areas under the law, under the polynomial, and their deviation [%]
//   P        in   (IO)      polynomial coefficients
//   D1       in   (1, N1)   D1(1, I) the deviation of the value of sample I [%]
//   KZW      in   (N1)      "Z" for a constraint point, blank otherwise
//   IW, IBW  in             law type and class code (or sub-type)
//   EINHTX   in             unit text of the class label (8 characters)
//   A, B, C, D, A0, EPSEND  in   the law parameters as the driver holds them
//   ECM .. GAMCS            in   moduli [GPa], alpha factors, strengths [N/mm^2] and gamma,c' that the
//                                sampling derived for a design-code law
//   PHI      in             creep coefficient
//   IWA      in             set of code values shown in the header of a design-code law
// No abort.
void AUSGAB(int N1, int IO, int K, Vec<const float> EPS, Vec<const float> SIG, Vec<const float> F,
            Mat<const float> FLA, Vec<const float> P, Mat<const float> D1, Vec<const char> KZW, int IW,
            int IBW, std::string_view EINHTX, float A, float B, float C, float D, float A0, float EPSEND,
            float ECM, float EC0, float EC, float ALFAE, float ALFAR, float ALFAD, float ALFAER, float FC,
            float FCK, float FCM, float GAMCS, float PHI, int IWA);

}  // namespace talvor
