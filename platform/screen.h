// Screen metrics of the display the windows are laid out on.
//
// The program runs in a terminal, so there is no real screen to ask. The metrics are a fixed, documented
// setting: a 1920 x 1080 screen with sizing frames of 4 pixels, thin borders of 1 pixel, a caption of
// 23 pixels, a menu bar of 20 pixels and a system font 16 pixels high. The indices are those of the
// metrics query the window geometry was designed for (0 screen width, 1 screen height, 2 width of a
// vertical scroll bar, 4 caption height, 5/6 thin border width/height, 15 menu-bar height, 20 height of
// a vertical scroll-bar arrow, 30/31 caption button width/height, 32/33 sizing frame width/height).
// Tests may replace single metrics.
#pragma once

namespace talvor::screen {

enum Metric : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYCAPTION = 4,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CYMENU = 15,
    SM_CYVSCROLL = 20,
    SM_CXSIZE = 30,
    SM_CYSIZE = 31,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
};

// The value of one metric in pixels (0 for an index the setting does not know).
//   index   in   the metric (Metric)
int GetSystemMetrics(int index);
// The default value of one metric, whatever is overridden.
int default_metric(int index);
// Height of the system font in pixels.
int system_font_height();

// Test hooks: replace one metric (index, value in pixels) or the font height (pixels); reset_overrides()
// returns to the setting. No errors.
void set_metric(int index, int value);
void set_system_font_height(int pixels);
void reset_overrides();

}  // namespace talvor::screen
