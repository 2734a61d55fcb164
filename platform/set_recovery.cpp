// The recovery of a result set: what runs killed outright left beside the files of a set (temporary files,
// old files aside, markers), put in order before a new run of the name touches anything.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/set_marker.h"

namespace talvor::files {

namespace {

// What a run left beside a file of a set: its temporary file, the draft of its marker, the old file aside,
// or a marker.
enum class LeftKind { Temporary, Draft, Backup, Marker };
struct Left {
    std::string name;    // what stands there (path included)
    std::string target;  // the file of the set it belongs to (path included)
    std::string mark;    // the mark of the run that left it; empty for a run of an earlier version
    LeftKind kind = LeftKind::Temporary;
    bool regular = false;  // a regular file: only such a file is one that a run made
};

// Reads a file name of the folder as something left beside a file of the set: "<file>[.<mark>]<suffix>"
// with a file that `is_file` accepts, a mark of digits, and a suffix of a temporary file, backup, marker
// or marker draft.
bool read_left(std::string_view name, const std::function<bool(std::string_view)>& is_file, Left& left) {
    LeftKind kind = LeftKind::Temporary;
    std::string_view rest = name;
    if (rest.ends_with(MARKER_DRAFT_SUFFIX)) {
        kind = LeftKind::Draft;
        rest.remove_suffix(MARKER_DRAFT_SUFFIX.size());
    } else if (rest.ends_with(BACKUP_SUFFIX)) {
        kind = LeftKind::Backup;
        rest.remove_suffix(BACKUP_SUFFIX.size());
    } else if (rest.ends_with(MARKER_SUFFIX)) {
        kind = LeftKind::Marker;
        rest.remove_suffix(MARKER_SUFFIX.size());
    } else if (rest.ends_with(TEMPORARY_SUFFIX)) {
        rest.remove_suffix(TEMPORARY_SUFFIX.size());
    } else {
        return false;
    }
    const std::size_t dot = rest.find_last_of('.');
    if (dot != std::string_view::npos && dot + 1 < rest.size() && rest.size() - dot - 1 <= 10 &&
        rest.find_first_not_of("0123456789", dot + 1) == std::string_view::npos &&
        is_file(rest.substr(0, dot))) {
        left.target = rest.substr(0, dot);
        left.mark = rest.substr(dot + 1);
    } else if (is_file(rest)) {
        left.target = rest;
        left.mark.clear();
    } else {
        return false;
    }
    left.kind = kind;
    return true;
}

// The command name of a process as the system keeps it (/proc/<pid>/comm); empty where it cannot be read.
std::string command_of(const std::string& pid) {
    const int fd = open(("/proc/" + pid + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buf[64];
    const ssize_t n = read(fd, buf, sizeof buf);
    close(fd);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// True when the mark names a process alive on this computer other than this run: a run still at work.
// A process of that id that is no run of this program (its id used again after a run was killed
// outright) is none, so that what the killed run left is put in order; where its name cannot be told,
// it counts as a run.
bool run_alive(const std::string& mark) {
    if (mark.empty() || mark == run_mark()) return false;
    long pid = 0;
    for (char c : mark) pid = 10 * pid + (c - '0');
    if (pid <= 0 || pid > 0x7FFFFFFFL) return false;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    const std::string theirs = command_of(mark), ours = command_of(run_mark());
    return theirs.empty() || ours.empty() || theirs == ours;
}

// True when the file under `name` is the one named.
bool holds(const std::string& name, const Identity& id) {
    return id.named && holds_file(name, id.device, id.inode);
}

// What a killed run's markers say of one name of its set.
struct Named {
    bool known = false;  // false: an empty marker of an earlier version (a new file without an old one)
    Identity made, found;
};

// How far a run's markers can be read, from the best.
enum class Marked {
    None,        // no marker: a run killed before it wrote one, or the old files of an earlier version
    Legacy,      // the empty markers of an earlier version, which marked only new files without old ones
    Whole,       // every marker complete
    Unreadable,  // a marker cut short or not one at all: nothing tells what the run did to its names
};

// A run's files, decided apart.
struct Run {
    std::string mark;
    bool alive = false;  // a process of this program alive under the mark: still at work
    bool stood = true;   // no temporary file of a report of its mark left: its set stood
    bool aside = false;  // it left an old file aside or a marker
    Marked marked = Marked::None;
    unsigned long long begun = 0;        // when it began to put its set in place (0: unknown)
    std::string report;                  // the report of its set as its marker names it (path)
    std::map<std::string, Named> named;  // what its markers say, by target (path)
    bool superseded = false;             // another run's set was put in place after it began
    bool keeps = false;                  // an old file of it stays aside: its marker and report's mark stay
};

// Reads the markers of a run. Names of a set's marker that are no names of this set make it unreadable.
void read_markers(Run& r, const std::vector<Left>& left, const std::string& prefix,
                  const std::function<bool(std::string_view)>& is_file,
                  const std::function<bool(std::string_view)>& is_report) {
    const auto worst = [&](Marked m) { r.marked = std::max(r.marked, m); };
    for (const Left& l : left) {
        if (l.mark != r.mark || l.kind != LeftKind::Marker || !l.regular) continue;
        const MarkerRead m = read_marker(l.name);
        switch (m.form) {
            case MarkerForm::Set: {
                bool ours = m.set.report.empty() || is_report(m.set.report);
                for (const MarkedName& n : m.set.names) ours = ours && is_file(n.file);
                if (!ours) {
                    worst(Marked::Unreadable);
                    break;
                }
                r.begun = m.set.begun;
                if (!m.set.report.empty()) r.report = prefix + m.set.report;
                for (const MarkedName& n : m.set.names) r.named[prefix + n.file] = {true, n.made, n.found};
                worst(Marked::Whole);
                break;
            }
            case MarkerForm::Target:
                r.named[l.target] = {true, m.made, m.found};
                if (is_report(file_of(l.target))) r.report = l.target;
                worst(Marked::Whole);
                break;
            case MarkerForm::Empty:
                if (!l.mark.empty()) {
                    worst(Marked::Unreadable);
                    break;
                }
                r.named[l.target] = {};
                worst(Marked::Legacy);
                break;
            case MarkerForm::Cut:
                worst(Marked::Unreadable);
                break;
        }
    }
}

// True when the report's name of an unfinished set holds a regular file that is neither the report the
// killed run put there nor the one it found there: another run's set was put in place after it began, and
// the killed run's old files belong to no set that stands. Only the report decides (it is renamed last):
// any other name may hold a copy of a file of the set under a new inode without any other set having
// stood.
bool superseded(const Run& r) {
    if (r.marked != Marked::Whole || r.report.empty()) return false;
    struct stat st {};
    if (lstat(r.report.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const auto n = r.named.find(r.report);
    return n == r.named.end() || (!holds(r.report, n->second.made) && !holds(r.report, n->second.found));
}

}  // namespace

Recovery recover_set(const SetNames& names, std::string& concerned) {
    if (names.reports.empty() && names.others.empty()) return Recovery::Done;
    const std::string& first = names.reports.empty() ? names.others.front() : names.reports.front();
    const std::string folder = folder_of(first);
    const std::string prefix = first.substr(0, first.find_last_of('/') + 1);  // "" for the current folder
    std::vector<std::string> listed;
    if (!list_folder(folder, "recover", listed)) {
        concerned = folder;
        return Recovery::Unlisted;
    }
    // In the order of the names, so that the recovery does the same whatever order the folder lists them in.
    std::sort(listed.begin(), listed.end());
    const auto named = [&](const std::vector<std::string>& list, std::string_view file) {
        return std::find(list.begin(), list.end(), prefix + std::string(file)) != list.end();
    };
    const std::function<bool(std::string_view)> is_report = [&](std::string_view file) {
        return named(names.reports, file);
    };
    const std::function<bool(std::string_view)> is_file = [&](std::string_view file) {
        return is_report(file) || named(names.others, file) || (names.picture && names.picture(file));
    };
    std::vector<Left> left;
    std::vector<Run> runs;
    for (const std::string& f : listed) {
        Left l;
        if (!read_left(f, is_file, l)) continue;
        l.name = prefix + f;
        l.target = prefix + l.target;
        struct stat st {};
        if (lstat(l.name.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) continue;  // a folder is no file a run left, and it is in no run's way
        l.regular = S_ISREG(st.st_mode);
        if (std::none_of(runs.begin(), runs.end(), [&](const Run& r) { return r.mark == l.mark; })) {
            Run r;
            r.mark = l.mark;
            runs.push_back(std::move(r));
        }
        left.push_back(std::move(l));
    }
    const auto run_of = [&](const std::string& mark) -> Run& {
        return *std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.mark == mark; });
    };
    // Each run's files apart: whether its set stood (no temporary file of a report of its mark left: the
    // report is renamed last, its stand-in removed last), whether it left old files aside or markers, and
    // whether it is still at work; a run at work while it puts its set in place is waited for.
    for (Run& r : runs) {
        r.alive = run_alive(r.mark);
        for (const Left& l : left) {
            if (l.mark != r.mark || !l.regular) continue;
            if (l.kind == LeftKind::Temporary && is_report(file_of(l.target))) r.stood = false;
            if (l.kind == LeftKind::Backup || l.kind == LeftKind::Marker) r.aside = true;
        }
        if (r.alive && r.aside) {
            concerned = first;
            return Recovery::Busy;
        }
        if (!r.alive) read_markers(r, left, prefix, is_file, is_report);
    }
    // A set that stood keeps its old files and markers until the folder is synced: until then the renames
    // that put it in place may not be on disk. Where the sync fails, nothing is touched.
    for (const Run& r : runs)
        if (!r.alive && r.stood && r.aside && !sync_folder(folder)) {
            concerned = folder;
            return Recovery::Unsynced;
        }
    // Everything decided before anything is touched: a recovery killed on the way leaves the next one the
    // same answer.
    for (Run& r : runs) r.superseded = !r.alive && !r.stood && superseded(r);

    bool whole = true;  // every old file that was to return is back
    const auto keep = [&](Run& r, const std::string& target) {
        r.keeps = true;
        if (whole) concerned = target;
        whole = false;
    };
    // The old files of a set that stood, or of one that another run's set superseded, go; so do the new
    // files of a superseded set that still stand where no other run's file took their place.
    for (Run& r : runs) {
        if (r.alive) continue;
        const bool dropped = r.stood || r.superseded;
        for (const Left& l : left)
            if (l.mark == r.mark && l.kind == LeftKind::Backup && (dropped || !l.regular))
                unlink(l.name.c_str());
        if (r.superseded)
            for (const auto& [target, n] : r.named)
                if (holds(target, n.made)) unlink(target.c_str());
    }
    // The unfinished sets left, name by name: the files the killed runs put there are told by their markers,
    // whatever order the runs put their sets in. Of the old files aside, one that a killed run made goes;
    // of the others, the one that the earliest run moved aside returns (the name's file before any of them);
    // a name without one loses a file a killed run put there. A symbolic link under the name is a user's:
    // it stays, and so does the old file aside, with its run's marker, for the next run to decide again.
    const auto unfinished = [&](const Run& r) {
        return !r.alive && !r.stood && !r.superseded && r.marked != Marked::Unreadable;
    };
    std::vector<std::string> targets;
    for (const Left& l : left)
        if (l.kind == LeftKind::Backup && unfinished(run_of(l.mark))) targets.push_back(l.target);
    for (const Run& r : runs)
        if (unfinished(r))
            for (const auto& [target, n] : r.named) targets.push_back(target);
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    for (const std::string& t : targets) {
        std::vector<Identity> made;
        for (const Run& r : runs)
            if (const auto n = r.named.find(t); unfinished(r) && n != r.named.end() && n->second.made.named)
                made.push_back(n->second.made);
        const auto made_here = [&](const struct stat& st) {
            return std::any_of(made.begin(), made.end(), [&](const Identity& id) {
                return id.device == st.st_dev && id.inode == st.st_ino;
            });
        };
        const Left* back = nullptr;
        for (const Left& l : left) {
            if (l.kind != LeftKind::Backup || l.target != t || !unfinished(run_of(l.mark))) continue;
            struct stat st {};
            if (!l.regular || lstat(l.name.c_str(), &st) != 0 || made_here(st)) {
                unlink(l.name.c_str());
                continue;
            }
            const Run& r = run_of(l.mark);
            const Run* was = back == nullptr ? nullptr : &run_of(back->mark);
            if (was != nullptr && (was->begun < r.begun || (was->begun == r.begun && was->mark < r.mark))) {
                unlink(l.name.c_str());
                continue;
            }
            if (back != nullptr) unlink(back->name.c_str());
            back = &l;
        }
        struct stat st {};
        const bool standing = lstat(t.c_str(), &st) == 0;
        if (back != nullptr) {
            if ((standing && S_ISLNK(st.st_mode)) || rename(back->name.c_str(), t.c_str()) != 0)
                keep(run_of(back->mark), t);
            continue;
        }
        if (!standing || !S_ISREG(st.st_mode)) continue;
        bool theirs = made_here(st);
        // An earlier version's empty marker: its new file stands once its temporary file is gone.
        for (const Run& r : runs) {
            const auto n = r.named.find(t);
            if (unfinished(r) && n != r.named.end() && !n->second.known &&
                empty_name(t + (r.mark.empty() ? "" : "." + r.mark) + std::string(TEMPORARY_SUFFIX)))
                theirs = true;
        }
        if (theirs) unlink(t.c_str());
    }
    // A run whose markers cannot be read whole (one cut short by a kill or a power cut under an earlier
    // version) has nothing of its names removed or replaced: nothing tells which file there is its own. Its
    // old files return only to names that are empty; one whose name holds a file stays aside with the
    // run's markers, for the user to decide. Its temporary files go.
    for (Run& r : runs) {
        if (r.alive || r.stood || r.marked != Marked::Unreadable) continue;
        for (const Left& l : left)
            if (l.mark == r.mark && l.kind == LeftKind::Backup && l.regular &&
                (!empty_name(l.target) || rename(l.name.c_str(), l.target.c_str()) != 0))
                keep(r, l.target);
    }
    // Then the markers of every killed run but those whose old files stay.
    for (const Left& l : left) {
        const Run& r = run_of(l.mark);
        if (l.kind == LeftKind::Marker && !r.alive && !r.keeps) unlink(l.name.c_str());
    }
    // Only now the temporary files, the reports' last; those of a run whose old files stay are kept, so
    // that the next run decides again. The temporary files of a run at work are its own.
    for (int reports = 0; reports < 2; ++reports)
        for (const Left& l : left) {
            const Run& r = run_of(l.mark);
            if (l.kind == LeftKind::Backup || l.kind == LeftKind::Marker || r.alive) continue;
            const bool report = l.kind == LeftKind::Temporary && is_report(file_of(l.target));
            if (report != (reports == 1) || (report && r.keeps)) continue;
            unlink(l.name.c_str());
        }
    return whole ? Recovery::Done : Recovery::Incomplete;
}

}  // namespace talvor::files
