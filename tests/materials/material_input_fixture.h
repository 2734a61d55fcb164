// The material input as the input reader drives it, for the tests of the material records: data files
// read in memory (the end-to-end fixtures under tests/end_to_end/fixtures, or lines built from records),
// the input reader called as the main program calls it, and the records checked afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "materials/records.h"
#include "run/input_reader.h"
#include "support/input_fixture.h"
#include "support/lines.h"

namespace talvor::testing {

inline std::vector<std::string> fixture(const std::string& name) {
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/tests/end_to_end/fixtures/" + name + ".TVR");
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) lines.push_back(s);
    return lines;
}

// What the input reader hands back to the main program besides the records.
struct Input {
    int NH = 0, DINPLO = 0, IZ = 0, KDIN = 0, KPHI = 0, KEC = 0, KOPFST = 0;
    float PHIEFF = 0.0f;
    Chars<32> LEGBKL;
};

class MaterialInput : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        EINAUS.NRS = 1;
        A = std::make_unique<MainArrays>();
    }

    // Reads one example from the given lines, as the main program does.
    Input read(std::vector<std::string> lines) {
        data(std::move(lines));
        Input in;
        DATTVR(in.NH, *A, in.DINPLO, in.LEGBKL, in.IZ, in.KDIN, in.KPHI, in.KEC, in.PHIEFF, in.KOPFST);
        return in;
    }
    // After a read: accepted where `refused` is null; else refused, with `refused` as the message's first
    // line on the control window and, where given, the faulty line `echoed` echoed there.
    void expect_read_or_refused(const std::string* refused, const std::string& echoed = "") {
        if (refused == nullptr) {
            EXPECT_GT(EINAUS.KRW, 0) << console.transcript();
            return;
        }
        EXPECT_LT(EINAUS.KRW, 0);
        const std::vector<std::string> w = window();
        ASSERT_GE(w.size(), 2u) << console.transcript();
        EXPECT_EQ(w[1], *refused);
        if (echoed.empty()) return;
        EXPECT_NE(std::find(w.begin(), w.end(), ">" + columns80(echoed)), w.end()) << console.transcript();
    }
    Input readFixture(const std::string& name) {
        Input in = read(fixture(name));
        EXPECT_GT(EINAUS.KRW, 0) << name << "\n" << console.transcript();
        return in;
    }
    bool reportHas(const std::string& text) const {
        for (const auto& l : report())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<MainArrays> A;
};

// Record Nr.2: corners, bars, tendons, girder shape 0, force unit and torsion switch.
inline std::string control(int NB, int NF, int NV, int KEH, int NTOB) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%5d%5d%10d", NB, NF, NV, 0, 0, KEH, NTOB);
    return buf;
}
// Record Nr.4: class code, code selector, Poisson's ratio, alpha, modulus choice, law switch, creep
// coefficient; alpha,E, FFCM and the unit weight (0.025 MN/m^3) follow.
inline std::string concrete(double BN, int KDIN, double FBP, double EC, double STW, double PHIEFF) {
    return fields({{BN, 10},
                   {double(KDIN), 2},
                   {0.2, 8},
                   {FBP, 10},
                   {EC, 5},
                   {STW, 5},
                   {PHIEFF, 5},
                   {0, 5},
                   {0, 5},
                   {0, 5},
                   {0.025, 10}});
}

inline const std::vector<std::string> RECTANGLE = {f10({-0.15, 0.8, -0.15, 0, 0.15, 0, 0.15, 0.8})};
inline const std::vector<std::string> T_SECTION = {f10({-0.15, 1.0, -0.15, 0.18, -0.5, 0.18, -0.5, 0}),
                                                   f10({0.5, 0, 0.5, 0.18, 0.15, 0.18, 0.15, 1.0})};
inline const std::vector<std::string> I_SECTION = {f10({-0.25, 1.2, -0.25, 1.0, -0.08, 1.0, -0.08, 0.15}),
                                                   f10({-0.3, 0.15, -0.3, 0, 0.3, 0, 0.3, 0.15}),
                                                   f10({0.08, 0.15, 0.08, 1.0, 0.25, 1.0, 0.25, 1.2})};
// Records Nr.7 and 7a: two bars of 20 mm, steel 200000 / 500 / 525 MN/m^2.
inline const std::vector<std::string> BARS = {f10({-0.1, 0.75, 20, 0.1, 0.75, 20}), "",
                                              f10({200000, 500, 525})};
// Record Nr.10 and one load-case pair.
inline const std::vector<std::string> END = {"", f10({0, 0, 0}), f10({12, 0.008, 0.005, 300})};

// DEHN members 1 to 7, the limit strains of record Nr.5.
inline float& strain(int i) {
    float* m[7] = {&DEHN.EPSZ, &DEHN.EPS2, &DEHN.EPSD, &DEHN.EPSZV, &DEHN.EPSDV, &DEHN.EPSDU, &DEHN.EPSBZ};
    return *m[i - 1];
}

}  // namespace talvor::testing
