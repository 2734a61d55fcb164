// The concrete records (Nr.4 to Nr.6 with the fibre and creep records) as the input reader reads them:
// which records are read, the factors of the mean-value method, the fibre block, and the law rebuild of
// the creep steps, which must reproduce the law of the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "materials/design_values.h"
#include "materials/given_concrete_laws.h"
#include "materials/material_input_fixture.h"
#include "materials/table_class_laws.h"
#include "platform/intrinsics.h"

using namespace talvor;
using namespace talvor::testing;

namespace {

// A data line of numbers, each written as %g right-aligned in a field of the given width.
std::string numbers(const std::vector<double>& values, int width) {
    std::string s;
    char buf[32];
    for (double v : values) {
        std::snprintf(buf, sizeof buf, "%*g", width, v);
        s += buf;
    }
    return s;
}

}  // namespace

// Negative partial factors of concrete in the mean-value method count as not given, for the scaling as
// for the law: fcR = 0.85 * alpha * fck and a law with compression negative.
TEST_F(MaterialInput, NegativeConcreteFactorsOfTheMeanValueMethodTakeTheirDefaults) {
    readFixture("C30MW");
    const Werk given = WERK;
    const float fcd = TBEW.FCD;
    SetUp();
    read(join({{"Mittelwerte, negative Beiwerte", control(4, 2, 0, 1, 0)},
               RECTANGLE,
               {concrete(3037, 1, 0.85, 33.5, 0, 0), "", f10({-0.5, -1.0, 0, 0, 0, 0, 1.3, 1.0})},
               BARS,
               END}));
    ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
    EXPECT_EQ(BEKO.ALFAR, 0.85f);
    EXPECT_EQ(BEKO.ALFAER, 0.85f);
    EXPECT_EQ(TBEW.FCD, fcd);
    EXPECT_GT(fcd, 0.0f);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(WERK.B(k), given.B(k)) << k;
}

// Which records the material input reads, by class code and code selector; the line after them is
// record Nr.5 (here the first line that a further read would take).
TEST_F(MaterialInput, RecordsReadBySelectorAndClass) {
    const struct {
        const char* name;
        std::vector<std::string> material;  // Nr.4 to Nr.6
        int linesOfMaterial;                // lines the material input reads of them
        int KPHI, DINPLO;
    } cases[] = {
        // A UHPFRC class under DIN EN 1992-1-1 without fibre action reads no fibre record.
        {"C130/145 KDIN 1", {concrete(130145, 1, 0.85, 0, 0, 0), "", ""}, 3, 0, 7},
        // No fibre record and no creep record for KDIN 2 (a creep request is refused there).
        {"C130/145 KDIN 2", {concrete(130145, 2, 0.85, 1, 0, 0), "", ""}, 3, 0, 7},
        // The short creep record for KDIN 3, after the fibre record.
        {"C130/145 KDIN 3, phi < 0",
         {concrete(130145, 3, 0.85, 1, 0, -1), "  1.5", "W      70.    36500. 110.   1. 165.  28.", "", ""},
         5,
         1,
         7},
        // Special UHPFRC: five values in record Nr.4.1 and the fibre record; given polynomials need no
        // modulus of their own, the formula gives it.
        {"special UHPFRC with polynomials",
         {concrete(-130145, 3, 0.85, 0, 0, 0), f10({130, 150, 0, 0, 1}), fields({{1.0 / 2.6, 20}}),
          fields({{1.0 / 2.6, 20}}), "  1.5", f10({0.025, -0.0026, -0.0026, 0.025, -0.0026, -0.0026}), ""},
         7,
         0,
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Input in = read(join({{c.name, control(4, 2, 0, 1, 0)}, RECTANGLE, c.material, BARS, END}));
        ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
        EXPECT_EQ(in.KPHI, c.KPHI);
        EXPECT_EQ(in.PHIEFF, 0.0f);
        EXPECT_EQ(in.DINPLO, c.DINPLO);
        // Nr.1, Nr.2, the outline, the material records, bars and steel, Nr.10.
        EXPECT_EQ(linesRead(), std::size_t(2 + 1 + c.linesOfMaterial + 3 + 1)) << console.transcript();
    }
    // The special UHPFRC took the modulus of the formula.
    EXPECT_NEAR(SOBE.ECM, 20.8 * std::pow(15.0, 0.3), 1e-4);
}

// The creep steps rebuild the law of the example from the input records with the builder of the class
// and the scaling step. With a creep coefficient of 0 the rebuilt law must be the law of the input, also
// after a second rebuild: a factor lost between the input and the rebuild (alpha_R, alpha_E,R, alpha) or
// a law scaled twice shows here.
TEST_F(MaterialInput, LawRebuiltWithoutCreepIsTheLawOfTheInput) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"C30/37 DIN 1045-1, table modulus", fixture("C30DIN")},
        {"C30/37 EN, mean values, given modulus", fixture("C30MW")},
        {"special concrete DIN 1045-1, mean values", fixture("SONDERMW")},
        {"UHPFRC class", fixture("UHFB")},
        {"special UHPFRC", fixture("UHFBSOND")},
        {"C45/55 EN, hyperbola with design values, alpha not given",
         join({{"C45/55 STW=2", control(4, 2, 0, 1, 0)},
               RECTANGLE,
               {concrete(4555, 1, -0.5, 0, 2, 0), "", ""},
               BARS,
               END})},
        {"C30/37 EN, law switch -1, formula modulus", join({{"C30/37 STW=-1", control(4, 2, 0, 1, 0)},
                                                            RECTANGLE,
                                                            {concrete(3037, 1, 0.85, 0, -1, 0), "", ""},
                                                            BARS,
                                                            END})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Input in = read(c.lines);
        ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
        ASSERT_EQ(in.PHIEFF, 0.0f);
        const Werk input = WERK;
        const float EC = BEKO.EC;  // the creep procedure keeps the modulus of the input

        for (int step = 1; step <= 2; ++step) {
            SCOPED_TRACE("rebuild " + std::to_string(step));
            int KDIN = in.KDIN, DINPLO = in.DINPLO, IZ = 0;
            float A0 = 0.0f;
            const int KSTW = INT(std::fabs(STEU.STW));
            LawPlot& lp = A->lawPlot;
            if (BEKO.BN < 0.0f) {
                // A special concrete is rebuilt from its record Nr.5 strains (as before the last step).
                if (step == 2)
                    for (int i = 1; i <= 7; ++i) strain(i) = BEKO.EPSSOB(i);
                BEKO_S(BEKO.BN, BEKO.GAMACS, BEKO.EC, A0, BEKO.ALFAE, 0.0f, BEKO.ALFAR, BEKO.ALFAD,
                       BEKO.ALFAER, A->law, KDIN, KSTW, lp.XZP.view(), lp.YZP.view(), lp.NZP.view(), DINPLO,
                       IZ);
            } else {
                // A table class gets the code's strains anew.
                for (int i = 1; i <= 7; ++i) strain(i) = 0.0f;
                BEKO.EC = EC;
                if (KDIN <= 1)
                    BEKOAP(BEKO.BN, DIMS.NV, BEKO.GAMACS, BEKO.EC, A0, BEKO.ALFAE, 0.0f, BEKO.ALFAR,
                           BEKO.ALFAD, BEKO.ALFAER, A->law, KDIN, KSTW, lp.XZP.view(), lp.YZP.view(),
                           lp.NZP.view(), IZ);
                else
                    UHFB_LAW(BEKO.EC, 0.0f, BEKO.GAMACS);
            }
            ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
            BETON(BEKO.BN, BEKO.ALFAD, BEKO.FFCM, BEKO.GAMACS, in.KEC, BEKO.EC, A0, BEKO.ALFAE, 0.0f, KDIN);
            for (int k = 1; k <= 4; ++k) {
                EXPECT_FLOAT_EQ(WERK.A(k), input.A(k)) << "A(" << k << ")";
                EXPECT_FLOAT_EQ(WERK.B(k), input.B(k)) << "B(" << k << ")";
            }
            EXPECT_FLOAT_EQ(WERK.BETR, input.BETR);
            EXPECT_FLOAT_EQ(WERK.BETP, input.BETP);
            EXPECT_FLOAT_EQ(WERK.EB, input.EB);
            EXPECT_FLOAT_EQ(WERK.GB, input.GB);
        }
    }
}

// The fibre block of the UHPFRC guideline is written also when the reinforcement readers have given up.
TEST_F(MaterialInput, FibreBlockAlsoAfterAFaultyBarRecord) {
    std::vector<std::string> lines = fixture("UHFB");
    lines[10] = "     -0.15      0.0x";  // the first bar line
    read(lines);
    EXPECT_LT(EINAUS.KRW, 0);
    EXPECT_TRUE(reportHas("Angaben zur Stahlfaserbewehrung der Leistungsklasse L1.5"));
    EXPECT_FALSE(reportHas("TORSIONSBEWEHRUNG"));
}

// Record Nr.4.2: every factor given lies within its range, the bounds themselves read; 0 takes the default
// (alpha_V and alpha_T: no fibre action at the support). Beyond a bound the record is refused naming the
// factor and its columns.
TEST_F(MaterialInput, FibreFactorsWithinTheirRanges) {
    // The ten fields of record Nr.4.2 (f_cft0 1.5 first), one of them replaced.
    const auto fibres = [](int field, double value) {
        std::vector<double> v = {1.5, 1, 1, 0, 0, 0, 0, 0, 0, 0};
        v[static_cast<std::size_t>(field)] = value;
        return numbers(v, 5);
    };
    const struct {
        int field;
        double value;
        const char* refused;  // the first line of the message; nullptr: read
    } cases[] = {
        {1, 0.0, nullptr},
        {1, 1.0, nullptr},
        {1, 1.01, "alpha_V (Spalten 6-10) nicht von 0.0 bis 1.0:"},
        {1, -0.5, "alpha_V (Spalten 6-10) nicht von 0.0 bis 1.0:"},
        {2, 1.5, "alpha_T (Spalten 11-15) nicht von 0.0 bis 1.0:"},
        {3, 0.1, nullptr},
        {3, 1.0, nullptr},
        {3, 0.085, "alpha_cf (Spalten 16-20) weder 0 noch von 0.1 bis 1.0:"},
        {4, 1.0, nullptr},
        {4, 3.0, nullptr},
        {4, 0.99, "gamma_cf (Spalten 21-25) weder 0 noch von 1.0 bis 3.0:"},
        {4, 15.0, "gamma_cf (Spalten 21-25) weder 0 noch von 1.0 bis 3.0:"},
        {5, 0.0, nullptr},  // 0: the default 2/3
        // A negative value is refused as one beyond the range (gamma_cf -1.5 was taken as blank).
        {5, -1.0, "kappa_F (Spalten 26-30) weder 0 noch von 0.1 bis 1.0:"},
        {4, -1.5, "gamma_cf (Spalten 21-25) weder 0 noch von 1.0 bis 3.0:"},
        {5, 67.0, "kappa_F (Spalten 26-30) weder 0 noch von 0.1 bis 1.0:"},
        {6, 3.7, "beta (Spalten 31-35) weder 0 noch von 0.1 bis 1.0:"},
        {7, 0.07, "eta_F (Spalten 36-40) weder 0 noch von 0.1 bis 1.0:"},
        {8, 9.5, "f_cftd,M+N (Spalten 41-45) weder 0 noch von 0.1 bis 1.0:"},
        {9, 0.1, nullptr},
        {9, 1.0, nullptr},
        {9, 4.0, "w_u (Spalten 46-50) weder 0 noch von 0.1 bis 1.0 mm:"},
    };
    for (const auto& c : cases) {
        const std::string line = fibres(c.field, c.value);
        SCOPED_TRACE(line);
        SetUp();
        read(join({{"Faserbeiwerte", control(4, 2, 0, 1, 0)},
                   RECTANGLE,
                   {concrete(130145, 3, 0.85, 1, 0, 0), line, "", ""},
                   BARS,
                   END}));
        const std::string refused = c.refused == nullptr ? "" : std::string(" ***> ") + c.refused;
        expect_read_or_refused(c.refused == nullptr ? nullptr : &refused, line);
    }
}

// Record Nr.6: in the partial-factor method (gamma,R up to 1, and always under DIN 1045:1988) a factor given
// divides a strength and is refused below 1.0, naming its columns; the factors of the mean-value method
// keep 0.5 to 3.0.
TEST_F(MaterialInput, PartialFactorsOfTheCheckNotBelowOne) {
    const struct {
        const char* name;
        double BN;
        std::vector<double> factors;  // record Nr.6
        const char* refused;          // the first line of the message; nullptr: read
    } cases[] = {
        {"gamma,c 1.0", 3037, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, nullptr},
        {"alpha typed as gamma,c",
         3037,
         {0.85},
         " ***> Sicherheitsbeiwert gamma,c (Spalten 1-10) nicht von 1.0 bis 3.0:"},
        {"gamma,c for deformations",
         3037,
         {0, 0.99},
         " ***> Sicherheitsbeiwert gamma,c (Spalten 11-20) nicht von 1.0 bis 3.0:"},
        {"1/1.15 for the bars",
         3037,
         {0, 0, 0.87},
         " ***> Sicherheitsbeiwert gamma,s (Spalten 21-30) nicht von 1.0 bis 3.0:"},
        {"gamma,R 1.0 is the partial-factor method",
         3037,
         {0, 0, 0, 0, 0, 0.9, 1.0},
         " ***> Sicherheitsbeiwert gamma,s (Spalten 51-60) nicht von 1.0 bis 3.0:"},
        {"DIN 1045:1988",
         35,
         {0.9},
         " ***> Sicherheitsbeiwert gamma,c (Spalten 1-10) nicht von 1.0 bis 3.0:"},
        {"DIN 1045:1988 with gamma,R given",
         35,
         {0.9, 0, 0, 0, 0, 0, 1.3},
         " ***> Sicherheitsbeiwert gamma,c (Spalten 1-10) nicht von 1.0 bis 3.0:"},
        {"mean-value method", 3037, {0.5, 0.85, 0.5, 1.1, 1.1, 1.1, 1.3}, nullptr},
        {"mean-value method below 0.5",
         3037,
         {0.49, 0, 0, 0, 0, 0, 1.3},
         " ***> Beiwert (Spalten 1-10) nicht zwischen 0.5 und 3.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        read(join({{c.name, control(4, 2, 0, 1, 0)},
                   RECTANGLE,
                   {concrete(c.BN, c.BN < 1000 ? 0 : 1, 0, 0, 0, 0), "", numbers(c.factors, 10)},
                   BARS,
                   END}));
        const std::string refused = c.refused == nullptr ? "" : c.refused;
        expect_read_or_refused(c.refused == nullptr ? nullptr : &refused);
    }
}
