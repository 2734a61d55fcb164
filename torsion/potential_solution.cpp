#include "torsion/potential_solution.h"

#include <cmath>
#include <initializer_list>

#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/record_io.h"
#include "torsion/records.h"

namespace talvor {

namespace {

// Fifteen values to a line.
constexpr const char* ROW_LAYOUT = "(6X, 15F8.4)";

// Signed area of the part of the polygon U, V(1..NN) that lies behind a strip of half width BI: the
// polygon clipped to v <= 0 and -BI <= u <= BI (one half plane after the other).
float shadow_area(Vec<const float> U, Vec<const float> V, int NN, float BI) {
    constexpr int CAP = 64;
    float pu[CAP], pv[CAP], qu[CAP], qv[CAP];
    int n = 0;
    for (int i = 1; i <= NN; ++i) {
        pu[n] = U(i);
        pv[n] = V(i);
        ++n;
    }
    // Distance of a point inside each half plane: v <= 0, u + BI >= 0, BI - u >= 0.
    auto inside = [BI](int plane, float u, float v) {
        return plane == 0 ? -v : (plane == 1 ? u + BI : BI - u);
    };
    for (int plane = 0; plane < 3 && n > 0; ++plane) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const float di = inside(plane, pu[i], pv[i]), dj = inside(plane, pu[j], pv[j]);
            if (di >= 0.0f) {
                qu[m] = pu[i];
                qv[m] = pv[i];
                ++m;
            }
            if ((di >= 0.0f) != (dj >= 0.0f)) {
                const float t = di / (di - dj);
                qu[m] = pu[i] + t * (pu[j] - pu[i]);
                qv[m] = pv[i] + t * (pv[j] - pv[i]);
                ++m;
            }
        }
        n = m;
        for (int i = 0; i < n; ++i) {
            pu[i] = qu[i];
            pv[i] = qv[i];
        }
    }
    float twice = 0.0f;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        twice += pu[i] * pv[j] - pu[j] * pv[i];
    }
    return 0.5f * twice;
}

// Where a polygon piece lies in the axes of a strip: the whole polygon (not cut), in front of the strip's
// line (v >= 0), or behind it (v <= 0) left of the strip (u <= -BI), behind the strip itself (-BI <= u <= BI)
// or right of it (u >= BI).
enum class Region { Whole, Front, BehindLeft, Behind, BehindRight };

// A side from (X1, Y1) to (X2, Y2) (nearly) parallel to the strip adds nothing to the area integral; written
// without a division so that a side on the strip's own line (DY = Y2 = 0) counts as parallel too.
bool parallel_to_strip(float Y1, float Y2) {
    return std::fabs(Y2 - Y1) <= 0.001f * std::fabs(Y2);
}

// Integral of the angle ATAN2(u + BI, v) - ATAN2(u - BI, v) along one side (X1, Y1) -> (X2, Y2) of a polygon
// in the axes of a strip of half width BI, in closed form (not for a side parallel to the strip); summed over
// a closed contour it is the area integral. The closed form is a difference of its values at the two corners,
// so it needs the angles continuous along the side; they jump by 2 pi where a side crosses one of the half
// lines u = -BI, u = +BI with v < 0. A polygon piece that lies in one region never crosses them, and a corner
// of a piece on one of these lines takes the angle of its own side of the line: the zero of u + BI or u - BI
// there gets the sign of the region.
float side_term(float X1, float Y1, float X2, float Y2, float BI, Region where) {
    const float DX = X2 - X1, DY = Y2 - Y1;
    const float AM = DX / DY;
    const float C = BI + X1 - Y1 * AM, D = X1 - Y1 * AM - BI;
    const float AC = std::fabs(C), AD = std::fabs(D), AS = AM * AM + 1.0f;
    float A1 = BI + X1, A2 = X1 - BI, A3 = BI + X2, A4 = X2 - BI;
    if (where == Region::BehindLeft || where == Region::Behind) {
        const float side = where == Region::BehindLeft ? -0.0f : 0.0f;  // sign of u + BI in the region
        if (A1 == 0.0f) A1 = side;
        if (A3 == 0.0f) A3 = side;
    }
    if (where == Region::Behind || where == Region::BehindRight) {
        const float side = where == Region::Behind ? -0.0f : 0.0f;  // sign of u - BI in the region
        if (A2 == 0.0f) A2 = side;
        if (A4 == 0.0f) A4 = side;
    }
    const float Y1Q = Y1 * Y1, Y2Q = Y2 * Y2, CQ = C * C / AS, DQ = D * D / AS;
    const float F1 = AM * Y1Q / 2.0f, F2 = AM * Y2Q / 2.0f;
    // Where a side's line runs through a strip end (D or C = 0) or a corner lies on one (a logarithm of 0),
    // the term has the limit 0; evaluated as written it would be 0/0 or 0 times infinity.
    auto end_term = [&](float A, float E, float EQ, float last) {
        return A > 0.0f ? std::atan2(A * (DY + DX * AM), E * E + last) * AM * E * EQ / (2.0f * A) : 0.0f;
    };
    auto log_term = [](float arg, float factor) { return arg > 0.0f ? std::log(arg) * factor : 0.0f; };
    return end_term(AD, D, DQ, (Y2 + AM * A4) * (Y1 + AM * A2)) +
           (log_term(Y1Q + A2 * A2, DQ - Y1Q) + log_term(Y2Q + A3 * A3, CQ - Y2Q) -
            log_term(Y1Q + A1 * A1, CQ - Y1Q) - log_term(Y2Q + A4 * A4, DQ - Y2Q)) /
               4.0f +
           std::atan2(A2, Y1) * (F1 + Y1 * D) + std::atan2(A3, Y2) * (F2 + Y2 * C) -
           end_term(AC, C, CQ, (Y2 + AM * A3) * (Y1 + AM * A1)) - std::atan2(A1, Y1) * (F1 + Y1 * C) -
           std::atan2(A4, Y2) * (F2 + Y2 * D);
}

// Whether a side of the polygon U, V(1..NN+1) meets one of the half lines u = -BI, u = +BI, v < 0 behind
// the strip, between its corners or at one of them.
bool meets_cut_line(Vec<const float> U, Vec<const float> V, int NN, float BI) {
    for (int i = 1; i <= NN; ++i) {
        for (const float c : {-BI, BI}) {
            const float a = U(i) - c, b = U(i + 1) - c;
            if (a == 0.0f && V(i) < 0.0f) return true;
            if ((a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f)) {
                const float t = a / (a - b);
                if (V(i) + t * (V(i + 1) - V(i)) < 0.0f) return true;
            }
        }
    }
    return false;
}

// A piece of the polygon in strip axes: its corners and, for the side from each corner to the next, whether
// it is parallel to the strip. A part of a side keeps the verdict on the whole side (a short part of an
// oblique side has a small extent across the strip but still its slope). The polygon has at most 13 corners
// and a piece comes out of at most three cuts by a straight line, each of which at most doubles the count.
constexpr int PIECE_CORNERS = 13 * 8;
struct Piece {
    float u[PIECE_CORNERS] = {}, v[PIECE_CORNERS] = {};
    bool parallel[PIECE_CORNERS] = {};
    int n = 0;
};

// The part of P on one side of the line u = c (ALONG_V false) or v = c (ALONG_V true): the side >= c when
// ABOVE, else the side <= c. Corners on the line belong to both sides; the new corners lie on it exactly, and
// a side along the line v = c is parallel to the strip, one along u = c is not.
void cut(const Piece& P, bool ALONG_V, float c, bool ABOVE, Piece& Q) {
    auto d = [&](int i) {
        const float x = ALONG_V ? P.v[i] : P.u[i];
        return ABOVE ? x - c : c - x;
    };
    auto add = [&Q](float u, float v, bool parallel) {
        Q.u[Q.n] = u;
        Q.v[Q.n] = v;
        Q.parallel[Q.n] = parallel;
        ++Q.n;
    };
    Q.n = 0;
    for (int i = 0; i < P.n; ++i) {
        const int j = i + 1 < P.n ? i + 1 : 0;
        const float di = d(i), dj = d(j);
        // A side that leaves the kept part continues along the line.
        if (di >= 0.0f) add(P.u[i], P.v[i], di == 0.0f && dj < 0.0f ? ALONG_V : P.parallel[i]);
        if ((di > 0.0f && dj < 0.0f) || (di < 0.0f && dj > 0.0f)) {
            const float t = di / (di - dj);
            const float u = ALONG_V ? P.u[i] + t * (P.u[j] - P.u[i]) : c;
            const float v = ALONG_V ? c : P.v[i] + t * (P.v[j] - P.v[i]);
            add(u, v, dj < 0.0f ? ALONG_V : P.parallel[i]);
        }
    }
}

float piece_integral(const Piece& P, float BI, Region where) {
    float sum = 0.0f;
    for (int i = 0; i < P.n; ++i) {
        const int j = i + 1 < P.n ? i + 1 : 0;
        // A part of a side that rounding left without an extent across the strip adds nothing either.
        if (P.parallel[i] || P.v[j] == P.v[i]) continue;
        sum += side_term(P.u[i], P.v[i], P.u[j], P.v[j], BI, where);
    }
    return sum;
}

float piece_area(const Piece& P) {
    float twice = 0.0f;
    for (int i = 0; i < P.n; ++i) {
        const int j = i + 1 < P.n ? i + 1 : 0;
        twice += P.u[i] * P.v[j] - P.u[j] * P.v[i];
    }
    return 0.5f * twice;
}

// Integral over the polygon (corners U, V in the axes of a strip of half width BI, closed at NN+1) of the
// angle under which the strip is seen, summed side by side in closed form.
float strip_integral(Vec<const float> U, Vec<const float> V, int NN, float BI) {
    // The closed form integrates atan2(u + BI, v) - atan2(u - BI, v), which exceeds the angle under which the
    // strip is seen by exactly 2 pi behind the strip (v < 0, |u| < BI). Polygon area lying there (the
    // opposite flange of an I or a channel seen from a flange underside) is taken back out.
    if (!meets_cut_line(U, V, NN, BI)) {
        float RINT = 0.0f;
        for (int i = 1; i <= NN; ++i) {
            if (parallel_to_strip(V(i), V(i + 1))) continue;
            RINT += side_term(U(i), V(i), U(i + 1), V(i + 1), BI, Region::Whole);
        }
        RINT -= 2.0f * STEU.PI * shadow_area(U, V, NN, BI);
        return RINT;
    }
    // An oblique side of a non-convex polygon crosses the line through a strip end behind the strip: the
    // polygon is cut there into pieces in front of the strip, behind it and beside it, and each piece is
    // integrated on its own.
    Piece all, front, behind, left, right, inner, middle;
    all.n = NN;
    for (int i = 1; i <= NN; ++i) {
        all.u[i - 1] = U(i);
        all.v[i - 1] = V(i);
        all.parallel[i - 1] = parallel_to_strip(V(i), V(i + 1));
    }
    cut(all, true, 0.0f, true, front);
    cut(all, true, 0.0f, false, behind);
    cut(behind, false, -BI, false, left);
    cut(behind, false, BI, true, right);
    cut(behind, false, -BI, true, inner);
    cut(inner, false, BI, false, middle);
    float RINT = piece_integral(front, BI, Region::Front);
    RINT += piece_integral(left, BI, Region::BehindLeft);
    RINT += piece_integral(middle, BI, Region::Behind);
    RINT += piece_integral(right, BI, Region::BehindRight);
    RINT -= 2.0f * STEU.PI * piece_area(middle);
    return RINT;
}

}  // namespace

void LOESEN(bool tell) {
    Rawe& r = RAWE;
    Matr& mt = MATR;
    Tost& t = TOST;
    const int M = r.M;
    const bool report = STEU.LZA >= 4 && !calculation_aborted();

    // Influence matrix: the angle under which strip j is seen from collocation point i.
    for (int j = 1; j <= M; ++j) {
        for (int i = 1; i <= M; ++i) {
            const float DU = r.UR(i) - r.UL(j), DV = r.VR(i) - r.VL(j);
            const float UU = DU * r.CA(j) + DV * r.SA(j);
            const float VV = DV * r.CA(j) - DU * r.SA(j);
            mt.A(i, j) = std::atan2(VV * r.BR(j), VV * VV + UU * UU - r.BR(j) * r.BR(j) / 4.0f);
        }
    }
    for (int i = 1; i <= M; ++i) {
        float sum = 0.0f;
        for (int j = 1; j <= M; ++j) sum += mt.A(i, j);
        mt.DIAG(i) = sum;
    }
    if (report) {
        recio::write(EINAUS.NDA, "(/ 6X 'Zeilenkontrolle der Koeffizientenmatrix')");
        recio::write(EINAUS.NDA, ROW_LAYOUT, recio::each(mt.DIAG.view().first(M)));
        recio::write(EINAUS.NDA, "(/ 6X 'Diagonalelemente')");
        recio::write(EINAUS.NDA, ROW_LAYOUT, recio::loop(1, M, [&](int i) { return mt.A(i, i); }));
    }

    // Row control: every collocation point sees the closed offset contour under 2 pi and its own strip
    // under nearly pi.
    for (int i = 1; i <= M; ++i) {
        if (std::fabs(mt.DIAG(i) / (2.0f * STEU.PI) - 1.0f) <= 0.001f && mt.A(i, i) >= 0.875f * STEU.PI)
            continue;
        if (tell && !calculation_aborted()) {
            reserve_lines(3);
            recio::write(EINAUS.NDA,
                         "(/ 6X 'DEFEKTE MATRIXZEILE NR.' I3 '   ZEILENSUMME =' F7.4"
                         " '   DIAGONALELEMENT =' F7.4 /)",
                         i, mt.DIAG(i), mt.A(i, i));
            if (STEU.LZA >= 5) {
                recio::write(EINAUS.NDA, ROW_LAYOUT, recio::loop(1, M, [&](int j) { return mt.A(i, j); }));
                recio::write(EINAUS.NDA, "(/)");
            }
        }
        t.TWS = -10.0f;
        t.TWM = -1.0f;
        return;
    }

    // Shear centre: one triangulation, two right-hand sides.
    int MIST = 0;
    BTRIAN(M, r.RX, 0.0f, MIST);
    if (MIST > 0) {
        if (tell && !calculation_aborted())
            recio::write(EINAUS.NDA,
                         "(// 10X '**** MATRIX BEI ERMITTLUNG DER TORSIONSWERTE IST SINGULÄR ****')");
        t.TWS = -10.0f;
        t.TWM = -1.0f;
        return;
    }
    BRUECK(M, r.RX, r.QX);
    BNEURS(M, r.RY);
    BRUECK(M, r.RY, r.QY);
    float VOLX = 0.0f, VOLY = 0.0f;
    VOLUM(VOLX, VOLY);

    const Quer q = QUER;  // principal-axis moments of the polygon
    t.XM = (2.0f * VOLX - r.RWX - q.X1Y2) / (2.0f * q.Y2);
    t.YM = (2.0f * VOLY - r.RWY - q.X2Y1) / (2.0f * q.X2);
    const float XMWL = -q.X1Y2 / q.Y2, YMWL = -q.X2Y1 / q.X2;  // thin-walled estimate, reported only

    if (report && STEU.LZA >= 5) {
        recio::write(EINAUS.NDA,
                     "(/ 6X 'Ladungen für Schubmittelpunkt' / 6X 29('-') /"
                     " 20X 'vL' 9X 'wL' 13X 'Qy' 13X 'Qz')");
        for (int m = 1; m <= M; ++m)
            recio::write(EINAUS.NDA, "(I9, 2F11.5, 2E15.5)", m, r.UL(m), r.VL(m), r.QX(m), r.QY(m));
    }

    // Torsion constant: squared distances from the centroid and from the shear centre as boundary values.
    for (int i = 1; i <= M; ++i) {
        r.RX(i) = r.UR(i) * r.UR(i) + r.VR(i) * r.VR(i);
        r.RY(i) = (r.UR(i) - t.XM) * (r.UR(i) - t.XM) + (r.VR(i) - t.YM) * (r.VR(i) - t.YM);
    }
    BNEURS(M, r.RX);
    BRUECK(M, r.RX, r.QX);
    BNEURS(M, r.RY);
    BRUECK(M, r.RY, r.QY);
    float VOLTWS = 0.0f, VOLTWM = 0.0f;
    VOLUM(VOLTWS, VOLTWM);
    t.TWS = VOLTWS - q.X2 - q.Y2;
    t.TWM = VOLTWM - q.F * (t.YM * t.YM + t.XM * t.XM) - q.X2 - q.Y2;

    if (report) {
        if (STEU.LZA >= 5) {
            recio::write(EINAUS.NDA,
                         "(/ 6X 'Randwerte und Ladungen für Torsionswiderstand' / 6X 46('-') /"
                         " 15X 'PHIRS' 10X 'PHIRM' 13X 'QS' 13X 'QM')");
            for (int m = 1; m <= M; ++m)
                recio::write(EINAUS.NDA, "(I4, 4E15.5)", m, r.RX(m), r.RY(m), r.QX(m), r.QY(m));
        }
        recio::write(EINAUS.NDA,
                     "(/ 6X 'für Schubmittelpunkt' / 6X 20('-') /"
                     " 6X 'Konturintegrale     RWy =' 1P E12.3 '    RWz =' E12.3 /"
                     " 6X 'Volumenintegrale   VOLy =' E12.3 '   VOLz =' E12.3 /"
                     " 6X 'Flächenintegrale     Iy =' E12.3 '     Iz =' E12.3 /"
                     " 6X 'Y1Z2 =' E12.3 '   Y2Z1 =' E12.3)",
                     r.RWX, r.RWY, VOLX, VOLY, q.Y2, q.X2, q.X1Y2, q.X2Y1);
        recio::write(EINAUS.NDA, "(6X 'SMP WLASSOW' 5X 'yM =' F12.7 '     zM =' F12.7)", XMWL, YMWL);
        recio::write(EINAUS.NDA,
                     "(/ 6X 'für Torsionswiderstand' / 6X 22('-') /"
                     " 6X 'Volumenintegrale VOLTWS =' 1P E12.3 ' VOLTWM =' E12.3 /"
                     " 6X 'Fläche des Betondruckkörpers A =' E12.3)",
                     VOLTWS, VOLTWM, q.F);
    }
}

void BTRIAN(int N, Vec<float> R, float EPS, int& ID) {
    Matr& mt = MATR;
    const int FREE = -(N + 1);
    for (int k = 1; k <= N; ++k) mt.KONTR(k) = FREE;
    float AM = -1.0f;
    ID = -1;
    int L = 0;
    for (int c = 1; c <= N; ++c) {
        if (AM <= EPS) {
            // No usable pivot in the previous column: it stays uneliminated; search this column afresh.
            ID += 1;
            AM = -1.0f;
            for (int row = 1; row <= N; ++row) {
                if (mt.KONTR(row) >= 0) continue;
                const float a = std::fabs(mt.A(row, c));
                if (a > AM) {
                    AM = a;
                    L = row;
                }
            }
        } else {
            // Eliminate column c-1 with its pivot row LP from every free row, searching the next pivot.
            const int LP = L;
            const float PIV = mt.DIAG(LP);
            AM = -1.0f;
            for (int J = 1; J <= N; ++J) {
                if (mt.KONTR(J) >= 0) continue;
                const float mult = mt.A(J, c - 1) / PIV;
                mt.A(J, c - 1) = mult;
                for (int m = c; m <= N; ++m) mt.A(J, m) -= mult * mt.A(LP, m);
                R(J) -= mult * R(LP);
                const float a = std::fabs(mt.A(J, c));
                if (a > AM) {
                    AM = a;
                    L = J;
                }
            }
        }
        mt.DIAG(L) = mt.A(L, c);
        mt.KONTR(c) += L;
        mt.KONTR(L) += N + 1;
    }
    if (AM <= EPS) ID += 1;
}

void BRUECK(int N, Vec<const float> R, Vec<float> X) {
    const Matr& mt = MATR;
    for (int c = N; c >= 1; --c) {
        const int L = mt.KONTR(c);
        float s = R(L);
        for (int j = c + 1; j <= N; ++j) s -= mt.A(L, j) * X(j);
        X(c) = s / mt.A(L, c);
    }
}

void BNEURS(int N, Vec<float> R) {
    Matr& mt = MATR;
    for (int c = 1; c <= N - 1; ++c) {
        int L = mt.KONTR(c);
        if (L > N) L -= N;
        mt.KONTR(L) += N;  // row L has served
        for (int J = 1; J <= N; ++J) {
            if (mt.KONTR(J) > N) continue;
            R(J) -= mt.A(J, c) * R(L);
        }
    }
    for (int k = 1; k <= N; ++k)
        if (mt.KONTR(k) > N) mt.KONTR(k) -= N;
}

void VOLUM(float& VOLX, float& VOLY) {
    const Koor& k = KOOR;
    const Rawe& r = RAWE;
    const int NN = k.NN;
    FVec<float, 16> U, V;
    VOLX = 0.0f;
    VOLY = 0.0f;
    for (int i = 1; i <= r.M; ++i) {
        const float BI = r.BR(i) / 2.0f;
        for (int c = 1; c <= NN; ++c) {
            const float x = k.X(c) - r.UL(i), y = k.Y(c) - r.VL(i);
            U(c) = r.CA(i) * x + r.SA(i) * y;
            V(c) = r.CA(i) * y - r.SA(i) * x;
        }
        U(NN + 1) = U(1);
        V(NN + 1) = V(1);
        const float RINT = strip_integral(U, V, NN, BI);
        VOLX += RINT * r.QX(i);
        VOLY += RINT * r.QY(i);
    }
}

}  // namespace talvor
