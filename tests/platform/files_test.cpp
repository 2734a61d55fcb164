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

// Lays out an old set (none: the folder stays as it is) and stages the new one (the report staged last,
// as the program does), each file holding `word` and its name.
void stage_new_set(const fs::path& dir, bool report = true,
                   const std::map<std::string, std::string>* oldSet = &OLD_SET,
                   const std::string& word = "neu") {
    if (oldSet != nullptr) {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& [name, content] : *oldSet) std::ofstream(dir / name) << content;
    }
    files::begin_set((dir / "B.ERG").string());
    for (const std::string n : {"B.TAB", "B_01.png", "B_02.png", "B.ERG"}) {
        if (n == "B.ERG" && !report) continue;
        const files::Placement p = files::placement((dir / n).string());
        std::ofstream(p.temporary) << word << " " << n;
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
    const std::string mark = "." + files::run_mark();
    const struct {
        std::string fail;  // TALVOR_TEST_FAIL, or the name to make a link or a folder
        Make make;
        std::string file;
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
        {"B.ERG" + mark + ".alt.tmp", Folder, "B.ERG" + mark + ".alt.tmp", files::SetFault::Obstacle},
        {"B_03.png" + mark + ".alt.tmp", Folder, "B_03.png" + mark + ".alt.tmp", files::SetFault::Obstacle},
        {"B_02.png" + mark + ".neu.tmp", Folder, "B_02.png" + mark + ".neu.tmp", files::SetFault::Obstacle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fail);
        stage_new_set(dir);
        auto before = OLD_SET;
        if (c.make == Seam) {
            setenv("TALVOR_TEST_FAIL", c.fail.c_str(), 1);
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

// The names of the set of the tests above, for the recovery.
files::SetNames set_names(const fs::path& dir) {
    files::SetNames names;
    names.reports = {(dir / "B.ERG").string(), (dir / "B.erg").string()};
    names.others = {(dir / "B.TAB").string()};
    names.picture = [](std::string_view file) {
        return file.size() == 8 && file.starts_with("B_") && file.ends_with(".png");
    };
    return names;
}

// A sync of the folder that fails once the set stands (EIO): the new set is in place, but its renames may
// not be on disk, so the old files stay under their backup names and the markers stay, the folder named.
// The next run's recovery removes them only once its own sync of the folder succeeds; while it cannot, it
// touches nothing and says so (the run is refused). A file system that does not sync folders at all
// (EINVAL) is no failure: the set stands and nothing is left beside it.
TEST_F(FilePlacement, SetWhoseFolderCannotBeSyncedKeepsTheOldFilesAside) {
    stage_new_set(dir);
    setenv("TALVOR_TEST_FAIL", "sync-folder", 1);
    files::SetFailure failed;
    EXPECT_FALSE(files::put_staged_in_place(failed));
    EXPECT_EQ(failed.file, dir.string());
    EXPECT_EQ(failed.fault, files::SetFault::Unsynced);
    // Every marker names the new file under its target and the old file it found there, by device and
    // inode ("-" for none: the removed picture has no new file, a new picture or table no old one).
    const auto identity = [&](const std::string& name) {
        struct stat st {};
        if (stat((dir / name).c_str(), &st) != 0) return std::string("-");
        return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    };
    auto standing = NEW_SET;
    for (const auto& [name, content] : OLD_SET) standing[files::backup_name(name)] = content;
    for (const std::string name : {"B.TAB", "B_01.png", "B_02.png", "B.ERG", "B_03.png"})
        standing[files::marker_name(name)] = identity(name) + " " + identity(files::backup_name(name)) + "\n";
    EXPECT_EQ(contents(dir), standing);

    std::string concerned;
    EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Unsynced);
    EXPECT_EQ(concerned, dir.string());
    EXPECT_EQ(contents(dir), standing) << "the folder still cannot be synced";
    unsetenv("TALVOR_TEST_FAIL");
    EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Done);
    EXPECT_EQ(contents(dir), NEW_SET);

    stage_new_set(dir);
    setenv("TALVOR_TEST_FAIL", "sync-folder:einval", 1);
    EXPECT_TRUE(files::put_staged_in_place(failed));
    unsetenv("TALVOR_TEST_FAIL");
    EXPECT_EQ(contents(dir), NEW_SET);
}

// A run of its own (a child process) that stages the new set over the old one and is killed outright
// (SIGKILL) at the named point of putting it in place.
bool killed_while_put_in_place(const fs::path& dir, const std::string& point, bool report = true,
                               const std::map<std::string, std::string>& oldSet = OLD_SET) {
    const pid_t pid = fork();
    if (pid == 0) {
        stage_new_set(dir, report, &oldSet);
        setenv("TALVOR_TEST_SIGNAL", (point + ":9").c_str(), 1);
        files::SetFailure failed;
        (void)files::put_staged_in_place(failed);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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
        ASSERT_TRUE(killed_while_put_in_place(dir, c.point, c.report));
        std::string concerned;
        EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Done);
        EXPECT_EQ(contents(dir), c.newSet ? (c.report ? NEW_SET : screenSet) : OLD_SET);
    }
}

// A run killed outright while it put its set in place, wherever, and another run of the name that put
// its own set in place after it, over the killed run's files (a run that differs in lock support does):
// the next run's recovery leaves that set as it stands and removes what the killed run left, its old
// files too, which belong to no set that stands; also where the killed run had only moved a stale picture
// aside and found an old file under every name the other run took. (Without the other run, the same
// leftovers bring back the old set: the test above.)
TEST_F(FilePlacement, RecoveryLeavesTheSetAnotherRunPlacedSince) {
    auto everyName = OLD_SET;
    everyName["B.TAB"] = "alt T";
    everyName["B_02.png"] = "alt 2";
    const struct {
        const char* point;
        const std::map<std::string, std::string>& oldSet;
    } cases[] = {{"remove:B_03.png", OLD_SET}, {"rename:B.TAB", OLD_SET},   {"rename:B_02.png", OLD_SET},
                 {"rename:B.ERG", OLD_SET},    {"rename:B.TAB", everyName}, {"rename:B.ERG", everyName}};
    std::map<std::string, std::string> other;
    for (const auto& [name, content] : NEW_SET) other[name] = "andere " + name;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.point) + (&c.oldSet == &OLD_SET ? "" : ", an old file under every name"));
        ASSERT_TRUE(killed_while_put_in_place(dir, c.point, true, c.oldSet));
        stage_new_set(dir, true, nullptr, "andere");
        files::SetFailure failed;
        ASSERT_TRUE(files::put_staged_in_place(failed)) << failed.file;
        std::string concerned;
        EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Done);
        EXPECT_EQ(contents(dir), other);
    }
}

// The recovery decides each run's files apart, found by listing the folder:
// - files without a mark (left by an earlier version of the program) are recovered like any others;
// - a run still at work (its mark a live process of the program, here a child of the test) keeps its
//   temporary files, and while it has old files aside the recovery refuses, touching nothing (Busy); a
//   live process of another program under the mark (the id used again) is no run;
// - an old file that cannot return (a folder now under its name) is named, and the report's temporary file
//   stays for the next attempt (Incomplete);
// - a folder that cannot be listed is named, and nothing is touched (Unlisted).
TEST_F(FilePlacement, RecoveryOfEachRunApart) {
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    const std::string live = "." + std::to_string(child);
    std::string concerned;
    const auto lay_out = [&](const std::map<std::string, std::string>& files) {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& [name, content] : files) std::ofstream(dir / name) << content;
    };
    // An unfinished set of an earlier version: the old report returns, the new picture goes.
    lay_out({{"B.ERG", "neu"},
             {"B.ERG.alt.tmp", "alt"},
             {"B.ERG.tmp", ""},
             {"B_02.png", "neu 2"},
             {"B_02.png.neu.tmp", ""},
             {"B_07.png.tmp", "halb"},
             {"B_7.png.tmp", "fremd"}});
    EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Done);
    EXPECT_EQ(contents(dir),
              (std::map<std::string, std::string>{{"B.ERG", "alt"}, {"B_7.png.tmp", "fremd"}}));

    // A live run's temporary files stay, a dead one's go.
    const std::map<std::string, std::string> working = {
        {"B.ERG", "alt"}, {"B.ERG" + live + ".tmp", "halb"}, {"B_01.png" + live + ".tmp", "halb"}};
    auto withDead = working;
    withDead["B.TAB.999999999.tmp"] = "tot";
    lay_out(withDead);
    EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Done);
    EXPECT_EQ(contents(dir), working);
    // ... and while it puts its set in place, the recovery waits for it.
    auto putting = working;
    putting["B_01.png" + live + ".alt.tmp"] = "alt 1";
    lay_out(putting);
    EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Busy);
    EXPECT_EQ(contents(dir), putting);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Under the id of a live process of another program (the test's parent), a killed run's set goes back.
    lay_out({{"B.ERG", "neu"},
             {"B.ERG." + std::to_string(getppid()) + ".alt.tmp", "alt"},
             {"B.ERG." + std::to_string(getppid()) + ".tmp", ""}});
    EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Done);
    EXPECT_EQ(contents(dir), (std::map<std::string, std::string>{{"B.ERG", "alt"}}));

    lay_out({{"B.ERG.999999998.alt.tmp", "alt"}, {"B.ERG.999999998.tmp", "neu"}});
    fs::create_directory(dir / "B.ERG");
    std::ofstream(dir / "B.ERG" / "x") << "x";
    EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Incomplete);
    EXPECT_EQ(concerned, (dir / "B.ERG").string());
    EXPECT_TRUE(fs::exists(dir / "B.ERG.999999998.tmp"));

    lay_out({{"B.ERG", "neu"}, {"B.ERG.alt.tmp", "alt"}, {"B.ERG.tmp", ""}});
    setenv("TALVOR_TEST_FAIL", "list:recover", 1);
    EXPECT_EQ(files::recover_set(set_names(dir), concerned), files::Recovery::Unlisted);
    unsetenv("TALVOR_TEST_FAIL");
    EXPECT_EQ(concerned, dir.string());
    EXPECT_EQ(contents(dir).size(), 3u);
}

}  // namespace
