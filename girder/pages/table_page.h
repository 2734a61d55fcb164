// The short-form table: one page of the table file per reported pass of the girder analysis, summing up
// the pre-deformation, the section values and load parts, the k-factors, the critical moment with the
// resistance ratio of the critical section, the deflection with its warnings, and the strut check at the
// support.
#pragma once

#include <string>

namespace talvor {

// The values of one table page, in the order of TABELL's arguments. Moments in the force unit times m,
// lengths in m, stiffnesses in the force unit times m^2.
struct TableValues {
    int NST = 0;                        // 0 = write to the table unit (the only value passed)
    int K3 = 0;                         // phase of the pass: 1 given-load pass, 3 final pass
    int IU = 0;                         // base of the phase code
    int NH = 0;                         // 0 parallel chords, otherwise a duo-pitch girder
    float ZLKRI = 0, ZZ = 0, T0KR = 0;  // critical section x/L, x, pre-twist there [rad]
    float BRUCHM = 0;                   // midspan moment M_y of the pass
    // The partial factors of the loads its head line prints: those of the combination of the pass where it
    // is not the downward one; negative: those of the load case (record Nr.K12).
    float gammaG = -1, gammaQ = -1;
    float BMUQ0 = 0, BMUG0 = 0,
          BMUGD = 0;         // its parts from q + g2, the constant and the triangular self weight
    float VM0 = 0, VMD = 0;  // ratios of the constant and of the triangular part to the total
    float BMKQ0 = 0, BMKG0 = 0, BMKGD = 0, BMKSU = 0;  // the parts and their sum at the critical section
    float EIZ0 = 0, GIT0 = 0;                          // EIz and GIt at the support
    float EIZ = 0, GIT = 0, EIR = 0;                   // EIz, GIt and EIr at the critical section
    float FLA = 0;                                     // load factor of k5
    float YMA = 0, YMT = 0, YM = 0, YQ0 = 0, DAQ = 0, YG0 = 0, DAG = 0, YES = 0, YL = 0, YLG = 0,
          YMOG = 0;  // axes and load heights
    float V0M = 0;   // pre-deflection of the shear centre at midspan
    float FK1 = 0, F2P = 0, F3P = 0, F4P = 0, F5P = 0, F1H = 0, F2HP = 0, F5DY = 0, F5DM = 0;  // k-factors
    float AMKI = 0, ETKI = 0;            // critical moment M_y,k and eta,yk
    float U2 = 0;                        // mean lateral deflection v_m
    float TET2 = 0, TEKR = 0, AMY2 = 0;  // twist at midspan and at the critical section, M_z
    float AMR = 0, AMU = 0, SFU = 0;     // M_Ed,res, M_Rd and their ratio at the critical section
    float TOM2 = 0;                      // fork torque
    float VLAG = 0, TOMST = 0, TRDM1 = 0, VRDM = 0, VTV1 = 0, COTT = 0, TRDM2 = 0, VRDMTV = 0, VTV = 0;
    int KDIN = 0;           // code of the support checks
    bool checked = false;   // the support checks ran for this pass: without, the support block is left out
    std::string relieving;  // the line naming the loads that relieve the girder (given-load pass), or empty
};

// The head of a page of the short-form table: the page on the table unit and its title (the given-load
// pass with its midspan moment BRUCHM, or a final pass by the phase K3 over the base IU), the factors of
// the loads and the materials. Leaves the result unit EINAUS.NDA on the table unit NTB and KSU = KSGR, so
// that the caller's lines follow on that page and the next block of the report begins a new page. For a
// pass without the values of the whole page. RELIEVING, when not empty, names below the factors of the
// loads those that relieve the girder and the factor each was taken with. GAMMAG and GAMMAQ, where not
// negative, are the factors the load line prints (those of a combination other than the downward one);
// else those of the load case. Reads RECH, SICH, EINH. No abort.
void TABELL_HEAD(int K3, int IU, float BRUCHM, const std::string& RELIEVING = {}, float GAMMAG = -1.0f,
                 float GAMMAQ = -1.0f);

// One page of the short-form table.
//   V   in   the values of the page (see TableValues)
// Switches the result unit EINAUS.NDA to the table unit NTB and leaves it there; starts the page with
// SEITNR on that unit (page number EINAUS.NRS as the caller set it) and leaves KSU = KSGR, so that the next
// block of the report begins a new page. Reads RECH (L, T0 and the partial factors of the load record),
// SICH, EINH. No abort.
void TABELL(const TableValues& V);

}  // namespace talvor
