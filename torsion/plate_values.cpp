/*
 * Reads and writes the values of torsion plates 1 to 3, which live in the shared records TOWE,
 * TOST and ALDI. plate() binds references to one plate's members, and every other function here
 * goes through it. plate_moduli takes the extreme strain ordinates of KOOR's current polygon and
 * hands them to EMSKTG for the edge strains and moduli. The store functions copy KOOR's polygon
 * and either a series constant or TORPOT's TOST results into the plate, so KOOR and TOST must
 * still hold that plate's polygon and solution. accurate and within_3_percent judge how closely
 * the two potential-method constants agree.
 */
#include "torsion/plate_values.h"

#include <cmath>

#include "frame/geometry_helpers.h"
#include "frame/records.h"
#include "materials/records.h"
#include "platform/intrinsics.h"
#include "section/records.h"
#include "torsion/records.h"

namespace talvor {

void EMSKTG(float RO, float RU, float& AO, float& AU, float& ESEK, float& ETAN) {
    const float AE = VERF.AE, DY = VERF.DY;
    const FVec<float, 4>& B = WERK.B;
    if (AE == 0.0f) {
        // A uniform strain: the whole plate at the strain of the state, the limit of the curved states.
        AO = AU = VERF.RD;
    } else {
        // Both edge strains are linear in the ordinate's distance from DY, so an edge lying on DY
        // gets zero strain.
        AO = AE * (RO - DY);
        AU = AE * (RU - DY);
        // The lower plate edge on the neutral axis carries no strain.
        if (DY != 0.0f && std::fabs(RU / DY - 1.0f) <= 0.001f) AU = 0.0f;
    }
    // A non-negative AO means the upper edge is not compressed, so the initial moduli are taken
    // whatever AU is.
    if (AO >= 0.0f) {
        ESEK = WERK.EB;
        ETAN = B(1);
    } else if (AU < 0.0f) {
        // Means of the secant and tangent moduli of the law at the two edges (of the edge values, not over
        // the plate: see the header).
        ESEK = B(1) +
               (B(2) * (AO + AU) + B(3) * (AO * AO + AU * AU) + B(4) * (AO * AO * AO + AU * AU * AU)) / 2.0f;
        // ETAN uses the derivative coefficients 2, 3 and 4 of the same quartic whose secant ESEK
        // evaluates.
        ETAN = B(1) + (2.0f * B(2) * (AO + AU) + 3.0f * B(3) * (AO * AO + AU * AU) +
                       4.0f * B(4) * (AO * AO * AO + AU * AU * AU)) /
                          2.0f;
    } else {
        // The lower edge taken at zero strain.
        ESEK = B(1) + (B(2) * AO + B(3) * AO * AO + B(4) * AO * AO * AO) / 2.0f;
        ETAN = B(1) + (2.0f * B(2) * AO + 3.0f * B(3) * AO * AO + 4.0f * B(4) * AO * AO * AO) / 2.0f;
    }
}

PlateRef plate(int k) {
    Towe& w = TOWE;
    Tost& t = TOST;
    Aldi& a = ALDI;
    switch (k) {
        case 1:
            return {w.ES1, w.ET1, w.EO1, w.EU1, w.XM1, w.YM1, w.TWS1, w.TWM1, w.ZN1, t.TW1, a.XZ1, a.YZ1};
        case 2:
            return {w.ES2, w.ET2, w.EO2, w.EU2, w.XM2, w.YM2, w.TWS2, w.TWM2, w.ZN2, t.TW2, a.XZ2, a.YZ2};
        case 3:
            return {w.ES3, w.ET3, w.EO3, w.EU3, w.XM3, w.YM3, w.TWS3, w.TWM3, w.ZN3, t.TW3, a.XZ3, a.YZ3};
        default:
            throw ProgrammingError("torsion plate number " + std::to_string(k));
    }
}

void plate_moduli(int k) {
    PlateRef p = plate(k);
    float RU = 0.0f, RO = 0.0f;
    int IU = 0, IO = 0;
    // The first result of MIMA is the maximum, so RU is the largest ordinate and RO the smallest,
    // the order EMSKTG expects.
    MIMA(ALDI.YYD, KOOR.NN, RU, RO, IU, IO);
    EMSKTG(RO, RU, p.EO, p.EU, p.ES, p.ET);
}

void store_plate_polygon(int k) {
    PlateRef p = plate(k);
    const int NN = KOOR.NN;
    // This check keeps the copy within the places of XZ and YZ.
    if (NN > p.XZ.size())
        throw ProgrammingError("torsion plate polygon of " + std::to_string(NN) + " corners");
    for (int i = 1; i <= NN; ++i) {
        p.XZ(i) = KOOR.XX(i);
        p.YZ(i) = KOOR.YY(i);
    }
    p.ZN = static_cast<float>(NN);
}

void store_rectangle(int k, float side1, float side2, float ym_y, float ym_z) {
    PlateRef p = plate(k);
    VENANT(side1, 0.0f, side2, 0.0f, p.TW);
    p.XM = ym_y;
    p.YM = ym_z;
    p.TWS = 0.0f;
    p.TWM = 0.0f;
    store_plate_polygon(k);
}

void store_potential_plate(int k) {
    PlateRef p = plate(k);
    store_plate_polygon(k);
    p.XM = TOST.XME;
    p.YM = TOST.YME;
    p.TWS = TOST.TWS;
    p.TWM = TOST.TWM;
}

namespace {
// Every call to accurate uses this scale until set_torsion_accuracy_scale replaces it.
float accuracy_scale = TORSION_ACCURACY_SCALE;
}  // namespace

void set_torsion_accuracy_scale(float scale) {
    accuracy_scale = scale;
}

bool accurate(float TWS, float TWM, float limit) {
    // A failed solution, -10 / -1, gives a count of 90000, far over any limit; a ratio of 1.0008
    // gives 8, which passes the limit of 10.
    const long long count = INT_SAT(accuracy_scale * std::fabs(TWS / TWM - 1.0f));
    return static_cast<double>(count) <= static_cast<double>(limit);
}

bool within_3_percent(float TWS, float TWM) {
    // For example, a ratio of 1.035 gives a count of 35 and fails.
    return INT_SAT(1000.0f * std::fabs(TWS / TWM - 1.0f)) <= 30;
}

}  // namespace talvor
