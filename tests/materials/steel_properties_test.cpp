#include "materials/steel_properties.h"

#include <gtest/gtest.h>

#include "materials/reader_fixture.h"
#include "materials/tendon_input.h"
#include "support/lines.h"

using namespace talvor;

namespace {

struct Steel {
    FVec<int, 50> NZ;
    FVec<float, 50> EMOD, BETS, BETU;
    float EU = -1.0f, EV = -1.0f;
    // Mode 2 reads the tendons' record Nr.8b, the others the bars' record Nr.7a.
    void read(int mode, int NANZ, int KPHI = 0) {
        NZ(1) = mode;
        EMODEA(NANZ, NZ, EMOD, BETS, BETU, EU, EV, KPHI, mode == 2 ? "Nr.8b" : "Nr.7a");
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
    DEHN.EPSZ = 0.025f;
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
        "      Verfestigung bis ftk/gamma = 4.783E+02 MN/m**2 bei eps_su = 25.00 o/oo",
        "      3 -  4 : Der E-Modul bleibt unverändert",
        "         fyd = 4.200E+02 / 1.15 = 3.652E+02 MN/m**2, Fliessdehnung = 1.87 o/oo",
        "         fy  = 4.200E+02 / 1.00 = 4.200E+02 MN/m**2, Fliessdehnung = 2.15 o/oo",
        "      ohne Verfestigung: waagerecht bis eps_su = 25.00 o/oo",
        "           5 : Der E-Modul bleibt unverändert",
        "         fyd = 4.500E+02 / 1.15 = 3.913E+02 MN/m**2, Fliessdehnung = 1.86 o/oo",
        "         fy  = 4.500E+02 / 1.00 = 4.500E+02 MN/m**2, Fliessdehnung = 2.14 o/oo",
        "      ohne Verfestigung: waagerecht bis eps_su = 25.00 o/oo",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 5 * 3 + 3);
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
        DEHN.EPSZ = 0.005f;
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
            "      Beta,s = 4.200E+02 / 1.75 = 2.400E+02 MN/m**2, Fliessdehnung = 1.14 o/oo",
            "      ohne Verfestigung: waagerecht bis eps_su =  5.00 o/oo"};
        EXPECT_EQ(report(), expected);
        EXPECT_EQ(EINAUS.KSU, 10 + 4 * 1 + 3);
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
    DEHN.EPSZ = 0.025f;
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
        "      Verfestigung bis fpk/gamma = 1.539E+03 MN/m**2 bei eps_p0 + 25.00 o/oo",
        "      2 -  3 : Der E-Modul wird durch 1.15 geteilt : 1.739E+05 MN/m**2",
        "      fp0,1d = 1.600E+03 / 1.15 = 1.391E+03 MN/m**2, Fliessdehnung = 8.00 o/oo",
        "      Verfestigung bis fpk/gamma = 1.617E+03 MN/m**2 bei eps_p0 + 25.00 o/oo",
    };
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 4 * 2 + 3);  // equal factors: one stress line per group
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
         {"         2", "  200000.0     400.0", "", "  200000.0     500.0     790.0"},
         {"      1 -  2  E-Modul = 2.000E+05,    fyk = 4.000E+02, ftk = 4.000E+02 [MN/m**2]",
          "           3  E-Modul = 2.000E+05,    fyk = 5.000E+02, ftk = 7.900E+02 [MN/m**2]", "",
          "      Vorfaktoren für Fliessspannung = 1.10 , für Grenzspannung = 1.08",
          "      Der E-Modul bleibt unverändert",
          "        fyR = 1.10 * 5.000E+02 = 5.500E+02 MN/m**2, Fliessdehnung = 2.75 o/oo",
          "        ftR = 1.08 * 5.500E+02 = 5.940E+02 MN/m**2",
          "      Verfestigung von fyR bis ftR bei eps_su = 25.00 o/oo"},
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
          "        fpR = 1.10 * 1.770E+03 / 1.30 = 1.498E+03 MN/m**2",
          "      Verfestigung von fp0,1R bis fpR bei eps_p0 + 25.00 o/oo"},
         (1.1f * 1500.0f / 1.3f) / 195000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        SICH.SFR = 1.3f;
        SICH.SFRS = c.SFRS;
        DEHN.EPSZ = 0.025f;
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
        EXPECT_EQ(EINAUS.KSU, 10 + J + 6);
        // The values are stored as read: scaling them is the caller's work.
        EXPECT_EQ(s.BETS(c.NANZ), c.mode == 1 ? 500.0f : 1500.0f);
    }
}

TEST_F(SteelProperties, FaultyMissingOrImpossibleLineAbandonsTheInput) {
    // Each message names the record and the group with its bars, then the field and its columns.
    const auto message = [](const std::string& group, std::vector<std::string> lines) {
        std::vector<std::string> m = {"", " ***> Satz Nr.7a, " + group + ":"};
        for (const std::string& l : lines) m.push_back("      " + l);
        m.insert(m.end(), {"      siehe Benutzeranleitung Kap. 3,Nr.7a    <***", ""});
        return m;
    };
    const std::vector<std::string> countLine = {"Anzahlzeile (Spalten 1-10) keine ganze Zahl: die Nummer",
                                                "des letzten Stabes der Gruppe, ohne Dezimalpunkt"};
    const std::vector<std::string> valueLine = {
        "Wertezeile nicht lesbar oder E-Modul (Spalten 1-10) nicht größer 0:",
        "E-Modul, Fließspannung fyk (Spalten 11-20) und Zugfestigkeit ftk", "(Spalten 21-30) in MN/m^2"};
    const std::vector<std::string> modulus = {"E-Modul (Spalten 1-10) nicht von 1E5 bis 3E5 MN/m^2",
                                              "(1E8 bis 3E8 kN/m^2), 100 bis 300 GPa"};
    const auto strength = [](const std::string& ratio) {
        return std::vector<std::string>{"Zugfestigkeit ftk (Spalten 21-30) das " + ratio + "-fache der",
                                        "Fließspannung fyk (Spalten 11-20), nicht das 1.0- bis 1.6-fache;",
                                        "0 heißt ohne Verfestigung"};
    };
    const std::string values = "  200000.0     500.0     550.0";
    struct Case {
        const char* what;
        int KPHI;
        std::vector<std::string> lines;
        std::vector<std::string> message;
        std::string echoed;
        std::vector<std::string> note = {};  // after the echo
    } cases[] = {
        {"count with a decimal point",
         0,
         {"        2.", values},
         message("Gruppe 1 (ab Stab 1)", countLine),
         "        2."},
        {"count line of a later group, recovery allowed",
         1,
         {"         2", values, "  210000.0     450.0"},
         message("Gruppe 2 (ab Stab 3)", countLine),
         "  210000.0     450.0"},
        {"file ends before a count line",
         0,
         {"         2", values},
         message("Gruppe 2 (ab Stab 3)", countLine),
         values},
        {"letter in a value line",
         0,
         {"         2", "  200000.0     5OO.0"},
         message("Gruppe 1 (Stäbe 1 bis 2)", valueLine),
         "  200000.0     5OO.0"},
        {"file ends before a value line",
         0,
         {"         2", values, "         3"},
         message("Gruppe 2 (Stab 3)", valueLine),
         "         3"},
        {"modulus of 0",
         0,
         {"", "               500.0     550.0"},
         message("Gruppe 1 (Stäbe 1 bis 4)", valueLine),
         "               500.0     550.0"},
        {"negative modulus",
         0,
         {"", " -200000.0     500.0     550.0"},
         message("Gruppe 1 (Stäbe 1 bis 4)", valueLine),
         " -200000.0     500.0     550.0"},
        // A tensile strength below the yield stress contradicts it (once taken as the yield stress), one ten
        // times its value is no steel's: the line of its group is shown.
        {"tensile strength below the yield stress",
         0,
         {"         2", values, "         4", "  200000.0     600.0     540.0"},
         message("Gruppe 2 (Stäbe 3 bis 4)", strength("0.90")),
         "  200000.0     600.0     540.0"},
        {"negative tensile strength",
         0,
         {"", "  200000.0     500.0    -550.0"},
         message("Gruppe 1 (Stäbe 1 bis 4)", strength("-1.10")),
         "  200000.0     500.0    -550.0"},
        {"tensile strength ten times its value",
         0,
         {"", "  200000.0     500.0    5500.0"},
         message("Gruppe 1 (Stäbe 1 bis 4)", strength("11.00")),
         "  200000.0     500.0    5500.0"},
        // Just beyond a bound: as many decimals as show the ratio outside it, not 1.60 beside 1.6.
        {"tensile strength just beyond 1.6 times the yield stress",
         0,
         {"", "  200000.0     500.0     800.1"},
         message("Gruppe 1 (Stäbe 1 bis 4)", strength("1.6002")),
         "  200000.0     500.0     800.1"},
        {"tensile strength just below the yield stress",
         0,
         {"", "  200000.0     500.0     499.9"},
         message("Gruppe 1 (Stäbe 1 bis 4)", strength("0.9998")),
         "  200000.0     500.0     499.9"},
        // A yield stress of 0, and one a tenth of its value: the yield strain of no steel.
        {"yield stress of 0",
         0,
         {"", "  200000.0       0.0     550.0"},
         message("Gruppe 1 (Stäbe 1 bis 4)", {"Fließspannung fyk (Spalten 11-20) nicht größer 0"}),
         "  200000.0       0.0     550.0"},
        {"yield stress a tenth of its value",
         0,
         {"", "  200000.0      50.0      55.0"},
         message("Gruppe 1 (Stäbe 1 bis 4)",
                 {"Fließspannung fyk (Spalten 11-20) gibt mit dem E-Modul (Spalten 1-10)",
                  "die Fließdehnung fy/E = 0.00025, nicht von 0.001 bis 0.01:",
                  "500 MN/m^2 für 500 N/mm^2 (ein Dezimalpunkt verrutscht?)"}),
         "  200000.0      50.0      55.0"},
        // Beyond any steel: a modulus outside 100 to 300 GPa with a yield strain within its bounds (1E6
        // MN/m^2 would take the stiffnesses and forces out of the range of 4-byte reals; 20000 MN/m^2 is a
        // zero left out).
        {"modulus of 1E6 MN/m^2",
         0,
         {"", "     1.0E6     5000.     5500."},
         message("Gruppe 1 (Stäbe 1 bis 4)", modulus),
         "     1.0E6     5000.     5500."},
        {"modulus of 20000 MN/m^2",
         0,
         {"", "   20000.0      50.0      55.0"},
         message("Gruppe 1 (Stäbe 1 bis 4)", modulus),
         "   20000.0      50.0      55.0"},
        {"counts not ascending",
         0,
         {"         2", values, "         2", values},
         message("Gruppe 2 (ab Stab 3)", {"Anzahl 2 (Spalten 1-10) kleiner als ihr erster Stab: die Gruppen",
                                          "nennen ihre letzten Stäbe in aufsteigender Reihenfolge"}),
         "         2"},
        // The groups in descending order: the first reaches the last bar and takes every bar, and the second
        // would be read as the records after this one. The count line of the first is shown.
        {"groups in descending order",
         0,
         {"         4", values, "         2", "  210000.0     420.0     500.0"},
         message("Gruppe 1 (Stäbe 1 bis 4)",
                 {"Anzahl 4 (Spalten 1-10, Zeile 1) erreicht den letzten Stab,",
                  "es folgt aber eine weitere Gruppe (Anzahl 2): die Gruppen nach",
                  "aufsteigenden Nummern ihrer Stäbe ordnen"}),
         "         4",
         talvor::testing::counted_note("Nr.7a", "2 Zeilen",
                                       "der Anzahl 4 der letzten Gruppe (Zeile 1, Spalten 1-10)")},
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
        std::vector<std::string> expected = c.message;
        expected.insert(expected.end(),
                        {" Die fehlerhafte Datenzeile lautet :", std::string(">") + columns80(c.echoed), ""});
        expected.insert(expected.end(), c.note.begin(), c.note.end());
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

// The yield strain fy/E from 0.001 to 0.01 and the tensile strength from 1.0 to 1.6 times the yield stress,
// each end included in either force unit, though a 4-byte product of a typed end lies a few units of its
// last place beyond it (0.001f * 200000 is 200.00001); a value one unit off in its sixth digit lies outside.
TEST_F(SteelProperties, BoundsKeepTheirEnds) {
    struct Case {
        float FKR, fy, E;
        bool within;
    } strains[] = {
        {0.01f, 200.0f, 200000.0f, true},   {0.01f, 2000.0f, 200000.0f, true},
        {0.01f, 199.99f, 200000.0f, false}, {0.01f, 2000.1f, 200000.0f, false},
        {10.0f, 195000.0f, 1.95e8f, true},  {10.0f, 1.95e6f, 1.95e8f, true},
        {10.0f, 194998.0f, 1.95e8f, false}, {0.01f, 0.0f, 200000.0f, false},
    };
    for (const Case& c : strains) {
        SCOPED_TRACE(std::to_string(c.fy) + " / " + std::to_string(c.E));
        EINH.FKR = c.FKR;
        EXPECT_EQ(yield_strain_in_range(c.fy, c.E), c.within);
    }
    // Tensile strengths of 1.0 and 1.6 times the yield stress are read (699.68/437.3 lies 3e-8 above 1.6
    // in 8-byte reals of the 4-byte values typed).
    for (const char* line : {"  200000.0     500.0     500.0", "  200000.0     500.0     800.0",
                             "  200000.0     437.3    699.68"}) {
        SCOPED_TRACE(line);
        SetUp();
        SICH.SFSU = SICH.SFSV = 1.15f;
        SICH.SFR = 1.0f;
        EINH.FKR = 0.01f;
        data({"", line});
        Steel s;
        s.read(1, 4);
        EXPECT_EQ(EINAUS.KRW, 5) << console.transcript();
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
    EXPECT_EQ(report().size(), 1u + 3 + 3);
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
        " ***> Satz Nr.8b, Gruppe 1 (ab Spannglied 1):",
        "      Anzahlzeile (Spalten 1-10) keine ganze Zahl: die Nummer",
        "      des letzten Spannglieds der Gruppe, ohne Dezimalpunkt",
        "      siehe Benutzeranleitung Kap. 3,Nr.8b    <***",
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
    EXPECT_EQ(window().at(1), " ***> Satz Nr.8b, Gruppe 1 (ab Spannglied 1):");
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
