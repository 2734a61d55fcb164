#include "frame/pre_deformation_notes.h"

#include <cmath>
#include <string>

#include "frame/input_bounds.h"
#include "frame/records.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// The geometric imperfection of DIN EN 1992-1-1, 5.9 (1), for girders without lateral bracing: a lateral
// deflection of l/300. On G1K (a prestressed I girder of 30 m, "k e i n e" at 0.952) L/3000 typed for
// L/300 gave 1.091 "ausreichend", and a pre-twist of -0.005 against a positive pre-deflection 1.023.
constexpr double CODE_DEFLECTION_N = 300.0;

}  // namespace

void judge_pre_deformations() {
    const Rech& r = RECH;
    Vorf& v = VORF;
    const bool asN = r.V0 > LARGEST_PRE_DEFLECTION_LENGTH;
    v.KLEIN = asN ? !not_above(r.V0, CODE_DEFLECTION_N)
                  : !not_below(CODE_DEFLECTION_N * std::fabs(static_cast<double>(r.V0)), r.TLVORH);
    const float sense = asN ? 1.0f : r.V0;
    v.GEGEN = sense * r.T0 < 0.0f ? 1 : 0;
}

int pre_deformation_lines() {
    return VORF.KLEIN + VORF.GEGEN;
}

int note_pre_deformations(int unit, int indent) {
    const std::string in = "( " + std::to_string(indent) + "X ";
    if (VORF.KLEIN != 0)
        recio::write(unit,
                     in + "'mit Vorverformung kleiner als L/300 gerechnet (Satz Nr.K12, Spalten 31-40)' )");
    if (VORF.GEGEN != 0)
        recio::write(unit, in + "'mit Vorverdrehung gegen v0 gerechnet (Satz Nr.K12, Spalten 41-50)' )");
    return pre_deformation_lines();
}

}  // namespace talvor
