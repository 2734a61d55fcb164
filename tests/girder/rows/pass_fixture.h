// Set-up of the tests of the passes along the girder (stiffness pass, lateral-deflection pass): the main
// program's arrays handed in as the calculation control names them, a rectangle 0.40 wide with parallel
// chords or a duo-pitch top chord, and in place of the section equilibrium and the torsion values two
// scripted routines that record what they were given and answer as told.
//
// The scripted equilibrium leaves the whole outline of the section as compression body under a uniform
// strain RD = -1e-6 * RMX; with the law B1 = 30e6, B2 = 3e9 the state's secant modulus is 30e6 - 3000 * RMX
// and its tangent modulus 30e6 - 6000 * RMX, so a section's EIz with tangent moduli is that modulus times
// its second moment, and EIz / EIz(state I) = 1 - 2e-4 * RMX.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "girder/records.h"
#include "girder/rows/pass_sections.h"
#include "materials/records.h"
#include "section/records.h"
#include "support/units_fixture.h"
#include "torsion/records.h"

namespace talvor::testing {

// What the scripted equilibrium answers to one call.
struct Outcome {
    int LM = 0;          // outcome code
    int LR = 5;          // exit status (7: the last state is usable)
    bool empty = false;  // no compression body: a state without stiffness
    bool abort = false;  // the call aborts (NDA negated)
    float entry = 0.0f;  // the least moment the section carries within the limits in the load direction
};

// What a call of the scripted equilibrium was given.
struct EquilibriumCallRecord {
    float RMX, RMY;
    int LM, LU, TVR;
    float top, bottom;  // least and largest outline ordinate of the section
    float bar;          // ordinate of bar 1
};

struct TorsionCallRecord {
    int LZU, LUMK;
    float XST, YST, PHIT;
};

struct Script {
    std::deque<Outcome> outcomes;  // answers in call order; then normal states
    std::vector<EquilibriumCallRecord> calls;
    std::vector<TorsionCallRecord> torsion;
    int torsion_abort_at = 0;          // number of the torsion call that aborts (1-based); 0 none
    std::vector<int> torsion_missing;  // numbers of the torsion calls that find no torsion values (1-based)
    float YM = 0.62f;                  // shear-centre ordinate the torsion values give [m]
    float GIT = 8000.0f;               // GIt,c the torsion values give
};
inline Script SCRIPT;

inline void scripted_equilibrium(Vec<const float> XB, Vec<const float> YB, const SectionBars& bars,
                                 const SectionTendons&, const EquilibriumFrames& frames, int& LUMK, int, int,
                                 int, int TVR) {
    Script& s = SCRIPT;
    float top = YB(1), bottom = YB(1);
    for (int i = 1; i <= DIMS.NB; ++i) top = std::min(top, YB(i)), bottom = std::max(bottom, YB(i));
    s.calls.push_back(
        {LAST.RMX, LAST.RMY, STEU.LM, STEU.LU, TVR, top, bottom, DIMS.NF > 0 ? bars.YF(1) : 0.0f});
    Outcome o;
    if (!s.outcomes.empty()) {
        o = s.outcomes.front();
        s.outcomes.pop_front();
    }
    LOAD_DIRECTION = LoadDirection{};
    LOAD_DIRECTION.least_admissible = o.entry;
    if (o.abort) {
        EINAUS.NDA = -EINAUS.NDA;
        return;
    }
    DIMS.ND = o.empty ? 0 : DIMS.NB;
    for (int i = 1; i <= DIMS.NB; ++i) frames.XD(i) = XB(i), frames.YD(i) = YB(i);
    for (int i = 1; i <= DIMS.NF; ++i) bars.EMF(i, 1) = bars.EMF(i, 2) = bars.SIGE(i) = 0.0f;
    VERF.AE = 0.0f;
    VERF.BETA = 0.0f;
    VERF.RD = -1.0e-6f * LAST.RMX;
    VERF.LR = o.LR;
    STEU.LM = o.LM;
    LUMK = -1;
}

inline bool scripted_torsion(int LZU, int LUMK, Vec<const float>, Vec<const float>, Vec<const float>,
                             Vec<const float>, float XST, float YST, float PHIT, float& YMH, float& GIDM) {
    Script& s = SCRIPT;
    s.torsion.push_back({LZU, LUMK, XST, YST, PHIT});
    const int call = static_cast<int>(s.torsion.size());
    if (call == s.torsion_abort_at) {
        EINAUS.NDA = -EINAUS.NDA;
        return false;
    }
    if (std::find(s.torsion_missing.begin(), s.torsion_missing.end(), call) != s.torsion_missing.end())
        return false;
    YMH = s.YM;
    GIDM = s.GIT;
    return true;
}

class PassTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        EINAUS.NRS = 1;
        EINAUS.KSU = 10;
        DIMS = Dims{};
        DIMX = Dimx{};
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        RECH = Rech{};
        RECH.TLVORH = 20.0f;
        VERF = Verf{};
        LAST = Last{};
        BIEG = Bieg{};
        WERK = Werk{};
        WERK.B(1) = 30.0e6f;
        WERK.B(2) = 3.0e9f;
        units(2);
        TEXT.ZK1 = "Musterbuero";
        TEXT.ZK2 = "Projekt 4711";
        TEXT.KDATUM = "05.03.2024";
        TEXT.KZEIT = "12:34:56";
        TEXT.PROJ = "Testtraeger";
        A = std::make_unique<MainArrays>();
        rectangle(1.0f, 1.0f);
        SCRIPT = Script{};
        scripted();
    }
    void TearDown() override {
        pass_equilibrium = saved_equilibrium;
        pass_torsion = saved_torsion;
        UnitsTest::TearDown();
    }

    // The scripted routines in place of the real ones; real() puts the real ones back.
    static void scripted() {
        pass_equilibrium = &scripted_equilibrium;
        pass_torsion = &scripted_torsion;
    }
    void real() {
        pass_equilibrium = saved_equilibrium;
        pass_torsion = saved_torsion;
    }

    // Force unit: 1 MN, 2 kN.
    static void units(int KEH) {
        EINH.KEH = KEH;
        EINH.FKR = KEH == 1 ? 0.01f : 10.0f;
        EINH.NDK = KEH == 1 ? "MN" : "kN";
    }

    // A rectangle 0.40 wide, he deep at the girder end and hm deep at midspan, with a level bottom edge at
    // z = hm (the top edge at z = hm - he at the end and 0 at midspan: a duo-pitch top chord when they
    // differ); one bar 0.05 above the bottom. Row 1 holds EIz of the end section and GIt = 10000.
    void rectangle(float he, float hm) {
        Outlines& O = A->outline;
        DIMS.NB = 4;
        const float x[4] = {-0.2f, -0.2f, 0.2f, 0.2f};
        const float top_end = hm - he, top_mid = 0.0f;
        const float ze[4] = {hm, top_end, top_end, hm};
        const float zm[4] = {hm, top_mid, top_mid, hm};
        for (int i = 1; i <= 4; ++i) {
            O.XB(i) = x[i - 1];
            O.YBA(i) = ze[i - 1];
            O.YB(i) = zm[i - 1];
        }
        DIMS.NF = 1;
        Bars& B = A->bars;
        B.XF(1) = 0.0f;
        B.YFA(1) = B.YF(1) = hm - 0.05f;
        B.FE(1) = 0.0f;  // no area: the scripted states keep the concrete values
        D().BIY(1) = 30.0e6f * 0.4f * 0.4f * 0.4f * he / 12.0f;
        D().TID(1) = 10000.0f;
    }

    // A reinforced rectangle 0.40 x h with parallel chords for the real equilibrium and torsion values, in
    // MN: the parabola law of -17 MN/m^2 at -2 per mille (initial modulus 17000), four bars of 3.14 cm^2
    // 0.05 above the bottom and two of 1.13 cm^2 0.05 below the top, steel of 500 MN/m^2.
    void real_rectangle(float h) {
        reset_section_records();
        reset_torsion_records();
        units(1);
        STEU.DIFZ = 10.0f;  // 0.001
        STEU.FAKZ = 10000.0f;
        STEU.DIFW = 1750.0f;  // 0.00175 rad
        STEU.FAKW = 1000000.0f;
        STEU.KIQW = 1;
        STEU.QDZ = 0.2f;
        WERK.A(1) = WERK.B(1) = 17000.0f;
        WERK.A(2) = WERK.B(2) = 4.25e6f;
        WERK.EB = 17000.0f;
        WERK.GB = 17000.0f / 2.4f;
        DEHN = Dehn{};
        DEHN.EPSZ = DEHN.EPSZV = 0.025f;
        DEHN.EPS2 = DEHN.EPSD = DEHN.EPSDV = DEHN.EPSDU = -0.002f;
        DEHN.EPSFSU = DEHN.EPSFSV = 0.002174f;
        SICH = Sich{};
        SICH.SFSU = SICH.SFSV = SICH.SFVU = SICH.SFVV = 1.15f;
        UHFB = Uhfb{};
        LAST.GAMVU = LAST.GAMVV = 1.0f;
        rectangle(h, h);
        Bars& B = A->bars;
        DIMS.NF = 6;
        const float x[6] = {-0.15f, -0.05f, 0.05f, 0.15f, -0.15f, 0.15f};
        for (int i = 1; i <= 6; ++i) {
            B.XF(i) = x[i - 1];
            B.YF(i) = B.YFA(i) = i <= 4 ? h - 0.05f : 0.05f;
            B.FE(i) = i <= 4 ? 3.14e-4f : 1.13e-4f;
            B.EF(i) = 200000.0f;
            B.BETF(i) = 500.0f;
            B.BFU(i) = 525.0f;
        }
        real();
    }

    // The limit moment of the section at x/L = xi (the equilibrium's limit pass).
    float limit_moment(float xi) {
        const PassSections S = sections();
        interpolate_section(S, xi);
        STEU.LU = -1;
        STEU.LI = STEU.LM = 0;
        VERF.LG = VERF.LW = VERF.LR = 0;
        LAST.RMX = 0.001f;
        LAST.RMY = 0.0f;
        int LUMK = 0;
        pass_section_equilibrium(S, LUMK);
        STEU.LM = 0;
        return GREN.GRENZM;
    }

    // The pass arrays as the calculation control hands them down: its midspan outline YB as YBM, the
    // girder-end abscissae XBA as the work ordinates, the bars likewise.
    PassSections sections() {
        Outlines& O = A->outline;
        Bars& B = A->bars;
        Tendons& T = A->tendons;
        return {O.XB,   O.YB,  O.XBA, O.YBA,  B.XF,  B.YF,   B.FE,  B.XFA, B.YFA, T.XV,  T.YV,
                T.FV,   T.ZV,  O.XD,  O.YD,   O.XDZ, O.YDZ,  B.XFZ, B.YFZ, T.XVZ, T.YVZ, B.EF,
                B.BETF, B.BFU, B.EMF, B.SIGE, T.EV,  T.BETV, T.BVU, T.EMV, T.SIGV};
    }

    Distributions& D() { return A->dist; }

    // The control-window lines written so far, from line `from` on.
    std::vector<std::string> window_from(std::size_t from) const {
        const auto w = window();
        return {w.begin() + static_cast<std::ptrdiff_t>(std::min(from, w.size())), w.end()};
    }

    std::unique_ptr<MainArrays> A;
    PassEquilibrium saved_equilibrium = pass_equilibrium;
    PassTorsion saved_torsion = pass_torsion;
};

}  // namespace talvor::testing
