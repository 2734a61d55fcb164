// Critical section of a duo-pitch girder: the scan of the half span with the failure state of the section
// equilibrium, its refinement around the least ratio M_Rd/M_Ed, the controls it borrows, and its report.
#include "section/critical_section.h"

#include <algorithm>
#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/errors.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/records.h"

namespace talvor {

ResistanceEquilibrium resistance_equilibrium = static_cast<ResistanceEquilibrium>(&GLGEW);

void KRIT_SET(int IZ) {
    Steu& S = STEU;
    if (IZ == 0) {
        HI_A = HiA{S.DIFZ,
                   S.FAKZ,
                   S.DIFW,
                   S.FAKW,
                   static_cast<float>(S.LU),
                   static_cast<float>(S.LI),
                   static_cast<float>(S.LM)};
        S.LU = 1;
        VERF.LG = VERF.LW = VERF.LR = 0;
        S.LM = 0;
        S.LI = 0;
        S.DIFZ = 10.0f;
        S.FAKZ = 10000.0f;
        S.DIFW = 1745.0f;
        S.FAKW = 1000000.0f;
    } else {
        S.DIFZ = HI_A.S_DZ;
        S.FAKZ = HI_A.S_FZ;
        S.DIFW = HI_A.S_DW;
        S.FAKW = HI_A.S_FW;
        S.LU = INT(HI_A.S_LU);
        S.LI = INT(HI_A.S_LI);
        S.LM = INT(HI_A.S_LM);
    }
}

namespace {

// The steps of the scan, as the scan is described: the start of a scan, the test for the formula point,
// a new entry, its section and equilibrium, storing it, the next position, the end of a phase, the retry
// after an equilibrium problem, and the result.
enum class ScanStep { Start, FormulaTest, NewPoint, Section, Store, Advance, PhaseEnd, Retry, Result };

// Least of V(1..N) with the index of its first occurrence.
void least(Vec<const float> V, int N, float& VMIN, int& IMIN) {
    float VMAX = 0.0f;
    int IMAX = 0;
    MIMA(V, N, VMAX, VMIN, IMAX, IMIN);
}

// The 13-line report of the scan beside the formula position, marking the position the girder analysis
// goes on with (STKR = 1 the formula, STKR = 0 the scan).
void scan_report(float ZLKRI, float VKRI, float ZL_KRI, float VB_KRI) {
    const int NDA = EINAUS.NDA;
    const float TL = RECH.TLVORH;
    const float STKR = STEU.STKR;
    if (EINAUS.KSU + 13 > EINAUS.KSGR || STEU.LTAB > 0) SEITNR();
    const char* chosen =
        "(6X '***** Es wird mit dieser Lage des kritischen Schnitts weitergerechnet. *****')";
    recio::write(NDA,
                 "(/"
                 " 6X 'Ermittlung des KRITISCHEN SCHNITTS bei Trägern mit geneigtem Obergurt' /"
                 " 6X 69('=') /"
                 " 6X ' - Bestimmung über die Formel mit den Querschnittshöhen:' /"
                 " 9X 'Der kritische Schnitt liegt dann bei x/L =' F5.2 ' (' F5.2 ' m).' /"
                 " 9X 'Der Verhältniswert M_Rd/M_Ed an dieser Stelle beträgt' F8.5 ' .')",
                 ZLKRI, TL * ZLKRI, VKRI);
    if (STKR == 1.0f) recio::write(NDA, chosen);
    recio::write(NDA,
                 "(/"
                 " 6X ' - Bestimmung mit der gegebenen Belastung aus Eigenlast und Streckenlasten' /"
                 " 9X 'über das Verhältnis des auftretenden zum aufnehmbaren Biegemoment' /"
                 " 9X 'als Minimum von M_Rd/M_Ed für ein- und zweiachsige Biegung mit' /"
                 " 9X 'den Biegemomenten M_Ed,y und M_Ed,z = 0, bzw. M_Ed,z =' F6.3 '*M_Ed,y :' /"
                 " 9X 'Das Minimum M_Rd/M_Ed beträgt' F8.5 ' bei x/L =' F5.2 ' (' F5.2 ' m).')",
                 STEU.FKMZ, VB_KRI, ZL_KRI, ANINT(100.0f * TL * ZL_KRI) / 100.0f);
    if (STKR == 0.0f) recio::write(NDA, chosen);
    EINAUS.KSU += 13;
}

}  // namespace

void KRIT_TVR(Outlines& O, Bars& B, Tendons& T, Vec<float> BMRD, Vec<float> BMED, Vec<float> SHFK,
              Vec<float> ZL, float& DELZL, float BMQV, float BMG0, float BMGD, float ZLKRI, int& NRKRI,
              int& MST, float& ZL_KRI, float& VB_KRI, float& VKRI, bool REPORT) {
    const int NB = DIMS.NB, NF = DIMS.NF;
    const int MDIM = DIMX.MSDIM;
    if (std::min({BMRD.size(), BMED.size(), SHFK.size(), ZL.size()}) < MDIM)
        throw ProgrammingError("KRIT_TVR: scan arrays shorter than MSDIM");

    // The section of a point lives in the work arrays YBK, YFK; the rest is the same in every section.
    const SectionBars bars{B.XF, B.YFK, B.FE, B.EF, B.BETF, B.BFU, B.EMF, B.SIGE};
    const SectionTendons tendons{T.XV, T.YV, T.FV, T.ZV, T.EV, T.BETV, T.BVU, T.EMV, T.SIGV};
    const EquilibriumFrames frames{O.XD, O.YD, O.XDZ, O.YDZ, B.XFZ, B.YFZ, T.XVZ, T.YVZ};

    // 1. Pure bending; the grid as handed in; the scan's own controls.
    LAST.ANK = 0.0f;
    LAST.XGS = 0.0f;
    LAST.YGS = 0.0f;
    const float DZLW = DELZL;
    int MST0 = MST;
    const float BMGQ = BMG0 + BMQV;
    KRIT_SET(0);
    int JI = 0;
    int JZ = 0;  // 0 uniaxial scan, 1 biaxial scan
    int ID = 0;
    NRKRI = 0;

    float ZZZ = 0.0f, DAF = 0.0f, DIF = 0.0f, ZZA = 0.0f, ZZB = 0.0f, ZLA = 0.0f, ZLE = 0.0f;
    bool refining = false;  // grid phase or refinement phase of the current scan
    int NRK = 0;            // grid point of the current scan at the formula position; 0 none
    int MSTU = 0;           // grid points of the uniaxial scan, formula point included
    int failures = 0;       // failed equilibria at the current point
    bool none = false;      // no state within the limits carries the load of the current point
    float ZFAIL = 0.0f;     // position of its first failure
    float BMIN_0 = 0.0f, ZLMI_0 = 0.0f;
    // A grid point is moved by 0.01 at a time while it stays within one grid step of where it failed.
    const int moves = std::max(1, NINT(DZLW / 0.01f) - 1);

    ScanStep step = ScanStep::Start;
    for (;;) {
        switch (step) {
            case ScanStep::Start:  // 2.
                ZZZ = 0.1f;
                DAF = 0.0f;
                ZZA = 0.0f;
                ZZB = 0.0f;
                ZLA = 0.0f;
                refining = false;
                NRK = 0;
                step = ScanStep::FormulaTest;
                break;

            case ScanStep::FormulaTest:  // 3. The formula position strictly between two grid points.
                DIF = ZZZ - ZLKRI;
                if (INT(1000.0f * std::fabs(DIF)) <= 0) DIF = 0.0f;
                if (DAF * DIF < 0.0f) {
                    ZZA = ZZZ;
                    ZZZ = ZLKRI;
                    DIF = 0.0f;
                    MST += 1;
                    if (JZ == 1) MST0 += 1;
                }
                step = ScanStep::NewPoint;
                break;

            case ScanStep::NewPoint:  // 4. A new entry, when the arrays have room for it.
                if (JI >= MDIM) {
                    recio::write(EINAUS.KRW,
                                 "(' Suche des kritischen Schnitts: Platz für' I3 ' Schnitte belegt,' /"
                                 " ' die Suche endet mit den berechneten Schnitten.')",
                                 MDIM);
                    if (JZ == 0) {
                        // Only the uniaxial scan was computed (in part).
                        ID = JI;
                        if (!refining) MSTU = JI;
                        int MINI = 0;
                        least(SHFK, JI, BMIN_0, MINI);
                        ZLMI_0 = ZL(MINI);
                    }
                    DELZL = 0.01f;
                    step = ScanStep::Result;
                    break;
                }
                JI += 1;
                failures = 0;
                step = ScanStep::Section;
                break;

            case ScanStep::Section: {  // 4, 5. The section at ZZZ, its load and its failure state.
                for (int I = 1; I <= NB; ++I) O.YBK(I) = O.YBA(I) + 2.0f * ZZZ * (O.YB(I) - O.YBA(I));
                if (NF > 0)
                    for (int I = 1; I <= NF; ++I) B.YFK(I) = B.YFA(I) + 2.0f * ZZZ * (B.YF(I) - B.YFA(I));
                float RMX = BMGQ * 4.0f * (ZZZ - ZZZ * ZZZ) + BMGD * (3.0f * ZZZ - 4.0f * ZZZ * ZZZ * ZZZ);
                if (std::fabs(RMX) < 0.001f * EINH.FKR) RMX = 0.0f;
                LAST.RMX = RMX;
                LAST.RMY = (JZ == 0) ? 0.0f : RMX * STEU.FKMZ;
                // Every point starts from a cleared state: the exit status and step counts of the previous
                // point would steer the failure pass of this one.
                VERF.LG = VERF.LW = VERF.LR = 0;
                int LUMK = 0;
                resistance_equilibrium(O.XB, O.YBK, bars, tendons, frames, LUMK, 0, 0, 0, 1);
                if (calculation_aborted()) return;
                // A section whose load no state within its limits carries has no resistance: its ratio is 0,
                // and no compression zone stands for it.
                none = STEU.LM == NO_ADMISSIBLE_STATE;
                if (none) STEU.LM = 0;
                step = (STEU.LM != 0) ? ScanStep::Retry : ScanStep::Store;
                break;
            }

            case ScanStep::Store:  // 6.
                BMRD(JI) = BRCH.BRUCHM;
                BMED(JI) = VERF.RM;
                SHFK(JI) = none ? 0.0f : BRCH.BRUCHM / VERF.RM;
                if (STEU.LTAB > 1 && !none)
                    KRIT_EZL(JI, ZZZ, O.XB, O.YBK, B.XF, B.YFK, B.FE, T.XV, T.YV, T.FV, T.ZV);
                ZL(JI) = ZZZ;
                step = ScanStep::Advance;
                break;

            case ScanStep::Advance:  // 7. The next position.
                if (!refining) {
                    DAF = DIF;
                    if (NINT(100.0f * std::fabs(1.0f - ZLKRI / ZZZ)) == 0) {
                        NRKRI = JI;
                        NRK = JI;
                    }
                    if (ZZA != 0.0f) {
                        // The grid point displaced by the formula point follows at once.
                        ZZZ = ZZA;
                        ZZA = 0.0f;
                        step = ScanStep::NewPoint;
                        break;
                    }
                    if (ZZB != 0.0f) {
                        ZZZ = ZZB + DELZL;
                        ZZB = 0.0f;
                    } else {
                        ZZZ = ZZZ + DELZL;
                    }
                    step = (JI < MST) ? ScanStep::FormulaTest : ScanStep::PhaseEnd;
                } else {
                    ZZZ = ZZZ + DELZL;
                    step = (ZZZ <= ZLE) ? ScanStep::NewPoint : ScanStep::PhaseEnd;
                }
                break;

            case ScanStep::PhaseEnd: {  // 8.
                if (!refining) {
                    // 8.1 Refinement window, each bound 0.01 inside the neighbouring points, between the
                    // least ratio so far and the formula position (the least ratio alone when no grid
                    // point lies at the formula position). A first point has no lower neighbour: the
                    // window starts at the point itself; a last point ends it.
                    DELZL = 0.01f;
                    float SMIN = 0.0f;
                    int MINI = 0;
                    least(SHFK, JI, SMIN, MINI);
                    const int NR = (NRK != 0) ? NRK : MINI;
                    auto lower = [&](int I) { return (I > 1) ? ZL(I - 1) + 0.01f : ZL(I); };
                    auto upper = [&](int I) { return (I < JI) ? ZL(I + 1) - 0.01f : ZL(JI); };
                    if (NR >= MINI) {
                        ZLA = lower(MINI);
                        ZLE = upper(NR);
                    } else {
                        ZLA = lower(NR);
                        ZLE = upper(MINI);
                    }
                    if (JZ == 0) MSTU = JI;
                    ZZZ = ZLA;
                    refining = true;
                    step = ScanStep::NewPoint;
                } else if (JZ == 0) {
                    // 8.2 The uniaxial scan is complete; the biaxial one follows.
                    int MINI = 0;
                    least(SHFK, JI, BMIN_0, MINI);
                    ZLMI_0 = ZL(MINI);
                    JZ = 1;
                    DELZL = DZLW;
                    MST = JI + MST0;
                    ID = JI;
                    step = ScanStep::Start;
                } else {
                    step = ScanStep::Result;
                }
                break;
            }

            case ScanStep::Retry:  // 9. After an equilibrium problem.
                recio::write(EINAUS.KRW,
                             "(' Probleme bei Gleichgewichtsiteration im UP GLGEW' /"
                             " ' (Aufruf aus UP KRIT_TVR)' /"
                             " ' Es wird intern korrigiert.')");
                STEU.LM = 0;
                failures += 1;
                if (failures == 1) ZFAIL = ZZZ;
                // The grid goes on from the first failing grid position; a failing formula point does
                // not shift the grid.
                if (ZZB == 0.0f && ZZA == 0.0f) ZZB = ZZZ;
                if (JI <= MST) {
                    if (failures > moves) {
                        tell_both(
                            "(/ ' Abbruch in UP KRIT_TVR: keine Gleichgewichtslage in den Schnitten' /"
                            " ' von x/L =' F5.2 ' bis x/L =' F5.2)",
                            ZFAIL, ZZZ);
                        abort_calculation();
                        return;
                    }
                    ZZZ = (JI < MST) ? ZZZ + 0.01f : ZZZ - 0.01f;
                    step = ScanStep::Section;
                } else if (failures < 2) {
                    // A refinement point is tried once more at its position ...
                    step = ScanStep::Section;
                } else {
                    // ... and left out when it fails again.
                    JI -= 1;
                    step = ScanStep::Advance;
                }
                break;

            case ScanStep::Result: {  // 8.3 The least ratio of both scans and at the formula position.
                float SMIN = 0.0f;
                int MINI = 0;
                least(SHFK, JI, SMIN, MINI);
                ZL_KRI = ZL(MINI);
                VB_KRI = SMIN;
                VKRI = 10.0f;
                for (int I = 1; I <= JI; ++I)
                    if (NINT(100.0f * std::fabs(1.0f - ZLKRI / ZL(I))) == 0) VKRI = std::min(VKRI, SHFK(I));
                if (REPORT) scan_report(ZLKRI, VKRI, ZL_KRI, VB_KRI);
                if (REPORT && STEU.LTAB > 0) {
                    if (STEU.LTAB > 1) SEITNR();
                    // Both scans have the same grid; the uniaxial count holds also when the biaxial grid
                    // was cut short.
                    const int MSTG = (JZ == 1 && refining) ? MST0 : MSTU;
                    KRIT_ERG(MSTG, ID, JI, DZLW, DELZL, ZL, BMED, BMRD, SHFK, BMIN_0, ZLMI_0, SMIN, ZL(MINI),
                             STEU.FKMZ);
                }
                KRIT_SET(1);
                return;
            }
        }
    }
}

}  // namespace talvor
