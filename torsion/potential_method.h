// Potential method for the St. Venant torsion constant and the shear centre of one polygon that is not a
// rectangle. The polygon is moved into its principal axes, its contour is divided into strips on an offset
// contour just outside it, each strip carries a constant double-layer density, and collocation points on the
// true contour fix the densities (solution and area integrals: torsion/potential_solution.h). The torsion
// constant comes out twice, about the centroid (TWS) and about the shear centre (TWM); their ratio is the
// accuracy measure the callers test.
#pragma once

namespace talvor {

// Torsion constant and shear centre of the polygon KOOR NN, XX, YY (section frame, corners in outline order).
//   in:     KOOR NN, XX(15), YY(15) [m]: the polygon, left unchanged. It is evaluated with consecutive
//           corners closer than 1.0E-6 m taken as one, the tips of spikes without area (the contour turning
//           straight back) dropped, and a list of negative orientation reversed.
//   out:    KOOR X, Y (the evaluated polygon in principal axes); TOST XST, YST, PHIT (centroid [m], principal
//   angle [rad]),
//           XM, YM (shear centre in principal axes), XME, YME (in the section frame), TWS, TWM [m^4];
//           QUER holds the principal-axis moments of the polygon
// A rectangle and a thin convex plate, on which the potential method is inaccurate, take their closed forms
// instead (torsion/plate_closed_forms.h), with TWS = TWM = the constant; no strips are formed for them.
// Failed solution: TWS = -10, TWM = -1 with XME, YME unchanged; so also without any solving for a polygon
// of fewer than 3 distinct corners, of zero area, or of more than 13 corners.
// With tell = false a failed solution writes no message (the caller evaluates the polygon otherwise then).
// Abort: the strip limit of TEILEN negates EINAUS NDA; TORPOT returns without solving.
// Report: output level STEU LZA >= 4 the principal axes, the closed form taken, and the shear centre
// (outside the page budget).
void TORPOT(bool tell = true);

// Contour subdivision of the polygon KOOR NN, X, Y (principal axes): strips, offset contour, collocation
// points, boundary values of the shear-centre problem and its two contour integrals.
//   in:  KOOR NN, X, Y [m]
//   out: RAWE (UL, VL, BR, SA, CA, UR, VR, RX, RY, RWX, RWY, M); TEIL KK(1..NN)
// Abort: more than TEIL KMAX strips needed: message with the side table on the result unit, EINAUS NDA
// negated.
// Report: output level STEU LZA >= 4 a new printer page (outside the page budget) and the subdivision;
// LZA >= 5 the boundary values.
void TEILEN();

}  // namespace talvor
