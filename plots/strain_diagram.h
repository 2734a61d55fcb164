// The neutral axis, the strain diagram and the moment vector of the ultimate-limit-state picture.
//
// Under uniaxial bending (moment-vector angle exactly 0 or exactly pi) the strain diagram is a pair of
// triangles at the vertical axis of the section: the compression strain to the left at the compression
// edge, the tension strain to the right at the depth of the outermost tension reinforcement. Under
// biaxial bending it is built along lines parallel to the inclined neutral axis, either beside the
// section or through it. All points are section coordinates (y, z), z downward [m].
#pragma once

#include "platform/farray.h"
#include "plots/section_series.h"

namespace talvor {

// What the construction draws after the neutral axis.
enum class StrainForm {
    None,           // no strain diagram
    Sagging,        // uniaxial, moment vector at angle 0: one polygon of 5 points, compression at the top
    Hogging,        // uniaxial, moment vector at angle pi: one polygon of 5 points, compression at the bottom
    TwoPolygons,    // biaxial: a compression polygon and a tension polygon of 5 or 6 points each
    SinglePolygon,  // biaxial: one polygon of 6 points
    ThreeSeries,    // biaxial: the compression-edge line, the tension line and a polygon of 5 points
};

// The construction of the neutral axis and the strain diagram from the failure state, before any series
// is added. The members keep the names of the construction: XDR(1..5), YDR(1..5) are the points XDR1 ..
// XDR5 on the compression side, XZG, YZG those on the tension side, XDZ(2, 4, 5), YDZ(2, 4, 5) those of
// the single polygon [m].
struct StrainConstruction {
    bool axis = false;  // the neutral axis is drawn, from (XNL(1), YNL(1)) to (XNL(2), YNL(2))
    StrainForm form = StrainForm::None;
    FVec<float, 2> XNL, YNL;
    // Uniaxial bending: the scaled edge strains, the half-length of the horizontal axis and the depth of
    // the strain line on the tension side [m].
    float RDPL = 0.0f, RZPL = 0.0f, X0PL = 0.0f, YRZ = 0.0f;
    // Biaxial bending.
    float DX0 = 0.0f, DX3 = 0.0f;  // the neutral axis meets z = 0 at y = -DX0 and z = YBMA at y = DX3
    FVec<float, 5> XDR, YDR, XZG, YZG, XDZ, YDZ;
    float DL12 = 0.0f, ZL12 = 0.0f;  // lengths of the compression-edge line and of the tension line [m]
    float YDIF = 0.0f;    // YDR3 - YZG2, its sign reversed for a neutral-axis angle beyond pi/2 [m]
    long long LL12 = 0;   // NINT(100 (ZL12 - DL12))
    int JPLO = 0;         // 1: the layout through the section; else the layout beside it
    bool across = false;  // through the section, laid off across its middle (a neutral axis of small tilt)
    float XBEZ = 0.0f, YBEZ = 0.0f;  // reference point on the neutral axis [m]
    float DX7 = 0.0f, DY7 = 0.0f;
    float FAKD = 0.0f;                 // strain scale [m per unit strain]
    float RDNEU = 0.0f, RZNEU = 0.0f;  // the scaled edge strains of the biaxial layouts [m]
};

// The strain scale of the biaxial layouts [m per unit strain] for the edge strains RD and RZ: with
// S = 500 (|RD| + |RZ|), 100 when S <= 1.5, 80 when S <= 2.5, else 50.
float strain_scale(float RD, float RZ);

// The layout flag JPLO of the biaxial strain diagram for YDIF = YDR3 - YZG2 (the compression-edge line
// against the tension line at the left end of the x range) and the neutral-axis angle BETA: 1 (through
// the section) when YDIF, its sign reversed first for BETA beyond pi/2, is at least 0.01 m, else 0
// (beside the section). A neutral-axis angle of 0 always takes the layout beside the section, which
// needs no division by tan BETA.
int strain_layout(float YDIF, float BETA);

// The construction for the picture state P (after its outline, bar, tendon and fibre series) and its
// point sets S, from VERF (RD, RZ, BETA, DY), IDEX (NDRK, NZUG, KKVF, IMAXFY, IMAXVY, R = depth of the
// compression zone) and the moment-vector angle ALDI ALF_PL; STEU PI is the pi of the program. Nothing
// is drawn when NDHN < 0 (irregular outline), ND = 0 (no compression body) or both edge strains are 0
// (no neutral axis exists). A biaxial state without an outermost tension reinforcement (NZUG = 0) or
// without a compression edge strain gets the neutral axis only. In the layout through the section, a
// diagram that the reference point would lay off beyond the x range (a neutral axis of small tilt) is laid
// off across the middle of the section instead, its larger strain 0.9 X_MAX long.
StrainConstruction strain_construction(const SectionPicture& P, const SectionSets& S, int ND);

// Adds the neutral axis, the strain diagram and the moment vector to the section picture P as further
// series, from the failure state of the section equilibrium.
//   P    in/out  the picture state after the outline, bar, tendon and fibre series; NDHN becomes 1 when
//                the strain diagram is drawn
//   S    in      the point sets of the picture: the compression body XBM, YBM, the bars, the tendons
//   ND   in      corners of the compression body in S.XBM, S.YBM; 0 = none (input picture)
// The moment vector (XVKM long, grey, from the origin) is added when a series slot is free and ALDI
// ALF_PL > 0; with every slot used ALF_PL becomes 0, so that the legend announces no vector. A series
// with a point that is not finite (a degenerate state) is left out. Never aborts.
void neutral_axis_and_strains(SectionPicture& P, const SectionSets& S, int ND);

}  // namespace talvor
