// Legend and axis captions of the section picture, drawn by hand into its graph area.
#pragma once

#include "platform/graphics.h"
#include "platform/text.h"

namespace talvor {

// Where the captions of a section picture of IPIX x IPIY pixels stand, for the system font height h
// (w = h / 2, row unit r = (10 h) / 9). A large graph (IPIY not IPIX and IPIY >= 700) puts the x caption
// at y = IPIY - (275 h) / 100, the y caption at x = 6h and the moment-vector row at ym = 5r; any other
// graph at IPIY - (15 h) / 10, (35 h) / 10 and (38 r) / 10.
struct LegendPlaces {
    int h = 0, w = 0, r = 0;
    int xcaption_y = 0;  // baseline of the x caption
    int ycaption_x = 0;  // baseline of the turned y caption
    int ym = 0;          // baseline of the moment-vector row
};
LegendPlaces legend_places(int IPIX, int IPIY);

// The pixels at the edges of a section picture's graph area that its legend and captions take; the
// graph's tick labels go inside them.
graphics::Room section_picture_room(int IPIX, int IPIY);

// The legend and the axis captions of the section picture that BIQWTO created last.
//   NRP     in   0 input picture, 1 ultimate-limit-state picture
//   NH      in   not 0: the input picture shows the girder-end and the midspan section together
//   ND      in   corners of the compression body (not used by the legend)
//   NV      in   tendons; the tendon row is drawn when NV > 0
//   NTOB, NSMP  in  both pictures pass 0; the legend has no row for them
//   NFAS    in   corners of the fibre tension block; its row is drawn when NFAS is not 0
//   NDHN    in   positive when the picture carries the neutral axis with the strain diagram
//   ALFA    in   angle of the acting moment vector as the picture left it (ALDI ALF_PL) [rad]
// Reads QWPLOT IPIX, IPIY and VERF RD, RZ. Draws the x caption, the two turned lines on the downward
// height axis and the y caption, the left column (outline and, except for the one-section input picture,
// a second row), the right column (bars, and the tendons when there are any), the fibre row (NFAS not 0;
// row 2 without tendons, else row 3), the moment-vector row (ALFA > 0) and the strain row with both edge
// strains (NDHN > 0), and leaves the text angle at 0 degrees and the font at the system height. The
// subscripts of the strain row are drawn in a font 3 pixels lower than the system font. Never aborts.
void LEGEND_Q(int NRP, int NH, int ND, int NV, int NTOB, int NSMP, int NFAS, int NDHN, float ALFA);

// The strain as an 8-character text in per mille: a blank, the sign ("-" for a negative strain, taken from
// the value before rounding, else "+"), four digits of the strain rounded to thousandths of a per mille
// with the point after the first ("+3.500") or, from 10 per mille on, after the second ("+12.34": the
// last digit is dropped, not rounded), and a blank.
//   DEHN   in    the strain as a plain ratio (0.0035 is 3.5 per mille)
//   STRG   out   the text
// A strain of 99.9995 per mille or more (or one that is not a number) has no room in the four digits and
// prints as " +**.** " or " -**.** ", the way a field too narrow prints. Never aborts.
void EPS_TO_STR(float DEHN, Chars<8>& STRG);

}  // namespace talvor
