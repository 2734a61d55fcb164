// Section equilibrium of a polygonal reinforced, prestressed or fibre-concrete section under a bending
// moment about two axes and a normal force.
//
// One call runs up to three passes, chosen by STEU.LU, which the caller sets:
//   LU > 0   the failure pass (ultimate law): the largest moment in the direction of the applied moment,
//            stored in BRCH; then the final compression body.
//   LU < 0   the failure pass, then the limit pass (deformation law), stored in GREN; the call returns
//            right after that copy: XD, YD, ND hold the body of the last strain state in the neutral-axis
//            frame, and IDEX (but R, DD) and VERF.RZM keep what an earlier call left.
//   LU = 0   failure and limit pass, then the state under the applied moment in VERF, and the final body.
// Each pass turns the neutral axis (angle VERF.BETA) until the inner moment vector points in the direction
// VERF.ALFA of the applied one; for every angle the two edge strains (VERF.RD at the compression edge,
// VERF.RZ at the lowest steel) are iterated until the section forces balance the normal force.
//
// Before a call the caller sets LAST.RMX, RMY (and ANK, XGS, YGS), STEU.LU, VERF.LG = LW = LR = 0, and
// STEU.LM to the trace level of the limit pass (STEU.LI is that of the failure pass). On return STEU.LM
// holds the outcome: 0 normal; 2 applied moment above the limit moment; -3 (NO_ADMISSIBLE_STATE, LU > 0) no
// state within the strain limits carries the applied moment; -1 and -2 a state given up (the
// last state reached, with its final body, which does not carry the moment: no printed result may rest on
// it; with TVR = 2 the report says why the limit-strain search gave up, when it did). VERF.LR holds the
// exit status (5 found, 6 accepted after a stall or just above the limit moment, 7 found above the limit
// moment; -1 after LU != 0).
// A calculation failure writes its message and negates EINAUS.NDA: test calculation_aborted() first.
// STEU.DIFW may come back relaxed; the next call starts from it.
//
// Frames: section axes x horizontal, y downward [m]. The neutral-axis frame is the section frame turned by
// BETA (KOTR); in it the neutral axis is y = VERF.DY and the strain at ordinate y is VERF.AE * (y - DY).
// Strains tension positive; forces in the run's force unit (EINH), moments in that unit times metres.
#pragma once

#include "platform/farray.h"

namespace talvor {

// The bars of the section, in section axes, with their steel values (DIMS.NF of them).
struct SectionBars {
    Vec<const float> XF, YF;  // in: positions [m] (NF)
    Vec<const float> FE;      // in: areas [m^2] (NF)
    Vec<const float> EF;      // in: moduli (NF)
    Vec<const float> BETF;    // in: yield stresses (NF)
    Vec<const float> BFU;     // in: tensile strengths (NF)
    Mat<float> EMF;           // out: (NFD, 2) per bar the tangent (column 1) and secant modulus (column 2)
    Vec<float> SIGE;          // out: stresses (NF)
};

// The tendons of the section, in section axes, with their steel values (DIMS.NV of them).
struct SectionTendons {
    Vec<const float> XV, YV;  // in: positions [m] (NV)
    Vec<const float> FV;      // in: areas [m^2] (NV)
    Vec<const float> ZV;      // in: prestressing forces, tension positive (NV)
    Vec<const float> EV;      // in: moduli (NV)
    Mat<const float> BETV;    // in: (NVD, 2) yield stresses; column 2 is used
    Vec<const float> BVU;     // in: tensile strengths (NV)
    Mat<float> EMV;           // out: (NVD, 2) per tendon the tangent and secant modulus
    Vec<float> SIGV;          // out: total stresses, prestress included (NV)
};

// Polygons and points the equilibrium writes.
struct EquilibriumFrames {
    Vec<float> XD, YD;    // out: (NDD) compression body, DIMS.ND corners; in section axes after the final
                          // body, else in the neutral-axis frame
    Vec<float> XBN, YBN;  // out: (>= NBD and >= NDD) the outline in the neutral-axis frame; after the final
                          // body the effective tension zone in section axes, its corner count as a real
                          // in YBN(NDD) (0 when there is none)
    Vec<float> XFN, YFN;  // out: (NFD) bar positions in the neutral-axis frame
    Vec<float> XVN, YVN;  // out: (NVD) tendon positions in the neutral-axis frame
};

// The section equilibrium.
//   XB, YB      in: (>= NB) outline corners in section axes (DIMS.NB)
//   bars        the bars and their steel values (see SectionBars)
//   tendons     the tendons and their steel values (see SectionTendons)
//   frames      out: compression body and the neutral-axis frame (see EquilibriumFrames)
//   LUMK        out: final curvature case of the iteration; above 0 the neutral-axis frame is turned by
//               180 degrees against the load direction (the torsion values test its sign)
//   ITS, IEL, KNR  in: step, element and node of an outer iteration; every caller passes 0
//   TVR         in: calling mode, 1 resistance and state calls, 2 the stiffness passes along the girder
//               (routes some messages to the control window and coarsens the moment tolerance)
// Records read: LAST, STEU, EINH, DIMS, WERK, DEHN, SICH, UHFB; written: VERF, BRCH, GREN, IDEX, ALDI (XBZ,
// YBZ, XBD, YBD), DIMS.ND, STEU.LM and DIFW, DEHN.EPSZK and EPSDK (and EPSFSU, EPSFSV without bars).
// Aborts (EINAUS.NDA negated, with the message in the report): the force iteration runs out of steps or
// reaches a dead end in the failure or limit pass, the tension-strain iteration leaves its range, the
// angle iteration reaches its smallest step in the failure pass, a compression body needs more corners
// than XD, YD or the work polygons hold.
void GLGEW(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars, const SectionTendons& tendons,
           const EquilibriumFrames& frames, int& LUMK, int ITS, int IEL, int KNR, int TVR);

// STEU.LM after a call of the failure state alone (LU > 0) whose applied moment no strain state within the
// limits carries: the ray of the load direction meets no moment the section carries within its limits, or
// meets them only beyond the applied moment (the prestress alone, or with too little load, takes the section
// beyond its limits). BRCH then holds no state (BRUCHM 0), and the compression body is not computed.
inline constexpr int NO_ADMISSIBLE_STATE = -3;

// The report line below a value read from a state that holds only to the tolerances of record Nr.10
// (TOLG): no converged state lies beside the one the iteration accepted.
inline constexpr const char* TOLERANCE_ONLY =
    "( 6X '(Zustand nur auf die Toleranzen des Satzes Nr.10 genau)' )";

// What the last search in the load direction found beside the state.
struct LoadDirection {
    bool admissible = true;         // false: no state within the limits carries the applied moment
    float least_admissible = 0.0f;  // the least moment along the load carried within the limits; 0 when
                                    // no load at all is carried within them, or none is
};
extern LoadDirection LOAD_DIRECTION;

// Calls of GLGEW in this process so far: a figure for benchmarks and tests.
long equilibrium_calls();

// The same with the 32 arguments one by one in their order (XB, YB, XF, YF, FE, XV, YV, FV, ZV, XD, YD,
// XBN, YBN, XFN, YFN, XVN, YVN, EF, BETF, BFU, EMF, SIGE, EV, BETV, BVU, EMV, SIGV, LUMK, ITS, IEL, KNR,
// TVR), for callers that hand the equilibrium on through a routine pointer of that form.
void GLGEW(Vec<float> XB, Vec<float> YB, Vec<float> XF, Vec<float> YF, Vec<float> FE, Vec<float> XV,
           Vec<float> YV, Vec<float> FV, Vec<float> ZV, Vec<float> XD, Vec<float> YD, Vec<float> XBN,
           Vec<float> YBN, Vec<float> XFN, Vec<float> YFN, Vec<float> XVN, Vec<float> YVN, Vec<float> EF,
           Vec<float> BETF, Vec<float> BFU, Mat<float> EMF, Vec<float> SIGE, Vec<float> EV, Mat<float> BETV,
           Vec<float> BVU, Mat<float> EMV, Vec<float> SIGV, int& LUMK, int ITS, int IEL, int KNR, int TVR);

}  // namespace talvor
