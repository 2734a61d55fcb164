// Set-up of the girder analysis on data files read through the input: the echo of the pre-deformations,
// the permanent-load check, the loads in use, the self weight, the constants and limits, and state I at
// the support with the first row of the distributions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

class GirderSetup : public GirderTest {
  protected:
    // Runs the set-up of the T-beam (MN) under this load record.
    void setup(const std::string& K12, int kphi = 0) {
        input(t_beam(1, K12));
        KPHI = kphi;
        ASSERT_EQ(stages(Stage::Entry, {Stage::MidspanResistance}), Stage::MidspanResistance);
    }
};

// The pre-deflection is given in metres up to 5 and as n of L/n above; from the set-up on it is metres.
TEST_F(GirderSetup, PreDeflectionEcho) {
    struct Case {
        const char* field;
        float V0;  // metres after the set-up
        const char* line;
    } cases[] = {
        {"        5.", 5.0f, "        - mittlere horizontale Vorverschiebung v0 = 5.0000 m"},
        {"      5.01", 14.0f / 5.01f,
         "        - mittlere horizontale Vorverschiebung v0 = L/  5.( = 2.7944 m)"},
        {"      999.", 14.0f / 999.0f,
         "        - mittlere horizontale Vorverschiebung v0 = L/999.( = 0.0140 m)"},
        {"     1000.", 0.014f, "        - mittlere horizontale Vorverschiebung v0 = L/1000.( = 0.0140 m)"},
        {"     1500.", 14.0f / 1500.0f,
         "        - mittlere horizontale Vorverschiebung v0 = L/1500.( = 0.0093 m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SetUp();
        setup(std::string("       14.     0.004     0.003") + c.field);
        EXPECT_FLOAT_EQ(RECH.V0, c.V0);
        const Lines r = analysis();
        ASSERT_GE(r.size(), 6u);
        EXPECT_EQ(r[5], c.line);
    }
}

// The echo block with the pre-twist: the span, the pre-deformations and the edge deflections.
TEST_F(GirderSetup, EchoWithPreTwist) {
    setup("       14.     0.004     0.003      300.     0.005");
    const Lines r = analysis();
    ASSERT_GE(r.size(), 11u);
    EXPECT_EQ(Lines(r.begin(), r.begin() + 11),
              (Lines{"", "      Weitere Eingabewerte", "      ====================",
                     "      - Trägerlänge L = 14.00 m", "      - Vorverformungen in Trägermitte bei L/2",
                     "        - mittlere horizontale Vorverschiebung v0 = L/300.( = 0.0467 m)",
                     "      - Vorverdrehung Teta,0 = 0.0050 rad",
                     "          Bei einer Trägerhöhe H = 1.000 m ergeben sich eine",
                     "          horizontale Vorverschiebung an der Oberkante v1 = 0.0492 m",
                     "                                 und an der Unterkante v2 = 0.0442 m", ""}));
    EXPECT_FLOAT_EQ(call().V1, 14.0f / 300.0f + 0.0025f);
    EXPECT_FLOAT_EQ(call().V2, 14.0f / 300.0f - 0.0025f);
}

// The permanent-load check: V0 beyond L/100 or the pre-twist beyond 0.095 rad, either way round; the
// warning names 0.1 rad and the factor of the permanent loads, and the call checks those loads first.
TEST_F(GirderSetup, PermanentLoadCheck) {
    const Lines warning = {
        "",
        "     ****> Achtung : Die Vorverschiebung wird größer als L/100.  oder     <****",
        "     ****>           die Vorverdrehung wird größer als 0.1 .              <****",
        "     ****> Es wird deshalb zuerst überprüft, ob der Träger nur unter den  <****",
        "     ****> 1.35-fachen ständigen Lasten noch ein stabiles Verhalten zeigt.<****",
        "",
    };
    struct Case {
        const char* V0;
        const char* T0;
        bool check;
    } cases[] = {
        {"      0.14", "        0.", false},  // exactly L/100
        {"    0.1401", "        0.", true},   // just above
        {"   -0.1401", "        0.", true},   // the mirror image
        {"     -0.14", "        0.", false},  //
        {"        0.", "     0.095", false},  // exactly 0.095 rad
        {"        0.", "    0.0951", true},   // just above
        {"        0.", "   -0.0951", true},   // the mirror image
        {"        0.", "    -0.095", false},  //
        {"      100.", "        0.", false},  // L/100 given as n
        {"       99.", "        0.", true},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.V0) + " / " + c.T0);
        for (int entry : {-1, 0}) {
            SetUp();
            setup(std::string("       14.     0.004     0.003") + c.V0 + c.T0, entry);
            EXPECT_EQ(KPHI, c.check ? 1 : entry);
            const Lines r = analysis();
            bool found = false;
            for (std::size_t i = 0; i + warning.size() <= r.size(); ++i)
                found =
                    found || Lines(r.begin() + static_cast<std::ptrdiff_t>(i),
                                   r.begin() + static_cast<std::ptrdiff_t>(i + warning.size())) == warning;
            EXPECT_EQ(found, c.check);
        }
    }
}

// The loads in use follow KPHI: all factored loads; the 1.0-fold permanent loads with a vanishing
// variable load (creep steps); the factored permanent loads with the vanishing variable load.
TEST_F(GirderSetup, LoadsByKphi) {
    struct Case {
        int KPHI;
        float SFLG, SFLQ, QOG;
    } cases[] = {
        {0, 1.35f, 1.5f, 0.003f},
        {-1, 1.0f, 1.0f, 1.0e-8f},
        {1, 1.35f, 1.0f, 1.0e-8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KPHI);
        SetUp();
        input(t_beam(1));
        KPHI = c.KPHI;
        GirderAnalysis& a = call();
        a.entry();
        KPHI = c.KPHI;  // the pre-deformations of the fixture are small: the entry leaves it
        a.loads();
        EXPECT_FLOAT_EQ(a.SFLG, c.SFLG);
        EXPECT_FLOAT_EQ(a.SFLQ, c.SFLQ);
        EXPECT_FLOAT_EQ(a.QOG, c.QOG);
        EXPECT_FLOAT_EQ(a.TL8, 24.5f);
        EXPECT_FLOAT_EQ(BMG2, 24.5f * 0.004f);
        EXPECT_FLOAT_EQ(a.BMQ, 24.5f * c.QOG);
        EXPECT_FLOAT_EQ(a.BMUGQ, c.SFLG * BMG2 + c.SFLQ * a.BMQ);
    }
}

// The loads block in both force units.
TEST_F(GirderSetup, LoadBlock) {
    setup("       14.     0.004     0.003      300.");
    EXPECT_TRUE(has_block(
        analysis(), {"", "      Vorgegebene Belastung auf dem Obergurt",
                     "      -     ständige  Last 0.004000 MN/m ; Biegemoment bei L/2 =  0.098000 MNm",
                     "      - veränderliche Last 0.003000 MN/m ; Biegemoment bei L/2 =  0.073500 MNm"}));
    SetUp();
    input(t_beam(2));
    ASSERT_EQ(stages(Stage::Entry, {Stage::MidspanResistance}), Stage::MidspanResistance);
    EXPECT_TRUE(has_block(analysis(),
                          {"      -     ständige  Last   4.00 kN/m ; Biegemoment bei L/2 =    98.000 kNm",
                           "      - veränderliche Last   3.00 kN/m ; Biegemoment bei L/2 =    73.500 kNm"}));
}

// Self weight of parallel chords: the "Gleichlast" form with "zs =" on a record of its own, no increasing
// part; without a unit weight neither self weight nor block.
TEST_F(GirderSetup, SelfWeight) {
    setup("       14.     0.004     0.003      300.");
    GirderAnalysis& a = call();
    // T-beam: area 1.00 * 0.18 + 0.30 * 0.82 = 0.426 m^2, centroid (0.18 * 0.09 + 0.246 * 0.59) / 0.426.
    EXPECT_NEAR(a.EG0, 0.426 * 0.025, 1e-7);
    EXPECT_EQ(a.EG, a.EG0);
    EXPECT_EQ(a.BMGD, 0.0f);
    EXPECT_NEAR(BMG1, 24.5 * 0.426 * 0.025, 1e-6);
    EXPECT_NEAR(a.YSG, (0.18 * 0.09 + 0.246 * 0.59) / 0.426, 1e-6);
    EXPECT_FLOAT_EQ(a.MKRS, 1.35f * BMG1 + a.BMUGQ);
    EXPECT_TRUE(
        has_block(analysis(), {"", "", "      Berechnete Eigenlast", "      ====================",
                               "      Gleichlast g = 0.01065 MN/m  im geom. Schwerpunkt ys =  0.000 m",
                               "                                                        zs =  0.379 m",
                               "      Biegemoment aus Eigenlast bei L/2 =  0.260925 MNm"}));
    SetUp();
    Lines data = t_beam(2);
    data[4] = "      3037 1     0.2      0.85    0    0    0    0    0    0";
    input(data);
    ASSERT_EQ(stages(Stage::Entry, {Stage::MidspanResistance}), Stage::MidspanResistance);
    EXPECT_EQ(call().EG0, 0.0f);
    EXPECT_EQ(BMG1, 0.0f);
    EXPECT_FALSE(has(analysis(), "Berechnete Eigenlast"));
}

// Self weight of a duo-pitch girder: the end section's weight as a uniform load and the increase towards
// midspan as a load growing linearly, whose midspan moment is L^2 (g - g0)/12.
TEST_F(GirderSetup, SelfWeightOfADuoPitchGirder) {
    input(duo_pitch(2));
    ASSERT_EQ(stages(Stage::Entry, {Stage::MidspanResistance}), Stage::MidspanResistance);
    GirderAnalysis& a = call();
    EXPECT_FLOAT_EQ(a.EG0, 0.24f * 25.0f);
    EXPECT_FLOAT_EQ(a.EG, 0.36f * 25.0f);
    EXPECT_NEAR(a.BMG0, 32.0 * 6.0, 1e-4);
    EXPECT_NEAR(a.BMGD, 256.0 * 3.0 / 12.0, 1e-4);
    EXPECT_FLOAT_EQ(a.DYG, 0.6f - 0.8f);
    EXPECT_TRUE(has_block(
        analysis(), {"      Anf./Ende g =   6.00 kN/m  im geom. Schwerpunkt ys =  0.000, zs =  0.800 m",
                     "         Mitte  g =   9.00 kN/m  im geom. Schwerpunkt ys =  0.000, zs =  0.600 m",
                     "      Biegemoment aus Eigenlast bei L/2 =  192.000  +   64.000  =  256.000 kNm"}));
}

// Constants of the closed-form solution and the tolerance band of the deflection limit.
TEST_F(GirderSetup, ConstantsAndLimits) {
    setup("       20.     0.004     0.003      300.");
    GirderAnalysis& a = call();
    EXPECT_EQ(a.C.PIR8, 3.1415927410125732);
    EXPECT_NEAR(a.C.FK1, 1.28252, 5e-6);
    EXPECT_NEAR(a.C.WU1, 1.13248, 5e-6);
    EXPECT_NEAR(a.PI1, 2.0 / 3.14159265, 1e-7);
    EXPECT_FLOAT_EQ(a.HKRI, 0.2f);
    EXPECT_EQ(a.HTOL, 2.0f);
    EXPECT_EQ(a.K3, -1);
    EXPECT_EQ(a.MST, 10);
    EXPECT_EQ(a.DELZL, 0.05f);
    SetUp();
    setup("       60.     0.004     0.003      300.");
    EXPECT_EQ(call().HTOL, 5.0f);  // ANINT(6) capped
}

// State I at the support: the block of 14 lines without tendons, 16 with them, and row 1 of the
// distributions.
TEST_F(GirderSetup, StateOneAtTheSupport) {
    setup("       14.     0.004     0.003      300.");
    GirderAnalysis& a = call();
    const Lines r = analysis();
    std::size_t head = 0;
    while (head < r.size() && r[head] != "      IDEELLE QUERSCHNITTSWERTE ZUSTAND I") ++head;
    ASSERT_LT(head, r.size());
    ASSERT_EQ(r.size(), head + 13);  // 14 lines with the empty one before the title
    EXPECT_EQ(r[head + 12].substr(0, 34), "      Torsionssteifigkeit  GIto = ");
    EXPECT_TRUE(r[head + 12].ends_with(" MN*m^2 (nur Beton)"));
    const Distributions& D = A->dist;
    EXPECT_EQ(D.ZL(1), 0.0f);
    EXPECT_EQ(D.BIY(1), a.EIY0);
    EXPECT_EQ(D.TID(1), a.GID0);
    EXPECT_EQ(D.TID(1), a.GIDB0);  // no tendons
    EXPECT_EQ(D.VNY(1), 1.0f);
    EXPECT_EQ(D.VNT(1), 1.0f);
    EXPECT_FLOAT_EQ(D.YMM(1), a.YM0 - a.YS0);
    EXPECT_FLOAT_EQ(a.EIY0, BIEG.TYSH * WERK.EB);

    SetUp();
    input(linear_rectangle("       30.        0.     0.001"));
    ASSERT_EQ(stages(Stage::Entry, {Stage::MidspanResistance}), Stage::MidspanResistance);
    const Lines t = analysis();
    // A centric tendon adds nothing but the rounding of its lever.
    ASSERT_GE(t.size(), 2u);
    const std::string share = t[t.size() - 2], head2 = "      zuzüglich Anteil aus Spannbewehrung = ";
    ASSERT_EQ(share.substr(0, head2.size()), head2);
    EXPECT_LT(std::fabs(std::stod(share.substr(head2.size()))), 1e-12);
    EXPECT_TRUE(share.ends_with(" MN*m^2"));
    EXPECT_EQ(t.back(), "      erweiterte Torsionssteifigkeit GIto = 2.55602E+02 MN*m^2");
}

// The support row carries the share of the prestress that the concrete takes: the compression the tendons
// put into the concrete lowers its torsional stiffness by int sigma r^2 dA, its EIr, with the concrete
// stress of state I, sigma = -P/A_i - P (zp - zS) (z - zS)/I_i.
// In the elastic rectangle 10/120 a centric tendon gives EIr = -P/A_i (b h^3 + h b^3)/12; an eccentric one
// against a midpoint sum over the rectangle (the bending part lowers the compression near the tendon's
// far edge). Without tendons the row has none.
TEST_F(GirderSetup, SupportRowCarriesTheConcretesShareOfThePrestress) {
    for (const double zp : {0.6, 0.3}) {
        SCOPED_TRACE(zp);
        SetUp();
        const std::string tendon = zp == 0.6 ? "        0.       0.6        6.      600."
                                             : "        0.       0.3        6.      600.";
        input(elastic_rectangle(tendon,
                                "       50.             0.16755                0.02        1.        1."));
        ASSERT_EQ(stages(Stage::Entry, {Stage::MidspanResistance}), Stage::MidspanResistance);
        const double P = A->tendons.ZV(1), Ai = BIEG.AID, zS = BIEG.YSID, Ii = BIEG.TXID;
        ASSERT_GT(P, 0.0);
        double EIr = 0.0;
        const int n = 400;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k) {
                const double x = -0.05 + 0.1 * (i + 0.5) / n, z = 1.2 * (k + 0.5) / n;
                const double sigma = -P / Ai - P * (zp - zS) * (z - zS) / Ii;
                EIr += sigma * (x * x + (z - zS) * (z - zS)) * (0.1 / n) * (1.2 / n);
            }
        if (zp == 0.6) {
            EXPECT_NEAR(EIr, -P / Ai * (0.1 * 1.2 * 1.2 * 1.2 + 1.2 * 0.1 * 0.1 * 0.1) / 12.0,
                        1e-4 * std::fabs(EIr));
        }
        EXPECT_NEAR(A->dist.BIR(1), EIr, 1e-4 * std::fabs(EIr));
    }
    SetUp();
    setup("       14.     0.004     0.003      300.");
    EXPECT_EQ(A->dist.BIR(1), 0.0f);
}

}  // namespace
}  // namespace talvor::testing
