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
// Aborts: whatever the readers abort on (abort_input); a reader that fails leaves KRW negative and no
// later reader runs.
void D1045A(int NH, Bars& bars, Tendons& tendons, float BN, float FBP, float FEM);

}  // namespace talvor
