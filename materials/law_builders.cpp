/*
 * Helpers shared by the concrete law builders: testing DEHN for blank limit strains, converting
 * per-mille coefficients into WERK coefficients, loading fit constraint strains and refusing an
 * unsupported class.
 */
#include "materials/law_builders.h"

#include "frame/report_frame.h"
#include "materials/records.h"

namespace talvor {

namespace {

constexpr const char* CLASS_MESSAGE =
    "( /// 5X 67( '*' ) /"
    " 5X 'ANDERE BETONFESTIGKEITSKLASSE ' 'EINGEBEN - vorhandener Wert =' F8.0 /"
    " 5X 67( '*' ) / )";

}  // namespace

bool limit_strains_blank() {
    const Dehn& d = DEHN;
    return d.EPSZ == 0.0f && d.EPS2 == 0.0f && d.EPSD == 0.0f && d.EPSZV == 0.0f && d.EPSDV == 0.0f &&
           d.EPSDU == 0.0f;
}

// Because x = -1000*e, the power k carries (-1000)^k, so the signs alternate. For example, c(1) =
// 2 gives out(1) = -2000.
void werk_from_per_mille(Vec<const float> c, Vec<float> out) {
    out(1) = -1000.0f * c(1);
    out(2) = 1.0e6f * c(2);
    out(3) = -1.0e9f * c(3);
    out(4) = 1.0e12f * c(4);
}

void load_constraints(LawFitWork& W, std::initializer_list<float> strains) {
    // Clearing first keeps entries from a longer earlier list from surviving as constraints.
    W.XZW.fill(0.0f);
    int i = 0;
    for (float x : strains) W.XZW(++i) = x;
}

void refuse_class(float value, const char* reason) {
    tell_both(CLASS_MESSAGE, value);
    if (reason != nullptr) tell_both("( 5X A )", reason);
    // The fields that choose the class, as the class error of the input names them.
    tell_both("( 5X 'Betonkennzahl BN (Satz Nr.4, Spalten 1-10) und Norm KDIN (Spalten 11-12) prüfen' / )");
    abort_input();
}

}  // namespace talvor
