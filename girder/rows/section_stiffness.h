// Stiffness of a cracked girder section in the strain state that the section equilibrium has just found:
// the elastic centroid of the state, the lateral bending stiffness EIz, the main-axis bending stiffness EIy
// and the stress integrals of concrete, bars and tendons that enter the torsional terms of the
// second-order analysis.
//
// The concrete counts through exact integrals over the compression body: its secant or tangent modulus and
// its stress, polynomials in the strain of the deformation law WERK.B, are written as polynomials in the
// ordinate and combined with the body's area moments. The strain is taken as
//     eps(y) = VERF.AE * (y * cos(VERF.BETA) - VERF.DY),
// a function of the ordinate alone: the part of the strain that varies with the abscissa in an inclined
// neutral axis is left out on purpose, as the stiffness model of the girder analysis prescribes.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Stiffness values of the section state of the last section equilibrium, into BIEG.
//   IST       in          1 = tangent moduli, 2 = secant moduli for the stiffness terms; the centroid always
//                         takes secant moduli
//   XD, YD    in  (ND+1)  corners of the compression body [m], DIMS.ND of them; element ND + 1 receives the
//                         first corner again (closing the polygon for its area moments)
//   XF, YF    in  (NF)    bar positions of this section [m]
//   FE        in  (NF)    bar areas [m^2]
//   XV, YV    in  (NV)    tendon positions [m]
//   FV        in  (NV)    tendon areas [m^2]
//   XDH, YDH  out (ND+1)  the body corners with unchanged abscissae and the ordinates measured from the
//                         elastic centroid, y - YES; the last corner equals the first
//   XFH, YFH  out (NF)    the bars likewise
//   XVH, YVH  out (NV)    the tendons likewise
//   EMF       in  (NFD,2) per bar the tangent (column 1) and secant modulus (column 2) of the state
//   SIGE      in  (NF)    bar stresses of the state [force unit/m^2]
//   EMV       in  (NVD,2) per tendon the tangent and secant modulus of the state
//   SIGV      in  (NV)    tendon stresses of the state [force unit/m^2]
// Reads VERF (AE, DY, BETA, RD), WERK.B, DIMS (ND, NF, NV). Writes QUER and, of BIEG, only
//   word 1  ASV    sum of E*A with secant moduli [force unit]
//   word 4  YES    ordinate of the elastic centroid [m]
//   word 7  EIYE   lateral bending stiffness of bars and tendons, sum E*A*x^2 [force unit*m^2]
//   word 12 SINTB  concrete stress integral, integral of sigma*(x^2 + y'^2) dA [force unit*m^2]
//   word 13 SINTE  the same of the bars, sum sigma*A*(x^2 + y'^2)
//   word 14 SINTV  the same of the tendons
//   word 15 EIXST  main-axis stiffness EIy, integral of E*y'^2 dA of concrete, bars and tendons
//   word 16 EIYST  lateral bending stiffness of the concrete, integral of E*x^2 dA
// with y' = y - YES; EIz = EIYE + EIYST. Words 2, 3, 5, 6, 8 to 11 and 17 keep their girder-end values.
// A bar or tendon whose modulus of the chosen kind is not positive adds to the stress integral only.
// Returns false when the state has no elastic centroid (ASV <= 0: no compression body and no steel with a
// positive secant modulus). Then ASV is written, YES keeps the value it held, the shifted copies are
// measured from that value, and EIYE, EIYST, EIXST, SINTB, SINTE, SINTV are 0: the caller treats the
// section like one whose equilibrium failed.
// IST other than 1 or 2 is a fault of the caller (ProgrammingError). No abort.
[[nodiscard]] bool BSTEIF(int IST, Vec<float> XD, Vec<float> YD, Vec<const float> XF, Vec<const float> YF,
                          Vec<const float> FE, Vec<const float> XV, Vec<const float> YV, Vec<const float> FV,
                          Vec<float> XDH, Vec<float> YDH, Vec<float> XFH, Vec<float> YFH, Vec<float> XVH,
                          Vec<float> YVH, Mat<const float> EMF, Vec<const float> SIGE, Mat<const float> EMV,
                          Vec<const float> SIGV);

}  // namespace talvor
