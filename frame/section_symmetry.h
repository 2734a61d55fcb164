// Symmetry check and normalisation of the section: both outlines, the bars and the tendons must be
// symmetric about one vertical axis; the outlines are renumbered from the bottom-left corner and every y
// is taken from that axis; an inverted T outline is flagged for the torsion values.
#pragma once

#include "platform/farray.h"

namespace talvor {

// NH: girder shape (0 constant height, else duo-pitch). KOPFST: set to 1 for an inverted T outline, else 0.
// XB, YB midspan outline and XBA, YBA girder-end outline (NB corners, one element more for the closing
// point); X1, Y1 scratch lists; XF, YF midspan and XFA, YFA girder-end bar positions, FE bar areas;
// XV, YV tendon positions, FV tendon areas. Counts from DIMS.
// On return KRW is negative when the section was refused (its messages are written).
void SYMTRI(int NH, int& KOPFST, Vec<float> XB, Vec<float> YB, Vec<float> XBA, Vec<float> YBA, Vec<float> X1,
            Vec<float> Y1, Vec<float> XF, Vec<float> YF, Vec<float> XFA, Vec<float> YFA, Vec<const float> FE,
            Vec<float> XV, Vec<float> YV, Vec<const float> FV);

}  // namespace talvor
