// Set-up of the critical-section and ultimate-check tests: the girder arrays as the main program holds
// them, the duo-pitch rectangle whose critical section is known in closed form, and a stand-in
// equilibrium that gives each section a chosen ratio M_Rd/M_Ed and can report a problem.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "equilibrium_fixture.h"
#include "frame/main_arrays.h"
#include "plots/limit_state_picture.h"
#include "section/critical_section.h"
#include "section/ultimate_check.h"
#include "support/lines.h"

namespace talvor::testing {

// The lines of a golden file of the section tests.
inline Lines golden(const std::string& name) {
    std::ifstream in(std::string(TALVOR_SOURCE_DIR) + "/tests/section/golden/" + name);
    Lines lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// What the stand-in equilibrium saw at one call.
struct FakeCall {
    float z;           // x/L of the section
    float RMX, RMY;    // the load
    int LG, LW, LR;    // VERF step counts and exit status at entry
    float DIFZ, DIFW;  // the tolerances in force
    int LU, LI, LM;    // the controls in force
};

// The stand-in equilibrium. The section's x/L is read from its first bar, whose ordinate runs from 0 at
// the girder end to 1 at midspan (so it lies at 2 z). M_Rd = ratio(z, biaxial) * M_Ed,res; the call for
// which fails(z, attempt) holds (attempt counts the calls at z so far, this one included) returns the
// outcome code -1. Like the real one it leaves VERF.LR = -1 and step
// counts behind.
struct FakeEquilibrium {
    static inline std::vector<FakeCall> calls;
    static inline std::function<float(float, bool)> ratio;
    static inline std::function<bool(float, int)> fails;
    static inline float RFU = 0.0f, ZFU = 0.0f;  // fibre strain and force of the failure state
    static inline float widened = 0.0f;          // the angle tolerance left behind (0: unchanged)

    static void reset() {
        calls.clear();
        RFU = ZFU = widened = 0.0f;
        ratio = [](float, bool) { return 1.0f; };
        fails = [](float, int) { return false; };
    }

    static void call(Vec<const float>, Vec<const float>, const SectionBars& bars, const SectionTendons&,
                     const EquilibriumFrames& frames, int& LUMK, int, int, int, int) {
        const float z = bars.YF(1) / 2.0f;
        calls.push_back({z, LAST.RMX, LAST.RMY, VERF.LG, VERF.LW, VERF.LR, STEU.DIFZ, STEU.DIFW, STEU.LU,
                         STEU.LI, STEU.LM});
        int attempt = 0;
        for (const FakeCall& c : calls) attempt += (c.z == z) ? 1 : 0;
        const float RMX = LAST.RMX, RMY = LAST.RMY;
        VERF.RM = (RMX == 0.0f && RMY == 0.0f) ? 0.001f * EINH.FKR : std::sqrt(RMX * RMX + RMY * RMY);
        VERF.ALFA = (RMX == 0.0f && RMY == 0.0f) ? 0.0f : std::atan2(RMY, RMX);
        Brch& R = BRCH;
        R.BRUCHM = ratio(z, RMY != 0.0f) * VERF.RM;
        R.BRMX = R.BRUCHM * std::cos(VERF.ALFA);
        R.BRMY = R.BRUCHM * std::sin(VERF.ALFA);
        R.RDU = -0.0035f;
        R.RZU = 0.012f;
        R.DBU = -1.25f * EINH.FKR * 100.0f;
        R.ZU = 1.25f * EINH.FKR * 100.0f;
        R.RFU = RFU;
        R.ZFU = ZFU;
        R.BETU = VERF.ALFA;
        if (widened != 0.0f) STEU.DIFW = widened;
        R.DIFWU = STEU.DIFW;
        R.LGU = 12;
        R.LWU = (RMY == 0.0f) ? 0 : 4;
        VERF.LG = 12;
        VERF.LW = R.LWU;
        VERF.LR = -1;
        STEU.LM = fails(z, attempt) ? -1 : 0;
        LUMK = 0;
        DIMS.ND = 0;
        frames.YBN(DIMS.NDD) = 0.0f;
    }
};

class CriticalSectionTest : public EquilibriumTest {
  protected:
    void SetUp() override {
        EquilibriumTest::SetUp();
        O = std::make_unique<Outlines>();
        B = std::make_unique<Bars>();
        T = std::make_unique<Tendons>();
        DIMX = Dimx{};
        RECH = Rech{};
        RECH.TLVORH = 25.0f;
        STEU.FKMZ = 0.0f;
        STEU.STKR = 0.0f;
        STEU.LTAB = 0;
        HI_A = HiA{};
        BMRD.fill(0.0f);
        BMED.fill(0.0f);
        SHFK.fill(0.0f);
        ZL.fill(0.0f);
        FakeEquilibrium::reset();
        use_defaults();
    }
    void TearDown() override {
        use_defaults();
        EquilibriumTest::TearDown();
    }
    // The equilibrium and the picture of the program (tests put their own in).
    static void use_defaults() {
        resistance_equilibrium = static_cast<ResistanceEquilibrium>(&GLGEW);
        laufgl_picture = &GZT_PLOT;
    }

    // Duo-pitch rectangle 0.40 wide: bottom at z = 1.50, top at 0.60 at the girder end (h 0.90) and at
    // 0.0 at midspan (h 1.50); 25 cm^2 of bars at z = 1.45 (fyd 434.78, plateau); C30/37 in MN.
    void duo_pitch_girder() {
        c30_37_laws();
        girder_outline(0.6f, 0.0f);
        DIMS.NF = 1;
        steel_bar(1, 0.0f, 1.45f, 1.45f, 0.0025f);
    }

    // The same rectangle 0.90 high all along (the least ratio lies at midspan).
    void constant_height_girder() {
        c30_37_laws();
        girder_outline(0.6f, 0.6f);
        DIMS.NF = 1;
        steel_bar(1, 0.0f, 1.45f, 1.45f, 0.0025f);
    }

    // A girder for the stand-in equilibrium: its first bar marks the position.
    void marked_girder() {
        girder_outline(0.6f, 0.0f);
        DIMS.NF = 1;
        steel_bar(1, 0.0f, 0.0f, 1.0f, 0.0025f);
        resistance_equilibrium = &FakeEquilibrium::call;
    }

    void girder_outline(float topA, float topM) {
        DIMS.NB = 4;
        const float x[4] = {-0.2f, -0.2f, 0.2f, 0.2f};
        const float yA[4] = {1.5f, topA, topA, 1.5f};
        const float yM[4] = {1.5f, topM, topM, 1.5f};
        for (int i = 1; i <= 4; ++i) {
            O->XB(i) = x[i - 1];
            O->YBA(i) = yA[i - 1];
            O->YB(i) = yM[i - 1];
        }
    }
    void steel_bar(int i, float x, float yA, float yM, float A) {
        B->XF(i) = x;
        B->YFA(i) = yA;
        B->YF(i) = yM;
        B->FE(i) = A;
        B->EF(i) = 200000.0f;
        B->BETF(i) = 500.0f;
        B->BFU(i) = 500.0f;
    }

    struct Scan {
        int NRKRI = -7, MST = 0;
        float DELZL = 0, ZL_KRI = 0, VB_KRI = 0, VKRI = 0;
    };
    // One scan with midspan moments BMQV (line loads), BMG0 and BMGD (self weight).
    Scan scan(float ZLKRI, float BMQV = 1.5f, float BMG0 = 0.0f, float BMGD = 0.0f, int MST = 9,
              float DELZL = 0.05f) {
        Scan s;
        s.MST = MST;
        s.DELZL = DELZL;
        KRIT_TVR(*O, *B, *T, BMRD, BMED, SHFK, ZL, s.DELZL, BMQV, BMG0, BMGD, ZLKRI, s.NRKRI, s.MST, s.ZL_KRI,
                 s.VB_KRI, s.VKRI);
        return s;
    }

    // The number of points computed (entries of ZL set).
    int points() const {
        int n = 0;
        while (n < ZL.size() && ZL(n + 1) != 0.0f) ++n;
        return n;
    }

    std::unique_ptr<Outlines> O;
    std::unique_ptr<Bars> B;
    std::unique_ptr<Tendons> T;
    FVec<float, MSDIM_> BMRD, BMED, SHFK, ZL;
};

}  // namespace talvor::testing
