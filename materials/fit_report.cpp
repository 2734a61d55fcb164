/*
 * Writes the report of one law approximation to the result unit and keeps the page line count
 * EINAUS.KSU in step with what it writes. AUSGAB picks a header by class code and law type: a BETA
 * label when IBW is below 1000, else a class label split from IBW, with design-code laws handed to
 * design_code_header by IWA. It then writes the sample-point table, the constraint note and the
 * coefficients, and, on a forced new page, the area table. table_rows fills both tables and moves
 * the remaining rows to a new page under a repeated heading once KSGR is reached.
 */
#include "materials/fit_report.h"

#include <algorithm>
#include <string>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"
#include "platform/text.h"

namespace talvor {

namespace {

// Law names of the report header, by law type 1..3.
const char* const VERL[3] = {"GRASSER-HYPERBEL", "BILINEAR        ", "PARABEL-RECHTECK"};

constexpr const char* POINT_HEADING =
    "( 10X 'I' 9X 'EPS(I)' 8X 'SIG(I)' 7X 'POLYNOM' 5X 'ABWEICHUNG in 0/0' / )";
constexpr const char* POINT_ROW = "( I11 1X A1 1P 3E14.3 3X E14.3 )";
constexpr const char* AREA_HEADING =
    "( 10X 'I' 4X 'EPS(I)' 6X 'Fläche SIGMA   Fläche POLYNOM   ' 'Abweichung in 0/0' / )";
constexpr const char* AREA_ROW = "( I11 1P E11.3 2E16.3 E17.3 )";

// Rows 1..N1 of a table whose heading has just been written: as many as the page holds, then the rest
// on a new page under the repeated heading.
template <class Row>
void table_rows(int N1, const char* heading, Row row) {
    Einaus& e = EINAUS;
    // NE is the number of rows that fit between the current line KSU and the page limit KSGR,
    // clamped to 0..N1. For example, KSGR 60, KSU 50 and N1 30 give NE 10, and the other 20 rows
    // go on the next page.
    const int NE = std::max(0, std::min(N1, e.KSGR - e.KSU));
    for (int I = 1; I <= NE; ++I) row(I);
    e.KSU += NE;
    if (NE < N1) {
        SEITNR();
        recio::write(e.NDA, heading);
        // KSU must count every line written, because the next table or break test relies on it.
        e.KSU += 2;
        for (int I = NE + 1; I <= N1; ++I) row(I);
        e.KSU += N1 - NE;
    }
}

// The three value lines of a design-code law's header, by the set of code values used.
void design_code_header(int IWA, const std::string& name, int IBW1, int IBW2, const std::string& unit,
                        float B, float C, float A0, float EPSEND, float ECM, float EC0, float EC, float ALFAE,
                        float ALFAR, float ALFAD, float ALFAER, float FC, float FCK, float FCM, float GAMCS,
                        float FP) {
    const int NDA = EINAUS.NDA;
    const std::string head =
        "( 8X 'POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER FORM ' A16 /"
        " 8X 66( '=' ) /"
        " 8X 'Konstanten des Werkstoffgesetzes für' ' Klasse  C' I3 '/' I3 1X A8 / ";
    // IWA alone chooses the three value lines. Case 1 ends with gamma,c', case 3 shows Ecm and
    // alfa,E, and every other value uses the mean-value layout.
    switch (IWA) {
        case 1:
            recio::write(
                NDA,
                head +
                    "8X 'fck =' F6.2 3X '  alfa,E =' F6.2 5X 'Ec0R =' F6.2 5X 'EPSc1 =' F6.2 /"
                    " 8X 'fcm =' F6.2 3X '  alfa,R =' F6.2 5X 'Ec0m =' F6.2 4X 'EPSc1u =' F6.2 /"
                    " 8X 'fcR =' F6.2 3X '  alfa,D =' F6.2 2X 'alfa,ER =' F6.3 '  gamma,c´ =' F6.3 / )",
                name, IBW1, IBW2, unit, FCK, ALFAE, EC0, B, FCM, ALFAR, EC, EPSEND, FC, ALFAD, ALFAER, GAMCS);
            break;
        case 3:
            recio::write(NDA,
                         head +
                             "8X 'fck =' F6.2 3X ' alfa,ER =' F6.2 5X 'Ec0R =' F6.2 5X 'EPSc1 =' F6.2 /"
                             " 8X 'fcm =' F6.2 3X '  alfa,R =' F6.2 5X 'Ec0m =' F6.2 4X 'EPSc1u =' F6.2 /"
                             " 8X 'fcR =' F6.2 3X '  alfa,D =' F6.2 6X 'Ecm =' F6.2 4X 'alfa,E =' F6.2 / )",
                         name, IBW1, IBW2, unit, FCK, ALFAER, EC0, B, FCM, ALFAR, EC, EPSEND, FC, ALFAD, ECM,
                         ALFAE);
            break;
        default:  // 0 and 2, mean values; the second line shows 1/alfa,i or the factor k
            recio::write(NDA,
                         head +
                             "8X 'fck =' F6.2 3X '  alfa,E =' F6.2 5X 'Ec0m =' F6.2 5X 'EPSc1 =' F6.3 /"
                             " 8X 'fcm =' F6.2 3X '  Faktor =' F6.3 6X 'Ecm =' F6.2 4X 'EPSc1u =' F6.3 /"
                             " 9X 'fc =' F6.2 5X 'alfa,i =' F6.3 7X 'Ec =' F6.2 5X '1+phi =' F6.3 / )",
                         name, IBW1, IBW2, unit, FCK, ALFAE, EC0, B, FCM, IWA == 2 ? C : 1.0f / A0, ECM,
                         EPSEND, FC, A0, EC, FP);
            break;
    }
}

}  // namespace

void AUSGAB(int N1, int IO, int K, Vec<const float> EPS, Vec<const float> SIG, Vec<const float> F,
            Mat<const float> FLA, Vec<const float> P, Mat<const float> D1, Vec<const char> KZW, int IW,
            int IBW, std::string_view EINHTX, float A, float B, float C, float D, float A0, float EPSEND,
            float ECM, float EC0, float EC, float ALFAE, float ALFAR, float ALFAD, float ALFAER, float FC,
            float FCK, float FCM, float GAMCS, float PHI, int IWA) {
    Einaus& e = EINAUS;
    const int NDA = e.NDA;
    const std::string unit = utf8_fixed(EINHTX, 8);
    const float FP = 1.0f + PHI;
    int IBW1 = 0, IBW2 = 0;
    // An IBW of 1000 or more is split into two class numbers. Four digits divide by 100 (3037
    // gives 30 and 37), and five or more divide by 1000 (100115 gives 100 and 115). Below 1000,
    // IBW1 and IBW2 stay 0 and IBW itself is printed as BETA.
    if (IBW >= 1000) {
        const int IQ = IBW <= 9999 ? 100 : 1000;
        IBW1 = IBW / IQ;
        IBW2 = IBW - IBW1 * IQ;
    }

    // Page start: the report needs its header, the table and a margin on the page.
    need_lines(N1 + 10);
    // Irregular budget: on a page already begun, a new page when header, table and coefficients do not
    // fit, else three blank lines that are counted.
    if (e.KSU != 7) {
        // For example, KSU 20, N1 25, IO 5 and KSGR 60 give 5 + 25 + 20 + 16 = 66 > 60, so a new
        // page is started.
        if (IO + N1 + e.KSU + 16 > e.KSGR) {
            SEITNR();
        } else {
            recio::write(NDA, "( // )");
            e.KSU += 3;
        }
    }

    // Header with the law's constants.
    if (IBW < 1000) {
        // The clamp keeps the VERL index inside 1..3. An IW of 0 or below prints the first name,
        // and an IW above 3 prints the third.
        recio::write(NDA,
                     "( 8X 'POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ DER' ' FORM ' A16 /"
                     " 8X 66( '=' ) //"
                     " 6X 'Konstanten des Werkstoffgesetzes' 5X 'A =' 1P E13.5 '   B =' E13.5 /"
                     " 6X 'für   BETA =' I4 1X A8 12X 'C =' E13.5 '   D =' E13.5 / )",
                     VERL[std::clamp(IW, 1, 3) - 1], A, B, IBW, unit, C, D);
    } else if (IW == 1) {
        // This branch is for the hyperbola with a class code: the constants a..d and the factor 1
        // + phi.
        recio::write(NDA,
                     "( 8X 'POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ ' 'DER FORM ' A16 /"
                     " 8X 66( '=' ) //"
                     " 6X 'Konstanten des Werk' 'stoffgesetzes    a =' 1P E13.5 '   b =' E13.5 /"
                     " 6X 'für Klasse  C' I3 '/' I3 1X A8 7X 'c =' E13.5 '   d =' E13.5 /"
                     " 57X '1+phi =' 0P F7.3 / )",
                     VERL[0], A, B, IBW1, IBW2, unit, C, D, FP);
    } else if (IW == 3) {
        // This branch is for the parabola-rectangle law with a class code. A, B, EPSEND, C and D
        // appear under the labels fc, EPSc2, EPSc2u, fcu and d.
        recio::write(NDA,
                     "( 8X 'POLYNOMAPPROXIMATION FÜR WERKSTOFFGESETZ ' 'DER FORM ' A16 /"
                     " 8X 66( '=' ) //"
                     " 8X 'Konstanten des Werk' 'stoffgesetzes     für Klasse  C' I3 '/' I3 1X A8 /"
                     " 8X 'fc =' F6.2 '   EPSc2 =' F6.2 '  EPSc2u =' F6.2 '   fcu =' F5.2 '   d =' F5.2 /"
                     " 62X '1+phi =' F6.3 / )",
                     VERL[2], IBW1, IBW2, unit, A, B, EPSEND, C, D, FP);
    } else {
        // Every other law type with a class code takes the design-code header under the
        // hyperbola's name.
        design_code_header(IWA, VERL[0], IBW1, IBW2, unit, B, C, A0, EPSEND, ECM, EC0, EC, ALFAE, ALFAR,
                           ALFAD, ALFAER, FC, FCK, FCM, GAMCS, FP);
    }

    // Sample points.
    recio::write(NDA, POINT_HEADING);
    // The header and the point heading are counted here in one step. The count must match what
    // they wrote, since table_rows decides the page break from KSU.
    e.KSU += 8 + (IW <= 0 ? 1 : 0);
    table_rows(N1, POINT_HEADING, [&](int I) {
        // KZW(I) is passed as a one-character text, so the row shows Z or a blank beside the
        // sample number.
        recio::write(NDA, POINT_ROW, I, std::string_view(&KZW(I), 1), EPS(I), SIG(I), F(I), D1(1, I));
    });

    // Constraint note: the number requested.
    reserve_lines(2);
    // K is only the number requested; the marks themselves come from KZW in the table above.
    if (K == 0)
        recio::write(NDA, "( / 8X '(KEIN ZWANGSPUNKT)' )");
    else
        recio::write(NDA, "( / 8X '( Zwangspunkte sind mit  Z  ' 'gekennzeichnet , Anzahl =' I3 ' )' )", K);

    // Coefficients of the polynomial in per-mille strain and relative stress.
    reserve_lines(IO + 3);
    recio::write(NDA,
                 "( / 8X 'EINHEITSKOEF' 'FIZIENTEN DER FUNKTION S = A1 + A2*E + A3*E^2 + A4*E^3 ...' / )");
    // One line per coefficient; P(I) is the coefficient of basis function I.
    for (int I = 1; I <= IO; ++I)
        recio::write(NDA, "( 8X 'Koeffizient der Basisfunktion NR.' I3 ' ...' 1P E15.7 )", I, P(I));

    // Areas under the law and under the polynomial, on a new page.
    SEITNR();
    if (IBW < 1000)
        recio::write(NDA,
                     "( 10X 'VERGLEICH DER FLÄCHENBERECH' 'NUNG FÜR  BETA =' I4 1X A8 / 10X 56( '=' ) / )",
                     IBW, unit);
    else
        recio::write(
            NDA,
            "( 8X 'VERGLEICH DER FLÄCHENBERECH' 'NUNG FÜR  KLASSE  C' I3 '/' I3 1X A8 / 8X 61( '=' ) / )",
            IBW1, IBW2, unit);
    recio::write(NDA, AREA_HEADING);
    // This count covers the area title and the area heading before table_rows takes over the line
    // count.
    e.KSU += 5;
    // The three FLA columns are the law area, the polynomial area and their deviation in percent.
    table_rows(N1, AREA_HEADING,
               [&](int I) { recio::write(NDA, AREA_ROW, I, EPS(I), FLA(I, 1), FLA(I, 2), FLA(I, 3)); });
}

}  // namespace talvor
