// Whether the tests run under the sanitizers: sweeps take a share of their cases there, where each run
// costs several times its time in the Release build and checks memory, not numbers.
#pragma once

namespace talvor::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SANITIZED = true;
#else
inline constexpr bool SANITIZED = false;
#endif
#else
inline constexpr bool SANITIZED = false;
#endif

}  // namespace talvor::testing
