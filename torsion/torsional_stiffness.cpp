#include "torsion/torsional_stiffness.h"

#include <cmath>
#include <string_view>

#include "frame/girder_origin.h"
#include "frame/polygon_moments.h"
#include "frame/records.h"
#include "frame/report_frame.h"
#include "materials/records.h"
#include "platform/record_io.h"
#include "section/records.h"
#include "torsion/plate_values.h"
#include "torsion/records.h"
#include "torsion/regular_contours.h"

namespace talvor {

namespace {

// The first and the second moment of a polygon about the horizontal axis of the input system, which the
// girder's own axes lie ZBEZ.ZO below (parallel axes); F, Y1, Y2 are its area and its first and second
// moment about its own axis. Both the moments as they are for a girder whose top lies at z = 0.
float about_input_axis(float F, float Y1) {
    const double ZO = ZBEZ.ZO;
    return ZO == 0.0 ? Y1 : static_cast<float>(static_cast<double>(Y1) + ZO * static_cast<double>(F));
}
float about_input_axis(float F, float Y1, float Y2) {
    const double ZO = ZBEZ.ZO;
    if (ZO == 0.0) return Y2;
    return static_cast<float>(static_cast<double>(Y2) + 2.0 * ZO * static_cast<double>(Y1) +
                              ZO * ZO * static_cast<double>(F));
}

// Weighted mean sum(v_k * w_k) / sum(w_k) into target unless the weights sum to 0.
bool weighted_mean(const float (&v)[3], const float (&w)[3], float& target) {
    float num = 0.0f, den = 0.0f;
    for (int k = 0; k < 3; ++k) {
        num += v[k] * w[k];
        den += w[k];
    }
    if (den == 0.0f) return false;
    target = num / den;
    return true;
}

void write_moments(float Iy, float Iz, float EIy, float EIz) {
    recio::write(EINAUS.NDA,
                 "(6X '- Trägheitsmomente und Steifigkeiten' / 8X 'Iy=' 1P E12.5 '    Iz=' E12.5 /"
                 " 8X 'EIy=' E12.5 '   EIz=' E12.5)",
                 Iy, Iz, EIy, EIz);
}

// Shear centre of the whole section into TOST: the horizontal ordinate of the plate centres weighted by
// the moments about the horizontal axis, the vertical by those about the vertical axis; about the plates'
// own centroids (IXS, IYS: XM, YM) and about the section axes (IX, IY: XME, YME). With the report on, the
// lines of the layout. Returns whether YM was formed (its weights do not sum to 0).
bool whole_shear_centre(const float (&XMK)[3], const float (&YMK)[3], const float (&IXS)[3],
                        const float (&IYS)[3], const float (&IX)[3], const float (&IY)[3], bool report,
                        std::string_view layout) {
    Tost& t = TOST;
    weighted_mean(XMK, IXS, t.XM);
    const bool formed = weighted_mean(YMK, IYS, t.YM);
    weighted_mean(XMK, IX, t.XME);
    weighted_mean(YMK, IY, t.YME);
    if (report) recio::write(EINAUS.NDA, layout, t.XME, input_z(t.YME), t.XM, input_z(t.YM));
    return formed;
}

// Whether the polygon X, Y(1..N) has an area: more than a millionth of its squared perimeter, the bound
// below which the potential method takes a polygon for a sliver.
bool has_area(Vec<const float> X, Vec<const float> Y, int N) {
    float twice = 0.0f, UM = 0.0f;
    for (int i = 1; i <= N; ++i) {
        const int j = i < N ? i + 1 : 1;
        twice += X(i) * Y(j) - X(j) * Y(i);
        UM += std::hypot(X(j) - X(i), Y(j) - Y(i));
    }
    return N >= 3 && std::fabs(0.5f * twice) > 1.0E-6f * UM * UM;
}

}  // namespace

float plate_stiffness_modulus(float ET) {
    return std::fmax(ET, 0.0f);
}

bool SCHUB_MP(int LR) {
    const bool report = STEU.LZA >= 3;
    float TIX[3] = {}, TIY[3] = {}, TIXS[3] = {}, TIYS[3] = {};
    float ETIX[3] = {}, ETIY[3] = {}, ETIXS[3] = {}, ETIYS[3] = {};
    float XMK[3] = {}, YMK[3] = {};

    if (report) {
        SEITNR();
        recio::write(EINAUS.NDA, "(/ 6X '******* Schubmittelpunkt des Gesamtquerschnitts *******')");
        if (LR == 1)
            recio::write(EINAUS.NDA, "(6X 'Berechnung mit Tangentenmoduln')");
        else
            recio::write(EINAUS.NDA, "(6X 'Berechnung ohne E-Modul')");
    }

    for (int k = 1; k <= 3; ++k) {
        PlateRef p = plate(k);
        const int i = k - 1;
        XMK[i] = p.XM;
        YMK[i] = p.YM;
        if (p.ES == 0.0f || p.ZN == 0.0f) continue;
        // A plate past the peak of its law (a mean tangent modulus of 0 or below) takes no share of the
        // lateral shear: the shear centre stays a mean of the plate shear centres with weights of 0 or more.
        const float EMOD = LR == 1 ? plate_stiffness_modulus(p.ET) : 1.0f;
        const int NN = static_cast<int>(p.ZN);
        KOOR.NN = NN;
        for (int c = 1; c <= NN; ++c) {
            KOOR.XX(c) = p.XZ(c);
            KOOR.YY(c) = p.YZ(c);
        }
        YPSI(KOOR.XX, KOOR.YY, NN + 1, 1);
        const Quer q = QUER;
        // A plate polygon without area (a bottom bulb of no height) has no centroid and weighs nothing.
        if (q.F == 0.0f) continue;
        const float yS = q.X1 / q.F, zS = q.Y1 / q.F;
        // About the horizontal axis of the input system: it weighs only the shear centre printed about the
        // input axes.
        TIX[i] = about_input_axis(q.F, q.Y1, q.Y2);
        TIY[i] = q.X2;
        TIXS[i] = q.Y2 - q.F * zS * zS;
        TIYS[i] = q.X2 - q.F * yS * yS;
        ETIX[i] = EMOD * TIX[i];
        ETIY[i] = EMOD * TIY[i];
        ETIXS[i] = EMOD * TIXS[i];
        ETIYS[i] = EMOD * TIYS[i];

        if (report) {
            const int NDA = EINAUS.NDA;
            if (k == 1 && KOTO.NB >= 8)
                recio::write(NDA, "(/ 6X '>>> für Oberflansch: E-Modul=' 1P E12.5)", EMOD);
            else if (k == 1)
                recio::write(NDA, "(/ 6X '>>> für Druckzone: E-Modul=' 1P E12.5)", EMOD);
            else if (k == 2)
                recio::write(NDA, "(/ 6X '>>> für Steg: E-Modul=' 1P E12.5)", EMOD);
            else
                recio::write(NDA, "(/ 6X '>>> für Unterflansch: E-Modul=' 1P E12.5)", EMOD);
            if (LR == 1 && EMOD != p.ET)
                recio::write(NDA, "(8X 'Tangentenmodul=' 1P E12.5 ' <= 0: ohne Anteil')", p.ET);
            recio::write(
                NDA, "(6X '- Koordinaten SMP im Eingabe-Koordinatensystem' / 8X 'yM=' F8.4 3X 'zM=' F8.4)",
                p.XM, input_z(p.YM));
            FVec<double, 15> zInput;
            for (int c = 1; c <= NN + 1; ++c) zInput(c) = input_z(KOOR.YY(c));
            recio::write(NDA, "(6X '- Betondruckzone (Eingabe-Koordinatensystem)')");
            recio::write(NDA, "(8X 'y=' 10F8.4 / (10X 10F8.4))", recio::each(KOOR.XX.view().first(NN + 1)));
            recio::write(NDA, "(8X 'z=' 10F8.4 / (10X 10F8.4))", recio::each(zInput.view().first(NN + 1)));
            recio::write(NDA,
                         "(6X '- bezogen auf Eingabeachsen' / 6X '- Fläche und stat. Momente' /"
                         " 8X 'A=' 1P E12.5 '  Sz=' E12.5 '  Sy=' E12.5)",
                         q.F, q.X1, about_input_axis(q.F, q.Y1));
            recio::write(NDA, "(8X 'Schwerpunkt   yS=' F8.4 3X 'zS=' F8.4)", yS, input_z(zS));
            write_moments(TIX[i], TIY[i], ETIX[i], ETIY[i]);
            recio::write(NDA, "(6X '- bezogen auf Schwerpunkt Einzelquerschnitt')");
            write_moments(TIXS[i], TIYS[i], ETIXS[i], ETIYS[i]);
        }
    }

    // With the moments of inertia, and with the stiffnesses when the tangent moduli are in use.
    const bool formed = whole_shear_centre(XMK, YMK, TIXS, TIYS, TIX, TIY, report,
                                           "(/ 6X 'SMP Gesamtquerschnitt mit Trägheitsmomenten:' /"
                                           " 6X 'bez. auf Eingabe-Achsen    yM=' F8.4 '  zM=' F8.4 /"
                                           " 6X 'bez. auf Einzel-Schwerp.   yM=' F8.4 '  zM=' F8.4)");
    if (LR != 1) return formed;
    whole_shear_centre(XMK, YMK, ETIXS, ETIYS, ETIX, ETIY, report,
                       "(/ 6X 'SMP Gesamtquerschnitt mit Steifigkeiten:' /"
                       " 6X 'bez. auf Eingabe-Achsen    yM=' F8.4 '  zM=' F8.4 /"
                       " 6X 'bez. auf Einzel-Schwerp.   yM=' F8.4 '  zM=' F8.4 ' <***')");
    if (report) EINAUS.KSU = EINAUS.KSGR;
    return formed;
}

bool TORSION_PT(int LZU, int LUMK, Vec<const float> XB, Vec<const float> YB, Vec<const float> XD,
                Vec<const float> YD, float XST, float YST, float PHIT, float& YMH, float& GIDM) {
    Towe& w = TOWE;
    Tost& t = TOST;
    STEU.KPNR = 0;  // no cached flange plate yet
    const int NB0 = DIMS.NB;
    w.ES1 = w.ES2 = w.ES3 = 0.0f;
    w.ET1 = w.ET2 = w.ET3 = 0.0f;
    w.EO1 = w.EO2 = w.EO3 = 0.0f;
    w.EU1 = w.EU2 = w.EU3 = 0.0f;
    // A plate whose moduli this call evaluates but whose polygon it does not store (an inaccurate plate
    // before an error or failure block) must not enter the shear centre with another section's polygon.
    w.ZN1 = w.ZN2 = w.ZN3 = 0.0f;
    t.TW1 = t.TW2 = t.TW3 = 0.0f;
    t.XST = XST;
    t.YST = YST;
    t.PHIT = PHIT;

    int KTW = 0;
    TORWID_0(LZU, LUMK, KTW, XB, YB, XD, YD);
    if (calculation_aborted()) return false;
    if (KTW == 1) {
        // A compression body with area whose plates did not all get their torsion constant has no known
        // torsional stiffness (zero would be wrong, and unsafe): the state fails. Only a body without area
        // has none.
        // A body without area: the section carries no moment of its concrete and has no torsional
        // stiffness. Its shear centre is undefined; it is taken at the centroid (zM = 0), which adds no term
        // of its own to the girder's energy. The 0 it once was is the girder's top in its own axes, a shear
        // centre above the centroid by the depth of the centroid, whose Wagner term -2 zM My would stiffen
        // the row.
        if (has_area(XD, YD, DIMS.ND)) return false;
        GIDM = 0.0f;
        YMH = YST;
        return true;
    }

    bool formed = false;
    if (LZU == 1) {
        formed = SCHUB_MP(0);
        GIDM = WERK.EB * (t.TW1 + t.TW2 + t.TW3) / (2.0f * STEU.QDZ + 2.0f);
    } else {
        formed = SCHUB_MP(NB0 >= 8 ? 1 : 0);
        // A plate past the peak of its law adds no torsional stiffness: a negative shear modulus is no
        // state of a material, and a plate that has softened so far transfers no added shear.
        GIDM = (t.TW1 * plate_stiffness_modulus(w.ET1) + t.TW2 * plate_stiffness_modulus(w.ET2) +
                t.TW3 * plate_stiffness_modulus(w.ET3)) /
               (2.0f * STEU.QDZ + 2.0f);
    }
    // The weighting by the plates' second moments alone (the first of SCHUB_MP's two) forms the shear
    // centre wherever a plate has a polygon with area, so that a section whose plates are all past the peak
    // of the law (no plate taking part with its tangent modulus) keeps the geometric shear centre of its
    // compression body. Without any such plate it is undefined, and taken at the centroid as above.
    YMH = formed ? t.YM : YST;
    return true;
}

}  // namespace talvor
