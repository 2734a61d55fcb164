// The reader of an input data file: title, control numbers and outlines, then the material records, the
// iteration bounds and the section normalisation.
#pragma once

#include "frame/main_arrays.h"
#include "platform/text.h"

namespace talvor {

// Reads one example from the data unit, records Nr.1 to Nr.10, into the records and the main program's
// arrays, and normalises the section.
//   NH       out        girder shape: 0 constant height, else duo-pitch
//   A        out, work  the main program's arrays: outlines, bars, tendons filled; law-fit work and law
//                       plot curves of the material input
//   DINPLO   out        caption index of the law diagrams
//   LEGBKL   out        legend of the law diagrams
//   IZ       out        number of law curves
//   KDIN     out        code selector (-1 for DIN 1045:1988)
//   KPHI     out        1 when creep coefficients are to be computed
//   KEC      out        origin of the concrete modulus
//   PHIEFF   out        effective creep coefficient of the input
//   KOPFST   out        1 for an inverted T outline, else 0
// Aborts (abort_input) on any input error, its own or one of the readers it calls; the message is written
// and the caller abandons the example.
void DATTVR(int& NH, MainArrays& A, int& DINPLO, Chars<32>& LEGBKL, int& IZ, int& KDIN, int& KPHI, int& KEC,
            float& PHIEFF, int& KOPFST);

}  // namespace talvor
