// Geometry of the support section shared by every support check: the torsion plates (top flange, web,
// bottom flange) with their thin-walled values, the inset of a plate outline by the axis distance of the
// longitudinal torsion bars, and the girder height, effective depth and tension steel area.
//
// Outline convention: corners clockwise from the bottom-left corner, XB horizontal, YBA vertical positive
// downward [m]. DIMS.NB selects the shape: 4 rectangle (one plate), 8 T section (top flange and web),
// 12 I section (top flange, web, bottom flange). Per-plate arrays have three entries: 1 top flange or the
// whole rectangle, 2 web, 3 bottom flange; a plate the shape lacks has TI = 0.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Splits the support outline into torsion plates and gives their values.
//   IS    out            number of plates: 1, 2 or 3; 0 for an outline of any other corner count, whose
//                        plates are not defined (only ASW, ASL, TEH are set then)
//   XB    in  (NB)       horizontal corner coordinates of the support outline [m]
//   YBA   in  (NB)       vertical corner coordinates, downward [m]
//   XX    work (7)       plate polygon
//   YY    work (7)
//   XD    work (7)       inset polygon
//   YD    work (7)
//   BR    out (3)        plate width: flange width, web thickness [m]
//   HH    out (3)        plate height: flange mean thickness (area / width), web height between the
//                        flange mid-planes or from the web bottom to the flange mid-plane [m]
//   TI    out (3)        St. Venant torsion constant of the rectangle BR x HH [m^4]
//   AK    out (3)        area enclosed by the centre line of the longitudinal bars; 0 for a plate
//                        thinner than twice TEH, which leaves no core (the web of an I section then
//                        takes the area of the web itself) [m^2]
//   UK    out (3)        perimeter of that centre line [m]
//   TEFF  out (3)        effective wall thickness 2*TEH, at most half the plate height (flanges, rectangle)
//                        or half the web thickness [m]
//   TEF1  out (3)        plate area over plate perimeter [m]
//   ASW   out (3)        area of one stirrup bar [m^2]
//   ASL   out (3)        area of one longitudinal bar [m^2]
//   TEH   out (3)        axis distance of the longitudinal bars from the surface; 0.04 when the bar
//                        diameters and the cover give none [m]
// Reads DIMS.NB and TBEW.DBU, DLL, CB. No failure.
void TORWID(int& IS, Vec<const float> XB, Vec<const float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD,
            Vec<float> YD, Vec<float> BR, Vec<float> HH, Vec<float> TI, Vec<float> AK, Vec<float> UK,
            Vec<float> TEFF, Vec<float> TEF1, Vec<float> ASW, Vec<float> ASL, Vec<float> TEH);

// Moves every edge of a plate polygon inward by CNOM and measures both polygons.
//   NN    in             corners of the plate polygon: 4 (quadrilateral, rectangle order) or 6 (hexagon)
//   IST   in             hexagon orientation: 0 sloped edges 1-2 and 5-6 at the bottom (top flange),
//                        1 sloped edges 2-3 and 4-5 at the top (bottom flange)
//   XX    in  (NN+1)     plate polygon; the closing corner is written into element NN+1
//   YY    in  (NN+1)
//   XD    out (NN+1)     inset polygon, closing corner included
//   YD    out (NN+1)
//   CNOM  in             inset distance [m]
//   AK    out            area of the inset polygon; 0 when the inset turns an edge round (no core) [m^2]
//   UK    out            perimeter of the inset polygon [m]
//   AU    out            area of the plate polygon [m^2]
//   UU    out            perimeter of the plate polygon [m]
// No failure.
void AK_UK(int NN, int IST, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD, float CNOM, float& AK,
           float& UK, float& AU, float& UU);

// The first plate (1 top flange or the rectangle, 2 web, 3 bottom flange) whose inset left no core in the
// last TORWID call, before the web of an I section takes its own area; 0 when every plate has a core.
// No arguments, no failure.
int last_plate_without_core();

// Girder height, effective depth and tension steel of the support section. Tension steel is every
// tendon (when the section has tendons) or else every bar at or below the limit ordinate: 0.75 h below
// the top for a T outline, corner 3 for every other outline (the top edge of a rectangle, the top of the
// bottom flange of an I section).
//   YB    in  (NB)       vertical outline coordinates, downward [m]
//   YF    in  (NF)       bar ordinates [m]
//   FF    in  (NF)       bar areas [m^2]
//   YV    in  (NV)       tendon ordinates [m]
//   FV    in  (NV)       tendon areas [m^2]
//   SHD   out            effective depth d from the top to the centroid of the tension steel [m];
//                        0 when there is no tension steel
//   ASL   out            area of the tension steel As,l [m^2]
//   TRH   out            girder height h [m]
// Reads DIMS.NB, NF, NV. No failure: callers refuse a section with ASL = 0.
void STNUHO(Vec<const float> YB, Vec<const float> YF, Vec<const float> FF, Vec<const float> YV,
            Vec<const float> FV, float& SHD, float& ASL, float& TRH);

}  // namespace talvor
