// Named global records of the girder analysis that the input touches.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Section values: first the ideal state-I values of the girder-end section, later partly overwritten by
// the stiffness state of the section last evaluated (BSTEIF writes words 1, 4, 7 and 12 to 16; the other
// words keep the girder-end values for the whole analysis).
struct Bieg {
    float AID = 0;    // ideal area [m^2]; ASV: sum of E*A with secant moduli of the state [force unit]
    float SXID = 0;   // ideal first moment about the horizontal axis through the origin [m^3]
    float SYID = 0;   // ideal first moment about the vertical axis through the origin [m^3]
    float YSID = 0;   // z of the ideal centroid [m]; YES, YSS: z of the elastic centroid of the state
    float XSID = 0;   // XSS: y of the ideal centroid [m], the reference abscissa of the torsion values
    float TXID = 0;   // ideal second moment about the horizontal centroid axis [m^4]
    float TYID = 0;   // ideal second moment about the vertical centroid axis [m^4]; EIYE: lateral bending
                      // stiffness of bars and tendons [force unit*m^2]
    float TXYID = 0;  // ideal product moment [m^4]
    float PHI = 0;    // PHI0: principal-axis angle [rad], the reference angle of the torsion values
    float TXSH = 0;   // ideal principal moment about the first principal axis [m^4]
    float TYSH = 0;   // ideal principal moment about the second principal axis [m^4]
    float TXS = 0;    // bars: second moment about the horizontal ideal centroid axis [m^4]; SINTB: stress
                      // integral of the concrete, sigma*(x^2 + y'^2) over the body [force unit*m^2]
    float TYS = 0;    // bars: second moment about the vertical ideal centroid axis [m^4]; SINTE: the same
                      // stress integral of the bars
    float TXYS = 0;   // bars: product moment [m^4]; SINTV: the stress integral of the tendons
    float TXZ = 0;    // tendons: second moment about the horizontal axis [m^4]; EIXST: main-axis stiffness
                      // EIy of the state [force unit*m^2]
    float TYZ = 0;    // tendons: second moment about the vertical axis [m^4]; EIYST: lateral bending
                      // stiffness of the concrete [force unit*m^2]
    float TXYZ = 0;   // tendons: product moment [m^4]
};
extern Bieg BIEG;

// The stiffness polynomials of the current evaluation pass, written by the stiffness fit on every call:
// EIz(xi)/EIz(0) = 1 - sum P6B(j) xi^j and GIt(xi)/GIt(0) = 1 - sum P6T(j) xi^j over the whole span,
// xi = x/L. Coefficients above the degree are 0.
struct Parkof {
    int IOB = 0;            // degree of the EIz polynomial
    int IOT = 0;            // degree of the GIt polynomial
    FVec<double, 6> P6B{};  // EIz coefficients c_1 .. c_6
    FVec<double, 6> P6T{};  // GIt coefficients c_1 .. c_6
};
extern Parkof PARKOF;

// Memory of the stiffness fit for the whole run: the constraint points chosen in the previous call per
// distribution (column or index 1 = EIz, 2 = GIt) and the section abscissae of the last successful call.
struct Hil1 {
    FVec<int, 2> NRI{};       // number of the trial chosen last (for information only)
    FVec<int, 2> IANZ{};      // number of polynomial terms of the remembered choice
    FVec<int, 2> KANZ{};      // number of constraint points of the remembered choice
    FMat<float, 7, 2> ZWP{};  // constraint abscissae of the remembered choice
    FVec<float, 11> X1A{};    // section abscissae x/L of the last successful call
    FVec<int, 60> IOANZ{};    // number of polynomial terms per stored trial of the current distribution
    FVec<float, 2> SDFL{};    // area deviation [%] of the remembered choice (for information only)
    FVec<int, 2> LFNRA{};     // trial number of the remembered choice
};
extern Hil1 HIL1;

// Scratch words of the two creep-coefficient routines: they carry what a routine's first call found to
// its second call within one creep step (between the calls the creep step computes the concrete stress
// with another concrete law). Each routine reads the words in a layout of its own, named in its source
// (girder/creep/creep_coefficients.cpp after Annex B, girder/creep/uhpfrc_creep.cpp for UHPFRC); nothing else
// reads them, and the next creep step overwrites them.
struct Hil2 {
    FVec<float, 15> W;
};
extern Hil2 HIL2;

// Words of the girder analysis that outlive one stretch of it: the force tolerance of the call, the
// moment ratio of the previous step of the maximum-load iteration and the stop switch of the iterations.
struct Hil0 {
    float SCHR = 0;  // STEU.DIFZ at entry of the girder analysis: restored at every start of an iteration,
                     // and the tolerance count of the maximum-load and strut iterations
    float SHFA = 0;  // M_Rd/M_Ed,res of the preceding step of the maximum-load iteration; 0 at its start
    int ITA = 0;     // 1 = pause after every step of the maximum-load and strut iterations, else 0
};
extern Hil0 HIL0;

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_girder_records();

}  // namespace talvor
