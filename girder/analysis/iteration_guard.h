// The two guards every iteration of the girder analysis (maximum-load iteration and strut post-iteration)
// keeps beside its own bounds. A step that finds the iteration in a state it has been in before ends it at
// once: the steps are determined by their state, so the iteration would go round the same states until
// its pass cap. And the stiffness diagrams of its steps are drawn up to a bound only, so that an iteration
// never fills the folder with pictures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace talvor {

struct IterationGuard {
    // States recorded per iteration; an iteration that runs longer is ended by its pass cap.
    static constexpr int STATES = 1000;
    // Iteration steps per iteration that draw their two stiffness diagrams.
    static constexpr int STEPS_WITH_PICTURES = 25;

    std::array<std::uint64_t, STATES> seen{};  // fingerprints of the states of the steps so far
    int states = 0;
    int stepsWithPictures = 0;

    // At the start of every iteration: nothing recorded, the picture budget full.
    void start() {
        states = 0;
        stepsWithPictures = 0;
    }
    // Records the state of a step by its fingerprint; the number of the earlier step (from 1) that was in
    // the same state, 0 when none was.
    int revisited(std::uint64_t fingerprint) {
        for (int i = 0; i < states; ++i)
            if (seen[static_cast<std::size_t>(i)] == fingerprint) return i + 1;
        if (states < STATES) seen[static_cast<std::size_t>(states++)] = fingerprint;
        return 0;
    }
    // Whether the step at hand draws its diagrams: true for the first STEPS_WITH_PICTURES steps only.
    // `first` tells the first step without them (for a note on the control window).
    bool pictures_allowed(bool& first) {
        first = stepsWithPictures == STEPS_WITH_PICTURES;
        if (stepsWithPictures > STEPS_WITH_PICTURES) return false;
        ++stepsWithPictures;
        return !first;
    }
};

// The fingerprint of a list of values: FNV-1a over their bytes.
class Fingerprint {
  public:
    template <class T>
    Fingerprint& operator<<(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t i = 0; i < sizeof v; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ULL;
        }
        return *this;
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 14695981039346656037ULL;
};

}  // namespace talvor
