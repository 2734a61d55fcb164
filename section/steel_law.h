// Stress-strain law of reinforcing bars and tendons: linear up to the design yield stress, then a straight
// hardening line up to the tensile strength (or a plateau when the two strengths are equal).
#pragma once

namespace talvor {

// Stress with the tangent and the secant modulus for a strain (all 4-byte reals; strains tension
// positive, stresses and moduli in the force unit per m^2):
//   EPS     in: strain
//   BETAS   in: yield stress
//   ES      in: modulus of elasticity
//   EPSU    in: strain at which the hardening line reaches the tensile strength
//   BETAU   in: tensile strength
//   SF      in: partial safety factor, dividing both strengths
//   ERED    in: non-zero: the modulus is divided by SF too (the yield strain stays BETAS/ES)
//   SIGMAS  out: stress, with the sign of EPS
//   EMT     out: tangent modulus
//   EMS     out: secant modulus
// The hardening line is not capped at EPSU: strains beyond it go on along the same line; the caller keeps
// strains within its own limits. EPSU must lie beyond the yield strain when BETAS < BETAU. No failure.
void BEWEHR(float EPS, float BETAS, float ES, float EPSU, float BETAU, float SF, float ERED, float& SIGMAS,
            float& EMT, float& EMS);

}  // namespace talvor
