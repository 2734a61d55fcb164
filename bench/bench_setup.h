// Set-up shared by the benchmarks of the section equilibrium and the girder passes: the report and the
// control window in memory, and an MN run with the program's tolerances and the parabola law of the
// reinforced-concrete girders.
#pragma once

#include "frame/records.h"
#include "materials/records.h"
#include "platform/record_io.h"
#include "section/records.h"

namespace talvor::bench {

// Report on unit 4 with printer carriage control, the control window on unit 5, 66 lines per page.
inline void memory_units(recio::ScriptedConsole& console) {
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    recio::attachConsole(5, console);
    EINAUS.NDA = 4;
    EINAUS.KRW = 5;
    EINAUS.KSGR = 66;
}

// Forces in MN; force tolerance 0.001 and angle tolerance 0.00175 rad; the parabola law
// sigma = -17 (2 eta - eta^2), eta = eps / -0.002, for both laws; limit strains 25 and -2 per mille with
// the bars yielding at 2.174 per mille; partial factors 1.15 on bars and tendons and no prestress factor.
inline void mn_parabola_girder() {
    EINH.KEH = 1;
    EINH.FKR = 0.01f;
    STEU.PI = 3.1415927f;
    STEU.DIFZ = 10.0f;
    STEU.FAKZ = 10000.0f;
    STEU.DIFW = 1750.0f;
    STEU.FAKW = 1000000.0f;
    WERK.A(1) = WERK.B(1) = 17000.0f;
    WERK.A(2) = WERK.B(2) = 4.25e6f;
    WERK.A(3) = WERK.B(3) = WERK.A(4) = WERK.B(4) = 0.0f;
    DEHN.EPSZ = DEHN.EPSZV = 0.025f;
    DEHN.EPS2 = DEHN.EPSD = DEHN.EPSDV = DEHN.EPSDU = -0.002f;
    DEHN.EPSFSU = DEHN.EPSFSV = 0.002174f;
    SICH.SFSU = SICH.SFSV = SICH.SFVU = SICH.SFVV = 1.15f;
    LAST.GAMVU = LAST.GAMVV = 1.0f;
}

}  // namespace talvor::bench
