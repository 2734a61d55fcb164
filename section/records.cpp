/*
 * Holds one global instance of each section record, and a reset returning all eight to their start
 * values.
 */
#include "section/records.h"

namespace talvor {

Last LAST;
Verf VERF;
Brch BRCH;
Gren GREN;
Idex IDEX;
Aldi ALDI;
HiA HI_A;
Tolg TOLG;

void reset_section_records() {
    // Assigning a fresh temporary restores every field's default member initializer.
    LAST = Last{};
    VERF = Verf{};
    BRCH = Brch{};
    GREN = Gren{};
    IDEX = Idex{};
    ALDI = Aldi{};
    HI_A = HiA{};
    TOLG = Tolg{};
}

}  // namespace talvor
