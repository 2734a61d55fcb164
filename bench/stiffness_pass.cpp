// One stiffness pass along the half span and one lateral-deflection pass on a reinforced rectangle
// 0.40 x 1.60 (ten rows, real section equilibria and torsion values of the cracked states) under 0.6 of
// its limit moment. The maximum-load iteration runs one of each per step.
#include "girder/rows/stiffness_pass.h"

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_setup.h"
#include "frame/main_arrays.h"
#include "frame/records.h"
#include "girder/records.h"
#include "girder/rows/lateral_deflection.h"
#include "girder/rows/pass_sections.h"
#include "materials/records.h"
#include "platform/record_io.h"
#include "run/all_records.h"
#include "section/records.h"
#include "torsion/records.h"
#include "torsion/torsional_stiffness.h"

namespace {

using namespace talvor;

// Holds one test girder: its main arrays, the console on unit 5 and the applied moment. The
// constructor leaves the records ready for a pass at 0.6 of the limit moment.
struct Girder {
    std::unique_ptr<MainArrays> A = std::make_unique<MainArrays>();
    recio::ScriptedConsole console;
    // Applied moment of the passes, set in the constructor to 0.6 of the limit moment GREN.GRENZM.
    float MVORH = 0.0f;

    // Collects the outline, bar and tendon arrays in the order PassSections takes them; the passes
    // get a fresh one on every call.
    PassSections sections() {
        Outlines& O = A->outline;
        Bars& B = A->bars;
        Tendons& T = A->tendons;
        return {O.XB,   O.YB,  O.XBA, O.YBA,  B.XF,  B.YF,   B.FE,  B.XFA, B.YFA, T.XV,  T.YV,
                T.FV,   T.ZV,  O.XD,  O.YD,   O.XDZ, O.YDZ,  B.XFZ, B.YFZ, T.XVZ, T.YVZ, B.EF,
                B.BETF, B.BFU, B.EMF, B.SIGE, T.EV,  T.BETV, T.BVU, T.EMV, T.SIGV};
    }

    Girder() {
        // The records are reset first, and the units and tolerances below are set on top of them.
        reset_all_records();
        bench::memory_units(console);
        bench::mn_parabola_girder();
        STEU.KIQW = 1;
        STEU.QDZ = 0.2f;
        RECH.TLVORH = 30.0f;
        RECH.T0 = 0.002f;
        WERK.EB = 17000.0f;
        // 2.4 = 2 (1 + 0.2), so GB = 17000 / 2.4 ≈ 7083, the shear modulus for a Poisson ratio of
        // 0.2.
        WERK.GB = 17000.0f / 2.4f;

        // Rectangle 0.40 x 1.60, six bars of 3.14 cm^2 at the bottom, two of 1.13 cm^2 at the top.
        Outlines& O = A->outline;
        Bars& B = A->bars;
        DIMS.NB = 4;
        const float x[4] = {-0.2f, -0.2f, 0.2f, 0.2f}, z[4] = {1.6f, 0.0f, 0.0f, 1.6f};
        for (int i = 1; i <= 4; ++i) O.XB(i) = x[i - 1], O.YB(i) = O.YBA(i) = z[i - 1];
        DIMS.NF = 8;
        for (int i = 1; i <= 8; ++i) {
            const bool bottom = i <= 6;
            // Bottom bars at x = -0.15 + 0.06 (i - 1), that is -0.15, -0.09, …, 0.15; the two top
            // bars sit at ±0.15.
            B.XF(i) = bottom ? -0.15f + 0.06f * static_cast<float>(i - 1) : (i == 7 ? -0.15f : 0.15f);
            B.YF(i) = B.YFA(i) = bottom ? 1.55f : 0.05f;
            B.FE(i) = bottom ? 3.14e-4f : 1.13e-4f;
            B.EF(i) = 200000.0f;
            B.BETF(i) = 500.0f;
            B.BFU(i) = 525.0f;
        }

        // The limit moment at midspan, row 1 in state I.
        const PassSections S = sections();
        interpolate_section(S, 0.5f);
        // LU = -1 with a token moment of 0.001 yields the limit moment in GREN.GRENZM, which is
        // read for MVORH below.
        STEU.LU = -1;
        LAST.RMX = 0.001f;
        int LUMK = 0;
        pass_section_equilibrium(S, LUMK);
        STEU.LM = 0;
        MVORH = 0.6f * GREN.GRENZM;
        // E b^3 h / 12 = 17000 · 0.064 · 1.6 / 12 ≈ 145.07, the lateral stiffness of the gross
        // rectangle in row 1.
        A->dist.BIY(1) = 17000.0f * 0.4f * 0.4f * 0.4f * 1.6f / 12.0f;
        float YM = 0.0f, GIT = 0.0f;
        // The gross outline (first argument 1) gives the torsion value of row 1, stored in TID(1).
        TORSION_PT(1, 0, O.XB, O.YB, O.XB, O.YB, 0.0f, 0.8f, 0.0f, YM, GIT);
        A->dist.TID(1) = GIT;
    }
};

void BM_StiffnessPass(benchmark::State& state) {
    Girder g;
    int NRKRI = 0, MST = 0;
    RowWithoutState ROW;
    for (auto _ : state) {
        STEU.LM = 0;
        // Ten rows; the check after the loop expects MST to come back as 10 and LM as 0.
        STEIFK(g.sections(), g.A->dist, g.MVORH, 0.0f, 0.0f, 0.05f, 0.5f, NRKRI, 10, MST, 1, ROW);
        benchmark::DoNotOptimize(g.A->dist.BIY(MST));
    }
    if (EINAUS.NDA < 0 || STEU.LM != 0 || MST != 10) state.SkipWithError("stiffness pass failed");
}
BENCHMARK(BM_StiffnessPass)->Unit(benchmark::kMillisecond);

void BM_LateralDeflectionPass(benchmark::State& state) {
    Girder g;
    int NRKRI = 0, MST = 0;
    RowWithoutState ROW;
    // One stiffness pass outside the timing fills the distributions and MST that the
    // lateral-deflection pass reads.
    STEIFK(g.sections(), g.A->dist, g.MVORH, 0.0f, 0.0f, 0.05f, 0.5f, NRKRI, 10, MST, 1, ROW);
    float U2 = 0.0f;
    for (auto _ : state) {
        STEU.LM = 0;
        HVERF_ST(1, g.sections(), MST, g.A->dist.BMX, g.A->dist.BIY(1), g.A->dist.ZL, 0.0f, 0.01f, U2);
        benchmark::DoNotOptimize(U2);
    }
    if (EINAUS.NDA < 0 || EINAUS.KRW < 0 || !(U2 > 0.0f)) state.SkipWithError("lateral deflection failed");
}
BENCHMARK(BM_LateralDeflectionPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
