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
    const struct {
        const char* name;
        std::vector<std::string> outline;
        int NB, NTOB, lines;
    } cases[] = {
        {"rectangle, one line", RECTANGLE, 4, 1, 12},   {"T section, one line", T_SECTION, 8, 1, 12},
        {"rectangle, two lines", RECTANGLE, 4, 2, 12},  {"T section, two lines", T_SECTION, 8, 2, 14},
        {"I section, two lines", I_SECTION, 12, 2, 16},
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
                       BARS,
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

// Values of record Nr.9 beyond its bounds are refused with the message of the bounds and the line: a
// spacing given below 1 mm (the resistances take the bar area per spacing), a diameter of 1 m, a cover of
// 100 m, a negative yield stress or one of 1E5 MN/m^2. The least spacing and the largest yield stress within
// the bounds are read.
TEST_F(MaterialInput, TorsionReinforcementWithinItsBounds) {
    const std::vector<std::string> message = {
        " ***> Torsionsbewehrung: Abstände, Anzahl der Längsstäbe und Betondeckung",
        "      nicht negativ, ein Abstand 0 oder ab 0.001 m, Durchmesser unter 1000 mm,",
        "      Betondeckung unter 100 m, Fließspannung von 0 bis unter 1E5 MN/m^2",
        "      siehe Benutzeranleitung Kap. 3,Nr.9     <***"};
    const struct {
        const char* what;
        std::string line;
        bool refused;
    } cases[] = {
        {"bars 1 mm apart, yield stress just below the bound", f10({10, 0.001, 12, 0.001, 0.035, 0, 99999}),
         false},
        {"stirrups 0.9 mm apart", f10({10, 0.0009, 12, 4, 0.035}), true},
        {"longitudinal bars 0.5 mm apart", f10({10, 0.15, 12, 0.0005, 0.035}), true},
        {"stirrups of 1 m", f10({1000, 0.15, 12, 4, 0.035}), true},
        {"cover of 100 m", f10({10, 0.15, 12, 4, 100}), true},
        {"negative yield stress", f10({10, 0.15, 12, 4, 0.035, 0, -500}), true},
        {"yield stress of 1E5 MN/m^2", f10({10, 0.15, 12, 4, 0.035, 0, 100000}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        read(join({{c.what, control(4, 2, 0, 1, 1)},
                   RECTANGLE,
                   {concrete(3037, 1, 0.85, 0, 0, 0), "", ""},
                   BARS,
                   {c.line},
                   END}));
        const std::vector<std::string> lines = window();
        const bool shown =
            std::search(lines.begin(), lines.end(), message.begin(), message.end()) != lines.end();
        EXPECT_EQ(EINAUS.KRW < 0, c.refused) << console.transcript();
        EXPECT_EQ(shown, c.refused);
        if (c.refused) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), ">" + columns80(c.line)), lines.end())
                << console.transcript();
        }
    }
}
