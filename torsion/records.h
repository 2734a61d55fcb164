// Named global records of the torsion section values that the input touches.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Saved polygons of the torsion values.
struct Koto {
    int NB = 0;              // corner count of the saved outline
    FVec<float, 15> XB, YB;  // the saved outline (y, z)
    int ND = 0;              // corner count of the body to be split into plates
    FVec<float, 15> XD, YD;  // the body (y, z), section frame
    int KOPFST = 0;          // 1 = the outline is an inverted T, else 0
};
extern Koto KOTO;

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_torsion_records();

}  // namespace talvor
