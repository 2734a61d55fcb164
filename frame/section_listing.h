// Report table of a section state: the corners of the concrete outline or of the compression body, the
// reinforcing bars beside them and the tendons with area and prestressing force, laid out to fit the page.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Lists a section state on the result unit and counts its lines in KSU (a page break goes through SEITNR).
// Counts NB, ND, NF, NV from DIMS; areas are printed in cm², forces with 6 decimals in MN and 3 in kN.
//   IST        in        1: the concrete outline, NB corners, titled "BETONQUERSCHNITT"; any other value:
//                        a compression body, ND corners, titled "BETONDRUCKKÖRPER"
//   XDZ, YDZ   in  (NB or ND)  y, z of the corners [m]; for IST = 1 in section axes, printed in the input
//                        system (input_z) with the bars and tendons, else measured from the elastic centroid
//   XFZ, YFZ   in  (NF)  y, z of the bars [m]
//   FF         in  (NF)  bar areas [m²]
//   XVZ, YVZ   in  (NV)  y, z of the tendons [m]
//   FV         in  (NV)  tendon areas [m²]
//   ZV         in  (NV)  prestressing forces [force unit of EINH]
// No abort.
void XYAUSG(int IST, Vec<const float> XDZ, Vec<const float> YDZ, Vec<const float> XFZ, Vec<const float> YFZ,
            Vec<const float> FF, Vec<const float> XVZ, Vec<const float> YVZ, Vec<const float> FV,
            Vec<const float> ZV);

}  // namespace talvor
