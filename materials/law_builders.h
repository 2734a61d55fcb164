// What every builder of a concrete law shares, the laws of the table classes (materials/table_class_laws.h)
// and the given and UHPFRC laws (materials/given_concrete_laws.h) alike: whether the limit strains of
// record Nr.5 were left blank, the coefficients of WERK from per-mille coefficients, the constraint
// strains of the next fit, and the refusal of a class without a table row.
#pragma once

#include <initializer_list>

#include "frame/main_arrays.h"
#include "platform/farray.h"

namespace talvor {

// Whether the first six limit strains of record Nr.5 (members 1 to 6 of DEHN) are all 0, the record left
// blank: the builders then put in the code's strains. Each is tested, so that strains given whose sum
// vanishes count as given. No abort.
bool limit_strains_blank();

// WERK coefficients of the signed absolute strain (compression negative) from the per-mille coefficients
// c(1..4) of the compressive strain: out(1) = -1e3*c(1), out(2) = 1e6*c(2), out(3) = -1e9*c(3),
// out(4) = 1e12*c(4).
//   c     in    (4)  per-mille coefficients
//   out   out   (4)  coefficients of the signed absolute strain
// No abort.
void werk_from_per_mille(Vec<const float> c, Vec<float> out);

// Loads the constraint strains of the next fit into W.XZW (the rest 0). A fit stretches them in place for
// creep, so every fit gets a fresh copy of the unstretched list.
//   W         out   law-fit work arrays; XZW written
//   strains   in    constraint strains [per mille]
// No abort.
void load_constraints(LawFitWork& W, std::initializer_list<float> strains);

// Refuses a class for which a builder has no table row: the class message on the result unit and the
// control window, the reason, a line that names the fields choosing the class (BN and KDIN of record Nr.4
// with their columns), then the abort.
//   value    in   class code shown in the message
//   reason   in   optional reason line (null for none)
// Aborts always (abort_input).
void refuse_class(float value, const char* reason);

}  // namespace talvor
