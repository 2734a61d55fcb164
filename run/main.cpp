// TALVOR: lateral-torsional buckling verification of fork-supported concrete girders.
#include <csignal>
#include <exception>
#include <iostream>

#include "platform/files.h"
#include "platform/record_io.h"
#include "run/main_program.h"

int main() {
    // Ctrl-C or a kill ends the run without leaving a temporary report, table or picture behind.
    talvor::files::remove_temporaries_on_signal();
    // A reader of standard output that stops reading (a pipe into head) makes the writes fail instead of
    // ending the run on the spot with its temporary files: the run is reported like any other standard
    // output that failed, below.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const int status = talvor::TALVOR(recio::stdConsole());
        // The dialogue, and in screen output mode the whole report, went to standard output: a run whose
        // output the system did not take (a full disk, a closed pipe) has not shown its results.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "talvor: Die Ausgabe auf die Standardausgabe ist fehlgeschlagen; "
                         "Dialog und Bildschirmausgabe sind unvollständig.\n";
            return status == 0 ? 1 : status;
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << "talvor: interner Fehler: " << e.what() << '\n';
        return 2;
    }
}
