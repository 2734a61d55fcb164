// The girder analysis's own calls of the section equilibrium (the resistances and the states of the passes)
// and the trace echoes of its calls and of the checks of the critical section, which the resistances, the
// pass, its checks and the step decision share.
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis_call.h"
#include "platform/record_io.h"
#include "section/equilibrium.h"
#include "section/equilibrium_store.h"
#include "section/records.h"

namespace talvor {

namespace {

constexpr const char* ECHO_KN =
    "( / 6X 61('*') /"
    " 11X 'Eingabe : My =' F11.3 ' kNm  -  Mz =' F11.3 ' kNm' )";
constexpr const char* ECHO_MN =
    "( / 6X 61('*') /"
    " 11X 'Eingabe : My =' F11.6 ' MNm  -  Mz =' F11.6 ' MNm' )";

}  // namespace

void GirderAnalysis::equilibrium_echo() {
    if (STEU.LI == 0 && LIV == 0) return;
    load_echo();
    STEU.LM = LIV;
}

void GirderAnalysis::check_echo() {
    if (STEU.LI == 0) return;
    load_echo();
}

void GirderAnalysis::load_echo() {
    need_lines(10);
    recio::write(EINAUS.NDA, EINH.KEH == 1 ? ECHO_MN : ECHO_KN, LAST.RMX, LAST.RMY);
    EINAUS.KSU += 3;
}

namespace {

// The views of the main arrays that a call of the section equilibrium takes for the bar ordinates YFS.
struct SectionViews {
    SectionBars bars;
    SectionTendons tendons;
    EquilibriumFrames frames;
};

SectionViews section_views(Outlines& O, Bars& B, Tendons& T, Vec<const float> YFS) {
    return {SectionBars{B.XF.view(), YFS, B.FE.view(), B.EF.view(), B.BETF.view(), B.BFU.view(), B.EMF.view(),
                        B.SIGE.view()},
            SectionTendons{T.XV.view(), T.YV.view(), T.FV.view(), T.ZV.view(), T.EV.view(), T.BETV.view(),
                           T.BVU.view(), T.EMV.view(), T.SIGV.view()},
            EquilibriumFrames{O.XD.view(), O.YD.view(), O.XDZ.view(), O.YDZ.view(), B.XFZ.view(),
                              B.YFZ.view(), T.XVZ.view(), T.YVZ.view()}};
}

}  // namespace

void GirderAnalysis::section_equilibrium(Vec<const float> YBS, Vec<const float> YFS) {
    if (equilibriumFake != nullptr) {
        equilibriumFake(*this);
        return;
    }
    const SectionViews v = section_views(O, B, T, YFS);
    GLGEW(O.XB.view(), YBS, v.bars, v.tendons, v.frames, LUMK, 0, 0, 0, 1);
}

void GirderAnalysis::keep_section_state(std::vector<std::uint32_t>& words, Vec<const float> YFS) {
    const SectionViews v = section_views(O, B, T, YFS);
    EquilibriumStore::keep_state(words, v.bars, v.tendons, v.frames, LUMK);
}

void GirderAnalysis::give_section_state(std::vector<std::uint32_t>& words, Vec<const float> YFS) {
    const SectionViews v = section_views(O, B, T, YFS);
    EquilibriumStore::give_state(words, v.bars, v.tendons, v.frames, LUMK);
}

}  // namespace talvor
