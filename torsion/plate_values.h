// Access to the values of one torsion plate k = 1, 2, 3 in TOWE, TOST and the plate polygons of ALDI, the
// edge strains and moduli of a plate, and the tests every plate evaluation applies.
#pragma once

#include "platform/farray.h"

namespace talvor {

// References to the members of plate k.
struct PlateRef {
    float& ES;          // mean secant modulus
    float& ET;          // mean tangent modulus
    float& EO;          // strain at the upper plate edge
    float& EU;          // strain at the lower plate edge
    float& XM;          // shear centre, y
    float& YM;          // shear centre, z
    float& TWS;         // potential-method constant about the centroid
    float& TWM;         // potential-method constant about the shear centre
    float& ZN;          // corner count of the stored polygon (0 = none)
    float& TW;          // torsion constant (TOST TW1, TW2, TW3)
    Vec<float> XZ, YZ;  // the stored polygon (10 places)
};
// k outside 1..3 is a programming error.
PlateRef plate(int k);

// Edge strains and mean moduli of a plate under the strain state VERF AE, DY (a uniform strain, AE = 0,
// at VERF RD).
//   in:  RO, RU the smallest and largest strain ordinate of the plate [m]
//   out: AO, AU the strains at these ordinates; ESEK, ETAN the mean secant and tangent moduli of the
//        deformation law WERK B between them (EB and B(1) when the upper edge is not compressed)
// No failure signal.
void EMSKTG(float RO, float RU, float& AO, float& AU, float& ESEK, float& ETAN);

// Edge strains and moduli of plate k from the strain ordinates of KOOR's polygon in ALDI YYD(1..KOOR NN).
void plate_moduli(int k);

// Stores KOOR's polygon as the polygon of plate k (ZNk = NN); a plate of more corners than the stored
// polygon holds is a programming error.
void store_plate_polygon(int k);

// Stores a potential-method result of plate k: polygon, XMk, YMk := TOST XME, YME, TWSk, TWMk.
void store_potential_plate(int k);

// The potential-method result TWS, TWM is accurate: INT(FAKZ*|TWS/TWM - 1|) <= limit (a whole count; a
// failed or degenerate result never passes).
bool accurate(float TWS, float TWM, float limit);

// The same within 3 %: INT(1000*|TWS/TWM - 1|) <= 30.
bool within_3_percent(float TWS, float TWM);

}  // namespace talvor
