// Tendons of the data file: position, area and prestressing force of every tendon, the prestress loss
// by creep, shrinkage and relaxation, and the tendon table of the report.
#pragma once

#include <cstddef>

#include "platform/farray.h"

namespace talvor {

// Reads the tendon list of the NV tendons and, when KPHI is not 0, the prestress-loss line; writes the
// tendon table. When the loss line is missing and the line read in its place is the first count line of
// the tendon steel (a whole number of 1 or more, followed by a value line), the loss counts as not given:
// a warning is written and that line is left for the steel reader.
//   NV         in    number of tendons
//   NS         in    tendon layout, always 0; not used
//   XV, YV     out   (NV)  positions [m]
//   FV         out   (NV)  areas, read in cm^2, returned in m^2
//   ZV         out   (NV)  prestressing forces [force unit]
//   XVM, YVM   in    not used
//   KPHI       in    not 0: a prestress-loss line follows the list
//   FCSR       out   prestress loss as a fraction in [0, 1), 0 when not given
// Aborts (abort_input) on a faulty or missing line, an area below 0.01 cm^2 (an empty field), a force
// that is not positive, a force unequal to the force at the mirror image of the tendon about the vertical
// axis, or a loss outside [0, 1): the message and the line go to the control window and nothing is
// reported.
void BEWSPN(int NV, int NS, Vec<float> XV, Vec<float> YV, Vec<float> FV, Vec<float> ZV, Vec<float> XVM,
            Vec<float> YVM, int KPHI, float& FCSR);

// Whether the bars and tendons together take at most a tenth of the concrete area of the smaller outline
// (QBER.ACMIN), more than any code allows in a girder (8 %) or a column (9 % at laps). Otherwise the
// message, with the shares, and the echo of the line `firstLine` (the first line of the tendon list, or
// without tendons of the bar list), without the note on the count of the list: it was read whole.
//   NF, FE      in   number of bars, their areas (NF) [m^2]
//   NV, FV      in   number of tendons, their areas (NV) [m^2]
//   firstLine   in   index (from 0) in the data unit of the line to show
// Aborts (abort_input) when the share is exceeded.
bool reinforcement_share_usable(int NF, Vec<const float> FE, int NV, Vec<const float> FV,
                                std::size_t firstLine);

// Whether the prestress sigma,p0 = P/Ap of every tendon lies from a tenth of the 0.1 % proof stress of its
// steel up to that stress, both ends included. sigma,p0 is that of the decimals the data file gives (the
// tendon list read once more from `firstLine`), and its ends are compared with the allowance of every
// input bound (frame/input_bounds.h). Otherwise the message naming the tendon, its stress with the digits
// that show it outside, the proof stress and the columns of its force and area, with the echo of its line
// (two tendons per line from `firstLine`) and without the note on the count of a record before it: the
// list was read whole. The data unit is left at the line after the list's steel groups, or at the echo.
//   NV          in   number of tendons
//   FV, ZV      in   (NV)  areas [m^2] and forces [force unit], as BEWSPN kept them
//   FP          in   (NV)  0.1 % proof stress of each tendon's steel [force unit/m^2]
//   firstLine   in   index (from 0) in the data unit of the first line of the tendon list
// Aborts (abort_input) on the first tendon outside.
bool prestress_within_steel(int NV, Vec<const float> FV, Vec<const float> ZV, Vec<const float> FP,
                            std::size_t firstLine);

// Control-window warning that the prestress-loss line is missing and the loss counts as not given. No
// arguments, no abort.
void warn_missing_prestress_loss();

// Whether the line just read from the data unit is the value line of a steel group, where a count line was
// expected: its first field is a modulus above NANZ and its second a positive yield stress. A count line
// has nothing beyond column 10, and a modulus of MN/m^2 or kN/m^2 is far above any number of tendons. The
// data unit is left where it was.
//   NANZ   in   number of bars or tendons
// No abort.
bool last_line_is_value_line(int NANZ);

}  // namespace talvor
