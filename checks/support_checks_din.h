// Shear and torsion checks at the support after DIN 1045-1.
#pragma once

#include "frame/load_factors.h"
#include "platform/farray.h"

namespace talvor {

// The support checks of QKT_EN after DIN 1045-1, torsion reported before shear: VRd,ct Gl.(70),
// VRd,c Gl.(74) with sigma,cd negative in compression, cot(theta) Gl.(73) between 0.58 and 3, VRd,max
// Gl.(76), TRd,max Gl.(93) with alpha,c,red = 0.525 and the quadratic interaction Gl.(94). fck comes from
// WERK.BETR. Arguments as QKT_EN; TRDM2 is written in report mode only (silent mode keeps the caller's
// value). Reads TBEW, SICH, WERK, RECH, EINH, DIMS. Aborts as QKT_EN; a section that cannot be checked is
// refused as in QKT_EN with VTV = 0, and without a design yield stress no reinforcement is designed.
void SCHUTO(Vec<float> XB, Vec<float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD,
            Vec<const float> FF, Vec<const float> YFA, Vec<const float> YV, Vec<const float> FV,
            Vec<const float> ZV, float EG0, float EG, float G2, const LoadFactors& F, float QOG, float TOMO,
            float& VLAG, float& TOMST, float& TRDM1, float& VRDM, float& VTV1, float& COTT, float& TRDM2,
            float& VRDMTV, float& VTV, int MAUS);

}  // namespace talvor
