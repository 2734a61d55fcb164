#include "materials/bar_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/records.h"
#include "materials/reader_fixture.h"
#include "support/lines.h"

using namespace talvor;

namespace {

// The bar group of the main program under the names of the bar lists: DE holds the diameters, XFE, YFE the
// end section.
struct BarLists {
    Bars g;
    FVec<float, NFD_>&XF = g.XF, &YF = g.YF, &FE = g.FE, &DE = g.SIGE;
    FVec<float, NFD_>&XFA = g.XFA, &YFA = g.YFA, &XFE = g.XFZ, &YFE = g.YFZ;
    BarLists() {
        // Marks what the reader must leave alone.
        XFE.fill(7.0f);
        YFE.fill(7.0f);
    }
    void read(int NF, int NH) { BEWSLF(NF, NH, g); }
};

const std::string TITLE = "           KOORDINATEN UND QUERSCHNITTE DER NICHT VORGESPANNTEN BEWEHRUNG";
const std::string RULE = "           " + std::string(62, '=');

class BarInput : public talvor::testing::ReaderTest {};

}  // namespace

TEST_F(BarInput, ConstantHeightBarsOverTwoLinesWithTheirTable) {
    // Three bars: two on the first line, the third in columns 1-30 of the second line; the rest of
    // that line is never converted.
    data({"      0.05      0.04      20.0      0.25      0.04      20.0",
          "      0.15      0.56      12.0not read  at all  by this list", "next record"});
    BarLists b;
    b.read(3, 0);

    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(linesRead(), 2u);
    const float xf[] = {0.05f, 0.25f, 0.15f}, yf[] = {0.04f, 0.04f, 0.56f}, de[] = {20.0f, 20.0f, 12.0f};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(b.XF(i), xf[i - 1]);
        EXPECT_EQ(b.YF(i), yf[i - 1]);
        EXPECT_EQ(b.DE(i), de[i - 1]);
        EXPECT_EQ(b.XFA(i), b.XF(i));
        EXPECT_EQ(b.YFA(i), b.YF(i));
        EXPECT_EQ(b.XFE(i), 7.0f);
        EXPECT_EQ(b.YFE(i), 7.0f);
    }
    // pi d^2 / 4 with d = 20 mm and 12 mm, in m^2.
    EXPECT_FLOAT_EQ(b.FE(1), 3.14159261e-4f);
    EXPECT_FLOAT_EQ(b.FE(2), 3.14159261e-4f);
    EXPECT_FLOAT_EQ(b.FE(3), 1.13097335e-4f);

    const std::vector<std::string> expected = {
        "",
        "",
        TITLE,
        RULE,
        "",
        "                 Punkt      ys(I)      zs(I)      ds(I)      As(I)",
        "                             [m]        [m]       [mm]      [cm**2]",
        "",
        "                   1       0.0500     0.0400      20.0        3.14",
        "                   2       0.2500     0.0400      20.0        3.14",
        "                   3       0.1500     0.5600      12.0        1.13",
        "",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 3 + 9);
    EXPECT_TRUE(window().empty());
}

TEST_F(BarInput, DuoPitchListsBySectionSwitch) {
    struct Case {
        int NH, NF;
        std::vector<std::string> lines;
        std::vector<float> xfa, yfa, xf, yf, xfe, yfe;  // empty xfe: left alone
        std::string sections;                           // fifth heading record
        std::string row;                                // table row of bar `rowOf`
        int rowOf;
    } cases[] = {
        // Start/end and midspan; five bars take three lines in the first list and two in the second.
        {1,
         5,
         {"      0.05      0.04      12.0      0.15      0.04      12.0",
          "      0.25      0.04      12.0      0.35      0.04      12.0", "      0.45      0.04      12.0",
          "      0.06     -0.05      0.16     -0.05      0.26     -0.05      0.36     -0.05",
          "      0.46     -0.05"},
         {0.05f, 0.15f, 0.25f, 0.35f, 0.45f},
         {0.04f, 0.04f, 0.04f, 0.04f, 0.04f},
         {0.06f, 0.16f, 0.26f, 0.36f, 0.46f},
         {-0.05f, -0.05f, -0.05f, -0.05f, -0.05f},
         {0.05f, 0.15f, 0.25f, 0.35f, 0.45f},
         {0.04f, 0.04f, 0.04f, 0.04f, 0.04f},
         "                    Anfang/Ende               Mitte",
         "         1       0.0500     0.0400     0.0600    -0.0500      12.0        1.13",
         1},
        // Start and end: the second list is the end section, the end arrays stay untouched.
        {-1,
         2,
         {"      0.05      0.04      12.0      0.15      0.04      12.0",
          "      0.06     -0.05      0.16     -0.05"},
         {0.05f, 0.15f},
         {0.04f, 0.04f},
         {0.06f, 0.16f},
         {-0.05f, -0.05f},
         {},
         {},
         "                       Anfang                  Ende",
         "         1       0.0500     0.0400     0.0600    -0.0500      12.0        1.13",
         1},
        // Start, midspan and end with a blank end list: the end section is the start section.
        {2,
         2,
         {"      0.10      0.02      12.0      0.05      0.04      25.0",
          "      0.11      0.03      0.06     -0.05", ""},
         {0.10f, 0.05f},
         {0.02f, 0.04f},
         {0.11f, 0.06f},
         {0.03f, -0.05f},
         {0.10f, 0.05f},
         {0.02f, 0.04f},
         "                  Anfang           Mitte           Ende",
         "         2    0.0500  0.0400  0.0600 -0.0500  0.0500  0.0400    25.0      4.91",
         2},
        // One non-zero end coordinate keeps the end list as read: bar 1 lies at (0, 0) there.
        {2,
         2,
         {"      0.10      0.02      12.0      0.05      0.04      25.0",
          "      0.11      0.03      0.06     -0.05", "                         -1.25"},
         {0.10f, 0.05f},
         {0.02f, 0.04f},
         {0.11f, 0.06f},
         {0.03f, -0.05f},
         {0.0f, -1.25f},
         {0.0f, 0.0f},
         "                  Anfang           Mitte           Ende",
         "         2    0.0500  0.0400  0.0600 -0.0500 -1.2500  0.0000    25.0      4.91",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("NH = " + std::to_string(c.NH) + ", " + c.sections);
        SetUp();
        data(c.lines);
        BarLists b;
        b.read(c.NF, c.NH);
        ASSERT_EQ(EINAUS.KRW, 5);
        EXPECT_EQ(linesRead(), c.lines.size());
        for (int i = 1; i <= c.NF; ++i) {
            EXPECT_EQ(b.XFA(i), c.xfa[i - 1]) << i;
            EXPECT_EQ(b.YFA(i), c.yfa[i - 1]) << i;
            EXPECT_EQ(b.XF(i), c.xf[i - 1]) << i;
            EXPECT_EQ(b.YF(i), c.yf[i - 1]) << i;
            EXPECT_EQ(b.XFE(i), c.xfe.empty() ? 7.0f : c.xfe[i - 1]) << i;
            EXPECT_EQ(b.YFE(i), c.yfe.empty() ? 7.0f : c.yfe[i - 1]) << i;
        }
        const auto& r = report();
        ASSERT_EQ(r.size(), static_cast<std::size_t>(c.NF + 9));
        EXPECT_EQ(r[2], TITLE);
        EXPECT_EQ(r[3], RULE);
        EXPECT_EQ(r[4], c.sections);
        EXPECT_EQ(r[7], "");
        EXPECT_EQ(r[7 + c.rowOf], c.row);
        EXPECT_EQ(r.back(), "");
        EXPECT_EQ(EINAUS.KSU, 10 + c.NF + 9);
    }
}

TEST_F(BarInput, ColumnHeadsOfTheDuoPitchTables) {
    data({"      0.05      0.04      12.0", "      0.06     -0.05", "      0.07     -0.06"});
    BarLists b;
    b.read(1, 2);
    const auto& r = report();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[5], "       Punkt   ys(I)   zs(I)   ys(I)   zs(I)   ys(I)   zs(I)    ds(I)    As(I)");
    EXPECT_EQ(r[6], "                [m]     [m]     [m]     [m]     [m]     [m]     [mm]    [cm**2]");

    SetUp();
    data({"      0.05      0.04      12.0", "      0.06     -0.05"});
    b.read(1, 1);
    EXPECT_EQ(report()[5], "       Punkt      ys(I)      zs(I)      ys(I)      zs(I)      ds(I)      As(I)");
    EXPECT_EQ(report()[6], "                   [m]        [m]        [m]        [m]       [mm]      [cm**2]");
}

// A list that cannot be read names the bar and the field that do not convert; a list the file ends in names
// NF, which counts its lines.
TEST_F(BarInput, FaultyOrMissingLineAbandonsTheInput) {
    using Message = std::vector<std::string>;
    const auto only = [](const std::string& named) {
        return Message{" ***> Fehlerhafte Koordinaten  oder Durchmesser", "      bei schlaffer Bewehrung",
                       "      " + named, "      siehe Benutzeranleitung Kap. 3,Nr.7       <***"};
    };
    const auto start = [](const std::string& named) {
        return Message{" ***> Fehlerhafte Koordinaten oder Durchmesser bei",
                       "      schlaffer Bewehrung im Anfangsquerschnitt", "      " + named,
                       "      siehe Benutzeranleitung Kap. 3,Nr.7          <***"};
    };
    const auto mid = [](const std::string& named) {
        return Message{" ***> Fehlerhafte Koordinaten bei", "      schlaffer Bewehrung im Mittelquerschnitt",
                       "      " + named, "      siehe Benutzeranleitung Kap. 3,Nr.7         <***"};
    };
    const auto end = [](const std::string& named) {
        return Message{" ***> Fehlerhafte Koordinaten bei", "      schlaffer Bewehrung im Endquerschnitt",
                       "      " + named, "      siehe Benutzeranleitung Kap. 3,Nr.7      <***"};
    };
    const std::string ends = "die Datendatei endet in den Stäben, die NF (Satz Nr.2, Spalten 11-20) zählt";
    const std::string ok6 = "      0.05      0.04      20.0      0.25      0.04      20.0";
    const std::string ok4 = "      0.06     -0.05      0.16     -0.05";
    struct Case {
        const char* what;
        int NH, NF;
        std::vector<std::string> lines;
        Message message;
        std::string echoed;
        const char* counted;  // the lines NF and NH give the lists, as the note after the echo names them
    } cases[] = {
        {"letter in a diameter",
         0,
         2,
         {"      0.05      0.04     2x.0      0.25      0.04      20.0"},
         only("Stab  1: Durchmesser (Spalten 21-30) keine Zahl"),
         "      0.05      0.04     2x.0      0.25      0.04      20.0",
         "1 Zeile"},
        {"file ends inside the only list", 0, 3, {ok6}, only(ends), ok6, "2 Zeilen"},
        {"second line of the start list",
         1,
         3,
         {ok6, "      0.15      0.5 6      ,20"},
         start("Stab  3: Durchmesser (Spalten 21-30) keine Zahl"),
         "      0.15      0.5 6      ,20",
         "3 Zeilen"},
        {"midspan list",
         1,
         2,
         {ok6, "      0.06     -0.05      0.16     -O.05"},
         mid("Stab  2: z (Spalten 31-40) keine Zahl"),
         "      0.06     -0.05      0.16     -O.05",
         "2 Zeilen"},
        {"end list labelled as the end, read as the second list",
         -1,
         2,
         {ok6, "      abcd"},
         mid("Stab  1: y (Spalten 1-10) keine Zahl"),
         "      abcd",
         "2 Zeilen"},
        {"end list of a duo-pitch girder",
         2,
         2,
         {ok6, ok4, "      0.06     -0.05      0.1e"},
         end("Stab  2: y (Spalten 21-30) keine Zahl"),
         "      0.06     -0.05      0.1e",
         "3 Zeilen"},
        {"file ends before the end list", 2, 2, {ok6, ok4}, end(ends), ok4, "3 Zeilen"},
        // A diameter beyond any bar (1 m and more) is refused with the line that holds it, also when more
        // lines of the list follow, naming the bar and the columns of its diameter.
        {"diameter beyond any bar on the first of two lines",
         0,
         3,
         {"      0.05      0.04     1000.      0.25      0.04      20.0", "      0.15      0.04      20.0"},
         {" ***> Stab  1: Durchmesser (Spalten 21-30) dem Betrag nach nicht unter 1000 mm",
          "      siehe Benutzeranleitung Kap. 3,Nr.7          <***"},
         "      0.05      0.04     1000.      0.25      0.04      20.0",
         "2 Zeilen"},
        {"negative diameter beyond any bar in the start list",
         1,
         2,
         {"      0.05      0.04      20.0      0.25      0.04    -1000.", ok4},
         {" ***> Stab  2: Durchmesser (Spalten 51-60) dem Betrag nach nicht unter 1000 mm",
          "      siehe Benutzeranleitung Kap. 3,Nr.7          <***"},
         "      0.05      0.04      20.0      0.25      0.04    -1000.",
         "2 Zeilen"},
        {"negative diameter beyond the reals in the start list",
         1,
         2,
         {"      0.05      0.04      20.0      0.25      0.04     -4E38", ok4},
         start("Stab  2: Durchmesser (Spalten 51-60) keine Zahl"),
         "      0.05      0.04      20.0      0.25      0.04     -4E38",
         "2 Zeilen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        data(c.lines);
        BarLists b;
        b.read(c.NF, c.NH);
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_TRUE(report().empty());
        EXPECT_EQ(EINAUS.KSU, 10);
        const std::vector<std::string> expected = talvor::testing::join(
            {{""},
             c.message,
             {"", "      Die fehlerhafte Datenzeile lautet :", "     >" + columns80(c.echoed), ""}});
        EXPECT_EQ(window(), talvor::testing::join({expected, talvor::testing::counted_note(
                                                                 "Nr.7", c.counted,
                                                                 "NF = " + std::to_string(c.NF) +
                                                                     " und NH = " + std::to_string(c.NH) +
                                                                     " (Zeile 2, Spalten 11-20, 31-40)")}));
    }
}

// Every bar has a diameter of at least 1 mm (a field left empty reads as 0, a bar without area), and its
// centre lies within the outline of its section and not on an outer face of it (a depth left empty puts
// it on the top face z = 0); a bar on the face of a flange inside the outline counts as within. Refused
// naming the bar, its columns and the section, with the line of that bar.
TEST_F(BarInput, DiametersAndPositionsWithinTheirSection) {
    // A T section 1.0 m deep: flange 0.6 m wide and 0.2 m thick, web 0.3 m wide.
    Qber q;
    q.NCOR = 8;
    const float y[8] = {-0.15f, -0.15f, -0.3f, -0.3f, 0.3f, 0.3f, 0.15f, 0.15f};
    const float z[8] = {1.0f, 0.2f, 0.2f, 0.0f, 0.0f, 0.2f, 0.2f, 1.0f};
    for (int i = 1; i <= 8; ++i) {
        q.YA(i) = q.YM(i) = y[i - 1];
        q.ZA(i) = q.ZM(i) = z[i - 1];
    }
    q.YMINA = q.YMINM = -0.3f;
    q.YMAXA = q.YMAXM = 0.3f;
    q.ZMINA = q.ZMINM = 0.0f;
    q.ZMAXA = q.ZMAXM = 1.0f;
    using talvor::testing::fields;
    const std::string pair = fields({"-0.10", "0.95", "20", "0.10", "0.95", "20"});
    const struct {
        const char* what;
        std::string second;   // the line of bars 3 and 4
        const char* message;  // nullptr: accepted
        const char* section;  // the second line of the message
    } cases[] = {
        {"within", fields({"-0.25", "0.05", "12", "0.25", "0.05", "12"}), nullptr, nullptr},
        {"on the face of the flange inside the outline",
         fields({"-0.15", "0.10", "12", "0.15", "0.10", "12"}), nullptr, nullptr},
        {"diameter left empty", fields({"-0.25", "0.05", "", "0.25", "0.05", "12"}),
         " ***> Stab  3: Durchmesser (Spalten 21-30) leer oder unter 1 mm", nullptr},
        {"negative diameter", fields({"-0.25", "0.05", "12", "0.25", "0.05", "-12"}),
         " ***> Stab  4: Durchmesser (Spalten 51-60) leer oder unter 1 mm", nullptr},
        {"depth left empty: on the top face", fields({"-0.25", "", "12", "0.25", "0.05", "12"}),
         " ***> Stab  3: Mittelpunkt y, z (Spalten 1-20) außerhalb des Umrisses",
         "      seines Querschnitts oder auf seinem äußeren Rand"},
        {"beside the web, within the extent", fields({"-0.25", "0.05", "12", "0.25", "0.50", "12"}),
         " ***> Stab  4: Mittelpunkt y, z (Spalten 31-50) außerhalb des Umrisses",
         "      seines Querschnitts oder auf seinem äußeren Rand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        QBER = q;
        data({pair, c.second});
        BarLists b;
        b.read(4, 0);
        if (c.message == nullptr) {
            EXPECT_EQ(EINAUS.KRW, 5);
            continue;
        }
        EXPECT_EQ(EINAUS.KRW, -5);
        ASSERT_GE(window().size(), 8u);
        EXPECT_EQ(window()[1], c.message);
        if (c.section != nullptr) {
            EXPECT_EQ(window()[2], c.section);
        }
        EXPECT_NE(std::find(window().begin(), window().end(), "     >" + columns80(c.second)),
                  window().end());
    }
    // A duo-pitch girder: the midspan list against the midspan outline, named.
    SetUp();
    QBER = q;
    for (int i = 1; i <= 8; ++i) QBER.ZM(i) = z[i - 1] == 1.0f ? 0.8f : z[i - 1];
    QBER.ZMAXM = 0.8f;
    data({pair, fields({"-0.10", "0.75", "0.10", "0.95"})});
    BarLists d;
    d.read(2, 1);
    EXPECT_EQ(EINAUS.KRW, -5);
    ASSERT_GE(window().size(), 3u);
    EXPECT_EQ(window()[1], " ***> Stab  2: Mittelpunkt y, z (Spalten 21-40) außerhalb des Umrisses");
    EXPECT_EQ(window()[2], "      des Querschnitts in Feldmitte oder auf seinem äußeren Rand");
}

TEST_F(BarInput, TableStartsANewPageWhenItWouldNotFit) {
    for (int used : {66 - 10, 66 - 10 + 1}) {
        SetUp();
        EINAUS.KSU = used;
        data({"      0.05      0.04      20.0"});
        BarLists b;
        b.read(1, 0);
        const bool newPage = used + 1 + 9 > 66;
        EXPECT_EQ(report().front() == "1", newPage) << used;
        EXPECT_EQ(EINAUS.KSU, (newPage ? 7 : used) + 10) << used;
    }
}
