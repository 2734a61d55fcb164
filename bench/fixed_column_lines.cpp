// Throughput of the fixed-column lines: a typical report line written with a cached layout, and a data
// record read by its layout.
#include <benchmark/benchmark.h>

#include "platform/record_io.h"

static void WriteReportLine(benchmark::State& state) {
    recio::openReplace(4, "/dev/null", recio::Carriage::Printer);
    float a = 1.5f, b = -2.25e-3f, c = 31940.0f, d = 0.0f;
    for (auto _ : state) {
        recio::write(4, "( 5X 'Sigma,d =' 1P E10.3 3(1X E10.3) ' (Grenzzustand)' )", a, b, c, d);
        a += 1.0f;
    }
    recio::close(4);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteReportLine);

static void ReadDataRecord(benchmark::State& state) {
    std::vector<std::string> recs(
        1, "     -0.15       0.8     -0.15        0.      0.15        0.      0.15       0.8");
    float v[8];
    for (auto _ : state) {
        std::size_t n = 0;
        benchmark::DoNotOptimize(recio::scan("8F10.0", recs, n, recio::each(talvor::Vec<float>(v, 8))));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadDataRecord);

BENCHMARK_MAIN();
