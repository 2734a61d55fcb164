#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

bool folder_exists(std::string_view name) {
    const std::string n = without_trailing_blanks(name);
    if (n.empty() || !plain_name(n)) return false;
    struct stat st {};
    if (stat(n.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode);
}

namespace {

// True when this run may remove or rename the old file `file` in the folder `dir`: in a folder with the
// sticky bit only the file's owner, the folder's owner and root may. `file` names it for the test seam
// "keep:<file>".
bool may_remove(const struct stat& dir, const struct stat& old, std::string_view file) {
    if (failure_point("keep", file)) return false;
    if ((dir.st_mode & S_ISVTX) == 0) return true;
    const uid_t me = geteuid();
    return me == 0 || old.st_uid == me || dir.st_uid == me;
}

// The file name of a path: what follows its last '/'.
std::string_view file_of(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

std::string folder_of(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

std::string run_mark() {
    return std::to_string(getpid());
}

std::string temporary_name(std::string_view target) {
    return std::string(target) + "." + run_mark() + std::string(TEMPORARY_SUFFIX);
}

std::string backup_name(std::string_view target) {
    return std::string(target) + "." + run_mark() + std::string(BACKUP_SUFFIX);
}

std::string marker_name(std::string_view target) {
    return std::string(target) + "." + run_mark() + std::string(MARKER_SUFFIX);
}

bool list_folder(const std::string& folder, std::string_view point, std::vector<std::string>& names) {
    names.clear();
    if (failure_point("list", point)) {
        errno = EIO;
        return false;
    }
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return false;
    int failed = 0;
    for (;;) {
        errno = 0;
        const struct dirent* e = readdir(d);
        if (e == nullptr) {
            failed = errno;
            break;
        }
        const std::string_view n(e->d_name);
        if (n != "." && n != "..") names.emplace_back(n);
    }
    closedir(d);
    errno = failed;
    return failed == 0;
}

bool can_write(std::string_view name) {
    const std::string n = without_trailing_blanks(name);
    if (n.empty() || !plain_name(n)) return false;
    struct stat st {};
    if (lstat(n.c_str(), &st) != 0) {
        if (errno != ENOENT) return false;
        // A new file: the probe is the run's own temporary file of the name, which a run killed before it
        // is removed again leaves to the next run's recovery. Nothing stands under the name itself.
        const std::string probe = temporary_name(n);
        const int fd = create_temporary(probe);
        if (fd < 0) return false;
        signal_point("probe", file_of(n));
        close(fd);
        unlink(probe.c_str());
        forget_temporary(probe);
        return true;
    }
    // Without blocking: a pipe of that name with no reader is no file to write the results to. A link is
    // refused (ELOOP).
    const int fd = open(n.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat old {};
    const bool known = fstat(fd, &old) == 0;
    close(fd);
    if (!known) return false;
    if (!S_ISREG(old.st_mode)) return true;  // a device or a pipe is written directly, never replaced
    struct stat dir {};
    return stat(folder_of(n).c_str(), &dir) == 0 && may_remove(dir, old, file_of(n));
}

bool same_file(std::string_view a, std::string_view b) {
    const std::string na = without_trailing_blanks(a), nb = without_trailing_blanks(b);
    if (!plain_name(na) || !plain_name(nb)) return false;
    struct stat sa {
    }, sb{};
    if (stat(na.c_str(), &sa) != 0 || stat(nb.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// ---- temporary files removed on a termination signal --------------------------------------------------

namespace {

// The signals that end a run: each removes the temporary files first. SIGXFSZ comes from a file-size
// limit (ulimit -f) at the write that passes it.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};
// The ones held back while a set is put in place: they come from outside, at any moment.
constexpr int OUTSIDE_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The names live in slots of a list that the signal handler walks without allocating: a slot is complete
// before it joins the list, a slot's name is written before the slot is marked used, and a slot is marked
// unused before its name changes. Slots are never freed, only used again: an example's pictures, report
// and table all wait under their temporary names until the set is put in place.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    char name[4096] = {};
    Slot* next = nullptr;
};
std::atomic<Slot*> slots{nullptr};
static_assert(std::atomic<Slot*>::is_always_lock_free);
// The lock file, in a slot of its own: the handler removes it after every temporary file, so that no other
// run of the name starts while a temporary file of this one is still there.
Slot lock_slot;
// The lock file this run opened, so that only it is removed: another run's that took its place (after a
// removal by hand) stays.
volatile dev_t lock_dev = 0;
volatile ino_t lock_ino = 0;

// True when the lock's name still leads to the lock file this run opened. Async-signal-safe.
bool lock_file_is_ours() {
    struct stat st {};
    return lstat(lock_slot.name, &st) == 0 && st.st_dev == lock_dev && st.st_ino == lock_ino;
}

extern "C" void remove_temporaries_and_end(int sig) {
    for (Slot* s = slots.load(); s != nullptr; s = s->next)
        if (s->used != 0) unlink(s->name);
    if (lock_slot.used != 0 && lock_file_is_ours()) unlink(lock_slot.name);
    // The handler was reset to the default when it ran: the signal, raised again, ends the program as it
    // would have ended it without the handler.
    raise(sig);
}

void fill(Slot& s, std::string_view name) {
    std::memcpy(s.name, name.data(), name.size());
    s.name[name.size()] = '\0';
    std::atomic_signal_fence(std::memory_order_seq_cst);
    s.used = 1;
}

void vacate(Slot& s) {
    s.used = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace

void remove_temporaries_on_signal() {
    struct sigaction sa {};
    sa.sa_handler = remove_temporaries_and_end;
    sigemptyset(&sa.sa_mask);
    for (int sig : ENDING_SIGNALS) sigaddset(&sa.sa_mask, sig);
    sa.sa_flags = SA_RESETHAND;
    for (int sig : ENDING_SIGNALS) {
        // A signal the program was started to ignore (a background job, nohup) stays ignored.
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

void register_temporary(std::string_view name) {
    if (name.empty() || name.size() >= sizeof(Slot::name)) return;  // no such file can be created
    for (Slot* s = slots.load(); s != nullptr; s = s->next)
        if (s->used != 0 && std::string_view(s->name) == name) return;
    for (Slot* s = slots.load(); s != nullptr; s = s->next)
        if (s->used == 0) {
            fill(*s, name);
            return;
        }
    Slot* s = new Slot;
    fill(*s, name);
    s->next = slots.load();
    slots.store(s);
}

void forget_temporary(std::string_view name) {
    for (Slot* s = slots.load(); s != nullptr; s = s->next)
        if (s->used != 0 && std::string_view(s->name) == name) vacate(*s);
}

// ---- result files written whole ----------------------------------------------------------------------

Placement placement(std::string_view name) {
    Placement p;
    p.target = without_trailing_blanks(name);
    struct stat st {};
    // A device or a pipe in the folder is written directly; a link is not followed: it is refused by the
    // caller, and its temporary file is never written through it either.
    if (lstat(p.target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return p;
    p.temporary = temporary_name(p.target);
    return p;
}

bool is_link(std::string_view name) {
    const std::string n = without_trailing_blanks(name);
    struct stat st {};
    return !n.empty() && plain_name(n) && lstat(n.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int create_temporary(const std::string& temporary) {
    register_temporary(temporary);
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) forget_temporary(temporary);
    return fd;
}

namespace {

// fsync, again where a signal interrupted it.
bool synced(int fd) {
    while (fsync(fd) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Makes the names of a folder durable (its renames, creations and removals): false where the folder cannot
// be opened or the system reports a failure (EIO, ENOSPC, EDQUOT), and at the test seam "sync-folder".
// Some file systems sync their files but not their folders (shared folders of virtual machines): their
// answer (EINVAL, ENOTSUP, EOPNOTSUPP, EBADF on the folder) is no failure, since no sync of the folder can
// be had there at all; the seam "sync-folder:einval" gives it. Allocates no memory.
bool sync_folder(const std::string& folder) {
    if (failure_point("sync-folder")) return false;
    if (failure_point("sync-folder", "einval")) return true;
    const int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool done = synced(dfd);
    const int cause = errno;
    close(dfd);
    if (done) return true;
    for (int unsupported : {EINVAL, ENOTSUP, EOPNOTSUPP, EBADF})
        if (cause == unsupported) return true;
    return false;
}

}  // namespace

bool sync_file(int fd, std::string_view file) {
    return !failure_point("sync", file) && synced(fd);
}

bool put_in_place(const Placement& p) {
    if (p.temporary.empty()) return true;
    const bool done = rename(p.temporary.c_str(), p.target.c_str()) == 0;
    if (!done) unlink(p.temporary.c_str());
    forget_temporary(p.temporary);
    return done;
}

void abandon(const Placement& p) {
    if (p.temporary.empty()) return;
    unlink(p.temporary.c_str());
    forget_temporary(p.temporary);
}

// ---- the result set of an example ---------------------------------------------------------------------

namespace {

std::vector<Placement> staged;
std::vector<std::string> removals;
std::vector<std::string> absences;
std::string set_report;  // the report of the set opened (begin_set)

// Creates an empty file under a name of the set's own (a marker, the report's stand-in): whatever stands
// there is removed first, and the file is created new, never through a link.
bool create_empty(const char* name) {
    unlink(name);
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// Writes the marker of a target: created new, never through a link, whatever stood there removed first.
// It names the file the run puts under the target (`made`) and the old file it found there (`found`), each
// by device and inode ("<device>:<inode>"), or "-" for none (a removal puts nothing there, a new file may
// have no old one): "<made> <found>". The recovery of a run killed before its set stood reads it
// (recover_set). Allocates no memory.
bool create_marker(const char* name, const struct stat* made, const struct stat* found) {
    char text[96];
    std::size_t n = 0;
    const auto put = [&](unsigned long long v) {
        char digits[24];
        std::size_t k = 0;
        do {
            digits[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (k > 0) text[n++] = digits[--k];
    };
    const auto identity = [&](const struct stat* file) {
        if (file == nullptr) {
            text[n++] = '-';
            return;
        }
        put(file->st_dev);
        text[n++] = ':';
        put(file->st_ino);
    };
    identity(made);
    text[n++] = ' ';
    identity(found);
    text[n++] = '\n';
    unlink(name);
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = write(fd, text, n) == static_cast<ssize_t>(n);
    close(fd);
    return written;
}

// A file of the set as it is put in place, every name prepared before the first rename.
struct Entry {
    std::string target, temporary, backup, marker;  // temporary empty: a removal
    std::string_view file;                          // the target's file name, within `target`
    bool old = false;                               // an old file stands under the target
    bool aside = false;                             // the old file is under its backup name
    bool marked = false;                            // the marker of the target is written
    bool placed = false;                            // the new file is renamed into place
    dev_t device = 0;                               // the new file, as it was renamed into place
    ino_t inode = 0;
};

// Takes the entries handled so far back out, last first: an old file returns from its backup, a new file
// without one is removed. Then the markers and the temporary files go, and last the file that marks the
// set unfinished (`unfinished`: the report's temporary file or its stand-in), so that a run killed on the
// way still finds it. Where an old file could not be put back, the markers and that mark stay: the next
// run of the name puts it back (recover_set). Allocates no memory.
void roll_back(std::vector<Entry>& set, std::size_t handled, const char* unfinished) {
    bool whole = true;
    for (std::size_t j = handled; j-- > 0;) {
        Entry& e = set[j];
        if (e.aside)
            whole = rename(e.backup.c_str(), e.target.c_str()) == 0 && whole;
        else if (e.placed)
            unlink(e.target.c_str());
    }
    for (Entry& e : set) {
        if (e.marked && whole) unlink(e.marker.c_str());
        if (e.temporary.empty() || e.placed) continue;
        if (e.temporary.c_str() != unfinished || whole) unlink(e.temporary.c_str());
        forget_temporary(e.temporary);
    }
    if (unfinished != nullptr && whole) unlink(unfinished);
}

// The folder of the names of a set, described for may_remove; nullptr where it cannot be.
const struct stat* folder_stat(const std::string& name, struct stat& dir) {
    return stat(folder_of(name).c_str(), &dir) == 0 ? &dir : nullptr;
}

// Checks what stands under a name the set replaces or removes: nothing, or an old file the set may take
// the place of. A folder, a link or a file this run may not remove (`dir`: its folder, nullptr where
// unknown) refuses the set: false with the name and the cause. `old` tells whether anything stands there.
bool old_file_fits(const std::string& target, const struct stat* dir, bool& old, SetFailure& failed) {
    struct stat st {};
    old = lstat(target.c_str(), &st) == 0;
    if (!old) return true;
    SetFault fault = SetFault::Obstacle;
    if (S_ISLNK(st.st_mode))
        fault = SetFault::Link;
    else if (!S_ISDIR(st.st_mode) && dir != nullptr && !may_remove(*dir, st, file_of(target)))
        fault = SetFault::Kept;
    else if (!S_ISDIR(st.st_mode))
        return true;
    failed = {target, fault};
    return false;
}

// Checks a name the set uses for itself (a temporary file, a backup, a marker, the report's stand-in):
// nothing, or a regular file this run may remove or replace. Anything else (a folder above all; a link or a
// pipe that the recovery could not remove) refuses the set: false with the name and the cause.
bool own_name_fits(const std::string& name, const struct stat* dir, SetFailure& failed) {
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) return true;
    SetFault fault = SetFault::Obstacle;
    if (S_ISREG(st.st_mode)) {
        if (dir == nullptr || may_remove(*dir, st, file_of(name))) return true;
        fault = SetFault::Kept;
    }
    failed = {name, fault};
    return false;
}

// Checks the names beside a target that the set uses: its temporary file, its backup and its marker.
bool names_beside_fit(const std::string& target, const struct stat* dir, SetFailure& failed) {
    return own_name_fits(temporary_name(target), dir, failed) &&
           own_name_fits(backup_name(target), dir, failed) && own_name_fits(marker_name(target), dir, failed);
}

}  // namespace

bool check_set_names(const std::vector<std::string>& replaced, const std::vector<std::string>& beside,
                     SetFailure& failed) {
    if (replaced.empty() && beside.empty()) return true;
    struct stat dirStat {};
    const struct stat* dir = folder_stat(replaced.empty() ? beside.front() : replaced.front(), dirStat);
    bool old = false;
    for (const std::string& t : replaced)
        if (!old_file_fits(t, dir, old, failed)) return false;
    for (const std::string& t : beside)
        if (!names_beside_fit(t, dir, failed)) return false;
    return true;
}

void begin_set(std::string_view report) {
    set_report = without_trailing_blanks(report);
}

void stage(const Placement& p) {
    if (p.temporary.empty()) return;
    for (const Placement& s : staged)
        if (s.temporary == p.temporary) return;
    staged.push_back(p);
}

void stage_removal(std::string_view target) {
    removals.emplace_back(target);
}

void stage_absence(std::string_view target) {
    absences.emplace_back(target);
}

namespace {

// True when the file under `name` is the one this run renamed there.
bool still_placed(const std::string& name, dev_t device, ino_t inode) {
    struct stat st {};
    return lstat(name.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

// True when nothing stands under `name`.
bool empty_name(const std::string& name) {
    struct stat st {};
    return lstat(name.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

bool put_staged_in_place(SetFailure& failed) {
    // A name the set leaves empty: what stands there now goes with the old set, also a file that another
    // run put there while this one computed.
    std::vector<std::string> absent;
    absent.swap(absences);
    for (auto it = absent.rbegin(); it != absent.rend(); ++it)
        if (!empty_name(*it)) removals.insert(removals.begin(), *it);
    if (staged.empty() && removals.empty()) {
        set_report.clear();
        return true;
    }
    // Every name prepared first, while the staging still holds the set (a failure to allocate leaves it to
    // be abandoned): the removals, then the new files in the order staged with the report last, its rename
    // the moment the set stands.
    std::vector<Entry> set;
    set.reserve(staged.size() + removals.size());
    for (const std::string& g : removals) {
        Entry e;
        e.target = g;
        set.push_back(std::move(e));
    }
    const Placement* report = nullptr;
    for (const Placement& p : staged) {
        if (p.target == set_report) {
            report = &p;
            continue;
        }
        Entry e;
        e.target = p.target;
        e.temporary = p.temporary;
        set.push_back(std::move(e));
    }
    if (report != nullptr) {
        Entry e;
        e.target = report->target;
        e.temporary = report->temporary;
        set.push_back(std::move(e));
    }
    for (Entry& e : set) {
        e.backup = backup_name(e.target);
        e.marker = marker_name(e.target);
        e.file = file_of(e.target);
    }
    // Without a report of its own the set has its report's temporary name stand in for it. Either marks the
    // set unfinished until it stands.
    const std::string standInName =
        report != nullptr || set_report.empty() ? std::string() : temporary_name(set_report);
    const char* unfinished = report != nullptr     ? set.back().temporary.c_str()
                             : standInName.empty() ? nullptr
                                                   : standInName.c_str();
    const std::string folder = folder_of(set.front().target);
    const std::string reportName = set_report;
    staged.clear();
    removals.clear();
    set_report.clear();

    // Every old file checked before anything is touched: a folder under the name, a link, a file this run
    // may not remove refuse the set; so does anything but a regular file under a name the set uses beside
    // a file (its temporary file, backup or marker, the report's stand-in). The previous set stays as it is.
    struct stat dirStat {};
    const struct stat* dir = folder_stat(set.front().target, dirStat);
    bool fits = standInName.empty() || own_name_fits(standInName, dir, failed);
    for (std::size_t k = 0; fits && k < set.size(); ++k)
        fits = old_file_fits(set[k].target, dir, set[k].old, failed) &&
               names_beside_fit(set[k].target, dir, failed);
    if (!fits) {
        roll_back(set, 0, nullptr);
        return false;
    }

    // From here on nothing allocates until the set stands or is taken back out: a failure takes everything
    // handled back out.
    const char* standIn = standInName.empty() ? nullptr : standInName.c_str();
    if (standIn != nullptr && !create_empty(standIn)) {
        roll_back(set, 0, nullptr);
        failed = {reportName, SetFault::Rename};
        return false;
    }
    // Before the first rename every target that the set changes gets its marker: the file this run puts
    // there and the old file it finds there. A recovery reads them all, so that it returns the old files of
    // an unfinished set only where no other run has put its files since (recover_set). A backup or marker
    // left under this run's names (by a killed run of the same process id) goes first, so that no recovery
    // takes it for this set's.
    std::size_t k = 0;
    for (; k < set.size(); ++k) {
        Entry& e = set[k];
        const bool removal = e.temporary.empty();
        unlink(e.backup.c_str());
        unlink(e.marker.c_str());
        if (removal && !e.old) continue;
        struct stat st {
        }, was{};
        if (!removal && lstat(e.temporary.c_str(), &st) != 0) break;
        if (e.old && lstat(e.target.c_str(), &was) != 0) break;
        if (!create_marker(e.marker.c_str(), removal ? nullptr : &st, e.old ? &was : nullptr)) break;
        e.marked = true;
        e.device = st.st_dev;
        e.inode = st.st_ino;
    }
    if (k < set.size()) {
        roll_back(set, 0, unfinished);
        failed = {set[k].target, SetFault::Rename};
        return false;
    }
    for (k = 0; k < set.size(); ++k) {
        Entry& e = set[k];
        const bool removal = e.temporary.empty();
        signal_point(removal ? "remove" : "rename", e.file);
        // The backup is no temporary file: a signal must not remove the old file with it.
        if (e.old) {
            if (failure_point("aside", e.file) || rename(e.target.c_str(), e.backup.c_str()) != 0) break;
            e.aside = true;
        }
        if (removal) continue;
        if (failure_point("rename", e.file) || rename(e.temporary.c_str(), e.target.c_str()) != 0) break;
        e.placed = true;
        forget_temporary(e.temporary);
    }
    if (k < set.size()) {
        roll_back(set, k + 1, unfinished);
        failed = {set[k].target, SetFault::Rename};
        return false;
    }
    // The set stands: with a report, since its rename; without one, when its stand-in goes. The folder is
    // synced, so that the renames outlast a power cut, and only then the old files and the markers go.
    // Where the sync fails they stay: a power cut may still bring back the folder as it was before the
    // renames, and the next run of the name removes them once its own sync of the folder succeeds
    // (recover_set).
    if (standIn != nullptr) unlink(standIn);
    signal_point("placed");
    if (!sync_folder(folder)) {
        failed = {folder, SetFault::Unsynced};
        return false;
    }
    // A run that leaves an old file beside its set says so: the set is on disk, and the next run of the name
    // removes what is left (its set stood).
    const std::string* lingering = nullptr;
    for (const Entry& e : set) {
        if (e.aside && (failure_point("drop", e.file) || unlink(e.backup.c_str()) != 0) &&
            lingering == nullptr)
            lingering = &e.backup;
        if (e.marked && unlink(e.marker.c_str()) != 0 && lingering == nullptr) lingering = &e.marker;
    }
    if (lingering != nullptr) {
        failed = {*lingering, SetFault::Lingering};
        return false;
    }
    // The set is this run's only where each of its files is still the one it renamed there and the names it
    // leaves empty are empty: a run of the name that holds no lock while this one does (or the other way
    // round) may have put its set in place at the same time.
    signal_point("verify");
    for (const Entry& e : set) {
        if (!e.placed || still_placed(e.target, e.device, e.inode)) continue;
        failed = {e.target, SetFault::Replaced};
        return false;
    }
    for (const std::string& name : absent) {
        if (empty_name(name)) continue;
        failed = {name, SetFault::Replaced};
        return false;
    }
    return true;
}

namespace {

// What a run left beside a file of a set: its temporary file, the old file aside, or the marker of a new
// file without an old one.
enum class LeftKind { Temporary, Backup, Marker };
struct Left {
    std::string name;    // what stands there (path included)
    std::string target;  // the file of the set it belongs to (path included)
    std::string mark;    // the mark of the run that left it; empty for a run of an earlier version
    LeftKind kind = LeftKind::Temporary;
    bool regular = false;  // a regular file: only such a file is one that a run made
};

// A file as a marker names it (create_marker), or none.
struct Identity {
    bool named = false;
    dev_t device = 0;
    ino_t inode = 0;
};
// What a marker says of its target: the file the run put there and the old file it found there. Nothing is
// known from a marker of an earlier version of the program (which left it empty, and only where a new file
// had no old one), from one cut short by a kill, or where there is none.
struct Named {
    bool known = false;
    Identity made, found;
};

// Reads "<device>:<inode>" or "-".
bool read_identity(std::string_view text, Identity& id) {
    if (text == "-") return true;
    unsigned long long v[2] = {0, 0};
    std::size_t field = 0;
    bool digit = false;
    for (char c : text) {
        if (c == ':' && digit && field == 0) {
            field = 1;
            digit = false;
        } else if (c >= '0' && c <= '9' && v[field] <= (~0ULL - 9) / 10) {
            v[field] = 10 * v[field] + static_cast<unsigned long long>(c - '0');
            digit = true;
        } else {
            return false;
        }
    }
    if (field != 1 || !digit) return false;
    id = {true, static_cast<dev_t>(v[0]), static_cast<ino_t>(v[1])};
    return true;
}

Named read_marker(const std::string& name) {
    Named n;
    const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return n;
    char buf[96];
    const ssize_t got = read(fd, buf, sizeof buf);
    close(fd);
    if (got <= 0 || buf[got - 1] != '\n') return n;
    const std::string_view text(buf, static_cast<std::size_t>(got - 1));
    const std::size_t blank = text.find(' ');
    n.known = blank != std::string_view::npos && read_identity(text.substr(0, blank), n.made) &&
              read_identity(text.substr(blank + 1), n.found);
    return n;
}

// True when the file under `name` is the one named.
bool holds(const std::string& name, const Identity& id) {
    return id.named && still_placed(name, id.device, id.inode);
}

// Reads a file name of the folder as something left beside a file of the set: "<file>[.<mark>]<suffix>"
// with a file that `is_file` accepts, a mark of digits, and a suffix of a temporary file, backup or marker.
bool read_left(std::string_view name, const std::function<bool(std::string_view)>& is_file, Left& left) {
    LeftKind kind = LeftKind::Temporary;
    std::string_view rest = name;
    if (rest.ends_with(BACKUP_SUFFIX)) {
        kind = LeftKind::Backup;
        rest.remove_suffix(BACKUP_SUFFIX.size());
    } else if (rest.ends_with(MARKER_SUFFIX)) {
        kind = LeftKind::Marker;
        rest.remove_suffix(MARKER_SUFFIX.size());
    } else if (rest.ends_with(TEMPORARY_SUFFIX)) {
        rest.remove_suffix(TEMPORARY_SUFFIX.size());
    } else {
        return false;
    }
    const std::size_t dot = rest.find_last_of('.');
    if (dot != std::string_view::npos && dot + 1 < rest.size() && rest.size() - dot - 1 <= 10 &&
        rest.find_first_not_of("0123456789", dot + 1) == std::string_view::npos &&
        is_file(rest.substr(0, dot))) {
        left.target = rest.substr(0, dot);
        left.mark = rest.substr(dot + 1);
    } else if (is_file(rest)) {
        left.target = rest;
        left.mark.clear();
    } else {
        return false;
    }
    left.kind = kind;
    return true;
}

// The command name of a process as the system keeps it (/proc/<pid>/comm); empty where it cannot be read.
std::string command_of(const std::string& pid) {
    const int fd = open(("/proc/" + pid + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buf[64];
    const ssize_t n = read(fd, buf, sizeof buf);
    close(fd);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// True when the mark names a process alive on this computer other than this run: a run still at work.
// A process of that id that is no run of this program (its id used again after a run was killed
// outright) is none, so that what the killed run left is put in order; where its name cannot be told,
// it counts as a run.
bool run_alive(const std::string& mark) {
    if (mark.empty() || mark == run_mark()) return false;
    long pid = 0;
    for (char c : mark) pid = 10 * pid + (c - '0');
    if (pid <= 0 || pid > 0x7FFFFFFFL) return false;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    const std::string theirs = command_of(mark), ours = command_of(run_mark());
    return theirs.empty() || ours.empty() || theirs == ours;
}

}  // namespace

Recovery recover_set(const SetNames& names, std::string& concerned) {
    if (names.reports.empty() && names.others.empty()) return Recovery::Done;
    const std::string& first = names.reports.empty() ? names.others.front() : names.reports.front();
    const std::string folder = folder_of(first);
    const std::string prefix = first.substr(0, first.find_last_of('/') + 1);  // "" for the current folder
    std::vector<std::string> listed;
    if (!list_folder(folder, "recover", listed)) {
        concerned = folder;
        return Recovery::Unlisted;
    }
    const auto named = [&](const std::vector<std::string>& list, std::string_view file) {
        return std::find(list.begin(), list.end(), prefix + std::string(file)) != list.end();
    };
    const auto is_file = [&](std::string_view file) {
        return named(names.reports, file) || named(names.others, file) ||
               (names.picture && names.picture(file));
    };
    std::vector<Left> left;
    std::vector<std::string> marks;
    for (const std::string& f : listed) {
        Left l;
        if (!read_left(f, is_file, l)) continue;
        l.name = prefix + f;
        l.target = prefix + l.target;
        struct stat st {};
        if (lstat(l.name.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) continue;  // a folder is no file a run left, and it is in no run's way
        l.regular = S_ISREG(st.st_mode);
        if (std::find(marks.begin(), marks.end(), l.mark) == marks.end()) marks.push_back(l.mark);
        left.push_back(std::move(l));
    }
    // Each run's files apart: whether its set stood (no temporary file of a report of its mark left: the
    // report is renamed last, its stand-in removed last), whether it left old files aside or markers, and
    // whether it is still at work.
    struct Run {
        std::string mark;
        bool alive = false, stood = true, aside = false;
    };
    std::vector<Run> runs;
    for (const std::string& mark : marks) {
        Run r;
        r.mark = mark;
        r.alive = run_alive(mark);
        for (const Left& l : left) {
            if (l.mark != mark || !l.regular) continue;
            if (l.kind == LeftKind::Temporary && named(names.reports, file_of(l.target))) r.stood = false;
            if (l.kind != LeftKind::Temporary) r.aside = true;
        }
        if (r.alive && r.aside) {
            concerned = first;
            return Recovery::Busy;
        }
        runs.push_back(r);
    }
    // A set that stood keeps its old files and markers until the folder is synced: until then the renames
    // that put it in place may not be on disk. Where the sync fails, nothing is touched.
    for (const Run& r : runs)
        if (!r.alive && r.stood && r.aside && !sync_folder(folder)) {
            concerned = folder;
            return Recovery::Unsynced;
        }
    // A set that did not stand goes back, unless another run's set was put in place since, over the names
    // of the killed run: a run that differs in lock support (or one let in by a lock file removed by hand)
    // computes beside it, and the old files of the killed run then belong to no set that stands. The
    // marker of each name names the file the killed run put there and the one it found there
    // (create_marker).
    const auto find = [&](const Left& l, LeftKind kind) -> const Left* {
        for (const Left& o : left)
            if (o.kind == kind && o.regular && o.mark == l.mark && o.target == l.target) return &o;
        return nullptr;
    };
    // The run's temporary file of the target: where its new file waited until it was renamed there.
    const auto temporary_of = [](const Left& l) {
        return l.target + (l.mark.empty() ? "" : "." + l.mark) + std::string(TEMPORARY_SUFFIX);
    };
    // True when the target of a marker holds a regular file that another run put there: neither the file
    // the run put there nor the old file it found there (which stands there until the run moves it aside,
    // and again once a recovery has returned it).
    const auto foreign = [&](const Left& marker) {
        const Named n = read_marker(marker.name);
        struct stat st {};
        return n.known && lstat(marker.target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
               !holds(marker.target, n.made) && !holds(marker.target, n.found);
    };
    bool whole = true;  // every old file that was to return is back
    for (const Run& r : runs) {
        if (r.alive) continue;
        bool superseded = false;
        for (const Left& l : left)
            if (!r.stood && l.mark == r.mark && l.kind == LeftKind::Marker && l.regular && foreign(l))
                superseded = true;
        // The old files of a set that did not stand return, over the run's new files, unless another run's
        // set superseded it; then they go, those whose names hold the other run's files last, so that a
        // recovery killed on the way leaves the next one the same answer. A backup whose marker names
        // nothing (none of an earlier version, or one that a power cut emptied) returns all the same.
        const auto last = [&](const Left& backup) {
            const Left* m = find(backup, LeftKind::Marker);
            return superseded && m != nullptr && foreign(*m);
        };
        for (int pass = 0; pass < 2; ++pass)
            for (const Left& l : left) {
                if (l.mark != r.mark || l.kind != LeftKind::Backup || last(l) != (pass == 1)) continue;
                const Left* m = find(l, LeftKind::Marker);
                const bool back =
                    l.regular && !r.stood && (!superseded || m == nullptr || !read_marker(m->name).known);
                if (!back) {
                    unlink(l.name.c_str());
                } else if (rename(l.name.c_str(), l.target.c_str()) != 0) {
                    if (whole) concerned = l.target;
                    whole = false;
                }
            }
        // Then the markers. A new file of the run that still stands where no old file waited beside it goes
        // with the unfinished set; a marker that names nothing (an earlier version's, or one cut short by
        // the kill) takes the file under the target only once the run's temporary file of it is gone,
        // renamed there. A marker stays while its old file does, one that could not return.
        for (const Left& l : left) {
            if (l.mark != r.mark || l.kind != LeftKind::Marker) continue;
            const Left* b = find(l, LeftKind::Backup);
            if (b != nullptr && !empty_name(b->name)) continue;
            if (b == nullptr && l.regular && !r.stood) {
                const Named n = read_marker(l.name);
                struct stat st {};
                if (holds(l.target, n.made) || (!n.known && lstat(l.target.c_str(), &st) == 0 &&
                                                S_ISREG(st.st_mode) && empty_name(temporary_of(l))))
                    unlink(l.target.c_str());
            }
            unlink(l.name.c_str());
        }
    }
    const auto alive = [&](const std::string& mark) {
        for (const Run& r : runs)
            if (r.mark == mark) return r.alive;
        return false;
    };
    // Only now the temporary files, the reports' last; where an old file could not return, the reports'
    // stay, so that the next run puts it back. The temporary files of a run at work are its own.
    for (int reports = 0; reports < 2; ++reports)
        for (const Left& l : left) {
            if (l.kind != LeftKind::Temporary || alive(l.mark)) continue;
            const bool report = named(names.reports, file_of(l.target));
            if (report != (reports == 1) || (report && !whole)) continue;
            unlink(l.name.c_str());
        }
    return whole ? Recovery::Done : Recovery::Incomplete;
}

void abandon_staged() {
    for (const Placement& p : staged) abandon(p);
    staged.clear();
    removals.clear();
    absences.clear();
    set_report.clear();
}

namespace {

sigset_t outside_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : OUTSIDE_SIGNALS) sigaddset(&set, sig);
    return set;
}

// True when the environment variable holds "<what>:<file>" (or "<what>" alone for an empty file), with
// `rest` receiving what follows it.
bool seam_matches(const char* variable, std::string_view what, std::string_view file,
                  std::string_view& rest) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return false;
    std::string_view v(value);
    if (v.substr(0, what.size()) != what) return false;
    v.remove_prefix(what.size());
    if (!file.empty()) {
        if (v.empty() || v.front() != ':' || v.substr(1, file.size()) != file) return false;
        v.remove_prefix(1 + file.size());
    }
    rest = v;
    return true;
}

}  // namespace

HeldSignals::HeldSignals() {
    const sigset_t set = outside_signals();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

HeldSignals::~HeldSignals() {
    const sigset_t set = outside_signals();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool failure_point(std::string_view what, std::string_view file) {
    std::string_view rest;
    return seam_matches("TALVOR_TEST_FAIL", what, file, rest) && rest.empty();
}

void signal_point(std::string_view what, std::string_view file) {
    std::string_view rest;
    if (!seam_matches("TALVOR_TEST_SIGNAL", what, file, rest)) return;
    // The signal number after the last colon.
    if (rest.size() < 2 || rest.front() != ':') return;
    int sig = 0;
    for (char c : rest.substr(1)) {
        if (c < '0' || c > '9' || sig > 1000) return;
        sig = 10 * sig + (c - '0');
    }
    if (sig > 0) raise(sig);
}

// ---- the result lock ----------------------------------------------------------------------------------

namespace {

int lock_fd = -1;

// How the lock file was opened.
enum class LockFile {
    Created,   // this run created it (O_EXCL): no other run had one under the name
    Standing,  // it stood already
    Vanished,  // it stood, but was removed before it could be opened: try again
    Failed,    // it can be neither created nor opened (errno tells why)
};

// Opens the lock file: created new (O_EXCL, so that this run knows it made it) for reading and writing
// where none stands; else the one that stands, for reading and writing, or for reading only where this run
// may only read it (another user's). Never through a link (ELOOP, or EEXIST for the creation), never
// waiting (a pipe).
LockFile open_lock(const std::string& n, int& fd) {
    constexpr int FLAGS = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    fd = open(n.c_str(), O_RDWR | O_CREAT | O_EXCL | FLAGS, 0666);
    if (fd >= 0) return LockFile::Created;
    // A folder this run may not write to gives EACCES (or EROFS) for the creation also where the lock file
    // stands: it is opened all the same.
    const int created = errno;
    if (created != EEXIST && created != EACCES && created != EROFS) return LockFile::Failed;
    fd = open(n.c_str(), O_RDWR | FLAGS);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(n.c_str(), O_RDONLY | FLAGS);
    if (fd >= 0) return LockFile::Standing;
    if (errno != ENOENT) return LockFile::Failed;
    if (created == EEXIST) return LockFile::Vanished;
    errno = created;
    return LockFile::Failed;
}

// True when the name leads to the file that is open (described by `held`), itself and not through a link.
bool names_file(const std::string& n, const struct stat& held) {
    struct stat named {};
    return lstat(n.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void hold(int fd, const std::string& n, const struct stat& held) {
    lock_fd = fd;
    lock_dev = held.st_dev;
    lock_ino = held.st_ino;
    fill(lock_slot, n);
}

}  // namespace

Lock take_lock(std::string_view name) {
    release_lock();
    const std::string n = without_trailing_blanks(name);
    if (n.empty() || !plain_name(n) || n.size() >= sizeof(Slot::name)) return Lock::Unavailable;
    // The run that held the lock removes its file when it releases it; a file opened just before that
    // removal locks nothing, so the lock counts only when the name still leads to the file locked.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = -1;
        const LockFile opened = open_lock(n, fd);
        if (opened == LockFile::Vanished) continue;
        if (opened == LockFile::Failed) {
            struct stat st {};
            return errno == ENOENT || (errno == EACCES && lstat(n.c_str(), &st) != 0) ? Lock::NoFolder
                                                                                      : Lock::Unavailable;
        }
        const bool created = opened == LockFile::Created;
        struct stat held {};
        const bool regular = fstat(fd, &held) == 0 && S_ISREG(held.st_mode);
        int e = 0;
        if (!regular)
            e = EBADF;
        else if (failure_point("lock", "nolock"))
            e = ENOLCK;
        else if (failure_point("lock", "error"))
            e = EIO;
        else if (flock(fd, LOCK_EX | LOCK_NB) != 0)
            e = errno;
        if (e == 0 || e == ENOLCK || e == EOPNOTSUPP) {
            if (!names_file(n, held)) {
                close(fd);
                continue;
            }
            if (e == 0 || created) {
                // Locked; or, where the file system keeps no locks (some network folders), the lock file
                // this run created: while it stands, every other run of the name is refused (Standing).
                // It goes at the end of the run as a lock's does.
                hold(fd, n, held);
                return e == 0 ? Lock::Taken : Lock::Unlocked;
            }
            close(fd);
            return Lock::Standing;
        }
        // Refused. A lock held by another run is that run's, also where this run created the file a moment
        // before; for any other cause a lock file this run created goes again, so that a refused run leaves
        // no file of the name.
        if (e != EWOULDBLOCK && created && names_file(n, held)) unlink(n.c_str());
        close(fd);
        return e == EWOULDBLOCK ? Lock::Busy : Lock::Unavailable;
    }
    return Lock::Unavailable;
}

void release_lock() {
    if (lock_fd < 0) return;
    if (lock_file_is_ours()) unlink(lock_slot.name);
    vacate(lock_slot);
    close(lock_fd);
    lock_fd = -1;
}

}  // namespace talvor::files
