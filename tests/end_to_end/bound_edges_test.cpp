// Every bound of a typed value at its two edges, in whole runs: a value within the relative allowance of
// 1e-6 of a bound is the bound (frame/input_bounds.h), so that the edge of the allowance itself, bound x
// (1 - 1e-6) or bound x (1 + 1e-6), is taken by a bound that includes its end and refused by one that
// excludes it; 1e-5 beyond the bound lies outside. The edge typed reads as a 4-byte real on either side of
// it, as its digits round: gamma_P 0.4999995 and 1.5000015 were refused, gamma_G 10.00001 taken, gamma_G
// 0.999999 refused, and the span 3h x (1 - 1e-6) refused for some girders and computed for others. Each
// case changes one field of a bundled example or fixture; a record before the load cases is checked
// without them (an input check), a record Nr.K12 with the first load case alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace bound_edges {

// How a bound takes its end.
enum class End {
    From,   // lower bound, the end included ("from 0.5")
    To,     // upper bound, the end included ("to 1.5")
    Below,  // upper bound, the end excluded ("below 1000 m")
};

struct Edge {
    const char* name;
    const char* file;  // data file of the source tree
    int line;          // line of the field, from 1
    int first, width;  // its columns
    double bound;      // the bound in the field's unit
    End end;
    const char* message;  // a line of the message that refuses the value (or of the note beside a verdict)
    int keep;             // lines of the data file kept: to record Nr.10, or to the first record Nr.K12
};

void PrintTo(const Edge& e, std::ostream* os) {
    *os << e.name;
}

const char* const TB = "examples/TBALKEN.TVR";  // MN, DIN EN 1992-1-1; h = 1.30 m
const char* const RB = "tests/end_to_end/girders/RB00095.TVR";
const Edge EDGES[] = {
    // Record Nr.3: a corner below 100 m from the origin.
    {"Corner", TB, 3, 11, 10, 100.0, End::Below, "Eckpunkt des Betonquerschnitts außerhalb der Grenzen", 16},
    // Record Nr.4: Poisson's ratio (eight columns), alpha for fcd, the unit weight below 0.1 MN/m^3.
    {"PoissonFrom", TB, 5, 13, 8, 0.1, End::From, "Querdehnzahl (Spalten 13-20)", 16},
    {"PoissonTo", TB, 5, 13, 8, 0.5, End::To, "Querdehnzahl (Spalten 13-20)", 16},
    {"AlphaFrom", TB, 5, 21, 10, 0.5, End::From, "Beiwert alpha (Spalten 21-30)", 16},
    {"AlphaTo", TB, 5, 21, 10, 1.5, End::To, "Beiwert alpha (Spalten 21-30)", 16},
    {"UnitWeight", TB, 5, 61, 10, 0.1, End::Below, "Wichte des Betons (Spalten 61-70) nicht unter", 16},
    // Record Nr.4.1 of a special concrete (fck 42): fcm from fck to 3 fck, the modulus, the exponent n and
    // the
    // factor before Ecm.
    {"FcmFrom", RB, 6, 11, 10, 42.0, End::From, "fcm (Spalten 11-20) nicht das 1- bis 3-fache", 18},
    {"FcmTo", RB, 6, 11, 10, 126.0, End::To, "fcm (Spalten 11-20) nicht das 1- bis 3-fache", 18},
    {"EcmFrom", RB, 6, 21, 10, 5.0, End::From, "E-Modul (Spalten 21-30) nicht 0 und nicht von 5 bis 100", 18},
    {"EcmTo", RB, 6, 21, 10, 100.0, End::To, "E-Modul (Spalten 21-30) nicht 0 und nicht von 5 bis 100", 18},
    {"ExponentFrom", RB, 6, 31, 10, 1.0, End::From, "(Spalten 31-40)", 18},
    {"ExponentTo", RB, 6, 31, 10, 2.5, End::To, "(Spalten 31-40)", 18},
    {"EcmFactorFrom", RB, 6, 41, 10, 0.5, End::From, "(Spalten 41-50)", 18},
    {"EcmFactorTo", RB, 6, 41, 10, 1.5, End::To, "(Spalten 41-50)", 18},
    // Record Nr.4.3: the relative humidity (nine columns).
    {"HumidityFrom", "examples/KRIECHEN.TVR", 6, 2, 9, 20.0, End::From, "relative Luftfeuchte RH", 17},
    {"HumidityTo", "examples/KRIECHEN.TVR", 6, 2, 9, 100.0, End::To, "relative Luftfeuchte RH", 17},
    // Record Nr.5: the steel strain esu.
    {"SteelStrainFrom", RB, 7, 1, 10, 0.003, End::From, "Randverzerrung esu", 18},
    {"SteelStrainTo", RB, 7, 1, 10, 0.1, End::To, "Randverzerrung esu", 18},
    // Record Nr.6: a partial factor from 1.0 to 3.0.
    {"GammaCFrom", TB, 7, 1, 10, 1.0, End::From, "Sicherheitsbeiwert gamma,c", 16},
    {"GammaCTo", TB, 7, 1, 10, 3.0, End::To, "Sicherheitsbeiwert gamma,c", 16},
    // Record Nr.7: a bar's diameter from 1 mm to below 1000 mm.
    {"BarFrom", TB, 8, 21, 10, 1.0, End::From, "Durchmesser (Spalten 21-30)", 16},
    {"BarBelow", TB, 8, 21, 10, 1000.0, End::Below, "Durchmesser (Spalten 21-30)", 16},
    // Record Nr.7a: the modulus from 1e5 to 3e5 MN/m^2, the yield strain fy/E from 0.001 to 0.01 (E 200000),
    // the tensile strength the 1.0- to 1.6-fold of fy (500).
    {"ModulusFrom", TB, 14, 1, 10, 1.0e5, End::From, "E-Modul (Spalten 1-10) nicht von 1E5", 16},
    {"ModulusTo", TB, 14, 1, 10, 3.0e5, End::To, "E-Modul (Spalten 1-10) nicht von 1E5", 16},
    {"YieldFrom", TB, 14, 11, 10, 200.0, End::From, "Fließdehnung fy/E", 16},
    {"YieldTo", TB, 14, 11, 10, 2000.0, End::To, "Fließdehnung fy/E", 16},
    {"TensileFrom", TB, 14, 21, 10, 500.0, End::From, "Zugfestigkeit ftk", 16},
    {"TensileTo", TB, 14, 21, 10, 800.0, End::To, "Zugfestigkeit ftk", 16},
    // Record Nr.8: a tendon's area from 0.01 cm^2 to below 10000 cm^2.
    {"TendonAreaFrom", "examples/SPANNTR.TVR", 14, 21, 10, 0.01, End::From,
     "Fläche Ap (Spalten 21-30) leer oder unter 0.01", 22},
    {"TendonAreaBelow", "examples/SPANNTR.TVR", 14, 21, 10, 1.0e4, End::Below, "nicht unter 10000 cm^2", 22},
    // Record Nr.9: the stirrups' diameter from 4 to below 60 mm, their spacing from diameter and 20 mm
    // (0.030 m for 10 mm), the cover from 0.01 to below 100 m, the modulus, the yield stress below 1e5
    // MN/m^2.
    {"StirrupFrom", TB, 15, 1, 10, 4.0, End::From, "Bügeldurchmesser (Spalten 1-10)", 16},
    {"StirrupBelow", TB, 15, 1, 10, 60.0, End::Below, "Bügeldurchmesser (Spalten 1-10)", 16},
    {"Spacing", TB, 15, 11, 10, 0.03, End::From, "Bügelabstand (Spalten 11-20)", 16},
    {"CoverFrom", TB, 15, 41, 10, 0.01, End::From, "nicht von 0.01 bis unter 100 m", 16},
    {"CoverBelow", TB, 15, 41, 10, 100.0, End::Below, "nicht von 0.01 bis unter 100 m", 16},
    {"TorsionModulusFrom", TB, 15, 51, 10, 1.0e5, End::From, "E-Modul der Torsionsbewehrung", 16},
    {"TorsionModulusTo", TB, 15, 51, 10, 3.0e5, End::To, "E-Modul der Torsionsbewehrung", 16},
    {"TorsionYield", TB, 15, 61, 10, 1.0e5, End::Below, "negativ oder nicht unter 1E5", 16},
    // Record Nr.10: the force tolerance, n of L/n, the largest twist. The angle's edge 0.0175000175 takes
    // twelve columns: its field of ten holds no value there.
    {"ForceFrom", TB, 16, 11, 10, 1.0e-5, End::From, "Differenz der Kräfte (Spalten 11-20)", 16},
    {"ForceTo", TB, 16, 11, 10, 0.01, End::To, "Differenz der Kräfte (Spalten 11-20)", 16},
    {"LimitNFrom", TB, 16, 21, 10, 50.0, End::From, "Grenze L/n", 16},
    {"LimitNTo", TB, 16, 21, 10, 1000.0, End::To, "Grenze L/n", 16},
    {"Twist", TB, 16, 31, 10, 0.5, End::To, "Größte zulässige Verdrehung", 16},
    // Record Nr.K12: the span from 1 m to below 1000 m and from three depths (3.9 m), the pre-deformations,
    // the loads below 1000 MN/m, the factors from 0.01 to 10 and from the code's least (1.0, after DIN
    // 1045:1988 1.75), gamma_P from 0.5 to 1.5.
    {"SpanFrom", TB, 18, 1, 10, 1.0, End::From, "nicht von 1 m bis unter 1000 m", 18},
    {"SpanBelow", TB, 18, 1, 10, 1000.0, End::Below, "nicht von 1 m bis unter 1000 m", 18},
    {"ThreeDepths", TB, 18, 1, 10, 3.9, End::From, "unter dem Dreifachen der", 18},
    {"PreDeflection", TB, 18, 31, 10, -5.0, End::From, "Vorverformungen außerhalb ihrer Grenzen", 18},
    {"PreTwist", TB, 18, 41, 10, 0.5, End::To, "Vorverformungen außerhalb ihrer Grenzen", 18},
    {"G2", TB, 18, 11, 10, 1000.0, End::Below, "g2 (Spalten 11-20) dem Betrag nach", 18},
    {"Q", TB, 18, 21, 10, 1000.0, End::Below, "q (Spalten 21-30) dem Betrag nach", 18},
    {"GammaGFrom", TB, 18, 51, 10, 0.01, End::From, "gamma_G (Spalten 51-60) nicht von 0.01 bis 10", 18},
    {"GammaGTo", TB, 18, 51, 10, 10.0, End::To, "gamma_G (Spalten 51-60) nicht von 0.01 bis 10", 18},
    {"GammaGCode", TB, 18, 51, 10, 1.0, End::From, "gamma_G (Spalten 51-60) unter 1.0", 18},
    {"GammaQTo", TB, 18, 61, 10, 10.0, End::To, "gamma_Q (Spalten 61-70) nicht von 0.01 bis 10", 18},
    {"GammaQCode", TB, 18, 61, 10, 1.0, End::From, "gamma_Q (Spalten 61-70) unter 1.0", 18},
    {"GammaG1988", "examples/BINDER88.TVR", 16, 51, 10, 1.75, End::From, "gamma_G (Spalten 51-60) unter 1.75",
     16},
    {"GammaPFrom", TB, 18, 71, 10, 0.5, End::From, "gamma_P (Spalten 71-80)", 18},
    {"GammaPTo", TB, 18, 71, 10, 1.5, End::To, "gamma_P (Spalten 71-80)", 18},
    // The notes beside the verdict: a line load from 0.1 kN/m (1e-4 MN/m) on has none, a pre-deflection
    // up to L/300 none.
    {"G2Note", TB, 18, 11, 10, 1.0e-4, End::From, "mit g2 unter 0.1 kN/m", 18},
    {"QNote", TB, 18, 21, 10, 1.0e-4, End::From, "mit q unter 0.1 kN/m", 18},
    {"CodeDeflectionNote", TB, 18, 31, 10, 300.0, End::To, "kleiner als L/300", 18},
};

// The shortest decimal of `v` that fits a field of `width` columns (an exponent where that is shorter, no
// leading 0 where the field needs the column); empty when none does.
std::string typed(double v, int width) {
    char text[40] = "";
    for (int digits = 1; digits <= 12; ++digits) {
        std::snprintf(text, sizeof text, "%.*G", digits, v);
        if (std::fabs(std::strtod(text, nullptr) - v) <= 1.0e-12 * std::fabs(v)) break;
    }
    std::string s = text;
    if (const std::size_t e = s.find("E-0"); e != std::string::npos) s.erase(e + 2, 1);
    if (static_cast<int>(s.size()) > width && s.rfind("0.", 0) == 0) s.erase(0, 1);
    return static_cast<int>(s.size()) <= width ? s : std::string();
}

// Runs the case's data file with `value` typed right-aligned in its field.
RunResult run_with(const Edge& e, const std::string& value) {
    std::vector<std::string> data = split_lines(slurp(source(e.file)));
    data.resize(static_cast<std::size_t>(e.keep));
    std::string& l = data[static_cast<std::size_t>(e.line - 1)];
    const auto first = static_cast<std::size_t>(e.first - 1), width = static_cast<std::size_t>(e.width);
    l.resize(std::max(l.size(), first + width), ' ');
    l.replace(first, width, std::string(width - value.size(), ' ') + value);
    TempDir dir;
    return run_lines(dir, "EDGE", data);
}

class BoundEdge : public ::testing::TestWithParam<Edge> {};

TEST_P(BoundEdge, WithinTheAllowanceIsTheBound) {
    const Edge& e = GetParam();
    const double allowance = 1.0e-6 * std::fabs(e.bound), outside = 1.0e-5 * std::fabs(e.bound);
    // The edge of the allowance and a value beyond the bound on the same side; whether the message stands.
    struct Value {
        double v;
        bool refused;
    };
    const Value values[2] = {e.end == End::To ? Value{e.bound + allowance, false}
                                              : Value{e.bound - allowance, e.end == End::Below},
                             e.end == End::To      ? Value{e.bound + outside, true}
                             : e.end == End::Below ? Value{e.bound - outside, false}
                                                   : Value{e.bound - outside, true}};
    for (const Value& v : values) {
        const std::string text = typed(v.v, e.width);
        SCOPED_TRACE(text);
        ASSERT_FALSE(text.empty()) << "the field holds no value at " << v.v;
        const RunResult r = run_with(e, text);
        EXPECT_EQ(r.transcript.find(e.message) != std::string::npos, v.refused) << r.transcript;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, BoundEdge, ::testing::ValuesIn(EDGES),
                         [](const ::testing::TestParamInfo<Edge>& i) { return std::string(i.param.name); });

}  // namespace bound_edges
