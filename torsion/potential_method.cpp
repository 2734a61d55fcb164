#include "torsion/potential_method.h"

#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/girder_origin.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "torsion/plate_closed_forms.h"
#include "torsion/potential_solution.h"
#include "torsion/records.h"

namespace talvor {

namespace {

// The failed-solution values that every caller's accuracy test rejects.
void failed_solution() {
    TOST.TWS = -10.0f;
    TOST.TWM = -1.0f;
}

// Two corners closer than the threshold of the polygon moments are one corner.
bool same_corner(float ya, float za, float yb, float zb) {
    return std::fabs(ya - yb) <= 1.0E-6f && std::fabs(za - zb) <= 1.0E-6f;
}

// The polygon KOOR XX, YY(1..NN) as it is evaluated, in PY, PZ(1..m): repeated consecutive corners (the
// closing side included) and the tips of spikes without area dropped, so that every side has a length and
// every corner an offset corner, and a list of negative orientation reversed, so that the offset contour
// lies outside. Returns false when no polygon with an area remains or
// it has more corners than the subdivision holds.
bool clean_polygon(FVec<float, 16>& PY, FVec<float, 16>& PZ, int& m) {
    const Koor& k = KOOR;
    m = 0;
    const int NN = k.NN < 0 ? 0 : (k.NN > 15 ? 15 : k.NN);
    for (int i = 1; i <= NN; ++i) {
        if (!std::isfinite(k.XX(i)) || !std::isfinite(k.YY(i))) return false;  // a corner without a place
        if (m > 0 && same_corner(k.XX(i), k.YY(i), PY(m), PZ(m))) continue;
        ++m;
        PY(m) = k.XX(i);
        PZ(m) = k.YY(i);
    }
    while (m > 1 && same_corner(PY(m), PZ(m), PY(1), PZ(1))) --m;
    // A corner at which the contour turns straight back on itself is the tip of a spike without area; its
    // offset corner would not exist. Drop such tips (and any a removal uncovers).
    for (bool dropped = true; dropped && m >= 3;) {
        dropped = false;
        for (int i = 1; i <= m; ++i) {
            const int a = i > 1 ? i - 1 : m, b = i < m ? i + 1 : 1;
            const float ax = PY(i) - PY(a), az = PZ(i) - PZ(a), bx = PY(b) - PY(i), bz = PZ(b) - PZ(i);
            const float cross = ax * bz - az * bx, dot = ax * bx + az * bz;
            if (dot < 0.0f && std::fabs(cross) <= 1.0E-6f * (ax * ax + az * az + bx * bx + bz * bz)) {
                for (int j = i; j < m; ++j) {
                    PY(j) = PY(j + 1);
                    PZ(j) = PZ(j + 1);
                }
                --m;
                dropped = true;
                break;
            }
        }
    }
    if (k.NN > 15 || m < 3 || m > 13) return false;

    float UM = 0.0f;
    for (int i = 1; i <= m; ++i) {
        const int j = i < m ? i + 1 : 1;
        UM += std::hypot(PY(j) - PY(i), PZ(j) - PZ(i));
    }
    YPSI(PY, PZ, m + 1, 0);
    const float F = QUER.F;
    // An area below a millionth of the squared perimeter is a sliver without torsional stiffness.
    if (std::fabs(F) <= 1.0E-6f * UM * UM) return false;
    if (F < 0.0f) {
        for (int i = 1, j = m; i < j; ++i, --j) {
            std::swap(PY(i), PY(j));
            std::swap(PZ(i), PZ(j));
        }
    }
    return true;
}

// Side table of the subdivision: number, length, strips, strip width.
void write_side_table(Vec<const float> SL, Vec<const float> STR, int N) {
    for (int i = 1; i <= N; ++i)
        recio::write(EINAUS.NDA, "(I8, F11.4, I9, F15.5)", i, SL(i), TEIL.KK(i), STR(i));
}

// The potential method on the cleaned polygon PY, PZ(1..KOOR NN).
void solve_cleaned(FVec<float, 16>& PY, FVec<float, 16>& PZ, bool tell) {
    Koor& k = KOOR;
    Tost& t = TOST;
    const int NN = k.NN;

    // Centroid and moments about it, in the section frame.
    YPSI(PY, PZ, NN + 1, 1);
    const float F = QUER.F;
    t.XST = QUER.X1 / F;
    t.YST = QUER.Y1 / F;
    const float AIXS = QUER.Y2 - F * t.YST * t.YST;
    const float AIYS = QUER.X2 - F * t.XST * t.XST;
    const float AIXYS = QUER.X1Y1 - F * t.XST * t.YST;

    // Principal-axis angle; nearly equal principal moments leave the direction to the product moment.
    if (std::fabs(AIYS / AIXS - 1.0f) <= 0.01f) {
        t.PHIT = (AIXYS == 0.0f) ? 0.0f : SIGN(STEU.PI / 4.0f, AIXYS);
    } else {
        t.PHIT = 0.5f * std::atan(2.0f * AIXYS / (AIYS - AIXS));
    }

    // The polygon in its principal axes; QUER keeps the principal-axis moments for the solution.
    KOTR(PY, PZ, k.X, k.Y, NN, t.PHIT, t.XST, t.YST);
    YPSI(k.X, k.Y, NN + 1, 1);

    // A rectangle or a thin plate by its closed form, any other polygon by the potential method.
    float IT = 0.0f, XM = 0.0f, YM = 0.0f;
    const PlateForm form = closed_form_plate(k.X, k.Y, NN, IT, XM, YM);
    if (form != PlateForm::None) {
        t.XM = XM;
        t.YM = YM;
        t.TWS = IT;
        t.TWM = IT;
    } else {
        TEILEN();
        if (calculation_aborted()) return;
        LOESEN(tell);
    }

    const bool report = STEU.LZA >= 4;
    if (report) {
        recio::write(EINAUS.NDA,
                     "(/ 6X 'Lage Hauptachsensystem' / 6X 22('-') /"
                     " 6X 'Schwerpunkt' 5X 'yS =' F12.7 '     zS =' F12.7 /"
                     " 6X 'Winkel' 10X 'Phi =' F12.7 ' =' F12.7 /)",
                     t.XST, input_z(t.YST), t.PHIT, t.PHIT * 180.0f / STEU.PI);
        if (form == PlateForm::Rectangle)
            recio::write(EINAUS.NDA,
                         "(6X 'Rechteck: Torsionswert aus der Reihenentwicklung   IT =' 1P E12.5 /)", IT);
        if (form == PlateForm::ThinPlate)
            recio::write(EINAUS.NDA,
                         "(6X 'dünne Platte: Torsionswert aus dem Integral t^3/3 ds   IT =' 1P E12.5 /)", IT);
    }

    // Only a solved polygon moves the shear centre back into the section frame.
    if (t.TWM > 0.0f) {
        KOTR_1(t.XM, t.YM, t.XME, t.YME, -t.PHIT, 0.0f, 0.0f);
        if (report) {
            recio::write(EINAUS.NDA,
                         "(6X 'Schubmittelpunkt     yM =' F12.7 '     zM =' F12.7 /"
                         " 6X 'um Phi rückgedreht   yM =' F12.7 '     zM =' F12.7 //)",
                         t.XM, t.YM, t.XME, t.YME);
        }
        t.XME += t.XST;
        t.YME += t.YST;
    }
}

}  // namespace

void TORPOT(bool tell) {
    Koor& k = KOOR;
    FVec<float, 16> PY, PZ;
    int NN = 0;
    if (!clean_polygon(PY, PZ, NN)) {
        failed_solution();
        return;
    }
    // The subdivision and the solution work on the cleaned polygon; the caller's list stays as it was.
    const int NN0 = k.NN;
    k.NN = NN;
    solve_cleaned(PY, PZ, tell);
    k.NN = NN0;
}

void TEILEN() {
    Koor& k = KOOR;
    Rawe& r = RAWE;
    Teil& tl = TEIL;
    const int N = k.NN;
    FVec<float, 15> SL, STR, P, Q;

    // Close the polygon twice.
    k.X(N + 1) = k.X(1);
    k.Y(N + 1) = k.Y(1);
    k.X(N + 2) = k.X(2);
    k.Y(N + 2) = k.Y(2);

    float UM = 0.0f;
    for (int i = 1; i <= N; ++i) {
        SL(i) = std::sqrt((k.X(i + 1) - k.X(i)) * (k.X(i + 1) - k.X(i)) +
                          (k.Y(i + 1) - k.Y(i)) * (k.Y(i + 1) - k.Y(i)));
        UM += SL(i);
    }

    // Target strip count: the first of 60, 70, 80, 90 that gives a whole number of metres per strip.
    int K = tl.KK(16);
    for (int IK = tl.KK(16); IK <= tl.KK(16) + 30; IK += 10) {
        const float per_strip = UM / static_cast<float>(IK);
        if (per_strip == AINT(per_strip)) {
            K = IK;
            break;
        }
    }

    // Strips per side: at least two per side, at most KMAX in all, widths within 20 % of each other.
    float DS = UM / static_cast<float>(K);
    int ISK = 0;
    for (;;) {
        ISK = 0;
        bool raised = false;
        for (int i = 1; i <= N; ++i) {
            const float AK = SL(i) / DS;
            int KS = INT(AK);
            if (AK - static_cast<float>(KS) > 0.5f) KS += 1;
            if (KS < 2) {
                if (K < 90) {
                    K += 10;
                    DS = UM / static_cast<float>(K);
                    raised = true;
                    break;
                }
                KS = 2;
            }
            STR(i) = SL(i) / static_cast<float>(KS);
            tl.KK(i) = KS;
            ISK += KS;
        }
        if (raised) continue;

        const int T = ISK + N + N / 2;
        if (T < tl.KMAX) {
            float SMA = 0.0f, SMI = 0.0f;
            int IMA = 0, IMI = 0;
            MIMA(STR, N, SMA, SMI, IMA, IMI);
            if ((SMA - SMI) / SMA > 0.2f) {
                // Refine on the side with the most strips (of equal counts the longer one).
                int KKMAX = tl.KK(1);
                float SLMAX = SL(1);
                for (int i = 2; i <= N; ++i) {
                    if (tl.KK(i) > KKMAX || (tl.KK(i) == KKMAX && SL(i) > SLMAX)) {
                        KKMAX = tl.KK(i);
                        SLMAX = SL(i);
                    }
                }
                DS = SLMAX / static_cast<float>(KKMAX + 2);
                continue;
            }
        } else if (T > tl.KMAX && ISK > tl.KMAX) {
            recio::write(EINAUS.NDA,
                         "(// 14X '***** Abbruch im UP TEILEN *****' /"
                         " 6X 'DIMENSIONIERUNG FÜR KONTURUNTERTEILUNG ZU KLEIN' /"
                         " 6X 'VORGESEHEN = 99, VORHANDEN =' I4 /"
                         " 6X 'SEITEN' 5X 'UNTER' 4X 'STREIFEN' /"
                         " 8X 'NR' 6X 'LÄNGE' 2X 'TEILUNG' 7X 'BREITE')",
                         ISK);
            write_side_table(SL, STR, N);
            abort_calculation();
            return;
        }
        break;
    }

    // Offset contour at one hundredth of the mean strip width, on the outer side of every side.
    const float D = 0.01f * UM / static_cast<float>(ISK);
    for (int J = 2; J <= N + 1; ++J) {
        const int I = J - 1, KN = J + 1;
        const float WA = std::atan2(k.Y(KN) - k.Y(J), k.X(KN) - k.X(J));
        const float DWA = std::atan2(k.Y(J) - k.Y(I), k.X(J) - k.X(I));
        const float DIV =
            k.X(I) * (k.Y(J) - k.Y(KN)) + k.X(J) * (k.Y(KN) - k.Y(I)) + k.X(KN) * (k.Y(I) - k.Y(J));
        // Collinear corners (no bend, or a bend lost in rounding) take the offset normal to the side.
        if (WA == DWA || DIV == 0.0f) {
            P(J) = k.X(J) + D * std::sin(WA);
            Q(J) = k.Y(J) - D * std::cos(WA);
        } else {
            const float DXI = k.X(J) - k.X(I), DYI = k.Y(J) - k.Y(I);
            const float DXK = k.X(KN) - k.X(J), DYK = k.Y(KN) - k.Y(J);
            const float WI = std::sqrt(DXI * DXI + DYI * DYI);
            const float WK = std::sqrt(DXK * DXK + DYK * DYK);
            Q(J) = (k.Y(J) * DIV + D * (DYI * WK - DYK * WI)) / DIV;
            P(J) = (k.X(J) * DIV + D * (DXI * WK - DXK * WI)) / DIV;
        }
    }
    P(1) = P(N + 1);
    Q(1) = Q(N + 1);

    // Strips side by side with their collocation points and the boundary values of the shear-centre
    // problem: CX and CY are the running contour integrals of z^2 dy and y^2 dz from corner 1.
    r.M = 0;
    float CX = 0.0f, CY = 0.0f;
    r.RWX = 0.0f;
    r.RWY = 0.0f;
    for (int i = 1; i <= N; ++i) {
        const float yi = k.X(i), zi = k.Y(i);
        const float DX = k.X(i + 1) - yi, DY = k.Y(i + 1) - zi;
        const float DXJ = P(i + 1) - P(i), DYJ = Q(i + 1) - Q(i);
        const float KS = static_cast<float>(tl.KK(i));
        const float DELTA = DX / KS, TETA = DY / KS, DELJ = DXJ / KS, TETJ = DYJ / KS;
        const float BRM = std::sqrt(DELJ * DELJ + TETJ * TETJ);
        const float RR = std::sqrt(DXJ * DXJ + DYJ * DYJ);
        const float CA = DXJ / RR, SA = DYJ / RR;
        float XR = 0.5f * DELTA, YR = 0.5f * TETA;
        for (int j = 1; j <= tl.KK(i); ++j) {
            r.M += 1;
            const int m = r.M;
            r.SA(m) = SA;
            r.CA(m) = CA;
            r.BR(m) = BRM;
            r.UR(m) = yi + XR;
            r.VR(m) = zi + YR;
            const float half = static_cast<float>(j) - 0.5f;
            r.UL(m) = P(i) + half * DELJ;
            r.VL(m) = Q(i) + half * TETJ;
            r.RY(m) = -YR * (XR * XR / 3.0f + yi * yi + yi * XR) - CY;
            r.RX(m) = -XR * (YR * YR / 3.0f + zi * zi + zi * YR) - CX;
            XR += DELTA;
            YR += TETA;
        }
        const float DXY = yi * k.Y(i + 1) - zi * k.X(i + 1);
        r.RWX -= DXY * (CX + DX * (DY * DY / 12.0f + DY * zi / 3.0f + zi * zi / 2.0f));
        r.RWY -= DXY * (CY + DY * (DX * DX / 12.0f + DX * yi / 3.0f + yi * yi / 2.0f));
        CY += DY * (DX * DX / 3.0f + yi * yi + DX * yi);
        CX += DX * (DY * DY / 3.0f + zi * zi + DY * zi);
    }

    if (STEU.LZA >= 4) {
        // A new printer page of its own, outside the page budget of the report.
        recio::write(EINAUS.NDA, "('1')");
        recio::write(EINAUS.NDA,
                     "(6X 'ZWISCHENWERTE FÜR TORSIONSBERECHNUNGEN' / 6X 38('=') //"
                     " 6X 'Konturunterteilung' / 6X 18('-') /"
                     " 6X 'Seiten' 5X 'Unter' 4X 'Streifen' /"
                     " 8X 'NR' 6X 'länge' 2X 'teilung' 7X 'breite')");
        write_side_table(SL, STR, N);
        if (STEU.LZA >= 5) {
            recio::write(EINAUS.NDA,
                         "(/ 6X 'Randwerte für Schubmittelpunkt' / 6X 30('-') /"
                         " 15X 'vR' 9X 'wR' 10X 'PHIRy' 10X 'PHIRz')");
            for (int m = 1; m <= r.M; ++m)
                recio::write(EINAUS.NDA, "(I4, 2F11.5, 2E15.5)", m, r.UR(m), r.VR(m), r.RX(m), r.RY(m));
        }
    }
}

}  // namespace talvor
