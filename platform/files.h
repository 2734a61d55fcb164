// The working directory, the existence of files, the writing of result files whole and as one set, the
// temporary files removed on a termination signal, and the lock that keeps two runs from writing the same
// results.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace talvor::files {

// The current working directory; empty when it cannot be determined.
std::string current_directory();
// The name without its trailing blanks (a name as the dialogue and the data file give it).
std::string without_trailing_blanks(std::string_view name);
// True when the name holds no control character (bytes below 32, and 127). A name that does is no file
// name the program looks for or opens: the system would end it at a NUL, or it could never be typed
// again. Trailing blanks are part of the test like any other character.
bool plain_name(std::string_view name);
// True when a regular file (or a link to one) of this name exists; trailing blanks of the name are ignored.
// A name that is not plain (plain_name) names no file.
bool file_exists(std::string_view name);
// True when a folder (or a link to one) of this name exists; trailing blanks of the name are ignored. A
// name that is not plain (plain_name) names no folder.
bool folder_exists(std::string_view name);
// True when a file of this name can be written and replaced: an existing file is opened for writing without
// changing it (never through a link); for a new one, the run's own temporary file of the name
// (temporary_name) is created and removed again at once, so that nothing ever stands under the name itself
// unless it is complete; and an old file must be one that this run may remove (not another user's in a
// folder with the sticky bit). Trailing blanks of
// the name are ignored; a name that is not plain, a directory, a link and a pipe without a reader cannot be
// written.
bool can_write(std::string_view name);
// True when both names exist and are the same file: the same name, a link to it, or a name the file
// system takes for it. Trailing blanks of the names are ignored.
bool same_file(std::string_view a, std::string_view b);

// ---- result files written whole ----------------------------------------------------------------------
// A result file is written under a temporary name beside the file it replaces and renamed into place when
// it is complete: a reader, a second look after a crash or a signal, finds the previous file whole or the
// new one whole, never a cut one. A symbolic link is never followed: neither a result file nor a temporary
// file is written through one, and nothing is renamed or removed but the name in the folder itself.

// The names a run uses beside a result file carry the run's own mark, its process id, so that no run
// takes, replaces or removes another run's files under them: "<target>.<mark>.tmp" the new file while it
// is written, "<target>.<mark>.alt.tmp" the old file while the set is put in place, and, beside the
// report, "<report>.<mark>.neu.tmp" the marker of the whole set while it is put in place, written first
// under "<report>.<mark>.vor.tmp" (platform/set_marker.h), and beside the first report name of a set,
// "<report>.<mark>.alt-liste.tmp" the note of the old files a recovery kept under names a user sees, written
// first under "<report>.<mark>.alt-liste.vor.tmp". Runs of earlier versions of the program left a
// marker per target: without a mark and empty (only where a target had no old file), or with a mark and
// naming the new and the old file of its target; the recovery reads those too (recover_set).
std::string run_mark();
std::string temporary_name(std::string_view target);
std::string backup_name(std::string_view target);
std::string marker_name(std::string_view target);
std::string marker_draft_name(std::string_view target);
std::string note_name(std::string_view target);
std::string note_draft_name(std::string_view target);
inline constexpr std::string_view BACKUP_SUFFIX = ".alt.tmp";
inline constexpr std::string_view MARKER_SUFFIX = ".neu.tmp";
inline constexpr std::string_view MARKER_DRAFT_SUFFIX = ".vor.tmp";
inline constexpr std::string_view NOTE_SUFFIX = ".alt-liste.tmp";
inline constexpr std::string_view NOTE_DRAFT_SUFFIX = ".alt-liste.vor.tmp";
inline constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

// The folder of a name: what precedes its last '/', or "." for a bare name.
std::string folder_of(const std::string& name);
// The file name of a path: what follows its last '/'.
std::string_view file_of(std::string_view name);
// True when this run may remove or rename the old file `old` in the folder `dir`: in a folder with the
// sticky bit only the file's owner, the folder's owner and root may. `file` names it for the test seam
// "keep:<file>".
bool may_remove(const struct ::stat& dir, const struct ::stat& old, std::string_view file);
// True when the name itself (never followed as a link) is the file of this device and inode.
bool holds_file(const std::string& name, dev_t device, ino_t inode);
// True when nothing at all stands under the name.
bool empty_name(const std::string& name);
// Renames `from` to `to` only where nothing stands under `to`: a file that appears there meanwhile is never
// replaced (false, errno EEXIST). The rename that refuses to replace (RENAME_NOREPLACE) is used; where the
// file system does not give it, a hard link under the new name and the removal of the old one; where it
// gives neither (shared folders of some virtual machines), the new name is tested free and the file
// renamed, and only there could a file made in that moment be replaced. The test seams "noreplace" and
// "noreplace:nolink" (failure_point) take the file system for one without the first, or without both; the
// test seam "linked:<file of to>" of signal_point stops a run between the link and the removal, with the
// file under both names.
bool rename_new(const std::string& from, const std::string& to);
// Makes the names of a folder durable (its renames, creations and removals): false where the folder cannot
// be opened or the system reports a failure (EIO, ENOSPC, EDQUOT), and at the test seam
// "sync-folder[:<moment>]" (failure_point). Some file systems sync their files but not their folders
// (shared folders of virtual machines): their answer (EINVAL, ENOTSUP, EOPNOTSUPP, EBADF on the folder) is
// no failure, since no sync of the folder can be had there at all; the seam "sync-folder:einval" gives it.
// The moments named: "marker" (the set's marker is on disk), "rollback" (the old files of a set that failed
// are back), "recover" (the old files of a killed run's set are back), "note" (a recovery's note of the
// old files it kept is on disk); signal_point stops a run at each as "sync-folder:<moment>". Allocates no
// memory.
bool sync_folder(const std::string& folder, std::string_view moment = {});

// Lists the names in a folder ("." and ".." left out). False when the system cannot list it, at its start
// or on the way (EIO, EACCES, EMFILE, ...): a listing cut short is no listing, and an empty one is never
// taken for it. The test seam "list:<point>" (failure_point) fails the listing made at that point of the
// run: "recover" and "open" when an example opens, "stale" when its set is staged.
bool list_folder(const std::string& folder, std::string_view point, std::vector<std::string>& names);

// Where a result file of this name is written (trailing blanks of the name ignored).
struct Placement {
    std::string target;     // the name itself
    std::string temporary;  // temporary_name(target); empty when the name is a device or a pipe in the
                            // folder: such a target is written directly
};
Placement placement(std::string_view name);

// True when the name (trailing blanks ignored) is a symbolic link. A result name that is one is refused.
bool is_link(std::string_view name);

// Creates the temporary file of a placement for writing: whatever stands under its name (the run's own,
// marked with its process id) is removed first, and the file is created new, never through a link. It is
// registered (register_temporary) before it is created. Returns the open descriptor, or -1 when no file
// can be created there (a folder without write permission, a folder of that name).
int create_temporary(const std::string& temporary);

// Makes a complete file durable before it is renamed into place (fsync). `file` names it for the test
// seam "sync:<file>" (failure_point). Returns false when the system reports a failure.
bool sync_file(int fd, std::string_view file);

// Puts a complete temporary file in place of its target (an atomic rename in one directory) and forgets
// it as a temporary file. Returns false, with the temporary file removed, when it cannot.
bool put_in_place(const Placement& p);

// Removes the temporary file of a placement that is abandoned, and forgets it. No error.
void abandon(const Placement& p);

// ---- the result set of an example ---------------------------------------------------------------------
// Report, table and pictures of an example are one set. Each is written to its temporary file, which is
// flushed, synced, closed and checked, and then staged; only when every file of the set is staged is the
// whole set put in place. A failure before that abandons the staged files, and the previous set stays
// whole.
//
// Putting the set in place: every old file the set replaces or removes is first checked (a folder, a
// link, a file of another user in a folder with the sticky bit refuse the set before anything is
// touched), and so is every name the set uses beside its files. Then the marker of the set is put on disk
// whole, with the folder (platform/set_marker.h): for every name the set changes, the file this run puts
// there and the old file it found there, and when it began. File by file the old file goes aside under its
// backup name and the new file is renamed into place; the report comes last. Its rename is the moment the
// set stands; where the set has no report (screen output mode) an empty file under the report's temporary
// name stands for it and its removal is that moment. Then the folder is synced and, once that succeeded,
// the backups and the marker go, and last the recovery's note of the old files it kept, where the report
// names them (stage_note_removal). A run killed outright in between leaves the backups, the marker and
// temporary files, from which the next run of the name restores one whole set (recover_set).

// Names the report of the set of the example now opened: its temporary file marks, until the set stands,
// that the set is being put in place. Call when the example is opened, holding the result lock.
void begin_set(std::string_view report);
// Stages a complete temporary file (a placement without a temporary file, a device, is ignored). Staging
// the same temporary file again changes nothing.
void stage(const Placement& p);
// Stages the removal of a file of the previous set that the new set does not have (an empty table, a
// stale picture); removals are carried out in the order staged.
void stage_removal(std::string_view target);
// Stages a name the new set leaves empty whatever stands there (the table where none is asked for, the
// report in screen output mode): a file under it when the set is put in place, also one another run put
// there meanwhile, goes with the old set (a removal, staged before the others), and one there once the set
// stands refuses it (SetFault::Replaced).
void stage_absence(std::string_view target);
// Stages the removal of the note of the old files that the recovery kept (Recovered::note; an empty name
// stages nothing): call once the report of the set names each of them (in screen output mode the console,
// which is the report, named them when the example opened). The note goes only once the set stands, is on
// disk and is this run's (put_staged_in_place), and stays with a set that fails, so that the next run of the
// name names them again. begin_set forgets it.
void stage_note_removal(std::string_view note);

// Why a set could not be put in place.
enum class SetFault {
    Rename,     // a rename failed
    Kept,       // an old file that this run may not remove (another user's, in a folder with the sticky bit)
    Link,       // a symbolic link stands under the name of a file of the set
    Obstacle,   // a folder stands under the name of a file of the set, or something other than a regular
                // file under a name the set uses beside one (its temporary file, backup or marker)
    Unsynced,   // the set stands, but its folder could not be synced (`file` names the folder): the old files
                // and markers stay beside it, so that the next run of the name still finds them. A folder
                // whose file system does not sync folders at all (EINVAL, ENOTSUP, EBADF) is no failure.
    Lingering,  // the set stands and is on disk, but an old file, the marker or the note beside it cannot
                // be removed (`file` names it): it belongs to a set that stood; the next run removes it
    Replaced,   // the set stood, but once it stands a file of it is not the one this run put there, or a
                // name it leaves empty holds a file (`file` names it): another run of the name, one that
                // got no lock where this one locked (or the other way round), put its set in place at the
                // same time, and the folder holds neither set whole
};
struct SetFailure {
    std::string file;  // the name concerned
    SetFault fault = SetFault::Rename;
};

// Checks, when an example opens and before anything is computed, what stands under the names of its set:
//   replaced  old files the set will replace or remove: a folder, a link or a file this run may not remove
//             refuses the set
//   beside    targets whose names beside them the set will use (this run's temporary file, backup and
//             marker): anything there but a regular file this run may remove refuses the set
// False with the name and the cause in `failed`. Call holding the result lock, after recover_set, which has
// removed what a killed run left under these names wherever it could.
bool check_set_names(const std::vector<std::string>& replaced, const std::vector<std::string>& beside,
                     SetFailure& failed);

// Puts every staged file in place and carries out the staged removals, as described above; the staging is
// emptied. The old files and the names beside every file are checked first as check_set_names does, since
// something may have appeared there while the example was computed. A check, the marker or a rename that
// fails takes the files placed before it back out (their old files return, new files without one are
// removed) and removes the temporary files, so that the previous set stays whole: false, with the file and
// the cause in `failed` (for the marker, its name). A sync of the folder that fails after the set stands is
// false as well (SetFault::Unsynced), with the new set in place and the old files and the marker kept
// beside it; so is an old file or the marker that cannot be removed once the set is on disk
// (SetFault::Lingering). Then every file placed must still be the one this run renamed there, and every
// name staged absent must be empty: where another run put a file there meanwhile (runs that differ in lock
// support compute at the same time), false (SetFault::Replaced), the files as they stand. Last the note
// staged for removal goes (SetFault::Lingering where it cannot). Nothing staged: true, nothing done but the
// note's removal. From the marker on nothing allocates memory; call with the termination signals held
// (HeldSignals).
bool put_staged_in_place(SetFailure& failed);
// Where the pictures of a set end beyond `from` (`taken`: the numbers of the pictures that stand beyond it,
// sorted): block by block of consecutive numbers, over every gap that the block after it is at least as
// long as. A picture deleted by hand does not stop it; a lone number far beyond the set (a user's
// NAME_2024.png) does. A run removes the pictures of the earlier set up to there (graphics::
// stage_stale_pictures); a picture beyond it stays, stranded behind the gap.
int pictures_end(const std::vector<int>& taken, int from);

// The names of the set of a data file, for the recovery: all in one folder.
struct SetNames {
    std::vector<std::string> reports;  // the report names that share the set (both cases of the extension)
    std::vector<std::string> others;   // the other fixed names: the tables
    // True for the file name (without folder) of a picture of the set, "<name>_<number>.png"; none where the
    // set has no pictures.
    std::function<bool(std::string_view file)> picture;
};

// How the recovery of a set ended; every outcome but Done refuses the data file, with nothing computed.
enum class Recovery {
    Done,        // what killed runs left is put in order, or nothing was left
    Unlisted,    // the folder cannot be listed (`folder`)
    Unsynced,    // the folder cannot be synced (`folder`): a set that stood keeps its old files beside it, or
                 // the old files of an unfinished set are back but not yet on disk, its marker kept
    Incomplete,  // an old file cannot return from its backup (`blocked`: every such name)
    Busy,        // a run at work on this computer (its mark a live process) is putting its set in place
    Unnoted,     // the note of the old files kept cannot be put on disk (`folder`: the note's name): what
                 // named them before stays (the killed runs' markers and temporary files, earlier notes)
};

// What a recovery names for the user.
struct Recovered {
    std::string folder;                // Unlisted, Unsynced: the folder; Busy: the first name of the set
    std::vector<std::string> blocked;  // Incomplete: every name an old file cannot return to, in order
    // The old files that the recovery neither put back nor removed, under the names it kept them (kept_name),
    // each once, whatever the outcome but Unlisted and Busy: those that the notes of earlier recoveries name
    // (their runs no longer at work: the report that named them never stood), those an earlier recovery kept
    // of a run it did not finish (its report's temporary file still stands: a sync of the folder that
    // failed, a recovery killed before it wrote its note), and this recovery's, so that no such file is left
    // unnamed.
    std::vector<std::string> kept;
    // The note this recovery wrote of them (note_name of the set's first name); empty where it kept none.
    std::string note;
    // The names of the killed runs' sets that no longer hold what the runs left there, in order: something
    // changed them after the runs were killed, and so the previous set cannot return whole.
    std::vector<std::string> changed;
};

// The name under which a recovery keeps an old file of a killed run (its mark) that it neither puts back
// nor removes: "<target>.<mark>.alt" ("<target>.alt" without a mark), a name no run uses and no recovery
// touches again; where that stands already, "<target>.<mark>.alt-2", "-3", ... (but not where the file
// under it is the old file itself: a recovery killed within rename_new's link and removal left it there,
// and only its second name, the backup, goes). The file is the user's from then on.
std::string kept_name(std::string_view target, std::string_view mark, int attempt = 1);

// Puts in order what runs killed outright left of a set, found by listing the folder: every temporary
// file, marker draft, backup and marker beside a name of the set, with or without a run's mark. Each run's
// files are decided apart and for its whole set at once, before anything is touched, and alike in
// whatever order the folder lists them.
//
// A run's set stood when no temporary file of a report of its mark is left (the report is renamed last);
// then its backups and markers go once the folder is synced (where the sync fails, nothing is touched:
// Unsynced).
//
// The sets that did not stand are undone only where their names still hold what their killed runs left
// there. For every name their markers give (by device and inode, size, modification and change time:
// Identity, so that a file saved again under a used inode is another file) the file each run put there and
// the one it found there; a run left under a name its own new file, the file it found (it never reached the
// name), or nothing: it moved the old file aside, or found none, and its own new file for the name, where it
// had one, still waits under its temporary name (a name emptied where the run had renamed its new file was
// emptied since, by another run's set without that file or by a hand). Where every name holds what the killed
// runs left there, and each run found under every name what the run before it (by the time they began to put
// their sets in place) left there, no set has stood since: the previous set returns whole, name by name:
// of the old files aside, one that a killed run made goes, the one the earliest run moved aside returns
// (so that two killed runs end with the set before both), and a name without one loses a file a killed
// run put there: it is renamed back under that run's temporary name, as it stood before the run renamed
// it, and goes with the temporary files, so that a recovery killed or unsynced on the way leaves the next
// one the same answer.
//
// Otherwise something changed the names after the killed runs: another run's set may have stood since (in
// any output mode, with or without a report or a table), or a user saved or removed a file. That cannot be
// told apart, so nothing is put back over a name and nothing is removed on a guess: an old file returns
// only to a name that still holds a killed run's own new file (the latest old file moved aside there), a
// killed run's new file without an old one goes, and every other old file stays under a name a user sees
// (kept_name, renamed there by rename_new, listed in `kept`), also an old picture that would stand behind a
// gap of picture numbers once the recovery ends (the pictures before it do not all stand), and also where
// nothing changed under its own name: the set cannot return whole. The names that do not hold what the
// killed runs left there are listed in `changed`. The outcome is Done all the same.
//
// A marker that cannot be read whole (cut short, or not one at all) tells nothing: the run's names are not
// touched, its old files return only to names that are empty, and its temporary files go (but not where an
// old file stays, below). Markers that earlier versions wrote per name are read as well: a whole one like
// the set's, an empty one without a mark as a new file without an old one, which stands once its temporary
// file is gone; a backup without any marker returns. An old file that cannot return (a folder under its name,
// a user's symbolic link, which stays, or a name that holds a file where the marker could not be read):
// Incomplete, every such name in `blocked`, with the old files aside, their run's markers and temporary files
// kept, so that the next run decides again. A backup that is a hard link to the file under its name goes.
// Links under the names beside the files are removed, never followed; a folder is left. The folder is synced
// after the old files are back and before the markers and temporary files go, wherever an unfinished run left
// old files aside or a marker (a sync that fails keeps them: Unsynced). Until then (the report's temporary
// file of the killed run still stands), each recovery names again in `kept` the old files an earlier one kept
// of that run under names a user sees. An old file that a recovery killed within rename_new's link and
// removal left under both its backup and its kept name is kept once: the backup name goes.
//
// Every old file kept under a name a user sees stays named until a report that names it stands: where the
// recovery's `kept` is not empty, once the old files are back and on disk and before the markers and the
// temporary files go, it writes their note (note_name of the set's first name, with each file's identity,
// whole and synced as a marker is: write_whole), and only then removes the notes and note drafts of earlier
// runs no longer at work (their files it named again, where they still stand as they were noted; a note that
// cannot be read whole names every old file of the set kept under a name a user sees). The run's report
// names them, and its note goes once that report stands (stage_note_removal); a run that dies or fails
// before leaves its note to the next run of the name. Where the note cannot be put on disk, nothing more goes
// (Unnoted). The files of a run still at work on this computer (a live process of the mark; a lock file
// removed by hand lets one in) are not touched: only temporary files, or Busy where it is putting its set in
// place; nor is its note. Call only while holding the result lock of the names.
Recovery recover_set(const SetNames& names, Recovered& out);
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
// point, "<what>:<file>" given as its two parts: "aside:<file>" the old file of that name cannot be moved
// aside; "rename:<file>" the new file cannot be renamed into place; "keep:<file>" the old file of that
// name may not be removed (as another user's in a folder with the sticky bit); "sync:<file>" the file
// cannot be synced; "drop:<file>" the old file of that name cannot be removed once the set stands;
// "sync-folder" the folder of the set cannot be synced (EIO), "sync-folder:einval" its
// file system does not sync folders; "list:<point>" a listing of the folder fails (list_folder);
// "fault:staged" an internal fault when every file of the set is staged; "lock:nolock" the file system gives
// no lock; "lock:error" the lock fails for another cause (EIO). The program never sets it. Allocates no
// memory.
bool failure_point(std::string_view what, std::string_view file = {});

// Test seam: raises a signal at a named point of the run when the environment variable TALVOR_TEST_SIGNAL
// holds "<point>:<signal number>" for this point, the point given as "<what>" and "<file>" joined by a
// colon when `file` is not empty ("rename:<file>" and "remove:<file>" before the old file of that name goes
// aside, "aside:<file>" once it is aside and before the new file takes its name). The program never sets
// it; the tests of interrupted runs use it to stop a run at a fixed moment. Allocates no memory.
void signal_point(std::string_view what, std::string_view file = {});

// ---- temporary files removed on a termination signal --------------------------------------------------

// Installs handlers of SIGINT, SIGTERM, SIGHUP (a closed terminal), SIGQUIT and SIGXFSZ (a file-size
// limit) that remove every temporary file registered below and then the result lock, and end the program
// as the signal would have. A signal the program was started to ignore stays ignored. Called once by the
// program's entry.
void remove_temporaries_on_signal();
// Registers a file to be removed on such a signal; forget_temporary takes it off the list again. A name is
// registered once however often it is given.
void register_temporary(std::string_view name);
void forget_temporary(std::string_view name);

// ---- the result lock ----------------------------------------------------------------------------------

enum class Lock {
    Taken,        // this run holds the lock
    Busy,         // another run holds it
    Unlocked,     // the file system gives no lock (ENOLCK, EOPNOTSUPP), and this run created the lock file:
                  // the run goes on, and the lock file refuses every other run of the name while it stands
    Standing,     // the file system gives no lock, and a lock file stands already: another run of the name
                  // is at work, or one killed outright left it (it is not this run's to remove)
    NoFolder,     // there is no lock file, and none can be created (a folder without write permission)
    Unavailable,  // the lock file cannot be opened (another user's that this run may not read), it is no
                  // regular file (a pipe, a link, a folder), or the lock fails for another cause (EIO)
};
// Takes the lock of this name for the run: an exclusive lock on a lock file of the name. Where none
// stands, the file is created new (O_EXCL), so that the run knows it made it; a lock file that stands is
// opened for reading and writing, and for reading only where it is another user's that this run may only
// read, so that it locks as well. It is opened without following a link and without waiting, and only a
// regular file is taken. Every outcome but Taken and Unlocked refuses the example (the caller); a refused
// run leaves no lock file it created. A run holds one lock at a time; taking another releases the one held.
Lock take_lock(std::string_view name);
// Releases the lock held, or the lock file of a run without one: the lock file is removed where the name
// still leads to the file this run opened, never another run's that took its place (after a removal by
// hand). No lock held: nothing happens.
void release_lock();

}  // namespace talvor::files
