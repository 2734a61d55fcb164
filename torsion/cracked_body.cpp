#include "torsion/cracked_body.h"

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"

namespace talvor {

void TORWID_2(int LUMK, int NDKOR, float DYNUL, int& KOMPLETT) {
    (void)LUMK;
    (void)NDKOR;
    (void)DYNUL;
    KOMPLETT = 0;
    // No torsional stiffness is pretended for a cracked body that cannot be split yet.
    recio::write(EINAUS.KRW,
                 "(' **** Torsionswerte des gerissenen Querschnitts: Aufteilung des Betondruckkörpers'"
                 " ' noch nicht verfügbar ****')");
    abort_calculation();
}

}  // namespace talvor
