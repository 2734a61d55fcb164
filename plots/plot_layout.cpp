/*
 * Sizes the section picture's graph from the outline's aspect ratio, opens and closes the results
 * frame, builds picture captions from STBILD, and places the hand-drawn texts of the curve plots.
 * WINMDI writes QWPLOT before a section picture. open_results_frame closes the earlier frame
 * first, so the pictures after it start in a fresh one. The curve-plot helpers estimate each
 * character as w = h / 2 pixels, in integer arithmetic.
 */
#include "plots/plot_layout.h"

#include <algorithm>
#include <string>

#include "frame/records.h"
#include "platform/intrinsics.h"
#include "platform/text.h"
#include "plots/records.h"

namespace talvor {

void WINMDI(Vec<const float> XB, Vec<const float> YB, float DELH) {
    Qwplot& q = QWPLOT;
    q.PLOPIX = MDINIT.WINB - WINSET.DPXF;
    q.PLOPIY = WINSET.FENHH - WINSET.DPYV;
    q.PLOYO = 0;
    q.PLOX = 0;
    const int NB = DIMS.NB;
    float zmax = YB(1), zmin = YB(1), ymax = XB(1), ymin = XB(1);
    for (int i = 2; i <= NB; ++i) {
        zmax = std::max(zmax, YB(i));
        zmin = std::min(zmin, YB(i));
        ymax = std::max(ymax, XB(i));
        ymin = std::min(ymin, XB(i));
    }
    q.NECK = (NB == 4 || NB == 8 || NB == 12) ? 0 : 1;
    // Aspect ratio height over width of the outline. The input refuses outlines without area, so a width
    // of zero cannot reach this point.
    const float width = ymax - ymin;
    if (!(width > 0.0f)) throw ProgrammingError("WINMDI: section outline without width");
    // A ratio beyond the integer range (a section millions of times as high as wide) counts as slender.
    const float VH = (zmax + DELH - zmin) / width;
    // Example: an outline 0.6 m high and 0.3 m wide gives VH = 2.0 and JVH = 200, so the graph
    // takes the whole child.
    const long long JVH = NINT_SAT(100.0f * VH);
    if (JVH >= 200 || q.NECK == 0) {
        q.IPIX = q.PLOPIX;
        q.IPIY = q.PLOPIY;
    } else if (MDINIT.WINB >= 500) {
        q.IPIX = q.PLOPIX;
        q.IPIY = q.PLOPIX;
    } else {
        // The narrow frame is replaced by its first width. PLOPIX follows WINBA while PLOPIY keeps
        // the value set above, so the square graph is as high as the child.
        q.PLOPIX = MDINIT.WINBA - WINSET.DPXF;
        q.IPIY = WINSET.FENHH - WINSET.DPYV;
        q.IPIX = q.IPIY;
        MDINIT.WINX = MDINIT.WINXA;
        MDINIT.WINB = MDINIT.WINBA;
    }
}

void close_results_frame() {
    CONTRL.CTRL_MDI = 0;
    graphics::update_windows();
}

void open_results_frame() {
    close_results_frame();
    graphics::open_frame(CONTRL.CTRL_MDI, MDINIT.WINX, MDINIT.WINY, MDINIT.WINB, MDINIT.WINH,
                         "Darstellung der Berechnungsergebnisse");
}

std::string pass_caption(std::string_view WHAT) {
    const Stbild& b = STBILD;
    std::string pass;
    // Puts ", " only between parts, never before the first.
    const auto add = [&pass](const std::string& part) { pass += (pass.empty() ? "" : ", ") + part; };
    if (b.LFNR > 0) add("Lastfall " + std::to_string(b.LFNR));
    if (b.KRSCH > 0) add("Kriechschritt " + std::to_string(b.KRSCH));
    if (b.ITART == 0) {
        add(b.KPHI != 0 ? "ständige Last" : "gegebene Last");
    } else {
        if (b.ITART == 2)
            add("Nachiteration der Druckstreben");
        else
            add(b.KPHI != 0 ? "Iteration der kritischen ständigen Last" : "Iteration der größten Traglast");
        add(b.ITSCH > 0 ? "Schritt " + std::to_string(b.ITSCH) : std::string("letzter Rechengang"));
    }
    // Both ITART branches add at least one part, so text always follows the dash.
    return std::string(WHAT) + " – " + pass;
}

TextRows curve_text_rows(int PLOPIY, int h) {
    // Example: h = 16 and PLOPIY = 400 give rows 20, 40 and 60.
    if (PLOPIY < 350) return {h, 2 * h, 3 * h};
    const int row0 = (5 * h) / 4;
    return {row0, 2 * row0, 3 * row0};
}

graphics::Room curve_plot_room(int PLOPIX, int PLOPIY, int h) {
    graphics::Room r;
    r.left = PLOPIX * 85 / 1000 + h / 4 + 4;  // the turned y-axis text and its descenders
    r.top = curve_text_rows(PLOPIY, h).row2 + h / 2;
    r.right = 12;
    // The x-axis text sits on PLOPIY * 96 / 100, so the margin is the rest below it plus one font
    // height. PLOPIY = 500 and h = 16 give 500 - 480 + 16 = 36.
    r.bottom = PLOPIY - PLOPIY * 96 / 100 + h;  // the x-axis text
    return r;
}

int centred(int W, int n, int h) {
    const int w = h / 2;
    // Example: W = 400, n = 10 and h = 16 give (400 - 80) / 2 = 160. A text wider than W starts at
    // a negative x.
    return (W - n * w) / 2;
}

namespace {
int chars(std::string_view s) {
    // Counts characters, not bytes, so an umlaut takes one width.
    return static_cast<int>(utf8_length(s));
}
}  // namespace

void draw_legend_pair(std::string_view A, std::string_view B, int PLOPIX, int row1, int h) {
    const int w = h / 2;
    const int xA = (PLOPIX - (chars(A) + chars(B)) * w - 10) / 2;
    const int xB = xA + chars(A) * w + 10;
    graphics::text(xA, row1, A, RED);
    graphics::text(xB, row1, B, BLUE);
}

void draw_axis_texts(std::string_view XTEXT, std::string_view YTEXT, int PLOPIX, int PLOPIY, int h) {
    const int w = h / 2;
    graphics::text(centred(PLOPIX, chars(XTEXT), h), PLOPIY * 96 / 100, XTEXT, BLACK);
    graphics::set_text_angle(90);
    // The turned text reads upward from its start, so starting n * w / 2 below the middle centres
    // it vertically.
    graphics::text(PLOPIX * 85 / 1000, (PLOPIY + chars(YTEXT) * w) / 2, YTEXT, BLACK);
}

}  // namespace talvor
