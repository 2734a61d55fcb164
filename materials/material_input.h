// The material input of an example: concrete, special concrete, fibre, creep, limit-strain and
// safety-factor records, the class and design code, the concrete law, the section input protocol, the
// reinforcement readers of the code and the torsion reinforcement.
#pragma once

#include "frame/main_arrays.h"
#include "platform/text.h"

namespace talvor {

// Reads records Nr.4 to Nr.9 of the data unit (the force unit KEH of record Nr.2 already read).
//   NH       in          girder shape
//   A        in/out      the outlines in (for the input protocol); bars, tendons and their steel, the law
//                        plot curves (A.lawPlot) out; the law-fit work arrays as work
//   KDIN     out         code selector (-1 for DIN 1045:1988)
//   KPHI     out         1 when creep coefficients are to be computed
//   PHIEFF   out         creep coefficient
//   DINPLO   out         caption index of the law diagrams
//   LEGBKL   out         legend of the law diagrams
//   IZ       out         number of law curves
//   KEC      out         origin of the concrete modulus
// Aborts (abort_input) on any failure of its own or of the readers and law builders it calls.
void WERKST(int& NH, MainArrays& A, int& KDIN, int& KPHI, float& PHIEFF, int& DINPLO, Chars<32>& LEGBKL,
            int& IZ, int& KEC);

// The least unit weight of a concrete, in the force unit of the example per m^3: 5 kN/m^3 (0.005 MN/m^3),
// below the lightest lightweight concrete of DIN EN 1992-1-1 (density class D1.0, Table 11.1: from 8
// kN/m^3). A unit weight given below it is computed, and every verdict says so, as it says that a unit
// weight of 0 leaves the self weight out.
// Reads EINH.FKR. No abort.
float least_concrete_unit_weight();

}  // namespace talvor
