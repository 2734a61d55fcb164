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
// Each mean is the mean of the law's values at the two edges (the lower edge in tension taken at zero
// strain), not the mean over the plate: for the tangent not the chord (sigma(AU) - sigma(AO))/(AU - AO),
// which is the exact mean of the tangent along a strain that varies linearly along the plate. The two are
// equal for a law whose tangent is linear (a parabola) and differ by B(3) (AO - AU)^2/2 +
// B(4) (AO + AU) (AO - AU)^2 for the quartic fits. The edge mean is kept as the mean the torsion takes:
// a plate whose strain varies across its thickness (a flange) carries its St. Venant shear with the
// modulus weighted by the square of the distance from its mid-plane, between the chord's uniform weight
// and the edges alone (3/5 of the way to the edge mean for a quadratic variation), so that no one of the
// two is exact for every plate; the chord taken for every plate moved Mm,kr of the tests' girders by -11 to
// +4 %, q,kr by up to +5 %, and one verdict. A plate takes part in the shear centre and the torsional
// stiffness with ETAN above 0 (plate_stiffness_modulus): past the peak of the law the edge mean falls to 0
// and below earlier than the chord, which for a plate reaching down to the neutral axis is the secant at
// its compressed edge and stays positive as long as that edge carries compression.
// Made for the strains of a state of the deformation law, from its limit strain in compression (DEHN
// EPSDU) to tension: the quartic of WERK B holds there. A strain beyond EPSDU takes the quartic beyond its
// range, where it has no meaning; no state of the equilibrium goes there. No failure signal.
void EMSKTG(float RO, float RU, float& AO, float& AU, float& ESEK, float& ETAN);

// Edge strains and moduli of plate k from the strain ordinates of KOOR's polygon in ALDI YYD(1..KOOR NN).
void plate_moduli(int k);

// Stores KOOR's polygon as the polygon of plate k (ZNk = NN); a plate of more corners than the stored
// polygon holds is a programming error.
void store_plate_polygon(int k);

// Plate k as a rectangle of the sides side1, side2 [m]: its constant from the series, its shear centre at
// (ym_y, ym_z), TWSk = TWMk = 0, and KOOR's polygon stored as its polygon.
void store_rectangle(int k, float side1, float side2, float ym_y, float ym_z);

// Stores a potential-method result of plate k: polygon, XMk, YMk := TOST XME, YME, TWSk, TWMk.
void store_potential_plate(int k);

// Accuracy of the potential method, as a whole count of 1.0E-4 of |TWS/TWM - 1|. It is the method's own,
// the same for every force tolerance of the input: the two torsion constants of one polygon agree as
// closely as its strips allow, and a finer tolerance of the section equilibrium does not make them agree
// better, so a tolerance that steers the equilibrium must not decide which torsion value a section gets.
constexpr float TORSION_ACCURACY_SCALE = 1.0e4f;
constexpr float TORSION_ACCURACY = 10.0f;  // 0.1 %

// The potential-method result TWS, TWM is accurate: INT(1.0E4*|TWS/TWM - 1|) <= limit (a whole count; a
// failed or degenerate result never passes).
bool accurate(float TWS, float TWM, float limit);

// The scale of the accuracy test in place of TORSION_ACCURACY_SCALE, for tests that make every result
// inaccurate (1.0E10) or accept a coarser one; the program never changes it.
void set_torsion_accuracy_scale(float scale);

// The same within 3 %: INT(1000*|TWS/TWM - 1|) <= 30.
bool within_3_percent(float TWS, float TWM);

}  // namespace talvor
