#include "run/main_program.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

#include "frame/girder_origin.h"
#include "frame/main_arrays.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/calculation_control.h"
#include "materials/records.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "plots/law_diagram.h"
#include "plots/plot_layout.h"
#include "plots/records.h"
#include "plots/section_picture.h"
#include "run/input_reader.h"
#include "run/iteration_bounds.h"
#include "run/load_cases.h"
#include "run/window_geometry.h"
#include "section/records.h"
#include "torsion/records.h"

namespace talvor {

namespace {

constexpr int KGR0 = 66;  // lines per page at the start of every example
static_assert(KGR0 >= LEAST_LINES_PER_PAGE, "the default lines per page are taken by the dialogue");
constexpr int NTB0 = -9;  // table unit (table off) at the start of every example
constexpr int NWR = 4;    // result-file unit
constexpr std::string_view EXTEIN = ".TVR";
constexpr std::string_view EXTAUS = ".ERG";
constexpr std::string_view EXTTAB = ".TAB";
// Data files copied from other systems often carry the extension in lower case; the result and table
// files then take lower case as well (".erg", ".tab").
constexpr std::string_view EXTEIN_LOWER = ".tvr";
constexpr std::string_view EXTAUS_LOWER = ".erg";
constexpr std::string_view EXTTAB_LOWER = ".tab";
constexpr std::string_view NAMEFS = "TALVOR Eingabe-Ausgabe-Kontrollfenster  ";
constexpr int MAX_WINDOW_LINES = 20000;
// Paths are joined with the separator of this platform.
constexpr std::string_view SEP = "/";

// A numeric answer. An empty answer, the end of input and an answer that is not a number read as 0.
int read_number(std::string_view layout) {
    int value = 0;
    if (recio::read(EINAUS.KRW, layout, value) != recio::Io::Ok) value = 0;
    return value;
}

// A text answer (the end of input reads as an empty answer).
template <std::size_t N>
void read_text(std::string_view layout, Chars<N>& target) {
    if (recio::read(EINAUS.KRW, layout, target) != recio::Io::Ok) target = "";
}

// The bytes the user typed for the first `chars` characters of the last answer: the answer is decoded
// like a data-file line (valid UTF-8 stays, anything else is Latin-1, one byte per character), so the
// characters map back onto the bytes typed.
std::string typed_prefix(std::size_t chars) {
    const std::string& typed = recio::lastAnswer();
    if (utf8_valid(typed)) return std::string(utf8_prefix(typed, chars));
    return typed.substr(0, std::min(chars, typed.size()));
}

// Reads the answer with the name of a data file into DNAM and the bytes typed for it into DNAMB. Blanks
// before the name count as little as the blanks after it, which no name holds: a name typed or pasted with
// a blank before it is found (it was not, where the blanks after it were dropped), and an answer of blanks
// alone stays blank.
void read_name(MainProgram& m) {
    read_text("(A)", m.DNAM);
    const std::size_t lead = std::min(m.DNAM.view().find_first_not_of(' '), m.DNAM.view().size());
    if (lead > 0 && lead < m.DNAM.view().size()) m.DNAM = std::string(m.DNAM.view().substr(lead));
    const std::string typed = typed_prefix(lead + m.DNAM.trimmed());
    m.DNAMB = typed.substr(std::min(lead, typed.size()));
}

bool first_four_blank(std::string_view s) {
    return utf8_prefix(s, 4).find_first_not_of(' ') == std::string_view::npos;
}

// The data-file name is refused when its full name would not fit into a file-name variable: a cut
// name could open another file and put the results under a wrong name.
void name_too_long() {
    recio::write(EINAUS.KRW, "(/ ' ------->  Dateiname zu lang !!!')");
}

enum class Search { Found, Restart, EndRun };

// What the search of a data file found under a name.
enum class Found { File, Nothing, Folder };

// Looks for the data file `base` (path and name without extension, the bytes as typed): with the
// upper-case extension, or, when there is none, with the lower-case one. FILEIN receives the name found
// and NAMEIN its text; when neither exists, NAMEIN receives the upper-case name for the messages, or the
// name of a folder that stands there instead (a folder named like a data file is none, and the user is
// told so). A name holding a control character is not found.
Found find_with_extension(MainProgram& m, const std::string& base) {
    for (std::string_view ext : {EXTEIN, EXTEIN_LOWER}) {
        std::string name = base + std::string(ext);
        if (recio::exists(name)) {
            m.FILEIN = name;
            m.NAMEIN = decode_line(name);
            return Found::File;
        }
    }
    for (std::string_view ext : {EXTEIN, EXTEIN_LOWER}) {
        std::string name = base + std::string(ext);
        if (files::folder_exists(name)) {
            m.NAMEIN = decode_line(name);
            return Found::Folder;
        }
    }
    m.NAMEIN = decode_line(base + std::string(EXTEIN));
    return Found::Nothing;
}

// Searches the data file: in the working directory, under the path typed earlier, then by the path
// dialogue as often as needed.
Search find_data_file(MainProgram& m) {
    m.IL = static_cast<int>(m.DNAM.trimmed());
    const std::string& base = m.DNAMB;
    if (m.IL + static_cast<int>(EXTEIN.size()) > m.NML) {
        name_too_long();
        close_results_frame();
        return Search::Restart;
    }
    Found found = find_with_extension(m, base);
    if (found == Found::File) return Search::Found;

    if (m.ILP != 0) {
        // The path typed earlier in the run; refused without a test when the full name would not fit.
        if (m.IL + m.ILP + 5 > m.NML) {
            name_too_long();
        } else {
            std::string withPath = m.PFADB + std::string(SEP) + base;
            const auto name = m.NAMEIN;
            const Found withPathFound = find_with_extension(m, withPath);
            if (withPathFound == Found::File) return Search::Found;
            // The folder in the working directory is named before nothing under the path.
            if (found == Found::Folder)
                m.NAMEIN = name;
            else
                found = withPathFound;
            if (found == Found::Nothing) m.NAMEIN = decode_line(base + std::string(EXTEIN));
        }
    }

    for (;;) {
        recio::write(EINAUS.KRW,
                     "(/ ' ------->  DATEI  ' A /"
                     " 11X A /"
                     " ' Zuerst nur neuen PFADNAMEN eingeben!' /"
                     " ' (Beachte : Gesamtname maximal 32 Zeichen !!)' /"
                     " ' Drücken der RETURN-Taste heisst aktuelles Directory !' /"
                     " ' PFADNAMEN eingeben >') \\",
                     m.NAMEIN,
                     std::string_view(found == Found::Folder ? "ist ein Verzeichnis, keine Datendatei"
                                                             : "im aktuellen Directory nicht gefunden"));
        read_text("(A)", m.PFAD);
        m.ILP = static_cast<int>(m.PFAD.trimmed());
        m.PFADB = typed_prefix(static_cast<std::size_t>(m.ILP));
        recio::write(EINAUS.KRW,
                     "(/ ' Jetzt neuen DATEINAMEN eingeben!' /"
                     " ' Drücken der RETURN-Taste heisst Programmende ! >') \\");
        read_name(m);
        if (first_four_blank(m.DNAM.view())) return Search::EndRun;

        m.IL = static_cast<int>(m.DNAM.trimmed());
        if (m.IL + m.ILP + 5 > m.NML) {
            name_too_long();
            close_results_frame();
            return Search::Restart;
        }
        std::string full = m.DNAMB;
        if (m.ILP != 0) full = m.PFADB + std::string(SEP) + full;
        found = find_with_extension(m, full);
        if (found == Found::File) return Search::Found;
    }
}

// The extension of a result or table file in the case of the data file's extension.
std::string_view extension_like(std::string_view dataName, std::string_view upper, std::string_view lower) {
    const bool lowerCase = dataName.size() >= EXTEIN_LOWER.size() &&
                           dataName.substr(dataName.size() - EXTEIN_LOWER.size()) == EXTEIN_LOWER;
    return lowerCase ? lower : upper;
}

constexpr std::string_view NOT_READABLE_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A32 ' kann nicht gelesen werden' / 1X 64('*') /)";
constexpr std::string_view NOT_CREATED_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A32 ' kann nicht angelegt werden' / 1X 64('*') /)";
// The file names of the messages below stand right-aligned in 32 columns, or whole where they are longer
// (name_field).
constexpr std::string_view NOT_WRITTEN_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A ' kann nicht geschrieben werden' /"
    " ' ------->  Die Berechnung wird abgebrochen, die bisherigen Ergebnisdateien bleiben.' /"
    " 1X 64('*') /)";
constexpr std::string_view BUSY_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A32 ' wird gerade in einem anderen Lauf berechnet' /"
    " 1X 64('*') /)";
constexpr std::string_view NO_LOAD_CASE_LAYOUT =
    "(/ 5X '***** Kein Lastfall angegeben (Sätze Nr.K11 und Nr.K12): *****' /"
    " 5X '***** nur die Eingabe wurde geprüft, nichts berechnet      *****')";
constexpr std::string_view LOCK_EXTENSION = ".lock";
constexpr std::string_view NO_LOCK_LAYOUT =
    "(/ 1X 64('*') / ' ------->  SPERRDATEI ' A ' kann nicht angelegt oder gelesen werden;' /"
    " ' ------->  ohne sie wird die Datendatei nicht gerechnet.' / 1X 64('*') /)";
constexpr std::string_view UNLOCKED_LAYOUT =
    "(/ 1X 64('*') / ' ------->  SPERRDATEI ' A ': das Dateisystem kann nicht sperren;' /"
    " ' ------->  die Datendatei wird ohne Sperre gerechnet; solange die Sperrdatei steht,' /"
    " ' ------->  weist sie jeden weiteren Lauf dieser Datendatei ab.' / 1X 64('*') /)";
constexpr std::string_view STANDING_LOCK_LAYOUT =
    "(/ 1X 64('*') / ' ------->  SPERRDATEI ' A ': das Dateisystem kann nicht sperren,' /"
    " ' ------->  und die Sperrdatei steht schon: Ein anderer Lauf rechnet diese Datendatei,' /"
    " ' ------->  sie wird nicht gerechnet. Steht die Sperrdatei nach einem harten Abbruch' /"
    " ' ------->  (kill -9, Stromausfall) noch da, löscht man sie von Hand.' / 1X 64('*') /)";
constexpr std::string_view LINK_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A ' ist ein symbolischer Link;' /"
    " ' ------->  er wird weder verfolgt noch ersetzt, die Datendatei wird nicht gerechnet.' /"
    " 1X 64('*') /)";
constexpr std::string_view NOT_WRITTEN_BECAUSE_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A ' kann nicht geschrieben werden' / ' ------->  ' A /"
    " ' ------->  Die Berechnung wird abgebrochen, die bisherigen Ergebnisdateien bleiben.' /"
    " 1X 64('*') /)";
constexpr std::string_view NOT_REPLACED_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A ' kann nicht ersetzt werden' / ' ------->  ' A /"
    " ' ------->  Die Datendatei wird nicht gerechnet.' / 1X 64('*') /)";
constexpr std::string_view UNSYNCED_LAYOUT =
    "(/ 1X 64('*') / ' ------->  VERZEICHNIS ' A /"
    " ' ------->  kann nicht auf die Platte geschrieben werden (fsync). Die neuen Ergebnisdateien' /"
    " ' ------->  stehen an ihrem Platz, überstehen aber vielleicht keinen Stromausfall; die alten' /"
    " ' ------->  bleiben daneben (Name mit .alt.tmp), bis ein Lauf dieser Datendatei das' /"
    " ' ------->  Verzeichnis auf die Platte schreiben kann. Die Berechnung wird abgebrochen.' /"
    " 1X 64('*') /)";
constexpr std::string_view LINGERING_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A ' kann nicht gelöscht werden.' /"
    " ' ------->  Die neuen Ergebnisdateien stehen an ihrem Platz; die alte Datei daneben' /"
    " ' ------->  räumt der nächste Lauf dieser Datendatei weg.' / 1X 64('*') /)";
constexpr std::string_view REPLACED_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A ': ein anderer Lauf dieser Datendatei hat' /"
    " ' ------->  seine Ergebnisse zur selben Zeit an ihren Platz gesetzt (ein Lauf ohne Sperre neben' /"
    " ' ------->  einem mit Sperre). Die Ergebnisdateien sind kein ganzer Satz dieses Laufs;' /"
    " ' ------->  die Datendatei erneut rechnen.' / 1X 64('*') /)";
constexpr std::string_view UNSYNCED_AT_OPENING_LAYOUT =
    "(/ 1X 64('*') / ' ------->  VERZEICHNIS ' A /"
    " ' ------->  kann nicht auf die Platte geschrieben werden (fsync). Was ein früherer Lauf' /"
    " ' ------->  daneben ließ (Namen mit .tmp), bleibt stehen; die Datendatei wird' /"
    " ' ------->  erst gerechnet, wenn das Verzeichnis auf die Platte geschrieben werden kann.' /"
    " 1X 64('*') /)";
// The old files of a killed run that cannot return, where there are several: the head, a line for each
// name, the tail.
constexpr std::string_view NOT_RETURNED_HEAD_LAYOUT =
    "(/ 1X 64('*') / ' ------->  Die alten Dateien eines abgebrochenen Laufs können nicht an ihren' /"
    " ' ------->  Platz zurück; unter diesen Namen steht etwas anderes:')";
constexpr std::string_view NAME_LINE_LAYOUT = "(' ------->    ' A)";
constexpr std::string_view NOT_RETURNED_TAIL_LAYOUT =
    "(' ------->  Die Datendatei wird nicht gerechnet.' / 1X 64('*') /)";
// The old files of a killed run that the recovery kept under names a user sees: the head, a line for each
// name; then the names of the set that changed since the run was killed, which kept the set from coming
// back whole, with their head, a line for each and their tail; or, where none did, the short tail.
constexpr std::string_view KEPT_HEAD_LAYOUT =
    "(/ 1X 64('*') / ' ------->  Alte Ergebnisdateien eines abgebrochenen Laufs stehen jetzt unter' /"
    " ' ------->  diesen Namen:')";
constexpr std::string_view CHANGED_HEAD_LAYOUT =
    "(' ------->  Unter diesen Namen hat sich seit dem Abbruch etwas geändert (ein' /"
    " ' ------->  anderer Lauf oder eine Hand):')";
constexpr std::string_view CHANGED_TAIL_LAYOUT =
    "(' ------->  Darum kann der alte Satz nicht ganz zurückkommen: Die alten Dateien' /"
    " ' ------->  oben kommen nicht zurück und werden nicht gelöscht. Man prüft sie' /"
    " ' ------->  und löscht sie von Hand.' / 1X 64('*') /)";
constexpr std::string_view KEPT_TAIL_LAYOUT =
    "(' ------->  Sie kommen nicht zurück und werden nicht gelöscht. Man prüft sie' /"
    " ' ------->  und löscht sie von Hand.' / 1X 64('*') /)";
// The note that names the old files above until a report names them cannot be written.
constexpr std::string_view UNNOTED_LAYOUT =
    "(/ 1X 64('*') / ' ------->  DATEI  ' A ' kann nicht geschrieben werden' /"
    " ' ------->  (die Liste der alten Dateien oben, bis ein Bericht sie nennt). Der nächste' /"
    " ' ------->  Lauf dieser Datendatei nennt sie wieder; die Datendatei wird nicht gerechnet.' /"
    " 1X 64('*') /)";

// Names the old files the recovery kept aside, and the names that changed since their run, on the unit
// given.
void tell_kept(int unit, const std::vector<std::string>& kept, const std::vector<std::string>& changed) {
    recio::write(unit, KEPT_HEAD_LAYOUT);
    for (const std::string& name : kept) recio::write(unit, NAME_LINE_LAYOUT, decode_line(name));
    if (changed.empty()) {
        recio::write(unit, KEPT_TAIL_LAYOUT);
        return;
    }
    recio::write(unit, CHANGED_HEAD_LAYOUT);
    for (const std::string& name : changed) recio::write(unit, NAME_LINE_LAYOUT, decode_line(name));
    recio::write(unit, CHANGED_TAIL_LAYOUT);
}
constexpr std::string_view UNLISTED_AT_OPENING_LAYOUT =
    "(/ 1X 64('*') / ' ------->  VERZEICHNIS ' A /"
    " ' ------->  kann nicht gelesen werden (Liste der Dateien);' /"
    " ' ------->  die Datendatei wird nicht gerechnet.' /"
    " 1X 64('*') /)";
constexpr std::string_view UNLISTED_LAYOUT =
    "(/ 1X 64('*') / ' ------->  VERZEICHNIS ' A /"
    " ' ------->  kann nicht gelesen werden (Liste der Dateien): Die Bilder des vorigen Laufs' /"
    " ' ------->  sind nicht zu finden. Die Berechnung wird abgebrochen, die bisherigen' /"
    " ' ------->  Ergebnisdateien bleiben.' / 1X 64('*') /)";

// A folder for the messages above: the working directory by its name.
std::string folder_name(const std::string& folder) {
    return folder == "." ? files::current_directory() : folder;
}

// A file name for the messages above: right-aligned in 32 columns as A32 prints it, and whole where it is
// longer (a picture or a name beside a file can be).
std::string name_field(std::string_view name) {
    std::string n = decode_line(name);
    const std::size_t chars = utf8_length(n);
    if (chars < 32) n.insert(0, 32 - chars, ' ');
    return n;
}
constexpr std::string_view NOT_COMPUTED_LAYOUT =
    "(/ 1X 64('*') / ' ------->  Die Antwort ' A ' beendet das Programm;' /"
    " 11X 'die Datendatei ' A ' wird nicht gerechnet.' / 1X 64('*') /)";

// Why a file of the set could not be put in place, for the user where the name alone does not say it.
std::string set_fault_reason(files::SetFault fault) {
    switch (fault) {
        case files::SetFault::Kept:
            return "Die alte Datei darf dieser Lauf nicht entfernen (eine Datei eines anderen Benutzers).";
        case files::SetFault::Link:
            return "Sie ist ein symbolischer Link; er wird weder verfolgt noch ersetzt.";
        case files::SetFault::Obstacle:
            return "Unter dem Namen steht keine gewöhnliche Datei (etwa ein Verzeichnis); der Lauf braucht ihn.";
        case files::SetFault::Rename:
        case files::SetFault::Unsynced:
        case files::SetFault::Lingering:
        case files::SetFault::Replaced:
            break;
    }
    return "";
}

// The name of an existing data file for the answer that ended the run (in the working directory or under
// the path typed earlier, with either case of the extension), or an empty text when there is none.
std::string data_file_of_answer(const MainProgram& m) {
    if (m.DNAMB.empty()) return "";
    std::vector<std::string> bases{m.DNAMB};
    if (m.ILP != 0) bases.push_back(m.PFADB + std::string(SEP) + m.DNAMB);
    for (const std::string& base : bases)
        for (std::string_view ext : {EXTEIN, EXTEIN_LOWER})
            if (recio::exists(base + std::string(ext))) return base + std::string(ext);
    return "";
}

// The stem of the example's picture names: the data file's name without its extension, path included, so
// that the pictures go beside the data file in every output mode; "" (no pictures on disk) for a name of
// no more than the extension.
std::string picture_stem(const MainProgram& m) {
    if (m.IW <= 4) return "";
    return std::string(utf8_prefix(m.NAMEIN.view(), static_cast<std::size_t>(m.IW - 4)));
}

// The pictures of the example go beside its data file, named like it, numbered from 01. Pictures left by
// an earlier run that the new ones do not replace go with the old set when the example's results are put
// in place, so that none of them stands beside the new report.
void start_pictures(const MainProgram& m) {
    graphics::begin_pictures(picture_stem(m));
}

}  // namespace

void read_page_header_lines() {
    const char* name = "SEITENKOPF.TXT";
    if (!recio::exists(name)) return;
    if (!recio::openOld(EINAUS.NDE, name)) return;
    Chars<56> line;
    if (recio::read(EINAUS.NDE, "(A56)", line) == recio::Io::Ok &&
        recio::read(EINAUS.NDE, "(A56)", line) == recio::Io::Ok) {
        TEXT.ZK1 = line.view();
        if (recio::read(EINAUS.NDE, "(A56)", line) == recio::Io::Ok) TEXT.ZK2 = line.view();
    }
    recio::close(EINAUS.NDE);
    recio::write(EINAUS.KRW, "(/ ' *****>> Kopfzeilen von Eingabedatei  SEITENKOPF.TXT  gelesen')");
}

void start_up(MainProgram& m, recio::Console& console) {
    TEXT.VERS = std::string(VER1) + VER2;
    INISET(1);
    m.FONT_H = system_font_height_or_default();
    EINAUS.LINES = WINSET.YSIZE / m.FONT_H;

    // The control window, attached as the console unit.
    m.WIN.caption = NAMEFS;
    m.WIN.x = WINSET.XPOS;
    m.WIN.y = WINSET.YPOS;
    m.WIN.width = WINSET.XSIZE;
    m.WIN.height = WINSET.YSIZE;
    m.WIN.max_lines = MAX_WINDOW_LINES;
    m.WIN.open = true;
    recio::attachConsole(EINAUS.KRW, console);

    m.DIR = files::current_directory();
    m.LENGTH = static_cast<int>(utf8_trimmed_length(m.DIR));
    m.NAMDIR = utf8_prefix(m.DIR, std::min(m.LENGTH, 64));
    if (m.LENGTH > 0)
        recio::write(EINAUS.KRW, "(/ ' aktuelles Directory : ' A)", m.NAMDIR);
    else
        recio::write(EINAUS.KRW, "(/ ' Ermittlung vom aktuellen Directory fehlgeschlagen !!')");
    EINAUS.NROW = 1;

    // Array limits and work-array sizes of the run.
    DIMS.NBD = NBD_;
    DIMS.NDD = NDD_;
    DIMS.NFD = NFD_;
    DIMS.NVD = NVD_;
    DIMX = Dimx{};
    m.NML = 32;

    TEXT.KDATUM = "";
    TEXT.KZEIT = "";
    STEU.KPNR = 3;
    STEU.KIQW = 1;
    m.ILP = 0;
    EINAUS.NRS = 0;

    read_page_header_lines();
}

void settings_dialogue(MainProgram& m) {
    const int KRW = EINAUS.KRW;
    recio::write(KRW,
                 "(/ ' Datum mit max. 10 Zeichen z.B. 01.09.1988 oder 01-SEPT-88 eingeben' /"
                 " ' Bei <RETURN> wird das aktuelle Datum aus dem Rechner genommen' / ' DATUM :>') \\");
    read_text("(A10)", TEXT.KDATUM);
    if (first_four_blank(TEXT.KDATUM.view())) DATUM(m.SDATUM, TEXT.KDATUM);

    recio::write(KRW,
                 "(' Nummer der Anfangsseite eingeben!' /"
                 " ' - Bei <RETURN> ohne Eingabe wird mit SEITE 1 angefangen,' /"
                 " ' - jede andere positive Zahl heißt fortlaufende Seitennummer,' /"
                 " ' - bei Eingabe einer negativen Zahl werden keine Seitenzahlen geschrieben :>') \\");
    m.I = read_number("(I4)");
    // Any positive answer continues the numbering after the previous example's last page.
    if (m.I == 0)
        EINAUS.NRS = 0;
    else if (m.I < 0)
        EINAUS.NRS = m.I;
    else
        EINAUS.NRS = m.NRSA;

    // Lines per page from LEAST_LINES_PER_PAGE on: with fewer, the longest blocks of the report would not fit
    // on a page with its header. A smaller number is refused, and the question asked again.
    for (;;) {
        recio::write(KRW,
                     "(' Anzahl der Zeilen pro Seite =' I3 /"
                     " ' Bei <RETURN> ohne Eingabe wird diese Zahl beibehalten.' /"
                     " ' Jede andere positive Zahl ab' I3 ' ist die neue Zeilenanzahl :>') \\",
                     EINAUS.KSGR, LEAST_LINES_PER_PAGE);
        m.I = read_number("(I3)");
        if (m.I <= 0) break;
        if (m.I >= LEAST_LINES_PER_PAGE) {
            EINAUS.KSGR = m.I;
            break;
        }
        recio::write(KRW,
                     "(' ------->  Mindestens' I3 ' Zeilen pro Seite: so viele brauchen die längsten' /"
                     " 11X 'Blöcke des Protokolls mit dem Seitenkopf')",
                     LEAST_LINES_PER_PAGE);
    }
}

Opening open_example(MainProgram& m) {
    Einaus& e = EINAUS;
    e.NDA = NWR;
    e.NTB = NTB0;
    e.KSGR = KGR0;
    e.KSU = 0;

    recio::write(e.KRW,
                 "(/ 9X 'KIPPNACHWEIS PARALLELGURTIGER ODER SATTELDACHFÖRMIGER' /"
                 " 5X 'GABELGELAGERTER EINFELDTRÄGER AUS STAHLBETON-  ODER SPANNBETON' /"
                 " 12X 'ALS NÄHERUNGSVERFAHREN NACH THEORIE II. ORDNUNG' /"
                 " 1X A75 /"
                 " 1X 75('=') /)",
                 TEXT.VERS);
    m.NRSA = e.NRS;
    e.NRS = 0;

    // Output mode.
    recio::write(e.KRW,
                 "(' Soll die vollständige Ergebnisausgabe am Bildschirm erfolgen ?' /"
                 " ' Für eine BILDSCHIRM-AUSGABE B oder b eingeben!' /"
                 " ' Bei jedem anderen Zeichen oder nur <RETURN>' /"
                 " ' erfolgt eine Ausgabe in einer ERGEBNISDATEI. EINGABE:>') \\");
    read_text("(A1)", m.NEIN);

    // Table file: any non-zero number switches it on.
    recio::write(e.KRW,
                 "(' ZUSÄTZLICH zur vollständigen Ergebnisausgabe' /"
                 " ' kann auch eine weitere in Tabellen-Kurzform erfolgen.' / ' Vorgesehen ist:' /"
                 " ' KEINE zusätzliche Ausgabe der Ergebnisse in Tabellen-Kurzform !' /"
                 " ' Wenn eine zusätzliche Ausgabe erfolgen soll,' /"
                 " ' dann eine Zahl größer 0 eingeben:>') \\");
    m.I = read_number("(I2)");
    if (m.I != 0) e.NTB = -e.NTB;

    if (m.NEIN.view() == "B" || m.NEIN.view() == "b") e.NDA = e.KRW;

    if (e.NDA == e.KRW) {
        // Screen output mode: the report goes to the control window without page breaks; no settings.
        recio::write(e.KRW,
                     "(/ ' Die DATEN werden von einer DATENDATEI der Form   xxxxxxxxx' A4 '  eingelesen.' /"
                     " ' Die Extension  ' A4 '  darf nicht mit angegeben werden.')",
                     EXTEIN, EXTEIN);
        e.KSGR = 20000;
    } else {
        recio::write(e.KRW,
                     "(' Folgende Einstellungen werden verwendet:' /"
                     " ' --> Vollständige Ergebnisausgabe in eine Datei')");
        if (e.NTB < 0)
            recio::write(e.KRW, "(' --> KEINE zusätzliche Ergebnisausgabe in Tabellenkurzform')");
        else
            recio::write(e.KRW, "(' --> Zusätzliche Ausgabe der Ergebnisse in Tabellen-Kurzform !')");
        recio::write(e.KRW,
                     "(' Weitere Standard-Einstellungen sind vorgegeben:' /"
                     " ' --> Seitennummerierung beginnt mit 1' /"
                     " ' --> Seitenvorschub erfolgt nach' I4 ' Zeilen' /"
                     " ' --> aktuelles Datum aus dem Rechner' /"
                     " ' Sollen diese Standard-Einstellungen geändert werden ?' /"
                     " ' Drücken der RETURN-Taste heisst NEIN ! >') \\",
                     e.KSGR);
        if (answer_yes()) settings_dialogue(m);
        recio::write(e.KRW,
                     "(/ ' Die DATEN werden von einer DATENDATEI der Form  xxxxxxxxx' A4 ' eingelesen.' /"
                     " ' Die Extension  ' A4 '  darf nicht mit angegeben werden. Die ERGEBNISSE werden' /"
                     " ' in einer Datei mit gleichem Namen xxxxxxxxx und der Extension ' A4 ',' /"
                     " ' sowie wahlweise in Tabellen-Kurzform mit der Extension ' A4 ' ausgegeben.')",
                     EXTEIN, EXTEIN, EXTAUS, EXTTAB);
    }

    // Name of the data file; "ENDE", "ende" or an empty answer ends the run.
    recio::write(e.KRW,
                 "(' Bei Drücken der RETURN-Taste oder bei Eingabe von >ENDE      <' /"
                 " ' wird das Programm beendet.' // ' NAME DER EINGABEDATEI >') \\");
    read_name(m);
    std::string_view head = utf8_prefix(m.DNAM.view(), 4);
    if (head == "ENDE" || head == "ende" || first_four_blank(head)) {
        // The answer ends the run even when a data file of that name exists ("ENDE3"); that file is not
        // computed, which a message and the exit status tell (a batch run would pass it by in silence).
        const std::string file = data_file_of_answer(m);
        if (!file.empty()) {
            recio::write(e.KRW, NOT_COMPUTED_LAYOUT, utf8_prefix(m.DNAM.view(), m.DNAM.trimmed()),
                         decode_line(file));
            m.failed = true;
        }
        return Opening::EndRun;
    }

    // A data file named but not computed (not found, a name too long, a file that cannot be read, results
    // that cannot be written) makes the run's exit status 1, however the run goes on.
    switch (find_data_file(m)) {
        case Search::Found:
            break;
        case Search::Restart:
            m.failed = true;
            return Opening::Restart;
        case Search::EndRun:
            m.failed = true;
            return Opening::EndRun;
    }

    // Data file, opened under the name that was found.
    m.IW = static_cast<int>(m.NAMEIN.trimmed());
    std::string_view fullName = utf8_prefix(m.NAMEIN.view(), m.IW);
    recio::write(e.KRW, "(/ ' *****>> Eingabedatei ' A ' auf log. Kanalnr.' I2)", fullName, e.NDE);
    if (!recio::openOld(e.NDE, m.FILEIN)) {
        // It was found a moment ago: it is there, but this user may not read it.
        recio::write(e.KRW, NOT_READABLE_LAYOUT, fullName);
        close_results_frame();
        m.failed = true;
        return Opening::Restart;
    }

    if (first_four_blank(TEXT.KDATUM.view())) DATUM(m.SDATUM, TEXT.KDATUM);
    TEXT.KZEIT = clock::time_of_day();

    // Result and table files beside the data file, under its name with the extension replaced. Both are
    // tested before either is opened: a file that cannot be written or replaced, a link, or a file that is
    // the data file itself or the other output (a name the file system takes for it), ends the attempt with
    // every existing file as it was; so does a folder where no temporary file can be created beside them
    // (the results would have to be written over in place). The run must not go on while its report is
    // lost.
    const std::string stem = m.FILEIN.substr(0, m.FILEIN.size() - EXTEIN.size());
    std::string outFile, tabFile;
    auto refuse_output = [&](const Chars<32>& name) {
        recio::write(e.KRW, NOT_CREATED_LAYOUT, utf8_prefix(name.view(), m.IW));
        recio::close(e.NDE);
        files::release_lock();
        close_results_frame();
        m.failed = true;
        return Opening::Restart;
    };
    // One run at a time writes the results of a data file: a second run would empty the report and remove
    // the pictures of the first while it writes them. The lock is a file beside the data file, named after
    // its pictures (which X.TVR and X.tvr share) with ".ERG.lock", and it is taken before any file of the
    // name is touched: a run refused here has changed nothing. No example is computed without it, except
    // where the file system gives no locks at all.
    const std::string report = stem + std::string(extension_like(fullName, EXTAUS, EXTAUS_LOWER));
    const std::string table = stem + std::string(extension_like(fullName, EXTTAB, EXTTAB_LOWER));
    const std::string pictures = picture_stem(m);
    const std::string lockFile =
        (pictures.empty() ? stem : pictures) + std::string(EXTAUS) + std::string(LOCK_EXTENSION);
    auto refuse = [&](std::string_view layout, const auto&... items) {
        recio::write(e.KRW, layout, items...);
        recio::close(e.NDE);
        files::release_lock();
        close_results_frame();
        m.failed = true;
        return Opening::Restart;
    };
    switch (files::take_lock(lockFile)) {
        case files::Lock::Taken:
            break;
        case files::Lock::Busy:
            return refuse(BUSY_LAYOUT, std::string(fullName));
        case files::Lock::Unlocked:
            recio::write(e.KRW, UNLOCKED_LAYOUT, decode_line(lockFile));
            break;
        case files::Lock::Standing:
            return refuse(STANDING_LOCK_LAYOUT, decode_line(lockFile));
        case files::Lock::NoFolder:
            // No lock file and none can be created: a folder without write permission, where no result
            // file can be created either. The first of them is named.
            if (e.NDA == NWR) return refuse(NOT_CREATED_LAYOUT, decode_line(report));
            if (e.NTB > 0) return refuse(NOT_CREATED_LAYOUT, decode_line(table));
            return refuse(NO_LOCK_LAYOUT, decode_line(lockFile));
        case files::Lock::Unavailable:
            return refuse(NO_LOCK_LAYOUT, decode_line(lockFile));
    }
    // What a run killed outright left of its set (temporary files, old files aside, markers of new ones),
    // put in order for the whole set at once: the reports and tables of either case of the extension and
    // the pictures share the lock. Where that cannot be done, nothing is computed: a set put in place over
    // what is left would be undone by the next recovery.
    {
        files::SetNames names;
        for (const std::string& base : {stem, pictures}) {
            if (base.empty()) continue;
            for (std::string_view ext : {EXTAUS, EXTAUS_LOWER})
                names.reports.push_back(base + std::string(ext));
            for (std::string_view ext : {EXTTAB, EXTTAB_LOWER})
                names.others.push_back(base + std::string(ext));
        }
        if (!pictures.empty())
            names.picture = [&pictures](std::string_view file) {
                return graphics::picture_file(pictures, file);
            };
        files::Recovered recovered;
        const files::Recovery outcome = files::recover_set(names, recovered);
        files::signal_point("recovered");
        // Old files that the recovery neither put back nor removed are named where the user reads: here,
        // and in the report of the example. The recovery's note names them to the next run of the name
        // until that report stands.
        m.kept = recovered.kept;
        m.changed = recovered.changed;
        m.note = recovered.note;
        if (!m.kept.empty()) tell_kept(e.KRW, m.kept, m.changed);
        switch (outcome) {
            case files::Recovery::Done:
                break;
            case files::Recovery::Unlisted:
                return refuse(UNLISTED_AT_OPENING_LAYOUT, decode_line(folder_name(recovered.folder)));
            case files::Recovery::Unsynced:
                return refuse(UNSYNCED_AT_OPENING_LAYOUT, decode_line(folder_name(recovered.folder)));
            case files::Recovery::Incomplete:
                if (recovered.blocked.size() == 1)
                    return refuse(
                        NOT_REPLACED_LAYOUT, name_field(recovered.blocked.front()),
                        "Die alte Datei eines abgebrochenen Laufs kann nicht an ihren Platz zurück.");
                // Every name at once, so that the user clears them all before the next run.
                recio::write(e.KRW, NOT_RETURNED_HEAD_LAYOUT);
                for (const std::string& name : recovered.blocked)
                    recio::write(e.KRW, NAME_LINE_LAYOUT, decode_line(name));
                return refuse(NOT_RETURNED_TAIL_LAYOUT);
            case files::Recovery::Busy:
                return refuse(BUSY_LAYOUT, std::string(fullName));
            case files::Recovery::Unnoted:
                return refuse(UNNOTED_LAYOUT, name_field(recovered.folder));
        }
    }
    files::begin_set(report);
    // A report or table name that is a link is refused: the results are never written through a link, nor
    // is a link replaced or removed.
    for (const std::string& name : {report, table})
        if (files::is_link(name)) return refuse(LINK_LAYOUT, name_field(name));
    // So is, before anything is computed, what the set could not take the place of at its end: a link, a
    // folder or a file this run may not remove among the pictures of an earlier run, and anything but a
    // regular file under a name the set uses beside its files (its temporary files, backups and markers).
    {
        std::vector<std::string> replaced;
        if (!graphics::earlier_pictures(pictures, replaced))
            return refuse(UNLISTED_AT_OPENING_LAYOUT, decode_line(folder_name(files::folder_of(pictures))));
        std::vector<std::string> beside = {report, table};
        beside.insert(beside.end(), replaced.begin(), replaced.end());
        files::SetFailure failed;
        if (!files::check_set_names(replaced, beside, failed)) {
            if (failed.fault == files::SetFault::Link) return refuse(LINK_LAYOUT, name_field(failed.file));
            return refuse(NOT_REPLACED_LAYOUT, name_field(failed.file), set_fault_reason(failed.fault));
        }
    }
    if (e.NDA == NWR) {
        outFile = report;
        m.NAMAUS = decode_line(outFile);
        recio::write(e.KRW, "(/ ' *****>> Ausgabedatei ' A ' auf log. Kanalnr.' I2)",
                     utf8_prefix(m.NAMAUS.view(), m.IW), e.NDA);
        if (!files::can_write(outFile) || files::same_file(outFile, m.FILEIN)) return refuse_output(m.NAMAUS);
    }
    if (e.NTB > 0) {
        tabFile = table;
        m.NAMTAB = decode_line(tabFile);
        recio::write(e.KRW, "(/ ' *****>> Tabellendatei ' A ' auf log. Kanalnr.' I2)",
                     utf8_prefix(m.NAMTAB.view(), m.IW), e.NTB);
        if (!files::can_write(tabFile) || files::same_file(tabFile, m.FILEIN) ||
            (!outFile.empty() && files::same_file(tabFile, outFile)))
            return refuse_output(m.NAMTAB);
    }
    if (e.NDA == NWR && !recio::openReplace(e.NDA, outFile, recio::Carriage::Printer))
        return refuse_output(m.NAMAUS);
    if (e.NTB > 0 && !recio::openReplace(e.NTB, tabFile, recio::Carriage::Printer)) {
        if (e.NDA == NWR) recio::abandon(e.NDA);
        return refuse_output(m.NAMTAB);
    }
    // A report or a table that this run does not write (screen output mode, no table asked for) goes with
    // the old set when the new one is put in place, as stale pictures do, also one that another run put
    // there meanwhile; it stays when the run fails.
    if (e.NDA != NWR) files::stage_absence(report);
    if (e.NTB <= 0) files::stage_absence(table);
    SCROLL();
    start_pictures(m);
    files::signal_point("opened");
    return Opening::Opened;
}

namespace {

// The arrays of the run: large, so they live in static storage for the whole run.
MainArrays& main_arrays() {
    static MainArrays arrays;
    return arrays;
}

// A pause: the user looks at the pictures and answers with RETURN (the answer itself is not used).
void pause(std::string_view layout) {
    recio::write(EINAUS.KRW, layout);
    files::signal_point("pause");
    Chars<1> answer;
    read_text("(A)", answer);
}

// Curve choices of the two law diagrams: the curves LP(1)..LP(2) in the upper and LP(3)..LP(4) in the
// lower one.
constexpr int LPS[4] = {1, 1, 2, 2};
constexpr int LP2[4] = {3, 4, 3, 4};
constexpr int LP1[4] = {1, 2, 1, 2};
constexpr int LP0[4] = {1, 2, 3, 4};

// While the data file is read, the console is copied to the report: the input messages and the echo of a
// faulty line then stand in the report as well, after the protocol of the records read before. A report
// still empty gets its page header first. Nothing is copied in screen output mode.
class ReportCopy {
  public:
    ReportCopy() {
        if (EINAUS.NDA == EINAUS.KRW || EINAUS.NDA <= 0) return;
        recio::teeConsole(EINAUS.NDA, [] {
            if (EINAUS.KSU == 0) SEITNR();
        });
    }
    ~ReportCopy() { recio::endTee(); }
    ReportCopy(const ReportCopy&) = delete;
    ReportCopy& operator=(const ReportCopy&) = delete;
};

// Shows the input section and the two concrete-law diagrams. Returns false when the section picture gave
// up (its message is written).
bool show_input_pictures(MainArrays& A, int NH, int DINPLO, const Chars<32>& LEGBKL, int IZ, int KDIN) {
    Outlines& o = A.outline;
    Bars& b = A.bars;
    Tendons& t = A.tendons;
    const int NB = DIMS.NB, NF = DIMS.NF, NV = DIMS.NV;

    // Results frame and section picture: the layout from the midspan outline, the frame of the previous
    // example closed and a new one opened.
    WINMDI(o.XB.view(), o.YB.view(), 0.0f);
    open_results_frame();
    int IPLDIM = std::max({NB + 1, NV, NF});
    int NRP = 0;
    ALDI.ALF_PL = 0.0f;
    for (int J = 1; J <= NB; ++J) {
        o.XD(J) = o.XB(J);
        o.YD(J) = o.YB(J);
    }
    // The girder-end section with its bars and the tendons; a copy of the midspan outline with the
    // midspan bars beside it (drawn for a duo-pitch girder); XDZ, YDZ stand in for the fibre block, which
    // the input picture does not have.
    const SectionSets sets{.XB = o.XBA.view(),
                           .YB = o.YBA.view(),
                           .XF = b.XFA.view(),
                           .YF = b.YFA.view(),
                           .XV = t.XV.view(),
                           .YV = t.YV.view(),
                           .XBM = o.XD.view(),
                           .YBM = o.YD.view(),
                           .XFM = b.XF.view(),
                           .YFM = b.YF.view(),
                           .XBZ = o.XDZ.view(),
                           .YBZ = o.YDZ.view()};
    {
        ReportCopy copy;
        BIQWTO(NH, NB, 0, NF, NV, 0, 0, 0, sets, A.plot.XPLOT.view(), A.plot.YPLOT.view(), DIMX.KU, IPLDIM,
               NRP);
    }
    if (input_aborted()) return false;
    pause("( / ' Pause zum Anschauen des Querschnitts, weiter mit RETURN' )");

    // The law diagrams: the law for deformations above, the law of the ultimate limit state below.
    int NTX1, NTX2;
    const int* LP;
    const float VS = SOBE.VS, STW = STEU.STW;
    if (VS != 1.0f && (DINPLO == 2 || DINPLO == 5)) {
        // DIN 1045:1988 couples its laws by the sign of the switch alone: a negative one takes the
        // parabola-rectangle law (curves 3 and 4) for deformations as well, a positive one Grasser's
        // hyperbola (curves 1 and 2) for the ultimate limit state as well. The pictures show the laws used.
        NTX1 = 1, NTX2 = 4, LP = STW > 0.0f ? LP1 : STW < 0.0f ? LP2 : LP0;
    } else if (VS == 1.0f) {
        if (KDIN == 1 && DINPLO == 7) {
            NTX1 = 9, NTX2 = 10, LP = LP0;
        } else if (KDIN >= 2) {
            NTX1 = 9, NTX2 = 10, LP = LPS;
        } else {
            NTX1 = 7, NTX2 = 8, LP = LPS;
        }
    } else if (STW == 1.0f) {
        NTX1 = 1, NTX2 = 5, LP = LP1;
    } else if (STW == 2.0f) {
        NTX1 = 1, NTX2 = 6, LP = LP0;
    } else if (STW == -1.0f) {
        NTX1 = 3, NTX2 = 4, LP = LP2;
    } else if (STW == -2.0f) {
        NTX1 = 2, NTX2 = 6, LP = LP2;
    } else if (STW < 0.0f) {
        NTX1 = 1, NTX2 = 4, LP = LP2;
    } else {
        NTX1 = 1, NTX2 = 4, LP = LP0;
    }
    QWPLOT.PLOYO = 0;
    int PLOH = (WINSET.FENHH - WINSET.DPYF) / 2;
    QWPLOT.PLOPIY = PLOH - WINSET.DPYC;
    LawPlot& lp = A.lawPlot;
    int NZPDIM = 0;
    for (int k = 1; k <= IZ; ++k) NZPDIM = std::max(NZPDIM, lp.NZP(k));
    // The curve choice may name a column that this example's laws did not fill (a special UHPFRC with a
    // polynomial switch other than 0 or 1 has two curves but is drawn with curves 3 and 4 below); its count
    // may be left from an earlier example of the run. Such a column is drawn empty, never with the curve
    // of another concrete.
    for (int k = IZ + 1; k <= lp.NZP.size(); ++k) lp.NZP(k) = 0;
    BILD2F(DINPLO, NTX1, A.plot.XPLOT.view(), A.plot.YPLOT.view(), lp.XZP.view(), lp.YZP.view(), LEGBKL,
           LP[0], LP[1], DIMX.NWDIM, DIMX.KU, lp.NZP.view(), NZPDIM, 1);
    if (input_aborted()) return false;
    QWPLOT.PLOYU = PLOH;
    BILD2F(DINPLO, NTX2, A.plot.XPLOT.view(), A.plot.YPLOT.view(), lp.XZP.view(), lp.YZP.view(), LEGBKL,
           LP[2], LP[3], DIMX.NWDIM, DIMX.KU, lp.NZP.view(), NZPDIM, 2);
    if (input_aborted()) return false;
    pause("( / ' Pause zum Anschauen der Bilder, weiter mit RETURN' )");
    return true;
}

// Closes the files of the example. Report, table and pictures are one set: each is completed under its
// temporary name (flushed, synced, closed, checked; the pictures not yet on disk written), and only then
// is the whole set put in place, the pictures of an earlier run that it does not replace removed with the
// old set. In screen output mode the console is the report: output the system did not take drops the set
// like a report that cannot be written. A failure on the way throws recio::WriteError with nothing of the
// set in place. The lock on the results is released.
void close_example_files() {
    recio::close(EINAUS.NDE);
    if (EINAUS.NTB > 0) recio::closeIntoSet(EINAUS.NTB);
    graphics::write_pending();
    if (EINAUS.NDA == NWR) recio::closeIntoSet(EINAUS.NDA);
    if (EINAUS.NDA == EINAUS.KRW && !recio::flushConsole(EINAUS.KRW)) {
        std::cerr << "talvor: Die Bildschirmausgabe ist fehlgeschlagen; die Ergebnisse dieses Beispiels "
                     "werden verworfen, die bisherigen Ergebnisdateien bleiben.\n";
        throw recio::WriteError("");
    }
    if (!graphics::stage_stale_pictures()) {
        // The pictures of the earlier set cannot be found: the new set must not stand beside some of them.
        const std::string folder = files::folder_of(std::string(graphics::current_stem()));
        recio::write(EINAUS.KRW, UNLISTED_LAYOUT, decode_line(folder_name(folder)));
        throw recio::WriteError("");
    }
    files::signal_point("staged");
    if (files::failure_point("fault", "staged")) throw ProgrammingError("test fault with every file staged");
    {
        // A termination signal now waits until the whole set stands.
        files::HeldSignals held;
        files::SetFailure failed;
        if (!files::put_staged_in_place(failed)) {
            if (failed.fault == files::SetFault::Lingering) {
                // The set stands and is on disk; an old file stays beside it.
                recio::write(EINAUS.KRW, LINGERING_LAYOUT, name_field(failed.file));
                throw recio::WriteError("");
            }
            if (failed.fault == files::SetFault::Replaced) {
                // The set stood, but another run put files of its own among it meanwhile.
                recio::write(EINAUS.KRW, REPLACED_LAYOUT, name_field(failed.file));
                throw recio::WriteError("");
            }
            if (failed.fault != files::SetFault::Unsynced)
                throw recio::WriteError(failed.file, set_fault_reason(failed.fault));
            // The set stands, but the folder's sync failed: a write failure all the same, with a message of
            // its own, since the new files are in place and the old ones wait beside them.
            recio::write(EINAUS.KRW, UNSYNCED_LAYOUT, decode_line(folder_name(failed.file)));
            throw recio::WriteError("");
        }
    }
    // Pictures beyond the set's own that another run put there meanwhile stand beside it.
    if (const std::string beyond = graphics::picture_beyond_set(); !beyond.empty()) {
        recio::write(EINAUS.KRW, REPLACED_LAYOUT, name_field(beyond));
        throw recio::WriteError("");
    }
    files::release_lock();
}

// The report names, after the input protocol, the old files that the recovery kept aside when the example
// opened (the console named them then). In screen output mode the console is the report. The recovery's
// note of them goes once the set stands: its report names them.
void report_kept(const MainProgram& m) {
    Einaus& e = EINAUS;
    if (m.kept.empty()) return;
    if (e.NDA != e.KRW && e.NDA > 0) {
        if (e.KSU == 0) SEITNR();
        tell_kept(e.NDA, m.kept, m.changed);
    }
    files::stage_note_removal(m.note);
}

// The closing line of a report whose data file was refused: the protocol of the records read, the
// message and the echo of the faulty line stand before it.
void close_refused_report() {
    Einaus& e = EINAUS;
    if (e.NDA == e.KRW) return;
    if (e.KSU == 0) SEITNR();
    recio::write(e.NDA, "(/ 5X '***** Berechnung abgebrochen: fehlerhafte Datendatei *****')");
}

// After a load case that ended the example with an abort (the critical permanent load g2,kr, a failure
// under the permanent loads with creep, a section without equilibrium), the load cases after it in the data
// file are not computed: the console and the report name them, so that no one takes the report for the
// whole file.
void note_load_cases_not_computed() {
    const int left = load_case_pairs_left();
    if (left <= 0) return;
    const int last = STBILD.LFNR;
    if (EINAUS.NDA != EINAUS.KRW) need_lines(3);
    if (left == 1)
        tell_both(
            "(/ ' ***> Lastfall' I3 ' endet mit einem Abbruch: der Lastfall' I3 ' der Datendatei' /"
            " 6X 'wird nicht gerechnet <***')",
            last, last + 1);
    else
        tell_both(
            "(/ ' ***> Lastfall' I3 ' endet mit einem Abbruch: die Lastfälle' I3 ' bis' I3 /"
            " 6X 'der Datendatei werden nicht gerechnet <***')",
            last, last + 1, last + left);
    if (EINAUS.NDA != EINAUS.KRW) EINAUS.KSU += 3;
}

}  // namespace

CalculationControl calculation_control = &STEUKR;

ExampleEnd run_example(MainProgram& m) {
    MainArrays& A = main_arrays();
    int NH = 0, DINPLO = 0, IZ = 0, KDIN = 0, KPHI = 0, KEC = 0;
    float PHIEFF = 0.0f;
    Chars<32> LEGBKL;

    // Input, in the coordinates the data file gives.
    ZBEZ = Zbez{};
    {
        ReportCopy copy;
        DATTVR(NH, A, DINPLO, LEGBKL, IZ, KDIN, KPHI, KEC, PHIEFF, KOTO.KOPFST);
    }
    if (input_aborted()) {
        m.failed = true;
        restore_units();
        report_kept(m);
        recio::write(EINAUS.KRW, "( ' *** Fehlerhafte Datendatei *** ' )");
        close_refused_report();
        return ExampleEnd::Finished;
    }
    report_kept(m);
    files::signal_point("input");
    // Read, checked and listed: from here on the girder is computed with its top at z = 0.
    take_top_as_origin(NH, A.outline, A.bars, A.tendons);
    const int KLB = STEU.LZA;  // code family of the example's concrete
    // The example computes creep coefficients (its creep record was read): every load-case record pair
    // runs the creep procedure, whatever the calculation control left for the pair before.
    const bool creepRecord = KPHI != 0;

    // Pictures of the input. A section picture that gives up ends the example like an input error.
    if (!show_input_pictures(A, NH, DINPLO, LEGBKL, IZ, KDIN)) {
        m.failed = true;
        restore_units();
        recio::write(EINAUS.KRW, "( ' *** Fehlerhafte Datendatei *** ' )");
        close_refused_report();
        return ExampleEnd::Finished;
    }
    files::signal_point("pictures");

    // The load-case record pairs, up to the end of the data file; the pictures of the calculation name
    // their load case.
    int L_TL = 0;
    STBILD = Stbild{};
    for (;;) {
        int LZA = 0, LI = 0, LM = 0;
        LoadPair pair;
        {
            ReportCopy copy;
            pair = read_load_case_pair(KLB, KDIN, LZA, LI, LM);
        }
        if (pair == LoadPair::EndOfExample) {
            // A data file without any load case is an input check: it ends after the input and its
            // pictures, and the console and the report say that nothing was computed.
            if (L_TL == 0) {
                if (EINAUS.NDA != EINAUS.KRW && EINAUS.KSU == 0) SEITNR();
                tell_both(NO_LOAD_CASE_LAYOUT);
            }
            return ExampleEnd::Finished;
        }
        if (pair != LoadPair::Read) {
            // A faulty load-case record ends the whole run; the report keeps the pairs before it and says
            // that the data file was refused.
            m.failed = true;
            restore_units();
            close_refused_report();
            close_example_files();
            return ExampleEnd::EndRun;
        }
        if (L_TL == 0) WR_HKRIT();
        KPHI = creepRecord ? 1 : 0;
        ++STBILD.LFNR;
        calculation_control(A, NH, LI, LM, LZA, DINPLO, IZ, KDIN, KPHI, KEC, PHIEFF, KOTO.KOPFST);
        SCROLL();
        files::signal_point("load-case");
        // A load case that computed no results (no positive moment at midspan) counts as a failure.
        if (take_no_results()) m.failed = true;
        if (calculation_aborted() || input_aborted()) {
            m.failed = true;
            restore_units();
            recio::write(EINAUS.KRW, "( / 5X '** Nähere Angaben in der Programmausgabe **' )");
            note_load_cases_not_computed();
            return ExampleEnd::Finished;
        }
        L_TL = 1;
    }
}

bool end_example(MainProgram& m) {
    Einaus& e = EINAUS;
    close_example_files();
    recio::write(e.KRW, "(/ ' ENDE der Berechnungen für Datendatei : ' A32 //)", m.NAMEIN);
    recio::write(e.KRW,
                 "(' Soll ein weiteres Beispiel gerechnet werden?' /"
                 " ' Ein beliebiges Zeichen außer Leerzeichen bedeutet JA' /"
                 " ' <RETURN> heißt  PROGRAMM beenden!  :>') \\");
    return answer_yes();
}

void end_of_run() {
    recio::write(EINAUS.KRW, "(/ 25X '***** Ende des Programms *****' /)");
    close_results_frame();
    recio::closeAll();
    files::release_lock();
}

int TALVOR(recio::Console& console) {
    MainProgram m;
    take_no_results();
    try {
        start_up(m, console);
        for (;;) {
            Opening o = open_example(m);
            if (o == Opening::EndRun) break;
            if (o == Opening::Restart) continue;
            if (run_example(m) == ExampleEnd::EndRun) break;
            if (!end_example(m)) break;
        }
        end_of_run();
    } catch (const recio::WriteError& failed) {
        // The system did not take a record or the close of the report or the table file (a full disk):
        // the run ends at once. The files of this example are dropped, so that the previous ones stay
        // whole, and the message names the file.
        restore_units();
        recio::endTee();
        // A failure that has said itself names no file: a console that failed in screen output mode
        // (standard error has said it), a folder that could not be synced.
        if (!failed.file.empty() && failed.reason.empty())
            recio::write(EINAUS.KRW, NOT_WRITTEN_LAYOUT, name_field(failed.file));
        else if (!failed.file.empty())
            recio::write(EINAUS.KRW, NOT_WRITTEN_BECAUSE_LAYOUT, name_field(failed.file), failed.reason);
        recio::write(EINAUS.KRW, "(/ 25X '***** Ende des Programms *****' /)");
        graphics::discard_pending();
        close_results_frame();
        recio::abandonAll();
        files::release_lock();
        return 1;
    } catch (...) {
        // A fault in the program itself: the results of the example are incomplete, so its set is dropped
        // as after a file that cannot be written and the previous set stays; the caller reports the fault.
        recio::endTee();
        graphics::discard_pending();
        close_results_frame();
        recio::abandonAll();
        files::release_lock();
        throw;
    }
    return m.failed ? 1 : 0;
}

}  // namespace talvor
