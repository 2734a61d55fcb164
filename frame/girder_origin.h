// The girder in coordinates of its own. The data file may measure z from any horizontal line; the section
// calculations sum moments and expand the moduli about the origin in 4-byte reals, which lose the digits
// that tell the states of a section apart when the origin lies metres away from it. So once the input of
// an example has been read, checked and listed, every z of the girder is taken from its top, and the
// report and the pictures add the top back wherever they give an ordinate in the input system.
#pragma once

#include "frame/main_arrays.h"

namespace talvor {

// Takes every z of the girder from its top, the least z of its outlines (both outlines of a duo-pitch
// girder by the same amount, so that their heights stay as given), and keeps the top in ZBEZ.ZO. Each
// ordinate becomes the difference of the decimals that the data file gave (the shortest decimal that reads
// back as the 4-byte value), so that a girder moved by a whole distance computes with the same values as
// the girder itself. A girder whose top lies at z = 0 stays untouched.
//   NH   in      0: one outline for the whole girder; else the midspan outline and bar list as well, and
//                for NH > 1 the bar list of the other girder end
//   o    in/out  YBA, YB (DIMS.NB corners) [m]
//   b    in/out  YFA, YF, and YFZ for NH not 0 (DIMS.NF bars) [m]
//   t    in/out  YV (DIMS.NV tendons) [m]
// Writes ZBEZ. No abort.
void take_top_as_origin(int NH, Outlines& o, Bars& b, Tendons& t);

// The ordinate z of the calculation in the input system [m]: z + ZBEZ.ZO, and z itself (sign of a zero
// included) for a girder whose top lies at z = 0. No abort.
double input_z(float z);

// The section equilibrium turns the section about the origin by the angle of the neutral axis (KOTR):
// there the girder's top lies ZBEZ.ZO * sin(BETA) along the first axis and ZBEZ.ZO * cos(BETA) along the
// second. An ordinate v of the turned frame along the axis whose share of the top is `along` (sin BETA or
// cos BETA), and the moment M of a force F about the other axis, with that ordinate as its lever, in the
// input system; v and M themselves for a girder whose top lies at z = 0. No abort.
double input_turned(float v, float along);
double input_turned_moment(float M, float F, float along);

}  // namespace talvor
