// The engine of the record runtime: a statement turned into the records its layout produces with its
// items, and records read into its targets by their layout, without any unit. Items and targets reach the
// engine one at a time through sinks, after type erasure. The statements (platform/record_io.h) and the
// units (platform/record_units.h) both stand on it, and so do the counts of the runtime (Diagnostics),
// which the engine keeps for the fields it edits and the units for their records.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/record_layout.h"

namespace recio {

// One output value after type erasure.
using OutValue = std::variant<long long, float, double, std::string_view>;

// A reference to a fixed-length text target.
struct TextRef {
    std::string* s;  // the text storage (always `length` characters after an assignment)
    std::size_t length;
};
// One input target after type erasure.
using InTarget = std::variant<int*, float*, double*, TextRef>;

namespace detail {
// Sinks through which items are handed to the engine one at a time, in order.
struct OutSink {
    virtual void put(const OutValue& v) = 0;
    virtual ~OutSink() = default;
};
struct InSink {
    virtual void put(const InTarget& t) = 0;
    virtual ~InSink() = default;
};

// The engine: a statement is run as a generator that pulls items from a producer.
using OutProducer = std::function<void(OutSink&)>;
using InProducer = std::function<void(InSink&)>;

std::vector<std::string> render_erased(std::string_view layout, const OutProducer& items, bool* open_end);
Io scan_erased(std::string_view layout, std::span<const std::string> records, std::size_t& next,
               const InProducer& targets);
// The unit whose records the next scans read, for the trace of numeric fields (-1: none).
void trace_unit(int unit);
// Counts the fields of one statement that overflowed or held a value that is not finite (Diagnostics).
void note_fields(std::string_view layout, int overflows, int nonFinite);
}  // namespace detail

// A numeric field (I, F, E, D) that a read statement took from a file unit: its record (0-based), its
// first column (0-based), its width and whether it is read as a whole number (I). A test aid: the columns
// a reader takes as numbers.
struct FieldRead {
    int unit;
    std::size_t record;
    int column;
    int width;
    bool whole = false;
};
// While a list is given, every numeric field read from a file or memory input unit is appended to it;
// nullptr ends the trace.
void traceNumericFields(std::vector<FieldRead>* list);

// The counts of the runtime since the last reset: what the units refused or found, and the fields the
// engine printed in another form.
struct Diagnostics {
    int negativeWrites = 0;      // writes to a negative unit (discarded)
    int unconnected = 0;         // writes to or reads from a unit with nothing connected
    int carriageViolations = 0;  // records on a printer unit whose first character is not blank or "1"
    long statements = 0;         // write statements run, to any unit, discarded ones included
    std::string lastReadError;   // where the last conversion error happened
    int fieldOverflows = 0;      // numeric fields too narrow for their value (printed in a form that fits)
    int nonFiniteFields = 0;     // numeric fields given NaN or an infinity
    std::string lastFieldFault;  // the layout of the last statement with either
};
const Diagnostics& diagnostics();
void resetDiagnostics();
namespace detail {
// The counts for those that count them (the units).
Diagnostics& counts();
}  // namespace detail

}  // namespace recio
