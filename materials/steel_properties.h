// Steel of the bars or tendons: modulus, yield stress and tensile strength per range of consecutive bar
// numbers, their report with the design values of the safety format, and the yield strains of the two
// steel laws.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Whether a steel modulus lies within 100 to 300 GPa, the range of every reinforcing and prestressing
// steel (200, 195 and, after DIN 1045:1988, 210 GPa) with room to spare; a value outside it is a slip of
// the keyboard or of the force unit (MN/m^2 in a data file in kN).
//   E   in   modulus [force unit of the example per m^2]
// Reads EINH.FKR. No abort.
bool steel_modulus_in_range(float E);

// Whether a steel modulus outside its range lies within it in the other force unit (200000 in a data file
// in kN, meant as MN/m^2): the refusal names KEH of record Nr.2 too.
//   E   in   modulus [force unit of the example per m^2]
// Reads EINH.KEH. No abort.
bool steel_modulus_in_other_unit(float E);

// Whether a yield stress gives a yield strain fy/E from 0.001 to 0.01 with its modulus, the range of every
// steel (a mild steel of 220 N/mm^2 yields at 0.00105, prestressing steel near 0.008); a yield stress
// outside it is a slip of the keyboard (a decimal point one place off) or of the force unit (500 in a data
// file in kN, meant as MN/m^2).
//   fy  in   yield stress [force unit of the example per m^2]
//   E   in   modulus [force unit of the example per m^2], positive
// No abort.
bool yield_strain_in_range(float fy, float E);

// The least spacing of parallel bars of a diameter [m]: the diameter and the clear distance between them,
// the diameter and at least 20 mm (DIN EN 1992-1-1, 8.2 (2), without the aggregate's term, which the data
// do not give; DIN 1045-1 and DIN 1045:1988 ask the same, by the guide's account, not checked here).
//   diameter   in   bar diameter [mm], not negative
// No abort.
float least_bar_spacing(float diameter);

// A steel modulus in the force unit of the example: 200 GPa, for a yield stress whose own modulus is not
// known (the torsion reinforcement of a girder without bars).
// Reads EINH.FKR. No abort.
float default_steel_modulus();

// Reads the steel groups of NANZ bars (or tendons) and reports them.
//   NANZ   in       number of bars or tendons
//   NZ     in/out   (NANZ)  NZ(1) the mode on entry: 0 the old code (partial factors SFVU, SFVV), 1
//                   reinforcing bars of the new codes (SFSU, SFSV), 2 tendons of the new codes (SFVU,
//                   SFVV); on return NZ(1..J) the last bar of each group
//   EMOD   out      (NANZ)  modulus per bar [force unit/m^2]
//   BETS   out      (NANZ)  yield stress per bar [force unit/m^2]
//   BETU   out      (NANZ)  tensile strength per bar [force unit/m^2]; 0 is taken as the yield stress
//   EU     out      yield strain of the ultimate-limit-state law
//   EV     out      yield strain of the deformation law
//   KPHI   in       not 0: the first count line may be the line before it when the prestress-loss line of
//                   the tendons is missing
//   record in       the record as the guide numbers it: "Nr.7a" (bars) or "Nr.8b" (tendons); the
//                   messages name it, and once read its groups decide its lines for the note of a later
//                   refusal (count_lines)
// Aborts (abort_input) on a faulty or missing line, a count out of order, a modulus that is not positive
// or lies outside 100 to 300 GPa, a yield stress that is not positive or whose yield strain lies outside
// 0.001 .. 0.01, a tensile strength other than 0 below the yield stress or above 1.6 times it, or a
// further group after the one that reached the last bar (groups in descending order): the message names
// the group, the field and its columns, and it and the line go to the control window; nothing is
// reported.
void EMODEA(int NANZ, Vec<int> NZ, Vec<float> EMOD, Vec<float> BETS, Vec<float> BETU, float& EU, float& EV,
            int KPHI, const char* record);

}  // namespace talvor
