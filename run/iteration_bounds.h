// Iteration bounds of an example (record Nr.10) and the deformation-limit lines of the report.
#pragma once

namespace talvor {

// Reads record Nr.10 from the data unit: the angle and force tolerances of the section equilibrium, the
// deflection limit n of L/n and the largest twist, each defaulted when 0 or less. Reports them and turns
// the two tolerances into whole counts with decimal scales (STEU DIFW/FAKW, DIFZ/FAKZ; tolerance =
// count / scale). No arguments: it reads the data unit and writes ENDE and STEU.
// Aborts (abort_input) on a line that cannot be read, and on a field given (positive) outside its bounds:
// an angle tolerance above 0.0175 rad, a force tolerance above 0.01, n of L/n outside 50 to 1000, a twist
// above 0.5 rad; the message (naming the field and its columns) with the faulty-line echo on the control
// window.
void ITGRENZE();

// Deformation limits of the example, written once before its first calculation: the horizontal
// deflection limit L/n in m for the span of the current load record and the largest twist. No arguments
// (RECH, ENDE, STEU in). No abort.
void WR_HKRIT();

}  // namespace talvor
