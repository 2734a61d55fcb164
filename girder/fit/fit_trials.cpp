#include "girder/fit/fit_trials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "girder/fit/fit_ranking.h"
#include "girder/records.h"
#include "platform/record_io.h"

namespace talvor {

namespace {

float x_of(const StiffnessFitWork& W, int i) {
    return W.X1(i);
}
float y_of(const StiffnessFitWork& W, int i) {
    return W.Y1(i, 1);
}

// Zero for a deviation that rounds to at most 0.01 %.
float small_to_zero(float v) {
    return rnd(100.0f * std::fabs(v)) <= 1 ? 0.0f : v;
}

}  // namespace

StartMode start_analysis(int MST, int NRKRI, int IST, const FitReference& ref, const StiffnessFitWork& W,
                         FitChoice& ch, int& IB) {
    const auto x = [&](int i) { return x_of(W, i); };
    const auto y = [&](int i) { return y_of(W, i); };
    ch = FitChoice{};
    ch.BEST.DFLIT = 100.0f;
    ch.MV = MST;
    ch.KRV = NRKRI;
    IB = 0;

    // Jump point: the section after the last drop of at least 0.10 (in truncated hundredths) short of
    // midspan; data that change by at most 10 % from section 2 to midspan count as level from section 2.
    ch.INDSPR = 0;
    for (int i = 1; i <= MST - 3; ++i)
        if (trn(100.0f * y(i)) - trn(100.0f * y(i + 1)) >= 10) ch.INDSPR = i + 1;
    if (ch.INDSPR == 0 && y(MST) > 0.0f && rnd(100.0f * std::fabs(y(MST) - y(2)) / y(MST)) <= 10)
        ch.INDSPR = 2;

    if (NRKRI == MST) return StartMode::TrialA;
    if (ref.MAXGON == 1) return StartMode::TrialA;

    // The reference tests below are relative to the midspan ratio. A section without stiffness at midspan
    // (a cracked body without torsion plates and without tendons) gives them no measure.
    if (y(MST) <= 0.0f) {
        recio::write(EINAUS.KRW,
                     "( ' ***** Warnung STPROX: Steifigkeitsverhältnis ' A ' in Feldmitte <= 0,"
                     " Approximation beginnt mit 3 Zwangspunkten *****' )",
                     IST == 1 ? "EIz" : "GIt");
        SCROLL();
        return StartMode::TrialA;
    }

    // Midspan reference: when the data rise again from a minimum well before midspan, the midspan
    // section is judged through its neighbour.
    if (ch.INDSPR > 0) {
        float ymax = 0.0f, ymin = 0.0f;
        int jmax = 0, jmin = 0;
        MIMA(W.Y1.view().col(1).from(ch.INDSPR), MST - ch.INDSPR + 1, ymax, ymin, jmax, jmin);
        const int imin = jmin + ch.INDSPR - 1;
        if (MST - imin > 2 && x(imin) / 0.399f < 1.0f) {
            const float rise = 2.0f * (y(MST) - y(imin)) / (y(MST) + y(imin));
            const float dist = x(MST) - x(imin);
            if (rnd(100.0f * dist) <= rnd(100.0f * rise)) ch.MV = MST - 1;
        }
    }
    // Critical reference at least two sections below the midspan reference.
    if (ch.MV - 2 < NRKRI) ch.KRV = ch.MV - 2;

    // A critical section less than 30 % below midspan: general sequence from B(MST-1).
    if (rnd(100.0f * (y(MST) - y(NRKRI)) / y(MST)) < 30) return StartMode::TrialB;

    // Three-variant test on the ratios of sections 2 and 3. The base of the variants is the abscissa of
    // the section tested, so that it is a data point whatever the stiffness pass made of that section.
    if (ref.GONMIN < 1.0f) {
        if (rnd(100.0f * y(2)) <= 80)
            IB = 2;
        else if (rnd(100.0f * y(3)) <= 80)
            IB = 3;
    } else {
        if (rnd(100.0f * y(2)) >= 120)
            IB = 2;
        else if (rnd(100.0f * y(3)) >= 120)
            IB = 3;
    }
    return IB != 0 ? StartMode::ThreeVariants : StartMode::TrialB;
}

void set_trial(Family FAM, int IP, int IQ, FitChoice& ch, StiffnessFitWork& W) {
    const auto x = [&](int i) { return x_of(W, i); };
    ch.FAM = FAM;
    ch.IP = IP;
    ch.IQ = IQ;
    auto& Z = W.XZW;
    switch (FAM) {
        case Family::A:
            Z(1) = 0.0f;
            Z(2) = 0.5f;
            Z(3) = 1.0f;
            ch.K = 3;
            break;
        case Family::B:
            Z(1) = 0.0f;
            Z(2) = x(IP);
            Z(3) = 1.0f - x(IP);
            Z(4) = 1.0f;
            ch.K = 4;
            break;
        case Family::C:
            Z(1) = 0.0f;
            Z(2) = x(IP);
            Z(3) = 0.5f;
            Z(4) = 1.0f - x(IP);
            Z(5) = 1.0f;
            ch.K = 5;
            break;
        case Family::D:
            Z(1) = 0.0f;
            Z(2) = x(IP);
            Z(3) = x(IQ);
            Z(4) = 1.0f - x(IQ);
            Z(5) = 1.0f - x(IP);
            Z(6) = 1.0f;
            ch.K = 6;
            break;
    }
    ++ch.ITRA;
}

bool next_trial(int MST, FitChoice& ch, StiffnessFitWork& W) {
    switch (ch.FAM) {
        case Family::A:
            set_trial(Family::B, MST - 1, 0, ch, W);
            return true;
        case Family::B:
            if (ch.IP - 1 >= 2 && ch.ITER <= 59)
                set_trial(Family::B, ch.IP - 1, 0, ch, W);
            else
                set_trial(Family::C, 2, 0, ch, W);
            return true;
        case Family::C:
            if (ch.IP + 1 <= MST - 1)
                set_trial(Family::C, ch.IP + 1, 0, ch, W);
            else
                set_trial(Family::D, 2, MST - 1, ch, W);
            return true;
        case Family::D:
            if (ch.IQ - 1 >= ch.IP + 1) {
                set_trial(Family::D, ch.IP, ch.IQ - 1, ch, W);
                return true;
            }
            if (ch.IP + 1 <= MST - 3 && ch.ITER <= 54) {
                set_trial(Family::D, ch.IP + 1, MST - 1, ch, W);
                return true;
            }
            return false;
    }
    return false;
}

void set_variant(int v, int IB, int MST, FitChoice& ch, StiffnessFitWork& W) {
    const float b = x_of(W, IB);
    auto& Z = W.XZW;
    Z(1) = 0.0f;
    Z(2) = b;
    if (v == 1) {
        Z(3) = 0.5f;
        Z(4) = 1.0f - b;
        Z(5) = 1.0f;
        ch.K = 5;
    } else {
        const float xi = x_of(W, v == 2 ? MST - 1 : MST - 2);
        Z(3) = xi;
        Z(4) = 1.0f - xi;
        Z(5) = 1.0f - b;
        Z(6) = 1.0f;
        ch.K = 6;
    }
    ++ch.ITRA;
}

int variant_class(float DIFMST, float DIFKRI) {
    const int J = (rnd(std::fabs(DIFMST)) <= 5 ? 1 : 0) + (rnd(std::fabs(DIFKRI)) <= 5 ? 1 : 0);
    if (J > 0) return DIFMST * DIFKRI >= 0.0f ? J : -J;
    if (DIFMST < 0.0f && DIFKRI < 0.0f) return 5;
    if (DIFMST >= 0.0f && DIFKRI > 0.0f) return 4;
    return 3;
}

int choose_variant(Vec<float> FLDIF, Vec<const int> MAXDIF) {
    const int best = std::min({MAXDIF(1), MAXDIF(2), MAXDIF(3)});
    int count = 0, first = 0, other = 0;
    for (int v = 1; v <= 3; ++v) {
        if (MAXDIF(v) == best) {
            ++count;
            if (first == 0) first = v;
        } else {
            other = v;
        }
    }
    if (count == 1) return first;
    // With two in the best class the third is ranked with ten times its area deviation.
    if (count == 2) FLDIF(other) = 10.0f * std::fabs(FLDIF(other));
    FVec<float, 3> FAUS, FNEU;
    FVec<int, 3> rank;
    SORTIR_S(3, FLDIF, FAUS, FNEU, rank, 0);
    int win = 1;
    for (int v = 2; v <= 3; ++v)
        if (rank(v) < rank(win)) win = v;
    return win;
}

void evaluation_window(int IMAX, int IMIN, int INDSPR, int MV, int& lo, int& hi) {
    lo = std::min(IMIN, IMAX);
    hi = std::max(IMIN, IMAX);
    if (INDSPR >= IMAX && INDSPR >= IMIN) {
        lo = hi == INDSPR ? INDSPR + 1 : INDSPR;
        hi = MV;
    } else if (INDSPR <= IMAX && INDSPR <= IMIN) {
        if (hi - lo >= 4) {
            if (MV - hi >= 3) {
                lo = hi + 1;
                hi = MV;
            } else {
                lo = INDSPR == 0 ? std::max(hi - 5, lo + 1) : lo + 1;
                hi = hi - 1;
            }
        } else {
            if (MV - hi >= 3) {
                lo = INDSPR == 0 ? std::max(MV - 4, hi + 1) : hi + 1;
                hi = MV;
            } else if (lo - INDSPR >= 3 && INDSPR != 0) {
                hi = lo - 1;
                lo = INDSPR;
            } else {
                lo = std::max(MV - 4, INDSPR);
                hi = MV;
            }
        }
    } else {
        if (MV - hi >= 3) {
            lo = hi + 1;
            hi = MV;
        } else {
            lo = INDSPR;
            hi = hi - 1;
        }
    }
    if (hi == lo || std::abs(hi - lo) == 1) {
        lo = INDSPR;
        hi = MV;
    }
}

void reference_sections(int MST, int NRKRI, int K, Vec<const int> NZW, int MV, int KRV, int& MVGL,
                        int& KRVGL) {
    MVGL = MV;
    KRVGL = KRV;
    for (int pass = 1; pass <= 2; ++pass)
        for (int i = 2; i <= K - 1; ++i)
            if (MVGL == NZW(i)) MVGL = MVGL - 1;
    if (NRKRI != MST) {
        if (KRVGL == MVGL || KRVGL == MVGL - 1) KRVGL = MVGL - 2;
        for (int pass = 1; pass <= 2; ++pass)
            for (int i = 2; i <= K - 1; ++i)
                if (KRVGL == NZW(i)) KRVGL = KRVGL + 1 <= MVGL - 2 ? KRVGL + 1 : KRVGL - 1;
    }
}

namespace {

// Keeps the trial just fitted as the candidate of the fallback without an accepted trial when its curve
// stays within the range of the data and its integral comes closer to the data's than the candidate's.
void keep_safe_candidate(int MST, int c, const FitReference& ref, const TrialFit& fit, FitChoice& ch,
                         const StiffnessFitWork& W) {
    // The curve over the half span within the range of the data, with a slack of 1 % of their largest
    // value for the points between the sections, and never below 0.
    const int M = std::max(DIMX.NXDIM, 2 * MST - 1);
    const float slack = 0.01f * ref.GONMAX;
    const float lo = std::max(0.0f, ref.GONMIN - slack), hi = ref.GONMAX + slack;
    for (int i = 1; i <= M; ++i) {
        const float y = W.YZZ(i, c);
        if (!(y >= lo && y <= hi)) return;
    }
    // int w p 2 sin^2 over the span, p = 1 + sum PX(k+1) xi^k the polynomial of the trial and
    // w = 1 - sum WEIGHT(j) xi^j, through the product's coefficients and the moments of 2 sin^2.
    std::array<double, 7> a{}, b{};
    a[0] = b[0] = 1.0;
    for (int k = 1; k <= fit.NTERMS - 1 && k <= 6; ++k) a[static_cast<std::size_t>(k)] = W.PX(k + 1);
    for (int j = 1; j <= 6; ++j) b[static_cast<std::size_t>(j)] = -ref.WEIGHT(j);
    const double PI = static_cast<double>(STEU.PI);
    const std::array<double, 13> m = sine_square_moments(1.0 / (PI * PI));
    double I = 0.0;
    for (std::size_t i = 0; i <= 6; ++i)
        for (std::size_t j = 0; j <= 6; ++j) I += a[i] * b[j] * m[i + j];
    const double dev = std::fabs(I - ref.TABINT);
    if (ch.SAFE.KXZIT != 0 && !(dev < ch.SAFEDEV)) return;
    for (int i = 1; i <= ch.K; ++i) ch.SAFE.XZWIT(i) = W.XZW(i);
    ch.SAFE.IOANZ = FIT_TERMS;
    ch.SAFE.KXZIT = ch.K;
    ch.SAFE.DFLIT = fit.DIFFL;
    ch.SAFE.SNOM = fit.ASTNOM;
    ch.SAFE.LFNR = ch.ITRA;
    ch.SAFEDEV = dev;
}

}  // namespace

Verdict evaluate_trial(int MST, int NRKRI, int c, const FitReference& ref, const TrialFit& fit, FitChoice& ch,
                       StiffnessFitWork& W) {
    const int K = ch.K;
    const float DIFFL = fit.DIFFL;
    const float ASTNOM = fit.ASTNOM;
    const float SGON = ref.SGON;
    const float PMGR = ref.PMGR;

    // Best-area slot, accepted or not. The first trial always enters it, so that it holds a trial even when
    // every area deviation is 100 % or more (a distribution that is practically zero beyond the support).
    if (ch.BEST.KXZIT == 0 || std::fabs(DIFFL) < std::fabs(ch.BEST.DFLIT)) {
        for (int i = 1; i <= K; ++i) ch.BEST.XZWIT(i) = W.XZW(i);
        ch.BEST.IOANZ = FIT_TERMS;
        ch.BEST.KXZIT = K;
        ch.BEST.DFLIT = DIFFL;
        ch.BEST.SNOM = ASTNOM;
        ch.BEST.LFNR = ch.ITRA;
    }
    // The candidate of the fallback without an accepted trial.
    keep_safe_candidate(MST, c, ref, fit, ch, W);

    // Deviations of the half span; point 1 takes the start deviation below.
    FVec<float, MSDIM_> D;
    for (int i = 1; i <= MST; ++i) D(i) = static_cast<float>(W.D1(1, i));
    const int M = std::max(DIMX.NXDIM, 2 * MST - 1);
    const Vec<float> curve = W.YZZ.col(c);

    // Polynomial maximum near the support and the start deviation against the straight line from the
    // support value 1 to the value at section 2.
    float POLMAX = 1.0f;
    const float y2 = y_of(W, 2);
    if (ref.MAXGON == 0) {
        if (W.PX(2) > 0.0) {
            float pmin = 0.0f;
            int imax = 0, imin = 0;
            MIMA(curve, M, POLMAX, pmin, imax, imin);
            if (imax <= 9) {
                const float y0 = 1.0f - (1.0f - y2) * static_cast<float>(imax - 1) / 10.0f;
                D(1) = 100.0f * (y0 - POLMAX) / y0;
            } else {
                const float y0 = 1.0f - (1.0f - y2) * 0.5f;
                D(1) = 100.0f * (y0 - curve(6)) / y0;
            }
            if (POLMAX > 1.0f && static_cast<float>(rnd(100.0f * POLMAX)) > PMGR) {
                W.D1(1, 1) = static_cast<double>(D(1));
                return Verdict::Rejected;
            }
        } else {
            const float y0 = 1.0f - (1.0f - y2) * 0.5f;
            D(1) = 100.0f * (y0 - curve(6)) / y0;
        }
    } else {
        float pmin = 0.0f;
        int imax = 0, imin = 0;
        MIMA(curve, M, POLMAX, pmin, imax, imin);
    }
    W.D1(1, 1) = static_cast<double>(D(1));

    // Deviation profile over the half span.
    float XMAX = 0.0f, XMIN = 0.0f;
    int IMAX = 0, IMIN = 0;
    MIMA(D, MST, XMAX, XMIN, IMAX, IMIN);

    // Evaluation window: the part of the half span where the deviation profile is judged, kept clear of
    // the extremes themselves and of a stiffness jump.
    const int INDSPR = ch.INDSPR;
    const int MV = ch.MV;
    const int KRV = ch.KRV;
    int MVGL = MV, KRVGL = KRV;
    float XMIMAX = 0.0f, XMIMIN = 0.0f;
    int lo = 0, hi = 0;
    evaluation_window(IMAX, IMIN, INDSPR, MV, lo, hi);
    if (lo + 2 <= hi) {
        int jmax = 0, jmin = 0;
        MIMA(D.view().from(lo), hi - lo + 1, XMIMAX, XMIMIN, jmax, jmin);
    }

    // Reference sections moved off the inner constraint points, where the deviation is 0 by construction.
    reference_sections(MST, NRKRI, K, W.NZW, MV, KRV, MVGL, KRVGL);

    // Acceptance: the first rule that decides.
    const auto decide = [&]() -> bool {
        const auto P100 = [&]() { return static_cast<float>(rnd(100.0f * POLMAX)); };
        // 1: a small area deviation with a plausible initial slope or no overshoot.
        if (std::llabs(rnd(10.0f * DIFFL)) <= 10) {
            if (trn(15.5f * std::fabs(SGON)) >= trn(10.0f * std::fabs(ASTNOM))) return true;
            if (P100() <= PMGR) return true;
        }
        // 2: area deviation above 5 %.
        if (std::llabs(rnd(DIFFL)) > 5) return false;
        // 3: rising data: only the initial slope is judged.
        if (ref.MAXGON == 1) return !(ASTNOM < -0.5f || 5.0f * SGON < ASTNOM);
        // 4: initial slope against the data's.
        if (SGON * ASTNOM >= 0.0f) {
            if (std::fabs(1.35f * SGON) < std::fabs(ASTNOM)) return false;
        } else if (0.0f <= SGON && SGON < 0.5f) {
            if (ASTNOM < -0.5f) return false;
        } else if (SGON < 0.0f) {
            if (P100() > PMGR + 5.0f) return false;
        }
        // 5: polynomial above the data at the reference sections.
        if ((KRVGL < KRV && D(KRVGL) < -10.0f) || (KRVGL >= KRV && D(KRVGL) < -5.0f) ||
            (MVGL < MV && D(MVGL) < -5.0f) || (MVGL >= MV && D(MVGL) < -3.0f))
            return false;
        // 6: a large positive deviation after the jump.
        if (trn(XMAX) > 40 && INDSPR <= IMAX) {
            if (trn(XMAX) > 50 || rnd(DIFFL) < -1 || rnd(DIFFL) > 3) return false;
        }
        // 7 to 10: the smallest deviation.
        if (rnd(XMIN) >= -5) return true;
        if (IMIN >= MST - 1) return false;
        if (trn(XMIN) >= -40 || INDSPR > IMIN) return true;
        return !(trn(XMIN) < -50 || rnd(DIFFL) < -1 || rnd(DIFFL) > 3);
    };
    if (!decide()) return Verdict::Rejected;

    ++ch.ITER;
    if (ch.ITER > ITDIM) return Verdict::StoreFull;
    Trial& t = ch.T(ch.ITER);
    t = Trial{};
    for (int i = 1; i <= K; ++i) t.XZWIT(i) = W.XZW(i);
    t.IOANZ = FIT_TERMS;
    HIL1.IOANZ(ch.ITER) = FIT_TERMS;
    t.KXZIT = K;
    t.DFLIT = DIFFL;
    t.POLYMX = POLMAX;
    t.SNOM = ASTNOM;
    t.LFNR = ch.ITRA;
    t.XMXIT = small_to_zero(XMAX);
    t.XMNIT = small_to_zero(XMIN);
    t.MAXIT = IMAX;
    t.MINIT = IMIN;
    t.DIFKRI = NRKRI == MST ? -100.0f : D(KRVGL);
    t.DIFMST = D(MVGL);
    t.YMXIT = small_to_zero(XMIMAX);
    t.YMNIT = small_to_zero(XMIMIN);
    return Verdict::Accepted;
}

std::array<double, 13> sine_square_moments(double FK5) {
    const double R2PI = 0.5 * std::sqrt(FK5);  // 1/(2 pi)
    std::array<double, 13> m{};
    double C = 0.0, S = 0.0;  // C_0, S_0
    m[0] = 1.0 - C;
    for (int n = 1; n <= 12; ++n) {
        const double Cn = -n * S * R2PI;
        const double Sn = -R2PI + n * C * R2PI;
        C = Cn;
        S = Sn;
        m[static_cast<std::size_t>(n)] = 1.0 / (n + 1) - C;
    }
    return m;
}

}  // namespace talvor
