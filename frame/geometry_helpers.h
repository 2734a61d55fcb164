// Small geometry and array helpers shared by the section, torsion, girder and support calculations:
// coordinate transformation of points, extremes of an array with their indices, and the St. Venant
// torsion constant of a rectangle. None of them keeps state or touches a named global record.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Coordinates of points in axes shifted to (DX, DY) and then turned by WI [rad] from the X axis towards
// the Y axis (the new first axis points along (cos WI, sin WI)):
//   X2(I) = cos WI * (X1(I) - DX) + sin WI * (Y1(I) - DY)
//   Y2(I) = cos WI * (Y1(I) - DY) - sin WI * (X1(I) - DX)
// for I = 1..N; N <= 0 writes nothing. Each point is read before its results are stored, so X2, Y2 may be
// X1, Y1 themselves (transformation in place).
//   X1, Y1   in    (N)  coordinates in the original axes [m]
//   X2, Y2   out   (N)  coordinates in the new axes [m]
//   N        in         number of points
//   WI       in         angle of the new first axis [rad]
//   DX, DY   in         origin of the new axes in the original ones [m]
// No abort.
void KOTR(Vec<const float> X1, Vec<const float> Y1, Vec<float> X2, Vec<float> Y2, int N, float WI, float DX,
          float DY);

// The same for one point; X2, Y2 may be the variables passed as X1, Y1.
//   X1, Y1   in    coordinates in the original axes [m]
//   X2, Y2   out   coordinates in the new axes [m]
//   WI       in    angle of the new first axis [rad]
//   DX, DY   in    origin of the new axes [m]
// No abort.
void KOTR_1(float X1, float Y1, float& X2, float& Y2, float WI, float DX, float DY);

// Largest and smallest of Z(1..N) with the index of their first occurrence.
//   Z            in    (N)  values (any unit)
//   N            in         number of values; for N <= 0 none of the four results is written, so callers
//                           that may pass 0 set them first
//   ZMAX, ZMIN   out        largest and smallest value
//   IMAX, IMIN   out        their indices (first occurrence)
// No abort.
void MIMA(Vec<const float> Z, int N, float& ZMAX, float& ZMIN, int& IMAX, int& IMIN);

// The same over the absolute values |Z(I)|, with the arguments of MIMA; ZMAX and ZMIN are absolute
// values. No abort.
void MIMA_ABS(Vec<const float> Z, int N, float& ZMAX, float& ZMIN, int& IMAX, int& IMIN);

// The same for an integer array: IZ (N) in, MAXZ, MINZ out, IMAX, IMIN out as in MIMA. No abort.
void MAMI(Vec<const int> IZ, int N, int& MAXZ, int& MINZ, int& IMAX, int& IMIN);

// Whether the point (y, z) lies inside the closed outline of the N corners (Y, Z) or on its edges (within
// `tolerance` of one). The outline may run either way round; computed in 8-byte reals.
//   Y, Z        in    (N)  corners of the outline, the first not repeated at the end [m]
//   N           in         number of corners; below 3 no point is within
//   y, z        in         the point [m]
//   tolerance   in         distance from an edge within which a point lies on it [m]
// No abort.
bool within_outline(Vec<const float> Y, Vec<const float> Z, int N, float y, float z, float tolerance);

// St. Venant torsion constant ID of the axis-parallel rectangle with corners (X1, Y1) and (X2, Y2):
// beta * longer side * shorter side^3, beta from the series solution. Note the argument order: both X
// values, then both Y values. Callers pass the two side lengths as X1, Y1 and 0 for X2, Y2.
// A rectangle with a side of length 0 has ID = 0.
//   X1, X2   in    horizontal coordinates of two opposite corners [m]
//   Y1, Y2   in    vertical coordinates of the same corners [m]
//   ID       out   torsion constant [m^4]
// No abort.
void VENANT(float X1, float X2, float Y1, float Y2, float& ID);

}  // namespace talvor
