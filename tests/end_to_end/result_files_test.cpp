// The result files of a run when the system does not play along: a full disk, a signal in mid-run, a
// second run of the same data file. The previous results stay whole, no temporary file is left, and the
// run says what happened with exit status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "end_to_end/picture_pixels.h"
#include "end_to_end/program_run.h"
#include "platform/files.h"

using namespace talvor::e2e;

namespace {

const std::string OLD_FILE = "alte Datei\n";

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// The framed message naming a file (A32: the name right-aligned in 32 columns).
std::string message(const std::string& name, const std::string& what) {
    return " ------->  DATEI  " + std::string(32 - name.size(), ' ') + name + " " + what;
}

// A picture file is whole: PNG signature at the start, the IEND chunk at the end.
bool whole_png(const fs::path& p) {
    const std::string s = slurp(p);
    return s.size() > 20 && s.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 &&
           s.compare(s.size() - 8, 4, "IEND") == 0;
}

// The T-beam example as B.TVR with an old report beside it; answers: file output, a table file when
// asked for, default settings, the name; every later answer is RETURN (the end of input) unless the test
// holds the input back.
struct Folder {
    TempDir dir;
    fs::path work = dir.work();
    explicit Folder(const std::string& example = "TBALKEN") {
        fs::copy_file(source("examples/" + example + ".TVR"), work / "B.TVR");
        std::ofstream(work / "B.ERG") << OLD_FILE;
    }
    static std::vector<std::string> answers(bool table) { return {"", table ? "1" : "", "", "B"}; }
};

// A run started in the background, its standard input a pipe held by the test (so that it waits at the
// first pause for as long as the test wants) or fed from a file.
class Spawned {
  public:
    // The transcript goes to ../<transcript>.
    Spawned(const fs::path& work, const std::vector<std::string>& answers, bool holdInput,
            const std::string& transcript = "transcript")
        : transcript_(work.parent_path() / transcript) {
        int in[2];
        if (pipe(in) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            close(in[0]);
            close(in[1]);
            const int out = open(transcript_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            if (chdir(work.c_str()) != 0) _exit(127);
            execl(TALVOR_EXE, TALVOR_EXE, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        input_ = in[1];
        feed(answers);
        if (!holdInput) end_input();
    }
    ~Spawned() {
        end_input();
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    // Gives answers to a run whose input is held.
    void feed(const std::vector<std::string>& answers) const {
        std::string text;
        for (const auto& a : answers) text += a + "\n";
        if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("answers");
    }
    void end_input() {
        if (input_ >= 0) close(input_);
        input_ = -1;
    }
    void signal(int sig) const { kill(pid_, sig); }
    // The raw wait status.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    std::string transcript() const { return slurp(transcript_); }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    fs::path transcript_;
};

// Every name of a folder with the content of its regular files ("" for anything else: a pipe, a link).
std::map<std::string, std::string> everything(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir))
        m[e.path().filename().string()] = e.is_regular_file() && !e.is_symlink() ? slurp(e.path()) : "";
    return m;
}

// Waits up to 30 s for a run to reach its first pause (the section picture written and the run blocked on
// its answer).
bool pauses(const Spawned& run) {
    for (int i = 0; i < 3000; ++i) {
        if (run.transcript().find(" Pause zum Anschauen des Querschnitts") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A full disk under the report or the table file: the system refuses a record (a device like /dev/full
// under the name; a link to it would not be followed). The run ends at once with the file named, exit
// status 1, and the old report as it was.
struct FullCase {
    const char* name;
    const char* device;  // the file that is a full device
    bool table;
};

class FullDevice : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullDevice, EndsTheRunNamingTheFile) {
    const FullCase& c = GetParam();
    Folder f;
    fs::remove(f.work / c.device);
    if (mknod((f.work / c.device).c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device file can be made here";
    RunResult r = run_program(f.work, Folder::answers(c.table));
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(count(r.transcript, message(c.device, "kann nicht geschrieben werden")), 1u);
    EXPECT_EQ(count(r.transcript, "ENDE der Berechnungen"), 0u);
    EXPECT_EQ(count(r.transcript, "***** Ende des Programms *****"), 1u);
    if (std::string(c.device) != "B.ERG") {
        EXPECT_EQ(slurp(f.work / "B.ERG"), OLD_FILE);
    }
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
}

const FullCase FULL[] = {{"Report", "B.ERG", false}, {"Table", "B.TAB", true}};

INSTANTIATE_TEST_SUITE_P(Files, FullDevice, ::testing::ValuesIn(FULL),
                         [](const ::testing::TestParamInfo<FullCase>& i) {
                             return std::string(i.param.name);
                         });

// A picture that cannot be written (a file-size limit of 40 KB on the run, below the first picture; the
// transcript goes through a pipe, which the limit does not reach) ends the run like a report that cannot
// be written: the message names the picture, the old report stays, no new picture is in place.
TEST(Files, PictureThatCannotBeWrittenEndsTheRun) {
    Folder f;
    {
        std::ofstream a(f.dir.base() / "answers");
        for (const auto& s : Folder::answers(false)) a << s << '\n';
    }
    const fs::path transcript = f.dir.base() / "transcript", script = f.dir.base() / "run.sh";
    std::ofstream(script) << "cd '" << f.work.string() << "'\n(ulimit -f 40; trap '' XFSZ; exec '"
                          << TALVOR_EXE
                          << "' < ../answers 2>&1) | cat > ../transcript\nexit ${PIPESTATUS[0]}\n";
    const int rc = std::system(("bash '" + script.string() + "'").c_str());
    const std::string t = slurp(transcript);
    SCOPED_TRACE("transcript:\n" + t);
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_EQ(count(t, message("B_01.png", "kann nicht geschrieben werden")), 1u);
    EXPECT_EQ(slurp(f.work / "B.ERG"), OLD_FILE);
    EXPECT_FALSE(fs::exists(f.work / "B_01.png"));
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
}

// A signal from outside while the run waits at its first pause (the first picture written under its
// temporary name): the temporary files go, the old report stays, no picture of the new run is in place,
// and the run ends as the signal ends it.
class Interrupted : public ::testing::TestWithParam<int> {};

TEST_P(Interrupted, LeavesThePreviousReportAndNoNewPicture) {
    Folder f("SATTEL");
    Spawned run(f.work, Folder::answers(true), true);
    ASSERT_TRUE(pauses(run));  // the run waits at its first pause now
    const std::string mark = "." + std::to_string(run.pid()) + ".tmp";
    ASSERT_TRUE(fs::exists(f.work / ("B_01.png" + mark)));
    ASSERT_TRUE(fs::exists(f.work / ("B.ERG" + mark)));
    run.signal(GetParam());
    const int status = run.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    EXPECT_EQ(slurp(f.work / "B.ERG"), OLD_FILE);
    EXPECT_FALSE(fs::exists(f.work / "B.TAB"));
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(f.work / "B_01.png"));
}

INSTANTIATE_TEST_SUITE_P(Files, Interrupted, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(sigabbrev_np(i.param));
                         });

// Runs the program in `work` with these answers as the user nobody where the tests run as root, else as
// the user running them.
RunResult run_as_other_user(const fs::path& work, const std::vector<std::string>& answers) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0) return run_program(work, answers);
    const fs::path in = work.parent_path() / "answers2", out = work.parent_path() / "transcript2";
    {
        std::ofstream a(in);
        for (const auto& s : answers) a << s << '\n';
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int i = open(in.c_str(), O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(i, 0);
        dup2(o, 1);
        dup2(o, 2);
        if (chdir(work.c_str()) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(126);
        execl(TALVOR_EXE, TALVOR_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.transcript = slurp(out);
    return r;
}

// Whether the user nobody can stand in for another user here: the tests run as root.
bool other_user_available() {
    const passwd* nobody = getpwnam("nobody");
    return geteuid() == 0 && nobody != nullptr && nobody->pw_uid != 0;
}

// The same data file run twice at once in one folder: the second run is refused before it touches a file,
// and the first completes its report and pictures undisturbed (exit status 0, its new set). So it is when
// the second run is another user's in a shared folder, for whom the first run's lock file is one to read
// only (mode 0444 here; under root the second run is the user nobody, and the lock file has the mode 0644
// of the first run's) or one it may not read at all (the first run's umask 077: the lock is refused as
// unreadable, at once, where the second run once emptied the first one's temporary report); and when the
// second run computes the data file with the other case of the extension, which writes the same pictures.
TEST(Files, SecondRunOfTheSameDataFileIsRefused) {
    const struct {
        const char* name;
        bool otherUser;
        bool privateFiles;  // the first run's umask is 077
        const char* first;  // the first run's data file
        const char* refusal;
    } cases[] = {
        {"the same user", false, false, "B.TVR", "wird gerade in einem anderen Lauf berechnet"},
        {"another user", true, false, "B.TVR", "wird gerade in einem anderen Lauf berechnet"},
        {"another user's private lock", true, true, "B.TVR", "SPERRDATEI"},
        {"the other case of the extension", false, false, "B.tvr",
         "wird gerade in einem anderen Lauf berechnet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.privateFiles && !other_user_available()) continue;  // no second user here
        Folder f;
        if (std::string(c.first) != "B.TVR") fs::rename(f.work / "B.TVR", f.work / c.first);
        if (c.otherUser) {
            fs::permissions(f.dir.base(), fs::perms::owner_all | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read |
                                              fs::perms::others_exec);
            fs::permissions(f.work, fs::perms::all);
            if (geteuid() != 0) {
                std::ofstream(f.work / "B.ERG.lock").close();
                fs::permissions(f.work / "B.ERG.lock",
                                fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            }
        }
        const mode_t mask = umask(c.privateFiles ? 077 : 022);
        Spawned first(f.work, Folder::answers(false), true);
        umask(mask);
        ASSERT_TRUE(pauses(first));  // the first waits at its first pause, holding the lock
        if (std::string(c.first) != "B.TVR") fs::copy_file(f.work / c.first, f.work / "B.TVR");
        // Every file of the folder, the first run's temporary files included, with its content.
        const auto before = everything(f.work);

        const RunResult second = c.otherUser ? run_as_other_user(f.work, Folder::answers(false))
                                             : run_program(f.work, Folder::answers(false));
        if (second.status == 126 || second.status == 127)
            GTEST_SKIP() << "the user nobody cannot run " << TALVOR_EXE;
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(count(second.transcript, c.refusal), 1u) << second.transcript;
        EXPECT_EQ(count(second.transcript, "Ausgabedatei"), 0u);
        EXPECT_EQ(everything(f.work), before);

        first.end_input();
        const int status = first.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << first.transcript();
        const fs::path report = f.work / (std::string(c.first) == "B.TVR" ? "B.ERG" : "B.erg");
        EXPECT_EQ(slurp(report).find('\0'), std::string::npos);
        expect_golden_report(report, "TBALKEN.ERG");
        for (const auto& e : fs::directory_iterator(f.work)) {
            if (e.path().extension() == ".png") {
                EXPECT_TRUE(whole_png(e.path())) << e.path();
            }
        }
        EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    }
}

// A table or a report that the new run does not write (no table asked for; screen output) goes with the
// old set when the new one is put in place, and stays when the run fails: no part of an old set beside a
// new one.
TEST(Files, OldTableOrReportThatTheRunDoesNotWrite) {
    const struct {
        const char* name;
        std::vector<std::string> answers;
        const char* fail;  // TALVOR_TEST_FAIL, or nullptr
        int status;
        bool report, table, newReport;  // B.ERG and B.TAB afterwards; B.ERG the new report
    } cases[] = {
        {"no table asked for", Folder::answers(false), nullptr, 0, true, false, true},
        {"screen output", {"b", "", "B"}, nullptr, 0, false, false, false},
        {"no table, the report cannot be put in place", Folder::answers(false), "rename:B.ERG", 1, true, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        std::ofstream(f.work / "B.TAB") << OLD_FILE;
        if (c.fail != nullptr) setenv("TALVOR_TEST_FAIL", c.fail, 1);
        const RunResult r = run_program(f.work, c.answers);
        unsetenv("TALVOR_TEST_FAIL");
        EXPECT_EQ(r.status, c.status) << r.transcript;
        EXPECT_EQ(fs::exists(f.work / "B.ERG"), c.report);
        EXPECT_EQ(fs::exists(f.work / "B.TAB"), c.table);
        if (c.table) {
            EXPECT_EQ(slurp(f.work / "B.TAB"), OLD_FILE);
        }
        if (c.report) {
            EXPECT_EQ(slurp(f.work / "B.ERG") == OLD_FILE, !c.newReport);
        }
        EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    }
}

// Runs the program in `work` with these answers and its standard error to ../errors. Its standard output
// goes into `into` (a file such as /dev/full), or, where `into` is empty, to a reader that stops reading
// as `| head -c 100` does, but at a fixed moment: it takes the first 100 bytes while the run waits for its
// last answer (the data file's name) and closes the pipe before it gives that answer, so that whatever the
// run writes after it meets a closed pipe. Returns the exit status, or -1.
int run_into(const fs::path& work, const std::vector<std::string>& answers, const std::string& into) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(into.empty() ? out[1] : open(into.c_str(), O_WRONLY), 1);
        dup2(open((work.parent_path() / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        if (chdir(work.c_str()) != 0) _exit(127);
        execl(TALVOR_EXE, TALVOR_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // A run that ended early must not end the test with SIGPIPE when it is given its answers.
    const auto signalBefore = std::signal(SIGPIPE, SIG_IGN);
    const auto give = [&](auto from, auto to) {
        std::string text;
        for (auto a = from; a != to; ++a) text += *a + "\n";
        return write(in[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    bool given = give(answers.begin(), answers.end() - 1);
    char head[100];
    for (std::size_t got = 0; into.empty() && got < sizeof head;) {
        pollfd ready{out[0], POLLIN, 0};
        const ssize_t n = poll(&ready, 1, 30000) == 1 ? read(out[0], head + got, sizeof head - got) : 0;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(out[0]);
    given = give(answers.end() - 1, answers.end()) && given;
    close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::signal(SIGPIPE, signalBefore);
    return given && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A reader of the dialogue that stops reading (a pipe into head): the run says on standard error that its
// standard output failed, ends with exit status 1, and leaves no temporary file or lock.
TEST(Files, ClosedPipeOnStandardOutput) {
    Folder f;
    EXPECT_EQ(run_into(f.work, Folder::answers(true), ""), 1);
    EXPECT_NE(slurp(f.dir.base() / "errors").find("Standardausgabe ist fehlgeschlagen"), std::string::npos);
    EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
}

// A link named like a report, table, picture, temporary file, backup or lock never makes a run write,
// create or replace a file outside the folder: a link under a result name or the lock's refuses the data
// file at once (a picture's among those of an earlier run when the example opens; one that only the new
// set reaches, as here, before anything is put in place) and stays as it is; a link under a name where a
// run leaves its temporary files goes, and the run completes.
TEST(Files, LinksAreNeverFollowed) {
    const struct {
        const char* link;  // the name in the folder that is a link to ../fremd/<leadsTo>
        const char* leadsTo;
        bool table;
        int status;
        std::string message;  // a line of the transcript
    } cases[] = {
        {"B.ERG", "ziel", false, 1, message("B.ERG", "ist ein symbolischer Link;")},
        {"B.TAB", "neu", true, 1, message("B.TAB", "ist ein symbolischer Link;")},
        {"B_01.png", "ziel", false, 1, message("B_01.png", "kann nicht geschrieben werden")},
        {"B.ERG.tmp", "ziel", false, 0, "ENDE der Berechnungen"},
        {"B.ERG.alt.tmp", "ziel", false, 0, "ENDE der Berechnungen"},
        {"B.ERG.lock", "neu", false, 1,
         " ------->  SPERRDATEI B.ERG.lock kann nicht angelegt oder gelesen werden;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        Folder f;
        const fs::path elsewhere = f.dir.base() / "fremd";
        fs::create_directory(elsewhere);
        std::ofstream(elsewhere / "ziel") << "fremde Datei\n";
        fs::remove(f.work / c.link);
        fs::create_symlink(fs::path("../fremd") / c.leadsTo, f.work / c.link);
        const RunResult r = run_program(f.work, Folder::answers(c.table));
        SCOPED_TRACE("transcript:\n" + r.transcript);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(count(r.transcript, c.message), 1u);
        EXPECT_EQ(slurp(elsewhere / "ziel"), "fremde Datei\n");
        EXPECT_FALSE(fs::exists(elsewhere / "neu"));
        EXPECT_EQ(fs::is_symlink(f.work / c.link), c.status != 0);
        if (c.status != 0 && std::string(c.link) != "B.ERG") {
            EXPECT_EQ(slurp(f.work / "B.ERG"), OLD_FILE);
        }
        std::vector<std::string> left = leftovers(f.work);
        std::erase(left, std::string(c.link));
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

// The lock file when it locks nothing: a pipe under its name (which once made every run of the data file
// wait for ever) and a lock that fails for another cause (EIO) refuse the data file at once, and a refused
// run leaves every file as it was, without a lock file it created. A file system that gives no locks
// lets the run go on with the lock file it created, saying so, and the lock file goes at its end; a lock
// file that stands there already (another run's, or one a run killed outright left) refuses the data
// file and stays.
TEST(Files, LockFileThatLocksNothing) {
    const std::string refused = " ------->  SPERRDATEI B.ERG.lock kann nicht angelegt oder gelesen werden;";
    const struct {
        const char* name;
        const char* fail;  // TALVOR_TEST_FAIL, or nullptr
        const char* lock;  // what stands under B.ERG.lock before the run: "pipe", "file" or ""
        int status;
        std::string message;
    } cases[] = {
        {"a pipe", nullptr, "pipe", 1, refused},
        {"a lock that fails", "lock:error", "", 1, refused},
        {"a lock that fails on a lock file left standing", "lock:error", "file", 1, refused},
        {"no locks", "lock:nolock", "", 0,
         " ------->  SPERRDATEI B.ERG.lock: das Dateisystem kann nicht sperren;"},
        {"no locks, a lock file left standing", "lock:nolock", "file", 1,
         " ------->  SPERRDATEI B.ERG.lock: das Dateisystem kann nicht sperren,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        const std::string lock = c.lock;
        if (lock == "pipe") {
            ASSERT_EQ(mkfifo((f.work / "B.ERG.lock").c_str(), 0666), 0);
        }
        if (lock == "file") std::ofstream(f.work / "B.ERG.lock") << "Sperre eines hart abgebrochenen Laufs\n";
        const auto before = everything(f.work);
        if (c.fail != nullptr) setenv("TALVOR_TEST_FAIL", c.fail, 1);
        const RunResult r = run_program(f.work, Folder::answers(false));
        unsetenv("TALVOR_TEST_FAIL");
        SCOPED_TRACE("transcript:\n" + r.transcript);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(count(r.transcript, c.message), 1u);
        if (c.status == 0) {
            expect_golden_report(f.work / "B.ERG", "TBALKEN.ERG");
            EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
        } else {
            EXPECT_EQ(everything(f.work), before);
        }
    }
}

// The result set in a folder as one text: the names beside the data file, the report with date and time
// masked, and the decoded pixels of the pictures.
std::string result_set(const fs::path& work) {
    std::string set;
    for (const auto& [name, content] : everything(work))
        if (name != "B.TVR") set += name + "\n";
    if (fs::exists(work / "B.ERG")) set += mask_date_and_time(slurp(work / "B.ERG"));
    return set + picture_digests(work, "B");
}

// Two runs of the same data file where the file system gives no locks (the test switch lock:nolock): the
// lock file that the first run creates refuses the second while it stands. A run waiting at its first
// pause, with its temporary report and picture on disk, keeps a second run out before it touches a file,
// and then completes its set. Of an iteration run and a plain run started together, six times, every run
// that ends with exit status 0 leaves exactly its own set (as it leaves it when it runs alone), the old
// report gone, and where both fail the old report stands alone. (Two runs that both end with 0 did not
// overlap: the folder holds the set of one of them.)
TEST(Files, UnlockedRunsOfTheSameDataFileKeepApart) {
    const std::vector<std::string> iteration = {"", "", "", "B", "", "", "", "", "j"},
                                   plain = Folder::answers(false);
    setenv("TALVOR_TEST_FAIL", "lock:nolock", 1);
    std::string alone[2];
    for (int k = 0; k < 2; ++k) {
        Folder f("SATTEL");
        const RunResult r = run_program(f.work, k == 0 ? iteration : plain);
        EXPECT_EQ(r.status, 0) << r.transcript;
        alone[k] = result_set(f.work);
    }
    ASSERT_NE(alone[0], alone[1]);
    {
        Folder f("SATTEL");
        // The first run gets its answers up to the data file's name, so that it waits at its first pause.
        Spawned first(f.work, plain, true, "first");
        ASSERT_TRUE(pauses(first));
        ASSERT_TRUE(fs::exists(f.work / ("B_01.png." + std::to_string(first.pid()) + ".tmp")));
        const auto before = everything(f.work);
        const RunResult second = run_program(f.work, plain);
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(count(second.transcript, "das Dateisystem kann nicht sperren,"), 1u) << second.transcript;
        EXPECT_EQ(everything(f.work), before);
        first.feed({iteration.begin() + static_cast<std::ptrdiff_t>(plain.size()), iteration.end()});
        first.end_input();
        const int status = first.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << first.transcript();
        EXPECT_EQ(result_set(f.work), alone[0]);
    }
    for (int pair = 1; pair <= 6; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        Folder f("SATTEL");
        const std::string old = result_set(f.work);
        // Both wait for their first answer; then both get all their answers at once.
        Spawned a(f.work, {}, true, "a"), b(f.work, {}, true, "b");
        a.feed(iteration);
        b.feed(plain);
        a.end_input();
        b.end_input();
        int status[2] = {a.wait(), b.wait()};
        for (int& st : status) st = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        EXPECT_LE(status[0], 1);
        EXPECT_LE(status[1], 1);
        const std::string left = result_set(f.work);
        if (status[0] == 0 && status[1] == 0) {
            EXPECT_TRUE(left == alone[0] || left == alone[1]) << left;
        } else if (status[0] == 0 || status[1] == 0) {
            EXPECT_EQ(left, alone[status[0] == 0 ? 0 : 1]);
        } else {
            EXPECT_EQ(left, old);
        }
    }
    unsetenv("TALVOR_TEST_FAIL");
}

// Screen output mode: the pictures go beside the data file, within its set and lock, also when the run
// starts in another folder (the data file found through the path dialogue): that folder's files of the
// same name (another girder's report and pictures) stay as they were, and the data folder holds one whole
// set, the old report gone with the old set.
TEST(Files, ScreenOutputFromAnotherFolder) {
    Folder f;
    const fs::path data = f.work / "daten";
    fs::create_directory(data);
    fs::rename(f.work / "B.TVR", data / "TBALKEN.TVR");
    fs::rename(f.work / "B.ERG", f.work / "TBALKEN.ERG");
    std::ofstream(data / "TBALKEN.ERG") << OLD_FILE;
    for (int k = 1; k <= 20; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "TBALKEN_%02d.png", k);
        std::ofstream(f.work / name) << "Bild eines anderen Trägers\n";
        std::ofstream(data / name) << OLD_FILE;
    }
    const auto files = [](const fs::path& dir) {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) m[e.path().filename().string()] = slurp(e.path());
        return m;
    };
    const auto here = files(f.work);
    const RunResult r = run_program(f.work, {"b", "", "TBALKEN", "daten", "TBALKEN"});
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(files(f.work), here);
    EXPECT_EQ(leftovers(data), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(data / "TBALKEN.ERG"));
    expect_golden_pictures(data, "TBALKEN", "TBALKEN.pictures");
}

// In screen output mode the console is the report: a standard output that takes nothing (a full disk) or
// whose reader stopped reading (a pipe into head) is a report that could not be written. The set of the
// example is dropped and the old one stays whole, its report included; exit status 1.
TEST(Files, FailedConsoleInScreenOutputKeepsTheOldSet) {
    for (const std::string into : {"/dev/full", ""}) {
        SCOPED_TRACE(into.empty() ? "a reader that stops reading" : into);
        Folder f;
        std::ofstream(f.work / "B_01.png") << OLD_FILE;
        std::ofstream(f.work / "B_12.png") << OLD_FILE;
        EXPECT_EQ(run_into(f.work, {"b", "", "B"}, into), 1);
        EXPECT_NE(slurp(f.dir.base() / "errors").find("die bisherigen Ergebnisdateien bleiben"),
                  std::string::npos);
        EXPECT_EQ(slurp(f.work / "B.ERG"), OLD_FILE);
        EXPECT_EQ(slurp(f.work / "B_01.png"), OLD_FILE);
        EXPECT_EQ(slurp(f.work / "B_12.png"), OLD_FILE);
        EXPECT_FALSE(fs::exists(f.work / "B_02.png"));
        EXPECT_EQ(leftovers(f.work), std::vector<std::string>{});
    }
}

}  // namespace
