// Closed forms for the torsion constant and shear centre of a torsion plate on which the potential method
// (torsion/potential_method.h) is known to be inaccurate: a rectangle takes the series of the rectangle, and
// a thin convex plate takes the thin-plate integral of t^3/3 along its length.
//
// The potential method resolves a plate by at most 99 strips around its contour; on a plate that is thin
// against the strip width its constant comes out too low while its two constants about the centroid and the
// shear centre still agree: rectangles -3.8 % at 1:25 and -17 % at 1:50, flat isosceles triangles -3.5 % at
// 1:6, -16 % at 1:10 and negative from 1:18, trapezoids -3.5 % at 1:20. A plate is thin here when it is at
// least THIN_PLATE_RATIO times as long as it is thick at its thickest; the thin-plate integral is then
// within 3 % of the St. Venant constant (within 1 % from 1:10 on), and below that ratio the potential
// method is.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Length over greatest thickness from which a convex plate is evaluated as a thin plate.
constexpr float THIN_PLATE_RATIO = 5.5f;

// Which closed form gave a plate's values.
enum class PlateForm { None, Rectangle, ThinPlate };

// Torsion constant and shear centre of the polygon X, Y(1..N) by a closed form, when it has one.
//   X, Y   in    (N) corners [m], in the principal axes of the polygon (origin at its centroid), without
//                repeated corners, in positive orientation
//   N      in    corner count (at most 15)
//   IT     out   St. Venant torsion constant [m^4]
//   XM, YM out   shear centre in the same axes [m]
// Returns Rectangle for a rectangle (collinear corners dropped, corner angles right within 1.0E-4): IT by the
// series, the shear centre at its centre. Returns ThinPlate for a convex polygon at least THIN_PLATE_RATIO
// times as long (along its principal axis) as it is thick: IT by the thin-plate integral, the shear centre on
// its mid-line (below). Returns None for any other polygon, with IT, XM, YM untouched.
//
// Thin plate, with u along the long axis and the plate between a(u) and b(u), thickness t = b - a and
// mid-line m = (a + b)/2, all linear between the corners:
//   IT = J0 (1 + J1/J0) for J1 >= 0, J0 / (1 - J1/J0) for J1 < 0 (a lowering correction divides, so that the
//   constant stays positive), with
//   J0 = integral of t^3/3 du - 0.105 (t0^4 + t1^4), the second term the loss at the blunt ends of
//        thickness t0, t1 that makes a rectangle's value the series' (bt^3/3 - 0.21 t^4);
//   J1 = 1/12 integral of t^3 (t t'' - 4 a' b') du, the next term of the expansion of the stress function in
//        the slope of the faces: the bends of the faces (t'' at the corners) and faces sloping against each
//        other. It vanishes for a plate of constant thickness.
// End parts whose faces run steeper than 45 degrees to the long axis (a slanted end) count as ends: they add
// to the integral of t^3/3 but take no part in J1, and the end thickness is taken where they end. The shear
// centre lies on the mid-line where the thickness cubed has its centroid (integral of u t^3 and of m t^3
// over the integral of t^3): bending of a thin wall about its own axis is carried in proportion to t^3.
// No abort.
PlateForm closed_form_plate(Vec<const float> X, Vec<const float> Y, int N, float& IT, float& XM, float& YM);

}  // namespace talvor
