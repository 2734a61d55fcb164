// Split of the cracked compression body of an I: the compressed part of the bottom flange becomes plate 3
// (or is dropped), the body keeps the rest and the outline is rebuilt as the T of web and top flange, or the
// body is regularised for the fixed corner lists.
#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "torsion/cracked_body_split.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"
#include "torsion/regular_contours.h"

namespace talvor::split {

bool Split::at(int b, int o) {
    return eq(y(b), yb(o));
}
bool Split::level(int b, int o) {
    return eq(z(b), zb(o));
}
bool Split::have(int first, int last) {
    return first >= 1 && first <= last && last <= N();
}

// The top-flange zone of the I: at or above the web's upper corners o4, o9, those two excluded (they
// belong to the web plate), so that the zone's corners are the body corners between the web's upper ends.
bool Split::in_top_flange(float yv, float zv) const {
    return zv <= top_level + 0.001f && !eq(yv, web_left) && !eq(yv, web_right);
}

void Split::classify() {
    top_level = zb(4);
    web_left = yb(4);
    web_right = yb(9);
    NUG = NOG = NXL = NXR = NSL = NSZL = NSR = NSZR = 0;
    for (int i = 1; i <= N(); ++i) {
        const float zi = z(i), yi = y(i);
        if (zi >= zb(3) - 0.001f) ++NUG;
        if (in_top_flange(yi, zi)) ++NOG;
        if (yi <= yb(4) + 0.001f && !at(i, 4)) ++NXL;
        if (yi >= yb(9) - 0.001f && !at(i, 9)) ++NXR;
        if ((at(i, 3) && level(i, 3)) || (at(i, 4) && level(i, 4))) ++NSL;
        if (at(i, 3) && zb(4) < zi && zi < zb(3)) ++NSZL;
        if ((at(i, 9) && level(i, 9)) || (at(i, 10) && level(i, 10))) ++NSR;
        if (at(i, 9) && zb(9) < zi && zi < zb(10)) ++NSZR;
    }
    NST = NSR + NSL + NSZR + NSZL;
}

void Split::rotate_last_first() {
    Koto& o = KOTO;
    const int n = o.ND;
    const float yl = o.XD(n), zl = o.YD(n), rl = ALDI.YBD(n);
    for (int j = n; j > 1; --j) {
        o.XD(j) = o.XD(j - 1);
        o.YD(j) = o.YD(j - 1);
        ALDI.YBD(j) = ALDI.YBD(j - 1);
    }
    o.XD(1) = yl;
    o.YD(1) = zl;
    ALDI.YBD(1) = rl;
}

void Split::rebuild_outline_as_t() {
    Koto& o = KOTO;
    o.NB = 8;
    for (int i = 1; i <= 8; ++i) {
        o.XB(i) = o.XB(i + 2);
        o.YB(i) = o.YB(i + 2);
    }
    NDK = o.ND;
    NMI = o.ND - 1;
}

// The body keeps count corners from b(first) on.
void Split::keep_corners(int first, int count) {
    Koto& o = KOTO;
    for (int i = 1; i <= count; ++i) {
        o.XD(i) = o.XD(first + i - 1);
        o.YD(i) = o.YD(first + i - 1);
        ALDI.YBD(i) = ALDI.YBD(first + i - 1);
    }
    o.ND = count;
}

Step Split::after_rotation() {
    // A body turned round once completely without finding its case has none.
    if (++rotations > N()) return Step::FailureA;
    rotate_last_first();
    if (N() < 13) return Step::ISelect;
    return N() == 13 ? Step::R13 : Step::R14;
}

Step Split::i_select() {
    classify();
    const int n = N();
    const float q = (zb(1) - zb(2)) / 4.0f;
    if (n == 8) {
        if (NXR == 8 && NXL + NST == 0) return step12();
        if (NXL == 8 && NXR + NST == 0) {
            PROBE = 5;
            return Step::Probe;
        }
        if (NXR >= 4 && NSR == 2 && NSL == 0 && NSZL == 0 && NSZR == 0) {
            if (LUMK == 0) return step11();
            II = 0;
            return Step::RightBottomCut;
        }
        if (NXL >= 4 && NSL == 2 && NSR == 0 && NSZL == 0 && NSZR == 0) {
            if (LUMK == 0) {
                PROBE = 2;
                return Step::Probe;
            }
            return Step::LeftBottomCut;
        }
    }
    if (n >= 11 && z(1) > zb(3) && std::fabs(z(n) / z(1) - 1.0f) > 0.0001f && level(n, 1)) {
        if (++rotations > n) return Step::FailureA;
        rotate_last_first();
    }
    if (LUMK > 0) return Step::BottomSelect;
    if ((n == 9 || n == 10) && (NUG == 1 || NUG == 2)) {
        if (at(n, 10))
            drop_corner(1);
        else
            KOTO.ND -= 1;
        return Step::RebuildT;
    }
    if (n < 7) return Step::RebuildT;
    if (n == 7) {
        if (at(1, 1)) {
            IZ = 3;
            IZZ = 3;
            return Step::CommitA;
        }
        if (at(7, 12)) {
            IZ = 3;
            return Step::CommitB;
        }
        return Step::RebuildT;
    }
    if (at(1, 3)) {
        if (at(n, 10)) return Step::RebuildT;
        if (at(n, 12)) {
            IZ = 3;
            if (n < 10) return Step::CommitB;
            if (n == 10) {
                if (!eq(y(8), y(7))) return Step::CommitB;
                if (z(10) - q >= z(9)) {
                    // The cut point of the probe lies where the neutral axis from b1 meets the web-foot
                    // level.
                    DX = (zb(3) - z(1)) * (y(n) - y(1)) / (z(n) - z(1));
                    PROBE = 3;
                    PROBE_IZ = 4;  // four corners
                    return Step::Probe;
                }
                return step10();
            }
            if (n == 11) return eq(y(9), y(8)) ? step10() : Step::CommitB;
            if (n == 12) return Step::CommitB;
            return Step::FailureA;
        }
        if (z(n) > zb(11)) return at(n - 3, 10) ? step13() : step12();
        return Step::FormC;
    }
    if (at(1, 1)) {
        if (level(1, 2) && n == 12) return after_rotation();
        if (level(n, 12) && n == 12) return step14();
        if (at(n, 10)) {
            IZ = 3;
            IZZ = 3;
            if (n < 10) return Step::CommitA;
            if (n == 10) {
                if (eq(y(3), y(4)) && z(1) - q >= z(2)) {
                    PROBE = 2;
                    return Step::Probe;
                }
                return eq(y(3), y(4)) ? step15() : Step::CommitA;
            }
            if (n == 11) return eq(y(3), y(4)) ? step15() : Step::CommitA;
            return Step::CommitA;
        }
        if (at(n, 12)) {
            if (n == 10) return Step::Torwid1AtOnce;
            if (n < 10) {
                IZ = 3;
                IZZ = 3;
                switch (sign(z(n) - z(1))) {
                    case -1:
                        return Step::CommitA;
                    case 1:
                        return Step::CommitB;
                    default:
                        return Step::FailureA;
                }
            }
            if (n == 11) {
                PROBE = 4;
                switch (sign(z(1) - z(n))) {
                    case -1:
                        PROBE_IZ = 2;
                        return Step::Probe;
                    case 1:
                        PROBE_IZ = 3;
                        return Step::Probe;
                    default:
                        return Step::Torwid1AtOnce;
                }
            }
            return Step::Torwid1AtOnce;
        }
        if (n < 11) return level(1, 2) ? Step::FormA : step16();
        if (n == 11) return at(3, 3) ? step17() : step19();
        if (n == 12) return step14();
        if (n == 13) {
            if (at(12, 12)) return Step::Torwid1AtOnce;
            if (at(12, 10)) return step18();
            return Step::R8;
        }
        return Step::R14;
    }
    switch (sign(z(1) - zb(3))) {
        case -1:
            if (eq(z(n), z(n - 1))) return level(5, 10) ? step11() : step12();
            IZ = 3;
            return Step::CommitB;
        case 1:
            if (n < 11) return Step::FormA;
            if (n == 11) {
                if (z(11) - q >= z(10)) {
                    PROBE = 4;
                    PROBE_IZ = 2;
                    return Step::Probe;
                }
                return Step::FormA;
            }
            if (n == 12) {
                if (level(3, 3) && level(10, 10)) return Step::Torwid1AtOnce;
                return after_rotation();
            }
            if (n == 13) return after_rotation();
            return Step::R14;
        default:
            return Step::FailureA;
    }
}

// The horizontal run of the neutral-axis line from b1 to the level of the web foot.
Step Split::step10() {
    const int n = N();
    DX = (zb(3) - z(1)) * (y(n) - y(1)) / (z(n) - z(1));
    if ((yb(10) - y(1)) - DX - 0.0095f <= 0.0f) {
        IZ = 2;
        return Step::CommitB;
    }
    IZ = 1;
    return Step::CommitD;
}

Step Split::step11() {
    const int n = N();
    DX = (zb(3) - z(1)) * (y(n) - y(1)) / (z(n) - z(1));
    if ((yb(10) - y(1)) - DX - 0.0095f <= 0.0f) {
        IZ = 3;
        PROBE = 1;
        return Step::Probe;
    }
    PROBE = 3;
    PROBE_IZ = 5;  // five corners
    return Step::Probe;
}

Step Split::step12() {
    const float w = ((yb(12) - yb(1)) - STB) / 4.0f;
    const int n = N();
    IZ = 4;
    if (y(n - 1) - w - y(n) >= 0.0f) {
        PROBE = 1;
        return Step::Probe;
    }
    return Step::CommitB;
}

Step Split::step13() {
    return step11();
}

Step Split::step14() {
    return at(N() - 1, 10) ? step18() : Step::Torwid1AtOnce;
}

Step Split::step15() {
    const int n = N();
    DX = (zb(3) - z(n)) * (y(1) - y(n)) / (z(1) - z(n));
    IZ = 2;
    IZZ = 2;
    if (DX + (y(n) - yb(3)) - 0.0095f <= 0.0f) return Step::CommitA;
    return Step::CommitC;
}

Step Split::step16() {
    if (eq(z(1), z(N()))) return step18();
    IZ = 3;
    IZZ = 3;
    return Step::CommitA;
}

Step Split::step17() {
    const float q = (zb(1) - zb(2)) / 4.0f;
    if (z(N()) > zb(11)) {
        PROBE = 2;
        return Step::Probe;
    }
    if (z(1) - q >= z(2)) {
        PROBE = 4;
        PROBE_IZ = 3;
        return Step::Probe;
    }
    return Step::FormB;
}

Step Split::step18() {
    if (at(3, 3)) {
        PROBE = 2;
        return Step::Probe;
    }
    return step19();
}

Step Split::step19() {
    const float w = ((yb(12) - yb(1)) - STB) / 4.0f;
    if (y(N()) - w - y(1) < 0.0f) {
        IZ = 4;
        IZZ = 3;
        return Step::CommitA;
    }
    PROBE = 5;
    return Step::Probe;
}

Step Split::probe() {
    const int n = N();
    Koor& k = KOOR;
    switch (PROBE) {
        case 1:
            if (!have(n - 3, n)) return Step::FailureA;
            k.NN = 4;
            take_range(1, n - 3, n);
            II = 4;
            break;
        case 2: {
            if (!have(1, 3)) return Step::FailureA;
            IZZ = 2;
            take_range(1, 1, 3);
            if (n == 10 && !eq(z(1), z(n))) {
                DX = (zb(3) - z(n)) * (y(1) - y(n)) / (z(1) - z(n));
                IZ = 2;
                if (!(DX + (y(n) - yb(3)) - 0.0095f > 0.0f)) return Step::CommitA;
                put(4, y(n) + DX, zb(3), DYNUL);
                k.NN = 4;
                II = 2;
            } else {
                DX = (z(n) - zb(3)) * (y(n - 1) - y(n)) / (z(n) - z(n - 1));
                IZ = 3;
                if (DX + (y(n) - yb(3)) - 0.0095f > 0.0f) {
                    put(4, y(n) + DX, zb(3), DYNUL);
                    take(5, n);
                    k.NN = 5;
                    II = 2;
                } else {
                    take(4, n);
                    k.NN = 4;
                    II = 3;
                }
            }
            break;
        }
        case 3: {
            const int first = PROBE_IZ == 4 ? n - 2 : n - 3;
            if (!have(first, n)) return Step::FailureA;
            put(1, y(1) + DX, zb(3), r(n));
            take_range(2, first, n);
            k.NN = n - first + 2;
            IZ = PROBE_IZ == 4 ? 1 : 2;
            II = 1;
            break;
        }
        case 4: {
            const int given = PROBE_IZ;
            if (!have(1, given) || given + 7 > n) return Step::FailureA;
            take_range(1, 1, given);
            take_range(given + 1, given + 7, n);
            k.NN = n - 6;
            II = 5;
            IZ = 3;
            IZZ = given == 2 ? 1 : 2;
            break;
        }
        default:
            if (!have(1, 3)) return Step::FailureA;
            take_range(1, 1, 3);
            take(4, n);
            k.NN = 4;
            II = 3;
            IZ = 4;
            IZZ = 3;
            break;
    }
    return probe_result();
}

// Plate 3 on the polygon in KOOR with the accuracy test; an inaccurate one goes through the message.
Step Split::probe_result() {
    if (!evaluate_plate3()) return Step::End;
    return accurate_result() ? Step::Plate3Store : Step::InaccurateBottom;
}

// Plate 3's moduli and the potential method on KOOR; false after an abort.
bool Split::evaluate_plate3() {
    plate_moduli(3);
    return potential();
}

Step Split::commit_a() {
    if (plate3_left_out) return keep_upper_part_a();
    // Plate 3 is the body's part at or below the web foot, in body order.
    Koor& k = KOOR;
    k.NN = 0;
    for (int i = 1; i <= N(); ++i)
        if (z(i) >= zb(3) - 0.001f) take(++k.NN, i);
    NZ = k.NN;
    if (!commit_plate3()) return Step::End;
    return keep_upper_part_a();
}

// Plate 3 of a commit on the polygon in KOOR, stored without an accuracy test. A sliver of fewer than three
// corners, or a polygon for which the potential method finds no solution, has no constant: it is left out
// rather than stored with the failure values. False after an abort.
bool Split::commit_plate3() {
    if (KOOR.NN >= 3) {
        if (!evaluate_plate3()) return false;
        if (TOST.TWS >= 0.0f && TOST.TWM > 0.0f) {
            TOST.TW3 = mean();
            store_potential(3);
            return true;
        }
    }
    Towe& w = TOWE;
    w.ES3 = w.ET3 = w.EO3 = w.EU3 = 0.0f;
    w.ZN3 = 0.0f;
    TOST.TW3 = 0.0f;
    return true;
}

// The body keeps its corners after the first IZZ, N - IZ of them.
Step Split::keep_upper_part_a() {
    const int n = N() - IZ;
    if (n < 1) return Step::FailureA;
    keep_corners(IZZ + 1, n);
    return Step::RebuildT;
}

Step Split::commit_b() {
    const int n0 = N();
    if (!plate3_left_out) {
        NZ = NUG;
        if (NZ < 1 || NZ > n0) return Step::FailureA;
        // The last NZ corners are the bottom flange part only when the body ends in it.
        for (int i = n0 - NZ + 1; i <= n0; ++i)
            if (z(i) < zb(3) - 0.001f) return Step::FailureA;
        KOOR.NN = NZ;
        take_range(1, n0 - NZ + 1, n0);
        if (!commit_plate3()) return Step::End;
    }
    if (n0 - IZ < 1) return Step::FailureA;
    KOTO.ND = n0 - IZ;
    return Step::RebuildT;
}

Step Split::commit_c() {
    // The bottom part is given up without a plate.
    const int n0 = N();
    const float y_last = y(n0), r_last = r(n0);
    const int n = n0 - IZ;
    if (n < 1) return Step::FailureA;
    keep_corners(IZZ + 1, n);
    if (DX + (y_last - y(n)) + 0.0105f < 0.0f) {
        KOTO.ND = n + 1;
        KOTO.XD(n + 1) = y_last + DX;
        KOTO.YD(n + 1) = zb(3);
        ALDI.YBD(n + 1) = r_last;
    }
    return Step::RebuildT;
}

Step Split::commit_d() {
    const int n0 = N();
    int n = 0;
    if (DX > 0.0105f) {
        n = n0 - IZ;
        if (n < 1) return Step::FailureA;
        KOTO.XD(n) = y(1) + DX;
    } else {
        n = n0 - IZ - 1;
        if (n < 1) return Step::FailureA;
    }
    KOTO.ND = n;
    KOTO.YD(n) = zb(10);
    ALDI.YBD(n) = DYNUL;
    return Step::RebuildT;
}

Step Split::commit_by_ii() {
    switch (II) {
        case 1:
            return Step::CommitD;
        case 2:
            return Step::CommitC;
        case 4:
            return Step::CommitB;
        case 3:
        case 5:
            return Step::CommitA;
        default:
            return Step::FailureA;  // no commit belongs to this road
    }
}

Step Split::rebuild_t() {
    rebuild_outline_as_t();
    keep_widths = true;
    return Step::TDispatch;
}

// The web and the top flange o4..o9 of the I stand at b(first+1)..b(first+6): the eight corners from
// b(first) on are the T of the fixed corner lists.
bool Split::t_lists_fit(int first) {
    if (!have(first, first + 7)) return false;
    for (int j = 1; j <= 6; ++j)
        if (!at(first + j, 3 + j) || !level(first + j, 3 + j)) return false;
    return true;
}

Step Split::rebuild_for_torwid1(int form) {
    const int n0 = N();
    const float zmid = (z(1) + z(n0)) / 2.0f;
    // A body that does not hold the web and the top flange at the places of the form would become a
    // polygon that is no T (or leaves the outline): no case fits it.
    if (!t_lists_fit(form == 'A' ? 2 : (form == 'B' ? 3 : 1))) return Step::FailureA;
    if (form == 'A' || form == 'B') {
        keep_corners(form == 'A' ? 2 : 3, 8);
    } else {
        KOTO.ND = 8;
        KOTO.XD(8) = yb(10);
    }
    KOTO.YD(1) = zmid;
    KOTO.YD(8) = zmid;
    rebuild_outline_as_t();
    TORWID_1();
    return Step::End;
}

Step Split::regularise(int corner) {
    // b(corner) := o(corner), the corner after it dropped: a body that is the outline with the corner
    // o(corner) cut off becomes the regular I of twelve corners. That fits only when the two cut points
    // around o(corner) stand at b(corner), b(corner+1) between the outline corners beside it.
    const int n = N();
    const bool fits = n == 13 && at(corner - 1, corner - 1) && level(corner - 1, corner - 1) &&
                      at(corner + 2, corner + 1) && level(corner + 2, corner + 1);
    if (!fits) return body_as_it_came();
    IZ = corner;
    KOTO.XD(corner) = yb(corner);
    KOTO.YD(corner) = zb(corner);
    drop_corner(corner + 1);
    TORWID_1();
    return Step::End;
}

// A body of thirteen corners that the regularisation does not fit (the outline with its bottom-left corner
// cut off, turned round by the selection): turned back, it is a regular I for the fixed corner lists when
// the web corners o3, o4, o9, o10 stand at b3, b4, b9, b10 (or at b3, b4, b10, b11 with a haunch corner).
Step Split::body_as_it_came() {
    for (; rotations > 0; --rotations) rotate_body();
    const int n = N();
    const bool web = at(3, 3) && level(3, 3) && at(4, 4) && level(4, 4);
    const bool i_form = n >= 12 && at(9, 9) && level(9, 9) && at(10, 10) && level(10, 10);
    const bool haunch_form = n >= 13 && at(10, 9) && level(10, 9) && at(11, 10) && level(11, 10);
    if (!web || !(i_form || haunch_form)) return Step::FailureA;
    TORWID_1();
    return Step::End;
}

Step Split::regularise_r14() {
    // The body becomes the outline, with the strain ordinates of the outline corners in the neutral-axis
    // frame of the same equilibrium.
    const int n = std::min(N() - 2, KOTO.NB);
    const float c = std::cos(VERF.BETA), s = std::sin(VERF.BETA);
    KOTO.ND = n;
    for (int i = 1; i <= n; ++i) {
        KOTO.XD(i) = yb(i);
        KOTO.YD(i) = zb(i);
        ALDI.YBD(i) = zb(i) * c - yb(i) * s;
    }
    TORWID_1();
    return Step::End;
}

Step Split::torwid1_at_once() {
    TORWID_1();
    return Step::End;
}

Step Split::inaccurate_bottom() {
    Einaus& e = EINAUS;
    const float d = 100.0f * std::fabs(TOST.TWS / TOST.TWM - 1.0f);
    const float t = 100.0f * TORSION_ACCURACY / TORSION_ACCURACY_SCALE;
    const bool stands = INT_SAT(10.0f * d) <= 30;
    if (!calculation_aborted()) {
        if (e.KSU + 6 > e.KSGR) SEITNR();
        recio::write(e.NDA,
                     "(/ 11X 'Der TORSIONSWIDERSTAND DES UNTERGURTS ist im Rahmen der' /"
                     " 11X 'geforderten Iterationsschranke (' F4.2 '%) NUMERISCH UNGENAU.' /"
                     " 11X 'ABWEICHUNG zwischen TWS und TWM beträgt' F6.2 '%.')",
                     t, d);
        e.KSU += 6;
        if (stands)
            recio::write(e.NDA, "(/ 11X 'ES WIRD NORMAL WEITERGERECHNET.')");
        else
            recio::write(e.NDA, "(/ 11X 'UNTERGURTANTEIL BLEIBT DESHALB UNBERÜCKSICHTIGT.')");
    }
    if (stands) return Step::Plate3Store;
    // The bottom flange is left out: no moduli, no polygon.
    Towe& w = TOWE;
    w.ES3 = w.ET3 = w.EO3 = w.EU3 = 0.0f;
    w.ZN3 = 0.0f;
    TOST.TW3 = 0.0f;
    if (t_lists_fit(3)) return Step::FormB;
    // A body that does not start at the bottom-left corner (the neutral axis from a web side into the bottom
    // flange) is no T from b3 on: the split goes on as after an accepted plate 3, without it. The probe's
    // polygon is kept for its cut points, but with no corner count it enters nothing.
    store_plate_polygon(3);
    w.ZN3 = 0.0f;
    plate3_left_out = true;
    return Step::Plate3Dispatch;
}

}  // namespace talvor::split
