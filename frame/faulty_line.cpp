#include "frame/faulty_line.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

// The count fields of the record of variable length before the refused line.
constexpr const char* COUNT_NOTE =
    "( ' ***> Hinweis: Satz ' A ' umfasst ' A ', gezählt nach' / 6X A '.' /"
    " 6X 'Fehlt dort eine Zeile oder steht eine zu viel, gehört die Zeile oben' /"
    " 6X 'zu einem anderen Satz, siehe Benutzeranleitung Abschnitt 3.2 <***' / )";

// The switch field that decided that the record before the refused line is read.
constexpr const char* SWITCH_NOTE =
    "( ' ***> Hinweis: Satz ' A ' wird gelesen, geschaltet durch' / 6X A '.' /"
    " 6X 'Fehlt er oder steht eine Zeile zu viel, gehört die Zeile oben' /"
    " 6X 'zu einem anderen Satz, siehe Benutzeranleitung Abschnitt 3.2 <***' / )";

}  // namespace

const RecordField* unreadable_field(std::span<const RecordField> fields) {
    const int NDE = EINAUS.NDE;
    Chars<80> line;
    recio::backspace(NDE);
    if (recio::read(NDE, "(A80)", line) != recio::Io::Ok) return nullptr;
    const std::u32string text = utf8_decode(line.view());
    for (const RecordField& f : fields) {
        const auto first = static_cast<std::size_t>(f.first - 1);
        const std::u32string part =
            first < text.size() ? text.substr(first, static_cast<std::size_t>(f.width)) : std::u32string();
        const std::vector<std::string> record = {utf8_encode(part)};
        std::size_t next = 0;
        char layout[16];
        std::snprintf(layout, sizeof layout, "(%c%d%s)", f.whole ? 'I' : 'F', f.width, f.whole ? "" : ".0");
        int whole = 0;
        float real = 0.0f;
        const recio::Io r =
            f.whole ? recio::scan(layout, record, next, whole) : recio::scan(layout, record, next, real);
        if (r == recio::Io::Error) return &f;
    }
    return nullptr;
}

void count_lines(const char* record, int lines, const std::string& fields) {
    ZLZA.NZ = lines;
    ZLZA.SATZ = Chars<6>(record);
    ZLZA.ANZ = Chars<72>(fields);
    ZLZA.SW = 0;
}

void switched_record(const char* record, const std::string& field) {
    count_lines(record, 1, field);
    ZLZA.SW = 1;
}

std::string control_fields(const char* name, int value, const char* columns, const char* name2, int value2,
                           const char* columns2) {
    std::string text = std::string(name) + " = " + std::to_string(value);
    if (name2 == nullptr) return text + " (Zeile 2, Spalten " + columns + ")";
    return text + " und " + name2 + " = " + std::to_string(value2) + " (Zeile 2, Spalten " + columns + ", " +
           columns2 + ")";
}

void echo_faulty_line(EchoLayout layout, RecordNote note) {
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
    if (note == RecordNote::Left) return;
    if (ZLZA.NZ > 0 && ZLZA.SW != 0) {
        recio::write(EINAUS.KRW, SWITCH_NOTE, std::string_view(ZLZA.SATZ.trimmed_view()),
                     std::string_view(ZLZA.ANZ.trimmed_view()));
    } else if (ZLZA.NZ > 0) {
        const std::string lines = std::to_string(ZLZA.NZ) + (ZLZA.NZ == 1 ? " Zeile" : " Zeilen");
        recio::write(EINAUS.KRW, COUNT_NOTE, std::string_view(ZLZA.SATZ.trimmed_view()),
                     std::string_view(lines), std::string_view(ZLZA.ANZ.trimmed_view()));
    }
}

float other_force_unit_factor() {
    return EINH.KEH == 2 ? 0.01f : 10.0f;
}

std::string other_force_unit_line() {
    return std::string(EINH.KEH == 2 ? "in MN" : "in kN") +
           " läge der Wert im Bereich: KEH (Satz Nr.2, Spalten 46-50) prüfen";
}

std::string named_field(const RecordField& f) {
    return std::string(f.name) + " (Spalten " + std::to_string(f.first) + "-" +
           std::to_string(f.first + f.width - 1) + ")";
}

std::string unreadable_text(const RecordField& f) {
    return named_field(f) + " " + (f.whole ? "keine ganze Zahl (ohne Dezimalpunkt)" : "keine Zahl");
}

void refuse_unreadable(const char* message, recio::Io io, std::span<const RecordField> fields) {
    // At the end of the file the line before is no line of the record: no field of it is named.
    const RecordField* f = io == recio::Io::Error ? unreadable_field(fields) : nullptr;
    refuse_record_with(message, f != nullptr ? unreadable_text(*f) : "", EchoLayout::Plain);
}

void refuse_unreadable_list(const char* message, recio::Io io, std::size_t before, const std::string& item,
                            int perLine, std::span<const char* const> names, const std::string& missing,
                            EchoLayout layout) {
    const auto line = static_cast<int>(recio::position(EINAUS.NDE) - before);
    const auto n = static_cast<int>(names.size());
    std::vector<RecordField> fields;
    for (int k = 0; k < perLine * n; ++k)
        fields.push_back({names[static_cast<std::size_t>(k % n)], 1 + 10 * k, 10, false});
    const RecordField* f = io == recio::Io::Error ? unreadable_field(fields) : nullptr;
    std::string named = missing;
    if (f != nullptr) {
        const int number = (line - 1) * perLine + static_cast<int>(f - fields.data()) / n + 1;
        const std::size_t blank = item.find(' ');
        char digits[16];
        std::snprintf(digits, sizeof digits, "%3d", number);
        named = item.substr(0, blank) + digits + (blank == std::string::npos ? "" : item.substr(blank)) +
                ": " + unreadable_text(*f);
    }
    refuse_record_with(message, named, layout);
}

void refuse_record(const char* message, EchoLayout layout) {
    recio::write(EINAUS.KRW, message, INPUT_CHAPTER);
    echo_faulty_line(layout);
    abort_input();
}

void refuse_record_with(const char* message, const std::string& line, EchoLayout layout) {
    std::string m(message);
    const std::size_t at = m.rfind("6X 'siehe ");
    if (line.empty() || at == std::string::npos) return refuse_record(message, layout);
    m.insert(at, "6X A / ");
    refuse_record_naming(layout, m.c_str(), std::string_view(line));
}

}  // namespace talvor
