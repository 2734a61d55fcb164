/*
 * Runs the support check for shear and torsion after DIN 1045-1 for one call of SCHUTO, and can
 * also write its report. SCHUTO fills one DinCheck step by step. First come the constants and the
 * torsion plates. A first torsion pass uses cot(theta) = 1, and shear alone then yields an
 * inclination. The combined wall shear yields a second inclination, and a second torsion pass uses
 * it. Each step reads fields that the one before it set, so the order of calls is fixed. Each
 * report writer reads the same DinCheck and adds the lines it wrote to EINAUS.KSU.
 */
#include "checks/support_checks_din.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "checks/support_lines.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// fck [N/mm^2] of the standard classes and their minimum shear reinforcement ratio [per mille].
constexpr float CKL[15] = {12, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70, 80, 90, 100};
// Matched to CKL by index: set_constants looks fck up by exact equality, so fck 30 gives 0.93,
// while a value not in CKL, such as 32, leaves the ratio at 0.
constexpr float RHOMIN[15] = {0.51f, 0.61f, 0.70f, 0.83f, 0.93f, 1.02f, 1.12f, 1.21f,
                              1.31f, 1.34f, 1.41f, 1.47f, 1.54f, 1.60f, 1.66f};

// Strut inclination of Gl.(73) for a shear force VE against VRd,c, limited to 0.58 .. 3.
struct Strut {
    bool shown = false;   // the formula has a value (VE neither 0 nor equal to VRC)
    bool valid = false;   // ... and an inclination: VE above VRC and a positive cot(theta)
    bool within = false;  // VE does not exceed VRC: the formula gives no inclination
    // Raw value of Gl.(73); it is only meaningful when shown is set.
    float COTH = 0.0f;
    // Defaults to the lower limit, so a Strut that was never computed still carries a usable
    // inclination.
    float COT = 0.58f;
};

// Example with NUM = 1.2 and VRC = 100: VE = 200 gives COTH = 1.2/(1 - 0.5) = 2.4, used as is. VE
// = 120 gives 7.2, which is cut to 3. VE = 50 gives -1.2: shown but not valid, and COT is 0.58.
Strut strut_inclination(float NUM, float VRC, float VE) {
    Strut s;
    // VE = 0 would divide by zero in VRC / VE, and VE = VRC would make the denominator zero, so
    // neither computes COTH.
    s.shown = VE != 0.0f && VE != VRC;
    s.within = VE <= VRC;
    if (s.shown) s.COTH = NUM / (1.0f - VRC / VE);
    // Both conditions are needed: a VE below VRC gives a negative COTH, and a VE above VRC can
    // still give a negative COTH through a negative NUM.
    s.valid = s.shown && VE > VRC && s.COTH > 0.0f;
    // With no shear beyond VRd,c (also none at all) the struts take the lower limit.
    if (VE <= VRC || s.COTH < 0.58f)
        s.COT = 0.58f;
    else if (s.COTH > 3.0f)
        s.COT = 3.0f;
    else
        s.COT = s.COTH;
    return s;
}

// Defaults of the constants; FCC, SWGRT, RWM, RFF and GRF are replaced by set_constants. CJ, ETA1,
// ALFAC and ALFACR stay fixed and are printed by write_header.
struct DinCheck : SupportCall {
    // Constants of the call.
    float CJ = 0.5f, ETA1 = 1.0f, ALFAC = 0.75f, ALFACR = 0.525f, FCC = 0, SWGRT = 0.3f, RWM = 0, RFF = 1;
    float GRF = 1;  // divisor of the resistances built on fcd and fyd, factor of the required areas
    // Shear alone and combined.
    float FAK = 1, VRDCT = 0, VRDC = 0, ASWV = 0, SWGRV = 0, ASWVMI = 0, VRDM = 0;
    // Set by shear_alone, read by write_shear.
    Strut shear;
    float VEDV = 0, VEDTV = 0, VRTV = 0, ASWTV = 0, VRDMTV = 0;
    // Set by combination; its COT drives the second torsion pass.
    Strut comb;
};

// Must run before any computation, because FCC, SWGRT, RWM, RFF and GRF enter every resistance and
// required area.
void set_constants(DinCheck& c) {
    // fck is the negated WERK.BETR; with EINH.KEH == 2 it is divided by 1000, so that for example
    // 30000 becomes 30 before the table lookup.
    c.FCC = -WERK.BETR;
    if (EINH.KEH == 2) c.FCC /= 1000.0f;
    // The stirrup spacing limit drops from 0.3 to 0.2 above fck 50.
    c.SWGRT = (c.FCC > 50.0f) ? 0.2f : 0.3f;
    c.RWM = 0.0f;
    for (int I = 0; I < 15; ++I)
        if (CKL[I] == c.FCC) c.RWM = RHOMIN[I];
    // The minimum shear reinforcement ratio is raised by 1.6 when DIMS.NV > 0, the same count that
    // shear_alone sums ZV over.
    c.RFF = (DIMS.NV > 0) ? 1.6f : 1.0f;
    c.GRF = fcd_resistance_divisor();
}

// Torque split, required torsion reinforcement, TRd,max Gl.(93) and the wall shear Gl.(89) of every plate
// for the strut inclination COT. Without a design yield stress nothing is designed.
void plate_values(DinCheck& c, float COT) {
    const SupportPlates& P = c.P;
    const Tbew& T = TBEW;
    for (int I = 1; I <= P.IS; ++I) {
        torque_share(c, I);
        // Reset first, so that with no design yield stress the second pass does not keep areas
        // from the first.
        c.ASWSW(I) = c.ASLUK(I) = 0.0f;
        if (T.FYD > 0.0f) {
            // COT divides the stirrup area but multiplies the longitudinal area in the next line,
            // so a steeper cot(theta) trades stirrups for longitudinal bars. Example: TM = 0.1,
            // GRF = 1, FYD = 435, AK = 0.2, COT = 1 gives 1000/174 = 5.75 for both.
            c.ASWSW(I) = c.TM(I) * 1.0e4f * c.GRF / (2.0f * T.FYD * P.AK(I) * COT);
            c.ASLUK(I) = c.TM(I) * 1.0e4f * c.GRF / (2.0f * T.FYD * P.AK(I) / COT);
        }
        c.TRDM(I) = torsion_strut_capacity(c.ALFACR, P.AK(I), P.TEFF(I), COT, c.GRF);
        wall_values(c, I);
    }
}

// Shear alone: VEd at the distance d, VRd,ct, VRd,c, the strut inclination, stirrups, VRd,max.
void shear_alone(DinCheck& c, Vec<float> XB, Vec<float> YBA, Vec<const float> ZV, float EG0, float EG,
                 float G2, float QOG) {
    const float SFR = SICH.SFR;
    const Tbew& T = TBEW;
    // Sets VED and the section values that the formulas below use.
    shear_at_d(c, XB, YBA, EG0, EG, G2, QOG);

    // Compression negative here (and no negative zero without prestress).
    c.PNED = 0.0f;
    // Sums the first DIMS.NV entries of ZV; with no entries PNED stays 0.
    for (int I = 1; I <= DIMS.NV; ++I) c.PNED += ZV(I);
    // The guard gives a plain 0 rather than -0/AC when there is no force.
    c.SIGCD = (c.PNED != 0.0f) ? -c.PNED / c.AC : 0.0f;
    c.FCDD = stress_ratio_strength();
    c.FAK = 1.0f;
    // In this unit mode the stresses are scaled down by 1000 for the formulas in N/mm^2, and FAK
    // scales the resistances back up by the same 1000.
    if (EINH.KEH == 2) {
        c.FCDD /= 1000.0f;
        c.SIGCD /= 1000.0f;
        c.PNED /= 1000.0f;
        c.FAK = 1000.0f;
    }

    shear_section(c, 0.02f);
    const float D = c.SHD;
    const float THIRD = 1.0f / 3.0f;
    // VRd,ct Gl.(70); the prestress term -0.12*SIGCD raises the resistance, because SIGCD is
    // negative in compression.
    c.VRDCT =
        (0.15f / SICH.SFBU * c.ETA1 * c.FKAP * std::pow(100.0f * c.RHOL * c.FCC, THIRD) - 0.12f * c.SIGCD) *
        c.BW * D * c.FAK / SFR;
    // SIGR enters the inclination numerator and VRd,c with opposite signs, through -1.4 and +1.2.
    const float SIGR = ratio_or_zero(c.SIGCD, c.FCDD);
    c.VRDC =
        c.CJ * 0.48f * c.ETA1 * std::pow(c.FCC, THIRD) * (1.0f + 1.2f * SIGR) * c.BW * c.ZZ * c.FAK / SFR;
    c.shear = strut_inclination(1.2f - 1.4f * SIGR, c.VRDC, c.VED);
    const float COT = c.shear.COT;
    // With no design yield stress the required area is 0 rather than a division by zero.
    c.ASWV = (T.FYD > 0.0f) ? c.VED * 1.0e4f * c.GRF / (T.FYD * c.ZZ * COT) : 0.0f;
    c.VRDM = shear_strut_capacity(c.ALFAC, c.BW, c.ZZ, COT, c.GRF);
    c.SWGRV = shear_stirrup_spacing(c.VED, c.VRDM, c.SWGRT);
    // Example: RWM 0.93 per mille, RFF 1 and BW 0.3 m give 2.79, which is 0.93/1000 times 0.3
    // times 10^4.
    c.ASWVMI = c.RWM * c.RFF * c.BW * 10.0f;
}

// Combined torsion and shear: wall shear of the governing plate, VRd,c with teff for bw, the new strut
// inclination, stirrups and VRd,max.
void combination(DinCheck& c) {
    const float SFR = SICH.SFR;
    const Tbew& T = TBEW;
    // Only the governing plate II is combined with the shear.
    const float TEF = c.P.TEFF(c.II);
    // Part of the shear over the wall thickness: VED 200, TEF 0.1 and BW 0.4 give 50.
    c.VEDV = c.VED * TEF / c.BW;
    c.VEDTV = c.VEDV + c.VEDT(c.II);
    const float SIGR = ratio_or_zero(c.SIGCD, c.FCDD);
    // VRd,c of shear_alone with TEF in place of BW; FAK, SIGCD and FCDD must already be set there.
    c.VRTV = c.CJ * 0.48f * c.ETA1 * std::pow(c.FCC, 1.0f / 3.0f) * (1.0f + 1.2f * SIGR) * TEF * c.ZZ *
             c.FAK / SFR;
    c.comb = strut_inclination(1.2f - 1.4f * SIGR, c.VRTV, c.VEDTV);
    const float COT = c.comb.COT;
    // Formed from VED, as ASWV is, so it differs from ASWV only through the combined COT.
    c.ASWTV = (T.FYD > 0.0f) ? c.VED * 1.0e4f * c.GRF / (T.FYD * c.ZZ * COT) : 0.0f;
    c.VRDMTV = shear_strut_capacity(c.ALFAC, c.BW, c.ZZ, COT, c.GRF);
    // Overwrites the SWGRV of shear_alone; SCHUTO calls write_shear before combination, so the
    // shear-alone block still prints the first value.
    c.SWGRV = shear_stirrup_spacing(c.VED, c.VRDMTV, c.SWGRT);
}

// ---- report -----------------------------------------------------------------------------------------

void write_header(const DinCheck& c, float EG0, float EG, float G2, float QOG) {
    const int G = write_check_head(
        "( 8X 'Nachweise auf Schub und Torsion am Auflager ' 'nach DIN 1045-1:2008-08' )", "( 5X 74('+') )",
        EG0, EG, G2, c.F, QOG, c.TOMO, c.VLAG,
        "( 5X 'Fliessspannung fyd =' 1P E11.4 1X A2 '/m^2; Betonspannung fcd =' 0P F7.0 1X A2 '/m^2' )");
    recio::write(
        EINAUS.NDA,
        "( 5X 'Formelwerte: alfa,c =' F5.2 '  alfa,c,red =' F7.4 '   cj =' F5.2 '   Eta1 =' F5.2 / )",
        c.ALFAC, c.ALFACR, c.CJ, c.ETA1);
    // 9 fixed lines plus the G lines that write_check_head reports for its own block.
    EINAUS.KSU += 9 + G;
}

// The plate reports with the current inclination; the first pass adds the split texts and the 45-degree
// line. Counts the lines as written.
void write_torsion(const DinCheck& c, int IAUS, float COT) {
    static const char* const OGSTUG[3] = {"Obergurt :", "    Steg :", "Untergurt:"};
    static const char* const TX[3] = {" Tog", " Tst", " Tug"};
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    const SupportPlates& P = c.P;
    const Tbew& T = TBEW;
    const int IS = P.IS;
    const bool one = IS == 1;
    // IAUS 0 marks the first pass, whose extra texts depend on DIMS.NB: 8 adds two lines and 12
    // adds three.
    if (IAUS == 0) {
        int k = 1;
        if (DIMS.NB == 8) {
            recio::write(
                NDA,
                "( 5X 'Aufteilung des Torsionsmoments' ' auf Obergurt und Steg über die Steifigkeiten' )");
            recio::write(NDA, "( 5X 75('-') )");
            k += 2;
        } else if (DIMS.NB == 12) {
            recio::write(NDA, "( 5X 'Aufteilung des Torsionsmoments' ' auf Obergurt, Steg und Untergurt' )");
            recio::write(NDA, "( 5X 'über die Steifigkeiten' )");
            recio::write(NDA, "( 5X 75('-') )");
            k += 3;
        }
        recio::write(
            NDA, "( 5X '** vereinfachte Berechnung für Druckstreben' 'winkel Theta=45°;cot(Theta)=1 **' )");
        EINAUS.KSU += k;
    }
    // A single plate is printed at column 6, several plates at 16 below their plate line.
    const int NI = one ? 6 : 16;
    for (int I = 1; I <= IS; ++I) {
        if (one)
            recio::write(
                NDA,
                by_unit("( 5X ' b =' F6.3 ' m; h =' F6.3 ' m; It =' F11.8 ' m^4;' A4 ' =' F8.3 1X A2 'm' )",
                        "( 5X ' b =' F6.3 ' m; h =' F6.3 ' m; It =' F11.8 ' m^4;' A4 ' =' F9.6 1X A2 'm' )"),
                P.BR(I), P.HH(I), P.TI(I), TX[I - 1], c.TM(I), NDK);
        else
            recio::write(
                NDA,
                by_unit(
                    "( 5X A10 ' b =' F6.3 ' m; h =' F6.3 ' m; It =' F11.8 ' m^4;' A4 ' =' F8.3 1X A2 'm' )",
                    "( 5X A10 ' b =' F6.3 ' m; h =' F6.3 ' m; It =' F11.8 ' m^4;' A4 ' =' F9.6 1X A2 'm' )"),
                OGSTUG[I - 1], P.BR(I), P.HH(I), P.TI(I), TX[I - 1], c.TM(I), NDK);
        recio::write(NDA,
                     at_column(NI, "'Randabstand Mitte der Torsionslängsbewehrung teff' '/2 =' F7.4 ' m'"),
                     P.TEH(I));
        recio::write(NDA, at_column(NI, "'Fläche Ak =' F8.5 ' m^2; Umfang' ' Uk =' F6.3 ' m'"), P.AK(I),
                     P.UK(I));
        recio::write(
            NDA,
            at_column(NI, by_unit("'mit z =' F6.3 ' m  Schubkraft ' 'VEd,T =' F7.2 1X A2 7X 'DIN Gl.(89)'",
                                  "'mit z =' F6.3 ' m  Schubkraft ' 'VEd,T =' F9.6 1X A2 5X 'DIN Gl.(89)'")),
            c.Z(I), c.VEDT(I), NDK);
        recio::write(NDA, at_column(NI, "'effektive ' 'Wanddicke teff =' F8.5 ' m'"), P.TEFF(I));
        recio::write(
            NDA,
            at_column(NI, by_unit("'aufnehmbares Torsions' 'moment TRd,max =' F8.3 1X A2 'm   DIN Gl.(93)'",
                                  "'aufnehmbares Torsions' 'moment TRd,max =' F9.6 1X A2 'm  DIN Gl.(93)'")),
            c.TRDM(I), NDK);
        // The six lines above: the plate line and five value lines.
        int k = 6;
        if (c.TRDM(I) < c.TM(I)) {
            write_torque_warning();
            k += 1;
        }

        // The required reinforcement, always; without a design yield stress there is none to design, and
        // the given bars have no capacity.
        const bool fyd = T.FYD > 0.0f;
        if (fyd) {
            // When required_printable refuses the areas, the function returns at once, before this
            // plate's k is added to KSU.
            if (!required_printable({c.ASWSW(I), c.ASLUK(I), c.ASLG(I)})) return;
            recio::write(NDA,
                         at_column(NI, "'erforderliche Bügelbewehrung Asw/sw =' F6.2 ' cm^2/m  DIN Gl.(91)'"),
                         c.ASWSW(I));
            recio::write(
                NDA, at_column(NI, "'erforderliche Längs' 'bewehrung Asl/Uk =' F6.2 ' cm^2/m  DIN Gl.(92)'"),
                c.ASLUK(I));
            recio::write(NDA, at_column(one ? 23 : 33, "'mal Umfang Uk: Asl =' F6.2 ' cm^2'"), c.ASLG(I));
            k += 3;
        } else {
            write_no_data(16);
            k += 1;
        }
        // Uk/8 is compared with the Table 31 limit set from fck; beyond it, a second line prints
        // the limit itself.
        if (c.SWMX(I) <= c.SWGRT) {
            recio::write(NDA, at_column(NI, "'maximaler Bügelabstand Uk/8 =' F6.3 ' m' 15X 'DIN 13.2.4'"),
                         c.SWMX(I));
            k += 1;
        } else {
            recio::write(
                NDA, at_column(NI, "'Bügelabstand Uk/8 =' F6.3 ' m' ' nach DIN 13.2.4 ' 'ist zu gross !!'"),
                c.SWMX(I));
            recio::write(
                NDA,
                at_column(NI, one ? "'***> maximal zulässig nach DIN ' 'Tabelle 31: sw =' F6.3 ' m <***'"
                                  : "'***> maximal zulässig nach DIN ' 'Tabelle 31: sw =' F6.3 ' m  <***'"),
                c.SWGRT);
            k += 2;
        }

        if (fyd && T.SW(I) > 0.0f && P.ASW(I) > 0.0f) {
            // Depends on COT, so the two passes can report different TRd,sy for the same bars.
            const float TRDSYW = given_stirrup_capacity(P, I, COT);
            write_given_stirrups(NI, T.DBU(I), T.SW(I));
            recio::write(NDA,
                         one ? by_unit("( 29X 'TRd,sy =' 0P F8.3 1X A2 'm  DIN Gl.(91)' )",
                                       "( 35X 'TRd,sy =' 0P F9.6 1X A2 'm  DIN Gl.(91)' )")
                             : by_unit("( 45X 'TRd,sy =' 0P F8.3 1X A2 'm  DIN Gl.(91)' )",
                                       "( 45X 'TRd,sy =' 0P F9.6 1X A2 'm  DIN Gl.(91)' )"),
                         TRDSYW, NDK);
            k += 2;
            if (c.TM(I) > TRDSYW) {
                write_insufficient(NI);
                k += 1;
            }
        } else if (fyd && T.SW(I) == 0.0f && P.ASW(I) > 0.0f && c.ASWSW(I) != 0.0f) {
            // Spacing that gives exactly the required area: the bar area times 10^4 over Asw/sw.
            write_needed_stirrup_spacing(NI, T.DBU(I), P.ASW(I) * 1.0e4f / c.ASWSW(I));
            k += 1;
        }

        if (fyd && T.SL(I) > 0.0f && P.ASL(I) > 0.0f) {
            const float TRDSYL = given_longitudinal_capacity(P, I, COT);
            write_given_longitudinal(NI, T.DLL(I), T.SL(I), P.ASL(I));
            recio::write(NDA,
                         one ? by_unit("( 29X 'TRd,sy =' 0P F8.3 1X A2 'm  DIN Gl.(92)' )",
                                       "( 35X 'TRd,sy =' 0P F9.6 1X A2 'm  DIN Gl.(92)' )")
                             : by_unit("( 45X 'TRd,sy =' 0P F8.3 1X A2 'm  DIN Gl.(92)' )",
                                       "( 45X 'TRd,sy =' 0P F9.6 1X A2 'm  DIN Gl.(92)' )"),
                         TRDSYL, NDK);
            k += 2;
            if (c.TM(I) > TRDSYL) {
                write_insufficient(NI);
                k += 1;
            }
        } else if (fyd && T.SL(I) == 0.0f && P.ASL(I) > 0.0f && c.ASLUK(I) != 0.0f) {
            write_needed_longitudinal_spacing(NI, T.DLL(I), P.ASL(I) * 1.0e4f / c.ASLUK(I));
            k += 1;
        }
        // Each plate adds its own count, so the total follows which of the branches ran.
        EINAUS.KSU += k;
    }
}

// VRd,c, cot(theta) and VRd,max, in the form with the limit line when the inclination is limited or taken
// in place of the formula's; VE names the acting shear force ("VEd", "VEd,T+V").
void write_strut_lines(float VRC, const Strut& s, float VRDMAX, std::string_view VE) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    recio::write(NDA,
                 by_unit("( 5X 'aufnehmbare Querkraft VRd,c =' F7.2 1X A2 20X 'DIN ' 'Gl.(74)' )",
                         "( 5X 'aufnehmbare Querkraft VRd,c =' F9.6 1X A2 18X 'DIN ' 'Gl.(74)' )"),
                 VRC, NDK);
    // Where VEd does not exceed VRd,c, or the formula turns negative, it gives no inclination: the line
    // says so, and the limit line gives the inclination used and why.
    if (s.valid)
        recio::write(NDA, "( 5X 'Neigung der Druckstreben   cot(Theta) =' F6.3 14X 'DIN Gl.(73)' )", s.COTH);
    else if (s.shown)
        recio::write(NDA, "( 5X 'Neigung der Druckstreben   cot(Theta) = entfällt' 11X 'DIN Gl.(73)' )");
    // within means VE does not exceed VRC; otherwise the formula value came out at 0 or below.
    if (!s.valid)
        recio::write(NDA, "( 5X '==> ' A ': Berechnung mit Grenzwert cot(Theta) =' F6.3 )",
                     s.within ? std::string(VE) + " ≤ VRd,c" : std::string("Formelwert ≤ 0"), s.COT);
    else if (s.COT != s.COTH)
        recio::write(NDA, "( 5X '==> Grenzwert überschritten! ' 'weitere Berechnung mit cot(Theta) =' F6.3 )",
                     s.COT);
    recio::write(
        NDA,
        by_unit("( 5X 'maximale Querkrafttragfähig' 'keit VRd,max =' F9.3 1X A2 '      DIN Gl.(76)' )",
                "( 5X 'maximale Querkrafttragfähig' 'keit VRd,max =' F9.6 1X A2 '      DIN Gl.(76)' )"),
        VRDMAX, NDK);
}

// The four stirrup lines; without a design yield stress the required area gives way to the line on
// missing reinforcement data.
void write_stirrups(const DinCheck& c, float ASWREQ) {
    const int NDA = EINAUS.NDA;
    // The required area is printed only when FYD > 0, matching the zero that shear_alone and
    // combination store when there is none.
    if (TBEW.FYD > 0.0f)
        recio::write(NDA, "( 5X 'erforderliche Bügelbewehrung Asw/sw =' F6.2 ' cm^2/m' 9X 'DIN Gl.(75)' )",
                     ASWREQ);
    else
        write_no_data(5);
    recio::write(NDA, "( 5X 'Mindest-Bügelbewehrung   min Asw/sw ' '=' F6.2 ' cm^2/m' 9X 'DIN Gl.(151)' )",
                 c.ASWVMI);
    recio::write(NDA, "( 5X 'mit  min rho,w =' F4.1 '*' F4.2 ' o/oo   nach DIN 13.2.3(5) und Tab. 29' )",
                 c.RFF, c.RWM);
    recio::write(NDA, "( 5X '****> maximaler Bügelabstand nach DIN Tabelle 31: sw =' F6.3 ' m  <****' )",
                 c.SWGRV);
}

// Prints the terms that quadratic_interaction combined into VTV; it adds nothing to KSU, so each
// caller counts its three lines.
void write_interaction(const DinCheck& c, float VRDMAX, float VTV) {
    recio::write(EINAUS.NDA,
                 by_unit("( / 5X 'maximale Tragfähigkeit aus Verhältniswert DIN Gl.' '(94)' /"
                         " 5X '(' F7.3 '/' F7.3 ')^2 + (' F7.2 '/' F7.2 ')^2 ' '=' F5.2 ' soll < 1 !' )",
                         "( / 5X 'maximale Tragfähigkeit aus Verhältniswert DIN Gl.' '(94)' /"
                         " 5X '(' F8.6 '/' F8.6 ')^2 + (' F8.6 '/' F8.6 ')^2 ' '=' F5.2 ' soll < 1 !' )"),
                 c.TM(c.II), c.TRDM(c.II), c.VLAG, VRDMAX, VTV);
}

void write_shear(const DinCheck& c, float VTV) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    // One count serves both need_lines, before the block, and KSU, after it; it is larger when
    // DIMS.NV > 0.
    const int n = (DIMS.NV > 0) ? 21 : 19;
    need_lines(n);
    if (c.P.IS == 1) {
        recio::write(NDA, "( / 5X 'Nachweis für Querkraft allein' )");
        recio::write(NDA, "( 5X 29('-') )");
    } else {
        recio::write(NDA, "( / 5X 'Nachweis im Steg für Querkraft allein' )");
        recio::write(NDA, "( 5X 37('-') )");
    }
    recio::write(NDA, "( 5X 'Trägerhöhe im Auflagerquerschnitt h =' F6.3 ' m' )", c.TRHA);
    recio::write(NDA, "( 5X 'statische Nutzhöhe im Auflagerquerschnitt d =' F6.3 ' m' )", c.SHD);
    write_load_share(c.DELV, c.VED);
    recio::write(NDA, "( 5X 'bw =' F6.3 ' m   z =' F6.3 ' m   rho,l =' F7.4 '   kappa =' F6.3 )", c.BW, c.ZZ,
                 c.RHOL, c.FKAP);
    // SIGCD is nonzero exactly when PNED is, by the guard in shear_alone.
    if (c.SIGCD != 0.0f) write_prestress_lines(c.PNED, c.AC);
    recio::write(NDA, "( 5X 'fck =' F5.0 '   Sig,cd =' F7.3 '   fcd =' F7.3 ' alles in [N/mm^2]' )", c.FCC,
                 c.SIGCD, c.FCDD);
    recio::write(
        NDA,
        by_unit("( 5X 'ohne Bewehrung aufnehmbare Querkraft VRd,ct =' F7.2 1X A2 '    DIN Gl.(70)' )",
                "( 5X 'ohne Bewehrung aufnehmbare Querkraft VRd,ct =' F9.6 1X A2 '    DIN Gl.(70)' )"),
        c.VRDCT, NDK);
    write_strut_lines(c.VRDC, c.shear, c.VRDM, "VEd");
    write_stirrups(c, c.ASWV);
    write_interaction(c, c.VRDM, VTV);
    EINAUS.KSU += n;
    write_strut_note_first(VTV);
}

void write_combination(const DinCheck& c) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    // Lines reserved for the combination block; the three-part split of DIMS.NB == 12 and the
    // given bars add to it.
    int KZU = 39;
    if (DIMS.NB == 12) KZU += 10;
    KZU += given_bar_lines(c.P.IS);
    need_lines(KZU);
    recio::write(NDA, "( / 5X 'Nachweis für kombinierte Beanspruchnung aus Torsion' ' und Querkraft' )");
    recio::write(NDA, "( 5X 65('-') )");
    recio::write(NDA, "( 5X 'effektive ' 'Wanddicke teff =' F8.5 ' m;  Breite bw =' F6.3 ' m' )",
                 c.P.TEFF(c.II), c.BW);
    // The blank line, the title, the rule and the teff line.
    EINAUS.KSU += 4;
    recio::write(NDA,
                 by_unit("( 5X 'anteilige Schubkraft aus Torsion VEd,T =  ' F8.2 1X A2 6X 'DIN Gl.(89)' )",
                         "( 5X 'anteilige Schubkraft aus Torsion VEd,T =  ' F9.6 1X A2 5X 'DIN Gl.(89)' )"),
                 c.VEDT(c.II), NDK);
    recio::write(
        NDA,
        by_unit("( 5X 'anteilige Schubkraft aus Quer' 'kraft VEd,V =' F8.2 1X A2 6X 'DIN Gl.(90)' )",
                "( 5X 'anteilige Schubkraft aus Quer' 'kraft VEd,V =' F9.6 1X A2 5X 'DIN Gl.(90)' )"),
        c.VEDV, NDK);
    recio::write(NDA,
                 by_unit("( 19X 'gesamte Schubkraft VEd,T+V =' F8.2 1X A2 6X 'DIN Gl.(90)' )",
                         "( 19X 'gesamte Schubkraft VEd,T+V =' F9.6 1X A2 5X 'DIN Gl.(90)' )"),
                 c.VEDTV, NDK);
    write_strut_lines(c.VRTV, c.comb, c.VRDMTV, "VEd,T+V");
    write_stirrups(c, c.ASWTV);
    recio::write(
        NDA, "( / 5X '*** Nachweise für Torsion mit dem gerade ' 'ermittelten cot(Theta) =' F6.3 ' ***' )",
        c.comb.COT);
    // The remaining lines of the combination block, including the closing line with the combined
    // cot(theta).
    EINAUS.KSU += 12;
}

}  // namespace

void SCHUTO(Vec<float> XB, Vec<float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD,
            Vec<const float> FF, Vec<const float> YFA, Vec<const float> YV, Vec<const float> FV,
            Vec<const float> ZV, float EG0, float EG, float G2, const LoadFactors& F, float QOG, float TOMO,
            float& VLAG, float& TOMST, float& TRDM1, float& VRDM, float& VTV1, float& COTT, float& TRDM2,
            float& VRDMTV, float& VTV, int MAUS) {
    DinCheck c;
    start_check(c, MAUS, TOMO, EG0, EG, G2, F, QOG);
    set_constants(c);
    // Also the inclination that the first torsion pass uses.
    COTT = 1.0f;
    VLAG = c.VLAG;
    if (c.report) write_header(c, EG0, EG, G2, QOG);

    // With no plates, every result is zeroed; TOMST, TRDM1 and TRDM2 are written only in report
    // mode.
    if (!support_plates(c, XB, YBA, XX, YY, XD, YD)) {
        if (c.report) TOMST = TRDM1 = TRDM2 = 0.0f;
        COTT = VRDM = VRDMTV = VTV = VTV1 = 0.0f;
        return;
    }

    // First pass: torsion with cot(theta) = 1, reported before shear.
    plate_values(c, COTT);
    if (c.report) write_torsion(c, 0, COTT);
    // Checked after the report, since writing the report can trigger the abort.
    if (calculation_aborted()) return;

    if (!tension_steel(c, YBA, YFA, FF, YV, FV)) {
        // No effective depth: shear and the interactions are not checked.
        if (c.report) {
            // Torsion alone is still returned in report mode; the shear outputs are zeroed below.
            TOMST = c.TM(c.II);
            TRDM1 = TRDM2 = c.TRDM(c.II);
        }
        VTV1 = 0.0f;
        VRDM = VRDMTV = VTV = 0.0f;
        return;
    }
    shear_alone(c, XB, YBA, ZV, EG0, EG, G2, QOG);
    COTT = c.shear.COT;
    VRDM = c.VRDM;
    // The first ratio uses VRd,max of shear alone.
    VTV = quadratic_interaction(c, c.VRDM);
    VTV1 = VTV;  // the first pass's ratio, also in silent mode: the strut post-iteration reads both
    if (c.report) {
        write_shear(c, VTV);
        TOMST = c.TM(c.II);
        TRDM1 = c.TRDM(c.II);
    }

    // Must follow shear_alone, whose VED, BW, ZZ, SIGCD, FCDD and FAK it reads, and must follow
    // write_shear, whose SWGRV it overwrites.
    combination(c);
    COTT = c.comb.COT;
    VRDMTV = c.VRDMTV;
    if (c.report) write_combination(c);

    // Second pass with the combined inclination.
    plate_values(c, COTT);
    if (c.report) write_torsion(c, 1, COTT);
    if (calculation_aborted()) return;
    // The second ratio uses VRd,max of the combination.
    VTV = quadratic_interaction(c, c.VRDMTV);
    // Silent mode stops here, so TRDM2 keeps the caller's value.
    if (!c.report) return;
    write_interaction(c, c.VRDMTV, VTV);
    // The three lines of write_interaction.
    EINAUS.KSU += 3;
    write_strut_note_final(VTV);
    TRDM2 = c.TRDM(c.II);
}

}  // namespace talvor
