// Ultimate-limit-state check in the critical section: the failure state under the load moments of the
// girder analysis, its result block, the verdict on the safety against lateral-torsional failure, the
// summary on the control window and the picture of the compression zone.
#include "section/ultimate_check.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "frame/input_bounds.h"
#include "frame/pre_deformation_notes.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/material_input.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "plots/limit_state_picture.h"
#include "section/critical_section.h"
#include "section/equilibrium.h"
#include "section/records.h"

namespace talvor {

UltimatePicture laufgl_picture = &GZT_PLOT;

namespace {

// The rule of the verdict on the ratio P in whole hundredths, for the selector S (1, 2 or 3). A ratio of
// 0.99 counts as 1.00: the resistance and the moment are converged far beyond a hundredth whatever the
// tolerances of the input, so the acceptance is one for every tolerance.
int verdict_rule(float P, int S) {
    constexpr float JR = 99.0f;
    if (S == 3) return 1;
    if (!(P > 90.0f)) return 2;  // also a ratio that is not a number: no safety shown
    if (P <= 95.0f && (S == 1 || S == 2)) return 3;
    if (P < JR) return 4;
    return 5;
}

// The verdict a rule gives: rules 1 to 3 all say "keine".
int verdict_of(int rule) {
    return rule <= 3 ? 3 : rule;
}

}  // namespace

std::string limit_name(float N) {
    const std::vector<std::string> text = recio::render("(F12.3)", N);
    std::string s = text.empty() ? std::string() : text.front();
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

int safety_verdict(float SHF, int selector) {
    const int S = (selector >= 4) ? 1 : selector;
    // The ratio in hundredths, truncated; a ratio beyond the integer range is sufficient anyway.
    return verdict_rule(AINT(100.0f * SHF), S);
}

// Whether the girder is computed without the self weight of a concrete: a unit weight of 0, or one below
// any concrete's.
bool without_concrete_weight() {
    return STEU.GBET == 0.0f || below(STEU.GBET, least_concrete_unit_weight());
}

int note_without_self_weight(int unit, int indent) {
    if (!without_concrete_weight()) return 0;
    const std::string layout =
        "( " + std::to_string(indent) + "X " +
        (STEU.GBET == 0.0f ? "'ohne Eigenlast des Betons gerechnet (Wichte 0 in Satz Nr.4)' )"
                           : "'mit einer Wichte unter 5 kN/m^3 gerechnet (Satz Nr.4, Spalten 61-70)' )");
    recio::write(unit, layout);
    return 1;
}

namespace {

// The ratio in whole hundredths as a reader takes it from the block, where it stands with three decimals
// (F7.3): 0.95975 reads 0.960 and counts 96 there, where the rule counts 95.
float printed_hundredths(float SHF) {
    const std::vector<std::string> text = recio::render("(F7.3)", SHF);
    const double printed = text.empty() ? 0.0 : std::strtod(text.front().c_str(), nullptr);
    return static_cast<float>(std::llround(1000.0 * printed) / 10);
}

// What the block says beside its verdict.
struct VerdictNotes {
    bool none = false;        // no state within the limits carries the load
    bool deflection = false;  // v,m beyond L/n decided
    bool hundredths = false;  // the printed ratio rounds across a bound of the rule
    bool selfWeight = false;  // the girder has no self weight of its concrete, or one below any concrete
    int preDeformations = 0;  // lines on pre-deformations the codes would not take
    int lines() const {
        return int{none} + int{deflection} + int{hundredths} + int{selfWeight} + preDeformations;
    }
};

VerdictNotes verdict_notes(float SHF, int selector, bool exceeded) {
    VerdictNotes n;
    n.selfWeight = without_concrete_weight();
    n.preDeformations = pre_deformation_lines();
    if (selector == 0) return n;
    n.none = !LOAD_DIRECTION.admissible;
    n.deflection = exceeded;
    if (n.none) return n;
    // Near the bounds of the rule only: a larger ratio prints far from them.
    if (!exceeded && SHF > 0.0f && SHF < 2.0f) {
        const int S = (selector >= 4) ? 1 : selector;
        n.hundredths =
            verdict_of(verdict_rule(printed_hundredths(SHF), S)) != verdict_of(safety_verdict(SHF, S));
    }
    return n;
}

// The notes below the verdict, in the report and, unless the report is on the screen, on the control
// window. One line each.
void write_notes(const VerdictNotes& n, const ExceededDeflection& v, float SHF) {
    const int NDA = EINAUS.NDA, KRW = EINAUS.KRW;
    for (const int unit : {NDA, KRW}) {
        if (unit == KRW && KRW == NDA) break;
        const std::string in = unit == NDA ? "( 6X " : "( 1X ";
        if (n.none)
            recio::write(unit,
                         in + "'maßgebend: kein Dehnungszustand innerhalb der Grenzen trägt M_Ed,res' )");
        if (n.deflection)
            recio::write(unit, in + "'maßgebend: v,m =' F7.4 ' m > L/' A ' =' F6.3 ' m' )", v.VM,
                         limit_name(v.N), v.LIMIT);
        if (n.hundredths)
            recio::write(unit, in + "'maßgebend: M_Rd/M_Ed,res =' F8.5 ', in ganzen Hundertsteln' F5.2 )",
                         SHF, AINT(100.0f * SHF) / 100.0f);
        if (n.selfWeight) note_without_self_weight(unit, unit == NDA ? 6 : 1);
        note_pre_deformations(unit, unit == NDA ? 6 : 1);
    }
}

// A failure state that the equilibrium gave up: no M_Rd, no verdict.
constexpr const char* FAILURE_STATE_LOST =
    "(/ 6X '***> Kein Gleichgewicht im Bruchzustand des kritischen Schnitts gefunden:' /"
    " 6X '     ohne Grenztragmoment M_Rd kein Urteil über die Kippsicherheit <***')";

// The verdict of the last write_verdict (0: none).
int lastVerdict = 0;

// The verdict heading and the verdict of the rule in the report and, unless the report is on the screen,
// on the control window. Four report lines.
void write_verdict(int rule) {
    lastVerdict = verdict_of(rule);
    const int NDA = EINAUS.NDA, KRW = EINAUS.KRW;
    recio::write(NDA, "(/ 6X '****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****')");
    if (KRW != NDA)
        recio::write(KRW,
                     "(/ 1X '****  Unter den getroffenen Annahmen ist für den berechneten Träger  ****')");
    const char* text =
        (rule <= 3)   ? "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****"
        : (rule == 4) ? "**** nur eine eingeschränkte Sicherheit gegen Kippversagen vorhanden ****"
                      : "****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****";
    const bool sufficient = rule == 5;
    recio::write(NDA, sufficient ? "(6X A / 13X 30('*'))" : "(6X A / 10X 36('*'))", text);
    if (KRW != NDA) recio::write(KRW, sufficient ? "(1X A / 8X 30('*'))" : "(1X A / 5X 36('*'))", text);
    STEU.KPNR = (rule <= 3) ? -1 : 0;
}

// The result block of the failure state in the report.
void result_block(float SHF) {
    const int NDA = EINAUS.NDA;
    const bool MN = EINH.KEH == 1;
    const Verf& V = VERF;
    const Brch& R = BRCH;
    const float STW = STEU.STW, SFR = SICH.SFR, SFRS = SICH.SFRS;
    const bool uhpfrc = BEKL.IKLS > 15;
    if (!uhpfrc) {
        if (STW <= 0.0f)
            recio::write(NDA,
                         "(/ 6X 'Ergebnisse für die Tragfähigkeit mit Parabel-Rechteck-Diagramm nach DIN')");
        if (STW == 1.0f && SFR == 1.0f)
            recio::write(NDA,
                         "(/ 6X 'Ergebnisse für die Tragfähigkeit mit wirklichkeitsnahem Betonverhalten')");
        if (DIMS.NV > 0)
            recio::write(NDA, "(12X '>>> Einwirkungsfaktor für Vorspannung gamma_p,fav =' F6.3 ' <<<')",
                         LAST.GAMVU);
        if (STW == 1.0f && SFR > 1.0f)
            recio::write(NDA,
                         "(/ 6X 'Ergebnisse für die Tragfähigkeit mit rechnerischen Werkstoffmittelwerten')");
        recio::write(NDA,
                     "(13X 'Der geforderte Mindestfaktor für M_Rd/M_Ed,res beträgt 1.00' /"
                     " 6X 72('-'))");
        if (SFR > 1.0f && SFRS == 0.0f)
            recio::write(NDA, "(6X '** Alle Momente sind gamma,R=' F4.2 '-fache Werte **')", SFR);
    } else {
        recio::write(NDA,
                     "(/ 6X 'Ergebnisse für die Tragfähigkeit-UHFB mit linearem Werkstoffverlauf (f_cd)' /"
                     " 14X 'Der geforderte Mindestfaktor für M_Rd/M_Ed,res beträgt 1.00' /"
                     " 6X 74('-'))");
    }
    const float PI = STEU.PI;
    recio::write(
        NDA,
        MN ? "(6X 'Lastmomente My =' F10.6 '  Mz =' F10.6)" : "(6X 'Lastmomente My =' F10.3 '  Mz =' F10.3)",
        LAST.RMX, LAST.RMY);
    recio::write(NDA,
                 MN ? "(6X 'resultierendes Lastmoment M_Ed,res =' F10.6 ' MNm')"
                    : "(6X 'resultierendes Lastmoment M_Ed,res =' F10.3 ' kNm')",
                 V.RM);
    recio::write(NDA, "(6X 'Neigungswinkel  ALFA =' F9.6 ' (' F5.1 ' Grad)')", V.ALFA, V.ALFA * 180.0f / PI);
    if (!LOAD_DIRECTION.admissible) {
        // No resistance: the two lines say why, in place of M_Rd, the strains and the angle of the state.
        recio::write(NDA,
                     "(6X 'Grenztragmoment M_Rd = entfällt: kein Dehnungszustand innerhalb der Grenzen' /"
                     " 6X 'trägt M_Ed,res in Richtung ALFA')");
        const float least = LOAD_DIRECTION.least_admissible;
        if (least > 0.0f)
            recio::write(
                NDA,
                MN ? "(6X '(erst ab' F10.6 ' MNm; darunter überschreitet die Vorspannung die Grenzen)')"
                   : "(6X '(erst ab' F10.3 ' kNm; darunter überschreitet die Vorspannung die Grenzen)')",
                least);
        else
            recio::write(NDA,
                         "(6X '(kein Zustand an den Dehnungsgrenzen hat sein Moment in dieser Richtung)')");
        return;
    }
    recio::write(NDA,
                 MN ? "(6X 'Grenztragmoment M_Rd =' F10.6 ' MNm; Verhältnis M_Rd/M_Ed,res =' F7.3)"
                    : "(6X 'Grenztragmoment M_Rd =' F10.3 ' kNm; Verhältnis M_Rd/M_Ed,res =' F7.3)",
                 R.BRUCHM, SHF);
    if (TOLG.BRU != 0) recio::write(NDA, TOLERANCE_ONLY);
    if (uhpfrc)
        recio::write(NDA, "(6X 'Verzerrungen  eps_c2 =' 1P E11.3 '; eps_s1 =' E11.3 '; eps_ct =' E11.3)",
                     R.RDU, R.RZU, R.RFU);
    else
        recio::write(NDA, "(6X 'Verzerrungen  eps_c2 =' 1P E11.3 '; eps_s1 =' E11.3 12X 5('*'))", R.RDU,
                     R.RZU);
    recio::write(NDA, "(6X 'Neigungswinkel  BETA =' F9.6 ' (' F5.1 ' Grad)')", R.BETU, R.BETU * 180.0f / PI);
}

// The details of the failure state (selector 1).
void details(float DIFWZ) {
    const int NDA = EINAUS.NDA;
    const bool MN = EINH.KEH == 1;
    const Brch& R = BRCH;
    const Werk& W = WERK;
    recio::write(NDA, "(6X I5 ' Kräfte-Iterationen und' I5 ' Winkeliterationen')", R.LGU, R.LWU);
    const float E = R.RDU;
    const float SIGC = W.A(1) * E + W.A(2) * (E * E) + W.A(3) * (E * E * E) + W.A(4) * (E * E * E * E);
    recio::write(
        NDA,
        MN ? "(6X 'Betonrandspannung   =' F7.2 ' MN/m^2')" : "(6X 'Betonrandspannung   =' F8.0 ' kN/m^2')",
        SIGC);
    if (R.ZFU == 0.0f)
        recio::write(NDA,
                     MN ? "(6X 'Kräfte ........  Fc =' F11.6 ' MN       ZS =' F11.6 ' MN')"
                        : "(6X 'Kräfte ........  Fc =' F11.3 ' kN       ZS =' F11.3 ' kN')",
                     R.DBU, R.ZU);
    else
        recio::write(NDA,
                     MN ? "(6X 'Kräfte ........  Fc =' F11.6 ' MN' 8X 'Fs =' F11.6 ' MN   Fct=' F9.6 ' MN')"
                        : "(6X 'Kräfte ........  Fc =' F11.3 ' kN' 8X 'Fs =' F11.3 ' kN   Fct=' F9.3 ' kN')",
                     R.DBU, R.ZU, R.ZFU);
    recio::write(NDA,
                 MN ? "(6X 'Tragmomente  M_Rd,y =' F11.6 ' MNm   M_Rd,z =' F11.6 ' MNm')"
                    : "(6X 'Tragmomente  M_Rd,y =' F11.3 ' kNm   M_Rd,z =' F11.3 ' kNm')",
                 R.BRMX, R.BRMY);
    if (DIFWZ != R.DIFWU)
        recio::write(NDA, "(11X 'max. Winkelabweichung auf  ' F9.6 '  geändert.')", R.DIFWU / STEU.FAKW);
    recio::write(NDA,
                 "(/"
                 " 6X 'Erläuterungen zur Ergebnisausgabe :' /"
                 " 6X 'ALFA = Winkel zwischen y-Achse und result. äusserem Momentenvektor M_Ed,res' /"
                 " 6X 'BETA = Neigungswinkel der Nulllinie bezogen auf die y-Achse' /"
                 " 6X 'Alle Winkel zählen positiv im Uhrzeigersinn.' /"
                 " 6X 'Tragmomente M_Rd,y und M_Rd,z beziehen sich auf die um BETA gedrehten Achsen.')");
}

}  // namespace

int written_verdict() {
    return lastVerdict;
}

void reset_written_verdict() {
    lastVerdict = 0;
}

void write_no_sufficient_safety() {
    write_verdict(safety_verdict(0.0f, 3));
}

void LAUFGL(Vec<float> XB, Vec<float> YB, const SectionBars& bars, const SectionTendons& tendons,
            const EquilibriumFrames& frames, float DHKR, const ExceededDeflection& VLIM) {
    Steu& S = STEU;
    // Output levels 4 and 5 ask for more report detail, not for a milder verdict: they act as 1.
    const int selector = (S.LZA >= 4) ? 1 : S.LZA;

    // 1, 2. The failure state of the section.
    VERF.LR = VERF.LG = VERF.LW = 0;
    const float DIFWZ = S.DIFW;
    const int LMA = S.LM;
    int LUMK = 0;
    resistance_equilibrium(XB, YB, bars, tendons, frames, LUMK, 0, 0, 0, 1);

    // 3. The equilibrium gave up (its message is in the report): the run goes on with no safety. The
    // records hold no state of this section, so nothing of them is shown and nothing waits.
    if (calculation_aborted()) {
        EINAUS.NDA = std::abs(EINAUS.NDA);
        S.LM = LMA;
        S.KPNR = -1;
        if (selector < 0) return;
        const VerdictNotes notes = verdict_notes(0.0f, 0, false);
        reserve_lines(4 + notes.lines());
        write_verdict(safety_verdict(0.0f, selector));
        write_notes(notes, VLIM, 0.0f);
        return;
    }

    // 4, 5. The search of the failure state gave up: the state it ended on is not the failure state of
    // the section, and no M_Rd rests on it. A silent check (a step of an iteration) finds no resistance,
    // as after an abort, and the iteration lowers its moment; a check that reports has no verdict to give,
    // and the calculation of the load case ends with the reason, in the report and on the control window.
    // No state within the limits carries the applied moment: no M_Rd, and the verdict says so.
    const bool none = S.LM == NO_ADMISSIBLE_STATE;
    const bool lost = S.LM < 0 && !none;
    S.LM = LMA;
    if (lost) {
        S.KPNR = -1;
        if (selector < 0) return;
        reserve_lines(3);
        tell_both(FAILURE_STATE_LOST);
        abort_calculation();
        return;
    }
    if (selector < 0) return;

    // 6, 7. The ratio and the page budget of the block.
    const float SHF = none ? 0.0f : BRCH.BRUCHM / VERF.RM;
    int IZ = 10;
    if (S.LI != 0 || S.LM != 0) IZ += 2;
    if (S.LI != 0 && UHFB.FCMN != 0.0f) IZ += 1;
    if (DIMS.NV > 0) IZ += 1;
    if (selector == 2 || selector == 3) IZ += 4;
    if (selector == 1) IZ += 14;
    if (selector == 1 && DIFWZ != BRCH.DIFWU) IZ += 1;
    if (SICH.SFR > 1.0f && SICH.SFRS == 0.0f) IZ += 1;
    if (!none && TOLG.BRU != 0) IZ += 1;
    const VerdictNotes notes = verdict_notes(SHF, selector, VLIM.exceeded);
    if (selector != 0) IZ += notes.lines();
    need_lines(IZ);

    // 8 - 10.
    result_block(SHF);
    if (none)
        recio::write(EINAUS.KRW,
                     "(/ ' **** Kein Dehnungszustand innerhalb der Grenzen trägt M_Ed,res: kein M_Rd.')");
    else
        recio::write(EINAUS.KRW,
                     "(/ ' **** Die Sicherheit gegen Werkstoffversagen beträgt M_Rd/M_Ed,res =' F7.3 ' .')",
                     SHF);
    if (selector == 1 && !none) details(DIFWZ);
    // A girder whose displacement exceeds its limit has no sufficient safety, whatever the section holds;
    // nor has one whose section carries the load in no state within its limits.
    if (selector != 0) {
        write_verdict(VLIM.exceeded || none ? safety_verdict(SHF, 3) : safety_verdict(SHF, selector));
        write_notes(notes, VLIM, SHF);
    }

    // 11.
    EINAUS.KSU += IZ;
    WR_KRW();
    // Without a state there is no compression zone to show.
    if (none) return;
    ALDI.ALF_PL = VERF.ALFA;
    laufgl_picture(XB, YB, bars.XF, bars.YF, tendons.XV, tendons.YV, frames.XD, frames.YD, frames.XBN,
                   frames.YBN, DHKR);
}

void WR_KRW() {
    const int KRW = EINAUS.KRW;
    const bool MN = EINH.KEH == 1;
    const Verf& V = VERF;
    const Brch& R = BRCH;
    const float PI = STEU.PI;
    recio::write(KRW,
                 "(/"
                 " ' Nachweis des GZT im KRITISCHEN SCHNITT' /"
                 " ' vorhandener Lastfall mit folgender Belastung:')");
    recio::write(KRW,
                 MN ? "(' MOMENTE My =' F11.6 ' MNm    Mz =' F11.6 ' MNm')"
                    : "(' MOMENTE My =' F11.3 ' kNm    Mz =' F11.3 ' kNm')",
                 LAST.RMX, LAST.RMY);
    recio::write(
        KRW,
        MN ? "(' Resultierendes Moment M_Ed =' F11.6 ' MNm,Neigungswinkel =' F7.4 ' (' F5.1 'Grad)' /"
             " ' GZT:')"
           : "(' Resultierendes Moment M_Ed =' F11.3 ' kNm,Neigungswinkel =' F7.4 ' (' F5.1 'Grad)' /"
             " ' GZT:')",
        V.RM, V.ALFA, V.ALFA * 180.0f / PI);
    if (!LOAD_DIRECTION.admissible) {
        recio::write(KRW,
                     "(' M_Rd entfällt: kein Dehnungszustand innerhalb der Grenzen trägt M_Ed' /"
                     " ' *****> ACHTUNG: GZT wird überschritten! <*****')");
        return;
    }
    recio::write(KRW,
                 MN ? "(' M_Rd =' F11.6 ' MNm, Neigungswinkel der Nulllinie =' F7.4 ' (' F6.1 'Grad)')"
                    : "(' M_Rd =' F11.3 ' kNm, Neigungswinkel der Nulllinie =' F7.4 ' (' F6.1 'Grad)')",
                 R.BRUCHM, R.BETU, R.BETU * 180.0f / PI);
    if (R.RFU != 0.0f)
        recio::write(KRW, "(' Dehnungen: eps_c2u = ' 1P E10.3 '; eps_s1 =' E10.3 '; eps_fs = ' E10.3)", R.RDU,
                     R.RZU, R.RFU);
    else
        recio::write(KRW, "(' Dehnungen: eps_c2u = ' 1P E10.3 '; eps_s1 =' E10.3)", R.RDU, R.RZU);
    if (DIMS.NV > 0)
        recio::write(KRW, "(' >>> Einwirkungsfaktor für Vorspannung  gamma_p,fav =' F6.3 ' <<<')",
                     LAST.GAMVU);
    recio::write(KRW, "(' Für diese Belastung ergibt sich der nebenstehende Betondruckkörper.')");
    // M_Ed,res beyond M_Rd as the verdict reads the ratio, in whole hundredths with 0.99 counting as 1.00,
    // whatever the tolerances; no resistance at all is beyond it too.
    const bool exceeded = (R.BRUCHM > 0.0f) ? AINT(100.0f * (R.BRUCHM / V.RM)) < 99.0f : V.RM > 0.0f;
    if (exceeded) recio::write(KRW, "(' *****> ACHTUNG: GZT wird überschritten! <*****')");
}

}  // namespace talvor
