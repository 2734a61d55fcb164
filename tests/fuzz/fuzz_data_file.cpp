// Fuzz target: the bytes are a data file, run through the whole program as a user runs it with the
// answers "file output, no table, default settings, data file R, RETURN at every pause, no further
// example". Every named record and every unit is reset before each input, so each run starts like a new
// process. Anything a data file can hold must end in the program's own messages: a crash, a sanitizer
// report, or a fault of the program (ProgrammingError, "interner Fehler") is a finding.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/main_program.h"
#include "frame/records.h"
#include "platform/record_io.h"

namespace {

namespace fs = std::filesystem;

// A private working directory for the whole campaign; the data file, its report and its pictures live
// there. The program runs in it; the fuzzer's own files stay in the directory it was started in.
const fs::path& work_directory() {
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "talvor_fuzz_XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) std::abort();
        return fs::path(tmpl);
    }();
    return dir;
}

// Changes into a directory for the lifetime of the object.
class InDirectory {
  public:
    explicit InDirectory(const fs::path& dir) : back_(fs::current_path()) { fs::current_path(dir); }
    ~InDirectory() { fs::current_path(back_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    fs::path back_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InDirectory here(work_directory());
    {
        std::ofstream f("R.TVR", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    recio::resetUnits();
    talvor::reset_all_records();
    recio::ScriptedConsole console({"", "", "", "R"});
    // Exit status 0 or 1 are both regular ends; a fault of the program throws and ends the campaign.
    (void)talvor::TALVOR(console);
    recio::resetUnits();
    return 0;
}
