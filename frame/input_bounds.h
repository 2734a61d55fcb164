// Bounds of the input records that keep their documented ends. The guide prints a bound as a decimal (the
// yield strain fy/E from 0.001, sigma,p0 from a tenth of fp0,1k); the value typed at that end, and a bound
// computed from other values typed, are 4-byte reals, each within some 6e-8 of its decimal, so that a
// quotient typed exactly at its end may lie a few units of its last place beyond it (200/200000 above
// 0.001 by 5e-8 of its value). The ends are compared with a relative allowance of 1e-6, some ten units
// of the last place of a 4-byte real: the end typed as the guide prints it lies inside, and a value one
// unit off in its sixth significant digit (1e-5 of it) stays outside.
#pragma once

#include <cmath>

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

// Whether a value lies at an upper bound or below it, the end included.
//   value   in   the value, a 4-byte real of the input or a quotient of such reals
//   bound   in   the upper bound in the value's unit
// No abort.
inline bool not_above(double value, double bound) {
    return value <= bound + END_ALLOWANCE * std::fabs(bound);
}

}  // namespace talvor
