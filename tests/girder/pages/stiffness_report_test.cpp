// The report of the stiffness distributions and their diagrams: the polynomial values at the sections,
// the report on both outputs with its page rule and in both force units, the diagram points on the
// standard grid and with an inserted critical section, and the diagrams on the model of the results
// frame.
#include "girder/pages/stiffness_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "girder/records.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "plots/records.h"
#include "support/lines.h"
#include "support/units_fixture.h"

using namespace talvor;
using talvor::testing::Lines;

namespace {

constexpr float GRID[10] = {0.0f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f};

class Flaplo : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        EINAUS.NRS = 1;
        EINAUS.KSU = 10;
        EINH.KEH = 2;
        DIMX = Dimx{};
        reset_girder_records();
        graphics::reset();
        screen::reset_overrides();
        CONTRL = Contrl{};
        QWPLOT = Qwplot{};
        QWPLOT.PLOPIX = 672;
        QWPLOT.PLOPIY = 463;
        QWPLOT.PLOYU = 494;
        graphics::open_frame(CONTRL.CTRL_MDI, 539, 5, 680, 981, "Darstellung der Berechnungsergebnisse");
        A = std::make_unique<MainArrays>();
        KT.fill(-99);
    }
    void TearDown() override {
        graphics::reset();
        screen::reset_overrides();
        reset_girder_records();
        UnitsTest::TearDown();
    }

    // A girder of 30 m on the standard grid of sections: the EIz ratio falls linearly to 0.5 and the GIt
    // ratio to 0.8 at midspan; the fit's plot values are the polynomials EIz 1 - xi, GIt 1 - 0.4 xi at
    // the 51 plot points 0, 0.01, ..., 0.5.
    void standard_grid() {
        MST = 10;
        Distributions& d = A->dist;
        for (int I = 1; I <= MST; ++I) {
            const float x = GRID[I - 1];
            d.ZL(I) = x;
            d.ZZL(I) = 30.0f * x;
            d.HH(I) = 1.6f;
            d.DYO(I) = 0.0f;
            d.BMX(I) = 20000.0f * 4.0f * x * (1.0f - x);
            d.YYS(I) = 0.8f - 0.1f * x;
            d.YMM(I) = 0.012f + 0.02f * x;
            d.BIX(I) = 4505600.0f * (1.0f - x);
            d.BIR(I) = 123.45f * x;
            d.VNY(I) = 1.0f - x;
            d.BIY(I) = 281600.0f * d.VNY(I);
            d.VNT(I) = 1.0f - 0.4f * x;
            d.TIDB(I) = 395385.0f * d.VNT(I) - 1000.0f;
            d.TZV(I) = 1000.0f;
            d.TID(I) = d.TIDB(I) + d.TZV(I);
            if (EINH.KEH == 1)
                for (float* f :
                     {&d.BMX(I), &d.BIX(I), &d.BIR(I), &d.BIY(I), &d.TIDB(I), &d.TZV(I), &d.TID(I)})
                    *f /= 1000.0f;
        }
        PARKOF.IOB = 1;
        PARKOF.P6B(1) = 1.0;
        PARKOF.IOT = 1;
        PARKOF.P6T(1) = 0.4;
        DX = 0.01f;
        for (int k = 1; k <= 51; ++k) {
            const float x = 0.01f * static_cast<float>(k - 1);
            A->fit.YZZ(k, 2) = 1.0f - x;
            A->fit.YZZ(k, 4) = 1.0f - 0.4f * x;
        }
    }
    void run(int K3 = 1) {
        FLAPLO(MST, K3, 0, DX, A->dist, KT.view(), A->fit.YZZ.view(), A->plot.XPLOT.view(),
               A->plot.YPLOT.view(), 0.75f, 0.7512f, -0.16f, 0.9f, 0.9003f, -0.03f, KFALL);
    }
    FVec<int, 2> KFALL{};  // how the fit chose its polynomials
    static const std::vector<graphics::Child>& children() { return graphics::frame().children; }

    std::unique_ptr<MainArrays> A;  // the distributions, the fit's plot values (fit.YZZ), the plot arrays
    FVec<int, MPDIM_> KT;
    int MST = 0;
    float DX = 0;
};

// The reports of the standard-grid girder, written by the record runtime and checked field by field
// against the same layouts printed by a Fortran compiler.
const Lines REPORT_KN = {
    "",
    "",
    "          POLYNOM-APPROXIMATION DER STEIFIGKEITSVERLÄUFE",
    "          ==============================================",
    "",
    "      Berechnung der Querschnittswerte in Schnitten 0 - 0,5*L",
    "      -------------------------------------------------------",
    "",
    "       x/l   x     h     dh      My     zeS    zM       EIy        EIr",
    "",
    "      0.00  0.00  1.60  0.00      0.0  0.800  0.012   4505600.      0.00",
    "      0.10  3.00  1.60  0.00   7200.0  0.790  0.014   4055040.     12.35",
    "      0.15  4.50  1.60  0.00  10200.0  0.785  0.015   3829760.     18.52",
    "      0.20  6.00  1.60  0.00  12800.0  0.780  0.016   3604480.     24.69",
    "      0.25  7.50  1.60  0.00  15000.0  0.775  0.017   3379200.     30.86",
    "      0.30  9.00  1.60  0.00  16800.0  0.770  0.018   3153920.     37.03",
    "      0.35 10.50  1.60  0.00  18200.0  0.765  0.019   2928640.     43.21",
    "      0.40 12.00  1.60  0.00  19200.0  0.760  0.020   2703360.     49.38",
    "      0.45 13.50  1.60  0.00  19800.0  0.755  0.021   2478080.     55.55",
    "      0.50 15.00  1.60  0.00  20000.0  0.750  0.022   2252800.     61.72",
    "",
    "           seitliche Biegesteifigkeit  <--------Torsionssteifigkeit---------->",
    "       x/l   EIz   EIz/EIz0  Polynom   GIt,c   GIt,p   GIt   GIt/GIt0  Polynom",
    "",
    "      0.00 281600.  1.0000    1.0000  394385.  1000. 395385.  1.0000    1.0000",
    "      0.10 253440.  0.9000    0.9000  378570.  1000. 379570.  0.9600    0.9600",
    "      0.15 239360.  0.8500    0.8500  370662.  1000. 371662.  0.9400    0.9400",
    "      0.20 225280.  0.8000    0.8000  362754.  1000. 363754.  0.9200    0.9200",
    "      0.25 211200.  0.7500    0.7500  354846.  1000. 355846.  0.9000    0.9000",
    "      0.30 197120.  0.7000    0.7000  346939.  1000. 347939.  0.8800    0.8800",
    "      0.35 183040.  0.6500    0.6500  339031.  1000. 340031.  0.8600    0.8600",
    "      0.40 168960.  0.6000    0.6000  331123.  1000. 332123.  0.8400    0.8400",
    "      0.45 154880.  0.5500    0.5500  323216.  1000. 324216.  0.8200    0.8200",
    "      0.50 140800.  0.5000    0.5000  315308.  1000. 316308.  0.8000    0.8000",
    "",
    "      Polynomkoeffizienten",
    "                      x/l     (x/l)^2   (x/l)^3   (x/l)^4   (x/l)^5   (x/l)^6",
    "      Biegung EIz    1.0000    0.0000    0.0000    0.0000    0.0000    0.0000",
    "      Torsion GIt    0.4000    0.0000    0.0000    0.0000    0.0000    0.0000",
    "",
    "      Flächenvergleich für Steifigkeitsverläufe :",
    "                      EIz       GIt",
    "      Polygon :     0.7500    0.9000",
    "      Polynom :     0.7512    0.9003",
    "      Abweichung:  -0.16 %   -0.03 %",
    "      Die Polynome nähern die Verläufe für Bild und Vergleich an; Mm,kr, teta,1 und v,m",
    "      folgen aus den Werten der Schnitte, linear zwischen den Schnitten.",
};

const Lines REPORT_MN = {
    "",
    "",
    "          POLYNOM-APPROXIMATION DER STEIFIGKEITSVERLÄUFE",
    "          ==============================================",
    "",
    "      Berechnung der Querschnittswerte in Schnitten 0 - 0,5*L",
    "      -------------------------------------------------------",
    "",
    "       x/l   x     h     dh      My     zeS    zM       EIy        EIr",
    "",
    "      0.00  0.00  1.60  0.00   0.0000  0.800  0.012   4505.600   0.00000",
    "      0.10  3.00  1.60  0.00   7.2000  0.790  0.014   4055.040   0.01235",
    "      0.15  4.50  1.60  0.00  10.2000  0.785  0.015   3829.760   0.01852",
    "      0.20  6.00  1.60  0.00  12.8000  0.780  0.016   3604.480   0.02469",
    "      0.25  7.50  1.60  0.00  15.0000  0.775  0.017   3379.200   0.03086",
    "      0.30  9.00  1.60  0.00  16.8000  0.770  0.018   3153.920   0.03703",
    "      0.35 10.50  1.60  0.00  18.2000  0.765  0.019   2928.640   0.04321",
    "      0.40 12.00  1.60  0.00  19.2000  0.760  0.020   2703.360   0.04938",
    "      0.45 13.50  1.60  0.00  19.8000  0.755  0.021   2478.080   0.05555",
    "      0.50 15.00  1.60  0.00  20.0000  0.750  0.022   2252.800   0.06172",
    "",
    "           seitliche Biegesteifigkeit  <--------Torsionssteifigkeit---------->",
    "       x/l   EIz   EIz/EIz0  Polynom   GIt,c   GIt,p   GIt   GIt/GIt0  Polynom",
    "",
    "      0.00 281.600  1.0000    1.0000  394.385  1.000 395.385  1.0000    1.0000",
    "      0.10 253.440  0.9000    0.9000  378.570  1.000 379.570  0.9600    0.9600",
    "      0.15 239.360  0.8500    0.8500  370.662  1.000 371.662  0.9400    0.9400",
    "      0.20 225.280  0.8000    0.8000  362.754  1.000 363.754  0.9200    0.9200",
    "      0.25 211.200  0.7500    0.7500  354.846  1.000 355.846  0.9000    0.9000",
    "      0.30 197.120  0.7000    0.7000  346.939  1.000 347.939  0.8800    0.8800",
    "      0.35 183.040  0.6500    0.6500  339.031  1.000 340.031  0.8600    0.8600",
    "      0.40 168.960  0.6000    0.6000  331.123  1.000 332.123  0.8400    0.8400",
    "      0.45 154.880  0.5500    0.5500  323.216  1.000 324.216  0.8200    0.8200",
    "      0.50 140.800  0.5000    0.5000  315.308  1.000 316.308  0.8000    0.8000",
    "",
    "      Polynomkoeffizienten",
    "                      x/l     (x/l)^2   (x/l)^3   (x/l)^4   (x/l)^5   (x/l)^6",
    "      Biegung EIz    1.0000    0.0000    0.0000    0.0000    0.0000    0.0000",
    "      Torsion GIt    0.4000    0.0000    0.0000    0.0000    0.0000    0.0000",
    "",
    "      Flächenvergleich für Steifigkeitsverläufe :",
    "                      EIz       GIt",
    "      Polygon :     0.7500    0.9000",
    "      Polynom :     0.7512    0.9003",
    "      Abweichung:  -0.16 %   -0.03 %",
    "      Die Polynome nähern die Verläufe für Bild und Vergleich an; Mm,kr, teta,1 und v,m",
    "      folgen aus den Werten der Schnitte, linear zwischen den Schnitten.",
};

// ---- report -------------------------------------------------------------------------------------------

TEST_F(Flaplo, ReportOnTheControlWindowAndTheResultFile) {
    for (int KEH : {2, 1}) {
        SetUp();
        EINH.KEH = KEH;
        standard_grid();
        run();
        const Lines& golden = KEH == 1 ? REPORT_MN : REPORT_KN;
        EXPECT_EQ(report(), golden);
        EXPECT_EQ(window(), golden);
        EXPECT_EQ(EINAUS.KSU, 10 + 2 * 10 + 25);  // two lines fewer than the block has
        EXPECT_EQ(EINAUS.NRS, 1);
    }
}

// A distribution fitted without an accepted trial says so below the areas, with how its polynomial was
// chosen, and the page budget counts its three lines.
TEST_F(Flaplo, FitWithoutAnAcceptedTrialSaysSo) {
    standard_grid();
    KFALL(1) = 1;
    KFALL(2) = 2;
    run();
    Lines expected = REPORT_KN;
    for (const char* l : {"", "      *** EIz: kein Polynom erfüllt die Annahmeregeln ***",
                          "          gewählt im Bereich der Werte nach dem Integral mit sin²(pi*x/L)", "",
                          "      *** GIt: kein Polynom erfüllt die Annahmeregeln ***",
                          "          keines bleibt im Bereich der Werte; gewählt nach der Fläche"})
        expected.push_back(l);
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 2 * 10 + 25 + 6);
}

// A row that holds the state at the limit moment of its section carries a mark, and a line below the
// section values says what it means; the page budget counts it.
TEST_F(Flaplo, RowAtTheLimitMomentIsMarked) {
    standard_grid();
    A->dist.KLIM(7) = 1;
    run();
    Lines expected = REPORT_KN;
    const std::size_t row = 16;  // the row of x/L = 0.35 in the section values
    ASSERT_EQ(expected[row].substr(0, 10), "      0.35");
    expected[row] += " *";
    expected.insert(
        expected.begin() + 20,
        "      * Zustand am Grenzmoment des Schnitts: unter dem Moment des Schnitts kein Gleichgewicht");
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(EINAUS.KSU, 10 + 2 * 10 + 25 + 1);
}

TEST_F(Flaplo, PageRuleOnTheResultFileOnly) {
    standard_grid();
    EINAUS.KSU = 22;  // 22 + 45 > 66
    run();
    EXPECT_EQ(EINAUS.NRS, 2);
    ASSERT_EQ(report().size(), 1u + 7u + 47u);
    EXPECT_EQ(report()[0], "1");
    EXPECT_EQ(Lines(report().begin() + 8, report().end()), REPORT_KN);
    EXPECT_EQ(window(), REPORT_KN);
    EXPECT_EQ(EINAUS.KSU, 7 + 45);

    SetUp();
    standard_grid();
    EINAUS.KSU = 21;  // fits exactly
    run();
    EXPECT_EQ(EINAUS.NRS, 1);
    EXPECT_EQ(report(), REPORT_KN);
    EXPECT_EQ(EINAUS.KSU, 66);
}

TEST_F(Flaplo, ScreenOutputModeWritesTheReportOnce) {
    EINAUS.NDA = EINAUS.KRW;
    EINAUS.KSGR = 20000;
    standard_grid();
    run(3);
    EXPECT_EQ(window(), REPORT_KN);
    EXPECT_EQ(EINAUS.KSU, 10);
    EXPECT_EQ(children().size(), 2u);
}

TEST_F(Flaplo, MaximumLoadIterationDrawsWithoutReport) {
    standard_grid();
    run(2);
    EXPECT_TRUE(report().empty());
    EXPECT_TRUE(window().empty());
    EXPECT_EQ(EINAUS.KSU, 10);
    EXPECT_EQ(children().size(), 2u);
    EXPECT_FLOAT_EQ(A->dist.VPY(10), 0.5f);  // the polynomial values all the same
}

// A polynomial of degree 4: all six coefficients printed, the two beyond the degree as 0.0000; the values
// at the sections use the four terms.
TEST_F(Flaplo, PolynomialOfDegreeFour) {
    standard_grid();
    PARKOF.IOB = 4;
    const double c[4] = {0.5, -0.3, 0.2, 0.1};
    for (int j = 1; j <= 4; ++j) PARKOF.P6B(j) = c[j - 1];
    run();
    EXPECT_EQ(report()[37], "      Biegung EIz    0.5000   -0.3000    0.2000    0.1000    0.0000    0.0000");
    EXPECT_NEAR(A->dist.VPY(10), 1.0 - (0.25 - 0.075 + 0.025 + 0.00625), 1e-7);
    EXPECT_NEAR(A->dist.VPY(2), 1.0 - (0.05 - 0.003 + 0.0002 + 0.00001), 1e-7);
    EXPECT_EQ(A->dist.VPY(1), 1.0f);
}

// ---- diagrams -----------------------------------------------------------------------------------------

// The standard grid: 10, 5, ..., 5 sub-steps and 51 points that coincide with the fit's plot points;
// the computed curves from 1.0 at the support, the polynomials as the fit evaluated them.
TEST_F(Flaplo, StandardGridDiagrams) {
    standard_grid();
    A->fit.YZZ(1, 2) = 0.98f;  // the polynomial need not pass through 1 at the support
    A->plot.XPLOT.fill(7.0);   // left by an earlier picture
    A->plot.YPLOT.fill(7.0);
    run();
    EXPECT_EQ(KT(1), 10);
    for (int I = 2; I <= 9; ++I) EXPECT_EQ(KT(I), 5) << I;
    ASSERT_EQ(children().size(), 2u);
    const graphics::Child& ei = children()[0];
    const graphics::Child& gi = children()[1];
    EXPECT_EQ(ei.y, QWPLOT.PLOYO);
    EXPECT_EQ(gi.y, QWPLOT.PLOYU);
    for (const graphics::Child* c : {&ei, &gi}) {
        EXPECT_TRUE(c->sharedX);
        ASSERT_EQ(c->series.size(), 2u);
        ASSERT_EQ(c->series[0].x.size(), 51u);
        ASSERT_EQ(c->series[1].y.size(), 51u);
        EXPECT_EQ(c->series[0].y[0], 1.0);
        for (int k = 1; k <= 51; ++k) EXPECT_NEAR(c->series[0].x[k - 1], 0.01 * (k - 1), 1e-6) << k;
    }
    for (int k = 1; k <= 51; ++k) {
        const double x = 0.01 * (k - 1);
        EXPECT_NEAR(ei.series[0].y[k - 1], 1.0 - x, 1e-6) << k;
        EXPECT_NEAR(gi.series[0].y[k - 1], 1.0 - 0.4 * x, 1e-6) << k;
        EXPECT_EQ(ei.series[1].y[k - 1], static_cast<double>(A->fit.YZZ(k, 2))) << k;
        EXPECT_EQ(gi.series[1].y[k - 1], static_cast<double>(A->fit.YZZ(k, 4))) << k;
    }
    EXPECT_EQ(ei.series[1].y[0], static_cast<double>(0.98f));
    EXPECT_EQ(gi.series[1].y[0], 1.0);
    // The plot arrays beyond the points are cleared, so the stiffness axes end at 1.0.
    EXPECT_EQ(ei.graph.y.max, 1.0);
    EXPECT_EQ(gi.graph.y.max, 1.0);
    EXPECT_EQ(A->plot.XPLOT(52, 1), 0.0);
    EXPECT_EQ(A->plot.YPLOT(52, 1), 0.0);
    EXPECT_EQ(A->plot.YPLOT(1, 3), 0.0);
}

// A critical section inserted into the grid of 10 sections.
class FlaploCritical : public Flaplo {
  protected:
    void insert(float x) {
        standard_grid();
        Distributions& d = A->dist;
        int at = 1;
        while (d.ZL(at) < x) ++at;
        for (int I = MST; I >= at; --I)
            for (FVec<float, MSDIM_>* a : {&d.ZL, &d.VNY, &d.VNT, &d.ZZL, &d.HH, &d.BMX, &d.BIY, &d.TID})
                (*a)(I + 1) = (*a)(I);
        d.ZL(at) = x;
        d.VNY(at) = 1.0f - x;
        d.VNT(at) = 1.0f - 0.4f * x;
        MST = 11;
    }
};

// Halfway between two plot points of a 5-step interval both halves count 3 steps: 52 points do not fit
// the fit's 51 plot values. The message on the control window, no diagram, the report kept.
TEST_F(FlaploCritical, HalfwayBetweenPlotPointsGivesNoDiagram) {
    insert(0.125f);
    run();
    EXPECT_EQ(KT(2), 3);
    EXPECT_EQ(KT(3), 3);
    EXPECT_TRUE(children().empty());
    const Lines w = window();
    ASSERT_EQ(w.size(), 2u * 11u + 27u + 5u);
    EXPECT_EQ(Lines(w.end() - 5, w.end()), (Lines{"", " * Dimensionierungsfehler im Unter-Programm FLAPLO *",
                                                  " Keine Plot-Ausgabe der Steifigkeitsverläufe möglich",
                                                  " " + std::string(51, '*'), ""}));
    EXPECT_EQ(report().size(), 2u * 11u + 27u);
    EXPECT_EQ(EINAUS.KSU, 10 + 2 * 11 + 25);
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_GT(EINAUS.KRW, 0);
}

// Less than half a plot step from a grid section: the short interval has no sub-step, the long one
// beside it takes the whole count, and the diagram keeps 51 points.
TEST_F(FlaploCritical, NearAGridSectionTheShortIntervalAddsNoPoint) {
    insert(0.304f);
    run();
    EXPECT_EQ(KT(6), 0);
    EXPECT_EQ(KT(7), 5);
    ASSERT_EQ(children().size(), 2u);
    const graphics::Child& ei = children()[0];
    ASSERT_EQ(ei.series[0].x.size(), 51u);
    EXPECT_EQ(ei.series[0].y[0], 1.0);
    EXPECT_NEAR(ei.series[0].x[30], 0.3, 1e-6);
    // From the point at 0.3 the curve steps on with the slope and spacing of the interval 0.304 .. 0.35.
    EXPECT_NEAR(ei.series[0].x[31], 0.3 + 0.046 / 5, 1e-6);
    EXPECT_NEAR(ei.series[0].y[31], 0.7 - 0.046 / 5, 1e-6);
    EXPECT_EQ(ei.series[1].y[50], static_cast<double>(A->fit.YZZ(51, 2)));
}

TEST_F(Flaplo, CallerFaults) {
    standard_grid();
    A->dist.ZL(4) = 0.05f;  // out of order
    EXPECT_THROW(run(), ProgrammingError);
    SetUp();
    standard_grid();
    PARKOF.IOT = 7;
    EXPECT_THROW(run(), ProgrammingError);
}

}  // namespace
