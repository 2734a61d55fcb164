// The faulty-line echo of the input readers: after a record's message, the line that could not be read
// is shown on the control window as it stands in the data file.
#pragma once

#include <span>
#include <string>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"

namespace talvor {

// Chapter of the input description that every input message quotes.
inline constexpr int INPUT_CHAPTER = 3;

// Whether the echo names the count or switch field that decided the lines of the record of variable length
// before the refused line.
enum class RecordNote {
    Shown,  // the line may belong to another record: a line missing there, or one too many, moves it
    Left,   // the line was read whole as numbers and one of them lies outside its bound: no other record's
            // line explains a value typed
};

// The three layouts of the echo.
enum class EchoLayout {
    Plain,     // ( / ' Die fehlerhafte Datenzeile lautet :' / '>' A80 / )
    Indented,  // ( 6X 'Die fehlerhafte Datenzeile lautet :' / 5X '>' A80 / )   bars and tendons
    Bare,      // ( ' Die fehlerhafte Datenzeile lautet :' / '>' A80 / )       steel properties
};

// Steps the data unit back over the line just read and shows its first 80 columns on the control window.
// After a conversion error that is the faulty line; at the end of the file it is the last line of the file.
// A tab in the line, which a terminal shows as blanks, is named with its column in a note after the echo.
// Where a record of variable length was read before (ZLZA), a second note names the count fields that
// decided its lines, or the switch field that decided that it is read: a line missing there, or one too
// many, gives a record a line of another.
//   layout   in   which of the three layouts of the echo
//   note     in   whether the second note is written (where a record of variable length was read)
// No abort of its own: the caller aborts (refuse_record does both).
void echo_faulty_line(EchoLayout layout = EchoLayout::Plain, RecordNote note = RecordNote::Shown);

// The record of variable length that starts (or ends) here, for the note of the echo.
//   record   in   the record as the guide numbers it ("Nr.7")
//   lines    in   the lines it takes by its count fields
//   fields   in   the count fields with their values and places ("NV = 8 (Zeile 2, Spalten 21-30)")
// No abort.
void count_lines(const char* record, int lines, const std::string& fields);

// The record whose presence a switch field of an earlier record decided, for the note of the echo: left out,
// or given where the switch does not ask for it, it moves every record after it by its lines, as a count
// does.
//   record   in   the record as the guide numbers it ("Nr.4.2")
//   field    in   the switch field with its value and place ("KDIN = 3 (Zeile 6, Spalten 11-12)")
// No abort.
void switched_record(const char* record, const std::string& field);

// A count field of record Nr.2 with its value and place, as the note names it: "NF = 7 (Zeile 2, Spalten
// 11-20)"; a second field of the same record is joined ("NF = 7 und NH = 0 (Zeile 2, Spalten 11-20,
// 31-40)").
//   name, value, columns      in   the field
//   name2, value2, columns2   in   a second field, or nullptr
// No abort.
std::string control_fields(const char* name, int value, const char* columns, const char* name2 = nullptr,
                           int value2 = 0, const char* columns2 = nullptr);

// One megapond in the force unit the example does not use: 10 (kN) in an example in MN, 0.01 (MN) in one in
// kN. A bound of a force or a stress given in megapond times this factor is that bound in the other unit.
// Reads EINH.KEH. No abort.
float other_force_unit_factor();

// The line of a message that refuses a value which lies in the range of the other force unit: the data
// file may be typed in the other unit, and KEH of record Nr.2 (columns 46-50) chooses it: "in kN läge der
// Wert im Bereich: KEH (Satz Nr.2, Spalten 46-50) prüfen".
// Reads EINH.KEH. No abort.
std::string other_force_unit_line();

// A field of a fixed-column record, for naming the one of a line that cannot be read.
struct RecordField {
    const char* name;
    int first;   // first column, from 1
    int width;   // columns
    bool whole;  // read as a whole number (I), else as a real (F)
};

// The first field of the line just read that does not convert on its own (a point or a letter in a whole
// number, a letter in a real), read again from the line as text; nullptr when each converts (the line was
// missing). The data unit is left where it was.
//   fields   in   the fields of the record in the order of its layout
// No abort.
const RecordField* unreadable_field(std::span<const RecordField> fields);

// A field and its columns as the messages name it: "fck (Spalten 1-10)". No abort.
std::string named_field(const RecordField& f);

// What a message says of a field that does not convert: "fck (Spalten 1-10) keine Zahl", for a whole
// number "K1 (Spalten 71-75) keine ganze Zahl (ohne Dezimalpunkt)".
//   f   in   the field
// No abort.
std::string unreadable_text(const RecordField& f);

// A line of a record that cannot be read (a field that does not convert, or the end of the file inside the
// record): the record's message with one line more before its reference ("siehe ..."), which names the
// first field of the line that does not convert (unreadable_field); where none does (the end of the file),
// the message as it stands. Then the plain echo and the abort, as refuse_record.
//   message   in   layout of the record's message, with the reference "6X 'siehe ..." and INPUT_CHAPTER in
//                  its one integer field
//   io        in   the outcome of the read: Error (a field did not convert) or End (the file ended)
//   fields    in   the fields of the line in the order of its layout
// Aborts always (abort_input).
void refuse_unreadable(const char* message, recio::Io io, std::span<const RecordField> fields);

// The same for a list of items over several lines (corners, bars, tendons), `perLine` items a line, each of
// the fields `names` in ten columns: the field that does not convert is named with its item's number,
// counted from the first line of the list ("Stab  3: z (Spalten 41-50) keine Zahl").
//   message   in   layout of the record's message, as refuse_unreadable
//   io        in   the outcome of the read, as refuse_unreadable
//   before    in   the line of the data unit before the list (recio::position before it was read)
//   item      in   what an item is called ("Stab"), and after its number what it belongs to (may be "")
//   perLine   in   items a line
//   names     in   the names of an item's fields, in the order of the layout
//   missing   in   the line where no field fails (the end of the file); may be empty
//   layout    in   layout of the faulty-line echo
// Aborts always (abort_input).
void refuse_unreadable_list(const char* message, recio::Io io, std::size_t before, const std::string& item,
                            int perLine, std::span<const char* const> names, const std::string& missing,
                            EchoLayout layout = EchoLayout::Plain);

// A record that cannot be used: its message on the control window, the faulty-line echo, and the abort.
//   message   in   layout of the message, with the chapter number INPUT_CHAPTER in its one integer field
//   layout    in   layout of the faulty-line echo
// Aborts always (abort_input).
void refuse_record(const char* message, EchoLayout layout = EchoLayout::Plain);

// The same with one line more before the reference of the message ("siehe ..."), where `line` is not
// empty: a field named, or the force unit (other_force_unit_line).
//   message   in   layout of the message, with the reference "6X 'siehe ..." and INPUT_CHAPTER in its one
//                  integer field
//   line      in   the line; empty: the message as it stands
//   layout    in   layout of the faulty-line echo
// Aborts always (abort_input).
void refuse_record_with(const char* message, const std::string& line, EchoLayout layout = EchoLayout::Plain);

// The same for a message that names what it refuses: its items, then the chapter number.
//   layout    in   layout of the faulty-line echo
//   message   in   layout of the message: the items, then INPUT_CHAPTER in an integer field
//   items     in   the values the message names (a field's columns, a bar's number, ...)
// Aborts always (abort_input).
template <typename... Items>
void refuse_record_naming(EchoLayout layout, const char* message, const Items&... items) {
    recio::write(EINAUS.KRW, message, items..., INPUT_CHAPTER);
    echo_faulty_line(layout);
    abort_input();
}

// The same for a line read whole as numbers, one of which lies outside its bound (a value typed): the echo
// without the note on the record of variable length before it (RecordNote::Left), since no line missing
// there explains the value.
// Aborts always (abort_input).
template <typename... Items>
void refuse_value_naming(EchoLayout layout, const char* message, const Items&... items) {
    recio::write(EINAUS.KRW, message, items..., INPUT_CHAPTER);
    echo_faulty_line(layout, RecordNote::Left);
    abort_input();
}

}  // namespace talvor
