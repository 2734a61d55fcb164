// The girder analysis of a load case of the bundled duo-pitch example. First the given load alone: the
// set-up, the resistances with the scan for the critical section, the given-load pass with its section
// states, stiffness distributions, fits, closed-form solution and deflection pass, the results page, the
// check of the critical section and the support checks. Then the same with the maximum-load iteration and
// its final pass; the number of evaluation passes of the call is reported as a counter. The report goes
// to memory, the pictures stay in memory. The input is read again before every round, outside the
// timing. Each runs twice: with every section state solved (reuse:0) and with the lateral-deflection pass
// taking the states of the stiffness pass (reuse:1); the counters give the calls of the section
// equilibrium of one analysis and the states taken instead of solved. Then the given load of a prestressed
// duo-pitch girder whose permanent loads at 1.0 decide (X160_1005: the downward combination's page with its
// strut post-iteration, the silent pass of the combination and its page). Last the maximum-load iteration
// of a heavily prestressed duo-pitch girder (N3) at the default force tolerance and at 0.0001.
#include "girder/analysis/girder_analysis.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/rows/pass_sections.h"
#include "platform/graphics.h"
#include "platform/record_io.h"
#include "plots/records.h"
#include "run/all_records.h"
#include "run/input_reader.h"
#include "run/load_cases.h"
#include "section/equilibrium.h"
#include "torsion/records.h"

namespace {

using namespace talvor;

// examples/SATTEL.TVR
const std::vector<std::string> SATTEL = {
    "Satteldachbinder C45/55 nach DIN EN 1992-1-1, l = 25,0 m, h = 1,00/1,60 m",
    "        12         6         4         1    0    1         0    0    0",
    "      -0.2       1.6      -0.2       1.4     -0.07       1.4     -0.07      0.75",
    "     -0.25      0.75     -0.25       0.6      0.25       0.6      0.25      0.75",
    "      0.07      0.75      0.07       1.4       0.2       1.4       0.2       1.6",
    "      -0.2       1.6      -0.2       1.4     -0.07       1.4     -0.07      0.15",
    "     -0.25      0.15     -0.25        0.      0.25        0.      0.25      0.15",
    "      0.07      0.15      0.07       1.4       0.2       1.4       0.2       1.6",
    "      4555 1     0.2      0.85    0    0    0    0   1.          0.025",
    "",
    "",
    "     -0.14      1.55        20     -0.05      1.55        20",
    "      0.05      1.55        20      0.14      1.55        20",
    "     -0.18      0.65        14      0.18      0.65        14",
    "     -0.14      1.55     -0.05      1.55      0.05      1.55      0.14      1.55",
    "     -0.18      0.05      0.18      0.05",
    "",
    "    200000       500       540",
    "      -0.1      1.49       4.2      0.45       0.1      1.49       4.2      0.45",
    "      -0.1      1.44       4.2      0.45       0.1      1.44       4.2      0.45",
    "",
    "    195000      1500      1770",
    "",
    "         0         0         0",
    "       25.      0.01    0.0075      300.",
};

// N3, a prestressed duo-pitch I girder over 38 m (eight tendons of 1.1 MN), with the force tolerance of
// record Nr.10 given in columns 11-20 of its line (blank: the default 0.001).
std::vector<std::string> n3(const std::string& tolerance) {
    return {"N3 Satteldach I schwer vorgesp. C55/67 EN MN L=38",
            "        12         4         8         1    0    1         0    0    0    0",
            "     -0.25       2.1     -0.25      1.88     -0.07      1.88     -0.07      0.96",
            "      -0.3      0.96      -0.3       0.8       0.3       0.8       0.3      0.96",
            "      0.07      0.96      0.07      1.88      0.25      1.88      0.25       2.1",
            "     -0.25       2.1     -0.25      1.88     -0.07      1.88     -0.07      0.16",
            "      -0.3      0.16      -0.3        0.       0.3        0.       0.3      0.16",
            "      0.07      0.16      0.07      1.88      0.25      1.88      0.25       2.1",
            "      5567 1     0.2      0.85   0.   0.   0.   0.   1.          0.025",
            "",
            "",
            "     -0.22      2.05       16.      0.22      2.05       16.",
            "     -0.26      0.85       16.      0.26      0.85       16.",
            "     -0.22      2.05      0.22      2.05     -0.26      0.05      0.26      0.05",
            "",
            "   200000.      500.      540.",
            "      -0.2      2.04        9.       1.1       0.2      2.04        9.       1.1",
            "     -0.07      2.04        9.       1.1      0.07      2.04        9.       1.1",
            "      -0.2      1.96        9.       1.1       0.2      1.96        9.       1.1",
            "     -0.07      1.96        9.       1.1      0.07      1.96        9.       1.1",
            "",
            "   195000.     1500.     1770.",
            tolerance.empty() ? "" : std::string(20 - tolerance.size(), ' ') + tolerance,
            "         0         0         0",
            "       38.     0.004  0.006922      300."};
}

// X160_1005: a prestressed duo-pitch I girder of DIN 1045-1 in kN over 32 m (six tendons of 1050 kN), g2
// 3 and q 2 kN/m, v0 = L/100.5, the deflection limit L/160: its permanent loads at 1.0 decide the verdict,
// after the check under its factored permanent loads (large pre-deformations).
const std::vector<std::string> X160 = {
    "X160_1005 P14E-Variante P=1050 kN q=2 v0=L/100.5 Grenze L/160 T0=0.01",
    "        12         4         6         1    0    2         1    0    0",
    "     -0.07      1.62     -0.07      0.76      -0.3      0.76      -0.3      0.64",
    "       0.3      0.64       0.3      0.76      0.07      0.76      0.07      1.62",
    "      0.22      1.62      0.22      1.84     -0.22      1.84     -0.22      1.62",
    "     -0.07      1.62     -0.07      0.12      -0.3      0.12      -0.3        0.",
    "       0.3        0.       0.3      0.12      0.07      0.12      0.07      1.62",
    "      0.22      1.62      0.22      1.84     -0.22      1.84     -0.22      1.62",
    "      5060 0     0.2      0.85   0.   0.   0.   0. 1.00            25.",
    "",
    "",
    "     -0.15       1.8       12.      0.15       1.8       12.",
    "     -0.25      0.69       10.      0.25      0.69       10.",
    "     -0.15       1.8      0.15       1.8     -0.25      0.05      0.25      0.05",
    "",
    "200000000.   500000.   540000.",
    "     -0.16      1.78     11.67     1050.    -0.055      1.78     11.67     1050.",
    "     0.055      1.78     11.67     1050.      0.16      1.78     11.67     1050.",
    "      -0.1      1.71     11.67     1050.       0.1      1.71     11.67     1050.",
    "",
    "195000000.  1500000.  1770000.",
    "        10      0.15        10         4      0.03",
    "         0         0       160",
    "         0         0         0",
    "       32.        3.      2.00     100.5     0.010"};

// One girder analysis of the data file's load case with these answers on the control window; returns the
// evaluation passes of the call.
void analyse(benchmark::State& state, const std::vector<std::string>& answers,
             const std::vector<std::string>& data = SATTEL) {
    auto A = std::make_unique<MainArrays>();
    recio::ScriptedConsole console;
    int NH = 0, KDIN = 0, KPHI = 0;
    int passes = 0;
    long equilibria = 0, taken = 0;
    set_pass_state_reuse(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        reset_all_records();
        recio::resetUnits();
        graphics::reset();
        console = recio::ScriptedConsole(answers);
        recio::attachConsole(5, console);
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        recio::openMemoryInput(1, data);
        EINAUS.NDA = 4;
        EINAUS.NTB = -9;
        EINAUS.KSGR = 66;
        STEU.KPNR = 3;
        STEU.KIQW = 1;
        QWPLOT.PLOPIX = 672;
        QWPLOT.PLOPIY = 463;
        QWPLOT.PLOYU = 494;
        MDINIT.WINB = MDINIT.WINBA = 680;
        MDINIT.WINH = 997;
        MDINIT.WINX = MDINIT.WINXA = 539;
        MDINIT.WINY = 5;
        WINSET.FENHH = 997;
        WINSET.DPXF = 8;
        WINSET.DPYV = 49;
        WINSET.DPYF = 8;
        WINSET.DPYC = 31;
        graphics::open_frame(CONTRL.CTRL_MDI, 539, 5, 680, 981, "Darstellung der Berechnungsergebnisse");
        *A = MainArrays{};
        int DINPLO = 0, IZ = 0, KEC = 0, LZA = 0, LI = 0, LM = 0;
        float PHIEFF = 0.0f;
        Chars<32> LEGBKL;
        DATTVR(NH, *A, DINPLO, LEGBKL, IZ, KDIN, KPHI, KEC, PHIEFF, KOTO.KOPFST);
        if (EINAUS.KRW < 0 || read_load_case_pair(STEU.LZA, KDIN, LZA, LI, LM) != LoadPair::Read) {
            state.SkipWithError("the example is refused");
            break;
        }
        STEU.LZA = LZA;
        STEU.LI = LI;
        STEU.LM = LM;
        KPHI = 0;
        float ZZ = 0, ZLKRI = 0, U2 = 0, T2 = 0, BMG1 = 0, BMG2 = 0, BMG1KS = 0;
        const long calls0 = equilibrium_calls(), taken0 = pass_states_recalled();
        state.ResumeTiming();
        // STEUKI itself, on a context the benchmark can ask for its passes afterwards.
        A->dist = Distributions{};
        GirderAnalysis g(A->outline, A->bars, A->tendons, NH, A->fit, A->dist, A->plot, ZZ, ZLKRI, U2, T2,
                         BMG1, BMG2, BMG1KS, KDIN, KPHI, 1, KOTO.KOPFST);
        g.run(Stage::Entry);
        benchmark::DoNotOptimize(U2);
        passes = g.NPASS;
        equilibria = equilibrium_calls() - calls0;
        taken = pass_states_recalled() - taken0;
        if (EINAUS.NDA < 0 || EINAUS.KRW < 0) {
            state.SkipWithError("the analysis aborted");
            break;
        }
    }
    state.counters["passes"] = passes;
    state.counters["equilibria"] = static_cast<double>(equilibria);
    state.counters["taken"] = static_cast<double>(taken);
    set_pass_state_reuse(true);
    graphics::reset();
    recio::resetUnits();
}

void GivenLoadAnalysisOfADuoPitchGirder(benchmark::State& state) {
    analyse(state, {});
}
BENCHMARK(GivenLoadAnalysisOfADuoPitchGirder)
    ->ArgName("reuse")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The pauses of the given-load pass, yes to the maximum load, no stops.
void MaximumLoadIterationOfADuoPitchGirder(benchmark::State& state) {
    analyse(state, {"", "", "j", ""});
}
BENCHMARK(MaximumLoadIterationOfADuoPitchGirder)
    ->ArgName("reuse")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The given load of X160_1005, whose permanent loads at 1.0 decide: the check under its factored permanent
// loads, the page of the downward combination with its strut post-iteration, the silent pass of the
// combination and its page.
void GivenLoadOfAGirderWhoseCombinationDecides(benchmark::State& state) {
    analyse(state, {}, X160);
}
BENCHMARK(GivenLoadOfAGirderWhoseCombinationDecides)->ArgName("reuse")->Arg(1)->Unit(benchmark::kMillisecond);

// The maximum-load iteration of N3 at the default force tolerance (0) and at 0.0001 (1), the section
// states taken from the stiffness pass.
void MaximumLoadIterationOfAPrestressedGirder(benchmark::State& state) {
    const std::vector<std::string> data = n3(state.range(1) != 0 ? "0.0001" : "");
    analyse(state, {"", "", "j", ""}, data);
}
BENCHMARK(MaximumLoadIterationOfAPrestressedGirder)
    ->ArgNames({"reuse", "fine"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
