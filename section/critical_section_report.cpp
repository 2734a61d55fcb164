// Report of the critical-section scan: one page per scan point and the tables of all points.
#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "frame/section_listing.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/critical_section.h"
#include "section/records.h"

namespace talvor {

// Writes the result page of one scan point JI at x/L = ZZ: the applied moments from LAST, the
// resultant and its angle from VERF, the section drawing, then the failure state from BRCH.
// EINH.KEH == 1 selects MN and MNm with six decimals; any other value selects kN and kNm with
// three.
void KRIT_EZL(int JI, float ZZ, Vec<const float> XB, Vec<const float> YB, Vec<const float> XF,
              Vec<const float> YF, Vec<const float> FF, Vec<const float> XV, Vec<const float> YV,
              Vec<const float> FV, Vec<const float> ZV) {
    const int NDA = EINAUS.NDA;
    const bool MN = EINH.KEH == 1;
    const Verf& V = VERF;
    const Brch& R = BRCH;
    SEITNR();
    recio::write(NDA, "(18X 10('*') ' Schnitt' I3 '   - x/L =' F5.2 1X 10('*'))", JI, ZZ);
    recio::write(NDA,
                 MN ? "(11X 'Eingabe : My =' F11.6 ' MNm  -  Mz =' F11.6 ' MNm')"
                    : "(11X 'Eingabe : My =' F11.3 ' kNm  -  Mz =' F11.3 ' kNm')",
                 LAST.RMX, LAST.RMY);
    recio::write(NDA,
                 MN ? "(6X 'Das resultierende Moment beträgt M_Ed,res =' F11.6 ' MNm')"
                    : "(6X 'Das resultierende Moment beträgt M_Ed,res =' F11.3 ' kNm')",
                 V.RM);
    // ALFA is in radians and 57.3 turns it into degrees for the bracket, so ALFA = 1.0 prints as
    // 57.3.
    recio::write(NDA, "(6X 'mit einem Neigungswinkel zur y-Achse ALFA =' F9.6 '(' F6.1 'grad)' //)", V.ALFA,
                 V.ALFA * 57.3f);
    XYAUSG(1, XB, YB, XF, YF, FF, XV, YV, FV, ZV);
    recio::write(NDA, "(// 6X A32 A40)", "  GRENZZUSTAND DER TRAGFÄHIGKEIT",
                 " MIT PARABEL-RECHTECK-DIAGRAMM und Fcd  ");
    recio::write(NDA,
                 "(9X '>>> Das Verhältnis ' 'M_Rd' '/' 'M_Ed,res' ' muss mindestens' ' 1.00 betragen <<<' /"
                 " 6X 74('='))");
    // The ratio of resistance to the resultant moment is what the banner above asks to be at least
    // 1.00; BRUCHM = 150 with RM = 120 prints 1.250.
    recio::write(NDA,
                 MN ? "(6X 'M_Ed,res =' F11.6 ' MNm   M_Rd =' F11.6 ' MNm   M_Rd/M_Ed,res =' F7.3)"
                    : "(6X 'M_Ed,res =' F11.3 ' kNm   M_Rd =' F11.3 ' kNm   M_Rd/M_Ed,res =' F7.3)",
                 V.RM, R.BRUCHM, R.BRUCHM / V.RM);
    recio::write(NDA, MN ? "(13X 'N =' F11.6 ' MN')" : "(13X 'N =' F11.3 ' kN')", LAST.ANK);
    // LGU is the count LG that copy_failure_state stored from the failure pass.
    recio::write(NDA, "(/ 6X 'nach' I5 ' Iterationen:')", R.LGU);
    recio::write(NDA, "(6X 'VERZERRUNGEN eps_c2 =' 1P E12.4 6X 'eps_s1 =' E12.4)", R.RDU, R.RZU);
    recio::write(NDA,
                 MN ? "(6X 'KRÄFTE ........  Fc =' F11.6 ' MN' 8X 'Fs =' F11.6 ' MN')"
                    : "(6X 'KRÄFTE ........  Fc =' F11.3 ' kN' 8X 'Fs =' F11.3 ' kN')",
                 R.DBU, R.ZU);
    recio::write(NDA,
                 MN ? "(6X 'TRAGMOMENTE  M_Rd,y =' F11.6 ' MNm   M_Rd,z =' F11.6 ' MNm')"
                    : "(6X 'TRAGMOMENTE  M_Rd,y =' F11.3 ' kNm   M_Rd,z =' F11.3 ' kNm')",
                 R.BRMX, R.BRMY);
}

namespace {

// Rows of the tables: the uniaxial point I beside the biaxial point K, or one of them alone.
struct TableRows {
    // Parallel arrays indexed from 1 by scan point: x/L, applied moment, resistance and their
    // ratio.
    Vec<const float> ZL, BMED, BMRD, SHFK;
    int NDA;
    bool MN;

    void both(int I, int K) const {
        recio::write(NDA, MN ? "(6X F4.2 2F11.6 F11.5 2F11.6 F11.5)" : "(6X F4.2 2F11.3 F11.5 2F11.3 F11.5)",
                     ZL(I), BMED(I), BMRD(I), SHFK(I), BMED(K), BMRD(K), SHFK(K));
    }
    void uniaxial(int I) const {
        recio::write(NDA, MN ? "(6X F4.2 2F11.6 F11.5)" : "(6X F4.2 2F11.3 F11.5)", ZL(I), BMED(I), BMRD(I),
                     SHFK(I));
    }
    // The 33X skips the three uniaxial columns (2 × F11 + F11 = 33), so a lone biaxial row lines
    // up under the right-hand columns.
    void biaxial(int K) const {
        recio::write(NDA, MN ? "(6X F4.2 33X 2F11.6 F11.5)" : "(6X F4.2 33X 2F11.3 F11.5)", ZL(K), BMED(K),
                     BMRD(K), SHFK(K));
    }
};

// Sub-header naming the two kinds of bending, and the column head.
void table_head(float FKMZ) {
    const int NDA = EINAUS.NDA;
    // Only FKMZ from 0.100 up to just below 0.101 truncates to 100 and fits F3.1; any other
    // factor, such as 0.25, is printed as F5.3, "0.250".
    if (AINT(1000.0f * FKMZ) == 100.0f)
        recio::write(
            NDA, "(15X 'einachsige Biegung M_Ed,z=0. ' 'zweiachsige Biegung M_Ed,z=' F3.1 '*M_Ed,y')", FKMZ);
    else
        recio::write(NDA, "(15X 'einachsige Biegung M_Ed,z=0. ' '2-achsige Biegung M_Ed,z=' F5.3 '*M_Ed,y')",
                     FKMZ);
    recio::write(NDA, "(7X 'x/L' 4X 'M_Ed,y' 7X 'M_Rd    M_Rd/M_Ed' 5X 'M_Ed' 7X 'M_Rd    M_Rd/M_Ed')");
}

}  // namespace

// Points 1..ID belong to the uniaxial scan and ID+1..JI to the biaxial one. The first MST0 of each
// are grid points with step DZLW, and the rest are refinement points with step DZLV.
void KRIT_ERG(int MST0, int ID, int JI, float DZLW, float DZLV, Vec<const float> ZL, Vec<const float> BMED,
              Vec<const float> BMRD, Vec<const float> SHFK, float BMIN_0, float ZLMI_0, float BMIN,
              float ZLMI, float FKMZ) {
    const int NDA = EINAUS.NDA;
    const TableRows row{ZL, BMED, BMRD, SHFK, NDA, EINH.KEH == 1};

    // Page budget: both tables with their heads, and five rows more when the two refinements end apart.
    int KTAB = ID + 12;
    // The last x/L of the two scans is compared. ZL(ID) = 0.50 against ZL(JI) = 0.55 gives a ratio
    // of 1.1, so the refinement rows do not pair up and five more lines are reserved.
    if (std::fabs(ZL(JI) / ZL(ID) - 1.0f) > 0.0001f) KTAB += 5;
    // KSU counts the lines already on the page and KSGR is its limit; the budget is added to KSU
    // at the end whether or not a new page was started.
    if (KTAB + EINAUS.KSU > EINAUS.KSGR) SEITNR();

    // The grid points of both scans side by side.
    recio::write(NDA,
                 "(/ 8X 'Tabellarische Auflistung der Einzel-Ergebnisse mit Schrittweite' F5.2 /"
                 " 8X 68('='))",
                 DZLW);
    table_head(FKMZ);
    for (int I = 1; I <= MST0; ++I) {
        // The biaxial scan may hold fewer grid points, and then the remaining uniaxial rows stand
        // alone.
        if (ID + I <= JI)
            row.both(I, ID + I);
        else
            row.uniaxial(I);
    }

    // The refinement points in the order of x/L: side by side where both scans computed the same x/L
    // (within 1 %), else alone.
    recio::write(NDA,
                 "(/ 13X 'Verbesserung des Einzel-Ergebnisses mit Schrittweite' F5.2 /"
                 " 13X 57('='))",
                 DZLV);
    table_head(FKMZ);
    int IA = MST0 + 1, IB = ID + MST0 + 1;
    // Merges the two refinement runs, both ascending in x/L, until both are used up.
    while (IA <= ID || IB <= JI) {
        // Two runs are paired when their x/L agree to 1 %: 0.42 against 0.423 gives a ratio of
        // 0.9929, so the two share a row.
        if (IA <= ID && IB <= JI && std::fabs(ZL(IA) / ZL(IB) - 1.0f) <= 0.01f) {
            row.both(IA++, IB++);
        } else if (IB <= JI && (IA > ID || ZL(IB) < ZL(IA))) {
            row.biaxial(IB++);
        } else {
            row.uniaxial(IA++);
        }
    }
    // The minima are written in the column order of the tables: uniaxial first, biaxial second.
    recio::write(NDA, "(/ 12X 'Minimum' F8.5 '  bei x/L=' F4.2 5X 'Minimum' F8.5 '  bei x/L=' F4.2)", BMIN_0,
                 ZLMI_0, BMIN, ZLMI);
    EINAUS.KSU += KTAB;
}

}  // namespace talvor
