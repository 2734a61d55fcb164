/*
 * Splits the cracked compression body into torsion plates by running a chain of named blocks, each
 * a method of the Split context that returns the next Step, until a block returns End. TORWID_2
 * sets up the context and saves the body's corners, then drives the loop from Dispatch. Dispatch
 * picks the path from the outline's corner count: a whole-body plate, a T on or away from the
 * flange side, an inverted T, or an I. The blocks share their working values in the Split fields
 * and the records KOTO, KOOR, ALDI and TOST. The error and failure blocks write the body's corners
 * and a message to the report.
 */
#include "torsion/cracked_body.h"

#include <algorithm>
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/girder_origin.h"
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

namespace split {

// Picks the first block from the outline's corner count NB. Counts 4 and 12 also set BRO and STB
// from the outline's abscissae for the blocks that follow. Count 8 goes to the inverted T when
// KOPFST is set, else to the T widths. Any other count falls back to one plate for the whole body.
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
    // DXABFR is an eighth of the width difference, capped at half of STB. BRO = 100, STB = 20
    // gives min(10, 10) = 10; BRO = 60, STB = 20 gives min(5, 10) = 5.
    DXABFR = std::min(0.125f * (BRO - STB), 0.5f * STB);
    // LUMK > 0 means the body lies away from the top flange, so it takes the away-from-flange
    // blocks; otherwise the flange-side blocks.
    return LUMK > 0 ? Step::AwaySelect : Step::TSelect;
}

Step Split::whole_body() {
    const int n = N();
    // A body of fewer than three corners (the neutral axis within a centimetre of an edge, the cut points
    // merged into the corners) has no area and no plate.
    if (n < 3) return Step::End;
    // The plate polygon KOOR takes the body's corners in their order, with their strain ordinates,
    // before plate 1's moduli are set on it.
    KOOR.NN = n;
    take_range(1, 1, n);
    plate_moduli(1);
    // The rectangle test asks that corners 3 and 4 have equal y within a 1e-4 ratio and that
    // corner 4's z lies within 0.1 % of |z(1)|. If z(1) is zero, corner 4 must have z exactly
    // zero.
    if (n == 4 && eq(y(3), y(4)) && std::fabs(z(4) - z(1)) <= 0.001f * std::fabs(z(1))) {
        // A rectangle, as wide as the body itself.
        const float W = y(3) - y(2);
        DK = z(1) - z(2);
        TOST.YME = z(2) + DK / 2.0f;
        TOST.XME = y(2) + W / 2.0f;
        // The rectangle gets its constant in closed form from width W and depth DK, without the
        // potential method; TWS and TWM are cleared so that no potential bounds remain.
        VENANT(W, 0.0f, DK, 0.0f, TOST.TW1);
        // Width and depth are written one slot past the body's last corner, at n + 1.
        KOTO.XD(n + 1) = W;
        KOTO.YD(n + 1) = DK;
        TOST.TWS = 0.0f;
        TOST.TWM = 0.0f;
        return Step::PlateOneStoreOnly;
    }
    // A strip along the neutral axis too thin for the strips of the potential method: where one plate of
    // the whole body gives no accurate constant, the strip and the rest are two plates.
    Part rest, strip;
    // The short circuit keeps strip_along_axis from running for four-corner outlines, so those
    // never split into two parts.
    const bool two_parts = KOTO.NB != 4 && strip_along_axis(rest, strip);
    // When a two-part fallback exists, a failed whole-body solution writes no message, since the
    // split goes on with the parts. After an abort the split ends.
    if (!potential(!two_parts)) return Step::End;
    // The bounds TWS and TWM are accepted when they are accurate, or when they lie within 3 % of
    // each other; plate 1 then gets their mean.
    if (accurate_result() || within_3()) {
        TOST.TW1 = mean();
        return Step::PlateOneStoreOnly;
    }
    if (two_parts) {
        // The strip is evaluated only when the rest succeeded as plate 1, and the split ends after
        // the two parts either way.
        if (evaluate_part(1, rest)) (void)evaluate_part(2, strip);
        return Step::End;
    }
    // Outlines other than NB = 4 have no further fallback here. The body is left without a
    // constant, and KOMPLETT becomes 0.
    if (KOTO.NB != 4) {
        gave_up = true;
        return Step::End;
    }
    // A triangle or oblique quadrilateral in a rectangular outline: trimmed.
    if ((n == 4 && eq((KOOR.XX(3) - KOOR.XX(1)) / BRO, 1.0f)) || n > 4) {
        STB = BRO;
        return Step::WebTrim;
    }
    // The relative height of corners 1 and 3 sets IZ for the remnant trim. When their z are
    // exactly equal, neither side applies and the split gives up.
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

bool Split::strip_along_axis(Part& rest, Part& strip) const {
    const int n = N();
    Part body;
    // rmin starts at DYNUL and takes the lowest strain ordinate. rface takes the highest ordinate
    // more than 1e-6 below DYNUL, which is the nearest corner that is off the axis.
    float rmin = DYNUL, rface = -1.0e30f;
    float ymin = y(1), ymax = y(1), zmin = z(1), zmax = z(1);
    for (int i = 1; i <= n; ++i) {
        body.add(y(i), z(i), r(i));
        rmin = std::fmin(rmin, r(i));
        if (r(i) < DYNUL - 1.0e-6f) rface = std::fmax(rface, r(i));
        ymin = std::fmin(ymin, y(i));
        ymax = std::fmax(ymax, y(i));
        zmin = std::fmin(zmin, z(i));
        zmax = std::fmax(zmax, z(i));
    }
    // The body splits only when that nearest off-axis corner lies within 0.01 of the axis and some
    // corner lies further out. For example, with DYNUL = 0 and ordinates 0, 0, -0.004, -0.3, it
    // cuts at -0.004. With no corner off the axis, rface stays at -1e30 and the test fails. The
    // negated comparisons also reject NaN.
    if (!(DYNUL - rface < 0.01f) || !(rface > rmin)) return false;
    const float size = std::fmax(ymax - ymin, zmax - zmin);
    rest = cleaned(clip(body, Along::R, rface, true), size);
    strip = cleaned(clip(body, Along::R, rface, false), size);
    // Each part needs at least three corners after cleaning to have an area.
    return rest.n >= 3 && strip.n >= 3;
}

Step Split::plate_one_eval() {
    plate_moduli(1);
    // The calling block has already built plate 1 in KOOR. Unlike the whole body, here only an
    // accurate result is accepted; the 3 % test does not apply.
    if (!potential()) return Step::End;
    if (!accurate_result()) {
        gave_up = true;
        return Step::End;
    }
    TOST.TW1 = mean();
    // JET = 1 sends plate_one_store into its first table of follow-up blocks.
    JET = 1;
    return Step::PlateOneStore;
}

Step Split::plate_one_store() {
    store_potential(1);
    // JUMP, set by the block that built plate 1, picks the web block that comes next. With JET =
    // 2, or JUMP outside 1..4, the second table applies. For example, JUMP 4 with JET 1 ends the
    // split, while JUMP 4 with JET 2 goes on to WebRectangle.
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

Step Split::error_block() {
    Einaus& e = EINAUS;
    // Nothing is written after an abort.
    if (calculation_aborted()) return Step::End;
    // A new page starts when the ND0 + 14 lines of this block would pass the page limit KSGR.
    if (e.KSU + ND0 + 14 > e.KSGR) SEITNR();
    recio::write(e.NDA,
                 "(// 10X '*** TORSIONSWIDERSTAND WIRD FEHLERHAFT BERECHNET ***' //"
                 " 7X 'KOORDINATEN DES BETONDRUCKKÖRPERS' 5X 'ANTEIL  OBERFLANSCH' //"
                 " 20X 'yD' 10X 'zD' 17X 'yD' 7X 'zD')");
    // The first NN rows put the body as it came (saved by TORWID_2 in ALDI X0, Y0) beside the
    // plate corners. The saved corners beyond NN are listed alone. NN is clamped to 0..15.
    const int NN = std::clamp(KOOR.NN, 0, 15);
    for (int i = 1; i <= NN; ++i)
        recio::write(e.NDA, "(I12, 2F12.3, I10, 2F9.3)", i, ALDI.X0(i), input_z(ALDI.Y0(i)), i, KOOR.XX(i),
                     input_z(KOOR.YY(i)));
    for (int i = NN + 1; i <= ND0; ++i)
        recio::write(e.NDA, "(I12, 2F12.3)", i, ALDI.X0(i), input_z(ALDI.Y0(i)));
    recio::write(e.NDA, "(// 14X 'TORSIONSWIDERSTAND OBERFLANSCH TWS =' 1P E13.5 / 45X 'TWM =' E13.5)",
                 TOST.TWS, TOST.TWM);
    // The line counter advances by the same count that the page test used.
    e.KSU += ND0 + 14;
    return Step::End;
}

Step Split::failure_block(bool withControls) {
    Einaus& e = EINAUS;
    if (calculation_aborted()) return Step::End;
    const int n = N();
    // The line count covers the n corner rows plus the fixed lines of the header and message; the
    // controls LUMK and NDKOR add six lines.
    const int lines = n + (withControls ? 21 : 15);
    if (n + e.KSU + (withControls ? 21 : 15) > e.KSGR) SEITNR();
    recio::write(e.NDA,
                 "(// 11X 'TORSIONSWIDERSTAND NACH DER POTENTIALTHEORIE' / 11X 44('-') ///"
                 " 17X 'KOORDINATEN DES BETONDRUCKKÖRPERS' // 30X 'yD' 10X 'zD' /)");
    for (int i = 1; i <= n; ++i) recio::write(e.NDA, "(I22, 2F12.3)", i, y(i), input_z(z(i)));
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

    // Both bounds are cleared so that the error block and any rectangle plate do not see values
    // left from an earlier call.
    TOST.TWS = 0.0f;
    TOST.TWM = 0.0f;
    // ND0 keeps the body's corner count as it came, because blocks drop corners and rebuild KOTO
    // ND.
    c.ND0 = KOTO.ND;
    c.NDK = KOTO.ND - NDKOR;
    // KOMPLETT starts at 1 and is lowered only at End, when a block has set gave_up.
    KOMPLETT = 1;
    c.NMI = KOTO.ND - 1;
    c.UEB = 0.02f;
    // This snapshot of the body's corners keeps the input for the error block's listing, since the
    // blocks later drop, rotate and replace corners in KOTO.
    for (int i = 1; i <= KOTO.ND; ++i) {
        ALDI.X0(i) = KOTO.XD(i);
        ALDI.Y0(i) = KOTO.YD(i);
    }

    Step s = Step::Dispatch;
    // The loop leaves only through End, so each block must eventually return End. Every Step value
    // has a case in this switch.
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
                // The three rebuild forms share one block; the letter is passed as its form
                // argument.
                s = c.rebuild_for_torwid1('A');
                break;
            case Step::FormB:
                s = c.rebuild_for_torwid1('B');
                break;
            case Step::FormC:
                s = c.rebuild_for_torwid1('C');
                break;
            // R13 and R8 share regularise and differ only in the corner passed, 5 or 8.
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
        }
    }
}

}  // namespace talvor
