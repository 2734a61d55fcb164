// One call of the stiffness fit on eleven sections with the critical section at midspan: both
// distributions run the whole general trial sequence (2 x 54 trial fits), their ranking and final fit.
// The girder analysis makes one such call per evaluation pass.
#include "girder/fit/stiffness_fit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "girder/records.h"

namespace {

using namespace talvor;

void BM_STPROX_11_sections(benchmark::State& state) {
    EINAUS.NDA = -4;  // no report
    EINAUS.KRW = 5;
    auto dist = std::make_unique<Distributions>();
    auto work = std::make_unique<StiffnessFitWork>();
    const float zl[11] = {0.0f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.33f, 0.35f, 0.4f, 0.45f, 0.5f};
    for (int i = 1; i <= 11; ++i) {
        const float s = std::sin(3.1415927f * zl[i - 1]);
        dist->ZL(i) = zl[i - 1];
        dist->VNY(i) = 1.0f - 0.55f * std::pow(s, 1.5f);
        dist->VNT(i) = 1.0f - 0.7f * std::pow(s, 0.8f);
    }
    float DX = 0, FIYW = 0, FIYP = 0, FABY = 0, FIDW = 0, FIDP = 0, FABD = 0;
    FVec<int, 2> KFALL{};
    for (auto _ : state) {
        int MPRX = 0;
        STPROX(MPRX, 11, 11, *dist, *work, DX, FIYW, FIYP, FABY, FIDW, FIDP, FABD, KFALL);
        benchmark::DoNotOptimize(PARKOF.P6B.data());
    }
    if (EINAUS.KRW < 0) state.SkipWithError("fit aborted");
}
BENCHMARK(BM_STPROX_11_sections)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
