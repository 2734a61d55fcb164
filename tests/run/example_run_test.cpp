// The load-case loop of an example with a stand-in for the calculation control: what happens after a
// calculation gives up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/calculation_control.h"
#include "materials/records.h"
#include "platform/record_io.h"
#include "run/main_program.h"
#include "run/window_geometry.h"
#include "support/input_fixture.h"
#include "torsion/records.h"

using namespace talvor;
using Lines = std::vector<std::string>;

namespace {

// A rectangle of C30/37 with two bars d20 (records Nr.1 to Nr.10) and three load-case record pairs with
// the spans 20, 25 and 30 m.
const Lines DATA = {
    "Rechteckbalken 30/80, C30/37",
    "         4         2         0         0         1",
    "     -0.15       0.8     -0.15        0.      0.15        0.      0.15       0.8",
    "     3037. 1                                                     0.025",
    "",
    "",
    "      -0.1      0.75       20.       0.1      0.75       20.",
    "",
    "   200000.      500.      525.",
    "",
    "",
    "      20.0",
    "",
    "      25.0",
    "",
    "      30.0",
};
constexpr std::size_t AFTER_SECOND_PAIR = 14;  // lines of DATA up to the second record Nr.K12

// The stand-in: counts its calls and gives up on the second, through the unit named.
int calls = 0;
bool abort_result_unit = true;
void gives_up_on_second_pair(MainArrays&, int&, int&, int&, int&, int&, int&, int&, int&, int&, float&,
                             int&) {
    ++calls;
    if (calls != 2) return;
    recio::write(EINAUS.NDA, "(' Abbruch im zweiten Lastfallpaar')");
    if (abort_result_unit)
        EINAUS.NDA = -EINAUS.NDA;
    else
        EINAUS.KRW = -EINAUS.KRW;
}

// A stand-in that notes the creep switch each pair gets and leaves it as the creep procedure does.
std::vector<int> kphi_seen;
void notes_the_creep_switch(MainArrays&, int&, int&, int&, int&, int&, int&, int&, int& KPHI, int&, float&,
                            int&) {
    kphi_seen.push_back(KPHI);
    KPHI = 0;
}

// A stand-in whose first pair ends without results, as a girder analysis does when the iterated midspan
// moment is not positive.
void first_pair_without_results(MainArrays&, int&, int&, int&, int&, int&, int&, int&, int&, int&, float&,
                                int&) {
    if (++calls == 1) note_no_results();
}

class LoadCaseLoop : public talvor::testing::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        INISET(1);  // the window geometry the input pictures are laid out in
        calls = 0;
        kphi_seen.clear();
        calculation_control = &gives_up_on_second_pair;
    }
    void TearDown() override {
        calculation_control = &STEUKR;
        InputTest::TearDown();
    }
};

// A calculation that gives up on the second of three pairs ends the example: both units positive again,
// the hint to the report on the control window, the third pair never computed, and the console and the
// report say so.
TEST_F(LoadCaseLoop, CalculationAbortEndsTheExample) {
    for (bool resultUnit : {true, false}) {
        SCOPED_TRACE(resultUnit ? "result unit negated" : "control-window unit negated");
        SetUp();
        abort_result_unit = resultUnit;
        data(DATA);
        answers({"", ""});  // the two pauses
        MainProgram m;
        EXPECT_EQ(run_example(m), ExampleEnd::Finished);
        EXPECT_TRUE(m.failed);  // the run ends with exit status 1

        EXPECT_EQ(calls, 2);
        EXPECT_EQ(linesRead(), AFTER_SECOND_PAIR);
        EXPECT_EQ(RECH.TLVORH, 25.0f);
        EXPECT_EQ(EINAUS.NDA, 4);
        EXPECT_EQ(EINAUS.KRW, 5);
        const Lines w = window();
        const Lines skipped = {"",
                               " ***> Lastfall  2 endet mit einem Abbruch: der Lastfall  3 der Datendatei",
                               "      wird nicht gerechnet <***"};
        ASSERT_GE(w.size(), 5u);
        EXPECT_EQ(w.end()[-4], "     ** Nähere Angaben in der Programmausgabe **");
        EXPECT_EQ(w.end()[-5], "");
        EXPECT_EQ(Lines(w.end() - 3, w.end()), skipped);
        const Lines r = report();
        ASSERT_GE(r.size(), 4u);
        EXPECT_EQ(r.end()[-4], " Abbruch im zweiten Lastfallpaar");
        EXPECT_EQ(Lines(r.end() - 3, r.end()), skipped);
        EXPECT_EQ(console.answersLeft(), 0u);
    }
}

// A load case without results does not end the example, but the run's exit status becomes 1: a batch
// run must not count such a girder as verified.
TEST_F(LoadCaseLoop, LoadCaseWithoutResultsFailsTheRun) {
    calculation_control = &first_pair_without_results;
    data(DATA);
    answers({"", ""});
    MainProgram m;
    EXPECT_EQ(run_example(m), ExampleEnd::Finished);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(m.failed);
    EXPECT_FALSE(take_no_results());  // the note was taken
}

// A section picture that has to give up (forced here by work arrays of a single series column, where the
// picture needs two) ends the example like an input error: its message, the sign of KRW restored, no
// pause, no further picture and no load case read.
TEST_F(LoadCaseLoop, SectionPictureThatGivesUpEndsTheExample) {
    data(DATA);
    answers({"nicht gelesen"});
    DIMX.KU = 1;
    MainProgram m;
    EXPECT_EQ(run_example(m), ExampleEnd::Finished);

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(linesRead(), 10u);
    EXPECT_EQ(EINAUS.KRW, 5);
    EXPECT_EQ(EINAUS.NDA, 4);
    EXPECT_EQ(console.answersLeft(), 1u);
    const Lines w = window();
    ASSERT_GE(w.size(), 5u);
    EXPECT_EQ(
        Lines(w.end() - 5, w.end()),
        (Lines{"", "   Abbruch in BIQWTO_S", " Es sollen ISET=  2 Datensätze geplottet werden.",
               " Es sind aber nur LDIM=  1 Datensätze vorgesehen.", " *** Fehlerhafte Datendatei *** "}));
}

// An example with a creep record: every load-case record pair asks for the creep procedure, also after
// the procedure of the pair before has put its switch back to 0.
TEST_F(LoadCaseLoop, CreepRecordReachesEveryPair) {
    calculation_control = &notes_the_creep_switch;
    Lines d = DATA;
    d[3].replace(40, 5, "   -1");
    d.insert(d.begin() + 4,
             "N      60.    36500.  20.  28.                                            1    0");
    data(d);
    answers({"", ""});
    MainProgram m;
    EXPECT_EQ(run_example(m), ExampleEnd::Finished);
    EXPECT_EQ(kphi_seen, (std::vector<int>{1, 1, 1}));

    // Without one, no pair does.
    SetUp();
    calculation_control = &notes_the_creep_switch;
    data(DATA);
    answers({"", ""});
    MainProgram m2;
    EXPECT_EQ(run_example(m2), ExampleEnd::Finished);
    EXPECT_EQ(kphi_seen, (std::vector<int>{0, 0, 0}));
}

}  // namespace
