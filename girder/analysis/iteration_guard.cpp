#include "girder/analysis/iteration_guard.h"

#include "girder/analysis/girder_analysis_call.h"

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
    first = stepsWithPictures == STEPS_WITH_PICTURES;
    if (stepsWithPictures > STEPS_WITH_PICTURES) return false;
    ++stepsWithPictures;
    return !first;
}

std::uint64_t GirderAnalysis::step_state() const {
    // Everything the step decision reads and keeps: the moment of the pass and its results, the variables
    // of both iterations with their step counters, and the bounds of the maximum-load iteration. Two steps
    // with equal states decide alike and lead to equal passes. The strut ratio VTV is left out: every step
    // computes it anew (step A) before it reads it. Steps that differ in a counter alone are not the same
    // state: the counter takes the iteration to its cap, where the steps change. The memory of the stiffness
    // fit is no part of it: the fit only shapes the printed polynomials, and the rows decide the passes.
    Fingerprint f;
    f << MMITTE << MBRUCH << U2 << T2 << SHFK << MALT << MALTA << MVORA << MDELTA << MDEL << DELMOM << DIF
      << DAF << VDIF << VDAF << VALT << KRIH << KRHH << FKRI << DBM << ITVTV << LANZ << FFM << DRTRF << MDRTRF
      << H0.SHFA << SHFU << MUNST << MLOW << MHIGH;
    return f.value();
}

}  // namespace talvor
