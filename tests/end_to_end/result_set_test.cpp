// The result set of an example (report, table, pictures) when a run does not end normally: a signal at a
// fixed moment, a file-size limit, a refused data file, a folder the user may not write to, a standard
// output that takes nothing. Afterwards the folder holds the previous set byte for byte or the complete
// new one, never a mixture; no temporary file is left; a run that leaves anything old says so by its
// status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "end_to_end/picture_pixels.h"
#include "end_to_end/program_run.h"
#include "support/sanitized.h"

using namespace talvor::e2e;

namespace result_set {

// The duo-pitch example with the maximum-load iteration: report, table and its pictures.
const std::string NAME = "SATTEL";
const std::vector<std::string> ANSWERS = {"", "1", "", NAME, "", "", "", "", "j"};
// The old set carries more pictures than the new one, so that the stale ones must go.
constexpr int OLD_PICTURES = 60;
const std::string REFUSED = "     ***** Berechnung abgebrochen: fehlerhafte Datendatei *****";

std::string picture(int k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s_%02d.png", NAME.c_str(), k);
    return buf;
}

// The files of a folder other than the data file, the temporary files and the lock: name and content.
using Files = std::map<std::string, std::string>;

Files files_in(const fs::path& dir) {
    Files f;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name != NAME + ".TVR" && !name.ends_with(".tmp") && !name.ends_with(".lock"))
            f[name] = slurp(e.path());
    }
    return f;
}

// The old set, each file marked as old.
Files old_set() {
    Files f;
    f[NAME + ".ERG"] = "alter Bericht\n";
    f[NAME + ".TAB"] = "alte Tabelle\n";
    for (int k = 1; k <= OLD_PICTURES; ++k) f[picture(k)] = "altes Bild " + std::to_string(k) + "\n";
    return f;
}

// The pictures of a complete new run: "<file> <size> <pixel hash>" of each, as the reviewed list of the
// bundled example holds them.
std::vector<std::string> new_pictures() {
    return split_lines(slurp(source("tests/end_to_end/golden/" + NAME + ".pictures")));
}

// The folder holds the complete set of a new run: the reviewed report, table and pictures of the bundled
// example (its answers are these), and nothing else.
void expect_new_set(const fs::path& work) {
    std::vector<std::string> names, expected{NAME + ".ERG", NAME + ".TAB"};
    for (const auto& [name, content] : files_in(work)) names.push_back(name);
    for (std::size_t k = 1; k <= new_pictures().size(); ++k) expected.push_back(picture(static_cast<int>(k)));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    expect_golden_report(work / (NAME + ".ERG"), NAME + ".ERG");
    expect_golden_report(work / (NAME + ".TAB"), NAME + ".TAB");
    expect_golden_pictures(work, NAME, NAME + ".pictures");
}

// A folder with the data file (one line changed when asked), the old set and temporary files left by a
// run that was killed outright.
struct Folder {
    TempDir dir;
    fs::path work = dir.work();
    std::vector<std::string> answers = ANSWERS;
    explicit Folder(int line = 0, const std::string& from = "", const std::string& to = "") {
        std::string data = slurp(source("examples/" + NAME + ".TVR"));
        if (line > 0) {
            std::size_t at = 0;
            for (int l = 1; l < line; ++l) at = data.find('\n', at) + 1;
            const std::size_t p = data.find(from, at);
            EXPECT_LT(p, data.find('\n', at)) << "line " << line << " holds no " << from;
            data.replace(p, from.size(), to);
        }
        std::ofstream(work / (NAME + ".TVR"), std::ios::binary) << data;
        for (const auto& [name, content] : old_set()) std::ofstream(work / name, std::ios::binary) << content;
        for (const std::string& stale : {NAME + ".ERG.tmp", NAME + ".TAB.tmp", picture(7) + ".tmp"})
            std::ofstream(work / stale) << "Rest eines abgebrochenen Laufs";
    }
    // Runs the program with the answers, an environment assignment (or "") and a file-size limit in KB
    // (0: none; SIGXFSZ ignored, so that the write fails); the transcript goes through a pipe, which the
    // limit does not reach. Returns the shell's status: the exit status, or 128 + the signal.
    int run(const std::string& env, int limitKB, std::string& transcript) const {
        {
            std::ofstream a(dir.base() / "answers");
            for (const auto& s : answers) a << s << '\n';
        }
        const fs::path script = dir.base() / "run.sh";
        std::ofstream(script) << "cd '" << work.string() << "'\n("
                              << (limitKB > 0 ? "ulimit -f " + std::to_string(limitKB) + "; trap '' XFSZ; "
                                              : "")
                              << "exec env " << env << " '" << TALVOR_EXE
                              << "' < ../answers 2>&1) | cat > ../transcript\nexit ${PIPESTATUS[0]}\n";
        const int rc = std::system(("bash '" + script.string() + "'").c_str());
        transcript = slurp(dir.base() / "transcript");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
};

// ---- interrupted runs ---------------------------------------------------------------------------------

struct Interruption {
    const char* name;
    std::string env;  // TALVOR_TEST_SIGNAL=<point>:<signal>, or "" with a file-size limit
    int limitKB;
    int status;              // the shell's status: the exit status, or 128 + the signal that ended the run
    bool newSet;             // the run ends with its set in place (the last run, where there are two)
    const char* notWritten;  // the file the (last) run names as not written, or ""
    // A run killed outright (SIGKILL) is followed by a run with this file-size limit in KB (0: none).
    int thenLimitKB = 0;
    // The runs ask for no table: the old one goes with the old set.
    bool noTable = false;
};

void PrintTo(const Interruption& c, std::ostream* os) {
    *os << c.name;
}

class InterruptedRun : public ::testing::TestWithParam<Interruption> {};

TEST_P(InterruptedRun, LeavesTheOldSetOrTheWholeNewOne) {
    const Interruption& c = GetParam();
    Folder f;
    if (c.noTable) f.answers[1] = "";
    std::string transcript;
    EXPECT_EQ(f.run(c.env, c.limitKB, transcript), c.status) << transcript;
    // After a run killed outright, the next run puts what it left in order for the whole set before it
    // touches anything, and leaves it so when it fails itself.
    if (c.thenLimitKB > 0) {
        EXPECT_EQ(f.run("", c.thenLimitKB, transcript), 1);
    }
    SCOPED_TRACE("transcript:\n" + transcript);

    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    if (c.newSet) {
        expect_new_set(f.work);
    } else {
        EXPECT_EQ(files_in(f.work), old_set());
    }
    const std::string file = c.notWritten;
    if (!file.empty()) {
        EXPECT_EQ(talvor::e2e::count(transcript, " ------->  DATEI  " + std::string(32 - file.size(), ' ') +
                                                     file + " kann nicht geschrieben werden"),
                  1u);
    }
}

const Interruption INTERRUPTIONS[] = {
    // SIGTERM with the result files opened, after the input, after the input pictures, after the load
    // case (the maximum-load iteration done), and with every temporary file complete before the renames.
    {"TermWhenOpened", "TALVOR_TEST_SIGNAL=pictures:15", 0, 128 + SIGTERM, false, ""},
    {"TermAfterInput", "TALVOR_TEST_SIGNAL=input:15", 0, 128 + SIGTERM, false, ""},
    {"TermAfterInputPictures", "TALVOR_TEST_SIGNAL=pictures:15", 0, 128 + SIGTERM, false, ""},
    {"TermAfterLoadCase", "TALVOR_TEST_SIGNAL=load-case:15", 0, 128 + SIGTERM, false, ""},
    {"TermWithEveryFileComplete", "TALVOR_TEST_SIGNAL=staged:15", 0, 128 + SIGTERM, false, ""},
    // At the table's rename the signal waits until the whole set stands.
    {"TermAtTheTablesRename", "TALVOR_TEST_SIGNAL=rename:" + NAME + ".TAB:15", 0, 128 + SIGTERM, true, ""},
    // A closed terminal.
    {"HangUpAfterInputPictures", "TALVOR_TEST_SIGNAL=pictures:1", 0, 128 + SIGHUP, false, ""},
    // File-size limits: the first picture is above 40 KB, the sixth above 80 KB; no file reaches 2 MB.
    {"LimitReachedByTheFirstPicture", "", 40, 1, false, "SATTEL_01.png"},
    {"LimitReachedByTheSixthPicture", "", 80, 1, false, "SATTEL_06.png"},
    {"LimitReachedByNoFile", "", 2048, 0, true, ""},
    // A rename of the set that fails (at a picture, at the table, at the report, which comes last), and an
    // old table that cannot be moved aside (another user's, in a folder with the sticky bit): the files
    // put in place before it are taken back out, and the old set stands.
    {"RenameFailsAtAPicture", "TALVOR_TEST_FAIL=rename:" + picture(5), 0, 1, false, "SATTEL_05.png"},
    {"RenameFailsAtTheTable", "TALVOR_TEST_FAIL=rename:" + NAME + ".TAB", 0, 1, false, "SATTEL.TAB"},
    {"RenameFailsAtTheReport", "TALVOR_TEST_FAIL=rename:" + NAME + ".ERG", 0, 1, false, "SATTEL.ERG"},
    {"OldTableStaysWhereItIs", "TALVOR_TEST_FAIL=aside:" + NAME + ".TAB", 0, 1, false, "SATTEL.TAB"},
    // A file that the system cannot make durable before its rename.
    {"SyncFailsAtAPicture", "TALVOR_TEST_FAIL=sync:" + picture(5), 0, 1, false, "SATTEL_05.png"},
    {"SyncFailsAtTheReport", "TALVOR_TEST_FAIL=sync:" + NAME + ".ERG", 0, 1, false, "SATTEL.ERG"},
    // A run killed outright while it puts its set in place (SIGKILL, which nothing can catch), then a run
    // that fails at its first picture: the whole old set, or the whole new one where the killed run's
    // report had been renamed (the moment its set stood).
    {"KilledDuringTheRenames", "TALVOR_TEST_SIGNAL=rename:" + picture(20) + ":9", 0, 128 + SIGKILL, false,
     "SATTEL_01.png", 40},
    {"KilledAtAStalePicturesRemoval", "TALVOR_TEST_SIGNAL=remove:" + picture(50) + ":9", 0, 128 + SIGKILL,
     false, "SATTEL_01.png", 40},
    {"KilledWhenTheSetStands", "TALVOR_TEST_SIGNAL=placed:9", 0, 128 + SIGKILL, true, "SATTEL_01.png", 40},
    // ... and one killed while it writes the marker of its set, which removes the old table: the marker is
    // whole or absent, and the old table stays with the old set.
    {"KilledWritingTheMarker", "TALVOR_TEST_SIGNAL=marker:9", 0, 128 + SIGKILL, false, "SATTEL_01.png", 40,
     true},
    // An internal fault of the program with every file complete: its set is dropped, not put in place
    // (exit status 2, the fault on standard error).
    {"InternalFaultWithEveryFileComplete", "TALVOR_TEST_FAIL=fault:staged", 0, 2, false, ""},
};

INSTANTIATE_TEST_SUITE_P(ResultSet, InterruptedRun, ::testing::ValuesIn(INTERRUPTIONS),
                         [](const ::testing::TestParamInfo<Interruption>& i) {
                             return std::string(i.param.name);
                         });

// An old set with a gap among its pictures beyond the new ones (pictures deleted by hand, or an earlier
// removal cut short): the pictures after the gap go with the rest, and the folder holds the new set alone.
TEST(ResultSet, OldSetWithAGapIsReplacedWhole) {
    Folder f;
    for (int k : {45, 46, 52}) fs::remove(f.work / picture(k));
    std::string transcript;
    EXPECT_EQ(f.run("", 0, transcript), 0) << transcript;
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    expect_new_set(f.work);
}

// The files of the folder named "<file>.<digits><suffix>": what a run left under its mark beside a file of
// its set, by the file's name.
Files marked(const fs::path& dir, const std::string& suffix) {
    Files f;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!name.ends_with(suffix)) continue;
        const std::string rest = name.substr(0, name.size() - suffix.size());
        const std::size_t dot = rest.find_last_of('.');
        if (dot == std::string::npos || rest.find_first_not_of("0123456789", dot + 1) != std::string::npos)
            continue;
        f[rest.substr(0, dot)] = slurp(e.path());
    }
    return f;
}

// A sync of the folder that fails once the new set stands (EIO): a write failure (exit status 1) whose
// message names the folder and says that the new set stands; the old files wait beside it under their
// backup names, since the renames may not be on disk. A run whose recovery cannot sync the folder either
// is refused with the folder named, touching nothing: it must not put a set in place over them. The next
// run that can sync decides from them as after a run killed when its set stood, even when it fails itself
// (here at its first picture): the new set, nothing left aside.
TEST(ResultSet, FolderThatCannotBeSynced) {
    Folder f;
    std::string transcript;
    EXPECT_EQ(f.run("TALVOR_TEST_FAIL=sync-folder", 0, transcript), 1);
    EXPECT_EQ(talvor::e2e::count(transcript, " ------->  VERZEICHNIS " + f.work.string() + "\n"), 1u)
        << transcript;
    EXPECT_EQ(talvor::e2e::count(transcript, "kann nicht auf die Platte geschrieben werden (fsync)"), 1u);
    expect_new_set(f.work);
    EXPECT_EQ(marked(f.work, ".alt.tmp"), old_set());
    EXPECT_FALSE(fs::exists(f.work / (NAME + ".ERG.lock")));

    const std::vector<std::string> aside = leftovers(f.work);
    EXPECT_EQ(f.run("TALVOR_TEST_FAIL=sync-folder", 0, transcript), 1);
    EXPECT_EQ(talvor::e2e::count(transcript, " ------->  VERZEICHNIS " + f.work.string() + "\n"), 1u)
        << transcript;
    EXPECT_EQ(talvor::e2e::count(transcript, "erst gerechnet, wenn das Verzeichnis auf die Platte"), 1u);
    EXPECT_EQ(talvor::e2e::count(transcript, "Ausgabedatei"), 0u);
    EXPECT_EQ(leftovers(f.work), aside);
    expect_new_set(f.work);

    EXPECT_EQ(f.run("", 40, transcript), 1);
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    expect_new_set(f.work);
}

// An old file that cannot be removed once the new set is on disk: the run says so and ends with exit status
// 1 (no run ends with 0 while an old file of its set waits beside it); the next run removes it, since its
// set stood, even when that run fails itself.
TEST(ResultSet, OldFileThatCannotBeRemoved) {
    Folder f;
    std::string transcript;
    EXPECT_EQ(f.run("TALVOR_TEST_FAIL=drop:" + NAME + ".TAB", 0, transcript), 1);
    EXPECT_EQ(talvor::e2e::count(transcript, "kann nicht gelöscht werden."), 1u) << transcript;
    expect_new_set(f.work);
    EXPECT_EQ(marked(f.work, ".alt.tmp"), (Files{{NAME + ".TAB", old_set()[NAME + ".TAB"]}}));
    EXPECT_EQ(f.run("", 40, transcript), 1);
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    expect_new_set(f.work);
}

// A file system that syncs its files but not its folders (EINVAL for the folder's fsync) is no failure:
// every run ends as on any other folder, leaving nothing beside its set. A run killed while it puts its
// set in place there is undone by the next run, which finds only its own backups: the set before stays
// whole.
TEST(ResultSet, FolderWithoutFolderSync) {
    Folder f;
    std::string transcript;
    EXPECT_EQ(f.run("TALVOR_TEST_FAIL=sync-folder:einval", 0, transcript), 0) << transcript;
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    expect_new_set(f.work);
    EXPECT_EQ(f.run("TALVOR_TEST_FAIL=sync-folder:einval TALVOR_TEST_SIGNAL=rename:" + NAME + ".ERG:9", 0,
                    transcript),
              128 + SIGKILL);
    EXPECT_EQ(f.run("", 40, transcript), 1);
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    expect_new_set(f.work);
}

// A listing of the folder that fails is no empty folder: in the recovery and in the checks when the
// example opens it refuses the data file, and where the set is staged (the pictures of the earlier set to
// be found) it is a write failure; the folder is named, exit status 1, the old set whole.
TEST(ResultSet, FolderThatCannotBeListed) {
    const struct {
        const char* point;
        const char* message;
        std::size_t leftovers;  // the temporary files of the killed run stay where no recovery ran
    } cases[] = {
        {"recover", "die Datendatei wird nicht gerechnet.", 3},
        {"open", "die Datendatei wird nicht gerechnet.", 0},
        {"stale", "Die Berechnung wird abgebrochen, die bisherigen", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        Folder f;
        std::string transcript;
        EXPECT_EQ(f.run(std::string("TALVOR_TEST_FAIL=list:") + c.point, 0, transcript), 1);
        SCOPED_TRACE("transcript:\n" + transcript);
        EXPECT_EQ(talvor::e2e::count(transcript, " ------->  VERZEICHNIS " + f.work.string() + "\n"), 1u);
        EXPECT_EQ(talvor::e2e::count(transcript, "kann nicht gelesen werden (Liste der Dateien)"), 1u);
        EXPECT_EQ(talvor::e2e::count(transcript, c.message), 1u);
        EXPECT_EQ(files_in(f.work), old_set());
        EXPECT_EQ(leftovers(f.work).size(), c.leftovers);
    }
}

// What the set could not take the place of at its end refuses the data file when the example opens,
// before anything is computed, naming it: among the pictures of the earlier set a link, a folder or a file
// this run may not remove (another user's, in a folder with the sticky bit). Exit status 1; every file as
// it was, the obstacle included.
TEST(ResultSet, NameInTheWayRefusesTheDataFileAtOnce) {
    const std::string replaced = "kann nicht ersetzt werden", link = "ist ein symbolischer Link;";
    const struct {
        std::string name;     // made a folder (or a link, or given to TALVOR_TEST_FAIL=keep:)
        const char* make;     // "folder", "link" or "keep"
        const char* message;  // what the message says of it
    } cases[] = {
        {picture(30), "folder", replaced.c_str()},
        {picture(5), "link", link.c_str()},
        {picture(50), "keep", replaced.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        Files before = old_set();
        const std::string make = c.make;
        std::string env;
        if (make == "keep") {
            env = "TALVOR_TEST_FAIL=keep:" + c.name;
        } else {
            fs::remove(f.work / c.name);
            if (make == "folder") fs::create_directory(f.work / c.name);
            if (make == "link") fs::create_symlink("anderswo", f.work / c.name);
            before[c.name] = "";
        }
        std::string transcript;
        EXPECT_EQ(f.run(env, 0, transcript), 1);
        SCOPED_TRACE("transcript:\n" + transcript);
        const std::string pad(c.name.size() < 32 ? 32 - c.name.size() : 0, ' ');
        EXPECT_EQ(talvor::e2e::count(transcript, " ------->  DATEI  " + pad + c.name + " " + c.message), 1u);
        EXPECT_EQ(talvor::e2e::count(transcript, "Ausgabedatei"), 0u);
        Files left;
        for (const auto& [name, content] : files_in(f.work))
            left[name] = fs::is_regular_file(f.work / name) ? content : "";
        EXPECT_EQ(left, before);
        EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
        EXPECT_EQ(fs::is_directory(f.work / c.name), make == "folder");
    }
}

// What the set does not touch is in nobody's way: a link beyond the earlier set (named like the next
// picture), and folders under names beside a file that this run does not use (its own carry its mark).
// The run puts its whole set in place and leaves them.
TEST(ResultSet, NamesTheSetDoesNotTouchStay) {
    const std::vector<std::string> folders = {NAME + ".ERG.alt.tmp", NAME + ".ERG.tmp", NAME + ".TAB.neu.tmp",
                                              picture(2) + ".alt.tmp", picture(61) + ".tmp"};
    Folder f;
    fs::create_symlink("anderswo", f.work / picture(OLD_PICTURES + 1));
    for (const std::string& name : folders) {
        fs::remove(f.work / name);
        fs::create_directory(f.work / name);
    }
    std::string transcript;
    EXPECT_EQ(f.run("", 0, transcript), 0) << transcript;
    EXPECT_TRUE(fs::is_symlink(f.work / picture(OLD_PICTURES + 1)));
    fs::remove(f.work / picture(OLD_PICTURES + 1));
    std::vector<std::string> left = leftovers(f.work), expected = folders;
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    for (const std::string& name : folders) EXPECT_TRUE(fs::is_directory(f.work / name)) << name;
    expect_new_set(f.work);
}

// A run that cannot lock (the file system gives it no lock) makes the lock file; a second run whose lock
// works locks that file and computes as well (as on a network folder whose clients differ in lock
// support). Here the first is stopped once its result files are opened, the second runs to its end, then
// the first goes on: each writes and puts in place only its own files, both end with exit status 0, and
// the folder holds one whole set, no temporary file and no lock file.
TEST(ResultSet, TwoRunsThatBothCompute) {
    Folder f;
    {
        std::ofstream a(f.dir.base() / "answers");
        for (const auto& s : ANSWERS) a << s << '\n';
    }
    const fs::path script = f.dir.base() / "both.sh";
    std::ofstream(script) << "cd '" << f.work.string() << "'\n"
                          << "(exec env TALVOR_TEST_FAIL=lock:nolock TALVOR_TEST_SIGNAL=opened:" << SIGSTOP
                          << " '" << TALVOR_EXE << "' < ../answers > ../first 2>&1) &\n"
                          << "first=$!\n"
                          << "for i in $(seq 1 600); do\n"
                          << "  [ \"$(awk '{print $3}' /proc/$first/stat)\" = T ] && break; sleep 0.05\n"
                          << "done\n"
                          << "'" << TALVOR_EXE << "' < ../answers > ../second 2>&1; echo $? > ../second.rc\n"
                          << "kill -CONT $first; wait $first; echo $? > ../first.rc\n";
    ASSERT_EQ(std::system(("bash '" + script.string() + "'").c_str()), 0);
    SCOPED_TRACE("first run:\n" + slurp(f.dir.base() / "first") + "\nsecond run:\n" +
                 slurp(f.dir.base() / "second"));
    EXPECT_EQ(slurp(f.dir.base() / "second.rc"), "0\n");
    EXPECT_EQ(slurp(f.dir.base() / "first.rc"), "0\n");
    EXPECT_EQ(talvor::e2e::count(slurp(f.dir.base() / "first"), "das Dateisystem kann nicht sperren;"), 1u);
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    expect_new_set(f.work);
}

// Runs that differ in lock support, started together beside an old set without a table: the first gets no
// lock and asks for a table, the second locks and asks for none. Stopped at fixed moments, the first puts
// its whole set in place while the second computes, or while the second is half-way through putting its
// own in place. A run that ends with exit status 0 has its whole set in place: the second takes the first
// run's table away with the old set; where the sets crossed, the second finds the first run's pictures
// among its own and ends with exit status 1, naming one. (Both ended with 0 beside a mixed set: the second
// run's report and pictures beside the first run's table.)
TEST(ResultSet, RunsThatDifferInLockSupport) {
    const struct {
        const char* name;
        std::string secondStops;  // where the second run waits while the first runs to its end
        bool secondIterates;      // the second run asks for the maximum-load iteration too (more pictures)
        int secondStatus;
        std::string named;  // the file the second run names, where it ends with 1
    } cases[] = {
        {"first set in place while the second computes", "opened", true, 0, ""},
        {"first set in place while the second puts its own in place", "rename:" + picture(5), true, 1,
         picture(1)},
        // The first run's pictures beyond the second's six (and beyond the old set, of three here), put in
        // place after the second listed the folder for the pictures of the earlier set.
        {"first set of more pictures in place once the second's is staged", "staged", false, 1, picture(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        fs::remove(f.work / (NAME + ".TAB"));
        if (!c.secondIterates)
            for (int k = 4; k <= OLD_PICTURES; ++k) fs::remove(f.work / picture(k));
        {
            std::ofstream a(f.dir.base() / "with_table");
            for (const auto& s : ANSWERS) a << s << '\n';
            std::vector<std::string> without = ANSWERS;
            without[1] = "";
            if (!c.secondIterates) without.back() = "";
            std::ofstream b(f.dir.base() / "without_table");
            for (const auto& s : without) b << s << '\n';
        }
        const std::string stopped =
            "for i in $(seq 1 600); do [ \"$(awk '{print $3}' /proc/$1/stat)\" = T ] && return; sleep 0.05; done";
        const fs::path script = f.dir.base() / "pair.sh";
        std::ofstream(script) << "stopped() { " << stopped << "; }\n"
                              << "cd '" << f.work.string() << "'\n"
                              << "(exec env TALVOR_TEST_FAIL=lock:nolock TALVOR_TEST_SIGNAL=opened:"
                              << SIGSTOP << " '" << TALVOR_EXE << "' < ../with_table > ../first 2>&1) &\n"
                              << "first=$!; stopped $first\n"
                              << "(exec env TALVOR_TEST_SIGNAL=" << c.secondStops << ":" << SIGSTOP << " '"
                              << TALVOR_EXE << "' < ../without_table > ../second 2>&1) &\n"
                              << "second=$!; stopped $second\n"
                              << "kill -CONT $first; wait $first; echo $? > ../first.rc\n"
                              << "kill -CONT $second; wait $second; echo $? > ../second.rc\n";
        ASSERT_EQ(std::system(("bash '" + script.string() + "'").c_str()), 0);
        const std::string second = slurp(f.dir.base() / "second");
        SCOPED_TRACE("first run:\n" + slurp(f.dir.base() / "first") + "\nsecond run:\n" + second);
        EXPECT_EQ(slurp(f.dir.base() / "first.rc"), "0\n");
        EXPECT_EQ(slurp(f.dir.base() / "second.rc"), std::to_string(c.secondStatus) + "\n");
        EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
        if (c.secondStatus == 0) {
            // The second run's whole set: its report and pictures, no table.
            std::vector<std::string> names, expected{NAME + ".ERG"};
            for (const auto& [name, content] : files_in(f.work)) names.push_back(name);
            for (std::size_t k = 1; k <= new_pictures().size(); ++k)
                expected.push_back(picture(static_cast<int>(k)));
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
        } else {
            const std::size_t at = second.find(": ein anderer Lauf dieser Datendatei hat");
            ASSERT_NE(at, std::string::npos);
            EXPECT_NE(second.rfind(c.named, at), std::string::npos) << c.named;
        }
    }
}

// A run without a lock is killed while it puts its set in place; a run that locks, started while the first
// one still computed (so that its recovery left the first run's files alone), puts its set in place after
// the kill, in screen output mode with a table: no report, and the old report removed. The next run's
// recovery puts no old file of the killed run back: not over that set, nor to the report's name, which the
// killed run had left empty; it keeps them under names a user sees and names them on the console and in
// its report. The killed run asks for no table and takes the old table aside first, then the stale
// pictures from the top down:
// - killed with its report aside, every other file in place: the next run, stopped after the input
//   pictures, leaves the table and the pictures of the set in screen output mode and no report (the old
//   set, report included, came back over it);
// - killed with the old table aside: the same (the old table came back beside that set's pictures);
// - killed with the old table and five stale pictures aside: the next run completes and leaves its own set
//   and no old picture (five old pictures came back behind a gap that no later run closes).
TEST(ResultSet, KilledRunAndASetPlacedSince) {
    const struct {
        std::string killedAt;  // where the run without a lock is killed
        bool completes;        // the next run completes (else it is stopped after the input pictures)
    } cases[] = {
        {"aside:" + NAME + ".ERG", false},
        {"remove:" + picture(OLD_PICTURES), false},
        {"remove:" + picture(OLD_PICTURES - 5), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("killed at " + c.killedAt);
        Folder f;
        const fs::path base = f.dir.base();
        {
            std::ofstream a(base / "second");
            for (const char* s : {"B", "1"}) a << s << '\n';
            a << NAME << '\n';
            for (int k = 0; k < 20; ++k) a << '\n';
            std::vector<std::string> next = ANSWERS;
            next.back() = "";  // the given load alone
            std::ofstream b(base / "next");
            for (const auto& s : next) b << s << '\n';
        }
        const std::string stopped =
            "for i in $(seq 1 600); do [ -d /proc/$1 ] || return; "
            "[ \"$(awk '{print $3}' /proc/$1/stat)\" = T ] && return; sleep 0.05; done";
        const fs::path script = base / "sequence.sh";
        std::ofstream(script)
            << "stopped() { " << stopped << "; }\n"
            << "cd '" << f.work.string() << "'\nmkfifo ../first.in\n"
            << "(exec env TALVOR_TEST_FAIL=lock:nolock TALVOR_TEST_SIGNAL=" << c.killedAt << ":9 '"
            << TALVOR_EXE << "' < ../first.in > ../first 2>&1) &\n"
            << "first=$!\nexec 3> ../first.in\nprintf '\\n\\n\\n"
            << NAME << "\\n' >&3\n"
            << "for i in $(seq 1 600); do grep -q 'Pause zum' ../first && break; sleep 0.05; done\n"
            << "(exec env TALVOR_TEST_SIGNAL=opened:" << SIGSTOP << " '" << TALVOR_EXE
            << "' < ../second > ../second.out 2>&1) &\n"
            << "second=$!; stopped $second\n"
            << "yes '' | head -n 50 >&3; exec 3>&-; wait $first; echo $? > ../first.rc\n"
            << "kill -CONT $second; wait $second; echo $? > ../second.rc\n"
            << "stat -c '%n %i' * | grep -v '[.]tmp \\|[.]lock \\|TVR ' > ../placed\n"
            << "(exec env " << (c.completes ? "" : "TALVOR_TEST_SIGNAL=pictures:15") << " '" << TALVOR_EXE
            << "' < ../next > ../next.out 2>&1); echo $? > ../next.rc\n";
        ASSERT_EQ(std::system(("bash '" + script.string() + "'").c_str()), 0);
        const std::string next = slurp(base / "next.out");
        SCOPED_TRACE("killed run:\n" + slurp(base / "first") + "\nsecond run:\n" +
                     slurp(base / "second.out") + "\nnext run:\n" + next);
        EXPECT_EQ(slurp(base / "first.rc"), std::to_string(128 + SIGKILL) + "\n");
        EXPECT_EQ(slurp(base / "second.rc"), "0\n");
        EXPECT_EQ(slurp(base / "next.rc"), c.completes ? "0\n" : std::to_string(128 + SIGTERM) + "\n");
        // Nothing is left beside the set but, where the next run was stopped before its report stood, the
        // note of the old files its recovery kept, which names them to the run after it.
        const std::vector<std::string> left = leftovers(f.work);
        if (c.completes) {
            EXPECT_EQ(left, std::vector<std::string>{});
        } else {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_TRUE(left.front().starts_with(NAME + ".ERG.") && left.front().ends_with(".alt-liste.tmp"))
                << left.front();
        }
        // No old file under a name of the set; every old file the killed run had moved aside under a name
        // the next run names.
        const Files now = files_in(f.work);
        std::size_t kept = 0;
        for (const auto& [name, content] : now) {
            if (name.ends_with(".alt")) {
                ++kept;
                EXPECT_TRUE(content.starts_with("alt")) << name;
                EXPECT_EQ(talvor::e2e::count(next, " ------->    " + name + "\n"), 1u) << name;
                EXPECT_EQ(talvor::e2e::count(slurp(f.work / (NAME + ".ERG")), " ------->    " + name + "\n"),
                          c.completes ? 1u : 0u)
                    << name;
            } else {
                EXPECT_FALSE(content.starts_with("alt")) << name;
            }
        }
        EXPECT_GT(kept, 0u);
        EXPECT_EQ(talvor::e2e::count(next, "Alte Ergebnisdateien eines abgebrochenen Laufs"), 1u);
        if (c.completes) {
            // The next run's whole set: its report, its table and its pictures from 01 on, none beyond.
            std::vector<std::string> names, expected{NAME + ".ERG", NAME + ".TAB"};
            for (const auto& [name, content] : now)
                if (!name.ends_with(".alt")) names.push_back(name);
            for (int k = 1; fs::exists(f.work / picture(k)); ++k) expected.push_back(picture(k));
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
            EXPECT_GT(expected.size(), 2u);
            continue;
        }
        // The set in screen output mode as it was placed: its table and pictures, each the file it put there.
        std::vector<std::string> expected;
        for (const std::string& line : split_lines(slurp(base / "placed")))
            if (!line.starts_with(NAME + ".ERG ") && line.find(".alt ") == std::string::npos)
                expected.push_back(line);
        std::vector<std::string> standing;
        for (const auto& [name, content] : now) {
            if (name.ends_with(".alt")) continue;
            struct stat st {};
            ASSERT_EQ(lstat((f.work / name).c_str(), &st), 0);
            standing.push_back(name + " " + std::to_string(st.st_ino));
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(standing, expected);
        EXPECT_FALSE(fs::exists(f.work / (NAME + ".ERG")));
        EXPECT_TRUE(fs::exists(f.work / (NAME + ".TAB")));
    }
}

// A run killed outright with an old picture aside and its new one not yet in place, and the table saved
// again by hand since: the old set cannot come back whole. The next run keeps the old files that do not
// return under names a user sees and names them, on the console and in its report, and it names the name
// that changed, the table, apart from them: nothing changed under the picture's own name. It computes its
// set all the same. So does the run after one whose recovery could not sync the folder (EIO) once it had
// kept them: that run is refused, and the old files are named again by the next one.
TEST(ResultSet, KeptOldFilesAndTheNameThatChanged) {
    // The lines of the message: the kept names after its head, the changed names after theirs.
    const auto message = [](const std::string& text) {
        const std::string head = " ------->  diesen Namen:\n",
                          changed =
                              " ------->  Unter diesen Namen hat sich seit dem Abbruch etwas geändert (ein\n"
                              " ------->  anderer Lauf oder eine Hand):\n",
                          tail = " ------->  Darum kann der alte Satz nicht ganz zurückkommen";
        const std::size_t a = text.find(head), b = text.find(changed, a), c = text.find(tail, b);
        if (c == std::string::npos) return std::pair<std::string, std::string>{};
        return std::pair{text.substr(a + head.size(), b - a - head.size()),
                         text.substr(b + changed.size(), c - b - changed.size())};
    };
    for (const bool syncFails : {false, true}) {
        SCOPED_TRACE(syncFails ? "after a recovery whose sync failed" : "at once");
        Folder f;
        std::string transcript;
        EXPECT_EQ(f.run("TALVOR_TEST_SIGNAL=aside:" + picture(5) + ":9", 0, transcript), 128 + SIGKILL);
        fs::copy_file(f.work / (NAME + ".TAB"), f.work / "kopie");
        fs::rename(f.work / "kopie", f.work / (NAME + ".TAB"));
        if (syncFails) {
            EXPECT_EQ(f.run("TALVOR_TEST_FAIL=sync-folder:recover", 0, transcript), 1);
            EXPECT_EQ(talvor::e2e::count(transcript, "erst gerechnet, wenn das Verzeichnis auf die Platte"),
                      1u)
                << transcript;
        }
        EXPECT_EQ(f.run("", 0, transcript), 0);
        SCOPED_TRACE("transcript:\n" + transcript);
        EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
        std::string kept;
        for (const auto& [name, content] : files_in(f.work))
            if (name.ends_with(".alt")) {
                EXPECT_EQ(content, old_set()[name.substr(0, name.rfind('.', name.size() - 5))]) << name;
                kept += " ------->    " + name + "\n";
            }
        EXPECT_NE(kept.find(" ------->    " + picture(5) + "."), std::string::npos) << kept;
        for (const std::string& text : {transcript, slurp(f.work / (NAME + ".ERG"))}) {
            const auto [keptLines, changedLines] = message(text);
            EXPECT_EQ(keptLines.size(), kept.size());
            for (const std::string& line : split_lines(kept))
                EXPECT_EQ(talvor::e2e::count(keptLines, line + "\n"), 1u);
            EXPECT_EQ(changedLines, " ------->    " + NAME + ".TAB\n");
        }
    }
}

// A run whose recovery kept old files under names a user sees and that died before a report that names them
// stood: killed outright right after its recovery (before its console named them) or once it had opened the
// example (its console had named them), interrupted or killed at its first pause (its report, which names
// them, not yet in place), or refused once its recovery had ended (the folder cannot be listed for the
// earlier pictures) or within it (a folder under the name its note is written under, which the user then
// clears: the note cannot be written, and what named them stays). The next run's console and report name
// every old file kept, each once, and leave nothing beside the set; the run after it names none, since a
// report that names them stands. The first run
// was killed with an old picture aside and its new one not yet in place, and the table was saved again by
// hand since, so that the old set cannot come back whole.
struct DeathAfterRecovery {
    const char* name;
    std::string env;
    int status;
    std::string said = "";  // a line of the message of the run that dies
};

void PrintTo(const DeathAfterRecovery& c, std::ostream* os) {
    *os << c.name;
}

class RunThatDiesAfterItsRecovery : public ::testing::TestWithParam<DeathAfterRecovery> {};

TEST_P(RunThatDiesAfterItsRecovery, LeavesTheNextRunToNameEveryKeptFile) {
    const DeathAfterRecovery& c = GetParam();
    Folder f;
    f.answers.back() = "";  // the given load alone
    std::string transcript;
    ASSERT_EQ(f.run("TALVOR_TEST_SIGNAL=aside:" + picture(5) + ":9", 0, transcript), 128 + SIGKILL);
    fs::copy_file(f.work / (NAME + ".TAB"), f.work / "kopie");
    fs::rename(f.work / "kopie", f.work / (NAME + ".TAB"));
    ASSERT_EQ(f.run(c.env, 0, transcript), c.status) << transcript;
    if (!c.said.empty()) {
        EXPECT_EQ(talvor::e2e::count(transcript, c.said), 1u) << transcript;
    }
    for (const auto& e : fs::directory_iterator(f.work))
        if (e.is_directory()) fs::remove(e.path());
    std::vector<std::string> kept;
    for (const auto& [name, content] : files_in(f.work))
        if (name.ends_with(".alt")) kept.push_back(name);
    EXPECT_GT(kept.size(), 1u);

    EXPECT_EQ(f.run("", 0, transcript), 0);
    SCOPED_TRACE("transcript:\n" + transcript);
    const std::string report = slurp(f.work / (NAME + ".ERG"));
    for (const std::string& text : {transcript, report}) {
        EXPECT_EQ(talvor::e2e::count(text, "Alte Ergebnisdateien eines abgebrochenen Laufs"), 1u);
        for (const std::string& name : kept)
            EXPECT_EQ(talvor::e2e::count(text, " ------->    " + name + "\n"), 1u) << name;
    }
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});

    EXPECT_EQ(f.run("", 0, transcript), 0);
    EXPECT_EQ(talvor::e2e::count(transcript, "Alte Ergebnisdateien eines abgebrochenen Laufs"), 0u);
    EXPECT_EQ(talvor::e2e::count(slurp(f.work / (NAME + ".ERG")), "Alte Ergebnisdateien"), 0u);
}

const DeathAfterRecovery DEATHS_AFTER_RECOVERY[] = {
    {"KilledBeforeItsConsoleNamedThem", "TALVOR_TEST_SIGNAL=recovered:9", 128 + SIGKILL},
    {"KilledWithTheExampleOpened", "TALVOR_TEST_SIGNAL=opened:9", 128 + SIGKILL},
    {"InterruptedAtItsFirstPause", "TALVOR_TEST_SIGNAL=pause:2", 128 + SIGINT},
    {"TerminatedAtItsFirstPause", "TALVOR_TEST_SIGNAL=pause:15", 128 + SIGTERM},
    {"KilledAtItsFirstPause", "TALVOR_TEST_SIGNAL=pause:9", 128 + SIGKILL},
    {"RefusedAfterItsRecovery", "TALVOR_TEST_FAIL=list:open", 1},
    // The run's process id is the shell's that makes the folder: exec keeps it.
    {"RefusedWithoutItsNote", "sh -c 'mkdir " + NAME + ".ERG.$$.alt-liste.vor.tmp && exec \"$0\"'", 1,
     " ------->  (die Liste der alten Dateien oben, bis ein Bericht sie nennt). Der nächste\n"},
};
// Under the sanitizers, which check memory and not which signal ends the run, a kill, a signal the run
// handles and a refusal: the paths through the note of the kept files that the other ends take as well.
std::vector<DeathAfterRecovery> deaths_after_recovery() {
    std::vector<DeathAfterRecovery> out;
    for (const DeathAfterRecovery& d : DEATHS_AFTER_RECOVERY) {
        const std::string name = d.name;
        if (!talvor::testing::SANITIZED || name == "KilledBeforeItsConsoleNamedThem" ||
            name == "InterruptedAtItsFirstPause" || name == "RefusedWithoutItsNote")
            out.push_back(d);
    }
    return out;
}
INSTANTIATE_TEST_SUITE_P(ResultSet, RunThatDiesAfterItsRecovery, ::testing::ValuesIn(deaths_after_recovery()),
                         [](const auto& info) { return std::string(info.param.name); });

// A marker cut short (a power cut under an earlier version, which did not sync it) tells nothing of what its
// run put in place: no name that holds a file is touched, and the data file is refused with every name an
// old file cannot return to in one message, so that the user clears them all before the next run; the old
// files wait aside.
TEST(ResultSet, CutMarkerNamesEveryNameAtOnce) {
    Folder f;
    f.answers.back() = "";  // the given load alone
    std::string transcript;
    EXPECT_EQ(f.run("TALVOR_TEST_SIGNAL=rename:" + NAME + ".ERG:9", 0, transcript), 128 + SIGKILL);
    for (const auto& e : fs::directory_iterator(f.work))
        if (e.path().filename().string().ends_with(".neu.tmp"))
            fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
    EXPECT_EQ(f.run("", 0, transcript), 1);
    SCOPED_TRACE("transcript:\n" + transcript);
    EXPECT_EQ(
        talvor::e2e::count(transcript, "Die alten Dateien eines abgebrochenen Laufs können nicht an ihren"),
        1u);
    EXPECT_EQ(talvor::e2e::count(transcript, "Die Datendatei wird nicht gerechnet."), 1u);
    EXPECT_EQ(talvor::e2e::count(transcript, "Ausgabedatei"), 0u);
    // The old files wait aside wherever their names hold a file (the killed run's table and pictures),
    // each named; the stale pictures, whose names were empty, are back.
    std::size_t blocked = 0;
    for (const auto& [name, content] : marked(f.work, ".alt.tmp")) {
        EXPECT_EQ(content, old_set()[name]) << name;
        EXPECT_TRUE(fs::exists(f.work / name)) << name;
        EXPECT_EQ(talvor::e2e::count(transcript, " ------->    " + name + "\n"), 1u) << name;
        ++blocked;
    }
    EXPECT_GT(blocked, 2u);
    EXPECT_EQ(slurp(f.work / picture(OLD_PICTURES)), old_set()[picture(OLD_PICTURES)]);
}

// The write probe of a new report leaves nothing under the report's name: a run killed within it, beside
// an old set without a report (screen output mode), and a following run that fails leave that set whole.
TEST(ResultSet, RunKilledInTheWriteProbe) {
    Folder f;
    fs::remove(f.work / (NAME + ".ERG"));
    Files before = old_set();
    before.erase(NAME + ".ERG");
    std::string transcript;
    EXPECT_EQ(f.run("TALVOR_TEST_SIGNAL=probe:" + NAME + ".ERG:9", 0, transcript), 128 + SIGKILL);
    EXPECT_EQ(files_in(f.work), before);
    EXPECT_EQ(f.run("", 40, transcript), 1);
    EXPECT_EQ(files_in(f.work), before);
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
}

// ---- refused data files -------------------------------------------------------------------------------

struct Refusal {
    const char* name;
    int line;
    const char* from;
    const char* to;
    const char* message;  // a line of the record's message
    int pictures;         // pictures of the run (the input pictures when the input was read)
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class RefusedDataFile : public ::testing::TestWithParam<Refusal> {};

// A refused data file is a run with the refusal as its outcome: a new report ending with the message,
// the echo of the faulty line and the line that the calculation was refused; the pictures of this run
// and nothing of the old set beside it; exit status 1.
TEST_P(RefusedDataFile, LeavesAReportThatSaysSo) {
    const Refusal& c = GetParam();
    Folder f(c.line, c.from, c.to);
    std::string transcript;
    const int status = f.run("", 0, transcript);
    SCOPED_TRACE("transcript:\n" + transcript);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});

    Files left = files_in(f.work);
    ASSERT_EQ(left.count(NAME + ".ERG"), 1u);
    const std::vector<std::string> report = split_lines(left[NAME + ".ERG"]);
    ASSERT_GE(report.size(), 4u);
    EXPECT_EQ(report.back(), REFUSED);
    // The page header, then the message and the echo of the faulty line before the closing line.
    EXPECT_NE(report[0].find("SEITE"), std::string::npos);
    std::size_t message = report.size(), echo = report.size();
    for (std::size_t i = 0; i < report.size(); ++i) {
        if (report[i].find(c.message) != std::string::npos) message = i;
        if (report[i].find(">") != std::string::npos && report[i].find(c.to) != std::string::npos) echo = i;
    }
    EXPECT_LT(message, echo);
    EXPECT_LT(echo, report.size() - 1);
    left.erase(NAME + ".ERG");

    // No table (nothing was computed), and exactly the pictures of this run: the first of a complete run.
    std::vector<std::string> names;
    for (const auto& [name, content] : left) names.push_back(name);
    std::vector<std::string> expected;
    for (int k = 1; k <= c.pictures; ++k) expected.push_back(picture(k));
    EXPECT_EQ(names, expected);
    const std::vector<std::string> all = new_pictures();
    EXPECT_EQ(picture_digests(f.work, NAME),
              std::accumulate(all.begin(), all.begin() + c.pictures, std::string(),
                              [](std::string list, const std::string& line) { return list + line + "\n"; }));
}

const Refusal REFUSALS[] = {
    {"GirderEndOutline", 3, "-0.2 ", "-0,2 ", "Fehlerhafte Koordinaten bei Betonquerschnitt", 0},
    {"ReinforcingBars", 12, "-0.14", "-0,14", "Kap. 3,Nr.7", 0},
    {"LoadCaseRecord", 25, "25.", "x5.", "Fehlerhafte Angaben bei Belastungsgrößen", 3},
};

INSTANTIATE_TEST_SUITE_P(ResultSet, RefusedDataFile, ::testing::ValuesIn(REFUSALS),
                         [](const ::testing::TestParamInfo<Refusal>& i) {
                             return std::string(i.param.name);
                         });

// ---- folders another user may write to ----------------------------------------------------------------

// Runs the program with the answers in the folder as the unprivileged user nobody; the exit status, or 126
// and 127 where that user cannot run it. The transcript goes to `transcript`.
int run_as_nobody(const Folder& f, std::string& transcript) {
    const passwd* nobody = getpwnam("nobody");
    const fs::path answers = f.dir.base() / "answers", out = f.dir.base() / "transcript";
    {
        std::ofstream a(answers);
        for (const auto& s : ANSWERS) a << s << '\n';
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(answers.c_str(), O_RDONLY),
                  o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(o, 1);
        dup2(o, 2);
        if (chdir(f.work.c_str()) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(126);
        execl(TALVOR_EXE, TALVOR_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    transcript = slurp(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool nobody_available() {
    const passwd* nobody = getpwnam("nobody");
    return geteuid() == 0 && nobody != nullptr && nobody->pw_uid != 0;
}

// Runs as an unprivileged user (nobody) with every file of the folder its own but one of root's:
// - in a folder it may not write to, with old result files it may write: no temporary file can be created
//   beside them, so the example is refused before a file is touched (no writing over the old report in
//   place); without the lock the run does not touch the stale temporaries either. A data file that user
//   may not read is named as such.
// - in a shared folder with the sticky bit, where an old file of root's cannot be removed by this run: an
//   old picture of the set or the old table refuses the example when it is opened, naming the file.
// Exit status 1 and the old set whole in every case.
TEST(ResultSet, RunOfAnotherUser) {
    if (!nobody_available()) GTEST_SKIP() << "needs root to run the program as the unprivileged user nobody";
    const passwd* nobody = getpwnam("nobody");
    const struct {
        mode_t folderMode, dataMode;
        std::string roots;    // the old file that stays root's (mode 0666), or ""
        std::string message;  // a line of the transcript
        std::size_t leftovers;
    } cases[] = {
        {0755, 0644, "", " ------->  DATEI                        SATTEL.ERG kann nicht angelegt werden", 3},
        {0755, 0000, "", " ------->  DATEI                        SATTEL.TVR kann nicht gelesen werden", 3},
        {01777, 0644, picture(1),
         " ------->  DATEI                     SATTEL_01.png kann nicht ersetzt werden", 0},
        {01777, 0644, NAME + ".TAB",
         " ------->  DATEI                        SATTEL.TAB kann nicht angelegt werden", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Folder f;
        for (const auto& e : fs::directory_iterator(f.work))
            if (e.path().filename() != c.roots) chown(e.path().c_str(), nobody->pw_uid, nobody->pw_gid);
        if (!c.roots.empty()) chmod((f.work / c.roots).c_str(), 0666);
        chmod(f.dir.base().c_str(), 0755);
        chmod(f.work.c_str(), c.folderMode);
        chmod((f.work / (NAME + ".TVR")).c_str(), c.dataMode);
        std::string t;
        const int status = run_as_nobody(f, t);
        if (status == 126 || status == 127) GTEST_SKIP() << "the user nobody cannot run " << TALVOR_EXE;
        SCOPED_TRACE("transcript:\n" + t);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(talvor::e2e::count(t, c.message), 1u);
        EXPECT_EQ(files_in(f.work), old_set());
        EXPECT_EQ(leftovers(f.work).size(), c.leftovers);
    }
}

// ---- a standard output that takes nothing ---------------------------------------------------------------

// In screen output mode the whole report goes to standard output; when the system takes none of it, the
// run says so on standard error and ends with exit status 1.
TEST(ResultSet, StandardOutputThatTakesNothing) {
    TempDir dir;
    fs::copy_file(source("examples/BINDER88.TVR"), dir.work() / "BINDER88.TVR");
    {
        std::ofstream a(dir.base() / "answers");
        for (const char* s : {"b", "", "BINDER88"}) a << s << '\n';
    }
    const std::string cmd =
        "cd '" + dir.work().string() + "' && '" + TALVOR_EXE + "' < ../answers > /dev/full 2> ../errors";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_NE(slurp(dir.base() / "errors").find("Standardausgabe ist fehlgeschlagen"), std::string::npos);
}

}  // namespace result_set
