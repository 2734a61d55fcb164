// Fixed-length texts and character-aware helpers.
//
// Texts are UTF-8 inside the program. Every width, column and length counts characters (code points),
// never bytes, so "Ä" is one column: a 56-character page-header line stays 56 columns wide whatever
// umlauts it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvor {

// ---- UTF-8 codec: the one place where bytes become code points and back ---------------------------

// True when the text is well-formed UTF-8: lead bytes with the right number of continuation bytes, no
// overlong two-byte form, no lead byte beyond U+10FFFF.
inline bool utf8_valid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        if (c < 0x80)
            len = 1;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            len = 2;
        else if ((c & 0xF0) == 0xE0)
            len = 3;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            len = 4;
        else
            return false;
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// Code points of a UTF-8 text. The lead byte alone decides a sequence's length; a sequence cut off by
// the end of the text is decoded from the bytes there are.
inline std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        std::size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else {
            cp = c & 0x07;
            len = 4;
        }
        for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Appends the UTF-8 form of one code point.
inline void utf8_append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The UTF-8 form of a sequence of code points.
inline std::string utf8_encode(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) utf8_append(out, cp);
    return out;
}

// A line from outside the program (a data-file line, a console answer) as text: valid UTF-8 stays, anything
// else is taken as Latin-1 in its Windows form (Windows-1252), byte by byte.
inline std::string decode_line(std::string_view s) {
    if (utf8_valid(s)) return std::string(s);
    // Windows-1252 code points of the range 0x80..0x9F.
    static constexpr char32_t cp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                            0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (unsigned char c : s) {
        char32_t cp = c;
        if (c >= 0x80 && c < 0xA0) cp = cp1252[c - 0x80];
        utf8_append(out, cp);
    }
    return out;
}

// ---- character counts ------------------------------------------------------------------------------

// Number of characters of a UTF-8 text (bytes 10xxxxxx continue a character).
inline std::size_t utf8_length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Byte offset of character number `chars` (0-based); the text's size when it has fewer characters.
inline std::size_t utf8_offset(std::string_view s, std::size_t chars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars) return i;
            ++n;
        }
    }
    return s.size();
}

// The first `chars` characters of a text.
inline std::string_view utf8_prefix(std::string_view s, std::size_t chars) {
    return s.substr(0, utf8_offset(s, chars));
}

// Characters first..last, 1-based and inclusive (a Fortran substring T(first:last)).
inline std::string_view utf8_substr(std::string_view s, std::size_t first, std::size_t last) {
    if (first < 1) first = 1;
    if (last < first) return {};
    std::size_t b = utf8_offset(s, first - 1);
    std::size_t e = utf8_offset(s, last);
    return s.substr(b, e - b);
}

// The text cut or blank-filled on the right to exactly `chars` characters.
inline std::string utf8_fixed(std::string_view s, std::size_t chars) {
    std::string out(utf8_prefix(s, chars));
    std::size_t have = utf8_length(out);
    if (have < chars) out.append(chars - have, ' ');
    return out;
}

// Number of characters without trailing blanks (LEN_TRIM).
inline std::size_t utf8_trimmed_length(std::string_view s) {
    std::size_t end = s.find_last_not_of(' ');
    if (end == std::string_view::npos) return 0;
    return utf8_length(s.substr(0, end + 1));
}

// A text of always N characters (CHARACTER*N): assignments cut or blank-fill on the right.
template <std::size_t N>
class Chars {
  public:
    Chars() : s_(N, ' ') {}
    explicit Chars(std::string_view s) : s_(utf8_fixed(s, N)) {}
    explicit Chars(const char* s) : Chars(std::string_view(s)) {}
    Chars& operator=(std::string_view s) {
        s_ = utf8_fixed(s, N);
        return *this;
    }
    Chars& operator=(const char* s) { return *this = std::string_view(s); }

    static constexpr std::size_t length() { return N; }
    // All N characters.
    std::string_view view() const { return s_; }
    const std::string& str() const { return s_; }
    operator std::string_view() const { return s_; }
    // Length without trailing blanks.
    std::size_t trimmed() const { return utf8_trimmed_length(s_); }
    // The text without trailing blanks.
    std::string_view trimmed_view() const { return utf8_prefix(s_, trimmed()); }
    // Characters first..last, 1-based inclusive.
    std::string_view sub(std::size_t first, std::size_t last) const { return utf8_substr(s_, first, last); }
    // True when characters first..last are all blanks.
    bool blank(std::size_t first, std::size_t last) const {
        return sub(first, last).find_first_not_of(' ') == std::string_view::npos;
    }

    friend bool operator==(const Chars& a, const Chars& b) { return a.s_ == b.s_; }
    friend bool operator==(const Chars& a, std::string_view b) { return a.s_ == utf8_fixed(b, N); }

  private:
    std::string s_;
};

}  // namespace talvor
