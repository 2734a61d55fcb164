/*
 * Checks the UTF-8 routines of platform/text.h: code points of one to four bytes must survive
 * encoding and decoding unchanged, and each malformed byte sequence must fail utf8_valid while a
 * cut sequence still decodes from the bytes present.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

using namespace talvor;

TEST(Utf8Codec, CodePointsOfEveryLengthGoThereAndBack) {
    const std::u32string points = {U'a', U'ä', U'€', U'\U0001D70E', U'ß'};
    // The bytes run 1, 2, 3, 4 and 2 per point, 12 in all, for the 5 points utf8_length must
    // count.
    const std::string bytes = "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x9C\x8E\xC3\x9F";
    EXPECT_EQ(utf8_encode(points), bytes);
    EXPECT_EQ(utf8_decode(bytes), points);
    EXPECT_TRUE(utf8_valid(bytes));
    EXPECT_EQ(utf8_length(bytes), points.size());
}

TEST(Utf8Codec, MalformedTextsAreNotValidAndCutSequencesDecodeFromWhatIsThere) {
    const struct {
        const char* what;
        std::string bytes;
    } malformed[] = {
        {"Latin-1 umlaut", "Tr\xE4ger"},
        {"overlong two-byte form", "\xC0\xAF"},
        {"lead byte beyond U+10FFFF", "\xF5\x80\x80\x80"},
        {"stray continuation byte", "\x80"},
        {"sequence cut by the end", "\xE2\x82"},
        {"continuation missing",
         "\xC3"
         "a"},
    };
    for (const auto& m : malformed) {
        SCOPED_TRACE(m.what);
        EXPECT_FALSE(utf8_valid(m.bytes));
    }
    // A three-byte lead with one continuation byte at the end of the text: one code point of the bits
    // there are.
    EXPECT_EQ(utf8_decode("x\xE2\x82"), std::u32string({U'x', char32_t{0x82}}));
}
