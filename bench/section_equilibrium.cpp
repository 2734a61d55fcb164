// The section equilibrium on a 12-corner I section with 20 bars: one strain state (both cuts of the
// fibre tension zone, the 8-byte integration, 20 bars and 4 tendons), one failure-moment call, and one
// call under an applied moment as the stiffness passes make it. The iterations run dozens of strain
// states per angle step; the girder analysis makes dozens of calls per load case.
#include <benchmark/benchmark.h>

#include <cmath>

#include "frame/records.h"
#include "materials/records.h"
#include "platform/farray.h"
#include "platform/record_io.h"
#include "section/equilibrium.h"
#include "section/equilibrium_call.h"
#include "section/records.h"

namespace {

using namespace talvor;

struct ISection {
    FVec<float, NBD_> XB, YB, XBN, YBN;
    FVec<float, NDD_> XD, YD;
    FVec<float, NFD_> XF, YF, FE, EF, BETF, BFU, SIGE, XFN, YFN;
    FMat<float, NFD_, 2> EMF;
    FVec<float, NVD_> XV, YV, FV, ZV, EV, BVU, SIGV, XVN, YVN;
    FMat<float, NVD_, 2> BETV, EMV;
    int LUMK = 0;
    recio::ScriptedConsole console;

    SectionBars bars() { return {XF, YF, FE, EF, BETF, BFU, EMF, SIGE}; }
    SectionTendons tendons() { return {XV, YV, FV, ZV, EV, BETV, BVU, EMV, SIGV}; }
    EquilibriumFrames frames() { return {XD, YD, XBN, YBN, XFN, YFN, XVN, YVN}; }

    // Mono-symmetric I 1.0 deep (flanges 0.6 and 0.4 wide), C30/37-like parabola law in MN, bars of
    // 500 MN/m^2; with tendons = 0 a reinforced girder.
    explicit ISection(int tendons) {
        const float corners[12][2] = {{-0.2f, 1.0f},   {-0.2f, 0.85f},  {-0.075f, 0.85f}, {-0.075f, 0.15f},
                                      {-0.3f, 0.15f},  {-0.3f, 0.0f},   {0.3f, 0.0f},     {0.3f, 0.15f},
                                      {0.075f, 0.15f}, {0.075f, 0.85f}, {0.2f, 0.85f},    {0.2f, 1.0f}};
        DIMS = Dims{};
        DIMS.NB = 12;
        for (int i = 1; i <= 12; ++i) XB(i) = corners[i - 1][0], YB(i) = corners[i - 1][1];
        DIMS.NF = 20;
        for (int i = 1; i <= 20; ++i) {
            const bool bottom = i <= 14;
            XF(i) = bottom ? -0.17f + 0.34f * static_cast<float>((i - 1) % 7) / 6.0f
                           : -0.25f + 0.5f * static_cast<float>(i - 15) / 5.0f;
            YF(i) = bottom ? (i <= 7 ? 0.95f : 0.9f) : 0.05f;
            FE(i) = bottom ? 0.000314f : 0.000113f;
            EF(i) = 200000.0f;
            BETF(i) = 500.0f;
            BFU(i) = 525.0f;
        }
        DIMS.NV = tendons;
        for (int i = 1; i <= tendons; ++i) {
            XV(i) = -0.09f + 0.06f * static_cast<float>(i - 1);
            YV(i) = 0.88f;
            FV(i) = 0.00015f;
            ZV(i) = 0.15f;
            EV(i) = 195000.0f;
            BETV(i, 1) = BETV(i, 2) = 1500.0f;
            BVU(i) = 1770.0f;
        }
        // Report and control window in memory; without trace levels nothing is written.
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        recio::attachConsole(5, console);
        EINAUS.NDA = 4;
        EINAUS.KRW = 5;
        EINAUS.KSGR = 66;
        EINH.KEH = 1;
        EINH.FKR = 0.01f;
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        STEU.DIFZ = 10.0f;
        STEU.FAKZ = 10000.0f;
        STEU.DIFW = 1750.0f;
        STEU.FAKW = 1000000.0f;
        WERK.A(1) = WERK.B(1) = 17000.0f;
        WERK.A(2) = WERK.B(2) = 4.25e6f;
        WERK.A(3) = WERK.B(3) = WERK.A(4) = WERK.B(4) = 0.0f;
        DEHN = Dehn{};
        DEHN.EPSZ = DEHN.EPSZV = 0.025f;
        DEHN.EPS2 = DEHN.EPSD = DEHN.EPSDV = DEHN.EPSDU = -0.002f;
        DEHN.EPSFSU = DEHN.EPSFSV = 0.002174f;
        SICH = Sich{};
        SICH.SFSU = SICH.SFSV = SICH.SFVU = SICH.SFVV = 1.15f;
        UHFB = Uhfb{};
        LAST = Last{};
        LAST.GAMVU = LAST.GAMVV = 1.0f;
    }

    void call(int LU, int TVR) {
        STEU.LU = LU;
        STEU.LI = 0;
        STEU.LM = 0;
        STEU.DIFW = 1750.0f;
        VERF.LG = VERF.LW = VERF.LR = 0;
        GLGEW(XB, YB, bars(), tendons(), frames(), LUMK, 0, 0, 0, TVR);
    }
};

void BM_StrainState(benchmark::State& state) {
    ISection s(4);
    UHFB.FCMN = 1.0f;  // fibre action: both cuts of the tension zone
    UHFB.F_CFTD = 5.0f;
    EquilibriumCall c(s.XB, s.YB, s.bars(), s.tendons(), s.frames(), s.LUMK, 0, 0, 0, 1);
    c.setup();
    VERF.BETA = 0.1745f;
    c.angle_head();
    c.force_head();
    for (auto _ : state) {
        VERF.RD = -0.0025f;
        VERF.RZ = 0.004f;
        benchmark::DoNotOptimize(c.evaluate());
        benchmark::DoNotOptimize(VERF.DB);
    }
}
BENCHMARK(BM_StrainState);

// The failure moment of the reinforced I at 10 degrees (LU = 1).
void BM_FailureMoment(benchmark::State& state) {
    ISection s(0);
    const float a = 10.0f * 3.1415927f / 180.0f;
    LAST.RMX = 0.5f * std::cos(a);
    LAST.RMY = 0.5f * std::sin(a);
    for (auto _ : state) {
        s.call(1, 1);
        benchmark::DoNotOptimize(BRCH.BRUCHM);
    }
    if (EINAUS.NDA < 0) state.SkipWithError("equilibrium aborted");
    state.counters["steps"] = static_cast<double>(BRCH.LGU);
}
BENCHMARK(BM_FailureMoment);

// The state under 0.6 of the limit moment as a stiffness pass asks for it (LU = 0, TVR = 2).
void BM_StateUnderMoment(benchmark::State& state) {
    ISection s(0);
    LAST.RMX = 0.001f;
    s.call(-1, 1);
    const float G = GREN.GRENZM;
    LAST.RMX = 0.6f * G;
    for (auto _ : state) {
        s.call(0, 2);
        benchmark::DoNotOptimize(VERF.TM);
    }
    if (EINAUS.NDA < 0 || STEU.LM != 0) state.SkipWithError("equilibrium not converged");
    state.counters["steps"] = static_cast<double>(VERF.LG);
}
BENCHMARK(BM_StateUnderMoment);

}  // namespace

BENCHMARK_MAIN();
