// The reader of an input data file: title, control numbers and outlines, then the material records, the
// iteration bounds and the section normalisation.
#pragma once

#include "frame/main_arrays.h"
#include "platform/text.h"

namespace talvor {

// Reads one example from the data unit, records Nr.1 to Nr.10, into the records and the main program's
// arrays A, and normalises the section. NH receives the girder shape; DINPLO, LEGBKL, IZ, KDIN, KPHI,
// KEC, PHIEFF come from the material input and KOPFST (the inverted-T flag) from the symmetry check.
// On any input error the message is written, KRW is negative on return and the caller abandons the
// example.
void DATTVR(int& NH, MainArrays& A, int& DINPLO, Chars<32>& LEGBKL, int& IZ, int& KDIN, int& KPHI, int& KEC,
            float& PHIEFF, int& KOPFST);

}  // namespace talvor
