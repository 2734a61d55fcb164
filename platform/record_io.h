// Formatted fixed-column record runtime.
//
// Every line of the report, the table file and the dialogue is written through this layer, and every
// record of the data file and every dialogue answer is read through it, using the layouts in
// edit-descriptor notation exactly as the program states them:
//
//     recio::write(EINAUS.NDA, "( 5X 'Sigma,d =' 1P E10.3 3(1X E10.3) ' (Grenzzustand)' )", a, b, c, d);
//     if (recio::read(EINAUS.NDE, "(2I5, 6F10.0)", NB, NF, X, Y, Z, U, V, W) != recio::Io::Ok) ...
//
// Layouts are parsed once and cached by their text. Output follows the Fortran editing rules (rounding on
// the exact binary value with ties to even, the scale factor kept to the end of the statement, format
// reversion), with two exceptions: a value too wide for its field is never printed as asterisks but in a
// form that shows it, with a blank in front (fewer decimals, the exponent form, or a wider field:
// layout::fitFixed); and a value that fills its field exactly right after another numeric field, which
// would run into it, is printed in that form too. Input reads fixed columns with blank fields as 0.
//
// Units are numbers: 1 data file, 4 results, 5 control window (console), 9 table. A write to a negative
// unit (an abort flag) writes nothing and is counted; a read from a negative unit is a programming error.
// Before the control window blocks for an answer, every complete picture of the window layer is written.
// Units 4 and 9 carry printer carriage control: the first character of every record is written as the
// layout puts it ("1" alone = new page).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/errors.h"
#include "platform/farray.h"
#include "platform/record_engine.h"
#include "platform/record_units.h"
#include "platform/text.h"

namespace recio {

using talvor::Chars;
using talvor::FVec;
using talvor::Vec;

// ---- items -------------------------------------------------------------------------------------

// All elements of a view, in order (output or input).
template <class T>
struct Each {
    Vec<T> v;
};
template <class T>
Each<T> each(Vec<T> v) {
    return {v};
}
template <class T, int N>
Each<T> each(FVec<T, N>& v) {
    return {v.view()};
}
template <class T, int N>
Each<const T> each(const FVec<T, N>& v) {
    return {v.view()};
}

// Several output items per index of an implied loop. Numbers are copied (a loop index may be one of
// them); texts are referenced and must outlive the statement.
template <class T>
using ValsMember = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;
template <class... T>
struct Vals {
    std::tuple<ValsMember<T>...> t;
};
template <class... T>
Vals<T...> vals(const T&... v) {
    return {std::tuple<ValsMember<T>...>(v...)};
}
// Several input targets per index of an implied loop.
template <class... T>
struct Refs {
    std::tuple<T&...> t;
};
template <class... T>
Refs<T...> refs(T&... v) {
    return {std::tuple<T&...>(v...)};
}

// An implied loop: fn(i) for i = first..last returns one item, vals(...) or refs(...). A text item must
// not be a temporary: return a reference or a view of storage that outlives the statement.
template <class F>
struct Loop {
    int first, last;
    F fn;
};
template <class F>
Loop<F> loop(int first, int last, F fn) {
    return {first, last, std::move(fn)};
}

namespace detail {
// Output items.
inline void emit(OutSink& s, int v) {
    s.put(static_cast<long long>(v));
}
inline void emit(OutSink& s, long v) {
    s.put(static_cast<long long>(v));
}
inline void emit(OutSink& s, long long v) {
    s.put(v);
}
inline void emit(OutSink& s, float v) {
    s.put(v);
}
inline void emit(OutSink& s, double v) {
    s.put(v);
}
inline void emit(OutSink& s, std::string_view v) {
    s.put(v);
}
inline void emit(OutSink& s, const std::string& v) {
    s.put(std::string_view(v));
}
inline void emit(OutSink& s, const char* v) {
    s.put(std::string_view(v));
}
template <std::size_t N>
void emit(OutSink& s, const Chars<N>& v) {
    s.put(v.view());
}
void emit(OutSink& s, bool) = delete;
void emit(OutSink& s, char) = delete;
template <class T>
void emit(OutSink& s, const Each<T>& e) {
    for (int i = 1; i <= e.v.size(); ++i) emit(s, e.v(i));
}
template <class... T>
void emit(OutSink& s, const Vals<T...>& v) {
    std::apply([&](const auto&... x) { (emit(s, x), ...); }, v.t);
}
template <class F>
void emit(OutSink& s, const Loop<F>& l) {
    for (int i = l.first; i <= l.last; ++i) emit(s, l.fn(i));
}

// Input targets.
inline void bind(InSink& s, int& t) {
    s.put(&t);
}
inline void bind(InSink& s, float& t) {
    s.put(&t);
}
inline void bind(InSink& s, double& t) {
    s.put(&t);
}
template <std::size_t N>
void bind(InSink& s, Chars<N>& t) {
    s.put(TextRef{const_cast<std::string*>(&t.str()), N});
}
template <class T>
void bind(InSink& s, const Each<T>& e) {
    for (int i = 1; i <= e.v.size(); ++i) bind(s, e.v(i));
}
template <class... T>
void bind(InSink& s, const Refs<T...>& r) {
    std::apply([&](auto&... x) { (bind(s, x), ...); }, r.t);
}
template <class F>
void bind(InSink& s, const Loop<F>& l) {
    for (int i = l.first; i <= l.last; ++i) bind(s, l.fn(i));
}

}  // namespace detail

// ---- statements ----------------------------------------------------------------------------------

// Write one statement: the records the layout produces with these items go to the unit.
//   unit     in   unit number; a negative unit writes nothing (an aborted unit) and is counted
//   layout   in   the layout in edit-descriptor notation
//   items    in   numbers, texts, each(...), vals(...), loop(...), in the order of the descriptors
// Throws FormatError for a layout that cannot be parsed and ProgrammingError for items that do not match
// their descriptors or a write to an input unit: faults of the program, never of the data.
template <class... Items>
void write(int unit, std::string_view layout, const Items&... items) {
    detail::write_erased(unit, layout, [&](detail::OutSink& s) { (detail::emit(s, items), ...); });
}

// Read one statement from the unit into the targets.
//   unit      in    unit number (never negative)
//   layout    in    the layout in edit-descriptor notation
//   targets   out   int, float, double, Chars<N>, each(...), refs(...), loop(...), in descriptor order
// Returns Ok, End (no record left) or Error (a field that cannot be converted, or no unit connected).
// Throws FormatError or ProgrammingError for faults of the program: a layout that cannot be parsed, a
// literal or scale factor in an input layout, a negative unit or an output unit.
template <class... Targets>
[[nodiscard]] Io read(int unit, std::string_view layout, Targets&&... targets) {
    return detail::read_erased(unit, layout, [&](detail::InSink& s) { (detail::bind(s, targets), ...); });
}

// The records one write statement produces, without any unit (for tests and for building texts).
//   layout, items   in   as for write
// Throws as write does.
template <class... Items>
std::vector<std::string> render(std::string_view layout, const Items&... items) {
    return detail::render_erased(
        layout, [&](detail::OutSink& s) { (detail::emit(s, items), ...); }, nullptr);
}

// One read statement over records in memory.
//   layout    in       as for read
//   records   in       the records
//   next      in/out   0-based index of the first record to read; advanced past the records read
//   targets   out      as for read
// Returns and throws as read does.
template <class... Targets>
[[nodiscard]] Io scan(std::string_view layout, std::span<const std::string> records, std::size_t& next,
                      Targets&&... targets) {
    return detail::scan_erased(layout, records, next,
                               [&](detail::InSink& s) { (detail::bind(s, targets), ...); });
}

}  // namespace recio
