// Split of the cracked compression body of a section into up to three torsion plates (top flange or
// compression zone, web, bottom flange) and their evaluation.
#pragma once

namespace talvor {

// Torsion plates of the cracked compression body KOTO ND, XD, YD of the outline KOTO NB, XB, YB.
//   in:  LUMK case of the preceding equilibrium: > 0 the body lies away from the top flange, <= 0 it holds
//        (part of) the top flange; 1 also when the neutral axis is turned over
//   in:  NDKOR corner correction (0)
//   in:  DYNUL ordinate of the neutral axis in the neutral-axis frame (VERF DY): the strain ordinate of a
//        corner added on the neutral axis
//   out: KOMPLETT 1; 0 when the split gave up on a plate of the body without a word (a whole-body plate or
//        plate 1 of a cut flange whose potential method stays inaccurate): that plate has no torsion constant
//   reads: ALDI YBD (strain ordinates of the body corners); writes TOWE, TOST TW1..TW3, the plate polygons;
//          changes KOTO ND, XD, YD (and NB, XB, YB when an I is rebuilt as a T) and ALDI YBD
// Abort: only the strip limit of the potential method (EINAUS NDA negated). A body the split finds no case
// for, or whose plates stay inaccurate, gets its failure block in the report and returns with the plate
// constants set so far; the report also carries the message on an inaccurate bottom flange.
void TORWID_2(int LUMK, int NDKOR, float DYNUL, int& KOMPLETT);

}  // namespace talvor
