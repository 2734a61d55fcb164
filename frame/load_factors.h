// The factors with which the loads of a load case enter one combination of actions: the self weight g1 and
// the line loads g2 (permanent) and q (variable) on the top chord of record Nr.K12. The codes give each load
// the factor that is unfavourable for what a combination is after (DIN EN 1990, 6.4.3.2 and Table
// A.1.2(B), with its national annex; DIN 1055-100 alike): a permanent load gamma_G where it raises the
// moment the combination looks for and gamma_G,inf = 1.0 where it lowers it, a variable load gamma_Q or
// nothing (0). Two sides of the permanent loads therefore exist:
//   Unfavourable   the moment at its largest: g1 and a g2 >= 0 with gamma_G, a g2 < 0 with 1.0;
//   Favourable     the moment at its least:   g1 and a g2 >= 0 with 1.0, a g2 < 0 with gamma_G.
// A prestressed girder may fail on either side (its prestress crushes a section unless a moment acts), a
// reinforced one on the unfavourable side of a downward load, and on a suction's side under a moment that
// turns upward. DIN 1045:1988 with DIN 4227 puts its safety on the loads as one global factor; a load that
// relieves is taken there at its characteristic value as well (or not at all, a variable one).
//
// Every factor of a load is decided here, once per combination, and handed to whoever needs it (the loads
// of a pass, its moments on the page, the support force, the critical load): whether a load relieves is a
// field of the decision, never found again by comparing factors.
#pragma once

#include <string>

namespace talvor {

// gamma_G,inf: the factor of a permanent load that acts favourably.
inline constexpr float FAVOURABLE_PERMANENT = 1.0f;

enum class PermanentSide { Unfavourable, Favourable };

struct LoadFactors {
    PermanentSide side = PermanentSide::Unfavourable;
    float g1 = 1.0f;          // factor of the self weight
    float g2 = 1.0f;          // factor of g2 (0 where dropped)
    float q = 0.0f;           // factor of q (0: not applied, or dropped)
    bool g2Relieves = false;  // g2 < 0: it lowers the moment, with the factor of its side
    bool qRelieves = false;   // q < 0: a suction
    bool qApplied = false;    // q enters the combination (gamma_Q); false: q is absent (factor 0)
    // The loads on the top chord relieve the girder as a whole in the downward combination (their factored
    // moments add up to 0 or less): both are dropped, since they never relieve it of its self weight.
    bool dropped = false;
    // g2 takes the factor of the self weight (it neither relieves nor is dropped): their moments are summed
    // before the factor, as the page and the support force have always formed them.
    bool g2WithSelfWeight() const { return !g2Relieves && !dropped; }
};

// The combination a given load stands for, the downward one: the permanent loads on their unfavourable
// side, q with gamma_Q where it presses (q > 0) and not at all where it relieves (q < 0); both loads on the
// top chord dropped where g2 and q so factored add up to 0 or less.
//   G2, Q           the line loads g2 and q [force unit/m]
//   gammaG, gammaQ  the partial factors of the permanent loads and of q
// No abort.
LoadFactors downward_factors(float G2, float Q, float gammaG, float gammaQ);

// Any combination: the permanent loads on SIDE, q with gamma_Q (withQ) or absent. Nothing is dropped: the
// combinations other than the downward one look for the least moments, a suction's included.
// No abort.
LoadFactors combination_factors(PermanentSide side, bool withQ, float G2, float Q, float gammaG,
                                float gammaQ);

// The combination as the report names it: "g1 + g2 1.00-fach, ohne q", or each permanent load with its
// factor where they differ ("g1 1.00-fach, g2 1.35-fach, q 1.50-fach"); a downward combination whose loads
// on the top chord are dropped "g1 1.35-fach, g2 und q nicht angesetzt". Made for any combination that
// combination_factors or downward_factors gave; changes nothing. No abort.
std::string combination_name(const LoadFactors& F);

// The factored moment g1*MG1 + g2*MG2 + q*MQ of the combination from the unfactored moments (or line
// loads) of its three loads; g2 summed with the self weight before the factor where it takes its factor.
// No abort.
float factored_moment(const LoadFactors& F, float MG1, float MG2, float MQ);

}  // namespace talvor
