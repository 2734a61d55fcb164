#include "materials/steel_properties.h"

#include <string>

#include "frame/faulty_line.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "materials/tendon_input.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

constexpr const char* COUNT_FAULT =
    "(/ ' ***> Fehlerhafte Angabe bei der Anzahl der vorstehenden Bewehrung' /"
    " 6X 'Die Zahl muss eine INTEGER-Zahl sein !!!' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ', nach Nr.8' 20X '<***' /)";
constexpr const char* VALUE_FAULT =
    "(/ ' ***> Fehlerhafte Eingabe von E-Modul, Fliess- und' /"
    " '      Bruchspannung der vorstehenden Bewehrung' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ', nach Nr.8    <***' /)";
constexpr const char* MODULUS_FAULT =
    "(/ ' ***> E-Modul der vorstehenden Bewehrung (Spalten 1-10) nicht zwischen' /"
    " '      1E5 und 3E5 MN/m^2 (1E8 und 3E8 kN/m^2), 100 bis 300 GPa' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ', nach Nr.8    <***' /)";
constexpr const char* STRAIN_FAULT =
    "(/ ' ***> Fließspannung der vorstehenden Bewehrung nicht größer 0, oder' /"
    " '      Fließdehnung fy/E größer 0.1 (Fließspannung zu groß) oder kleiner' /"
    " '      0.0001 (Fließspannung zu klein)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ', nach Nr.8    <***' /)";
constexpr const char* STRENGTH_FAULT =
    "(/ ' ***> Zugfestigkeit der vorstehenden Bewehrung kleiner als ihre' /"
    " '      Fließspannung (ftk unter fyk, fpk unter fp0,1k); 0 heißt ohne Verfestigung' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ', nach Nr.8    <***' /)";
constexpr const char* RANGE_FAULT =
    "(/ ' ***> Zugfestigkeit der vorstehenden Bewehrung (Spalten 21-30) zu groß:' /"
    " '      unter 1E5 MN/m^2 (1E8 kN/m^2)' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ', nach Nr.8    <***' /)";
// Steel moduli [Mp/m^2] from 100 to 300 GPa (1E5 to 3E5 MN/m^2). Within them, and with tensile strengths
// below 1E7 Mp/m^2 (1E5 MN/m^2, fifty times that of prestressing steel), the steel adds to the stiffnesses
// of a section no more than the concrete does (see the bar bounds of record Nr.7), and the forces of the
// bars and tendons and their moments stay far within 4-byte reals. The yield stress lies below a tenth of
// the modulus.
constexpr float MIN_MODULUS_MP = 1.0e7f;
constexpr float MAX_MODULUS_MP = 3.0e7f;
constexpr float MAX_TENSILE_STRENGTH_MP = 1.0e7f;
// The largest yield strain fy/E: forty times that of any reinforcing or prestressing steel. Beyond it the
// stiffness integrals of the sections leave the range of 4-byte reals.
constexpr float MAX_YIELD_STRAIN = 0.1f;
// The smallest: a twentieth of that of any steel. Below it the modulus is a slip of the keyboard whose
// stiffness products leave the range of 4-byte reals in the second-order terms.
constexpr float MIN_YIELD_STRAIN = 1.0e-4f;
constexpr const char* ORDER_FAULT =
    "(// ' ***> FEHLER bei unterschiedlicher E-MODUL EINGABE der BEWEHRUNGEN <***' /"
    " 6X 'Angabe der Stabnummern muss in aufsteigender Reihenfolge sein' /"
    " 6X 'siehe Benutzeranleitung Kap.' I2 ', nach Nr.8' /)";

// The faulty line (the last one read; at the end of the file the last line of the file) on the control
// window; the input is abandoned.
void echo_and_abort() {
    echo_faulty_line(EchoLayout::Bare);
    abort_input();
}

// Whether the line before the one just read reads as a whole number (a blank line reads as 0). The data
// unit is left where it was.
bool whole_line_before() {
    const int NDE = EINAUS.NDE;
    int value = 0;
    recio::backspace(NDE);
    recio::backspace(NDE);
    const bool whole = recio::read(NDE, "(I10)", value) == recio::Io::Ok;
    Chars<1> skip;
    (void)recio::read(NDE, "(A1)", skip);
    return whole;
}

// Report labels of reinforcing steel and of prestressing steel.
struct Labels {
    const char* FSK;  // characteristic yield stress, group list
    const char* FUK;  // characteristic tensile strength, group list
    const char* FSD;  // design yield stress
    const char* FSV;  // yield stress for internal forces and deformations
    const char* FSR;  // mean-value yield stress
    const char* FUR;  // mean-value tensile strength
};
constexpr Labels BAR_LABELS{"    fyk ", " ftk", "    fyd ", "    fy  ", "   fyR =", "   ftR ="};
constexpr Labels TENDON_LABELS{" fp0,1k ", " fpk", " fp0,1d ", " fp0,1  ", " fp0,1R=", "   fpR ="};

}  // namespace

bool steel_modulus_in_range(float E) {
    return E >= MIN_MODULUS_MP * EINH.FKR && E <= MAX_MODULUS_MP * EINH.FKR;
}

bool yield_strain_in_range(float fy, float E) {
    return fy > 0.0f && fy <= MAX_YIELD_STRAIN * E && fy >= MIN_YIELD_STRAIN * E;
}

float default_steel_modulus() {
    return 2.0e7f * EINH.FKR;
}

void EMODEA(int NANZ, Vec<int> NZ, Vec<float> EMOD, Vec<float> BETS, Vec<float> BETU, float& EU, float& EV,
            int KPHI, const char* record) {
    const int NDE = EINAUS.NDE;
    const int mode = NZ(1);
    const float SFU = mode == 1 ? SICH.SFSU : SICH.SFVU;
    const float SFV = mode == 1 ? SICH.SFSV : SICH.SFVV;

    // Groups of a count line (last bar of the group) and a value line, until a group reaches the last
    // bar. The end of the file inside the record is as faulty as a line that cannot be converted.
    int NA = 1;
    int J = 0;
    int NN = 0;
    do {
        recio::Io r = recio::read(NDE, "(I10)", NN);
        // A value line where the first count was expected: the prestress-loss line is missing and
        // the line read as the loss is the count line. The tendon input has taken that line as a
        // loss of 0 (a whole number other than 0 is no valid loss and is handed back by the tendon
        // input itself), so the loss stays "not given". The value line shows itself by a field that is
        // no whole number, or, when it has none (moduli and stresses without decimal points), by its
        // modulus and yield stress where a count line has nothing; either way only after a loss line
        // that reads as a whole number (blank or 0). After a loss that is no whole number (0.15) the
        // loss line stands, and a first count line that cannot be read is itself the faulty line.
        const bool recover =
            KPHI != 0 && J == 0 &&
            (r == recio::Io::Error || (r == recio::Io::Ok && last_line_is_value_line(NANZ))) &&
            whole_line_before();
        if (recover) {
            recio::backspace(NDE);
            recio::backspace(NDE);
            if (recio::read(NDE, "(I10)", NN) != recio::Io::Ok) {
                echo_and_abort();
                return;
            }
            warn_missing_prestress_loss();
        } else if (r != recio::Io::Ok) {
            refuse_record(COUNT_FAULT, EchoLayout::Bare);
            return;
        }
        const int NNREAD = NN;  // the count as the line gives it
        if (NN <= 0 || NN > NANZ) NN = NANZ;
        if (NN < NA) {
            refuse_record(ORDER_FAULT, EchoLayout::Bare);
            return;
        }
        // The yield strains divide by the modulus: a modulus that is not positive is a faulty line.
        if (recio::read(NDE, "(3F10.0)", EMOD(NN), BETS(NN), BETU(NN)) != recio::Io::Ok ||
            !(EMOD(NN) > 0.0f)) {
            refuse_record(VALUE_FAULT, EchoLayout::Bare);
            return;
        }
        if (!steel_modulus_in_range(EMOD(NN))) {
            refuse_record(MODULUS_FAULT, EchoLayout::Bare);
            return;
        }
        // A steel law needs a yield stress, and a yield strain within reach of the limit strains.
        if (!yield_strain_in_range(BETS(NN), EMOD(NN))) {
            refuse_record(STRAIN_FAULT, EchoLayout::Bare);
            return;
        }
        // A tensile strength below the yield stress contradicts it (a slip of the keyboard in one of the
        // two): the steel law would yield beyond its strength. 0 means no hardening: the yield stress.
        if (BETU(NN) != 0.0f && BETU(NN) < BETS(NN)) {
            refuse_record(STRENGTH_FAULT, EchoLayout::Bare);
            return;
        }
        if (BETU(NN) == 0.0f) BETU(NN) = BETS(NN);
        // A strength beyond any steel.
        if (!(BETU(NN) < MAX_TENSILE_STRENGTH_MP * EINH.FKR)) {
            refuse_record(RANGE_FAULT, EchoLayout::Bare);
            return;
        }
        for (int i = NA; i < NN; ++i) {
            EMOD(i) = EMOD(NN);
            BETS(i) = BETS(NN);
            BETU(i) = BETU(NN);
        }
        J = J + 1;
        NZ(J) = NN;
        NA = NN + 1;
        // The count of the last group ends the record: a count line with another number, or a group
        // missing or one too many, moves the records after it by two lines.
        if (NN == NANZ && record != nullptr) {
            const auto line = static_cast<int>(recio::position(NDE)) - 1;
            count_lines(record, 2 * J,
                        "der Anzahl " + std::to_string(NNREAD) + " der letzten Gruppe (Zeile " +
                            std::to_string(line) + ", Spalten 1-10)");
        }
    } while (NN < NANZ);

    // Report block, right after the bar or tendon table.
    const bool meanValue = SICH.SFR > 1.0f;
    const bool twoStressLines = mode != 0 && SFV != SFU;
    const int IZ = meanValue ? J + 5 : (twoStressLines ? 4 * J + 3 : 3 * J + 3);
    reserve_lines(IZ);
    const int NDA = EINAUS.NDA;
    const Labels& L = mode == 2 ? TENDON_LABELS : BAR_LABELS;
    const auto& NDK = EINH.NDK;

    // Group list, with the values stored at the last bar of each group.
    for (int g = 1; g <= J; ++g) {
        const int first = g == 1 ? 1 : NZ(g - 1) + 1;
        const int last = NZ(g);
        if (mode == 0) {
            if (first == last)
                recio::write(NDA,
                             "(I15 7X 'E-Modul =' 1P E10.3 1X A2 '/m**2 , Beta,s =' E10.3 1X A2 '/m**2')",
                             last, EMOD(last), NDK, BETS(last), NDK);
            else
                recio::write(
                    NDA,
                    "(I12 ' bis' I3 '   E-Modul =' 1P E10.3 1X A2 '/m**2 , Beta,s =' E10.3 1X A2 '/m**2')",
                    first, last, EMOD(last), NDK, BETS(last), NDK);
        } else {
            if (first == last)
                recio::write(
                    NDA, "(I12 '  E-Modul =' 1P E10.3 ',' A8 '=' E10.3 ',' A4 ' =' E10.3 ' [' A2 '/m**2]')",
                    last, EMOD(last), L.FSK, BETS(last), L.FUK, BETU(last), NDK);
            else
                recio::write(
                    NDA,
                    "(I7 ' -' I3 '  E-Modul =' 1P E10.3 ',' A8 '=' E10.3 ',' A4 ' =' E10.3 ' [' A2 '/m**2]')",
                    first, last, EMOD(last), L.FSK, BETS(last), L.FUK, BETU(last), NDK);
        }
    }

    if (!meanValue) {
        // Partial-factor method: design yield stress and yield strains per group; the laws take the
        // largest yield strains of all groups.
        recio::write(NDA,
                     "(/ 6X 'Sicherheitsbeiwert gamma,s für Grenzzustand der Tragfähigkeit =' F5.2 /"
                     " 33X 'für Schnittgrößen und Verformungen =' F5.2)",
                     SFU, SFV);
        EU = 0.0f;
        EV = 0.0f;
        for (int g = 1; g <= J; ++g) {
            const int first = g == 1 ? 1 : NZ(g - 1) + 1;
            const int last = NZ(g);
            const float R1 = BETS(last) / SFU;
            const float R2 = SICH.ERED != 0.0f ? EMOD(last) / SFU : EMOD(last);
            const float EUN = R1 / R2;
            const float EVN = SICH.ERED == 0.0f ? (BETS(last) / EMOD(last)) / SFV : BETS(last) / EMOD(last);
            if (SICH.ERED == 0.0f) {
                if (first == last)
                    recio::write(NDA, "(I12 ' : Der E-Modul bleibt unverändert')", last);
                else
                    recio::write(NDA, "(I7 ' -' I3 ' : Der E-Modul bleibt unverändert')", first, last);
            } else {
                if (first == last)
                    recio::write(NDA,
                                 "(I12 ' : Der E-Modul wird durch' F5.2 ' geteilt :' 1P E10.3 1X A2 '/m**2')",
                                 last, SFU, EMOD(last) / SFU, NDK);
                else
                    recio::write(
                        NDA,
                        "(I7 ' -' I3 ' : Der E-Modul wird durch' F5.2 ' geteilt :' 1P E10.3 1X A2 '/m**2')",
                        first, last, SFU, EMOD(last) / SFU, NDK);
            }
            constexpr const char* STRESS_LINE =
                "(5X A8 '=' 1P E10.3 ' /' 0P F5.2 ' =' 1P E10.3 1X A2 '/m**2, Fliessdehnung =' 0P F5.2 ' o/oo')";
            if (mode == 0) {
                recio::write(
                    NDA,
                    "(6X 'Beta,s =' 1P E10.3 ' /' 0P F5.2 ' =' 1P E10.3 1X A2 '/m**2, Fliessdehnung =' 0P F5.2 ' o/oo')",
                    BETS(last), SFU, R1, NDK, 1000.0f * EUN);
            } else {
                recio::write(NDA, STRESS_LINE, L.FSD, BETS(last), SFU, R1, NDK, 1000.0f * EUN);
                // The strain of this line uses the undivided modulus also when ERED is set.
                if (twoStressLines)
                    recio::write(NDA, STRESS_LINE, L.FSV, BETS(last), SFV, BETS(last) / SFV, NDK,
                                 1000.0f * (BETS(last) / SFV) / EMOD(last));
            }
            if (EUN > EU) EU = EUN;
            if (EVN > EV) EV = EVN;
        }
    } else {
        // Mean-value method: realistic strengths from the characteristic ones; the values of the last
        // group give the one yield strain of both laws.
        recio::write(NDA,
                     "(/ 6X 'Vorfaktoren für Fliessspannung =' F5.2 ' , für Grenzspannung =' F5.2 /"
                     " 6X 'Der E-Modul bleibt unverändert')",
                     SFV, SFU);
        float R1 = SFV * BETS(NANZ);
        const float R3 = mode == 2 ? BETU(NANZ) : R1;
        float R2 = SFU * R3;
        if (SICH.SFRS != 0.0f) {
            R1 = R1 / SICH.SFR;
            R2 = R2 / SICH.SFR;
        }
        EV = R1 / EMOD(NANZ);
        EU = EV;
        if (SICH.SFRS == 0.0f)
            recio::write(
                NDA,
                "(5X A8 0P F5.2 ' *' 1P E10.3 ' =' E10.3 1X A2 '/m**2, Fliessdehnung =' 0P F5.2 ' o/oo' /"
                " 5X A8 0P F5.2 ' *' 1P E10.3 ' =' E10.3 1X A2 '/m**2')",
                L.FSR, SFV, BETS(NANZ), R1, NDK, 1000.0f * EV, L.FUR, SFU, R3, R2, NDK);
        else
            recio::write(
                NDA,
                "(5X A8 0P F5.2 ' *' 1P E10.3 ' /' 0P F5.2 ' =' 1P E10.3 1X A2 '/m**2, Fliessdehnung =' 0P F5.2 ' o/oo' /"
                " 5X A8 0P F5.2 ' *' 1P E10.3 ' /' 0P F5.2 ' =' 1P E10.3 1X A2 '/m**2')",
                L.FSR, SFV, BETS(NANZ), SICH.SFR, R1, NDK, 1000.0f * EV, L.FUR, SFU, R3, SICH.SFR, R2, NDK);
    }
}

}  // namespace talvor
