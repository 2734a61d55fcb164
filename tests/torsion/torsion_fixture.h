// Common set-up of the torsion tests: fresh torsion and equilibrium records, the report captured on unit 4,
// pi and the force tolerance 0.001 (count 10 at scale 1e4), a linear concrete law with E = 33000 and
// Poisson's ratio 0.2, output level 0.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "materials/records.h"
#include "section/records.h"
#include "support/golden.h"
#include "support/sections.h"
#include "support/units_fixture.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"
#include "torsion/torsional_stiffness.h"

namespace talvor::testing {

using Corners = std::vector<std::pair<float, float>>;

// St. Venant torsion constant of the rectangle a x b by the series.
inline float venant(float a, float b) {
    float id = 0.0f;
    VENANT(a, 0.0f, b, 0.0f, id);
    return id;
}

// The corners of a shared test section.
inline Corners of(const TestSection& s) {
    return Corners(s.corners.begin(), s.corners.end());
}

class TorsionTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        KOOR = Koor{};
        TOST = Tost{};
        TEIL = Teil{};
        RAWE = Rawe{};
        KOTO = Koto{};
        TOWE = Towe{};
        VERF = Verf{};
        ALDI = Aldi{};
        DIMS = Dims{};
        STEU = Steu{};
        STEU.PI = 3.1415927f;
        STEU.DIFZ = 10.0f;
        STEU.FAKZ = 10000.0f;
        set_torsion_accuracy_scale(TORSION_ACCURACY_SCALE);
        STEU.QDZ = 0.2f;
        WERK = Werk{};
        WERK.EB = 33000.0f;
        WERK.B(1) = 33000.0f;
        TEXT.ZK1 = "Musterbuero";
        TEXT.ZK2 = "Projekt 4711";
        TEXT.KDATUM = "05.03.2024";
        TEXT.KZEIT = "12:34:56";
        TEXT.VERS = "TALVOR 1.0";
        TEXT.PROJ = "Testtraeger";
    }

    // Compares the report written so far with its reviewed golden file under tests/torsion/golden; with
    // TALVOR_UPDATE_GOLDEN set in the environment the file is written instead (review the diff).
    static void expect_golden(const std::string& name) {
        const std::string path = golden_path("torsion", name);
        if (std::getenv("TALVOR_UPDATE_GOLDEN") != nullptr) {
            std::ofstream out(path);
            for (const auto& line : report()) out << line << "\n";
            return;
        }
        ASSERT_TRUE(std::ifstream(path).good()) << path;
        EXPECT_EQ(report(), read_lines(path)) << "report differs from " << path;
    }

    // The polygon of the potential method.
    static void potential_polygon(const Corners& c) {
        KOOR.NN = static_cast<int>(c.size());
        for (int i = 1; i <= KOOR.NN; ++i) {
            KOOR.XX(i) = c[static_cast<std::size_t>(i - 1)].first;
            KOOR.YY(i) = c[static_cast<std::size_t>(i - 1)].second;
        }
    }

    // An outline or body into arrays of the main program's size.
    static void fill(const Corners& c, FVec<float, 25>& X, FVec<float, 25>& Y) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            X(static_cast<int>(i) + 1) = c[i].first;
            Y(static_cast<int>(i) + 1) = c[i].second;
        }
    }

    // The torsion values of the gross section of an outline.
    static void gross(const Corners& outline, float& YMH, float& GIDM) {
        FVec<float, 25> X, Y;
        fill(outline, X, Y);
        DIMS.NB = static_cast<int>(outline.size());
        TORSION_PT(1, 0, X, Y, X, Y, 0.0f, 0.0f, 0.0f, YMH, GIDM);
    }

    // Mean of the two constants of the potential method, the value the callers take.
    static double mean_constant() { return (static_cast<double>(TOST.TWS) + TOST.TWM) / 2.0; }
    static double deviation() { return std::abs(static_cast<double>(TOST.TWS) / TOST.TWM - 1.0); }
};

// Non-convex compression bodies with oblique sides that cross the lines through the ends of strips behind
// them. The body of a T with a widened foot whose flange fell to nearly zero depth (10 corners):
inline Corners t_with_widened_foot_body() {
    return {{-0.3f, 1.6f},       {-0.08f, 1.35f}, {-0.08f, 0.15f}, {-1.0f, 0.15f}, {-1.0f, 0.00717554f},
            {1.0f, 0.00717571f}, {1.0f, 0.15f},   {0.08f, 0.15f},  {0.08f, 1.35f}, {0.3f, 1.6f}};
}
// An I with haunched flanges (12 corners):
inline Corners haunched_i_body() {
    return {{-0.25f, 1.2f}, {-0.25f, 1.1f}, {-0.07f, 1.0f}, {-0.07f, 0.25f}, {-0.4f, 0.12f}, {-0.4f, 0.0f},
            {0.4f, 0.0f},   {0.4f, 0.12f},  {0.07f, 0.25f}, {0.07f, 1.0f},   {0.25f, 1.1f},  {0.25f, 1.2f}};
}
// A stepped body of 13 corners:
inline Corners stepped_13_corner_body() {
    return {{-0.5f, 0.9f}, {-0.35f, 0.6f}, {-0.15f, 0.55f}, {-0.1f, 0.2f}, {-0.6f, 0.18f},
            {-0.7f, 0.0f}, {0.7f, 0.0f},   {0.65f, 0.2f},   {0.1f, 0.22f}, {0.12f, 0.5f},
            {0.3f, 0.62f}, {0.45f, 0.75f}, {0.4f, 0.9f}};
}

}  // namespace talvor::testing
