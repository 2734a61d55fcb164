// Area moments of a closed polygon, exact from its corner points by Green's theorem.
//
// Corners are X(1..N1-1), Y(1..N1-1); N1 is the number of corners plus one (at least 1). Both routines
// write the closing point X(N1) = X(1), Y(N1) = Y(1) into the caller's arrays, so every array handed in
// needs room for N1 elements (the outline arrays hold NBD = 25).
//
// Every moment XiYj is the signed integral of X^i * Y^j over the polygon area about the coordinate
// origin (not about the centroid). The area is positive when the corners run counter-clockwise with X to
// the right and Y upward; with Y as the downward z of the section this is the program's corner order
// (bottom-left corner first, then clockwise on the drawing). The reverse order negates every moment.
//
// A coordinate whose magnitude is at most 1.0E-6 is taken as exactly 0 inside the edge sums; the arrays
// keep their values.
#pragma once

#include "platform/farray.h"

namespace talvor {

// 4-byte moments up to the sixth order into QUER, selected by the group switch LY:
//   0: group 0 (F, X1, Y1)
//   1: groups 0 and 1 (adds Y2..Y5, X1Y1..X1Y4, X2, X2Y1)
//   2: groups 0 to 2 (adds X3, X4, X5, X2Y2, X2Y3, X3Y1, X3Y2, X4Y1)
//   any other value: groups 0 to 3 (adds Y6, X1Y5, X2Y4, X3Y3, X4Y2, X5Y1, X6)
// All 28 members of QUER are written on every call; those outside the selected groups are 0. QUER holds
// the last call only: read it right after the call.
//   X, Y   in/out   (N1)  corners 1..N1-1 [m]; element N1 receives the closing point
//   N1     in             number of corners plus one
//   LY     in             group switch as above
// No abort.
void YPSI(Vec<float> X, Vec<float> Y, int N1, int LY);

// 8-byte moments of the compression body: group 0 and group 1 of YPSI without X2Y1, always all twelve,
// returned in the arguments. Note that the count comes first here.
//   N1            in             number of corners plus one
//   X, Y          in/out   (N1)  corners [m]; element N1 receives the closing point
//   F             out            area [m^2]
//   X1, Y1        out            first moments [m^3]
//   Y2 .. Y5      out            moments of Y^2 .. Y^5 [m^4 .. m^7]
//   X1Y1 .. X1Y4  out            mixed moments of X*Y .. X*Y^4 [m^4 .. m^7]
//   X2            out            moment of X^2 [m^4]
// No abort.
void YPSIR8(int N1, Vec<double> X, Vec<double> Y, double& F, double& X1, double& Y1, double& Y2, double& Y3,
            double& Y4, double& Y5, double& X1Y1, double& X1Y2, double& X1Y3, double& X1Y4, double& X2);

}  // namespace talvor
