/*
 * Calls the reset of each subsystem's records in turn (frame, materials, section, torsion, girder,
 * plots), so that one call returns the whole run to its start values.
 */
#include "run/all_records.h"

#include "frame/records.h"
#include "girder/records.h"
#include "materials/records.h"
#include "plots/records.h"
#include "section/records.h"
#include "torsion/records.h"

namespace talvor {

void reset_all_records() {
    reset_frame_records();
    reset_materials_records();
    reset_section_records();
    reset_torsion_records();
    reset_girder_records();
    reset_plots_records();
}

}  // namespace talvor
