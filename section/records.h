// Named global records of the section equilibrium: the loads handed to it, the current state, the failure
// and the limit state, the extreme points of the final compression body, and the shared work pool.
// Section axes: x horizontal, y downward [m]; strains tension positive; forces in the run's force unit.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Loads handed to the section equilibrium.
struct Last {
    int NEX = 0;      // not used
    float AMX = 0;    // not used
    float AMY = 0;    // not used
    float ANK = 0;    // normal force on the section
    float XNK = 0;    // not used
    float YNK = 0;    // not used
    float RMX = 0;    // applied moment M_y
    float RMY = 0;    // applied moment M_z
    float XGS = 0;    // point of the normal force, y
    float YGS = 0;    // point of the normal force, z
    float GAMVU = 0;  // factor on the prestressing forces in the failure pass
    float GAMVV = 0;  // factor on the prestressing forces in the limit and applied-moment passes
};
extern Last LAST;

// The current state: written by every call of the section equilibrium; callers zero LG, LW and LR first.
struct Verf {
    float RM = 0;    // applied resultant moment (>= 0); 0.001*FKR when no moment is applied
    float TM = 0;    // inner resultant moment of the last state
    float TMX = 0;   // inner moment about the x axis of the neutral-axis frame
    float TMY = 0;   // inner moment about the y axis of the neutral-axis frame
    float RD = 0;    // concrete strain at the compression edge
    float RZ = 0;    // strain at the ordinate of the lowest steel
    float RBZ = 0;   // tensile strain up to which concrete or fibre tension counts
    float RZM = 0;   // strain at the lowest fibre of the section (final step of the applied-moment pass)
    float DB = 0;    // concrete compression force (negative)
    float Z = 0;     // sum of bar and tendon forces
    float ZB = 0;    // fibre tension force
    float ALFA = 0;  // angle of the applied moment vector to the y axis [rad]
    float BETA = 0;  // neutral-axis angle: rotation of the neutral-axis frame [rad]
    float GAMA = 0;  // angle of the inner moment vector in the neutral-axis frame [rad]
    float AE = 0;    // strain gradient perpendicular to the neutral axis [1/m]; 0 for a uniform strain
    float DY = 0;    // ordinate of the neutral axis in the neutral-axis frame
    float DYZ = 0;   // depth of the effective tension zone below the neutral axis; 0 when there is none
    int LG = 0;      // force steps counted over the call
    int LW = 0;      // angle steps counted over the call
    int LR = 0;      // exit status of the call
};
extern Verf VERF;

// The failure state (ultimate law), copied from VERF at the end of the failure pass.
struct Brch {
    float BRUCHM = 0;  // TM: failure moment M_Rd
    float BRMX = 0;    // TMX
    float BRMY = 0;    // TMY
    float RDU = 0;     // RD
    float RZU = 0;     // RZ
    float RFU = 0;     // RBZ
    float DBU = 0;     // DB
    float ZU = 0;      // Z
    float ZFU = 0;     // ZB
    float BETU = 0;    // BETA
    float GAMU = 0;    // GAMA
    float DIFWU = 0;   // the angle tolerance DIFW in effect (count)
    int LGU = 0;       // LG (force steps first here)
    int LWU = 0;       // LW
};
extern Brch BRCH;

// The limit state (deformation law), copied from VERF at the end of the limit pass.
struct Gren {
    float GRENZM = 0;  // TM: limit moment
    float GRMX = 0;    // TMX
    float GRMY = 0;    // TMY
    float GRD = 0;     // RD
    float GRZ = 0;     // RZ
    float GBZ = 0;     // RBZ
    float GDB = 0;     // DB
    float GZ = 0;      // Z
    float GZB = 0;     // ZB
    float BETG = 0;    // BETA
    float GAMG = 0;    // GAMA
    float DIFG = 0;    // DIFW
    int LWV = 0;       // LW (angle steps first here)
    int LGV = 0;       // LG
};
extern Gren GREN;

// Extreme points of the final compression body, for the section picture.
struct Idex {
    int IMAXDX = 0;  // corner of the final body with the largest x (section axes)
    int IMAXDY = 0;  // corner with the largest y
    int IMINDY = 0;  // corner with the smallest y
    int IMAXFY = 0;  // bar with the largest ordinate in the neutral-axis frame (0 without bars)
    int IMAXVY = 0;  // tendon with the largest ordinate in the neutral-axis frame (0 without tendons)
    int KKVF = 0;    // 1 when the governing tension steel is a bar, 0 when it is a tendon
    int NZUG = 0;    // index of the governing tension steel
    int NDRK = 0;    // corner of the final body at the compression edge
    float R = 0;     // HDRU: depth of the compression zone (every strain-state evaluation)
    float DD = 0;    // distance from the compression edge to the lowest steel (every force iteration)
};
extern Idex IDEX;

// Shared work pool of polygons and plot values used by unrelated routines.
struct Aldi {
    FVec<float, 15> XBZ, YBZ;  // effective tension zone
    FVec<float, 30> XBD, YBD;  // final compression body in the neutral-axis frame (YBD: strain ordinates)
    FVec<float, 15> YYD;       // strain ordinates of the plate polygon being evaluated
    FVec<float, 15> X0, Y0;    // copy of the body at entry of the cracked-body split
    FVec<float, 15> XX0, YY0;  // web polygon of the inverted T before it is widened
    FVec<float, 15> XZ1, YZ1, XZ2, YZ2, XZ3, YZ3;  // stored plate polygons 1, 2, 3 (a whole body too)
    float ALF_PL = 0;                              // moment-vector angle of the section picture
};
extern Aldi ALDI;

// The equilibrium controls saved by the critical-section scan (KRIT_SET) while it runs with its own; the
// integer words are kept as reals.
struct HiA {
    float S_DZ = 0;  // STEU.DIFZ
    float S_FZ = 0;  // STEU.FAKZ
    float S_DW = 0;  // STEU.DIFW
    float S_FW = 0;  // STEU.FAKW
    float S_LU = 0;  // STEU.LU
    float S_LI = 0;  // STEU.LI
    float S_LM = 0;  // STEU.LM
};
extern HiA HI_A;

// The states of the last section equilibrium that hold only to the tolerances of record Nr.10: no state
// converged beyond them lies beside the one the iteration accepted, which then stands as accepted (the
// control window says so). Every call sets them; 1 marks such a state, 0 a converged one.
struct Tolg {
    int BRU = 0;  // the failure state (BRCH)
    int GRE = 0;  // the limit state (GREN)
    int ZUS = 0;  // the state under the applied moment (VERF)
};
extern Tolg TOLG;

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_section_records();

}  // namespace talvor
