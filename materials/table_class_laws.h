// Normalised concrete laws of the table classes of every design code: the deformation law (WERK B) and
// the ultimate law (WERK A), each fitted by a polynomial through its constraint points, with the class
// strengths, the moduli and the code's limit strains.
//
// The builders are called during the material input and again by the creep procedure for every creep
// step; they depend only on their arguments and the named records, never on an earlier call.
#pragma once

#include "materials/class_tables.h"
#include "materials/law_fit.h"
#include "platform/farray.h"

namespace talvor {

// Law builder of the table classes. The class is the one identified in BEKL; BN is its class code (below
// 1000 selects DIN 1045:1988), NV the number of tendons, KDIN the code selector (0 DIN 1045-1, any other
// value DIN EN 1992-1-1) and KSTW = 2 asks for the ultimate law as hyperbola with design values.
// EC is the modulus choice on entry (0 formula, 1 table, other given) and the modulus of the class or
// the given one on return, without alpha,E (the law and state I carry alpha,E; a rebuild that takes EC
// as given gets the same law); GAMCS returns gamma,c', A0 alpha,i or 1/k. AE, PHI, AR, AD, AER are alpha,E,
// the creep coefficient, alpha,R, alpha,D and alpha,ER. The UHPFRC rows (DIN EN 1992-1-1) take the law of
// the UHPFRC guideline (uhpfrc_class_law: the modulus choice as there, alpha,E does not act, SOBE.AA, BB
// and VS = 1 written). Writes WERK, the default limit strains of DEHN (members 1 to 6, when all six are
// 0), SOBE.VS for the UHPFRC rows and SOBE.BB on the DIN 1045:1988 path;
// the law and its polynomial become plot curves 1 and 2 (deformation) and 3 and 4 (ultimate), IZ the last.
//
//   BN        in       class code
//   NV        in       number of tendons
//   GAMCS     out      gamma,c'
//   EC        in/out   modulus choice on entry, modulus of the class on return [10^3 N/mm^2]
//   A0        out      alpha,i or 1/k
//   AE, PHI, AR, AD, AER   in   alpha,E, creep coefficient, alpha,R, alpha,D, alpha,ER
//   W         work     law-fit work arrays
//   KDIN      in       code selector
//   KSTW      in       2: ultimate law as hyperbola with design values
//   XZZ, YZZ  out      (NWDIM, KU)  plot curves 1 to 4
//   NXV       out      (KU)  points per plot curve
//   IZ        out      last plot curve written
// Aborts (abort_input), with a message, on a class that has no row in the tables of the code (no class, a
// UHPFRC class under DIN 1045-1), on a UHPFRC class in the mean-value method, and on every failure of a
// fit; the caller tests the sign right after the call.
void BEKOAP(float BN, int NV, float& GAMCS, float& EC, float& A0, float AE, float PHI, float AR, float AD,
            float AER, LawFitWork& W, int KDIN, int KSTW, Mat<float> XZZ, Mat<float> YZZ, Vec<int> NXV,
            int& IZ);

}  // namespace talvor
