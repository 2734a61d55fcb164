// Where a result file is written, and the lock on the results: the file system's own answers in a fresh
// directory.
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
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

// A new or a regular file is written under "<name>.tmp" beside it; a link is followed to the file it
// leads to, so that the link stays; a device is written directly.
TEST_F(FilePlacement, PlacementOfAResultFile) {
    const std::string erg = (dir / "B.ERG").string();
    files::Placement p = files::placement(erg + "  ");
    EXPECT_EQ(p.target, erg);
    EXPECT_EQ(p.temporary, erg + ".tmp");

    fs::create_directory(dir / "ablage");
    std::ofstream(dir / "ablage" / "B.ERG") << "alt\n";
    fs::create_symlink("ablage/B.ERG", dir / "L.ERG");
    p = files::placement((dir / "L.ERG").string());
    EXPECT_EQ(fs::path(p.target), fs::canonical(dir / "ablage" / "B.ERG"));
    EXPECT_EQ(p.temporary, p.target + ".tmp");

    p = files::placement("/dev/null");
    EXPECT_EQ(p.target, "/dev/null");
    EXPECT_TRUE(p.temporary.empty());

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
    EXPECT_EQ(files::take_lock((dir / "FEHLT" / "B.ERG.lock").string()), files::Lock::Unavailable);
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
// held on it by another open is busy.
TEST_F(FilePlacement, LockFileThatCanOnlyBeRead) {
    const std::string name = (dir / "B.ERG.lock").string();
    std::ofstream(name).close();
    fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int fd = open(name.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(files::take_lock(name), files::Lock::Busy);
    close(fd);
    EXPECT_EQ(files::take_lock(name), files::Lock::Taken);
}

// A set of three files, two with an old file and one new: put in place whole, the old files gone; and a
// rename that fails at any file, or an old file that cannot be moved aside, leaves every old file as it
// was, no new file and no temporary or backup file. A backup left by a run killed outright returns where
// its new file never came.
TEST_F(FilePlacement, SetPutInPlaceWholeOrNotAtAll) {
    const std::vector<std::string> names = {"B_01.png", "B_02.png", "B.ERG"};
    const auto prepare = [&] {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        std::ofstream(dir / "B_01.png") << "alt 1";
        std::ofstream(dir / "B.ERG") << "alt B";
        for (const std::string& n : names) {
            const files::Placement p = files::placement((dir / n).string());
            std::ofstream(p.temporary) << "neu " << n;
            files::stage(p);
        }
    };
    const auto contents = [&] {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path());
            m[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return m;
    };
    const std::map<std::string, std::string> before = {{"B_01.png", "alt 1"}, {"B.ERG", "alt B"}};
    for (const char* point :
         {"rename:B_01.png", "rename:B_02.png", "rename:B.ERG", "aside:B_01.png", "aside:B.ERG"}) {
        SCOPED_TRACE(point);
        prepare();
        setenv("TALVOR_TEST_FAIL", point, 1);
        std::string failed;
        EXPECT_FALSE(files::put_staged_in_place(failed));
        unsetenv("TALVOR_TEST_FAIL");
        EXPECT_EQ(fs::path(failed).filename().string(),
                  std::string(point).substr(std::string(point).find(':') + 1));
        EXPECT_EQ(contents(), before);
    }
    prepare();
    std::string failed;
    ASSERT_TRUE(files::put_staged_in_place(failed));
    EXPECT_EQ(contents(),
              (std::map<std::string, std::string>{
                  {"B_01.png", "neu B_01.png"}, {"B_02.png", "neu B_02.png"}, {"B.ERG", "neu B.ERG"}}));

    // Left aside by a killed run: the old file returns where the target is missing, and goes where the new
    // file stands.
    std::ofstream(dir / "B.TAB.alt.tmp") << "alt T";
    std::ofstream(dir / "B.ERG.alt.tmp") << "alt B";
    files::recover_stale_backup((dir / "B.TAB").string());
    files::recover_stale_backup((dir / "B.ERG").string());
    const auto now = contents();
    EXPECT_EQ(now.at("B.TAB"), "alt T");
    EXPECT_EQ(now.at("B.ERG"), "neu B.ERG");
    EXPECT_EQ(now.count("B.TAB.alt.tmp") + now.count("B.ERG.alt.tmp"), 0u);
}

}  // namespace
