/*
 * Holds the steps and report lines that the support checks share. start_check fixes the report
 * switch, the torque and the design support force. support_plates splits the outline into torsion
 * plates and picks the governing plate. tension_steel, shear_at_d, prestress_stresses and
 * shear_section then fill the shear values of the same SupportCall, and each later step reads what
 * the earlier ones stored (SHD, CSL, AC, II). The per-plate helpers fill the FVec arrays plate by
 * plate. The writers compose their layouts, write to EINAUS.NDA and mostly return line counts for
 * the caller to add to EINAUS.KSU.
 */
#include "checks/support_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>

#include "checks/support_plates.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

void split_plates(SupportPlates& P, Vec<const float> XB, Vec<const float> YBA, Vec<float> XX, Vec<float> YY,
                  Vec<float> XD, Vec<float> YD) {
    // TORWID fills P.IS and every per-plate array in place; XX..YD are only its scratch polygons.
    TORWID(P.IS, XB, YBA, XX, YY, XD, YD, P.BR, P.HH, P.TI, P.AK, P.UK, P.TEFF, P.TEF1, P.ASW, P.ASL, P.TEH);
}

// Example with the self-weight factor: TLVORH = 10, QOG = 5, G2 = 2, EG0 = EG = 10, F.q = 1.5,
// F.g1 = 1.35 gives 10*(7.5 + 1.35*12)/2 = 118.5.
float design_support_force(float EG0, float EG, float G2, const LoadFactors& F, float QOG) {
    // g2 with the self weight's factor is summed with the self weight before the factor, as always; a
    // relieving g2 apart.
    if (F.g2WithSelfWeight()) return RECH.TLVORH * (F.q * QOG + F.g1 * (G2 + (EG0 + EG) / 2.0f)) / 2.0f;
    return RECH.TLVORH * (F.q * QOG + F.g2 * G2 + F.g1 * ((EG0 + EG) / 2.0f)) / 2.0f;
}

void start_check(SupportCall& c, int MAUS, float TOMO, float EG0, float EG, float G2, const LoadFactors& F,
                 float QOG) {
    // Only MAUS equal to 1 turns the report on; every other value runs silently.
    c.report = MAUS == 1;
    c.TOMO = TOMO;
    c.F = F;
    // VLAG is fixed here, and shear_at_d later subtracts the load share near the support from it,
    // so start_check must run first.
    c.VLAG = design_support_force(EG0, EG, G2, F, QOG);
}

bool support_plates(SupportCall& c, Vec<const float> XB, Vec<const float> YBA, Vec<float> XX, Vec<float> YY,
                    Vec<float> XD, Vec<float> YD) {
    split_plates(c.P, XB, YBA, XX, YY, XD, YD);
    // A plate without a core (the axis distance of its longitudinal bars at least half its thickness) has
    // no thin-walled torsion model: no check, and no core area is printed. Record Nr.9 refuses such a
    // cover; without the record the distance is 4 cm.
    int without = 0;
    // The loop stops at the first plate whose AK is not positive; the negated test also catches a
    // NaN core area.
    for (int I = 1; I <= c.P.IS && without == 0; ++I)
        if (!(c.P.AK(I) > 0.0f)) without = I;
    // An outline with IS = 0 falls through to the refusal even though the loop found nothing.
    if (c.P.IS != 0 && without == 0) {
        // With two or three plates the web (entry 2) governs, never a flange.
        c.II = (c.P.IS == 1) ? 1 : 2;
        return true;
    }
    if (c.report) {
        if (c.P.IS == 0) {
            write_no_plate_model(DIMS.NB);
            EINAUS.KSU += 1;
        } else {
            // The two-line core refusal goes through reserve_lines(2), while the one-line refusal
            // above adds to KSU directly.
            reserve_lines(2);
            write_no_plate_core(without, c.P.TEH(without));
        }
    }
    return false;
}

bool required_printable(std::initializer_list<float> values) {
    // isfinite rejects both NaN and infinities; an empty list passes.
    if (std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); })) return true;
    reserve_lines(3);
    tell_both(
        "( / 5X '***> Nachweis am Auflager: die erforderliche Torsionsbewehrung ist keine' /"
        " 5X '     endliche Zahl; keine Ergebnisse <***' )");
    // The caller must stop on false: after abort_calculation nothing more is written.
    abort_calculation();
    return false;
}

bool tension_steel(SupportCall& c, Vec<const float> YBA, Vec<const float> YFA, Vec<const float> FF,
                   Vec<const float> YV, Vec<const float> FV) {
    // STNUHO stores the effective depth in SHD, the tension steel in CSL and the girder height in
    // TRHA.
    STNUHO(YBA, YFA, FF, YV, FV, c.SHD, c.CSL, c.TRHA);
    // Both must be positive; a zero or NaN depth or steel refuses the shear check.
    if (c.CSL > 0.0f && c.SHD > 0.0f) return true;
    if (c.report) {
        write_no_tension_steel();
        EINAUS.KSU += 1;
    }
    return false;
}

void torque_share(SupportCall& c, int I) {
    const SupportPlates& P = c.P;
    // All three entries are summed whatever IS is. Example: TI = 2, 6, 0 and TOMO = 40 give TM(2)
    // = 40*6/8 = 30. A zero sum gives a share of 0.
    const float TISUM = P.TI(1) + P.TI(2) + P.TI(3);
    c.TM(I) = ratio_or_zero(c.TOMO * P.TI(I), TISUM);
}

void wall_values(SupportCall& c, int I) {
    const SupportPlates& P = c.P;
    // Example: UK = 2.4 m gives a largest stirrup spacing of 0.3 m.
    c.SWMX(I) = P.UK(I) / 8.0f;
    // ASLUK(I) must already hold the required bars per length, so it is set before this call.
    c.ASLG(I) = c.ASLUK(I) * P.UK(I);
    // Example: b = 0.4, h = 1.2, TEH = 0.05 give z = 1.2 - 0.1 = 1.1 m.
    c.Z(I) = std::max(P.BR(I), P.HH(I)) - 2.0f * P.TEH(I);
    // Continuing the example with TM = 30 and AK = 0.4: VEDT = 30*1.1/0.8 = 41.25.
    c.VEDT(I) = ratio_or_zero(c.TM(I) * c.Z(I), 2.0f * P.AK(I));
}

float given_stirrup_capacity(const SupportPlates& P, int I, float COT) {
    const Tbew& T = TBEW;
    // A zero or NaN spacing or bar area means no given stirrups, so the capacity is 0.
    if (!(T.SW(I) > 0.0f && P.ASW(I) > 0.0f)) return 0.0f;
    return 2.0f * T.FYD * P.AK(I) * COT * P.ASW(I) / T.SW(I) / fcd_resistance_divisor();
}

float given_longitudinal_capacity(const SupportPlates& P, int I, float COT) {
    const Tbew& T = TBEW;
    if (!(T.SL(I) > 0.0f && P.ASL(I) > 0.0f)) return 0.0f;
    const float GRF = fcd_resistance_divisor();
    // Below 1 the value is read as a spacing in metres, so ASL/SL is the area per length.
    if (T.SL(I) < 1.0f) return 2.0f * T.FYD * P.AK(I) * (P.ASL(I) / T.SL(I)) / COT / GRF;
    // From 1 up it is read as a bar count rounded by NINT, e.g. 8.4 becomes 8 bars spread over the
    // perimeter UK.
    const float N = static_cast<float>(NINT(T.SL(I)));
    return 2.0f * T.FYD * P.AK(I) * (N * P.ASL(I) / P.UK(I)) / COT / GRF;
}

void shear_at_d(SupportCall& c, Vec<float> XB, Vec<float> YBA, float EG0, float EG, float G2, float QOG) {
    // The self weight is interpolated linearly from EG0 at the support toward EG at midspan.
    // Example: EG0 = 12, EG = 10, SHD = 1, TLVORH = 20 give 12 + 2*1*(-2)/20 = 11.8.
    c.EGD = EG0 + 2.0f * c.SHD * (EG - EG0) / RECH.TLVORH;
    // Load over the length d, taking the mean of the self weight at the support and at d; VED is
    // what remains of VLAG.
    c.DELV = c.SHD * (G2 + QOG + (c.EGD + EG0) / 2.0f);
    c.VED = c.VLAG - c.DELV;
    // YPSI leaves the section values in QUER, and the concrete area comes from QUER.F.
    YPSI(XB, YBA, DIMS.NB + 1, 0);
    c.AC = QUER.F;
}

void prestress_stresses(SupportCall& c, Vec<const float> ZV) {
    const float FCD = stress_ratio_strength();
    c.FCDD = FCD;
    c.FCD02 = 0.2f * FCD;
    // Reset so that a section without tendons keeps NEd and both stresses at zero.
    c.PNED = c.SIGCD = c.SIGCP = 0.0f;
    if (DIMS.NV > 0) {
        for (int I = 1; I <= DIMS.NV; ++I) c.PNED += ZV(I);
        // AC comes from shear_at_d, which must therefore run before this.
        c.SIGCD = c.PNED / c.AC;
        // Example: 0.2 fcd = 4000 and sigma,cd = 5000 give sigma,cp = 4000.
        c.SIGCP = std::min(c.SIGCD, c.FCD02);
    }
    // The code formulas are written in N/mm^2 and MN.
    if (EINH.KEH == 2) {
        c.FCDD /= 1000.0f;
        c.FCD02 /= 1000.0f;
        c.SIGCP /= 1000.0f;
        c.SIGCD /= 1000.0f;
        c.PNED /= 1000.0f;
    }
}

void shear_section(SupportCall& c, float RHOMAX) {
    const float D = c.SHD;
    c.BW = c.P.BR(c.II);
    c.ZZ = 0.9f * D;
    // The ratio is capped at RHOMAX; D must be nonzero, which tension_steel ensures before a check
    // continues.
    c.RHOL = std::min(c.CSL / (D * c.BW), RHOMAX);
    // With d in metres: d = 0.8 gives 1 + 0.5 = 1.5, and any d up to 0.2 reaches the cap of 2.
    c.FKAP = std::min(1.0f + std::sqrt(0.2f / D), 2.0f);
}

float torsion_strut_capacity(float NU, float AK, float TEF, float COT, float GRF) {
    // COT + 1/COT is cot + tan; at COT = 1 the divisor is 2.
    return 2.0f * NU * TBEW.FCD * AK * TEF / (COT + 1.0f / COT) / GRF;
}

float shear_strut_capacity(float NU, float BW, float ZZ, float COT, float GRF) {
    return TBEW.FCD * NU * BW * ZZ / (COT + 1.0f / COT) / GRF;
}

float quadratic_interaction(const SupportCall& c, float VRDMAX) {
    // A zero capacity or a zero VRDMAX makes its term 0 instead of dividing by zero.
    const float T = ratio_or_zero(c.TM(c.II), c.TRDM(c.II));
    const float V = ratio_or_zero(c.VLAG, VRDMAX);
    return T * T + V * V;
}

float shear_stirrup_spacing(float VED, float VRDMAX, float SWGRT) {
    // The ratio is rounded to whole percent first: 0.604 gives 60 and keeps SWGRT, 0.61 gives 61
    // and 0.2 m.
    return (percent(ratio_or_zero(VED, VRDMAX)) > 60) ? 0.2f : SWGRT;
}

float fcd_resistance_divisor() {
    // SFRS is tested for exactly zero, as in write_gamma_r_line.
    return (SICH.SFRS == 0.0f) ? SICH.SFR : 1.0f;
}

float stress_ratio_strength() {
    // With SFRS = 0 this is FCD*SFR/SFR = FCD; otherwise FCD*SFR, e.g. FCD*1.3 for gamma_R = 1.3.
    return TBEW.FCD * (SICH.SFR / fcd_resistance_divisor());
}

float ratio_or_zero(float a, float b) {
    return (b != 0.0f) ? a / b : 0.0f;
}

long long percent(float x) {
    return NINT_SAT(100.0f * x);
}

bool mn_form() {
    return EINH.KEH == 1;
}

std::string_view by_unit(std::string_view kN, std::string_view MN) {
    return mn_form() ? MN : kN;
}

std::string_view at_column(int n, std::string_view rest) {
    // The record runtime recognises a layout it has seen by the address of its text, as it expects
    // layouts to be literals: each composed layout is therefore kept once, at a fixed address, for the run.
    static std::unordered_set<std::string> composed;
    // 16 bytes hold "(" plus any int, "X " and the terminator.
    char head[16];
    std::snprintf(head, sizeof head, "(%dX ", n);
    std::string s(head);
    s += rest;
    s += ")";
    // unordered_set nodes keep their address across rehashing, so the returned view stays valid,
    // and an equal layout returns the element stored the first time.
    return *composed.insert(std::move(s)).first;
}

void plate_page_break(int KZU) {
    // KSGR - KSU is the number of lines left on the page; nothing happens while at least KZU
    // remain.
    if (EINAUS.KSGR - EINAUS.KSU >= KZU) return;
    SEITNR();
    recio::write(EINAUS.NDA, "( // )");
    EINAUS.KSU += 3;
}

int given_bar_lines(int IS) {
    int n = 0;
    for (int I = 1; I <= IS; ++I) {
        // A plate's stirrups and longitudinal bars each cost 2 lines, e.g. two plates with both
        // give 8.
        if (TBEW.SW(I) > 0.0f) n += 2;
        if (TBEW.SL(I) > 0.0f) n += 2;
    }
    return n;
}

int write_gamma_r_line() {
    // The line appears exactly when fcd_resistance_divisor returns SFR and that factor is above 1.
    if (!(SICH.SFR > 1.0f && SICH.SFRS == 0.0f)) return 0;
    recio::write(EINAUS.NDA,
                 "( 5X '****>> Widerstandswerte TRd,VRd werden durch gamma,R =' F5.2 ' geteilt <<*****' )",
                 SICH.SFR);
    return 1;
}

int write_check_head(std::string_view TITLE, std::string_view RULE, float EG0, float EG, float G2,
                     const LoadFactors& F, float QOG, float TOMO, float VLAG, std::string_view FYD_FCD_KN) {
    SEITNR();
    recio::write(EINAUS.NDA, TITLE);
    recio::write(EINAUS.NDA, RULE);
    const int G = write_gamma_r_line();
    // The count covers the gamma_R line and the relieving-g2 line, each 0 or 1.
    return G + write_loads_block(EG0, EG, G2, F, QOG, TOMO, VLAG, FYD_FCD_KN);
}

int write_loads_block(float EG0, float EG, float G2, const LoadFactors& F, float QOG, float TOMO, float VLAG,
                      std::string_view FYD_FCD_KN) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    // The loads as texts of at least three significant digits, in the fields F7.3 (kN) and F9.6 (MN) where
    // those show them.
    const auto load = [](float v) {
        return EINH.KEH == 1 ? significant_field(v, 9, 6) : significant_field(v, 7, 3);
    };
    recio::write(NDA,
                 by_unit("( / 5X 'Eigenlast am Auflager :' A 1X A2 '/m, in Trägermitte:' A 1X A2 '/m' )",
                         "( / 5X 'Eigenlast am Auflager :' A 1X A2 '/m, in Trägermitte:' A 1X A2 '/m' )"),
                 load(EG0), NDK, load(EG), NDK);
    recio::write(
        NDA,
        by_unit("( 5X 'ständige Last auf OG:' A 1X A2 '/m; veränderliche Last auf OG :' A 1X A2 '/m' )",
                "( 5X 'auf OG: ständige Last ' A 1X A2 '/m; veränderliche Last ' A 1X A2 '/m' )"),
        load(G2), NDK, load(QOG), NDK);
    // A g2 that relieves the girder enters the support force with its own factor, not with gamma_G.
    const bool relieving = F.g2Relieves && !F.dropped;
    if (relieving)
        recio::write(NDA, "( 5X 'g2 entlastet: in der Auflagerkraft mit dem Faktor' F5.2 ' (gamma_G,inf)' )",
                     F.g2);
    recio::write(NDA,
                 by_unit("( 5X 'Torsionsmoment am Auflager:' F8.3 1X A2 'm; Auflagerkraft =' F7.2 1X A2 )",
                         "( 5X 'Torsionsmoment am Auflager:' F9.6 1X A2 'm; Auflagerkraft =' F9.6 1X A2 )"),
                 TOMO, NDK, VLAG, NDK);
    recio::write(
        NDA,
        by_unit(FYD_FCD_KN,
                "( 5X 'Fliessspannung fyd =' F8.3 1X A2 '/m^2; Betonspannung fcd =' F7.3 1X A2 '/m^2' )"),
        TBEW.FYD, NDK, TBEW.FCD, NDK);
    // The only line beyond the fixed five is the relieving-g2 line.
    return relieving ? 1 : 0;
}

void write_no_plate_model(int NB) {
    recio::write(EINAUS.NDA,
                 "( 5X '***> Kein Nachweis am Auflager: für einen Umriss mit' I3 ' Eckpunkten gibt es keine "
                 "Torsionsplatten <***' )",
                 NB);
}

void write_no_plate_core(int I, float TEH) {
    constexpr const char* NAMES[3] = {"im Obergurt", "im Steg", "im Untergurt"};
    const char* name = DIMS.NB == 4 ? "im Querschnitt" : NAMES[I - 1];
    recio::write(EINAUS.NDA,
                 "( 5X '***> Kein Nachweis am Auflager: ' A ' bleibt kein Kern, die Längsbewehrung' /"
                 " 5X '     der Torsion liegt' F7.3 ' m vom Rand, mindestens die halbe Dicke <***' )",
                 std::string_view(name), TEH);
}

void write_no_tension_steel() {
    recio::write(
        EINAUS.NDA,
        "( 5X '***> Kein Nachweis für Querkraft: im Auflagerquerschnitt fehlt die Zugbewehrung <***' )");
}

void write_limit_line(float COT, float TETA, std::string_view REASON) {
    // An empty REASON selects the exceeded-limit text.
    if (REASON.empty())
        recio::write(
            EINAUS.NDA,
            "( 5X '==> Grenzwert überschritten! weitere Berechnung mit cot(Theta) =' F4.1 ' (' F4.1 '°)' )",
            COT, TETA);
    else
        recio::write(EINAUS.NDA,
                     "( 5X '==> ' A ': Berechnung mit Grenzwert cot(Theta) =' F4.1 ' (' F4.1 '°)' )", REASON,
                     COT, TETA);
}

void write_torque_warning() {
    recio::write(EINAUS.NDA,
                 "( 5X '***> Achtung: EINWIRKENDES TORSIONSMOMENT ist GRÖSSER ALS AUFNEHMBARES <***' )");
}

void write_no_data(int n) {
    // at_column gives e.g. "(5X '...')" for n = 5.
    recio::write(EINAUS.NDA, at_column(n, "'--> Es sind KEINE Angaben für eine Bewehrung vorhanden!!'"));
}

void write_insufficient(int n) {
    recio::write(EINAUS.NDA,
                 at_column(n, "'*****> Achtung: gewählte BEWEHRUNG ist NICHT AUSREICHEND <*****'"));
}

void write_given_stirrups(int n, float DB, float SW) {
    recio::write(EINAUS.NDA,
                 at_column(n, "'für gewählte Bügelbewehrung d =' F5.1 'mm im Abstand' 2P F5.1 ' cm :'"), DB,
                 SW);
}

void write_given_longitudinal(int n, float DL, float SL, float ASL) {
    // The 2P scale factor prints metres as centimetres: a spacing of 0.15 m shows as 15.0.
    if (SL < 1.0f) {
        recio::write(EINAUS.NDA,
                     at_column(n, "'für gewählte Längsbewehrung d =' F5.1 'mm im Abstand' 2P F5.1 ' cm :'"),
                     DL, SL);
    } else {
        const int JSL = NINT(SL);
        // Total area for the count form: 8 bars of 3.14e-4 m^2 give 2.513e-3 m^2, printed by 4P as
        // 25.13 cm^2.
        const float ASLV = static_cast<float>(JSL) * ASL;
        recio::write(
            EINAUS.NDA,
            at_column(n, "'für gewählte Längsbewehrung' I3 ' d =' F5.1 'mm (Asl =' 4P F6.2 ' cm^2) :'"), JSL,
            DL, ASLV);
    }
}

void write_insufficient_stirrups(int n, float ASWSW, float SWMX) {
    write_insufficient(n);
    recio::write(EINAUS.NDA, at_column(n, "'erforderliche Bügelbewehrung Asw/sw =' F6.2 ' cm^2/m'"), ASWSW);
    recio::write(EINAUS.NDA, at_column(n, "'maximaler Bügelabstand Uk/8 =' F6.3 ' m  nach Abschnitt 9.2.3'"),
                 SWMX);
}

void write_insufficient_longitudinal(int n, int nu, float ASLUK, float ASLG) {
    write_insufficient(n);
    recio::write(EINAUS.NDA, at_column(n, "'erforderliche Längsbewehrung Asl/Uk =' F6.2 ' cm^2/m'"), ASLUK);
    // The perimeter line takes its own column nu, so its text can follow the line above.
    recio::write(EINAUS.NDA, at_column(nu, "'mal Umfang Uk: Asl =' F6.2 ' cm^2'"), ASLG);
}

void write_needed_stirrup_spacing(int n, float DB, float SWM) {
    recio::write(EINAUS.NDA,
                 at_column(n, "'für Bügelbewehrung d =' F5.1 'mm: erforderlicher Abstand' 2P F5.1 ' cm'"), DB,
                 SWM);
}

void write_needed_longitudinal_spacing(int n, float DL, float SLM) {
    recio::write(EINAUS.NDA,
                 at_column(n, "'für Längsbewehrung d =' F5.1 'mm: erforderlicher Abstand' 2P F5.1 ' cm'"), DL,
                 SLM);
}

void write_plate_line(int IS, int I, float BR, float HH, float TI, float TM) {
    static const char* const OGSTUG[3] = {"Obergurt :", "    Steg :", "Untergurt:"};
    static const char* const TX[3] = {" Tog", " Tst", " Tug"};
    if (IS == 1) {
        recio::write(
            EINAUS.NDA,
            by_unit("( 5X ' b =' F6.3 ' m; h =' F6.3 ' m; It =' F11.8 ' m^4; T_Ed =' F8.3 1X A2 'm' )",
                    "( 5X ' b =' F6.3 ' m; h =' F6.3 ' m; It =' F11.8 ' m^4; T_Ed =' F9.6 1X A2 'm' )"),
            BR, HH, TI, TM, EINH.NDK);
    } else {
        recio::write(
            EINAUS.NDA,
            by_unit("( 5X A10 ' b =' F6.3 ' m; h =' F6.3 ' m; It =' F11.8 ' m^4;' A4 ' =' F8.3 1X A2 'm' )",
                    "( 5X A10 ' b =' F6.3 ' m; h =' F6.3 ' m; It =' F11.8 ' m^4;' A4 ' =' F9.6 1X A2 'm' )"),
            OGSTUG[I - 1], BR, HH, TI, TX[I - 1], TM, EINH.NDK);
    }
}

void write_plate_block(int n, float TEH, float AK, float UK, float Z, float VEDT, float TEF, float TRDM) {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, at_column(n, "'Randabstand Mitte der Torsionslängsbewehrung tef/2 =' F7.4 ' m'"), TEH);
    recio::write(NDA, at_column(n, "'Fläche Ak =' F8.5 ' m^2; Umfang Uk =' F6.3 ' m'"), AK, UK);
    recio::write(NDA,
                 at_column(n, by_unit("'mit z =' F6.3 ' m  Schubkraft VEd,i =' F8.3 1X A2 10X 'Gl.(6.27)'",
                                      "'mit z =' F6.3 ' m  Schubkraft VEd,i =' F9.6 1X A2 9X 'Gl.(6.27)'")),
                 Z, VEDT, EINH.NDK);
    recio::write(NDA, at_column(n, "'effektive Wanddicke tef =' F8.5 ' m'"), TEF);
    recio::write(
        NDA,
        at_column(n, by_unit("'aufnehmbares Torsionsmoment TRd,max =' F8.3 1X A2 'm       Gl.(6.30)'",
                             "'aufnehmbares Torsionsmoment TRd,max =' F9.6 1X A2 'm      Gl.(6.30)'")),
        TRDM, EINH.NDK);
}

int write_uk8_lines(int n, float SWMX, float SWGRT) {
    // The limit is inclusive: Uk/8 equal to SWGRT still counts as allowed.
    if (SWMX <= SWGRT) {
        recio::write(EINAUS.NDA,
                     at_column(n, "'maximaler Bügelabstand Uk/8 =' F6.3 ' m  nach Abschnitt 9.2.3'"), SWMX);
        return 0;
    }
    recio::write(EINAUS.NDA,
                 at_column(n, "'Bügelabstand Uk/8 =' F6.3 ' m nach Abschnitt 9.2.3 ist zu gross !!'"), SWMX);
    recio::write(EINAUS.NDA,
                 at_column(n, "'***> maximal zulässig nach Tabelle NA.9.1: sl,max =' F6.3 ' m <***'"), SWGRT);
    return 1;
}

void write_shear_head(int IS, float TRHA, float SHD, float DELV, float VED) {
    const int NDA = EINAUS.NDA;
    if (IS == 1)
        recio::write(NDA, "( / 28X 'Nachweis für Querkraft allein' )");
    else
        recio::write(NDA, "( / 24X 'Nachweis im Steg für Querkraft allein' )");
    recio::write(NDA, "( 5X 75('-') )");
    recio::write(NDA, "( 5X 'Trägerhöhe im Auflagerquerschnitt h =' F6.3 ' m' )", TRHA);
    recio::write(NDA, "( 5X 'statische Nutzhöhe im Auflagerquerschnitt d =' F6.3 ' m' )", SHD);
    write_load_share(DELV, VED);
}

void write_load_share(float DELV, float VED) {
    recio::write(EINAUS.NDA,
                 by_unit("( 5X 'auflagernahe Lastanteile =' F7.2 1X A2 5X 'VEd =' F7.2 1X A2 )",
                         "( 5X 'auflagernahe Lastanteile =' F9.6 1X A2 5X 'VEd =' F9.6 1X A2 )"),
                 DELV, EINH.NDK, VED, EINH.NDK);
}

void write_shear_values(float BW, float ZZ, float RHOL, float FKAP, float SIGCP, float PNED, float AC) {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, "( 5X 'bw =' F6.3 ' m   z =' F6.3 ' m   rho,l =' F7.4 '   kappa =' F6.3 )", BW, ZZ,
                 RHOL, FKAP);
    // The prestress lines appear only when sigma,cp is nonzero, which requires tendons with a
    // nonzero force.
    if (SIGCP != 0.0f) write_prestress_lines(PNED, AC);
}

void write_prestress_lines(float PNED, float AC) {
    recio::write(EINAUS.NDA, "( 5X 'Normalkraft aus Vorspannung NEd =' F10.6 ' MN' )", PNED);
    recio::write(EINAUS.NDA, "( 5X 'Betonfläche Ac =' F10.6 ' m^2' )", AC);
}

void write_stress_line(float FCK, float FCDD, float FCD02, float SIGCD) {
    const int NDA = EINAUS.NDA;
    recio::write(
        NDA, "( 5X 'fck =' F5.0 ', fcd =' F6.2 ', 0.2fcd =' F6.2 ', Sig,cd =' F7.3 ' alles in [N/mm^2]' )",
        FCK, FCDD, FCD02, SIGCD);
    recio::write(NDA,
                 "( 5X '( **> Für VRd,c ist der kleinere Wert von Sig,cd und 0.2fcd maßgebend. <** )' )");
}

int write_shear_stirrups(int n, float ASWREQ, float ASWVMI, float RFF, float RWM, float SWGR) {
    const int NDA = EINAUS.NDA;
    // Without a yield strength the block shrinks to the single no-data line at column 5.
    if (TBEW.FYD > 0.0f) {
        // n = 12 selects 12 blanks before the label; any other n selects 14.
        recio::write(NDA,
                     n == 12 ? "( 5X 'erforderliche Bügelbewehrung Asw/s =' F6.2 ' cm^2/m' 12X 'Gl.(6.8)' )"
                             : "( 5X 'erforderliche Bügelbewehrung Asw/s =' F6.2 ' cm^2/m' 14X 'Gl.(6.8)' )",
                     ASWREQ);
        recio::write(NDA,
                     n == 12 ? "( 5X 'Mindest-Bügelbewehrung   min Asw/s =' F6.2 ' cm^2/m' 12X 'Gl.(9.4)' )"
                             : "( 5X 'Mindest-Bügelbewehrung   min Asw/s =' F6.2 ' cm^2/m' 14X 'Gl.(9.4)' )",
                     ASWVMI);
        recio::write(NDA, "( 5X 'mit  min rho,w =' F4.1 '*' F4.2 ' o/oo   nach Gl.(NA.9.5a),(NA.9.5b)' )",
                     RFF, RWM);
        recio::write(NDA,
                     "( 5X '****> maximaler Bügelabstand nach Tabelle NA.9.1: sl,max =' F6.3 ' m  <****' )",
                     SWGR);
        return 4;
    }
    write_no_data(5);
    return 1;
}

int write_torsion_heading() {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, "( / 29X 'Nachweis für Torsion allein' )");
    recio::write(NDA, "( 5X 75('-') )");
    int k = 4;
    if (DIMS.NB == 8) {
        recio::write(NDA,
                     "( 5X 'Aufteilung des Torsionsmoments auf Obergurt und Steg über die Steifigkeiten' )");
        k += 1;
    } else if (DIMS.NB == 12) {
        recio::write(NDA, "( 5X 'Aufteilung des Torsionsmoments auf Obergurt, Steg und Untergurt' )");
        recio::write(NDA, "( 5X 'über die Steifigkeiten' )");
        k += 2;
    }
    recio::write(NDA, "( 5X '** vereinfachte Berechnung für Druckstrebenwinkel Theta=45°;cot(Theta)=1 **' )");
    return k;
}

void write_cracking_condition(float FCTD, float TRDC, float TOMO, float TM, float VLAG, float VRDC) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    recio::write(NDA, "( / 6X 'Bedingung für Mindestbewehrung nach Gl.(6.31) mit' )");
    recio::write(
        NDA,
        by_unit("( 6X 'Bemessungswert der Betonzugfestigkeit f_ctd =' F8.0 1X A2 '/m^2   Gl.(3.16)' )",
                "( 6X 'Bemessungswert der Betonzugfestigkeit f_ctd =' F9.3 1X A2 '/m^2  Gl.(3.16)' )"),
        FCTD, NDK);
    recio::write(NDA,
                 by_unit("( 6X 'zugehörendes Torsionsrissmoment' 7X 'TRd,c =' F8.3 1X A2 'm' )",
                         "( 6X 'zugehörendes Torsionsrissmoment' 7X 'TRd,c =' F9.6 1X A2 'm' )"),
                 TRDC, NDK);
    // All three values must be nonzero; the sum uses the plate share TM, while the line prints
    // TOMO.
    if (FCTD != 0.0f && TRDC != 0.0f && VRDC != 0.0f) {
        const float VTVC = TM / TRDC + VLAG / VRDC;
        recio::write(
            NDA,
            by_unit("( 6X '(' F7.3 '/' F7.3 ') + (' F7.2 '/' F7.2 ') =' F5.2 ' , soll < 1 sein !' )",
                    "( 6X '(' F8.6 '/' F8.6 ') + (' F8.6 '/' F8.6 ') =' F5.2 ' , soll < 1 sein !' )"),
            TOMO, TRDC, VLAG, VRDC, VTVC);
    } else {
        // Without a design tensile strength for this concrete the cracking torque is unknown.
        recio::write(NDA,
                     "( 6X '--> Gl.(6.31) nicht auswertbar: f_ctd ist für diesen Beton nicht verfügbar' )");
    }
}

namespace {
void write_slight() {
    recio::write(EINAUS.NDA,
                 "( 5X '***> Achtung: Druckstrebentragfähigkeit wird geringfügig überschritten <***' )");
}
void write_clear() {
    recio::write(EINAUS.NDA,
                 "( 5X '****> Achtung: Druckstrebentragfähigkeit wird deutlich überschritten <****' )");
    recio::write(EINAUS.NDA, "( 5X 74('*') )");
}
}  // namespace

int write_strut_note_first(float VTV) {
    const long long n = percent(VTV);
    // Example: 1.03 gives 103, which is above 102 and so "deutlich".
    if (n > 102) {
        write_clear();
        return 2;
    }
    // Compares the ratio itself: 1.004 rounds to 100 but is still above 1, so "geringfügig".
    if (VTV > 1.0f) {
        write_slight();
        return 1;
    }
    return 0;
}

int write_strut_note_final(float VTV) {
    const long long n = percent(VTV);
    // The final check uses the rounded percent alone: 1.004 gives 100 and no note, 1.01 gives 101
    // and "geringfügig", 1.04 gives 104 and "deutlich".
    if (n > 103) {
        write_clear();
        return 2;
    }
    if (n >= 101) {
        write_slight();
        return 1;
    }
    return 0;
}

}  // namespace talvor
