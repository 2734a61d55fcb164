#include "frame/section_symmetry.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "frame/input_bounds.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Position tolerance [m]: coordinates closer than this count as equal, sums below it as zero.
constexpr float POSITION_TOLERANCE = 1.0e-5f;
// The same for corners, compared as the decimals the data file gave, the end included (frame/input_bounds.h):
// a corner typed exactly 0.01 mm off its level lies on it, whatever the rounding of either to 4 bytes, which
// took it for the level at some heights and refused it at others (42 of 80 rectangles).
constexpr double CORNER_TOLERANCE = 1.0e-5;
// Areas are compared as whole counts of 1e-7 m^2.
constexpr float AREA_UNITS = 1.0e7f;

// True when the outline runs clockwise on the drawing (y to the right, z downward): its signed area is
// positive. The closing point is written behind the last corner.
bool clockwise(Vec<float> X, Vec<float> Y, int NB) {
    YPSI(X, Y, NB + 1, 0);
    return QUER.F > 0.0f;
}

// Axis ordinate of an outline from its bottom edge (corner IMAX and its predecessor) and from its top edge
// (corner IMIN and its successor).
struct EdgeMidpoints {
    float bottom, top;
};
EdgeMidpoints edge_midpoints(Vec<const float> X, int NB, int IMIN, int IMAX) {
    int before = IMAX == 1 ? NB : IMAX - 1;
    int after = IMIN == NB ? 1 : IMIN + 1;
    return {(X(IMAX) + X(before)) / 2.0f, (X(IMIN) + X(after)) / 2.0f};
}

bool same_position(float a, float b) {
    return not_above(std::fabs(as_given(a) - as_given(b)), CORNER_TOLERANCE);
}

// The corners of the outline without their mirror image about the axis among its other corners (within
// the position tolerance): how many, the first and the last. A corner on the axis has none: an outline
// with horizontal bottom and top edges has its corners in pairs, and a corner left empty reads as (0, 0).
// Compared as the decimals given, in 8-byte reals, so that the mirror adds no rounding of its own.
struct Unmirrored {
    int count = 0, first = 0, last = 0;
};
Unmirrored unmirrored(Vec<const float> X, Vec<const float> Y, int NB, float axis) {
    Unmirrored u;
    for (int i = 1; i <= NB; ++i) {
        const double mx = 2.0 * as_given(axis) - as_given(X(i));
        bool found = false;
        for (int j = 1; j <= NB && !found; ++j)
            found = j != i && not_above(std::fabs(as_given(X(j)) - mx), CORNER_TOLERANCE) &&
                    same_position(Y(j), Y(i));
        if (found) continue;
        if (u.count++ == 0) u.first = i;
        u.last = i;
    }
    return u;
}

// The corner named of an outline without its mirror image (the first or the last) that has one once its y
// and z are swapped back: a corner typed as (z, y). 0 when neither has.
int swapped_corner(Vec<const float> X, Vec<const float> Y, int NB, float axis, const Unmirrored& u) {
    for (const int i : {u.first, u.last}) {
        if (i == 0) continue;
        // The corner as it was meant: y = its z, z = its y; its mirror image about the axis.
        const double my = 2.0 * as_given(axis) - as_given(Y(i));
        for (int j = 1; j <= NB; ++j)
            if (j != i && not_above(std::fabs(as_given(X(j)) - my), CORNER_TOLERANCE) &&
                same_position(Y(j), X(i)))
                return i;
    }
    return 0;
}

// The axis of an outline that leaves the fewest corners without their mirror image: the middle of its
// extent, or the middle of two corners at one height. A corner typed with y and z swapped widens the extent
// and moves its middle, so that nearly every corner lacks its mirror image about it; about the middle of
// the other corners only the swapped one and its partner do.
float likeliest_axis(Vec<const float> X, Vec<const float> Y, int NB) {
    float low = X(1), high = X(1);
    for (int i = 2; i <= NB; ++i) {
        low = std::min(low, X(i));
        high = std::max(high, X(i));
    }
    float axis = (low + high) / 2.0f;
    int fewest = unmirrored(X, Y, NB, axis).count;
    for (int i = 1; i <= NB; ++i)
        for (int j = i + 1; j <= NB; ++j) {
            if (!same_position(Y(i), Y(j)) || same_position(X(i), X(j))) continue;
            const float candidate = (X(i) + X(j)) / 2.0f;
            const int count = unmirrored(X, Y, NB, candidate).count;
            if (count >= fewest) continue;
            fewest = count;
            axis = candidate;
        }
    return axis;
}

// Top corner IMIN and bottom corner IMAX of an outline, each the leftmost of its level (the last of several
// at one place). A level holds the corners within the position tolerance of its extreme z: corners taken
// from a spreadsheet or a drawing (0.00001 or 1e-17 for 0) lie on their edge as the outline check takes
// them, and an exact comparison took the corner of the other side for the edge's first corner.
void top_and_bottom(Vec<const float> X, Vec<const float> Y, int NB, int& IMIN, int& IMAX) {
    float top = Y(1), bottom = Y(1);
    for (int i = 2; i <= NB; ++i) {
        top = std::min(top, Y(i));
        bottom = std::max(bottom, Y(i));
    }
    IMIN = 0;
    IMAX = 0;
    for (int i = 1; i <= NB; ++i) {
        if (same_position(Y(i), top) && (IMIN == 0 || X(i) <= X(IMIN))) IMIN = i;
        if (same_position(Y(i), bottom) && (IMAX == 0 || X(i) <= X(IMAX))) IMAX = i;
    }
}

// The symmetry of one outline, clockwise already: its axis through the mid-points of the bottom and the top
// edge, and every corner with its mirror image about it. Where the edges disagree, the axis about which
// fewer corners lack their mirror image is taken: a corner mistyped or left empty (read as 0) moves one edge
// and leaves most corners mirrored about the other.
OutlineFault symmetry_of(Vec<const float> X, Vec<const float> Y, int NB, int IMIN, int IMAX, bool midspan) {
    OutlineFault f;
    f.midspan = midspan;
    const EdgeMidpoints e = edge_midpoints(X, NB, IMIN, IMAX);
    const Unmirrored bottom = unmirrored(X, Y, NB, e.bottom);
    f.axis = e.bottom;
    if (same_position(e.bottom, e.top) && bottom.count == 0) return f;
    const Unmirrored top = unmirrored(X, Y, NB, e.top);
    // On a tie the axis whose corners without a mirror image reach further down the list: the last
    // corners are the ones most often left out or mistyped.
    const bool byTop = top.count < bottom.count || (top.count == bottom.count && top.last > bottom.last);
    const Unmirrored& u = byTop ? top : bottom;
    if (u.count == 0) {
        f.kind = OutlineFault::Kind::EdgesApart;
        f.first = IMAX;
        f.last = IMIN;
        f.other = e.top;
        return f;
    }
    f.kind = OutlineFault::Kind::Unsymmetric;
    f.first = u.first;
    f.last = u.last;
    f.axis = byTop ? e.top : e.bottom;
    f.swapped = swapped_corner(X, Y, NB, f.axis, u);
    return f;
}

// Shifts the points by the axis ordinate and tests that their y sum vanishes, to the position tolerance of
// each point: the axis comes from the corners, which the outline check takes as symmetric within the same
// tolerance, and a corner 0.005 mm off moves it by half that, every bar alike. A sum held to one tolerance
// refused exactly mirrored bars beside such an outline, naming a bar (16 of 17 girders).
bool shift_and_balance(Vec<float> X, int n, float axis) {
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) {
        X(i) = X(i) - axis;
        sum = sum + X(i);
    }
    return std::fabs(sum) <= static_cast<float>(n) * POSITION_TOLERANCE;
}

// Tests that the areas left and right of the axis are equal, as whole counts of the area unit. A point
// within the position tolerance of the axis lies on it and counts on neither side: after the shift in
// 4-byte reals a point on the axis need not be exactly 0.
// The whole counts are summed as 8-byte reals: exact for every area the bar and tendon records accept,
// and without an integer conversion that an area beyond them could overflow.
bool areas_balance(Vec<const float> X, Vec<const float> A, int n) {
    double left = 0.0, right = 0.0;
    for (int i = 1; i <= n; ++i) {
        const auto units = static_cast<double>(std::trunc(A(i) * AREA_UNITS));
        if (X(i) > POSITION_TOLERANCE)
            right += units;
        else if (X(i) < -POSITION_TOLERANCE)
            left += units;
    }
    return left == right;
}

// How the points and their areas lie about the axis (y = 0 after the shift), and the first point that
// breaks the symmetry.
struct Mirror {
    enum Kind {
        Symmetric,    // every point off the axis has its mirror image (-y, same z) with the same area
        NoImage,      // a point off the axis has no point at its mirror image
        UnequalAreas  // the areas at a point and at its mirror image differ
    };
    Kind kind = Symmetric;
    int point = 0;  // the first point without its mirror image, else the first with an unequal area
};

// Compares every point off the axis with its mirror image: a point at (-y, z) within the position
// tolerance, and the areas of all points at each of the two places equal as whole counts of the area
// unit. The sums of y and of the areas balance also when a bar's depth z is mistyped on one side (or left
// empty); its mirror image does not.
Mirror mirror_images(Vec<const float> X, Vec<const float> Z, Vec<const float> A, int n) {
    const auto area_at = [&](float y, float z, bool& found) {
        double units = 0.0;
        found = false;
        for (int k = 1; k <= n; ++k) {
            if (!same_position(X(k), y) || !same_position(Z(k), z)) continue;
            units += static_cast<double>(std::trunc(A(k) * AREA_UNITS));
            found = true;
        }
        return units;
    };
    Mirror result;
    for (int i = 1; i <= n; ++i) {
        if (std::fabs(X(i)) <= POSITION_TOLERANCE) continue;
        bool own = false, image = false;
        const double here = area_at(X(i), Z(i), own), there = area_at(-X(i), Z(i), image);
        if (!image) return {Mirror::NoImage, i};
        if (here != there && result.kind == Mirror::Symmetric) result = {Mirror::UnequalAreas, i};
    }
    return result;
}

// The first point off the axis of a list whose sum of y does not vanish: without a mirror image of its own
// the list names the point found by mirror_images; this one names the point farthest off the axis, where
// all have one within the tolerance but their errors add up.
int farthest_off_axis(Vec<const float> X, int n) {
    int far = 0;
    for (int i = 1; i <= n; ++i)
        if (far == 0 || std::fabs(X(i)) > std::fabs(X(far))) far = i;
    return far;
}

// The line that names a bar or tendon breaking the symmetry: its number, record and columns, its place.
constexpr std::string_view NAMED_POINT =
    "( 6X A I3 ' (Satz ' A ', Spalten ' A '): y =' F8.4 ', z =' F8.4 1X A )";
void name_point(const char* what, int i, const char* record, std::string_view columns, float y, float z,
                std::string_view why) {
    tell_both(NAMED_POINT, std::string_view(what), i, std::string_view(record), columns, y, z, why);
}
// The columns of the position of point i in a list of perLine points a line (bars: 2 in the first list,
// 4 in the midspan and end lists; tendons: 2), and of its area (bars: the diameter).
std::string_view position_columns(int i, int perLine, bool tendon) {
    static constexpr std::string_view BAR2[2] = {"31-50", "1-20"};
    static constexpr std::string_view BAR4[4] = {"61-80", "1-20", "21-40", "41-60"};
    static constexpr std::string_view TENDON[2] = {"41-60", "1-20"};
    if (tendon) return TENDON[i % 2];
    return perLine == 2 ? BAR2[i % 2] : BAR4[i % 4];
}
std::string_view area_columns(int i, bool tendon) {
    static constexpr std::string_view BAR[2] = {"51-60", "21-30"};
    static constexpr std::string_view TENDON[2] = {"61-70", "21-30"};
    return tendon ? TENDON[i % 2] : BAR[i % 2];
}

}  // namespace

OutlineFault outline_fault(Outlines& outline) {
    Vec<float> XB = outline.XB, YB = outline.YB, XBA = outline.XBA, YBA = outline.YBA;
    const int NB = DIMS.NB;
    // The edges are paired by the clockwise corner order: an outline given the other way round would pass
    // with a wrong axis and give negative areas to every later section value. A corner mistyped or left
    // empty (read as 0), or typed with y and z swapped, may turn the sense of an outline too: where corners
    // lack their mirror image about the likeliest axis, they are named instead.
    auto sense = [&](Vec<float> X, Vec<float> Y, bool midspan) {
        OutlineFault f;
        f.midspan = midspan;
        if (clockwise(X, Y, NB)) return f;
        const float axis = likeliest_axis(X, Y, NB);
        const Unmirrored u = unmirrored(X, Y, NB, axis);
        f.kind = u.count == 0 ? OutlineFault::Kind::NotClockwise : OutlineFault::Kind::Unsymmetric;
        f.first = u.first;
        f.last = u.last;
        f.axis = axis;
        f.swapped = swapped_corner(X, Y, NB, axis, u);
        return f;
    };
    if (const OutlineFault f = sense(XB, YB, true); f.kind != OutlineFault::Kind::None) return f;
    if (const OutlineFault f = sense(XBA, YBA, false); f.kind != OutlineFault::Kind::None) return f;
    // Both outlines share the corner numbers of the midspan outline's top and bottom corners.
    int IMIN = 1, IMAX = 1;
    top_and_bottom(XB, YB, NB, IMIN, IMAX);
    const OutlineFault mid = symmetry_of(XB, YB, NB, IMIN, IMAX, true);
    if (mid.kind != OutlineFault::Kind::None) return mid;
    const OutlineFault end = symmetry_of(XBA, YBA, NB, IMIN, IMAX, false);
    if (end.kind != OutlineFault::Kind::None) return end;
    // Both outlines share one axis, the girder's.
    if (same_position(mid.axis, end.axis)) return OutlineFault{};
    OutlineFault f;
    f.kind = OutlineFault::Kind::TwoAxes;
    f.midspan = true;
    f.axis = mid.axis;
    f.other = end.axis;
    return f;
}

void SYMTRI(int NH, int& KOPFST, Outlines& outline, Bars& bars, Tendons& tendons) {
    Vec<float> XB = outline.XB, YB = outline.YB, XBA = outline.XBA, YBA = outline.YBA;
    Vec<float> X1 = outline.XD, Y1 = outline.YD;
    Vec<float> XF = bars.XF, YF = bars.YF, XFA = bars.XFA, YFA = bars.YFA;
    Vec<const float> FE = std::as_const(bars).FE;
    Vec<float> XV = tendons.XV, YV = tendons.YV;
    Vec<const float> FV = std::as_const(tendons).FV;
    const int NB = DIMS.NB, NF = DIMS.NF, NV = DIMS.NV;
    Einaus& e = EINAUS;

    // Top corner IMIN and bottom corner IMAX of the midspan outline, each the leftmost of its level.
    int IMIN = 1, IMAX = 1;
    top_and_bottom(XB, YB, NB, IMIN, IMAX);

    // Inverted T: 8 corners, 2 above and 6 below mid-height (corners at mid-height count in neither).
    KOPFST = 0;
    if (NB == 8) {
        float zm = (YB(IMIN) + YB(IMAX)) / 2.0f;
        int NOBEN = 0, NUNTEN = 0;
        for (int i = 1; i <= NB; ++i) {
            if (YB(i) < zm) ++NOBEN;
            if (YB(i) > zm) ++NUNTEN;
        }
        if (NOBEN == 2 && NUNTEN == 6) {
            KOPFST = 1;
            reserve_lines(4);
            recio::write(e.NDA,
                         "(/ 6X 65('=') /"
                         " 6X '***> Besondere Querschnittsform: ' 'KOPFSTEHENDER T-Querschnitt <***' /"
                         " 6X 65('='))");
        }
    }

    // The axis: the mid-point of the bottom edge of the girder-end outline, on which the outlines are
    // symmetric (outline_fault).
    const float XS1 = edge_midpoints(XBA, NB, IMIN, IMAX).bottom;

    // Renumbering from the bottom-left corner; IA keeps the old number of every new corner.
    int ISYM = 0;
    FVec<int, NBD_> IA;
    for (int k = 1; k <= NB; ++k) IA(k) = k;
    if (IMAX != 1) {
        tell_both(
            "(// 6X 'KOORDINATEN DER ECKPUNKTE SIND FALSCH EINGEGEBEN.' /"
            " 6X 'PUNKT MIN =' I3 '   PUNKT MAX =' I3 //"
            " 6X '-> EINGABE MUSS SO ERFOLGEN, DASS ECKPUNKT UNTEN LINKS' /"
            " 9X 'ZUERST EINGEGEBEN WIRD.' /"
            " 6X '-> PUNKTFOLGE MUSS IM UHRZEIGERSINN LAUFEN.' /"
            " 6X '-> SYMMETRIEACHSE SOLL VERTIKALE ACHSE SEIN.' //"
            " 6X 'DIE ECKPUNKTE WERDEN ENTSPRECHEND UMSORTIERT UND' /"
            " 6X 'ALLE KOORDINATEN SO UMGERECHNET, DASS V-ACHSE = ' 'SYMMETRIEACHSE !!!' /)",
            IMIN, IMAX);
        e.KSU += 12;
        ISYM = -1;
        for (int k = 1; k <= NB; ++k) IA(k) = (IMAX + k - 2) % NB + 1;
        auto rotate = [&](Vec<float> X, Vec<float> Y) {
            for (int k = 1; k <= NB; ++k) {
                X1(k) = X(IA(k));
                Y1(k) = Y(IA(k));
            }
            for (int k = 1; k <= NB; ++k) {
                X(k) = X1(k);
                Y(k) = Y1(k);
            }
        };
        rotate(XB, YB);
        rotate(XBA, YBA);
    }

    // Axis to y = 0.
    if (XS1 != 0.0f) {
        for (int i = 1; i <= NB; ++i) {
            XB(i) = XB(i) - XS1;
            XBA(i) = XBA(i) - XS1;
        }
    }

    if (ISYM < 0 || XS1 != 0.0f) {
        reserve_lines(NB + 8);
        if (NH == 0) {
            recio::write(e.NDA,
                         "(// 15X 'UMSORTIERTE KOORDINATEN DES BETONQUERSCHNITTS' /"
                         " 15X 45('=') //"
                         " 22X 'Punkt' 8X 'yc(I)' 6X 'zc(I)' /"
                         " 21X 'alt neu' 8X '[m]' 8X '[m]' /)");
            for (int k = 1; k <= NB; ++k)
                recio::write(e.NDA, "(I23 2X I2 2X 2F11.4)", IA(k), k, XB(k), YB(k));
        } else {
            recio::write(e.NDA,
                         "(// 15X 'UMSORTIERTE KOORDINATEN DES BETONQUERSCHNITTS' /"
                         " 15X 45('=') /"
                         " 25X 'Anfang/Ende' 15X 'Mitte' /"
                         " 10X 'Punkt' 8X 'yc(I)' 6X 'zc(I)' 6X 'yc(I)' 6X 'zc(I)' /"
                         " 9X 'alt neu' 8X '[m]' 8X '[m]' 8X '[m]' 8X '[m]' /)");
            for (int k = 1; k <= NB; ++k)
                recio::write(e.NDA, "(I11 2X I2 2X 4F11.4)", IA(k), k, XBA(k), YBA(k), XB(k), YB(k));
        }
    }

    // A bar or tendon that breaks the symmetry is named after the message, with its record and columns and
    // its place as given (y before the shift).
    auto name_image = [&](const char* what, const Mirror& m, bool balance, Vec<const float> X,
                          Vec<const float> Z, int n, int perLine, bool tendon) {
        const char* record = tendon ? "Nr.8" : "Nr.7";
        if (m.kind == Mirror::NoImage) {
            name_point(what, m.point, record, position_columns(m.point, perLine, tendon), X(m.point) + XS1,
                       Z(m.point), "ohne Spiegelbild");
        } else if (!balance) {
            const int i = farthest_off_axis(X, n);
            name_point(what, i, record, position_columns(i, perLine, tendon), X(i) + XS1, Z(i),
                       "(Summe aller y nicht 0)");
        }
    };
    auto name_area = [&](const char* what, const Mirror& m, Vec<const float> X, Vec<const float> Z,
                         bool tendon) {
        if (m.kind != Mirror::UnequalAreas) return;
        name_point(what, m.point, tendon ? "Nr.8" : "Nr.7", area_columns(m.point, tendon), X(m.point) + XS1,
                   Z(m.point), "Fläche anders als am Spiegelbild");
    };

    // Reinforcing bars: the positions balance about the axis in both sections, each bar with its mirror
    // image, and the areas on both sides, at every mirrored place. The first list holds two bars a line
    // (with constant height the midspan list), the midspan list of a duo-pitch girder four.
    if (NF > 0) {
        const bool midBalance = shift_and_balance(XF, NF, XS1);
        const Mirror midImages = mirror_images(XF, YF, FE, NF);
        if (!midBalance || midImages.kind == Mirror::NoImage) {
            tell_both(
                "(// 6X 'NICHT VORGESPANNTE BEWEHRUNG IM MITTELQUERSCHNITT' /"
                " 6X 'LIEGT ZUR VERTIKALEN ACHSE UNSYMMETRISCH.')");
            name_image("Stab", midImages, midBalance, XF, YF, NF, NH == 0 ? 2 : 4, false);
            ISYM = 1;
        }
        // Every duo-pitch bar layout has its own girder-end list; with constant height it is a copy.
        const bool endBalance = shift_and_balance(XFA, NF, XS1);
        const Mirror endImages = NH != 0 ? mirror_images(XFA, YFA, FE, NF) : Mirror{};
        if (NH != 0 && (!endBalance || endImages.kind == Mirror::NoImage)) {
            tell_both(
                "(// 6X 'NICHT VORGESPANNTE BEWEHRUNG IM ANFANGSQUERSCHNITT' /"
                " 6X 'LIEGT ZUR VERTIKALEN ACHSE UNSYMMETRISCH.')");
            name_image("Stab", endImages, endBalance, XFA, YFA, NF, 2, false);
            ISYM = 1;
        }
        if (!areas_balance(XF, FE, NF) || midImages.kind == Mirror::UnequalAreas ||
            endImages.kind == Mirror::UnequalAreas) {
            tell_both(
                "(// 6X 'FLÄCHEN DER NICHT VORGESPANNTEN BEWEHRUNG' /"
                " 6X 'SIND ZUR VERTIKALEN ACHSE UNSYMMETRISCH.')");
            if (midImages.kind == Mirror::UnequalAreas)
                name_area("Stab", midImages, XF, YF, false);
            else
                name_area("Stab", endImages, XFA, YFA, false);
            ISYM = 1;
        }
    }

    // Tendons: one list for the whole girder, two a line.
    if (NV > 0) {
        const bool balance = shift_and_balance(XV, NV, XS1);
        const Mirror images = mirror_images(XV, YV, FV, NV);
        if (!balance || images.kind == Mirror::NoImage) {
            tell_both("(// 6X 'DIE VORSPANNBEWEHRUNG LIEGT ZUR VERTIKALEN ACHSE ' 'UNSYMMETRISCH.')");
            name_image("Spannglied", images, balance, XV, YV, NV, 2, true);
            ISYM = 1;
        }
        if (!areas_balance(XV, FV, NV) || images.kind == Mirror::UnequalAreas) {
            tell_both(
                "(// 6X 'FLÄCHEN DER VORGESPANNTEN BEWEHRUNG' /"
                " 6X 'SIND ZUR VERTIKALEN ACHSE UNSYMMETRISCH.')");
            name_area("Spannglied", images, XV, YV, true);
            ISYM = 1;
        }
    }

    if (ISYM > 0) {
        tell_both(
            "(// 6X 'EINE BERECHNUNG IST DESHALB NICHT MÖGLICH.' /"
            " 6X '*** Abbruch bei Symmetriekontrolle in >SYMTRI< ***')");
        abort_input();
        SCROLL();
        return;
    }
    if (XS1 != 0.0f) {
        if (NF > 0) {
            reserve_lines(NF + 8);
            if (NH == 0) {
                recio::write(e.NDA,
                             "(// 12X 'NEUE KOORDINATEN DER NICHT VORGESPANNTEN' ' BEWEHRUNG' /"
                             " 12X 50('=') //"
                             " 24X 'Punkt' 6X 'ys(I)' 6X 'zs(I)' /"
                             " 36X '[m]' 8X '[m]' /)");
                for (int i = 1; i <= NF; ++i) recio::write(e.NDA, "(I27 2X 2F11.4)", i, XF(i), YF(i));
            } else {
                recio::write(e.NDA,
                             "(// 12X 'NEUE KOORDINATEN DER NICHT VORGESPANNTEN' ' BEWEHRUNG' /"
                             " 12X 50('=') /"
                             " 25X 'Anfang/Ende' 15X 'Mitte' /"
                             " 12X 'Punkt' 6X 'ys(I)' 6X 'zs(I)' 6X 'ys(I)' 6X 'zs(I)' /"
                             " 24X '[m]' 8X '[m]' 8X '[m]' 8X '[m]' /)");
                for (int i = 1; i <= NF; ++i)
                    recio::write(e.NDA, "(I15 2X 4F11.4)", i, XFA(i), YFA(i), XF(i), YF(i));
            }
        }
        if (NV > 0) {
            reserve_lines(NV + 8);
            recio::write(e.NDA,
                         "(// 15X 'NEUE KOORDINATEN DER VORGESPANNTEN BEWEHRUNG' /"
                         " 15X 44('=') //"
                         " 24X 'Punkt' 6X 'yp(I)' 6X 'zp(I)' /"
                         " 36X '[m]' 8X '[m]' /)");
            for (int i = 1; i <= NV; ++i) recio::write(e.NDA, "(I27 2X 2F11.4)", i, XV(i), YV(i));
        }
    }
}

}  // namespace talvor
