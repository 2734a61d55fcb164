// Torsional stiffness G*I_T and shear-centre ordinate of a girder section, gross or cracked, from its
// torsion plates.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Torsion values of one section state.
//   in:  LZU 1 = gross section (state I); any other value = cracked state of the equilibrium just run on this
//        section (VERF AE, DY, BETA, RZM, the body XD, YD with DIMS ND corners, ALDI YBD)
//   in:  LUMK edge-strain case of that equilibrium (0 for the gross section)
//   in:  XB, YB(DIMS NB) the concrete outline [m]
//   in:  XD, YD(DIMS ND) the compression body [m]; not read for the gross section
//   in:  XST, YST, PHIT centroid [m] and principal-axis angle [rad] of the section, stored in TOST
//   out: YMH z ordinate of the section shear centre [m]: the plate shear centres weighted by the plates'
//        second moments, and with the tangent moduli where a plate takes part with one (SCHUB_MP); YST, the
//        centroid (zM = 0), when the compression body has no area (no plate) or no plate has a polygon
//        with area: the section carries nothing, and its shear centre adds no term of its own
//   out: GIDM torsional stiffness G*I_T [force unit * m^2]; 0 when the compression body has no area
//   writes: STEU KPNR := 0 on entry (the cached-flange flag); TOWE, TOST, KOTO, the plate polygons
// Returns false, writing no message and leaving YMH and GIDM unchanged, when a cracked compression body with
// area is left with a plate without its torsion constant (none of its plates has one, or the split gave up
// on one): the state has no torsion values and the caller treats it as a failed section state, never as a
// torsional stiffness of zero.
// Abort: EINAUS NDA negated (messages of the plate split and the potential method), false returned; YMH, GIDM
// unchanged.
bool TORSION_PT(int LZU, int LUMK, Vec<const float> XB, Vec<const float> YB, Vec<const float> XD,
                Vec<const float> YD, float XST, float YST, float PHIT, float& YMH, float& GIDM);

// The modulus with which a torsion plate of the cracked state enters the shear centre and the torsional
// stiffness: its mean tangent modulus ET, or 0 for a plate past the peak of the deformation law (ET of 0 or
// below), which adds neither lateral nor torsional stiffness.
float plate_stiffness_modulus(float ET);

// Shear centre of the section: the plate shear centres weighted by the plates' second moments (and with
// LR = 1 also by their tangent moduli).
//   in:  LR 1 = weight by ET1..ET3 as well; 0 = without moduli
//   reads: TOWE, KOTO NB, the plate polygons in ALDI
//   out: TOST XM, YM (weighted by the moments about the plates' own centroids), XME, YME (about the section
//        axes); a mean whose weights sum to 0 is left unchanged
// Returns whether the vertical ordinate YM was formed (some plate with a polygon and a modulus has a
// second moment).
// Report: output level STEU LZA >= 3 the block on a page of its own; with LR = 1 KSU := KSGR afterwards.
bool SCHUB_MP(int LR);

}  // namespace talvor
