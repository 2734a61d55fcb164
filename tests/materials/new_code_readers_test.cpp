#include "materials/new_code_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "materials/design_values.h"
#include "materials/reader_fixture.h"
#include "support/lines.h"

using namespace talvor;
using talvor::testing::join;

namespace {

constexpr float UNREAD = 9.0f;  // marks values the sequence must not write

// The arrays of the main program that the sequence fills.
struct Arrays {
    Bars bars;
    Tendons tendons;
    FVec<int, NFD_>& NZ = bars.NZ;
    FVec<float, NFD_>&XF = bars.XF, &FE = bars.FE, &EF = bars.EF, &BETF = bars.BETF, &BFU = bars.BFU;
    FVec<float, NVD_>&XV = tendons.XV, &FV = tendons.FV, &ZV = tendons.ZV, &EV = tendons.EV,
                &BVU = tendons.BVU;
    FMat<float, NVD_, 2>& BETV = tendons.BETV;
    float& FCSR = tendons.FCSR;
    Arrays() {
        FCSR = UNREAD;
        for (auto* v : {&EF, &EV, &XV, &BETF}) v->fill(UNREAD);
    }
    void run(int KPHI = 0) {
        // C30/37 of DIN 1045-1 as normalised by its builder; only the steel matters here.
        D1045N(0, bars, tendons, 3037.0f, 0.85f, 1.0f, 1.0f, 1, 31.9f, 0.886f, 1.0f, 0.0f, 0, KPHI);
    }
};

// Record Nr.7 (three bars) and 7a: bars 1-2 of one steel, bar 3 of another.
const std::vector<std::string> READER_BARS = {
    "      0.05      0.04      20.0      0.25      0.04      20.0",
    "      0.15      0.56      16.0",
    "         2",
    "  200000.0     500.0     550.0",
    "         3",
    "  195000.0     420.0     600.0",
};
// Records Nr.8 (three tendons, area in cm^2, force in MN; the mirrored pair with equal forces, every
// prestress P/Ap below fp0,1k) and 8b: tendons 1-2 fp0,1k 1600 / fpk 1860 with Ep 195000, tendon 3 fp0,1k
// 1500 / fpk 1770 with Ep 205000.
const std::vector<std::string> TENDONS = {
    "      0.10      0.05      12.5       1.5     -0.10      0.05      12.5       1.5",
    "      0.00      1.05      12.5       1.2",
};
const std::vector<std::string> TENDON_STEEL = {
    "         2",
    "  195000.0    1600.0    1860.0",
    "         3",
    "  205000.0    1500.0    1770.0",
};

const std::string TENDON_TITLE = "           KOORDINATEN,QUERSCHNITTE UND VORSPANNKRÄFTE DER SPANNBEWEHRUNG";

class NewCodeReaders : public talvor::testing::ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        DIMS = Dims{};
        WERK = Werk{};
        BEKO = Beko{};
        TBEW = Tbew{};
        SOBE = Sobe{};
        STEU.QDZ = 0.2f;
        WERK.A(1) = -1000.0f;
        WERK.B(1) = -1000.0f;
        WERK.BETR = -30.0f;
        WERK.BETP = -38.0f;
        WERK.EB = 28275.0f;
        TBEW.FYD = UNREAD;
        TBEW.EMTB = UNREAD;
    }
    void TearDown() override {
        DIMS = Dims{};
        ReaderTest::TearDown();
    }
    static void partial_factors(float ERED = 0.0f) {
        SICH.SFBU = SICH.SFBV = 1.5f;
        SICH.SFSU = SICH.SFSV = SICH.SFVU = SICH.SFVV = 1.15f;
        SICH.ERED = ERED;
        SICH.SFR = 1.0f;
    }
    static void mean_values() {
        SICH.SFBU = SICH.SFBV = 0.85f;
        SICH.SFSU = 1.05f;
        SICH.SFSV = SICH.SFVU = SICH.SFVV = 1.1f;
        SICH.SFR = 1.3f;
        STEU.STW = 1.0f;
        keep_mean_value_factors();
    }
};

}  // namespace

TEST_F(NewCodeReaders, WithoutBarsAndTendonsNothingIsRead) {
    partial_factors();
    data({"not a bar line", "not a tendon line"});
    Arrays a;
    a.run();
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(linesRead(), 0u);
    EXPECT_EQ(a.EF(1), 0.0f);
    EXPECT_EQ(a.EV(1), 0.0f);
    EXPECT_EQ(TBEW.FYD, 0.0f);
    EXPECT_EQ(TBEW.EMTB, 0.0f);
    EXPECT_EQ(a.FCSR, UNREAD);
    // The material report comes first, with fcd.
    EXPECT_FLOAT_EQ(TBEW.FCD, 17.0f);
    EXPECT_EQ(report()[2],
              "     **************** Werkstoffverhalten nach DIN1045-1:2008-08 ****************");
}

TEST_F(NewCodeReaders, PartialFactorsKeepTheCharacteristicSteel) {
    // The tendons' ultimate law runs to fpk. Its yield strain is that of the last tendon at the design
    // tensile strength, (1770/1.15)/205000, although tendons 1-2 have the larger ratio; with reduced
    // moduli (ERED) the partial factor cancels: 1770/205000.
    struct Case {
        float ERED, EPSFVU, EPSFVV;
    } cases[] = {{0.0f, (1770.0f / 1.15f) / 205000.0f, (1600.0f / 1.15f) / 195000.0f},
                 {1.0f, 1770.0f / 205000.0f, 1600.0f / 195000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ERED);
        SetUp();
        partial_factors(c.ERED);
        DIMS.NF = 3;
        DIMS.NV = 3;
        data(join({READER_BARS, TENDONS, {"      0.15"}, TENDON_STEEL, {"record Nr.9"}}));
        Arrays a;
        a.run(1);
        ASSERT_EQ(EINAUS.KRW, 5);
        EXPECT_EQ(linesRead(), 13u);

        // Bars: areas pi d^2/4, steel per group as read; the first bar gives the torsion defaults.
        EXPECT_FLOAT_EQ(a.FE(1), 3.14159265f * 0.02f * 0.02f / 4.0f);
        EXPECT_FLOAT_EQ(a.FE(3), 3.14159265f * 0.016f * 0.016f / 4.0f);
        const float fy[] = {500, 500, 420}, fu[] = {550, 550, 600}, es[] = {200000, 200000, 195000};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(a.BETF(i), fy[i - 1]) << i;
            EXPECT_EQ(a.BFU(i), fu[i - 1]) << i;
            EXPECT_EQ(a.EF(i), es[i - 1]) << i;
        }
        EXPECT_FLOAT_EQ(TBEW.FYD, 500.0f / 1.15f);
        EXPECT_EQ(TBEW.EMTB, 200000.0f);

        // Tendons: areas in m^2, the loss line, fpk for the ultimate law, fp0,1k kept.
        EXPECT_FLOAT_EQ(a.FV(1), 12.5e-4f);
        EXPECT_FLOAT_EQ(a.FCSR, 0.15f);
        EXPECT_EQ(a.NZ(1), 2);
        EXPECT_EQ(a.NZ(2), 3);
        const float p01[] = {1600, 1600, 1500}, pk[] = {1860, 1860, 1770};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(a.BETV(i, 2), p01[i - 1]) << i;
            EXPECT_EQ(a.BVU(i), pk[i - 1]) << i;
            EXPECT_EQ(a.BETV(i, 1), a.BVU(i)) << i;
        }
        EXPECT_FLOAT_EQ(DEHN.EPSFVU, c.EPSFVU);
        // The deformation law keeps the yield strain of the steel reader (tendons 1-2).
        EXPECT_FLOAT_EQ(DEHN.EPSFVV, c.EPSFVV);
        EXPECT_EQ(SICH.SFSU, 1.15f);
        EXPECT_EQ(SICH.SFVU, 1.15f);
    }
}

TEST_F(NewCodeReaders, MeanValueMethodUsesRealisticSteelStrengths) {
    // fyR = 1.1 fyk and ftR = 1.05 fyR whatever tensile strength the group gave; fp0,1R = 1.1 fp0,1k
    // serves the ultimate law too, fpR = 1.1 fpk. With gamma,R = 1.3 inside the law (SFRS not 0) every
    // one of them is divided by it, as the steel report prints them, and the yield strains of the laws are
    // those of the divided strengths. The factors become 1.0 for the rest of the example.
    for (const float SFRS : {0.0f, 1.0f}) {
        SCOPED_TRACE(SFRS);
        SetUp();
        mean_values();
        SICH.SFRS = SFRS;
        const float GR = SFRS != 0.0f ? 1.3f : 1.0f;
        DIMS.NF = 3;
        DIMS.NV = 3;
        data(join({READER_BARS, TENDONS, TENDON_STEEL}));
        Arrays a;
        a.run();
        ASSERT_EQ(EINAUS.KRW, 5);
        EXPECT_EQ(linesRead(), 12u);
        EXPECT_EQ(a.FCSR, 0.0f);  // no creep input: no loss line, no loss

        const float fy[] = {500, 500, 420};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_FLOAT_EQ(a.BETF(i), 1.1f * fy[i - 1] / GR) << i;
            EXPECT_FLOAT_EQ(a.BFU(i), 1.05f * 1.1f * fy[i - 1] / GR) << i;
        }
        const float p01[] = {1600, 1600, 1500}, pk[] = {1860, 1860, 1770};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_FLOAT_EQ(a.BETV(i, 2), 1.1f * p01[i - 1] / GR) << i;
            EXPECT_EQ(a.BETV(i, 1), a.BETV(i, 2)) << i;
            EXPECT_FLOAT_EQ(a.BVU(i), 1.1f * pk[i - 1] / GR) << i;
        }
        // The one yield strain of both laws is that of the last group, at the strength the law uses.
        EXPECT_FLOAT_EQ(DEHN.EPSFSU, a.BETF(3) / a.EF(3));
        EXPECT_EQ(DEHN.EPSFSV, DEHN.EPSFSU);
        EXPECT_FLOAT_EQ(DEHN.EPSFVU, a.BETV(3, 2) / a.EV(3));
        EXPECT_EQ(SICH.SFSU, 1.0f);
        EXPECT_EQ(SICH.SFSV, 1.0f);
        EXPECT_EQ(SICH.SFVU, 1.0f);
        EXPECT_EQ(SICH.SFVV, 1.0f);
        // The first bar's steel is the default of the torsion reinforcement.
        EXPECT_FLOAT_EQ(TBEW.FYD, 1.1f * 500.0f / GR);
        EXPECT_EQ(TBEW.EMTB, 200000.0f);
        // The concrete law was scaled with the kept factor alpha_R = 0.85: fcR = 0.85 * 0.85 * 30, divided
        // by gamma,R inside the law.
        EXPECT_FLOAT_EQ(TBEW.FCD, 0.85f * 0.85f * 30.0f / GR);
        EXPECT_EQ(SICH.SFBU, 1.0f);
    }
}

TEST_F(NewCodeReaders, MissingLossLineWithCreepInput) {
    // With creep input the loss line is expected; here the tendon steel follows the tendon list at
    // once. The loss counts as not given and the steel groups are read from the count line.
    partial_factors();
    DIMS.NV = 3;
    data(join({TENDONS, TENDON_STEEL}));
    Arrays a;
    a.run(1);
    ASSERT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(a.FCSR, 0.0f);
    EXPECT_EQ(linesRead(), 6u);
    EXPECT_EQ(a.EV(1), 195000.0f);
    EXPECT_EQ(a.EV(3), 205000.0f);
    EXPECT_FLOAT_EQ(DEHN.EPSFVU, (1770.0f / 1.15f) / 205000.0f);
    const auto w = window();
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[1], " ***> ACHTUNG : Angabe des Spannkraftverlustes infolge C+S+R fehlt");
}

TEST_F(NewCodeReaders, AReaderAbortEndsTheSequence) {
    // Each fault stops the sequence at its reader: the faulty line is the last line read (it is read
    // again for the echo), and nothing after it is read or scaled.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::size_t read;
        bool barSteel, tendonTable;
    } cases[] = {
        {"bar list",
         join({{"      0.05      0.04      2x.0"}, {READER_BARS.begin() + 1, READER_BARS.end()}, TENDONS}), 1,
         false, false},
        {"bar steel",
         join({{READER_BARS.begin(), READER_BARS.begin() + 3},
               {"  200000.0     5OO.0"},
               TENDONS,
               TENDON_STEEL}),
         4, false, false},
        {"bar steel at the end of the file", {READER_BARS.begin(), READER_BARS.begin() + 4}, 4, false, false},
        {"tendon list", join({READER_BARS, {TENDONS[0], "      0.00      1.05      x"}, TENDON_STEEL}), 8,
         true, false},
        {"tendon steel", join({READER_BARS, TENDONS, {"         2", "       0.0    1600.0"}, TENDON_STEEL}),
         10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mean_values();
        DIMS.NF = 3;
        DIMS.NV = 3;
        data(c.lines);
        Arrays a;
        a.run();
        EXPECT_EQ(EINAUS.KRW, -5);
        EXPECT_EQ(linesRead(), c.read);
        const auto w = window();
        ASSERT_GE(w.size(), 2u);
        const auto echo = std::find_if(w.begin(), w.end(), [](const std::string& l) {
            return l.ends_with(" Die fehlerhafte Datenzeile lautet :");
        });
        ASSERT_NE(echo, w.end());
        // The bars and tendons echo the line indented, the steel reader at the margin.
        ASSERT_NE(echo + 1, w.end());
        const std::string line = columns80(c.lines[c.read - 1]);
        EXPECT_TRUE(*(echo + 1) == ">" + line || *(echo + 1) == "     >" + line) << *(echo + 1);
        // The bar steel is scaled and gives the torsion defaults only when it was read completely.
        EXPECT_EQ(TBEW.FYD, c.barSteel ? 1.1f * 500.0f : 0.0f);
        EXPECT_EQ(SICH.SFSU, c.barSteel ? 1.0f : 1.05f);
        // No tendon steel is scaled after a fault.
        EXPECT_EQ(SICH.SFVU, 1.1f);
        const auto& r = report();
        const bool table = std::find(r.begin(), r.end(), TENDON_TITLE) != r.end();
        EXPECT_EQ(table, c.tendonTable);
    }
}
