// Set-up of the picture tests: an open results frame kept in memory (no picture files), no failure state,
// the default system font of 16 pixels, the plot layout of a frame 680 pixels wide, and helpers that find
// what a picture drew.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "frame/records.h"
#include "platform/graphics.h"
#include "platform/record_io.h"
#include "platform/screen.h"
#include "plots/records.h"
#include "section/records.h"

namespace talvor::testing {

// The window geometry of a screen 680 pixels wide: the main window 680 x 997 at (539, 5) and the
// frame and caption sizes the pictures are placed with.
inline void window_of_680_pixels() {
    MDINIT = Mdinit{};
    MDINIT.WINB = MDINIT.WINBA = 680;
    MDINIT.WINH = 997;
    MDINIT.WINX = MDINIT.WINXA = 539;
    MDINIT.WINY = 5;
    WINSET = Winset{};
    WINSET.FENHH = 997;
    WINSET.DPXF = 8;
    WINSET.DPYV = 49;
    WINSET.DPYF = 8;
    WINSET.DPYC = 31;
}

class PlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        graphics::reset();
        screen::reset_overrides();
        recio::resetUnits();
        recio::attachConsole(5, console);
        EINAUS = Einaus{};
        DIMS = Dims{};
        DIMX = Dimx{};
        CONTRL = Contrl{};
        QWPLOT = Qwplot{};
        STBILD = Stbild{};
        // The failure state that the ultimate-limit-state picture reads: none.
        VERF = Verf{};
        IDEX = Idex{};
        ALDI = Aldi{};
        STEU = Steu{};
        QWPLOT.PLOPIX = 672;
        QWPLOT.PLOPIY = 463;
        QWPLOT.PLOYU = 494;
        QWPLOT.IPIX = 672;
        QWPLOT.IPIY = 948;
        graphics::open_frame(CONTRL.CTRL_MDI, 539, 5, 680, 981, "Darstellung der Berechnungsergebnisse");
    }
    void TearDown() override {
        graphics::reset();
        screen::reset_overrides();
        recio::resetUnits();
    }

    static const graphics::Child& child() { return graphics::current_child(); }

    // The texts drawn in the child opened last, in order.
    static std::vector<graphics::Primitive> texts() {
        std::vector<graphics::Primitive> v;
        for (const auto& p : child().drawing)
            if (p.shape == graphics::Shape::Text) v.push_back(p);
        return v;
    }
    // The text drawn with this content; fails the test when there is none.
    static graphics::Primitive text(std::string_view s) {
        for (const auto& p : child().drawing)
            if (p.shape == graphics::Shape::Text && p.text == s) return p;
        ADD_FAILURE() << "no text \"" << s << "\"";
        return {};
    }
    static bool drawn(std::string_view s) {
        for (const auto& p : child().drawing)
            if (p.shape == graphics::Shape::Text && p.text == s) return true;
        return false;
    }
    static graphics::Point at(std::string_view s) { return text(s).points.at(0); }

    recio::ScriptedConsole console;
};

}  // namespace talvor::testing
