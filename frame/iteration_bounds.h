// Iteration bounds of an example (record Nr.10) and the deformation-limit lines of the report.
#pragma once

namespace talvor {

// Reads record Nr.10 from the data unit: the angle and force tolerances of the section equilibrium, the
// deflection limit n of L/n and the largest twist, each defaulted when 0 or less. Reports them and turns
// the two tolerances into whole counts with decimal scales (STEU DIFW/FAKW, DIFZ/FAKZ; tolerance =
// count / scale). No arguments: it reads the data unit and writes ENDE and STEU.
// Aborts (abort_input) on a line that cannot be read: the message with the faulty-line echo on the
// control window.
void ITGRENZE();

// Deformation limits of the example, written once before its first calculation: the horizontal
// deflection limit L/n in m for the span of the current load record and the largest twist. No arguments
// (RECH, ENDE, STEU in). No abort.
void WR_HKRIT();

}  // namespace talvor
