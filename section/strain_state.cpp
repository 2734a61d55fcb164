// Section equilibrium: one strain state (forces from a pair of edge strains), the inner moments of an
// accepted state, and the moment test that chooses between the force and the angle iteration.
#include <algorithm>
#include <cmath>

#include "frame/girder_origin.h"
#include "frame/polygon_moments.h"
#include "frame/report_frame.h"
#include "platform/intrinsics.h"
#include "platform/record_io.h"
#include "section/clipping.h"
#include "section/equilibrium_call.h"
#include "section/steel_law.h"

namespace talvor {

namespace {

// Area moments of the polygon X(1..N), Y(1..N) in 8-byte reals about the origin of its frame.
struct Moments8 {
    double F = 0, X1 = 0, Y1 = 0, Y2 = 0, Y3 = 0, Y4 = 0, Y5 = 0, X1Y1 = 0, X1Y2 = 0, X1Y3 = 0, X1Y4 = 0,
           X2 = 0;
};

Moments8 polygon_moments(Vec<const float> X, Vec<const float> Y, int N) {
    // Corner arrays of the largest polygon the equilibrium cuts (30 corners) with their closing point.
    double XR8[32], YR8[32];
    for (int I = 1; I <= N; ++I) {
        XR8[I - 1] = static_cast<double>(X(I));
        YR8[I - 1] = static_cast<double>(Y(I));
    }
    Moments8 m;
    if (N <= 0) return m;
    YPSIR8(N + 1, Vec<double>(XR8, N + 1), Vec<double>(YR8, N + 1), m.F, m.X1, m.Y1, m.Y2, m.Y3, m.Y4, m.Y5,
           m.X1Y1, m.X1Y2, m.X1Y3, m.X1Y4, m.X2);
    return m;
}

}  // namespace

Step EquilibriumCall::evaluate() {
    // A plane without positive curvature has no neutral axis: the steps of the force iteration never
    // evaluate one, but a restart with targets that have swapped their roles can ask for it. That is a
    // dead end of the force iteration, as the uniform state without an iterated edge is.
    if (RZ - RD <= 1.0e-7f) return Step::B6;
    return evaluate_plane_strains();
}

Step EquilibriumCall::evaluate_plane_strains() {
    // 1. Strain plane through the two edge strains.
    AER8 = static_cast<double>((RZ - RD) / DD);
    AE = static_cast<float>(AER8);
    R = -RD / AE;
    DYR8 = static_cast<double>(YMIN) - static_cast<double>(RD) / AER8;
    DY = static_cast<float>(DYR8);

    // 2. Depth and lowest-fibre strain of the tension side; in the failure pass the tensile strain up to
    //    which fibre tension counts (UHPFRC guideline, crack width WU in mm).
    DFS1 = HH - R;
    RFS1 = AE * DFS1;
    if (LBR == 0) {
        if (LFS == 0) {
            // Without fibre action there is no fibre strain: the tension zone ends at the neutral axis.
            ECFU = 0.0f;
            RBZ = std::fmin(std::fmax(ECFU, EPSFAS), RFS1);
        } else {
            const float DEN = R * (1.0f - R / HH);
            if (DEN > 0.0f) {
                ECFU = 0.001f * UHFB.WU / (3.0f * DEN);
                RBZ = std::fmin(std::fmax(ECFU, EPSFAS), RFS1);
            } else {
                // Neutral axis at the compression edge or at (or beyond) the lowest fibre: the ultimate
                // fibre strain grows without bound there, so the lowest-fibre strain governs.
                ECFU = RFS1;
                RBZ = RFS1;
            }
        }
    }

    // 3. Depth of the effective tension zone.
    DYZ = RBZ / AE;
    if (AINT(std::fabs(DYZ) * 10000.0f) == 0.0f) DYZ = 0.0f;

    // 4. Compression body, and the effective tension zone between the neutral axis and DY + DYZ.
    const int NB = DIMS.NB;
    const int NDD = DIMS.NDD;
    Vec<float> XD = fr.XD.first(NDD), YD = fr.YD.first(NDD);
    Vec<float> XBD = ALDI.XBD.view(), YBD = ALDI.YBD.view();
    NZ = 0;
    auto body_from_work_cut = [&]() {
        if (NDZ + 1 > NDD) return false;
        ND = NDZ;
        for (int I = 1; I <= ND; ++I) {
            XD(I) = XBD(I);
            YD(I) = YBD(I);
        }
        return true;
    };
    if (AINT(std::fabs(HMAX - DY) * 10000.0f) > 0.0f && DYZ != 0.0f) {
        if (!BDKR1(fr.XBN, fr.YBN, NB, DY + DYZ, XBD, YBD, NDZ)) return dimension_error();
        if (!BDKR3(XBD, YBD, NDZ, DY, ALDI.XBZ.view(), ALDI.YBZ.view(), NZ)) return dimension_error();
        if (NZ != 0) {
            if (!BDKR1(fr.XBN, fr.YBN, NB, DY, XD, YD, ND)) return dimension_error();
        } else if (!body_from_work_cut()) {
            return dimension_error();
        }
    } else {
        if (!BDKR1(fr.XBN, fr.YBN, NB, DY, XBD, YBD, NDZ)) return dimension_error();
        if (!body_from_work_cut()) return dimension_error();
    }

    // 5. Room for the closing corner; the rest of the body arrays is cleared.
    if (ND + 1 > NDD) return dimension_error();
    for (int I = ND + 1; I <= NDD; ++I) XD(I) = YD(I) = 0.0f;

    // 6. Concrete forces: the fourth-degree law integrated exactly over the polygons.
    F1 = AER8 * static_cast<double>(A1);
    F2 = AER8 * AER8 * static_cast<double>(A2);
    F3 = AER8 * AER8 * AER8 * static_cast<double>(A3);
    F4 = AER8 * AER8 * AER8 * AER8 * static_cast<double>(A4);
    DY2 = DYR8 * DYR8;
    DY3 = DY2 * DYR8;
    DY4 = DY3 * DYR8;
    ZB = ZBX = ZBY = 0.0f;
    if (NZ > 0) {
        // A constant fibre tensile stress FCFT over the effective tension zone.
        const Moments8 t = polygon_moments(ALDI.XBZ.view(), ALDI.YBZ.view(), NZ);
        ZB = static_cast<float>(t.F * static_cast<double>(FCFT));
        ZBX = static_cast<float>(t.Y1 * static_cast<double>(FCFT));
        ZBY = static_cast<float>(t.X1 * static_cast<double>(FCFT));
    }
    const Moments8 b = polygon_moments(XD, YD, ND);
    F = b.F;
    X1 = b.X1;
    Y1 = b.Y1;
    Y2 = b.Y2;
    Y3 = b.Y3;
    Y4 = b.Y4;
    Y5 = b.Y5;
    X1Y1 = b.X1Y1;
    X1Y2 = b.X1Y2;
    X1Y3 = b.X1Y3;
    X1Y4 = b.X1Y4;
    X2 = b.X2;
    const double D = DYR8;
    DB = static_cast<float>(F1 * (Y1 - F * D) + F2 * (Y2 - 2.0 * D * Y1 + F * DY2) +
                            F3 * (Y3 - 3.0 * D * Y2 + 3.0 * DY2 * Y1 - F * DY3) +
                            F4 * (Y4 - 4.0 * D * Y3 + 6.0 * DY2 * Y2 - 4.0 * DY3 * Y1 + F * DY4));

    // 7.-9. Bars, tendons and the force residual.
    steel_forces();
    if (tracing()) write_force_trace();
    return Step::F1;
}

Step EquilibriumCall::evaluate_uniform() {
    // The whole outline under the stress of the concrete edge strain.
    const float SIG = A1 * RD + A2 * RD * RD + A3 * RD * RD * RD + A4 * RD * RD * RD * RD;
    const Moments8 o = polygon_moments(fr.XBN, fr.YBN, DIMS.NB);
    DB = static_cast<float>(o.F * static_cast<double>(SIG));
    BMX = static_cast<float>(o.Y1 * static_cast<double>(SIG));
    BMY = static_cast<float>(o.X1 * static_cast<double>(SIG));
    AE = 0.0f;
    NZ = 0;
    ZB = ZBX = ZBY = 0.0f;
    steel_forces();
    if (tracing()) write_force_trace();
    return Step::F1;
}

// The uniform state of the strain rd: no neutral axis, the whole outline at that strain.
void EquilibriumCall::edge_state(float rd, float rz) {
    if (!(rz > rd)) {
        uniform_state(rd);
    } else {
        LZENTR = 0;
        RD = rd;
        RZ = rz;
        evaluate_plane_strains();
    }
}

void EquilibriumCall::angle_values() {
    // 4. Angle of the inner moment vector in the neutral-axis frame.
    GAMA = (LUMK > 0) ? std::atan2(-TMY, -TMX) : std::atan2(TMY, TMX);
    if (std::fabs(GAMA) <= 0.000001f) GAMA = 0.0f;

    // 5. Its deviation from the direction of the applied moment.
    DWI = BETA + GAMA - ALFA;
    if (LUMK > 0) DWI = (ALFA <= 0.0f) ? DWI - PI : DWI + PI;
    ADWI = std::fabs(DWI);
}

void EquilibriumCall::uniform_state(float rd) {
    LZENTR = 1;
    RD = RZ = rd;
    DY = 1.0e10f;
    R = 1.0e10f;
    evaluate_uniform();
}

void EquilibriumCall::steel_forces() {
    Z = ZMX = ZMY = 0.0f;
    const float ERED = SICH.ERED;
    for (int I = 1; I <= DIMS.NF; ++I) {
        const float EPS = (LZENTR > 0) ? RZ : AE * (fr.YFN(I) - DY);
        float SIG = 0.0f;
        BEWEHR(EPS, bars.BETF(I), bars.EF(I), RZG, bars.BFU(I), TSS, ERED, SIG, bars.EMF(I, 1),
               bars.EMF(I, 2));
        bars.SIGE(I) = SIG;
        Z += SIG * bars.FE(I);
        ZMX += SIG * bars.FE(I) * fr.YFN(I);
        ZMY += SIG * bars.FE(I) * fr.XFN(I);
    }
    if (DIMS.NV > 0) {
        for (int I = 1; I <= DIMS.NV; ++I) {
            // Prestrain of the tendon; with reduced moduli the law divides the modulus by TSV, so the
            // prestress force stays GAMP * ZV.
            float EPSV0 = GAMP * tendons.ZV(I) / (tendons.EV(I) * tendons.FV(I));
            if (ERED != 0.0f) EPSV0 *= TSV;
            float EPS = (LZENTR > 0) ? RZ : AE * (fr.YVN(I) - DY);
            EPS += EPSV0;
            const float RZGV = RZG + EPSV0;
            float SIG = 0.0f;
            BEWEHR(EPS, tendons.BETV(I, 2), tendons.EV(I), RZGV, tendons.BVU(I), TSV, ERED, SIG,
                   tendons.EMV(I, 1), tendons.EMV(I, 2));
            tendons.SIGV(I) = SIG;
            Z += SIG * tendons.FV(I);
            ZMX += SIG * tendons.FV(I) * fr.YVN(I);
            ZMY += SIG * tendons.FV(I) * fr.XVN(I);
        }
        LZG = 1;
    }
    DIF = DB + Z + ZB - LAST.ANK;
}

void EquilibriumCall::write_force_trace() {
    const int NDA = EINAUS.NDA;
    trace_page(5);
    recio::write(NDA, "(/ 1X 'L =' I5 '   e_c2 =' 1P E12.4 '   e_s1 =' E12.4 '     e_ct =' E12.4)", L, RD, RZ,
                 RBZ);
    recio::write(NDA, "(1X 'x =' F12.4 '    h_t =' F12.4 '      x_t =' F12.4)", R, DFS1, DYZ);
    // r from the origin of the input system; a uniform strain has no neutral axis (r stands for none).
    const double r = LZENTR > 0 ? static_cast<double>(DY) : input_turned(DY, std::cos(BETA));
    if (LFS == 1)
        recio::write(NDA, "(1X 'r =' F12.4 '   e_c1 =' 1P E12.4 '    e_cfu =' E12.4)", r, RFS1, ECFU);
    else
        recio::write(NDA, "(1X 'r =' F12.4 '   e_c1 =' 1P E12.4)", r, RFS1);
    if (LFS == 1) {
        const char* layout = (EINH.KEH == 1) ? "(1X 'Fc =' F12.8 '     Fs =' F12.8 '      Fct =' F12.8)"
                                             : "(1X 'Fc =' F12.4 '     Fs =' F12.4 '      Fct =' F12.4)";
        recio::write(NDA, layout, DB, Z, ZB);
    } else {
        const char* layout =
            (EINH.KEH == 1) ? "(1X 'Fc =' F12.8 '     Fs =' F12.8)" : "(1X 'Fc =' F12.4 '     Fs =' F12.4)";
        recio::write(NDA, layout, DB, Z);
    }
    EINAUS.KSU += 5;
}

// Steps 1 and 2 of the inner moments of an evaluated state: TMX, TMY about the axes of its frame.
void EquilibriumCall::inner_moments() {
    // 1. Concrete moments from the area moments of the compression body (the uniform state keeps its own).
    if (LZENTR <= 0) {
        const double D = DYR8;
        BMX = static_cast<float>(F1 * (Y2 - D * Y1) + F2 * (Y3 - 2.0 * D * Y2 + DY2 * Y1) +
                                 F3 * (Y4 - 3.0 * D * Y3 + 3.0 * DY2 * Y2 - DY3 * Y1) +
                                 F4 * (Y5 - 4.0 * D * Y4 + 6.0 * DY2 * Y3 - 4.0 * DY3 * Y2 + DY4 * Y1));
        BMY =
            static_cast<float>(F1 * (X1Y1 - D * X1) + F2 * (X1Y2 - 2.0 * D * X1Y1 + DY2 * X1) +
                               F3 * (X1Y3 - 3.0 * D * X1Y2 + 3.0 * DY2 * X1Y1 - DY3 * X1) +
                               F4 * (X1Y4 - 4.0 * D * X1Y3 + 6.0 * DY2 * X1Y2 - 4.0 * DY3 * X1Y1 + DY4 * X1));
    }

    // 2. Inner moments about the axes of the neutral-axis frame.
    const float ANK = LAST.ANK;
    TMY = ANK * XNN - BMY - ZMY - ZBY;
    TMX = ZMX + ZBX + BMX - ANK * YNN;
}

Step EquilibriumCall::moments() {
    inner_moments();

    // 3. A state without inner moment is accepted as it is.
    if (std::fabs(TMX) <= 0.00001f * FKR) {
        TMX = 0.0f;
        if (std::fabs(TMY) <= 0.00001f * FKR) {
            TMY = 0.0f;
            GAMA = 0.0f;
            DWI = BETA - ALFA;
            TM = 0.000001f;
            at_best_angle = false;
            return Step::A10;
        }
    }

    // 4., 5. Angle of the inner moment vector and its deviation from the applied moment.
    angle_values();

    if (tracing()) {
        const int NDA = EINAUS.NDA;
        const bool MN = EINH.KEH == 1;
        const bool failure = LBR == 0;
        trace_page(13);
        // Ordinates and moments about the axes through the origin of the input system.
        const float S = std::sin(BETA), C = std::cos(BETA);
        recio::write(NDA, "(/ 1X 'Winkel M_EqS' 9X 'Winkeldifferenz  < Iterationsgrenze')");
        recio::write(NDA, "(1X 'GAMA =' F12.7 '   DWI =' F12.7 '  DIFW =' F12.7)", GAMA, DWI, DIFWI);
        recio::write(NDA, "(1X 'äußere Lastmomente und Normalkraft:')");
        recio::write(NDA, "(1X 'N =' F10.3 '   y_N =' F10.3 3X 'z_N =' F10.3)", LAST.ANK,
                     input_turned(XNN, S), input_turned(YNN, C));
        recio::write(NDA, MN ? "(1X 'M_y =' F12.8 '   M_z =' F12.8)" : "(1X 'M_y =' F12.5 '   M_z =' F12.5)",
                     LAST.RMX, LAST.RMY);
        recio::write(NDA, "(1X 'innere Biegemomente (Bezugsachsen y und z um BETA gedreht)')");
        recio::write(NDA,
                     MN ? "(1X 'aus Fc: Myc =' F12.8 3X 'Mzc =' F12.8)"
                        : "(1X 'aus Fc: Myc =' F12.5 3X 'Mzc =' F12.5)",
                     input_turned_moment(BMX, DB, C), input_turned_moment(BMY, DB, S));
        recio::write(NDA,
                     MN ? "(1X 'aus Fs: Mys =' F12.8 3X 'Mzs =' F12.8)"
                        : "(1X 'aus Fs: Mys =' F12.5 3X 'Mzs =' F12.5)",
                     input_turned_moment(ZMX, Z, C), input_turned_moment(ZMY, Z, S));
        recio::write(NDA,
                     MN ? "(1X 'aus Fct: Myct=' F12.8 3X 'Mzct=' F12.8)"
                        : "(1X 'aus Fct: Myct=' F12.5 3X 'Mzct=' F12.5)",
                     input_turned_moment(ZBX, ZB, C), input_turned_moment(ZBY, ZB, S));
        recio::write(NDA, "(1X 'Summe M:  ' A F12.5 3X A F12.5)", failure ? "M_Rd,y =" : "M_EqS,y=", TMX,
                     failure ? "M_Rd,z =" : "M_EqS,z=", TMY);
        recio::write(NDA, "(1X 'resultierende Biegemomente:')");
        recio::write(NDA, MN ? "(1X 'M_res =' F12.8 3X A F12.8)" : "(1X 'M_res =' F12.5 3X A F12.5)", RM,
                     failure ? "  M_Rd =" : " M_EqS =", M());
        EINAUS.KSU += 13;
    }

    // The force iteration has run again at the best angle of the applied-moment pass: that state is
    // accepted when it lies within the angle tolerance, else the iteration goes on from it.
    if (at_best_angle) {
        at_best_angle = false;
        if (angle_test()) return Step::A10;
    }
    return Step::MomentTest;
}

Step EquilibriumCall::moment_test_1_3() {
    // 1. The angle iteration is checking its best angle.
    if (LWW < 0) return Step::A4;
    // 2. No applied moment.
    if (RM == RMNULL) {
        if (LUMK > 0) {
            TM = TMX;
            if (std::fabs(TM) > 2.0f * FKR) return Step::A10;
            return Step::MomentTest4;
        }
        return Step::A5;
    }
    // 3. Applied moment: the signed inner moment, when the force iteration asks for the moment test.
    if (MDIF == 0) return Step::A5;
    if (LUMK == 2) {
        TM = -TMX;
    } else {
        const float s = TMX * TMA;
        if (s > 0.0f) {
            TM = M();
        } else if (s < 0.0f) {
            if (DAFM == 0.0f) return Step::A6b;
            TM = -M();
        } else {
            return Step::MomentTest5;
        }
    }
    DIFM = TM - RM;
    return Step::MomentTest4;
}

Step EquilibriumCall::moment_test_4() {
    if (TMA == 0.0f) return Step::MomentTest5;
    // The moment tolerance of the applied-moment pass; before that pass sets it (FAKD = 0) it is 0.
    const float tolerance = (FAKD != 0.0f) ? DDD / FAKD : 0.0f;
    if (INT_SAT((std::fabs(TM / RM - 1.0f) - tolerance) * 1000.0f) <= 0) return Step::A5;
    if (LUMK <= 0 && LW != 0) {
        if (MWIN != 0) return Step::A3a;
        if (MNEG > 0) return Step::A3;
        if (MNEG == 0) return Step::A5;
        if (DIFM > 0.0f && INT_SAT(std::fabs(100.0f * DIFM / FKR)) > INT_SAT(10.0f * RM / FKR))
            return Step::A3a;
        return Step::A3;
    }
    return Step::MomentTest42;
}

// Moment test, step 4.2: the moment differences decide.
Step EquilibriumCall::moment_test_42() {
    if (DAFM != 0.0f) {
        const float s = DAFM * DIFM;
        if (s < 0.0f) return Step::A2d;
        if (s > 0.0f) return Step::A2c;
        return Step::A5;
    }
    return Step::MomentTest4Zero;
}

// Moment test, step 4.2 without a kept moment difference.
Step EquilibriumCall::moment_test_4_zero() {
    if (INT_SAT(r() * 10000.0f) <= 10) return Step::A5;
    // A large inner moment (twice a megapond-metre and twice the applied moment) needs no moment steps.
    if (std::fabs(TM) > 2.0f * FKR && std::fabs(TM) > 2.0f * RM) return Step::A5;
    return Step::MomentRemember;
}

Step EquilibriumCall::moment_remember() {
    DAFM = DOFM = DIFM;
    LDIFM = L;
    DAFDBZ = DIF;
    if (LD == 0 || LZENTR == 1) return Step::A5;
    if (IFAK < 4) return Step::F6;
    if (IFAK == 4) return Step::F7;
    return Step::A5;
}

Step EquilibriumCall::moment_test_5() {
    if (DIMS.NV > 0) {
        if (ZMX * BMX >= 0.0f) return Step::A10;
        DIFM = -TMX;
        if (INT_SAT(std::fabs(DIFM / FKR) * 100.0f) > 5)
            return (INT_SAT(std::fabs(10.0f * TMY / FKR)) <= 0) ? Step::A2 : Step::A1;
        return Step::MomentTest6;
    }
    DIFM = TMX;
    if (INT_SAT((5.0f * std::fabs(DIFM) - 0.5f * (std::fabs(ZMX) + std::fabs(BMX))) / FKR) <= 0)
        return Step::MomentTest6;
    return Step::A2;
}

Step EquilibriumCall::moment_test_6() {
    if (tracing()) {
        trace_page(4);
        recio::write(EINAUS.NDA, "(/ 1X 69('='))");
        write_moment_line(TM, false);
        recio::write(EINAUS.NDA, "(1X 69('='))");
        EINAUS.KSU += 4;
    }
    if (INT_SAT(std::fabs(10.0f * TMY / FKR)) <= 0) return Step::S4;
    return Step::A1;
}

Step EquilibriumCall::dimension_error() {
    const int NDA = EINAUS.NDA;
    recio::write(NDA, "(//)");
    recio::write(NDA, "(1X 'UP GLGEW --> BDKR1-BDKR3 :')");
    recio::write(NDA, "(1X 'DIMENSIONIERUNG FÜR ECKPUNKTE DES BETONDRUCKKÖRPERS ZU KLEIN')");
    recio::write(NDA, "(//)");
    if (EINAUS.KRW != NDA)
        recio::write(EINAUS.KRW, "(' Abbruch in UP GLGEW-BDKR2 - Dimensionierung zu klein')");
    SCROLL();
    abort_calculation();
    return Step::Return;
}

}  // namespace talvor
