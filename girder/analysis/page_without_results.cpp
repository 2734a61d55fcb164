// The page of a reported pass that has no results: the verdict "keine" in the report and on the control
// window with the lines that say why (a section without a state under the combinations of least moment, or
// in the stiffness pass), and its page of the short-form table. No result of the pass stands for a
// resistance, a critical moment or a deformation.
#include <string>

#include "frame/pre_deformation_notes.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/analysis/girder_analysis_call.h"
#include "girder/pages/table_page.h"
#include "platform/record_io.h"
#include "section/ultimate_check.h"

namespace talvor {

void GirderAnalysis::verdict_without_results(const SectionLines& lines, int N, const std::string& decided) {
    Einaus& E = EINAUS;
    need_lines(N + 7 + pre_deformation_lines());
    recio::write(E.NDA, "( )");
    lines(E.NDA, 6);
    if (!screen_mode()) {
        recio::write(E.KRW, "( )");
        lines(E.KRW, 1);
    }
    write_no_sufficient_safety();
    recio::write(E.NDA, "( 6X A )", decided);
    if (!screen_mode()) recio::write(E.KRW, "( 1X A )", decided);
    // The lines beside every verdict on an input the codes would not take.
    const int more = note_without_self_weight(E.NDA, 6) + note_pre_deformations(E.NDA, 6);
    if (!screen_mode()) {
        (void)note_without_self_weight(E.KRW, 1);
        (void)note_pre_deformations(E.KRW, 1);
    }
    E.KSU += N + 6 + more;
    // No result of the pass stands for a resistance, a critical moment or a deformation.
    I = -1;
    AMR = AMU = SFU = 0.0f;
    LKRL = false;
}

void GirderAnalysis::table_without_results(const SectionLines& lines, float BRUCHM,
                                           const std::string& relieving,
                                           const std::function<void()>& paragraph) {
    Einaus& E = EINAUS;
    if (E.NTB <= 0) return;
    const int NDA = E.NDA, NRS = E.NRS;
    E.NRS = NRSTAB;
    TABELL_HEAD(K3, IU, BRUCHM, relieving);
    recio::write(E.NDA, "( )");
    lines(E.NDA, 6);
    if (paragraph) paragraph();
    NRSTAB = E.NRS;
    E.NDA = NDA;
    E.NRS = NRS;
}

}  // namespace talvor
