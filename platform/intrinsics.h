// Numeric intrinsics with the exact rounding and truncation rules the routines rely on.
//
// NINT rounds halves away from zero, INT truncates toward zero, MOD takes the sign of the dividend,
// SIGN(a, b) is |a| with the sign of b. Float arguments are rounded in float: NINT(0.6f * x) must see the
// 4-byte product. Converting a NaN or a real outside the 4-byte integer range is undefined in C++: the
// guarded conversions treat it as a programming error (ProgrammingError), which tests catch.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/errors.h"

namespace talvor {

namespace detail {
[[noreturn]] inline void conversion_fault(const char* what, double x) {
    throw ProgrammingError(std::string(what) + ": real value " + std::to_string(x) +
                           " cannot be converted to a 4-byte integer");
}
template <class R>
inline void check_int_range(const char* what, R x) {
    // 2^31 is exact in float and double; every value strictly inside (-2^31-1, 2^31) fits after truncation.
    if (!(x > static_cast<R>(-2147483649.0) && x < static_cast<R>(2147483648.0))) conversion_fault(what, x);
}
}  // namespace detail

// Reals below this magnitude (2^31) truncate or round to a 4-byte integer.
inline constexpr float INT_LIMIT = 2147483648.0f;

// Nearest integer, halves away from zero.
inline int NINT(float x) {
    float r = std::round(x);
    detail::check_int_range("NINT", r);
    return static_cast<int>(r);
}
inline int NINT(double x) {
    double r = std::round(x);
    detail::check_int_range("NINT", r);
    return static_cast<int>(r);
}

// Truncation toward zero.
inline int INT(float x) {
    float r = std::trunc(x);
    detail::check_int_range("INT", r);
    return static_cast<int>(r);
}
inline int INT(double x) {
    double r = std::trunc(x);
    detail::check_int_range("INT", r);
    return static_cast<int>(r);
}

// Remainder with the sign of the dividend.
inline int MOD(int a, int p) {
    if (p == 0) throw ProgrammingError("MOD: divisor 0");
    return a % p;
}
inline float MOD(float a, float p) {
    return std::fmod(a, p);
}
inline double MOD(double a, double p) {
    return std::fmod(a, p);
}

// |a| with the sign of b (b = 0 counts as positive for integers; a real -0.0 counts as negative).
inline int SIGN(int a, int b) {
    int m = a < 0 ? -a : a;
    return b >= 0 ? m : -m;
}
inline float SIGN(float a, float b) {
    return std::copysign(std::fabs(a), b);
}
inline double SIGN(double a, double b) {
    return std::copysign(std::fabs(a), b);
}

// Whole number of a real, kept as a real: AINT truncates toward zero, ANINT rounds halves away from zero.
inline float AINT(float x) {
    return std::trunc(x);
}
inline double AINT(double x) {
    return std::trunc(x);
}
inline float ANINT(float x) {
    return std::round(x);
}
inline double ANINT(double x) {
    return std::round(x);
}

// Saturating whole numbers of scaled residuals for tolerance tests (INT(FAKZ*|d|) <= DIFZ). Far from
// convergence such a product is legitimately huge, so these never fail: a value beyond the 8-byte integer
// range gives the nearest bound, and NaN gives the upper bound, so that it never passes a test of the form
// "count <= tolerance". Inside the range they equal INT (truncation) and NINT (halves away from zero).
namespace detail {
template <class R>
inline long long saturate(R r) {
    constexpr R hi = static_cast<R>(9.2233720368547758e18);  // 2^63
    if (std::isnan(r) || r >= hi) return std::numeric_limits<long long>::max();
    if (r <= -hi) return std::numeric_limits<long long>::min();
    return static_cast<long long>(r);
}
}  // namespace detail
inline long long INT_SAT(float x) {
    return detail::saturate(std::trunc(x));
}
inline long long INT_SAT(double x) {
    return detail::saturate(std::trunc(x));
}
inline long long NINT_SAT(float x) {
    return detail::saturate(std::round(x));
}
inline long long NINT_SAT(double x) {
    return detail::saturate(std::round(x));
}

// base^n in 4-byte reals by repeated multiplication, as the step factors of the iterations are formed
// (a library power would compute in double and move the results); n < 0 gives 1/base^|n|, n = 0 gives 1.
inline float POWI(float base, int n) {
    float r = 1.0f;
    for (int k = 0; k < (n < 0 ? -n : n); ++k) r *= base;
    return n < 0 ? 1.0f / r : r;
}

// "a equals b" as the geometry tests compare: |a/b - 1| <= tol; for b = 0 only a = 0 is equal.
inline bool same_ratio(float a, float b, float tol) {
    if (b == 0.0f) return a == 0.0f;
    return std::fabs(a / b - 1.0f) <= tol;
}

// Real value of an integer, in the precision of the expression it joins.
inline float FLOAT(int i) {
    return static_cast<float>(i);
}
inline double DBLE(float x) {
    return static_cast<double>(x);
}
inline double DBLE(int i) {
    return static_cast<double>(i);
}
inline float REAL(double x) {
    return static_cast<float>(x);
}

}  // namespace talvor
