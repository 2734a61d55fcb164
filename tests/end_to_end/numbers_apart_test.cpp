// Two numbers of a report or a table never run into each other: every reviewed report and table of the
// tests, and the reports and tables of the bundled examples with the maximum-load iteration, are read line
// by line for two numeric fields that touch.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

// Where two numbers of a line meet, the characters around the meeting point; empty where none meet.
// A reader sees two numbers run together where a number with a point or an exponent is followed at once by
// a minus sign and a digit or a point ("28.00-1000.00"), where one run of digits holds a second point
// ("5.60099999.000000"), or where an exponent goes on with a digit or a point ("8.2E+068184736."). Texts
// that hold digits so but are one item are no meeting: dates, the clause numbers of a reference
// ("Abschnitt 9.2.3", "DIN 13.2.4", "(NA.6.28.1)"). Integers that touch an integer, or a number after them,
// show nothing a reader could tell from one number and are not seen here; hyphenated code names such as
// "1992-1-1" hold no point and are not taken either.
//
// Most lines hold no meeting at all: a plain scan for what every meeting holds (a minus sign between a digit
// or point and a digit or point, a point, digits and a second point before a digit, or an exponent that goes
// on) lets only the others through to the regular expressions, which took most of the time of this test.
// The masking of the single items only takes matches away ('#' is none of the characters of a meeting).
bool may_hold_a_meeting(const std::string& line) {
    const auto digit = [&line](std::size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
    const auto digit_or_point = [&line, &digit](std::size_t i) {
        return digit(i) || (i < line.size() && line[i] == '.');
    };
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
        const char c = line[i];
        if (c == '-' && digit_or_point(i - 1) && digit_or_point(i + 1)) return true;
        if ((c == 'E' || c == 'D') && digit(i - 1) && (line[i + 1] == '-' || line[i + 1] == '+') &&
            digit(i + 2) && digit(i + 3) && digit_or_point(i + 4))
            return true;
    }
    for (std::size_t i = line.find('.'); i != std::string::npos; i = line.find('.', i + 1)) {
        std::size_t j = i + 1;
        while (digit(j)) ++j;
        if (j > i + 1 && j < line.size() && line[j] == '.' && digit(j + 1)) return true;
    }
    return false;
}

std::string meeting_of_numbers(const std::string& line) {
    if (!may_hold_a_meeting(line)) return "";
    static const std::regex single_items(R"(\b\d{1,2}\.\d{1,2}\.\d{4}\b)"
                                         R"(|\b(Abschnitt|DIN|Tabelle|Tab\.|Gl\.|Kap\.) \d{1,2}(\.\d{1,2})+)"
                                         R"(|[A-Za-z]\.\(?\d{1,2}(\.\d{1,2})+)");
    static const std::regex meeting(R"((\d\.\d*|\d[ED][-+]\d\d)-[\d.]|\.\d+\.\d|\d[ED][-+]\d\d[\d.])");
    const std::string masked = std::regex_replace(line, single_items, "#");
    std::smatch m;
    if (!std::regex_search(masked, m, meeting)) return "";
    const std::size_t from = static_cast<std::size_t>(m.position(0));
    return masked.substr(from > 8 ? from - 8 : 0, m.length(0) + 16);
}

// Every line of the file where two numbers meet, as "file:line: text".
void add_meetings(const fs::path& file, const std::string& text, std::vector<std::string>& found) {
    const std::vector<std::string> lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!meeting_of_numbers(lines[i]).empty())
            found.push_back(file.filename().string() + ":" + std::to_string(i + 1) + ": " + lines[i]);
}

TEST(NumbersApart, LintTellsNumbersThatMeetFromTextsWithDigits) {
    const char* meet[] = {
        "      Biegung EIz   11.2722 -151.8329  708.3934-1422.3767 1281.8160 -427.2720",
        "                   1      -0.2000     0.4500      20.0  5.60099999.000000",
        "       0.50  58120.  1.0000    1.0000    7698. 8.2E+068184736.  1.0000    1.0000",
        "       angepasstes Betonalter in Tagen :   28.00-1000.00",
        "     Sigma,d = 1.697E+04-3.942E+06",
        "   .5000.2500",
        "   7698.-12.",
    };
    for (const char* line : meet) EXPECT_NE(meeting_of_numbers(line), "") << line;
    const char* apart[] = {
        "      Kippnachweis für Betonträger                               DATUM 15.12.2026",
        "      Plattenbalken C30/37 nach DIN EN 1992-1-1, Stützweite 20,0 m, B500B",
        "     ************* Werkstoffverhalten nach DIN EN 1992-1-1:2011-01 *************",
        "                      BETON-WERKSTOFFVERHALTEN FÜR  C 30/ 37",
        "     Elastizitätsmodul Ecm = 1.00 * 32.84E+03 / 1.50 = 21.89E+03 MN/m^2",
        "                   Druckseite   ec2u = -3.50E-03    ec1u = -3.50E-03",
        "     Sigma,d = 1.697E+04  3.942E+06 -5.088E+08 -1.864E+11 (Parabel-Rechteck,fcd)",
        "      >>> Die HORIZONTALE VERFORMUNG wird auf L/100. ( 0.200 m) begrenzt.",
        "      Biegemoment aus Eigenlast bei L/2 =  0.712500 MNm",
        "      Berechnung der Querschnittswerte in Schnitten 0 - 0,5*L",
        "      1 - 10  E-Modul = 2.000E+05,    fyk = 5.000E+02, ftk = 5.400E+02 [MN/m**2]",
        "                maximaler Bügelabstand Uk/8 = 0.107 m  nach Abschnitt 9.2.3",
        "                Bügelabstand Uk/8 = 0.340 m nach DIN 13.2.4 ist zu gross !!",
        "     mit  min rho,w = 1.6*1.31 o/oo   nach DIN 13.2.3(5) und Tab. 29",
        "                                            T_Rd,sy = 0.048992 MNm    (NA.6.28.1)",
        "                             TRd,sy = 0.148977 MNm   Gl.(NA.6.28.1)",
        "                         UHFB-Richtlinie 22.12.2022",
        "      Stahl nach Nr.7a, Nr.8b, Bereiche 1-3 und 0,5-1,0",
        "         fyd = 5.000E+02 / 1.15 = 4.348E+02 MN/m**2, Fliessdehnung = 2.17 o/oo",
    };
    for (const char* line : apart) EXPECT_EQ(meeting_of_numbers(line), "") << line;
}

TEST(NumbersApart, NoTwoNumbersMeetInAnyReviewedReportOrTable) {
    std::vector<std::string> found;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(source("tests"))) {
        if (!e.is_regular_file() || e.path().extension() == ".pictures") continue;
        const std::string path = e.path().generic_string();
        if (path.find("/golden/") == std::string::npos) continue;
        add_meetings(e.path(), slurp(e.path()), found);
        ++files;
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// The bundled examples with the maximum-load iteration: their dialogue answers with "j" for the maximum-
// load question of every load case (the answer lines counted from 0, the settings and the name first).
struct MaximumLoadRun {
    const char* name;
    std::vector<std::size_t> yes;
};

TEST(NumbersApart, NoTwoNumbersMeetInTheMaximumLoadRunsOfTheExamples) {
    const MaximumLoadRun runs[] = {
        {"BINDER88", {8}}, {"KRIECHEN", {14, 26}}, {"KRIECHZ", {14}}, {"SATTEL", {8}},
        {"SPANNTR", {14}}, {"TBALKEN", {8, 14}},   {"UHFBKR", {14}},  {"UHFBTR", {8}},
    };
    std::vector<std::string> found;
    for (const MaximumLoadRun& run : runs) {
        SCOPED_TRACE(run.name);
        TempDir dir;
        fs::create_directory(dir.work() / "examples");
        fs::copy_file(source(std::string("examples/") + run.name + ".TVR"),
                      dir.work() / "examples" / (std::string(run.name) + ".TVR"));
        std::vector<std::string> answers =
            split_lines(slurp(source(std::string("examples/") + run.name + ".dialog")));
        answers.resize(60);
        for (std::size_t k : run.yes) answers[k] = "j";
        const RunResult r = run_program(dir.work(), answers);
        EXPECT_EQ(r.status, 0) << r.transcript;
        // Every maximum-load question was answered yes: the iteration ran for every load case.
        EXPECT_EQ(count(r.transcript, "Soll die max. Traglast berechnet werden ?"), run.yes.size());
        EXPECT_EQ(count(r.transcript, "Jedes beliebige andere Zeichen heisst Ja >: j\n Soll nach jedem"),
                  run.yes.size());
        for (const char* ext : {".ERG", ".TAB"}) {
            const fs::path file = dir.work() / "examples" / (std::string(run.name) + ext);
            if (fs::exists(file)) add_meetings(file, slurp(file), found);
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
