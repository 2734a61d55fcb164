// Critical section of a duo-pitch girder: the section between a girder end and midspan with the least
// ratio of failure moment to acting moment, found by scanning the left half span with the failure state
// of the section equilibrium, once under uniaxial and once under biaxial bending, each time refined
// around the least ratio; reported beside the position given by the height formula.
#pragma once

#include "frame/main_arrays.h"
#include "platform/farray.h"
#include "section/equilibrium.h"

namespace talvor {

// The section equilibrium in its grouped form, as the critical-section scan and the ultimate-limit-state
// check call it (arguments as GLGEW).
using ResistanceEquilibrium = void (*)(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars,
                                       const SectionTendons& tendons, const EquilibriumFrames& frames,
                                       int& LUMK, int ITS, int IEL, int KNR, int TVR);

// The equilibrium the scan and the check call: GLGEW. Tests put their own equilibrium here and put the
// previous one back afterwards.
extern ResistanceEquilibrium resistance_equilibrium;

// Scans the half span 0.1 <= x/L <= 0.5 of a duo-pitch girder for its critical section.
// Each scan point builds the section at x/L = z by interpolating the corner and bar ordinates between the
// girder end and midspan (the horizontal coordinates and the tendons are the same in every section),
// loads it with M_y(z) = (BMG0 + BMQV)*4(z - z^2) + BMGD*(3z - 4z^3) (and M_z = FKMZ*M_y in the biaxial
// scan) and runs the failure pass of the section equilibrium with the scan's own tolerances (KRIT_SET).
// The grid x/L = 0.1, 0.1 + DELZL, ... with the formula position inserted between two grid points is
// followed by a refinement in steps of 0.01 around the least ratio and the formula position; first
// uniaxial, then biaxial. The result is reported (13 lines), with the tables (STEU.LTAB > 0) and one page
// per point (LTAB > 1).
//   O       in/work  outlines: XB the corner abscissae of every section [m]; YBA, YB the corner
//                    ordinates at the girder end and at midspan [m]; YBK work, the ordinates of the
//                    section being computed (element NB + 1 receives the closing corner); XD, YD, XDZ,
//                    YDZ work of the equilibrium
//   B       in/work  bars: XF abscissae [m]; YFA, YF the ordinates at the girder end and at midspan [m];
//                    YFK work, the ordinates of the section being computed; FE areas [m^2]; EF, BETF, BFU
//                    steel data; XFZ, YFZ, EMF, SIGE work of the equilibrium
//   T       in/work  tendons: XV, YV, FV, ZV (the same in every section), EV, BETV, BVU steel data; XVZ,
//                    YVZ, EMV, SIGV work of the equilibrium
//   BMRD    out  (>= MSDIM) M_Rd of each point, in the order of computation [force unit * m]
//   BMED    out  (>= MSDIM) M_Ed,res of each point [force unit * m]
//   SHFK    out  (>= MSDIM) M_Rd/M_Ed,res of each point
//   ZL      out  (>= MSDIM) x/L of each point
//           entries 1..ID belong to the uniaxial scan (grid, then refinement), the rest to the biaxial one
//   DELZL   in/out  grid step in x/L (0.05); on return the refinement step 0.01
//   BMQV    in   factored midspan moment of the line loads on the top chord [force unit * m]
//   BMG0    in   factored midspan moment of the self weight of the girder-end section's area
//   BMGD    in   factored midspan moment of the self weight added towards midspan
//   ZLKRI   in   x/L of the critical section by the height formula, rounded to 0.01
//   NRKRI   out  index of the last grid point within 0.5 % of ZLKRI; 0 when none lies there
//   MST     in/out  grid points of a scan without the formula point (9); raised by one when the formula
//                   point is inserted, and on return the index of the biaxial scan's last grid point
//   ZL_KRI  out  x/L of the least ratio of both scans (the first computed point on ties)
//   VB_KRI  out  that least ratio
//   VKRI    out  the least ratio among the points at the formula position (within 0.5 %); 10.0 when none
//   REPORT  in   false: the scan writes no report (its block beside the formula and the table of LTAB), as
//                for a combination of the loads that is judged without a page of its own
// Before the call the caller sets DIMS.NB, NF, NV, STEU.FKMZ, STKR, LTAB, RECH.TLVORH. The call sets
// LAST.ANK, XGS, YGS to 0 and leaves RMX, RMY of the last point; it saves and restores STEU.DIFZ, FAKZ,
// DIFW, FAKW, LU, LI, LM (KRIT_SET), also when it ends early.
// An equilibrium problem (STEU.LM != 0) is told on the control window and the point is retried: a grid
// point 0.01 further on (back, for the last grid point), a refinement point once at the same position
// and skipped when it fails again. When the scan arrays are full, the scan ends with the points stored.
// Aborts (EINAUS.NDA negated; the controls are then not restored): the equilibrium aborts, or a grid point
// finds no equilibrium anywhere within one grid step (a message in the report and on the control window).
// The caller tests calculation_aborted() right after the call and ends its run.
void KRIT_TVR(Outlines& O, Bars& B, Tendons& T, Vec<float> BMRD, Vec<float> BMED, Vec<float> SHFK,
              Vec<float> ZL, float& DELZL, float BMQV, float BMG0, float BMGD, float ZLKRI, int& NRKRI,
              int& MST, float& ZL_KRI, float& VB_KRI, float& VKRI, bool REPORT = true);

// Saves the equilibrium controls into HI_A and sets those of the scan, or restores them.
//   IZ   in   0: save STEU.DIFZ, FAKZ, DIFW, FAKW, LU, LI, LM and set LU = 1 (failure state only), LI = LM =
//   0,
//             VERF.LG = LW = LR = 0, the force tolerance 10 at 10000 and the angle tolerance 1745 at
//             1000000; any other value: restore the seven words (the integers truncated back)
// No abort.
void KRIT_SET(int IZ);

// Report page of one scan point, with the section just computed and the equilibrium records as it left
// them (LAST, VERF, BRCH). Starts a new page; adds nothing to KSU besides what the section listing adds.
//   JI              in   index of the point
//   ZZ              in   its x/L
//   XB, YB          in   (NB) outline of the section [m]
//   XF, YF, FF      in   (NF) bars: positions [m], areas [m^2]
//   XV, YV, FV, ZV  in   (NV) tendons: positions [m], areas [m^2], prestressing forces [force unit]
// No abort.
void KRIT_EZL(int JI, float ZZ, Vec<const float> XB, Vec<const float> YB, Vec<const float> XF,
              Vec<const float> YF, Vec<const float> FF, Vec<const float> XV, Vec<const float> YV,
              Vec<const float> FV, Vec<const float> ZV);

// Tables of all scan points: the grid points of both scans side by side, then the refinement points,
// rows paired where both scans computed the same x/L, then the two minima.
//   MST0            in   grid points of a scan (with the formula point)
//   ID              in   last entry of the uniaxial scan
//   JI              in   last entry
//   DZLW, DZLV      in   grid and refinement step in x/L
//   ZL, BMED, BMRD, SHFK  in  (JI) x/L, M_Ed,res, M_Rd and their ratio of each point
//   BMIN_0, ZLMI_0  in   least ratio of the uniaxial scan and its x/L
//   BMIN, ZLMI      in   least ratio of both scans and its x/L
//   FKMZ            in   M_z/M_y of the biaxial scan
// Entries beyond JI are never read: a grid point without its biaxial partner is a uniaxial-only row.
// No abort.
void KRIT_ERG(int MST0, int ID, int JI, float DZLW, float DZLV, Vec<const float> ZL, Vec<const float> BMED,
              Vec<const float> BMRD, Vec<const float> SHFK, float BMIN_0, float ZLMI_0, float BMIN,
              float ZLMI, float FKMZ);

}  // namespace talvor
