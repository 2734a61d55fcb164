// Named global records of the run frame: units and page state, page-header texts, array limits, control
// words, the load record, the force unit, the window geometry, the iteration bounds, the area moments of
// the last polygon and the state-I work values.
//
// Every record exists once for the whole run. Members keep their fixed order; a member that carries more
// than one role over a run lists its other names and roles beside it. Members without a start value are
// set by their first writer before anyone reads them (they start at 0 here).
#pragma once

#include "platform/farray.h"
#include "platform/text.h"

namespace talvor {

// Units and page state.
struct Einaus {
    int NDA = 0;    // IAUS: result unit: 4 file, 5 (= KRW) screen mode, 9 while a table page is written;
                    // negative = calculation of the current load-case pair aborted
    int NDE = 1;    // input unit: the data file, "SEITENKOPF.TXT" at start-up
    int NTB = 0;    // NTAB: table unit, -9 off, 9 on
    int KRW = 5;    // control-window unit; negative = input or fitting abort
    int NRS = 0;    // page number of the current page; 0 none yet; negative = numbering off
    int KSU = 0;    // KSUM: lines used on the current page
    int KSGR = 0;   // lines per page
    int NROW = 0;   // set to 1 at start-up; not read
    int LINES = 0;  // height of the control window in text lines; not read
};
extern Einaus EINAUS;

// The default page-header lines, replaced by lines 2 and 3 of "SEITENKOPF.TXT".
inline constexpr const char* DEFAULT_ZK1 = "Statische Berechnung";
inline constexpr const char* DEFAULT_ZK2 = "Kippnachweis für Betonträger";
// The version line (VER1 followed by VER2).
inline constexpr const char* VER1 = "TALVOR 1.0";
inline constexpr const char* VER2 = " - Kippsicherheit gabelgelagerter Betonträger";

// Page-header texts.
struct Text {
    Chars<56> PNAM{"TALVOR  -  Näherungsberechnung nach Theorie II. Ordnung "};  // PRNAME: program line
    Chars<75> PROJ;              // project title, first 75 columns of the data file's title record
    Chars<10> KDATUM;            // date of the page header
    Chars<8> KZEIT;              // time of day hh:mm:ss at which the example's data file was opened
    Chars<56> ZK1{DEFAULT_ZK1};  // SKZ1: page-header line 1 (before "SEITE")
    Chars<56> ZK2{DEFAULT_ZK2};  // SKZ2: page-header line 2 (before "DATUM ")
    Chars<75> VERS;              // version line
};
extern Text TEXT;

// Compile-time sizes of the arrays the main program owns; the size members of DIMS and DIMX start from
// them, so each size is stated once.
inline constexpr int NBD_ = 25, NDD_ = 25, NFD_ = 50, NVD_ = 50;
inline constexpr int KU_ = 15, NXDIM_ = 51, IODIM_ = 7, IZDIM_ = 15, MMDIM_ = 14, MSDIM_ = 51, MPDIM_ = 101,
                     NWDIM_ = 250;

// Array limits and counts.
struct Dims {
    int NBD = NBD_;  // dimension of the outline arrays (corners + 1 <= NBD)
    int NDD = NDD_;  // NTT: dimension of the compression-body arrays
    int NFD = NFD_;  // maximum number of reinforcing bars
    int NVD = NVD_;  // maximum number of tendons
    int NB = 0;      // NBR: corners of the concrete outline
    int ND = 0;      // NS, NDR: corners of the current compression body; the material input reads it as the
                     // tendon-layout switch NS (0 there)
    int NF = 0;      // NFR: number of reinforcing bars
    int NV = 0;      // NVR: number of tendons
};
extern Dims DIMS;

// Fixed work-array sizes.
struct Dimx {
    int KU = KU_;        // KUR: curves of the plot arrays and of the law-sample arrays
    int NXDIM = NXDIM_;  // NDIM: maximum data points of a stiffness fit
    int IODIM = IODIM_;  // maximum polynomial terms of the fits
    int IZDIM = IZDIM_;  // storage-index limit of the fit trials; graph slots of the section plot
    int MMDIM = MMDIM_;  // column dimension of the normal-equation work matrices
    int MSDIM = MSDIM_;  // maximum sections along the half span
    int MPDIM = MPDIM_;  // row dimension of the design matrices
    int NWDIM = NWDIM_;  // NWDM: points per plot curve
};
extern Dimx DIMX;

// Control values and flag words: eleven reals followed by eight integers.
struct Steu {
    float PI = 0;    // pi = 3.1415927, set by the input reader
    float STKR = 0;  // record Nr.2: choice of the critical section
    float FKMZ = 0;  // FKMY: ratio Mz/My of the biaxial pass of the critical-section scan
    float DIFZ = 0;  // SCHR: force-equilibrium tolerance as a whole count at scale FAKZ
    float FAKZ = 0;  // decimal scale of DIFZ
    float DIFW = 0;  // angle tolerance between inner and outer moment vector as a whole count at scale FAKW
    float FAKW = 0;  // decimal scale of DIFW
    float QDZ = 0;   // Poisson's ratio of concrete
    float STW = 0;   // concrete-law switch of record Nr.4 (1.0 after the law in the mean-value method)
    float FG0 = 0;   // RZ1: factor on the state-I shear modulus; always 0
    float GBET = 0;  // RZ2: unit weight of concrete in the force unit per m^3
    int KIQW = 0;    // KI: selector of the shared routines; 1 in this program
    int LU = 0;      // LA: during the input the tendon layout switch (0); afterwards the pass switch of the
                     // section equilibrium (>0 failure only, <0 failure and limit, 0 all three states)
    int LI = 0;      // LIS: record Nr.K11 value 2, trace level of the failure-state iteration
    int LM = 0;      // record Nr.K11 value 3, trace level of the limit-state iteration; after each section
                     // equilibrium its outcome code (0, 1, 2, -1, -2)
    int LZA = 0;     // LTO, LAA, LO: (a) after the input the code family (0 newer codes, 1 DIN 1045:1988);
                     // (b) per girder analysis the output level (record Nr.K11 value 1); (c) for a moment the
                     // deflection flag of the results page and the report selector of the ultimate check
    int KPNR = 0;    // LTV, LA, KP, LN: (a) chapter number 3 of the input description; (b) the cached
                     // top-flange torsion flag LTV; (c) the verdict of the ultimate-limit-state check
    int LTAB = 0;    // LZAA, LZA, NR, LMMU, LL: record Nr.2 print level of the critical-section scan
    int LWGS = 0;    // LAUS, LWG: record Nr.2, 1 = report each material-law polynomial approximation
};
extern Steu STEU;

// The load record of one load-case record pair (record Nr.K12).
struct Rech {
    float TLVORH = 0;  // TLVH, TL: span L [m]
    float BMG2 = 0;    // G2E, G2: permanent line load g2 on the top chord
    float BMP = 0;     // QOGE, POG: variable line load q on the top chord
    float V0 = 0;      // U0: horizontal pre-deflection at midspan (n of L/n, or a length in m)
    float T0 = 0;      // pre-twist at midspan [rad]
    float SFLG = 0;    // GAMG: partial factor of permanent loads
    float SFLP = 0;    // SFLQ, GAMQ: partial factor of the variable load
};
extern Rech RECH;
// RECH.V0 as read: a value above this is n of L/n, up to it a length in m.
inline constexpr float LARGEST_PRE_DEFLECTION_LENGTH = 5.0f;  // [m]

// Force unit.
struct Einh {
    int KEH = 0;    // unit-system index: 0 Mp, 1 MN, 2 kN
    float FKR = 0;  // one megapond in the chosen unit: 1.0, 0.01 or 10.0
    Chars<2> NDK;   // NDKR, NKR: "Mp", "MN" or "kN"
};
extern Einh EINH;

// Results-frame geometry [pixels].
struct Mdinit {
    int WINH = 0;   // height of the results frame
    int WINB = 0;   // width of the results frame
    int WINX = 0;   // left edge of the results frame
    int WINY = 0;   // top edge of the results frame
    int WINBA = 0;  // width as first computed
    int WINXA = 0;  // left edge as first computed
};
extern Mdinit MDINIT;

// Control-window and decoration geometry [pixels].
struct Winset {
    int XPOS = 0;   // left edge of the control window
    int YPOS = 0;   // top edge of the control window
    int XSIZE = 0;  // width of the control window
    int YSIZE = 0;  // height of the control window
    int FENHH = 0;  // FENH: client height of the results frame
    int DPYF = 0;   // vertical allowance of two frame borders
    int DPYC = 0;   // vertical allowance of two frame borders and a caption
    int DPYV = 0;   // vertical allowance of two thin borders, a menu bar, a frame border and a caption
    int DPXF = 0;   // horizontal allowance of two frame borders
};
extern Winset WINSET;

// Screen metrics and layout scratch of the window geometry [pixels].
struct Test {
    int FONTBR = 0, XSIZE1 = 0, XPOS1 = 0, XSIZE2 = 0, XPOS2 = 0, DELH = 0, XBOR = 0, YBOR = 0, YFRAM = 0,
        XFRAM = 0, XVSCR = 0, CAPTH = 0, XMENU = 0, YMENU = 0, YVSCR = 0, BARX = 0, BARY = 0, YMEBA = 0,
        FENBR = 0, DECK = 0, LECKE = 0, WINRY = 0, WINRX = 0, HKOR = 0, XRES = 0, YRES = 0, VWHB = 0,
        VRES = 0;
};
extern Test TEST;

// The results frame: state variable of the open frame (0 = closed).
struct Contrl {
    int CTRL_MDI = 0;
};
extern Contrl CONTRL;

// Iteration bounds of record Nr.10.
struct Ende {
    int IMIT = 0;      // not used
    int LEX = 0;       // not used
    float UMAX = 0;    // n of the deflection limit L/n
    float TOMV = 0;    // not used
    float DIF2 = 0;    // record Nr.10 field 5, not used further
    float TETMAX = 0;  // largest admissible twist [rad]
    int KRIT = 0;      // not used
    float ZLKR0 = 0;   // not used
    float ZLKRI = 0;   // not used
    float ZZ = 0;      // not used
};
extern Ende ENDE;

// Area moments of the last polygon evaluated by YPSI: each member XiYj is the integral of X^i Y^j dA about
// the origin. Overwritten by every call: read right after it.
struct Quer {
    float F = 0, X1 = 0, Y1 = 0;  // group 0
    float Y2 = 0, Y3 = 0, Y4 = 0, Y5 = 0, X1Y1 = 0, X1Y2 = 0, X1Y3 = 0, X1Y4 = 0, X2 = 0,
          X2Y1 = 0;                                                                  // group 1
    float X3 = 0, X4 = 0, X5 = 0, X2Y2 = 0, X2Y3 = 0, X3Y1 = 0, X3Y2 = 0, X4Y1 = 0;  // group 2
    float Y6 = 0, X1Y5 = 0, X2Y4 = 0, X3Y3 = 0, X4Y2 = 0, X5Y1 = 0, X6 = 0;          // group 3
};
extern Quer QUER;

// Gross-concrete values and steel sums of the last state-I evaluation.
struct Qwid {
    float XSB = 0;   // y of the centroid of the concrete outline
    float YSB = 0;   // z of that centroid
    float TXB = 0;   // second moment about the horizontal centroid axis
    float TYB = 0;   // second moment about the vertical centroid axis
    float TXYB = 0;  // product moment about these axes
    float PHIB = 0;  // principal-axis angle of the outline
    float TXBH = 0;  // principal moment about the first principal axis
    float TYBH = 0;  // principal moment about the second principal axis
    float FNS = 0;   // modular ratio of the bars minus 1
    float AS = 0;    // total bar area
    float SXS = 0;   // sum FE*YF
    float SYS = 0;   // sum FE*XF
    float FNZ = 0;   // modular ratio of the tendons minus 1
    float AZ = 0;    // total tendon area
    float SXZ = 0;   // sum FV*YV
    float SYZ = 0;   // sum FV*XV
};
extern Qwid QWID;

// Extent, corners and area of the concrete outlines as record Nr.3 gives them, before any shift of the
// axis: every bar of record Nr.7 and every tendon of record Nr.8 lies inside the outline of its section,
// and together they take a bounded share of its area. Per example; the start values set no limit.
inline constexpr float NO_LIMIT = 3.0e38f;
inline constexpr int MAX_OUTLINE_CORNERS = 12;
struct Qber {
    float YMINA = -NO_LIMIT, YMAXA = NO_LIMIT;  // girder-end outline: least and greatest y [m]
    float ZMINA = -NO_LIMIT, ZMAXA = NO_LIMIT;  // ... and z [m]
    float YMINM = -NO_LIMIT, YMAXM = NO_LIMIT;  // midspan outline: least and greatest y [m]
    float ZMINM = -NO_LIMIT, ZMAXM = NO_LIMIT;  // ... and z [m]
    float ACMIN = NO_LIMIT;                     // gross area of the smaller of the two outlines [m^2]
    int NCOR = 0;                               // corners of each outline below; 0: none known (no limit)
    FVec<float, MAX_OUTLINE_CORNERS> YA, ZA;    // girder-end outline: y, z of its corners [m]
    FVec<float, MAX_OUTLINE_CORNERS> YM, ZM;    // midspan outline: y, z of its corners [m]
};
extern Qber QBER;

// Where the girder stands in the input system. Once the input of an example has been read, checked and
// listed, every z of the girder is taken from its top (the least z of its outlines): the sections are
// computed in coordinates of their own, near their origin, whatever horizontal line the data file measures
// z from. Every ordinate the report or a picture gives in the input system is the computed one plus ZO.
// Per example; 0 while the input is read, and for a girder whose top lies at z = 0.
struct Zbez {
    double ZO = 0.0;  // z of the top of the girder in the input system [m]
};
extern Zbez ZBEZ;

// The record of variable length read last, whose lines count fields of earlier records decided (the
// outlines by NB and NH, the bars by NF and NH, a steel record by the count line of its last group, the
// tendons by NV, the torsion reinforcement by NTOB), or whose presence a switch field decided (the special
// concrete Nr.4.1 by a negative BN, the fibres Nr.4.2 by KDIN = 3, the creep record Nr.4.3 and the
// prestress loss Nr.8a by a negative creep coefficient). A line missing there, or one too many, moves every
// record after it by a line; the echo of a refused line names these fields (echo_faulty_line). Set from
// record Nr.3 on, until the first load-case record pair has been read. A blank line read as record
// Nr.K11 is kept as well: a blank line between two load cases reads as one, and the refusal of a later
// record says so.
struct Zlza {
    int NZ = 0;      // lines the record takes by its count fields; 0: none read (nothing is named)
    Chars<6> SATZ;   // the record, as the guide numbers it ("Nr.7a")
    Chars<72> ANZ;   // its count fields (or its switch field) with their values and places in the data file
    int K11L = 0;    // 1: the record Nr.K11 of the last load-case record pair read was a blank line
    int SW = 0;      // 1: a switch field decided that the record is read, not a count its lines
    Chars<72> PHIS;  // the negative creep coefficient of record Nr.4 with its place, which switches Nr.8a
};
extern Zlza ZLZA;

// The pre-deformations and line loads of the record Nr.K12 read last, judged as given, for the lines beside
// every verdict of its load case (frame/pre_deformation_notes.h): the girder analysis rewrites V0 in metres
// and the loads with their factors, and the creep procedure enlarges the pre-deformations for its third
// step. Set when the record is read.
struct Vorf {
    int KLEIN = 0;  // 1: a pre-deflection smaller than L/300 (n of L/n above 300, or below L/300 in metres)
    int GEGEN = 0;  // 1: a pre-twist against the pre-deflection (opposite signs)
    int G2KL = 0;   // 1: a line load g2 not 0 but below 0.1 kN/m either way
    int QKL = 0;    // 1: a line load q not 0 but below 0.1 kN/m either way
    int G2NEG = 0;  // 1: a negative line load g2 (upward)
    int QNEG = 0;   // 1: a negative line load q (upward)
    // The combination of least moment bends the girder upward at midspan (its lateral-torsional buckling,
    // the bottom chord pressed, is not verified): 1 under the suction q, 2 under a g2 < 0 alone, 3 both.
    // Set by the girder analysis of the load case.
    int HEBT = 0;
    // Where it does and every section carries its upward moment: the section whose moment comes nearest
    // to M_Rd in its direction (x/L), that moment and M_Rd [force unit*m]; HEBTMR 0: none recorded.
    float HEBTXI = 0, HEBTM = 0, HEBTMR = 0;
    // The combination of the given load that decides the verdict of the pass in hand, where it is not the
    // downward one: 1 the permanent loads favourable without q, 2 unfavourable without q, 3 favourable with
    // q, 4 unfavourable with q (0: the downward one). Set by the girder analysis for its given-load pass.
    int KOMB = 0;
};
extern Vorf VORF;

// Every record of this subsystem back to its start values, as at the start of a run.
void reset_frame_records();

}  // namespace talvor
