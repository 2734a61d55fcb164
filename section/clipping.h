// Cutting a closed section polygon at a straight line y = DY of the frame turned into the neutral axis,
// keeping one side of it as a new closed polygon.
//
// The polygon is X(1..N), Y(1..N) in order around the outline, closed implicitly. Every routine first
// writes the first corner into element N + 1 of X and Y, so the input views must hold N + 1 elements;
// a shorter input view is a fault of the program (ProgrammingError). The result goes into XD, YD from
// element 1 on with its corner count in ND; elements behind ND are not touched.
//
// Capacity: a result fits when it leaves room for its own closing point, ND + 1 <= size of XD and YD
// (the next cut or the area integration closes it there). A cut that would need more corners writes
// nothing beyond the capacity, returns false and leaves ND = 0; the caller reports the overflow.
//
// Offsets from the line are compared on a grid of 0.0001 m: an offset d counts as zero when
// INT(|d| * 10000) is at most the whole-number tolerance (0 for BDKR1 and BDKR3).
#pragma once

#include "platform/farray.h"

namespace talvor {

// Keeps the side with ordinates up to the line (the compression body of the iterations).
//   X, Y (N+1)    in: corners; element N + 1 is overwritten with corner 1
//   N             in: number of corners
//   DY            in: ordinate of the line [m]
//   XD, YD        out: the kept polygon (capacity: their size)
//   ND            out: its corner count
// Returns false when the result exceeds the capacity of XD, YD.
[[nodiscard]] bool BDKR1(Vec<float> X, Vec<float> Y, int N, float DY, Vec<float> XD, Vec<float> YD, int& ND);

// Keeps the side with ordinates from the line on (the effective tension zone of fibre concrete). A corner
// in the line whose previous and next corner both lie on the cut-off side is dropped, and a result of one
// or two corners is discarded (ND = 0). Arguments and result as BDKR1.
[[nodiscard]] bool BDKR3(Vec<float> X, Vec<float> Y, int N, float DY, Vec<float> XD, Vec<float> YD, int& ND);

// Keeps the side of BDKR1 for the final compression body that is reported, plotted and handed to the
// stiffnesses and the torsion values, cut exactly at the line (no grid): a corner is kept when its ordinate
// is at most DY, and an edge whose ends lie strictly on either side gives a corner where it crosses the
// line, however short the pieces. So the kept polygon, its area moments and every value read from it move
// continuously with the line. A crossing within a millionth of the polygon's size of the corner stored
// before it (at the seam, of the first corner) repeats that corner and is not stored.
// Arguments and result as BDKR1.
[[nodiscard]] bool exact_cut(Vec<float> X, Vec<float> Y, int N, float DY, Vec<float> XD, Vec<float> YD,
                             int& ND);

}  // namespace talvor
