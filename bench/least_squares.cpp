// One stiffness-polynomial fit of the girder analysis: 101 sections, seven coefficients, three
// constraint points, in double precision. The girder analysis runs thousands of these per load case.
#include "materials/least_squares.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include "frame/records.h"
#include "platform/farray.h"

namespace {

using namespace talvor;

void BM_DLSWC2_101x7_3(benchmark::State& state) {
    EINAUS.NDA = -4;  // no trace output
    EINAUS.KRW = 5;
    constexpr int M = 101, N = 7;
    // A stiffness-like distribution over the span, with the constraint points (both ends and midspan)
    // handed over first.
    double x[M], y[M];
    int k = 0;
    for (int i : {0, 50, 100}) x[k++] = i / 100.0;
    for (int i = 0; i < M; ++i)
        if (i != 0 && i != 50 && i != 100) x[k++] = i / 100.0;
    for (int i = 0; i < M; ++i) y[i] = 1.0 / (1.0 + 0.8 * std::sin(3.14159265 * x[i]) + 0.05 * x[i] * x[i]);

    FMat<double, MPDIM_, IODIM_> PHI, DUMY;
    FVec<double, MPDIM_> F;
    FVec<double, IODIM_> A;
    FMat<double, IODIM_, MPDIM_> D1;
    FMat<double, IODIM_, MMDIM_> D2;
    FVec<int, IODIM_> ICOL, IROW;
    for (auto _ : state) {
        for (int i = 1; i <= M; ++i) {
            D1(1, i) = x[i - 1];
            F(i) = y[i - 1];
        }
        int KK = 3;
        DLSWC2(M, N, 0, KK, ICOL, IROW, D2, PHI, F, A, D1, DUMY);
        benchmark::DoNotOptimize(A.data());
    }
    if (EINAUS.KRW < 0) state.SkipWithError("fit aborted");
}
BENCHMARK(BM_DLSWC2_101x7_3);

}  // namespace

BENCHMARK_MAIN();
