// Named global records of the torsion section values: the polygon of the potential method with its strips,
// boundary values and influence matrix, the torsion results, the saved outline and body of the plate split,
// and the values of the three torsion plates. Section frame: y horizontal, z downward [m].
#pragma once

#include "platform/farray.h"

namespace talvor {

// The polygon of the potential method (at most 13 corners).
struct Koor {
    int NN = 0;              // corner count of the polygon
    FVec<float, 15> X, Y;    // the polygon in its principal axes, origin at its centroid; NN+1, NN+2 close it
    FVec<float, 15> XX, YY;  // the polygon in the section frame, as handed in
};
extern Koor KOOR;

// Torsion results of the last polygon, and of the whole section after the shear-centre weighting.
struct Tost {
    float XM = 0,
          YM = 0;  // shear centre in the polygon's principal axes; after the weighting: of the section
    float XME = 0, YME = 0;  // shear centre in the section frame; after the weighting: of the section
    float TWS = 0, TWM = 0;  // torsion constants about the centroid and the shear centre; -10, -1 on failure
    float XST = 0, YST = 0;  // centroid of the last polygon (the section's, as its caller passes them)
    float PHIT = 0;          // principal-axis angle of the last polygon [rad]
    float TW1 = 0, TW2 = 0, TW3 = 0;  // torsion constants of plates 1, 2, 3
};
extern Tost TOST;

// Strip counts of the contour subdivision.
struct Teil {
    FVec<int, 16> KK{
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60}}};  // strips per side; KK(16) start count
    int KMAX = 99;                                             // largest number of strips
};
extern Teil TEIL;

// Strips on the offset contour, collocation points and boundary values.
struct Rawe {
    FVec<float, 185> UL, VL;  // strip midpoints on the offset contour
    FVec<float, 185> BR;      // strip widths
    FVec<float, 185> SA, CA;  // sine and cosine of the strip direction
    FVec<float, 185> QX, QY;  // strip charges
    FVec<float, 185> UR, VR;  // collocation points on the contour
    FVec<float, 185> RX;      // boundary values, then reduced right-hand sides
    FVec<float, 187> RY;      // boundary values, then reduced right-hand sides
    float RWX = 0, RWY = 0;   // the two contour integrals of the shear-centre problem
    int M = 0;                // number of strips
};
extern Rawe RAWE;

// Influence matrix of the potential method; only the first M rows and columns are used.
struct Matr {
    FMat<float, 156, 156> A;  // influence coefficients, then the triangulated matrix with its multipliers
    FVec<int, 156> KONTR;     // pivot bookkeeping; after the triangulation the pivot row of each column
    FVec<float, 156> DIAG;    // row sums, then the pivot of each pivot row
};
extern Matr MATR;

// Saved polygons of the torsion values.
struct Koto {
    int NB = 0;              // corner count of the saved outline
    FVec<float, 15> XB, YB;  // the saved outline (y, z)
    int ND = 0;              // corner count of the body to be split into plates
    FVec<float, 15> XD, YD;  // the body (y, z), section frame
    int KOPFST = 0;          // 1 = the outline is an inverted T, else 0
};
extern Koto KOTO;

// Values of the torsion plates 1 (top flange or compression zone), 2 (web), 3 (bottom flange).
struct Towe {
    float ES1 = 0, ES2 = 0, ES3 = 0;     // mean secant moduli
    float ET1 = 0, ET2 = 0, ET3 = 0;     // mean tangent moduli
    float EO1 = 0, EO2 = 0, EO3 = 0;     // strains at the upper plate edge
    float EU1 = 0, EU2 = 0, EU3 = 0;     // strains at the lower plate edge
    float XM1 = 0, XM2 = 0, XM3 = 0;     // plate shear centres, y (section frame)
    float YM1 = 0, YM2 = 0, YM3 = 0;     // plate shear centres, z (section frame)
    float TWS1 = 0, TWS2 = 0, TWS3 = 0;  // potential-method constants about the centroid (0: rectangle)
    float TWM1 = 0, TWM2 = 0, TWM3 = 0;  // potential-method constants about the shear centre (0: rectangle)
    float ZN1 = 0, ZN2 = 0, ZN3 = 0;     // corner count of the stored plate polygon (0 = none)
};
extern Towe TOWE;

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_torsion_records();

}  // namespace talvor
