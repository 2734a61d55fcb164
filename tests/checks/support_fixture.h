// Set-up of the support-check tests: a kN run with gamma_c 1.5, gamma_R 1 and fyd 434 783 kN/m^2, the
// report captured on unit 4, and the reference girders of the checks as synthetic records: the support
// outline, its bars or tendons, the concrete class and the torsion reinforcement.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/load_factors.h"
#include "frame/records.h"
#include "materials/records.h"
#include "platform/farray.h"
#include "support/golden.h"
#include "support/sections.h"
#include "support/units_fixture.h"

namespace talvor::testing {

// The results of one call of a support check.
struct SupportResults {
    float VLAG = 0, TOMST = -1, TRDM1 = -1, VRDM = 0, VTV1 = -1, COTT = 0, TRDM2 = -1, VRDMTV = 0, VTV = 0;
};

using SupportCheckFn = void (*)(Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>, Vec<float>,
                                Vec<const float>, Vec<const float>, Vec<const float>, Vec<const float>,
                                Vec<const float>, float, float, float, const LoadFactors&, float, float,
                                float&, float&, float&, float&, float&, float&, float&, float&, float&, int);

class SupportTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        DIMS = Dims{};
        RECH = Rech{};
        SICH = Sich{};
        BEKL = Bekl{};
        TBEW = Tbew{};
        UHFB = Uhfb{};
        WERK = Werk{};
        use_kn();
        SICH.SFBU = 1.5f;
        SICH.SFR = 1.0f;
        RECH.SFLG = 1.35f;
        RECH.SFLP = 1.5f;
        TBEW.FYD = 434783.0f;
    }

    // Lines of the report that contain a text, and whether there is one.
    static std::vector<std::string> with(const std::string& text) { return report_lines_with(text); }
    static bool has(const std::string& text) { return !with(text).empty(); }
    // The lines of a golden file of the support checks.
    static Lines golden(const std::string& name) { return golden_file("checks", name); }

    // The support outline from a list of corners (y, z).
    void outline(const std::vector<std::pair<float, float>>& corners) {
        DIMS.NB = static_cast<int>(corners.size());
        for (int i = 1; i <= DIMS.NB; ++i) {
            XB(i) = corners[static_cast<std::size_t>(i - 1)].first;
            YBA(i) = corners[static_cast<std::size_t>(i - 1)].second;
        }
    }
    void bar(float z, float area) {
        DIMS.NF += 1;
        YFA(DIMS.NF) = z;
        FF(DIMS.NF) = area;
    }
    void tendon(float z, float area, float force) {
        DIMS.NV += 1;
        YV(DIMS.NV) = z;
        FV(DIMS.NV) = area;
        ZV(DIMS.NV) = force;
    }
    // The same torsion reinforcement in every plate: stirrups DB [mm] at SW [m], longitudinal bars DL [mm]
    // at SL, cover CB [m].
    static void torsion_bars(int NTOB, float DB, float SW, float DL, float SL, float CB) {
        TBEW.NTOB = NTOB;
        for (int i = 1; i <= 3; ++i) {
            TBEW.DBU(i) = DB;
            TBEW.SW(i) = SW;
            TBEW.DLL(i) = DL;
            TBEW.SL(i) = SL;
        }
        TBEW.CB = CB;
    }
    static void concrete(int IKLS, int fck, float FCD) {
        BEKL.IKLS = IKLS;
        BEKL.IBW1 = fck;
        TBEW.FCD = FCD;
        WERK.BETR = -1000.0f * static_cast<float>(fck);  // kN/m^2
    }

    // C30/37, span 20 m, self weight EG [kN/m] at the support and at midspan, 10 and 15 kN/m on the top
    // chord, torque 20 kNm; stirrups of 10 mm at 0.15 and longitudinal bars of 16 mm in every plate, cover
    // 0.03.
    void c30_girder(float EGS) {
        concrete(5, 30, 17000.0f);
        RECH.TLVORH = 20.0f;
        EG0 = EG = EGS;
        G2 = 10.0f;
        QOG = 15.0f;
        TOMO = 20.0f;
        torsion_bars(1, 10.0f, 0.15f, 16.0f, 0.0f, 0.03f);
    }

    // E1: rectangle 0.30 x 1.00 with 4 bars of 20 mm at 0.94, C30/37, span 20 m, torque 20 kNm.
    void e1() {
        outline({{-0.15f, 1.0f}, {-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 1.0f}});
        bar(0.94f, 12.566e-4f);
        c30_girder(7.5f);
    }
    // E2: E1's outline prestressed by one tendon of 7 cm^2 at 0.85 with 1000 kN, C40/50, span 25 m.
    void e2() {
        e1();
        tendon(0.85f, 7.0e-4f, 1000.0f);
        concrete(7, 40, 22666.7f);
        RECH.TLVORH = 25.0f;
        TOMO = 30.0f;
    }
    // T section: flange 1.00 x 0.20, web 0.30, height 1.20, 4 bars of 20 mm at 1.14.
    void t_section() {
        outline({{-0.15f, 1.2f},
                 {-0.15f, 0.2f},
                 {-0.5f, 0.2f},
                 {-0.5f, 0.0f},
                 {0.5f, 0.0f},
                 {0.5f, 0.2f},
                 {0.15f, 0.2f},
                 {0.15f, 1.2f}});
        bar(1.14f, 12.566e-4f);
        c30_girder(9.5f);
    }
    // I section of the shared test sections, 4 bars of 20 mm at 0.94.
    void i_section() {
        const TestSection s = talvor::testing::i_section();
        std::vector<std::pair<float, float>> c(s.corners.begin(), s.corners.end());
        outline(c);
        bar(0.94f, 12.566e-4f);
        c30_girder(6.4f);
    }

    SupportResults run(SupportCheckFn check, int MAUS, SupportResults r = {}) {
        // The loads of the downward combination of the record, as the girder analysis hands them on.
        const LoadFactors F = downward_factors(G2, QOG, RECH.SFLG, RECH.SFLP);
        check(XB, YBA, XX, YY, XD, YD, FF, YFA, YV, FV, ZV, EG0, EG, G2, F, QOG, TOMO, r.VLAG, r.TOMST,
              r.TRDM1, r.VRDM, r.VTV1, r.COTT, r.TRDM2, r.VRDMTV, r.VTV, MAUS);
        return r;
    }

    // The check run on the girder that girder() sets up, first with the report, then afresh in silent
    // mode, which must write nothing and leave the line count KSU alone. Returns {report mode, silent}.
    template <class Girder>
    std::pair<SupportResults, SupportResults> report_then_silent(SupportCheckFn check, Girder girder,
                                                                 int KSU) {
        SetUp();
        girder();
        const SupportResults rep = run(check, 1);
        SetUp();
        girder();
        EINAUS.KSU = KSU;
        const SupportResults sil = run(check, 0);
        EXPECT_TRUE(report().empty());
        EXPECT_EQ(EINAUS.KSU, KSU);
        return {rep, sil};
    }

    // The report lines written after the page header of the first page.
    static std::vector<std::string> section() {
        const auto& all = report();
        return std::vector<std::string>(all.begin() + 7, all.end());
    }

    FVec<float, NBD_> XB, YBA;
    FVec<float, 7> XX, YY, XD, YD;
    FVec<float, NFD_> FF, YFA;
    FVec<float, NVD_> YV, FV, ZV;
    float EG0 = 0, EG = 0, G2 = 0, QOG = 0, TOMO = 0;
};

}  // namespace talvor::testing
