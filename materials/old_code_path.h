// The concrete law, its report and the reinforcement readers of DIN 1045:1988 with DIN 4227:1988.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Scales the normalised laws of WERK with betaR and betaP and the concrete factors, reports the
// material, couples the two laws by the law switch STW, then reads the bars, their steel, the tendons
// and their steel. NH girder shape; NZ group list of the steel reader; BN class code (positive table
// class, else special concrete); FBP factor from betaWm to betaP; FEM not used here. The bar and tendon
// arrays are filled as by the readers of the newer codes (the yield stresses of the tendons in both
// columns of BETV). A reader that fails leaves KRW negative and no later reader runs.
void D1045A(int NH, Vec<int> NZ, float BN, float FBP, float FEM, Vec<float> XF, Vec<float> YF, Vec<float> FE,
            Vec<float> DE, Vec<float> XFA, Vec<float> YFA, Vec<float> XFE, Vec<float> YFE, Vec<float> XV,
            Vec<float> YV, Vec<float> FV, Vec<float> ZV, Vec<float> XVM, Vec<float> YVM, Vec<float> EF,
            Vec<float> BETF, Vec<float> BFU, Vec<float> EV, Mat<float> BETV, Vec<float> BVU);

}  // namespace talvor
