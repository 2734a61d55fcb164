// Named global records of the girder analysis that the input touches.
#pragma once

namespace talvor {

// Section values: first the ideal state-I values of the girder-end section, later partly overwritten by
// the stiffness state of the section last evaluated.
struct Bieg {
    float AID = 0;    // ideal area [m^2]
    float SXID = 0;   // ideal first moment about the horizontal axis through the origin [m^3]
    float SYID = 0;   // ideal first moment about the vertical axis through the origin [m^3]
    float YSID = 0;   // z of the ideal centroid [m]
    float XSID = 0;   // y of the ideal centroid [m]
    float TXID = 0;   // ideal second moment about the horizontal centroid axis [m^4]
    float TYID = 0;   // ideal second moment about the vertical centroid axis [m^4]
    float TXYID = 0;  // ideal product moment [m^4]
    float PHI = 0;    // principal-axis angle [rad]
    float TXSH = 0;   // ideal principal moment about the first principal axis [m^4]
    float TYSH = 0;   // ideal principal moment about the second principal axis [m^4]
    float TXS = 0;    // second moments and product moment of the plain bar areas about the ideal centroid
    float TYS = 0;
    float TXYS = 0;
    float TXZ = 0;  // the same of the plain tendon areas
    float TYZ = 0;
    float TXYZ = 0;
};
extern Bieg BIEG;

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_girder_records();

}  // namespace talvor
