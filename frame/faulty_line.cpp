#include "frame/faulty_line.h"

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"
#include "platform/text.h"

namespace talvor {

void echo_faulty_line(EchoLayout layout) {
    Chars<80> DEFEKT;
    recio::backspace(EINAUS.NDE);
    if (recio::read(EINAUS.NDE, "(A80)", DEFEKT) != recio::Io::Ok) DEFEKT = "";
    switch (layout) {
        case EchoLayout::Plain:
            recio::write(EINAUS.KRW, "( / ' Die fehlerhafte Datenzeile lautet :' / '>' A80 / )", DEFEKT);
            break;
        case EchoLayout::Indented:
            recio::write(EINAUS.KRW, "( 6X 'Die fehlerhafte Datenzeile lautet :' / 5X '>' A80 / )", DEFEKT);
            break;
        case EchoLayout::Bare:
            recio::write(EINAUS.KRW, "( ' Die fehlerhafte Datenzeile lautet :' / '>' A80 / )", DEFEKT);
            break;
    }
}

void refuse_record(const char* message, EchoLayout layout) {
    recio::write(EINAUS.KRW, message, INPUT_CHAPTER);
    echo_faulty_line(layout);
    abort_input();
}

}  // namespace talvor
