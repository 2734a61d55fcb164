// Design values of the concrete law of the new codes and the material report: the normalised law that a
// law builder left in WERK is scaled to stresses in the force unit with the safety format of record Nr.6
// (partial factors or mean values with the uniform factor gamma,R), the ultimate and the deformation law
// are coupled as the law switch STW asks, the state-I modulus is divided by 1 + phi for creep, and the
// design compressive strength FCD is set.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Scales the freshly built normalised law in WERK and writes the material report to the result unit.
// Mean-value method (SFR > 1): the deformation law, built with the factors BEKO.ALFAR and BEKO.ALFAER,
// serves both states; SFBU and SFBV become 1.0 for the later checks. Every call depends only on its
// arguments and the records, so the creep steps may call it again after each law rebuild.
//   BN       in   class code: positive a table class C fck/fck,cube; 0 or negative a special concrete of
//                 SOBE
//   ALFA     in   alpha for fcd
//   ALFM     in   factor on fcm and Ecm of the deformation law
//   GCS      in   gamma,c' of high-strength concrete
//   KEC      in   origin of the modulus: 0 formula, 1 table, 2 given
//   EC       in   modulus of the class or the given one, without alpha,E [10^3 N/mm^2]
//   ALFI     in   alpha,i from Ec0m to Ecm
//   ALFE     in   alpha,E
//   PHIEFF   in   creep coefficient of this law
//   KDIN     in   code selector 0..3
// No abort.
void BETON(float BN, float ALFA, float ALFM, float GCS, int KEC, float EC, float ALFI, float ALFE,
           float PHIEFF, int KDIN);

// Refuses the data file when the concrete laws just scaled (BETON, or scale_old_code_law for DIN
// 1045:1988) give a state-I modulus WERK EB or an initial slope B(1) of the deformation law of 1E6 N/mm^2 or
// more: the given modulus of record Nr.4 lies below that bound, but alpha_E, the factor on fcm and the
// factors of record Nr.6 multiply it. Called right after the scaling, when the line read last is record
// Nr.6, which the echo shows.
// Returns false after the refusal (abort_input), true when both moduli lie within the bound.
bool concrete_moduli_usable();

// The line of Poisson's ratio and the unit weight of record Nr.4 in the material report, on the result
// unit. The unit weight shows the decimals it was given with (0.025 kN/m^3 does not read 0.03).
//   indent   in   blank columns before the line's text
// No abort.
void write_poisson_and_unit_weight(int indent);

// Sets the mean-value factors BEKO.ALFAR (fcR = alpha_R * fck) and BEKO.ALFAER (EcR = alpha_E,R * Ec)
// from SICH: in the mean-value method (SFR > 1) SFBU and SFBV, a value of 0 or less meaning 0.85; in the
// partial-factor method both 0. The material input calls it before the first law build. No arguments, no
// abort.
void keep_mean_value_factors();

// The four coefficients of a concrete law as the material report prints them: a coefficient that is zero
// prints as zero, never as "-0.000E+00" (scaling a law by a negative strength turns its zero terms into
// negative zeros). The values are those of the law.
//   C   in   the coefficients of WERK A or B
// No abort.
FVec<float, 4> law_coefficients_as_printed(const FVec<float, 4>& C);

// Whether the deformations take the parabola-rectangle diagram of the ultimate limit state: STW negative
// in the partial-factor method, with any law switch under DIN 1045-1 and with any but the hyperbola with
// design values (|STW| = 2) under DIN EN 1992-1-1. That law has no modulus, so the aggregate factor
// alpha_E acts nowhere with it: the law builders leave it out of state I as well, and the material report
// says so beside alfa,E.
//   KDIN   in   code selector (0 DIN 1045-1, 1 and above DIN EN 1992-1-1 and the UHPFRC guideline)
// Reads STEU.STW and SICH.SFR. No abort.
bool deformations_take_the_parabola(int KDIN);

// Whether the aggregate factor alpha_E acts on the concrete of the example: the laws of the codes with a
// modulus (the table classes and the special concretes fitted by them) in the partial-factor or the
// mean-value method, not a UHPFRC, not a special concrete given by its own polynomials, not DIN 1045:1988
// (KDIN < 0) and not the parabola-rectangle diagram for deformations (STW negative).
//   BN     in   class code of record Nr.4
//   KDIN   in   code selector (-1 DIN 1045:1988)
//   IBW1   in   fck of a table class [N/mm^2]
// Reads STEU.STW, SICH.SFR and SOBE.VS. No abort.
bool aggregate_factor_acts(float BN, int KDIN, int IBW1);

// Coupling of the two concrete laws: the ultimate law with its strains and steel factors serves also for
// deformations, or the deformation law serves also for the ultimate limit state. No arguments (WERK, DEHN,
// SICH in/out), no abort.
void use_ultimate_law_for_deformations();
void use_deformation_law_for_ultimate_state();

}  // namespace talvor
