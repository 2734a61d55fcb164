// Split of the cracked compression body of a T whose compressed zone holds (part of) the top flange, and
// the plates that the other branches share: the whole-body plate, the flange and web plates and their
// trimming, and the cached plate of a whole flange.
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "section/records.h"
#include "torsion/cracked_body_split.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"

namespace talvor::split {

namespace {

// The cached flange plate: its shear centre relative to the midpoint of its third and fourth corners and
// its two constants; valid while STEU KPNR (the cached-flange flag) is 1.
struct HiT {
    // Shear-centre offsets from the midpoint of KOOR corners 3 and 4, so a flange shifted sideways
    // or vertically can reuse them; TWMV and TWSV hold TOST.TWM and TOST.TWS as last computed.
    float XMEV = 0.0f, YMEV = 0.0f;
    float TWMV = 0.0f, TWSV = 0.0f;
};
// One instance for the whole program: it is filled only when STEU KPNR is 0 and is read on every
// later call while KPNR stays 1.
HiT HI_T;

}  // namespace

bool Split::collinear(int a, int b, int c) {
    const float ux = y(b) - y(a), uz = z(b) - z(a), vx = y(c) - y(a), vz = z(c) - z(a);
    // The cross product of b−a and c−a is tested against 0.0001 times both lengths, which is a
    // bound on the sine of the angle between them. Example: a=(0,0), b=(1,0), c=(2,0.0001) gives
    // 0.0001 ≤ 0.0002, so the points count as collinear. If two points coincide, both sides are 0
    // and the result is true.
    return std::fabs(ux * vz - uz * vx) <= 0.0001f * std::hypot(ux, uz) * std::hypot(vx, vz);
}

Step Split::t_select() {
    const int n = N();
    // The whole flange with a web side on one side: one plate.
    if (n == 8 && eq(y(8), yb(7)) && eq(z(8), zb(7))) {
        // Corners b2..b8 form a plate of seven corners. The b1 branch below takes b1..b7. Both set
        // JUMP to 4 before the plate is evaluated.
        KOOR.NN = 7;
        take_range(1, 2, 8);
        JUMP = 4;
        return Step::PlateOneEval;
    }
    if (n == 8 && eq(y(1), yb(2)) && eq(z(1), zb(2))) {
        KOOR.NN = 7;
        take_range(1, 1, 7);
        JUMP = 4;
        return Step::PlateOneEval;
    }
    if (n <= 6) {
        if (on_underside(z(1))) {
            // Six corners with b2 at the level of o4 and a last edge b5–b6 deeper than three web
            // widths STB: the web is cut off (CutA) instead of keeping the whole body.
            if (n == 6 && std::fabs(z(2) - zb(4)) <= 0.0001f && z(6) - z(5) > 3.0f * STB) return Step::CutA;
            return Step::WholeBody;
        }
        // b1 at a smaller z than o2: a remnant on the right can be split off only when the body
        // has five or six corners and b1 lies on the top.
        if (z(1) < zb(2)) {
            if (n == 5 && on_top(z(1))) return Step::RemnantRight5;
            if (n == 6 && on_top(z(1))) return Step::RemnantRight6;
            return Step::WholeBody;
        }
        // b1 below the flange underside. A body of three or four corners has no remnant to split off.
        if (n < 5) return Step::WholeBody;
        if (n == 5) return Step::RemnantLeft5;
        // b6 at the level of o1 means a six-corner left remnant. Otherwise a first edge b1–b2
        // deeper than three STB gives CutB.
        if (eq(z(6), zb(1))) return Step::RemnantLeft6;
        if (z(1) - z(2) > 3.0f * STB) return Step::CutB;
        return Step::WholeBody;
    }
    if (n == 7) {
        // Example: zb(2)=0.2 and STB=0.05 give a limit of 0.35. Only when both end corners b1 and
        // b7 lie at or above that depth is the body kept whole.
        const float limit = zb(2) + 3.0f * STB;
        if (z(1) <= limit && z(7) <= limit) return Step::WholeBody;
        if (eq(y(7), yb(8))) return Step::VariantL;
        if (on_underside(z(1))) return Step::CutA;
        return Step::CutB;
    }
    // Eight or more corners go to the overhang choice, except the two eight-corner whole-flange
    // cases above.
    return Step::Overhang;
}

Step Split::overhang() {
    const int n = N();
    // The overhang beyond o2 (or o7) is small when it does not exceed DXABFR. A small overhang
    // keeps the body whole instead of splitting the flange.
    auto left_small = [&] { return DXABFR + (y(3) - yb(2)) >= 0.0f; };
    auto right_small = [&](int k) { return (y(k) - yb(7)) - DXABFR <= 0.0f; };
    auto general = [&] {
        // VariantM is chosen when b5 and b6 are vertically aligned, or when b3 and b4 lie within
        // 0.1 % of |yb(4)| of each other. Otherwise the deeper end, b1 or bN, picks which overhang
        // is tested.
        if (eq(y(5), y(6)) || std::fabs(y(3) - y(4)) <= 0.001f * std::fabs(yb(4))) return Step::VariantM;
        if (z(n) <= z(1)) return left_small() ? Step::WholeBody : Step::VariantM;
        return right_small(6) ? Step::WholeBody : Step::VariantM;
    };
    // The two end corners are exactly one web width apart. If the end edges b1–b2 and b7–b8 are
    // also equally deep, the body is symmetric and stays whole only when both overhangs are small.
    if (n == 8 && eq((y(8) - y(1)) / STB, 1.0f)) {
        if (eq((z(1) - z(2)) / (z(8) - z(7)), 1.0f))
            return (left_small() && right_small(6)) ? Step::WholeBody : Step::VariantM;
        return general();
    }
    if (n == 8) {
        if (eq(z(1), zb(1))) return left_small() ? Step::WholeBody : Step::VariantL;
        return right_small(5) ? Step::WholeBody : Step::VariantL;
    }
    if (n == 9 && eq(y(9), yb(8))) {
        // Nine corners ending at o8: the higher of b1 and b9 picks which overhang is tested. Equal
        // levels always give VariantR.
        switch (sign(z(1) - z(9))) {
            case -1:
                return right_small(7) ? Step::WholeBody : Step::VariantR;
            case 1:
                return left_small() ? Step::WholeBody : Step::VariantR;
            default:
                return Step::VariantR;
        }
    }
    if (n == 9) return general();
    // Ten or more corners always go to VariantR.
    return Step::VariantR;
}

Step Split::variant_l() {
    variant = 'L';
    // IZ is −1, 0 or 1 for the L, M and R variants. The variant letter is tested again in
    // ordinary_flange.
    IZ = -1;
    if (horizontal_underside()) {
        KOOR.NN = 4;
        if (z(5) <= z(3))
            take_range(1, 3, 6);
        else
            take_range(1, 2, 5);
    } else {
        KOOR.NN = 5;
        take_range(1, 2, 6);
    }
    return Step::OrdinaryFlange;
}

Step Split::variant_m() {
    variant = 'M';
    IZ = 0;
    if (horizontal_underside()) {
        // The flange is a rectangle when both edge depths and both widths match (ratio 1). Such a
        // flange is handed to the closed-form VENANT path.
        if (eq((z(3) - z(4)) / (z(6) - z(5)), 1.0f) && eq((y(5) - y(3)) / (y(6) - y(4)), 1.0f))
            return Step::RectFlange;
        KOOR.NN = 4;
        take_range(1, 3, 6);
        return Step::OrdinaryFlange;
    }
    KOOR.NN = 6;
    take_range(1, 2, 7);
    const Koor& k = KOOR;
    // The uncut flange with both haunches does not depend on the neutral axis: it may come from the cache.
    const bool whole_flange = eq(((k.XX(5) - k.XX(2)) + (k.XX(4) - k.XX(3))) / 2.0f, BRO) &&
                              eq(k.YY(2) - (k.YY(3) + k.YY(4)) / 2.0f, zb(3) - zb(4));
    return whole_flange ? flange_cache() : Step::OrdinaryFlange;
}

Step Split::variant_r() {
    variant = 'R';
    IZ = 1;
    if (horizontal_underside()) {
        KOOR.NN = 5;
        take_range(1, 3, 7);
    } else {
        KOOR.NN = 7;
        take_range(1, 2, 8);
    }
    return Step::OrdinaryFlange;
}

Step Split::ordinary_flange() {
    // A false result from potential is taken as an abort and ends the split with nothing stored.
    if (!potential()) return Step::End;
    JUMP = 1;
    plate_moduli(1);
    if (!accurate_result()) return Step::ErrorBlock;
    // TW1 is taken only after the accuracy test has passed.
    TOST.TW1 = mean();
    // An L flange with a sloped underside whose KOOR corners 2 and 4 share a level is refused even
    // when the result is accurate.
    if (variant == 'L' && !horizontal_underside() && KOOR.YY(2) == KOOR.YY(4)) return Step::ErrorBlock;
    // JET 2 is set for the PlateOneStore step, as in flange_cache.
    JET = 2;
    return Step::PlateOneStore;
}

Step Split::rect_flange() {
    DK = z(3) - z(4);
    BR = y(6) - y(3);
    // The torsion constant of the BR × DK rectangle is written straight into TW1, and its shear
    // centre is its midpoint. Example: y(4)=1.0 and BR=0.6 give XME=1.3.
    VENANT(BR, 0.0f, DK, 0.0f, TOST.TW1);
    TOST.XME = y(4) + BR / 2.0f;
    TOST.YME = z(4) + DK / 2.0f;
    // The flange between the web junctions, b2..b7; further corners of the body belong to the web.
    KOOR.NN = 6;
    take_range(1, 2, 7);
    plate_moduli(1);
    store_plate_polygon(1);
    // The rectangle's width and depth go into slot 7 of the plate-1 lists, right after the six
    // polygon corners.
    ALDI.XZ1(7) = BR;
    ALDI.YZ1(7) = DK;
    TOWE.XM1 = TOST.XME;
    TOWE.YM1 = TOST.YME;
    // The sign of LUMK chooses the web: negative ends, positive gives the web rectangle, zero
    // gives the web between the junctions with IZ reset to 0.
    if (LUMK < 0) return Step::End;
    if (LUMK > 0) return Step::WebRectangle;
    IZ = 0;
    return Step::WebBetween;
}

Step Split::cut_a() {
    // With a horizontal underside b1..b4 and b1, b5, b6 (b7) leave the triangle b1, b4, b5 out unless it is
    // flat; the lists of the sloped underside then partition the body.
    if (horizontal_underside() && collinear(1, 4, 5)) {
        KOOR.NN = 4;
        take_range(1, 1, 4);
    } else {
        KOOR.NN = 5;
        take_range(1, 1, 5);
    }
    // JUMP 2 routes the evaluated flange plate to cut_a_web, which builds the web from b1, b5, b6
    // and, for seven corners, b7.
    JUMP = 2;
    return Step::PlateOneEval;
}

Step Split::cut_a_web() {
    const int n = N();
    // A six-corner body leaves a triangular web b1, b5, b6; a seven-corner body adds b7.
    KOOR.NN = (n == 6) ? 3 : 4;
    take(1, 1);
    take(2, 5);
    take(3, 6);
    if (n != 6) take(4, 7);
    IZ = 0;
    return Step::WebPlateEval;
}

Step Split::cut_b() {
    if (horizontal_underside()) {
        // IZ records which underside form was cut, 2 for horizontal and 1 for sloped, for the web
        // steps that follow.
        IZ = 2;
        KOOR.NN = 4;
        take_range(1, 3, 6);
    } else {
        IZ = 1;
        KOOR.NN = 5;
        take_range(1, 2, 6);
    }
    JUMP = 3;
    return Step::PlateOneEval;
}

Step Split::cut_b_web() {
    const int n = N();
    IZ = 1;
    // The web plate is b1, b2, b6 and, for seven corners, also b7.
    KOOR.NN = (n == 6) ? 3 : 4;
    take(1, 1);
    take(2, 2);
    take(3, 6);
    if (n != 6) take(4, 7);
    return Step::WebPlateEval;
}

Step Split::remnant_right5() {
    // By similar triangles, DX is the horizontal run of the line b1→b5 at the level of b4.
    // Example: b1=(0,0), b5=(0.5,1) and z(4)=0.4 give DX=0.2; with y(4)=0.5, DDX=0.3.
    DX = (z(4) - z(1)) * (y(5) - y(1)) / (z(5) - z(1));
    DDX = (y(4) - y(1)) - DX;
    // Only a remnant at least 0.4 STB wide and 3 STB deep is split off. Any other wedge stays in
    // the body, trimmed as below.
    if (DDX >= 0.4f * STB) return (z(5) - z(4) >= 3.0f * STB) ? Step::SplitRight : Step::WholeBody;
    // A narrow web wedge under the flange is cut off at the underside.
    const float py = y(1) + DX;
    if (horizontal_underside()) {
        KOTO.XD(4) = py;
        drop_corner(5);
    } else if (DDX <= 0.0095f) {
        drop_corner(5);
    } else {
        KOTO.XD(5) = py;
        KOTO.YD(5) = z(4);
    }
    return Step::WholeBody;
}

Step Split::remnant_right6() {
    DX = (z(4) - z(1)) * (y(6) - y(1)) / (z(6) - z(1));
    DDX = (y(4) - y(1)) - DX;
    // The six-corner remnants always split, with no width or depth test.
    return Step::SplitRight;
}

Step Split::remnant_left5() {
    const int n = N();
    DX = (z(2) - z(n)) * (y(n) - y(1)) / (z(1) - z(n));
    DDX = (y(n) - y(1)) - DX;
    // Same test as the right remnant, using the first edge b1–b2 as the depth.
    if (DDX >= 0.4f * STB) return (z(1) - z(2) >= 3.0f * STB) ? Step::SplitLeft : Step::WholeBody;
    if (horizontal_underside()) {
        drop_corner(2);
        KOTO.XD(1) = y(N()) - DX;
        KOTO.YD(1) = z(2);
    } else if (DDX <= 0.0095f) {
        drop_corner(1);
    } else {
        KOTO.XD(1) = y(n) - DX;
        KOTO.YD(1) = z(2);
    }
    return Step::WholeBody;
}

Step Split::remnant_left6() {
    DX = (z(2) - z(5)) * (y(5) - y(6)) / (z(6) - z(5));
    DDX = (y(5) - y(2)) - DX;
    return Step::SplitLeft;
}

Step Split::split_right() {
    IZ = 0;
    const int last = horizontal_underside() ? 3 : 4;
    take_range(1, 1, last);
    // The cut point on the neutral-axis line at the level of o2 closes the flange plate. Its
    // strain ordinate is DYNUL.
    put(last + 1, y(1) + DX, zb(2), DYNUL);
    KOOR.NN = last + 1;
    // With a near-zero remnant width, the cut point would nearly repeat b4, so the polygon keeps
    // only its first four corners.
    if (KOOR.NN == 5 && DDX <= 0.0095f) KOOR.NN = 4;
    JUMP = 1;
    return Step::PlateOneEval;
}

Step Split::split_left() {
    int nn = 0;
    if (horizontal_underside()) {
        IZ = 2;
        take_range(1, 3, 5);
        nn = 3;
    } else {
        IZ = 1;
        take_range(1, 2, 5);
        nn = 4;
    }
    // The cut point lies DX to the left of b5 at the level of o2.
    put(nn + 1, y(5) - DX, zb(2), DYNUL);
    KOOR.NN = nn + 1;
    if (KOOR.NN == 5 && DDX <= 0.0095f) KOOR.NN = 4;
    JUMP = 1;
    return Step::PlateOneEval;
}

Step Split::web_after_remnant() {
    const int n = N();
    Koor& k = KOOR;
    // The web is the body without the two corners that went into the flange plate. Three or four
    // corners are handled; more fail.
    k.NN = n - 2;
    if (k.NN <= 2) return Step::WholeBody;
    if (k.NN > 4) return Step::FailureA;
    if (IZ == 0) {
        put(1, y(1) + DX, z(4), DYNUL);
        take(2, 4);
        take(3, 5);
    } else {
        take(1, 1);
        take(2, 2);
        put(3, y(5) - DX, z(2), DYNUL);
        // IZ is reset to 1 for both left splits so that the index arithmetic below treats them the
        // same.
        IZ = 1;
    }
    // STB becomes the width of the web edge at the cut: corners 1–2 for a right remnant and 2–3
    // for a left one.
    STB = k.XX(IZ + 2) - k.XX(IZ + 1);
    if (k.NN == 4) {
        take(4, n);
        DX = (IZ == 0) ? k.XX(4) - k.XX(3) : k.XX(4) - k.XX(1);
        // Webs no wider than UEB, in both width and slope, are too narrow to get a plate.
        if (STB > UEB || std::fabs(DX) > UEB) {
            if (LUMK < 0) return Step::End;
            if (LUMK > 0) return Step::TrimAfterRemnant;
            return Step::WebPlateEval;
        }
        return Step::WebIgnored;
    }
    if (STB > UEB) {
        const float depth = (IZ == 0) ? k.YY(3) - k.YY(2) : k.YY(1) - k.YY(2);
        // A triangle deeper than five widths is slender and is trimmed before evaluation.
        return (5.0f * STB >= depth) ? Step::WebPlateEval : Step::RemnantWebTrim;
    }
    return Step::WebIgnored;
}

Step Split::web_ignored() {
    // Too narrow for a web plate: stored without constant and without moduli, so that the section shear
    // centre leaves it out.
    TOST.TW2 = 0.0f;
    store_plate_polygon(2);
    TOWE.XM2 = 0.0f;
    TOWE.YM2 = 0.0f;
    TOWE.TWS2 = 0.0f;
    TOWE.TWM2 = 0.0f;
    // Slot NN+1 of the plate-2 lists holds the dimensions and is zeroed here.
    ALDI.XZ2(KOOR.NN + 1) = 0.0f;
    ALDI.YZ2(KOOR.NN + 1) = 0.0f;
    return Step::End;
}

Step Split::web_plate_eval() {
    if (!potential()) return Step::End;
    plate_moduli(2);
    return accurate_result() ? Step::PlateTwoStore : Step::RemnantWebTrim;
}

Step Split::remnant_web_trim() {
    Koor& k = KOOR;
    STB = k.XX(IZ + 2) - k.XX(IZ + 1);
    // The first trim width is 0.2 STB, but never below 0.01.
    DX = std::max(0.2f * STB, 0.01f);
    plate_moduli(2);
    if (k.NN < 3) {
        TOST.TW2 = mean();
        return Step::PlateTwoStore;
    }
    bool four_before = k.NN >= 4;
    if (k.NN == 3) {
        DXX = 0.0f;
        // A triangle is turned into a quadrilateral. With DXX 0, the first cut adds the fourth
        // corner.
        k.NN = 4;
    }
    if (IZ < 0) return Step::End;
    // The slender web triangle or quadrilateral is cut where its width reaches DX; DX grows until the
    // result is accurate or the cut would take the whole width.
    for (;;) {
        if (!(DX < STB)) return Step::ErrorBlock;
        bool cut = true;
        if (IZ > 0) {
            if (four_before) {
                DXX = k.XX(4) - k.XX(1);
                // An existing quadrilateral is cut only once DX exceeds its present tip width DXX.
                cut = DX > DXX;
            }
            if (cut) {
                // Example: STB=1, DXX=0, DX=0.2, YY(1)=1 and YY(2)=0 move corner 1 to YY=0.8, and
                // corner 4 goes to XX(1)+0.2 at that level.
                k.YY(1) = k.YY(1) - (DX - DXX) * (k.YY(1) - k.YY(2)) / (STB - DXX);
                k.YY(4) = k.YY(1);
                k.XX(4) = k.XX(1) + DX;
            }
        } else {
            if (four_before) {
                DXX = k.XX(3) - k.XX(4);
                cut = DXX < DX;
            }
            if (cut) {
                k.YY(3) = k.YY(3) - (DX - DXX) * (k.YY(3) - k.YY(2)) / (STB - DXX);
                k.YY(4) = k.YY(3);
                k.XX(4) = k.XX(3) - DX;
            }
        }
        if (cut) {
            if (!potential()) return Step::End;
            if (accurate_result()) {
                // With an outline of at most four corners, the trimmed plate replaces plate 1 and
                // is stored alone.
                if (KOTO.NB <= 4) {
                    TOST.TW1 = mean();
                    return Step::PlateOneStoreOnly;
                }
                return Step::PlateTwoStore;
            }
        }
        four_before = true;
        // DX grows by 0.1 STB per pass, so starting at 0.2 STB the loop fails after at most nine
        // passes.
        DX = DX + 0.1f * STB;
    }
}

Step Split::web_accepted() {
    // A negative TW3 ends the split without storing the web plate.
    if (LUMK > 0 || KOOR.NN <= 5) return TOST.TW3 < 0.0f ? Step::End : Step::PlateTwoStore;
    // A web plate of six or more corners holds the flange remnant as well: it replaces plate 1.
    TOST.TW1 = mean();
    return Step::PlateOneStoreOnly;
}

Step Split::web_between() {
    const int n = N();
    Koor& k = KOOR;
    // The web takes b1, b2 and b(IZ+7)..bN. Example: N=10 and IZ=0 give six corners b1, b2,
    // b7..b10.
    const int nn = n - IZ - 4;
    if (nn < 4) return Step::FailureA;
    k.NN = nn;
    take(1, 1);
    take(2, 2);
    take_range(3, IZ + 7, n);
    plate_moduli(2);
    if (nn == 4) {
        // Equal levels at corners 1 and 4 make the web a rectangle, which gets the closed-form
        // constant.
        if (eq(k.YY(1), k.YY(4))) return TOST.TW3 < 0.0f ? Step::FailureA : Step::WebRectangle;
        // A quadrilateral deeper than five web widths goes straight to trimming, without a first
        // evaluation.
        if (!(5.0f * STB >= std::fabs(k.YY(1) - k.YY(4)))) return Step::WebTrim;
    }
    if (!potential()) return Step::End;
    return accurate_result() ? web_accepted() : Step::WebTrim;
}

Step Split::web_rectangle() {
    return web_rectangle_on_cuts(true);
}

Step Split::web_rectangle_on_cuts(bool moduli) {
    // The web below the flange between the two cut points b1 and bN: a rectangle of the web width by the
    // series, on its own polygon.
    const int n = N();
    Koor& k = KOOR;
    k.NN = 4;
    take(1, 1);
    take(2, 2);
    take(3, n - 1);
    take(4, n);
    // BR is the depth b1−b2 and STB is the width. The shear centre is the rectangle midpoint.
    BR = z(1) - z(2);
    VENANT(BR, 0.0f, STB, 0.0f, TOST.TW2);
    if (moduli) plate_moduli(2);
    store_plate_polygon(2);
    // The rectangle's dimensions go into slot 5, after the four corners.
    ALDI.XZ2(5) = BR;
    ALDI.YZ2(5) = STB;
    TOWE.TWS2 = 0.0f;
    TOWE.TWM2 = 0.0f;
    TOWE.XM2 = (k.XX(1) + k.XX(4)) / 2.0f;
    TOWE.YM2 = (k.YY(1) + k.YY(2)) / 2.0f;
    return Step::End;
}

Step Split::web_trim() {
    const int n = N();
    const int NB = KOTO.NB;
    Koor& k = KOOR;
    int& NN = k.NN;
    DX = 0.2f * STB;
    enum class Side { LeftTip, NewLeft, NewRight, RightTip } side;
    // The end levels pick the trimmed tip. Where bN stands on the last outline corner, the cut
    // adds a new corner (NN grows by one) instead of moving existing ones.
    if (eq(z(1), z(n)))
        side = Side::LeftTip;
    else if (z(n) <= z(1))
        side = eq(y(n), yb(NB)) ? Side::NewLeft : Side::LeftTip;
    else
        side = eq(y(n), yb(NB)) ? Side::NewRight : Side::RightTip;

    auto cut_left = [&] {
        k.YY(1) = k.YY(1) - DY;
        k.YY(NN) = k.YY(1);
        k.XX(NN) = k.XX(1) + DX;
        // The new corner takes the strain ordinate of the corner it was cut from.
        ALDI.YYD(NN) = r(1);
    };
    auto cut_right = [&] {
        k.YY(NN - 1) = k.YY(NN - 1) - DY;
        k.YY(NN) = k.YY(NN - 1);
        k.XX(NN) = k.XX(NN - 1) - DX;
        ALDI.YYD(NN) = r(NN - 1);
    };
    // The tip of the web wedge is cut where the wedge is DX wide; DX grows until the result is accurate or
    // the cut would take the whole width.
    for (;;) {
        if (!(DX < STB)) return Step::ErrorBlock;
        bool evaluate = true;
        switch (side) {
            case Side::LeftTip:
                DXX = k.XX(NN) - k.XX(1);
                if (DXX >= DX) {
                    evaluate = false;
                    break;
                }
                DY = (DX - DXX) * (k.YY(1) - k.YY(NN - 1)) / (STB - DXX);
                cut_left();
                break;
            case Side::NewLeft:
                DY = DX * (k.YY(1) - k.YY(NN)) / STB;
                NN = NN + 1;
                cut_left();
                break;
            case Side::NewRight:
                DY = DX * (k.YY(NN) - k.YY(1)) / STB;
                NN = NN + 1;
                cut_right();
                break;
            case Side::RightTip:
                DXX = k.XX(NN - 1) - k.XX(NN);
                if (DXX >= DX) {
                    evaluate = false;
                    break;
                }
                DY = (DX - DXX) * (k.YY(NN) - k.YY(1)) / (STB - DXX);
                cut_right();
                break;
        }
        if (evaluate) {
            if (!potential()) return Step::End;
            plate_moduli(2);
            if (accurate_result()) {
                if (NB <= 4) {
                    TOST.TW1 = mean();
                    return Step::PlateOneStoreOnly;
                }
                return web_accepted();
            }
        }
        DX = DX + 0.1f * STB;
        // After each pass, the higher end decides which tip is cut next. Equal levels leave no
        // tip, and the split fails.
        switch (sign(k.YY(1) - k.YY(NN - 1))) {
            case -1:
                side = Side::RightTip;
                break;
            case 1:
                side = Side::LeftTip;
                break;
            default:
                return Step::ErrorBlock;
        }
    }
}

Step Split::plate_two_store() {
    keep_web_plate();
    return Step::End;
}

Step Split::flange_cache() {
    int& LTV = STEU.KPNR;
    const float mid_y = (KOOR.XX(3) + KOOR.XX(4)) / 2.0f, mid_z = (KOOR.YY(3) + KOOR.YY(4)) / 2.0f;
    // A negative KPNR disables the cache and treats the whole flange as an ordinary one.
    if (LTV < 0) return Step::OrdinaryFlange;
    if (LTV == 0) {
        if (!potential()) return Step::End;
        JUMP = 1;
        if (!accurate_result()) return Step::ErrorBlock;
        // Offsets are taken from the midpoint of KOOR corners 3 and 4, so a later flange reuses
        // them after a shift. Example: XMEV=0.1 and a new mid_y of 2.0 give XME=2.1.
        HI_T.YMEV = TOST.YME - mid_z;
        HI_T.XMEV = TOST.XME - mid_y;
        HI_T.TWMV = TOST.TWM;
        HI_T.TWSV = TOST.TWS;
        LTV = 1;
    } else {
        TOST.YME = HI_T.YMEV + mid_z;
        TOST.XME = HI_T.XMEV + mid_y;
        TOST.TWS = HI_T.TWSV;
        TOST.TWM = HI_T.TWMV;
    }
    // Both the computed and the cached path derive TW1, the moduli and the store route the same
    // way.
    TOST.TW1 = mean();
    JUMP = 1;
    plate_moduli(1);
    JET = 2;
    return Step::PlateOneStore;
}

}  // namespace talvor::split
