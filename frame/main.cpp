// TALVOR: lateral-torsional buckling verification of fork-supported concrete girders.
#include <iostream>

#include "platform/clock.h"

int main() {
    std::cout << " aktuelles Directory : " << talvor::clock::current_directory() << '\n';
    return 0;
}
