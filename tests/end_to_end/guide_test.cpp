// The user guide and the program agree: every record an input message cites ("siehe Benutzeranleitung
// Kap. 3,Nr.4") has its section in chapter 3 of docs/Benutzeranleitung.md, and the complete data file the
// guide builds up record by record reads without an input error.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"
#include "frame/faulty_line.h"

using namespace talvor::e2e;

namespace {

// The string literals of a C++ source, with literals that follow each other with nothing but blanks and
// comments between them joined into one, as the compiler joins them: a message layout split over several
// source lines reads as one text.
std::vector<std::string> joined_literals(const std::string& src) {
    std::vector<std::string> out;
    bool joinable = false;  // only blanks and comments since the last literal
    std::size_t i = 0;
    const std::size_t n = src.size();
    while (i < n) {
        const char c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            std::size_t end = src.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (c == 'R' && i + 1 < n && src[i + 1] == '"') {
            // Raw literal R"delim( ... )delim".
            std::size_t open = src.find('(', i + 2);
            std::string close(1, ')');
            close.append(src, i + 2, open - i - 2);
            close.push_back('"');
            std::size_t end = src.find(close, open);
            std::string text = src.substr(open + 1, end - open - 1);
            if (joinable && !out.empty())
                out.back() += text;
            else
                out.push_back(text);
            i = end + close.size();
            joinable = true;
        } else if (c == '"') {
            std::string text;
            for (++i; i < n && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < n) ++i;
                text.push_back(src[i]);
            }
            ++i;
            if (joinable && !out.empty())
                out.back() += text;
            else
                out.push_back(text);
            joinable = true;
        } else if (c == '\'') {
            // A character literal.
            for (++i; i < n && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            ++i;
            joinable = false;
        } else {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') joinable = false;
            ++i;
        }
    }
    return out;
}

// A chapter reference of an input message: the chapter number comes from the I2 item (or is written out),
// then the record as the message prints it ("Nr.4.1", "Nr.K11", "Nr.8b"); "nach Nr.8" as older messages
// wrote it is read too.
const std::regex& reference_pattern() {
    static const std::regex re(
        R"(Kap\.(?:' I2 '| ?(\d+))\s*,\s*((?:nach\s+)?Nr\.[0-9A-Za-z]+(?:\.[0-9]+)*))");
    return re;
}

struct References {
    std::set<std::string> records;  // "Nr.4.1", "Nr.8b", ...
    int citations = 0;              // every "Kap." in a message text
    int matched = 0;                // those the pattern understood
    std::vector<std::string> unmatched;
};

// Every chapter reference the program can print, from the message layouts in its sources.
References program_references() {
    References r;
    for (const char* dir :
         {"platform", "frame", "materials", "section", "torsion", "girder", "checks", "plots", "run"}) {
        const fs::path root = source(dir);
        if (!fs::is_directory(root)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            for (const std::string& text : joined_literals(slurp(e.path()))) {
                for (std::size_t at = text.find("Kap."); at != std::string::npos;
                     at = text.find("Kap.", at + 1))
                    ++r.citations;
                for (std::sregex_iterator m(text.begin(), text.end(), reference_pattern()), end; m != end;
                     ++m) {
                    ++r.matched;
                    if ((*m)[1].matched && (*m)[1].str() != "3") r.unmatched.push_back(m->str());
                    r.records.insert(std::regex_replace((*m)[2].str(), std::regex(R"(\s+)"), " "));
                }
                if (text.find("Kap.") != std::string::npos && !std::regex_search(text, reference_pattern()))
                    r.unmatched.push_back(text);
            }
        }
    }
    return r;
}

// Chapter 3 of the guide: from its heading to the next chapter.
std::string guide_chapter_3() {
    const std::string guide = slurp(source("docs/Benutzeranleitung.md"));
    const std::size_t from = guide.find("\n## Kap. 3 ");
    if (from == std::string::npos) return "";
    const std::size_t to = guide.find("\n## ", from + 1);
    return guide.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The headings of a markdown text below the chapter level.
std::vector<std::string> section_headings(const std::string& text) {
    std::vector<std::string> headings;
    for (const std::string& line : split_lines(text))
        if (line.rfind("###", 0) == 0) headings.push_back(line);
    return headings;
}

// True when `heading` names the record: "Nr.4" is not found in "Nr.4.1", nor "Nr.1" in "Nr.10".
bool names_record(const std::string& heading, const std::string& record) {
    for (std::size_t at = heading.find(record); at != std::string::npos; at = heading.find(record, at + 1)) {
        const std::size_t after = at + record.size();
        const unsigned char prev = at == 0 ? ' ' : static_cast<unsigned char>(heading[at - 1]);
        const bool before_ok = !std::isalnum(prev) && prev != '.';
        const bool after_ok =
            after == heading.size() || !(std::isalnum(static_cast<unsigned char>(heading[after])) ||
                                         (heading[after] == '.' && after + 1 < heading.size() &&
                                          std::isdigit(static_cast<unsigned char>(heading[after + 1]))));
        if (before_ok && after_ok) return true;
    }
    return false;
}

TEST(UserGuide, HasTheSectionOfEveryRecordTheMessagesCite) {
    // The messages print the chapter number of the input description; the guide's input chapter is 3.
    EXPECT_EQ(talvor::INPUT_CHAPTER, 3);
    const References refs = program_references();
    // Every citation is one the pattern reads: a message written another way would escape this test.
    EXPECT_EQ(refs.citations, refs.matched);
    for (const auto& u : refs.unmatched)
        ADD_FAILURE() << "a chapter reference this test does not read: " << u;
    // The scan sees the records it must see (a broken scan would pass vacuously).
    for (const char* known :
         {"Nr.2", "Nr.3", "Nr.4", "Nr.4.1", "Nr.7a", "Nr.8b", "Nr.10", "Nr.K11", "Nr.K12"})
        EXPECT_TRUE(refs.records.count(known)) << known;

    const std::string chapter = guide_chapter_3();
    ASSERT_FALSE(chapter.empty()) << "docs/Benutzeranleitung.md has no \"## Kap. 3\"";
    const std::vector<std::string> headings = section_headings(chapter);
    for (const std::string& record : refs.records) {
        bool found = false;
        for (const auto& h : headings) found = found || names_record(h, record);
        EXPECT_TRUE(found) << "chapter 3 of the guide has no section heading for \"" << record << "\"";
    }
}

TEST(UserGuide, CitesOnlyReferencesTheProgramPrints) {
    const References refs = program_references();
    const std::string guide = slurp(source("docs/Benutzeranleitung.md"));
    static const std::regex cited(R"(Kap\. 3,\s*((?:nach\s+)?Nr\.[0-9A-Za-z]+(?:\.[0-9]+)*))");
    int seen = 0;
    for (std::sregex_iterator m(guide.begin(), guide.end(), cited), end; m != end; ++m, ++seen)
        EXPECT_TRUE(refs.records.count((*m)[1].str())) << "the guide cites " << m->str();
    EXPECT_GT(seen, 10);
}

// The data file that chapter 3 builds up record by record, marked in the guide by an HTML comment.
TEST(UserGuide, WorkedExampleReadsWithoutInputError) {
    const std::string guide = slurp(source("docs/Benutzeranleitung.md"));
    const std::string marker = "<!-- Beispieldatei RECHTECK.TVR -->\n```text\n";
    const std::size_t from = guide.find(marker);
    ASSERT_NE(from, std::string::npos);
    const std::size_t start = from + marker.size();
    const std::string data = guide.substr(start, guide.find("```", start) - start);

    TempDir dir;
    std::ofstream(dir.work() / "RECHTECK.TVR", std::ios::binary) << data;
    RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "RECHTECK"});
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.transcript.find(" ***> "), std::string::npos);
    EXPECT_EQ(r.transcript.find("Fehlerhafte Datendatei"), std::string::npos);
    EXPECT_EQ(r.transcript.find("UNSYMMETRISCH"), std::string::npos);
    // Both load cases reach the given-load pass of the girder analysis.
    std::size_t pairs = 0;
    for (const auto& line : r.lines) pairs += line == " ABLAUFKONTROLLE : BERECHNUNG EINGEGEBENER LASTFALL";
    EXPECT_EQ(pairs, 2u);
    const std::string report = slurp(dir.work() / "RECHTECK.ERG");
    for (const char* block : {"PROTOKOLL DER EINGABEWERTE", "BETON-WERKSTOFFVERHALTEN FÜR  C 35/ 45",
                              "KOORDINATEN UND QUERSCHNITTE DER NICHT VORGESPANNTEN BEWEHRUNG",
                              "TORSIONSBEWEHRUNG", "ITERATIONSSCHRANKEN"})
        EXPECT_NE(report.find(block), std::string::npos) << block;
}

}  // namespace

namespace {

// The texts of a message layout: its quoted strings, with a doubled quote read as one.
std::vector<std::string> layout_texts(const std::string& layout) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i] != '\'') continue;
        std::string t;
        for (++i; i < layout.size(); ++i) {
            if (layout[i] == '\'') {
                if (i + 1 < layout.size() && layout[i + 1] == '\'') {
                    t.push_back('\'');
                    ++i;
                    continue;
                }
                break;
            }
            t.push_back(layout[i]);
        }
        texts.push_back(t);
    }
    return texts;
}

std::string squeezed(const std::string& s) {
    std::string t = std::regex_replace(s, std::regex(R"(\s+)"), " ");
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Every message with which the input readers refuse a data file (the messages that cite a record of
// chapter 3) stands in chapter 3 of the guide: each of its texts, blanks squeezed.
TEST(UserGuide, ChapterThreeHoldsEveryRefusalMessage) {
    const std::string chapter = squeezed(guide_chapter_3());
    int messages = 0;
    for (const char* dir : {"run", "frame", "materials"}) {
        for (const auto& e : fs::recursive_directory_iterator(source(dir))) {
            if (e.path().extension() != ".cpp") continue;
            for (const std::string& layout : joined_literals(slurp(e.path()))) {
                if (layout.find("Kap.") == std::string::npos || layout.find("siehe") == std::string::npos)
                    continue;
                ++messages;
                // Each text of the message, without the chapter reference and its pieces (checked by the
                // tests above). A message whose second line names the cause among several stands in the guide
                // with its headline and a table of those lines.
                for (const std::string& text : layout_texts(layout)) {
                    const std::string t = squeezed(text);
                    if (t.size() < 8 || t.rfind("siehe", 0) == 0 || t.find("Kap.") != std::string::npos ||
                        t.front() == ',')
                        continue;
                    EXPECT_NE(chapter.find(t), std::string::npos)
                        << e.path().filename().string() << ": chapter 3 lacks \"" << t << "\"";
                }
            }
        }
    }
    EXPECT_GT(messages, 30);
}

}  // namespace

namespace {

// Every source text of the program, literals joined as the compiler joins them.
std::string program_texts() {
    std::string all;
    for (const char* dir : {"run", "frame", "materials", "section", "torsion", "girder", "checks"})
        for (const auto& e : fs::recursive_directory_iterator(source(dir)))
            if (e.path().extension() == ".cpp")
                for (const std::string& text : joined_literals(slurp(e.path()))) all += text + "\n";
    return all;
}

// Section 4.7 of the guide lists the messages of a calculation with cause and remedy: each of these, as the
// program prints it (the text stands in a layout of the sources), has its row there.
TEST(UserGuide, SectionFourSevenListsTheMessagesOfTheCalculation) {
    const std::string guide = slurp(source("docs/Benutzeranleitung.md"));
    const std::size_t from = guide.find("\n### 4.7 Meldungen der Berechnung");
    ASSERT_NE(from, std::string::npos);
    const std::string section = guide.substr(from, guide.find("\n### ", from + 1) - from);
    const std::string program = program_texts();
    for (const char* message :
         {"*** Abbruch bei Symmetriekontrolle in >SYMTRI< ***",
          ": kein Polynom erfüllt die Annahmeregeln ***",
          "gewählt im Bereich der Werte nach dem Integral mit sin²(pi*x/L)",
          "keines bleibt im Bereich der Werte; gewählt nach der Fläche", "Korrektur nicht erfolgreich!",
          "*****> ACHTUNG: GZT wird überschritten! <*****", "ist kleiner Eins oder fast Eins",
          "ist kleiner oder fast Eins", "Nachiteration nach 20 Schritten abgebrochen",
          "' nach DIN 13.2.4 ' 'ist zu gross !!'", "IST GRÖSSER ALS GRENZMOMENT",
          "der Arbeitslinie für Verformungen", "' % GRÖSSER'", "   mit Hyperbel-Verlauf und f_cm",
          "( **> Für VRd,c ist der kleinere Wert von Sig,cd und 0.2fcd maßgebend. <** )",
          "** vereinfachte Berechnung für Druckstrebenwinkel Theta=45°;cot(Theta)=1 **",
          "*** Nachweise für Torsion mit dem gerade ermittelten cot(Theta) =",
          "***> Der Träger versagt bereits unter ständiger Last allein <***"}) {
        std::string text = message;
        EXPECT_NE(program.find(text), std::string::npos) << "the program prints no \"" << text << "\"";
        // In the guide the texts of a layout stand joined: ' nach DIN 13.2.4 ' 'ist zu gross !!'.
        for (std::size_t q = text.find("' '"); q != std::string::npos; q = text.find("' '")) text.erase(q, 3);
        if (!text.empty() && text.front() == '\'') text.erase(0, 1);
        if (!text.empty() && text.back() == '\'') text.pop_back();
        EXPECT_NE(section.find(text), std::string::npos) << "section 4.7 lacks \"" << text << "\"";
    }
}

}  // namespace
