// Tendons of the data file: position, area and prestressing force of every tendon, the prestress loss
// by creep, shrinkage and relaxation, and the tendon table of the report.
#pragma once

#include "platform/farray.h"

namespace talvor {

// Reads the tendon list of the NV tendons and, when KPHI is not 0, the prestress-loss line; writes the
// tendon table. XV, YV [m]; FV is read in cm^2 and returned in m^2; ZV in the force unit. NS (tendon
// layout, always 0) and XVM, YVM are not used. FCSR is the loss as a fraction, 0 when not given; it must
// lie in [0, 1). When the loss line is missing and the line read in its place is the first count line of
// the tendon steel, the loss counts as not given: a warning is written and that line is left for the
// steel reader. On a faulty or missing line the message and the line go to the control window, KRW is
// negated and nothing is reported.
void BEWSPN(int NV, int NS, Vec<float> XV, Vec<float> YV, Vec<float> FV, Vec<float> ZV, Vec<float> XVM,
            Vec<float> YVM, int KPHI, float& FCSR);

// Control-window warning that the prestress-loss line is missing and the loss counts as not given.
void warn_missing_prestress_loss();

}  // namespace talvor
