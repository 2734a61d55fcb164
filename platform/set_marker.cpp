#include "platform/set_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/files.h"

namespace talvor::files {

unsigned long long marker_clock() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL +
           static_cast<unsigned long long>(now.tv_nsec);
}

namespace {

void put_identity(std::string& text, const Identity& id) {
    if (!id.named) {
        text += '-';
        return;
    }
    text += std::to_string(static_cast<unsigned long long>(id.device));
    text += ':';
    text += std::to_string(static_cast<unsigned long long>(id.inode));
}

// Reads a decimal number that fills the text.
bool read_number(std::string_view text, unsigned long long& v) {
    v = 0;
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9' || v > (~0ULL - 9) / 10) return false;
        v = 10 * v + static_cast<unsigned long long>(c - '0');
    }
    return true;
}

// Reads "<device>:<inode>" or "-".
bool read_identity(std::string_view text, Identity& id) {
    id = {};
    if (text == "-") return true;
    const std::size_t colon = text.find(':');
    unsigned long long device = 0, inode = 0;
    if (colon == std::string_view::npos || !read_number(text.substr(0, colon), device) ||
        !read_number(text.substr(colon + 1), inode))
        return false;
    id = {true, static_cast<dev_t>(device), static_cast<ino_t>(inode)};
    return true;
}

// Takes the next line off the text, without its newline; false where no complete line is left.
bool next_line(std::string_view& text, std::string_view& line) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// A file name as a marker may name it: a name in the marker's own folder.
bool plain_file(std::string_view file) {
    return !file.empty() && file.find('/') == std::string_view::npos && plain_name(file);
}

// Reads the text of a set's marker (marker_text) whole; false for anything less.
bool read_set(std::string_view text, SetMarker& m) {
    std::string_view line;
    unsigned long long count = 0;
    if (!next_line(text, line) || !line.starts_with("S ")) return false;
    line.remove_prefix(2);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || !read_number(line.substr(0, blank), m.begun) ||
        !read_number(line.substr(blank + 1), count))
        return false;
    if (!next_line(text, line)) return false;
    if (line.starts_with("R ")) {
        m.report = line.substr(2);
        if (!plain_file(m.report) || !next_line(text, line)) return false;
    }
    while (line.starts_with("E ")) {
        line.remove_prefix(2);
        const std::size_t b1 = line.find(' ');
        const std::size_t b2 = b1 == std::string_view::npos ? b1 : line.find(' ', b1 + 1);
        if (b2 == std::string_view::npos) return false;
        MarkedName n;
        n.file = line.substr(b2 + 1);
        if (!read_identity(line.substr(0, b1), n.made) ||
            !read_identity(line.substr(b1 + 1, b2 - b1 - 1), n.found) || !plain_file(n.file))
            return false;
        m.names.push_back(std::move(n));
        if (!next_line(text, line)) return false;
    }
    return line == "." && text.empty() && m.names.size() == count;
}

}  // namespace

std::string marker_text(const SetMarker& marker) {
    std::string text = "S " + std::to_string(marker.begun) + " " + std::to_string(marker.names.size()) + "\n";
    if (!marker.report.empty()) text += "R " + marker.report + "\n";
    for (const MarkedName& n : marker.names) {
        text += "E ";
        put_identity(text, n.made);
        text += ' ';
        put_identity(text, n.found);
        text += ' ';
        text += n.file;
        text += '\n';
    }
    text += ".\n";
    return text;
}

bool write_marker(const std::string& draft, const std::string& marker, const std::string& text,
                  const std::string& folder) {
    unlink(draft.c_str());
    const int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    signal_point("marker");
    bool done = true;
    for (std::size_t at = 0; done && at < text.size();) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n > 0)
            at += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            done = false;
    }
    done = sync_file(fd, file_of(draft)) && done;
    done = close(fd) == 0 && done;
    if (!done || rename(draft.c_str(), marker.c_str()) != 0) {
        unlink(draft.c_str());
        return false;
    }
    if (!sync_folder(folder, "marker")) {
        unlink(marker.c_str());
        return false;
    }
    return true;
}

MarkerRead read_marker(const std::string& name) {
    MarkerRead r;
    const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return r;
    // A marker names every file of a set in a line of its own: far below this bound, also for a set of a
    // thousand pictures. A longer file is no marker.
    constexpr std::size_t BOUND = 1 << 20;
    std::string text;
    char buf[4096];
    ssize_t n = 0;
    while ((n = read(fd, buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > BOUND) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    if (n != 0) return r;  // a read that failed, or a file beyond the bound: cut
    if (text.empty()) {
        r.form = MarkerForm::Empty;
        return r;
    }
    if (read_set(text, r.set)) {
        r.form = MarkerForm::Set;
        return r;
    }
    // One target's marker of the version before: "<made> <found>\n".
    std::string_view rest(text), line;
    const std::size_t blank = text.find(' ');
    if (next_line(rest, line) && rest.empty() && blank < line.size() &&
        read_identity(line.substr(0, blank), r.made) && read_identity(line.substr(blank + 1), r.found))
        r.form = MarkerForm::Target;
    return r;
}

}  // namespace talvor::files
