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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace talvor::files {

std::string without_trailing_blanks(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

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

bool may_remove(const struct stat& dir, const struct stat& old, std::string_view file) {
    if (failure_point("keep", file)) return false;
    if ((dir.st_mode & S_ISVTX) == 0) return true;
    const uid_t me = geteuid();
    return me == 0 || old.st_uid == me || dir.st_uid == me;
}

std::string_view file_of(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool holds_file(const std::string& name, dev_t device, ino_t inode) {
    struct stat st {};
    return lstat(name.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

bool empty_name(const std::string& name) {
    struct stat st {};
    return lstat(name.c_str(), &st) != 0 && errno == ENOENT;
}

bool rename_new(const std::string& from, const std::string& to) {
    const bool noLink = failure_point("noreplace", "nolink");
    if (!noLink && !failure_point("noreplace")) {
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
        // The file system or the kernel does not know the flag: the next way. Any other cause is the
        // answer (EEXIST above all).
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
    }
    if (!noLink) {
        // A link is never made over a name that holds anything (EEXIST).
        if (link(from.c_str(), to.c_str()) == 0) {
            signal_point("linked", file_of(to));
            if (unlink(from.c_str()) == 0) return true;
            const int cause = errno;
            unlink(to.c_str());
            errno = cause;
            return false;
        }
        if (errno != EPERM && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
    }
    if (!empty_name(to)) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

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

std::string kept_name(std::string_view target, std::string_view mark, int attempt) {
    std::string name(target);
    if (!mark.empty()) name.append(".").append(mark);
    name.append(".alt");
    if (attempt > 1) name.append("-").append(std::to_string(attempt));
    return name;
}

std::string marker_name(std::string_view target) {
    return std::string(target) + "." + run_mark() + std::string(MARKER_SUFFIX);
}

std::string marker_draft_name(std::string_view target) {
    return std::string(target) + "." + run_mark() + std::string(MARKER_DRAFT_SUFFIX);
}

std::string note_name(std::string_view target) {
    return std::string(target) + "." + run_mark() + std::string(NOTE_SUFFIX);
}

std::string note_draft_name(std::string_view target) {
    return std::string(target) + "." + run_mark() + std::string(NOTE_DRAFT_SUFFIX);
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

}  // namespace

bool sync_folder(const std::string& folder, std::string_view moment) {
    signal_point("sync-folder", moment);
    if (failure_point("sync-folder", moment)) return false;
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
