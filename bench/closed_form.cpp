// The energy of one evaluation pass of a cracked duo-pitch girder: the sine's one-term factors, and the
// critical moment with the second-order twist over the series of thirty odd sines, on fitted curves like
// those of the bundled duo-pitch example (EIz/EIz0 0.57, GIt/GIt0 0.63 at midspan). The girder analysis
// solves this energy once per evaluation pass.
#include <benchmark/benchmark.h>

#include <numbers>

#include "girder/records.h"
#include "girder/twist_energy.h"

namespace {

using namespace talvor;

// Stiffness ratios 1 - a u^2 with u = 4 xi (1 - xi) as the coefficients of PARKOF.
void cracked_curves() {
    const double b = 0.43, t = 0.37;
    const double k[6] = {0, 16, -32, 16, 0, 0};
    for (int j = 1; j <= 6; ++j) {
        PARKOF.P6B(j) = b * k[j - 1];
        PARKOF.P6T(j) = t * k[j - 1];
    }
}

DuoPitchEnergy sattel_pass() {
    DuoPitchEnergy E;
    E.FK5 = 1.0 / (std::numbers::pi * std::numbers::pi);
    E.L = 25.0;
    E.EIY0 = 74.256;
    E.GID0 = 17.385;
    E.EIR = -0.049;
    E.YM = -0.315;
    E.BRUCHM = 2.73166;
    E.VM0 = 0.9459;
    E.VMD = 0.0541;
    E.BMUQ0 = 1.935371;
    E.BMUG0 = 0.648633;
    E.BMUGD = 0.147656;
    E.YQ0 = -0.413;
    E.DYQ = 0.291;
    E.YG0 = 0.078;
    E.DYG = 0.591;
    E.U0 = 0.083;
    return E;
}

void SineFactors(benchmark::State& state) {
    cracked_curves();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            duo_pitch_factors(1.0 / (std::numbers::pi * std::numbers::pi), 0.9459f, 0.0541f));
}
BENCHMARK(SineFactors)->Unit(benchmark::kMicrosecond);

void CriticalMomentAndTwistOfAPass(benchmark::State& state) {
    cracked_curves();
    const DuoPitchEnergy E = sattel_pass();
    for (auto _ : state) {
        const DuoPitchTwist t = duo_pitch_twist(E);
        benchmark::DoNotOptimize(t.T1);
    }
    const DuoPitchTwist t = duo_pitch_twist(E);
    if (t.local || !t.critical || !t.response) state.SkipWithError("not the energy of a cracked girder");
}
BENCHMARK(CriticalMomentAndTwistOfAPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
