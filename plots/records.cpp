#include "plots/records.h"

namespace talvor {

Qwplot QWPLOT;

void reset_plots_records() {
    QWPLOT = Qwplot{};
}

}  // namespace talvor
