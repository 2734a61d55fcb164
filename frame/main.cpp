// TALVOR: lateral-torsional buckling verification of fork-supported concrete girders.
#include <exception>
#include <iostream>

#include "frame/main_program.h"
#include "platform/record_io.h"

int main() {
    try {
        return talvor::TALVOR(recio::stdConsole());
    } catch (const std::exception& e) {
        std::cerr << "talvor: interner Fehler: " << e.what() << '\n';
        return 2;
    }
}
