// Window geometry: places the control window at the right edge of the screen and the results frame to
// its left, from the screen metrics, once at start-up.
#pragma once

namespace talvor {

// Computes the positions and sizes of the control window (WINSET) and of the results frame (MDINIT)
// from the screen metrics, keeping the metrics and the layout scratch in TEST.
//   WAHL   in   layout selector; the program always passes 1
//
// A metric the platform reports as 0 or less is taken at its default value. When the metrics still give
// a window or plot area of 0 pixels or less, the whole layout is computed from the default metrics, so
// no later division by a window size can divide by zero. No abort.
void INISET(int WAHL);

// Height of the system font in pixels; the default height when the platform reports 0 or less.
int system_font_height_or_default();

}  // namespace talvor
