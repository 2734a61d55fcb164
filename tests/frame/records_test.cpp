/*
 * Checks the start values of the global and default-built records before any statement runs, and
 * the fixed-length Chars texts, which count characters rather than bytes: a text is cut off or
 * blank-padded to its length in characters.
 */
#include "frame/records.h"

#include <gtest/gtest.h>

#include "girder/records.h"
#include "materials/records.h"
#include "platform/text.h"
#include "plots/records.h"
#include "section/records.h"
#include "torsion/records.h"

using namespace talvor;

TEST(Records, StartValuesBeforeTheFirstStatement) {
    Einaus e;
    EXPECT_EQ(e.NDE, 1);
    EXPECT_EQ(e.KRW, 5);
    EXPECT_EQ(e.KSU, 0);
    Text t;
    EXPECT_EQ(utf8_length(t.PNAM.view()), 56u);
    EXPECT_EQ(t.PNAM.trimmed(), 55u);
    EXPECT_EQ(utf8_length(t.ZK1.view()), 56u);
    EXPECT_EQ(t.KDATUM.view(), "          ");
    Dims d;
    EXPECT_EQ(d.NBD, 25);
    EXPECT_EQ(d.NVD, 50);
    Dimx x;
    EXPECT_EQ(x.NWDIM, 250);
    EXPECT_EQ(x.MPDIM, 101);
    EXPECT_EQ(KOTO.KOPFST, 0);
    EXPECT_EQ(WERK.A(4), 0.0f);
}

// Chars<10> "Ümlaut äß" holds nine characters; sub(8, 9) takes characters 8 to 9 counting from 1,
// "äß", and trimmed() counts 9 up to the last non-blank.
TEST(Text, FixedLengthTextsCountCharacters) {
    Chars<4> m("März");
    EXPECT_EQ(m.view(), "März");
    Chars<8> b("BALKEN_XY");
    EXPECT_EQ(b.view(), "BALKEN_X");
    Chars<6> s("ab");
    EXPECT_EQ(s.view(), "ab    ");
    EXPECT_EQ(s.trimmed(), 2u);
    EXPECT_TRUE(s.blank(3, 6));
    Chars<10> u("Ümlaut äß");
    EXPECT_EQ(u.sub(1, 2), "Üm");
    EXPECT_EQ(u.sub(8, 9), "äß");
    EXPECT_EQ(u.trimmed(), 9u);
    EXPECT_TRUE(u == "Ümlaut äß");
}
