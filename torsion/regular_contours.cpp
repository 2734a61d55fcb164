#include "torsion/regular_contours.h"

#include <cmath>
#include <initializer_list>

#include "frame/geometry_helpers.h"
#include "frame/girder_origin.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "torsion/cracked_body.h"
#include "torsion/plate_values.h"
#include "torsion/potential_method.h"
#include "torsion/records.h"

namespace talvor {

namespace {

// Geometry equality of the contour tests.
bool eq(float a, float b) {
    return same_ratio(a, b, 0.0001f);
}

// A list of body corners forming one plate.
struct Corners {
    int n = 0;
    int c[15] = {};
    Corners(std::initializer_list<int> list) {
        for (int i : list) c[n++] = i;
    }
    void add_range(int first, int last) {
        for (int i = first; i <= last; ++i) c[n++] = i;
    }
    int operator()(int j) const { return c[j - 1]; }
};

// The plate polygon into KOOR with the strain ordinates of its corners into ALDI YYD.
void load_plate(const Corners& list) {
    KOOR.NN = list.n;
    for (int j = 1; j <= list.n; ++j) {
        KOOR.XX(j) = KOTO.XD(list(j));
        KOOR.YY(j) = KOTO.YD(list(j));
        ALDI.YYD(j) = ALDI.YBD(list(j));
    }
}

// Potential method on KOOR for plate k, its result kept when accurate within TGRZ. Returns false after an
// abort, and after the failure block of the body (ND corners in KOTO) when the result stays inaccurate.
bool potential_plate(int k, float TGRZ, int ND) {
    TORPOT();
    if (calculation_aborted()) return false;
    if (!accurate(TOST.TWS, TOST.TWM, TGRZ)) {
        torwid1_failure(KOTO.XD, KOTO.YD, ND);
        return false;
    }
    plate(k).TW = (TOST.TWS + TOST.TWM) / 2.0f;
    store_potential_plate(k);
    return true;
}

// Corners of the body closer to the neutral axis than the split tells apart are taken onto the axis: its
// tests of equal levels take ordinates within 1.0E-4 of each other as one, so that a cut point just beside
// a corner of the outline would count as that corner and the body fall into no case of the split. The
// corners that then repeat another or lie on the straight line of their neighbours go. A strip of the body
// that thin along the axis goes with them (a hundredth of a millimetre at a flange face 0.12 m deep).
void snap_corners_to_axis() {
    Koto& o = KOTO;
    const float DY = VERF.DY, BETA = VERF.BETA;
    float size = 0.0f;
    for (int i = 1; i <= o.NB; ++i) size = std::fmax(size, std::fmax(std::fabs(o.XB(i)), std::fabs(o.YB(i))));
    auto close = [&](int i) { return DY - ALDI.YBD(i) <= 1.5e-4f * std::fabs(o.YD(i)); };
    // A body that thin as a whole is a strip of its own, evaluated as it stands.
    bool deep = false;
    for (int i = 1; i <= o.ND; ++i) deep = deep || !close(i);
    if (!deep) return;
    bool snapped = false;
    for (int i = 1; i <= o.ND; ++i) {
        const float d = DY - ALDI.YBD(i);
        if (!(d > 0.0f) || !close(i)) continue;
        float xn = 0.0f, rn = 0.0f;
        KOTR_1(o.XD(i), o.YD(i), xn, rn, BETA, 0.0f, 0.0f);
        KOTR_1(xn, rn + d, o.XD(i), o.YD(i), -BETA, 0.0f, 0.0f);
        ALDI.YBD(i) = DY;
        snapped = true;
    }
    if (!snapped) return;
    const float same = 1.0e-6f * size;
    auto drop = [&](int i) {
        for (int j = i; j < o.ND; ++j) {
            o.XD(j) = o.XD(j + 1);
            o.YD(j) = o.YD(j + 1);
            ALDI.YBD(j) = ALDI.YBD(j + 1);
        }
        --o.ND;
    };
    for (bool dropped = true; dropped && o.ND >= 3;) {
        dropped = false;
        for (int i = 1; i <= o.ND && !dropped; ++i) {
            const int a = (i + o.ND - 2) % o.ND + 1, b = i % o.ND + 1;
            const float ux = o.XD(i) - o.XD(a), uz = o.YD(i) - o.YD(a);
            const float vx = o.XD(b) - o.XD(i), vz = o.YD(b) - o.YD(i);
            const bool repeated = std::fabs(ux) <= same && std::fabs(uz) <= same;
            const bool straight =
                std::fabs(ux * vz - uz * vx) <= 1.0e-6f * std::hypot(ux, uz) * std::hypot(vx, vz);
            if (repeated || straight) {
                drop(i);
                dropped = true;
            }
        }
    }
}

}  // namespace

float regular_accuracy_limit() {
    return TORSION_ACCURACY + 2.0f;
}

void torwid1_failure(Vec<const float> X, Vec<const float> Y, int N) {
    if (!calculation_aborted()) {
        SEITNR();
        const int NDA = EINAUS.NDA;
        recio::write(NDA,
                     "(/ 11X 'BERECHNUNG DER TORSIONSWERTE DES GESAMTQUERSCHNITTS' / 11X 51('-') //"
                     " 6X 'KOORDINATEN DES BETONDRUCKKÖRPERS' / 35X 'yD' 10X 'zD')");
        for (int i = 1; i <= N; ++i) recio::write(NDA, "(I26, 2F12.3)", i, X(i), input_z(Y(i)));
        recio::write(NDA, "(/ 6X 'BERECHNETER BETONDRUCKKÖRPER' / 35X 'yD' 10X 'zD')");
        const int NN = KOOR.NN < 0 ? 0 : (KOOR.NN > 15 ? 15 : KOOR.NN);
        for (int i = 1; i <= NN; ++i) recio::write(NDA, "(I26, 2F12.3)", i, KOOR.XX(i), input_z(KOOR.YY(i)));
        recio::write(NDA,
                     "(/ 6X 'TWS=' 1P E12.5 '   TWM=' E12.5 //"
                     " 6X '** BERECHNUNG ZU UNGENAU oder NICHT MÖGLICH **' //"
                     " 22X '***** Abbruch in UP TORWID_1 *****')",
                     TOST.TWS, TOST.TWM);
    }
    recio::write(EINAUS.KRW, "(6X '***** Abbruch in UP TORWID_1 *****')");
    abort_calculation();
}

void TORWID_1() {
    const Koto& o = KOTO;
    const int ND = o.ND;
    const float TGRZ = regular_accuracy_limit();
    auto y = [&](int i) { return o.XD(i); };
    auto z = [&](int i) { return o.YD(i); };
    auto failure = [&] { torwid1_failure(o.XD, o.YD, ND); };

    enum class Contour { InvertedT, OnePlate, T, Bulb, I, IHaunch };
    Contour kind;
    if (o.KOPFST != 0 && ND == 8) {
        kind = Contour::InvertedT;
    } else if (ND < 8) {
        kind = Contour::OnePlate;
    } else if (ND == 8) {
        kind = Contour::T;
    } else if (ND == 10) {
        kind = Contour::Bulb;
    } else if (ND == 12 || (ND > 12 && eq(y(9), y(10)))) {
        kind = Contour::I;
    } else if (ND > 12) {
        kind = Contour::IHaunch;
    } else {
        failure();  // 9 or 11 corners: no regular contour
        return;
    }

    // One plate: the whole body.
    if (kind == Contour::OnePlate) {
        Corners all{};
        all.add_range(1, ND);
        load_plate(all);
        plate_moduli(1);
        if (STEU.KPNR <= 0 && ND == 4) {
            const float width = y(3) - y(2), height = z(1) - z(2);
            if (eq(width, y(4) - y(1)) && eq(height, z(4) - z(3)) && eq(y(4), y(3))) {
                TOST.XME = y(2) + width / 2.0f;
                TOST.YME = z(2) + height / 2.0f;
                TOST.TWS = 0.0f;
                TOST.TWM = 0.0f;
                store_rectangle(1, height, width, TOST.XME, TOST.YME);
                return;
            }
        }
        TORPOT();
        if (calculation_aborted()) return;
        if (!accurate(TOST.TWS, TOST.TWM, TGRZ)) {
            failure();
            return;
        }
        TOST.TW1 = (TOST.TWS + TOST.TWM) / 2.0f;
        TOWE.XM1 = TOST.XME;
        TOWE.YM1 = TOST.YME;
        store_plate_polygon(1);
        return;
    }

    // Plate 1: the top flange.
    if (kind == Contour::InvertedT) {
        TOST.TW1 = 0.0f;
        TOWE.YM1 = 0.0f;
    } else {
        Corners p1{};
        if (kind == Contour::T) p1.add_range(2, 7);
        if (kind == Contour::Bulb) p1.add_range(3, 8);
        if (kind == Contour::I) p1.add_range(4, 9);
        if (kind == Contour::IHaunch) p1.add_range(4, 10);
        load_plate(p1);
        plate_moduli(1);
        if (eq(z(p1(2)), z(p1(1)))) {
            // Level flange underside at the web: a rectangle.
            const float w = y(p1(4)) - y(p1(3)), t = z(p1(2)) - z(p1(3));
            store_rectangle(1, w, t, y(p1(3)) + w / 2.0f, z(p1(3)) + t / 2.0f);
        } else if (!potential_plate(1, TGRZ, ND)) {
            return;
        }
    }

    // Plate 2: the web.
    Corners p2{};
    if (kind == Contour::InvertedT) p2 = {3, 4, 5, 6};
    if (kind == Contour::T) p2 = {1, 2, 7, 8};
    if (kind == Contour::Bulb) p2 = {2, 3, 8, 9};
    if (kind == Contour::I) p2 = {3, 4, 9, 10};
    if (kind == Contour::IHaunch) p2 = {3, 4, 10, 11};
    load_plate(p2);
    plate_moduli(2);
    if (eq(y(p2(1)), y(p2(2)))) {
        // Vertical web side: a rectangle.
        const float h = z(p2(1)) - z(p2(2)), b = y(p2(4)) - y(p2(1));
        store_rectangle(2, h, b, y(p2(1)) + b / 2.0f, z(p2(2)) + h / 2.0f);
    } else if (!potential_plate(2, TGRZ, ND)) {
        return;
    }

    if (kind == Contour::T) {
        TOWE.XM3 = 0.0f;
        TOWE.YM3 = 0.0f;
        TOST.TW3 = 0.0f;
        TOWE.TWS3 = 0.0f;
        TOWE.TWM3 = 0.0f;
        return;
    }

    // Plate 3: the bottom flange or bulb.
    Corners p3{};
    if (kind == Contour::Bulb) p3 = {1, 2, 9, 10};
    if (kind == Contour::InvertedT) p3 = {1, 2, 3, 6, 7, 8};
    if (kind == Contour::I) {
        p3 = {1, 2, 3};
        p3.add_range(10, ND);
    }
    if (kind == Contour::IHaunch) {
        p3 = {1, 2, 3};
        p3.add_range(11, ND);
    }
    load_plate(p3);
    plate_moduli(3);

    bool use_potential = true;
    if (kind == Contour::Bulb) {
        const float h = z(1) - z(2);
        if (INT_SAT(1000.0f * h) <= 20 || INT_SAT((y(10) - y(1)) / h) > 30) {
            // A bulb too low or too flat for a constant of its own: no torsion constant, but its polygon and
            // moduli stay, and its shear centre is its centroid, so that the weighting of the section shear
            // centre sees this plate where it lies.
            store_plate_polygon(3);
            YPSI(KOOR.XX, KOOR.YY, KOOR.NN + 1, 0);
            if (QUER.F != 0.0f) {
                TOWE.XM3 = QUER.X1 / QUER.F;
                TOWE.YM3 = QUER.Y1 / QUER.F;
            }
            return;
        }
    } else {
        const float w = y(ND) - y(1);
        float thickness = 0.0f, cy = 0.0f, cz = 0.0f;
        if (eq(z(2), z(3))) {
            // Level top of the bottom flange: a rectangle.
            thickness = z(1) - z(2);
            cy = y(1) + w / 2.0f;
            cz = z(2) + thickness / 2.0f;
            use_potential = false;
        } else {
            const float t = z(2) - z(3);
            if (INT_SAT(1000.0f * t) <= 20 || INT_SAT(w / t) > 30) {
                // A shallow haunch: the rectangle of the same area and width at the plate's centroid.
                YPSI(KOOR.XX, KOOR.YY, KOOR.NN + 1, 0);
                thickness = QUER.F / w;
                cy = QUER.X1 / QUER.F;
                cz = QUER.Y1 / QUER.F;
                use_potential = false;
            }
        }
        if (!use_potential) {
            store_rectangle(3, w, thickness, cy, cz);
            return;
        }
    }

    TORPOT();
    if (calculation_aborted()) return;
    bool accept = accurate(TOST.TWS, TOST.TWM, TGRZ);
    if (!accept && ND <= 10) {
        // A bottom plate that is negligible beside the others passes a doubled tolerance.
        const float share = 100.0f * (TOST.TWS + TOST.TWM) / (TOST.TW1 + TOST.TW2);
        accept = INT_SAT(share) <= 0 && accurate(TOST.TWS, TOST.TWM, 2.0f * TORSION_ACCURACY);
    }
    if (!accept) {
        failure();
        return;
    }
    TOST.TW3 = (TOST.TWS + TOST.TWM) / 2.0f;
    store_potential_plate(3);
}

void TORWID_0(int LZU, int LUMK, int& KTW, Vec<const float> XB, Vec<const float> YB, Vec<const float> XD,
              Vec<const float> YD) {
    Koto& o = KOTO;
    const int NB = DIMS.NB;
    // KOTO holds 15 corners: a longer outline or body cannot be split.
    if (NB > 15) {
        torwid1_failure(XB, YB, NB);
        return;
    }
    o.NB = NB;
    for (int i = 1; i <= NB; ++i) {
        o.XB(i) = XB(i);
        o.YB(i) = YB(i);
    }
    auto body_is_outline = [&] {
        o.ND = o.NB;
        for (int i = 1; i <= o.NB; ++i) {
            o.XD(i) = o.XB(i);
            o.YD(i) = o.YB(i);
        }
    };
    auto negative = [] { return TOST.TW1 < 0.0f || TOST.TW2 < 0.0f || TOST.TW3 < 0.0f; };

    if (LZU == 1) {
        VERF.RD = 0.0f;
        VERF.RZ = 0.0f;
        VERF.AE = 0.0f;
        VERF.DY = 0.0f;
        VERF.BETA = 0.0f;
        body_is_outline();
        for (int i = 1; i <= NB; ++i) ALDI.YBD(i) = o.YB(i);
        TORWID_1();
        if (calculation_aborted()) return;
        if (negative()) {
            tell_both(
                "(' ***Berechnung des gesamten Betonquerschnitts***' /"
                " ' **** Abbruch UP LAUFTO-TORWID_1 TW1,TW2 oder TW3 neg.****')");
            abort_calculation();
        }
        return;
    }

    const int ND = DIMS.ND;
    if (ND > 15) {
        torwid1_failure(XD, YD, ND);
        return;
    }
    o.ND = ND;
    o.NB = NB;
    for (int i = 1; i <= ND; ++i) {
        o.XD(i) = std::fabs(XD(i)) <= 1.0E-5f ? 0.0f : XD(i);
        o.YD(i) = std::fabs(YD(i)) <= 1.0E-5f ? 0.0f : YD(i);
    }

    // A body that is the whole outline is the uncracked section, however the strains run beside it: a crack
    // of no depth splits the section as no crack does. The split of the inverted T cuts the outline by the
    // neutral axis itself and gives the uncracked split for a crack of no depth.
    bool whole = ND == NB && o.KOPFST == 0;
    for (int i = 1; i <= ND && whole; ++i)
        whole = std::fabs(o.XD(i) - o.XB(i)) <= 1.0e-6f && std::fabs(o.YD(i) - o.YB(i)) <= 1.0e-6f;
    const bool turned_over = LUMK <= 0 && std::fabs(VERF.BETA) > STEU.PI / 2.0f;
    if (!whole && (turned_over || VERF.RZM > 0.0f)) {
        snap_corners_to_axis();
        int KOMPLETT = 0;
        TORWID_2(turned_over ? 1 : LUMK, 0, VERF.DY, KOMPLETT);
        if (calculation_aborted()) return;
        if (negative()) {
            tell_both("(' **** Abbruch UP LAUFTO-TORWID_2 TW1,TW2 oder TW3 neg.****')");
            if (!turned_over)
                recio::write(EINAUS.NDA, "(' TW1,TW2,TW3 =' 1P 3E13.5)", TOST.TW1, TOST.TW2, TOST.TW3);
            abort_calculation();
            return;
        }
        // No plate constant at all, or a plate the split gave up on: the body's torsion values are
        // incomplete.
        if (KOMPLETT == 0 || (TOST.TW1 == 0.0f && TOST.TW2 == 0.0f && TOST.TW3 == 0.0f)) KTW = 1;
        return;
    }

    // The whole section is compressed: the outline is the body, with the strain ordinates of the equilibrium.
    body_is_outline();
    TORWID_1();
    if (calculation_aborted()) return;
    if (negative()) {
        tell_both("(' **** Abbruch UP LAUFTO-TORWID_1 TW1,TW2 oder TW3 neg.****')");
        abort_calculation();
    }
}

}  // namespace talvor
