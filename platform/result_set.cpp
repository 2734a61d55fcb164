// The result set of an example: its files staged under their temporary names and put in place together,
// with the marker of the set on disk before the first rename (platform/set_marker.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/set_marker.h"

namespace talvor::files {

namespace {

std::vector<Placement> staged;
std::vector<std::string> removals;
std::vector<std::string> absences;
std::string set_report;  // the report of the set opened (begin_set)
std::string set_note;    // the recovery's note of the old files it kept, to go once the set stands

// Removes the recovery's note once the set stands (none: nothing): false where it stands still.
bool drop_note(const std::string& note) {
    return note.empty() || unlink(note.c_str()) == 0 || errno == ENOENT;
}

// Creates an empty file under a name of the set's own (the report's stand-in): whatever stands there is
// removed first, and the file is created new, never through a link.
bool create_empty(const char* name) {
    unlink(name);
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// A file of the set as it is put in place, every name prepared before the first rename.
struct Entry {
    std::string target, temporary, backup;  // temporary empty: a removal
    std::string_view file;                  // the target's file name, within `target`
    bool old = false;                       // an old file stands under the target
    bool aside = false;                     // the old file is under its backup name
    bool placed = false;                    // the new file is renamed into place
    dev_t device = 0;                       // the new file, as it was renamed into place
    ino_t inode = 0;
};

// Takes the entries handled so far back out, last first: an old file returns from its backup, a new file
// without one is removed. Where the set's marker was written (`marker`, nullptr where none is), the folder
// (`folder`) is synced next, so that the renames back are on disk before the marker that tells them goes:
// a power cut must not keep the marker's removal and lose a rename back. Then the marker and the temporary
// files go, and last the file that marks the set unfinished (`unfinished`: the report's temporary file or
// its stand-in), so that a run killed on the way still finds it. Where an old file could not be put back,
// or the folder could not be synced, the marker and that mark stay: the next run of the name puts the set
// in order (recover_set). Allocates no memory.
void roll_back(std::vector<Entry>& set, std::size_t handled, const char* marker, const char* unfinished,
               const std::string& folder) {
    bool whole = true;
    for (std::size_t j = handled; j-- > 0;) {
        Entry& e = set[j];
        if (e.aside)
            whole = rename(e.backup.c_str(), e.target.c_str()) == 0 && whole;
        else if (e.placed)
            unlink(e.target.c_str());
    }
    if (marker != nullptr && whole) whole = sync_folder(folder, "rollback");
    if (marker != nullptr && whole) unlink(marker);
    for (Entry& e : set) {
        if (e.temporary.empty() || e.placed) continue;
        if (e.temporary.c_str() != unfinished || whole) unlink(e.temporary.c_str());
        forget_temporary(e.temporary);
    }
    if (unfinished != nullptr && whole) unlink(unfinished);
}

// The folder of the names of a set, described for may_remove; nullptr where it cannot be.
const struct stat* folder_stat(const std::string& name, struct stat& dir) {
    return stat(folder_of(name).c_str(), &dir) == 0 ? &dir : nullptr;
}

// Checks what stands under a name the set replaces or removes: nothing, or an old file the set may take
// the place of. A folder, a link or a file this run may not remove (`dir`: its folder, nullptr where
// unknown) refuses the set: false with the name and the cause. `old` tells whether anything stands there.
bool old_file_fits(const std::string& target, const struct stat* dir, bool& old, SetFailure& failed) {
    struct stat st {};
    old = lstat(target.c_str(), &st) == 0;
    if (!old) return true;
    SetFault fault = SetFault::Obstacle;
    if (S_ISLNK(st.st_mode))
        fault = SetFault::Link;
    else if (!S_ISDIR(st.st_mode) && dir != nullptr && !may_remove(*dir, st, file_of(target)))
        fault = SetFault::Kept;
    else if (!S_ISDIR(st.st_mode))
        return true;
    failed = {target, fault};
    return false;
}

// Checks a name the set uses for itself (a temporary file, a backup, the marker and its draft, the
// report's stand-in):
// nothing, or a regular file this run may remove or replace. Anything else (a folder above all; a link or
// a pipe that the recovery could not remove) refuses the set: false with the name and the cause.
bool own_name_fits(const std::string& name, const struct stat* dir, SetFailure& failed) {
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) return true;
    SetFault fault = SetFault::Obstacle;
    if (S_ISREG(st.st_mode)) {
        if (dir == nullptr || may_remove(*dir, st, file_of(name))) return true;
        fault = SetFault::Kept;
    }
    failed = {name, fault};
    return false;
}

// Checks the names beside a target that the set uses: its temporary file and its backup.
bool names_beside_fit(const std::string& target, const struct stat* dir, SetFailure& failed) {
    return own_name_fits(temporary_name(target), dir, failed) &&
           own_name_fits(backup_name(target), dir, failed);
}

// Checks the names of the set's marker beside the name it is kept under (the report's): the marker and its
// draft.
bool marker_names_fit(const std::string& name, const struct stat* dir, SetFailure& failed) {
    return own_name_fits(marker_draft_name(name), dir, failed) &&
           own_name_fits(marker_name(name), dir, failed);
}

}  // namespace

bool check_set_names(const std::vector<std::string>& replaced, const std::vector<std::string>& beside,
                     SetFailure& failed) {
    if (replaced.empty() && beside.empty()) return true;
    struct stat dirStat {};
    const struct stat* dir = folder_stat(replaced.empty() ? beside.front() : replaced.front(), dirStat);
    bool old = false;
    for (const std::string& t : replaced)
        if (!old_file_fits(t, dir, old, failed)) return false;
    for (const std::string& t : beside)
        if (!names_beside_fit(t, dir, failed)) return false;
    return set_report.empty() || marker_names_fit(set_report, dir, failed);
}

void begin_set(std::string_view report) {
    set_report = without_trailing_blanks(report);
    set_note.clear();
}

void stage_note_removal(std::string_view note) {
    set_note = note;
}

void stage(const Placement& p) {
    if (p.temporary.empty()) return;
    for (const Placement& s : staged)
        if (s.temporary == p.temporary) return;
    staged.push_back(p);
}

void stage_removal(std::string_view target) {
    removals.emplace_back(target);
}

void stage_absence(std::string_view target) {
    absences.emplace_back(target);
}

bool put_staged_in_place(SetFailure& failed) {
    // A name the set leaves empty: what stands there now goes with the old set, also a file that another
    // run put there while this one computed.
    std::vector<std::string> absent;
    absent.swap(absences);
    for (auto it = absent.rbegin(); it != absent.rend(); ++it)
        if (!empty_name(*it)) removals.insert(removals.begin(), *it);
    // The note of the old files the recovery kept goes last, once the set that names them stands.
    std::string note;
    note.swap(set_note);
    if (staged.empty() && removals.empty()) {
        set_report.clear();
        if (drop_note(note)) return true;
        failed = {note, SetFault::Lingering};
        return false;
    }
    // Every name prepared first, while the staging still holds the set (a failure to allocate leaves it to
    // be abandoned): the removals, then the new files in the order staged with the report last, its rename
    // the moment the set stands.
    std::vector<Entry> set;
    set.reserve(staged.size() + removals.size());
    for (const std::string& g : removals) {
        Entry e;
        e.target = g;
        set.push_back(std::move(e));
    }
    const Placement* report = nullptr;
    for (const Placement& p : staged) {
        if (p.target == set_report) {
            report = &p;
            continue;
        }
        Entry e;
        e.target = p.target;
        e.temporary = p.temporary;
        set.push_back(std::move(e));
    }
    if (report != nullptr) {
        Entry e;
        e.target = report->target;
        e.temporary = report->temporary;
        set.push_back(std::move(e));
    }
    for (Entry& e : set) {
        e.backup = backup_name(e.target);
        e.file = file_of(e.target);
    }
    // Without a report of its own the set has its report's temporary name stand in for it. Either marks the
    // set unfinished until it stands. The marker of the set is kept beside the report's name.
    const std::string standInName =
        report != nullptr || set_report.empty() ? std::string() : temporary_name(set_report);
    const char* unfinished = report != nullptr     ? set.back().temporary.c_str()
                             : standInName.empty() ? nullptr
                                                   : standInName.c_str();
    const std::string folder = folder_of(set.front().target);
    const std::string reportName = set_report;
    const std::string& markedAt = reportName.empty() ? set.back().target : reportName;
    const std::string markerName = marker_name(markedAt), draftName = marker_draft_name(markedAt);
    staged.clear();
    removals.clear();
    set_report.clear();

    // Every old file checked before anything is touched: a folder under the name, a link, a file this run
    // may not remove refuse the set; so does anything but a regular file under a name the set uses beside
    // a file (its temporary file, backup, the marker and its draft, the report's stand-in). The previous set
    // stays as it is.
    struct stat dirStat {};
    const struct stat* dir = folder_stat(set.front().target, dirStat);
    bool fits = (standInName.empty() || own_name_fits(standInName, dir, failed)) &&
                marker_names_fit(markedAt, dir, failed);
    for (std::size_t k = 0; fits && k < set.size(); ++k)
        fits = old_file_fits(set[k].target, dir, set[k].old, failed) &&
               names_beside_fit(set[k].target, dir, failed);
    if (!fits) {
        roll_back(set, 0, nullptr, nullptr, folder);
        return false;
    }
    // The marker of the set: for every name the set changes, the file this run puts there and the old file
    // it finds there (device, inode, size and times), and when the run began to put its set in place. A
    // recovery reads it to return the old files of an unfinished set only where no other run has put its set
    // in place since, and to tell the files of two killed runs apart (recover_set).
    SetMarker marker;
    marker.begun = marker_clock();
    if (!reportName.empty()) marker.report = file_of(reportName);
    marker.names.reserve(set.size());
    for (Entry& e : set) {
        const bool removal = e.temporary.empty();
        if (removal && !e.old) continue;
        struct stat made {
        }, found{};
        if ((!removal && lstat(e.temporary.c_str(), &made) != 0) ||
            (e.old && lstat(e.target.c_str(), &found) != 0)) {
            roll_back(set, 0, nullptr, nullptr, folder);
            failed = {e.target, SetFault::Rename};
            return false;
        }
        e.device = made.st_dev;
        e.inode = made.st_ino;
        MarkedName n;
        n.file = e.file;
        if (!removal) n.made = identity_of(made);
        if (e.old) n.found = identity_of(found);
        marker.names.push_back(std::move(n));
    }
    const std::string markerText = marker_text(marker);

    // From here on nothing allocates until the set stands or is taken back out: a failure takes everything
    // handled back out. A backup left under this run's names (by a killed run of the same process id) goes
    // first, so that no recovery takes it for this set's.
    for (const Entry& e : set) unlink(e.backup.c_str());
    const char* standIn = standInName.empty() ? nullptr : standInName.c_str();
    if (standIn != nullptr && !create_empty(standIn)) {
        roll_back(set, 0, nullptr, nullptr, folder);
        failed = {reportName, SetFault::Rename};
        return false;
    }
    // The marker reaches the disk whole, with the folder, before the first rename: a run killed, or a power
    // cut, at any later moment leaves it to the recovery as it was written.
    if (!write_marker(draftName, markerName, markerText, folder)) {
        roll_back(set, 0, nullptr, unfinished, folder);
        failed = {markerName, SetFault::Rename};
        return false;
    }
    std::size_t k = 0;
    for (; k < set.size(); ++k) {
        Entry& e = set[k];
        const bool removal = e.temporary.empty();
        signal_point(removal ? "remove" : "rename", e.file);
        // The backup is no temporary file: a signal must not remove the old file with it.
        if (e.old) {
            if (failure_point("aside", e.file) || rename(e.target.c_str(), e.backup.c_str()) != 0) break;
            e.aside = true;
            signal_point("aside", e.file);
        }
        if (removal) continue;
        if (failure_point("rename", e.file) || rename(e.temporary.c_str(), e.target.c_str()) != 0) break;
        e.placed = true;
        forget_temporary(e.temporary);
    }
    if (k < set.size()) {
        roll_back(set, k + 1, markerName.c_str(), unfinished, folder);
        failed = {set[k].target, SetFault::Rename};
        return false;
    }
    // The set stands: with a report, since its rename; without one, when its stand-in goes. The folder is
    // synced, so that the renames outlast a power cut, and only then the old files and the marker go.
    // Where the sync fails they stay: a power cut may still bring back the folder as it was before the
    // renames, and the next run of the name removes them once its own sync of the folder succeeds
    // (recover_set).
    if (standIn != nullptr) unlink(standIn);
    signal_point("placed");
    if (!sync_folder(folder)) {
        failed = {folder, SetFault::Unsynced};
        return false;
    }
    // A run that leaves an old file beside its set says so: the set is on disk, and the next run of the name
    // removes what is left (its set stood).
    const std::string* lingering = nullptr;
    for (const Entry& e : set)
        if (e.aside && (failure_point("drop", e.file) || unlink(e.backup.c_str()) != 0) &&
            lingering == nullptr)
            lingering = &e.backup;
    if (unlink(markerName.c_str()) != 0 && lingering == nullptr) lingering = &markerName;
    if (lingering != nullptr) {
        failed = {*lingering, SetFault::Lingering};
        return false;
    }
    // The set is this run's only where each of its files is still the one it renamed there and the names it
    // leaves empty are empty: a run of the name that holds no lock while this one does (or the other way
    // round) may have put its set in place at the same time.
    signal_point("verify");
    for (const Entry& e : set) {
        if (!e.placed || holds_file(e.target, e.device, e.inode)) continue;
        failed = {e.target, SetFault::Replaced};
        return false;
    }
    for (const std::string& name : absent) {
        if (empty_name(name)) continue;
        failed = {name, SetFault::Replaced};
        return false;
    }
    // The set stands, is on disk and is this run's: its report names the old files the recovery kept, and
    // their note goes. A power cut that loses the removal leaves a note that names them once more.
    if (!drop_note(note)) {
        failed = {note, SetFault::Lingering};
        return false;
    }
    return true;
}

void abandon_staged() {
    for (const Placement& p : staged) abandon(p);
    staged.clear();
    removals.clear();
    absences.clear();
    set_report.clear();
    set_note.clear();
}

}  // namespace talvor::files
