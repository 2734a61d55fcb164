#include "plots/limit_state_picture.h"

#include <algorithm>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "platform/text.h"
#include "plots/plot_layout.h"
#include "plots/records.h"
#include "plots/section_picture.h"

namespace talvor {

void GZT_PLOT(Vec<float> XB, Vec<float> YB, Vec<const float> XF, Vec<const float> YF, Vec<const float> XV,
              Vec<const float> YV, Vec<float> XD, Vec<float> YD, Vec<float> XBZ, Vec<float> YBZ, float DHKR) {
    // The plot area fitted to the critical section, then a fresh frame: the picture stands alone in it.
    WINMDI(XB, YB, DHKR);
    open_results_frame();

    const int NB = DIMS.NB, ND = DIMS.ND, NF = DIMS.NF, NV = DIMS.NV;
    const int NFAS = INT(YBZ(DIMS.NDD));
    // Rows of the work arrays: the largest point count of any series, a closed polygon taking one row
    // more than its corners and the strain diagram up to 6 points.
    const int IPLDIM = std::max({NB + 1, ND + 1, NFAS + 1, NV, NF, 6});
    FMat<double, NWDIM_, IZDIM_> XPLOT, YPLOT;

    // The compression body stands in the place of the midspan outline, the bars are passed a second time
    // in the place of the midspan bars.
    const SectionSets sets{.XB = XB,
                           .YB = YB,
                           .XF = XF,
                           .YF = YF,
                           .XV = XV,
                           .YV = YV,
                           .XBM = XD,
                           .YBM = YD,
                           .XFM = XF,
                           .YFM = YF,
                           .XBZ = XBZ,
                           .YBZ = YBZ};
    BIQWTO(0, NB, ND, NF, NV, 0, 0, NFAS, sets, XPLOT.view(), YPLOT.view(), DIMX.IZDIM, IPLDIM, 1);
    if (input_aborted()) return;

    // The user looks at the picture (on disk before the read) and answers with RETURN.
    recio::write(EINAUS.KRW, "( / ' Pause zum Anschauen des Querschnitts, weiter mit RETURN' )");
    Chars<1> answer;
    (void)recio::read(EINAUS.KRW, "(A)", answer);

    // The half-height layout of the stiffness diagrams; PLOPIX keeps its section-layout value.
    QWPLOT.PLOYO = 0;
    const int PLOH = (WINSET.FENHH - WINSET.DPYF) / 2;
    QWPLOT.PLOPIY = PLOH - WINSET.DPYC;
    QWPLOT.PLOYU = PLOH;
}

}  // namespace talvor
