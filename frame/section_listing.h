// Report table of a section state: the corners of the concrete outline or of the compression body, the
// reinforcing bars beside them and the tendons with area and prestressing force, laid out to fit the page.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Lists a section state on the result unit and counts its lines in KSU (a page break goes through SEITNR).
//   IST = 1: the concrete outline, NB corners, titled "BETONQUERSCHNITT";
//   IST = 0: a compression body, ND corners, titled "BETONDRUCKKÖRPER".
// XDZ, YDZ: y, z of the corners [m]; XFZ, YFZ, FF: y, z, area [m²] of the NF bars; XVZ, YVZ, FV, ZV: y, z,
// area [m²] and prestressing force (force unit of EINH) of the NV tendons. Counts from DIMS; areas are
// printed in cm², forces with 6 decimals in MN and 3 in kN.
void XYAUSG(int IST, Vec<const float> XDZ, Vec<const float> YDZ, Vec<const float> XFZ, Vec<const float> YFZ,
            Vec<const float> FF, Vec<const float> XVZ, Vec<const float> YVZ, Vec<const float> FV,
            Vec<const float> ZV);

}  // namespace talvor
