// A fresh temporary directory that is the working directory while the object lives; the program writes its
// report, table and pictures into the current directory.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvor::testing {

class WorkDir {
  public:
    explicit WorkDir(const std::string& prefix = "talvor_work") {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~WorkDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    // Writes a text file of the given lines into the directory.
    void file(const std::string& name, const std::vector<std::string>& lines) const {
        std::ofstream f(dir_ / name);
        for (const auto& l : lines) f << l << '\n';
    }

  private:
    std::filesystem::path dir_, old_;
};

}  // namespace talvor::testing
