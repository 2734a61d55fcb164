// The one-field sweep: every numeric field of six bundled examples, one at a time, set to 0, -1, 1e-6,
// 1e6 and 1e30, the example run with its own dialogue answers. Whatever a data file holds, a run ends in
// the program's own messages (exit status 0 or 1, never a fault of the program), within 10 s, and no
// output shows NaN, an infinity or a field of asterisks where a value belongs.
//
// The runs are whole runs of the program inside this process, as the fuzz target makes them (records and
// units reset before each), with the pictures drawn into the model but not rasterized into files. The
// fields of an example are the columns its reader takes as numbers (blank fields included), traced in
// one reading of the unchanged example. One test per example and data line, so that the tests run in
// parallel and a failure names example, line, columns and value. Under the sanitizers a fixed part of the
// sweep runs (see in_subset); TALVOR_SWEEP=all in the environment runs all of it there too.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/records.h"
#include "girder/calculation_control.h"
#include "platform/graphics.h"
#include "platform/record_io.h"
#include "run/all_records.h"
#include "run/main_program.h"
#include "support/temporary_dir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// The examples: a T-beam after DIN EN 1992-1-1, a prestressed I girder, a duo-pitch girder with the
// maximum-load iteration and a table file, a prestressed UHPFRC girder, a DIN 1045:1988 girder, and a
// T-beam with given creep coefficient.
const char* const EXAMPLES[] = {"TBALKEN", "SPANNTR", "SATTEL", "UHFBTR", "BINDER88", "KRIECHZ"};
const char* const VALUES[] = {"0", "-1", "1e-6", "1e6", "1e30"};
const std::regex STARS("[=/(]\\*");

fs::path source(const std::string& relative) {
    return fs::path(TALVOR_SOURCE_DIR) / relative;
}

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

Lines read_lines(const fs::path& p) {
    Lines lines;
    std::stringstream ss(slurp(p));
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

// A private working directory for this process's runs, removed with everything in it when the process
// ends.
const fs::path& work_directory() {
    static const talvor::testing::TemporaryDir dir("talvor_sweep");
    return dir.path();
}

// One whole run of a data file as R.TVR.
struct Outcome {
    int status = -1;
    double seconds = 0.0;
    std::string fault;   // what a fault of the program said
    std::string output;  // control window, report and table file
    recio::Diagnostics diagnostics;
};

Outcome run(const Lines& data, const Lines& answers, std::vector<recio::FieldRead>* trace = nullptr) {
    const fs::path dir = work_directory();
    const fs::path back = fs::current_path();
    fs::current_path(dir);
    for (const char* f : {"R.ERG", "R.TAB"}) fs::remove(f);
    {
        std::ofstream f("R.TVR", std::ios::binary | std::ios::trunc);
        for (const auto& l : data) f << l << '\n';
    }
    recio::resetUnits();
    talvor::reset_all_records();
    talvor::graphics::encode_pictures(false);
    recio::ScriptedConsole console(answers);
    Outcome o;
    recio::traceNumericFields(trace);
    const auto start = std::chrono::steady_clock::now();
    try {
        o.status = talvor::TALVOR(console);
    } catch (const std::exception& e) {
        o.status = 2;
        o.fault = e.what();
    }
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recio::traceNumericFields(nullptr);
    o.diagnostics = recio::diagnostics();
    o.output = console.transcript() + slurp("R.ERG") + slurp("R.TAB");
    recio::resetUnits();
    fs::current_path(back);
    return o;
}

// The calculation of a load case left out: the trace of the fields needs the input only.
void no_calculation(talvor::MainArrays&, int&, int&, int&, int&, int&, int&, int&, int&, int&, float&, int&) {
}

// An example: its data lines, its dialogue answers (the data file's name is R), and the numeric fields of
// each data line as its reader takes them.
struct Example {
    Lines data, answers;
    std::map<std::size_t, std::vector<std::pair<int, int>>> fields;  // line -> (first column, width)
};

const Example& example(const std::string& name) {
    static std::map<std::string, Example> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Example e;
    e.data = read_lines(source("examples/" + name + ".TVR"));
    e.answers = read_lines(source("examples/" + name + ".dialog"));
    for (auto& a : e.answers)
        if (a == "examples/" + name) a = "R";
    std::vector<recio::FieldRead> trace;
    talvor::calculation_control = &no_calculation;
    const Outcome o = run(e.data, e.answers, &trace);
    talvor::calculation_control = &talvor::STEUKR;
    EXPECT_EQ(o.status, 0) << name << " unchanged:\n" << o.output;
    for (const auto& f : trace) {
        if (f.unit != 1) continue;
        auto& v = e.fields[f.record];
        const std::pair<int, int> field{f.column, f.width};
        if (std::find(v.begin(), v.end(), field) == v.end()) v.push_back(field);
    }
    for (auto& [line, v] : e.fields) std::sort(v.begin(), v.end());
    return cache.emplace(name, std::move(e)).first->second;
}

// The line with one field replaced by a value, right-aligned in the field's columns.
std::string with_value(std::string line, int column, int width, const std::string& value) {
    if (line.size() < static_cast<std::size_t>(column + width)) line.resize(column + width, ' ');
    line.replace(column, width, std::string(width - value.size(), ' ') + value);
    return line;
}

// Under the sanitizers, where a run costs some fifteen times as much, a fixed thirtieth of the sweep: every
// sixth field of the example (counted over its data lines in turn) with one of the five values, the values
// taken in turns, so that every value meets every record kind somewhere. TALVOR_SWEEP=all runs it whole.
bool in_subset(std::size_t fieldNumber, std::size_t valueNumber) {
    static const bool all = [] {
        const char* e = std::getenv("TALVOR_SWEEP");
        return e != nullptr && std::string(e) == "all";
    }();
    if (!SANITIZED || all) return true;
    return fieldNumber % 6 == 0 && valueNumber == fieldNumber / 6 % std::size(VALUES);
}

struct Line {
    std::string example;
    std::size_t line;  // 0-based
};

void PrintTo(const Line& l, std::ostream* os) {
    *os << l.example << " line " << l.line + 1;
}

class OneFieldSweep : public ::testing::TestWithParam<Line> {};

TEST_P(OneFieldSweep, EveryValueEndsInTheProgramsOwnMessages) {
    const Line& p = GetParam();
    const Example& e = example(p.example);
    auto it = e.fields.find(p.line);
    if (it == e.fields.end()) GTEST_SKIP() << "no numeric field on this line";
    // The number of the first field of this line among all fields of the example, for the subset.
    std::size_t number = 0;
    for (const auto& [line, v] : e.fields)
        if (line < p.line) number += v.size();
    const double limit = SANITIZED ? 120.0 : 10.0;
    for (const auto& [column, width] : it->second) {
        const std::size_t field = number++;
        for (std::size_t v = 0; v < std::size(VALUES); ++v) {
            const std::string value = VALUES[v];
            if (!in_subset(field, v) || value.size() > static_cast<std::size_t>(width)) continue;
            Lines data = e.data;
            data[p.line] = with_value(data[p.line], column, width, value);
            const Outcome o = run(data, e.answers);
            const std::string where = p.example + " line " + std::to_string(p.line + 1) + ", columns " +
                                      std::to_string(column + 1) + "-" + std::to_string(column + width) +
                                      " = " + value + ": [" + data[p.line] + "]";
            EXPECT_TRUE(o.status == 0 || o.status == 1) << where << ": exit " << o.status << " " << o.fault;
            EXPECT_LT(o.seconds, limit) << where;
            EXPECT_EQ(o.output.find("NaN"), std::string::npos) << where;
            EXPECT_EQ(o.output.find("Inf"), std::string::npos) << where;
            EXPECT_EQ(o.diagnostics.nonFiniteFields, 0) << where << ": " << o.diagnostics.lastFieldFault;
            // A value too wide for its field is printed in a form that fits; asterisks right after "=",
            // "/" or "(" stand where a value belongs.
            EXPECT_FALSE(std::regex_search(o.output, STARS)) << where;
        }
    }
}

std::vector<Line> all_lines() {
    std::vector<Line> v;
    for (const char* name : EXAMPLES) {
        const std::size_t n = read_lines(source(std::string("examples/") + name + ".TVR")).size();
        for (std::size_t k = 1; k < n; ++k) v.push_back({name, k});  // the title holds no number
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Examples, OneFieldSweep, ::testing::ValuesIn(all_lines()),
                         [](const ::testing::TestParamInfo<Line>& i) {
                             return i.param.example + "_line" + std::to_string(i.param.line + 1);
                         });

}  // namespace
