// The whole report of the girder analysis of a given load, from the echo of the load record to the
// results page, for a girder with parallel chords and a duo-pitch girder, in both force units, against
// reviewed golden text under tests/girder/golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

struct Report {
    const char* golden;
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

TEST_P(GirderReports, GivenLoadReportIsTheReviewedOne) {
    const Report& p = GetParam();
    input(p.data(p.KEH));
    steuki({"", ""});  // the pause after the stiffness diagrams; no maximum load
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_GT(EINAUS.KRW, 0);
    const Lines r = analysis();
    const std::string path = std::string(TALVOR_SOURCE_DIR) + "/tests/girder/golden/" + p.golden;
    if (std::getenv("TALVOR_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(path);
        for (const auto& line : r) out << line << "\n";
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.good()) << path;
    Lines expected;
    for (std::string s; std::getline(in, s);) expected.push_back(s);
    EXPECT_EQ(r, expected) << "report differs from " << path;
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
