// Girders at the corners of the box the input allows, and results that are not finite numbers. The
// corners: outlines of 99.99 m either way, the largest concrete modulus record Nr.4 takes (100 * 10^3
// N/mm^2) with the factors of records Nr.4 and Nr.6 at the ends of their ranges, steel moduli, yield
// strains and tensile strengths at or just below their bounds, fifty bars of 999.9 mm or 48 tendons of
// 9999 cm^2 with forces of 9.99E9 either way (or a force the tendons carry), a unit weight and line loads
// just below their bounds with load factors of 10 (1.5 on the prestress), the largest pre-deformations,
// spans of 600 m (the shortest a section 199.98 m deep takes) and 999.9 m, in kN and in MN, the
// maximum-load iteration asked for. Within the bounds
// no product of the calculation leaves the range of 4-byte reals: every run ends with exit status 0 or 1,
// and nothing it writes holds NaN or an infinity (a girder of 8000 m x 9999 m printed "Mm,kr = Infinity"
// with a verdict). Where no bound can keep a result finite (a moment that all but vanished, a core of a
// torsion plate without area), the calculation ends with its message and exit status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;
using talvor::testing::f10;
using talvor::testing::Lines;

namespace extreme_girders {

enum class Shape { Rectangle, ISection, DuoPitch };
enum class Steel { Bars, Tendons, TendonsPushing, TendonsPulling };

struct Corner {
    const char* name;
    int KEH;  // 1 MN, 2 kN
    Shape shape;
    Steel steel;
    double span;
    bool verdict;  // the girder carries its loads: the run ends with a verdict
};

void PrintTo(const Corner& c, std::ostream* os) {
    *os << c.name;
}

constexpr double C = 99.99;  // the largest corner coordinate [m]

// An outline of half width b between the ordinates top and bottom (z downward), clockwise from the bottom
// left corner: a rectangle, or an I section with flanges of 15 % of the depth.
std::vector<std::pair<double, double>> outline(Shape shape, double b, double top, double bottom) {
    if (shape == Shape::Rectangle) return {{-b, bottom}, {-b, top}, {b, top}, {b, bottom}};
    const double tf = 0.15 * (bottom - top), tw = 0.2 * b;
    return {{-0.8 * b, bottom}, {-0.8 * b, bottom - tf}, {-tw, bottom - tf},
            {-tw, top + tf},    {-b, top + tf},          {-b, top},
            {b, top},           {b, top + tf},           {tw, top + tf},
            {tw, bottom - tf},  {0.8 * b, bottom - tf},  {0.8 * b, bottom}};
}

// Four corners (or bars of the midspan list) a line.
Lines by_four(const std::vector<std::pair<double, double>>& points) {
    Lines lines;
    for (std::size_t i = 0; i < points.size(); i += 4) {
        std::string l;
        for (std::size_t k = i; k < points.size() && k < i + 4; ++k)
            l += f10({points[k].first, points[k].second});
        lines.push_back(l);
    }
    return lines;
}

// The data file of a corner.
Lines girder(const Corner& c) {
    const double u = c.KEH == 2 ? 1.0 : 0.001;  // kN to the force unit
    const bool duo = c.shape == Shape::DuoPitch;
    const Shape section = c.shape == Shape::Rectangle ? Shape::Rectangle : Shape::ISection;
    // The girder end from 0 to C, the midspan section of a duo-pitch girder from -C to C.
    const double top = duo ? 0.0 : -C, bottom = C;
    const bool bars = c.steel == Steel::Bars;
    const int NF = bars ? 50 : 2, NV = bars ? 0 : 48;
    const auto corners = outline(section, C, top, bottom);
    char control[96];
    std::snprintf(control, sizeof control, "%10zu%10d%10d%10d%5d%5d%10d", corners.size(), NF, NV, duo ? 1 : 0,
                  0, c.KEH, 0);
    Lines data = {std::string("Eckpunkt des Kastens: ") + c.name, control};
    for (const auto& l : by_four(corners)) data.push_back(l);
    if (duo)
        for (const auto& l : by_four(outline(section, C, -C, C))) data.push_back(l);
    // Record Nr.4: C100/115 with alpha = 1.5 and the largest modulus, 100 (10^3 N/mm^2), unit weight just
    // below its bound. Record Nr.6: every partial factor at its least, 1.0. The steel: the largest modulus,
    // a yield strain just below 0.01, the tensile strength just below 1.6 times the yield stress.
    char concrete[96];
    std::snprintf(concrete, sizeof concrete, "%10d%2d%8.1f%10.1f%5.0f%25s%10.6g", 100115, 1, 0.2, 1.5, 100.0,
                  "", 99.99 * u);
    data.push_back(concrete);
    data.push_back("");
    data.push_back(f10({1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
    const std::string steel = f10({3.0e8 * u, 2.99e6 * u, 4.78e6 * u});
    // Bars and tendons near the edges of the girder-end section, which lies within the midspan one.
    const double yb = section == Shape::Rectangle ? 0.9 * C : 0.15 * C;
    const double low = bottom - 0.03 * (bottom - top), high = top + 0.03 * (bottom - top);
    if (NF > 0) {
        std::vector<std::pair<double, double>> list;
        for (int i = 0; i < NF / 2; ++i) {
            const double z = i % 2 == 0 ? low : high;
            data.push_back(f10({-yb, z, bars ? 999.9 : 25.0, yb, z, bars ? 999.9 : 25.0}));
            list.push_back({-yb, z});
            list.push_back({yb, z});
        }
        if (duo)
            for (const auto& l : by_four(list)) data.push_back(l);
        data.push_back("");
        data.push_back(steel);
    }
    if (NV > 0) {
        const double P = c.steel == Steel::Tendons          ? 2.98e6 * u
                         : c.steel == Steel::TendonsPushing ? 9.99e9 * u
                                                            : -9.99e9 * u;
        for (int i = 0; i < NV / 2; ++i)
            data.push_back(f10({-0.1 * C, low, 9999.0, P, 0.1 * C, low, 9999.0, P}));
        data.push_back("");
        data.push_back(steel);
    }
    data.push_back("");  // record Nr.10
    // The load case: line loads just below their bounds, the largest pre-deformations, the factors on the
    // loads 10 and on the prestress 1.5, each at its bound.
    data.push_back(f10({0, 0, 0}));
    data.push_back(f10({c.span, 9.99e5 * u, 9.99e5 * u, -5.0, 0.5, 10.0, 10.0, 1.5}));
    return data;
}

// The sections are 199.98 m deep: a girder shorter than three depths is a deep beam and refused, so that
// the shortest span of the box is 600 m. There the self weight with its factor alone exceeds the limit
// moment of every corner, which ends with that message, its numbers finite; but the duo-pitch girder with
// tendons, whose girder end carries no state under its prestress (with gamma_P 1.5) before any load: it
// fails under its permanent loads alone, a verdict.
const Corner CORNERS[] = {
    {"RechteckStaebe600kN", 2, Shape::Rectangle, Steel::Bars, 600.0, false},
    {"RechteckStaebe999kN", 2, Shape::Rectangle, Steel::Bars, 999.9, false},
    {"RechteckSpannglieder600MN", 1, Shape::Rectangle, Steel::Tendons, 600.0, false},
    {"RechteckDrueckend600kN", 2, Shape::Rectangle, Steel::TendonsPushing, 600.0, false},
    {"RechteckZiehend600MN", 1, Shape::Rectangle, Steel::TendonsPulling, 600.0, false},
    {"IStaebe600MN", 1, Shape::ISection, Steel::Bars, 600.0, false},
    {"ISpannglieder600kN", 2, Shape::ISection, Steel::Tendons, 600.0, false},
    {"ISpannglieder999MN", 1, Shape::ISection, Steel::Tendons, 999.9, false},
    {"SattelStaebe600kN", 2, Shape::DuoPitch, Steel::Bars, 600.0, false},
    {"SattelSpannglieder600MN", 1, Shape::DuoPitch, Steel::Tendons, 600.0, true},
    {"SattelDrueckend600kN", 2, Shape::DuoPitch, Steel::TendonsPushing, 600.0, false},
    // Below the box: 30 m under a section 199.98 m deep, refused before anything is computed.
    {"RechteckStaebe30kN", 2, Shape::Rectangle, Steel::Bars, 30.0, false},
};

class ExtremeGirder : public ::testing::TestWithParam<Corner> {};

TEST_P(ExtremeGirder, EndsWithoutAnyNumberBeyondTheReals) {
    const Corner& c = GetParam();
    TempDir dir;
    {
        std::ofstream f(dir.work() / "ECKE.TVR");
        for (const auto& l : girder(c)) f << l << '\n';
    }
    // File output, a table, the settings, the name; then "j" to every question: the pictures, the
    // maximum-load iteration, and a next example (whose name the end of the answers leaves out).
    std::vector<std::string> answers = {"", "1", "", "ECKE"};
    answers.resize(answers.size() + 14, "j");
    const RunResult r = run_program(dir.work(), answers);
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status;
    EXPECT_EQ(r.transcript.find("Sicherheit gegen Kippversagen") != std::string::npos, c.verdict);
    const bool deep = c.span < 3.0 * 2.0 * C;
    EXPECT_EQ(r.transcript.find("ein wandartiger Träger") != std::string::npos, deep);
    for (const char* file : {"ECKE.ERG", "ECKE.TAB"}) {
        const std::string text = r.transcript + slurp(dir.work() / file);
        EXPECT_EQ(text.find("NaN"), std::string::npos) << file;
        EXPECT_EQ(text.find("Inf"), std::string::npos) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Box, ExtremeGirder, ::testing::ValuesIn(CORNERS),
                         [](const ::testing::TestParamInfo<Corner>& i) { return std::string(i.param.name); });

// (A whole run no longer reaches a result beyond the reals: a pass under a moment of nearly nothing, whose
// eta,kr left the reals, since no iteration goes below the permanent loads
// (tests/girder/evaluation_pass_test.cpp drives such a pass), and a torsion plate without a core, since
// record Nr.9 refuses a cover that leaves none (tests/end_to_end/input_bounds_test.cpp).)

}  // namespace extreme_girders

namespace extreme_girders {

// The least section the input takes, 1 cm^2 (a square of 1 cm, in MN, without steel), under a given load:
// its moment exceeds the limit moment of its law, and the message shows both moments in exponent form
// (the fixed form printed "0.000001  IST GRÖSSER ALS GRENZMOMENT =   0.000000").
TEST(LeastSection, MomentsAboveTheLimitAreReadable) {
    TempDir dir;
    {
        std::ofstream f(dir.work() / "KLEIN.TVR");
        for (const std::string& l :
             {std::string("Quadrat 1 cm x 1 cm ohne Stahl, MN"),
              std::string("         4         0         0         0    0    1         0"),
              f10({-0.005, 0.01, -0.005, 0, 0.005, 0, 0.005, 0.01}),
              std::string("      3037 1     0.2      0.85    0    0    0    0   1.          0.025"),
              std::string(""), std::string(""), std::string(""), f10({0, 0, 0}),
              f10({1, 0.000001, 0.000001, 300})})
            f << l << '\n';
    }
    const RunResult r = run_program(dir.work(), {"", "", "", "KLEIN", "", ""});
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 1);
    const std::string report = slurp(dir.work() / "KLEIN.ERG");
    for (const std::string& text : {r.transcript, report}) {
        const std::size_t at = text.find("VORH. MOMENT =");
        ASSERT_NE(at, std::string::npos);
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find("E-0"), std::string::npos) << line;
        EXPECT_EQ(line.find("0.000000"), std::string::npos) << line;
    }
}

}  // namespace extreme_girders
