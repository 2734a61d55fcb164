// Split of the cracked compression body of an I on the bottom-flange side: the compressed part of the bottom
// flange as plate 3, the web and the top flange above it, or the rest handed over as a T; and the store and
// dispatch of plate 3 that the I and the inverted T share.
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

void Split::shift_body(int k) {
    const int count = std::min(5, N() - k);
    keep_corners(k + 1, count < 1 ? 1 : count);
}

void Split::last_of_entry_as_fifth() {
    // ND = 5 with b5 := the body's last corner.
    const int n = N();
    if (n < 5) return;
    KOTO.XD(5) = y(n);
    KOTO.YD(5) = z(n);
    ALDI.YBD(5) = r(n);
    KOTO.ND = 5;
}

Step Split::bottom_select() {
    NO = 0;
    JECK = 10;
    const int n = N();
    if (n == 8 && NXL == 8) {
        if (eq(z(1), z(8))) {
            PROBE = 5;
            return Step::Probe;
        }
        return Step::WholeBodyTest;
    }
    switch (n) {
        case 8:
            return case8_i();
        case 9:
            return case9_i();
        case 10:
            return case10_i();
        case 11:
            return case11_i();
        case 12:
            return case12_i();
        default:
            return n > 12 ? case13_i() : Step::WholeBodyTest;
    }
}

Step Split::whole_body_test() {
    const int n = N();
    bool low = true;
    for (int i = 1; i <= n; ++i)
        if (!(z(i) + 3.01f * STB >= zb(10))) low = false;
    if (low) {
        KOOR.NN = n;
        take_range(1, 1, n);
        if (!evaluate_plate3()) return Step::End;
        if (accurate_result() || within_3()) {
            TOST.TW3 = mean();
            return accepted_whole_bottom();
        }
    }
    return Step::PartialBottom;
}

Step Split::accepted_whole_bottom() {
    TOWE.XM3 = TOST.XME;
    TOWE.YM3 = TOST.YME;
    store_potential(3);
    // With a top-flange polygon prepared, the top flange follows; otherwise plate 3 is the only plate.
    return NO != 0 ? Step::TopFlangePrepared : Step::End;
}

Step Split::partial_bottom() {
    const int n = N();
    Koor& k = KOOR;
    bool right = false;
    if (n == 6) {
        if (z(3) < z(4)) {
            DDX = (y(2) - y(3)) / (z(2) - z(3));
            DX = DDX * (z(4) - z(3));
            IZ = 3;
            right = true;
        }
    } else if (n > 6) {
        return Step::FailureA;
    } else if (eq(y(1), yb(10))) {
        DDX = (y(n) - y(1)) / (z(n) - z(1));
        DX = DDX * (z(2) - z(1));
        IZ = 1;
        right = true;
    }
    // The cut runs from the body corner on a web side down to the bottom flange: P is measured from that
    // web side. A body without its corner there (the neutral axis outside the web) is no partial bottom
    // flange.
    if (right ? !at(IZ, 10) : (n < 5 || !at(4, 3))) return Step::FailureA;
    k.NN = n;
    take_range(1, 1, n);
    if (right) {
        put(IZ, yb(10) + DX, zb(10), DYNUL);
        JUMP = 1;
    } else {
        DDX = (y(5) - y(4)) / (z(5) - z(4));
        DX = DDX * (z(3) - z(4));
        put(4, yb(3) + DX, zb(3), DYNUL);
        JUMP = 2;
    }
    if (!evaluate_plate3()) return Step::End;
    if (!accurate_result()) return Step::FailureA;
    TOST.TW3 = mean();
    if (std::fabs(DX) >= 0.4f * STB) {
        TOWE.XM3 = TOST.XME;
        TOWE.YM3 = TOST.YME;
        store_potential(3);
        return Step::WebTriangle;
    }
    // The web part above the cut is too narrow for a plate: left out.
    return accepted_whole_bottom();
}

Step Split::web_triangle() {
    Koor& k = KOOR;
    k.NN = 3;
    if (JUMP == 1) {
        put(2, yb(10) + DX, zb(10), DYNUL);
        if (IZ == 1) {
            take(1, 2);
            take(3, 1);
        } else if (IZ == 3) {
            take(1, 4);
            take(3, 3);
        } else {
            return Step::FailureA;
        }
    } else {
        put(1, yb(3) + DX, zb(3), DYNUL);
        take(2, 3);
        take(3, 4);
    }
    if (const auto s = web_plate_kept(Step::TopFlangePrepared)) return *s;
    // The triangle's apex is cut off level, wider in every pass until accurate or the whole width is taken.
    if (DDX == 0.0f) return Step::FailureA;
    const float w = k.XX(1) - k.XX(2);
    STB = w;
    DX = std::max(0.2f * w, 0.01f);
    const float apex = k.YY(3);
    k.NN = 4;
    copy_corner(4, 3);
    ALDI.YYD(4) = DYNUL;
    for (;;) {
        if (!(DX < std::fabs(w))) return Step::FailureA;
        k.YY(3) = apex + DX / std::fabs(DDX);
        k.YY(4) = k.YY(3);
        if (DDX < 0.0f) k.XX(3) = k.XX(4) - DX;
        if (DDX > 0.0f) k.XX(4) = k.XX(3) + DX;
        if (const auto s = web_plate_kept(Step::TopFlangePrepared)) return *s;
        DX = DX + 0.1f * w;
    }
}

Step Split::top_flange_prepared() {
    if (NO == 0) return Step::End;
    Koor& k = KOOR;
    k.NN = NO;
    for (int i = 1; i <= NO; ++i) {
        k.XX(i) = ALDI.XZ1(i);
        k.YY(i) = ALDI.YZ1(i);
    }
    if (!potential()) return Step::End;
    if (!accurate_result()) return Step::ErrorBlock;
    TOST.TW1 = mean();
    store_potential(1);
    return Step::End;
}

Step Split::prepare_top_flange(int iz) {
    // The top flange b(iz+1)..b(iz+NOG), all NOG corners for its polygon and its moduli.
    if (NOG <= 0 || !have(iz + 1, iz + NOG)) return Step::FailureA;
    Koor& k = KOOR;
    k.NN = NOG;
    take_range(1, iz + 1, iz + NOG);
    plate_moduli(1);
    for (int i = 1; i <= NOG; ++i) {
        ALDI.XZ1(i) = k.XX(i);
        ALDI.YZ1(i) = k.YY(i);
    }
    NO = NOG;
    if (iz == 0)
        shift_body(4);
    else if (iz == 1)
        shift_body(5);
    else
        last_of_entry_as_fifth();
    return Step::WholeBodyTest;
}

Step Split::case8_i() {
    const int n = N();
    II = 2;
    if (NST == 0) return step12();
    if (eq(y(1), yb(1))) {
        if (z(n - 1) > zb(4)) {
            IZ = 3;
            return Step::TwoRuns;
        }
        if (eq(z(4), zb(4))) return Step::LeftBottomCut;
        last_of_entry_as_fifth();
        return Step::WholeBodyTest;
    }
    if (z(1) > zb(3)) {
        IZ = 2;
        return Step::TwoRuns;
    }
    if (eq(z(n), z(n - 1))) return step12();
    IZ = 3;
    II = 0;
    if (std::fabs(z(1) - zb(6)) <= 0.001f * std::fabs(zb(6))) return Step::RightBottomCut;
    shift_body(3);
    return Step::WholeBodyTest;
}

Step Split::case9_i() {
    const float eighth = (BRO - STB) / 8.0f;
    IZ = 4;
    if (at(1, 3) && level(1, 3)) {
        if (eq(z(5), zb(9))) {
            IZ = 1;
            II = 4;
            return Step::TwoRuns;
        }
        shift_body(4);
        return Step::WholeBodyTest;
    }
    if (at(1, 1)) {
        if (eq(y(8), y(9))) {
            if (z(5) > zb(4)) {
                II = 2;
                IZ = at(5, 3) ? 4 : 3;
            } else {
                II = 3;
                IZ = 3;
            }
            return Step::TwoRuns;
        }
        if (at(N() - 1, 10) && level(N() - 1, 10)) {
            if (eq(z(4), zb(4))) {
                II = 4;
                IZ = 3;
                return Step::TwoRuns;
            }
            last_of_entry_as_fifth();
            return Step::WholeBodyTest;
        }
        if (y(8) - eighth - y(7) <= 0.0f) {
            last_of_entry_as_fifth();
            return Step::WholeBodyTest;
        }
        return prepare_top_flange(4);
    }
    if (y(2) - eighth - y(1) <= 0.0f) {
        shift_body(4);
        return Step::WholeBodyTest;
    }
    return prepare_top_flange(0);
}

Step Split::case10_i() {
    const float eighth = (BRO - STB) / 8.0f;
    if (at(9, 10)) {
        if (at(8, 10)) {
            II = 5;
            IZ = 3;
            return Step::TwoRuns;
        }
        if (y(8) - eighth - y(7) > 0.0f) return prepare_top_flange(4);
        last_of_entry_as_fifth();
        return Step::WholeBodyTest;
    }
    if (!at(1, 3)) {
        II = 4;
        IZ = 3;
        return Step::TwoRuns;
    }
    if (at(2, 3)) {
        II = 5;
        IZ = 1;
        return Step::TwoRuns;
    }
    if (y(3) - eighth - y(2) <= 0.0f) {
        shift_body(5);
        return Step::WholeBodyTest;
    }
    return prepare_top_flange(1);
}

Step Split::case11_i() {
    II = 5;
    IZ = (at(1, 1) || level(1, 1)) ? 3 : 2;
    return Step::TwoRuns;
}

Step Split::case12_i() {
    if (level(4, 4) && level(9, 9)) return Step::Torwid1AtOnce;
    if (!at(3, 3)) {
        II = 5;
        IZ = 4;
    } else {
        II = 6;
        IZ = (at(10, 10) || eq(z(N()), z(1))) ? 3 : 2;
    }
    return Step::TwoRuns;
}

Step Split::case13_i() {
    if (level(4, 4) && level(10, 9)) {
        II = 7;
        IZ = 3;
    } else {
        II = 6;
        IZ = at(3, 3) ? 3 : 4;
    }
    return Step::TwoRuns;
}

Step Split::right_bottom_cut() {
    const int n = N();
    if (n < 4) return Step::FailureA;
    DX = (zb(3) - z(1)) * (y(n) - y(1)) / (z(n) - z(1));
    KOOR.NN = 5;
    put(1, y(1) + DX, zb(3), DYNUL);
    take_range(2, n - 3, n);
    return probe_result();
}

Step Split::left_bottom_cut() {
    const int n = N();
    if (n < 5) return Step::FailureA;
    DX = (zb(3) - z(n - 1)) * (y(n) - y(n - 1)) / (z(n) - z(n - 1));
    KOOR.NN = 5;
    take_range(1, 1, 3);
    put(4, y(n - 1) + DX, zb(3), r(n));
    take(5, n);
    II = -1;
    return probe_result();
}

Step Split::two_runs() {
    const int n = N();
    Koor& k = KOOR;
    if (!have(1, IZ) || II + IZ + 1 > n + 1 || n - II < 3) return Step::FailureA;
    k.NN = n - II;
    take_range(1, 1, IZ);
    take_range(IZ + 1, II + IZ + 1, n);
    plate_moduli(3);
    if (k.NN >= 5 && eq3(k.YY(2) / k.YY(3), 1.0f) && eq3(k.YY(2) / k.YY(5), 1.0f)) {
        // The upper face of the flange part is level: a rectangle.
        BR = k.XX(k.NN) - k.XX(1);
        DK = k.YY(1) - k.YY(2);
        VENANT(BR, 0.0f, DK, 0.0f, TOST.TW3);
        TOWE.XM3 = (k.XX(1) + k.XX(k.NN)) / 2.0f;
        TOWE.YM3 = (k.YY(1) + k.YY(2)) / 2.0f;
        store_plate_polygon(3);
        ALDI.XZ3(k.NN + 1) = BR;
        ALDI.YZ3(k.NN + 1) = DK;
        return Step::Plate3Dispatch;
    }
    if (!potential()) return Step::End;
    return accurate_result() ? Step::Plate3Store : Step::InaccurateBottom;
}

Step Split::plate3_store() {
    TOST.TW3 = mean();
    TOWE.XM3 = TOST.XME;
    TOWE.YM3 = TOST.YME;
    return Step::Plate3StoreStep;
}

Step Split::plate3_store_step() {
    store_plate_polygon(3);
    TOWE.TWS3 = TOST.TWS;
    TOWE.TWM3 = TOST.TWM;
    return Step::Plate3Dispatch;
}

Step Split::plate3_dispatch() {
    if (LUMK <= 0 || NST == 0) return Step::CommitByII;
    return Step::RestOfBody;
}

Step Split::rest_of_body() {
    const int n = N();
    Koor& k = KOOR;
    JUMP = 2;
    auto last_is = [&](int nd, int plate_corner) {
        KOTO.ND = nd;
        KOTO.XD(nd) = ALDI.XZ3(plate_corner);
        KOTO.YD(nd) = ALDI.YZ3(plate_corner);
        ALDI.YBD(nd) = DYNUL;
    };
    switch (II) {
        case 0:
            if (n - 2 < 1) return Step::FailureA;
            last_is(n - 2, 1);
            return Step::HandOverT;
        case -1:
            if (n - 2 < 1) return Step::FailureA;
            keep_corners(3, n - 2);
            last_is(n - 2, 4);
            return Step::HandOverT;
        case 1:
            if (ND0 > 8) {
                keep_corners(3, 6);
                last_is(6, 4);
            } else {
                KOTO.ND = 6;
            }
            return Step::HandOverT;
        case 2:
            if (!have(IZ, IZ + 3)) return Step::FailureA;
            k.NN = 4;
            take_range(1, IZ, IZ + 3);
            if (eq3((k.YY(1) - k.YY(2)) / (k.YY(4) - k.YY(3)), 1.0f)) {
                BR = k.YY(1) - k.YY(2);
                VENANT(BR, 0.0f, STB, 0.0f, TOST.TW2);
                plate_moduli(2);
                store_plate_polygon(2);
                ALDI.XZ2(5) = BR;
                ALDI.YZ2(5) = STB;
                TOWE.XM2 = (k.XX(1) + k.XX(4)) / 2.0f;
                TOWE.YM2 = (k.YY(1) + k.YY(2)) / 2.0f;
                return Step::TopFlangeCounters;
            }
            return Step::WebPotential;
        case 3:
            return web_rectangle_on_foot();
        default:
            break;
    }
    if (II >= 5 && (n == 11 || n == 12)) {
        const int nd = n - II + (n == 11 ? 1 : 2);
        if (nd < 1 || !have(IZ, IZ + nd - 1)) return Step::FailureA;
        keep_corners(IZ, nd);
        return Step::HandOverT;
    }
    const int a = NOG + IZ + 2, b = NOG + IZ + 3;
    if (!have(IZ, IZ + 1) || !have(a, b)) return Step::FailureA;
    k.NN = 4;
    take(1, IZ);
    take(2, IZ + 1);
    take(3, a);
    take(4, b);
    return Step::WebPotential;
}

// The web rectangle of a body that holds the web foot b3 and two cut points above it (II = 3), with its own
// polygon (centred on the web, as the centred web rectangle of the T) and its moduli.
Step Split::web_rectangle_on_foot() {
    const int n = N();
    Koor& k = KOOR;
    if (!have(3, 6) || y(5) == y(4)) return Step::FailureA;
    // The web rectangle on the web foot b3, as high as the mean of the two cut corners above it: b4, b5
    // or b5, b6 as the body's order puts them. Where an outer corner of the top flange that the neutral
    // axis only just leaves in the body stands between the cut points, that pair is no pair of cut
    // points: the cut points on the two web sides are taken.
    if (y(4) < y(5)) {
        RA = 4;
        RB = 5;
    } else {
        RA = 5;
        RB = 6;
    }
    auto cut_point = [&](int i) {
        for (int o = 5; o <= 8; ++o)
            if (at(i, o) && level(i, o)) return false;
        return std::fabs(r(i) - DYNUL) <= 0.001f;
    };
    if (!cut_point(RA) || !cut_point(RB)) {
        for (int i = 4; i < n; ++i) {
            if (at(i, 3) && z(i) < zb(3)) RA = i;
            if (at(i, 10) && z(i) < zb(10)) RB = i;
        }
    }
    BR = z(3) - (z(RA) + z(RB)) / 2.0f;
    k.NN = 4;
    put(1, -STB / 2.0f, z(3), r(3));
    put(2, -STB / 2.0f, z(3) - BR, r(RA));
    put(3, STB / 2.0f, z(3) - BR, r(RB));
    put(4, STB / 2.0f, z(3), r(3));
    plate_moduli(2);
    VENANT(BR, 0.0f, STB, 0.0f, TOST.TW2);
    TOWE.TWS2 = 0.0f;
    TOWE.TWM2 = 0.0f;
    store_plate_polygon(2);
    TOWE.XM2 = yb(3) + STB / 2.0f;
    TOWE.YM2 = z(3) - BR / 2.0f;
    ALDI.XZ2(5) = BR;
    ALDI.YZ2(5) = STB;
    return Step::End;
}

Step Split::web_potential() {
    Koor& k = KOOR;
    if (const auto s = web_plate_kept(Step::TopFlangeCounters)) return *s;
    // The web alone as the body of a T, trimmed; the top flange is read from the body kept here.
    saved = true;
    SN = N();
    for (int i = 1; i <= SN; ++i) {
        SY(i) = y(i);
        SZ(i) = z(i);
        SR(i) = r(i);
    }
    rebuild_outline_as_t();
    KOTO.ND = k.NN;
    for (int i = 1; i <= k.NN; ++i) {
        KOTO.XD(i) = k.XX(i);
        KOTO.YD(i) = k.YY(i);
        ALDI.YBD(i) = ALDI.YYD(i);
    }
    NDK = KOTO.ND;
    NMI = KOTO.ND - 1;
    return Step::TwoSidedTrim;
}

Step Split::web_and_top_flange() {
    keep_web_plate();
    return Step::TopFlangeCounters;
}

Step Split::top_flange_counters() {
    if (NOG <= 0) return Step::End;
    // The top flange is the run of body corners in the top-flange zone, between the web's upper ends. They
    // are read from the I's body: the body kept before the web polygon replaced it, or the body handed over
    // as a T, which holds the same corners from the web foot on (the offset IZ of the I no longer applies).
    const int n = saved ? SN : N();
    auto corner_y = [&](int i) { return saved ? SY(i) : y(i); };
    auto corner_z = [&](int i) { return saved ? SZ(i) : z(i); };
    int first = 0, last = 0;
    for (int i = 1; i <= n; ++i) {
        if (!in_top_flange(corner_y(i), corner_z(i))) {
            if (first > 0) break;
            continue;
        }
        if (first == 0) first = i;
        last = i;
    }
    if (first == 0) return Step::End;
    // A run of one or two corners (cut points on a sloped underside) is no polygon: the web's upper corners
    // close it where they are in the body.
    if (last - first < 2) {
        if (first > 1 && corner_z(first - 1) <= top_level + 0.001f) --first;
        if (last < n && corner_z(last + 1) <= top_level + 0.001f) ++last;
    }
    if (last - first < 2 || last - first + 1 > 13) return Step::End;
    Koor& k = KOOR;
    k.NN = last - first + 1;
    for (int i = first; i <= last; ++i) {
        if (saved)
            put(i - first + 1, SY(i), SZ(i), SR(i));
        else
            take(i - first + 1, i);
    }
    // Corners on one line (the neutral axis along the flange underside) enclose nothing: no plate.
    float twice_area = 0.0f;
    for (int i = 1; i <= k.NN; ++i) {
        const int j = i < k.NN ? i + 1 : 1;
        twice_area += k.XX(i) * k.YY(j) - k.XX(j) * k.YY(i);
    }
    if (std::fabs(twice_area) < 1e-6f) return Step::End;
    plate_moduli(1);
    if (!potential()) return Step::End;
    // Accepted without an accuracy test; a failed solution (no constants) is no result at all.
    if (TOST.TWS < 0.0f || TOST.TWM <= 0.0f) return Step::ErrorBlock;
    TOST.TW1 = mean();
    store_potential(1);
    return Step::End;
}

Step Split::hand_over_t() {
    rebuild_outline_as_t();
    const int n = N();
    if (n >= 6) return case_of_six_or_more();
    if (n == 5) return Step::Case5;
    if (n == 4) return Step::Case4;
    return Step::FailureA;
}

}  // namespace talvor::split
