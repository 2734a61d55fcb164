// Set-up of the girder-analysis tests: a whole data file read through the input (records Nr.1 to Nr.10
// and the first load-case record pair) into the main program's arrays and records, then the girder
// analysis run as a whole (STEUKI) or stage by stage on its context. The report goes to unit 4 with 66
// lines a page, the control window is scripted, the pictures stay in memory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "girder/analysis/girder_analysis.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/records.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "plots/records.h"
#include "run/input_reader.h"
#include "run/load_cases.h"
#include "section/equilibrium.h"
#include "section/records.h"
#include "support/input_fixture.h"
#include "support/lines.h"
#include "torsion/records.h"

namespace talvor::testing {

// A T-beam with parallel chords: flange 1.00 x 0.18 m, web 0.30 m, 1.00 m deep; C30/37 after DIN EN
// 1992-1-1 with its self weight; 4 bars d25 below, 2 d12 in the flange, B500. Span 14 m under g2 = 4 and
// q = 3 kN/m, pre-deflection L/300 and pre-twist 0.005 rad. KEH 1 gives MN, 2 kN; K12 replaces the load
// record.
inline Lines t_beam(int KEH, const std::string& K12 = "") {
    const bool kN = KEH == 2;
    return {"Plattenbalken 100/18 + 30/82, C30/37, 4 d25 unten, 2 d12 oben",
            kN ? "         8         6         0         0    0    2         0    0    0"
               : "         8         6         0         0    0    1         0    0    0",
            "     -0.15        1.     -0.15      0.18      -0.5      0.18      -0.5        0.",
            "       0.5        0.       0.5      0.18      0.15      0.18      0.15        1.",
            kN ? "      3037 1     0.2      0.85    0    0    0    0    0    0       25."
               : "      3037 1     0.2      0.85    0    0    0    0    0    0     0.025",
            "",
            "",
            "     -0.09      0.95        25     -0.03      0.95        25",
            "      0.03      0.95        25      0.09      0.95        25",
            "      -0.4      0.04        12       0.4      0.04        12",
            "",
            kN ? " 200000000    500000    525000" : "    200000       500       525",
            "",
            "         0         0         0",
            !K12.empty() ? K12
            : kN         ? "       14.        4.        3.      300.     0.005"
                         : "       14.     0.004     0.003      300.     0.005"};
}

// A duo-pitch rectangle 0.30 m wide, 0.80 m high at the ends and 1.20 m at midspan (bottom edge level),
// C35/45 after DIN EN 1992-1-1 with its self weight; 4 bars d25 at the bottom, 2 d12 below the top edge.
// Span 16 m under g2 = 3 and q = 2 kN/m, pre-deflection L/300. STKR is the choice of the critical
// section (columns 71-75 of record Nr.2).
inline Lines duo_pitch(int KEH, const std::string& STKR = "   1.", const std::string& K12 = "") {
    const bool kN = KEH == 2;
    return {"Satteldach-Rechteck 30/80/120, C35/45, 4 d25 unten, 2 d12 oben",
            std::string(kN ? "         4         6         0         1    0    2         0    0    0"
                           : "         4         6         0         1    0    1         0    0    0") +
                STKR,
            "     -0.15       1.2     -0.15       0.4      0.15       0.4      0.15       1.2",
            "     -0.15       1.2     -0.15        0.      0.15        0.      0.15       1.2",
            kN ? "      3545 1     0.2      0.85    0    0    0    0    0    0       25."
               : "      3545 1     0.2      0.85    0    0    0    0    0    0     0.025",
            "",
            "",
            "     -0.09      1.15        25     -0.03      1.15        25",
            "      0.03      1.15        25      0.09      1.15        25",
            "     -0.09      0.45        12      0.09      0.45        12",
            "     -0.09      1.15     -0.03      1.15      0.03      1.15      0.09      1.15",
            "     -0.09      0.05      0.09      0.05",
            "",
            kN ? " 200000000    500000    525000" : "    200000       500       525",
            "",
            "         0         0         0",
            !K12.empty() ? K12
            : kN         ? "       16.        3.        2.      300."
                         : "       16.     0.003     0.002      300."};
}

// A rectangle 0.40 x 1.60 m of a concrete with a linear law whose initial tangent is the state-I modulus
// (special concrete after DIN EN 1992-1-1, given polynomial sigma/fcm = 0.8 eps [per mille] with fcm 40
// and Ecm 32 GPa), no self weight, no bars, one centric tendon of 2 MN at (0, 0.80): the whole section
// stays compressed. MN. K12 is the load record.
inline Lines linear_rectangle(const std::string& K12) {
    return {"Rechteck 40/160, zentrisches Spannglied, lineare Arbeitslinie",
            "         4         0         1         0    0    1         0    0    0",
            "      -0.2       1.6      -0.2        0.       0.2        0.       0.2       1.6",
            "     -3240 1     0.2      0.85    0    0    0    0    0    0        0.",
            "       32.       40.       32.        2.        0.        0.        0.        1.",
            "                 0.8                  0.                  0.                  0.",
            "                 0.8                  0.                  0.                  0.",
            "     0.025    -0.002   -0.0035     0.025    -0.002   -0.0035         0",
            "",
            "        0.       0.8       20.        2.",
            "",
            "    195000      1500      1770",
            "",
            "         0         0         0",
            K12};
}

// The elastic rectangle 0.10 x 1.20 m over 50 m in kN (EIz = 2000 kNm^2, GIt = 3158.26 kNm^2), a centric
// tendon and the load-case record K12.
inline Lines elastic_rectangle(const std::string& tendon, const std::string& K12) {
    return {"Elastisches Rechteck 10/120, L = 50 m",
            "         4         0         1         0    0    2         0    0    0   0.   0.",
            "     -0.05       1.2     -0.05        0.      0.05        0.      0.05       1.2",
            "    -1000. 1     0.2      0.85  30.   0.   0.   0.   1.   1.",
            "       90.      100.       30.        2.        0.        0.        0.        1.",
            "                  1.               -0.25                  0.                  0.",
            "                 0.3                  0.                  0.                  0.",
            "     0.025    -0.002    -0.002     0.025    -0.002   -0.0035",
            "",
            tendon,
            "",
            "195000000.  1500000.  1770000.",
            "",
            "         0         0         0",
            K12};
}

// The data file of a bundled example under examples/.
inline Lines bundled_example(const std::string& name) {
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/examples/" + name + ".TVR");
    Lines l;
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
}

// A data file of tests/girder/data.
inline Lines girder_data(const std::string& name) {
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/tests/girder/data/" + name + ".TVR");
    Lines l;
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
}

class GirderTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        reset_girder_records();
        reset_section_records();
        reset_torsion_records();
        // What a search along the load direction found (a test's stand-in for the equilibrium sets it).
        LOAD_DIRECTION = LoadDirection{};
        graphics::reset();
        screen::reset_overrides();
        CONTRL = Contrl{};
        QWPLOT = Qwplot{};
        QWPLOT.PLOPIX = 672;
        QWPLOT.PLOPIY = 463;
        QWPLOT.PLOYU = 494;
        // The window geometry of a screen 680 pixels wide, for the picture of the critical section.
        MDINIT = Mdinit{};
        MDINIT.WINB = MDINIT.WINBA = 680;
        MDINIT.WINH = 997;
        MDINIT.WINX = MDINIT.WINXA = 539;
        MDINIT.WINY = 5;
        WINSET = Winset{};
        WINSET.FENHH = 997;
        WINSET.DPXF = 8;
        WINSET.DPYV = 49;
        WINSET.DPYF = 8;
        WINSET.DPYC = 31;
        graphics::open_frame(CONTRL.CTRL_MDI, 539, 5, 680, 981, "Darstellung der Berechnungsergebnisse");
        A = std::make_unique<MainArrays>();
        g.reset();
    }
    void TearDown() override {
        g.reset();
        graphics::reset();
        screen::reset_overrides();
        InputTest::TearDown();
    }

    // Reads the data file and its first load-case record pair as the main program does, with the result
    // unit on page 1 and the report lines of the input forgotten.
    void input(const Lines& lines) {
        data(lines);
        int DINPLO = 0, IZ = 0, KEC = 0;
        float PHIEFF = 0.0f;
        Chars<32> LEGBKL;
        DATTVR(NH, *A, DINPLO, LEGBKL, IZ, KDIN, KPHI, KEC, PHIEFF, KOTO.KOPFST);
        ASSERT_GT(EINAUS.KRW, 0) << "the data file is refused";
        int LZA = 0, LI = 0, LM = 0;
        ASSERT_EQ(read_load_case_pair(STEU.LZA, KDIN, LZA, LI, LM), LoadPair::Read);
        STEU.LZA = LZA;
        STEU.LI = LI;
        STEU.LM = LM;
        KPHI = 0;
        from = report().size();
        windowFrom = window().size();
    }

    // The context of one call, made on first use.
    GirderAnalysis& call() {
        if (!g)
            g = std::make_unique<GirderAnalysis>(A->outline, A->bars, A->tendons, NH, A->fit, A->dist,
                                                 A->plot, ZZ, ZLKRI, U2, T2, BMG1, BMG2, BMG1KS, KDIN, KPHI,
                                                 1, KOTO.KOPFST);
        return *g;
    }
    // Runs the stages from `first` up to (without) the first stage in `stops`, or to the end of the call;
    // returns the stage where it stopped.
    Stage stages(Stage first, std::initializer_list<Stage> stops) {
        GirderAnalysis& c = call();
        Stage s = first;
        for (int n = 0; n < 1000 && s != Stage::Return; ++n) {
            for (Stage stop : stops)
                if (s == stop) return s;
            ++c.visits[static_cast<int>(s)];
            s = c.dispatch(s);
        }
        return s;
    }
    // Answers of the control window for what follows; the control window starts empty again.
    void script(Lines lines) {
        answers(std::move(lines));
        windowFrom = 0;
    }
    // The whole girder analysis with these answers on the control window.
    void steuki(Lines lines = {}) {
        script(std::move(lines));
        STEUKI(A->outline, A->bars, A->tendons, NH, A->fit, A->dist, A->plot, ZZ, ZLKRI, U2, T2, BMG1, BMG2,
               BMG1KS, KDIN, KPHI, 1, KOTO.KOPFST);
    }

    // The report lines written since the input, without trailing blanks.
    Lines analysis() const {
        Lines l;
        for (std::size_t i = from; i < report().size(); ++i) l.push_back(rtrim(report()[i]));
        return l;
    }
    // The control-window lines written since the input or the last script.
    Lines window_since() const {
        Lines w = window();
        return Lines(w.begin() + static_cast<std::ptrdiff_t>(std::min(windowFrom, w.size())), w.end());
    }
    // True when a line of these holds the text.
    static bool has(const Lines& lines, const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // True when the lines hold this block of consecutive lines.
    static bool has_block(const Lines& lines, const Lines& block) {
        if (block.empty() || lines.size() < block.size()) return block.empty();
        for (std::size_t i = 0; i + block.size() <= lines.size(); ++i)
            if (std::equal(block.begin(), block.end(), lines.begin() + static_cast<std::ptrdiff_t>(i)))
                return true;
        return false;
    }
    // The index of the first line that holds the text; the number of lines when there is none.
    static std::size_t index_of(const Lines& lines, const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    }
    // The first line that holds the text; empty when there is none.
    static std::string line_with(const Lines& lines, const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return l;
        return "";
    }

    std::unique_ptr<MainArrays> A;
    std::unique_ptr<GirderAnalysis> g;
    int NH = 0, KDIN = 0, KPHI = 0;
    float ZZ = 0, ZLKRI = 0, U2 = 0, T2 = 0, BMG1 = 0, BMG2 = 0, BMG1KS = 0;
    std::size_t from = 0, windowFrom = 0;
};

}  // namespace talvor::testing
