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

// Reads "<file>[.<mark>]" with a file that `is_file` accepts and a mark of digits: the file into `target`,
// the mark (or nothing) into `mark`.
bool read_marked(std::string_view rest, const std::function<bool(std::string_view)>& is_file,
                 std::string& target, std::string& mark) {
    const std::size_t dot = rest.find_last_of('.');
    if (dot != std::string_view::npos && dot + 1 < rest.size() && rest.size() - dot - 1 <= 10 &&
        rest.find_first_not_of("0123456789", dot + 1) == std::string_view::npos &&
        is_file(rest.substr(0, dot))) {
        target = rest.substr(0, dot);
        mark = rest.substr(dot + 1);
        return true;
    }
    if (!is_file(rest)) return false;
    target = rest;
    mark.clear();
    return true;
}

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
    if (!read_marked(rest, is_file, left.target, left.mark)) return false;
    left.kind = kind;
    return true;
}

// Reads a file name of the folder as an old file that a recovery kept under a name a user sees
// (kept_name): "<file>[.<mark>].alt" or "<file>[.<mark>].alt-<attempt>". Its file into `target`, the mark
// of its run into `mark`.
bool read_kept(std::string_view name, const std::function<bool(std::string_view)>& is_file,
               std::string& target, std::string& mark) {
    constexpr std::string_view KEPT = ".alt";
    if (const std::size_t dash = name.find_last_of('-');
        dash != std::string_view::npos && dash + 1 < name.size() &&
        name.find_first_not_of("0123456789", dash + 1) == std::string_view::npos &&
        name.substr(0, dash).ends_with(KEPT))
        name = name.substr(0, dash);
    if (!name.ends_with(KEPT)) return false;
    name.remove_suffix(KEPT.size());
    return read_marked(name, is_file, target, mark);
}

// A recovery's note of the old files it kept, or its draft: "<file>.<mark>.alt-liste.tmp",
// "<file>.<mark>.alt-liste.vor.tmp".
struct Note {
    std::string name;  // what stands there (path included)
    std::string mark;  // the mark of the run whose recovery wrote it
    bool draft = false;
};

// Reads a file name of the folder as a recovery's note or its draft, beside a file of the set.
bool read_note_name(std::string_view name, const std::function<bool(std::string_view)>& is_file, Note& note) {
    std::string_view rest = name;
    if (rest.ends_with(NOTE_DRAFT_SUFFIX)) {
        note.draft = true;
        rest.remove_suffix(NOTE_DRAFT_SUFFIX.size());
    } else if (rest.ends_with(NOTE_SUFFIX)) {
        note.draft = false;
        rest.remove_suffix(NOTE_SUFFIX.size());
    } else {
        return false;
    }
    std::string target;
    return read_marked(rest, is_file, target, note.mark) && !note.mark.empty();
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

// True when the name itself (never followed as a link) holds the file named: the same device and inode,
// and, where the marker tells them, the same size and modification time (describes).
bool holds(const std::string& name, const Identity& id) {
    struct stat st {};
    return lstat(name.c_str(), &st) == 0 && describes(id, st);
}

// The number of a picture from its file name, "<name>_<number>.png"; 0 where it has none.
int picture_number(std::string_view file) {
    constexpr std::string_view SUFFIX = ".png";
    if (!file.ends_with(SUFFIX)) return 0;
    file.remove_suffix(SUFFIX.size());
    const std::size_t under = file.find_last_of('_');
    if (under == std::string_view::npos || under + 1 == file.size()) return 0;
    int n = 0;
    for (char c : file.substr(under + 1)) {
        if (c < '0' || c > '9' || n > 100000000) return 0;
        n = 10 * n + (c - '0');
    }
    return n;
}

// True when run `a` began to put its set in place before run `b` (the marks decide between equal times).
bool earlier(const Run& a, const Run& b) {
    return a.begun < b.begun || (a.begun == b.begun && a.mark < b.mark);
}

}  // namespace

int pictures_end(const std::vector<int>& taken, int from) {
    int end = from;
    for (std::size_t i = 0; i < taken.size();) {
        std::size_t j = i;
        while (j + 1 < taken.size() && taken[j + 1] == taken[j] + 1) ++j;
        const int gap = taken[i] - end - 1;
        const int block = taken[j] - taken[i] + 1;
        if (gap > 0 && block < gap) break;
        end = taken[j];
        i = j + 1;
    }
    return end;
}

Recovery recover_set(const SetNames& names, Recovered& out) {
    out = {};
    if (names.reports.empty() && names.others.empty()) return Recovery::Done;
    const std::string& first = names.reports.empty() ? names.others.front() : names.reports.front();
    const std::string folder = folder_of(first);
    const std::string prefix = first.substr(0, first.find_last_of('/') + 1);  // "" for the current folder
    std::vector<std::string> listed;
    if (!list_folder(folder, "recover", listed)) {
        out.folder = folder;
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
    // The old files that earlier recoveries kept under names a user sees (kind Backup, as they were).
    std::vector<Left> keptBefore;
    // The notes of earlier recoveries, and their drafts.
    std::vector<Note> notes;
    for (const std::string& f : listed) {
        Left l;
        if (Note n; read_note_name(f, is_file, n)) {
            n.name = prefix + f;
            notes.push_back(std::move(n));
            continue;
        }
        if (!read_left(f, is_file, l)) {
            if (read_kept(f, is_file, l.target, l.mark)) {
                l.name = prefix + f;
                l.target = prefix + l.target;
                l.kind = LeftKind::Backup;
                keptBefore.push_back(std::move(l));
            }
            continue;
        }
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
            out.folder = first;
            return Recovery::Busy;
        }
        if (!r.alive) read_markers(r, left, prefix, is_file, is_report);
    }
    // Every old file kept under a name a user sees is named once.
    const auto name_kept = [&](const std::string& name) {
        if (std::find(out.kept.begin(), out.kept.end(), name) == out.kept.end()) out.kept.push_back(name);
    };
    const auto is_regular = [](const std::string& name) {
        struct stat st {};
        return lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    // The old files that earlier recoveries kept and noted are named again until a report that names them
    // stands (their note goes then): the run of such a recovery died, or failed, before. The notes of a run
    // still at work are its own. A note that cannot be read whole names every old file of the set kept under
    // a name a user sees.
    for (const Note& n : notes) {
        if (n.draft || run_alive(n.mark)) continue;
        std::vector<NotedFile> noted;
        if (!read_note(n.name, noted)) {
            for (const Left& k : keptBefore)
                if (is_regular(k.name)) name_kept(k.name);
            continue;
        }
        for (const NotedFile& f : noted) {
            std::string target, mark;
            struct stat st {};
            if (read_kept(f.file, is_file, target, mark) && lstat((prefix + f.file).c_str(), &st) == 0 &&
                S_ISREG(st.st_mode) && describes(f.id, st))
                name_kept(prefix + f.file);
        }
    }
    // An old file that an earlier recovery kept under a name a user sees is named again while the recovery of
    // its run has not ended (the report's temporary file, which goes last, still stands): that recovery may
    // have been killed, or its sync of the folder failed, before it noted the file.
    for (const Left& k : keptBefore) {
        const auto r = std::find_if(runs.begin(), runs.end(), [&](const Run& x) { return x.mark == k.mark; });
        if (r != runs.end() && !r->alive && !r->stood && is_regular(k.name)) name_kept(k.name);
    }
    // A set that stood keeps its old files and markers until the folder is synced: until then the renames
    // that put it in place may not be on disk. Where the sync fails, nothing is touched.
    for (const Run& r : runs)
        if (!r.alive && r.stood && r.aside && !sync_folder(folder)) {
            out.folder = folder;
            return Recovery::Unsynced;
        }

    // The unfinished sets: their old files return name by name, where that can be decided.
    const auto unfinished = [&](const Run& r) {
        return !r.alive && !r.stood && r.marked != Marked::Unreadable;
    };
    const auto has_backup = [&](const Run& r, const std::string& target) {
        return std::any_of(left.begin(), left.end(), [&](const Left& l) {
            return l.mark == r.mark && l.kind == LeftKind::Backup && l.regular && l.target == target;
        });
    };
    // The old file a killed run found under a name, kept by an earlier recovery under a name a user sees.
    const auto kept_before = [&](const Run& r, const std::string& target, const Identity& found) {
        return std::any_of(keptBefore.begin(), keptBefore.end(), [&](const Left& k) {
            return k.mark == r.mark && k.target == target && holds(k.name, found);
        });
    };
    std::vector<std::string> targets;
    for (const Left& l : left)
        if (l.kind == LeftKind::Backup && unfinished(run_of(l.mark))) targets.push_back(l.target);
    for (const Run& r : runs)
        if (unfinished(r))
            for (const auto& [target, n] : r.named) targets.push_back(target);
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());

    // The temporary name of a killed run's file of a name: "<file>[.<mark>].tmp".
    const auto temporary_of = [](const Run& r, const std::string& target) {
        return target + (r.mark.empty() ? "" : "." + r.mark) + std::string(TEMPORARY_SUFFIX);
    };
    // Everything decided before anything is touched, so that a recovery killed on the way leaves the next
    // one the same answer. What a killed run left under a name, as its marker tells: the file it put
    // there, the file it found there (a name it never reached), or nothing: it moved the old file aside
    // (where an earlier recovery of it, which did not end, may have kept it under a name a user sees) or
    // found none, and its own new file, where its marker names one, still waits under its temporary name
    // (an empty name where the run had renamed its new file is one that something emptied since: another
    // run's set without that file, or a hand; a recovery that takes the file off puts it back there).
    // `found` is a file by its identity, or none.
    const auto left_there = [&](const Identity& found, const Run& r, const std::string& target) {
        const Named& n = r.named.at(target);
        if (!found.named)
            return (!n.made.named || holds(temporary_of(r, target), n.made)) &&
                   (!n.found.named || has_backup(r, target) || kept_before(r, target, n.found));
        return same_identity(n.made, found) || same_identity(n.found, found);
    };
    // A name holds what the killed runs left there when each of them found there what the run before it
    // left (the runs in the order they began to put their sets in place) and the name holds what one of
    // them left. A link or a folder that a user put there decides nothing: the old file waits for it.
    const auto as_left = [&](const std::string& target) {
        std::vector<const Run*> marking;
        for (const Run& r : runs)
            if (const auto n = r.named.find(target);
                unfinished(r) && r.marked == Marked::Whole && n != r.named.end() && n->second.known)
                marking.push_back(&r);
        if (marking.empty()) return true;
        std::vector<const Run*> ordered;
        for (const Run* r : marking)
            if (r->begun != 0) ordered.push_back(r);
        std::sort(ordered.begin(), ordered.end(), [](const Run* a, const Run* b) { return earlier(*a, *b); });
        for (std::size_t k = 1; k < ordered.size(); ++k)
            if (!left_there(ordered[k]->named.at(target).found, *ordered[k - 1], target)) return false;
        struct stat st {};
        Identity now;
        if (lstat(target.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) return true;
            now = identity_of(st);
        } else if (errno != ENOENT) {
            return true;
        }
        return std::any_of(marking.begin(), marking.end(),
                           [&](const Run* r) { return left_there(now, *r, target); });
    };
    for (const std::string& t : targets)
        if (!as_left(t)) out.changed.push_back(t);
    const bool untouched = out.changed.empty();

    // The files the killed runs made, by name: a file of a set that never stood.
    const auto made_at = [&](const std::string& target) {
        std::vector<Identity> made;
        for (const Run& r : runs)
            if (const auto n = r.named.find(target);
                unfinished(r) && n != r.named.end() && n->second.made.named)
                made.push_back(n->second.made);
        return made;
    };
    const auto made_here = [](const std::vector<Identity>& made, const struct stat& st) {
        return std::any_of(made.begin(), made.end(), [&](const Identity& id) { return describes(id, st); });
    };
    // An old file aside under the name of an unfinished set that may return: a regular file that no killed
    // run made.
    const auto old_file = [&](const Left& l, const std::vector<Identity>& made) {
        struct stat st {};
        return l.kind == LeftKind::Backup && unfinished(run_of(l.mark)) && l.regular &&
               lstat(l.name.c_str(), &st) == 0 && !made_here(made, st);
    };
    // Where the names changed, an old picture returns only where no gap of picture numbers strands it once
    // the recovery ends: within the end of the pictures that stand then (pictures_end, counted from 0, so
    // that no later run, whatever its count of pictures, leaves it behind). They are the pictures that stand
    // now, less the killed runs' new files, which go, and the returning old files that would stand beyond
    // the end; each of those shortens a block, so the end is found again until it holds.
    std::vector<std::string> stranded;
    if (!untouched && names.picture) {
        std::map<int, std::string> returning;  // by number: the picture names an old file returns to
        std::vector<int> standing;
        for (const std::string& f : listed) {
            const int k = names.picture(f) ? picture_number(f) : 0;
            const std::string target = prefix + f;
            struct stat st {};
            if (k <= 0 || lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            const std::vector<Identity> made = made_at(target);
            if (!made_here(made, st)) {
                standing.push_back(k);
            } else if (std::any_of(left.begin(), left.end(),
                                   [&](const Left& l) { return l.target == target && old_file(l, made); })) {
                standing.push_back(k);
                returning[k] = target;
            }
        }
        std::sort(standing.begin(), standing.end());
        for (bool shortened = true; shortened;) {
            shortened = false;
            const int end = pictures_end(standing, 0);
            for (auto it = returning.upper_bound(end); it != returning.end(); it = returning.erase(it)) {
                stranded.push_back(it->second);
                std::erase(standing, it->first);
                shortened = true;
            }
        }
    }

    // A name an old file cannot return to: the old file stays aside with its run's marker and the report's
    // temporary file, for the next run to decide again.
    const auto keep = [&](Run& r, const std::string& target) {
        r.keeps = true;
        if (std::find(out.blocked.begin(), out.blocked.end(), target) == out.blocked.end())
            out.blocked.push_back(target);
    };
    // An old file that is neither put back nor removed: it goes to a name a user sees, never over a file,
    // also not over one made there while it is renamed. Where it stands under such a name of its run already
    // (a recovery killed between the link and the removal of rename_new's way without RENAME_NOREPLACE left
    // it under both), it is kept there, and only its backup name goes.
    const auto set_aside = [&](const Left& l) {
        struct stat b {};
        if (lstat(l.name.c_str(), &b) == 0)
            for (const Left& k : keptBefore)
                if (k.mark == l.mark && k.target == l.target && holds_file(k.name, b.st_dev, b.st_ino) &&
                    unlink(l.name.c_str()) == 0) {
                    name_kept(k.name);
                    return;
                }
        for (int attempt = 1; attempt <= 100; ++attempt) {
            const std::string name = kept_name(l.target, l.mark, attempt);
            if (rename_new(l.name, name)) {
                name_kept(name);
                return;
            }
            if (errno != EEXIST) break;
        }
        keep(run_of(l.mark), l.target);
    };
    // A killed run's new file taken off its name goes back under the run's temporary name, as it stood
    // before the run renamed it, so that a recovery killed after this, or one whose sync of the folder
    // fails, leaves the next one the name as the run left it. It goes with the temporary files at the end.
    std::vector<std::pair<std::string, std::string>> undone;  // the temporary name, the run's mark
    const auto take_off = [&](const std::string& t, const struct stat& st) {
        for (const Run& r : runs)
            if (const auto n = r.named.find(t);
                unfinished(r) && n != r.named.end() && describes(n->second.made, st)) {
                const std::string temporary = temporary_of(r, t);
                if (rename(t.c_str(), temporary.c_str()) != 0) break;
                undone.emplace_back(temporary, r.mark);
                return;
            }
        unlink(t.c_str());
    };

    // The old files of a set that stood go, and anything but a regular file under a backup name.
    for (const Run& r : runs) {
        if (r.alive) continue;
        for (const Left& l : left)
            if (l.mark == r.mark && l.kind == LeftKind::Backup && (r.stood || !l.regular))
                unlink(l.name.c_str());
    }
    // The unfinished sets, name by name: the files the killed runs put there are told by their markers,
    // whatever order the runs put their sets in. Of the old files aside, one that a killed run made goes;
    // one of the others returns: where the names hold what the killed runs left there, the one the earliest
    // run moved aside (the name's file before any of them), and a name without one loses a file a killed
    // run put there. Where the names changed, an old file returns only over a killed run's own new file
    // (the latest moved aside there, what that run found), and only to a picture name behind no gap; the
    // killed runs' new files go; every other old file stays under a name a user sees. A symbolic link
    // under the name is a user's: it stays, and where the names are as the runs left them so does the old
    // file aside, with its run's marker, for the next run to decide again.
    for (const std::string& t : targets) {
        const std::vector<Identity> made = made_at(t);
        std::vector<const Left*> old;
        for (const Left& l : left) {
            if (l.kind != LeftKind::Backup || l.target != t || !unfinished(run_of(l.mark))) continue;
            if (old_file(l, made))
                old.push_back(&l);
            else
                unlink(l.name.c_str());
        }
        std::sort(old.begin(), old.end(),
                  [&](const Left* a, const Left* b) { return earlier(run_of(a->mark), run_of(b->mark)); });
        struct stat st {};
        const bool standing = lstat(t.c_str(), &st) == 0;
        const bool regular = standing && S_ISREG(st.st_mode);
        // An old file aside that is the file under the name itself (a hard link to it) is in place: a
        // rename between two links of one file would leave both names.
        if (regular)
            std::erase_if(old, [&](const Left* l) {
                struct stat b {};
                const bool same =
                    lstat(l->name.c_str(), &b) == 0 && b.st_dev == st.st_dev && b.st_ino == st.st_ino;
                if (same) unlink(l->name.c_str());
                return same;
            });
        bool theirs = regular && made_here(made, st);
        // An earlier version's empty marker: its new file stands once its temporary file is gone.
        for (const Run& r : runs) {
            const auto n = r.named.find(t);
            if (regular && unfinished(r) && n != r.named.end() && !n->second.known &&
                empty_name(temporary_of(r, t)))
                theirs = true;
        }
        const Left* back = nullptr;
        if (untouched && !old.empty())
            back = old.front();
        else if (theirs && !old.empty() && std::find(stranded.begin(), stranded.end(), t) == stranded.end())
            back = old.back();
        for (const Left* l : old)
            if (l != back) set_aside(*l);
        if (back != nullptr) {
            if ((standing && S_ISLNK(st.st_mode)) || rename(back->name.c_str(), t.c_str()) != 0)
                keep(run_of(back->mark), t);
            continue;
        }
        if (theirs) take_off(t, st);
    }
    // A run whose markers cannot be read whole (one cut short by a kill or a power cut under an earlier
    // version) has nothing of its names removed or replaced: nothing tells which file there is its own. Its
    // old files return only to names that are empty; every one whose name holds a file stays aside with the
    // run's markers, for the user to decide, and all of them are named at once. Its temporary files go, but
    // where an old file stays aside they stay with it.
    for (Run& r : runs) {
        if (r.alive || r.stood || r.marked != Marked::Unreadable) continue;
        for (const Left& l : left)
            if (l.mark == r.mark && l.kind == LeftKind::Backup && l.regular &&
                (!empty_name(l.target) || rename(l.name.c_str(), l.target.c_str()) != 0))
                keep(r, l.target);
    }
    // The old files that returned reach the disk before the markers that tell them go and before the
    // reports' temporary files that mark their sets unfinished: otherwise a power cut could keep a removal
    // and lose a rename back, and the next run would take an old file still aside for one of a set that
    // stood. So wherever an unfinished set left old files aside or a marker, with or without the other.
    // Where the folder cannot be synced, the markers and the temporary files stay, and the next run decides
    // again (and names again the old files kept under names a user sees).
    const bool aside =
        std::any_of(runs.begin(), runs.end(), [](const Run& r) { return !r.alive && !r.stood && r.aside; });
    if (aside && !sync_folder(folder, "recover")) {
        out.folder = folder;
        return Recovery::Unsynced;
    }
    // The old files kept under names a user sees are noted, whole and on disk, before anything that named
    // them goes (the killed runs' reports' temporary files, the notes of earlier recoveries): from here on
    // the note names them, until a report that names them stands. Where it cannot be put on disk, nothing
    // more goes, and the next run names them again.
    const std::string note = note_name(first);
    if (!out.kept.empty()) {
        std::vector<NotedFile> noted;
        for (const std::string& k : out.kept) {
            struct stat st {};
            if (lstat(k.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                noted.push_back({std::string(file_of(k)), identity_of(st)});
        }
        if (!write_whole(note_draft_name(first), note, note_text(noted), "note")) {
            out.folder = note;
            return Recovery::Unnoted;
        }
        if (!sync_folder(folder, "note")) {
            out.folder = folder;
            return Recovery::Unsynced;
        }
        out.note = note;
    }
    // Then the notes of earlier recoveries (their files are in this one's, where they still stand as they
    // were noted) and the drafts that killed recoveries left; this run's own note, where it kept none, too.
    for (const Note& n : notes)
        if ((n.name != note || out.note.empty()) && !run_alive(n.mark)) unlink(n.name.c_str());
    // Then the markers of every killed run but those whose old files stay.
    for (const Left& l : left) {
        const Run& r = run_of(l.mark);
        if (l.kind == LeftKind::Marker && !r.alive && !r.keeps) unlink(l.name.c_str());
    }
    // Only now the temporary files, the reports' last; those of a run whose old files stay are kept, so
    // that the next run finds its names as the run left them and decides again. The temporary files of a
    // run at work are its own.
    for (const auto& [name, mark] : undone)
        if (!run_of(mark).keeps) unlink(name.c_str());
    for (int reports = 0; reports < 2; ++reports)
        for (const Left& l : left) {
            const Run& r = run_of(l.mark);
            if (l.kind == LeftKind::Backup || l.kind == LeftKind::Marker || r.alive) continue;
            const bool report = l.kind == LeftKind::Temporary && is_report(file_of(l.target));
            if (report != (reports == 1) || (l.kind == LeftKind::Temporary && r.keeps)) continue;
            unlink(l.name.c_str());
        }
    return out.blocked.empty() ? Recovery::Done : Recovery::Incomplete;
}

}  // namespace talvor::files
