// The whole report of the girder analysis of a given load, from the echo of the load record to the
// results page, the check of the critical section and the support checks, and the page of the short-form
// table, for a girder with parallel chords and a duo-pitch girder, in both force units, against reviewed
// golden text under tests/girder/golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

struct Report {
    const char* golden;  // the report; the table page in the file with "_table" before the extension
    Lines (*data)(int KEH);
    int KEH;
};

Lines t_beam_data(int KEH) {
    return t_beam(KEH);
}
Lines duo_pitch_data(int KEH) {
    return duo_pitch(KEH);
}

class GirderReports : public GirderTest, public ::testing::WithParamInterface<Report> {};

// Compares the lines with the golden file, or writes it when TALVOR_UPDATE_GOLDEN is set.
void expect_golden(const Lines& r, const std::string& name) {
    const std::string path = std::string(TALVOR_SOURCE_DIR) + "/tests/girder/golden/" + name;
    if (std::getenv("TALVOR_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(path);
        for (const auto& line : r) out << line << "\n";
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.good()) << path;
    Lines expected;
    for (std::string s; std::getline(in, s);) expected.push_back(s);
    EXPECT_EQ(r, expected) << "differs from " << path;
}

TEST_P(GirderReports, GivenLoadReportIsTheReviewedOne) {
    const Report& p = GetParam();
    recio::openMemoryOutput(9, recio::Carriage::Printer);
    EINAUS.NTB = 9;
    input(p.data(p.KEH));
    steuki({"", ""});  // the pause after the stiffness diagrams and the picture; no maximum load
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(EINAUS.KRW, 0);
    expect_golden(analysis(), p.golden);
    Lines t;
    for (const auto& l : recio::memoryRecords(9)) t.push_back(rtrim(l));
    std::string table = p.golden;
    table.insert(table.find('.'), "_table");
    expect_golden(t, table);
}

INSTANTIATE_TEST_SUITE_P(Girders, GirderReports,
                         ::testing::Values(Report{"t_beam_kn.txt", &t_beam_data, 2},
                                           Report{"t_beam_mn.txt", &t_beam_data, 1},
                                           Report{"duo_pitch_kn.txt", &duo_pitch_data, 2},
                                           Report{"duo_pitch_mn.txt", &duo_pitch_data, 1}),
                         [](const ::testing::TestParamInfo<Report>& i) {
                             std::string n = i.param.golden;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace talvor::testing
