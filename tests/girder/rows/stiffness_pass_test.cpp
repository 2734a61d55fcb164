// The stiffness pass along the half span (STEIFK) with the scripted equilibrium and torsion values: the
// section grid with and without the critical section, the rows against hand values, the moment handed to
// the equilibrium, the corrections of failed sections, the aborts and the trace listing.
#include "girder/rows/stiffness_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pass_fixture.h"

namespace talvor::testing {
namespace {

class StiffnessPass : public PassTest {
  protected:
    void run(float MVORH, float ZLKRI, float BMUGD = 0.0f) {
        STEIFK(sections(), D(), MVORH, BMUGD, 0.0f, 0.05f, ZLKRI, NRKRI, 10, MST, 1, ROW);
    }
    // A pass of a fresh script over rows of no use yet, written to a fresh report.
    void run_afresh() {
        D().ZL.fill(-9.0f);
        EINAUS.NDA = 4;
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        console.clear();
        run(1000.0f, 0.5f);
    }
    // The moment of the load distribution at x/L = xi.
    static double moment(double M, double Md, double xi) {
        return (M - Md) * 4.0 * xi * (1.0 - xi) + Md * (3.0 * xi - 4.0 * xi * xi * xi);
    }
    // A failed equilibrium; usable = the equilibrium marks its last state usable.
    static Outcome failed(bool usable = false) { return {usable ? 2 : -1, usable ? 7 : 5}; }
    static void script(std::vector<Outcome> o) { SCRIPT.outcomes.assign(o.begin(), o.end()); }

    // The three lines of a failed attempt and the two of used-up attempts on the control window.
    static std::vector<std::string> attempt(const std::string& place) {
        return {" Probleme bei Gleichgewichtsiteration im UP GLGEW",
                " (Aufruf aus UP STEIFK - Stelle" + place, "  Es wird versucht intern zu korrigieren.)"};
    }
    static std::vector<std::string> torsion_attempt(const std::string& place) {
        return {" Kein Torsionswiderstand des Betondruckkörpers im UP TORSION_PT",
                " (Aufruf aus UP STEIFK - Stelle" + place, "  Es wird versucht intern zu korrigieren.)"};
    }
    static std::vector<std::string> used_up(const std::string& place) {
        return {" Korrektur nicht erfolgreich!",
                " Es wird mit den Werten an Stelle" + place + " weitergerechnet.)"};
    }
    static std::vector<std::string> none_left(const std::string& place) {
        return {" Korrektur nicht erfolgreich!", " An Stelle" + place + " kein Zustand gefunden."};
    }
    static std::vector<std::string> join(std::vector<std::vector<std::string>> blocks) {
        std::vector<std::string> all;
        for (auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
        return all;
    }

    int NRKRI = -1, MST = 0;
    RowWithoutState ROW;
};

TEST_F(StiffnessPass, SectionGridInsertsTheCriticalSectionBetweenTwoSections) {
    const std::vector<float> regular = {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f};
    auto with = [&](float x) {
        std::vector<float> r = regular;
        r.insert(std::upper_bound(r.begin(), r.end(), x), x);
        return r;
    };
    struct Case {
        float ZLKRI;
        std::vector<float> rows;  // x/L of rows 2 .. MST
        int NRKRI;
    } cases[] = {
        {0.5f, regular, 10},        // parallel chords: the critical section is midspan
        {0.23f, with(0.23f), 5},    // between 0.2 and 0.25
        {0.2004f, regular, 4},      // within 0.001 of 0.2: that section is marked instead
        {0.197f, with(0.197f), 4},  // 0.003 before 0.2: inserted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ZLKRI);
        SCRIPT = Script{};
        NRKRI = -1;
        run(1000.0f, c.ZLKRI);
        ASSERT_GT(EINAUS.NDA, 0);
        ASSERT_EQ(MST, static_cast<int>(c.rows.size()) + 1);
        EXPECT_EQ(NRKRI, c.NRKRI);
        ASSERT_EQ(SCRIPT.calls.size(), c.rows.size());
        for (int j = 2; j <= MST; ++j) {
            SCOPED_TRACE(j);
            const double xi = c.rows[static_cast<std::size_t>(j - 2)];
            const EquilibriumCallRecord& call = SCRIPT.calls[static_cast<std::size_t>(j - 2)];
            EXPECT_NEAR(D().ZL(j), xi, 1e-6);
            EXPECT_NEAR(D().ZZL(j), 20.0 * xi, 2e-5);
            EXPECT_NEAR(D().BMX(j), moment(1000.0, 0.0, xi), 2e-4);
            EXPECT_EQ(call.RMX, D().BMX(j));
            EXPECT_EQ(call.TVR, 2);
            EXPECT_EQ(call.LU, 0);
            EXPECT_EQ(call.LM, 0);
            // Parallel chords: every section has the end outline.
            EXPECT_EQ(call.top, 0.0f);
            EXPECT_EQ(call.bottom, 1.0f);
            EXPECT_NEAR(D().VNY(j), 1.0 - 2.0e-4 * D().BMX(j), 2e-6);
            EXPECT_NEAR(D().BIY(j), 160000.0 * D().VNY(j), 0.05);
        }
    }
    EXPECT_EQ(STEU.LM, 0);
    EXPECT_EQ(STEU.LU, 0);
    EXPECT_EQ(LAST.RMX, D().BMX(MST));
}

TEST_F(StiffnessPass, RowsOfADuoPitchGirderAgainstHandValues) {
    // End section 1.0 deep, midspan 1.6 deep: the top edge rises from z = 0.6 to 0 at midspan, the
    // section at x/L = xi is 1.0 + 1.2 xi deep; the bar rises from z = 1.5 to 1.55.
    rectangle(1.0f, 1.6f);
    A->bars.YFA(1) = 1.5f;
    BIEG.XSID = 0.013f;  // girder-end words the torsion values take as reference
    BIEG.PHI = 0.002f;
    run(1000.0f, 0.5f, 300.0f);
    ASSERT_EQ(MST, 10);
    struct Hand {
        float xi;
        double BMX, HH, DYO;
    } hand[] = {{0.1f, 340.8, 1.12, 0.48}, {0.25f, 731.25, 1.3, 0.3}, {0.5f, 1000.0, 1.6, 0.0}};
    for (const Hand& h : hand) {
        const int j = h.xi == 0.1f ? 2 : (h.xi == 0.25f ? 5 : 10);
        SCOPED_TRACE(j);
        EXPECT_NEAR(D().BMX(j), h.BMX, 2e-4);
        EXPECT_NEAR(D().HH(j), h.HH, 1e-6);
        EXPECT_NEAR(D().DYO(j), h.DYO, 1e-6);
    }
    for (int j = 2; j <= MST; ++j) {
        SCOPED_TRACE(j);
        const double xi = D().ZL(j), H = 1.0 + 1.2 * xi;
        const EquilibriumCallRecord& call = SCRIPT.calls[static_cast<std::size_t>(j - 2)];
        EXPECT_NEAR(call.bar, 1.5 + 0.1 * xi, 1e-6);
        EXPECT_NEAR(call.top, 0.6 - 1.2 * xi, 1e-6);
        // Centroid, stiffnesses and ratios of the rectangle in its state: the tangent modulus for the
        // stiffnesses, the stress (the secant modulus) for the stress integral.
        const double YES = 1.6 - H / 2.0, E = 30.0e6 - 6000.0 * D().BMX(j), ES = 30.0e6 - 3000.0 * D().BMX(j);
        EXPECT_NEAR(D().YYS(j), YES, 1e-6);
        EXPECT_NEAR(D().YMM(j), 0.62 - YES, 1e-6);
        EXPECT_NEAR(D().BIY(j) / (E * 0.064 * H / 12.0), 1.0, 1e-6);
        EXPECT_NEAR(D().BIX(j) / (E * 0.4 * H * H * H / 12.0), 1.0, 1e-6);
        EXPECT_NEAR(D().BIR(j) / (-1.0e-6 * D().BMX(j) * ES * (0.064 * H + 0.4 * H * H * H) / 12.0), 1.0,
                    1e-5);
        EXPECT_NEAR(D().VNY(j), E * 0.064 * H / 12.0 / 160000.0, 2e-6);
        EXPECT_EQ(D().TIDB(j), 8000.0f);
        EXPECT_EQ(D().TZV(j), 0.0f);
        EXPECT_EQ(D().TID(j), 8000.0f);
        EXPECT_FLOAT_EQ(D().VNT(j), 0.8f);
        // The torsion values of the same state, about its elastic centroid.
        const TorsionCallRecord& t = SCRIPT.torsion[static_cast<std::size_t>(j - 2)];
        EXPECT_EQ(t.LZU, 0);
        EXPECT_EQ(t.LUMK, -1);
        EXPECT_EQ(t.XST, 0.013f);
        EXPECT_EQ(t.YST, D().YYS(j));
        EXPECT_EQ(t.PHIT, 0.002f);
    }
}

TEST_F(StiffnessPass, MomentNextToTheSupportReachesTheEquilibriumAsZero) {
    // MN: moments not above 1e-4 * 0.01 MNm are handed over as 0.
    units(1);
    for (float M2 : {5.0e-7f, 2.0e-6f}) {
        SCRIPT = Script{};
        run(M2 / 0.36f, 0.5f);
        ASSERT_NEAR(D().BMX(2), M2, 1e-12);
        EXPECT_EQ(SCRIPT.calls[0].RMX, M2 < 1.0e-6f ? 0.0f : D().BMX(2)) << M2;
    }
}

TEST_F(StiffnessPass, FailedSectionIsComputedAgainBesideItself) {
    // The section at 0.2 fails once and succeeds at 0.21; the next section is the regular 0.25.
    script({{}, {}, failed()});
    run(1000.0f, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(MST, 10);
    EXPECT_EQ(SCRIPT.calls.size(), 10u);
    EXPECT_NEAR(D().ZL(4), 0.21, 1e-6);
    EXPECT_NEAR(D().ZZL(4), 4.2, 2e-5);
    EXPECT_NEAR(D().BMX(4), moment(1000.0, 0.0, 0.21), 2e-4);
    EXPECT_NEAR(D().ZL(5), 0.25, 1e-6);
    EXPECT_EQ(window(), attempt("  4; z/l = 0.20"));
    EXPECT_EQ(SCRIPT.calls[3].LM, 0);
}

TEST_F(StiffnessPass, ShiftedCriticalSectionStaysTheCriticalRow) {
    // The inserted section at 0.23 succeeds at 0.24 (4 % away): its row is still the critical one.
    script({{}, {}, {}, failed()});
    run(1000.0f, 0.23f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_NEAR(D().ZL(5), 0.24, 1e-6);
    EXPECT_NEAR(D().ZL(6), 0.25, 1e-6);
    EXPECT_EQ(NRKRI, 5);
}

TEST_F(StiffnessPass, UsedUpCriticalSectionGoesOnWithTheLastUsableState) {
    // The inserted critical section at 0.23 fails at 0.23, 0.24 and 0.22; its last state is usable.
    STEU.LI = 1;
    script({{}, {}, {}, failed(true), failed(true), failed(true)});
    run(1000.0f, 0.23f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(MST, 11);
    EXPECT_EQ(NRKRI, 5);
    // The row holds the abscissa, moment and state of the last attempt: the section it was computed for.
    EXPECT_NEAR(D().ZL(5), 0.22, 1e-6);
    EXPECT_NEAR(D().ZZL(5), 0.22 * RECH.TLVORH, 2e-5);
    EXPECT_NEAR(D().BMX(5), moment(1000.0, 0.0, 0.22), 2e-4);
    EXPECT_NEAR(D().VNY(5), 1.0 - 2.0e-4 * D().BMX(5), 2e-6);
    EXPECT_NEAR(D().ZL(6), 0.25, 1e-6);
    EXPECT_NEAR(D().ZL(11), 0.5, 1e-6);
    // The row is marked as the state at the limit moment of its section, no other is.
    for (int j = 2; j <= 11; ++j) EXPECT_EQ(D().KLIM(j), j == 5 ? 1 : 0) << j;
    EXPECT_EQ(window(), join({attempt("  5; z/l = 0.23"), attempt("  5; z/l = 0.24"),
                              attempt("  5; z/l = 0.22"), used_up("  5; z/l = 0.23")}));
    EXPECT_EQ(STEU.LI, 0);  // no further listing in this pass
    EXPECT_EQ(STEU.LM, 0);
}

TEST_F(StiffnessPass, AttemptCountRunsOverThePass) {
    // 0.2 fails once (succeeds at 0.21); 0.35 then has one attempt left: 0.34, after which its attempts
    // are used up.
    script({{}, {}, failed(), {}, {}, {}, failed(true), failed(true)});
    run(1000.0f, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(window(), join({attempt("  4; z/l = 0.20"), attempt("  7; z/l = 0.35"),
                              attempt("  7; z/l = 0.34"), used_up("  7; z/l = 0.35")}));
    EXPECT_NEAR(D().ZL(7), 0.34, 1e-6);
    EXPECT_NEAR(D().BMX(7), moment(1000.0, 0.0, 0.34), 2e-4);
}

TEST_F(StiffnessPass, CorrectedMidspanRowKeepsItsAbscissa) {
    // Midspan fails once and succeeds at 0.49: the row stays at 0.5 for the fits, with the moment of 0.49.
    std::vector<Outcome> o(8);
    o.push_back(failed());
    script(o);
    run(1000.0f, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(window(), attempt(" 10; z/l = 0.50"));
    EXPECT_NEAR(D().ZL(10), 0.5, 1e-6);
    EXPECT_NEAR(D().ZZL(10), 10.0, 2e-5);
    EXPECT_NEAR(D().BMX(10), moment(1000.0, 0.0, 0.49), 2e-4);
    EXPECT_EQ(NRKRI, 10);
}

TEST_F(StiffnessPass, SectionWithoutAUsableStateEndsThePass) {
    // The section at 0.2 never gives a usable state: failed without the usable mark, or a state without
    // stiffness. The pass ends there without an abort: the section is named with its own abscissa and
    // moment (the caller decides), the control window says that no state was found, and rows from 4 on are
    // not of this pass.
    const Outcome cases[] = {failed(), {0, 5, true}, {2, 7, true}};
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.LM);
        SCRIPT = Script{};
        script({{}, {}, c, c, c});
        run_afresh();
        EXPECT_GT(EINAUS.NDA, 0);
        EXPECT_EQ(SCRIPT.calls.size(), 5u);
        EXPECT_EQ(SCRIPT.torsion.size(), 2u);
        EXPECT_EQ(D().ZL(4), -9.0f);
        EXPECT_EQ(D().ZL(10), -9.0f);
        EXPECT_EQ(window(), join({attempt("  4; z/l = 0.20"), attempt("  4; z/l = 0.21"),
                                  attempt("  4; z/l = 0.19"), none_left("  4; z/l = 0.20")}));
        EXPECT_TRUE(report().empty());
        EXPECT_EQ(ROW.kind, RowWithoutState::Kind::Lost);
        EXPECT_EQ(ROW.j, 4);
        EXPECT_FLOAT_EQ(ROW.XI, 0.2f);
        EXPECT_NEAR(ROW.M, moment(1000.0, 0.0, 0.2), 2e-4);
    }
}

TEST_F(StiffnessPass, SectionShownWithoutAStateEndsThePassAtOnce) {
    // The section at 0.2 fails below the least moment its section carries within the limits of the
    // deformation law: no state can be found there, so no attempt beside it is made; the pass ends with the
    // section named, without an abort and without a message. A failure above that moment is tried again.
    script({{}, {}, {-1, 5, false, false, 700.0f}});
    run_afresh();
    EXPECT_GT(EINAUS.NDA, 0);
    EXPECT_EQ(SCRIPT.calls.size(), 3u);
    EXPECT_TRUE(window().empty());
    EXPECT_TRUE(report().empty());
    EXPECT_EQ(ROW.kind, RowWithoutState::Kind::None);
    EXPECT_EQ(ROW.j, 4);
    EXPECT_FLOAT_EQ(ROW.XI, 0.2f);
    EXPECT_NEAR(ROW.M, moment(1000.0, 0.0, 0.2), 2e-4);
    EXPECT_EQ(ROW.entry, 700.0f);

    SCRIPT = Script{};
    script({{}, {}, {-1, 5, false, false, 600.0f}});
    run_afresh();
    EXPECT_EQ(ROW.kind, RowWithoutState::Kind::Found);
    EXPECT_EQ(SCRIPT.calls.size(), 10u);
    EXPECT_NEAR(D().ZL(4), 0.21, 1e-6);
}

TEST_F(StiffnessPass, AbortOfTheTorsionValuesIsReportedWithTheSection) {
    SCRIPT.torsion_abort_at = 3;
    D().BIY(4) = -9.0f;
    run(1000.0f, 0.5f);
    EXPECT_LT(EINAUS.NDA, 0);
    EXPECT_EQ(SCRIPT.calls.size(), 3u);
    EXPECT_EQ(D().BIY(4), -9.0f);
    const std::vector<std::string> abort = {
        "", "      *********** Abbruch in UP STEIFK -> UP TORSION_PT ***********", "",
        "      ********** Schnitt 4 z/L=  0.20 **********",
        "           Eingabe : My =    640.000 kNm  -  Mz =      0.000 kNm"};
    EXPECT_EQ(report(), abort);
}

TEST_F(StiffnessPass, StateWithoutTorsionValuesIsAFailedState) {
    // The section at 0.2 gets no torsion values: computed again at 0.21 like a failed equilibrium, never a
    // row with a torsional stiffness of zero; the attempts count over the pass with the equilibrium's.
    SCRIPT.torsion_missing = {3};
    script({{}, {}, {}, {}, {}, {}, failed(true), failed(true)});
    run(1000.0f, 0.5f);
    ASSERT_GT(EINAUS.NDA, 0);
    ASSERT_EQ(MST, 10);
    EXPECT_EQ(SCRIPT.calls.size(), 11u);
    EXPECT_NEAR(D().ZL(4), 0.21, 1e-6);
    EXPECT_NEAR(D().BMX(4), moment(1000.0, 0.0, 0.21), 2e-4);
    for (int j = 2; j <= MST; ++j) EXPECT_EQ(D().TIDB(j), SCRIPT.GIT) << j;
    EXPECT_EQ(window(), join({torsion_attempt("  4; z/l = 0.20"), attempt("  7; z/l = 0.35"),
                              attempt("  7; z/l = 0.34"), used_up("  7; z/l = 0.35")}));
}

TEST_F(StiffnessPass, SectionNeverGettingTorsionValuesEndsThePass) {
    // No torsion values at 0.2, 0.21 and 0.19: the pass ends there with the abort on the result unit. And
    // when the equilibrium's attempts are used up already, its last usable state without torsion values
    // ends the pass at once.
    struct Case {
        std::vector<Outcome> outcomes;
        std::vector<int> missing;
        std::vector<std::vector<std::string>> window;
        std::size_t calls;
    };
    const Case cases[] = {
        {{},
         {3, 4, 5},
         {torsion_attempt("  4; z/l = 0.20"), torsion_attempt("  4; z/l = 0.21"),
          torsion_attempt("  4; z/l = 0.19"), none_left("  4; z/l = 0.20")},
         5},
        {{{}, {}, failed(true), failed(true), failed(true)},
         {3},
         {attempt("  4; z/l = 0.20"), attempt("  4; z/l = 0.21"), attempt("  4; z/l = 0.19"),
          used_up("  4; z/l = 0.20")},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        SCRIPT = Script{};
        script(c.outcomes);
        SCRIPT.torsion_missing = c.missing;
        run_afresh();
        EXPECT_LT(EINAUS.NDA, 0);
        EXPECT_EQ(SCRIPT.calls.size(), c.calls);
        EXPECT_EQ(D().ZL(4), -9.0f);
        EXPECT_EQ(window(), join(c.window));
        ASSERT_EQ(report().size(), 5u);
        EXPECT_EQ(report()[1], "      *********** Abbruch in UP STEIFK -> UP TORSION_PT ***********");
        EXPECT_EQ(report()[3], "      ********** Schnitt 4 z/L=  0.20 **********");
    }
}

TEST_F(StiffnessPass, AbortOfTheEquilibriumEndsThePassAtOnce) {
    script({{}, {0, 5, false, true}});
    D().BIY(3) = -9.0f;
    run(1000.0f, 0.5f);
    EXPECT_LT(EINAUS.NDA, 0);
    EXPECT_EQ(SCRIPT.calls.size(), 2u);
    EXPECT_EQ(SCRIPT.torsion.size(), 1u);
    EXPECT_EQ(D().BIY(3), -9.0f);
    EXPECT_TRUE(report().empty());
    EXPECT_TRUE(window().empty());
}

TEST_F(StiffnessPass, TraceListingHeadsEverySection) {
    struct Case {
        int KEH;
        float M;
        const char* moment;
    } cases[] = {{2, 1000.0f, "           Eingabe : My =    360.000 kNm  -  Mz =      0.000 kNm"},
                 {1, 1.0f, "           Eingabe : My =   0.360000 MNm  -  Mz =   0.000000 MNm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KEH);
        units(c.KEH);
        recio::openMemoryOutput(4, recio::Carriage::Printer);
        EINAUS.KSU = 56;  // 56 + 10 lines fit on the page of 66
        STEU.LI = 1;
        SCRIPT = Script{};
        run(c.M, 0.5f);
        ASSERT_GT(EINAUS.NDA, 0);
        const auto& r = report();
        ASSERT_GE(r.size(), 4u);
        EXPECT_EQ(r[0], "");
        EXPECT_EQ(r[1], "      ********** Schnitt 2 z/L=  0.10 **********");
        EXPECT_EQ(r[2], c.moment);
        // Then the outline of the section (on a page of its own here: the table does not fit).
        const auto table = std::find_if(r.begin() + 3, r.end(), [](const std::string& l) {
            return l.find("BETONQUERSCHNITT") != std::string::npos;
        });
        const auto next =
            std::find(r.begin() + 3, r.end(), "      ********** Schnitt 3 z/L=  0.15 **********");
        EXPECT_LT(table, next);
        int heads = 0;
        for (const auto& l : r) heads += l.find("********** Schnitt") != std::string::npos;
        EXPECT_EQ(heads, 9);
    }

    // One line more used: a new page first. The trace level of the caller reaches every equilibrium.
    recio::openMemoryOutput(4, recio::Carriage::Printer);
    EINAUS.KSU = 57;
    STEU.LI = 0;
    STEU.LM = 2;
    SCRIPT = Script{};
    run(1.0f, 0.5f);
    ASSERT_GE(report().size(), 9u);
    EXPECT_EQ(report()[0], "1");
    EXPECT_EQ(report()[9], "      ********** Schnitt 2 z/L=  0.10 **********");
    for (const auto& call : SCRIPT.calls) EXPECT_EQ(call.LM, 2);
}

TEST_F(StiffnessPass, WithoutTraceNothingIsListed) {
    run(1000.0f, 0.5f);
    EXPECT_TRUE(report().empty());
    for (const auto& call : SCRIPT.calls) EXPECT_EQ(call.LM, 0);
}

}  // namespace
}  // namespace talvor::testing
