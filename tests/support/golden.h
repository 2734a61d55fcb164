// Reviewed golden files of the tests: tests/<folder>/golden/<name>, read as lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/lines.h"

namespace talvor::testing {

// The path of a golden file of the tests of one folder.
inline std::string golden_path(const std::string& folder, const std::string& name) {
    return std::string(TALVOR_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name;
}

// The lines of a file; none when it cannot be read.
inline Lines read_lines(const std::string& path) {
    std::ifstream in(path);
    Lines lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The lines of a golden file of the tests of one folder.
inline Lines golden_file(const std::string& folder, const std::string& name) {
    return read_lines(golden_path(folder, name));
}

// Compares lines with a golden file of the tests of one folder, or writes the file when TALVOR_UPDATE_GOLDEN
// is set in the environment (review the diff).
inline void expect_golden_file(const std::string& folder, const std::string& name, const Lines& got) {
    if (std::getenv("TALVOR_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(golden_path(folder, name));
        for (const auto& line : got) out << line << "\n";
        return;
    }
    EXPECT_EQ(got, golden_file(folder, name));
}

}  // namespace talvor::testing
