// The marker of a result set while a run puts it in place: one file beside the report that names, for
// every name the set changes, the file the run puts there and the old file it found there. It appears
// whole or not at all, and it is on disk before the first file of the set is renamed, so that the
// recovery of a run killed on the way can tell its files from any other run's (files::recover_set).
// Beside it, the note of a recovery: the old files it kept under names a user sees, until a report that
// names them stands.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace talvor::files {

// A file as a marker names it: by device and inode, its size, modification time and change time; or none.
// A file deleted and saved again may get the inode of the old one back (a file system hands freed inodes
// out again), and one written over in place keeps it: its size and times tell it from the old one.
// Markers of earlier versions name a file by device and inode alone (`detailed` false): such a file is
// told by them alone, as those versions told it.
struct Identity {
    bool named = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool detailed = false;  // the size and the times below are known
    unsigned long long size = 0;
    struct timespec modified {};  // st_mtim
    struct timespec changed {};   // st_ctim
};

// The identity of the file described.
Identity identity_of(const struct ::stat& st);
// True when the file described is the one named: the same device and inode and, where both identities are
// detailed, the same size and modification time (nanoseconds, as the file system keeps them) and a change
// time not before the one named. The change time cannot be asked to be the same: every rename moves it on
// (the run's own, when it puts its set in place; a recovery's, when it puts an old file back or keeps it),
// and so does a link or a removal of another name of the file. So a file saved again under a used inode is
// told by its size or modification time; one that a tool saved with the same size and the modification
// time of the file named (a copy that keeps the times) is taken for it.
bool describes(const Identity& id, const struct ::stat& st);
// True when two identities name one file, `later` taken after `earlier` (as describes compares them).
bool same_identity(const Identity& earlier, const Identity& later);

// One name of the set: the file the run puts there (none for a removal) and the old file it found there
// (none where the name was empty).
struct MarkedName {
    std::string file;  // the file name, without folder
    Identity made, found;
};

// What the marker of a set says.
struct SetMarker {
    unsigned long long begun = 0;  // when the run began to put its set in place, in ns since the epoch
    std::string report;            // the file name of the set's report; empty where the set has none
    std::vector<MarkedName> names;
};

// The nanoseconds since the epoch now (the realtime clock).
unsigned long long marker_clock();

// The text of a marker, in lines: "S <begun> <count>", "R <report>" where the set has a report name, then
// <count> lines "E <made> <found> <file>" with each file as "<device>:<inode>:<size>:<modified>:<changed>"
// (the times as "<seconds>.<nanoseconds>") or "-", and last ".". A text without its last line, or with
// another count of names, is no marker: a cut one is never taken for a whole one. A file as earlier versions
// wrote it, "<device>:<inode>", is read as well (an identity not `detailed`); an earlier version that reads
// this version's marker takes it for one cut short, and touches none of its names.
std::string marker_text(const SetMarker& marker);

// Puts a small file whole under its name: the text is written under the draft name (created new, never
// through a link, whatever stood there removed first), synced and renamed to its name, which it replaces.
// False where any step fails (the test seam "sync:<draft file>"), with the draft removed. The caller syncs
// the folder. The test seam "<moment>" of signal_point stops the run with the draft created and nothing
// written to it. Allocates no memory.
bool write_whole(const std::string& draft, const std::string& name, const std::string& text,
                 std::string_view moment);

// Puts the marker of a set on disk whole (write_whole, the moment "marker"): the text is written under the
// draft name (created new, never through a link, whatever stood there removed first), synced, renamed to
// the marker's name, and the folder is synced, so that the marker and the folder's names reach the disk
// before the first file of the set is renamed. False where any step fails (the test seams "sync:<draft
// file>" and "sync-folder:marker"), with the draft and the marker removed. The test seam "marker" of
// signal_point stops the run with the draft created and nothing written to it. Allocates no memory.
bool write_marker(const std::string& draft, const std::string& marker, const std::string& text,
                  const std::string& folder);

// How a file under a marker's name reads.
enum class MarkerForm {
    Set,     // the marker of a whole set, complete
    Target,  // the marker of one target that earlier versions wrote, complete: "<made> <found>\n"
    Empty,   // an empty file: earlier versions marked a new file without an old one so
    Cut,     // anything else: cut short by a kill or a power cut, or not a marker at all
};
struct MarkerRead {
    MarkerForm form = MarkerForm::Cut;
    SetMarker set;         // for Set
    Identity made, found;  // for Target
};
// Reads the file under a marker's name (never through a link, never waiting on a pipe).
MarkerRead read_marker(const std::string& name);

// ---- the note of the old files a recovery kept -----------------------------------------------------------
// A recovery that keeps old files of a killed run under names a user sees (kept_name) writes the list of
// them beside the set, under its own run's mark (note_name), whole as a marker (write_whole, the moment
// "note", and a sync of the folder, "sync-folder:note"), before the last thing that named them goes. The next
// recovery of the name reads the notes of runs no longer at work and names their files again; the note goes
// once a report that names them stands (stage_note_removal).

// A kept file as a note names it: its file name, without folder, and its identity when it was noted.
struct NotedFile {
    std::string file;
    Identity id;
};
// The text of a note, in lines: "K <count>", <count> lines "A <file as in a marker> <file>", and last ".".
std::string note_text(const std::vector<NotedFile>& files);
// Reads the file under a note's name (never through a link, never waiting on a pipe): false where it is no
// whole note.
bool read_note(const std::string& name, std::vector<NotedFile>& files);

}  // namespace talvor::files
