#include "plots/plot_layout.h"

#include "frame/records.h"
#include "platform/intrinsics.h"
#include "plots/records.h"

namespace talvor {

void WINMDI(Vec<const float> XB, Vec<const float> YB, float DELH) {
    Qwplot& q = QWPLOT;
    q.PLOPIX = MDINIT.WINB - WINSET.DPXF;
    q.PLOPIY = WINSET.FENHH - WINSET.DPYV;
    q.PLOYO = 0;
    q.PLOX = 0;
    const int NB = DIMS.NB;
    float zmax = YB(1), zmin = YB(1), ymax = XB(1), ymin = XB(1);
    for (int i = 2; i <= NB; ++i) {
        zmax = std::max(zmax, YB(i));
        zmin = std::min(zmin, YB(i));
        ymax = std::max(ymax, XB(i));
        ymin = std::min(ymin, XB(i));
    }
    q.NECK = (NB == 4 || NB == 8 || NB == 12) ? 0 : 1;
    // Aspect ratio height/width of the outline; an outline without width counts as slender.
    // Only whether it reaches 200 % matters, so a ratio beyond that is not rounded to an integer.
    float width = ymax - ymin;
    float ratio = width > 0.0f ? 100.0f * ((zmax + DELH - zmin) / width) : 200.0f;
    int JVH = ratio < 200.0f ? NINT(std::max(ratio, -200.0f)) : 200;
    if (JVH >= 200 || q.NECK == 0) {
        q.IPIX = q.PLOPIX;
        q.IPIY = q.PLOPIY;
    } else if (MDINIT.WINB >= 500) {
        q.IPIX = q.PLOPIX;
        q.IPIY = q.PLOPIX;
    } else {
        q.PLOPIX = MDINIT.WINBA - WINSET.DPXF;
        q.IPIY = WINSET.FENHH - WINSET.DPYV;
        q.IPIX = q.IPIY;
        MDINIT.WINX = MDINIT.WINXA;
        MDINIT.WINB = MDINIT.WINBA;
    }
}

}  // namespace talvor
