// The working directory, the existence of files, the writing of result files whole, the temporary files
// removed on a termination signal, and the lock that keeps two runs from writing the same results.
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

// ---- temporary files removed on SIGINT and SIGTERM ----------------------------------------------------

// Installs handlers of SIGINT and SIGTERM that remove every file registered below (temporary files and the
// result lock) and then end the program as the signal would have. Called once by the program's entry.
void remove_temporaries_on_signal();
// Registers a file to be removed on such a signal; forget_temporary takes it off the list again. A name is
// registered once however often it is given. The list holds up to 16 names (ProgrammingError beyond).
void register_temporary(std::string_view name);
void forget_temporary(std::string_view name);

// ---- the result lock ----------------------------------------------------------------------------------

enum class Lock {
    Taken,        // this run holds the lock
    Busy,         // another run holds it
    Unavailable,  // no lock file can be created here (a folder without write permission)
};
// Takes the lock of this name for the run: an exclusive lock on a lock file of the name, created when
// missing. A run holds one lock at a time; taking another releases the one held.
Lock take_lock(std::string_view name);
// Releases the lock held (the lock file is removed). No lock held: nothing happens.
void release_lock();

}  // namespace talvor::files
