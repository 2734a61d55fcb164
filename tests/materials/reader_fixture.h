// Set-up of the tests of the data-file readers: the common units, MN units, page 1 partly filled, no
// outline known to the position checks of bars and tendons.
#pragma once

#include "frame/records.h"
#include "materials/records.h"
#include "support/units_fixture.h"

namespace talvor::testing {

class ReaderTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        EINAUS.NRS = 1;
        EINAUS.KSU = 10;
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        STEU.KPNR = 3;
        EINH = Einh{};
        EINH.KEH = 1;
        EINH.FKR = 0.01f;
        EINH.NDK = "MN";
        SICH = Sich{};
        DEHN = Dehn{};
        QBER = Qber{};
    }
};

}  // namespace talvor::testing
