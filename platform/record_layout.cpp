/*
 * Turns layout texts in edit-descriptor notation into a tree of nodes, and converts single values
 * to and from fixed-width fields. Parser::run strips the open-line mark and the outer parentheses,
 * and list then builds the nodes recursively; cached keeps each parsed Format for as long as the
 * program runs. The output editors build one field of width w and fall back to asterisks when a
 * number does not fit; the fit functions then build a wider form that starts with a blank. The
 * input converters remove blanks, read an empty field as zero and place an implied decimal point.
 */
#include "platform/record_layout.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "platform/text.h"

namespace recio::layout {

using talvor::utf8_length;

// ---- parsing -------------------------------------------------------------------------------------

namespace {

// A recursive-descent parser over one layout text; s_ and i_ are the shared cursor that list,
// number and literal all advance.
class Parser {
  public:
    explicit Parser(std::string_view s) : s_(s) {}

    Format run() {
        Format f;
        std::string_view body = trim(s_);
        if (!body.empty() && (body.back() == '\\' || body.back() == '$')) {
            f.openEnd = true;
            body.remove_suffix(1);
            body = trim(body);
        }
        // Outer parentheses belong to the format only when the matching ')' is the last character.
        if (!body.empty() && body.front() == '(' && matching(body, 0) == body.size() - 1) {
            body = trim(body.substr(1, body.size() - 2));
            // The open-line mark may also stand last inside the outer parentheses: ( ... \ ).
            if (!body.empty() && (body.back() == '\\' || body.back() == '$')) {
                f.openEnd = true;
                body.remove_suffix(1);
            }
        }
        // From here on, s_ is the trimmed body, so positions in error messages count within that
        // body and not within the caller's text.
        s_ = body;
        i_ = 0;
        f.top = list(false);
        // Format reversion restarts at the last top-level group, or at the start.
        f.reversionIndex = 0;
        // A literal with a repeat count is stored as a Group (see list), so "(I5, 3'-')" restarts
        // at that literal group.
        for (int k = static_cast<int>(f.top.size()) - 1; k >= 0; --k) {
            if (f.top[k].kind == Kind::Group) {
                f.reversionIndex = k;
                break;
            }
        }
        // Only I, F, E, D and A descriptors count as data; literals, X, P and slashes do not, so
        // "('Title')" gives hasData false.
        f.hasData = hasData(f.top, 0);
        f.reversionHasData = hasData(f.top, f.reversionIndex);
        return f;
    }

  private:
    std::string_view s_;
    std::size_t i_ = 0;

    static std::string_view trim(std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        return v;
    }

    // Index of the ')' matching the '(' at position open, skipping literals.
    static std::size_t matching(std::string_view v, std::size_t open) {
        // The scan starts on the '(' itself, so depth becomes 1 at once. A doubled quote inside a
        // literal is an escaped quote and does not end it, and parentheses inside literals are not
        // counted.
        int depth = 0;
        for (std::size_t k = open; k < v.size(); ++k) {
            char c = v[k];
            if (c == '\'' || c == '"') {
                char q = c;
                ++k;
                while (k < v.size()) {
                    if (v[k] == q) {
                        if (k + 1 < v.size() && v[k + 1] == q) {
                            k += 2;
                            continue;
                        }
                        break;
                    }
                    ++k;
                }
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0) return k;
            }
        }
        return std::string_view::npos;
    }

    // Recurses into groups and returns true at the first data descriptor found at or after index
    // from, at any depth.
    static bool hasData(const std::vector<Node>& nodes, int from) {
        for (std::size_t k = from; k < nodes.size(); ++k) {
            const Node& n = nodes[k];
            if (n.kind == Kind::Group) {
                if (hasData(n.children, 0)) return true;
            } else if (n.kind == Kind::Int || n.kind == Kind::Fixed || n.kind == Kind::Exp ||
                       n.kind == Kind::DExp || n.kind == Kind::Text) {
                return true;
            }
        }
        return false;
    }

    // The position is 1-based within the trimmed body.
    [[noreturn]] void fail(const std::string& what) const {
        throw FormatError("layout error at position " + std::to_string(i_ + 1) + " (" + what +
                          ") in: " + std::string(s_));
    }

    // Blanks, commas and tabs are interchangeable, so "2I5 6F10.0" and "2I5,6F10.0" parse alike.
    void skipSeparators() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == ',' || s_[i_] == '\t')) ++i_;
    }

    bool digitAt() const { return i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])); }

    // Accepts only unsigned digits; the limit stops the long from overflowing on an absurdly long
    // digit run.
    int number() {
        if (!digitAt()) fail("number expected");
        long v = 0;
        while (digitAt()) {
            v = v * 10 + (s_[i_] - '0');
            if (v > 100000) fail("number too large");
            ++i_;
        }
        return static_cast<int>(v);
    }

    // Precondition: s_[i_] is the opening quote, either ' or ". A doubled quote yields one quote,
    // so 'It''s' gives It's.
    std::string literal() {
        char q = s_[i_++];
        std::string out;
        for (;;) {
            if (i_ >= s_.size()) fail("unterminated literal");
            char c = s_[i_++];
            if (c == q) {
                if (i_ < s_.size() && s_[i_] == q) {
                    out.push_back(q);
                    ++i_;
                    continue;
                }
                return out;
            }
            out.push_back(c);
        }
    }

    // Parses items up to the end of the text (top level) or up to the ')' that closes this group
    // (inGroup). A count before '(' becomes the group's repeat n. A count before a descriptor is
    // expanded into copies, so 3F10.2 gives three Fixed nodes. A count before a literal wraps it
    // in a Group, and a count before X gives the number of columns.
    std::vector<Node> list(bool inGroup) {
        std::vector<Node> nodes;
        for (;;) {
            skipSeparators();
            if (i_ >= s_.size()) {
                if (inGroup) fail("missing ')'");
                return nodes;
            }
            char c = s_[i_];
            if (c == ')') {
                if (!inGroup) fail("unbalanced ')'");
                ++i_;
                return nodes;
            }
            if (c == '/') {
                ++i_;
                nodes.push_back(Node(Kind::Slash));
                continue;
            }
            // run has already removed a legal trailing mark, so any mark left here stands inside
            // the layout.
            if (c == '\\' || c == '$') fail("'\\' only at the end");
            int r = 0;
            bool hasR = false;
            if (digitAt()) {
                r = number();
                hasR = true;
                skipSeparators();
                if (i_ >= s_.size()) fail("descriptor expected after number");
                c = s_[i_];
            }
            if (c == '(') {
                ++i_;
                Node g(Kind::Group);
                g.n = hasR ? r : 1;
                if (g.n < 1) fail("repeat count 0");
                g.children = list(true);
                nodes.push_back(std::move(g));
                continue;
            }
            if (c == '\'' || c == '"') {
                Node lit(Kind::Literal);
                lit.text = literal();
                // The width counts UTF-8 characters, not bytes.
                lit.textWidth = static_cast<int>(utf8_length(lit.text));
                if (hasR) {
                    Node g(Kind::Group);
                    g.n = r;
                    g.children.push_back(std::move(lit));
                    nodes.push_back(std::move(g));
                } else {
                    nodes.push_back(std::move(lit));
                }
                continue;
            }
            char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (u == 'X') {
                ++i_;
                if (!hasR) r = 1;  // a bare X moves one column
                Node x(Kind::Skip);
                x.n = r;
                nodes.push_back(x);
                continue;
            }
            if (u == 'P') {
                if (!hasR) fail("scale factor without value");
                ++i_;
                // Only counts 0 to 9 are accepted. "1PE10.3" also parses, because after P the next
                // pass of the loop reads E10.3.
                if (r > 9) fail("scale factor too large");
                Node p(Kind::Scale);
                p.n = r;
                nodes.push_back(p);
                continue;
            }
            if (u == 'I' || u == 'F' || u == 'E' || u == 'D' || u == 'A') {
                ++i_;
                Node d{};
                if (u == 'A') {
                    d.kind = Kind::Text;
                    // A bare A gets width 0, which editText takes to mean the whole text.
                    d.w = digitAt() ? number() : 0;
                    if (digitAt()) fail("bad A");
                } else if (u == 'I') {
                    d.kind = Kind::Int;
                    d.w = number();
                    if (i_ < s_.size() && s_[i_] == '.') fail("Iw.m is not supported");
                } else {
                    d.kind = u == 'F' ? Kind::Fixed : (u == 'E' ? Kind::Exp : Kind::DExp);
                    d.w = number();
                    if (i_ >= s_.size() || s_[i_] != '.') fail("'.d' expected");
                    ++i_;
                    d.d = number();
                    if ((u == 'E' || u == 'D') && d.d < 1) fail("E and D need d >= 1");
                    if (i_ < s_.size() && std::toupper(static_cast<unsigned char>(s_[i_])) == 'E')
                        fail("Ew.dEe is not supported");
                }
                // Only A may have width 0.
                if (d.w < 1 && d.kind != Kind::Text) fail("width 0");
                if (hasR && r > 1) {
                    for (int k = 0; k < r; ++k) nodes.push_back(d);
                } else {
                    nodes.push_back(d);
                }
                continue;
            }
            fail(std::string("unknown descriptor '") + c + "'");
        }
    }
};

}  // namespace

// Parses afresh on every call; cached is the memoised entry.
Format parse(std::string_view text) {
    return Parser(text).run();
}

// The map owns each Format behind a unique_ptr, and unordered_map keeps element references valid
// across rehashing. So both the returned reference and the string_view keys in the ring stay
// valid. The ring of eight recent hits avoids building a std::string for the map lookup; entries
// are overwritten in turn, oldest first.
const Format& cached(std::string_view text) {
    // Layout texts are mostly string literals of the program: few, and each parsed once. The recent
    // layouts are compared by content (a layout built at run time may reuse the address of another).
    static std::unordered_map<std::string, std::unique_ptr<Format>> cache;
    struct Last {
        std::string_view key;  // the text as stored in the cache
        const Format* f = nullptr;
    };
    static Last last[8];
    static unsigned lastNext = 0;
    for (const Last& l : last)
        if (l.f != nullptr && l.key == text) return *l.f;
    auto it = cache.find(std::string(text));
    if (it == cache.end()) {
        it = cache.emplace(std::string(text), std::make_unique<Format>(parse(text))).first;
    }
    last[lastNext++ % 8] = Last{std::string_view(it->first), it->second.get()};
    return *it->second;
}

// ---- output editing -------------------------------------------------------------------------------

std::string editInt(long long v, int w) {
    // to_chars includes the minus sign in len, so -123 in I3 gives "***", and 42 in I5 gives "
    // 42".
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    int len = static_cast<int>(r.ptr - buf);
    if (len > w) return std::string(w, '*');
    std::string out(w - len, ' ');
    out.append(buf, len);
    return out;
}

namespace {

std::string stars(int w) {
    return std::string(w, '*');
}

// NaN and the infinities are right-justified; "-Infinity" falls back to "-Inf" when narrower, so
// in a width of 6 it prints "  -Inf".
std::string nonFinite(double v, int w) {
    if (std::isnan(v)) return w >= 3 ? std::string(w - 3, ' ') + "NaN" : stars(w);
    const char* lng = v < 0 ? "-Infinity" : "Infinity";
    const char* sht = v < 0 ? "-Inf" : "Inf";
    int ll = static_cast<int>(std::strlen(lng)), ls = static_cast<int>(std::strlen(sht));
    if (w >= ll) return std::string(w - ll, ' ') + lng;
    if (w >= ls) return std::string(w - ls, ' ') + sht;
    return stars(w);
}

}  // namespace

std::string editFixed(double v, int w, int d, int k) {
    if (!std::isfinite(v)) return nonFinite(v, w);
    bool neg = std::signbit(v);
    double a = std::fabs(v);
    // Exactly rounded digits with d+k decimals, then the point moved k places to the right.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, d + k);
    int n = static_cast<int>(r.ptr - buf);
    int dot = n;
    for (int i = 0; i < n; ++i)
        if (buf[i] == '.') {
            dot = i;
            break;
        }
    // Digits without the point; the integer part ends k digits after the old point.
    char digits[400];
    int nd = 0;
    for (int i = 0; i < n; ++i)
        if (buf[i] != '.') digits[nd++] = buf[i];
    int intLen = dot + k;
    int lead = 0;
    while (lead < intLen && digits[lead] == '0') ++lead;
    int ipLen = intLen - lead;
    int len = ipLen + 1 + d + (neg ? 1 : 0);
    bool zero = false;
    if (ipLen == 0 && (d == 0 || len < w)) {
        zero = true;  // a leading zero when there is room; compulsory without decimals
        ++len;
    }
    if (len > w) return stars(w);
    std::string out;
    out.reserve(w);
    out.append(w - len, ' ');
    if (neg) out.push_back('-');
    if (zero) out.push_back('0');
    out.append(digits + lead, ipLen);
    out.push_back('.');
    out.append(digits + intLen, d);
    return out;
}

// With 1P E10.3, the value 1234.5 has p=4. to_chars gives "1.234e+03" (the tie rounds to even),
// and ex=3, so the result is " 1.234E+03". With k=0 (E10.3) the result is " 0.123E+04", because
// p=3 and ex=x+1=4.
std::string editExp(double v, int w, int d, int k, char letter) {
    if (!std::isfinite(v)) return nonFinite(v, w);
    bool neg = std::signbit(v);
    double a = std::fabs(v);
    int p = k >= 1 ? d + 1 : d;  // significant digits
    if (k > d + 1) return stars(w);
    char mant[64];
    int x = 0;
    if (a == 0.0) {
        for (int i = 0; i < p; ++i) mant[i] = '0';
        // The exponent is chosen so that ex below works out to 0 for either branch of k.
        x = k >= 1 ? k - 1 : -1;  // printed exponent becomes 0
    } else {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, p - 1);
        int n = static_cast<int>(r.ptr - buf);
        int m = 0, i = 0;
        for (; i < n && buf[i] != 'e'; ++i)
            if (buf[i] != '.') mant[m++] = buf[i];
        ++i;  // 'e'
        bool eneg = buf[i] == '-';
        ++i;
        for (; i < n; ++i) x = x * 10 + (buf[i] - '0');
        if (eneg) x = -x;
    }
    int ex = k >= 1 ? x - k + 1 : x + 1;
    int ae = ex < 0 ? -ex : ex;
    // Exponent: letter, sign and two digits; three digits replace the letter from 100 on.
    char expo[4];
    // Exponents from 100 to 999 drop the letter to keep four characters; larger ones fill the
    // field with asterisks.
    if (ae <= 99) {
        expo[0] = letter;
        expo[1] = ex < 0 ? '-' : '+';
        expo[2] = static_cast<char>('0' + ae / 10);
        expo[3] = static_cast<char>('0' + ae % 10);
    } else if (ae <= 999) {
        expo[0] = ex < 0 ? '-' : '+';
        expo[1] = static_cast<char>('0' + ae / 100);
        expo[2] = static_cast<char>('0' + ae / 10 % 10);
        expo[3] = static_cast<char>('0' + ae % 10);
    } else {
        return stars(w);
    }
    int len = p + 1 + 4 + (neg ? 1 : 0);
    bool zero = false;
    // As in editFixed, the leading zero appears only for k=0 and only when a column is left.
    if (k == 0 && len < w) {
        zero = true;
        ++len;
    }
    if (len > w) return stars(w);
    std::string out;
    out.reserve(w);
    out.append(w - len, ' ');
    if (neg) out.push_back('-');
    if (zero) out.push_back('0');
    if (k >= 1) {
        out.append(mant, k);
        out.push_back('.');
        out.append(mant + k, p - k);
    } else {
        out.push_back('.');
        out.append(mant, p);
    }
    out.append(expo, 4);
    return out;
}

namespace {

// A form of an overflowed value is taken only with a blank in front of it: the value then never runs into
// the value or the text before it, and never stands in the carriage-control column of its record.
bool blank_before(const std::string& s) {
    return !s.empty() && s.front() == ' ';
}

// A fixed-point form of a non-zero value that rounds it to zero shows nothing of it.
bool shows_value(const std::string& s, double v) {
    return blank_before(s) && (v == 0.0 || s.find_first_of("123456789") != std::string::npos);
}

}  // namespace

std::string fitFixed(double v, int w, int d, int k) {
    // Fewer decimals in the same width, as long as a digit of the value is left.
    for (int dd = d - 1; dd >= 0; --dd) {
        std::string s = editFixed(v, w, dd, k);
        if (shows_value(s, v)) return s;
    }
    // The exponent form of the value (the scale factor applied) in the same width, with at least one
    // decimal of the mantissa.
    const double scaled = v * std::pow(10.0, k);
    const int sign = std::signbit(v) ? 1 : 0;
    if (w - 7 - sign >= 1) {
        std::string s = editExp(scaled, w, w - 7 - sign, 1, 'E');
        if (blank_before(s)) return s;
    }
    // A wider field: the shorter of the whole number and the exponent form with one decimal.
    const std::string e = editExp(scaled, 8 + sign, 1, 1, 'E');
    // The whole number is tried only up to the width of the exponent form, so the shorter form
    // wins, and the whole number wins a tie.
    for (int ww = w + 1; ww <= static_cast<int>(e.size()); ++ww) {
        std::string s = editFixed(v, ww, 0, k);
        if (shows_value(s, v)) return s;
    }
    return e;
}

std::string fitExp(double v, int w, int d, int k, char letter) {
    // Keeps d and k and widens by up to nine columns. Otherwise the form is one mantissa decimal
    // with four exponent columns and a blank: eight columns, nine when negative.
    for (int ww = w + 1; ww <= w + 9; ++ww) {
        std::string s = editExp(v, ww, d, k, letter);
        if (blank_before(s)) return s;
    }
    return editExp(v, 8 + (std::signbit(v) ? 1 : 0), 1, 1, letter);
}

// Has no width: a blank, then every digit and the sign.
std::string fitInt(long long v) {
    std::string s(1, ' ');
    s += std::to_string(v);
    return s;
}

// A longer text keeps its first w characters, counted in UTF-8 characters, with no blank in front.
// A shorter text is right-justified with blanks.
std::string editText(std::string_view v, int w) {
    if (w <= 0) return std::string(v);
    std::size_t len = utf8_length(v);
    if (len >= static_cast<std::size_t>(w)) return std::string(talvor::utf8_prefix(v, w));
    return std::string(w - len, ' ') + std::string(v);
}

// ---- input conversion ----------------------------------------------------------------------------

namespace {

// Every blank is removed, not just the outer ones, so "1 2" reads as 12.
std::string stripBlanks(std::string_view f) {
    std::string s;
    for (char c : f)
        if (c != ' ') s.push_back(c);
    return s;
}

// Normalise a real field to the grammar [sign] mantissa [exponent]; false on anything else.
bool normaliseReal(const std::string& s, int d, std::string& out, bool& zeroOnly) {
    std::size_t i = 0;
    std::string sign;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') sign = "-";
        ++i;
    }
    std::string intDigits, fracDigits;
    bool point = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) intDigits.push_back(s[i++]);
    if (i < s.size() && s[i] == '.') {
        point = true;
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) fracDigits.push_back(s[i++]);
    }
    std::string expo;
    if (i < s.size()) {
        char c = s[i];
        std::string esign;
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
                if (s[i] == '-') esign = "-";
                ++i;
            }
        } else if (c == '+' || c == '-') {
            if (c == '-') esign = "-";
            ++i;
        } else {
            return false;
        }
        std::string ed;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ed.push_back(s[i++]);
        if (ed.empty()) return false;
        if (intDigits.empty() && fracDigits.empty()) return false;
        expo = "e" + esign + ed;
    }
    if (i != s.size()) return false;
    zeroOnly = intDigits.empty() && fracDigits.empty();
    if (!point && d > 0) {
        // Without a point the last d digits are decimals.
        std::string all = intDigits;
        while (static_cast<int>(all.size()) < d) all.insert(all.begin(), '0');
        intDigits = all.substr(0, all.size() - d);
        fracDigits = all.substr(all.size() - d);
    }
    if (intDigits.empty()) intDigits.push_back('0');
    out = sign + intDigits;
    if (!fracDigits.empty()) out += "." + fracDigits;
    out += expo;
    return true;
}

template <class R>
Io convertRealT(std::string_view field, int d, R& out) {
    for (char c : field)
        if (c == '\t' || c == ',') return Io::Error;
    std::string s = stripBlanks(field);
    if (s.empty()) {
        out = R(0);
        return Io::Ok;
    }
    std::string norm;
    bool zeroOnly = false;
    if (!normaliseReal(s, d, norm, zeroOnly)) return Io::Error;
    R v{};
    auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v, std::chars_format::general);
    // from_chars leaves v unchanged when the result is out of range. strtod then tells overflow (a
    // magnitude of at least 1, an error) from underflow (a signed zero). For float, "1E39" is an
    // error and "1E-50" reads as 0.
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the range of the target is an error; a value too small for it reads as zero.
        double dv = std::strtod(norm.c_str(), nullptr);
        if (std::fabs(dv) >= 1.0 || std::isinf(dv)) return Io::Error;
        out = std::signbit(dv) ? -R(0) : R(0);
        return Io::Ok;
    }
    if (r.ec != std::errc() || r.ptr != norm.data() + norm.size()) return Io::Error;
    if (!std::isfinite(v)) return Io::Error;
    out = v;
    return Io::Ok;
}

}  // namespace

// A sign with no digits is an error. The running limit of 2147483648 lets "-2147483648" through;
// the range check after the sign is applied then rejects "+2147483648".
Io convertInt(std::string_view field, int& out) {
    for (char c : field)
        if (c == '\t') return Io::Error;
    std::string s = stripBlanks(field);
    if (s.empty()) {
        out = 0;
        return Io::Ok;
    }
    std::size_t i = 0;
    bool neg = false;
    if (s[0] == '+' || s[0] == '-') {
        neg = s[0] == '-';
        i = 1;
    }
    if (i >= s.size()) return Io::Error;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return Io::Error;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return Io::Error;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return Io::Error;
    out = static_cast<int>(v);
    return Io::Ok;
}

// Both overloads share convertRealT, so float fields are parsed directly at float precision, not
// by way of double.
Io convertReal(std::string_view field, int d, float& out) {
    return convertRealT(field, d, out);
}
Io convertReal(std::string_view field, int d, double& out) {
    return convertRealT(field, d, out);
}

}  // namespace recio::layout
