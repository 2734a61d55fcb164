#include "frame/section_symmetry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/records.h"
#include "platform/record_io.h"
#include "support/lines.h"

using namespace talvor;
using talvor::testing::join;

namespace {

using Points = std::vector<std::pair<float, float>>;

std::string sp(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Bar area of a diameter in mm [m^2].
float bar(float d) {
    return 3.1415927f * d * d * 2.5e-7f;
}

const std::vector<std::string> ABORT = {"", "", "      EINE BERECHNUNG IST DESHALB NICHT MÖGLICH.",
                                        "      *** Abbruch bei Symmetriekontrolle in >SYMTRI< ***"};
const std::vector<std::string> MIDSPAN_UNSYMMETRIC = {
    "", "", "      DER MITTELQUERSCHNITT IST ZUR VERTIKALEN ACHSE UNSYMMETRISCH."};
const std::vector<std::string> END_UNSYMMETRIC = {
    "", "", "      DER ANFANGSQUERSCHNITT IST ZUR VERTIKALEN ACHSE UNSYMMETRISCH."};
const std::vector<std::string> BAR_AREAS = {"", "", "      FLÄCHEN DER NICHT VORGESPANNTEN BEWEHRUNG",
                                            "      SIND ZUR VERTIKALEN ACHSE UNSYMMETRISCH."};

// Rectangle 0.3 m wide and 0.8 m high, clockwise from the bottom-left corner.
const Points RECTANGLE = {{-0.15f, 0.8f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.8f}};

class SectionSymmetry : public ::testing::Test {
  protected:
    recio::ScriptedConsole console;
    // The main program's groups, with their members under the names the tests use.
    Outlines outlines;
    Bars barGroup;
    Tendons tendons;
    FVec<float, NBD_>&XB = outlines.XB, &YB = outlines.YB, &XBA = outlines.XBA, &YBA = outlines.YBA;
    FVec<float, NFD_>&XF = barGroup.XF, &YF = barGroup.YF, &XFA = barGroup.XFA, &YFA = barGroup.YFA,
                &FE = barGroup.FE;
    FVec<float, NVD_>&XV = tendons.XV, &YV = tendons.YV, &FV = tendons.FV;
    int NH = 0;
    int KOPFST = -1;

    void SetUp() override {
        recio::resetUnits();
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        recio::attachConsole(5, console);
        console.clear();
        EINAUS = Einaus{};
        EINAUS.NDA = 4;
        EINAUS.KSGR = 66;
        EINAUS.KSU = 10;
        EINAUS.NRS = 1;
        DIMS = Dims{};
        XB = {}, YB = {}, XBA = {}, YBA = {}, XF = {}, YF = {}, XFA = {}, YFA = {}, FE = {};
        XV = {}, YV = {}, FV = {};
        NH = 0;
        KOPFST = -1;
    }
    void TearDown() override { recio::resetUnits(); }
    const std::vector<std::string>& out() { return recio::memoryRecords(4); }

    // The midspan outline; for constant height the girder-end outline is the same.
    void outline(const Points& p) {
        DIMS.NB = static_cast<int>(p.size());
        for (int i = 1; i <= DIMS.NB; ++i) {
            XB(i) = XBA(i) = p[i - 1].first;
            YB(i) = YBA(i) = p[i - 1].second;
        }
    }
    void end_outline(const Points& p) {
        for (int i = 1; i <= DIMS.NB; ++i) {
            XBA(i) = p[i - 1].first;
            YBA(i) = p[i - 1].second;
        }
    }
    // Bars: y and area, all at z = 0.75, the same at midspan and at the girder end.
    void bars(const std::vector<std::pair<float, float>>& b) {
        DIMS.NF = static_cast<int>(b.size());
        for (int i = 1; i <= DIMS.NF; ++i) {
            XF(i) = XFA(i) = b[i - 1].first;
            YF(i) = YFA(i) = 0.75f;
            FE(i) = b[i - 1].second;
        }
    }
    void run() { SYMTRI(NH, KOPFST, outlines, barGroup, tendons); }
};

TEST_F(SectionSymmetry, NormalSectionPassesUnchanged) {
    outline(RECTANGLE);
    bars({{-0.1f, bar(20)}, {0.0f, bar(20)}, {0.1f, bar(20)}});  // the middle bar lies on the axis
    run();
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(KOPFST, 0);
    EXPECT_TRUE(out().empty());
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(EINAUS.KSU, 10);
    EXPECT_EQ(XB(1), -0.15f);
    EXPECT_EQ(YB(1), 0.8f);
    EXPECT_EQ(XF(1), -0.1f);
}

TEST_F(SectionSymmetry, OutlineFromTopLeftCornerIsRenumbered) {
    outline({{-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.8f}, {-0.15f, 0.8f}});
    run();
    const std::vector<std::string> notice = {
        "",
        "",
        "      KOORDINATEN DER ECKPUNKTE SIND FALSCH EINGEGEBEN.",
        "      PUNKT MIN =  1   PUNKT MAX =  4",
        "",
        "      -> EINGABE MUSS SO ERFOLGEN, DASS ECKPUNKT UNTEN LINKS",
        "         ZUERST EINGEGEBEN WIRD.",
        "      -> PUNKTFOLGE MUSS IM UHRZEIGERSINN LAUFEN.",
        "      -> SYMMETRIEACHSE SOLL VERTIKALE ACHSE SEIN.",
        "",
        "      DIE ECKPUNKTE WERDEN ENTSPRECHEND UMSORTIERT UND",
        "      ALLE KOORDINATEN SO UMGERECHNET, DASS V-ACHSE = SYMMETRIEACHSE !!!",
        "",
    };
    const std::vector<std::string> table = {
        "",
        "",
        sp(15) + "UMSORTIERTE KOORDINATEN DES BETONQUERSCHNITTS",
        sp(15) + std::string(45, '='),
        "",
        sp(22) + "Punkt" + sp(8) + "yc(I)" + sp(6) + "zc(I)",
        sp(21) + "alt neu" + sp(8) + "[m]" + sp(8) + "[m]",
        "",
        "                      4   1      -0.1500     0.8000",
        "                      1   2      -0.1500     0.0000",
        "                      2   3       0.1500     0.0000",
        "                      3   4       0.1500     0.8000",
    };
    EXPECT_EQ(console.lines(), notice);
    EXPECT_EQ(out(), join({notice, table}));
    EXPECT_EQ(EINAUS.KSU, 10 + 12 + 4 + 8);
    EXPECT_EQ(EINAUS.KRW, 5);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(XB(i), RECTANGLE[i - 1].first);
        EXPECT_EQ(YBA(i), RECTANGLE[i - 1].second);
    }
}

TEST_F(SectionSymmetry, OffAxisSectionIsCentred) {
    outline({{0.3f, 0.8f}, {0.3f, 0.0f}, {0.7f, 0.0f}, {0.7f, 0.8f}});
    bars({{0.35f, bar(16)}, {0.65f, bar(16)}});
    DIMS.NV = 1;
    XV(1) = 0.5f, YV(1) = 0.6f, FV(1) = 1.0e-4f;
    run();
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_TRUE(console.lines().empty());
    const std::vector<std::string> expected = {
        "",
        "",
        sp(15) + "UMSORTIERTE KOORDINATEN DES BETONQUERSCHNITTS",
        sp(15) + std::string(45, '='),
        "",
        sp(22) + "Punkt" + sp(8) + "yc(I)" + sp(6) + "zc(I)",
        sp(21) + "alt neu" + sp(8) + "[m]" + sp(8) + "[m]",
        "",
        "                      1   1      -0.2000     0.8000",
        "                      2   2      -0.2000     0.0000",
        "                      3   3       0.2000     0.0000",
        "                      4   4       0.2000     0.8000",
        "",
        "",
        sp(12) + "NEUE KOORDINATEN DER NICHT VORGESPANNTEN BEWEHRUNG",
        sp(12) + std::string(50, '='),
        "",
        sp(24) + "Punkt" + sp(6) + "ys(I)" + sp(6) + "zs(I)",
        sp(36) + "[m]" + sp(8) + "[m]",
        "",
        "                          1      -0.1500     0.7500",
        "                          2       0.1500     0.7500",
        "",
        "",
        sp(15) + "NEUE KOORDINATEN DER VORGESPANNTEN BEWEHRUNG",
        sp(15) + std::string(44, '='),
        "",
        sp(24) + "Punkt" + sp(6) + "yp(I)" + sp(6) + "zp(I)",
        sp(36) + "[m]" + sp(8) + "[m]",
        "",
        "                          1       0.0000     0.6000",
    };
    EXPECT_EQ(out(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 12 + 10 + 9);
    EXPECT_NEAR(XBA(1), -0.2f, 1e-7f);
    EXPECT_NEAR(XFA(2), 0.15f, 1e-7f);
    EXPECT_EQ(XV(1), 0.0f);
}

TEST_F(SectionSymmetry, DuoPitchTablesShowBothSections) {
    NH = 1;
    outline({{0.3f, 0.6f}, {0.3f, 0.0f}, {0.7f, 0.0f}, {0.7f, 0.6f}});
    end_outline({{0.3f, 0.4f}, {0.3f, 0.0f}, {0.7f, 0.0f}, {0.7f, 0.4f}});
    bars({{0.4f, bar(12)}, {0.6f, bar(12)}});
    YFA(1) = YFA(2) = 0.35f;
    run();
    EXPECT_EQ(EINAUS.KRW, 5);
    const auto& r = out();
    ASSERT_EQ(r.size(), 8u + 4u + 8u + 2u);
    EXPECT_EQ(r[4], sp(25) + "Anfang/Ende" + sp(15) + "Mitte");
    EXPECT_EQ(r[6], sp(9) + "alt neu" + sp(8) + "[m]" + sp(8) + "[m]" + sp(8) + "[m]" + sp(8) + "[m]");
    EXPECT_EQ(r[8], "          1   1      -0.2000     0.4000    -0.2000     0.6000");
    EXPECT_EQ(r[17],
              sp(12) + "Punkt" + sp(6) + "ys(I)" + sp(6) + "zs(I)" + sp(6) + "ys(I)" + sp(6) + "zs(I)");
    EXPECT_EQ(r[21], "              2       0.1000     0.3500     0.1000     0.7500");
}

TEST_F(SectionSymmetry, InvertedTIsFlagged) {
    struct Case {
        Points corners;
        int KOPFST;
    } cases[] = {
        {{{-0.3f, 0.8f},
          {-0.3f, 0.65f},
          {-0.1f, 0.65f},
          {-0.1f, 0.0f},
          {0.1f, 0.0f},
          {0.1f, 0.65f},
          {0.3f, 0.65f},
          {0.3f, 0.8f}},
         1},
        // Its top edge need not be at z = 0.
        {{{-0.3f, 1.3f},
          {-0.3f, 1.15f},
          {-0.1f, 1.15f},
          {-0.1f, 0.5f},
          {0.1f, 0.5f},
          {0.1f, 1.15f},
          {0.3f, 1.15f},
          {0.3f, 1.3f}},
         1},
        // The T with its flange on top.
        {{{-0.1f, 0.8f},
          {-0.1f, 0.15f},
          {-0.3f, 0.15f},
          {-0.3f, 0.0f},
          {0.3f, 0.0f},
          {0.3f, 0.15f},
          {0.1f, 0.15f},
          {0.1f, 0.8f}},
         0},
    };
    for (const Case& c : cases) {
        SetUp();
        outline(c.corners);
        run();
        EXPECT_EQ(KOPFST, c.KOPFST);
        EXPECT_EQ(EINAUS.KRW, 5);
        if (c.KOPFST == 1) {
            const std::vector<std::string> notice = {
                "", sp(6) + std::string(65, '='),
                "      ***> Besondere Querschnittsform: KOPFSTEHENDER T-Querschnitt <***",
                sp(6) + std::string(65, '=')};
            EXPECT_EQ(out(), notice);
            EXPECT_EQ(EINAUS.KSU, 14);
        } else {
            EXPECT_TRUE(out().empty());
        }
    }
}

TEST_F(SectionSymmetry, UnsymmetricReinforcementIsRefused) {
    struct Case {
        std::vector<std::pair<float, float>> bars;
        bool refused;
        std::vector<std::string> messages;
    } cases[] = {
        // The bar named with the columns of its diameter, or of its place, in the first list of record Nr.7.
        {{{-0.2f, bar(20)}, {0.2f, bar(16)}},
         true,
         join({BAR_AREAS,
               {"      Stab  1 (Satz Nr.7, Spalten 21-30): y = -0.2000, z =  0.7500 Fläche anders als am "
                "Spiegelbild"}})},
        {{{-0.2f, bar(20)}, {0.0f, bar(20)}, {0.2f, bar(20)}}, false, {}},
        {{{-0.2f, bar(20)}, {0.2f + 0.8e-5f, bar(20)}}, false, {}},
        {{{-0.2f, bar(20)}, {0.2f + 1.2e-5f, bar(20)}},
         true,
         {"", "", "      NICHT VORGESPANNTE BEWEHRUNG IM MITTELQUERSCHNITT",
          "      LIEGT ZUR VERTIKALEN ACHSE UNSYMMETRISCH.",
          "      Stab  1 (Satz Nr.7, Spalten 1-20): y = -0.2000, z =  0.7500 ohne Spiegelbild"}},
        {{{-0.2f, bar(20)}, {0.2f, bar(20)}, {-0.1f, bar(20)}, {0.11f, bar(20)}},
         true,
         {"", "", "      NICHT VORGESPANNTE BEWEHRUNG IM MITTELQUERSCHNITT",
          "      LIEGT ZUR VERTIKALEN ACHSE UNSYMMETRISCH.",
          "      Stab  3 (Satz Nr.7, Spalten 1-20): y = -0.1000, z =  0.7500 ohne Spiegelbild"}},
    };
    for (const Case& c : cases) {
        SetUp();
        outline(RECTANGLE);
        bars(c.bars);
        run();
        if (c.refused) {
            EXPECT_LT(EINAUS.KRW, 0);
            EXPECT_EQ(console.lines(), join({c.messages, ABORT}));
            EXPECT_EQ(out(), join({c.messages, ABORT}));
        } else {
            EXPECT_EQ(EINAUS.KRW, 5);
            EXPECT_TRUE(console.lines().empty());
        }
    }
}

TEST_F(SectionSymmetry, UnsymmetricTendonsAreRefusedOnceOnScreen) {
    EINAUS.NDA = EINAUS.KRW;  // screen output mode
    outline(RECTANGLE);
    DIMS.NV = 2;
    XV(1) = -0.1f, XV(2) = 0.12f;
    FV(1) = FV(2) = 1.0e-4f;
    run();
    EXPECT_LT(EINAUS.KRW, 0);
    EXPECT_EQ(
        console.lines(),
        join({{"", "", "      DIE VORSPANNBEWEHRUNG LIEGT ZUR VERTIKALEN ACHSE UNSYMMETRISCH.",
               "      Spannglied  1 (Satz Nr.8, Spalten 1-20): y = -0.1000, z =  0.0000 ohne Spiegelbild"},
              ABORT}));
}

// A section whose axis is not at y = 0 is centred although its edge mid-points differ in the last bit
// of a 4-byte real, and a bar on the axis stays on it after the shift.
TEST_F(SectionSymmetry, OffAxisDecimalSectionIsAccepted) {
    outline({{0.30f, 0.8f}, {0.25f, 0.0f}, {0.45f, 0.0f}, {0.40f, 0.8f}});
    bars({{0.32f, bar(16)}, {0.35f, bar(16)}, {0.38f, bar(16)}});
    run();
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_TRUE(console.lines().empty());
    EXPECT_NEAR(XB(1), -0.05f, 1e-6f);
    EXPECT_NEAR(XB(2), -0.10f, 1e-6f);
    EXPECT_NEAR(XF(2), 0.0f, 1e-6f);
}

// A corner 0.005 mm beside its mirror image, within the position tolerance of the outline check, moves the
// axis by half that: bars mirrored exactly about the axis as typed keep their mirror images within the same
// tolerance, and the sum of their y with it (it refused them, naming a bar, with "Summe aller y nicht 0").
TEST_F(SectionSymmetry, CornerWithinTheToleranceKeepsTheBarsSymmetric) {
    outline({{-0.150005f, 0.8f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.8f}});
    ASSERT_EQ(outline_fault(outlines).kind, OutlineFault::Kind::None);
    bars({{-0.1f, bar(25)},
          {-0.05f, bar(25)},
          {0.05f, bar(25)},
          {0.1f, bar(25)},
          {-0.1f, bar(25)},
          {-0.05f, bar(25)},
          {0.05f, bar(25)},
          {0.1f, bar(25)}});
    run();
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_TRUE(console.lines().empty());
}

// The I section of S12P (flanges of 0.40 and 0.48 m) with the first corner of its top edge (corner 6, the
// left end of the wide flange) typed 0.00001 or 1e-17 for 0: within the position tolerance of the top level,
// so that the top edge starts at it and ends at its mirror image, and the outline is symmetric. The exact
// comparison took corner 7 alone as the top level and its successor for the edge (mid-point at y = 0.24).
TEST_F(SectionSymmetry, CornerWithinTheToleranceOfItsLevelLiesOnIt) {
    for (const float z : {1.0e-5f, 1.0e-17f, 0.0f}) {
        SCOPED_TRACE(z);
        SetUp();
        outline({{-0.2f, 1.4f},
                 {-0.2f, 1.2f},
                 {-0.07f, 1.2f},
                 {-0.07f, 0.18f},
                 {-0.24f, 0.18f},
                 {-0.24f, z},
                 {0.24f, 0.0f},
                 {0.24f, 0.18f},
                 {0.07f, 0.18f},
                 {0.07f, 1.2f},
                 {0.2f, 1.2f},
                 {0.2f, 1.4f}});
        EXPECT_EQ(outline_fault(outlines).kind, OutlineFault::Kind::None);
        run();
        EXPECT_EQ(EINAUS.KRW, 5);
        EXPECT_NEAR(XB(6), -0.24f, 1e-6f);
    }
}

// A corner typed exactly 0.01 mm off its level lies on it, at every level and width (the end of the
// tolerance included, compared as the decimals typed); 0.011 mm off it does not. Compared as 4-byte reals
// the first was refused at 48 of these 80 rectangles and taken at 32.
TEST_F(SectionSymmetry, CornerExactlyAtTheToleranceOfItsLevelLiesOnIt) {
    int taken = 0, refused = 0;
    for (int level = 1; level <= 20; ++level)
        for (const float b : {0.25f, 0.3f, 0.45f, 0.6f}) {
            // The levels as a data file types them: decimals read into 4-byte reals.
            const auto typed = [](double v) { return std::stof(std::to_string(v)); };
            const float top = typed(0.05 * level), bottom = typed(0.05 * level + 1.2);
            for (const double off : {0.00001, 0.000011}) {
                SetUp();
                const float z = typed(0.05 * level + off);
                outline({{-b / 2.0f, bottom}, {-b / 2.0f, top}, {b / 2.0f, z}, {b / 2.0f, bottom}});
                const bool none = outline_fault(outlines).kind == OutlineFault::Kind::None;
                if (off == 0.00001) {
                    (none ? taken : refused) += 1;
                } else {
                    EXPECT_FALSE(none) << top << " " << b;
                }
            }
        }
    EXPECT_EQ(taken, 80);
    EXPECT_EQ(refused, 0);
}

// A T section, and the same with the seventh corner 5 cm beside its mirror image.
const Points T_OUTLINE = {{-0.15f, 1.0f}, {-0.15f, 0.18f}, {-0.5f, 0.18f}, {-0.5f, 0.0f},
                          {0.5f, 0.0f},   {0.5f, 0.18f},   {0.15f, 0.18f}, {0.15f, 1.0f}};
const Points T_OUTLINE_MOVED = {{-0.15f, 1.0f}, {-0.15f, 0.18f}, {-0.5f, 0.18f}, {-0.5f, 0.0f},
                                {0.5f, 0.0f},   {0.5f, 0.18f},   {0.2f, 0.18f},  {0.15f, 1.0f}};

// The outlines are tested when record Nr.3 has been read, before the bars and tendons are placed in them:
// the fault names the outline and the corners without their mirror image about the axis their edges give,
// or, where the edges disagree, about the one of the two edges' mid-points that fewer corners miss.
TEST_F(SectionSymmetry, UnsymmetricOutlinesAreNamedWithTheirCorners) {
    using Kind = OutlineFault::Kind;
    struct Case {
        const char* what;
        Points mid, end;
        Kind kind;
        bool midspan;
        int first, last;
        float axis;
        int swapped = 0;  // the corner named as one that may have y and z swapped
    } cases[] = {
        {"midspan, a corner of the flange 5 cm out",
         T_OUTLINE_MOVED,
         {},
         Kind::Unsymmetric,
         true,
         2,
         7,
         0.0f},
        {"girder end", T_OUTLINE, T_OUTLINE_MOVED, Kind::Unsymmetric, false, 2, 7, 0.0f},
        // Counter-clockwise from the bottom-left corner: the edge pairing would find the axis at -b/2.
        {"counter-clockwise",
         {{-0.15f, 0.8f}, {0.15f, 0.8f}, {0.15f, 0.0f}, {-0.15f, 0.0f}},
         {},
         Kind::NotClockwise,
         true,
         0,
         0,
         0.0f},
        {"counter-clockwise girder end",
         RECTANGLE,
         {{-0.15f, 0.5f}, {0.15f, 0.5f}, {0.15f, 0.0f}, {-0.15f, 0.0f}},
         Kind::NotClockwise,
         false,
         0,
         0,
         0.0f},
        // No area at all.
        {"degenerate",
         {{0.0f, 0.8f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.8f}},
         {},
         Kind::NotClockwise,
         true,
         0,
         0,
         0.0f},
        // The last corner left empty reads as (0, 0), a corner on the axis, which has no mirror image; the
        // two edges leave as many corners without one, and the later of them is named.
        {"last corner empty",
         {{-0.15f, 0.8f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.0f, 0.0f}},
         {},
         Kind::Unsymmetric,
         true,
         1,
         4,
         0.0f},
        // The last corner of an I section left empty turns its sense: the corners without a mirror image
        // about the middle of its extent are named, not the sense.
        {"last corner of an I section empty",
         {{-0.18f, 1.0f},
          {-0.18f, 0.88f},
          {-0.04f, 0.88f},
          {-0.04f, 0.1f},
          {-0.25f, 0.1f},
          {-0.25f, 0.0f},
          {0.25f, 0.0f},
          {0.25f, 0.1f},
          {0.04f, 0.1f},
          {0.04f, 0.88f},
          {0.18f, 0.88f},
          {0.0f, 0.0f}},
         {},
         Kind::Unsymmetric,
         true,
         1,
         12,
         0.0f},
        // The last corner with its y and z swapped: the top edge gives the axis that all but two corners
        // keep.
        {"last corner swapped",
         {{-0.18f, 1.0f}, {-0.18f, 0.0f}, {0.18f, 0.0f}, {0.18f, 0.5f}, {1.0f, 0.18f}},
         {},
         Kind::Unsymmetric,
         true,
         1,
         5,
         0.0f,
         5},
        // A flange corner of the T with y and z swapped turns the sense of the outline and widens it: about
        // the middle of its extent nearly every corner lacked its mirror image, and two correct corners
        // were named. About the middle of the other corners only the swapped one and its partner do.
        {"a corner swapped that turns the sense",
         {{-0.15f, 1.0f},
          {0.18f, -0.15f},
          {-0.5f, 0.18f},
          {-0.5f, 0.0f},
          {0.5f, 0.0f},
          {0.5f, 0.18f},
          {0.15f, 0.18f},
          {0.15f, 1.0f}},
         {},
         Kind::Unsymmetric,
         true,
         2,
         7,
         0.0f,
         2},
        // The edge mid-points on one axis, but a side corner 5 cm off its mirror image, at midspan and at
        // the girder end.
        {"corner off its mirror",
         {{-0.15f, 0.8f}, {-0.15f, 0.4f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.2f, 0.4f}, {0.15f, 0.8f}},
         {},
         Kind::Unsymmetric,
         true,
         2,
         5,
         0.0f},
        {"girder-end corner off its mirror",
         {{-0.15f, 0.8f}, {-0.15f, 0.4f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.4f}, {0.15f, 0.8f}},
         {{-0.15f, 0.6f}, {-0.15f, 0.3f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.2f, 0.3f}, {0.15f, 0.6f}},
         Kind::Unsymmetric,
         false,
         2,
         5,
         0.0f},
        // A peak on the axis: a corner on the axis has no mirror image among the other corners.
        {"a peak on the axis",
         {{-0.15f, 0.8f}, {-0.15f, 0.1f}, {0.0f, 0.0f}, {0.15f, 0.1f}, {0.15f, 0.8f}},
         {},
         Kind::Unsymmetric,
         true,
         3,
         3,
         0.0f},
        // Every corner mirrored, but two intermediate points on the bottom edge: the bottom corner and its
        // predecessor centre the bottom edge beside the axis of the top edge.
        {"points on the bottom edge",
         {{-0.2f, 0.8f}, {-0.2f, 0.0f}, {0.2f, 0.0f}, {0.2f, 0.8f}, {0.1f, 0.8f}, {-0.1f, 0.8f}},
         {},
         Kind::EdgesApart,
         true,
         1,
         2,
         -0.15f},
        // Each outline symmetric in itself, but about different vertical lines.
        {"two axes",
         {{0.05f, 0.8f}, {0.05f, 0.0f}, {0.35f, 0.0f}, {0.35f, 0.8f}},
         {{-0.15f, 0.5f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 0.5f}},
         Kind::TwoAxes,
         true,
         0,
         0,
         0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        outline(c.mid);
        if (!c.end.empty()) end_outline(c.end);
        const float given = XB(1);
        const OutlineFault f = outline_fault(outlines);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.midspan, c.midspan);
        if (c.kind == Kind::Unsymmetric || c.kind == Kind::EdgesApart) {
            EXPECT_EQ(f.first, c.first);
            EXPECT_EQ(f.last, c.last);
        }
        if (c.kind != Kind::NotClockwise) {
            EXPECT_NEAR(f.axis, c.axis, 1e-6f);
        }
        EXPECT_EQ(f.swapped, c.swapped);
        // Nothing is written, shifted or renumbered.
        EXPECT_TRUE(console.lines().empty());
        EXPECT_TRUE(out().empty());
        EXPECT_EQ(XB(1), given);
    }
    // A symmetric outline off the axis has no fault.
    SetUp();
    outline({{0.30f, 0.8f}, {0.25f, 0.0f}, {0.45f, 0.0f}, {0.40f, 0.8f}});
    EXPECT_EQ(outline_fault(outlines).kind, Kind::None);
}

// Every duo-pitch layout has its own girder-end bar list, whatever its shape switch.
TEST_F(SectionSymmetry, GirderEndBarsAreTestedForEveryDuoPitchLayout) {
    for (int nh : {1, 2, -1}) {
        SetUp();
        NH = nh;
        outline(RECTANGLE);
        bars({{-0.1f, bar(20)}, {0.1f, bar(20)}});
        XFA(2) = 0.12f;
        run();
        EXPECT_LT(EINAUS.KRW, 0) << nh;
        EXPECT_EQ(
            console.lines(),
            join({{"", "", "      NICHT VORGESPANNTE BEWEHRUNG IM ANFANGSQUERSCHNITT",
                   "      LIEGT ZUR VERTIKALEN ACHSE UNSYMMETRISCH.",
                   "      Stab  1 (Satz Nr.7, Spalten 1-20): y = -0.1000, z =  0.7500 ohne Spiegelbild"},
                  ABORT}))
            << nh;
    }
}

}  // namespace
