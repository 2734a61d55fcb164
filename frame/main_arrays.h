// The types of the large arrays of the run. The main program owns the one instance (run/main_program.cpp)
// for the whole run and passes its groups down by reference; the input readers fill them per example and
// the calculation per load-case pair. The types stand in the kernel, below every floor whose routines take
// a group. They are grouped by what they hold; every member keeps its name and its declared size.
#pragma once

#include "frame/records.h"
#include "platform/farray.h"
#include "platform/text.h"

namespace talvor {

// Section outlines and compression-body polygons [m]; corner arrays have room for the closing point.
struct Outlines {
    FVec<float, NBD_> XB, YB;    // midspan outline (= girder-end outline for constant height)
    FVec<float, NBD_> XBA, YBA;  // girder-end outline
    FVec<float, NBD_> YBK;       // vertical corner coordinates at the critical section
    FVec<float, NDD_> XD, YD;    // compression body (a copy of the midspan outline for the section picture)
    FVec<float, NDD_> XDZ, YDZ;  // compression body in the rotated frame of the section equilibrium
};

// Reinforcing bars: positions [m], areas [m^2], diameters [mm] and steel values per bar.
struct Bars {
    FVec<float, NFD_> XF, YF;    // midspan bars
    FVec<float, NFD_> XFA, YFA;  // girder-end bars
    FVec<float, NFD_> XFZ, YFZ;  // third bar list of the input (XFE, YFE); later bars in the rotated frame
    FVec<float, NFD_> YFK;       // vertical bar coordinates at the critical section
    FVec<float, NFD_> FE;        // bar areas
    FVec<float, NFD_> SIGE;      // bar diameters from the input (DE); bar stresses in the calculation
    FVec<float, NFD_> EF, BETF, BFU;  // modulus, yield and ultimate stress per bar
    FMat<float, NFD_, 2> EMF;         // moduli of the calculation
    FVec<int, NFD_> NZ;               // group list of the steel-property reader
};

// Tendons: positions [m], areas [m^2], forces and steel values per tendon.
struct Tendons {
    FVec<float, NVD_> XV, YV;    // first set of tendon coordinates
    FVec<float, NVD_> XVZ, YVZ;  // second set (XVM, YVM); later tendons in the rotated frame
    FVec<float, NVD_> FV, ZV;    // areas and prestressing forces
    FVec<float, NVD_> EV, BVU;   // modulus and ultimate stress per tendon
    FMat<float, NVD_, 2> BETV;   // yield stresses per tendon (two columns)
    FMat<float, NVD_, 2> EMV;    // moduli of the calculation
    FVec<float, NVD_> SIGV;      // tendon stresses of the calculation
    float FCSR = 0;              // prestress loss (fraction)
};

// Work arrays of the stiffness fits of the girder analysis.
struct StiffnessFitWork {
    FVec<float, MPDIM_> X1;
    FMat<float, MPDIM_, 2> Y1;
    FMat<float, NXDIM_, KU_> XZZ, YZZ;
    FVec<int, KU_> NXV;
    FMat<double, MPDIM_, IODIM_> PSI;
    FMat<double, IODIM_, MPDIM_> D1;
    FMat<double, IODIM_, MMDIM_> D2;
    FVec<double, MPDIM_> FX;
    FVec<double, IODIM_> PX;
    FVec<int, IODIM_> ICOL, IROW;
    FMat<double, MPDIM_, IODIM_> DUMY;
    FVec<char, MPDIM_> KZW;
    FVec<int, MPDIM_> NZW;
    FVec<float, IODIM_> XZW;
};

// The work arrays of the law fits, owned by the main program and handed down through the law builders.
struct LawFitWork {
    FMat<float, NWDIM_, 3> FLA;        // per sample: area under the law, under the polynomial, deviation [%]
    FMat<float, NWDIM_, 2> X1;         // strain of each sample, in both columns
    FMat<float, NWDIM_, 2> Y1;         // per sample: law stress, polynomial value
    FMat<float, NWDIM_, IODIM_> PHIM;  // design matrix of the fit
    FMat<float, IODIM_, NWDIM_> D1;  // abscissae of the fit; on return D1(1, I) the deviation of sample I [%]
    FMat<float, IODIM_, MMDIM_> D2;  // work matrix of the fit
    FVec<float, NWDIM_> F;           // ordinates of the fit, then polynomial values, in fitting order
    FVec<float, IODIM_> P;           // coefficients P(1..IO); P(IO+1..) are 0
    FVec<int, IODIM_> ICOL, IROW;    // pivot records of the fit
    FMat<float, NWDIM_, IODIM_> DUMY;  // basis values x_I^(J-1) in fitting order
    FVec<char, NWDIM_> KZW;            // "Z" for a sample that carries a constraint, blank otherwise
    FVec<int, NWDIM_> NZW;             // fitting order: sample index of the I-th fitted point
    FVec<float, IODIM_> XZW;           // constraint strains [per mille]; scaled in place for creep
    FVec<float, NWDIM_> EMT, EMS;      // scratch
};

// Values per section along the half span, filled by the girder analysis.
struct Distributions {
    FVec<float, MSDIM_> ZL, ZZL, YMM, BMX, BIY, BIX, TID, BIR, DYO, HH, YYS, VNY, VNT, TIDB, TZV, VPY, VPT;
    // 1 where the row holds the last state its equilibrium reached, at the limit moment of the section,
    // because no state under the row's own moment was found (its attempts were used up); else 0.
    FVec<int, MSDIM_> KLIM;
    // 1 where the row's state holds only to the tolerances of record Nr.10 (TOLG), else 0.
    FVec<int, MSDIM_> KTOL;
};

// Curve data of the section picture and of the law diagrams.
struct PlotCurves {
    FMat<double, NWDIM_, KU_> XPLOT, YPLOT;
};

// Sample points of the law curves (strain in per mille, normalised stress) and their counts per curve.
struct LawPlot {
    FMat<float, NWDIM_, KU_> XZP, YZP;
    FVec<int, KU_> NZP;
};

// Everything the main program owns.
struct MainArrays {
    Outlines outline;
    Bars bars;
    Tendons tendons;
    StiffnessFitWork fit;
    Distributions dist;
    PlotCurves plot;
    LawFitWork law;  // work arrays of the material-law fits
    LawPlot lawPlot;
};

}  // namespace talvor
