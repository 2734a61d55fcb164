/*
 * Gives the design steel stress for one strain, with tangent and secant moduli: elastic up to the
 * design yield strain, then linear hardening.
 */
#include "section/steel_law.h"

#include <cmath>

namespace talvor {

void BEWEHR(float EPS, float BETAS, float ES, float EPSU, float BETAU, float SF, float ERED, float& SIGMAS,
            float& EMT, float& EMS) {
    const float BETS = BETAS / SF;
    const float EE = (ERED != 0.0f) ? ES / SF : ES;
    const float EFLIS = BETS / EE;
    if (EFLIS >= std::fabs(EPS)) {
        SIGMAS = EE * EPS;
        EMT = EE;
        EMS = EE;
        return;
    }
    // Slope from the yield point (EFLIS, BETS) to (EPSU, BETAU/SF); when BETAS is not below BETAU
    // it is 0, a plateau.
    const float DELEM = (BETAS < BETAU) ? (BETAU / SF - BETS) / (EPSU - EFLIS) : 0.0f;
    const float DSIG = DELEM * (std::fabs(EPS) - EFLIS);
    SIGMAS = std::copysign(BETS + DSIG, EPS);
    EMT = DELEM;
    EMS = std::fabs(SIGMAS) / std::fabs(EPS);
}

}  // namespace talvor
