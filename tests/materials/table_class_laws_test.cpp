#include "materials/table_class_laws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "law_builder_fixture.h"
#include "materials/concrete_classes.h"
#include "materials/given_concrete_laws.h"
#include "platform/intrinsics.h"

using namespace talvor;
using talvor::testing::Curves;
using talvor::testing::hyperbola;
using talvor::testing::law;
using talvor::testing::parabola_rectangle;
using talvor::testing::rms_deviation;

namespace {

// A class row as the codes publish it: fck and fck,cube [N/mm^2], the modulus [GPa] (DIN EN 1992-1-1:
// Ecm, DIN 1045-1: Ec0m), eps_c1, eps_c1u, n, eps_c2, eps_c2u [per mille, compression positive].
struct Published {
    int fck, cube;
    double E, ec1, ec1u, n, ec2, ec2u;
};

// DIN EN 1992-1-1 Table 3.1, C100/115 from the German national annex.
const Published EN_TABLE_3_1[15] = {
    {12, 15, 27, 1.8, 3.5, 2.0, 2.0, 3.5},   {16, 20, 29, 1.9, 3.5, 2.0, 2.0, 3.5},
    {20, 25, 30, 2.0, 3.5, 2.0, 2.0, 3.5},   {25, 30, 31, 2.1, 3.5, 2.0, 2.0, 3.5},
    {30, 37, 33, 2.2, 3.5, 2.0, 2.0, 3.5},   {35, 45, 34, 2.25, 3.5, 2.0, 2.0, 3.5},
    {40, 50, 35, 2.3, 3.5, 2.0, 2.0, 3.5},   {45, 55, 36, 2.4, 3.5, 2.0, 2.0, 3.5},
    {50, 60, 37, 2.45, 3.5, 2.0, 2.0, 3.5},  {55, 67, 38, 2.5, 3.2, 1.75, 2.2, 3.1},
    {60, 75, 39, 2.6, 3.0, 1.6, 2.3, 2.9},   {70, 85, 41, 2.7, 2.8, 1.45, 2.4, 2.7},
    {80, 95, 42, 2.8, 2.8, 1.4, 2.5, 2.6},   {90, 105, 44, 2.8, 2.8, 1.4, 2.6, 2.6},
    {100, 115, 45, 2.8, 2.8, 1.4, 2.6, 2.6},
};

// DIN 1045-1 Table 9 (Ec0m there in N/mm^2).
const Published DIN_TABLE_9[15] = {
    {12, 15, 25.8, 1.8, 3.5, 2.0, 2.0, 3.5},    {16, 20, 27.4, 1.9, 3.5, 2.0, 2.0, 3.5},
    {20, 25, 28.8, 2.1, 3.5, 2.0, 2.0, 3.5},    {25, 30, 30.5, 2.2, 3.5, 2.0, 2.0, 3.5},
    {30, 37, 31.9, 2.3, 3.5, 2.0, 2.0, 3.5},    {35, 45, 33.3, 2.4, 3.5, 2.0, 2.0, 3.5},
    {40, 50, 34.5, 2.5, 3.5, 2.0, 2.0, 3.5},    {45, 55, 35.7, 2.55, 3.5, 2.0, 2.0, 3.5},
    {50, 60, 36.8, 2.6, 3.5, 2.0, 2.0, 3.5},    {55, 67, 37.8, 2.65, 3.4, 2.0, 2.03, 3.1},
    {60, 75, 38.8, 2.7, 3.3, 1.9, 2.06, 2.7},   {70, 85, 40.6, 2.8, 3.2, 1.8, 2.1, 2.5},
    {80, 95, 42.3, 2.9, 3.1, 1.7, 2.14, 2.4},   {90, 105, 43.8, 2.95, 3.0, 1.6, 2.17, 2.3},
    {100, 115, 45.2, 3.0, 3.0, 1.55, 2.2, 2.2},
};

// The UHPFRC classes of the UHPFRC guideline: linear up to eps_c2 = eps_c2u = 2.6 per mille.
const Published UHPFRC_CLASSES[3] = {
    {130, 145, 46, 2.6, 2.6, 1.0, 2.6, 2.6},
    {150, 165, 48, 2.6, 2.6, 1.0, 2.6, 2.6},
    {175, 190, 50, 2.6, 2.6, 1.0, 2.6, 2.6},
};

float class_code(const Published& p) {
    return static_cast<float>(p.fck * (p.fck >= 90 ? 1000 : 100) + p.cube);
}

// What the material input hands a table-class builder.
struct ClassInput {
    float BN = 3037;
    int KDIN = 1;
    float EC = 1;  // modulus choice: table value
    float PHI = 0;
    int KSTW = 1;
    int NV = 0;
    float AE = 1, AR = 0, AD = 0.85f, AER = 0;
};

struct TableOutput {
    Curves c;
    float GAMCS = 0, EC = 0, A0 = 0;
};

void expect_same_law(const Werk& a, const Werk& b) {
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(a.A(k), b.A(k)) << "A(" << k << ")";
        EXPECT_EQ(a.B(k), b.B(k)) << "B(" << k << ")";
    }
    EXPECT_EQ(a.BETR, b.BETR);
    EXPECT_EQ(a.BETP, b.BETP);
    EXPECT_EQ(a.EB, b.EB);
    EXPECT_EQ(a.GB, b.GB);
}

void expect_same_strains(const Dehn& a, const Dehn& b) {
    EXPECT_EQ(a.EPSZ, b.EPSZ);
    EXPECT_EQ(a.EPS2, b.EPS2);
    EXPECT_EQ(a.EPSD, b.EPSD);
    EXPECT_EQ(a.EPSZV, b.EPSZV);
    EXPECT_EQ(a.EPSDV, b.EPSDV);
    EXPECT_EQ(a.EPSDU, b.EPSDU);
}

class TableClassLaws : public talvor::testing::LawBuilderTest {
  protected:
    // Identifies the class as the material input does and builds its laws into WERK and DEHN.
    void identify(float BN, int KDIN) {
        int NAUS = 0, DINPLO = -1;
        Chars<32> LEGBKL;
        BEKLASSE(BN, NAUS, KDIN, DINPLO, LEGBKL);
        ASSERT_EQ(NAUS, 0) << BN;
    }
    void build(const ClassInput& in, TableOutput& out) {
        out.EC = in.EC;
        BEKOAP(in.BN, in.NV, out.GAMCS, out.EC, out.A0, in.AE, in.PHI, in.AR, in.AD, in.AER, *out.c.W,
               in.KDIN, in.KSTW, *out.c.XZZ, *out.c.YZZ, out.c.NXV, out.c.IZ);
    }
    void identify_and_build(const ClassInput& in, TableOutput& out) {
        identify(in.BN, in.KDIN);
        build(in, out);
    }
};

}  // namespace

// Every row of the builders' class tables against the published values it comes from.
TEST(ClassLawTables, RowsAreThePublishedValues) {
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i + 1);
        const Published& en = EN_TABLE_3_1[i];
        EXPECT_FLOAT_EQ(en1992::ENECM[i], en.E);
        EXPECT_FLOAT_EQ(en1992::ENC1[i], en.ec1);
        EXPECT_FLOAT_EQ(en1992::ENC1U[i], en.ec1u);
        EXPECT_FLOAT_EQ(en1992::ENHZ[i], en.n);
        EXPECT_FLOAT_EQ(en1992::ENC2[i], en.ec2);
        EXPECT_FLOAT_EQ(en1992::ENC2U[i], en.ec2u);
        const Published& din = DIN_TABLE_9[i];
        EXPECT_FLOAT_EQ(din1045_1::EC0M[i], din.E);
        EXPECT_FLOAT_EQ(din1045_1::EC1[i], din.ec1);
        EXPECT_FLOAT_EQ(din1045_1::EC1U[i], din.ec1u);
        EXPECT_FLOAT_EQ(din1045_1::HOZ[i], din.n);
        EXPECT_FLOAT_EQ(din1045_1::EC2[i], din.ec2);
        EXPECT_FLOAT_EQ(din1045_1::EC2U[i], din.ec2u);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 16);
        const Published& u = UHPFRC_CLASSES[i];
        for (float E : {en1992::ENECM[15 + i], uhpfrc::ENECM[i]}) EXPECT_FLOAT_EQ(E, u.E);
        // The guideline's moduli are its formula 20.8*(fcm/10)^0.3 with fcm = fck + 12, rounded.
        EXPECT_EQ(std::lround(20.8 * std::pow((u.fck + 12) / 10.0, 0.3)), std::lround(u.E));
        for (float e : {en1992::ENC1[15 + i], en1992::ENC1U[15 + i], en1992::ENC2[15 + i],
                        en1992::ENC2U[15 + i], uhpfrc::ENC2[i], uhpfrc::ENC2U[i]})
            EXPECT_FLOAT_EQ(e, u.ec2);
        EXPECT_FLOAT_EQ(en1992::ENHZ[15 + i], u.n);
    }
    // DIN 1045:1988 B55, B45, B35, B25: beta_R of Table 12 and E of Table 11 [N/mm^2].
    const double betaR[4] = {30, 27, 23, 17.5}, E[4] = {39000, 37000, 34000, 30000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(din1045_1988::BR[i], betaR[i]);
        EXPECT_FLOAT_EQ(din1045_1988::EMB[i] * 1.0e4f, E[i]);
        EXPECT_EQ(std::lround(E[i] / 2.4 / 1000.0),
                  std::lround(din1045_1988::GMB[i] * 10.0f));  // G = E/2(1+0.2)
    }
}

// The laws of every class against the published curves: the deformation law against the hyperbola
// (DIN EN 1992-1-1 eq. 3.14 with 1.05*Ecm of Table 3.1, DIN 1045-1 eq. 62 with Ec0m of Table 9, both with
// fc = fcm), the ultimate law against the parabola-rectangle law (eq. 3.17 and eq. 65): exact at the
// constraint strains, 1 at the peak, close to the published curve up to the ultimate strain. Modulus,
// alpha_i (or 1/k) and gamma,c' = 1/(1.1 - fck/500) of DIN 1045-1 from C55/67 on come back to the caller.
TEST_F(TableClassLaws, LawsFollowThePublishedCurves) {
    for (int KDIN : {0, 1}) {
        for (int i = 0; i < 15; ++i) {
            const Published& p = KDIN == 0 ? DIN_TABLE_9[i] : EN_TABLE_3_1[i];
            SCOPED_TRACE(::testing::Message() << "KDIN " << KDIN << " fck " << p.fck);
            ClassInput in;
            in.BN = class_code(p);
            in.KDIN = KDIN;
            TableOutput out;
            DEHN = Dehn{};
            identify_and_build(in, out);
            ASSERT_GT(EINAUS.KRW, 0);
            const double E0 = KDIN == 0 ? p.E : 1.05 * p.E;
            auto ref = [&](double x) { return hyperbola(x, E0, p.ec1, p.fck + 8.0); };
            EXPECT_NEAR(law(WERK.B, 0.1), ref(0.1), 1e-5);
            EXPECT_NEAR(law(WERK.B, p.ec1), 1.0, 1e-5);
            EXPECT_LT(rms_deviation(WERK.B, p.ec1u, ref), 0.005);

            auto pr = [&](double x) { return parabola_rectangle(x, p.n, p.ec2); };
            const int KPR = KDIN == 0 ? din1045_1::KPR[i] : INT(en1992::ENKPR[i]);
            if (KPR == 2) {
                EXPECT_NEAR(law(WERK.A, 0.1), pr(0.1), 1e-5);
            }
            EXPECT_NEAR(law(WERK.A, p.ec2), 1.0, 0.01);
            EXPECT_LT(rms_deviation(WERK.A, p.ec2u, pr), 0.01);
            EXPECT_EQ(out.c.IZ, 4);

            EXPECT_FLOAT_EQ(out.EC, p.E);
            const double fcm = p.fck + 8.0;
            EXPECT_NEAR(out.A0, KDIN == 0 ? std::min(0.8 + 0.2 * fcm / 88.0, 1.0) : 1.0 / 1.05, 1e-6);
            const double gamma = KDIN == 0 && p.fck >= 55 ? 1.0 / (1.1 - p.fck / 500.0) : 1.0;
            EXPECT_NEAR(out.GAMCS, gamma, 1e-6);
        }
    }
}

// Strengths and moduli of every class in MN and kN: fcm = fck + 8, Ecm (DIN EN 1992-1-1) or
// alpha_i*Ec0m (DIN 1045-1), G = E/(2 + 2*nu).
TEST_F(TableClassLaws, StrengthsAndModuliOfEveryClass) {
    for (int KEH : {1, 2}) {
        EINH.KEH = KEH;
        EINH.FKR = KEH == 1 ? 0.01f : 10.0f;
        const double FKR = EINH.FKR;
        for (int KDIN : {0, 1}) {
            for (int i = 0; i < 15; ++i) {
                const Published& p = KDIN == 0 ? DIN_TABLE_9[i] : EN_TABLE_3_1[i];
                SCOPED_TRACE(::testing::Message() << "KEH " << KEH << " KDIN " << KDIN << " fck " << p.fck);
                ClassInput in;
                in.BN = class_code(p);
                in.KDIN = KDIN;
                TableOutput out;
                identify_and_build(in, out);
                const double fcm = p.fck + 8.0;
                const double E = KDIN == 0 ? std::min(0.8 + 0.2 * fcm / 88.0, 1.0) * p.E : p.E;
                EXPECT_NEAR(WERK.BETP, -fcm * 100.0 * FKR, 1e-6 * fcm * 100.0 * FKR);
                EXPECT_NEAR(WERK.BETR, -p.fck * 100.0 * FKR, 1e-6 * p.fck * 100.0 * FKR);
                EXPECT_NEAR(WERK.EB, E * 1.0e5 * FKR, 1e-5 * E * 1.0e5 * FKR);
                EXPECT_NEAR(WERK.GB, WERK.EB / 2.4, 1e-6 * WERK.EB);
            }
        }
    }
}

// Record Nr.5 left blank: the strains of the table row, those of the deformation law stretched by creep.
// A record with any strain given keeps it, also its zeros.
TEST_F(TableClassLaws, DefaultLimitStrainsPerRow) {
    for (int KDIN : {0, 1}) {
        for (float PHI : {0.0f, 1.5f}) {
            for (int i = 0; i < 15; ++i) {
                const Published& p = KDIN == 0 ? DIN_TABLE_9[i] : EN_TABLE_3_1[i];
                SCOPED_TRACE(::testing::Message() << "KDIN " << KDIN << " phi " << PHI << " fck " << p.fck);
                DEHN = Dehn{};
                ClassInput in;
                in.BN = class_code(p);
                in.KDIN = KDIN;
                in.PHI = PHI;
                TableOutput out;
                identify_and_build(in, out);
                ASSERT_GT(EINAUS.KRW, 0);
                EXPECT_FLOAT_EQ(DEHN.EPSZ, 0.025f);
                EXPECT_FLOAT_EQ(DEHN.EPSZV, 0.025f);
                EXPECT_NEAR(DEHN.EPS2, -p.ec2 / 1000, 1e-9);
                EXPECT_NEAR(DEHN.EPSD, -p.ec2u / 1000, 1e-9);
                EXPECT_NEAR(DEHN.EPSDV, -p.ec1 * (1 + PHI) / 1000, 1e-9);
                EXPECT_NEAR(DEHN.EPSDU, -p.ec1u * (1 + PHI) / 1000, 1e-9);
            }
        }
    }
    DEHN = Dehn{};
    DEHN.EPSD = -0.003f;
    ClassInput in;
    TableOutput out;
    identify_and_build(in, out);
    EXPECT_EQ(DEHN.EPSD, -0.003f);
    EXPECT_EQ(DEHN.EPSZ, 0.0f);
    EXPECT_EQ(DEHN.EPS2, 0.0f);
    EXPECT_EQ(DEHN.EPSDU, 0.0f);
}

// Mean-value method of DIN EN 1992-1-1: the deformation law is the hyperbola with fcR = alpha_R*alpha_D*fck
// and EcR = alpha_ER*1.05*Ecm; with alpha_ER = 1 the low classes are held at 0.9, eps_c1 and 3.2 per
// mille. The ultimate law is left to the scaling step.
TEST_F(TableClassLaws, MeanValueMethodHoldsTheCalculationLaw) {
    SICH.SFR = 1.3f;
    const Published& p = EN_TABLE_3_1[4];  // C30/37
    const struct {
        float AER;
        std::vector<double> exact;
    } cases[] = {{1.0f, {0.9, 2.2, 3.2}}, {0.85f, {0.1, 2.2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.AER);
        WERK = Werk{};
        WERK.A(1) = 77.0f;
        ClassInput in;
        in.AR = 0.85f;
        in.AER = c.AER;
        TableOutput out;
        identify_and_build(in, out);
        ASSERT_GT(EINAUS.KRW, 0);
        const double fcR = 0.85 * 0.85 * p.fck;
        const double EcR = c.AER * 1.05 * p.E;
        for (double x : c.exact) EXPECT_NEAR(law(WERK.B, x), hyperbola(x, EcR, p.ec1, fcR), 1e-5) << x;
        EXPECT_EQ(WERK.A(1), 77.0f);
        EXPECT_EQ(out.c.IZ, 2);
    }
}

// The ultimate hyperbola with design values (KSTW = 2) is normalised to alpha_D*fck. With creep both fits
// hold the law at the stretched peak eps_c1*(1 + phi) (a second stretching would put the constraint past
// the end of the law); the limit strains of the ultimate state are those of the row without creep.
TEST_F(TableClassLaws, DesignHyperbolaHoldsTheStretchedPeak) {
    const Published& p = EN_TABLE_3_1[4];
    for (float PHI : {0.0f, 1.0f}) {
        SCOPED_TRACE(PHI);
        DEHN = Dehn{};
        DEHN.EPSD = -0.003f;  // record Nr.5 given
        DEHN.EPS2 = -0.0021f;
        ClassInput in;
        in.KSTW = 2;
        in.PHI = PHI;
        TableOutput out;
        identify_and_build(in, out);
        ASSERT_GT(EINAUS.KRW, 0);
        const double fp = 1.0 + PHI;
        auto design = [&](double x) { return hyperbola(x / fp, 1.05 * p.E, p.ec1, 0.85 * p.fck); };
        EXPECT_NEAR(law(WERK.A, p.ec1 * fp), 1.0, 1e-5);
        EXPECT_NEAR(law(WERK.A, 0.1), design(0.1), 1e-5);
        EXPECT_LT(rms_deviation(WERK.A, p.ec1u * fp, design), 0.01);
        EXPECT_NEAR(law(WERK.B, p.ec1 * fp), 1.0, 1e-5);
        EXPECT_FLOAT_EQ(DEHN.EPSD, -0.0035f);
        EXPECT_FLOAT_EQ(DEHN.EPS2, -0.0022f);
        EXPECT_EQ(out.c.IZ, 4);
    }
}

// The UHPFRC classes under DIN EN 1992-1-1 take the laws of the UHPFRC guideline: the ultimate law linear
// up to 2.6 per mille, the deformation law rising with the modulus of state I (here the given 33.5 GPa:
// fcm = 142 N/mm^2 at 4.239 per mille), stretched by 1 + phi, so that an uncracked section keeps the
// stiffness of state I; strengths fck + 12. The law is the one of the guideline's own code selector, also
// when the hyperbola with design values is asked for. (The linear law of the table reached fcm at 2.6 per
// mille, half as stiff again as state I.)
TEST_F(TableClassLaws, UhpfrcClassesRiseWithTheirStateOneModulus) {
    for (int KSTW : {1, 2}) {
        SCOPED_TRACE(KSTW);
        DEHN = Dehn{};
        SOBE = Sobe{};
        ClassInput in;
        in.BN = 130145;
        in.EC = 33.5f;
        in.KSTW = KSTW;
        in.PHI = 0.5f;
        TableOutput out;
        identify_and_build(in, out);
        ASSERT_GT(EINAUS.KRW, 0);
        EXPECT_EQ(out.EC, 33.5f);
        EXPECT_EQ(SOBE.VS, 1.0f);
        EXPECT_FLOAT_EQ(WERK.BETP, -142.0f);
        EXPECT_FLOAT_EQ(WERK.BETR, -130.0f);
        EXPECT_FLOAT_EQ(WERK.EB, 0.01f * 33.5f * 1.0e5f);
        const double ec1 = 142.0 / 33.5;
        EXPECT_FLOAT_EQ(DEHN.EPS2, -0.0026f);
        EXPECT_FLOAT_EQ(DEHN.EPSD, -0.0026f);
        EXPECT_NEAR(DEHN.EPSDV, -0.001 * ec1 * 1.5, 1e-7);
        EXPECT_NEAR(law(WERK.B, ec1 * 1.5), 1.0, 1e-4);
        // The initial slope of the deformation law is the state-I modulus over the creep factor.
        EXPECT_NEAR(law(WERK.B, 1.0) * 142.0, 33.5 / 1.5, 1e-3);
        EXPECT_NEAR(law(WERK.A, 2.6), 1.0, 1e-4);
        EXPECT_NEAR(law(WERK.A, 1.3), 0.5, 1e-4);
    }
    // Under the code selector of the guideline the same law.
    const Werk en = WERK;
    SOBE = Sobe{};
    DEHN = Dehn{};
    BEKO = Beko{};
    BEKO.EC = 33.5f;
    BEKL.IKLS = 16;
    BEKL.IBW1 = 130;
    Curves c;
    int DINPLO = 0;
    UHFB_CLASS_LAW(0.5f, c.XZZ->view(), c.YZZ->view(), c.NXV.view(), DINPLO, c.IZ);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(WERK.A(k), en.A(k));
        EXPECT_EQ(WERK.B(k), en.B(k));
    }
    EXPECT_EQ(WERK.EB, en.EB);
}

// DIN 1045:1988, B35: Grasser's hyperbola (a = 1.149, b = -0.2066, c = 0.24) held at 2.2 per mille and
// eps_u, the parabola-rectangle law 2 / 3.5 per mille by a cubic; beta_R, beta_Wm = beta_WN + 5 and the
// moduli of the row, with tendons beta_R = 0.6*beta_WN; in megapond units the class code is in kp/cm^2.
TEST_F(TableClassLaws, OldCodeClass) {
    const struct {
        int KEH;
        float BN;
        int NV;
        float BETR, BETP, EB, GB;
    } cases[] = {
        {1, 35, 0, -23.0f, -40.0f, 34000.0f, 14000.0f},
        {1, 35, 2, -21.0f, -40.0f, 34000.0f, 14000.0f},
        {0, 350, 0, -2300.0f, -4000.0f, 3.4e6f, 1.4e6f},
        {0, 350, 1, -2100.0f, -4000.0f, 3.4e6f, 1.4e6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "KEH " << c.KEH << " NV " << c.NV);
        EINH.KEH = c.KEH;
        EINH.FKR = c.KEH == 0 ? 1.0f : 0.01f;
        DEHN = Dehn{};
        ClassInput in;
        in.BN = c.BN;
        in.KDIN = -1;
        in.NV = c.NV;
        in.EC = 0;
        TableOutput out;
        identify_and_build(in, out);
        ASSERT_GT(EINAUS.KRW, 0);
        EXPECT_FLOAT_EQ(WERK.BETR, c.BETR);
        EXPECT_FLOAT_EQ(WERK.BETP, c.BETP);
        EXPECT_FLOAT_EQ(WERK.EB, c.EB);
        EXPECT_FLOAT_EQ(WERK.GB, c.GB);
        EXPECT_EQ(out.EC, 1.0f);
        EXPECT_FLOAT_EQ(DEHN.EPSDU, -0.0033f);
        EXPECT_FLOAT_EQ(DEHN.EPSDV, -0.0022f);
        EXPECT_FLOAT_EQ(DEHN.EPSD, -0.0035f);
        auto grasser = [](double x) { return x * (1.149 - 0.2066 * x) / (1.0 + 0.24 * x); };
        for (double x : {2.2, 3.3}) EXPECT_NEAR(law(WERK.B, x), grasser(x), 1e-5) << x;
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(SOBE.BB(k), -0.2066f);
        EXPECT_EQ(WERK.A(4), 0.0f);
        EXPECT_NEAR(law(WERK.A, 2.0), 1.0, 0.02);
        EXPECT_LT(rms_deviation(WERK.A, 3.5, [](double x) { return parabola_rectangle(x, 2.0, 2.0); }), 0.02);
        EXPECT_EQ(out.c.IZ, 4);
    }
}

// alpha,E of the aggregate scales the modulus of the class alike in state I and in the deformation law,
// under both codes and in both safety formats: the law is the hyperbola with alpha,E times the modulus
// (exact at its constraint 0.1 per mille), and EB is alpha,E times that of alpha,E = 1 (the mean-value
// method takes state I from the law's initial slope later). The builder hands back the modulus of the
// class without alpha,E, so that a rebuild taking it as given, as the creep steps do, gives the same
// laws; so does the ultimate hyperbola with design values, which is built from it too.
TEST_F(TableClassLaws, AlphaEScalesStateOneAndTheDeformationLawAlike) {
    const struct {
        int KDIN, KSTW;
        float SFR;
    } cases[] = {{0, 1, 1.0f}, {1, 1, 1.0f}, {1, 2, 1.0f}, {0, 1, 1.3f}, {1, 1, 1.3f}};
    const Published* tables[2] = {DIN_TABLE_9, EN_TABLE_3_1};
    for (const auto& c : cases) {
        const Published& p = tables[c.KDIN][8];  // C50/60
        SCOPED_TRACE(::testing::Message() << "KDIN " << c.KDIN << " KSTW " << c.KSTW << " SFR " << c.SFR);
        const bool meanValues = c.SFR > 1.0f;
        SICH.SFR = c.SFR;
        ClassInput in;
        in.BN = class_code(p);
        in.KDIN = c.KDIN;
        in.KSTW = c.KSTW;
        in.EC = 0;  // the formula
        in.AR = in.AER = meanValues ? 0.85f : 0.0f;
        TableOutput plain;
        DEHN = Dehn{};
        identify_and_build(in, plain);
        ASSERT_GT(EINAUS.KRW, 0);
        const float EB1 = WERK.EB;

        in.AE = 1.2f;
        TableOutput scaled;
        DEHN = Dehn{};
        build(in, scaled);
        ASSERT_GT(EINAUS.KRW, 0);
        const Werk law0 = WERK;
        const double fcm = p.fck + 8.0;
        const double E = c.KDIN == 0 ? 9.5 * std::cbrt(fcm) : 1.05 * 22.0 * std::pow(fcm / 10.0, 0.3);
        const double EcR = meanValues ? 0.85 * E : E;
        const double fc = meanValues ? 0.85 * 0.85 * p.fck : fcm;
        EXPECT_NEAR(law(WERK.B, 0.1), hyperbola(0.1, 1.2 * EcR, p.ec1, fc), 1e-5);
        if (!meanValues) {
            EXPECT_NEAR(WERK.EB, 1.2 * EB1, 1e-6 * EB1);
        }
        EXPECT_EQ(scaled.EC, plain.EC);

        in.EC = scaled.EC;
        TableOutput rebuilt;
        DEHN = Dehn{};
        build(in, rebuilt);
        ASSERT_GT(EINAUS.KRW, 0);
        expect_same_law(WERK, law0);
        EXPECT_EQ(rebuilt.EC, scaled.EC);
    }
}

// The creep procedure rebuilds the law with the creep coefficient of each step, from the modulus choice
// it saved and with the limit strains cleared: the rebuild without creep after one with creep gives the
// law of the input exactly, whatever the work arrays hold.
TEST_F(TableClassLaws, RebuildWithoutCreepGivesTheInputLaw) {
    const struct {
        float BN;
        int KDIN, KSTW;
        float SFR;
    } cases[] = {{3037, 0, 1, 1.0f}, {3037, 1, 2, 1.0f},   {6075, 0, 1, 1.0f}, {8095, 1, 1, 1.0f},
                 {2530, 1, 1, 1.3f}, {130145, 1, 1, 1.0f}, {35, -1, 1, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.BN);
        SICH.SFR = c.SFR;
        DEHN = Dehn{};
        ClassInput in;
        in.BN = c.BN;
        in.KDIN = c.KDIN;
        in.KSTW = c.KSTW;
        in.AR = in.AER = c.SFR > 1.0f ? 0.85f : 0.0f;
        TableOutput input;
        identify_and_build(in, input);
        ASSERT_GT(EINAUS.KRW, 0);
        const Werk law0 = WERK;
        const Dehn strains0 = DEHN;

        TableOutput rebuilt;
        for (float PHI : {1.7f, 0.0f}) {
            DEHN.EPSZ = DEHN.EPS2 = DEHN.EPSD = DEHN.EPSZV = DEHN.EPSDV = DEHN.EPSDU = DEHN.EPSBZ = 0.0f;
            rebuilt.c.W->XZW.fill(9.0f);
            in.PHI = PHI;
            build(in, rebuilt);
            ASSERT_GT(EINAUS.KRW, 0);
        }
        expect_same_law(WERK, law0);
        expect_same_strains(DEHN, strains0);
        EXPECT_EQ(rebuilt.EC, input.EC);
        EXPECT_EQ(rebuilt.GAMCS, input.GAMCS);
        EXPECT_EQ(rebuilt.A0, input.A0);
    }
}

// A fit that fails (here a creep coefficient so large that the law needs more samples than the arrays
// hold) stops the build: its coefficients are not taken and no later fit runs.
TEST_F(TableClassLaws, FailedFitStopsTheBuild) {
    WERK.B(1) = 77.0f;
    WERK.A(1) = 77.0f;
    ClassInput in;
    in.KDIN = 0;
    in.PHI = 7.0f;
    TableOutput out;
    identify_and_build(in, out);
    EXPECT_LT(EINAUS.KRW, 0);
    EXPECT_EQ(WERK.B(1), 77.0f);
    EXPECT_EQ(WERK.A(1), 77.0f);
    EXPECT_NE(window().find("DIMENSIONIERUNG WIRD"), std::string::npos);
}

// Classes the tables cannot serve are refused with the class message and the unit-sign abort, before
// anything is written: no class (the class code 0 that the strength at an early loading age may give),
// a UHPFRC class under DIN 1045-1, and a UHPFRC class in the mean-value method.
TEST_F(TableClassLaws, ClassesWithoutTableRowAreRefused) {
    const struct {
        float BN;
        int IKLS, KDIN;
        float SFR;
        std::vector<const char*> texts;
    } cases[] = {
        {0, 0, 1, 1.0f, {"ANDERE BETONFESTIGKEITSKLASSE EINGEBEN - vorhandener Wert =      0."}},
        {0, 0, -1, 1.0f, {"ANDERE BETONFESTIGKEITSKLASSE EINGEBEN - vorhandener Wert =      0."}},
        {130145,
         16,
         0,
         1.0f,
         {"vorhandener Wert = 130145.",
          "Nach DIN 1045-1 sind nur die Klassen C12/15 bis C100/115 vorgesehen."}},
        {150165, 17, 1, 1.3f, {"UHFB-KLASSE C150/165 NICHT MIT RECHNERISCHEN MITTELWERTEN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.BN);
        EINAUS.KRW = 5;
        SICH.SFR = c.SFR;
        BEKL = Bekl{};
        BEKL.IKLS = c.IKLS;
        BEKL.IBW = INT(c.BN);
        BEKL.IBW1 = BEKL.IBW / 1000;
        BEKL.IBW2 = BEKL.IBW % 1000;
        WERK = Werk{};
        WERK.B(1) = 77.0f;
        const std::size_t before = window().size();
        ClassInput in;
        in.BN = c.BN;
        in.KDIN = c.KDIN;
        TableOutput out;
        build(in, out);
        EXPECT_EQ(EINAUS.KRW, -5);
        for (const char* text : c.texts)
            EXPECT_NE(window().find(text, before), std::string::npos) << window().substr(before);
        EXPECT_EQ(WERK.B(1), 77.0f);
        EXPECT_EQ(DEHN.EPSD, 0.0f);
    }
    // The message goes to the report as well.
    std::string report;
    for (const auto& line : recio::memoryRecords(4)) report += line + "\n";
    EXPECT_NE(report.find("vorhandener Wert =      0."), std::string::npos);
}
