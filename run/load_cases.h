// The load-case record pairs of an example: record Nr.K11 (output and trace levels) and record Nr.K12
// (span, loads, pre-deformations and partial factors), read one pair at a time after the input.
#pragma once

namespace talvor {

// What reading the next pair found.
enum class LoadPair {
    Read,          // a pair was read, defaulted and stored
    EndOfExample,  // no further pair: the normal end of the example
    FaultyK11,     // record Nr.K11 could not be read or has a negative LZA; message and echo written
    FaultyK12,     // record Nr.K12 is missing, could not be read or has no span; message and echo written
};

// Reads the next pair from the data unit.
//   KLB          in    code family of the example's concrete: 0 the newer codes, 1 DIN 1045:1988
//   KDIN         in    code selector of record Nr.4 (0 DIN 1045-1, 1 DIN EN 1992-1-1, 2 and 3 the UHPFRC
//                      guideline), for the code a message names
//   LZA, LI, LM  out   the three values of record Nr.K11 (output level, trace levels of the failure and
//                      the limit-state iteration)
//
// On Read: RECH holds record Nr.K12 with the partial factors defaulted for the code family, and LAST
// GAMVU (the prestress factor of record Nr.K12, 1.0 when not given) and GAMVV (1.0) are set.
// The example ends normally at the end of the data file in place of record Nr.K11, and when only blank
// lines are left from record Nr.K11 on (blank lines left behind at the end of a file). A record Nr.K11
// with a negative output level LZA, a record Nr.K11 with no record Nr.K12 after it (a cut data file) and a
// record Nr.K12 whose span is 0 or less are refused like unreadable ones.
// No abort: the faulty cases write their message and the faulty-line echo to the control window and are
// returned; the caller ends the run.
LoadPair read_load_case_pair(int KLB, int KDIN, int& LZA, int& LI, int& LM);

// The load-case record pairs left in the data file after the pair read last, for the note that they are
// not computed when a load case ends the example with an abort: two lines a pair, up to the last line
// that is not blank (a blank line reads as a record Nr.K11; blank lines at the end of the file are none).
// The data unit is left where it was. No abort.
int load_case_pairs_left();

}  // namespace talvor
