// Common set-up of the law-builder tests: report on unit 4, control window on unit 5, MN units, Poisson's
// ratio 0.2, partial-factor method, blank limit strains; the fit work arrays and plot curves of the main
// program; the normalised laws of WERK evaluated over the compressive strain in per mille; and the
// published stress-strain laws the builders approximate.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "frame/records.h"
#include "materials/law_fit.h"
#include "materials/records.h"
#include "platform/farray.h"
#include "platform/record_io.h"
#include "support/units_fixture.h"

namespace talvor::testing {

// The work arrays and plot curves a builder writes.
struct Curves {
    std::unique_ptr<LawFitWork> W = std::make_unique<LawFitWork>();
    std::unique_ptr<FMat<float, NWDIM_, KU_>> XZZ = std::make_unique<FMat<float, NWDIM_, KU_>>();
    std::unique_ptr<FMat<float, NWDIM_, KU_>> YZZ = std::make_unique<FMat<float, NWDIM_, KU_>>();
    FVec<int, KU_> NXV;
    int IZ = 0;
};

class LawBuilderTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        EINAUS.NRS = 1;
        EINH = Einh{};
        EINH.KEH = 1;
        EINH.FKR = 0.01f;
        EINH.NDK = "MN";
        STEU = Steu{};
        STEU.QDZ = 0.2f;
        SICH = Sich{};
        SICH.SFR = 1.0f;
        DEHN = Dehn{};
        SOBE = Sobe{};
        BEKL = Bekl{};
        WERK = Werk{};
    }
    // Everything the control window showed.
    const std::string& window() const { return console.transcript(); }
};

// A normalised law of WERK (coefficients of the signed absolute strain) at the compressive strain x
// [per mille].
inline double law(const FVec<float, 4>& c, double x) {
    const double e = -x / 1000.0;
    return c(1) * e + c(2) * e * e + c(3) * e * e * e + c(4) * e * e * e * e;
}

// DIN EN 1992-1-1 eq. (3.14) and DIN 1045-1 eq. (62): sigma/fc = (k*eta - eta^2)/(1 + (k - 2)*eta) with
// eta = x/eps_c1 and k = E*eps_c1/fc (E in GPa, strains in per mille, fc in N/mm^2). DIN EN 1992-1-1
// takes E = 1.05*Ecm, DIN 1045-1 the tangent modulus Ec0m.
inline double hyperbola(double x, double E, double epsc1, double fc) {
    const double k = E * epsc1 / fc;
    const double eta = x / epsc1;
    return (k * eta - eta * eta) / (1.0 + (k - 2.0) * eta);
}

// DIN EN 1992-1-1 eq. (3.17) and DIN 1045-1 eq. (65): 1 - (1 - x/eps_c2)^n up to eps_c2, then 1.
inline double parabola_rectangle(double x, double n, double epsc2) {
    return x < epsc2 ? 1.0 - std::pow(1.0 - x / epsc2, n) : 1.0;
}

// Root-mean-square difference of a WERK law and a reference over 200 equal steps of [0, end].
template <class Ref>
double rms_deviation(const FVec<float, 4>& c, double end, Ref ref) {
    double s = 0.0;
    for (int i = 1; i <= 200; ++i) {
        const double x = end * i / 200.0;
        const double d = law(c, x) - ref(x);
        s += d * d;
    }
    return std::sqrt(s / 200.0);
}

}  // namespace talvor::testing
