// The material path of DIN 1045:1988 with DIN 4227:1988: the special concrete, tendons, a faulty bar
// record, and the page budget of the material block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "materials/material_input_fixture.h"
#include "materials/old_code_path.h"

using namespace talvor;
using namespace talvor::testing;

namespace {

// The state the law builders leave for a class of DIN 1045:1988, without bars and tendons.
void normalised_old_law(float STW, float VS, float EPSBZ) {
    EINH.KEH = 1;
    EINH.FKR = 0.01f;
    EINH.NDK = "MN";
    for (int k = 1; k <= 4; ++k) {
        WERK.A(k) = 1000.0f / static_cast<float>(k);
        WERK.B(k) = 900.0f / static_cast<float>(k);
    }
    WERK.BETR = -23.0f;
    WERK.BETP = -40.0f;
    SICH.SFBU = SICH.SFBV = SICH.SFSU = SICH.SFSV = SICH.SFVU = SICH.SFVV = SICH.SFR = 1.0f;
    STEU.QDZ = 0.2f;
    STEU.STW = STW;
    SOBE.VS = VS;
    SOBE.FCK = 23.0f;
    SOBE.FCM = 40.0f;
    SOBE.ECM = 34.0f;
    DEHN.EPSBZ = EPSBZ;
    DIMS.NF = 0;
    DIMS.NV = 0;
}

}  // namespace

// The special concrete of DIN 1045:1988 given with the values of B35 builds exactly B35's laws.
TEST_F(MaterialInput, SpecialConcreteWithTheValuesOfB35HasItsLaws) {
    readFixture("B35");
    const Werk b35 = WERK;
    SetUp();
    readFixture("SONDALT");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(WERK.A(k), b35.A(k)) << k;
        EXPECT_EQ(WERK.B(k), b35.B(k)) << k;
    }
    EXPECT_EQ(WERK.EB, b35.EB);
    EXPECT_EQ(WERK.GB, b35.GB);
}

// B35 with tendons: betaR is 0.6*betaWN = 21 N/mm^2.
TEST_F(MaterialInput, OldCodeClassWithTendons) {
    read(join({{"B35 mit Spannglied", control(4, 2, 1, 1, 0)},
               RECTANGLE,
               {concrete(35, 0, 0, 0, 0, 0), "", ""},
               BARS,
               {f10({0, 0.7, 5.0, 0.4}), "", f10({195000, 1350, 1570})},
               END}));
    ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
    EXPECT_FLOAT_EQ(WERK.BETR, -21.0f);
    EXPECT_TRUE(reportHas("       für    Grenzzustand    Beta,R = -21.00/1.00 = -21.00 MN/m^2"));
    // The tendon's ultimate-state stress is its yield stress.
    EXPECT_EQ(A->tendons.BETV(1, 1), 1350.0f);
    EXPECT_EQ(A->tendons.BVU(1), 1570.0f);
}

// A faulty bar record on the path of DIN 1045:1988: neither the steel groups nor the tendons are read.
TEST_F(MaterialInput, OldCodeStopsAtAFaultyBarRecord) {
    read(join({{"B35 mit fehlerhaftem Stab", control(4, 2, 1, 1, 0)},
               RECTANGLE,
               {concrete(35, 0, 0, 0, 0, 0), "", ""},
               {"      -0.1      0.7x"},
               {"", f10({200000, 500, 525}), f10({0, 0.7, 5.0, 0.4}), "", f10({195000, 1350, 1570})},
               END}));
    EXPECT_LT(EINAUS.KRW, 0);
    EXPECT_EQ(linesRead(), 7u);  // title, control, outline, Nr.4 to Nr.6, the faulty bar line
    EXPECT_NE(console.transcript().find("schlaffer Bewehrung"), std::string::npos);
}

// The material block of DIN 1045:1988 counts 25 lines, 3 more for a coupling notice, 1 more for given
// polynomials and 2 more for the tension warning; it starts a new page when it does not fit.
TEST_F(MaterialInput, OldCodeMaterialBlockLineBudget) {
    const struct {
        float BN, STW, VS, EPSBZ;
        int J;
    } cases[] = {
        {35, 0, 0, 0, 25},  {35, 1, 0, 0, 28},       {35, -1, 0, 0, 28},       {35, 2, 0, 0, 28},
        {-35, 0, 1, 0, 26}, {35, 0, 0, 0.0001f, 25}, {35, 0, 0, 0.00015f, 27}, {-35, -1, 1, 0.0002f, 31},
    };
    for (const auto& c : cases) {
        for (bool fits : {true, false}) {
            SCOPED_TRACE(std::to_string(c.J) + (fits ? " lines, fits" : " lines, new page"));
            SetUp();
            normalised_old_law(c.STW, c.VS, c.EPSBZ);
            EINAUS.KSU = EINAUS.KSGR - c.J + (fits ? 0 : 1);
            Bars& b = A->bars;
            Tendons& t = A->tendons;
            D1045A(0, b, t, c.BN, 0.7f, 0.85f);
            EXPECT_EQ(EINAUS.KSU, fits ? EINAUS.KSGR : 7 + c.J);
            EXPECT_EQ(reportHas("SEITE"), !fits);
            // The block itself never needs more than its budget (a new page adds the form-feed record and
            // the seven header lines).
            const std::size_t header = fits ? 0 : 8;
            EXPECT_LE(report().size(), header + static_cast<std::size_t>(c.J));
        }
    }
}

// DIN 1045:1988 takes the modulus from the initial slope of the law with betaP: a modulus field of record
// Nr.4 changes nothing, and the report says that it is not used.
TEST_F(MaterialInput, OldCodeNotesTheModulusFieldItDoesNotUse) {
    const char* note[] = {"       Die Angabe EC =  33.50 (Satz Nr.4) gilt nicht nach DIN 1045:1988:",
                          "       der E-Modul ist die Anfangssteigung der Arbeitslinie mit Beta,P"};
    float moduli[2] = {};
    for (int k = 0; k < 2; ++k) {
        SetUp();
        read(join({{"B35", control(4, 2, 0, 1, 0)},
                   RECTANGLE,
                   {concrete(35, 0, 0, k * 33.5, 0, 0), "", ""},
                   BARS,
                   END}));
        ASSERT_GT(EINAUS.KRW, 0) << console.transcript();
        moduli[k] = WERK.EB;
        EXPECT_EQ(reportHas(note[0]), k == 1);
        EXPECT_EQ(reportHas(note[1]), k == 1);
    }
    EXPECT_EQ(moduli[0], moduli[1]);
}
