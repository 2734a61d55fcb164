// The working directory, the existence of files, the writing of result files whole and as one set, the
// temporary files removed on a termination signal, and the lock that keeps two runs from writing the same
// results.
#pragma once

#include <string>
#include <string_view>

namespace talvor::files {

// The current working directory; empty when it cannot be determined.
std::string current_directory();
// True when the name holds no control character (bytes below 32, and 127). A name that does is no file
// name the program looks for or opens: the system would end it at a NUL, or it could never be typed
// again. Trailing blanks are part of the test like any other character.
bool plain_name(std::string_view name);
// True when a regular file (or a link to one) of this name exists; trailing blanks of the name are ignored.
// A name that is not plain (plain_name) names no file.
bool file_exists(std::string_view name);
// True when a file of this name can be opened for writing: an existing file is opened without changing it,
// a new one is created and removed again at once. Trailing blanks of the name are ignored; a name that is
// not plain, a directory, a pipe without a reader and a link that leads nowhere cannot be written.
bool can_write(std::string_view name);
// True when both names exist and are the same file: the same name, a link to it, or a name the file
// system takes for it. Trailing blanks of the names are ignored.
bool same_file(std::string_view a, std::string_view b);

// ---- result files written whole ----------------------------------------------------------------------
// A result file is written under a temporary name beside the file it replaces and renamed into place when
// it is complete: a reader, a second look after a crash or a signal, finds the previous file whole or the
// new one whole, never a cut one.

// Where a result file of this name is written (trailing blanks of the name ignored).
struct Placement {
    std::string target;     // the file put in place: the name itself, or where its symbolic links lead
    std::string temporary;  // "<target>.tmp"; empty when the target is no regular file (a device, a pipe):
                            // such a target is written directly
};
Placement placement(std::string_view name);

// Puts a complete temporary file in place of its target (an atomic rename in one directory) and forgets
// it as a temporary file. Returns false, with the temporary file removed, when it cannot.
bool put_in_place(const Placement& p);

// Removes the temporary file of a placement that is abandoned, and forgets it. No error.
void abandon(const Placement& p);

// Removes the temporary file of this name's placement when one is there: left by a run that was killed
// outright (SIGKILL, a power cut). Call only while holding the result lock of the name. No error.
void remove_stale_temporary(std::string_view name);

// ---- the result set of an example ---------------------------------------------------------------------
// Report, table and pictures of an example are one set. Each is written to its temporary file, which is
// flushed, closed and checked, and then staged; only when every file of the set is staged is the whole set
// put in place. A failure before that abandons the staged files, and the previous set stays whole.

// Stages a complete temporary file (a placement without a temporary file, a device, is ignored). Staging
// the same temporary file again changes nothing.
void stage(const Placement& p);
// Stages the removal of a file of the previous set that the new set does not have (an empty table).
void stage_removal(std::string_view target);
// Puts every staged file in place, in the order staged, and carries out the staged removals; the staging
// is emptied. The old file of each target waits under its backup name (backup_name) until the whole set
// stands and is removed then. A rename that fails takes the files placed before it back out (their old
// files return, new files without one are removed) and removes the temporary files not yet placed, so
// that the previous set stays whole: false, with the target of that rename in `failed`.
bool put_staged_in_place(std::string& failed);
// The name under which the old file of a target waits while the set is put in place: "<target>.alt.tmp".
inline constexpr std::string_view BACKUP_SUFFIX = ".alt.tmp";
std::string backup_name(std::string_view target);
// A backup left by a run killed outright while it put its set in place: where the target is missing
// (its new file never came) the old file goes back, otherwise the backup is removed. Call only while
// holding the result lock of the target. No error.
void recover_stale_backup(std::string_view target);
// Removes every staged temporary file and forgets the staging. No error.
void abandon_staged();

// Holds the termination signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) back while it lives: a signal that
// arrives meanwhile takes effect when it ends. A set is put in place under it, so that a signal finds the
// previous set or the new one, never a mixture.
class HeldSignals {
  public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
};

// Test seam: true at a named point of the run when the environment variable TALVOR_TEST_FAIL holds that
// point ("aside:<file>": the old file of that name cannot be moved aside, as in a folder with the sticky
// bit where another user owns it; "rename:<file>": the new file of that name cannot be renamed into
// place; "fault:staged": an internal fault when every file of the set is staged). The program never sets
// it.
bool failure_point(std::string_view point);

// Test seam: raises a signal at a named point of the run when the environment variable TALVOR_TEST_SIGNAL
// holds "<point>:<signal number>" for this point. The program never sets it; the tests of interrupted runs
// use it to stop a run at a fixed moment.
void signal_point(std::string_view point);

// ---- temporary files removed on a termination signal --------------------------------------------------

// Installs handlers of SIGINT, SIGTERM, SIGHUP (a closed terminal), SIGQUIT and SIGXFSZ (a file-size
// limit) that remove every file registered below (temporary files and the result lock) and then end the
// program as the signal would have. A signal the program was started to ignore stays ignored. Called once
// by the program's entry.
void remove_temporaries_on_signal();
// Registers a file to be removed on such a signal; forget_temporary takes it off the list again. A name is
// registered once however often it is given.
void register_temporary(std::string_view name);
void forget_temporary(std::string_view name);

// ---- the result lock ----------------------------------------------------------------------------------

enum class Lock {
    Taken,        // this run holds the lock
    Busy,         // another run holds it
    Unavailable,  // no lock file can be created or read here (a folder without write permission)
};
// Takes the lock of this name for the run: an exclusive lock on a lock file of the name, created when
// missing and opened for reading only, so that a lock file of another user's run locks as well.
// Unavailable where no lock file can be created or read (the caller refuses the example). A run holds
// one lock at a time; taking another releases the one held.
Lock take_lock(std::string_view name);
// Releases the lock held (the lock file is removed). No lock held: nothing happens.
void release_lock();

}  // namespace talvor::files
