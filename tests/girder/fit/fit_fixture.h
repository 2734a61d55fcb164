// Common set-up of the stiffness-fit tests: the sections of the stiffness pass (x/L = 0, 0.1, 0.15, ...,
// 0.5, optionally with an inserted critical section), synthetic stiffness ratios, the main program's fit
// work arrays, and fresh fit records.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "frame/main_arrays.h"
#include "frame/records.h"
#include "girder/fit/stiffness_fit.h"
#include "girder/records.h"
#include "support/units_fixture.h"

namespace talvor::testing {

class FitTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        DIMX = Dimx{};
        PARKOF = Parkof{};
        HIL1 = Hil1{};
        dist = std::make_unique<Distributions>();
        work = std::make_unique<StiffnessFitWork>();
    }

    // The ten sections of the stiffness pass; with `inserted` > 0 a critical section at that x/L as well
    // (eleven sections). Returns MST.
    int sections(float inserted = 0.0f) {
        std::vector<float> zl = {0.0f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f};
        if (inserted > 0.0f) {
            auto it = zl.begin();
            while (*it < inserted) ++it;
            zl.insert(it, inserted);
        }
        return set_abscissae(zl);
    }
    int set_abscissae(const std::vector<float>& zl) {
        for (std::size_t i = 0; i < zl.size(); ++i) dist->ZL(static_cast<int>(i) + 1) = zl[i];
        return static_cast<int>(zl.size());
    }
    static void set(FVec<float, MSDIM_>& r, const std::vector<float>& v) {
        for (std::size_t i = 0; i < v.size(); ++i) r(static_cast<int>(i) + 1) = v[i];
    }

    // A smooth stiffness ratio falling from 1 at the support by `drop` at midspan, shaped like a cracked
    // girder's: 1 - drop sin(pi x/L)^power at the section abscissae.
    std::vector<float> falling(int MST, float drop, float power) const {
        std::vector<float> r;
        for (int i = 1; i <= MST; ++i)
            r.push_back(1.0f - drop * std::pow(std::sin(3.1415927f * dist->ZL(i)), power));
        r[0] = 1.0f;
        return r;
    }

    // One call of the fit with the distributions as set.
    void run(int MST, int NRKRI, int MPRX = 0) {
        mprx = MPRX;
        STPROX(mprx, MST, NRKRI, *dist, *work, DX, FIYW, FIYP, FABY, FIDW, FIDP, FABD, KFALL);
    }

    // Mirrored abscissae of the sections (as STPROX lays them out) for the lower-level routines.
    void mirror(int MST) {
        for (int i = 1; i <= MST; ++i) work->X1(i) = dist->ZL(i);
        for (int i = 1; i <= MST - 1; ++i) work->X1(MST + i) = 1.0f - work->X1(MST - i);
    }

    // Constraint abscissae of the last fit, from its fitting order.
    std::vector<float> constraint_abscissae(int N) const {
        std::vector<float> xs;
        int K = 0;
        for (int i = 1; i <= N; ++i)
            if (work->KZW(i) == 'Z') ++K;
        for (int i = 1; i <= K; ++i) xs.push_back(work->X1(work->NZW(i)));
        return xs;
    }

    std::unique_ptr<Distributions> dist;
    std::unique_ptr<StiffnessFitWork> work;
    int mprx = 0;
    float DX = 0, FIYW = 0, FIYP = 0, FABY = 0, FIDW = 0, FIDP = 0, FABD = 0;
    FVec<int, 2> KFALL{};
};

}  // namespace talvor::testing
