#include "girder/calculation_control.h"

#include "frame/records.h"
#include "platform/record_io.h"

namespace talvor {

void STEUKR(MainArrays&, int&, int& LIA, int& LMA, int& LAA, int&, int&, int&, int&, int&, float&, int&) {
    // The control words of record Nr.K11 for this pair; the fit reports of the material laws appear only
    // while the input is read.
    STEU.LI = LIA;
    STEU.LM = LMA;
    STEU.LZA = LAA;
    STEU.LWGS = 0;
    // The girder analysis itself is not part of this build: say so, and produce no results.
    recio::write(
        EINAUS.KRW,
        "( / ' *** Die Berechnung nach Theorie II. Ordnung ist in dieser Programmversion' /"
        " '     noch nicht enthalten: für dieses Lastfallpaar werden keine Ergebnisse berechnet. ***' )");
}

}  // namespace talvor
