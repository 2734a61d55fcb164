// Report frame: page header, page budget and date of the report on the result unit.
#pragma once

#include "platform/text.h"

namespace talvor {

// Starts a new page of the result unit with the seven-line page header; KSU becomes 7.
// Does nothing in screen output mode (result unit = control window).
void SEITNR();

// The computer's date as dd.mm.yyyy (ZIFDAT) and as dd-Mon-yyyy with the German month (STRDAT).
void DATUM(Chars<12>& STRDAT, Chars<10>& ZIFDAT);

// Kept at former screen-scroll points; has no effect.
inline void SCROLL() {}

// Page budget of a report block of n lines: a new page first when the block would not fit.
void need_lines(int n);
// The same, then the n lines are counted as used (call right before writing the block).
void reserve_lines(int n);

}  // namespace talvor
