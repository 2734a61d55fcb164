// Set-up of tests that read a whole example: the common units, and every record the input writes reset
// to its state before the first example of a run.
#pragma once

#include "frame/records.h"
#include "girder/records.h"
#include "materials/records.h"
#include "section/records.h"
#include "support/units_fixture.h"
#include "torsion/records.h"

namespace talvor::testing {

class InputTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        EINAUS.NTB = -9;
        DIMS = Dims{};
        DIMX = Dimx{};
        STEU = Steu{};
        STEU.KPNR = 3;
        STEU.KIQW = 1;
        EINH = Einh{};
        ENDE = Ende{};
        RECH = Rech{};
        WERK = Werk{};
        DEHN = Dehn{};
        SOBE = Sobe{};
        BEKL = Bekl{};
        BEKO = Beko{};
        SICH = Sich{};
        KRZA = Krza{};
        FASR = Fasr{};
        UHFB = Uhfb{};
        TBEW = Tbew{};
        KOTO = Koto{};
        LAST = Last{};
    }
};

}  // namespace talvor::testing
