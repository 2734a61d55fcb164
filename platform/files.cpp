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

#include "platform/errors.h"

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

// ---- temporary files removed on SIGINT and SIGTERM ----------------------------------------------------

namespace {

// The names live in fixed slots that the signal handler reads without allocating: a slot's name is
// written before the slot is marked used, and a slot is marked unused before its name changes.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    char name[4096] = {};
};
constexpr int SLOTS = 16;
Slot slots[SLOTS];

extern "C" void remove_temporaries_and_end(int sig) {
    for (Slot& s : slots)
        if (s.used != 0) unlink(s.name);
    // The handler was reset to the default when it ran: the signal, raised again, ends the program as it
    // would have ended it without the handler.
    raise(sig);
}

}  // namespace

void remove_temporaries_on_signal() {
    struct sigaction sa {};
    sa.sa_handler = remove_temporaries_and_end;
    sigemptyset(&sa.sa_mask);
    sigaddset(&sa.sa_mask, SIGINT);
    sigaddset(&sa.sa_mask, SIGTERM);
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGINT, SIGTERM}) {
        // A signal the program was started to ignore (a background job, nohup) stays ignored.
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

void register_temporary(std::string_view name) {
    if (name.empty() || name.size() >= sizeof(Slot::name)) return;  // no such file can be created
    for (const Slot& s : slots)
        if (s.used != 0 && std::string_view(s.name) == name) return;
    for (Slot& s : slots) {
        if (s.used != 0) continue;
        std::memcpy(s.name, name.data(), name.size());
        s.name[name.size()] = '\0';
        std::atomic_signal_fence(std::memory_order_seq_cst);
        s.used = 1;
        return;
    }
    throw ProgrammingError("more than " + std::to_string(SLOTS) + " temporary files at once");
}

void forget_temporary(std::string_view name) {
    for (Slot& s : slots)
        if (s.used != 0 && std::string_view(s.name) == name) {
            s.used = 0;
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
        const int fd = open(n.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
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
