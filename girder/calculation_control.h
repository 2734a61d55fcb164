// The calculation control: runs the girder analysis of one load-case record pair, once, or in three
// steps with creep of the concrete.
#pragma once

#include "frame/main_arrays.h"
#include "platform/text.h"

namespace talvor {

// One load-case record pair: A holds every array of the main program, NH the girder shape; LIA, LMA, LAA
// the values of record Nr.K11 (trace levels and output level); DINPLO, IZ, KDIN, the law plot and law-fit
// work in A, the creep switch KPHI (in and out), the modulus origin KC_A, the effective creep coefficient
// PHIEFF and the inverted-T flag KOPFST as the input left them. A failure leaves NDA or KRW negative.
void STEUKR(MainArrays& A, int& NH, int& LIA, int& LMA, int& LAA, int& DINPLO, int& IZ, int& KDIN, int& KPHI,
            int& KC_A, float& PHIEFF, int& KOPFST);

}  // namespace talvor
