// The units of the record runtime: the table of connected units (data file, report, control window,
// table file, and the memory units of the tests), the consoles, the reading of files into records and the
// hand-over of each statement's records to its unit.
#include "platform/record_units.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace recio {

// ---- consoles ---------------------------------------------------------------------------------------

namespace {

class StdConsole : public Console {
  public:
    void put(std::string_view text, bool endLine) override {
        std::cout << text;
        if (endLine) std::cout << '\n';
        open_ = !endLine;
    }
    bool flush() override {
        std::cout.flush();
        return !std::cout.fail();
    }
    std::optional<std::string> getLine() override {
        std::cout.flush();
        std::string line;
        bool got = static_cast<bool>(std::getline(std::cin, line));
        if (got && !line.empty() && line.back() == '\r') line.pop_back();
        // Answers piped in are not echoed by a terminal: show them, so the transcript reads like a session
        // (as text, like everything the console shows: an answer in Latin-1 is shown decoded).
        if (!isatty(STDIN_FILENO)) {
            if (got) std::cout << talvor::decode_line(line);
            std::cout << '\n';
        }
        open_ = false;
        if (!got) return std::nullopt;
        return line;
    }

  private:
    bool open_ = false;
};

}  // namespace

Console& stdConsole() {
    static StdConsole c;
    return c;
}

ScriptedConsole::ScriptedConsole(std::vector<std::string> answers) : answers_(std::move(answers)) {}

void ScriptedConsole::put(std::string_view text, bool endLine) {
    out_.append(text);
    if (endLine) out_.push_back('\n');
}

std::optional<std::string> ScriptedConsole::getLine() {
    // The answer is echoed as a terminal would show it.
    if (pos_ >= answers_.size()) {
        out_.push_back('\n');
        return std::nullopt;
    }
    const std::string& a = answers_[pos_++];
    out_.append(a);
    out_.push_back('\n');
    return a;
}

std::vector<std::string> ScriptedConsole::lines() const {
    std::vector<std::string> v;
    std::string cur;
    for (char c : out_) {
        if (c == '\n') {
            v.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) v.push_back(cur);
    return v;
}

// ---- units ----------------------------------------------------------------------------------------

namespace {

enum class UnitKind { FileIn, FileOut, Console, MemoryOut, MemoryIn };

// The records of a written file go through this buffer straight to the file's descriptor: the file was
// created without following a link, and its descriptor is at hand for the sync before it is put in place.
class FileBuffer : public std::streambuf {
  public:
    explicit FileBuffer(int fd) : fd_(fd) { setp(buf_, buf_ + sizeof buf_); }
    ~FileBuffer() override { (void)close(); }
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;
    int fd() const { return fd_; }
    // Writes what is buffered; false when the system did not take all of it (now or before).
    bool drain() {
        const char* p = pbase();
        while (!failed_ && p < pptr()) {
            const ssize_t n = ::write(fd_, p, static_cast<std::size_t>(pptr() - p));
            if (n > 0)
                p += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else
                failed_ = true;
        }
        setp(buf_, buf_ + sizeof buf_);
        return !failed_;
    }
    // Closes the descriptor; false when the close reports a failure. Closed already: true.
    bool close() {
        if (fd_ < 0) return true;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

  private:
    int fd_;
    bool failed_ = false;
    char buf_[1 << 16];
};

// A written file: its buffer and the stream the records go to.
struct FileOut {
    explicit FileOut(int fd) : buffer(fd), stream(&buffer) {}
    FileBuffer buffer;
    std::ostream stream;
};

struct Unit {
    explicit Unit(UnitKind k) : kind(k) {}
    UnitKind kind;
    Carriage cc = Carriage::None;
    std::vector<std::string> records;  // input records, or the records of a memory output unit
    std::size_t next = 0;              // next input record
    std::unique_ptr<FileOut> out;
    std::string name;                    // a file written: its name as given
    talvor::files::Placement placement;  // a file written: where it goes and its temporary name
    std::size_t written = 0;             // a file written: records written to it
    Console* console = nullptr;
};

// Completes a written file: flushed, synced (a temporary file, before it is renamed) and closed. Returns
// false when any of it fails.
bool complete(Unit& u) {
    FileOut& f = *u.out;
    f.stream.flush();
    bool done = static_cast<bool>(f.stream);
    if (done && !u.placement.temporary.empty()) {
        const std::string& t = u.placement.target;
        done = talvor::files::sync_file(f.buffer.fd(), std::string_view(t).substr(t.find_last_of('/') + 1));
    }
    done = f.buffer.close() && done;
    u.out.reset();
    return done;
}

// Ends a written file: completed and put in place. Returns false when any of it fails (the temporary
// file is then removed).
bool finish(Unit& u) {
    if (!u.out) return true;
    if (!complete(u)) {
        talvor::files::abandon(u.placement);
        return false;
    }
    return talvor::files::put_in_place(u.placement);
}

void drop(Unit& u) {
    if (!u.out) return;
    u.out.reset();
    talvor::files::abandon(u.placement);
}

struct Units {
    std::map<int, Unit> table;
    std::string lastAnswer;  // the last console answer as typed
    int tee = 0;             // the unit the console is copied to (0: none)
    std::function<void()> beforeTee;
    ~Units() { closeEverything(); }
    void closeEverything() {
        for (auto& [n, u] : table) (void)finish(u);
        table.clear();
    }
};

Units& units() {
    static Units u;
    return u;
}

std::vector<std::string> splitRecords(const std::string& data) {
    std::vector<std::string> recs;
    std::size_t start = 0;
    if (data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
        static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF)
        start = 3;
    while (start < data.size()) {
        std::size_t nl = data.find('\n', start);
        std::size_t end = nl == std::string::npos ? data.size() : nl;
        std::string_view line(data.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        recs.push_back(talvor::decode_line(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // A last line holding only the DOS end-of-file byte is not a record.
    if (!recs.empty() && recs.back() == "\x1A") recs.pop_back();
    return recs;
}

void checkCarriage(Unit& u, const std::string& rec) {
    if (u.cc != Carriage::Printer || rec.empty()) return;
    if (rec[0] == ' ' || rec == "1") return;
    ++detail::counts().carriageViolations;
}

}  // namespace

bool exists(std::string_view name) {
    return talvor::files::file_exists(name);
}

bool isOpen(int unit) {
    return units().table.count(unit) != 0;
}

bool openOld(int unit, std::string_view name) {
    close(unit);
    std::string n(name);
    while (!n.empty() && n.back() == ' ') n.pop_back();
    if (!exists(n)) return false;
    std::ifstream in(n, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    Unit u(UnitKind::FileIn);
    u.records = splitRecords(ss.str());
    units().table.insert_or_assign(unit, std::move(u));
    return true;
}

bool openReplace(int unit, std::string_view name, Carriage cc) {
    close(unit);
    std::string n(name);
    while (!n.empty() && n.back() == ' ') n.pop_back();
    // A name the system would cut at a NUL would open another file than the one named.
    if (n.empty() || !talvor::files::plain_name(n)) return false;
    talvor::files::Placement where = talvor::files::placement(n);
    int fd = -1;
    if (!where.temporary.empty()) {
        // A temporary file left by a run that was killed is replaced; it is removed should a signal end
        // this run. Where none can be created, the old file is not written over in place either, where a
        // signal or a second run would find it cut.
        fd = talvor::files::create_temporary(where.temporary);
    } else {
        fd = ::open(n.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) return false;
    Unit u(UnitKind::FileOut);
    u.cc = cc;
    u.out = std::make_unique<FileOut>(fd);
    u.name = n;
    u.placement = std::move(where);
    units().table.insert_or_assign(unit, std::move(u));
    return true;
}

bool flushConsole(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end() || it->second.kind != UnitKind::Console) return true;
    return it->second.console->flush();
}

void attachConsole(int unit, Console& console) {
    close(unit);
    Unit u(UnitKind::Console);
    u.console = &console;
    units().table.insert_or_assign(unit, std::move(u));
}

void openMemoryOutput(int unit, Carriage cc) {
    close(unit);
    Unit u(UnitKind::MemoryOut);
    u.cc = cc;
    units().table.insert_or_assign(unit, std::move(u));
}

void openMemoryInput(int unit, std::vector<std::string> lines) {
    close(unit);
    Unit u(UnitKind::MemoryIn);
    u.records = std::move(lines);
    units().table.insert_or_assign(unit, std::move(u));
}

const std::vector<std::string>& memoryRecords(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end() || it->second.kind != UnitKind::MemoryOut)
        throw talvor::ProgrammingError("record runtime: unit " + std::to_string(unit) +
                                       " is no memory output unit");
    return it->second.records;
}

std::size_t position(int unit) {
    auto it = units().table.find(unit);
    return it == units().table.end() ? 0 : it->second.next;
}

void close(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end()) return;
    const bool done = finish(it->second);
    const std::string name = it->second.name;
    units().table.erase(it);
    if (!done) throw WriteError(name);
}

void closeIntoSet(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end()) return;
    Unit& u = it->second;
    const std::string name = u.name;
    bool done = true;
    if (u.out) {
        done = complete(u);
        if (!done || u.written == 0) {
            talvor::files::abandon(u.placement);
            if (done && !u.placement.temporary.empty()) talvor::files::stage_removal(u.placement.target);
        } else {
            talvor::files::stage(u.placement);
        }
    }
    units().table.erase(it);
    if (!done) throw WriteError(name);
}

void abandon(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end()) return;
    drop(it->second);
    units().table.erase(it);
}

void teeConsole(int unit, std::function<void()> before) {
    units().tee = unit;
    units().beforeTee = std::move(before);
}

void endTee() {
    units().tee = 0;
    units().beforeTee = nullptr;
}

int teeUnit() {
    return units().tee;
}

void backspace(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end()) return;
    if (it->second.next > 0) --it->second.next;
}

void closeAll() {
    talvor::graphics::write_pending();
    talvor::files::SetFailure failed;
    (void)talvor::files::put_staged_in_place(failed);
    std::cout.flush();
    std::vector<int> numbers;
    for (const auto& [n, u] : units().table) numbers.push_back(n);
    for (int n : numbers) close(n);
}

void abandonAll() {
    std::cout.flush();
    endTee();
    for (auto& [n, u] : units().table) drop(u);
    units().table.clear();
    talvor::files::abandon_staged();
}

const std::string& lastAnswer() {
    return units().lastAnswer;
}

void resetUnits() {
    endTee();
    units().closeEverything();
    units().lastAnswer.clear();
    resetDiagnostics();
}

namespace detail {

namespace {

// The records of one statement to a file or memory unit.
void put_records(std::map<int, Unit>::iterator it, std::vector<std::string>& recs, bool openEnd) {
    Unit& u = it->second;
    switch (u.kind) {
        case UnitKind::FileOut:
            for (std::size_t i = 0; i < recs.size(); ++i) {
                checkCarriage(u, recs[i]);
                u.out->stream << recs[i];
                if (!(openEnd && i + 1 == recs.size())) u.out->stream << '\n';
            }
            u.written += recs.size();
            if (!u.out->stream) {
                // The system refused the records (a full disk): the file is dropped, the run ends.
                const std::string name = u.name;
                drop(u);
                units().table.erase(it);
                throw WriteError(name);
            }
            break;
        case UnitKind::MemoryOut:
            for (auto& r : recs) {
                checkCarriage(u, r);
                u.records.push_back(std::move(r));
            }
            break;
        default:
            throw talvor::ProgrammingError("record runtime: write to input unit " +
                                           std::to_string(it->first));
    }
}

// The records a console unit received, copied to the tee's unit as whole lines.
void copy_to_tee(int console, std::vector<std::string> recs) {
    Units& all = units();
    if (all.tee <= 0 || all.tee == console) return;
    if (all.beforeTee) all.beforeTee();
    auto it = all.table.find(all.tee);
    if (it == all.table.end() || it->second.kind == UnitKind::Console) return;
    for (std::string& r : recs)
        if (!r.empty() && r[0] != ' ') r.insert(0, 1, ' ');
    put_records(it, recs, false);
}

}  // namespace

void write_erased(int unit, std::string_view text, const OutProducer& items) {
    ++detail::counts().statements;
    if (unit < 0) {
        ++detail::counts().negativeWrites;
        return;
    }
    auto it = units().table.find(unit);
    if (it == units().table.end()) {
        // Still parse the layout and check the items, so a faulty statement is found in every mode.
        (void)render_erased(text, items, nullptr);
        ++detail::counts().unconnected;
        return;
    }
    bool openEnd = false;
    std::vector<std::string> recs = render_erased(text, items, &openEnd);
    if (it->second.kind != UnitKind::Console) {
        put_records(it, recs, openEnd);
        return;
    }
    for (std::size_t i = 0; i < recs.size(); ++i)
        it->second.console->put(recs[i], !(openEnd && i + 1 == recs.size()));
    copy_to_tee(unit, std::move(recs));
}

Io read_erased(int unit, std::string_view text, const InProducer& targets) {
    if (unit < 0)
        throw talvor::ProgrammingError("record runtime: read from negative unit " + std::to_string(unit));
    auto it = units().table.find(unit);
    if (it == units().table.end()) {
        ++detail::counts().unconnected;
        return Io::Error;
    }
    Unit& u = it->second;
    if (u.kind == UnitKind::Console) {
        // The program waits for the user now: every complete picture is put on disk first.
        talvor::graphics::write_pending();
        // One answer line per statement; the end of input reads as an empty answer, every time. The answer
        // is decoded as a data-file line is (a name typed in Latin-1 stays the name typed); its bytes as
        // typed are kept for looking up files.
        std::optional<std::string> line = u.console->getLine();
        units().lastAnswer = line ? *line : std::string();
        std::vector<std::string> one{talvor::decode_line(units().lastAnswer)};
        // Further lines a layout asks for (a '/' or a continued list) are read on demand.
        std::size_t next = 0;
        Io r = scan_erased(text, one, next, targets);
        return r == Io::End ? Io::Ok : r;
    }
    if (u.kind != UnitKind::FileIn && u.kind != UnitKind::MemoryIn)
        throw talvor::ProgrammingError("record runtime: read from output unit " + std::to_string(unit));
    trace_unit(unit);
    Io r = scan_erased(text, u.records, u.next, targets);
    trace_unit(-1);
    if (r == Io::Error) {
        std::ostringstream m;
        m << "unit " << unit << ", record " << u.next << ", layout " << text;
        detail::counts().lastReadError = m.str();
    }
    return r;
}

}  // namespace detail

}  // namespace recio
