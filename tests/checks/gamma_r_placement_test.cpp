// The uniform resistance factor gamma_R of the mean-value method in the three support checks, in its two
// placements: on the resistances (fcd and fyd undivided, the resistances divided by gamma_R) and inside
// the material laws (fcd and fyd already divided). A required reinforcement area carries gamma_R as the
// resistances do: the bars it asks for have the resistance the check asks for, and both placements ask
// for the same bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checks/support_checks_din.h"
#include "checks/support_checks_en.h"
#include "checks/support_checks_uhpfrc.h"
#include "support_fixture.h"

using namespace talvor;
using talvor::testing::SupportCheckFn;

namespace {

struct Variant {
    const char* name;
    SupportCheckFn check;
    bool uhpfrc;
};
const Variant VARIANTS[] = {
    {"DIN EN 1992-1-1", QKT_EN, false}, {"UHPFRC", QKT_UHFB, true}, {"DIN 1045-1", SCHUTO, false}};

class GammaRPlacement : public talvor::testing::SupportTest {
  protected:
    // E1 (rectangle with bars) or E2 (the rectangle prestressed by one tendon), for UHPFRC of C150/165
    // with fibres, under a torque of 100 kNm that the fibres alone do not take; gamma_R = 1.3 on the
    // resistances or inside the laws, which then hand on fcd/1.3 and fyd/1.3.
    void girder(const Variant& v, bool prestressed, bool inLaw) {
        SetUp();
        if (prestressed)
            e2();
        else
            e1();
        if (v.uhpfrc) {
            concrete(17, 150, 85000.0f);
            UHFB.ALFV = 1500.0f;
            UHFB.ALFT = 1200.0f;
            UHFB.ETAF = 0.7f;
        }
        TOMO = 100.0f;
        SICH.SFR = 1.3f;
        SICH.SFRS = inLaw ? 1.0f : 0.0f;
        if (inLaw) {
            TBEW.FCD = TBEW.FCD / 1.3f;
            TBEW.FYD = TBEW.FYD / 1.3f;
        }
    }

    // The value [cm^2 or cm^2/m] of every line of the report that gives a required area.
    static std::vector<double> required_areas() {
        std::vector<double> a;
        for (const std::string& line : report()) {
            if (line.find("erforderliche") == std::string::npos &&
                line.find("mal Umfang") == std::string::npos)
                continue;
            const std::size_t cm = line.find(" cm^2");
            if (cm == std::string::npos) continue;
            const std::size_t eq = line.rfind('=', cm);
            a.push_back(std::stod(line.substr(eq + 1, cm - eq - 1)));
        }
        return a;
    }
    // The number after "TRd,sy =" of the first line that has one [kNm].
    static double given_stirrup_capacity() {
        const std::string line = with("TRd,sy =")[0];
        return std::stod(line.substr(line.find("TRd,sy =") + 8));
    }
};

}  // namespace

TEST_F(GammaRPlacement, BothPlacementsRequireTheSameReinforcement) {
    // Shear alone, the torsion stirrups and longitudinal bars of every pass and the combined stirrups:
    // with and without prestress (whose sigma,cd/fcd enters the strut inclination), the placement inside
    // the laws never asks for less than the placement on the resistances, and within 1 %.
    for (const Variant& v : VARIANTS) {
        for (const bool prestressed : {false, true}) {
            SCOPED_TRACE(std::string(v.name) + (prestressed ? ", prestressed" : ", bars only"));
            girder(v, prestressed, false);
            TBEW.NTOB = 0;
            const auto res = run(v.check, 1);
            const std::vector<double> onResistances = required_areas();
            girder(v, prestressed, true);
            TBEW.NTOB = 0;
            const auto law = run(v.check, 1);
            const std::vector<double> inLaw = required_areas();
            EXPECT_GE(onResistances.size(), 5u);
            EXPECT_EQ(inLaw.size(), onResistances.size());
            for (std::size_t i = 0; i < std::min(inLaw.size(), onResistances.size()); ++i) {
                SCOPED_TRACE(i);
                EXPECT_GT(onResistances[i], 0.1);
                EXPECT_GE(inLaw[i], onResistances[i]);
                EXPECT_LE(inLaw[i], 1.01 * onResistances[i]);
            }
            EXPECT_NEAR(law.VTV, res.VTV, 1e-4);
            EXPECT_NEAR(law.COTT, res.COTT, 1e-4);
        }
    }
}

TEST_F(GammaRPlacement, RequiredStirrupsHaveTheResistanceAskedFor) {
    // Stirrups of 10 mm at 0.15 m (5.236 cm^2/m) do not suffice for a torque of 150 kNm: the required
    // stirrups per metre stand to them as the torque to their capacity TRd,sy, in both placements.
    const double GIVEN = 3.14159265 * 1.0 * 1.0 / 4.0 / 0.15;
    for (const Variant& v : {VARIANTS[0], VARIANTS[2]}) {
        for (const bool inLaw : {false, true}) {
            SCOPED_TRACE(std::string(v.name) + (inLaw ? ", in the law" : ", on the resistances"));
            girder(v, false, inLaw);
            TOMO = 150.0f;
            run(v.check, 1);
            const std::string line = with("erforderliche Bügelbewehrung Asw/sw =")[0];
            const double required = std::stod(line.substr(line.find('=') + 1));
            EXPECT_NEAR(required / GIVEN, 150.0 / given_stirrup_capacity(), 0.005);
        }
    }
}
