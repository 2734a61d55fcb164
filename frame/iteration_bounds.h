// Iteration bounds of an example (record Nr.10) and the deformation-limit lines of the report.
#pragma once

namespace talvor {

// Reads record Nr.10 from the data unit: the angle and force tolerances of the section equilibrium, the
// deflection limit n of L/n and the largest twist, each defaulted when 0 or less. Reports them and turns
// the two tolerances into whole counts with decimal scales (STEU DIFW/FAKW, DIFZ/FAKZ; tolerance =
// count / scale). A line that cannot be read gives the message with the faulty-line echo on the control
// window, and KRW is negated.
void ITGRENZE();

// Deformation limits of the example, written once before its first calculation: the horizontal
// deflection limit L/n in m for the span of the current load record and the largest twist.
void WR_HKRIT();

}  // namespace talvor
