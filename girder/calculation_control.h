// The calculation control: runs the girder analysis of one load-case record pair, once, or in three
// steps with creep of the concrete.
//
// The creep procedure: step 1 at the serviceability limit state under the 1.0-fold permanent loads with
// the concrete law of creep coefficient 0 (secant stiffnesses); step 2 the same with the law rebuilt for
// the mean creep coefficient; step 3 the ultimate limit state at t = infinity under all factored loads
// with the law of coefficient 0 again (tangent stiffnesses), the pre-deformations increased by the creep
// deformations, the difference of the midspan deflection and twist of steps 2 and 1.
#pragma once

#include "frame/main_arrays.h"
#include "platform/text.h"

namespace talvor {

// The girder analysis with the arguments of STEUKI in their order.
using GirderAnalysisRun = void (*)(Outlines& O, Bars& B, Tendons& T, int NH, StiffnessFitWork& W,
                                   Distributions& D, PlotCurves& P, float& ZZ, float& ZLKRI, float& U2,
                                   float& T2, float& BMG1, float& BMG2, float& BMG1KS, int KDIN, int& KPHI,
                                   int KST, int KOPFST);
// The creep step with the arguments of KRIECH in their order.
using CreepStepRun = bool (*)(Outlines& O, Bars& B, Tendons& T, LawFitWork& W, LawPlot& LP, float ZZ,
                              float ZLKRI, float BMG1, float BMG2, float BMG1KS, int& IZ, int KDIN,
                              float& PHI1, float& PHI2, float& PHIM);
// What the calculation control runs: STEUKI and KRIECH. Tests put small stand-ins here and put the real
// ones back afterwards.
extern GirderAnalysisRun control_girder_analysis;
extern CreepStepRun control_creep_step;

// One load-case record pair.
//   A        in/work  every array of the main program (outlines, bars, tendons, fit work, distributions,
//                     plot curves, law-fit work and law plot), passed on to the girder analysis, the creep
//                     step and the law builders
//   NH       in       girder shape: 0 parallel chords, otherwise duo-pitch
//   LIA, LMA, LAA  in  record Nr.K11: the trace levels and the output level, copied into STEU LI, LM and
//                     LZA before every run of the girder analysis
//   DINPLO   in/out   caption index of the law plot left by the material input (7 = UHPFRC law)
//   IZ       in/out   curve counter of the law plot
//   KDIN     in       design code: -1 DIN 1045:1988, 0 DIN 1045-1, 1 DIN EN 1992-1-1, 2 and 3 UHPFRC
//   KPHI     in/out   in: not 0 when the example has a creep record (the creep coefficients are computed);
//                     out: 0, or 1 after a creep procedure whose last step failed under its permanent loads
//   KC_A     in       source of the concrete modulus (0 formula, 1 table, 2 given value)
//   PHIEFF   in       effective creep coefficient of the material input; above 1.0 the creep procedure
//                     runs with it, at most 1.0 it stays in the law of a single run
//   KOPFST   in       1 = inverted T section
// Records: STEU (LI, LM, LZA, LWGS), RECH (V0 and T0 replaced in step 3), WERK, DEHN, BEKO (the concrete
// law rebuilt per creep step; after a creep procedure the law of coefficient 0), EINAUS.
// Dialogue: " 1. Schritt abgeschlossen; weiter mit <RETURN>" and " 2. Schritt abgeschlossen; weiter mit
// <RETURN>" after creep steps 1 and 2, one line each, besides the dialogue of the girder analysis.
// Abort (EINAUS.NDA or KRW negative on return; the caller ends the example): whatever the girder analysis,
// the creep step or a law rebuild aborts on; the control returns right after it.
void STEUKR(MainArrays& A, int& NH, int& LIA, int& LMA, int& LAA, int& DINPLO, int& IZ, int& KDIN, int& KPHI,
            int& KC_A, float& PHIEFF, int& KOPFST);

// The concrete law rebuilt for the creep coefficient PHI as the material input built it: the law builder
// of the concrete (special concrete: its limit strains of record Nr.5 restored first; table class: the
// default limit strains and the modulus choice ECA), then the scaling to the design or mean values with
// its material report.
//   A        in/work  law-fit work arrays and law plot
//   PHI      in       creep coefficient
//   DINPLO   in/out   caption index of the law plot
//   IZ       in/out   curve counter of the law plot
//   KDIN     in       design code (as STEUKR)
//   KC_A     in       source of the concrete modulus
//   ECA      in       BEKO.EC as the calculation control found it
// Abort: a law builder that cannot build the law negates KRW (the caller tests input_aborted()).
void rebuild_concrete_law(MainArrays& A, float PHI, int& DINPLO, int& IZ, int KDIN, int KC_A, float ECA);

}  // namespace talvor
