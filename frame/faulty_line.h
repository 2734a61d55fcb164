// The faulty-line echo of the input readers: after a record's message, the line that could not be read
// is shown on the control window as it stands in the data file.
#pragma once

namespace talvor {

// Chapter of the input description that every input message quotes.
inline constexpr int INPUT_CHAPTER = 3;

// The three layouts of the echo.
enum class EchoLayout {
    Plain,     // ( / ' Die fehlerhafte Datenzeile lautet :' / '>' A80 / )
    Indented,  // ( 6X 'Die fehlerhafte Datenzeile lautet :' / 5X '>' A80 / )   bars and tendons
    Bare,      // ( ' Die fehlerhafte Datenzeile lautet :' / '>' A80 / )       steel properties
};

// Steps the data unit back over the line just read and shows its first 80 columns on the control window.
// After a conversion error that is the faulty line; at the end of the file it is the last line of the file.
// A tab in the line, which a terminal shows as blanks, is named with its column in a note after the echo.
//   layout   in   which of the three layouts of the echo
// No abort of its own: the caller aborts (refuse_record does both).
void echo_faulty_line(EchoLayout layout = EchoLayout::Plain);

// A record that cannot be used: its message on the control window, the faulty-line echo, and the abort.
//   message   in   layout of the message, with the chapter number INPUT_CHAPTER in its one integer field
//   layout    in   layout of the faulty-line echo
// Aborts always (abort_input).
void refuse_record(const char* message, EchoLayout layout = EchoLayout::Plain);

}  // namespace talvor
