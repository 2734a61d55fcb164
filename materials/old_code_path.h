// The concrete law, its report and the reinforcement readers of DIN 1045:1988 with DIN 4227:1988.
#pragma once

#include "frame/main_arrays.h"

namespace talvor {

// Scales the normalised laws of WERK with betaR and betaP and the concrete factors, reports the
// material, couples the two laws by the law switch STW, then reads the bars, their steel, the tendons
// and their steel.
//   NH       in          girder shape switch of the bar reader
//   bars     out, work   NZ (NFD) group list of the steel reader; the bar arrays filled as by D1045N
//   tendons  out         the tendon arrays filled as by D1045N, the yield stresses in both columns of
//                        BETV; FCSR untouched (this code reads no prestress-loss line)
//   BN       in          class code: positive a table class, else a special concrete
//   FBP      in          factor from betaWm to betaP
//   FEM      in          not used here
//   EC       in          the modulus field of record Nr.4 as read: this code takes the modulus from the
//                        initial slope of the deformation law with betaP, so a value other than 0 has no
//                        effect, which a note after the material block says
// Aborts (abort_input) on a concrete modulus beyond its bound after the scaling (concrete_moduli_usable)
// and on whatever the readers abort on; a reader that fails leaves KRW negative and no later reader runs.
void D1045A(int NH, Bars& bars, Tendons& tendons, float BN, float FBP, float FEM, float EC = 0.0f);

// The first part of D1045A, also run by the law rebuilds of the creep procedure: scales the freshly built
// normalised laws of WERK with betaR and betaP and the concrete factors (so it must follow a builder
// exactly once), sets the state-I moduli, reports the material and couples the two laws by STW.
//   BN    in   class code
//   FBP   in   factor from betaWm to betaP (0.7 when not given)
// No abort.
void scale_old_code_law(float BN, float FBP);

}  // namespace talvor
