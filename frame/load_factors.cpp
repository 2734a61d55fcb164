/*
 * Decides every load factor of one combination and derives from that decision the report name and
 * the factored moment. combination_factors sets the factors from the permanent side and the signs
 * of g2 and q. downward_factors builds on it and may drop both top-chord loads; combination_name
 * and factored_moment only read the result.
 */
#include "frame/load_factors.h"

#include "frame/report_frame.h"

namespace talvor {

LoadFactors combination_factors(PermanentSide side, bool withQ, float G2, float Q, float gammaG,
                                float gammaQ) {
    LoadFactors F;
    F.side = side;
    F.g2Relieves = G2 < 0.0f;
    F.qRelieves = Q < 0.0f;
    const bool unfavourable = side == PermanentSide::Unfavourable;
    F.g1 = unfavourable ? gammaG : FAVOURABLE_PERMANENT;
    // A g2 below 0 lowers the moment: on the unfavourable side it takes gamma_G,inf, on the favourable side
    // gamma_G.
    F.g2 = (unfavourable != F.g2Relieves) ? gammaG : FAVOURABLE_PERMANENT;
    F.qApplied = withQ;
    F.q = withQ ? gammaQ : 0.0f;
    return F;
}

LoadFactors downward_factors(float G2, float Q, float gammaG, float gammaQ) {
    LoadFactors F = combination_factors(PermanentSide::Unfavourable, !(Q < 0.0f), G2, Q, gammaG, gammaQ);
    // A load not applied contributes a plain 0 (no -0 on the page).
    const float g2 = F.g2 * G2, q = F.qApplied ? F.q * Q : 0.0f;
    // The negated test also drops a NaN sum. Example: G2 = -2, Q = 1, gammaQ = 1.5 gives g2 factor
    // 1.0, so -2 + 1.5 = -0.5, and both loads are dropped.
    if (!(g2 + q > 0.0f)) {
        F.dropped = true;
        F.g2 = F.q = 0.0f;
    }
    return F;
}

std::string combination_name(const LoadFactors& F) {
    const auto times = [](float f) { return rendered("(F5.2)", f) + "-fach"; };
    if (F.dropped) return "g1" + times(F.g1) + ", g2 und q nicht angesetzt";
    std::string name =
        F.g2WithSelfWeight() ? "g1 + g2" + times(F.g1) : "g1" + times(F.g1) + ", g2" + times(F.g2);
    return name + (F.qApplied && F.q != 0.0f ? ", q" + times(F.q) : ", ohne q");
}

float factored_moment(const LoadFactors& F, float MG1, float MG2, float MQ) {
    // Where g2 shares the self-weight factor, the two moments are summed first and multiplied
    // once.
    const float permanent = F.g2WithSelfWeight() ? F.g1 * (MG1 + MG2) : F.g1 * MG1 + F.g2 * MG2;
    // A q factor of 0 (absent or dropped) adds no term at all.
    return F.q != 0.0f ? permanent + F.q * MQ : permanent;
}

}  // namespace talvor
