// Symmetry check and normalisation of the section: both outlines, the bars and the tendons must be
// symmetric about one vertical axis; the outlines are renumbered from the bottom-left corner and every y
// is taken from that axis; an inverted T outline is flagged for the torsion values.
#pragma once

#include "frame/main_arrays.h"

namespace talvor {

// Counts NB, NF, NV from DIMS.
//   NH        in        girder shape: 0 constant height, else duo-pitch
//   KOPFST    out       1 for an inverted T outline, else 0
//   outline   in/out    XB, YB midspan and XBA, YBA girder-end outline (NB + 1, the last for the closing
//                       point) [m], renumbered and taken from the axis; XD, YD (NB) scratch lists
//   bars      in/out    XF, YF midspan and XFA, YFA girder-end positions (NF) [m], taken from the axis;
//                       FE (NF) areas [m^2], read
//   tendons   in/out    XV, YV positions (NV) [m], taken from the axis; FV (NV) areas [m^2], read
// Aborts (abort_input) when the section is refused: outlines not clockwise or not symmetric, bars or
// tendons not symmetric; the messages go to the control window and the report.
void SYMTRI(int NH, int& KOPFST, Outlines& outline, Bars& bars, Tendons& tendons);

}  // namespace talvor
