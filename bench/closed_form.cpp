// The energy of one evaluation pass of a cracked duo-pitch girder: the sine's one-term factors, and the
// critical moment with the second-order twist over the twist elements, on stiffness rows like those of the
// bundled duo-pitch example (EIz/EIz0 0.57, GIt/GIt0 0.63 at midspan). The girder analysis solves this
// energy once per evaluation pass, for girders of both kinds.
#include <benchmark/benchmark.h>

#include <numbers>

#include "girder/energy/twist_energy.h"

namespace {

using namespace talvor;

constexpr double FK5 = 1.0 / (std::numbers::pi * std::numbers::pi);

// Rows of x/L = 0, 0.10, 0.15, ..., 0.50 with ratios 1 - a u^2, u = 4 xi (1 - xi), EIr and zM of a cracked
// girder.
StiffnessRows cracked_rows() {
    StiffnessRows R;
    const double xs[10] = {0.0, 0.10, 0.15, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45, 0.50};
    R.n = 10;
    for (int k = 0; k < 10; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const double xi = xs[k], u = 4.0 * xi * (1.0 - xi);
        R.xi[i] = xi;
        R.e[i] = 1.0 - 0.43 * u * u;
        R.g[i] = 1.0 - 0.37 * u * u;
        R.r[i] = -0.049 / 17.385 * u;
        R.z[i] = xi == 0.0 ? -0.106 : -0.315;
    }
    return R;
}

GirderEnergy sattel_pass() {
    GirderEnergy E;
    E.FK5 = FK5;
    E.L = 25.0;
    E.EIY0 = 74.256;
    E.GID0 = 17.385;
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
    const StiffnessRows R = cracked_rows();
    for (auto _ : state) benchmark::DoNotOptimize(sine_factors(FK5, R, 0.9459, 0.0541));
}
BENCHMARK(SineFactors)->Unit(benchmark::kMicrosecond);

void CriticalMomentAndTwistOfAPass(benchmark::State& state) {
    const StiffnessRows R = cracked_rows();
    const GirderEnergy E = sattel_pass();
    for (auto _ : state) {
        const GirderTwist t = girder_twist(E, R);
        benchmark::DoNotOptimize(t.T1);
    }
    const GirderTwist t = girder_twist(E, R);
    if (t.local || !t.critical || !t.response) state.SkipWithError("not the energy of a cracked girder");
}
BENCHMARK(CriticalMomentAndTwistOfAPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
