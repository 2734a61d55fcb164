/*
 * Moves the girder's ordinates so that its top becomes z = 0, and maps calculated values back.
 * take_top_as_origin takes the least z of both outlines, keeps it in ZBEZ.ZO and subtracts it from
 * corners, bars and tendons. The input_* functions add ZBEZ.ZO back, so they read whatever the
 * last take_top_as_origin left there.
 */
#include "frame/girder_origin.h"

#include <algorithm>

#include "frame/input_bounds.h"
#include "frame/records.h"

namespace talvor {

namespace {

// Subtracts in 8-byte reals from the typed decimal, then rounds once to 4 bytes: with top 100.0, z
// = 100.25 becomes 0.25.
void move(Vec<float> z, int n, double top) {
    for (int i = 1; i <= n; ++i) z(i) = static_cast<float>(as_given(z(i)) - top);
}

}  // namespace

void take_top_as_origin(int NH, Outlines& o, Bars& b, Tendons& t) {
    const int NB = DIMS.NB, NF = DIMS.NF, NV = DIMS.NV;
    float top = o.YBA(1);
    for (int i = 1; i <= NB; ++i) {
        top = std::min(top, o.YBA(i));
        top = std::min(top, o.YB(i));
    }
    // Reset before the early return, so a girder already at z = 0 does not keep the shift of an
    // earlier example.
    ZBEZ.ZO = 0.0;
    if (top == 0.0f) return;
    ZBEZ.ZO = as_given(top);
    move(o.YBA.view(), NB, ZBEZ.ZO);
    move(o.YB.view(), NB, ZBEZ.ZO);
    move(b.YFA.view(), NF, ZBEZ.ZO);
    move(b.YF.view(), NF, ZBEZ.ZO);
    // YFZ is filled only when a midspan bar list exists.
    if (NH != 0) move(b.YFZ.view(), NF, ZBEZ.ZO);
    move(t.YV.view(), NV, ZBEZ.ZO);
}

double input_z(float z) {
    return ZBEZ.ZO == 0.0 ? static_cast<double>(z) : static_cast<double>(z) + ZBEZ.ZO;
}

double input_turned(float v, float along) {
    return ZBEZ.ZO == 0.0 ? static_cast<double>(v)
                          : static_cast<double>(v) + ZBEZ.ZO * static_cast<double>(along);
}

double input_turned_moment(float M, float F, float along) {
    return ZBEZ.ZO == 0.0
               ? static_cast<double>(M)
               : static_cast<double>(M) + static_cast<double>(F) * ZBEZ.ZO * static_cast<double>(along);
}

}  // namespace talvor
