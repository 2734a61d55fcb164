// Record Nr.4.3, the creep record: what the creep coefficients of Annex B of DIN EN 1992-1-1 and of the
// UHPFRC guideline take from the data file, read and checked field by field.
#pragma once

namespace talvor {

// Reads record Nr.4.3 from the data unit into KRZA and checks it: a field that cannot be read, or one the
// creep coefficients cannot work with, refuses the record naming the field and its columns. A lower-case
// cement class is taken as its capital.
//   KDIN   in   code selector: 0 or 1 (DIN 1045-1, DIN EN 1992-1-1 and DIN 1045:1988, Annex B), 3
//               (UHPFRC); any other has no creep record
//   FCM    in   UHPFRC: the mean strength fcm [N/mm^2] of its class or of its record Nr.4.1, which bounds the
//               strengths at the loadings; 0 where the class code names no class (the class error follows,
//               and the strengths keep the bound above 12 N/mm^2 alone). Not read for KDIN 0 or 1.
//   FROM   in   the record FCM comes from, as the message of a strength outside its bounds names it:
//               "Nr.4" for a class, "Nr.4.1" for a special UHPFRC
// Aborts (abort_input) on a refused record: its message, the faulty-line echo.
void read_creep_record(int KDIN, float FCM, const char* FROM);

}  // namespace talvor
