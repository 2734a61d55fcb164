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

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "sweep/in_process_run.h"

namespace {

using namespace talvor::sweep;

// The examples: a T-beam after DIN EN 1992-1-1, a prestressed I girder, a duo-pitch girder with the
// maximum-load iteration and a table file, a prestressed UHPFRC girder, a DIN 1045:1988 girder, and a
// T-beam with given creep coefficient.
const char* const EXAMPLES[] = {"TBALKEN", "SPANNTR", "SATTEL", "UHFBTR", "BINDER88", "KRIECHZ"};
const char* const VALUES[] = {"0", "-1", "1e-6", "1e6", "1e30"};

// Whether asterisks stand right after "=", "/" or "(", where a value belongs. A plain scan: a regular
// expression over every output took a seventh of the sweep.
bool stars_for_a_value(const std::string& output) {
    for (std::size_t p = output.find('*', 1); p != std::string::npos; p = output.find('*', p + 1))
        if (const char c = output[p - 1]; c == '=' || c == '/' || c == '(') return true;
    return false;
}

// An example: its data lines, its dialogue answers (the data file's name is R), and the numeric fields of
// each data line as its reader takes them.
struct Example {
    Lines data, answers;
    Fields fields;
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
    Outcome o;
    e.fields = numeric_fields(e.data, e.answers, &o);
    EXPECT_EQ(o.status, 0) << name << " unchanged:\n" << o.output;
    return cache.emplace(name, std::move(e)).first->second;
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
    for (const Field& f : it->second) {
        const int column = f.column, width = f.width;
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
            EXPECT_FALSE(stars_for_a_value(o.output)) << where;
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
