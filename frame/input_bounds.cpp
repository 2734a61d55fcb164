#include "frame/input_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace talvor {

namespace {

// The most decimals a message prints of a value.
constexpr int MOST_DECIMALS = 10;

// A number with the given decimals.
std::string decimals(double v, int places) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

}  // namespace

std::string outside_decimals(double v, double lo, double hi, int places) {
    std::string text = decimals(v, places);
    for (int more = places + 1; more <= MOST_DECIMALS; ++more) {
        const double printed = std::strtod(text.c_str(), nullptr);
        if (below(printed, lo) || above(printed, hi)) break;
        text = decimals(v, more);
    }
    return text;
}

std::string given_decimals(double v, int places) {
    // A decimal of up to ten places prints within a billionth of it; what lies below that is the
    // rounding of the 8-byte real, not a digit typed.
    constexpr double READS_AS = 1.0e-9;
    std::string text = decimals(v, places);
    for (int more = places + 1; more <= MOST_DECIMALS; ++more) {
        if (std::fabs(std::strtod(text.c_str(), nullptr) - v) <= READS_AS * std::fabs(v)) break;
        text = decimals(v, more);
    }
    return text;
}

std::string in_field(const std::string& text, int width) {
    const std::size_t columns = std::max(static_cast<std::size_t>(std::max(width, 0)), text.size() + 1);
    return std::string(columns - text.size(), ' ') + text;
}

}  // namespace talvor
