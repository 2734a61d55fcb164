// The trace of the failure pass: its header, one force step and the inner moments, in both force units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equilibrium_fixture.h"

namespace talvor::testing {
namespace {

// Builds one evaluated strain state of the failure pass with the trace on and compares the written
// report line by line. Both unit tests use the same case, so their outputs differ only in the
// force unit.
class Traces : public EquilibriumTest {
  protected:
    // Rectangle with two bars, a load of 0.1 MNm, one state with the trace on.
    std::vector<std::string> trace(bool kn) {
        // Every force, stress and modulus input is multiplied by f. The kN case therefore carries
        // the same physical load, and its printed forces and moments come out 1000 times larger.
        const float f = kn ? 1000.0f : 1.0f;
        if (kn) use_kn();
        parabola_law(f);
        section(rectangle_30_60());
        bar(-0.1f, 0.55f, 0.0006f, 500.0f * f, 500.0f * f, 200000.0f * f);
        bar(0.1f, 0.55f, 0.0006f, 500.0f * f, 500.0f * f, 200000.0f * f);
        LAST.RMX = 0.1f * f;
        LAST.ANK = -0.05f * f;
        // The trace switch: with it set, setup, the step heads, evaluate and moments write their
        // blocks into the report.
        STEU.LI = 1;
        EquilibriumCall c = context();
        // Same order as a real call: setup forms the load resultant and the tolerances, the angle
        // head writes the header, and the force head opens the first step. Evaluate needs all
        // three.
        c.setup();
        c.angle_head();
        c.force_head();
        // The edge strains are -2 per mille at the top and +5 per mille at the lowest bar (0.55).
        // So AE = 0.007/0.55 = 0.012727 and x = 0.002/AE = 0.1571. Then h_t = 0.6 - 0.1571 =
        // 0.4429, and the bottom edge strain is AE*0.4429 = 5.6364E-03.
        VERF.RD = -0.002f;
        VERF.RZ = 0.005f;
        // The returned step is not checked; only the lines it writes matter.
        c.evaluate();
        c.moments();
        // The report line counter must agree with the number of lines actually written.
        EXPECT_EQ(EINAUS.KSU, static_cast<int>(report().size()));
        return report();
    }
};

TEST_F(Traces, HeaderForceStepAndMomentsInMN) {
    // Fc = -17*2/3*0.30*0.1571 = -0.5343. Both bars are past yield, so Fs = 2*0.0006*500/1.15 =
    // 0.5217. Myc = Fc*3/8*x = -0.0315 and Mys = Fs*0.55 = 0.2870, which sum to 0.25547.
    const std::vector<std::string> expected = {
        "",
        " ***** Iterationsschritte für den Bruchzustand *****",
        "",
        " XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
        " Neigungswinkel:     für M_res       für Nulllinie",
        " LW =    0   ALFA =   0.0000000   BETA =   0.0000000",
        " Querschnittshöhe h = 0.600;  Lage der untersten Bewehrung  d = 0.550 [m]",
        " r = senkrechter Abstand der Nulllinie vom Koordinatennullpunkt",
        " x = Höhe der Druckzone (R)         x_t = Höhe der mitwirkenden Zugzone",
        " h_t = Höhe der gesamten Zugzone     e_c1 = max. Rand-Dehnung der Zugzone",
        " XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
        "",
        " L =    1   e_c2 = -2.0000E-03   e_s1 =  5.0000E-03     e_ct =  0.0000E+00",
        " x =      0.1571    h_t =      0.4429      x_t =      0.0000",
        " r =      0.1571   e_c1 =  5.6364E-03",
        " Fc = -0.53428578     Fs =  0.52173918",
        "",
        " Winkel M_EqS         Winkeldifferenz  < Iterationsgrenze",
        " GAMA =   0.0000000   DWI =   0.0000000  DIFW =   0.0018500",
        " äußere Lastmomente und Normalkraft:",
        " N =    -0.050   y_N =     0.000   z_N =     0.000",
        " M_y =  0.10000000   M_z =  0.00000000",
        " innere Biegemomente (Bezugsachsen y und z um BETA gedreht)",
        " aus Fc: Myc = -0.03148470   Mzc =  0.00000000",
        " aus Fs: Mys =  0.28695655   Mzs =  0.00000000",
        " aus Fct: Myct=  0.00000000   Mzct=  0.00000000",
        " Summe M:  M_Rd,y =     0.25547   M_Rd,z =    -0.00000",
        " resultierende Biegemomente:",
        " M_res =  0.10000000     M_Rd =  0.25547186",
    };
    EXPECT_EQ(trace(false), expected);
}

TEST_F(Traces, HeaderForceStepAndMomentsInKN) {
    // The same lines as in MN, with every force and moment times 1000; strains, depths and angles
    // are unchanged.
    const std::vector<std::string> expected = {
        "",
        " ***** Iterationsschritte für den Bruchzustand *****",
        "",
        " XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
        " Neigungswinkel:     für M_res       für Nulllinie",
        " LW =    0   ALFA =   0.0000000   BETA =   0.0000000",
        " Querschnittshöhe h = 0.600;  Lage der untersten Bewehrung  d = 0.550 [m]",
        " r = senkrechter Abstand der Nulllinie vom Koordinatennullpunkt",
        " x = Höhe der Druckzone (R)         x_t = Höhe der mitwirkenden Zugzone",
        " h_t = Höhe der gesamten Zugzone     e_c1 = max. Rand-Dehnung der Zugzone",
        " XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
        "",
        " L =    1   e_c2 = -2.0000E-03   e_s1 =  5.0000E-03     e_ct =  0.0000E+00",
        " x =      0.1571    h_t =      0.4429      x_t =      0.0000",
        " r =      0.1571   e_c1 =  5.6364E-03",
        " Fc =   -534.2858     Fs =    521.7392",
        "",
        " Winkel M_EqS         Winkeldifferenz  < Iterationsgrenze",
        " GAMA =   0.0000000   DWI =   0.0000000  DIFW =   0.0018500",
        " äußere Lastmomente und Normalkraft:",
        " N =   -50.000   y_N =     0.000   z_N =     0.000",
        " M_y =   100.00000   M_z =     0.00000",
        " innere Biegemomente (Bezugsachsen y und z um BETA gedreht)",
        " aus Fc: Myc =   -31.48470   Mzc =     0.00000",
        " aus Fs: Mys =   286.95657   Mzs =     0.00000",
        " aus Fct: Myct=     0.00000   Mzct=     0.00000",
        " Summe M:  M_Rd,y =   255.47188   M_Rd,z =    -0.00000",
        " resultierende Biegemomente:",
        " M_res =   100.00000     M_Rd =   255.47188",
    };
    EXPECT_EQ(trace(true), expected);
}

// With fibre action the header names the crack width and the force step shows the fibre values:
// e_cfu = 0.001*0.3/(3*x*(1 - x/h)) with x = 0.1571, and Fct = 5 over 0.30 x (0.005/AE) below the axis.
TEST_F(Traces, FibreLines) {
    // With fibres on, a fibre stress of 5 and a crack width of 0.3 mm, the header gains one line.
    // Every later line moves down by one, and the report grows to 30 lines.
    UHFB.FCMN = 1.0f;
    UHFB.F_CFTD = 5.0f;
    UHFB.WU = 0.3f;
    const std::vector<std::string> r = trace(false);
    ASSERT_EQ(r.size(), 30u);
    EXPECT_EQ(r[10], " e_cfu = UHFB Richtlinie Gl.(R.6.0b) mit w_u = 0.30 [mm]");
    EXPECT_EQ(r[15], " r =      0.1571   e_c1 =  5.6364E-03    e_cfu =  8.6217E-04");
    // The first 40 columns stay as they are without fibres; the fibre force is appended after
    // them.
    EXPECT_EQ(r[16].substr(0, 40), " Fc = -0.53428578     Fs =  0.52173918  ");
    EXPECT_EQ(r[16].substr(40), "    Fct =  0.58928573");
}

}  // namespace
}  // namespace talvor::testing
