// Bounds of the input records that keep their documented ends. The guide prints a bound as a decimal (the
// yield strain fy/E from 0.001, sigma,p0 from a tenth of fp0,1k); the value typed at that end, and a bound
// computed from other values typed, are 4-byte reals, each within some 6e-8 of its decimal, so that a
// quotient typed exactly at its end may lie a few units of its last place beyond it (200/200000 above
// 0.001 by 5e-8 of its value). The ends are compared with a relative allowance of 1e-6, some ten units
// of the last place of a 4-byte real: the end typed as the guide prints it lies inside, and a value one
// unit off in its sixth significant digit (1e-5 of it) stays outside.
//
// One rule at every end: a value within the allowance of a bound is the bound. A bound that includes its
// end ("from 0.5 to 1.5") takes it, one that excludes its end ("below 1000 m") refuses it. The edge of the
// allowance itself (bound x (1 - 1e-6) and bound x (1 + 1e-6)) lies within it. A decimal typed there reads
// as the 4-byte real next to it, which lies on one side of the edge or the other as its digits round
// (0.4999995 reads as 0.49999949, 1.5000015 as 1.50000155): a 4-byte real is therefore compared as the
// decimals that read as it, half a unit of its last place either way, and a bound given as a 4-byte real as
// its decimal, so that the edge typed falls the same way at every bound. An 8-byte real (a quotient of input
// values, a depth from the decimals of record Nr.3) is compared as it is.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace talvor {

// The decimal the data file gave for a 4-byte real of the input: the shortest decimal that reads back as
// the value, as an 8-byte real. A difference of two such decimals (two levels of an outline, a depth) is
// the difference of the numbers typed, free of the rounding of either to 4 bytes, which on its own is some
// 6e-8 of each value and so up to a hundredth of a tolerance of 0.01 mm at a level of 100 m.
//   v   in   the value as read
// No abort.
inline double as_given(float v) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, v);
    double d = static_cast<double>(v);
    if (written.ec == std::errc()) (void)std::from_chars(text, written.ptr, d);
    return d;
}

// The relative allowance at the ends of a bound.
inline constexpr double END_ALLOWANCE = 1.0e-6;

// A value compared with a bound: the interval of the decimals it stands for.
// Converted implicitly, so that every bound takes its value as the caller has it.
struct Compared {
    double low, high;
    // A 4-byte real of the input, or one computed from such reals: the decimals that read as it, up to half
    // a unit of its last place either way. No number gives no number at both ends.
    Compared(float v)
        : low(0.5 * (static_cast<double>(v) +
                     static_cast<double>(std::nextafter(v, -std::numeric_limits<float>::infinity())))),
          high(0.5 * (static_cast<double>(v) +
                      static_cast<double>(std::nextafter(v, std::numeric_limits<float>::infinity())))) {}
    // An 8-byte real, for itself.
    Compared(double v) : low(v), high(v) {}
    Compared(int v) : low(v), high(v) {}
};

// A bound: a 4-byte real (a documented end, or one computed from values typed) as its decimal, an 8-byte
// real as it is.
struct BoundValue {
    double value;
    BoundValue(float b) : value(as_given(b)) {}
    BoundValue(double b) : value(b) {}
    BoundValue(int b) : value(b) {}
};

// The lower and the upper edge of the allowance about a bound.
inline double lower_edge(double bound) {
    return bound - END_ALLOWANCE * std::fabs(bound);
}
inline double upper_edge(double bound) {
    return bound + END_ALLOWANCE * std::fabs(bound);
}

// Whether a value lies at a lower bound or above it, the end included. False for a value that is no
// number.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the lower bound in the value's unit
// No abort.
inline bool not_below(Compared value, BoundValue bound) {
    return value.high >= lower_edge(bound.value);
}

// Whether a value lies below a bound whose end is excluded ("below 1000 m"): a value within the allowance of
// the end is the end, and is not below it. False for a value that is no number.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the bound in the value's unit
// No abort.
inline bool below(Compared value, BoundValue bound) {
    return value.high < lower_edge(bound.value);
}

// Whether a value lies above a bound whose end is excluded ("above 0 days"): a value within the allowance
// of the end is the end, and is not above it. False for a value that is no number.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the bound in the value's unit
// No abort.
inline bool above(Compared value, BoundValue bound) {
    return value.low > upper_edge(bound.value);
}

// Whether a value lies at an upper bound or below it, the end included. False for a value that is no
// number.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the upper bound in the value's unit
// No abort.
inline bool not_above(Compared value, BoundValue bound) {
    return value.low <= upper_edge(bound.value);
}

// A value refused by its bounds, for the text of its message: with at least `places` decimals, and as many
// more (up to ten) as it takes for the printed value to lie outside the bounds too: a ratio of 1.6002 beside
// the bound 1.6 prints as 1.6002, not as 1.60, which would read as the bound itself; a span of 3.89999 m
// below three depths of 1.3 m as 3.89999, not as 3.900.
//   v        in   the value, outside the bounds
//   lo, hi   in   the bounds it lies outside of, their ends included (-HUGE_VAL, HUGE_VAL: no bound)
//   places   in   the least number of decimals
// No abort.
std::string outside_decimals(double v, double lo, double hi, int places);

// A value for the text of a message with at least `places` decimals, and as many more (up to ten) as its
// decimal takes: a depth of 1.3 m prints as 1.300, one of 1.30001 m as 1.30001.
//   v        in   the value, the decimal of an input value or a sum or difference of such decimals
//   places   in   the least number of decimals
// No abort.
std::string given_decimals(double v, int places);

// A value of a message in a field of `width` columns, right-aligned as a field F(width).d prints it, and
// with a blank before it always: a value as wide as the field or wider takes the columns it needs after
// that blank, so that it never joins the text before it ("L (Spalten 1-10) = 2.999996 m", not
// "=2.999996 m").
//   text    in   the value as printed (outside_decimals, given_decimals), one byte a character
//   width   in   the columns of the field; 0 or less: the value with one blank before it
// No abort.
std::string in_field(const std::string& text, int width);

}  // namespace talvor
