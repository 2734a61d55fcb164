#include "frame/records.h"

#include "girder/records.h"
#include "materials/records.h"
#include "plots/records.h"
#include "section/records.h"
#include "torsion/records.h"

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
}

void reset_all_records() {
    reset_frame_records();
    reset_materials_records();
    reset_section_records();
    reset_torsion_records();
    reset_girder_records();
    reset_plots_records();
}

}  // namespace talvor
