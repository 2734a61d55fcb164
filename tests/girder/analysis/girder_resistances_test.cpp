// Resistances of the girder analysis: the midspan section, the critical section of a duo-pitch girder by
// the height formula and the choice of STKR, the quantities of the critical section, the two forms of the
// resistance report, and the duo-pitch girders without a valid height formula.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

class GirderResistances : public GirderTest {
  protected:
    // Runs the set-up and the resistances; returns the stage the call went on with.
    Stage resistances(const Lines& data) { return resistances_until(data, Stage::GivenLoad); }
    Stage resistances_until(const Lines& data, Stage stop) {
        input(data);
        return stages(Stage::Entry, {stop});
    }
    // The duo-pitch fixture with other corner ordinates at the end (top edge ZE) and at midspan (top
    // edge ZM), both 1.20 m at the bottom; NH in record Nr.2.
    static Lines duo_pitch_tops(const char* ZE, const char* ZM, const char* NH = "         1") {
        Lines d = duo_pitch(2);
        d[1] = std::string("         4         6         0") + NH + "    0    2         0    0    0   1.";
        d[2] =
            std::string("     -0.15       1.2     -0.15") + ZE + "      0.15" + ZE + "      0.15       1.2";
        d[3] =
            std::string("     -0.15       1.2     -0.15") + ZM + "      0.15" + ZM + "      0.15       1.2";
        // The top bars at midspan 0.45 m down, inside every midspan outline of these tests.
        d[11] = "     -0.09      0.45      0.09      0.45";
        return d;
    }
};

// Parallel chords: the critical section is midspan, with its outline and shape factors; only the midspan
// resistance is reported.
TEST_F(GirderResistances, ParallelChordsAtMidspan) {
    ASSERT_EQ(resistances(t_beam(2)), Stage::GivenLoad);
    GirderAnalysis& a = call();
    EXPECT_EQ(ZLKRI, 0.5f);
    EXPECT_EQ(ZZ, 7.0f);
    EXPECT_EQ(a.SZL, 1.0f);
    EXPECT_EQ(a.FMQ, 1.0f);
    EXPECT_EQ(a.FMD, 1.0f);
    EXPECT_EQ(BMG1KS, BMG1);
    EXPECT_EQ(a.DHKR, 0.0f);
    for (int i = 1; i <= DIMS.NB; ++i) EXPECT_EQ(A->outline.YBK(i), A->outline.YB(i));
    for (int i = 1; i <= DIMS.NF; ++i) EXPECT_EQ(A->bars.YFK(i), A->bars.YF(i));
    EXPECT_EQ(a.MBRUCH, BRCH.BRUCHM);
    EXPECT_EQ(a.MGRENZ, GREN.GRENZM);
    EXPECT_EQ(a.MMITTE, a.MKRS);
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "TRAGVERHALTEN DES QUERSCHNITTS IN TRÄGERMITTE (Trägerhöhe = 1.00 m)"));
    EXPECT_FALSE(has(r, "KRITISCHEN SCHNITT"));
    // Both states with their law letter.
    EXPECT_TRUE(has(r, "      GRENZTRAGMOMENT M_Rd ="));
    EXPECT_TRUE(has(r, "      GRENZTRAGMOMENT M_Rm ="));
}

// The height formula: the x/L where a uniform load's moment over a height growing linearly from the end
// to midspan is largest, 0.5 (1 - DH + sqrt(DH^2 - 1)) with DH = midspan height over the rise.
TEST_F(GirderResistances, HeightFormula) {
    // End 1.0 m high (top at 1.0), midspan 2.0 m (top at 0): DH = 2, 0.5 (1 - 2 + sqrt 3) = 0.366.
    Lines d = duo_pitch(2);
    d[2] = "     -0.15        2.     -0.15        1.      0.15        1.      0.15        2.";
    d[3] = "     -0.15        2.     -0.15        0.      0.15        0.      0.15        2.";
    d[7] = "     -0.09      1.95        25     -0.03      1.95        25";
    d[8] = "      0.03      1.95        25      0.09      1.95        25";
    d[9] = "     -0.09      1.05        12      0.09      1.05        12";
    d[10] = "     -0.09      1.95     -0.03      1.95      0.03      1.95      0.09      1.95";
    ASSERT_EQ(resistances(d), Stage::GivenLoad);
    GirderAnalysis& a = call();
    EXPECT_NEAR(a.ZLKR0, 0.5 * (std::sqrt(3.0) - 1.0), 1e-6);
    EXPECT_FLOAT_EQ(ZLKRI, 0.37f);
    EXPECT_FLOAT_EQ(a.DYQ, -1.0f);
    EXPECT_FLOAT_EQ(A->dist.DYO(1), 1.0f);
    EXPECT_FLOAT_EQ(A->dist.HH(1), 1.0f);
    EXPECT_FLOAT_EQ(A->dist.HH(10), 2.0f);
}

// The choice of the critical section by STKR, and everything that follows from its position.
TEST_F(GirderResistances, ChoiceOfTheCriticalSection) {
    struct Case {
        const char* STKR;
        float ZLKRI;
        bool set;  // the "gesetzt" line
    } cases[] = {
        {"   0.", -1.0f, false},  // the least ratio of the scan
        {"  0.3", 0.3f, true},    // a position of the user's
        {"   1.", 0.41f, false},  // the height formula
        {"  1.5", 0.41f, false},  //
        {" -0.2", 0.41f, false},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.STKR);
        SetUp();
        input(duo_pitch(2, c.STKR));
        ASSERT_EQ(stages(Stage::Entry, {Stage::CriticalResistance}), Stage::CriticalResistance);
        GirderAnalysis& a = call();
        const int KSU = EINAUS.KSU;
        const float z = c.ZLKRI < 0.0f ? a.ZL_KRI : c.ZLKRI;
        EXPECT_FLOAT_EQ(ZLKRI, z);
        EXPECT_FLOAT_EQ(ZZ, 16.0f * z);
        EXPECT_GT(a.ZL_KRI, 0.099f);  // the scan ran
        EXPECT_LT(a.ZL_KRI, 0.501f);
        EXPECT_FLOAT_EQ(a.FMQ, 4.0f * (z - z * z));
        EXPECT_FLOAT_EQ(a.FMD, 3.0f * z - 4.0f * z * z * z);
        EXPECT_FLOAT_EQ(a.SZL, std::sin(3.1415927f * z));
        EXPECT_NEAR(BMG1KS, a.BMG0 * a.FMQ + a.BMGD * a.FMD, 1e-4);
        EXPECT_NEAR(a.BMKGD, a.BMUGD * a.FMD, 1e-4);
        // The outline between the end and midspan: the top edge at 0.4 (1 - 2 z).
        EXPECT_NEAR(A->outline.YBK(2), 0.4f * (1.0f - 2.0f * z), 1e-6);
        EXPECT_NEAR(A->bars.YFK(5), 0.45f - 0.8f * z, 1e-6);
        EXPECT_NEAR(a.DHKR, 0.4f * (1.0f - 2.0f * z), 1e-6);
        // Row 1 of the arrays the scan borrowed.
        EXPECT_EQ(A->dist.ZL(1), 0.0f);
        EXPECT_EQ(A->dist.VNY(1), 1.0f);
        EXPECT_EQ(A->dist.VNT(1), 1.0f);
        const std::string set =
            "       >>>>>>>>> Kritischer Schnitt gesetzt bei x/L = 0.30 ( 4.80 m). <<<<<<<<<";
        EXPECT_EQ(has(analysis(), set), c.set);
        // The critical section's own block follows.
        ASSERT_EQ(stages(Stage::CriticalResistance, {Stage::GivenLoad}), Stage::GivenLoad);
        EXPECT_GT(EINAUS.KSU, KSU);
        EXPECT_EQ(a.MKRU, BRCH.BRUCHM);
        EXPECT_EQ(a.MKRIT, GREN.GRENZM);
        EXPECT_NEAR(a.HKR, 1.2f - A->outline.YBK(2), 1e-6);
        char title[100];
        std::snprintf(title, sizeof title,
                      "      TRAGVERHALTEN DES QUERSCHNITTS IM KRITISCHEN SCHNITT x = %5.2f m  = %4.2f*L", ZZ,
                      z);
        EXPECT_TRUE(has(analysis(), title)) << title;
    }
}

// With the uniform factor gamma_R the resistance is reported as the failure moment alone, and the load
// moments carry gamma_R when it acts on the resistances.
TEST_F(GirderResistances, MeanValueMethod) {
    Lines d = t_beam(2);
    d[6] = std::string(60, ' ') + "       1.3        0.";  // record Nr.6: gamma_R 1.3 on the resistances
    ASSERT_EQ(resistances(d), Stage::GivenLoad);
    GirderAnalysis& a = call();
    EXPECT_EQ(a.SFR, 1.3f);
    EXPECT_FLOAT_EQ(a.BMUG1, 1.3f * 1.35f * BMG1);
    const Lines r = analysis();
    EXPECT_TRUE(has(r, "      mit rechnerischen Mittelwerten der Werkstoffkennwerte"));
    EXPECT_TRUE(has(r, "      TRAGMOMENT M_Rd ="));
    EXPECT_FALSE(has(r, "GRENZTRAGMOMENT"));
    EXPECT_FALSE(has(r, "Sigma,m"));
    // The limit moment is computed all the same.
    EXPECT_EQ(a.MGRENZ, GREN.GRENZM);
    EXPECT_GT(a.MGRENZ, 0.0f);
}

// A duo-pitch girder needs its top edge at midspan above the one at the ends: equal heights and a lower
// midspan end the calculation with a message naming both ordinates, before the height formula.
TEST_F(GirderResistances, DuoPitchWithoutRise) {
    struct Case {
        const char* ZE;
        const char* ZM;
        const char* message;
    } cases[] = {
        {"        0.", "        0.", "  0.0000 m) liegt nicht über"},
        {"        0.", "       0.4", "  0.4000 m) liegt nicht über"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ZM);
        SetUp();
        ASSERT_EQ(resistances(duo_pitch_tops(c.ZE, c.ZM)), Stage::Return);
        EXPECT_LT(EINAUS.NDA, 0);
        const std::string first =
            std::string("      ***> Satteldachträger: Die Oberkante in Trägermitte (z =") + c.message;
        const std::string second =
            "      ***> der Oberkante am Trägerende (z =  0.0000 m); kein kritischer Schnitt bestimmbar.";
        const Lines w = window_since();
        EXPECT_TRUE(has_block(w, {first, second}));
        EXPECT_TRUE(has_block(analysis(), {first, second}));
    }
}

// A failure or limit state that the equilibrium gave up holds no resistance: no resistance block rests on
// it, the message names the section on both units, and the calculation ends.
TEST_F(GirderResistances, ResistanceGivenUp) {
    struct Case {
        bool duo_pitch;
        const char* where;
    } cases[] = {{false, "in Trägermitte"}, {true, "im kritischen Schnitt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        const Stage at = c.duo_pitch ? Stage::CriticalResistance : Stage::MidspanResistance;
        ASSERT_EQ(resistances_until(c.duo_pitch ? duo_pitch(2) : t_beam(2), at), at);
        GirderAnalysis& a = call();
        a.equilibriumFake = [](GirderAnalysis&) { STEU.LM = -1; };
        const std::size_t r0 = analysis().size();
        EXPECT_EQ(c.duo_pitch ? a.critical_resistance() : a.midspan_resistance(), Stage::Return);
        EXPECT_TRUE(calculation_aborted());
        const Lines message = {"      ***> Kein Gleichgewicht im Bruch- oder Grenzzustand des Querschnitts " +
                                   std::string(c.where) + " gefunden:",
                               "           kein Grenztragmoment, keine Ergebnisse <***"};
        const Lines all = analysis();
        const Lines r(all.begin() + static_cast<std::ptrdiff_t>(r0), all.end());
        EXPECT_TRUE(has_block(r, message));
        EXPECT_FALSE(has(r, "GRENZTRAGMOMENT M_R"));
        EXPECT_TRUE(has_block(window_since(), message));
    }
}

// A negative NH: the input reads a midspan outline for it, so it is a duo-pitch girder throughout, with
// its critical section and the resistance there.
TEST_F(GirderResistances, NegativeNhIsADuoPitchGirder) {
    ASSERT_EQ(resistances(duo_pitch_tops("       0.4", "        0.", "        -1")), Stage::GivenLoad);
    GirderAnalysis& a = call();
    EXPECT_FLOAT_EQ(ZLKRI, 0.41f);
    EXPECT_GT(a.MKRU, 0.0f);
    EXPECT_FLOAT_EQ(a.DYQ, -0.4f);
    EXPECT_GT(a.BMGD, 0.0f);
    EXPECT_TRUE(has(analysis(), "TRAGVERHALTEN DES QUERSCHNITTS IM KRITISCHEN SCHNITT"));
}

}  // namespace
}  // namespace talvor::testing
