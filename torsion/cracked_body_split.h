// Working context of the split of a cracked compression body into torsion plates (torsion/cracked_body.h).
// The split is one large case analysis whose named blocks hand over to each other; each block is a function
// on this context that returns the block to go on with, and TORWID_2 runs them in a dispatch loop.
// Used only by the files of the split.
#pragma once

#include <optional>

#include "platform/farray.h"
#include "torsion/body_parts.h"

namespace talvor::split {

enum class Step {
    End,  // return from the split
    // frame
    Dispatch,
    TDispatch,
    WholeBody,
    PlateOneEval,
    PlateOneStore,
    PlateOneStoreOnly,
    ErrorBlock,
    // T with the body on the flange side
    TSelect,
    Overhang,
    VariantL,
    VariantM,
    VariantR,
    OrdinaryFlange,
    RectFlange,
    CutA,
    CutAWeb,
    CutB,
    CutBWeb,
    RemnantRight5,
    RemnantRight6,
    RemnantLeft5,
    RemnantLeft6,
    SplitRight,
    SplitLeft,
    WebAfterRemnant,
    WebIgnored,
    WebPlateEval,
    RemnantWebTrim,
    WebBetween,
    WebRectangle,
    WebTrim,
    PlateTwoStore,
    // T with the body away from the flange
    AwaySelect,
    Case4,
    Case5,
    Case6,
    Case7,
    Case8,
    FlangePart,
    FlangePartFallback,
    WebRectangleOfHeight,
    FlangeCutRight,
    FlangeCutLeft,
    Continuation2,
    Continuation3,
    Continuation3Web,
    Continuation3Plate,
    WebRectangleWithoutModuli,
    TwoSidedTrim,
    TrimAfterRemnant,
    FailureA,
    FailureB,
    // I outlines
    ISelect,
    Probe,
    CommitA,
    CommitB,
    CommitC,
    CommitD,
    CommitByII,
    RebuildT,
    FormA,
    FormB,
    FormC,
    R13,
    R8,
    R14,
    Torwid1AtOnce,
    InaccurateBottom,
    // I with the body on the bottom-flange side
    BottomSelect,
    WholeBodyTest,
    PartialBottom,
    WebTriangle,
    TopFlangePrepared,
    RightBottomCut,
    LeftBottomCut,
    TwoRuns,
    Plate3Store,
    Plate3StoreStep,
    Plate3Dispatch,
    RestOfBody,
    WebPotential,
    WebAndTopFlange,
    TopFlangeCounters,
    HandOverT,
    // inverted T
    InvertedT,
};

struct Split {
    // arguments
    int LUMK = 0;
    int NDKOR = 0;
    float DYNUL = 0.0f;
    // working values
    int ND0 = 0, NDK = 0, NMI = 0;
    float UEB = 0.02f;
    float BRO = 0.0f, STB = 0.0f, DXABFR = 0.0f;
    int JUMP = 0, JET = 0;
    float DX = 0.0f, DDX = 0.0f, DXX = 0.0f, DY = 0.0f, DK = 0.0f, BR = 0.0f;
    int IZ = 0, IZZ = 0, II = 0;
    char variant = ' ';  // overhang split L, M or R (' ' elsewhere)
    int NNSTART = 0;     // corner count handed to the flange part of the six- and seven-corner bodies
    int RA = 0, RB = 0;  // body corners whose strain ordinates the web rectangle's upper corners take

    // I and inverted T: corner counts, the prepared top flange, the probe in hand
    int NUG = 0, NOG = 0, NXL = 0, NXR = 0, NSL = 0, NSZL = 0, NSR = 0, NSZR = 0, NST = 0;
    int NO = 0, JECK = 10, NN0 = 0, NZ = 0;
    int PROBE = 0;      // probe P1..P5 to evaluate
    int PROBE_IZ = 0;   // the IZ handed to probe P4
    int rotations = 0;  // rotations of the I body in this call
    // The I's level of the web's upper corners and the abscissae of its web sides, kept over the rebuild
    // as a T: the top-flange zone of NOG.
    float top_level = 0.0f, web_left = 0.0f, web_right = 0.0f;
    bool keep_widths = false;      // the T dispatch after a rebuild keeps STB and BRO
    bool plate3_left_out = false;  // an inaccurate bottom flange is left out, the split goes on without it
    bool gave_up = false;          // a plate of the body was left without its torsion constant
    // The body before the web polygon replaced it (web by the potential method, then trimmed).
    bool saved = false;
    int SN = 0;
    FVec<float, 16> SY, SZ, SR;

    // Body corner i (section frame) and its strain ordinate; outline corner i.
    static float y(int i);
    static float z(int i);
    static float r(int i);
    static float yb(int i);
    static float zb(int i);
    static int N();

    // Tests on 4-byte reals: equal within 1e-4 (and 1e-3) by ratio; the underside of the outline horizontal.
    static bool eq(float a, float b);
    static bool eq3(float a, float b);
    static bool horizontal_underside();
    static bool on_underside(float zv);
    static bool on_top(float zv);
    static int sign(float v);

    // The plate polygon in KOOR with its strain ordinates in ALDI YYD.
    static void take(int j, int b);
    static void take_range(int j, int first, int last);
    static void put(int j, float yv, float zv, float rv);
    static void copy_corner(int to, int from);

    // Body edits; the strain ordinates move with the corners.
    static void drop_corner(int i);
    static void rotate_body();

    // Potential method on KOOR; false after an abort (the split then ends). tell = false: a failed solution
    // writes no message (the split evaluates the body otherwise then).
    static bool potential(bool tell = true);
    static bool accurate_result();
    static bool within_3();
    static float mean();

    // Stores of plates 1 and 2 from KOOR and TOST.
    static void store_potential(int k);
    // The potential solution in TOST as the web plate: the mean constant and the store of plate 2.
    static void keep_web_plate();
    // The web plate on the polygon in KOOR: plate 2's moduli and the potential method. Returns End after an
    // abort, `accepted` when the result is accurate and kept, nothing when it is not accurate enough.
    static std::optional<Step> web_plate_kept(Step accepted);
    // The web rectangle of height BR and width STB built on the web (corners at -STB/2 and STB/2 beside b1
    // and bN), with the strain ordinates of b1, bRA, bRB, bN and plate 2's moduli on them.
    void web_rectangle_of_height();

    // blocks of the frame (cracked_body.cpp)
    Step dispatch();
    Step t_dispatch();
    Step whole_body();
    // A strip thinner than 1 cm along the neutral axis (the part of the body beyond the level of its corner
    // nearest the axis), which one plate of the potential method may not resolve: in strip the body's parts
    // on either side of that level. false when the body has no such strip.
    bool strip_along_axis(Part& rest, Part& strip) const;
    Step plate_one_eval();
    Step plate_one_store();
    Step plate_one_store_only();
    Step error_block();
    Step flange_cache();
    Step failure_block(bool withControls);

    // blocks of the T with the body on the flange side (flange_side.cpp)
    Step t_select();
    Step overhang();
    Step variant_l();
    Step variant_m();
    Step variant_r();
    Step ordinary_flange();
    Step rect_flange();
    Step cut_a();
    Step cut_a_web();
    Step cut_b();
    Step cut_b_web();
    Step remnant_right5();
    Step remnant_right6();
    Step remnant_left5();
    Step remnant_left6();
    Step split_right();
    Step split_left();
    Step web_after_remnant();
    Step web_ignored();
    Step web_plate_eval();
    Step remnant_web_trim();
    Step web_between();
    Step web_rectangle();
    // The web rectangle between the cut points b1 and bN, with plate 2's moduli on it when asked.
    Step web_rectangle_on_cuts(bool moduli);
    Step web_trim();
    Step plate_two_store();
    Step web_accepted();
    static bool collinear(int a, int b, int c);

    // blocks of the T with the body away from the flange (away_from_flange.cpp)
    Step away_select();
    // The case of a body of six, seven or more corners away from the flange (IZZ = n - 2, IZ = 0).
    Step case_of_six_or_more();
    Step case4();
    Step case5();
    Step case6();
    Step case7();
    Step case8();
    Step flange_part();
    Step flange_part_fallback();
    Step web_rectangle_block();
    Step flange_cut_right();
    Step flange_cut_left();
    Step continuation2();
    Step continuation3();
    Step continuation3_web();
    Step continuation3_plate();
    Step web_rectangle_without_moduli();
    Step two_sided_trim();
    Step trim_after_remnant();
    Step cont3_accepted();
    Step case4_potential();
    Step web_rectangle_by_side();
    Step case7_low_web();
    Step flange_cut_evaluate();
    void closed_web_rectangle();

    // I outlines (i_section.cpp)
    static bool at(int b, int o);
    static bool level(int b, int o);
    static bool have(int first, int last);
    bool in_top_flange(float yv, float zv) const;
    void classify();
    void rotate_last_first();
    void rebuild_outline_as_t();
    void keep_corners(int first, int count);
    Step after_rotation();
    Step i_select();
    Step step10();
    Step step11();
    Step step12();
    Step step13();
    Step step14();
    Step step15();
    Step step16();
    Step step17();
    Step step18();
    Step step19();
    Step probe();
    Step probe_result();
    bool evaluate_plate3();
    bool commit_plate3();
    Step commit_a();
    Step commit_b();
    Step commit_c();
    Step commit_d();
    Step commit_by_ii();
    Step rebuild_t();
    bool t_lists_fit(int first);
    Step rebuild_for_torwid1(int form);
    Step keep_upper_part_a();
    Step regularise(int corner);
    Step regularise_r14();
    Step body_as_it_came();
    Step torwid1_at_once();
    Step inaccurate_bottom();

    // I with the body on the bottom-flange side (bottom_flange.cpp)
    void shift_body(int k);
    void last_of_entry_as_fifth();
    Step bottom_select();
    Step whole_body_test();
    Step accepted_whole_bottom();
    Step partial_bottom();
    Step web_triangle();
    Step top_flange_prepared();
    Step prepare_top_flange(int iz);
    Step case8_i();
    Step case9_i();
    Step case10_i();
    Step case11_i();
    Step case12_i();
    Step case13_i();
    Step right_bottom_cut();
    Step left_bottom_cut();
    Step two_runs();
    Step plate3_store();
    Step plate3_store_step();
    Step plate3_dispatch();
    Step rest_of_body();
    Step web_rectangle_on_foot();
    Step web_potential();
    Step web_and_top_flange();
    Step top_flange_counters();
    Step hand_over_t();

    // inverted T (inverted_t.cpp): the flange and the web part of the body
    Step inverted_t();
};

}  // namespace talvor::split
