// Fuzz target: the bytes are a data file, run through the whole program as a user runs it. The dialogue
// answers every question by its text: file output (or screen output), a table file or none, the default
// settings, data file R, RETURN at every pause, the maximum-load iteration asked for or not, a stop after
// every iteration step or not, no further example. Which of these it chooses comes from the bits of the
// first byte of the data file, the first character of its title, which no other record reads: every data
// file of the corpus stays a valid one, and the fuzzer reaches every dialogue by changing one byte.
// Every named record and every unit is reset before each input, so each run starts like a new process.
// The files a run writes are limited to 16 MB, as a small disk would limit them: the equilibrium traces a
// load-case record may ask for fill hundreds of MB in the maximum-load iteration, and the program has to
// end such a run with its message on the file it cannot write.
// Anything a data file can hold must end in the program's own messages: a crash, a sanitizer report, or
// a fault of the program (ProgrammingError, "interner Fehler") is a finding.
#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "frame/records.h"
#include "platform/graphics.h"
#include "platform/record_io.h"
#include "run/all_records.h"
#include "run/main_program.h"
#include "support/temporary_dir.h"

namespace {

namespace fs = std::filesystem;

// A private working directory for the whole campaign; the data file, its report and its pictures live
// there. The program runs in it; the fuzzer's own files stay in the directory it was started in. Set up
// with it: the file-size limit of the process (a write beyond it fails instead of ending the process).
// The directory goes with everything in it when the process ends normally (a replay of the corpus).
const fs::path& work_directory() {
    static const talvor::testing::TemporaryDir dir = [] {
        constexpr rlim_t LIMIT = 16u << 20;
        const rlimit limit{LIMIT, LIMIT};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
        signal(SIGXFSZ, SIG_IGN);
        return talvor::testing::TemporaryDir("talvor_fuzz");
    }();
    return dir.path();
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

// The choices of one run, from the bits of the first byte.
struct Choices {
    bool table = false;        // bit 0: a table file
    bool maximumLoad = false;  // bit 1: the maximum-load iteration
    bool stop = false;         // bit 2: a stop after every iteration step
    bool screen = false;       // bit 3: the report on the control window
    bool pictures = false;     // bit 4: the pictures rasterized and written as files
};

// The dialogue: each answer chosen by the text of the question it answers. The data file is named once;
// every later name question, the path dialogue and the question for another example end the run. A run
// that asks more than a bound of questions gets the end of the input.
class AnsweringConsole : public recio::Console {
  public:
    explicit AnsweringConsole(const Choices& c) : c_(c) {}
    void put(std::string_view text, bool endLine) override {
        if (!endLine) last_ = text;
    }
    std::optional<std::string> getLine() override {
        if (++asked_ > 5000) return std::nullopt;
        const std::string q = last_;
        last_.clear();
        auto asks = [&](std::string_view s) { return q.find(s) != std::string::npos; };
        if (asks("EINGABE:>")) return std::string(c_.screen ? "b" : "");
        if (asks("Zahl größer 0 eingeben:>")) return std::string(c_.table ? "1" : "");
        if (asks("NAME DER EINGABEDATEI >")) {
            if (named_) return std::string();
            named_ = true;
            return std::string("R");
        }
        if (asks("Jedes beliebige andere Zeichen heisst Ja >: "))
            return std::string(c_.maximumLoad ? "j" : "");
        if (asks("Jedes beliebige andere Zeichen heisst Ja >:")) return std::string(c_.stop ? "j" : "");
        return std::string();
    }

  private:
    Choices c_;
    std::string last_;
    int asked_ = 0;
    bool named_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InDirectory here(work_directory());
    {
        std::ofstream f("R.TVR", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const unsigned bits = size > 0 ? data[0] : 0u;
    const Choices choices{.table = (bits & 1u) != 0,
                          .maximumLoad = (bits & 2u) != 0,
                          .stop = (bits & 4u) != 0,
                          .screen = (bits & 8u) != 0,
                          .pictures = (bits & 16u) != 0};
    recio::resetUnits();
    talvor::reset_all_records();
    talvor::graphics::encode_pictures(choices.pictures);
    AnsweringConsole console(choices);
    // Exit status 0 or 1 are both regular ends; a fault of the program throws and ends the campaign.
    (void)talvor::TALVOR(console);
    recio::resetUnits();
    return 0;
}
