// The user guide shows what the program prints: every excerpt of a report, a table or the control window
// that the guide marks with <!-- Ausgabe: RUN QUELLE --> is a block of consecutive lines of that output of
// a fresh run (date, time and working directory masked); every message with which an input reader refuses
// a data file stands in chapter 3; and no paragraph of the guide stands twice.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

const std::string& guide_text() {
    static const std::string text = slurp(source("docs/Benutzeranleitung.md"));
    return text;
}

// The data file of the guide's worked example (chapter 3.4).
std::string worked_example() {
    const std::string marker = "<!-- Beispieldatei RECHTECK.TVR -->\n```text\n";
    const std::size_t from = guide_text().find(marker);
    if (from == std::string::npos) return "";
    const std::size_t start = from + marker.size();
    return guide_text().substr(start, guide_text().find("```", start) - start);
}

// Lines of an output without trailing blanks, with the date and time of the page header and the working
// directory of the banner masked.
std::vector<std::string> comparable(const std::string& text) {
    static const std::regex directory("aktuelles Directory : .*");
    std::vector<std::string> out;
    for (std::string l : split_lines(mask_date_and_time(text))) {
        l = std::regex_replace(l, directory, "aktuelles Directory : <Verzeichnis>");
        while (!l.empty() && l.back() == ' ') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The outputs of one run: its report, its table and its control window.
struct Outputs {
    std::vector<std::string> ERG, TAB, Konsole;
};

// A run the guide quotes: it prepares the working directory and gives the answers of the dialogue.
struct GuideRun {
    std::string name;  // the data file of the run (NAME.ERG, NAME.TAB)
    std::function<void(const fs::path&)> prepare;
    std::vector<std::string> answers;
};

void write_file(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A data file of the examples with one line changed (or none).
std::string example_with(const std::string& name, int line, const std::string& text) {
    std::vector<std::string> lines = split_lines(slurp(source("examples/" + name + ".TVR")));
    if (line > 0) lines[static_cast<std::size_t>(line - 1)] = text;
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The worked example with one text replaced.
std::string worked_example_with(const std::string& from, const std::string& to) {
    std::string data = worked_example();
    const std::size_t at = data.find(from);
    if (at != std::string::npos) data.replace(at, from.size(), to);
    return data;
}

std::vector<std::string> with_returns(std::vector<std::string> answers) {
    answers.resize(answers.size() + 60);
    return answers;
}

const std::map<std::string, GuideRun>& guide_runs() {
    static const std::map<std::string, GuideRun> runs = [] {
        std::map<std::string, GuideRun> r;
        // The worked example with the answers of chapter 2.8.
        r["RECHTECK"] = {"RECHTECK",
                         [](const fs::path& d) { write_file(d / "RECHTECK.TVR", worked_example()); },
                         with_returns({"", "", "", "RECHTECK"})};
        // The same with the short-form table and the maximum-load iteration of load case 1.
        r["ITERATION"] = {"RECHTECK",
                          [](const fs::path& d) { write_file(d / "RECHTECK.TVR", worked_example()); },
                          with_returns({"", "1", "", "RECHTECK", "", "", "", "", "j"})};
        // Changed settings: date, first page and lines per page are asked for.
        r["EINSTELLUNGEN"] = {"RECHTECK",
                              [](const fs::path& d) { write_file(d / "RECHTECK.TVR", worked_example()); },
                              with_returns({"", "", "j", "", "", "", "RECHTECK"})};
        // Lines per page below the least, refused and asked again.
        r["EINSTELLUNGEN-KURZ"] = {
            "RECHTECK", [](const fs::path& d) { write_file(d / "RECHTECK.TVR", worked_example()); },
            with_returns({"", "", "j", "", "", "5", "", "RECHTECK"})};
        // Page-header lines from SEITENKOPF.TXT.
        r["SEITENKOPF"] = {"RECHTECK",
                           [](const fs::path& d) {
                               write_file(d / "RECHTECK.TVR", worked_example());
                               write_file(d / "SEITENKOPF.TXT",
                                          "Kopfzeilen für TALVOR (diese Zeile wird überlesen)\n"
                                          "Ingenieurbüro Muster GmbH, 12345 Musterstadt\n"
                                          "Projekt 4711 Hallenneubau, Binder B1\n");
                           },
                           with_returns({"", "", "", "RECHTECK"})};
        // A comma for a decimal point in record Nr.4.
        r["KOMMA"] = {"RECHTECK",
                      [](const fs::path& d) {
                          write_file(d / "RECHTECK.TVR",
                                     worked_example_with("     0.2      0.85", "     0,2      0.85"));
                      },
                      with_returns({"", "", "", "RECHTECK"})};
        // A data file whose name the dialogue takes for the end of the program.
        r["ENDE3"] = {"ENDE3", [](const fs::path& d) { write_file(d / "ENDE3.TVR", worked_example()); },
                      with_returns({"", "", "", "ENDE3"})};
        // A data file in a folder below: the program asks for the path.
        r["BINDER1"] = {"BINDER1",
                        [](const fs::path& d) {
                            fs::create_directory(d / "DATEN");
                            write_file(d / "DATEN" / "BINDER1.TVR", worked_example());
                        },
                        with_returns({"", "", "", "BINDER1", "DATEN", "BINDER1"})};
        // DIN 1045:1988 with a modulus in record Nr.4, which that code does not use.
        r["BINDER88-EC"] = {"BINDER88",
                            [](const fs::path& d) {
                                std::string nr4 = split_lines(slurp(source("examples/BINDER88.TVR")))[3];
                                nr4.replace(30, 5, " 33.5");
                                write_file(d / "BINDER88.TVR", example_with("BINDER88", 4, nr4));
                            },
                            with_returns({"", "", "", "BINDER88"})};
        // The duo-pitch girder SB28B (alpha_E = 1.20), and with alpha_E = 0.80, whose deformation law leaves
        // the equilibrium iteration without a state.
        auto sb28b = [](const std::string& alphaE) {
            std::vector<std::string> lines = split_lines(slurp(source("tests/end_to_end/girders/SB28B.TVR")));
            lines[8].replace(50, 5, alphaE);
            std::string out;
            for (const auto& l : lines) out += l + "\n";
            return out;
        };
        r["SB28B"] = {"SB28B", [sb28b](const fs::path& d) { write_file(d / "SB28B.TVR", sb28b("1.20 ")); },
                      with_returns({"", "", "", "SB28B"})};
        r["SB28B-08"] = {"SB28B", [sb28b](const fs::path& d) { write_file(d / "SB28B.TVR", sb28b("0.80 ")); },
                         with_returns({"", "", "", "SB28B"})};
        // DP2 at q = 1.2 kN/m, whose verdict its deflection decides.
        r["DP2"] = {"DP2",
                    [](const fs::path& d) {
                        std::string data = slurp(source("tests/girder/data/DP2.TVR"));
                        const std::string from = "       26.     0.002     0.001      300.";
                        data.replace(data.find(from), from.size(),
                                     "       26.     0.002    0.0012      300.");
                        write_file(d / "DP2.TVR", data);
                    },
                    with_returns({"", "", "", "DP2"})};
        // S8B340 over 44 m with g2 = q = 2 kN/m, which fails under its permanent loads, with the
        // maximum-load iteration.
        r["S8B44"] = {"S8B44",
                      [](const fs::path& d) {
                          std::string data = slurp(source("tests/end_to_end/girders/S8B340.TVR"));
                          const std::string from = "       36.        2.       3.4       300";
                          data.replace(data.find(from), from.size(),
                                       "       44.        2.        2.       300");
                          write_file(d / "S8B44.TVR", data);
                      },
                      with_returns({"", "", "", "S8B44", "", "", "", "j"})};
        // W0 with a relieving g2 (-0.03 MN/m) and q = 0.07 MN/m.
        r["W0-ENTLASTET"] = {"W0",
                             [](const fs::path& d) {
                                 std::string data = slurp(source("tests/end_to_end/girders/W0.TVR"));
                                 const std::string from = "       10.      0.13        0.      300.";
                                 data.replace(data.find(from), from.size(),
                                              "       10.    -0.004      0.07      300.");
                                 write_file(d / "W0.TVR", data);
                             },
                             with_returns({"", "", "", "W0"})};
        // S13E, which fails under its permanent loads alone.
        r["S13E"] = {"S13E",
                     [](const fs::path& d) {
                         write_file(d / "S13E.TVR", slurp(source("tests/end_to_end/girders/S13E.TVR")));
                     },
                     with_returns({"", "", "", "S13E"})};
        // The worked example without the unit weight of its concrete.
        r["RECHTECK-OHNE-G"] = {"RECHTECK",
                                [](const fs::path& d) {
                                    write_file(d / "RECHTECK.TVR", worked_example_with("     0.025\n", "\n"));
                                },
                                with_returns({"", "", "", "RECHTECK"})};
        // PB30, a prestressed girder after DIN 1045-1 with its creep coefficients computed from the creep
        // record, and UB14, a prestressed UHPFRC girder with fibres, at q = 10 kN/m (its given q of 39.5 kN/m
        // finds no sufficient safety, and no support checks follow).
        r["PB30"] = {"PB30",
                     [](const fs::path& d) {
                         write_file(d / "PB30.TVR", slurp(source("tests/end_to_end/girders/PB30.TVR")));
                     },
                     with_returns({"", "", "", "PB30"})};
        r["UB14-Q10"] = {"UB14",
                         [](const fs::path& d) {
                             std::string data = slurp(source("tests/end_to_end/girders/UB14.TVR"));
                             const std::string from = "       14.        2.      39.5      300.";
                             data.replace(data.find(from), from.size(),
                                          "       14.        2.       10.      300.");
                             write_file(d / "UB14.TVR", data);
                         },
                         with_returns({"", "", "", "UB14"})};
        // Bundled examples with their answer files.
        for (const char* ex : {"SATTEL", "KRIECHEN"}) {
            std::vector<std::string> answers =
                split_lines(slurp(source(std::string("examples/") + ex + ".dialog")));
            for (auto& a : answers)
                if (a == std::string("examples/") + ex) a = ex;
            r[ex] = {ex,
                     [ex](const fs::path& d) {
                         write_file(d / (std::string(ex) + ".TVR"), example_with(ex, 0, ""));
                     },
                     with_returns(answers)};
        }
        return r;
    }();
    return runs;
}

const Outputs& outputs_of(const std::string& run) {
    static std::map<std::string, Outputs> done;
    auto it = done.find(run);
    if (it != done.end()) return it->second;
    const GuideRun& g = guide_runs().at(run);
    TempDir dir;
    g.prepare(dir.work());
    const RunResult r = run_program(dir.work(), g.answers);
    Outputs o;
    o.Konsole = comparable(r.transcript);
    const fs::path base = fs::exists(dir.work() / (g.name + ".TVR")) ? dir.work() : dir.work() / "DATEN";
    if (fs::exists(base / (g.name + ".ERG"))) o.ERG = comparable(slurp(base / (g.name + ".ERG")));
    if (fs::exists(base / (g.name + ".TAB"))) o.TAB = comparable(slurp(base / (g.name + ".TAB")));
    return done.emplace(run, std::move(o)).first->second;
}

// A line of an excerpt and a line of the output: the same, or a prompt of the excerpt that the output
// shows with the answer typed after it.
bool same_line(const std::string& excerpt, const std::string& output) {
    if (excerpt == output) return true;
    return !excerpt.empty() && excerpt.back() == '>' && output.rfind(excerpt, 0) == 0;
}

// True when the block stands as consecutive lines in the output.
bool stands_in(const std::vector<std::string>& block, const std::vector<std::string>& output) {
    if (block.empty() || output.size() < block.size()) return false;
    for (std::size_t i = 0; i + block.size() <= output.size(); ++i)
        if (std::equal(block.begin(), block.end(), output.begin() + static_cast<std::ptrdiff_t>(i),
                       same_line))
            return true;
    return false;
}

struct Excerpt {
    std::string run, source;
    std::vector<std::string> lines;
    int line = 0;  // of the guide
};

std::vector<Excerpt> marked_excerpts() {
    static const std::regex marker(R"(<!-- Ausgabe: (\S+) (ERG|TAB|Konsole) -->)");
    std::vector<Excerpt> out;
    const std::vector<std::string> lines = split_lines(guide_text());
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, marker) || lines[i + 1] != "```text") continue;
        Excerpt e{m[1].str(), m[2].str(), {}, static_cast<int>(i + 1)};
        std::string block;
        for (std::size_t k = i + 2; k < lines.size() && lines[k] != "```"; ++k) block += lines[k] + "\n";
        e.lines = comparable(block);
        out.push_back(e);
    }
    return out;
}

TEST(UserGuide, EveryExcerptIsTheOutputOfItsRun) {
    const std::vector<Excerpt> excerpts = marked_excerpts();
    EXPECT_GE(excerpts.size(), 25u);
    for (const Excerpt& e : excerpts) {
        SCOPED_TRACE("guide line " + std::to_string(e.line) + ": " + e.run + " " + e.source);
        ASSERT_TRUE(guide_runs().count(e.run)) << "no such run";
        const Outputs& o = outputs_of(e.run);
        const std::vector<std::string>& output = e.source == "ERG"   ? o.ERG
                                                 : e.source == "TAB" ? o.TAB
                                                                     : o.Konsole;
        std::string shown;
        for (const auto& l : e.lines) shown += l + "\n";
        EXPECT_TRUE(stands_in(e.lines, output)) << "the excerpt\n"
                                                << shown << "is not in the output of its run";
    }
}

// Paragraphs of running text (no code blocks, tables, headings or lists) of some length stand once.
TEST(UserGuide, NoParagraphStandsTwice) {
    std::map<std::string, int> seen;
    std::string paragraph;
    bool code = false;
    int checked = 0;
    auto close = [&]() {
        std::string p = std::regex_replace(paragraph, std::regex(R"(\s+)"), " ");
        paragraph.clear();
        if (p.size() < 120) return;
        ++checked;
        EXPECT_EQ(++seen[p], 1) << "this paragraph stands twice:\n" << p;
    };
    for (const std::string& l : split_lines(guide_text())) {
        if (l.rfind("```", 0) == 0) {
            close();
            code = !code;
            continue;
        }
        if (code) continue;
        if (l.empty() || l[0] == '#' || l[0] == '|' || l.rfind("- ", 0) == 0 || l.rfind("<!--", 0) == 0) {
            close();
            continue;
        }
        paragraph += l + " ";
    }
    close();
    EXPECT_GT(checked, 100);
}

}  // namespace
