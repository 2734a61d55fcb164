// Record Nr.9, the torsion reinforcement of the support checks: read, checked plate by plate and reported.
#pragma once

namespace talvor {

// Reads record Nr.9 (NTOB of record Nr.2 lines, none for NTOB 0) into TBEW and reports it; a modulus and
// a yield stress of 0 keep those of the first reinforcing bar.
// Reads DIMS, EINH, SICH. Aborts (abort_input) on a line that cannot be read or a field outside its range:
// the message names the plate, the field and its columns.
void torsion_reinforcement();

}  // namespace talvor
