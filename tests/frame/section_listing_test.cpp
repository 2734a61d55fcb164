/*
 * Checks XYAUSG, which writes a table of section corners beside its bars and tendons to the report
 * and advances EINAUS.KSU by the lines it uses. run() sets the DIMS counts before each call. IST 1
 * lists NB corners under the outline head, and IST 0 lists ND corners under the compression-body
 * head. The exact-layout tests compare whole records. ArrangementAndLineCount reduces each listing
 * to tokens with shape() and checks where rows, page breaks and the two-column tendon block fall,
 * together with the final KSU.
 */
#include "frame/section_listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frame/records.h"
#include "platform/record_io.h"
#include "support/units_fixture.h"

using namespace talvor;

namespace {

// Corners, bars and tendons in arrays of the program's sizes.
struct State {
    FVec<float, 25> xd, yd;
    FVec<float, 50> xf, yf, ff, xv, yv, fv, zv;
};

class Xyausg : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        // Every case starts with 10 lines used, so the expected KSU values read as 10 plus the
        // lines written.
        EINAUS.NRS = 1;
        EINAUS.KSU = 10;
        DIMS = Dims{};
        EINH = Einh{};
        EINH.KEH = 2;
        EINH.NDK = "kN";
        // Generic values: every entry is told apart by its index.
        for (int k = 1; k <= 25; ++k) {
            // No entry is zero or repeated, so no row of the generic cases looks empty or like
            // another row.
            s.xd(k) = 0.01f * k;
            s.yd(k) = 0.5f;
        }
        for (int k = 1; k <= 50; ++k) {
            s.xf(k) = 0.02f * k;
            s.yf(k) = 0.05f;
            s.ff(k) = 2.0e-4f;
            s.xv(k) = 0.03f * k;
            s.yv(k) = 0.7f;
            s.fv(k) = 1.5e-4f;
            s.zv(k) = 100.0f + k;
        }
    }

    // The section of the exact-layout cases.
    void small_section() {
        // The areas are given in m² and print in cm²: 3.14e-4 prints as 3.14 and 9.8e-5 as 0.98.
        const float xd[] = {-0.3f, 0.3f, 0.1f, -0.1f}, yd[] = {0.0f, 0.0f, 0.15f, 0.8f};
        for (int k = 1; k <= 4; ++k) {
            s.xd(k) = xd[k - 1];
            s.yd(k) = yd[k - 1];
        }
        const float xf[] = {-0.25f, 0.25f}, ff[] = {3.14e-4f, 2.01e-4f};
        for (int k = 1; k <= 2; ++k) {
            s.xf(k) = xf[k - 1];
            s.yf(k) = 0.05f;
            s.ff(k) = ff[k - 1];
        }
        const float xv[] = {-0.05f, 0.05f, 0.0f}, yv[] = {0.72f, 0.72f, 0.6f},
                    fv[] = {1.5e-4f, 1.5e-4f, 9.8e-5f};
        for (int k = 1; k <= 3; ++k) {
            s.xv(k) = xv[k - 1];
            s.yv(k) = yv[k - 1];
            s.fv(k) = fv[k - 1];
        }
    }
    // The same forces in either unit: 0.2055 MN prints with six decimals as 0.205500, and 205.5 kN
    // with three as 205.500.
    void set_forces(bool mn) {
        EINH.KEH = mn ? 1 : 2;
        EINH.NDK = mn ? "MN" : "kN";
        const float mn_forces[] = {0.2055f, 0.2055f, 0.13425f}, kn_forces[] = {205.5f, 205.5f, 134.25f};
        for (int k = 1; k <= 3; ++k) s.zv(k) = mn ? mn_forces[k - 1] : kn_forces[k - 1];
    }

    // nb is the corner count for IST 1, nd for IST 0, nf the bar count and nv the tendon count.
    void run(int ist, int nb, int nd, int nf, int nv) {
        DIMS.NB = nb;
        DIMS.ND = nd;
        DIMS.NF = nf;
        DIMS.NV = nv;
        XYAUSG(ist, s.xd, s.yd, s.xf, s.yf, s.ff, s.xv, s.yv, s.fv, s.zv);
    }

    State s;
};

// The listing in short: H head of the table, S head of the tendon block, # page break with its header,
// - empty line, c3 corner 3 alone, c3b3 corner beside bar, c6t1 corner beside tendon, b11 bar alone,
// t5 tendon alone, p1/7 tendon pair, r13 last tendon in the right column.
std::string shape(const std::vector<std::string>& recs) {
    std::string result;
    auto add = [&](const std::string& t) { result += (result.empty() ? "" : " ") + t; };
    for (std::size_t i = 0; i < recs.size();) {
        const std::string& line = recs[i];
        // "1" is the page eject followed by the seven-line page header, so eight records are
        // skipped; a header without an eject spans seven.
        if (line == "1" || line.find("SEITE") != std::string::npos) {
            add("#");
            i += line == "1" ? 8 : 7;
            continue;
        }
        // "SPANNBEWEHRUNG" does not contain "BEWEHRUNGEN", hence the two searches; each head spans
        // five records.
        if (line.find("BEWEHRUNGEN") != std::string::npos ||
            line.find("SPANNBEWEHRUNG") != std::string::npos) {
            add(line.find("SPANN") != std::string::npos ? "S" : "H");
            i += 5;
            continue;
        }
        std::istringstream in(line);
        std::vector<std::string> t;
        for (std::string w; in >> w;) t.push_back(w);
        // The right-column tendon of the two-column block starts after 46 blanks, and a tendon
        // below the corners after 34, so 40 tells them apart.
        const std::size_t lead = line.find_first_not_of(' ');
        switch (t.size()) {
            case 0:
                add("-");
                break;
            case 3:
                add("c" + t[0]);
                break;
            case 4:
                add("b" + t[0]);
                break;
            case 5:
                add((lead >= 40 ? "r" : "t") + t[0]);
                break;
            case 7:
                add("c" + t[0] + "b" + t[3]);
                break;
            case 8:
                add("c" + t[0] + "t" + t[3]);
                break;
            case 10:
                add("p" + t[0] + "/" + t[5]);
                break;
            default:
                add("?" + line);
        }
        ++i;
    }
    return result;
}

// "c1b1 c2b2 ..." for k = first..last.
std::string seq(const std::string& a, const std::string& b, int first, int last, int offset = 0) {
    // seq("c", "t", 6, 8, -5) gives "c6t1 c7t2 c8t3", and seq("p", "/", 1, 6, 6) gives "p1/7 ...
    // p6/12".
    std::string r;
    for (int k = first; k <= last; ++k)
        r += (r.empty() ? "" : " ") + a + std::to_string(k) +
             (b.empty() ? "" : b + std::to_string(k + offset));
    return r;
}

const std::vector<std::string> HEAD_MN = {
    "         BETONQUERSCHNITT         BEWEHRUNGEN",
    "",
    "         I    y(I)    z(I)        I    y(I)    z(I)    A(I)     P_o(I)",
    "              [m]     [m]              [m]     [m]    [cm^2]     [MN]",
    "",
};

}  // namespace

// Bars stand beside corners 1 and 2, corner 3 stands alone and the single tendon sits beside
// corner 4; KSU grows by 5 head lines, 4 rows and 1 empty line.
TEST_F(Xyausg, OutlineWithBarsAndATendonBesideTheLastCorner) {
    small_section();
    set_forces(true);
    run(1, 4, 0, 2, 1);
    std::vector<std::string> expected = HEAD_MN;
    for (const char* line : {
             "         1  -0.300   0.000        1  -0.250   0.050    3.14",
             "         2   0.300   0.000        2   0.250   0.050    2.01",
             "         3   0.100   0.150",
             "         4  -0.100   0.800        1  -0.050   0.720    1.50   0.205500",
             "",
         })
        expected.push_back(line);
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 10);
}

TEST_F(Xyausg, CompressionBodyWithTwoColumnTendonBlockInBothForceUnits) {
    struct {
        bool mn;
        std::string unit, pair, last;
    } cases[] = {
        {false, "kN", "      1  -0.050   0.720   1.50   205.500      2   0.050   0.720   1.50   205.500",
         "                                              3   0.000   0.600   0.98   134.250"},
        {true, "MN", "      1  -0.050   0.720   1.50  0.205500      2   0.050   0.720   1.50  0.205500",
         "                                              3   0.000   0.600   0.98  0.134250"},
    };
    for (auto& c : cases) {
        SetUp();
        small_section();
        set_forces(c.mn);
        // The head check gives 57 + 1 corner + 5 = 63, within the page; only corner 1 is listed
        // because IST 0 uses ND = 1.
        EINAUS.KSU = 57;  // the head fits; the three tendons after it do not
        run(0, 9, 1, 2, 3);
        const auto& r = report();
        // The records are 5 head lines, 2 rows plus an empty line, the eject with the 7-line
        // header, the 5-line block head, 2 tendon rows and the closing empty line.
        ASSERT_EQ(r.size(), 5u + 3 + 8 + 5 + 2 + 1) << c.unit;
        EXPECT_EQ(r[0], "         BETONDRUCKKÖRPER         BEWEHRUNGEN");
        EXPECT_EQ(r[3], "              [m]     [m]              [m]     [m]    [cm^2]     [" + c.unit + "]");
        EXPECT_EQ(r[5], "         1  -0.300   0.000        1  -0.250   0.050    3.14");
        EXPECT_EQ(r[6], "                                  2   0.250   0.050    2.01");
        EXPECT_EQ(r[7], "");
        EXPECT_EQ(r[8], "1");  // page break before the tendon block
        const std::vector<std::string> block(r.begin() + 16, r.end());
        const std::vector<std::string> expected = {
            "      SPANNBEWEHRUNG",
            "",
            "      I    y(I)    z(I)   A(I)    P_o(I)      I    y(I)    z(I)   A(I)    P_o(I)",
            "           [m]     [m]   [cm^2]    [" + c.unit + "]            [m]     [m]   [cm^2]    [" +
                c.unit + "]",
            "",
            c.pair,
            c.last,
            "",
        };
        EXPECT_EQ(block, expected) << c.unit;
        // After the break KSU restarts at 7 for the header, then adds the block head, the pair
        // row, the last row and the empty line.
        EXPECT_EQ(EINAUS.KSU, 7 + 5 + 1 + 1 + 1) << c.unit;
        EXPECT_EQ(recio::diagnostics().carriageViolations, 0);
    }
}

TEST_F(Xyausg, WithoutBarsTheTendonsStandBesideTheCornersInBothForceUnits) {
    struct {
        bool mn;
        std::vector<std::string> rows;
    } cases[] = {
        {true,
         {"         1  -0.300   0.000        1  -0.050   0.720    1.50   0.205500",
          "         2   0.300   0.000        2   0.050   0.720    1.50   0.205500",
          "                                  3   0.000   0.600    0.98   0.134250", ""}},
        {false,
         {"         1  -0.300   0.000        1  -0.050   0.720    1.50    205.500",
          "         2   0.300   0.000        2   0.050   0.720    1.50    205.500",
          "                                  3   0.000   0.600    0.98    134.250", ""}},
    };
    for (auto& c : cases) {
        SetUp();
        small_section();
        set_forces(c.mn);
        run(1, 2, 0, 0, 3);
        const auto& r = report();
        ASSERT_EQ(r.size(), 9u);
        EXPECT_EQ(std::vector<std::string>(r.begin() + 5, r.end()), c.rows);
        // The count is 5 head lines, 3 rows and the closing empty line; with no bars the tendons
        // start beside corner 1.
        EXPECT_EQ(EINAUS.KSU, 10 + 5 + 3 + 1);
    }
}

TEST_F(Xyausg, ArrangementAndLineCount) {
    struct Case {
        const char* what;
        int nb, nf, nv;
        int ksu;  // lines used before the call
        std::string shape;
        int ksu_after;
    };
    // Worked counts: with more bars than corners, 31 = 5 head + 10 paired rows + 10 lone bars + 1
    // empty + 4 tendons + 1 empty. Corner 5 stands alone between the last bar row and the first
    // tendon row. With 6 corners, 2 bars and 12 tendons, the 3 corners left after c3, plus 6, give
    // 9 < 12, so the tendons go in pairs 1/7 to 6/12. With 7 tendons and 1 corner left, 7 = 1 + 6
    // still fits in one column. For 12 tendons the page limit lies between KSU 46 and 47.
    const Case cases[] = {
        {"more bars than corners", 10, 20, 4, 10,
         "H " + seq("c", "b", 1, 10) + " " + seq("b", "", 11, 20) + " - " + seq("t", "", 1, 4) + " -",
         10 + 31},
        {"tendons beside the corners after the bars", 12, 4, 3, 10,
         "H " + seq("c", "b", 1, 4) + " c5 " + seq("c", "t", 6, 8, -5) + " " + seq("c", "", 9, 12) + " -",
         10 + 18},
        {"too many tendons for the remaining corners", 6, 2, 12, 10,
         "H c1b1 c2b2 c3 c4 c5 c6 - S " + seq("p", "/", 1, 6, 6) + " -", 10 + 5 + 2 + 1 + 3 + 1 + 11 + 1},
        {"tendons equal to the remaining corners plus 6", 4, 2, 7, 10,
         "H c1b1 c2b2 c3 c4t1 " + seq("t", "", 2, 7) + " -", 10 + 5 + 2 + 1 + 1 + 6 + 1},
        {"odd tendon count in two columns", 6, 2, 13, 10,
         "H c1b1 c2b2 c3 c4 c5 c6 - S " + seq("p", "/", 1, 6, 6) + " r13 -",
         10 + 5 + 2 + 1 + 3 + 1 + 11 + 1 + 1},
        {"tendons left after pairing", 5, 2, 4, 10, "H c1b1 c2b2 c3 c4t1 c5t2 t3 t4 -", 10 + 13},
        {"last corner right after the bars, with tendons", 3, 2, 2, 10, "H c1b1 c2b2 c3 t1 t2 -", 10 + 11},
        {"last corner right after the bars, no tendons", 3, 2, 0, 10, "H c1b1 c2b2 c3 -", 10 + 9},
        {"corners left after the bars, no tendons", 6, 2, 0, 10, "H c1b1 c2b2 c3 c4 c5 c6 -", 10 + 12},
        {"as many corners as bars", 5, 5, 2, 10, "H " + seq("c", "b", 1, 5) + " - t1 t2 -", 10 + 14},
        {"as many corners as bars, no tendons", 5, 5, 0, 10, "H " + seq("c", "b", 1, 5) + " -", 10 + 11},
        {"no bars, more tendons than corners", 4, 0, 6, 10, "H " + seq("c", "t", 1, 4) + " t5 t6 -", 10 + 12},
        {"no bars, fewer tendons than corners", 4, 0, 2, 10, "H c1t1 c2t2 c3 c4 -", 10 + 10},
        // The pair statement with no pairs still writes one empty record, which is not counted.
        {"no bars and no tendons", 3, 0, 0, 10, "H - c1 c2 c3 -", 10 + 5 + 3 + 1},
        // Page budget of the head: KSU + corners + 5 against the lines per page.
        {"head does not fit", 8, 0, 0, 55, "# H - " + seq("c", "", 1, 8) + " -", 7 + 5 + 8 + 1},
        {"head just fits", 8, 0, 0, 53, "H - " + seq("c", "", 1, 8) + " -", 53 + 5 + 8 + 1},
        // At most 11 tendons go in one column when they fit, else in two columns on a new page.
        {"8 tendons, 5 lines left", 2, 2, 8, 53, "H c1b1 c2b2 - # S " + seq("p", "/", 1, 4, 4) + " -",
         7 + 5 + 4 + 1},
        {"8 tendons, 8 lines left", 2, 2, 8, 50, "H c1b1 c2b2 - " + seq("t", "", 1, 8) + " -",
         50 + 5 + 2 + 1 + 8 + 1},
        // 12 or more tendons: a new page only when the two-column block does not fit.
        {"12 tendons, block does not fit", 2, 2, 12, 47, "H c1b1 c2b2 - # S " + seq("p", "/", 1, 6, 6) + " -",
         7 + 11 + 1},
        {"12 tendons, block fits", 2, 2, 12, 46, "H c1b1 c2b2 - S " + seq("p", "/", 1, 6, 6) + " -",
         46 + 5 + 2 + 1 + 11 + 1},
    };
    for (const Case& c : cases) {
        SetUp();
        EINAUS.KSU = c.ksu;
        run(1, c.nb, 0, c.nf, c.nv);
        // shape() checks only the arrangement, and KSU checks that every written line was counted,
        // apart from the uncounted empty pair record.
        EXPECT_EQ(shape(report()), c.shape) << c.what;
        EXPECT_EQ(EINAUS.KSU, c.ksu_after) << c.what;
        EXPECT_EQ(recio::diagnostics().carriageViolations, 0) << c.what;
    }
}

TEST_F(Xyausg, CompressionBodyListsItsOwnCornerCount) {
    run(0, 9, 2, 0, 0);
    // NB = 9 is ignored under IST 0; ND = 2 corners are listed.
    EXPECT_EQ(shape(report()), "H - c1 c2 -");
    EXPECT_EQ(report()[0], "         BETONDRUCKKÖRPER         BEWEHRUNGEN");
}
