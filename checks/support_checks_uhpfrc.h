// Shear and torsion checks at the support of a girder of ultra-high-performance fibre-reinforced concrete
// (UHPFRC guideline), with the resistances of the steel fibres.
#pragma once

#include "frame/load_factors.h"
#include "platform/farray.h"

namespace talvor {

// The support checks of QKT_EN for UHPFRC: the fibres carry the shear VRd,f and the torques T_Rd,fl and
// T_Rd,fw, and reinforcement is designed for the rest only; tef is A/u of the plate (the cracking torque
// alone takes TEFF); the strut inclination of shear is 1.2 + 1.4 sigma,cd/fcd, at least 1 and without an
// upper bound, and serves the combination as well; the interaction is linear. Arguments as QKT_EN, with
// these results:
//   VRDM   out           VRd,max with the strut inclination of shear [force unit]
//   COTT   out           that strut inclination
//   TRDM2  out           TRd,max of the governing plate with it (report mode with cot(theta) = 1: TRDM1)
//   VRDMTV out           equal to VRDM
//   VTV    out           final ratio TEd/TRd,max + VEd/VRd,max of the governing plate
// Report mode ends after the combined block when the inclination is 1; silent mode always runs the second
// pass. Reads TBEW, SICH, BEKL (class rows 16 to 18), UHFB (f_cftd, f_cftd,V in ALFV, f_cftd,T in ALFT,
// eta_F), RECH, EINH, DIMS. Aborts as QKT_EN; a section that cannot be checked is refused as in QKT_EN
// with VTV = 0.
void QKT_UHFB(Vec<float> XB, Vec<float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD,
              Vec<const float> FF, Vec<const float> YFA, Vec<const float> YV, Vec<const float> FV,
              Vec<const float> ZV, float EG0, float EG, float G2, const LoadFactors& F, float QOG, float TOMO,
              float& VLAG, float& TOMST, float& TRDM1, float& VRDM, float& VTV1, float& COTT, float& TRDM2,
              float& VRDMTV, float& VTV, int MAUS);

}  // namespace talvor
