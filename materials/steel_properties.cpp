#include "materials/steel_properties.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "frame/faulty_line.h"
#include "frame/input_bounds.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "materials/tendon_input.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

// Steel moduli [Mp/m^2] from 100 to 300 GPa (1E5 to 3E5 MN/m^2): every reinforcing and prestressing steel
// (200, 195 and, after DIN 1045:1988, 210 GPa) with room to spare.
constexpr float MIN_MODULUS_MP = 1.0e7f;
constexpr float MAX_MODULUS_MP = 3.0e7f;
// The yield strain fy/E of a steel lies from 0.001 to 0.01: a mild reinforcing steel of 220 N/mm^2 (BSt
// 220/340 of older buildings) yields at 0.00105, B500 at 0.0025, prestressing steel St 1570/1770
// (fp0,1k = 1500 N/mm^2) at 0.0077 and St 1660/1860 (about 1600 N/mm^2) at 0.0082. A yield stress a tenth
// of its value lies below the range (a prestressing steel at 0.0008), ten times its value above it (a
// mild steel at 0.0105); so does a stress typed in the other force unit.
// Both ends lie inside (frame/input_bounds.h): E 200 000 with fy 200 is a yield strain of 0.001.
constexpr double MAX_YIELD_STRAIN = 0.01;
constexpr double MIN_YIELD_STRAIN = 0.001;
// The tensile strength of a steel lies from its yield stress to 1.6 times it: B500A of DIN 488-1 has at
// least 1.05, B500B 1.08, the ductility class C of DIN EN 1992-1-1, Annex C (Table C.1) 1.15 to below
// 1.35, BSt 220/340 1.55 (its name gives both values); prestressing steels lie near 1.1 to 1.25 (St
// 1570/1770 1.13, St 835/1030 1.23). A strength ten times its value, or a yield stress a
// tenth of it, lies far beyond. With the bounds of the modulus and the yield strain the strength stays
// below 4800 MN/m^2, far within 4-byte reals in every product of the section.
constexpr double MAX_STRENGTH_RATIO = 1.6;

// The reference of the messages of each steel record, as the guide numbers its section.
constexpr const char* BAR_REFERENCE = " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.7a    <***' /)";
constexpr const char* TENDON_REFERENCE = " 6X 'siehe Benutzeranleitung Kap.' I2 ',Nr.8b    <***' /)";

// What the messages of a steel record call its bars, its yield stress and its tensile strength.
struct SteelNames {
    const char* record;     // "Nr.7a", "Nr.8b"
    const char* one;        // "Stab"
    const char* many;       // "Stäbe"
    const char* ofLast;     // "des letzten Stabes"
    const char* theLast;    // "den letzten Stab"
    const char* itsFirst;   // "ihr erster Stab"
    const char* yield;      // "fyk"
    const char* tensile;    // "ftk"
    const char* reference;  // the reference line of the messages
};
constexpr SteelNames BAR_NAMES{"Nr.7a",           "Stab", "Stäbe", "des letzten Stabes", "den letzten Stab",
                               "ihr erster Stab", "fyk",  "ftk",   BAR_REFERENCE};
constexpr SteelNames TENDON_NAMES{"Nr.8b",
                                  "Spannglied",
                                  "Spannglieder",
                                  "des letzten Spannglieds",
                                  "das letzte Spannglied",
                                  "ihr erstes Spannglied",
                                  "fp0,1k",
                                  "fpk",
                                  TENDON_REFERENCE};

// A steel group refused: its record, its number and its bars in the first line (from `first` on where
// `last` is below it, the group's end not known), then the lines that name the field and its columns; the
// echo shows the line read last. The texts hold no apostrophe.
void refuse_group(const SteelNames& n, int group, int first, int last,
                  const std::vector<std::string>& lines) {
    std::string head = std::string("Satz ") + n.record + ", Gruppe " + std::to_string(group) + " (";
    if (last < first)
        head += std::string("ab ") + n.one + " " + std::to_string(first);
    else if (first == last)
        head += std::string(n.one) + " " + std::to_string(first);
    else
        head += std::string(n.many) + " " + std::to_string(first) + " bis " + std::to_string(last);
    head += "):";
    std::string layout = "(/ ' ***> " + head + "' /";
    for (const std::string& l : lines) layout += " 6X '" + l + "' /";
    layout += n.reference;
    refuse_record_naming(EchoLayout::Bare, layout.c_str());
}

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

// The count of a further steel group when the next two lines are one, else -1: a count line (a whole number
// in columns 1 to 10 and nothing after it) followed by a value line with the modulus of a steel and a
// yield stress. No line of the records that follow reads so: a bar, tendon or torsion line holds more
// fields, and none holds a steel modulus in its first columns. The data unit is left where it was.
int further_group() {
    const int NDE = EINAUS.NDE;
    int count = 0, taken = 0;
    Chars<70> rest;
    float modulus = 0.0f, yield = 0.0f;
    bool group = false;
    // A read that fails to convert has taken its line all the same; only the end of the file takes none.
    const recio::Io first = recio::read(NDE, "(I10, A70)", count, rest);
    if (first != recio::Io::End) ++taken;
    if (first == recio::Io::Ok && rest.blank(1, 70)) {
        const recio::Io second = recio::read(NDE, "(2F10.0)", modulus, yield);
        if (second != recio::Io::End) ++taken;
        group = second == recio::Io::Ok && steel_modulus_in_range(modulus) && yield > 0.0f;
    }
    for (; taken > 0; --taken) recio::backspace(NDE);
    return group ? count : -1;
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
    return not_below(E, MIN_MODULUS_MP * EINH.FKR) && not_above(E, MAX_MODULUS_MP * EINH.FKR);
}

bool steel_modulus_in_other_unit(float E) {
    const float other = other_force_unit_factor();
    return not_below(E, MIN_MODULUS_MP * other) && not_above(E, MAX_MODULUS_MP * other);
}

bool yield_strain_in_range(float fy, float E) {
    const double strain = static_cast<double>(fy) / static_cast<double>(E);
    return fy > 0.0f && not_above(strain, MAX_YIELD_STRAIN) && not_below(strain, MIN_YIELD_STRAIN);
}

float least_bar_spacing(float diameter) {
    constexpr float LEAST_CLEAR = 20.0f;  // [mm]
    return (diameter + std::max(diameter, LEAST_CLEAR)) / 1000.0f;
}

float default_steel_modulus() {
    return 2.0e7f * EINH.FKR;
}

namespace {

// The branch of the steel law of the ultimate limit state beyond the yield strain, under the stress line
// of a group, so that M_Rd can be checked from the page: a straight line from the design yield stress at
// the yield strain to the design tensile strength at the steel's limit strain eps_su of record Nr.5, of a
// tendon at its prestrain eps_p0 = gamma_P P/(Ep Ap) plus eps_su (section/steel_law.h), beyond which no
// strain of the failure state goes; a tensile strength equal to the yield stress (0 given) is a
// horizontal branch. The design strengths are those of the line above (divided by its factor gamma,s);
// the old code names the tensile strength Beta,z.
//   mode      in   the mode of EMODEA: 0 the old code, 1 bars, 2 tendons
//   tendons   in   the tendons' record Nr.8b (the branch ends at eps_p0 + eps_su)
//   BETS, BETU, SFU   in   yield stress, tensile strength and the factor gamma,s of the line above
// Reads DEHN EPSZ. No abort.
void hardening_line(int mode, bool tendons, float BETS, float BETU, float SFU) {
    const int NDA = EINAUS.NDA;
    const float EPSU = 1000.0f * DEHN.EPSZ;
    const std::string_view at(tendons ? "eps_p0 +" : "eps_su =");
    if (!(BETU > BETS)) {
        recio::write(NDA, "(6X 'ohne Verfestigung: waagerecht bis ' A F6.2 ' o/oo')", at, EPSU);
        return;
    }
    const std::string_view name(mode == 0 ? "Beta,z" : (tendons ? "fpk" : "ftk"));
    recio::write(NDA, "(6X 'Verfestigung bis ' A '/gamma =' 1P E10.3 1X A2 '/m**2 bei ' A 0P F6.2 ' o/oo')",
                 name, BETU / SFU, EINH.NDK, at, EPSU);
}

// The same for the mean-value method, whose two lines above give both ends of the branch.
void mean_value_hardening_line(bool tendons, float R1, float R2) {
    const int NDA = EINAUS.NDA;
    const float EPSU = 1000.0f * DEHN.EPSZ;
    const std::string_view at(tendons ? "eps_p0 +" : "eps_su =");
    if (!(R2 > R1)) {
        recio::write(NDA, "(6X 'ohne Verfestigung: waagerecht bis ' A F6.2 ' o/oo')", at, EPSU);
        return;
    }
    recio::write(NDA, "(6X 'Verfestigung von ' A ' bis ' A ' bei ' A F6.2 ' o/oo')",
                 std::string_view(tendons ? "fp0,1R" : "fyR"), std::string_view(tendons ? "fpR" : "ftR"), at,
                 EPSU);
}

}  // namespace

void EMODEA(int NANZ, Vec<int> NZ, Vec<float> EMOD, Vec<float> BETS, Vec<float> BETU, float& EU, float& EV,
            int KPHI, const char* record) {
    const int NDE = EINAUS.NDE;
    const int mode = NZ(1);
    const SteelNames& names = std::string_view(record) == "Nr.8b" ? TENDON_NAMES : BAR_NAMES;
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
            refuse_group(names, J + 1, NA, 0,
                         {std::string("Anzahlzeile (Spalten 1-10) keine ganze Zahl: die Nummer"),
                          std::string(names.ofLast) + " der Gruppe, ohne Dezimalpunkt"});
            return;
        }
        const int NNREAD = NN;  // the count as the line gives it
        if (NN <= 0 || NN > NANZ) NN = NANZ;
        if (NN < NA) {
            refuse_group(
                names, J + 1, NA, 0,
                {"Anzahl " + std::to_string(NNREAD) + " (Spalten 1-10) kleiner als " + names.itsFirst +
                     ": die Gruppen",
                 std::string("nennen ihre letzten ") + names.many + " in aufsteigender Reihenfolge"});
            return;
        }
        // The yield strains divide by the modulus: a modulus that is not positive is a faulty line.
        const std::string valueFields = std::string("Fließspannung ") + names.yield + " (Spalten 11-20)";
        if (recio::read(NDE, "(3F10.0)", EMOD(NN), BETS(NN), BETU(NN)) != recio::Io::Ok ||
            !(EMOD(NN) > 0.0f)) {
            refuse_group(names, J + 1, NA, NN,
                         {"Wertezeile nicht lesbar oder E-Modul (Spalten 1-10) nicht größer 0:",
                          "E-Modul, " + valueFields + " und Zugfestigkeit " + names.tensile,
                          "(Spalten 21-30) in " + std::string(EINH.NDK.trimmed_view()) + "/m^2"});
            return;
        }
        if (!steel_modulus_in_range(EMOD(NN))) {
            std::vector<std::string> lines = {"E-Modul (Spalten 1-10) nicht von 1E5 bis 3E5 MN/m^2",
                                              "(1E8 bis 3E8 kN/m^2), 100 bis 300 GPa"};
            if (steel_modulus_in_other_unit(EMOD(NN))) lines.push_back(other_force_unit_line());
            refuse_group(names, J + 1, NA, NN, lines);
            return;
        }
        // A steel law needs a yield stress, and the yield strain of a steel.
        if (!(BETS(NN) > 0.0f)) {
            refuse_group(names, J + 1, NA, NN, {valueFields + " nicht größer 0"});
            return;
        }
        if (!yield_strain_in_range(BETS(NN), EMOD(NN))) {
            const std::string example =
                EINH.KEH == 2 ? "500000 kN/m^2 für 500 N/mm^2" : "500 MN/m^2 für 500 N/mm^2";
            // Five decimals, or more where five would print the strain within its bounds.
            const double strain = static_cast<double>(BETS(NN)) / static_cast<double>(EMOD(NN));
            const std::string printed = outside_decimals(strain, MIN_YIELD_STRAIN, MAX_YIELD_STRAIN, 5);
            refuse_group(names, J + 1, NA, NN,
                         {valueFields + " gibt mit dem E-Modul (Spalten 1-10)",
                          "die Fließdehnung fy/E = " + printed + ", nicht von 0.001 bis 0.01:",
                          example + " (ein Dezimalpunkt verrutscht?)"});
            return;
        }
        // A tensile strength below the yield stress contradicts it (a slip of the keyboard in one of the
        // two): the steel law would yield beyond its strength; one beyond MAX_STRENGTH_RATIO times it is no
        // steel's. 0 means no hardening: the yield stress.
        const double ratio = static_cast<double>(BETU(NN)) / static_cast<double>(BETS(NN));
        if (BETU(NN) != 0.0f && !(not_below(ratio, 1.0) && not_above(ratio, MAX_STRENGTH_RATIO))) {
            refuse_group(names, J + 1, NA, NN,
                         {std::string("Zugfestigkeit ") + names.tensile + " (Spalten 21-30) das " +
                              outside_decimals(ratio, 1.0, MAX_STRENGTH_RATIO, 2) + "-fache der",
                          valueFields + ", nicht das 1.0- bis 1.6-fache;", "0 heißt ohne Verfestigung"});
            return;
        }
        if (BETU(NN) == 0.0f) BETU(NN) = BETS(NN);
        for (int i = NA; i < NN; ++i) {
            EMOD(i) = EMOD(NN);
            BETS(i) = BETS(NN);
            BETU(i) = BETU(NN);
        }
        J = J + 1;
        NZ(J) = NN;
        const int first = NA;
        NA = NN + 1;
        if (NN < NANZ) continue;
        // The count of the last group ends the record: a count line with another number, or a group
        // missing or one too many, moves the records after it by two lines.
        const auto line = static_cast<int>(recio::position(NDE)) - 1;
        count_lines(record, 2 * J,
                    "der Anzahl " + std::to_string(NNREAD) + " der letzten Gruppe (Zeile " +
                        std::to_string(line) + ", Spalten 1-10)");
        // A further group after the one that reached the last bar: the groups stand in descending order
        // (8 before 6), and the first took every bar. Its count line and value line would be read as the
        // records after this one.
        if (const int more = further_group(); more >= 0) {
            recio::backspace(NDE);
            recio::backspace(NDE);
            Chars<1> skip;
            (void)recio::read(NDE, "(A1)", skip);  // the count line of this group, for the echo
            refuse_group(
                names, J, first, NN,
                {"Anzahl " + std::to_string(NNREAD) + " (Spalten 1-10, Zeile " + std::to_string(line) +
                     ") erreicht " + names.theLast + ",",
                 "es folgt aber eine weitere Gruppe (Anzahl " + std::to_string(more) + "): die Gruppen nach",
                 std::string("aufsteigenden Nummern ihrer ") + names.many + " ordnen"});
            return;
        }
    } while (NN < NANZ);

    // Report block, right after the bar or tendon table.
    const bool meanValue = SICH.SFR > 1.0f;
    const bool twoStressLines = mode != 0 && SFV != SFU;
    const int IZ = meanValue ? J + 6 : (twoStressLines ? 5 * J + 3 : 4 * J + 3);
    reserve_lines(IZ);
    const int NDA = EINAUS.NDA;
    const Labels& L = mode == 2 ? TENDON_LABELS : BAR_LABELS;
    const bool tendons = &names == &TENDON_NAMES;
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
            hardening_line(mode, tendons, BETS(last), BETU(last), SFU);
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
        mean_value_hardening_line(tendons, R1, R2);
    }
}

}  // namespace talvor
