// Running the program as a user does, for the end-to-end tests: a fresh temporary directory, data files
// copied into it, the dialogue answers on standard input, and the transcript of the control window and
// the files left behind read back. Reports are compared with reviewed golden reports, date and time
// masked; this is the one mask of every end-to-end test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/lines.h"
#include "support/temporary_dir.h"

namespace talvor::e2e {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

// Names in a folder that a run must never leave behind: temporary files (backups of old results among
// them) and the lock.
inline std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string f = e.path().filename().string();
        if (f.ends_with(".tmp") || f.ends_with(".lock")) found.push_back(f);
    }
    return found;
}

// A file of the source tree.
inline fs::path source(const std::string& relative) {
    return fs::path(TALVOR_SOURCE_DIR) / relative;
}

// A temporary directory, removed with everything in it at the end of the test.
class TempDir {
  public:
    TempDir() : base_(talvor::testing::make_temporary_dir("talvor_e2e")) {
        fs::create_directory(base_ / "work");
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The working directory of the run.
    fs::path work() const { return base_ / "work"; }
    fs::path base() const { return base_; }

  private:
    fs::path base_;
};

struct RunResult {
    int status = -1;
    std::string transcript;
    std::vector<std::string> lines;
};

// Runs the program in `work` with the lines of `answers` on standard input (a file); a run that does
// not end within a minute counts as failed.
inline RunResult run_program(const fs::path& work, const fs::path& answers) {
    const fs::path transcript = work.parent_path() / "transcript";
    std::string cmd = "cd '" + work.string() + "' && timeout 60 '" + std::string(TALVOR_EXE) + "' < '" +
                      answers.string() + "' > '" + transcript.string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.transcript = slurp(transcript);
    r.lines = split_lines(r.transcript);
    return r;
}
inline RunResult run_program(const fs::path& work, const std::vector<std::string>& answers) {
    const fs::path file = work.parent_path() / "answers";
    {
        std::ofstream a(file);
        for (const auto& s : answers) a << s << '\n';
    }
    return run_program(work, file);
}

// Runs a data file given by its lines, written as NAME.TVR into `dir`, with the default answers: file output,
// no table, the settings, RETURN at every pause and question (no maximum-load iteration).
inline RunResult run_lines(const TempDir& dir, const std::string& name,
                           const std::vector<std::string>& data) {
    {
        std::ofstream f(dir.work() / (name + ".TVR"));
        for (const std::string& l : data) f << l << '\n';
    }
    return run_program(dir.work(), {"", "", "", name});
}

// The committed inputs of a bundled example, its data file and its dialogue answer file, copied into
// `folder`. Never the whole folder examples/: runs of the examples in the source tree leave their results
// there (reports, tables, pictures, ignored by git), and a test reads only what it wrote or what is
// committed.
inline void copy_example_inputs(const std::string& name, const fs::path& folder) {
    for (const char* ext : {".TVR", ".dialog"})
        fs::copy_file(source("examples/" + name + ext), folder / (name + ext));
}

// A bundled example run as the README tells a user to run it: from the folder above examples/, with its
// dialogue answer file on standard input, in a folder that holds only its data and answer files (results
// of earlier runs in the source tree stay out).
struct BundledRun {
    std::unique_ptr<TempDir> dir;  // kept with the results until the test program ends
    RunResult run;
    // The folder of the run, and examples/ below it, where the results lie beside the data file.
    fs::path work() const { return dir->work(); }
    fs::path folder() const { return dir->work() / "examples"; }
};

// The run of a bundled example, made once per test program for every test that reads it; ctest runs the
// suites that share these runs in one process (CMakeLists.txt), so that each example runs once.
inline const BundledRun& bundled_run(const std::string& name) {
    static std::map<std::string, BundledRun> runs;
    const auto found = runs.find(name);
    if (found != runs.end()) return found->second;
    BundledRun e;
    e.dir = std::make_unique<TempDir>();
    fs::create_directory(e.folder());
    copy_example_inputs(name, e.folder());
    e.run = run_program(e.work(), e.folder() / (name + ".dialog"));
    return runs.emplace(name, std::move(e)).first->second;
}

// The names (without .TVR) of the data files in a folder of the source tree, sorted.
inline std::vector<std::string> data_files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(source(folder)))
        if (e.path().extension() == ".TVR") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// How often `what` occurs in `text`.
inline std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// The number that follows the first occurrence of `label` in `text`; -1 when the text does not hold it.
inline double number_after(const std::string& text, const std::string& label) {
    const std::size_t p = text.find(label);
    if (p == std::string::npos) return -1.0;
    return std::stod(text.substr(p + label.size(), 20));
}

// The last line of the control window of every run.
inline const std::string CLOSING = "                         ***** Ende des Programms *****";

// Every `label` followed by a field of the `shape` ('9' a digit, any other character itself) gets `mask`
// (as long as the shape) in place of the field. A plain scan, not a regular expression: the tests mask
// every line of every transcript and report they read, and std::regex, unoptimised and under the
// sanitizers, took a large share of the time of the end-to-end tests' own code.
inline std::string mask_fields(std::string text, const std::string& label, const std::string& shape,
                               const std::string& mask) {
    std::size_t p = text.find(label);
    while (p != std::string::npos) {
        const std::size_t at = p + label.size();
        bool fits = text.size() - at >= shape.size();
        for (std::size_t i = 0; fits && i < shape.size(); ++i) {
            const char c = text[at + i];
            fits = shape[i] == '9' ? c >= '0' && c <= '9' : c == shape[i];
        }
        if (fits) text.replace(at, shape.size(), mask);
        p = text.find(label, fits ? at + mask.size() : p + 1);
    }
    return text;
}
// The page header's date and time replaced by placeholders, in one line or in a whole report.
inline std::string mask_date_and_time(const std::string& report) {
    return mask_fields(mask_fields(report, "DATUM ", "99.99.9999", "dd.mm.yyyy"), "ZEIT   ", "99:99:99",
                       "hh:mm:ss");
}

// Lines of a transcript or a file, trailing blanks dropped, with the date, the time of day and the
// working directory masked.
inline std::vector<std::string> masked_lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::string line : split_lines(text)) {
        line = talvor::testing::rtrim(line);
        if (line.rfind(" aktuelles Directory : ", 0) == 0) line = " aktuelles Directory : <Verzeichnis>";
        out.push_back(mask_date_and_time(line));
    }
    return out;
}
inline std::vector<std::string> read_masked(const fs::path& p) {
    return masked_lines(slurp(p));
}

// Compares a report, date and time masked, with its reviewed golden file under tests/end_to_end/golden.
// With TALVOR_UPDATE_GOLDEN set in the environment the golden file is written instead (review the diff
// before committing it).
inline void expect_golden_report(const fs::path& report, const std::string& goldenName) {
    ASSERT_TRUE(fs::is_regular_file(report)) << report;
    const std::string masked = mask_date_and_time(slurp(report));
    const fs::path golden = source("tests/end_to_end/golden/" + goldenName);
    if (std::getenv("TALVOR_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << masked;
        return;
    }
    ASSERT_TRUE(fs::is_regular_file(golden)) << golden;
    EXPECT_EQ(masked, slurp(golden)) << "report " << report << " differs from " << golden;
}

// The input part of a report: everything up to the deformation limits that close the input, before the
// girder analysis of the first load-case record pair.
inline std::string input_part(const std::string& report) {
    const std::size_t at = report.find(">>> Die maximal zulässige VERDREHUNG");
    if (at == std::string::npos) return report;
    const std::size_t end = report.find('\n', at);
    return end == std::string::npos ? report : report.substr(0, end + 1);
}

// Compares the input part of a report (the protocol of the data file up to the iteration bounds), date
// and time masked, with its reviewed golden file, as expect_golden_report does for a whole report.
inline void expect_golden_input_report(const fs::path& report, const std::string& goldenName) {
    ASSERT_TRUE(fs::is_regular_file(report)) << report;
    const std::string masked = input_part(mask_date_and_time(slurp(report)));
    const fs::path golden = source("tests/end_to_end/golden/" + goldenName);
    if (std::getenv("TALVOR_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << masked;
        return;
    }
    ASSERT_TRUE(fs::is_regular_file(golden)) << golden;
    EXPECT_EQ(masked, slurp(golden)) << "input part of report " << report << " differs from " << golden;
}

// The last block of a text that begins with the line HEAD (a girder that fails under its permanent
// loads): from it to the line that names what decided ("maßgebend: ..."), each line without its leading
// blanks; empty without one.
inline std::string last_block_to_reason(const std::string& text, const std::string& head) {
    const std::size_t at = text.rfind(head);
    if (at == std::string::npos) return "";
    const std::size_t reason = text.find("maßgebend:", at);
    if (reason == std::string::npos) return "";
    std::string block;
    for (const std::string& l : split_lines(text.substr(at, text.find('\n', reason) - at))) {
        const std::size_t first = l.find_first_not_of(' ');
        block += (first == std::string::npos ? std::string() : l.substr(first)) + "\n";
    }
    return block;
}

// The fields of a girder's variant: in its first load record the span L, the permanent load g2 and the
// variable load q (columns 1-10, 11-20, 21-30); in record Nr.10, the line before it, the angle and the force
// tolerance (columns 1-10, 11-20). An empty field keeps the data file's.
struct Variant {
    std::string L = "", g2 = "", q = "";
    std::string angle = "", force = "";
};

// A data file of the source tree written as NAME.TVR into `dir` with its first load case only, the fields
// of `v` given in it. Its first load case starts at the record Nr.K11 "0 0 0".
inline void write_variant(const TempDir& dir, const std::string& file, const std::string& name,
                          const Variant& v) {
    std::vector<std::string> data = split_lines(slurp(source(file)));
    const auto field = [](const std::string& x) { return std::string(10 - x.size(), ' ') + x; };
    const auto put = [&](std::string& l, std::size_t column, const std::string& x) {
        if (x.empty()) return;
        l.resize(std::max<std::size_t>(l.size(), column + 10), ' ');
        l.replace(column, 10, field(x));
    };
    std::ofstream f(dir.work() / (name + ".TVR"));
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] != "         0         0         0" || i + 1 >= data.size() || i == 0) continue;
        put(data[i - 1], 0, v.angle);
        put(data[i - 1], 10, v.force);
        put(data[i + 1], 0, v.L);
        put(data[i + 1], 10, v.g2);
        put(data[i + 1], 20, v.q);
        for (std::size_t k = 0; k <= i + 1; ++k) f << data[k] << '\n';
        return;
    }
}

// The given-load run of a data file of the source tree with its first load case and the fields of `v`
// (file output, no table, the settings, RETURN at every pause and question): its exit status, report and
// transcript.
struct VariantRun {
    int status = -1;
    std::string report, transcript;
};
inline VariantRun run_variant(const std::string& file, const Variant& v = {}) {
    TempDir dir;
    write_variant(dir, file, "V", v);
    const RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "V"});
    return VariantRun{r.status, slurp(dir.work() / "V.ERG"), r.transcript};
}

// The same with the load record's fields alone.
inline void write_first_load_case(const TempDir& dir, const std::string& file, const std::string& name,
                                  const std::string& g2, const std::string& q, const std::string& L = "") {
    write_variant(dir, file, name, Variant{.L = L, .g2 = g2, .q = q});
}

// Runs NAME.TVR in `dir` with the short-form table and the answer `j` to the maximum-load question;
// RETURN to every other question. The question is the answer number `ask` (from 0) when the girder pauses
// as expected; where its passes pause more or less often (a strut post-iteration of the given load, or
// none), the answers nearest to it are tried, the first run that computes the maximum load is the run.
inline RunResult run_to_the_maximum_load(const TempDir& dir, const std::string& name, std::size_t ask) {
    RunResult first;
    for (int d : {0, 1, -1, 2, -2, 3, -3, 4, -4}) {
        const std::size_t at = ask + static_cast<std::size_t>(d);
        if (at < 4) continue;
        std::vector<std::string> answers = {"", "1", "", name};
        answers.resize(at + 40);
        answers[at] = "j";
        RunResult r = run_program(dir.work(), answers);
        if (d == 0) first = r;
        const std::string report = slurp(dir.work() / (name + ".ERG"));
        if (count(report, "ITERATION DES BIEGEMOMENTS") > 0 ||
            count(report, "versagt bereits unter ständiger Last <") > 0 ||
            count(report, "versagt bereits unter seiner Eigenlast") > 0)
            return r;
    }
    return first;
}

}  // namespace talvor::e2e
