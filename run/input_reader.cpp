#include "run/input_reader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "checks/support_lines.h"
#include "checks/support_plates.h"
#include "frame/faulty_line.h"
#include "frame/input_bounds.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "frame/section_symmetry.h"
#include "materials/material_input.h"
#include "materials/records.h"
#include "materials/steel_properties.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "run/iteration_bounds.h"

namespace talvor {

namespace {

// The largest outline the section routines hold: the renumbering table and the saved torsion outline.
constexpr int MAX_CORNERS = MAX_OUTLINE_CORNERS;

// The layout of record Nr.2, the counts and switches of the example.
constexpr const char* RECORD_2_LAYOUT = "(4I10, 2I5, I10, 2I5, 2F5.0)";
constexpr const char* RECORD_2_FAULT =
    "( / ' ***> Fehlerhafte Daten bei Steuerzahlen für' /"
    " 6X 'NB,NF,NV,NH,NS,KEH,NTOB,LWGS,LTAB,STKR,FKMZ' /"
    " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.2     <***' / )";
// A field of record Nr.2 that cannot be read, or a count below its least value: named with its columns.
constexpr const char* RECORD_2_HEAD =
    "( / ' ***> Fehlerhafte Daten bei Steuerzahlen: ' A ' (Spalten ' A ')' /"
    " 6X A /";
constexpr const char* RECORD_2_REFERENCE = " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.2     <***' / )";
// The line of a refused record Nr.2 where the first line of the file reads as one: the title is missing,
// and record Nr.2 took the first line of the outline.
constexpr const char* TITLE_HINT =
    " 6X 'Titelzeile (Satz Nr.1) fehlt? Die erste Zeile liest sich als Satz Nr.2' /";
// A count of record Nr.2 beyond its array, after the dimension message.
constexpr const char* COUNT_TOO_LARGE =
    "( ' ***> Fehlerhafte Daten bei Steuerzahlen: ' A ' (Spalten ' A ') zu groß' /"
    " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.2     <***' / )";
constexpr RecordField RECORD_2_FIELDS[] = {
    {"NB", 1, 10, true},   {"NF", 11, 10, true},   {"NV", 21, 10, true},   {"NH", 31, 10, true},
    {"NS", 41, 5, true},   {"KEH", 46, 5, true},   {"NTOB", 51, 10, true}, {"LWGS", 61, 5, true},
    {"LTAB", 66, 5, true}, {"STKR", 71, 5, false}, {"FKMZ", 76, 5, false},
};
// Whether the first line of the data file, taken as its title, reads as a record Nr.2 (whole numbers, at
// least three corners) while record Nr.2 itself was refused: the title line is missing. The data unit
// stands behind record Nr.2 and is left there.
bool title_missing() {
    const int NDE = EINAUS.NDE;
    recio::backspace(NDE);
    recio::backspace(NDE);
    int NB = 0, NF = 0, NV = 0, NH = 0, NS = 0, KEH = 0, NTOB = 0, LWGS = 0, LTAB = 0;
    float STKR = 0.0f, FKMZ = 0.0f;
    const bool control = recio::read(NDE, RECORD_2_LAYOUT, NB, NF, NV, NH, NS, KEH, NTOB, LWGS, LTAB, STKR,
                                     FKMZ) == recio::Io::Ok &&
                         NB >= 3;
    Chars<1> skip;
    (void)recio::read(NDE, "(A1)", skip);
    return control;
}

// The columns of a field as the messages print them.
std::string columns_of(const RecordField& f) {
    return std::to_string(f.first) + "-" + std::to_string(f.first + f.width - 1);
}
constexpr const char* RECORD_3_FAULT =
    "( / ' ***> Fehlerhafte Koordinaten bei Betonquerschnitt' /"
    " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.3' 7X '<***' / )";

constexpr const char* RECORD_3_RANGE =
    "( / ' ***> Eckpunkt des Betonquerschnitts außerhalb der Grenzen:' /"
    " 6X 'y und z dem Betrag nach unter 100 m' /"
    " 6X 'Eckpunkt' I3 A ' (' I1 '. Zeile, Spalten ' A ')' /"
    " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.3' 7X '<***' / )";
constexpr const char* RECORD_3_NO_AREA =
    "( / ' ***> Betonquerschnitt' A ' ohne Fläche: die Eckpunkte' /"
    " 6X 'umschließen weniger als 1 cm^2 (Fläche' F8.4 ' cm^2): y und z der Eckpunkte' /"
    " 6X '(Spalten 1-80 der Zeilen' I3 ' bis' I3 ' der Datendatei) prüfen' /"
    " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.3' 7X '<***' / )";

// An outline enclosing less than this area [m^2] has none: its corners lie on a line or on each other, or
// its edges cross so that its parts cancel. No girder section is that small; every section value and the
// share of the steel would divide by it.
constexpr float MIN_AREA = 1.0e-4f;

// Corner coordinates [m] from this magnitude on are refused: a section of tens of metres is already far
// beyond any girder. Within it the outline lies in a square of 200 m (an area below 4e4 m^2), so that its
// second area moments stay below 4e8 m^4 about the axis of symmetry and 2e9 m^4 about any point of it.
// With the moduli the concrete and the steel records admit (below 1e6 MN/m^2, 1e9 kN/m^2, the steel's
// divided by a factor down to 0.01) and the bounds of bars and tendons, every state-I stiffness of the
// section stays below about 2e18 kNm^2, and the product of the lateral and the torsional one, which the
// critical moment takes, below about 1e36, within 4-byte reals (3.4e38).
constexpr float MAX_COORDINATE = 100.0f;

// The columns of corner i (four a line) and its line within its outline.
const char* corner_columns(int i) {
    static constexpr const char* COLUMNS[4] = {"1-20", "21-40", "41-60", "61-80"};
    return COLUMNS[(i - 1) % 4];
}

// Reads one outline of record Nr.3: NB corners, four per line; `which` names the outline in the messages
// ("", " am Trägerende", " in Feldmitte"). A line that cannot be read is refused naming the corner and the
// coordinate that do not convert, a corner beyond MAX_COORDINATE with its own message naming the corner,
// each with the line of that corner.
bool read_outline(Vec<float> Y, Vec<float> Z, const char* which) {
    const int NB = DIMS.NB;
    const std::size_t before = recio::position(EINAUS.NDE);
    recio::Io io = recio::read(EINAUS.NDE, "(8F10.0)",
                               recio::loop(1, NB, [&](int i) { return recio::refs(Y(i), Z(i)); }));
    if (io != recio::Io::Ok) {
        static constexpr const char* CORNER[] = {"y", "z"};
        refuse_unreadable_list(
            RECORD_3_FAULT, io, before, std::string("Eckpunkt") + which, 4, CORNER,
            "die Datendatei endet in den Eckpunkten, die NB (Satz Nr.2, Spalten 1-10) zählt");
        return false;
    }
    for (int i = 1; i <= NB; ++i) {
        if (below(std::fabs(Y(i)), MAX_COORDINATE) && below(std::fabs(Z(i)), MAX_COORDINATE)) continue;
        for (int back = (NB - 1) / 4 - (i - 1) / 4; back > 0; --back) recio::backspace(EINAUS.NDE);
        refuse_record_naming(EchoLayout::Plain, RECORD_3_RANGE, i, std::string_view(which), (i - 1) / 4 + 1,
                             std::string_view(corner_columns(i)));
        return false;
    }
    return true;
}

// An outline that is not symmetric about one vertical axis, or runs the wrong way: refused when record Nr.3
// has been read, before the bars and tendons are placed in it. A corner mistyped or left empty otherwise
// showed only later, as a bar or tendon outside the outline.
constexpr const char* RECORD_3_SENSE =
    "( / ' ***> Eckpunkte des Querschnitts' A ' laufen nicht im Uhrzeigersinn' /"
    " 6X '(y nach rechts, z nach unten), beginnend mit der linken unteren Ecke;' /"
    " 6X 'y und z (Spalten 1-80) der Eckpunkte in dieser Folge eingeben' /"
    " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.3' 7X '<***' / )";
constexpr const char* RECORD_3_CORNER_HEAD =
    "( / ' ***> Querschnitt' A ' nicht symmetrisch zur senkrechten Achse y =' F8.4 ':' /"
    " 6X 'Eckpunkt' I3 ' (' I1 '. Zeile, Spalten ' A '): y =' F8.4 ', z =' F8.4 ' ohne Spiegelbild' /";
constexpr const char* RECORD_3_CORNERS_HEAD =
    "( / ' ***> Querschnitt' A ' nicht symmetrisch zur senkrechten Achse y =' F8.4 ':' /"
    " 6X 'Eckpunkt' I3 ' (' I1 '. Zeile, Spalten ' A '): y =' F8.4 ', z =' F8.4 ' und' /"
    " 6X 'Eckpunkt' I3 ' (' I1 '. Zeile, Spalten ' A '): y =' F8.4 ', z =' F8.4 /"
    " 6X 'ohne Spiegelbild' /";
constexpr const char* RECORD_3_REFERENCE = " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.3' 7X '<***' / )";
constexpr const char* RECORD_3_EDGES =
    "( / ' ***> Querschnitt' A ' nicht symmetrisch: Mitte der unteren Kante' /"
    " 6X '(Eckpunkt' I3 ' und Vorgänger) bei y =' F8.4 ', der oberen (Eckpunkt' I3 /"
    " 6X 'und Nachfolger) bei y =' F8.4 '; beide gehören auf die Achse:' /"
    " 6X 'Eckpunkt' I3 ' steht in der' I2 '. Zeile, Spalten ' A ', Eckpunkt' I3 ' in der' I2 '. Zeile,' /"
    " 6X 'Spalten ' A /"
    " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.3' 7X '<***' / )";
constexpr const char* RECORD_3_AXES =
    "( / ' ***> Querschnitte am Trägerende und in Feldmitte symmetrisch zu zwei' /"
    " 6X 'Senkrechten, y =' F8.4 ' und y =' F8.4 ': der Träger hat eine Achse;' /"
    " 6X 'y der Eckpunkte (Spalten 1-10, 21-30, 41-50, 61-70) prüfen' /"
    " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.3' 7X '<***' / )";

// Refuses the outlines of record Nr.3 when outline_fault finds a fault, naming the outline and the corner
// with its line and columns; the echo shows the line of the corner that may have y and z swapped, else of
// the (last) corner named, or the first line of the outline. The data unit stands behind the last line of
// the record.
bool outline_usable(int NH, Outlines& o) {
    const OutlineFault f = outline_fault(o);
    if (f.kind == OutlineFault::Kind::None) return true;
    const int lines = (DIMS.NB + 3) / 4;
    // The girder-end outline comes first; with constant height the one outline is both.
    const bool midspanLines = NH != 0 && f.midspan;
    const char* which = NH == 0 ? "" : (f.midspan ? " in Feldmitte" : " am Trägerende");
    const Vec<const float> Y = f.midspan ? o.XB.view() : o.XBA.view();
    const Vec<const float> Z = f.midspan ? o.YB.view() : o.YBA.view();
    auto step_back_to = [&](int corner) {
        const int line = (midspanLines ? lines : 0) + (corner - 1) / 4;  // 0-based within the record
        const int total = NH != 0 ? 2 * lines : lines;
        for (int back = total - 1 - line; back > 0; --back) recio::backspace(EINAUS.NDE);
    };
    const auto line_of = [](int corner) { return (corner - 1) / 4 + 1; };
    switch (f.kind) {
        case OutlineFault::Kind::NotClockwise:
            step_back_to(1);
            refuse_record_naming(EchoLayout::Plain, RECORD_3_SENSE, std::string_view(which));
            break;
        case OutlineFault::Kind::Unsymmetric: {
            // A corner that with y and z swapped has its mirror image is named once more, as such, and the
            // echo shows its line; else the line of the last corner named.
            step_back_to(f.swapped != 0 ? f.swapped : f.last);
            const std::string swapped =
                f.swapped == 0 ? std::string() : " 6X 'Eckpunkt' I3 ' hat vielleicht y und z vertauscht' /";
            const std::string single = std::string(RECORD_3_CORNER_HEAD) + swapped + RECORD_3_REFERENCE;
            const std::string pair = std::string(RECORD_3_CORNERS_HEAD) + swapped + RECORD_3_REFERENCE;
            const auto refuse = [&](const std::string& layout, const auto&... corners) {
                if (f.swapped == 0)
                    refuse_record_naming(EchoLayout::Plain, layout.c_str(), corners...);
                else
                    refuse_record_naming(EchoLayout::Plain, layout.c_str(), corners..., f.swapped);
            };
            if (f.first == f.last)
                refuse(single, std::string_view(which), f.axis, f.first, line_of(f.first),
                       std::string_view(corner_columns(f.first)), Y(f.first), Z(f.first));
            else
                refuse(pair, std::string_view(which), f.axis, f.first, line_of(f.first),
                       std::string_view(corner_columns(f.first)), Y(f.first), Z(f.first), f.last,
                       line_of(f.last), std::string_view(corner_columns(f.last)), Y(f.last), Z(f.last));
            break;
        }
        case OutlineFault::Kind::EdgesApart:
            step_back_to(1);
            refuse_record_naming(EchoLayout::Plain, RECORD_3_EDGES, std::string_view(which), f.first, f.axis,
                                 f.last, f.other, f.first, line_of(f.first),
                                 std::string_view(corner_columns(f.first)), f.last, line_of(f.last),
                                 std::string_view(corner_columns(f.last)));
            break;
        case OutlineFault::Kind::TwoAxes:
            step_back_to(1);
            refuse_record_naming(EchoLayout::Plain, RECORD_3_AXES, f.other, f.axis);
            break;
        case OutlineFault::Kind::None:
            break;
    }
    return false;
}

constexpr const char* RECORD_9_CORE =
    "( / ' ***> Betondeckung (' A ') zu groß: mit Bügeldurchmesser' /"
    " 6X '(' A ') und halbem Längsstabdurchmesser' /"
    " 6X '(' A ') liegt die Torsionslängsbewehrung' F7.3 ' m' /"
    " 6X 'vom Rand, ' A ' bleibt kein Kern' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.9     <***' / )";
constexpr const char* RECORD_9_COUNT =
    "( / ' ***> Längsstäbe (' A '): Anzahl' I4 ' zu groß: je Stab' /"
    " 6X F5.3 ' m (Durchmesser' F5.1 ' mm und lichter Abstand, mindestens 20 mm),' /"
    " 6X 'der Umfang Uk des Kerns ' A ' hat' F7.3 ' m' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.9     <***' / )";

// Record Nr.9: the cover, the stirrup and half the longitudinal bar of every torsion plate of the support
// section (as the support checks split it) leave a core within the plate. Otherwise the centre line of the
// bars lies beyond the middle of the plate: the core area turned negative, or positive where two sides
// turned round (a cover of 3 m gave 33 m^2 in a flange of 0.056 m^2), and the support checks printed
// nonsense without a word. And a number of longitudinal bars given fits on the centre line of its core at
// the least spacing of the bars: a number ten times its value (40 for 4) took "NICHT AUSREICHEND" from the
// support checks. The message names the cover and the diameters of the plate with their columns (of the
// second line for plates 2 and 3 when NTOB > 1), and the echo shows the line that holds the plate's values;
// it lies before record Nr.10. An inverted T has no plate model of its own.
void torsion_plates_usable(int KOPFST, const Outlines& o) {
    const Tbew& t = TBEW;
    if (t.NTOB < 1 || KOPFST != 0) return;
    SupportPlates P;
    FVec<float, 8> XX, YY, XD, YD;
    split_plates(P, o.XB.view(), o.YBA.view(), XX.view(), YY.view(), XD.view(), YD.view());
    if (P.IS == 0) return;
    constexpr const char* PLATES[3] = {"im Obergurt", "im Steg", "im Untergurt"};
    const auto where = [&](int i) { return P.IS == 1 ? "im Querschnitt" : PLATES[i - 1]; };
    // The values of plate i stand in the second line for plates 2 and 3 when NTOB > 1, from column 1
    // (plate 2) or 41 (plate 3); else in the first line.
    const auto second_line = [&](int i) { return t.NTOB > 1 && i > 1; };
    const auto columns = [&](int i, int field) {
        const int first = (second_line(i) && i == 3 ? 41 : 1) + 10 * field;
        return (second_line(i) ? std::string("2. Zeile, Spalten ") : std::string("Spalten ")) +
               std::to_string(first) + "-" + std::to_string(first + 9);
    };
    const auto show_line_of = [&](int i) {
        recio::backspace(EINAUS.NDE);  // record Nr.10
        if (t.NTOB > 1 && !second_line(i)) recio::backspace(EINAUS.NDE);
    };
    if (const int I = last_plate_without_core(); I != 0) {
        show_line_of(I);
        const std::string cover = t.NTOB > 1 ? "1. Zeile, Spalten 41-50" : "Spalten 41-50";
        refuse_record_naming(EchoLayout::Plain, RECORD_9_CORE, std::string_view(cover),
                             std::string_view(columns(I, 0)), std::string_view(columns(I, 2)), P.TEH(I),
                             std::string_view(where(I)));
        return;
    }
    for (int i = 1; i <= P.IS; ++i) {
        const float spacing = least_bar_spacing(t.DLL(i));
        if (!(t.SL(i) >= 1.0f && above(static_cast<double>(t.SL(i)) * static_cast<double>(spacing), P.UK(i))))
            continue;
        show_line_of(i);
        refuse_record_naming(EchoLayout::Plain, RECORD_9_COUNT, std::string_view(columns(i, 3)),
                             NINT(t.SL(i)), spacing, t.DLL(i), std::string_view(where(i)), P.UK(i));
        return;
    }
}

}  // namespace

void DATTVR(int& NH, MainArrays& A, int& DINPLO, Chars<32>& LEGBKL, int& IZ, int& KDIN, int& KPHI, int& KEC,
            float& PHIEFF, int& KOPFST) {
    Outlines& o = A.outline;
    Bars& b = A.bars;
    Tendons& t = A.tendons;

    // No record of variable length read yet.
    ZLZA = Zlza{};

    // Record Nr.1: the title. A data file that ends before it (an empty file) holds no example.
    if (recio::read(EINAUS.NDE, "(A)", TEXT.PROJ) != recio::Io::Ok) {
        recio::write(EINAUS.KRW,
                     "( / ' ***> Die Datendatei ist leer: Titelzeile fehlt' /"
                     " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.1     <***' / )",
                     INPUT_CHAPTER);
        abort_input();
        return;
    }

    // Record Nr.2: the control numbers.
    int NS = 0;
    recio::Io io = recio::read(EINAUS.NDE, RECORD_2_LAYOUT, DIMS.NB, DIMS.NF, DIMS.NV, NH, NS, EINH.KEH,
                               TBEW.NTOB, STEU.LWGS, STEU.LTAB, STEU.STKR, STEU.FKMZ);
    // Counts below their least sensible values are as faulty as a line that cannot be read: an outline
    // needs at least three corners, and there are no negative numbers of bars or tendons.
    if (io != recio::Io::Ok || DIMS.NB < 3 || DIMS.NF < 0 || DIMS.NV < 0) {
        const bool title = io != recio::Io::End && title_missing();
        const RecordField* f = io == recio::Io::Error ? unreadable_field(RECORD_2_FIELDS) : nullptr;
        const char* why = nullptr;
        if (f != nullptr)
            why = f->whole ? "keine ganze Zahl (ohne Dezimalpunkt, rechtsbündig im Feld)" : "keine Zahl";
        else if (io == recio::Io::Ok && DIMS.NB < 3)
            f = &RECORD_2_FIELDS[0], why = "unter 3: ein Querschnitt hat mindestens drei Ecken";
        else if (io == recio::Io::Ok)
            f = &RECORD_2_FIELDS[DIMS.NF < 0 ? 1 : 2], why = "negativ";
        if (f == nullptr) return refuse_record(RECORD_2_FAULT);
        const std::string layout =
            std::string(RECORD_2_HEAD) + (title ? TITLE_HINT : "") + RECORD_2_REFERENCE;
        return refuse_record_naming(EchoLayout::Plain, layout.c_str(), std::string_view(f->name),
                                    std::string_view(columns_of(*f)), std::string_view(why));
    }

    // Dimension test of the arrays (the corner arrays hold the closing point behind the last corner).
    // Written without NB + 1, which a count at the top of the integer range would overflow. The count
    // beyond its array is named with its columns, and the line is shown.
    if (DIMS.NB > DIMS.NBD - 1 || DIMS.NF > DIMS.NFD || DIMS.NV > DIMS.NVD) {
        recio::write(EINAUS.KRW,
                     "( // 6X '*** DIMENSIONIERUNG ZU KLEIN ***' //"
                     " 6X 'NBD =' I3 '  muss größer gleich (NB+1)=' I3 '+1 sein !!!' /"
                     " 6X 'NFD =' I3 '  muss größer gleich  NF   =' I3 '   sein !!!' /"
                     " 6X 'NVD =' I3 '  muss größer gleich  NV   =' I3 '   sein !!!' / )",
                     DIMS.NBD, DIMS.NB, DIMS.NFD, DIMS.NF, DIMS.NVD, DIMS.NV);
        const RecordField& f = RECORD_2_FIELDS[DIMS.NB > DIMS.NBD - 1 ? 0 : DIMS.NF > DIMS.NFD ? 1 : 2];
        refuse_record_naming(EchoLayout::Plain, COUNT_TOO_LARGE, std::string_view(f.name),
                             std::string_view(columns_of(f)));
        recio::close(EINAUS.NDE);
        return;
    }
    // The section routines hold outlines of at most 12 corners (rectangle, T, inverted T, I section).
    if (DIMS.NB > MAX_CORNERS) {
        recio::write(EINAUS.KRW,
                     "( // 6X '*** DIMENSIONIERUNG ZU KLEIN ***' //"
                     " 6X 'Der Betonquerschnitt darf höchstens' I3 ' Eckpunkte haben: NB =' I3 ' !!!' / )",
                     MAX_CORNERS, DIMS.NB);
        refuse_record_naming(EchoLayout::Plain, COUNT_TOO_LARGE, std::string_view("NB"),
                             std::string_view("1-10"));
        recio::close(EINAUS.NDE);
        return;
    }
    DIMS.ND = 0;

    // Force unit: 1 or 2, named with its columns and the line as every field of record Nr.2 is (0 or a
    // blank field, which reads as 0, is no unit).
    if (EINH.KEH < 1 || EINH.KEH > 2) {
        refuse_record_naming(
            EchoLayout::Plain,
            "( / ' >>> Als Krafteinheit KEH muss kN (KEH=2) oder ' 'MN (KEH=1) gewählt werden !! <<<' /"
            " 6X 'KEH (Spalten 46-50) =' I5 ': 1 für MN, 2 für kN; leer gilt als 0' /"
            " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.2     <***' / )",
            EINH.KEH);
        return;
    }
    STEU.PI = 3.1415927f;

    // Record Nr.3: the girder-end outline, and for a duo-pitch girder the midspan outline, four corners a
    // line; NB and NH decide its lines.
    const int outlineLines = (DIMS.NB + 3) / 4;
    if (NH != 0)
        count_lines("Nr.3", 2 * outlineLines, control_fields("NB", DIMS.NB, "1-10", "NH", NH, "31-40"));
    else
        count_lines("Nr.3", outlineLines, control_fields("NB", DIMS.NB, "1-10"));
    if (!read_outline(o.XBA.view(), o.YBA.view(), NH != 0 ? " am Trägerende" : "")) return;
    if (NH != 0) {
        if (!read_outline(o.XB.view(), o.YB.view(), " in Feldmitte")) return;
    } else {
        for (int i = 1; i <= DIMS.NB; ++i) {
            o.XB(i) = o.XBA(i);
            o.YB(i) = o.YBA(i);
        }
    }

    // The extent of both outlines, for the bars and tendons of the records that follow.
    auto extent = [&](Vec<const float> Y, Vec<const float> Z, float& YMIN, float& YMAX, float& ZMIN,
                      float& ZMAX) {
        YMIN = YMAX = Y(1);
        ZMIN = ZMAX = Z(1);
        for (int i = 2; i <= DIMS.NB; ++i) {
            YMIN = std::min(YMIN, Y(i));
            YMAX = std::max(YMAX, Y(i));
            ZMIN = std::min(ZMIN, Z(i));
            ZMAX = std::max(ZMAX, Z(i));
        }
    };
    Qber& q = QBER;
    extent(o.XBA.view(), o.YBA.view(), q.YMINA, q.YMAXA, q.ZMINA, q.ZMAXA);
    extent(o.XB.view(), o.YB.view(), q.YMINM, q.YMAXM, q.ZMINM, q.ZMAXM);
    // Gross areas of both outlines (the shoelace sum; its sign is the corner order, checked later).
    auto area = [&](Vec<const float> Y, Vec<const float> Z) {
        double twice = 0.0;
        for (int i = 1; i <= DIMS.NB; ++i) {
            const int k = i == DIMS.NB ? 1 : i + 1;
            const double yi = Y(i), zi = Z(i), yk = Y(k), zk = Z(k);
            twice += yi * zk - yk * zi;
        }
        return static_cast<float>(std::fabs(twice) / 2.0);
    };
    const float endArea = area(o.XBA.view(), o.YBA.view()), midArea = area(o.XB.view(), o.YB.view());
    q.ACMIN = std::min(endArea, midArea);
    // A section without area is refused as such, with the last line of its outline.
    if (!not_below(q.ACMIN, MIN_AREA)) {
        const bool girderEnd = !not_below(endArea, MIN_AREA);
        if (girderEnd && NH != 0)
            for (int back = outlineLines; back > 0; --back) recio::backspace(EINAUS.NDE);
        // The lines of the outline in the data file: record Nr.3 starts at line 3.
        const int first = 3 + (NH != 0 && !girderEnd ? outlineLines : 0);
        refuse_record_naming(EchoLayout::Plain, RECORD_3_NO_AREA,
                             std::string_view(NH == 0     ? ""
                                              : girderEnd ? " am Trägerende"
                                                          : " in Feldmitte"),
                             1.0e4f * (girderEnd ? endArea : midArea), first, first + outlineLines - 1);
        return;
    }
    if (!outline_usable(NH, o)) return;
    q.NCOR = DIMS.NB;
    for (int i = 1; i <= DIMS.NB; ++i) {
        q.YA(i) = o.XBA(i);
        q.ZA(i) = o.YBA(i);
        q.YM(i) = o.XB(i);
        q.ZM(i) = o.YB(i);
    }

    // Materials and reinforcement, iteration bounds, section normalisation.
    WERKST(NH, A, KDIN, KPHI, PHIEFF, DINPLO, LEGBKL, IZ, KEC);
    if (EINAUS.KRW < 0) return;
    ITGRENZE();
    if (EINAUS.KRW < 0) return;
    SYMTRI(NH, KOPFST, o, b, t);
    if (EINAUS.KRW < 0) return;
    torsion_plates_usable(KOPFST, o);
}

}  // namespace talvor
