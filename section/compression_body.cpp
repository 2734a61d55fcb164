/*
 * Builds the compression body of a strain plane and records it in DIMS, ALDI and IDEX. A uniform
 * state takes the whole outline; otherwise the outline is cut exactly at the neutral axis, the
 * compression edge is found in the frame, and the body is turned back into section axes.
 */
#include "section/compression_body.h"

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "section/clipping.h"
#include "section/records.h"

namespace talvor {

bool compression_body(Vec<float> XBN, Vec<float> YBN, int NB, float BETA, float AE, float DY, Vec<float> XD,
                      Vec<float> YD) {
    Vec<float> XBD = ALDI.XBD.view(), YBD = ALDI.YBD.view();
    if (AE == 0.0f) {
        DIMS.ND = 0;
        // Each target needs room for the closing corner.
        if (NB + 1 > XD.size() || NB + 1 > YD.size() || NB + 1 > XBD.size()) return false;
        for (int I = 1; I <= NB; ++I) {
            XBD(I) = XBN(I);
            YBD(I) = YBN(I);
        }
        KOTR(XBN, YBN, XD, YD, NB, -BETA, 0.0f, 0.0f);
        DIMS.ND = NB;
        return true;
    }

    // Cleared so that no corners of an earlier, larger body remain behind the new ND.
    ALDI.XBD.fill(0.0f);
    ALDI.YBD.fill(0.0f);
    int ND = 0;
    // exact_cut checks only ALDI's capacity, so the room in XD and YD is tested here as well.
    if (!exact_cut(XBN, YBN, NB, DY, XBD, YBD, ND) || ND + 1 > XD.size() || ND + 1 > YD.size()) {
        DIMS.ND = 0;
        return false;
    }
    DIMS.ND = ND;

    // Compression edge: the corner with the smallest ordinate in the neutral-axis frame.
    float VMAX = 0.0f, VMIN = 0.0f;
    int IMAX = 0, IMIN = 0;
    MIMA(YBD, ND, VMAX, VMIN, IMAX, IMIN);
    IDEX.NDRK = IMIN;

    // Back into section axes, with its extreme corners.
    KOTR(XBD, YBD, XD, YD, ND, -BETA, 0.0f, 0.0f);
    MIMA(XD, ND, VMAX, VMIN, IMAX, IMIN);
    IDEX.IMAXDX = IMAX;
    MIMA(YD, ND, VMAX, VMIN, IMAX, IMIN);
    IDEX.IMAXDY = IMAX;
    IDEX.IMINDY = IMIN;
    return true;
}

}  // namespace talvor
