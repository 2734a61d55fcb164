// The result set of an example in a fresh directory: its files put in place together or not at all, and
// the recovery of what runs killed outright left beside them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/set_marker.h"
#include "support/temporary_dir.h"

namespace {

namespace fs = std::filesystem;
namespace files = talvor::files;

class SetFiles : public ::testing::Test {
  protected:
    talvor::testing::TemporaryDir folder{"talvor_set"};
    const fs::path& dir = folder.path();
};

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
// as the program does), each file holding `word` and its name. Without a table the set leaves its name
// empty, as the program does where none is asked for; without pictures it removes the pictures of the
// earlier set, as a refused data file does.
void stage_new_set(const fs::path& dir, bool report = true,
                   const std::map<std::string, std::string>* oldSet = &OLD_SET,
                   const std::string& word = "neu", bool table = true, bool pictures = true) {
    if (oldSet != nullptr) {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const auto& [name, content] : *oldSet) std::ofstream(dir / name) << content;
    }
    files::begin_set((dir / "B.ERG").string());
    if (!table) files::stage_absence((dir / "B.TAB").string());
    for (const std::string n : {"B.TAB", "B_01.png", "B_02.png", "B.ERG"}) {
        if ((n == "B.ERG" && !report) || (n == "B.TAB" && !table)) continue;
        if (n.ends_with(".png") && !pictures) {
            files::stage_removal((dir / n).string());
            continue;
        }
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
// under a name of the set, a folder under a name the set uses beside one (a backup, the marker or its
// draft), and a marker that cannot be put on disk before the first rename (its own sync or the folder's).
TEST_F(SetFiles, PutInPlaceWholeOrNotAtAll) {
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
        {"B.ERG" + mark + ".neu.tmp", Folder, "B.ERG" + mark + ".neu.tmp", files::SetFault::Obstacle},
        {"B.ERG" + mark + ".vor.tmp", Folder, "B.ERG" + mark + ".vor.tmp", files::SetFault::Obstacle},
        {"sync:B.ERG" + mark + ".vor.tmp", Seam, "B.ERG" + mark + ".neu.tmp", files::SetFault::Rename},
        {"sync-folder:marker", Seam, "B.ERG" + mark + ".neu.tmp", files::SetFault::Rename},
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

// The files of the folder without the note of the old files kept that this process's recovery wrote beside
// the set, which must name each of `kept` once, as it stands, and nothing else (none kept: no note).
std::map<std::string, std::string> without_note(const fs::path& dir, std::vector<std::string> kept) {
    auto standing = contents(dir);
    const std::string note = files::note_name("B.ERG");
    if (kept.empty()) {
        EXPECT_FALSE(standing.contains(note));
        return standing;
    }
    std::vector<files::NotedFile> noted;
    EXPECT_TRUE(files::read_note((dir / note).string(), noted));
    std::vector<std::string> named;
    for (const files::NotedFile& n : noted) {
        named.push_back((dir / n.file).string());
        struct stat st {};
        EXPECT_EQ(lstat((dir / n.file).c_str(), &st), 0) << n.file;
        EXPECT_TRUE(files::describes(n.id, st)) << n.file;
    }
    std::sort(named.begin(), named.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(named, kept);
    standing.erase(note);
    return standing;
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
TEST_F(SetFiles, FolderThatCannotBeSyncedKeepsTheOldFilesAside) {
    stage_new_set(dir);
    setenv("TALVOR_TEST_FAIL", "sync-folder", 1);
    files::SetFailure failed;
    const unsigned long long before = files::marker_clock();
    EXPECT_FALSE(files::put_staged_in_place(failed));
    EXPECT_EQ(failed.file, dir.string());
    EXPECT_EQ(failed.fault, files::SetFault::Unsynced);
    // The marker of the set, beside the report, names for every name the set changes the new file and the
    // old file it found there, by device and inode ("-" for none: the removed picture has no new file, a
    // new picture or table no old one), the removal first and the report last, and when the run began to
    // put its set in place.
    const auto identity = [&](const std::string& name) {
        struct stat st {};
        if (stat((dir / name).c_str(), &st) != 0) return std::string("-");
        return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    };
    const std::string marker = files::marker_name("B.ERG");
    const files::MarkerRead read = files::read_marker((dir / marker).string());
    ASSERT_EQ(read.form, files::MarkerForm::Set);
    EXPECT_EQ(read.set.report, "B.ERG");
    EXPECT_GE(read.set.begun, before);
    EXPECT_LE(read.set.begun, files::marker_clock());
    std::string named, expected;
    const auto text = [](const files::Identity& id) {
        return id.named ? std::to_string(id.device) + ":" + std::to_string(id.inode) : std::string("-");
    };
    for (const files::MarkedName& n : read.set.names) {
        named += n.file + " " + text(n.made) + " " + text(n.found) + "\n";
        // With the size and the times, which tell a file saved again under a used inode from this one.
        struct stat st {};
        if (n.made.named) {
            EXPECT_TRUE(lstat((dir / n.file).c_str(), &st) == 0 && files::describes(n.made, st)) << n.file;
        }
        if (n.found.named) {
            EXPECT_TRUE(lstat((dir / files::backup_name(n.file)).c_str(), &st) == 0 &&
                        files::describes(n.found, st))
                << n.file;
        }
    }
    for (const std::string name : {"B_03.png", "B.TAB", "B_01.png", "B_02.png", "B.ERG"})
        expected += name + " " + identity(name) + " " + identity(files::backup_name(name)) + "\n";
    EXPECT_EQ(named, expected);
    auto standing = NEW_SET;
    for (const auto& [name, content] : OLD_SET) standing[files::backup_name(name)] = content;
    standing[marker] = contents(dir)[marker];
    EXPECT_EQ(contents(dir), standing);

    files::Recovered recovered;
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Unsynced);
    EXPECT_EQ(recovered.folder, dir.string());
    EXPECT_EQ(contents(dir), standing) << "the folder still cannot be synced";
    unsetenv("TALVOR_TEST_FAIL");
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), NEW_SET);

    stage_new_set(dir);
    setenv("TALVOR_TEST_FAIL", "sync-folder:einval", 1);
    EXPECT_TRUE(files::put_staged_in_place(failed));
    unsetenv("TALVOR_TEST_FAIL");
    EXPECT_EQ(contents(dir), NEW_SET);
}

// Runs `work` in a process of its own, as a run of the program: true when it was killed outright
// (SIGKILL), its process id in `mark`.
bool killed_in_a_run(const std::function<void()>& work, pid_t* mark = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        work();
        _exit(0);
    }
    if (mark != nullptr) *mark = pid;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A run of its own that stages the new set over the old one (none: over what the folder holds) and is
// killed outright (SIGKILL) at the named point of putting it in place. Its process id in `mark`.
bool killed_while_put_in_place(const fs::path& dir, const std::string& point, bool report = true,
                               const std::map<std::string, std::string>* oldSet = &OLD_SET, bool table = true,
                               pid_t* mark = nullptr) {
    return killed_in_a_run(
        [&] {
            stage_new_set(dir, report, oldSet, "neu", table);
            setenv("TALVOR_TEST_SIGNAL", (point + ":9").c_str(), 1);
            files::SetFailure failed;
            (void)files::put_staged_in_place(failed);
        },
        mark);
}

// A recovery in a run of its own, killed outright (SIGKILL) at its sync of the folder, with the old files
// back and nothing removed yet: true when it was.
bool recovery_killed_at_its_sync(const fs::path& dir) {
    return killed_in_a_run([&] {
        setenv("TALVOR_TEST_SIGNAL", "sync-folder:recover:9", 1);
        files::Recovered r;
        (void)files::recover_set(set_names(dir), r);
    });
}

// The old files that the run of `mark` left aside, by the name of their file: "<file>.<mark>.alt.tmp".
std::map<std::string, std::string> aside_of(const fs::path& dir, pid_t mark) {
    const std::string suffix = "." + std::to_string(mark) + ".alt.tmp";
    std::map<std::string, std::string> aside;
    for (const auto& [name, content] : contents(dir))
        if (name.ends_with(suffix)) aside[name.substr(0, name.size() - suffix.size())] = content;
    return aside;
}

// A run killed outright (SIGKILL) at every point of putting its set in place, and the next run's recovery:
// before the report's rename every old file returns and every new one goes (also where the run was killed
// with its marker's draft created and nothing written to it, or before the marker's folder sync); from the
// report's rename on the new set stands. No temporary, backup or marker file stays. Without a report
// (screen output mode) the stand-in of the report decides alike.
TEST_F(SetFiles, RunKilledWhilePuttingItInPlaceIsUndone) {
    const std::vector<std::string> withReport = {
        "marker",          "sync-folder:marker", "remove:B_03.png", "aside:B_03.png", "rename:B.TAB",
        "rename:B_01.png", "aside:B_01.png",     "rename:B_02.png", "rename:B.ERG",   "aside:B.ERG",
        "placed",          "sync-folder",        "verify"};
    const std::vector<std::string> withoutReport = {
        "marker",       "remove:B_03.png", "aside:B_03.png", "remove:B.ERG",    "aside:B.ERG",
        "rename:B.TAB", "rename:B_01.png", "aside:B_01.png", "rename:B_02.png", "placed"};
    auto screenSet = NEW_SET;
    screenSet.erase("B.ERG");
    for (const bool report : {true, false})
        for (const std::string& point : report ? withReport : withoutReport) {
            SCOPED_TRACE(point + (report ? "" : " without a report"));
            const bool newSet = point == "placed" || point == "sync-folder" || point == "verify";
            ASSERT_TRUE(killed_while_put_in_place(dir, point, report));
            files::Recovered recovered;
            EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
            EXPECT_EQ(contents(dir), newSet ? (report ? NEW_SET : screenSet) : OLD_SET);
            EXPECT_TRUE(recovered.kept.empty());
        }
}

// A run killed outright while it put its set in place, wherever, and another run of the name that put its
// own set in place after it, over the killed run's files (a run that differs in lock support, or one let in
// by a lock file removed by hand), in any output mode: with a report and a table; in screen output mode
// with a table, which removes the old report; in screen output mode without a table. The next run's
// recovery leaves that set as it stands: no old file returns over it, nor to a name it left empty. Whether
// another set stood or a user changed the names cannot be told apart, so nothing is removed on a guess:
// every old file the killed run had moved aside stays under a name a user sees, and the recovery names
// them. The first two cases are a killed run that asks for no table, with the set in screen output mode with
// a table after it: killed with its report aside and every other file in place, and killed with the old
// table and the stale picture aside before its first picture. The last two leave the set since empty: the
// run killed with every old file aside and its new files in place but its report, and then a refused data
// file in screen output mode, which removes the pictures and the table, and has no report; the names the
// killed run had filled are empty, and that too is a set that stood. (Without the other run, the same
// leftovers bring back the old set: the test above.)
TEST_F(SetFiles, RecoveryLeavesTheSetAnotherRunPlacedSince) {
    auto everyName = OLD_SET;
    everyName["B.TAB"] = "alt T";
    everyName["B_02.png"] = "alt 2";
    const struct {
        const char* point;
        bool table;  // the killed run writes a table
        const std::map<std::string, std::string>& oldSet;
        bool otherReport, otherTable, otherPictures;  // the set placed since has a report, a table, pictures
    } cases[] = {
        {"aside:B.ERG", false, everyName, false, true, true},
        {"rename:B_01.png", false, everyName, false, true, true},
        {"aside:B.ERG", true, OLD_SET, false, false, true},
        {"remove:B_03.png", true, OLD_SET, true, true, true},
        {"rename:B.TAB", true, OLD_SET, true, true, true},
        {"rename:B_02.png", true, OLD_SET, true, true, true},
        {"rename:B.ERG", true, OLD_SET, true, true, true},
        {"rename:B.TAB", true, everyName, true, true, true},
        {"rename:B.ERG", true, everyName, true, true, true},
        {"aside:B_01.png", true, everyName, false, true, true},
        {"aside:B.ERG", true, OLD_SET, false, false, false},
        {"aside:B.ERG", true, everyName, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.point) + (c.table ? "" : " without a table") +
                     (&c.oldSet == &OLD_SET ? "" : ", an old file under every name") + "; then a set" +
                     (c.otherReport ? "" : " without a report") + (c.otherTable ? "" : " without a table") +
                     (c.otherPictures ? "" : " without pictures"));
        pid_t killed = 0;
        ASSERT_TRUE(killed_while_put_in_place(dir, c.point, true, &c.oldSet, c.table, &killed));
        const auto aside = aside_of(dir, killed);
        stage_new_set(dir, c.otherReport, nullptr, "andere", c.otherTable, c.otherPictures);
        files::SetFailure failed;
        ASSERT_TRUE(files::put_staged_in_place(failed)) << failed.file;
        std::map<std::string, std::string> expected;
        for (const auto& [name, content] : NEW_SET)
            if ((c.otherReport || name != "B.ERG") && (c.otherTable || name != "B.TAB") &&
                (c.otherPictures || !name.ends_with(".png")))
                expected[name] = "andere " + name;
        std::vector<std::string> kept;
        for (const auto& [name, content] : aside) {
            const std::string visible = files::kept_name(name, std::to_string(killed));
            expected[visible] = content;
            kept.push_back((dir / visible).string());
        }
        files::Recovered recovered;
        EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
        EXPECT_EQ(without_note(dir, kept), expected);
        std::sort(recovered.kept.begin(), recovered.kept.end());
        EXPECT_EQ(recovered.kept, kept);
        EXPECT_FALSE(recovered.changed.empty());
    }
}

// A file's identity as a marker names it; none where nothing stands under the name.
files::Identity identity_of(const fs::path& file) {
    struct stat st {};
    if (lstat(file.c_str(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino};
}

// The recovery of an unfinished set, at its seams: the killed run (its mark that of no process) removed the
// old table or put a new one in its place, beside a report it had not yet renamed, and was killed with the
// old table in place, moved aside, or (a replacement) with its new table in place. Its marker is empty, cut
// short or whole, as the marker of the set beside the report or as the marker of the table alone that the
// version before wrote. Every case ends with the previous set whole and nothing beside it, but one: a
// marker that cannot be read whole touches no name (its run's temporary files go, and an old file aside
// returns only to an empty name), so where the killed run's new table stands the old one waits aside,
// named, with the marker, for the user to decide. Only a power cut under an earlier version leaves that.
TEST_F(SetFiles, OnlyAWholeMarkerTellsWhatARunPutInPlace) {
    enum class Form { Empty, Cut, Whole };
    enum class Stage { InPlace, Aside, Placed };
    const std::map<std::string, std::string> previous = {
        {"B.ERG", "alt B"}, {"B.TAB", "alt T"}, {"B_01.png", "alt 1"}};
    const std::string m = ".999999990";
    const auto text = [](const files::Identity& id) {
        return id.named ? std::to_string(id.device) + ":" + std::to_string(id.inode) : std::string("-");
    };
    for (bool ofTheSet : {true, false})
        for (Form form : {Form::Empty, Form::Cut, Form::Whole})
            for (bool removal : {true, false})
                for (Stage stage : {Stage::InPlace, Stage::Aside, Stage::Placed}) {
                    if (removal && stage == Stage::Placed) continue;
                    SCOPED_TRACE(std::string(ofTheSet ? "set" : "table") + " marker, form " +
                                 std::to_string(static_cast<int>(form)) +
                                 (removal ? ", removal" : ", replacement") + ", stage " +
                                 std::to_string(static_cast<int>(stage)));
                    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
                    for (const auto& [name, content] : previous) std::ofstream(dir / name) << content;
                    std::ofstream(dir / ("B.ERG" + m + ".tmp")) << "neu B";
                    if (!removal) std::ofstream(dir / ("B.TAB" + m + ".tmp")) << "neu T";
                    const files::Identity made = identity_of(dir / ("B.TAB" + m + ".tmp"));
                    const files::Identity found = identity_of(dir / "B.TAB");
                    if (stage != Stage::InPlace) fs::rename(dir / "B.TAB", dir / ("B.TAB" + m + ".alt.tmp"));
                    if (stage == Stage::Placed) fs::rename(dir / ("B.TAB" + m + ".tmp"), dir / "B.TAB");
                    std::string whole, marker = "B.TAB" + m + ".neu.tmp";
                    if (ofTheSet) {
                        files::SetMarker set;
                        set.begun = files::marker_clock();
                        set.report = "B.ERG";
                        set.names = {
                            {"B.TAB", made, found},
                            {"B.ERG", identity_of(dir / ("B.ERG" + m + ".tmp")), identity_of(dir / "B.ERG")}};
                        whole = files::marker_text(set);
                        marker = "B.ERG" + m + ".neu.tmp";
                    } else {
                        whole = text(made) + " " + text(found) + "\n";
                    }
                    const std::string written = form == Form::Whole ? whole
                                                : form == Form::Cut ? whole.substr(0, whole.size() / 2)
                                                                    : "";
                    std::ofstream(dir / marker) << written;

                    const bool kept = form != Form::Whole && stage == Stage::Placed;
                    files::Recovered recovered;
                    EXPECT_EQ(files::recover_set(set_names(dir), recovered),
                              kept ? files::Recovery::Incomplete : files::Recovery::Done);
                    auto standing = previous;
                    if (kept) {
                        EXPECT_EQ(recovered.blocked, std::vector<std::string>{(dir / "B.TAB").string()});
                        standing["B.TAB"] = "neu T";
                        standing["B.TAB" + m + ".alt.tmp"] = "alt T";
                        standing["B.ERG" + m + ".tmp"] = "neu B";
                        standing[marker] = written;
                    }
                    EXPECT_EQ(contents(dir), standing);
                }
}

// A marker cut short tells nothing of what its run put in place, so no name that holds a file is touched;
// an old file returns only to an empty name. Every name an old file cannot return to is named at once, so
// that the user clears them all before the next run (not one a run).
TEST_F(SetFiles, CutMarkerNamesEveryNameItBlocks) {
    auto everyName = OLD_SET;
    everyName["B.TAB"] = "alt T";
    everyName["B_02.png"] = "alt 2";
    pid_t killed = 0;
    ASSERT_TRUE(killed_while_put_in_place(dir, "rename:B.ERG", true, &everyName, true, &killed));
    const fs::path marker = dir / ("B.ERG." + std::to_string(killed) + ".neu.tmp");
    fs::resize_file(marker, fs::file_size(marker) / 2);
    files::Recovered recovered;
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Incomplete);
    EXPECT_EQ(recovered.blocked,
              (std::vector<std::string>{(dir / "B.TAB").string(), (dir / "B_01.png").string(),
                                        (dir / "B_02.png").string()}));
    EXPECT_EQ(contents(dir)["B_03.png"], "alt 3");
    EXPECT_EQ(aside_of(dir, killed).size(), 3u);
}

// The old files back reach the disk before the marker that tells of them goes, so that a power cut cannot
// keep the marker's removal and lose a rename back: a rename of the set that fails (EIO) takes the set back
// out, and the run killed at the sync of the folder that follows has every old file back under its name
// and its marker still there; so has a recovery killed at its sync after it put a killed run's old files
// back. The next recovery finds the previous set whole.
TEST_F(SetFiles, FolderIsSyncedBetweenTheRenamesBackAndTheMarkersRemoval) {
    const auto back_with_marker = [&](pid_t mark) {
        auto expected = OLD_SET;
        const std::string m = "." + std::to_string(mark);
        for (const auto& [name, content] : contents(dir))
            if (name.ends_with(m + ".tmp") || name.ends_with(m + ".neu.tmp")) expected[name] = content;
        EXPECT_EQ(contents(dir), expected);
        EXPECT_TRUE(expected.contains("B.ERG" + m + ".neu.tmp"));
    };
    pid_t run = 0;
    ASSERT_TRUE(killed_in_a_run(
        [&] {
            stage_new_set(dir);
            setenv("TALVOR_TEST_FAIL", "rename:B_02.png", 1);
            setenv("TALVOR_TEST_SIGNAL", "sync-folder:rollback:9", 1);
            files::SetFailure failed;
            (void)files::put_staged_in_place(failed);
        },
        &run));
    back_with_marker(run);
    files::Recovered recovered;
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), OLD_SET);

    pid_t killed = 0;
    ASSERT_TRUE(killed_while_put_in_place(dir, "rename:B.ERG", true, &OLD_SET, true, &killed));
    ASSERT_TRUE(recovery_killed_at_its_sync(dir));
    back_with_marker(killed);
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), OLD_SET);

    // An old file aside without any marker (an earlier version's) returns too, and the report's temporary
    // file that marks its set unfinished stays until the folder is synced: without it, a power cut could
    // keep the removal, lose the rename back, and leave the old file to be taken for one of a set that stood.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    for (const auto& [name, content] :
         std::map<std::string, std::string>{{"B.ERG", "neu"}, {"B.ERG.alt.tmp", "alt"}, {"B.ERG.tmp", ""}})
        std::ofstream(dir / name) << content;
    ASSERT_TRUE(recovery_killed_at_its_sync(dir));
    EXPECT_EQ(contents(dir), (std::map<std::string, std::string>{{"B.ERG", "alt"}, {"B.ERG.tmp", ""}}));
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), (std::map<std::string, std::string>{{"B.ERG", "alt"}}));
}

// A recovery in a run of its own, killed outright (SIGKILL) at the named point: true when it was.
bool recovery_killed_at(const fs::path& dir, const std::string& point, const char* fail = nullptr) {
    return killed_in_a_run([&] {
        if (fail != nullptr) setenv("TALVOR_TEST_FAIL", fail, 1);
        setenv("TALVOR_TEST_SIGNAL", (point + ":9").c_str(), 1);
        files::Recovered r;
        (void)files::recover_set(set_names(dir), r);
    });
}

// The old files a recovery keeps under names a user sees are named by every recovery after it until a
// report that names them stands: where its sync of the folder fails (EIO), where it is killed at that sync
// (before it noted them) or at the sync of its note, where its note cannot be written (Unnoted: nothing that
// named them goes), and where its run dies after it ended (the report that was to name them never stood), the
// next recovery names them again, each once, with the names that changed while the killed run's files are
// still there, and notes them itself. So does the recovery after one whose set failed; once a set stands
// whose report named them (their note staged for removal), none does. The run was killed with the old picture
// aside and its new one not yet in place; the report was saved again by hand since.
TEST_F(SetFiles, OldFilesKeptAreNamedUntilAReportNamesThem) {
    enum class End { SyncFails, KilledAtItsSync, KilledAtTheNotesSync, NoteFails, RunKilledAfterIt };
    for (const End end : {End::SyncFails, End::KilledAtItsSync, End::KilledAtTheNotesSync, End::NoteFails,
                          End::RunKilledAfterIt}) {
        SCOPED_TRACE("end " + std::to_string(static_cast<int>(end)));
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        pid_t killed = 0;
        ASSERT_TRUE(killed_while_put_in_place(dir, "aside:B_01.png", true, &OLD_SET, true, &killed));
        fs::copy_file(dir / "B.ERG", dir / "kopie");
        fs::rename(dir / "kopie", dir / "B.ERG");
        const std::string mark = std::to_string(killed);
        const std::vector<std::string> kept = {(dir / files::kept_name("B_01.png", mark)).string(),
                                               (dir / files::kept_name("B_03.png", mark)).string()};
        const std::vector<std::string> changed = {(dir / "B.ERG").string()};
        files::Recovered recovered;
        switch (end) {
            case End::SyncFails:
                setenv("TALVOR_TEST_FAIL", "sync-folder:recover", 1);
                EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Unsynced);
                unsetenv("TALVOR_TEST_FAIL");
                std::sort(recovered.kept.begin(), recovered.kept.end());
                EXPECT_EQ(recovered.kept, kept);
                EXPECT_EQ(recovered.note, "");
                break;
            case End::KilledAtItsSync:
                ASSERT_TRUE(recovery_killed_at_its_sync(dir));
                break;
            case End::KilledAtTheNotesSync:
                ASSERT_TRUE(recovery_killed_at(dir, "sync-folder:note"));
                break;
            case End::NoteFails:
                setenv("TALVOR_TEST_FAIL", ("sync:" + files::note_draft_name("B.ERG")).c_str(), 1);
                EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Unnoted);
                unsetenv("TALVOR_TEST_FAIL");
                EXPECT_EQ(recovered.folder, (dir / files::note_name("B.ERG")).string());
                EXPECT_EQ(recovered.kept.size(), kept.size());
                // The killed run's marker and report's temporary file, which name them, stay; no note.
                EXPECT_TRUE(fs::exists(dir / ("B.ERG." + mark + ".neu.tmp")));
                EXPECT_TRUE(fs::exists(dir / ("B.ERG." + mark + ".tmp")));
                without_note(dir, {});
                break;
            case End::RunKilledAfterIt:
                ASSERT_TRUE(killed_in_a_run([&] {
                    files::Recovered r;
                    (void)files::recover_set(set_names(dir), r);
                    raise(SIGKILL);
                }));
                break;
        }
        const std::map<std::string, std::string> standing = {{"B.ERG", "alt B"},
                                                             {files::kept_name("B_01.png", mark), "alt 1"},
                                                             {files::kept_name("B_03.png", mark), "alt 3"}};
        EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
        std::sort(recovered.kept.begin(), recovered.kept.end());
        EXPECT_EQ(recovered.kept, kept);
        EXPECT_EQ(recovered.changed, end == End::RunKilledAfterIt ? std::vector<std::string>{} : changed);
        EXPECT_EQ(recovered.note, (dir / files::note_name("B.ERG")).string());
        EXPECT_EQ(without_note(dir, kept), standing);

        // No report named them: the next recovery names them again, and so does the one after a set whose
        // report would have named them but failed.
        EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
        std::sort(recovered.kept.begin(), recovered.kept.end());
        EXPECT_EQ(recovered.kept, kept);
        EXPECT_TRUE(recovered.changed.empty());
        stage_new_set(dir, true, nullptr);
        files::stage_note_removal(recovered.note);
        setenv("TALVOR_TEST_FAIL", "rename:B.ERG", 1);
        files::SetFailure failed;
        EXPECT_FALSE(files::put_staged_in_place(failed));
        unsetenv("TALVOR_TEST_FAIL");
        EXPECT_EQ(without_note(dir, kept), standing);
        EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
        std::sort(recovered.kept.begin(), recovered.kept.end());
        EXPECT_EQ(recovered.kept, kept);

        // A set stands whose report names them: their note goes, and no recovery names them again.
        stage_new_set(dir, true, nullptr);
        files::stage_note_removal(recovered.note);
        ASSERT_TRUE(files::put_staged_in_place(failed)) << failed.file;
        auto placed = NEW_SET;
        placed.insert(std::next(standing.begin()), standing.end());
        EXPECT_EQ(without_note(dir, {}), placed);
        EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
        EXPECT_TRUE(recovered.kept.empty());
        EXPECT_EQ(recovered.note, "");
    }
}

// A recovery killed between the link and the removal of rename_new's way without RENAME_NOREPLACE (a file
// system that does not give it, "noreplace") left the old picture it kept under both names, its backup and
// the name a user sees: the next recovery keeps it under the one name and names it once, removes only the
// backup name, and makes no second name for it ("….alt-2"). The run was killed with the old picture aside
// and its new one not yet in place; the report was saved again by hand since.
TEST_F(SetFiles, RecoveryKilledBetweenTheLinkAndTheRemoval) {
    pid_t killed = 0;
    ASSERT_TRUE(killed_while_put_in_place(dir, "aside:B_01.png", true, &OLD_SET, true, &killed));
    fs::copy_file(dir / "B.ERG", dir / "kopie");
    fs::rename(dir / "kopie", dir / "B.ERG");
    const std::string mark = std::to_string(killed);
    const std::string aside = "B_01.png." + mark + ".alt.tmp", visible = files::kept_name("B_01.png", mark);
    ASSERT_TRUE(recovery_killed_at(dir, "linked:" + visible, "noreplace"));
    struct stat a {
    }, v{};
    ASSERT_EQ(lstat((dir / aside).c_str(), &a), 0);
    ASSERT_EQ(lstat((dir / visible).c_str(), &v), 0);
    EXPECT_EQ(a.st_ino, v.st_ino);

    setenv("TALVOR_TEST_FAIL", "noreplace", 1);
    files::Recovered recovered;
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    unsetenv("TALVOR_TEST_FAIL");
    const std::vector<std::string> kept = {(dir / visible).string(),
                                           (dir / files::kept_name("B_03.png", mark)).string()};
    std::sort(recovered.kept.begin(), recovered.kept.end());
    EXPECT_EQ(recovered.kept, kept);
    EXPECT_EQ(without_note(dir, kept),
              (std::map<std::string, std::string>{
                  {"B.ERG", "alt B"}, {visible, "alt 1"}, {files::kept_name("B_03.png", mark), "alt 3"}}));
    ASSERT_EQ(lstat((dir / visible).c_str(), &v), 0);
    EXPECT_EQ(v.st_nlink, 1u);
}

// A file saved again under a name of the set since a run was killed is another file, also where it has the
// device and inode of the killed run's new file: written over in place (as some editors save), or a new file
// that got a freed inode back. The marker's size and modification time tell it from the run's file: another
// size; the same size, saved a second later. The recovery takes the name for one changed by hand: the file
// saved stays, the old files return only over the killed run's own new files and the others stay under names
// a user sees, named; it never takes the file saved for the run's new file, which it would remove. A marker
// that an earlier version wrote names files by device and inode alone: it is read whole all the same, and
// tells the files by them, as that version did (the previous set returns).
TEST_F(SetFiles, FileSavedAgainUnderTheSameInode) {
    for (const bool sameSize : {false, true}) {
        SCOPED_TRACE(sameSize ? "the same size, a second later" : "another size");
        pid_t killed = 0;
        ASSERT_TRUE(killed_while_put_in_place(dir, "rename:B.ERG", true, &OLD_SET, true, &killed));
        struct stat before {};
        ASSERT_EQ(lstat((dir / "B.TAB").c_str(), &before), 0);
        const std::string saved = sameSize ? "von HandT" : "von Hand, länger";
        ASSERT_EQ(static_cast<off_t>(saved.size()) == before.st_size, sameSize);
        std::ofstream(dir / "B.TAB", std::ios::trunc) << saved;
        if (sameSize) {
            struct timespec later[2] = {before.st_atim, before.st_mtim};
            later[1].tv_sec += 1;
            ASSERT_EQ(utimensat(AT_FDCWD, (dir / "B.TAB").c_str(), later, 0), 0);
        }
        struct stat after {};
        ASSERT_EQ(lstat((dir / "B.TAB").c_str(), &after), 0);
        ASSERT_EQ(after.st_ino, before.st_ino);
        files::Recovered recovered;
        EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
        const std::string kept = files::kept_name("B_03.png", std::to_string(killed));
        EXPECT_EQ(recovered.changed, std::vector<std::string>{(dir / "B.TAB").string()});
        EXPECT_EQ(recovered.kept, std::vector<std::string>{(dir / kept).string()});
        EXPECT_EQ(without_note(dir, recovered.kept),
                  (std::map<std::string, std::string>{
                      {"B.ERG", "alt B"}, {"B.TAB", saved}, {"B_01.png", "alt 1"}, {kept, "alt 3"}}));
    }

    pid_t killed = 0;
    ASSERT_TRUE(killed_while_put_in_place(dir, "rename:B.ERG", true, &OLD_SET, true, &killed));
    const fs::path marker = dir / ("B.ERG." + std::to_string(killed) + ".neu.tmp");
    const files::MarkerRead read = files::read_marker(marker.string());
    ASSERT_EQ(read.form, files::MarkerForm::Set);
    files::SetMarker earlier = read.set;
    long named = 0;
    for (files::MarkedName& n : earlier.names) {
        EXPECT_TRUE(!n.made.named || n.made.detailed) << n.file;
        EXPECT_TRUE(!n.found.named || n.found.detailed) << n.file;
        n.made.detailed = n.found.detailed = false;
        named += (n.made.named ? 1 : 0) + (n.found.named ? 1 : 0);
    }
    const std::string text = files::marker_text(earlier);
    EXPECT_EQ(std::count(text.begin(), text.end(), ':'), named) << text;  // "<device>:<inode>" alone
    std::ofstream(marker, std::ios::trunc) << text;
    const files::MarkerRead again = files::read_marker(marker.string());
    ASSERT_EQ(again.form, files::MarkerForm::Set);
    EXPECT_FALSE(again.set.names.front().made.detailed);
    files::Recovered recovered;
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), OLD_SET);
}

// Where the names changed after a run was killed, an old picture returns over the killed run's new one only
// where no gap of picture numbers strands it: no later run would remove a picture behind a gap longer than
// the block it stands in. The run put three pictures in place over an old set of three and was killed before
// its report; the user saved the report again and removed some of the new pictures by hand. One removed:
// the two after it return (a gap of one before a block of two). Two removed: the third stays aside, named,
// like the others.
TEST_F(SetFiles, OldPictureReturnsBehindNoGapThatStrandsIt) {
    const std::map<std::string, std::string> old = {
        {"B.ERG", "alt B"}, {"B_01.png", "alt 1"}, {"B_02.png", "alt 2"}, {"B_03.png", "alt 3"}};
    for (const int removed : {1, 2}) {
        SCOPED_TRACE(std::to_string(removed) + " removed by hand");
        pid_t killed = 0;
        ASSERT_TRUE(killed_in_a_run(
            [&] {
                for (const auto& [name, content] : old) std::ofstream(dir / name) << content;
                files::begin_set((dir / "B.ERG").string());
                for (const std::string n : {"B_01.png", "B_02.png", "B_03.png", "B.ERG"}) {
                    const files::Placement p = files::placement((dir / n).string());
                    std::ofstream(p.temporary) << "neu " << n;
                    files::stage(p);
                }
                setenv("TALVOR_TEST_SIGNAL", "rename:B.ERG:9", 1);
                files::SetFailure failed;
                (void)files::put_staged_in_place(failed);
            },
            &killed));
        fs::copy_file(dir / "B.ERG", dir / "kopie");
        fs::rename(dir / "kopie", dir / "B.ERG");
        std::map<std::string, std::string> expected = {{"B.ERG", "alt B"}};
        for (int k = 1; k <= 3; ++k) {
            const std::string name = "B_0" + std::to_string(k) + ".png";
            if (k <= removed) fs::remove(dir / name);
            const bool back = removed == 1 && k > 1;
            expected[back ? name : files::kept_name(name, std::to_string(killed))] = old.at(name);
        }
        files::Recovered recovered;
        EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
        EXPECT_EQ(without_note(dir, recovered.kept), expected);
        EXPECT_EQ(recovered.kept.size(), removed == 1 ? 1u : 3u);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    }
}

// Exchanges the marks of two runs in the names of the folder.
void exchange_marks(const fs::path& dir, pid_t a, pid_t b) {
    const std::string ma = "." + std::to_string(a) + ".", mb = "." + std::to_string(b) + ".",
                      mx = ".999999991.";
    for (const auto& [from, to] : {std::pair{ma, mx}, std::pair{mb, ma}, std::pair{mx, mb}})
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            const std::size_t at = name.find(from);
            if (at == std::string::npos) continue;
            fs::rename(e.path(), dir / name.replace(at, from.size(), to));
        }
}

// Two runs killed outright while each put its set in place over the same names, the second over what the
// first left, without a recovery between them (runs that differ in lock support compute beside each
// other): one with a table and one without, which removes the old one. The recovery brings back the set
// that stood before both, in either order in which the folder lists them (the runs' marks exchanged): the
// markers tell the files of each name apart, not the order in which the runs are found.
TEST_F(SetFiles, TwoKilledRunsAreUndoneInEitherOrder) {
    const std::map<std::string, std::string> previous = {
        {"B.ERG", "alt B"}, {"B.TAB", "alt T"}, {"B_01.png", "alt 1"}, {"B_03.png", "alt 3"}};
    // The point at which each run is killed; "table" is its step at the table, a rename with a table and a
    // removal without one.
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"rename:B_01.png", "table"},           {"table", "rename:B_01.png"},
                 {"rename:B_02.png", "rename:B_01.png"}, {"rename:B.ERG", "rename:B_02.png"},
                 {"remove:B_03.png", "rename:B.ERG"},    {"rename:B.ERG", "rename:B.ERG"}};
    const auto point = [](const std::string& p, bool table) {
        return p != "table" ? p : table ? "rename:B.TAB" : "remove:B.TAB";
    };
    // The same leftovers in a second folder, as hard links (the same files, so that the markers name them),
    // with the marks exchanged.
    talvor::testing::TemporaryDir other("talvor_set");
    const fs::path& exchanged = other.path();
    for (const auto& c : cases)
        for (bool tableFirst : {false, true}) {
            const std::string first = point(c.first, tableFirst), second = point(c.second, !tableFirst);
            SCOPED_TRACE(first + (tableFirst ? " with" : " without") + " a table, then " + second);
            pid_t a = 0, b = 0;
            ASSERT_TRUE(killed_while_put_in_place(dir, first, true, &previous, tableFirst, &a));
            ASSERT_TRUE(killed_while_put_in_place(dir, second, true, nullptr, !tableFirst, &b));
            for (const auto& e : fs::directory_iterator(exchanged)) fs::remove_all(e.path());
            for (const auto& e : fs::directory_iterator(dir))
                fs::create_hard_link(e.path(), exchanged / e.path().filename());
            exchange_marks(exchanged, a, b);
            for (const fs::path& folder : {dir, exchanged}) {
                files::Recovered recovered;
                EXPECT_EQ(files::recover_set(set_names(folder), recovered), files::Recovery::Done) << folder;
                EXPECT_EQ(contents(folder), previous) << folder;
            }
        }
}

// Names changed by hand after a run was killed outright while it put its set in place:
// - A file saved again under its own name (a new inode, as an editor, a copy or a synchronising tool
//   leaves it) cannot be told from a file of another run's set, so nothing is removed on a guess. The
//   report saved again, wherever the run was killed before it reached the report: every old file is back
//   where its name holds the killed run's new file, and stays under a name a user sees, named by the
//   recovery, where the run had left the name empty (the old table with the run killed once it was
//   aside); the run's new files go. The table saved again, the run killed with the old picture aside and
//   its new one not yet in place: the old pictures aside stay under names a user sees although nothing
//   changed under their own names. The recovery names the name saved again as the one that changed, and
//   no other. A picture saved again: its old file stays aside, named, beside it.
// - An old file aside that is a hard link to the file under its name is in place: nothing is left beside.
// - A symbolic link that the user put under a picture's name, which the run had left empty, stays: the old
//   picture waits aside, named, with the killed run's marker and temporary files (Incomplete); once the
//   link is gone, the next recovery puts it back.
TEST_F(SetFiles, RecoveryAndNamesChangedByHand) {
    const auto save_again = [&](const std::string& name) {
        fs::copy_file(dir / name, dir / "kopie");
        fs::rename(dir / "kopie", dir / name);
    };
    auto withTable = OLD_SET;
    withTable["B.TAB"] = "alt T";
    const struct {
        const char* point;
        const char* saved;
        std::vector<std::string> kept;
    } savedAgain[] = {
        {"remove:B_03.png", "B.ERG", {}},           {"aside:B.TAB", "B.ERG", {"B.TAB", "B_03.png"}},
        {"rename:B_01.png", "B.ERG", {"B_03.png"}}, {"rename:B_02.png", "B.ERG", {"B_03.png"}},
        {"rename:B.ERG", "B.ERG", {"B_03.png"}},    {"aside:B_01.png", "B.TAB", {"B_01.png", "B_03.png"}}};
    for (const auto& c : savedAgain) {
        SCOPED_TRACE(std::string(c.saved) + " saved again, killed at " + c.point);
        pid_t killed = 0;
        const auto& old = std::string(c.saved) == "B.TAB" ? OLD_SET : withTable;
        ASSERT_TRUE(killed_while_put_in_place(dir, c.point, true, &old, true, &killed));
        save_again(c.saved);
        const std::string saved = contents(dir)[c.saved];
        files::Recovered recovered;
        EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
        auto expected = old;
        expected[c.saved] = saved;
        std::vector<std::string> kept;
        for (const std::string& name : c.kept) {
            const std::string visible = files::kept_name(name, std::to_string(killed));
            expected[visible] = expected[name];
            expected.erase(name);
            kept.push_back((dir / visible).string());
        }
        EXPECT_EQ(without_note(dir, kept), expected);
        std::sort(recovered.kept.begin(), recovered.kept.end());
        EXPECT_EQ(recovered.kept, kept);
        EXPECT_EQ(recovered.changed, std::vector<std::string>{(dir / c.saved).string()});
    }

    pid_t killed = 0;
    ASSERT_TRUE(killed_while_put_in_place(dir, "rename:B.ERG", true, &OLD_SET, true, &killed));
    save_again("B_01.png");
    files::Recovered recovered;
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    const std::string mark = std::to_string(killed);
    EXPECT_EQ(without_note(dir, recovered.kept),
              (std::map<std::string, std::string>{{"B.ERG", "alt B"},
                                                  {"B_01.png", "neu B_01.png"},
                                                  {files::kept_name("B_01.png", mark), "alt 1"},
                                                  {files::kept_name("B_03.png", mark), "alt 3"}}));
    EXPECT_EQ(recovered.kept.size(), 2u);

    ASSERT_TRUE(killed_while_put_in_place(dir, "rename:B.ERG", true, &OLD_SET, true, &killed));
    fs::remove(dir / "B_01.png");
    fs::create_hard_link(dir / ("B_01.png." + std::to_string(killed) + ".alt.tmp"), dir / "B_01.png");
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), OLD_SET);

    ASSERT_TRUE(killed_while_put_in_place(dir, "aside:B_01.png", true, &OLD_SET, true, &killed));
    fs::create_symlink("anderswo", dir / "B_01.png");
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Incomplete);
    EXPECT_EQ(recovered.blocked, std::vector<std::string>{(dir / "B_01.png").string()});
    EXPECT_TRUE(fs::is_symlink(dir / "B_01.png"));
    const std::string marked = "." + std::to_string(killed);
    auto waiting = OLD_SET;
    waiting["B_01.png"] = "";
    waiting["B_01.png" + marked + ".alt.tmp"] = "alt 1";
    for (const std::string name : {"B.ERG", "B.TAB", "B_01.png", "B_02.png"})
        waiting[name + marked + ".tmp"] = "neu " + name;
    waiting["B.ERG" + marked + ".neu.tmp"] = contents(dir)["B.ERG" + marked + ".neu.tmp"];
    EXPECT_EQ(contents(dir), waiting);
    fs::remove(dir / "B_01.png");
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), OLD_SET);
}

// The recovery decides each run's files apart, found by listing the folder:
// - files without a mark (left by an earlier version of the program) are recovered like any others;
// - a run still at work (its mark a live process of the program, here a child of the test) keeps its
//   temporary files, and while it has old files aside the recovery refuses, touching nothing (Busy); a
//   live process of another program under the mark (the id used again) is no run;
// - an old file that cannot return (a folder now under its name) is named, and the report's temporary file
//   stays for the next attempt (Incomplete);
// - a folder that cannot be listed is named, and nothing is touched (Unlisted).
TEST_F(SetFiles, RecoveryOfEachRunApart) {
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    const std::string live = "." + std::to_string(child);
    files::Recovered recovered;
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
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir),
              (std::map<std::string, std::string>{{"B.ERG", "alt"}, {"B_7.png.tmp", "fremd"}}));

    // A live run's temporary files stay, a dead one's go; so does the note of the old files its recovery
    // kept, which names none of them to this recovery (the run names them itself).
    const std::map<std::string, std::string> working = {
        {"B.ERG", "alt"}, {"B.ERG" + live + ".tmp", "halb"}, {"B_01.png" + live + ".tmp", "halb"}};
    auto withDead = working;
    withDead["B.TAB.999999999.tmp"] = "tot";
    withDead["B.TAB.999999997.alt"] = "alt T";
    lay_out(withDead);
    auto stays = working;
    stays["B.TAB.999999997.alt"] = "alt T";
    stays["B.ERG" + live + ".alt-liste.tmp"] =
        files::note_text({{"B.TAB.999999997.alt", identity_of(dir / "B.TAB.999999997.alt")}});
    std::ofstream(dir / ("B.ERG" + live + ".alt-liste.tmp")) << stays["B.ERG" + live + ".alt-liste.tmp"];
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), stays);
    EXPECT_TRUE(recovered.kept.empty());
    // ... and while it puts its set in place, the recovery waits for it.
    auto putting = working;
    putting["B_01.png" + live + ".alt.tmp"] = "alt 1";
    lay_out(putting);
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Busy);
    EXPECT_EQ(contents(dir), putting);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Under the id of a live process of another program (the test's parent), a killed run's set goes back.
    lay_out({{"B.ERG", "neu"},
             {"B.ERG." + std::to_string(getppid()) + ".alt.tmp", "alt"},
             {"B.ERG." + std::to_string(getppid()) + ".tmp", ""}});
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Done);
    EXPECT_EQ(contents(dir), (std::map<std::string, std::string>{{"B.ERG", "alt"}}));

    lay_out({{"B.ERG.999999998.alt.tmp", "alt"}, {"B.ERG.999999998.tmp", "neu"}});
    fs::create_directory(dir / "B.ERG");
    std::ofstream(dir / "B.ERG" / "x") << "x";
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Incomplete);
    EXPECT_EQ(recovered.blocked, std::vector<std::string>{(dir / "B.ERG").string()});
    EXPECT_TRUE(fs::exists(dir / "B.ERG.999999998.tmp"));

    lay_out({{"B.ERG", "neu"}, {"B.ERG.alt.tmp", "alt"}, {"B.ERG.tmp", ""}});
    setenv("TALVOR_TEST_FAIL", "list:recover", 1);
    EXPECT_EQ(files::recover_set(set_names(dir), recovered), files::Recovery::Unlisted);
    unsetenv("TALVOR_TEST_FAIL");
    EXPECT_EQ(recovered.folder, dir.string());
    EXPECT_EQ(contents(dir).size(), 3u);
}

}  // namespace
