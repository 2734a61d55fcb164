// Steel of the bars or tendons: modulus, yield stress and tensile strength per range of consecutive bar
// numbers, their report with the design values of the safety format, and the yield strains of the two
// steel laws.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Reads the steel groups of NANZ bars (or tendons) and reports them.
// NZ(1) holds the mode on entry: 0 the old code (partial factors SFVU, SFVV), 1 reinforcing bars of the
// new codes (SFSU, SFSV), 2 tendons of the new codes (SFVU, SFVV); on return NZ(1..J) hold the last bar
// of each group. EMOD, BETS, BETU receive modulus, yield stress and tensile strength per bar (a tensile
// strength of 0 or below the yield stress is taken as the yield stress). EU and EV receive the yield
// strains of the ultimate-limit-state law and of the deformation law. KPHI not 0 allows the first count
// line to be taken from the line before it when the prestress-loss line of the tendons is missing.
// On a faulty or missing line, a count out of order or a modulus that is not positive, the message and
// the line go to the control window, KRW is negated and nothing is reported.
void EMODEA(int NANZ, Vec<int> NZ, Vec<float> EMOD, Vec<float> BETS, Vec<float> BETU, float& EU, float& EV,
            int KPHI);

}  // namespace talvor
