#include "plots/strain_diagram.h"

#include <algorithm>
#include <cmath>

#include "frame/records.h"
#include "platform/intrinsics.h"
#include "plots/plot_layout.h"
#include "section/records.h"

namespace talvor {

namespace {

float distance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// Series styles: the neutral axis orange and dashed, the strain polygons orange and solid, the
// compression-edge and tension lines of the three-series form orange and dashed, the moment vector grey
// and dash-dot with small filled circles at its ends.
const graphics::SeriesStyle AXIS{ORANGE, 3, 1, graphics::Link::Straight, 0, 0};
const graphics::SeriesStyle POLYGON{ORANGE, 2, 0, graphics::Link::Straight, 0, 0};
const graphics::SeriesStyle EDGE_LINE{ORANGE, 2, 1, graphics::Link::Straight, 0, 0};
const graphics::SeriesStyle VECTOR{GREY, 2, 3, graphics::Link::Straight, 11, 1};

// The points of one series, in section coordinates.
struct Points {
    FVec<float, 6> X, Y;
    int n = 0;
    Points& operator()(float x, float y) {
        ++n;
        X(n) = x;
        Y(n) = y;
        return *this;
    }
};

// Adds the points as the next series unless one of them is not finite: a degenerate state loses that
// series, never the picture.
void add_finite(SectionPicture& P, const Points& p, const graphics::SeriesStyle& style) {
    for (int i = 1; i <= p.n; ++i)
        if (!std::isfinite(p.X(i)) || !std::isfinite(p.Y(i))) return;
    add_series(P, p.X, p.Y, p.n, style);
}

}  // namespace

float strain_scale(float RD, float RZ) {
    const float S = 500.0f * (std::fabs(RD) + std::fabs(RZ));
    if (S <= 1.5f) return 100.0f;
    if (S <= 2.5f) return 80.0f;
    return 50.0f;
}

int strain_layout(float YDIF, float BETA) {
    if (BETA > STEU.PI / 2.0f) YDIF = -YDIF;
    // 100 YDIF >= 1 is the whole number of 100 YDIF being at least 1, without converting a difference
    // that an almost horizontal neutral axis makes huge.
    return BETA != 0.0f && YDIF > 0.0f && 100.0f * YDIF >= 1.0f ? 1 : 0;
}

StrainConstruction strain_construction(const SectionPicture& P, const SectionSets& S, int ND) {
    StrainConstruction c;
    const float RD = VERF.RD, RZ = VERF.RZ;
    const float ARD = std::fabs(RD), ARZ = std::fabs(RZ);
    // An irregular outline, the input picture, or a state without strain (and so without a neutral axis).
    if (P.NDHN < 0 || ND == 0 || (ARD == 0.0f && ARZ == 0.0f)) return c;

    const float PI = STEU.PI;
    const float ALFA = ALDI.ALF_PL;
    const float X_MAX = P.X_MAX;

    // Uniaxial scales: the larger edge strain is drawn 0.9 X_MAX long.
    if (ARD <= ARZ) {
        c.RZPL = 0.9f * X_MAX;
        c.RDPL = c.RZPL * ARD / ARZ;
    } else {
        c.RDPL = 0.9f * X_MAX;
        c.RZPL = c.RDPL * ARZ / ARD;
    }
    c.X0PL = std::max(P.XDMA, 0.75f * X_MAX);

    // Uniaxial bending: the moment vector lies exactly at 0 or exactly at the program's 4-byte pi.
    if (ALFA == 0.0f || ALFA == PI) {
        const int IMAXFY = IDEX.IMAXFY, IMAXVY = IDEX.IMAXVY;
        c.axis = true;
        c.XNL(1) = -c.X0PL;
        c.XNL(2) = c.X0PL;
        if (ALFA == 0.0f) {
            // Compression at the top: the axis at the lower edge of the compression body, the tension
            // strain at the lowest bar or tendon. A section with neither has its tension strain at the
            // bottom edge of the outline.
            c.form = StrainForm::Sagging;
            c.YNL(1) = c.YNL(2) = P.YDMA;
            c.YRZ = IMAXFY == 0 && IMAXVY == 0 ? P.YBMA : std::max(P.YFMX, P.YVMX);
        } else {
            // Compression at the bottom: the axis at the upper edge of the compression body, the tension
            // strain at the higher of the extreme bar and the extreme tendon. A kind the section lacks
            // has the index 0 and does not count; with neither, the tension strain lies at the far edge
            // from the compression, the top of the outline.
            c.form = StrainForm::Hogging;
            c.YNL(1) = c.YNL(2) = P.YDMI;
            if (IMAXFY > 0 && IMAXVY > 0)
                c.YRZ = std::min(S.YF(IMAXFY), S.YV(IMAXVY));
            else if (IMAXFY > 0)
                c.YRZ = S.YF(IMAXFY);
            else if (IMAXVY > 0)
                c.YRZ = S.YV(IMAXVY);
            else
                c.YRZ = P.YBMI;
        }
        return c;
    }

    // Biaxial bending. The neutral axis is the line z cos(BETA) - y sin(BETA) = DY; lines parallel to it
    // rise by tan(BETA) per unit of y.
    const float BETA = VERF.BETA, DY = VERF.DY;
    const float SB = std::sin(BETA), CB = std::cos(BETA), TB = std::tan(BETA);
    const bool flat = BETA == 0.0f;
    const float HDRU = IDEX.R, HZUG = P.HZUG;

    // Where the neutral axis meets the top (z = 0) and the bottom (z = YBMA) of the outline. A horizontal
    // axis meets neither edge: it is drawn at its depth DY across the width of the uniaxial axis.
    c.axis = true;
    if (!flat) {
        c.DX0 = DY / SB;
        c.DX3 = P.YBMA / TB - c.DX0;
        c.XNL(1) = -c.DX0;
        c.YNL(1) = 0.0f;
        c.XNL(2) = c.DX3;
        c.YNL(2) = P.YBMA;
    } else {
        c.XNL(1) = -c.X0PL;
        c.XNL(2) = c.X0PL;
        c.YNL(1) = c.YNL(2) = DY;
    }
    // Without an outermost tension reinforcement there is no tension line to lay the strain on, and
    // without a compression edge strain no ratio of the edge strains: the neutral axis stands alone.
    if (IDEX.NZUG < 1 || RD == 0.0f) return c;

    FVec<float, 5>&XDR = c.XDR, &YDR = c.YDR, &XZG = c.XZG, &YZG = c.YZG;
    // Compression side: the compression-edge line through the corner of largest compression, to the
    // right end of the x range, and on to its left end.
    XDR(1) = S.XBM(IDEX.NDRK);
    YDR(1) = S.YBM(IDEX.NDRK);
    const float DX4 = X_MAX - XDR(1);
    const float DY4 = DX4 * TB;
    XDR(2) = X_MAX;
    YDR(2) = YDR(1) + DY4;
    XDR(3) = -X_MAX;
    YDR(3) = YDR(2) + (flat ? 0.0f : 2.0f * X_MAX / TB);
    c.DL12 = distance(XDR(1), YDR(1), XDR(2), YDR(2));

    // Tension side: the tension line through the outermost tension reinforcement (a tendon for KKVF = 0,
    // else a bar), to the left end of the x range, and on to its right end; XZG4 lies on the neutral
    // axis, HZUG across from the left end toward the compression side.
    if (IDEX.KKVF == 0) {
        XZG(1) = S.XV(IDEX.NZUG);
        YZG(1) = S.YV(IDEX.NZUG);
    } else {
        XZG(1) = S.XF(IDEX.NZUG);
        YZG(1) = S.YF(IDEX.NZUG);
    }
    const float DY6 = (X_MAX + XZG(1)) * TB;
    XZG(2) = -X_MAX;
    YZG(2) = YZG(1) - DY6;
    c.ZL12 = distance(XZG(1), YZG(1), XZG(2), YZG(2));
    XZG(3) = X_MAX;
    YZG(3) = YZG(2) - (flat ? 0.0f : 2.0f * X_MAX / TB);
    XZG(4) = XZG(2) + HZUG * SB;
    YZG(4) = YZG(2) - HZUG * CB;
    XZG(5) = 0.0f;
    YZG(5) = 0.0f;

    // Layout: through the section when the compression-edge line lies clearly above the tension line at
    // the left end, else beside it.
    c.YDIF = YDR(3) - YZG(2);
    c.JPLO = strain_layout(c.YDIF, BETA);
    if (BETA > PI / 2.0f) c.YDIF = -c.YDIF;
    c.LL12 = NINT_SAT(100.0f * (c.ZL12 - c.DL12));

    // Reference point on the neutral axis: at mid-height for a steep axis (|tan(BETA)| of 9.5 or more),
    // else between the two lines, else from the depth of the compression body.
    if (NINT_SAT(std::fabs(TB)) >= 10) {
        c.YBEZ = P.YBMI + 0.5f * P.YQHH;
    } else if (c.YDIF <= 1.0f && static_cast<double>(NINT_SAT(100.0f * std::fabs(c.YDIF))) <=
                                     2.0 * static_cast<double>(c.LL12)) {
        c.YBEZ = (YDR(2) + YDR(3) + YZG(2) + YZG(3)) / 4.0f;
    } else {
        c.YBEZ = (P.YDMA - P.YDMI) / 4.0f;
        const float YBEZ1 = (YDR(2) + YZG(2)) / 2.0f;
        if (YBEZ1 > 0.0f && YBEZ1 <= P.YQHH) c.YBEZ = c.YBEZ + YBEZ1 / 2.0f;
    }
    c.XBEZ = flat ? 0.0f : c.YBEZ / TB - c.DX0;

    // The edge of the outline the tension line runs to in the layout through the section: the top when
    // the outermost reinforcement lies below the reference level of the outline, else the bottom.
    c.DX7 = 0.0f;
    c.DY7 = YZG(1) > P.BYOG ? P.YBMI : P.YBMA;

    c.FAKD = strain_scale(RD, RZ);
    c.RDNEU = c.FAKD * ARD;
    c.RZNEU = c.FAKD * ARZ;

    const float DELTA = PI / 2.0f - BETA;
    const float SD = std::sin(DELTA), CD = std::cos(DELTA);
    if (c.JPLO != 1) {
        // Beside the section: XDR4 is the neutral axis straight across from the right end of the
        // compression-edge line.
        XDR(4) = XDR(2) - HDRU * SB;
        YDR(4) = YDR(2) + HDRU * CB;
        XDR(5) = 0.0f;
        YDR(5) = 0.0f;
    } else {
        // Through the section: the compression-edge line ends at the opposite edge of the outline, the
        // strains are laid off along both lines across from the reference point. (BETA is not 0 here.)
        const float DY5 = P.YBMA != 0.0f && std::fabs(YDR(1) / P.YBMA - 1.0f) <= 0.001f ? P.YBMI : P.YBMA;
        XDR(2) = XDR(1) + (DY5 - YDR(1)) / TB;
        YDR(2) = DY5;
        const auto lay_off = [&] {
            XDR(3) = c.XBEZ + HDRU * CD;
            YDR(3) = c.YBEZ - HDRU * SD;
            XDR(4) = XDR(3) - c.RDNEU * SD;
            YDR(4) = YDR(3) - c.RDNEU * CD;
            XZG(3) = c.XBEZ - HZUG * CD;
            YZG(3) = c.YBEZ + HZUG * SD;
            XZG(4) = XZG(3) + c.RZNEU * SD;
            YZG(4) = YZG(3) + c.RZNEU * CD;
        };
        lay_off();
        // A neutral axis of small tilt reaches the depth of the reference point only far beside the
        // section, and the diagram would be laid off outside the picture. It is then laid off across the
        // section: the line from the compression edge to the tension line, square to the neutral axis, has
        // its middle on the vertical axis of the section (a steep neutral axis: at mid-height of the
        // outline), and the larger edge strain is drawn 0.9 X_MAX long as in the diagram of uniaxial
        // bending.
        const auto outside = [&](float x) { return !(std::fabs(x) <= X_MAX); };
        if (outside(XDR(3)) || outside(XDR(4)) || outside(XZG(3)) || outside(XZG(4))) {
            const float half = 0.5f * (HDRU - HZUG);  // the middle of that line from the reference point
            if (std::fabs(TB) >= 1.0f) {
                c.YBEZ = P.YBMI + 0.5f * P.YQHH + half * CB;
                c.XBEZ = (c.YBEZ * CB - DY) / SB;
            } else {
                c.XBEZ = -half * SB;
                c.YBEZ = (DY + c.XBEZ * SB) / CB;
            }
            c.FAKD = 0.9f * X_MAX / std::max(ARD, ARZ);
            c.RDNEU = c.FAKD * ARD;
            c.RZNEU = c.FAKD * ARZ;
            lay_off();
            c.across = true;
        }
        XDR(5) = 0.0f;
        YDR(5) = 0.0f;
        c.DX7 = (c.DY7 - YZG(1)) / TB;
        XZG(2) = XZG(1) + c.DX7;
        YZG(2) = c.DY7;
        XZG(5) = 0.0f;
        YZG(5) = 0.0f;
    }

    // Closing points when the tension line is the longer one.
    if (c.ZL12 >= c.DL12) {
        const float XYPL = c.DL12 * ARZ / ARD;
        XDR(5) = XDR(1);
        YDR(5) = YDR(1);
        XZG(5) = XZG(2) + XYPL * CB;
        YZG(5) = YZG(2) + XYPL * SB;
    }

    // The single polygon, when the tension line ends at the reinforcement itself.
    if (c.DX7 == 0.0f && !c.across) {
        const float CC = (YDR(2) - YZG(3)) / 2.0f;
        const float HH = CC * CD * std::sin(PI / 2.0f - BETA);
        c.XDZ(2) = XDR(2) - HH;
        // YDZ2 is an offset from the level z = 0: the depth YDR1 of the corner is not added. It shifts
        // only the drawn polygon, never a result, and is kept as the picture has always shown it.
        c.YDZ(2) = (c.XDZ(2) - XDR(1)) * TB;
        c.RDNEU = distance(XDR(1), YDR(1), c.XDZ(2), c.YDZ(2));
        c.RZNEU = c.RDNEU * ARZ / ARD;
        c.XDZ(4) = XZG(2) + HH;
        c.YDZ(4) = YZG(2) + HH * TB;
        c.XDZ(5) = c.XDZ(4) + c.RZNEU * SD;
        c.YDZ(5) = c.YDZ(4) + c.RZNEU * CD;
    }

    // A diagram laid off across the section is the polygon between its two construction lines.
    if (c.across)
        c.form = StrainForm::ThreeSeries;
    else if (std::max(YDR(1), YDR(2)) < YZG(3))
        c.form = StrainForm::TwoPolygons;
    else if (c.DX7 == 0.0f && YDR(2) > YDR(1))
        c.form = StrainForm::SinglePolygon;
    else
        c.form = StrainForm::ThreeSeries;
    return c;
}

void neutral_axis_and_strains(SectionPicture& P, const SectionSets& S, int ND) {
    const StrainConstruction c = strain_construction(P, S, ND);
    if (c.axis) add_finite(P, Points{}(c.XNL(1), c.YNL(1))(c.XNL(2), c.YNL(2)), AXIS);
    if (c.form != StrainForm::None) P.NDHN = 1;

    const FVec<float, 5>&XDR = c.XDR, &YDR = c.YDR, &XZG = c.XZG, &YZG = c.YZG;
    switch (c.form) {
        case StrainForm::None:
            break;
        case StrainForm::Sagging:
            add_finite(P, Points{}(0.0f, P.YDMI)(-c.RDPL, P.YDMI)(c.RZPL, c.YRZ)(0.0f, c.YRZ)(0.0f, P.YDMI),
                       POLYGON);
            break;
        case StrainForm::Hogging:
            add_finite(P, Points{}(0.0f, P.YBMA)(-c.RDPL, P.YBMA)(c.RZPL, c.YRZ)(0.0f, c.YRZ)(0.0f, P.YBMA),
                       POLYGON);
            break;
        case StrainForm::TwoPolygons: {
            Points d, z;
            for (int i = 1; i <= 5; ++i) d(XDR(i), YDR(i));
            if (YDR(5) != YDR(1)) d(XDR(1), YDR(1));
            for (int i = 1; i <= 5; ++i) z(XZG(i), YZG(i));
            if (YZG(5) != YZG(1)) z(XZG(1), YZG(1));
            add_finite(P, d, POLYGON);
            add_finite(P, z, POLYGON);
            break;
        }
        case StrainForm::SinglePolygon:
            add_finite(P,
                       Points{}(c.XDZ(2), c.YDZ(2))(c.XDZ(4), c.YDZ(4))(XZG(1), YZG(1))(c.XDZ(5), c.YDZ(5))(
                           XDR(1), YDR(1))(c.XDZ(2), c.YDZ(2)),
                       POLYGON);
            break;
        case StrainForm::ThreeSeries:
            add_finite(P, Points{}(XDR(1), YDR(1))(XDR(2), YDR(2)), EDGE_LINE);
            add_finite(P, Points{}(XZG(1), YZG(1))(XZG(2), YZG(2)), EDGE_LINE);
            add_finite(
                P, Points{}(XDR(4), YDR(4))(XDR(3), YDR(3))(XZG(3), YZG(3))(XZG(4), YZG(4))(XDR(4), YDR(4)),
                POLYGON);
            break;
    }

    // The moment vector, in both pictures: only into a free slot, and with every slot used the legend must
    // not announce it either.
    const float ALFA = ALDI.ALF_PL;
    if (P.ISET >= P.LDIM) {
        ALDI.ALF_PL = 0.0f;
    } else if (ALFA > 0.0f) {
        add_finite(P, Points{}(0.0f, 0.0f)(P.XVKM * std::cos(ALFA), P.XVKM * std::sin(ALFA)), VECTOR);
    }
}

}  // namespace talvor
