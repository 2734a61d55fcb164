#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

extern "C" void remove_temporaries_and_end(int sig) {
    for (Slot* s = slots.load(); s != nullptr; s = s->next)
        if (s->used != 0) unlink(s->name);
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
        if (s->used != 0 && std::string_view(s->name) == name) {
            s->used = 0;
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
}

// ---- result files written whole ----------------------------------------------------------------------

Placement placement(std::string_view name) {
    Placement p;
    p.target = without_trailing_blanks(name);
    struct stat st {};
    if (stat(p.target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return p;  // a device or a pipe: written directly
        struct stat lst {};
        if (lstat(p.target.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
            // A link to the result file stays a link: the file it leads to is replaced.
            if (char* real = realpath(p.target.c_str(), nullptr)) {
                p.target = real;
                std::free(real);
            }
        }
    }
    p.temporary = p.target + ".tmp";
    return p;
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

void remove_stale_temporary(std::string_view name) {
    const Placement p = placement(name);
    if (p.temporary.empty()) return;
    struct stat st {};
    if (lstat(p.temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(p.temporary.c_str());
}

// ---- the result set of an example ---------------------------------------------------------------------

namespace {

std::vector<Placement> staged;
std::vector<std::string> removals;

}  // namespace

void stage(const Placement& p) {
    if (p.temporary.empty()) return;
    for (const Placement& s : staged)
        if (s.temporary == p.temporary) return;
    staged.push_back(p);
}

void stage_removal(std::string_view target) {
    removals.emplace_back(target);
}

std::string backup_name(std::string_view target) {
    return std::string(target) + std::string(BACKUP_SUFFIX);
}

void recover_stale_backup(std::string_view target) {
    const std::string t(target), b = backup_name(target);
    struct stat st {};
    if (lstat(b.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    struct stat ts {};
    if (lstat(t.c_str(), &ts) != 0)
        (void)rename(b.c_str(), t.c_str());  // the new file never came: the old one goes back
    else
        unlink(b.c_str());
}

namespace {

// A file of the set put in place: its old file waits under its backup name until the whole set stands.
struct Placed {
    const Placement* p;
    bool backup;  // the target had an old file, now under its backup name
};

// Takes every file of the set placed so far back out: the old file returns from its backup, a target
// that had none is removed. An old file that cannot be put back stays under its backup name, which the
// next run of the data file puts back.
void roll_back(const std::vector<Placed>& placed) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const std::string& t = it->p->target;
        if (it->backup)
            (void)rename(backup_name(t).c_str(), t.c_str());
        else
            unlink(t.c_str());
    }
}

}  // namespace

bool put_staged_in_place(std::string& failed) {
    std::vector<Placement> set;
    set.swap(staged);
    std::vector<std::string> gone;
    gone.swap(removals);
    // Each file in turn: the old file aside under its backup name, then the new one in its place. A rename
    // that fails (a file of another user in a folder with the sticky bit, a target that is a folder) takes
    // the files placed before it back out again, so that the previous set stands whole; the temporary
    // files not yet placed are removed.
    std::vector<Placed> placed;
    placed.reserve(set.size());
    std::size_t k = 0;
    for (; k < set.size(); ++k) {
        const Placement& p = set[k];
        const std::string file = p.target.substr(p.target.find_last_of('/') + 1);
        signal_point("rename:" + file);
        struct stat st {};
        const bool old = lstat(p.target.c_str(), &st) == 0;
        const std::string b = backup_name(p.target);
        // A folder of the name takes no file. The backup is no temporary file: a signal must not remove
        // the old file with it.
        if (old && (S_ISDIR(st.st_mode) || failure_point("aside:" + file) ||
                    rename(p.target.c_str(), b.c_str()) != 0))
            break;
        if (failure_point("rename:" + file) || rename(p.temporary.c_str(), p.target.c_str()) != 0) {
            if (old) (void)rename(b.c_str(), p.target.c_str());
            break;
        }
        forget_temporary(p.temporary);
        placed.push_back({&p, old});
    }
    if (k < set.size()) {
        failed = set[k].target;
        roll_back(placed);
        for (std::size_t j = k; j < set.size(); ++j) abandon(set[j]);
        return false;
    }
    // The whole set stands: the old files and the files the new set has no more go.
    for (const Placed& q : placed)
        if (q.backup) unlink(backup_name(q.p->target).c_str());
    for (const std::string& f : gone) unlink(f.c_str());
    return true;
}

void abandon_staged() {
    for (const Placement& p : staged) abandon(p);
    staged.clear();
    removals.clear();
}

namespace {

sigset_t outside_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : OUTSIDE_SIGNALS) sigaddset(&set, sig);
    return set;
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

bool failure_point(std::string_view point) {
    const char* want = std::getenv("TALVOR_TEST_FAIL");
    return want != nullptr && std::string_view(want) == point;
}

void signal_point(std::string_view point) {
    const char* want = std::getenv("TALVOR_TEST_SIGNAL");
    if (want == nullptr) return;
    const std::string_view w(want);
    const std::size_t colon = w.rfind(':');
    if (colon == std::string_view::npos || w.substr(0, colon) != point) return;
    const int sig = std::atoi(std::string(w.substr(colon + 1)).c_str());
    if (sig > 0) raise(sig);
}

// ---- the result lock ----------------------------------------------------------------------------------

namespace {

int lock_fd = -1;
std::string lock_name;

}  // namespace

Lock take_lock(std::string_view name) {
    release_lock();
    const std::string n = without_trailing_blanks(name);
    if (n.empty() || !plain_name(n)) return Lock::Unavailable;
    // The run that held the lock removes its file when it releases it; a file opened just before that
    // removal locks nothing, so the lock counts only when the name still leads to the file locked.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Read access is enough for the lock: a lock file left by another user's run (mode 0644) locks
        // this run out as well as it locks that user's.
        const int fd = open(n.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return Lock::Unavailable;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            close(fd);
            return e == EWOULDBLOCK ? Lock::Busy : Lock::Unavailable;
        }
        struct stat held {
        }, named{};
        if (fstat(fd, &held) == 0 && stat(n.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            lock_fd = fd;
            lock_name = n;
            register_temporary(n);
            return Lock::Taken;
        }
        close(fd);
    }
    return Lock::Unavailable;
}

void release_lock() {
    if (lock_fd < 0) return;
    forget_temporary(lock_name);
    unlink(lock_name.c_str());
    close(lock_fd);
    lock_fd = -1;
    lock_name.clear();
}

}  // namespace talvor::files
