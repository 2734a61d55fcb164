// The critical-section scan of a duo-pitch girder: the closed-form girder, the formula point, the
// refinement window, the retries, the full scan arrays, the controls it borrows, and its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "critical_fixture.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"

namespace talvor::testing {
namespace {

// The positions of entries first..last.
std::vector<float> positions(const FVec<float, MSDIM_>& ZL, int first, int last) {
    std::vector<float> v;
    for (int i = first; i <= last; ++i) v.push_back(ZL(i));
    return v;
}

void expect_positions(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "entry " << i;
}

// The retry lines of the control window.
const Lines RETRY = {" Probleme bei Gleichgewichtsiteration im UP GLGEW", " (Aufruf aus UP KRIT_TVR)",
                     " Es wird intern korrigiert."};

int count_of(const Lines& lines, const std::string& s) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), s));
}

// With the steel yielding (T = 1.08696 MN) and the concrete at its limit strain everywhere, the
// compression zone is constant (x = 0.19746 m, k_a x = 0.08214 m) and the lever arm grows with the
// height, d = 0.85 + 1.2 xi: M_Rd = T (0.76786 + 1.2 xi) against M_Ed = 6 xi (1 - xi). The least ratio
// lies at xi* = 0.3845, 0.9411 at 0.38 and at 0.39; 0.973 at the formula point 0.30.
TEST_F(CriticalSectionTest, ClosedFormDuoPitchGirder) {
    duo_pitch_girder();
    const Scan s = scan(0.30f);
    ASSERT_FALSE(calculation_aborted());

    EXPECT_TRUE(std::fabs(s.ZL_KRI - 0.38f) < 1e-4f || std::fabs(s.ZL_KRI - 0.39f) < 1e-4f) << s.ZL_KRI;
    EXPECT_NEAR(s.VB_KRI / 0.9411f, 1.0f, 0.02f);
    EXPECT_NEAR(ZL(s.NRKRI), 0.30f, 1e-6f);
    EXPECT_NEAR(s.VKRI / 0.9732f, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(s.DELZL, 0.01f);

    // Every point against the closed form.
    const int JI = points();
    for (int i = 1; i <= JI; ++i) {
        const double xi = ZL(i);
        const double MRd = 1.08696 * (0.76786 + 1.2 * xi), MEd = 6.0 * xi * (1.0 - xi);
        EXPECT_NEAR(BMED(i) / MEd, 1.0, 1e-5) << "x/L " << xi;
        EXPECT_NEAR(BMRD(i) / MRd, 1.0, 0.005) << "x/L " << xi;
    }

    // FKMZ = 0: the biaxial scan repeats the uniaxial one, and the minimum keeps the uniaxial point.
    const int ID = s.MST - 9;
    ASSERT_EQ(ID, 28);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(BMRD(ID + i), BMRD(i));
    int first = 1;
    while (SHFK(first) != s.VB_KRI) ++first;
    EXPECT_LE(first, ID);
    EXPECT_EQ(ZL(first), s.ZL_KRI);
}

// Each point's failure state is that of a fresh call: the exit status and step counts of the point
// before do not steer it. The steep biaxial load turns the neutral axis by more than 80 degrees, where
// the failure pass has rules of its own.
TEST_F(CriticalSectionTest, EveryBiaxialPointAsAFreshCall) {
    duo_pitch_girder();
    STEU.FKMZ = 8.0f;
    const Scan s = scan(0.30f);
    ASSERT_FALSE(calculation_aborted());
    const int ID = s.MST - 9, JI = points();
    ASSERT_GT(JI, ID + 9);
    for (int i = ID + 1; i <= JI; ++i) {
        DIMS.NB = 4;
        for (int k = 1; k <= 4; ++k) {
            a.XB(k) = O->XB(k);
            a.YB(k) = O->YBA(k) + 2.0f * ZL(i) * (O->YB(k) - O->YBA(k));
        }
        DIMS.NF = 0;
        bar(0.0f, 1.45f, 0.0025f);
        const float z = ZL(i);
        LAST.RMX = 1.5f * 4.0f * (z - z * z);
        LAST.RMY = LAST.RMX * 8.0f;
        STEU.DIFZ = 10.0f;
        STEU.FAKZ = 10000.0f;
        STEU.DIFW = 1745.0f;
        STEU.FAKW = 1000000.0f;
        glgew(1);
        ASSERT_FALSE(calculation_aborted());
        EXPECT_EQ(BMRD(i), BRCH.BRUCHM) << "x/L " << z;
    }
}

// The equilibrium runs with the scan's controls, every point from a cleared state; the caller's
// controls come back exactly.
TEST_F(CriticalSectionTest, BorrowedControls) {
    marked_girder();
    STEU.FKMZ = 0.5f;
    STEU.DIFZ = 20.0f;
    STEU.FAKZ = 10000.0f;
    STEU.DIFW = 1750.0f;
    STEU.FAKW = 1000000.0f;
    STEU.LU = -1;
    STEU.LI = 3;
    STEU.LM = 2;
    const Scan s = scan(0.30f);
    ASSERT_FALSE(FakeEquilibrium::calls.empty());
    for (const FakeCall& c : FakeEquilibrium::calls) {
        EXPECT_EQ(c.LU, 1);
        EXPECT_EQ(c.LI, 0);
        EXPECT_EQ(c.LM, 0);
        EXPECT_EQ(c.DIFZ, 10.0f);
        EXPECT_EQ(c.DIFW, 1745.0f);
        EXPECT_EQ(c.LG, 0);
        EXPECT_EQ(c.LW, 0);
        EXPECT_EQ(c.LR, 0);
    }
    EXPECT_EQ(STEU.DIFZ, 20.0f);
    EXPECT_EQ(STEU.FAKZ, 10000.0f);
    EXPECT_EQ(STEU.DIFW, 1750.0f);
    EXPECT_EQ(STEU.FAKW, 1000000.0f);
    EXPECT_EQ(STEU.LU, -1);
    EXPECT_EQ(STEU.LI, 3);
    EXPECT_EQ(STEU.LM, 2);
    EXPECT_EQ(s.DELZL, 0.01f);
    EXPECT_EQ(LAST.ANK, 0.0f);
}

// The formula point is inserted between two grid points only, once per scan, right before the grid point
// it displaces.
TEST_F(CriticalSectionTest, FormulaPoint) {
    struct Case {
        float ZLKRI;
        std::vector<float> grid;  // the grid points of each scan
        float VKRI;               // 0: the ratio at the grid point of the formula position
    };
    const std::vector<float> plain = {0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.50f};
    const std::vector<Case> cases = {
        {0.3005f, plain, 0.0f},  // within 0.001 of a grid point: that point is the formula point
        {0.32f, {0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.32f, 0.35f, 0.40f, 0.45f, 0.50f}, 0.0f},
        {0.05f, plain, 10.0f},  // below the grid
        {0.55f, plain, 10.0f},  // beyond it
    };
    auto ratio = [](float z, bool) { return 1.0f + (z - 0.42f) * (z - 0.42f); };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.ZLKRI);
        marked_girder();
        STEU.FKMZ = 0.5f;
        FakeEquilibrium::ratio = ratio;
        const Scan s = scan(c.ZLKRI);
        ASSERT_FALSE(calculation_aborted());
        const int NG = static_cast<int>(c.grid.size());
        const int ID = s.MST - NG;
        expect_positions(positions(ZL, 1, NG), c.grid);
        expect_positions(positions(ZL, ID + 1, ID + NG), c.grid);
        EXPECT_NEAR(s.VKRI, c.VKRI != 0.0f ? c.VKRI : ratio(NINT(100.0f * c.ZLKRI) / 100.0f, false), 1e-6f);
        EXPECT_FLOAT_EQ(s.VB_KRI, 1.0f);
        EXPECT_NEAR(s.ZL_KRI, 0.42f, 1e-5f);
        if (c.VKRI == 10.0f) {
            EXPECT_EQ(s.NRKRI, 0);
        }
    }
}

// A load below 0.001 FKR is no load.
TEST_F(CriticalSectionTest, LoadsBelowTheThresholdAreNone) {
    for (float M : {0.0f, 0.000002f}) {
        SetUp();
        marked_girder();
        STEU.FKMZ = 0.5f;
        scan(0.30f, M, M, M);
        for (const FakeCall& c : FakeEquilibrium::calls) {
            EXPECT_EQ(c.RMX, 0.0f);
            EXPECT_EQ(c.RMY, 0.0f);
        }
        EXPECT_FLOAT_EQ(BMED(1), 0.001f * EINH.FKR);
    }
}

// The refinement window at the ends of the computed points: a least ratio on the first point starts the
// window there; a formula point on the last grid point ends it there; without a grid point at the
// formula position the window is the least ratio's. No entry that was not computed is read: the unused
// entries hold x/L = 0.9, and no point may land beyond midspan.
TEST_F(CriticalSectionTest, RefinementWindowAtTheEnds) {
    {
        SCOPED_TRACE("least ratio at x/L = 0.1, formula position 0.05");
        marked_girder();
        ZL.fill(0.9f);
        FakeEquilibrium::ratio = [](float z, bool) { return 1.0f + z; };
        const Scan s = scan(0.05f);
        ASSERT_FALSE(calculation_aborted());
        const int ID = s.MST - 9;
        ASSERT_EQ(ID, 14);
        expect_positions(positions(ZL, 10, 14), {0.10f, 0.11f, 0.12f, 0.13f, 0.14f});
        expect_positions(positions(ZL, 24, 28), {0.10f, 0.11f, 0.12f, 0.13f, 0.14f});
        EXPECT_EQ(ZL(29), 0.9f);
        EXPECT_EQ(s.VKRI, 10.0f);
        EXPECT_EQ(s.NRKRI, 0);
        EXPECT_NEAR(s.ZL_KRI, 0.10f, 1e-6f);
    }
    {
        SCOPED_TRACE("least ratio inside, formula position at midspan");
        SetUp();
        marked_girder();
        ZL.fill(0.9f);
        STEU.FKMZ = 0.5f;
        FakeEquilibrium::ratio = [](float z, bool biaxial) {
            return biaxial ? 0.9f - 0.1f * z : 1.0f + (z - 0.3f) * (z - 0.3f);
        };
        const Scan s = scan(0.50f);
        ASSERT_FALSE(calculation_aborted());
        const int ID = s.MST - 9;
        // Uniaxial: from 0.01 above the grid point before the least ratio to the last point.
        EXPECT_NEAR(ZL(10), 0.26f, 1e-5f);
        EXPECT_GE(ZL(ID), 0.49f);
        EXPECT_LE(ZL(ID), 0.5f + 1e-5f);
        // Biaxial: least ratio and formula position both on the last grid point.
        EXPECT_NEAR(ZL(ID + 10), 0.46f, 1e-5f);
        for (int i = 1; i <= DIMX.MSDIM && ZL(i) != 0.9f; ++i) EXPECT_LE(ZL(i), 0.5f + 1e-5f);
        EXPECT_NEAR(s.ZL_KRI, 0.5f, 1e-5f);
        EXPECT_NEAR(s.VB_KRI, 0.85f, 1e-5f);
        EXPECT_FLOAT_EQ(s.VKRI, 0.85f);
    }
}

// Retries after an equilibrium problem: a grid point moves on by 0.01 (the last one back), a failing
// formula point leaves the grid where it is, a refinement point is tried once more and then left out; a
// grid point without equilibrium anywhere within its grid step aborts.
TEST_F(CriticalSectionTest, RetriesAfterAnEquilibriumProblem) {
    auto at = [](float z, float where) { return std::fabs(z - where) < 0.0005f; };
    struct Case {
        const char* name;
        float ZLKRI;
        std::function<bool(float, int)> fails;
        std::vector<float> grid;  // the uniaxial grid
        int retries;              // retry messages
    };
    const std::vector<Case> cases = {
        {"grid point once",
         0.30f,
         [&](float z, int n) { return at(z, 0.30f) && n == 1; },
         {0.10f, 0.15f, 0.20f, 0.25f, 0.31f, 0.35f, 0.40f, 0.45f, 0.50f},
         1},
        {"last grid point once",
         0.30f,
         [&](float z, int n) { return at(z, 0.50f) && n == 1; },
         {0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.49f},
         1},
        {"formula point once",
         0.32f,
         [&](float z, int n) { return at(z, 0.32f) && n == 1; },
         {0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.33f, 0.35f, 0.40f, 0.45f, 0.50f},
         1},
        {"refinement point always",
         0.30f,
         [&](float z, int) { return at(z, 0.41f); },
         {0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.50f},
         4},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        marked_girder();
        STEU.FKMZ = 0.5f;
        FakeEquilibrium::ratio = [](float z, bool) { return 1.0f + (z - 0.42f) * (z - 0.42f); };
        FakeEquilibrium::fails = c.fails;
        const Scan s = scan(c.ZLKRI);
        ASSERT_FALSE(calculation_aborted());
        EXPECT_EQ(STEU.LM, 0);
        expect_positions(positions(ZL, 1, static_cast<int>(c.grid.size())), c.grid);
        EXPECT_EQ(count_of(window(), RETRY[2]), c.retries);
        const int JI = points();
        for (int i = 1; i <= JI; ++i) EXPECT_LE(ZL(i), 0.5f + 1e-5f);
        if (c.retries == 4) {
            // Tried twice in each refinement, stored in neither.
            for (int i = 1; i <= JI; ++i) EXPECT_FALSE(at(ZL(i), 0.41f));
            EXPECT_NEAR(s.ZL_KRI, 0.42f, 1e-5f);
        }
    }

    SetUp();
    marked_girder();
    FakeEquilibrium::fails = [](float z, int) { return z >= 0.2999f && z < 0.35f; };
    STEU.DIFW = 1750.0f;
    scan(0.30f);
    EXPECT_TRUE(calculation_aborted());
    const Lines w = window();
    EXPECT_EQ(count_of(w, RETRY[2]), 5);
    const Lines text = {"", " Abbruch in UP KRIT_TVR: keine Gleichgewichtslage in den Schnitten",
                        " von x/L = 0.30 bis x/L = 0.34"};
    EXPECT_EQ(report(), text);
    EXPECT_EQ(Lines(w.end() - 3, w.end()), text);
    // The abort leaves the scan's controls in place.
    EXPECT_EQ(STEU.DIFW, 1745.0f);
    EXPECT_EQ(HI_A.S_DW, 1750.0f);
}

// The scan arrays hold 51 points. A formula position near the support of a girder of constant height
// (least ratio at midspan) needs about 50 for the uniaxial scan alone: the biaxial grid finds them full,
// the scan ends with the points stored, and the tables show the grid points it could not compute
// biaxially as uniaxial rows.
TEST_F(CriticalSectionTest, FullScanArrays) {
    constant_height_girder();
    STEU.FKMZ = 0.5f;
    STEU.LTAB = 1;
    EINAUS.KSGR = 200;
    const Scan s = scan(0.11f);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(points(), 51);
    EXPECT_EQ(ZL(51), 0.10f);
    EXPECT_EQ(window(), Lines({" Suche des kritischen Schnitts: Platz für 51 Schnitte belegt,",
                               " die Suche endet mit den berechneten Schnitten."}));
    EXPECT_NEAR(s.ZL_KRI, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(s.VB_KRI, SHFK(10));
    EXPECT_EQ(s.DELZL, 0.01f);
    EXPECT_EQ(STEU.DIFW, 1750.0f);
    // The grid table: the first row paired, the others uniaxial only.
    const Lines& r = report();
    auto head = std::find_if(r.begin(), r.end(), [](const std::string& l) {
        return l.find("Einzel-Ergebnisse mit Schrittweite") != std::string::npos;
    });
    ASSERT_NE(head, r.end());
    EXPECT_EQ(head[4].size(), 76u);
    EXPECT_EQ(head[4].substr(0, 10), "      0.10");
    EXPECT_EQ(head[5].size(), 43u);
    EXPECT_EQ(head[5].substr(0, 10), "      0.11");
    EXPECT_NE(std::find(r.begin(), r.end(),
                        "             Verbesserung des Einzel-Ergebnisses mit Schrittweite 0.01"),
              r.end());
}

// The report beside the formula position, marking the position the girder analysis goes on with.
TEST_F(CriticalSectionTest, Report) {
    const Lines formula = {"",
                           "      Ermittlung des KRITISCHEN SCHNITTS bei Trägern mit geneigtem Obergurt",
                           "      =====================================================================",
                           "       - Bestimmung über die Formel mit den Querschnittshöhen:",
                           "         Der kritische Schnitt liegt dann bei x/L = 0.32 ( 8.00 m).",
                           "         Der Verhältniswert M_Rd/M_Ed an dieser Stelle beträgt 1.01000 ."};
    const Lines minimum = {"",
                           "       - Bestimmung mit der gegebenen Belastung aus Eigenlast und Streckenlasten",
                           "         über das Verhältnis des auftretenden zum aufnehmbaren Biegemoment",
                           "         als Minimum von M_Rd/M_Ed für ein- und zweiachsige Biegung mit",
                           "         den Biegemomenten M_Ed,y und M_Ed,z = 0, bzw. M_Ed,z = 0.250*M_Ed,y :",
                           "         Das Minimum M_Rd/M_Ed beträgt 1.00000 bei x/L = 0.42 (10.50 m)."};
    const Lines mark = {"      ***** Es wird mit dieser Lage des kritischen Schnitts weitergerechnet. *****"};
    for (float STKR : {1.0f, 0.0f, 0.5f}) {
        SetUp();
        SCOPED_TRACE(STKR);
        marked_girder();
        STEU.FKMZ = 0.25f;
        STEU.STKR = STKR;
        EINAUS.KSU = 20;
        FakeEquilibrium::ratio = [](float z, bool) { return 1.0f + (z - 0.42f) * (z - 0.42f); };
        scan(0.32f);
        const Lines want = STKR == 1.0f   ? join({formula, mark, minimum})
                           : STKR == 0.0f ? join({formula, minimum, mark})
                                          : join({formula, minimum});
        EXPECT_EQ(report(), want);
        EXPECT_EQ(EINAUS.KSU, 33);
    }
}

// The tables of the closed-form girder: the biaxial refinement is a single point at the least ratio,
// paired where it stands; the rest of the uniaxial refinement is uniaxial rows.
TEST_F(CriticalSectionTest, TablesOfTheScan) {
    duo_pitch_girder();
    STEU.LTAB = 1;
    scan(0.30f);
    ASSERT_FALSE(calculation_aborted());
    Lines got;
    for (const std::string& l : report()) got.push_back(rtrim(l));
    expect_golden_file("section", "scan_tables_mn.txt", got);
}

// One page per point in the kN form, with the section listing, before the report and the tables.
TEST_F(CriticalSectionTest, PagePerPoint) {
    use_kn();
    marked_girder();
    T->XV(1) = 0.0f;
    T->YV(1) = 1.40f;
    T->FV(1) = 0.0010f;
    T->ZV(1) = 1000.0f;
    DIMS.NV = 1;
    STEU.FKMZ = 0.1f;
    STEU.LTAB = 2;
    FakeEquilibrium::ratio = [](float z, bool) { return 0.9f + z; };
    const Scan s = scan(0.10f, 1500.0f, 0.0f, 0.0f, 2, 0.02f);
    ASSERT_FALSE(calculation_aborted());
    EXPECT_EQ(points(), 8);
    EXPECT_EQ(s.NRKRI, 5);
    Lines got;
    for (const std::string& l : report()) got.push_back(rtrim(l));
    expect_golden_file("section", "scan_pages_kn.txt", got);
}

TEST_F(CriticalSectionTest, SaveAndRestoreTheControls) {
    STEU.DIFZ = 15.0f;
    STEU.FAKZ = 10000.0f;
    STEU.DIFW = 1750.0f;
    STEU.FAKW = 1000000.0f;
    STEU.LU = -1;
    STEU.LI = -3;
    STEU.LM = 2;
    VERF.LR = 5;
    KRIT_SET(0);
    EXPECT_EQ(STEU.LU, 1);
    EXPECT_EQ(STEU.LI, 0);
    EXPECT_EQ(STEU.LM, 0);
    EXPECT_EQ(VERF.LR, 0);
    EXPECT_EQ(STEU.DIFZ, 10.0f);
    EXPECT_EQ(STEU.FAKZ, 10000.0f);
    EXPECT_EQ(STEU.DIFW, 1745.0f);
    EXPECT_EQ(STEU.FAKW, 1000000.0f);
    KRIT_SET(1);
    EXPECT_EQ(STEU.DIFZ, 15.0f);
    EXPECT_EQ(STEU.DIFW, 1750.0f);
    EXPECT_EQ(STEU.LU, -1);
    EXPECT_EQ(STEU.LI, -3);
    EXPECT_EQ(STEU.LM, 2);
}

}  // namespace
}  // namespace talvor::testing
