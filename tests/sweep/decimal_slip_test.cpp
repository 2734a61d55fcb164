// Decimal slips in the material and prestress records: every numeric field of records Nr.4 to Nr.9 of the
// bundled examples and of the bases of the slips of tests/end_to_end, ten times larger and ten times
// smaller (its decimal point moved one place), one field at a time. Each slip is
//   - refused, its message naming the field's record and columns (a bar or tendon without its mirror image
//     may be named by its partner, whose position or area the message names);
//   - unchanged: every verdict and every support check as before;
//   - worse: a verdict lower and none higher, fewer support checks passed, a failure under the permanent
//     loads or a calculation ended with its message;
//   - flagged beside every verdict (a unit weight below any concrete's);
//   - or named in the guide as a field whose tenfold value or tenth may be meant (NAMED below).
// No slip turns a verdict better or takes a "NICHT AUSREICHEND" away without one of these.
//
// The runs are whole runs inside this process (sweep/in_process_run.h). A slip is first read without its
// calculation; only an accepted one is computed. The counts per record are printed at the end. Under the
// sanitizers every slip is read and a fixed part of the accepted ones computed (see computed).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "sweep/in_process_run.h"

namespace {

using namespace talvor::sweep;

// The lines of a record, from 1.
struct Span {
    const char* record;
    int first, last;
};
// A field of a base restored to its meant value: the faulty data files of this kind are a base with one
// slip, and the sweep starts from the base.
struct Undo {
    int line = 0;  // from 1; 0: none
    int column = 0, width = 0;
    const char* value = "";
};
struct Base {
    const char* name;
    const char* folder;
    std::vector<Span> records;  // records Nr.4 to Nr.9, or the line of the one field a faulty file changes
    Undo undo = {};
};

const Base BASES[] = {
    {"TBALKEN",
     "examples",
     {{"Nr.4", 5, 5}, {"Nr.5", 6, 6}, {"Nr.6", 7, 7}, {"Nr.7", 8, 12}, {"Nr.7a", 13, 14}, {"Nr.9", 15, 15}}},
    {"KRIECHEN",
     "examples",
     {{"Nr.4", 5, 5},
      {"Nr.4.3", 6, 6},
      {"Nr.5", 7, 7},
      {"Nr.6", 8, 8},
      {"Nr.7", 9, 13},
      {"Nr.7a", 14, 15},
      {"Nr.9", 16, 16}}},
    {"KRIECHZ",
     "examples",
     {{"Nr.4", 4, 4}, {"Nr.5", 5, 5}, {"Nr.6", 6, 6}, {"Nr.7", 7, 9}, {"Nr.7a", 10, 11}, {"Nr.9", 12, 12}}},
    {"SATTEL",
     "examples",
     {{"Nr.4", 9, 9},
      {"Nr.5", 10, 10},
      {"Nr.6", 11, 11},
      {"Nr.7", 12, 16},
      {"Nr.7a", 17, 18},
      {"Nr.8", 19, 20},
      {"Nr.8b", 21, 22}}},
    {"SPANNTR",
     "examples",
     {{"Nr.4", 6, 6},
      {"Nr.4.3", 7, 7},
      {"Nr.5", 8, 8},
      {"Nr.6", 9, 9},
      {"Nr.7", 10, 11},
      {"Nr.7a", 12, 13},
      {"Nr.8", 14, 16},
      {"Nr.8a", 17, 17},
      {"Nr.8b", 18, 19},
      {"Nr.9", 20, 21}}},
    {"UHFBTR",
     "examples",
     {{"Nr.4", 6, 6},
      {"Nr.4.2", 7, 7},
      {"Nr.5", 8, 8},
      {"Nr.6", 9, 9},
      {"Nr.7", 10, 11},
      {"Nr.7a", 12, 13},
      {"Nr.8", 14, 16},
      {"Nr.8b", 17, 18},
      {"Nr.9", 19, 19}}},
    {"UHFBKR",
     "examples",
     {{"Nr.4", 6, 6},
      {"Nr.4.2", 7, 7},
      {"Nr.4.3", 8, 8},
      {"Nr.5", 9, 9},
      {"Nr.6", 10, 10},
      {"Nr.7", 11, 12},
      {"Nr.7a", 13, 14},
      {"Nr.8", 15, 17},
      {"Nr.8a", 18, 18},
      {"Nr.8b", 19, 20},
      {"Nr.9", 21, 21}}},
    {"BINDER88",
     "examples",
     {{"Nr.4", 4, 4}, {"Nr.5", 5, 5}, {"Nr.6", 6, 6}, {"Nr.7", 7, 10}, {"Nr.7a", 11, 12}, {"Nr.9", 13, 13}}},
    {"RB00095",
     "tests/end_to_end/girders",
     {{"Nr.4", 5, 5},
      {"Nr.4.1", 6, 6},
      {"Nr.5", 7, 7},
      {"Nr.6", 8, 8},
      {"Nr.7", 9, 12},
      {"Nr.7a", 13, 16},
      {"Nr.9", 17, 17}}},
    {"PB80",
     "tests/end_to_end/girders",
     {{"Nr.4", 9, 9},
      {"Nr.5", 10, 10},
      {"Nr.6", 11, 11},
      {"Nr.7", 12, 14},
      {"Nr.7a", 15, 16},
      {"Nr.8", 17, 19},
      {"Nr.8b", 20, 21},
      {"Nr.9", 22, 22}}},
    {"A9base",
     "tests/end_to_end/girders",
     {{"Nr.4", 9, 9},
      {"Nr.5", 10, 10},
      {"Nr.6", 11, 11},
      {"Nr.7", 12, 14},
      {"Nr.7a", 15, 16},
      {"Nr.8", 17, 19},
      {"Nr.8b", 20, 21},
      {"Nr.9", 22, 22}}},
    // A class of the tables with its modulus given (EC 35.), and the special concrete of RB00095 with its
    // factor k given (1.05): the records the faulty files change.
    {"RBT350", "tests/end_to_end/faulty", {{"Nr.4", 5, 5}}, {5, 30, 5, "35."}},
    {"A41f", "tests/end_to_end/faulty", {{"Nr.4.1", 6, 6}}, {6, 40, 10, "1.05"}},
};

// Slips whose result may change and which the guide names as values that may be meant, with why: base, line
// (from 1), first column (from 1), ten times (true) or a tenth.
struct Named {
    const char* base;
    int line, column;
    bool up;
    const char* why;
};
const Named NAMED[] = {
    // A creep coefficient of 0.2 (heat-treated UHPFRC creeps about that much) computes no creep steps.
    {"KRIECHZ", 4, 41, false, "Nr.4, Kriechzahl: 0.2 statt 2.0 rechnet ohne Kriechschritte"},
    // A loading 280 days after casting instead of 28 creeps less: a girder loaded late.
    {"SPANNTR", 7, 26, true, "Nr.4.3, Dauer eines Abschnitts: 280 statt 28 Tage"},
    // EC = 1 chooses the table's modulus; 10 is a modulus of 10 000 N/mm^2, an effective modulus of creep:
    // the verdicts fall.
    {"UHFBTR", 6, 31, true, "Nr.4, EC: 10 statt 1 ist ein E-Modul"},
    {"UHFBKR", 6, 31, true, "Nr.4, EC: 10 statt 1 ist ein E-Modul"},
};

// The note beside every verdict of a unit weight below any concrete's.
const std::string LIGHT_CONCRETE = "mit einer Wichte unter 5 kN/m^3 gerechnet";

// The decimal point of a number typed in a field moved one place: "1.40" -> "14.0" (up), ".140" (down). A
// whole number field gets a zero more, or one less (only where it ends in one). Empty when the value
// cannot be written so.
std::string shifted(const std::string& typed, bool up, bool whole) {
    std::string t;
    for (char c : typed)
        if (c != ' ') t += c;
    if (t.empty()) return "";
    std::string sign;
    if (t[0] == '-' || t[0] == '+') {
        sign = t.substr(0, 1);
        t = t.substr(1);
    }
    if (const auto e = t.find_first_of("eEdD"); e != std::string::npos)
        return sign + t.substr(0, e + 1) + std::to_string(std::stoi(t.substr(e + 1)) + (up ? 1 : -1));
    if (whole) {
        if (up) return sign + t + "0";
        if (t.size() < 2 || t.back() != '0') return "";
        return sign + t.substr(0, t.size() - 1);
    }
    std::string digits = t;
    auto p = digits.find('.');
    if (p == std::string::npos) {
        digits += '.';
        p = digits.size() - 1;
    }
    digits.erase(p, 1);
    long point = static_cast<long>(p) + (up ? 1 : -1);
    for (; point < 0; ++point) digits.insert(0, "0");
    while (point > static_cast<long>(digits.size())) digits += '0';
    std::string r = digits.substr(0, point) + "." + digits.substr(point);
    while (r.size() > 1 && r[0] == '0' && r[1] != '.') r.erase(0, 1);
    return sign + r;
}

// The slip written into a field of `width` columns: a leading "0." and a trailing point go where the
// field is too narrow for them.
std::string fitted(std::string v, int width) {
    const auto w = static_cast<std::size_t>(width);
    if (v.size() > w && v.rfind("0.", 0) == 0) v.erase(0, 1);
    if (v.size() > w && v.rfind("-0.", 0) == 0) v.erase(1, 1);
    if (v.size() > w && v.back() == '.') v.pop_back();
    return v.size() > w ? "" : v;
}

// A blank field, or one that reads as 0, has no slip of its decimal point.
bool zero(const std::string& typed) {
    std::string t;
    for (char c : typed)
        if (c != ' ') t += (c == 'd' || c == 'D') ? 'e' : c;
    return t.empty() || std::strtod(t.c_str(), nullptr) == 0.0;
}

// What a run says, load case by load case: its verdicts (1 "k e i n e", 2 "eingeschränkt", 3
// "ausreichend"), the support checks that fail in its report, the failures under the permanent loads, and
// whether a calculation ended with its message.
struct Signature {
    std::vector<int> verdicts;
    int supportFailures = 0;
    int failsUnderPermanent = 0;
    bool ended = false;
    bool operator==(const Signature&) const = default;
};
Signature signature_of(const Outcome& o) {
    static const std::regex VERDICT(
        R"(^ *\*\*\*\* +(k e i n e|nur eine eingeschr|eine ausreichende).*Sicherheit)");
    static const std::regex SUPPORT(
        R"(\*+> Achtung: .*(ALS AUFNEHMBARES|BEWEHRUNG ist NICHT AUSREICHEND|wird deutlich .*) <\*+)");
    static const std::regex PERMANENT(
        R"(\*\*\*> (Der Träger versagt|Die Druckstreben am Auflager versagen) bereits)");
    // A line goes to a pattern only if it holds the pattern's fixed text: the search through every line of
    // every transcript and report took a third of this test, most of it on lines without that text.
    const auto holds = [](const std::string& line, const char* text) {
        return line.find(text) != std::string::npos;
    };
    Signature s;
    for (const auto& line : split_lines(o.transcript)) {
        std::smatch m;
        if (!holds(line, "Sicherheit") || !std::regex_search(line, m, VERDICT)) continue;
        s.verdicts.push_back(m[1] == "k e i n e" ? 1 : m[1] == "nur eine eingeschr" ? 2 : 3);
    }
    for (const auto& line : split_lines(o.report)) {
        s.supportFailures += holds(line, "> Achtung: ") && std::regex_search(line, SUPPORT);
        s.failsUnderPermanent += holds(line, " bereits") && std::regex_search(line, PERMANENT);
    }
    s.ended = o.status != 0;
    return s;
}

// A result worse than the base's: a verdict lower and none higher, or the verdicts as they were and fewer
// support checks passed; a failure under the permanent loads or a calculation that ended with its message.
bool worse(const Signature& s, const Signature& base) {
    if (s.ended || s.failsUnderPermanent > base.failsUnderPermanent) return true;
    if (s.verdicts.size() != base.verdicts.size()) return false;
    bool lower = false;
    for (std::size_t i = 0; i < s.verdicts.size(); ++i) {
        if (s.verdicts[i] > base.verdicts[i]) return false;
        lower = lower || s.verdicts[i] < base.verdicts[i];
    }
    return lower || s.supportFailures >= base.supportFailures;
}

// The refusal of a run: the control window from the opening of the report to the echo of the faulty line
// (or the end of the example), where its message stands.
std::string refusal_of(const std::string& transcript) {
    std::size_t from = transcript.find("Ausgabedatei");
    from = from == std::string::npos ? 0 : from;
    std::size_t to = transcript.find("Die fehlerhafte Datenzeile lautet", from);
    if (to == std::string::npos) to = transcript.find("Fehlerhafte Datendatei", from);
    return transcript.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Whether a message names the record: "Nr.4" neither in "Nr.4.1" nor in "Nr.40".
bool names_record(const std::string& message, const std::string& record) {
    const std::regex re(std::regex_replace(record, std::regex(R"(\.)"), R"(\.)") + R"((?![0-9a-z]|\.[0-9]))");
    return std::regex_search(message, re);
}

// Whether a message names columns that hold the field (first column and width from 1): any range of a list
// "Spalten 21-30, 51-60".
bool names_columns(const std::string& message, int first, int width) {
    static const std::regex LIST(R"(Spalten ([0-9]+-[0-9]+(, [0-9]+-[0-9]+)*))");
    static const std::regex RANGE(R"(([0-9]+)-([0-9]+))");
    for (std::sregex_iterator m(message.begin(), message.end(), LIST), end; m != end; ++m) {
        const std::string list = (*m)[1];
        for (std::sregex_iterator r(list.begin(), list.end(), RANGE); r != end; ++r)
            if (std::stoi((*r)[1]) <= first && std::stoi((*r)[2]) >= first + width - 1) return true;
    }
    return false;
}

// A bar or tendon without its mirror image, with another area or force than its mirror image, may be named
// by its partner: the message then names a bar or tendon and the columns of its position, area or force.
bool names_partner(const std::string& message, const std::string& record) {
    static const std::regex PARTNER(R"((Stab|Spannglied) +[0-9]+[ :].*Spalten [0-9])");
    return (record == "Nr.7" || record == "Nr.8") && std::regex_search(message, PARTNER);
}

enum Kind { REFUSED, UNCHANGED, WORSE, FLAGGED, NAMED_IN_GUIDE, KINDS };
const char* const KIND_NAMES[KINDS] = {"refused", "unchanged", "worse", "flagged", "named"};

// Under the sanitizers, where a run costs some fifteen times as much, every slip is read and every fourth
// accepted one computed; TALVOR_SWEEP=all computes all of them there too.
bool computed(std::size_t acceptedNumber) {
    static const bool all = [] {
        const char* e = std::getenv("TALVOR_SWEEP");
        return e != nullptr && std::string(e) == "all";
    }();
    return !SANITIZED || all || acceptedNumber % 4 == 0;
}

TEST(DecimalSlips, AreRefusedUnchangedWorseFlaggedOrNamed) {
    const Lines answers = {"", "", "", "R"};
    std::map<std::string, std::array<int, KINDS>> counts;  // record -> slips of each kind
    std::vector<const Named*> namedSeen;
    std::size_t accepted = 0;
    bool complete = true;
    for (const Base& b : BASES) {
        Lines data = read_lines(source(std::string(b.folder) + "/" + b.name + ".TVR"));
        if (b.undo.line != 0)
            data[b.undo.line - 1] =
                with_value(data[b.undo.line - 1], b.undo.column, b.undo.width, b.undo.value);
        const Fields fields = numeric_fields(data, answers);
        const Outcome base = run(data, answers);
        ASSERT_EQ(base.status, 0) << b.name << ":\n" << base.transcript;
        const Signature s0 = signature_of(base);
        for (const Span& span : b.records) {
            for (int line = span.first; line <= span.last; ++line) {
                const auto it = fields.find(static_cast<std::size_t>(line - 1));
                if (it == fields.end()) continue;
                for (const Field& f : it->second) {
                    const std::string& text = data[line - 1];
                    const std::string typed = text.size() > static_cast<std::size_t>(f.column)
                                                  ? text.substr(f.column, f.width)
                                                  : std::string();
                    if (zero(typed)) continue;
                    for (const bool up : {true, false}) {
                        const std::string value = fitted(shifted(typed, up, f.whole), f.width);
                        if (value.empty()) continue;
                        Lines slip = data;
                        slip[line - 1] = with_value(text, f.column, f.width, value);
                        const std::string where = std::string(b.name) + " line " + std::to_string(line) +
                                                  ", columns " + std::to_string(f.column + 1) + "-" +
                                                  std::to_string(f.column + f.width) + ", " + typed + " -> " +
                                                  value + " (" + span.record + ")";
                        const Named* named = nullptr;
                        for (const Named& n : NAMED)
                            if (n.base == std::string(b.name) && n.line == line && n.column == f.column + 1 &&
                                n.up == up)
                                named = &n;
                        Outcome o = run(slip, answers, nullptr, true);
                        Kind kind = REFUSED;
                        if (o.status != 0) {
                            const std::string message = refusal_of(o.transcript);
                            EXPECT_EQ(o.status, 1) << where << ": " << o.fault;
                            EXPECT_TRUE(names_record(message, span.record)) << where << ":\n" << message;
                            EXPECT_TRUE(names_columns(message, f.column + 1, f.width) ||
                                        names_partner(message, span.record))
                                << where << ":\n"
                                << message;
                            EXPECT_EQ(named, nullptr) << where << ": refused, but listed as named";
                        } else if (!computed(accepted++)) {
                            complete = false;
                            continue;
                        } else {
                            o = run(slip, answers);
                            EXPECT_TRUE(o.status == 0 || o.status == 1) << where << ": " << o.fault;
                            const Signature s = signature_of(o);
                            if (s == s0)
                                kind = UNCHANGED;
                            else if (worse(s, s0))
                                kind = WORSE;
                            else if (o.transcript.find(LIGHT_CONCRETE) != std::string::npos)
                                kind = FLAGGED;
                            else
                                kind = NAMED_IN_GUIDE;
                            if (named != nullptr) {
                                EXPECT_NE(kind, UNCHANGED) << where << ": unchanged, but listed as named";
                                kind = NAMED_IN_GUIDE;
                                namedSeen.push_back(named);
                            } else {
                                EXPECT_NE(kind, NAMED_IN_GUIDE)
                                    << where << ": a result changed without a word";
                            }
                        }
                        for (const std::string& t : {o.transcript, o.report}) {
                            EXPECT_EQ(t.find("NaN"), std::string::npos) << where;
                            EXPECT_EQ(t.find("Inf"), std::string::npos) << where;
                        }
                        ++counts[span.record][kind];
                    }
                }
            }
        }
    }
    if (complete) {
        EXPECT_EQ(namedSeen.size(), std::size(NAMED)) << "a slip listed as named was not swept";
    }

    // The counts per record.
    std::cout << "decimal slips per record" << (complete ? "" : " (a part of the accepted ones computed)")
              << ":\n"
              << std::setw(8) << "record";
    for (const char* k : KIND_NAMES) std::cout << std::setw(11) << k;
    std::cout << "\n";
    std::array<int, KINDS> total{};
    for (const auto& [record, c] : counts) {
        std::cout << std::setw(8) << record;
        for (int k = 0; k < KINDS; ++k) {
            std::cout << std::setw(11) << c[k];
            total[k] += c[k];
        }
        std::cout << "\n";
    }
    std::cout << std::setw(8) << "all";
    for (int k = 0; k < KINDS; ++k) std::cout << std::setw(11) << total[k];
    std::cout << "\n";
}

}  // namespace
