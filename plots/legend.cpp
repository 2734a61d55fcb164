#include "plots/legend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/intrinsics.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "plots/plot_layout.h"
#include "plots/records.h"
#include "section/records.h"

namespace talvor {

namespace {

// Legend texts LEGE(1..14).
constexpr std::array<std::string_view, 14> LEGE = {
    "Betonquerschnitt",          "schlaffe Bewehrung",
    "vorgespannte Bewehrung",    "Betonquerschnitt Anfang",
    "Betonquerschnitt Mitte",    "schlaffe Bewehrung Anfang",
    "schlaffe Bewehrung Mitte",  "Beton gerissen",
    "Betondruckkörper",          "Bewehrungskorb Torsion",
    "elastischer Schwerpunkt S", "Schubmittelpunkt M",
    "Spannungsblock Fasern",     "Nulllinie mit Dehnungen",
};
std::string_view lege(int i) {
    return LEGE[static_cast<std::size_t>(i - 1)];
}
int LG(int i) {
    return static_cast<int>(utf8_length(lege(i)));
}

constexpr std::string_view XAXE = "Querschnittsbreite [m]";
constexpr std::string_view YAXE = "Querschnittshöhe [m]";
constexpr std::string_view ERL1 =
    "Für die Querschnittshöhe verläuft die (+z)-Berechnungsachse von oben nach unten.";
constexpr std::string_view ERL2 =
    "Das entspricht einer (-y)-Zeichnungsachse, woraus negative Höhenordinaten folgen!";
constexpr std::string_view MVEK = "Richtung des einwirkenden Momentenvektors";

// Legend geometry [pixels].
constexpr int IBQL = 50;  // symbol field of the left column
constexpr int IDHH = 5;   // small gap; 5 IDHH is the standard gap between the columns
constexpr int KRD = 4;    // radius of a bar circle
constexpr int KRK = 2;    // radius of the small circle of midspan bars
constexpr int RTD = 10;   // width and height of the tendon diamond
constexpr int GRF = 6;    // size of the fibre triangle

void filled_circle(int cx, int cy, int radius, graphics::Rgb c) {
    graphics::filled_ellipse(cx - radius, cy - radius, cx + radius, cy + radius, c);
}

}  // namespace

LegendPlaces legend_places(int IPIX, int IPIY) {
    LegendPlaces p;
    p.h = screen::system_font_height();
    p.w = p.h / 2;
    p.r = (10 * p.h) / 9;
    if (IPIY != IPIX && IPIY >= 700) {
        p.xcaption_y = IPIY - (275 * p.h) / 100;
        p.ycaption_x = 6 * p.h;
        p.ym = 5 * p.r;
    } else {
        p.xcaption_y = IPIY - (15 * p.h) / 10;
        p.ycaption_x = (35 * p.h) / 10;
        p.ym = (38 * p.r) / 10;
    }
    return p;
}

graphics::Room section_picture_room(int IPIX, int IPIY) {
    const LegendPlaces p = legend_places(IPIX, IPIY);
    graphics::Room room;
    room.left = p.ycaption_x + p.h / 4 + 4;        // the turned y caption and its descenders
    room.top = std::max(4 * p.r, p.ym) + p.h / 2;  // the legend rows
    room.right = 12;
    room.bottom = IPIY - p.xcaption_y + p.h;  // the x caption
    return room;
}

void LEGEND_Q(int NRP, int NH, [[maybe_unused]] int ND, int NV, [[maybe_unused]] int NTOB,
              [[maybe_unused]] int NSMP, int NFAS, int NDHN, float ALFA) {
    const int IPIX = QWPLOT.IPIX, IPIY = QWPLOT.IPIY;
    const LegendPlaces p = legend_places(IPIX, IPIY);
    const int h = p.h, w = p.w, r = p.r;

    // Choice by picture: the input picture of one section, of two sections (girder end and midspan), or
    // the ultimate-limit-state picture (which always shows one section).
    const bool two = NRP == 0 && NH != 0;
    int row1 = 1, row2 = 0;  // legend texts of the left column; 0: no second row
    if (NRP != 0) {
        row1 = 9;
        row2 = 8;
    } else if (two) {
        row1 = 5;
        row2 = 4;
    }
    const int SL = LG(row1) * w + IBQL + IDHH;
    const int SR = two ? LG(6) * w + 2 * KRD + IDHH : LG(3) * w + RTD + IDHH;

    // Columns: the rest of the width shared out before, between and after them.
    const int REST = (IPIX - SL - SR) / 3;
    int x0, gap;
    if (REST > 5 * IDHH) {
        x0 = REST + (REST - 5 * IDHH) / 2;
        gap = 5 * IDHH;
    } else {
        x0 = REST;
        gap = REST;
    }
    const int x1 = x0 + SL + gap;
    const int xt = x0 + IBQL + IDHH;

    // Axis captions.
    graphics::text((IPIX - (static_cast<int>(utf8_length(XAXE)) - 8) * w) / 2, p.xcaption_y, XAXE, BLACK);
    graphics::set_text_angle(90);
    const int yERL = std::min((IPIY + 80 * w) / 2, IPIY - 5);
    graphics::text(h, yERL, ERL1, BLACK);
    graphics::text(2 * h, yERL, ERL2, BLACK);
    graphics::text(p.ycaption_x, (IPIY + 20 * w) / 2, YAXE, BLACK);
    graphics::set_text_angle(0);

    // Left column, row 1: a line with a filled square at an outline corner.
    int y = r;
    graphics::line(x0, y - 5, x0 + 50, y - 5, BLACK);
    graphics::line(x0, y - 6, x0 + 50, y - 6, BLACK);
    graphics::filled_rectangle(x0 + 22, y - 9, x0 + 28, y - 3, BLACK);
    graphics::text(xt, y, lege(row1), BLACK);

    // Left column, row 2: a dotted line with a square outline.
    if (row2 != 0) {
        y = 2 * r;
        graphics::rectangle(x0 + 21, y - 9, x0 + 27, y - 3, BLACK);
        for (int k = 0; k <= 8; ++k)
            graphics::filled_rectangle(x0 + 6 * k, y - 8, x0 + 6 * k + 2, y - 6, BLACK);
        graphics::text(xt, y, lege(row2), BLACK);
    }

    // Right column: the bars, shown for every picture, then the tendons.
    if (two) {
        filled_circle(x1, r - 8, KRK, BLUE);
        graphics::text(x1 + 10, r, lege(7), BLUE);
        graphics::ellipse(x1 - KRD, 2 * r - 8 - KRD, x1 + KRD, 2 * r - 8 + KRD, BLUE);
        graphics::text(x1 + 10, 2 * r, lege(6), BLUE);
    } else {
        filled_circle(x1, r - 8, KRD, BLUE);
        graphics::text(x1 + 10, r, lege(2), BLUE);
    }
    if (NV > 0) {
        y = two ? 3 * r : 2 * r;
        const graphics::Point diamond[] = {
            {x1 - 4, y - 8}, {x1 + 1, y - 3}, {x1 + 6, y - 8}, {x1 + 1, y - 13}, {x1 - 4, y - 8}};
        graphics::filled_polygon(diamond, RED);
        graphics::text(x1 + 10, y, lege(3), RED);
    }

    // The fibre tension block: a dash-dot-dot pattern with a filled triangle, below the bars, or below
    // the tendons when there are any.
    if (NFAS != 0) {
        y = NV == 0 ? 2 * r : 3 * r;
        const int xf = x1 - 5;
        for (int g = 0; g <= 2; ++g) {
            const int xg = xf + 20 * g;
            graphics::filled_rectangle(xg, y - 8, xg + 4, y - 6, BLUE);
            graphics::filled_rectangle(xg + 8, y - 8, xg + 10, y - 6, BLUE);
            graphics::filled_rectangle(xg + 14, y - 8, xg + 16, y - 6, BLUE);
        }
        const graphics::Point triangle[] = {
            {xf + 26, y - 4}, {xf + 26 + GRF / 2, y - 4 - GRF}, {xf + 26 + GRF, y - 4}};
        graphics::filled_polygon(triangle, BLUE);
        graphics::text(xf + 60, y, lege(13), BLUE);
    }

    // The direction of the acting moment vector: a grey dash-dot pattern, when the picture drew it.
    if (ALFA > 0.0f) {
        y = p.ym;
        for (int g = 0; g <= 4; ++g) {
            graphics::filled_rectangle(x0 + 20 + 20 * g, y - 8, x0 + 30 + 20 * g, y - 6, GREY);
            graphics::filled_rectangle(x0 + 34 + 20 * g, y - 8, x0 + 36 + 20 * g, y - 6, GREY);
        }
        graphics::text(x0 + 130, y, MVEK, GREY);
    }

    // The neutral axis with the edge strains: the symbol a black line under orange dashes, then the
    // texts in orange, the subscripts and the unit in a font 3 pixels lower (the layer scales its one
    // font by the height, so the narrower character width follows from it), set back after each.
    if (NDHN > 0) {
        y = 4 * r;
        const int xs = x0 + IBQL;
        graphics::line(x0, y - 5, x0 + 50, y - 5, BLACK);
        graphics::line(x0, y - 6, x0 + 50, y - 6, BLACK);
        for (int k = 0; k <= 8; ++k)
            graphics::filled_rectangle(x0 + 6 * k, y - 8, x0 + 6 * k + 2, y - 6, ORANGE);
        const auto small = [&](int x, int ys, std::string_view s) {
            graphics::set_font_height(h - 3);
            graphics::text(x, ys, s, ORANGE);
            graphics::set_font_height(h);
        };
        // The places counted in estimated character widths hold for narrow texts only: a text that would
        // start before the one in front of it ends, as drawn (without its trailing blanks), moves right
        // with everything after it.
        int shift = 0, end = 0;
        const auto place = [&](int x, std::string_view s, int height) {
            x = x + shift;
            if (x < end) {
                shift = shift + end - x;
                x = end;
            }
            end = x + graphics::text_width(s.substr(0, s.find_last_not_of(' ') + 1), height);
            return x;
        };
        Chars<8> STRG;
        const std::string_view null_line = utf8_substr(lege(14), 1, 10);
        graphics::text(place(xt, null_line, h), y, null_line, ORANGE);
        graphics::line(xs + 8 * w, y - 5, xs + 8 * w + 35, y - 5, ORANGE);
        graphics::line(xs + 8 * w, y - 6, xs + 8 * w + 35, y - 6, ORANGE);
        end = std::max(end, xs + 8 * w + 35);
        const std::string_view strains = utf8_substr(lege(14), 15, 23);
        graphics::text(place(xt + 12 * w, strains, h), y, strains, ORANGE);
        int x = place(xs + 22 * w, " e   =", h);
        graphics::text(x, y, " e   =", ORANGE);
        small(x, y + 3, "   c2");
        EPS_TO_STR(VERF.RD, STRG);
        graphics::text(place(xs + 26 * w + 2, STRG.view(), h), y, STRG.view(), ORANGE);
        x = place(xs + 32 * w, "  e  =", h);
        graphics::text(x, y, "  e  =", ORANGE);
        small(x, y + 3, "    s1");
        EPS_TO_STR(VERF.RZ, STRG);
        graphics::text(place(xs + 36 * w, STRG.view(), h), y, STRG.view(), ORANGE);
        small(place(xs + 43 * w, " in o/oo", h - 3), y - 1, " in o/oo");
    }
}

void EPS_TO_STR(float DEHN, Chars<8>& STRG) {
    static constexpr char DIGIT[] = "0123456789";
    const char sign = DEHN < 0.0f ? '-' : '+';
    const float E = DEHN * 1000.0f;  // per mille
    // The strain in thousandths of a per mille, rounded; from 100 per mille on (N >= 100000) the first
    // digit would be 10 or more: no room.
    const float scaled = std::fabs(E) * 1000.0f;
    std::string s(8, ' ');
    s[1] = sign;
    if (!(scaled < 99999.5f)) {
        s.replace(2, 5, "**.**");
        STRG = s;
        return;
    }
    const int N = NINT(scaled);
    const bool small = N < 10000;
    const int F0 = small ? 1000 : 10000, F1 = small ? 100 : 1000, F2 = small ? 10 : 100, F3 = small ? 1 : 10;
    const int d1 = N / F0;
    const int d2 = (N - d1 * F0) / F1;
    const int d3 = (N - d1 * F0 - d2 * F1) / F2;
    const int d4 = (N - d1 * F0 - d2 * F1 - d3 * F2) / F3;
    s[2] = DIGIT[d1];
    s[3] = small ? '.' : DIGIT[d2];
    s[4] = small ? DIGIT[d2] : '.';
    s[5] = DIGIT[d3];
    s[6] = DIGIT[d4];
    STRG = s;
}

}  // namespace talvor
