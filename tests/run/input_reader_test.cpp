#include "run/input_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "materials/records.h"
#include "platform/record_io.h"
#include "support/input_fixture.h"
#include "support/lines.h"
#include "torsion/records.h"

using namespace talvor;
using Lines = std::vector<std::string>;

namespace {

// Record Nr.2 with the four counts and the force unit in their columns, the rest blank.
std::string control(int NB, int NF, int NV, int NH, int KEH) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%5s%5d", NB, NF, NV, NH, "", KEH);
    return buf;
}

const std::string TITLE = "Rechteckbalken 30/80, C30/37";
const std::string RECTANGLE =
    "     -0.15       0.8     -0.15        0.      0.15        0.      0.15       0.8";
// The records after Nr.3 of a C30/37 section with two bars d20 and blank defaults: Nr.4 to Nr.6, Nr.7 for
// a girder of constant height, 7a, Nr.10.
const Lines MATERIALS = {
    "     3037. 1                                                     0.025",
    "",
    "",
};
const std::string BARS = "      -0.1      0.75       20.       0.1      0.75       20.";
const Lines STEEL_AND_BOUNDS = {"", "   200000.      500.      525.", ""};

Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The lines of the messages, as the control window shows them: record Nr.2 missing, or a field of it
// named with its columns and what it is not.
Lines message_A() {
    return {"", " ***> Fehlerhafte Daten bei Steuerzahlen für",
            "      NB,NF,NV,NH,NS,KEH,NTOB,LWGS,LTAB,STKR,FKMZ",
            "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", ""};
}
Lines message_A(const std::string& field, const std::string& why) {
    return {"", " ***> Fehlerhafte Daten bei Steuerzahlen: " + field, "      " + why,
            "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", ""};
}
// An outline that cannot be read: the corner and the coordinate that do not convert, or the count of
// corners where the file ends inside the outline.
Lines message_B(const std::string& named) {
    return {"", " ***> Fehlerhafte Koordinaten bei Betonquerschnitt", "      " + named,
            "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***", ""};
}
// The force unit: the message, KEH with its columns and value, the echo of record Nr.2.
Lines message_K(int KEH) {
    char value[80];
    std::snprintf(value, sizeof value, "      KEH (Spalten 46-50) =%5d: 1 für MN, 2 für kN; leer gilt als 0",
                  KEH);
    return {"", " >>> Als Krafteinheit KEH muss kN (KEH=2) oder MN (KEH=1) gewählt werden !! <<<", value,
            "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", ""};
}

class InputReader : public talvor::testing::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        A = std::make_unique<MainArrays>();
    }

    void read() { DATTVR(NH, *A, DINPLO, LEGBKL, IZ, KDIN, KPHI, KEC, PHIEFF, KOTO.KOPFST); }

    // The faulty-line echo of `line`.
    static Lines echo(const std::string& line) {
        return {"", " Die fehlerhafte Datenzeile lautet :", std::string(">").append(columns80(line)), ""};
    }

    std::unique_ptr<MainArrays> A;
    int NH = -1, DINPLO = -1, IZ = -1, KDIN = -1, KPHI = -1, KEC = -1;
    float PHIEFF = -1.0f;
    Chars<32> LEGBKL;
};

// The whole input of a rectangle, for a girder of constant height and for a duo-pitch girder whose
// midspan outline is deeper: records Nr.1 to Nr.10 are read and nothing beyond them.
TEST_F(InputReader, ReadsTheWholeInputOfAnExample) {
    const std::string longTitle = TITLE + " " + std::string(60, '-');
    const std::string deeper =
        "     -0.15       1.0     -0.15        0.      0.15        0.      0.15       1.0";
    struct Case {
        const char* what;
        Lines data;
        int nh;
        float midspanDepth;
    } cases[] = {
        {"constant height",
         concat(
             {{longTitle, "         4         2         0         0    7    1         0    0    2  0.5 0.25",
               RECTANGLE},
              MATERIALS,
              {BARS},
              STEEL_AND_BOUNDS,
              {"", "      20.0"}}),
         0, 0.8f},
        {"duo-pitch",
         concat(
             {{longTitle, "         4         2         0         1    7    1         0    0    2  0.5 0.25",
               RECTANGLE, deeper},
              MATERIALS,
              {BARS, "      -0.1      0.95       0.1      0.95"},
              STEEL_AND_BOUNDS,
              {"", "      20.0"}}),
         1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        data(c.data);
        read();
        EXPECT_EQ(EINAUS.KRW, 5);
        EXPECT_EQ(linesRead(), c.data.size() - 2);
        EXPECT_EQ(TEXT.PROJ.view(), longTitle.substr(0, 75));
        EXPECT_EQ(NH, c.nh);
        EXPECT_EQ(DIMS.NB, 4);
        EXPECT_EQ(DIMS.NF, 2);
        EXPECT_EQ(DIMS.NV, 0);
        EXPECT_EQ(DIMS.ND, 0);
        EXPECT_EQ(EINH.KEH, 1);
        EXPECT_EQ(TBEW.NTOB, 0);
        EXPECT_EQ(STEU.LWGS, 0);
        EXPECT_EQ(STEU.LTAB, 2);
        EXPECT_EQ(STEU.STKR, 0.5f);
        EXPECT_EQ(STEU.FKMZ, 0.25f);
        EXPECT_EQ(STEU.PI, 3.1415927f);
        EXPECT_EQ(KDIN, 1);
        EXPECT_EQ(KOTO.KOPFST, 0);
        const float y[] = {-0.15f, -0.15f, 0.15f, 0.15f}, z[] = {0.8f, 0.0f, 0.0f, 0.8f};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(A->outline.XBA(i), y[i - 1]);
            EXPECT_EQ(A->outline.YBA(i), z[i - 1]);
            EXPECT_EQ(A->outline.XB(i), y[i - 1]);
            EXPECT_EQ(A->outline.YB(i), z[i - 1] == 0.0f ? 0.0f : c.midspanDepth);
        }
        EXPECT_EQ(window(), Lines{});
    }
}

// Record Nr.2 that cannot be read, counts below their least values and a file that ends in place of the
// record: message A, the echo of the line, the abort; the data unit stays open.
TEST_F(InputReader, FaultyControlRecordGivesMessageA) {
    const std::string WHOLE = "keine ganze Zahl (ohne Dezimalpunkt, rechtsbündig im Feld)";
    const std::string CORNERS = "unter 3: ein Querschnitt hat mindestens drei Ecken";
    struct Case {
        const char* what;
        Lines data;
        std::string echoed;
        Lines message;
    } cases[] = {
        {"letter in NB",
         {TITLE, "         X         2         0         0         1"},
         "",
         message_A("NB (Spalten 1-10)", WHOLE)},
        {"point in an integer field",
         {TITLE, "        4.         2         0         0         1"},
         "",
         message_A("NB (Spalten 1-10)", WHOLE)},
        {"letter in the force unit",
         {TITLE, "         4         2         0         0    0    M"},
         "",
         message_A("KEH (Spalten 46-50)", WHOLE)},
        {"letter in a real",
         {TITLE, control(4, 2, 0, 0, 1) + std::string(20, ' ') + "  O.5"},
         "",
         message_A("STKR (Spalten 71-75)", "keine Zahl")},
        {"two corners", {TITLE, control(2, 2, 0, 0, 1)}, "", message_A("NB (Spalten 1-10)", CORNERS)},
        {"no corners", {TITLE, control(0, 2, 0, 0, 1)}, "", message_A("NB (Spalten 1-10)", CORNERS)},
        {"negative corners", {TITLE, control(-4, 2, 0, 0, 1)}, "", message_A("NB (Spalten 1-10)", CORNERS)},
        {"negative bars", {TITLE, control(4, -1, 0, 0, 1)}, "", message_A("NF (Spalten 11-20)", "negativ")},
        {"negative tendons",
         {TITLE, control(4, 2, -1, 0, 1)},
         "",
         message_A("NV (Spalten 21-30)", "negativ")},
        {"end of file in place of the record", {TITLE}, TITLE, message_A()},
        // The title missing: record Nr.2 stands in the first line and reads as one, and record Nr.2 took the
        // first line of the outline.
        {"title line missing",
         {control(4, 2, 0, 0, 1), RECTANGLE},
         "",
         {"", " ***> Fehlerhafte Daten bei Steuerzahlen: NB (Spalten 1-10)", "      " + WHOLE,
          "      Titelzeile (Satz Nr.1) fehlt? Die erste Zeile liest sich als Satz Nr.2",
          "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.data.size() > 1 ? data({c.data[0], c.data[1], RECTANGLE}) : data(c.data);
        read();
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_EQ(window(), concat({c.message, echo(c.echoed.empty() ? c.data[1] : c.echoed)}));
        EXPECT_TRUE(recio::isOpen(1));
        EXPECT_EQ(linesRead(), c.data.size());  // the echo reads the line again; record Nr.3 is not read
    }
}

// Counts beyond the arrays: message D with all three lines whatever failed, then the first count beyond
// its array named with its columns and the echo of record Nr.2, the data unit closed. Counts at the limits
// pass on to record Nr.3 (here a faulty one, so message B follows).
TEST_F(InputReader, DimensionTest) {
    struct Case {
        int nb, nf, nv;
        bool refused;
    } cases[] = {{25, 2, 0, true},
                 {4, 51, 0, true},
                 {4, 2, 51, true},
                 {12, 50, 50, false},
                 // NB + 1 is beyond the integer range: the test must not form it.
                 {2147483647, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nb) + " " + std::to_string(c.nf) + " " + std::to_string(c.nv));
        SetUp();
        data({TITLE, control(c.nb, c.nf, c.nv, 0, 1), "X"});
        read();
        EXPECT_EQ(EINAUS.KRW, -5);
        if (c.refused) {
            const char* field = c.nb > 24   ? "NB (Spalten 1-10)"
                                : c.nf > 50 ? "NF (Spalten 11-20)"
                                            : "NV (Spalten 21-30)";
            char nb[80], nf[80], nv[80];
            // A count too wide for its field stands with a blank before it.
            std::snprintf(nb, sizeof nb,
                          c.nb > 999 ? "      NBD = 25  muss größer gleich (NB+1)= %d+1 sein !!!"
                                     : "      NBD = 25  muss größer gleich (NB+1)=%3d+1 sein !!!",
                          c.nb);
            std::snprintf(nf, sizeof nf, "      NFD = 50  muss größer gleich  NF   =%3d   sein !!!", c.nf);
            std::snprintf(nv, sizeof nv, "      NVD = 50  muss größer gleich  NV   =%3d   sein !!!", c.nv);
            EXPECT_EQ(window(),
                      concat({{"", "", "      *** DIMENSIONIERUNG ZU KLEIN ***", "", nb, nf, nv, "",
                               std::string(" ***> Fehlerhafte Daten bei Steuerzahlen: ") + field + " zu groß",
                               "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", ""},
                              echo(control(c.nb, c.nf, c.nv, 0, 1))}));
            EXPECT_FALSE(recio::isOpen(1));
        } else {
            // The line of a missing corner: the note names NB.
            EXPECT_EQ(window(), concat({message_B("Eckpunkt  1: y (Spalten 1-10) keine Zahl"), echo("X"),
                                        talvor::testing::counted_note("Nr.3", "3 Zeilen",
                                                                      "NB = 12 (Zeile 2, Spalten 1-10)")}));
        }
    }
}

// Outlines of 13 to 24 corners fit the arrays but not the renumbering table and the saved torsion
// outline: refused before record Nr.3 is read, NB named with its columns.
TEST_F(InputReader, OutlineOfMoreThanTwelveCornersIsRefused) {
    for (int nb : {13, 24}) {
        SCOPED_TRACE(nb);
        SetUp();
        data({TITLE, control(nb, 2, 0, 0, 1), RECTANGLE, RECTANGLE, RECTANGLE, RECTANGLE, RECTANGLE,
              RECTANGLE});
        read();
        EXPECT_EQ(EINAUS.KRW, -5);
        char limit[80];
        std::snprintf(limit, sizeof limit,
                      "      Der Betonquerschnitt darf höchstens 12 Eckpunkte haben: NB =%3d !!!", nb);
        EXPECT_EQ(window(), concat({{"", "", "      *** DIMENSIONIERUNG ZU KLEIN ***", "", limit, "",
                                     " ***> Fehlerhafte Daten bei Steuerzahlen: NB (Spalten 1-10) zu groß",
                                     "      siehe Eingabe-Beschreibung Kap. 3,Nr.2     <***", ""},
                                    echo(control(nb, 2, 0, 0, 1))}));
        EXPECT_FALSE(recio::isOpen(1));
    }
}

// A force unit other than MN or kN: message K with KEH, its columns and value, and the echo of record
// Nr.2, as every field of that record; the data unit open, record Nr.3 unread; the values of record Nr.2
// are already stored.
TEST_F(InputReader, ForceUnitGivesMessageK) {
    for (int keh : {0, 3}) {
        SCOPED_TRACE(keh);
        SetUp();
        data({TITLE, control(4, 2, 0, 0, keh), RECTANGLE});
        read();
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_EQ(window(), concat({message_K(keh), echo(control(4, 2, 0, 0, keh))}));
        EXPECT_TRUE(recio::isOpen(1));
        EXPECT_EQ(linesRead(), 2u);
        EXPECT_EQ(DIMS.NB, 4);
        EXPECT_EQ(EINH.KEH, keh);
    }
    // An empty unit field reads as 0.
    SetUp();
    data({TITLE, "         4         2", RECTANGLE});
    read();
    EXPECT_EQ(window(), concat({message_K(0), echo("         4         2")}));
}

// An outline that cannot be read, also when the file ends inside it: message B naming the corner and the
// coordinate that does not convert (or NB where the file ends), the echo of the line read last, the abort;
// the note after the echo names the count fields of the outline. A corner of 100 m or more either way (a
// section of tens of metres is beyond any girder, and its stiffnesses and their products would leave the
// range of 4-byte reals) is refused with a message of its own naming the corner, and the line that holds
// it.
TEST_F(InputReader, FaultyOutlineGivesMessageB) {
    const std::string faulty =
        "     -0.15       0.8     -0.15        0.      0,15        0.      0.15       0.8";
    const auto range = [](const std::string& corner) {
        return Lines{"",
                     " ***> Eckpunkt des Betonquerschnitts außerhalb der Grenzen:",
                     "      y und z dem Betrag nach unter 100 m",
                     "      " + corner,
                     "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***",
                     ""};
    };
    const Lines range1 = range("Eckpunkt  1 (1. Zeile, Spalten 1-20)"),
                rangeMid1 = range("Eckpunkt  1 in Feldmitte (1. Zeile, Spalten 1-20)");
    const std::string wide =
        "     -100.       0.8     -100.        0.      100.        0.      100.       0.8";
    const std::string deep = "     -0.15     -100.";
    const std::string huge =
        "     -0.15       1E7     -0.15        0.      0.15        0.      0.15       1E7";
    const Lines B = message_B("Eckpunkt  3: y (Spalten 41-50) keine Zahl"),
                BMid = message_B("Eckpunkt  3 in Feldmitte: y (Spalten 41-50) keine Zahl"),
                BEnds = message_B(
                    "die Datendatei endet in den Eckpunkten, die NB (Satz Nr.2, Spalten 1-10) zählt");
    // The note after the echo names NB, and NH for a duo-pitch girder: an outline one line short takes the
    // line of record Nr.4.
    using talvor::testing::counted_note;
    using talvor::testing::f10;
    const Lines four = counted_note("Nr.3", "1 Zeile", "NB = 4 (Zeile 2, Spalten 1-10)");
    const Lines eight = counted_note("Nr.3", "2 Zeilen", "NB = 8 (Zeile 2, Spalten 1-10)");
    const Lines duo = counted_note("Nr.3", "2 Zeilen", "NB = 4 und NH = 1 (Zeile 2, Spalten 1-10, 31-40)");
    const std::string record4 = MATERIALS.front();
    const std::string flat = f10({-0.15, 0, -0.15, 0, 0.15, 0, 0.15, 0});
    const std::string crossed = f10({-0.15, 0.8, -0.15, 0, 0.15, 0.8, 0.15, 0});
    const auto no_area = [](const std::string& where, const std::string& lines,
                            const std::string& area = " 0.0000") {
        return Lines{"",
                     " ***> Betonquerschnitt" + where + " ohne Fläche: die Eckpunkte",
                     "      umschließen weniger als 1 cm^2 (Fläche " + area + " cm^2): y und z der Eckpunkte",
                     "      (Spalten 1-80 der Zeilen" + lines + " der Datendatei) prüfen",
                     "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***",
                     ""};
    };
    const Lines noArea = no_area("", "  3 bis  3"), noAreaEnd = no_area(" am Trägerende", "  3 bis  3"),
                noAreaMid = no_area(" in Feldmitte", "  4 bis  4"),
                almost = no_area("", "  3 bis  3", " 0.9998");
    const std::string tiny = f10({-0.005, 0.009998, -0.005, 0, 0.005, 0, 0.005, 0.009998});
    // An outline given counter-clockwise is refused with its first line before the bars are read.
    const std::string ccw = f10({-0.15, 0.8, 0.15, 0.8, 0.15, 0, -0.15, 0});
    const Lines sense = {"",
                         " ***> Eckpunkte des Querschnitts in Feldmitte laufen nicht im Uhrzeigersinn",
                         "      (y nach rechts, z nach unten), beginnend mit der linken unteren Ecke;",
                         "      y und z (Spalten 1-80) der Eckpunkte in dieser Folge eingeben",
                         "      siehe Eingabe-Beschreibung Kap. 3,Nr.3       <***",
                         ""};
    struct Case {
        const char* what;
        Lines data;
        std::string echoed;
        const Lines& message;
        const Lines& note;
    } cases[] = {
        {"girder-end outline", {TITLE, control(4, 2, 0, 0, 1), faulty}, faulty, B, four},
        {"midspan outline", {TITLE, control(4, 2, 0, 1, 1), RECTANGLE, faulty}, faulty, BMid, duo},
        {"file ends inside the outline", {TITLE, control(8, 2, 0, 0, 1), RECTANGLE}, RECTANGLE, BEnds, eight},
        {"file ends before the midspan outline",
         {TITLE, control(4, 2, 0, 1, 1), RECTANGLE},
         RECTANGLE,
         BEnds,
         duo},
        {"file ends after record Nr.2", {TITLE, control(4, 2, 0, 0, 1)}, control(4, 2, 0, 0, 1), BEnds, four},
        {"100 m either side on the first of two lines",
         {TITLE, control(8, 2, 0, 0, 1), wide, RECTANGLE},
         wide,
         range1,
         eight},
        {"-100 m in the midspan outline",
         {TITLE, control(4, 2, 0, 1, 1), RECTANGLE, deep},
         deep,
         rangeMid1,
         duo},
        {"10^7 m", {TITLE, control(4, 2, 0, 0, 1), huge}, huge, range1, four},
        {"midspan outline missing: record Nr.4 read as its corners",
         concat({{TITLE, control(4, 2, 0, 1, 1), RECTANGLE}, MATERIALS}), record4, rangeMid1, duo},
        // An outline that encloses no area (corners on a line, or edges that cross so that the parts cancel)
        // is refused as such, with the last line of that outline: every section value and the share of the
        // steel would divide by its area (the bar share was printed as "Inf %").
        {"flat", {TITLE, control(4, 2, 0, 0, 1), flat}, flat, noArea, four},
        {"crossed", {TITLE, control(4, 2, 0, 0, 1), crossed}, crossed, noArea, four},
        {"girder end of a duo-pitch girder without area",
         {TITLE, control(4, 2, 0, 1, 1), flat, RECTANGLE},
         flat,
         noAreaEnd,
         duo},
        {"midspan without area", {TITLE, control(4, 2, 0, 1, 1), RECTANGLE, flat}, flat, noAreaMid, duo},
        // The area is printed in cm^2, so that an outline just below the bound shows it (0.000100 m^2).
        {"0.9998 cm^2", {TITLE, control(4, 2, 0, 0, 1), tiny}, tiny, almost, four},
        {"midspan counter-clockwise", concat({{TITLE, control(4, 2, 0, 1, 1), RECTANGLE, ccw}, MATERIALS}),
         ccw, sense, duo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        data(c.data);
        read();
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_EQ(window(), concat({c.message, echo(c.echoed), c.note}));
        EXPECT_TRUE(recio::isOpen(1));
    }
}

// An outline just within the bound of the corners, 99.99 m either way, is read with all that follows.
TEST_F(InputReader, OutlineWithinTheBoundIsRead) {
    const Lines within =
        concat({{TITLE, control(4, 2, 0, 0, 1),
                 "    -99.99     99.99    -99.99    -99.99     99.99    -99.99     99.99     99.99"},
                MATERIALS,
                {BARS},
                STEEL_AND_BOUNDS});
    data(within);
    read();
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(linesRead(), within.size());
}

// An empty data file holds no example: a message naming the title record and the abort, never an
// example run on the values of the one before.
TEST_F(InputReader, EmptyFileIsAnInputError) {
    data({});
    read();
    EXPECT_EQ(EINAUS.KRW, -5);
    EXPECT_EQ(window(), (Lines{"", " ***> Die Datendatei ist leer: Titelzeile fehlt",
                               "      siehe Eingabe-Beschreibung Kap. 3,Nr.1     <***", ""}));
}

}  // namespace
