// The midspan row where the neutral axis leaves a wide flange, over the variable load in steps of 0.02 %:
// the compression body is cut exactly at the axis for the stiffnesses and the torsion values, so a strip of
// the flange between the face and the axis thins out with the load instead of vanishing at once (it was
// dropped below 1 cm: EIz -28.8 %, zM +10.6 mm, Mm,kr -4.4 % in one step). N11G, a prestressed inverted T
// with a 0.70 m bottom flange over 22 m; N11A, a T with a 1.10 m top flange over 16 m; and N11G at L/1000.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "girder/girder_fixture.h"

namespace talvor::testing {
namespace {

struct MidspanRow {
    double EIz, zM, GIt;  // MNm^2, m (shear centre from the elastic centroid), MNm^2
};

class FlangeExitRows : public GirderTest {
  protected:
    // The data file with the variable load q [MN/m] in columns 21-30 of its load record.
    static Lines with_q(Lines l, double q) {
        char field[16];
        std::snprintf(field, sizeof field, "%10.7f", q);
        l.back().replace(20, 10, field);
        return l;
    }
    // The midspan row of the given-load pass for loads from q0 up to q1 in relative steps of 0.02 %.
    std::vector<MidspanRow> scan(const std::string& girder, double q0, double q1) {
        std::vector<MidspanRow> rows;
        for (double q = q0; q <= q1 * (1.0 + 1e-9); q *= 1.0002) {
            TearDown();
            SetUp();
            input(with_q(girder_data(girder), q));
            // The given-load pass, after the silent passes of the other combinations of the given load.
            EXPECT_EQ(stages(Stage::Entry, {Stage::GivenLoad}), Stage::GivenLoad) << q;
            EXPECT_EQ(stages(Stage::GivenLoad, {Stage::Distributions}), Stage::Distributions) << q;
            const GirderAnalysis& a = call();
            rows.push_back({a.EIY, a.YM, a.GID});
        }
        return rows;
    }
    // The largest step of a value along the scan (relative, or in metres), and whether every step stays
    // within twice the larger of its neighbours plus a floor: a jump stands out of the slope around it,
    // a steep slope does not.
    template <class Value>
    static double largest_step(const std::vector<MidspanRow>& rows, Value value, bool relative, double floor,
                               bool& smooth) {
        std::vector<double> d;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const double a = value(rows[k - 1]), b = value(rows[k]);
            d.push_back(std::abs(relative ? b / a - 1.0 : b - a));
        }
        smooth = true;
        for (std::size_t k = 0; k < d.size(); ++k) {
            const double left = k > 0 ? d[k - 1] : 0.0, right = k + 1 < d.size() ? d[k + 1] : 0.0;
            if (d[k] > 2.0 * std::max(left, right) + floor) smooth = false;
        }
        return d.empty() ? 0.0 : *std::max_element(d.begin(), d.end());
    }
};

// N11G from 0.01805 to 0.01840 MN/m: the strip of the flange thins from about 13 mm to nothing. Its
// initial modulus and its width of 0.70 m make EIz fall by 1.12 % and zM by 5.5 mm per step where it is
// thinnest (0.58 % and 2.8 mm per step of 0.01 %): a slope of the rows, without a jump.
TEST_F(FlangeExitRows, InvertedTWhoseAxisLeavesItsFlange) {
    const std::vector<MidspanRow> rows = scan("N11G", 0.01805, 0.01840);
    ASSERT_EQ(rows.size(), 97u);
    bool smooth_EIz = false, smooth_zM = false;
    EXPECT_LE(largest_step(
                  rows, [](const MidspanRow& r) { return r.EIz; }, true, 5e-4, smooth_EIz),
              0.012);
    EXPECT_LE(largest_step(
                  rows, [](const MidspanRow& r) { return r.zM; }, false, 3e-4, smooth_zM),
              0.006);
    EXPECT_TRUE(smooth_EIz);
    EXPECT_TRUE(smooth_zM);
    // Before and after: the strip of the flange is in the body, then gone.
    EXPECT_NEAR(rows.front().EIz, 31.64, 0.05);
    EXPECT_NEAR(rows.back().EIz, 17.76, 0.05);
}

// N11A from 0.00704 to 0.00716 MN/m: the axis climbs from the web into the flange.
TEST_F(FlangeExitRows, TWhoseAxisEntersItsFlange) {
    const std::vector<MidspanRow> rows = scan("N11A", 0.00704, 0.00716);
    ASSERT_EQ(rows.size(), 85u);
    bool smooth = false;
    EXPECT_LE(largest_step(
                  rows, [](const MidspanRow& r) { return r.GIt; }, true, 5e-4, smooth),
              0.005);
    EXPECT_LE(largest_step(
                  rows, [](const MidspanRow& r) { return r.EIz; }, true, 5e-4, smooth),
              0.005);
    EXPECT_GT(rows.front().GIt / rows.back().GIt, 1.15);
}

// N11G with the deflection limit L/1000 at the two loads of the step: one verdict (v,m 21.2 and 21.3 mm
// against 22 mm; it was 21.2 and 23.2 mm, "k e i n e" at the second).
TEST_F(FlangeExitRows, OneVerdictAcrossTheFormerStep) {
    for (double q : {0.0181804, 0.0181841}) {
        SCOPED_TRACE(q);
        TearDown();
        SetUp();
        Lines l = with_q(girder_data("N11G"), q);
        l[15] = "                         1000.";  // record Nr.10: n of L/n in columns 21-30
        input(l);
        steuki({"", ""});
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_TRUE(has(analysis(),
                        "      ****    eine ausreichende Sicherheit gegen Kippversagen vorhanden    ****"));
        EXPECT_LT(U2, 0.022f);
    }
}

}  // namespace
}  // namespace talvor::testing
