// Where a result file is written, and the lock on the results: the file system's own answers in a fresh
// directory.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace files = talvor::files;

class FilePlacement : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "talvor_files_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        files::release_lock();
        fs::remove_all(dir);
    }
};

// A new or a regular file is written under "<name>.<process id>.tmp" beside it, and so is a link: it is not
// followed (the caller refuses it); a device is written directly. The temporary file is created new, never
// through a link standing under its name, and the file the link leads to stays as it was.
TEST_F(FilePlacement, PlacementOfAResultFile) {
    const std::string erg = (dir / "B.ERG").string();
    const std::string tmp = "B.ERG." + std::to_string(getpid()) + ".tmp";
    files::Placement p = files::placement(erg + "  ");
    EXPECT_EQ(p.target, erg);
    EXPECT_EQ(p.temporary, (dir / tmp).string());
    EXPECT_FALSE(files::is_link(erg));

    fs::create_directory(dir / "ablage");
    std::ofstream(dir / "ablage" / "B.ERG") << "alt\n";
    fs::create_symlink("ablage/B.ERG", dir / "L.ERG");
    p = files::placement((dir / "L.ERG").string());
    EXPECT_EQ(p.target, (dir / "L.ERG").string());
    EXPECT_EQ(p.temporary, files::temporary_name(p.target));
    EXPECT_TRUE(files::is_link(p.target));

    p = files::placement("/dev/null");
    EXPECT_EQ(p.target, "/dev/null");
    EXPECT_TRUE(p.temporary.empty());

    // A link under the temporary name, to an existing file and to none: it goes, and what it leads to is
    // neither written nor created.
    for (const char* leadsTo : {"ablage/B.ERG", "ablage/NEU"}) {
        SCOPED_TRACE(leadsTo);
        fs::create_symlink(leadsTo, dir / tmp);
        const int fd = files::create_temporary((dir / tmp).string());
        ASSERT_GE(fd, 0);
        EXPECT_EQ(write(fd, "neu\n", 4), 4);
        close(fd);
        EXPECT_FALSE(fs::is_symlink(dir / tmp));
        EXPECT_FALSE(fs::exists(dir / "ablage" / "NEU"));
        std::ifstream in(dir / "ablage" / "B.ERG");
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "alt");
        fs::remove(dir / tmp);
    }

    // The probe of a new file creates nothing under the name itself: a run killed within it leaves only
    // its own temporary file, which the next run's recovery removes.
    const pid_t probe = fork();
    if (probe == 0) {
        setenv("TALVOR_TEST_SIGNAL", "probe:N.ERG:9", 1);
        (void)files::can_write((dir / "N.ERG").string());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(probe, &status, 0), probe);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_FALSE(fs::exists(dir / "N.ERG"));
    EXPECT_TRUE(fs::exists(dir / ("N.ERG." + std::to_string(probe) + ".tmp")));
    EXPECT_TRUE(files::can_write((dir / "N.ERG").string()));
    EXPECT_FALSE(fs::exists(dir / "N.ERG"));
    fs::remove(dir / ("N.ERG." + std::to_string(probe) + ".tmp"));

    // Put in place: the temporary file replaces the target, and is gone.
    p = files::placement(erg);
    std::ofstream(erg) << "alt\n";
    std::ofstream(p.temporary) << "neu\n";
    EXPECT_TRUE(files::put_in_place(p));
    EXPECT_FALSE(fs::exists(p.temporary));
    std::ifstream in(erg);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "neu");
}

// A rename to a name a user sees never replaces what stands there, a file or a link (EEXIST, both as they
// were), whichever way the file system gives it: the rename that refuses to replace, a hard link where it
// has none ("noreplace"), and where it has neither ("noreplace:nolink"). Where the name is free the file
// moves there.
TEST_F(FilePlacement, RenameThatReplacesNothing) {
    const std::string from = (dir / "B.TAB.4711.alt.tmp").string(), to = (dir / "B.TAB.4711.alt").string();
    const auto text = [](const std::string& name) {
        std::ifstream in(name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* seam : {"", "noreplace", "noreplace:nolink"}) {
        SCOPED_TRACE(seam);
        if (*seam != '\0') setenv("TALVOR_TEST_FAIL", seam, 1);
        std::ofstream(from) << "alt";
        std::ofstream(to) << "Datei des Benutzers";
        errno = 0;
        EXPECT_FALSE(files::rename_new(from, to));
        EXPECT_EQ(errno, EEXIST);
        EXPECT_EQ(text(from), "alt");
        EXPECT_EQ(text(to), "Datei des Benutzers");
        fs::remove(to);
        fs::create_symlink("anderswo", to);
        EXPECT_FALSE(files::rename_new(from, to));
        EXPECT_TRUE(fs::is_symlink(to));
        fs::remove(to);
        EXPECT_TRUE(files::rename_new(from, to));
        unsetenv("TALVOR_TEST_FAIL");
        EXPECT_FALSE(fs::exists(from));
        EXPECT_EQ(text(to), "alt");
        fs::remove(to);
    }
}

// One holder at a time: a second open of the lock file cannot lock it while this run holds it; released,
// the lock file is gone. Where no lock file can be created there is no lock.
TEST_F(FilePlacement, ResultLock) {
    const std::string name = (dir / "B.ERG.lock").string();
    ASSERT_EQ(files::take_lock(name), files::Lock::Taken);
    const int fd = open(name.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(files::take_lock(name), files::Lock::Taken) << "taking it again releases the one held first";
    close(fd);
    files::release_lock();
    EXPECT_FALSE(fs::exists(name));
    EXPECT_EQ(files::take_lock((dir / "FEHLT" / "B.ERG.lock").string()), files::Lock::NoFolder);
}

// A run removes only the lock file it holds: where its lock file was removed by hand and a second run made
// its own under the name, neither the end of the first run nor a signal that ends it removes that one.
TEST_F(FilePlacement, ReleaseRemovesOnlyTheLockFileItHolds) {
    const std::string name = (dir / "B.ERG.lock").string();
    for (bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "ended by SIGTERM" : "released");
        const pid_t pid = fork();
        if (pid == 0) {
            files::remove_temporaries_on_signal();
            if (files::take_lock(name) != files::Lock::Taken) _exit(3);
            fs::remove(name);
            std::ofstream(name) << "der Sperrdatei eines anderen Laufs\n";
            if (bySignal) raise(SIGTERM);
            files::release_lock();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(bySignal ? WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM
                             : WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << status;
        EXPECT_TRUE(fs::is_regular_file(name));
        fs::remove(name);
    }
}

// Only a regular file is a lock file: a pipe (which a plain open would wait on for ever), a link (which
// would create a file where it leads) and a folder under the name refuse at once, and nothing is created.
TEST_F(FilePlacement, LockFileThatIsNoRegularFile) {
    const std::string name = (dir / "B.ERG.lock").string();
    ASSERT_EQ(mkfifo(name.c_str(), 0666), 0);
    EXPECT_EQ(files::take_lock(name), files::Lock::Unavailable);
    fs::remove(name);
    fs::create_symlink("ablage/B.ERG.lock", name);
    EXPECT_EQ(files::take_lock(name), files::Lock::Unavailable);
    EXPECT_FALSE(fs::exists(dir / "ablage"));
    fs::remove(name);
    fs::create_directory(name);
    EXPECT_EQ(files::take_lock(name), files::Lock::Unavailable);
}

// A lock that fails for another cause than a lock held elsewhere (EIO) refuses the run, and a refused run
// leaves no lock file it created; one that stood before stays. Where the file system gives no locks, the
// lock file the run creates is its lock: it stands while the run holds it and goes when it is released,
// and a lock file that stands already (another run's, or one left by a run killed outright) refuses the
// run and stays.
TEST_F(FilePlacement, LockThatTheFileSystemRefuses) {
    const std::string name = (dir / "B.ERG.lock").string();
    const struct {
        const char* fail;
        bool standing;  // a lock file stands before
        files::Lock outcome;
        bool standsWhileHeld;
    } cases[] = {
        {"lock:error", false, files::Lock::Unavailable, false},
        {"lock:error", true, files::Lock::Unavailable, true},
        {"lock:nolock", false, files::Lock::Unlocked, true},
        {"lock:nolock", true, files::Lock::Standing, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fail) + (c.standing ? " with a lock file standing" : ""));
        if (c.standing) std::ofstream(name).close();
        setenv("TALVOR_TEST_FAIL", c.fail, 1);
        EXPECT_EQ(files::take_lock(name), c.outcome);
        unsetenv("TALVOR_TEST_FAIL");
        EXPECT_EQ(fs::is_regular_file(name), c.standsWhileHeld);
        files::release_lock();
        EXPECT_EQ(fs::exists(name), c.standing);
        fs::remove(name);
    }
}

// A lock held by another open of the same file: busy.
TEST_F(FilePlacement, LockHeldElsewhereIsBusy) {
    const std::string name = (dir / "B.ERG.lock").string();
    const int fd = open(name.c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(files::take_lock(name), files::Lock::Busy);
    close(fd);
    EXPECT_EQ(files::take_lock(name), files::Lock::Taken);
}

// A lock file this run may only read (another user's, mode 0444 here): it locks all the same, and a lock
// held on it by another open is busy. Root may open any file for writing, so where the tests run as root
// the run is the unprivileged user nobody's, in a child process; its outcomes come back as its exit
// status.
TEST_F(FilePlacement, LockFileThatCanOnlyBeRead) {
    const std::string name = (dir / "B.ERG.lock").string();
    std::ofstream(name).close();
    fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    if (geteuid() == 0) {
        if (nobody == nullptr || nobody->pw_uid == 0) GTEST_SKIP() << "no unprivileged user nobody";
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    }
    constexpr int NO_USER = 100, WRITABLE = 101, NOT_READABLE = 102;
    const pid_t pid = fork();
    if (pid == 0) {
        if (nobody != nullptr && (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)) _exit(NO_USER);
        if (open(name.c_str(), O_RDWR) >= 0) _exit(WRITABLE);
        const int fd = open(name.c_str(), O_RDONLY);
        if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) _exit(NOT_READABLE);
        const files::Lock held = files::take_lock(name);
        close(fd);
        const files::Lock free = files::take_lock(name);
        files::release_lock();
        _exit(10 * static_cast<int>(held) + static_cast<int>(free));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status),
              10 * static_cast<int>(files::Lock::Busy) + static_cast<int>(files::Lock::Taken))
        << "100: no user nobody, 101: the lock file is writable, 102: it cannot be read and locked";
}

}  // namespace
