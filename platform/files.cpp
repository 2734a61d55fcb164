#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace talvor::files {

std::string current_directory() {
    std::vector<char> buf(4096);
    if (getcwd(buf.data(), buf.size()) == nullptr) return {};
    return std::string(buf.data());
}

bool file_exists(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.empty()) return false;
    struct stat st {};
    if (stat(std::string(name).c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode);
}

}  // namespace talvor::files
