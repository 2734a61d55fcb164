#include "platform/graphics.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numbers>

#include "platform/files.h"
#include "platform/intrinsics.h"
#include "platform/png_file.h"
#include "platform/screen.h"
#include "platform/write_error.h"

namespace talvor::graphics {

namespace fs = std::filesystem;

namespace {

// ---- state of the layer -------------------------------------------------------------------------------

struct Layer {
    Frame frame;
    int* state = nullptr;   // the frame's state variable
    bool pictures = false;  // a stem is set: children go to files
    std::string stem;
    int count = 0;       // children opened in this example
    bool encode = true;  // pictures are rasterized into their files (tests of whole runs may skip it)
};

Layer& layer() {
    static Layer l;
    return l;
}

[[noreturn]] void refuse(const std::string& what) {
    throw ProgrammingError("window layer: " + what);
}

Child& drawing_child() {
    Layer& l = layer();
    if (!l.frame.open || l.frame.children.empty()) refuse("drawing without an open plot child");
    Child& c = l.frame.children.back();
    c.written = false;
    return c;
}

void add(Shape shape, std::vector<Point> points, Rgb colour, int width) {
    if (width < 1) refuse("pen width " + std::to_string(width));
    Child& c = drawing_child();
    Primitive p;
    p.shape = shape;
    p.colour = colour;
    p.points = std::move(points);
    p.width = width;
    c.drawing.push_back(std::move(p));
}

// ---- the font ---------------------------------------------------------------------------------------

// One fixed font for every text, loaded from its file so that no font configuration can change a picture.
cairo_font_face_t* font_face() {
    static cairo_font_face_t* face = [] {
        static const char* const files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                            "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) == 0) {
            for (const char* f : files) {
                FT_Face ft = nullptr;
                if (FT_New_Face(lib, f, 0, &ft) == 0)
                    return cairo_ft_font_face_create_for_ft_face(ft, 0);  // face and library live for the run
            }
        }
        std::cerr << "talvor: font DejaVuSans.ttf not found (package fonts-dejavu-core); pictures use a "
                     "substitute font\n";
        return cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }();
    return face;
}

// A font of height h is one whose ascent plus descent is h pixels, as a window system counts the height
// of a font; the em size is then somewhat smaller (about 0.86 h for DejaVu Sans), and a character is on
// average about h / 2 wide.
void use_font(cairo_t* cr, int height) {
    cairo_set_font_face(cr, font_face());
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
    static const double em_per_height = [cr] {
        cairo_set_font_size(cr, 100.0);
        cairo_font_extents_t e;
        cairo_font_extents(cr, &e);
        return e.ascent + e.descent > 0.0 ? 100.0 / (e.ascent + e.descent) : 1.0;
    }();
    cairo_set_font_size(cr, height * em_per_height);
}

double text_width(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void set_colour(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// ---- axes -------------------------------------------------------------------------------------------

// A round step near span/8: 1, 2 or 5 times a power of ten.
double round_step(double span) {
    if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
    double raw = span / 8.0;
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double r = raw / mag;
    double f = r <= 1.0 ? 1.0 : r <= 2.0 ? 2.0 : r <= 5.0 ? 5.0 : 10.0;
    return f * mag;
}

struct Range {
    double min, max, tick;
};

// The range of an axis: fixed, or a round range holding all values.
Range axis_range(const Axis& a, const std::vector<const std::vector<double>*>& values) {
    if (a.fixed && a.max > a.min) return {a.min, a.max, a.tick > 0.0 ? a.tick : round_step(a.max - a.min)};
    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (const auto* v : values)
        for (double d : *v) {
            if (!std::isfinite(d)) continue;
            lo = any ? std::min(lo, d) : d;
            hi = any ? std::max(hi, d) : d;
            any = true;
        }
    if (!any) return {0.0, 1.0, 0.1};
    if (hi <= lo) {
        double pad = lo != 0.0 ? std::abs(lo) * 0.1 : 1.0;
        lo -= pad;
        hi += pad;
    }
    double step = round_step(hi - lo);
    double mn = std::floor(lo / step + 1e-9) * step;
    double mx = std::ceil(hi / step - 1e-9) * step;
    if (mx <= mn) mx = mn + step;
    return {mn, mx, a.tick > 0.0 ? a.tick : step};
}

// Tick values k*step inside [min, max].
std::vector<double> ticks(const Range& r) {
    std::vector<double> t;
    double span = r.max - r.min;
    if (!(r.tick > 0.0) || span / r.tick > 1000.0) return t;
    long first = std::lround(std::ceil(r.min / r.tick - 1e-6));
    long last = std::lround(std::floor(r.max / r.tick + 1e-6));
    for (long k = first; k <= last; ++k) t.push_back(static_cast<double>(k) * r.tick);
    return t;
}

std::string tick_label(double v, double step) {
    int decimals = 0;
    if (step < 1.0) decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-6));
    decimals = std::clamp(decimals, 0, 6);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // No negative zero.
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
    return s;
}

int label_height() {
    return std::max(8, screen::system_font_height() * 3 / 4);
}

struct Axes {
    PlotArea area;
    std::vector<double> xt, yt;
};

Axes lay_out(const Child& c, cairo_t* cr) {
    std::vector<const std::vector<double>*> xs, ys;
    for (const auto& s : c.series) {
        xs.push_back(&s.x);
        ys.push_back(&s.y);
    }
    Range rx = axis_range(c.graph.x, xs), ry = axis_range(c.graph.y, ys);
    Axes a;
    a.xt = ticks(rx);
    a.yt = ticks(ry);
    use_font(cr, label_height());
    double yLabel = 0.0, xLabelHalf = 0.0;
    for (double v : a.yt) yLabel = std::max(yLabel, text_width(cr, tick_label(v, ry.tick)));
    if (!a.xt.empty()) xLabelHalf = text_width(cr, tick_label(a.xt.back(), rx.tick)) / 2.0;
    const Graph& g = c.graph;
    const int lh = label_height();
    PlotArea& p = a.area;
    p.left = g.room.left + static_cast<int>(std::ceil(yLabel)) + 8;
    p.top = std::max(g.room.top, lh / 2 + 2);
    p.right = g.width - std::max(g.room.right, static_cast<int>(std::ceil(xLabelHalf)) + 2);
    p.bottom = g.height - g.room.bottom - lh - 8;
    // A graph too small for its margins still gets a plot area of at least one pixel.
    if (p.right <= p.left) p.right = p.left + 1;
    if (p.bottom <= p.top) p.bottom = p.top + 1;
    p.xmin = rx.min;
    p.xmax = rx.max;
    p.ymin = ry.min;
    p.ymax = ry.max;
    p.dx = rx.tick;
    p.dy = ry.tick;
    return a;
}

// ---- drawing ----------------------------------------------------------------------------------------

void set_pen(cairo_t* cr, int pen, int width) {
    const double u = std::max(width, 1);
    cairo_set_line_width(cr, u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (pen) {
        case 0:
            cairo_set_dash(cr, nullptr, 0, 0.0);
            break;
        case 1: {
            const double d[] = {5 * u, 3 * u};
            cairo_set_dash(cr, d, 2, 0.0);
            break;
        }
        case 2: {
            const double d[] = {u, 2 * u};
            cairo_set_dash(cr, d, 2, 0.0);
            break;
        }
        case 3: {
            const double d[] = {5 * u, 2 * u, u, 2 * u};
            cairo_set_dash(cr, d, 4, 0.0);
            break;
        }
        default: {
            const double d[] = {5 * u, 2 * u, u, 2 * u, u, 2 * u};
            cairo_set_dash(cr, d, 6, 0.0);
            break;
        }
    }
}

struct XY {
    double x, y;
};

// A rectangle of device coordinates (pixels).
struct Box {
    double x1, y1, x2, y2;
    bool holds(const XY& q) const { return q.x >= x1 && q.x <= x2 && q.y >= y1 && q.y <= y2; }
};

// The part of the segment a-b inside the box (Liang-Barsky); false when none of it is. Lines whose ends
// lie far outside the picture (a nearly horizontal neutral axis, say) are cut here, in double precision,
// because the drawing library keeps coordinates in a fixed-point form that large values overflow.
bool clip_segment(XY& a, XY& b, const Box& box) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x1, box.x2 - a.x, a.y - box.y1, box.y2 - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const XY a0 = a;
    a = {a0.x + t0 * dx, a0.y + t0 * dy};
    b = {a0.x + t1 * dx, a0.y + t1 * dy};
    return true;
}

// Straight segments through the points, each cut to the box; a segment continues the path of the one
// before it when they meet.
void clipped_lines(cairo_t* cr, const std::vector<XY>& p, const Box& box, double shift = 0.0) {
    bool open = false;
    XY last{0.0, 0.0};
    for (std::size_t i = 1; i < p.size(); ++i) {
        XY a = p[i - 1], b = p[i];
        if (!clip_segment(a, b, box)) {
            open = false;
            continue;
        }
        if (!open || a.x != last.x || a.y != last.y) cairo_move_to(cr, a.x + shift, a.y + shift);
        cairo_line_to(cr, b.x + shift, b.y + shift);
        last = b;
        open = true;
    }
}

// Straight lines or a spline through the points (Catmull-Rom segments as cubic Bezier curves). Straight
// lines are cut to the box; a spline is drawn as straight lines when a point lies outside it.
void path_through(cairo_t* cr, const std::vector<XY>& p, bool smooth, const Box& box) {
    if (!smooth || !std::all_of(p.begin(), p.end(), [&](const XY& q) { return box.holds(q); })) {
        clipped_lines(cr, p, box);
        return;
    }
    cairo_move_to(cr, p[0].x, p[0].y);
    const std::size_t n = p.size();
    for (std::size_t i = 1; i < n; ++i) {
        const XY& p0 = p[i >= 2 ? i - 2 : 0];
        const XY& p1 = p[i - 1];
        const XY& p2 = p[i];
        const XY& p3 = p[i + 1 < n ? i + 1 : n - 1];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0, p2.x - (p3.x - p1.x) / 6.0,
                       p2.y - (p3.y - p1.y) / 6.0, p2.x, p2.y);
    }
}

void symbol(cairo_t* cr, int kind, double cx, double cy, int size) {
    const double r = std::max(size, 1);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_set_line_width(cr, 1.0);
    cairo_new_path(cr);
    auto polygon = [&](std::initializer_list<XY> pts) {
        bool first = true;
        for (const XY& q : pts) {
            if (first)
                cairo_move_to(cr, cx + q.x, cy + q.y);
            else
                cairo_line_to(cr, cx + q.x, cy + q.y);
            first = false;
        }
        cairo_close_path(cr);
    };
    switch (kind) {
        case 1:
        case 6:
            cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
            break;
        case 4:
        case 7:
            polygon({{0, -r}, {r, r}, {-r, r}});
            break;
        case 5:
        case 9:
            // A diamond of size 4 is 10 pixels wide and high, as the legend of the section picture draws it.
            polygon({{0, -r - 1}, {r + 1, 0}, {0, r + 1}, {-r - 1, 0}});
            break;
        case 10:
        case 11:
            cairo_arc(cr, cx, cy, r, 0.0, 2 * std::numbers::pi);
            break;
        default:
            break;
    }
    switch (kind) {
        case 6:
        case 7:
        case 9:
        case 11:
            cairo_fill(cr);
            return;
        case 1:
        case 4:
        case 5:
        case 10:
            cairo_stroke(cr);
            return;
        default:
            break;
    }
    // Line symbols: plus, cross, star.
    if (kind == 2 || kind == 8) {
        cairo_move_to(cr, cx - r, cy);
        cairo_line_to(cr, cx + r, cy);
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx, cy + r);
    }
    if (kind == 3 || kind == 8) {
        cairo_move_to(cr, cx - r, cy - r);
        cairo_line_to(cr, cx + r, cy + r);
        cairo_move_to(cr, cx - r, cy + r);
        cairo_line_to(cr, cx + r, cy - r);
    }
    cairo_stroke(cr);
}

void draw_graph(cairo_t* cr, const Child& c) {
    const Graph& g = c.graph;
    Axes a = lay_out(c, cr);
    const PlotArea& p = a.area;
    const double L = p.left + 0.5, R = p.right + 0.5, T = p.top + 0.5, B = p.bottom + 0.5;

    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_set_line_width(cr, 1.0);
    if (g.grid) {
        set_colour(cr, {210, 210, 210});
        for (double v : a.xt) {
            double x = std::round(p.px(v)) + 0.5;
            cairo_move_to(cr, x, T);
            cairo_line_to(cr, x, B);
        }
        for (double v : a.yt) {
            double y = std::round(p.py(v)) + 0.5;
            cairo_move_to(cr, L, y);
            cairo_line_to(cr, R, y);
        }
        cairo_stroke(cr);
    }

    // Tick marks and labels.
    set_colour(cr, {0, 0, 0});
    use_font(cr, label_height());
    const int lh = label_height();
    for (double v : a.xt) {
        double x = std::round(p.px(v)) + 0.5;
        cairo_move_to(cr, x, B);
        cairo_line_to(cr, x, B + 4);
        cairo_stroke(cr);
        std::string s = tick_label(v, p.dx);
        cairo_move_to(cr, std::round(x - text_width(cr, s) / 2.0), p.bottom + 6 + lh);
        cairo_show_text(cr, s.c_str());
    }
    for (double v : a.yt) {
        double y = std::round(p.py(v)) + 0.5;
        cairo_move_to(cr, L - 4, y);
        cairo_line_to(cr, L, y);
        cairo_stroke(cr);
        std::string s = tick_label(v, p.dy);
        cairo_move_to(cr, std::round(p.left - 6 - text_width(cr, s)), std::round(y + lh * 0.35));
        cairo_show_text(cr, s.c_str());
    }
    if (g.plotFrame) {
        cairo_rectangle(cr, L, T, p.right - p.left, p.bottom - p.top);
        cairo_stroke(cr);
    }

    // The series, clipped at the plot frame; lines are cut a little outside it before they are drawn.
    cairo_save(cr);
    cairo_rectangle(cr, p.left, p.top, p.right - p.left + 1, p.bottom - p.top + 1);
    cairo_clip(cr);
    const Box near{p.left - 32.0, p.top - 32.0, p.right + 32.0, p.bottom + 32.0};
    for (const auto& s : c.series) {
        std::vector<XY> pts;
        for (std::size_t i = 0; i < s.x.size(); ++i)
            if (std::isfinite(s.x[i]) && std::isfinite(s.y[i])) pts.push_back({p.px(s.x[i]), p.py(s.y[i])});
        if (pts.empty()) continue;
        set_colour(cr, s.style.colour);
        if (s.style.link != Link::None && pts.size() >= 2) {
            set_pen(cr, s.style.pen, s.style.width);
            path_through(cr, pts, s.style.link == Link::Smooth, near);
            cairo_stroke(cr);
        }
        if (s.style.symbol != 0)
            for (const XY& q : pts)
                if (near.holds(q)) symbol(cr, s.style.symbol, q.x, q.y, s.style.symbolSize);
    }
    cairo_restore(cr);
}

void draw_primitive(cairo_t* cr, const Primitive& d, const Box& area) {
    set_colour(cr, d.colour);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_set_line_width(cr, d.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
    const auto& q = d.points;
    auto box = [&](double inset) {
        double x1 = std::min(q[0].x, q[1].x), x2 = std::max(q[0].x, q[1].x);
        double y1 = std::min(q[0].y, q[1].y), y2 = std::max(q[0].y, q[1].y);
        return std::array<double, 4>{x1 + inset, y1 + inset, x2 - x1 - 2 * inset, y2 - y1 - 2 * inset};
    };
    switch (d.shape) {
        case Shape::Text:
            use_font(cr, d.fontHeight);
            cairo_save(cr);
            cairo_translate(cr, q[0].x, q[0].y);
            if (d.angle == 90) cairo_rotate(cr, -std::numbers::pi / 2.0);
            cairo_move_to(cr, 0.0, 0.0);
            cairo_show_text(cr, d.text.c_str());
            cairo_restore(cr);
            return;
        case Shape::Line:
        case Shape::Polyline: {
            std::vector<XY> pts;
            for (const Point& pt : q) pts.push_back({double(pt.x), double(pt.y)});
            clipped_lines(cr, pts, area, 0.5);
            cairo_stroke(cr);
            return;
        }
        case Shape::Rectangle: {
            auto b = box(d.width / 2.0);
            cairo_rectangle(cr, b[0], b[1], b[2], b[3]);
            cairo_stroke(cr);
            return;
        }
        case Shape::FilledRectangle: {
            auto b = box(0.0);
            cairo_rectangle(cr, b[0], b[1], b[2], b[3]);
            cairo_fill(cr);
            return;
        }
        case Shape::Ellipse:
        case Shape::FilledEllipse: {
            auto b = box(0.0);
            double rx = b[2] / 2.0, ry = b[3] / 2.0;
            if (rx <= 0.0 || ry <= 0.0) return;
            cairo_save(cr);
            cairo_translate(cr, b[0] + rx + 0.5, b[1] + ry + 0.5);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2 * std::numbers::pi);
            cairo_restore(cr);
            if (d.shape == Shape::FilledEllipse)
                cairo_fill(cr);
            else
                cairo_stroke(cr);
            return;
        }
        case Shape::FilledPolygon:
            cairo_move_to(cr, q[0].x + 0.5, q[0].y + 0.5);
            for (std::size_t i = 1; i < q.size(); ++i) cairo_line_to(cr, q[i].x + 0.5, q[i].y + 0.5);
            cairo_close_path(cr);
            cairo_fill(cr);
            return;
    }
}

// The pixels of the pictures drawn, one surface kept for each size, for the next picture of that size:
// the pictures of a run come in two or three sizes, and a surface of some megabytes taken fresh from the
// system for each picture cost a page fault for every 4 KB of it (under the sanitizers, whose allocator
// never reuses such a block, a fifth of a run). Every picture paints its whole surface first, so nothing of
// the last one shows.
class KeptSurfaces {
  public:
    KeptSurfaces() = default;
    KeptSurfaces(const KeptSurfaces&) = delete;
    KeptSurfaces& operator=(const KeptSurfaces&) = delete;
    ~KeptSurfaces() {
        for (cairo_surface_t*& s : kept_) drop(s);
    }
    // A surface of width x height (the caller's reference, which it destroys), or one whose status says
    // why there is none.
    cairo_surface_t* take(int width, int height) {
        for (cairo_surface_t*& s : kept_) {
            // A surface that a failed drawing left in an error state is not used again.
            if (s != nullptr && cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) drop(s);
            if (s != nullptr && cairo_image_surface_get_width(s) == width &&
                cairo_image_surface_get_height(s) == height)
                return cairo_surface_reference(s);
        }
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
        // The size kept longest gives way to the new one.
        drop(kept_.back());
        std::rotate(kept_.rbegin(), kept_.rbegin() + 1, kept_.rend());
        kept_.front() = s;
        return cairo_surface_reference(s);
    }

  private:
    static void drop(cairo_surface_t*& s) {
        if (s != nullptr) cairo_surface_destroy(s);
        s = nullptr;
    }
    std::array<cairo_surface_t*, 3> kept_{};
};

// The whole picture: caption strip, then the graph area with its graph and the hand-drawn primitives.
cairo_surface_t* render(const Child& c) {
    const int strip = caption_strip_height();
    const int W = c.graph.width, H = c.graph.height;
    static KeptSurfaces kept;
    cairo_surface_t* s = kept.take(W, H + strip);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    set_colour(cr, {255, 255, 255});
    cairo_paint(cr);

    set_colour(cr, {228, 228, 228});
    cairo_rectangle(cr, 0, 0, W, strip);
    cairo_fill(cr);
    set_colour(cr, {0, 0, 0});
    use_font(cr, screen::system_font_height() - 2);
    cairo_move_to(cr, 6, strip - 8);
    cairo_show_text(cr, c.caption.c_str());

    cairo_translate(cr, 0, strip);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    draw_graph(cr, c);
    const Box area{-32.0, -32.0, W + 32.0, H + 32.0};
    for (const Primitive& d : c.drawing) draw_primitive(cr, d, area);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

void write_child(Child& c) {
    if (c.written) return;
    c.written = true;
    if (c.file.empty() || !layer().encode) return;
    cairo_surface_t* s = render(c);
    // Written whole under a temporary name beside the picture (created new, never through a link), synced
    // and staged: it is put in place with the report and the table of its example, whatever stands under
    // its name (never written into directly: a pipe there would hold the run for ever). A picture that
    // could not be drawn (no memory for its pixels) is not written.
    const files::Placement where{c.file, files::temporary_name(c.file)};
    cairo_status_t st = cairo_surface_status(s);
    const char* cause = nullptr;
    int fd = -1;
    if (st == CAIRO_STATUS_SUCCESS) {
        fd = files::create_temporary(where.temporary);
        if (fd < 0) {
            st = CAIRO_STATUS_WRITE_ERROR;
            cause = "die vorläufige Datei lässt sich nicht anlegen";
        }
    }
    if (st == CAIRO_STATUS_SUCCESS) st = write_png(s, fd);
    if (st == CAIRO_STATUS_SUCCESS && !files::sync_file(fd, fs::path(c.file).filename().string()))
        st = CAIRO_STATUS_WRITE_ERROR;
    if (fd >= 0 && close(fd) != 0 && st == CAIRO_STATUS_SUCCESS) st = CAIRO_STATUS_WRITE_ERROR;
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        // A picture that cannot be written (a full disk, a file-size limit, too little memory) ends the
        // run like a report that cannot be written: the set of the example is dropped.
        files::abandon(where);
        std::cerr << "talvor: Bild " << c.file << " kann nicht geschrieben werden: "
                  << (cause != nullptr               ? cause
                      : st == CAIRO_STATUS_NO_MEMORY ? "nicht genug Speicher"
                                                     : cairo_status_to_string(st))
                  << '\n';
        throw recio::WriteError(c.file);
    }
    files::stage(where);
}

void close_frame() {
    Layer& l = layer();
    write_pending();
    l.frame.children.clear();
    l.frame.open = false;
    l.state = nullptr;
}

void check_style(const SeriesStyle& s) {
    if (s.pen < 0 || s.pen > 4) refuse("pen style " + std::to_string(s.pen));
    if (s.symbol < 0 || s.symbol > 11) refuse("symbol " + std::to_string(s.symbol));
    if (s.width < 1) refuse("pen width " + std::to_string(s.width));
}

Child& new_child(int state, int x, int y, std::string_view caption, const Graph& graph, std::size_t nseries) {
    Layer& l = layer();
    if (!l.frame.open || state == 0 || l.state == nullptr || state != *l.state)
        refuse("plot child \"" + std::string(caption) + "\" without an open results frame");
    if (nseries < 1 || nseries > MAX_SERIES) refuse(std::to_string(nseries) + " series in one graph");
    if (graph.width < 1 || graph.height < 1)
        refuse("graph of " + std::to_string(graph.width) + " x " + std::to_string(graph.height) + " pixels");
    write_pending();
    Child c;
    c.x = x;
    c.y = y;
    c.caption = caption;
    c.graph = graph;
    c.fontHeight = screen::system_font_height();
    ++l.count;
    if (l.pictures) c.file = picture_name(l.stem, l.count);
    l.frame.children.push_back(std::move(c));
    return l.frame.children.back();
}

std::vector<double> copy(Vec<const double> v, int n) {
    return std::vector<double>(v.data(), v.data() + n);
}

void check_count(int n, Vec<const double> v, int k, const char* which) {
    if (n < 0 || n > v.size())
        refuse("series " + std::to_string(k) + ": " + std::to_string(n) + " points in " + which +
               " array of " + std::to_string(v.size()));
}

}  // namespace

// ---- PlotArea -----------------------------------------------------------------------------------------

double PlotArea::px(double x) const {
    return left + (x - xmin) / (xmax - xmin) * (right - left);
}
double PlotArea::py(double y) const {
    return bottom - (y - ymin) / (ymax - ymin) * (bottom - top);
}

PlotArea plot_area(const Child& child) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(s);
    PlotArea p = lay_out(child, cr).area;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return p;
}

PlotArea plot_area(const Graph& graph) {
    Child c;
    c.graph = graph;
    return plot_area(c);
}

// ---- frame and children ---------------------------------------------------------------------------

void open_frame(int& state, int x, int y, int width, int height, std::string_view caption) {
    Layer& l = layer();
    if (l.frame.open) close_frame();
    l.frame = Frame{};
    l.frame.open = true;
    l.frame.x = x;
    l.frame.y = y;
    l.frame.width = width;
    l.frame.height = height;
    l.frame.caption = caption;
    state = 1;
    l.state = &state;
}

void update_windows() {
    Layer& l = layer();
    if (l.frame.open && (l.state == nullptr || *l.state == 0)) close_frame();
}

void open_child(int state, int x, int y, std::string_view caption, const Graph& graph,
                std::span<const Series> series) {
    for (std::size_t k = 0; k < series.size(); ++k) {
        check_style(series[k].style);
        check_count(series[k].n, series[k].x, static_cast<int>(k + 1), "its x");
        check_count(series[k].n, series[k].y, static_cast<int>(k + 1), "its y");
    }
    Child& c = new_child(state, x, y, caption, graph, series.size());
    for (const Series& s : series) c.series.push_back({s.style, copy(s.x, s.n), copy(s.y, s.n)});
}

void open_child_shared_x(int state, int x, int y, std::string_view caption, const Graph& graph,
                         Vec<const double> x_values, int n, std::span<const Series> series) {
    for (std::size_t k = 0; k < series.size(); ++k) {
        check_style(series[k].style);
        check_count(n, x_values, static_cast<int>(k + 1), "the shared x");
        check_count(n, series[k].y, static_cast<int>(k + 1), "its y");
    }
    Child& c = new_child(state, x, y, caption, graph, series.size());
    c.sharedX = true;
    for (const Series& s : series) c.series.push_back({s.style, copy(x_values, n), copy(s.y, n)});
}

// ---- drawing ----------------------------------------------------------------------------------------

void set_text_angle(int degrees) {
    if (degrees != 0 && degrees != 90) refuse("text angle " + std::to_string(degrees));
    drawing_child().angle = degrees;
}

void set_font_height(int pixels) {
    if (pixels < 1) refuse("font height " + std::to_string(pixels));
    drawing_child().fontHeight = pixels;
}

int text_width(std::string_view s, int fontHeight) {
    if (fontHeight < 1) refuse("font height " + std::to_string(fontHeight));
    // A context of its own on a one-pixel surface: measuring needs no child and draws nothing.
    static cairo_t* const cr = cairo_create(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    use_font(cr, fontHeight);
    return static_cast<int>(std::ceil(text_width(cr, std::string(s)) - 1.0e-9));
}

void text(int x, int y, std::string_view s, Rgb colour) {
    add(Shape::Text, {{x, y}}, colour, 1);
    Child& c = drawing_child();
    Primitive& p = c.drawing.back();
    p.text = s;
    p.angle = c.angle;
    p.fontHeight = c.fontHeight;
}

void line(int x1, int y1, int x2, int y2, Rgb colour, int width) {
    add(Shape::Line, {{x1, y1}, {x2, y2}}, colour, width);
}

void polyline(std::span<const Point> points, Rgb colour, int width) {
    if (points.size() < 2) refuse("polyline of " + std::to_string(points.size()) + " points");
    add(Shape::Polyline, std::vector<Point>(points.begin(), points.end()), colour, width);
}

void rectangle(int x1, int y1, int x2, int y2, Rgb colour) {
    add(Shape::Rectangle, {{x1, y1}, {x2, y2}}, colour, 1);
}

void filled_rectangle(int x1, int y1, int x2, int y2, Rgb colour) {
    add(Shape::FilledRectangle, {{x1, y1}, {x2, y2}}, colour, 1);
}

void ellipse(int x1, int y1, int x2, int y2, Rgb colour) {
    add(Shape::Ellipse, {{x1, y1}, {x2, y2}}, colour, 1);
}

void filled_ellipse(int x1, int y1, int x2, int y2, Rgb colour) {
    add(Shape::FilledEllipse, {{x1, y1}, {x2, y2}}, colour, 1);
}

void filled_polygon(std::span<const Point> points, Rgb colour) {
    if (points.size() < 3) refuse("filled polygon of " + std::to_string(points.size()) + " points");
    add(Shape::FilledPolygon, std::vector<Point>(points.begin(), points.end()), colour, 1);
}

// ---- pictures ---------------------------------------------------------------------------------------

std::string picture_name(std::string_view stem, int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "_%02d.png", number);
    return std::string(stem) + buf;
}

int caption_strip_height() {
    return screen::system_font_height() + 10;
}

namespace {

// True for the numbers the program gives its pictures: two digits, and more only from 100 on (no leading
// zero); a user's TBALKEN_7.png or TBALKEN_0099.png is no picture of a run.
bool picture_number(std::string_view digits) {
    if (digits.size() < 2 || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    if (digits.size() == 2) return digits != "00";
    return digits.front() != '0' && digits.size() <= 9;
}

// True for a file name <name>_<number>.png with a number the program gives its pictures.
bool picture_of(std::string_view name, std::string_view file) {
    constexpr std::string_view SUFFIX = ".png";
    const std::size_t fixed = name.size() + 1 + SUFFIX.size();
    if (file.size() <= fixed || !file.starts_with(name) || file[name.size()] != '_' ||
        !file.ends_with(SUFFIX))
        return false;
    return picture_number(file.substr(name.size() + 1, file.size() - fixed));
}

// The files beside the pictures of the stem named exactly <name>_<number>.png with a number the program
// gives its pictures, of any type (a link among them). False when the folder cannot be listed (`point`
// names the listing for the test seam of files::list_folder).
bool numbered_files(const std::string& stem, std::string_view point, std::vector<fs::path>& found) {
    fs::path p(stem);
    const std::string name = p.filename().string();
    fs::path dir = p.parent_path();
    if (dir.empty()) dir = ".";
    found.clear();
    std::vector<std::string> listed;
    if (!files::list_folder(dir.string(), point, listed)) return false;
    for (const std::string& f : listed)
        if (picture_of(name, f)) found.push_back(p.parent_path() / f);  // named as the stem names its folder
    return true;
}

}  // namespace

void begin_pictures(std::string_view stem) {
    Layer& l = layer();
    write_pending();
    l.stem = stem;
    l.pictures = !stem.empty();
    l.count = 0;
}

std::string_view current_stem() {
    return layer().stem;
}

bool picture_file(std::string_view stem, std::string_view file) {
    return !stem.empty() && picture_of(fs::path(stem).filename().string(), file);
}

namespace {

// The numbers beyond `above` of the files named like pictures of the stem (numbered_files), sorted: of
// regular files only, or of anything under such a name (a link, a folder among them). False when the
// folder cannot be listed.
bool picture_numbers(const std::string& stem, std::string_view point, int above, bool regularOnly,
                     std::vector<int>& taken) {
    taken.clear();
    std::vector<fs::path> found;
    if (!numbered_files(stem, point, found)) return false;
    std::error_code ec;
    const std::string prefix = fs::path(stem).filename().string() + "_";
    for (const fs::path& f : found) {
        if (regularOnly && fs::symlink_status(f, ec).type() != fs::file_type::regular) continue;
        const std::string name = f.filename().string();
        const int k = std::stoi(name.substr(prefix.size(), name.size() - prefix.size() - 4));
        if (k > above) taken.push_back(k);
    }
    std::sort(taken.begin(), taken.end());
    return true;
}

}  // namespace

bool earlier_pictures(std::string_view stem, std::vector<std::string>& names) {
    names.clear();
    if (stem.empty()) return true;
    const std::string s(stem);
    // Where the earlier set ends, as stage_stale_pictures finds it: from its regular files.
    std::vector<int> regular, any;
    if (!picture_numbers(s, "open", 0, false, any)) return false;
    std::error_code ec;
    for (int k : any)
        if (fs::symlink_status(picture_name(s, k), ec).type() == fs::file_type::regular) regular.push_back(k);
    const int end = files::pictures_end(regular, 0);
    for (int k : any)
        if (k <= end) names.push_back(picture_name(s, k));
    return true;
}

bool stage_stale_pictures() {
    const Layer& l = layer();
    if (!l.pictures) return true;
    // The numbers of the earlier pictures beyond this set's own (01 to its count): regular files only.
    std::vector<int> taken;
    if (!picture_numbers(l.stem, "stale", l.count, true, taken)) return false;
    const int end = files::pictures_end(taken, l.count);
    // Removed from the top down, with the old set when the new one is put in place.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        if (*it <= end) files::stage_removal(picture_name(l.stem, *it));
    return true;
}

std::string picture_beyond_set() {
    const Layer& l = layer();
    if (!l.pictures) return "";
    std::vector<int> taken;
    if (!picture_numbers(l.stem, "beyond", l.count, true, taken)) return "";
    if (taken.empty() || taken.front() > files::pictures_end(taken, l.count)) return "";
    return picture_name(l.stem, taken.front());
}

void write_pending() {
    for (Child& c : layer().frame.children) write_child(c);
}

void discard_pending() {
    for (Child& c : layer().frame.children) c.written = true;
}

void encode_pictures(bool on) {
    layer().encode = on;
}

// ---- model ------------------------------------------------------------------------------------------

const Frame& frame() {
    return layer().frame;
}

const Child& current_child() {
    const Layer& l = layer();
    if (l.frame.children.empty()) refuse("no plot child");
    return l.frame.children.back();
}

void reset() {
    const bool encode = layer().encode;
    layer() = Layer{};
    layer().encode = encode;
}

}  // namespace talvor::graphics
