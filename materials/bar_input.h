// Reinforcing bars of the data file: positions and diameters of the non-prestressed bars in the girder's
// sections, their areas, and the bar table of the report.
#pragma once

#include "frame/main_arrays.h"

namespace talvor {

// Whether a point lies within the outline of a section as record Nr.3 gave it (QBER) and not on one of its
// outer faces (the least and greatest y and z of the outline): the centre of a bar or tendon. Without
// outlines in QBER every point is inside.
//   midspan   in   true: the midspan outline; false: the girder-end outline
//   y, z      in   the point [m]
// No abort.
bool inside_section(bool midspan, float y, float z);

// Reads the bar lists of the NF bars and writes the bar table.
//   NF     in         number of bars
//   NH     in         girder shape: 0 one section; 1 start/end and midspan; above 1 start, midspan and end;
//                     below 0 start and end
//   bars   out        of the group, written:
//            XF, YF (NF)     second or only section [m]
//            XFA, YFA (NF)   start section [m]
//            XFZ, YFZ (NF)   end section (the input's XFE, YFE) [m], only for NH >= 1
//            SIGE (NF)       bar diameters (the input's DE) [mm]
//            FE (NF)         bar areas [m^2]
// Aborts (abort_input) on a faulty or missing line, a diameter left empty or below 1 mm, or a bar whose
// centre does not lie inside the outline of its section: the message and the line go to the control window
// and nothing is reported.
void BEWSLF(int NF, int NH, Bars& bars);

}  // namespace talvor
