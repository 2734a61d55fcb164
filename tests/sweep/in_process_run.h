// Whole runs of the program inside the test process, as the fuzz target makes them: the data file written
// as R.TVR into a private working directory, records and units reset before each run, the dialogue answers
// from a scripted console, the pictures drawn into the model but not rasterized into files. Shared by the
// sweeps of this folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/records.h"
#include "girder/calculation_control.h"
#include "platform/graphics.h"
#include "platform/record_io.h"
#include "run/all_records.h"
#include "run/main_program.h"
#include "support/sanitized.h"
#include "support/temporary_dir.h"

namespace talvor::sweep {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using talvor::testing::SANITIZED;

inline fs::path source(const std::string& relative) {
    return fs::path(TALVOR_SOURCE_DIR) / relative;
}

inline std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline Lines split_lines(const std::string& text) {
    Lines lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

inline Lines read_lines(const fs::path& p) {
    return split_lines(slurp(p));
}

// A private working directory for this process's runs, removed with everything in it when the process
// ends.
inline const fs::path& work_directory() {
    static const talvor::testing::TemporaryDir dir("talvor_sweep");
    return dir.path();
}

// One whole run of a data file as R.TVR.
struct Outcome {
    int status = -1;
    double seconds = 0.0;
    std::string fault;       // what a fault of the program said
    std::string transcript;  // the control window
    std::string report;      // the report file
    std::string output;      // control window, report and table file
    recio::Diagnostics diagnostics;
};

// The calculation of a load case left out: the runs that need the input only (the trace of the fields,
// the input check of a data file) stop after it.
inline void no_calculation(MainArrays&, int&, int&, int&, int&, int&, int&, int&, int&, int&, float&, int&) {}

// Runs the data lines with the answers; with `inputOnly` the load cases are not calculated; with a trace
// the numeric fields read are listed.
inline Outcome run(const Lines& data, const Lines& answers, std::vector<recio::FieldRead>* trace = nullptr,
                   bool inputOnly = false) {
    const fs::path dir = work_directory();
    const fs::path back = fs::current_path();
    fs::current_path(dir);
    for (const char* f : {"R.ERG", "R.TAB"}) fs::remove(f);
    {
        std::ofstream f("R.TVR", std::ios::binary | std::ios::trunc);
        for (const auto& l : data) f << l << '\n';
    }
    recio::resetUnits();
    reset_all_records();
    graphics::encode_pictures(false);
    recio::ScriptedConsole console(answers);
    Outcome o;
    recio::traceNumericFields(trace);
    if (inputOnly) calculation_control = &no_calculation;
    const auto start = std::chrono::steady_clock::now();
    try {
        o.status = TALVOR(console);
    } catch (const std::exception& e) {
        o.status = 2;
        o.fault = e.what();
    }
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    calculation_control = &STEUKR;
    recio::traceNumericFields(nullptr);
    o.diagnostics = recio::diagnostics();
    o.transcript = console.transcript();
    o.report = slurp("R.ERG");
    o.output = o.transcript + o.report + slurp("R.TAB");
    recio::resetUnits();
    fs::current_path(back);
    return o;
}

// A numeric field of a data line as its reader takes it.
struct Field {
    int column;  // first column, from 0
    int width;
    bool whole;  // read as a whole number (I)
    bool operator==(const Field&) const = default;
    bool operator<(const Field& o) const { return column < o.column; }
};
// The numeric fields of each data line, from one reading of the data without its calculation: line (from
// 0) -> its fields in the order of their columns.
using Fields = std::map<std::size_t, std::vector<Field>>;
inline Fields numeric_fields(const Lines& data, const Lines& answers, Outcome* outcome = nullptr) {
    std::vector<recio::FieldRead> trace;
    const Outcome o = run(data, answers, &trace, true);
    if (outcome != nullptr) *outcome = o;
    Fields fields;
    for (const auto& f : trace) {
        if (f.unit != 1) continue;
        auto& v = fields[f.record];
        const Field field{f.column, f.width, f.whole};
        if (std::find(v.begin(), v.end(), field) == v.end()) v.push_back(field);
    }
    for (auto& [line, v] : fields) std::sort(v.begin(), v.end());
    return fields;
}

// The line with one field replaced by a value, right-aligned in the field's columns.
inline std::string with_value(std::string line, int column, int width, const std::string& value) {
    if (line.size() < static_cast<std::size_t>(column + width)) line.resize(column + width, ' ');
    line.replace(column, width, std::string(width - value.size(), ' ') + value);
    return line;
}

}  // namespace talvor::sweep
