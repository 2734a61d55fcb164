// The program run as a user runs it: answers piped to standard input in a fresh directory, the transcript
// of the control window and the files left behind compared with what the dialogue must do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;
using namespace std::string_literals;
using talvor::testing::rtrim;

namespace {

const std::string BANNER = "         KIPPNACHWEIS PARALLELGURTIGER ODER SATTELDACHFÖRMIGER";
const std::string OLD = "alte Datei";

struct Case {
    const char* name;
    // Files present before the run: each holds OLD unless given as "NAME|line|line"; a name ending in
    // "/" is a directory.
    std::vector<std::string> files;
    std::vector<std::string> answers;  // then standard input ends
    // Whole lines (trailing blanks ignored) in this order; a trailing "..." matches the line's start.
    std::vector<std::string> inOrder;
    std::vector<std::string> absent;      // texts that appear nowhere in the transcript
    std::vector<std::string> once;        // texts that appear exactly once
    std::vector<std::string> created;     // files written by the run (an old one replaced)
    std::vector<std::string> notCreated;  // files that do not exist afterwards
    std::vector<std::string> untouched;   // files that still hold their old content
    // A data file was named but not computed (not found, a name too long, results that cannot be
    // written): exit status 1 as for a refused data file.
    bool computedNothing = false;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

bool line_matches(const std::string& line, const std::string& expected) {
    const std::string dots = "...";
    if (expected.size() >= dots.size() && expected.compare(expected.size() - 3, 3, dots) == 0)
        return line.rfind(expected.substr(0, expected.size() - 3), 0) == 0;
    return line == expected;
}

class Dialogue : public ::testing::TestWithParam<Case> {
  protected:
    TempDir dir_;
    fs::path work_ = dir_.work();
};

TEST_P(Dialogue, TranscriptAndFiles) {
    const Case& c = GetParam();
    for (const auto& entry : c.files) {
        // "NAME|line|line" gives the file these lines instead of the old content.
        std::size_t bar = entry.find('|');
        std::string f = entry.substr(0, bar);
        fs::path p = work_ / f;
        if (f.back() == '/') {
            fs::create_directories(p);
            continue;
        }
        fs::create_directories(p.parent_path());
        std::ofstream out(p);
        if (bar == std::string::npos) out << OLD << '\n';
        for (std::size_t at = bar; at != std::string::npos;) {
            std::size_t next = entry.find('|', at + 1);
            out << entry.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1)
                << '\n';
            at = next;
        }
    }
    RunResult r = run_program(work_, c.answers);
    for (auto& line : r.lines) line = rtrim(line);
    SCOPED_TRACE("transcript:\n" + r.transcript);

    // A data file that was opened is refused here (its content is no data file): exit status 1.
    const bool refused = r.transcript.find(" *** Fehlerhafte Datendatei *** ") != std::string::npos;
    EXPECT_EQ(r.status, refused || c.computedNothing ? 1 : 0);
    std::size_t last = r.lines.size();
    while (last > 0 && r.lines[last - 1].empty()) --last;
    ASSERT_GT(last, 0u);
    EXPECT_EQ(r.lines[last - 1], CLOSING);

    std::size_t at = 0;
    for (const auto& e : c.inOrder) {
        while (at < r.lines.size() && !line_matches(r.lines[at], e)) ++at;
        EXPECT_LT(at, r.lines.size()) << "missing, or out of order: [" << e << "]";
        ++at;
    }
    for (const auto& t : c.absent) EXPECT_EQ(count(r.transcript, t), 0u) << t;
    for (const auto& t : c.once) EXPECT_EQ(count(r.transcript, t), 1u) << t;
    for (const auto& f : c.created) {
        EXPECT_TRUE(fs::is_regular_file(work_ / f)) << f;
        EXPECT_NE(slurp(work_ / f), OLD + "\n") << f << " still holds its old content";
    }
    for (const auto& f : c.notCreated) EXPECT_FALSE(fs::exists(work_ / f)) << f;
    for (const auto& f : c.untouched) EXPECT_EQ(slurp(work_ / f), OLD + "\n") << f;
}

const std::string NOT_FOUND = "           im aktuellen Directory nicht gefunden";
// The refusal of a number of lines per page below the least (frame/report_frame.h).
const std::string LEAST_LINES[] = {
    " ------->  Mindestens 66 Zeilen pro Seite: so viele brauchen die längsten",
    "           Blöcke des Protokolls mit dem Seitenkopf"};
const std::string TOO_LONG = " ------->  Dateiname zu lang !!!";

// The data files here hold no data: each is refused, so its report is written (ending with the refusal)
// and no table is (nothing was computed; an old table goes).
const Case CASES[] = {
    {"DefaultFileMode",
     {"BALKEN.TVR", "BALKEN.ERG"},
     {"", "", "", "BALKEN"},
     {" aktuelles Directory : ...", BANNER, " --> KEINE zusätzliche Ergebnisausgabe in Tabellenkurzform",
      " --> Seitenvorschub erfolgt nach  66 Zeilen", " *****>> Eingabedatei BALKEN.TVR auf log. Kanalnr. 1",
      " *****>> Ausgabedatei BALKEN.ERG auf log. Kanalnr. 4",
      " ENDE der Berechnungen für Datendatei : BALKEN.TVR", " Soll ein weiteres Beispiel gerechnet werden?",
      CLOSING},
     {"Tabellendatei", "Kopfzeilen"},
     {},
     {"BALKEN.ERG"},
     {"BALKEN.TAB"},
     {"BALKEN.TVR"}},
    {"TableOnPositive",
     {"BALKEN.TVR"},
     {"", "5", "", "BALKEN"},
     {" --> Zusätzliche Ausgabe der Ergebnisse in Tabellen-Kurzform !",
      " *****>> Ausgabedatei BALKEN.ERG auf log. Kanalnr. 4",
      " *****>> Tabellendatei BALKEN.TAB auf log. Kanalnr. 9"},
     {},
     {},
     {"BALKEN.ERG"},
     {"BALKEN.TAB"},
     {}},
    {"TableOnNegative",
     {"BALKEN.TVR", "BALKEN.TAB"},
     {"", "-3", "", "BALKEN"},
     {" --> Zusätzliche Ausgabe der Ergebnisse in Tabellen-Kurzform !",
      " *****>> Tabellendatei BALKEN.TAB auf log. Kanalnr. 9"},
     {},
     {},
     {"BALKEN.ERG"},
     {"BALKEN.TAB"},
     {}},
    {"TableAnswerNotANumber",
     {"BALKEN.TVR"},
     {"", "x", "", "BALKEN"},
     {" --> KEINE zusätzliche Ergebnisausgabe in Tabellenkurzform"},
     {"Tabellendatei"},
     {},
     {"BALKEN.ERG"},
     {"BALKEN.TAB"},
     {}},
    {"ScreenMode",
     {"BALKEN.TVR"},
     {"b", "1", "BALKEN"},
     {" Die Extension  .TVR  darf nicht mit angegeben werden.",
      " *****>> Eingabedatei BALKEN.TVR auf log. Kanalnr. 1",
      " *****>> Tabellendatei BALKEN.TAB auf log. Kanalnr. 9",
      " ENDE der Berechnungen für Datendatei : BALKEN.TVR"},
     {"Folgende Einstellungen", "Ausgabedatei"},
     {},
     {},
     {"BALKEN.ERG", "BALKEN.TAB"},
     {}},
    // An answer that ends the run while a data file of that name exists: the file is not computed, which
    // the run says, with exit status 1.
    {"EndAnswerUpperCase",
     {"ENDE.TVR"},
     {"", "", "", "ENDE"},
     {" ------->  Die Antwort ENDE beendet das Programm;",
      "           die Datendatei ENDE.TVR wird nicht gerechnet.", CLOSING},
     {"Eingabedatei"},
     {},
     {},
     {},
     {},
     true},
    {"EndAnswerLowerCase",
     {},
     {"", "", "", "ende"},
     {CLOSING},
     {"Eingabedatei", "Die Antwort"},
     {},
     {},
     {},
     {}},
    {"EndAnswerLonger",
     {"endex.tvr"},
     {"", "", "", "endex"},
     {" ------->  Die Antwort endex beendet das Programm;",
      "           die Datendatei endex.tvr wird nicht gerechnet.", CLOSING},
     {"Eingabedatei"},
     {},
     {},
     {},
     {},
     true},
    {"EndAnswerEmpty", {}, {"", "", "", ""}, {CLOSING}, {"Eingabedatei", " ------->  DATEI"}, {}, {}, {}, {}},
    // Blanks before the name count as little as blanks after it: the data file is found; blanks alone end
    // the run as an empty answer does.
    {"BlanksBeforeAndAfterTheName",
     {"BALKEN.TVR"},
     {"", "", "", "  BALKEN   "},
     {" *****>> Eingabedatei BALKEN.TVR auf log. Kanalnr. 1"},
     {" ------->  DATEI"},
     {},
     {"BALKEN.ERG"},
     {},
     {}},
    {"EndAnswerBlanks",
     {},
     {"", "", "", "      "},
     {CLOSING},
     {"Eingabedatei", " ------->  DATEI"},
     {},
     {},
     {},
     {}},
    {"EndeIsAName",
     {},
     {"", "", "", "Ende", "", ""},
     {" ------->  DATEI  Ende.TVR", NOT_FOUND, " PFADNAMEN eingeben >",
      " Drücken der RETURN-Taste heisst Programmende ! >", CLOSING},
     {"Eingabedatei"},
     {},
     {},
     {},
     {},
     true},
    {"PathDialogueAndRememberedPath",
     {"DATEN/BALKEN.TVR", "DATEN/TRAEGER.TVR"},
     {"", "", "", "BALKEN", "DATEN", "BALKEN", "j", "", "", "", "TRAEGER", ""},
     {" ------->  DATEI  BALKEN.TVR", NOT_FOUND, " *****>> Eingabedatei DATEN/BALKEN.TVR auf log. Kanalnr. 1",
      " *****>> Ausgabedatei DATEN/BALKEN.ERG auf log. Kanalnr. 4",
      " ENDE der Berechnungen für Datendatei : DATEN/BALKEN.TVR", BANNER,
      " *****>> Eingabedatei DATEN/TRAEGER.TVR auf log. Kanalnr. 1",
      " *****>> Ausgabedatei DATEN/TRAEGER.ERG auf log. Kanalnr. 4"},
     {},
     {NOT_FOUND},
     {"DATEN/BALKEN.ERG", "DATEN/TRAEGER.ERG"},
     {"BALKEN.ERG", "TRAEGER.ERG"},
     {}},
    // A data file with the extension in lower case, as files copied from other systems often are: found
    // when there is no upper-case one, and the result and table files take the same case.
    {"LowerCaseExtension",
     {"balken.tvr"},
     {"", "1", "", "balken"},
     {" *****>> Eingabedatei balken.tvr auf log. Kanalnr. 1",
      " *****>> Ausgabedatei balken.erg auf log. Kanalnr. 4",
      " *****>> Tabellendatei balken.tab auf log. Kanalnr. 9",
      " ENDE der Berechnungen für Datendatei : balken.tvr"},
     {"nicht gefunden"},
     {},
     {"balken.erg"},
     {"balken.ERG", "balken.TAB", "balken.tab"},
     {"balken.tvr"}},
    {"BothExtensionCasesUpperWins",
     {"BALKEN.TVR", "BALKEN.tvr"},
     {"", "1", "", "BALKEN"},
     {" *****>> Eingabedatei BALKEN.TVR auf log. Kanalnr. 1",
      " *****>> Ausgabedatei BALKEN.ERG auf log. Kanalnr. 4",
      " *****>> Tabellendatei BALKEN.TAB auf log. Kanalnr. 9"},
     {"BALKEN.tvr"},
     {},
     {"BALKEN.ERG"},
     {"BALKEN.erg", "BALKEN.tab", "BALKEN.TAB"},
     {"BALKEN.TVR", "BALKEN.tvr"}},
    {"LowerCaseExtensionByPathAndRememberedPath",
     {"DATEN/balken.tvr", "DATEN/traeger.tvr"},
     {"", "", "", "balken", "DATEN", "balken", "j", "", "", "", "traeger", ""},
     {" ------->  DATEI  balken.TVR", NOT_FOUND, " *****>> Eingabedatei DATEN/balken.tvr auf log. Kanalnr. 1",
      " *****>> Ausgabedatei DATEN/balken.erg auf log. Kanalnr. 4", BANNER,
      " *****>> Eingabedatei DATEN/traeger.tvr auf log. Kanalnr. 1",
      " *****>> Ausgabedatei DATEN/traeger.erg auf log. Kanalnr. 4"},
     {},
     {NOT_FOUND},
     {"DATEN/balken.erg", "DATEN/traeger.erg"},
     {"DATEN/balken.ERG", "DATEN/traeger.ERG"},
     {}},
    // A folder under the name of the data file is no data file: the message says that it is a folder (it
    // said "nicht gefunden"), and the path dialogue reaches the file in another folder.
    {"FolderUnderTheName",
     {"BALKEN.TVR/", "DATEN/BALKEN.TVR"},
     {"", "", "", "BALKEN", "DATEN", "BALKEN", ""},
     {" ------->  DATEI  BALKEN.TVR", "           ist ein Verzeichnis, keine Datendatei",
      " PFADNAMEN eingeben >DATEN", " *****>> Eingabedatei DATEN/BALKEN.TVR auf log. Kanalnr. 1"},
     {"nicht gefunden"},
     {},
     {"DATEN/BALKEN.ERG"},
     {},
     {}},
    {"FolderUnderTheLowerCaseName",
     {"balken.tvr/"},
     {"", "", "", "balken", "", ""},
     {" ------->  DATEI  balken.tvr", "           ist ein Verzeichnis, keine Datendatei",
      " Drücken der RETURN-Taste heisst Programmende ! >", CLOSING},
     {"nicht gefunden", "Eingabedatei"},
     {},
     {},
     {},
     {},
     true},
    {"PathAndNameTooLong",
     {"ABCDEFGHIJKLMNOPQRST/BALKEN12.TVR"},
     {"", "", "", "BALKEN12", "ABCDEFGHIJKLMNOPQRST", "BALKEN12"},
     {NOT_FOUND, TOO_LONG, BANNER},
     {"Eingabedatei"},
     {},
     {},
     {},
     {},
     true},
    // A name whose full name does not fit is refused before any file is looked at: cut to 32
    // characters it would open another file and write the results over a third one.
    {"NameTooLongRefusedBeforeSearch",
     {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234.T", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12.ERG"},
     {"", "", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
     {TOO_LONG, BANNER},
     {"Eingabedatei", "nicht gefunden"},
     {},
     {},
     {},
     {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12.ERG"},
     true},
    // A remembered path that makes the next name too long is refused, and the path dialogue still lets
    // the user reach the file.
    {"RememberedPathTooLongForNextName",
     {"ABCDEFGHIJKLMNOPQRST/B.TVR", "ABCDEFGHIJKLMNOPQRST/BALKEN12.TVR", "X/BALKEN12.TVR"},
     {"", "", "", "B", "ABCDEFGHIJKLMNOPQRST", "B", "j", "", "", "", "BALKEN12", "X", "BALKEN12"},
     {" *****>> Eingabedatei ABCDEFGHIJKLMNOPQRST/B.TVR auf log. Kanalnr. 1", TOO_LONG,
      " ------->  DATEI  BALKEN12.TVR", " *****>> Eingabedatei X/BALKEN12.TVR auf log. Kanalnr. 1"},
     {},
     {},
     {"ABCDEFGHIJKLMNOPQRST/B.ERG", "X/BALKEN12.ERG"},
     {},
     {}},
    {"PageHeaderFile",
     {"SEITENKOPF.TXT|x|A|B"},
     {},
     {" aktuelles Directory : ...", " *****>> Kopfzeilen von Eingabedatei  SEITENKOPF.TXT  gelesen", BANNER},
     {},
     {},
     {},
     {},
     {}},
    {"SettingsDialogue",
     {"BALKEN.TVR"},
     {"", "", "j", "", "", "1234", "BALKEN", ""},
     {" Drücken der RETURN-Taste heisst NEIN ! >j", " DATUM :>", " Nummer der Anfangsseite eingeben!",
      " Anzahl der Zeilen pro Seite = 66",
      " Jede andere positive Zahl ab 66 ist die neue Zeilenanzahl :>1234",
      " Die DATEN werden von einer DATENDATEI der Form  xxxxxxxxx.TVR eingelesen.",
      " *****>> Ausgabedatei BALKEN.ERG auf log. Kanalnr. 4"},
     {},
     {},
     {"BALKEN.ERG"},
     {},
     {}},
    // Lines per page below the least the report is made for (5 gave pages of 12 to 55 lines): refused, and
    // asked again.
    {"LinesPerPageBelowTheLeast",
     {"BALKEN.TVR"},
     {"", "", "j", "", "", "5", "65", "66", "BALKEN", ""},
     {" Jede andere positive Zahl ab 66 ist die neue Zeilenanzahl :>5", LEAST_LINES[0], LEAST_LINES[1],
      " Anzahl der Zeilen pro Seite = 66", " Jede andere positive Zahl ab 66 ist die neue Zeilenanzahl :>65",
      LEAST_LINES[0], LEAST_LINES[1], " Jede andere positive Zahl ab 66 ist die neue Zeilenanzahl :>66",
      " NAME DER EINGABEDATEI >BALKEN", " *****>> Ausgabedatei BALKEN.ERG auf log. Kanalnr. 4", CLOSING},
     {},
     {},
     {"BALKEN.ERG"},
     {},
     {}},
    // The yes/no questions take an answer of blanks alone as <RETURN> (a space bar pressed by mistake), and
    // any other character as yes, also after blanks: the settings and a further example.
    {"BlankAnswersAreNo",
     {"BALKEN.TVR"},
     {"", "", " ", "BALKEN", "  "},
     {" Drücken der RETURN-Taste heisst NEIN ! >", " NAME DER EINGABEDATEI >BALKEN",
      " Soll ein weiteres Beispiel gerechnet werden?",
      " Ein beliebiges Zeichen außer Leerzeichen bedeutet JA", " <RETURN> heißt  PROGRAMM beenden!  :>",
      CLOSING},
     {"DATUM :>"},
     {BANNER, "Soll ein weiteres Beispiel"},
     {"BALKEN.ERG"},
     {},
     {}},
    {"AnswersWithBlanksBeforeAreYes",
     {"BALKEN.TVR"},
     {"", "", " j", "", "", "", "BALKEN", "  n"},
     {" Drücken der RETURN-Taste heisst NEIN ! > j", " DATUM :>", " NAME DER EINGABEDATEI >BALKEN",
      " <RETURN> heißt  PROGRAMM beenden!  :>  n", BANNER, " NAME DER EINGABEDATEI >", CLOSING},
     {},
     {"Soll ein weiteres Beispiel"},
     {"BALKEN.ERG"},
     {},
     {}},
    {"InputEndsAtOnce", {"BALKEN.TVR"}, {}, {BANNER, CLOSING}, {"Eingabedatei"}, {}, {}, {"BALKEN.ERG"}, {}},
    {"InputEndsInSettings",
     {"BALKEN.TVR"},
     {"", "", "j"},
     {" DATUM :>", " Anzahl der Zeilen pro Seite = 66", " NAME DER EINGABEDATEI >", CLOSING},
     {"Eingabedatei"},
     {},
     {},
     {},
     {}},
    {"InputEndsInPathDialogue",
     {},
     {"", "", "", "BALKEN"},
     {NOT_FOUND, " PFADNAMEN eingeben >", CLOSING},
     {"Eingabedatei"},
     {},
     {},
     {},
     {},
     true},
    // A result or table file that cannot be created: a framed message and a fresh start of the example,
    // never a run that looks successful.
    {"ResultFileCannotBeCreated",
     {"BALKEN.TVR", "BALKEN.ERG/"},
     {"", "", "", "BALKEN"},
     {" *****>> Ausgabedatei BALKEN.ERG auf log. Kanalnr. 4",
      " ------->  DATEI                        BALKEN.ERG kann nicht angelegt werden", BANNER, CLOSING},
     {"ENDE der Berechnungen"},
     {},
     {},
     {},
     {},
     true},
    // The table file is tested before the result file is emptied: the previous report stays.
    {"TableFileCannotBeCreated",
     {"BALKEN.TVR", "BALKEN.ERG", "BALKEN.TAB/"},
     {"", "7", "", "BALKEN"},
     {" *****>> Tabellendatei BALKEN.TAB auf log. Kanalnr. 9",
      " ------->  DATEI                        BALKEN.TAB kann nicht angelegt werden", BANNER, CLOSING},
     {"ENDE der Berechnungen"},
     {},
     {},
     {},
     {"BALKEN.ERG"},
     true},
    // A name holding a NUL or another control character is not found, whatever the system would make of
    // it: the file the name starts with is neither read nor written over by the report.
    {"NulInTheNameFindsNoFile",
     {"B.TVR"},
     {"", "", "", "B.TVR\0x"s},
     {" ------->  DATEI  B.TVR...", NOT_FOUND, " PFADNAMEN eingeben >", CLOSING},
     {"Eingabedatei", "Ausgabedatei"},
     {},
     {},
     {"B.ERG"},
     {"B.TVR"},
     true},
    {"ControlCharacterInTheNameFindsNoFile",
     {"B\x01.TVR"},
     {"", "", "", "B\x01"},
     {NOT_FOUND, CLOSING},
     {"Eingabedatei"},
     {},
     {},
     {"B\x01.ERG"},
     {"B\x01.TVR"},
     true},
    // A name typed in Latin-1 finds the file of that name; the results take its name, and the control
    // window shows it as text.
    {"NameTypedInLatin1",
     {"Tr\xe4ger.TVR"},
     {"", "", "", "Tr\xe4ger"},
     {" NAME DER EINGABEDATEI >Träger", " *****>> Eingabedatei Träger.TVR auf log. Kanalnr. 1",
      " *****>> Ausgabedatei Träger.ERG auf log. Kanalnr. 4",
      " ENDE der Berechnungen für Datendatei : Träger.TVR"},
     {"nicht gefunden"},
     {},
     {"Tr\xe4ger.ERG"},
     {"Träger.ERG"},
     {"Tr\xe4ger.TVR"}},
};

INSTANTIATE_TEST_SUITE_P(Run, Dialogue, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The result and table files are never the data file, nor each other: a result or table name that leads
// to the data file or to the existing report is refused before any file is emptied, and every file keeps
// its content: a hard link as a name the file system takes for another output, a symbolic link as a link,
// which the results are never written through.
struct LinkCase {
    const char* name;
    const char* link;    // the file name that is a link
    const char* target;  // the file it leads to
    bool hard;
    bool table;        // the table file is asked for
    const char* full;  // the name in the refusal
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class OutputLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OutputLink, IsRefusedAndNothingIsEmptied) {
    const LinkCase& c = GetParam();
    TempDir dir;
    const fs::path work = dir.work();
    for (const char* f : {"BALKEN.TVR", "BALKEN.ERG"}) std::ofstream(work / f) << OLD << '\n';
    fs::remove(work / c.link);
    if (c.hard)
        fs::create_hard_link(work / c.target, work / c.link);
    else
        fs::create_symlink(c.target, work / c.link);

    RunResult r = run_program(work, {"", c.table ? "7" : "", "", "BALKEN"});
    SCOPED_TRACE("transcript:\n" + r.transcript);
    const std::string refusal = " ------->  DATEI                        " + std::string(c.full) +
                                (c.hard ? " kann nicht angelegt werden" : " ist ein symbolischer Link;");
    EXPECT_EQ(count(r.transcript, refusal), 1u);
    EXPECT_EQ(count(r.transcript, "ENDE der Berechnungen"), 0u);
    EXPECT_EQ(r.status, 1);  // the data file was not computed
    for (const char* f : {"BALKEN.TVR", "BALKEN.ERG"}) EXPECT_EQ(slurp(work / f), OLD + "\n") << f;
}

const LinkCase LINKS[] = {
    {"ResultSymlinkToData", "BALKEN.ERG", "BALKEN.TVR", false, false, "BALKEN.ERG"},
    {"ResultHardLinkToData", "BALKEN.ERG", "BALKEN.TVR", true, false, "BALKEN.ERG"},
    {"TableSymlinkToData", "BALKEN.TAB", "BALKEN.TVR", false, true, "BALKEN.TAB"},
    {"TableHardLinkToData", "BALKEN.TAB", "BALKEN.TVR", true, true, "BALKEN.TAB"},
    {"TableSymlinkToResult", "BALKEN.TAB", "BALKEN.ERG", false, true, "BALKEN.TAB"},
    {"TableLinkLeadingNowhere", "BALKEN.TAB", "FEHLT/BALKEN.TAB", false, true, "BALKEN.TAB"},
};

INSTANTIATE_TEST_SUITE_P(Run, OutputLink, ::testing::ValuesIn(LINKS),
                         [](const ::testing::TestParamInfo<LinkCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace

namespace {

// The maximum-load question of BINDER88 (its ninth answer) and the question whether to stop after every
// step that a yes asks next: an answer of blanks alone is no, as <RETURN> (a blank counted as yes and
// started the iteration, where the guide said any character); a character after blanks is yes.
TEST(YesNoAnswers, BlanksAloneAreNoAtTheMaximumLoadQuestion) {
    const struct {
        const char* answer;
        bool iterated;
    } cases[] = {{" ", false}, {"   ", false}, {"", false}, {" j", true}, {"n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.answer + "]");
        TempDir dir;
        fs::create_directory(dir.work() / "examples");
        fs::copy_file(source("examples/BINDER88.TVR"), dir.work() / "examples" / "BINDER88.TVR");
        std::vector<std::string> answers = split_lines(slurp(source("examples/BINDER88.dialog")));
        answers.resize(60);
        answers[8] = c.answer;
        answers[9] = " ";  // not stopping after every step
        const RunResult r = run_program(dir.work(), answers);
        EXPECT_EQ(r.status, 0) << r.transcript;
        EXPECT_EQ(count(r.transcript, "Soll die max. Traglast berechnet werden ?"), 1u);
        EXPECT_EQ(
            count(r.transcript, " Drücken der RETURN-Taste ohne Eingabe oder nur Leerzeichen heisst NEIN !"),
            c.iterated ? 2u : 1u);
        EXPECT_EQ(count(r.transcript, "Soll nach jedem Iterationsschritt angehalten werden ?"),
                  c.iterated ? 1u : 0u);
        EXPECT_EQ(count(r.transcript, "Für weiteren Iterationsschritt"), 0u);
        const std::string report = slurp(dir.work() / "examples" / "BINDER88.ERG");
        EXPECT_EQ(count(report, "ITERATION DES BIEGEMOMENTS") > 0, c.iterated);
    }
}

}  // namespace
