/*
 * Checks the support section of a fibre concrete beam with the "UHFB-Richtlinie" values (the
 * classes C130/145 to C175/190) for shear, torsion per plate and their linear interaction, and
 * returns the ratio that drives the strut post-iteration. QKT_UHFB sets the constants, builds the
 * torsion plates and makes a first pass with cot(theta) = 1; with tension steel it adds shear
 * alone, and a second pass repeats the plates with the strut inclination of shear. All steps share
 * one UhfbCheck, whose base fields are filled by the support helpers, and read the global records
 * TBEW, SICH, BEKL, EINH, DIMS and UHFB. The write_ functions run only in report mode and add the
 * number of lines they write to EINAUS.KSU, so the page state stays in step with the output.
 */
#include "checks/support_checks_uhpfrc.h"

#include <algorithm>
#include <cmath>

#include "checks/support_lines.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Design tensile strength f_ctd [N/mm^2] and minimum stirrup ratio [per mille] of C130/145, C150/165
// and C175/190.
constexpr float FC_T[3] = {3.06f, 3.34f, 3.74f};
// Both tables are indexed by BEKL.IKLS - 16, so only the classes 16, 17 and 18 reach them.
constexpr float RHOMIN[3] = {2.5f, 2.7f, 3.0f};

// Radians-to-degrees factor, with pi taken to five decimals.
const float DEG = 180.0f / 3.14159f;

// Working state of one call: the base SupportCall carries the plates, torque shares, section and
// shear values, and this type adds the fibre-specific constants and results. The FVec members hold
// at most three plates and are indexed from 1 to P.IS.
struct UhfbCheck : SupportCall {
    // Constants of the call.
    float FAK = 1, CJ = 0.5f, CRDC = 0, FKAP1 = 0.12f, FNUE = 0.525f, FNUE2 = 1, FNUE1 = 0.75f, FN1N2 = 0.75f,
          SWGRT = 0.15f, SWGRQ = 0.2f, RWM = 0, FCTD = 0, RFF = 1, FCK = 0;
    float GRF = 1;  // divisor of the resistances built on fcd and fyd, factor of the required areas
    // Per plate: fibre torsion resistances and the capacities of the given bars.
    FVec<float, 3> TRDF_L, TRDF_W, TRDSYW, TRDSYL;
    // Shear alone.
    float VRDC = 0, COTH = 0, TETA = 0, VRDF = 0, ASWV = 0, VRDM = 0, ASWVMI = 0, COT_VT = 1, TET_VT = 45;
};

// Reads only global records, so it can run once the base state exists; start_check must come first
// because set_constants overwrites nothing that start_check sets.
void set_constants(UhfbCheck& c) {
    // With unit key 2 the stresses are scaled by 1000, so the stress-based resistances come out in
    // the smaller force unit.
    c.FAK = (EINH.KEH == 2) ? 1000.0f : 1.0f;
    c.CRDC = 0.15f / SICH.SFBU;
    c.FCK = static_cast<float>(BEKL.IBW1);
    // Reduction for high strengths: for fck = 150 it gives 1.1 - 0.3 = 0.8, and FN1N2 = 0.8 * 0.75
    // = 0.6; up to fck = 50 the cap of 1 holds.
    c.FNUE2 = std::min(1.1f - c.FCK / 500.0f, 1.0f);
    c.FN1N2 = c.FNUE2 * c.FNUE1;
    const int K = BEKL.IKLS;
    // For any other class RWM and FCTD stay 0, so the minimum stirrups and the cracking torque of
    // (6.31) print as zero.
    const bool uhpfrc = K >= 16 && K <= 18;
    c.RWM = uhpfrc ? RHOMIN[K - 16] : 0.0f;
    c.FCTD = uhpfrc ? c.FAK * FC_T[K - 16] : 0.0f;
    // With tendons the minimum stirrup ratio is raised by a factor of 1.6.
    c.RFF = (DIMS.NV > 0) ? 1.6f : 1.0f;
    c.GRF = fcd_resistance_divisor();
}

// Torque split, fibre torsion resistances, reinforcement for the torque the fibres leave, strut capacity
// with tef = A/u, wall shear and the capacities of the given bars, for the strut inclination COT.
void plate_values(UhfbCheck& c, float COT) {
    const SupportPlates& P = c.P;
    const Tbew& T = TBEW;
    const float SFR = SICH.SFR;
    const float FT = UHFB.ALFT;  // f_cftd,T
    // torque_share must run first in each step, because it sets TM(I), which the fibre shares
    // below are subtracted from.
    for (int I = 1; I <= P.IS; ++I) {
        torque_share(c, I);
        // The longitudinal fibre share falls with cot(theta) and the wall share rises with it: at
        // COT = 1 both are equal, and at COT = 2 the first halves and the second doubles.
        c.TRDF_L(I) = 2.0f * FT * P.AK(I) * P.TEF1(I) / COT / SFR;
        c.TRDF_W(I) = 2.0f * FT * P.AK(I) * P.TEF1(I) * COT / SFR;
        // Only the torque the fibres cannot carry needs bars; a plate whose fibres suffice gets
        // zero.
        const float TMFL = (c.TM(I) > c.TRDF_L(I)) ? c.TM(I) - c.TRDF_L(I) : 0.0f;
        const float TMFW = (c.TM(I) > c.TRDF_W(I)) ? c.TM(I) - c.TRDF_W(I) : 0.0f;
        // Without a steel strength the required areas are not assigned and keep the values they
        // already held. The factor 1.0e4 turns m^2/m into cm^2/m.
        if (T.FYD > 0.0f) {
            c.ASWSW(I) = TMFW * 1.0e4f * c.GRF / (2.0f * T.FYD * P.AK(I) * COT);
            c.ASLUK(I) = TMFL * 1.0e4f * c.GRF / (2.0f * T.FYD * P.AK(I) / COT);
        }
        // The strut capacity uses FNUE and GRF like the bar areas, so both passes compare TM with
        // capacities for the same inclination.
        c.TRDM(I) = torsion_strut_capacity(c.FNUE, P.AK(I), P.TEF1(I), COT, c.GRF);
        wall_values(c, I);
        c.TRDSYW(I) = given_stirrup_capacity(P, I, COT);
        c.TRDSYL(I) = given_longitudinal_capacity(P, I, COT);
    }
}

// Shear alone: VEd at the distance d, VRd,c, the fibre share VRd,f, the strut inclination of (R.6.7),
// stirrups for the shear the fibres leave, VRd,max. Needs tension steel.
void shear_alone(UhfbCheck& c, Vec<float> XB, Vec<float> YBA, Vec<const float> ZV, float EG0, float EG,
                 float G2, float QOG) {
    const float SFR = SICH.SFR;
    const Tbew& T = TBEW;
    // The three calls fill VED and the section values read below (SHD, BW, RHOL, FKAP, SIGCP,
    // SIGCD, FCDD, ZZ, TRHA); their order matters, and the design shear is taken at the distance
    // d.
    shear_at_d(c, XB, YBA, EG0, EG, G2, QOG);
    prestress_stresses(c, ZV);
    shear_section(c, 0.06f);
    const float D = c.SHD;
    // (6.2a) with CRd,c = 0.15 / SFBU. The cube root expects RHOL as a ratio and FCK in N/mm^2,
    // and FAK brings the result into the chosen force unit.
    c.VRDC = (c.CRDC * c.FKAP * std::pow(100.0f * c.RHOL * c.FCK, 1.0f / 3.0f) + c.FKAP1 * c.SIGCP) * c.BW *
             D * c.FAK / SFR;

    // (R.6.7): a compressive ratio of 0.1 gives cot = 1.34, that is theta = 36.7 degrees. A
    // tensile stress lowers it, so a ratio of -0.2 gives 0.92.
    c.COTH = 1.2f + 1.4f * ratio_or_zero(c.SIGCD, c.FCDD);
    c.TETA = std::atan(1.0f / c.COTH) * DEG;
    c.VRDF = UHFB.ALFV * UHFB.ETAF * c.TRHA * c.BW / SFR;
    // Below 1 the inclination is taken as 1 (45 degrees). No upper bound is applied, so the
    // inclination grows with compression.
    if (c.COTH >= 1.0f) {
        c.COT_VT = c.COTH;
        c.TET_VT = c.TETA;
    } else {
        c.COT_VT = 1.0f;
        c.TET_VT = 45.0f;
    }
    const float COT = c.COT_VT;
    // Stirrups only carry the shear the fibres leave. With fyd = 0 the area is 0 rather than a
    // division by zero.
    c.ASWV =
        (c.VRDF < c.VED && T.FYD != 0.0f) ? (c.VED - c.VRDF) * 1.0e4f * c.GRF / (T.FYD * c.ZZ * COT) : 0.0f;
    c.VRDM = shear_strut_capacity(c.FN1N2, c.BW, c.ZZ, COT, c.GRF);
    // RWM is in per mille and BW in metres, so the result is in cm^2/m: 2.5 * 0.3 m * 10 = 7.5
    // cm^2/m, or 12 cm^2/m with tendons.
    c.ASWVMI = c.RWM * c.RFF * c.BW * 10.0f;
}

// Linear interaction of the governing plate and the shear force.
float interaction(const UhfbCheck& c) {
    // A linear sum for the governing plate II, not a sum of squares: 0.4 + 0.5 gives 0.9. A zero
    // capacity drops its term.
    return ratio_or_zero(c.TM(c.II), c.TRDM(c.II)) + ratio_or_zero(c.VLAG, c.VRDM);
}

// ---- report -----------------------------------------------------------------------------------------

void write_header(const UhfbCheck& c, float EG0, float EG, float G2, float QOG) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    const int G = write_check_head(
        "( 5X 'Nachweise auf Schub und Torsion am Auflager ' 'nach DIN EN 1992-1-1/NA:2011-01' )",
        "( 6X 3('++++  UHFB-Richtlinie  ') '++++' )", EG0, EG, G2, c.F, QOG, c.TOMO, c.VLAG,
        "( 5X 'Fliessspannung fyd =' F9.0 1X A2 '/m^2; Betonspannung fcd =' F8.0 1X A2 '/m^2' )");
    recio::write(
        NDA,
        by_unit("( 5X 'Faserwirkung: f_cftd,' 'V =' F8.2 1X A2 '/m^2; f_cftd,T =' F8.2 1X A2 '/m^2' )",
                "( 5X 'Faserwirkung: f_cftd,' 'V =' F7.3 1X A2 '/m^2; f_cftd,T =' F7.3 1X A2 '/m^2' )"),
        UHFB.ALFV, NDK, UHFB.ALFT, NDK);
    recio::write(NDA,
                 "( 5X 'Formelwerte:  c =' F5.2 ',  CRd,c =' F7.4 ',   kappa1 =' F5.2 ',     nü =' F7.4 /"
                 " 17X 'nü1 =' F7.4 ',  nü2 =' F7.4 ',    eta_f = ' F5.2 /"
                 " )",
                 c.CJ, c.CRDC, c.FKAP1, c.FNUE, c.FNUE1, c.FNUE2, UHFB.ETAF);
    // Eleven fixed lines plus the G lines that write_check_head reports.
    EINAUS.KSU += 11 + G;
}

void write_shear(const UhfbCheck& c) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    // Seventeen lines, plus two for the prestress values; the lines are reserved before writing so
    // the block does not split across pages.
    int n = 17 + (DIMS.NV > 0 ? 2 : 0);
    need_lines(n);
    write_shear_head(c.P.IS, c.TRHA, c.SHD, c.DELV, c.VED);
    write_shear_values(c.BW, c.ZZ, c.RHOL, c.FKAP, c.SIGCP, c.PNED, c.AC);
    write_stress_line(c.FCK, c.FCDD, c.FCD02, c.SIGCD);
    recio::write(
        NDA,
        by_unit("( 5X 'ohne Bewehrung aufnehmbare Querkraft VRd,c =' F8.3 1X A2 '        Gl.(6.2a)' )",
                "( 5X 'ohne Bewehrung aufnehmbare Querkraft VRd,c =' F9.6 1X A2 '       Gl.(6.2a)' )"),
        c.VRDC, NDK);
    recio::write(
        NDA,
        by_unit("( 5X 'Querkraftwiderstand der Fasern       VRd,f =' F8.3 1X A2 '        Gl.(R.6.8.3)' )",
                "( 5X 'Querkraftwiderstand der Fasern       VRd,f =' F9.6 1X A2 '       Gl.(R.6.8.3)' )"),
        c.VRDF, NDK);
    // A tensile stress that turns (R.6.7) negative gives no inclination: the line says so.
    if (c.COTH > 0.0f)
        recio::write(
            NDA, "( 5X 'Neigung der Druckstreben    cot(Theta) =' F6.3 ' (' F4.1 '°)         Gl.(R.6.7)' )",
            c.COTH, c.TETA);
    else
        recio::write(NDA, "( 5X 'Neigung der Druckstreben    cot(Theta) = entfällt' 14X 'Gl.(R.6.7)' )");
    // A limit line follows when the formula gave no positive value or when it was raised to 1.
    if (!(c.COTH > 0.0f))
        write_limit_line(c.COT_VT, c.TET_VT, "Formelwert ≤ 0");
    else if (c.COT_VT != c.COTH)
        write_limit_line(c.COT_VT, c.TET_VT);
    recio::write(NDA,
                 by_unit("( 5X 'maximale Querkrafttragfähigkeit  VRd,max =' F8.2 1X A2 10X 'Gl.(6.9)' )",
                         "( 5X 'maximale Querkrafttragfähigkeit  VRd,max =' F9.6 1X A2 9X 'Gl.(6.9)' )"),
                 c.VRDM, NDK);
    // A return of 1 means the stirrup block came out three lines shorter, so the count is
    // corrected before it is added to KSU.
    if (write_shear_stirrups(14, c.ASWV, c.ASWVMI, c.RFF, c.RWM, c.SWGRQ) == 1) n -= 3;
    EINAUS.KSU += n;
}

// The torsion report of the plates with the current inclination; the first pass adds the heading and,
// for one plate with the shear values at hand, the condition (6.31). Counts exactly the lines written.
void write_torsion(const UhfbCheck& c, int IAUS, bool conditions, float& COTT) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    const SupportPlates& P = c.P;
    const Tbew& T = TBEW;
    const int IS = P.IS;
    const bool one = IS == 1;
    // In the first pass the output COTT is reset to 1; the caller sets it back afterwards. Several
    // plates start a new page.
    if (IAUS == 0) {
        COTT = 1.0f;
        if (IS > 1) SEITNR();
        EINAUS.KSU += write_torsion_heading();
    }
    // Text column: 6 for a single rectangle, 16 when the plates are listed.
    const int NI = one ? 6 : 16;
    for (int I = 1; I <= IS; ++I) {
        const float SUMW = c.TRDSYW(I) + c.TRDF_W(I);
        const float SUML = c.TRDSYL(I) + c.TRDF_L(I);
        // With three plates, the lines each plate needs are estimated from the same conditions
        // that choose its lines below, so a plate is not split across a page break.
        if (IS == 3) {
            int KZU = 8;
            if (T.NTOB == 0) KZU += 4;
            if (c.TRDM(I) < c.TM(I)) KZU += 1;
            if (c.SWMX(I) > c.SWGRT) KZU += 1;
            if (P.ASW(I) > 0.0f) KZU += 3;
            if (P.ASL(I) > 0.0f) KZU += 3;
            if (SUMW < c.TM(I)) KZU += 3;
            if (SUML < c.TM(I)) KZU += 3;
            plate_page_break(KZU);
        }
        int k = 6;
        write_plate_line(IS, I, P.BR(I), P.HH(I), P.TI(I), c.TM(I));
        write_plate_block(NI, P.TEH(I), P.AK(I), P.UK(I), c.Z(I), c.VEDT(I), P.TEF1(I), c.TRDM(I));
        if (one && IAUS == 0 && conditions) {
            // Cracking torque of (6.31), from f_ctd and the effective wall thickness TEFF. It is
            // printed only for a single plate in the first pass, together with the shear values.
            const float TRDC = 2.0f * c.FCTD * P.AK(1) * P.TEFF(1);
            write_cracking_condition(c.FCTD, TRDC, c.TOMO, c.TM(1), c.VLAG, c.VRDC);
            k += 5;
        }
        if (c.TRDM(I) < c.TM(I)) {
            write_torque_warning();
            k += 1;
        }
        recio::write(
            NDA,
            at_column(NI, by_unit("'Torsionswiderstand  Fasern  T_Rd,fw =' F8.3 1X A2 'm      (R.6.28.6)'",
                                  "'Torsionswiderstand  Fasern  T_Rd,fw =' F9.6 1X A2 'm     (R.6.28.6)'")),
            c.TRDF_W(I), NDK);
        recio::write(
            NDA,
            at_column(NI, by_unit("'Torsionswiderstand  Fasern  T_Rd,fl =' F8.3 1X A2 'm      (R.6.28.4)'",
                                  "'Torsionswiderstand  Fasern  T_Rd,fl =' F9.6 1X A2 'm     (R.6.28.4)'")),
            c.TRDF_L(I), NDK);
        k += 2;

        if (T.NTOB == 0) {
            if (T.FYD > 0.0f) {
                // If the values cannot be printed the report ends here. This plate's lines are
                // then not added to KSU, and the caller stops on calculation_aborted().
                if (!required_printable({c.ASWSW(I), c.ASLUK(I), c.ASLG(I)})) return;
                recio::write(
                    NDA,
                    at_column(NI, "'erforderliche Bügelbewehrung Asw/sw =' F6.2 ' cm^2/m     (R.6.28.5)'"),
                    c.ASWSW(I));
                recio::write(
                    NDA,
                    at_column(NI, "'erforderliche Längsbewehrung' ' Asl/Uk =' F6.2 ' cm^2/m     (R.6.28.3)'"),
                    c.ASLUK(I));
                if (one)
                    recio::write(NDA, "( 21X 'mal Umfang ' 'Uk:   Asl =' F6.2 ' cm^2' )", c.ASLG(I));
                else
                    recio::write(NDA, "( 33X 'mal Umfang' ' Uk: Asl =' F6.2 ' cm^2' )", c.ASLG(I));
                // write_uk8_lines returns the number of extra spacing lines it wrote.
                k += 4 + write_uk8_lines(NI, c.SWMX(I), c.SWGRT);
            } else {
                write_no_data(16);
                k += 1;
            }
        }

        // Given stirrups, judged together with the fibres.
        if (T.SW(I) > 0.0f && P.ASW(I) > 0.0f) {
            write_given_stirrups(NI, T.DBU(I), T.SW(I));
            if (one) {
                recio::write(NDA,
                             by_unit("( 29X 'T_Rd,sw =' F8.3 1X A2 'm     (R.6.28.5)' )",
                                     "( 29X 'T_Rd,sw =' F9.6 1X A2 'm     (R.6.28.5)' )"),
                             c.TRDSYW(I), NDK);
                recio::write(
                    NDA,
                    by_unit("( 6X 'Torsionswiderstand Fasern  T_Rd,fw =' F8.3 1X A2 'm      (R.6.28.6)' )",
                            "( 6X 'Torsionswiderstand Fasern  T_Rd,fw =' F9.6 1X A2 'm      (R.6.28.6)' )"),
                    c.TRDF_W(I), NDK);
                recio::write(NDA,
                             by_unit("( 23X 'T_Rd,sw + T_Rd,fw =' F8.3 1X A2 'm      (R.6.28.2)' )",
                                     "( 23X 'T_Rd,sw + T_Rd,fw =' F9.6 1X A2 'm      (R.6.28.2)' )"),
                             SUMW, NDK);
                k += 4;
            } else {
                recio::write(NDA,
                             by_unit("( 44X 'T_Rd,sw =' F8.3 1X A2 'm      (R.6.28.5)' )",
                                     "( 44X 'T_Rd,sw =' F9.6 1X A2 'm     (R.6.28.5)' )"),
                             c.TRDSYW(I), NDK);
                recio::write(NDA,
                             by_unit("( 34X 'T_Rd,sw + T_Rd,fw =' F8.3 1X A2 'm      (R.6.28.2)' )",
                                     "( 34X 'T_Rd,sw + T_Rd,fw =' F9.6 1X A2 'm      (R.6.28.2)' )"),
                             SUMW, NDK);
                k += 3;
            }
            if (c.TM(I) > SUMW) {
                if (!required_printable({c.ASWSW(I)})) return;
                write_insufficient_stirrups(NI, c.ASWSW(I), c.SWMX(I));
                k += 3;
            }
        } else if (T.SW(I) == 0.0f && P.ASW(I) > 0.0f && c.ASWSW(I) != 0.0f) {
            // Bar area in m^2 times 1.0e4 over the required cm^2/m gives a spacing in metres:
            // 1.13e-4 / 5.65 * 1.0e4 = 0.2 m.
            write_needed_stirrup_spacing(NI, T.DBU(I), 1.0e4f * P.ASW(I) / c.ASWSW(I));
            k += 1;
        }

        // Given longitudinal bars, judged together with the fibres.
        if (T.SL(I) > 0.0f && P.ASL(I) > 0.0f) {
            write_given_longitudinal(NI, T.DLL(I), T.SL(I), P.ASL(I));
            if (one) {
                recio::write(NDA,
                             by_unit("( 29X 'T_Rd,sl =' F8.3 1X A2 'm    (R.6.28.3)' )",
                                     "( 29X 'T_Rd,sl =' F9.6 1X A2 'm    (R.6.28.3)' )"),
                             c.TRDSYL(I), NDK);
                recio::write(
                    NDA,
                    by_unit("( 6X 'Torsionswiderstand Fasern  T_Rd,fl =' F8.3 1X A2 'm      (R.6.28.4)' )",
                            "( 6X 'Torsionswiderstand Fasern  T_Rd,fl =' F9.6 1X A2 'm      (R.6.28.4)' )"),
                    c.TRDF_L(I), NDK);
                recio::write(NDA,
                             by_unit("( 23X 'T_Rd,sl + T_Rd,fl =' F8.3 1X A2 'm      (R.6.28.1)' )",
                                     "( 23X 'T_Rd,sl + T_Rd,fl =' F9.6 1X A2 'm      (R.6.28.1)' )"),
                             SUML, NDK);
                k += 4;
            } else {
                recio::write(NDA,
                             by_unit("( 44X 'T_Rd,sl =' F8.3 1X A2 'm      (R.6.28.3)' )",
                                     "( 44X 'T_Rd,sl =' F9.6 1X A2 'm     (R.6.28.3)' )"),
                             c.TRDSYL(I), NDK);
                recio::write(NDA,
                             by_unit("( 34X 'T_Rd,sl + T_Rd,fl =' F8.3 1X A2 'm      (R.6.28.1)' )",
                                     "( 34X 'T_Rd,sl + T_Rd,fl =' F9.6 1X A2 'm      (R.6.28.1)' )"),
                             SUML, NDK);
                k += 3;
            }
            if (c.TM(I) > SUML) {
                if (!required_printable({c.ASLUK(I), c.ASLG(I)})) return;
                write_insufficient_longitudinal(NI, one ? 21 : 33, c.ASLUK(I), c.ASLG(I));
                k += 3;
            }
        } else if (T.SL(I) == 0.0f && P.ASL(I) > 0.0f && c.ASLUK(I) != 0.0f) {
            write_needed_longitudinal_spacing(NI, T.DLL(I), 1.0e4f * P.ASL(I) / c.ASLUK(I));
            k += 1;
        }
        EINAUS.KSU += k;
    }
}

// The linear interaction of (6.29) with its three lines.
void write_interaction(const UhfbCheck& c, float VTV) {
    recio::write(EINAUS.NDA,
                 by_unit("( / 5X 'maximale Tragfähigkeit aus Verhältniswert ' 'Gl.(6.29)' /"
                         " 5X '(' F7.3 '/' F7.3 ') + (' F7.2 '/' F7.2 ') =' F5.2 ' , soll < 1 sein!' )",
                         "( / 5X 'maximale Tragfähigkeit aus Verhältniswert ' 'Gl.(6.29)' /"
                         " 5X '(' F8.6 '/' F8.6 ') + (' F8.6 '/' F8.6 ') =' F5.2 ' , soll < 1 sein!' )"),
                 c.TM(c.II), c.TRDM(c.II), c.VLAG, c.VRDM, VTV);
    EINAUS.KSU += 3;
}

// The combined block: torsion with the strut inclination of shear, and the condition on the fibre
// strengths at the support (printed only).
void write_combination(const UhfbCheck& c) {
    const int NDA = EINAUS.NDA;
    int KZU = 10;
    if (c.COT_VT != 1.0f) {
        KZU = 34;
        if (DIMS.NB == 12) KZU += 12;
        KZU += given_bar_lines(c.P.IS);
    }
    need_lines(KZU);
    recio::write(NDA, "( / 5X 'Nachweis für kombinierte Beanspruchung aus ' 'Torsion und Querkraft' )");
    recio::write(NDA, "( 5X 64('-') )");
    recio::write(NDA, "( 5X 'Wie bei der Quer' 'kraft erfolgt hier der Nachweis für Torsion' )");
    recio::write(
        NDA, "( 5X 'mit einer Neigung der Druckstreben cot(Theta) =' F6.3 ' (' F4.1 '°)        (R.6.7)' )",
        c.COT_VT, c.TET_VT);
    const float FV = UHFB.ALFV, FT = UHFB.ALFT;
    recio::write(NDA, "( / 5X 'Zusätzliche Bedingung mit f_cftd,M+N=0 am ' 'Auflager:' 17X '(R.6.8.4)' )");
    // The fibre conditions for n = 1 and n = 2 are printed only; no result depends on them.
    recio::write(NDA,
                 by_unit("( 5X 'n=1: (' F7.1 ' + ' F7.1 ') =' F7.1 ' , darf ' 'höchstens' F7.1 ' sein!' )",
                         "( 5X 'n=1: (' F8.6 ' + ' F8.6 ') =' F9.6 ' , darf ' 'höchstens' F9.6 ' sein!' )"),
                 FV, FT, FV + FT, UHFB.F_CFTD);
    recio::write(
        NDA,
        by_unit("( 5X 'n=2: SQRT(' F7.1 '^2 +' F7.1 '^2) =' F7.1 ' , darf höchstens' F7.1 ' sein!' / )",
                "( 5X 'n=2: SQRT(' F8.6 '^2 +' F8.6 '^2) =' F9.6 ' , darf höchstens' F9.6 ' sein!' / )"),
        FV, FT, std::sqrt(FV * FV + FT * FT), UHFB.F_CFTD);
    EINAUS.KSU += 10;
}

}  // namespace

void QKT_UHFB(Vec<float> XB, Vec<float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD,
              Vec<const float> FF, Vec<const float> YFA, Vec<const float> YV, Vec<const float> FV,
              Vec<const float> ZV, float EG0, float EG, float G2, const LoadFactors& F, float QOG, float TOMO,
              float& VLAG, float& TOMST, float& TRDM1, float& VRDM, float& VTV1, float& COTT, float& TRDM2,
              float& VRDMTV, float& VTV, int MAUS) {
    // start_check fills the base state, including VLAG and the report flag, before the constants
    // are set.
    UhfbCheck c;
    start_check(c, MAUS, TOMO, EG0, EG, G2, F, QOG);
    set_constants(c);
    COTT = 1.0f;
    VLAG = c.VLAG;
    if (c.report) write_header(c, EG0, EG, G2, QOG);

    // If no plates can be formed, every result is 0; TOMST and TRDM1 are touched only in report
    // mode.
    if (!support_plates(c, XB, YBA, XX, YY, XD, YD)) {
        if (c.report) TOMST = TRDM1 = 0.0f;
        COTT = VRDM = TRDM2 = VRDMTV = VTV = VTV1 = 0.0f;
        return;
    }

    // First pass: the plates with cot(theta) = 1, then shear alone.
    plate_values(c, COTT);
    // Without tension steel only torsion alone is reported, without the conditions of (6.31). VTV
    // stays 0 so that no strut post-iteration starts.
    if (!tension_steel(c, YBA, YFA, FF, YV, FV)) {
        if (c.report) {
            write_torsion(c, 0, false, COTT);
            if (calculation_aborted()) return;
            TOMST = c.TM(c.II);
            TRDM1 = c.TRDM(c.II);
        }
        VTV1 = 0.0f;
        COTT = 1.0f;
        TRDM2 = c.TRDM(c.II);
        VRDM = VRDMTV = VTV = 0.0f;
        return;
    }
    shear_alone(c, XB, YBA, ZV, EG0, EG, G2, QOG);
    COTT = c.COT_VT;
    VRDM = c.VRDM;
    VTV = interaction(c);
    // This is the first pass's ratio; it is set in silent mode too, because the strut
    // post-iteration reads both.
    VTV1 = VTV;  // the first pass's ratio, also in silent mode: the strut post-iteration reads both

    if (c.report) {
        write_shear(c);
        // This call resets COTT to 1, which is why COTT is assigned again below.
        write_torsion(c, 0, true, COTT);
        if (calculation_aborted()) return;
        write_interaction(c, VTV);
        EINAUS.KSU += write_strut_note_first(VTV);
        TOMST = c.TM(c.II);
        TRDM1 = c.TRDM(c.II);
        // Torsion takes the strut inclination of shear; with cot(theta) = 1 that check is made already.
        COTT = c.COT_VT;
        write_combination(c);
        // With cot(theta) = 1 the second pass would repeat the first, so the report stops here. In
        // silent mode the second pass still runs and gives the first pass's values again.
        if (COTT == 1.0f) {
            recio::write(
                EINAUS.NDA,
                "( 5X '*****>  Der Nachweis für cot(Theta)=1. (45°)' ' ist bereits erfolgt.  <*****' )");
            TRDM2 = TRDM1;
            VRDMTV = VRDM;
            return;
        }
    }

    // Second pass with the strut inclination of shear.
    plate_values(c, COTT);
    if (c.report) write_torsion(c, 1, false, COTT);
    // This is checked in both modes, though only the report can end it.
    if (calculation_aborted()) return;
    VTV = interaction(c);
    TRDM2 = c.TRDM(c.II);
    VRDMTV = c.VRDM;
    // Silent mode returns with the second pass's VTV, TRDM2 and VRDMTV and writes nothing more.
    if (!c.report) return;
    write_interaction(c, VTV);
    EINAUS.KSU += write_strut_note_final(VTV);
}

}  // namespace talvor
