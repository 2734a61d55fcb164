// The pictures of the bundled examples, run as the README tells a user: the input section and the two
// concrete-law diagrams of each example lie beside its data file as <name>_01.png to <name>_03.png, then,
// in the order of the calculation, the two stiffness diagrams (EIz and GIt) of every evaluation pass and
// the compression zone of the critical section of every reported pass that has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "end_to_end/program_run.h"

using namespace talvor::e2e;

namespace {

std::vector<std::string> pictures_in(const fs::path& dir) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png") v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// The width and height stored in a PNG file's header.
std::pair<unsigned, unsigned> png_size(const fs::path& file) {
    const std::string b = slurp(file);
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
        return v;
    };
    return {be32(16), be32(20)};
}

// The pictures <name>_01.png .. <name>_<n>.png.
std::vector<std::string> numbered(const std::string& name, int n) {
    std::vector<std::string> v;
    char number[32];
    for (int i = 1; i <= n; ++i) {
        std::snprintf(number, sizeof number, "_%02d.png", i);
        v.push_back(name + number);
    }
    return v;
}

struct Example {
    const char* name;
    int pictures;            // pictures of the whole run
    std::vector<int> whole;  // numbers of the pictures that fill the frame: the section and every
                             // critical section; all others are half-height diagrams
};

class ExamplePictures : public ::testing::TestWithParam<Example> {};

TEST_P(ExamplePictures, InputAndStiffnessPicturesBesideTheDataFile) {
    const std::string name = GetParam().name;
    // The example's data and answer files only: results of earlier runs in the source tree stay out.
    const BundledRun& run = bundled_run(name);
    SCOPED_TRACE("transcript:\n" + run.run.transcript);
    EXPECT_EQ(run.run.status, 0);
    const std::vector<std::string> expected = numbered(name, GetParam().pictures);
    EXPECT_EQ(pictures_in(run.folder()), expected);
    EXPECT_TRUE(pictures_in(run.work()).empty());
    // The law and stiffness diagrams are half-height children of a frame 680 pixels wide; the section and
    // the critical sections fill it.
    const std::vector<int>& whole = GetParam().whole;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const bool full = std::find(whole.begin(), whole.end(), static_cast<int>(i) + 1) != whole.end();
        const auto size = png_size(run.folder() / expected[i]);
        EXPECT_EQ(size.first, 672u) << expected[i];
        if (full)
            EXPECT_GT(size.second, 900u) << expected[i];
        else
            EXPECT_EQ(size.second, 489u) << expected[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExamplePictures,
    ::testing::Values(Example{"BINDER88", 6, {1, 6}}, Example{"KRIECHEN", 21, {1, 6, 9, 12, 15, 18, 21}},
                      Example{"KRIECHZ", 12, {1, 6, 9, 12}}, Example{"SATTEL", 38, {1, 6, 27, 38}},
                      Example{"SPANNTR", 12, {1, 6, 9, 12}}, Example{"TBALKEN", 9, {1, 6, 9}},
                      Example{"UHFBKR", 12, {1, 6, 9, 12}}, Example{"UHFBTR", 6, {1, 6}}),
    [](const ::testing::TestParamInfo<Example>& i) { return std::string(i.param.name); });

// Answers that end with the file name: every pause reads the end of input as RETURN and the run goes on
// to its end. The folder holds the example's inputs only, not the results of runs in the source tree.
TEST(ExamplePictures, EndOfInputAtThePauses) {
    TempDir dir;
    fs::create_directory(dir.work() / "examples");
    copy_example_inputs("TBALKEN", dir.work() / "examples");
    RunResult r = run_program(dir.work(), std::vector<std::string>{"", "", "", "examples/TBALKEN"});
    SCOPED_TRACE("transcript:\n" + r.transcript);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(pictures_in(dir.work() / "examples"), numbered("TBALKEN", 9));
    EXPECT_NE(r.transcript.find(" Pause zum Anschauen der Bilder, weiter mit RETURN"), std::string::npos);
    EXPECT_NE(r.transcript.find(" Pause zum Anschauen der Steifigkeitsverläufe, weiter mit RETURN"),
              std::string::npos);
    EXPECT_NE(r.transcript.find("***** Ende des Programms *****"), std::string::npos);
}

}  // namespace
