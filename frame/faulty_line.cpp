#include "frame/faulty_line.h"

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"
#include "platform/text.h"

namespace talvor {

namespace {

// A tab in the faulty line: the fields take no tab for a blank, and the echo shows it as blanks.
constexpr const char* TAB_NOTE =
    "( ' ***> In Spalte' I3 ' der Zeile steht ein Tabulatorzeichen: Felder sind mit' /"
    " 6X 'Leerzeichen zu füllen, siehe Benutzeranleitung Abschnitt 3.1 <***' / )";

}  // namespace

void echo_faulty_line(EchoLayout layout) {
    Chars<80> DEFEKT;
    recio::backspace(EINAUS.NDE);
    if (recio::read(EINAUS.NDE, "(A80)", DEFEKT) != recio::Io::Ok) DEFEKT = "";
    switch (layout) {
        case EchoLayout::Plain:
            recio::write(EINAUS.KRW, "( / ' Die fehlerhafte Datenzeile lautet :' / '>' A80 / )", DEFEKT);
            break;
        case EchoLayout::Indented:
            recio::write(EINAUS.KRW, "( 6X 'Die fehlerhafte Datenzeile lautet :' / 5X '>' A80 / )", DEFEKT);
            break;
        case EchoLayout::Bare:
            recio::write(EINAUS.KRW, "( ' Die fehlerhafte Datenzeile lautet :' / '>' A80 / )", DEFEKT);
            break;
    }
    // The line is refused where a tab stands in one of its fields, and a terminal shows the tab as blanks:
    // a note names it and its column.
    const std::string_view text = DEFEKT.view();
    const std::size_t tab = text.find('\t');
    if (tab != std::string_view::npos)
        recio::write(EINAUS.KRW, TAB_NOTE, static_cast<int>(utf8_length(text.substr(0, tab))) + 1);
}

void refuse_record(const char* message, EchoLayout layout) {
    recio::write(EINAUS.KRW, message, INPUT_CHAPTER);
    echo_faulty_line(layout);
    abort_input();
}

}  // namespace talvor
