// Set-up of the section-equilibrium tests: the records the equilibrium reads, reset to a reinforced
// concrete section in MN units with the parabola law of -17 MN/m^2 at -2 per mille, and the arrays of one
// section (outline, bars, tendons and the frames the equilibrium writes).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/concrete_classes.h"
#include "materials/design_values.h"
#include "materials/records.h"
#include "materials/table_class_laws.h"
#include "section/equilibrium.h"
#include "section/equilibrium_call.h"
#include "section/records.h"
#include "support/sections.h"
#include "support/units_fixture.h"

namespace talvor::testing {

// The arrays of one section as the main program holds them.
struct SectionArrays {
    FVec<float, NBD_> XB, YB;
    FVec<float, NDD_> XD, YD;
    FVec<float, NBD_> XBN, YBN;
    FVec<float, NFD_> XF, YF, FE, EF, BETF, BFU, SIGE, XFN, YFN;
    FMat<float, NFD_, 2> EMF;
    FVec<float, NVD_> XV, YV, FV, ZV, EV, BVU, SIGV, XVN, YVN;
    FMat<float, NVD_, 2> BETV, EMV;

    SectionBars bars() { return {XF, YF, FE, EF, BETF, BFU, EMF, SIGE}; }
    SectionTendons tendons() { return {XV, YV, FV, ZV, EV, BETV, BVU, EMV, SIGV}; }
    EquilibriumFrames frames() { return {XD, YD, XBN, YBN, XFN, YFN, XVN, YVN}; }
};

class EquilibriumTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        DIMS = Dims{};
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        STEU.DIFZ = 10.0f;  // 0.001
        STEU.FAKZ = 10000.0f;
        STEU.DIFW = 1750.0f;  // 0.00175 rad
        STEU.FAKW = 1000000.0f;
        STEU.KIQW = 1;
        use_mn();
        WERK = Werk{};
        parabola_law();
        DEHN = Dehn{};
        DEHN.EPSZ = 0.025f;
        DEHN.EPS2 = -0.002f;
        DEHN.EPSD = -0.002f;
        DEHN.EPSZV = 0.025f;
        DEHN.EPSDV = -0.002f;
        DEHN.EPSDU = -0.002f;
        DEHN.EPSFSU = 0.002174f;
        DEHN.EPSFSV = 0.002174f;
        SICH = Sich{};
        SICH.SFSU = SICH.SFSV = 1.15f;
        SICH.SFVU = SICH.SFVV = 1.15f;
        UHFB = Uhfb{};
        LAST = Last{};
        LAST.GAMVU = LAST.GAMVV = 1.0f;
        VERF = Verf{};
        BRCH = Brch{};
        GREN = Gren{};
        IDEX = Idex{};
        ALDI = Aldi{};
        RAND = Rand{};
        HI_G = HiG{};
        HILF = Hilf{};
        set_equilibrium_clock(&zero_clock);
    }
    void TearDown() override {
        set_equilibrium_clock(nullptr);
        UnitsTest::TearDown();
    }

    static double zero_clock() { return 0.0; }

    static void use_mn() {
        EINH.KEH = 1;
        EINH.FKR = 0.01f;
        EINH.NDK = Chars<2>("MN");
    }
    static void use_kn() {
        EINH.KEH = 2;
        EINH.FKR = 10.0f;
        EINH.NDK = Chars<2>("kN");
    }

    // sigma = -17*(2*eta - eta^2), eta = eps/-0.002, for both laws (MN/m^2; times 1000 in kN/m^2).
    static void parabola_law(float scale = 1.0f) {
        WERK.A(1) = WERK.B(1) = 17000.0f * scale;
        WERK.A(2) = WERK.B(2) = 4.25e6f * scale;
        WERK.A(3) = WERK.B(3) = 0.0f;
        WERK.A(4) = WERK.B(4) = 0.0f;
    }

    // The C30/37 laws as the material input builds them (DIN 1045-1, partial factors 1.5 and 1.15): the
    // parabola-rectangle law with fcd 17.0 and the hyperbola with fcm, in MN, with their limit strains.
    static void c30_37_laws() {
        SICH.SFBU = SICH.SFBV = 1.5f;
        SICH.SFR = 1.0f;
        STEU.QDZ = 0.2f;
        DEHN = Dehn{};
        WERK = Werk{};
        int NAUS = 0, DINPLO = -1;
        Chars<32> LEGEND;
        BEKLASSE(3037.0f, NAUS, 0, DINPLO, LEGEND);
        ASSERT_EQ(NAUS, 0);
        auto W = std::make_unique<LawFitWork>();
        auto XZZ = std::make_unique<FMat<float, NWDIM_, KU_>>();
        auto YZZ = std::make_unique<FMat<float, NWDIM_, KU_>>();
        FVec<int, KU_> NXV;
        int IZ = 0;
        float GAMCS = 0.0f, EC = 1.0f, A0 = 0.0f;
        BEKOAP(3037.0f, 0, GAMCS, EC, A0, 1.0f, 0.0f, 0.0f, 0.85f, 0.0f, *W, 0, 1, *XZZ, *YZZ, NXV, IZ);
        BETON(3037.0f, 0.85f, 1.0f, GAMCS, 1, EC, A0, 1.0f, 0.0f, 0);
        ASSERT_FALSE(input_aborted());
        DEHN.EPSFSU = DEHN.EPSFSV = 500.0f / 1.15f / 200000.0f;
        // The material report is not part of the equilibrium tests.
        recio::close(4);
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        EINAUS.KSU = 0;
    }

    void section(const TestSection& s, float dz = 0.0f) {
        DIMS.NB = s.NB();
        s.fill(a.XB, a.YB);
        for (int i = 1; i <= DIMS.NB; ++i) a.YB(i) += dz;
    }

    // A bar of area A [m^2] with the steel of the tests: fyk 500, ftk 500, Es 200000 (MN/m^2).
    void bar(float x, float y, float A, float fy = 500.0f, float fu = 500.0f, float Es = 200000.0f) {
        const int i = ++DIMS.NF;
        a.XF(i) = x;
        a.YF(i) = y;
        a.FE(i) = A;
        a.EF(i) = Es;
        a.BETF(i) = fy;
        a.BFU(i) = fu;
    }

    // A tendon of area A [m^2] with prestressing force P (tension positive).
    void tendon(float x, float y, float A, float P, float fp = 1500.0f, float fu = 1770.0f,
                float Ep = 195000.0f) {
        const int i = ++DIMS.NV;
        a.XV(i) = x;
        a.YV(i) = y;
        a.FV(i) = A;
        a.ZV(i) = P;
        a.EV(i) = Ep;
        a.BETV(i, 1) = a.BETV(i, 2) = fp;
        a.BVU(i) = fu;
    }

    // One call of the equilibrium with the caller's preparations.
    void glgew(int LU, int TVR = 1, int LI = 0, int LM = 0) {
        STEU.LU = LU;
        STEU.LI = LI;
        STEU.LM = LM;
        VERF.LG = VERF.LW = VERF.LR = 0;
        LUMK = 0;
        GLGEW(a.XB, a.YB, a.bars(), a.tendons(), a.frames(), LUMK, 0, 0, 0, TVR);
    }

    // A per-call context for the set-up and single strain states.
    EquilibriumCall context(int TVR = 1) {
        return EquilibriumCall(a.XB, a.YB, a.bars(), a.tendons(), a.frames(), LUMK, 0, 0, 0, TVR);
    }

    SectionArrays a;
    int LUMK = 0;
};

}  // namespace talvor::testing
