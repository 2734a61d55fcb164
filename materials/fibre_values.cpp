/*
 * Completes the steel-fibre record FASR and the UHPFRC record UHFB with defaults, derives the
 * post-crack tensile strengths rounded to tenths of N/mm^2, and writes them to the result unit.
 * fibre_record_usable repeats the same arithmetic on copies, leaving the records untouched, to
 * test that every rounded value fits the integer range. FASERN writes the defaults into the
 * records, stores f_cftd in UHFB, and replaces the factors U.ALFV and U.ALFT with the support
 * strengths.
 */
#include "materials/fibre_values.h"

#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

constexpr const char* FIBRE_HEAD =
    "( // 15X 'Angaben zur Stahlfaserbewehrung der Leistungsklasse L' F3.1 / 15X 56('=') )";
constexpr const char* FIBRE_STRENGTHS =
    "( / 5X '- charakteristischer Wert' /"
    " 7X 'der Nachrissbiegezugfestigkeit        f_R,1k =' F5.1 ' N/mm^2' /"
    " 5X '- Beiwert zur Ermittlung des Grundwerts' /"
    " 7X 'der zentrischen Nachrisszugfestigkeit   beta =' F5.2 /"
    " 5X '- Grundwert' /"
    " 7X 'der zentrischen Nachrisszugfestigkeit f_cft0 =' F5.1 ' N/mm^2' 5X '(R.3.30)' /"
    " 5X '- Beiwert zur Berücksichtigung der Faserorientierung kappa_F =' F5.2 /"
    " 5X '- charakteristischer Wert' /"
    " 7X 'der zentrischen Nachrisszugfestigkeit f_cftk =' F5.1 ' N/mm^2' 5X '(R.3.31)' /"
    " 5X '- Teilsicherheitsbeiwert nach Tab. R.1  gamma_CF =' F5.2 /"
    " 5X '- Beiwert zur Berücksichtigung der Langzeitauswirkung alfa_cf =' F5.2 /"
    " 5X '- Bemessungswert' /"
    " 7X 'der zentrischen Nachrisszugfestigkeit f_cftd =' F5.1 ' N/mm^2' 5X '(R.3.32)' )";
constexpr const char* FIBRE_BLOCK =
    "( / 5X '- Für den Spannungsblock der Fasern beim Nachweis des' /"
    " 7X 'GZT nach Bild R.2 wird folgender Beiwert angesetzt:' /"
    " 7X '- zur Bestimmung der effektiven Festigkeit f_cftd,M+N  ' F5.2 /"
    " 7X '- Grenzwert der Rissöffnung' /"
    " 9X 'bei der Bestimmung der Biegetragfähigkeit w_u =' F5.2 ' mm' )";
constexpr const char* FIBRE_SUPPORT =
    "( / 5X '- Am Auflager gilt für die Faserwirkung beim Nachweis der' /"
    " 8X '- Querkraft-Tragfähigkeit f_cftd,V =' F6.3 '*' F6.3 ' = ' F6.3 ' N/mm^2' /"
    " 8X '- Torsionstragfähigkeit   f_cftd,T =' F6.3 '*' F6.3 ' = ' F6.3 ' N/mm^2' /"
    " 5X '- Beiwert zur Berücksichtigung' /"
    " 7X 'des Beitrages der Fasern zum Querkraftwiderstand  eta_F =' F5.2 )";

// Strengths are rounded to whole tenths of N/mm^2 as integers: the tenths must lie inside the 4-byte
// integer range.
constexpr float MAX_TENTHS = 2147483520.0f;  // the largest float below 2^31

// The test runs in float, so NINT in tenth never sees a value beyond the 4-byte range. Example: x
// = 3E8 gives 3E9, which is above the bound, so the test fails.
bool tenths_fit(float x) {
    return std::fabs(10.0f * x) <= MAX_TENTHS;
}

// A strength rounded to 0.1 N/mm^2, halves away from zero.
float tenth(float x) {
    // Example: 1.25 gives 12.5, which rounds to 13, so the result is 1.3. Likewise -1.25 gives
    // -1.3.
    return static_cast<float>(NINT(10.0f * x)) / 10.0f;
}

void default_if_not_positive(float& v, float d) {
    if (v <= 0.0f) v = d;
}

// Only entries of zero or less take the default, so a positive input stays as given.
void complete_with_defaults(Fasr& F, Uhfb& U) {
    default_if_not_positive(F.ALFACF, 0.85f);
    default_if_not_positive(F.GAMACF, 1.5f);
    default_if_not_positive(U.ETAF, 0.7f);
    default_if_not_positive(F.FKAP, 0.6666667f);
    default_if_not_positive(F.BETA, 0.37f);
    default_if_not_positive(U.FCMN, 0.95f);
    default_if_not_positive(U.WU, 0.4f);
}

}  // namespace

bool fibre_record_usable() {
    Fasr F = FASR;
    Uhfb U = UHFB;
    complete_with_defaults(F, U);
    // The checks follow FASERN's steps in the same order, including the rounding of f_cftk before
    // f_cftd. The defaults keep BETA and GAMACF from being zero here.
    if (!tenths_fit(F.F_CFT0 / F.BETA) || !tenths_fit(F.FKAP * F.F_CFT0)) return false;
    if (!tenths_fit(F.ALFACF * tenth(F.FKAP * F.F_CFT0) / F.GAMACF)) return false;
    // The strengths at the support, f_cftd times alpha_V and alpha_T, within the same bound.
    const float F_CFTD = tenth(F.ALFACF * tenth(F.FKAP * F.F_CFT0) / F.GAMACF);
    return tenths_fit(F_CFTD * U.ALFV) && tenths_fit(F_CFTD * U.ALFT);
}

void FASERN() {
    Fasr& F = FASR;
    Uhfb& U = UHFB;
    complete_with_defaults(F, U);

    const float FR1K = tenth(F.F_CFT0 / F.BETA);
    const float F_CFTK = tenth(F.FKAP * F.F_CFT0);
    // Example: F_CFT0 = 3.0 with the default kappa_F gives f_cftk = 2.0. Then 0.85 * 2.0 / 1.5 =
    // 1.133, which rounds to f_cftd = 1.1.
    U.F_CFTD = tenth(F.ALFACF * F_CFTK / F.GAMACF);

    float F_CFTD_V = 0.0f, F_CFTD_T = 0.0f;
    // With f_cftd zero, both support strengths stay zero whatever alpha_V and alpha_T are.
    if (U.F_CFTD != 0.0f) {
        F_CFTD_V = U.F_CFTD * U.ALFV;
        F_CFTD_T = U.F_CFTD * U.ALFT;
    }

    reserve_lines(31);
    const int NDA = EINAUS.NDA;
    recio::write(NDA, FIBRE_HEAD, F.F_CFT0);
    recio::write(NDA, FIBRE_STRENGTHS, FR1K, F.BETA, F.F_CFT0, F.FKAP, F_CFTK, F.GAMACF, F.ALFACF, U.F_CFTD);
    recio::write(NDA, FIBRE_BLOCK, U.FCMN, U.WU);
    recio::write(NDA, FIBRE_SUPPORT, U.ALFV, U.F_CFTD, F_CFTD_V, U.ALFT, U.F_CFTD, F_CFTD_T, U.ETAF);

    // N/mm^2 equals MN/m^2; in kN the values become kN/m^2.
    if (EINH.KEH == 2) {
        // The scaling comes after the printing, so the report keeps N/mm^2 while the stored values
        // follow the force unit.
        U.F_CFTD = 1000.0f * U.F_CFTD;
        F_CFTD_V = 1000.0f * F_CFTD_V;
        F_CFTD_T = 1000.0f * F_CFTD_T;
    }
    // From here on ALFV and ALFT hold strengths, not factors. A second FASERN call would multiply
    // them again.
    U.ALFV = F_CFTD_V;
    U.ALFT = F_CFTD_T;
}

}  // namespace talvor
