// Texts of the tests: lists of lines and data lines built from fixed-column fields.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace talvor::testing {

using Lines = std::vector<std::string>;

// The lists one after the other.
inline Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A data line of 10-column fields, each text right-aligned in its field.
inline std::string fields(std::initializer_list<const char*> values) {
    std::string line;
    for (const char* v : values) {
        std::string f(v);
        line += std::string(10 - f.size(), ' ') + f;
    }
    return line;
}

// A data line of numbers, each written as %g right-aligned in a field of its own width.
inline std::string fields(std::initializer_list<std::pair<double, int>> values) {
    std::string s;
    char buf[32];
    for (const auto& [v, w] : values) {
        std::snprintf(buf, sizeof buf, "%*g", w, v);
        s += buf;
    }
    return s;
}

// A data line of numbers, each written as %g right-aligned in a field of 10 columns.
inline std::string f10(std::initializer_list<double> values) {
    std::string s;
    char buf[32];
    for (double v : values) {
        std::snprintf(buf, sizeof buf, "%10g", v);
        s += buf;
    }
    return s;
}

// The note the faulty-line echo ends with while the lines of an earlier record were counted by fields of
// the data file: the record, its lines ("3 Zeilen") and the count fields with their places.
inline Lines counted_note(const std::string& record, const std::string& lines, const std::string& fields) {
    return {" ***> Hinweis: Satz " + record + " umfasst " + lines + ", gezählt nach", "      " + fields + ".",
            "      Fehlt dort eine Zeile oder steht eine zu viel, gehört die Zeile oben",
            "      zu einem anderen Satz, siehe Benutzeranleitung Abschnitt 3.2 <***", ""};
}

// The note the faulty-line echo ends with after a record whose presence a switch field decided: the record
// and the switch with its value and place.
inline Lines switched_note(const std::string& record, const std::string& field) {
    return {" ***> Hinweis: Satz " + record + " wird gelesen, geschaltet durch", "      " + field + ".",
            "      Fehlt er oder steht eine Zeile zu viel, gehört die Zeile oben",
            "      zu einem anderen Satz, siehe Benutzeranleitung Abschnitt 3.2 <***", ""};
}

// The line without trailing blanks (and without the carriage return of a DOS line end).
inline std::string rtrim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace talvor::testing
