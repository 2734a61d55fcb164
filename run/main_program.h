// The main program: start-up, the dialogue that opens every example, the search and opening of the data,
// result and table files, the end of an example and the end of the run.
#pragma once

#include <string>
#include <vector>

#include "platform/record_io.h"
#include "platform/text.h"

namespace talvor {

struct MainArrays;

// The control window as the window layer is asked to create it. There are no real windows: the dialogue
// runs on the console attached as unit KRW, and this is the state the window was given.
struct ControlWindow {
    Chars<40> caption;  // NAMEFS
    int x = 0, y = 0;   // top-left corner [pixels]
    int width = 0, height = 0;
    int max_lines = 0;  // lines the window keeps
    bool open = false;
};

// Variables of the main program; they live for the whole run.
struct MainProgram {
    Chars<1> NEIN;        // first character of the output-mode answer
    int I = 0;            // numeric answer
    Chars<32> DNAM;       // data file name as typed, without extension
    Chars<32> PFAD;       // path as typed; kept for later examples
    Chars<32> NAMEIN;     // full name of the data file
    Chars<32> NAMAUS;     // name of the result file
    Chars<32> NAMTAB;     // name of the table file
    std::string DNAMB;    // DNAM as typed: the bytes of its IL characters (files are looked up by them)
    std::string PFADB;    // PFAD as typed: the bytes of its ILP characters
    std::string FILEIN;   // the data file's name as found: path and name as typed and the extension
    int IL = 0;           // trimmed length of DNAM
    int ILP = 0;          // trimmed length of PFAD; 0 until a path is typed, then kept
    int IW = 0;           // trimmed length of NAMEIN
    int NML = 32;         // longest full file name
    int NRSA = 0;         // last page number of the previous example
    Chars<12> SDATUM;     // date with the month name; not used further
    std::string DIR;      // current directory
    Chars<64> NAMDIR;     // its first 64 characters
    int LENGTH = 0;       // trimmed length of DIR
    int FONT_H = 0;       // height of the system font [pixels]
    ControlWindow WIN;    // the control window
    bool failed = false;  // an example of the run was refused or its calculation aborted: exit status 1
    std::vector<std::string> kept;     // old files the recovery of the example kept under names a user sees
    std::vector<std::string> changed;  // the names of their set that changed since their run was killed
    std::string note;                  // the recovery's note of them, until a report that names them stands
};

// How the opening of an example ended.
enum class Opening {
    Opened,   // data file open (and the result and table files): the example runs
    Restart,  // the example starts again from its first step
    EndRun,   // the user ended the run
};

// How the run of an opened example ended.
enum class ExampleEnd {
    Finished,  // the example ends normally: files closed, next-example question
    EndRun,    // the run ends at once (faulty load-case record)
};

// The whole program: start-up, the examples one after another, the end of the run. Every path ends with
// all units flushed and closed.
//   console   in/out   the control window: the dialogue's answers are read from it, its lines written to it
// Returns the exit status: 0 when every example of the run was computed, 1 when a data file was refused
// or a calculation aborted (the run goes on with the next example all the same). No abort leaves it; a
// fault of the program itself is thrown.
int TALVOR(recio::Console& console);

// Start-up, once per run: version line, window geometry, control window, current directory, dimension
// records, chapter number and selector, page-header lines from "SEITENKOPF.TXT".
//   m         out      the main program's variables
//   console   in/out   the control window, attached as unit KRW
// No abort.
void start_up(MainProgram& m, recio::Console& console);

// Replaces the page-header lines ZK1 and ZK2 by lines 2 and 3 of "SEITENKOPF.TXT" when that file exists
// in the working directory; a line the file does not have leaves its header line unchanged. No arguments
// (TEXT out). No abort.
void read_page_header_lines();

// Steps of an example up to the open files: banner, output mode, table file, settings, name question,
// data-file search with the path dialogue, opening of the data, result and table files.
//   m   in/out   the main program's variables (names, path, answers)
// Returns how the opening ended. No abort.
Opening open_example(MainProgram& m);

// The settings dialogue of file output: date, first page number, lines per page.
//   m   in/out   the main program's variables (the answers)
// No abort.
void settings_dialogue(MainProgram& m);

// The run of an opened example between the opening of its files and its end.
//   m   in/out   the main program's variables
// Returns how the example ended. An input or calculation abort inside ends the example or the pair; the
// units are restored (restore_units) before it returns.
ExampleEnd run_example(MainProgram& m);

// The calculation control that run_example calls for every load-case record pair, with the arguments of
// STEUKR. Test seam: it is STEUKR, and only tests put a stand-in here (to drive the paths after an
// aborted calculation) and put STEUKR back afterwards.
using CalculationControl = void (*)(MainArrays& A, int& NH, int& LIA, int& LMA, int& LAA, int& DINPLO,
                                    int& IZ, int& KDIN, int& KPHI, int& KC_A, float& PHIEFF, int& KOPFST);
extern CalculationControl calculation_control;

// End of an example: closes the files, reports the end and asks for the next example.
//   m   in/out   the main program's variables (file names, the answer)
// Returns true when another example is wanted. No abort.
bool end_example(MainProgram& m);

// End of the run: the closing line, the results frame closed, every unit flushed and closed.
void end_of_run();

}  // namespace talvor
