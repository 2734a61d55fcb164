// Torsion constants of single plates and bodies against references that share nothing with the program:
// the series of the rectangle, and a finite-difference solution of the membrane analogy for every other
// shape (tests/support/prandtl_reference.h). Slender plates take the closed forms (the rectangle series,
// the thin-plate integral); non-convex bodies the potential method with its cut area integrals. And the
// rules by which a plate takes a closed form.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/prandtl_reference.h"
#include "torsion/plate_closed_forms.h"
#include "torsion/potential_method.h"
#include "torsion/records.h"
#include "torsion_fixture.h"

namespace talvor::testing {
namespace {

constexpr double PI_D = 3.14159265358979;

class PlateConstants : public TorsionTest {};

// St. Venant constant of the rectangle a x b by the series of its stress function, in 8-byte reals.
double rectangle_series(double a, double b) {
    if (a < b) std::swap(a, b);
    double s = 0.0;
    for (int n = 1; n < 200; n += 2) s += std::tanh(n * PI_D * a / (2.0 * b)) / std::pow(n, 5);
    return a * b * b * b * (1.0 / 3.0 - 64.0 / std::pow(PI_D, 5) * b / a * s);
}

// The corners turned by the angle w about the origin and shifted by (dy, dz).
Corners turned(const Corners& c, double w, float dy, float dz) {
    Corners t;
    for (auto [y, z] : c)
        t.push_back({static_cast<float>(std::cos(w) * y - std::sin(w) * z) + dy,
                     static_cast<float>(std::sin(w) * y + std::cos(w) * z) + dz});
    return t;
}

void fill16(const Corners& c, FVec<float, 16>& X, FVec<float, 16>& Y) {
    for (std::size_t i = 0; i < c.size(); ++i) {
        X(static_cast<int>(i) + 1) = c[i].first;
        Y(static_cast<int>(i) + 1) = c[i].second;
    }
}

RefPolygon reference_polygon(const Corners& c) {
    RefPolygon p;
    for (auto [y, z] : c) p.push_back({y, z});
    return p;
}

TEST_F(PlateConstants, RectanglesFromOneToSixtyTakeTheSeries) {
    // Turned and shifted, and with a corner halfway along a long side: the potential method came out
    // -3.8 % at 1:25 and -26.8 % at 1:60.
    for (float ratio : {1.0f, 2.0f, 5.0f, 10.0f, 25.0f, 40.0f, 50.0f, 60.0f}) {
        const float b = 1.0f / ratio;
        const Corners plain = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, b}, {0.0f, b}};
        const Corners extra = {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, b}, {0.0f, b}};
        for (const Corners& c : {plain, turned(plain, 0.6, 0.3f, 1.2f), turned(extra, -1.1, -0.4f, 0.2f)}) {
            SCOPED_TRACE(::testing::Message() << "1:" << ratio << ", first corner " << c[0].first);
            potential_polygon(c);
            TORPOT();
            ASSERT_GT(EINAUS.NDA, 0);
            EXPECT_EQ(TOST.TWS, TOST.TWM);
            EXPECT_NEAR(mean_constant() / rectangle_series(1.0, b), 1.0, 1e-4);
            // The shear centre at the centre: the mean of the first and third corner of the plain list.
            const auto [cy, cz] = c.size() == 4 ? c[2] : c[3];
            EXPECT_NEAR(TOST.XME, (c[0].first + cy) / 2.0, 1e-5);
            EXPECT_NEAR(TOST.YME, (c[0].second + cz) / 2.0, 1e-5);
        }
    }
}

TEST_F(PlateConstants, OutputLevelFourNamesTheClosedForm) {
    // No subdivision for a plate that takes a closed form: the principal axes and the closed form taken.
    STEU.LZA = 4;
    potential_polygon({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.1f}, {0.0f, 0.1f}});
    TORPOT();
    potential_polygon({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, -0.1f}});
    TORPOT();
    EXPECT_TRUE(report_lines_with("ZWISCHENWERTE").empty());
    ASSERT_EQ(report_lines_with("Lage Hauptachsensystem").size(), 2u);
    EXPECT_EQ(
        report_lines_with("      Rechteck: Torsionswert aus der Reihenentwicklung   IT = 3.12325E-04").size(),
        1u);
    EXPECT_EQ(report_lines_with("      dünne Platte: Torsionswert aus dem Integral t^3/3 ds   IT =").size(),
              1u);
}

struct Reference {
    std::string name;
    Corners corners;
    double h;  // grid spacing of the reference: a sixteenth of the thinnest part [m]
};

TEST_F(PlateConstants, PlatesAndBodiesAgreeWithTheMembraneAnalogyWithin3Percent) {
    std::vector<Reference> cases;
    // Flat isosceles triangles (the potential method came out -16 % at 1:10 and negative from 1:18, with
    // its two constants agreeing) and wedges (it rejects its own result from 1:3 on), base 1 m.
    for (int ratio : {1, 2, 5, 6, 8, 10, 20, 30, 40}) {
        const float t = 1.0f / static_cast<float>(ratio);
        cases.push_back({"isosceles triangle 1:" + std::to_string(ratio),
                         {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, -t}},
                         t / 16.0});
    }
    for (int ratio : {7, 15, 40}) {
        const float t = 1.0f / static_cast<float>(ratio);
        cases.push_back(
            {"wedge 1:" + std::to_string(ratio), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -t}}, t / 16.0});
    }
    // A tapered plate 1:10 (0.1 m thick at one end, 0.05 m at the other) and a haunched flange plate.
    cases.push_back(
        {"tapered plate", {{0.0f, 0.0f}, {1.0f, 0.025f}, {1.0f, 0.075f}, {0.0f, 0.1f}}, 0.05 / 16});
    cases.push_back(
        {"haunched flange",
         {{-1.0f, 0.15f}, {-1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.15f}, {0.2f, 0.25f}, {-0.2f, 0.25f}},
         0.15 / 16});
    // The compression body of the T with a widened foot whose flange fell to zero (10 corners), an I with
    // haunched flanges (12 corners), and a stepped 13-corner body.
    cases.push_back({"T with widened foot", t_with_widened_foot_body(), 0.01});
    cases.push_back({"haunched I", haunched_i_body(), 0.1 / 16});
    cases.push_back({"13 corners", stepped_13_corner_body(), 0.18 / 16});
    for (const Reference& c : cases) {
        SCOPED_TRACE(c.name);
        potential_polygon(c.corners);
        TORPOT();
        ASSERT_GT(EINAUS.NDA, 0);
        EXPECT_GT(TOST.TWS, 0.0f);
        EXPECT_GT(TOST.TWM, 0.0f);
        EXPECT_LT(deviation(), 0.0012);  // the callers' accuracy test
        const double ref = prandtl_constant(reference_polygon(c.corners), c.h);
        EXPECT_NEAR(mean_constant() / ref, 1.0, 0.03);
    }
}

TEST_F(PlateConstants, WhichPlatesTakeAClosedForm) {
    struct Case {
        const char* name;
        Corners corners;
        PlateForm form;
    } cases[] = {
        {"rectangle with a corner on a side",
         {{-1.0f, -0.1f}, {0.0f, -0.1f}, {1.0f, -0.1f}, {1.0f, 0.1f}, {-1.0f, 0.1f}},
         PlateForm::Rectangle},
        {"thin trapezoid 1:6",
         {{-0.5f, -0.0833f}, {0.5f, -0.04f}, {0.5f, 0.04f}, {-0.5f, 0.0833f}},
         PlateForm::ThinPlate},
        {"trapezoid 1:5", {{-0.5f, -0.1f}, {0.5f, -0.04f}, {0.5f, 0.04f}, {-0.5f, 0.1f}}, PlateForm::None},
        {"thin boomerang (not convex)",
         {{-0.5f, 0.0f}, {0.0f, -0.03f}, {0.5f, 0.0f}, {0.0f, -0.01f}},
         PlateForm::None},
        {"pentagon",
         {{-0.3f, 0.0f}, {0.0f, -0.3f}, {0.3f, 0.0f}, {0.2f, 0.3f}, {-0.2f, 0.3f}},
         PlateForm::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FVec<float, 16> X, Y;
        fill16(c.corners, X, Y);
        float IT = -1.0f, XM = -1.0f, YM = -1.0f;
        EXPECT_EQ(closed_form_plate(X, Y, static_cast<int>(c.corners.size()), IT, XM, YM), c.form);
        if (c.form == PlateForm::None) {
            EXPECT_EQ(IT, -1.0f);  // untouched
            continue;
        }
        EXPECT_GT(IT, 0.0f);
        EXPECT_NEAR(YM, 0.0, 1e-6);  // on the axis of symmetry
    }

    // The shear centre of a plate tapering linearly from t1 to t2 over its length L lies on its axis where
    // the thickness cubed has its centroid.
    const double L = 1.0, t1 = 0.12, t2 = 0.04;
    FVec<float, 16> X, Y;
    fill16({{0.0f, -0.06f}, {1.0f, -0.02f}, {1.0f, 0.02f}, {0.0f, 0.06f}}, X, Y);
    float IT = 0.0f, XM = 0.0f, YM = 0.0f;
    ASSERT_EQ(closed_form_plate(X, Y, 4, IT, XM, YM), PlateForm::ThinPlate);
    // integral of x t^3 and of t^3 for t = t1 + (t2 - t1) x / L, in 8-byte reals by fine midpoint sums.
    double s3 = 0.0, sx = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double x = (i + 0.5) * L / 100000, t = t1 + (t2 - t1) * x / L;
        s3 += t * t * t;
        sx += x * t * t * t;
    }
    EXPECT_NEAR(XM, sx / s3, 1e-5);
    EXPECT_NEAR(YM, 0.0, 1e-6);
}

}  // namespace
}  // namespace talvor::testing
