// Report frame: page header, page budget and date of the report on the result unit.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/records.h"
#include "platform/record_io.h"
#include "platform/text.h"

namespace talvor {

// Starts a new page of the result unit with the seven-line page header; KSU becomes 7. No arguments
// (EINAUS, TEXT in; EINAUS.NRS, KSU out). Does nothing in screen output mode (result unit = control
// window). No abort.
void SEITNR();

// The computer's date.
//   STRDAT   out   dd-Mon-yyyy with the German month, 12 characters
//   ZIFDAT   out   dd.mm.yyyy
// No abort.
void DATUM(Chars<12>& STRDAT, Chars<10>& ZIFDAT);

// Kept at former screen-scroll points; has no effect.
inline void SCROLL() {}

// The answer to a yes/no question of the dialogue, read from the control window: yes when it holds any
// character but a blank, wherever in the answer; no for <RETURN> alone and for an answer of blanks alone (a
// space bar pressed before <RETURN> by mistake), and at the end of the input. No abort.
bool answer_yes();

// The least lines per page the dialogue takes, the number the report is made for (and its default): the
// seven lines of the page header and the longest block the report keeps on one page fit. The longest are
// the stiffness distributions of every pass (girder/pages/stiffness_report: 2 x 11 rows, 25 lines of heads
// and notes, three lines for each of the two fits that fell back, one for each of the two marked rows and
// the two lines its budget leaves uncounted: 57 lines, a page of 64) and the support checks after DIN EN
// 1992-1-1 and the UHPFRC guideline under combined shear and torsion of a girder with three plates (checks/:
// up to 58 lines reserved, 59 written, a page of 66). With fewer lines a page of the report would be longer
// than the number asked. Not held at any number: the support checks after DIN 1045-1 under combined shear
// and torsion (checks/support_checks_din: up to 61 lines reserved, more written) and the tables whose
// length grows with a list of the data file (50 tendons: 62 lines).
inline constexpr int LEAST_LINES_PER_PAGE = 66;

// Page budget of a report block: a new page first when the block would not fit (lines used + n > lines
// per page).
//   n   in   lines of the block
// No abort.
void need_lines(int n);
// The same, then the n lines are counted as used (call right before writing the block). No abort.
void reserve_lines(int n);

// Unit-sign aborts. A failure that the user's data can cause writes its message and makes a unit number
// negative: the control-window unit KRW after an input or fitting failure, the result unit NDA after a
// calculation failure. Every caller tests the sign right after the call and returns; the main program
// restores both units when it ends the example. A second abort leaves the unit negative.
inline void abort_input() {
    EINAUS.KRW = -std::abs(EINAUS.KRW);
}
inline void abort_calculation() {
    EINAUS.NDA = -std::abs(EINAUS.NDA);
}
inline bool input_aborted() {
    return EINAUS.KRW < 0;
}
inline bool calculation_aborted() {
    return EINAUS.NDA < 0;
}
inline void restore_units() {
    EINAUS.KRW = std::abs(EINAUS.KRW);
    EINAUS.NDA = std::abs(EINAUS.NDA);
}

// A load case that ends without results (its analysis found nothing to report) is noted here; the main
// program takes the note after each load case and makes the run's exit status 1. take_no_results returns
// whether a note was made since the last take and clears it.
void note_no_results();
bool take_no_results();

// A number in a one-field layout as the report writes it ("(F5.2)"): the first record rendered, empty when
// there is none. No abort.
std::string rendered(std::string_view layout, float V);

// A load or a moment of the report in fixed-point form with at least DIGITS significant digits: the field
// F(W).(D) as the report prints it, with more decimals (and as many more columns) where the magnitude needs
// them, so that a load of 0.004 kN/m does not print as 0.00, and one more column for the sign of a negative
// value that fills its field (a relieving load). Made for |V| from 1e-9 on with at most ten decimals (below
// 1e-9, and for 0, the decimals D; a value below 10^(DIGITS-11) shows fewer digits); a number too wide for
// its field prints as the record runtime prints such a field. The descriptor alone ("F9.6"), for a layout
// that holds more.
std::string significant_descriptor(float V, int W, int D, int digits = 3);
std::string significant_field(float V, int W, int D, int digits = 3);

// A message for the user on the control window, and in the report as well when the report is not on the
// screen (a negative result unit writes nothing). While the data file is read, the console is copied to
// the report (recio::teeConsole): the message then reaches the report through that copy.
template <class... Items>
void tell_both(std::string_view layout, const Items&... items) {
    recio::write(EINAUS.KRW, layout, items...);
    if (EINAUS.NDA != EINAUS.KRW && recio::teeUnit() != EINAUS.NDA)
        recio::write(EINAUS.NDA, layout, items...);
}

}  // namespace talvor
