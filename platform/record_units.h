// Units of the record runtime: numbers connected to the data file, the report, the control window (a
// console), the table file, or, in tests, to records kept in memory. A statement of platform/record_io.h
// names its unit by number; this table says where the records go or come from.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_engine.h"
#include "platform/write_error.h"

namespace recio {

// The control window as a device: one call per record written, one blocking line per read.
struct Console {
    // text is UTF-8; endLine = false leaves the line open for an answer.
    virtual void put(std::string_view text, bool endLine) = 0;
    // The next answer line, without its line end; std::nullopt at the end of input.
    virtual std::optional<std::string> getLine() = 0;
    // Hands on everything written so far; false when the system did not take all that was written (a full
    // disk, a reader that stopped reading), now or before.
    virtual bool flush() { return true; }
    virtual ~Console() = default;
};

// Console on standard output and standard input (the program's control window).
Console& stdConsole();

// Console for tests: collects everything written and answers from a script of lines.
class ScriptedConsole : public Console {
  public:
    explicit ScriptedConsole(std::vector<std::string> answers = {});
    void put(std::string_view text, bool endLine) override;
    std::optional<std::string> getLine() override;
    // Everything written so far, lines joined by '\n' (an open line without its end).
    const std::string& transcript() const { return out_; }
    // The written lines (an open prompt line followed by its answer counts as one line).
    std::vector<std::string> lines() const;
    void clear() { out_.clear(); }
    std::size_t answersLeft() const { return answers_.size() - pos_; }

  private:
    std::vector<std::string> answers_;
    std::size_t pos_ = 0;
    std::string out_;
};

enum class Carriage { None, Printer };  // Printer: records verbatim, first character checked

// File names are used as given (trailing blanks dropped); a name holding a control character names no
// file: it is not found, and it is neither opened nor created.
bool exists(std::string_view name);             // a regular file of that name exists
bool openOld(int unit, std::string_view name);  // read an existing file; false if it cannot
// Opens a file for writing that replaces the file of this name when it is closed: the records go to a
// temporary file beside it (files::placement, files::create_temporary), which close() syncs and renames
// into place. A device or a pipe of that name is written directly; a link is never written through.
// Returns false, with nothing changed, when the temporary file cannot be created (a folder without write
// permission). Every write to such a unit and its close are checked: a failure throws WriteError.
bool openReplace(int unit, std::string_view name, Carriage cc);
// Ends a file of openReplace as a member of the result set of an example: flushed, synced, closed and
// checked, and its temporary file staged (files::stage) instead of put in place. A file that received no
// record is no member of the set: its temporary file is removed and the file of the previous set is staged
// for removal. A failure throws WriteError (the temporary file removed). A unit not connected: nothing
// happens.
void closeIntoSet(int unit);
// Closes a unit of openReplace without putting its file in place: the temporary file is removed, the file
// it was to replace stays as it was. A unit not connected: nothing happens.
void abandon(int unit);
void attachConsole(int unit, Console& console);  // unit 5: the control window
// Hands on everything written to the console attached as `unit` (Console::flush); false when the system
// did not take all of it. Another unit, or none: true.
bool flushConsole(int unit);
void close(int unit);      // flush and disconnect, a written file put in place; idempotent
void backspace(int unit);  // step back one record
// Flush and close every unit (written files put in place; WriteError for the first that fails, the others
// still open); the pictures not yet on disk are written first and, with any other file staged for the
// result set, put in place.
void closeAll();
// Closes every unit without putting any written file in place: their temporary files are removed, the
// files they were to replace stay as they were (after a WriteError); the files staged for the result set
// are abandoned as well.
void abandonAll();

// The console's copy to the report: while a tee is set, every record written to a console unit is written
// to `unit` as well, a record that does not start with a blank with one put in front (the report's first
// column is its carriage control). `before` runs before each statement copied (the report's page header
// when the report is still empty). The input readers' messages and faulty-line echoes reach the report so.
void teeConsole(int unit, std::function<void()> before = {});
void endTee();
// The unit the console is copied to; 0 when there is no tee.
int teeUnit();
bool isOpen(int unit);

// In-memory units for tests: a write unit whose records are kept, and a read unit over given lines.
void openMemoryOutput(int unit, Carriage cc);
void openMemoryInput(int unit, std::vector<std::string> lines);
// The records written so far to a memory output unit.
const std::vector<std::string>& memoryRecords(int unit);
// Position (0-based index of the next record) of a read unit: a reader that refuses a line it read
// several records before steps back to it with backspace.
std::size_t position(int unit);

// The last answer read from a console unit, as it was typed: its bytes before decoding (a statement gets
// the answer decoded like a data-file line); empty at the end of input.
const std::string& lastAnswer();

// Close every unit and detach the console (tests call this between cases); written files are put in
// place where they can be, without an error.
void resetUnits();

namespace detail {
// A statement on a unit: its records, made by the engine, handed to the unit (write), or the unit's next
// records read into the targets (read). A write to a negative unit writes nothing and is counted; a read
// from one is a programming error.
void write_erased(int unit, std::string_view layout, const OutProducer& items);
Io read_erased(int unit, std::string_view layout, const InProducer& targets);
}  // namespace detail

}  // namespace recio
