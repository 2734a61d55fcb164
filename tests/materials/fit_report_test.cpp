#include "materials/fit_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/records.h"
#include "materials/law_fit.h"
#include "platform/farray.h"
#include "platform/record_io.h"
#include "support/units_fixture.h"

using namespace talvor;

namespace {

std::vector<std::string> read_lines(const std::string& name) {
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/tests/materials/golden/" + name);
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) lines.push_back(s);
    return lines;
}

class FitReport : public talvor::testing::UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        TEXT.ZK1 = "Musterbuero";
        TEXT.ZK2 = "Projekt 4711";
        TEXT.KDATUM = "05.03.2024";
        TEXT.KZEIT = "12:34:56";
        TEXT.VERS = "TALVOR 1.0";
        TEXT.PROJ = "Testtraeger";
    }

    // C30/37 after DIN 1045-1 (deformation law: constraints 0, 0.1 and 2.3 per mille), fitted with the
    // report on; D = 1 asks for mean values, D = 0 for calculation values.
    void fit_c30(float D) {
        auto W = std::make_unique<LawFitWork>();
        W->XZW(2) = 0.1f;
        W->XZW(3) = 2.3f;
        FMat<float, 250, 15> XZZ, YZZ;
        FVec<int, 15> NXV;
        int IZ = 1;
        float A = 0, A0 = 0, GAMCS = 1, ECM = 0;
        WGSAPP(1, 0, 3037, 5, 3, 3.5f, A, 2.3f, 0.0f, D, A0, 1.0f, 0.0f, 0.85f, 0.85f, 1.0f, GAMCS, *W, ECM,
               XZZ, YZZ, NXV, IZ);
    }
};

// A small sample table for the header and paging checks: three points, two coefficients.
struct Table {
    FVec<float, 250> EPS, SIG, F;
    FMat<float, 250, 3> FLA;
    FVec<float, 7> P;
    FMat<float, 7, 250> D1;
    FVec<char, 250> KZW;
    Table() {
        for (int i = 1; i <= 250; ++i) {
            EPS(i) = 0.1f * static_cast<float>(i - 1);
            SIG(i) = F(i) = EPS(i);
            FLA(i, 1) = FLA(i, 2) = EPS(i) * EPS(i) / 2;
            KZW(i) = ' ';
        }
        KZW(1) = 'Z';
        P(2) = 1.0f;
    }
};

struct Header {
    int IW, IBW;
    float A, B, C, D, A0, EPSEND, ECM, EC0, EC, ALFAE, ALFAR, ALFAD, ALFAER, FC, FCK, FCM, GAMCS, PHI;
    int IWA;
};

void write_report(const Table& t, int N1, int IO, int K, const Header& h) {
    AUSGAB(N1, IO, K, t.EPS, t.SIG, t.F, t.FLA, t.P, t.D1, t.KZW, h.IW, h.IBW, "MN/m**2 ", h.A, h.B, h.C, h.D,
           h.A0, h.EPSEND, h.ECM, h.EC0, h.EC, h.ALFAE, h.ALFAR, h.ALFAD, h.ALFAER, h.FC, h.FCK, h.FCM,
           h.GAMCS, h.PHI, h.IWA);
}

}  // namespace

// The whole report of a design-code law on a 66-line page: header, 36 points, note and coefficients
// fill the first page to line 62, the area table stands on the next page.
TEST_F(FitReport, DesignCodeLawOnPrinterPages) {
    fit_c30(1.0f);
    EXPECT_EQ(report(), read_lines("c30_fit_report_page.txt"));
    EXPECT_EQ(report()[62], "1");  // 62 lines on the first page, then the eject
    EXPECT_EQ(EINAUS.KSU, 7 + 5 + 36);
    EXPECT_EQ(recio::diagnostics().carriageViolations, 0);
}

// Screen output: no pages, so the first part of each table is empty and all rows follow the repeated
// heading.
TEST_F(FitReport, DesignCodeLawOnScreen) {
    EINAUS.NDA = 5;
    EINAUS.KSGR = 20000;
    fit_c30(0.0f);
    EXPECT_EQ(console.lines(), read_lines("c30_fit_report_screen.txt"));
    EXPECT_TRUE(report().empty());
}

// The header variants (checked against the layouts' output of an independent formatted-output runtime).
TEST_F(FitReport, HeaderOfEveryLawType) {
    struct Case {
        const char* what;
        Header h;
        std::vector<std::string> lines;
    } cases[] = {
        {"given coefficients",
         {1, 250, 1.395f, -0.2066f, 0.489f, 1, 0, 3.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
         {"        POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM GRASSER-HYPERBEL",
          "        ==================================================================", "",
          "      Konstanten des Werkstoffgesetzes     A =  1.39500E+00   B = -2.06600E-01",
          "      für   BETA = 250 MN/m**2             C =  4.89000E-01   D =  1.00000E+00", ""}},
        {"parabola-rectangle with a class number",
         {3, 25, 1, 2, 2, 1, 0, 3.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
         {"        POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM PARABEL-RECHTECK",
          "        ==================================================================", "",
          "      Konstanten des Werkstoffgesetzes     A =  1.00000E+00   B =  2.00000E+00",
          "      für   BETA =  25 MN/m**2             C =  2.00000E+00   D =  1.00000E+00", ""}},
        {"linear law of a UHPFRC class",
         {1, 130145, 1.0f / (2.6f * 1.3f), 0, 0, 1, 0, 2.6f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3f, -1},
         {"        POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM GRASSER-HYPERBEL",
          "        ==================================================================", "",
          "      Konstanten des Werkstoffgesetzes    a =  2.95858E-01   b =  0.00000E+00",
          "      für Klasse  C130/145 MN/m**2        c =  0.00000E+00   d =  1.00000E+00",
          "                                                         1+phi =  1.300", ""}},
        {"parabola-rectangle of a class",
         {3, 3037, 1, 2, 2, 1, 0, 3.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
         {"        POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM PARABEL-RECHTECK",
          "        ==================================================================", "",
          "        Konstanten des Werkstoffgesetzes     für Klasse  C 30/ 37 MN/m**2 ",
          "        fc =  1.00   EPSc2 =  2.00  EPSc2u =  3.50   fcu = 2.00   d = 1.00",
          "                                                              1+phi = 1.000", ""}},
        {"DIN 1045-1 calculation values",
         {0, 5567,  37.9f, 2.65f, 0,      1,  0.97f, 3.4f,    33, 37.9f, 37.9f,
          1, 0.85f, 0.85f, 1,     39.74f, 55, 63,    1.0101f, 0,  1},
         {"        POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM GRASSER-HYPERBEL",
          "        ==================================================================",
          "        Konstanten des Werkstoffgesetzes für Klasse  C 55/ 67 MN/m**2 ",
          "        fck = 55.00     alfa,E =  1.00     Ec0R = 37.90     EPSc1 =  2.65",
          "        fcm = 63.00     alfa,R =  0.85     Ec0m = 37.90    EPSc1u =  3.40",
          "        fcR = 39.74     alfa,D =  0.85  alfa,ER = 1.000  gamma,c´ = 1.010", ""}},
        {"DIN EN 1992-1-1 calculation values, C100/115",
         {0, 100115, 45,    2.8f, 1.05f,  1,   0.952f, 2.8f, 45, 47.25f, 47.25f,
          1, 0.85f,  0.85f, 1,    72.25f, 100, 108,    1,    0,  3},
         {"        POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM GRASSER-HYPERBEL",
          "        ==================================================================",
          "        Konstanten des Werkstoffgesetzes für Klasse  C100/115 MN/m**2 ",
          "        fck =100.00    alfa,ER =  1.00     Ec0R = 47.25     EPSc1 =  2.80",
          "        fcm =108.00     alfa,R =  0.85     Ec0m = 47.25    EPSc1u =  2.80",
          "        fcR = 72.25     alfa,D =  0.85      Ecm = 45.00    alfa,E =  1.00", ""}},
    };
    Table t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        EINAUS.KSU = 7;  // top of a page: no break, no spacing
        write_report(t, 3, 2, 1, c.h);
        ASSERT_GE(report().size(), c.lines.size());
        EXPECT_EQ(std::vector<std::string>(report().begin(), report().begin() + c.lines.size()), c.lines);
        // Heading after the header; the class label also titles the area table.
        EXPECT_EQ(report()[c.lines.size()],
                  "          I         EPS(I)        SIG(I)       POLYNOM     ABWEICHUNG in 0/0");
    }
}

// Area table titles, the note without constraint points, and three empty lines before a report that
// starts part-way down a page.
TEST_F(FitReport, TitlesNoteAndSpacing) {
    Table t;
    Header given{1, 250, 1.395f, -0.2066f, 0.489f, 1, 0, 3.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
    EINAUS.KSU = 20;
    EINAUS.NRS = 1;
    write_report(t, 3, 2, 0, given);
    const auto& r = report();
    ASSERT_GT(r.size(), 20u);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], "");
    EXPECT_EQ(r[2], "");
    EXPECT_EQ(r[3], "        POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM GRASSER-HYPERBEL");
    EXPECT_EQ(r[11], "          1 Z     0.000E+00     0.000E+00     0.000E+00        0.000E+00");
    EXPECT_EQ(r[14], "");
    EXPECT_EQ(r[15], "        (KEIN ZWANGSPUNKT)");
    EXPECT_EQ(r[21], "1");  // the area table opens a page
    EXPECT_EQ(r[29], "          VERGLEICH DER FLÄCHENBERECHNUNG FÜR  BETA = 250 MN/m**2 ");
    EXPECT_EQ(r[30], "          ========================================================");
    EXPECT_EQ(EINAUS.KSU, 7 + 5 + 3);

    SetUp();
    Header cls{0, 100115, 45,    2.8f, 1.05f,  1,   0.952f, 2.8f, 45, 47.25f, 47.25f,
               1, 0.85f,  0.85f, 1,    72.25f, 100, 108,    1,    0,  3};
    write_report(t, 3, 2, 2, cls);
    bool found = false;
    for (std::size_t i = 0; i + 1 < report().size(); ++i)
        if (report()[i] == "        VERGLEICH DER FLÄCHENBERECHNUNG FÜR  KLASSE  C100/115 MN/m**2 ") {
            EXPECT_EQ(report()[i + 1],
                      "        =============================================================");
            found = true;
        }
    EXPECT_TRUE(found);
    EXPECT_NE(std::find(report().begin(), report().end(),
                        "        ( Zwangspunkte sind mit  Z  gekennzeichnet , Anzahl =  2 )"),
              report().end());
}

// Tables longer than the rest of the page: the page is filled, then all remaining rows follow on the
// next page under the repeated heading; the area table likewise.
TEST_F(FitReport, LongTablesContinueOnTheNextPage) {
    Table t;
    Header cls{0, 3037,  31.94f, 2.3f, 0,  1,  0.886f, 3.5f, 28.31f, 31.94f, 31.94f,
               1, 0.85f, 0.85f,  1,    38, 30, 38,     1,    1.0f,   0};
    EINAUS.KSU = 66;
    write_report(t, 71, 5, 3, cls);
    const auto& r = report();
    const std::string heading =
        "          I         EPS(I)        SIG(I)       POLYNOM     ABWEICHUNG in 0/0";
    const std::string areaHeading =
        "          I    EPS(I)      Fläche SIGMA   Fläche POLYNOM   Abweichung in 0/0";
    // Page 1: page header (7), report header and heading (9), rows 1..50.
    EXPECT_EQ(r[14], heading);
    EXPECT_EQ(r[16].substr(0, 11), "          1");
    EXPECT_EQ(r[65].substr(0, 11), "         50");
    // Page 2: eject, page header, heading, rows 51..71, note and coefficients.
    EXPECT_EQ(r[66], "1");
    EXPECT_EQ(r[74], heading);
    EXPECT_EQ(r[76].substr(0, 11), "         51");
    EXPECT_EQ(r[96].substr(0, 11), "         71");
    // Page 3: area table with rows 1..54; page 4: rows 55..71.
    EXPECT_EQ(r[107], "1");
    EXPECT_EQ(r[118], areaHeading);
    EXPECT_EQ(r[120].substr(0, 11), "          1");
    EXPECT_EQ(r[173].substr(0, 11), "         54");
    EXPECT_EQ(r[174], "1");
    EXPECT_EQ(r[182], areaHeading);
    EXPECT_EQ(r[184].substr(0, 11), "         55");
    EXPECT_EQ(r.size(), 201u);
    EXPECT_EQ(EINAUS.KSU, 7 + 2 + 17);
}
