#include "materials/bar_input.h"

#include <cmath>
#include <string>
#include <string_view>

#include "frame/faulty_line.h"
#include "frame/geometry_helpers.h"
#include "frame/input_bounds.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

constexpr const char* FIRST_LIST_FAULT =
    "(/ ' ***> Fehlerhafte Koordinaten oder Durchmesser bei' /"
    " '      schlaffer Bewehrung im Anfangsquerschnitt' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7' 10X '<***' /)";
constexpr const char* MIDSPAN_LIST_FAULT =
    "(/ ' ***> Fehlerhafte Koordinaten bei' /"
    " '      schlaffer Bewehrung im Mittelquerschnitt' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7' 9X '<***' /)";
constexpr const char* END_LIST_FAULT =
    "(/ ' ***> Fehlerhafte Koordinaten bei' /"
    " '      schlaffer Bewehrung im Endquerschnitt' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7' 6X '<***' /)";
constexpr const char* ONLY_LIST_FAULT =
    "(/ ' ***> Fehlerhafte Koordinaten  oder Durchmesser' /"
    " '      bei schlaffer Bewehrung' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7' 7X '<***' /)";

// Bar diameters [mm] from this magnitude on are refused: a bar of 1 m is far beyond any bar or bundle.
// Below it a bar has less than 0.8 m^2, and the fifty bars the input holds, at a modulus below 1e9 kN/m^2
// (divided by a steel factor down to 0.01) and less than 200 m from the centroid, add less than 2e17 kNm^2
// to a stiffness of the section (see the corner bound of record Nr.3).
constexpr float MAX_DIAMETER = 1000.0f;

// Steps the data unit back from the last line of a list of NF bars, perLine bars a line, to the line of
// bar i, so that the echo of a refusal shows it.
void step_back_to_bar(int i, int NF, int perLine) {
    for (int back = (NF - 1) / perLine - (i - 1) / perLine; back > 0; --back) recio::backspace(EINAUS.NDE);
}

constexpr const char* HUGE_DIAMETER_FAULT =
    "(/ ' ***> Stab' I3 ': Durchmesser (Spalten ' A ') dem Betrag nach nicht unter 1000 mm' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7' 10X '<***' /)";

// Refuses the list just read when a diameter reaches MAX_DIAMETER, naming the bar and the columns of its
// diameter; the echo shows the line of that bar (two bars per line).
bool diameters_usable(Vec<const float> DE, int NF) {
    for (int i = 1; i <= NF; ++i) {
        if (below(std::fabs(DE(i)), MAX_DIAMETER)) continue;
        step_back_to_bar(i, NF, 2);
        refuse_record_naming(EchoLayout::Indented, HUGE_DIAMETER_FAULT, i,
                             std::string_view(i % 2 == 1 ? "21-30" : "51-60"));
        return false;
    }
    return true;
}

// A bar's centre lies inside the concrete of its section: a bar on the edge or outside has no concrete
// around it, and a coordinate left empty (read as 0) puts the bar on the edge of an outline at z = 0.
constexpr const char* OUTSIDE_FAULT =
    "(/ ' ***> Stab' I3 ': Mittelpunkt y, z (Spalten ' A ') außerhalb des Umrisses' /"
    " 6X A ' oder auf seinem äußeren Rand' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7' 10X '<***' /)";
// A diameter left empty reads as 0: a bar without area. The thinnest bar has 4 mm.
constexpr const char* DIAMETER_FAULT =
    "(/ ' ***> Stab' I3 ': Durchmesser (Spalten ' A ') leer oder unter 1 mm' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7' 10X '<***' /)";
constexpr float MIN_DIAMETER = 1.0f;  // [mm]
// A centre within this distance [m] of an edge lies on it (the position tolerance of the symmetry check).
// A centre on an outer face of the section (at its least or greatest y or z) has concrete on one side at
// most: a coordinate left empty puts it there (z = 0 on the top face). On the face of a flange or a web
// inside that extent it still counts as within the section, as it always has.
constexpr float EDGE_MARGIN = 1.0e-5f;

// Steps the data unit back to the line of bar i of a list of perLine bars a line (the list of NF bars read
// last), writes the message of that bar with its items, the echo of the line and aborts.
template <typename... Items>
void refuse_bar(int i, int NF, int perLine, const char* message, const Items&... items) {
    step_back_to_bar(i, NF, perLine);
    refuse_record_naming(EchoLayout::Indented, message, i, items...);
}

// Refuses the first list when a diameter is empty, 0 or below MIN_DIAMETER (negative too), naming the bar
// and the columns of its diameter.
bool diameters_given(Vec<const float> DE, int NF) {
    for (int i = 1; i <= NF; ++i) {
        if (not_below(DE(i), MIN_DIAMETER)) continue;
        refuse_bar(i, NF, 2, DIAMETER_FAULT, std::string_view(i % 2 == 1 ? "21-30" : "51-60"));
        return false;
    }
    return true;
}

// Refuses the list just read when a bar's centre does not lie inside the outline of its section (the
// midspan outline or the girder-end one, named by `section`), naming the bar and the columns of its
// coordinates; perLine bars a line.
bool positions_usable(Vec<const float> Y, Vec<const float> Z, int NF, int perLine, bool midspan,
                      const char* section) {
    static constexpr const char* COLUMNS2[2] = {"31-50", "1-20"};
    static constexpr const char* COLUMNS4[4] = {"61-80", "1-20", "21-40", "41-60"};
    for (int i = 1; i <= NF; ++i) {
        if (inside_section(midspan, Y(i), Z(i))) continue;
        const char* columns = perLine == 2 ? COLUMNS2[i % 2] : COLUMNS4[i % 4];
        refuse_bar(i, NF, perLine, OUTSIDE_FAULT, std::string_view(columns), std::string_view(section));
        return false;
    }
    return true;
}

// Common start of the four table headings.
constexpr const char* TITLE =
    "(// 11X 'KOORDINATEN UND QUERSCHNITTE DER NICHT VORGESPANNTEN BEWEHRUNG' / 11X 62('=')";

}  // namespace

bool inside_section(bool midspan, float y, float z) {
    const Qber& q = QBER;
    if (q.NCOR == 0) return true;
    const float YMIN = midspan ? q.YMINM : q.YMINA, YMAX = midspan ? q.YMAXM : q.YMAXA;
    const float ZMIN = midspan ? q.ZMINM : q.ZMINA, ZMAX = midspan ? q.ZMAXM : q.ZMAXA;
    const bool withinExtent =
        YMIN + EDGE_MARGIN < y && y < YMAX - EDGE_MARGIN && ZMIN + EDGE_MARGIN < z && z < ZMAX - EDGE_MARGIN;
    return withinExtent && (midspan ? within_outline(q.YM.view(), q.ZM.view(), q.NCOR, y, z, EDGE_MARGIN)
                                    : within_outline(q.YA.view(), q.ZA.view(), q.NCOR, y, z, EDGE_MARGIN));
}

void BEWSLF(int NF, int NH, Bars& bars) {
    Vec<float> XF = bars.XF, YF = bars.YF, FE = bars.FE, DE = bars.SIGE;
    Vec<float> XFA = bars.XFA, YFA = bars.YFA, XFE = bars.XFZ, YFE = bars.YFZ;
    const int NDE = EINAUS.NDE;

    // A list continues over as many lines as it needs; the layout restarts on every line. The end of
    // the file inside a list is as faulty as a field that cannot be converted: the values would be
    // incomplete. NF and NH decide the lines of the lists: two bars a line in the first, four in the others.
    const int lines = (NF + 1) / 2 + (NH != 0 ? (NF + 3) / 4 : 0) + (NH > 1 ? (NF + 3) / 4 : 0);
    count_lines("Nr.7", lines, control_fields("NF", NF, "11-20", "NH", NH, "31-40"));
    const char* girderEnd = NH == 0 ? "seines Querschnitts" : "des Querschnitts am Trägerende";
    // A list that cannot be read names the bar and its field; the end of the file inside it, NF.
    static constexpr const char* FIRST[] = {"y", "z", "Durchmesser"};
    static constexpr const char* OTHER[] = {"y", "z"};
    const std::string ends = "die Datendatei endet in den Stäben, die NF (Satz Nr.2, Spalten 11-20) zählt";
    std::size_t before = recio::position(NDE);
    if (NH == 0) {
        if (const recio::Io io = recio::read(
                NDE, "(6F10.0)", recio::loop(1, NF, [&](int i) { return recio::refs(XF(i), YF(i), DE(i)); }));
            io != recio::Io::Ok) {
            refuse_unreadable_list(ONLY_LIST_FAULT, io, before, "Stab", 2, FIRST, ends, EchoLayout::Indented);
            return;
        }
        if (!diameters_usable(DE, NF) || !diameters_given(DE, NF)) return;
        if (!positions_usable(XF, YF, NF, 2, false, girderEnd)) return;
        for (int i = 1; i <= NF; ++i) {
            XFA(i) = XF(i);
            YFA(i) = YF(i);
        }
    } else {
        if (const recio::Io io =
                recio::read(NDE, "(6F10.0)",
                            recio::loop(1, NF, [&](int i) { return recio::refs(XFA(i), YFA(i), DE(i)); }));
            io != recio::Io::Ok) {
            refuse_unreadable_list(FIRST_LIST_FAULT, io, before, "Stab", 2, FIRST, ends,
                                   EchoLayout::Indented);
            return;
        }
        if (!diameters_usable(DE, NF) || !diameters_given(DE, NF)) return;
        if (!positions_usable(XFA, YFA, NF, 2, false, girderEnd)) return;
        before = recio::position(NDE);
        if (const recio::Io io = recio::read(
                NDE, "(8F10.0)", recio::loop(1, NF, [&](int i) { return recio::refs(XF(i), YF(i)); }));
            io != recio::Io::Ok) {
            refuse_unreadable_list(MIDSPAN_LIST_FAULT, io, before, "Stab", 4, OTHER, ends,
                                   EchoLayout::Indented);
            return;
        }
        if (!positions_usable(XF, YF, NF, 4, true, "des Querschnitts in Feldmitte")) return;
        if (NH == 1) {
            for (int i = 1; i <= NF; ++i) {
                XFE(i) = XFA(i);
                YFE(i) = YFA(i);
            }
        } else if (NH > 1) {
            before = recio::position(NDE);
            if (const recio::Io io = recio::read(
                    NDE, "(8F10.0)", recio::loop(1, NF, [&](int i) { return recio::refs(XFE(i), YFE(i)); }));
                io != recio::Io::Ok) {
                refuse_unreadable_list(END_LIST_FAULT, io, before, "Stab", 4, OTHER, ends,
                                       EchoLayout::Indented);
                return;
            }
            // An end list of zeros only stands for an end section equal to the start section.
            bool given = false;
            for (int i = 1; i <= NF && !given; ++i) given = XFE(i) != 0.0f || YFE(i) != 0.0f;
            if (!given) {
                for (int i = 1; i <= NF; ++i) {
                    XFE(i) = XFA(i);
                    YFE(i) = YFA(i);
                }
            } else if (!positions_usable(XFE, YFE, NF, 4, false, girderEnd)) {
                return;
            }
        }
    }

    // Bar areas: a circle in m^2 from the diameter in mm.
    for (int i = 1; i <= NF; ++i) FE(i) = STEU.PI * (DE(i) * DE(i)) * 2.5E-7f;

    // Bar table: eight heading records, one row per bar, one closing blank record.
    reserve_lines(NF + 9);
    const int NDA = EINAUS.NDA;
    const std::string title = TITLE;
    if (NH == 0) {
        recio::write(NDA, title +
                              " // 17X 'Punkt' 6X 'ys(I)' 6X 'zs(I)' 6X 'ds(I)' 6X 'As(I)' /"
                              " 29X '[m]' 8X '[m]' 7X '[mm]' 6X '[cm**2]' /)");
        for (int i = 1; i <= NF; ++i)
            recio::write(NDA, "(I20 2X 2F11.4 F10.1 4P F12.2)", i, XF(i), YF(i), DE(i), FE(i));
    } else if (NH > 1) {
        recio::write(
            NDA,
            title +
                " / 18X 'Anfang' 11X 'Mitte' 11X 'Ende' /"
                " 7X 'Punkt' 3X 'ys(I)' 3X 'zs(I)' 3X 'ys(I)' 3X 'zs(I)' 3X 'ys(I)' 3X 'zs(I)' 4X 'ds(I)' 4X 'As(I)' /"
                " 16X '[m]' 5X '[m]' 5X '[m]' 5X '[m]' 5X '[m]' 5X '[m]' 5X '[mm]' 4X '[cm**2]' /)");
        for (int i = 1; i <= NF; ++i) {
            recio::write(NDA, "(I10 2X 6F8.4 F8.1 4P F10.2)", i, XFA(i), YFA(i), XF(i), YF(i), XFE(i), YFE(i),
                         DE(i), FE(i));
        }
    } else {
        const char* sections = NH == 1 ? " / 20X 'Anfang/Ende' 15X 'Mitte'" : " / 23X 'Anfang' 18X 'Ende'";
        recio::write(NDA,
                     title + sections +
                         " / 7X 'Punkt' 6X 'ys(I)' 6X 'zs(I)' 6X 'ys(I)' 6X 'zs(I)' 6X 'ds(I)' 6X 'As(I)' /"
                         " 19X '[m]' 8X '[m]' 8X '[m]' 8X '[m]' 7X '[mm]' 6X '[cm**2]' /)");
        for (int i = 1; i <= NF; ++i) {
            recio::write(NDA, "(I10 2X 4F11.4 F10.1 4P F12.2)", i, XFA(i), YFA(i), XF(i), YF(i), DE(i),
                         FE(i));
        }
    }
    recio::write(NDA, "(1X)");
}

}  // namespace talvor
