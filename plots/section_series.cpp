/*
 * Copies one point series of a section picture into the next column of the 8-byte work arrays,
 * with each z stored as YMAX - z, and records that series' point count and style.
 */
#include "plots/section_series.h"

#include <string>

#include "platform/errors.h"

namespace talvor {

void add_series(SectionPicture& P, Vec<const float> X, Vec<const float> Y, int n,
                const graphics::SeriesStyle& style) {
    ++P.ISET;
    // A series beyond LDIM is counted but not stored, so the caller can compare ISET with LDIM to
    // detect the overflow.
    if (P.ISET > P.LDIM) return;
    if (n > P.IPLD)
        throw ProgrammingError("BIQWTO: series " + std::to_string(P.ISET) + " of " + std::to_string(n) +
                               " points in " + std::to_string(P.IPLD) + " rows");
    for (int i = 1; i <= n; ++i) {
        P.XDATA(i, P.ISET) = static_cast<double>(X(i));
        P.YDATA(i, P.ISET) = static_cast<double>(P.YMAX - Y(i));
    }
    P.NPP(P.ISET) = n;
    P.STYLE(P.ISET) = style;
}

}  // namespace talvor
