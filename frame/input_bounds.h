// Bounds of the input records that keep their documented ends. The guide prints a bound as a decimal (the
// yield strain fy/E from 0.001, sigma,p0 from a tenth of fp0,1k); the value typed at that end, and a bound
// computed from other values typed, are 4-byte reals, each within some 6e-8 of its decimal, so that a
// quotient typed exactly at its end may lie a few units of its last place beyond it (200/200000 above
// 0.001 by 5e-8 of its value). The ends are compared with a relative allowance of 1e-6, some ten units
// of the last place of a 4-byte real: the end typed as the guide prints it lies inside, and a value one
// unit off in its sixth significant digit (1e-5 of it) stays outside.
#pragma once

#include <charconv>
#include <cmath>
#include <system_error>

namespace talvor {

// The relative allowance at the ends of a bound.
inline constexpr double END_ALLOWANCE = 1.0e-6;

// Whether a value lies at a lower bound or above it, the end included.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the lower bound in the value's unit
// No abort.
inline bool not_below(double value, double bound) {
    return value >= bound - END_ALLOWANCE * std::fabs(bound);
}

// Whether a value lies below a bound whose end is excluded ("below 1000 m"): a value within the allowance of
// the end is the end, and is not below it. False for a value that is no number.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the bound in the value's unit
// No abort.
inline bool below(double value, double bound) {
    return value < bound - END_ALLOWANCE * std::fabs(bound);
}

// Whether a value lies above a bound whose end is excluded ("above 0 days"): a value within the allowance
// of the end is the end, and is not above it. False for a value that is no number.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the bound in the value's unit
// No abort.
inline bool above(double value, double bound) {
    return value > bound + END_ALLOWANCE * std::fabs(bound);
}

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

// Whether a value lies at an upper bound or below it, the end included.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the upper bound in the value's unit
// No abort.
inline bool not_above(double value, double bound) {
    return value <= bound + END_ALLOWANCE * std::fabs(bound);
}

}  // namespace talvor
