#include "materials/steel_properties.h"

#include <gtest/gtest.h>

#include "materials/reader_fixture.h"
#include "materials/tendon_input.h"

using namespace talvor;

namespace {

struct Steel {
    FVec<int, 50> NZ;
    FVec<float, 50> EMOD, BETS, BETU;
    float EU = -1.0f, EV = -1.0f;
    void read(int mode, int NANZ, int KPHI = 0) {
        NZ(1) = mode;
        EMODEA(NANZ, NZ, EMOD, BETS, BETU, EU, EV, KPHI);
    }
};

const std::string FACTORS_ULS = "      Sicherheitsbeiwert gamma,s für Grenzzustand der Tragfähigkeit =";
const std::string FACTORS_SLS = "                                 für Schnittgrößen und Verformungen =";

class SteelProperties : public talvor::testing::ReaderTest {};

}  // namespace

TEST_F(SteelProperties, BarGroupsWithPartialFactors) {
    // Five bars in three groups; the last count lies beyond the last bar and ends the record. A blank
    // tensile strength, and one of 0, are taken as the yield stress.
    data({"         2", "  200000.0     500.0     550.0", "         4", "  195000.0     420.0", "         9",
          "  210000.0     450.0       0.0", "next record"});
    SICH.SFSU = 1.15f;
    SICH.SFSV = 1.0f;
    SICH.SFVU = 9.0f;  // not the factors of the bars
    SICH.SFVV = 9.0f;
    SICH.SFR = 1.0f;
    Steel s;
    s.read(1, 5);

    ASSERT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(linesRead(), 6u);
    EXPECT_EQ(s.NZ(1), 2);
    EXPECT_EQ(s.NZ(2), 4);
    EXPECT_EQ(s.NZ(3), 5);
    const float e[] = {200000, 200000, 195000, 195000, 210000}, fy[] = {500, 500, 420, 420, 450},
                fu[] = {550, 550, 420, 420, 450};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(s.EMOD(i), e[i - 1]) << i;
        EXPECT_EQ(s.BETS(i), fy[i - 1]) << i;
        EXPECT_EQ(s.BETU(i), fu[i - 1]) << i;
    }
    // The first group has the largest yield strains of both laws.
    EXPECT_FLOAT_EQ(s.EU, (500.0f / 1.15f) / 200000.0f);
    EXPECT_FLOAT_EQ(s.EV, 500.0f / 200000.0f);

    const std::vector<std::string> expected = {
        "      1 -  2  E-Modul = 2.000E+05,    fyk = 5.000E+02, ftk = 5.500E+02 [MN/m**2]",
        "      3 -  4  E-Modul = 1.950E+05,    fyk = 4.200E+02, ftk = 4.200E+02 [MN/m**2]",
        "           5  E-Modul = 2.100E+05,    fyk = 4.500E+02, ftk = 4.500E+02 [MN/m**2]",
        "",
        FACTORS_ULS + " 1.15",
        FACTORS_SLS + " 1.00",
        "      1 -  2 : Der E-Modul bleibt unverändert",
        "         fyd = 5.000E+02 / 1.15 = 4.348E+02 MN/m**2, Fliessdehnung = 2.17 o/oo",
        "         fy  = 5.000E+02 / 1.00 = 5.000E+02 MN/m**2, Fliessdehnung = 2.50 o/oo",
        "      3 -  4 : Der E-Modul bleibt unverändert",
        "         fyd = 4.200E+02 / 1.15 = 3.652E+02 MN/m**2, Fliessdehnung = 1.87 o/oo",
        "         fy  = 4.200E+02 / 1.00 = 4.200E+02 MN/m**2, Fliessdehnung = 2.15 o/oo",
        "           5 : Der E-Modul bleibt unverändert",
        "         fyd = 4.500E+02 / 1.15 = 3.913E+02 MN/m**2, Fliessdehnung = 1.86 o/oo",
        "         fy  = 4.500E+02 / 1.00 = 4.500E+02 MN/m**2, Fliessdehnung = 2.14 o/oo",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 4 * 3 + 3);
    EXPECT_TRUE(window().empty());
}

TEST_F(SteelProperties, OldCodeLayoutHasOneStressLinePerGroup) {
    // A blank count line covers all bars. The old code always runs with SFVU and SFVV and never
    // writes the second stress line, even when the two factors differ.
    SICH.SFVU = 1.75f;
    SICH.SFVV = 1.0f;
    SICH.SFR = 1.0f;
    struct Case {
        int NANZ;
        std::string groupLine, modulusLine;
    } cases[] = {
        {3, "           1 bis  3   E-Modul = 2.100E+05 MN/m**2 , Beta,s = 4.200E+02 MN/m**2",
         "      1 -  3 : Der E-Modul bleibt unverändert"},
        {1, "              1       E-Modul = 2.100E+05 MN/m**2 , Beta,s = 4.200E+02 MN/m**2",
         "           1 : Der E-Modul bleibt unverändert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.NANZ);
        const Sich factors = SICH;
        SetUp();
        SICH = factors;
        data({"", "    2.1E+5     420.0"});
        Steel s;
        s.read(0, c.NANZ);
        ASSERT_EQ(EINAUS.KRW, 5);
        EXPECT_EQ(s.NZ(1), c.NANZ);
        const std::vector<std::string> expected = {
            c.groupLine,
            "",
            FACTORS_ULS + " 1.75",
            FACTORS_SLS + " 1.00",
            c.modulusLine,
            "      Beta,s = 4.200E+02 / 1.75 = 2.400E+02 MN/m**2, Fliessdehnung = 1.14 o/oo"};
        EXPECT_EQ(report(), expected);
        EXPECT_EQ(EINAUS.KSU, 10 + 3 * 1 + 3);
        EXPECT_FLOAT_EQ(s.EU, (420.0f / 1.75f) / 210000.0f);
        EXPECT_FLOAT_EQ(s.EV, 420.0f / 210000.0f);
    }
}

TEST_F(SteelProperties, ReducedModulusGivesTheLargestRatioToBothStrains) {
    data({"         1", "  195000.0    1500.0    1770.0", "", "  200000.0    1600.0    1860.0"});
    SICH.SFVU = 1.15f;
    SICH.SFVV = 1.15f;
    SICH.SFSU = 9.0f;
    SICH.SFSV = 9.0f;
    SICH.ERED = 1.0f;
    SICH.SFR = 1.0f;
    Steel s;
    s.read(2, 3);
    ASSERT_EQ(EINAUS.KRW, 5);
    EXPECT_FLOAT_EQ(s.EU, 1600.0f / 200000.0f);
    EXPECT_FLOAT_EQ(s.EV, 1600.0f / 200000.0f);
    const std::vector<std::string> expected = {
        "           1  E-Modul = 1.950E+05, fp0,1k = 1.500E+03, fpk = 1.770E+03 [MN/m**2]",
        "      2 -  3  E-Modul = 2.000E+05, fp0,1k = 1.600E+03, fpk = 1.860E+03 [MN/m**2]",
        "",
        FACTORS_ULS + " 1.15",
        FACTORS_SLS + " 1.15",
        "           1 : Der E-Modul wird durch 1.15 geteilt : 1.696E+05 MN/m**2",
        "      fp0,1d = 1.500E+03 / 1.15 = 1.304E+03 MN/m**2, Fliessdehnung = 7.69 o/oo",
        "      2 -  3 : Der E-Modul wird durch 1.15 geteilt : 1.739E+05 MN/m**2",
        "      fp0,1d = 1.600E+03 / 1.15 = 1.391E+03 MN/m**2, Fliessdehnung = 8.00 o/oo",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 3 * 2 + 3);  // equal factors: one stress line per group
}

TEST_F(SteelProperties, MeanValueMethodShowsTheLastGroupOnly) {
    struct Case {
        int mode, NANZ;
        float SFU, SFV, SFRS;
        std::vector<std::string> lines, expected;
        float strain;
    } cases[] = {
        {1,
         3,
         1.08f,
         1.1f,
         0.0f,
         {"         2", "  200000.0     400.0", "", "  200000.0     500.0     999.0"},
         {"      1 -  2  E-Modul = 2.000E+05,    fyk = 4.000E+02, ftk = 4.000E+02 [MN/m**2]",
          "           3  E-Modul = 2.000E+05,    fyk = 5.000E+02, ftk = 9.990E+02 [MN/m**2]", "",
          "      Vorfaktoren für Fliessspannung = 1.10 , für Grenzspannung = 1.08",
          "      Der E-Modul bleibt unverändert",
          "        fyR = 1.10 * 5.000E+02 = 5.500E+02 MN/m**2, Fliessdehnung = 2.75 o/oo",
          "        ftR = 1.08 * 5.500E+02 = 5.940E+02 MN/m**2"},
         (1.1f * 500.0f) / 200000.0f},
        {2,
         2,
         1.1f,
         1.1f,
         1.0f,
         {"", "  195000.0    1500.0    1770.0"},
         {"      1 -  2  E-Modul = 1.950E+05, fp0,1k = 1.500E+03, fpk = 1.770E+03 [MN/m**2]", "",
          "      Vorfaktoren für Fliessspannung = 1.10 , für Grenzspannung = 1.10",
          "      Der E-Modul bleibt unverändert",
          "      fp0,1R= 1.10 * 1.500E+03 / 1.30 = 1.269E+03 MN/m**2, Fliessdehnung = 6.51 o/oo",
          "        fpR = 1.10 * 1.770E+03 / 1.30 = 1.498E+03 MN/m**2"},
         (1.1f * 1500.0f / 1.3f) / 195000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        SICH.SFR = 1.3f;
        SICH.SFRS = c.SFRS;
        (c.mode == 1 ? SICH.SFSU : SICH.SFVU) = c.SFU;
        (c.mode == 1 ? SICH.SFSV : SICH.SFVV) = c.SFV;
        data(c.lines);
        Steel s;
        s.read(c.mode, c.NANZ);
        ASSERT_EQ(EINAUS.KRW, 5);
        EXPECT_EQ(report(), c.expected);
        EXPECT_FLOAT_EQ(s.EV, c.strain);
        EXPECT_EQ(s.EU, s.EV);
        const int J = c.mode == 1 ? 2 : 1;
        EXPECT_EQ(EINAUS.KSU, 10 + J + 5);
        // The values are stored as read: scaling them is the caller's work.
        EXPECT_EQ(s.BETS(c.NANZ), c.mode == 1 ? 500.0f : 1500.0f);
    }
}

TEST_F(SteelProperties, FaultyMissingOrImpossibleLineAbandonsTheInput) {
    const std::vector<std::string> countMessage = {
        "", " ***> Fehlerhafte Angabe bei der Anzahl der vorstehenden Bewehrung",
        "      Die Zahl muss eine INTEGER-Zahl sein !!!",
        "      siehe Benutzeranleitung Kap. 3, nach Nr.8                    <***", ""};
    const std::vector<std::string> valueMessage = {"", " ***> Fehlerhafte Eingabe von E-Modul, Fliess- und",
                                                   "      Bruchspannung der vorstehenden Bewehrung",
                                                   "      siehe Benutzeranleitung Kap. 3, nach Nr.8    <***",
                                                   ""};
    const std::vector<std::string> orderMessage = {
        "",
        "",
        " ***> FEHLER bei unterschiedlicher E-MODUL EINGABE der BEWEHRUNGEN <***",
        "      Angabe der Stabnummern muss in aufsteigender Reihenfolge sein",
        "      siehe Benutzeranleitung Kap. 3, nach Nr.8",
        ""};
    const std::vector<std::string> strengthMessage = {
        "", " ***> Zugfestigkeit der vorstehenden Bewehrung kleiner als ihre",
        "      Fließspannung (ftk unter fyk, fpk unter fp0,1k); 0 heißt ohne Verfestigung",
        "      siehe Benutzeranleitung Kap. 3, nach Nr.8    <***", ""};
    const std::vector<std::string> modulusMessage = {
        "", " ***> E-Modul der vorstehenden Bewehrung (Spalten 1-10) nicht zwischen",
        "      1E5 und 3E5 MN/m^2 (1E8 und 3E8 kN/m^2), 100 bis 300 GPa",
        "      siehe Benutzeranleitung Kap. 3, nach Nr.8    <***", ""};
    const std::vector<std::string> rangeMessage = {
        "", " ***> Zugfestigkeit der vorstehenden Bewehrung (Spalten 21-30) zu groß:",
        "      unter 1E5 MN/m^2 (1E8 kN/m^2)", "      siehe Benutzeranleitung Kap. 3, nach Nr.8    <***", ""};
    const std::string values = "  200000.0     500.0     550.0";
    struct Case {
        const char* what;
        int KPHI;
        std::vector<std::string> lines;
        const std::vector<std::string>* message;
        std::string echoed;
    } cases[] = {
        {"count with a decimal point", 0, {"        2.", values}, &countMessage, "        2."},
        {"count line of a later group, recovery allowed",
         1,
         {"         2", values, "  210000.0     450.0"},
         &countMessage,
         "  210000.0     450.0"},
        {"file ends before a count line", 0, {"         2", values}, &countMessage, values},
        {"letter in a value line",
         0,
         {"         2", "  200000.0     5OO.0"},
         &valueMessage,
         "  200000.0     5OO.0"},
        {"file ends before a value line",
         0,
         {"         2", values, "         3"},
         &valueMessage,
         "         3"},
        {"modulus of 0",
         0,
         {"", "               500.0     550.0"},
         &valueMessage,
         "               500.0     550.0"},
        {"negative modulus",
         0,
         {"", " -200000.0     500.0     550.0"},
         &valueMessage,
         " -200000.0     500.0     550.0"},
        // A tensile strength below the yield stress contradicts it (once taken as the yield stress): the
        // line of its group is shown.
        {"tensile strength below the yield stress",
         0,
         {"         2", values, "         4", "  200000.0    5000.0     540.0"},
         &strengthMessage,
         "  200000.0    5000.0     540.0"},
        {"negative tensile strength",
         0,
         {"", "  200000.0     500.0    -550.0"},
         &strengthMessage,
         "  200000.0     500.0    -550.0"},
        // Beyond any steel: a modulus outside 100 to 300 GPa with a yield strain within its bounds (1E6
        // MN/m^2 would take the stiffnesses and forces out of the range of 4-byte reals; 20000 MN/m^2 is a
        // zero left out), a tensile strength of 1E5 MN/m^2.
        {"modulus of 1E6 MN/m^2",
         0,
         {"", "     1.0E6     500.0     550.0"},
         &modulusMessage,
         "     1.0E6     500.0     550.0"},
        {"modulus of 20000 MN/m^2",
         0,
         {"", "   20000.0     500.0     550.0"},
         &modulusMessage,
         "   20000.0     500.0     550.0"},
        {"tensile strength of 1E5 MN/m^2",
         0,
         {"", "  200000.0     500.0     1.0E5"},
         &rangeMessage,
         "  200000.0     500.0     1.0E5"},
        {"counts not ascending",
         0,
         {"         2", values, "         2", values},
         &orderMessage,
         "         2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SICH.SFSU = 1.15f;
        SICH.SFSV = 1.15f;
        SICH.SFR = 1.0f;
        data(c.lines);
        Steel s;
        s.read(1, 4, c.KPHI);
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_TRUE(report().empty());
        EXPECT_EQ(EINAUS.KSU, 10);
        EXPECT_EQ(s.EU, -1.0f);
        std::vector<std::string> expected = *c.message;
        expected.insert(expected.end(),
                        {" Die fehlerhafte Datenzeile lautet :", std::string(">") + columns80(c.echoed), ""});
        EXPECT_EQ(window(), expected);
    }
}

// A steel modulus lies from 100 to 300 GPa, both included, in the force unit of the example.
TEST_F(SteelProperties, ModulusFromOneHundredToThreeHundredGigapascalInEitherUnit) {
    for (const auto& [FKR, gpa] : {std::pair{0.01f, 1.0e3f}, std::pair{10.0f, 1.0e6f}}) {
        SCOPED_TRACE(FKR);
        EINH.FKR = FKR;
        EXPECT_TRUE(steel_modulus_in_range(100.0f * gpa));
        EXPECT_TRUE(steel_modulus_in_range(300.0f * gpa));
        EXPECT_FALSE(steel_modulus_in_range(99.9f * gpa));
        EXPECT_FALSE(steel_modulus_in_range(300.1f * gpa));
    }
}

TEST_F(SteelProperties, CountRecoveryFromTheLineTakenAsTheLoss) {
    SICH.SFVU = 1.15f;
    SICH.SFVV = 1.15f;
    SICH.SFR = 1.0f;
    float loss = 0.0f;

    // The loss line is missing: the count 2 stands on the line read as the loss, the value line
    // follows where the count was expected.
    data({"         2", "  195000.0    1500.0    1770.0", "next record"});
    ASSERT_EQ(recio::read(1, "(F10.0)", loss), recio::Io::Ok);
    Steel s;
    s.read(2, 2, 1);
    ASSERT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(linesRead(), 2u);
    EXPECT_EQ(s.NZ(1), 2);
    EXPECT_EQ(s.EMOD(1), 195000.0f);
    EXPECT_EQ(s.BETS(2), 1500.0f);
    EXPECT_EQ(s.BETU(2), 1770.0f);
    EXPECT_EQ(report().size(), 1u + 3 + 2);
    EXPECT_EQ(window().at(1), " ***> ACHTUNG : Angabe des Spannkraftverlustes infolge C+S+R fehlt");

    // The loss line is present (no whole number) and the count line is faulty: the count-line message
    // with the echo of the count line (it showed the loss line, without a message).
    SetUp();
    data({"      0.15", "       2.5", "  195000.0    1500.0    1770.0"});
    ASSERT_EQ(recio::read(1, "(F10.0)", loss), recio::Io::Ok);
    s.read(2, 2, 1);
    EXPECT_EQ(EINAUS.KRW, -5);
    EXPECT_TRUE(report().empty());
    const std::vector<std::string> countLine = {
        "",
        " ***> Fehlerhafte Angabe bei der Anzahl der vorstehenden Bewehrung",
        "      Die Zahl muss eine INTEGER-Zahl sein !!!",
        "      siehe Benutzeranleitung Kap. 3, nach Nr.8                    <***",
        "",
        " Die fehlerhafte Datenzeile lautet :",
        std::string(">") + columns80("       2.5"),
        ""};
    EXPECT_EQ(window(), countLine);

    // Without creep there is no loss line to fall back on.
    SetUp();
    data({"         2", "  195000.0    1500.0    1770.0"});
    ASSERT_EQ(recio::read(1, "(F10.0)", loss), recio::Io::Ok);
    s.read(2, 2, 0);
    EXPECT_EQ(EINAUS.KRW, -5);
    EXPECT_EQ(window().at(1), " ***> Fehlerhafte Angabe bei der Anzahl der vorstehenden Bewehrung");
}

TEST_F(SteelProperties, MissingLossLineReadsTheTendonSteelAsIfItWereThere) {
    // Tendon records with creep and no loss line, whether the first count is given or blank, and whether
    // the value lines have decimal points or not: the groups come out as with the loss line present, the
    // loss counts as not given (0) and the control window says so once.
    SICH.SFVU = 1.15f;
    SICH.SFVV = 1.15f;
    SICH.SFR = 1.0f;
    const std::string tendons =
        "      0.10      0.05      12.5       1.5     -0.10      0.05       1.4       1.5";
    const std::pair<std::string, std::string> valueLines[] = {
        {"  195000.0    1500.0    1770.0", "  200000.0    1600.0    1860.0"},
        {"    195000      1500      1770", "    200000      1600      1860"}};
    for (const auto& [first, second] : valueLines)
        for (const std::string count : {"         2", "         1", ""}) {
            SCOPED_TRACE("first count line '" + count + "', value line '" + first + "'");
            const Sich factors = SICH;
            SetUp();
            SICH = factors;
            std::vector<std::string> lines = {tendons, count, first};
            if (count == "         1") lines.insert(lines.end(), {"         2", second});
            data(lines);
            FVec<float, 50> XV, YV, FV, ZV, XVM, YVM;
            float FCSR = 9.0f;
            BEWSPN(2, 0, XV, YV, FV, ZV, XVM, YVM, 1, FCSR);
            ASSERT_EQ(EINAUS.KRW, 5);
            Steel s;
            s.read(2, 2, 1);
            ASSERT_EQ(EINAUS.KRW, 5);
            EXPECT_EQ(FCSR, 0.0f);
            EXPECT_EQ(linesRead(), lines.size());
            EXPECT_EQ(s.EMOD(1), 195000.0f);
            EXPECT_EQ(s.EMOD(2), count == "         1" ? 200000.0f : 195000.0f);
            const auto w = window();
            ASSERT_EQ(w.size(), 6u);
            EXPECT_EQ(w[1], " ***> ACHTUNG : Angabe des Spannkraftverlustes infolge C+S+R fehlt");
        }
}

// A loss line that is there, blank or given, leaves the count lines as they are: also a count line
// followed by a value line without decimal points, and a count line with a modulus-sized number in
// columns 1 to 10 but nothing beyond (a count above the number of tendons means all of them).
TEST_F(SteelProperties, LossLineGivenLeavesTheCountLinesAlone) {
    SICH.SFVU = 1.15f;
    SICH.SFVV = 1.15f;
    SICH.SFR = 1.0f;
    const std::string tendons =
        "      0.10      0.05      12.5       1.5     -0.10      0.05       1.4       1.5";
    for (const std::string loss : {"", "         0", "      0.15"})
        for (const std::string count : {"         1", "    195000"}) {
            SCOPED_TRACE("loss line '" + loss + "', count line '" + count + "'");
            const Sich factors = SICH;
            SetUp();
            SICH = factors;
            std::vector<std::string> lines = {tendons, loss, count, "    195000      1500      1770"};
            if (count == "         1")
                lines.insert(lines.end(), {"         2", "    200000      1600      1860"});
            data(lines);
            FVec<float, 50> XV, YV, FV, ZV, XVM, YVM;
            float FCSR = 9.0f;
            BEWSPN(2, 0, XV, YV, FV, ZV, XVM, YVM, 1, FCSR);
            ASSERT_EQ(EINAUS.KRW, 5);
            Steel s;
            s.read(2, 2, 1);
            ASSERT_EQ(EINAUS.KRW, 5);
            EXPECT_EQ(FCSR, loss == "      0.15" ? 0.15f : 0.0f);
            EXPECT_EQ(linesRead(), lines.size());
            EXPECT_EQ(s.EMOD(2), count == "         1" ? 200000.0f : 195000.0f);
            EXPECT_TRUE(window().empty());
        }
}
