// The engine of the record runtime: the writer that edits the items of a statement into records by its
// layout, the reader that converts the fields of records into its targets, and the counts of the runtime.
#include "platform/record_engine.h"

#include <cmath>

#include "platform/errors.h"
#include "platform/record_layout.h"
#include "platform/text.h"

namespace recio {

using layout::Format;
using layout::Kind;
using layout::Node;
using talvor::utf8_length;

// ---- statement engine: output ---------------------------------------------------------------------

namespace {

struct OutCollector : detail::OutSink {
    std::vector<OutValue>* items;
    void put(const OutValue& v) override { items->push_back(v); }
};

struct InCollector : detail::InSink {
    std::vector<InTarget>* targets;
    void put(const InTarget& t) override { targets->push_back(t); }
};

[[noreturn]] void typeFault(const char* want, const Node& n) {
    throw talvor::ProgrammingError(std::string("record runtime: item type does not match the descriptor (") +
                                   want + ", width " + std::to_string(n.w) + ")");
}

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
                throw talvor::ProgrammingError(
                    "record runtime: items left but the layout has no data descriptor");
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
    std::size_t recChars_ = 0;
    std::size_t pos_ = 0;
    std::size_t numberEnd_ = std::string::npos;  // column after the last numeric field; npos: none there
    int k_ = 0;

  public:
    int overflows = 0;  // numeric fields too narrow for their value (written in a form that fits)
    int nonFinite = 0;  // numeric fields holding NaN or an infinity

  private:
    void emit() {
        out_.push_back(std::move(rec_));
        rec_.clear();
        recChars_ = 0;
        pos_ = 0;
        numberEnd_ = std::string::npos;
    }

    void place(std::string_view text, std::size_t width) {
        if (pos_ > recChars_) {
            rec_.append(pos_ - recChars_, ' ');
            recChars_ = pos_;
        }
        rec_.append(text);
        recChars_ += width;
        pos_ = recChars_;
        numberEnd_ = std::string::npos;
    }

    // A numeric field that fills its width exactly, right after another numeric field, would run into it
    // (two values read as one, or a minus sign taken for a hyphen): it is printed in a form that shows it
    // with a blank in front, as a value too wide for its field is. A literal or a skip between the two
    // fields keeps them apart already.
    bool touches(const std::string& s) const { return pos_ == numberEnd_ && !s.empty() && s.front() != ' '; }

    void placeNumber(const std::string& s) {
        place(s, s.size());
        numberEnd_ = pos_;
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
                    if (idx_ >= items_.size()) return false;
                    field(n, items_[idx_++]);
                    break;
            }
        }
        return true;
    }

    // A finite value edited into nothing but asterisks overflowed its field: it is printed in a form that
    // shows it (true is returned). Both kinds are counted.
    bool count(const std::string& s, bool finite) {
        if (!finite) {
            ++nonFinite;
            return false;
        }
        if (s.empty() || s.find_first_not_of('*') != std::string::npos) return false;
        ++overflows;
        return true;
    }

    void field(const Node& n, const OutValue& v) {
        std::string s;
        switch (n.kind) {
            case Kind::Int:
                if (!std::holds_alternative<long long>(v)) typeFault("I", n);
                s = layout::editInt(std::get<long long>(v), n.w);
                if (count(s, true) || touches(s)) s = layout::fitInt(std::get<long long>(v));
                placeNumber(s);
                return;
            case Kind::Fixed:
            case Kind::Exp:
            case Kind::DExp: {
                double x;
                if (std::holds_alternative<float>(v))
                    x = std::get<float>(v);
                else if (std::holds_alternative<double>(v))
                    x = std::get<double>(v);
                else
                    typeFault(n.kind == Kind::Fixed ? "F" : "E/D", n);
                const char letter = n.kind == Kind::Exp ? 'E' : 'D';
                s = n.kind == Kind::Fixed ? layout::editFixed(x, n.w, n.d, k_)
                                          : layout::editExp(x, n.w, n.d, k_, letter);
                if (count(s, std::isfinite(x)) || (std::isfinite(x) && touches(s)))
                    s = n.kind == Kind::Fixed ? layout::fitFixed(x, n.w, n.d, k_)
                                              : layout::fitExp(x, n.w, n.d, k_, letter);
                placeNumber(s);
                return;
            }
            case Kind::Text: {
                if (!std::holds_alternative<std::string_view>(v)) typeFault("A", n);
                std::string_view t = std::get<std::string_view>(v);
                s = layout::editText(t, n.w);
                place(s, n.w > 0 ? static_cast<std::size_t>(n.w) : utf8_length(t));
                return;
            }
            default:
                break;
        }
    }
};

// ---- statement engine: input ----------------------------------------------------------------------

// The trace of numeric fields read (traceNumericFields) and the unit a statement reads from now (-1: a
// console or no trace wanted).
std::vector<FieldRead>* trace = nullptr;
int traceUnit = -1;

class Reader {
  public:
    Reader(const Format& f, const std::vector<InTarget>& targets, std::span<const std::string> records,
           std::size_t& next)
        : f_(f), targets_(targets), records_(records), next_(next) {}

    Io run() {
        if (!nextRecord()) return Io::End;
        Io r = runList(f_.top, 0);
        while (r == Io::Ok && idx_ < targets_.size()) {
            if (!f_.reversionHasData)
                throw talvor::ProgrammingError(
                    "record runtime: targets left but the layout has no data descriptor");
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
    std::u32string rec_;
    std::size_t pos_ = 0;

    // A list run ends Ok (list done), End, Error, or Stop: no target left, the statement is complete.
    static constexpr Io Stop = static_cast<Io>(99);

    bool nextRecord() {
        if (next_ >= records_.size()) {
            next_ = records_.size();
            return false;
        }
        rec_ = talvor::utf8_decode(records_[next_]);
        ++next_;
        pos_ = 0;
        return true;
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

    Io runList(const std::vector<Node>& nodes, std::size_t from) {
        for (std::size_t i = from; i < nodes.size(); ++i) {
            const Node& n = nodes[i];
            switch (n.kind) {
                case Kind::Literal:
                    throw talvor::ProgrammingError("record runtime: literal in an input layout");
                case Kind::Scale:
                    throw talvor::ProgrammingError("record runtime: scale factor in an input layout");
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
                    if (idx_ >= targets_.size()) return Stop;
                    Io s = field(n, targets_[idx_]);
                    if (s != Io::Ok) return s;
                    ++idx_;
                    break;
                }
            }
        }
        return Io::Ok;
    }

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
            *tr.s = talvor::utf8_encode(v);
            return Io::Ok;
        }
        if (traceUnit >= 0 && trace != nullptr)
            trace->push_back({traceUnit, next_ - 1, static_cast<int>(pos_), n.w, n.kind == Kind::Int});
        std::string f = talvor::utf8_encode(take(n.w));
        if (n.kind == Kind::Int) {
            if (!std::holds_alternative<int*>(t)) typeFault("I", n);
            int v = 0;
            Io r = layout::convertInt(f, v);
            if (r == Io::Ok) *std::get<int*>(t) = v;
            return r;
        }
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

thread_local std::vector<OutValue> outItems;

}  // namespace

void traceNumericFields(std::vector<FieldRead>* list) {
    trace = list;
}

namespace detail {

void trace_unit(int unit) {
    traceUnit = unit;
}

std::vector<std::string> render_erased(std::string_view text, const OutProducer& items, bool* openEnd) {
    const Format& f = layout::cached(text);
    std::vector<OutValue>& local = outItems;
    local.clear();
    OutCollector c;
    c.items = &local;
    items(c);
    if (!f.hasData && !local.empty())
        throw talvor::ProgrammingError("record runtime: items given to a layout without data descriptors");
    std::vector<std::string> out;
    Writer w(f, local, out);
    w.run();
    if (w.overflows > 0 || w.nonFinite > 0) note_fields(text, w.overflows, w.nonFinite);
    if (openEnd) *openEnd = f.openEnd;
    return out;
}

Io scan_erased(std::string_view text, std::span<const std::string> records, std::size_t& next,
               const InProducer& targets) {
    const Format& f = layout::cached(text);
    std::vector<InTarget> local;
    InCollector c;
    c.targets = &local;
    targets(c);
    if (!f.hasData && !local.empty())
        throw talvor::ProgrammingError("record runtime: targets given to a layout without data descriptors");
    return Reader(f, local, records, next).run();
}

Diagnostics& counts() {
    static Diagnostics d;
    return d;
}

void note_fields(std::string_view layout, int overflows, int nonFinite) {
    Diagnostics& d = detail::counts();
    d.fieldOverflows += overflows;
    d.nonFiniteFields += nonFinite;
    d.lastFieldFault = layout;
}

}  // namespace detail

const Diagnostics& diagnostics() {
    return detail::counts();
}
void resetDiagnostics() {
    detail::counts() = Diagnostics{};
}

}  // namespace recio
