// A fresh directory under the system's temporary directory, removed with everything in it when the object
// goes (at the end of a test, or at the end of the process for a static one).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace talvor::testing {

// A new directory <prefix>_XXXXXX under the system's temporary directory. The runs print their directory,
// and the checks search what they print for "NaN" and "Inf": a random part that spells either word in any
// case is drawn again, so that the name itself never reads as a number beyond the reals.
inline std::filesystem::path make_temporary_dir(const std::string& prefix) {
    for (;;) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        std::string random = tmpl.substr(tmpl.size() - 6);
        for (char& c : random) c = static_cast<char>(c | 0x20);  // letters to lower case
        if (random.find("nan") == std::string::npos && random.find("inf") == std::string::npos) return tmpl;
        std::error_code ec;
        std::filesystem::remove(tmpl, ec);
    }
}

class TemporaryDir {
  public:
    explicit TemporaryDir(const std::string& prefix) : dir_(make_temporary_dir(prefix)) {}
    ~TemporaryDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TemporaryDir(const TemporaryDir&) = delete;
    TemporaryDir& operator=(const TemporaryDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace talvor::testing
