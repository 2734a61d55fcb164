// Report of one law approximation on the result unit: the law's constants, the sample points with law
// stress, polynomial value and deviation, the constraint note, the polynomial coefficients and, on a page
// of its own, the comparison of the areas under the law and under the polynomial.
#pragma once

#include <string_view>

#include "platform/farray.h"

namespace talvor {

// N1 samples in sampling order: strain EPS, law stress SIG, polynomial value F, areas FLA(., 1..3) (law,
// polynomial, deviation in percent), deviation of the values D1(1, .), constraint marks KZW. IO
// coefficients P, K constraint points requested. IW, IBW law type and class code; EINHTX the unit text of
// the class label (8 characters). A, B, C, D, A0, EPSEND the law parameters as the driver holds them;
// ECM .. IWA the values the sampling derived for a design-code law. Follows the page budget; changes
// nothing but the line count EINAUS.KSU.
void AUSGAB(int N1, int IO, int K, Vec<const float> EPS, Vec<const float> SIG, Vec<const float> F,
            Mat<const float> FLA, Vec<const float> P, Mat<const float> D1, Vec<const char> KZW, int IW,
            int IBW, std::string_view EINHTX, float A, float B, float C, float D, float A0, float EPSEND,
            float ECM, float EC0, float EC, float ALFAE, float ALFAR, float ALFAD, float ALFAER, float FC,
            float FCK, float FCM, float GAMCS, float PHI, int IWA);

}  // namespace talvor
