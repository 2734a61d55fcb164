#include "frame/pre_deformation_notes.h"

#include <cctype>
#include <cmath>
#include <string>

#include "frame/input_bounds.h"
#include "frame/load_factors.h"
#include "frame/records.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// The geometric imperfection of DIN EN 1992-1-1, 5.9 (1), for girders without lateral bracing: a lateral
// deflection of l/300. On G1K (a prestressed I girder of 30 m, "k e i n e" at 0.952) L/3000 typed for
// L/300 gave 1.091 "ausreichend", and a pre-twist of -0.005 against a positive pre-deflection 1.023.
constexpr double CODE_DEFLECTION_N = 300.0;

// The least line load on the top chord that a girder carries: 0.1 kN/m, a strip of light cladding. A
// superimposed load of a few N/m is a load typed in MN in a data file in kN: R2, a duo-pitch girder of
// DIN 1045:1988 in kN, "k e i n e" (eta,kr 0.84) under g2 = 4 and q = 6 kN/m, gave "ausreichend" at 2.224
// with 0.004 and 0.006.
constexpr double LEAST_LINE_LOAD_KN = 0.1;  // [kN/m]

// Whether a line load given in the force unit of the example is not 0 but lies below the least line load
// either way. One megapond is 10 kN; EINH.FKR is one megapond in the force unit.
int small_line_load(float load) {
    if (load == 0.0f || !(EINH.FKR > 0.0f)) return 0;
    const double kN = 10.0 * std::fabs(static_cast<double>(load)) / static_cast<double>(EINH.FKR);
    return not_below(kN, LEAST_LINE_LOAD_KN) ? 0 : 1;
}

}  // namespace

double typed_half_unit(std::string_view field) {
    // Blanks inside a field are ignored, as the reader ignores them.
    std::string t;
    for (const char c : field)
        if (c != ' ') t += c;
    std::size_t k = 0;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; k < t.size(); ++k) {
        const char c = t[k];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            ++digits;
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0.0;
    // An exponent: E, D (either case) with an optional sign, or a sign alone.
    int exponent = 0;
    if (k < t.size()) {
        if (t[k] == 'E' || t[k] == 'e' || t[k] == 'D' || t[k] == 'd') ++k;
        exponent = std::atoi(t.c_str() + k);
    }
    return 0.5 * std::pow(10.0, exponent - decimals);
}

void judge_pre_deformations(double v0HalfUnit) {
    const Rech& r = RECH;
    Vorf& v = VORF;
    const bool asN = r.V0 > LARGEST_PRE_DEFLECTION_LENGTH;
    // The digits typed bound the value meant; a pre-deflection of 0 is none, however it is typed.
    const double h = r.V0 == 0.0f ? 0.0 : std::fabs(v0HalfUnit);
    const double V0 = std::fabs(static_cast<double>(r.V0));
    v.KLEIN = asN ? !not_above(V0 - h, CODE_DEFLECTION_N)
                  : !not_below(CODE_DEFLECTION_N * (V0 + h), static_cast<double>(r.TLVORH));
    const float sense = asN ? 1.0f : r.V0;
    v.GEGEN = sense * r.T0 < 0.0f ? 1 : 0;
    v.G2KL = small_line_load(r.BMG2);
    v.QKL = small_line_load(r.BMP);
    v.G2NEG = r.BMG2 < 0.0f ? 1 : 0;
    v.QNEG = r.BMP < 0.0f ? 1 : 0;
    v.HEBT = 0;
    v.HEBTXI = v.HEBTM = v.HEBTMR = 0.0f;
    v.KOMB = 0;
}

int pre_deformation_lines(bool combination) {
    return VORF.KLEIN + VORF.GEGEN + VORF.G2KL + VORF.QKL + VORF.G2NEG + VORF.QNEG +
           (VORF.HEBT != 0 ? 1 : 0) + (VORF.HEBT != 0 && VORF.HEBTMR != 0.0f ? 1 : 0) +
           (combination && VORF.KOMB != 0 ? 1 : 0);
}

int note_pre_deformations(int unit, int indent, bool combination) {
    const std::string in = "( " + std::to_string(indent) + "X ";
    if (VORF.KLEIN != 0)
        recio::write(unit,
                     in + "'mit Vorverformung kleiner als L/300 gerechnet (Satz Nr.K12, Spalten 31-40)' )");
    if (VORF.GEGEN != 0)
        recio::write(unit, in + "'mit Vorverdrehung gegen v0 gerechnet (Satz Nr.K12, Spalten 41-50)' )");
    if (VORF.G2KL != 0)
        recio::write(unit, in + "'mit g2 unter 0.1 kN/m gerechnet (Satz Nr.K12, Spalten 11-20)' )");
    if (VORF.QKL != 0)
        recio::write(unit, in + "'mit q unter 0.1 kN/m gerechnet (Satz Nr.K12, Spalten 21-30)' )");
    if (VORF.G2NEG != 0)
        recio::write(unit, in + "'mit negativem g2 gerechnet (Satz Nr.K12, Spalten 11-20)' )");
    if (VORF.QNEG != 0) recio::write(unit, in + "'mit negativem q gerechnet (Satz Nr.K12, Spalten 21-30)' )");
    if (VORF.HEBT != 0)
        recio::write(unit,
                     in + "'Kippen bei Biegung nach oben nicht nachgewiesen (Satz Nr.K12, Spalten ' A ')' )",
                     std::string_view(VORF.HEBT == 1   ? "21-30"
                                      : VORF.HEBT == 2 ? "11-20"
                                                       : "11-30"));
    // The upward moment carried where it comes nearest to M_Rd in its direction.
    if (VORF.HEBT != 0 && VORF.HEBTMR != 0.0f)
        recio::write(
            unit,
            in + (EINH.KEH == 1
                      ? "'Biegung nach oben: My =' F11.6 ' MNm bei x/L =' F5.2 ', M_Rd =' F11.6 ' MNm' )"
                      : "'Biegung nach oben: My =' F11.3 ' kNm bei x/L =' F5.2 ', M_Rd =' F11.3 ' kNm' )"),
            VORF.HEBTM, VORF.HEBTXI, VORF.HEBTMR);
    if (combination && VORF.KOMB != 0) {
        const Rech& r = RECH;
        const PermanentSide side =
            VORF.KOMB % 2 == 1 ? PermanentSide::Favourable : PermanentSide::Unfavourable;
        const LoadFactors F = combination_factors(side, VORF.KOMB > 2, r.BMG2, r.BMP, r.SFLG, r.SFLP);
        recio::write(unit, in + "'maßgebende Lastkombination: ' A )", combination_name(F));
    }
    return pre_deformation_lines(combination);
}

}  // namespace talvor
