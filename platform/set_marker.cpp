/*
 * Writes and reads two small text files: the marker of a set and the note of old files kept.
 * marker_text and note_text turn the records into lines, and read_set and read_note accept only
 * text of exactly that shape. write_whole puts a text on disk under a draft name, syncs it and
 * renames it into place; write_marker then syncs the folder. read_marker reads a file within a
 * size bound and tries the set's form before the single-target form. An Identity names a file by
 * device and inode and, where detailed, also by its size and times, which same_identity compares.
 */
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

// Nanoseconds since the epoch on the real-time clock, e.g. 3 s and 5 ns give 3000000005.
unsigned long long marker_clock() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<unsigned long long>(now.tv_sec) * 1000000000ULL +
           static_cast<unsigned long long>(now.tv_nsec);
}

// The result is always named and detailed, so same_identity compares size and times against it
// whenever the other side is detailed too.
Identity identity_of(const struct stat& st) {
    Identity id;
    id.named = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.detailed = true;
    id.size = static_cast<unsigned long long>(st.st_size);
    id.modified = st.st_mtim;
    id.changed = st.st_ctim;
    return id;
}

namespace {

bool same_time(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool not_before(const struct timespec& later, const struct timespec& earlier) {
    return later.tv_sec > earlier.tv_sec ||
           (later.tv_sec == earlier.tv_sec && later.tv_nsec >= earlier.tv_nsec);
}

}  // namespace

// A side without details (the "<device>:<inode>" form) matches on device and inode alone.
// Otherwise the size and modification time must be equal, and the later change time may equal or
// follow the earlier one but never precede it.
bool same_identity(const Identity& earlier, const Identity& later) {
    if (!earlier.named || !later.named || earlier.device != later.device || earlier.inode != later.inode)
        return false;
    if (!earlier.detailed || !later.detailed) return true;
    return earlier.size == later.size && same_time(earlier.modified, later.modified) &&
           not_before(later.changed, earlier.changed);
}

bool describes(const Identity& id, const struct stat& st) {
    return same_identity(id, identity_of(st));
}

namespace {

// "<seconds>.<nanoseconds>", the nanoseconds in nine digits.
void put_time(std::string& text, const struct timespec& t) {
    text += std::to_string(static_cast<long long>(t.tv_sec));
    text += '.';
    const std::string ns = std::to_string(static_cast<long>(t.tv_nsec));
    // Pads the nanoseconds to nine digits, e.g. 5000 becomes "000005000", which read_time
    // requires.
    text.append(ns.size() < 9 ? 9 - ns.size() : 0, '0');
    text += ns;
}

// Writes the three forms read_identity accepts: "-" for no file, "<device>:<inode>", or that
// followed by ":<size>:<modified>:<changed>".
void put_identity(std::string& text, const Identity& id) {
    if (!id.named) {
        text += '-';
        return;
    }
    text += std::to_string(static_cast<unsigned long long>(id.device));
    text += ':';
    text += std::to_string(static_cast<unsigned long long>(id.inode));
    if (!id.detailed) return;
    text += ':';
    text += std::to_string(id.size);
    text += ':';
    put_time(text, id.modified);
    text += ':';
    put_time(text, id.changed);
}

// Reads a decimal number that fills the text.
bool read_number(std::string_view text, unsigned long long& v) {
    v = 0;
    if (text.empty()) return false;
    for (char c : text) {
        // No sign, blank or other character is accepted. Checking v before it is multiplied keeps
        // 10 * v + 9 within the range of unsigned long long.
        if (c < '0' || c > '9' || v > (~0ULL - 9) / 10) return false;
        v = 10 * v + static_cast<unsigned long long>(c - '0');
    }
    return true;
}

// Reads a time "<seconds>.<nanoseconds>", the seconds with a sign where they are negative (before 1970),
// the nanoseconds in nine digits.
bool read_time(std::string_view text, struct timespec& t) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view seconds = text.substr(0, dot);
    const bool negative = seconds.starts_with('-');
    if (negative) seconds.remove_prefix(1);
    unsigned long long s = 0, ns = 0;
    // Exactly nine digits must follow the dot, so "1.5" fails. Capping the seconds at the largest
    // signed 64-bit value keeps the negation below in range.
    if (text.size() - dot - 1 != 9 || !read_number(seconds, s) || !read_number(text.substr(dot + 1), ns) ||
        s > 0x7FFFFFFFFFFFFFFFULL)
        return false;
    t.tv_sec = static_cast<time_t>(negative ? -static_cast<long long>(s) : static_cast<long long>(s));
    t.tv_nsec = static_cast<long>(ns);
    return true;
}

// Reads "<device>:<inode>:<size>:<modified>:<changed>", "<device>:<inode>" (a marker of an earlier version)
// or "-".
bool read_identity(std::string_view text, Identity& id) {
    // id is reset first and is only given the parsed value once every part has been read, so a
    // failed read leaves it empty.
    id = {};
    if (text == "-") return true;
    std::string_view parts[5];
    std::size_t count = 0;
    // Splits at colons into at most five parts, and a sixth part fails. Only two or five parts are
    // accepted, so "1:2:3" fails, and so does an empty part, because read_number refuses it.
    for (std::string_view rest = text;; ++count) {
        if (count == 5) return false;
        const std::size_t colon = rest.find(':');
        parts[count] = rest.substr(0, colon);
        if (colon == std::string_view::npos) {
            ++count;
            break;
        }
        rest.remove_prefix(colon + 1);
    }
    if (count != 2 && count != 5) return false;
    unsigned long long device = 0, inode = 0;
    if (!read_number(parts[0], device) || !read_number(parts[1], inode)) return false;
    Identity read;
    read.named = true;
    read.device = static_cast<dev_t>(device);
    read.inode = static_cast<ino_t>(inode);
    if (count == 5) {
        read.detailed = true;
        if (!read_number(parts[2], read.size) || !read_time(parts[3], read.modified) ||
            !read_time(parts[4], read.changed))
            return false;
    }
    id = read;
    return true;
}

// Takes the next line off the text, without its newline; false where no complete line is left.
bool next_line(std::string_view& text, std::string_view& line) {
    // A last line without its newline is not taken, so a text cut short fails to read.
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
        // b1 and b2 are the first two blanks, and the file name is everything after b2.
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
    // The "." line must end the text, and the number of names read must equal the count from the
    // first line.
    return line == "." && text.empty() && m.names.size() == count;
}

}  // namespace

// The inverse of read_set: for the same marker it writes exactly the lines that read_set accepts.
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

bool write_whole(const std::string& draft, const std::string& name, const std::string& text,
                 std::string_view moment) {
    // Any leftover under the draft name goes first, and the draft is created new, never through a
    // link.
    unlink(draft.c_str());
    const int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    signal_point(moment);
    bool done = true;
    // Partial writes continue at the byte reached, and an interrupted write is retried.
    for (std::size_t at = 0; done && at < text.size();) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n > 0)
            at += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            done = false;
    }
    // The draft is synced and closed before the rename, so the name receives a text that is
    // already on disk. Any failure removes the draft instead.
    done = sync_file(fd, file_of(draft)) && done;
    done = close(fd) == 0 && done;
    if (!done || rename(draft.c_str(), name.c_str()) != 0) {
        unlink(draft.c_str());
        return false;
    }
    return true;
}

bool write_marker(const std::string& draft, const std::string& marker, const std::string& text,
                  const std::string& folder) {
    if (!write_whole(draft, marker, text, "marker")) return false;
    // The rename reaches the disk only with its folder. Where that sync fails, the marker is
    // removed and false is returned.
    if (!sync_folder(folder, "marker")) {
        unlink(marker.c_str());
        return false;
    }
    return true;
}

namespace {

// Reads a marker or a note whole (never through a link, never waiting on a pipe): false where it cannot be
// opened or read, or is longer than either can be.
bool read_small(const std::string& name, std::string& text) {
    text.clear();
    // O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the open from waiting on a pipe.
    const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // A marker names every file of a set in a line of its own, a note every old file kept: far below this
    // bound, also for a set of a thousand pictures. A longer file is neither.
    constexpr std::size_t BOUND = 1 << 20;
    char buf[4096];
    ssize_t n = 0;
    // The loop ends at end of file (n is 0) or at a break. A text that would pass 1 MiB stops the
    // read, so success means the end of the file was reached within the bound.
    while ((n = read(fd, buf, sizeof buf)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > BOUND) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return n == 0;  // else a read that failed, or a file beyond the bound: cut
}

}  // namespace

MarkerRead read_marker(const std::string& name) {
    MarkerRead r;
    std::string text;
    // Where the file cannot be read, the MarkerRead is returned as it was constructed.
    if (!read_small(name, text)) return r;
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
    // blank < line.size() requires the first blank to lie on the single line. A text with no blank
    // gives npos and fails.
    const std::size_t blank = text.find(' ');
    if (next_line(rest, line) && rest.empty() && blank < line.size() &&
        read_identity(line.substr(0, blank), r.made) && read_identity(line.substr(blank + 1), r.found))
        r.form = MarkerForm::Target;
    return r;
}

std::string note_text(const std::vector<NotedFile>& files) {
    std::string text = "K " + std::to_string(files.size()) + "\n";
    for (const NotedFile& f : files) {
        text += "A ";
        put_identity(text, f.id);
        text += ' ';
        text += f.file;
        text += '\n';
    }
    text += ".\n";
    return text;
}

bool read_note(const std::string& name, std::vector<NotedFile>& files) {
    files.clear();
    std::string whole;
    if (!read_small(name, whole)) return false;
    std::string_view text(whole), line;
    unsigned long long count = 0;
    if (!next_line(text, line) || !line.starts_with("K ") || !read_number(line.substr(2), count))
        return false;
    bool more = next_line(text, line);
    for (; more && line.starts_with("A "); more = next_line(text, line)) {
        line.remove_prefix(2);
        const std::size_t blank = line.find(' ');
        NotedFile f;
        // A line that is not well formed, or whose identity is "-", ends the loop. The checks
        // below then fail unless that line is the closing ".".
        if (blank == std::string_view::npos || !read_identity(line.substr(0, blank), f.id) || !f.id.named)
            break;
        f.file = line.substr(blank + 1);
        if (!plain_file(f.file)) break;
        files.push_back(std::move(f));
    }
    // On any failure the list is cleared, so a caller never receives part of a note.
    if (more && line == "." && text.empty() && files.size() == count) return true;
    files.clear();
    return false;
}

}  // namespace talvor::files
