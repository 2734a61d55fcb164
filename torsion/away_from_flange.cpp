// Split of the cracked compression body of a T whose compressed zone lies away from the top flange (or is
// turned over), the continuations after a flange plate, the two-sided web trimming and the failure paths.
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "section/records.h"
#include "torsion/cracked_body_split.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"
#include "torsion/regular_contours.h"

namespace talvor::split {

Step Split::away_select() {
    const int n = N();
    if (n < 4) return Step::FailureA;
    if (n == 4) return Step::Case4;
    if (n == 8 && eq(y(3), y(4)) && eq(y(5), y(6))) {
        // The axis cuts both outer flange edges: a regular T.
        TORWID_1();
        return Step::End;
    }
    if (n == 5) return Step::Case5;
    IZZ = n - 2;
    IZ = 0;
    if (n == 6) return Step::Case6;
    if (n == 7) return Step::Case7;
    JUMP = 2;
    return Step::Case8;
}

void Split::closed_web_rectangle() {
    // The web part with equal heights at both sides: a rectangle of the web width by the series.
    BR = z(1) - z(2);
    VENANT(BR, 0.0f, STB, 0.0f, TOST.TW2);
    store_plate_polygon(2);
    ALDI.XZ2(5) = BR;
    ALDI.YZ2(5) = STB;
    TOWE.XM2 = y(1) + STB / 2.0f;
    TOWE.YM2 = (z(1) + z(2)) / 2.0f;
}

Step Split::case4() {
    KOOR.NN = 4;
    take_range(1, 1, 4);
    plate_moduli(2);
    if (eq3((z(1) - z(2)) / (z(4) - z(3)), 1.0f)) {
        closed_web_rectangle();
        return Step::End;
    }
    return case4_potential();
}

Step Split::case4_potential() {
    if (!potential()) return Step::End;
    if (!accurate_result()) return Step::TwoSidedTrim;
    TOST.TW2 = mean();
    store_potential(2);
    if (TOST.TW3 < 0.0f) return Step::FailureA;
    if (TOST.TW3 > 0.0f) return Step::PlateOneStoreOnly;
    return Step::End;
}

Step Split::case5() {
    if (eq3((z(1) - z(2)) / (z(5) - z(4)), 1.0f)) {
        KOOR.NN = 4;
        take(1, 1);
        take(2, 2);
        take(3, 4);
        take(4, 5);
        plate_moduli(2);
        closed_web_rectangle();
        return Step::End;
    }
    // Unequal web heights: the whole body is the web plate, as for four corners.
    KOOR.NN = 5;
    take_range(1, 1, 5);
    plate_moduli(2);
    return case4_potential();
}

Step Split::web_rectangle_by_side() {
    const int n = N();
    switch (sign(y(3) - y(5))) {
        case -1:
            BR = (z(1) + z(n) - z(5) - z(4)) / 2.0f;
            RA = 4;
            RB = 5;
            return Step::WebRectangleOfHeight;
        case 1:
            BR = (z(1) + z(n) - z(3) - z(2)) / 2.0f;
            RA = 2;
            RB = 3;
            return Step::WebRectangleOfHeight;
        default:
            return Step::FailureA;
    }
}

Step Split::case7_low_web() {
    const int n = N();
    if (z(5) <= z(3)) {
        BR = (z(1) + z(n) - z(4) - z(3)) / 2.0f;  // centred web rectangle below the cut points b3, b4
        RA = 3;
        RB = 4;
    } else {
        BR = (z(1) + z(n) - z(5) - z(4)) / 2.0f;
        RA = 4;
        RB = 5;
    }
    return Step::WebRectangleOfHeight;
}

Step Split::web_rectangle_block() {
    web_rectangle_of_height();
    return Step::End;
}

Step Split::case6() {
    const int n = N();
    if (eq(y(1), yb(5))) return Step::FailureA;
    if (on_top(z(1))) return Step::RemnantRight6;
    if (on_top(z(5))) return Step::RemnantLeft6;
    if (std::fabs(y(3) - y(4)) > 0.001f * std::fabs(y(4))) {
        if (!eq(z(2), zb(2))) return Step::FailureA;
        BR = (z(1) + z(n) - z(4) - z(3)) / 2.0f;  // centred web rectangle
        RA = 3;
        RB = 4;
        return Step::WebRectangleOfHeight;
    }
    if (on_top(z(2))) {
        rotate_body();
        return Step::RemnantRight6;
    }
    const float h = std::fabs(z(4) - z(3)), t = zb(3) - zb(4);
    if (h <= 0.405f * t) return web_rectangle_by_side();  // too little of the flange edge for a plate
    if (eq(z(2), z(5))) {
        NNSTART = 4;
        return Step::FlangePart;
    }
    switch (sign(y(3) - y(5))) {
        case -1:
            DX = (z(5) - zb(7)) * (y(5) - y(4)) / (z(5) - z(4));
            return Step::FlangeCutRight;
        case 1:
            return Step::FlangeCutLeft;
        default:
            return Step::FailureA;
    }
}

Step Split::case7() {
    if (eq(z(2), z(6))) {
        if (z(4) >= 0.75f * (zb(3) + zb(4))) return case7_low_web();
        NNSTART = 5;
        return Step::FlangePart;
    }
    if (eq(z(2), zb(2))) {
        DX = (z(6) - zb(7)) * (y(6) - y(5)) / (z(6) - z(5));
        return Step::FlangeCutRight;
    }
    if (eq(z(6), zb(7))) return Step::FlangeCutLeft;
    if (zb(2) >= z(2) || zb(7) >= z(6)) return Step::FailureA;
    // Both web sides compressed only below the flange: no flange plate.
    IZ = 2;
    KOOR.NN = 4;
    return Step::Continuation3Plate;
}

Step Split::flange_part() {
    const int n = N();
    int nn = NNSTART;
    if (!horizontal_underside()) {
        KOOR.NN = nn;
        take_range(1, 2, nn + 1);
    } else {
        nn -= 1;
        switch (sign(y(3) - y(2))) {
            case -1:
                if (n == 7) {
                    switch (sign(y(6) - y(5))) {
                        case -1:
                            nn -= 1;
                            break;
                        case 1:
                            break;
                        default:
                            return Step::FailureA;
                    }
                }
                KOOR.NN = nn;
                take_range(1, 3, nn + 2);
                break;
            case 1:
                KOOR.NN = nn;
                take_range(1, 2, nn + 1);
                break;
            default:
                return Step::FailureA;
        }
    }
    JUMP = 2;
    plate_moduli(1);
    if (!potential()) return Step::End;
    if (accurate_result() || within_3()) {
        JET = 2;
        return Step::PlateOneStore;
    }
    return Step::FlangePartFallback;
}

Step Split::flange_part_fallback() {
    return N() == 6 ? web_rectangle_by_side() : case7_low_web();
}

Step Split::case8() {
    const int n = N();
    JUMP = 2;
    auto evaluate_flange = [&](int first, int last, bool error_when_inaccurate) {
        KOOR.NN = last - first + 1;
        take_range(1, first, last);
        plate_moduli(1);
        if (!potential()) return Step::End;
        if (accurate_result()) {
            JET = 2;
            return Step::PlateOneStore;
        }
        if (error_when_inaccurate) return Step::ErrorBlock;
        // No flange plate: the web alone, unless a bottom flange needs the continuation.
        TOST.TW1 = 0.0f;
        if (TOST.TW3 <= 0.0f) {
            IZ = 2;
            KOOR.NN = 4;
            return Step::Continuation3Plate;
        }
        JET = 2;
        return Step::PlateOneStore;
    };
    if (n == 8 && eq(z(2), zb(2))) {
        if (!horizontal_underside()) return evaluate_flange(2, 7, true);
        if (eq3((z(3) - z(4)) / (z(6) - z(5)), 1.0f) && eq((y(5) - y(4)) / BRO, 1.0f)) {
            if (5.0f * (z(3) - z(4)) / (zb(3) - zb(4)) >= 1.0f) return Step::RectFlange;
            BR = (z(1) + z(n) - z(5) - z(4)) / 2.0f;  // a thin compressed flange layer: web rectangle only
            RA = 4;
            RB = 5;
            return Step::WebRectangleOfHeight;
        }
        return evaluate_flange(3, 6, true);
    }
    if (n == 8) return evaluate_flange(3, 6, false);
    if (horizontal_underside()) return evaluate_flange(3, 7, true);
    return evaluate_flange(2, 8, true);
}

Step Split::flange_cut_evaluate() {
    JUMP = 3;
    plate_moduli(1);
    if (!potential()) return Step::End;
    if (accurate_result() || within_3()) {
        JET = 2;
        return Step::PlateOneStore;
    }
    return Step::Continuation3Web;
}

Step Split::flange_cut_right() {
    const int n = N();
    int nn = 0;
    if (horizontal_underside()) {
        nn = n - 3;
        IZ = 2;
    } else {
        nn = n - 2;
        IZ = 1;
    }
    KOOR.NN = nn;
    for (int j = 1; j <= nn - 1; ++j) take(j, IZ + j);
    put(nn, yb(7) - DX, zb(7), DYNUL);  // where the neutral axis meets the flange underside
    if (!horizontal_underside() && STB - DX <= 0.0095f) KOOR.NN = nn - 1;
    return flange_cut_evaluate();
}

Step Split::flange_cut_left() {
    const int n = N();
    DX = (y(3) - y(2)) * (z(2) - zb(2)) / (z(2) - z(3));
    const int nn = horizontal_underside() ? n - 3 : n - 2;
    KOOR.NN = nn;
    put(1, yb(2) + DX, zb(2), DYNUL);
    for (int j = 2; j <= nn; ++j) take(j, j + 1);
    if (!horizontal_underside() && STB - DX <= 0.0095f) {
        copy_corner(1, nn);
        KOOR.NN = nn - 1;
    }
    return flange_cut_evaluate();
}

Step Split::continuation2() {
    const int n = N();
    if (!(TOST.TWM == 0.0f && TOST.TW3 != 0.0f)) {
        TOST.TW1 = mean();
        if (eq((z(n) - z(n - 1)) / (z(1) - z(2)), 1.0f)) {
            // Both web sides compressed to the same depth below the flange: the web is a rectangle.
            BR = z(1) - z(2);
            if (TOST.TW3 < 0.0f) return Step::End;
            if (TOST.TW3 > 0.0f) return Step::WebRectangleWithoutModuli;
            return Step::WebRectangle;
        }
    }
    // The web below the flange between the cut points. bN is not appended a second time where it lies off
    // the web foot: a repeated corner adds no side.
    Koor& k = KOOR;
    k.NN = 4;
    take(1, 1);
    take(2, 2);
    take(3, IZZ + 1);
    take(4, IZZ + 2);
    plate_moduli(2);
    if (!potential()) return Step::End;
    if (accurate_result() || within_3()) return TOST.TW3 < 0.0f ? Step::End : Step::PlateTwoStore;
    if (k.NN < 4) return Step::End;
    if (k.NN == 4) return eq(k.YY(1), k.YY(4)) ? Step::TwoSidedTrim : Step::WebTrim;
    return eq(k.XX(3), k.XX(4)) ? Step::WebTrim : Step::TwoSidedTrim;
}

Step Split::web_rectangle_without_moduli() {
    const int n = N();
    Koor& k = KOOR;
    k.NN = 4;
    take(1, 1);
    take(2, 2);
    take(3, n - 1);
    take(4, n);
    BR = z(1) - z(2);
    VENANT(BR, 0.0f, STB, 0.0f, TOST.TW2);
    TOWE.TWS2 = 0.0f;
    TOWE.TWM2 = 0.0f;
    store_plate_polygon(2);
    ALDI.XZ2(k.NN + 1) = BR;
    ALDI.YZ2(k.NN + 1) = STB;
    TOWE.XM2 = (k.XX(1) + k.XX(4)) / 2.0f;
    TOWE.YM2 = (k.YY(1) + k.YY(2)) / 2.0f;
    return Step::End;
}

Step Split::continuation3() {
    TOST.TW1 = mean();
    return Step::Continuation3Web;
}

Step Split::continuation3_web() {
    Koor& k = KOOR;
    if (STB - DX <= 0.0095f) {
        // The cut point lies within 9.5 mm of the web side: the web without it.
        IZ = 2;
        k.NN = 4;
        return Step::Continuation3Plate;
    }
    IZ = 1;
    switch (sign(y(3) - y(2))) {
        case -1:
            IZ = k.NN;
            break;
        case 1:
            break;
        default:
            return Step::FailureA;
    }
    copy_corner(3, IZ);  // the cut point P of the flange plate
    k.NN = 5;
    IZ = 3;
    return Step::Continuation3Plate;
}

Step Split::continuation3_plate() {
    take(1, 1);
    take(2, 2);
    take(IZ + 1, IZZ + 1);
    take(IZ + 2, IZZ + 2);
    plate_moduli(2);
    if (!potential()) return Step::End;
    if (!accurate_result()) return Step::TwoSidedTrim;
    return cont3_accepted();
}

Step Split::cont3_accepted() {
    if (TOST.TW1 > 0.0f) return TOST.TW3 < 0.0f ? Step::End : Step::PlateTwoStore;
    if (TOST.TW3 < 0.0f) return Step::ErrorBlock;
    // No flange plate accepted: with a bottom flange settled, the web and the top flange of the I follow.
    if (TOST.TW3 > 0.0f) return Step::WebAndTopFlange;
    return Step::PlateTwoStore;
}

Step Split::two_sided_trim() {
    const int n = N();
    Koor& k = KOOR;
    int& NN = k.NN;
    // The cuts run across the web from its sides: a polygon that does not lie in the web (a flange piece
    // handed over as the body of a T) has no wedge to cut there, and a cut would leave the body.
    for (int i = 1; i <= NN; ++i)
        if (k.XX(i) < yb(1) - 0.001f || k.XX(i) > yb(8) + 0.001f) return Step::FailureA;
    DX = 0.2f * STB;
    auto double_corner3 = [&] {
        for (int j = NN; j >= 3; --j) copy_corner(j + 1, j);
        NN += 1;
    };
    enum class Branch { Left, Right } branch = Branch::Right;
    auto by_sign = [&] {
        switch (sign(k.YY(2) - k.YY(4))) {
            case -1:
                branch = Branch::Left;
                return true;
            case 1:
                branch = Branch::Right;
                return true;
            default:
                return false;
        }
    };
    if (NN == 4) {
        double_corner3();
        switch (sign(k.YY(2) - k.YY(4))) {
            case -1:
                copy_corner(3, 2);
                branch = Branch::Left;
                break;
            case 1:
                branch = Branch::Right;
                break;
            default:
                return Step::FailureA;
        }
    } else if (NN == 5 && !eq(y(n), yb(8))) {
        double_corner3();
        branch = Branch::Right;
    } else if (NN >= 5) {
        if (!by_sign()) return Step::FailureA;
    } else {
        return Step::FailureA;
    }

    // Each pass cuts the thin wedges off at DX from the web side by level edges; DX grows until the result
    // is accurate or the cut would take the whole web width.
    for (;;) {
        if (!(DX < STB)) return Step::FailureA;
        bool evaluate = false, second = false;
        if (branch == Branch::Right) {
            DXX = k.XX(4) - k.XX(3);
            if (DX > DXX) {
                const float y3 = k.YY(4) + (DX - DXX) * (k.YY(2) - k.YY(3)) / (STB - DXX);
                k.YY(3) = y3;
                k.YY(4) = y3;
                ALDI.YYD(4) = DYNUL;
                k.XX(3) = k.XX(4) - DX;
                if (NN <= 5 && eq(z(1), z(n))) {
                    evaluate = true;
                } else {
                    if (NN <= 5) {
                        NN = 6;
                        copy_corner(6, 1);
                    }
                    second = true;
                }
            } else if (eq(y(n), yb(8))) {
                if (!eq(z(1), z(n))) {
                    NN = 6;
                    copy_corner(6, 1);
                    second = true;
                }
            } else {
                second = true;
            }
            if (second) {
                DXX = k.XX(6) - k.XX(1);
                if (DX > DXX) {
                    const float y6 = k.YY(1) - (DX - DXX) * (k.YY(6) - k.YY(5)) / (STB - DXX);
                    k.YY(6) = y6;
                    k.YY(1) = y6;
                    ALDI.YYD(6) = DYNUL;
                    k.XX(6) = k.XX(1) + DX;
                    evaluate = true;
                }
            }
        } else {
            DXX = k.XX(3) - k.XX(2);
            if (DX > DXX) {
                const float y3 = k.YY(2) + (DX - DXX) * (k.YY(4) - k.YY(3)) / (STB - DXX);
                k.YY(3) = y3;
                k.YY(2) = y3;
                ALDI.YYD(3) = DYNUL;
                k.XX(3) = k.XX(2) + DX;
                if (NN <= 5 && eq(z(1), z(n))) {
                    evaluate = true;
                } else {
                    if (NN <= 5) {
                        NN = 6;
                        copy_corner(6, 5);
                    }
                    second = true;
                }
            } else if (eq(y(n), yb(8))) {
                if (!eq(z(1), z(n))) {
                    NN = 6;
                    copy_corner(6, 5);
                    second = true;
                }
            } else {
                second = true;
            }
            if (second) {
                DXX = k.XX(6) - k.XX(5);
                if (DX > DXX) {
                    const float y6 = k.YY(5) - (DX - DXX) * (k.YY(6) - k.YY(1)) / (STB - DXX);
                    k.YY(6) = y6;
                    k.YY(5) = y6;
                    ALDI.YYD(6) = DYNUL;
                    k.XX(6) = k.XX(5) - DX;
                    evaluate = true;
                }
            }
        }
        if (evaluate) {
            if (!potential()) return Step::End;
            plate_moduli(2);
            if (accurate_result()) return cont3_accepted();
        }
        DX = DX + 0.1f * STB;
        if (!by_sign()) return Step::FailureA;
    }
}

Step Split::trim_after_remnant() {
    Koor& k = KOOR;
    auto accepted = [&] {
        if (TOST.TW3 < 0.0f) return Step::FailureA;
        return Step::PlateTwoStore;
    };
    plate_moduli(2);
    if (DDX > 0.0095f) {
        if (!potential()) return Step::End;
        if (accurate_result()) return accepted();
    }
    const float w = (IZ == 0) ? k.XX(3) - k.XX(4) : k.XX(4) - k.XX(1);
    STB = w;
    DX = 0.2f * w;
    if (!(DX > 0.01f)) DX = 0.01f;
    // The web wedge under the flange remnant is cut where it is DX wide; DX grows until the result is
    // accurate or the cut would take the whole width.
    for (;;) {
        if (!(DX < w)) return Step::FailureA;
        if (IZ == 0) {
            DXX = k.XX(2) - k.XX(1);
            if (DXX < DX) {
                k.YY(2) = k.YY(2) + (DX - DXX) * (k.YY(3) - k.YY(2)) / (w - DXX);
                k.YY(1) = k.YY(2);
                k.XX(1) = k.XX(2) - DX;
                if (!potential()) return Step::End;
                if (accurate_result()) return accepted();
            }
        } else {
            DXX = k.XX(3) - k.XX(2);
            if (DXX < DX) {
                k.YY(2) = k.YY(2) + (DX - DXX) * (k.YY(1) - k.YY(2)) / (w - DXX);
                k.YY(3) = k.YY(2);
                k.XX(3) = k.XX(2) + DX;
                if (!potential()) return Step::End;
                if (accurate_result()) return accepted();
            }
        }
        DX = DX + 0.1f * w;
    }
}

}  // namespace talvor::split
