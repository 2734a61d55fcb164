// The pictures of a run reduced to their decoded pixels, for reviewed golden lists: a change of the
// analysis or of the drawing shows up as a changed line of the list, while the encoding of the PNG files
// (filters, compression, chunk sizes) may change without touching it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "end_to_end/program_run.h"
#include "support/pixel_digest.h"

namespace talvor::e2e {

// The pictures <name>_<digits>.png in `dir` in the order of their numbers, one line each:
// "<file> <width>x<height> <hash>".
inline std::string picture_digests(const fs::path& dir, const std::string& name) {
    std::vector<std::pair<long, std::string>> files;
    const std::string prefix = name + "_";
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string f = e.path().filename().string();
        if (f.size() <= prefix.size() + 4 || f.compare(0, prefix.size(), prefix) != 0 || !f.ends_with(".png"))
            continue;
        const std::string digits = f.substr(prefix.size(), f.size() - prefix.size() - 4);
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        files.emplace_back(std::stol(digits), f);
    }
    std::sort(files.begin(), files.end());
    std::string list;
    for (const auto& [number, f] : files) list += f + " " + pixel_digest(dir / f) + "\n";
    return list;
}

// Compares the pixel digests of the pictures of `name` in `dir` with the reviewed list
// tests/end_to_end/golden/<goldenName>; with TALVOR_UPDATE_GOLDEN set in the environment the list is
// written instead (review the diff before committing it, and look at the pictures that changed).
inline void expect_golden_pictures(const fs::path& dir, const std::string& name,
                                   const std::string& goldenName) {
    const std::string list = picture_digests(dir, name);
    const fs::path golden = source("tests/end_to_end/golden/" + goldenName);
    if (std::getenv("TALVOR_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << list;
        return;
    }
    ASSERT_TRUE(fs::is_regular_file(golden)) << golden;
    EXPECT_EQ(list, slurp(golden)) << "the pixels of the pictures of " << name << " in " << dir
                                   << " differ from " << golden;
}

}  // namespace talvor::e2e
