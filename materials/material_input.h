// The material input of an example: concrete, special concrete, fibre, creep, limit-strain and
// safety-factor records, the class and design code, the concrete law, the section input protocol, the
// reinforcement readers of the code and the torsion reinforcement.
#pragma once

#include "frame/main_arrays.h"
#include "platform/text.h"

namespace talvor {

// Reads records Nr.4 to Nr.9 of the data unit (the force unit KEH of record Nr.2 already read). NH is the
// girder shape; A holds the outlines (for the input protocol), the bar, tendon and steel arrays it fills,
// the law-fit work arrays and the law plot curves (A.lawPlot) it fills. Out: KDIN the code selector (-1
// for DIN 1045:1988), KPHI 1 when creep coefficients are to be computed, PHIEFF the creep coefficient,
// DINPLO the caption index and LEGBKL the legend of the law diagrams, IZ the number of law curves, KEC
// the origin of the concrete modulus. On any failure KRW is negative on return.
void WERKST(int& NH, MainArrays& A, int& KDIN, int& KPHI, float& PHIEFF, int& DINPLO, Chars<32>& LEGBKL,
            int& IZ, int& KEC);

}  // namespace talvor
