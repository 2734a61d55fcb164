#include "girder/calculation_control.h"

#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/girder_analysis.h"

namespace talvor {

void STEUKR(MainArrays& A, int& NH, int& LIA, int& LMA, int& LAA, int&, int&, int& KDIN, int& KPHI, int&,
            float&, int& KOPFST) {
    // The control words of record Nr.K11 for this pair; the fit reports of the material laws appear only
    // while the input is read.
    STEU.LI = LIA;
    STEU.LM = LMA;
    STEU.LZA = LAA;
    STEU.LWGS = 0;
    // One girder analysis with all factored loads and tangent stiffnesses; the creep procedure is not part
    // of this build.
    float ZZ = 0, ZLKRI = 0, U2 = 0, T2 = 0, BMG1 = 0, BMG2 = 0, BMG1KS = 0;
    KPHI = 0;
    STEUKI(A.outline, A.bars, A.tendons, NH, A.fit, A.dist, A.plot, ZZ, ZLKRI, U2, T2, BMG1, BMG2, BMG1KS,
           KDIN, KPHI, 1, KOPFST);
    SCROLL();
    KPHI = 0;
}

}  // namespace talvor
