// Drawing and writing one stiffness-distribution picture: 51 points, two series and the texts of the
// diagram, as the maximum-load iteration writes two of them per step.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "frame/records.h"
#include "platform/farray.h"
#include "platform/graphics.h"
#include "plots/records.h"
#include "plots/stiffness_diagram.h"

namespace fs = std::filesystem;
using namespace talvor;

static void StiffnessPictureToPng(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "talvor_bench_XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const fs::path dir = tmpl;
    static FMat<double, NWDIM_, KU_> X, Y;
    for (int j = 1; j <= 51; ++j) {
        const double x = 0.01 * (j - 1);
        X(j, 1) = x;
        Y(j, 1) = 1.0 - 1.6 * x * x;
        Y(j, 2) = 1.0 - 1.55 * x * x - 0.1 * x * x * x;
    }
    QWPLOT.PLOPIX = 672;
    QWPLOT.PLOPIY = 463;
    QWPLOT.PLOYU = 494;
    graphics::open_frame(CONTRL.CTRL_MDI, 539, 5, 680, 981, "Darstellung der Berechnungsergebnisse");
    for (auto _ : state) {
        state.PauseTiming();
        graphics::begin_pictures((dir / "BENCH").string());  // one file, written over in every round
        state.ResumeTiming();
        BI_EI_GI(X.view(), Y.view(), 51, 1);
        graphics::write_pending();
    }
    graphics::reset();
    fs::remove_all(dir);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StiffnessPictureToPng)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
