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

// A new or a regular file is written under "<name>.tmp" beside it, and so is a link: it is not followed
// (the caller refuses it); a device is written directly. The temporary file is created new, never through
// a link standing under its name, and the file the link leads to stays as it was.
TEST_F(FilePlacement, PlacementOfAResultFile) {
    const std::string erg = (dir / "B.ERG").string();
    files::Placement p = files::placement(erg + "  ");
    EXPECT_EQ(p.target, erg);
    EXPECT_EQ(p.temporary, erg + ".tmp");
    EXPECT_FALSE(files::is_link(erg));

    fs::create_directory(dir / "ablage");
    std::ofstream(dir / "ablage" / "B.ERG") << "alt\n";
    fs::create_symlink("ablage/B.ERG", dir / "L.ERG");
    p = files::placement((dir / "L.ERG").string());
    EXPECT_EQ(p.target, (dir / "L.ERG").string());
    EXPECT_EQ(p.temporary, p.target + ".tmp");
    EXPECT_TRUE(files::is_link(p.target));

    p = files::placement("/dev/null");
    EXPECT_EQ(p.target, "/dev/null");
    EXPECT_TRUE(p.temporary.empty());

    // A link under the temporary name, to an existing file and to none: it goes, and what it leads to is
    // neither written nor created.
    for (const char* leadsTo : {"ablage/B.ERG", "ablage/NEU"}) {
        SCOPED_TRACE(leadsTo);
        fs::create_symlink(leadsTo, dir / "B.ERG.tmp");
        const int fd = files::create_temporary(erg + ".tmp");
        ASSERT_GE(fd, 0);
        EXPECT_EQ(write(fd, "neu\n", 4), 4);
        close(fd);
        EXPECT_FALSE(fs::is_symlink(dir / "B.ERG.tmp"));
        EXPECT_FALSE(fs::exists(dir / "ablage" / "NEU"));
        std::ifstream in(dir / "ablage" / "B.ERG");
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "alt");
        fs::remove(dir / "B.ERG.tmp");
    }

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

// The files of a folder with their contents (a folder or a link among them with none).
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir)) {
        m[e.path().filename().string()];
        if (!e.is_regular_file() || e.is_symlink()) continue;
        std::ifstream in(e.path());
        m[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return m;
}

// The old set of the tests below: a report, a picture the new set replaces and one it removes (a stale
// picture); the new set has a report, two pictures (the second without an old file) and a table. Without
// a report (screen output mode) the new set removes the old one.
const std::map<std::string, std::string> OLD_SET = {
    {"B_01.png", "alt 1"}, {"B_03.png", "alt 3"}, {"B.ERG", "alt B"}};
const std::map<std::string, std::string> NEW_SET = {{"B_01.png", "neu B_01.png"},
                                                    {"B_02.png", "neu B_02.png"},
                                                    {"B.TAB", "neu B.TAB"},
                                                    {"B.ERG", "neu B.ERG"}};

// Lays out the old set (unless `oldSet` is false: the folder stays as it is) and stages the new one (the
// report staged last, as the program does).
void stage_new_set(const fs::path& dir, bool report = true, bool oldSet = true) {
    if (oldSet) {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& [name, content] : OLD_SET) std::ofstream(dir / name) << content;
    }
    files::begin_set((dir / "B.ERG").string());
    for (const std::string n : {"B.TAB", "B_01.png", "B_02.png", "B.ERG"}) {
        if (n == "B.ERG" && !report) continue;
        const files::Placement p = files::placement((dir / n).string());
        std::ofstream(p.temporary) << "neu " << n;
        files::stage(p);
    }
    files::stage_removal((dir / "B_03.png").string());
    if (!report) files::stage_removal((dir / "B.ERG").string());
}

// The set put in place whole, the old files gone; and a check or a rename that fails at any file leaves
// every old file as it was, no new file and no temporary, backup or marker file, the file and the cause
// named: a rename or a move aside that fails, an old file this run may not remove, a link or a folder
// under a name of the set, and a folder under a name the set uses beside one (a backup, a marker).
TEST_F(FilePlacement, SetPutInPlaceWholeOrNotAtAll) {
    enum Make { Seam, Link, Folder };
    const struct {
        const char* fail;  // TALVOR_TEST_FAIL, or the name to make a link or a folder
        Make make;
        const char* file;
        files::SetFault fault;
    } cases[] = {
        {"rename:B_01.png", Seam, "B_01.png", files::SetFault::Rename},
        {"rename:B_02.png", Seam, "B_02.png", files::SetFault::Rename},
        {"rename:B.ERG", Seam, "B.ERG", files::SetFault::Rename},
        {"aside:B_03.png", Seam, "B_03.png", files::SetFault::Rename},
        {"aside:B.ERG", Seam, "B.ERG", files::SetFault::Rename},
        {"keep:B_03.png", Seam, "B_03.png", files::SetFault::Kept},
        {"keep:B.ERG", Seam, "B.ERG", files::SetFault::Kept},
        {"B.TAB", Link, "B.TAB", files::SetFault::Link},
        {"B.TAB", Folder, "B.TAB", files::SetFault::Obstacle},
        {"B.ERG.alt.tmp", Folder, "B.ERG.alt.tmp", files::SetFault::Obstacle},
        {"B_03.png.alt.tmp", Folder, "B_03.png.alt.tmp", files::SetFault::Obstacle},
        {"B_02.png.neu.tmp", Folder, "B_02.png.neu.tmp", files::SetFault::Obstacle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fail);
        stage_new_set(dir);
        auto before = OLD_SET;
        if (c.make == Seam) {
            setenv("TALVOR_TEST_FAIL", c.fail, 1);
        } else {
            if (c.make == Link) fs::create_symlink("anderswo", dir / c.fail);
            if (c.make == Folder) fs::create_directory(dir / c.fail);
            before[c.fail] = "";
        }
        files::SetFailure failed;
        EXPECT_FALSE(files::put_staged_in_place(failed));
        unsetenv("TALVOR_TEST_FAIL");
        EXPECT_EQ(fs::path(failed.file).filename().string(), c.file);
        EXPECT_EQ(failed.fault, c.fault);
        EXPECT_EQ(contents(dir), before);
        EXPECT_FALSE(fs::exists(dir / "anderswo"));
    }
    stage_new_set(dir);
    files::SetFailure failed;
    ASSERT_TRUE(files::put_staged_in_place(failed));
    EXPECT_EQ(contents(dir), NEW_SET);
    // Nothing staged: nothing done.
    ASSERT_TRUE(files::put_staged_in_place(failed));
    EXPECT_EQ(contents(dir), NEW_SET);
}

// A sync of the folder that fails once the set stands: the new set is in place, but its renames may not
// be on disk, so the old files stay under their backup names and the markers stay, the folder named. The
// next run's recovery removes them only once its own sync of the folder succeeds; a run whose recovery
// could not sync them away removes them with its own set, once that set is on disk.
TEST_F(FilePlacement, SetWhoseFolderCannotBeSyncedKeepsTheOldFilesAside) {
    stage_new_set(dir);
    setenv("TALVOR_TEST_FAIL", "sync-folder", 1);
    files::SetFailure failed;
    EXPECT_FALSE(files::put_staged_in_place(failed));
    EXPECT_EQ(failed.file, dir.string());
    EXPECT_EQ(failed.fault, files::SetFault::Unsynced);
    auto standing = NEW_SET;
    for (const auto& [name, content] : OLD_SET) standing[name + ".alt.tmp"] = content;
    standing["B_02.png.neu.tmp"] = standing["B.TAB.neu.tmp"] = "";
    EXPECT_EQ(contents(dir), standing);

    std::vector<std::string> others = {(dir / "B.TAB").string()};
    for (const char* pic : {"B_01.png", "B_02.png", "B_03.png"}) others.push_back((dir / pic).string());
    const std::vector<std::string> reports = {(dir / "B.ERG").string(), (dir / "B.erg").string()};
    files::recover_set(reports, others);
    EXPECT_EQ(contents(dir), standing) << "the folder still cannot be synced";
    unsetenv("TALVOR_TEST_FAIL");
    files::recover_set(reports, others);
    EXPECT_EQ(contents(dir), NEW_SET);

    stage_new_set(dir);
    setenv("TALVOR_TEST_FAIL", "sync-folder", 1);
    EXPECT_FALSE(files::put_staged_in_place(failed));
    files::recover_set(reports, others);
    unsetenv("TALVOR_TEST_FAIL");
    stage_new_set(dir, true, false);
    EXPECT_TRUE(files::put_staged_in_place(failed));
    EXPECT_EQ(contents(dir), NEW_SET);
}

// A run killed outright (SIGKILL) at any point of putting its set in place, and the next run's recovery:
// before the report's rename every old file returns and every new one goes; from the report's rename on
// the new set stands. No temporary, backup or marker file stays. Without a report (screen output mode)
// the stand-in of the report decides alike.
TEST_F(FilePlacement, SetKilledWhilePutInPlaceIsRecoveredWhole) {
    const struct {
        const char* point;
        bool report;
        bool newSet;
    } cases[] = {
        {"remove:B_03.png", true, false},  {"rename:B.TAB", true, false}, {"rename:B_02.png", true, false},
        {"rename:B.ERG", true, false},     {"placed", true, true},        {"remove:B.ERG", false, false},
        {"rename:B_02.png", false, false}, {"placed", false, true},
    };
    auto screenSet = NEW_SET;
    screenSet.erase("B.ERG");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.point) + (c.report ? "" : " without a report"));
        const pid_t pid = fork();
        if (pid == 0) {
            stage_new_set(dir, c.report);
            setenv("TALVOR_TEST_SIGNAL", (std::string(c.point) + ":9").c_str(), 1);
            files::SetFailure failed;
            (void)files::put_staged_in_place(failed);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        std::vector<std::string> others = {(dir / "B.TAB").string()};
        for (const char* pic : {"B_01.png", "B_02.png", "B_03.png"}) others.push_back((dir / pic).string());
        files::recover_set({(dir / "B.ERG").string(), (dir / "B.erg").string()}, others);
        EXPECT_EQ(contents(dir), c.newSet ? (c.report ? NEW_SET : screenSet) : OLD_SET);
    }
}

}  // namespace
