// The torsion values of a section: the potential method on a 12-corner I polygon, and one gross-section
// call on the same I (three plates by the rectangle series). The stiffness pass of the girder analysis
// computes torsion values for every section of every pass.
#include <benchmark/benchmark.h>

#include "frame/records.h"
#include "materials/records.h"
#include "platform/farray.h"
#include "section/records.h"
#include "torsion/potential_method.h"
#include "torsion/records.h"
#include "torsion/torsional_stiffness.h"

namespace {

using namespace talvor;

// Mono-symmetric I: top flange 0.6 x 0.15, web 0.15 x 0.7, bottom flange 0.4 x 0.15.
constexpr float IY[12] = {-0.2f, -0.2f, -0.075f, -0.075f, -0.3f, -0.3f,
                          0.3f,  0.3f,  0.075f,  0.075f,  0.2f,  0.2f};
constexpr float IZ[12] = {1.0f, 0.85f, 0.85f, 0.15f, 0.15f, 0.0f, 0.0f, 0.15f, 0.15f, 0.85f, 0.85f, 1.0f};

void quiet_run() {
    EINAUS.NDA = 4;  // output level 0: nothing is written
    EINAUS.KRW = 5;
    STEU.PI = 3.1415927f;
    STEU.DIFZ = 10.0f;
    STEU.FAKZ = 10000.0f;
    STEU.QDZ = 0.2f;
    STEU.LZA = 0;
    WERK.EB = 33000.0f;
    WERK.B(1) = 33000.0f;
}

void BM_TORPOT_I12(benchmark::State& state) {
    quiet_run();
    for (auto _ : state) {
        KOOR.NN = 12;
        for (int i = 1; i <= 12; ++i) {
            KOOR.XX(i) = IY[i - 1];
            KOOR.YY(i) = IZ[i - 1];
        }
        TORPOT();
        benchmark::DoNotOptimize(TOST.TWM);
    }
    if (TOST.TWM <= 0.0f) state.SkipWithError("potential method failed");
}
BENCHMARK(BM_TORPOT_I12)->Unit(benchmark::kMicrosecond);

void BM_TORSION_PT_gross_I(benchmark::State& state) {
    quiet_run();
    FVec<float, 25> X, Y;
    for (int i = 1; i <= 12; ++i) {
        X(i) = IY[i - 1];
        Y(i) = IZ[i - 1];
    }
    DIMS.NB = 12;
    float YMH = 0.0f, GIDM = 0.0f;
    for (auto _ : state) {
        TORSION_PT(1, 0, X, Y, X, Y, 0.0f, 0.0f, 0.0f, YMH, GIDM);
        benchmark::DoNotOptimize(GIDM);
    }
    if (EINAUS.NDA < 0) state.SkipWithError("torsion values aborted");
}
BENCHMARK(BM_TORSION_PT_gross_I)->Unit(benchmark::kMicrosecond);

// Haunched T (flange 1.0 x 0.15 with haunches to 0.3 at the web, web 0.2 wide, 1.0 deep) under a horizontal
// neutral axis at z = 0.6, compression on top: the flange with both haunches by the potential method, the web
// between the cut points as a rectangle.
void BM_TORSION_PT_cracked_haunched_T(benchmark::State& state) {
    quiet_run();
    constexpr float TY[8] = {-0.1f, -0.1f, -0.5f, -0.5f, 0.5f, 0.5f, 0.1f, 0.1f};
    constexpr float TZ[8] = {1.0f, 0.3f, 0.15f, 0.0f, 0.0f, 0.15f, 0.3f, 1.0f};
    FVec<float, 25> XB, YB, XD, YD;
    for (int i = 1; i <= 8; ++i) {
        XB(i) = TY[i - 1];
        YB(i) = TZ[i - 1];
    }
    // The body above z = 0.6: the cut points on both web sides and the corners 2 to 7; strain ordinates are
    // the depths (axis horizontal).
    const float BY[8] = {-0.1f, -0.1f, -0.5f, -0.5f, 0.5f, 0.5f, 0.1f, 0.1f};
    const float BZ[8] = {0.6f, 0.3f, 0.15f, 0.0f, 0.0f, 0.15f, 0.3f, 0.6f};
    DIMS.NB = 8;
    DIMS.ND = 8;
    for (int i = 1; i <= 8; ++i) {
        XD(i) = BY[i - 1];
        YD(i) = BZ[i - 1];
        ALDI.YBD(i) = BZ[i - 1];
    }
    VERF.BETA = 0.0f;
    VERF.DY = 0.6f;
    VERF.AE = 0.002f;
    VERF.RZM = 0.0008f;
    float YMH = 0.0f, GIDM = 0.0f;
    for (auto _ : state) {
        TORSION_PT(0, 0, XB, YB, XD, YD, 0.0f, 0.0f, 0.0f, YMH, GIDM);
        benchmark::DoNotOptimize(GIDM);
    }
    if (EINAUS.NDA < 0 || GIDM <= 0.0f) state.SkipWithError("no torsional stiffness");
}
BENCHMARK(BM_TORSION_PT_cracked_haunched_T)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
