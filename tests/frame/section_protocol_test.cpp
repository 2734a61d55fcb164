/*
 * Checks that BQAUSG writes the input protocol of the concrete section: a title, the three counts
 * from DIMS and a coordinate table whose layout depends on the height switch passed to it. In
 * printer mode the block goes to memory unit 4 behind a page header, and KSU then counts only that
 * fresh page. In screen mode the block goes to the console and KSU simply grows. Every test starts
 * from the fixture's rectangle, listed from the bottom-left corner.
 */
#include "frame/section_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/record_io.h"
#include "support/lines.h"
#include "support/units_fixture.h"

using namespace talvor;
using talvor::testing::join;

namespace {

// Builds on UnitsTest, whose console member and unit setup the tests use, and fills DIMS and the
// two outlines before each test.
class Bqausg : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        EINAUS.NRS = 1;
        // KSU starts at 30, so the printer tests can show that it ends at 27, the 7 header lines
        // plus the 20 block lines of the new page, rather than 30 plus anything.
        EINAUS.KSU = 30;
        DIMS = Dims{};
        DIMS.NB = 4;
        DIMS.NF = 3;
        DIMS.NV = 12;
        // Midspan 0.3 x 1.2, girder end 0.3 x 0.9, bottom-left corner first.
        const float y[] = {-0.15f, -0.15f, 0.15f, 0.15f}, zm[] = {1.2f, 0.0f, 0.0f, 1.2f},
                    za[] = {0.9f, 0.0f, 0.0f, 0.9f};
        // FVec is indexed from 1. Both outlines share the y values and differ only in height: 1.2
        // m at midspan against 0.9 m at the girder end.
        for (int i = 1; i <= 4; ++i) {
            xb(i) = xba(i) = y[i - 1];
            yb(i) = zm[i - 1];
            yba(i) = za[i - 1];
        }
    }
    // With nh 0 only the midspan outline is listed; with 1 the girder end and midspan outlines
    // appear side by side, end first.
    void run(int nh) { BQAUSG(nh, xb, yb, xba, yba); }

    FVec<float, 25> xb, yb, xba, yba;
};

// Every block opens with these 7 lines; the counts shown are the ones set in SetUp.
const std::vector<std::string> TITLE_AND_COUNTS = {
    "",
    "                            * PROTOKOLL DER EINGABEWERTE *",
    "                            ******************************",
    "",
    "                 Anzahl der Eckpunkte des Betonquerschnitts  NB =  4",
    "                 Anzahl der nicht vorgesp. Bewehrungsstäbe   NF =  3",
    "                 Anzahl der vorgespannten  Bewehrungsstäbe   NV = 12",
};

}  // namespace

TEST_F(Bqausg, ConstantHeightOnAPageOfItsOwn) {
    run(0);
    const auto& r = recio::memoryRecords(4);
    // One page-feed record "1", then 7 page-header lines, then the 20-line block (7 opening lines
    // plus 13 table lines).
    ASSERT_EQ(r.size(), 1u + 7 + 20);
    EXPECT_EQ(r[0], "1");
    EXPECT_NE(r[1].find("SEITE     2"), std::string::npos);
    // Index 8 skips the page feed and the header, so only the block is compared.
    const std::vector<std::string> block(r.begin() + 8, r.end());
    const std::vector<std::string> tail = {
        "",
        "                  * * * * * Der Träger hat konstante Höhe * * * * *",
        "",
        "                          KOORDINATEN DES BETONQUERSCHNITTS",
        "                          =================================",
        "",
        "                             Punkt      yc(I)      zc(I)",
        "                                         [m]        [m]",
        "",
        "                               1      -0.1500     1.2000",
        "                               2      -0.1500     0.0000",
        "                               3       0.1500     0.0000",
        "                               4       0.1500     1.2000",
    };
    EXPECT_EQ(block, join({TITLE_AND_COUNTS, tail}));
    EXPECT_EQ(EINAUS.KSU, 27);
    EXPECT_EQ(recio::diagnostics().carriageViolations, 0);
}

TEST_F(Bqausg, DuoPitchGirderListsBothOutlinesSideBySide) {
    run(1);
    const auto& r = recio::memoryRecords(4);
    ASSERT_EQ(r.size(), 1u + 7 + 20);
    const std::vector<std::string> block(r.begin() + 8, r.end());
    const std::vector<std::string> tail = {
        "",
        "                  * * * Der Träger verläuft satteldachförmig * * *",
        "",
        "                          KOORDINATEN DES BETONQUERSCHNITTS",
        "                          =================================",
        "                              Anfang/Ende               Mitte",
        "                 Punkt      yc(I)      zc(I)      yc(I)      zc(I)",
        "                             [m]        [m]        [m]        [m]",
        "",
        "                   1      -0.1500     0.9000    -0.1500     1.2000",
        "                   2      -0.1500     0.0000    -0.1500     0.0000",
        "                   3       0.1500     0.0000     0.1500     0.0000",
        "                   4       0.1500     0.9000     0.1500     1.2000",
    };
    EXPECT_EQ(block, join({TITLE_AND_COUNTS, tail}));
    EXPECT_EQ(EINAUS.KSU, 27);
}

TEST_F(Bqausg, ScreenModeWritesTheBlockWithoutPageHeader) {
    recio::attachConsole(5, console);
    // NDA equal to KRW selects screen output. With KSGR at 20000, the 20 lines are just added to
    // KSU, taking it from 100 to 120, and unit 4 receives nothing.
    EINAUS.NDA = EINAUS.KRW;
    EINAUS.KSGR = 20000;
    EINAUS.KSU = 100;
    run(0);
    const auto lines = console.lines();
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[1], TITLE_AND_COUNTS[1]);
    EXPECT_EQ(EINAUS.KSU, 120);
    EXPECT_TRUE(recio::memoryRecords(4).empty());
}
