// The marker of a result set while a run puts it in place: one file beside the report that names, for
// every name the set changes, the file the run puts there and the old file it found there. It appears
// whole or not at all, and it is on disk before the first file of the set is renamed, so that the
// recovery of a run killed on the way can tell its files from any other run's (files::recover_set).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace talvor::files {

// A file as a marker names it: by device and inode, or none.
struct Identity {
    bool named = false;
    dev_t device = 0;
    ino_t inode = 0;
};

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
// <count> lines "E <made> <found> <file>" with each file as "<device>:<inode>" or "-", and last ".". A
// text without its last line, or with another count of names, is no marker: a cut one is never taken for
// a whole one.
std::string marker_text(const SetMarker& marker);

// Puts the marker of a set on disk whole: the text is written under the draft name (created new, never
// through a link, whatever stood there removed first), synced, renamed to the marker's name, and the folder
// is synced, so that the marker and the folder's names reach the disk before the first file of the set is
// renamed. False where any step fails (the test seams "sync:<draft file>" and "sync-folder:marker"), with
// the draft and the marker removed. The test seam "marker" of signal_point stops the run with the draft
// created and nothing written to it. Allocates no memory.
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

}  // namespace talvor::files
