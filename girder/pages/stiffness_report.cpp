#include "girder/pages/stiffness_report.h"

#include <string>
#include <string_view>

#include "frame/girder_origin.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/records.h"
#include "platform/errors.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "plots/stiffness_diagram.h"

namespace talvor {

namespace {

constexpr const char* HEAD =
    "( /"
    " /"
    " 10X 'POLYNOM-APPROXIMATION DER STEIFIGKEITSVERLÄUFE' /"
    " 10X 46('=') /"
    " /"
    " 6X 'Berechnung der Querschnittswerte in Schnitten 0 - 0,5*L' /"
    " 6X 55('-') )";
constexpr const char* SECTION_HEAD =
    "( /"
    " 7X 'x/l   x     h     dh      My     zeS    zM' 7X 'EIy        EIr' /"
    " )";
constexpr const char* SECTION_ROW_KN = "( 5X F5.2 F6.2 F6.2 F6.2 F9.1 F7.3 F7.3 F11.0 F10.2 )";
constexpr const char* SECTION_ROW_MN = "( 5X F5.2 F6.2 F6.2 F6.2 F9.4 F7.3 F7.3 F11.3 F10.5 )";
// A row whose equilibrium under its own moment was not found: the state at the limit moment of the section
// stands in it, marked, with a line below the table.
constexpr const char* SECTION_ROW_LIMIT_KN = "( 5X F5.2 F6.2 F6.2 F6.2 F9.1 F7.3 F7.3 F11.0 F10.2 ' *' )";
constexpr const char* SECTION_ROW_LIMIT_MN = "( 5X F5.2 F6.2 F6.2 F6.2 F9.4 F7.3 F7.3 F11.3 F10.5 ' *' )";
constexpr const char* LIMIT_ROWS =
    "( 6X '* Zustand am Grenzmoment des Schnitts: unter dem Moment des Schnitts kein Gleichgewicht' )";
// A row whose state holds only to the tolerances of record Nr.10, marked '+' after the limit mark.
constexpr const char* SECTION_ROW_TOLERANCE_KN =
    "( 5X F5.2 F6.2 F6.2 F6.2 F9.1 F7.3 F7.3 F11.0 F10.2 ' ' A )";
constexpr const char* SECTION_ROW_TOLERANCE_MN =
    "( 5X F5.2 F6.2 F6.2 F6.2 F9.4 F7.3 F7.3 F11.3 F10.5 ' ' A )";
constexpr const char* TOLERANCE_ROWS =
    "( 6X '+ Zustand des Schnitts nur auf die Toleranzen des Satzes Nr.10 genau' )";
constexpr const char* STIFFNESS_HEAD =
    "( /"
    " 11X 'seitliche Biegesteifigkeit  <--------Torsionssteifigkeit---------->' /"
    " 7X 'x/l   EIz   EIz/EIz0  Polynom   GIt,c   GIt,p   GIt   GIt/GIt0  Polynom' /"
    " )";
constexpr const char* STIFFNESS_ROW_KN = "( 5X F5.2 F8.0 F8.4 F10.4 F9.0 F7.0 F8.0 F8.4 F10.4 )";
constexpr const char* STIFFNESS_ROW_MN = "( 5X F5.2 F8.3 F8.4 F10.4 F9.3 F7.3 F8.3 F8.4 F10.4 )";
constexpr const char* COEFFICIENTS =
    "( /"
    " 6X 'Polynomkoeffizienten' /"
    " 22X 'x/l' 5X '(x/l)^2' 3X '(x/l)^3   (x/l)^4   (x/l)^5   (x/l)^6' /"
    " 6X 'Biegung EIz' 6F10.4 /"
    " 6X 'Torsion GIt' 6F10.4 )";
constexpr const char* AREAS =
    "( /"
    " 6X 'Flächenvergleich für Steifigkeitsverläufe :' /"
    " 22X 'EIz' 7X 'GIt' /"
    " 6X 'Polygon : ' 2F10.4 /"
    " 6X 'Polynom : ' 2F10.4 /"
    " 6X 'Abweichung:' F7.2 ' %' F8.2 ' %' /"
    " 6X 'Die Polynome nähern die Verläufe für Bild und Vergleich an; Mm,kr, teta,1 und v,m' /"
    " 6X 'folgen aus den Werten der Schnitte, linear zwischen den Schnitten.' )";
// A distribution whose fit took no accepted trial, and how the polynomial was chosen then.
constexpr const char* NO_ACCEPTED_TRIAL_INTEGRAL =
    "( /"
    " 6X '*** ' A3 ': kein Polynom erfüllt die Annahmeregeln ***' /"
    " 10X 'gewählt im Bereich der Werte nach dem Integral mit sin²(pi*x/L)' )";
constexpr const char* NO_ACCEPTED_TRIAL_AREA =
    "( /"
    " 6X '*** ' A3 ': kein Polynom erfüllt die Annahmeregeln ***' /"
    " 10X 'keines bleibt im Bereich der Werte; gewählt nach der Fläche' )";
// A distribution whose polynomial holds a value that is no finite number: the constant 1 stands for it.
constexpr const char* NO_FINITE_POLYNOMIAL =
    "( /"
    " 6X '*** ' A3 ': kein Polynom mit endlichen Koeffizienten ***' /"
    " 10X 'Tabelle und Bild zeigen statt dessen den Wert 1' )";
constexpr const char* TOO_MANY_POINTS =
    "( /"
    " ' * Dimensionierungsfehler im Unter-Programm FLAPLO *' /"
    " ' Keine Plot-Ausgabe der Steifigkeitsverläufe möglich' /"
    " 1X 51('*') /"
    " )";

// x^n in 4-byte reals by binary powering (squares and products), as an integer power of a real is
// formed.
float power(float x, int n) {
    float p = 1.0f;
    for (;;) {
        if (n & 1) p *= x;
        n >>= 1;
        if (n == 0) return p;
        x *= x;
    }
}

// 1 - sum_{j=1..n} c_j x^j: each term the 8-byte coefficient times the 4-byte power, summed in 4 bytes.
float stiffness_polynomial(const FVec<double, 6>& c, int n, float x) {
    float FLAE = 0.0f;
    for (int j = 1; j <= n; ++j)
        FLAE = static_cast<float>(static_cast<double>(FLAE) + c(j) * static_cast<double>(power(x, j)));
    return 1.0f - FLAE;
}

// Whether a row of the marks KLIM or KTOL is set.
bool marked_rows(int MST, const FVec<int, MSDIM_>& marks) {
    for (int I = 1; I <= MST; ++I)
        if (marks(I) != 0) return true;
    return false;
}

// The whole report on one unit.
void write_report(int unit, int MST, const Distributions& d, float FIYW, float FIYP, float FABY, float FIDW,
                  float FIDP, float FABD, const FVec<int, 2>& KFALL) {
    const bool MN = EINH.KEH == 1;
    recio::write(unit, HEAD);
    recio::write(unit, SECTION_HEAD);
    for (int I = 1; I <= MST; ++I) {
        if (d.KTOL(I) != 0) {
            recio::write(unit, MN ? SECTION_ROW_TOLERANCE_MN : SECTION_ROW_TOLERANCE_KN, d.ZL(I), d.ZZL(I),
                         d.HH(I), d.DYO(I), d.BMX(I), input_z(d.YYS(I)), d.YMM(I), d.BIX(I), d.BIR(I),
                         std::string_view(d.KLIM(I) != 0 ? "*+" : "+"));
            continue;
        }
        const char* row = d.KLIM(I) != 0 ? (MN ? SECTION_ROW_LIMIT_MN : SECTION_ROW_LIMIT_KN)
                                         : (MN ? SECTION_ROW_MN : SECTION_ROW_KN);
        recio::write(unit, row, d.ZL(I), d.ZZL(I), d.HH(I), d.DYO(I), d.BMX(I), input_z(d.YYS(I)), d.YMM(I),
                     d.BIX(I), d.BIR(I));
    }
    if (marked_rows(MST, d.KLIM)) recio::write(unit, LIMIT_ROWS);
    if (marked_rows(MST, d.KTOL)) recio::write(unit, TOLERANCE_ROWS);
    recio::write(unit, STIFFNESS_HEAD);
    for (int I = 1; I <= MST; ++I)
        recio::write(unit, MN ? STIFFNESS_ROW_MN : STIFFNESS_ROW_KN, d.ZL(I), d.BIY(I), d.VNY(I), d.VPY(I),
                     d.TIDB(I), d.TZV(I), d.TID(I), d.VNT(I), d.VPT(I));
    recio::write(unit, COEFFICIENTS, recio::each(PARKOF.P6B), recio::each(PARKOF.P6T));
    recio::write(unit, AREAS, FIYW, FIDW, FIYP, FIDP, FABY, FABD);
    for (int i = 1; i <= 2; ++i)
        if (KFALL(i) != 0)
            recio::write(unit,
                         KFALL(i) == 1   ? NO_ACCEPTED_TRIAL_INTEGRAL
                         : KFALL(i) == 3 ? NO_FINITE_POLYNOMIAL
                                         : NO_ACCEPTED_TRIAL_AREA,
                         i == 1 ? "EIz" : "GIt");
}

// Column 1 of the diagram: the computed ratios r, linear between the sections in KT(I-1) sub-steps,
// from 1.0 at the support; with `abscissae` also the x/L of the points.
void computed_curve(int MST, Vec<const float> ZL, Vec<const float> r, Vec<const int> KT, Mat<double> XPLOT,
                    Mat<double> YPLOT, bool abscissae) {
    int K = 1;
    YPLOT(1, 1) = 1.0;
    if (abscissae) XPLOT(1, 1) = static_cast<double>(ZL(1));
    for (int I = 2; I <= MST; ++I) {
        const int n = KT(I - 1);
        if (n <= 0) continue;
        const float DV = (r(I) - r(I - 1)) / static_cast<float>(n);
        const float s = (ZL(I) - ZL(I - 1)) / static_cast<float>(n);
        for (int k = 1; k <= n; ++k) {
            K = K + 1;
            YPLOT(K, 1) = YPLOT(K - 1, 1) + static_cast<double>(DV);
            if (abscissae) XPLOT(K, 1) = XPLOT(K - 1, 1) + static_cast<double>(s);
        }
    }
}

}  // namespace

void FLAPLO(int MST, int K3, int IU, float DX, Distributions& dist, Vec<int> KT, Mat<const float> YZZ,
            Mat<double> XPLOT, Mat<double> YPLOT, float FIYW, float FIYP, float FABY, float FIDW, float FIDP,
            float FABD, const FVec<int, 2>& KFALL, bool diagrams) {
    const Parkof& P = PARKOF;
    if (MST < 1 || MST > dist.ZL.size() || P.IOB < 0 || P.IOB > 6 || P.IOT < 0 || P.IOT > 6)
        throw ProgrammingError("FLAPLO: " + std::to_string(MST) + " sections, polynomials of " +
                               std::to_string(P.IOB) + " and " + std::to_string(P.IOT) + " terms");
    Einaus& E = EINAUS;

    // 1. The fitted polynomials at the sections.
    for (int I = 1; I <= MST; ++I) {
        const float ZZZ = dist.ZL(I);
        dist.VPY(I) = stiffness_polynomial(P.P6B, P.IOB, ZZZ);
        dist.VPT(I) = stiffness_polynomial(P.P6T, P.IOT, ZZZ);
    }

    // 2.-4. The report, except in the maximum-load iteration: on the control window without pages, then
    //    on the result file under the page rule. The budget counts two lines fewer than the block has;
    //    the page breaks of the whole report follow from it.
    if (K3 != IU + 2) {
        write_report(E.KRW, MST, dist, FIYW, FIYP, FABY, FIDW, FIDP, FABD, KFALL);
        SCROLL();
        if (E.KRW != E.NDA) {
            reserve_lines(2 * MST + 25 + 3 * ((KFALL(1) != 0 ? 1 : 0) + (KFALL(2) != 0 ? 1 : 0)) +
                          (marked_rows(MST, dist.KLIM) ? 1 : 0) + (marked_rows(MST, dist.KTOL) ? 1 : 0));
            write_report(E.NDA, MST, dist, FIYW, FIYP, FABY, FIDW, FIDP, FABD, KFALL);
        }
    }

    if (!diagrams) return;

    // 5. Sub-steps of the diagram between the sections, in steps of DX.
    int KSUM = 1;
    for (int I = 1; I <= MST - 1; ++I) {
        KT(I) = NINT((dist.ZL(I + 1) - dist.ZL(I)) / DX);
        if (KT(I) < 0) throw ProgrammingError("FLAPLO: sections not in increasing order");
        KSUM = KSUM + KT(I);
    }

    // 6. The polynomial curves hold NXDIM points: a diagram of more points cannot be drawn.
    if (KSUM > DIMX.NXDIM) {
        recio::write(E.KRW, TOO_MANY_POINTS);
        SCROLL();
        return;
    }

    // 7. EIz diagram.
    XPLOT.fill(0.0);
    YPLOT.fill(0.0);
    computed_curve(MST, dist.ZL, dist.VNY, KT, XPLOT, YPLOT, true);
    for (int k = 1; k <= KSUM; ++k) YPLOT(k, 2) = static_cast<double>(YZZ(k, 2));
    BI_EI_GI(XPLOT, YPLOT, KSUM, 1);

    // 8. GIt diagram at the same abscissae.
    computed_curve(MST, dist.ZL, dist.VNT, KT, XPLOT, YPLOT, false);
    for (int k = 1; k <= KSUM; ++k) YPLOT(k, 2) = static_cast<double>(YZZ(k, 4));
    BI_EI_GI(XPLOT, YPLOT, KSUM, 2);
}

}  // namespace talvor
