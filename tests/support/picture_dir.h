// A fresh directory for the picture files of a test, removed with its files.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvor::testing {

class PictureDir {
  public:
    PictureDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "talvor_graphics_XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
    }
    ~PictureDir() { std::filesystem::remove_all(dir_); }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    std::string stem(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> files() const {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace talvor::testing
