// A fresh temporary directory that is the working directory while the object lives; the program writes its
// report, table and pictures into the current directory.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/temporary_dir.h"

namespace talvor::testing {

class WorkDir {
  public:
    explicit WorkDir(const std::string& prefix = "talvor_work")
        : dir_(prefix), old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.path());
    }
    // Back to the directory of before; then the directory goes with its files.
    ~WorkDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    // Writes a text file of the given lines into the directory.
    void file(const std::string& name, const std::vector<std::string>& lines) const {
        std::ofstream f(dir_.path() / name);
        for (const auto& l : lines) f << l << '\n';
    }

  private:
    TemporaryDir dir_;
    std::filesystem::path old_;
};

}  // namespace talvor::testing
