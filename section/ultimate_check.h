// Ultimate-limit-state check in the critical section: the failure moment M_Rd of the section under the
// load moments of the girder analysis against the resultant load moment M_Ed,res, the verdict on the
// safety against lateral-torsional failure, the summary on the control window and the picture of the
// compression zone.
#pragma once

#include <string>

#include "platform/farray.h"
#include "section/equilibrium.h"

namespace talvor {

// The picture of the critical section in the ultimate limit state, with the arguments in their order:
// outline XB, YB (element NB + 1 receives the closing corner), bars XF, YF, tendons XV, YV, the final
// compression body XD, YD, the fibre tension block XBZ, YBZ (its corner count in element NDD of YBZ) and
// the height offset DHKR of the layout. It pauses on the control window until RETURN and leaves the
// half-height layout of the plot children in QWPLOT.
using UltimatePicture = void (*)(Vec<float> XB, Vec<float> YB, Vec<const float> XF, Vec<const float> YF,
                                 Vec<const float> XV, Vec<const float> YV, Vec<float> XD, Vec<float> YD,
                                 Vec<float> XBZ, Vec<float> YBZ, float DHKR);

// The picture the check shows: GZT_PLOT. Tests put their own here and put it back afterwards.
extern UltimatePicture laufgl_picture;

// The deflection limit that a results page of the girder analysis found exceeded: the verdict of the
// check is "keine", and its block names v,m against L/n as what decided.
struct ExceededDeflection {
    bool exceeded = false;  // v,m beyond L/n
    float VM = 0.0f;        // |v,m| of that results page [m]
    float LIMIT = 0.0f;     // L/n [m]
    float N = 0.0f;         // n of L/n
};

// n of the deflection limit L/n as the report names it: with the decimals it has, up to three ("150",
// "150.5").
//   N          in   n
// No abort.
std::string limit_name(float N);

// The verdict on the safety against lateral-torsional failure for the ratio SHF = M_Rd/M_Ed,res.
//   SHF        in   M_Rd/M_Ed,res
//   selector   in   the verdict selector of LAUFGL (1, 2 or 3; 4 and above act as 1)
// Returns the rule that decides, with P = INT(100*SHF) and JR = 99 when FAKZ/DIFZ > 500, else 98:
//   1 selector 3 ("keine"), 2 P <= 90 ("keine"), 3 P <= 95 with selector 1 or 2 ("keine"),
//   4 P < JR ("nur eine eingeschränkte"), 5 otherwise ("eine ausreichende").
// Reads STEU.FAKZ, DIFZ. No abort.
int safety_verdict(float SHF, int selector);

// The note beside a verdict that the self weight of the concrete was not computed (unit weight 0 in
// record Nr.4), or computed with a unit weight below that of any concrete (a tenth of 25 kN/m^3);
// nothing when the unit weight is that of a concrete.
//   unit     in   unit to write to
//   indent   in   blank columns before the note, those of the verdict it stands beside
// Returns the number of lines written (0 or 1). No abort.
int note_without_self_weight(int unit, int indent);

// The verdict heading and the verdict "k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden"
// with its stars, as the check writes them, in the report and, unless the report is on the screen, on the
// control window; four report lines, not counted. Sets STEU.KPNR (LTV) = -1. For a girder the analysis
// finds without a result to check in its critical section. No abort.
void write_no_sufficient_safety();

// The verdict written last by the check of the critical section or by write_no_sufficient_safety: 3 "keine",
// 4 a restricted, 5 a sufficient safety; 0 where none was written since the start of the run or the last
// reset (reset_written_verdict). No state beyond that.
int written_verdict();
void reset_written_verdict();

// The ultimate-limit-state check of the critical section.
// Runs the failure pass of the section equilibrium for LAST.RMX = M_y, RMY = M_z, writes the result block
// to the report, the verdict on the safety against lateral-torsional failure (into STEU.KPNR, called LTV
// here: -1 insufficient, 0 restricted or sufficient), the summary on the control window (WR_KRW) and the
// picture of the compression zone with its pause (GZT_PLOT, through laufgl_picture).
//   XB, YB    in   (NBD) outline of the critical section [m]; element NB + 1 receives the closing corner
//   bars      the bars of the critical section and their steel values (see SectionBars)
//   tendons   the tendons and their steel values (see SectionTendons)
//   frames    out: compression body XD, YD and the effective tension zone XBN, YBN of the failure state
//             (see EquilibriumFrames)
//   DHKR      in   top edge of the critical section minus top edge at midspan [m], for the picture
//   VLIM      in   the displacement limit exceeded, with v,m and L/n: whenever a verdict is written it is
//                  "keine", whatever the ratio and the report detail, and names v,m > L/n as what decided
//                  (default: not exceeded)
// The verdict selector is STEU.LZA as the caller leaves it:
//   < 0  silent (maximum-load iteration): only the failure state, nothing written; no pause
//   0    result block, summary and picture, no verdict (LTV stays 0)
//   1    result block with the details, the verdict, summary and picture
//   2    result block, the verdict, summary and picture
//   3    as 2, the verdict always "keine" (the displacement limit was exceeded)
//   4, 5 act as 1. The girder analysis passes 1 for every output level >= 1 and 3 only for its
//        displacement flag at output level 0; at a higher level it passes the flag as VLIM, so a
//        report-detail setting never changes the verdict.
// Beside the verdict the block names what decided where the ratio as printed does not: v,m beyond L/n,
// or the ratio in whole hundredths, as the rule reads it, where the printed ratio rounds across a bound
// of the rule (0.95975 prints as 0.960 beside "keine"); and it notes a girder without the self weight of
// its concrete.
// Before the call the caller sets LAST.RMX, RMY, STEU.LU = 1, STEU.KPNR (LTV) = 0 and the selector in
// STEU.LZA. After it: LTV; BRCH and VERF hold the failure state of the section; STEU.LM holds its value of
// the call again; STEU.DIFW may stay widened by the equilibrium.
// An equilibrium abort does not end the run: EINAUS.NDA is made positive again, LTV = -1 and, unless the
// call is silent, the verdict "keine" is written (no summary, no picture); BRCH and VERF then do not hold
// a state of this section. A failure state given up (STEU.LM negative after the equilibrium) holds no
// M_Rd either: a silent call returns with LTV = -1 and writes nothing; any other call writes no result
// block and no verdict but the message that no failure state was found, on both units, and aborts the
// calculation (EINAUS.NDA negated). Should the picture give up (KRW negative), the check returns at once.
// The caller tests calculation_aborted() and input_aborted().
void LAUFGL(Vec<float> XB, Vec<float> YB, const SectionBars& bars, const SectionTendons& tendons,
            const EquilibriumFrames& frames, float DHKR, const ExceededDeflection& VLIM = {});

// Summary of the check on the control window: the load moments, M_Ed,res and M_Rd with their angles, the
// edge strains, the prestress factor, and "ACHTUNG: GZT wird überschritten!" when M_Rd/M_Ed,res lies below
// 0.99 in whole hundredths, as the verdict reads it (or there is no M_Rd). No arguments; reads LAST, VERF,
// BRCH, STEU, EINH, DIMS.NV and the outcome of the last search in the load direction. No abort.
void WR_KRW();

}  // namespace talvor
