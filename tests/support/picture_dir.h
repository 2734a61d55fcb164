// A fresh directory for the picture files of a test, removed with its files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temporary_dir.h"

namespace talvor::testing {

class PictureDir {
  public:
    std::filesystem::path operator/(const std::string& name) const { return dir_.path() / name; }
    std::string stem(const std::string& name) const { return (dir_.path() / name).string(); }
    std::vector<std::string> files() const {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

  private:
    TemporaryDir dir_{"talvor_graphics"};
};

}  // namespace talvor::testing
