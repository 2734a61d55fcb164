#include "checks/support_checks_en.h"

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

// Design tensile strength fctd = 0.85*fctk,0.05/1.5 [N/mm^2] and minimum shear reinforcement ratio
// [per mille] of the concrete classes C12/15 to C100/115.
constexpr float FC_T[15] = {0.62f, 0.74f, 0.85f, 1.02f, 1.13f, 1.25f, 1.42f, 1.53f,
                            1.64f, 1.70f, 1.76f, 1.81f, 1.93f, 1.98f, 2.10f};
constexpr float RHOMIN[15] = {0.51f, 0.61f, 0.70f, 0.83f, 0.93f, 1.02f, 1.12f, 1.21f,
                              1.31f, 1.34f, 1.41f, 1.47f, 1.54f, 1.60f, 1.66f};

const float DEG = 180.0f / 3.14159f;

// Strut inclination of (NA.6.7a) for a shear force VE against the concrete share VRCC.
struct Strut {
    bool shown = false;   // the formula has a value (VE neither 0 nor equal to VRCC)
    bool valid = false;   // ... and an inclination: VE above VRCC and a positive cot(theta)
    bool within = false;  // VE does not exceed the concrete share VRCC: the formula gives no inclination
    float COTH = 0.0f;    // computed cot(theta)
    float TETA = 0.0f;    // its angle [degrees]
    float COT = 1.0f;     // cot(theta) in use, limited to 1 .. 3
    float TETA_T = 45.0f;
};

Strut strut_inclination(float NUM, float VRCC, float VE) {
    Strut s;
    s.shown = VE != 0.0f && VE != VRCC;
    s.within = VE <= VRCC;
    if (s.shown) {
        s.COTH = NUM / (1.0f - VRCC / VE);
        s.TETA = std::atan(1.0f / s.COTH) * DEG;
        s.valid = VE > VRCC && s.COTH > 0.0f;
    }
    // With no shear beyond the concrete share (also none at all) the struts take the lower limit.
    if (VE <= VRCC || s.COTH < 1.0f) {
        s.COT = 1.0f;
        s.TETA_T = 45.0f;
    } else if (s.COTH > 3.0f) {
        s.COT = 3.0f;
        s.TETA_T = std::atan(1.0f / 3.0f) * DEG;
    } else {
        s.COT = s.COTH;
        s.TETA_T = s.TETA;
    }
    return s;
}

// Everything one call computes, kept for the report blocks that follow.
struct EnCheck : SupportCall {
    // Constants of the call.
    float FAK = 1, CJ = 0.5f, CRDC = 0, ALFCW = 1, FKAP1 = 0.12f, FNUE = 0.525f, FNUE1 = 0.75f, FNUE2 = 1,
          FN1N2 = 0.75f, SWGRT = 0.3f, RFF = 1, FCK = 0, RWM = 0, FCTD = 0;
    float GRF = 1;  // divisor of the resistances built on fcd and fyd, factor of the required areas
    // Capacities of the given bars per plate.
    FVec<float, 3> TRDSYW, TRDSYL;
    // Shear alone.
    float VRDC = 0, VRDCC = 0, TEDV = 0, VEDNA = 0, ASWV = 0, VRDM = 0, SWGRV = 0, ASWVMI = 0;
    Strut shear;
    // Combination of torsion and shear.
    float VEDV = 0, VEDTV = 0, VRTV = 0, ASWTV = 0, VRDMTV = 0;
    Strut comb;
};

void set_constants(EnCheck& c) {
    c.FAK = (EINH.KEH == 2) ? 1000.0f : 1.0f;
    c.CRDC = 0.15f / SICH.SFBU;
    c.FCK = static_cast<float>(BEKL.IBW1);
    c.FNUE2 = std::min(1.1f - c.FCK / 500.0f, 1.0f);
    c.FN1N2 = c.ALFCW * c.FNUE2 * c.FNUE1;
    c.SWGRT = (c.FCK > 50.0f) ? 0.2f : 0.3f;
    c.RFF = (DIMS.NV > 0) ? 1.6f : 1.0f;
    const int K = BEKL.IKLS;
    c.RWM = (K >= 1 && K <= 15) ? RHOMIN[K - 1] : 0.0f;
    c.FCTD = (K >= 1 && K <= 15) ? c.FAK * FC_T[K - 1] : 0.0f;
    c.GRF = fcd_resistance_divisor();
}

// Torque split, required torsion reinforcement, strut capacity, wall shear and the capacities of the
// given bars of every plate for the strut inclination COT.
void torsion_model(EnCheck& c, float COT) {
    const SupportPlates& P = c.P;
    const Tbew& T = TBEW;
    for (int I = 1; I <= P.IS; ++I) {
        torque_share(c, I);
        if (T.FYD > 0.0f) {
            c.ASWSW(I) = 1.0e4f * c.TM(I) * c.GRF / (2.0f * T.FYD * P.AK(I) * COT);
            c.ASLUK(I) = 1.0e4f * c.TM(I) * c.GRF * COT / (2.0f * T.FYD * P.AK(I));
        }
        c.TRDM(I) = torsion_strut_capacity(c.FNUE, P.AK(I), P.TEFF(I), COT, c.GRF);
        wall_values(c, I);
        c.TRDSYW(I) = given_stirrup_capacity(P, I, COT);
        c.TRDSYL(I) = given_longitudinal_capacity(P, I, COT);
    }
}

// Shear alone at the distance d from the support: VEd, VRd,c, VRd,cc, the strut inclination, VRd,max and
// the stirrups. Needs tension steel (CSL > 0, SHD > 0).
void shear_alone(EnCheck& c, Vec<float> XB, Vec<float> YBA, Vec<const float> ZV, float EG0, float EG,
                 float G2, float QOG) {
    const float SFR = SICH.SFR;
    const Tbew& T = TBEW;
    shear_at_d(c, XB, YBA, EG0, EG, G2, QOG);
    prestress_stresses(c, ZV);
    shear_section(c, 0.02f);
    const float D = c.SHD;
    const float THIRD = 1.0f / 3.0f;
    c.VRDC = (c.CRDC * c.FKAP * std::pow(100.0f * c.RHOL * c.FCK, THIRD) + c.FKAP1 * c.SIGCP) * c.BW * D *
             c.FAK / SFR;
    const float SIGR = ratio_or_zero(c.SIGCD, c.FCDD);
    c.VRDCC = c.CJ * 0.48f * std::pow(c.FCK, THIRD) * (1.0f - 1.2f * SIGR) * c.BW * c.ZZ * c.FAK / SFR;
    c.shear = strut_inclination(1.2f + 1.4f * SIGR, c.VRDCC, c.VED);

    // Conditions of (NA.6.31); at VEd = 0 the second term takes its limit 4.5 TEd/bw.
    c.TEDV = c.VED * c.BW / 4.5f;
    c.VEDNA = (c.VED != 0.0f) ? c.VED * (1.0f + 4.5f * c.TOMO / (c.VED * c.BW)) : 4.5f * c.TOMO / c.BW;

    const float COT = c.shear.COT;
    c.ASWV = (T.FYD != 0.0f) ? 1.0e4f * c.VED * c.GRF / (T.FYD * c.ZZ * COT) : 0.0f;
    c.VRDM = shear_strut_capacity(c.FN1N2, c.BW, c.ZZ, COT, c.GRF);
    c.SWGRV = shear_stirrup_spacing(c.VED, c.VRDM, c.SWGRT);
    c.ASWVMI = 10.0f * c.RWM * c.RFF * c.BW;
}

// Combined torsion and shear: wall shear of the governing plate, VRd,cc with tef in place of bw, the new
// strut inclination, stirrups and VRd,max.
void combination(EnCheck& c) {
    const float SFR = SICH.SFR;
    const Tbew& T = TBEW;
    const float TEF = c.P.TEFF(c.II);
    c.VEDV = c.VED * TEF / c.BW;
    c.VEDTV = c.VEDV + c.VEDT(c.II);
    const float SIGR = ratio_or_zero(c.SIGCD, c.FCDD);
    c.VRTV = c.CJ * 0.48f * std::pow(c.FCK, 1.0f / 3.0f) * (1.0f - 1.2f * SIGR) * TEF * c.ZZ * c.FAK / SFR;
    c.comb = strut_inclination(1.2f + 1.4f * SIGR, c.VRTV, c.VEDTV);
    const float COT = c.comb.COT;
    c.ASWTV = (T.FYD != 0.0f) ? 1.0e4f * c.VED * c.GRF / (T.FYD * c.ZZ * COT) : 0.0f;
    c.VRDMTV = shear_strut_capacity(c.FN1N2, c.BW, c.ZZ, COT, c.GRF);
    c.SWGRV = shear_stirrup_spacing(c.VED, c.VRDMTV, c.SWGRT);
}

// ---- report -----------------------------------------------------------------------------------------

void write_header(const EnCheck& c, float EG0, float EG, float G2, float QOG) {
    const int G = write_check_head(
        "( 5X 'Nachweise auf Schub und Torsion am Auflager nach DIN EN 1992-1-1/NA:2011-01' )",
        "( 5X 75('+') )", EG0, EG, G2, c.F, QOG, c.TOMO, c.VLAG,
        "( 5X 'Fliessspannung fyd =' F9.0 1X A2 '/m^2; Betonspannung fcd =' F8.0 1X A2 '/m^2' )");
    recio::write(EINAUS.NDA,
                 "( 5X 'Formelwerte:  c =' F5.2 ',  CRd,c =' F7.4 ',   kappa1 =' F5.2 ',     nü =' F7.4 /"
                 " 18X 'alfa,cw =' F5.2 ',  nü1 =' F7.4 ',  nü2 =' F7.4 )",
                 c.CJ, c.CRDC, c.FKAP1, c.FNUE, c.ALFCW, c.FNUE1, c.FNUE2);
    EINAUS.KSU += 9 + G;
}

// The concrete share VRd,cc, the strut inclination (with the limit line when it is limited or taken in
// place of the formula's) and VRd,max; VE names the acting shear force ("VEd", "VEd,T+V").
// Returns the lines written beyond those counted by the caller: -1 without the computed inclination.
int write_strut_lines(float VRCC, const Strut& s, float VRDMAX, std::string_view VE) {
    const int NDA = EINAUS.NDA;
    recio::write(NDA,
                 by_unit("( 5X 'aufnehmbare Querkraft VRd,cc =' F7.2 1X A2 21X 'Gl.(NA.6.7b)' )",
                         "( 5X 'aufnehmbare Querkraft VRd,cc =' F9.6 1X A2 19X 'Gl.(NA.6.7b)' )"),
                 VRCC, EINH.NDK);
    // Where VEd does not exceed VRd,cc, or the formula turns negative, it gives no inclination: the line
    // says so, and the limit line gives the inclination used and why.
    if (s.valid)
        recio::write(NDA,
                     "( 5X 'Neigung der Druckstreben   cot(Theta) =' F6.3 ' (' F4.1 '°)' 8X 'Gl.(NA.6.7a)' )",
                     s.COTH, s.TETA);
    else if (s.shown)
        recio::write(NDA, "( 5X 'Neigung der Druckstreben   cot(Theta) = entfällt' 13X 'Gl.(NA.6.7a)' )");
    if (!s.valid)
        write_limit_line(s.COT, s.TETA_T, s.within ? std::string(VE) + " ≤ VRd,cc" : "Formelwert ≤ 0");
    else if (s.COT != s.COTH)
        write_limit_line(s.COT, s.TETA_T);
    recio::write(NDA,
                 by_unit("( 5X 'maximale Querkrafttragfähigkeit VRd,max =' F9.3 1X A2 8X 'Gl.(6.9)' )",
                         "( 5X 'maximale Querkrafttragfähigkeit VRd,max =' F9.6 1X A2 8X 'Gl.(6.9)' )"),
                 VRDMAX, EINH.NDK);
    return s.shown ? 0 : -1;
}

void write_shear(const EnCheck& c) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    int n = 17 + (DIMS.NV > 0 ? 2 : 0);
    need_lines(n);
    write_shear_head(c.P.IS, c.TRHA, c.SHD, c.DELV, c.VED);
    write_shear_values(c.BW, c.ZZ, c.RHOL, c.FKAP, c.SIGCP, c.PNED, c.AC);
    write_stress_line(c.FCK, c.FCDD, c.FCD02, c.SIGCD);
    recio::write(NDA,
                 by_unit("( 5X 'ohne Bewehrung aufnehmbare Querkraft VRd,c =' F8.3 1X A2 '      Gl.(6.2a)' )",
                         "( 5X 'ohne Bewehrung aufnehmbare Querkraft VRd,c =' F9.6 1X A2 '     Gl.(6.2a)' )"),
                 c.VRDC, NDK);
    n += write_strut_lines(c.VRDCC, c.shear, c.VRDM, "VEd");
    if (write_shear_stirrups(12, c.ASWV, c.ASWVMI, c.RFF, c.RWM, c.SWGRV) == 1) n -= 3;
    EINAUS.KSU += n;
}

// The minimum-reinforcement condition (6.31) and the conditions (NA.6.31) of a single plate: 10 lines.
void write_plate_conditions(const EnCheck& c) {
    const int NDA = EINAUS.NDA;
    const float TRDC = 2.0f * c.FCTD * c.P.AK(1) * c.P.TEFF(1);
    write_cracking_condition(c.FCTD, TRDC, c.TOMO, c.TM(1), c.VLAG, c.VRDC);
    recio::write(NDA, "( / 6X 'Bedingungen für erforderlichen Nachweis auf Querkraft und Torsion' )");
    recio::write(NDA,
                 by_unit("( 6X 'TEd =' F7.3 ' soll < (VEd*bw/4,5) =' F7.3 20X 'Gl.(NA.6.31.1)' )",
                         "( 6X 'TEd =' F8.6 ' soll < (VEd*bw/4,5) =' F8.6 18X 'Gl.(NA.6.31.1)' )"),
                 c.TOMO, c.TEDV);
    recio::write(
        NDA,
        by_unit("( 6X 'VEd*(1+4,5*TEd/(VEd*bw)) =' F8.3 ' soll < VRdc =' F8.3 '     Gl.(NA.6.31.2)' / )",
                "( 6X 'VEd*(1+4,5*TEd/(VEd*bw)) =' F8.6 ' soll < VRdc =' F8.6 '     Gl.(NA.6.31.2)' / )"),
        c.VEDNA, c.VRDC);
    EINAUS.KSU += 10;
}

// Report of the torsion plates with the current strut inclination. The first pass adds the heading and,
// for a single plate with the shear values at hand, the conditions (6.31) and (NA.6.31).
void write_torsion(EnCheck& c, int IAUS, bool conditions, float& COTT) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    const SupportPlates& P = c.P;
    const Tbew& T = TBEW;
    const int IS = P.IS;
    if (IAUS == 0) {
        COTT = 1.0f;
        if (IS > 1) SEITNR();
        EINAUS.KSU += write_torsion_heading();
    }

    // A single plate is written at 6X, several plates at 16X below their plate line.
    const int NI = (IS == 1) ? 6 : 16;
    const int NU = (IS == 1) ? 21 : 33;
    for (int I = 1; I <= IS; ++I) {
        if (IS == 3) {
            int KZU = 6;
            if (T.NTOB == 0) KZU += 4;
            if (c.TRDM(I) < c.TM(I)) KZU += 1;
            if (c.SWMX(I) > c.SWGRT) KZU += 1;
            if (P.ASW(I) > 0.0f) KZU += 2;
            if (P.ASL(I) > 0.0f) KZU += 2;
            if (c.TRDSYW(I) < c.TM(I)) KZU += 3;
            if (c.TRDSYL(I) < c.TM(I)) KZU += 3;
            plate_page_break(KZU);
        }
        write_plate_line(IS, I, P.BR(I), P.HH(I), P.TI(I), c.TM(I));
        write_plate_block(NI, P.TEH(I), P.AK(I), P.UK(I), c.Z(I), c.VEDT(I), P.TEFF(I), c.TRDM(I));
        if (IS == 1 && IAUS == 0 && conditions) write_plate_conditions(c);
        EINAUS.KSU += 6;
        if (c.TRDM(I) < c.TM(I)) {
            write_torque_warning();
            EINAUS.KSU += 1;
        }

        // Required reinforcement, printed when none is given.
        if (T.NTOB == 0) {
            if (T.FYD > 0.0f) {
                if (!required_printable({c.ASWSW(I), c.ASLUK(I), c.ASLG(I)})) return;
                recio::write(
                    NDA,
                    at_column(NI, "'erforderliche Bügelbewehrung Asw/sw =' F6.2 ' cm^2/m    (NA.6.28.1)'"),
                    c.ASWSW(I));
                recio::write(
                    NDA,
                    at_column(NI, "'erforderliche Längsbewehrung Asl/Uk =' F6.2 ' cm^2/m      Gl.(6.28)'"),
                    c.ASLUK(I));
                recio::write(NDA, at_column(NU, "'mal Umfang Uk: Asl =' F6.2 ' cm^2'"), c.ASLG(I));
                EINAUS.KSU += 4 + write_uk8_lines(NI, c.SWMX(I), c.SWGRT);
            } else {
                write_no_data(16);
                EINAUS.KSU += 1;
            }
        }

        // Given stirrups.
        if (T.SW(I) > 0.0f && P.ASW(I) > 0.0f) {
            write_given_stirrups(NI, T.DBU(I), T.SW(I));
            if (IS == 1)
                recio::write(NDA,
                             by_unit("( 29X 'TRd,sy =' F8.3 1X A2 'm   Gl.(NA.6.28.1)' )",
                                     "( 29X 'TRd,sy =' F9.6 1X A2 'm   Gl.(NA.6.28.1)' )"),
                             c.TRDSYW(I), NDK);
            else
                recio::write(NDA,
                             by_unit("( 44X 'T_Rd,sy =' F8.3 1X A2 'm     (NA.6.28.1)' )",
                                     "( 44X 'T_Rd,sy =' F9.6 1X A2 'm    (NA.6.28.1)' )"),
                             c.TRDSYW(I), NDK);
            EINAUS.KSU += 2;
            if (c.TRDSYW(I) < c.TM(I)) {
                if (!required_printable({c.ASWSW(I)})) return;
                write_insufficient_stirrups(NI, c.ASWSW(I), c.SWMX(I));
                EINAUS.KSU += 3;
            }
        } else if (T.SW(I) == 0.0f && P.ASW(I) > 0.0f && c.ASWSW(I) != 0.0f) {
            // A diameter without a spacing: the spacing the required area allows (none when nothing is
            // required).
            write_needed_stirrup_spacing(NI, T.DBU(I), 1.0e4f * P.ASW(I) / c.ASWSW(I));
            EINAUS.KSU += 1;
        }

        // Given longitudinal bars: a spacing below 1, a number of bars from 1 on.
        if (T.SL(I) > 0.0f && P.ASL(I) > 0.0f) {
            write_given_longitudinal(NI, T.DLL(I), T.SL(I), P.ASL(I));
            if (IS == 1)
                recio::write(NDA,
                             by_unit("( 29X 'T_Rd,sy =' F8.3 1X A2 'm    Gl.(6.28)' )",
                                     "( 29X 'T_Rd,sy =' F9.6 1X A2 'm    Gl.(6.28)' )"),
                             c.TRDSYL(I), NDK);
            else
                recio::write(NDA,
                             by_unit("( 44X 'T_Rd,sy =' F8.3 1X A2 'm     Gl.(6.28)' )",
                                     "( 44X 'T_Rd,sy =' F9.6 1X A2 'm    Gl.(6.28)' )"),
                             c.TRDSYL(I), NDK);
            EINAUS.KSU += 2;
            if (c.TRDSYL(I) < c.TM(I)) {
                if (!required_printable({c.ASLUK(I), c.ASLG(I)})) return;
                write_insufficient_longitudinal(NI, NU, c.ASLUK(I), c.ASLG(I));
                EINAUS.KSU += 3;
            }
        } else if (T.SL(I) == 0.0f && P.ASL(I) > 0.0f && c.ASLUK(I) != 0.0f) {
            write_needed_longitudinal_spacing(NI, T.DLL(I), 1.0e4f * P.ASL(I) / c.ASLUK(I));
            EINAUS.KSU += 1;
        }
    }
}

// The interaction ratio of (NA.6.29.1) with its three lines.
void write_interaction(const EnCheck& c, float VRDMAX, float VTV) {
    recio::write(EINAUS.NDA,
                 by_unit("( / 5X 'maximale Tragfähigkeit aus Verhältniswert Gl.(NA.6.29.1)' /"
                         " 5X '(' F7.3 '/' F7.3 ')^2 + (' F7.2 '/' F7.2 ')^2 =' F5.2 ' , soll < 1 sein!' )",
                         "( / 5X 'maximale Tragfähigkeit aus Verhältniswert Gl.(NA.6.29.1)' /"
                         " 5X '(' F8.6 '/' F8.6 ')^2 + (' F8.6 '/' F8.6 ')^2 =' F5.2 ' , soll < 1 sein!' )"),
                 c.TM(c.II), c.TRDM(c.II), c.VLAG, VRDMAX, VTV);
    EINAUS.KSU += 3;
}

void write_combination(const EnCheck& c) {
    const int NDA = EINAUS.NDA;
    const Chars<2>& NDK = EINH.NDK;
    int KZU = 36;
    if (c.ASWTV == 0.0f) KZU -= 4;
    if (DIMS.NB == 12) KZU += 10;
    KZU += given_bar_lines(c.P.IS);
    need_lines(KZU);
    recio::write(NDA, "( / 5X 'Nachweis für kombinierte Beanspruchung aus Torsion und Querkraft' )");
    recio::write(NDA, "( 5X 64('-') )");
    recio::write(NDA, "( 5X 'effektive Wanddicke tef =' F8.5 ' m;  Breite bw =' F6.3 ' m' )", c.P.TEFF(c.II),
                 c.BW);
    EINAUS.KSU += 4;
    recio::write(NDA,
                 by_unit("( 5X 'anteilige Schubkraft aus Torsion   VEd,T =' F8.2 1X A2 8X 'Gl.(6.27)' )",
                         "( 5X 'anteilige Schubkraft aus Torsion   VEd,T =' F9.6 1X A2 7X 'Gl.(6.27)' )"),
                 c.VEDT(c.II), NDK);
    recio::write(
        NDA,
        by_unit("( 5X 'anteilige Schubkraft aus Querkraft VEd,V =' F8.2 1X A2 8X 'Gl.(NA.6.27.1)' )",
                "( 5X 'anteilige Schubkraft aus Querkraft VEd,V =' F9.6 1X A2 7X 'Gl.(NA.6.27.1)' )"),
        c.VEDV, NDK);
    recio::write(NDA,
                 by_unit("( 19X 'gesamte Schubkraft VEd,T+V =' F8.2 1X A2 8X 'Gl.(NA.6.27.1)' )",
                         "( 19X 'gesamte Schubkraft VEd,T+V =' F9.6 1X A2 7X 'Gl.(NA.6.27.1)' )"),
                 c.VEDTV, NDK);
    int n = 3 + 3 + write_strut_lines(c.VRTV, c.comb, c.VRDMTV, "VEd,T+V");
    n += write_shear_stirrups(12, c.ASWTV, c.ASWVMI, c.RFF, c.RWM, c.SWGRV);
    recio::write(NDA,
                 "( / 5X '*** Nachweise für Torsion mit dem gerade ermittelten cot(Theta) =' F6.3 ' ***' )",
                 c.comb.COT);
    EINAUS.KSU += n + 2;
}

}  // namespace

void QKT_EN(Vec<float> XB, Vec<float> YBA, Vec<float> XX, Vec<float> YY, Vec<float> XD, Vec<float> YD,
            Vec<const float> FF, Vec<const float> YFA, Vec<const float> YV, Vec<const float> FV,
            Vec<const float> ZV, float EG0, float EG, float G2, const LoadFactors& F, float QOG, float TOMO,
            float& VLAG, float& TOMST, float& TRDM1, float& VRDM, float& VTV1, float& COTT, float& TRDM2,
            float& VRDMTV, float& VTV, int MAUS) {
    EnCheck c;
    start_check(c, MAUS, TOMO, EG0, EG, G2, F, QOG);
    set_constants(c);
    COTT = 1.0f;
    VLAG = c.VLAG;
    if (c.report) write_header(c, EG0, EG, G2, QOG);

    if (!support_plates(c, XB, YBA, XX, YY, XD, YD)) {
        // No torsion plates for this outline: no check.
        if (c.report) TOMST = TRDM1 = 0.0f;
        COTT = VRDM = TRDM2 = VRDMTV = VTV = VTV1 = 0.0f;
        return;
    }

    // First pass: torsion with cot(theta) = 1, then shear alone.
    torsion_model(c, COTT);
    if (!tension_steel(c, YBA, YFA, FF, YV, FV)) {
        // Without tension steel there is no effective depth: torsion alone is reported, shear and the
        // interaction are not checked.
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
    COTT = c.shear.COT;
    VRDM = c.VRDM;
    VTV = quadratic_interaction(c, c.VRDM);
    VTV1 = VTV;  // the first pass's ratio, also in silent mode: the strut post-iteration reads both

    if (c.report) {
        write_shear(c);
        write_torsion(c, 0, true, COTT);
        if (calculation_aborted()) return;
        write_interaction(c, c.VRDM, VTV);
        EINAUS.KSU += write_strut_note_first(VTV);
        TOMST = c.TM(c.II);
        TRDM1 = c.TRDM(c.II);
    }

    combination(c);
    COTT = c.comb.COT;
    VRDMTV = c.VRDMTV;
    if (c.report) write_combination(c);

    // Second pass: torsion with the combined strut inclination.
    torsion_model(c, COTT);
    if (c.report) write_torsion(c, 1, false, COTT);
    if (calculation_aborted()) return;
    VTV = quadratic_interaction(c, c.VRDMTV);
    TRDM2 = c.TRDM(c.II);
    if (!c.report) return;
    write_interaction(c, c.VRDMTV, VTV);
    EINAUS.KSU += write_strut_note_final(VTV);
}

}  // namespace talvor
