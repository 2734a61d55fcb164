// Parsed layouts (formats in edit-descriptor notation) and the editing of single fields, with the outcome
// of a read (Io) and the fault of a layout that cannot be parsed (FormatError), which every layer of the
// record runtime above shares. Internal to the record runtime; the tests use it directly for the field
// rules.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace recio {

// Outcome of a read statement: the three exits of a formatted read.
enum class Io { Ok, End, Error };

// A layout that cannot be parsed.
struct FormatError : talvor::ProgrammingError {
    using talvor::ProgrammingError::ProgrammingError;
};

}  // namespace recio

namespace recio::layout {

enum class Kind { Int, Fixed, Exp, DExp, Text, Literal, Skip, Scale, Slash, Group };

struct Node {
    Node() = default;
    explicit Node(Kind k) : kind(k) {}
    Kind kind = Kind::Slash;
    int w = 0;                   // field width (Text: 0 = the item's own length)
    int d = 0;                   // decimals
    int n = 0;                   // Skip: columns; Scale: k; Group: repeat count
    std::string text;            // Literal: UTF-8 text
    int textWidth = 0;           // Literal: characters
    std::vector<Node> children;  // Group
};

struct Format {
    std::vector<Node> top;   // the outermost list
    int reversionIndex = 0;  // index into top where format reversion restarts
    bool openEnd = false;    // trailing backslash: the last record stays open for an answer
    bool hasData = false;    // any data descriptor at all
    bool reversionHasData = false;
};

// Parse a layout.
//   text   in   the layout in edit-descriptor notation
// Throws FormatError when it cannot be parsed.
Format parse(std::string_view text);
// Parse once and cache by the text.
const Format& cached(std::string_view text);

// Output editing of one field.
//   v      in   the value
//   w, d   in   field width and decimals of the descriptor
//   k      in   the scale factor in force
//   letter in   exponent letter ('E' or 'D')
// Each returns exactly w characters (asterisks when the value does not fit, as Fortran prints it; the
// statements print such a value with the fit* forms below instead). No error.
std::string editInt(long long v, int w);
std::string editFixed(double v, int w, int d, int k);
std::string editExp(double v, int w, int d, int k, char letter);
std::string editText(std::string_view v, int w);

// A finite value too wide for its field, in a form that shows it instead of asterisks, always with at
// least one blank in front of it (it never runs into what stands before it); the statements also take
// these forms for a value that fills its field exactly right after another numeric field. Fixed point: fewer
// decimals in the same width; else the exponent form (1P, at least one decimal) in the same width; else the
// shorter of the whole number and the exponent form with one decimal, wider than the field. Exponent
// form: the same decimals in the narrowest wider field. Integer: all its digits. The result is never
// shorter than w characters. No error.
std::string fitFixed(double v, int w, int d, int k);
std::string fitExp(double v, int w, int d, int k, char letter);
std::string fitInt(long long v);

// Input conversion of one field.
//   field   in    the characters of the field, blanks included (blanks count as 0)
//   d       in    decimals of the descriptor, for a field without a decimal point
//   out     out   the value; unchanged on Error
// Returns Ok or Error.
Io convertInt(std::string_view field, int& out);
Io convertReal(std::string_view field, int d, float& out);
Io convertReal(std::string_view field, int d, double& out);

}  // namespace recio::layout
