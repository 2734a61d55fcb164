// Reader sequence of the new codes (DIN 1045-1, DIN EN 1992-1-1, UHPFRC guideline): the design values and
// material report of the concrete, then the bars with their steel, the tendons with their prestress loss
// and their steel, and the steel strengths of the chosen safety format.
#pragma once

#include "frame/main_arrays.h"

namespace talvor {

// Runs BETON with BN .. PHIEFF and KDIN, then, for NF > 0, the bar reader and the bar steel, for NV > 0
// the tendon reader and the tendon steel. Mean-value method (SFR > 1): the steel strengths become the
// realistic ones (fyR = SFSV*fyk, ftR = SFSU*fyR, fp0,1R = SFVV*fp0,1k, fpR = SFVU*fpk), each divided by
// gamma,R = SFR when it acts inside the law (SFRS not 0), and the steel factors 1.0. Partial-factor method:
// BETV(I,1) = fpk and EPSFVU the yield strain of the last tendon at its design tensile strength. The first
// bar gives the defaults FYD and EMTB of the torsion reinforcement.
//   NH       in          girder shape switch of the bar reader
//   bars     out, work   NZ (NFD) group-end work array of the steel reader; XF, YF, XFA, YFA, XFZ, YFZ,
//                        SIGE, FE as filled by BEWSLF; EF, BETF, BFU (NF) modulus, yield and tensile
//                        strength per bar [force unit/m^2]; EF(1) = 0 without bars
//   tendons  out         XV, YV, FV, ZV and FCSR as filled by BEWSPN (XVZ, YVZ handed on untouched);
//                        EV, BVU (NV) modulus and tensile strength per tendon; BETV (NVD, 2) column 1 the
//                        stress of the ultimate-limit-state law, column 2 the 0.1 % proof stress;
//                        EV(1) = 0 without tendons
//   BN .. PHIEFF  in     concrete values handed to BETON (class code, strength factors, partial factor,
//                        modulus switch and modulus, alfa values, effective creep coefficient)
//   KDIN     in          design code of the newer family
//   KPHI     in          not 0: a prestress-loss line follows the tendon list
// Aborts (abort_input) on a concrete modulus beyond its bound after the scaling (concrete_moduli_usable)
// and on whatever the readers abort on; after an abort it returns at once and no later reader runs.
void D1045N(int NH, Bars& bars, Tendons& tendons, float BN, float ALFA, float ALFM, float GCS, int KEC,
            float EC, float ALFI, float ALFE, float PHIEFF, int KDIN, int KPHI);

}  // namespace talvor
