#include "girder/fit/fit_ranking.h"

#include <algorithm>
#include <cmath>

#include "girder/records.h"

namespace talvor {

namespace {

// One row of a band table: search direction (0 the band around zero, +-1 bands of width 0.1, +-2 bands of
// width 1), starting bound in hundredths (or whole units for +-2), number of bands, weight.
struct BandRow {
    int search;
    int start;
    int bands;
    int weight;
};

// Bands of the area deviation of the accepted trials. Positive deviations (polynomial area below the data
// area) weigh less than negative ones of the same size; below -2 % and above 10 % nothing is ranked.
constexpr BandRow AREA_BANDS[11] = {
    {0, 0, 0, 0},      // |d| < 0.1
    {1, 0, 5, 1},      // 0.1 <= d <= 0.5
    {-1, 0, 5, 3},     // -0.5 <= d <= -0.1
    {1, 50, 6, 2},     // 0.5 < d <= 1.1
    {-1, 50, 5, 5},    // -1.0 <= d < -0.5
    {1, 110, 9, 4},    // 1.1 < d <= 2.0
    {-1, 100, 10, 9},  // -2.0 <= d < -1.0
    {1, 200, 10, 7},   // 2.0 < d <= 3.0
    {1, 300, 10, 8},   // 3.0 < d <= 4.0
    {1, 400, 10, 10},  // 4.0 < d <= 5.0
    {1, 500, 50, 11},  // 5.0 < d <= 10.0
};

// Bands of the banded places of a criterion (weights unused). Row 10 covers the range of row 8 again.
constexpr BandRow PLACE_BANDS[11] = {
    {1, 0, 30, 0},      // 0.1 <= v <= 3.0
    {-1, 0, 15, 0},     // -1.5 <= v <= -0.1
    {1, 300, 20, 0},    // 3.0 < v <= 5.0
    {-1, 150, 15, 0},   // -3.0 <= v < -1.5
    {1, 500, 50, 0},    // 5.0 < v <= 10.0
    {-1, 300, 20, 0},   // -5.0 <= v < -3.0
    {2, 10, 10, 0},     // 10 < v <= 20, whole units
    {-1, 500, 50, 0},   // -10.0 <= v < -5.0
    {2, 20, 30, 0},     // 20 < v <= 50, whole units
    {-1, 500, 100, 0},  // -15.0 <= v < -5.0
    {-2, 15, 20, 0},    // -35 <= v < -15, whole units
};

// Appends entry (i, bound); true when the capacity is reached.
bool append(int KDIM, int& KLS, Vec<int> IGL, Vec<int> IBR, int i, int bound) {
    ++KLS;
    IGL(KLS) = i;
    IBR(KLS) = bound;
    return KLS >= KDIM;
}

bool all_entered(int KLS, int NE, Vec<const int> NUMMER) {
    for (int i = 1; i <= KLS; ++i) {
        bool found = false;
        for (int e = 1; e <= NE && !found; ++e) found = NUMMER(e) == i;
        if (!found) return false;
    }
    return true;
}

// Vote of a pairwise comparison: the smaller magnitude gets it, nobody on equal magnitudes.
void vote_smaller(float u, float v, int& a, int& b) {
    if (std::fabs(u) < std::fabs(v))
        ++a;
    else if (std::fabs(v) < std::fabs(u))
        ++b;
}

// Scores of the entries (steps: bands, polynomial maximum, criteria); MINZ the lowest score and IND the
// first entry with it.
void score_entries(int MST, int NRKRI, const FitReference& ref, RankingEntries& E, int& MINZ, int& IND) {
    const int n = E.KLS;

    // Bands: the first band scores 1, every further band the next of 3, 4, 5, ...; plus the band weight.
    E.MAXIT(1) = 1;
    int next = 3;
    for (int e = 2; e <= n; ++e) E.MAXIT(e) = E.KLASSE(e) == E.KLASSE(e - 1) ? E.MAXIT(e - 1) : next++;
    for (int e = 1; e <= n; ++e) E.MAXIT(e) += E.KLIT(e);

    // Polynomial maximum.
    if (ref.MAXGON == 0) {
        // An overshoot above the support value is penalised the more the further it exceeds the data's
        // own maximum.
        const long long GONM = rnd(100.0f * ref.GONMAX);
        bool anyMax = false;
        for (int e = 1; e <= n; ++e) anyMax = anyMax || E.POLYIT(e) != 1.0f;
        if (anyMax && GONM > 100) {
            FVec<int, KLDIM> add;
            int largest = 0;
            for (int e = 1; e <= n; ++e) {
                const long long Pe = rnd(100.0f * E.POLYIT(e));
                int a = -1;
                if (Pe > 100 && Pe <= GONM)
                    a = 1;
                else if (Pe > GONM && Pe <= GONM + 1)
                    a = 2;
                else if (Pe > GONM && Pe <= GONM + 2)
                    a = 3;
                else if (Pe > GONM && Pe <= GONM + 3)
                    a = 5;
                else if (Pe > GONM && Pe <= GONM + 4)
                    a = 8;
                else if (Pe > GONM + 4 && static_cast<float>(Pe) <= ref.PMGR)
                    a = 15;
                add(e) = a;
                largest = std::max(largest, a);
            }
            for (int e = 1; e <= n; ++e) E.MAXIT(e) += add(e) >= 0 ? add(e) : largest + 2;
        }
    } else {
        // Rising data: the higher maximum is preferred.
        FVec<float, KLDIM> Pe, FAUS, FNEU;
        FVec<int, KLDIM> r;
        for (int e = 1; e <= n; ++e) Pe(e) = static_cast<float>(rnd(100.0f * E.POLYIT(e)));
        SORTIR_S(n, Pe, FAUS, FNEU, r, 1);
        int rmax = 0;
        for (int e = 1; e <= n; ++e) rmax = std::max(rmax, r(e));
        for (int e = 1; e <= n; ++e) E.MAXIT(e) += rmax - r(e) + 1;
    }

    // Criteria.
    const int JV = ref.MAXGON == 1 ? 7 : (NRKRI == MST ? 5 : 6);
    const auto col = [&](int j) { return E.VV.view().col(j).first(n); };
    FVec<int, KLDIM> place, bound, NUMMER, INDW, rank;
    FVec<float, KLDIM> FAUS, FNEU;
    int start = 1;
    if (ref.MAXGON == 0) {
        bool pos = false, neg = false;
        for (int e = 1; e <= n; ++e) {
            pos = pos || E.VV(e, 1) >= 0.0f;
            neg = neg || E.VV(e, 1) < 0.0f;
        }
        if (pos && neg) {
            // Midspan deviations of both signs: banded places instead of ranks by magnitude.
            SORTGW(n, col(1), place, bound, NUMMER, INDW);
            for (int e = 1; e <= n; ++e) E.MAXIT(e) += place(e);
            start = 2;
        }
    }
    const auto same_columns = [&](int j, int k) {
        for (int e = 1; e <= n; ++e)
            if (E.VV(e, j) != E.VV(e, k)) return false;
        return true;
    };
    if (same_columns(5, 6))
        for (int e = 1; e <= n; ++e) E.VV(e, 5) = 0.0f;
    if (same_columns(4, 1))
        for (int e = 1; e <= n; ++e) E.VV(e, 4) = 0.0f;
    for (int j = start; j <= JV; ++j) {
        bool allSame = true;
        for (int e = 2; e <= n; ++e) allSame = allSame && E.VV(e, j) == E.VV(1, j);
        if (allSame) continue;
        SORTIR_S(n, col(j), FAUS, FNEU, rank, 0);
        for (int e = 1; e <= n; ++e) E.MAXIT(e) += rank(e);
    }
    SORTGW(n, col(7), place, bound, NUMMER, INDW);
    for (int e = 1; e <= n; ++e) E.MAXIT(e) += place(e);

    MINZ = E.MAXIT(1);
    IND = 1;
    for (int e = 2; e <= n; ++e)
        if (E.MAXIT(e) < MINZ) {
            MINZ = E.MAXIT(e);
            IND = e;
        }
}

// Pairwise tie-break among the entries with the lowest score, from the first of them on.
int tie_break(int MST, int NRKRI, const FitReference& ref, const RankingEntries& E, int MINZ, int IND) {
    for (int e = IND + 1; e <= E.KLS; ++e) {
        if (E.MAXIT(e) != MINZ) continue;
        if (ref.MAXGON == 1) {
            if (std::fabs(E.VV(IND, 7)) > std::fabs(E.VV(e, 7))) IND = e;
            continue;
        }
        int a = 0, b = 0;
        if (E.VV(IND, 1) * E.VV(e, 1) > 0.0f) vote_smaller(E.VV(IND, 1), E.VV(e, 1), a, b);
        for (int j = 2; j <= 5; ++j) vote_smaller(E.VV(IND, j), E.VV(e, j), a, b);
        if (NRKRI != MST && E.VV(IND, 6) * E.VV(e, 6) > 0.0f) vote_smaller(E.VV(IND, 6), E.VV(e, 6), a, b);
        const int kI = E.KLASSE(IND), kE = E.KLASSE(e);
        if (kI != kE) {
            if (kI == 0)
                ++a;
            else if (kE == 0)
                ++b;
            else if ((kI > 0) == (kE > 0))
                vote_smaller(static_cast<float>(kI), static_cast<float>(kE), a, b);
        } else {
            vote_smaller(E.FLDIF(IND), E.FLDIF(e), a, b);
        }
        if (a == b) vote_smaller(E.VV(IND, 7), E.VV(e, 7), a, b);
        if (b > a) IND = e;
    }
    return IND;
}

void take(FinalChoice& out, const Trial& t) {
    out.NTERMS = t.IOANZ;
    out.K = t.KXZIT;
    for (int i = 1; i <= t.KXZIT; ++i) out.XZW(i) = t.XZWIT(i);
}

}  // namespace

void SUCHEN(int KDIM, int ISUCH, int JE, int& II, int ITER, int& KLS, Vec<const float> VEKTOR, Vec<int> IGL,
            Vec<int> IBR) {
    if (KLS >= KDIM) return;
    if (ISUCH == 0) {
        for (int i = 1; i <= ITER; ++i)
            if (trn(10.0f * std::fabs(VEKTOR(i))) == II)
                if (append(KDIM, KLS, IGL, IBR, i, II)) return;
        return;
    }
    const int sign = ISUCH > 0 ? 1 : -1;
    int bands = JE;
    if (II == 0) {
        // First band from 0.1 on; it counts as the first of the JE bands.
        II = 10;
        for (int i = 1; i <= ITER; ++i) {
            const float v = VEKTOR(i);
            const long long r = rnd(100.0f * v);
            const bool in = sign > 0 ? (0 < r && r <= 10) : (-10 <= r && r < 0);
            if (trn(10.0f * std::fabs(v)) > 0 && in)
                if (append(KDIM, KLS, IGL, IBR, i, sign * II)) return;
        }
        if (KLS == ITER) return;
        --bands;
    }
    for (int b = 1; b <= bands; ++b) {
        const int II0 = II;
        II += 10;
        for (int i = 1; i <= ITER; ++i) {
            const long long r = rnd(100.0f * VEKTOR(i));
            const bool in = sign > 0 ? (II0 < r && r <= II) : (-II <= r && r < -II0);
            if (in)
                if (append(KDIM, KLS, IGL, IBR, i, sign * II)) return;
        }
        if (KLS == ITER) return;
    }
}

void SUCHGZ(int KDIM, int ISUCH, int JE, int& II, int ITER, int& KLS, Vec<const float> VEKTOR, Vec<int> IGL,
            Vec<int> IBR) {
    if (KLS >= KDIM) return;
    for (int b = 1; b <= JE; ++b) {
        const int II0 = II;
        II += 1;
        for (int i = 1; i <= ITER; ++i) {
            const long long r = rnd(VEKTOR(i));
            const bool in = ISUCH > 0 ? (II0 < r && r <= II) : (-II <= r && r < -II0);
            if (in)
                if (append(KDIM, KLS, IGL, IBR, i, ISUCH > 0 ? 100 * II : -100 * II)) return;
        }
        if (KLS == ITER) return;
    }
}

void SORTGW(int KLS, Vec<const float> FEIN, Vec<int> KPLZ, Vec<int> KLASSE, Vec<int> NUMMER, Vec<int> IND) {
    for (int i = 1; i <= KLS; ++i) {
        KLASSE(i) = 0;
        KPLZ(i) = 100;
    }
    int NE = 0;
    int II = 0;
    SUCHEN(KLS, 0, 0, II, KLS, NE, FEIN, NUMMER, IND);
    for (const BandRow& row : PLACE_BANDS) {
        if (all_entered(KLS, NE, NUMMER)) break;
        II = row.start;
        if (row.search == 2 || row.search == -2)
            SUCHGZ(KLS, row.search, row.bands, II, KLS, NE, FEIN, NUMMER, IND);
        else
            SUCHEN(KLS, row.search, row.bands, II, KLS, NE, FEIN, NUMMER, IND);
    }
    if (NE == 0) return;

    // Places in entry order: values of one band share the place of the band's first value. A value
    // entered twice keeps its later place and bound.
    KPLZ(NUMMER(1)) = 1;
    KLASSE(NUMMER(1)) = IND(1);
    int bandPlace = 1;
    int J = 3;
    for (int e = 2; e <= NE; ++e) {
        const int v = NUMMER(e);
        KLASSE(v) = IND(e);
        if (IND(e) == IND(e - 1)) {
            KPLZ(v) = bandPlace;
            if (J > 3) ++J;
        } else {
            KPLZ(v) = J;
            bandPlace = J;
            ++J;
        }
    }
}

void SORTIR_S(int ITER, Vec<const float> FEIN, Vec<float> FAUS, Vec<float> FNEU, Vec<int> IND, int ISTEU) {
    if (ITER <= 0) return;
    float XMAX = std::fabs(FEIN(1)), XMIN = XMAX;
    for (int i = 1; i <= ITER; ++i) {
        FAUS(i) = std::fabs(FEIN(i));
        XMAX = std::max(XMAX, FAUS(i));
        XMIN = std::min(XMIN, FAUS(i));
    }
    // Small and close values are ranked in tenths.
    const float FAK = (XMAX < 1.0f || (rnd(XMIN) <= 10 && rnd(10.0f * (XMAX - XMIN)) <= 15)) ? 10.0f : 1.0f;
    for (int i = 1; i <= ITER; ++i) FAUS(i) = static_cast<float>(rnd(std::fabs(FAK * FEIN(i))));

    // The rounded magnitudes in ascending order (only the sorted values are used, so the order among
    // equal values cannot matter).
    for (int i = 1; i <= ITER; ++i) {
        const float v = FAUS(i);
        int k = i - 1;
        while (k >= 1 && FNEU(k) > v) {
            FNEU(k + 1) = FNEU(k);
            --k;
        }
        FNEU(k + 1) = v;
    }

    const auto rank_group = [&](float v, int R) {
        int n = 0;
        for (int i = 1; i <= ITER; ++i)
            if (FAUS(i) == v) {
                IND(i) = R;
                ++n;
            }
        return n;
    };
    int n = rank_group(FNEU(1), 1);
    int R = n == 1 ? 2 : 1;
    int J = 1;
    while (J + n <= ITER) {
        R = ISTEU == 0 ? R + n : R + 1;
        J = J + n;
        n = rank_group(FNEU(J), R);
    }
    for (int i = 1; i <= ITER; ++i)
        if (FEIN(i) == -100.0f) IND(i) += 5;
}

int rank_trials(int MST, int NRKRI, const FitReference& ref, const FitChoice& ch, RankingEntries& E) {
    const int ITER = ch.ITER;
    FVec<float, ITDIM> DFL;
    for (int t = 1; t <= ITER; ++t) DFL(t) = ch.T(t).DFLIT;
    const Vec<const float> dfl = DFL.view().first(ITER);

    // Band classification of the area deviations; the trial numbers and bounds of the entries.
    FVec<int, KLDIM> MAXDIF, MINIT, weight;
    int KLS = 0;
    for (int row = 1; row <= 11; ++row) {
        const BandRow& b = AREA_BANDS[row - 1];
        const int before = KLS;
        int II = b.start;
        SUCHEN(KLDIM, b.search, b.bands, II, ITER, KLS, dfl, MAXDIF, MINIT);
        for (int e = before + 1; e <= KLS; ++e) weight(e) = b.weight;
        if (row == 1) {
            // Enough trials with practically no area deviation: only these are ranked.
            if (KLS > 5) break;
            continue;
        }
        if (KLS == ITER || KLS == KLDIM || (row == 3 && ref.MAXGON == 1 && KLS >= 5)) break;
    }
    E = RankingEntries{};
    if (KLS == 0) return 0;

    // Entry table; criterion 7 compares the polynomial's initial slope with the data's, relatively where
    // the data have a slope and as a plain difference where they start level.
    E.KLS = KLS;
    for (int e = 1; e <= KLS; ++e) {
        const Trial& t = ch.T(MAXDIF(e));
        E.KLASSE(e) = MINIT(e);
        E.NUMER(e) = MAXDIF(e);
        E.KLIT(e) = weight(e);
        E.POLYIT(e) = t.POLYMX;
        E.FLDIF(e) = t.DFLIT;
        E.SNIT(e) = t.SNOM;
        E.VV(e, 1) = t.DIFMST;
        E.VV(e, 2) = t.XMXIT;
        E.VV(e, 3) = t.XMNIT;
        E.VV(e, 4) = t.YMXIT;
        E.VV(e, 5) = t.YMNIT;
        E.VV(e, 6) = t.DIFKRI;
        E.VV(e, 7) = ref.SGON != 0.0f ? t.SNOM / ref.SGON - 1.0f : std::fabs(t.SNOM - ref.SGON);
    }

    int MINZ = 0, IND = 0;
    score_entries(MST, NRKRI, ref, E, MINZ, IND);

    // Narrowing to the entries within five score levels of the best (widened while at most three are
    // found), then a second pass over these alone.
    const auto count_within = [&](int limit) {
        int c = 0;
        for (int e = 1; e <= E.KLS; ++e)
            if (E.MAXIT(e) <= limit) ++c;
        return c;
    };
    int limit = MINZ + 5;
    int collected = count_within(limit);
    for (int g = 1; g <= 4 && collected <= 3; ++g) {
        limit += 5;
        collected = count_within(limit);
    }
    if (collected > 1 && collected < E.KLS) {
        RankingEntries S;
        int k = 0;
        for (int e = 1; e <= E.KLS; ++e) {
            if (E.MAXIT(e) > limit) continue;
            ++k;
            S.NUMER(k) = E.NUMER(e);
            S.KLASSE(k) = E.KLASSE(e);
            S.KLIT(k) = E.KLIT(e);
            S.POLYIT(k) = E.POLYIT(e);
            S.FLDIF(k) = E.FLDIF(e);
            S.SNIT(k) = E.SNIT(e);
            for (int j = 1; j <= 7; ++j) S.VV(k, j) = E.VV(e, j);
        }
        S.KLS = k;
        E = S;
        score_entries(MST, NRKRI, ref, E, MINZ, IND);
    }

    IND = tie_break(MST, NRKRI, ref, E, MINZ, IND);
    return E.NUMER(IND);
}

void choose_constraints(int IST, int& MPRX, int MST, int NRKRI, Vec<const float> X1, const FitReference& ref,
                        const FitChoice& ch, FinalChoice& out) {
    const Trial* chosen = nullptr;
    int number = 0;
    if (ch.ITER == 1) {
        chosen = &ch.T(1);
        number = 1;
    } else if (ch.ITER == 0) {
        // No trial passed the acceptance rules. The trial of the best area may leave the range of the
        // stiffnesses (even below 0) and carry a curve of a quite other weight into the second-order
        // solution: among the trials whose curve stays within the range of the data, the one whose integral
        // with sin^2 comes closest to the data's is taken; only without any such trial the best area.
        const bool safe = ch.SAFE.KXZIT != 0;
        chosen = safe ? &ch.SAFE : &ch.BEST;
        out.FALLBACK = safe ? 1 : 2;
        number = ITDIM;
    } else {
        RankingEntries E;
        const int t = rank_trials(MST, NRKRI, ref, ch, E);
        if (t == 0) {
            // No accepted trial in a band: the best area decides, without the memory.
            take(out, ch.BEST);
            return;
        }
        chosen = &ch.T(t);
        number = t;
    }

    // Memory of the previous choice: kept while the sections are the same and the trial numbered like it
    // was accepted again.
    if (MPRX != 0)
        for (int i = 1; i <= MST; ++i)
            if (HIL1.X1A(i) != X1(i)) {
                MPRX = 0;
                break;
            }
    bool keep = false;
    if (MPRX != 0) {
        bool found = false;
        for (int t = 1; t <= ch.ITER && !found; ++t) found = ch.T(t).LFNR == HIL1.LFNRA(IST);
        if (found) {
            keep = HIL1.IANZ(IST) != chosen->IOANZ || HIL1.KANZ(IST) != chosen->KXZIT;
            for (int i = 1; i <= chosen->KXZIT && !keep; ++i) keep = HIL1.ZWP(i, IST) != chosen->XZWIT(i);
        }
    }
    if (keep) {
        out.NTERMS = HIL1.IANZ(IST);
        out.K = HIL1.KANZ(IST);
        for (int i = 1; i <= out.K; ++i) out.XZW(i) = HIL1.ZWP(i, IST);
        return;
    }
    take(out, *chosen);
    HIL1.NRI(IST) = number;
    HIL1.KANZ(IST) = chosen->KXZIT;
    HIL1.IANZ(IST) = chosen->IOANZ;
    for (int i = 1; i <= chosen->KXZIT; ++i) HIL1.ZWP(i, IST) = chosen->XZWIT(i);
    HIL1.SDFL(IST) = chosen->DFLIT;
    HIL1.LFNRA(IST) = chosen->LFNR;
}

}  // namespace talvor
