// Pieces shared by the three support-check variants (after DIN EN 1992-1-1, for UHPFRC, after
// DIN 1045-1): the plate values of one call, the design support force, the resistance factor on the
// concrete strength, and the report lines whose texts the variants have in common. Each variant keeps its
// own texts, equation labels, indents and line counts; only identical lines live here.
//
// Every writer writes to the result unit EINAUS.NDA and leaves the line count KSU to its caller, unless
// it says otherwise. A force line exists in two forms: the MN form when EINH.KEH = 1, the kN form for
// every other unit.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/load_factors.h"
#include "platform/farray.h"

namespace talvor {

// The torsion plates of the support section (see TORWID): entry 1 top flange or rectangle, 2 web,
// 3 bottom flange.
struct SupportPlates {
    int IS = 0;  // number of plates; 0 = outline without a plate model
    FVec<float, 3> BR, HH, TI, AK, UK, TEFF, TEF1, ASW, ASL, TEH;
};

// TORWID over the support outline into P.
//   P      out           plate values
//   XB     in  (NB)      support outline [m]
//   YBA    in  (NB)
//   XX..YD work (7)      polygons of TORWID
void split_plates(SupportPlates& P, Vec<const float> XB, Vec<const float> YBA, Vec<float> XX, Vec<float> YY,
                  Vec<float> XD, Vec<float> YD);

// Design support force L*(F.q*q + F.g2*g2 + F.g1*(g0 + g)/2)/2 with the factors of the combination F: g2
// summed with the self weight before the factor where it takes the self weight's factor, a relieving g2
// apart [force unit]. Made for the loads a girder carries (q >= 0: the caller passes a relieving or dropped
// q as 0); a negative q would lower the force with F.q as given.
float design_support_force(float EG0, float EG, float G2, const LoadFactors& F, float QOG);

// What every support check computes alike in one call; each check extends it with its own values.
struct SupportCall {
    SupportPlates P;
    int II = 1;           // governing plate: the rectangle, else the web
    bool report = false;  // MAUS = 1: the report is written
    float TOMO = 0;       // torque at the support [force unit * m]
    float VLAG = 0;       // design support force [force unit]
    LoadFactors F{};      // the factors of the loads in VLAG
    // Per plate: torque share, required torsion reinforcement (stirrups per length, longitudinal bars per
    // length and in all), largest stirrup spacing Uk/8, strut capacity, wall lever z and wall shear.
    FVec<float, 3> TM, ASWSW, ASLUK, ASLG, SWMX, TRDM, Z, VEDT;
    // Shear at the distance d from the support: effective depth, tension steel, girder height, self weight
    // at d, load share near the support, VEd, concrete area, the prestressing force and stresses (fcd,
    // 0.2 fcd, sigma,cd, sigma,cp; N/mm^2 and MN in a kN run), web width, lever arm, reinforcement ratio
    // and size factor.
    float SHD = 0, CSL = 0, TRHA = 0, EGD = 0, DELV = 0, VED = 0, AC = 0, FCDD = 0, FCD02 = 0, PNED = 0,
          SIGCD = 0, SIGCP = 0, BW = 0, ZZ = 0, RHOL = 0, FKAP = 0;
};

// The first steps of a call: report switch, torque and design support force into c.
//   c      out           call values (report, TOMO, VLAG)
//   MAUS   in            1: the report is written
//   TOMO   in            torque at the support [force unit * m]
//   EG0..QOG in          loads of design_support_force and the factor of g2 [force unit / m]
// No abort.
void start_check(SupportCall& c, int MAUS, float TOMO, float EG0, float EG, float G2, const LoadFactors& F,
                 float QOG);

// The torsion plates of the support outline (split_plates) into c.P and the governing plate c.II; false
// when the outline has no plate model (P.IS = 0) or a plate has no core (AK = 0: the axis distance TEH of
// its longitudinal bars is at least half its thickness; without record Nr.9 that distance is 4 cm), and
// then the refusal lines are written and counted when the report is on.
//   XB, YBA in  (NB)     support outline [m]
//   XX..YD work (7)      polygons of TORWID
// No abort.
bool support_plates(SupportCall& c, Vec<const float> XB, Vec<const float> YBA, Vec<float> XX, Vec<float> YY,
                    Vec<float> XD, Vec<float> YD);

// Whether the required torsion reinforcement of a plate (per length of stirrups, per length and in all of
// longitudinal bars) can be printed. A plate without a core has no check (support_plates), so a value
// that is no finite number comes from a divisor that all but vanished; then the message goes to the
// control window and the report and the calculation ends; the report writes nothing more.
// Returns false after the abort (abort_calculation), true when every value is a finite number.
bool required_printable(std::initializer_list<float> values);

// Effective depth, tension steel and girder height by STNUHO into c; true when there is tension steel,
// false when the section cannot be checked for shear (the refusal line is written and counted when the
// report is on).
//   YBA..FV in           support outline ordinates, bar ordinates and areas, tendon ordinates and areas
// No abort.
bool tension_steel(SupportCall& c, Vec<const float> YBA, Vec<const float> YFA, Vec<const float> FF,
                   Vec<const float> YV, Vec<const float> FV);

// Torque share of plate I in proportion to the St. Venant constants: TM(I). No abort.
void torque_share(SupportCall& c, int I);
// Values of plate I that follow from its torque and required longitudinal bars: Uk/8 (SWMX), the bars
// around the perimeter (ASLG), the wall lever z = max(b, h) - 2 tef/2 (Z) and the wall shear (VEDT).
// No abort.
void wall_values(SupportCall& c, int I);
// Torsion capacities of the given bars of plate I for the strut inclination COT [force unit * m]: of the
// stirrups (0 without a spacing or a bar area) and of the longitudinal bars (0 likewise; SL < 1 a spacing,
// SL >= 1 a number of bars around the perimeter), divided by fcd_resistance_divisor(). Read TBEW and
// SICH. No abort.
float given_stirrup_capacity(const SupportPlates& P, int I, float COT);
float given_longitudinal_capacity(const SupportPlates& P, int I, float COT);

// Load share near the support and VEd at the distance d = SHD, and the concrete area of the outline.
//   XB, YBA in  (NB)     support outline [m]
//   EG0..QOG in          loads [force unit / m]
// Reads RECH.TLVORH, DIMS.NB; YPSI leaves QUER. No abort.
void shear_at_d(SupportCall& c, Vec<float> XB, Vec<float> YBA, float EG0, float EG, float G2, float QOG);
// Prestressing force NEd of the tendon forces ZV and the concrete stresses sigma,cd and sigma,cp (at most
// 0.2 fcd) with fcd = stress_ratio_strength(), compression positive; in a kN run converted to N/mm^2 and
// MN. No abort.
void prestress_stresses(SupportCall& c, Vec<const float> ZV);
// Web width bw of the governing plate, lever arm z = 0.9 d, reinforcement ratio rho,l (at most RHOMAX) and
// size factor kappa (at most 2). No abort.
void shear_section(SupportCall& c, float RHOMAX);

// Strut capacities for the strut inclination COT, with the strength reduction factor NU on TBEW.FCD and
// the resistance divisor GRF [force unit (* m)]: of a torsion wall, 2 NU fcd Ak tef / (cot + tan), and of
// the web in shear, fcd NU bw z / (cot + tan). No abort.
float torsion_strut_capacity(float NU, float AK, float TEF, float COT, float GRF);
float shear_strut_capacity(float NU, float BW, float ZZ, float COT, float GRF);

// Quadratic interaction (TEd/TRd,max)^2 + (VEd/VRd,max)^2 of the governing plate. No abort.
float quadratic_interaction(const SupportCall& c, float VRDMAX);
// Largest stirrup spacing of shear: 0.2 m when VEd exceeds 0.6 VRd,max (by NINT percent), else SWGRT.
float shear_stirrup_spacing(float VED, float VRDMAX, float SWGRT);

// Divisor of the resistances built on the design strengths TBEW.FCD and FYD: the resistance factor
// gamma_R when the resistances are divided by it (SICH.SFRS = 0), 1 when FCD and FYD already hold that
// division (SFRS != 0). A required reinforcement area carries the same factor, so that the bars it gives
// have the resistance the check asks for.
float fcd_resistance_divisor();

// The concrete strength that the stress ratio sigma,cd/fcd and the limit 0.2 fcd of the shear formulas
// refer to [force unit/m^2]: TBEW.FCD, and with gamma_R inside the law (SICH.SFRS != 0) the strength
// before that division, FCD*gamma_R, so that the check is the same in both placements of gamma_R.
float stress_ratio_strength();

// a/b, and 0 when b is 0: for ratios whose denominator vanishes only where the term has no meaning.
float ratio_or_zero(float a, float b);

// NINT(100*x) for the threshold tests on utilisations, saturating for huge values.
long long percent(float x);

// True for the MN form of the force lines (EINH.KEH = 1).
bool mn_form();
// The layout of a force line: kN or MN form after EINH.KEH.
std::string_view by_unit(std::string_view kN, std::string_view MN);
// A layout "(nX rest)" for a line whose indent differs between the plate blocks; the text stays valid for
// the whole run.
std::string_view at_column(int n, std::string_view rest);

// A new page and two empty lines (3 counted) when fewer than KZU lines are left on the page.
void plate_page_break(int KZU);
// Page budget of the given torsion bars of a combined block: 2 lines for every plate with a stirrup
// spacing and 2 for every plate with longitudinal bars (TBEW.SW, SL).
int given_bar_lines(int IS);

// The gamma_R line of the header, when SFR > 1 and SFRS = 0. Returns the lines written (0 or 1).
int write_gamma_r_line();
// The head of a check on a new page: its title and rule, the gamma_R line and the loads block (see
// write_loads_block). Returns the lines written beyond the title, the rule and the loads block without its
// line of a relieving g2 (0 to 2); the caller counts.
int write_check_head(std::string_view TITLE, std::string_view RULE, float EG0, float EG, float G2,
                     const LoadFactors& F, float QOG, float TOMO, float VLAG, std::string_view FYD_FCD_KN);
// The loads block: an empty line and four lines (loads, torque and support force, strengths), and after the
// loads a line with the factor F.g2 of a g2 that relieves the girder (taken, not dropped). Returns the lines
// beyond the five (0 or 1).
//   FYD_FCD_KN in        layout of the strength line in the kN form (the MN form is common)
int write_loads_block(float EG0, float EG, float G2, const LoadFactors& F, float QOG, float TOMO, float VLAG,
                      std::string_view FYD_FCD_KN);

// The refusal lines of a section that cannot be checked (one line each, at 5X).
void write_no_plate_model(int NB);
void write_no_tension_steel();
// The two refusal lines of a section with a plate I (1 top flange or the rectangle, 2 web, 3 bottom flange)
// whose bars leave it no core: TEH, the axis distance of its longitudinal bars [m], is at least half its
// thickness.
void write_no_plate_core(int I, float TEH);

// The strut inclination used where the formula's own is not used, with its angle, F4.1 fields, at 5X:
// "==> Grenzwert überschritten!" when the formula's inclination lies beyond a limit (REASON empty), else
// "==> REASON: Berechnung mit Grenzwert cot(Theta) =" when the formula gives no inclination, REASON
// saying why ("VEd ≤ VRd,cc", "Formelwert ≤ 0").
void write_limit_line(float COT, float TETA, std::string_view REASON = {});
// The warning on an acting torque above the strut capacity (5X).
void write_torque_warning();
// "--> Es sind KEINE Angaben für eine Bewehrung vorhanden!!" at column n.
void write_no_data(int n);
// "*****> Achtung: gewählte BEWEHRUNG ist NICHT AUSREICHEND <*****" at column n.
void write_insufficient(int n);

// Headings of given torsion reinforcement at column n: stirrups of diameter DB [mm] at spacing SW [m];
// longitudinal bars at a spacing (SL < 1 [m]) or as a number of bars (SL >= 1: NINT(SL) bars of area ASL
// [m^2] each, with their total area).
void write_given_stirrups(int n, float DB, float SW);
void write_given_longitudinal(int n, float DL, float SL, float ASL);
// Given bars that do not suffice, at column n: the warning, the required stirrups per length ASWSW
// [cm^2/m] and Uk/8 (SWMX [m]); or the warning, the required longitudinal bars per length ASLUK [cm^2/m]
// and around the perimeter ASLG [cm^2] at column nu. 3 lines each.
void write_insufficient_stirrups(int n, float ASWSW, float SWMX);
void write_insufficient_longitudinal(int n, int nu, float ASLUK, float ASLG);
// The spacing that the required area allows for a bar diameter given without a spacing [m].
void write_needed_stirrup_spacing(int n, float DB, float SWM);
void write_needed_longitudinal_spacing(int n, float DL, float SLM);

// The plate line of the torsion report after DIN EN 1992-1-1 and for UHPFRC: for one plate with "T_Ed",
// for several plates with the plate label and the torque label of plate I.
void write_plate_line(int IS, int I, float BR, float HH, float TI, float TM);
// The five lines of a plate after the plate line, at column n: axis distance TEH, Ak and uk, wall length
// Z with the wall shear VEDT, the effective wall thickness TEF and the strut capacity TRDM.
void write_plate_block(int n, float TEH, float AK, float UK, float Z, float VEDT, float TEF, float TRDM);
// The stirrup spacing uk/8 against the largest spacing SWGRT, at column n: one line, or two when uk/8 is
// too large. Returns the lines beyond the first (0 or 1).
int write_uk8_lines(int n, float SWMX, float SWGRT);

// Heading of the shear report (empty line, title for one plate or the web, rule, h and d) and the line of
// the load share near the support with VEd: 6 lines.
void write_shear_head(int IS, float TRHA, float SHD, float DELV, float VED);
// The load share near the support and VEd: 1 line.
void write_load_share(float DELV, float VED);
// The prestressing force NEd [MN] and the concrete area Ac [m^2]: 2 lines.
void write_prestress_lines(float PNED, float AC);
// bw, z, rho,l and kappa, and the prestressing force and concrete area when SIGCP != 0: 1 or 3 lines.
void write_shear_values(float BW, float ZZ, float RHOL, float FKAP, float SIGCP, float PNED, float AC);
// fck, fcd, 0.2 fcd and sigma,cd in N/mm^2 with the note on sigma,cp: 2 lines.
void write_stress_line(float FCK, float FCDD, float FCD02, float SIGCD);
// The stirrups of shear (required, minimum, minimum ratio, largest spacing SWGR), with n blanks before the
// equation labels; or the line on missing reinforcement data. Returns the lines written (4 or 1).
int write_shear_stirrups(int n, float ASWREQ, float ASWVMI, float RFF, float RWM, float SWGR);
// Heading of the torsion report of the first pass: empty line, title, rule, the split texts of a T or
// I outline and the 45-degree line. Returns the lines written.
int write_torsion_heading();
// The minimum-reinforcement condition (6.31) of a single plate: empty line, title, f_ctd, the cracking
// torque TRDC and the ratio TEd/TRd,c (TOMO printed, TM of the plate computed) + VEd/VRd,c, or a line that
// the ratio cannot be formed when there is no f_ctd for the concrete: 5 lines.
void write_cracking_condition(float FCTD, float TRDC, float TOMO, float TM, float VLAG, float VRDC);

// The strut notes after an interaction ratio. First interaction: "geringfügig" for a ratio above 1 up to
// NINT 102, "deutlich" above. Final interaction: "geringfügig" for NINT 101 to 103, "deutlich" above.
// Return the lines written.
int write_strut_note_first(float VTV);
int write_strut_note_final(float VTV);

}  // namespace talvor
