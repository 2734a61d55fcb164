#include "materials/tendon_input.h"

#include <gtest/gtest.h>

#include "frame/records.h"
#include "materials/reader_fixture.h"
#include "support/lines.h"

using namespace talvor;

namespace {

struct TendonArrays {
    FVec<float, 50> XV, YV, FV, ZV, XVM, YVM;
    float FCSR = 9.0f;  // the reader must reset it
    TendonArrays() {
        XVM.fill(7.0f);
        YVM.fill(7.0f);
    }
    void read(int NV, int KPHI) { BEWSPN(NV, 0, XV, YV, FV, ZV, XVM, YVM, KPHI, FCSR); }
};

// A symmetric pair: equal forces at mirrored corners (the areas are the symmetry check's concern).
const std::string TWO_TENDONS =
    "      0.10      0.05      12.5       1.5     -0.10      0.05       1.4       1.5";
const std::string THIRD_TENDON = "      0.00      1.05      12.5     250.0 not read";
const std::string CLOSING = "           Die Spannbewehrung verläuft ohne Neigung parallel zur Längsachse x";

std::vector<std::string> heading(const char* unit) {
    return {
        "",
        "",
        "           KOORDINATEN,QUERSCHNITTE UND VORSPANNKRÄFTE DER SPANNBEWEHRUNG",
        "           " + std::string(62, '='),
        "",
        "                 Punkt      yp(I)      zp(I)      Ap(I)      P(I)  sigma,p0",
        std::string("                             [m]        [m]      [cm**2]     [") + unit + "]  [N/mm**2]",
        ""};
}

const std::vector<std::string> MISSING_LOSS_WARNING = {
    "",
    " ***> ACHTUNG : Angabe des Spannkraftverlustes infolge C+S+R fehlt",
    "      Die Zeile wird als Anzahl der ersten Stahlgruppe gelesen,",
    "      der Spannkraftverlust gilt als nicht angegeben",
    "      siehe Benutzeranleitung Kap. 3,Nr.8                   <***",
    ""};

class TendonInput : public talvor::testing::ReaderTest {};

}  // namespace

TEST_F(TendonInput, ThreeTendonsInMNWithoutCreep) {
    // Two tendons per line; the third takes columns 1-40 of the second line. No loss line is read.
    data({TWO_TENDONS, THIRD_TENDON, "         3"});
    TendonArrays t;
    t.read(3, 0);

    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(linesRead(), 2u);
    EXPECT_EQ(t.FCSR, 0.0f);
    const float xv[] = {0.10f, -0.10f, 0.0f}, yv[] = {0.05f, 0.05f, 1.05f}, zv[] = {1.5f, 1.5f, 250.0f};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(t.XV(i), xv[i - 1]);
        EXPECT_EQ(t.YV(i), yv[i - 1]);
        EXPECT_EQ(t.ZV(i), zv[i - 1]);
        EXPECT_EQ(t.XVM(i), 7.0f);
        EXPECT_EQ(t.YVM(i), 7.0f);
    }
    // Areas are read in cm^2 and returned in m^2.
    EXPECT_FLOAT_EQ(t.FV(1), 1.25e-3f);
    EXPECT_FLOAT_EQ(t.FV(2), 1.4e-4f);

    // Beside each tendon sigma,p0 = P/Ap in N/mm^2 (1.5 MN on 12.5 cm^2: 1200 N/mm^2).
    std::vector<std::string> expected = heading("MN");
    expected.insert(
        expected.end(),
        {"                   1       0.1000     0.0500     12.500    1.500000    1200.0",
         "                   2      -0.1000     0.0500      1.400    1.500000   10714.3",
         "                   3       0.0000     1.0500     12.500  250.000000  200000.0", "", CLOSING, ""});
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 3 + 11);
    EXPECT_TRUE(window().empty());
}

TEST_F(TendonInput, PrestressLossLine) {
    struct Case {
        std::string lossLine;
        float FCSR;
        std::string printed;  // empty: no loss record
    } cases[] = {
        {"      0.15", 0.15f, "                  Der berücksichtigte Spannkraftverlust beträgt 15.0%."},
        {"     0.035", 0.035f, "                  Der berücksichtigte Spannkraftverlust beträgt  3.5%."},
        {"", 0.0f, ""},            // blank: the loss counts as not given
        {"         0", 0.0f, ""},  // a whole 0 is a valid loss line too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loss line '" + c.lossLine + "'");
        SetUp();
        EINH.KEH = 2;
        EINH.NDK = "kN";
        data({THIRD_TENDON, c.lossLine, "         1"});
        TendonArrays t;
        t.read(1, 1);
        ASSERT_EQ(EINAUS.KRW, 5);
        EXPECT_EQ(linesRead(), 2u);
        EXPECT_EQ(t.FCSR, c.FCSR);
        std::vector<std::string> expected = heading("kN");
        expected.insert(
            expected.end(),
            {"                   1       0.0000     1.0500     12.500     250.000     200.0", "", CLOSING});
        if (!c.printed.empty()) expected.push_back(c.printed);
        expected.push_back("");
        EXPECT_EQ(report(), expected);
        EXPECT_EQ(EINAUS.KSU, 10 + 1 + (c.printed.empty() ? 11 : 12));
        EXPECT_TRUE(window().empty());
    }
}

TEST_F(TendonInput, FaultyMissingOrImpossibleLineAbandonsTheInput) {
    // A tendon line that cannot be read names the tendon and the field; a list the file ends in names NV.
    const auto tendon = [](const std::string& named) {
        return std::vector<std::string>{"",
                                        " ***> Fehlerhafte Koordinaten, Fläche oder Vorspannkraft",
                                        "      der vorgespannten Bewehrung",
                                        "      " + named,
                                        "      siehe Benutzeranleitung Kap. 3,Nr.8                 <***",
                                        ""};
    };
    const std::vector<std::string>
        tendonMessage = tendon("Spannglied  3: Vorspannkraft P (Spalten 31-40) keine Zahl"),
        endsMessage =
            tendon("die Datendatei endet in den Spanngliedern, die NV (Satz Nr.2, Spalten 21-30) zählt");
    const std::vector<std::string> areaMessage = {
        "", " ***> Spannglied  2: Fläche Ap (Spalten 61-70) dem Betrag nach",
        "      nicht unter 10000 cm^2 (1 m^2)",
        "      siehe Benutzeranleitung Kap. 3,Nr.8                 <***", ""};
    const std::vector<std::string> forceMessage = {
        "", " ***> Spannglied  3: Vorspannkraft P (Spalten 31-40) dem Betrag nach",
        "      nicht unter 1E7 MN (1E10 kN)",
        "      siehe Benutzeranleitung Kap. 3,Nr.8                 <***", ""};
    const std::vector<std::string> lossMessage = {
        "", " ***> Spannkraftverlust infolge C+S+R (Spalten 1-10) nicht lesbar oder",
        "      nicht von 0 bis unter 1: ein Anteil, 0.15 für 15 %",
        "      siehe Benutzeranleitung Kap. 3,Nr.8a                  <***", ""};
    struct Case {
        const char* what;
        int KPHI;
        std::vector<std::string> lines;
        const std::vector<std::string>* message;
        std::string echoed;
    } cases[] = {
        {"letter in the second tendon line",
         0,
         {TWO_TENDONS, "      0.00      1.05      12.5       1,5"},
         &tendonMessage,
         "      0.00      1.05      12.5       1,5"},
        {"file ends inside the tendon list", 0, {TWO_TENDONS}, &endsMessage, TWO_TENDONS},
        // An area beyond any tendon (1 m^2, 10 000 cm^2, and more) is refused with the line that holds it,
        // naming the tendon and its columns; so is a force beyond any tendon.
        {"area beyond any tendon on the first of two lines",
         0,
         {"      0.10      0.05      12.5       1.5     -0.10      0.05     1.0E4      0.21", THIRD_TENDON},
         &areaMessage,
         "      0.10      0.05      12.5       1.5     -0.10      0.05     1.0E4      0.21"},
        {"force beyond any tendon",
         0,
         {TWO_TENDONS, "      0.00      1.05      12.5      1E10"},
         &forceMessage,
         "      0.00      1.05      12.5      1E10"},
        {"letter in the loss", 1, {TWO_TENDONS, THIRD_TENDON, "      0.1S"}, &lossMessage, "      0.1S"},
        {"file ends before the loss line", 1, {TWO_TENDONS, THIRD_TENDON}, &lossMessage, THIRD_TENDON},
        // The creep procedure divides the forces by 1 - loss: 100 % or more cannot be a loss, and a
        // negative one would raise the prestress.
        {"loss of 100 %",
         1,
         {TWO_TENDONS, THIRD_TENDON, "       1.0", "         3"},
         &lossMessage,
         "       1.0"},
        {"loss above 100 %",
         1,
         {TWO_TENDONS, THIRD_TENDON, "       1.5", "         3"},
         &lossMessage,
         "       1.5"},
        {"negative loss",
         1,
         {TWO_TENDONS, THIRD_TENDON, "     -0.15", "         3"},
         &lossMessage,
         "     -0.15"},
        // A whole number followed by a count line, or by nothing, is no missing loss line.
        {"whole loss followed by a count line",
         1,
         {TWO_TENDONS, THIRD_TENDON, "         1", "         3"},
         &lossMessage,
         "         1"},
        {"whole loss as the last line",
         1,
         {TWO_TENDONS, THIRD_TENDON, "        15"},
         &lossMessage,
         "        15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        data(c.lines);
        // The negative creep coefficient of record Nr.4 that asks for the loss line.
        const std::string creep = "Kriechzahl phi = -1 (Zeile 6, Spalten 41-45)";
        ZLZA.PHIS = Chars<72>(creep);
        TendonArrays t;
        t.read(3, c.KPHI);
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_TRUE(report().empty());
        EXPECT_EQ(EINAUS.KSU, 10);
        // NV decides the lines of the list, the creep coefficient that the loss line follows: the note after
        // the echo names the last of them before the refused line.
        EXPECT_EQ(
            window(),
            talvor::testing::join(
                {*c.message,
                 {"      Die fehlerhafte Datenzeile lautet :", "     >" + columns80(c.echoed), ""},
                 c.KPHI == 0 || c.message != &lossMessage
                     ? talvor::testing::counted_note("Nr.8", "2 Zeilen", "NV = 3 (Zeile 2, Spalten 21-30)")
                     : talvor::testing::switched_note("Nr.8a", creep)}));
    }
}

// A tendon runs straight through the whole girder: its centre lies within the girder-end and the midspan
// outline, not on an outer face of either (a depth left empty reads as 0, the top face). Refused naming
// the tendon, the columns of its position and the outline.
TEST_F(TendonInput, TendonsWithinBothOutlines) {
    // A duo-pitch rectangle 0.4 m wide, 1.0 m deep at the girder end and 1.6 m at midspan.
    Qber q;
    q.NCOR = 4;
    const float y[4] = {-0.2f, -0.2f, 0.2f, 0.2f}, end[4] = {1.0f, 0.0f, 0.0f, 1.0f},
                mid[4] = {1.6f, 0.0f, 0.0f, 1.6f};
    for (int i = 1; i <= 4; ++i) {
        q.YA(i) = q.YM(i) = y[i - 1];
        q.ZA(i) = end[i - 1];
        q.ZM(i) = mid[i - 1];
    }
    q.YMINA = q.YMINM = -0.2f;
    q.YMAXA = q.YMAXM = 0.2f;
    q.ZMINA = q.ZMINM = 0.0f;
    q.ZMAXA = 1.0f;
    q.ZMAXM = 1.6f;
    const struct {
        std::string line;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"     -0.10      0.95       1.4       0.2      0.10      0.95       1.4       0.2", nullptr},
        {"     -0.10                 1.4       0.2      0.10      0.95       1.4       0.2",
         " ***> Spannglied  1: Mittelpunkt y, z (Spalten 1-20) außerhalb des Umrisses"},
        {"     -0.10      0.95       1.4       0.2      0.10       1.5       1.4       0.2",
         " ***> Spannglied  2: Mittelpunkt y, z (Spalten 41-60) außerhalb des Umrisses"},
        {"      -0.2      0.95       1.4       0.2       0.2      0.95       1.4       0.2",
         " ***> Spannglied  1: Mittelpunkt y, z (Spalten 1-20) außerhalb des Umrisses"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        QBER = q;
        data({c.line});
        TendonArrays t;
        t.read(2, 0);
        if (c.message == nullptr) {
            EXPECT_EQ(EINAUS.KRW, 5);
            continue;
        }
        EXPECT_EQ(EINAUS.KRW, -5);
        ASSERT_GE(window().size(), 3u);
        EXPECT_EQ(window()[1], c.message);
        EXPECT_EQ(window()[2], "      des Querschnitts am Trägerende oder auf seinem äußeren Rand");
    }
}

TEST_F(TendonInput, MissingLossLineLeavesTheCountLineToTheSteelGroups) {
    // The loss line is missing: the line read in its place is the first count line of the tendon
    // steel, followed by its value line. The loss counts as not given and the count line is read again.
    data({TWO_TENDONS, "         2", "  195000.0    1500.0    1770.0"});
    TendonArrays t;
    t.read(2, 1);
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(t.FCSR, 0.0f);
    EXPECT_EQ(linesRead(), 1u);
    EXPECT_EQ(window(), MISSING_LOSS_WARNING);
    EXPECT_EQ(report().size(), 2u + 11u);  // no loss record
    EXPECT_EQ(report()[report().size() - 2], CLOSING);
}

// The prestress is symmetric when the tendons at a corner carry together the force of those at its mirror
// image: two tendons stacked at one corner against one at the other are accepted with equal sums. A
// difference beyond 0.1 % refuses the pair, naming both tendons with their lines and force columns; a
// tendon without area or force is refused with its own columns.
TEST_F(TendonInput, ForcesAndAreasOfEveryTendon) {
    const std::string stacked =
        "     -0.10      0.05       1.4       1.0     -0.10      0.05       1.4       0.5";
    data({stacked, "      0.10      0.05       2.8       1.5"});
    TendonArrays t;
    t.read(3, 0);
    EXPECT_EQ(EINAUS.KRW, 5);

    const struct {
        std::vector<std::string> lines;
        std::string message;
    } refused[] = {
        {{stacked, "      0.10      0.05       2.8      1.51"},
         " ***> Vorspannkraft P ungleich der Kraft am Spiegelbild zur senkrechten Achse:"},
        {{stacked, "      0.10      0.05        0.       1.5"},
         " ***> Spannglied  3: Fläche Ap (Spalten 21-30) leer oder unter 0.01 cm^2"},
        {{"     -0.10      0.05       1.4       1.0     -0.10      0.05       1.4", "      0.10      0.05"},
         " ***> Spannglied  2: Vorspannkraft P (Spalten 71-80) leer, 0 oder negativ"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        SetUp();
        data(c.lines);
        TendonArrays u;
        u.read(3, 0);
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_TRUE(report().empty());
        ASSERT_GE(window().size(), 2u);
        EXPECT_EQ(window()[1], c.message);
        EXPECT_EQ(window().back(), "");
    }
}

// A force typed ten times or in kN in a data file in MN breaks the symmetry before its prestress is
// judged: the message names both tendons with their lines and force columns and the one whose
// sigma,p0 = P/Ap stands apart from the other tendons' (P1: tendon 1 of twelve at 1.4 for 0.14 MN, not
// its mirror image 6, whose columns hold the value meant). Where no other tendon tells, both are named.
TEST_F(TendonInput, ForceUnlikeItsMirrorNamesTheTendonThatStandsApart) {
    const std::string row2 =
        "     -0.04      1.15      1.40      0.14      0.04      1.15      1.40      0.14";
    const std::string row3 =
        "      0.09      1.15      1.40      0.14      0.14      1.15      1.40      0.14";
    const struct {
        std::string first;
        std::vector<std::string> message;
        std::string echo;
    } cases[] = {
        {"     -0.14      1.15      1.40       1.4     -0.09      1.15      1.40      0.14",
         {"      Spannglied  1 (Zeile   1, Spalten 31-40), sigma,p0 = P/Ap =    10000.0 N/mm^2,",
          "      Spannglied  6 (Zeile   3, Spalten 71-80), sigma,p0 = P/Ap =     1000.0 N/mm^2;",
          "      bei den übrigen Spanngliedern 1000.0 N/mm^2: Kraft P (in MN) und Fläche",
          "      Ap (in cm^2) von Spannglied 1 prüfen (ein Dezimalpunkt verrutscht?)"},
         "     >     -0.14      1.15      1.40       1.4     -0.09      1.15      1.40      0.14"},
        {"     -0.14      1.15      1.40      140.     -0.09      1.15      1.40      0.14",
         {"      Spannglied  1 (Zeile   1, Spalten 31-40), sigma,p0 = P/Ap =  1000000.0 N/mm^2,",
          "      Spannglied  6 (Zeile   3, Spalten 71-80), sigma,p0 = P/Ap =     1000.0 N/mm^2;",
          "      bei den übrigen Spanngliedern 1000.0 N/mm^2: Kraft P (in MN) und Fläche",
          "      Ap (in cm^2) von Spannglied 1 prüfen (ein Dezimalpunkt verrutscht?)"},
         "     >     -0.14      1.15      1.40      140.     -0.09      1.15      1.40      0.14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        SetUp();
        data({c.first, row2, row3});
        TendonArrays t;
        t.read(6, 0);
        EXPECT_EQ(EINAUS.KRW, -5);
        const std::vector<std::string> w = window();
        ASSERT_GE(w.size(), 9u);
        EXPECT_EQ(w[1], " ***> Vorspannkraft P ungleich der Kraft am Spiegelbild zur senkrechten Achse:");
        EXPECT_EQ(std::vector<std::string>(w.begin() + 2, w.begin() + 6), c.message);
        EXPECT_EQ(w[9], c.echo);
    }

    // One pair alone: no other tendon tells which force is meant.
    SetUp();
    data({"     -0.10      0.05       1.4      0.14      0.10      0.05       1.4       1.4"});
    TendonArrays t;
    t.read(2, 0);
    ASSERT_GE(window().size(), 6u);
    EXPECT_EQ(window()[4], "      keine übrigen Spannglieder: Kraft P (in MN) und Fläche");
    EXPECT_EQ(window()[5], "      Ap (in cm^2) beider Spannglieder prüfen");
}
