#include "frame/section_symmetry.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Position tolerance [m]: coordinates closer than this count as equal, sums below it as zero.
constexpr float POSITION_TOLERANCE = 1.0e-5f;
// Areas are compared as whole counts of 1e-7 m^2.
constexpr float AREA_UNITS = 1.0e7f;

constexpr std::string_view MIDSPAN_UNSYMMETRIC =
    "(// 6X 'DER MITTELQUERSCHNITT IST ZUR VERTIKALEN ACHSE ' 'UNSYMMETRISCH.')";
constexpr std::string_view END_UNSYMMETRIC =
    "(// 6X 'DER ANFANGSQUERSCHNITT IST ZUR VERTIKALEN ACHSE ' 'UNSYMMETRISCH.')";
constexpr std::string_view MIDSPAN_NOT_CLOCKWISE =
    "(// 6X 'DIE ECKPUNKTE DES MITTELQUERSCHNITTS LAUFEN NICHT IM ' 'UHRZEIGERSINN.')";
constexpr std::string_view END_NOT_CLOCKWISE =
    "(// 6X 'DIE ECKPUNKTE DES ANFANGSQUERSCHNITTS LAUFEN NICHT IM ' 'UHRZEIGERSINN.')";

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
    return std::fabs(a - b) <= POSITION_TOLERANCE;
}

// True when every corner of the outline has its mirror image about the axis among its corners (within
// the position tolerance). Compared in 8-byte reals, so that the mirror adds no rounding of its own.
bool mirrored(Vec<const float> X, Vec<const float> Y, int NB, float axis) {
    const auto tol = static_cast<double>(POSITION_TOLERANCE);
    for (int i = 1; i <= NB; ++i) {
        const double mx = 2.0 * static_cast<double>(axis) - static_cast<double>(X(i));
        bool found = false;
        for (int j = 1; j <= NB && !found; ++j)
            found = std::fabs(static_cast<double>(X(j)) - mx) <= tol &&
                    std::fabs(static_cast<double>(Y(j)) - static_cast<double>(Y(i))) <= tol;
        if (!found) return false;
    }
    return true;
}

// Shifts the points by the axis ordinate and tests that their y sum vanishes.
bool shift_and_balance(Vec<float> X, int n, float axis) {
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) {
        X(i) = X(i) - axis;
        sum = sum + X(i);
    }
    return std::fabs(sum) <= POSITION_TOLERANCE;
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

// How the points and their areas lie about the axis (y = 0 after the shift).
enum class Mirror {
    Symmetric,    // every point off the axis has its mirror image (-y, same z) with the same area
    NoImage,      // a point off the axis has no point at its mirror image
    UnequalAreas  // the areas at a point and at its mirror image differ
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
    Mirror result = Mirror::Symmetric;
    for (int i = 1; i <= n; ++i) {
        if (std::fabs(X(i)) <= POSITION_TOLERANCE) continue;
        bool own = false, image = false;
        const double here = area_at(X(i), Z(i), own), there = area_at(-X(i), Z(i), image);
        if (!image) return Mirror::NoImage;
        if (here != there) result = Mirror::UnequalAreas;
    }
    return result;
}

}  // namespace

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
    for (int i = 2; i <= NB; ++i) {
        if (YB(i) < YB(IMIN) || (YB(i) == YB(IMIN) && XB(i) <= XB(IMIN))) IMIN = i;
        if (YB(i) > YB(IMAX) || (YB(i) == YB(IMAX) && XB(i) <= XB(IMAX))) IMAX = i;
    }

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

    // Symmetry of the outlines: the mid-points of the bottom and the top edge lie on the axis. Both
    // outlines share one axis, the girder's.
    auto refuse = [&](std::string_view message) {
        tell_both(message);
        tell_both(
            "(// 6X 'EINE BERECHNUNG IST DESHALB NICHT MÖGLICH.' /"
            " 6X '*** Abbruch bei Symmetriekontrolle in >SYMTRI< ***')");
        abort_input();
        SCROLL();
    };
    // The edges are paired by the clockwise corner order: an outline given the other way round would pass
    // with a wrong axis and give negative areas to every later section value.
    if (!clockwise(XB, YB, NB)) return refuse(MIDSPAN_NOT_CLOCKWISE);
    if (!clockwise(XBA, YBA, NB)) return refuse(END_NOT_CLOCKWISE);
    EdgeMidpoints mid = edge_midpoints(XB, NB, IMIN, IMAX);
    if (!same_position(mid.bottom, mid.top)) return refuse(MIDSPAN_UNSYMMETRIC);
    EdgeMidpoints end = edge_midpoints(XBA, NB, IMIN, IMAX);
    if (!same_position(end.bottom, end.top)) return refuse(END_UNSYMMETRIC);
    if (!same_position(mid.bottom, end.bottom)) return refuse(MIDSPAN_UNSYMMETRIC);
    const float XS1 = end.bottom;  // the axis ordinate
    // The edges give the axis; the outline is symmetric about it only when every corner has its mirror
    // image: a corner moved off its mirror leaves both edge mid-points where they were.
    if (!mirrored(XB, YB, NB, XS1)) return refuse(MIDSPAN_UNSYMMETRIC);
    if (!mirrored(XBA, YBA, NB, XS1)) return refuse(END_UNSYMMETRIC);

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

    // Reinforcing bars: the positions balance about the axis in both sections, each bar with its mirror
    // image, and the areas on both sides, at every mirrored place.
    if (NF > 0) {
        const bool midBalance = shift_and_balance(XF, NF, XS1);
        const Mirror midImages = mirror_images(XF, YF, FE, NF);
        if (!midBalance || midImages == Mirror::NoImage) {
            tell_both(
                "(// 6X 'NICHT VORGESPANNTE BEWEHRUNG IM MITTELQUERSCHNITT' /"
                " 6X 'LIEGT ZUR VERTIKALEN ACHSE UNSYMMETRISCH.')");
            ISYM = 1;
        }
        // Every duo-pitch bar layout has its own girder-end list; with constant height it is a copy.
        const bool endBalance = shift_and_balance(XFA, NF, XS1);
        const Mirror endImages = NH != 0 ? mirror_images(XFA, YFA, FE, NF) : Mirror::Symmetric;
        if (NH != 0 && (!endBalance || endImages == Mirror::NoImage)) {
            tell_both(
                "(// 6X 'NICHT VORGESPANNTE BEWEHRUNG IM ANFANGSQUERSCHNITT' /"
                " 6X 'LIEGT ZUR VERTIKALEN ACHSE UNSYMMETRISCH.')");
            ISYM = 1;
        }
        if (!areas_balance(XF, FE, NF) || midImages == Mirror::UnequalAreas ||
            endImages == Mirror::UnequalAreas) {
            tell_both(
                "(// 6X 'FLÄCHEN DER NICHT VORGESPANNTEN BEWEHRUNG' /"
                " 6X 'SIND ZUR VERTIKALEN ACHSE UNSYMMETRISCH.')");
            ISYM = 1;
        }
    }

    // Tendons: one list for the whole girder.
    if (NV > 0) {
        const bool balance = shift_and_balance(XV, NV, XS1);
        const Mirror images = mirror_images(XV, YV, FV, NV);
        if (!balance || images == Mirror::NoImage) {
            tell_both("(// 6X 'DIE VORSPANNBEWEHRUNG LIEGT ZUR VERTIKALEN ACHSE ' 'UNSYMMETRISCH.')");
            ISYM = 1;
        }
        if (!areas_balance(XV, FV, NV) || images == Mirror::UnequalAreas) {
            tell_both(
                "(// 6X 'FLÄCHEN DER VORGESPANNTEN BEWEHRUNG' /"
                " 6X 'SIND ZUR VERTIKALEN ACHSE UNSYMMETRISCH.')");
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
