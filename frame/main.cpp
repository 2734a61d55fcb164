// TALVOR: lateral-torsional buckling verification of fork-supported concrete girders.
#include <exception>
#include <iostream>

#include "frame/main_program.h"
#include "platform/files.h"
#include "platform/record_io.h"

int main() {
    // Ctrl-C or a kill ends the run without leaving a temporary report, table or picture behind.
    talvor::files::remove_temporaries_on_signal();
    try {
        return talvor::TALVOR(recio::stdConsole());
    } catch (const std::exception& e) {
        std::cerr << "talvor: interner Fehler: " << e.what() << '\n';
        return 2;
    }
}
