/*
 * Provides the record runtime behind the write and read statements: numbered units, two consoles,
 * and the engine that turns a layout into records. Writer walks the layout's nodes, edits each
 * item into the current record and starts a new record at a slash or on reversion. Reader walks
 * the same nodes over a span of decoded records and advances the caller's record index.
 * write_erased and read_erased look up the unit in one function-local table, then render or scan
 * through the engine and route records by the unit's kind. The same table holds the Diagnostics
 * counts that resetDiagnostics clears.
 */
#include "platform/record_io.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/record_layout.h"

namespace recio {

using layout::Format;
using layout::Kind;
using layout::Node;
using talvor::utf8_length;

// ---- statement engine: output ---------------------------------------------------------------------

namespace {

// The producer calls put once per item in statement order; items must point at the vector before
// the producer runs.
struct OutCollector : detail::OutSink {
    std::vector<OutValue>* items;
    void put(const OutValue& v) override { items->push_back(v); }
};

struct InCollector : detail::InSink {
    std::vector<InTarget>* targets;
    void put(const InTarget& t) override { targets->push_back(t); }
};

// The message names the expected descriptor letters and the descriptor width, for example "(I,
// width 5)" for a double given to an I5 field.
[[noreturn]] void typeFault(const char* want, const Node& n) {
    throw std::logic_error(std::string("record runtime: item type does not match the descriptor (") + want +
                           ", width " + std::to_string(n.w) + ")");
}

// Holds the layout, the items and the output by reference, so it must not outlive them. Each emit
// closes the current record and appends it to out_.
class Writer {
  public:
    Writer(const Format& f, const std::vector<OutValue>& items, std::vector<std::string>& out)
        : f_(f), items_(items), out_(out) {}

    void run() {
        bool stopped = !runList(f_.top, 0);
        while (!stopped) {
            if (idx_ >= items_.size()) break;
            // Items left at the final parenthesis: new record, restart at the reversion point.
            if (!f_.reversionHasData)
                throw std::logic_error("record runtime: items left but the layout has no data descriptor");
            // The record built so far is closed before the rerun, so each reversion starts a fresh
            // record.
            emit();
            stopped = !runList(f_.top, f_.reversionIndex);
        }
        emit();
    }

  private:
    const Format& f_;
    const std::vector<OutValue>& items_;
    std::vector<std::string>& out_;
    std::size_t idx_ = 0;
    std::string rec_;
    // Counts characters rather than bytes, so multibyte text advances columns by one per
    // character.
    std::size_t recChars_ = 0;
    // The column where the next text goes; after a skip it can lie beyond recChars_.
    std::size_t pos_ = 0;
    // The scale factor stays in force for later F/E/D fields, across records and reversions, until
    // the next Scale node, because emit does not reset it.
    int k_ = 0;

    // The record is cleared after the move, so the next record starts from an empty string in a
    // known state.
    void emit() {
        out_.push_back(std::move(rec_));
        rec_.clear();
        recChars_ = 0;
        pos_ = 0;
    }

    // The gap a skip leaves is filled with blanks only when text follows. With recChars_ 3 and
    // pos_ 7, four blanks come first. A skip at the end of a record adds no trailing blanks.
    void place(std::string_view text, std::size_t width) {
        if (pos_ > recChars_) {
            rec_.append(pos_ - recChars_, ' ');
            recChars_ = pos_;
        }
        rec_.append(text);
        recChars_ += width;
        pos_ = recChars_;
    }

    // Returns false when the statement stops (a data descriptor with no item left).
    bool runList(const std::vector<Node>& nodes, std::size_t from) {
        for (std::size_t i = from; i < nodes.size(); ++i) {
            const Node& n = nodes[i];
            switch (n.kind) {
                case Kind::Literal:
                    place(n.text, n.textWidth);
                    break;
                case Kind::Skip:
                    pos_ += n.n;
                    break;
                case Kind::Scale:
                    k_ = n.n;
                    break;
                case Kind::Slash:
                    emit();
                    break;
                case Kind::Group:
                    for (int r = 0; r < n.n; ++r)
                        if (!runList(n.children, 0)) return false;
                    break;
                default:
                    // The stop comes at the data descriptor itself, so literals before it in the
                    // list are already placed and those after it are not.
                    if (idx_ >= items_.size()) return false;
                    field(n, items_[idx_++]);
                    break;
            }
        }
        return true;
    }

    // Kinds other than the data descriptors never arrive here, because runList handles them.
    void field(const Node& n, const OutValue& v) {
        std::string s;
        switch (n.kind) {
            case Kind::Int:
                if (!std::holds_alternative<long long>(v)) typeFault("I", n);
                s = layout::editInt(std::get<long long>(v), n.w);
                // The record advances by the descriptor width n.w, not by the length of the edited
                // text.
                place(s, n.w);
                return;
            case Kind::Fixed:
            case Kind::Exp:
            case Kind::DExp: {
                // A float item is widened to double, so both go through the same edit routines.
                double x;
                if (std::holds_alternative<float>(v))
                    x = std::get<float>(v);
                else if (std::holds_alternative<double>(v))
                    x = std::get<double>(v);
                else
                    typeFault(n.kind == Kind::Fixed ? "F" : "E/D", n);
                // E and D go through the same routine and differ only in the exponent letter
                // passed.
                s = n.kind == Kind::Fixed ? layout::editFixed(x, n.w, n.d, k_)
                                          : layout::editExp(x, n.w, n.d, k_, n.kind == Kind::Exp ? 'E' : 'D');
                place(s, n.w);
                return;
            }
            case Kind::Text: {
                if (!std::holds_alternative<std::string_view>(v)) typeFault("A", n);
                std::string_view t = std::get<std::string_view>(v);
                s = layout::editText(t, n.w);
                // A width of zero or less takes the text's own length in characters, so the field
                // is as wide as the item.
                place(s, n.w > 0 ? static_cast<std::size_t>(n.w) : utf8_length(t));
                return;
            }
            default:
                break;
        }
    }
};

// ---- statement engine: input ----------------------------------------------------------------------

class Reader {
  public:
    // next is held by reference: the caller's record position moves as records are consumed and
    // stays after the last record read.
    Reader(const Format& f, const std::vector<InTarget>& targets, std::span<const std::string> records,
           std::size_t& next)
        : f_(f), targets_(targets), records_(records), next_(next) {}

    // The first record is loaded before any node runs, so a span with no record left gives End
    // with no target touched. Each reversion loads a new record, and a Stop at a descriptor with
    // no target left becomes Ok.
    Io run() {
        if (!nextRecord()) return Io::End;
        Io r = runList(f_.top, 0);
        while (r == Io::Ok && idx_ < targets_.size()) {
            if (!f_.reversionHasData)
                throw std::logic_error("record runtime: targets left but the layout has no data descriptor");
            if (!nextRecord()) return Io::End;
            r = runList(f_.top, f_.reversionIndex);
        }
        return r == Stop ? Io::Ok : r;
    }

  private:
    const Format& f_;
    const std::vector<InTarget>& targets_;
    std::span<const std::string> records_;
    std::size_t& next_;
    std::size_t idx_ = 0;
    // Holds the record as code points, so columns and widths count characters rather than UTF-8
    // bytes.
    std::u32string rec_;
    std::size_t pos_ = 0;

    // A list run ends Ok (list done), End, Error, or Stop: no target left, the statement is complete.
    static constexpr Io Stop = static_cast<Io>(99);

    // At the end it pins next_ to the span size, so repeated reads past the end keep reporting no
    // record.
    bool nextRecord() {
        if (next_ >= records_.size()) {
            next_ = records_.size();
            return false;
        }
        rec_ = decode(records_[next_]);
        ++next_;
        pos_ = 0;
        return true;
    }

    // The high bits of the lead byte pick the sequence length and mask, and each following byte
    // adds its low six bits to the code point.
    static std::u32string decode(const std::string& s) {
        std::u32string out;
        out.reserve(s.size());
        for (std::size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            char32_t cp;
            int len;
            if (c < 0x80) {
                cp = c;
                len = 1;
            } else if ((c & 0xE0) == 0xC0) {
                cp = c & 0x1F;
                len = 2;
            } else if ((c & 0xF0) == 0xE0) {
                cp = c & 0x0F;
                len = 3;
            } else {
                cp = c & 0x07;
                len = 4;
            }
            for (int k = 1; k < len && i + k < s.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            out.push_back(cp);
            i += len;
        }
        return out;
    }

    // Picks one to four bytes by code point range; for example, U+00E9 becomes 0xC3 0xA9.
    static std::string encode(const std::u32string& s) {
        std::string out;
        for (char32_t cp : s) {
            if (cp < 0x80) {
                out.push_back(static_cast<char>(cp));
            } else if (cp < 0x800) {
                out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
                out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            } else if (cp < 0x10000) {
                out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
                out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            } else {
                out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
                out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            }
        }
        return out;
    }

    // The w characters at the current position, blank-filled past the record's end.
    std::u32string take(std::size_t w) {
        std::u32string f;
        for (std::size_t k = 0; k < w; ++k) {
            std::size_t p = pos_ + k;
            f.push_back(p < rec_.size() ? rec_[p] : U' ');
        }
        pos_ += w;
        return f;
    }

    // Literal and scale nodes have no meaning on input and throw; a slash loads the next record or
    // ends with End when none is left.
    Io runList(const std::vector<Node>& nodes, std::size_t from) {
        for (std::size_t i = from; i < nodes.size(); ++i) {
            const Node& n = nodes[i];
            switch (n.kind) {
                case Kind::Literal:
                    throw std::logic_error("record runtime: literal in an input layout");
                case Kind::Scale:
                    throw std::logic_error("record runtime: scale factor in an input layout");
                case Kind::Skip:
                    pos_ += n.n;
                    break;
                case Kind::Slash:
                    if (!nextRecord()) return Io::End;
                    break;
                case Kind::Group:
                    for (int r = 0; r < n.n; ++r) {
                        Io s = runList(n.children, 0);
                        if (s != Io::Ok) return s;
                    }
                    break;
                default: {
                    // Returned before any conversion, so the remaining nodes are ignored and run
                    // reports success.
                    if (idx_ >= targets_.size()) return Stop;
                    Io s = field(n, targets_[idx_]);
                    if (s != Io::Ok) return s;
                    // idx_ advances only after a successful conversion, so on an error it still
                    // points at the failing target.
                    ++idx_;
                    break;
                }
            }
        }
        return Io::Ok;
    }

    // For text, w is the field width and L is the target length. If w >= L, the rightmost L
    // characters are kept: "ABCDE" into length 3 gives "CDE". If w < L, the text is padded on the
    // right: "AB" into length 5 gives "AB" plus three blanks.
    Io field(const Node& n, const InTarget& t) {
        if (n.kind == Kind::Text) {
            if (!std::holds_alternative<TextRef>(t)) typeFault("A", n);
            const TextRef& tr = std::get<TextRef>(t);
            std::size_t L = tr.length;
            std::size_t w = n.w > 0 ? static_cast<std::size_t>(n.w) : L;
            std::u32string f = take(w);
            std::u32string v;
            if (w >= L) {
                v = f.substr(w - L);
            } else {
                v = f;
                v.append(L - w, U' ');
            }
            *tr.s = encode(v);
            return Io::Ok;
        }
        // The numeric field is converted from its UTF-8 form, blanks past the record's end
        // included.
        std::string f = encode(take(n.w));
        if (n.kind == Kind::Int) {
            if (!std::holds_alternative<int*>(t)) typeFault("I", n);
            int v = 0;
            Io r = layout::convertInt(f, v);
            // The target is written only on Ok, so a failed conversion leaves its old value.
            if (r == Io::Ok) *std::get<int*>(t) = v;
            return r;
        }
        // F, E and D accept either a float or a double target; an int target there throws.
        if (std::holds_alternative<float*>(t)) {
            float v = 0;
            Io r = layout::convertReal(f, n.d, v);
            if (r == Io::Ok) *std::get<float*>(t) = v;
            return r;
        }
        if (std::holds_alternative<double*>(t)) {
            double v = 0;
            Io r = layout::convertReal(f, n.d, v);
            if (r == Io::Ok) *std::get<double*>(t) = v;
            return r;
        }
        typeFault("F/E/D", n);
    }
};

// A buffer per thread that is cleared on each call and keeps its capacity. Text items are
// string_views, so their text must live until the render returns.
thread_local std::vector<OutValue> outItems;

}  // namespace

namespace detail {

// Parses through the layout cache, collects the items, checks them and runs the Writer. openEnd
// reports the layout's open-end flag so the caller can leave the last record's line unterminated.
std::vector<std::string> render_erased(std::string_view text, const OutProducer& items, bool* openEnd) {
    const Format& f = layout::cached(text);
    std::vector<OutValue>& local = outItems;
    local.clear();
    OutCollector c;
    c.items = &local;
    items(c);
    // Items with a layout that has no data descriptor throw; an empty item list with such a layout
    // is accepted.
    if (!f.hasData && !local.empty())
        throw std::logic_error("record runtime: items given to a layout without data descriptors");
    std::vector<std::string> out;
    Writer(f, local, out).run();
    if (openEnd) *openEnd = f.openEnd;
    return out;
}

// Mirrors render_erased for input: targets are collected first, and next is advanced by the
// records the Reader consumes.
Io scan_erased(std::string_view text, std::span<const std::string> records, std::size_t& next,
               const InProducer& targets) {
    const Format& f = layout::cached(text);
    std::vector<InTarget> local;
    InCollector c;
    c.targets = &local;
    targets(c);
    if (!f.hasData && !local.empty())
        throw std::logic_error("record runtime: targets given to a layout without data descriptors");
    return Reader(f, local, records, next).run();
}

}  // namespace detail

// ---- consoles ---------------------------------------------------------------------------------------

namespace {

class StdConsole : public Console {
  public:
    void put(std::string_view text, bool endLine) override {
        std::cout << text;
        if (endLine) std::cout << '\n';
        open_ = !endLine;
    }
    // cout is flushed first, so a prompt shows before the wait; one trailing carriage return is
    // stripped. At end of input it returns nullopt, and when stdin is no terminal it prints just a
    // newline.
    std::optional<std::string> getLine() override {
        std::cout.flush();
        std::string line;
        bool got = static_cast<bool>(std::getline(std::cin, line));
        if (got && !line.empty() && line.back() == '\r') line.pop_back();
        // Answers piped in are not echoed by a terminal: show them, so the transcript reads like a session.
        if (!isatty(STDIN_FILENO)) {
            if (got) std::cout << line;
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

// One shared instance, created on first use.
Console& stdConsole() {
    static StdConsole c;
    return c;
}

ScriptedConsole::ScriptedConsole(std::vector<std::string> answers) : answers_(std::move(answers)) {}

// All output accumulates in out_; lines() splits it afterwards.
void ScriptedConsole::put(std::string_view text, bool endLine) {
    out_.append(text);
    if (endLine) out_.push_back('\n');
}

// Answers are handed out in order; past the last one it returns nullopt and only ends the line.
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

// Each newline closes a line, so "a\n\nb" gives "a", "" and "b". A trailing partial line is kept
// only when non-empty.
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

// records holds input lines, or for MemoryOut the records written so far. next is the index of the
// next input record. out is owned, but console is not, so the console must outlive the unit.
struct Unit {
    explicit Unit(UnitKind k) : kind(k) {}
    UnitKind kind;
    Carriage cc = Carriage::None;
    std::vector<std::string> records;  // input records, or the records of a memory output unit
    std::size_t next = 0;              // next input record
    std::unique_ptr<std::ofstream> out;
    Console* console = nullptr;
};

// A static object whose destructor flushes the file streams at program end.
struct Units {
    std::map<int, Unit> table;
    Diagnostics diag;
    ~Units() { closeEverything(); }
    void closeEverything() {
        for (auto& [n, u] : table)
            if (u.out) u.out->flush();
        table.clear();
    }
};

Units& units() {
    static Units u;
    return u;
}

// Decode one line of an input file: valid UTF-8 stays, anything else is taken as Latin-1 (Windows-1252).
bool validUtf8(std::string_view s) {
    // Rejects 2-byte leads below 0xC2 and 4-byte leads above 0xF4, and every continuation byte
    // must have the form 10xxxxxx.
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len;
        if (c < 0x80)
            len = 1;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            len = 2;
        else if ((c & 0xF0) == 0xE0)
            len = 3;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            len = 4;
        else
            return false;
        // A sequence cut off at the end makes the whole line invalid, so the line is taken as
        // Latin-1.
        if (i + len > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// Each byte becomes one code point, with 0x80..0x9F mapped through the table; no result exceeds
// U+FFFF, so one to three bytes suffice. For example, byte 0xE9 becomes 0xC3 0xA9.
std::string latin1ToUtf8(std::string_view s) {
    // Windows-1252 code points of the range 0x80..0x9F.
    static const char32_t cp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                        0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (unsigned char c : s) {
        char32_t cp = c;
        if (c >= 0x80 && c < 0xA0) cp = cp1252[c - 0x80];
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Skips a leading UTF-8 byte order mark, splits at each newline, drops one carriage return per
// line and converts each line on its own. For example, "a\r\nb\n" gives "a" and "b" with no empty
// last record; empty data gives none.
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
        recs.push_back(validUtf8(line) ? std::string(line) : latin1ToUtf8(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // A last line holding only the DOS end-of-file byte is not a record.
    if (!recs.empty() && recs.back() == "\x1A") recs.pop_back();
    return recs;
}

// Counts only on printer units, and empty records pass. A record passes when it starts with a
// blank or is exactly "1", so "1ABC" is counted.
void checkCarriage(Unit& u, const std::string& rec) {
    if (u.cc != Carriage::Printer || rec.empty()) return;
    if (rec[0] == ' ' || rec == "1") return;
    ++units().diag.carriageViolations;
}

}  // namespace

bool exists(std::string_view name) {
    return talvor::clock::file_exists(name);
}

bool isOpen(int unit) {
    return units().table.count(unit) != 0;
}

// Closes the unit first, so a failed open leaves it unconnected. Trailing blanks are trimmed from
// the name, and the whole file is read into records at once.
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

// Truncates an existing file. As with openOld, the unit is closed first and trailing blanks are
// trimmed from the name.
bool openReplace(int unit, std::string_view name, Carriage cc) {
    close(unit);
    std::string n(name);
    while (!n.empty() && n.back() == ' ') n.pop_back();
    auto f = std::make_unique<std::ofstream>(n, std::ios::binary | std::ios::trunc);
    if (!*f) return false;
    Unit u(UnitKind::FileOut);
    u.cc = cc;
    u.out = std::move(f);
    units().table.insert_or_assign(unit, std::move(u));
    return true;
}

// Only the pointer is kept; the console is not owned.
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

// The reference stays valid until the unit is closed or reopened.
const std::vector<std::string>& memoryRecords(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end() || it->second.kind != UnitKind::MemoryOut)
        throw std::logic_error("record runtime: unit " + std::to_string(unit) + " is no memory output unit");
    return it->second.records;
}

// An unknown unit gives 0, and so does any output unit, since only reads advance next.
std::size_t position(int unit) {
    auto it = units().table.find(unit);
    return it == units().table.end() ? 0 : it->second.next;
}

// Flushes before the unit is erased; an unknown unit is ignored.
void close(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end()) return;
    if (it->second.out) it->second.out->flush();
    units().table.erase(it);
}

// Steps back one input record so the next read repeats it; at 0 nothing changes.
void backspace(int unit) {
    auto it = units().table.find(unit);
    if (it == units().table.end()) return;
    if (it->second.next > 0) --it->second.next;
}

// Pending pictures are written and cout is flushed before the file units are flushed and dropped.
void closeAll() {
    talvor::graphics::write_pending();
    std::cout.flush();
    units().closeEverything();
}

const Diagnostics& diagnostics() {
    return units().diag;
}
void resetDiagnostics() {
    units().diag = Diagnostics{};
}
// Closes every unit and zeroes the counts held in the unit table.
void resetUnits() {
    units().closeEverything();
    resetDiagnostics();
}

namespace detail {

// A negative unit is only counted, and its layout is not even parsed.
void write_erased(int unit, std::string_view text, const OutProducer& items) {
    if (unit < 0) {
        ++units().diag.negativeWrites;
        return;
    }
    auto it = units().table.find(unit);
    if (it == units().table.end()) {
        // Still parse the layout and check the items, so a faulty statement is found in every mode.
        (void)render_erased(text, items, nullptr);
        ++units().diag.unconnected;
        return;
    }
    Unit& u = it->second;
    bool openEnd = false;
    std::vector<std::string> recs = render_erased(text, items, &openEnd);
    switch (u.kind) {
        case UnitKind::FileOut:
            for (std::size_t i = 0; i < recs.size(); ++i) {
                checkCarriage(u, recs[i]);
                *u.out << recs[i];
                // With an open end, the last record gets no newline, so later output continues the
                // same line.
                if (!(openEnd && i + 1 == recs.size())) *u.out << '\n';
            }
            break;
        case UnitKind::MemoryOut:
            for (auto& r : recs) {
                checkCarriage(u, r);
                u.records.push_back(std::move(r));
            }
            break;
        case UnitKind::Console:
            for (std::size_t i = 0; i < recs.size(); ++i)
                u.console->put(recs[i], !(openEnd && i + 1 == recs.size()));
            break;
        default:
            // Reaching here means the unit is an input unit; writing to it is a programming error.
            throw std::logic_error("record runtime: write to input unit " + std::to_string(unit));
    }
}

Io read_erased(int unit, std::string_view text, const InProducer& targets) {
    if (unit < 0) throw std::logic_error("record runtime: read from negative unit " + std::to_string(unit));
    auto it = units().table.find(unit);
    if (it == units().table.end()) {
        ++units().diag.unconnected;
        return Io::Error;
    }
    Unit& u = it->second;
    if (u.kind == UnitKind::Console) {
        // The program waits for the user now: every complete picture is put on disk first.
        talvor::graphics::write_pending();
        // One answer line per statement; the end of input reads as an empty answer, every time.
        std::optional<std::string> line = u.console->getLine();
        // A missing answer becomes an empty record, so its numeric fields read as blanks.
        std::vector<std::string> one{line ? *line : std::string()};
        // Further lines a layout asks for (a '/' or a continued list) are read on demand.
        std::size_t next = 0;
        Io r = scan_erased(text, one, next, targets);
        // End becomes Ok, so targets never reached keep their old values.
        return r == Io::End ? Io::Ok : r;
    }
    if (u.kind != UnitKind::FileIn && u.kind != UnitKind::MemoryIn)
        throw std::logic_error("record runtime: read from output unit " + std::to_string(unit));
    // Each read starts with the unit's next record. The unread rest of a record is dropped,
    // because the following read loads a new one.
    Io r = scan_erased(text, u.records, u.next, targets);
    if (r == Io::Error) {
        std::ostringstream m;
        // u.next has already passed the failing record, so it equals that record's 1-based number:
        // the first record gives 1.
        m << "unit " << unit << ", record " << u.next << ", layout " << text;
        units().diag.lastReadError = m.str();
    }
    return r;
}

}  // namespace detail

}  // namespace recio
