// Split of the cracked compression body of an inverted T: the compressed part of the bottom flange as
// plate 3 and the web above it as plate 2, widened by small amounts where its potential method is singular.
#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "section/records.h"
#include "torsion/cracked_body_split.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"

namespace talvor::split {

Step Split::inverted_t() {
    const int n = N();
    BRO = 0.0f;
    STB = yb(6) - yb(3);
    NUG = NXL = NXR = 0;
    for (int i = 1; i <= n; ++i) {
        if (z(i) < zb(3) - 0.001f) continue;
        ++NUG;
        if (y(i) <= yb(3) + 0.001f) ++NXL;
        if (y(i) >= yb(6) - 0.001f) ++NXR;
    }
    NST = n - NUG;
    II = 2;
    JUMP = 2;
    JECK = 6;
    NN0 = 0;
    bool in_flange = true;
    for (int i = 1; i <= n; ++i)
        if (z(i) < zb(6)) in_flange = false;
    if (n <= 6 && in_flange) return Step::WholeBody;
    // A body wholly above the flange (the top of the web) has no flange part to split off: one plate.
    if (NUG == 0) return Step::WholeBody;

    // Leading body corners that are the outline's first corners.
    for (int i = 1; i <= 3 && i <= n; ++i) {
        if (std::fabs(y(i) - yb(i)) > 0.00001f || std::fabs(z(i) - zb(i)) > 0.00001f) break;
        ++NN0;
    }
    if (NN0 == 0 && n >= 8) {
        rotate_last_first();
        NN0 = NXL;
    }
    if (NN0 == 1 && n > 8) NN0 = 4;
    return Step::InvertedPlate3;
}

Step Split::inverted_plate3() {
    const int n = N();
    Koor& k = KOOR;
    if (NN0 > n || NN0 > 13) return Step::FailureB;
    k.NN = NN0;
    take_range(1, 1, NN0);
    if (NUG >= 6 || (NUG == 5 && n == 8)) return Step::InvertedFlangeLeading;
    IZ = (n == 6) ? 1 : 0;
    IZZ = n - 2;
    if (n < 4) return Step::FailureB;
    if (NN0 > 0) {
        // The line through b(N-1) and bN at the level of b3.
        DX = y(n - 1) + (y(n) - y(n - 1)) * (z(3) - z(n - 1)) / (z(n) - z(n - 1));
        DDX = DX - y(3);
        if (DDX > UEB) put(++k.NN, DX, z(3), r(3));
        take(++k.NN, n);
    } else {
        // The line through b1 and bN at the level of b(N-3).
        DX = y(1) + (y(n) - y(1)) * (z(n - 3) - z(1)) / (z(n) - z(1));
        DDX = y(n - 3) - DX;
        if (DDX > UEB) {
            if (!have(IZ + 2, IZ + 5)) return Step::FailureB;
            k.NN = 5;
            put(1, DX, z(n - 3), DYNUL);
            take_range(2, IZ + 2, IZ + 5);
        } else {
            IZ += 1;
            if (!have(IZ + 1, IZ + 4)) return Step::FailureB;
            k.NN = 4;
            take_range(1, IZ + 1, IZ + 4);
        }
    }
    dx_set = true;
    return evaluate_inverted_plate3();
}

// The flange part lies in the flange; the corner lists fit only the bodies they are built for (the neutral
// axis from a web side or the web top down to the flange), and for another body they would reach into
// the web or, extrapolated, out of the section. Such a body is evaluated as one plate.
bool Split::in_inverted_flange(float yv, float zv) {
    return zv >= zb(3) - 0.001f && zv <= zb(1) + 0.001f && yv >= yb(1) - 0.001f && yv <= yb(8) + 0.001f;
}

bool Split::in_inverted_web(float yv, float zv) {
    return zv >= zb(4) - 0.001f && zv <= zb(3) + 0.001f && yv >= yb(3) - 0.001f && yv <= yb(6) + 0.001f;
}

Step Split::evaluate_inverted_plate3() {
    const Koor& k = KOOR;
    bool fits = k.NN >= 3;
    for (int i = 1; i <= k.NN && fits; ++i) fits = in_inverted_flange(k.XX(i), k.YY(i));
    if (!fits) return Step::WholeBody;
    if (!potential()) return Step::End;
    plate_moduli(3);
    return accurate_result() ? Step::Plate3Store : Step::InaccurateBottom;
}

// The web polygon does not fit this body: plate 3 is withdrawn and the body is one plate.
Step Split::inverted_whole_body() {
    Towe& w = TOWE;
    w.ES3 = w.ET3 = w.EO3 = w.EU3 = 0.0f;
    w.ZN3 = 0.0f;
    TOST.TW3 = 0.0f;
    return Step::WholeBody;
}

bool Split::web_fits() {
    const Koor& k = KOOR;
    for (int i = 1; i <= k.NN; ++i)
        if (!in_inverted_web(k.XX(i), k.YY(i))) return false;
    return true;
}

Step Split::inverted_flange_leading() {
    const int n = N();
    // Without leading outline corners there is no flange part to continue.
    if (NN0 == 0) return Step::FailureB;
    IZZ = NN0 + 1;
    IZ = (have(IZZ + 1, IZZ + 1) && std::fabs(z(IZZ + 1) - zb(4)) <= 0.0001f) ? 3 : 2;
    if (NN0 + 1 + IZ > n + 1) return Step::FailureB;
    Koor& k = KOOR;
    take_range(NN0 + 1, NN0 + 1 + IZ, n);
    k.NN = n - IZ;
    return evaluate_inverted_plate3();
}

Step Split::inverted_web() {
    return N() < 8 ? widened_web() : web_from_leading_corners();
}

Step Split::store_web() {
    plate_moduli(2);
    TOST.TW2 = mean();
    store_potential(2);
    return Step::End;
}

Step Split::widened_web() {
    Koor& k = KOOR;
    // The flange's upper-face point of the web is known only on the road that computed it.
    if (!dx_set) return Step::FailureB;
    k.NN = IZZ;
    IZ = NN0 > 0 ? NN0 - 1 : 0;
    if (IZZ < 2 || !have(IZ + 1, IZ + IZZ - 1)) return Step::FailureB;
    take_range(1, IZ + 1, IZ + IZZ - 1);
    put(IZZ, DX, zb(6), DYNUL);
    if (!web_fits()) return inverted_whole_body();
    const int NNS = k.NN;
    for (int i = 1; i <= NNS; ++i) {
        ALDI.XX0(i) = k.XX(i);
        ALDI.YY0(i) = k.YY(i);
        YYD0(i) = ALDI.YYD(i);
    }
    const Vec<float> XX0 = ALDI.XX0, YY0 = ALDI.YY0;
    for (;;) {
        if (!potential()) return Step::End;
        if (TOST.TWS >= 0.0f && TOST.TWM >= 0.0f) {
            if (accurate_result() || within_3()) return store_web();
            return Step::FailureB;
        }
        // A singular system: the web is widened from its saved polygon, 0.01 to 0.04 m in steps of 0.005 m.
        if (UEB1 == 0.0f) UEB1 = UEB / 2.0f;
        if (UEB1 > 2.0f * UEB) return Step::FailureB;
        k.NN = NNS;
        for (int i = 1; i <= NNS; ++i) put(i, XX0(i), YY0(i), YYD0(i));
        if (NN0 == 0 && IZZ == 3) {
            DY = UEB1 * (YY0(2) - YY0(1)) / DDX;
            k.YY(1) = YY0(1) + DY;
            put(4, XX0(1) - UEB1, k.YY(1), DYNUL);
            ALDI.YYD(1) = DYNUL;
            k.NN = 4;
        } else if (NN0 == 0) {
            DY = (YY0(3) - YY0(2)) * (UEB1 - (XX0(2) - XX0(1))) / (XX0(1) - XX0(4));
            k.YY(2) = YY0(2) + DY;
            put(1, XX0(2) - UEB1, k.YY(2), DYNUL);
            ALDI.YYD(2) = DYNUL;
        } else if (IZZ == 3) {
            DY = UEB1 * (YY0(1) - YY0(2)) / DDX;
            k.YY(2) = YY0(2) + DY;
            put(4, XX0(3), YY0(3), DYNUL);
            put(3, XX0(2) + UEB1, k.YY(2), DYNUL);
            ALDI.YYD(2) = DYNUL;
            k.NN = 4;
        } else {
            DY = (YY0(1) - YY0(2)) * (UEB1 - (XX0(3) - XX0(2))) / (XX0(4) - XX0(3));
            k.YY(2) = YY0(2) + DY;
            put(3, XX0(2) + UEB1, k.YY(2), DYNUL);
            ALDI.YYD(2) = DYNUL;
        }
        UEB1 = UEB1 + DELUEB;
    }
}

Step Split::web_from_leading_corners() {
    Koor& k = KOOR;
    IZ = NN0 - 1;
    const bool top = have(IZZ + 1, IZZ + 1) && std::fabs(z(IZZ + 1) - zb(4)) <= 0.0001f;
    k.NN = top ? 5 : 4;
    if (IZ < 0 || !have(IZ + 1, IZ + k.NN)) return Step::FailureB;
    take_range(1, IZ + 1, IZ + k.NN);
    if (!web_fits()) return inverted_whole_body();
    const int NNS = k.NN;
    for (int i = 1; i <= NNS; ++i) {
        ALDI.XX0(i) = k.XX(i);
        ALDI.YY0(i) = k.YY(i);
        YYD0(i) = ALDI.YYD(i);
    }
    const Vec<float> XX0 = ALDI.XX0, YY0 = ALDI.YY0;
    for (;;) {
        if (!potential()) return Step::End;
        if (accurate_result()) return store_web();
        // Widened from the saved polygon up the same ladder as the widened web, then given up.
        if (UEB1 == 0.0f) UEB1 = UEB / 2.0f;
        if (UEB1 > 2.0f * UEB) return Step::FailureB;
        for (int i = 1; i <= NNS; ++i) put(i, XX0(i), YY0(i), YYD0(i));
        k.NN = 5;
        put(5, XX0(4), YY0(4), YYD0(4));
        const float D = YY0(2) - YY0(3);
        DY = UEB1 * std::fabs(D) / (XX0(4) - XX0(1));
        if (D > 0.0f) {
            put(4, XX0(4), YY0(3) - DY, DYNUL);
            put(3, XX0(4) - UEB1, k.YY(4), DYNUL);
        } else {
            put(4, XX0(3), YY0(3), YYD0(3));
            put(3, XX0(2) + UEB1, YY0(2) - DY, DYNUL);
            put(2, XX0(2), k.YY(3), DYNUL);
        }
        UEB1 = UEB1 + DELUEB;
    }
}

}  // namespace talvor::split
