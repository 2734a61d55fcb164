/*
 * Tracks one iteration's visited states by fingerprint and spends its picture budget, so start
 * must run before each iteration's first call to revisited or pictures_allowed.
 */
#include "girder/analysis/iteration_guard.h"

namespace talvor {

void IterationGuard::start() {
    states = 0;
    stepsWithPictures = 0;
}

int IterationGuard::revisited(std::uint64_t fingerprint) {
    for (int i = 0; i < states; ++i)
        if (seen[static_cast<std::size_t>(i)] == fingerprint) return i + 1;
    if (states < STATES) seen[static_cast<std::size_t>(states++)] = fingerprint;
    return 0;
}

bool IterationGuard::pictures_allowed(bool& first) {
    // With the budget of 25, calls 1–25 return true; call 26 sets first and returns false; later
    // calls return false without counting further.
    first = stepsWithPictures == STEPS_WITH_PICTURES;
    if (stepsWithPictures > STEPS_WITH_PICTURES) return false;
    ++stepsWithPictures;
    return !first;
}

}  // namespace talvor
