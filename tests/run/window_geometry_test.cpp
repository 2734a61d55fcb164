#include "run/window_geometry.h"

#include <gtest/gtest.h>

#include "frame/records.h"
#include "platform/screen.h"

using namespace talvor;

namespace {

class WindowGeometry : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { screen::reset_overrides(); }
    static void reset() {
        screen::reset_overrides();
        MDINIT = Mdinit{};
        WINSET = Winset{};
        TEST = talvor::Test{};
    }
    // Frame 4, thin border 1, caption 23 and menu bar 20 pixels on a screen of the given size.
    static void screen_of(int xres, int yres) {
        reset();
        screen::set_metric(screen::SM_CXFRAME, 4);
        screen::set_metric(screen::SM_CYFRAME, 4);
        screen::set_metric(screen::SM_CYBORDER, 1);
        screen::set_metric(screen::SM_CYCAPTION, 23);
        screen::set_metric(screen::SM_CYMENU, 20);
        screen::set_metric(screen::SM_CXSCREEN, xres);
        screen::set_metric(screen::SM_CYSCREEN, yres);
    }
};

}  // namespace

TEST_F(WindowGeometry, LayoutsOfKnownScreens) {
    struct Case {
        int xres, yres;
        int xpos, xsize, ysize;       // control window (y is always the margin of 5)
        int winxa, winba;             // results frame as first computed
        int winx, winb, winh, fenhh;  // results frame after the screen correction
    } cases[] = {
        {1920, 1080, 1227, 688, 1040, 539, 680, 539, 680, 981, 997},  // two full windows, no correction
        {1366, 768, 673, 688, 728, 5, 660, 223, 442, 669, 685},       // frame narrowed, right edge kept
        {1024, 768, 405, 614, 728, 5, 392, 5, 392, 669, 685},         // control window cut to 60 %
        {1680, 1050, 987, 688, 1010, 299, 680, 368, 611, 951, 967},   // frame narrowed to 9/10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xres) + " x " + std::to_string(c.yres));
        screen_of(c.xres, c.yres);
        INISET(1);
        EXPECT_EQ(WINSET.XPOS, c.xpos);
        EXPECT_EQ(WINSET.YPOS, 5);
        EXPECT_EQ(WINSET.XSIZE, c.xsize);
        EXPECT_EQ(WINSET.YSIZE, c.ysize);
        EXPECT_EQ(MDINIT.WINXA, c.winxa);
        EXPECT_EQ(MDINIT.WINBA, c.winba);
        EXPECT_EQ(MDINIT.WINX, c.winx);
        EXPECT_EQ(MDINIT.WINB, c.winb);
        EXPECT_EQ(MDINIT.WINY, 5);
        EXPECT_EQ(MDINIT.WINH, c.winh);
        EXPECT_EQ(WINSET.FENHH, c.fenhh);
        EXPECT_EQ(MDINIT.WINX + MDINIT.WINB, MDINIT.WINXA + MDINIT.WINBA);
        EXPECT_EQ(WINSET.DPYF, 8);
        EXPECT_EQ(WINSET.DPYC, 31);
        EXPECT_EQ(WINSET.DPYV, 49);
        EXPECT_EQ(WINSET.DPXF, 8);
    }
}

TEST_F(WindowGeometry, DefaultSettingGivesTheFullHdLayout) {
    INISET(1);
    EXPECT_EQ(WINSET.XPOS, 1227);
    EXPECT_EQ(WINSET.YSIZE, 1040);
    EXPECT_EQ(MDINIT.WINB, 680);
    EXPECT_EQ(MDINIT.WINH, 981);
    EXPECT_EQ(system_font_height_or_default(), 16);
}

// A metric reported as 0 or less is taken at its default, and metrics that leave no room for a window
// or a plot area give the default layout: every size a later division uses is positive.
TEST_F(WindowGeometry, UnusableMetricsFallBackToTheDefaultLayout) {
    struct Case {
        const char* what;
        int index, value;
    } cases[] = {
        {"screen height 0", screen::SM_CYSCREEN, 0},
        {"screen width negative", screen::SM_CXSCREEN, -1920},
        {"frame width 0", screen::SM_CXFRAME, 0},
        {"tiny screen", screen::SM_CYSCREEN, 60},
        {"menu bar taller than the screen", screen::SM_CYMENU, 900},
        {"frames wider than the screen", screen::SM_CXFRAME, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        screen::set_metric(c.index, c.value);
        INISET(1);
        EXPECT_EQ(WINSET.XPOS, 1227);
        EXPECT_EQ(WINSET.XSIZE, 688);
        EXPECT_EQ(WINSET.YSIZE, 1040);
        EXPECT_EQ(MDINIT.WINX, 539);
        EXPECT_EQ(MDINIT.WINB, 680);
        EXPECT_EQ(MDINIT.WINH, 981);
        EXPECT_EQ(WINSET.FENHH, 997);
    }
    reset();
    screen::set_system_font_height(-3);
    EXPECT_EQ(system_font_height_or_default(), 16);
}
