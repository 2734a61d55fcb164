// Set-up of the creep tests: report on unit 4 (page 1, ten lines used), control window on unit 5, MN
// units, the material and creep records reset, and the critical-section outline of a rectangle.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "girder/records.h"
#include "materials/records.h"
#include "section/records.h"
#include "support/units_fixture.h"

namespace talvor::testing {

class CreepTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        EINAUS.NRS = 1;
        EINAUS.KSU = 10;
        DIMS = Dims{};
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        STEU.QDZ = 0.2f;
        units(1);
        KRZA = Krza{};
        WERK = Werk{};
        DEHN = Dehn{};
        SOBE = Sobe{};
        BEKL = Bekl{};
        BEKO = Beko{};
        SICH = Sich{};
        HIL2 = Hil2{};
        LAST = Last{};
        VERF = Verf{};
        A = std::make_unique<MainArrays>();
    }

    // Force unit: 1 MN, 2 kN.
    static void units(int KEH) {
        EINH.KEH = KEH;
        EINH.FKR = KEH == 1 ? 0.01f : 10.0f;
        EINH.NDK = KEH == 1 ? "MN" : "kN";
    }

    // Mean strength of the girder's concrete law, as the law in WERK carries it.
    static void girder_fcm(float fcm) { WERK.BETP = EINH.KEH == 2 ? -1000.0f * fcm : -fcm; }

    // The critical section: a rectangle b wide and h deep, corners from the bottom left, clockwise.
    void rectangle(float b, float h) {
        DIMS.NB = 4;
        const float y[4] = {-b / 2, -b / 2, b / 2, b / 2};
        const float z[4] = {h, 0.0f, 0.0f, h};
        for (int i = 1; i <= 4; ++i) {
            A->outline.XB(i) = y[i - 1];
            A->outline.YBK(i) = z[i - 1];
        }
    }

    // The creep record after Annex B: cement class, humidity, age considered, intervals (temperature,
    // length) and the intervals before the first and the second loading.
    static void annex_record(char ZK, float RH, float T, std::vector<std::pair<float, float>> intervals,
                             int K1, int K2) {
        KRZA.ZK = std::string(1, ZK);
        KRZA.RH = RH;
        KRZA.T = T;
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            KRZA.TC(static_cast<int>(i) + 1) = intervals[i].first;
            KRZA.DTC(static_cast<int>(i) + 1) = intervals[i].second;
        }
        KRZA.K1 = K1;
        KRZA.K2 = K2;
    }

    // The creep record of UHPFRC: heat-treatment flag, humidity, age considered, fcm(t0) and age of the
    // first and (TC2 > 0) the second loading.
    static void uhpfrc_record(char ZK, float RH, float T, float TC1, float DTC1, float TC2 = 0.0f,
                              float DTC2 = 0.0f) {
        KRZA.ZK = std::string(1, ZK);
        KRZA.RH = RH;
        KRZA.T = T;
        KRZA.TC(1) = TC1;
        KRZA.DTC(1) = DTC1;
        KRZA.TC(2) = TC2;
        KRZA.DTC(2) = DTC2;
        KRZA.K1 = 1;
        KRZA.K2 = 2;
    }

    // The lines a new page of the test report starts with: the eject record and the seven header lines.
    static constexpr std::size_t HEADER = 8;

    // The report lines written from line `from` on.
    static std::vector<std::string> report_from(std::size_t from) {
        const auto& r = report();
        return {r.begin() + static_cast<std::ptrdiff_t>(std::min(from, r.size())), r.end()};
    }
    // True when a report line contains the text.
    static bool report_has(const std::string& text) {
        for (const auto& l : report())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<MainArrays> A;
};

}  // namespace talvor::testing
