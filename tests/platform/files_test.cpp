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
#include <string>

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

}  // namespace
