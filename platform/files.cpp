#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace talvor::files {

namespace {

std::string without_trailing_blanks(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

}  // namespace

std::string current_directory() {
    std::vector<char> buf(4096);
    if (getcwd(buf.data(), buf.size()) == nullptr) return {};
    return std::string(buf.data());
}

bool plain_name(std::string_view name) {
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool file_exists(std::string_view name) {
    const std::string n = without_trailing_blanks(name);
    if (n.empty() || !plain_name(n)) return false;
    struct stat st {};
    if (stat(n.c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode);
}

bool can_write(std::string_view name) {
    const std::string n = without_trailing_blanks(name);
    if (n.empty() || !plain_name(n)) return false;
    int fd = open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        close(fd);
        unlink(n.c_str());
        return true;
    }
    if (errno != EEXIST) return false;
    // Without blocking: a pipe of that name with no reader is no file to write the results to.
    fd = open(n.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool same_file(std::string_view a, std::string_view b) {
    const std::string na = without_trailing_blanks(a), nb = without_trailing_blanks(b);
    if (!plain_name(na) || !plain_name(nb)) return false;
    struct stat sa {
    }, sb{};
    if (stat(na.c_str(), &sa) != 0 || stat(nb.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace talvor::files
