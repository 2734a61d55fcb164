// The parts of the split that its case blocks share: the corners of the body and of the plate being
// built, the tests of equal ordinates, the turn of the body, and the potential-method result of a plate
// with its accuracy tests.
#include "torsion/cracked_body_split.h"

#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "section/records.h"
#include "torsion/plate_values.h"
#include "torsion/potential_method.h"
#include "torsion/records.h"

namespace talvor::split {

// The section's y of a body corner is stored in KOTO XD and its z in YD. Indices start at 1, as in
// the records.
float Split::y(int i) {
    return KOTO.XD(i);
}
float Split::z(int i) {
    return KOTO.YD(i);
}
float Split::r(int i) {
    return ALDI.YBD(i);
}
float Split::yb(int i) {
    return KOTO.XB(i);
}
float Split::zb(int i) {
    return KOTO.YB(i);
}
int Split::N() {
    return KOTO.ND;
}

// Equality is tested by ratio through same_ratio, within 1e-4 here and 1e-3 in eq3.
bool Split::eq(float a, float b) {
    return same_ratio(a, b, 0.0001f);
}
bool Split::eq3(float a, float b) {
    return same_ratio(a, b, 0.001f);
}
bool Split::horizontal_underside() {
    return eq(zb(3), zb(2));
}
bool Split::on_underside(float zv) {
    return eq(zv, zb(2));
}
// The tolerance is 0.1 % of |zb(4)|, so a top at zero matches only an exact zero.
bool Split::on_top(float zv) {
    return std::fabs(zv - zb(4)) <= 0.001f * std::fabs(zb(4));
}
// Zero gives 0, and so does NaN, since both comparisons fail.
int Split::sign(float v) {
    return v < 0.0f ? -1 : (v > 0.0f ? 1 : 0);
}

void Split::take(int j, int b) {
    KOOR.XX(j) = y(b);
    KOOR.YY(j) = z(b);
    ALDI.YYD(j) = r(b);
}
void Split::take_range(int j, int first, int last) {
    for (int b = first; b <= last; ++b) take(j++, b);
}
void Split::put(int j, float yv, float zv, float rv) {
    KOOR.XX(j) = yv;
    KOOR.YY(j) = zv;
    ALDI.YYD(j) = rv;
}
void Split::copy_corner(int to, int from) {
    put(to, KOOR.XX(from), KOOR.YY(from), ALDI.YYD(from));
}

// Corners after i move down one slot together with their strain ordinates, and ND drops by one.
// The old last slot keeps its values.
void Split::drop_corner(int i) {
    Koto& o = KOTO;
    for (int j = i; j < o.ND; ++j) {
        o.XD(j) = o.XD(j + 1);
        o.YD(j) = o.YD(j + 1);
        ALDI.YBD(j) = ALDI.YBD(j + 1);
    }
    o.ND -= 1;
}

// Each corner moves one slot down and corner 1 becomes the last, so the corner count and the
// outline stay the same.
void Split::rotate_body() {
    Koto& o = KOTO;
    const float y1 = o.XD(1), z1 = o.YD(1), r1 = ALDI.YBD(1);
    for (int j = 1; j < o.ND; ++j) {
        o.XD(j) = o.XD(j + 1);
        o.YD(j) = o.YD(j + 1);
        ALDI.YBD(j) = ALDI.YBD(j + 1);
    }
    o.XD(o.ND) = y1;
    o.YD(o.ND) = z1;
    ALDI.YBD(o.ND) = r1;
}

bool Split::potential(bool tell) {
    TORPOT(tell);
    // TORPOT leaves its bounds in TOST; the result is false only when the calculation was aborted.
    return !calculation_aborted();
}
bool Split::accurate_result() {
    return accurate(TOST.TWS, TOST.TWM, TORSION_ACCURACY);
}
bool Split::within_3() {
    return within_3_percent(TOST.TWS, TOST.TWM);
}
float Split::mean() {
    return (TOST.TWS + TOST.TWM) / 2.0f;
}

void Split::store_potential(int k) {
    store_potential_plate(k);
}

void Split::keep_web_plate() {
    TOST.TW2 = mean();
    store_potential(2);
}

std::optional<Step> Split::web_plate_kept(Step accepted) {
    plate_moduli(2);
    if (!potential()) return Step::End;
    // nullopt tells the caller that nothing was stored, so it can try another web shape.
    if (!accurate_result()) return std::nullopt;
    keep_web_plate();
    return accepted;
}

// The left corners lie at z(1) and z(1) - BR, and the right corners at z(n) and z(n) - BR. Slot 5
// after the four corners holds BR and STB, and YM2 comes to z(1) - BR/2.
void Split::web_rectangle_of_height() {
    const int n = N();
    KOOR.NN = 4;
    put(1, -STB / 2.0f, z(1), r(1));
    put(2, -STB / 2.0f, z(1) - BR, r(RA));
    put(3, STB / 2.0f, z(n) - BR, r(RB));
    put(4, STB / 2.0f, z(n), r(n));
    plate_moduli(2);
    VENANT(BR, 0.0f, STB, 0.0f, TOST.TW2);
    store_plate_polygon(2);
    ALDI.XZ2(5) = BR;
    ALDI.YZ2(5) = STB;
    TOWE.XM2 = y(1) + STB / 2.0f;
    TOWE.YM2 = (KOOR.YY(1) + KOOR.YY(2)) / 2.0f;
}

}  // namespace talvor::split
