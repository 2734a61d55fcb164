#include "run/window_geometry.h"

#include "frame/records.h"
#include "platform/intrinsics.h"
#include "platform/screen.h"

namespace talvor {

namespace {

constexpr int SPANZ = 85;                // text columns of the control window
constexpr int FONTBR = 8;                // pixels per text column
constexpr int LECKE = 5;                 // margin to the screen edges
constexpr int HKOR = 4;                  // height correction of the results frame
constexpr int DEFAULT_FONT_HEIGHT = 16;  // system font height of the default screen setting

// One metric: the platform's value, or the default when it reports 0 or less.
int metric(int index, bool defaults) {
    int v = defaults ? 0 : screen::GetSystemMetrics(index);
    return v > 0 ? v : screen::default_metric(index);
}

// The twelve metrics, in the order they are queried.
void read_metrics(bool defaults) {
    Test& t = TEST;
    t.XRES = metric(screen::SM_CXSCREEN, defaults);
    t.YRES = metric(screen::SM_CYSCREEN, defaults);
    t.YBOR = metric(screen::SM_CYBORDER, defaults);
    t.XBOR = metric(screen::SM_CXBORDER, defaults);
    t.YFRAM = metric(screen::SM_CYFRAME, defaults);
    t.XFRAM = metric(screen::SM_CXFRAME, defaults);
    t.YVSCR = metric(screen::SM_CYVSCROLL, defaults);
    t.XVSCR = metric(screen::SM_CXVSCROLL, defaults);
    t.CAPTH = metric(screen::SM_CYCAPTION, defaults);
    t.YMEBA = metric(screen::SM_CYMENU, defaults);
    t.BARX = metric(screen::SM_CXSIZE, defaults);
    t.BARY = metric(screen::SM_CYSIZE, defaults);
}

// Lays out both windows from the metrics in TEST. Returns false when a window or a plot area derived
// from them has no positive size (the layout is then unusable).
bool lay_out() {
    Test& t = TEST;
    Winset& w = WINSET;
    Mdinit& m = MDINIT;

    t.FONTBR = FONTBR;
    t.LECKE = LECKE;
    t.WINRX = 2 * t.XFRAM;                 // the two side frames
    int WINBR = SPANZ * FONTBR + t.WINRX;  // control-window width: 85 columns plus frames
    t.DELH = (t.YMEBA * 15) / 10;          // reserve of 1.5 menu bars at the bottom of the screen
    t.WINRY = 2 * t.YMEBA + t.CAPTH;
    t.HKOR = HKOR;
    t.DECK = t.XRES - 2 * WINBR - LECKE;  // room left of both windows
    t.FENBR = WINBR;

    // Decoration allowances of the results frame and its plot children.
    w.DPYV = 2 * t.YBOR + t.YMEBA + t.YFRAM + t.CAPTH;
    w.DPYC = 2 * t.YFRAM + t.CAPTH;
    w.DPYF = 2 * t.YFRAM;
    w.DPXF = 2 * t.XFRAM;

    // A screen too narrow for two windows: the frame starts at the margin, and the control window takes
    // at most 60 % of the screen width.
    if (t.DECK < 0) {
        t.DECK = LECKE;
        int cut = NINT(0.6f * static_cast<float>(t.XRES));
        if (cut < WINBR) WINBR = cut;
    }

    t.FENBR = t.XRES - LECKE - t.DECK - WINBR;  // results-frame width including frames
    t.XPOS1 = t.DECK;
    t.XSIZE1 = t.FENBR;

    // Control window at the right edge.
    w.XPOS = t.XRES - LECKE - WINBR;
    w.YPOS = LECKE;
    w.XSIZE = WINBR;
    w.YSIZE = t.YRES - 2 * LECKE - t.DELH;

    // Results frame left of it.
    m.WINH = t.HKOR + w.YSIZE - t.WINRY;
    m.WINB = t.FENBR - t.WINRX;
    m.WINX = t.DECK;
    m.WINY = LECKE;
    w.FENHH = t.YMEBA + m.WINH - t.HKOR;  // client height of the frame
    if (w.XSIZE <= 0 || w.YSIZE <= 0 || m.WINH <= 0 || m.WINB <= 0 || w.FENHH <= 0) return false;

    t.VWHB = (m.WINH * 10) / m.WINB;
    t.VRES = (t.XRES * 10) / t.YRES;
    m.WINBA = m.WINB;
    m.WINXA = m.WINX;

    // Two known screens whose aspect differs from the frame's get a narrower frame that keeps its right
    // edge.
    if (t.VRES != t.VWHB) {
        if (t.XRES == 1366 && t.YRES == 768) {
            m.WINB = 2 * t.XFRAM + (m.WINH * 65) / 100;
            m.WINX = m.WINXA + m.WINBA - m.WINB;
            w.DPXF = 2 * t.XFRAM;
        } else if (t.XRES == 1680 && t.YRES == 1050) {
            m.WINB = (t.FENBR * 9) / 10 - t.WINRX;
            m.WINX = m.WINXA + m.WINBA - m.WINB;
        }
    }

    // The plot areas the plot layout derives from the frame (full, half height, after a width reset).
    return m.WINB - w.DPXF > 0 && m.WINBA - w.DPXF > 0 && w.FENHH - w.DPYV > 0 &&
           (w.FENHH - w.DPYF) / 2 - w.DPYC > 0;
}

}  // namespace

void INISET(int /*WAHL*/) {
    read_metrics(false);
    if (lay_out()) return;
    read_metrics(true);
    lay_out();
}

int system_font_height_or_default() {
    int h = screen::system_font_height();
    return h > 0 ? h : DEFAULT_FONT_HEIGHT;
}

}  // namespace talvor
