// Torsion entry of a section state, the split of regular contours into torsion plates, and the edge strains
// and mean moduli of a plate. Plate 1 is the top flange (or the whole compression zone), plate 2 the web,
// plate 3 the bottom flange. Section frame: y horizontal, z downward [m].
#pragma once

#include "platform/farray.h"

namespace talvor {

// Torsion plates of a section state: saves the outline in KOTO, forms the body to be split (the outline for
// the gross section or a fully compressed section, else the compression body of the equilibrium just run,
// its corners closer to the neutral axis than the split tells levels apart taken onto the axis) and has it
// split and evaluated by TORWID_1 or, for a cracked body, TORWID_2.
//   in:     LZU 1 = gross section, any other value = cracked state
//   in:     LUMK edge-strain case of the preceding equilibrium (only its sign is used)
//   in/out: KTW the caller passes 0; 1 when the cracked body gives all three plate constants 0 or the split
//           gave up on one of its plates (its torsion values are incomplete)
//   in:     XB, YB(DIMS NB) the outline [m]; XD, YD(DIMS ND) the compression body [m] (cracked state only)
//   reads:  VERF AE, DY, BETA, RZM; ALDI YBD; KOTO KOPFST; WERK EB, B; STEU
//   out:    KOTO, TOWE, TOST TW1..TW3, the plate polygons in ALDI; the gross section sets VERF RD, RZ, AE,
//           DY, BETA to 0
// Abort (EINAUS NDA negated): a body of more than 15 corners (the failure block with the caller's body);
// the failure block of TORWID_1; the strip limit of the potential method; a negative plate constant
// (message on the control window and in the report).
void TORWID_0(int LZU, int LUMK, int& KTW, Vec<const float> XB, Vec<const float> YB, Vec<const float> XD,
              Vec<const float> YD);

// Split of a regular contour KOTO ND, XD, YD (one plate, T, T with a bottom bulb, I, I with a haunch corner,
// inverted T) by fixed corner lists, and evaluation of its plates.
//   reads: KOTO ND, XD, YD, KOPFST; ALDI YBD; STEU DIFZ, FAKZ, KPNR (cached-flange flag)
//   out:   TOWE, TOST TW1..TW3 (for a four-corner rectangle also XME, YME, TWS, TWM), KOOR, the plate
//          polygons in ALDI
// Abort (EINAUS NDA negated): 9 or 11 corners, or a plate whose potential method stays inaccurate: the
// failure block on the result unit and an abort line on the control window; the strip limit of the
// potential method.
void TORWID_1();

// The limit of the accuracy test of TORWID_1, in counts of TORSION_ACCURACY_SCALE: 0.12 %.
float regular_accuracy_limit();

// The failure block of TORWID_1 on the result unit (new page) and its abort line on the control window,
// listing the body X, Y(1..N) and the polygon last held by KOOR; negates EINAUS NDA.
void torwid1_failure(Vec<const float> X, Vec<const float> Y, int N);

}  // namespace talvor
