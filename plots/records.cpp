/*
 * Defines both plot records and resets them to their start values.
 */
#include "plots/records.h"

namespace talvor {

Qwplot QWPLOT;
Stbild STBILD;

void reset_plots_records() {
    QWPLOT = Qwplot{};
    STBILD = Stbild{};
}

}  // namespace talvor
