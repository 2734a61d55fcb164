// The calculation control: the choice between the single run and the creep procedure, its three steps
// with their headers, pauses and reports, the new pre-deformations of step 3, and the rebuilds of the
// concrete law. The girder analysis and the creep step are small stand-ins that record their calls and
// answer from a script; the law rebuilds are the real ones.
#include "girder/calculation_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "frame/report_frame.h"
#include "girder/creep/creep_step.h"
#include "girder/girder_fixture.h"
#include "materials/records.h"

namespace talvor::testing {
namespace {

// One run of the girder analysis as the stand-in sees and answers it.
struct AnalysisRun {
    int KPHI = 0;  // in: as the control passed it
    int KST = 0;
    int LZA = 0;
    float PHIB = 0;  // in: the initial slope of the deformation law (the law of the run)
    float V0 = 0, T0 = 0;
    // Answers.
    float U2 = 0, T2 = 0;
    int KPHIout = 99;  // 99: leave it
    bool abort = false;
};
struct Script {
    std::deque<AnalysisRun> answers;
    std::vector<AnalysisRun> runs;
    int creepCalls = 0;
    float PHI1 = 1.5f, PHI2 = 0.0f, PHIM = 1.5f;
    bool creepAborts = false;
};
Script SCRIPT;

void fake_analysis(Outlines&, Bars&, Tendons&, int, StiffnessFitWork&, Distributions&, PlotCurves&, float& ZZ,
                   float& ZLKRI, float& U2, float& T2, float& BMG1, float& BMG2, float& BMG1KS, int,
                   int& KPHI, int KST, int) {
    AnalysisRun r;
    if (!SCRIPT.answers.empty()) {
        r = SCRIPT.answers.front();
        SCRIPT.answers.pop_front();
    }
    r.KPHI = KPHI;
    r.KST = KST;
    r.LZA = STEU.LZA;
    r.PHIB = WERK.B(1);
    r.V0 = RECH.V0;
    r.T0 = RECH.T0;
    SCRIPT.runs.push_back(r);
    ZZ = 10.0f;
    ZLKRI = 0.5f;
    BMG1 = 0.7f;
    BMG2 = 0.1f;
    BMG1KS = 0.7f;
    U2 = r.U2;
    T2 = r.T2;
    if (r.KPHIout != 99) KPHI = r.KPHIout;
    if (r.abort) abort_calculation();
}

bool fake_creep(Outlines&, Bars&, Tendons&, LawFitWork&, LawPlot&, float, float, float, float, float, int&,
                int, float& PHI1, float& PHI2, float& PHIM) {
    ++SCRIPT.creepCalls;
    PHI1 = SCRIPT.PHI1;
    PHI2 = SCRIPT.PHI2;
    PHIM = SCRIPT.PHIM;
    if (SCRIPT.creepAborts) abort_calculation();
    return true;
}

// The T-beam of the girder tests with a creep record, or with the coefficient PHI given in record Nr.4.
Lines t_beam_creep(const std::string& PHI = "   -1", int KEH = 1) {
    Lines d = t_beam(KEH);
    d[4].replace(40, 5, PHI);
    if (PHI == "   -1")
        d.insert(d.begin() + 5,
                 "N      60.    36500.  20.  28.  20.  62.                                  1    2");
    return d;
}

class CalculationControl : public GirderTest {
  protected:
    void SetUp() override {
        GirderTest::SetUp();
        SCRIPT = Script{};
        control_girder_analysis = &fake_analysis;
        control_creep_step = &fake_creep;
    }
    void TearDown() override {
        control_girder_analysis = &STEUKI;
        control_creep_step = &KRIECH;
        GirderTest::TearDown();
    }
    // Reads the data file as the main program does, keeping what the material input hands on.
    void read(const Lines& lines) {
        data(lines);
        Chars<32> LEGBKL;
        DATTVR(NH, *A, DINPLO, LEGBKL, IZ, KDIN, KPHI, KEC, PHIEFF, KOTO.KOPFST);
        ASSERT_GT(EINAUS.KRW, 0) << "the data file is refused";
        int LZA = 0, LI = 0, LM = 0;
        ASSERT_EQ(read_load_case_pair(STEU.LZA, KDIN, LZA, LI, LM), LoadPair::Read);
        LAA = LZA;
        LIA = LI;
        LMA = LM;
        from = report().size();
        windowFrom = window().size();
    }
    void steukr(Lines answers = {"", ""}) {
        script(std::move(answers));
        STEUKR(*A, NH, LIA, LMA, LAA, DINPLO, IZ, KDIN, KPHI, KEC, PHIEFF, KOTO.KOPFST);
    }
    std::size_t count(const Lines& lines, const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }

    int DINPLO = 0, IZ = 0, KEC = 0, LIA = 0, LMA = 0, LAA = 0;
    float PHIEFF = 0;
};

const std::string STEP_1_DONE = " 1. Schritt abgeschlossen; weiter mit <RETURN>";
const std::string STEP_2_DONE = " 2. Schritt abgeschlossen; weiter mit <RETURN>";

// The choice and the steps: what each run of the girder analysis gets, and what the control asks and
// writes between them.
TEST_F(CalculationControl, ChoiceAndSteps) {
    struct Case {
        const char* name;
        const char* PHI;               // record Nr.4, columns 41-45
        std::vector<int> KPHIout;      // what the runs leave in KPHI (99: nothing)
        std::vector<int> KPHIin, KST;  // what they get
        int creepCalls;
        int pauses;
        int KPHIafter;
    } cases[] = {
        {"single run", "   1.", {1}, {0}, {1}, 0, 0, 0},
        {"given coefficient above 1", " 1.01", {99, 99, 99}, {-1, -1, 0}, {2, 2, 1}, 0, 2, 0},
        {"creep record", "   -1", {99, 99, 99}, {-1, -1, 0}, {2, 2, 1}, 1, 2, 0},
        {"stable under the permanent loads in step 1", "   -1", {0}, {-1}, {2}, 0, 0, 0},
        {"failing under the permanent loads", "   -1", {1, 1, 1}, {-1, 1, 0}, {2, 2, 1}, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        read(t_beam_creep(c.PHI));
        for (int k : c.KPHIout) SCRIPT.answers.push_back(AnalysisRun{.KPHIout = k});
        steukr();
        ASSERT_GT(EINAUS.NDA, 0);
        ASSERT_EQ(SCRIPT.runs.size(), c.KPHIin.size());
        for (std::size_t i = 0; i < c.KPHIin.size(); ++i) {
            EXPECT_EQ(SCRIPT.runs[i].KPHI, c.KPHIin[i]) << i;
            EXPECT_EQ(SCRIPT.runs[i].KST, c.KST[i]) << i;
        }
        EXPECT_EQ(SCRIPT.creepCalls, c.creepCalls);
        const Lines w = window_since();
        EXPECT_EQ(count(w, STEP_1_DONE), c.pauses > 0 ? 1u : 0u);
        EXPECT_EQ(count(w, STEP_2_DONE), c.pauses > 1 ? 1u : 0u);
        EXPECT_EQ(KPHI, c.KPHIafter);
        EXPECT_EQ(count(analysis(), "1. Schritt einer näherungsweisen Berechnung"),
                  c.KPHIin.size() > 1 || c.KPHIin[0] < 0 ? 1u : 0u);
        TearDown();
    }
}

// The coefficient of the law in each step: 0 in steps 1 and 3, the mean coefficient in step 2; with a
// given coefficient the law of the input holds it and step 1 starts with a rebuild for 0.
TEST_F(CalculationControl, LawOfEachStep) {
    read(t_beam_creep("   2."));
    const float inputB1 = WERK.B(1);
    steukr();
    ASSERT_EQ(SCRIPT.runs.size(), 3u);
    EXPECT_GT(SCRIPT.runs[0].PHIB, inputB1);  // 1/(1 + phi) less steep, and negative: larger
    EXPECT_EQ(SCRIPT.runs[1].PHIB, inputB1);
    EXPECT_EQ(SCRIPT.runs[2].PHIB, SCRIPT.runs[0].PHIB);
    EXPECT_TRUE(has(analysis(), "      GZG mit 1,0-facher ständiger Last und Kriechzahl phi(t,to) = 2.000"));
    EXPECT_FALSE(has(analysis(), "(Die Kriechzahl ist auf zwei Stellen nach dem Komma gerundet.)"));
}

// Step 2 with the creep record: the header with the mean coefficient, and the weighting block only when
// there is a second coefficient; in both force units.
TEST_F(CalculationControl, StepTwoHeaders) {
    struct Case {
        int KEH;
        float PHI2;
        Lines block;
    } cases[] = {
        {1, 0.0f, {}},
        {1,
         1.2f,
         {"", "      Gewichtung der Kriechzahlen mit den Biegemomenten in Trägermitte:",
          "      aus Eigenlast g1                     : phi,1 = 2.000 ;  Mg1 =    0.70 MNm",
          "      aus ständiger Last g2 =   0.00400 MN/m : phi,2 = 1.200 ;  Mg2 =    0.10 MNm",
          "      phi,m = ( (1+phi,1)*Mg1 + (1+phi,2)*Mg2 )/(Mg1+Mg2) - 1", ""}},
        {2,
         1.2f,
         {"", "      Gewichtung der Kriechzahlen mit den Biegemomenten in Trägermitte:",
          "      aus Eigenlast g1                     : phi,1 = 2.000 ;  Mg1 =    0.70 kNm",
          "      aus ständiger Last g2 =   4.000 kN/m : phi,2 = 1.200 ;  Mg2 =    0.10 kNm",
          "      phi,m = ( (1+phi,1)*Mg1 + (1+phi,2)*Mg2 )/(Mg1+Mg2) - 1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KEH * 10 + static_cast<int>(c.PHI2));
        SetUp();
        read(t_beam_creep("   -1", c.KEH));
        SCRIPT.PHI1 = 2.0f;
        SCRIPT.PHI2 = c.PHI2;
        SCRIPT.PHIM = c.PHI2 > 0.0f ? 1.9f : 2.0f;
        steukr();
        const Lines r = analysis();
        const std::string value = c.PHI2 > 0.0f ? "1.900" : "2.000";
        EXPECT_TRUE(
            has_block(r, {"      2. Schritt einer näherungsweisen Berechnung mit Kriechen des Betons",
                          "      GZG mit 1,0-facher ständiger Last und Kriechzahl phi(t,to) = " + value,
                          "      " + std::string(70, '*'),
                          "      (Die Kriechzahl ist auf zwei Stellen nach dem Komma gerundet.)"}));
        if (c.block.empty())
            EXPECT_FALSE(has(r, "Gewichtung der Kriechzahlen"));
        else
            EXPECT_TRUE(has_block(r, c.block));
        TearDown();
    }
}

// Step 3: the creep deformations added to the pre-deformations, rounded half away from zero to 0.0001 in
// 4-byte reals, and the 14 lines of its report.
TEST_F(CalculationControl, NewPreDeformations) {
    read(t_beam_creep());
    RECH.V0 = 0.02f;  // metres, as after the first run
    RECH.T0 = 0.001f;
    SCRIPT.answers = {AnalysisRun{.U2 = 0.01f, .T2 = 0.002f}, AnalysisRun{.U2 = 0.01445f, .T2 = 0.00266f},
                      AnalysisRun{}};
    const int KSU = EINAUS.KSU;
    steukr();
    EXPECT_GT(EINAUS.KSU, KSU);
    ASSERT_EQ(SCRIPT.runs.size(), 3u);
    // v0 + dv = 0.02445 and teta0 + dteta = 0.00166, each rounded half away from zero to 0.0001.
    EXPECT_FLOAT_EQ(SCRIPT.runs[2].V0, 0.0245f);
    EXPECT_FLOAT_EQ(SCRIPT.runs[2].T0, 0.0017f);
    const Lines expected = {
        "",
        "      3. Schritt einer näherungsweisen Berechnung mit Kriechen des Betons",
        "      GZT mit 1.35-facher ständiger Last und",
        "       1.50-facher veränderlicher Last zum Zeitpunkt t=oo",
        "      " + std::string(72, '*'),
        "",
        "      Berechnete Verformungen in Trägermitte (L/2) in halber Querschnittshöhe",
        "      - aus 1. Schritt ohne Betonkriechen:",
        "          horizontale Verschiebung = 0.01000 m ,  Verdrehung = 0.00200 rad",
        "      - aus 2. Schritt mit Betonkriechen:",
        "          horizontale Verschiebung = 0.01445 m ,  Verdrehung = 0.00266 rad",
        "                       Differenzen = 0.00445 m ,              0.00066 rad",
        "      Diese Differenzverformungen werden zusätzlich zu den",
        "      Vorverformungen v0 = 0.02000 m  und Teta,0 = 0.00100 aufgebracht.",
        "      Damit ergeben sich die neuen Vorverformungen",
        "      Vorverschiebung  v0,neu = 0.02445 m  (entspricht L/573.)  und",
        "      Vorverdrehung Teta0,neu = 0.00166 .",
        "      Die weitere Berechnung erfolgt mit gerundeten Werten:",
        "      v0,neu = 0.02450 und Teta,0,neu = 0.00170",
    };
    EXPECT_TRUE(has_block(analysis(), expected));
}

// Rounding of the new pre-deformations on both sides of a half step and below zero; L/n of a negative
// pre-deflection is negative, and without any pre-deflection the line says that there is no n.
TEST_F(CalculationControl, RoundingAndLn) {
    struct Case {
        float V0, dV, T0;
        float newV0;
        const char* ln;
    } cases[] = {
        {0.0f, 0.00004f, 0.0f, 0.0f, "(entspricht L/ 350000.)"},  // 0.4 of a step: down; n in a wider field
        {0.0f, 0.00006f, 0.0f, 0.0001f, "(entspricht L/ 233333.)"},  // 0.6 of a step: up
        {0.00125f, 0.0f, 0.0f, 0.0013f,
         "(entspricht L/ 11200.)"},  // 12.5 steps in 4-byte reals (12.4999997 in 8)
        {-0.00125f, 0.0f, 0.0f, -0.0013f, "(entspricht L/ -11200.)"},  // half away from zero below zero too
        {-0.3f, 0.0f, 0.0f, -0.3f, "(entspricht L/-47.)"},             // 14 m / -0.3 m
        {0.0f, 0.0f, 0.0f, 0.0f, "(L/v0 entfällt)"},                   // no pre-deflection at all: no n
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.V0 * 1e5f + c.dV * 1e6f);
        SetUp();
        read(t_beam_creep());
        RECH.V0 = c.V0;
        RECH.T0 = c.T0;
        SCRIPT.answers = {AnalysisRun{.U2 = 0.0f}, AnalysisRun{.U2 = c.dV}, AnalysisRun{}};
        steukr();
        ASSERT_EQ(SCRIPT.runs.size(), 3u);
        EXPECT_FLOAT_EQ(SCRIPT.runs[2].V0, c.newV0);
        EXPECT_TRUE(has(analysis(), c.ln)) << line_with(analysis(), "entspricht");
        TearDown();
    }
}

// Every run, the creep step and every rebuild are followed by the test of both units: an abort ends the
// control at once.
TEST_F(CalculationControl, AbortsEndTheControl) {
    {
        read(t_beam_creep());
        SCRIPT.answers = {AnalysisRun{.abort = true}};
        steukr();
        EXPECT_EQ(SCRIPT.runs.size(), 1u);
        EXPECT_EQ(SCRIPT.creepCalls, 0);
        EXPECT_FALSE(has(window_since(), STEP_1_DONE));
        restore_units();
        TearDown();
    }
    {
        SetUp();
        read(t_beam_creep());
        SCRIPT.creepAborts = true;
        steukr();
        EXPECT_EQ(SCRIPT.runs.size(), 1u);
        EXPECT_EQ(SCRIPT.creepCalls, 1);
        EXPECT_FALSE(has(analysis(), "2. Schritt einer"));
        restore_units();
        TearDown();
    }
    SetUp();
    read(t_beam_creep());
    SCRIPT.answers = {AnalysisRun{}, AnalysisRun{.abort = true}};
    steukr();
    EXPECT_EQ(SCRIPT.runs.size(), 2u);
    EXPECT_FALSE(has(window_since(), STEP_2_DONE));
    EXPECT_FALSE(has(analysis(), "3. Schritt einer"));
    restore_units();
}

// The law records after a creep procedure are those the material input builds for the coefficient 0,
// member by member (the two working words of the limit-strain search aside, which only the section
// equilibrium writes); a single run leaves the law of the input as it is.
void expect_same_law(const Werk& a, const Dehn& d) {
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(WERK.A(i), a.A(i)) << "A " << i;
        EXPECT_EQ(WERK.B(i), a.B(i)) << "B " << i;
    }
    EXPECT_EQ(WERK.BETR, a.BETR);
    EXPECT_EQ(WERK.BETP, a.BETP);
    EXPECT_EQ(WERK.EB, a.EB);
    EXPECT_EQ(WERK.GB, a.GB);
    const Dehn& e = DEHN;
    EXPECT_EQ(e.EPSZ, d.EPSZ);
    EXPECT_EQ(e.EPS2, d.EPS2);
    EXPECT_EQ(e.EPSD, d.EPSD);
    EXPECT_EQ(e.EPSZV, d.EPSZV);
    EXPECT_EQ(e.EPSDV, d.EPSDV);
    EXPECT_EQ(e.EPSDU, d.EPSDU);
    EXPECT_EQ(e.EPSBZ, d.EPSBZ);
    EXPECT_EQ(e.EPSFSU, d.EPSFSU);
    EXPECT_EQ(e.EPSFSV, d.EPSFSV);
    EXPECT_EQ(e.EPSFVU, d.EPSFVU);
    EXPECT_EQ(e.EPSFVV, d.EPSFVV);
}

Lines example_file(const std::string& name) {
    Lines l;
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/examples/" + name + ".TVR");
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
}

TEST_F(CalculationControl, LawAfterTheProcedureIsTheOneOfTheInput) {
    struct Case {
        const char* name;
        Lines data;
        Lines reference;  // the same girder as the material input builds it for 0
    } cases[] = {
        {"table class, creep record", t_beam_creep(), t_beam_creep()},
        {"table class, given coefficient", t_beam_creep("   2."), t_beam_creep("    0")},
        {"UHPFRC class with fibres, creep record", example_file("UHFBKR"), example_file("UHFBKR")},
        {"prestressed, DIN 1045-1, creep record", example_file("SPANNTR"), example_file("SPANNTR")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        read(c.reference);
        const Werk w = WERK;
        const Dehn d = DEHN;
        SetUp();
        read(c.data);
        SCRIPT.PHIM = 1.8f;
        steukr();
        ASSERT_GT(EINAUS.NDA, 0);
        ASSERT_GT(EINAUS.KRW, 0);
        ASSERT_EQ(SCRIPT.runs.size(), 3u);
        EXPECT_NE(SCRIPT.runs[1].PHIB, SCRIPT.runs[2].PHIB);  // step 2 ran on another law
        expect_same_law(w, d);
        TearDown();
    }
    SetUp();
    read(t_beam_creep("   1."));
    const Werk w = WERK;
    const Dehn d = DEHN;
    steukr();
    expect_same_law(w, d);
}

// A special concrete keeps its own limit strains of record Nr.5: two rebuilds for the same coefficient
// give the same law (the builder stretches the deformation strains in place).
TEST_F(CalculationControl, SpecialConcreteRebuildsAlike) {
    read(linear_rectangle("       30.      0.01                300."));
    const float ECA = BEKO.EC;
    rebuild_concrete_law(*A, 1.2f, DINPLO, IZ, KDIN, KEC, ECA);
    ASSERT_GT(EINAUS.KRW, 0);
    const Werk w = WERK;
    const Dehn d = DEHN;
    rebuild_concrete_law(*A, 1.2f, DINPLO, IZ, KDIN, KEC, ECA);
    expect_same_law(w, d);
    EXPECT_FLOAT_EQ(DEHN.EPSDV, BEKO.EPSSOB(5) * 2.2f);
}

}  // namespace
}  // namespace talvor::testing
