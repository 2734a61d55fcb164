// The store of solved section states: a sequence of states solved and kept, then met again in another
// context (other report lines on the page, other torsion polygons in the shared pool, as between the two
// passes along a girder), gives field by field what solving them afresh gives, without a solve; a state
// with one input changed, and a state whose solve wrote lines, are solved again.
#include "section/equilibrium_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "equilibrium_fixture.h"
#include "platform/record_engine.h"

namespace talvor::testing {
namespace {

// Everything a state of the sequence leaves, one labelled word per field or array element.
using Fields = std::vector<std::pair<std::string, std::uint32_t>>;

template <class R>
void words(Fields& f, const char* name, const R& r) {
    static_assert(sizeof(R) % 4 == 0);
    std::uint32_t w[sizeof(R) / 4];
    std::memcpy(w, &r, sizeof(R));
    for (std::size_t i = 0; i < sizeof(R) / 4; ++i)
        f.push_back({std::string(name) + " word " + std::to_string(i + 1), w[i]});
}

void elements(Fields& f, const char* name, Vec<const float> v) {
    for (int i = 1; i <= v.size(); ++i)
        f.push_back({std::string(name) + "(" + std::to_string(i) + ")", std::bit_cast<std::uint32_t>(v(i))});
}

// The whole world a sequence starts from: the records and the section arrays.
struct World {
    Last last;
    Verf verf;
    Steu steu;
    Dims dims;
    Brch brch;
    Gren gren;
    Idex idex;
    Aldi aldi;
    Dehn dehn;
    Rand rand;
    HiG hig;
    Hilf hilf;
    Einaus einaus;
    SectionArrays a;
};

class EquilibriumStoreTest : public EquilibriumTest {
  protected:
    World world() const {
        return {LAST, VERF, STEU, DIMS, BRCH, GREN, IDEX, ALDI, DEHN, RAND, HI_G, HILF, EINAUS, a};
    }
    void enter(const World& w) {
        LAST = w.last, VERF = w.verf, STEU = w.steu, DIMS = w.dims, BRCH = w.brch, GREN = w.gren;
        IDEX = w.idex, ALDI = w.aldi, DEHN = w.dehn, RAND = w.rand, HI_G = w.hig, HILF = w.hilf;
        EINAUS = w.einaus;
        a = w.a;
    }

    Fields fields() const {
        Fields f;
        words(f, "VERF", VERF);
        words(f, "BRCH", BRCH);
        words(f, "GREN", GREN);
        words(f, "IDEX", IDEX);
        words(f, "ALDI", ALDI);
        words(f, "STEU", STEU);
        words(f, "DIMS", DIMS);
        words(f, "DEHN", DEHN);
        words(f, "RAND", RAND);
        words(f, "HI_G", HI_G);
        words(f, "HILF", HILF);
        elements(f, "XD", a.XD);
        elements(f, "YD", a.YD);
        elements(f, "XBN", a.XBN);
        elements(f, "YBN", a.YBN);
        elements(f, "XFN", a.XFN);
        elements(f, "YFN", a.YFN);
        elements(f, "XVN", a.XVN);
        elements(f, "YVN", a.YVN);
        elements(f, "EMF", a.EMF.view().flat());
        elements(f, "SIGE", a.SIGE);
        elements(f, "EMV", a.EMV.view().flat());
        elements(f, "SIGV", a.SIGV);
        f.push_back({"LUMK", static_cast<std::uint32_t>(LUMK)});
        return f;
    }

    // The states under the moments M in order, as the passes along a girder call them, each call by
    // `solve`; between two states the pass writes its own polygons into the shared pool (torsion values of
    // the state, marked with `pool`). Returns what every state left.
    template <class Solve>
    std::vector<Fields> sequence(const std::vector<float>& M, float pool, Solve solve) {
        std::vector<Fields> states;
        for (float m : M) {
            LAST.RMX = m;
            LAST.RMY = 0.0f;
            STEU.LU = 0;
            STEU.LI = STEU.LM = 0;
            VERF.LG = VERF.LW = VERF.LR = 0;
            LUMK = 0;
            solve();
            states.push_back(fields());
            ALDI.X0(1) = ALDI.XZ1(2) = ALDI.YZ3(3) = pool * m;
        }
        return states;
    }
    void keep() { store.solve_and_keep(a.XB, a.YB, a.bars(), a.tendons(), a.frames(), LUMK, 0, 0, 0, 2); }
    void recall() { store.recall_or_solve(a.XB, a.YB, a.bars(), a.tendons(), a.frames(), LUMK, 0, 0, 0, 2); }
    void solve() { GLGEW(a.XB, a.YB, a.bars(), a.tendons(), a.frames(), LUMK, 0, 0, 0, 2); }

    static void expect_same(const std::vector<Fields>& got, const std::vector<Fields>& solved) {
        ASSERT_EQ(got.size(), solved.size());
        for (std::size_t s = 0; s < got.size(); ++s) {
            ASSERT_EQ(got[s].size(), solved[s].size());
            for (std::size_t i = 0; i < got[s].size(); ++i)
                EXPECT_EQ(got[s][i].second, solved[s][i].second)
                    << "state " << s + 1 << ": " << got[s][i].first;
        }
    }

    // The limit moment of the section.
    float limit_moment() {
        LAST.RMX = 0.001f;
        glgew(-1, 2);
        return GREN.GRENZM;
    }

    EquilibriumStore store;
};

TEST_F(EquilibriumStoreTest, KeptStatesMetAgainInAnotherContextEqualFreshSolvesFieldByField) {
    for (const char* name : {"reinforced T", "prestressed I"}) {
        SCOPED_TRACE(name);
        DIMS.NF = DIMS.NV = 0;
        if (name[0] == 'r')
            reinforced_t();
        else
            prestressed_i();
        const float ML = limit_moment();
        ASSERT_GT(ML, 0.0f);
        const std::vector<float> M = {0.15f * ML, 0.3f * ML, 0.45f * ML, 0.6f * ML, 0.75f * ML, 0.9f * ML};
        store.clear();
        const World start = world();

        // The first pass solves and keeps its states.
        (void)sequence(M, 1.0f, [&] { keep(); });
        ASSERT_EQ(store.size(), static_cast<int>(M.size()));

        // The second pass from the same state of the iteration records, with other report lines on the
        // page and other polygons in the pool: every state recalled, none solved.
        World later = start;
        later.einaus.KSU += 17;
        later.einaus.NRS += 1;
        later.aldi.XX0(1) = 3.0f;
        enter(later);
        const long recalled = store.recalled(), calls = equilibrium_calls();
        const std::vector<Fields> got = sequence(M, 2.0f, [&] { recall(); });
        EXPECT_EQ(store.recalled() - recalled, static_cast<long>(M.size()));
        EXPECT_EQ(equilibrium_calls(), calls);

        // The same states solved afresh in that context.
        enter(later);
        const std::vector<Fields> solved = sequence(M, 2.0f, [&] { solve(); });
        expect_same(got, solved);
        EXPECT_EQ(EINAUS.KSU, later.einaus.KSU);
        EXPECT_EQ(ALDI.XX0(1), 3.0f);
    }
}

TEST_F(EquilibriumStoreTest, ChangedInputsAndStatesThatWroteLinesAreSolvedAgain) {
    prestressed_i();
    const float M = 0.5f * limit_moment();
    const World start = world();
    const std::vector<float> one = {M};
    store.clear();
    (void)sequence(one, 1.0f, [&] { keep(); });
    ASSERT_EQ(store.size(), 1);

    // One input changed anywhere: an argument array, a member of a record the pass never sets, the
    // output arrays as they stand at entry.
    struct Change {
        const char* what;
        void (*change)(World&);
    };
    const Change changes[] = {
        {"outline", [](World& w) { w.a.YB(2) += 1.0e-6f; }},
        {"tendon force", [](World& w) { w.a.ZV(1) *= 1.0001f; }},
        {"angle tolerance", [](World& w) { w.steu.DIFW += 1.0f; }},
        {"normal force", [](World& w) { w.last.ANK = 0.01f; }},
        {"limit strain", [](World& w) { w.dehn.EPSDU = -0.0021f; }},
        {"bar stress at entry", [](World& w) { w.a.SIGE(30) = 1.0f; }},
        {"a minus zero", [](World& w) { w.verf.DYZ = -0.0f; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        World w = start;
        c.change(w);
        enter(w);
        const long recalled = store.recalled(), calls = equilibrium_calls();
        const std::vector<Fields> got = sequence(one, 1.0f, [&] { recall(); });
        EXPECT_EQ(store.recalled(), recalled);
        EXPECT_EQ(equilibrium_calls(), calls + 1);
        enter(w);
        expect_same(got, sequence(one, 1.0f, [&] { solve(); }));
    }

    // A traced state writes its lines every time: it is never kept, and solved when met again.
    enter(start);
    store.clear();
    const long statements = recio::diagnostics().statements;
    LAST.RMX = M;
    STEU.LU = 0;
    STEU.LI = 1;
    STEU.LM = 0;
    VERF.LG = VERF.LW = VERF.LR = 0;
    keep();
    ASSERT_GT(recio::diagnostics().statements, statements);
    EXPECT_EQ(store.size(), 0);
}

}  // namespace
}  // namespace talvor::testing
