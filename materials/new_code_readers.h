// Reader sequence of the new codes (DIN 1045-1, DIN EN 1992-1-1, UHPFRC guideline): the design values and
// material report of the concrete, then the bars with their steel, the tendons with their prestress loss
// and their steel, and the steel strengths of the chosen safety format.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Runs BETON with BN .. PHIEFF and KDIN, then, for NF > 0, the bar reader and the bar steel, for NV > 0
// the tendon reader and the tendon steel. Mean-value method (SFR > 1): the steel strengths become the
// realistic ones (fyR = SFSV*fyk, ftR = SFSU*fyR, fp0,1R = SFVV*fp0,1k, fpR = SFVU*fpk) and the steel
// factors 1.0. Partial-factor method: BETV(I,1) = fpk and EPSFVU the yield strain of the last tendon at
// its design tensile strength. The first bar gives the defaults FYD and EMTB of the torsion
// reinforcement. After a reader's abort (KRW < 0) it returns at once and no later reader runs.
// NZ is the group-end work array of the steel reader; BETV has NVD rows and two columns (1: stress of the
// ultimate-limit-state law, 2: 0.1 % proof stress); XVM, YVM are handed on untouched.
void D1045N(int NH, Vec<int> NZ, float BN, float ALFA, float ALFM, float GCS, int KEC, float EC, float ALFI,
            float ALFE, float PHIEFF, Vec<float> XF, Vec<float> YF, Vec<float> FE, Vec<float> DE,
            Vec<float> XFA, Vec<float> YFA, Vec<float> XFE, Vec<float> YFE, Vec<float> XV, Vec<float> YV,
            Vec<float> FV, Vec<float> ZV, Vec<float> XVM, Vec<float> YVM, float& FCSR, Vec<float> EF,
            Vec<float> BETF, Vec<float> BFU, Vec<float> EV, Mat<float> BETV, Vec<float> BVU, int KDIN,
            int KPHI);

}  // namespace talvor
