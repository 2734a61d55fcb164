/*
 * One global instance of each frame record; reset_frame_records assigns each a freshly built one,
 * so every member returns to its declared start value.
 */
#include "frame/records.h"

namespace talvor {

Einaus EINAUS;
Text TEXT;
Dims DIMS;
Dimx DIMX;
Steu STEU;
Rech RECH;
Einh EINH;
Mdinit MDINIT;
Winset WINSET;
Test TEST;
Contrl CONTRL;
Ende ENDE;
Quer QUER;
Qwid QWID;
Qber QBER;
Zlza ZLZA;
Zbez ZBEZ;
Vorf VORF;

// Building new records rather than zeroing keeps non-zero start values, such as QBER's NO_LIMIT
// bounds and DIMS's array sizes.
void reset_frame_records() {
    EINAUS = Einaus{};
    TEXT = Text{};
    DIMS = Dims{};
    DIMX = Dimx{};
    STEU = Steu{};
    RECH = Rech{};
    EINH = Einh{};
    MDINIT = Mdinit{};
    WINSET = Winset{};
    TEST = Test{};
    CONTRL = Contrl{};
    ENDE = Ende{};
    QUER = Quer{};
    QWID = Qwid{};
    QBER = Qber{};
    ZLZA = Zlza{};
    ZBEZ = Zbez{};
    VORF = Vorf{};
}

}  // namespace talvor
