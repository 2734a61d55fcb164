#include "torsion/cracked_body.h"

#include <algorithm>
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "torsion/cracked_body_split.h"
#include "torsion/plate_values.h"
#include "torsion/potential_method.h"
#include "torsion/records.h"

namespace talvor {

namespace {

// The cached flange plate: its shear centre relative to the midpoint of its third and fourth corners and
// its two constants; valid while STEU KPNR (the cached-flange flag) is 1.
struct HiT {
    float XMEV = 0.0f, YMEV = 0.0f;
    float TWMV = 0.0f, TWSV = 0.0f;
};
HiT HI_T;

}  // namespace

namespace split {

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
bool Split::on_top(float zv) {
    return std::fabs(zv - zb(4)) <= 0.001f * std::fabs(zb(4));
}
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

void Split::drop_corner(int i) {
    Koto& o = KOTO;
    for (int j = i; j < o.ND; ++j) {
        o.XD(j) = o.XD(j + 1);
        o.YD(j) = o.YD(j + 1);
        ALDI.YBD(j) = ALDI.YBD(j + 1);
    }
    o.ND -= 1;
}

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

bool Split::potential() {
    TORPOT();
    return !calculation_aborted();
}
bool Split::accurate_result() {
    return accurate(TOST.TWS, TOST.TWM, STEU.DIFZ);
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
    if (!accurate_result()) return std::nullopt;
    keep_web_plate();
    return accepted;
}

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

Step Split::dispatch() {
    const Koto& o = KOTO;
    if (o.NB == 4) {
        BRO = yb(3) - yb(2);
        return Step::WholeBody;
    }
    if (o.NB == 8 && o.KOPFST != 0) return Step::InvertedT;
    if (o.NB == 8) return Step::TDispatch;
    if (o.NB == 12) {
        BRO = yb(7) - yb(6);
        STB = yb(10) - yb(3);
        return Step::ISelect;
    }
    return Step::WholeBody;
}

Step Split::t_dispatch() {
    // After the rebuild of an I the widths are those of the I's web and top flange already.
    if (!keep_widths) {
        STB = yb(8) - yb(1);
        BRO = yb(5) - yb(4);
    }
    DXABFR = std::min(0.125f * (BRO - STB), 0.5f * STB);
    return LUMK > 0 ? Step::AwaySelect : Step::TSelect;
}

Step Split::whole_body() {
    const int n = N();
    // A body of fewer than three corners (the neutral axis within a centimetre of an edge, the cut points
    // merged into the corners) has no area and no plate.
    if (n < 3) return Step::End;
    KOOR.NN = n;
    take_range(1, 1, n);
    plate_moduli(1);
    if (n == 4 && eq(y(3), y(4)) && std::fabs(z(4) - z(1)) <= 0.001f * std::fabs(z(1))) {
        // A rectangle, as wide as the body itself.
        const float W = y(3) - y(2);
        DK = z(1) - z(2);
        TOST.YME = z(2) + DK / 2.0f;
        TOST.XME = y(2) + W / 2.0f;
        VENANT(W, 0.0f, DK, 0.0f, TOST.TW1);
        KOTO.XD(n + 1) = W;
        KOTO.YD(n + 1) = DK;
        TOST.TWS = 0.0f;
        TOST.TWM = 0.0f;
        return Step::PlateOneStoreOnly;
    }
    if (!potential()) return Step::End;
    if (accurate_result() || within_3()) {
        TOST.TW1 = mean();
        return Step::PlateOneStoreOnly;
    }
    if (KOTO.NB != 4) {
        gave_up = true;
        return Step::End;
    }
    // A triangle or oblique quadrilateral in a rectangular outline: trimmed.
    if ((n == 4 && eq((KOOR.XX(3) - KOOR.XX(1)) / BRO, 1.0f)) || n > 4) {
        STB = BRO;
        return Step::WebTrim;
    }
    switch (sign(z(1) - z(3))) {
        case -1:
            IZ = 0;
            break;
        case 1:
            IZ = 1;
            break;
        default:
            gave_up = true;
            return Step::End;
    }
    return Step::RemnantWebTrim;
}

Step Split::plate_one_eval() {
    plate_moduli(1);
    if (!potential()) return Step::End;
    if (!accurate_result()) {
        gave_up = true;
        return Step::End;
    }
    TOST.TW1 = mean();
    JET = 1;
    return Step::PlateOneStore;
}

Step Split::plate_one_store() {
    store_potential(1);
    if (JET != 2 && JUMP >= 1 && JUMP <= 4) {
        switch (JUMP) {
            case 1:
                return Step::WebAfterRemnant;
            case 2:
                return Step::CutAWeb;
            case 3:
                return Step::CutBWeb;
            default:
                return Step::End;  // plate 1 is the only plate
        }
    }
    switch (JUMP) {
        case 1:
            return Step::WebBetween;
        case 2:
            return Step::Continuation2;
        case 3:
            return Step::Continuation3;
        default:
            return Step::WebRectangle;
    }
}

Step Split::plate_one_store_only() {
    store_potential(1);
    return Step::End;
}

Step Split::flange_cache() {
    int& LTV = STEU.KPNR;
    const float mid_y = (KOOR.XX(3) + KOOR.XX(4)) / 2.0f, mid_z = (KOOR.YY(3) + KOOR.YY(4)) / 2.0f;
    if (LTV < 0) return Step::OrdinaryFlange;
    if (LTV == 0) {
        if (!potential()) return Step::End;
        JUMP = 1;
        if (!accurate_result()) return Step::ErrorBlock;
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
    TOST.TW1 = mean();
    JUMP = 1;
    plate_moduli(1);
    JET = 2;
    return Step::PlateOneStore;
}

Step Split::error_block() {
    Einaus& e = EINAUS;
    if (calculation_aborted()) return Step::End;
    if (e.KSU + ND0 + 14 > e.KSGR) SEITNR();
    recio::write(e.NDA,
                 "(// 10X '*** TORSIONSWIDERSTAND WIRD FEHLERHAFT BERECHNET ***' //"
                 " 7X 'KOORDINATEN DES BETONDRUCKKÖRPERS' 5X 'ANTEIL  OBERFLANSCH' //"
                 " 20X 'yD' 10X 'zD' 17X 'yD' 7X 'zD')");
    const int NN = std::clamp(KOOR.NN, 0, 15);
    for (int i = 1; i <= NN; ++i)
        recio::write(e.NDA, "(I12, 2F12.3, I10, 2F9.3)", i, ALDI.X0(i), ALDI.Y0(i), i, KOOR.XX(i),
                     KOOR.YY(i));
    for (int i = NN + 1; i <= ND0; ++i) recio::write(e.NDA, "(I12, 2F12.3)", i, ALDI.X0(i), ALDI.Y0(i));
    recio::write(e.NDA, "(// 14X 'TORSIONSWIDERSTAND OBERFLANSCH TWS =' 1P E13.5 / 45X 'TWM =' E13.5)",
                 TOST.TWS, TOST.TWM);
    e.KSU += ND0 + 14;
    return Step::End;
}

Step Split::failure_block(bool withControls) {
    Einaus& e = EINAUS;
    if (calculation_aborted()) return Step::End;
    const int n = N();
    const int lines = n + (withControls ? 21 : 15);
    if (n + e.KSU + (withControls ? 21 : 15) > e.KSGR) SEITNR();
    recio::write(e.NDA,
                 "(// 11X 'TORSIONSWIDERSTAND NACH DER POTENTIALTHEORIE' / 11X 44('-') ///"
                 " 17X 'KOORDINATEN DES BETONDRUCKKÖRPERS' // 30X 'yD' 10X 'zD' /)");
    for (int i = 1; i <= n; ++i) recio::write(e.NDA, "(I22, 2F12.3)", i, y(i), z(i));
    if (withControls) {
        recio::write(e.NDA,
                     "(// 19X '** BERECHNUNG NICHT MÖGLICH **' /"
                     " 19X 'STEUERGROESSEN ...  LUMK =' I3 / 38X 'NDKOR =' I3 //)",
                     LUMK, NDKOR);
    } else {
        recio::write(e.NDA, "(// 19X '** BERECHNUNG NICHT MÖGLICH **')");
    }
    e.KSU += lines;
    if (e.KRW == e.NDA) SCROLL();
    return Step::End;
}

}  // namespace split

void TORWID_2(int LUMK, int NDKOR, float DYNUL, int& KOMPLETT) {
    using split::Step;
    split::Split c;
    c.LUMK = LUMK;
    c.NDKOR = NDKOR;
    c.DYNUL = DYNUL;

    TOST.TWS = 0.0f;
    TOST.TWM = 0.0f;
    c.ND0 = KOTO.ND;
    c.NDK = KOTO.ND - NDKOR;
    KOMPLETT = 1;
    c.NMI = KOTO.ND - 1;
    c.UEB = 0.02f;
    c.UEB1 = 0.0f;
    c.DELUEB = 0.25f * c.UEB;
    for (int i = 1; i <= KOTO.ND; ++i) {
        ALDI.X0(i) = KOTO.XD(i);
        ALDI.Y0(i) = KOTO.YD(i);
    }

    Step s = Step::Dispatch;
    for (;;) {
        switch (s) {
            case Step::End:
                if (c.gave_up) KOMPLETT = 0;
                return;
            case Step::Dispatch:
                s = c.dispatch();
                break;
            case Step::TDispatch:
                s = c.t_dispatch();
                break;
            case Step::WholeBody:
                s = c.whole_body();
                break;
            case Step::PlateOneEval:
                s = c.plate_one_eval();
                break;
            case Step::PlateOneStore:
                s = c.plate_one_store();
                break;
            case Step::PlateOneStoreOnly:
                s = c.plate_one_store_only();
                break;
            case Step::ErrorBlock:
                s = c.error_block();
                break;
            case Step::TSelect:
                s = c.t_select();
                break;
            case Step::Overhang:
                s = c.overhang();
                break;
            case Step::VariantL:
                s = c.variant_l();
                break;
            case Step::VariantM:
                s = c.variant_m();
                break;
            case Step::VariantR:
                s = c.variant_r();
                break;
            case Step::OrdinaryFlange:
                s = c.ordinary_flange();
                break;
            case Step::RectFlange:
                s = c.rect_flange();
                break;
            case Step::CutA:
                s = c.cut_a();
                break;
            case Step::CutAWeb:
                s = c.cut_a_web();
                break;
            case Step::CutB:
                s = c.cut_b();
                break;
            case Step::CutBWeb:
                s = c.cut_b_web();
                break;
            case Step::RemnantRight5:
                s = c.remnant_right5();
                break;
            case Step::RemnantRight6:
                s = c.remnant_right6();
                break;
            case Step::RemnantLeft5:
                s = c.remnant_left5();
                break;
            case Step::RemnantLeft6:
                s = c.remnant_left6();
                break;
            case Step::SplitRight:
                s = c.split_right();
                break;
            case Step::SplitLeft:
                s = c.split_left();
                break;
            case Step::WebAfterRemnant:
                s = c.web_after_remnant();
                break;
            case Step::WebIgnored:
                s = c.web_ignored();
                break;
            case Step::WebPlateEval:
                s = c.web_plate_eval();
                break;
            case Step::RemnantWebTrim:
                s = c.remnant_web_trim();
                break;
            case Step::WebBetween:
                s = c.web_between();
                break;
            case Step::WebRectangle:
                s = c.web_rectangle();
                break;
            case Step::WebTrim:
                s = c.web_trim();
                break;
            case Step::PlateTwoStore:
                s = c.plate_two_store();
                break;
            case Step::AwaySelect:
                s = c.away_select();
                break;
            case Step::Case4:
                s = c.case4();
                break;
            case Step::Case5:
                s = c.case5();
                break;
            case Step::Case6:
                s = c.case6();
                break;
            case Step::Case7:
                s = c.case7();
                break;
            case Step::Case8:
                s = c.case8();
                break;
            case Step::FlangePart:
                s = c.flange_part();
                break;
            case Step::FlangePartFallback:
                s = c.flange_part_fallback();
                break;
            case Step::WebRectangleOfHeight:
                s = c.web_rectangle_block();
                break;
            case Step::FlangeCutRight:
                s = c.flange_cut_right();
                break;
            case Step::FlangeCutLeft:
                s = c.flange_cut_left();
                break;
            case Step::Continuation2:
                s = c.continuation2();
                break;
            case Step::Continuation3:
                s = c.continuation3();
                break;
            case Step::Continuation3Web:
                s = c.continuation3_web();
                break;
            case Step::Continuation3Plate:
                s = c.continuation3_plate();
                break;
            case Step::WebRectangleWithoutModuli:
                s = c.web_rectangle_without_moduli();
                break;
            case Step::TwoSidedTrim:
                s = c.two_sided_trim();
                break;
            case Step::TrimAfterRemnant:
                s = c.trim_after_remnant();
                break;
            case Step::FailureA:
                s = c.failure_block(true);
                break;
            case Step::FailureB:
                s = c.failure_block(false);
                break;
            case Step::ISelect:
                s = c.i_select();
                break;
            case Step::Probe:
                s = c.probe();
                break;
            case Step::CommitA:
                s = c.commit_a();
                break;
            case Step::CommitB:
                s = c.commit_b();
                break;
            case Step::CommitC:
                s = c.commit_c();
                break;
            case Step::CommitD:
                s = c.commit_d();
                break;
            case Step::CommitByII:
                s = c.commit_by_ii();
                break;
            case Step::RebuildT:
                s = c.rebuild_t();
                break;
            case Step::FormA:
                s = c.rebuild_for_torwid1('A');
                break;
            case Step::FormB:
                s = c.rebuild_for_torwid1('B');
                break;
            case Step::FormC:
                s = c.rebuild_for_torwid1('C');
                break;
            case Step::R13:
                s = c.regularise(5);
                break;
            case Step::R8:
                s = c.regularise(8);
                break;
            case Step::R14:
                s = c.regularise_r14();
                break;
            case Step::Torwid1AtOnce:
                s = c.torwid1_at_once();
                break;
            case Step::InaccurateBottom:
                s = c.inaccurate_bottom();
                break;
            case Step::BottomSelect:
                s = c.bottom_select();
                break;
            case Step::WholeBodyTest:
                s = c.whole_body_test();
                break;
            case Step::PartialBottom:
                s = c.partial_bottom();
                break;
            case Step::WebTriangle:
                s = c.web_triangle();
                break;
            case Step::TopFlangePrepared:
                s = c.top_flange_prepared();
                break;
            case Step::RightBottomCut:
                s = c.right_bottom_cut();
                break;
            case Step::LeftBottomCut:
                s = c.left_bottom_cut();
                break;
            case Step::TwoRuns:
                s = c.two_runs();
                break;
            case Step::Plate3Store:
                s = c.plate3_store();
                break;
            case Step::Plate3StoreStep:
                s = c.plate3_store_step();
                break;
            case Step::Plate3Dispatch:
                s = c.plate3_dispatch();
                break;
            case Step::RestOfBody:
                s = c.rest_of_body();
                break;
            case Step::WebPotential:
                s = c.web_potential();
                break;
            case Step::WebAndTopFlange:
                s = c.web_and_top_flange();
                break;
            case Step::TopFlangeCounters:
                s = c.top_flange_counters();
                break;
            case Step::HandOverT:
                s = c.hand_over_t();
                break;
            case Step::InvertedT:
                s = c.inverted_t();
                break;
            case Step::InvertedFlangeLeading:
                s = c.inverted_flange_leading();
                break;
            case Step::InvertedPlate3:
                s = c.inverted_plate3();
                break;
            case Step::InvertedWeb:
                s = c.inverted_web();
                break;
        }
    }
}

}  // namespace talvor
