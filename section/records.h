// Named global records of the section equilibrium that the input and the main program touch.
// The equilibrium itself completes them.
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

// Shared work pool of polygons and plot values used by unrelated routines.
struct Aldi {
    FVec<float, 15> XBZ, YBZ;  // effective tension zone
    FVec<float, 30> XBD, YBD;  // final compression body in the neutral-axis frame (YBD: strain ordinates)
    FVec<float, 15> YYD;       // strain ordinates of the plate polygon being evaluated
    FVec<float, 15> X0, Y0;    // copy of the body at entry of the cracked-body split
    FVec<float, 10> XZ1, YZ1, XZ2, YZ2, XZ3, YZ3;  // stored plate polygons 1, 2, 3
    float ALF_PL = 0;                              // moment-vector angle of the section picture
};
extern Aldi ALDI;

}  // namespace talvor
