// The combinations whose moments are least, judged at every section from the girder end on, in the
// direction of their moments: the permanent loads alone (a g2 < 0 with gamma_G) and, under a suction, the
// suction with gamma_Q leading. A prestressed section needs a least moment where its prestress crushes it,
// and a moment that bends the girder upward must keep M_Rd in its direction; a line beside every verdict
// says that the lateral buckling of a girder bent upward is not verified.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"
#include "support/sanitized.h"

using namespace talvor::e2e;

namespace {

// A20: an I of 1.20 m, C40/50 after EN, twelve strands of 0.42 MN near its bottom, L = 20 m, g2 0.0175 and
// q 0.005 MN/m. R14AS: a reinforced I of C35/45, two bars of 12 mm at the top, L = 16 m, g2 0.006 and a
// suction q = -0.02 MN/m. P14DS: a prestressed I of C45/55 (six tendons of 1.0 MN in its bottom flange),
// L = 24 m, g2 0.004 and q -0.002; P14DH the same with tendons of 0.9 MN under g2 = -0.0048 and q 0.012.
// UP1: a prestressed duo-pitch roof girder of C50/60 (DIN 1045-1), L = 25 m, g2 0.00375 and q -0.009.
const char* const LEAST_A20 = "tests/end_to_end/girders/A20.TVR";
const char* const LEAST_R14AS = "tests/end_to_end/girders/R14AS.TVR";
const char* const LEAST_P14DS = "tests/end_to_end/girders/P14DS.TVR";
const char* const LEAST_P14DH = "tests/end_to_end/girders/P14DH.TVR";
const char* const LEAST_UP1 = "tests/end_to_end/girders/UP1.TVR";

const std::string LEAST_ALONE = "***> Der Träger versagt bereits unter ständiger Last allein <***";
const std::string LEAST_SUCTION = "***> Der Träger versagt unter ständiger Last mit Sog q < 0 <***";
const std::string LEAST_NONE = "**** k e i n e  ausreichende Sicherheit gegen Kippversagen vorhanden ****";
const std::string LEAST_SUFFICIENT =
    "****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****";
const std::string LEAST_UPWARD = "Kippen bei Biegung nach oben nicht nachgewiesen (Satz Nr.K12, Spalten ";

using LeastRun = VariantRun;

LeastRun least_given(const std::string& file, const Variant& v = {}) {
    return run_variant(file, v);
}

// The lines from a block's head to the verdict's reason.
std::string least_block(const std::string& text, const std::string& head) {
    return last_block_to_reason(text, head);
}

}  // namespace

// A20 was "eine ausreichende" (1.468) and gave q,kr 0.01473 MN/m: its sections were judged from x/L = 0.10
// on, where its permanent moment (0.4194 MNm) lies above the 0.3987 MNm the section needs. At the girder
// end the prestress acts alone, and up to x/L = 0.075 (1.5 m, 1.25 depths) the permanent moment lies below
// that: no state carries those sections (B20, A20 with g2 0.0122 and q 0, has at x/L = 0.10 A20's moment at
// x/L = 0.075 and failed there already; an independent integration gives 0.394 MNm). Now both fail at the
// girder end, named with its least moment and the extent of the sections without a state; exit status 0.
TEST(LeastMoments, GirderEndCarriesThePrestressAlone) {
    struct Case {
        const char* name;
        Variant v;
        const char* extent;
    } cases[] = {{"A20", {}, "insgesamt  4 Schnitte von x/L = 0.00 bis 0.075"},
                 {"B20", {.g2 = "0.0122", .q = "0."}, "insgesamt  5 Schnitte von x/L = 0.00 bis 0.10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LeastRun r = least_given(LEAST_A20, c.v);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(count(r.report, LEAST_NONE), 1u);
        EXPECT_EQ(count(r.report, LEAST_SUFFICIENT), 0u);
        const std::string block = least_block(r.report, LEAST_ALONE);
        EXPECT_NE(block.find("im Schnitt x/L = 0.00 (x =  0.000 m) trägt kein Dehnungszustand"),
                  std::string::npos)
            << block;
        EXPECT_NEAR(number_after(block, "(erst ab"), 0.398746, 2e-6);
        EXPECT_EQ(count(block, c.extent), 1u) << block;
        EXPECT_EQ(count(r.report,
                        "maßgebend: unter ständiger Last allein kein Dehnungszustand im Schnitt x/L = 0.00"),
                  1u);
    }
}

// P14E, a prestressed duo-pitch I girder of DIN 1045-1 in kN over 32 m, was "k e i n e" at q = 0 (v,m
// 0.4045 m beyond L/100) but "ausreichend" from q = 0.5 to 6 kN/m: the variable load relieved it. Its girder
// end carries no state under the prestress (452.1 kNm needed there; an independent strip integration of the
// end section gives 449.6 with the exact parabola-rectangle law, 452.5 with the fitted law), so at q = 2
// kN/m too the page names that combination and section.
TEST(LeastMoments, AVariableLoadNoLongerRelievesAGirderThatFailsWithoutIt) {
    const LeastRun r = least_given("tests/end_to_end/girders/P14E.TVR", {.q = "2."});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.report, LEAST_SUFFICIENT), 0u);
    EXPECT_EQ(count(r.report, LEAST_NONE), 1u);
    const std::string block = least_block(r.report, LEAST_ALONE);
    EXPECT_NE(block.find("im Schnitt x/L = 0.00 (x =  0.000 m)"), std::string::npos) << block;
    EXPECT_NEAR(number_after(block, "(erst ab"), 452.135, 0.002);
}

// A suction leads with the permanent loads favourable: 1.0 (g1 + g2) + 1.5 q. R14AS, a reinforced girder,
// was "ausreichend" (1.687): that combination bends it upward with -0.614 MNm at midspan against a
// resistance of 0.120 MNm in that direction (independent integration: 0.120). P14DS was "ausreichend"
// (3.181) though the combination leaves its sections near the supports below the least moment they carry
// (0.225 MNm); its girder end fails under the permanent loads alone already, and the page names both
// combinations. Exit status 0 each.
TEST(LeastMoments, SuctionLeadingIsJudgedAtEverySection) {
    const LeastRun r = least_given(LEAST_R14AS);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.report, LEAST_NONE), 1u);
    EXPECT_EQ(count(r.report, LEAST_ALONE), 0u);
    const std::string block = least_block(r.report, LEAST_SUCTION);
    for (const char* line : {"(g1 + g2 1.00-fach, q 1.50-fach; Vorspannung mit gamma_P = 1.00):",
                             "im Schnitt x/L = 0.50 (x =  8.000 m) übersteigt das nach oben",
                             "biegende Moment My =  -0.613920 MNm", "das Grenztragmoment in seiner Richtung",
                             "insgesamt 10 Schnitte von x/L = 0.075 bis 0.50"})
        EXPECT_EQ(count(block, line), 1u) << line << "\n" << block;
    EXPECT_NEAR(number_after(block, "M_Rd ="), -0.1198, 0.0005);
    for (const std::string* text : {&r.report, &r.transcript}) {
        EXPECT_EQ(count(*text,
                        "maßgebend: unter ständiger Last mit Sog Moment nach oben über M_Rd im Schnitt "
                        "x/L = 0.50"),
                  1u);
        EXPECT_EQ(count(*text, LEAST_UPWARD + "21-30)"), 1u);
    }

    const LeastRun p = least_given(LEAST_P14DS);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(count(p.report, LEAST_NONE), 1u);
    EXPECT_EQ(count(p.report, LEAST_ALONE), 1u);
    EXPECT_EQ(count(p.report, LEAST_SUCTION), 1u);
    const std::string both = least_block(p.report, LEAST_ALONE);
    EXPECT_EQ(count(both, "insgesamt  5 Schnitte von x/L = 0.00 bis 0.10"), 1u) << both;
    EXPECT_NEAR(number_after(both, "(erst ab"), 0.225413, 2e-6);
}

// A negative g2 enters the permanent loads alone with gamma_G. P14DH (g2 -0.0048 MN/m) was "ausreichend"
// (2.017): g1 + 1.35 g2 bends it upward, and along that direction its prestressed bottom flange carries no
// moment at all within the limits (an independent integration finds none either); g2 -0.00475 failed at
// its sections near the supports. Its girder end fails first, every section up to midspan with it, and the
// verdict has the line for its g2.
TEST(LeastMoments, PermanentMomentThatTurnsUpwardIsJudgedInItsDirection) {
    const LeastRun r = least_given(LEAST_P14DH);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.report, LEAST_NONE), 1u);
    const std::string block = least_block(r.report, LEAST_ALONE);
    EXPECT_EQ(count(block, "(g1 1.00-fach, g2 1.35-fach, ohne q; Vorspannung mit gamma_P = 1.00):"), 1u)
        << block;
    EXPECT_EQ(count(block, "insgesamt 13 Schnitte von x/L = 0.00 bis 0.50"), 1u) << block;
    EXPECT_EQ(count(r.report, LEAST_UPWARD + "11-20)"), 1u);
    EXPECT_EQ(count(r.report, "Abbruch"), 0u);
    EXPECT_EQ(count(r.report, "ABGEBROCHEN"), 0u);
}

// UP1: its suction (q = -0.009 MN/m with 1.5) bends it upward at midspan, every section carries that
// moment, and the verdict of the downward load stands ("ausreichend") with the line that the lateral
// buckling of the girder bent upward is not verified.
TEST(LeastMoments, UpliftCarriedIsNotVerifiedForBuckling) {
    const LeastRun r = least_given(LEAST_UP1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.report, LEAST_SUFFICIENT), 1u);
    EXPECT_EQ(count(r.report, LEAST_SUCTION), 0u);
    EXPECT_GE(count(r.report, LEAST_UPWARD + "21-30)"), 1u);
    EXPECT_GE(count(r.transcript, LEAST_UPWARD + "21-30)"), 1u);
}

// Creep and the older ends under the permanent loads. R14K (R14AS's section under g2 -0.0045 and q 0.004
// MN/m, with creep) weighted its mean creep coefficient with the relieving g2 that its creep steps drop:
// 2.05, 4.06, 7.91 as g1 + g2 went to 0, until the law of step 2 overflowed its samples ("Abbruch in
// WGSAPP", exit status 1, the report ending without the message). Its steps apply g1 alone, and so does the
// weighting: 2.05, the procedure runs through. PB30V (PB30 with ten strands of 4.20 cm^2 and 0.60 MN) failed
// in creep step 2 with "versagt bereits unter 1.00-facher ständiger Belastung", exit status 1; its girder
// end carries no state under the prestress, which step 1 says as its verdict, exit status 0.
TEST(LeastMoments, CreepStepsEndWithTheirVerdicts) {
    const LeastRun k = least_given("tests/end_to_end/girders/R14K.TVR");
    EXPECT_EQ(k.status, 0);
    EXPECT_EQ(count(k.report + k.transcript, "WGSAPP"), 0u);
    EXPECT_EQ(count(k.report, "Kriechzahl phi(t,to) = 2.050"), 1u);
    EXPECT_EQ(
        count(k.report, "(g2 < 0 entlastet den Träger: in den Kriechschritten nicht angesetzt, Mg2 = 0)"),
        1u);
    EXPECT_EQ(count(k.report, "3. Schritt einer näherungsweisen Berechnung mit Kriechen des Betons"), 1u);

    const LeastRun p = least_given("tests/end_to_end/girders/PB30V.TVR");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(count(p.report, LEAST_ALONE), 1u);
    EXPECT_EQ(count(p.report, LEAST_NONE), 1u);
    EXPECT_EQ(count(p.report, "2. Schritt einer näherungsweisen Berechnung"), 0u);
}

namespace {

// P15DMW: an I of C40/50 after EN in MN, L = 26 m, six tendons of 7.08 cm^2 in its bottom flange, computed
// with mean values and gamma,R = 1.3 on the resistances (record Nr.6, columns 71-80 blank). Its record
// Nr.6 as given ("R"), with gamma,R in the laws ("L", columns 71-80 = 1.) or blank (partial factors, "P"),
// every tendon with the force P [MN].
LeastRun mean_value_variant(const std::string& format, const std::string& P) {
    TempDir dir;
    std::vector<std::string> lines = split_lines(slurp(source("tests/end_to_end/girders/P15DMW.TVR")));
    if (format == "L") lines[7] += "        1.";
    if (format == "P") lines[7].clear();
    for (std::size_t i : {12u, 13u, 14u}) {
        const std::string f = std::string(10 - P.size(), ' ') + P;
        lines[i].replace(30, 10, f);
        lines[i].replace(70, 10, f);
    }
    {
        std::ofstream out(dir.work() / "V.TVR");
        for (const std::string& l : lines) out << l << '\n';
    }
    const RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "V"});
    return LeastRun{r.status, slurp(dir.work() / "V.ERG"), r.transcript};
}

}  // namespace

// With gamma,R on the resistances the least moments had no safety: the moments are taken gamma,R-fold, but
// the girder end has none, and the laws met the prestress with their undivided strengths. P15DMW was
// "eine ausreichende" (1.651) where gamma,R in the laws gave "k e i n e" at its end (erst ab 0.140586 MNm).
// The least moments are judged with the laws divided by gamma,R in both variants now: the same block, and
// the end fails from the same force. Scanned over P, the end failed from 0.8652 MN with gamma,R on the
// resistances, from 0.7545 with it in the laws and from 0.7791 with partial factors; now from 0.7545 in
// both variants (gamma,R in the laws takes the same laws, as the identical block shows), so that between
// 0.745 and 0.782 MN every format turns.
TEST(LeastMoments, MeanValueMethodGivesTheLeastMomentsTheirSafety) {
    const LeastRun r = mean_value_variant("R", "0.85");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.report, LEAST_NONE), 1u);
    EXPECT_EQ(count(r.report, LEAST_SUFFICIENT), 0u);
    const std::string block = least_block(r.report, LEAST_ALONE);
    EXPECT_NE(block.find("Festigkeiten der Arbeitslinien durch gamma,R = 1.30 geteilt"), std::string::npos)
        << block;
    EXPECT_NE(block.find("im Schnitt x/L = 0.00 (x =  0.000 m)"), std::string::npos) << block;
    EXPECT_NEAR(number_after(block, "(erst ab"), 0.140586, 2e-6);
    EXPECT_EQ(least_block(mean_value_variant("L", "0.85").report, LEAST_ALONE), block);

    // The bracket is a scan of numbers: not under the sanitizers, which check memory.
    if (talvor::testing::SANITIZED) return;
    for (const char* format : {"R", "P"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(count(mean_value_variant(format, "0.745").report, LEAST_ALONE), 0u);
        EXPECT_EQ(count(mean_value_variant(format, "0.782").report, LEAST_ALONE), 1u);
    }
}

// N4 fails only at its end (0.001670 MNm needed, none there): the block says from how far from the support
// the sections carry, where the moment of the permanent loads, 4 M (x/L) (1 - x/L) for a parallel-chord
// girder, reaches that least moment. A20 fails up to x/L = 0.075 and carries from 1.9 m on (the least
// moment it needs grows little between the grid's sections of one depth).
TEST(LeastMoments, GirderEndFailureNamesWhereTheSectionsCarry) {
    const LeastRun r = least_given("tests/girder/data/N4.TVR");
    EXPECT_EQ(r.status, 0);
    const std::string block = least_block(r.report, LEAST_ALONE);
    const double least = number_after(block, "(erst ab");
    const double x = number_after(block, "die Schnitte tragen erst ab x =");
    const double M = number_after(r.report, "Biegemoment aus Eigenlast bei L/2 =") +
                     number_after(r.report, "ständige  Last 0.005000 MN/m ; Biegemoment bei L/2 =");
    const double L = 30.0;
    const double xi = 0.5 - std::sqrt(0.25 - least / (4.0 * M));
    // Found to a millimetre, printed in millimetres.
    EXPECT_NEAR(x, xi * L, 1.6e-3) << block;
    EXPECT_NEAR(x, 0.009, 1e-4);

    const LeastRun a = least_given(LEAST_A20);
    EXPECT_NEAR(number_after(least_block(a.report, LEAST_ALONE), "die Schnitte tragen erst ab x ="), 1.915,
                0.01);
}

// DR30 with g2 -5 and q -3 kN/m: neither lifts it alone, both together do; the line named the columns of q
// alone. It names both now. UP1's suction lifts it, every section carries that: the line stood in the
// report only, and where the moment came nearest to M_Rd nowhere. The short-form table carries the lines
// beside the verdict too, with that moment and its resistance.
TEST(LeastMoments, UpliftLinesNameEveryLoadAndStandInTheTable) {
    const LeastRun both = least_given("tests/end_to_end/girders/DR30.TVR", {.g2 = "-5.0", .q = "-3.0"});
    EXPECT_EQ(count(both.report, LEAST_UPWARD + "11-30)"), 1u);
    EXPECT_EQ(count(both.report, LEAST_UPWARD + "21-30)"), 0u);
    EXPECT_EQ(count(least_given("tests/end_to_end/girders/DR30.TVR", {.g2 = "0.", .q = "-3.0"}).report,
                    LEAST_UPWARD),
              0u);

    TempDir dir;
    write_variant(dir, LEAST_UP1, "U", {});
    ASSERT_EQ(run_program(dir.work(), std::vector<std::string>{"", "1", "", "U"}).status, 0);
    const std::string up = "Biegung nach oben: My =  -0.151200 MNm bei x/L = 0.40, M_Rd =  -0.251886 MNm";
    for (const char* file : {"U.ERG", "U.TAB"}) {
        SCOPED_TRACE(file);
        const std::string text = slurp(dir.work() / file);
        EXPECT_EQ(count(text, LEAST_UPWARD + "21-30)"), 1u);
        EXPECT_EQ(count(text, up), 1u);
    }
}
