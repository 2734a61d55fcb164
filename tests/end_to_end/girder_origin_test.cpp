// A girder measured from a line far above it computes as the girder itself: every z is taken from its top
// after the input, and the report gives the ordinates of the input system with the top added back. N11G
// (a prestressed inverted T whose neutral axis leaves its flange near q = 0.0181 MN/m), TBALKEN (an RC T
// with torsion reinforcement) and SATTEL (a duo-pitch girder) against themselves with every z + 10 m.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

constexpr double SHIFT = 10.0;

// The field [from, from + 10) of a record with SHIFT added, written back in ten columns.
void move_field(std::string& line, std::size_t from) {
    line.resize(std::max<std::size_t>(line.size(), from + 10), ' ');
    const std::string field = line.substr(from, 10);
    const bool blank = field.find_first_not_of(' ') == std::string::npos;
    char text[32];
    std::snprintf(text, sizeof text, "%10.5f", (blank ? 0.0 : std::stod(field)) + SHIFT);
    line.replace(from, 10, text);
}

// The data file with every z of its corners, bars and tendons + SHIFT, the records walked as the input
// reads them (record Nr.2 counts them; Nr.4.1 with its coefficient lines, Nr.4.2 and Nr.4.3 as switched).
std::vector<std::string> moved(std::vector<std::string> l) {
    const auto integer = [](const std::string& s, std::size_t at, std::size_t n) {
        const std::string f = s.size() > at ? s.substr(at, n) : "";
        return f.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(f);
    };
    const auto real = [](const std::string& s, std::size_t at, std::size_t n) {
        const std::string f = s.size() > at ? s.substr(at, n) : "";
        return f.find_first_not_of(' ') == std::string::npos ? 0.0 : std::stod(f);
    };
    const int NB = integer(l[1], 0, 10), NF = integer(l[1], 10, 10), NV = integer(l[1], 20, 10),
              NH = integer(l[1], 30, 10);
    std::size_t i = 2;
    // n points, `per` to a line, their z in the columns `z` of each place on the line.
    const auto points = [&](int n, const std::vector<std::size_t>& z) {
        for (int k = 0; k < n; ++k) move_field(l[i + k / z.size()], z[k % z.size()]);
        i += (n + z.size() - 1) / z.size();
    };
    const std::vector<std::size_t> four = {10, 30, 50, 70};
    points(NB, four);
    if (NH != 0) points(NB, four);
    const double BN = real(l[i], 0, 10), PHIEFF = real(l[i], 40, 5);
    const int KDIN = integer(l[i], 10, 2);
    ++i;
    if (BN < 0.0 && (KDIN <= 1 || KDIN == 3)) i += real(l[i], KDIN == 3 ? 40 : 70, 10) != 0.0 ? 3 : 1;
    if (KDIN == 3) ++i;
    if (PHIEFF < 0.0) ++i;
    i += 2;  // Nr.5 and Nr.6
    if (NF > 0) {
        points(NF, {10, 40});
        if (NH != 0) points(NF, four);
        if (NH > 1) points(NF, four);
        // Nr.7a: groups of two lines up to the one that reaches the last bar.
        for (bool more = true; more; i += 2) {
            const int last = integer(l[i], 0, 10);
            more = last > 0 && last < NF;
        }
    }
    if (NV > 0) points(NV, {10, 50});
    return l;
}

// The report of a data file run with the given load of every load case.
std::string report(const std::vector<std::string>& data) {
    TempDir dir;
    {
        std::ofstream f(dir.work() / "V.TVR");
        for (const std::string& line : data) f << line << '\n';
    }
    EXPECT_EQ(run_program(dir.work(), std::vector<std::string>{"", "", "", "V"}).status, 0);
    return mask_date_and_time(slurp(dir.work() / "V.ERG"));
}

const std::regex NUMBER(R"(-?\d+\.\d*(?:E[-+]\d+)?|-?\d+)");

std::vector<std::string> numbers(const std::string& line) {
    std::vector<std::string> v;
    for (std::sregex_iterator m(line.begin(), line.end(), NUMBER), e; m != e; ++m) v.push_back(m->str());
    return v;
}

// The report of the moved girder against the girder's: line for line the same text, every number the same
// but the ordinates of the input system, each SHIFT more as printed. The moments of the plates about the
// input axes in the shear-centre block (Sy, and Iy and EIy where the input axes differ from the plate's
// own) carry the parallel-axis terms of the shift. Returns the text of every moved line, numbers masked
// and blanks left out.
std::set<std::string> moved_lines(const std::string& girder, const std::string& moved_girder) {
    const std::vector<std::string> a = split_lines(girder), b = split_lines(moved_girder);
    EXPECT_EQ(a.size(), b.size());
    std::set<std::string> moved;
    double area = 0.0, Sy = 0.0, Iy = 0.0, Iym = 0.0;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
        if (a[k] == b[k]) continue;
        SCOPED_TRACE("line " + std::to_string(k + 1) + ":\n" + a[k] + "\n" + b[k]);
        const std::vector<std::string> x = numbers(a[k]), y = numbers(b[k]);
        // The text with the numbers masked, without blanks: a wider number takes the blank before it.
        static const std::regex blanks(" +");
        const auto masked = [](const std::string& line) {
            return std::regex_replace(std::regex_replace(line, NUMBER, "#"), blanks, "");
        };
        const std::string text = masked(a[k]);
        EXPECT_EQ(text, masked(b[k]));
        if (text != masked(b[k]) || x.size() != y.size()) continue;
        const auto value = [](const std::vector<std::string>& v, std::size_t j) { return std::stod(v[j]); };
        if (a[k].find("Sy=") != std::string::npos) {
            area = value(x, 0), Sy = value(x, 2);
            EXPECT_NEAR(value(y, 2), Sy + SHIFT * area, 1e-5 * std::abs(value(y, 2)));
            continue;
        }
        if (a[k].find(" Iy=") != std::string::npos) {
            Iy = value(x, 0), Iym = Iy + 2.0 * SHIFT * Sy + SHIFT * SHIFT * area;
            EXPECT_NEAR(value(y, 0), Iym, 1e-5 * Iym);
            continue;
        }
        if (a[k].find("EIy=") != std::string::npos) {
            EXPECT_NEAR(value(y, 0) / value(x, 0), Iym / Iy, 1e-4 * Iym / Iy);
            continue;
        }
        for (std::size_t j = 0; j < x.size(); ++j) {
            if (x[j] == y[j]) continue;
            const std::size_t point = x[j].find('.');
            EXPECT_TRUE(point != std::string::npos && x[j].find('E') == std::string::npos) << x[j];
            if (point == std::string::npos) continue;
            char shifted[32];
            std::snprintf(shifted, sizeof shifted, "%.*f", static_cast<int>(x[j].size() - point - 1),
                          value(x, j) + SHIFT);
            EXPECT_EQ(y[j], shifted);
        }
        moved.insert(text);
    }
    return moved;
}

// Whether one of the lines holds `text`.
bool holds(const std::set<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The numbers after every occurrence of `label` in the report.
std::vector<double> all_after(const std::string& text, const std::string& label) {
    std::vector<double> v;
    for (std::size_t p = text.find(label); p != std::string::npos; p = text.find(label, p + 1))
        v.push_back(std::stod(text.substr(p + label.size(), 20)));
    return v;
}

}  // namespace

// N11G at five loads across the exit of the neutral axis from its flange (one data file, five load cases,
// the first with the shear-centre blocks): midspan EIz and Mm,kr within 0.2 % (with z measured from 10 m
// above the girder they were 40 % and 7 % off, a state left at its tolerances where the rows react most).
TEST(GirderOrigin, InvertedTMeasuredFromTenMetresAbove) {
    std::vector<std::string> data = split_lines(slurp(source("tests/girder/data/N11G.TVR")));
    data.resize(data.size() - 2);
    const std::size_t first = data.size();
    for (const char* q : {"0.01806", "0.018075", "0.01809", "0.018255", "0.01833"}) {
        data.push_back(data.size() == first ? "         3         0         0"
                                            : "         0         0         0");
        char K12[64];
        std::snprintf(K12, sizeof K12, "       22.     0.004%10s      300.", q);
        data.push_back(K12);
    }
    const std::string girder = report(data), moved_girder = report(moved(data));
    const std::string critical = "kritisches Moment Mm,kr =";
    const std::vector<double> EIz = all_after(girder, "      EIz ="), Mkr = all_after(girder, critical);
    const std::vector<double> EIzm = all_after(moved_girder, "      EIz ="),
                              Mkrm = all_after(moved_girder, critical);
    ASSERT_EQ(EIz.size(), 5u);
    ASSERT_EQ(Mkr.size(), 5u);
    ASSERT_EQ(EIzm.size(), 5u);
    ASSERT_EQ(Mkrm.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(EIzm[k] / EIz[k], 1.0, 0.002) << k;
        EXPECT_NEAR(Mkrm[k] / Mkr[k], 1.0, 0.002) << k;
    }
    EXPECT_NEAR(EIz[0], 31.16, 0.01);  // the row with the strip of the flange in the body

    // Every ordinate of the input system, the shear-centre blocks included.
    const std::set<std::string> lines = moved_lines(girder, moved_girder);
    for (const char* text : {"ZES=#", "SchubmittelpunktimEingabesystemzM=#", "EingabesystemzS=#",
                             "zs=#mDrehung", "SchubmittelpunktzMo=#", "yM=#zM=#", "z=###",
                             "SchwerpunktyS=#zS=#", "bez.aufEingabe-AchsenyM=#zM=#", "#########"})
        EXPECT_TRUE(holds(lines, text)) << text;
    EXPECT_EQ(talvor::e2e::count(moved_girder, "Toleranzen"), 0u);
}

// An RC T with torsion reinforcement and two load cases, and a duo-pitch girder, both outlines moved by
// the same amount: the same report but the ordinates of the input system, among them the rows' zeS.
TEST(GirderOrigin, RcAndDuoPitchGirdersMeasuredFromTenMetresAbove) {
    for (const char* name : {"TBALKEN", "SATTEL"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> data =
            split_lines(slurp(source(std::string("examples/") + name + ".TVR")));
        const std::string girder = report(data), moved_girder = report(moved(data));
        const std::set<std::string> lines = moved_lines(girder, moved_girder);
        EXPECT_TRUE(holds(lines, "ZES=#")) << name;
        EXPECT_TRUE(holds(lines, "#########")) << name;  // a row of the stiffness table
        EXPECT_EQ(all_after(moved_girder, "kritisches Moment Mm,kr ="),
                  all_after(girder, "kritisches Moment Mm,kr ="));
        EXPECT_FALSE(all_after(girder, "kritisches Moment Mm,kr =").empty());
    }
}
