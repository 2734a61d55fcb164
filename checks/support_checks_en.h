// Shear and torsion checks at the support after DIN EN 1992-1-1 with its German national annex.
#pragma once

#include "frame/load_factors.h"
#include "platform/farray.h"

namespace talvor {

// Checks the support section for shear alone, torsion alone per torsion plate, the interaction of the
// strut capacities and the combination of torsion and shear, designs the stirrups and longitudinal torsion
// bars or checks the given ones, and returns the strut utilisation that drives the strut post-iteration.
//   XB     in  (NB+1)    horizontal outline coordinates of the support section [m]; element NB+1 receives
//                        the closing corner
//   YBA    in  (NB+1)    vertical outline coordinates, downward [m]; likewise
//   XX     work (7)      plate polygon of the torsion plates
//   YY     work (7)
//   XD     work (7)      inset polygon of the torsion plates
//   YD     work (7)
//   FF     in  (NF)      bar areas [m^2]
//   YFA    in  (NF)      bar ordinates at the support [m]
//   YV     in  (NV)      tendon ordinates [m]
//   FV     in  (NV)      tendon areas [m^2]
//   ZV     in  (NV)      tendon forces, compression positive [force unit]
//   EG0    in            self weight per metre at the support [force unit/m]
//   EG     in            self weight per metre at midspan [force unit/m]
//   G2     in            permanent line load on the top chord [force unit/m]
//   F      in            the factors of the loads in the support force (frame/load_factors.h)
//   QOG    in            variable line load on the top chord [force unit/m]
//   TOMO   in            design torque at the support [force unit m]
//   VLAG   out           design support force [force unit]
//   TOMST  out           torque share of the governing plate (report mode only) [force unit m]
//   TRDM1  out           TRd,max of the governing plate with cot(theta) = 1 (report mode only)
//   VRDM   out           VRd,max with the strut inclination of shear alone [force unit]
//   VTV1   out           interaction ratio of the first pass
//   COTT   out           strut inclination in use; on return the combined inclination
//   TRDM2  out           TRd,max of the governing plate with the combined inclination [force unit m]
//   VRDMTV out           VRd,max with the combined inclination [force unit]
//   VTV    out           final interaction ratio (TEd/TRd,max)^2 + (VEd/VRd,max)^2 of the governing plate
//   MAUS   in            1 report mode (writes the report section), 0 silent mode (writes nothing and
//                        leaves the page state alone)
// The governing plate is the rectangle itself or the web. Reads TBEW, SICH, BEKL, RECH, EINH, DIMS.
// Aborts (abort_calculation) only in report mode, when a required torsion reinforcement to be printed is no
// finite number (required_printable: a plate core without area); the report ends there. A section that
// cannot be checked returns VTV = 0 (never a value that would start the strut post-iteration) after a line
// saying why: an outline of other than 4, 8 or 12 corners (every result 0), or no tension steel at the
// support (torsion alone is still reported; VRDM, VRDMTV 0, COTT 1).
void QKT_EN(Vec<float> XB, Vec<float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD,
            Vec<const float> FF, Vec<const float> YFA, Vec<const float> YV, Vec<const float> FV,
            Vec<const float> ZV, float EG0, float EG, float G2, const LoadFactors& F, float QOG, float TOMO,
            float& VLAG, float& TOMST, float& TRDM1, float& VRDM, float& VTV1, float& COTT, float& TRDM2,
            float& VRDMTV, float& VTV, int MAUS);

}  // namespace talvor
