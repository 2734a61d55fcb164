// The results frame and its plot children, kept in memory and drawn to PNG files.
//
// The program shows its pictures in one results frame. The frame is opened at a place and size with a
// caption and keeps an integer of the caller as its state variable: the variable is non-zero while the
// frame is open, and the frame closes with all its children when the caller sets it to 0 and requests a
// window update. Each plot child sits at a position in the frame, carries a caption and holds one graph
// control: a graph area of a given pixel size with a plot frame, fixed or automatic axis ranges, tick
// spacings, grid lines and 1 to 15 series, each with its own style. Hand-drawn primitives (texts, lines,
// polylines, rectangles, ellipses, filled polygons) go onto the graph area of the child opened last, in
// pixels counted from the top-left corner of the graph area with y downward.
//
// Pictures. A child is complete when the routine that drew it returns; it is written as a PNG file at the
// first of: another child opens, the frame closes, the control window blocks for a line (the record
// runtime calls write_pending() before every console read), the run ends (recio::closeAll). The picture
// is a caption strip above the graph area of exactly the graph's pixel size, so the pixel positions of
// the hand-drawn primitives map one to one onto the file. The files are named <stem>_NN.png (at least two
// digits), numbered from 01 per example in the order the children open; begin_pictures() sets the stem,
// stage_stale_pictures() stages the removal of the pictures of an earlier run that the new set does not
// replace.
// Without a stem the children are kept in memory only.
//
// Drawing: white background, grid at the ticks, plot frame, tick labels; everything outside the graph
// area (negative positions included) is clipped, and series are clipped at the plot frame. Texts use one
// fixed font (DejaVu Sans) at the given pixel height. Output is deterministic. The layer writes nothing to
// standard output; its diagnostics go to standard error.
//
// Faults of the calling program are refused with ProgrammingError: a child without an open frame, a
// series count outside 1..15, a point count beyond its array, an unknown pen style, symbol or text
// angle, drawing with no child open.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/farray.h"

namespace talvor::graphics {

inline constexpr int MAX_SERIES = 15;

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How the points of a series are joined: not at all (symbols only), by straight lines, or by a spline
// through the points.
enum class Link { None, Straight, Smooth };

// Style of one series. Pen styles: 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot. Symbols: 0 none,
// 1 square outline, 2 plus, 3 cross, 4 triangle outline, 5 diamond outline, 6 filled square, 7 filled
// triangle, 8 star, 9 filled diamond, 10 circle outline, 11 filled circle; the size is the symbol's
// radius in pixels (half the side of a square; a diamond reaches one pixel further).
struct SeriesStyle {
    Rgb colour;
    int width = 1;  // pen width [pixels]
    int pen = 0;
    Link link = Link::Straight;
    int symbol = 0;
    int symbolSize = 0;
    friend bool operator==(const SeriesStyle&, const SeriesStyle&) = default;
};

// One axis of a graph.
struct Axis {
    bool fixed = false;  // false: a round range that holds all points
    double min = 0.0, max = 0.0;
    double tick = 0.0;  // tick and grid spacing; 0: chosen by the control
};

// Pixels kept free at each edge of the graph area for hand-drawn texts; the tick labels go inside.
struct Room {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Settings of a graph control, made before the graph is created.
struct Graph {
    int width = 0, height = 0;  // pixel size of the graph area
    Axis x, y;
    bool grid = false;       // grid lines at the ticks
    bool plotFrame = true;   // a frame around the plot area
    bool axisTitles = true;  // the control's own axis titles; it has no title texts, so none are drawn
    Room room;
};

// The data of one series: n points from its own x and y arrays (with a shared x array, x and n are the
// graph's and these two are ignored).
struct Series {
    SeriesStyle style;
    Vec<const double> x;
    Vec<const double> y;
    int n = 0;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

enum class Shape { Text, Line, Polyline, Rectangle, FilledRectangle, Ellipse, FilledEllipse, FilledPolygon };

// One hand-drawn primitive, as drawn. Texts: points[0] is the left end of the baseline. Lines and
// polylines: their points. Rectangles and ellipses: two opposite corners of the bounding box.
struct Primitive {
    Shape shape = Shape::Text;
    Rgb colour;
    std::vector<Point> points;
    int width = 1;       // pen width of lines, polylines and outlines [pixels]
    std::string text;    // UTF-8
    int angle = 0;       // text angle [degrees]: 0, or 90 reading upward
    int fontHeight = 0;  // text height [pixels]
};

// A series as the graph holds it (copies of the points).
struct PlottedSeries {
    SeriesStyle style;
    std::vector<double> x, y;
};

// A plot child of the results frame.
struct Child {
    int x = 0, y = 0;  // position in the frame's client area [pixels]
    std::string caption;
    Graph graph;
    bool sharedX = false;  // one x array serves every series
    std::vector<PlottedSeries> series;
    std::vector<Primitive> drawing;  // in the order drawn
    int angle = 0;                   // current text angle
    int fontHeight = 0;              // current text height
    std::string file;                // picture file ("" when pictures are kept in memory only)
    bool written = false;            // on disk as it stands
};

// The results frame.
struct Frame {
    bool open = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string caption;
    std::vector<Child> children;  // in opening order
};

// ---- the results frame ----------------------------------------------------------------------------

// Opens the results frame at (x, y) on the screen with the client size width x height and its caption;
// `state` becomes its state variable and is set non-zero. A frame still open is closed first.
void open_frame(int& state, int x, int y, int width, int height, std::string_view caption);

// A window update: a frame whose state variable has been set to 0 closes with all its children (the
// pictures not yet on disk are written first).
void update_windows();

// Opens a plot child at (x, y) in the frame attached through `state` (the frame's state variable, which
// must be non-zero and the open frame's), captioned, with one graph: series k from series[k-1], each with
// its own x array and point count.
void open_child(int state, int x, int y, std::string_view caption, const Graph& graph,
                std::span<const Series> series);
// The same with one x array of n points shared by every series.
void open_child_shared_x(int state, int x, int y, std::string_view caption, const Graph& graph,
                         Vec<const double> x_values, int n, std::span<const Series> series);

// ---- drawing on the graph area of the child opened last ---------------------------------------------

void set_text_angle(int degrees);  // 0, or 90: the text reads upward
void set_font_height(int pixels);  // a child starts with the system font height
void text(int x, int y, std::string_view s, Rgb colour);
void line(int x1, int y1, int x2, int y2, Rgb colour, int width = 1);
void polyline(std::span<const Point> points, Rgb colour, int width = 1);
void rectangle(int x1, int y1, int x2, int y2, Rgb colour);
void filled_rectangle(int x1, int y1, int x2, int y2, Rgb colour);
void ellipse(int x1, int y1, int x2, int y2, Rgb colour);
void filled_ellipse(int x1, int y1, int x2, int y2, Rgb colour);
void filled_polygon(std::span<const Point> points, Rgb colour);

// The width a text takes when drawn in the font of the pictures at the given height [pixels], rounded
// up; texts placed one after another start where the one before ends. A height below 1 is refused.
int text_width(std::string_view s, int fontHeight);

// ---- pictures ---------------------------------------------------------------------------------------

// Starts the pictures of an example: pending pictures of the previous example are written, the stem of
// the new file names is set (a path without extension; "" keeps pictures in memory only) and numbering
// starts at 01. The pictures of an earlier run stay until the new set is put in place
// (stage_stale_pictures); what a killed run left of its set the caller has put in order before
// (picture_file, files::recover_set).
void begin_pictures(std::string_view stem);

// The stem of the pictures of the example opened ("": pictures in memory only).
std::string_view current_stem();

// True for the file name (without folder) of a picture of the stem: <name>_NN.png with a number the
// program gives its pictures (two digits, more only from 100 on). False for an empty stem.
bool picture_file(std::string_view stem, std::string_view file);

// The pictures of the earlier set of the stem, which a new set replaces or removes: whatever stands under
// <stem>_NN.png (a number the program gives its pictures; a link or a folder too) from 01 to the end of
// that set, where the end is found from its regular files as stage_stale_pictures finds it, counted from 0.
// A link or a folder beyond that end is no picture of the set: the set does not touch it unless it grows
// to its number (then the set is refused when it is put in place). The example checks them when it opens
// (files::check_set_names). Empty for an empty stem; false when the folder cannot be listed.
bool earlier_pictures(std::string_view stem, std::vector<std::string>& names);

// Writes every complete child that is not on disk as it stands. A picture is written whole under a
// temporary name beside its file (files::temporary_name, created new, never through a link), synced and
// staged for the result set (files::stage): it is put in place with the report and the table. A picture that
// cannot be written throws recio::WriteError naming it (its temporary file removed).
void write_pending();

// Stages the removal of the pictures of an earlier run that the new set does not replace: the regular
// files <stem>_<digits>.png named as the program names its pictures, numbered beyond this example's, up
// to the end of the earlier set. That set ends where a gap is longer than the run of numbers after it, so
// that a picture deleted by hand does not strand the ones after it, and a lone number far beyond (a user's
// NAME_2024.png) stays. Staged from the top down. Call when every picture of the example is written. False,
// with nothing staged, when the folder cannot be listed: the set must not stand beside old pictures.
bool stage_stale_pictures();

// The first picture beyond this example's that stands once its set is in place, counted as
// stage_stale_pictures counts the earlier set: a picture another run put there while this one put its set
// in place (runs that differ in lock support). Empty where there is none, or the folder cannot be listed.
std::string picture_beyond_set();

// Marks every child as written without writing it: after a failure that drops the set, closing the frame
// writes nothing more.
void discard_pending();

// Test switch for whole runs in great numbers: with `on` false the children are still drawn into the model
// (every primitive checked as always), but no picture is rasterized, encoded and written: that is most of
// a run's time. The program never sets it; reset() keeps it.
void encode_pictures(bool on);

// The file name of picture `number`: <stem>_NN.png, at least two digits.
std::string picture_name(std::string_view stem, int number);

// Height of the caption strip above the graph area of every picture [pixels].
int caption_strip_height();

// Where a child's plot area lies in its graph area [pixels] and the axis ranges in force.
struct PlotArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0;
    double dx = 0.0, dy = 0.0;  // tick spacings
    // The pixel a data point maps to (before clipping).
    double px(double x) const;
    double py(double y) const;
};
PlotArea plot_area(const Child& child);
// The same for a graph before its child opens, with the ranges of its fixed axes (an automatic axis counts
// as the range 0 to 1): the tick labels that the ranges give take their room as they will when drawn.
PlotArea plot_area(const Graph& graph);

// ---- the model, for tests ---------------------------------------------------------------------------

const Frame& frame();
// The child opened last; ProgrammingError when there is none.
const Child& current_child();
// Forgets frame, children and stem without writing anything.
void reset();

}  // namespace talvor::graphics
