/*
 * Scales the concrete law of DIN 4227 / DIN 1045:1988 (or of a special concrete) into design
 * stresses, derives the state-I moduli from it, prints the material block and couples the ultimate
 * and deformation laws by the switch STEU.STW. D1045A then runs that scaling, checks the moduli,
 * and reads the bars, the tendons and their steel in turn. The steps share the WERK, SICH, STEU,
 * SOBE, DEHN and EINAUS records. Once a reader sets EINAUS.KRW below 0, D1045A returns at once and
 * no later reader runs.
 */
#include "materials/old_code_path.h"

#include <cmath>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/bar_input.h"
#include "materials/design_values.h"
#include "materials/records.h"
#include "materials/steel_properties.h"
#include "materials/tendon_input.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Heading letters of the class by unit system.
constexpr const char* BETBEZ[3] = {"Bn", " B", " B"};

// Strength lines and the line of Poisson's ratio and unit weight, by force unit (Mp, MN, kN).
constexpr const char* STRENGTH[3] = {
    "( 7X 'für    Grenzzustand    Beta,R =' F7.0 '/' F4.2 ' =' F7.0 ' Mp/m^2' /"
    " 7X 'für Verformungszustand Beta,P =' F5.2 ' *' F7.0 '/' F4.2 ' =' F7.0 ' Mp/m^2' )",
    "( 7X 'für    Grenzzustand    Beta,R =' F7.2 '/' F4.2 ' =' F7.2 ' MN/m^2' /"
    " 7X 'für Verformungszustand Beta,P =' F5.2 ' *' F7.2 '/' F4.2 ' =' F7.2 ' MN/m^2' )",
    "( 7X 'für    Grenzzustand    Beta,R =' F8.0 '/' F4.2 ' =' F8.0 ' kN/m^2' /"
    " 7X 'für Verformungszustand Beta,P =' F5.2 ' *' F8.0 '/' F4.2 ' =' F8.0 ' kN/m^2' )"};
// Used only with the force unit Mp (KEH 0); MN and kN print this line through
// write_poisson_and_unit_weight.
constexpr const char* WEIGHT_MP = "( 7X 'Querdehnungszahl =' F5.2 6X 'Gewicht des Betons =' F6.3 ' Mp/m^3' )";

// BRR and BPP are the scaled strengths from scale_old_code_law and are printed beside the raw
// values BETR and BETP.
void report(float BN, float FBP, float BRR, float BPP) {
    const int NDA = EINAUS.NDA;
    const Sobe& S = SOBE;
    const Werk& W = WERK;
    const Dehn& D = DEHN;
    const int KEH = EINH.KEH;

    // Heading.
    if (BN > 0.0f) {
        // A positive BN is a standard class, printed with its magnitude; the Mp heading uses I3
        // and a 34-character underline, while MN and kN use I2 and 32.
        int IBW = INT(std::fabs(BN));
        if (KEH == 0)
            recio::write(
                NDA,
                "( // 7X 9( '*' ) ' Werkstoffverhalten nach DIN 4227 oder DIN' '1045:1988 ' 9( '*' ) //"
                " 22X 'BETON-WERKSTOFFVERHALTEN FÜR ' A2 I3 /"
                " 22X 34( '=' ) )",
                BETBEZ[KEH], IBW);
        else
            recio::write(
                NDA,
                "( // 7X 9( '*' ) ' Werkstoffverhalten nach DIN 4227 oder DIN' '1045:1988 ' 9( '*' ) //"
                " 23X 'BETON-WERKSTOFFVERHALTEN FÜR' A2 I2 /"
                " 23X 32( '=' ) )",
                BETBEZ[KEH], IBW);
    } else if (S.VS == 0.0f) {
        // A zero or negative BN with SOBE.VS equal to 0 selects the special concrete built after
        // Grasser from the factors VA, VB and VC.
        recio::write(NDA,
                     "( // 5X 3( 9( '*' ) ' SONDERBETON ' ) 9( '*' ) /"
                     " 12X ' Werkstoffver' 'halten in Anlehnung an DIN1045:1988 und Grasser' /"
                     " 13X 'mit Beta,R =' F5.1 '  Beta,Wm =' F5.1 '  Ec=' F6.3 '*10^3' '  [N/mm^2]' /"
                     " 13X 'Faktoren: a =' F8.4 ';  b =' F8.4 ';  c =' F8.4 )",
                     S.FCK, S.FCM, S.ECM, S.VA, S.VB, S.VC);
    } else {
        // With VS not 0, the four ultimate and four deformation coefficients AA and BB are printed
        // as they were read.
        recio::write(NDA,
                     "( // 5X 3( 9( '*' ) ' SONDERBETON ' ) 9( '*' ) /"
                     " 13X 'mit Beta,R =' F5.1 '  Beta,Wm =' F5.1 '  Ec=' F6.3 '*10^3  ' '[N/mm^2]' /"
                     " 5X 'eingelesene Koeffizienten für' /"
                     " 5X 'Grenzzustand:' 1P 4E15.7 /"
                     " 5X 'Verformungen:' 1P 4E15.7 )",
                     S.FCK, S.FCM, S.ECM, recio::each(S.AA), recio::each(S.BB));
    }

    // Safety factors, strengths, moduli, Poisson's ratio and unit weight.
    recio::write(NDA,
                 "( / 7X 'Sicherheitsbeiwerte für Grenz- und Verformungs' 'zustand =' F5.2 ' ,' F5.2 /"
                 " 7X 'Faktor bei der Bestimmung von Beta,P aus Beta,Wm :' F5.2 )",
                 SICH.SFBU, SICH.SFBV, FBP);
    // STRENGTH and BETBEZ are indexed by KEH, so KEH must lie in 0..2.
    recio::write(NDA, STRENGTH[KEH], W.BETR, SICH.SFBU, BRR, FBP, W.BETP, SICH.SFBV, BPP);
    recio::write(NDA, "( 7X 'für Zustand I: E-Modul Eo =' 2P E10.3 '  G-Modul Go =' E10.3 1X A2 '/m^2' )",
                 W.EB, W.GB, EINH.NDK);
    if (KEH == 0)
        recio::write(NDA, WEIGHT_MP, STEU.QDZ, STEU.GBET);
    else
        write_poisson_and_unit_weight(7);

    // The law coefficients after scaling.
    const FVec<float, 4> A = law_coefficients_as_printed(W.A), B = law_coefficients_as_printed(W.B);
    // Only the captions differ with VS; the coefficients are always those scaled in
    // scale_old_code_law.
    if (S.VS == 0.0f)
        recio::write(NDA,
                     "( / 9X 'Faktor' 4X 'Eps' 8X 'Eps^2' 6X 'Eps^3' 6X 'Eps^4' /"
                     " 7X 52( '-' ) /"
                     " 7X 'Sigma,d =' 1P E10.3 3( 1X E10.3 ) ' (Parabel-Rechteck' /"
                     " 7X 52( '-' ) 8X 'mit Beta,R)' /"
                     " 7X 'Sigma,m =' E10.3 3( 1X E10.3 ) ' (Grasser-Hyperbel' /"
                     " 7X 52( '-' ) 8X 'mit Beta,P)' )",
                     recio::each(A), recio::each(B));
    else
        recio::write(NDA,
                     "( / 9X 'Faktor' 4X 'Eps' 8X 'Eps^2' 6X 'Eps^3' 6X 'Eps^4' /"
                     " 7X 52( '-' ) /"
                     " 7X 'Sigma,d =' 1P E10.3 3( 1X E10.3 ) ' (Grenzzustand)' /"
                     " 7X 52( '-' ) /"
                     " 7X 'Sigma,m =' E10.3 3( 1X E10.3 ) ' (Verformungszustand)' /"
                     " 7X 52( '-' ) )",
                     recio::each(A), recio::each(B));

    // Limit strains.
    recio::write(NDA,
                 "( 7X 'Zulässige Randverzerrungen für Grenzzustand   ' 'für Verformungen' /"
                 " 21X 'Druckseite   EPSD =' 1P E10.2 3X 'EPSDU =' E10.2 /"
                 " 21X 'Zugseite' 5X 'EPSZ =' E10.2 3X 'EPSZV =' E10.2 /"
                 " 20X 'Maximum Druck EPS2 =' E10.2 3X 'EPSDV =' E10.2 /"
                 " 21X 'Beton auf Zug' 19X 'EPSBZ =' E10.2 )",
                 D.EPSD, D.EPSDU, D.EPSZ, D.EPSZV, D.EPS2, D.EPSDV, D.EPSBZ);
    // The same 0.0001 bound adds two lines to the page budget in scale_old_code_law, so the two
    // tests must change together.
    if (D.EPSBZ > 0.0001f)
        recio::write(NDA, "( / 7X 12( '*' ) ' VERZERRUNG FÜR BETON AUF ZUG ÜBERPRÜFEN ' 12( '*' ) )");
}

// Coupling of the ultimate and the deformation law by the law switch.
void couple_laws() {
    const float STW = STEU.STW;
    // A negative STW takes the ultimate law for deformations and a positive one the deformation
    // law for the ultimate state; 0 keeps both laws and prints nothing.
    if (STW < 0.0f) {
        recio::write(EINAUS.NDA,
                     "( / 7X 5( '*' ) ' ACHTUNG : Es wird auch für den Verformungs' 'zustand mit dem *****' /"
                     " 7X 5( '*' ) 11X 'Parabel-Rechteck' '-Diagramm (Sigma,d) gerechnet   *****' )");
        use_ultimate_law_for_deformations();
    } else if (STW > 0.0f) {
        recio::write(EINAUS.NDA,
                     "( / 7X '***** ACHTUNG : Es wird auch für den Grenzzustand ' 'der Tragfähigkeit mit' /"
                     " 7X 5( '*' ) 11X 'dem wirklichkeit' 'snahen Betonverhalten (Sigma,m) gerechnet' )");
        use_deformation_law_for_ultimate_state();
    }
}

}  // namespace

// Must run before the moduli check and the readers, because it sets W.A, W.B, W.EB and W.GB in
// place; a second call would scale them again.
void scale_old_code_law(float BN, float FBP) {
    Werk& W = WERK;

    // Scaling: the design strengths betaR,d and betaP,d (both negative), the laws in stresses and the
    // state-I moduli from the initial slope of the deformation law.
    const float BRR = W.BETR / SICH.SFBU;
    // Example: BETR = -17.5 and SFBU = 1.75 give BRR = -10; BETP = -20, FBP = 0.85 and SFBV = 1.0
    // give BPP = -17.
    const float BPP = W.BETP * FBP / SICH.SFBV;
    for (int I = 1; I <= 4; ++I) {
        W.A(I) = BRR * W.A(I);
        W.B(I) = BPP * W.B(I);
    }
    // B(1) is the Eps coefficient of the scaled deformation law, so EB is its initial slope; GB =
    // E/(2(1+nu)), which is E/2.4 for QDZ = 0.2.
    W.EB = W.B(1);
    W.GB = W.EB / (2.0f * STEU.QDZ + 2.0f);

    // The report block with its page budget, then the coupling.
    int J = 25;
    if (STEU.STW != 0.0f) J += 3;
    if (SOBE.VS != 0.0f) J += 1;
    if (DEHN.EPSBZ > 0.0001f) J += 2;
    need_lines(J);
    report(BN, FBP, BRR, BPP);
    couple_laws();
    EINAUS.KSU += J;
}

// The FEM argument is not used; under this code the modulus is always the initial slope from
// scale_old_code_law.
void D1045A(int NH, Bars& bars, Tendons& tendons, float BN, float FBP, float /*FEM*/, float EC) {
    Vec<int> NZ = bars.NZ;
    Vec<float> EF = bars.EF, BETF = bars.BETF, BFU = bars.BFU;
    Vec<float> XV = tendons.XV, YV = tendons.YV, FV = tendons.FV, ZV = tendons.ZV;
    Vec<float> XVM = tendons.XVZ, YVM = tendons.YVZ, EV = tendons.EV, BVU = tendons.BVU;
    Mat<float> BETV = tendons.BETV;
    scale_old_code_law(BN, FBP);
    if (!concrete_moduli_usable()) return;
    // A modulus given in record Nr.4 is reported as not applicable, and the three lines for that
    // notice are reserved first.
    if (EC != 0.0f) {
        reserve_lines(3);
        recio::write(EINAUS.NDA,
                     "( / 7X 'Die Angabe EC =' F7.2 ' (Satz Nr.4) gilt nicht nach DIN 1045:1988:' /"
                     " 7X 'der E-Modul ist die Anfangssteigung der Arbeitslinie mit Beta,P' )",
                     EC);
    }

    // Bars, their steel, tendons (straight, no prestress-loss record), their steel.
    EF(1) = 0.0f;
    // Without bars or tendons, the first modulus stays 0, as in the new-code path.
    EV(1) = 0.0f;
    const int NF = DIMS.NF, NV = DIMS.NV;
    if (NF > 0) {
        const std::size_t barLines = recio::position(EINAUS.NDE);
        BEWSLF(NF, NH, bars);
        if (EINAUS.KRW < 0) return;
        // With tendons present, the reinforcement share is checked only once, after the tendons,
        // with both bars and tendons.
        if (NV == 0 && !reinforcement_share_usable(NF, bars.FE, 0, FV, barLines)) return;
        NZ(1) = 0;
        EMODEA(NF, NZ, EF, BETF, BFU, DEHN.EPSFSU, DEHN.EPSFSV, 0, "Nr.7a");
        if (EINAUS.KRW < 0) return;
    }
    if (NV <= 0) return;
    // Tendons are straight here, so no prestress-loss line is read; KPHI and FCSR are locals that
    // are never used afterwards.
    int KPHI = 0;
    float FCSR = 0.0f;
    const std::size_t tendonLines = recio::position(EINAUS.NDE);
    BEWSPN(NV, DIMS.ND, XV, YV, FV, ZV, XVM, YVM, KPHI, FCSR);
    if (EINAUS.KRW < 0) return;
    if (!reinforcement_share_usable(NF, bars.FE, NV, FV, tendonLines)) return;
    NZ(1) = 0;
    EMODEA(NV, NZ, EV, BETV.col(2), BVU, DEHN.EPSFVU, DEHN.EPSFVV, 0, "Nr.8b");
    if (EINAUS.KRW < 0) return;
    if (!prestress_within_steel(NV, FV, ZV, BETV.col(2), tendonLines)) return;
    // The ultimate law of the tendons takes the 0.1 % proof stress in column 1, whereas the
    // new-code partial-factor path takes fpk.
    for (int I = 1; I <= NV; ++I) BETV(I, 1) = BETV(I, 2);
}

}  // namespace talvor
