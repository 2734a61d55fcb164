#include "plots/plot_layout.h"

#include <gtest/gtest.h>

#include "frame/records.h"
#include "platform/intrinsics.h"
#include "plots/records.h"

using namespace talvor;

namespace {

void frame(int winb, int winba) {
    MDINIT = Mdinit{};
    MDINIT.WINB = winb;
    MDINIT.WINBA = winba;
    MDINIT.WINX = 223;
    MDINIT.WINXA = 5;
    WINSET = Winset{};
    WINSET.FENHH = 997;
    WINSET.DPXF = 8;
    WINSET.DPYV = 49;
}

}  // namespace

TEST(PlotLayout, SectionPictureSizes) {
    struct Case {
        int nb;
        std::vector<float> y, z;
        int winb;
        int ipix, ipiy, plopix, neck, winbAfter;
    } cases[] = {
        // A rectangle: regular outline, the graph fills the child.
        {4, {-0.15f, -0.15f, 0.15f, 0.15f}, {0.8f, 0.0f, 0.0f, 0.8f}, 680, 672, 948, 672, 0, 680},
        // A squat pentagon in a wide frame: a square as wide as the child.
        {5, {-1, -1, 0, 1, 1}, {0.5f, 0, -0.2f, 0, 0.5f}, 680, 672, 672, 672, 1, 680},
        // The same in a narrow frame: back to the first geometry, a square as high as the child.
        {5, {-1, -1, 0, 1, 1}, {0.5f, 0, -0.2f, 0, 0.5f}, 442, 948, 948, 652, 1, 660},
        // A slender pentagon (twice as high as wide): fills the child.
        {5, {-0.1f, -0.1f, 0, 0.1f, 0.1f}, {0.4f, 0, -0.1f, 0, 0.4f}, 442, 434, 948, 434, 1, 442},
    };
    for (const Case& c : cases) {
        frame(c.winb, 660);
        DIMS.NB = c.nb;
        WINMDI(Vec<const float>(c.y.data(), c.nb), Vec<const float>(c.z.data(), c.nb), 0.0f);
        EXPECT_EQ(QWPLOT.IPIX, c.ipix) << c.nb << " " << c.winb;
        EXPECT_EQ(QWPLOT.IPIY, c.ipiy);
        EXPECT_EQ(QWPLOT.PLOPIX, c.plopix);
        EXPECT_EQ(QWPLOT.PLOPIY, 948);
        EXPECT_EQ(QWPLOT.NECK, c.neck);
        EXPECT_EQ(MDINIT.WINB, c.winbAfter);
        EXPECT_EQ(QWPLOT.PLOX + QWPLOT.PLOYO, 0);
    }
}

// A needle whose height over width leaves the integer range counts as slender: the graph fills the child.
TEST(PlotLayout, Needle) {
    frame(442, 660);
    DIMS.NB = 5;
    const std::vector<float> y{-5e-8f, -5e-8f, 0.0f, 5e-8f, 5e-8f}, z{100.0f, 0.0f, -0.1f, 0.0f, 100.0f};
    WINMDI(Vec<const float>(y.data(), 5), Vec<const float>(z.data(), 5), 0.0f);
    EXPECT_EQ(QWPLOT.IPIX, 434);
    EXPECT_EQ(QWPLOT.IPIY, 948);
    EXPECT_EQ(MDINIT.WINB, 442);
}

// The input refuses outlines without area: an outline without width reaching the layout is a fault of
// the program, never a division by zero.
TEST(PlotLayout, OutlineWithoutWidth) {
    frame(680, 680);
    DIMS.NB = 4;
    const std::vector<float> y{0.1f, 0.1f, 0.1f, 0.1f}, z{0.8f, 0.0f, 0.0f, 0.8f};
    EXPECT_THROW(WINMDI(Vec<const float>(y.data(), 4), Vec<const float>(z.data(), 4), 0.0f),
                 ProgrammingError);
}

// The captions of the pictures of the calculation name the pass they belong to, so that the pictures of a
// run with creep and iterations tell apart.
TEST(PlotLayout, PassCaptions) {
    struct Case {
        Stbild b;
        const char* caption;
    } cases[] = {
        {{1, 0, 0, 0, 0}, "Bild – Lastfall 1, gegebene Last"},
        {{2, 1, 0, 0, -1}, "Bild – Lastfall 2, Kriechschritt 1, ständige Last"},
        {{1, 0, 0, 0, 1}, "Bild – Lastfall 1, ständige Last"},
        {{1, 3, 1, 12, 0}, "Bild – Lastfall 1, Kriechschritt 3, Iteration der größten Traglast, Schritt 12"},
        {{1, 0, 1, 0, 0}, "Bild – Lastfall 1, Iteration der größten Traglast, letzter Rechengang"},
        {{1, 0, 1, 3, 1}, "Bild – Lastfall 1, Iteration der kritischen ständigen Last, Schritt 3"},
        {{3, 0, 2, 4, 0}, "Bild – Lastfall 3, Nachiteration der Druckstreben, Schritt 4"},
        {{3, 0, 2, 0, 0}, "Bild – Lastfall 3, Nachiteration der Druckstreben, letzter Rechengang"},
        {{0, 0, 0, 0, 0}, "Bild – gegebene Last"},  // no load case set (a picture outside a run)
    };
    for (const Case& c : cases) {
        STBILD = c.b;
        EXPECT_EQ(pass_caption("Bild"), c.caption);
    }
    STBILD = Stbild{};
}
