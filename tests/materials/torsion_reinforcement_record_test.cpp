// Record Nr.9, the torsion reinforcement: its values and defaults, and the line budget of its block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "materials/material_input_fixture.h"
#include "torsion/records.h"

using namespace talvor;
using namespace talvor::testing;

// Record Nr.9: the steel of the first bar when the record gives none; two lines for a rectangle report
// only its one plate.
TEST_F(MaterialInput, TorsionReinforcementOfOnePlate) {
    read(join({{"Nr.9 ohne Stahl, zwei Zeilen", control(4, 2, 0, 1, 2)},
               RECTANGLE,
               {concrete(3037, 1, 0.85, 0, 0, 0), "", ""},
               BARS,
               {f10({10, 0.15, 12, 0.999, 0.035}), f10({8, 0.2, 12, 4, 8, 0.2, 12, 4})},
               END}));
    ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
    EXPECT_FLOAT_EQ(TBEW.FYD, 500.0f / 1.15f);
    EXPECT_EQ(TBEW.EMTB, 200000.0f);
    EXPECT_EQ(TBEW.DBU(2), 8.0f);
    EXPECT_EQ(TBEW.SL(3), 4.0f);
    EXPECT_TRUE(reportHas("        Obergurt : Bügelbewehrung Durchmesser 10.0 mm , Abstand 15.00 cm"));
    // 0.999 is still a spacing.
    EXPECT_TRUE(reportHas("                   Längsbewehrung Durchmesser 12.0 mm , Abstand 99.90 cm"));
    EXPECT_FALSE(reportHas("Steg :"));
    EXPECT_TRUE(reportHas("                   Fliessspannung der Torsionsbewehrung 0.00E+00 MN/m^2"));
}

// The torsion block counts 12 lines for one line of record Nr.9 and 2*plates + 10 for two lines.
TEST_F(MaterialInput, TorsionBlockLineBudget) {
    // The bars of the I section in its bottom flange: beside its web they would lie outside the concrete.
    const std::vector<std::string> flangeBars = {f10({-0.1, 1.1, 20, 0.1, 1.1, 20}), BARS[1], BARS[2]};
    const struct {
        const char* name;
        std::vector<std::string> outline;
        int NB, NTOB, lines;
        const std::vector<std::string>& bars;
    } cases[] = {
        {"rectangle, one line", RECTANGLE, 4, 1, 12, BARS},
        {"T section, one line", T_SECTION, 8, 1, 12, BARS},
        {"rectangle, two lines", RECTANGLE, 4, 2, 12, BARS},
        {"T section, two lines", T_SECTION, 8, 2, 14, BARS},
        {"I section, two lines", I_SECTION, 12, 2, 16, flangeBars},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ksu = [&](int NTOB) {
            SetUp();
            EINAUS.KSGR = 20000;  // no page breaks
            std::vector<std::string> torsion;
            if (NTOB >= 1) torsion.push_back(f10({10, 0.15, 12, 4, 0.035}));
            if (NTOB >= 2) torsion.push_back(f10({8, 0.2, 12, 4, 8, 0.2, 12, 4}));
            read(join({{c.name, control(c.NB, 2, 0, 1, NTOB)},
                       c.outline,
                       {concrete(3037, 1, 0.85, 0, 0, 0), "", ""},
                       c.bars,
                       torsion,
                       END}));
            EXPECT_GT(EINAUS.KRW, 0) << console.transcript();
            return EINAUS.KSU;
        };
        EXPECT_EQ(ksu(c.NTOB) - ksu(0), c.lines);
    }
}

// Mean-value method: the yield stress of the torsion reinforcement (fyR = 1.1 fyk of the first bar, or the
// yield stress of record Nr.9) carries gamma,R = 1.3 when it acts inside the law, like the steel of the
// bars, and stays undivided when it acts on the resistances.
TEST_F(MaterialInput, TorsionYieldStressFollowsThePlacementOfGammaR) {
    const struct {
        const char* name;
        double SFRS, FYK;
        float FYD;
    } cases[] = {
        {"first bar, gamma,R on the resistances", 0, 0, 1.1f * 500.0f},
        {"first bar, gamma,R in the law", 1, 0, 1.1f * 500.0f / 1.3f},
        {"record Nr.9, gamma,R on the resistances", 0, 420, 420.0f},
        {"record Nr.9, gamma,R in the law", 1, 420, 420.0f / 1.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        read(join({{c.name, control(4, 2, 0, 1, 1)},
                   RECTANGLE,
                   {concrete(3037, 1, 0.85, 0, 0, 0), "", f10({0, 0, 0, 0, 0, 0, 1.3, c.SFRS})},
                   BARS,
                   {f10({10, 0.15, 12, 4, 0.035, 0, c.FYK})},
                   END}));
        ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
        EXPECT_FLOAT_EQ(TBEW.FYD, c.FYD);
        EXPECT_FLOAT_EQ(A->bars.BETF(1), c.SFRS != 0 ? 1.1f * 500.0f / 1.3f : 1.1f * 500.0f);
    }
}

// Values of record Nr.9 beyond their bounds are refused, each naming its field and columns (and the plate
// of the second line), with the line: a spacing given below the diameter and a clear distance of 20 mm
// (the resistances take the bar area per spacing), a diameter given outside 4 to below 60 mm, a cover
// given outside 10 mm to below 100 m, a negative yield stress or one of 1E5 MN/m^2, a yield stress whose
// yield strain with its modulus (given, or the first bar's) lies outside 0.001 to 0.01 as in the steel
// records, a number of bars no integer holds. The least spacings, diameters and cover and the yield
// strains at their bounds are read; the second line of a rectangle counts only with a number of bars no
// integer holds.
TEST_F(MaterialInput, TorsionReinforcementWithinItsBounds) {
    const struct {
        const char* what;
        std::vector<std::string> lines;  // record Nr.9
        int NB;
        std::string field;  // the first line of the message; empty: read
        std::string range;  // its second line
    } cases[] = {
        {"bars at their least spacing, the largest yield stress of the first bar's modulus (fy/E = 0.01)",
         {f10({10, 0.03, 12, 0.032, 0.035, 0, 2000})},
         4,
         "",
         ""},
        {"the least yield stress of a modulus given (fy/E = 0.001), the least diameters and cover",
         {f10({4, 0.15, 4, 4, 0.01, 150000, 150})},
         4,
         "",
         ""},
        {"yield stress beyond a hundredth of the first bar's modulus (4200 for 420)",
         {f10({10, 0.15, 12, 4, 0.035, 0, 2010})},
         4,
         "Torsionsbewehrung: Fließspannung (Spalten 61-70)",
         "Fließdehnung fy/E nicht von 0.001 bis 0.01 (500 MN/m^2 für 500 N/mm^2)"},
        {"a yield stress just below 0.001 times the modulus given",
         {f10({10, 0.15, 12, 4, 0.035, 150000, 149.9})},
         4,
         "Torsionsbewehrung: Fließspannung (Spalten 61-70)",
         "Fließdehnung fy/E nicht von 0.001 bis 0.01 (500 MN/m^2 für 500 N/mm^2)"},
        {"stirrups of 10 mm 29 mm apart, a tenth of their spacing",
         {f10({10, 0.029, 12, 4, 0.035})},
         4,
         "Torsionsbewehrung: Bügelabstand (Spalten 11-20)",
         "negativ oder unter 0.030 m (Durchmesser und 20 mm); 0 heißt erforderlich"},
        {"longitudinal bars of 12 mm 31 mm apart",
         {f10({10, 0.15, 12, 0.031, 0.035})},
         4,
         "Torsionsbewehrung: Längsstäbe, Abstand oder Anzahl (Spalten 31-40)",
         "negativ oder unter 0.032 m (Durchmesser und 20 mm); 0 heißt erforderlich"},
        {"stirrups of 60 mm",
         {f10({60, 0.15, 12, 4, 0.035})},
         4,
         "Torsionsbewehrung: Bügeldurchmesser (Spalten 1-10)",
         "nicht 0 und nicht von 4 bis unter 60 mm (0 heißt ohne Angabe)"},
        {"stirrups of 1 mm, a tenth of their diameter",
         {f10({1, 0.15, 12, 4, 0.035})},
         4,
         "Torsionsbewehrung: Bügeldurchmesser (Spalten 1-10)",
         "nicht 0 und nicht von 4 bis unter 60 mm (0 heißt ohne Angabe)"},
        {"cover of 100 m",
         {f10({10, 0.15, 12, 4, 100})},
         4,
         "Torsionsbewehrung: Betondeckung (Spalten 41-50)",
         "nicht 0 und nicht von 0.01 bis unter 100 m"},
        {"cover of 3.5 mm, a tenth of its value",
         {f10({10, 0.15, 12, 4, 0.0035})},
         4,
         "Torsionsbewehrung: Betondeckung (Spalten 41-50)",
         "nicht 0 und nicht von 0.01 bis unter 100 m"},
        {"negative yield stress",
         {f10({10, 0.15, 12, 4, 0.035, 0, -500})},
         4,
         "Torsionsbewehrung: Fließspannung (Spalten 61-70)",
         "negativ oder nicht unter 1E5 MN/m^2 (1E8 kN/m^2)"},
        {"yield stress of 1E5 MN/m^2",
         {f10({10, 0.15, 12, 4, 0.035, 0, 100000})},
         4,
         "Torsionsbewehrung: Fließspannung (Spalten 61-70)",
         "negativ oder nicht unter 1E5 MN/m^2 (1E8 kN/m^2)"},
        {"web bars of 60 mm in the second line of a T section",
         {f10({10, 0.15, 12, 4, 0.035}), f10({8, 0.2, 60, 4})},
         8,
         "Torsionsbewehrung für Platte 2 (Steg): Durchmesser der Längsstäbe (Spalten 21-30)",
         "nicht 0 und nicht von 4 bis unter 60 mm (0 heißt ohne Angabe)"},
        {"a third plate the rectangle does not have",
         {f10({10, 0.15, 12, 4, 0.035}), f10({8, 0.2, 12, 4, 8, 0.0001, 1000, 4})},
         4,
         "",
         ""},
        {"a number of bars no integer holds, in a plate the rectangle does not have",
         {f10({10, 0.15, 12, 4, 0.035}), f10({8, 0.2, 12, 4, 8, 0.2, 12, 4e10})},
         4,
         "Torsionsbewehrung für Platte 3 (Untergurt): Längsstäbe, Abstand oder Anzahl (Spalten 71-80)",
         "als Anzahl zu groß"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        read(join({{c.what, control(c.NB, 2, 0, 1, static_cast<int>(c.lines.size()))},
                   c.NB == 4 ? RECTANGLE : T_SECTION,
                   {concrete(3037, 1, 0.85, 0, 0, 0), "", ""},
                   BARS,
                   c.lines,
                   END}));
        const std::vector<std::string> lines = window();
        EXPECT_EQ(EINAUS.KRW < 0, !c.field.empty()) << console.transcript();
        if (c.field.empty()) continue;
        const std::vector<std::string> message = {" ***> " + c.field, "      " + c.range,
                                                  "      siehe Benutzeranleitung Kap. 3,Nr.9     <***"};
        EXPECT_NE(std::search(lines.begin(), lines.end(), message.begin(), message.end()), lines.end())
            << console.transcript();
        EXPECT_NE(std::find(lines.begin(), lines.end(), ">" + columns80(c.lines.back())), lines.end())
            << console.transcript();
    }
}
