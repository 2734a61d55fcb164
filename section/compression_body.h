// The compression body of a strain plane: the part of the section outline on the compressed side of the
// neutral axis, as the section equilibrium hands it to the report, the section picture and the torsion
// values of the cracked section.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Cuts the outline, turned into the neutral-axis frame, at the neutral axis and turns the body back into
// section axes.
//   XBN, YBN (NB+1)  in: outline corners in the neutral-axis frame (turned by BETA with KOTR); element
//                    NB + 1 is overwritten with corner 1
//   NB               in: number of outline corners
//   BETA             in: neutral-axis angle [rad], the rotation of the frame
//   AE               in: strain gradient [1/m]; 0 for a uniform strain state
//   DY               in: ordinate of the neutral axis in the neutral-axis frame [m]
//   XD, YD           out: the body in section axes (capacity: their size, NDD in the equilibrium)
// Writes DIMS.ND (corners of the body), ALDI.XBD, YBD (the body in the neutral-axis frame; YBD are the
// strain ordinates: the strain of a corner is AE*(YBD - DY)), and IDEX.NDRK (corner at the compression
// edge), IMAXDX, IMAXDY, IMINDY (corners with the largest x, largest y, smallest y in section axes).
// The body is cut exactly at the neutral axis (exact_cut): a strip of a flange however thin between the
// axis and a face stays in it, so that the stiffnesses and the torsion values read from it, and the
// picture, move continuously with the axis. With AE = 0 the whole section is compressed: the body is the
// outline turned back, ALDI.XBD, YBD the outline in the frame, and IDEX is left as it is.
// Returns false, with DIMS.ND = 0, when the body needs more corners than XD, YD (or ALDI.XBD, YBD) hold
// with room for the closing corner; the section equilibrium reports that as its dimension error.
[[nodiscard]] bool compression_body(Vec<float> XBN, Vec<float> YBN, int NB, float BETA, float AE, float DY,
                                    Vec<float> XD, Vec<float> YD);

}  // namespace talvor
