#include "run/load_cases.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "frame/faulty_line.h"
#include "frame/input_bounds.h"
#include "frame/pre_deformation_notes.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"
#include "section/records.h"

namespace talvor {

namespace {

// The span lies from 1 m to below 1000 m. No girder of practice is shorter than a metre (precast girders
// start at a few metres); a span of 1e-38 m once ran for seconds to a page that contradicted itself, and
// 0.05 m ended in an abort that named no field.
constexpr float MIN_SPAN = 1.0f;       // [m]
constexpr float MAX_SPAN = 1000.0f;    // [m]
constexpr float MAX_PRE_TWIST = 0.5f;  // [rad]
// Line loads g2 and q from 1e5 Mp/m on either way (1000 MN/m, 1e6 kN/m) are far beyond any girder, and a
// given partial factor on the loads lies from 0.01 to 10 (the moments are divided by it in the maximum-load
// iteration). Within them, together with the bound of the unit weight of record Nr.4, the factored
// midspan moment of every load of the largest girder the input allows stays below 1e15 kNm, and its
// square within 4-byte reals (see the unit weight in materials/material_input.cpp).
constexpr float MAX_LINE_LOAD_MP = 1.0e5f;  // [Mp/m], times EINH.FKR in the force unit
constexpr float MIN_LOAD_FACTOR = 0.01f;
constexpr float MAX_LOAD_FACTOR = 10.0f;
// The least factor on the loads each code admits. DIN 1045:1988 puts the whole safety into the global
// factor 1.75 on the loads (the materials are not divided): a factor below it, such as the partial factors
// 1.35 and 1.5 of the newer codes, leaves the girder up to a quarter below the code's safety. The newer
// codes put no unfavourable load below 1.0.
constexpr float OLD_CODE_LOAD_FACTOR = 1.75f;
constexpr float LEAST_PARTIAL_FACTOR = 1.0f;

// A partial factor outside its bounds (or not a number); a factor of 0 or below is not given (the
// default applies).
bool factor_out_of_bounds(float gamma) {
    return !(gamma <= 0.0f) && !(not_below(gamma, MIN_LOAD_FACTOR) && not_above(gamma, MAX_LOAD_FACTOR));
}

// The factor gamma_P on the prestress in the failure state: 0 is not given (1.0); a value given lies from
// 0.5 to 1.5. The codes take 1.0 at the ultimate limit state (DIN EN 1992-1-1, 2.4.2.2 (1), gamma_P,fav,
// with its national annex; DIN 1045-1, 5.3.3, Table 2), 1.2 for local effects and 1.3 for the stability of
// members with external prestress (2.4.2.2 (2), (3)), and 0.9 to 1.1 for the scatter of the prestress
// (5.10.9). It multiplies the tendon forces and their strains in every failure state: 10 for 1.0 turned a
// "k e i n e" of 0.952 into an "ausreichend" of 1.013, and a negative factor turned the prestress round.
constexpr float MIN_PRESTRESS_FACTOR = 0.5f;
constexpr float MAX_PRESTRESS_FACTOR = 1.5f;
bool prestress_factor_out_of_bounds(float gamma) {
    return gamma != 0.0f &&
           !(not_below(gamma, MIN_PRESTRESS_FACTOR) && not_above(gamma, MAX_PRESTRESS_FACTOR));
}

// A beam spans at least three times its overall depth (DIN EN 1992-1-1, 5.3.1 (3)); a shorter member is a
// deep beam. The program holds every example to this bound, whatever its code: the message of an example
// after another code names that code and the bound as the program's.
constexpr double DEEP_BEAM_RATIO = 3.0;

// The code of the example, as the messages name it: DIN 1045:1988 for the code family of a class below
// 1000, else by the code selector KDIN of record Nr.4.
const char* code_of_example(int KLB, int KDIN) {
    if (KLB > 0) return "DIN 1045:1988";
    return KDIN == 0 ? "DIN 1045-1" : KDIN == 1 ? "DIN EN 1992-1-1" : "die UHFB-Richtlinie";
}

// The overall depth of the girder: the larger extent in z of its two outlines (of a duo-pitch girder the
// depth at midspan), from the decimals of record Nr.3; 0 when no outline is known.
double girder_depth() {
    const Qber& q = QBER;
    if (q.NCOR == 0) return 0.0;
    return std::max(as_given(q.ZMAXA) - as_given(q.ZMINA), as_given(q.ZMAXM) - as_given(q.ZMINM));
}

// The fields of records Nr.K11 and Nr.K12, for naming the one that cannot be read.
constexpr RecordField K11_FIELDS[] = {{"LZA", 1, 10, true}, {"LI", 11, 10, true}, {"LM", 21, 10, true}};
constexpr RecordField K12_FIELDS[] = {
    {"L", 1, 10, false},        {"g2", 11, 10, false},      {"q", 21, 10, false},
    {"v0", 31, 10, false},      {"theta0", 41, 10, false},  {"gamma_G", 51, 10, false},
    {"gamma_Q", 61, 10, false}, {"gamma_P", 71, 10, false},
};

// True when the line just read is blank and nothing but blank lines follows it up to the end of the
// file. The data unit is left where it was.
bool only_blank_lines_left() {
    const int unit = EINAUS.NDE;
    Chars<80> line;
    recio::backspace(unit);
    int taken = 0;
    bool blank = true;
    while (recio::read(unit, "(A80)", line) == recio::Io::Ok) {
        ++taken;
        if (!line.blank(1, 80)) {
            blank = false;
            break;
        }
    }
    // Back to just behind the line that was read when called.
    for (int k = 1; k < taken; ++k) recio::backspace(unit);
    return blank;
}

// A field of the record Nr.K12 just read, as it stands in the line, for the digits typed. The data unit is
// left where it was.
std::string k12_field(int first, int width) {
    Chars<80> line;
    recio::backspace(EINAUS.NDE);
    if (recio::read(EINAUS.NDE, "(A80)", line) != recio::Io::Ok) return {};
    return std::string(
        line.sub(static_cast<std::size_t>(first), static_cast<std::size_t>(first + width - 1)));
}

// True when the line just read is blank. The data unit is left where it was.
bool last_line_blank() {
    Chars<80> line;
    recio::backspace(EINAUS.NDE);
    return recio::read(EINAUS.NDE, "(A80)", line) == recio::Io::Ok && line.blank(1, 80);
}

// A blank line read as record Nr.K11, before a refused record: a blank line between two load cases reads
// as the record Nr.K11 of the next one, and every record after it takes the line of the one before.
enum class BlankK11 {
    None,
    ThisPair,  // the record Nr.K11 of the refused record Nr.K12
    LastPair,  // the record Nr.K11 of the pair before the refused record Nr.K11
};
constexpr const char* BLANK_K11_NOTE =
    "( ' ***> Hinweis: der Satz Nr.K11 ' A ' ist eine leere Zeile;' /"
    " 6X 'sie gilt als Satz Nr.K11 (LZA = LI = LM = 0). Steht zwischen zwei' /"
    " 6X 'Lastfällen eine leere Zeile, liest jeder Satz danach die Zeile' /"
    " 6X 'des Satzes davor <***' / )";

// A faulty load-case record: its message (with its items, then the chapter in an integer field) and the
// echo of the line on the control window; the pair is refused as the given one. After a blank record
// Nr.K11 a note says how a blank line reads there: given with a record Nr.K11 that cannot be read, and with
// a span out of range (the levels of the next record Nr.K11 read as a span). Before the first pair is read
// whole, the echo names the count that decided the lines of the record of variable length before it
// (`note` Shown) where the line may be another record's: a field that is no number, the end of the file, a
// span outside 1 to 1000 m (a blank line, or the whole numbers of a record Nr.K11, read one line late as
// record Nr.K12 give a span of 0). A value read as a number that lies outside its bound (a span below three
// depths, the pre-deformations, the loads and their factors) is a value typed; no line of another record
// explains it (`note` Left).
template <typename... Items>
LoadPair refused(LoadPair faulty, BlankK11 blank, RecordNote note, const char* message,
                 const Items&... items) {
    recio::write(EINAUS.KRW, message, items..., INPUT_CHAPTER);
    echo_faulty_line(EchoLayout::Plain, note);
    if (blank != BlankK11::None)
        recio::write(EINAUS.KRW, BLANK_K11_NOTE,
                     std::string_view(blank == BlankK11::ThisPair ? "davor" : "des Lastfalls davor"));
    SCROLL();
    return faulty;
}

}  // namespace

LoadPair read_load_case_pair(int KLB, int KDIN, int& LZA, int& LI, int& LM) {
    const int NDE = EINAUS.NDE;
    recio::Io io = recio::read(NDE, "(8I10)", LZA, LI, LM);
    if (io == recio::Io::End) return LoadPair::EndOfExample;
    // The output level is 0 or more: the girder analysis takes a negative one as its own mark of a pass
    // without report, and the ultimate check and the verdict of the load case would be left out.
    if (io == recio::Io::Error || LZA < 0) {
        // The field that cannot be read, or a negative output level, is named with its columns.
        const RecordField* f = io == recio::Io::Error ? unreadable_field(K11_FIELDS) : &K11_FIELDS[0];
        const BlankK11 blank = ZLZA.K11L != 0 ? BlankK11::LastPair : BlankK11::None;
        if (f == nullptr)
            return refused(LoadPair::FaultyK11, blank, RecordNote::Shown,
                           "(/ ' ***> Fehlerhafte Daten bei Steuerzahlen LZA,LI,LM' /"
                           " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K11     <***')");
        return refused(
            LoadPair::FaultyK11, blank, RecordNote::Shown,
            "(/ ' ***> Fehlerhafte Daten bei Steuerzahlen LZA,LI,LM: ' A /"
            " 6X A /"
            " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K11     <***')",
            std::string_view(named_field(*f)),
            std::string_view(io == recio::Io::Error ? "keine ganze Zahl (ohne Dezimalpunkt)"
                                                    : "negativ: die Ausgabestufe ist 0 oder mehr"));
    }
    // Blank lines left at the end of a file would otherwise read as a pair without a span.
    if (only_blank_lines_left()) return LoadPair::EndOfExample;
    const BlankK11 blankK11 = last_line_blank() ? BlankK11::ThisPair : BlankK11::None;

    Rech& r = RECH;
    float GAMP = 0.0f;
    io = recio::read(NDE, "(8F10.0)", r.TLVORH, r.BMG2, r.BMP, r.V0, r.T0, r.SFLG, r.SFLP, GAMP);
    // A record Nr.K11 without its record Nr.K12: the data file was cut, and a load case would be lost
    // without a word. It is refused like a record Nr.K12 that cannot be read; the echo shows the record
    // Nr.K11, the last line of the file.
    if (io == recio::Io::End) {
        return refused(LoadPair::FaultyK12, BlankK11::None, RecordNote::Shown,
                       "(/ ' ***> Satz Nr.K12 fehlt: die Datendatei endet nach Satz Nr.K11' /"
                       " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')");
    }
    if (io == recio::Io::Error) {
        if (const RecordField* f = unreadable_field(K12_FIELDS); f != nullptr)
            return refused(LoadPair::FaultyK12, BlankK11::None, RecordNote::Shown,
                           "(/ ' ***> Fehlerhafte Angaben bei Belastungsgrößen: ' A ' keine Zahl' /"
                           " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
                           std::string_view(named_field(*f)));
        return refused(LoadPair::FaultyK12, BlankK11::None, RecordNote::Shown,
                       "(/ ' ***> Fehlerhafte Angaben bei Belastungsgrößen' /"
                       " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')");
    }

    // The span, before anything is computed: every later step divides by it, and the girders the analysis
    // describes span from 1 m to below 1000 m.
    if (!(not_below(r.TLVORH, MIN_SPAN) && below(r.TLVORH, MAX_SPAN))) {
        return refused(LoadPair::FaultyK12, blankK11, RecordNote::Shown,
                       "(/ ' ***> Stützweite L (Spalten 1-10) nicht von 1 m bis unter 1000 m' /"
                       " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')");
    }

    // A girder shorter than three times its depth is a deep beam (DIN EN 1992-1-1, 5.3.1 (3)): plane
    // sections and the twist of a thin-walled bar, on which the method rests, do not describe it. Its
    // verdict would be a number without meaning: R2, a duo-pitch girder 1.40 m deep, "k e i n e" at 22 m,
    // gave "ausreichend" at 97.7 with 2.2 typed for 22.
    // The span prints with the digits that show it below three depths (3.89999 m, not 3.900 m, against h =
    // 1.300 m), the depth with those of its decimals, each in the eight columns of the field F8.3 of the
    // usual three decimals and with a blank before it.
    if (const double h = girder_depth(); h > 0.0 && below(r.TLVORH, DEEP_BEAM_RATIO * h)) {
        const std::string span =
            in_field(outside_decimals(as_given(r.TLVORH), DEEP_BEAM_RATIO * h, HUGE_VAL, 3), 8);
        const std::string depth = in_field(given_decimals(h, 3), 8);
        if (KLB <= 0 && KDIN == 1)
            return refused(LoadPair::FaultyK12, blankK11, RecordNote::Left,
                           "(/ ' ***> Stützweite L (Spalten 1-10) =' A ' m unter dem Dreifachen der' /"
                           " 6X 'Trägerhöhe h =' A ' m (Satz Nr.3): ein wandartiger Träger nach' /"
                           " 6X 'DIN EN 1992-1-1, 5.3.1 (3), für den die Balkentheorie des Verfahrens' /"
                           " 6X 'nicht gilt' /"
                           " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
                           std::string_view(span), std::string_view(depth));
        // Another code: the bound is the program's, taken from DIN EN 1992-1-1.
        return refused(LoadPair::FaultyK12, blankK11, RecordNote::Left,
                       "(/ ' ***> Stützweite L (Spalten 1-10) =' A ' m unter dem Dreifachen der' /"
                       " 6X 'Trägerhöhe h =' A ' m (Satz Nr.3): ein wandartiger Träger, für den' /"
                       " 6X 'die Balkentheorie des Verfahrens nicht gilt (die Grenze des Programms' /"
                       " 6X 'nach DIN EN 1992-1-1, 5.3.1 (3), auch für ' A ')' /"
                       " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
                       std::string_view(span), std::string_view(depth),
                       std::string_view(code_of_example(KLB, KDIN)));
    }

    // Pre-deformations the approximate second-order analysis can carry: a pre-deflection given in metres
    // of at most 5 m either way (a value above 5 is n of L/n) and a pre-twist of at most 0.5 rad either
    // way.
    if (!not_below(r.V0, -LARGEST_PRE_DEFLECTION_LENGTH) || !not_above(std::fabs(r.T0), MAX_PRE_TWIST)) {
        return refused(LoadPair::FaultyK12, BlankK11::None, RecordNote::Left,
                       "(/ ' ***> Vorverformungen außerhalb ihrer Grenzen: Vorverschiebung' /"
                       " 6X '(Spalten 31-40) ab -5 m, Vorverdrehung (Spalten 41-50) von -0.5 bis 0.5 rad' /"
                       " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')");
    }

    // Loads and their factors within the bounds under which every product of them stays finite, the first
    // one outside named with its columns.
    const float MAX_LOAD = MAX_LINE_LOAD_MP * EINH.FKR;
    constexpr const char* LOAD_BOUND = "dem Betrag nach nicht unter 1000 MN/m (1000000 kN/m)";
    constexpr const char* FACTOR_BOUND = "nicht von 0.01 bis 10 (0 oder leer heißt Vorgabe)";
    const struct {
        bool outside;
        const char* field;
        const char* bound;
        const char* why;  // a second line, or nullptr
    } bounds[] = {
        {!below(std::fabs(r.BMG2), MAX_LOAD), "g2 (Spalten 11-20)", LOAD_BOUND, nullptr},
        {!below(std::fabs(r.BMP), MAX_LOAD), "q (Spalten 21-30)", LOAD_BOUND, nullptr},
        {factor_out_of_bounds(r.SFLG), "gamma_G (Spalten 51-60)", FACTOR_BOUND, nullptr},
        {factor_out_of_bounds(r.SFLP), "gamma_Q (Spalten 61-70)", FACTOR_BOUND, nullptr},
        {prestress_factor_out_of_bounds(GAMP), "gamma_P (Spalten 71-80)",
         "nicht von 0.5 bis 1.5 (0 heißt 1.0):", "die Normen setzen 1.0 an, in Sonderfällen 0.9 bis 1.3"},
    };
    for (const auto& b : bounds) {
        if (!b.outside) continue;
        if (b.why != nullptr)
            return refused(LoadPair::FaultyK12, BlankK11::None, RecordNote::Left,
                           "(/ ' ***> ' A ' ' A / 6X A /"
                           " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
                           std::string_view(b.field), std::string_view(b.bound), std::string_view(b.why));
        return refused(LoadPair::FaultyK12, BlankK11::None, RecordNote::Left,
                       "(/ ' ***> ' A ' ' A /"
                       " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
                       std::string_view(b.field), std::string_view(b.bound));
    }

    // The factors on the loads that the code of the example admits (a factor of 0 or below is not given).
    const float LEAST = KLB > 0 ? OLD_CODE_LOAD_FACTOR : LEAST_PARTIAL_FACTOR;
    const char* factor = r.SFLG > 0.0f && below(r.SFLG, LEAST)   ? "gamma_G (Spalten 51-60)"
                         : r.SFLP > 0.0f && below(r.SFLP, LEAST) ? "gamma_Q (Spalten 61-70)"
                                                                 : nullptr;
    if (factor != nullptr && KLB > 0) {
        return refused(LoadPair::FaultyK12, BlankK11::None, RecordNote::Left,
                       "(/ ' ***> ' A ' unter 1.75: nach DIN 1045:1988 liegt die' /"
                       " 6X 'Sicherheit im globalen Sicherheitsbeiwert 1.75 auf den Lasten' /"
                       " 6X '(die Baustoffe werden nicht geteilt); leer heißt 1.75' /"
                       " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
                       std::string_view(factor));
    }
    if (factor != nullptr) {
        return refused(LoadPair::FaultyK12, BlankK11::None, RecordNote::Left,
                       "(/ ' ***> ' A ' unter 1.0: keine Norm setzt eine' /"
                       " 6X 'ungünstige Last kleiner an; leer heißt 1.35 (gamma_G) und 1.5 (gamma_Q)' /"
                       " 6X 'siehe Eingabe-Beschreibung Kap.' I2 ',Nr.K12   <***')",
                       std::string_view(factor));
    }

    if (KLB <= 0) {
        if (r.SFLG <= 0.0f) r.SFLG = 1.35f;
        if (r.SFLP <= 0.0f) r.SFLP = 1.5f;
    } else {
        if (r.SFLG <= 0.0f) r.SFLG = 1.75f;
        if (r.SFLP <= 0.0f) r.SFLP = 1.75f;
    }
    judge_pre_deformations(typed_half_unit(k12_field(31, 10)));
    LAST.GAMVU = GAMP == 0.0f ? 1.0f : GAMP;
    LAST.GAMVV = 1.0f;
    // A pair read whole: the records before it ended where their counts said.
    ZLZA.NZ = 0;
    ZLZA.K11L = blankK11 == BlankK11::ThisPair ? 1 : 0;
    return LoadPair::Read;
}

int load_case_pairs_left() {
    const int unit = EINAUS.NDE;
    Chars<80> line;
    int taken = 0, lastNonBlank = 0;
    while (recio::read(unit, "(A80)", line) == recio::Io::Ok) {
        ++taken;
        if (!line.blank(1, 80)) lastNonBlank = taken;
    }
    for (int k = 0; k < taken; ++k) recio::backspace(unit);
    return (lastNonBlank + 1) / 2;
}

}  // namespace talvor
