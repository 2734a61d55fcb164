// Normalised concrete laws of a special concrete (record Nr.4.1: fitted to its own strengths, modulus and
// limit strains, or given as user polynomials), of a special UHPFRC and of the UHPFRC table classes, and
// the plot curves of laws that were not fitted.
//
// Like the table-class builder they write WERK (normalised law, strengths, moduli) and parts of DEHN,
// SOBE and BEKL, depend only on their arguments and the named records, and are called again by the creep
// procedure. Per-mille strains are positive in compression (x = -1000*eps).
#pragma once

#include "materials/law_fit.h"
#include "platform/farray.h"

namespace talvor {

// UHPFRC classes C130/145, C150/165, C175/190 (class rows 16..18): eps_c2u and eps_c2 [per mille] and the
// mean modulus Ecm [GPa].
namespace uhpfrc {
inline constexpr int ROWS = 3;
inline constexpr float ENC2U[ROWS] = {2.6f, 2.6f, 2.6f};
inline constexpr float ENC2[ROWS] = {2.6f, 2.6f, 2.6f};
inline constexpr float ENECM[ROWS] = {46.0f, 48.0f, 50.0f};
}  // namespace uhpfrc

// Law builder of a special concrete (BN negative: -1000 or less the newer codes, above -1000
// DIN 1045:1988), with the arguments of the table-class builder and the caption index DINPLO of the law
// plot. SOBE.VS not 0: the laws are the user polynomials SOBE.AA, SOBE.BB (the deformation law stretched
// by 1 + PHI); otherwise the law of the code is fitted to SOBE and the limit strains of DEHN. EC returns
// the special concrete's modulus. The limit strains of record Nr.5 must be compressive (negative) with end
// strains of at least 0.05 per mille.
//   BN        in       class code of the special concrete (negative)
//   GAMCS     out      gamma,c'
//   EC        in/out   modulus choice on entry; the special concrete's modulus on return [10^3 N/mm^2]
//   A0        out      alpha,i or 1/k of the fitted law
//   AE, PHI, AR, AD, AER   in   alpha,E, creep coefficient, alpha,R, alpha,D, alpha,ER
//   W         work     law-fit work arrays
//   KDIN      in       code selector
//   KSTW      in       2: the ultimate law as hyperbola with design values
//   XZZ, YZZ  out      (NWDIM, KU)  plot curves of the laws [per mille, relative stress]
//   NXV       out      (KU)  points per plot curve
//   DINPLO    out      caption index of the law plot
//   IZ        out      last plot curve written
// Aborts (abort_input) on limit strains out of range and after a failed fit.
void BEKO_S(float BN, float& GAMCS, float& EC, float& A0, float AE, float PHI, float AR, float AD, float AER,
            LawFitWork& W, int KDIN, int KSTW, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& DINPLO,
            int& IZ);

// Law builder of a special UHPFRC: linear laws up to EPSD (ultimate) and EPS2*(1 + PHI) (deformations),
// or the linear terms of the user polynomials. EC returns Ecm (from fcm when SOBE.ECM is 0), GCS = 1.
// Replaces SOBE.FCK by fcm - 12.
//   EC        out      Ecm [10^3 N/mm^2]
//   PHI       in       creep coefficient
//   GCS       out      gamma,c' (1)
//   XZZ, YZZ  out      (NWDIM, KU)  plot curves of the laws
//   NXV       out      (KU)  points per plot curve
//   DINPLO    out      caption index of the law plot
//   IZ        out      last plot curve written
// Aborts (abort_input) on limit strains out of range, as BEKO_S.
void BEKO_U(float& EC, float PHI, float& GCS, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& DINPLO,
            int& IZ);

// Builder of the UHPFRC class law (the class of BEKL, rows 16..18): linear laws up to eps_c2 = 2.6 per
// mille, for deformations stretched by 1 + PHI.
//   EC     in/out   modulus choice on entry (0 formula, 1 table, other given); the modulus used on return
//                   [10^3 N/mm^2]
//   PHI    in       creep coefficient
//   GAMC   out      gamma,c' (1)
// Aborts (abort_input) with the class message for any class other than the UHPFRC rows.
void UHFB_LAW(float& EC, float PHI, float& GAMC);

// The law of a UHPFRC class under every code (DIN EN 1992-1-1 and the UHPFRC guideline alike): UHFB_LAW
// with the modulus choice EC, the linear law kept in SOBE as the per-mille polynomial of a given law
// (VS = 1), the state-I moduli in WERK from the modulus used and the law plot. The deformation law rises
// with the state-I modulus, so an uncracked section keeps the stiffness of the support.
//   EC        in/out   modulus choice on entry (0 formula, 1 table, other given); the modulus used
//                      [10^3 N/mm^2]
//   PHI       in       creep coefficient
//   GAMC      out      gamma,c' (1)
//   XZZ, YZZ  out      (NWDIM, KU)  plot curves of the laws
//   NXV       out      (KU)  points per plot curve
//   IZ        out      number of plot curves
// Aborts as UHFB_LAW and POLYNOM (abort_input).
void uhpfrc_class_law(float& EC, float PHI, float& GAMC, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV,
                      int& IZ);

// The law of a UHPFRC class as the material input and the law rebuilds of the creep procedure make it:
// UHFB_LAW with BEKO.EC and BEKO.GAMACS, the linear law kept in SOBE as the per-mille polynomial of a
// given law (VS = 1), the state-I moduli in WERK and the law plot.
//   PHI       in       creep coefficient
//   XZZ, YZZ  out      (NWDIM, KU)  plot curves of the laws
//   NXV       out      (KU)  points per plot curve
//   DINPLO    out      caption index of the law plot (7)
//   IZ        out      number of plot curves
// Aborts as UHFB_LAW and POLYNOM (abort_input).
void UHFB_CLASS_LAW(float PHI, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& DINPLO, int& IZ);

// Plot curves of the user-polynomial laws: curve 1 the deformation law SOBE.BB up to |EPSDU|, curve 2 the
// ultimate law SOBE.AA up to |EPSD|, in steps of about 0.1 per mille with the peak strain inserted.
//   XZZ, YZZ   out   (NWDIM, KU)  curve points [per mille, relative stress]
//   NXV        out   (KU)  points per curve
//   IZ         out   number of curves (2)
// Aborts (abort_input) on an end strain below 0.05 per mille, a curve longer than XZZ holds, or a curve
// point whose relative stress reaches 10 in magnitude (the law would exceed ten times its strength).
void POLYNOM(Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV, int& IZ);

}  // namespace talvor
